/*
 * Keeps travel preferences as objects and moves them to and from dataset rows. Each class
 * describes its own values as column names paired with getters and setters, so one pair of helpers
 * reads and writes every category without knowing its class. Reading goes through the setters and
 * therefore follows the same trimming as editing. General preferences share the single traveler
 * row, while vendor preferences have a row each, found by traveler, vendor and category. The
 * storage functions work on the cursor they are given and move it when handling vendors.
 */
#include "features/profiles/client/vendortravelprefs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"

#include <limits>

namespace PrefVendorCols = ProfilesTables::PrefVendorCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

const QString PassengerLink = QStringLiteral("PASSENGER_LINKNO");
const QString VendorLink = QStringLiteral("VENDOR_LINKNO");
const QString CategoryLink = QStringLiteral("TRAVELCATEGORY_LINKNO");
// The column order must match the value list in locateVendorRow(). It is defined after its three
// parts because statics of one source file are initialised from top to bottom.
const QString VendorKey = PassengerLink + u';' + VendorLink + u';' + CategoryLink;
const QString NameIndex = QStringLiteral("NAME_IDX");

/// The lower bound of radio-group values: -1 "Unknown" is stored, a group with no choice is not.
constexpr int RadioLowerBound = -1;

template <typename T>
void assignChanged(T &member, const T &value)
{
    if (member != value)
        member = value;
}

// Trims before comparing, so " 747 " over "747" counts as no change. A text of blanks only becomes
// empty, and writeText() then stores it as null.
void assignTrimmed(QString &member, const QString &value)
{
    assignChanged(member, value.trimmed());
}

// Empty text and null are one state in storage. On reading, a null column leaves the object's
// default, so an emptied smoking value comes back as "U".
void writeText(Field &field, const QString &value)
{
    if (value.isEmpty()) {
        if (!field.isNull())
            field.clear();
    } else if (field.isNull() || field.asString() != value) {
        field.setAsString(value);
    }
}

// With a lower bound of -1, the value -1 is stored and -2 clears the column. The separate null
// test makes sure that a value such as 0 is really written into a null column.
void writeInteger(Field &field, int value, int lowerBound)
{
    if (value < lowerBound) {
        if (!field.isNull())
            field.clear();
    } else if (field.isNull() || field.asInteger() != value) {
        field.setAsInteger(value);
    }
}

/// Reads the category's values from the columns of `row` that are not null.
void readCategoryColumns(const DataSet &row, TVendorTravelPref &pref)
{
    QList<TVendorTravelPref::TextColumn> texts;
    QList<TVendorTravelPref::IntegerColumn> integers;
    // The entries capture `pref` by pointer, so the lists must not outlive it. They are used up
    // within this function.
    pref.categoryColumns(texts, integers);
    for (const auto &text : std::as_const(texts)) {
        const Field &field = row.fieldByName(QLatin1String(text.column));
        if (!field.isNull())
            text.set(field.asString());
    }
    for (const auto &integer : std::as_const(integers)) {
        const Field &field = row.fieldByName(QLatin1String(integer.column));
        // Null columns never reach a setter. A newly made preference thus keeps -1 for its radio
        // groups, but an object used again would keep its earlier values.
        if (!field.isNull())
            integer.set(field.asInteger());
    }
}

// The row must already be in edit or append state; posting or cancelling is left to the caller.
// `pref` is not const because its column entries carry setters as well, though only the getters
// are called here.
void writeCategoryColumns(DataSet &row, TVendorTravelPref &pref)
{
    QList<TVendorTravelPref::TextColumn> texts;
    QList<TVendorTravelPref::IntegerColumn> integers;
    pref.categoryColumns(texts, integers);
    for (const auto &text : std::as_const(texts))
        writeText(row.fieldByName(QLatin1String(text.column)), text.get());
    for (const auto &integer : std::as_const(integers))
        writeInteger(row.fieldByName(QLatin1String(integer.column)), integer.get(), RadioLowerBound);
}

// A hit also makes the row current, which the callers rely on when they delete right afterwards.
bool locateVendorRow(DataSet &vendors, qint64 passengerNo, qint64 vendorNo, int category)
{
    return vendors.locate(VendorKey, {passengerNo, vendorNo, category});
}

} // namespace

// --- the preference classes -------------------------------------------------------------------

void TVendorTravelPref::SetSpecial(const QString &value)
{
    // Not trimmed, unlike the category texts: leading and trailing blanks are kept.
    assignChanged(m_special, value);
}

void TVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    SetSpecial(Pref.Special());
}

// Adds nothing, so a kind without values of its own would need no override.
void TVendorTravelPref::categoryColumns(QList<TextColumn> &, QList<IntegerColumn> &)
{
}

void TGeneralTravelPref::SetSmoking(const QString &value)
{
    assignChanged(m_smoking, value);
}

void TGeneralTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    // The cast yields null for a preference of another kind, and then only Special has been
    // copied.
    if (const auto *general = dynamic_cast<const TGeneralTravelPref *>(&Pref))
        SetSmoking(general->Smoking());
}

void TGeneralTravelPref::categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &)
{
    // The lambdas read and write this very object, so an entry is valid only as long as the object
    // lives.
    texts << TextColumn{"SMOKING", [this] { return Smoking(); }, [this](const QString &v) { SetSmoking(v); }};
}

void TVendorTravelCatTravelPref::SetDesirability(int value)
{
    assignChanged(m_desirability, value);
}

void TVendorTravelCatTravelPref::SetProfileNo(qint64 value)
{
    assignChanged(m_profileNo, value);
}

void TVendorTravelCatTravelPref::SetProfileName(const QString &value)
{
    assignChanged(m_profileName, value);
}

void TAirVendorTravelPref::SetAirCraft(const QString &value)
{
    assignTrimmed(m_airCraft, value);
}

void TAirVendorTravelPref::SetMeal(const QString &value)
{
    assignTrimmed(m_meal, value);
}

void TAirVendorTravelPref::SetMealCode(const QString &value)
{
    assignTrimmed(m_mealCode, value);
}

void TAirVendorTravelPref::SetClassOfService(int value)
{
    assignChanged(m_classOfService, value);
}

void TAirVendorTravelPref::SetSeat(int value)
{
    assignChanged(m_seat, value);
}

// Vendor number, vendor name and desirability are not copied, here or in the other categories.
// Values can therefore be taken over from another preference while the target stays with its own
// vendor.
void TAirVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    if (const auto *air = dynamic_cast<const TAirVendorTravelPref *>(&Pref)) {
        SetAirCraft(air->AirCraft());
        SetMeal(air->Meal());
        SetMealCode(air->MealCode());
        SetClassOfService(air->ClassOfService());
        SetSeat(air->Seat());
    }
}

// Reading and writing both run off these entries, so a new value needs just one entry here to be
// stored, plus a line in CopyFrom(). The same names are looked up in the traveler row and in
// vendor rows, so both must have the column. The order of entries does not matter.
void TAirVendorTravelPref::categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers)
{
    texts << TextColumn{"AIRMEALPREF", [this] { return Meal(); }, [this](const QString &v) { SetMeal(v); }}
          << TextColumn{"AIRMEALPREFCODE", [this] { return MealCode(); }, [this](const QString &v) { SetMealCode(v); }}
          << TextColumn{"AIRCRAFT", [this] { return AirCraft(); }, [this](const QString &v) { SetAirCraft(v); }};
    integers << IntegerColumn{"AIRCLASS", [this] { return ClassOfService(); }, [this](int v) { SetClassOfService(v); }}
             << IntegerColumn{"AIRSEATS", [this] { return Seat(); }, [this](int v) { SetSeat(v); }};
}

void THotelVendorTravelPref::SetRoomLocation(const QString &value)
{
    assignTrimmed(m_roomLocation, value);
}

void THotelVendorTravelPref::SetBedding(const QString &value)
{
    assignTrimmed(m_bedding, value);
}

void THotelVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    // Copying an air preference into a hotel one ends here with Special alone; room location and
    // bedding keep what they had.
    if (const auto *hotel = dynamic_cast<const THotelVendorTravelPref *>(&Pref)) {
        SetRoomLocation(hotel->RoomLocation());
        SetBedding(hotel->Bedding());
    }
}

void THotelVendorTravelPref::categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &)
{
    texts << TextColumn{"HTLROOMLOCATION", [this] { return RoomLocation(); },
                        [this](const QString &v) { SetRoomLocation(v); }}
          << TextColumn{"HTLBEDDING", [this] { return Bedding(); }, [this](const QString &v) { SetBedding(v); }};
}

void TCarVendorTravelPref::SetCarType(int value)
{
    assignChanged(m_carType, value);
}

void TCarVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    if (const auto *car = dynamic_cast<const TCarVendorTravelPref *>(&Pref))
        SetCarType(car->CarType());
}

