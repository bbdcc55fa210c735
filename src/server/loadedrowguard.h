#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class DataSet;
class FieldNameIndex;
class ServerQuery;
struct TableDecl;
class TdmBaseDataSnap;

/**
 * Refuses a server module's update of a row that is no longer stored as it
 * was loaded (LoadedRowCheck): the check takes the row in the apply's
 * transaction just before the update, and a row changed or held by another
 * user raises DatabaseLockConflictError "Record not found or changed by
 * another user". Each check statement is kept, by its text, among the
 * module's statements.
 */
class LoadedRowGuard
{
public:
    explicit LoadedRowGuard(TdmBaseDataSnap &module);
    LoadedRowGuard(const LoadedRowGuard &) = delete;
    LoadedRowGuard &operator=(const LoadedRowGuard &) = delete;

    /// The check for the current delta row of `update` on `tableName`, found by `keyFields`.
    void Require(const DataSet &delta, const ServerQuery &update, const QString &tableName, const QString &keyFields,
                 bool byAgency = true);
    /**
     * Require and `update` (bound for the current delta row) in one statement, for an update "update T
     * set … where …" of `tableName`: the update runs with the check's conditions added to its WHERE, so
     * the save of a row stored as loaded costs no statement beyond its own update. Answers the rows it
     * changed, 0 for a row that is not there at all; a row that is there but no longer as loaded, or held
     * by another transaction, is refused as Require refuses it. None, with nothing run, when the update is
     * of another form or has nothing to compare: then Require comes before the update. The statement
     * binds the session's agency and is logged with the values of `maskedNames` hidden.
     */
    std::optional<qint64> UpdateAsLoaded(const DataSet &delta, ServerQuery &update, const QString &tableName,
                                         const QString &keyFields, bool byAgency = true,
                                         const QString &maskedNames = {});
    /// As Require, for an update that finds its one row (key `keyField`) by its own WHERE.
    void RequireBy(const DataSet &delta, const ServerQuery &update, const QString &keyField);
    /**
     * Whether a Require of this transaction took the row of `tableName` that the current delta row names
     * by `keyFields` (the agency's column left out), the keys unchanged, checked by agency when `byAgency`:
     * the row is there and held by this transaction until it ends.
     */
    bool Took(const DataSet &delta, const QString &tableName, const QStringList &keyFields, bool byAgency);

private:
    /// The update's assigned columns that a check can compare.
    const QStringList &comparedColumns(const ServerQuery &update);
    QStringList writtenColumnsCompared(const ServerQuery &update) const;
    struct CheckTexts
    {
        QString check;
        QString exists;
        /// What every takenKey() of the table and keys starts with, and the key names it goes on with.
        QString takenPrefix;
        QStringList takenKeyNames;
        /// The module's statements of the two texts, once a row has run them.
        ServerQuery *checkQuery = nullptr;
        ServerQuery *existsQuery = nullptr;
    };
    /// The column of `delta`'s structure that each of `written` names, -1 where none.
    const std::vector<int> &writtenColumns(const QStringList &written, const DataSet &delta);
    /// The check and exists texts of Require for the current delta row, made once per row shape.
    CheckTexts &checkTexts(const DataSet &delta, const QStringList &written, const QString &tableName,
                           const QString &keyFields, bool byAgency);
    /// Runs the check for the delta row; a row it does not take that the exists text finds is refused.
    /// Answers whether the check took the row.
    bool requireTaken(const DataSet &delta, CheckTexts &texts);
    /// The statement of UpdateAsLoaded for `update`'s text, with the conditions of `texts`; none when it has none.
    ServerQuery *checkedUpdate(const ServerQuery &update, const CheckTexts &texts, const QString &tableName,
                               const QString &keyFields, const QStringList &written, const DataSet &delta);
    /// Keeps the row of the current delta row as taken by this transaction.
    void keepTaken(const DataSet &delta, const CheckTexts &texts);
    /// The rows Require took, by table and agency check (`prefix`, takenPrefix()), key names (`names`,
    /// takenKeyNames()) and the delta row's loaded key values.
    static QString takenKey(const DataSet &delta, const QString &prefix, const QStringList &names);
    static QString takenPrefix(const QString &tableName, bool byAgency);
    /// The names of a list separated by commas, trimmed, without AGENCY_LINKNO, in capitals.
    static QStringList takenKeyNames(const QString &keyFields);
    /// Forgets the rows taken once the module's connection has started another transaction since.
    void forgetTakenOfEndedTransaction();

    TdmBaseDataSnap &m_module;
    /// comparedColumns() by the written table and the update's text.
    std::map<QString, QStringList> m_comparedByText;
    /// The last comparedColumns() of each update statement, with the text and table it was for.
    struct LastCompared
    {
        QString sql;
        const TableDecl *table = nullptr;
        const QStringList *columns = nullptr;
    };
    std::unordered_map<const ServerQuery *, LastCompared> m_lastCompared;
    /// writtenColumns() by the compared columns' entry in m_comparedByText, for the structure whose names
    /// it holds: the entry keeps those alive, so that no other structure can take their address.
    struct WrittenColumns
    {
        std::shared_ptr<const FieldNameIndex> names;
        std::vector<int> columns;
    };
    std::unordered_map<const QStringList *, WrittenColumns> m_writtenColumns;
    /// The key checkTexts() looks up, kept so that its room is made once.
    QString m_lookupKey;
    /// checkTexts() by table, keys, compared columns (their place in m_comparedByText) and row shape.
    std::unordered_map<QString, CheckTexts> m_checkTexts;
    /// checkedUpdate() by the check texts it adds the conditions of (entries of m_checkTexts); null: none.
    std::unordered_map<const CheckTexts *, ServerQuery *> m_checkedUpdates;
    /// takenKey() of each row Require took in the transaction counted m_takenInTransaction.
    QSet<QString> m_taken;
    quint64 m_takenInTransaction = 0;
};
