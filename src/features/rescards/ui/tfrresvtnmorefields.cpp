#include "features/rescards/ui/tfrresvtnmorefields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tmorefielditemslist.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/rescards/client/tdmrescardclient.h"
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

const QString MoreFieldCategoryColumn = QStringLiteral("RESCARDMOREFIELDCAT_LINKNO");
const QString MoreFieldValueColumn = QStringLiteral("FIELDVALUE");
const QString MoreFieldPrintColumn = QStringLiteral("PRINTONINVOICE");

QString printFlagOf(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

TfrResvtnMoreFields::TfrResvtnMoreFields(QWidget *parent)
    : TfrBaseReservation(parent)
{
    setObjectName(QStringLiteral("frResvtnMoreFields"));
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

TfrResvtnMoreFields::~TfrResvtnMoreFields() = default;

const TRescardMoreFieldsCats *TfrResvtnMoreFields::cats() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmResCardMoreFieldCats().RescardMoreFieldCats() : nullptr;
}

const TMoreFieldItemsList *TfrResvtnMoreFields::itemLists() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmResCardMoreFieldCats().RescardMoreFieldsItems() : nullptr;
}

QComboBox *TfrResvtnMoreFields::ComboOf(int catNo) const
{
    return mfMoreFields->ComboOfCatNo(catNo);
}

QCheckBox *TfrResvtnMoreFields::CheckOf(int catNo) const
{
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    return row < 0 ? nullptr : mfMoreFields->CheckBoxes(row);
}

THyperLabel *TfrResvtnMoreFields::LabelOf(int catNo) const
{
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    return row < 0 ? nullptr : mfMoreFields->Labels(row);
}

void TfrResvtnMoreFields::DoOnCreateFrame(QWidget *form)
{
    // The base creation starts the loading count afresh, so the scope opens after it.
    TfrBaseReservation::DoOnCreateFrame(form);
    const LoadingScope loading(*this);
    // A caption click goes to the application's list editor, unless the login may not edit the lists.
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
    BuildMoreFieldRows();
}

void TfrResvtnMoreFields::BuildMoreFieldRows()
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
        // Numbered by the place in the whole list, so hidden categories keep their numbers.
        mfMoreFields->Add(QString::number(i + 1) + QStringLiteral(". ") + cat->CategoryName(), tr("Print On Invoice"),
                          catNo, !cat->Access().testFlag(TSecAccessType::atWrite));
        const int row = mfMoreFields->Count() - 1;
        if (items) {
            if (const int at = items->IndexOfCatNo(catNo); at >= 0)
                mfMoreFields->SetPickList(row, items->GetMoreFieldItems(at).texts());
        }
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

void TfrResvtnMoreFields::ReloadCategoryItems(int catNo)
{
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    const TMoreFieldItemsList *items = itemLists();
    if (row < 0 || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    mfMoreFields->SetPickList(row, at >= 0 ? items->GetMoreFieldItems(at).texts() : QStringList());
}

void TfrResvtnMoreFields::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        mfMoreFields->ComboBoxes(i)->setEditText(QString());
        mfMoreFields->CheckBoxes(i)->setChecked(false);
    }
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnMF().isActive())
        return;
    DataSet &rows = module->cdsResvtnMF();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int catNo = int(rows.fieldByName(MoreFieldCategoryColumn).asLargeInt());
        QComboBox *combo = ComboOf(catNo);
        if (!combo)
            continue;
        combo->setEditText(rows.fieldByName(MoreFieldValueColumn).asString());
        CheckOf(catNo)->setChecked(rows.fieldByName(MoreFieldPrintColumn).asString() == QLatin1String("Y"));
    }
}

void TfrResvtnMoreFields::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnMF().isActive())
        return;
    DataSet &rows = module->cdsResvtnMF();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        QComboBox *combo = mfMoreFields->ComboBoxes(i);
        // A category the login may only read is never written.
        if (!combo->isEnabled())
            continue;
        const int catNo = mfMoreFields->MoreFieldsCatNo().at(i);
        const QString text = combo->currentText();
        const QString print = printFlagOf(mfMoreFields->CheckBoxes(i)->isChecked());
        if (rows.locate(MoreFieldCategoryColumn, {QVariant(qint64(catNo))})) {
            // An emptied value keeps its row.
            if (rows.fieldByName(MoreFieldValueColumn).asString() == text && rows.fieldByName(MoreFieldPrintColumn).asString() == print)
                continue;
            rows.edit();
        } else if (text.isEmpty()) {
            continue;
        } else {
            rows.append();
            rows.fieldByName(MoreFieldCategoryColumn).setAsLargeInt(catNo);
        }
        rows.fieldByName(MoreFieldValueColumn).setAsString(text);
        rows.fieldByName(MoreFieldPrintColumn).setAsString(print);
        rows.post();
    }
}

void TfrResvtnMoreFields::SetControlsReadOnly(bool readOnly)
{
    // A category the login may only read stays locked when the window becomes editable.
    mfMoreFields->SetReadOnly(readOnly);
}

void TfrResvtnMoreFields::SetColors(const QColor &color)
{
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        if (QComboBox *combo = mfMoreFields->ComboBoxes(i); combo->isEnabled())
            SetControlColor(color, combo);
}
