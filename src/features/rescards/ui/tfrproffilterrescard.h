#pragma once

#include "features/query/ui/tfrbasefilter.h"

#include <QHash>
#include <QList>

#include <functional>

class LookupList;
class QComboBox;
class TDMBaseLocalDatasnap;
class TKSCache;
class TMoreFieldItemsList;
class TRescardMoreFieldsCats;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class TDecimalEdit;
class THyperControler;
class THyperLabel;
class TIBBranchComboBox;
class TLookupComboBox;
class TMoreFieldsBox;
class TNumEdit;
class TResCardTabBuffer2;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlComboBox;
class TVlDateEdit;

/// The lists and look-ups the res card filter frame reads; none is owned.
struct ResCardFilterSources
{
    /// The branches the user may access.
    const LookupList *branches = nullptr;
    /// The user's allowed branch numbers (empty: all).
    QStringList branchesAllowed;
    /// The profile look-up module of the agent and vendor edits.
    TDMBaseLocalDatasnap *profileLookup = nullptr;
    /// Region names with their numbers (an empty first entry).
    const LookupList *regions = nullptr;
    /// The destinations of a region; 0 gives all destinations.
    std::function<QStringList(qint64 regionNo)> destinations;
    const LookupList *resCycles = nullptr;
    const LookupList *resCardSources = nullptr;
    const LookupList *bookingMethods = nullptr;
    const LookupList *resStatuses = nullptr;
    const LookupList *diningItems = nullptr;
    /// Host codes with their ids (an empty first entry).
    const LookupList *hosts = nullptr;
    std::function<QStringList()> groups;
    /// City codes and names, asked once.
    std::function<void(QStringList &codes, QStringList &names)> cities;
    /// Airline codes, asked at every drop-down.
    std::function<QStringList()> airCodes;
    /// Vendor profiles (service providers included) with their numbers.
    std::function<QList<QPair<QString, qint64>>()> vendors;
    /// The res card more-field categories and their pick lists.
    const TRescardMoreFieldsCats *moreFieldCats = nullptr;
    const TMoreFieldItemsList *moreFieldItems = nullptr;

    static ResCardFilterSources fromCache(TKSCache &cache);
};

/**
 * The level-2 filter tab on res cards, their reservations and the
 * reservations' service providers, in three group boxes. Every criterion has
 * a fixed operator. Amounts are whole hundredths in the edits, the buffer and
 * the saved view alike.
 */
