/*
 * Runs a manager's statement in a read-only transaction, in one of two ways. ManagerFetch reads in
 * one go, into a row count or a loaded table, and then reports once. ManagerStream reads on a
 * worker thread that queues packets of rows under m_mutex while the consumer takes them through
 * fetch(); its wait is over at the first packet, not the last. Errors are kept as exception
 * pointers for the consumer's side. A prepared statement has to be handed over before start(),
 * since the worker takes it without locking.
 */
#include "features/query/server/managerquery.h"

#include "data/databasequery.h"
#include "data/dataset/table.h"
#include "data/firebird/fbtransaction.h"
#include "server/moduleconnection.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSet>

#include <algorithm>
#include <chrono>

namespace {

/// The result's fields, each of `centsColumns` that holds whole numbers made an amount kept in hundredths.
FieldDefs resultStructure(DatabaseQuery &query, const QStringList &centsColumns)
{
    FieldDefs defs = query.resultFieldDefs();
    for (const QString &name : centsColumns) {
        const int index = defs.indexOf(name);
        if (index < 0 || !isIntegerType(defs.at(index).type))
            continue;
        FieldDef &def = defs.at(index);
        def.type = ftCurrency;
        def.size = 0;
        def.moneyUnit = MoneyUnit::Cents;
    }
    return defs;
}

void bindParameters(DatabaseQuery &query, const QVariantMap &params)
{
    // Only names the statement uses are bound, so the map may hold more than it needs.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (query.statement().hasParameter(it.key()))
            query.statement().bindValue(it.key(), it.value());
}

/// The rows of `table` in order, each as its held values.
std::vector<QVariantList> valueLists(const Table &table)
{
    std::vector<QVariantList> lists;
    lists.reserve(table.order().size());
    const int columns = table.columnCount();
    for (const quint32 slot : table.order()) {
        QVariantList values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values.append(table.value(slot, column));
        lists.push_back(std::move(values));
    }
    return lists;
}

} // namespace

ManagerFetch::ManagerFetch(FbAttachment &attachment, QString sql, QVariantMap params, Options options)
    : m_attachment(attachment), m_sql(std::move(sql)), m_params(std::move(params)), m_options(std::move(options))
{
}

ManagerFetch::~ManagerFetch()
{
    // The reading uses this object's members, so it has to end before they go.
    wait();
}

