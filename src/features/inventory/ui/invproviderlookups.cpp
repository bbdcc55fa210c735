/*
 * Answers the inventory windows' look-ups from the session's client modules: the pick lists with
 * their limits, a vendor's address and the name behind a provider code. The two profile functions
 * prepare the same kind of query, set its parameters, run it and read MainQuery, which they close
 * again when they leave.
 */
#include "features/inventory/ui/invproviderlookups.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"

#include <QScopeGuard>

namespace {

constexpr qint64 AircraftTypeCategory = 1;
constexpr qint64 MealServiceCategory = 18;
constexpr qint64 DestinationCategory = 22;

QString textOf(DataSet &rows, const char *column)
{
    return rows.fieldByName(QLatin1String(column)).asString();
}

} // namespace

InventoryLookupLists InventoryLookupLists::FromCache(TKSCache &cache)
{
    TdmKSPLookupItemsClient &items = cache.dmKSPLookupItems();
    // Joins a category's texts with its maximum length and free-flow setting, so the three lists
    // are built alike.
    const auto category = [&items](qint64 number, const QStringList &texts) {
        return Items{texts, items.GetKSPLookupCatMaxLen(number), items.GetKSPLookupCatIsFreeFlow(number)};
    };
    InventoryLookupLists lists;
    lists.aircraftTypes = category(AircraftTypeCategory, items.AircraftTypeItemList().texts());
    lists.mealServices = category(MealServiceCategory, items.MealServiceItemList().texts());
    TdmDestByRegionClient &destinations = cache.dmDestByRegion();
    lists.destinations = category(DestinationCategory, destinations.DestinationNoDupsList().texts());
    // An agency that never set the destination list up types its destinations.
    if (lists.destinations.maxLength < 0)
        lists.destinations.freeText = true;
    lists.destinationsByRegion = destinations.DestByRegionItemList();
    return lists;
}

// PrepareQuery comes before the parameter is set and RunQuery after it. When the profile has
// several rows, the first one supplies the address.
std::optional<InventoryVendorAddress> InventoryVendorAddressOf(TdmSelectProfileClient &profiles, qint64 profileNo)
{
    profiles.PrepareQuery();
    profiles.ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(profileNo);
    DataSet &rows = profiles.MainQuery();
    // The guard closes the query on each way out, including an exception from RunQuery, and only
    // after the returned texts have been read.
    const auto closeRows = qScopeGuard([&rows] { rows.close(); });
    profiles.RunQuery();
    if (rows.isEmpty())
        return std::nullopt;
    rows.first();
    return InventoryVendorAddress{textOf(rows, "ADDRESS1"), textOf(rows, "ADDRESS2"), textOf(rows, "CITY"),
                                  textOf(rows, "STATE"),    textOf(rows, "ZIP"),      textOf(rows, "COUNTRY"),
                                  textOf(rows, "PHONE"),    textOf(rows, "FAX")};
}

QString InventoryProviderNameOf(TdmSelectProfileClient &profiles, TdmSelectProfileAirlineClient &airlines,
                                const QString &code)
{
    // A blank code names nobody, so no query is run for it.
    if (code.trimmed().isEmpty())
        return {};
    {
        // The inner block ends the guard's life, so the profile query is closed before the airline
        // list is asked.
        profiles.PrepareQuery();
        profiles.ParamByName(QStringLiteral("InterfaceId")).setAsString(code);
        profiles.ParamByName(QStringLiteral("ProfileTypeVen")).setAsLargeInt(1);
        DataSet &rows = profiles.MainQuery();
        const auto closeRows = qScopeGuard([&rows] { rows.close(); });
        profiles.RunQuery();
        // The list matches the start of the interface ID; only the whole ID names the vendor.
        for (rows.first(); !rows.eof(); rows.next()) {
            // The comparison is exact, including case and outer spaces, because trimming was used
            // just for the blank check. With the code "AB", a row "AB1" is passed over and a row
            // "AB" gives its name.
            if (textOf(rows, "INTERFACEID") == code)
                return textOf(rows, "NAME");
        }
    }
    return airlines.GetNameByInterfaceID(code);
}
