/*
 * Turns the login dialog into one that takes a new password twice and writes it into the caller's
 * login parameters. PromptNewPassword fills the boxes and runs the dialog; btnOkClick accepts it
 * when the two entries agree, and the new password is then copied out. The rules text comes from a
 * strength level, either given directly or found from the text of a refusal. ArchiveRequested and
 * ArchivePassword read the widgets, so the object must outlive the prompt.
 */
#include "shell/tfmnewpassword.h"

#include "data/dbparams.h"
#include "features/security/ui/loginsecuritywindows.h"
#include "features/security/ui/tfmbasepromptdrive.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

TfmNewLoginPassword::TfmNewLoginPassword(QWidget *parent)
    : TfmBaseLogin(parent)
    , m_lbCapsLockedNewPassword(new QLabel(tr("CAPS LOCKED"), this))
    , m_lbCapsLockedConfirmNewPassword(new QLabel(tr("CAPS LOCKED"), this))
    , m_chArchivePassword(new QCheckBox(tr("Create Password Recovery File"), this))
    , m_lbNewPasswordReason(new QLabel(this))
    , m_lbPasswordRules(new QLabel(this))
{
    setObjectName(QStringLiteral("fmNewLoginPassword"));
    setWindowTitle(tr("Enter New Password"));
    lbPassword()->setText(tr("Old Password"));
    lbVersion()->setVisible(false);
    cbRemPassword()->setVisible(false);
    m_lbCapsLockedNewPassword->setObjectName(QStringLiteral("lbCapsLockedNewPassword"));
    m_lbCapsLockedConfirmNewPassword->setObjectName(QStringLiteral("lbCapsLockedConfirmNewPassword"));

    // Who and where are given: shown, not edited.
    const QList<QWidget *> fixedControls{edLoginName(), cbAlias()};
    for (QWidget *fixed : fixedControls) {
        fixed->setFocusPolicy(Qt::NoFocus);
        fixed->setBackgroundRole(QPalette::Button);
        fixed->setAutoFillBackground(true);
    }
    edLoginName()->setReadOnly(true);
    cbAlias()->setEnabled(false);

    m_edNewPassword = addPasswordBox(QStringLiteral("edNewPassword"), m_lbCapsLockedNewPassword);
    m_edConfirmNewPassword = addPasswordBox(QStringLiteral("edConfirmNewPassword"), m_lbCapsLockedConfirmNewPassword);
    // Below the old password, above the alias path.
    const int pathRow = 3;
    // A form row has a single field, so box and caps label share one widget, which the layout
    // makes their parent. Stretch 1 gives the spare width to the box.
    auto rowOf = [this](QLineEdit *box, QLabel *caps) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box, 1);
        layout->addWidget(caps);
        return row;
    };
    auto *newLabel = new QLabel(tr("New Password"), this);
    newLabel->setObjectName(QStringLiteral("edNewPasswordLabel"));
    newLabel->setBuddy(m_edNewPassword);
    auto *confirmLabel = new QLabel(tr("Confirm New Password"), this);
    confirmLabel->setObjectName(QStringLiteral("edConfirmNewPasswordLabel"));
    confirmLabel->setBuddy(m_edConfirmNewPassword);
    fieldRows()->insertRow(pathRow, newLabel, rowOf(m_edNewPassword, m_lbCapsLockedNewPassword));
    fieldRows()->insertRow(pathRow + 1, confirmLabel,
                           rowOf(m_edConfirmNewPassword, m_lbCapsLockedConfirmNewPassword));
    // Qt's default tab order is the order of creation, so without these calls the new boxes would
    // come after the base dialog's controls.
    setTabOrder(edPassword(), m_edNewPassword);
    setTabOrder(m_edNewPassword, m_edConfirmNewPassword);
    // Why the dialog appears and what the agency's rules ask, above the fields.
    m_lbNewPasswordReason->setObjectName(QStringLiteral("lbNewPasswordReason"));
    m_lbNewPasswordReason->setWordWrap(true);
    m_lbNewPasswordReason->setText(
        tr("This login must choose a new password before it can continue: the password it logged in with is the "
           "initial one, was reset, or has expired."));
    m_lbPasswordRules->setObjectName(QStringLiteral("lbPasswordRules"));
    m_lbPasswordRules->setWordWrap(true);
    m_lbPasswordRules->setText(tr("The new password must meet the agency's Login Security Settings."));
    // Inserted after the password rows because pathRow counts rows without these two; they push
    // the password rows from 3 and 4 down to 5 and 6.
    fieldRows()->insertRow(0, m_lbNewPasswordReason);
    fieldRows()->insertRow(1, m_lbPasswordRules);
    m_chArchivePassword->setObjectName(QStringLiteral("chArchivePassword"));
    m_chArchivePassword->setChecked(true);
    m_chArchivePassword->setVisible(false);
    fieldRows()->addRow(m_chArchivePassword);

    connect(btnOk(), &QPushButton::clicked, this, &TfmNewLoginPassword::btnOkClick);
}

