/*
 * Builds the SQL that stores DIALOG rows and their CONTROL rows under an owner table, turns joined
 * rows into nested datasets, and writes delta rows back. The constructor of
 * DialogControlStatements composes the texts, SetSql hands them to the queries, and from then on
 * ApplyDelta can route each delta row by its nesting level. Updates and deletes carry their agency
 * condition in the statement itself. Inserts are built without one, so they depend on the parent
 * count that runs before the write. Reading goes the other way: NestDialogControlRows walks one
 * ordered result and splits it into three levels.
 */
#include "features/query/server/dialogcontrolrows.h"

#include "data/dataset/dataset.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <QCoreApplication>

namespace ControlCols = QueryTables::ControlCols;
namespace DialogCols = QueryTables::DialogCols;

namespace {

// The first entry of `columns` is left out of SET by mid(1), so the list must start with the key.
// The key then appears only in WHERE, bound under its own name: for DIALOGNO the text reads "WHERE
// DIALOGNO=:DIALOGNO AND ...". All four arguments go into a single arg() call, which fills both
// uses of %3 and does not rescan inserted text for place markers.
QString updateOf(const QString &table, const QStringList &columns, const QString &keyColumn, const QString &scope)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=:%3 AND %4")
        .arg(table, assignmentList(columns.mid(1)), keyColumn, scope);
}

} // namespace

DialogControlStatements::DialogControlStatements(const QString &ownerTable, const QString &ownerKey,
                                                 const QString &dialogLink)
{
    // Correlated with the outer statement through the bare table name DIALOG, so it fits only
    // statements that update or delete DIALOG without an alias.
    const QString dialogScope =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 O WHERE O.%2=DIALOG.%3 AND O.AGENCY_LINKNO=:AGENCY_LINKNO)")
            .arg(ownerTable, ownerKey, dialogLink);
    // The path from CONTROL to the owner leads through DIALOG, hence the extra join compared with
    // dialogScope. CONTROL must likewise stay unaliased in the outer statement.
    const QString controlScope =
        QStringLiteral("EXISTS (SELECT 1 FROM DIALOG D JOIN %1 O ON O.%2=D.%3 WHERE D.DIALOGNO=CONTROL.DIALOG_LINKNO "
                       "AND O.AGENCY_LINKNO=:AGENCY_LINKNO)")
            .arg(ownerTable, ownerKey, dialogLink);

    const QStringList dialogs = recordColumnsOf(QueryTables::Dialog);
    dialogInsert = recordInsertSql(QueryTables::Dialog, false);
    dialogUpdate = updateOf(QStringLiteral("DIALOG"), dialogs, QStringLiteral("DIALOGNO"), dialogScope);
    dialogDelete = QStringLiteral("DELETE FROM DIALOG WHERE DIALOGNO=:DIALOGNO AND %1").arg(dialogScope);

    QStringList controls = recordColumnsOf(QueryTables::Control);
    controlInsert = recordInsertSql(QueryTables::Control, false);
    controlUpdate = updateOf(QStringLiteral("CONTROL"), controls, QStringLiteral("CONTROLNO"), controlScope);
    // Shortens the list in place, so controlUpdate, which needs the blob column, has to be built
    // before this step and controlUpdateNoBlob after it.
    controls.removeIf(
        [](const QString &name) { return name.compare(ControlCols::BlobValue, Qt::CaseInsensitive) == 0; });
    controlUpdateNoBlob = updateOf(QStringLiteral("CONTROL"), controls, QStringLiteral("CONTROLNO"), controlScope);
    controlDelete = QStringLiteral("DELETE FROM CONTROL WHERE CONTROLNO=:CONTROLNO AND %1").arg(controlScope);

    // Both counting texts name their parameter :PARENTNO whatever the key column is called, which
    // lets one requireOwnedParent step serve owners and dialogs alike.
    ownerOfAgency = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:PARENTNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
                        .arg(ownerTable, ownerKey);
    dialogOfAgency = QStringLiteral("SELECT COUNT(*) FROM DIALOG D JOIN %1 O ON O.%2=D.%3 "
                                    "WHERE D.DIALOGNO=:PARENTNO AND O.AGENCY_LINKNO=:AGENCY_LINKNO")
                         .arg(ownerTable, ownerKey, dialogLink);
}

