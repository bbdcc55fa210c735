#pragma once

#include "util/registeredservice.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/rescards/client/rescardinvoiceopener.h"
#include "features/rescards/client/rescardmergeservice.h"
#include "features/settings/client/tresinvsettings.h"

#include "features/rescards/ui/tfmreservation.h"
#include "ui/attachmentwatchingwindow.h"
#include "ui/tfmbasetransactionrecord.h"
#include "util/lookuplist.h"

#include <QEvent>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RescardTotalsBand;
class TDMAppServerClient;
class TIBBranchComboBox;
class TKSCache;
class TKSEnvironment;
class TfrResReservations;
class TKSGlobalSettings;
class TLoginSecurity;
class TNewRescardDefaults;
class TResMandatoryField;
class TVLProfileEdit;
class TVlDateEdit;
class TdmDestByRegionClient;
class TdmKSPLookupItemsClient;
class TdmRescardClient;
class RescardInvoices;
class RescardWindowDocuments;
class RescardWindowMerge;
class RescardWindowSave;
class RescardWindowTabs;
class RescardWindowLayout;
class RescardWindowTrip;
class RescardWindowProfile;
class TfrResAttachment;
class TfrResAgentRem;
class TfrResClientFeedback;
class TfrResMoreFields;
class TfrResMultiCurr;
class TfrResEditHistory;
class TdmSelectProfileClient;

/// What the res card window reads besides its own module; every pointer may be null.
struct RescardFormContext
{
    TDMAppServerClient *connection = nullptr;
    TLoginSecurity *login = nullptr;
    /// Multi-currency, credit-limit prompting, the agency currency, the edition.
    TKSGlobalSettings *globalSettings = nullptr;
    const TNewRescardDefaults *newRescardDefaults = nullptr;
    /// The agency's required res card fields.
    const TResMandatoryField *rules = nullptr;
    /// The res card more-field categories (the captions and which ones the More Fields tab shows).
    const class TRescardMoreFieldsCats *moreFieldCats = nullptr;
    /// Reservation cycle (23), marketing source (17) and destination (22) lists and their free-flow state.
    TdmKSPLookupItemsClient *lookupItems = nullptr;
    /// Active groups of the res card group type; free text allowed when `groupsFreeFlow`.
    LookupList groups;
    bool groupsFreeFlow = true;
    /// Region names with their numbers, and the destinations by region.
    const LookupList *regions = nullptr;
    TdmDestByRegionClient *destinations = nullptr;
    /// The login's branches (the branch combo's lines), and every branch of the agency.
    const LookupList *branches = nullptr;
    const LookupList *allBranches = nullptr;
    TdmSelectProfileClient *selectProfile = nullptr;
    /// What the reservation editor reads when the window hands over to it.
    ReservationContext reservation;
    /// The agency's insurance rule of the documents: prompt flags ("Y" ask, "N" no, other: print the waiver).
    struct Insurance
    {
        QString promptOnInvoice;
        QString promptOnItinerary;
        QString waiverMessage;
        qint64 defaultVendor = -1;
    } insurance;
    /// The login's workstation values (list layouts); may be null.
    TKSEnvironment *environment = nullptr;
    /// Agency setting `number` as text, `defaultValue` when it has none; unset: every setting its default.
    std::function<QString(int number, const QString &defaultValue)> agencySetting;
    /// Makes the window's res card module; without one a bare module on `connection` (no reminders).
    std::function<std::unique_ptr<TdmRescardClient>()> makeModule;
    /// Asks the main window to count the user's due reminder alarms again (after an activity was deleted).
    std::function<void()> checkForActiveAlarms;

    /// Everything from the application cache's modules; the cache's logged-in user unless `login` is given.
    static RescardFormContext FromCache(TKSCache &cache, TLoginSecurity *login = nullptr);
};

/**
 * Opens the res card travelers dialog of a res card window. Without one
 * registered the Travelers button stays disabled.
 */
class RescardTravelersOpener : public RegisteredService<RescardTravelersOpener>
{
public:
    virtual ~RescardTravelersOpener() = default;
    /// Opens (or brings forward) the travelers dialog of `form`; answers it.
    virtual QWidget *ShowResCardTravelers(class TfmRescard &form) = 0;
    /// Whether that dialog holds unsaved changes.
    virtual bool HasUnsavedChanges(QWidget *dialog) = 0;

};

/// Posted when a program holding an attachment of the res card closed it.
class AttachmentClosedEvent : public QEvent
{
public:
    static constexpr QEvent::Type Id = QEvent::Type(QEvent::User + 9216);
    AttachmentClosedEvent() : QEvent(Id) {}
};

