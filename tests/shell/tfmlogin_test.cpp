/*
 * Drives the login dialog through its widgets and through command lines, then checks its answers,
 * the connection parameters it fills, the saved history and the keyring. The fixture gives each
 * test a settings sandbox, a keyring in memory and four workstation aliases whose paths and ports
 * tell them apart. Several tests save from one dialog and build a second one to see what was kept,
 * since history and keyring outlast a dialog. Server alias lists, the keyring backend and the caps
 * lock probe belong to the process, so the fixture resets them around each test. Nested modal
 * dialogs are answered by handlers that must be registered before the call that blocks.
 */
#include "shell/tfmlogin.h"

#include "data/debuglog.h"
#include "data/taliasfile.h"
#include "platform/keyring.h"
#include "platform/keystate.h"
#include "platform/registry.h"
#include "shell/tfmadvancedconnection.h"
#include "data/dbparams.h"
#include "ui/hyperlabel.h"

#include "common/failureof.h"
#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"
#include "modaldriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The full key of the remembered password in the keyring; lookups in the memory keyring must spell
// it exactly like this.
const QString kPasswordSecret = QStringLiteral("Login Database History/LastPassword");

// A workstation whose keyring service cannot be reached.
class NoKeyring final : public KeyringBackend
{
public:
    // Each operation fails and available() says no, so the dialog meets the missing service
    // whether it asks first or simply tries.
    bool writeSecret(const QString &, const QString &) override { return false; }
    std::optional<QString> readSecret(const QString &) override { return std::nullopt; }
    bool deleteSecret(const QString &) override { return false; }
    bool available() override { return false; }
};

class LoginDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto keyring = std::make_unique<MemoryKeyring>();
        // The raw pointer is taken before the move, because Keyring owns the object afterwards. It
        // is meant for looking at the stored secrets, and must not be used once a test has set
        // another backend.
        m_keyring = keyring.get();
        Keyring::setBackend(std::move(keyring));
        TfmLogin::ClearAppServerAliases();
        // Aliases of this workstation: "Main" both per user and per machine.
        TAliasFile local(false, adtIB);
        TAliasFile global(true, adtIB);
        // The arguments are name, path, whether events are on, and port. The two "Main" entries
        // differ in all but the name: the local one has events off and port 3051, the global one
        // events on and port 3052, so a check can tell which entry was read.
        ASSERT_TRUE(local.AddAlias("Main", "/local/main.fdb", false, 3051));
        ASSERT_TRUE(global.AddAlias("Main", "/global/main.fdb", true, 3052));
        ASSERT_TRUE(local.AddAlias("Branch", "/local/branch.fdb", true, 3055));
        ASSERT_TRUE(global.AddAlias("Head Office", "/global/head.fdb", true, 8090));
    }

    void TearDown() override
    {
        Keyring::setBackend(nullptr);
        // The caps lock test installs a probe that refers to one of its own local variables, so
        // the probe must not stay in place after that test.
        KeyState::SetCapsLockProbe({});
        TfmLogin::ClearAppServerAliases();
    }

    static QString history(const QString &name)
    {
        return Registry::readString(HKEY_CURRENT_USER, TfmLogin::HistoryKey, name).value_or("<none>");
    }

    // Returns the whole text of the user's settings file, so that a search for a password finds it
    // under whatever name it might have been stored.
    QString userStoreText() const
    {
        QFile file(Registry::storeFileName(HKEY_CURRENT_USER));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Being a member, the sandbox exists before SetUp writes the aliases and lasts until after
    // TearDown.
    SettingsSandbox m_sandbox;
    MemoryKeyring *m_keyring = nullptr;
};

} // namespace

