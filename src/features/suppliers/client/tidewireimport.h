#pragma once

#include "features/suppliers/client/tidewirerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TdmRescardClient;
struct TPnrRescard;

/// The routine that takes a provider's booking back from the session window.
enum class TidewireImportKind {
    None,
    Generic,
    Insurance,
    AmadeusCruise,
    OTAPackage,
    AirlinePage,
    NWAPage,
    CSA,
    Vax,
    TravelGuard,
    Ezforex,
    QIXO,
};

/// What a reservation filled from group inventory holds, compared with a re-imported booking.
struct TidewireInventoryFacts
{
    struct Leg
    {
        QDateTime StartDateTime;
        QString StartCity;
        QString StartCityName;
        QDateTime EndDateTime;
        QString EndCity;
        QString EndCityName;
    };
    struct Cruise
    {
        QString ServiceProviderName;
        QDate StartDate;
        QDate EndDate;
        QString Category;
        QString Deck;
        QString Cabin;
        QString Description;
        QList<Leg> Itinerary;
    };

    bool LinkedToInv = false;
    QString VendorName;
    QString VendorCode;
    QString GroupID;
    QString RateCode;
    qint64 TotalBase = 0;
    qint64 TotalTax = 0;
    qint64 TotalCommission = 0;
    /// The reservation's first cruise provider row with its itinerary; none without such a row.
    std::optional<Cruise> CruiseProvider;
};

namespace TidewireImport {

inline constexpr qint64 GenericProviderNo = 1;
inline constexpr qint64 InsuranceCategory = 8;
inline constexpr qint64 MiscellaneousCategory = 10;

/// Provider 1 and the VAX providers by name.
bool IsVaxProvider(const TWProviderRec &LP);
/// The insurance-type providers that lead to the trip page.
bool IsInsuranceProvider(const TWProviderRec &LP);
/// The routine bound to "Import Reservation": by provider number, then by name, then by travel category.
TidewireImportKind ImportKindFor(const TWProviderRec &LP);
/// The update wizard's routine: the VAX reader for provider 6, else the generic one.
TidewireImportKind UpdateImportKindFor(const TWProviderRec &LP);

/**
 * Whether a provider's address may receive personal data: its scheme is
 * https (whatever its case; an administrator's trust mark "*" in front is
 * left out). A plain http address anywhere later in it does not matter.
 */
bool IsSecureAddress(const QString &url);
/// The wizards' rule before anything is sent: no address (a booking-file exchange) or a secure one.
bool PassesHttpsRule(const QString &url);
/// The refusal shown for an address that is not secure.
QString SecureAddressRequiredText();

/// "1 reservation has been imported.", "n reservations have been imported."; empty for none.
QString ImportedCountMessage(int count);
/// Whether a booking file in the generic folder is an Amadeus Cruise answer.
bool IsAmadeusCruiseFile(const QString &fileName);
/// Whether the first reservation of a VAX booking is anything but "Confirmed".
bool VaxBookingCancelled(const TPnrRescard &booking);

/**
 * Whether the first reservation of `booking` differs from what the linked
 * reservation holds: vendor code, group, rate, totals, the cruise provider
 * (first provider of type cruise, else the last one) and its itinerary leg by
 * leg. A reservation without providers, or a caller without a cruise row,
 * always differs.
 */
bool ReservationDiffers(const TidewireInventoryFacts &facts, const TPnrRescard &booking);
/// Whether the compare dialog must ask: a linked reservation, a reservation imported, and a difference.
bool NeedsCompare(const TidewireInventoryFacts &facts, const TPnrRescard &booking);

/// The current reservation row of `ResData` with its first cruise provider and that provider's itinerary.
TidewireInventoryFacts ReadInventoryFacts(TdmRescardClient &ResData, bool LinkedToInv);

/// Deletes every provider row of the current reservation.
void ClearReservationProviders(TdmRescardClient &ResData);

} // namespace TidewireImport
