#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's last debug lines are written while its statics go at exit (the connection pools say
// they are destroyed): they go to the day's file like every other line.
TEST(DebugLogAtExit, the_last_lines_of_the_program_go_to_the_days_log_file)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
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

    environment.insert(QString::fromLatin1(QuitWhenShownVariable), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KV_PROGRAM),
                  {QStringLiteral("-DEBUG"), QStringLiteral("-USERNAME"), QStringLiteral("ADMIN"),
                   QStringLiteral("-PASSWORD"), QStringLiteral("Changed#1357x"), QStringLiteral("-DATABASE"),
                   home.filePath(QStringLiteral("data/kestrovane/kestrovane.fdb")), QStringLiteral("-AUTOLOGIN")});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QDir logs(home.filePath(QStringLiteral("state/kestrovane/log")));
    const QStringList files = logs.entryList({QStringLiteral("kestrovane_*.txt")}, QDir::Files, QDir::Name);
    EXPECT_FALSE(files.contains(QStringLiteral("kestrovane_.txt"))) << files.join(u' ').toStdString();
    ASSERT_FALSE(files.isEmpty());
    // The last day's file (a run across midnight writes two) holds the very last lines.
    QFile last(logs.filePath(files.last()));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_TRUE(last.readAll().contains("IBDatabaseModPool\tDestroy")) << files.last().toStdString();
}
