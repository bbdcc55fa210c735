#include "server/tdmbasedsqueryprovider.h"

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
    const QString sql = BuildQuerySQL();
    ProcessMasterQuery(MainQuery(), dataSet, sql, {}, allowCancel, nullptr, startingRow, endRow, 0, true);
}
