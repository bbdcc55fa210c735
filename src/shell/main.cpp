#include "data/debuglog.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbspareattachment.h"
#include "data/passwordhash.h"
#include "data/tdatabaseconnectionpool.h"
#include "platform/cryptomemory.h"
#include "platform/exception.h"
#include "platform/fontconfiguration.h"
#include "platform/stopsignals.h"
#include "shell/demodatabase.h"
#include "shell/kestrovaneapplication.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/tcmdparamsdashdelim.h"
#include "shell/tfmdebugwindow.h"
#include "shell/tfmloadingapp.h"
#include "shell/tfmmain.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <future>
#include <memory>

namespace {

// The database connections the pool keeps for the next login end before the engine goes down with the process.
void closePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Before anything uses OpenSSL: the login's password hash then works in huge pages.
    UseHugePagesForLargeCryptoBlocks();
    const bool showTimes = qEnvironmentVariableIsSet(StartupTimesVariable);
    const auto mark = [&sinceStart, showTimes](const char *step) {
        if (showTimes)
            std::fprintf(stderr, "start-up %s: %lld ms\n", step, sinceStart.elapsed());
    };
    // Before any thread starts: a request to end is read by the event loop,
    // which logs out and closes the database connections in order.
    StopSignals stopSignals({SIGTERM, SIGINT, SIGHUP});
    // The login's password hash finds its work area faulted in, and the cryptographic library ready, by
    // the time the password is checked.
    auto hashMemoryReady = std::async(std::launch::async, [] {
        PrefaultLargeCryptoBlock(PasswordHashWorkArea());
        LoadCryptoLibraryAhead();
    });
    // The first text the splash lays out waits for the font configuration: it is read while the application starts.
    auto fontsRead = std::async(std::launch::async, ReadFontConfigurationAhead);
    // The engine starts, and opens and checks the database, while the application and its windows are
    // built and the login dialog prepared; the first login waits for it and takes over the attachment that
    // checked it. The client library sets its environment here, before another thread reads the environment.
    try {
        FbClient::lockFolder();
    } catch (const std::exception &) {
        // The database check meets the same failure and reports it to the login.
    }
    const QString databasePath = DefaultDatabasePath();
    auto databaseChecked = std::async(std::launch::async, [&databasePath] {
        OpenDefaultDatabaseForLogin(databasePath);
    });
    // The embedded web browser shares its GL contexts with the windows: set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KestrovaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
    // The program ends when the main loop ends, not when the splash or the login dialog closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    mark("application");
    InitializeProgram();
    mark("program initialized");

    bool stopRequested = false;
    QObject::connect(&stopSignals, &StopSignals::received, &app, [&stopRequested](int signalNumber) {
        DebugLog().Add(QStringLiteral("Signal %1 received: the program ends").arg(signalNumber));
        stopRequested = true;
        QCoreApplication::exit(0);
    });
    stopSignals.listen();

    QPointer<TfmLoadingApp> splash = new TfmLoadingApp;
    splash->ShowInitial();
    mark("splash shown");

    int exitCode = 0;
    try {
        TfmMain mainWindow;
        mainWindow.SetSplash(splash);
        ReadStartupSwitches(ProcessCommandLine());
        mark("main window built");
        mainWindow.SetDatabaseWait([&databaseChecked, &mark] {
            databaseChecked.get();
            mark("database checked");
        });
        EnsureDemoAlias(databasePath);
        mainWindow.RunInitialLogin();
        mark("logged in");
        FbSpareAttachment::Drop();
        if (mainWindow.LoggedIn() && !stopRequested) {
            if (splash)
                splash->close();
            QGuiApplication::setQuitOnLastWindowClosed(true);
            mainWindow.show();
            mark("main window shown");
            // exit() rather than quit(): quitting closes the windows, and closing asks the close question.
            const bool quitWhenShown = qEnvironmentVariableIsSet(QuitWhenShownVariable);
            if (quitWhenShown || qEnvironmentVariableIsSet(ReportWhenShownVariable))
                QTimer::singleShot(0, &app, [quitWhenShown] {
                    std::printf("%s\n", MainWindowShownLine);
                    std::fflush(stdout);
                    if (quitWhenShown)
                        QCoreApplication::exit(0);
                });
            exitCode = app.exec();
        }
        // However the main loop ended, the session ends in order.
        if (mainWindow.LoggedIn())
            mainWindow.LogOut();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(nullptr, error.message());
        exitCode = 1;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(nullptr, QString::fromUtf8(error.what()));
        exitCode = 1;
    }
    if (splash)
        splash->close();
    // A start that ended before its login still waits for the database check to let its attachment go.
    if (databaseChecked.valid())
        databaseChecked.wait();
    FbSpareAttachment::Drop();
    closePooledConnections();
    FreeDebugWindow();
    DebugLog().Flush();
    return exitCode;
}
