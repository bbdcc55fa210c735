#pragma once

#include "data/updatekind.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DataSet;
class Field;
class ServerQuery;
struct TableDecl;

/// The write statements of the saved templates (DIALOG) and their values (CONTROL) kept under a record
/// of the agency's (a saved view, a reminder batch): every statement keeps to the owners of the
/// session's agency, so a row of another agency is never written.
struct DialogControlStatements
{
    /// `ownerTable`, `ownerKey` and `dialogLink` (the DIALOG column that names the owner) come from the
    /// code, never from a request.
    DialogControlStatements(const QString &ownerTable, const QString &ownerKey, const QString &dialogLink);

    QString dialogInsert;
    QString dialogUpdate;
    QString dialogDelete;
    QString controlInsert;
    QString controlUpdate;
    /// The update that keeps the stored blob, for a row that did not change it.
    QString controlUpdateNoBlob;
    QString controlDelete;
    /// Counts the owner :PARENTNO of the session's agency.
    QString ownerOfAgency;
    /// Counts the template :PARENTNO whose owner is the session's agency's.
    QString dialogOfAgency;
};

/// Refuses a control row whose name or text is longer than its column: nothing is cut to fit.
void RequireControlFits(const DataSet &delta);

/**
 * What the apply of templates and values takes from the module keeping them: its provider's steps (a new
 * row's generated key, the owner-of-the-agency check, the one-row write) and the module's own rule before
 * a template or a value is written (none: every row under the agency's owners may be written).
 */
struct DialogControlApply
{
    /// Writes a row of the owner itself (a saved view, a batch).
    std::function<void(DataSet &delta, UpdateKind kind)> applyOwner;
    std::function<void(DataSet &delta, const TableDecl &table, const QString &childKeyField)> assignKey;
    std::function<void(const QString &sql, const QVariant &parentKey, UpdateKind kind)> requireOwnedParent;
    std::function<void(ServerQuery &query, DataSet &delta, UpdateKind kind, const QString &keyField)> writeRow;
    std::function<void(DataSet &delta, UpdateKind kind)> beforeDialogWrite;
    std::function<void(DataSet &delta, UpdateKind kind)> beforeControlWrite;
};

/// The write statements of DialogControlStatements, each a statement of the module keeping the rows.
class DialogControlQueries
{
public:
    /// `create` makes a write statement of the module (its CreateWriteQuery) under the given name.
    explicit DialogControlQueries(const std::function<ServerQuery &(const QString &name)> &create);

    /// Sets each statement's text, once the module is created.
    void SetSql(const DialogControlStatements &statements);
    /// The update of a control row: the stored blob stays unless the row changed it.
    ServerQuery &ControlUpdateOf(const DataSet &delta);

    /**
     * Writes a template row of the delta: a new one gets its key (and its new values are relinked) and
     * joins only an owner of the session's agency, named by its column `ownerLink`; a changed one stays
     * under such an owner; the module's rule runs before each write.
     */
    void ApplyDialog(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                     const QString &ownerLink, const DialogControlApply &apply);
    /// Writes a value row of the delta the same way under a template of the agency's owners; a name or
    /// text longer than its column is refused (RequireControlFits); the stored blob stays unless the row
    /// changed it.
    void ApplyControl(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                      const DialogControlApply &apply);
    /// Writes the delta row at its level (DeltaLevel over the nested fields' names): the owner's through
    /// `apply.applyOwner`, a template's by ApplyDialog, a value's by ApplyControl; any other row is left.
    void ApplyDelta(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                    const QString &ownerLink, const QString &dialogsField, const QString &controlsField,
                    const DialogControlApply &apply);

    ServerQuery &dialogInsert;
    ServerQuery &dialogUpdate;
    ServerQuery &dialogDelete;
    ServerQuery &controlInsert;
    ServerQuery &controlUpdate;
    ServerQuery &controlUpdateNoBlob;
    ServerQuery &controlDelete;
};

/// Which rows an applied delta holds: the owner's, its templates' or their values'.
enum class DialogControlLevel { Owner, Dialog, Control, Other };

/// The level of a delta coming from `nested` (none: the owner's rows) under the nested fields' names.
DialogControlLevel DeltaLevel(const Field *nested, const QString &dialogsField, const QString &controlsField);

/// How the joined rows of owners, their templates and the templates' values are nested.
struct DialogControlNesting
{
    /// The owner's key column in the joined rows (BATCHNO, VIEWNO).
    QString ownerKey;
    QStringList ownerColumns;
    /// The owner's and the template's columns read from another name in the joined rows.
    QHash<QString, QString> ownerAliases;
    QHash<QString, QString> dialogAliases;
    /// The owner's nested dataset field of its templates and the template's of its values.
    QString dialogsField;
    QString controlsField;
};

/**
 * Appends the joined rows of the open `fetch` (ordered by owner, template, value, as the left joins
 * answer them) to `owners`: one row an owner, its templates in its nested dataset, their values in
 * theirs; then closes `fetch`, also when a row fails. Rows without a template or a value add none;
 * joined rows without the value columns add no values.
 */
void NestDialogControlRows(ServerQuery &fetch, DataSet &owners, const DialogControlNesting &nesting);
