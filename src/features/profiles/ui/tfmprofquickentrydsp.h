#pragma once

#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofquickentry.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"

#include <QPointer>

#include <functional>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class LookupList;
class TAutoCaseConvert;
class TDMBaseLocalDatasnap;
class TKSCache;
class TNewProfileDefaults;
class TKSSettings;
class TMarkCatList;
class TMarketingList;
class TMoreFieldItemsList;
class TMoreFieldsCats;
class TProfManditoryField;
class TdmProfileMandatoryClient;
class QuickEntryFieldBehaviour;
class QuickEntryPages;
class QuickEntrySave;
class QuickEntrySummary;
class QuickEntryTravelerLink;
class TfrProfQuickEntryMark;
class TfrProfQuickEntryMisc;
class TfrProfQuickEntryMoreFields;
class TfrProfRemarksDSP;
class THyperControler;
class TFieldFormatSettings;
class DataSet;
class QKeyEvent;
class TSmartCapCombo;
class TSmartCapEdit;

/**
 * What the quick entry reads besides the profile: the rules, the category
 * lists, the defaults and pick lists. None is owned; fromCache() takes them
 * from the application cache.
 */
struct QuickEntrySources
{
    TdmProfileMandatoryClient *rules = nullptr;
    const TMarkCatList *marketingCategories = nullptr;
    const TMarketingList *marketingCodes = nullptr;
    const TMoreFieldsCats *moreFieldCats = nullptr;
    const TMoreFieldItemsList *moreFieldItems = nullptr;
    /// The user's defaults where set, else the agency's.
    QuickEntryCommDefaults commDefaults;
    QStringList courtesyTitles;
    QStringList relationships;
    QStringList positions;
    QStringList referredBy;
    QStringList cities;
    QStringList states;
    QStringList zipCodes;
    QStringList specialDateTypes;
    /// The GDS pseudo-city codes (an empty line first) when connected and the agency has set them; else empty.
    QStringList teskarPccs;
    /// The profile look-up the primary agent is searched in, and the agency's branch list; null: none offered.
    TDMBaseLocalDatasnap *agentLookup = nullptr;
    const LookupList *branches = nullptr;
    /// The agency's defaults for new profiles and its automatic-capitals switches; may be null.
    const TNewProfileDefaults *newProfileDefaults = nullptr;
    const TAutoCaseConvert *autoCase = nullptr;
    /// The next automatic interface ID (each call takes a new one); empty: none.
    std::function<QString()> nextAutoInterfaceID;
    /// The type numbers of specialDateTypes, item by item (none: the position from 1).
    QList<qint64> specialDateTypeNos;
    /// Whether the agency refuses a new profile whose interface ID another profile uses; read at each save.
    std::function<bool()> uniqueInterfaceIDRequired;
    /// City, state and country of a zip code; empty: no look-up.
    std::function<void(const QString &zip, QString &city, QString &state, QString &country)> zipInfo;
    /// The controller whose click handler opens the user-defined list editor; none: the list captions do nothing.
    THyperControler *listController = nullptr;
    /// The fresh pick lists after the list editor, by list buffer (1 titles, 2 cities, 3 states, 4 zips,
    /// 5 phone descriptions, 6 date types, 9 relationships, 24 positions); empty: the lists above stay.
    std::function<QStringList(int buffer)> reloadList;

    static QuickEntrySources fromCache(TKSCache &cache);
    /// The communication defaults of the settings facade: the logged-in user's where set, else the agency's.
    static QuickEntryCommDefaults commDefaultsFrom(const TKSSettings &settings);
};

/**
 * A new profile of any type on one screen: the General Info page with the
 * sections the agency's rules ask for, then the Primary Traveler page. Only
 * what the rules of the chosen type name is shown; required fields carry a
 * red asterisk.
 */
class QuickEntryNewProfile;

class TfmProfQuickEntryDSP : public TfmBaseProfile, public ProfQuickEntryHost
{
    Q_OBJECT

public:
    TfmProfQuickEntryDSP(const ProfileFormContext &context, const QuickEntrySources &sources,
                         QMdiArea *mdiArea = nullptr, QMenu *windowsMenu = nullptr, QWidget *parent = nullptr);
    ~TfmProfQuickEntryDSP() override;

    /// The type the type combo shows; ptNoType for none.
    TProfType ProfType() const;
    static QString ProfileTypeLetter(TProfType type);
    static QString ProfileTypeCaption(const QString &letter);

    void InitializeNewRecord();
    void SetInitialFocus();
    void ProfileTypeChanged();
    void CheckSectionRights();
    /// Widens the state for editions whose states are longer; the country moves right by the same amount.
    void AdjustAddressLayout();
    void LayoutPages();
    void RefreshSummary();
    bool OnTravelerPage() const;
    bool NoTravelerPage() const;
    /// The form closed itself because the user may not open a section the type requires.
    bool ClosedForRights() const { return m_closedForRights; }
    /// Puts a name the user typed elsewhere into the type's name fields (a leisure client's as "Last/First").
    void SetTypedName(const QString &name);
    /// Whether a saved profile opens in its window (true); a look-up that asked for the profile takes it instead.
    bool OpenProfileAfterSave() const { return m_openProfileAfterSave; }
    void SetOpenProfileAfterSave(bool on) { m_openProfileAfterSave = on; }

