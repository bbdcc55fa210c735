/*
 * Fills and drives the entry panel and list for a provider's itinerary segments, each one a row of
 * the data module's cdsProvItin. A row passes through ReadRecordToDataEntry() into the edits and
 * comes back through WriteDataEntryToRecord(), while WriteFrameToData() settles the sort numbers
 * after rows were moved. The four city boxes form two pairs of code and name: rememberCity() notes
 * a box's text, and lookupCity() later fills the partner if that text has changed. Signal blockers
 * and the IsLoading() test keep values set by the code from counting as the user's edits.
 */
#include "features/rescards/ui/tfrreservationdelvspitinerary.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrbaseressp.h"
#include "ui/cdslistview.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;

namespace {

// Takes any text up to 80 characters, listed or not: NoInsert keeps Enter from adding it as an
// item, and without a completer the typed text is not extended to match an entry. The list starts
// empty; rememberCity() fills it later.
QComboBox *itineraryCity(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(80);
    return combo;
}

// An unset value blanks both controls. -1 is the time edit's empty state, since 0 would be
// midnight.
void showSegmentDate(TVlDateEdit *date, TTimeEdit *time, const Field &field)
{
    const QDateTime value = field.asDateTime();
    if (!ProviderDateIsSet(value)) {
        date->SetDate(QDate());
        time->SetValue(-1);
        return;
    }
    // A value dated on or before ProviderDayZero has no real day to show: the date stays blank,
    // but its time is still displayed.
    date->SetDate(value.date() > ProviderDayZero ? value.date() : QDate());
    time->SetValue(TTimeEdit::timeToFraction(value.time()));
}

// The reverse of showSegmentDate(). The date decides whether anything is stored: without a valid
// day after ProviderDayZero the field becomes null, and a time entered alone is not kept.
void writeSegmentDate(DataSet &row, QStringView name, TVlDateEdit *date, TTimeEdit *time)
{
    Field &field = row.fieldByName(name);
    const QDate day = date->Date();
    if (!day.isValid() || day <= ProviderDayZero) {
        field.clear();
        return;
    }
    // A blank time (-1) is passed on as an empty text and an invalid QTime, so that a date without
    // a time can be told from one at midnight (0).
    const bool hasTime = time->Value() >= 0;
    field.setAsDateTime(ResCardFuncs::CombineDateAndTimeEntry(
        hasTime ? time->currentText() : QString(), hasTime ? TTimeEdit::fractionToTime(time->Value()) : QTime(), day));
}

// Empty text is stored as null, not as an empty string, so a blanked edit leaves no value in the
// column.
void setSegmentText(DataSet &row, QStringView name, const QString &text)
{
    Field &field = row.fieldByName(name);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace

// Builds the widgets only; data, links and change tracking wait for DoOnCreateFrame(). The edits
// are children of the group box, which deletes them.
TfrReservationDELVSPItinerary::TfrReservationDELVSPItinerary(QWidget *parent)
    : TfrReservationDataEntryListView(parent)
{
    setObjectName(QStringLiteral("frReservationDELVSPItinerary"));
    setMinimumSize(600, 350);
    auto *group = new QGroupBox(pnlDataEntry);
    dpDepartDate = new TVlDateEdit(group);
    dpDepartDate->setObjectName(QStringLiteral("dpDepartDate"));
    teDepartTime = new TTimeEdit(group);
    teDepartTime->setObjectName(QStringLiteral("teDepartTime"));
    dpArrivalDate = new TVlDateEdit(group);
    dpArrivalDate->setObjectName(QStringLiteral("dpArrivalDate"));
    teArrivalTime = new TTimeEdit(group);
    teArrivalTime->setObjectName(QStringLiteral("teArrivalTime"));
    // Both times offer half-hour steps and start blank, matching what ClearFrame() restores.
    for (TTimeEdit *time : {teDepartTime, teArrivalTime}) {
        time->SetMinuteIntervals(30);
        time->SetValue(-1);
    }
    cbDepartShortCity = itineraryCity(group, "cbDepartShortCity");
    cbDepartLongCity = itineraryCity(group, "cbDepartLongCity");
    cbArrivalShortCity = itineraryCity(group, "cbArrivalShortCity");
    cbArrivalLongCity = itineraryCity(group, "cbArrivalLongCity");
    eDesc = new QLineEdit(group);
    eDesc->setObjectName(QStringLiteral("eDesc"));
    hlDepartCity = new THyperLabel(group);
    hlDepartCity->setObjectName(QStringLiteral("hlDepartCity"));
    hlDepartCity->setText(tr("Depart City"));
    hlDepartCity->SetBufferID(37);
    hlArriveCity = new THyperLabel(group);
    hlArriveCity->setObjectName(QStringLiteral("hlArriveCity"));
    hlArriveCity->setText(tr("Arrive City"));
    hlArriveCity->SetBufferID(37);

    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Depart Date/Time"), group), 0, 0);
    grid->addWidget(dpDepartDate, 0, 1);
    grid->addWidget(teDepartTime, 0, 2);
    grid->addWidget(new QLabel(tr("Arrival Date/Time"), group), 1, 0);
    grid->addWidget(dpArrivalDate, 1, 1);
    grid->addWidget(teArrivalTime, 1, 2);
    grid->addWidget(hlDepartCity, 2, 0);
    grid->addWidget(cbDepartShortCity, 2, 1);
    grid->addWidget(cbDepartLongCity, 2, 2);
    grid->addWidget(hlArriveCity, 3, 0);
    grid->addWidget(cbArrivalShortCity, 3, 1);
    grid->addWidget(cbArrivalLongCity, 3, 2);
    grid->addWidget(new QLabel(tr("Description"), group), 4, 0);
    grid->addWidget(eDesc, 4, 1, 1, 2);
    auto *entry = new QVBoxLayout(pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(group);

    // The order of the rows is data here, changed with the arrows through DoMoveRecord(), so
    // sorting by a column is switched off.
    listview->AllowSort = false;
    SetArrowsVisible(true);
    AddItineraryColumns(listview);
}

// The base class sets itself up first. The city boxes get their own change handler and event
// filter, while the dates, times and description go through watchForChanges().
void TfrReservationDELVSPItinerary::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationDataEntryListView::DoOnCreateFrame(sender);
    if (TfmReservation *window = ReservationForm())
        window->JoinListLinks({hlDepartCity, hlArriveCity});
    for (QComboBox *city : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity}) {
        city->lineEdit()->installEventFilter(this);
        // editTextChanged covers both typing and picking an item. Changes made while the frame
        // loads are ignored, or opening a record would already mark it as changed.
        connect(city, &QComboBox::editTextChanged, this, [this, city] {
            if (IsLoading())
                return;
            m_cityChanged[city] = true;
            SetRecordChanged(true);
        });
    }
    // Lets eventFilter() see the departure date lose focus and offer the same day as arrival.
    dpDepartDate->installEventFilter(this);
    for (QWidget *control : {static_cast<QWidget *>(dpDepartDate), static_cast<QWidget *>(teDepartTime),
                             static_cast<QWidget *>(dpArrivalDate), static_cast<QWidget *>(teArrivalTime),
                             static_cast<QWidget *>(eDesc)})
        watchForChanges(control);
}

// Null without a data module; callers that can run that early have to test for it.
DataSet *TfrReservationDELVSPItinerary::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsProvItin() : nullptr;
}

