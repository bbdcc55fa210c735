/*
 * Checks the links a write binds by running an exists query for each of them in the write's
 * transaction. check() and checkOnly() differ in the columns they let through to checkLinks(),
 * which composes the text, finds or prepares the statement, binds it and raises when no row comes
 * back. linksFoundBy() runs nothing; it reads an update's text and names the links whose check can
 * wait until the update is known to have changed no row.
 */
#include "server/linkedrows.h"

#include "data/databasequery.h"
#include "data/dataset/params.h"
#include "data/firebird/fbstatement.h"
#include "data/tabledeclaration.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

// These parameters share a statement with the updated table's key columns, which are bound under
// their own names, so neither may equal a key column's name.
const QString LinkParam = QStringLiteral("LINKEDKEY");
const QString AgencyParam = QStringLiteral("LINKEDAGENCY");
// Every table a link may name is an agency's own, kept under this column.
const QString TargetAgencyColumn = QStringLiteral("AGENCY_LINKNO");

/// The key columns of `table` when `params` binds each of them (an update's WHERE), else none.
QStringList boundKeys(const TableDecl &table, const Params &params)
{
    QStringList keys;
    for (const ColumnDecl *key : table.keyColumns()) {
        const Param *param = params.findParam(key->columnName());
        // One missing or null key empties the whole list. A partial key would match other rows as
        // well, and a link held by one of those would then pass as held by the updated row.
        if (!param || param->isNull())
            return {};
        keys << key->columnName();
    }
    return keys;
}

} // namespace

