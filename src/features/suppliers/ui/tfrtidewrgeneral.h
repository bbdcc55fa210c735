#pragma once

#include "features/suppliers/client/tidewirerecords.h"
#include "ui/tfmksbase.h"
#include "ui/tfrbase.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

/**
 * Picks the supplier provider to connect to and shows the login used there:
 * picking a provider loads the user's login for it (else the provider's
 * global one) and adapts the boxes: "Amadeus Cruise" asks for a duty code in
 * place of password and agency code, and some providers take no agency code.
 */
class TfrTidewrGeneral : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrTidewrGeneral(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;

    /// The owner given at creation (the form that placed the frame).
    void SetOwnerForm(QWidget *owner) { m_ownerForm = owner; }
    QWidget *OwnerForm() const { return m_ownerForm; }

    /// Adds a provider to the list: its name, its number as the item's data.
    void AddProvider(const QString &name, qint64 providerNo);
    /// The number of the selected provider; 0 without one.
    qint64 SelectedProviderNo() const;
    /// Loads and shows the login of the selected provider.
    void GetTWUserForProvider();

    const TidewireUserRec &TWUser() const { return m_twUser; }
    void SetTWUser(const TidewireUserRec &user) { m_twUser = user; }
    bool SendItineraryClicked() const { return m_sendItineraryClicked; }
    void SetSendItineraryClicked(bool clicked) { m_sendItineraryClicked = clicked; }

    /// The provider names that take no agency code (besides providers 4 and 11).
    static bool HidesAgencyCode(const QString &providerName, qint64 providerNo);

    QLabel *Label1 = nullptr;
    QComboBox *cbProviders = nullptr;
    QLabel *lVendor = nullptr;
    QToolButton *sbImportExistingRes = nullptr;
    QToolButton *sbCreateReservation = nullptr;
    QToolButton *sbSendItinerary = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *lUserName = nullptr;
    QLabel *lPassword = nullptr;
    QLabel *lAccountNo = nullptr;
    QLabel *lAgencyCode = nullptr;
    QLineEdit *eUserName = nullptr;
    QLineEdit *ePassword = nullptr;
    QLineEdit *eAcctNo = nullptr;
    QLineEdit *eAgencyCode = nullptr;

signals:
    /// The agent picked a provider (after its login was loaded); the options wizard applies it.
    void ProviderPicked(qint64 providerNo, const QString &name);

private:
    void providerSelected();
    /// The account row sits on the password row (duty code) or below it.
    void placeAccountRow(bool onPasswordRow);

    TidewireUserRec m_twUser;
    QPointer<QWidget> m_ownerForm;
    bool m_sendItineraryClicked = false;
    bool m_dutyCodeRow = false;
};

/**
 * "Tide Wire": the provider and login of a session on another page of the
 * session window. The caller fills the provider list and reads TWUser() and
 * the chosen provider after OK.
 */
class TfmTidewireNewSession : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireNewSession(QWidget *parent = nullptr);

    TfrTidewrGeneral *frGeneral() const { return m_frGeneral; }
    const TidewireUserRec &TWUser() const { return m_twUser; }
    void SetTWUser(const TidewireUserRec &user);
    /// The number of the provider chosen.
    qint64 ProviderNo() const { return m_frGeneral->SelectedProviderNo(); }

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void accept() override;

private:
    TfrTidewrGeneral *m_frGeneral = nullptr;
    TidewireUserRec m_twUser;
};
