#pragma once

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/ui/inventorydetaileditor.h"
#include "features/inventory/ui/inventorylookups.h"
#include "features/inventory/ui/inventoryrecordfields.h"
#include "features/inventory/ui/tfminventoryitemize.h"
#include "ui/tfmbasetransactionrecord.h"

#include "util/lookuplist.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMAppServerClient;
class TDateEdit;
class TGridColReg;
class THyperControler;
class THyperLabel;
class TKSCache;
class TdmCityClient;
class TfrInvtryGroups;

/// The agency's look-up lists the inventory window offers.
struct InventoryLookupLists
{
    struct Items
    {
        QStringList texts;
        /// The longest item the list takes (-1 or 0: the column's own limit) and whether other text may be typed.
        int maxLength = -1;
        bool freeText = true;
    };
    /// Every destination once; `freeText` false shows the destinations as a check list.
    Items destinations;
    /// Each destination with its region's number.
    LookupList destinationsByRegion = LookupList();
    Items aircraftTypes;
    Items mealServices;

    static InventoryLookupLists FromCache(TKSCache &cache);
};

/// The address fields of a vendor profile.
struct InventoryVendorAddress
{
    QString address1, address2, city, state, zip, country, phone, fax;
};

/// What the inventory window takes from the cache and the login.
struct InventoryFormContext
{
    /// Vendor profiles (service providers included) with their numbers.
    QList<QPair<QString, qint64>> vendors;
    QStringList airCodes;
    /// The regions with their numbers, sorted.
    QList<QPair<QString, qint64>> regions;
    /// The login may only read inventory.
    bool readOnly = false;
    /// This database's number among the synchronised ones (0: not synchronised) and their list.
    qint64 syncGuidNo = 0;
    QList<TdmInventoryClient::SyncDatabase> syncDatabases;
    /// The descriptions the itemize window offers.
    ItemizeDescriptions itemizeDescriptions;
    /// The city list the itinerary window looks codes and names up in.
    TdmCityClient *cities = nullptr;
    InventoryLookupLists lookups;
    /// Reads the look-up lists again after the user maintained one through its link.
    std::function<InventoryLookupLists()> reloadLookups;
    /// The controller the window's look-up links join (the program's list editor answers their clicks).
    THyperControler *listController = nullptr;
    /// The address of a vendor profile; none when the profile is not found.
    std::function<std::optional<InventoryVendorAddress>(qint64 profileNo)> vendorAddress;
    /// The name of the vendor whose interface ID is `code`, else the airline's name for it; empty when none.
    std::function<QString(const QString &code)> providerNameForCode;
    /// Per-user keys of the window's place and of its three grids' column layouts (empty: not kept).
    QString formStateKey;
    QString detailGridKey;
    QString itineraryGridKey;
    QString allocationGridKey;

    static InventoryFormContext FromCache(TKSCache &cache);
    /// This database's number among the synchronised ones, without reading the lists of a whole context.
    static qint64 SyncGuidNoOf(TKSCache &cache);
};

/**
 * The "Inventory" window: one inventory record's header (vendor, travel
 * category, provider, dates, destinations, itinerary of a flight or train,
 * address, flight information, payment due rules, remarks) above its
 * details, which are shown with their counts. The travel category lays the
 * window out (tabs, the provider's caption, the Code list); a category with
 * sold units cannot change. OK and Apply save after the checks of the
 * vendor, the provider and the details; Cancel reads "Close" while nothing
 * is changed.
 *
 * The details are edited form over grid: the grid lists them, the controls
 * below show one, and New, Insert, Update and Delete move the controls into
 * the module's detail rows; nothing reaches the database before the record
 * is saved. The pricing grid holds a unit row for the categories priced per
 * unit and a per-person row with three supplements for the others; changing
 * between the two kinds converts every detail's prices.
 */
