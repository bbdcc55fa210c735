#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <functional>

/**
 * The change-log rows of one record of the agency (USERID, TIME_STAMP,
 * FIELDNAME, LOGACTION, OLDVALUE, NEWVALUE, DESCRIPTION, TABLENAME), oldest
 * first, in the main dataset.
 */
class TdmChangeLogClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmChangeLogClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmChangeLogClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the rows of record `RecNo` of table `TableName`; the main dataset stays open.
    void RunChangeLogQuery(qint64 RecNo, const QString &TableName);

    /// Stores one entry: table, action, record, description, field name, old value.
    using EntryWriter = std::function<void(const QString &, const QString &, qint64, const QString &,
                                           const QString &, const QString &)>;
    /// The writer of the entries (the connection's application methods); without one the writes raise.
    void SetEntryWriter(EntryWriter writer) { m_writer = std::move(writer); }

    /// An entry of `LogAction` on record `RecNo` of `TableName` with `Description`.
    void LogChange(qint64 RecNo, const QString &TableName, const QString &LogAction, const QString &Description);
    /// A "View Encrypted Field" entry: field `FieldName` of the record, with the value as it was shown (masked).
    void LogView(qint64 RecNo, const QString &TableName, const QString &FieldName, const QString &OldValue);

private:
    EntryWriter m_writer;
};
