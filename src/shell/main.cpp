#include "data/debuglog.h"
#include "data/firebird/fbattachment.h"
#include "platform/exception.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/tcmdparamsdashdelim.h"
#include "shell/tfmdebugwindow.h"
#include "shell/tfmloadingapp.h"
#include "shell/tfmmain.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
    // The program ends when the main loop ends, not when the splash or the login dialog closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    InitializeProgram();

    QPointer<TfmLoadingApp> splash = new TfmLoadingApp;
    splash->ShowInitial();

    int exitCode = 0;
    try {
        const QString databasePath = DefaultDatabasePath();
        // Held until the first login has its own connection, so that the
        // embedded engine opens the database once.
        auto checkedDatabase = std::make_unique<FbAttachment>();
        EnsureDefaultDatabase(databasePath, *checkedDatabase);
        EnsureDemoAlias(databasePath);

        TfmMain mainWindow;
        mainWindow.SetSplash(splash);
        ReadStartupSwitches(ProcessCommandLine());
        mainWindow.RunInitialLogin();
        checkedDatabase.reset();
        if (mainWindow.LoggedIn()) {
            if (splash)
                splash->close();
            QGuiApplication::setQuitOnLastWindowClosed(true);
            mainWindow.show();
            // exit() rather than quit(): quitting closes the windows, and closing asks the close question.
            if (qEnvironmentVariableIsSet(QuitWhenShownVariable))
                QTimer::singleShot(0, &app, [] {
                    std::printf("%s\n", MainWindowShownLine);
                    std::fflush(stdout);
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
    if (splash)
        splash->close();
    FreeDebugWindow();
    return exitCode;
}
