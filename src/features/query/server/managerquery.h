#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/loadedrows.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>

class FbAttachment;

/// A manager statement: its SQL lines and the rows of its last open.
class ManagerQuery
{
public:
    explicit ManagerQuery(const QString &name) { m_rows.setName(name); }
    ManagerQuery(const ManagerQuery &) = delete;
    ManagerQuery &operator=(const ManagerQuery &) = delete;

    QString Name() const { return m_rows.name(); }
    QStringList &SQL() { return m_sql; }
    const QStringList &SQL() const { return m_sql; }
    DataSet &Rows() { return m_rows; }
    const DataSet &Rows() const { return m_rows; }
    bool IsOpen() const { return m_rows.isActive(); }
    void Close() { m_rows.close(); }

private:
    QStringList m_sql;
    DataSet m_rows;
};

/**
 * Runs one SELECT on a worker thread through the Firebird API, in a read-only
 * transaction of its own on the given attachment, and keeps what it read for
 * the thread that started it. A cancel from another thread goes to the
 * attachment (FbAttachment::cancelOperation); the statement then ends with
 * DatabaseCancelledError, kept as the failure.
 */
class ManagerFetch final : public QThread
{
public:
    /// What is read: every row, only their number, or the rows of the first `keyLimit` keys.
    struct Options
    {
        bool countOnly = false;
        /// With a limit above 0: reading stops before the first row of key number keyLimit + 1
        /// (the rows come ordered by the key column `keyColumn`).
        QString keyColumn;
        int keyLimit = 0;
        /// With a limit: a further key whose value in this column equals the last
        /// key's is a tie and is read as well (the top clients by sales).
        QString tieColumn;
        /// Whole-number result columns that keep amounts in hundredths: read as amounts (1234 is 12.34).
        QStringList centsColumns;
    };

    ManagerFetch(FbAttachment &attachment, QString sql, QVariantMap params, Options options);
    ~ManagerFetch() override;

    /// Called on the worker when the statement has ended, in success or failure.
    void setFinishedHandler(std::function<void()> handler) { m_finished = std::move(handler); }
    /// Reads on the calling thread instead (no worker).
    void runHere() { fetch(); }

    /// The rows read (not with countOnly); empty before the end or after a failure.
    std::optional<LoadedRows> &rows() { return m_rows; }
    qint64 rowCount() const { return m_rowCount; }
    std::exception_ptr failure() const { return m_failure; }

protected:
    void run() override { fetch(); }

private:
    void fetch();
    void read();

    FbAttachment &m_attachment;
    QString m_sql;
    QVariantMap m_params;
    Options m_options;
    std::function<void()> m_finished;
    std::optional<LoadedRows> m_rows;
    qint64 m_rowCount = 0;
    std::exception_ptr m_failure;
};
