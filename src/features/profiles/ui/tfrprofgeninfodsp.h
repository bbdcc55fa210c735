#pragma once

#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "util/countrycodetype.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class LookupList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class TAutoCaseConvert;
class TdmProfileMandatoryClient;
class TdmSelectProfileClient;
class TIBBranchComboBox;
class TKSCache;
class TSmartCapFilter;
class TNewProfileDefaults;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlComboBox;
class TVlDateEdit;

namespace MailingLabelFuncs {
struct TAddressItem;
}

/// The look-ups and agency settings the General tab works with; every pointer may be null.
struct GeneralTabSources
{
    TdmProfileMandatoryClient *rules = nullptr;
    const LookupList *branches = nullptr;
    TdmSelectProfileClient *agentLookup = nullptr;
    QStringList courtesyTitles;
    QStringList referredBy;
    /// The place lists, shared by every General tab that shows them (built from the texts when not given).
    QStringList cities;
    QStringList states;
    QStringList zipCodes;
    std::shared_ptr<QStringListModel> cityModel;
    std::shared_ptr<QStringListModel> stateModel;
    std::shared_ptr<QStringListModel> zipModel;
    /// Texts with their type numbers; the first entry is a placeholder.
    const LookupList *specialDateTypes = nullptr;
    NumberedTextList travelCategories;
    /// An empty line, then the agency's GDS pseudo-city codes; empty when the agency has none set.
    QStringList teskarPccs;
    bool displayMembershipId = false;
    TFieldFormatSettings membershipFormat;
    /// Misc. 1 shows in the Australian and AMEA editions, Misc. 2 only in the Australian one.
    TCountryCodeType edition = TCountryCodeType::Ver_unknown;
    /// The agency's defaults for new profiles (the salutation and interface ID formats among them).
    const TNewProfileDefaults *newProfileDefaults = nullptr;
    /// The next value of the agency's interface ID counter (used up by the call).
    std::function<QString()> nextAutoInterfaceID;
    /// The agency's profile colours: stored item texts ("#rrggbb;title") with their item numbers.
    const LookupList *profileColors = nullptr;
    /// Which name and address fields capitalise their words while typed into blank.
    const TAutoCaseConvert *autoCase = nullptr;
    /// City, state and country of a zip code (empty parts: unknown).
    std::function<void(const QString &zip, QString &city, QString &state, QString &country)> zipLookup;
    /// The login names of the active users, asked on the first drop-down of the creator combo.
    std::function<QStringList()> activeLoginNames;

    static GeneralTabSources fromCache(TKSCache &cache);
    /// Makes the place models from the texts where they are missing.
    void SharePlaceLists();
};

/**
 * The General tab of the profile window: type, names, one address chosen in
 * an address selector, status and audit fields, additional information, two
 * quick special dates (all types but vendors and service providers) and the
 * vendor information (vendors and service providers).
 */
class GenInfoLayout;
class GenInfoMandatory;
class GenInfoDates;
class GenInfoMembershipKeys;

class TfrProfGenInfoDSP : public TfrBaseProfileDSP
{
    Q_OBJECT
    friend class GenInfoLayout;
    friend class GenInfoMandatory;
    friend class GenInfoDates;
    friend class GenInfoMembershipKeys;

public:
    explicit TfrProfGenInfoDSP(QWidget *parent = nullptr);
    ~TfrProfGenInfoDSP() override;

    void SetSources(const GeneralTabSources &sources);
    const GeneralTabSources &Sources() const { return m_sources; }

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrBaseProfileDSP::DoOnCreateFrame;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    /// The type letter the type controls show; empty when none matches.
    QString GetProfTypeChar() const;
    /// The caption the type controls show, read as GetProfTypeChar() reads the letter.
    QString ProfileTypeText() const;
    /// Lays the tab out for a type letter.
    void SetProfTypeChar(const QString &letter);

    void LoadAddrList();
    void ShowAddressNo(qint64 addressNo, bool updateOld);
    void UpdateAddress(qint64 addressNo);
    qint64 CurrentAddressNo() const;
    int GetAddressIndexByAddressNo(qint64 addressNo) const;
    /// "Primary, Bill To, Second(NOV-MAR), ..." of an address item.
    static QString AddressRolesText(const MailingLabelFuncs::TAddressItem &item);

    /// Validates and stores the two quick special dates; throws "Invalid special date.".
    void SaveSpecialDatesGroup();
    void LoadSpecialDates();
    void LoadModifiedDataFields();
    /**
     * A new profile's defaults: courtesy title, zip, city, state and country,
     * and an interface ID by the agency's format (the profile number, or the
     * next counter value when the field is empty). Marks the record changed
     * when a default or a format is set.
     */
    void ProcessNewProfDefs();

    /**
     * The agency's rules for the type shown, field by field in the tab's
     * order; false at the first field that stops the save (after telling or
     * asking the user, with the General tab shown and the field focused).
     */
    bool ProcessMandatoryFields();
    bool ProcessOnlyMandatoryFields() { return ProcessMandatoryFields(); }

    /// Once the tab has changes, the window's set of changed parts gains the profile or the address.
    void ProfileIsWhatChanged();
    void AddressIsWhatChanged();

