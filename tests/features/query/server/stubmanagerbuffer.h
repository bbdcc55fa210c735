#pragma once

// The stub manager of stubmanagervalues.h with a statement of its own, for
// the tests of what the server builds from a filter.

#include "features/query/model/stubmanagervalues.h"
#include "features/query/server/managersqlbuffer.h"

namespace stubmanager {

class StubBuffer : public StubValues<ManagerSqlBuffer>
{
public:
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *, bool) override
    {
        g.From().Add(QStringLiteral("PROFILE P"));
        if (second->typeChosen)
            g.From().Add(QStringLiteral("JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO"));
        if (countOnly)
            SetSelectCountClause(g);
        else
            g.Select().Add(QStringLiteral("P.PROFILENO"));
        if (!main->name.isEmpty())
            g.Where().FieldEqualStr(QStringLiteral("P.NAME"), main->name, true, true, false);
        if (main->key > 0)
            g.Where().FieldEqualInt(QStringLiteral("P.PROFILENO"), main->key, true);
        g.Evaluate();
        if (sql)
            *sql = g.SQL();
    }
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override
    {
        g.Select().Add(g.From().Count() < 2 ? QStringLiteral("COUNT(P.PROFILENO)")
                                            : QStringLiteral("COUNT(DISTINCT P.PROFILENO)"));
    }
};

} // namespace stubmanager
