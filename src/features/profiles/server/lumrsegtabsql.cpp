/*
 * Writes the joins and criteria for the two segment choices of a tab that it only refers to, so
 * the tab must outlive this object. The tab is read anew at each call: a change between
 * BuildFromJoin and BuildWhere could leave a criterion on an alias that was never joined. Each
 * choice with an operator gets its own join and one criterion.
 */
#include "features/profiles/server/lumrsegtabsql.h"

#include "features/profiles/model/lumrsegtabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

using namespace TabValues;

namespace {

struct LumrSegPair
{
    const OpComboList &list;
    TFieldOperation op;
    const QString &prefix;
    int k;
};

} // namespace

void LumrSegTabSql::BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                  const QString &lumrSegPrefix, const QString &markAsSegPrefix) const
{
    if (!m_tab.Applies())
        return;
    // Both methods pair each choice with its own prefix, so the two joins of the same table stay
    // apart.
    const LumrSegPair pairs[] = {{m_tab.lumrSegNo, m_tab.lumrSegOp, lumrSegPrefix, 1},
                                 {m_tab.markAsSegNum, m_tab.markAsSegOp, markAsSegPrefix, 2}};
    for (const LumrSegPair &p : pairs) {
        if (p.op == foNoOp)
            continue;
        const bool blankTest = p.op == foIsBlank || p.op == foIsNotBlank;
        const bool plainLeft = p.op == foInAny || p.op == foNotInAny || (!blankTest && p.list.isEmpty());
        // The label number is part of the join condition, not of the WHERE clause, so profiles of
        // another label keep their row with nulls.
        g.From().AddItem(QStringLiteral("%1 PRIVLABELSEGCODES %2 ON %3.PRIVLABEL_LINKNO%4=%2.PRIVLABELNO AND "
                                        "%3.SEG_LINKNO%4=%2.SEGNUMBER AND %2.PRIVLABELNO=%5")
                             .arg(plainLeft ? QStringLiteral("LEFT JOIN") : QStringLiteral("LEFT OUTER JOIN"),
                                  p.prefix, profPrefix, QString::number(p.k), QString::number(m_tab.MyPrivateLabelNo)));
    }
}

void LumrSegTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &, const QString &lumrSegPrefix,
                               const QString &markAsSegPrefix) const
{
    if (!m_tab.Applies())
        return;
    const LumrSegPair pairs[] = {{m_tab.lumrSegNo, m_tab.lumrSegOp, lumrSegPrefix, 1},
                                 {m_tab.markAsSegNum, m_tab.markAsSegOp, markAsSegPrefix, 2}};
    for (const LumrSegPair &p : pairs) {
        if (p.op == foNoOp)
            continue;
        const QString f = p.prefix + QStringLiteral(".SEGNUMBER");
        // The blank tests come first because they ignore the list, even when it still holds
        // numbers.
        if (p.op == foIsBlank) {
            g.Where().FieldIsNull(f);
        } else if (p.op == foIsNotBlank) {
            g.Where().FieldIsNotNull(f);
        } else if (p.list.isEmpty()) {
            // For example, foEqual without numbers gives S.SEGNUMBER IS NULL for the prefix S.
            g.Where().AddItem(p.op == foEqual ? f + QStringLiteral(" IS NULL") : f + QStringLiteral(">0"));
        } else if (p.op == foInAny) {
            g.Where().FieldIn(f, p.list.recNoText(), true);
        } else if (p.op == foNotInAny) {
            g.Where().FieldNotIn(f, p.list.recNoText(), true);
        } else {
            // Stored filters only: the comparison takes the first segment number.
            g.Where().BuildExpInt(p.op, f, p.list.entries.first().recNo, true);
        }
    }
}
