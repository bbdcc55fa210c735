#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "shell/startup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString ChangedPassword = QStringLiteral("Changed#1357x");

int logoutRows(const QString &databasePath)
{
    FbAttachment attachment;
    attachment.attach(databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment, {.readOnly = true});
    FbStatement count(attachment, transaction,
                      QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'Logout'"));
    count.execute(transaction);
    return count.next() ? count.value(0).toInt() : -1;
}

// Reads the program's output until its main window is shown, or it ends, or the time is up.
bool waitForMainWindow(QProcess &program)
{
    if (!program.waitForStarted())
        return false;
    QByteArray output;
    const QDeadlineTimer deadline(60000);
    while (!output.contains(MainWindowShownLine)) {
        if (program.state() != QProcess::Running || deadline.hasExpired())
            return false;
        program.waitForReadyRead(int(deadline.remainingTime()));
        output += program.readAllStandardOutput();
    }
    return true;
}

} // namespace

// The desktop program asked to end by the system or the terminal logs out and
// closes its database in order, whatever the embedded engine would do on the signal.
TEST(ProgramSignals, each_stop_signal_logs_out_and_ends_the_program_in_order)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("KESTROVANE_MACHINE_CONFIG"), home.filePath(QStringLiteral("machine")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (qEnvironmentVariableIsSet("KV_SCHEMA_DIR"))
        environment.insert(QStringLiteral("KV_SCHEMA_DIR"), qEnvironmentVariable("KV_SCHEMA_DIR"));

    // The first start replaces the initial password, which an unattended login cannot.
    QProcess firstStart;
    firstStart.setProcessEnvironment(environment);
    firstStart.start(QStringLiteral(KV_FIRST_LOGIN_STEP), {});
    ASSERT_TRUE(firstStart.waitForFinished(60000));
    ASSERT_EQ(firstStart.exitCode(), 0) << firstStart.readAllStandardError().toStdString();
    const QString databasePath = home.filePath(QStringLiteral(".local/share/kestrovane/kestrovane.fdb"));

    environment.insert(QString::fromLatin1(ReportWhenShownVariable), QStringLiteral("1"));
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const int logoutsBefore = logoutRows(databasePath);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KV_PROGRAM),
                      {QStringLiteral("-USERNAME"), QStringLiteral("ADMIN"), QStringLiteral("-PASSWORD"),
                       ChangedPassword, QStringLiteral("-DATABASE"), databasePath, QStringLiteral("-AUTOLOGIN")});
        ASSERT_TRUE(waitForMainWindow(program)) << program.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(program.processId()), signalNumber), 0);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        // The user's session and the second session of the alarm window both log out.
        EXPECT_EQ(logoutRows(databasePath), logoutsBefore + 2);
    }
}
