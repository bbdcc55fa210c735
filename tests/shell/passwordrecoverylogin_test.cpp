/*
 * Runs the login loop as SYSDBA with an expired password and follows it through changing the
 * password, archiving it on a drive and recovering it from there. The database, its cipher key and
 * the settings are made once for the suite, and SetUp() puts the account back before each test. A
 * test queues one action for each login dialog it wants answered and sets flags for the
 * new-password dialog; hooks installed in SetUp() carry these out from timers while RunLoginLoop()
 * blocks. A login dialog without an action left is cancelled, which ends the loop.
 */
#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/client/pwdlogobjs.h"
#include "features/security/ui/tfmbasepromptdrive.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "ui/hyperlabel.h"

#include "common/settingssandbox.h"
#include "features/security/ui/folderdrives.h"
#include "modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString InitialPassword = QStringLiteral("Sysdba#Initial24");

// Held by pointer so that TearDownTestSuite() decides when the folder and the sandbox go, and not
// the destruction of statics at the end of the process.
struct RecoverySuite
{
    std::unique_ptr<SettingsSandbox> settings;
    std::unique_ptr<QTemporaryDir> folder;
    QString databasePath;
    // All zero until SetUpTestSuite() derives it from the database; SetUp() hashes the password
    // with it.
    CipherKey key{};
};

// Made on first use, so it does not depend on the order in which statics of other files are
// initialised.
RecoverySuite &recoverySuite()
{
    static RecoverySuite state;
    return state;
}

// Runs one statement on a connection of its own and commits it, so the program's pooled
// connections see the result. Needs the database path, so it can only be called once
// SetUpTestSuite() has created the file.
void runOnDatabase(const QString &sql, const QList<std::pair<QString, QVariant>> &values = {})
{
    FbAttachment attachment;
    attachment.attach(recoverySuite().databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    for (const auto &[name, value] : values)
        statement.bindValue(name, value);
    statement.execute(transaction);
    transaction.commit();
    attachment.detach();
}

// A new password no earlier test of this process used.
QString freshPassword()
{
    // The counter is raised before it is multiplied, so the first password is "Recovered#7919x"
    // and the second "Recovered#15838x".
    static int count = 0;
    return QStringLiteral("Recovered#%1x").arg(++count * 7919);
}

} // namespace

/*
 * The login loop with SYSDBA, whose password has expired, and temporary
 * folders as the removable drives: archiving after a password change, and
 * "Forgot my password" reading the archived passwords back.
 */
class PasswordRecoveryLoginTest : public ::testing::Test
{
public:
    // The order matters: the sandbox stands before the program writes its alias, and the key is
    // read from the finished database before any test hashes a password with it.
    static void SetUpTestSuite()
    {
        RecoverySuite &state = recoverySuite();
        state.settings = std::make_unique<SettingsSandbox>();
        state.folder = std::make_unique<QTemporaryDir>();
        state.databasePath = state.folder->filePath(QStringLiteral("agency.fdb"));
        DatabaseCreator creator;
        creator.setAdministratorPassword(QStringLiteral("Admin#Initial24"));
        creator.create(state.databasePath);

        FbAttachment attachment;
        attachment.attach(state.databasePath, DatabaseCreator::defaultLogin());
        FbTransaction transaction(attachment);
        FbStatement guid(attachment, transaction,
                         QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 47"));
        guid.execute(transaction);
        ASSERT_TRUE(guid.next());
        const QString cipherGuid = guid.value(0).toString();
        // The cursor is closed before the transaction that it reads in is committed.
        guid.close();
        transaction.commit();
        attachment.detach();
        // Derived from the value this database stores, because a hash made with another key would
        // not match when the program checks the login.
        TIBDatabaseDataModule().GetEncryptionCipherKey(cipherGuid, state.key);

        // Passwords expire after 90 days; SYSDBA's was never changed.
        runOnDatabase(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                                     "values (51, 'PSWDEXPIREDAYS', '90', :AgencyNo)"),
                      {{QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo}});
        // SetUp() only updates the SYSDBA row, so it has to exist before the first test.
        runOnDatabase(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, "
                                     "KSPENABLED, AGENCY_LINKNO) values (gen_id(USERPROFILENO_GEN, 1), 'SYSDBA', "
                                     "'Database Administrator', 2, 'X', :AgencyNo)"),
                      {{QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo}});
        InitializeProgram();
        ASSERT_TRUE(EnsureDemoAlias(state.databasePath));
    }

    // Connections go first, then the folder with the database file they had open, and the settings
    // last.
    static void TearDownTestSuite()
    {
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        RecoverySuite &state = recoverySuite();
        state.folder.reset();
        state.settings.reset();
    }

