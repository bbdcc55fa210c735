/*
 * Provides the editors for the travel preference classes: air, car, cruise, hotel, tour and
 * general. Each constructor builds its combos and radio groups with the base class's helpers,
 * LoadFromPref fills them from a preference object, and WriteToPref copies them back. One editor
 * serves many tree nodes in turn, so load and store have to cover the same fields. The air editor
 * does more: it reloads its two meal combos together and keeps meal type and meal code in step
 * when one of them loses focus.
 */
#include "features/profiles/ui/tfrtravprefframes.h"

#include "features/profiles/client/vendortravelprefs.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

/// User-defined lookup categories of the combos, and the list numbers their captions open.
constexpr int MealCategory = 52;
// Both meal combos use this list and the category above, as they show two sides of the same
// entries.
constexpr int MealListNo = 53;
// The limit for the code combo is fixed here, while that of the meal type combo comes from the
// sources.
constexpr int MealCodeLength = 8;

QString prefText(const char *key, const char *text)
{
    return LookupString(QLatin1String(key), QLatin1String(text));
}

QStringList radioItems(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *text : texts)
        items << QLatin1String(text);
    return items;
}

// The two answers that open the radio groups for class of service, seat, car type and escorted
// tours, kept in one place so their order is the same in each. The smoking group has its own list.
const QStringList &unknownAndNoPreference()
{
    static const QStringList items = {QStringLiteral("Unknown"), QStringLiteral("No Preference")};
    return items;
}

/// A frame of one column of combos above (or beside) its radio groups.
QFormLayout *comboColumn(QWidget *frame, QBoxLayout *&outer)
{
    // The outer layout goes back through the reference so the caller can put radio groups or empty
    // space to the right. The combo column has stretch 2; callers add stretch 1, which gives it
    // about two thirds of the width.
    outer = new QHBoxLayout(frame);
    auto *form = new QFormLayout;
    outer->addLayout(form, 2);
    return form;
}

// A cast to a reference throws std::bad_cast when the object is of another class, so an editor
// given the wrong preference fails at once instead of reading foreign fields.
template <typename T>
const T &as(const TVendorTravelPref &pref)
{
    return dynamic_cast<const T &>(pref);
}

template <typename T>
T &as(TVendorTravelPref &pref)
{
    return dynamic_cast<T &>(pref);
}

} // namespace

// --- air ---------------------------------------------------------------------------------------

TfrTravPrefAirFrame::TfrTravPrefAirFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefAirFrame"));
    QBoxLayout *outer = nullptr;
    QFormLayout *form = comboColumn(this, outer);
    // The two numbers at the end are the lookup category and the list its caption opens: category
    // 1 and list 28 here.
    cbAircraftType = addCombo(form, "cbAircraftType", prefText("AIRCRAFTTYPE", "Aircraft Type"), 1, 28);
    cbMealType = addCombo(form, "cbMealType", prefText("MEALTYPE", "Meal Type"), MealCategory, MealListNo);
    cbMealCode = addCombo(form, "cbMealCode", prefText("MEALCODE", "Meal Code"), MealCategory, MealListNo);
    cbAirSpecial = addCombo(form, "cbAirSpecial", prefText("SPECIALOPTIONS", "Special Options"), 11, 10);
    rgClassOfService = addRadioGroup("rgClassOfService", prefText("CLASSOFSERVICE", "Class of Service"),
                                     unknownAndNoPreference()
                                         + radioItems({"First Class", "Business Class", "Economy", "Premium Economy"}));
    rgSeatPref = addRadioGroup("rgSeatPref", prefText("SEATTYPE", "Seat Type"),
                               unknownAndNoPreference() + radioItems({"Aisle", "Window"}));
    auto *groups = new QVBoxLayout;
    groups->addWidget(rgClassOfService->box());
    groups->addWidget(rgSeatPref->box());
    outer->addLayout(groups, 1);
    // The filter lets eventFilter see when either meal combo loses focus.
    for (QComboBox *meal : {cbMealType, cbMealCode})
        meal->installEventFilter(this);
}

