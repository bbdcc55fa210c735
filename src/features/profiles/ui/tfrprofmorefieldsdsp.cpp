/*
 * Builds one caption and combo per active, readable category from the cache and fills the combos
 * from the profile's stored rows. The rows are made in DoOnCreateFrame, and loading and pick list
 * updates then look up a combo by category number, so the frame has to be created before it is
 * loaded. A text change in a combo marks the record as changed.
 */
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "client/tkscache.h"
#include "util/lookuplist.h"

#include <QColor>
#include <QComboBox>
#include <QVBoxLayout>

TfrProfMoreFieldsDSP::TfrProfMoreFieldsDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfMoreFieldsDSP"));
    mfMoreFields = new TMoreFieldsBox(this);
    mfMoreFields->setObjectName(QStringLiteral("mfMoreFields"));
    mfMoreFields->SetTopOffset(8);
    mfMoreFields->SetLeftOffset(12);
    mfMoreFields->SetRightOffset(12);
    mfMoreFields->SetVertGap(8);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mfMoreFields);
}

const TMoreFieldsCats *TfrProfMoreFieldsDSP::cats() const
{
    // Null when there is no cache, so callers have to test the result before using it.
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldCats() : nullptr;
}

const TMoreFieldItemsList *TfrProfMoreFieldsDSP::itemLists() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldsItems() : nullptr;
}

QComboBox *TfrProfMoreFieldsDSP::ComboOf(int catNo) const
{
    return mfMoreFields->ComboOfCatNo(catNo);
}

void TfrProfMoreFieldsDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    const TMoreFieldsCats *list = cats();
    const TMoreFieldItemsList *items = itemLists();
    if (!list)
        return;
    // The box receives a function instead of the pointer, so each call asks the cache afresh.
    mfMoreFields->SetCategories([this] { return cats(); }, TMoreFieldsBox::TTextCheck::tcOnChange);
    for (int i = 0; i < list->Count(); ++i) {
        const TMoreFieldsCat *cat = list->GetItems(i);
        // A category skipped here has no combo, and LoadFrameFromData then passes over its stored
        // value.
        if (!cat->IsActive() || !cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        // Category 3 named "Hobby" gets the caption "3. Hobby". The last argument is true, for
        // read-only, when write access is missing.
        mfMoreFields->Add(QString::number(catNo) + QStringLiteral(". ") + cat->CategoryName(), catNo,
                          !cat->Access().testFlag(TSecAccessType::atWrite));
        const int row = mfMoreFields->Count() - 1;
        if (items) {
            // A negative index means the category has no item list; its combo then gets no pick
            // list.
            const int at = items->IndexOfCatNo(catNo);
            if (at >= 0)
                mfMoreFields->SetPickList(row, items->GetMoreFieldItems(at).texts());
        }
        connect(mfMoreFields->ComboBoxes(row), &QComboBox::editTextChanged, this, [this] { SetRecordChanged(true); });
    }
}

void TfrProfMoreFieldsDSP::LoadFrameFromData()
{
    // Setting the texts below emits editTextChanged, which is connected to SetRecordChanged, so
    // the scope has to cover the whole load.
    LoadingScope loading(*this);
    // Stored rows need not cover every category, so all combos are emptied first; otherwise text
    // of the previously loaded profile would remain. This also runs when the dataset turns out to
    // be closed.
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        mfMoreFields->ComboBoxes(i)->setEditText(QString());
    TdmProfileClient *data = ProfileData();
    if (!data || !data->dsMoreFields().isActive())
        return;
    DataSet &rows = data->dsMoreFields();
    // A later row of the same category overwrites an earlier one.
    for (rows.first(); !rows.eof(); rows.next())
        if (QComboBox *combo = ComboOf(int(rows.fieldByName(ProfilesTables::ProfMoreFieldCols::MoreFieldCat_LinkNo).asLargeInt())))
            combo->setEditText(rows.fieldByName(ProfilesTables::ProfMoreFieldCols::FieldValue).asString());
}

void TfrProfMoreFieldsDSP::MoreFieldListReturned(int catNo)
{
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    const TMoreFieldItemsList *items = itemLists();
    // Nothing to refresh when the category has no row on this tab.
    if (row < 0 || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    if (at >= 0)
        mfMoreFields->SetPickList(row, items->GetMoreFieldItems(at).texts());
}

void TfrProfMoreFieldsDSP::SetControlsReadOnly(bool readOnly)
{
    // A category the login may only read stays locked when the window becomes editable.
    mfMoreFields->SetReadOnly(readOnly);
}

void TfrProfMoreFieldsDSP::SetColors(const QColor &color)
{
    // Disabled combos are left out and keep the color they have.
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        if (QComboBox *combo = mfMoreFields->ComboBoxes(i); combo->isEnabled())
            SetControlColor(color, combo);
}
