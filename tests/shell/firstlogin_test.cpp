#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include "data/tdatabaseconnectionpool.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"

#include "freshhome.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString ReadmePassword = QStringLiteral("Admin#2468");
const QString ChosenPassword = QStringLiteral("Kestro2468");

} // namespace

TEST(FirstLoginTest, logging_in_as_the_readme_says_on_a_fresh_home_folder)
{
    FreshHome home;
    ASSERT_TRUE(home.isValid());
    InitializeProgram();
    const QString databasePath = DefaultDatabasePath();
    ASSERT_NO_THROW(EnsureDefaultDatabase(databasePath));
    ASSERT_TRUE(EnsureDemoAlias(databasePath));

    RecordingMessagePresenter messages;
    auto main = std::make_unique<TfmMain>();
    main->SetAskToClose([](QWidget *) { return true; });
    main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
    EXPECT_FALSE(main->MenuItem(QStringLiteral("LogOut1"))->isEnabled());

    // Each showing of the login dialog takes the next password as the README says to type it: the
    // login name and the password, the alias as the dialog offers it. None left cancels.
    // A command line, when set, is read instead, as the unattended login reads it.
    QStringList passwords{ReadmePassword};
    QString commandLine;
    QString offeredAlias;
    main->SetOnLoginDialogReady([&](TfmLogin &dialog) {
        offeredAlias = dialog.cbAlias()->currentText();
        const std::optional<QString> password =
            passwords.isEmpty() ? std::nullopt : std::optional(passwords.takeFirst());
        QTimer::singleShot(0, &dialog, [&dialog, password, commandLine] {
            if (!password) {
                dialog.btnCancel()->click();
                return;
            }
            if (commandLine.isEmpty()) {
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(*password);
            } else {
                dialog.LoadFromCmdLine(commandLine);
            }
            dialog.btnOk()->click();
        });
    });

    // The first showing of the new-password dialog gets an empty password, then two that differ,
    // then one the agency's rules refuse; the second showing gets a good one.
    int showings = 0;
    QStringList typedAfterMismatch;
    QStringList shownRules;
    main->SetOnNewPasswordDialogReady([&](TfmNewLoginPassword &dialog) {
        const int showing = ++showings;
        QTimer::singleShot(0, &dialog, [&dialog, &typedAfterMismatch, &shownRules, showing] {
            auto answer = [&dialog](const QString &typed, const QString &confirmation) {
                dialog.edNewPassword()->setText(typed);
                dialog.edConfirmNewPassword()->setText(confirmation);
                dialog.btnOk()->click();
            };
            shownRules << dialog.lbPasswordRules()->text();
            if (showing == 1) {
                answer(QString(), QString());
                answer(ChosenPassword, ChosenPassword + u'x');
                typedAfterMismatch << dialog.edNewPassword()->text() << dialog.edConfirmNewPassword()->text();
                answer(QStringLiteral("abc"), QStringLiteral("abc"));
            } else {
                answer(ChosenPassword, ChosenPassword);
            }
        });
    });

    main->RunInitialLogin();
    ASSERT_TRUE(main->LoggedIn()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(offeredAlias, DemoAliasName());
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(typedAfterMismatch, (QStringList{QString(), QString()}));
    EXPECT_EQ(messages.errors,
              (QStringList{"Enter a new password.",
                           "The new password confirmation did not pass.  Retype your new and confirm password.",
                           "Password Not Long Enough\nA password needs at least 7 characters."}));
    // Shown again after the refusal, the dialog states the agency's rules: seven characters, a letter and a digit.
    ASSERT_EQ(shownRules.size(), 2);
    EXPECT_TRUE(shownRules.at(1).contains(QStringLiteral("A minimum of 7 characters"))) << shownRules.at(1).toStdString();
    EXPECT_TRUE(shownRules.at(1).contains(QStringLiteral("At least one numeric character (0-9)")));
    EXPECT_TRUE(main->MenuItem(QStringLiteral("LogOut1"))->isEnabled());
    EXPECT_EQ(main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
    EXPECT_EQ(main->StatusPane(QStringLiteral("pnDatabasePath"))->text(), QStringLiteral(" Database=Kestrovane"));

    // Logged out, the panes are empty; from now on the chosen password opens the database, also when the
    // command line names the database by its path, and three wrong ones lock ADMIN.
    main->LogOut();
    EXPECT_FALSE(main->MenuItem(QStringLiteral("LogOut1"))->isEnabled());
    for (const char *pane : {"pnLoginName", "pnDatabasePath", "spAlarmType"}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(main->StatusPane(QString::fromLatin1(pane))->text(), QString());
    }
    messages.errors.clear();
    passwords = QStringList{ChosenPassword};
    commandLine = QStringLiteral("kv -USERNAME ADMIN -PASSWORD %1 -DATABASE %2 -AUTOLOGIN").arg(ChosenPassword, databasePath);
    main->RunLoginLoop();
    commandLine.clear();
    EXPECT_TRUE(main->LoggedIn());
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
    EXPECT_EQ(main->StatusPane(QStringLiteral("pnDatabasePath"))->text(), QStringLiteral(" Database=") + databasePath);
    EXPECT_FALSE(main->StatusPane(QStringLiteral("spAlarmType"))->text().isEmpty());

    main->LogOut();
    passwords = QStringList{QStringLiteral("wrong-1"), QStringLiteral("wrong-2"), QStringLiteral("wrong-3")};
    main->RunLoginLoop();
    EXPECT_FALSE(main->LoggedIn());
    ASSERT_EQ(messages.errors.size(), 3);
    EXPECT_EQ(messages.errors.at(0), QStringLiteral("Invalid Username/Password"));
    EXPECT_EQ(messages.errors.at(1), QStringLiteral("Invalid Username/Password"));
    // The database is named by its alias, never by its path.
    EXPECT_TRUE(messages.errors.at(2).startsWith(QStringLiteral("User Kestrovane/ADMIN has been locked until ")))
        << messages.errors.at(2).toStdString();
    EXPECT_FALSE(messages.errors.at(2).contains(databasePath));

    main.reset();
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}
