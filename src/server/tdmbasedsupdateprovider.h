#pragma once

#include "data/updatekind.h"
#include "server/recordstamps.h"
#include "server/tdmbasedsprovider.h"

#include <QHash>
#include <QJsonObject>

#include <exception>

/**
 * A row of an apply failed. message() names the row and says why; the
 * failure itself (a permission refusal, a database error) is original().
 */
class EApplyUpdatesError : public Exception
{
public:
    EApplyUpdatesError(const QString &message, const QString &detail, std::exception_ptr original);

    std::exception_ptr original() const { return m_original; }

private:
    std::exception_ptr m_original;
};

/// Whether `error`, or the failure an apply error stands for, is another transaction holding the row.
bool IsLockConflict(const std::exception &error);

/**
 * The provider module that also writes. A client module sends the changed
 * rows of its dataset (a delta, DataSet::loadDelta) to ApplyUpdates; every
 * changed row, nested rows included, reaches BeforeUpdateRecordHook once,
 * inside one transaction "ApplyUpdates": an inserted or modified row before
 * its nested rows, a deleted row after them, nested fields in field order.
 * The first failing row rolls the transaction back and ends the apply; its
 * message, naming the record, is kept for GetExceptionMsg and reaches the
 * caller as EApplyUpdatesError. ApplyUpdates answers the record number the
 * module's own row handling reported (ProviderRecNo), and keys given to new
 * rows are written into the delta, so they travel back with it.
 *
 * What a derived module provides: BeforeUpdateRecordHook (the base writes
 * nothing), usually running ProcessDeltas with statements prepared in
 * AfterCreateHook by PrepareUpdateQueries. Every generated statement binds
 * AGENCY_LINKNO from the session when built by agency, and an update or
 * delete that finds no row fails instead of passing silently. A top row the
 * client left unchanged, sent as the parent of changed nested rows, is read
 * again by its key (and the agency, where its table has one) in the apply
 * transaction: the apply fails with "The linked record does not exist."
 * when it is not there.
 */
class TdmBaseDSUpdateProvider : public TdmBaseDSProvider
{
public:
    TdmBaseDSUpdateProvider();
    ~TdmBaseDSUpdateProvider() override;

    /**
     * Applies the changed rows of `delta` (see the class notes) and answers
     * the record number for the client. Raises the first failure after
     * rolling everything back.
     */
    qint64 ApplyUpdates(DataSet &delta);
    /// Deletes one record by its key (and the session's agency) in a transaction of its own.
    void DeleteRecord(qint64 recNo);
    qint64 ProviderRecNo() const { return fProviderRecNo; }
    bool RollbackInProgress() const { return fRollbackInProgress; }
    /**
     * The stamps the last apply wrote on the record's own row, by column (times as ISO text, UTC, to the
     * millisecond; the saving user's name as text); empty when it wrote none. The client's copy of the row takes them, so that its
     * next save is checked against what is stored.
     */
    const QJsonObject &AppliedStamps() const { return m_appliedStamps; }
    /**
     * What the last apply stored that the client did not send (AppliedRows: the keys it gave new rows and
     * the values it wrote), for the client's copy of the record; empty when it stored everything as sent.
     */
    const QJsonObject &AppliedRowValues() const { return m_appliedRows; }

    ServerQuery &InsertQuery() { return *m_insertQuery; }
    ServerQuery &UpdateQuery() { return *m_updateQuery; }
    ServerQuery &DeleteQuery() { return *m_deleteQuery; }

    /**
     * "Insert Into T (columns) values (:columns)" over `shape`, without
     * nested fields, the synchronisation columns and `excludeFields`; without
     * `byAgency` also without AGENCY_LINKNO.
     */
    virtual QString BuildInsertSQL(const FieldDefs &shape, const QString &tableName, bool byAgency,
                                   const QString &excludeFields);
    /// "Update T set C=:C, … where keys" never assigning keys, Agency_LinkNo or the synchronisation columns.
    QString BuildUpdateSQL(const FieldDefs &shape, const QString &tableName, bool byAgency,
                           const QString &excludeFields, const QString &keyFields);
    /// "Delete from T where keys".
    QString BuildDeleteSQL(const QString &tableName, const QString &keyFields, bool byAgency);

protected:
    void CreateParams(Params &params) override;
    void CreateQueryParams(Params &params) override;

