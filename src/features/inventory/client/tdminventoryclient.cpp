/*
 * Holds one inventory record with its details, itemized amounts, units, itinerary, destinations
 * and groups, and edits, copies, saves and deletes them. LoadInventory reads the record and binds
 * a cursor to each nested dataset; the methods that append, count and copy rows work on those
 * cursors. Changes reach the server through ApplyUpdates, or for several imported records together
 * through SaveContractInventories. When units are bound, BuildSyncAllocation sums them per detail
 * and database into an in-memory table, from which GetReallocationDBs makes its lists.
 */
#include "features/inventory/client/tdminventoryclient.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/server/inventorymethods.h"
#include "features/inventory/server/tdmserverinventory.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "platform/exception.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace InventoryDestinationCols = InventoryTables::InventoryDestinationCols;
namespace InventoryDetailCols = InventoryTables::InventoryDetailCols;
namespace InventoryInstanceCols = InventoryTables::InventoryInstanceCols;
namespace InventoryItemizeCols = InventoryTables::InventoryItemizeCols;
namespace InventoryItinCols = InventoryTables::InventoryItinCols;
namespace InventoryMarketingCols = InventoryTables::InventoryMarketingCols;

namespace {

// Names of the fields that hold child rows. Itemized amounts and units are nested in a detail row,
// the others in the main record.
const QString DetailNested = QStringLiteral("InventoryDetailQuery");
const QString ItemizeNested = QStringLiteral("InventoryItemizeQuery");
const QString InstanceNested = QStringLiteral("InventoryInstanceQuery");
const QString ItinNested = QStringLiteral("InventoryItinQuery");
const QString DestinationNested = QStringLiteral("InventoryDestinationQuery");
const QString MarketingNested = QStringLiteral("InventoryMarketingQuery");
const QString SortNo = QStringLiteral("SORTNO");
const QString Sold = QStringLiteral("SOLD");
const QString Available = QStringLiteral("AVAILABLE");
const QString InventoryLink = QStringLiteral("INVENTORY_LINKNO");
const QString DetailLink = QStringLiteral("INVENTORYDETAIL_LINKNO");
// From here on the names are columns of the allocation table. Some are spelled like a column of
// the details, but they belong to a different dataset.
const QString AllocDetail = QStringLiteral("INVENTORYDETAIL_LINKNO");
const QString AllocDatabase = QStringLiteral("SYNCDBGUIDNO");
const QString AllocTitle = QStringLiteral("DBTITLE");
const QString AllocAllocated = QStringLiteral("ALLOCATED");
const QString AllocAvailable = QStringLiteral("AVAILABLE");
const QString AllocActive = QStringLiteral("ISACTIVE");
const QString InventoryWord = QStringLiteral("Inventory");

// Null reads as 0, so callers cannot tell an empty number from a stored 0.
qint64 intOf(const DataSet &rows, const QString &field)
{
    const Field &f = rows.fieldByName(field);
    return f.isNull() ? 0 : f.asLargeInt();
}

void setValue(DataSet &rows, const QString &field, const QVariant &value)
{
    rows.fieldByName(field).setValue(value);
}

/**
 * The reason of a failed save: a refusal of the database's own inventory rules ("exception <n>", its
 * name, its text, where it was raised) is its text alone; any other reason stays as the server gave it.
 */
QString reasonOf(const std::exception &error)
{
    const QString reason = messageOf(error);
    const QStringList lines = reason.split(u'\n');
    // The bound leaves room for the name and the text after line i; a reason of fewer than three
    // lines never enters the loop.
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        // Anchored at the end only, so words in front of it on the same line, such as an error
        // prefix, do not prevent the match.
        static const QRegularExpression raised(QStringLiteral("exception \\d+$"));
        if (raised.match(lines.at(i)).hasMatch() && lines.at(i + 1).startsWith(QLatin1String("E_")))
            return lines.at(i + 2);
    }
    // The callers put such a prefix in front of the reason themselves; without this step one that
    // the server already added would appear twice.
    for (const QString &prefix : {QStringLiteral("Error Saving Inventory: "), QStringLiteral("Error Deleting Inventory: ")}) {
        if (reason.startsWith(prefix))
            return reason.mid(prefix.size());
    }
    return reason;
}

} // namespace

