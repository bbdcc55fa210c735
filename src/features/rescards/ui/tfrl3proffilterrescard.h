#pragma once

#include "features/query/ui/tfrbasel3filter.h"
#include "features/rescards/ui/tfrproffilterrescard.h"

#include <QList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class TDecimalEdit;
class TFieldOpBox;
class TFilterMoreFieldsBox;
class THyperControler;
class THyperLabel;
class TIBBranchComboBox;
class TLookupComboBox;
class TNumEdit;
class TOpComboCheckList;
class TResCardTabBuffer2;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlComboBox;
class TVlDateEdit;

/**
 * The level-3 "Res Cards" tab: profiles that do (or do NOT) have a res card
 * matching criteria on the res card, one of its reservations and one of its
 * service providers, each criterion with an operator of its own. The res
 * card manager uses the same tab with AlwaysInclude on: no filter-type
 * choice, the criteria always count as "Does Have".
 *
 * Amounts are whole hundredths in the edits and in the tab buffer alike.
 */
class TfrL3ProfFilterResCard : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 16000;

    explicit TfrL3ProfFilterResCard(QWidget *parent = nullptr);

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ResCardFilterSources &sources);

    bool AlwaysInclude() const { return m_alwaysInclude; }
    /// On: the filter-type row is hidden and the criteria stand at the top.
    void SetAlwaysInclude(bool value);

    void DoOnCreateFrame() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void ValidateFrame(FilterErrors &errors) override;
    void Translate() override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    void SaveToTab(TResCardTabBuffer2 &tab);
    void LoadFromTab(TResCardTabBuffer2 &tab);

    /// Fits the drop-down lists and operators to the filter type; tells the user once when a choice was lost.
    void ApplyFilterType();
    void LoadCityLists();
    bool CityNamesCodesLoaded() const { return m_cityNamesCodesLoaded; }
    /// The invoiced and inventory groups shown by their choices.
    void UpdateDependentGroups();

    QLabel *Label27 = nullptr;
    QComboBox *cbMainFilterType = nullptr;
    QFrame *Bevel5 = nullptr;
    QScrollArea *sbFilters = nullptr;
    QGroupBox *gbMainResCard = nullptr;
    QGroupBox *gbResCard = nullptr;
    QGroupBox *gbReservation = nullptr;
    QGroupBox *gbServProv = nullptr;
    QWidget *gbInvoiced = nullptr;
    QWidget *gInventory = nullptr;

    // Res card
    TFieldOpBox *fbResCreateDate = nullptr;
    TVlDateEdit *deFromResCreateDate = nullptr;
    TVlDateEdit *deToResCreateDate = nullptr;
    TFieldOpBox *fbAgent = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    TVLComboCheckList *cbStatus = nullptr;
    TFieldOpBox *fbResCycle = nullptr;
    TOpComboCheckList *cbResCycle = nullptr;
    TFieldOpBox *fbTripName = nullptr;
    QLineEdit *edTripName = nullptr;
    TFieldOpBox *fbTripLocator = nullptr;
    QLineEdit *edTripLocator = nullptr;
    TFieldOpBox *fbGroup = nullptr;
    TOpComboCheckList *cbGroup = nullptr;
    TOpComboCheckList *cbRegion = nullptr;
    TFieldOpBox *fbRegionOfTrip = nullptr;
    TOpComboCheckList *cbRegionOfTrip = nullptr;
    QComboBox *cbCheckActivities = nullptr;
    TFieldOpBox *fbSource = nullptr;
    TOpComboCheckList *cbSource = nullptr;
    TFieldOpBox *fbResBranch = nullptr;
    TIBBranchComboBox *cbResBranch = nullptr;
    TFieldOpBox *fbTripStartDt = nullptr;
    TVlDateEdit *deFromTripStartDt = nullptr;
    TVlDateEdit *deToTripStartDt = nullptr;
    TFieldOpBox *fbTripEndDt = nullptr;
    TVlDateEdit *deFromTripEndDt = nullptr;
    TVlDateEdit *deToTripEndDt = nullptr;
    TFieldOpBox *fbResCardFare = nullptr;
    TDecimalEdit *edResCardFareFrom = nullptr;
    TDecimalEdit *edResCardFareTo = nullptr;
    TFieldOpBox *fbResCardComm = nullptr;
    TDecimalEdit *edResCardCommFrom = nullptr;
    TDecimalEdit *edResCardCommTo = nullptr;
    TFilterMoreFieldsBox *mfMoreFields = nullptr;
    TFieldOpBox *fbResCardNo = nullptr;
    TNumEdit *neResCardNoFrom = nullptr;
    TNumEdit *neResCardNoTo = nullptr;
    TFieldOpBox *fbResCardPassName = nullptr;
    QLineEdit *edResCardPassName = nullptr;

    // Reservation
    TVLComboCheckList *ccRsvnTravCats = nullptr;
    TVLProfileEdit *vlVendor = nullptr;
    TFieldOpBox *fbVendorID = nullptr;
    QLineEdit *edVendorID = nullptr;
    TFieldOpBox *fbResDate = nullptr;
    TVlDateEdit *deFromResDate = nullptr;
    TVlDateEdit *deToResDate = nullptr;
    TFieldOpBox *fbConfirmationNo = nullptr;
    QLineEdit *edConfirmationNo = nullptr;
    TFieldOpBox *fbRecordLocator = nullptr;
    QLineEdit *edRecordLocator = nullptr;
    TFieldOpBox *fbSourceOfBooking = nullptr;
    TOpComboCheckList *cbSourceOfBooking = nullptr;
    TFieldOpBox *fbResDuration = nullptr;
    TNumEdit *edFromResDuration = nullptr;
    TNumEdit *edToResDuration = nullptr;
    TFieldOpBox *fbNoUnit = nullptr;
    TNumEdit *edFromNoUnit = nullptr;
    TNumEdit *edToNoUnit = nullptr;
    TFieldOpBox *fbNoPax = nullptr;
    TNumEdit *edFromNoPax = nullptr;
    TNumEdit *edToNoPax = nullptr;
    TFieldOpBox *fbDepDueDate = nullptr;
    TVlDateEdit *dpDepDueDateFrom = nullptr;
    TVlDateEdit *dpDepDueDateTo = nullptr;
    TFieldOpBox *fbFinPayDate = nullptr;
    TVlDateEdit *dpFinPayDateFrom = nullptr;
    TVlDateEdit *dpFinPayDateTo = nullptr;
    TFieldOpBox *fbResStatus = nullptr;
    TOpComboCheckList *ccResStatus = nullptr;
    TFieldOpBox *fbResvFare = nullptr;
    TDecimalEdit *edResvFareFrom = nullptr;
    TDecimalEdit *edResvFareTo = nullptr;
    TFieldOpBox *fbResvComm = nullptr;
    TDecimalEdit *edResvCommFrom = nullptr;
    TDecimalEdit *edResvCommTo = nullptr;
    QComboBox *cbInvOutKSP = nullptr;
    TOpComboCheckList *cbConfStatus = nullptr;
    TOpComboCheckList *cbIndicator = nullptr;
    TFieldOpBox *fbPromoID = nullptr;
    QLineEdit *edPromoID = nullptr;
    QComboBox *cbCheckBookings = nullptr;
    TVlDateEdit *deInvDateFrom = nullptr;
    TVlDateEdit *deInvDateTo = nullptr;
    TNumEdit *neInvNumFrom = nullptr;
    TNumEdit *neInvNumTo = nullptr;
    QComboBox *cbPulledFromInv = nullptr;
    TFieldOpBox *fbInventoryID = nullptr;
    QLineEdit *edInventoryID = nullptr;
    TFieldOpBox *fbInvenNo = nullptr;
    TNumEdit *edInvenNo = nullptr;
    TFieldOpBox *fbInvenDtlNo = nullptr;
    TNumEdit *edInvenDtlNo = nullptr;
    TFieldOpBox *fbHost = nullptr;
    TOpComboCheckList *cbHost = nullptr;
    TFilterMoreFieldsBox *mfResMoreFields = nullptr;
    TFieldOpBox *fbGroupID = nullptr;
    QLineEdit *edGroupID = nullptr;
    TFieldOpBox *fbRateCode = nullptr;
    QLineEdit *edRateCode = nullptr;

    // Service provider
    TVLComboCheckList *ccSPTravCats = nullptr;
    TFieldOpBox *fbSPStartDate = nullptr;
    TVlDateEdit *dpSPStartDateFrom = nullptr;
    TVlDateEdit *dpSPStartDateTo = nullptr;
    TFieldOpBox *fbSPEndDate = nullptr;
    TVlDateEdit *dpSPEndDateFrom = nullptr;
    TVlDateEdit *dpSPEndDateTo = nullptr;
    TFieldOpBox *fbSPCode = nullptr;
    TOpComboCheckList *cbSPCode = nullptr;
    TFieldOpBox *fbSPProvider = nullptr;
    TLookupComboBox *cbSPProvider = nullptr;
    TFieldOpBox *fbSPCategory = nullptr;
    QLineEdit *edSPCategory = nullptr;
    TFieldOpBox *fbSPDescription = nullptr;
    QLineEdit *edSPDescription = nullptr;
    TFieldOpBox *fbSPDeck = nullptr;
    QLineEdit *edSPDeck = nullptr;
    TFieldOpBox *fbSPCabinRoom = nullptr;
    QLineEdit *edSPCabinRoom = nullptr;
    TFieldOpBox *fbSPDining = nullptr;
    TVlComboBox *edSPDining = nullptr;
    QComboBox *cbSPSmoking = nullptr;
    TFieldOpBox *fbServFare = nullptr;
    TDecimalEdit *edServFareFrom = nullptr;
    TDecimalEdit *edServFareTo = nullptr;
    TFieldOpBox *fbServComm = nullptr;
    TDecimalEdit *edServCommFrom = nullptr;
    TDecimalEdit *edServCommTo = nullptr;
    TFieldOpBox *fbDepartCityCode = nullptr;
    TVlComboBox *edDepartCityCode = nullptr;
    TFieldOpBox *fbDepartCityName = nullptr;
    TVlComboBox *edDepartCityName = nullptr;
    TFieldOpBox *fbArriveCityCode = nullptr;
    TVlComboBox *edArriveCityCode = nullptr;
    TFieldOpBox *fbArriveCityName = nullptr;
    TVlComboBox *edArriveCityName = nullptr;

    // Hyperlink captions of the user-defined lists
    THyperLabel *hlResCycle = nullptr;
    THyperLabel *hlGroup = nullptr;
    THyperLabel *lbResRegion = nullptr;
    THyperLabel *hlSourceBook = nullptr;
    THyperLabel *hcResSourceofBook = nullptr;
    THyperLabel *HyperLabel2 = nullptr;
    THyperLabel *HyperLabel3 = nullptr;
    THyperControler *hcMoreFields = nullptr;

protected:
    void ClearFrame() override;
    void ProcessMyLogin() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The layout and the tab-buffer binding make and read the controls.
    friend class L3ResCardFilterLayout;
    friend class L3ResCardFilterTabValues;
    void buildControls();
    void fillLists();
    void fillDestinations(qint64 regionNo);
    void addMoreFieldRows();
    void connectChanges();
    void cbRegionChange();
    /// Blank and "Is Equal to" only for a user limited to some branches.
    void limitBranchOperators();
    void setFilterTypeKinds(bool doesNotHave);
    /// The op-combo lists beside their operator boxes.
    QList<QPair<TFieldOpBox *, TOpComboCheckList *>> opComboPairs() const;
    /// Every other operator box with the value controls it governs.
    QList<QPair<TFieldOpBox *, QList<QWidget *>>> valuePairs() const;
    static TResCardTabBuffer2 *tabOf(TManagerQueryBuffer &buffer);

    ResCardFilterSources m_sources;
    bool m_sourcesSet = false;
    bool m_alwaysInclude = false;
    bool m_cityNamesCodesLoaded = false;
};

/// Registers the res card tab (both forms) into the query engine, for the res card search and the profile search.
void RegisterResCardFilterTab();
void UnregisterResCardFilterTab();