class TfrProfFilterResCard : public TfrBaseFilter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 6000;

    explicit TfrProfFilterResCard(QWidget *parent = nullptr);

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ResCardFilterSources &sources);

    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void ValidateFrame(FilterErrors &errors) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void Translate() override;

    /// The res card criteria straight into a res card tab.
    void SaveToTab(TResCardTabBuffer2 &tab);
    void LoadFromTab(const TResCardTabBuffer2 &tab);

    bool CheckIncludeResCard() const;
    bool CheckIncludeResCardPassenger() const;
    bool CheckIncludeReservation() const;
    bool CheckIncludeProvider() const;

    void UpdateInventoryControls();
    void UpdateInvoiceControls();
    void PulledFromInvFromFields();
    void LoadCityLists();
    bool CityNamesCodesLoaded() const { return m_cityNamesCodesLoaded; }

    QScrollArea *sbFilters = nullptr;
    QGroupBox *gbResCard = nullptr;
    QGroupBox *gbReservation = nullptr;
    QGroupBox *gbServiceProvider = nullptr;

    // Res card
    TVlDateEdit *deFromCreateDate = nullptr;
    TVlDateEdit *deToCreateDate = nullptr;
    TVlComboBox *cbGroup = nullptr;
    TVlComboBox *cbRegionOfTrip = nullptr;
    QLineEdit *edTripName = nullptr;
    QLineEdit *edTripLocator = nullptr;
    TVlComboBox *cbSource = nullptr;
    QComboBox *cbStatus = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    TVlComboBox *cbResCycle = nullptr;
    QComboBox *cbCheckActivities = nullptr;
    TIBBranchComboBox *cbResBranch = nullptr;
    TVlDateEdit *deFromTripStartDt = nullptr;
    TVlDateEdit *deToTripStartDt = nullptr;
    TVlDateEdit *deFromTripEndDt = nullptr;
    TVlDateEdit *deToTripEndDt = nullptr;
    TDecimalEdit *edResCardFareFrom = nullptr;
    TDecimalEdit *edResCardFareTo = nullptr;
    TDecimalEdit *edResCardCommFrom = nullptr;
    TDecimalEdit *edResCardCommTo = nullptr;
    TMoreFieldsBox *mfResCardMoreFields = nullptr;
    TNumEdit *neResCardRecNoFrom = nullptr;
    TNumEdit *neResCardRecNoTo = nullptr;
    QLineEdit *edPassName = nullptr;
    QComboBox *cbRegion = nullptr;

    // Reservation
    TVLComboCheckList *ccTravCats = nullptr;
    TVLProfileEdit *vlVendor = nullptr;
    TVlDateEdit *deFromResDate = nullptr;
    TVlDateEdit *deToResDate = nullptr;
    TVlComboBox *ccResStatus = nullptr;
    QLineEdit *edConfirmationNo = nullptr;
    QLineEdit *edRecordLocator = nullptr;
    TVlComboBox *cbSourceOfBooking = nullptr;
    QLineEdit *edFromDuration = nullptr;
    QLineEdit *edToDuration = nullptr;
    QLineEdit *edFromNoUnit = nullptr;
    QLineEdit *edToNoUnit = nullptr;
    QLineEdit *edFromNoPax = nullptr;
    QLineEdit *edToNoPax = nullptr;
    QComboBox *cbCheckBookings = nullptr;
    TVlDateEdit *dpDepDueDateFrom = nullptr;
    TVlDateEdit *dpDepDueDateTo = nullptr;
    TVlDateEdit *dpFinPayDateFrom = nullptr;
    TVlDateEdit *dpFinPayDateTo = nullptr;
    QComboBox *cbConfStatus = nullptr;
    QComboBox *cbInvOutKSP = nullptr;
    TDecimalEdit *edResvFareFrom = nullptr;
    TDecimalEdit *edResvFareTo = nullptr;
    TDecimalEdit *edResvCommFrom = nullptr;
    TDecimalEdit *edResvCommTo = nullptr;
    QLineEdit *edInventoryID = nullptr;
    TNumEdit *edInvenNo = nullptr;
    TNumEdit *edInvenDtlNo = nullptr;
    TVlDateEdit *deInvDateFrom = nullptr;
    TVlDateEdit *deInvDateTo = nullptr;
    QComboBox *cbIndicator = nullptr;
    TNumEdit *neInvNumFrom = nullptr;
    TNumEdit *neInvNumTo = nullptr;
    QLineEdit *edPromoID = nullptr;
    QComboBox *cbHost = nullptr;
    TMoreFieldsBox *mfResMoreFields = nullptr;
    QLineEdit *edGroupID = nullptr;
    QLineEdit *edRateCode = nullptr;
    QComboBox *cbPulledFromInv = nullptr;

    // Service provider
    TVLComboCheckList *ccSPTravCats = nullptr;
    TVlDateEdit *dpSPStartDateFrom = nullptr;
    TVlDateEdit *dpSPStartDateTo = nullptr;
    TVlDateEdit *dpSPEndDateFrom = nullptr;
    TVlDateEdit *dpSPEndDateTo = nullptr;
    TLookupComboBox *cbSPCode = nullptr;
    TLookupComboBox *cbSPProvider = nullptr;
    QLineEdit *edSPCategory = nullptr;
    QLineEdit *edSPDescription = nullptr;
    QLineEdit *edSPDeck = nullptr;
    QLineEdit *edSPCabinRoom = nullptr;
    TVlComboBox *edSPDining = nullptr;
    QComboBox *cbSPSmoking = nullptr;
    TVlComboBox *edDepartCityCode = nullptr;
    TVlComboBox *edDepartCityName = nullptr;
    TVlComboBox *edArriveCityCode = nullptr;
    TVlComboBox *edArriveCityName = nullptr;
    TDecimalEdit *edServFareFrom = nullptr;
    TDecimalEdit *edServFareTo = nullptr;
    TDecimalEdit *edServCommFrom = nullptr;
    TDecimalEdit *edServCommTo = nullptr;

    // Hyperlink captions of the user-defined lists
    THyperLabel *hlResCycle = nullptr;
    THyperLabel *hlResGroup = nullptr;
    THyperLabel *lbResRegion = nullptr;
    THyperLabel *hlSourceBook = nullptr;
    THyperLabel *hcResSourceofBook = nullptr;
    THyperLabel *lbResStatus = nullptr;
    THyperLabel *lbSPDining = nullptr;
    THyperControler *hcMoreFields = nullptr;

protected:
    void ClearFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cbRegionChange();

private:
    // The tab-buffer binding and the summary read the controls and their captions.
    friend class ResCardFilterTabValues;
    friend class ResCardFilterSummary;

    void buildControls();
    void fillLists();
    void addMoreFieldRows();
    void connectChanges();
    static TResCardTabBuffer2 *tabOf(TManagerQueryBuffer &buffer);
    bool boxHasText(const TMoreFieldsBox &box) const;
    bool invoicedYes() const;
    bool pulledYes() const;

    ResCardFilterSources m_sources;
    bool m_sourcesSet = false;
    QLabel *captionOf(QWidget *control) const;
    QString captionText(QWidget *control) const;

    bool m_cityNamesCodesLoaded = false;
    QList<QWidget *> m_invoiceControls;
    QList<QWidget *> m_inventoryControls;
    QHash<QWidget *, QLabel *> m_captions;
};
