#pragma once

#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/newtravelerinfo.h"
#include "features/profiles/ui/tfrbasepreferences.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/settings/client/tfieldformatsettings.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class DataSet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TExtEdit;
class THyperControler;
class TKSCache;
class TKSGlobalSettings;
class TSmartCapEdit;
class TdmProfileClient;
class TdmSelectProfileClient;
class TdmTravelerClone;
class TfmProfileDSP;
class TfrTravelerCards;
class TfrTravelerCommunications;
class TfrTravPreferences;
class TfrTravelerListView;
class TfrTravelerPNRs;
class TfrTravelerProfiles;
class TVlDateEdit;

/// What the traveler window reads besides the profile: lists, rules and the agency's codes. None is owned.
struct TravelerFormSources
{
    /// The rules, courtesy titles, place lists, zip look-up, GDS pseudo-city codes and capitalisation switches.
    GeneralTabSources general;
    QStringList relationships;
    QStringList positions;
    QStringList countries;
    QStringList issueCities;
    bool displayAssociateId = false;
    TFieldFormatSettings travelerIDFormat;
    /// The user's default country and area codes where set, else the agency's.
    QString countryCode;
    QString areaCode;
    /// The agency's default marketing permissions; null: "N".
    const TKSGlobalSettings *agency = nullptr;
    /// The lists and the vendor search of the Travel Preferences tab.
    TravelPrefSources travelPrefs;
    /// The user-defined list editor the list captions open (not owned); null: plain captions.
    THyperControler *listController = nullptr;
    /// A list read again after its editor closed, by list number; empty: the lists stay.
    std::function<QStringList(int list)> reloadList;

    static TravelerFormSources fromCache(TKSCache &cache);
};

/**
 * The window in which one traveler (a contact under vendor, service
 * provider, agent and other profiles) of an open profile window is added or
 * edited. It edits the profile window's rows through cloned cursors and
 * writes nothing itself: OK hands the traveler back (its communications and
 * cards join the profile's lists, the profile window is marked changed) and
 * the profile's save stores it; No to the close question returns the
 * profile's travelers to where they were when the window opened.
 */