void TCarVendorTravelPref::categoryColumns(QList<TextColumn> &, QList<IntegerColumn> &integers)
{
    // A car type of -1 is within the lower bound and is stored as a number; null in the column
    // also reads back as -1, the default.
    integers << IntegerColumn{"CARTYPE", [this] { return CarType(); }, [this](int v) { SetCarType(v); }};
}

void TCruiseVendorTravelPref::SetDining(const QString &value)
{
    assignTrimmed(m_dining, value);
}

void TCruiseVendorTravelPref::SetShipSize(const QString &value)
{
    assignTrimmed(m_shipSize, value);
}

void TCruiseVendorTravelPref::SetShipName(const QString &value)
{
    assignTrimmed(m_shipName, value);
}

void TCruiseVendorTravelPref::SetDepartPort(const QString &value)
{
    assignTrimmed(m_departPort, value);
}

void TCruiseVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    // The values pass through the trimming setters again, which changes nothing because the source
    // is already trimmed.
    if (const auto *cruise = dynamic_cast<const TCruiseVendorTravelPref *>(&Pref)) {
        SetDining(cruise->Dining());
        SetShipSize(cruise->ShipSize());
        SetShipName(cruise->ShipName());
        SetDepartPort(cruise->DepartPort());
    }
}

// All cruise values are texts, so the integer list is left as it came.
void TCruiseVendorTravelPref::categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &)
{
    texts << TextColumn{"CRUISEDINING", [this] { return Dining(); }, [this](const QString &v) { SetDining(v); }}
          << TextColumn{"CRUISESIZE", [this] { return ShipSize(); }, [this](const QString &v) { SetShipSize(v); }}
          << TextColumn{"CRUISESHIPNAME", [this] { return ShipName(); }, [this](const QString &v) { SetShipName(v); }}
          << TextColumn{"DEPARTPORT", [this] { return DepartPort(); },
                        [this](const QString &v) { SetDepartPort(v); }};
}

void TTourVendorTravelPref::SetEscorted(int value)
{
    assignChanged(m_escorted, value);
}

void TTourVendorTravelPref::CopyFrom(const TVendorTravelPref &Pref)
{
    TVendorTravelPref::CopyFrom(Pref);
    if (const auto *tour = dynamic_cast<const TTourVendorTravelPref *>(&Pref))
        SetEscorted(tour->Escorted());
}

void TTourVendorTravelPref::categoryColumns(QList<TextColumn> &, QList<IntegerColumn> &integers)
{
    // Follows the radio-group rule of the integer columns: -1 is kept, anything lower clears the
    // column.
    integers << IntegerColumn{"ESCORTPREFID", [this] { return Escorted(); }, [this](int v) { SetEscorted(v); }};
}

// --- storage ------------------------------------------------------------------------------------

