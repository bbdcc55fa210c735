#pragma once

#include "shell/tfmbaselogin.h"

class QCheckBox;
class TDBParams;

/**
 * Asks for a new password when a login answers that the password must be
 * changed: the old password (filled in), the new one and its confirmation,
 * which must agree exactly. Whether the new password is good enough is the
 * server's decision at the next login; its refusal is shown by the login loop.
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
};