TdmInventoryClient::TdmInventoryClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    // The table must exist before the first load, because bindCursors either fills or empties it.
    createAllocation();
}

TdmInventoryClient::~TdmInventoryClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmInventoryClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerInventory>();
}

void TdmInventoryClient::createAllocation()
{
    FieldDefs defs;
    defs.add(AllocDetail, ftLargeint);
    defs.add(AllocDatabase, ftLargeint);
    defs.add(AllocTitle, ftString, 128);
    defs.add(AllocAllocated, ftInteger);
    defs.add(AllocAvailable, ftInteger);
    defs.add(AllocActive, ftString, 1);
    m_alloc.setFieldDefs(defs);
    m_alloc.createDataSet();
    // The table is a summary that is rebuilt from the units, so its changes need no log.
    m_alloc.setLogChanges(false);
    // Sorting by title also sets the order in which GetReallocationDBs lists the databases.
    m_alloc.setIndexFieldNames(AllocTitle);
}

// ---------------------------------------------------------------------------
// Loading

qint64 TdmInventoryClient::LoadInventory(qint64 RecNo, bool LoadInstance)
{
    // The cursors hang on fields of the record that is about to be replaced, so they are closed
    // before the load and bound again after it.
    for (DataSet *cursor : {&m_det, &m_item, &m_inst, &m_itin, &m_dest, &m_groups})
        cursor->close();
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), false);
    bindCursors(LoadInstance);
    return key;
}

// Binds the cursors to the record just loaded. Details come before itemized amounts and units,
// whose fields are taken from the detail cursor.
void TdmInventoryClient::bindCursors(bool loadInstance)
{
    DataSet &main = GetMainQueryDataset();
    m_itin.setDataSetField(&main.fieldByName(ItinNested));
    // The row number decides between rows with the same SORTNO, which keeps their order stable.
    m_itin.setIndexFieldNames(QStringLiteral("SORTNO;INVENTORYITINNO"));
    m_det.setDataSetField(&main.fieldByName(DetailNested));
    m_det.setIndexFieldNames(InventoryDetailCols::INVENTORYDETAILNO);
    m_groups.setDataSetField(&main.fieldByName(MarketingNested));
    m_dest.setDataSetField(&main.fieldByName(DestinationNested));
    m_item.setDataSetField(&m_det.fieldByName(ItemizeNested));
    m_item.setIndexFieldNames(QStringLiteral("SORTNO;INVENTORYITEMIZENO"));
    // With a database number set, the units are bound even when the caller did not ask for them,
    // as the allocation is counted from them.
    if (loadInstance || m_syncGuidNo > 0) {
        m_inst.setDataSetField(&m_det.fieldByName(InstanceNested));
        BuildSyncAllocation();
    } else {
        // Without units the allocation would still show the counts of the record loaded before.
        emptyDataSet(m_alloc);
    }
    updateMaxItinerarySortNo();
}

qint64 TdmInventoryClient::NewInventory()
{
    // The load answers the number for the new record and has to leave its row open, since the
    // values below are set without an append or edit.
    const qint64 key = LoadInventory(NewGeneratorRecNo, false);
    DataSet &main = GetMainQueryDataset();
    setValue(main, InventoryCols::INVENTORYNO, key);
    setValue(main, InventoryCols::GROUPPULL, QStringLiteral("N"));
    main.post();
    return key;
}

// Finds the highest SORTNO, from which AppendItinerary counts on: rows with 1, 4 and 2 give 4, and
// the next new row gets 5. No rows, or only empty numbers, give 0.
void TdmInventoryClient::updateMaxItinerarySortNo()
{
    m_maxItinerarySortNo = 0;
    if (!m_itin.isActive())
        return;
    DataSet rows;
    // Walking a clone leaves m_itin on its current row.
    rows.cloneCursor(m_itin, true);
    for (rows.first(); !rows.eof(); rows.next())
        m_maxItinerarySortNo = std::max(m_maxItinerarySortNo, int(intOf(rows, SortNo)));
}

// ---------------------------------------------------------------------------
// New rows

