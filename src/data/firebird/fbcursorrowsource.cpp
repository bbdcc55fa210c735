/*
 * Runs a query on a worker thread and passes its rows through a queue guarded by a mutex to
 * whoever calls fetch(). The worker gathers rows in a batch of its own and takes the lock just to
 * hand a batch over, so the reader is held up briefly. The constructor starts the thread; the
 * destructor asks it to stop and joins it, which keeps the state behind the raw pointer alive
 * while the worker runs. A consumer that does not want to block asks wouldWait() or leaves a ready
 * handler.
 */
#include "data/firebird/fbcursorrowsource.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbmessage.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <QDateTime>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// How the worker reads a column: the common types straight from the
// message, the rest through FbStatement::value().
enum class Read { Whole, Text, Stamp, Other };

// Worked out once per column before the rows are read, so the row loop need not look at the
// metadata again. A NUMERIC(9,2) column has scale 2 and goes to Other, because its raw number
// still has to become a Currency.
Read readOf(const FbColumn &column)
{
    switch (column.type) {
    case FbType::Smallint:
    case FbType::Integer:
    case FbType::Bigint:
        return column.scale == 0 ? Read::Whole : Read::Other;
    case FbType::Char:
    case FbType::Varchar:
        // CHARACTER SET OCTETS columns hold bytes.
        return column.charSet != 1 ? Read::Text : Read::Other;
    case FbType::Timestamp:
        return Read::Stamp;
    default:
        return Read::Other;
    }
}

} // namespace

// The mutex guards rows, done, the three error fields and readyHandler. The stopping flag is
// atomic because the loop reads it without the lock.
struct FbCursorRowSource::Shared
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<QVariantList> rows;
    // Set with the last batch and not cleared again; it also ends the wait in fetch() when the
    // result is empty.
    bool done = false;
    QString error;
    int sqlCode = 0;
    QList<qint64> gdsCodes;
    // Good for one call: deliver() takes it out when it posts it, so a consumer sets it again for
    // the next batch.
    std::function<void()> readyHandler;
    std::atomic<bool> stopping{false};
    // Lives on the creating thread; the worker posts the ready handler to it.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    std::thread worker;

    void read(FbAttachment &attachment, const QString &sql, const QVariantMap &params,
              int batchRows);
    void deliver(std::vector<QVariantList> &batch, bool last);
};

void FbCursorRowSource::Shared::read(FbAttachment &attachment, const QString &sql,
                                     const QVariantMap &params, int batchRows)
{
    // Declared outside the try block so that the handlers below can still deliver the rows
    // gathered before a failure.
    std::vector<QVariantList> batch;
    try {
        // Declared before the statement, so that on an exception the statement is destroyed first
        // and its transaction after it.
        FbTransaction transaction(attachment, FbTransactionOptions{.readOnly = true, .wait = false});
        FbStatement statement(attachment, transaction, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            statement.bindValue(it.key(), it.value());
        statement.execute(transaction);
        const int columns = statement.columnCount();
        std::vector<Read> reads;
        for (const FbColumn &column : statement.columns())
            reads.push_back(readOf(column));
        // Bound once; the loop relies on next() refilling this same message.
        const FbMessage &message = statement.row();
        batch.reserve(size_t(batchRows));
        // A short first batch, so that a list shows its first rows at once.
        int limit = std::min(batchRows, 64);
        // Checked before every row. After a stop the partly filled batch is still delivered below,
        // with done set.
        while (!stopping.load(std::memory_order_relaxed) && statement.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int column = 0; column < columns; ++column) {
                // Must come first: the direct readers of FbMessage do not look at the NULL flag.
                if (message.isNull(column)) {
                    row.append(QVariant());
                    continue;
                }
                switch (reads[size_t(column)]) {
                case Read::Whole:
                    // Smallint and Integer columns arrive as qlonglong here too, where
                    // FbMessage::value() gives an int.
                    row.append(QVariant(qlonglong(message.wholeNumber(column))));
                    break;
                case Read::Text:
                    row.append(QVariant(message.text(column)));
                    break;
                case Read::Stamp:
                    // The wall clock as stored, in the form the dataset holds it.
                    row.append(QVariant(QDateTime(QDate::fromJulianDay(message.julianDay(column)),
                                                  QTime::fromMSecsSinceStartOfDay(message.msecsOfDay(column)),
                                                  Qt::UTC)));
                    break;
                case Read::Other:
                    row.append(statement.value(column));
                    break;
                }
            }
            batch.push_back(std::move(row));
            if (int(batch.size()) >= limit) {
                deliver(batch, false);
                // With batchRows 500 the batches hold 64, 500, 500 and so on; with batchRows 20
                // the first one holds 20 as well.
                limit = batchRows;
            }
        }
        // The last rows go out first; the cursor and the transaction end
        // meanwhile (a read-only transaction has nothing to commit). Whoever
        // drops the source waits for that in its destructor.
        deliver(batch, true);
        statement.close();
        transaction.rollback();
    } catch (const EVelorDatabaseException &failure) {
        {
            // The inner block ends the lock before deliver() takes the same mutex, which is not
            // recursive. The error is stored before done is set, so a reader that sees the end
            // sees the error too.
            std::lock_guard lock(mutex);
            error = failure.message();
            sqlCode = failure.sqlCode();
            gdsCodes = failure.gdsCodes();
        }
        deliver(batch, true);
    } catch (const std::exception &failure) {
        {
            // Other exceptions carry no database codes, so sqlCode stays 0 and gdsCodes empty.
            std::lock_guard lock(mutex);
            error = messageOf(failure);
        }
        deliver(batch, true);
    }
}