void TfrReservationDELVSPItinerary::GetFieldText(int columnIndex, QString &text)
{
    text = ItineraryFieldText(listview, GetDataSet(), columnIndex);
}

// The key is empty when there is no reservation window or it has no environment.
void TfrReservationDELVSPItinerary::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESITINREGKEY() : QString();
}

void TfrReservationDELVSPItinerary::InitSubjectArea(QString &singular, QString &plural)
{
    singular = tr("Itinerary");
    plural = tr("Itinerary");
}

// The module moves the segment; the frame reports a data change only if a row really moved. False
// means that nothing was moved, also when there is no module.
bool TfrReservationDELVSPItinerary::DoMoveRecord(bool up)
{
    TdmRescardClient *module = ResData();
    if (!module)
        return false;
    const bool moved = up ? module->MoveUpSegment() : module->MoveDownSegment();
    if (moved)
        DoDataChange();
    return moved;
}

// With no active dataset or no rows, only the base class's part runs and the edits keep what they
// hold.
void TfrReservationDELVSPItinerary::ReadRecordToDataEntry()
{
    TfrReservationDataEntryListView::ReadRecordToDataEntry();
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    // The blocker keeps editTextChanged from reaching the handler that marks the record as
    // changed.
    auto city = [rows](QComboBox *combo, QStringView name) {
        const QSignalBlocker quiet(combo);
        ComboBoxFuncs::SetComboTextByItem(combo, rows->fieldByName(name).asString(), true);
    };
    city(cbDepartShortCity, RescardSegmentCols::STARTCITY);
    city(cbDepartLongCity, RescardSegmentCols::STARTCITYNAME);
    city(cbArrivalShortCity, RescardSegmentCols::ENDCITY);
    city(cbArrivalLongCity, RescardSegmentCols::ENDCITYNAME);
    showSegmentDate(dpDepartDate, teDepartTime, rows->fieldByName(RescardSegmentCols::STARTDATETIME));
    showSegmentDate(dpArrivalDate, teArrivalTime, rows->fieldByName(RescardSegmentCols::ENDDATETIME));
    eDesc->setText(rows->fieldByName(RescardSegmentCols::DESCRIPTION).asString());
}

