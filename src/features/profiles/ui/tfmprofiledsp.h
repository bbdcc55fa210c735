#pragma once

#include "data/currency.h"
#include "data/dataset/bookmark.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/profiletoolbar.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/tfmbaseprofile.h"

#include <QColor>
#include <QEvent>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class ProfileHeaderLookups;
class ProfileHeaderPanel;
class ProfileQuickViewPanel;
class ProfileWindowChecks;
class ProfileWindowCommands;
class ProfileWindowHeader;
class ProfileWindowNavigation;
class ProfileWindowTabs;
class ProfileWindowWrites;
class QTabWidget;
class TfrBaseRecord;
class TDMBaseLocalDSProvider;
class TfrProfMoreFieldsDSP;
class TMandatoryField;
class TProfManditoryField;

/**
 * The window in which an agent views and edits one profile of any type:
 * a header that sums the profile up, one tab per kind of profile data (the
 * frames come from the ProfileTabRegistry; a tab shows when the login's tab
 * rights and the type's tab set allow it and a frame is registered for it)
 * and the Ok, Apply and Close buttons.
 *
 * The profile type decides the tab set, the Travelers/Contacts wording and
 * read-only mode: the window is read-only exactly when the login's access to
 * the type lacks write. Whether the login may see the profile at all is the
 * server's answer when the profile loads.
 */
class TfmProfileDSP : public TfmBaseProfile, public ProfileFormHost
{
    Q_OBJECT
    friend class ProfileWindowChecks;
    friend class ProfileWindowCommands;
    friend class ProfileWindowHeader;
    friend class ProfileWindowNavigation;
    friend class ProfileWindowTabs;
    friend class ProfileWindowWrites;

public:
    /// Posted to the window itself after activation; the end of a program showing an attachment posts it too.
    static constexpr QEvent::Type CheckAttachmentsEvent = QEvent::Type(QEvent::User + 9216);

    explicit TfmProfileDSP(const ProfileFormContext &context, QMdiArea *mdiArea = nullptr, QMenu *windowsMenu = nullptr,
                           QWidget *parent = nullptr);
    ~TfmProfileDSP() override;

    /**
     * Loads profile `profileNo` (-1 prepares a new one of the window's type);
     * true when an existing profile was loaded. A missing profile throws
     * ERecordNotExist "Profile does not exist. May have been deleted by
     * another user. Refresh your query to verify.".
     */
    bool LoadRecordNo(qint64 profileNo);

    qint64 GotoPassengerNoAfterLoad() const { return m_gotoPassengerNoAfterLoad; }
    /// 0 also drops the return target.
    void SetGotoPassengerNoAfterLoad(qint64 value);
    DataSet *ProfManagerDataSet() const { return m_profManagerDataSet; }
    /**
     * Links the window to the profile manager's result set (nullptr unlinks):
     * the navigation buttons show exactly while one is linked, and the row
     * of the shown profile is remembered.
     */
    void SetProfManagerDataSet(DataSet *dataSet);
    /// First, Prior, Next and Last through the manager's rows; `quickView` moves only over rows whose quick view the login may see.
    void NavigateFirst(bool quickView = false);
    void NavigatePrior(bool quickView = false);
    void NavigateNext(bool quickView = false);
    void NavigateLast(bool quickView = false);
    /// Asked whether a profile is shown in another window (such a profile is not loaded here).
    void SetOpenElsewhere(std::function<bool(qint64 profileNo)> check) { m_openElsewhere = std::move(check); }
    /// Asks the main window to bring the other window of a profile to the front.
    void SetBringToFront(std::function<void(qint64 profileNo)> bring) { m_bringToFront = std::move(bring); }

