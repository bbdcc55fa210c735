/*
 * Supplies the SQL texts, the report ID and the parameter binding for PROFILECROSSREF rows, but
 * executes none of the three statements. A caller takes one ID from NewReportID, sets InsertSql on
 * a query, then calls BindRow and executes once per row.
 */
#include "features/reports/server/crossrefrows.h"

#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reports/model/reportscolumns.h"
#include "server/serverquery.h"

namespace CrossRefCols = ReportsTables::ProfileCrossRefCols;

namespace CrossRefRows {

QString InsertSql()
{
    return QStringLiteral("INSERT INTO PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PROFILETYPE_LINKCODE, "
                          "PASSENGER_LINKNO) VALUES (:LOGINNAME, :PROFILE_LINKNO, :PROFILETYPE_LINKCODE, "
                          ":PASSENGER_LINKNO)");
}

QString DeleteSql()
{
    return QStringLiteral("DELETE FROM PROFILECROSSREF WHERE LOGINNAME=:LOGINNAME");
}

// With StaleAfterHours at 24 the text reads DATEADD(-24 HOUR TO CURRENT_TIMESTAMP). It goes by age
// alone, whatever report ID a row carries.
QString PurgeSql()
{
    return QStringLiteral("DELETE FROM PROFILECROSSREF WHERE CREATEDAT < DATEADD(-%1 HOUR TO CURRENT_TIMESTAMP)")
        .arg(StaleAfterHours);
}

QString NewReportID(TBaseDatabaseDataModule &session)
{
    return QStringLiteral("REPQ") + QString::number(session.GetGeneratorValue(QStringLiteral("REPORTID_GENERATOR")));
}

void BindRow(ServerQuery &insert, const QString &reportID, qint64 key, const QString &typeCode, qint64 passenger)
{
    insert.paramByName(CrossRefCols::LoginName).setAsString(reportID);
    insert.paramByName(CrossRefCols::Profile_LinkNo).setAsLargeInt(key);
    Param &type = insert.paramByName(CrossRefCols::ProfileType_LinkCode);
    // An empty code is bound as a null QString; a longer one is cut to its first character, so
    // "IC" becomes "I".
    if (typeCode.isEmpty())
        type.setAsString(QString());
    else
        type.setAsString(typeCode.left(1));
    insert.paramByName(CrossRefCols::Passenger_LinkNo).setAsLargeInt(passenger);
}

} // namespace CrossRefRows