// Needs an available dataset, since the result of GetDataSet() is dereferenced directly. Every
// column is written from the edits, so a control left blank nulls its column.
void TfrReservationDELVSPItinerary::WriteDataEntryToRecord()
{
    DataSet &row = *GetDataSet();
    writeSegmentDate(row, RescardSegmentCols::STARTDATETIME, dpDepartDate, teDepartTime);
    setSegmentText(row, RescardSegmentCols::STARTCITY, cbDepartShortCity->currentText());
    setSegmentText(row, RescardSegmentCols::STARTCITYNAME, cbDepartLongCity->currentText());
    writeSegmentDate(row, RescardSegmentCols::ENDDATETIME, dpArrivalDate, teArrivalTime);
    setSegmentText(row, RescardSegmentCols::ENDCITY, cbArrivalShortCity->currentText());
    setSegmentText(row, RescardSegmentCols::ENDCITYNAME, cbArrivalLongCity->currentText());
    setSegmentText(row, RescardSegmentCols::DESCRIPTION, eDesc->text());
    // The panel has no edits for these six columns, so they are nulled on each write; a flight
    // number already in the row does not survive an update here.
    for (const ColumnName column : {RescardSegmentCols::AIRFLIGHTNUMBER, RescardSegmentCols::AIRISCONNECTION,
                                    RescardSegmentCols::AIRCLASS, RescardSegmentCols::AIRFAREBASIS,
                                    RescardSegmentCols::SEGMENTFARE, RescardSegmentCols::SEATNUMBER})
        row.fieldByName(column).clear();
}

// Renumbering comes after the base class has written its part, so SORTNO is assigned over the rows
// as they finally stand.
void TfrReservationDELVSPItinerary::WriteFrameToData()
{
    TfrReservationDataEntryListView::WriteFrameToData();
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    // Rows are renumbered only if ItinerarySorted is set. The flag is then dropped, so a later
    // write without a new move leaves SORTNO alone.
    if (module->ItinerarySorted)
        TdmRescardClient::RenumberSort(module->cdsProvItin(), RescardSegmentCols::SORTNO);
    module->ItinerarySorted = false;
}

// The city boxes lose their selection and text but keep their items, so the lists need no
// reloading for the next record.
void TfrReservationDELVSPItinerary::ClearFrame()
{
    TfrReservationDataEntryListView::ClearFrame();
    for (QComboBox *city : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity}) {
        const QSignalBlocker quiet(city);
        city->setCurrentIndex(-1);
        city->setEditText(QString());
    }
    dpDepartDate->SetDate(QDate());
    dpArrivalDate->SetDate(QDate());
    teDepartTime->SetValue(-1);
    teArrivalTime->SetValue(-1);
    eDesc->clear();
}

