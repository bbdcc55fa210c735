#include "shell/desktopprogram.h"

#include "data/databasecreator.h"
#include "data/debuglog.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbspareattachment.h"
#include "data/loginpasswordahead.h"
#include "data/passwordhash.h"
#include "data/tdatabaseconnectionpool.h"
#include "shell/demodatabase.h"
#include "shell/loginswitches.h"
#include "shell/startup.h"
#include "shell/startupstatements.h"
#include "shell/startupswitches.h"
#include "shell/tcmdparamsdashdelim.h"
#include "shell/tfmdebugwindow.h"
#include "shell/tfmloadingapp.h"
#include "shell/tfmmain.h"
#include "ui/mainmanagerwindow.h"
#include "ui/textlengthguard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The database connections the pool keeps for the next login end before the engine goes down with the process.
void closePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

/// The login the command line asks for without the login dialog (-AUTOLOGIN), when it names `databasePath`.
struct CommandLineLogin
{
    QString loginName;
    QString password;

    CommandLineLogin(const QStringList &arguments, const QString &databasePath)
    {
        if (arguments.isEmpty())
            return;
        const LoginSwitches switches(ProcessCommandLine(arguments));
        if (!switches.autoLogin || !switches.database || switches.database->isEmpty()
            || QFileInfo(*switches.database).absoluteFilePath() != QFileInfo(databasePath).absoluteFilePath())
            return;
        loginName = switches.userName.value_or(QString());
        password = switches.password.value_or(QString());
    }
};

} // namespace

DesktopProgram::DesktopProgram(StepMark mark, const QStringList &arguments)
    : m_mark(std::move(mark))
{
    if (!m_mark)
        m_mark = [](const char *) {};
    // The engine starts, and opens and checks the database, while the application and its windows are
    // built and the login dialog prepared; the first login waits for it and takes over the attachment that
    // checked it. The client library sets its environment here, before another thread reads the environment.
    try {
        FbClient::lockFolder();
    } catch (const std::exception &) {
        // The database check meets the same failure and reports it to the login.
    }
    m_databasePath = DefaultDatabasePath();
    m_creatingDatabase = !QFileInfo::exists(m_databasePath);
    // A login given on the command line has its password hash begun on the attachment that checked the
    // database: it then works while the windows are built.
    m_databaseChecked = std::async(std::launch::async, [path = m_databasePath,
                                                        login = CommandLineLogin(arguments, m_databasePath)] {
        OpenDefaultDatabaseForLogin(path, [&login](FbAttachment &attachment) {
            BeginPasswordCheckForLoginToCome(attachment, login.loginName, login.password,
                                             DatabaseCreator::DemoAgencyNo);
        });
    });
}

DesktopProgram::~DesktopProgram()
{
    finish();
}

bool DesktopProgram::start()
{
    InitializeProgram();
    // Every edit with a maximum length says so when it keeps part of what was typed or pasted out.
    TextLengthGuard::Install(QCoreApplication::instance());
    m_mark("program initialized");

    m_splash = new TfmLoadingApp;
    m_splash->ShowInitial();
    m_mark("splash shown");

    m_mainWindow = std::make_unique<TfmMain>();
    m_mainWindow->SetSplash(m_splash);
    ReadStartupSwitches(ProcessCommandLine());
    m_mark("main window built");
    m_mainWindow->SetDatabaseWait([this] {
        // While the database is opened and the password hashed, the manager window's look is readied.
        MainManagerWindow::PrepareAhead();
        // A login faster than the first start's database says on the splash what it waits for.
        if (m_splash && m_databaseChecked.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            m_splash->ShowStep(m_creatingDatabase ? TfmMain::tr("Creating the agency database...")
                                                  : TfmMain::tr("Opening the database..."));
        m_databaseChecked.get();
        m_mark("database checked");
    });
    EnsureDemoAlias(m_databasePath);
    StartupStatements::BeforeLogin();
    m_mainWindow->RunInitialLogin();
    m_mark("logged in");
    FbSpareAttachment::Drop();
    PasswordCheckAhead::DropLoginToCome();
    if (!m_mainWindow->LoggedIn()) {
        StartupStatements::AfterStart(false);
        return false;
    }
    if (m_splash)
        m_splash->close();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    m_mainWindow->show();
    m_mark("main window shown");
    StartupStatements::AfterStart(true);
    return true;
}

void DesktopProgram::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // However the main loop ended, the session ends in order.
    if (m_mainWindow && m_mainWindow->LoggedIn())
        m_mainWindow->LogOut();
    m_mainWindow.reset();
    if (m_splash)
        m_splash->close();
    // A start that ended before its login still waits for the database check to let its attachment go.
    if (m_databaseChecked.valid())
        m_databaseChecked.wait();
    FbSpareAttachment::Drop();
    PasswordCheckAhead::DropLoginToCome();
    closePooledConnections();
    FreeDebugWindow();
    DebugLog().Flush();
}