// Override cursors form a stack, hence the loop that pops them all; they are not put back
// afterwards. The new password boxes are not cleared here, so ArchivePassword can still read the
// entry after this returns.
bool TfmNewLoginPassword::PromptNewPassword(TDBParams &params)
{
    // The login loop shows the hourglass while it connects.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    cbAlias()->clear();
    cbAlias()->addItem(params.DBPathTitle());
    edPath()->setText(params.DBPath());
    edLoginName()->setText(params.UserName());
    edPassword()->setText(params.Password());
    // Only SYSDBA's password is archived; its recovery is offered on the login dialog for SYSDBA alone.
    m_chArchivePassword->setVisible(params.UserName() == QLatin1String("SYSDBA"));
    if (exec() != QDialog::Accepted)
        return false;
    params.SetPassword(m_edNewPassword->text());
    return true;
}

// Compares whole texts, letter case included, after trimming the refusal. For example, "Password
// Not Long Enough" with a trailing line break gives 1, while the same words in lower case give -1.
int TfmNewLoginPassword::StrengthLevelOf(const QString &refusal)
{
    // The server's refusals of a new password, each with the lowest strength level that refuses it.
    static const std::pair<const char *, int> refusals[] = {
        {"Password Not Long Enough", 1},
        {"Password Needs To Be Alpha And Numeric", 1},
        {"Password Needs To Have At Least One Uppercase Character", 2},
        {"Password Needs To Have At Least One Lowercase Character", 2},
        {"Password Needs At Least One Special Character", 2},
        {"Password Cannot Have Any Repeating Characters", 2},
    };
    for (const auto &[text, level] : refusals) {
        if (refusal.trimmed() == QLatin1String(text))
            return level;
    }
    return -1;
}

QString TfmNewLoginPassword::RefusalWithRule(const QString &refusal)
{
    // Trimming serves the comparison alone: the text returned keeps its original spacing. A match
    // adds a second line that names 7 characters.
    if (refusal.trimmed() == QLatin1String("Password Not Long Enough"))
        return refusal + u'\n' + tr("A password needs at least %1 characters.").arg(MinimumLength);
    return refusal;
}

void TfmNewLoginPassword::SetPasswordStrength(int level)
{
    m_lbPasswordRules->setText(
        TfmLoginSecuritySettings::LevelRulesText(level).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TfmNewLoginPassword::SetRefusedPassword(const QString &refusal)
{
    const int level = StrengthLevelOf(refusal);
    // An unknown refusal gives -1 and leaves the label as it was. "Password Cannot Have Any
    // Repeating Characters" gives 2, so the rules of level 2 replace whatever text stood there.
    if (level >= 0)
        SetPasswordStrength(level);
}

bool TfmNewLoginPassword::ConfirmationMatches() const
{
    // Two empty boxes also match, which is why btnOkClick tests for an empty entry first.
    return m_edNewPassword->text() == m_edConfirmNewPassword->text();
}

bool TfmNewLoginPassword::ArchiveRequested() const
{
    // isHidden reports the box's own setting, made by PromptNewPassword, whereas isVisible would
    // be false once the dialog has closed. The box starts checked, so the hidden test is what
    // keeps logins other than SYSDBA from archiving.
    return !m_chArchivePassword->isHidden() && m_chArchivePassword->isChecked();
}

void TfmNewLoginPassword::ArchivePassword()
{
    TfmCreatePasswordRecoveryDisk dialog(this);
    dialog.ShowArchivePassword(m_edNewPassword->text());
}

// Neither failing branch closes the dialog, so exec in PromptNewPassword keeps running until the
// entries agree or the user gives up.
void TfmNewLoginPassword::btnOkClick()
{
    if (m_edNewPassword->text().isEmpty()) {
        m_edNewPassword->setFocus();
        MessagePresenter::instance().showError(this, tr("Enter a new password."));
        return;
    }
    if (ConfirmationMatches()) {
        accept();
        return;
    }
    // Both are typed again: which of the two was mistyped cannot be seen.
    m_edNewPassword->clear();
    m_edConfirmNewPassword->clear();
    m_edNewPassword->setFocus();
    MessagePresenter::instance().showError(
        this, tr("The new password confirmation did not pass.  Retype your new and confirm password."));
}

void TfmNewLoginPassword::showEvent(QShowEvent *event)
{
    TfmBaseLogin::showEvent(event);
    // With the old password already filled in, typing starts at the new one; otherwise the focus
    // stays where the base class left it.
    if (!edPassword()->text().isEmpty())
        m_edNewPassword->setFocus();
}