void TfrReservationDELVSPItinerary::RecordChangedColors(bool changed)
{
    TfrReservationDataEntryListView::RecordChangedColors(changed);
    if (!changed)
        m_cityChanged.clear();
}

void TfrReservationDELVSPItinerary::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// Only observes: no event is consumed here, and the base class decides the return value.
bool TfrReservationDELVSPItinerary::eventFilter(QObject *watched, QEvent *event)
{
    for (QComboBox *city : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity}) {
        if (watched != city->lineEdit())
            continue;
        if (event->type() == QEvent::FocusIn)
            rememberCity(city);
        else if (event->type() == QEvent::FocusOut)
            lookupCity(city);
    }
    // Leaving the departure date fills a blank arrival with the same day. Departing on the 12th
    // gives an arrival on the 12th, but an arrival already set to the 15th stays.
    if (watched == dpDepartDate && event->type() == QEvent::FocusOut && dpDepartDate->Date().isValid()
        && !dpArrivalDate->Date().isValid())
        dpArrivalDate->SetDate(dpDepartDate->Date());
    return TfrReservationDataEntryListView::eventFilter(watched, event);
}

// Loads the city lists on first need instead of at creation, then notes the text that lookupCity()
// compares against. Without a city client the lists stay empty, but the text is still noted.
void TfrReservationDELVSPItinerary::rememberCity(QComboBox *combo)
{
    TfmReservation *window = ReservationForm();
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    // A pair counts as unfilled only if both its boxes have no items; one unfilled pair is enough
    // to reload all four boxes.
    const bool departEmpty = cbDepartShortCity->count() == 0 && cbDepartLongCity->count() == 0;
    const bool arrivalEmpty = cbArrivalShortCity->count() == 0 && cbArrivalLongCity->count() == 0;
    if (cities && (departEmpty || arrivalEmpty)) {
        LookupList codes;
        LookupList names;
        cities->PopulateCity(codes, names);
        for (auto [box, list] : {std::pair{cbDepartShortCity, &codes}, std::pair{cbDepartLongCity, &names},
                                 std::pair{cbArrivalShortCity, &codes}, std::pair{cbArrivalLongCity, &names}}) {
            // clear() drops the text and adding items to an empty box selects the first one, so
            // the text is saved before and put back afterwards, with signals blocked.
            const QSignalBlocker quiet(box);
            const QString text = box->currentText();
            box->clear();
            box->addItems(list->texts());
            box->setCurrentIndex(-1);
            box->setEditText(text);
        }
    }
    m_oldCity[combo] = combo->currentText();
}

// Runs when a city box is left. Unchanged text ends it at once, so merely tabbing through does not
// overwrite a partner the user typed by hand.
void TfrReservationDELVSPItinerary::lookupCity(QComboBox *combo)
{
    if (combo->currentText() == m_oldCity.value(combo))
        return;
    TfmReservation *window = ReservationForm();
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    if (!cities)
        return;
    // The box left decides the direction: a code is looked up as a name and a name as a code.
    // Leaving cbDepartShortCity fills cbDepartLongCity, and the other way round.
    const bool isCode = combo == cbDepartShortCity || combo == cbArrivalShortCity;
    QComboBox *partner = combo == cbDepartShortCity   ? cbDepartLongCity
                         : combo == cbDepartLongCity  ? cbDepartShortCity
                         : combo == cbArrivalShortCity ? cbArrivalLongCity
                                                       : cbArrivalShortCity;
    const QString found = (isCode ? cities->LookUpCityNameByCityCode(combo->currentText(), QString())
                                  : cities->LookUpCityCodeByCityName(combo->currentText(), QString()))
                              .trimmed();
    // An unknown city is accepted as typed, and the partner keeps its text.
    if (found.isEmpty())
        return;
    {
        const QSignalBlocker quiet(partner);
        ComboBoxFuncs::SetComboTextByItem(partner, found, true);
    }
    m_cityChanged[combo] = false;
    m_cityChanged[partner] = false;
    // The blocked partner cannot report its new text itself, so the record is marked as changed
    // here.
    SetRecordChanged(true);
}