protected:
    void SetUp() override
    {
        // Every test starts from SYSDBA's expired initial password.
        runOnDatabase(QStringLiteral("update USERPROFILE set CURRENTPASSWORDHASH = :Hash, PSWDLASTMOD = null "
                                     "where LOGINNAME = 'SYSDBA'"),
                      {{QStringLiteral("Hash"), HashAndEncryptPassword(InitialPassword, recoverySuite().key)}});
        // Makes the temporary folder the drive that the archive and recovery dialogs find.
        m_drives.drives() << m_drive.path();
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
        // Each showing uses up one queued action. With one action queued, the first showing runs
        // it and a second is cancelled, so m_loginShowings ends at 2. The limit of three ends a
        // loop whose logins keep being refused.
        m_main->SetOnLoginDialogReady([this](TfmLogin &dialog) {
            ++m_loginShowings;
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                if (m_loginActions.isEmpty() || m_loginShowings > 3) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(DemoAliasName()));
                dialog.edLoginName()->setText(QStringLiteral("SYSDBA"));
                // Taken out of the list before it is called, so the next showing finds the
                // following action or none.
                m_loginActions.takeFirst()(dialog);
            });
        });
        m_main->SetOnNewPasswordDialogReady([this](TfmNewLoginPassword &dialog) {
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                // Recorded before setChecked() changes the box, so it holds the state the dialog
                // came up with. One entry is added per showing, so the size of the list also
                // counts the showings. isVisibleTo() asks whether the box itself is hidden,
                // whatever the state of the dialog's own window.
                m_archiveBoxShown << (dialog.chArchivePassword()->isVisibleTo(&dialog)
                                      && dialog.chArchivePassword()->isChecked());
                // A refusal shows the dialog again: a test that goes wrong must still end.
                if (m_cancelNewPassword || m_archiveBoxShown.size() > 3) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.chArchivePassword()->setChecked(m_archive);
                dialog.edNewPassword()->setText(m_newPassword);
                dialog.edConfirmNewPassword()->setText(m_newPassword);
                dialog.btnOk()->click();
            });
        });
    }

    // The hooks capture this fixture, so the main window is destroyed here while the members they
    // use still exist, after logging out if a test got that far.
    void TearDown() override
    {
        if (m_main->LoggedIn())
            m_main->LogOut();
        m_main.reset();
    }

    static void typePassword(TfmLogin &dialog, const QString &password)
    {
        dialog.edPassword()->setText(password);
        dialog.btnOk()->click();
    }

    // The drive dialog opens inside Click(), so its answer is armed first. OK is clicked without
    // choosing anything, which takes the drive the dialog offers.
    static void forgotMyPassword(TfmLogin &dialog)
    {
        whenModal<TfmLoadPasswordRecoveryDisk>([](TfmLoadPasswordRecoveryDisk *drive) { drive->btnOk()->click(); });
        dialog.lbForgotMyPassword()->Click();
    }

    // A drive on which nothing was archived has no such folder or an empty one; both give an empty
    // list.
    QStringList filesOnDrive() const
    {
        return QDir(TPasswordArchiveLogs::ArchiveFolder(m_drive.path())).entryList(QDir::Files);
    }

    RecordingMessagePresenter m_messages;
    InstalledFolderDrives m_drives;
    QTemporaryDir m_drive;
    std::unique_ptr<TfmMain> m_main;
    QList<std::function<void(TfmLogin &)>> m_loginActions;
    QString m_newPassword = freshPassword();
    bool m_archive = true;
    bool m_cancelNewPassword = false;
    QList<bool> m_archiveBoxShown;
    int m_loginShowings = 0;
};

