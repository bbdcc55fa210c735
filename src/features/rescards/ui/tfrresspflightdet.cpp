/*
 * Edits the flight or train details of a provider row, with one set of controls serving both Air
 * and Rail. SetCategory switches the captions and the list behind the shared type combo, and the
 * General page calls it when the category changes after this page was made. Loading and writing go
 * straight between the controls and the current provider row. Writing relies on the General page
 * having written the same row first, because the category is read back from the row and the
 * description column is shared with that page.
 */
#include "features/rescards/ui/tfrresspflightdet.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/raizecompfuncs.h"
#include "ui/timeedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;

namespace {

using namespace ProviderCategory;

// Lookup category numbers, used to ask the lookup client for a list's maximum text length and
// whether free text is allowed. They must match the list loaded beside them in loadTypes and
// loadMeals.
constexpr qint64 AircraftTypeCategory = 1;
constexpr qint64 RailTypeCategory = 31;
constexpr qint64 MealServiceCategory = 18;
// Buffer numbers given to the caption links; a different set of numbers from the lookup categories
// above, although both concern the same three lists.
constexpr int AircraftTypeBuffer = 28;
constexpr int TrainTypeBuffer = 46;
constexpr int MealServiceBuffer = 29;

// A maxLength of 0 leaves Qt's own limit in place. The duration edit uses that, since its input
// mask already fixes the length.
QLineEdit *flightEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// NoInsert keeps Qt from adding typed text to the list when Enter is pressed, so the items stay
// those of the lookup list.
QComboBox *flightCombo(QWidget *parent, const char *name, int maxLength)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

THyperLabel *flightLink(QWidget *parent, const QString &text, const char *name, int buffer)
{
    auto *link = new THyperLabel(parent);
    link->setObjectName(QLatin1String(name));
    link->setText(text);
    link->SetBufferID(buffer);
    return link;
}

// Empty text is stored as null, not as an empty string, so a blank control and a column that was
// never filled look the same in the row.
void flightSetText(DataSet &row, QStringView column, const QString &text)
{
    Field &field = row.fieldByName(column);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

// Signals are blocked because this is used to show stored values, and listeners on the combo
// should not take that for a user's edit.
void selectText(QComboBox *combo, const QString &text)
{
    const QSignalBlocker quiet(combo);
    ComboBoxFuncs::SetComboTextByItem(combo, text, true);
}

} // namespace

// Builds the page in its Air form. The real category is applied in DoOnCreateFrame, because the
// owner frame and its General page are not consulted here.
TfrResSPFlightDet::TfrResSPFlightDet(QWidget *parent)
    : TfrBaseResSP(parent)
{
    setObjectName(QStringLiteral("frResSPFlightDet"));
    hlAircraftType = flightLink(this, tr("Aircraft Type"), "hlAircraftType", AircraftTypeBuffer);
    hlTrainType = flightLink(this, tr("Train Type"), "hlTrainType", TrainTypeBuffer);
    // Both captions share one grid cell and exactly one of them is shown; cbAircraftType stands
    // beside either, holding aircraft types or train types.
    hlTrainType->setVisible(false);
    cbAircraftType = flightCombo(this, "cbAircraftType", 15);
    hlMealService = flightLink(this, tr("Meal Service"), "hlMealService", MealServiceBuffer);
    cbMealService = flightCombo(this, "cbMealService", 20);
    lFlightDuration = new QLabel(tr("Flight Duration"), this);
    lFlightDuration->setObjectName(QStringLiteral("lFlightDuration"));
    eFlightLength = flightEdit(this, "eFlightLength", 0);
    // Two digits, a colon and two digits, with a space as the blank character. Qt leaves blanks
    // out of text(), so an untouched edit returns just ":", which WriteFrameToData has to
    // recognize as empty.
    eFlightLength->setInputMask(QStringLiteral("99:99; "));
    eCheckinTime = new TTimeEdit(this);
    eCheckinTime->setObjectName(QStringLiteral("eCheckinTime"));
    eCheckinTime->SetMinuteIntervals(30);
    eCheckinTime->SetMilitary(false);
    // -1 means no time. Zero would not do, because WriteFrameToData treats only negative values as
    // blank and would store a time for it.
    eCheckinTime->SetValue(-1);
    eSegMile = new TNumEdit(this);
    eSegMile->setObjectName(QStringLiteral("eSegMile"));
    eSegMile->SetLeadZeros(false);
    eSegMile->SetBlankZero(true);
    lAirlineLocator = new QLabel(tr("Airline Locator"), this);
    lAirlineLocator->setObjectName(QStringLiteral("lAirlineLocator"));
    eAirLocator = flightEdit(this, "eAirLocator", 12);
    eNumStops = new TNumEdit(this);
    eNumStops->setObjectName(QStringLiteral("eNumStops"));
    // The number of stops may be left blank, because no entry (null) and 0 stops are kept apart
    // when loading and writing.
    eNumStops->SetAllowBlank(true);
    eNumStops->setMaxLength(2);
    eTicketDesig = flightEdit(this, "eTicketDesig", 25);
    eMisc = flightEdit(this, "eMisc", 128);
    edFlightDesc = flightEdit(this, "edFlightDesc", 256);

    auto *grid = new QGridLayout;
    // The two captions get a small widget of their own so that the hidden one takes no grid cell
    // and the grid does not shift when the category changes.
    auto *typeCaption = new QWidget(this);
    auto *typeLayout = new QVBoxLayout(typeCaption);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(hlAircraftType);
    typeLayout->addWidget(hlTrainType);
    grid->addWidget(typeCaption, 0, 0);
    grid->addWidget(cbAircraftType, 0, 1);
    grid->addWidget(hlMealService, 0, 2);
    grid->addWidget(cbMealService, 0, 3);
    grid->addWidget(lFlightDuration, 1, 0);
    grid->addWidget(eFlightLength, 1, 1);
    grid->addWidget(new QLabel(tr("Check-in Time"), this), 1, 2);
    grid->addWidget(eCheckinTime, 1, 3);
    grid->addWidget(new QLabel(tr("Segment Mileage"), this), 2, 0);
    grid->addWidget(eSegMile, 2, 1);
    grid->addWidget(lAirlineLocator, 2, 2);
    grid->addWidget(eAirLocator, 2, 3);
    grid->addWidget(new QLabel(tr("# of Stops"), this), 3, 0);
    grid->addWidget(eNumStops, 3, 1);
    grid->addWidget(new QLabel(tr("Ticket Designator"), this), 3, 2);
    grid->addWidget(eTicketDesig, 3, 3);
    grid->addWidget(new QLabel(tr("Miscellaneous"), this), 4, 0);
    grid->addWidget(eMisc, 4, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Description"), this), 5, 0);
    grid->addWidget(edFlightDesc, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(grid);
    main->addStretch();
}

// Connects the page to its owner. The lists are loaded and the category applied before
// watchForChanges is called, so filling the controls here comes before the page starts to watch
// them.
void TfrResSPFlightDet::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (window)
        window->JoinListLinks({hlAircraftType, hlTrainType, hlMealService});
    // Takes the General page only if it exists by now. If it does not, m_general stays null: the
    // page then starts as Air, and a check-in time is written on day zero.
    if (OwnerFrame())
        m_general = OwnerFrame()->GeneralIfMade();
    // The meal list does not depend on the category, so it is loaded here once, while the type
    // list is loaded through SetCategory below.
    loadMeals();
    SetCategory(m_general ? m_general->GetProviderTravelCategoryNo() : Air);
    // Back from a list's editor: the list again, and its combo takes the focus.
    hlAircraftType->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        loadTypes(false);
        if (cbAircraftType->isEnabled())
            cbAircraftType->setFocus();
    });
    // Same combo as for the aircraft link, but with the rail list. Only the visible link can be
    // clicked, so the list reloaded fits the category shown.
    hlTrainType->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        loadTypes(true);
        if (cbAircraftType->isEnabled())
            cbAircraftType->setFocus();
    });
    hlMealService->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        loadMeals();
        if (cbMealService->isEnabled())
            cbMealService->setFocus();
    });
    // The casts give the braced list one common element type; without them the mixed pointer types
    // would not form a list to loop over.
    for (QWidget *control : {static_cast<QWidget *>(cbAircraftType), static_cast<QWidget *>(cbMealService),
                             static_cast<QWidget *>(eFlightLength), static_cast<QWidget *>(eCheckinTime),
                             static_cast<QWidget *>(eSegMile), static_cast<QWidget *>(eAirLocator),
                             static_cast<QWidget *>(eNumStops), static_cast<QWidget *>(eTicketDesig),
                             static_cast<QWidget *>(eMisc), static_cast<QWidget *>(edFlightDesc)})
        watchForChanges(control);
    // Leaving a list takes the item the typed text starts.
    for (QComboBox *combo : {cbAircraftType, cbMealService})
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [combo] { RaizeCompFuncs::AutoCompleteComboExit(combo, true); });
}

