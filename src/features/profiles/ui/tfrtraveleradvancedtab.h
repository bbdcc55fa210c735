#pragma once

#include "features/profiles/ui/travelerformparts.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TExtEdit;
class TfmCommunEntry;
class TVlDateEdit;

/**
 * The Advanced Traveler (or Contact) Info tab of the traveler window: two
 * passports, the known traveler and redress numbers and the emergency
 * contact, read from and written to the traveler row.
 */
class TfrTravelerAdvancedTab : public QWidget
{
    Q_OBJECT

public:
    /// What the emergency phone's dialog learns of the traveler before it opens.
    using PhoneDialogSetup = std::function<void(TfmCommunEntry &dialog)>;

    explicit TfrTravelerAdvancedTab(const TravelerForm::ListCaptions &lists);

    /// The default country and area codes the emergency phone is formatted with.
    void SetPhoneCodes(const QString &countryCode, const QString &areaCode);
    /// The phone dialog and the e-mail question open over `owner` (the traveler window).
    void SetPhoneDialogSetup(QWidget *owner, PhoneDialogSetup setup)
    {
        m_owner = owner;
        m_phoneDialogSetup = std::move(setup);
    }
    /// While this answers true the phone dialog only shows the number.
    void SetReadOnlyQuery(std::function<bool()> readOnly) { m_readOnly = std::move(readOnly); }
    void SetCountries(const QStringList &countries);
    void SetIssueCities(const QStringList &cities);
    /// Each text edit holds as much as its column of the traveler row.
    void FitToFields(const DataSet &row);

    /// `profileType` names the emergency contact's relationship: to the contact under vendor, agent and other
    /// profiles, else to the traveler.
    void Load(const DataSet &row, const QString &profileType);
    /// Writes this tab's columns (between the row's edit and post); the passport marked primary goes first.
    void Write(DataSet &rows) const;
    void SetControlsEnabled(bool enabled);

    /// The passport (0 or 1) whose expiration date has passed; -1 when none.
    int ExpiredPassport() const;
    /// The checks of the tab's controls, in its order.
    std::vector<TravelerForm::FieldCheck> Checks() const;

    QLabel *lbPassportNo = nullptr;
    QLabel *lbIssuingCity = nullptr;
    QLabel *lbCountryOrigin = nullptr;
    std::array<QLineEdit *, 2> edPassportNo{};
    std::array<TVlDateEdit *, 2> dePassExpire{};
    std::array<QComboBox *, 2> cbDocIssueCity{};
    std::array<TVlDateEdit *, 2> deDocIssueDate{};
    std::array<QComboBox *, 2> cbOriginCountry{};
    std::array<QRadioButton *, 2> rbPrimary{};
    QLineEdit *edTravellerNo = nullptr;
    QLineEdit *edRedressNo = nullptr;
    QLineEdit *edEmergncName = nullptr;
    QLabel *lbEmContactRelationship = nullptr;
    QLineEdit *edEmContactRelationshipContact = nullptr;
    TExtEdit *edEmContactEmail = nullptr;
    TExtEdit *edEmergncPhone = nullptr;
    QToolButton *btnEmergncPhone = nullptr;
    QLineEdit *edEmergncMisc = nullptr;

signals:
    /// An expiration date was left after editing.
    void ExpiryEdited();

private:
    void buildPassports(const TravelerForm::ListCaptions &lists);
    void buildEmergencyContact();
    void emergencyPhoneExit();
    void emergencyPhoneButton();
    void emergencyEmailExit();

    QString m_countryCode;
    QString m_areaCode;
    QWidget *m_owner = nullptr;
    PhoneDialogSetup m_phoneDialogSetup;
    std::function<bool()> m_readOnly;
    bool m_emConEmailChanged = false;
};
