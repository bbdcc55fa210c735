#pragma once

#include <QString>
#include <QStringList>

#include <map>

class DataSet;
class ServerQuery;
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
    /// As Require, for an update that finds its one row (key `keyField`) by its own WHERE.
    void RequireBy(const DataSet &delta, const ServerQuery &update, const QString &keyField);

private:
    /// The update's assigned columns that a check can compare.
    const QStringList &comparedColumns(const ServerQuery &update);
    QStringList writtenColumnsCompared(const ServerQuery &update) const;
    struct CheckTexts
    {
        QString check;
        QString exists;
    };
    /// The check and exists texts of Require for the current delta row, made once per row shape.
    const CheckTexts &checkTexts(const DataSet &delta, const QStringList &written, const QString &tableName,
                                 const QString &keyFields, bool byAgency);
    /// Runs the check `sql` for the delta row; a row it does not take that `existsSql` finds is refused.
    void requireTaken(const DataSet &delta, const QString &sql, const QString &existsSql);

    TdmBaseDataSnap &m_module;
    /// comparedColumns() by the written table and the update's text.
    std::map<QString, QStringList> m_comparedByText;
    /// checkTexts() by table, keys, compared columns (their place in m_comparedByText) and row shape.
    std::map<QString, CheckTexts> m_checkTexts;
};
