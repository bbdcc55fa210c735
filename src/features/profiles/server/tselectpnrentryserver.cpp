#include "features/profiles/server/tselectpnrentryserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/attachmentreadright.h"

namespace ProfileCols = ProfilesTables::ProfileCols;

void TSelectPNREntryServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, QStringLiteral("PROFILENO"));
}

void TSelectPNREntryServer::BeforeGetRecordsHook()
{
    if (!ParamIsNull(ProfileCols::ProfileNo))
        ProfileReadRight::require(GetDatabaseDM(), GetParamAsLargeInt(ProfileCols::ProfileNo));
    // The text is set before the base step so that its log line shows this request's statement.
    MainQuery().setSql(QStringLiteral("SELECT CRS, ENTRY, ASSIGNPOSITION, DISPLAYONSCREEN, ALWAYSMOVE FROM PNRENTRY "
                                      "WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND PROFILE_LINKNO = :PROFILENO "
                                      "AND PASSENGER_LINKNO IS NULL ORDER BY CRS, ENTRYNO"));
    TdmBaseDSProvider::BeforeGetRecordsHook();
}
