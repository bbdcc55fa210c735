/*
 * Builds a parameterised select for the segmentation codes of one edition; the request parameter
 * created first supplies the placeholder's value.
 */
#include "features/reference/server/tdmprivlabelsegcodesserver.h"

#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

#include <QStringList>

namespace PrivLabelSegCodesCols = ReferenceTables::PrivLabelSegCodesCols;

void TdmPrivLabelSegCodesServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    // Must keep the name of the :PRIVLABELNO placeholder in the main query.
    params.createParam(ftLargeint, PrivLabelSegCodesCols::PRIVLABELNO);
}

void TdmPrivLabelSegCodesServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // The column list comes from the table declaration, so a column added there is read here too.
    const TableDecl &table = ReferenceTables::PrivLabelSegCodes;
    QStringList columns;
    for (const ColumnDecl &column : table.columns)
        columns << column.columnName();
    MainQuery().setSql(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                       + table.tableName() + QStringLiteral(" where PRIVLABELNO = :PRIVLABELNO order by SEGNUMBER"));
}