void FbCursorRowSource::Shared::deliver(std::vector<QVariantList> &batch, bool last)
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex);
        for (QVariantList &row : batch)
            rows.push_back(std::move(row));
        done = done || last;
        // Taken out under the lock but posted after it, so that no event is posted while the mutex
        // is held.
        handler = std::move(readyHandler);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly.
        readyHandler = nullptr;
    }
    // Keeps the capacity reserved in read() for the next batch.
    batch.clear();
    arrived.notify_all();
    if (handler)
        QMetaObject::invokeMethod(context.get(), std::move(handler), Qt::QueuedConnection);
}

// The SQL text and parameters are copied into the thread, since the caller's may be gone before it
// runs; the attachment is captured by reference.
FbCursorRowSource::FbCursorRowSource(FbAttachment &attachment, const QString &sql,
                                     const QVariantMap &params, int batchRows)
    : m_shared(std::make_shared<Shared>())
{
    Shared *shared = m_shared.get();
    // Zero or a negative count becomes 1, because the worker converts it to size_t for reserve().
    const int batch = std::max(1, batchRows);
    shared->worker = std::thread(
        [shared, &attachment, sql, params, batch] { shared->read(attachment, sql, params, batch); });
}

// The worker does not look at the flag while inside an engine call, so this can wait as long as a
// running execute() or next() takes. Without the join, destroying a running std::thread would end
// the program.
FbCursorRowSource::~FbCursorRowSource()
{
    stop();
    if (m_shared->worker.joinable())
        m_shared->worker.join();
}

void FbCursorRowSource::stop()
{
    m_shared->stopping.store(true, std::memory_order_relaxed);
}

// False at the end of the result and after a failure as well, since fetch() does not block then.
bool FbCursorRowSource::wouldWait() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->rows.empty() && !m_shared->done;
}

// The test and the storing share one lock, so a batch arriving in between cannot be missed.
void FbCursorRowSource::setReadyHandler(std::function<void()> handler)
{
    Shared &shared = *m_shared;
    {
        std::lock_guard lock(shared.mutex);
        if (!shared.rows.empty() || shared.done) {
            shared.readyHandler = nullptr;
        } else {
            shared.readyHandler = std::move(handler);
            return;
        }
    }
    // Ready already: tell it from the event loop, as the worker would.
    QMetaObject::invokeMethod(shared.context.get(), std::move(handler), Qt::QueuedConnection);
}

bool FbCursorRowSource::fetch(int maxRows, std::vector<QVariantList> &rows)
{
    Shared &shared = *m_shared;
    std::unique_lock lock(shared.mutex);
    // The condition is tested again after each wake-up, so a spurious one does no harm.
    shared.arrived.wait(lock, [&] { return !shared.rows.empty() || shared.done; });
    // A negative maxRows takes all rows that are waiting.
    const size_t take = maxRows < 0 ? shared.rows.size()
                                    : std::min(shared.rows.size(), size_t(maxRows));
    if (take == 0 && !shared.error.isEmpty())
        throw EVelorDatabaseException(shared.error, shared.sqlCode, shared.gdsCodes);
    rows.reserve(rows.size() + take);
    for (size_t i = 0; i < take; ++i) {
        rows.push_back(std::move(shared.rows.front()));
        shared.rows.pop_front();
    }
    // True means that the end is not known yet, not that rows will follow. With exactly 64 rows
    // the first batch leaves done unset, so this gives true, and the next fetch() brings no rows
    // and false.
    return !shared.rows.empty() || !shared.done;
}