// Fills the shared type combo with rail or aircraft types. Without a reservation window or its
// lookup client the combo keeps what it had.
void TfrResSPFlightDet::loadTypes(bool rail)
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmKSPLookupItemsClient *items = window ? window->Context().lookupItems : nullptr;
    if (!items)
        return;
    const qint64 category = rail ? RailTypeCategory : AircraftTypeCategory;
    const QSignalBlocker quiet(cbAircraftType);
    // The text is saved before the items are replaced and put back afterwards, even when the new
    // list lacks it. A type stored in the row therefore survives a reload, and so does one typed
    // before switching between Air and Rail.
    const QString text = cbAircraftType->currentText();
    ComboBoxFuncs::LoadComboItems(cbAircraftType,
                                  (rail ? items->RailTypeItemList() : items->AircraftTypeItemList()).texts(),
                                  items->GetKSPLookupCatMaxLen(category), items->GetKSPLookupCatIsFreeFlow(category));
    cbAircraftType->setEditText(text);
}

// Works as loadTypes does, for the one meal list: the signals are blocked and the shown text
// outlives the reload.
void TfrResSPFlightDet::loadMeals()
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmKSPLookupItemsClient *items = window ? window->Context().lookupItems : nullptr;
    if (!items)
        return;
    const QSignalBlocker quiet(cbMealService);
    const QString text = cbMealService->currentText();
    ComboBoxFuncs::LoadComboItems(cbMealService, items->MealServiceItemList().texts(),
                                  items->GetKSPLookupCatMaxLen(MealServiceCategory),
                                  items->GetKSPLookupCatIsFreeFlow(MealServiceCategory));
    cbMealService->setEditText(text);
}