namespace TravelPrefStorage {

std::unique_ptr<TVendorTravelCatTravelPref> createForCategory(int category)
{
    switch (category) {
    case TravelCategoryNo::Air:
        return std::make_unique<TAirVendorTravelPref>();
    case TravelCategoryNo::Hotel:
        return std::make_unique<THotelVendorTravelPref>();
    case TravelCategoryNo::Car:
        return std::make_unique<TCarVendorTravelPref>();
    case TravelCategoryNo::Cruise:
        return std::make_unique<TCruiseVendorTravelPref>();
    case TravelCategoryNo::Tour:
        return std::make_unique<TTourVendorTravelPref>();
    // readVendors() depends on the null result to pass over rows of categories that have no class.
    default:
        return nullptr;
    }
}

// Meant for a newly made preference, since null columns reset nothing. Special is read apart from
// the other values because its column depends on the kind: AIRSPECIAL for air, SPECIALSERVICES for
// the general section.
void readGeneral(const DataSet &passenger, TVendorTravelPref &pref)
{
    readCategoryColumns(passenger, pref);
    const Field &special = passenger.fieldByName(pref.generalSpecialColumn());
    if (!special.isNull())
        pref.SetSpecial(special.asString());
}

// One edit and one post cover all the objects, so the traveler row takes either all of their
// values or none. The pointers must not be null.
void writeGeneral(DataSet &passenger, const std::vector<TVendorTravelPref *> &prefs)
{
    passenger.edit();
    try {
        for (TVendorTravelPref *pref : prefs) {
            writeCategoryColumns(passenger, *pref);
            writeText(passenger.fieldByName(pref->generalSpecialColumn()), pref->Special());
        }
        passenger.post();
    } catch (...) {
        // Takes the row out of edit state and drops the values written so far before the error
        // goes on to the caller.
        passenger.cancel();
        throw;
    }
}

// Moves the cursor and leaves it on the first row, with the name index still active. A closed
// dataset gives an empty list.
std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> readVendors(DataSet &vendors)
{
    std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> result;
    if (!vendors.isActive())
        return result;
    // The index is added once per dataset; later calls find it and only select it.
    if (!vendors.indexDefs().find(NameIndex))
        vendors.addIndex(NameIndex, QStringLiteral("NAME"), IndexOption::CaseInsensitive);
    vendors.setIndexName(NameIndex);
    // These references are fetched once and show the values of whichever row is current as the
    // loop advances.
    const Field &category = vendors.fieldByName(CategoryLink);
    const Field &desirability = vendors.fieldByName(PrefVendorCols::Desirability);
    const Field &special = vendors.fieldByName(PrefVendorCols::Special);
    for (vendors.first(); !vendors.eof(); vendors.next()) {
        std::unique_ptr<TVendorTravelCatTravelPref> pref =
            category.isNull() ? nullptr : createForCategory(category.asInteger());
        if (!pref)
            continue;
        pref->SetProfileNo(vendors.fieldByName(VendorLink).asLargeInt());
        // A null desirability counts as 0, the middle of the range from -2 to 2.
        pref->SetDesirability(desirability.isNull() ? 0 : desirability.asInteger());
        pref->SetProfileName(vendors.fieldByName(ProfileCols::Name).asString());
        readCategoryColumns(vendors, *pref);
        if (!special.isNull())
            pref->SetSpecial(special.asString());
        result.push_back(std::move(pref));
    }
    vendors.first();
    return result;
}

// Replacing the row means that no old column value can linger, as the appended row starts fresh.
// If the list holds vendor 12 twice in one category, the later entry deletes the row of the
// earlier one and wins.
void writeVendors(DataSet &vendors, qint64 passengerNo, const std::vector<TVendorTravelCatTravelPref *> &prefs)
{
    for (TVendorTravelCatTravelPref *pref : prefs) {
        if (locateVendorRow(vendors, passengerNo, pref->ProfileNo(), pref->TravelCategory()))
            vendors.deleteRow();
        vendors.append();
        try {
            vendors.fieldByName(PassengerLink).setAsLargeInt(passengerNo);
            vendors.fieldByName(CategoryLink).setAsInteger(pref->TravelCategory());
            vendors.fieldByName(VendorLink).setAsLargeInt(pref->ProfileNo());
            // The name is stored with the row because readVendors() sorts by it and reads it back
            // from here.
            vendors.fieldByName(ProfileCols::Name).setAsString(pref->ProfileName());
            writeText(vendors.fieldByName(PrefVendorCols::Special), pref->Special());
            // The smallest 32-bit integer as bound means that no value clears the column. The
            // radio-group bound of -1 would wrongly clear -2 "Do Not Use".
            writeInteger(vendors.fieldByName(PrefVendorCols::Desirability), pref->Desirability(),
                std::numeric_limits<qint32>::min());
            writeCategoryColumns(vendors, *pref);
            vendors.post();
        } catch (...) {
            // Drops only the row being appended; rows posted for earlier preferences stay.
            vendors.cancel();
            throw;
        }
    }
}

void writeDeletedVendors(DataSet &vendors, qint64 passengerNo,
                         const std::vector<TVendorTravelCatTravelPref *> &deleted,
                         const std::vector<TVendorTravelCatTravelPref *> &remaining)
{
    for (const TVendorTravelCatTravelPref *gone : deleted) {
        // Vendor and category must both match. If vendor 12 was removed as a hotel and added again
        // as a hotel, its row stays; if it remains only as a tour vendor, the hotel row goes.
        bool addedAgain = false;
        for (const TVendorTravelCatTravelPref *kept : remaining) {
            if (kept->TravelCategory() == gone->TravelCategory() && kept->ProfileNo() == gone->ProfileNo()) {
                addedAgain = true;
                break;
            }
        }
        // A preference added and removed before it was ever written has no row, so a failed search
        // is normal and simply skipped.
        if (!addedAgain && locateVendorRow(vendors, passengerNo, gone->ProfileNo(), gone->TravelCategory()))
            vendors.deleteRow();
    }
}

} // namespace TravelPrefStorage