class TfmTravelerDSP : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    enum GotoSection { gsNone = 0, gsCommunications = 1, gsCards = 2 };

    TfmTravelerDSP(QMdiArea *mdiArea = nullptr, QMenu *windowsMenu = nullptr);
    ~TfmTravelerDSP() override;

    /// Where every new window reads its lists from (installed once the cache is up).
    static void SetSourcesProvider(std::function<TravelerFormSources()> provider);
    void SetSources(const TravelerFormSources &sources);

    /**
     * Opens the traveler window of `ProfileForm`: a new traveler (`IsNew`;
     * `PassengerNo` -1 a blank one, else a copy of that traveler of another
     * profile) or the profile's current traveler. An editor already open for
     * the traveler under this profile comes to the front; under another
     * profile ERecordAlreadyOpen "Traveler already opened" is raised. A
     * profile without travelers shows "No traveler selected!". Answers the
     * window shown, or nullptr.
     */
    static TfmTravelerDSP *ShowTravelerForm(TfmProfileDSP *ProfileForm, bool IsNew, qint64 PassengerNo,
                                            int GotoSection, qint64 ChildNo,
                                            std::unique_ptr<NewTravelerInfo> NewTravSearchInfo = {});
    /// The open editor of traveler `PassengerNo` (its profile in `ParentProfileNo`); nullptr when none.
    static TfmTravelerDSP *HaveTravelerOpen(qint64 PassengerNo, qint64 *ParentProfileNo = nullptr);
    /// Brings the profile window and then the traveler's editor to the front.
    static void BringToFrontTraveler(qint64 PassengerNo, qint64 ParentProfileNo);
    /// Makes the Travelers and Communications tabs of profile windows open travelers in this window; the
    /// Travelers tab also asks the profile synchronisation's pseudo-city codes and the main window's Export
    /// command state through the two given (empty: none).
    static void Install(std::function<QString()> profileSyncPCCs = {}, std::function<bool()> exportCommandEnabled = {});

    void ShowNewRecord(TdmProfileClient *dmProfileData, qint64 CopyFromNo, std::unique_ptr<NewTravelerInfo> info);
    void LoadFromDataSet(TdmProfileClient *dmProfileData);

    TfmProfileDSP *ProfileForm() const;
    void SetProfileForm(TfmProfileDSP *form);
    TdmProfileClient *ProfileData() const { return m_profileData; }
    TdmTravelerClone *dmTravelerClone() const { return m_clone.get(); }
    qint64 ProfileNo() const;
    qint64 ParentRecordNo() const { return ProfileNo(); }
    /// Moves the traveler clone onto the edited traveler; a new traveler's clone stays where it is.
    void ScrollToTravelerRecord();
    /// A new descriptor of the edited traveler with the names typed.
    std::unique_ptr<TPassengerInfo> GetCCPassInfoItem() const;
    void DupeSearchCriteraHasChanged() { m_dupeSearchCriteraHasChanged = true; }
    bool DupeSearchCriteraChanged() const { return m_dupeSearchCriteraHasChanged; }
    bool ScanForDupes() const { return m_scanForDupes; }
    DataSet *AssociatedProfilesDataSet() const;
    bool CommChanged = false;
    int GoToChildNoOnShow() const { return m_goToChildNoOnShow; }
    void SetGoToChildNoOnShow(int value) { m_goToChildNoOnShow = value; }
    qint64 ChildNoToGoToOnShow() const { return m_childNoToGoToOnShow; }
    void SetChildNoToGoToOnShow(qint64 value) { m_childNoToGoToOnShow = value; }

    /// Hands the traveler back to the profile window and closes; false keeps the window open.
    bool SaveAndClose();
    /**
     * Similar travelers through the traveler search (QuickEntryTravelerSearch);
     * true when the search window was shown. A chosen traveler reloads the
     * window as a copy of it, the typed values filling its empty fields.
     */
    bool CheckDuplicateTravelers();

    // Header
    void LoadDetailsHeader();
    void LoadCommHeader();
    void LoadAssociatedProfilesHeader();
    void LoadAddressHeader();
    void UpdateAge();
    void UpdateBirthdayImage();
    void UpdateExpireImage();
    void ArrangeHeaderPanels();
    /// A header line or indicator was clicked: `group` "comm", "ap", "aptitle", "details", "address", "expire", "birthday".
    void HeaderItemClick(const QString &group, int line);
    /// PROFILETYPE_LINKCODE, except "S" for a vendor flagged service provider only.
    QString GetProfileTypeCode() const;
    /// "Traveler" under leisure and corporate profiles, else "Contact".
    QString RecordWord() const;

    // Writers into the traveler row (or another dataset with the same columns)
    void WritePassengerFields(DataSet &rows);
    void WriteProfileLinkFields(DataSet &rows);
    void WriteAddressFields(DataSet &rows);
    /// The first primary communication of each type keeps the flag.
    void EnforceSinglePrimaryCommunication();
    /// A primary edited traveler clears the others; else only the first primary traveler keeps the flag.
    void EnforceSinglePrimaryTraveler();

    bool ProcessMandatoryFields() override;
    bool FormCloseQuery() override;
    /// The list editor of list `list` closed: its combos read the list again.
    void MasterReturn(int list);

    QTabWidget *pcTraveller = nullptr;
    QWidget *tabGeneral = nullptr;
    QWidget *tabAddress = nullptr;
    QWidget *tabAdvancedPassInfo = nullptr;
    QWidget *tabTravelPrefs = nullptr;
    QWidget *tabAssocProfiles = nullptr;
    QWidget *tabPNRRemarks = nullptr;
    QWidget *tabCommunications = nullptr;
    QWidget *tabCCFF = nullptr;

    QLabel *hlRelPos = nullptr;
    QComboBox *cbRelationship = nullptr;
    QLabel *hlTitle = nullptr;
    QComboBox *cbTitle = nullptr;
    TSmartCapEdit *edFirstName = nullptr;
    TSmartCapEdit *edMiddleInit = nullptr;
    TSmartCapEdit *edLastName = nullptr;
    QLabel *lbDepartment = nullptr;
    TSmartCapEdit *edDepartment = nullptr;
    QLabel *lbTravelerID = nullptr;
    QLineEdit *edTravelerID = nullptr;
    QLineEdit *edSalutation = nullptr;
    QCheckBox *chkPrimary = nullptr;
    QComboBox *cbGender = nullptr;
    QLabel *lblPCC = nullptr;
    QComboBox *cmbPCC = nullptr;
    QLabel *lbTeskarProfileID = nullptr;
    QLineEdit *edtTeskarProfileID = nullptr;
    QLabel *lbCitizenship = nullptr;
    QComboBox *cbCitizenship = nullptr;
    QLabel *lbBDate = nullptr;
    QComboBox *cbMonth = nullptr;
    QLineEdit *edDay = nullptr;
    QLineEdit *edYear = nullptr;
    QLabel *lbAge = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;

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

    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLabel *hlCity = nullptr;
    QComboBox *cbCity = nullptr;
    QLabel *hlState = nullptr;
    QComboBox *cbState = nullptr;
    QLabel *hlZipCode = nullptr;
    QComboBox *cbZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edAptSuite = nullptr;
    QLineEdit *edDescription = nullptr;
    QCheckBox *chAllowMarket = nullptr;
    QCheckBox *chInvalid = nullptr;

    QWidget *pnPreviewInfo = nullptr;
    QWidget *pnlAddressHeader = nullptr;
    std::array<QLabel *, 5> lbAddressLines{};
    QWidget *pnlCommunications = nullptr;
    std::array<QLabel *, 5> lbCommLines{};
    QWidget *pnlPassDetails = nullptr;
    std::array<QLabel *, 5> lbDetailTitles{};
    std::array<QLabel *, 5> lbDetailValues{};
    QWidget *pnlAP = nullptr;
    QLabel *lbAPTitle = nullptr;
    std::array<QLabel *, 5> lbAPLines{};
    QWidget *pnlIndicators = nullptr;
    QToolButton *imgBirthday = nullptr;
    QToolButton *imgExpired = nullptr;

    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    TfrTravelerCommunications *CommunicationsFrame() const { return m_communicationsFrame; }
    TfrTravPreferences *TravelPreferencesFrame() const { return m_travelPrefsFrame; }
    TfrTravelerProfiles *ProfilesFrame() const { return m_profilesFrame; }
    TfrTravelerPNRs *PNRsFrame() const { return m_pnrsFrame; }
    TfrTravelerCards *CardsFrame() const { return m_cardsFrame; }