// Reloads the type list on each call, even if the category is unchanged, and then sets the
// captions. Texts that go through LookupString can be replaced there; the second argument is the
// fallback.
void TfrResSPFlightDet::SetCategory(int travelCategory)
{
    // Other categories do not use this page, so it keeps its last list and captions until Air or
    // Rail is chosen again.
    if (travelCategory != Air && travelCategory != Rail)
        return;
    const bool rail = travelCategory == Rail;
    loadTypes(rail);
    hlAircraftType->setVisible(!rail);
    hlTrainType->setVisible(rail);
    if (rail) {
        hlTrainType->setText(LookupString(QStringLiteral("TRAINTYPE_TEXT"), QStringLiteral("Train Type")));
        lFlightDuration->setText(tr("Duration"));
        lAirlineLocator->setText(tr("Locator"));
    } else {
        hlAircraftType->setText(LookupString(QStringLiteral("AIRCRAFTTYPE_TEXT"), QStringLiteral("Aircraft Type")));
        lFlightDuration->setText(LookupString(QStringLiteral("FLIGHTDURATION_TEXT"), QStringLiteral("Flight Duration")));
        lAirlineLocator->setText(LookupString(QStringLiteral("AIRLINELOCATOR_TEXT"), QStringLiteral("Airline Locator")));
    }
}

