#include "data/firebird/fbclient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// The machine's security database, the one a Firebird server of the machine uses.
QString machineSecurityDatabase()
{
    const char *path = FbClient::master()->getConfigManager()->getDefaultSecurityDb();
    return path ? QString::fromLocal8Bit(path) : QString();
}

// Empty when the file cannot be read.
QByteArray checksumOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

bool handOver(const QString &path, uid_t user, gid_t group)
{
    return ::chown(QFile::encodeName(path).constData(), user, group) == 0;
}

} // namespace

// An ordinary user starts the program for the first time: the database is
// made in the user's own folders and the first login replaces the initial
// password, with no right on the machine's Firebird files. The program is a
// copy far from the checkout, so its database scripts are the built-in ones.
// The database has the card functions, run from the module in the program's
// folder whatever the machine's plugins/udr folder holds; nothing names a
// Firebird root for the program but the program itself.
TEST(UnprivilegedUser, first_start_creates_the_database_with_the_programs_card_functions_and_changes_the_password_leaving_the_machine_logins_alone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Running the program as another, unprivileged user needs root.";
    const passwd *account = getpwnam("nobody");
    if (!account)
        GTEST_SKIP() << "There is no user \"nobody\" to run the program as.";
    const QString switchUser = QStringLiteral("/usr/bin/setpriv");
    if (!QFile::exists(switchUser))
        GTEST_SKIP() << "setpriv is not installed.";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char *folder : {"tmp", "config", "machine"})
        ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
    for (const QString &path : {home.path(), home.filePath("tmp"), home.filePath("config"), home.filePath("machine")})
        ASSERT_TRUE(handOver(path, account->pw_uid, account->pw_gid)) << path.toStdString();

    const QString program = home.filePath(QStringLiteral("kv_first_login_step"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_FIRST_LOGIN_STEP), program));

    const QString securityDatabase = machineSecurityDatabase();
    const QByteArray before = checksumOf(securityDatabase);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.filePath("tmp"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
    environment.insert(QStringLiteral("KESTROVANE_MACHINE_CONFIG"), home.filePath("machine"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess step;
    step.setProcessEnvironment(environment);
    step.setWorkingDirectory(home.path());
    step.start(switchUser, {QStringLiteral("--reuid=%1").arg(account->pw_uid),
                            QStringLiteral("--regid=%1").arg(account->pw_gid), QStringLiteral("--clear-groups"),
                            QStringLiteral("--"), program});
    ASSERT_TRUE(step.waitForFinished(60000)) << step.readAllStandardError().toStdString();
    EXPECT_EQ(step.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(step.exitCode(), 0) << step.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(".local/share/kestrovane/kestrovane.fdb")));
    const QString ownModule =
        QFileInfo(QDir(FbClient::cardFunctionsFolder()).filePath(QStringLiteral("libkvcardudr.so"))).canonicalFilePath();
    ASSERT_FALSE(ownModule.isEmpty()) << "the build makes the card module in "
                                      << FbClient::cardFunctionsFolder().toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(step.readAllStandardOutput()).split(u'\n').contains(
        QStringLiteral("card functions: ") + ownModule));

    if (before.isEmpty())
        GTEST_SKIP() << "The machine's security database " << securityDatabase.toStdString() << " cannot be read.";
    EXPECT_EQ(checksumOf(securityDatabase), before) << securityDatabase.toStdString();
}
