#pragma once

#include "ui/tfmbasetransactionrecord.h"
#include "util/countrycodetype.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <initializer_list>

#include <memory>

class InventoryPullModule;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TDMAppServerClient;
class TDMLocalAppMethods;
class THyperControler;
class THyperLabel;
class TKSCache;
class TKSEnvironment;
class TResMandatoryField;
class TKSGlobalSettings;
class TNewRescardDefaults;
class TdmConvRateClient;
class TdmFareCodeClient;
class TdmCityClient;
class TdmHomeHostClient;
class TdmKSPLookupItemsClient;
class TdmRescardClient;
class TdmSelectBranchClient;
class TdmSelectProfileAirlineClient;
class TdmSelectProfileClient;
class TfrBaseReservation;
class TfrResvtnAgentRem;
class TfrResvtnExpandedFare;
class TfrResvtnGeneral;
class TfrReservationSP;
class TfrResvtnEditHistory;
class TfrResvtnItinInvRem;
class TfrResvtnMoreFields;
class TfrResvtnMoreTaxes;
class TfrResvtnPayDueDate;
struct TPnrRescard;
struct TRescardInfoForReservation;

/// What the reservation window reads besides the res card module; every pointer may be null.
struct ReservationContext
{
    /// Edition, Include GST default, commission-track updates, agency currency.
    TKSGlobalSettings *globalSettings = nullptr;
    /// The new-res-card defaults; null when the agency has none.
    const TNewRescardDefaults *newRescardDefaults = nullptr;
    /// Vendor look-up, rates, regions and airlines by validating code.
    TdmSelectProfileClient *selectProfile = nullptr;
    TdmHomeHostClient *homeHosts = nullptr;
    TdmKSPLookupItemsClient *lookupItems = nullptr;
    /// The branch default rates.
    TdmSelectBranchClient *branches = nullptr;
    /// The connection a vendor's profile is read through (its travel categories).
    TDMAppServerClient *connection = nullptr;
    /// Currency codes and stored conversion rates.
    TdmConvRateClient *convRates = nullptr;
    /// The login's settings keys (column layouts of the lists).
    const TKSEnvironment *environment = nullptr;
    /// City codes and names of the service providers' places.
    TdmCityClient *cities = nullptr;
    /// Airline codes of Air service providers.
    TdmSelectProfileAirlineClient *airlines = nullptr;
    /// The res card mandatory-field rules (the service provider's dates among them); null when none.
    const TResMandatoryField *resMandatory = nullptr;
    /// The application's pick-list links: a click opens the list's editor; null leaves links inert.
    THyperControler *listController = nullptr;
    /// This database's synchronisation number (inventory shares of this database); null: any database.
    TDMLocalAppMethods *appMethods = nullptr;
    /// The fare codes the expanded-fare boxes offer; null offers none.
    TdmFareCodeClient *fareCodes = nullptr;

    /// Everything from the application cache's modules.
    static ReservationContext FromCache(TKSCache &cache);
};

/**
 * The reservation editor: edits the current row of the res card module's
 * reservations (cdsResvtn) in place, with a save point taken when it opens.
 * OK posts the row into the module and marks the res card changed; the
 * database is written when the res card is applied. No at closing returns to
 * the save point. Closing reopens the res card window through the
 * registered RescardWindowOpener.
 */
class ReservationWindowMandatory;
class ReservationWindowInventory;

class TfmReservation : public TfmBaseTransactionRecord
{
    Q_OBJECT
    friend class ReservationWindowMandatory;
    friend class ReservationWindowInventory;

public:
    TfmReservation(const ReservationContext &context, QMdiArea *mdiArea, QMenu *windowsMenu = nullptr,
                   QWidget *parent = nullptr);
    ~TfmReservation() override;

    /**
     * Opens the reservation `cdsResvtn` stands on, listed in `windowsMenu` as the res card it stands for was;
     * the window frees itself when closed.
     */
    static TfmReservation *ShowReservation(const ReservationContext &context, QMdiArea *mdiArea,
                                           std::unique_ptr<TRescardInfoForReservation> info,
                                           QMenu *windowsMenu = nullptr);
    /// Appends a new reservation to the module and opens it.
    static TfmReservation *ShowNewReservation(const ReservationContext &context, QMdiArea *mdiArea,
                                              std::unique_ptr<TRescardInfoForReservation> info,
                                              QMenu *windowsMenu = nullptr);