// Shows the current provider row. It relies on the type list having been loaded for the row's
// category, which the General page does through SetCategory when it shows that category.
void TfrResSPFlightDet::LoadFrameFromData()
{
    DataSet *row = Providers();
    // Without a row the controls are left as they are; emptying them is the job of ClearFrame.
    if (!row || !row->isActive() || row->isEmpty())
        return;
    // Lives to the end of the method, so the frame counts as loading while the controls below are
    // filled.
    const LoadingScope loading(*this);
    auto field = [row](QStringView name) -> Field & { return row->fieldByName(name); };
    selectText(cbAircraftType, field(RescardProviderCols::AIRCRAFTTYPE).asString());
    selectText(cbMealService, field(RescardProviderCols::MEALSERVICE).asString());
    eFlightLength->setText(field(RescardProviderCols::FLIGHTLENGTH).asString());
    const Field &checkIn = field(RescardProviderCols::CHECKINTIME);
    // Only the time of day is shown. The date part is the depart date or day zero, depending on
    // what was known when the row was written.
    eCheckinTime->SetValue(checkIn.isNull() ? -1 : TTimeEdit::timeToFraction(checkIn.asDateTime().time()));
    eSegMile->SetValue(field(RescardProviderCols::SEGMENTMILEAGE).asLargeInt());
    eAirLocator->setText(field(RescardProviderCols::AIRCRAFTLOCATOR).asString());
    // A null count must not show as 0, since writing it back would turn "not entered" into "no
    // stops".
    const Field &stops = field(RescardProviderCols::NOOFSTOPS);
    if (stops.isNull())
        eNumStops->clear();
    else
        eNumStops->SetValue(stops.asLargeInt());
    eTicketDesig->setText(field(RescardProviderCols::TICKETDESIG).asString());
    eMisc->setText(field(RescardProviderCols::MISCELLANEOUS).asString());
    edFlightDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
}

// Copies the controls to the current row and saves nothing beyond that. Blank texts become null
// through flightSetText; the numbers, the time and the description have rules of their own below.
void TfrResSPFlightDet::WriteFrameToData()
{
    DataSet *rowPtr = Providers();
    if (!rowPtr)
        return;
    DataSet &row = *rowPtr;
    flightSetText(row, RescardProviderCols::AIRCRAFTTYPE, cbAircraftType->currentText());
    flightSetText(row, RescardProviderCols::MEALSERVICE, cbMealService->currentText());
    // A blank duration is the mask's colon alone.
    const QString length = eFlightLength->text();
    flightSetText(row, RescardProviderCols::FLIGHTLENGTH, length.trimmed() == QLatin1String(":") ? QString() : length);
    Field &checkIn = row.fieldByName(RescardProviderCols::CHECKINTIME);
    if (eCheckinTime->Value() < 0) {
        checkIn.clear();
    } else {
        // On the depart date; without one, on day zero as every time alone.
        const QDate depart = m_general ? m_general->dpDepartDate->Date() : QDate();
        checkIn.setAsDateTime(DateRoutines::CombineDateAndTime(depart.isValid() ? depart : ProviderDayZero,
                                                               TTimeEdit::fractionToTime(eCheckinTime->Value())));
    }
    // Unlike the stops, a blank mileage is stored as 0. The edit shows 0 as blank, so the two look
    // the same when the row is loaded again.
    row.fieldByName(RescardProviderCols::SEGMENTMILEAGE).setAsLargeInt(eSegMile->text().trimmed().isEmpty() ? 0
                                                                       : eSegMile->Value());
    flightSetText(row, RescardProviderCols::AIRCRAFTLOCATOR, eAirLocator->text());
    flightSetText(row, RescardProviderCols::TICKETDESIG, eTicketDesig->text());
    flightSetText(row, RescardProviderCols::MISCELLANEOUS, eMisc->text());
    Field &stops = row.fieldByName(RescardProviderCols::NOOFSTOPS);
    if (eNumStops->text().trimmed().isEmpty())
        stops.clear();
    else
        stops.setAsLargeInt(eNumStops->Value());
    // The General page wrote the category first; a Rail provider keeps its empty description.
    if (row.fieldByName(RescardProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt() == Air)
        flightSetText(row, RescardProviderCols::DESCRIPTION, edFlightDesc->text());
}

// Empties the entries but leaves the lists, the captions and the category as they are, so the page
// can take the next record of the same kind at once.
void TfrResSPFlightDet::ClearFrame()
{
    TfrBaseResSP::ClearFrame();
    for (QComboBox *combo : {cbAircraftType, cbMealService}) {
        const QSignalBlocker quiet(combo);
        // Dropping the selected item is not enough in an editable combo, so the edit text is
        // emptied as well; the blocker keeps both steps from being seen as edits.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    eFlightLength->clear();
    eCheckinTime->SetValue(-1);
    eSegMile->SetValue(0);
    // Cleared instead of set to 0, so that a new record starts with an unknown number of stops.
    eNumStops->clear();
    for (QLineEdit *edit : {eAirLocator, eTicketDesig, eMisc, edFlightDesc})
        edit->clear();
}

void TfrResSPFlightDet::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}