void ManagerFetch::waitUntilOver(int ms)
{
    wait(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
}

void ManagerFetch::fetch()
{
    try {
        read();
    } catch (...) {
        // Rows read before the failure are dropped, so no partial result is left; m_finished is
        // called either way, once the outcome is stored.
        m_rows.reset();
        m_failure = std::current_exception();
    }
    if (m_finished)
        m_finished();
}

void ManagerFetch::read()
{
    FbTransaction transaction(m_attachment, FbTransactionOptions{.readOnly = true, .wait = false});
    DatabaseQuery query(m_attachment, transaction, m_sql);
    bindParameters(query, m_params);
    query.open(transaction);
    if (m_options.countOnly) {
        qint64 count = 0;
        for (; !query.eof(); query.next())
            ++count;
        m_rowCount = count;
    } else {
        LoadedRows rows(resultStructure(query, m_options.centsColumns));
        if (m_options.keyLimit > 0) {
            // Only the rows of the first keys are wanted: the cursor is left
            // at the first row of the next key.
            QSet<qint64> keys;
            const int keyColumn = query.statement().columnIndex(m_options.keyColumn);
            const int tieColumn =
                m_options.tieColumn.isEmpty() ? -1 : query.statement().columnIndex(m_options.tieColumn);
            QVariant lastTie;
            for (; !query.eof(); query.next()) {
                const qint64 key = query.value(keyColumn).toLongLong();
                if (!keys.contains(key)) {
                    const QVariant tie = tieColumn >= 0 ? query.value(tieColumn) : QVariant();
                    // A new key beyond the limit is still taken while its tie value equals that of
                    // the last key taken. With keyLimit 2 and ties 10, 8, 8, 5 the third key stays
                    // and the fourth ends the loop; a null tie does not extend the limit.
                    if (keys.size() >= m_options.keyLimit && (tieColumn < 0 || tie.isNull() || tie != lastTie))
                        break;
                    keys.insert(key);
                    lastTie = tie;
                }
                query.fetchInto(rows.rows(), true, true);
            }
        } else {
            query.fetchInto(rows.rows(), false, true);
        }
        m_rowCount = qint64(rows.rows().order().size());
        m_rows.emplace(std::move(rows));
    }
    query.close();
    transaction.rollback();
}

// --- ManagerStream -------------------------------------------------------------------

ManagerStream::ManagerStream(FbAttachment &attachment, QString sql, QVariantMap params, QStringList centsColumns)
    : m_attachment(attachment)
    , m_sql(std::move(sql))
    , m_params(std::move(params))
    , m_centsColumns(std::move(centsColumns))
    , m_context(std::make_unique<QObject>())
{
}

ManagerStream::~ManagerStream()
{
    // The order matters: the flag lets the worker stop early, the join waits until it no longer
    // touches the members, and only then is the connection hold released.
    m_stopping.store(true, std::memory_order_relaxed);
    if (m_worker.joinable())
        m_worker.join();
    m_hold.reset();
}

void ManagerStream::keepWhileReading(std::unique_ptr<ModuleConnectionHold> hold)
{
    m_hold = std::move(hold);
}

void ManagerStream::reuseStatement(std::unique_ptr<DatabaseQuery> prepared, GiveBack giveBack)
{
    m_prepared = std::move(prepared);
    m_giveBack = std::move(giveBack);
}

void ManagerStream::start()
{
    m_worker = std::thread([this] { read(); });
}

void ManagerStream::read()
{
    try {
        FbTransaction transaction(m_attachment, FbTransactionOptions{.readOnly = true, .wait = false});
        std::unique_ptr<DatabaseQuery> statement = std::move(m_prepared);
        // bindParameters sets only the names in m_params, so without clearing, others would keep
        // the values of an earlier run.
        if (statement)
            statement->statement().clearBindings();
        else
            statement = std::make_unique<DatabaseQuery>(m_attachment, transaction, m_sql);
        DatabaseQuery &query = *statement;
        bindParameters(query, m_params);
        query.open(transaction);
        // Written before the first deliver(), whose lock makes it visible to a consumer that has
        // seen waitOver() return true; it stays null when opening fails.
        m_structure = std::make_unique<FieldDefs>(resultStructure(query, m_centsColumns));
        int limit = FirstPacketRows;
        bool last = false;
        while (!last) {
            LoadedRows packet(*m_structure);
            query.fetchSomeInto(packet.rows(), limit, true, m_stopping);
            last = query.eof() || m_stopping.load(std::memory_order_relaxed);
            deliver(valueLists(packet.rows()), last);
            // Packets grow fivefold up to the cap: a first size of 100 under a cap of 2000 would
            // give 100, 500, 2000, 2000.
            limit = std::min(PacketRows, limit * 5);
        }
        query.close();
        transaction.rollback();
        // Runs on the worker thread after the last packet is out; when reading, closing or the
        // rollback throws, the statement is destroyed instead.
        if (m_giveBack)
            m_giveBack(std::move(statement));
    } catch (...) {
        {
            std::lock_guard lock(m_mutex);
            // An error after the last packet is not recorded, as the consumer may already have
            // seen the stream complete.
            if (!m_done)
                m_failure = std::current_exception();
        }
        deliver({}, true);
    }
}

void ManagerStream::deliver(std::vector<QVariantList> &&packet, bool last)
{
    std::function<void()> finished;
    std::function<void()> ready;
    {
        std::lock_guard lock(m_mutex);
        for (QVariantList &row : packet)
            m_rows.push_back(std::move(row));
        if (m_done)
            return;
        m_done = last;
        if (!m_over) {
            m_over = true;
            // Only an error that comes before the first packet ends up in failure(); a later one
            // is left for fetch() to raise.
            if (m_rows.empty())
                m_waitFailure = m_failure;
            finished = std::move(m_finished);
        }
        ready = std::exchange(m_readyHandler, nullptr);
    }
    m_arrived.notify_all();
    // Both handlers are started outside the lock, so they can call back into the stream without a
    // deadlock.
    if (finished)
        finished();
    // Queued to m_context, so it runs in the event loop of the thread that created the stream and
    // is dropped if the stream is destroyed first.
    if (ready)
        QMetaObject::invokeMethod(m_context.get(), std::move(ready), Qt::QueuedConnection);
}

bool ManagerStream::waitOver() const
{
    std::lock_guard lock(m_mutex);
    return m_over;
}

void ManagerStream::waitUntilOver(int ms)
{
    std::unique_lock lock(m_mutex);
    if (ms < 0)
        m_arrived.wait(lock, [this] { return m_over; });
    else
        m_arrived.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_over; });
}

std::exception_ptr ManagerStream::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_waitFailure;
}

bool ManagerStream::fetch(int maxRows, std::vector<QVariantList> &rows)
{
    std::unique_lock lock(m_mutex);
    // Waits for a first row or the end, not for maxRows: with 3 rows queued and maxRows 5 it hands
    // out 3, and returns true while reading goes on.
    m_arrived.wait(lock, [this] { return !m_rows.empty() || m_done; });
    const size_t take = maxRows < 0 ? m_rows.size() : std::min(m_rows.size(), size_t(maxRows));
    if (take == 0 && m_failure)
        std::rethrow_exception(m_failure);
    rows.reserve(rows.size() + take);
    for (size_t i = 0; i < take; ++i) {
        rows.push_back(std::move(m_rows.front()));
        m_rows.pop_front();
    }
    // True can still be followed by a fetch that adds no rows, when the last packet turns out
    // empty.
    return !m_rows.empty() || !m_done;
}

bool ManagerStream::wouldWait() const
{
    std::lock_guard lock(m_mutex);
    return m_rows.empty() && !m_done;
}

void ManagerStream::setReadyHandler(std::function<void()> handler)
{
    {
        std::lock_guard lock(m_mutex);
        // Testing and storing under one lock keeps deliver() from slipping a packet in between,
        // which would leave the handler unaware of it.
        if (m_rows.empty() && !m_done) {
            m_readyHandler = std::move(handler);
            return;
        }
        m_readyHandler = nullptr;
    }
    // Ready already: tell it from the event loop, as the worker would.
    QMetaObject::invokeMethod(m_context.get(), std::move(handler), Qt::QueuedConnection);
}
