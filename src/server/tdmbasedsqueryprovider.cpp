#include "server/tdmbasedsqueryprovider.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"

#include <algorithm>
#include <limits>

namespace {

const QString StartingRow = QStringLiteral("StartingRow");
const QString RowCount = QStringLiteral("RowCount");
const QString AllowCancel = QStringLiteral("AllowCancel");

} // namespace

void TdmBaseDSQueryProvider::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    params.createParam(ftString, QStringLiteral("QueryID"), Param::Direction::InputOutput);
    params.createParam(ftInteger, StartingRow);
    params.createParam(ftInteger, RowCount);
    params.createParam(ftString, QStringLiteral("SortBy"));
    params.createParam(ftInteger, QStringLiteral("RecNo"));
    params.createParam(ftBoolean, AllowCancel);
}

QString TdmBaseDSQueryProvider::BuildQuerySQL()
{
    StartWhere(SourceParams());
    return {};
}

void TdmBaseDSQueryProvider::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    const int startingRow = ParamIsNull(StartingRow) ? 0 : GetParamAsInteger(StartingRow);
    const int rowCount = ParamIsNull(RowCount) ? 0 : GetParamAsInteger(RowCount);
    int endRow = 0;
    if (rowCount >= 1)
        endRow = startingRow != 0 ? rowCount + startingRow - 1 : rowCount;
    const bool allowCancel = !ParamIsNull(AllowCancel) && GetParamAsBoolean(AllowCancel);
    // In two steps: BuildQuerySQL starts the WHERE list anew, the window's values join it after.
    QString sql = BuildQuerySQL();
    // Oracle has no ROWS clause: there the window is cut from the rows as they arrive.
    if (GetDatabaseDM().DBType() == TDatabaseInfo::DBTypeOracle) {
        ProcessMasterQuery(MainQuery(), dataSet, sql, {}, allowCancel, nullptr, startingRow, endRow, 0, true);
        return;
    }
    sql += RowWindowClause(startingRow, endRow);
    ProcessMasterQuery(MainQuery(), dataSet, sql, {}, allowCancel, nullptr, 0, 0, 0, true);
}

QString TdmBaseDSQueryProvider::RowWindowClause(qint64 firstRow, qint64 lastRow)
{
    // The database skips the rows before the window and stops after it; nothing outside travels.
    firstRow = std::max<qint64>(firstRow, 1);
    if (lastRow <= 0 && firstRow == 1)
        return {};
    if (lastRow <= 0)
        lastRow = std::numeric_limits<qint64>::max();
    const QString first = Where().values().add(QStringLiteral("WindowFirstRow"), firstRow);
    const QString last = Where().values().add(QStringLiteral("WindowLastRow"), lastRow);
    return QStringLiteral(" rows :%1 to :%2").arg(first, last);
}
