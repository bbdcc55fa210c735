#pragma once

#include "features/rescards/ui/supplierconnectionlauncher.h"
#include "features/rescards/ui/tfrbasereservation.h"
#include "util/lookuplist.h"

#include <array>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDecimalEdit;
class TVLProfileEdit;
class TVlDateEdit;

/**
 * The reservation window's General tab: date, booking status, vendor,
 * travel category, codes, counts and amounts of the current cdsResvtn row.
 * Amounts are whole hundredths, rates hundredths of a percent. Amounts that
 * come from the travelers' pricing, itemized amounts or a foreign currency
 * are shown locked and written back unchanged.
 */
class TfrResvtnGeneral : public TfrBaseReservation
{
    Q_OBJECT

public:
    /// Travel categories (TRAVELCATEGORY_LINKNO).
    enum TravelCategory { Air = 1, Hotel = 2, Car = 3, Cruise = 4, Tour = 5, Rail = 6, Transportation = 7,
                          Insurance = 8, ServiceFee = 9, Miscellaneous = 10 };
    /// Booking status (RESCONFSTATUS_LINKNO).
    enum BookingStatus { Quoted = 1, Confirmed = 2, Cancelled = 3 };

    explicit TfrResvtnGeneral(QWidget *parent = nullptr);
    ~TfrResvtnGeneral() override;

    void DoOnCreateFrame(QWidget *form);
    void DoOnDestroyFrame() override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    void CheckBookFieldChanges() override;
    void PrepareNewRecord() override;

    /// The selected category's number, -1 for none.
    int GetReservationTravelCategoryNo() const;
    /// Rebuilds the charged-as list and the count edits for the selected category.
    void SetVendorFields();
    /// Lays out the first row; `travelCatFirst` when vendors are filtered by category.
    void PositionTravelCategory(int boxWidth, bool travelCatFirst);
    /// Shows the after-markup (1) or after-discount (other above 0) amount; 0 or less hides it.
    void SetGenFieldsAccToExpFare(int adjust);
    /// Total fare, and the window's totals panel multiplied by the charged-as count.
    void CalculateResTotals();
    /**
     * The charged-as count: the duration, units or travelers the selected item
     * names (0 when that edit is empty), with its edit and label caption; 1 for
     * any other item.
     */
    qint64 GetChargedAsMultiplier(QString *caption = nullptr, TDecimalEdit **countEdit = nullptr);
    /// The tax and tax-rate edits, enabled only while the amounts are typed here.
    void SetTaxEditsEnabled(bool enabled);
    /// The agency-currency tax and rate kept while vendor-currency amounts show.
    qint64 AgencyTax() const;
    qint64 AgencyTaxRate() const;
    /// The Include GST reaction (rates, enabled GST controls, the recalculation).
    void IncludeGSTChanged();
    /// The Canadian edition's GST/HST default by category, indicator and province.
    void DefaultRegionGST();
    void ApplyDefaultGSTRate(qint64 rate);
    /// Writes (or clears) GST on every traveler row, each rounded to whole hundredths.
    void ApplyGSTToTravelerPricing(bool on);
    void ApplyRegionGSTToTravelerPricing();
    /// The totals-including-GST dialog; ApplyTotalsInclGST() takes its answer apart.
    void EditTotalsInclGST();
    void ApplyTotalsInclGST(bool commChanged, qint64 commIncGst, bool baseChanged, qint64 baseIncGst);
    /// A new service-provider entry takes the totals (amounts in hundredths) and the two rates.
    void CopyTotalsToProviderPricing(qint64 base, qint64 tax, qint64 commission);
    /// The amounts shown are the vendor's currency amounts.
    bool ResShowForeignCurr() const;
    bool HasItemization() const;
    /// The amounts are typed here (not from travelers, itemization or the multi-currency dialog).
    bool AmountsEditable() const;

    // --- currencies (tfrresvtngeneralcurrency.cpp) ---------------------------------------------
    /// The agency amounts of vendor-currency amounts at eConvRate, whole hundredths (halves away from zero).
    qint64 GetAgencyBase();
    qint64 GetAgencyTax();
    qint64 GetAgencyComm();
    qint64 GetAgencyTaxRate();
    qint64 GetAgencyCommRate();
    /// The currency controls for the agency's multi-currency setting and the res card's kind.
    void ArrangeCurrencyControls();
    /// Agency amounts (true) or vendor-currency amounts with a conversion rate (false).
    void ShowAgencyCurrency(bool IsAgency);
    /// Locks (false) or frees the amount entry while the multi-currency dialog holds the amounts.
    void SetMultiCurrencyLock(bool Enable);
    /// The currency box's text changed to a whole code, or the box was left.
    void ReservationCurrencyChanged();
    /// Nulls the vendor-currency columns at once (not on a new reservation).
    void ClearVendorCurrencyAmounts();
    /// The totals caption and currency labels follow the currency box.
    void ShowTotalsCurrency();
    /// The agency-currency view of vendor-currency amounts.
    void bResCurrClick();
    /// The multi-currency dialog, written back on OK.
    void bMultiCurrClick();
    /// The currency box is closed to ARC, Include GST and an invoiced foreign-currency reservation.
    void SetCurrencyBoxEnabled();
    /// The conversion rate as shown; empty is 0.
    qint64 ConvRate() const;
    /// The box's text when it was entered.
    QString CurrentCurrency;

