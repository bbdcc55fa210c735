/*
 * Builds and runs the window of one inventory record: counters, tabs, a detail grid with its
 * editor, and the OK, Close and Apply buttons. Data reaches the controls through m_inv:
 * DoPrepareNewRecord or prepareView loads it and DoAssignControlValues shows it. On the way back
 * ValidateAndSave checks the input, and SaveRecord writes the controls into the datasets and
 * applies them. Change handlers ask LoadingRecord() first, so code that fills controls holds a
 * LoadingScope. Three helper objects work on the form by reference, and the travel category
 * decides which tabs and captions are shown.
 */
#include "features/inventory/ui/tfminventory.h"

#include "features/inventory/ui/inventorydetaileditor.h"
#include "features/inventory/ui/inventorylookups.h"
#include "features/inventory/ui/inventoryrecordfields.h"
#include "features/inventory/ui/inventoryvalues.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/ui/invtimeofday.h"
#include "features/inventory/ui/tfminventoryitin.h"
#include "features/inventory/ui/tfminventoryview.h"
#include "features/inventory/ui/tfrinvtrygroups.h"

#include "features/inventory/ui/invproviderlookups.h"

#include "client/profilepicklists.h"
#include "client/referencepicklists.h"
#include "client/tkscache.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "ui/contentscrollarea.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/ksenvironment.h"

#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace InventoryItinCols = InventoryTables::InventoryItinCols;

namespace {

struct Category
{
    const char *text;
    int number;
};
// In the order the list offers them.
constexpr Category Categories[] = {{"Air", 1}, {"Cruise", 4}, {"Hotel", 2}, {"Miscellaneous", 10}, {"Rail", 6}, {"Tour", 5}};
// These numbers must agree with those in Categories. Car and Insurance are named only here,
// because the list does not offer them; selectCategory adds them when a record needs them.
constexpr int Air = 1;
constexpr int Hotel = 2;
constexpr int Car = 3;
constexpr int Cruise = 4;
constexpr int Tour = 5;
constexpr int Rail = 6;
constexpr int Insurance = 8;
constexpr int Miscellaneous = 10;

const QString RecordNotExist = QStringLiteral("Record does not exist!");

// The numbers the program's list editor knows the window's look-up links by.
constexpr int DestinationListBuffer = 20;
constexpr int CityListBuffer = 37;
constexpr int AircraftTypeListBuffer = 28;
constexpr int MealServiceListBuffer = 29;

} // namespace

// Kept apart from FromCache so that callers who need just this number do not have to build a whole
// context.
qint64 InventoryFormContext::SyncGuidNoOf(TKSCache &cache)
{
    return cache.DMLocalAppMethods().SyncGUIDNo();
}

// Collects what the window needs from the session. The stored functions and the city client
// pointer refer to the cache, so a context, and any form that keeps it, must not outlive that
// cache.
InventoryFormContext InventoryFormContext::FromCache(TKSCache &cache)
{
    InventoryFormContext context;
    // The shared pick lists may be absent; the vendor, code and region lists then simply stay
    // empty.
    if (ProfilePickLists *profiles = ProfilePickLists::Instance()) {
        context.vendors = profiles->Vendors();
        context.airCodes = profiles->AirCodes();
    }
    if (ReferencePickLists *reference = ReferencePickLists::Instance()) {
        const LookupList &regions = reference->Regions();
        for (qsizetype i = 0; i < regions.count(); ++i)
            context.regions << qMakePair(regions.text(i), regions.object(i));
    }
    constexpr qint64 ItemizeDescriptionCategory = 21;
    // Used twice: called at once for the first values and stored as the function that fetches them
    // again later.
    const auto itemizeDescriptions = [&cache] {
        TdmKSPLookupItemsClient &items = cache.dmKSPLookupItems();
        ItemizeDescriptions descriptions;
        descriptions.texts = items.ResItemAmtDescItemList().texts();
        descriptions.maxLength = items.GetKSPLookupCatMaxLen(ItemizeDescriptionCategory);
        descriptions.freeFlow = items.GetKSPLookupCatIsFreeFlow(ItemizeDescriptionCategory);
        descriptions.listController = cache.hcUserDefine();
        return descriptions;
    };
    // The order matters: this assignment replaces the whole struct, so a reload function set
    // before it would be lost.
    context.itemizeDescriptions = itemizeDescriptions();
    context.itemizeDescriptions.reload = itemizeDescriptions;
    context.cities = &cache.dmCity();
    context.lookups = InventoryLookupLists::FromCache(cache);
    context.reloadLookups = [&cache] { return InventoryLookupLists::FromCache(cache); };
    context.listController = cache.hcUserDefine();
    context.vendorAddress = [&cache](qint64 profileNo) {
        return InventoryVendorAddressOf(cache.dmSelectProfile(), profileNo);
    };
    context.providerNameForCode = [&cache](const QString &code) {
        return InventoryProviderNameOf(cache.dmSelectProfile(), cache.dmSelectProfileAirline(), code);
    };
    const TKSEnvironment &environment = cache.KSPEnviron();
    context.formStateKey = environment.GetINVENTORYFORMREGKEY();
    context.detailGridKey = environment.GetINVENDTLGRIDREGKEY();
    context.itineraryGridKey = environment.GetINVENITINGRIDREGKEY();
    context.allocationGridKey = environment.GetINVENALLOCGRIDREGKEY();
    // The window is read-only unless the login's inventory access includes the write flag.
    context.readOnly = !cache.MyLogin().InventoryAccess().testFlag(TSecAccessType::atWrite);
    context.syncGuidNo = SyncGuidNoOf(cache);
    // Without a positive sync number nothing is loaded, and the list of sync databases stays
    // empty. LoadSync has to come before the two GUID lists are read.
    if (context.syncGuidNo > 0) {
        TdmSyncClient &sync = cache.dmSync();
        sync.LoadSync();
        const LookupList &all = sync.SyncDatabaseGUIDList();
        for (qsizetype i = 0; i < all.count(); ++i) {
            if (all.object(i) <= 0)
                continue;
            QString guid, title;
            sync.GetSyncInfoForGuidNo(all.object(i), guid, title);
            // The third value tells whether the database is also in the active list: indexOfObject
            // gives a negative index when it is not.
            context.syncDatabases.push_back(
                {all.object(i), title, sync.SyncActiveDatabaseGUIDList().indexOfObject(all.object(i)) >= 0});
        }
    }
    return context;
}

