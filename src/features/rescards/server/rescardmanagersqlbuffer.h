#pragma once

#include "features/query/server/managersqlbuffer.h"
#include "features/rescards/server/rescardtabsql.h"

class TColItem;
#include "features/rescards/model/rescardmanagerquerybuffer.h"

/**
 * The res card manager's filter with its statement, assembled from "PROFILE P"
 * with the res card joined as "RC" and then turned round so that
 * "RESCARD RC" drives it.
 *
 * Its SELECT list knows the computed res card columns: the confirmed
 * reservation total, the invoiced total and their balance (correlated
 * sub-selects, zero when there is nothing to add), the reservation's vendor,
 * the allocated fare and the travel categories of reservations and providers.
 * Whatever a filter holds, the statement keeps the login's restrictions
 * (ResCardLoginRules).
 */
class ResCardManagerSqlBuffer : public TRescardManagerQueryL3Buffer, public ManagerSqlBuffer
{
public:
    /// The SELECT items of the three totals, by their aliases.
    static const QString ResTotalItem;
    static const QString InvoicedTotalItem;
    static const QString BalanceItem;

    using TRescardManagerQueryL3Buffer::TRescardManagerQueryL3Buffer;

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;

private:
    /// The SELECT item of an included column: the computed res card columns by their aliases, else the column.
    static QString selectItem(const TColItem &column, const TColList *columns, const ResCardJoinNeeds &needs);
    void buildRescardSQL(TKSPlusSQLGenerator &g, bool countOnly, const TColList *manColumns);
};
