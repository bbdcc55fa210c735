#include "features/reference/server/tdmchangelogserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reference/model/referencecolumns.h"
#include "server/readrights.h"
#include "server/sessionrights.h"

namespace ChangeLogCols = ReferenceTables::ChangeLogCols;

namespace {

const QString RecNo = ChangeLogCols::RECNO;
const QString TableName = ChangeLogCols::TABLENAME;
// The entries of the insurance prompt settings (record -1).
const QString AgencySettingsLog = QStringLiteral("INSPROMPT");

} // namespace

void TdmChangeLogServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, RecNo);
    params.createParam(ftString, TableName);
}

void TdmChangeLogServer::BeforeGetRecordsHook()
{
    // Without a record the statement is emptied, so a stale one of an earlier request never runs.
    const bool complete = !ParamIsNull(RecNo) && !ParamIsNull(TableName);
    MainQuery().setSql(QString());
    if (complete) {
        // This module reads the histories of res cards and their reservations under the res card right, and the
        // insurance prompt's edit log; other records' histories go through the history query, which checks each
        // record's own right.
        const QString table = GetParamAsString(TableName).trimmed().toUpper();
        if (table == AgencySettingsLog) {
            // The edit log of the agency's insurance prompting is read by those who may change it.
            if (!SessionRights::IsAdministrator(GetDatabaseDM()))
                throw EViewPermissionException::forRecords(QStringLiteral("change log"));
        } else {
            if (table != QLatin1String("RESCARD") && table != QLatin1String("RESCARDRESERVATION")
                && table != QLatin1String("RESERVATION"))
                throw EViewPermissionException::forRecords(QStringLiteral("change log"));
            ReadRights::requireResCards(GetDatabaseDM());
            // The history of a res card or its reservation is as private as the res card: the login's branch
            // limit holds.
            ReadRights::requireStoredResCardBranch(GetDatabaseDM(), table, GetParamAsLargeInt(RecNo));
        }
        // The settings log is written without a record (RECNO NULL): its table name alone selects it.
        const QString recordFilter = table == AgencySettingsLog ? QString() : QStringLiteral(" AND RECNO = :RECNO");
        MainQuery().setSql(QStringLiteral("SELECT USERID, TIME_STAMP, FIELDNAME, LOGACTION, OLDVALUE, NEWVALUE, "
                                          "DESCRIPTION, TABLENAME FROM CHANGELOG WHERE AGENCY_LINKNO = "
                                          ":AGENCY_LINKNO AND TABLENAME = :TABLENAME%1 ORDER BY TIME_STAMP")
                               .arg(recordFilter));
    }
    TdmBaseDSProvider::BeforeGetRecordsHook();
}
