/*
 * Chooses how a Tidewire provider's booking is taken back and decides whether a re-imported
 * booking still matches the reservation it belongs to. The provider record is classified by
 * number, name and travel category, and its address is held to https. For the comparison,
 * ReadInventoryFacts copies the current reservation, its first cruise provider and that provider's
 * legs into plain values, and NeedsCompare sets them against the first reservation of the imported
 * booking. No state is kept between calls, but ClearReservationProviders deletes the rows the
 * facts come from, so they have to be read first.
 */
#include "features/suppliers/client/tidewireimport.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QCoreApplication>
#include <QUrl>

namespace TidewireImport {

namespace {

namespace ReservationCols = RescardsTables::RescardReservationCols;
namespace ProviderCols = RescardsTables::RescardProviderCols;
namespace SegmentCols = RescardsTables::RescardSegmentCols;

// Two numberings mark a cruise: 4 is the travel category of a stored provider row, 3 the
// ProviderType in an imported booking. They are not interchangeable.
constexpr qint64 CruiseCategory = 4;
constexpr int CruiseProviderType = 3;

QString tr(const char *text)
{
    return QCoreApplication::translate("TidewireImport", text);
}

bool sameText(const QString &left, const QString &right)
{
    return left.toUpper() == right.toUpper();
}

// The result points into `reservation`, so it is valid only while that reservation lives
// unchanged. With provider types 1, 3, 3 the second entry is taken; with 1, 2 the last one; with
// no providers, null.
const TPnrProvider *comparedProvider(const TPnrReservation &reservation)
{
    for (const TPnrProvider &provider : reservation.Providers)
        if (provider.ProviderType == CruiseProviderType)
            return &provider;
    return reservation.Providers.isEmpty() ? nullptr : &reservation.Providers.at(reservation.Providers.count() - 1);
}

bool sameItinerary(const QList<TidewireInventoryFacts::Leg> &legs, const TPnrProvider &provider)
{
    // Equal counts are what keep legs.at(index++) in range below; two empty itineraries count as
    // the same.
    if (legs.size() != provider.Segments.count())
        return false;
    qsizetype index = 0;
    for (const TPnrSegment &segment : provider.Segments) {
        const TidewireInventoryFacts::Leg &leg = legs.at(index++);
        // Legs are compared by position, so the same legs in another order are a difference. City
        // texts ignore case, while times must be equal.
        if (leg.StartDateTime != segment.StartDateTime || !sameText(leg.StartCity, segment.StartCityCode) ||
            !sameText(leg.StartCityName, segment.StartCityName) || leg.EndDateTime != segment.EndDateTime ||
            !sameText(leg.EndCity, segment.EndCityCode) || !sameText(leg.EndCityName, segment.EndCityName))
            return false;
    }
    return true;
}

bool sameProvider(const TidewireInventoryFacts::Cruise &cruise, const TPnrProvider &provider)
{
    return sameText(cruise.ServiceProviderName, provider.ServiceProviderName) &&
           cruise.StartDate == provider.StartDate && cruise.EndDate == provider.EndDate &&
           sameText(cruise.Category, provider.Category) && sameText(cruise.Deck, provider.Deck) &&
           sameText(cruise.Description, provider.Description) && sameItinerary(cruise.Itinerary, provider);
}

// Whole cents let ReservationDiffers compare totals exactly with ==, without rounding noise.
qint64 cents(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asCurrency().toCents();
}

// Walks the data set to its end and leaves the cursor there. A closed data set gives the same
// empty list as one without rows.
QList<TidewireInventoryFacts::Leg> readItinerary(DataSet &itinerary)
{
    QList<TidewireInventoryFacts::Leg> legs;
    if (!itinerary.isActive())
        return legs;
    for (itinerary.first(); !itinerary.eof(); itinerary.next())
        legs.append({itinerary.fieldByName(SegmentCols::STARTDATETIME).asDateTime(),
                     itinerary.fieldByName(SegmentCols::STARTCITY).asString(),
                     itinerary.fieldByName(SegmentCols::STARTCITYNAME).asString(),
                     itinerary.fieldByName(SegmentCols::ENDDATETIME).asDateTime(),
                     itinerary.fieldByName(SegmentCols::ENDCITY).asString(),
                     itinerary.fieldByName(SegmentCols::ENDCITYNAME).asString()});
    return legs;
}

std::optional<TidewireInventoryFacts::Cruise> readCruiseProvider(TdmRescardClient &ResData)
{
    DataSet &providers = ResData.cdsResvtnProv();
    if (!providers.isActive())
        return std::nullopt;
    const int position = providers.recNo();
    std::optional<TidewireInventoryFacts::Cruise> cruise;
    // The step to the next row still runs after a match, before `!cruise` ends the loop, so the
    // cursor has left the cruise row by then. The itinerary is therefore read inside the loop,
    // while the matching provider is current.
    for (providers.first(); !providers.eof() && !cruise; providers.next()) {
        if (providers.fieldByName(ProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt() != CruiseCategory)
            continue;
        // The values are matched to the members of Cruise by position, so a change of order in
        // that struct has to be repeated here.
        cruise = TidewireInventoryFacts::Cruise{
            providers.fieldByName(ProviderCols::SERVICEPROVIDERNAME).asString(),
            providers.fieldByName(ProviderCols::STARTDATE).asDateTime().date(),
            providers.fieldByName(ProviderCols::ENDDATE).asDateTime().date(),
            providers.fieldByName(ProviderCols::CATEGORY).asString(),
            providers.fieldByName(ProviderCols::SHIPDECK).asString(),
            providers.fieldByName(ProviderCols::CABINROOM).asString(),
            providers.fieldByName(ProviderCols::DESCRIPTION).asString(),
            readItinerary(ResData.cdsProvItin())};
    }
    // Puts the caller's current provider row back; a record number of 0 or less means there is no
    // row to return to.
    if (position > 0)
        providers.setRecNo(position);
    return cruise;
}

} // namespace

bool IsVaxProvider(const TWProviderRec &LP)
{
    return LP.ProviderNo == GenericProviderNo || LP.Name == u"VAX Tour - Dynamic" ||
           LP.Name == u"Amadeus AgentNet VAX" || LP.Name == u"Amadeus AgentNet VAX - Dynamic";
}

bool IsInsuranceProvider(const TWProviderRec &LP)
{
    return LP.ProviderNo == 4 || LP.ProviderNo == 11 || LP.TravelCat == InsuranceCategory ||
           LP.Name == u"RBC Insurance" || LP.Name == u"CSA WebDirect" || LP.Name == u"CSA Travel Protection";
}

// The first match wins, so the order of the tests matters. Provider 11 with category 8 gives
// TravelGuard, not Insurance, because the number is tested first. A provider without a known
// number or name falls through to its category: 8 gives Insurance, 1 to 7, 9 and 10 give Generic,
// and 0 or 11 gives None.
TidewireImportKind ImportKindFor(const TWProviderRec &LP)
{
    switch (LP.ProviderNo) {
    case GenericProviderNo:
        return TidewireImportKind::Generic;
    case 4:
        return TidewireImportKind::CSA;
    case 6:
        return TidewireImportKind::Vax;
    case 11:
        return TidewireImportKind::TravelGuard;
    case 12:
        return TidewireImportKind::Ezforex;
    case 13:
        return TidewireImportKind::QIXO;
    default:
        break;
    }
    const QString &name = LP.Name;
    if (name == u"CSA WebDirect" || name == u"CSA Travel Protection")
        return TidewireImportKind::CSA;
    if (name == u"southwest.com")
        return TidewireImportKind::AirlinePage;
    if (name == u"WorldAgent Direct - NWA" || name == u"Northwest Airlines")
        return TidewireImportKind::NWAPage;
    if (name == u"Walt Disney Vacations" || name == u"Walt Disney Parks and Resorts" ||
        name == u"disneytravelagents.com")
        return TidewireImportKind::OTAPackage;
    if (name == u"RBC Insurance")
        return TidewireImportKind::Insurance;
    if (name == u"VAX Tour - Dynamic" || name == u"Amadeus AgentNet VAX" || name == u"Amadeus AgentNet VAX - Dynamic")
        return TidewireImportKind::Generic;
    if (name == u"Amadeus Cruise")
        return TidewireImportKind::AmadeusCruise;
    if ((LP.TravelCat >= 1 && LP.TravelCat <= 7) || LP.TravelCat == 9 || LP.TravelCat == MiscellaneousCategory)
        return TidewireImportKind::Generic;
    if (LP.TravelCat == InsuranceCategory)
        return TidewireImportKind::Insurance;
    return TidewireImportKind::None;
}

TidewireImportKind UpdateImportKindFor(const TWProviderRec &LP)
{
    return LP.ProviderNo == 6 ? TidewireImportKind::Vax : TidewireImportKind::Generic;
}

bool IsSecureAddress(const QString &url)
{
    QString address = url.trimmed();
    // Only one leading star is dropped; with it left in place, the text would not parse with the
    // scheme https.
    if (address.startsWith(u'*'))
        address.remove(0, 1);
    const QUrl parsed(address);
    // The host test refuses an address that is nothing but a scheme, and comparing the parsed
    // scheme ignores any "https" that appears later in the text.
    return parsed.isValid() && parsed.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && !parsed.host().isEmpty();
}

bool PassesHttpsRule(const QString &url)
{
    return url.trimmed().isEmpty() || IsSecureAddress(url);
}

QString SecureAddressRequiredText()
{
    return tr("Tide Wire passes personal data and requires a secure connection with a URL containing \"HTTPS://\". "
              "Please verify you have the correct URL for this provider.");
}

QString ImportedCountMessage(int count)
{
    if (count > 1)
        return QString::number(count) + tr(" reservations have been imported.");
    if (count == 1)
        return QString::number(count) + tr(" reservation has been imported.");
    return {};
}

bool IsAmadeusCruiseFile(const QString &fileName)
{
    // Matches anywhere in the text and in any case, so a full path or a prefix before the name is
    // accepted.
    return fileName.toUpper().contains(u"AMADEUSCRUISERES.XML");
}

bool VaxBookingCancelled(const TPnrRescard &booking)
{
    // A booking without reservations is not reported as cancelled; the test also guards the access
    // to the first entry.
    return !booking.Reservations.isEmpty() && booking.Reservations.at(0).Status != tr("Confirmed");
}

bool ReservationDiffers(const TidewireInventoryFacts &facts, const TPnrRescard &booking)
{
    if (booking.Reservations.isEmpty())
        return true;
    const TPnrReservation &reservation = booking.Reservations.at(0);
    const TPnrProvider *provider = comparedProvider(reservation);
    // Without both sides there is nothing to compare, which counts as a difference; the test also
    // protects the two dereferences below.
    if (!provider || !facts.CruiseProvider)
        return true;
    const bool same = sameText(facts.VendorCode, reservation.VendorCode) &&
                      sameText(facts.GroupID, reservation.GroupID) && sameText(facts.RateCode, reservation.RateCode) &&
                      facts.TotalBase == reservation.TotalBase && facts.TotalTax == reservation.TotalTax &&
                      facts.TotalCommission == reservation.TotalCommission &&
                      sameProvider(*facts.CruiseProvider, *provider);
    return !same;
}

bool NeedsCompare(const TidewireInventoryFacts &facts, const TPnrRescard &booking)
{
    // The test for an empty booking is needed here because ReservationDiffers answers true for
    // one, which would ask the user about a booking that brought no reservation.
    return facts.LinkedToInv && !booking.Reservations.isEmpty() && ReservationDiffers(facts, booking);
}

// VendorCode is not filled here, yet ReservationDiffers compares it, so the caller has to set it
// before comparing. With a closed or empty reservation data set only LinkedToInv is set; the
// totals stay 0 and CruiseProvider stays empty.
TidewireInventoryFacts ReadInventoryFacts(TdmRescardClient &ResData, bool LinkedToInv)
{
    TidewireInventoryFacts facts;
    facts.LinkedToInv = LinkedToInv;
    DataSet &reservation = ResData.cdsResvtn();
    if (!reservation.isActive() || reservation.isEmpty())
        return facts;
    // The vendor name is looked up as an optional column: when the data set lacks it, VendorName
    // stays empty.
    if (const Field *vendor = reservation.findField(QStringLiteral("VENDORNAME")))
        facts.VendorName = vendor->asString();
    facts.GroupID = reservation.fieldByName(ReservationCols::GROUPID).asString();
    facts.RateCode = reservation.fieldByName(ReservationCols::GROUPRATECODE).asString();
    facts.TotalBase = cents(reservation, ReservationCols::TOTALBASE);
    facts.TotalTax = cents(reservation, ReservationCols::TOTALTAX);
    facts.TotalCommission = cents(reservation, ReservationCols::TOTALCOMMISSION);
    facts.CruiseProvider = readCruiseProvider(ResData);
    return facts;
}

void ClearReservationProviders(TdmRescardClient &ResData)
{
    DataSet &providers = ResData.cdsResvtnProv();
    if (!providers.isActive())
        return;
    providers.first();
    // Deletes until no row is left instead of stepping through with next(), so no row is skipped
    // when the rows close up after a deletion.
    while (!providers.isEmpty())
        providers.deleteRow();
}

} // namespace TidewireImport