// The answer to the archive dialog is armed before the loop starts, because that dialog opens
// within RunLoginLoop(). Scanning the drive afterwards must give back exactly the new password, so
// the test covers the file's content and not only its presence.
TEST_F(PasswordRecoveryLoginTest, sysdba_changing_an_expired_password_with_the_box_checked_archives_it)
{
    m_loginActions = {[](TfmLogin &dialog) { typePassword(dialog, InitialPassword); }};
    whenModal<TfmCreatePasswordRecoveryDisk>([](TfmCreatePasswordRecoveryDisk *drive) { drive->btnOk()->click(); });
    m_main->RunLoginLoop();

    ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(m_archiveBoxShown, QList<bool>{true});
    ASSERT_EQ(filesOnDrive().size(), 1);
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Password successfully archived")});
    EXPECT_EQ(TPasswordArchiveLogs(PasswordArchiveKeys::fromInstallation()).ScanLocationByDateTimeOnly(m_drive.path()),
              QStringList{m_newPassword});
}

// Puts the current password on the drive first, so recovery can log in with it without anything
// being typed. The box is then unchecked, so the one file counted at the end is the one written
// here.
TEST_F(PasswordRecoveryLoginTest, forgot_my_password_with_the_archived_password_logs_in_and_asks_for_a_new_one)
{
    TPasswordArchive(PasswordArchiveKeys::fromInstallation()).Execute(m_drive.path(), InitialPassword);
    m_archive = false;
    m_loginActions = {forgotMyPassword};
    m_main->RunLoginLoop();

    ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(m_archiveBoxShown.size(), 1) << "a new password is asked for after a recovery";
    EXPECT_EQ(m_loginShowings, 1);
    EXPECT_EQ(filesOnDrive().size(), 1) << "the box was unchecked: nothing more archived";
}

// The drive holds an archive that can be read, but its password does not fit. The login dialog
// must come back, and since no action is left its second showing is cancelled.
TEST_F(PasswordRecoveryLoginTest, a_drive_with_only_wrong_passwords_is_refused_and_the_login_dialog_returns)
{
    TPasswordArchive(PasswordArchiveKeys::fromInstallation()).Execute(m_drive.path(), QStringLiteral("Wrong#One1"));
    m_loginActions = {forgotMyPassword};
    m_main->RunLoginLoop();

    EXPECT_FALSE(m_main->LoggedIn());
    EXPECT_EQ(m_messages.errors,
              QStringList{QStringLiteral("This password recovery disk did not contain the correct password")});
    EXPECT_EQ(m_loginShowings, 2);
    EXPECT_TRUE(m_archiveBoxShown.isEmpty());
}

// The password was right, yet giving up the change must not leave the user logged in. The loop
// returns to the login dialog, reports no error and writes nothing to the drive.
TEST_F(PasswordRecoveryLoginTest, cancel_in_the_new_password_dialog_shows_the_login_dialog_again)
{
    m_cancelNewPassword = true;
    m_loginActions = {[](TfmLogin &dialog) { typePassword(dialog, InitialPassword); }};
    m_main->RunLoginLoop();

    EXPECT_FALSE(m_main->LoggedIn());
    EXPECT_EQ(m_archiveBoxShown.size(), 1);
    EXPECT_EQ(m_loginShowings, 2) << "the login dialog came back after the cancel";
    EXPECT_TRUE(m_messages.errors.isEmpty()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(filesOnDrive().isEmpty());
}
