#include "util/shellopen.h"

#include "data/formattabargs.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>

#include <thread>

namespace {

std::atomic<quint64> nextThreadId{1};

QString trShellOpen(const char *text)
{
    return QCoreApplication::translate("ShellOpen", text);
}

// QProcess does not tell why a detached start failed; the usual causes are told apart here.
QString programStartError(const QString &program)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return FormatTabArgs(trShellOpen("The program \"%1\" was not found."), program);
    return FormatTabArgs(trShellOpen("The program \"%1\" could not be started."), program);
}

} // namespace

// --- TShellExecObj ---------------------------------------------------------

TShellExecObj::TShellExecObj(const QString &fileName, const QString &params, const QString &dir,
                             bool waitDone, bool showErr)
    : m_fileName(fileName)
    , m_dir(dir.isEmpty() ? QFileInfo(fileName).absolutePath() : dir)
    , m_params(params)
    , m_showErrMsg(showErr)
    , m_waitUntilDone(waitDone)
    // Made now, so that a wake-up before the wait begins is not lost.
    , m_wake(std::make_unique<WakeEvent>())
{
}

TShellExecObj::~TShellExecObj() = default;

void TShellExecObj::Execute()
{
    m_executeSucceeded = false;
    m_waitSucceeded = false;
    const DesktopHandler handler = FindDesktopHandler(m_fileName);
    if (handler.command.isEmpty()) {
        if (m_showErrMsg)
            throw Exception(trShellOpen("Unable to open file ") + m_fileName + u'\n'
                            + trShellOpen("No application is associated with this kind of file."));
        return;
    }

    const QStringList arguments = handler.command.mid(1) + QProcess::splitCommand(m_params);
    qint64 pid = 0;
    // Detached: the program must live on when the watch is woken or the program ends.
    if (!QProcess::startDetached(handler.command.constFirst(), arguments, m_dir, &pid)) {
        if (m_showErrMsg)
            throw Exception(trShellOpen("Unable to open ") + m_fileName + u'\n'
                            + programStartError(handler.command.constFirst()));
        return;
    }
    m_timeStampOpened = QDateTime::currentDateTime();
    m_executeSucceeded = true;
    m_processId = pid;

    if (!m_waitUntilDone)
        return;
    // A launcher hands the file on and ends: no process stands for the document.
    if (!handler.waitable || pid <= 0)
        return;
    m_waitSucceeded = WaitForProcessOrWake(pid, *m_wake) == ProcessWaitResult::Ended;
}

void TShellExecObj::WakeUp()
{
    m_wake->signal();
}

// --- TShellExecThread ------------------------------------------------------

TShellExecThread::TShellExecThread(const QString &fileName, const QString &params,
                                   const QString &dir, QObject *receiver)
    : TShellExecThread(fileName, params, dir, receiver, NoStart{})
{
    start();
}

TShellExecThread::TShellExecThread(const QString &fileName, const QString &params,
                                   const QString &dir, QObject *receiver, NoStart)
    : m_receiver(receiver)
    , m_fileName(fileName)
    , m_dir(dir.isEmpty() ? QFileInfo(fileName).absolutePath() : dir)
    , m_params(params)
    , m_watch(std::make_shared<ShellExecWatch>())
{
    m_watch->threadId = nextThreadId++;
}

TShellExecThread::~TShellExecThread()
{
    WakeUp();
}

void TShellExecThread::WakeUp()
{
    const std::lock_guard lock(m_execMutex);
    m_woken = true;
    if (m_shellExec)
        m_shellExec->WakeUp();
}

bool TShellExecThread::woken() const
{
    const std::lock_guard lock(m_execMutex);
    return m_woken;
}

void TShellExecThread::start()
{
    std::thread([this] {
        run();
        delete this;
    }).detach();
}

void TShellExecThread::run()
{
    BeforeOpen();
    m_watch->execSucceeded = true;
    m_watch->waitSucceeded = true;
    m_watch->started = true;
    bool opened = true;
    {
        TShellExecObj shellExec(m_fileName, m_params, m_dir, true, true);
        {
            const std::lock_guard lock(m_execMutex);
            m_shellExec = &shellExec;
            if (m_woken)
                shellExec.WakeUp();
        }
        try {
            shellExec.Execute();
            m_watch->execSucceeded = shellExec.ExecuteSucceeded();
            m_watch->waitSucceeded = shellExec.WaitSucceeded();
            m_watch->exitCode = shellExec.ExitCode();
        } catch (const Exception &) {
            // Raised on the watcher's own thread, where nobody can be told:
            // the watch records the failure and the file counts as not open.
            m_watch->execSucceeded = false;
            m_watch->waitSucceeded = false;
            opened = false;
        }
        const std::lock_guard lock(m_execMutex);
        m_shellExec = nullptr;
    }
    if (opened && !m_watch->terminated)
        AfterOpen();
    m_watch->finished = true;
}