    ProfileHeaderPanel *Header() const { return m_header; }
    ProfileToolBar *ToolBar() const { return m_toolBar; }
    ProfileQuickViewPanel *QuickViewPanel() const { return m_quickView; }
    /// Shows the buttons the profile type and the login's tabs allow, then packs them.
    void UpdateToolbarVisibility();
    /// Runs a toolbar command; `sender` is the button (or the Res Cards tab's Paste button).
    void RunToolCommand(ProfileToolBar::Button which, QWidget *sender = nullptr);
    /// Whether the login may see the quick view of this profile's type.
    bool IsQuickViewAllowed() const;
    bool QuickViewActive() const;
    /// Shows the Q-View button when the quick view is allowed.
    void ShowQuickView();
    /// Closes the quick view and hides it and its button.
    void HideQuickView();
    /// The header values; each ends with ArrangeHeader.
    void LoadPreviewAddress();
    void LoadPreviewGeneral();
    void LoadPreviewVoucherBalance();
    void LoadIndicators();
    /// The first primary communication of `commType` (with `anyRow`, the first of that type when no primary).
    QString GetPrimaryCommValue(int commType, bool anyRow);
    /// Focuses and opens communication row `n` (1 to 5) on the Communications tab.
    void OpenCommunicationRow(int n);
    /// Focuses and opens the primary communication of `commType` (the profile's, else the primary traveler's).
    void OpenPrimaryCommunication(int commType);
    /// What a click on the header label `name` does.
    void HeaderLabelClicked(const QString &name);
    /// The traveler editor opened from this profile (nullptr: none).
    void SetTravelerForm(QWidget *form) { m_travelerForm = form; }
    void GoToTravelerForm();

    /// Makes the tab of `tab` the active page when it is visible and has a frame; false when nothing was shown.
    bool GoToTab(ProfileTabType tab, int filter = -1);
    /// While an existing profile loads: the login's default tab of the type, when it can be shown.
    void ShowDefaultTab();
    /**
     * True puts the first focus on the General tab's first name field once
     * (last name for leisure profiles, else the profile name); false lets
     * the next call place it again.
     */
    void FocusFirstField(bool enable);
    /// A tab the window shows whose frame is not part of this version stays disabled.
    bool IsTabEnabled(ProfileTabType tab) const;
    void GotoAndAddPassenger();
    void GotoAndOpenPassenger(qint64 passNo);
    /// The Travelers tab, and traveler `passNo` of another profile opened to be linked to this one.
    void GotoAndLinkPassenger(qint64 passNo);
    /// Above 0: GotoAndLinkPassenger() once the next load shows the profile.
    void SetLinkPassengerNoAfterLoad(qint64 passNo) { m_linkPassengerNoAfterLoad = passNo; }
    /// What the next new traveler of this window starts with (a traveler search's criteria); nullopt: nothing.
    void SetNewTraveler(std::optional<NewTravelerInfo> info) { m_newTraveler = std::move(info); }
    /// The pending new-traveler data, handed over once; nullptr when none.
    std::unique_ptr<NewTravelerInfo> TakeNewTraveler();
    /// The frame of a tab, nullptr until the tab was first shown.
    TfrBaseRecord *TabFrame(ProfileTabType tab) const;
    QTabWidget *Notebook() const { return m_notebook; }
    /// "Traveler" for leisure and corporate profiles, "Contact" for the others (and the plurals).
    QString GetTravelerContactDisplayText() const;
    QString GetTravelersContactsDisplayText() const;
    /// The "INACTIVE PROFILE" banner over the header, shown while the General tab shows the status Inactive.
    void ShowInactiveBanner(bool show);
    QLabel *InactiveBanner() const { return m_lbInactiveProfile; }
    /**
     * The header's colour menu as it pops up: "Remove Color", a separator and
     * the agency's profile colours (each action's data is its item number,
     * -1 removes); empty when the window is read-only or there are no colours.
     */
    void BuildProfileColorMenu(QMenu &menu);
    /// Colours the header and gives the General tab the colour's item number (-1: none, blue).
    void ChooseProfileColor(qint64 itemNo);
    /// The colour the header values are written in.
    QColor HeaderColor() const;
    /// Set, the General tab fills in no automatic interface ID (a vendor made from a booking keeps its own).
    bool OverrideAutoGenIntID() const { return m_overrideAutoGenIntID; }
    void SetOverrideAutoGenIntID(bool on) { m_overrideAutoGenIntID = on; }

