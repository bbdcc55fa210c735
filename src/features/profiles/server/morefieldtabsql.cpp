/*
 * Builds the joins and conditions for filters on a profile's extra fields. A row's position in the
 * tab ties the two steps together: it forms the join alias in BuildFromJoin and the column name in
 * BuildWhere, so both need the same prefix and unchanged rows between the calls.
 */
#include "features/profiles/server/morefieldtabsql.h"

#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

#include <QRegularExpression>
#include <QSet>

void MoreFieldTabSql::BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                    const QString &moreFieldsPrefix, const QString &forceIncludes) const
{
    // Row numbers, counted from 0, that get a join even without a filter. Text that is no number
    // is skipped, and a number beyond the last row matches nothing.
    QSet<int> forced;
    // The column list ends each number with a carriage return, other callers with a line feed.
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]+"));
    for (const QString &line : forceIncludes.split(lineBreak, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = line.trimmed().toInt(&ok);
        if (ok)
            forced.insert(i);
    }
    for (qsizetype i = 0; i < m_tab.rows.size(); ++i) {
        const QString m = moreFieldsPrefix + QString::number(i);
        // Aliases count from 0 but field categories from 1: with the prefix MF, the third row is
        // alias MF2 on category 3.
        const QString n = QString::number(i + 1);
        if (m_tab.rows.at(i).op == foIsBlank || forced.contains(int(i)))
            g.From().AddItem(QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ PROFMOREFIELD %1 ON "
                                            "%1.MOREFIELDCAT_LINKNO+0 =%2 AND %3.PROFILENO=%1.PROFILE_LINKNO")
                                 .arg(m, n, profPrefix));
        else if (m_tab.rows.at(i).op != foNoOp)
            g.From().AddItem(QStringLiteral("LEFT JOIN PROFMOREFIELD %1 ON %3.PROFILENO=%1.PROFILE_LINKNO AND "
                                            "%1.MOREFIELDCAT_LINKNO+0=%2")
                                 .arg(m, n, profPrefix));
    }
}

bool MoreFieldTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &moreFieldsPrefix) const
{
    bool any = false;
    for (qsizetype i = 0; i < m_tab.rows.size(); ++i) {
        const TMoreFieldTabBuffer2::Row &r = m_tab.rows.at(i);
        if (r.op == foNoOp)
            continue;
        any = true;
        const QString f = moreFieldsPrefix + QString::number(i) + QStringLiteral(".FIELDVALUE");
        // NULL covers both an empty column and a profile with no row for this field, which the
        // LEFT JOIN keeps.
        if (r.op == foIsBlank)
            g.Where().AddItem(QStringLiteral("((%1 IS NULL) OR (%1=''))").arg(f));
        else if (r.op == foIsNotBlank)
            g.Where().AddItem(QStringLiteral("(%1 IS NOT NULL) AND (%1<>'')").arg(f));
        else
            g.Where().BuildExpStr(r.op, f, r.text, true, true, true);
    }
    return any;
}
