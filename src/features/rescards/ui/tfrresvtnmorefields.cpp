/*
 * Shows a reservation's more-field values as rows of a combo and a print box, and moves them to
 * and from the cdsResvtnMF dataset. The row widgets belong to m_rows, which fetches the category
 * and item lists through the two callbacks given to it. DoOnCreateFrame must build the rows before
 * loading or writing has anything to work on. Loading and building run inside a LoadingScope, so
 * only edits made outside one mark the record as changed.
 */
#include "features/rescards/ui/tfrresvtnmorefields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "client/tkscache.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/hyperlabel.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>

namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;

namespace {

QString printFlagOf(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

TfrResvtnMoreFields::TfrResvtnMoreFields(QWidget *parent)
    : TfrBaseReservation(parent)
    , m_rows(this, [this] { return cats(); }, [this] { return itemLists(); })
{
    setObjectName(QStringLiteral("frResvtnMoreFields"));
    mfMoreFields = m_rows.Box();
    hcMoreFields = m_rows.Controler();
}

TfrResvtnMoreFields::~TfrResvtnMoreFields() = default;

const TRescardMoreFieldsCats *TfrResvtnMoreFields::cats() const
{
    TKSCache *cache = Cache();
    // Without a cache the list is null, not empty, so whatever uses the callback has to accept a
    // null pointer.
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
    return m_rows.CheckOf(catNo);
}

THyperLabel *TfrResvtnMoreFields::LabelOf(int catNo) const
{
    // Category numbers and row positions are separate numberings; a negative index means the
    // category has no row here.
    const int row = mfMoreFields->IndexOfCatNo(catNo);
    return row < 0 ? nullptr : mfMoreFields->Labels(row);
}

void TfrResvtnMoreFields::DoOnCreateFrame(QWidget *form)
{
    // The base creation starts the loading count afresh, so the scope opens after it.
    TfrBaseReservation::DoOnCreateFrame(form);
    const LoadingScope loading(*this);
    m_rows.Build(ResCardMoreFieldRows::Numbering::PlaceInList, [this] {
        // Tested at the moment of each change, not when the rows are built, so the same callback
        // stays silent during every later load.
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

void TfrResvtnMoreFields::ReloadCategoryItems(int catNo)
{
    m_rows.ReloadPickList(catNo);
}

void TfrResvtnMoreFields::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    // Blank all rows first: the dataset need not hold a row for each category, and a value from
    // the previously shown reservation would otherwise stay. This comes before the dataset test,
    // so a closed dataset also leaves an empty tab.
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        mfMoreFields->ComboBoxes(i)->setEditText(QString());
        mfMoreFields->CheckBoxes(i)->setChecked(false);
    }
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnMF().isActive())
        return;
    DataSet &rows = module->cdsResvtnMF();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int catNo = int(rows.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt());
        QComboBox *combo = ComboOf(catNo);
        // A stored value whose category has no row on this tab is passed over, and its dataset row
        // stays as it is.
        if (!combo)
            continue;
        combo->setEditText(rows.fieldByName(RescardMoreFieldCols::FIELDVALUE).asString());
        CheckOf(catNo)->setChecked(rows.fieldByName(RescardMoreFieldCols::PRINTONINVOICE).asString()
                                   == QLatin1String("Y"));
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
        // With no stored row, an empty text adds nothing, even if the print box is ticked, while
        // "A12" appends one. With a stored "A12", clearing the text edits that row to an empty
        // value.
        if (rows.locate(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO, {QVariant(qint64(catNo))})) {
            // An emptied value keeps its row.
            if (rows.fieldByName(RescardMoreFieldCols::FIELDVALUE).asString() == text
                && rows.fieldByName(RescardMoreFieldCols::PRINTONINVOICE).asString() == print)
                continue;
            rows.edit();
        } else if (text.isEmpty()) {
            continue;
        } else {
            rows.append();
            rows.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).setAsLargeInt(catNo);
        }
        rows.fieldByName(RescardMoreFieldCols::FIELDVALUE).setAsString(text);
        rows.fieldByName(RescardMoreFieldCols::PRINTONINVOICE).setAsString(print);
        // Post each row before the next pass, whose locate moves the dataset to another record.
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
    // Locked rows keep their present colour, so they remain distinguishable from editable ones.
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        if (QComboBox *combo = mfMoreFields->ComboBoxes(i); combo->isEnabled())
            SetControlColor(color, combo);
}
