/*
 * Supplies the marketing codes of one profile as a data set. CreateFieldDefs and CreateParams
 * describe its columns and its one parameter of its own, and GetData runs the statement of
 * MarketingSql for that profile and the session's agency and copies the rows out.
 */
#include "features/reports/server/tdmselectprofilemarketingserver.h"

#include "data/columnname.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/reference/model/referencecolumns.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

namespace CodeCols = ReferenceTables::MarketingCodeCols;

namespace {

const QString MarketingProfileParam = QStringLiteral("PROFILENO");

} // namespace

QString TdmSelectProfileMarketingServer::MarketingSql()
{
    // The test on CHECKED is part of the join, not of the WHERE clause, so a row that is not
    // checked stays in the result with null code columns. Position 2 in the ORDER BY is
    // CATEGORY_LINKNO.
    return QStringList{QStringLiteral("SELECT"), QStringLiteral("M.CODEVALUE,"), QStringLiteral("M.CATEGORY_LINKNO,"),
                       QStringLiteral("P.PROFILE_LINKNO,"), QStringLiteral("M.MERGECODE"), QStringLiteral("FROM"),
                       QStringLiteral("PROFILEMARKETING P"),
                       QStringLiteral("LEFT JOIN MARKETINGCODE M ON P.CODE_LINKNO = M.CODENO AND P.CHECKED = 'Y'"),
                       QStringLiteral("WHERE"), QStringLiteral("P.PROFILE_LINKNO=:PROFILENO"),
                       QStringLiteral("AND P.AGENCY_LINKNO=:AGENCY_LINKNO"), QStringLiteral("ORDER BY"),
                       QStringLiteral("2")}
        .join(u'\n');
}

void TdmSelectProfileMarketingServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // The fields follow the order of the select list in MarketingSql, with types and sizes from
    // the column declarations; a column added there needs its field here.
    for (ColumnName name : {CodeCols::CodeValue, CodeCols::Category_LinkNo})
        fieldDefs.add(QString(name).toUpper(), name.declaration().fieldType(), name.declaration().size);
    const ColumnName profile = ProfilesTables::ProfileMarketingCols::Profile_LinkNo;
    fieldDefs.add(QString(profile).toUpper(), profile.declaration().fieldType(), profile.declaration().size);
    fieldDefs.add(QString(CodeCols::MergeCode).toUpper(), CodeCols::MergeCode.declaration().fieldType(),
                  CodeCols::MergeCode.declaration().size);
}

void TdmSelectProfileMarketingServer::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    params.createParam(ftInteger, MarketingProfileParam);
}

void TdmSelectProfileMarketingServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    // A null parameter counts as profile 0. For a number above 0 the read right is required before
    // the query is touched.
    const qint64 profileNo = ParamIsNull(MarketingProfileParam) ? 0 : GetParamAsLargeInt(MarketingProfileParam);
    if (profileNo > 0)
        ProfileReadRight::require(GetDatabaseDM(), profileNo);
    ServerQuery &query = MainQuery();
    // The text is set once and kept for later calls, while the profile and agency are bound anew
    // each time. It must be in place before paramByName looks for its parameter.
    if (query.sql().isEmpty())
        query.setSql(MarketingSql());
    query.paramByName(MarketingProfileParam).setAsLargeInt(profileNo);
    Binder().bindAgency(query.params());
    CopyEveryRow(query, dataSet);
}
