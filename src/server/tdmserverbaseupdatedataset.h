#pragma once

#include "data/updatekind.h"
#include "server/tdmserverbasedataset.h"
#include "server/writestatements.h"

#include <QHash>
#include <QString>

#include <functional>

/**
 * The server module of a table that is also written. On top of the dataset
 * module it applies a client's changes (a delta: a dataset whose pending
 * changes are the rows to write, e.g. loadDelta of the client's dataset, or
 * the JSON delta form): new rows get generator keys and their nested rows the
 * new parent key, then every level writes its deletions first, then its
 * modifications and insertions in row order, each followed by its nested
 * rows, with INSERT, UPDATE and DELETE statements generated from the field
 * definitions, all in one "ApplyUpdates" transaction. Any failing row rolls
 * the whole apply back; its message names the table and the record, is kept
 * for GetExceptionMsg and reaches the caller.
 *
 * Generated UPDATE and DELETE statements match on the primary key and
 * AGENCY_LINKNO; AGENCY_LINKNO is always bound to the session's agency, never
 * taken from the delta. Declare the agency column with AddAgencyLinkNo so
 * that inserts write it.
 *
 * Nested rows are checked as if they stood alone: a parent row the client
 * left unchanged (or modified) is read again in the apply transaction by its
 * key and the session's agency ("The linked record does not exist." when it
 * is not there), an unchanged parent of changed rows runs its level's
 * OnBeforeProcessUpdates as a modification, and every nested row's link to
 * its parent takes the parent's key, whatever the delta sent, in the written
 * values and in the WHERE of its UPDATE and DELETE.
 *
 * A derived module declares its table in CreateVelorFieldDefs (call the base
 * first: it sets the insert, update and delete flags and the statements) and
 * adds rules through the definitions' events (OnBeforeUpdateDataRow,
 * OnProcessUpdates, …), OnUpdateDataRow, or the virtual operations below.
 */
class TdmServerBaseUpdateDataset : public TdmServerBaseDataset
{
public:
    using UpdateDataRowHandler = std::function<void(DataSet &dataSet)>;

    TdmServerBaseUpdateDataset();
    ~TdmServerBaseUpdateDataset() override;

    // --- writing ---------------------------------------------------------------
    /**
     * Writes the changes of `delta` (which the module edits: keys, defaults)
     * and answers the key of the first parent row written, 0 when the delta
     * holds no change.
     */
    qint64 ApplyUpdates(DataSet &delta);
    /// The same for {"deltaDataset": …} JSON text.
    qint64 ApplyUpdatesJSON(const QString &deltaDatasetJSONStr);
    /// Deletes the record of that key (of the session's agency); empty text on success.
    QString DeleteRecord(qint64 recNo);
    /// Per-row preparation of a delta: keys, defaults, events.
    void OnUpdateData(DataSet &dataSet);
    /// Opens and closes an apply for a module whose definitions are linked into another's.
    void DoBeforeApplyUpdates();
    void DoAfterApplyUpdates();
    const UpdateDataRowHandler &OnUpdateDataRow() const { return fOnUpdateDataRow; }
    /// When set, replaces the standard per-row preparation.
    void SetOnUpdateDataRow(UpdateDataRowHandler handler) { fOnUpdateDataRow = std::move(handler); }
    bool RollbackInProgress() const { return fRollbackInProgress; }
    qint64 ProviderRecNo() const { return fProviderRecNo; }

    /**
     * Raises "No Permission To View Full CC Number" unless allowed, and
     * "Record Not Found." for a key that names no record of the module's
     * table in the session's agency; writes an audit row; empty text.
     */
    QString DecryptCCNo(qint64 ccRecNo, qint64 parentRecNo);
    /**
     * Stores a card or account number of the current delta row masked in
     * `fieldName` and enciphered in `encryptedFieldName`, when it is new or
     * changed (or `force`). A text that is already masked is never enciphered.
     */
    void EncryptCardField(DataSet &delta, const QString &fieldName, bool force, bool isCC, bool mask,
                          const QString &encryptedFieldName);
    /// Loads the record of that key into the result dataset.
    DataSet &GetDataForRecNo(qint64 recNo);

    // In-memory edit session on the result dataset; no database transaction is open in between.
    void StartEditTransaction(const QString &paramName = {});
    void CommitEditTransaction();
    void RollbackEditTransaction();