TEST_F(LoginDialogTest, alias_box_lists_the_workstation_aliases_by_display_name)
{
    TfmLogin dialog;
    QStringList items;
    for (int i = 0; i < dialog.cbAlias()->count(); ++i)
        items << dialog.cbAlias()->itemText(i);
    // Only a name found at both levels gets a suffix. "Branch" and "Head Office" exist once and
    // stay bare, while "Main" becomes two lines.
    EXPECT_EQ(items, QStringList({"Branch", "Head Office", "Main (global)", "Main (local)"}));
    EXPECT_FALSE(dialog.cbAlias()->isEditable());
    EXPECT_EQ(dialog.ConnectionType(), ctLocal);
    EXPECT_EQ(dialog.windowTitle(), "Kestrovane Login");

    // The user picks a line: the dialog answers the alias behind it.
    dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText("Main (global)"));
    // The suffix belongs to the display text: the line "Main (global)" answers with the name
    // "Main", and the level is asked separately through AliasIsGlobal().
    EXPECT_EQ(dialog.AliasName(), "Main");
    EXPECT_EQ(dialog.AliasPath(), "/global/main.fdb");
    EXPECT_EQ(dialog.edPath()->text(), "/global/main.fdb");
    EXPECT_EQ(dialog.edPath()->toolTip(), "/global/main.fdb");
    EXPECT_TRUE(dialog.AliasIsGlobal());
    EXPECT_EQ(dialog.AliasPort(), 3052);
    EXPECT_TRUE(dialog.AliasIBEventsEnabled());

    dialog.edLoginName()->setText("AGENT1");
    dialog.edPassword()->setText("pw");
    const std::unique_ptr<TIBParams> params = dialog.MakeDBParams();
    EXPECT_EQ(params->Alias(), "Main");
    EXPECT_EQ(params->DBPath(), "/global/main.fdb");
    EXPECT_EQ(params->UserName(), "AGENT1");
    EXPECT_EQ(params->Password(), "pw");
    EXPECT_TRUE(params->DBEventsEnabled());
    EXPECT_FALSE(params->UseAppServer());
    EXPECT_EQ(params->AppServerName(), "");

    // Nothing chosen: no path, the default port, events on.
    dialog.cbAlias()->setCurrentIndex(-1);
    EXPECT_EQ(dialog.AliasPath(), "");
    EXPECT_EQ(dialog.AliasPort(), 8090);
    EXPECT_TRUE(dialog.AliasIBEventsEnabled());
    EXPECT_FALSE(dialog.AliasIsGlobal());
}

TEST_F(LoginDialogTest, opening_the_alias_list_reads_the_aliases_again_and_keeps_the_choice)
{
    TfmLogin dialog;
    dialog.show();
    dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText("Branch"));
    ASSERT_TRUE(TAliasFile(false, adtIB).AddAlias("Annex", "/local/annex.fdb", true, 8090));
    // The alias file has changed, but the box still shows what it read earlier; opening the list
    // is what refreshes it.
    EXPECT_EQ(dialog.cbAlias()->findText("Annex"), -1);
    dialog.cbAlias()->showPopup();
    dialog.cbAlias()->hidePopup();
    // "Annex" sorts before "Branch", so the chosen line moves from index 0 to index 1. Keeping the
    // index instead of the choice would silently switch the user to "Annex".
    EXPECT_EQ(dialog.cbAlias()->itemText(0), "Annex");
    EXPECT_EQ(dialog.cbAlias()->currentText(), "Branch");
    EXPECT_EQ(dialog.AliasPath(), "/local/branch.fdb");
}