/**
 * The record window of one res card: header (profile, agent, branch,
 * status, lists, trip dates, region and destinations, addresses, travelers),
 * the totals band and the tabs. All data lives in one TdmRescardClient that
 * the window owns, or takes back from the reservation editor.
 */
class TfmRescard : public TfmBaseTransactionRecord,
                   public AttachmentWatchingWindow,
                   public RescardFormView,
                   public RescardInvoicesView
{
    Q_OBJECT
    friend class RescardWindowDocuments;
    friend class RescardWindowMerge;
    friend class RescardWindowSave;
    friend class RescardWindowTabs;
    friend class RescardWindowLayout;
    friend class RescardWindowTrip;
    friend class RescardWindowProfile;

public:
    /// The tabs in page order; tabs whose frames come later stay empty and disabled.
    enum class Tab { Reservations, Invoices, Activities, AgentRemarks, ClientFeedback, Attachments, MoreFields,
                     MultiCurrency, EditHistory, Count };

    TfmRescard(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu = nullptr,
               QWidget *parent = nullptr);
    ~TfmRescard() override;

    /**
     * A new res card for profile `profileNo`, a copy of `copyFromRescardNo`
     * when that is 0 or more. With the profile editor's `profileModule` the
     * credit limit is checked first. Answers the window, or nullptr when the
     * login may not read res cards or the profile has unsaved changes; a
     * refusal throws.
     */
    static TfmRescard *CreateNewRescard(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                        qint64 profileNo, class TdmProfileClient *profileModule = nullptr,
                                        qint64 copyFromRescardNo = -1, QWidget *profileWindow = nullptr);
    /**
     * Opens res card `rescardNo`; with `module` the window takes over that
     * module as it stands (the return from the reservation editor).
     */
    static TfmRescard *ShowRescardForm(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                       qint64 rescardNo, TdmRescardClient *module = nullptr,
                                       QWidget *profileWindow = nullptr, bool isNew = false);

    TdmRescardClient &dmRes() const { return *m_module; }
    /// The window's res card module; nullptr once it was handed to the reservation editor.
    TdmRescardClient *Module() const { return m_handedOver ? nullptr : m_module; }
    const RescardFormContext &Context() const { return m_context; }
    qint64 GetProfileNo();
    qint64 GetRescardNo() const;
    /// What the tabs other features supply read of the window.
    Shown ShownRescard() override;
    bool RescardIsNew() const override { return IsNewRecord(); }
    bool RescardChanged() override { return RecordChanged(); }
    /// What the invoice windows work with for this window.
    RescardInvoiceSource InvoiceSource() override;
    bool GetResTrackForeignCurr() const override;
    QWidget *ProfileWindow() const { return m_profileWindow; }

    /// Saves through the module; false when a check refused. A server failure throws.
    bool SaveRecord() override;
    /// SaveRecord, then the cached reminders; whether it saved.
    bool ApplyChanges();
    /// ApplyChanges and the after-apply steps (the Apply button).
    bool ApplyAndRefresh();
    /// Reads the totals band again from the module and the invoices.
    void RecalcTotals();
    /// The trip dates again from the confirmed reservations.
    void CalculateRescardDates();
    /// The Reservations tab, made on first use; nullptr while the window has no module.
    TfrResReservations *ReservationsTab();
    /// The reasons of the commission-track updates that failed at the last save (they stay queued).
    const QStringList &CommissionTrackFailures() const { return m_commissionFailures; }

    /// Writes the header into the row, gives up the module and answers the hand-over record.
    std::unique_ptr<TRescardInfoForReservation> PrepareForReservationFormTransfer();
    std::unique_ptr<TRescardInfoForReservation> MakeRescardInfo();
    /// Opens the reservation `cdsResvtn` stands on (or a new one) in the editor and closes this window.
    TfmReservation *OpenReservation(bool newReservation);

    void CheckAttachmentsChanged() override;
    void RefreshRescardPassengers();
    /// Whether the travelers dialog is open with unsaved changes (it is brought forward); closes a clean one.
    bool RescardPassengersOpenedAndEdited() override;
    void DefaultRescardTab();
    /// Whether a login limited to its own profiles may reach the profile's primary agent (others always may).
    bool OkViewProfileNo(qint64 profileNo);
    /// Whether the page of `tab` shows.
    bool IsTabShown(Tab tab) const;
    /// The Invoice command: the res card's checks, then the invoice window (when one is registered).
    void btnNewInvoiceClick();
    /// The Itinerary, Trip Statement and Trip Proposal commands: their checks, then the document.
    void bPrintItinClick();
    void bTripStmntClick();
    void btnTripProposalClick();
    /// The res card's invoices as the Invoices tab lists them; nullptr while no feature supplies invoices.
    DataSet *InvoiceList() override;
    /// The res card's invoices on the window's connection; nullptr without one or while no feature supplies them.
    RescardInvoices *Invoices();
    /// Reads the res card's invoices again, then the totals band and the Invoices tab's totals.
    void RefreshResInvoices(qint64 rescardNo) override;
    /// The Invoices tab (the accounting feature's frame), made on first use; nullptr while the window has no
    /// module or connection, or no feature supplies the tab.
    class TfrBaseRecord *InvoicesTab();
    QString RescardProfileType() override;
    /// The totals dialog in the invoice columns ("Invoice Totals").
    void ShowInvoiceTotalsByCurrency() override;
    /// The Activities tab (the activities feature's frame), made on first use; nullptr while the window has no
    /// module or connection, or no feature supplies the tab.
    class TfrBaseRecord *ActivitiesTab();
    /// Reads the Activities tab's list again when the tab exists.
    void RefreshActivities();
    /// The Letter, E-mail and Label commands: unsaved changes first, then the merge.
    void btnMergeToDocClick();
    void btnMergeToEmailClick();
    void btnMergeToLabelClick();
    /// The Remind menu's items: the Activities page, then a single reminder or a batch.
    void CreateSingleReminderClick();
    void CreateBatchedRemindersClick();
    /**
     * The res card's traveler numbers (PASSENGER_LINKNO of every traveler
     * row, null ones left out with `nonNullOnly`); -1 alone when the
     * travelers have no such column.
     */
    QList<qint64> RescardTravelerNumbers(bool nonNullOnly);

    /// Whether the res card has an invoice (the Invoices tab's list holds a row).
    bool GetHasInvoice();
    /// Whether the res card's balances are tracked in the foreign currency (the Multi Currency tab's choice).
    bool AllowTrackingInForeignCurrency() const { return m_trackForeignCurrency; }
    void SetAllowTrackingInForeignCurrency(bool on) { m_trackForeignCurrency = on; }
    /// The record tabs, each made on first use (showing its page makes it); nullptr while the window has no module.
    TfrResAttachment *AttachmentsTab();
    TfrResAgentRem *AgentRemarksTab();
    TfrResClientFeedback *ClientFeedbackTab();
    TfrResMoreFields *MoreFieldsTab();
    TfrResMultiCurr *MultiCurrencyTab();
    TfrResEditHistory *EditHistoryTab();
    /// Fills `settings` with the print defaults of document kind `setupInd` for the res card's branch, agent and profile.
    void GetReportDefaults(int setupInd, TResInvSettings &settings) override;
    /// The print settings the last document command filled.
    const TResInvSettings &InvSettings() const { return m_invSettings; }
    /// The insurance waiver printed on the documents; empty once the res card has or gets insurance.
    QString DeclineMessage;

    /**
     * Writes an imported booking into the res card: the header, the booking's
     * locator into an empty locator, its agent remarks after the res card's,
     * its user-defined values into the linked more fields, its travelers
     * matched by name and its reservations matched by vendor, category,
     * confirmation and locator. Nothing is saved; the window ends up changed.
     * `DefResPass` puts every traveler on every reservation; `TravelersMatched`:
     * the agent tied the imported travelers to the res card's. The booking is
     * landed by the res card's booking service and the window shows what it
     * wrote, without reading the res card again.
     */
    void SavePNR(struct TPnrRescard &P, bool DefResPass, bool TravelersMatched = false);
    /**
     * Before a merge into a PNR: for a saved res card while the agency asks for
     * credit-limit prompts, a profile whose open balance exceeds its credit
     * limit asks "This profile has exceeded their credit limit." and
     * "Continue?"; answers whether to go on.
     */
    bool CreditLimitAllowsContinue() override;
    /// Set by a supplier-connection window that books into this res card.
    bool TWBooking = false;

    // --- header controls ------------------------------------------------------------------
    QLabel *lRescardNo = nullptr;
    TVLProfileEdit *edProfile = nullptr;
    TVlDateEdit *dpCreateDate = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    QComboBox *cbStatus = nullptr;
    QComboBox *cbResCycle = nullptr;
    QComboBox *cbSource = nullptr;
    QComboBox *cbGroup = nullptr;
    TIBBranchComboBox *edBranchNo = nullptr;
    QLineEdit *edTripName = nullptr;
    QLineEdit *edTripLocator = nullptr;
    TVlDateEdit *dTripStartDate = nullptr;
    TVlDateEdit *dTripEndDate = nullptr;
    QComboBox *cbRegion = nullptr;
    QComboBox *cbDestination = nullptr;
    QListWidget *cbDestinationList = nullptr;
    QPlainTextEdit *mmShipTo = nullptr;
    QPlainTextEdit *mmBillTo = nullptr;
    QCheckBox *ckUseProfShipTo = nullptr;
    QCheckBox *ckUseProfBillTo = nullptr;
    QListWidget *gPassengers = nullptr;
    QPushButton *btnAddTraveler = nullptr;
    QToolButton *btnInvoice = nullptr;
    QToolButton *btnProposal = nullptr;
    QToolButton *btnItinerary = nullptr;
    QToolButton *btnStatement = nullptr;
    QToolButton *btnGoTo = nullptr;
    QToolButton *btnRemind = nullptr;
    QToolButton *btnLetter = nullptr;
    QToolButton *btnEmail = nullptr;
    QToolButton *btnLabel = nullptr;
    class QMenu *pmReminder = nullptr;
    RescardTotalsBand *totalsBand = nullptr;
    QTabWidget *pcRescard = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool event(QEvent *event) override;
    bool FormCloseQuery() override;
    void FormCreate() override;
    void SetControlsEnabled(bool enabled) override;
    /// The header's edits take the colour: changed, unchanged or read-only, as every record window's do.
    void SetColors(const QColor &color) override;
    void RecordChangedColors(bool changed) override;
    QString GetFormStateRegKey() override;
    bool ProcessMandatoryFields() override;
    void DoPrepareNewRecord() override;
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return GetRescardNo(); }
    void SetRecordNo(qint64) override {}
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return 59; }
    bool DoSaveRecord() override { return ApplyChanges(); }
    void DoAssignFieldValues() override;

