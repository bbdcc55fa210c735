#include "features/rescards/ui/tfrresmorefields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tmorefielditemslist.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tkscache.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QVBoxLayout>

namespace {

const QString CategoryColumn = QStringLiteral("RESCARDMOREFIELDCAT_LINKNO");
const QString ReservationColumn = QStringLiteral("RESERVATION_LINKNO");
const QString ValueColumn = QStringLiteral("FIELDVALUE");
const QString PrintColumn = QStringLiteral("PRINTONINVOICE");

// Moves `rows` to the res card-level row of `catNo`; false when there is none.
bool locateRescardRow(DataSet &rows, int catNo)
{
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(ReservationColumn).isNull() && rows.fieldByName(CategoryColumn).asLargeInt() == catNo)
            return true;
    return false;
}

} // namespace

TfrResMoreFields::TfrResMoreFields(QWidget *parent)
    : TfrBaseRescard(parent)
{
    setObjectName(QStringLiteral("frResMoreFields"));
    mfMoreFields = new TResMoreFieldsBox(this);
    mfMoreFields->setObjectName(QStringLiteral("mfMoreFields"));
    mfMoreFields->SetTopOffset(0);
    mfMoreFields->SetLeftOffset(8);
    mfMoreFields->SetRightOffset(8);
    mfMoreFields->SetVertGap(4);
    hcMoreFields = new THyperControler(this);
    hcMoreFields->SetMasterColor(QColor(Qt::blue));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mfMoreFields);
}

TfrResMoreFields::~TfrResMoreFields() = default;

const TRescardMoreFieldsCats *TfrResMoreFields::cats() const
{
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
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    return row < 0 ? nullptr : mfMoreFields->CheckBoxes(row);
}

void TfrResMoreFields::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseRescard::DoOnCreateFrame(sender);
    const LoadingScope loading(*this);
    // The label click opens the list editor once that window exists; the login's switch is honoured already.
    hcMoreFields->SetOnMasterLabelClick([](THyperLabel *sender, QStringList &buffer, bool &valid) {
        valid = false;
        TKSCache *cache = Cache();
        if (!cache)
            return;
        try {
            if (cache->MyLogin().DisableUserDefinedFields())
                return;
        } catch (const Exception &) {
            return;
        }
        THyperControler *lists = cache->hcUserDefine();
        if (!lists || !lists->OnMasterLabelClick())
            return;
        buffer = {QString::number(sender->BufferID()), QStringLiteral("dResCardMoreFieldItems")};
        valid = true;
        lists->OnMasterLabelClick()(sender, buffer, valid);
    });
    buildRows();
    TfmRescard *form = RescardForm();
    if (form && form->IsNewRecord())
        takeProfileValues();
}

void TfrResMoreFields::buildRows()
{
    const TRescardMoreFieldsCats *list = cats();
    if (!list)
        return;
    const TMoreFieldItemsList *items = itemLists();
    mfMoreFields->SetCategories([this]() -> const TMoreFieldsCats * { return cats(); },
                                TMoreFieldsBox::TTextCheck::tcOnChange);
    for (int i = 0; i < list->Count(); ++i) {
        const TRescardMoreFieldCat *cat = list->GetItems(i);
        if (!cat->IsActive() || !cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        mfMoreFields->Add(QString::number(catNo) + QStringLiteral(". ") + cat->CategoryName(), tr("Print On Invoice"),
                          catNo, !cat->Access().testFlag(TSecAccessType::atWrite));
        const int row = mfMoreFields->Count() - 1;
        if (items)
            if (const int at = items->IndexOfCatNo(catNo); at >= 0)
                mfMoreFields->SetPickList(row, items->GetMoreFieldItems(at).texts());
        connect(mfMoreFields->ComboBoxes(row), &QComboBox::editTextChanged, this, [this] {
            if (!IsLoading())
                SetRecordChanged(true);
        });
        connect(mfMoreFields->CheckBoxes(row), &QCheckBox::clicked, this, [this] {
            if (!IsLoading())
                SetRecordChanged(true);
        });
        THyperLabel *caption = mfMoreFields->Labels(row);
        caption->SetBufferID(catNo);
        caption->SetMasterControler(hcMoreFields);
        caption->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { ReloadCategoryItems(sender->BufferID()); });
    }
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
        if (!cat || cat->ProfileMoreFieldLink() <= 0)
            continue;
        QString text;
        if (values.isActive())
            for (values.first(); !values.eof(); values.next())
                if (values.fieldByName(QStringLiteral("MOREFIELDCAT_LINKNO")).asLargeInt() == cat->ProfileMoreFieldLink()) {
                    text = values.fieldByName(ValueColumn).asString();
                    break;
                }
        mfMoreFields->ComboBoxes(row)->setEditText(text);
    }
}

void TfrResMoreFields::ReloadCategoryItems(int catNo)
{
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    const TMoreFieldItemsList *items = itemLists();
    if (row < 0 || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    mfMoreFields->SetPickList(row, at >= 0 ? items->GetMoreFieldItems(at).texts() : QStringList());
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
        if (!rows.fieldByName(ReservationColumn).isNull())
            continue;
        const int catNo = int(rows.fieldByName(CategoryColumn).asLargeInt());
        if (QComboBox *combo = ComboOf(catNo)) {
            combo->setEditText(rows.fieldByName(ValueColumn).asString());
            CheckOf(catNo)->setChecked(rows.fieldByName(PrintColumn).asString() == QLatin1String("Y"));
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
        if (locateRescardRow(rows, catNo)) {
            rows.edit();
        } else {
            rows.append();
            rows.fieldByName(CategoryColumn).setAsLargeInt(catNo);
            rows.fieldByName(ReservationColumn).clear();
        }
        rows.fieldByName(ValueColumn).setAsString(combo->currentText());
        rows.fieldByName(PrintColumn)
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
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        if (QComboBox *combo = mfMoreFields->ComboBoxes(i); combo->isEnabled())
            SetControlColor(color, combo);
}