TEST_F(LoginDialogTest, login_switches_choose_alias_path_port_and_events)
{
    struct Case
    {
        const char *commandLine;
        QString boxText;
        QString aliasName;
        QString aliasPath;
        int port;
        bool events;
    };
    // An alias is found in any letter case, and -ALIAS takes the global "Main" when both levels
    // have one. -ALIASGLOBAL Branch finds nothing, as Branch is only local, and leaves the
    // defaults. A port that is no number is ignored: Branch keeps 3055, and with no alias it is
    // 8090. -DATABASE wins over -ALIAS and empties the box, and of two -ALIAS switches the later
    // one counts.
    const Case cases[] = {
        {"kv -ALIAS Branch", "Branch", "Branch", "/local/branch.fdb", 3055, true},
        {"kv -alias main", "Main (global)", "Main", "/global/main.fdb", 3052, true},
        {"kv -ALIASLOCAL Main", "Main (local)", "Main", "/local/main.fdb", 3051, false},
        {"kv -ALIASGLOBAL Branch", "", "", "", 8090, true},
        {"kv -ALIASLOCAL Main -ALIASIBEVENTS -ALIASPORT 4000", "Main (local)", "Main", "/local/main.fdb", 4000, true},
        {"kv -ALIAS Branch -NOIBEVENTS -ALIASPORT abc", "Branch", "Branch", "/local/branch.fdb", 3055, false},
        {"kv -ALIASPORT abc", "", "", "", 8090, true},
        {"kv -ALIAS Branch -DATABASE '/srv/other db.fdb'", "", "", "/srv/other db.fdb", 8090, true},
        {"kv -ALIAS 'Head Office' -ALIAS Branch", "Branch", "Branch", "/local/branch.fdb", 3055, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        // A new dialog for each row, so that no switch carries over from the row before.
        TfmLogin dialog;
        dialog.LoadFromCmdLine(c.commandLine);
        EXPECT_EQ(dialog.cbAlias()->currentText(), c.boxText);
        EXPECT_EQ(dialog.AliasName(), c.aliasName);
        EXPECT_EQ(dialog.AliasPath(), c.aliasPath);
        EXPECT_EQ(dialog.edPath()->text(), c.aliasPath);
        EXPECT_EQ(dialog.AliasPort(), c.port);
        EXPECT_EQ(dialog.AliasIBEventsEnabled(), c.events);
    }
}

TEST_F(LoginDialogTest, contradictory_switches_are_refused_and_change_nothing)
{
    struct Case
    {
        const char *commandLine;
        QString message;
    };
    // The first row breaks two rules at once and must report the events one, which fixes the order
    // of the checks. The second names all three alias switches and expects the message for three,
    // not one of the messages for a pair.
    const Case cases[] = {
        {"kv -USERNAME X -NOIBEVENTS -ALIASIBEVENTS -ALIASGLOBAL a -ALIAS b",
         "NOIBEVENTS and ALIASIBEVENTS are mutually exclusive."},
        {"kv -USERNAME X -ALIASGLOBAL a -ALIASLOCAL b -ALIAS c", "ALIASGLOBAL, ALIASLOCAL, and ALIAS are mutually exclusive."},
        {"kv -USERNAME X -ALIASGLOBAL a -ALIASLOCAL b", "ALIASGLOBAL and ALIASLOCAL are mutually exclusive."},
        {"kv -USERNAME X -ALIASGLOBAL a -ALIAS b", "ALIASGLOBAL and ALIAS are mutually exclusive."},
        {"kv -USERNAME X -ALIASLOCAL a -ALIAS b", "ALIASLOCAL and ALIAS are mutually exclusive."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        TfmLogin dialog;
        dialog.edLoginName()->setText("TYPED");
        EXPECT_EQ(failureOf<Exception>([&] { dialog.LoadFromCmdLine(c.commandLine); }), c.message);
        // Every command line above starts with -USERNAME X, yet the typed name survives. The
        // switches must therefore be checked for contradictions before the first of them is
        // applied.
        EXPECT_EQ(dialog.LoginName(), "TYPED");
        EXPECT_FALSE(dialog.CmdLineOptionsUsed());
        EXPECT_FALSE(dialog.AutoLoginValid());
    }
}

TEST_F(LoginDialogTest, unattended_login_needs_name_password_and_path_and_an_allowed_name)
{
    struct Case
    {
        const char *commandLine;
        bool rememberedPassword;
        bool valid;
    };
    // The path may come from an alias or from -DATABASE, but "Nowhere" is no known alias and so
    // yields none. A remembered password stands in for a missing -PASSWORD. The last two rows have
    // all three values and fail on the name alone; the leading blank in ' datapump' does not get
    // it past the check.
    const Case cases[] = {
        {"kv -USERNAME agent1 -PASSWORD x -ALIAS Branch -AUTOLOGIN", false, true},
        {"kv -USERNAME agent1 -PASSWORD x -DATABASE /srv/k.fdb -AUTOLOGIN", false, true},
        {"kv -USERNAME agent1 -PASSWORD x -ALIAS Branch", false, false},
        {"kv -USERNAME agent1 -ALIAS Branch -AUTOLOGIN", false, false},
        {"kv -USERNAME agent1 -ALIAS Branch -AUTOLOGIN", true, true},
        {"kv -USERNAME agent1 -PASSWORD x -ALIAS Nowhere -AUTOLOGIN", false, false},
        {"kv -USERNAME syncuser -PASSWORD x -ALIAS Branch -AUTOLOGIN", false, false},
        {"kv -USERNAME ' datapump' -PASSWORD x -ALIAS Branch -AUTOLOGIN", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        // History and keyring last for the whole test, so a password remembered for one row would
        // otherwise count for the rows after it.
        TfmLogin::ClearRememberedPassword();
        if (c.rememberedPassword) {
            // Leaves a remembered password behind the way a user would, through an earlier dialog.
            // The dialog under test is never shown, so LoadFromCmdLine and AutoLoginValid have to
            // take that password into account without waiting for the dialog to appear.
            TfmLogin earlier;
            earlier.edPassword()->setText("remembered");
            earlier.cbRemPassword()->setChecked(true);
            earlier.SaveHistoryToReg();
        }
        TfmLogin dialog;
        dialog.LoadFromCmdLine(c.commandLine);
        EXPECT_EQ(dialog.AutoLoginValid(), c.valid);
    }
}

TEST_F(LoginDialogTest, refused_login_name_warns_on_ok_and_keeps_the_dialog_open)
{
    RecordingMessagePresenter messages;
    TfmLogin dialog;
    dialog.LoadFromCmdLine("kv -USERNAME syncuser -PASSWORD x -ALIAS Branch -AUTOLOGIN");
    ASSERT_FALSE(dialog.AutoLoginValid());
    dialog.show();
    dialog.btnOk()->click();
    // The name was given as "syncuser"; the message shows it in the upper case form the dialog
    // works with.
    EXPECT_EQ(messages.errors, QStringList{"Login as SYNCUSER is not allowed."});
    EXPECT_TRUE(dialog.isVisible());

    // Only the name changes between the two clicks, so the name alone decides between refusal and
    // acceptance.
    dialog.edLoginName()->setText("AGENT1");
    dialog.btnOk()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.UsePasswordList());
}

TEST_F(LoginDialogTest, command_line_password_goes_to_the_login_but_never_into_history_or_log)
{
    TfmLogin dialog;
    dialog.LoadFromCmdLine("kv -USERNAME agent1 -PASSWORD 'Cmd-Secret 9' -ALIAS Branch -AUTOLOGIN");
    EXPECT_TRUE(dialog.CmdLineOptionsUsed());
    ASSERT_TRUE(dialog.AutoLoginValid());
    // LoadDMParamsFromForm fills an object the caller owns, whereas MakeDBParams hands back a new
    // one.
    TIBParams params;
    dialog.LoadDMParamsFromForm(params);
    EXPECT_EQ(params.UserName(), "AGENT1");
    EXPECT_EQ(params.Password(), "Cmd-Secret 9");
    EXPECT_EQ(params.DBPath(), "/local/branch.fdb");

    // Even when asked to remember it, the history never takes the command line's password.
    dialog.cbRemPassword()->setChecked(true);
    dialog.SaveHistoryToReg();
    EXPECT_EQ(history("LastUserName"), "AGENT1");
    // The search uses only the part of the password before the blank, so a value cut off there
    // would be found as well.
    EXPECT_FALSE(userStoreText().contains("Cmd-Secret"));
    EXPECT_TRUE(m_keyring->secrets().isEmpty());
    DebugLog().Flush();
    EXPECT_FALSE(DebugLog().LogList().contains("Cmd-Secret"));
    // A dialog built afterwards starts with an empty password box, although the box for
    // remembering was checked at the time of saving.
    EXPECT_EQ(TfmLogin().edPassword()->text(), "");
}

TEST_F(LoginDialogTest, remembered_password_lives_in_the_keyring_only)
{
    {
        TfmLogin dialog;
        dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText("Main (local)"));
        // Real key events are used here, and the lower case "agent1" comes out as "AGENT1" in the
        // history below.
        QTest::keyClicks(dialog.edLoginName(), "agent1");
        QTest::keyClicks(dialog.edPassword(), "Typed-Secret");
        dialog.cbRemPassword()->setChecked(true);
        dialog.SaveHistoryToReg();
    }
    EXPECT_EQ(history("LastAlias"), "Main (local)");
    EXPECT_EQ(history("LastUserName"), "AGENT1");
    // The history holds only the mark that a password is remembered: "X" for yes, an empty string
    // for no. The password itself is looked for in the keyring.
    EXPECT_EQ(history("LastRemPassword"), "X");
    EXPECT_FALSE(userStoreText().contains("Typed-Secret"));
    EXPECT_EQ(m_keyring->secrets().value(kPasswordSecret), "Typed-Secret");

    {
        TfmLogin dialog;
        EXPECT_EQ(dialog.Password(), "") << "the keyring is asked only once the dialog shows";
        // The remembered password is expected only after the dialog is shown and events have been
        // processed, so both steps come before the checks. The alias and the user name come from
        // the history.
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.cbAlias()->currentText(), "Main (local)");
        EXPECT_EQ(dialog.edPath()->text(), "/local/main.fdb");
        EXPECT_EQ(dialog.LoginName(), "AGENT1");
        EXPECT_TRUE(dialog.cbRemPassword()->isChecked());
        EXPECT_EQ(dialog.Password(), "Typed-Secret");
        // Unchecked: the keyring forgets it.
        dialog.cbRemPassword()->setChecked(false);
        dialog.SaveHistoryToReg();
    }
    EXPECT_EQ(history("LastRemPassword"), "");
    // Saving with the box unchecked must remove the entry, not merely stop updating it; otherwise
    // the old password would stay in the keyring.
    EXPECT_FALSE(m_keyring->secrets().contains(kPasswordSecret));
    EXPECT_EQ(TfmLogin().Password(), "");
}