// A value that exactly fills its column passes; with a declared size of 30, 30 characters are
// accepted and 31 throw. A null value reads as an empty string and passes. QString::size counts
// UTF-16 units, so a character outside the basic plane counts as two.
void RequireControlFits(const DataSet &delta)
{
    const QString name = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::ControlName)).toString();
    const QString text = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::TextValue)).toString();
    const int nameSize = ControlCols::ControlName.declaration().size;
    const int textSize = ControlCols::TextValue.declaration().size;
    if (name.size() > nameSize)
        throw Exception(QCoreApplication::translate("DialogControlStatements",
                                                    "The control name %1 is longer than %2 characters.")
                            .arg(name)
                            .arg(nameSize));
    if (text.size() > textSize)
        throw Exception(QCoreApplication::translate("DialogControlStatements",
                                                    "The value of control %1 is longer than %2 characters.")
                            .arg(name)
                            .arg(textSize));
}

// Binds references and owns no query, so the queries returned by `create` must outlive this
// object. They have no text from here until SetSql runs.
DialogControlQueries::DialogControlQueries(const std::function<ServerQuery &(const QString &name)> &create)
    : dialogInsert(create(QStringLiteral("qDialogsInsert")))
    , dialogUpdate(create(QStringLiteral("qDialogsUpdate")))
    , dialogDelete(create(QStringLiteral("qDialogsDelete")))
    , controlInsert(create(QStringLiteral("qControlsInsert")))
    , controlUpdate(create(QStringLiteral("qControlsUpdate")))
    , controlUpdateNoBlob(create(QStringLiteral("qControlsUpdateNoBlob")))
    , controlDelete(create(QStringLiteral("qControlsDelete")))
{
}

// The apply methods take the statements again for their parent counts, so pass them the same
// object as here; otherwise the checks and the writes could refer to different owner tables.
void DialogControlQueries::SetSql(const DialogControlStatements &statements)
{
    dialogInsert.setSql(statements.dialogInsert);
    dialogUpdate.setSql(statements.dialogUpdate);
    dialogDelete.setSql(statements.dialogDelete);
    controlInsert.setSql(statements.controlInsert);
    controlUpdate.setSql(statements.controlUpdate);
    controlUpdateNoBlob.setSql(statements.controlUpdateNoBlob);
    controlDelete.setSql(statements.controlDelete);
}

// Decides by assignment and not by content: without an assigned blob, the statement that names the
// blob column must not run, as it would overwrite the stored one.
ServerQuery &DialogControlQueries::ControlUpdateOf(const DataSet &delta)
{
    return delta.fieldByName(ControlCols::BlobValue).isAssigned() ? controlUpdate : controlUpdateNoBlob;
}

// A null `nested` must be ruled out first, since the later tests read its name. Names match
// regardless of case.
DialogControlLevel DeltaLevel(const Field *nested, const QString &dialogsField, const QString &controlsField)
{
    if (!nested)
        return DialogControlLevel::Owner;
    if (nested->fieldName().compare(dialogsField, Qt::CaseInsensitive) == 0)
        return DialogControlLevel::Dialog;
    if (nested->fieldName().compare(controlsField, Qt::CaseInsensitive) == 0)
        return DialogControlLevel::Control;
    return DialogControlLevel::Other;
}

namespace {

// Starts a new owner or dialog whenever its key differs from the previous row's. Rows of one key
// must therefore be adjacent, and -1 must not occur as a key. For (owner, dialog, control) rows
// (1,10,100), (1,10,101), (1,11,null), (2,null,null) it adds owners 1 and 2, dialogs 10 and 11
// under owner 1, and controls 100 and 101 under dialog 10.
void nestRows(DataSet &rows, DataSet &owners, const DialogControlNesting &nesting)
{
    DataSet dialogs;
    // Linked once, outermost level first. The loop never relinks, so it relies on each appended
    // row becoming the current one, under which the next level's rows are then added.
    dialogs.setDataSetField(&owners.fieldByName(nesting.dialogsField));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(nesting.controlsField));
    const QString dialogKey = DialogCols::DialogNo;
    const QString controlKey = ControlCols::ControlNo;
    const QStringList dialogColumns = recordColumnsOf(QueryTables::Dialog);
    const QStringList controlColumns = recordColumnsOf(QueryTables::Control);
    const bool withControls = rows.findField(controlKey) != nullptr;
    qint64 lastOwner = -1;
    qint64 lastDialog = -1;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 owner = rows.fieldByName(nesting.ownerKey).asLargeInt();
        if (owner != lastOwner) {
            appendFlatRow(rows, owners, nesting.ownerColumns, nesting.ownerAliases);
            lastOwner = owner;
        }
        const Field &dialog = rows.fieldByName(dialogKey);
        // An owner without dialogs still got its row above; only the nested levels are skipped.
        if (dialog.isNull())
            continue;
        if (dialog.asLargeInt() != lastDialog) {
            appendFlatRow(rows, dialogs, dialogColumns, nesting.dialogAliases);
            lastDialog = dialog.asLargeInt();
        }
        // Controls have no check for repeats, so the join must deliver each one once.
        if (withControls && !rows.fieldByName(controlKey).isNull())
            appendFlatRow(rows, controls, controlColumns);
    }
}

} // namespace