class TfmInventory : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    TfmInventory(TDMAppServerClient *manager, InventoryFormContext context, QMdiArea *mdiArea,
                 QMenu *windowsMenu = nullptr, QWidget *parent = nullptr);
    ~TfmInventory() override;

    /// A new inventory, copied from `copyFromInvNo` when it is not -1, as a child window.
    static TfmInventory *ShowNewInventory(TDMAppServerClient *manager, InventoryFormContext context, QMdiArea *mdiArea,
                                          QMenu *windowsMenu, qint64 copyFromInvNo = -1);
    /// Inventory `invNo` as a child window; raises "Record does not exist!" (and no window stays) when it is gone.
    static TfmInventory *ShowInventory(TDMAppServerClient *manager, InventoryFormContext context, QMdiArea *mdiArea,
                                       QMenu *windowsMenu, qint64 invNo);

    /// Inventory `invNo` read-only in a modal window of its own, on detail `detailNo`; answers the dialog's result.
    static int ViewInventoryRecord(TDMAppServerClient *manager, InventoryFormContext context, QWidget *parent,
                                   qint64 invNo, qint64 detailNo);

    TdmInventoryClient &Inventory() { return *m_inv; }
    /// The detail area below the header.
    InventoryDetailEditor &Details() { return *m_details; }
    /// The checked save of OK, Apply and the close question.
    bool ValidateAndSave();

protected:
    bool GetIsNewRecord() const override { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) override { m_isNewRecord = isNew; }
    qint64 GetRecordNo() const override { return m_inventoryNo; }
    void SetRecordNo(qint64 recordNo) override;
    void DoPrepareNewRecord() override;
    void DoAssignControlValues() override;
    void DoAssignFieldValues() override {}
    /// The detail an opened record shows first (-1: the first).
    void SetViewDetailNo(qint64 detailNo) { m_viewDetailNo = detailNo; }
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return 66; }
    bool DoSaveRecord() override { return ValidateAndSave(); }
    bool SaveRecord() override;
    void ClearForm() override;
    void SetControlsEnabled(bool enabled) override;
    void RecordChangedColors(bool changed) override;
    QString GetFormStateRegKey() override { return m_context.formStateKey; }
    void FormClose() override;

private:
    void buildControls();
    void connectControls();
    void applyTravelCategoryLayout();
    int selectedCategory() const;
    void selectCategory(int category);
    bool singleItinerary() const;
    void updateCounters();
    void fillDetailGrid();
    void departDateLeft();
    void arriveDateLeft();

    qint64 vendorNo() const;
    /// The vendor the typed text names shown by its whole name, as the pick from the list would show it.
    void showChosenVendor();
    void prepareView(qint64 invNo);
    void apply();
    void setDateEnabled(TDateEdit *edit, bool enabled);

    void editItinerary();
    void fillItineraryGrid(QDateTime &rangeStart, QDateTime &rangeEnd);

    friend class InventoryDetailEditor;
    friend class InventoryLookups;
    friend class InventoryRecordFields;

    std::unique_ptr<InventoryDetailEditor> m_details;
    std::unique_ptr<InventoryLookups> m_lookups;
    std::unique_ptr<InventoryRecordFields> m_fields;
    TDMAppServerClient *m_manager;
    InventoryFormContext m_context;
    std::unique_ptr<TdmInventoryClient> m_inv;
    qint64 m_inventoryNo = -1;
    bool m_isNewRecord = false;
    bool m_destinationChanged = false;
    bool m_isFirstDetail = false;
    qint64 m_copyFromInvNo = -1;
    /// The detail a read-only view opens on.
    qint64 m_viewDetailNo = -1;
    int m_lastCategoryIndex = -1;
    /// Destinations are typed (else checked in a list), and the checked ones in check-list mode.
    bool m_allowDestFreeFlow = true;
    QStringList m_destinationList;
    bool m_depCityChanged = false;
    bool m_arrCityChanged = false;
    bool m_citiesLoaded = false;
    TGridColReg *m_detailColumns = nullptr;
    TGridColReg *m_itineraryColumns = nullptr;
    TGridColReg *m_allocationColumns = nullptr;