    const ReservationContext &Context() const { return m_context; }
    /// Joins pick-list links to the application's list controller (when there is one).
    void JoinListLinks(std::initializer_list<THyperLabel *> links) const;
    TCountryCodeType Edition() const;
    /// The tab frames, made on first read.
    TfrResvtnGeneral *frResGeneral();
    TfrResvtnEditHistory *frEditHistory();
    /// The service providers of the reservation, below the tabs.
    TfrReservationSP *frReservationSP();
    /// The service providers when they are made; null before.
    TfrReservationSP *ProvidersIfMade() const;
    TfrResvtnMoreTaxes *frResMoreTaxes();
    TfrResvtnExpandedFare *frResExpFare();
    TfrResvtnItinInvRem *frResItinInvRem();
    TfrResvtnAgentRem *frResAgentRem();
    TfrResvtnPayDueDate *frResPayDueDate();
    TfrResvtnMoreFields *frResMoreFields();
    bool HasMoreTaxesFrame() const { return !m_moreTaxes.isNull(); }
    bool HasExpFareFrame() const { return !m_expandedFare.isNull(); }
    QTabWidget *pcReservation() const { return m_pages; }

    qint64 RescardNo() const;
    qint64 ReservationNo() const;
    bool BookFieldChanged() const { return m_bookFieldChanged; }
    void SetBookFieldChanged(bool changed) { m_bookFieldChanged = changed; }

    /// Mandatory check, provider save, then the row posted into the module; false leaves everything open.
    virtual bool SaveAndClose();
    /// Writes the row only; the check ran in SaveAndClose.
    bool SaveRecord() override;
    /// The new-res-card defaults on a new reservation (status, host, category, layout).
    void ApplyNewRescardDefaults();
    /// Reopens the res card window on the same module.
    void ReturnToRescard();
    /**
     * One res card rule on one control: true when the control is hidden, the
     * rule empty or the control holds a value; otherwise "M" refuses with the
     * mandatory message, "O" asks whether to save the res card anyway, any
     * other letter passes.
     */
    bool CheckMandatoryControl(const QString &caption, QWidget *control, const QString &rule);
    /// Commission, taxes, markup and GST from their rates over the base, then the totals.
    virtual void CalculateFromBase();
    /// The client GST over the base and the taxes GST applies to, unless it was typed.
    void CalculateClientGST();

    // --- group inventory and imported bookings (tfmreservationinventory.cpp) -----------------
    /**
     * Lets the user filter and pick group inventory, writes it into the
     * reservation, allocates it and saves the res card at once, then reloads
     * the reservation; true when inventory was pulled. Refused while the res
     * card has unsaved changes or the reservation has no travelers.
     */
    bool DoInventory();
    /**
     * Writes a booking read back from a supplier into the res card module:
     * `DiffAction` 0 imports nothing, 1 keeps the inventory link, 2 releases it,
     * 3 pulls another inventory record with the booking's presets first. The
     * editor stays open and changed.
     */
    void SavePNR(TPnrRescard &P, bool DefResPass, int DiffAction, bool FromResvn);
    /// The first reservation's vendor resolved to a vendor profile (written back into it).
    bool PNRVendorResolved(TPnrRescard &P);
    /// The booking's vendor into the vendor edit, and the inventory link removed.
    bool ReleaseInventoryForPNR(TPnrRescard &P);

    // --- state of an inventory pull --------------------------------------------------------
    int AdultCnt = 0;
    int ChildCnt = 0;
    bool FirstQuery = false;
    qint64 ResInventoryNo = -1;
    qint64 ResInvDetailNo = -1;
    bool InvAndLaunchTW = false;
    /// A pull for an imported booking: its presets stand and an existing link is replaced without asking.
    bool OverrideInvUnlinkMsg = false;
    qint64 OverrideInvVendor = -1;
    QString OverrideInvGroupID;
    QString OverrideInvRateCode;

    /// Hands the arguments of the commission-track look-up's answer to the window.
    bool VaviRezezBookingApplies();
    void UpdateVaviRezezBooking();