// --- TSmartExecThread ------------------------------------------------------

TSmartExecThread::TSmartExecThread(const QString &fileName, const QString &params,
                                   const QString &dir, QObject *receiver, qint64 afterExecId,
                                   std::shared_ptr<TSmartExecThreadList::Core> parent)
    : TShellExecThread(fileName, params, dir, receiver, NoStart{})
    , m_afterExecId(afterExecId)
    , m_parentList(std::move(parent))
{
    {
        // Listed before it runs, so it cannot end before it is found.
        const QMutexLocker lock(&m_parentList->mutex);
        m_parentList->entries.push_back({fileName, watch(), this});
    }
    start();
}

TSmartExecThread::~TSmartExecThread()
{
    const QMutexLocker lock(&m_parentList->mutex);
    for (TSmartExecThreadList::Entry &entry : m_parentList->entries) {
        if (entry.thread == this)
            entry.thread = nullptr;
    }
}

void TSmartExecThread::AfterOpen()
{
    if (!watch()->execSucceeded || !watch()->waitSucceeded)
        return;
    {
        // Checked under the lock that stopping and waking take too: a watch
        // stopped or woken before this point never posts.
        const QMutexLocker lock(&m_parentList->mutex);
        if (watch()->terminated || woken())
            return;
        auto &entries = m_parentList->entries;
        std::erase_if(entries, [this](const TSmartExecThreadList::Entry &e) { return e.thread == this; });
    }
    QObject *application = QCoreApplication::instance();
    if (!application)
        return;
    // The receiver is checked on the application's thread, where it is
    // deleted: a window that is gone gets nothing.
    const QPointer<QObject> receiver = m_receiver;
    const quint64 threadId = ThreadId();
    const qint64 afterExecId = m_afterExecId;
    QMetaObject::invokeMethod(
        application,
        [receiver, threadId, afterExecId] {
            if (receiver)
                QCoreApplication::postEvent(receiver.data(), new ShellExecEndEvent(threadId, afterExecId));
        },
        Qt::QueuedConnection);
}

// --- TSmartExecThreadList --------------------------------------------------

TSmartExecThreadList::TSmartExecThreadList()
    : m_core(std::make_shared<Core>())
{
}

TSmartExecThreadList::~TSmartExecThreadList()
{
    Clear();
}

std::shared_ptr<ShellExecWatch> TSmartExecThreadList::Execute(const QString &fileName,
                                                              const QString &params,
                                                              qint64 afterExecId,
                                                              QObject *receiver, const QString &dir)
{
    const QMutexLocker lock(&m_core->mutex);
    auto *thread = new TSmartExecThread(fileName, params, dir, receiver, afterExecId, m_core);
    return thread->watch();
}