protected:
    void ClearForm() override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;
    QString GetFormStateRegKey() override;
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return m_recordNo; }
    void SetRecordNo(qint64 recordNo) override { m_recordNo = recordNo; }
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return -1; }
    bool DoSaveRecord() override { return SaveAndClose(); }
    void DoAssignFieldValues() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Each text edit of the traveler holds as much as its field of the traveler row.
    void fitEditsToFields(const DataSet &row);
    void buildForm();
    QLabel *listCaption(QWidget *parent, const char *name, const QString &text, int list);
    void completeComboText(QComboBox *combo);
    QWidget *buildGeneralTab();
    QWidget *buildAddressTab();
    QWidget *buildAdvancedTab();
    QWidget *buildHeader();
    void connectChanges();
    void LoadTraveler(TdmProfileClient *dmProfileData, bool IsNew, DataSet *DefaultsDataSet,
                      std::unique_ptr<NewTravelerInfo> info, qint64 CopyFromNo);
    void TakeSavePoints();
    void RestoreSavePoints();
    void FillEmptyFieldsFrom(const DataSet &defaults);
    void ReadAddressFields();
    void ArrangeForProfileType();
    void SetTypeCaptions();
    void DefaultWithProfFields();
    void loadLists();
    void openChildOnShow();
    bool fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty);
    bool travelerIDPasses();
    void travelerIDChanged();
    void emergencyPhoneExit();
    void emergencyPhoneButton();
    void emergencyEmailExit();
    void zipChanged();
    void changed();
    void addrChanged();
    void detailsChanged();
    void birthChanged();
    void namesChanged();
    void updateButtons();
    void updateButtonsFor(bool changed);
    void showTab(QWidget *tab);
    /// The list frames of the tabs, in creation order.
    QList<TfrTravelerListView *> listFrames() const;
    /// Whether `widget` belongs to one of the list frames.
    bool inListFrame(const QWidget *widget) const;

    TravelerFormSources m_sources;
    TdmProfileClient *m_profileData = nullptr;
    QPointer<TfmProfileDSP> m_profileForm;
    std::unique_ptr<TdmTravelerClone> m_clone;
    std::unique_ptr<TdmSelectProfileClient> m_selectAssocProf;
    TfrTravelerCommunications *m_communicationsFrame = nullptr;
    TfrTravPreferences *m_travelPrefsFrame = nullptr;
    TfrTravelerProfiles *m_profilesFrame = nullptr;
    TfrTravelerPNRs *m_pnrsFrame = nullptr;
    TfrTravelerCards *m_cardsFrame = nullptr;
    QTimer *m_tmResize = nullptr;
    QString m_profTitle;
    QString m_parentAddress1, m_parentAddress2, m_parentCity, m_parentState, m_parentZip, m_parentCountry;
    qint64 m_recordNo = -1;
    qint64 m_childNoToGoToOnShow = -1;
    int m_goToChildNoOnShow = gsNone;
    int m_passSP = -1;
    int m_passCommSP = -1;
    int m_passCCSP = -1;
    int m_passPNRSP = -1;
    bool m_isNewRecord = false;
    bool m_scanForDupes = false;
    bool m_dupeSearchCriteraHasChanged = false;
    bool m_emConEmailChanged = false;
    bool m_closing = false;
    bool m_listFramesReady = false;
};

/// Makes profile windows open their travelers in TfmTravelerDSP, with lists from the cache;
/// `exportCommandEnabled` tells whether the main window's Export command is enabled.
void RegisterTravelerEditor(TKSCache &cache, std::function<bool()> exportCommandEnabled = {});