// A reload of either meal combo reloads both. One call to the sources fills the two lists, and
// matchMeal pairs their entries, so lists from different reads might no longer fit together. Other
// combos go to the base class.
void TfrTravPrefAirFrame::ReloadCombo(QComboBox *combo)
{
    if (combo != cbMealType && combo != cbMealCode) {
        TfrBasePreferences::ReloadCombo(combo);
        return;
    }
    // Emptied first, so without a source for meals the combos end up empty rather than showing old
    // entries.
    m_meals.clear();
    m_mealCodes.clear();
    if (Sources().airMeals)
        Sources().airMeals(m_meals, m_mealCodes);
    // Without the matching source functions, free text is allowed and the length passed on is -1.
    const bool freeText = Sources().freeText ? Sources().freeText(MealCategory) : true;
    const int mealLength = Sources().maxLength ? Sources().maxLength(MealCategory) : -1;
    loadComboList(cbMealType, m_meals.texts(), mealLength, freeText);
    loadComboList(cbMealCode, m_mealCodes.texts(), MealCodeLength, freeText);
}

// Matching waits until the user leaves the field, so half-typed text does not change the other
// combo. The event is only observed and still goes on to the base class.
bool TfrTravPrefAirFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cbMealType)
            matchMeal(cbMealType, m_meals, cbMealCode, m_mealCodes);
        else if (watched == cbMealCode)
            matchMeal(cbMealCode, m_mealCodes, cbMealType, m_meals);
    }
    return TfrBasePreferences::eventFilter(watched, event);
}

// Sets one meal combo to the partner of the entry chosen in the other. Partners are found by the
// object both lists hold, not by position: an entry at row 4 with object 17 selects the row
// holding 17 in the other list, say row 2.
void TfrTravPrefAirFrame::matchMeal(QComboBox *from, const LookupList &fromList, QComboBox *to,
                                    const LookupList &toList)
{
    // In an editable combo the current index can stay on an entry while different text is typed.
    // Only text equal to the entry counts as a choice, so free text leaves the other combo alone.
    if (from->currentIndex() < 0 || from->currentText() != from->itemText(from->currentIndex()))
        return;
    const qsizetype at = fromList.indexOf(from->currentText());
    if (at < 0)
        return;
    const qsizetype match = toList.indexOfObject(fromList.object(at));
    // Without a partner the other combo keeps its text.
    if (match >= 0)
        SelectComboText(to, toList.text(match));
}

void TfrTravPrefAirFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &air = as<TAirVendorTravelPref>(pref);
    SetRadioValue(*rgClassOfService, air.ClassOfService());
    SetRadioValue(*rgSeatPref, air.Seat());
    SelectComboText(cbAircraftType, air.AirCraft());
    // Meal and code are each shown as stored. Matching runs on loss of focus only, so a stored
    // pair that does not belong together is not altered by loading it.
    SelectComboText(cbMealType, air.Meal());
    SelectComboText(cbMealCode, air.MealCode());
    SelectComboText(cbAirSpecial, air.Special());
}

void TfrTravPrefAirFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &air = as<TAirVendorTravelPref>(pref);
    air.SetClassOfService(RadioValue(*rgClassOfService));
    air.SetSeat(RadioValue(*rgSeatPref));
    // Combos are stored by their text, not their index, so free text that is in no list is kept
    // too.
    air.SetAirCraft(cbAircraftType->currentText());
    air.SetMeal(cbMealType->currentText());
    air.SetMealCode(cbMealCode->currentText());
    air.SetSpecial(cbAirSpecial->currentText());
}

// --- car ---------------------------------------------------------------------------------------

TfrTravPrefCarFrame::TfrTravPrefCarFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefCarFrame"));
    QBoxLayout *outer = nullptr;
    QFormLayout *form = comboColumn(this, outer);
    cbCarSpecial = addCombo(form, "cbCarSpecial", prefText("SPECIALOPTIONS", "Special Options"), 3, 13);
    rgCarTypes = addRadioGroup("rgCarTypes", prefText("CARTYPE", "Car Type"),
                               unknownAndNoPreference()
                                   + radioItems({"Sub Compact", "Compact", "Mid-Size", "Full-Size", "Mini-Van",
                                                 "Luxury", "Utility Vehicle"}));
    // The single radio group takes the right-hand third beside the combo column.
    outer->addWidget(rgCarTypes->box(), 1);
}

