/*
 * Carries progress from a server module to its caller and brings the caller's cancel answer back,
 * also while a statement is still running. For that the statement runs on a worker thread, which
 * stores its outcome in a QueryRun under m_runMutex and wakes the calling thread through
 * m_runCondition. The calling thread reports, waits and decides. A cancel arrives as the answer to
 * a report or as the flag CancelRunning sets; both lead to cancelQueryThread, which returns only
 * after joining the worker. Between rows, CheckCancel makes the same exchange without a second
 * thread.
 */
#include "server/queryprogress.h"

#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <exception>
#include <thread>

namespace {

const QString QueryCancelledText = QStringLiteral("Query Processing Cancelled");

// Seconds between progress reports while a worker thread runs a statement.
constexpr int ThreadReportSeconds = 1;
// Seconds between progress reports between rows.
constexpr int RowReportSeconds = 6;
constexpr std::chrono::milliseconds CancelWaitStep(100);

/// A result that ended with these many whole seconds since `start`.
qint64 wholeSecondsSince(const QDateTime &start)
{
    if (!start.isValid())
        return 0;
    return start.secsTo(QDateTime::currentDateTimeUtc());
}

QString jsonStringOf(const QString &text)
{
    // A JSON document here needs an array or object as its root, so the text is wrapped in an
    // array of one and the brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

// The state a worker thread of RunCancellable shares with the module's thread.
struct QueryProgress::QueryRun
{
    // Must be joined before the QueryRun goes out of scope, because destroying a joinable
    // std::thread terminates the program.
    std::thread thread;
    bool done = false;
    std::exception_ptr error;
};

QueryProgress::QueryProgress(TdmBaseDataSnap &module)
    : m_module(module)
{
}

bool QueryProgress::Report(const QString &msg, int progress)
{
    bool cancel = false;
    if (m_dsServer) {
        m_module.LogDebug(QStringLiteral("QueryStatus Callback: ") + msg + u' ' + QString::number(progress), 0);
        // The channel carries a single string, so message and number are joined by a tab, as in
        // "Running Query", tab, -3.
        cancel = m_dsServer->Send(QStringLiteral("QueryStatusCallback"),
                                 jsonStringOf(msg + u'\t' + QString::number(progress)));
    } else if (m_localCallback) {
        m_localCallback(msg, progress, cancel);
    } else if (progress != 0) {
        m_module.LogDebug(QStringLiteral("QueryStatus No Callback: ") + msg + u' ' + QString::number(progress), 0);
    }
    return cancel;
}

void QueryProgress::CheckCancel(int progress, bool force, const QString &msg)
{
    // The time is invalid until the first report has gone out, so the first call reports at once.
    // After that, calls 1 to 5 seconds later return here and one after 6 seconds reports.
    if (!force && m_lastCancelCheck.isValid()
        && m_lastCancelCheck.secsTo(QDateTime::currentDateTimeUtc()) < RowReportSeconds)
        return;
    if (progress == 0)
        progress = -int(wholeSecondsSince(m_module.Log().StartTime()));
    if (Report(msg.isEmpty() ? QStringLiteral("Processing Query") : msg, progress))
        throw ECancelQueryException(QueryCancelledText);
    m_lastCancelCheck = QDateTime::currentDateTimeUtc();
}

void QueryProgress::CancelRunning()
{
    {
        const std::lock_guard lock(m_runMutex);
        // Set under the mutex, so that a waiter cannot test the flag, miss the notification and
        // sleep on.
        m_cancelRequested = true;
    }
    m_runCondition.notify_all();
}

void QueryProgress::RunCancellable(ServerQuery &query, bool isExecute, const QString &cancelMsg,
                                     const QString &statusMsg)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    {
        const std::lock_guard lock(m_runMutex);
        // Drops a cancel left over from an earlier run; a CancelRunning call made before this
        // point does not stop this statement.
        m_cancelRequested = false;
    }
    QueryRun run;
    // The worker holds references to `run` and to the caller's query, so no path may leave this
    // method before the thread is joined.
    run.thread = std::thread([this, &run, &query, &session, isExecute] {
        // An exception that left the thread function would end the program. It is kept here and
        // rethrown on the calling thread.
        std::exception_ptr error;
        try {
            if (isExecute)
                query.execute(session);
            else
                query.open(session);
        } catch (const std::exception &failure) {
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".RunQueryCancel Error: ") + messageOf(failure), 2);
            error = std::current_exception();
        } catch (...) {
            error = std::current_exception();
        }
        {
            // Error and done change under one lock, so whoever sees done also sees the error that
            // belongs to it.
            const std::lock_guard lock(m_runMutex);
            run.error = error;
            run.done = true;
        }
        m_runCondition.notify_all();
    });
    try {
        waitForQueryThread(run, query, statusMsg, cancelMsg);
    } catch (...) {
        // After an ordinary cancel the thread is already joined. It is still joinable when
        // something else threw, such as a progress callback.
        if (run.thread.joinable()) {
            // Whatever failed here, the statement must not outlive the call.
            cancelQueryThread(run, query, {});
        }
        throw;
    }
    run.thread.join();
    if (!run.error)
        return;
    try {
        std::rethrow_exception(run.error);
    } catch (const DatabaseCancelledError &) {
        // Someone stopped the statement through the session.
        throw ECancelThreadException(QueryCancelledText);
    } catch (const EVelorDatabaseException &error) {
        QString message = error.message();
        // The code is written in hexadecimal with at least four digits, followed by the query's
        // name: 255 gives $00FF.
        if (error.gdsCode() != 0)
            message += QStringLiteral(" \r\n$") + QString::number(error.gdsCode(), 16).toUpper().rightJustified(4, u'0')
                + u' ' + query.name();
        throw EQueryExecuteException(message, error.detail());
    } catch (const std::exception &error) {
        throw EQueryExecuteException(messageOf(error));
    }
}

