#pragma once

#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class WakeEvent;

/*
 * Opening attachments with the desktop's program and watching that program
 * on a thread of its own. When the program ends, the watcher posts a
 * ShellExecEndEvent to the object that opened the file, which then compares
 * the tracked files' times to find edited attachments.
 */

enum class TStatusOfFile { sofFailed, sofOpenNoWait, sofOpenWait };
enum class TFileState { fsFileNotExist, fsFileOpen, fsFileClose, fsFileOpenInconclusive };
enum class TExecuteStatus { esFailed, esSuccess, esAlreadyOpen, esExecuteNoWait };

/**
 * The notice that a program opened on a file has ended (message 9216 of the
 * original program): event type QEvent::User + 9216, posted, never sent,
 * exactly once per watch whose program ended while it was listened to.
 */
class ShellExecEndEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 9216);

    ShellExecEndEvent(quint64 threadId, qint64 afterExecId)
        : QEvent(EventType)
        , m_threadId(threadId)
        , m_afterExecId(afterExecId)
    {
    }
    /// The watcher's id (TSmartExecThreadList::TerminateThreadID takes it).
    quint64 threadId() const { return m_threadId; }
    /// The id given when the file was opened (the attachment's record number).
    qint64 afterExecId() const { return m_afterExecId; }

private:
    quint64 m_threadId;
    qint64 m_afterExecId;
};

/**
 * The state of one watch, written by its thread and read by others; it
 * outlives the thread, so tracking entries keep it after the thread ended.
 */
struct ShellExecWatch
{
    quint64 threadId = 0;
    std::atomic<bool> started{false};       ///< the thread body has begun
    std::atomic<bool> execSucceeded{false}; ///< the open succeeded (so far)
    std::atomic<bool> waitSucceeded{false}; ///< the wait for the program succeeded (so far)
    std::atomic<bool> terminated{false};    ///< told to stop: no notice will come
    std::atomic<bool> finished{false};      ///< the thread body has ended
    std::atomic<quint32> exitCode{0};
};

/// One shell open of a file, optionally waiting for the started program.
class TShellExecObj
{
public:
    /// An empty `dir` becomes the folder of `fileName`.
    TShellExecObj(const QString &fileName, const QString &params, const QString &dir, bool waitDone,
                  bool showErr);
    ~TShellExecObj();
    TShellExecObj(const TShellExecObj &) = delete;
    TShellExecObj &operator=(const TShellExecObj &) = delete;

    /// Opens the file with the desktop's program; blocks while waiting for it.
    /// With ShowErrMsg a failure raises "Unable to open ...".
    void Execute();
    /// Makes a wait (running or still to come) return at once with WaitSucceeded false.
    void WakeUp();

    QString FileName() const { return m_fileName; }
    qint64 ProcessHandle() const { return m_processId; }
    QDateTime TimeStampOpened() const { return m_timeStampOpened; }
    bool WaitUntilDone() const { return m_waitUntilDone; }
    bool WaitSucceeded() const { return m_waitSucceeded; }
    bool ExecuteSucceeded() const { return m_executeSucceeded; }
    bool ShowErrMsg() const { return m_showErrMsg; }
    /// Exit code of the program; 0, since a detached program's code cannot be collected.
    quint32 ExitCode() const { return m_exitCode; }

private:
    QDateTime m_timeStampOpened;
    QString m_fileName;
    QString m_dir;
    QString m_params;
    bool m_showErrMsg;
    bool m_waitUntilDone;
    bool m_waitSucceeded = false;
    bool m_executeSucceeded = false;
    quint32 m_exitCode = 0;
    qint64 m_processId = 0;
    std::unique_ptr<WakeEvent> m_wake;
};

/**
 * A thread that opens one file and waits for its program. It runs at once
 * (a derived class starts it at the end of its own constructor) and deletes
 * itself when it ends: keep its watch(), not the object.
 */
class TShellExecThread
{
public:
    TShellExecThread(const QString &fileName, const QString &params, const QString &dir,
                     QObject *receiver);
    virtual ~TShellExecThread();
    TShellExecThread(const TShellExecThread &) = delete;
    TShellExecThread &operator=(const TShellExecThread &) = delete;

    /// Wakes the running wait (or the one still to come).
    void WakeUp();

    QString FileName() const { return m_fileName; }
    QString Dir() const { return m_dir; }
    QString Params() const { return m_params; }
    bool WaitSucceeded() const { return m_watch->waitSucceeded; }
    bool ExecSucceeded() const { return m_watch->execSucceeded; }
    bool IsTerminated() const { return m_watch->terminated; }
    quint32 ExitCode() const { return m_watch->exitCode; }
    quint64 ThreadId() const { return m_watch->threadId; }
    const std::shared_ptr<ShellExecWatch> &watch() const { return m_watch; }

protected:
    /// For derived classes: construct without starting, then call start().
    struct NoStart
    {
    };
    TShellExecThread(const QString &fileName, const QString &params, const QString &dir,
                     QObject *receiver, NoStart);
    void start();
    bool woken() const;

