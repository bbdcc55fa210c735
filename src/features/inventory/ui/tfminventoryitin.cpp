/*
 * Lets the user enter itinerary rows in boxes above a grid, with the module's cdsInvItin data set
 * as the store behind both. The base dialog drives the work and calls the overrides here to clear
 * the entry, load a row into the boxes, write them back and build grid texts. Dates and times are
 * edited apart but stored as one value, so stamp() joins them on writing and readDataSetToForm()
 * splits them again. Leaving a city code or name box fills its partner, and two flags keep a typed
 * code from being overwritten by a name look-up.
 */
#include "features/inventory/ui/tfminventoryitin.h"

#include "features/inventory/ui/invtimeofday.h"

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/model/inventorycolumns.h"

#include "data/dataset/field.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace ItinCols = InventoryTables::InventoryItinCols;

namespace {

/// The number the program's list editor knows the city list by.
constexpr int ItinCityListBuffer = 37;
/// The stored calendar's day 0: a time without a date lies on it.
const QDate DayZero(1899, 12, 30);

// Tries the formats in turn, so "3:30 PM" matches an AM/PM format and "15:30" falls through to
// "H:mm"; both give 15:30. Empty or unreadable text gives an invalid QTime, which stamp() takes as
// no time entered.
QTime chosenTime(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    for (const char *format : {"h:mm AP", "h:mm ap", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

/// Date and time, the date alone, the time alone on day 0, or null.
QVariant stamp(const QDate &date, const QTime &time)
{
    // A date on or before day 0 counts as no date, because day 0 itself marks a time that stands
    // alone.
    const bool hasDate = date.isValid() && date > DayZero;
    if (hasDate && time.isValid())
        return QDateTime(date, time);
    // Midnight stands for "no time given". shownStamp() and readDataSetToForm() follow the same
    // convention and leave a midnight time out.
    if (hasDate)
        return QDateTime(date, QTime(0, 0));
    // A time alone, say 15:30, is stored as 1899-12-30 15:30 and is shown again as a time without
    // a date.
    if (time.isValid())
        return QDateTime(DayZero, time);
    return {};
}

// The reverse of stamp() for the grid: a value on day 0 shows its time, a value at midnight shows
// its date, and other valid values show both in the user's locale.
QString shownStamp(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    if (value.date() <= DayZero)
        return value.time().toString(InvTimeOfDay::Format);
    if (value.time() == QTime(0, 0))
        return QLocale().toString(value.date(), QLocale::ShortFormat);
    return QLocale().toString(value, QLocale::ShortFormat);
}

} // namespace

// The order of calls matters. The controls must exist before they are connected or filled, and the
// save point is taken before the user can change a row, so that it marks the state the window
// opened with.
TfmInventoryItin::TfmInventoryItin(TdmInventoryClient &inventory, TdmCityClient *cities, QWidget *parent)
    : InventoryRowEntryDialog(inventory.cdsInvItin(), ItinCols::INVENTORYITINNO,
                              {tr("Itinerary record has been changed. Abandon changes?"), tr("Itinerary")}, parent)
    , m_inv(inventory)
    , m_cities(cities)
{
    setObjectName(QStringLiteral("fmInventoryItin"));
    setWindowTitle(tr("Itinerary"));
    buildControls();
    connectControls();
    loadCityLists();
    setStartSavePoint(m_inv.cdsInvItin().savePoint());
    fillGrid();
    showCurrentRow();
}

void TfmInventoryItin::buildControls()
{
    // NoInsert keeps Return from adding typed text to the list. Without a completer, Qt does not
    // complete a half-typed code or name to some other entry.
    const auto city = [&](const char *name, int maxLength) {
        auto *box = adopt(new QComboBox, name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->lineEdit()->setMaxLength(maxLength);
        return box;
    };
    // The half hours are suggestions: the box stays editable, and chosenTime() reads whatever time
    // was typed, such as 3:10 PM.
    const auto time = [&](const char *name) {
        auto *box = adopt(new QComboBox, name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(InvTimeOfDay::HalfHours());
        return box;
    };
    const auto date = [&](const char *name) {
        auto *edit = adopt(new TDateEdit, name);
        edit->SetAllowBlank(true);
        return edit;
    };
    cbDepartShortCity = city("cbDepartShortCity", 3);
    cbDepartLongCity = city("cbDepartLongCity", 80);
    cbArrivalShortCity = city("cbArrivalShortCity", 3);
    cbArrivalLongCity = city("cbArrivalLongCity", 80);
    dpDepartDate = date("dpDepartDate");
    dpArrivalDate = date("dpArrivalDate");
    teDepartTime = time("teDepartTime");
    teArrivalTime = time("teArrivalTime");
    eDescription = adopt(new QLineEdit, "eDescription");
    eDescription->setMaxLength(80);
    createRowButtons();
    bOK = createOkCancel(tr("&OK"), "bOK");
    // The five columns must stay in the order in which gridTexts() returns its strings.
    gItinerary = adopt(new QTableWidget(0, 5), "gItinerary");
    gItinerary->setHorizontalHeaderLabels(
        {tr("Start Date/Time"), tr("Start City"), tr("End Date/Time"), tr("End City"), tr("Description")});
    // Cells are not edited in place; a row is changed through the boxes above the grid.
    gItinerary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gItinerary->setSelectionBehavior(QAbstractItemView::SelectRows);
    gItinerary->setSelectionMode(QAbstractItemView::SingleSelection);
    gItinerary->horizontalHeader()->setStretchLastSection(true);

    auto *entry = new QGridLayout;
    hlDepartCity = adopt(new THyperLabel, "hlDepartCity");
    hlDepartCity->setText(tr("Depart City"));
    hlArriveCity = adopt(new THyperLabel, "hlArriveCity");
    hlArriveCity->setText(tr("Arrive City"));
    for (THyperLabel *link : {hlDepartCity, hlArriveCity})
        link->SetBufferID(ItinCityListBuffer);
    entry->addWidget(hlDepartCity, 0, 0);
    entry->addWidget(cbDepartShortCity, 0, 1);
    entry->addWidget(cbDepartLongCity, 0, 2);
    entry->addWidget(new QLabel(tr("Depart Date"), this), 0, 3);
    entry->addWidget(dpDepartDate, 0, 4);
    entry->addWidget(new QLabel(tr("Depart Time"), this), 0, 5);
    entry->addWidget(teDepartTime, 0, 6);
    entry->addWidget(hlArriveCity, 1, 0);
    entry->addWidget(cbArrivalShortCity, 1, 1);
    entry->addWidget(cbArrivalLongCity, 1, 2);
    entry->addWidget(new QLabel(tr("Arrival Date"), this), 1, 3);
    entry->addWidget(dpArrivalDate, 1, 4);
    entry->addWidget(new QLabel(tr("Arrival Time"), this), 1, 5);
    entry->addWidget(teArrivalTime, 1, 6);
    entry->addWidget(new QLabel(tr("Description"), this), 2, 0);
    entry->addWidget(eDescription, 2, 1, 1, 6);
    // The city names take the width the window has to spare: a name is read whole, the dates need little.
    entry->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(rowButtonLine());
    layout->addWidget(gItinerary);
    layout->addLayout(okCancelLine());
    resize(880, 460);
}

void TfmInventoryItin::connectControls()
{
    // textEdited fires on the user's typing and not on setEditText(), so loading a row or filling
    // in a looked-up city does not count as an edit through these connections.
    const auto changed = [this] { entryEdited(); };
    for (QComboBox *box : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity, teDepartTime,
                           teArrivalTime})
        connect(box->lineEdit(), &QLineEdit::textEdited, this, changed);
    // Marks the code as typed by hand. nameLeft() then leaves it alone until readDataSetToForm()
    // loads a row and resets the flag.
    connect(cbDepartShortCity->lineEdit(), &QLineEdit::textEdited, this, [this] { m_depCityChanged = true; });
    connect(cbArrivalShortCity->lineEdit(), &QLineEdit::textEdited, this, [this] { m_arrCityChanged = true; });
    // Picking a time from the drop-down does not raise textEdited, so activated is needed as well.
    for (QComboBox *box : {teDepartTime, teArrivalTime})
        connect(box, &QComboBox::activated, this, changed);
    connect(eDescription, &QLineEdit::textEdited, this, changed);
    // A blank arrival date takes over the departure date. Entering 5 May fills in 5 May as
    // arrival; moving departure to 6 May later leaves the arrival as it is. While a row loads
    // nothing is copied, or a stored row without an arrival date would gain one.
    connect(dpDepartDate, &TBaseEdit::OnValueChanged, this, [this, changed] {
        if (LoadingRecord())
            return;
        changed();
        if (dpDepartDate->Value().isValid() && !dpArrivalDate->Value().isValid())
            dpArrivalDate->SetValue(dpDepartDate->Value());
    });
    connect(dpArrivalDate, &TBaseEdit::OnValueChanged, this, changed);
    connect(cbDepartShortCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { codeLeft(cbDepartShortCity, cbDepartLongCity); });
    connect(cbArrivalShortCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { codeLeft(cbArrivalShortCity, cbArrivalLongCity); });
    // The flag is read when the box is left, not when the connection is made, so typing done in
    // between counts.
    connect(cbDepartLongCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { nameLeft(cbDepartLongCity, cbDepartShortCity, m_depCityChanged); });
    connect(cbArrivalLongCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { nameLeft(cbArrivalLongCity, cbArrivalShortCity, m_arrCityChanged); });
    connectRowControls(gItinerary);
}

// ---------------------------------------------------------------------------
// Cities

void TfmInventoryItin::SetListController(THyperControler *controller)
{
    for (auto [link, code] : {std::pair{hlDepartCity, cbDepartShortCity}, {hlArriveCity, cbArrivalShortCity}}) {
        link->SetMasterControler(controller);
        // The init-capture copies the pointer out of the structured binding, so the handler still
        // has it after the loop has ended.
        link->SetOnMasterReturn([this, code = code](THyperLabel *, QStringList &) {
            // All four boxes are emptied, since loadCityLists() appends to both pairs and would
            // otherwise double the entries. clear() also wipes the edit text, so it is saved first
            // and put back.
            for (QComboBox *box : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity}) {
                const QString text = box->currentText();
                box->clear();
                box->setEditText(text);
            }
            // Without this reset loadCityLists() would return at once and the boxes would stay
            // empty.
            m_citiesLoaded = false;
            loadCityLists();
            if (code->isEnabled())
                code->setFocus();
        });
    }
}

void TfmInventoryItin::loadCityLists()
{
    // Filling happens once until SetListController()'s handler resets the flag. Without a city
    // client the boxes are plain text fields.
    if (m_citiesLoaded || !m_cities)
        return;
    m_citiesLoaded = true;
    LookupList codes, names;
    m_cities->PopulateCity(codes, names);
    for (auto [code, name] : {std::pair{cbDepartShortCity, cbDepartLongCity}, {cbArrivalShortCity, cbArrivalLongCity}}) {
        // Adding items to an empty combo box selects the first one and shows it, so the texts are
        // kept aside and restored after the lists are in.
        const QString codeText = code->currentText(), nameText = name->currentText();
        code->addItems(codes.texts());
        name->addItems(names.texts());
        code->setEditText(codeText);
        name->setEditText(nameText);
    }
}

// Runs when a code box is left. Typing " lax" leaves "LAX" in the box, and the name follows if the
// city list has one; otherwise the name stays as it was.
void TfmInventoryItin::codeLeft(QComboBox *code, QComboBox *name)
{
    const QString text = code->currentText().trimmed().toUpper();
    if (text != code->currentText())
        code->setEditText(text);
    if (!m_cities || text.isEmpty())
        return;
    const QString found = m_cities->LookUpCityNameByAirCityCode(text);
    if (!found.isEmpty())
        name->setEditText(found);
}

// The counterpart of codeLeft(): a name fills in its code, unless the user typed a code for this
// row. An unknown name leaves the code untouched.
void TfmInventoryItin::nameLeft(QComboBox *name, QComboBox *code, bool codeChanged)
{
    if (!m_cities || codeChanged || name->currentText().trimmed().isEmpty())
        return;
    const QString found = m_cities->LookUpCityCodeByAirCityName(name->currentText().trimmed());
    if (!found.isEmpty())
        code->setEditText(found);
}

// ---------------------------------------------------------------------------
// Entry and rows

void TfmInventoryItin::clearEntry()
{
    // Marks the changes below as loading, so the departure date handler does not take them for
    // user input.
    const LoadingScope loading(*this);
    eDescription->clear();
    for (QComboBox *box : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity, teDepartTime,
                           teArrivalTime})
        box->setEditText(QString());
    dpDepartDate->SetValue(QDate());
    dpArrivalDate->SetValue(QDate());
}

// Writes each box to its column of the current row. Departure on 12 May with "3:30 PM" becomes one
// value, 12 May 15:30, and blank date and time give null. The window has no boxes for the
// terminals, so both terminal columns are set to empty text.
void TfmInventoryItin::writeFormToDataSet()
{
    DataSet &rows = m_inv.cdsInvItin();
    const auto set = [&](const ColumnName &column, const QVariant &value) { rows.fieldByName(column).setValue(value); };
    set(ItinCols::STARTDATETIME, stamp(dpDepartDate->Value(), chosenTime(teDepartTime)));
    set(ItinCols::STARTCITYCODE, cbDepartShortCity->currentText().trimmed().toUpper());
    set(ItinCols::STARTCITYNAME, cbDepartLongCity->currentText().trimmed());
    set(ItinCols::STARTTERMINAL, QString());
    set(ItinCols::ENDDATETIME, stamp(dpArrivalDate->Value(), chosenTime(teArrivalTime)));
    set(ItinCols::ENDCITYCODE, cbArrivalShortCity->currentText().trimmed().toUpper());
    set(ItinCols::ENDCITYNAME, cbArrivalLongCity->currentText().trimmed());
    set(ItinCols::ENDTERMINAL, QString());
    set(ItinCols::DESCRIPTION, eDescription->text());
}

void TfmInventoryItin::readDataSetToForm()
{
    clearEntry();
    // The scope inside clearEntry() has ended by now, so a second one covers the filling. The
    // departure date is set before the arrival date, and unguarded it would be copied into the
    // still blank arrival box.
    const LoadingScope loading(*this);
    DataSet &rows = m_inv.cdsInvItin();
    eDescription->setText(rows.fieldByName(ItinCols::DESCRIPTION).asString());
    cbDepartShortCity->setEditText(rows.fieldByName(ItinCols::STARTCITYCODE).asString());
    cbDepartLongCity->setEditText(rows.fieldByName(ItinCols::STARTCITYNAME).asString());
    cbArrivalShortCity->setEditText(rows.fieldByName(ItinCols::ENDCITYCODE).asString());
    cbArrivalLongCity->setEditText(rows.fieldByName(ItinCols::ENDCITYNAME).asString());
    const auto show = [&](const ColumnName &column, TDateEdit *date, QComboBox *time) {
        const Field &field = rows.fieldByName(column);
        // A null column needs no work, because clearEntry() has already blanked its two boxes.
        if (field.isNull())
            return;
        const QDateTime value = field.value().toDateTime();
        // Splits the value by the rules of stamp(): a day 0 date gives a blank date box and
        // midnight gives a blank time box. 1899-12-30 15:30 therefore fills the time alone.
        date->SetValue(value.date() > DayZero ? value.date() : QDate());
        time->setEditText(value.time() > QTime(0, 0) ? value.time().toString(InvTimeOfDay::Format) : QString());
    };
    show(ItinCols::STARTDATETIME, dpDepartDate, teDepartTime);
    show(ItinCols::ENDDATETIME, dpArrivalDate, teArrivalTime);
    // No code has been typed for the freshly loaded row, so nameLeft() may fill codes in again.
    m_depCityChanged = m_arrCityChanged = false;
}

void TfmInventoryItin::appendRow()
{
    m_inv.AppendItinerary();
}

bool TfmInventoryItin::moveRow(bool up)
{
    return up ? m_inv.MoveUpSegment() : m_inv.MoveDownSegment();
}

// Builds one grid line in the order of the header labels. Cities appear by name, not by code, and
// a null date column gives an empty cell.
QStringList TfmInventoryItin::gridTexts(const DataSet &rows) const
{
    const auto stampOf = [&](const ColumnName &column) {
        const Field &field = rows.fieldByName(column);
        return field.isNull() ? QString() : shownStamp(field.value().toDateTime());
    };
    return {stampOf(ItinCols::STARTDATETIME), rows.fieldByName(ItinCols::STARTCITYNAME).asString(),
            stampOf(ItinCols::ENDDATETIME), rows.fieldByName(ItinCols::ENDCITYNAME).asString(),
            rows.fieldByName(ItinCols::DESCRIPTION).asString()};
}

/// OK numbers the rows again after moves.
void TfmInventoryItin::rowsAccepted()
{
    // Without moves the SORTNO values stay as they are. Clearing the mark afterwards keeps a later
    // call from numbering the rows again.
    if (m_inv.ItinerarySorted()) {
        TdmRescardClient::RenumberSort(m_inv.cdsInvItin(), ItinCols::SORTNO);
        m_inv.ClearItinerarySorted();
    }
}

void TfmInventoryItin::SetControlsEnabled(bool enabled)
{
    // The element type is spelled out because the pointers are of different classes and a bare
    // braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity,
                                                       cbArrivalLongCity, dpDepartDate, dpArrivalDate, teDepartTime,
                                                       teArrivalTime, bOK})
        w->setEnabled(enabled);
    // Read-only instead of disabled, so a long description can still be scrolled, selected and
    // copied.
    eDescription->setReadOnly(!enabled);
    InventoryRowEntryDialog::SetControlsEnabled(enabled);
}