    // ProfileFormHost
    void LoadPreviewPrimaryTraveler() override;
    void LoadPreviewCommun() override;
    void LoadPreviewGroups() override;
    void LoadPreviewMarketingCodes() override;
    bool TravelerFormsExist() override { return !m_travelerForm.isNull(); }
    void GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo) override;
    /// Hands the profile to the registered res card creator; a paste copies the res card on the clipboard.
    void btnCreateResCardClick(QWidget *sender) override;
    void ModifyCurrentAttachmentFile(TfrBaseRecord *) override {}
    /// The profile's res cards with their destinations, read on first use.
    DataSet *GetRescardsDataSet() override;
    /// Reads the profile's res cards again.
    void RefreshRescardsDataset() override;
    /// Shows the Payment History tab listing the payments of one invoice number.
    void ViewPaymentsForInvoiceNumber(const QString &invoiceNumber) override;
    void SetQuickViewActive(bool active) override;
    bool IsTabVisible(ProfileTabType tab) const override;
    void SetTabVisible(ProfileTabType tab, bool visible) override;

    // TfmBaseProfile
    void SetProfileTabs(ProfileTabTypes value) override;
    void DoProfileTypeChanged() override;
    void SetIndividualTabs() override;
    void SetCommercialTabs() override;
    void SetVendorTabs() override;
    void SetServiceProviderTabs() override;
    void SetAgentTabs() override;
    void SetOtherTabs() override;
    void UpdateCaption() override;
    void LoadPreviewPanel() override;
    void CheckAttachmentsChanged() override;
    void SaveGeneralInfo() override;
    void SaveCurrentAddress() override;
    void SaveSpecialDates() override;
    void SaveVendorInfo() override;
    void SaveMarketing() override;
    void SaveMoreFields() override;
    void SaveAttachments() override;
    void SaveNewTravelers() override;
    bool CheckTravelerWindows(int) override;
    bool CheckMandatoryMarketing(int) override;
    bool CheckMandatoryMoreFields(int) override;
    bool CheckPrimaryAddress(int) override;
    bool CheckXMLExportFolder(int) override;
    bool CheckMandatoryGeneral(int) override;
    bool CheckMandatoryCommunications(int) override;
    bool CheckMandatoryRemarks(int) override;
    bool CheckMandatoryAgencyRemarks(int) override;
    bool CheckPrimaryAgent(int) override;
    bool CheckInterfaceID(int) override;
    void PrepareNewProfile() override {}
    void SetDefaultPrimaryAgent(const QString &) override {}

    /// The profile's save (every check, then every write step and one apply).
    bool SaveRecord() override { return SaveProfile(); }
    bool SaveProfile() override;
    bool FormCloseQuery() override;

    /**
     * True when the save skips every check but the traveler-window one: the
     * window was opened to add or open a traveler, or for a caller other
     * than the traveler editor, or the profile is Inactive.
     */
    bool SkipMandatoryChecks() const;
    /**
     * Replaces the Communications tab's own primary-entry check, run in its
     * place among the checks.
     */
    void SetCommunicationsCheck(std::function<bool()> check) { m_communicationsCheck = std::move(check); }
    /**
     * Saves in one call to the server and brings the window up to date from what the save answered (keys,
     * stamps, defaults), without loading the profile again; false when not saved.
     */
    bool ApplyChanges();
    /// The Apply button: ApplyChanges, then the preview and the buttons as for an unchanged profile.
    void btnApplyClick();

