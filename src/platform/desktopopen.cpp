/*
 * Finds the command that opens a file, and lets a thread wait for a process or a wake signal.
 * FindDesktopHandler tries the override, then the command built from the default application's
 * desktop entry, then xdg-open; a step that yields nothing falls through to the next. The override
 * is shared between threads under its own mutex. The waiting part polls descriptors, one for the
 * event and one for the process.
 */
#include "platform/desktopopen.h"

#include <QFile>
#include <QMimeDatabase>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QMutex overrideMutex;
QString handlerOverride;

// The desktop's default application (a desktop entry id) for a MIME type.
QString defaultDesktopEntry(const QString &mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query that takes over ten seconds, crashes or reports failure counts as no default. The
    // kill and second wait end a query that is still running before its QProcess is destroyed.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The command of a desktop entry's Exec line with the file in place of its
// field codes; empty when the entry cannot be read.
QStringList execCommand(const QString &desktopId, const QString &fileName)
{
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (path.isEmpty()) {
        // "vendor-app.desktop" may live as "vendor/app.desktop".
        QString nested = desktopId;
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                      nested.replace(u'-', u'/'));
    }
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Desktop entries can have action groups with Exec lines of their own, so only lines under the
    // main header count.
    bool inMainGroup = false;
    QString exec;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QStringLiteral("Exec=")))
            exec = line.mid(5);
    }
    const QStringList parts = QProcess::splitCommand(exec);
    if (parts.isEmpty())
        return {};
    // With Exec=viewer --new %U and the file a.txt this becomes viewer, --new, a.txt. A second
    // file code adds nothing, and without any file code the file goes last.
    QStringList command;
    bool filePlaced = false;
    for (const QString &part : parts) {
        static const QStringList fileCodes = {QStringLiteral("%f"), QStringLiteral("%F"),
                                              QStringLiteral("%u"), QStringLiteral("%U")};
        if (fileCodes.contains(part)) {
            if (!filePlaced)
                command.append(fileName);
            filePlaced = true;
            continue;
        }
        // Other field codes (%i, %c, %k, deprecated ones) have nothing to give here.
        if (part.size() == 2 && part.startsWith(u'%') && part != QStringLiteral("%%"))
            continue;
        QString text = part;
        command.append(text.replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    if (!filePlaced)
        command.append(fileName);
    // The list has at least one element here, since the file is appended when no code placed it. A
    // program that is not installed gives an empty command, which sends the caller on to xdg-open.
    if (QStandardPaths::findExecutable(command.constFirst()).isEmpty())
        return {};
    return command;
}

} // namespace

DesktopHandler FindDesktopHandler(const QString &fileName)
{
    {
        // The lock ends with this block, so the slow xdg-mime query below does not hold up other
        // threads.
        const QMutexLocker lock(&overrideMutex);
        if (!handlerOverride.isEmpty())
            return {{handlerOverride, fileName}, true};
    }
    const QString mimeType = QMimeDatabase().mimeTypeForFile(fileName).name();
    const QString entry = defaultDesktopEntry(mimeType);
    if (!entry.isEmpty()) {
        const QStringList command = execCommand(entry, fileName);
        if (!command.isEmpty())
            return {command, true};
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        return {{xdgOpen, fileName}, false};
    return {};
}

bool HasAssociatedProgram(const QString &fileName)
{
    // An empty handler keeps waitable at its default of false, so finding nothing and finding only
    // xdg-open give the same answer.
    return FindDesktopHandler(fileName).waitable;
}

void SetDesktopHandlerOverride(const QString &program)
{
    const QMutexLocker lock(&overrideMutex);
    handlerOverride = program;
}

// The counter starts at 0, which poll reports as not readable; the first signal makes it 1 and
// readable from then on.
WakeEvent::WakeEvent()
    : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

WakeEvent::~WakeEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeEvent::signal()
{
    if (m_fd < 0)
        return;
    const quint64 one = 1;
    // The counter only grows and is never read: it stays signalled.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

ProcessWaitResult WaitForProcessOrWake(qint64 pid, const WakeEvent &wake)
{
    // A pidfd becomes readable when its process ends and, unlike waitpid, also works for a process
    // that is not our child.
    const int pidFd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (pidFd < 0) {
        if (errno == ESRCH)
            return ProcessWaitResult::Ended; // gone before we could look
        return ProcessWaitResult::Failed;
    }
    pollfd fds[2] = {{wake.fd(), POLLIN, 0}, {pidFd, POLLIN, 0}};
    ProcessWaitResult result = ProcessWaitResult::Failed;
    for (;;) {
        const int rc = ::poll(fds, wake.fd() >= 0 ? 2 : 1, -1);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0)
            break;
        if (fds[0].revents & POLLIN)
            result = ProcessWaitResult::Woken;
        else if (fds[1].revents & (POLLIN | POLLHUP | POLLERR))
            result = ProcessWaitResult::Ended;
        else
            continue;
        break;
    }
    ::close(pidFd);
    return result;
}

bool IsFileHeldByOthers(const QString &fileName)
{
    const QByteArray encoded = QFile::encodeName(fileName);
    const int fd = ::open(encoded.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    // Any failure except a missing file counts as held, so a file we lack the rights to write
    // answers true as well.
    if (fd < 0)
        return errno != ENOENT;
    bool held = false;
    // The zeroed start and length cover the whole file, and a write-lock probe conflicts with read
    // and write locks alike. F_GETLK takes no lock; it sets l_type to F_UNLCK when nothing stands
    // in the way.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        held = true;
    // flock has no query form, so the lock is tried for real; LOCK_NB makes a conflict return at
    // once with EWOULDBLOCK.
    if (!held && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        held = true;
    ::close(fd); // also drops our own flock, if taken
    return held;
}
