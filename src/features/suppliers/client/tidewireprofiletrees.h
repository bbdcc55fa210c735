#pragma once

#include "features/suppliers/client/tidewirerequests.h"
#include "features/suppliers/client/tidewiresummary.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

/// One row as the tree loader reads it: its upper-case column names and their values.
using TidewireRow = QVariantMap;

/// A traveler of the profile with the communications and cards that are the traveler's own.
struct TidewireTravelerRows
{
    TidewireRow Row;
    QList<TidewireRow> Communications;
    QList<TidewireRow> Cards;
};

/// A profile address with the address types it is used as (ADDRTYPE_LINKNO of its instances).
struct TidewireAddressRows
{
    TidewireRow Row;
    QList<qint64> InstanceTypes;
};

/// What the selection trees show of one client profile; card rows carry masked numbers only.
struct TidewireProfileRows
{
    QString ProfileType;
    /// The profile's own communications (rows with a traveler are left out by the loader).
    QList<TidewireRow> Communications;
    QList<TidewireAddressRows> Addresses;
    /// The profile's own cards.
    QList<TidewireRow> Cards;
    QList<TidewireTravelerRows> Travelers;
};

/// A passenger of the reservation, as the calling form lists it: its shown name and its names.
struct TidewireResPassenger
{
    QString Text;
    TidewireRequests::PassengerInfo Names;
};

Q_DECLARE_METATYPE(TidewireRequests::PassengerInfo)
Q_DECLARE_METATYPE(TidewireRequests::PassportInfo)
Q_DECLARE_METATYPE(TidewireRequests::AddrInfo)
Q_DECLARE_METATYPE(TidewireRequests::AirPreference)
Q_DECLARE_METATYPE(TidewireRequests::CarPreference)
Q_DECLARE_METATYPE(TidewireRequests::CruisePreference)
Q_DECLARE_METATYPE(TidewireRequests::HotelPreference)

/**
 * The profile and traveler trees of what may leave the agency, from a loaded
 * profile. Node texts are built from the labels later steps search for
 * ("Phone", "Credit Card", "Age", "Passport", "Air Preferences" ...), so they
 * must not change. Traveler nodes carry a PassengerInfo, passport lines a
 * PassportInfo, address lines an AddrInfo, preference lines their preference
 * record, card lines their card (with its masked number only: the full number
 * is fetched from the server when a post needs it, see RevealCardNumber).
 */
namespace TidewireProfileTrees {

/**
 * Phone, FAX and E-mail groups (primary lines first), "Bill To Address" and
 * "Additional Addresses" (the caller's address texts first), then one group
 * per card type; no "Credit Card" group when the login's cards are masked.
 */
QList<TidewireSelectionNode> ProfileTree(const TidewireProfileRows &Profile, const QString &BillToAddr,
                                         const QString &ShipToAddr, bool MaskCards);

/**
 * One node per reservation passenger (the matching profile traveler with its
 * age, citizenship, passports, communications, cards and preferences; else
 * the passenger's name alone, ticked), or every traveler when the reservation
 * lists none. The primary passenger comes first. Outside SendItinerary mode a
 * reservation's traveler is ticked with the first line of each of its groups.
 */
QList<TidewireSelectionNode> TravelerTree(const TidewireProfileRows &Profile, const QList<TidewireResPassenger> &List,
                                          bool SendItinerary, int PrimaryIndex, bool MaskCards,
                                          const QDate &Today = QDate::currentDate());

/// The line of a card row (CARDCODE, CCNUMBER masked, EXPDATE, NAMEONACCT ...) with its card; a program
/// card (any type but 0) keeps its number, a payment card its masked number only.
TidewireSelectionNode CardNode(const TidewireRow &Card);

/// The card with its full number, as the server gave it: the number and the full summary line.
void RevealCardNumber(TidewireRequests::CCInfo &Card, const QString &FullNumber);

/// A passenger the calling form lists for the reservation: its shown name and its res card passenger number.
struct ListedPassenger
{
    QString Text;
    qint64 RescardPassengerNo = 0;
};

/**
 * The passengers of `Listed` with their names from the res card's passenger
 * rows, in the rows' order; `PrimaryIndex` is the position of the primary
 * passenger's row among them (0 when none is primary).
 */
QList<TidewireResPassenger> ReservationPassengers(const QList<TidewireRow> &RescardPassengers,
                                                  const QList<ListedPassenger> &Listed, int &PrimaryIndex);

/**
 * The "Send Itinerary" lines of the caller's reservations: booking status,
 * type, start date and vendor, each carrying its RESERVATIONNO.
 */
QList<TidewireSelectionNode> ItineraryNodes(const QList<TidewireRow> &Reservations);

/// The promotion line of the reservation tree.
QList<TidewireSelectionNode> PromotionNodes(const QString &PromoID);

} // namespace TidewireProfileTrees