// The helpers receive a reference to a form that is still being constructed; its controls do not
// exist until buildControls has run. The context parameter is moved into m_context, so the body
// must read the member and not the parameter.
TfmInventory::TfmInventory(TDMAppServerClient *manager, InventoryFormContext context, QMdiArea *mdiArea,
                           QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_details(std::make_unique<InventoryDetailEditor>(*this))
    , m_lookups(std::make_unique<InventoryLookups>(*this))
    , m_fields(std::make_unique<InventoryRecordFields>(*this))
    , m_manager(manager)
    , m_context(std::move(context))
    , m_inv(CreateClientDM<TdmInventoryClient>(manager))
{
    setObjectName(QStringLiteral("fmInventory"));
    setWindowTitle(tr("Inventory"));
    m_inv->SetSyncGuidNo(m_context.syncGuidNo);
    m_inv->SetSyncDatabases(m_context.syncDatabases);
    // Controls come first, then the links and connections that use them. Since the handlers are
    // already connected when the first category is selected, the LoadingScope below is needed to
    // keep a fresh window from counting as changed.
    buildControls();
    m_lookups->buildLookupLinks();
    connectControls();
    m_lookups->connectLookups();
    {
        const LoadingScope loading(*this);
        selectCategory(Cruise);
        // Called explicitly as well, so the first layout does not depend on the selection having
        // changed and fired its signal.
        applyTravelCategoryLayout();
        m_lookups->fillLookupLists();
    }
    watchOwnedEdits();
    if (m_context.readOnly)
        SetReadOnlyMode(true);
}

// Defined where the helpers' headers are included, because unique_ptr needs the complete types to
// delete them.
TfmInventory::~TfmInventory() = default;

// Creates the controls and lays them out from top to bottom. Widgets start as children of the
// form, and the tab widget and layouts move them to their final parent. No change handler is
// connected yet, so the values set here mark nothing as changed.
void TfmInventory::buildControls()
{
    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setParent(this);
        return widget;
    };
    // A maxLength of 0 keeps Qt's own limit. With `upper`, typed text is turned into capitals
    // while the user types.
    auto line = [&](const char *name, int maxLength = 0, bool upper = false) {
        auto *edit = named(new QLineEdit, name);
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (upper)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                if (text != text.toUpper()) {
                    // setText moves the cursor to the end, so its position is saved and put back.
                    // Typing "b" between "A" and "C" gives "AbC" with the cursor at 2; the text
                    // becomes "ABC" and the cursor stays at 2. setText does not emit textEdited,
                    // so the handler does not call itself.
                    const int at = edit->cursorPosition();
                    edit->setText(text.toUpper());
                    edit->setCursorPosition(at);
                }
            });
        return edit;
    };
    auto date = [&](const char *name) {
        auto *edit = named(new TDateEdit, name);
        edit->SetAllowBlank(true);
        return edit;
    };
    auto link = [&](const char *name, const QString &caption, int bufferId) {
        auto *label = named(new THyperLabel, name);
        label->setText(caption);
        label->SetBufferID(bufferId);
        return label;
    };
    auto combo = [&](const char *name, bool editable) {
        auto *box = named(new QComboBox, name);
        box->setEditable(editable);
        // NoInsert keeps text that was typed and confirmed with Enter from being added to the
        // offered items.
        if (editable)
            box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };

    auto *title = named(new QLabel(tr("Inventory")), "lbTitle");
    lbRecordNo = named(new QLabel, "lbRecordNo");
    lbTotalBlocked = named(new QLabel, "lbTotalBlocked");
    lbSold = named(new QLabel, "lbSold");
    lbAvailable = named(new QLabel, "lbAvailable");
    auto *header = new QHBoxLayout;
    header->addWidget(title);
    header->addWidget(lbRecordNo);
    header->addStretch();
    for (auto [caption, label] : {std::pair{tr("Total Blocked:"), lbTotalBlocked}, {tr("Sold:"), lbSold},
                                  {tr("Available:"), lbAvailable}}) {
        header->addWidget(new QLabel(caption, this));
        header->addWidget(label);
    }

    pcInventory = named(new QTabWidget, "pcInventory");
    const auto page = [&](const char *name, const QString &caption) {
        auto *sheet = named(new QWidget, name);
        pcInventory->addTab(sheet, caption);
        return sheet;
    };

    // General
    tsGeneral = page("tsGeneral", tr("General"));
    dtDateReserved = date("dtDateReserved");
    cbTravelCategory = combo("cbTravelCategory", false);
    // The number travels as item data, and the category is read and selected through it, so the
    // order of the list carries no meaning.
    for (const Category &c : Categories)
        cbTravelCategory->addItem(tr(c.text), c.number);
    cbVendor = combo("cbVendor", true);
    cbVendor->lineEdit()->setMaxLength(150);
    cbProvider = combo("cbProvider", true);
    cbProvider->lineEdit()->setMaxLength(150);
    // The blank vendor carries number 0, which ValidateAndSave refuses like a name that matches
    // nobody.
    cbVendor->addItem(QString(), qint64(0));
    for (const auto &[name, number] : m_context.vendors) {
        cbVendor->addItem(name, number);
        cbProvider->addItem(name, number);
    }
    for (QComboBox *box : {cbVendor, cbProvider}) {
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        // Adding the first item to an empty box selects it; -1 leaves both boxes without a
        // selection.
        box->setCurrentIndex(-1);
    }
    lbCode = named(new QLabel(tr("Code")), "lbCode");
    cbCode = combo("cbCode", true);
    cbCode->addItems(m_context.airCodes);
    lbProvider = named(new QLabel(tr("Service Provider")), "lbProvider");
    edInventoryID = line("edInventoryID", 20, true);
    edDuration = line("edDuration");
    // The upper bound is the largest 32-bit signed integer, so an accepted number still fits an
    // int.
    edDuration->setValidator(new QIntValidator(0, 2147483647, edDuration));
    dtStartDate = date("dtStartDate");
    dtEndDate = date("dtEndDate");
    dtUtilizationDate = date("dtUtilizationDate");
    dtExpireDate = date("dtExpireDate");
    edDescription = line("edDescription", 80);
    edConfirmation = line("edConfirmation", 20, true);
    cbRegion = combo("cbRegion", false);
    // The blank region carries -1 and stays at index 0, which is the entry ClearForm selects.
    cbRegion->addItem(QString(), qint64(-1));
    for (const auto &[name, number] : m_context.regions)
        cbRegion->addItem(name, number);
    hlDestination = link("hlDestination", tr("Destination"), DestinationListBuffer);
    cbDestination = combo("cbDestination", true);
    cbDestination->lineEdit()->setMaxLength(80);
    clbDestination = named(new QListWidget, "clbDestination");
    // Three destinations show at a time.
    clbDestination->setMinimumHeight(3 * clbDestination->fontMetrics().height() + 8);
    clbDestination->setMaximumHeight(110);
    auto *destinations = new QVBoxLayout;
    destinations->setContentsMargins(0, 0, 0, 0);
    destinations->addWidget(cbDestination);
    destinations->addWidget(clbDestination);
    edGroupID = line("edGroupID", 128);
    // Only unaccented letters and digits are accepted. The star also lets the edit be empty.
    edGroupID->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")),
                                                            edGroupID));
    auto *general = new QFormLayout(tsGeneral);
    general->addRow(tr("Date Reserved"), dtDateReserved);
    general->addRow(tr("Travel Category"), cbTravelCategory);
    general->addRow(tr("Vendor"), cbVendor);
    general->addRow(lbCode, cbCode);
    general->addRow(lbProvider, cbProvider);
    general->addRow(tr("Inventory ID"), edInventoryID);
    general->addRow(tr("Duration"), edDuration);
    general->addRow(tr("Start Date"), dtStartDate);
    general->addRow(tr("End Date"), dtEndDate);
    general->addRow(tr("Utilization Date"), dtUtilizationDate);
    general->addRow(tr("Expiration Date"), dtExpireDate);
    general->addRow(tr("Description"), edDescription);
    general->addRow(tr("Confirmation #"), edConfirmation);
    general->addRow(tr("Region"), cbRegion);
    general->addRow(hlDestination, destinations);
    general->addRow(tr("Group ID"), edGroupID);

    // The itinerary list of a cruise or a tour, edited in the itinerary window.
    tsItineraryList = page("tsItineraryList", tr("Itinerary"));
    grItinerary = named(new QTableWidget(0, 4), "grItinerary");
    grItinerary->setHorizontalHeaderLabels({tr("Start Date/Time"), tr("Start City"), tr("End Date/Time"), tr("End City")});
    grItinerary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnItinerary = named(new QPushButton(tr("Itinerary")), "btnItinerary");
    auto *list = new QVBoxLayout(tsItineraryList);
    list->addWidget(grItinerary);
    list->addWidget(btnItinerary, 0, Qt::AlignLeft);

    // The one flight or train of Air and Rail.
    tsItinerary = page("tsItinerary", tr("Itinerary"));
    const QStringList times = InvTimeOfDay::HalfHours();
    cbDepartCityCode = combo("cbDepartCityCode", true);
    cbDepartCityName = combo("cbDepartCityName", true);
    dtDepartDate = date("dtDepartDate");
    cbDepartTime = combo("cbDepartTime", true);
    cbDepartTime->addItems(times);
    edDepartTerminal = line("edDepartTerminal", 20);
    cbArriveCityCode = combo("cbArriveCityCode", true);
    cbArriveCityName = combo("cbArriveCityName", true);
    dtArriveDate = date("dtArriveDate");
    cbArriveTime = combo("cbArriveTime", true);
    cbArriveTime->addItems(times);
    edArriveTerminal = line("edArriveTerminal", 20);
    // The city code boxes take at most three characters; the name boxes beside them have no such
    // limit.
    for (QComboBox *code : {cbDepartCityCode, cbArriveCityCode})
        code->lineEdit()->setMaxLength(3);
    lbFlightNo = named(new QLabel(tr("Flight No.")), "lbFlightNo");
    edFlightNo = line("edFlightNo", 10, true);
    auto *single = new QGridLayout(tsItinerary);
    hlDepartCity = link("hlDepartCity", tr("Depart City"), CityListBuffer);
    hlArriveCity = link("hlArriveCity", tr("Arrive City"), CityListBuffer);
    const auto caption = [this](const QString &text) { return new QLabel(text, this); };
    const QList<QPair<QLabel *, QList<QWidget *>>> rows = {
        {hlDepartCity, {cbDepartCityCode, cbDepartCityName}},
        {caption(tr("Depart Date")), {dtDepartDate}},
        {caption(tr("Depart Time")), {cbDepartTime}},
        {caption(tr("Depart Terminal")), {edDepartTerminal}},
        {hlArriveCity, {cbArriveCityCode, cbArriveCityName}},
        {caption(tr("Arrival Date")), {dtArriveDate}},
        {caption(tr("Arrive Time")), {cbArriveTime}},
        {caption(tr("Arrive Terminal")), {edArriveTerminal}}};
    int row = 0;
    // The label goes into column 0 and its widgets from column 1 on, so the two city rows fill
    // columns 1 and 2 with code and name, while the other rows use column 1 alone.
    for (const auto &[label, widgets] : rows) {
        single->addWidget(label, row, 0);
        int column = 1;
        for (QWidget *w : widgets)
            single->addWidget(w, row, column++);
        ++row;
    }
    // The loop has used rows 0 to 7, so `row` is 8 here. The label is a member because its text
    // changes between flight and train.
    single->addWidget(lbFlightNo, row, 0);
    single->addWidget(edFlightNo, row, 1);

    // Address
    tsAddress = page("tsAddress", tr("Address"));
    edAddr1 = line("edAddr1", 50);
    edAddr2 = line("edAddr2", 50);
    edCity = line("edCity", 30);
    edState = line("edState", 15);
    edZip = line("edZip", 12);
    edCountry = line("edCountry", 20);
    edPhone = line("edPhone", 40);
    edFax = line("edFax", 40);
    auto *address = new QFormLayout(tsAddress);
    for (auto [caption, edit] : {std::pair{tr("Address Line 1"), edAddr1}, {tr("Address Line 2"), edAddr2},
                                 {tr("City"), edCity}, {tr("State"), edState}, {tr("Zip Code"), edZip},
                                 {tr("Country"), edCountry}, {tr("Phone"), edPhone}, {tr("FAX"), edFax}})
        address->addRow(caption, edit);

    // Flight or train information
    tsFlightInfo = page("tsFlightInfo", tr("Flight Info"));
    lbAircraftType = link("lbAircraftType", tr("Aircraft Type"), AircraftTypeListBuffer);
    hlMealService = link("hlMealService", tr("Meal Service"), MealServiceListBuffer);
    cbAircraftType = combo("cbAircraftType", true);
    cbAircraftType->lineEdit()->setMaxLength(15);
    cbMealService = combo("cbMealService", true);
    cbMealService->lineEdit()->setMaxLength(20);
    lbFlightLength = named(new QLabel(tr("Flight Duration")), "lbFlightLength");
    edFlightLength = line("edFlightLength");
    // With an input mask the separator is part of the text: an edit left blank reads ":" and not
    // an empty string, which matters to code that tests it for being empty.
    edFlightLength->setInputMask(QStringLiteral("99:99"));
    edCheckInTime = line("edCheckInTime");
    edSegmentMileage = line("edSegmentMileage");
    edSegmentMileage->setValidator(new QIntValidator(0, 2147483647, edSegmentMileage));
    lbLocator = named(new QLabel(tr("Airline Locator")), "lbLocator");
    edLocator = line("edLocator", 12);
    edNoOfStops = line("edNoOfStops", 2);
    edNoOfStops->setValidator(new QIntValidator(0, 20, edNoOfStops));
    edMiscellaneous = line("edMiscellaneous", 128);
    auto *flight = new QFormLayout(tsFlightInfo);
    flight->addRow(lbAircraftType, cbAircraftType);
    flight->addRow(hlMealService, cbMealService);
    flight->addRow(lbFlightLength, edFlightLength);
    flight->addRow(tr("Check-in Time"), edCheckInTime);
    flight->addRow(tr("Segment Mileage"), edSegmentMileage);
    flight->addRow(lbLocator, edLocator);
    flight->addRow(tr("# of Stops"), edNoOfStops);
    flight->addRow(tr("Miscellaneous"), edMiscellaneous);

    // Payment due dates
    auto *payment = page("tsPaymentDue", tr("Payment Due Dates"));
    dtVenDepositDate = date("dtVenDepositDate");
    dtVenFinalDate = date("dtVenFinalDate");
    // Builds the reference list for deposit and final payment. The two boxes differ only in the
    // last entry, the vendor's own due date, and index 0 is the blank choice in both.
    const auto references = [&](const char *name, const QString &vendorDate) {
        auto *box = combo(name, false);
        box->addItems({QString(), tr("Current Date"), tr("Reservation Create Date"), tr("Reservation Start Date"),
                       tr("Reservation End Date"), vendorDate});
        return box;
    };
    const auto signs = [&](const char *name) {
        auto *box = combo(name, false);
        box->addItems({QString(), QStringLiteral("+"), QStringLiteral("-")});
        return box;
    };
    cbDepositReference = references("cbDepositReference", tr("Date Deposit Due to Vendor"));
    cbDepositSign = signs("cbDepositSign");
    edDepositDays = line("edDepositDays", 4);
    edDepositDays->setValidator(new QIntValidator(0, 9999, edDepositDays));
    cbFinalReference = references("cbFinalReference", tr("Date Final Payment Due to Vendor"));
    cbFinalSign = signs("cbFinalSign");
    edFinalDays = line("edFinalDays", 4);
    edFinalDays->setValidator(new QIntValidator(0, 9999, edFinalDays));
    auto *due = new QFormLayout(payment);
    due->addRow(tr("Deposit Due to Vendor"), dtVenDepositDate);
    due->addRow(tr("Final Payment Due to Vendor"), dtVenFinalDate);
    due->addRow(new QLabel(tr("Deposit Due from Client"), this));
    due->addRow(tr("Default Date Using"), cbDepositReference);
    due->addRow(tr("+/-"), cbDepositSign);
    due->addRow(tr("Number of Days"), edDepositDays);
    due->addRow(new QLabel(tr("Final Payment Due from Client"), this));
    due->addRow(tr("Default Date Using"), cbFinalReference);
    due->addRow(tr("+/-"), cbFinalSign);
    due->addRow(tr("Number of Days"), edFinalDays);

    auto *invoice = page("tsInvoiceRemarks", tr("Itin/Invoice Remarks"));
    mmInvoiceRemarks = named(new QPlainTextEdit, "mmInvoiceRemarks");
    (new QVBoxLayout(invoice))->addWidget(mmInvoiceRemarks);
    auto *agent = page("tsAgentRemarks", tr("Agent Remarks"));
    mmAgentRemarks = named(new QPlainTextEdit, "mmAgentRemarks");
    (new QVBoxLayout(agent))->addWidget(mmAgentRemarks);
    tsGroups = page("tsGroups", tr("Groups"));
    // The groups frame works on this form's own m_inv, so its edits belong to the same record and
    // are reported through its changed signal.
    frGroups = new TfrInvtryGroups(*m_inv, tsGroups);
    (new QVBoxLayout(tsGroups))->addWidget(frGroups);

    // The details over the controls that edit one of them.
    grDetails = named(new QTableWidget(0, 6), "grDetails");
    // The columns must stay in the order of the field list in fillDetailGrid, which fills them by
    // position.
    grDetails->setHorizontalHeaderLabels(
        {tr("Detail No"), tr("Blocked"), tr("Description"), tr("Category"), tr("Sold"), tr("Available")});
    grDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grDetails->horizontalHeader()->setStretchLastSection(true);
    btnDetailNew = named(new QPushButton(tr("New")), "btnDetailNew");
    btnDetailDelete = named(new QPushButton(tr("Delete")), "btnDetailDelete");
    btnDetailInsert = named(new QPushButton(tr("Insert")), "btnDetailInsert");
    btnDetailUpdate = named(new QPushButton(tr("Update")), "btnDetailUpdate");
    // Creates pcDetail, so it has to run before the layout below adds that widget.
    m_details->buildDetailControls();
    auto *detailButtons = new QHBoxLayout;
    for (QPushButton *b : {btnDetailNew, btnDetailInsert, btnDetailUpdate, btnDetailDelete})
        detailButtons->addWidget(b);
    // Insert and Update start disabled; SetControlsEnabled allows them only when the detail
    // controls hold changes.
    btnDetailInsert->setEnabled(false);
    btnDetailUpdate->setEnabled(false);
    detailButtons->addStretch();

    btnOK = named(new QPushButton(tr("OK")), "btnOK");
    btnCancel = named(new QPushButton(tr("Close")), "btnCancel");
    btnApply = named(new QPushButton(tr("Apply")), "btnApply");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {btnOK, btnCancel, btnApply})
        buttons->addWidget(b);
    // Nothing to save until something changes.
    btnOK->setEnabled(false);
    btnApply->setEnabled(false);

    // The header, the tabs and the details keep the height of their rows and scroll where the window is
    // smaller than they are; OK, Close and Apply stay below them, in reach.
    auto *body = new QWidget(this);
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(header);
    // The stretch factors share the height 3 : 1 : 2 between the tabs, the detail grid and the
    // detail editor, as far as their size limits allow.
    content->addWidget(pcInventory, 3);
    content->addWidget(grDetails, 1);
    content->addLayout(detailButtons);
    content->addWidget(m_details->pcDetail, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ScrollingBody(body, this), 1);
    layout->addLayout(buttons);
}

