/*
 * Fills and drives the entry panel and list that tie travelers to a provider, with seat, class,
 * status and fare, as rows of the data module's cdsProvPass. DoOnCreateFrame() loads the lookup
 * lists and the travelers before a row can be shown properly. ReadRecordToDataEntry() then brings
 * a row into the edits, GetDataEntryErrors() insists on a traveler, and WriteDataEntryToRecord()
 * stores the entry. The traveler is held by link number: the combo's item data carries it, and the
 * list uses it to find the name to display.
 */
#include "features/rescards/ui/tfrreservationdelvsppassengers.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/cdslistview.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;

namespace {

// Category numbers for the lookup client; loadLookups() uses them to ask for a list's maximum text
// length and whether free text is allowed.
constexpr qint64 SeatTypeCategory = 25;
constexpr qint64 ClassCategory = 4;
constexpr qint64 StatusCategory = 26;

// Empty text becomes null instead of an empty string, so a blanked edit leaves no value behind.
void spPassSetOrClear(DataSet &row, QStringView name, const QString &text)
{
    Field &field = row.fieldByName(name);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace

// Builds the widgets and the list columns; the combos stay empty until DoOnCreateFrame() runs. The
// controls are children of the group box, which deletes them.
TfrReservationDELVSPPassengers::TfrReservationDELVSPPassengers(QWidget *parent)
    : TfrReservationDataEntryListView(parent)
{
    setObjectName(QStringLiteral("frReservationDELVSPPassengers"));
    setMinimumSize(600, 350);
    auto *group = new QGroupBox(pnlDataEntry);
    cbPassName = new QComboBox(group);
    cbPassName->setObjectName(QStringLiteral("cbPassName"));
    eSetNo = new QLineEdit(group);
    eSetNo->setObjectName(QStringLiteral("eSetNo"));
    eSetNo->setMaxLength(4);
    auto lookupCombo = [group](const char *name) {
        auto *combo = new QComboBox(group);
        combo->setObjectName(QLatin1String(name));
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(20);
        return combo;
    };
    cbSeatType = lookupCombo("cbSeatType");
    eFareBasis = new QLineEdit(group);
    eFareBasis->setObjectName(QStringLiteral("eFareBasis"));
    eFareBasis->setMaxLength(20);
    eSegmentFare = new TDecimalEdit(group);
    eSegmentFare->setObjectName(QStringLiteral("eSegmentFare"));
    // The edit shows two decimals while its Value() is in whole cents: 125.50 on screen is 12550.
    eSegmentFare->SetDecimals(2);
    eSegmentFare->setAlignment(Qt::AlignRight);
    eSegmentInfo = new QLineEdit(group);
    eSegmentInfo->setObjectName(QStringLiteral("eSegmentInfo"));
    eSegmentInfo->setMaxLength(4000);
    cbClass = lookupCombo("cbClass");
    cbStatus = lookupCombo("cbStatus");
    auto link = [group](const QString &text, const char *name, int buffer) {
        auto *label = new THyperLabel(group);
        label->setObjectName(QLatin1String(name));
        label->setText(text);
        label->SetBufferID(buffer);
        return label;
    };
    hlSeatType = link(tr("Seat Type"), "hlSeatType", 30);
    hlClass = link(tr("Class Of Service"), "hlClass", 31);
    hlStatus = link(tr("Status"), "hlStatus", 32);
    auto *grid = new QGridLayout(group);
    int column = 0;
    // Puts a caption in the given row with its control right below, then steps one column to the
    // right, so the order of the calls is the order on screen.
    auto labelled = [&](QWidget *caption, QWidget *control, int row) {
        grid->addWidget(caption, row, column);
        grid->addWidget(control, row + 1, column);
        ++column;
    };
    labelled(new QLabel(tr("Traveler"), group), cbPassName, 0);
    labelled(new QLabel(tr("Seat No."), group), eSetNo, 0);
    labelled(hlSeatType, cbSeatType, 0);
    labelled(new QLabel(tr("Fare Basis"), group), eFareBasis, 0);
    // Back to the first column for the second band: its captions go in row 2 and its controls in
    // row 3, under the four of rows 0 and 1.
    column = 0;
    labelled(new QLabel(tr("Segment Fare"), group), eSegmentFare, 2);
    labelled(new QLabel(tr("Segment Info"), group), eSegmentInfo, 2);
    labelled(hlClass, cbClass, 2);
    labelled(hlStatus, cbStatus, 2);
    auto *entry = new QVBoxLayout(pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(group);

    // GetFieldText() tells columns apart by these field names, so renaming SEGMENTFARE or PASSNAME
    // here has to be matched there.
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Seat No."), QStringLiteral("SEATNO")).Width = 54;
    columns.Add(tr("Seat Type"), QStringLiteral("SEATTYPE")).Width = 80;
    columns.Add(tr("Fare Basis"), QStringLiteral("FAREBASIS")).Width = 124;
    columns.Add(tr("Segment Fare"), QStringLiteral("SEGMENTFARE")).Width = 80;
    columns.Add(tr("Class of Service"), QStringLiteral("CLASSOFSERVICE")).Width = 124;
    columns.Add(tr("Status"), QStringLiteral("STATUS")).Width = 124;
    columns.Add(tr("Name"), QStringLiteral("PASSNAME")).Width = 150;
}

// The lists are filled before watchForChanges() is attached, so loading them does not count as an
// edit.
void TfrReservationDELVSPPassengers::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationDataEntryListView::DoOnCreateFrame(sender);
    loadLookups();
    if (TfmReservation *window = ReservationForm())
        window->JoinListLinks({hlSeatType, hlClass, hlStatus});
    // Back from a list's editor: that list again, and its combo takes the focus.
    for (auto [link, combo] : {std::pair{hlSeatType, cbSeatType}, std::pair{hlClass, cbClass},
                               std::pair{hlStatus, cbStatus}}) {
        // The init-capture copies the pointer, because a structured binding cannot be captured by
        // name before C++20. It also outlives the loop, as the handler runs much later.
        link->SetOnMasterReturn([this, combo = combo](THyperLabel *, QStringList &) {
            loadLookups(combo);
            if (combo->isEnabled())
                combo->setFocus();
        });
    }
    // The travelers are read once, when the frame is created. Each item's data has to be the
    // traveler's link number, as reading and writing a record both rely on it.
    if (TdmRescardClient *module = ResData()) {
        LookupList travelers;
        module->GetReservationPassengersListForSP(travelers);
        const QSignalBlocker quiet(cbPassName);
        cbPassName->clear();
        ComboBoxFuncs::AddLookupItems(cbPassName, travelers);
        // Adding items to an empty combo selects the first one. Dropping that selection makes the
        // user choose, instead of silently taking the first traveler.
        cbPassName->setCurrentIndex(-1);
    }
    for (QWidget *control : {static_cast<QWidget *>(cbPassName), static_cast<QWidget *>(eSetNo),
                             static_cast<QWidget *>(cbSeatType), static_cast<QWidget *>(eFareBasis),
                             static_cast<QWidget *>(eSegmentFare), static_cast<QWidget *>(eSegmentInfo),
                             static_cast<QWidget *>(cbClass), static_cast<QWidget *>(cbStatus)})
        watchForChanges(control);
}

// With no argument all three combos are loaded and left blank; with one, only that combo is
// reloaded and its text kept. Without a lookup client nothing is touched.
void TfrReservationDELVSPPassengers::loadLookups(QComboBox *only)
{
    TfmReservation *window = ReservationForm();
    TdmKSPLookupItemsClient *items = window ? window->Context().lookupItems : nullptr;
    if (!items)
        return;
    auto load = [items, only](QComboBox *combo, const LookupList &list, qint64 category) {
        if (only && combo != only)
            return;
        const QSignalBlocker quiet(combo);
        // Loading replaces the items, so the text is taken first and set again afterwards. A class
        // typed before visiting the list's editor is therefore still there on return.
        const QString text = only ? combo->currentText() : QString();
        ComboBoxFuncs::LoadComboItems(combo, list.texts(), items->GetKSPLookupCatMaxLen(category),
                                      items->GetKSPLookupCatIsFreeFlow(category));
        // No item stays selected after loading; the edit text alone carries the value.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    };
    load(cbSeatType, items->SeatTypeItemList(), SeatTypeCategory);
    load(cbClass, items->ClassofServiceItemList(), ClassCategory);
    load(cbStatus, items->SegmentStatusItemList(), StatusCategory);
}

// Null without a data module, which GetFieldText() and ReadRecordToDataEntry() test for.
DataSet *TfrReservationDELVSPPassengers::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsProvPass() : nullptr;
}

// The key is empty when there is no reservation window or it has no environment.
void TfrReservationDELVSPPassengers::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESSPPASSREGKEY() : QString();
}

void TfrReservationDELVSPPassengers::InitSubjectArea(QString &singular, QString &plural)
{
    singular = tr("Traveler");
    plural = tr("Travelers");
}

// Gives the text of one cell for the dataset's current row. The text is emptied first, so an index
// outside the columns, or a dataset that is closed or has no rows, yields a blank cell.
void TfrReservationDELVSPPassengers::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    text.clear();
    if (!rows || !rows->isActive() || rows->isEmpty() || columnIndex < 0
        || columnIndex >= listview->QueryColFields().Count())
        return;
    // Upper-cased so that the comparisons below work whatever the case of the column's field name.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    const Field &field = rows->fieldByName(name);
    if (name == QLatin1String("SEGMENTFARE")) {
        // A null fare shows as blank, while a stored zero is formatted like any other amount.
        text = field.isNull() ? QString() : StringFuncs::FormatCents(field.asAmount().toCents());
    } else if (name == QLatin1String("PASSNAME")) {
        // The res card traveler's name as it is now, not the name stored with the row.
        TdmRescardClient *module = ResData();
        // Matches the row's link number against each traveler's RESCARDPASSENGERNO. Record numbers
        // start at 1, and the scan moves the current record of cdsResPass. If no traveler matches,
        // the cell stays blank.
        const qint64 traveler = rows->fieldByName(RescardsTables::ResProvPassengersCols::RESCARDPASSENGER_LINKNO).asLargeInt();
        DataSet &travelers = module->cdsResPass();
        for (int row = 1; row <= travelers.recordCount(); ++row) {
            travelers.setRecNo(row);
            if (travelers.fieldByName(RescardsTables::RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt() == traveler) {
                text = module->RescardPassengerDisplayName(travelers);
                break;
            }
        }
    } else {
        text = field.asString();
    }
}

// The combo is not editable, so an index of -1 is the one sign that no traveler is chosen. The
// error also names the control it concerns.
void TfrReservationDELVSPPassengers::GetDataEntryErrors(DataEntryErrors &errors)
{
    if (cbPassName->currentIndex() < 0)
        errors << DataEntryError{tr("Please select traveler."), cbPassName};
}

// With no active dataset or no rows, only the base class's part runs.
void TfrReservationDELVSPPassengers::ReadRecordToDataEntry()
{
    TfrReservationDataEntryListView::ReadRecordToDataEntry();
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    auto text = [rows](QStringView name) { return rows->fieldByName(name).asString(); };
    // findData() returns -1 for a link number that is not in the list. The combo then shows no
    // traveler, and GetDataEntryErrors() objects until one is picked.
    cbPassName->setCurrentIndex(
        cbPassName->findData(rows->fieldByName(RescardsTables::ResProvPassengersCols::RESCARDPASSENGER_LINKNO).asLargeInt()));
    eSetNo->setText(text(ResProvPassengersCols::SEATNO));
    eFareBasis->setText(text(ResProvPassengersCols::FAREBASIS));
    eSegmentInfo->setText(text(ResProvPassengersCols::SEGMENTINFO));
    for (auto [combo, column] : {std::pair{cbSeatType, ResProvPassengersCols::SEATTYPE},
                                 std::pair{cbClass, ResProvPassengersCols::CLASSOFSERVICE},
                                 std::pair{cbStatus, ResProvPassengersCols::STATUS}}) {
        // Blocked so that showing a stored value does not look like an edit.
        const QSignalBlocker quiet(combo);
        ComboBoxFuncs::SetComboTextByItem(combo, text(column), true);
    }
    eSegmentFare->SetValue(rows->fieldByName(RescardsTables::ResProvPassengersCols::SEGMENTFARE).asAmount().toCents());
}

// Needs an available dataset and a chosen traveler: without a selection the item data converts to
// link number 0, so GetDataEntryErrors() has to pass first.
void TfrReservationDELVSPPassengers::WriteDataEntryToRecord()
{
    DataSet &row = *GetDataSet();
    row.fieldByName(ResProvPassengersCols::RESCARDPASSENGER_LINKNO)
        .setAsLargeInt(cbPassName->currentData().toLongLong());
    // The name is stored beside the link as it reads at this moment; the list looks up the current
    // one by link number.
    row.fieldByName(QStringLiteral("PASSNAME")).setAsString(cbPassName->currentText());
    spPassSetOrClear(row, ResProvPassengersCols::SEATNO, eSetNo->text());
    spPassSetOrClear(row, ResProvPassengersCols::SEATTYPE, cbSeatType->currentText());
    spPassSetOrClear(row, ResProvPassengersCols::FAREBASIS, eFareBasis->text());
    spPassSetOrClear(row, ResProvPassengersCols::SEGMENTINFO, eSegmentInfo->text());
    spPassSetOrClear(row, ResProvPassengersCols::CLASSOFSERVICE, cbClass->currentText());
    spPassSetOrClear(row, ResProvPassengersCols::STATUS, cbStatus->currentText());
    // Unlike the text columns, the fare is never nulled: an edit left at 0 is stored as an amount
    // of zero, and 12550 as 125.50.
    row.fieldByName(ResProvPassengersCols::SEGMENTFARE).setAsAmount(Currency::fromCents(eSegmentFare->Value()));
}

// Selections and texts go, but the items of all four combos stay, so the next record can be
// entered without reloading the lists.
void TfrReservationDELVSPPassengers::ClearFrame()
{
    TfrReservationDataEntryListView::ClearFrame();
    cbPassName->setCurrentIndex(-1);
    eSetNo->clear();
    eFareBasis->clear();
    eSegmentInfo->clear();
    eSegmentFare->SetValue(0);
    for (QComboBox *combo : {cbSeatType, cbClass, cbStatus}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void TfrReservationDELVSPPassengers::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}
