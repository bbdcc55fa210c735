/*
 * Loads, saves and answers questions about one inventory and its nested rows. The constructor
 * creates the queries; AfterCreateHook gives them their SQL and builds m_levels, which maps each
 * writable nested field to its insert, update and delete statements. GetData reads the header and
 * then the rows below it, while a save passes each changed row through BeforeUpdateRecordHook to
 * applyRow. ReallocateInventory and ImportGroupContracts open transactions of their own, and the
 * import sends every contract through the same ApplyUpdates path.
 */
#include "features/inventory/server/tdmserverinventory.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/model/inventorytables.h"
#include "features/inventory/server/inventoryrights.h"

#include "data/dataset/fielddefs.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace InventoryDetailCols = InventoryTables::InventoryDetailCols;
namespace InventoryInstanceCols = InventoryTables::InventoryInstanceCols;

namespace {

const QString RecNoParam = QStringLiteral("RecNo");
// The level table in AfterCreateHook spells these nested names again as plain literals, and
// levelOf matches on them, so a renamed field has to change in both places.
const QString DetailNested = QStringLiteral("InventoryDetailQuery");
const QString ItemizeNested = QStringLiteral("InventoryItemizeQuery");
const QString InstanceNested = QStringLiteral("InventoryInstanceQuery");
const QString ItinNested = QStringLiteral("InventoryItinQuery");
const QString DestinationNested = QStringLiteral("InventoryDestinationQuery");
const QString MarketingNested = QStringLiteral("InventoryMarketingQuery");
const QString VendorName = QStringLiteral("VENDORNAME");
const QString Sold = QStringLiteral("SOLD");
const QString Available = QStringLiteral("AVAILABLE");
// Lists the two computed fields for GetData, which must not select them as stored columns; keep it
// in step with Sold and Available.
const QString Counts = QStringLiteral("SOLD,AVAILABLE");
const QString DetailLink = QStringLiteral("INVENTORYDETAIL_LINKNO");
// moveUnit looks for this text in an error message to tell a sold unit from a real failure, so the
// wording matters.
const QString AlreadySold = QStringLiteral("Inventory Already Sold");
const QString ReallocateAction = QStringLiteral("ReallocateInventory");
const QString NegativeQuantity = QStringLiteral("The quantity cannot be below 0.");
const QString NotEnoughAvailable = QStringLiteral("Cannot re-allocate. Not enough available Inventory.");
const QString ImportAction = QStringLiteral("ImportGroupContracts");

// The cursor is tied to a field that `parent` owns, so the parent has to outlive it. Callers that
// walk several parent rows make a new cursor for each.
std::unique_ptr<DataSet> nestedRows(DataSet &parent, const QString &name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(name));
    return cursor;
}

void bindNumber(ServerQuery &query, const QString &name, qint64 value)
{
    query.paramByName(name).setAsLargeInt(value);
}

/// How the import's messages name a contract: "Contract 3 (group ID FJORD-3)".
QString contractName(int position, DataSet &contract)
{
    // Moves the contract's own cursor to its first row. An empty change set or a blank group ID
    // leaves just the position, as in "Contract 3".
    contract.first();
    const QString groupID = contract.eof() ? QString() : contract.fieldByName(InventoryCols::GROUPID).asString();
    const QString name = QStringLiteral("Contract %1").arg(position);
    return groupID.isEmpty() ? name : name + QStringLiteral(" (group ID %1)").arg(groupID);
}

/// Refuses any row of `rows`, at any depth, that is not a new one: an import only adds inventory.
void requireOnlyNewRows(DataSet &rows, const QString &contract)
{
    // All four states are named so that deleted rows are visited as well; a deletion hidden from
    // the walk would escape the check below.
    rows.setStatusFilter(UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted
                         | UpdateStatus::Deleted);
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.updateStatus() != UpdateStatus::Inserted)
            throw Exception(QStringLiteral("%1 changes stored inventory; a group contract only adds new inventory.")
                                .arg(contract));
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            // Only nested fields that may hold rows are opened. The call then repeats itself one
            // level down, from the header to its details and from a detail to its itemized rows
            // and units, with the same contract name for the message.
            if (field.dataType() != ftDataSet || !rows.mayHaveNestedRows(field))
                continue;
            DataSet nested;
            nested.setDataSetField(&field);
            requireOnlyNewRows(nested, contract);
        }
    }
}

