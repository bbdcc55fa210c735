#pragma once

#include "shell/tfmbaselogin.h"

class TDBParams;

/**
 * Asks for a new password when a login answers that the password must be
 * changed: the old password (filled in), the new one and its confirmation,
 * which must agree exactly. Whether the new password is good enough is the
 * server's decision at the next login; its refusal is shown by the login loop.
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

    QLineEdit *edNewPassword() const { return m_edNewPassword; }
    QLineEdit *edConfirmNewPassword() const { return m_edConfirmNewPassword; }
    QLabel *lbCapsLockedNewPassword() const { return m_lbCapsLockedNewPassword; }
    QLabel *lbCapsLockedConfirmNewPassword() const { return m_lbCapsLockedConfirmNewPassword; }

public slots:
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edNewPassword;
    QLabel *m_lbCapsLockedNewPassword;
    QLineEdit *m_edConfirmNewPassword;
    QLabel *m_lbCapsLockedConfirmNewPassword;
};
