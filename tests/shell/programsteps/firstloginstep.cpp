// The program's first start as whoever runs it, the way main() makes it:
// creates the agency database in the user's data folder, keeps the checked
// database open while ADMIN logs in with the initial password and replaces it
// as the first login asks, then logs in again with the new password. Exit code
// 0 when all of it worked; otherwise what went wrong is on standard error.
// Last it runs a card function of the new database and prints the file of the
// card module the engine loaded for it ("card functions: <path>").

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbspareattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "platform/exception.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include <QCheckBox>
#include "shell/tfmnewpassword.h"

#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

const QString NewPassword = QStringLiteral("Changed#1357x");

int fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

// The file the kernel maps for the card UDR module in this process; empty before the engine loaded it.
QString loadedCardModule()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.endsWith("/libkvcardudr.so"))
            return QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    }
    return {};
}

// A card function of the program's new database, run as its card searches run it.
int checkCardFunctions(const QString &databasePath)
{
    FbAttachment database;
    database.attach(databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(database, {.readOnly = true});
    FbStatement valid(database, transaction, "select F_VALIDATECCNO('4111 1111 1111 1111') from RDB$DATABASE");
    valid.execute(transaction);
    if (!valid.next() || valid.value(0).toInt() != 1)
        return fail(QStringLiteral("The card functions do not answer in the new database."));
    std::printf("card functions: %s\n", qPrintable(loadedCardModule()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InitializeProgram();
    RecordingMessagePresenter messages;

    try {
        const QString databasePath = DefaultDatabasePath();
        OpenDefaultDatabaseForLogin(databasePath);
        EnsureDemoAlias(databasePath);

        TfmMain mainWindow;
        mainWindow.SetAskToClose([](QWidget *) { return true; });
        // The new database has never been backed up: the step puts the reminder off, so the
        // program started later on this database opens straight to its main window.
        mainWindow.SetWarningRunner([](TfmWarnPrompt &prompt) {
            prompt.chDontPrompt()->setChecked(true);
            prompt.setResult(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
        QString password = DatabaseCreator::initialAdministratorPassword();
        int newPasswordShowings = 0;
        mainWindow.SetOnLoginDialogReady([&password](TfmLogin &dialog) {
            const QString answer = password;
            QTimer::singleShot(0, &dialog, [&dialog, answer] {
                dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(DemoAliasName()));
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(answer);
                dialog.btnOk()->click();
            });
            // Asked again, the login was refused: the next showing cancels.
            password.clear();
        });
        mainWindow.SetOnNewPasswordDialogReady([&newPasswordShowings](TfmNewLoginPassword &dialog) {
            // Asked again, the new password was refused: the next showing gives up.
            if (++newPasswordShowings > 1) {
                QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
                return;
            }
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.edNewPassword()->setText(NewPassword);
                dialog.edConfirmNewPassword()->setText(NewPassword);
                dialog.btnOk()->click();
            });
        });

        mainWindow.RunInitialLogin();
        FbSpareAttachment::Drop();
        if (!mainWindow.LoggedIn())
            return fail(QStringLiteral("The first login failed: ") + messages.errors.join(u'\n'));
        if (newPasswordShowings != 1)
            return fail(QStringLiteral("The first login did not ask for a new password once."));
        mainWindow.LogOut();

        password = NewPassword;
        mainWindow.RunLoginLoop();
        if (!mainWindow.LoggedIn())
            return fail(QStringLiteral("The new password does not log in: ") + messages.errors.join(u'\n'));
        mainWindow.LogOut();
        if (checkCardFunctions(databasePath) != 0)
            return 1;
    } catch (const Exception &error) {
        return fail(error.message());
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return messages.errors.isEmpty() ? 0 : fail(messages.errors.join(u'\n'));
}
