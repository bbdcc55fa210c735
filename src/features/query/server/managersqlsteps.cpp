/*
 * Supplies the small steps that statement builders combine: opening FROM, adding guarded WHERE and
 * ORDER BY items, deciding whether joins can repeat rows, and joining the parts of a union. The
 * functions work on the generator passed in. The one piece of shared state is the registry of
 * one-row joins, which RegisterOneRowJoins has to fill before NeedsDistinctRows can leave those
 * joins aside.
 */
#include "features/query/server/managersqlsteps.h"

#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"

#include "platform/exception.h"
#include "util/namedregistry.h"
#include "util/stringfuncs.h"


using namespace Qt::StringLiterals;

namespace ManagerSteps {

namespace {

// The aliases (upper case) of the joins RegisterOneRowJoins names.
NamedRegistry<bool> &oneRowJoins()
{
    // Built on first use, so registration also works during static initialisation, whatever its
    // order.
    static NamedRegistry<bool> registry;
    return registry;
}

} // namespace

void RegisterOneRowJoins(std::span<const char *const> aliases)
{
    for (const char *alias : aliases)
        oneRowJoins().Register(QString::fromLatin1(alias).toUpper(), true);
}

QString OneLineSQL(const TKSPlusSQLGenerator &s)
{
    return StringFuncs::ReplaceLineBreaks(s.SQL().join(u'\n'), QStringLiteral(" ")).trimmed();
}

QString PrefixOf(const TColList *columns, const QString &tableName)
{
    return columns ? columns->GetPrefixForTable(tableName) : TablePrefixOf(tableName);
}

// --- BuildSQL -------------------------------------------------------------------

void AddExistsSubSelect(TKSPlusSQLGenerator &g, const QString &keyColumn,
                        const std::function<void(TKSPlusSQLGenerator &sub)> &step)
{
    TKSPlusSQLGenerator sub;
    step(sub);
    // A step that added no FROM item has nothing to test, so g stays untouched and no EXISTS
    // without a table is written.
    if (sub.From().Count() < 1)
        return;
    sub.Select().Add(keyColumn);
    sub.Evaluate();
    g.Where().AddItem(QStringLiteral("EXISTS(") + OneLineSQL(sub) + u')');
}

QString PlainSelectItem(const TColItem &column, const QString &prefix)
{
    QString item = prefix + u'.' + column.FieldName;
    if (!column.FieldAlias.isEmpty() && column.FieldAlias.compare(column.FieldName, Qt::CaseInsensitive) != 0)
        item += u' ' + column.FieldAlias;
    return item;
}

bool NeedsDistinctRows(TKSPlusSQLGenerator &g)
{
    const TFromClause &from = g.From();
    const TSelectClause &select = g.Select();
    const auto selects = [&](const QString &alias) { return select.IndexOfStartsWith(0, alias + u'.') >= 0; };
    // Item 0 is the driving table, so the scan starts at the first join.
    for (int i = 1; i < from.Count(); ++i) {
        const QString item = from.Item(i);
        const int join = int(item.indexOf(QStringLiteral("JOIN "), 0, Qt::CaseInsensitive));
        if (join < 0)
            continue;
        // After "JOIN " come table, alias and ON: "LEFT JOIN ADDRESS A ON ..." gives table ADDRESS
        // and alias A. An item with fewer than three words there is passed over.
        const QStringList words = item.mid(join + 5).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 3)
            continue;
        const QString &table = words.at(0);
        const QString &alias = words.at(1);
        if (oneRowJoins().Find(alias.toUpper()))
            continue;
        // An item has to read JOIN table alias ON to count. If its alias is also absent from the
        // SELECT list, the rows it repeats would look identical in the result.
        const QString pattern = QStringLiteral("JOIN ") + table + u' ' + alias + QStringLiteral(" ON ");
        if (item.contains(pattern, Qt::CaseInsensitive) && !selects(alias))
            return true;
    }
    return false;
}