TEST_F(LoginDialogTest, a_password_change_forgets_the_remembered_password)
{
    TfmLogin dialog;
    dialog.edPassword()->setText("Old-Secret");
    dialog.cbRemPassword()->setChecked(true);
    dialog.SaveHistoryToReg();
    ASSERT_TRUE(m_keyring->secrets().contains(kPasswordSecret));

    // A static call that needs no dialog. It has to clear both places: the mark in the history,
    // which becomes an empty string, and the secret in the keyring. With the mark left behind, the
    // next dialog would come up with its box checked.
    TfmLogin::ClearRememberedPassword();
    EXPECT_EQ(history("LastRemPassword"), "");
    EXPECT_TRUE(m_keyring->secrets().isEmpty());
    TfmLogin next;
    EXPECT_FALSE(next.cbRemPassword()->isChecked());
    EXPECT_EQ(next.Password(), "");
}

TEST_F(LoginDialogTest, without_a_keyring_nothing_is_remembered)
{
    // Replaces the fixture's memory keyring before the first dialog is built, so m_keyring is not
    // used in this test.
    Keyring::setBackend(std::make_unique<NoKeyring>());
    {
        TfmLogin dialog;
        QTest::keyClicks(dialog.edLoginName(), "agent1");
        dialog.edPassword()->setText("No-Keyring-Secret");
        dialog.cbRemPassword()->setChecked(true);
        dialog.SaveHistoryToReg();
    }
    EXPECT_FALSE(userStoreText().contains("No-Keyring-Secret"));
    TfmLogin dialog;
    dialog.show();
    QCoreApplication::processEvents();
    // Losing the keyring costs only the password. The user name still comes back from the history.
    EXPECT_EQ(dialog.LoginName(), "AGENT1");
    EXPECT_EQ(dialog.Password(), "");
    // The first dialog was saved with the box checked, yet here it is both disabled and unchecked,
    // and the tool tip gives the user the reason.
    EXPECT_FALSE(dialog.cbRemPassword()->isEnabled());
    EXPECT_FALSE(dialog.cbRemPassword()->isChecked());
    EXPECT_EQ(dialog.cbRemPassword()->toolTip(),
              "No keyring service is available on this workstation, so the password cannot be remembered.");
}