void NestDialogControlRows(ServerQuery &fetch, DataSet &owners, const DialogControlNesting &nesting)
{
    // Rows appended before an exception remain in `owners`; the caller sees the original
    // exception.
    try {
        nestRows(fetch.result(), owners, nesting);
    } catch (...) {
        fetch.close();
        throw;
    }
    fetch.close();
}

void DialogControlQueries::ApplyDialog(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                                       const QString &ownerLink, const DialogControlApply &apply)
{
    // The rule is optional, and calling an empty std::function would throw. The other steps are
    // called untested, so they must be set.
    const auto before = [&] {
        if (apply.beforeDialogWrite)
            apply.beforeDialogWrite(delta, kind);
    };
    switch (kind) {
    case UpdateKind::Insert:
        // The key comes first, and the dialog's controls are relinked to it through their link
        // column. The owner check and the rule follow, so an exception from either one stops the
        // row before it is written.
        apply.assignKey(delta, QueryTables::Dialog, ControlCols::Dialog_LinkNo);
        apply.requireOwnedParent(statements.ownerOfAgency, delta.fieldByName(ownerLink).value(), kind);
        before();
        apply.writeRow(dialogInsert, delta, kind, {});
        return;
    case UpdateKind::Modify:
        apply.requireOwnedParent(statements.ownerOfAgency, ParameterBinder::deltaValue(delta.fieldByName(ownerLink)),
                                 kind);
        before();
        apply.writeRow(dialogUpdate, delta, kind, DialogCols::DialogNo);
        return;
    // No parent count here: the scope inside dialogDelete limits which rows can go.
    case UpdateKind::Delete:
        before();
        apply.writeRow(dialogDelete, delta, kind, {});
        return;
    }
}

void DialogControlQueries::ApplyControl(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                                        const DialogControlApply &apply)
{
    const QString dialogLink = ControlCols::Dialog_LinkNo;
    // Runs before a key is assigned or anything is written. A delete stores no text, so its
    // lengths don't matter.
    if (kind != UpdateKind::Delete)
        RequireControlFits(delta);
    const auto before = [&] {
        if (apply.beforeControlWrite)
            apply.beforeControlWrite(delta, kind);
    };
    switch (kind) {
    case UpdateKind::Insert:
        // The child link is empty because no level is nested below a control.
        apply.assignKey(delta, QueryTables::Control, {});
        apply.requireOwnedParent(statements.dialogOfAgency, delta.fieldByName(dialogLink).value(), kind);
        before();
        apply.writeRow(controlInsert, delta, kind, {});
        return;
    case UpdateKind::Modify:
        apply.requireOwnedParent(statements.dialogOfAgency, ParameterBinder::deltaValue(delta.fieldByName(dialogLink)),
                                 kind);
        before();
        apply.writeRow(ControlUpdateOf(delta), delta, kind, ControlCols::ControlNo);
        return;
    case UpdateKind::Delete:
        before();
        apply.writeRow(controlDelete, delta, kind, {});
        return;
    }
}

void DialogControlQueries::ApplyDelta(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                                      const QString &ownerLink, const QString &dialogsField,
                                      const QString &controlsField, const DialogControlApply &apply)
{
    // The two field names must be those under which the rows were nested, or the delta falls to
    // Other and is passed over without an error.
    switch (DeltaLevel(delta.dataSetField(), dialogsField, controlsField)) {
    case DialogControlLevel::Owner:
        return apply.applyOwner(delta, kind);
    case DialogControlLevel::Dialog:
        return ApplyDialog(delta, kind, statements, ownerLink, apply);
    case DialogControlLevel::Control:
        return ApplyControl(delta, kind, statements, apply);
    case DialogControlLevel::Other:
        return;
    }
}
