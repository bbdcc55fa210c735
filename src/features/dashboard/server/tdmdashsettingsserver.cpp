/*
 * Binds the shared table server to the settings table, which is declared with the query tables,
 * and sets its four statements. Each of them is limited to one agency through AGENCY_LINKNO.
 */
#include "features/dashboard/server/tdmdashsettingsserver.h"

#include "features/query/model/querytables.h"

TdmDashSettingsServer::TdmDashSettingsServer()
    : DashTableServer(QueryTables::DashSettings, QStringLiteral("DASHSETTINGSNO"))
{
}

TdmDashSettingsServer::~TdmDashSettingsServer() = default;

void TdmDashSettingsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // The order matters because the first row is the one used: with rows 12 and 40 the bulletin
    // comes from row 12 on every read.
    MainQuery().setSql(QStringLiteral("SELECT DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME FROM DASHSETTINGS "
                                      "WHERE AGENCY_LINKNO=:AGENCY_LINKNO ORDER BY DASHSETTINGSNO"));
    InsertQuery().setSql(QStringLiteral("INSERT INTO DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, "
                                        "AGENCY_LINKNO) VALUES (:DASHSETTINGSNO, :AGENCYBULLETIN, :MODIFYDATETIME, "
                                        ":AGENCY_LINKNO)"));
    // The key and the agency only select the row; the bulletin and its time are all that an update
    // changes.
    UpdateQuery().setSql(QStringLiteral("UPDATE DASHSETTINGS SET AGENCYBULLETIN=:AGENCYBULLETIN, "
                                        "MODIFYDATETIME=:MODIFYDATETIME WHERE DASHSETTINGSNO=:DASHSETTINGSNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM DASHSETTINGS WHERE DASHSETTINGSNO=:DASHSETTINGSNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}