    // --- pricing sources (tfrresvtngeneralpricing.cpp) ----------------------------------------
    /// Where the amounts come from: the travelers when they hold amounts, typed here, or the travelers.
    enum class AmountEntryMode { CheckTravelers = 0, Free = 1, FromTravelers = 2 };
    /// Locks or frees the amount entry (and the other tabs' amounts) for the source.
    void SetAmountEntryMode(AmountEntryMode mode);
    /// Locks (false) or frees the amount entry while itemized amounts price the reservation.
    void LockForItemization(bool Enable);
    void EnableAmountEdits(bool Enable);
    /// "Travelers": the pricing page for ARC, Air and Rail, else the plain traveler list.
    void bPassengerClick() { EditTravelers(); }
    void EditTravelers();
    void EditTravelerPricing();
    void EditTravelerList();
    /// "Itemize": the itemized amounts, and the totals taken back.
    void btnItemizeClick();
    /// The ARC box's reaction to the user (pricing per traveler on, or off).
    void ckARCClick();
    /// Distinct names in the travelers list; 1 when it is empty.
    int CountTravelers() const;
    bool AnyTravelerIncludesGST();
    /// The tab's amounts from the sums of the traveler rows.
    void SumPassengerAmounts();
    /// The tab's amounts, times the charged-as count, into the one traveler row of an Air or Rail reservation.
    void CopyAmountsToSingleTraveler();
    /// Fills the travelers list with the reservation's travelers.
    void ReloadTravelerNames();
    /// The pricing list's sort order, kept between openings.
    std::array<int, 5> FPassengerSort{0, 0, 0, 0, 0};

    // --- supplier connection and inventory link (tfrresvtngeneralsupplier.cpp) ---------------
    /// "Supplier": the runtime message without the browser, the vendor message without a vendor.
    void btnTidewireClick();
    /// The options window, or the update window of a reservation booked through a provider.
    void DoTidewire(bool OverrideInvMsg);
    /// "Inventory": the window's pull.
    void btnInventoryClick();
    /// The linked inventory record, read-only.
    void lInvLinkClick();
    /// The reservation's currency code as the supplier connection takes it.
    QString GetBookingCurrencyCode() const;
    /// Everything a supplier-connection window is handed.
    SupplierConnectionHandOver FillTidewireWindow() const;
    /// Ship, sailing and cabin of the first cruise provider, else of the last provider.
    void FillCruiseDetails(SupplierConnectionHandOver &data) const;
    /// The link label from the reservation's inventory share or its travelers' ones.
    void ShowInventoryLink();
    /// InventoryLinkNo and InventoryDetailNo of inventory share `InstanceNo`.
    void LookUpInventoryLink(qint64 InstanceNo);
    /// Shows the link label reading `count` + " Qty Pulled From Inventory" (hidden for 0).
    void SetInventoryLinkCount(int count);
    /// The vendor's supplier-connection providers into TWForVendor.
    void LoadVendorProviders();
    /// The Inventory button and the link follow whether group inventory is available.
    void EnableInventoryControls();
    /// Update windows are offered for generic providers and for these provider names.
    static QStringList TidewireUpdateProviders();
    qint64 InventoryDetailNo = 0;

    // --- read by the other tabs and the window ---------------------------------------------
    qint64 TidewireProvNo = 0;
    DataSet *dataSet = nullptr;
    bool UnlinkInventory = false;
    bool Invoiced = false;
    int PrintItemOption = 1;
    LookupList TWForVendor;
    /// Commission + commission GST and base + client GST, in cents (Include GST only).
    qint64 FCommIncGST = 0;
    qint64 FBaseIncGST = 0;
    bool FHasMultiCurrency = false;
    bool FHasPassengerAmts = false;
    bool FGSTRateChanged = false;
    bool FCommGSTRateChanged = false;
    /// The regional GST rate, -1 for none.
    qint64 FResDefaultGSTRate = -1;
    QString VenCountry;
    QString VenState;
    QString sIntID;
    /// The linked inventory record (0: none known).
    qint64 InventoryLinkNo = 0;

