/*
 * Turns supplier text holding an INVENTORYLIST block into inventory records, in two passes driven
 * by ImportXML. The first pass, readContracts, checks all contracts and settles their vendors with
 * the user, before any record exists. The second fills one TdmInventoryClient per contract through
 * writeContract and writeDetails, and a single call then saves them together. A bad travel
 * category or an oversized quantity throws, while an unreadable text, an unsettled vendor or a
 * known group ID makes ImportXML return false. Amounts below zero that were read as 0 don't stop
 * the import but are collected in m_warnings.
 */
#include "features/inventory/client/groupcontractimport.h"

#include "client/tdmbaselocaldsprovider.h"
#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/itemizedamounts.h"
#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/client/tdmselectinventoryclient.h"
#include "features/inventory/model/inventorycolumns.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "platform/exception.h"
#include "util/displaytexts.h"
#include "util/filefuncs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <limits>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace DetailCols = InventoryTables::InventoryDetailCols;
namespace ItemizeCols = InventoryTables::InventoryItemizeCols;
namespace ItinCols = InventoryTables::InventoryItinCols;

namespace {

Q_LOGGING_CATEGORY(lcContract, "kestrovane.inventory.contract")

const QString ListOpen = QStringLiteral("<INVENTORYLIST>");
const QString ListClose = QStringLiteral("</INVENTORYLIST>");

// A missing element reads as an empty text, so callers treat absent and empty alike.
QString textOf(const SupplierXmlNode &element, const QString &name)
{
    const SupplierXmlNode *child = element.child(name);
    return child ? child->text() : QString();
}

// Surrounding blanks are allowed, but "12.5", an empty text or a number beyond 64 bits fails. On
// failure value is overwritten with 0, so callers must look at the result before using it.
bool wholeNumber(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

/// How a text reads as a whole number that must lie within ±`limit`.
enum class Whole { NotANumber, Fits, TooLarge };

// With a limit of 2147483647, " 5 " fits, "3000000000" parses but is too large, and "12a" is no
// number. Twenty nines don't parse either, yet the pattern recognises them as digits, so they
// count as too large. The callers need this difference because they treat the two failures
// differently.
Whole wholeNumberWithin(const QString &text, qint64 limit, qint64 &value)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
    if (wholeNumber(text, value))
        return value >= -limit && value <= limit ? Whole::Fits : Whole::TooLarge;
    value = 0;
    // Digits beyond what 64 bits hold are a number all the same, only a too large one.
    return digits.match(text.trimmed()).hasMatch() ? Whole::TooLarge : Whole::NotANumber;
}

constexpr qint64 IntegerColumnLimit = std::numeric_limits<qint32>::max();
// An item amount keeps its quantity in hundredths of a unit.
constexpr qint64 ItemQuantityLimit = IntegerColumnLimit / 100;

// Gives midnight of that day, or a null QDateTime if the text is no valid date.
QDateTime dateOf(const QString &text)
{
    const QDate date = TidewireFuncs::MMDDYYYYToDate(text);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void set(DataSet &rows, const QString &column, const QVariant &value)
{
    rows.fieldByName(column).setValue(value);
}

// Money columns keep a Currency; the others take the hundredths as they are.
void setCents(DataSet &rows, const QString &column, qint64 cents)
{
    Field &field = rows.fieldByName(column);
    if (field.isMoney())
        field.setAsAmount(Currency::fromCents(cents));
    else
        field.setValue(cents);
}

// Writes the column even if the element is missing, which stores an empty text. setDate and
// setNumber differ: they leave the column as it was when there is nothing readable.
void setText(DataSet &rows, const SupplierXmlNode &element, const QString &name, const QString &column)
{
    set(rows, column, textOf(element, name));
}

void setDate(DataSet &rows, const SupplierXmlNode &element, const QString &name)
{
    const QDateTime date = dateOf(textOf(element, name));
    if (date.isValid())
        set(rows, name, date);
}

void setNumber(DataSet &rows, const SupplierXmlNode &element, const QString &name)
{
    qint64 value = 0;
    if (wholeNumber(textOf(element, name), value))
        set(rows, name, value);
}

// A time without a readable date is dropped, since there is no day to put it on.
QDateTime dateTimeOf(const SupplierXmlNode &element, const QString &dateName, const QString &timeName)
{
    const QDateTime date = dateOf(textOf(element, dateName));
    if (!date.isValid())
        return {};
    return TidewireFuncs::AddHHMMTime(textOf(element, timeName), date);
}

// A null column gives a null QDate; writeContract relies on this to see which dates are still to
// be filled.
QDate dateOfColumn(DataSet &rows, const QString &column)
{
    const QVariant value = rows.fieldByName(column).value();
    return value.isNull() ? QDate() : value.toDateTime().date();
}

// The due triple: the reference 1 to 4 carries its sign and days.
void setDueTriple(DataSet &rows, const SupplierXmlNode &element, const QString &prefix)
{
    // The three names are built from the prefix: DEPOSITDUE gives DEPOSITDUEREFERENCE,
    // DEPOSITDUEPLUSMINUS and DEPOSITDUENOOFDAYS. With a reference of 0, 5 or no number at all,
    // none of the three is written, so sign and days don't appear without their reference.
    qint64 reference = 0;
    if (!wholeNumber(textOf(element, prefix + QStringLiteral("REFERENCE")), reference) || reference < 1
        || reference > 4)
        return;
    set(rows, prefix + QStringLiteral("REFERENCE"), reference);
    setText(rows, element, prefix + QStringLiteral("PLUSMINUS"), prefix + QStringLiteral("PLUSMINUS"));
    setNumber(rows, element, prefix + QStringLiteral("NOOFDAYS"));
}

} // namespace

struct GroupContractImport::Contract
{
    // Points into the tree owned by root in ImportXML, so a Contract must not outlive that tree.
    const SupplierXmlNode *element = nullptr;
    qint64 vendorNo = 0;
    int travelCategory = 0;
    QString where;
};

GroupContractImport::GroupContractImport(TDMAppServerClient &connection, GroupContractPrompts &prompts)
    : m_connection(connection), m_prompts(prompts), m_documentsFolder(GetProductDocumentsFolder())
{
}

GroupContractImport::~GroupContractImport() = default;

// Returns the block with both tags, or an empty text if either is missing. The tags match in any
// letter case, but the opening one only without attributes. In
// "abc<INVENTORYLIST>x</INVENTORYLIST>z" the block starts at 3 and the closing tag at 19, so 19 +
// 16 - 3 = 32 characters are taken.
QString GroupContractImport::CutContract(const QString &text)
{
    const qsizetype start = text.indexOf(ListOpen, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(ListClose, start, Qt::CaseInsensitive);
    if (end < 0)
        return {};
    return text.mid(start, end + ListClose.size() - start);
}

QString GroupContractImport::SaveContractXML(const QString &text, const QString &documentsFolder)
{
    // The subfolder must exist already; it isn't created here. An empty documentsFolder is refused
    // as well, because the path would otherwise resolve against the working directory.
    const QDir folder(QDir(documentsFolder).filePath(QStringLiteral("GroupInventory")));
    if (documentsFolder.isEmpty() || !folder.exists())
        return {};
    // A copy made on 5 March at 14:07:09 is named GroupInventoryXML0305140709.xml. Truncate
    // replaces a file that already has the name.
    const QString path = folder.filePath(QStringLiteral("GroupInventoryXML")
                                         + QDateTime::currentDateTime().toString(QStringLiteral("MMddHHmmss"))
                                         + QStringLiteral(".xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    if (file.write(text.toUtf8()) < 0)
        return {};
    return path;
}

// Returns what AmountToCents makes of the text and adds a warning if a negative amount came out as
// 0. For "-$1,200.00" the sign check sees "-1200.00" once the dollar sign and comma are gone. An
// empty text, a plain "0" or text that is no number gives no warning.
qint64 GroupContractImport::amountOf(const SupplierXmlNode &element, const QString &name, const QString &where)
{
    const QString text = textOf(element, name).trimmed();
    const qint64 cents = TidewireFuncs::AmountToCents(text);
    if (cents == 0 && !text.isEmpty()) {
        QString plain = text;
        plain.remove(u'$').remove(u',');
        bool ok = false;
        if (plain.toDouble(&ok) < 0 && ok) {
            const QString warning = QStringLiteral("%1 of %2 is 0 or less: '%3' read as 0").arg(name, where, text);
            qCWarning(lcContract).noquote() << warning;
            m_warnings << warning;
        }
    }
    return cents;
}

bool GroupContractImport::ImportXML(const QString &text, qint64 providerNo)
{
    m_groupID.clear();
    m_warnings.clear();
    const QString contractText = CutContract(text);
    SupplierXmlNode root;
    if (contractText.isEmpty() || !SupplierXmlNode::Load(contractText, root) || root.isNull()) {
        m_prompts.Inform(QString::fromLatin1(NotAvailableText));
        return false;
    }
    // The result is ignored on purpose of flow: a copy that can't be written doesn't stop the
    // import. It comes before the checks, so contracts refused later leave a copy too.
    SaveContractXML(contractText, m_documentsFolder);

    std::vector<Contract> contracts;
    if (!readContracts(root, providerNo, contracts))
        return false;

    // modules owns the data modules, while records holds plain pointers to them for the save call.
    // Moving a unique_ptr into the vector doesn't move the object, so the pointers stay valid as
    // long as modules lives.
    std::vector<std::unique_ptr<TdmInventoryClient>> modules;
    std::vector<TdmInventoryClient *> records;
    for (const Contract &contract : contracts) {
        auto inventory = CreateClientDM<TdmInventoryClient>(&m_connection);
        inventory->SetSyncGuidNo(m_syncGuidNo);
        inventory->NewInventory();
        writeContract(contract, *inventory);
        records.push_back(inventory.get());
        modules.push_back(std::move(inventory));
    }

    // One answer applies to the whole file: " smith tour " becomes "SMITH TOUR" and is appended to
    // each record. An empty answer leaves the records without a group.
    const GroupContractPrompts::GroupChoice group = m_prompts.LinkToGroup();
    const QString groupText = group.text.trimmed().toUpper();
    if (!groupText.isEmpty()) {
        for (const auto &inventory : modules)
            inventory->AppendGroup(groupText);
    }
    // The whole file or nothing of it; a new group is made only for inventory that was saved.
    TdmInventoryClient::SaveContractInventories(records);
    if (!groupText.isEmpty() && group.isNewGroup)
        m_prompts.AddInventoryGroup(groupText);
    return true;
}

bool GroupContractImport::readContracts(const SupplierXmlNode &root, qint64 providerNo,
                                        std::vector<Contract> &contracts)
{
    // Both lists come from the same selection in the same order, so position pairs an element with
    // its category. ReadTravelCategories throws instead of skipping an element, which keeps the
    // lists equally long.
    const QList<const SupplierXmlNode *> elements = root.selectAll(u"INVENTORY");
    const QList<int> categories = ReadTravelCategories(root);
    auto select = CreateClientDM<TdmSelectInventoryClient>(&m_connection);
    int position = 0;
    for (const SupplierXmlNode *element : elements) {
        Contract contract{element, 0, categories.at(position), QStringLiteral("INVENTORY %1").arg(position + 1)};
        ++position;

        TVendorInfo info;
        info.ClearFields(0);
        // Without a VENDOR element the lookup still runs, with just the provider number set on top
        // of the cleared fields.
        if (const SupplierXmlNode *vendor = element->child(u"VENDOR")) {
            info.VendorID = textOf(*vendor, QStringLiteral("INTERFACEID"));
            info.VendorName = textOf(*vendor, QStringLiteral("VENDORNAME"));
            qint64 number = 0;
            if (wholeNumber(textOf(*vendor, QStringLiteral("TRAVELCATEGORY")), number) && number >= 1 && number <= 10)
                info.ResType = Display_Travelcategory::TravelCategoryToIndex(int(number));
            info.CourtesyTitle = textOf(*vendor, QStringLiteral("COURTESYTITLE"));
            info.FirstName = textOf(*vendor, QStringLiteral("FIRSTNAME"));
            info.LastName = textOf(*vendor, QStringLiteral("LASTNAME"));
            info.MiddleInit = textOf(*vendor, QStringLiteral("MIDDLENAME"));
            if (wholeNumber(textOf(*vendor, QStringLiteral("AIRLINENO")), number))
                info.AirlineNo = int(number);
            info.Salutation = textOf(*vendor, QStringLiteral("SALUTATION"));
            info.Remarks = textOf(*vendor, QStringLiteral("REMARKS"));
        }
        info.TidewireNo = providerNo;
        // FindVendor has to succeed and also leave a positive number in info. Otherwise the import
        // ends here, and contracts accepted earlier in the loop are not written either.
        if (!m_prompts.FindVendor(info) || info.VendorNo <= 0)
            return false;
        contract.vendorNo = info.VendorNo;

        const QString groupID = textOf(*element, QStringLiteral("GROUPID")).toUpper();
        // Set before the duplicate check, so after a refusal it names the group ID that was
        // refused. With several contracts it ends up with the last one read.
        m_groupID = groupID;
        if (!groupID.isEmpty() && select->HasVendorGroupID(contract.vendorNo, groupID)) {
            m_prompts.Inform(QString::fromLatin1(AlreadyImportedText));
            return false;
        }
        contracts.push_back(contract);
    }
    // A list without INVENTORY elements counts as a failed import.
    return !contracts.empty();
}

// Goes through all contracts before the first vendor lookup, so bad numbers surface before the
// user is asked anything. An empty category counts as no number and throws. The limit check is
// also what lets the cast to int keep the value.
QList<int> GroupContractImport::ReadTravelCategories(const SupplierXmlNode &root)
{
    QList<int> categories;
    for (const SupplierXmlNode *element : root.selectAll(u"INVENTORY")) {
        const QString where = QStringLiteral("INVENTORY %1").arg(categories.size() + 1);
        const QString category = textOf(*element, QStringLiteral("TRAVELCATEGORY"));
        qint64 categoryNo = 0;
        switch (wholeNumberWithin(category, IntegerColumnLimit, categoryNo)) {
        case Whole::NotANumber:
            throw Exception(QStringLiteral("TRAVELCATEGORY of %1 is not a number: '%2'").arg(where, category));
        case Whole::TooLarge:
            throw Exception(QStringLiteral("TRAVELCATEGORY of %1 is no travel category: '%2'").arg(where, category));
        case Whole::Fits:
            break;
        }
        checkQuantities(*element, where);
        categories.append(int(categoryNo));
    }
    return categories;
}

// Rejects only numbers that are too large. Missing or unreadable quantities pass, because
// writeDetails replaces them with 0 units for a detail and one unit for an item amount.
void GroupContractImport::checkQuantities(const SupplierXmlNode &element, const QString &where)
{
    int detailPosition = 0;
    for (const SupplierXmlNode *detail : element.selectAll(u"INVDETAILLIST/INVDETAIL")) {
        const QString detailWhere = QStringLiteral("INVDETAIL %1 of %2").arg(++detailPosition).arg(where);
        const QString units = textOf(*detail, QStringLiteral("QUANTITY"));
        qint64 value = 0;
        if (wholeNumberWithin(units, IntegerColumnLimit, value) == Whole::TooLarge)
            throw Exception(QStringLiteral("QUANTITY of %1 is more units than a line can hold: '%2'")
                                .arg(detailWhere, units.trimmed()));
        int itemPosition = 0;
        for (const SupplierXmlNode *item : detail->selectAll(u"ITEMAMOUNTLIST/ITEMAMOUNT")) {
            const QString count = textOf(*item, QStringLiteral("QUANTITY"));
            ++itemPosition;
            // The limit is lower than for details because the count is multiplied by 100 later:
            // 21474836 becomes 2147483600 and still fits 32 bits, while 21474837 would give
            // 2147483700, above 2147483647.
            if (wholeNumberWithin(count, ItemQuantityLimit, value) == Whole::TooLarge)
                throw Exception(QStringLiteral("QUANTITY of ITEMAMOUNT %1 of %2 is more than an item amount can hold: "
                                               "'%3'")
                                    .arg(itemPosition)
                                    .arg(detailWhere, count.trimmed()));
        }
    }
}

// Fills the main record first, then destinations, itinerary and details, and opens the main record
// a second time at the end. The missing dates and the duration can be settled only after the
// itinerary has been read.
void GroupContractImport::writeContract(const Contract &contract, TdmInventoryClient &inventory)
{
    const SupplierXmlNode &element = *contract.element;
    DataSet &main = inventory.inventoryRecord();
    main.edit();
    set(main, InventoryCols::VENDOR_LINKNO, contract.vendorNo);
    set(main, InventoryCols::TRAVELCATEGORY_LINKNO, contract.travelCategory);
    set(main, InventoryCols::GROUPPULL, QStringLiteral("Y"));
    setDate(main, element, InventoryCols::DATERESERVED);
    for (const QString &name :
         {QStringLiteral("SERVICEPROVIDERNAME"), QStringLiteral("SERVICEPROVIDERCODE"), QStringLiteral("DESCRIPTION"),
          QStringLiteral("INVENTORYID"), QStringLiteral("CONFIRMATIONNUMBER"), QStringLiteral("FLIGHTNO"),
          QStringLiteral("AIRCRAFTTYPE"), QStringLiteral("MEALSERVICE"), QStringLiteral("FLIGHTLENGTH"),
          QStringLiteral("AIRCRAFTLOCATOR"), QStringLiteral("MISCELLANEOUS"), QStringLiteral("ADDRLINE1"),
          QStringLiteral("ADDRLINE2"), QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("ZIP"),
          QStringLiteral("COUNTRY"), QStringLiteral("PHONE"), QStringLiteral("FAX"), QStringLiteral("INVOICEREMARKS"),
          QStringLiteral("AGENTREMARKS")})
        setText(main, element, name, name);
    set(main, InventoryCols::GROUPID, textOf(element, QStringLiteral("GROUPID")));
    for (const QString &name : {QStringLiteral("STARTDATE"), QStringLiteral("ENDDATE"), QStringLiteral("UTILIZATIONDATE"),
                                QStringLiteral("EXPIREDATE"), QStringLiteral("VENDEPOSITPAYDATE"),
                                QStringLiteral("VENFINALPAYDATE")})
        setDate(main, element, name);
    qint64 region = 0;
    if (wholeNumber(textOf(element, QStringLiteral("REGION")), region) && region >= 1 && region <= 11)
        set(main, InventoryCols::REGION_LINKNO, region);
    // The check-in time is stored as a moment on the start date, so without a readable STARTDATE
    // it isn't written.
    const QDateTime start = dateOf(textOf(element, QStringLiteral("STARTDATE")));
    if (start.isValid()) {
        const QDateTime checkIn = TidewireFuncs::AddHHMMTime(textOf(element, QStringLiteral("CHECKINTIME")), start);
        if (checkIn.isValid())
            set(main, InventoryCols::CHECKINTIME, checkIn);
    }
    setNumber(main, element, InventoryCols::SEGMENTMILEAGE);
    setNumber(main, element, InventoryCols::NOOFSTOPS);
    setDueTriple(main, element, QStringLiteral("DEPOSITDUE"));
    setDueTriple(main, element, QStringLiteral("FINALPAY"));
    main.post();

    for (const SupplierXmlNode *destination : element.selectAll(u"DESTINATIONLIST/DESTINATION"))
        inventory.AppendDestination(destination->text());

    QDate itinStart, itinEnd;
    bool first = true;
    DataSet &itin = inventory.cdsInvItin();
    for (const SupplierXmlNode *row : element.selectAll(u"ITINERARYLIST/ITINERARY")) {
        inventory.AppendItinerary();
        const QDateTime from = dateTimeOf(*row, QStringLiteral("STARTDATE"), QStringLiteral("STARTTIME"));
        const QDateTime to = dateTimeOf(*row, QStringLiteral("ENDDATE"), QStringLiteral("ENDTIME"));
        if (from.isValid())
            set(itin, ItinCols::STARTDATETIME, from);
        if (to.isValid())
            set(itin, ItinCols::ENDDATETIME, to);
        for (const QString &name : {QStringLiteral("STARTCITYCODE"), QStringLiteral("STARTCITYNAME"),
                                    QStringLiteral("STARTTERMINAL"), QStringLiteral("ENDCITYCODE"),
                                    QStringLiteral("ENDCITYNAME"), QStringLiteral("ENDTERMINAL"),
                                    QStringLiteral("DESCRIPTION")})
            setText(itin, *row, name, name);
        itin.post();
        // Keeps the earliest start date over all rows, and the lines below the latest end date.
        // Starts on 5, 3 and 9 June leave 3 June. A row without a readable date changes nothing,
        // even if it is the first.
        if (first || (from.isValid() && (!itinStart.isValid() || from.date() < itinStart)))
            itinStart = from.isValid() ? from.date() : itinStart;
        if (first || (to.isValid() && (!itinEnd.isValid() || to.date() > itinEnd)))
            itinEnd = to.isValid() ? to.date() : itinEnd;
        first = false;
    }

    writeDetails(element, contract.travelCategory, inventory, contract.where);

    // Dates given in the contract win; the itinerary's range only fills columns that are still
    // null.
    main.edit();
    if (dateOfColumn(main, InventoryCols::STARTDATE).isNull() && itinStart.isValid())
        set(main, InventoryCols::STARTDATE, QDateTime(itinStart, QTime(0, 0)));
    if (dateOfColumn(main, InventoryCols::ENDDATE).isNull() && itinEnd.isValid())
        set(main, InventoryCols::ENDDATE, QDateTime(itinEnd, QTime(0, 0)));
    qint64 duration = 0;
    if (wholeNumber(textOf(element, QStringLiteral("DURATION")), duration)) {
        set(main, InventoryCols::DURATION, duration);
    } else {
        // Reads the columns, not the elements, so dates just taken from the itinerary count too.
        // Both end days are included: 1 to 8 June is 7 days apart and gives 8. If either date is
        // missing, the duration isn't set.
        const QDate from = dateOfColumn(main, InventoryCols::STARTDATE);
        const QDate to = dateOfColumn(main, InventoryCols::ENDDATE);
        if (from.isValid() && to.isValid())
            set(main, InventoryCols::DURATION, from.daysTo(to) + 1);
    }
    main.post();
}

void GroupContractImport::writeDetails(const SupplierXmlNode &element, int travelCategory,
                                       TdmInventoryClient &inventory, const QString &where)
{
    // Each name serves twice, as the element to read and as the column to write, so the two have
    // to stay the same.
    static const QStringList Amounts = {
        QStringLiteral("PERPERSONBASE"),  QStringLiteral("PERPERSONTAX"),  QStringLiteral("PERPERSONCOMM"),
        QStringLiteral("SINGLESUPPBASE"), QStringLiteral("SINGLESUPPTAX"), QStringLiteral("SINGLESUPPCOMM"),
        QStringLiteral("ADULTSUPPBASE"),  QStringLiteral("ADULTSUPPTAX"),  QStringLiteral("ADULTSUPPCOMM"),
        QStringLiteral("CHILDSUPPBASE"),  QStringLiteral("CHILDSUPPTAX"),  QStringLiteral("CHILDSUPPCOMM"),
        QStringLiteral("UNITBASE"),       QStringLiteral("UNITTAX"),       QStringLiteral("UNITCOMM")};
    DataSet &details = inventory.cdsInvDet();
    DataSet &items = inventory.cdsInvItem();
    int detailPosition = 0;
    for (const SupplierXmlNode *detail : element.selectAll(u"INVDETAILLIST/INVDETAIL")) {
        const QString detailWhere = QStringLiteral("INVDETAIL %1 of %2").arg(++detailPosition).arg(where);
        inventory.AppendDetail();
        qint64 quantity = 0;
        set(details, DetailCols::QUANTITY, wholeNumber(textOf(*detail, QStringLiteral("QUANTITY")), quantity)
                                               ? quantity
                                               : 0);
        for (const QString &name : {QStringLiteral("DESCRIPTION"), QStringLiteral("CATEGORY"), QStringLiteral("DECK"),
                                    QStringLiteral("INVOICEREMARKS"), QStringLiteral("AGENTREMARKS")})
            setText(details, *detail, name, name);
        setText(details, *detail, QStringLiteral("MISCELLANEOUS"), DetailCols::MISC);
        setText(details, *detail, QStringLiteral("RATECODE"), DetailCols::GROUPRATECODE);
        for (const QString &name : Amounts)
            setCents(details, name, amountOf(*detail, name, detailWhere));
        // Posted before its item amounts are appended, and opened again below if they yield sums.
        details.post();

        ItemizedSum base, tax, comm;
        int sortNo = 0;
        for (const SupplierXmlNode *item : detail->selectAll(u"ITEMAMOUNTLIST/ITEMAMOUNT")) {
            const QString itemWhere = QStringLiteral("ITEMAMOUNT %1 of %2").arg(sortNo + 1).arg(detailWhere);
            inventory.AppendItemize();
            qint64 count = 0;
            // Quantities are kept in hundredths: a count of 3 becomes 300. A missing, unreadable
            // or zero count becomes 100, that is one unit, so the item still enters the sums.
            const qint64 itemQuantity =
                wholeNumber(textOf(*item, QStringLiteral("QUANTITY")), count) && count != 0 ? count * 100 : 100;
            // Only a lone "-" subtracts; a missing or different sign counts as plus.
            const bool plus = textOf(*item, QStringLiteral("PLUSMINUS")).trimmed() != QLatin1String("-");
            set(items, ItemizeCols::QUANTITY, itemQuantity);
            set(items, ItemizeCols::SORTNO, ++sortNo);
            setText(items, *item, QStringLiteral("DESCRIPTION"), ItemizeCols::DESCRIPTION);
            set(items, ItemizeCols::PLUSMINUS, plus ? QStringLiteral("T") : QStringLiteral("F"));
            // Filled in the order of the names below: base, tax, tax percent, commission,
            // commission percent. The sums pick positions 0, 1 and 3, so the percentages are
            // stored but not added up. Changing the list means adjusting those positions and the
            // array size.
            qint64 values[5] = {};
            int i = 0;
            for (const QString &name : {QStringLiteral("BASE"), QStringLiteral("TAX"), QStringLiteral("TAXPERCENT"),
                                        QStringLiteral("COMMISSION"), QStringLiteral("COMMPERCENT")}) {
                values[i] = amountOf(*item, name, itemWhere);
                setCents(items, name, values[i++]);
            }
            items.post();
            base.add(values[0], itemQuantity, plus);
            tax.add(values[1], itemQuantity, plus);
            comm.add(values[3], itemQuantity, plus);
        }
        // With item amounts, their sums replace the base, tax and commission read from the detail
        // itself. The category decides whether they go to the unit or the per-person columns, and
        // the other set keeps what the detail gave. Without items, all the detail's own amounts
        // stand.
        if (sortNo > 0) {
            const bool unit = IsUnitPricedCategory(travelCategory);
            details.edit();
            setCents(details, unit ? DetailCols::UNITBASE : DetailCols::PERPERSONBASE, base.cents());
            setCents(details, unit ? DetailCols::UNITTAX : DetailCols::PERPERSONTAX, tax.cents());
            setCents(details, unit ? DetailCols::UNITCOMM : DetailCols::PERPERSONCOMM, comm.cents());
            details.post();
        }
    }
}