// Radio group and combo are both set on every load, since the editor may still hold the values of
// another car vendor.
void TfrTravPrefCarFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &car = as<TCarVendorTravelPref>(pref);
    SetRadioValue(*rgCarTypes, car.CarType());
    SelectComboText(cbCarSpecial, car.Special());
}

void TfrTravPrefCarFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &car = as<TCarVendorTravelPref>(pref);
    car.SetCarType(RadioValue(*rgCarTypes));
    car.SetSpecial(cbCarSpecial->currentText());
}

// --- cruise ------------------------------------------------------------------------------------

TfrTravPrefCruiseFrame::TfrTravPrefCruiseFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefCruiseFrame"));
    QBoxLayout *outer = nullptr;
    QFormLayout *form = comboColumn(this, outer);
    cbDiningPrefs = addCombo(form, "cbDiningPrefs", prefText("DININGPREFERENCES", "Dining Preferences"), 7, 11);
    cbShipSize = addCombo(form, "cbShipSize", prefText("SHIPSIZE", "Ship Size"), 8, 12);
    cbShipName = addCombo(form, "cbShipName", prefText("SHIPNAME", "Ship Name"), 49, 54);
    // The 53 here is a lookup category and has nothing to do with MealListNo, which is a list
    // number of the same value.
    cbDeparturePort = addCombo(form, "cbDeparturePort", prefText("DEPARTUREPORT", "Departure Port"), 53, 55);
    cbCruiseSpecial = addCombo(form, "cbCruiseSpecial", prefText("SPECIALOPTIONS", "Special Options"), 50, 51);
    // With no radio groups in this editor, empty space takes their share, so the combos are as
    // wide as in the editors that have them.
    outer->addStretch(1);
}

// Each combo set here is read again in WriteToPref. One left out here would keep the previous
// node's text and have it stored in this node's preference; one left out there would lose the
// user's edit.
void TfrTravPrefCruiseFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &cruise = as<TCruiseVendorTravelPref>(pref);
    SelectComboText(cbDiningPrefs, cruise.Dining());
    SelectComboText(cbShipSize, cruise.ShipSize());
    SelectComboText(cbShipName, cruise.ShipName());
    SelectComboText(cbDeparturePort, cruise.DepartPort());
    SelectComboText(cbCruiseSpecial, cruise.Special());
}

void TfrTravPrefCruiseFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &cruise = as<TCruiseVendorTravelPref>(pref);
    cruise.SetDining(cbDiningPrefs->currentText());
    cruise.SetShipSize(cbShipSize->currentText());
    cruise.SetShipName(cbShipName->currentText());
    cruise.SetDepartPort(cbDeparturePort->currentText());
    cruise.SetSpecial(cbCruiseSpecial->currentText());
}

// --- hotel -------------------------------------------------------------------------------------

TfrTravPrefHotelFrame::TfrTravPrefHotelFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefHotelFrame"));
    QBoxLayout *outer = nullptr;
    QFormLayout *form = comboColumn(this, outer);
    cbBeddingType = addCombo(form, "cbBeddingType", prefText("BEDDINGTYPE", "Bedding Type"), 12, 15);
    cbRoomLocation = addCombo(form, "cbRoomLocation", prefText("ROOMLOCATION", "Room Location"), 13, 14);
    cbHotelSpecial = addCombo(form, "cbHotelSpecial", prefText("SPECIALOPTIONS", "Special Options"), 14, 16);
    // Holds the place of the radio groups, as in the cruise editor.
    outer->addStretch(1);
}

void TfrTravPrefHotelFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &hotel = as<THotelVendorTravelPref>(pref);
    SelectComboText(cbBeddingType, hotel.Bedding());
    SelectComboText(cbRoomLocation, hotel.RoomLocation());
    SelectComboText(cbHotelSpecial, hotel.Special());
}