    // ProfQuickEntryHost
    TProfType QuickEntryProfType() const override { return ProfType(); }
    bool IsTabValid(ProfileTabType tab) const override;
    bool TabAllowed(ProfileTabType tab) const override;
    void PrepareRequiredFieldMarker(QLabel *label) override;
    void TimerRefreshSummary() override;
    QString GetProfileNodeText(const QString &caption) const override;
    void QuickEntryControlChanged() override;
    bool RequiredOptionalPrimaryPhoneEntryIsBlank(const QString &mode) const override;
    bool RequiredOptionalPrimaryPhoneDescIsBlank(const QString &mode) const override;
    bool RequiredOptionalPrimaryEmailEntryIsBlank(const QString &mode) const override;

    void NextOKClick();
    void PrevClick();

    /// The phone as one text; empty when nothing beyond the default codes was typed.
    static QString GetPhoneNum(const QString &cc, const QString &ac, const QString &phoneNumber,
                               const QString &defaultCC, const QString &defaultAC);
    enum class TTravScanDupeResult { tsdTravNotFound, tsdOkLinkTrav, tsdDoNotLinkTrav };
    /// The whole save of OK; true when the profile was saved (the form then closes).
    bool SaveQuickEntry();
    /// Checks the special dates (completing their years) and the birth date before a page is left.
    bool ValidateSpecialDates();
    bool ValidateBirthDate();
    /// Focuses the field of a summary entry (what a double click does).
    void FocusSummaryField(QTreeWidgetItem *item);
    /// Whether the summary panel is open (it collapses when nothing needs saying).
    bool SummaryPanelOpen() const;
    /// The list editor of `buffer` returned: the combos showing that list are reloaded.
    void MasterReturn(int buffer);
    /// The profile number of the last successful save; 0 before.
    qint64 SavedProfileNo() const;
    bool SaveOccurred() const;

    TfrProfQuickEntryComm *Comm();
    TfrProfQuickEntryMisc *Misc();
    TfrProfQuickEntryMark *Mark();
    TfrProfQuickEntryMoreFields *MoreFields();
    TfrProfRemarksDSP *ProfRemarks() const { return m_profRemarks; }

    // The controls, for the field behaviour and the save that build on this form.
    QComboBox *cbProfileType = nullptr;
    QLabel *lbProfName = nullptr;
    TSmartCapEdit *edProfileName = nullptr;
    TSmartCapEdit *edLastName = nullptr;
    TSmartCapEdit *edFirstName = nullptr;
    TSmartCapEdit *edMiddleInit = nullptr;
    TSmartCapCombo *cbCourtesyTitle = nullptr;
    QLabel *lbTeskarPCC = nullptr;
    QComboBox *cbTeskarPCC = nullptr;
    QGroupBox *gbSpecialDates = nullptr;
    QGroupBox *gbAddress = nullptr;
    QLineEdit *edAddress1 = nullptr;
    QLineEdit *edAddress2 = nullptr;
    QLineEdit *edAptSuite = nullptr;
    QComboBox *cbZip = nullptr;
    QComboBox *cbCity = nullptr;
    QComboBox *cbState = nullptr;
    QLineEdit *edCountry = nullptr;
    QWidget *pnlComm = nullptr;
    QWidget *pnlMisc = nullptr;
    QWidget *pnlMarketing = nullptr;
    QWidget *pnlMoreFields = nullptr;
    QGroupBox *gbProfRemarks = nullptr;
    QGroupBox *gbAgencyRemarks = nullptr;

    QLabel *lbMainTravLabel = nullptr;
    TSmartCapCombo *cbTravCourtesyTitle = nullptr;
    TSmartCapEdit *edTravFirstName = nullptr;
    QLineEdit *edTravMidName = nullptr;
    TSmartCapEdit *edTravLastName = nullptr;
    QLineEdit *edTravCC = nullptr;
    QLineEdit *edTravAC = nullptr;
    QLineEdit *edTravPhone = nullptr;
    QComboBox *cbPhoneDesc = nullptr;
    QCheckBox *cbMKPhone = nullptr;
    TSmartCapEdit *edTravEmail = nullptr;
    QComboBox *cbEmailDesc = nullptr;
    QCheckBox *cbMKEmail = nullptr;
    QComboBox *cbGender = nullptr;
    QComboBox *cbCitizenship = nullptr;
    QGroupBox *gbTravBday = nullptr;
    QLabel *hlRelPos = nullptr;
    TSmartCapCombo *cbRelation = nullptr;
    QLineEdit *edTravDept = nullptr;
    QLineEdit *edTravSal = nullptr;
    QLineEdit *edTravAssID = nullptr;
    QGroupBox *gbTravPrimPassport = nullptr;
    QLineEdit *edTravRedressNum = nullptr;
    QLineEdit *edKnownTravelerNum = nullptr;
    QGroupBox *gbEmergency = nullptr;
    QPushButton *btnEmergencyComm = nullptr;
    QLabel *lbTravTeskarPCC = nullptr;
    QComboBox *cbTravTeskarPCC = nullptr;

