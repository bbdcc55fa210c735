/*
 * Answers each request with one of two select statements, chosen by whether GROUPS is null. The
 * hook asks for the read right first, then puts the chosen text on the main query and calls the
 * base hook last, so the statement is set before the base class goes on.
 */
#include "features/inventory/server/tdmselectinventoryserver.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/server/inventoryrights.h"

namespace InventoryCols = InventoryTables::InventoryCols;
namespace MarketingCols = InventoryTables::InventoryMarketingCols;

namespace {

const QString GroupsParam = QStringLiteral("GROUPS");
const QString VendorParam = QStringLiteral("VENDOR_LINKNO");
const QString GroupIdParam = QStringLiteral("GROUPID");

} // namespace

TdmSelectInventoryServer::TdmSelectInventoryServer() = default;

void TdmSelectInventoryServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftString, GroupsParam);
    params.createParam(ftLargeint, VendorParam);
    params.createParam(ftString, GroupIdParam);
}

void TdmSelectInventoryServer::BeforeGetRecordsHook()
{
    InventoryRights::requireRead(GetDatabaseDM());
    // A request that lacks GROUPS altogether is treated like one that sends it as null.
    const Param *groups = SourceParams().findParam(GroupsParam);
    const bool byGroup = groups && !groups->isNull();
    QString sql;
    if (!byGroup) {
        sql = QStringLiteral("select %1 from INVENTORY where AGENCY_LINKNO=:AGENCY_LINKNO and %2=:VENDOR_LINKNO "
                             "and upper(%3)=upper(:GROUPID)")
                  .arg(InventoryCols::INVENTORYNO, InventoryCols::VENDOR_LINKNO, InventoryCols::GROUPID);
    } else {
        // The multi-argument arg() fills every occurrence of a marker, so five column names serve
        // eight places here. Blank group IDs are left out, both null and empty ones.
        sql = QStringLiteral("select I.%1, IM.%2 from INVENTORY I join INVENTORYMARKETING IM on IM.%3=I.%4 and "
                             "IM.%5=1 and IM.AGENCY_LINKNO=I.AGENCY_LINKNO where I.AGENCY_LINKNO=:AGENCY_LINKNO "
                             "and I.%1 is not null and I.%1<>'' and IM.%2=:GROUPS")
                  .arg(InventoryCols::GROUPID, MarketingCols::MARKETINGVALUE, MarketingCols::INVENTORY_LINKNO,
                       InventoryCols::INVENTORYNO, MarketingCols::MARKETINGTYPE_LINKNO);
    }
    MainQuery().setSql(sql);
    TdmBaseDSProvider::BeforeGetRecordsHook();
}
