#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/rowsource.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class DatabaseQuery;
class FbAttachment;
class ModuleConnectionHold;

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
 * A manager statement read on a worker thread, as its manager waits for it:
 * the wait is over once the rows to show are there (or the statement has
 * failed). A cancel from another thread goes to the attachment
 * (FbAttachment::cancelOperation); the statement then ends with
 * DatabaseCancelledError, kept as the failure.
 */
class ManagerRead
{
public:
    virtual ~ManagerRead() = default;
    /// Called once on the worker when the wait is over, in success or failure. Set it before start().
    virtual void setFinishedHandler(std::function<void()> handler) = 0;
    virtual void start() = 0;
    /// True once the wait is over.
    virtual bool waitOver() const = 0;
    /// Waits until the wait is over, at most `ms` milliseconds (forever when negative).
    virtual void waitUntilOver(int ms) = 0;
    /// The failure that ended the wait; null when the rows came.
    virtual std::exception_ptr failure() const = 0;
};

/**
 * Runs one SELECT on a worker thread through the Firebird API, in a read-only
 * transaction of its own on the given attachment, and keeps what it read for
 * the thread that started it; the wait is over when every row is read.
 */
class ManagerFetch final : public QThread, public ManagerRead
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
        /// The rows are shown as they are read (ManagerStream): the wait ends with the first packet.
        bool stream = false;
    };

    ManagerFetch(FbAttachment &attachment, QString sql, QVariantMap params, Options options);
    ~ManagerFetch() override;

    /// Called on the worker when the statement has ended, in success or failure.
    void setFinishedHandler(std::function<void()> handler) override { m_finished = std::move(handler); }
    void start() override { QThread::start(); }
    bool waitOver() const override { return isFinished(); }
    void waitUntilOver(int ms) override;
    /// Reads on the calling thread instead (no worker).
    void runHere() { fetch(); }

    /// The rows read (not with countOnly); empty before the end or after a failure.
    std::optional<LoadedRows> &rows() { return m_rows; }
    qint64 rowCount() const { return m_rowCount; }
    std::exception_ptr failure() const override { return m_failure; }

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

/**
 * A manager statement whose rows a dataset shows as they are read: a worker
 * thread reads it in a read-only transaction of its own, a short first
 * packet (the wait is over then), and the rest in growing packets that the dataset
 * takes as it needs them (RowSource). The values are read as ManagerFetch
 * reads them (amounts kept in hundredths included).
 *
 * The worker closes the cursor and ends its transaction itself, when the rows
 * run out or when the source goes (the dataset closes or is destroyed): it
 * stops between two rows, and the destructor waits for it. A failure before
 * the first packet ends the wait (failure()); a later one is raised where
 * rows are fetched. The ready handler runs on the thread that made the
 * source. The attachment must outlive the source.
 */
class ManagerStream final : public RowSource, public ManagerRead
{
public:
    /// Rows of the first packet: a screen of the result grid or more. The packets then grow five times
    /// each, to PacketRows, so that a taller grid fills soon after.
    static constexpr int FirstPacketRows = 40;
    static constexpr int PacketRows = 1000;

    /// Where the statement goes when its rows are read: the worker hands it over closed, on its own thread.
    using GiveBack = std::function<void(std::unique_ptr<DatabaseQuery> statement)>;

    ManagerStream(FbAttachment &attachment, QString sql, QVariantMap params, QStringList centsColumns);
    /// Stops the worker between two rows and waits for it; then gives the kept hold back.
    ~ManagerStream() override;
    ManagerStream(const ManagerStream &) = delete;
    ManagerStream &operator=(const ManagerStream &) = delete;

    /**
     * Before start(): runs `prepared` (the same text, prepared on the same
     * attachment; nullptr: the worker prepares it) and hands the statement to
     * `giveBack` once every row is read or the read stopped. A statement that
     * failed is not handed over.
     */
    void reuseStatement(std::unique_ptr<DatabaseQuery> prepared, GiveBack giveBack);

    void setFinishedHandler(std::function<void()> handler) override { m_finished = std::move(handler); }
    void start() override;
    bool waitOver() const override;
    void waitUntilOver(int ms) override;
    std::exception_ptr failure() const override;
    /// The result's fields; known once the wait is over without a failure.
    const FieldDefs &structure() const { return *m_structure; }
    /// Keeps `hold` (the reading module's hold on its connection) until the worker has ended.
    void keepWhileReading(std::unique_ptr<ModuleConnectionHold> hold);

    bool fetch(int maxRows, std::vector<QVariantList> &rows) override;
    bool wouldWait() const override;
    void setReadyHandler(std::function<void()> handler) override;

private:
    void read();
    void deliver(std::vector<QVariantList> &&packet, bool last);

    FbAttachment &m_attachment;
    QString m_sql;
    QVariantMap m_params;
    QStringList m_centsColumns;
    std::function<void()> m_finished;
    std::unique_ptr<FieldDefs> m_structure;
    std::unique_ptr<ModuleConnectionHold> m_hold;
    std::unique_ptr<DatabaseQuery> m_prepared;
    GiveBack m_giveBack;

    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<QVariantList> m_rows;
    bool m_over = false;
    bool m_done = false;
    std::exception_ptr m_failure;
    // The failure that came before any row: it ends the wait as one.
    std::exception_ptr m_waitFailure;
    std::function<void()> m_readyHandler;
    std::atomic<bool> m_stopping{false};
    // Lives on the creating thread; the worker posts the ready handler to it.
    std::unique_ptr<QObject> m_context;
    std::thread m_worker;
};