bool UniqueRowsNeeded(TKSPlusSQLGenerator &g, bool countOnly, bool distinctFlag)
{
    if (countOnly)
        return false;
    if (g.ManagerOverride == moResCard && g.From().Count() == 2)
        return false;
    if (!distinctFlag && !g.UseSelectDistinct)
        return false;
    if (g.AutoGenGroupByFromSelect || g.Having().Count() > 0)
        return false;
    return NeedsDistinctRows(g);
}

TManagerOverride StartStatement(TKSPlusSQLGenerator &g, const QString &from)
{
    const TManagerOverride entryOverride = g.ManagerOverride;
    if (g.ManagerOverride != moActivity)
        g.ManagerOverride = moNone;
    g.From().SetJoinedStatement(true);
    g.From().AddItem(from);
    return entryOverride;
}

void SetUniqueRows(TKSPlusSQLGenerator &g, bool countOnly, bool distinct, bool distinctRows)
{
    // Has to run before the flags are written, since UniqueRowsNeeded reads the
    // AutoGenGroupByFromSelect that is overwritten below.
    const bool unique = UniqueRowsNeeded(g, countOnly, distinct);
    g.Select().SetDistinct(unique && distinctRows);
    g.AutoGenGroupByFromSelect = unique && !distinctRows;
}

void AddWhereOnce(TKSPlusSQLGenerator &g, const QString &item)
{
    if (!item.isEmpty() && PositionOf(g.Where(), item) == 0)
        g.Where().AddItem(item);
}

QString IntListOrNoKey(const QString &commaText)
{
    // IN () is not valid SQL, so an empty list becomes 0: the blank text " " gives "0".
    const QString list = commaText.trimmed().isEmpty() ? QString() : SQLFuncs::IntListLiteral(commaText);
    return list.isEmpty() ? QStringLiteral("0") : list;
}

// --- BuildDatasetSQL ------------------------------------------------------------

void ResetKeepingGroupBy(TKSPlusSQLGenerator &g)
{
    const bool autoGroupBy = g.AutoGenGroupByFromSelect;
    g.ResetClauses();
    g.AutoGenGroupByFromSelect = autoGroupBy;
}

void AddResettableOnce(TCustomSQLClause &clause, const QString &text)
{
    if (PositionOf(clause, text) == 0)
        clause.AddItem(text, true);
}

int PositionStartingWith(const TCustomSQLClause &clause, const QString &text)
{
    // No match is -1 in the zero-based result, which the +1 turns into 0.
    return clause.IndexOfStartsWith(0, text) + 1;
}

int PositionOf(const TCustomSQLClause &clause, const QString &text)
{
    for (int i = 0; i < clause.Count(); ++i)
        if (clause.Item(i).compare(text, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

void AddOrderBy(TKSPlusSQLGenerator &g, const QString &key, bool descending)
{
    g.OrderBy().AddItem(descending ? key + QStringLiteral(" DESC") : key, true);
}

void AddOrderByPosition(TKSPlusSQLGenerator &g, int position, bool descending)
{
    if (position > 0)
        AddOrderBy(g, QString::number(position), descending);
}

void FinishUnionChain(TKSPlusSQLGenerator &g, QStringList &sql,
                      const std::function<void(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head)> &finishPart)
{
    bool appended = false;
    for (TKSPlusSQLGenerator *part = &g; part; part = part->UnionSelect.get()) {
        finishPart(*part, g);
        // Cleared after finishPart, which may have added an ORDER BY, and before Evaluate, which
        // would write it into the text.
        if (part->UnionSelect)
            part->OrderBy().Clear();
        part->Evaluate();
        if (part->Select().Count() > 0) {
            // A flag rather than a test on sql, because the caller's list may already hold lines,
            // and a first part without SELECT items must not leave a leading UNION.
            if (appended)
                sql << QStringLiteral("UNION");
            sql << part->SQL();
            appended = true;
        }
    }
}

} // namespace ManagerSteps