namespace LinkedRows {

QString refusal()
{
    return QCoreApplication::translate("LinkedRows", "The linked record does not exist.");
}

namespace {

/// check() over the targeted link columns for which `looked(column name)` holds.
template <typename Filter>
void checkLinks(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, bool update,
                const Params &params, qint64 agencyNo, LinkedRows::Statements *kept, Filter looked)
{
    // A prepared statement belongs to the attachment it was prepared on, so a writer that arrives
    // with another one starts with an empty store.
    if (kept && kept->attachment != &attachment) {
        kept->clear();
        kept->attachment = &attachment;
    }
    // An update's bound keys are read only once it holds a link to check: most writes hold none.
    std::optional<QStringList> boundKeyNames;
    const auto keysOfUpdate = [&]() -> const QStringList & {
        if (!boundKeyNames)
            boundKeyNames = update ? boundKeys(table, params) : QStringList();
        return *boundKeyNames;
    };
    const ColumnDecl *ownAgency = table.agencyColumn();
    for (const ColumnDecl &column : table.columns) {
        if (!column.targetTable || !column.targetKey || !looked(column.columnName()))
            continue;
        const Param *param = params.findParam(column.columnName());
        // A link that is not bound, or bound to NULL, names no row and needs no query; a key of 0
        // below is treated the same way.
        if (!param || param->isNull())
            continue;
        const qint64 key = param->value().toLongLong();
        if (key == 0)
            continue;
        // RDB$DATABASE is Firebird's system table of a single row, so the query below answers one
        // row when an exists clause holds and none otherwise, however many rows match inside.
        const QStringList &keys = keysOfUpdate();

        // Identifiers come from the declarations only; the values are bound.
        QString sql = QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from %1 where %2=:%3 and "
                                     "%4=:%5)")
                          .arg(QString::fromLatin1(column.targetTable), QString::fromLatin1(column.targetKey),
                               LinkParam, TargetAgencyColumn, AgencyParam);
        // The second clause lets an update keep a link its row already holds. For a table ORDERS
        // with key ORDERNO and link CLIENTNO bound to 12, it looks for the ORDERS row with that
        // ORDERNO and agency whose CLIENTNO is 12. An insert has no bound keys here and must
        // satisfy the first clause.
        if (!keys.isEmpty() && ownAgency) {
            QStringList stored{QStringLiteral("%1=:%2").arg(column.columnName(), LinkParam),
                               QStringLiteral("%1=:%2").arg(ownAgency->columnName(), AgencyParam)};
            for (const QString &name : keys)
                stored << QStringLiteral("%1=:%1").arg(name);
            sql += QStringLiteral(" or exists (select 1 from %1 where %2)")
                       .arg(table.tableName(), stored.join(QStringLiteral(" and ")));
        }
        std::shared_ptr<DatabaseQuery> prepared;
        if (kept) {
            // The whole text is the key, because it varies with the link column and with whether
            // the row's keys were bound. If preparing raises, the slot stays empty and the next
            // write tries again.
            std::shared_ptr<DatabaseQuery> &slot = kept->byText[sql];
            if (!slot)
                slot = std::make_shared<DatabaseQuery>(attachment, transaction, sql);
            prepared = slot;
        } else {
            prepared = std::make_shared<DatabaseQuery>(attachment, transaction, sql);
        }
        DatabaseQuery &query = *prepared;
        FbStatement &statement = query.statement();
        // A kept statement may still carry the values of an earlier write.
        statement.clearBindings();
        statement.bindValue(LinkParam, key);
        statement.bindValue(AgencyParam, agencyNo);
        for (const QString &name : keys)
            statement.bindValue(name, params.findParam(name)->value());
        // The statement may have been prepared in an earlier transaction, so the current one is
        // passed in to make the query see this write's own uncommitted rows.
        query.open(transaction);
        const bool found = !query.eof();
        // The cursor is closed before the refusal is raised, which leaves a kept statement ready
        // for the next write.
        query.close();
        if (!found)
            throw ERecordNotExist(LinkedRows::refusal());
    }
}

/// The column assigned by each "Column=value" of a SET list; false when the list holds an expression with
/// parentheses, whose commas could hide an assignment.
bool readAssigned(const QString &setList, QStringList &assigned)
{
    if (setList.contains(u'('))
        return false;
    for (const QString &assignment : setList.split(u',')) {
        const qsizetype equals = assignment.indexOf(u'=');
        // A piece without "=", or with nothing before it, makes the list unreadable. "A=:A, B=5"
        // gives A and B, since the value itself does not matter.
        if (equals <= 0)
            return false;
        assigned << assignment.left(equals).trimmed();
    }
    return true;
}

/// The columns of a WHERE made only of "Column=:Column" terms joined by "and"; false for any other WHERE.
bool readFoundBy(const QString &where, QStringList &columns)
{
    static const QRegularExpression conjunction(QStringLiteral("\\s+and\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression term(QStringLiteral("^\\s*(\\w+)\\s*=\\s*:(\\w+)\\s*$"));
    for (const QString &text : where.split(conjunction)) {
        const QRegularExpressionMatch match = term.match(text);
        // Both names must agree: "A=:A and B=:B" gives A and B, while "A=:B", "A=1" and "A=:A or
        // B=:B" are refused. Columns read before a refusal stay in the list, so the caller must
        // discard it.
        if (!match.hasMatch() || match.captured(1).compare(match.captured(2), Qt::CaseInsensitive) != 0)
            return false;
        columns << match.captured(1);
    }
    return true;
}

} // namespace

void check(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, bool update,
           const Params &params, qint64 agencyNo, Statements *kept, const QStringList &leftOut)
{
    checkLinks(attachment, transaction, table, update, params, agencyNo, kept,
               [&](const QString &name) { return !leftOut.contains(name, Qt::CaseInsensitive); });
}

void checkOnly(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, const Params &params,
               qint64 agencyNo, Statements *kept, const QStringList &columns)
{
    // Passing true for the update keeps the clause that accepts a link the row already holds.
    checkLinks(attachment, transaction, table, true, params, agencyNo, kept,
               [&](const QString &name) { return columns.contains(name, Qt::CaseInsensitive); });
}

QStringList linksFoundBy(const TableDecl &table, const QString &sql)
{
    const ColumnDecl *ownAgency = table.agencyColumn();
    const std::vector<const ColumnDecl *> keys = table.keyColumns();
    if (!ownAgency || keys.empty())
        return {};
    // The first group is greedy and runs to the last "where" of the text. With a subselect in the
    // WHERE it therefore takes in the opening parenthesis, and readAssigned() refuses the text.
    static const QRegularExpression shape(QStringLiteral("^\\s*update\\s+\\w+\\s+set\\s+(.*)\\s+where\\s+(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(sql);
    QStringList assigned, foundBy;
    if (!match.hasMatch() || !readAssigned(match.captured(1), assigned) || !readFoundBy(match.captured(2), foundBy))
        return {};
    const auto findsBy = [&](const QString &name) { return foundBy.contains(name, Qt::CaseInsensitive); };
    // The agency and every key must be among the terms; otherwise the update could reach rows
    // other than the one whose link is meant.
    if (!findsBy(ownAgency->columnName()))
        return {};
    for (const ColumnDecl *key : keys) {
        if (!findsBy(key->columnName()))
            return {};
    }
    QStringList links;
    for (const ColumnDecl &column : table.columns) {
        // For "update ORDERS set NOTE=:NOTE where ..." finding its row by key, agency and
        // CLIENTNO, the answer is CLIENTNO. If the SET list assigned CLIENTNO too, it would be
        // left out and stay with the ordinary check.
        if (column.targetTable && column.targetKey && findsBy(column.columnName())
            && !assigned.contains(column.columnName(), Qt::CaseInsensitive))
            links << column.columnName();
    }
    return links;
}

} // namespace LinkedRows
