#include "data/debuglog.h"
#include "data/passwordhash.h"
#include "platform/cryptomemory.h"
#include "platform/exception.h"
#include "platform/fontconfiguration.h"
#include "platform/stopsignals.h"
#include "shell/desktopprogram.h"
#include "shell/kestrovaneapplication.h"
#include "shell/startup.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <future>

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
    // The database is opened first: the login waits for it before anything else. The program also sets
    // the database client's environment, which must happen before another thread reads the environment.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    DesktopProgram program(mark, arguments);
    // The login's password hash finds its work area faulted in, and the cryptographic library ready, by
    // the time the password is checked.
    auto hashMemoryReady = std::async(std::launch::async, [] {
        PrefaultLargeCryptoBlock(PasswordHashWorkArea());
        LoadCryptoLibraryAhead();
    });
    // The first text the splash lays out waits for the font configuration: it is read while the application starts.
    auto fontsRead = std::async(std::launch::async, ReadFontConfigurationAhead);
    // The embedded web browser shares its GL contexts with the windows: set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KestrovaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
    // The program ends when the main loop ends, not when the splash or the login dialog closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    mark("application");

    bool stopRequested = false;
    QObject::connect(&stopSignals, &StopSignals::received, &app, [&stopRequested](int signalNumber) {
        DebugLog().Add(QStringLiteral("Signal %1 received: the program ends").arg(signalNumber));
        stopRequested = true;
        QCoreApplication::exit(0);
    });
    stopSignals.listen();

    int exitCode = 0;
    try {
        if (program.start() && !stopRequested) {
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
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(nullptr, error.message());
        exitCode = 1;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(nullptr, QString::fromUtf8(error.what()));
        exitCode = 1;
    }
    program.finish();
    return exitCode;
}