TEST_F(LoginDialogTest, after_the_dialog_shows_a_command_line_database_path_is_no_longer_used)
{
    TfmLogin dialog;
    dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText("Branch"));
    dialog.LoadFromCmdLine("kv -USERNAME agent1 -PASSWORD x -DATABASE /srv/k.fdb -AUTOLOGIN");
    // The database path takes the place of the alias chosen before it.
    EXPECT_EQ(dialog.AliasPath(), "/srv/k.fdb");
    dialog.show();
    // Showing the dialog drops the command line's path without going back to Branch: the path is
    // empty, and the user has to choose again.
    EXPECT_EQ(dialog.AliasPath(), "");
    EXPECT_EQ(dialog.edPath()->text(), "");
    dialog.hide();

    // An alias named on the command line stays selected, with its path.
    TfmLogin other;
    other.LoadFromCmdLine("kv -USERNAME agent1 -PASSWORD x -ALIAS Branch -ALIASPORT 5000 -AUTOLOGIN");
    other.show();
    EXPECT_EQ(other.cbAlias()->currentText(), "Branch");
    EXPECT_EQ(other.edPath()->text(), "/local/branch.fdb");
    // The port from the command line ends with the showing too. Instead of 5000 the alias's own
    // 3055 applies, while the alias itself stays chosen.
    EXPECT_EQ(other.AliasPort(), 3055);
}