/// Refuses a line of the contract that blocks more units than one line may.
void requireLinesWithinLimit(DataSet &contract, const QString &name)
{
    for (contract.first(); !contract.eof(); contract.next()) {
        auto lines = nestedRows(contract, DetailNested);
        // Starts again for each header row, so the message counts lines from 1 within their own
        // contract.
        int position = 0;
        for (lines->first(); !lines->eof(); lines->next()) {
            ++position;
            const qint64 units = lines->fieldByName(InventoryDetailCols::QUANTITY).asLargeInt();
            if (units > TdmServerInventory::MaxContractLineUnits)
                throw Exception(QStringLiteral("%1, line %2: %3 units are more than the %4 one line may block.")
                                    .arg(name)
                                    .arg(position)
                                    .arg(units)
                                    .arg(TdmServerInventory::MaxContractLineUnits));
        }
    }
}

} // namespace

// The query members are references, so each query has to be created here, before it has any SQL.
// The allocation and blocked-units queries only select, yet are of the read-write kind: they run
// inside the transaction of ReallocateInventory, which also updates.
TdmServerInventory::TdmServerInventory()
    : m_readHeader(CreateQuery(QStringLiteral("InventoryQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_existsQuery(CreateQuery(QStringLiteral("InventoryExistsQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_linkedQuery(CreateQuery(QStringLiteral("InventoryLinkedQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_detailCountQuery(CreateQuery(QStringLiteral("InventoryDetailCountQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_instanceOwnerQuery(CreateQuery(QStringLiteral("InstanceInventoryQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_allocQuery(CreateQuery(QStringLiteral("AllocInventoryQuery"), ServerQuery::TransactionKind::ReadWrite))
    , m_reallocQuery(CreateWriteQuery(QStringLiteral("ReAllocInventoryQuery")))
    , m_blockedQuery(CreateQuery(QStringLiteral("BlockedInventoryQuery"), ServerQuery::TransactionKind::ReadWrite))
{
}

TdmServerInventory::~TdmServerInventory() = default;

QString TdmServerInventory::GetGeneratorName() const
{
    return InventoryTables::Inventory.generatorName();
}

QString TdmServerInventory::GetTableName() const
{
    return InventoryTables::Inventory.tableName();
}

QString TdmServerInventory::GetPrimaryKeyFields() const
{
    return InventoryCols::INVENTORYNO;
}

void TdmServerInventory::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using namespace InventoryTables;
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, Inventory);
    // The nesting set up here is the record's shape: GetData reads into it by these names, and
    // readContracts gives it to every change set of an import.
    FieldDefs &details = addNested(fieldDefs, DetailNested);
    addDeclaredFields(details, InventoryDetail);
    addDeclaredFields(addNested(details, ItemizeNested), InventoryItemize);
    addDeclaredFields(addNested(details, InstanceNested), InventoryInstance);
    // The two counts, like VENDORNAME below, are no declared columns of their tables. GetData
    // computes them in its selects, and the level table names them as left out so that no insert
    // or update mentions them.
    details.add(Sold, ftInteger);
    details.add(Available, ftInteger);
    addDeclaredFields(addNested(fieldDefs, ItinNested), InventoryItin);
    addDeclaredFields(addNested(fieldDefs, DestinationNested), InventoryDestination);
    addDeclaredFields(addNested(fieldDefs, MarketingNested), InventoryMarketing);
    fieldDefs.add(VendorName, ftString, 80);
}

void TdmServerInventory::AfterCreateHook()
{
    using namespace InventoryTables;
    TdmServerBaseDSEditProvider::AfterCreateHook();
    struct Written
    {
        const char *nestedField;
        const TableDecl *table;
        const char *childLink;
        const char *statements;
        const char *leftOut;
    };
    // One row for each writable level. An empty nestedField marks the header, and childLink names
    // the column through which the rows below refer to the new key. Units have no row here, which
    // is why levelOf finds no level for them and nothing is written. The statement name may differ
    // from the field: rows of InventoryMarketingQuery are inserted by "InsertInvGroupsQuery".
    static const Written written[] = {
        {"", &Inventory, "INVENTORY_LINKNO", "", "VENDORNAME"},
        {"InventoryItinQuery", &InventoryItin, "", "InventoryItinQuery", ""},
        {"InventoryDestinationQuery", &InventoryDestination, "", "InventoryDestinationQuery", ""},
        {"InventoryMarketingQuery", &InventoryMarketing, "", "InvGroupsQuery", ""},
        {"InventoryDetailQuery", &InventoryDetail, "INVENTORYDETAIL_LINKNO", "InventoryDetailQuery", "SOLD,AVAILABLE"},
        {"InventoryItemizeQuery", &InventoryItemize, "", "InventoryItemizeQuery", ""},
    };
    // Emptied first so that running the hook again would not list a level twice.
    m_levels.clear();
    for (const Written &w : written) {
        Level level;
        level.nestedField = QString::fromLatin1(w.nestedField);
        level.table = w.table;
        level.keyField = w.table->generatedKey().columnName();
        level.childLink = QString::fromLatin1(w.childLink);
        const FieldDefs shape = declaredFieldDefs(*w.table);
        const QString leftOut = QString::fromLatin1(w.leftOut);
        // The header uses the three write queries the base class already holds; each nested level
        // gets its own set, named by a prefix and the statement name.
        if (level.nestedField.isEmpty()) {
            level.insert = &InsertQuery();
            level.update = &UpdateQuery();
            level.remove = &DeleteQuery();
        } else {
            const QString name = QString::fromLatin1(w.statements);
            level.insert = &CreateWriteQuery(QStringLiteral("Insert") + name);
            level.update = &CreateWriteQuery(QStringLiteral("Update") + name);
            level.remove = &CreateWriteQuery(QStringLiteral("Delete") + name);
        }
        level.insert->setSql(BuildInsertSQL(shape, w.table->tableName(), true, leftOut));
        level.insert->setWrites(*w.table);
        level.update->setSql(BuildUpdateSQL(shape, w.table->tableName(), true, leftOut, level.keyField));
        level.update->setWrites(*w.table);
        level.remove->setSql(BuildDeleteSQL(w.table->tableName(), level.keyField, true));
        // The list stays unchanged after this loop, so the pointers levelOf hands out into it
        // remain valid during a save.
        m_levels.push_back(level);
    }

    // The vendor's name comes from a subselect and not from a join, so an inventory whose vendor
    // has no profile still loads, with a null VENDORNAME.
    m_readHeader.setSql(QStringLiteral("select %1, (select P.NAME from PROFILE P where P.PROFILENO=I.VENDOR_LINKNO "
                                       "and P.AGENCY_LINKNO=I.AGENCY_LINKNO) VENDORNAME from INVENTORY I where "
                                       "I.INVENTORYNO=:RecNo and I.AGENCY_LINKNO=:AGENCY_LINKNO")
                            .arg(TableStatements::selectList(Inventory, QStringLiteral("I"))));
    // Selects the number itself and not a count: a missing inventory gives no row, which countOf
    // reports as -1.
    m_existsQuery.setSql(QStringLiteral(
        "select INVENTORYNO from INVENTORY where AGENCY_LINKNO=:AGENCY_LINKNO and INVENTORYNO=:NUMBER"));
    m_linkedQuery.setSql(QStringLiteral(
        "select count(*) from INVENTORYDETAIL D join INVENTORYINSTANCE I on I.INVENTORYDETAIL_LINKNO="
        "D.INVENTORYDETAILNO and I.AGENCY_LINKNO=D.AGENCY_LINKNO join RESCARDRESERVATION R on "
        "R.INVENTORYINSTANCE_LINKNO=I.INVENTORYINSTANCENO and R.AGENCY_LINKNO=D.AGENCY_LINKNO where "
        "D.INVENTORY_LINKNO=:NUMBER and D.AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_detailCountQuery.setSql(QStringLiteral(
        "select count(INVENTORYDETAILNO) from INVENTORYDETAIL where AGENCY_LINKNO=:AGENCY_LINKNO and "
        "INVENTORY_LINKNO=:NUMBER"));
    m_instanceOwnerQuery.setSql(QStringLiteral(
        "select D.INVENTORY_LINKNO from INVENTORYDETAIL D join INVENTORYINSTANCE I on "
        "I.INVENTORYDETAIL_LINKNO=D.INVENTORYDETAILNO where I.INVENTORYINSTANCENO=:NUMBER and "
        "I.AGENCY_LINKNO=:AGENCY_LINKNO and D.AGENCY_LINKNO=:AGENCY_LINKNO"));
    // Lists the units of a detail that sit at the source database and are unsold, which here means
    // a SHAREQTY other than 0. The fixed order makes the lowest keys move first.
    m_allocQuery.setSql(QStringLiteral(
        "select INVENTORYINSTANCENO from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO=:INVENTORYDETAIL_LINKNO "
        "and SYNCDBGUID_LINKNO=:FROMGUID and SHAREQTY<>0 and AGENCY_LINKNO=:AGENCY_LINKNO order by "
        "INVENTORYINSTANCENO"));
    m_blockedQuery.setSql(QStringLiteral(
        "select coalesce(QUANTITY, 0) from INVENTORYDETAIL where INVENTORYDETAILNO=:NUMBER and "
        "AGENCY_LINKNO=:AGENCY_LINKNO"));
    // Repeats the source and SHAREQTY conditions of the select above. A unit that was sold or
    // moved after it was listed then matches no row, and moveUnit sees 0 rows written.
    m_reallocQuery.setSql(QStringLiteral(
        "update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=:TOGUID where INVENTORYINSTANCENO=:INVENTORYINSTANCENO "
        "and SYNCDBGUID_LINKNO=:FROMGUID and SHAREQTY<>0 and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

// ---------------------------------------------------------------------------
// Reading one inventory

void TdmServerInventory::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
    // Without a record number there is nothing to look up, so the method stops before any query of
    // its own.
    if (ParamIsNull(RecNoParam))
        return;
    InventoryRights::requireRead(GetDatabaseDM());
    ProcessMasterQuery(m_readHeader, dataSet, {}, {}, false);
    // An unknown number and one of another agency look the same here: no header row, and therefore
    // no nested reads.
    if (dataSet.isEmpty())
        return;
    dataSet.first();

    const FieldDefs &shape = MainCDSQuery().fieldDefs();
    // Reads all rows of one table that link to the record into a nested cursor, limited to the
    // agency. `nestedField` has to be a nested field of the record's shape, because its
    // definitions are dereferenced to build the column list.
    const auto readInto = [&](DataSet &target, const QString &nestedField, const QString &table,
                              const QString &link, const QString &leftOut, const QString &extraCols,
                              const QString &orderBy) {
        SelectRequest select;
        select.tableName = table;
        select.alias = QStringLiteral("X");
        select.keyField = QStringLiteral("X.") + link;
        select.paramName = RecNoParam;
        select.excludeCols = leftOut;
        select.extraCols = extraCols;
        select.orderBy = orderBy;
        select.byAgency = true;
        ProcessMasterQuery(DetailQuery(), target, BuildSelectSQL(select, *nestedDefs(shape, nestedField)), {}, false);
    };
    // Itinerary rows are sorted by SORTNO, with the key as second column so that equal sort
    // numbers still come back in a steady order.
    for (const auto &[nestedField, table, key] :
         {std::tuple{ItinNested, QStringLiteral("INVENTORYITIN"), QStringLiteral("X.SORTNO, X.INVENTORYITINNO")},
          std::tuple{DestinationNested, QStringLiteral("INVENTORYDESTINATION"), QStringLiteral("X.INVDESTINATIONNO")},
          std::tuple{MarketingNested, QStringLiteral("INVENTORYMARKETING"), QStringLiteral("X.INVMARKETINGNO")}}) {
        auto rows = nestedRows(dataSet, nestedField);
        readInto(*rows, nestedField, table, InventoryDetailCols::INVENTORY_LINKNO, {}, {}, key);
    }

    auto details = nestedRows(dataSet, DetailNested);
    // A unit with SHAREQTY 0 counts as sold, and the available ones are all units less the sold
    // ones. A detail with 10 units, 3 of them at 0, shows SOLD 3 and AVAILABLE 7.
    const QString soldCount = QStringLiteral(
        "(select count(*) from INVENTORYINSTANCE S where S.INVENTORYDETAIL_LINKNO=X.INVENTORYDETAILNO and "
        "S.SHAREQTY=0 and S.AGENCY_LINKNO=X.AGENCY_LINKNO)");
    const QString allCount = QStringLiteral(
        "(select count(*) from INVENTORYINSTANCE S where S.INVENTORYDETAIL_LINKNO=X.INVENTORYDETAILNO and "
        "S.AGENCY_LINKNO=X.AGENCY_LINKNO)");
    readInto(*details, DetailNested, QStringLiteral("INVENTORYDETAIL"), InventoryDetailCols::INVENTORY_LINKNO, Counts,
             soldCount + QStringLiteral(" SOLD, ") + allCount + QStringLiteral(" - ") + soldCount
                 + QStringLiteral(" AVAILABLE"),
             QStringLiteral("X.INVENTORYDETAILNO"));
    // With no details there is no parent row for units or itemized amounts, so both statements
    // below are skipped.
    if (details->isEmpty()) {
        dataSet.first();
        return;
    }
    // One statement per kind of row for the whole inventory, each row handed to its detail.
    details->setIndexFieldNames(InventoryDetailCols::INVENTORYDETAILNO);
    // Joins to the detail to select by inventory number and agency, so 40 details cost two
    // statements and not 80. Each row finds its detail through INVENTORYDETAIL_LINKNO, whose
    // counterpart is the key the details are indexed on just above.
    const auto distribute = [&](const QString &nestedField, const TableDecl &table, const QString &orderBy) {
        SubQueryRequest sub;
        sub.sql = QStringLiteral("select %1 from %2 X join INVENTORYDETAIL D on D.INVENTORYDETAILNO="
                                 "X.INVENTORYDETAIL_LINKNO and D.AGENCY_LINKNO=X.AGENCY_LINKNO where "
                                 "D.INVENTORY_LINKNO=:RecNo and X.AGENCY_LINKNO=:AGENCY_LINKNO order by %3")
                      .arg(TableStatements::selectList(table, QStringLiteral("X")), table.tableName(), orderBy);
        sub.linkField = DetailLink;
        sub.nestedFieldName = nestedField;
        ProcessSubQuery(DetailQuery(), *details, sub);
    };
    distribute(InstanceNested, InventoryTables::InventoryInstance, QStringLiteral("X.INVENTORYINSTANCENO"));
    distribute(ItemizeNested, InventoryTables::InventoryItemize, QStringLiteral("X.SORTNO, X.INVENTORYITEMIZENO"));
    // The index served only the matching of rows to details.
    details->setIndexFieldNames({});
    dataSet.first();
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerInventory::BeforeApplyUpdates()
{
    // Refused before the transaction opens.
    InventoryRights::requireWrite(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    // Forgets the number of an earlier save; applyRow sets it again when it inserts or updates the
    // header row.
    fProviderRecNo = 0;
}

// A change set that hangs on no nested field is the header's; its empty name matches the level
// whose nestedField is empty. Null means a kind of row that this module does not write, such as a
// unit.
TdmServerInventory::Level *TdmServerInventory::levelOf(const DataSet &delta)
{
    const QString nestedField = delta.dataSetField() ? delta.dataSetField()->fieldName() : QString();
    for (Level &level : m_levels) {
        if (level.nestedField.compare(nestedField, Qt::CaseInsensitive) == 0)
            return &level;
    }
    return nullptr;
}

// Marks every row as applied, also one without a level, so a unit row in the changes counts as
// dealt with although no statement runs for it.
void TdmServerInventory::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                UpdateKind updateKind)
{
    Q_UNUSED(sourceDS)
    applied = true;
    // Units are kept by the database itself.
    if (Level *level = levelOf(deltaDS))
        applyRow(deltaDS, updateKind, *level);
}

// Writes one row by its level. Each statement has to hit exactly one row; any other number raises
// an error, so a row that has vanished does not pass as saved.
void TdmServerInventory::applyRow(DataSet &delta, UpdateKind updateKind, Level &level)
{
    const bool header = level.nestedField.isEmpty();
    if (updateKind == UpdateKind::Delete) {
        // Removing the whole inventory or a detail takes the delete right. Itinerary, destination,
        // group and itemized rows go with the write right alone, which BeforeApplyUpdates has
        // already asked for.
        if (header || level.table == &InventoryTables::InventoryDetail)
            InventoryRights::requireDelete(GetDatabaseDM());
        // A deleted row is found by the values it was loaded with, hence the old ones are bound.
        Binder().bindOldValues(level.remove->params(), delta);
        if (ExecuteWrite(*level.remove) != 1)
            throw Exception(OneRowFailure(updateKind));
        return;
    }
    if (level.table == &InventoryTables::InventoryDetail)
        requireQuantityInRange(delta);
    qint64 key = 0;
    // Has to come before the insert binds its fields, or a temporary key would be written. For a
    // detail, childLink is INVENTORYDETAIL_LINKNO, the column that ties its itemized rows to the
    // detail's key; levels with nothing written below them pass an empty link.
    AssignNewKey(delta, level.keyField, level.childLink, key, QString::fromLatin1(level.table->generatedKey().generator));
    if (header)
        fProviderRecNo = key;
    if (updateKind == UpdateKind::Insert) {
        Binder().bindAllFields(level.insert->params(), delta);
        if (ExecuteWrite(*level.insert) != 1)
            throw Exception(OneRowFailure(updateKind));
        return;
    }
    // The key is kept out of the general binding and bound from its old value, so that the where
    // clause addresses the row as stored.
    Binder().bindDeltaExcept(level.update->params(), delta, level.keyField);
    ParameterBinder::bindField(delta.fieldByName(level.keyField), level.update->paramByName(level.keyField),
                               fvtOldValue);
    // Compares before the write, since afterwards the stored row would already hold the new
    // values.
    RequireRowAsLoaded(delta, *level.update, level.table->tableName(), level.keyField);
    if (ExecuteWrite(*level.update) != 1)
        throw Exception(OneRowFailure(updateKind));
}

void TdmServerInventory::requireQuantityInRange(DataSet &delta)
{
    // A change set without the column, or with a null quantity, passes, and so does 0; -1 is
    // refused.
    const Field *quantity = delta.findField(InventoryDetailCols::QUANTITY);
    if (quantity && !quantity->isNull() && quantity->asLargeInt() < 0)
        throw Exception(NegativeQuantity);
}

void TdmServerInventory::InternalDeleteRecord(qint64 recNo)
{
    // Asked for before the base class starts to delete anything.
    InventoryRights::requireDelete(GetDatabaseDM());
    TdmServerBaseDSEditProvider::InternalDeleteRecord(recNo);
}

// ---------------------------------------------------------------------------
// Remote operations

qint64 TdmServerInventory::countOf(ServerQuery &query, qint64 number)
{
    // Every answer here tells of stored inventory.
    InventoryRights::requireRead(GetDatabaseDM());
    SessionTransaction reading(GetDatabaseDM().Connection(), query.name());
    bindNumber(query, QStringLiteral("NUMBER"), number);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    const qint64 value = query.eof() ? -1 : query.result().field(0).asLargeInt();
    query.close();
    reading.commit();
    return value;
}

int TdmServerInventory::OkToDeleteInventory(qint64 invNo)
{
    // The existence query answers the inventory number, so only the sign matters. Inventory 57
    // gives 57 here; with two linked units the result is then 0, with none it is 1.
    if (countOf(m_existsQuery, invNo) < 0)
        return -1;
    return countOf(m_linkedQuery, invNo) > 0 ? 0 : 1;
}

int TdmServerInventory::OkToDeleteInvDetail(qint64 invNo)
{
    return int(countOf(m_detailCountQuery, invNo));
}

qint64 TdmServerInventory::GetInstanceInventoyNo(qint64 invInstanceNo)
{
    // Turns the -1 of countOf for an unknown unit into the 0 that callers expect.
    return std::max<qint64>(countOf(m_instanceOwnerQuery, invInstanceNo), 0);
}

qint64 TdmServerInventory::GetNewInventoryDetailNo()
{
    // A number is reserved only for a detail the login may write.
    InventoryRights::requireWrite(GetDatabaseDM());
    return GetDatabaseDM().NextKey(InventoryTables::InventoryDetail);
}

// Opens no transaction itself and relies on the one its caller has open.
qint64 TdmServerInventory::blockedOf(qint64 invDetailNo)
{
    bindNumber(m_blockedQuery, QStringLiteral("NUMBER"), invDetailNo);
    Binder().bindAgency(m_blockedQuery.params());
    LogQueryStart(m_blockedQuery);
    LogQueryParams(m_blockedQuery);
    m_blockedQuery.open(GetDatabaseDM());
    // Kept apart from the number, because a detail with a null quantity is found and blocks 0,
    // whereas a missing detail is an error. The query is closed before the exception is thrown.
    const bool found = !m_blockedQuery.eof();
    const qint64 blocked = found ? m_blockedQuery.result().field(0).asLargeInt() : 0;
    m_blockedQuery.close();
    if (!found)
        throw Exception(QStringLiteral("Record Not Found."));
    return blocked;
}

bool TdmServerInventory::moveUnit(qint64 unitNo, qint64 fromGuid, qint64 toGuid)
{
    bindNumber(m_reallocQuery, InventoryInstanceCols::INVENTORYINSTANCENO, unitNo);
    bindNumber(m_reallocQuery, QStringLiteral("FROMGUID"), fromGuid);
    bindNumber(m_reallocQuery, QStringLiteral("TOGUID"), toGuid);
    try {
        // No row written means that the unit no longer meets the conditions of the update; the
        // caller then goes on to the next one.
        return ExecuteWrite(m_reallocQuery) == 1;
    } catch (const std::exception &error) {
        // Sold by another session meanwhile: that unit stays where it is.
        if (messageOf(error).contains(AlreadySold, Qt::CaseInsensitive))
            return false;
        throw;
    }
}

void TdmServerInventory::ReallocateInventory(qint64 invDetailNo, qint64 fromGuid, qint64 toGuid, int qty)
{
    InventoryRights::requireWrite(GetDatabaseDM());
    if (qty < 0)
        throw Exception(NegativeQuantity);
    SessionTransaction transaction(GetDatabaseDM().Connection(), ReallocateAction);
    // The detail is the agency's own, and no more units move than it blocks.
    if (qty > blockedOf(invDetailNo))
        throw Exception(NotEnoughAvailable);
    int moved = 0;
    // Every pass lists the unsold units afresh. Say 5 are wanted and one of 5 listed units is
    // refused: the first pass moves 4, and the second looks for one more. If it moves none, the
    // exception leaves the method without a commit and the 4 are undone. Each pass moves a unit or
    // throws, so the loop ends.
    while (moved < qty) {
        bindNumber(m_allocQuery, DetailLink, invDetailNo);
        bindNumber(m_allocQuery, QStringLiteral("FROMGUID"), fromGuid);
        Binder().bindAgency(m_allocQuery.params());
        LogQueryStart(m_allocQuery);
        LogQueryParams(m_allocQuery);
        m_allocQuery.open(GetDatabaseDM());
        // The keys are copied out so that the select is closed before the updates begin.
        std::vector<qint64> unsold;
        DataSet &rows = m_allocQuery.result();
        for (rows.first(); !rows.eof(); rows.next())
            unsold.push_back(rows.field(0).asLargeInt());
        m_allocQuery.close();
        // Each unit is moved once, by its key; one pass moves as many as are still wanted.
        int movedNow = 0;
        for (const qint64 unitNo : unsold) {
            if (moved == qty)
                break;
            if (moveUnit(unitNo, fromGuid, toGuid)) {
                ++moved;
                ++movedNow;
            }
        }
        // Falling short is no failure as long as the pass moved something; only a pass without any
        // progress gives up, and `moved` decides which message fits.
        if (moved < qty && movedNow == 0)
            throw Exception(moved == 0 ? QStringLiteral("Cannot re-allocate. Inventory already sold.")
                                       : NotEnoughAvailable);
    }
    transaction.commit();
}

// ---------------------------------------------------------------------------
// A group-contract file

std::vector<std::unique_ptr<DataSet>> TdmServerInventory::readContracts(const QString &contracts)
{
    JsonValue parsed;
    QString reason;
    if (!parseJson(contracts, parsed, &reason) || !parsed.isArray())
        throw Exception(QStringLiteral("The group contracts are not a list of changes: %1").arg(reason));
    const FieldDefs &shape = MainCDSQuery().fieldDefs();
    const TVelorFieldDefs &definitions = VelorFieldDefs();
    // The statements write whole rows, as those of an ordinary save.
    const TDatasetJSONConverter::WholeRowUpdates wholeRows{GetTableName().toUpper(), {QStringLiteral("AGENCY_LINKNO")}};
    std::vector<std::unique_ptr<DataSet>> deltas;
    for (const JsonValue &sent : parsed.array()) {
        // Equals the place in the array, counted from 1, because a contract that cannot be read
        // throws and is never skipped.
        const int position = int(deltas.size()) + 1;
        auto delta = std::make_unique<DataSet>();
        delta->setFieldDefs(shape);
        delta->createDataSet();
        // The object test comes first, since object() is only meaningful for a JSON object.
        if (!sent.isObject()
            || !TDatasetJSONConverter::JSONObjectToDeltaDataset(
                &sent.object(), *delta, definitions.count() > 0 ? &definitions : nullptr, wholeRows))
            throw Exception(QStringLiteral("Contract %1 holds no inventory.").arg(position));
        deltas.push_back(std::move(delta));
    }
    return deltas;
}

QList<qint64> TdmServerInventory::ImportGroupContracts(const QString &contracts)
{
    // Refused before anything is read.
    InventoryRights::requireWrite(GetDatabaseDM());
    // readContracts takes the record's shape from the main dataset, so the module has to be set up
    // before the text is read.
    EnsureCreated();
    std::vector<std::unique_ptr<DataSet>> deltas = readContracts(contracts);
    QList<qint64> numbers;
    // Each save below joins this transaction: a failing contract rolls back the ones before it too.
    SessionTransaction transaction(GetDatabaseDM().Connection(), ImportAction);
    for (size_t i = 0; i < deltas.size(); ++i) {
        DataSet &delta = *deltas[i];
        // Built before the checks and the save, as all three need it for their messages.
        const QString name = contractName(int(i) + 1, delta);
        requireOnlyNewRows(delta, name);
        requireLinesWithinLimit(delta, name);
        try {
            numbers << ApplyUpdates(delta);
        } catch (const EApplyUpdatesError &error) {
            // Puts the contract's name in front of the message and keeps the detail. Other
            // exceptions pass unchanged; they too skip the commit.
            throw Exception(name + QStringLiteral(": ") + error.message(), error.detail());
        }
    }
    transaction.commit();
    return numbers;
}
