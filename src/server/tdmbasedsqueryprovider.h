#pragma once

#include "server/tdmbasedsprovider.h"

/**
 * A provider module that answers one SELECT with a row window: the request
 * parameters "QueryID", "StartingRow", "RowCount", "SortBy", "RecNo" and
 * "AllowCancel" beside the provider's own. A derived module answers its
 * statement from BuildQuerySQL (call the base first: it clears the WHERE
 * list); the rows StartingRow to StartingRow + RowCount - 1 (to the end
 * with a RowCount below 1; a StartingRow of 0 or 1 is the first row) are
 * copied into the packet. On Firebird the window is part of the statement
 * ("rows m to n" appended to it), so the statement must end where such a
 * clause may follow (after its ORDER BY); on Oracle it is cut from the rows
 * read. The statement must bind AGENCY_LINKNO.
 */
class TdmBaseDSQueryProvider : public TdmBaseDSProvider
{
protected:
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    /// The module's SELECT; the base only clears the WHERE list and answers nothing.
    virtual QString BuildQuerySQL();
    /// " rows :first to :last" over rows `firstRow` to `lastRow` (1-based; 0 or less: to the end), bound
    /// as values of the WHERE list; empty for every row.
    QString RowWindowClause(qint64 firstRow, qint64 lastRow);
};