void TfmInventory::connectControls()
{
    // The layout follows each category change, including one made while a record loads. During
    // loading the index is only noted in m_lastCategoryIndex; a user's choice marks the record as
    // changed and is passed on to the detail editor.
    connect(cbTravelCategory, &QComboBox::currentIndexChanged, this, [this](int index) {
        applyTravelCategoryLayout();
        if (LoadingRecord()) {
            m_lastCategoryIndex = index;
            return;
        }
        SetRecordChanged(true);
        m_details->travelCategoryChanged();
    });
    m_details->connectDetailControls();
    // Leaving a date (or Enter) checks it and reports a new value.
    connect(dtDepartDate, &TBaseEdit::OnValueChanged, this, [this] {
        if (!LoadingRecord())
            departDateLeft();
    });
    connect(dtArriveDate, &TBaseEdit::OnValueChanged, this, [this] {
        if (!LoadingRecord())
            arriveDateLeft();
    });
    // Fires for typing as well as for picking an item. SaveRecord writes the destinations only
    // when this flag is set.
    connect(cbDestination, &QComboBox::editTextChanged, this, [this] {
        if (!LoadingRecord())
            m_destinationChanged = true;
    });
    // The window closes only after a successful save; otherwise it stays open with the input in
    // place.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ValidateAndSave())
            close();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { apply(); });
    connect(btnItinerary, &QPushButton::clicked, this, [this] { editItinerary(); });
    connect(frGroups, &TfrInvtryGroups::changed, this, [this] { SetRecordChanged(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

// ---------------------------------------------------------------------------
// Layout by travel category

int TfmInventory::selectedCategory() const
{
    return cbTravelCategory->currentData().toInt();
}

// Selects by number and adds an item for a number the list lacks. With the six offered entries,
// category 3 is not found, is appended as "Car" at index 6 and is then selected. An unknown number
// is shown as its digits.
void TfmInventory::selectCategory(int category)
{
    int index = cbTravelCategory->findData(category);
    if (index < 0) {
        // Car and Insurance are not offered, but a record that carries them keeps them.
        cbTravelCategory->addItem(category == Car ? tr("Car") : category == Insurance ? tr("Insurance") : QString::number(category),
                                  category);
        index = cbTravelCategory->count() - 1;
    }
    // Qt emits currentIndexChanged only when the index really changes, so callers cannot count on
    // the change handler running.
    cbTravelCategory->setCurrentIndex(index);
}

// The visibility of the tab is itself the state: applyTravelCategoryLayout shows it for Air and
// Rail, and SaveRecord asks here whether to write the single flight or train.
bool TfmInventory::singleItinerary() const
{
    return pcInventory->isTabVisible(pcInventory->indexOf(tsItinerary));
}

// Hides the category-dependent tabs and the code box first, then shows what the category needs, so
// nothing is left over from the category before. Tabs are hidden and not removed, which keeps
// indexOf valid for them.
void TfmInventory::applyTravelCategoryLayout()
{
    const int category = selectedCategory();
    for (QWidget *tab : {tsItineraryList, tsItinerary, tsAddress, tsFlightInfo})
        pcInventory->setTabVisible(pcInventory->indexOf(tab), false);
    lbCode->setVisible(false);
    cbCode->setVisible(false);
    // The general caption stays for categories that set none of their own, such as Tour and
    // Miscellaneous.
    QString provider = tr("Service Provider");
    const auto show = [this](QWidget *tab) { pcInventory->setTabVisible(pcInventory->indexOf(tab), true); };
    switch (category) {
    case Air:
    case Rail: {
        const bool air = category == Air;
        show(tsItinerary);
        show(tsFlightInfo);
        provider = air ? tr("Airline") : tr("Rail");
        lbCode->setVisible(air);
        cbCode->setVisible(air);
        // Air and Rail share the same controls, so each caption is set for both cases; otherwise
        // the train wording would remain after a switch back to Air.
        pcInventory->setTabText(pcInventory->indexOf(tsFlightInfo), air ? tr("Flight Info") : tr("Train Info"));
        lbFlightNo->setText(air ? tr("Flight No.") : tr("Train No."));
        lbFlightLength->setText(air ? tr("Flight Duration") : tr("Trip Duration"));
        lbLocator->setText(air ? tr("Airline Locator") : tr("Locator"));
        lbAircraftType->setText(air ? tr("Aircraft Type") : tr("Train Type"));
        break;
    }
    case Hotel:
        show(tsAddress);
        provider = tr("Property");
        break;
    case Car:
        show(tsAddress);
        provider = tr("Car Company");
        break;
    case Cruise:
        show(tsItineraryList);
        provider = tr("Ship");
        break;
    case Tour:
        show(tsItineraryList);
        break;
    case Insurance:
        provider = tr("Insurance Company");
        break;
    case Miscellaneous:
        show(tsAddress);
        break;
    default:
        break;
    }
    // ValidateAndSave builds its "cannot be blank." message from this label, so the message names
    // the airline, ship or property as the category does.
    lbProvider->setText(provider);
    m_details->applyDetailLayout(category);
    m_depCityChanged = false;
    m_arrCityChanged = false;
}

// ---------------------------------------------------------------------------
// Opening

TfmInventory *TfmInventory::ShowNewInventory(TDMAppServerClient *manager, InventoryFormContext context,
                                             QMdiArea *mdiArea, QMenu *windowsMenu, qint64 copyFromInvNo)
{
    auto *form = new TfmInventory(manager, std::move(context), mdiArea, windowsMenu);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Has to be set before the form is shown as a new record, because DoPrepareNewRecord reads it
    // to choose between a blank record and a copy.
    form->m_copyFromInvNo = copyFromInvNo;
    form->ShowNewRecordMDIChild();
    form->LoadFormState();
    return form;
}

TfmInventory *TfmInventory::ShowInventory(TDMAppServerClient *manager, InventoryFormContext context,
                                          QMdiArea *mdiArea, QMenu *windowsMenu, qint64 invNo)
{
    // The unique_ptr frees the form when loading raises, for instance for a record that does not
    // exist. Once it is shown, ownership is released and delete-on-close takes over.
    std::unique_ptr<TfmInventory> form(new TfmInventory(manager, std::move(context), mdiArea, windowsMenu));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->ShowRecordMDIChild(invNo);
    form->LoadFormState();
    return form.release();
}

int TfmInventory::ViewInventoryRecord(TDMAppServerClient *manager, InventoryFormContext context, QWidget *parent,
                                      qint64 invNo, qint64 detailNo)
{
    TfmInventoryView form(manager, std::move(context), parent);
    return form.ShowInventory(invNo, detailNo);
}

// Starts a new record in m_inv, blank or as a copy. A blank one gets the selected category and
// vendor 0 in its header; a copy is filled from the record m_copyFromInvNo names. The grid,
// counters and detail editor are then brought into line, and the record ends up marked unchanged.
void TfmInventory::DoPrepareNewRecord()
{
    m_inventoryNo = m_inv->NewInventory();
    DataSet &main = m_inv->inventoryRecord();
    if (m_copyFromInvNo < 0) {
        main.edit();
        main.fieldByName(InventoryCols::TRAVELCATEGORY_LINKNO).setValue(selectedCategory());
        main.fieldByName(InventoryCols::VENDOR_LINKNO).setValue(0);
        main.post();
        // The first detail is written from the detail controls by Insert, Update or the save.
        m_isFirstDetail = m_inv->cdsInvDet().isEmpty();
    }
    lbRecordNo->setVisible(false);
    {
        const LoadingScope loading(*this);
        // Today's date is a default and not an edit, so it is set while the form counts as
        // loading.
        dtDateReserved->SetValue(QDate::currentDate());
    }
    SetIsNewRecord(true);
    if (m_copyFromInvNo >= 0) {
        // The source is loaded into a data module of its own, because loading it through m_inv
        // would replace the new record that is to receive the copy.
        auto source = CreateClientDM<TdmInventoryClient>(m_manager);
        source->LoadInventory(m_copyFromInvNo, false);
        if (!source->inventoryRecord().isEmpty()) {
            m_inv->CopyFromInventory(*source);
            const LoadingScope loading(*this);
            DoAssignControlValues();
            lbRecordNo->setVisible(false);
        }
        // The copy is made once; resetting the number lets the next new record in this window
        // start blank.
        m_copyFromInvNo = -1;
    }
    // Read back from the record itself, so the number also matches after a copy. updateCounters
    // relies on it.
    m_inventoryNo = m_inv->inventoryRecord().fieldByName(InventoryCols::INVENTORYNO).asLargeInt();
    m_details->pcDetail->setTabVisible(m_details->pcDetail->indexOf(m_details->tsSyncAllocation), false);
    fillDetailGrid();
    updateCounters();
    m_details->showCurrentDetail();
    m_lookups->restoreGridLayouts();
    // Comes last, so that nothing set off by the steps above leaves an untouched new record marked
    // as changed.
    SetRecordChanged(false);
    RecordChangedColors(false);
}

void TfmInventory::SetRecordNo(qint64 recordNo)
{
    prepareView(recordNo);
}

// Loads a stored record and puts the form into its "existing record" state. It does not fill the
// controls; apply() calls DoAssignControlValues after it for that.
void TfmInventory::prepareView(qint64 invNo)
{
    m_inv->LoadInventory(invNo, false);
    m_inventoryNo = invNo;
    // An empty result is an error for a number of zero or more; a negative number passes without
    // one.
    if (invNo >= 0 && m_inv->inventoryRecord().isEmpty())
        throw Exception(RecordNotExist);
    SetIsNewRecord(false);
    m_isFirstDetail = false;
    pcInventory->setCurrentWidget(tsGeneral);
    // The allocation tab is offered only when the session has a sync number, and for stored
    // records alone: DoPrepareNewRecord hides it.
    m_details->pcDetail->setTabVisible(m_details->pcDetail->indexOf(m_details->tsSyncAllocation), m_context.syncGuidNo > 0);
}

// ---------------------------------------------------------------------------
// Filling the controls

void TfmInventory::DoAssignControlValues()
{
    m_fields->AssignControlValues();
}

// Refills the grid and widens the caller's range to the earliest start and latest end; invalid
// dates are skipped. Rows of 1 to 3 March and 2 to 8 March give 1 March and 8 March. The range is
// not reset here, so callers pass null values to begin afresh. The walk uses the dataset's own
// cursor and leaves it at the end.
void TfmInventory::fillItineraryGrid(QDateTime &rangeStart, QDateTime &rangeEnd)
{
    DataSet &itin = m_inv->cdsInvItin();
    grItinerary->setRowCount(0);
    for (itin.first(); !itin.eof(); itin.next()) {
        const QDateTime start = itin.fieldByName(InventoryItinCols::STARTDATETIME).value().toDateTime();
        const QDateTime end = itin.fieldByName(InventoryItinCols::ENDDATETIME).value().toDateTime();
        if (start.isValid() && (!rangeStart.isValid() || start < rangeStart))
            rangeStart = start;
        if (end.isValid() && (!rangeEnd.isValid() || end > rangeEnd))
            rangeEnd = end;
        const int r = grItinerary->rowCount();
        grItinerary->insertRow(r);
        grItinerary->setItem(r, 0, new QTableWidgetItem(start.isValid() ? QLocale().toString(start, QLocale::ShortFormat) : QString()));
        grItinerary->setItem(r, 1, new QTableWidgetItem(InvValues::textOf(itin, InventoryItinCols::STARTCITYNAME)));
        grItinerary->setItem(r, 2, new QTableWidgetItem(end.isValid() ? QLocale().toString(end, QLocale::ShortFormat) : QString()));
        grItinerary->setItem(r, 3, new QTableWidgetItem(InvValues::textOf(itin, InventoryItinCols::ENDCITYNAME)));
    }
}

void TfmInventory::editItinerary()
{
    TfmInventoryItin window(*m_inv, m_context.cities, this);
    window.SetListController(m_context.listController);
    if (ReadOnlyMode())
        window.SetReadOnlyMode(true);
    // Nothing is refreshed when the window was cancelled or closed without a change.
    if (window.exec() != QDialog::Accepted || !window.DataChanged())
        return;
    // Marked as changed before the LoadingScope below begins; the date edits that follow are
    // consequences of the itinerary and not edits of their own.
    SetRecordChanged(true);
    QDateTime rangeStart, rangeEnd;
    fillItineraryGrid(rangeStart, rangeEnd);
    const LoadingScope loading(*this);
    const auto follow = [this](TDateEdit *edit, const QDateTime &value) {
        // A date up to 30 December 1899 counts as no date: the edit is blanked and opened for
        // typing. A later date is shown and the edit locked, because the itinerary then determines
        // it.
        const bool dated = value.isValid() && value.date() > QDate(1899, 12, 30);
        edit->SetValue(dated ? value.date() : QDate());
        setDateEnabled(edit, !dated);
    };
    follow(dtStartDate, rangeStart);
    follow(dtEndDate, rangeEnd);
}

// Rebuilds the grid from the details. DisableDetailMoves is raised while rows are removed and
// added, so that the grid's selection changes are not taken for the user moving to another detail.
// It is a counter, so nested sections work as long as each increase is matched by a decrease.
void TfmInventory::fillDetailGrid()
{
    DataSet details;
    ++m_details->DisableDetailMoves;
    grDetails->setRowCount(0);
    --m_details->DisableDetailMoves;
    // Without an open detail dataset the grid stays empty and no row is selected.
    if (!m_inv->cdsInvDet().isActive())
        return;
    ++m_details->DisableDetailMoves;
    // The walk runs on a cloned cursor, so the current row of cdsInvDet, which the detail editor
    // works on, does not move.
    details.cloneCursor(m_inv->cdsInvDet(), false, true);
    for (details.first(); !details.eof(); details.next()) {
        const int r = grDetails->rowCount();
        grDetails->insertRow(r);
        int column = 0;
        for (const char *field : {"INVENTORYDETAILNO", "QUANTITY", "DESCRIPTION", "CATEGORY", "SOLD", "AVAILABLE"})
            grDetails->setItem(r, column++, new QTableWidgetItem(InvValues::textOf(details, QLatin1String(field))));
    }
    --m_details->DisableDetailMoves;
    // Selects the row of the detail that is current in the dataset, since the rebuilt rows have
    // lost the earlier selection.
    m_details->selectGridDetail(m_details->currentDetailNo());
}

// The counters come from m_inv by record number and not from the grid, so m_inventoryNo must be up
// to date before this is called.
void TfmInventory::updateCounters()
{
    int total = 0, sold = 0, available = 0;
    m_inv->GetInventoryTotals(m_inventoryNo, total, sold, available);
    lbTotalBlocked->setText(QString::number(total));
    lbSold->setText(QString::number(sold));
    lbAvailable->setText(QString::number(available));
}

void TfmInventory::ClearForm()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // The line edits inside combo boxes are skipped, because their boxes are reset below, and
        // the detail quantity keeps its value.
        if (edit != m_details->edDetailQuantity && !qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->clear();
    }
    for (QComboBox *box : {cbVendor, cbProvider, cbCode, cbDestination, cbAircraftType, cbMealService,
                           cbDepartCityCode, cbDepartCityName, cbDepartTime, cbArriveCityCode, cbArriveCityName,
                           cbArriveTime}) {
        // Both calls are needed: setCurrentIndex does nothing when the index is already -1, and
        // freely typed text would then remain.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // These boxes are not editable, so they are reset to their blank first entry.
    for (QComboBox *box : {cbRegion, cbDepositReference, cbDepositSign, cbFinalReference, cbFinalSign})
        box->setCurrentIndex(0);
    mmInvoiceRemarks->clear();
    mmAgentRemarks->clear();
    // This can fire the category handler, which marks the record as changed unless a LoadingScope
    // is alive.
    selectCategory(Cruise);
    m_destinationList.clear();
    for (int i = 0; i < clbDestination->count(); ++i)
        clbDestination->item(i)->setCheckState(Qt::Unchecked);
    // Reset after the boxes, because clearing cbDestination outside a LoadingScope sets this flag.
    m_destinationChanged = false;
}

// Read-only mode wins over the date rules: a request to enable an edit then leaves it disabled.
void TfmInventory::setDateEnabled(TDateEdit *edit, bool enabled)
{
    edit->setEnabled(enabled && !ReadOnlyMode());
}

// ---------------------------------------------------------------------------
// Date rules of the flight or train

void TfmInventory::departDateLeft()
{
    const QDate depart = dtDepartDate->Value();
    if (depart.isValid() && !dtArriveDate->Value().isValid()) {
        dtArriveDate->SetValue(depart);
        dtEndDate->SetValue(depart);
        setDateEnabled(dtEndDate, false);
    }
    if (depart.isValid()) {
        dtStartDate->SetValue(depart);
        setDateEnabled(dtStartDate, false);
    } else {
        dtStartDate->SetValue(QDate());
        setDateEnabled(dtStartDate, true);
    }
}

// The end date mirrors the arrival and is locked while there is one. A cleared arrival also clears
// the end date and opens it for typing.
void TfmInventory::arriveDateLeft()
{
    const QDate arrive = dtArriveDate->Value();
    dtEndDate->SetValue(arrive);
    setDateEnabled(dtEndDate, !arrive.isValid());
}

// ---------------------------------------------------------------------------
// Saving

qint64 TfmInventory::vendorNo() const
{
    const int index = ComboBoxFuncs::ItemNamedByText(cbVendor);
    return index >= 0 ? cbVendor->itemData(index).toLongLong() : 0;
}

// The typed text can name an item without being equal to it; the box then takes on the item's own
// text. Signals are blocked, so this correction does not count as an edit.
void TfmInventory::showChosenVendor()
{
    const int index = ComboBoxFuncs::ItemNamedByText(cbVendor);
    if (index >= 0 && cbVendor->currentText() != cbVendor->itemText(index)) {
        const QSignalBlocker quiet(cbVendor);
        cbVendor->setCurrentIndex(index);
        cbVendor->setEditText(cbVendor->itemText(index));
    }
}

// Runs the checks in order and stops at the first that fails, with a message and usually the focus
// on the control concerned. Exceptions from saving are shown here too, so OK and Apply only have
// to look at the result.
bool TfmInventory::ValidateAndSave()
{
    MessagePresenter &messages = MessagePresenter::instance();
    showChosenVendor();
    if (vendorNo() <= 0) {
        messages.showInformation(this, tr("No Matching Vendor Profiles Found."));
        // The General tab is brought up before the focus is set, because the control may lie on a
        // hidden page.
        pcInventory->setCurrentWidget(tsGeneral);
        cbVendor->setFocus();
        return false;
    }
    if (cbProvider->currentText().trimmed().isEmpty()) {
        messages.showInformation(this, lbProvider->text() + u' ' + tr("cannot be blank."));
        pcInventory->setCurrentWidget(tsGeneral);
        cbProvider->setFocus();
        return false;
    }
    // In a new record the first detail may exist only in the detail controls, so it is inserted
    // now. If the dataset is still empty afterwards, the save is refused below.
    if (m_isFirstDetail && m_inv->cdsInvDet().isEmpty())
        m_details->insertDetail();
    if (m_inv->cdsInvDet().isEmpty()) {
        messages.showInformation(this, tr("Detail Record required."));
        m_details->edDetailQuantity->setFocus();
        return false;
    }
    // Pending edits of the current detail are settled before saving; a false result stops the save
    // and keeps the window as it is.
    if (!m_details->promptSaveDetail())
        return false;
    try {
        return SaveRecord();
    } catch (const std::exception &error) {
        messages.showError(this, messageOf(error));
        return false;
    }
}

// Writes the controls into the datasets first and sends them in one ApplyUpdates; anything written
// after that call would miss this save. It raises on failure, so callers need a handler.
bool TfmInventory::SaveRecord()
{
    m_fields->writeHeader();
    if (m_destinationChanged)
        m_fields->writeDestinations();
    // Only Air and Rail keep their itinerary in this form's controls. The list for Cruise and Tour
    // is edited through m_inv by the itinerary window, so there is nothing to copy here.
    if (singleItinerary())
        m_fields->writeAirRailItinerary();
    try {
        m_inv->ApplyUpdates(tr("Inventory"));
    } catch (const std::exception &error) {
        throw Exception(messageOf(error));
    }
    // Cleared only after the update went through, so a failed save writes the destinations again
    // on the next attempt.
    m_destinationChanged = false;
    return TfmBaseTransactionRecord::SaveRecord();
}

// Saves, then clears the form and loads the record again, so the window shows what was stored and
// a new record turns into an existing one. The LoadingScope keeps the refill from counting as
// edits.
void TfmInventory::apply()
{
    if (!ValidateAndSave())
        return;
    try {
        const LoadingScope loading(*this);
        ResetForm();
        prepareView(m_inventoryNo);
        DoAssignControlValues();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    // Outside the try block on purpose: the save has succeeded by now, so the record counts as
    // unchanged even when loading it again failed.
    SetRecordChanged(false);
    RecordChangedColors(false);
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
}

// A new record reads "Inventory (New)". A stored one is described by its controls: category
// Cruise, vendor A, provider B and ID X1 give "Cruise: A - B (X1)". The text is therefore only
// right once the controls are filled.
QString TfmInventory::GetDefaultMenuItemText()
{
    if (IsNewRecord())
        return windowTitle() + QStringLiteral(" (") + tr("New") + u')';
    return cbTravelCategory->currentText() + QStringLiteral(": ") + cbVendor->currentText() + QStringLiteral(" - ")
        + cbProvider->currentText() + QStringLiteral(" (") + edInventoryID->text() + u')';
}

void TfmInventory::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            // The line edit inside a combo box follows its box, so it is not switched separately.
            if (!qobject_cast<QComboBox *>(w->parentWidget()))
                w->setEnabled(enabled);
        }
    }
    for (QPushButton *b : {btnDetailNew, btnDetailDelete, m_details->btnReallocate})
        b->setEnabled(enabled);
    clbDestination->setEnabled(enabled);
    frGroups->SetControlsReadOnly(!enabled);
    // Enabling the form is not enough for these two: Insert also needs changed detail controls,
    // and Update needs an existing detail as well.
    btnDetailInsert->setEnabled(enabled && m_details->DetailsChanged());
    btnDetailUpdate->setEnabled(enabled && m_details->DetailsChanged() && !m_inv->cdsInvDet().isEmpty());
    // The itinerary and itemize buttons stay usable in a disabled form so their contents can still
    // be looked at; editItinerary passes read-only mode on to its window.
    btnItinerary->setEnabled(true);
    m_details->btnItemize->setEnabled(true);
    // OK and Apply are only switched off here. Switching them on is left to RecordChangedColors,
    // which knows whether there is something to save.
    if (!enabled) {
        btnOK->setEnabled(false);
        btnApply->setEnabled(false);
    }
}

// Keeps the buttons in step with the changed state. Read-only mode holds OK and Apply disabled
// whatever is passed in, and the close button reads "Cancel" while there are changes to lose.
void TfmInventory::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    btnOK->setEnabled(changed && !ReadOnlyMode());
    btnApply->setEnabled(changed && !ReadOnlyMode());
    btnCancel->setText(changed ? tr("Cancel") : tr("Close"));
}

void TfmInventory::FormClose()
{
    // Raised without a matching decrease: the form is going away, so grid selection changes during
    // closing are no longer to be handled as detail moves.
    ++m_details->DisableDetailMoves;
    // Grid layouts and form state are saved before the base class closes the form, while the
    // controls still have their final sizes.
    m_lookups->saveGridLayouts();
    SaveFormState();
    TfmBaseTransactionRecord::FormClose();
}
