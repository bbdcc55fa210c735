/*
 * Serves the settings rows joined to their group types and lets them be modified only. Once the
 * base class has handled a changed row, BeforeUpdateRecordHook repeats its free-flow value for the
 * other types in SharedFreeFlowTypes, running the update statement again with new parameter
 * values. SharesFreeFlow and that loop read the same array, so it decides both which change is
 * copied and which rows receive the copy.
 */
#include "features/reference/server/tdmgrouptypesettingsserver.h"

#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "server/parameterbinder.h"

#include <QCoreApplication>

namespace GroupTypeSettingsCols = ReferenceTables::GroupTypeSettingsCols;

namespace {

constexpr qint64 SharedFreeFlowTypes[] = {5, 6, 8, 9};

const QString GroupTypeColumn = GroupTypeSettingsCols::GROUPTYPE_LINKNO;
const QString FreeFlowColumn = GroupTypeSettingsCols::ISFREEFLOW;

} // namespace

TdmGroupTypeSettingsServer::TdmGroupTypeSettingsServer()
    : LookupProviderServer({.table = &ReferenceTables::GroupTypeSettings,
                            .selectList = QStringLiteral("GT.GROUPTYPENO, GT.GROUPTYPE, GS.GROUPTYPE_LINKNO, "
                                                         "GS.ISFREEFLOW"),
                            .alias = QStringLiteral("GS"),
                            .joins = QStringLiteral("join GROUPTYPE GT on GS.GROUPTYPE_LINKNO = GT.GROUPTYPENO"),
                            .orderBy = QStringLiteral("GS.GROUPTYPE_LINKNO")})
{
}

bool TdmGroupTypeSettingsServer::SharesFreeFlow(qint64 groupTypeNo)
{
    for (qint64 shared : SharedFreeFlowTypes) {
        if (shared == groupTypeNo)
            return true;
    }
    return false;
}

void TdmGroupTypeSettingsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                        UpdateKind updateKind)
{
    // Both refusals come before the base call, so a refused row reaches no statement. Nested rows
    // are not checked here.
    if (!deltaDS.dataSetField()) {
        if (updateKind == UpdateKind::Insert)
            throw Exception(QCoreApplication::translate("TdmGroupTypeSettingsServer",
                                                        "Group Type Settings Insertion Not Allowed."));
        if (updateKind == UpdateKind::Delete)
            throw Exception(QCoreApplication::translate("TdmGroupTypeSettingsServer",
                                                        "Group Type Settings Deletion Not Allowed."));
    }
    LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField() || updateKind != UpdateKind::Modify)
        return;

    // The type is taken as loaded. A change to type 6 goes on to write 5, 8 and 9; a change to
    // type 7 ends at the next test.
    const qint64 changedType = deltaDS.fieldByName(GroupTypeColumn).oldValue().toLongLong();
    if (!SharesFreeFlow(changedType))
        return;
    const QVariant freeFlow = ParameterBinder::deltaValue(deltaDS, FreeFlowColumn);
    ServerQuery &query = UpdateQuery();
    for (qint64 other : SharedFreeFlowTypes) {
        if (other == changedType)
            continue;
        // Only these two parameters are set for each pass; any other parameter of the statement
        // keeps the value it already has.
        query.params().paramByName(GroupTypeColumn).setValue(other);
        query.params().paramByName(FreeFlowColumn).setValue(freeFlow);
        LogQueryStart(query);
        LogQueryParams(query);
        query.execute(GetDatabaseDM());
        // A missing row stops the loop: if type 6 was changed and row 8 does not exist, 5 has been
        // executed, 8 throws and 9 is not tried.
        if (query.rowsAffected() != 1)
            throw Exception(QCoreApplication::translate("LookupProviderServer", "Error Updating record"));
    }
}