    virtual void BeforeOpen() {}
    virtual void AfterOpen() {}

    QPointer<QObject> m_receiver;

private:
    void run();

    QString m_fileName;
    QString m_dir;
    QString m_params;
    std::shared_ptr<ShellExecWatch> m_watch;
    mutable std::mutex m_execMutex; // guards m_shellExec and m_woken
    TShellExecObj *m_shellExec = nullptr;
    bool m_woken = false;
};

class TSmartExecThread;

/**
 * The running watchers by file name, under one re-entrant lock. An entry
 * stays after its watcher ended without a notice (the program could not be
 * waited for, or the open failed), so its state can still be asked; a
 * watcher that posts its notice, or is told to stop, leaves the list.
 */
class TSmartExecThreadList
{
public:
    struct Entry
    {
        QString fileName;
        std::shared_ptr<ShellExecWatch> watch;
        TSmartExecThread *thread = nullptr; ///< null once the watcher ended
    };
    /// Shared with the watchers, so a watcher ending after the list is gone harms nothing.
    struct Core
    {
        QRecursiveMutex mutex;
        std::vector<Entry> entries;
    };

    TSmartExecThreadList();
    /// Wakes every watcher and empties the list: no notice comes afterwards.
    ~TSmartExecThreadList();
    TSmartExecThreadList(const TSmartExecThreadList &) = delete;
    TSmartExecThreadList &operator=(const TSmartExecThreadList &) = delete;

    /// Starts a watcher for the file and lists it; returns its watch.
    std::shared_ptr<ShellExecWatch> Execute(const QString &fileName, const QString &params,
                                            qint64 afterExecId, QObject *receiver,
                                            const QString &dir);
    /// Index of the first entry named `fileName` ignoring case, -1 when none.
    int IndexOfFile(const QString &fileName) const;
    /// State of the file's watcher; the file must be listed.
    TStatusOfFile StatusOfFile(const QString &fileName) const;
    /// Unlists the watcher and tells it to stop: it keeps waiting but posts nothing.
    void TerminateFileThread(const QString &fileName);
    void TerminateThreadID(quint64 id);
    std::shared_ptr<ShellExecWatch> Threads(int index) const;
    int Count() const;
    void WakeupAll();
    /// Wakes every watcher, then empties the list.
    void Clear();

    /// The list's lock, for callers that look up and stop watchers in one go.
    QRecursiveMutex &lock() const { return m_core->mutex; }

private:
    void terminateAt(int index);

    std::shared_ptr<Core> m_core;
};

/// A watcher that belongs to a TSmartExecThreadList and posts the end notice.
class TSmartExecThread : public TShellExecThread
{
public:
    TSmartExecThread(const QString &fileName, const QString &params, const QString &dir,
                     QObject *receiver, qint64 afterExecId,
                     std::shared_ptr<TSmartExecThreadList::Core> parent);
    ~TSmartExecThread() override;

protected:
    void AfterOpen() override;

private:
    qint64 m_afterExecId;
    std::shared_ptr<TSmartExecThreadList::Core> m_parentList;
};

/// One tracked file: its watch, record and the file time when opened or last stored back.
class TFileInfo
{
public:
    std::shared_ptr<const ShellExecWatch> Thread;
    qint64 RecordID = 0;
    QDateTime ModifiedDateTime;
};

struct TFileInfoRec
{
    QString FileName;
    qint64 RecordID = 0;
    QDateTime ModifiedDateTime;
};

TFileInfoRec MakeFileInfoRec(const QString &fileName, qint64 recordId, const QDateTime &modifiedDateTime);

/// The files a record module opened, by upper-case name, with their watches.
class TFileTrackingList
{
public:
    TFileTrackingList();
    /// Detaches from all open files: no notice arrives for them afterwards.
    ~TFileTrackingList();
    TFileTrackingList(const TFileTrackingList &) = delete;
    TFileTrackingList &operator=(const TFileTrackingList &) = delete;

    /// Opens and tracks a file; esAlreadyOpen while its program still runs.
    TExecuteStatus Execute(const QString &fileName, qint64 recId, QObject *receiver);
    TFileState FileStateByFileName(const QString &fileName) const;
    int Count() const { return int(m_entries.size()); }
    /// The upper-case name of an entry.
    QString Strings(int index) const;
    int IndexOf(const QString &fileName) const;
    TFileInfo *FileRecByIndex(int index) const;
    bool IsFileOpenByIndex(int index) const;
    bool AnyOpenFiles() const;
    /// Wakes every watcher; no notice is posted for them.
    void DetachFromAllOpenFiles();
    void Delete(int index);
    void Clear();

    TSmartExecThreadList &FileThreads() { return m_fileThreads; }

private:
    struct Entry
    {
        QString upperName;
        QString fileName; ///< as given, for the file system
        std::unique_ptr<TFileInfo> info;
    };
    std::vector<Entry> m_entries;
    TSmartExecThreadList m_fileThreads;
};