// Runs when the user leaves the node as well as on saving, so it writes to the preference object
// only and not to the rows.
void TfrTravPrefHotelFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &hotel = as<THotelVendorTravelPref>(pref);
    hotel.SetBedding(cbBeddingType->currentText());
    hotel.SetRoomLocation(cbRoomLocation->currentText());
    hotel.SetSpecial(cbHotelSpecial->currentText());
}

// --- tour --------------------------------------------------------------------------------------

TfrTravPrefTourFrame::TfrTravPrefTourFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefTourFrame"));
    QBoxLayout *outer = nullptr;
    QFormLayout *form = comboColumn(this, outer);
    cbTourSpecial = addCombo(form, "cbTourSpecial", prefText("SPECIALOPTIONS", "Special Options"), 51, 52);
    // Four choices in all: the two shared ones, then "Escorted" and "Non-Escorted".
    rgTourEscorted = addRadioGroup("rgTourEscorted", prefText("ESCORTED", "Escorted"),
                                   unknownAndNoPreference() + radioItems({"Escorted", "Non-Escorted"}));
    outer->addWidget(rgTourEscorted->box(), 1);
}

void TfrTravPrefTourFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &tour = as<TTourVendorTravelPref>(pref);
    SetRadioValue(*rgTourEscorted, tour.Escorted());
    SelectComboText(cbTourSpecial, tour.Special());
}

void TfrTravPrefTourFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &tour = as<TTourVendorTravelPref>(pref);
    tour.SetEscorted(RadioValue(*rgTourEscorted));
    tour.SetSpecial(cbTourSpecial->currentText());
}

// --- general -----------------------------------------------------------------------------------

namespace {
// Indexed by the position of the smoking radio buttons, so the order must match both the button
// texts and the numbers in LoadFromPref: 0 is "U", 1 is "X", 2 is "N".
const char *const SmokingCodes[] = {"U", "X", "N"};
}

TfrTravPrefGeneralFrame::TfrTravPrefGeneralFrame(QWidget *parent)
    : TfrBasePreferences(parent)
{
    setObjectName(QStringLiteral("frTravPrefGeneralFrame"));
    rgSmoking = addRadioGroup("rgSmoking", prefText("SMOKING", "Smoking"),
                              radioItems({"Unknown", "Smoking", "Non-Smoking"}));
    auto *label = new QLabel(prefText("SPECIALSERVICESHINT", "Special Services (i.e. wheelchair required)"), this);
    mmSpecialServices = new QPlainTextEdit(this);
    mmSpecialServices->setObjectName(QStringLiteral("mmSpecialServices"));
    label->setBuddy(mmSpecialServices);
    // The memo is created by hand rather than by addCombo or addRadioGroup, so it has to be
    // entered in m_memos and passed to watch() here.
    m_memos << mmSpecialServices;
    watch(mmSpecialServices);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgSmoking->box());
    layout->addWidget(label);
    layout->addWidget(mmSpecialServices, 1);
}

void TfrTravPrefGeneralFrame::LoadFromPref(const TVendorTravelPref &pref)
{
    const auto &general = as<TGeneralTravelPref>(pref);
    const QString smoking = general.Smoking();
    // An empty or unknown code selects "Unknown". Storing the editor then writes "U" in its place.
    rgSmoking->setItemIndex(smoking == u"X" ? 1 : smoking == u"N" ? 2 : 0);
    mmSpecialServices->setPlainText(general.Special());
}

void TfrTravPrefGeneralFrame::WriteToPref(TVendorTravelPref &pref)
{
    auto &general = as<TGeneralTravelPref>(pref);
    const int index = rgSmoking->itemIndex();
    // With no button chosen the index is outside the table, and the stored code stays as it is.
    if (index >= 0 && index < int(std::size(SmokingCodes)))
        general.SetSmoking(QLatin1String(SmokingCodes[index]));
    general.SetSpecial(mmSpecialServices->toPlainText());
}
