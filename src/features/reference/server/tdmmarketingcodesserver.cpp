/*
 * Serves the marketing codes joined to their categories and writes them with statements of its
 * own, because the row's sort field is named differently from the table's column.
 * BeforeUpdateRecordHook binds an insert or a modification through the paired lists CodeFields and
 * CodeParams, then hands the query to writeCode, which executes it and demands exactly one
 * affected row. Deletes and nested rows stay with the base class.
 */
#include "features/reference/server/tdmmarketingcodesserver.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace MarketingCodeCols = ReferenceTables::MarketingCodeCols;

namespace {

// The two lists pair by position: the fifth field, CODESORTNO, fills the fifth parameter, SORTNO.
// They must keep the same length and order.
const QString CodeFields = QStringLiteral("CODENO,CATEGORY_LINKNO,CODEVALUE,MERGECODE,CODESORTNO");
const QString CodeParams = QStringLiteral("CODENO,CATEGORY_LINKNO,CODEVALUE,MERGECODE,SORTNO");

} // namespace

TdmMarketingCodesServer::TdmMarketingCodesServer()
    : LookupProviderServer({.table = &ReferenceTables::MarketingCode,
                            .selectList = QStringLiteral("A.CODENO, A.CATEGORY_LINKNO, A.CODEVALUE, A.MERGECODE, "
                                                         "A.SORTNO as CODESORTNO, B.SORTNO as CATSORTNO"),
                            .alias = QStringLiteral("A"),
                            .joins = QStringLiteral("inner join MARKETINGCATEGORY B on A.CATEGORY_LINKNO = B.CATEGORYNO")})
    , m_profileCount(CreateQuery(QStringLiteral("ProfilesUsingCode"), ServerQuery::TransactionKind::ReadOnly))
{
    m_profileCount.setSql(QStringLiteral("select count(*) from PROFILEMARKETING where AGENCY_LINKNO=:AGENCY_LINKNO "
                                         "and CODE_LINKNO=:CODENO and CHECKED='Y'"));
}

void TdmMarketingCodesServer::DSServerModuleCreate()
{
    LookupProviderServer::DSServerModuleCreate();
    // The row's CODESORTNO is the table's SORTNO; the table's own copies of the sort numbers are not written.
    InsertQuery().setSql(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, "
                                        "SORTNO) values (:CODENO, :CATEGORY_LINKNO, :CODEVALUE, :MERGECODE, :SORTNO)"));
    UpdateQuery().setSql(QStringLiteral("update MARKETINGCODE set CATEGORY_LINKNO=:CATEGORY_LINKNO, "
                                        "CODEVALUE=:CODEVALUE, MERGECODE=:MERGECODE, SORTNO=:SORTNO "
                                        "where CODENO=:CODENO"));
}

void TdmMarketingCodesServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                     UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete || deltaDS.dataSetField()) {
        LookupProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
        return;
    }
    // Passes over the hook of LookupProviderServer, since this method binds and writes the row
    // itself.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (updateKind == UpdateKind::Insert) {
        qint64 newKey = 0;
        // The key is assigned before the binding, because CODENO is among the bound fields and the
        // insert must carry the new value.
        AssignNewKey(deltaDS, GetPrimaryKeyFields(), {}, newKey, GetGeneratorName());
        Binder().bindFields(InsertQuery().params(), deltaDS, CodeFields, CodeParams);
        writeCode(InsertQuery(), updateKind);
        return;
    }
    Params &params = UpdateQuery().params();
    // CODENO is in these lists too, so the binding of the loaded key has to follow this call. A
    // row whose CODENO was edited from 4 to 9 is then still looked up as 4.
    Binder().bindDeltaFields(params, deltaDS, CodeFields, CodeParams);
    // The row is found by its key as loaded.
    ParameterBinder::bindField(deltaDS.fieldByName(MarketingCodeCols::CodeNo),
                               params.paramByName(MarketingCodeCols::CodeNo), fvtOldValue);
    writeCode(UpdateQuery(), updateKind);
}

void TdmMarketingCodesServer::writeCode(ServerQuery &query, UpdateKind kind)
{
    // A null merge code also reads as empty here and simply stays null.
    Param &mergeCode = query.paramByName(MarketingCodeCols::MergeCode);
    if (mergeCode.asString().isEmpty())
        mergeCode.clear();
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    // An update whose code no longer exists affects 0 rows and so raises an error instead of
    // passing unnoticed.
    if (query.rowsAffected() != 1) {
        throw Exception(kind == UpdateKind::Insert
                            ? QCoreApplication::translate("LookupProviderServer", "Error Inserting record")
                            : QCoreApplication::translate("LookupProviderServer", "Error Updating record"));
    }
}

// Only rows with CHECKED 'Y' count, and a code that no profile of the agency has checked gives 0.
qint64 TdmMarketingCodesServer::NumberOfProfilesUsingCode(qint64 codeno)
{
    return CountForAgency(m_profileCount, QStringLiteral("CODENO"), codeno);
}