int TSmartExecThreadList::IndexOfFile(const QString &fileName) const
{
    const QMutexLocker lock(&m_core->mutex);
    for (size_t i = 0; i < m_core->entries.size(); ++i) {
        if (m_core->entries[i].fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

TStatusOfFile TSmartExecThreadList::StatusOfFile(const QString &fileName) const
{
    const QMutexLocker lock(&m_core->mutex);
    const int index = IndexOfFile(fileName);
    if (index < 0)
        return TStatusOfFile::sofFailed;
    const ShellExecWatch &watch = *m_core->entries[size_t(index)].watch;
    // Not begun yet: the open is under way, which is as good as open.
    if (!watch.started)
        return TStatusOfFile::sofOpenWait;
    if (!watch.execSucceeded)
        return TStatusOfFile::sofFailed;
    if (!watch.waitSucceeded || watch.terminated)
        return TStatusOfFile::sofOpenNoWait;
    return TStatusOfFile::sofOpenWait;
}

void TSmartExecThreadList::terminateAt(int index)
{
    auto &entries = m_core->entries;
    entries[size_t(index)].watch->terminated = true;
    entries.erase(entries.begin() + index);
}

void TSmartExecThreadList::TerminateFileThread(const QString &fileName)
{
    const QMutexLocker lock(&m_core->mutex);
    const int index = IndexOfFile(fileName);
    if (index >= 0)
        terminateAt(index);
}

void TSmartExecThreadList::TerminateThreadID(quint64 id)
{
    const QMutexLocker lock(&m_core->mutex);
    for (size_t i = 0; i < m_core->entries.size(); ++i) {
        if (m_core->entries[i].watch->threadId == id) {
            terminateAt(int(i));
            return;
        }
    }
}

std::shared_ptr<ShellExecWatch> TSmartExecThreadList::Threads(int index) const
{
    const QMutexLocker lock(&m_core->mutex);
    if (index < 0 || size_t(index) >= m_core->entries.size())
        return {};
    return m_core->entries[size_t(index)].watch;
}

int TSmartExecThreadList::Count() const
{
    const QMutexLocker lock(&m_core->mutex);
    return int(m_core->entries.size());
}

void TSmartExecThreadList::WakeupAll()
{
    const QMutexLocker lock(&m_core->mutex);
    for (const Entry &entry : m_core->entries) {
        if (entry.thread)
            entry.thread->WakeUp();
    }
}

void TSmartExecThreadList::Clear()
{
    const QMutexLocker lock(&m_core->mutex);
    WakeupAll();
    for (const Entry &entry : m_core->entries)
        entry.watch->terminated = true;
    m_core->entries.clear();
}

// --- TFileTrackingList -----------------------------------------------------

TFileInfoRec MakeFileInfoRec(const QString &fileName, qint64 recordId, const QDateTime &modifiedDateTime)
{
    return {fileName, recordId, modifiedDateTime};
}

TFileTrackingList::TFileTrackingList() = default;

TFileTrackingList::~TFileTrackingList()
{
    DetachFromAllOpenFiles();
    Clear();
}

TExecuteStatus TFileTrackingList::Execute(const QString &fileName, qint64 recId, QObject *receiver)
{
    if (FileStateByFileName(fileName) == TFileState::fsFileOpen)
        return TExecuteStatus::esAlreadyOpen;
    const int index = IndexOf(fileName);
    if (index >= 0) {
        // An ended, failed or undecided watch of the file gives way to a new one.
        {
            const QMutexLocker lock(&m_fileThreads.lock());
            m_fileThreads.TerminateFileThread(fileName);
        }
        Delete(index);
    }

    auto info = std::make_unique<TFileInfo>();
    info->RecordID = recId;
    info->ModifiedDateTime = GetFileDateTime(fileName);
    info->Thread = m_fileThreads.Execute(fileName, {}, recId, receiver, {});
    m_entries.push_back({fileName.toUpper(), fileName, std::move(info)});
    return TExecuteStatus::esSuccess;
}

TFileState TFileTrackingList::FileStateByFileName(const QString &fileName) const
{
    if (IndexOf(fileName) < 0)
        return TFileState::fsFileNotExist;
    const QMutexLocker lock(&m_fileThreads.lock());
    if (m_fileThreads.IndexOfFile(fileName) < 0)
        return TFileState::fsFileClose;
    switch (m_fileThreads.StatusOfFile(fileName)) {
    case TStatusOfFile::sofOpenWait:
        return TFileState::fsFileOpen;
    case TStatusOfFile::sofOpenNoWait:
        return TFileState::fsFileOpenInconclusive;
    case TStatusOfFile::sofFailed:
        break;
    }
    return TFileState::fsFileNotExist;
}

QString TFileTrackingList::Strings(int index) const
{
    return index >= 0 && index < Count() ? m_entries[size_t(index)].upperName : QString();
}

int TFileTrackingList::IndexOf(const QString &fileName) const
{
    const QString upper = fileName.toUpper();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].upperName == upper)
            return int(i);
    }
    return -1;
}

TFileInfo *TFileTrackingList::FileRecByIndex(int index) const
{
    return index >= 0 && index < Count() ? m_entries[size_t(index)].info.get() : nullptr;
}

bool TFileTrackingList::IsFileOpenByIndex(int index) const
{
    const TFileInfo *info = FileRecByIndex(index);
    if (!info || !info->Thread)
        return false;
    const ShellExecWatch &watch = *info->Thread;
    if (!watch.started)
        return true;
    if (!watch.execSucceeded)
        return false;
    if (!watch.finished && watch.waitSucceeded && !watch.terminated)
        return true;
    return IsFileHeldByOthers(m_entries[size_t(index)].fileName);
}

bool TFileTrackingList::AnyOpenFiles() const
{
    for (int i = 0; i < Count(); ++i) {
        if (IsFileOpenByIndex(i))
            return true;
    }
    return false;
}

void TFileTrackingList::DetachFromAllOpenFiles()
{
    m_fileThreads.WakeupAll();
}

void TFileTrackingList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_entries.erase(m_entries.begin() + index);
}

void TFileTrackingList::Clear()
{
    m_entries.clear();
}