    // --- statements ---------------------------------------------------------------
    /// Each for the module's definitions, or `fieldDefs`.
    QString BuildInsertSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs = nullptr) const;
    /// Only the columns changed in the current row of `delta` when given.
    QString BuildUpdateSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs = nullptr, const DataSet *delta = nullptr) const;
    QString BuildDeleteSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs = nullptr) const;
    /// Generates the statements of `fieldDefs` and of every nested table below it.
    void PrepareQueries(TVelorFieldDefs &fieldDefs);

    // --- overridable operations (slot order) -------------------------------------
    virtual void BeginApplyUpdates();
    virtual void EndApplyUpdates();
    /// Writes the current delta row of the table named `datasetName` (empty: the module's own).
    virtual void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName);
    virtual QString DoDeleteRecord(qint64 recNo);
    virtual QString ViewEncryptedField(const QString &tableName, const QString &encryptedField, qint64 recNo,
                                       qint64 parentRecNo, const QString &description, const QString &caption);

    void AfterCreateHook() override;
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;

protected:
    ServerQuery &InsertQuery() { return *m_insertQuery; }
    ServerQuery &UpdateQuery() { return *m_updateQuery; }
    ServerQuery &DeleteQuery() { return *m_deleteQuery; }
    /// Scratch dataset for descendants.
    DataSet &CopyCDSQuery() { return m_copyCDSQuery; }

    /// Keeps the first message, logs it and marks the apply for rollback.
    void HandleUpdateError(const QString &msg, const QString &operation);
    /// Runs `work` in the apply transaction: committed when it succeeds, else rolled back and the failure passed on.
    void RunInApplyTransaction(const QString &operation, const std::function<void()> &work);
    /// Writes the current row by the generated statements of `fieldDefs`.
    void ProcessDeltasFromFieldDefs(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &fieldDefs);
    /// Deleted rows first, then the others in order, each followed by its nested rows.
    void ProcessDeltaDataset(DataSet &delta, TVelorFieldDefs &fieldDefs);
    /// Per-row preparation of one level; answers the first key assigned or found.
    qint64 UpdateDataRows(DataSet &dataSet, TVelorFieldDefs &fieldDefs);
    /// A generator key for an inserted row with a key of 0 or less, handed to its new child rows.
    qint64 AssignGeneratorKey(DataSet &dataSet, const QString &fieldName, TVelorFieldDefs &fieldDefs);
    void ExecDeleteQuery(ServerQuery &query);

private:
    /// Whether `recNo` keys a row of the module's table (of the session's agency, where the table has one).
    bool ownsRecord(qint64 recNo);
    ServerQuery &statementOf(TVelorFieldDefs &fieldDefs, UpdateKind kind);
    /// Raises "The linked record does not exist." unless the current row of `delta` is a row of the agency.
    void verifyParentRow(DataSet &delta, TVelorFieldDefs &fieldDefs);
    /// The links of `childDefs` to their parent, each with the parent row's key value.
    static QList<QPair<QString, QVariant>> parentLinksOf(DataSet &parent, TVelorFieldDefs &parentDefs,
                                                         TVelorFieldDefs &childDefs);
    /// Binds the links of the nested level being written to the parent's key.
    void bindParentLinks(Params &params) const;
    QString recordText(const DataSet &delta, const TVelorFieldDefs &fieldDefs) const;
    void forEachLinkedModule(const std::function<void(TdmServerBaseUpdateDataset &module)> &action);
    /// The definitions of the nested dataset `datasetName` among the module's own, or nullptr.
    TVelorFieldDefs *nestedDefs(const QString &datasetName);

    UpdateDataRowHandler fOnUpdateDataRow;
    bool fRollbackInProgress = false;
    qint64 fProviderRecNo = 0;
    DataSet m_copyCDSQuery;
    ServerQuery *m_insertQuery = nullptr;
    ServerQuery *m_updateQuery = nullptr;
    ServerQuery *m_deleteQuery = nullptr;
    bool m_applyOpen = false;
    /// While a nested level is written: its link columns and the parent's key.
    QList<QPair<QString, QVariant>> m_parentLinks;
    /// The generated texts of each table of the definitions, by its definitions.
    static constexpr qsizetype MaxWriteTexts = 256;
    QHash<const TVelorFieldDefs *, GeneratedWriteTexts> m_writeTexts;
    /// nestedDefs() by name, as found while the definitions kept their shape (see m_nestedDefsShape).
    QHash<QString, const TVelorFieldDef *> m_nestedDefs;
    const TVelorFieldDefs *m_nestedDefsRoot = nullptr;
    quint64 m_nestedDefsShape = 0;
};
