#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "features/query/server/dialogcontrolrows.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <functional>

/**
 * A provider module whose records own saved templates (DIALOG rows, nested as
 * "qDialogs") and their values (CONTROL rows, nested as "qControls"): a saved
 * view, a reminder batch. It reads owners, templates and values with one
 * joined SELECT (`m_fetch`, which keeps trailing blanks) and writes them
 * through the statements of DialogControlQueries with the provider's own
 * steps; the module adds its owner's table, its fetch text and its rules.
 * `Base` is the module's provider base (TdmBaseDSUpdateProvider or one of its
 * descendants).
 */
template <class Base>
class DialogOwnerProvider : public Base
{
public:
    static QString DialogsField() { return QStringLiteral("qDialogs"); }
    static QString ControlsField() { return QStringLiteral("qControls"); }

protected:
    DialogOwnerProvider()
        : m_fetch(this->CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly)),
          m_dialogQueries([this](const QString &name) -> ServerQuery & { return this->CreateWriteQuery(name); })
    {
        // Saved texts keep their trailing blanks.
        m_fetch.setTrimTrailingBlanks(false);
    }

    /// The owner's columns with its templates and their values nested under them.
    void addOwnerFieldDefs(FieldDefs &fieldDefs, const TableDecl &owner)
    {
        addRecordColumns(fieldDefs, owner);
        FieldDefs &dialogs = addNested(fieldDefs, DialogsField());
        addRecordColumns(dialogs, QueryTables::Dialog);
        // A sized text field would cut a long name or value on the way; the apply refuses it instead.
        addRecordColumns(addNested(dialogs, ControlsField()), QueryTables::Control,
                         {QueryTables::ControlCols::ControlName, QueryTables::ControlCols::TextValue});
    }

    /// Opens the fetch, its parameters set, on the session's agency and nests its joined rows into
    /// `dataSet` as `nesting` says (the nested fields' names are set here); `dataSet` stands on its first row.
    void openNested(DataSet &dataSet, DialogControlNesting nesting)
    {
        this->Binder().bindAgency(m_fetch.params());
        this->LogQueryStart(m_fetch);
        this->LogQueryParams(m_fetch);
        m_fetch.open(this->GetDatabaseDM());
        nesting.dialogsField = DialogsField();
        nesting.controlsField = ControlsField();
        NestDialogControlRows(m_fetch, dataSet, nesting);
        dataSet.first();
    }

    /// The apply's steps the provider takes itself (a new row's key, the owner check, the one-row write),
    /// with `applyOwner` writing a row of the owner's own table.
    DialogControlApply providerApply(std::function<void(DataSet &delta, UpdateKind kind)> applyOwner)
    {
        DialogControlApply apply;
        apply.applyOwner = std::move(applyOwner);
        apply.assignKey = [this](DataSet &delta, const TableDecl &table, const QString &childKeyField) {
            qint64 key = 0;
            this->AssignNewKey(delta, table, childKeyField, key);
        };
        apply.requireOwnedParent = [this](const QString &sql, const QVariant &parentKey, UpdateKind kind) {
            this->RequireOwnedParent(sql, parentKey, kind);
        };
        apply.writeRow = [this](ServerQuery &query, DataSet &delta, UpdateKind kind, const QString &keyField) {
            this->WriteDeltaRow(query, delta, kind, keyField);
        };
        return apply;
    }

    /// Writes the delta row at its level: the owner's, a template's (linked by `ownerLink`) or a value's.
    void applyNested(DataSet &delta, UpdateKind kind, const DialogControlStatements &statements,
                     const QString &ownerLink, const DialogControlApply &apply)
    {
        m_dialogQueries.ApplyDelta(delta, kind, statements, ownerLink, DialogsField(), ControlsField(), apply);
    }

    ServerQuery &m_fetch;
    DialogControlQueries m_dialogQueries;
};