void TdmInventoryClient::AppendDetail()
{
    // A real number at once: the units the database makes for the detail are known by it.
    const qint64 detailNo = call(InventoryMethods::GetNewInventoryDetailNo);
    // The number is fetched before the append, so a failing server call leaves no half-filled row.
    // The new row stays open for the caller to fill and post.
    m_det.append();
    setValue(m_det, InventoryDetailCols::INVENTORYDETAILNO, detailNo);
    setValue(m_det, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
    setValue(m_det, Sold, 0);
    setValue(m_det, Available, 0);
}

// Links the new amount to the current row of m_det, so the wanted detail has to be current. The
// row is left open, with a temporary number as its key.
void TdmInventoryClient::AppendItemize()
{
    m_item.append();
    setValue(m_item, InventoryItemizeCols::INVENTORYITEMIZENO, GetNextTempRecNo());
    setValue(m_item, DetailLink, intOf(m_det, InventoryDetailCols::INVENTORYDETAILNO));
}

void TdmInventoryClient::AppendItinerary()
{
    m_itin.append();
    setValue(m_itin, InventoryItinCols::INVENTORYITINNO, GetNextTempRecNo());
    // The counter moves on even if the row is cancelled later; that leaves a gap in the numbers
    // but does not disturb the order.
    setValue(m_itin, SortNo, ++m_maxItinerarySortNo);
    setValue(m_itin, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
}

// Unlike the three methods above, this one and AppendGroup post their row, so nothing is left open
// when they return.
void TdmInventoryClient::AppendDestination(const QString &destination)
{
    m_dest.append();
    setValue(m_dest, InventoryDestinationCols::INVDESTINATIONNO, GetNextTempRecNo());
    setValue(m_dest, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
    setValue(m_dest, InventoryDestinationCols::DESTINATION, destination);
    m_dest.post();
}

void TdmInventoryClient::AppendGroup(const QString &groupName)
{
    m_groups.append();
    setValue(m_groups, InventoryMarketingCols::INVMARKETINGNO, GetNextTempRecNo());
    setValue(m_groups, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
    setValue(m_groups, InventoryMarketingCols::MARKETINGTYPE_LINKNO, 1);
    setValue(m_groups, InventoryMarketingCols::MARKETINGVALUE, groupName);
    m_groups.post();
}

// ---------------------------------------------------------------------------
// Counts

void TdmInventoryClient::GetInventoryTotals(qint64 InvNo, int &Total, int &Sold, int &Available)
{
    Q_UNUSED(InvNo)
    Total = 0;
    Sold = 0;
    if (m_det.isActive()) {
        DataSet rows;
        rows.cloneCursor(m_det, true);
        for (rows.first(); !rows.eof(); rows.next()) {
            Total += int(intOf(rows, InventoryDetailCols::QUANTITY));
            // The parameter Sold hides the field name of the same spelling, hence the leading
            // colons.
            Sold += int(intOf(rows, ::Sold));
        }
    }
    // Worked out from the sums and not read from the rows: quantities 10 and 5 with 3 and 1 sold
    // give 15, 4 and 11.
    Available = Total - Sold;
}

// Stops at the first detail with a sold unit, on a clone so that the current detail does not
// change. Without bound details the answer is false.
bool TdmInventoryClient::HasAnySold()
{
    if (!m_det.isActive())
        return false;
    DataSet rows;
    rows.cloneCursor(m_det, true);
    for (rows.first(); !rows.eof(); rows.next()) {
        if (intOf(rows, Sold) > 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The server module's operations

int TdmInventoryClient::OkToDeleteInventory(qint64 InvNo)
{
    return call(InventoryMethods::OkToDeleteInventory, InvNo);
}

int TdmInventoryClient::OkToDeleteInvDetail(qint64 InvNo)
{
    return call(InventoryMethods::OkToDeleteInvDetail, InvNo);
}

qint64 TdmInventoryClient::GetInstanceInventoyNo(qint64 InvInstanceNo)
{
    return call(InventoryMethods::GetInstanceInventoyNo, InvInstanceNo);
}

// Only the server is told; the details and the allocation loaded here keep their old counts until
// the next load.
void TdmInventoryClient::ReallocateInventory(qint64 InvDetailNo, qint64 FromGUID, qint64 ToGUID, int Qty)
{
    call(InventoryMethods::ReallocateInventory, InvDetailNo, FromGUID, ToGUID, Qty);
}

QList<qint64> TdmInventoryClient::SaveContractInventories(const std::vector<TdmInventoryClient *> &contracts)
{
    if (contracts.empty())
        return {};
    JsonArray changes;
    for (TdmInventoryClient *contract : contracts) {
        DataSet &record = contract->GetMainQueryDataset();
        // A record still being edited is posted first, so that its last values are part of the
        // changes read below.
        if (record.state() == DataSetState::Edit || record.state() == DataSetState::Insert)
            record.post();
        std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(record);
        // A record without changes gives no value and is left out of the array.
        if (delta)
            changes.push_back(std::move(delta->value));
    }
    try {
        // All changes travel in a single call over the first contract's module; the other modules
        // only supply their data.
        return contracts.front()->call(InventoryMethods::ImportGroupContracts, arrayToJson(changes));
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("Error Saving Inventory: ") + reasonOf(error));
    }
}

void TdmInventoryClient::DeleteInventoryDetailRecord(qint64 InvNo, qint64 recno)
{
    try {
        LoadInventory(InvNo, false);
        // A detail that is no longer there is not an error: nothing is deleted and nothing is
        // sent.
        if (m_det.locate(InventoryDetailCols::INVENTORYDETAILNO, {recno})) {
            m_det.deleteRow();
            ApplyUpdates(InventoryWord);
        }
    } catch (const std::exception &error) {
        // Closed on failure as well as on success, so a deletion that was refused does not stay
        // behind as a pending change in this module.
        GetMainQueryDataset().close();
        throw Exception(QStringLiteral("Error Saving Inventory: ") + reasonOf(error));
    }
    GetMainQueryDataset().close();
}

// Deletes through a fresh load of the record, which replaces whatever this module held. A number
// without a record does nothing, and a failure of the load is reported as a deletion error too.
void TdmInventoryClient::DeleteInventoryRecord(qint64 recno)
{
    try {
        LoadInventory(recno, false);
        DataSet &main = GetMainQueryDataset();
        if (!main.isEmpty()) {
            main.deleteRow();
            ApplyUpdates(InventoryWord);
        }
    } catch (const std::exception &error) {
        GetMainQueryDataset().close();
        throw Exception(QStringLiteral("Error Deleting Inventory: ") + reasonOf(error));
    }
    GetMainQueryDataset().close();
}

// ---------------------------------------------------------------------------
// Copying and ordering

void TdmInventoryClient::copyRowFields(DataSet &Source, DataSet &Target, const QStringList &Excluded)
{
    // A row that was just appended is already open; only a row at rest has to be put into edit
    // mode.
    if (Target.state() == DataSetState::Browse)
        Target.edit();
    // Goes by the fields of the target, so a field that only the source has is ignored and one
    // that only the target has keeps its value.
    for (int i = 0; i < Target.fieldCount(); ++i) {
        Field &target = Target.field(i);
        const QString name = target.fieldName().toUpper();
        // Nested rows need keys and links of their own, so the callers copy them row by row.
        if (target.dataType() == ftDataSet || Excluded.contains(name, Qt::CaseInsensitive))
            continue;
        const Field *source = Source.findField(name);
        if (!source)
            continue;
        target.setValue(source->value());
    }
    Target.post();
}

void TdmInventoryClient::CopyFromInventory(TdmInventoryClient &Source)
{
    DataSet &main = GetMainQueryDataset();
    DataSet &sourceMain = Source.GetMainQueryDataset();
    if (sourceMain.isEmpty())
        return;
    // The record keeps its own number, because the rows appended below take their link from it.
    copyRowFields(sourceMain, main, {InventoryCols::INVENTORYNO, QStringLiteral("VENDORNAME")});
    DataSet sourceDetails;
    sourceDetails.cloneCursor(Source.m_det, true);
    for (sourceDetails.first(); !sourceDetails.eof(); sourceDetails.next()) {
        AppendDetail();
        // Leaving out the two counts keeps the zeros set by AppendDetail: a detail with 8 units
        // sold is copied as one with none sold.
        copyRowFields(sourceDetails, m_det,
                      {InventoryDetailCols::INVENTORYDETAILNO, InventoryLink, Sold, Available});
        DataSet sourceItems;
        // Bound to the clone, so the amounts belong to the source detail this loop stands on, and
        // the source's own cursors do not move.
        sourceItems.setDataSetField(&sourceDetails.fieldByName(ItemizeNested));
        for (sourceItems.first(); !sourceItems.eof(); sourceItems.next()) {
            // Takes its link from the current row of m_det, which is the detail copied just above.
            AppendItemize();
            copyRowFields(sourceItems, m_item, {QStringLiteral("INVENTORYITEMIZENO"), DetailLink});
        }
    }
    m_det.first();
    // Copies one kind of child row. The append callback has to leave the new row current with its
    // key and link set, since exactly these two are excluded from the copy.
    const auto copyAll = [&](DataSet &from, DataSet &to, const QString &key, const auto &append) {
        DataSet rows;
        rows.cloneCursor(from, true);
        for (rows.first(); !rows.eof(); rows.next()) {
            append();
            copyRowFields(rows, to, {key, InventoryLink});
        }
    };
    copyAll(Source.m_itin, m_itin, QStringLiteral("INVENTORYITINNO"), [this] { AppendItinerary(); });
    // AppendDestination is not used, because it posts a finished row; here the row stays open
    // until copyRowFields has filled it. The groups below are handled the same way.
    copyAll(Source.m_dest, m_dest, QStringLiteral("INVDESTINATIONNO"), [this] {
        m_dest.append();
        setValue(m_dest, InventoryDestinationCols::INVDESTINATIONNO, GetNextTempRecNo());
        setValue(m_dest, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
    });
    copyAll(Source.m_groups, m_groups, QStringLiteral("INVMARKETINGNO"), [this] {
        m_groups.append();
        setValue(m_groups, InventoryMarketingCols::INVMARKETINGNO, GetNextTempRecNo());
        setValue(m_groups, InventoryLink, intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO));
    });
    // The copy also overwrites SORTNO. Source rows numbered 3 and 7 leave the counter at 2 in an
    // empty target, and reading the rows again raises it to 7.
    updateMaxItinerarySortNo();
}

// Moves the current row one place by exchanging its SORTNO with that of its neighbour: moving the
// last of 1, 2, 3 up turns it into 2 and its neighbour into 3. Answers false when there is no
// neighbour on that side.
bool TdmInventoryClient::MoveSortNo(DataSet &Rows, bool MoveUp)
{
    if (!Rows.isActive() || Rows.recordCount() < 2)
        return false;
    // Row numbers count from 1, so 1 is the top and recordCount the bottom.
    const int at = Rows.recNo();
    if ((MoveUp && at <= 1) || (!MoveUp && at >= Rows.recordCount()))
        return false;
    const Bookmark current = Rows.bookmark();
    const QVariant mine = Rows.fieldByName(SortNo).value();
    if (MoveUp)
        Rows.prior();
    else
        Rows.next();
    const QVariant theirs = Rows.fieldByName(SortNo).value();
    Rows.edit();
    setValue(Rows, SortNo, mine);
    Rows.post();
    // Posting a new SORTNO can move a row within the sorted set, so the first row is found again
    // by its bookmark and not by stepping back. The cursor ends on the row that was moved.
    Rows.gotoBookmark(current);
    Rows.edit();
    setValue(Rows, SortNo, theirs);
    Rows.post();
    return true;
}

// ---------------------------------------------------------------------------
// Allocation

void TdmInventoryClient::BuildSyncAllocation()
{
    // A filter left from the last detail could hide the rows of other details from the emptying.
    m_alloc.setFiltered(false);
    emptyDataSet(m_alloc);
    if (!m_det.isActive())
        return;
    struct Counts
    {
        // Counts every unit of the detail in that database; available counts just those whose
        // SHAREQTY is 1.
        int allocated = 0;
        int available = 0;
    };
    // By detail and database: one look-up per unit.
    QHash<QPair<qint64, qint64>, Counts> counts;
    // A QHash has no dependable order, so the keys are also kept in the order they were first met.
    QList<QPair<qint64, qint64>> order;
    DataSet details;
    details.cloneCursor(m_det, true);
    for (details.first(); !details.eof(); details.next()) {
        DataSet units;
        units.setDataSetField(&details.fieldByName(InstanceNested));
        for (units.first(); !units.eof(); units.next()) {
            const QPair<qint64, qint64> key{intOf(details, InventoryDetailCols::INVENTORYDETAILNO),
                                            intOf(units, InventoryInstanceCols::SYNCDBGUID_LINKNO)};
            // Detail 5 with two units in database 1, one of them with SHAREQTY 1, and one such
            // unit in database 2 gives two rows: 2 allocated and 1 available, then 1 and 1.
            auto found = counts.find(key);
            if (found == counts.end()) {
                found = counts.insert(key, {});
                order << key;
            }
            ++found->allocated;
            if (intOf(units, InventoryInstanceCols::SHAREQTY) == 1)
                ++found->available;
        }
    }
    // Keeps attached controls from following each appended row.
    m_alloc.disableControls();
    for (const auto &key : order) {
        const Counts &c = counts.value(key);
        m_alloc.append();
        setValue(m_alloc, AllocDetail, key.first);
        setValue(m_alloc, AllocDatabase, key.second);
        const auto database = std::find_if(m_syncDatabases.cbegin(), m_syncDatabases.cend(),
                                           [&](const SyncDatabase &d) { return d.number == key.second; });
        if (database != m_syncDatabases.cend()) {
            setValue(m_alloc, AllocTitle, database->title);
            setValue(m_alloc, AllocActive, database->active ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            // A database missing from the list gets no title and counts as active.
            setValue(m_alloc, AllocActive, QStringLiteral("Y"));
        }
        setValue(m_alloc, AllocAllocated, c.allocated);
        setValue(m_alloc, AllocAvailable, c.available);
        m_alloc.post();
    }
    m_alloc.enableControls();
    m_det.first();
    // Starts with the rows of the first detail; without details the filter stays off.
    FilterSyncAlloc(m_det.isEmpty() ? -1 : intOf(m_det, InventoryDetailCols::INVENTORYDETAILNO));
}

// Limits the allocation to one detail, with a filter such as INVENTORYDETAIL_LINKNO=12. A negative
// number shows the rows of all details.
void TdmInventoryClient::FilterSyncAlloc(qint64 DetailNo)
{
    if (DetailNo < 0) {
        m_alloc.setFiltered(false);
        return;
    }
    m_alloc.setFilter(AllocDetail + u'=' + QString::number(DetailNo));
    m_alloc.setFiltered(true);
}

bool TdmInventoryClient::GetReallocationDBs(QStringList &L, QList<qint64> &LObjects, QStringList &LInactive,
                                            QList<qint64> &LInactiveObjects)
{
    // Each list of texts runs parallel to its list of numbers, so they are cleared and filled
    // together.
    L.clear();
    LObjects.clear();
    LInactive.clear();
    LInactiveObjects.clear();
    bool movable = false;
    // Reads through the current filter, so the answer covers the detail that FilterSyncAlloc was
    // last called for.
    for (m_alloc.first(); !m_alloc.eof(); m_alloc.next()) {
        const qint64 database = intOf(m_alloc, AllocDatabase);
        const qint64 available = intOf(m_alloc, AllocAvailable);
        const bool active = m_alloc.fieldByName(AllocActive).asString() == QLatin1String("Y");
        // The program's own database can give units only if it has some available. Another
        // database counts when it is inactive, even with 0 available, and never while it is
        // active.
        if (database == m_syncGuidNo ? available > 0 : !active)
            movable = true;
        const QString text = m_alloc.fieldByName(AllocTitle).asString() + QStringLiteral(" - Avail: ")
            + QString::number(available);
        (active ? L : LInactive) << text;
        (active ? LObjects : LInactiveObjects) << database;
    }
    return movable;
}

// ---------------------------------------------------------------------------
// Pulling into a reservation

bool TdmInventoryClient::LocateInventoryDetail(qint64 InventoryNo, qint64 InvDetailNo)
{
    DataSet &main = GetMainQueryDataset();
    // One module serves a whole pull: a record other than the loaded one is read with its units first.
    if (InventoryNo > 0 && (!main.isActive() || main.isEmpty() || intOf(main, InventoryCols::INVENTORYNO) != InventoryNo))
        LoadInventory(InventoryNo, true);
    // The load may have found no record, so the result is checked again. A number of 0 or less
    // starts no load but is still compared.
    if (!main.isActive() || main.isEmpty() || intOf(main, InventoryCols::INVENTORYNO) != InventoryNo)
        return false;
    if (!m_det.isActive())
        return false;
    // When the cursor already stands on the detail, it is left untouched.
    if (!m_det.isEmpty() && intOf(m_det, InventoryDetailCols::INVENTORYDETAILNO) == InvDetailNo)
        return true;
    return m_det.locate(InventoryDetailCols::INVENTORYDETAILNO, {InvDetailNo});
}

// Speaks of the current detail, so LocateInventoryDetail has to succeed first; without a current
// detail the answer is 0.
int TdmInventoryClient::AvailableCount()
{
    return m_det.isActive() && !m_det.isEmpty() ? int(intOf(m_det, Available)) : 0;
}

void TdmInventoryClient::RefreshAvailability(qint64 InventoryNo)
{
    // Reloading binds the cursors anew, so the detail is remembered by its number and looked up
    // again afterwards.
    const qint64 detail = m_det.isActive() && !m_det.isEmpty() ? intOf(m_det, InventoryDetailCols::INVENTORYDETAILNO) : -1;
    LoadInventory(InventoryNo, true);
    if (detail > 0)
        m_det.locate(InventoryDetailCols::INVENTORYDETAILNO, {detail});
}

bool TdmInventoryClient::ApplyAllocation()
{
    // The database counts a unit sold when the reservation that links it is saved; what is left here is to
    // find out whether a unit taken was sold by someone else since the load.
    m_lastServerError.clear();
    QList<qint64> taken;
    DataSet details;
    details.cloneCursor(m_det, true);
    for (details.first(); !details.eof(); details.next()) {
        DataSet units;
        units.setDataSetField(&details.fieldByName(InstanceNested));
        for (units.first(); !units.eof(); units.next()) {
            const Field &share = units.fieldByName(InventoryInstanceCols::SHAREQTY);
            // A unit was taken here if it was loaded with SHAREQTY 1 and now has 0. One that
            // already had 0 at the load is not counted.
            if (share.asInteger() == 0 && share.oldValue().toInt() == 1)
                taken << intOf(units, InventoryInstanceCols::INVENTORYINSTANCENO);
        }
    }
    if (taken.isEmpty())
        return true;
    const qint64 inventoryNo = intOf(GetMainQueryDataset(), InventoryCols::INVENTORYNO);
    // Reads the stored state into a separate dataset, so the changes in the loaded record stay in
    // place for the comparison.
    CopyRecord(inventoryNo);
    DataSet &stored = CopyDataset();
    DataSet storedDetails;
    storedDetails.setDataSetField(&stored.fieldByName(DetailNested));
    for (storedDetails.first(); !storedDetails.eof(); storedDetails.next()) {
        DataSet units;
        units.setDataSetField(&storedDetails.fieldByName(InstanceNested));
        for (units.first(); !units.eof(); units.next()) {
            // If units 4 and 5 were taken here and the stored record now has 0 for unit 5, someone
            // else sold it in between. One such unit is enough to refuse the whole allocation.
            if (taken.contains(intOf(units, InventoryInstanceCols::INVENTORYINSTANCENO))
                && intOf(units, InventoryInstanceCols::SHAREQTY) == 0) {
                m_lastServerError = QStringLiteral("Inventory Already Sold");
                return false;
            }
        }
    }
    return true;
}

void TdmInventoryClient::ReleaseShares(const QList<qint64> &InstanceNos)
{
    // Nothing was stored as taken: a unit is sold only by the reservation saved with its link.
    Q_UNUSED(InstanceNos)
}