    qint64 ProfileColorID() const { return m_profileColorID; }
    void SetProfileColorID(qint64 id);

    /// How the tab brings itself to the front when a check stops a save.
    void SetShowHook(std::function<void()> hook) { m_show = std::move(hook); }

    /// Ticks travel category `number` in the vendor's category list; a category the list lacks changes nothing.
    void CheckTravelCategory(qint64 number);

    // The controls, by their names, for the window and the tests.
    QComboBox *cbProfileType = nullptr;
    QLineEdit *edtProfileType = nullptr;
    QLabel *lbProfileNameLabel = nullptr;
    QLineEdit *edProfileName = nullptr;
    QLineEdit *edLastName = nullptr;
    QLineEdit *edFirstName = nullptr;
    QLineEdit *edMiddleName = nullptr;
    QLineEdit *edAddlName = nullptr;
    QLabel *lbAddlName = nullptr;
    TVlComboBox *cbCourtesyTitle = nullptr;
    QGroupBox *gbAddress = nullptr;
    QComboBox *cbAddrType = nullptr;
    QLabel *stAddrTypes = nullptr;
    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLineEdit *edAptSuite = nullptr;
    TVlComboBox *cbZip = nullptr;
    TVlComboBox *cbCity = nullptr;
    TVlComboBox *cbState = nullptr;
    QLineEdit *edCountry = nullptr;
    QPushButton *btnModAddr = nullptr;
    QPushButton *btnAddresses = nullptr;
    QComboBox *cbStatus = nullptr;
    TVlDateEdit *dpCreateDate = nullptr;
    TVlComboBox *cbCreateUser = nullptr;
    QLabel *lbModifyDate = nullptr;
    QLabel *lbLastModAgent = nullptr;
    QLineEdit *edInterfaceID = nullptr;
    TIBBranchComboBox *cbBranch = nullptr;
    QLabel *lbPrimAgent = nullptr;
    TVLProfileEdit *cbPrimaryAgent = nullptr;
    QLabel *lbWebID = nullptr;
    QLineEdit *edWebID = nullptr;
    QLabel *lbWebPassword = nullptr;
    QLineEdit *edWebPassword = nullptr;
    QLineEdit *edSalutation = nullptr;
    QLabel *hlReferredBy = nullptr;
    TVlComboBox *cbReferredBy = nullptr;
    QLabel *lbProfileID = nullptr;
    QLineEdit *edProfileID = nullptr;
    QLabel *lbMisc1 = nullptr;
    QLineEdit *edMisc1 = nullptr;
    QLabel *lbMisc2 = nullptr;
    QLineEdit *edMisc2 = nullptr;
    QLabel *lblPCC = nullptr;
    QComboBox *cmbPCC = nullptr;
    QLabel *lblTeskarProfileID = nullptr;
    QLineEdit *edtTeskarProfileID = nullptr;
    QGroupBox *gbSpecialDates = nullptr;
    QComboBox *cbMonth1 = nullptr;
    QLineEdit *edDay1 = nullptr;
    QLineEdit *edYear1 = nullptr;
    QComboBox *cbDateType1 = nullptr;
    QComboBox *cbMonth2 = nullptr;
    QLineEdit *edDay2 = nullptr;
    QLineEdit *edYear2 = nullptr;
    QComboBox *cbDateType2 = nullptr;
    QPushButton *btnSpDate1 = nullptr;
    QPushButton *btnSpDate2 = nullptr;
    QPushButton *btnSpecialDates = nullptr;
    QGroupBox *gbVendor = nullptr;
    QCheckBox *cbPreferredVendor = nullptr;
    QLabel *lbVendorID = nullptr;
    QLineEdit *edVendorID = nullptr;
    QLabel *lbTravelCat = nullptr;
    TVLComboCheckList *ccTravelCategory = nullptr;
    QLineEdit *deVenCommRate = nullptr;
    QLineEdit *edAirlineNo = nullptr;
    QPushButton *bTidewireProv = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillLists();
    void fillTypeCombo(bool existing, const QString &letter);
    bool typeComboOffers(const QString &types) const;
    void profileTypeChanged();
    void syncProfileName();
    void statusChanged();
    /// The window's inactive banner follows the status shown.
    void showInactiveBanner();
    void primaryAgentChanged();
    void zipChanged();
    void loadPcc();
    void changed();
    /// A new profile's salutation from its names, by the agency's format; `trigger` is the field that changed.
    void autoSalutation(QWidget *trigger);
    bool loading() const;

    GeneralTabSources m_sources;
    qint64 m_oldAddressNo = -1;
    qint64 m_specialDateNo1 = -1;
    qint64 m_specialDateNo2 = -1;
    qint64 m_profileColorID = -1;
    bool m_createUsersLoaded = false;
    /// The type combo suits the loaded type (the type edit shows it otherwise, and always when read-only).
    bool m_typeComboShown = true;
    int m_ownLoading = 0;
    std::function<void()> m_show;
    std::unique_ptr<GenInfoLayout> m_layout;
    std::unique_ptr<GenInfoMandatory> m_mandatory;
    std::unique_ptr<GenInfoDates> m_specialDates;
    std::unique_ptr<GenInfoMembershipKeys> m_membershipKeys;
};
