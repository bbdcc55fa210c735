/*
 * Builds the SQL of the link list before the records are fetched. CreateQueryParams provides the
 * URLNO parameter that BeforeGetRecordsHook tests for null, and that test decides between the
 * statement for one link and the one for the login's list.
 */
#include "features/reference/server/tdmurlsserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

namespace URLsCols = ReferenceTables::URLsCols;

namespace {

const QString URLNoParam = URLsCols::URLNO;
const QString LoginStem = QStringLiteral("LOGINNAME");

} // namespace

TdmURLsServer::TdmURLsServer()
    : LookupProviderServer(
          {.table = &ReferenceTables::URLs, .orderBy = QStringLiteral("SORTNO, URLNO"), .everyLoginWrites = true})
{
}

void TdmURLsServer::CreateQueryParams(Params &params)
{
    LookupProviderServer::CreateQueryParams(params);
    // Created only when the base class has not made it already, so the request never carries URLNO
    // twice.
    if (!params.findParam(URLNoParam))
        params.createParam(ftLargeint, URLNoParam);
}

void TdmURLsServer::BeforeGetRecordsHook()
{
    LookupProviderServer::BeforeGetRecordsHook();
    QString sql = QStringLiteral("select URLNO, BRANCH_LINKNO, APPTYPE_LINKNO, SORTNO, LOGINNAME, TITLE, ADDRESS "
                                 "from URLS where AGENCY_LINKNO=:AGENCY_LINKNO");
    if (!ParamIsNull(URLNoParam)) {
        sql += QStringLiteral(" and URLNO=:URLNO");
    } else {
        // The SQL must use the name add() answers, not the stem. The value is upper-cased here and
        // the column in the statement, so "Anna" matches "ANNA".
        const QString login = Where().values().add(LoginStem, GetDatabaseDM().Username().toUpper());
        sql += QStringLiteral(" and (upper(LOGINNAME)=:") + login
            + QStringLiteral(" or LOGINNAME='' or LOGINNAME is null)");
    }
    MainQuery().setSql(sql + QStringLiteral(" order by SORTNO, URLNO"));
}
