/*
 * Runs the login loop against three new agencies, one for each strength level from 0 to 2, and
 * reads the rule text of the new-password dialog. Logging in as ADMIN with the initial password
 * opens that dialog; its text is recorded and it is cancelled, which brings the login dialog back,
 * and cancelling that ends RunLoginLoop(). The dialogs are answered from zero-interval timers, so
 * the clicks come once the event loop is running. Settings, database and main window are made
 * afresh in each round, while the connection pool is shared and has to be emptied at its end.
 */
#include "shell/tfmmain.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Given to the database creator and typed into the login dialog, so both must use this one
// constant.
const QString InitialPassword = QStringLiteral("Initial#2468");

// ADMIN's initial password has never been changed, so every login with it asks for a new one.
void makeAgency(const QString &path, int strength)
{
    DatabaseCreator creator;
    creator.setAdministratorPassword(InitialPassword);
    creator.create(path);
    FbAttachment attachment;
    attachment.attach(path, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    // An update, so it relies on the new database already holding setting 52 for the agency. The
    // level is stored as text.
    FbStatement setting(attachment, transaction,
                        QStringLiteral("update VELOR_SETTINGS set FIELDSTRVALUE = :Level where FIELDNO = 52 and "
                                       "AGENCY_LINKNO = :AgencyNo"));
    setting.bindValue(QStringLiteral("Level"), QString::number(strength));
    setting.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
    setting.execute(transaction);
    // Committed before the program connects, so that its own connection sees the level.
    transaction.commit();
    attachment.detach();
}

} // namespace

// The new-password dialog states the rules of the agency's strength level the first time it shows, before
// the server has refused anything.
TEST(NewPasswordRules, the_first_showing_states_the_agencys_strength_rules)
{
    InitializeProgram();
    // `notRule` is the text of a different level, so a dialog that listed every rule at once would
    // fail. At level 1 the digit rule must appear and the special-character rule of level 2 must
    // not.
    struct Case
    {
        int strength;
        const char *rule;
        const char *notRule;
    } cases[] = {
        {0, "A minimum of one character", "A minimum of 7 characters"},
        {1, "At least one numeric character (0-9)", "At least one special character"},
        {2, "At least one special character (!,@,#,$,%,^,&,*,_,-,+,= etc.)", "A minimum of one character"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.strength);
        // A workstation of its own for each agency: its one alias names that agency's database.
        SettingsSandbox settings;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("agency.fdb"));
        makeAgency(path, c.strength);
        // Comes after the sandbox is made, so the alias is written to this round's settings.
        ASSERT_TRUE(EnsureDemoAlias(path));

        RecordingMessagePresenter messages;
        TfmMain main;
        main.SetAskToClose([](QWidget *) { return true; });
        // The login dialog is answered once with the initial password; its second showing is cancelled.
        int loginShowings = 0;
        main.SetOnLoginDialogReady([&loginShowings](TfmLogin &dialog) {
            const bool first = ++loginShowings == 1;
            // `first` is copied because the counter moves on with the next showing. With the
            // dialog as context object, the call is dropped if the dialog is destroyed before the
            // timer fires.
            QTimer::singleShot(0, &dialog, [&dialog, first] {
                if (!first) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(DemoAliasName()));
                dialog.edLoginName()->setText(QStringLiteral("ADMIN"));
                dialog.edPassword()->setText(InitialPassword);
                dialog.btnOk()->click();
            });
        });
        QStringList shownRules;
        main.SetOnNewPasswordDialogReady([&shownRules](TfmNewLoginPassword &dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, &shownRules] {
                shownRules << dialog.lbPasswordRules()->text();
                dialog.btnCancel()->click();
            });
        });
        main.RunLoginLoop();

        EXPECT_FALSE(main.LoggedIn());
        // One entry means the dialog was shown once, so the text is that of the first showing.
        ASSERT_EQ(shownRules.size(), 1) << messages.errors.join(u'\n').toStdString();
        EXPECT_TRUE(shownRules.first().contains(QLatin1String(c.rule))) << shownRules.first().toStdString();
        EXPECT_FALSE(shownRules.first().contains(QLatin1String(c.notRule)));
        EXPECT_EQ(messages.errors, QStringList()) << "nothing was refused";

        // Lets go of this round's connections before the temporary folder with the database is
        // removed. The number of rounds is taken once at the start, so the loop ends whatever
        // Count() gives later.
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
    }
}
