/*
 * Fills a value box and a print check box for each category from the res card dataset and writes
 * them back, while m_rows builds and owns the on-screen rows. DoOnCreateFrame has to run first,
 * because loading, saving and colouring walk the boxes made there. For a new res card it also
 * copies in values from the profile, and LoadFrameFromData then leaves those in place. Both fill
 * the boxes under a LoadingScope, so the change callback does not mark the record as changed.
 */
#include "features/rescards/ui/tfrresmorefields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmrescard.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>

namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;

namespace {

// Moves `rows` to the res card-level row of `catNo`; false when there is none.
bool locateRescardRow(DataSet &rows, int catNo)
{
    // Reservation rows share this dataset, so a matching category number alone is not enough: the
    // reservation link must be null too. On success the cursor stays on the row found, ready for
    // the caller to edit.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(RescardMoreFieldCols::RESERVATION_LINKNO).isNull()
            && rows.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt() == catNo)
            return true;
    return false;
}

} // namespace

// The category and pick lists are passed as callbacks, so each call looks them up through the
// window or cache of that moment instead of keeping a pointer taken in the constructor.
TfrResMoreFields::TfrResMoreFields(QWidget *parent)
    : TfrBaseRescard(parent)
    , m_rows(this, [this] { return cats(); }, [this] { return itemLists(); })
{
    setObjectName(QStringLiteral("frResMoreFields"));
    mfMoreFields = m_rows.Box();
    hcMoreFields = m_rows.Controler();
}

TfrResMoreFields::~TfrResMoreFields() = default;

const TRescardMoreFieldsCats *TfrResMoreFields::cats() const
{
    // The window's own category list wins over the cached one. The result is null when neither the
    // window nor a cache supplies a list, so callers have to check it.
    if (TfmRescard *form = RescardForm(); form && form->Context().moreFieldCats)
        return form->Context().moreFieldCats;
    TKSCache *cache = Cache();
    return cache ? &cache->dmResCardMoreFieldCats().RescardMoreFieldCats() : nullptr;
}

const TMoreFieldItemsList *TfrResMoreFields::itemLists() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmResCardMoreFieldCats().RescardMoreFieldsItems() : nullptr;
}

QComboBox *TfrResMoreFields::ComboOf(int catNo) const
{
    return mfMoreFields->ComboOfCatNo(catNo);
}

QCheckBox *TfrResMoreFields::CheckOf(int catNo) const
{
    return m_rows.CheckOf(catNo);
}

void TfrResMoreFields::DoOnCreateFrame(QWidget *sender)
{
    // The loading scope lasts until the end of the method, so it also covers takeProfileValues,
    // which opens none of its own.
    TfrBaseRescard::DoOnCreateFrame(sender);
    const LoadingScope loading(*this);
    m_rows.Build(ResCardMoreFieldRows::Numbering::CategoryNo, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
    TfmRescard *form = RescardForm();
    if (form && form->IsNewRecord())
        takeProfileValues();
}

void TfrResMoreFields::takeProfileValues()
{
    TfmRescard *form = RescardForm();
    const TRescardMoreFieldsCats *list = cats();
    if (!form || !list || !form->Context().connection || form->GetProfileNo() <= 0)
        return;
    // The profile is read into a module of its own that goes at the end.
    auto profile = CreateClientDM<TdmProfileClient>(form->Context().connection);
    profile->LoadProfile(form->GetProfileNo(), false);
    DataSet &values = profile->dsMoreFields();
    for (int row = 0; row < mfMoreFields->Count(); ++row) {
        const int catNo = mfMoreFields->MoreFieldsCatNo().at(row);
        const TRescardMoreFieldCat *cat = static_cast<const TRescardMoreFieldCat *>(list->GetMoreFieldCatByCategoryNo(catNo));
        // Categories without a profile link keep whatever their box already holds.
        if (!cat || cat->ProfileMoreFieldLink() <= 0)
            continue;
        // The text starts empty for each linked category, so one the profile has no value for gets
        // a blank box. For example, if category 5 links to profile category 12, the first profile
        // row with link 12 supplies the text, and without such a row the box is set to empty.
        QString text;
        if (values.isActive())
            for (values.first(); !values.eof(); values.next())
                if (values.fieldByName(ProfilesTables::ProfMoreFieldCols::MoreFieldCat_LinkNo).asLargeInt()
                    == cat->ProfileMoreFieldLink()) {
                    text = values.fieldByName(ProfilesTables::ProfMoreFieldCols::FieldValue).asString();
                    break;
                }
        mfMoreFields->ComboBoxes(row)->setEditText(text);
    }
}

void TfrResMoreFields::ReloadCategoryItems(int catNo)
{
    m_rows.ReloadPickList(catNo);
}

void TfrResMoreFields::LoadFrameFromData()
{
    TfmRescard *form = RescardForm();
    const LoadingScope loading(*this);
    // A new res card keeps the profile's values; only values written into its rows (an imported booking's) show.
    if (!form || !form->IsNewRecord())
        for (int i = 0; i < mfMoreFields->Count(); ++i) {
            mfMoreFields->ComboBoxes(i)->setEditText(QString());
            mfMoreFields->CheckBoxes(i)->setChecked(false);
        }
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsMoreField().isActive())
        return;
    DataSet &rows = module->cdsMoreField();
    for (rows.first(); !rows.eof(); rows.next()) {
        // A row with a reservation link holds that reservation's own value and must not show up
        // here.
        if (!rows.fieldByName(RescardMoreFieldCols::RESERVATION_LINKNO).isNull())
            continue;
        const int catNo = int(rows.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt());
        // A category without a box on this tab is skipped, and its stored value stays as it is.
        // The check box is used without a test of its own because it belongs to the same on-screen
        // row as the combo.
        if (QComboBox *combo = ComboOf(catNo)) {
            combo->setEditText(rows.fieldByName(RescardMoreFieldCols::FIELDVALUE).asString());
            CheckOf(catNo)->setChecked(rows.fieldByName(RescardMoreFieldCols::PRINTONINVOICE).asString()
                                       == QLatin1String("Y"));
        }
    }
}

void TfrResMoreFields::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsMoreField().isActive())
        return;
    DataSet &rows = module->cdsMoreField();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        QComboBox *combo = mfMoreFields->ComboBoxes(i);
        // A category the login may only see is never written.
        if (!combo->isEnabled())
            continue;
        const int catNo = mfMoreFields->MoreFieldsCatNo().at(i);
        // If category 7 has no res card-level row, the first write appends one and the next write
        // finds it and edits it, so repeated saves do not pile up rows.
        if (locateRescardRow(rows, catNo)) {
            rows.edit();
        } else {
            rows.append();
            rows.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).setAsLargeInt(catNo);
            // The null link is what marks the row as res card-level; locateRescardRow and
            // LoadFrameFromData would both pass over it otherwise.
            rows.fieldByName(RescardMoreFieldCols::RESERVATION_LINKNO).clear();
        }
        rows.fieldByName(RescardMoreFieldCols::FIELDVALUE).setAsString(combo->currentText());
        rows.fieldByName(RescardMoreFieldCols::PRINTONINVOICE)
            .setAsString(mfMoreFields->CheckBoxes(i)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        rows.post();
    }
}

void TfrResMoreFields::SetControlsReadOnly(bool readOnly)
{
    mfMoreFields->SetReadOnly(readOnly);
}

void TfrResMoreFields::SetColors(const QColor &color)
{
    // Disabled boxes are left out, so categories that cannot be changed keep their own look.
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        if (QComboBox *combo = mfMoreFields->ComboBoxes(i); combo->isEnabled())
            SetControlColor(color, combo);
}
