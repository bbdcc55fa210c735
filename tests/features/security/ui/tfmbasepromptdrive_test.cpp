/*
 * Tests the dialog that archives a password on a drive and the one that reads it back, with
 * temporary folders serving as drives. The fixture registers each folder in m_drives, where the
 * dialogs find their choices; messages land in m_messages, and archived files are counted on disk.
 * A drive has to be added before a dialog is built, or be followed by RefreshDrives, to appear in
 * its list. Both dialogs are taken through refusal and success, and the list is also refreshed
 * while drives come and go.
 */
#include "features/security/ui/tfmbasepromptdrive.h"

#include "features/security/client/pwdlogobjs.h"

#include "common/settingssandbox.h"
#include "features/security/ui/folderdrives.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RecoveryDriveDialogTest : public ::testing::Test
{
protected:
    // The QTemporaryDir is kept in m_folders because it deletes its directory when destroyed, and
    // the drive has to last as long as the test. A new drive goes to the end of the list, which
    // matters for the default choice.
    QString addDrive()
    {
        m_folders.push_back(std::make_unique<QTemporaryDir>());
        m_drives.drives() << m_folders.back()->path();
        return m_folders.back()->path();
    }

    static QStringList filesOn(const QString &drive)
    {
        return QDir(TPasswordArchiveLogs::ArchiveFolder(drive)).entryList(QDir::Files);
    }

    SettingsSandbox m_settings;
    RecordingMessagePresenter m_messages;
    InstalledFolderDrives m_drives;
    std::vector<std::unique_ptr<QTemporaryDir>> m_folders;
};

TEST_F(RecoveryDriveDialogTest, create_offers_the_drives_and_archives_the_password_on_the_chosen_one)
{
    const QString first = addDrive();
    const QString last = addDrive();
    TfmCreatePasswordRecoveryDisk dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Password Recovery Disk"));
    EXPECT_EQ(dialog.lbDrive()->text(), QStringLiteral("Save to Drive"));
    EXPECT_TRUE(dialog.mmInstructions()->toPlainText().startsWith(
        QStringLiteral("Please insert your password recovery drive/disk and select the \nappropriate drive letter "
                       "to archive the password.")));
    ASSERT_EQ(dialog.cbTargetDrive()->count(), 2);
    EXPECT_EQ(dialog.ChosenDrive(), last) << "no drive holds recovery files yet: the last one";
    dialog.show();
    saveScreenshot(&dialog, QStringLiteral("create-password-recovery-disk"));

    dialog.SetPassword(QStringLiteral("Sysdba#1"));
    dialog.btnOk()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Password successfully archived")});
    EXPECT_EQ(filesOn(last).size(), 1);
    EXPECT_TRUE(filesOn(first).isEmpty());

    TfmCreatePasswordRecoveryDisk again;
    EXPECT_EQ(again.ChosenDrive(), last) << "the drive holding recovery files comes first";
}

TEST_F(RecoveryDriveDialogTest, create_without_a_drive_or_on_a_drive_that_cannot_be_written_stays_open)
{
    {
        // With no drive added there is nothing to choose, so OK must not accept the dialog. The
        // block ends this dialog before the next one is built with a drive.
        TfmCreatePasswordRecoveryDisk dialog;
        dialog.SetPassword(QStringLiteral("Sysdba#1"));
        dialog.btnOk()->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    const QString drive = addDrive();
    QFile blocker(TPasswordArchiveLogs::ArchiveFolder(drive)); // a file where the folder belongs
    // QFile creates no parent folders, so a successful open also proves that the archive path lies
    // directly in an existing directory and is now taken by a file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TfmCreatePasswordRecoveryDisk dialog;
    dialog.SetPassword(QStringLiteral("Sysdba#1"));
    dialog.btnOk()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.informations.isEmpty());
}

TEST_F(RecoveryDriveDialogTest, load_gives_the_passwords_newest_first_or_says_why_it_stays_open)
{
    TfmLoadPasswordRecoveryDisk none;
    none.btnOk()->click();
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Please select a drive to scan for passwords")});

    const QString withFiles = addDrive();
    const QString empty = addDrive();
    TPasswordArchive archive(PasswordArchiveKeys::fromInstallation());
    // Puts a password on the first drive only. The default then has to be that drive, where the
    // rule of taking the last one would give the empty drive.
    archive.Execute(withFiles, QStringLiteral("Sysdba#1"));

    TfmLoadPasswordRecoveryDisk dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recover Password from Disk"));
    EXPECT_EQ(dialog.lbDrive()->text(), QStringLiteral("Load from Drive"));
    EXPECT_EQ(dialog.ChosenDrive(), withFiles);
    dialog.show();
    saveScreenshot(&dialog, QStringLiteral("recover-password-from-disk"));

    dialog.cbTargetDrive()->setCurrentIndex(dialog.cbTargetDrive()->findData(empty));
    m_messages.informations.clear();
    dialog.btnOk()->click();
    EXPECT_EQ(m_messages.informations,
              QStringList{QStringLiteral("There are no passwords on this drive. Please select another drive or disk "
                                         "to scan for passwords")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A refusal leaves the dialog usable: the same object is accepted once the other drive is
    // chosen.
    dialog.cbTargetDrive()->setCurrentIndex(dialog.cbTargetDrive()->findData(withFiles));
    dialog.btnOk()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPasswordList(), QStringList{QStringLiteral("Sysdba#1")});
}

TEST_F(RecoveryDriveDialogTest, load_shows_an_invalid_files_text_and_keeps_no_password)
{
    const QString drive = addDrive();
    TPasswordArchive(PasswordArchiveKeys::fromInstallation()).Execute(drive, QStringLiteral("Sysdba#1"));
    QFile bad(QDir(TPasswordArchiveLogs::ArchiveFolder(drive)).filePath(QStringLiteral("bad.pwd")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bad file lies next to the valid one written above. One bad file is enough to refuse the
    // load, and the valid password is not handed out either.
    bad.write("STARTOFPWDFILE");
    bad.close();

    TfmLoadPasswordRecoveryDisk dialog;
    dialog.btnOk()->click();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid pwd file")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetPasswordList().isEmpty());
}

TEST_F(RecoveryDriveDialogTest, opening_the_list_refreshes_the_drives_and_keeps_the_choice)
{
    const QString first = addDrive();
    addDrive();
    TfmLoadPasswordRecoveryDisk dialog;
    // Picks the first of two drives, which is not the default for empty drives, so the later check
    // shows that the choice itself was kept.
    dialog.cbTargetDrive()->setCurrentIndex(0);
    const QString added = addDrive();
    dialog.RefreshDrives();
    EXPECT_EQ(dialog.cbTargetDrive()->count(), 3);
    EXPECT_EQ(dialog.ChosenDrive(), first);
    // Now the chosen drive itself disappears: three drives become two, and the choice becomes
    // empty instead of moving to one of those left.
    m_drives.drives().removeFirst();
    dialog.RefreshDrives();
    EXPECT_EQ(dialog.cbTargetDrive()->count(), 2);
    EXPECT_EQ(dialog.ChosenDrive(), QString()) << "the drive chosen before is gone";
    EXPECT_NE(dialog.cbTargetDrive()->findData(added), -1);
}
