#pragma once

#include "server/tdmbasedsprovider.h"

/**
 * A provider module that answers one SELECT with a row window: the request
 * parameters "QueryID", "StartingRow", "RowCount", "SortBy", "RecNo" and
 * "AllowCancel" beside the provider's own. A derived module answers its
 * statement from BuildQuerySQL (call the base first: it clears the WHERE
 * list); the rows StartingRow to StartingRow + RowCount - 1 (all with a
 * RowCount below 1) are copied into the packet. The statement must bind
 * AGENCY_LINKNO.
 */
class TdmBaseDSQueryProvider : public TdmBaseDSProvider
{
protected:
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    /// The module's SELECT; the base only clears the WHERE list and answers nothing.
    virtual QString BuildQuerySQL();
};
