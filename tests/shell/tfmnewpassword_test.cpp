#include "shell/tfmnewpassword.h"

#include "platform/keystate.h"
#include "data/dbparams.h"

#include "ui/recordingmessagepresenter.h"
#include "modaldriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TIBParams expiredLogin()
{
    TIBParams params;
    params.SetAlias("Main Office");
    params.SetDBPath("/data/main.fdb");
    params.SetUserName("AGENT1");
    params.SetPassword("old-pass");
    return params;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

TEST(NewLoginPasswordDialog, shows_the_login_and_answers_the_new_password)
{
    TIBParams params = expiredLogin();
    whenModal<TfmNewLoginPassword>([](TfmNewLoginPassword *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Enter New Password");
        EXPECT_EQ(dialog->cbAlias()->currentText(), "Main Office");
        EXPECT_EQ(dialog->edPath()->text(), "/data/main.fdb");
        EXPECT_EQ(dialog->edLoginName()->text(), "AGENT1");
        EXPECT_EQ(dialog->edPassword()->text(), "old-pass");
        EXPECT_EQ(dialog->lbPassword()->text(), "Old Password");
        EXPECT_FALSE(dialog->cbRemPassword()->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->lbVersion()->isVisibleTo(dialog));
        EXPECT_EQ(dialog->edLoginName()->focusPolicy(), Qt::NoFocus);
        // With the old password given, typing starts in the new one.
        EXPECT_EQ(dialog->focusWidget(), dialog->edNewPassword());
        typeInto(dialog->edNewPassword(), "New-Pass1");
        typeInto(dialog->edConfirmNewPassword(), "New-Pass1");
        dialog->btnOk()->click();
    });
    TfmNewLoginPassword dialog;
    EXPECT_TRUE(dialog.PromptNewPassword(params));
    EXPECT_EQ(params.Password(), "New-Pass1");
    // The old password stays for the login that sets the new one.
    EXPECT_EQ(dialog.edPassword()->text(), "old-pass");
}

TEST(NewLoginPasswordDialog, an_empty_or_differing_new_password_is_refused_and_the_dialog_stays)
{
    const QString mismatch = "The new password confirmation did not pass.  Retype your new and confirm password.";
    struct Case
    {
        const char *name;
        QString newPassword;
        QString confirmation;
        QString error; // empty: accepted
    };
    const Case cases[] = {
        {"letter case differs", "Secret7", "secret7", mismatch},
        {"one character missing", "Secret7", "Secret", mismatch},
        {"equal", "Secret7", "Secret7", QString()},
        {"both empty", "", "", "Enter a new password."},
        {"only the confirmation given", "", "Secret7", "Enter a new password."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        TfmNewLoginPassword dialog;
        dialog.show();
        typeInto(dialog.edNewPassword(), c.newPassword);
        typeInto(dialog.edConfirmNewPassword(), c.confirmation);
        dialog.btnOk()->click();
        const bool accepted = c.error.isEmpty();
        EXPECT_EQ(dialog.isVisible(), !accepted);
        EXPECT_EQ(dialog.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(messages.errors, accepted ? QStringList() : QStringList{c.error});
        if (!accepted) {
            EXPECT_EQ(dialog.focusWidget(), dialog.edNewPassword());
        }
        if (c.error == mismatch) {
            EXPECT_EQ(dialog.edNewPassword()->text(), QString());
            EXPECT_EQ(dialog.edConfirmNewPassword()->text(), QString());
        }
    }
}

TEST(NewLoginPasswordDialog, cancel_leaves_the_parameters_unchanged)
{
    TIBParams params = expiredLogin();
    whenModal<TfmNewLoginPassword>([](TfmNewLoginPassword *dialog) {
        typeInto(dialog->edNewPassword(), "abc");
        typeInto(dialog->edConfirmNewPassword(), "abc");
        dialog->btnCancel()->click();
    });
    TfmNewLoginPassword dialog;
    EXPECT_FALSE(dialog.PromptNewPassword(params));
    EXPECT_EQ(params.Password(), "old-pass");
}

TEST(NewLoginPasswordDialog, password_boxes_take_32_characters_and_show_their_own_caps_lock_hint)
{
    bool capsLock = false;
    KeyState::SetCapsLockProbe([&] { return capsLock; });
    TfmNewLoginPassword dialog;
    const std::pair<QLineEdit *, QLabel *> boxes[] = {
        {dialog.edPassword(), dialog.lbCapsLocked()},
        {dialog.edNewPassword(), dialog.lbCapsLockedNewPassword()},
        {dialog.edConfirmNewPassword(), dialog.lbCapsLockedConfirmNewPassword()},
    };
    for (const auto &[box, hint] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        typeInto(box, QString(40, QLatin1Char('p')));
        EXPECT_EQ(box->text().size(), 32);
        EXPECT_EQ(hint->text(), "CAPS LOCKED");

        capsLock = true;
        QFocusEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(box, &focusIn);
        EXPECT_TRUE(hint->isVisibleTo(&dialog));
        for (const auto &[otherBox, otherHint] : boxes) {
            if (otherHint != hint) {
                EXPECT_FALSE(otherHint->isVisibleTo(&dialog));
            }
        }
        capsLock = false;
        QTest::keyRelease(box, Qt::Key_CapsLock);
        EXPECT_FALSE(hint->isVisibleTo(&dialog));
        capsLock = true;
        QTest::keyRelease(box, Qt::Key_CapsLock);
        EXPECT_TRUE(hint->isVisibleTo(&dialog));
        QFocusEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &focusOut);
        EXPECT_FALSE(hint->isVisibleTo(&dialog));
    }
    KeyState::SetCapsLockProbe({});
}
