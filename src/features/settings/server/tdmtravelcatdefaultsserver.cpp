/*
 * Configures a read-only lookup that lists travel categories numbered up to 10, each with the
 * agency's default travel type.
 */
#include "features/settings/server/tdmtravelcatdefaultsserver.h"

#include "features/settings/model/settingstables.h"

// The default and agency tests stand in the join, not in the where clause, so a category without a
// default type still gives one row, with empty type columns.
TdmTravelCatDefaultsServer::TdmTravelCatDefaultsServer()
    : LookupProviderServer(
          {.table = &SettingsTables::TravelCategory,
           .selectList = QStringLiteral("TC.TRAVELCATEGORYNO, TC.TRAVELCATEGORY, TT.TRAVELTYPENO, TT.TRAVELTYPE, "
                                        "TT.ISDEFAULT"),
           .alias = QStringLiteral("TC"),
           // Travel types belong to an agency; categories are shared.
           .joins = QStringLiteral("left join TRAVELTYPE TT on TT.TRAVELCATEGORY_LINKNO=TC.TRAVELCATEGORYNO "
                                   "and TT.ISDEFAULT='Y' and TT.AGENCY_LINKNO=:AGENCY_LINKNO"),
           .where = QStringLiteral("TC.TRAVELCATEGORYNO <= 10"),
           .orderBy = QStringLiteral("TC.TRAVELCATEGORYNO, TT.TRAVELTYPENO"),
           .readOnly = true})
{
}
