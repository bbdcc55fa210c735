#pragma once

#include "platform/exception.h"

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

class ServerQuery;
class TdmBaseDataSnap;

/// A statement run on a worker thread failed.
class EQueryExecuteException : public Exception
{
public:
    using Exception::Exception;
};

/// The caller cancelled while a worker thread ran a statement.
class ECancelThreadException : public Exception
{
public:
    using Exception::Exception;
};

/// The caller cancelled between rows.
class ECancelQueryException : public Exception
{
public:
    using Exception::Exception;
};

/// The in-process progress callback: a message, a progress number, and the caller's cancel answer.
using TLocalQueryStatusCallbackMethod = std::function<void(const QString &msg, int progress, bool &cancel)>;

/**
 * The application server's channel back to the calling client. A module
 * running inside the application server gets one (DSServer); in process
 * there is none.
 */
class TDSServerCallbackChannel
{
public:
    virtual ~TDSServerCallbackChannel() = default;
    /// Sends `jsonText` on the client's callback `channelName`; answers the client's Boolean reply.
    virtual bool Send(const QString &channelName, const QString &jsonText) = 0;
};

/**
 * A server module's progress reports to its caller and the caller's cancel:
 * through the application server's callback channel, else the in-process
 * callback. Only RunCancellable runs a statement on a second thread, and
 * only CancelRunning may be called from another thread.
 */
class QueryProgress
{
public:
    explicit QueryProgress(TdmBaseDataSnap &module);
    QueryProgress(const QueryProgress &) = delete;
    QueryProgress &operator=(const QueryProgress &) = delete;

    const TLocalQueryStatusCallbackMethod &LocalCallback() const { return m_localCallback; }
    void SetLocalCallback(TLocalQueryStatusCallbackMethod callback) { m_localCallback = std::move(callback); }
    TDSServerCallbackChannel *DSServer() const { return m_dsServer; }
    void SetDSServer(TDSServerCallbackChannel *server) { m_dsServer = server; }

    /// Reports progress to the caller; answers true when the caller asks to cancel.
    bool Report(const QString &msg, int progress);
    /**
     * Reports progress at most every 6 seconds (always with `force`); a
     * progress of 0 becomes minus the seconds since the statement started.
     * Raises ECancelQueryException "Query Processing Cancelled" when the
     * caller cancels.
     */
    void CheckCancel(int progress = 0, bool force = false, const QString &msg = QStringLiteral("Processing Query"));
    /**
     * Runs (`isExecute`) or opens `query` on a worker thread while this
     * thread reports `statusMsg` about every second and watches for a cancel
     * (the caller's answer to a report, or CancelRunning). A cancel aborts
     * the statement on the server and raises ECancelThreadException "Query
     * Processing Cancelled"; so does a statement the session's CancelQuery
     * stopped. Another failure of the statement raises EQueryExecuteException.
     */
    void RunCancellable(ServerQuery &query, bool isExecute, const QString &cancelMsg = QStringLiteral("Cancel Query"),
                        const QString &statusMsg = QStringLiteral("Running Query"));
    /// Asks the statement RunCancellable runs to stop; may be called from any thread.
    void CancelRunning();

private:
    struct QueryRun;
    void waitForQueryThread(QueryRun &run, ServerQuery &query, const QString &statusMsg, const QString &cancelMsg);
    void cancelQueryThread(QueryRun &run, ServerQuery &query, const QString &cancelMsg);

    TdmBaseDataSnap &m_module;
    TDSServerCallbackChannel *m_dsServer = nullptr;
    TLocalQueryStatusCallbackMethod m_localCallback;
    QDateTime m_lastCancelCheck;
    // Guard the state a worker thread of RunCancellable shares with this one and with CancelRunning.
    std::mutex m_runMutex;
    std::condition_variable m_runCondition;
    bool m_cancelRequested = false;
};