private:
    void takeModule(std::unique_ptr<TdmRescardClient> module);
    static std::unique_ptr<TdmRescardClient> makeModule(const RescardFormContext &context);
    void doAfterCreateRescard();
    void doPrepareViewRecord(qint64 rescardNo, bool fromChild);
    void applyNewRescardDefaults();
    /// The number label: empty until the res card's first save.
    void showRescardNo();
    void setBranchOrZero(qint64 branchNo);
    void changed();
    void okClicked();
    void setTabShown(Tab tab, bool shown);
    enum class DocumentKind { Invoice, Itinerary, TripStatement, TripProposal };


    RescardFormContext m_context;
    std::unique_ptr<TdmRescardClient> m_ownedModule;
    TdmRescardClient *m_module = nullptr;
    /// The res card's invoices, made on first use; null while no feature supplies them.
    std::unique_ptr<RescardInvoices> m_invoices;
    QPointer<QWidget> m_profileWindow;
    QPointer<QWidget> m_travelersWindow;
    bool m_isNewRecord = false;
    bool m_trackForeignCurrency = false;
    bool m_allowDestFreeFlow = true;
    bool m_destinationChanged = false;
    bool m_handedOver = false;
    bool m_prepareNewDone = false;
    int m_status = 0;
    qint64 m_copyFromRescardNo = -1;
    qint64 m_newProfileNo = 0;
    QString m_profileType;
    LookupList m_chosenDestinations;
    QStringList m_commissionFailures;
    TResInvSettings m_invSettings;
    /// The invoice list was made (and read for a saved res card).
    bool m_invoiceListMade = false;
    class TfrBaseRecord *m_invoicesTab = nullptr;
    class TfrBaseRecord *m_activitiesTab = nullptr;
    /// Set while the header is filled from an imported booking: the chosen region stays.
    bool m_pnrImport = false;
    TfrResReservations *m_reservationsTab = nullptr;
    QPointer<TfrResAttachment> m_attachmentsTab;
    QPointer<TfrResAgentRem> m_agentRemarksTab;
    QPointer<TfrResClientFeedback> m_clientFeedbackTab;
    QPointer<TfrResMoreFields> m_moreFieldsTab;
    QPointer<TfrResMultiCurr> m_multiCurrencyTab;
    QPointer<TfrResEditHistory> m_editHistoryTab;
    struct Address
    {
        QString profType, companyName, profName, addlName;
        QString bill[7];
        QString ship[7];
    } m_address;
    std::unique_ptr<RescardWindowDocuments> m_documents;
    std::unique_ptr<RescardWindowMerge> m_merge;
    std::unique_ptr<RescardWindowSave> m_save;
    std::unique_ptr<RescardWindowTabs> m_tabs;
    std::unique_ptr<RescardWindowLayout> m_layout;
    std::unique_ptr<RescardWindowTrip> m_trip;
    std::unique_ptr<RescardWindowProfile> m_profile;
};