    // --- controls ----------------------------------------------------------------------------
    TVlDateEdit *deDateReserved = nullptr;
    QComboBox *cbConfStatus = nullptr;
    TVLProfileEdit *vlVendor = nullptr;
    QPushButton *bGoToVendor = nullptr;
    QLabel *lVendor = nullptr;
    QLabel *lAir = nullptr;
    QLineEdit *eValidal = nullptr;
    QComboBox *cbTravelCat = nullptr;
    QLineEdit *edConfirmationNo = nullptr;
    /// The captions of the confirmation number and the booking method (the mandatory checks name them).
    QLabel *Label4 = nullptr;
    QLabel *hlSourceOfBook = nullptr;
    QLineEdit *edRecordLocator = nullptr;
    QLineEdit *edPromoID = nullptr;
    QLineEdit *edGroupID = nullptr;
    QLineEdit *edRateCode = nullptr;
    QLabel *lHost = nullptr;
    QComboBox *cbHost = nullptr;
    QComboBox *cbSourceOfBooking = nullptr;
    QComboBox *cbStatus = nullptr;
    QComboBox *cbIndicator = nullptr;
    QLabel *lDuration = nullptr;
    TDecimalEdit *edDuration = nullptr;
    QLabel *lNoUnit = nullptr;
    TDecimalEdit *eNoUnit = nullptr;
    QLabel *lNoPax = nullptr;
    TDecimalEdit *eNoPax = nullptr;
    QComboBox *cbChargedAs = nullptr;
    QCheckBox *ckARC = nullptr;
    QCheckBox *cbInvoiceOutKSP = nullptr;
    QListWidget *gPassengers = nullptr;
    QPushButton *bPassenger = nullptr;
    QLabel *lFare = nullptr;
    TDecimalEdit *edFare = nullptr;
    TDecimalEdit *edBase = nullptr;
    QLabel *lTax = nullptr;
    TDecimalEdit *edTax = nullptr;
    TDecimalEdit *edTaxPercent = nullptr;
    TDecimalEdit *edCommission = nullptr;
    TDecimalEdit *edCommPercent = nullptr;
    QLabel *lClientGST = nullptr;
    TDecimalEdit *eClientGst = nullptr;
    QLabel *Label54 = nullptr;
    TDecimalEdit *dClientGSTRate = nullptr;
    QCheckBox *ckIncGst = nullptr;
    QLabel *lAfterAdjust = nullptr;
    TDecimalEdit *dAfterAdjAmt = nullptr;
    QPushButton *btnItemize = nullptr;
    QPushButton *bTotalIncGST = nullptr;
    QComboBox *cbResCurr = nullptr;
    QLabel *lResCurr = nullptr;
    QPushButton *bResCurr = nullptr;
    QLabel *lConvRate = nullptr;
    TDecimalEdit *eConvRate = nullptr;
    QLabel *lAgencyCurr = nullptr;
    QLineEdit *edAgencyCurr = nullptr;
    QPushButton *bMultiCurr = nullptr;
    QPushButton *btnTidewire = nullptr;
    QPushButton *btnInventory = nullptr;
    QLabel *lInvLink = nullptr;
    QLabel *lGroupID = nullptr;
    QLabel *lRateCode = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowTidewireOptions();
    void RetrieveTidewireChanges();
    void ShowTidewireUpdate(const QString &ProviderName);
    /// The gap after the link label: 5 pixels while it shows, none otherwise.
    class QSpacerItem *m_linkGap = nullptr;
    class QHBoxLayout *m_inventoryRow = nullptr;
    void buildControls();
    void connectReactions();
    void connectAmountReactions();
    void edBaseChanged();
    void edTaxChanged();
    void edTaxPercentChanged();
    void edCommissionChanged();
    void edCommPercentChanged();
    void eClientGstChanged();
    void dClientGSTRateChanged();
    void cbIndicatorChange();
    void setGstControlsEnabled();
    /// The recalculations that follow a changed tax: client GST, totals, adjustment.
    void afterTaxChanged();
    void restoreIndicator();
    qint64 commGstAmount() const;
    qint64 commGstRate() const;
    void setCommGst(qint64 amount, qint64 rate);
    bool isUsEdition() const;
    void markChanged();
    /// A new provider entry (or a new reservation's) takes the vendor when the defaults ask for it.
    void passVendorToProvider(int vendorCategory);
    void vlVendorValueChanged();
    void vlVendorAltBtnClick();
    void eValidalExit();
    void cbTravelCatChange();
    void cbConfStatusChange();
    void restrictVendorsToCategory();
    void loadAmounts();
    void lockAmounts();
    void setComboByObject(QComboBox *box, qint64 object);
    qint64 countOf(TDecimalEdit *edit) const;
    bool reservationLinkedToInventory() const;
    bool TracksForeignCurrency() const;
    /// The amounts belong to the multi-currency dialog: shown as agency amounts, locked here.
    bool multiCurrencyLocked() const;
    void connectCurrencyReactions();
    void eConvRateValueChanged();
    void writeCurrencyAmounts(DataSet &ds);
    void restoreCurrentCurrency();

    int m_previousStatusIndex = -1;
    int m_previousIndicatorIndex = 0;
};
