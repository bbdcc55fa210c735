/*
 * Describes the columns of the five inventory tables to the column catalogue. Register stores one
 * function per group under the name that column lists use, and the catalogue calls that function
 * with a list and a state when the group is added. Each function then adds its table's columns to
 * the list in that state, apart from a few columns whose state is worked out separately. Register
 * also hands over the captions of the tables.
 */
#include "features/inventory/client/inventorycolumngroups.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/columngroups.h"
#include "features/query/client/tkspcollist.h"

namespace {

using namespace CatalogueColumns;

// Adds the columns of the inventory record in the order written here. That is why the link columns
// stand between the others instead of in a block of their own.
void addInventory(TKSPColList &list, TColItemState S)
{
    const QString table = QStringLiteral("INVENTORY");
    const QString prefix = QStringLiteral("INVENTORY.");
    // Fixes list, state, table and prefix, so that the calls below name only fields and captions.
    // It captures by reference and must not outlive this function.
    const auto add = [&](std::initializer_list<CatColumn> columns) { AddAll(list, S, table, prefix, columns); };
    // The link columns are read for the program's own use, never offered.
    const auto addLink = [&](const char *field, const char *caption) {
        // The state is derived from S instead of passed on, so adding the group as visible does
        // not bring a link column into view.
        Add(list, HiddenWhenUsed(S), table, prefix, {}, {field, caption});
    };
    add({{"INVENTORYNO", "Inventory Record#"}, {"DATERESERVED", "Date Reserved"}});
    addLink("TRAVELCATEGORY_LINKNO", "Travel Category No");
    addLink("VENDOR_LINKNO", "Vendor No");
    // TRAVELCATEGORY and VENDOR state a text type of their own, while a column listed with just
    // field and caption leaves its type open.
    add({{"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
         {"VENDOR", "Vendor", NoFlag, CatType::Text},
         {"SERVICEPROVIDERNAME", "Service Provider"},
         {"SERVICEPROVIDERCODE", "Service Provider Code"}});
    addLink("SERVICEPROVIDER_LINKNO", "Service Provider No");
    add({{"INVENTORYID", "Inventory ID"},
         {"DURATION", "Duration"},
         {"STARTDATE", "Start Date"},
         {"ENDDATE", "End Date"},
         {"EXPIREDATE", "Expiration Date"},
         {"DESCRIPTION", "Description"},
         {"FLIGHTNO", "Flight #"},
         {"AIRCRAFTTYPE", "Aircfaft Type"},
         {"MEALSERVICE", "Meal Service"},
         {"FLIGHTLENGTH", "Flight Length"},
         {"CHECKINTIME", "Check-in Time"},
         {"SEGMENTMILEAGE", "Segment Mileage"},
         {"AIRCRAFTLOCATOR", "Aircraft Locator"},
         {"NOOFSTOPS", "No Of Stops"},
         {"MISCELLANEOUS", "Miscellaneous"},
         {"ADDRLINE1", "Address Line 1"},
         {"ADDRLINE2", "Address Line 2"},
         {"CITY", "City"},
         {"STATE", "State"},
         {"ZIP", "Zip Code"},
         {"COUNTRY", "Country"},
         {"PHONE", "Phone"},
         {"FAX", "Fax"},
         {"UTILIZATIONDATE", "Utilization Date"},
         {"DEPOSITDUEREFERENCE", "Deposit Due Reference"},
         {"DEPOSITDUEPLUSMINUS", "Deposit Due Plus/Minus"},
         {"DEPOSITDUENOOFDAYS", "Deposit Due No of Days"},
         {"FINALPAYREFERENCE", "Final Payment Reference"},
         {"FINALPAYPLUSMINUS", "Final Payment Plus Minus"},
         {"FINALPAYNOOFDAYS", "Final Payment No of Days"},
         {"INVOICEREMARKS", "Invoice Remarks", CaseSens},
         {"CONFIRMATIONNUMBER", "Confirmation #"},
         {"AGENTREMARKS", "Agent Remarks", CaseSens},
         {"REGION_LINKNO", "Region", Left},
         {"GROUPID", "Group ID"},
         {"GROUPPULL", "Group Inventory Pull"}});
}

void addInventoryDestination(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("INVENTORYDESTINATION"), QStringLiteral("INVENTORYDESTINATION."),
           {{"DESTINATION", "Destination"}});
}

void addInventoryDetail(TKSPColList &list, TColItemState S)
{
    // If the group is added as cisIncludedInSQL_NotVisibleToUser, the detail number alone becomes
    // cisVisibleToUserAndNotSelected; any other state reaches it unchanged.
    const QString table = QStringLiteral("INVENTORYDETAIL");
    const QString prefix = QStringLiteral("INVENTORYDETAIL.");
    // The detail number is offered whenever the group is used.
    Add(list, S == cisIncludedInSQL_NotVisibleToUser ? cisVisibleToUserAndNotSelected : S, table, prefix, {},
        {"INVENTORYDETAILNO", "Detail No"});
    // These take S as it is, so in a hidden group they stay hidden although the detail number is
    // offered.
    AddAll(list, S, table, prefix,
           {{"INVENTORY_LINKNO", "Inventory Record#"},
            {"QUANTITY", "Blocked"},
            {"DESCRIPTION", "Description"},
            {"CATEGORY", "Category"},
            {"DECK", "Deck"},
            {"MISC", "Misc"},
            {"UNITBASE", "Unit Base"},
            {"UNITTAX", "Unit Tax"},
            {"UNITCOMM", "Unit Comm"},
            {"PERPERSONBASE", "Per Person Base"},
            {"PERPERSONTAX", "Per Person Tax"},
            {"PERPERSONCOMM", "Per Person Comm"},
            {"SINGLESUPPBASE", "Single Sup Base"},
            {"SINGLESUPPTAX", "Single Sup Tax"},
            {"SINGLESUPPCOMM", "Single Sup Comm"},
            {"ADULTSUPPBASE", "Adult Sup Base"},
            {"ADULTSUPPTAX", "Adult Sup Tax"},
            {"ADULTSUPPCOMM", "Adult Sup Comm"},
            {"CHILDSUPPBASE", "Child Base"},
            {"CHILDSUPPTAX", "Child Tax"},
            {"CHILDSUPPCOMM", "Child Comm"},
            {"INVOICEREMARKS", "Invoice Remarks", CaseSens},
            {"AGENTREMARKS", "Agent Remarks", CaseSens},
            {"GROUPRATECODE", "Rate Code"}});
}

void addInventoryInstance(TKSPColList &list, TColItemState S)
{
    // Shown under the details, whose counts they are.
    const QString table = QStringLiteral("INVENTORYINSTANCE");
    // This is the one group whose prefix names a table other than its own. With INVENTORYINSTANCE
    // as prefix the counts would no longer stand under the details.
    const QString prefix = QStringLiteral("INVENTORYDETAIL.");
    AddAll(list, S, table, prefix,
           {{"INVDTLUSEDCOUNT", "Sold", NoFlag, CatType::Integer},
            {"INVDTLUNUSEDCOUNT", "Available", NoFlag, CatType::Integer}});
}

void addInventoryMarketing(TKSPColList &list, TColItemState S)
{
    // The column has no caption of its own; the text is passed separately, with the number outside
    // the translated words. The state is set again on the item that Add answers, so the column
    // ends up with exactly S.
    Add(list, S, QStringLiteral("INVENTORYMARKETING"), QStringLiteral("INVENTORYMARKETING."), {},
        {"MARKETINGVALUE", nullptr, Left | NotCase}, Tr("Group Name") + QStringLiteral(" 1"))
        ->ColState = S;
}

/// The words grid titles name the columns of these tables by.
constexpr struct
{
    // The table name as the groups above pass it. INVENTORYINSTANCE has the same caption as
    // INVENTORYDETAIL, which matches its counts being listed under the details.
    const char *table;
    // The macro only marks the text for translation and leaves the English words in the table, so
    // the translation has to be looked up in the context TKSPColList when the caption is used.
    const char *caption;
} Captions[] = {
    {"INVENTORY", QT_TRANSLATE_NOOP("TKSPColList", "Inventory")},
    {"INVENTORYDESTINATION", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Destination")},
    {"INVENTORYDETAIL", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Detail")},
    {"INVENTORYINSTANCE", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Detail")},
    {"INVENTORYMARKETING", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Marketing")},
};

} // namespace

namespace InventoryColumnGroups {

// Has to run before the first column list adds one of these groups by name. It only stores the
// functions; no column is made until a list asks for its group.
void Register()
{
    ColumnGroups::Register(Inventory, addInventory);
    ColumnGroups::Register(InventoryDestination, addInventoryDestination);
    ColumnGroups::Register(InventoryDetail, addInventoryDetail);
    ColumnGroups::Register(InventoryInstance, addInventoryInstance);
    ColumnGroups::Register(InventoryMarketing, addInventoryMarketing);
    for (const auto &c : Captions)
        ColumnGroups::RegisterCaption(c.table, c.caption);
}

} // namespace InventoryColumnGroups