protected:
    QString GetFormStateRegKey() override;
    void SetControlsEnabled(bool enabled) override;
    void SetColors(const QColor &) override {}
    /// Ok and Apply are enabled exactly while the profile is changed; Close reads "Cancel" meanwhile.
    void RecordChangedColors(bool changed) override;
    void ClearForm() override {}
    void ProcessMyLogin() override;
    void DoPrepareNewRecord() override;
    void DoAssignControlValues() override;
    void FormClose() override;
    bool event(QEvent *event) override;
    /// The profile's open balance, asked only when a credit limit is to be checked.
    virtual qint64 ProfileOpenBalance();
    /// Whether a file opened from the profile's attachments is still open in its program.
    virtual bool AnyAttachmentsOpen() const;
    /// The sum of the profile's open vouchers.
    virtual Currency ProfileVoucherBalance();
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Sheet
    {
        ProfileTabType tab;
        QWidget *page = nullptr;
        QString caption;
        QPointer<TfrBaseRecord> frame;
    };


    void buildForm();
    void CloseProfileDatasets();
    void LoadAllFrames();
    /// A new profile's first save: the tabs, frames and indicators of a saved profile, from its datasets.
    void ShowSavedNewProfile();
    void checkCreditLimit();
    /// The colour of profile colour item `itemNo`; blue when it has none or the agency no longer lists it.
    QColor profileColor(qint64 itemNo) const;
    Sheet *sheetOf(ProfileTabType tab);
    const Sheet *sheetOf(ProfileTabType tab) const;

    ProfileToolBar *m_toolBar = nullptr;
    ProfileHeaderPanel *m_header = nullptr;
    ProfileQuickViewPanel *m_quickView = nullptr;
    QLabel *m_lbInactiveProfile = nullptr;
    QTabWidget *m_notebook = nullptr;
    QWidget *m_blankPage = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnApply = nullptr;
    QPushButton *m_btnCancel = nullptr;
    std::vector<Sheet> m_sheets;
    DataSet *m_profManagerDataSet = nullptr;
    std::function<bool(qint64)> m_openElsewhere;
    std::function<void(qint64)> m_bringToFront;
    QPointer<QWidget> m_travelerForm;
    qint64 m_gotoPassengerNoAfterLoad = 0;
    qint64 m_linkPassengerNoAfterLoad = 0;
    std::optional<NewTravelerInfo> m_newTraveler;
    bool m_alreadyOpen = false;
    /// While Apply shows what the save answered: nothing the save cannot change is asked again.
    bool m_showingAppliedProfile = false;
    std::function<bool()> m_communicationsCheck;
    bool m_overrideAutoGenIntID = false;
    /// The res card list of the Res Cards tab, made on first use.
    /// The res cards feature's pick list of the profile's res cards (ProfileRescardSources).
    std::unique_ptr<TDMBaseLocalDSProvider> m_rescards;
    std::unique_ptr<ProfileHeaderLookups> m_headerLookups;
    std::unique_ptr<ProfileWindowChecks> m_checks;
    std::unique_ptr<ProfileWindowWrites> m_writes;
    std::unique_ptr<ProfileWindowHeader> m_headerPart;
    std::unique_ptr<ProfileWindowNavigation> m_navigation;
    std::unique_ptr<ProfileWindowCommands> m_commands;
    std::unique_ptr<ProfileWindowTabs> m_tabs;
};

/**
 * The profile opener of the desktop program: one TfmProfileDSP per profile,
 * in the main window's MDI area and Windows menu. An open window of the
 * profile comes to the front without a reload.
 */
class ProfileWindowOpener : public ProfileOpener
{
public:
    using ContextProvider = std::function<ProfileFormContext()>;

    /// `bringToFront` asks the main window to bring the open window of a profile forward (later, posted).
    ProfileWindowOpener(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                        std::function<void(qint64 profileNo)> bringToFront = {});
    /// The context is asked for each new window, so nothing is read before a profile opens.
    ProfileWindowOpener(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu,
                        std::function<void(qint64 profileNo)> bringToFront = {});
    /// Uninstalls itself when it is the installed opener, and frees the windows it opened that remain.
    ~ProfileWindowOpener() override;

    QWidget *ShowProfileForm(const Request &request) override;
    bool ProfileHasUnsavedChanges(qint64 profileNo, QWidget **form = nullptr) override;
    void DisableAllProfileParentDataSets() override;
    QWidget *OpenProfileForm(qint64 profileNo) override { return OpenWindow(profileNo); }
    /// The open window of the profile, nullptr when none.
    TfmProfileDSP *OpenWindow(qint64 profileNo) const;

private:
    ContextProvider m_context;
    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    std::function<void(qint64)> m_bringToFront;
    mutable QList<QPointer<TfmProfileDSP>> m_windows;
};
