/*
 * Binds the shared table server to the reports table and sets its four statements once the module
 * is created. The base class runs them, so the parameter names must match the column names of the
 * delta.
 */
#include "features/dashboard/server/tdmdashreportsserver.h"

#include "features/dashboard/server/dashboardtables.h"

TdmDashReportsServer::TdmDashReportsServer()
    : DashTableServer(DashboardTables::DashReports, QStringLiteral("DASHREPNO"))
{
}

TdmDashReportsServer::~TdmDashReportsServer() = default;

void TdmDashReportsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    MainQuery().setSql(QStringLiteral("SELECT DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT FROM DASHREPORTS "
                                      "WHERE AGENCY_LINKNO=:AGENCY_LINKNO"));
    InsertQuery().setSql(QStringLiteral("INSERT INTO DASHREPORTS (DASHREPNO, DESCRIPTION, REPORTPATH, ISDEFAULT, "
                                        "AGENCY_LINKNO) VALUES (:DASHREPNO, :DESCRIPTION, :REPORTPATH, :ISDEFAULT, "
                                        ":AGENCY_LINKNO)"));
    // AGENCY_LINKNO is a condition here and not a set column: an update cannot move a report to
    // another agency, and a key belonging to another agency matches no row.
    UpdateQuery().setSql(QStringLiteral("UPDATE DASHREPORTS SET DESCRIPTION=:DESCRIPTION, REPORTPATH=:REPORTPATH, "
                                        "ISDEFAULT=:ISDEFAULT WHERE DASHREPNO=:DASHREPNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM DASHREPORTS WHERE DASHREPNO=:DASHREPNO "
                                        "AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}
