#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class DatabaseQuery;
class FbAttachment;
class FbTransaction;
class Params;
struct TableDecl;

/**
 * The rule every write of a declared table keeps: a link column whose
 * declaration names its target (ColumnDecl::to) holds the key of a row of
 * the writer's own agency, or nothing. A statement generated from a table's
 * declaration carries the table (ServerQuery::setWrites), and the check runs
 * in the write's own transaction just before the statement, so a key of
 * another agency, or of no row at all, never gets stored, whichever module
 * or client sent it.
 *
 * An update may keep a link the row holds already (a row stored before the
 * rule, or by the database itself); it may not set a new one that breaks it.
 */
namespace LinkedRows {

/// "The linked record does not exist."
QString refusal();

/**
 * The check statements of one writer, each prepared once on `attachment`.
 * The owner clears it when it gives up its own prepared statements (before
 * the connection can go away).
 */
struct Statements
{
    FbAttachment *attachment = nullptr;
    QHash<QString, std::shared_ptr<DatabaseQuery>> byText;
    void clear()
    {
        byText.clear();
        attachment = nullptr;
    }
};

/**
 * Raises ERecordNotExist with refusal() unless every targeted link of
 * `table` bound in `params` to a key names a row of `agencyNo` (for an
 * `update`, or the value the updated row holds already). The columns named
 * in `leftOut` are not looked at. With `kept`, the check statements stay
 * prepared there for the next write.
 */
void check(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, bool update,
           const Params &params, qint64 agencyNo, Statements *kept = nullptr, const QStringList &leftOut = {});

/// As check() for an update, looking only at the link columns named in `columns`.
void checkOnly(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, const Params &params,
               qint64 agencyNo, Statements *kept, const QStringList &columns);

/**
 * The link columns of `table` that the update `sql` does not set but finds
 * its row by, along with every key column and the agency column, each as
 * "Column=:Column" in a WHERE of nothing else. Such an update changes only a
 * row that holds the link already, which is what the check of an update
 * lets pass: the check of these columns is needed only when the update
 * changed no row. Empty for a text of another form.
 */
QStringList linksFoundBy(const TableDecl &table, const QString &sql);

} // namespace LinkedRows