void QueryProgress::waitForQueryThread(QueryRun &run, ServerQuery &query, const QString &statusMsg,
                                         const QString &cancelMsg)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastReport = start;
    bool cancel = Report(statusMsg, -2);
    for (;;) {
        {
            std::unique_lock lock(m_runMutex);
            cancel = cancel || m_cancelRequested;
            if (!cancel && !run.done) {
                // The deadline counts from the last report, so time spent inside Report is part of
                // the second. The wait ends early when the worker finishes or a cancel comes in.
                m_runCondition.wait_until(lock, lastReport + std::chrono::seconds(ThreadReportSeconds),
                                          [&] { return run.done || m_cancelRequested; });
                cancel = m_cancelRequested;
            }
            // A cancel wins over a finished statement: if both are true, the caller still gets the
            // cancel exception.
            if (run.done && !cancel)
                return;
        }
        // Handled after the lock is released, because cancelQueryThread takes the same mutex,
        // which is not recursive.
        if (cancel) {
            cancelQueryThread(run, query, cancelMsg);
            throw ECancelThreadException(QueryCancelledText);
        }
        const Clock::time_point now = Clock::now();
        if (now - lastReport >= std::chrono::seconds(ThreadReportSeconds)) {
            lastReport = now;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
            cancel = Report(statusMsg, -int(seconds));
        }
    }
}

void QueryProgress::cancelQueryThread(QueryRun &run, ServerQuery &query, const QString &cancelMsg)
{
    if (!cancelMsg.isEmpty())
        Report(cancelMsg, -1);
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    for (;;) {
        {
            std::unique_lock lock(m_runMutex);
            if (run.done)
                break;
        }
        // The statement may not have reached the server at the first try: ask again until it ends.
        try {
            session.CancelQuery(query.name());
        } catch (const std::exception &error) {
            // A failed attempt is only logged, as the loop asks again until the worker reports
            // done.
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".RunQueryCancel Cancel Error: ") + messageOf(error), 2);
        }
        std::unique_lock lock(m_runMutex);
        if (!m_runCondition.wait_for(lock, CancelWaitStep, [&] { return run.done; }))
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".RunQueryCancel: Waiting for query to cancel"), 0);
    }
    run.thread.join();
}
