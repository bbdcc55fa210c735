#include "platform/shellexecute.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace {

// QProcess reports a failed start without the errno behind it; the usual
// causes are told apart again here.
int startErrorCode(const QString &program)
{
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(found);
    if (found.isEmpty() || !info.exists())
        return ENOENT;
    if (!info.isFile() || !info.isExecutable())
        return EACCES;
    return ENOEXEC;
}

QString &elevationCommandValue()
{
    static QString command;
    return command;
}

} // namespace

QString ElevationCommand()
{
    const QString &command = elevationCommandValue();
    return command.isEmpty() ? QStringLiteral("pkexec") : command;
}

void SetElevationCommand(const QString &command)
{
    elevationCommandValue() = command;
}

bool ShellExecuteAndWait(const QString &fileName, const QString &parameters, bool elevate,
                         int &exitCode, bool wait)
{
    if (fileName.isEmpty()) {
        exitCode = ENOENT;
        return false;
    }
    QStringList arguments = QProcess::splitCommand(parameters);
    QString program = fileName;
    if (elevate) {
        // pkexec runs with a clean environment and folder: hand it an absolute path.
        const QString absolute = fileName.contains(u'/') ? QFileInfo(fileName).absoluteFilePath()
                                                         : QStandardPaths::findExecutable(fileName);
        if (absolute.isEmpty()) {
            exitCode = ENOENT;
            return false;
        }
        arguments.prepend(absolute);
        program = ElevationCommand();
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program talks to the user itself; its output is not ours to collect.
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    if (!wait) {
        if (!process.startDetached()) {
            exitCode = startErrorCode(program);
            return false;
        }
        return true;
    }

    process.start();
    if (!process.waitForStarted(-1)) {
        exitCode = startErrorCode(program);
        return false;
    }
    process.waitForFinished(-1);
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}
