#pragma once

#include <memory>

#include "features/rescards/ui/resvtngeneralamounts.h"
#include "features/rescards/ui/resvtngeneralcurrency.h"
#include "features/rescards/ui/resvtngeneralpricing.h"
#include "features/rescards/ui/resvtngeneralsupplier.h"
#include "features/rescards/client/supplierconnectionlauncher.h"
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
class ResvtnGeneralLayout;

class TfrResvtnGeneral : public TfrBaseReservation
{
    Q_OBJECT
    friend class ResvtnGeneralLayout;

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

    // --- amounts (ResvtnGeneralAmounts) ------------------------------------------------
    void CalculateResTotals() { m_amounts.CalculateResTotals(); }
    qint64 GetChargedAsMultiplier(QString *caption = nullptr, TDecimalEdit **countEdit = nullptr)
    {
        return m_amounts.GetChargedAsMultiplier(caption, countEdit);
    }
    void SetTaxEditsEnabled(bool enabled) { m_amounts.SetTaxEditsEnabled(enabled); }
    qint64 AgencyTax() const { return m_amounts.AgencyTax(); }
    qint64 AgencyTaxRate() const { return m_amounts.AgencyTaxRate(); }
    void IncludeGSTChanged() { m_amounts.IncludeGSTChanged(); }
    void DefaultRegionGST() { m_amounts.DefaultRegionGST(); }
    void ApplyTotalsInclGST(bool commChanged, qint64 commIncGst, bool baseChanged, qint64 baseIncGst)
    {
        m_amounts.ApplyTotalsInclGST(commChanged, commIncGst, baseChanged, baseIncGst);
    }
    /// The amounts shown are the vendor's currency amounts.
    bool ResShowForeignCurr() const;
    bool HasItemization() const;
    /// The amounts are typed here (not from travelers, itemization or the multi-currency dialog).
    bool AmountsEditable() const;

    // --- currencies (ResvtnGeneralCurrency) ---------------------------------------------
    qint64 GetAgencyBase() { return m_currency.GetAgencyBase(); }
    void ArrangeCurrencyControls() { m_currency.ArrangeCurrencyControls(); }
    void ShowAgencyCurrency(bool IsAgency) { m_currency.ShowAgencyCurrency(IsAgency); }
    void SetMultiCurrencyLock(bool Enable) { m_currency.SetMultiCurrencyLock(Enable); }
    void ShowTotalsCurrency() { m_currency.ShowTotalsCurrency(); }
    void bResCurrClick() { m_currency.bResCurrClick(); }
    void SetCurrencyBoxEnabled() { m_currency.SetCurrencyBoxEnabled(); }
    qint64 ConvRate() const { return m_currency.ConvRate(); }
    /// The box's text when it was entered.
    QString CurrentCurrency;

    // --- pricing sources (ResvtnGeneralPricing) ----------------------------------------
    using AmountEntryMode = ResvtnAmountEntryMode;
    void SetAmountEntryMode(AmountEntryMode mode) { m_pricing.SetAmountEntryMode(mode); }
    void LockForItemization(bool Enable) { m_pricing.LockForItemization(Enable); }
    void EditTravelers() { m_pricing.EditTravelers(); }
    void EditTravelerList() { m_pricing.EditTravelerList(); }
    void btnItemizeClick() { m_pricing.btnItemizeClick(); }
    void ckARCClick() { m_pricing.ckARCClick(); }
    void ReloadTravelerNames() { m_pricing.ReloadTravelerNames(); }
    /// "Travelers": the pricing page for ARC, Air and Rail, else the plain traveler list.
    void bPassengerClick() { EditTravelers(); }
    /// The pricing list's sort order, kept between openings.
    std::array<int, 5> FPassengerSort{0, 0, 0, 0, 0};

    // --- supplier connection and inventory link (ResvtnGeneralSupplier) ---------------
    void btnTidewireClick() { m_supplier.btnTidewireClick(); }
    void DoTidewire(bool OverrideInvMsg) { m_supplier.DoTidewire(OverrideInvMsg); }
    void btnInventoryClick() { m_supplier.btnInventoryClick(); }
    SupplierConnectionHandOver FillTidewireWindow() const { return m_supplier.FillTidewireWindow(); }
    void ShowInventoryLink() { m_supplier.ShowInventoryLink(); }
    void LookUpInventoryLink(qint64 InstanceNo) { m_supplier.LookUpInventoryLink(InstanceNo); }
    void SetInventoryLinkCount(int count) { m_supplier.SetInventoryLinkCount(count); }
    void LoadVendorProviders() { m_supplier.LoadVendorProviders(); }
    void EnableInventoryControls() { m_supplier.EnableInventoryControls(); }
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
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_supplier.linkLabelClicked(watched, event) || TfrBaseReservation::eventFilter(watched, event);
    }

private:
    friend class ResvtnGeneralAmounts;
    friend class ResvtnGeneralCurrency;
    friend class ResvtnGeneralPricing;
    friend class ResvtnGeneralSupplier;

    ResvtnGeneralAmounts m_amounts{*this};
    ResvtnGeneralCurrency m_currency{*this};
    ResvtnGeneralPricing m_pricing{*this};
    ResvtnGeneralSupplier m_supplier{*this};

    /// The gap after the link label: 5 pixels while it shows, none otherwise.
    class QSpacerItem *m_linkGap = nullptr;
    class QHBoxLayout *m_inventoryRow = nullptr;
    void connectAmountReactions() { m_amounts.connectAmountReactions(); }
    void setGstControlsEnabled() { m_amounts.setGstControlsEnabled(); }
    qint64 commGstAmount() const { return m_amounts.commGstAmount(); }
    qint64 commGstRate() const { return m_amounts.commGstRate(); }
    void setCommGst(qint64 amount, qint64 rate) { m_amounts.setCommGst(amount, rate); }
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
    bool TracksForeignCurrency() const { return m_currency.TracksForeignCurrency(); }
    bool multiCurrencyLocked() const { return m_currency.multiCurrencyLocked(); }
    void connectCurrencyReactions() { m_currency.connectCurrencyReactions(); }
    void writeCurrencyAmounts(DataSet &ds) { m_currency.writeCurrencyAmounts(ds); }

    int m_previousStatusIndex = -1;
    int m_previousIndicatorIndex = 0;
    std::unique_ptr<ResvtnGeneralLayout> m_layout;
};