    // --- copied from the hand-over record and read by the tabs ---------------------------
    TdmRescardClient *dmRes = nullptr;
    QPointer<QWidget> fmProfile;
    qint64 ProfileNo = 0;
    QString ProfileType;
    bool IsNewRescard = false;
    qint64 BranchNo = 0;
    qint64 DefaultVendorNo = 0;
    int DefaultTravelCat = 0;
    qint64 DefaultBaseAmt = 0;
    /// Branch default GST rate and agency commission rate, hundredths of a percent (-1: none).
    int GSTRate = 0;
    int VendorCommissionRate = -1;
    bool WithItemize = false;
    bool ClientGSTEdited = false;
    bool VAXCancelled = false;
    bool FResTrackForeignCurr = false;
    bool TWBooking = false;
    bool FIsNewTWRecord = false;
    QString ResGroup;
    QString ResRegion;
    QString BillToAddr;
    QString ShipToAddr;
    QDateTime ResStartDate;
    QDateTime ResEndDate;
    bool DoReturnToRescard = true;
    /// Pending service-provider edits are saved without asking (a save from the close question).
    bool ProvAutoUpdate = false;
    /// ProvAutoUpdate as it was when the save started, for the mandatory check.
    bool bProvAutoUpdate = false;
    bool UpdateVaviRezezBook = false;
    QString ClientCountry;
    QString ClientState;
    int StartSavingPoint = -1;
    qint64 InvoiceNo = 0;
    qint64 BookingNo = 0;
    bool HasVendorPay = false;
    bool HasMultipleBook = false;

    // --- the totals panel -----------------------------------------------------------------
    /// The fare before any markup or discount.
    QLabel *lTotalFareOnly = nullptr;
    QLabel *lTotalBase = nullptr;
    QLabel *lTotalTax = nullptr;
    QLabel *lTotalCommission = nullptr;
    QLabel *lTotalFare = nullptr;
    QLabel *lTotalNetFare = nullptr;
    QLabel *lTotalGST = nullptr;
    QLabel *lTotalCommGST = nullptr;
    QLabel *lClGST = nullptr;
    QLabel *lCommGST = nullptr;
    QLabel *lResTTax = nullptr;
    QLabel *lClientAdj = nullptr;
    QLabel *lResStartDate = nullptr;
    QLabel *lResEndDate = nullptr;
    QWidget *pAdjust = nullptr;
    /// The markup or discount and the fare after it, in the adjustment row.
    QLabel *lAdjust = nullptr;
    QLabel *lAfterAdj = nullptr;
    /// The nine currency-symbol labels of the totals panel.
    QList<QLabel *> CurrencyLabels;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return ReservationNo(); }
    void SetRecordNo(qint64) override {}
    void DoAssignControlValues() override;
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return 59; }
    bool DoSaveRecord() override;
    void DoAssignFieldValues() override;
    void DoPrepareNewRecord() override;
    /// Later tabs fill these: the mandatory rules and the pending service-provider edits.
    bool ProcessMandatoryFields() override;
    virtual bool SaveProviderChanges(bool autoUpdate);
    /// Whether the service-provider area holds edits not yet inserted or updated.
    bool providerEditsPending() const;
    /// Undoes what the window changed in the res card module since it opened.
    void discardChanges();

private:
    void copyInfo(const TRescardInfoForReservation &info);
    void buildWindow();
    void PrepareExistingRecord();
    void fetchDefaultRates();
    void restoreWindowState();
    void bOKClick();
    void DestroyTabFrames();
    template <class Frame>
    Frame *tabFrame(QPointer<Frame> &frame, int tab);

    std::unique_ptr<InventoryPullModule> m_dmInventory;

    ReservationContext m_context;
    QTabWidget *m_pages = nullptr;
    QGroupBox *m_serviceProvider = nullptr;
    QPointer<TfrResvtnGeneral> m_general;
    QPointer<TfrResvtnEditHistory> m_editHistory;
    QPointer<TfrReservationSP> m_providers;
    bool m_providerDataChanged = false;
    QPointer<TfrResvtnMoreTaxes> m_moreTaxes;
    QPointer<TfrResvtnExpandedFare> m_expandedFare;
    QPointer<TfrResvtnItinInvRem> m_itinInvRem;
    QPointer<TfrResvtnAgentRem> m_agentRem;
    QPointer<TfrResvtnPayDueDate> m_payDueDate;
    QPointer<TfrResvtnMoreFields> m_moreFields;
    /// The row is on the controls: frames made later load it themselves.
    bool m_rowShown = false;
    QList<QPointer<TfrBaseReservation>> m_frames;
    bool m_isNewRecord = false;
    bool m_bookFieldChanged = false;
    bool m_closeAnswered = false;
    std::unique_ptr<ReservationWindowMandatory> m_mandatory;
    std::unique_ptr<ReservationWindowInventory> m_inventory;
};
