/*
 * Serves the GROUPS lookup for a fixed set of group types, refusing edits to existing top-level
 * rows and leaving other changes to the inherited provider.
 */
#include "features/settings/server/tdmgroupsserver.h"

#include "features/settings/model/settingstables.h"

#include <QCoreApplication>

TdmGroupsServer::TdmGroupsServer()
    : LookupProviderServer({.table = &SettingsTables::Groups,
                            .where = QStringLiteral("GROUPTYPE_LINKNO in (1,2,3,4,5,6,8,9)"),
                            .orderBy = QStringLiteral("GROUPS")})
{
}

void TdmGroupsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                             UpdateKind updateKind)
{
    // A delta with a dataSetField is nested in a parent row, so its edits pass; throwing here
    // keeps the base hook from seeing a refused row.
    if (updateKind == UpdateKind::Modify && !deltaDS.dataSetField())
        throw Exception(QCoreApplication::translate("TdmGroupsServer", "GROUPS Update Not Allowed."));
    LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
}
