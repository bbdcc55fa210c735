#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Tide Wire User": one login's sign-on at a supplier-connection provider.
 * The caller fills cbProvider (each item's data is the provider number),
 * selects one, calls EnableProvFields, fills the edits when modifying, shows
 * the dialog and, on OK, reads the fields back. OK stays disabled until
 * something changes.
 */
class TfmTidewireUser : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireUser(QWidget *parent = nullptr);
    ~TfmTidewireUser() override;

    /// The web domain that ends the travel-protection provider's caption (from the provider table).
    static void SetTravelProtectionDomain(const QString &domain);
    /// Captions, enabled fields and the extra field for the selected provider.
    void EnableProvFields();
    bool Changed() const { return m_changed; }

    QComboBox *cbProvider() const { return m_provider; }
    QLineEdit *eUserName() const { return m_userName; }
    QLineEdit *ePassword() const { return m_password; }
    QLineEdit *eAccountNo() const { return m_accountNo; }
    QComboBox *cbMisc() const { return m_misc; }
    QLabel *lUserName() const { return m_lUserName; }
    QLabel *lPassword() const { return m_lPassword; }
    QLabel *lAccountNo() const { return m_lAccountNo; }
    QLabel *lMisc() const { return m_lMisc; }
    QPushButton *btnOK() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void markChanged();

    bool m_changed = false;
    bool m_adjusting = false;
    QComboBox *m_provider = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_accountNo = nullptr;
    QComboBox *m_misc = nullptr;
    QLabel *m_lUserName = nullptr;
    QLabel *m_lPassword = nullptr;
    QLabel *m_lAccountNo = nullptr;
    QLabel *m_lMisc = nullptr;
    QPushButton *m_ok = nullptr;
};
