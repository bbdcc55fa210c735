#pragma once

#include "shell/tfmbaselogin.h"

class QCheckBox;
class TDBParams;

/**
 * Asks for a new password when a login answers that the password must be
 * changed: the old password (filled in), the new one and its confirmation,
 * which must agree exactly. It says why it appears and what the agency's
 * rules ask: the rules of the agency's strength level when the login loop
 * knows it, from the first showing on. Whether the new password is good
 * enough is the server's decision at the next login; its refusal is shown by
 * the login loop, and where the level is not known the dialog shown again
 * states the rules of the level that refused it.
 * For SYSDBA it offers to archive the new password on a recovery drive.
 */
class TfmNewLoginPassword : public TfmBaseLogin
{
    Q_OBJECT

public:
    explicit TfmNewLoginPassword(QWidget *parent = nullptr);

    /**
     * Shows the database title, path, login name and current password of
     * `params` and asks for the new password. On OK the parameters' password
     * becomes the new one and the answer is true; otherwise they are left
     * unchanged. The (possibly edited) old password stays in edPassword().
     */
    bool PromptNewPassword(TDBParams &params);

    /// The fewest characters a password of a strength level above Low has (the server's rule).
    static constexpr int MinimumLength = 7;
    /// The lowest strength level that refuses a password with `refusal` (the server's text); -1 for another text.
    static int StrengthLevelOf(const QString &refusal);
    /// The server's refusal as the user reads it: a password too short is told the length it needs.
    static QString RefusalWithRule(const QString &refusal);
    /// The agency's password strength `level` (0 low, 1 medium, 2 high): the dialog states its rules.
    void SetPasswordStrength(int level);
    /**
     * The server refused the last new password with `refusal`: the dialog now
     * states the rules of the agency's strength level that refuses it.
     */
    void SetRefusedPassword(const QString &refusal);

    /// The new password and its confirmation agree, letter case included.
    bool ConfirmationMatches() const;
    /// The login loop archives the new password after the login with it succeeded.
    bool ArchiveRequested() const;
    /// Offers to write a recovery file of the new password (the answer is not needed).
    void ArchivePassword();

    QLineEdit *edNewPassword() const { return m_edNewPassword; }
    QLineEdit *edConfirmNewPassword() const { return m_edConfirmNewPassword; }
    QLabel *lbCapsLockedNewPassword() const { return m_lbCapsLockedNewPassword; }
    QLabel *lbCapsLockedConfirmNewPassword() const { return m_lbCapsLockedConfirmNewPassword; }
    /// "Create Password Recovery File": shown for SYSDBA only.
    QCheckBox *chArchivePassword() const { return m_chArchivePassword; }
    /// Why the dialog appears.
    QLabel *lbNewPasswordReason() const { return m_lbNewPasswordReason; }
    /// What the new password must meet.
    QLabel *lbPasswordRules() const { return m_lbPasswordRules; }

public slots:
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edNewPassword;
    QLabel *m_lbCapsLockedNewPassword;
    QLineEdit *m_edConfirmNewPassword;
    QLabel *m_lbCapsLockedConfirmNewPassword;
    QCheckBox *m_chArchivePassword;
    QLabel *m_lbNewPasswordReason;
    QLabel *m_lbPasswordRules;
};
