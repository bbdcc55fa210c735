#pragma once

#include "features/activities/model/actmanagerquerybuffer.h"
#include "features/query/server/managersqlbuffer.h"

/**
 * The activity manager's filter with its statement: one activity SELECT
 * driven by "ACTIVITY AC", the profile joined as "P". Whatever a filter
 * holds, the statement keeps the login's restrictions (ActivityLoginRules).
 */
class ActManagerSqlBuffer : public TActManagerQueryL3Buffer, public ManagerSqlBuffer
{
public:
    using TActManagerQueryL3Buffer::TActManagerQueryL3Buffer;

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;

private:
    void buildActivitySQL(TKSPlusSQLGenerator &g, bool countOnly, const TColList *manColumns);
};