    QTreeWidget *tvReqSummary = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNextOK = nullptr;
    QPushButton *btnCancel = nullptr;

    /// The asterisk of a field of the form's own pages, by its name ("lbManProfLastName").
    QLabel *Marker(const QString &name) const;

protected:
    /// A window taller than the room above the status bar moves to the top and takes that room.
    void showEvent(QShowEvent *event) override;
    // TfmBaseProfile
    void DoProfileTypeChanged() override {}
    void UpdateCaption() override {}
    bool CanApplyProfileTabs(const QString &profType) override;
    void ProfileTabsChanged() override;
    void SetIndividualTabs() override;
    void SetCommercialTabs() override;
    void SetVendorTabs() override;
    void SetServiceProviderTabs() override;
    void SetAgentTabs() override;
    void SetOtherTabs() override;
    void PrepareNewProfile() override;
    void SetDefaultPrimaryAgent(const QString &profType) override;
    void SaveGeneralInfo() override;
    void SaveCurrentAddress() override;
    void SaveSpecialDates() override;
    void SaveVendorInfo() override;
    void SaveMarketing() override;
    void SaveMoreFields() override;
    void SaveAttachments() override {}
    void SaveNewTravelers() override;
    bool CheckTravelerWindows(int) override { return true; }
    bool CheckMandatoryMarketing(int) override { return true; }
    bool CheckMandatoryMoreFields(int) override { return true; }
    bool CheckPrimaryAddress(int) override { return true; }
    bool CheckXMLExportFolder(int) override { return true; }
    bool CheckMandatoryGeneral(int) override { return true; }
    bool CheckMandatoryCommunications(int) override { return true; }
    bool CheckMandatoryRemarks(int) override { return true; }
    bool CheckMandatoryAgencyRemarks(int) override { return true; }
    bool CheckPrimaryAgent(int) override { return true; }
    bool CheckInterfaceID(int profType) override;
    // TfmKSBase
    void ClearForm() override;
    void SetColors(const QColor &) override {}
    QString GetFormStateRegKey() override;
    bool FormCloseQuery() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The parts reach the form's sections and rules.
    friend class QuickEntryFieldBehaviour;
    friend class QuickEntryNewProfile;
    friend class QuickEntryPages;
    friend class QuickEntrySave;
    friend class QuickEntrySummary;
    friend class QuickEntryTravelerLink;

    void copyNamesToTraveler();
    const TProfManditoryField *rules() const;
    QString rule(int field) const;
    void travelerChanged();
    bool associateIDInvalid();
    const TNewProfileDefaults *newProfileDefaults() const { return m_sources.newProfileDefaults; }
    QComboBox *specialDateCombo(const char *name, int row) const;
    QLineEdit *specialDateEdit(const char *name, int row) const;

    QuickEntrySources m_sources;
    std::unique_ptr<TMarketingList> m_marketingList;
    QStackedWidget *m_pages = nullptr;
    QScrollArea *m_generalScroll = nullptr;
    QScrollArea *m_travelerScroll = nullptr;
    QWidget *m_general = nullptr;
    QWidget *m_traveler = nullptr;
    QWidget *m_namePanel = nullptr;
    QTimer *m_summaryTimer = nullptr;
    TfrProfQuickEntryComm *m_comm = nullptr;
    TfrProfQuickEntryMisc *m_misc = nullptr;
    TfrProfQuickEntryMark *m_mark = nullptr;
    TfrProfQuickEntryMoreFields *m_moreFields = nullptr;
    TfrProfRemarksDSP *m_profRemarks = nullptr;
    QHash<QString, QLabel *> m_markers;
    QHash<QString, QLabel *> m_captions;
    TProfType m_curProfType = TProfType::ptNoType;
    bool m_userHasBeenToTravelerTab = false;
    bool m_closedForRights = false;
    bool m_noCloseQuery = false;
    bool m_openProfileAfterSave = true;
    std::unique_ptr<QuickEntryTravelerLink> m_travelerLink;
    std::unique_ptr<QuickEntryFieldBehaviour> m_fields;
    std::unique_ptr<QuickEntrySave> m_save;
    std::unique_ptr<QuickEntrySummary> m_summary;
    std::unique_ptr<QuickEntryPages> m_pagesPart;
    std::unique_ptr<QuickEntryNewProfile> m_newProfile;
};