TEST_F(LoginDialogTest, login_name_is_upper_case_with_blanks_as_underscores_and_sysdba_offers_recovery)
{
    TfmLogin dialog;
    dialog.edLoginName()->clear();
    QTest::keyClicks(dialog.edLoginName(), "sysdba");
    EXPECT_EQ(dialog.LoginName(), "SYSDBA");
    // isVisibleTo asks whether the label would appear if the dialog did. The dialog is never shown
    // in this test, so isVisible() would be false throughout.
    EXPECT_TRUE(dialog.lbForgotMyPassword()->isVisibleTo(&dialog));
    // The text is now "SYSDBAX"; the recovery link is tied to the exact name and goes away again
    // with the next letter.
    QTest::keyClicks(dialog.edLoginName(), "x");
    EXPECT_FALSE(dialog.lbForgotMyPassword()->isVisibleTo(&dialog));

    dialog.edLoginName()->clear();
    QTest::keyClicks(dialog.edLoginName(), "front desk");
    EXPECT_EQ(dialog.LoginName(), "FRONT_DESK");

    // Forty characters are typed and 32 are kept, so the box itself limits the length.
    QTest::keyClicks(dialog.edPassword(), QString(40, QLatin1Char('s')));
    EXPECT_EQ(dialog.edPassword()->text().size(), 32);
    EXPECT_EQ(dialog.edPassword()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginDialogTest, forgot_my_password_hands_the_recovered_passwords_to_the_login)
{
    TfmLogin dialog;
    dialog.edLoginName()->setText("SYSDBA");
    dialog.edPassword()->setText("typed");
    // Without a way to read a recovery drive the link is there but does nothing.
    EXPECT_FALSE(dialog.lbForgotMyPassword()->isEnabled());

    bool userGivesUp = true;
    // The reader returns false when the user gives up, and otherwise fills the list and returns
    // true. It looks at userGivesUp when it is called, so this one reader serves both clicks
    // below.
    dialog.SetRecoveryReader([&](QStringList &passwords) {
        if (userGivesUp)
            return false;
        passwords = QStringList{"newest", "older"};
        return true;
    });
    EXPECT_TRUE(dialog.lbForgotMyPassword()->isEnabled());
    dialog.show();
    dialog.lbForgotMyPassword()->Click();
    // Giving up leaves the dialog open with no password list in use, so the user can carry on with
    // the typed password.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.UsePasswordList());
    EXPECT_TRUE(dialog.PasswordList().isEmpty());

    userGivesUp = false;
    dialog.lbForgotMyPassword()->Click();
    // A successful recovery counts as the login: the dialog closes as if accepted, without a click
    // on OK.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.UsePasswordList());
    // The first entry of the list becomes the password, here "newest", and the parameters carry
    // the same one. The whole list stays available through PasswordList().
    EXPECT_EQ(dialog.Password(), "newest");
    EXPECT_EQ(dialog.MakeDBParams()->Password(), "newest");

    // Showing again goes back to the typed password.
    dialog.show();
    EXPECT_FALSE(dialog.UsePasswordList());
    EXPECT_EQ(dialog.Password(), "typed");
    dialog.btnCancel()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LoginDialogTest, caps_lock_hint_follows_the_password_box)
{
    bool capsLock = true;
    KeyState::SetCapsLockProbe([&] { return capsLock; });
    TfmLogin dialog;
    // Caps lock is already on, but the hint waits until the password box has the focus.
    EXPECT_FALSE(dialog.lbCapsLocked()->isVisibleTo(&dialog));
    // The dialog is not shown and so gets no real focus; the event is sent to the box directly.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(dialog.edPassword(), &focusIn);
    EXPECT_TRUE(dialog.lbCapsLocked()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.lbCapsLocked()->text(), "CAPS LOCKED");
    capsLock = false;
    QTest::keyRelease(dialog.edPassword(), Qt::Key_CapsLock);
    EXPECT_FALSE(dialog.lbCapsLocked()->isVisibleTo(&dialog));
    capsLock = true;
    // The state comes from the probe at each key release, not from the key itself: releasing an
    // ordinary letter also brings the hint back once the probe says caps lock is on.
    QTest::keyRelease(dialog.edPassword(), Qt::Key_A);
    EXPECT_TRUE(dialog.lbCapsLocked()->isVisibleTo(&dialog));
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(dialog.edPassword(), &focusOut);
    EXPECT_FALSE(dialog.lbCapsLocked()->isVisibleTo(&dialog));
}

TEST_F(LoginDialogTest, remote_connection_lists_the_server_aliases_and_asks_no_path)
{
    // Records each question put to a server, which makes an answer taken from the kept list
    // visible as a missing entry. It is declared before the dialogs because their fetchers refer
    // to it.
    QStringList asked;
    TfmLogin dialog;
    dialog.SetAppServerFetcher([&](const QString &server) {
        asked << server;
        return QStringList{"Zeta", "alpha"};
    });
    dialog.SetAppServerName("apphost");
    // The box is filled by UpdateDropDown; the new server name has to be set before it.
    dialog.UpdateDropDown();
    EXPECT_EQ(dialog.ConnectionType(), ctRemote);
    EXPECT_EQ(dialog.edPath()->text(), "<apphost>");
    EXPECT_FALSE(dialog.lbAliasPath()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.cbAlias()->isEditable());
    ASSERT_EQ(dialog.cbAlias()->count(), 2);
    // The server answered "Zeta" before "alpha". The box sorts without regard to case, as plain
    // character order would put the capital Z first.
    EXPECT_EQ(dialog.cbAlias()->itemText(0), "alpha");

    dialog.cbAlias()->setEditText("Zeta");
    dialog.edLoginName()->setText("AGENT1");
    TIBParams params;
    dialog.LoadDMParamsFromForm(params);
    EXPECT_EQ(params.Alias(), "Zeta");
    // With a server in between, only the alias name is passed on and the database path stays
    // empty.
    EXPECT_EQ(params.DBPath(), "");
    EXPECT_TRUE(params.UseAppServer());
    EXPECT_EQ(params.AppServerName(), "apphost");

    // The server's list is kept for the process until log-out.
    TfmLogin second;
    second.SetAppServerFetcher([&](const QString &server) {
        asked << server;
        return QStringList();
    });
    second.SetAppServerName("apphost");
    second.UpdateDropDown();
    // This fetcher would return an empty list, so the two entries can only come from the list kept
    // for "apphost". The record of questions confirms it with a single entry.
    EXPECT_EQ(second.cbAlias()->count(), 2);
    EXPECT_EQ(asked, QStringList{"apphost"});
    TfmLogin::ClearAppServerAliases();
    second.UpdateDropDown();
    // After the lists are cleared, the same dialog asks the server a second time.
    EXPECT_EQ(asked, QStringList({"apphost", "apphost"}));

    // Back to a direct connection: the workstation's aliases, path label shown.
    dialog.SetAppServerName(QString());
    dialog.UpdateDropDown();
    EXPECT_FALSE(dialog.cbAlias()->isEditable());
    EXPECT_EQ(dialog.cbAlias()->currentText(), "");
    EXPECT_TRUE(dialog.lbAliasPath()->isVisibleTo(&dialog));
}

TEST_F(LoginDialogTest, server_list_keeps_the_most_recent_first)
{
    struct Case
    {
        const char *name;
        QStringList list;
        QString chosen;
        QStringList expected;
    };
    // The chosen server goes to the front and the others keep their order. An empty string stands
    // for the direct connection. Choosing "A" in {"", "B"} gives {"A", "B"}, dropping that empty
    // line, while choosing the direct connection in {"B", "A"} gives {"", "B", "A"}.
    const Case cases[] = {
        {"moves up", {"B", "A", "C"}, "A", {"A", "B", "C"}},
        {"already first", {"A", "B", "C"}, "A", {"A", "B", "C"}},
        {"new name", {"B", "A", "C"}, "D", {"D", "B", "A", "C"}},
        {"server replaces the direct-connection line", {"", "B"}, "A", {"A", "B"}},
        {"direct connection", {"B", "A"}, "", {"", "B", "A"}},
        {"empty list", {}, "A", {"A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list = c.list;
        TfmLogin::MoveAppServerFirst(list, c.chosen);
        EXPECT_EQ(list, c.expected);
    }
    // The empty first entry has to survive saving and loading, because it says that the direct
    // connection was used last.
    TfmLogin::SaveAppServerListToReg({"", "B", "A"});
    EXPECT_EQ(TfmLogin::LoadAppServerListFromReg(), QStringList({"", "B", "A"}));
}

TEST_F(LoginDialogTest, choosing_local_in_the_advanced_settings_is_written_at_once)
{
    TfmLogin dialog;
    dialog.SetAppServerList({"srv1", "srv2", ""});
    dialog.SetAppServerFetcher([](const QString &) { return QStringList{"Remote Alias"}; });
    dialog.SetAppServerName("srv1");
    dialog.UpdateDropDown();
    // Registered before ShowAdvancedSettings, which does not return until the modal dialog has
    // been answered.
    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *advanced) {
        // The list has three entries, but the empty one is no server and is not offered.
        EXPECT_EQ(advanced->EditRemoteServer()->count(), 2);
        advanced->ComboBoxConnectionType()->setCurrentIndex(TfmAdvancedConnectionDlg::LocalIndex);
        advanced->BtnOK()->click();
    });
    EXPECT_TRUE(dialog.ShowAdvancedSettings());
    EXPECT_EQ(dialog.ConnectionType(), ctLocal);
    // The empty entry moves from the end to the front, and srv1 and srv2 follow in their old
    // order. The registry already holds the same list, with no login in between.
    EXPECT_EQ(dialog.AppServerList(), QStringList({"", "srv1", "srv2"}));
    EXPECT_EQ(TfmLogin::LoadAppServerListFromReg(), QStringList({"", "srv1", "srv2"}));
    // The workstation's four lines are back: Branch, Head Office and the two named Main.
    EXPECT_EQ(dialog.cbAlias()->count(), 4);
    EXPECT_EQ(dialog.edPath()->text(), "");
}

TEST_F(LoginDialogTest, a_server_that_fails_is_reported_and_the_choice_offered_again)
{
    RecordingMessagePresenter messages;
    TfmLogin dialog;
    dialog.SetAppServerList({"srv1"});
    dialog.SetAppServerFetcher([](const QString &server) -> QStringList {
        if (server == u"down")
            throw EUnableToConnectToAppServer("Unable to Connect to Server down");
        return {"Remote Alias"};
    });
    // First the server that fails, then the one that answers.
    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *advanced) {
        advanced->SetAppServerName("down");
        // The failing server makes the choice come up again inside the same ShowAdvancedSettings
        // call. The second handler must therefore be in place before the first one clicks OK.
        whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *again) {
            // The name that failed is offered again, so the user can correct it instead of typing
            // it anew.
            EXPECT_EQ(again->AppServerName(), "down");
            again->SetAppServerName("srv2");
            again->BtnOK()->click();
        });
        advanced->BtnOK()->click();
    });
    EXPECT_TRUE(dialog.ShowAdvancedSettings());
    EXPECT_EQ(messages.errors, QStringList{"Unable to Connect to Server down"});
    EXPECT_EQ(dialog.AppServerName(), "srv2");
    EXPECT_EQ(dialog.edPath()->text(), "<srv2>");
    EXPECT_EQ(dialog.cbAlias()->itemText(0), "Remote Alias");
    // The server that failed leaves no trace in the list; the one that answered goes ahead of
    // srv1.
    EXPECT_EQ(dialog.AppServerList(), QStringList({"srv2", "srv1"}));
    // A server goes into the history only after it answered a login.
    EXPECT_TRUE(TfmLogin::LoadAppServerListFromReg().isEmpty());

    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *advanced) { advanced->BtnCancel()->click(); });
    EXPECT_FALSE(dialog.ShowAdvancedSettings());
    EXPECT_EQ(dialog.AppServerName(), "srv2");
}

