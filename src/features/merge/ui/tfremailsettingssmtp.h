#pragma once

#include "features/merge/ui/tfremailsettings.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKSSMTPEmail;
class TNumEdit;

/**
 * The SMTP account of the e-mail object: sender, mail server, port,
 * authentication, account login, password and secure connection, with a test
 * of the mail server whose result lines fill the memo. A kept password is
 * never shown: the edit starts empty (saying "(kept)" when there is one) and
 * only what the user types replaces it.
 */
class TfrEmailSettingsSMTP : public TfrEmailSettings
{
    Q_OBJECT

public:
    explicit TfrEmailSettingsSMTP(QWidget *parent = nullptr);

    bool AreRequiredFieldsSet(QString &ErrorMsg, QWidget *&Control) override;
    /// With the required fields set, the memo gets the transport's test lines; otherwise says what is missing.
    bool TestEmailSettings() override;

    QLineEdit *edUserEmail = nullptr;
    QLineEdit *edSMTPServer = nullptr;
    TNumEdit *edSMTPPort = nullptr;
    QComboBox *cbAuthType = nullptr;
    QLineEdit *edAccount = nullptr;
    QLineEdit *edPassword = nullptr;
    QComboBox *cbSecConn = nullptr;
    QPlainTextEdit *mmSMTPTest = nullptr;
    QPushButton *btnTest = nullptr;

protected:
    bool IsValidEmailClass(const TKSCustomEmail &email) const override;
    void LoadGUIFromEmail() override;
    void DoApplyGUIToEmail() override;

private:
    TKSSMTPEmail *smtp() const;
    void secureConnectionChanged();
};