    // --- overridable operations (slot order) --------------------------------------
    /// Writes one changed row; the base only reports it applied.
    virtual void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind);
    /// Starts the transaction "ApplyUpdates" (holding the connection).
    virtual void BeforeApplyUpdates();
    /// Commits it unless a row failed.
    virtual void AfterApplyUpdates();
    /**
     * A top row the client left unchanged, sent as the parent of changed nested rows: the base raises "The
     * linked record does not exist." unless it is a row of the agency, as the server reads it now.
     */
    virtual void ApplyUnchangedTopRow(DataSet &delta);
    virtual QString GetNonInsertFields() const;
    virtual QString GetNonUpdateFields() const;
    virtual void InternalDeleteRecord(qint64 recNo);

    // --- provider events ------------------------------------------------------------
    void MainDataSetProviderBeforeApplyUpdates();
    void MainDataSetProviderBeforeUpdateRecord(DataSet &sourceDS, DataSet &deltaDS, UpdateKind updateKind,
                                               bool &applied);
    /// Commits and hands back the record number.
    void MainDataSetProviderAfterApplyUpdates(qint64 &ownerData);
    /// Runs the hook for one row; a failure keeps its message, rolls back and passes on.
    void DoProcessUpdates(DataSet &sourceDS, DataSet &deltaDS, UpdateKind updateKind, bool &applied);

    // --- helpers for concrete modules -------------------------------------------------
    /// Sets the text of each given statement (a null one is left alone).
    void PrepareUpdateQueries(const FieldDefs &shape, ServerQuery *insertQuery, ServerQuery *updateQuery,
                              ServerQuery *deleteQuery, const QString &tableName, const QString &keyFields,
                              const QString &insertExclude, bool byAgency, const QString &updateExclude = {});
    /// The generated write statements of one nested dataset; those not asked for stay null.
    struct NestedStatements
    {
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
    };
    /**
     * Creates the statements "Insert<nestedField>", "Update<nestedField>" and
     * "Delete<nestedField>" that `kinds` asks for and generates them, bound to
     * the session's agency, over the nested dataset `nestedField` (at any depth
     * of MainCDSQuery's shape) less `insertExclude`.
     */
    NestedStatements PrepareNestedStatements(const QString &nestedField, const QString &tableName,
                                             const QString &keyFields, const QString &insertExclude,
                                             const QString &updateExclude, bool insert = true, bool update = true,
                                             bool remove = true);
    /**
     * Runs the statement of the current delta row's kind (none when the
     * statement is null or empty): an insert from the row's values, an update
     * from its effective values (keys as loaded) followed by its changed large
     * objects, a delete from its loaded values.
     */
    void ProcessDeltas(DataSet &delta, UpdateKind updateKind, const QString &updateExclude, bool byAgency,
                       const QString &keyFields, const QString &tableName, ServerQuery *deleteQuery,
                       ServerQuery *updateQuery, ServerQuery *insertQuery);
    /// Runs a write that must change exactly one row, else raises OneRowFailure(kind).
    void ExecuteOneRow(ServerQuery &query, UpdateKind kind);
    /// "Error Inserting record", "Error Updating record" or "Error Deleting record".
    static QString OneRowFailure(UpdateKind kind);
    /**
     * Runs `query` for the current delta row, exactly one row (else OneRowFailure): an insert from the
     * row's values, an update from its effective values with `keyField` as loaded (and only while the row
     * is still stored as loaded, RequireRowAsLoadedBy), a delete from its loaded values; AGENCY_LINKNO is
     * the session's agency.
     */
    void WriteDeltaRow(ServerQuery &query, DataSet &delta, UpdateKind kind, const QString &keyField = {});
    /**
     * Raises OneRowFailure(kind) unless `sql` (a count bound by :PARENTNO and :AGENCY_LINKNO) answers
     * exactly one, so a nested row only joins a parent of the session's agency. Read in the apply's own
     * transaction, which sees the parents it has just written; each text is prepared once per module.
     */
    void RequireOwnedParent(const QString &sql, const QVariant &parentKey, UpdateKind kind);
    /**
     * Binds every parameter of an update but AGENCY_LINKNO from the delta row:
     * `keyField` as loaded, so that a key edited on the client never reaches
     * another row, the others with their effective values; then the session's agency.
     */
    void BindUpdateByLoadedKey(Params &params, const DataSet &delta, const QString &keyField);
    /**
     * Sets `column` of the record's own delta row to the server's stamp (LoadedRowCheck::stampNow) before
     * the row is written; the stamp it was loaded with stays its old value, for the check. The apply answers
     * the new stamp (AppliedStamps).
     */
    void StampRecordRow(DataSet &delta, const QString &column);
    /**
     * Adds a value the server wrote on the record's own row to the apply's answer (AppliedStamps): a time
     * as ISO text in UTC to the millisecond, any other value as text.
     */
    void KeepAppliedStamp(const QString &column, const QVariant &value);
    /**
     * Writes the stamps that the declaration of `table` names on the current delta row (RecordStamps),
     * as the session's login, before the row is written; those of the record's own row are answered with
     * the apply (AppliedStamps).
     */
    void StampDeclaredRow(DataSet &delta, const TableDecl &table, UpdateKind kind,
                          TypedCreation typed = TypedCreation::Replaced);
    /// Writes every changed blob or memo field of the row.
    void UpdateBlobColumns(const DataSet &delta, const QString &tableName, bool byAgency, const QString &keyFields);
    /**
     * Enciphers the row's `column` into `encryptedColumn` (with `isCC` also
     * storing the masked number in `column`); nothing unless `force` or the
     * column changed. Raises "Error Updating <table> Encrypted Fields" unless
     * exactly one row was written.
     */
    bool UpdateEncryptedColumn(const DataSet &delta, const QString &tableName, bool force, bool isCC, bool byAgency,
                               const QString &maskedText, const QString &keyFields, const QString &encryptedColumn,
                               const QString &column);
    /// The key field that names a changed row of nested dataset `level` in AppliedRowValues (empty
    /// `level`: the record's own row); empty when the level answers only its keys.
    virtual QString AnsweredKeyField(const QString &level) const;
    /// Fields whose written values never travel back (secrets, enciphered forms).
    virtual QStringList UnansweredFields() const { return {}; }
    /// How a failure names the row: the table (or nested dataset) and its key values.
    virtual QString DescribeDeltaRecord(const DataSet &delta) const;

    qint64 fProviderRecNo = 0;
    bool fRollbackInProgress = false;

private:
    QJsonObject m_appliedStamps;
    QJsonObject m_appliedRows;
    void applyLevel(DataSet &sourceDS, DataSet &delta);
    void applyRow(DataSet &sourceDS, DataSet &delta, UpdateKind updateKind);
    /// Raises "The linked record does not exist." unless the unchanged top row of `delta` is a row of the agency.
    void verifyUnchangedRow(DataSet &delta);

    ServerQuery *m_insertQuery = nullptr;
    ServerQuery *m_updateQuery = nullptr;
    ServerQuery *m_deleteQuery = nullptr;
};