public:
    QLabel *lbRecordNo = nullptr;
    QLabel *lbTotalBlocked = nullptr;
    QLabel *lbSold = nullptr;
    QLabel *lbAvailable = nullptr;
    QTabWidget *pcInventory = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsItineraryList = nullptr;
    QWidget *tsItinerary = nullptr;
    QWidget *tsAddress = nullptr;
    QWidget *tsFlightInfo = nullptr;
    QWidget *tsGroups = nullptr;
    TfrInvtryGroups *frGroups = nullptr;
    TDateEdit *dtDateReserved = nullptr;
    QComboBox *cbTravelCategory = nullptr;
    QComboBox *cbVendor = nullptr;
    QLabel *lbCode = nullptr;
    QComboBox *cbCode = nullptr;
    QLabel *lbProvider = nullptr;
    QComboBox *cbProvider = nullptr;
    QLineEdit *edInventoryID = nullptr;
    QLineEdit *edDuration = nullptr;
    TDateEdit *dtStartDate = nullptr;
    TDateEdit *dtEndDate = nullptr;
    TDateEdit *dtUtilizationDate = nullptr;
    TDateEdit *dtExpireDate = nullptr;
    QLineEdit *edDescription = nullptr;
    QLineEdit *edConfirmation = nullptr;
    QComboBox *cbRegion = nullptr;
    THyperLabel *hlDestination = nullptr;
    QComboBox *cbDestination = nullptr;
    QListWidget *clbDestination = nullptr;
    QLineEdit *edGroupID = nullptr;
    THyperLabel *hlDepartCity = nullptr;
    THyperLabel *hlArriveCity = nullptr;
    QComboBox *cbDepartCityCode = nullptr;
    QComboBox *cbDepartCityName = nullptr;
    TDateEdit *dtDepartDate = nullptr;
    QComboBox *cbDepartTime = nullptr;
    QLineEdit *edDepartTerminal = nullptr;
    QComboBox *cbArriveCityCode = nullptr;
    QComboBox *cbArriveCityName = nullptr;
    TDateEdit *dtArriveDate = nullptr;
    QComboBox *cbArriveTime = nullptr;
    QLineEdit *edArriveTerminal = nullptr;
    QLabel *lbFlightNo = nullptr;
    QLineEdit *edFlightNo = nullptr;
    QTableWidget *grItinerary = nullptr;
    QPushButton *btnItinerary = nullptr;
    QLineEdit *edAddr1 = nullptr;
    QLineEdit *edAddr2 = nullptr;
    QLineEdit *edCity = nullptr;
    QLineEdit *edState = nullptr;
    QLineEdit *edZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edPhone = nullptr;
    QLineEdit *edFax = nullptr;
    THyperLabel *lbAircraftType = nullptr;
    THyperLabel *hlMealService = nullptr;
    QComboBox *cbAircraftType = nullptr;
    QComboBox *cbMealService = nullptr;
    QLabel *lbFlightLength = nullptr;
    QLineEdit *edFlightLength = nullptr;
    QLineEdit *edCheckInTime = nullptr;
    QLineEdit *edSegmentMileage = nullptr;
    QLabel *lbLocator = nullptr;
    QLineEdit *edLocator = nullptr;
    QLineEdit *edNoOfStops = nullptr;
    QLineEdit *edMiscellaneous = nullptr;
    TDateEdit *dtVenDepositDate = nullptr;
    TDateEdit *dtVenFinalDate = nullptr;
    QComboBox *cbDepositReference = nullptr;
    QComboBox *cbDepositSign = nullptr;
    QLineEdit *edDepositDays = nullptr;
    QComboBox *cbFinalReference = nullptr;
    QComboBox *cbFinalSign = nullptr;
    QLineEdit *edFinalDays = nullptr;
    QPlainTextEdit *mmInvoiceRemarks = nullptr;
    QPlainTextEdit *mmAgentRemarks = nullptr;
    QTableWidget *grDetails = nullptr;
    QPushButton *btnDetailNew = nullptr;
    QPushButton *btnDetailDelete = nullptr;
    QPushButton *btnDetailInsert = nullptr;
    QPushButton *btnDetailUpdate = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnApply = nullptr;
};