TEST_F(LoginDialogTest, cancelling_the_connection_choice_that_comes_first_ends_the_program)
{
    TfmLogin dialog;
    dialog.SetShowAdvancedSettingsFirst(true);
    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *advanced) { advanced->BtnCancel()->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Rejected alone could also mean an ordinary cancel of the login, so HaltRequested() tells the
    // caller that the program is to end.
    EXPECT_TRUE(dialog.HaltRequested());
    // Running the dialog uses the request up, which is why it is set again further down.
    EXPECT_FALSE(dialog.ShowAdvancedSettingsFirst());

    // Accepted, the choice leaves the login dialog open for the login itself.
    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *advanced) {
        // Registered from inside the first handler, so that it is waiting when the login dialog
        // itself becomes the modal one after the connection choice.
        whenModal<TfmLogin>([](TfmLogin *login) { login->btnOk()->click(); });
        advanced->BtnOK()->click();
    });
    dialog.SetShowAdvancedSettingsFirst(true);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The same dialog object was cancelled before, so the second run has to take back the earlier
    // request to halt.
    EXPECT_FALSE(dialog.HaltRequested());
}

TEST_F(LoginDialogTest, allow_no_cc_login_switch_reaches_the_parameters)
{
    TfmLogin dialog;
    dialog.LoadFromCmdLine("kv -USERNAME agent1 -ALLOWNOCCLOGIN");
    // The switch is asked of the class, not of this dialog, and also has to arrive in the
    // parameters that the dialog makes.
    EXPECT_TRUE(TfmLogin::AllowNoCCLogin());
    EXPECT_TRUE(dialog.MakeDBParams()->NoCCAllowed());
}
