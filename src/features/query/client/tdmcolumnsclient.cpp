/*
 * Loads, saves, applies and deletes column layouts, each held as one group row in the main dataset
 * with its field rows in a nested dataset. The nested dataset has to be bound again after each
 * opening of the main one, which is why the loading methods end in bindNested(). SaveLayout
 * carries a column list into these rows and sends them to the server, and ApplyLayout takes the
 * opposite way. Both reach the sort columns through the same two name functions.
 */
#include "features/query/client/tdmcolumnsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/query/model/querycolumns.h"
#include "features/query/server/tdmcolumnsserver.h"
#include "features/query/sql/tcollist.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ColumnFieldCols = QueryTables::ColumnFieldCols;
namespace ColumnGroupCols = QueryTables::ColumnGroupCols;

namespace {

const QString ColumnGroupKeyName = ColumnGroupCols::ColumnGroupNo;
// Sets the number of sort column pairs that saving and applying go through.
constexpr int GroupSortPositions = 3;

// The first position has no number in its column name and the others count from 2: position 0
// gives ORDERBYINDEX, position 2 gives ORDERBYINDEX3.
QString orderByIndexName(int position)
{
    return position == 0 ? QStringLiteral("ORDERBYINDEX") : QStringLiteral("ORDERBYINDEX%1").arg(position + 1);
}

QString ascendOrderByName(int position)
{
    return position == 0 ? QStringLiteral("ASCENDORDERBY") : QStringLiteral("ASCENDORDERBY%1").arg(position + 1);
}

} // namespace

TdmColumnsClient::TdmColumnsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_fields.setName(QStringLiteral("cdsColumnFields"));
    // Runs for each new field row. The link is copied from the current group row, so that row must
    // have its key before field rows are added.
    m_fields.setAfterInsert([this](DataSet &row) {
        row.fieldByName(ColumnFieldCols::ColumnFieldNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(ColumnFieldCols::ColumnGroup_LinkNo)
            .setValue(GetMainQueryDataset().fieldByName(ColumnGroupKeyName).value());
    });
}

TdmColumnsClient::~TdmColumnsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmColumnsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmColumnsServer>();
}

void TdmColumnsClient::bindNested()
{
    // Opening the main dataset makes its nested field anew.
    m_fields.setDataSetField(&GetMainQueryDataset().fieldByName(TdmColumnsServer::ColumnFieldsField()));
}

void TdmColumnsClient::LoadColumnGroups()
{
    RunQuery();
    bindNested();
}

qint64 TdmColumnsClient::LoadColumnGroup(qint64 RecNo)
{
    // A new one opens on no rows and gets its key in the inserted row.
    const qint64 key = LoadRecord(RecNo, ColumnGroupKeyName);
    // A negative RecNo stands for a new group. Its appended row needs the key before field rows
    // can link to it.
    if (RecNo < 0)
        GetMainQueryDataset().fieldByName(ColumnGroupKeyName).setAsLargeInt(key);
    bindNested();
    return key;
}

qint64 TdmColumnsClient::NewColumnGroup(bool ReturnRealKey)
{
    const qint64 key = LoadColumnGroup(ReturnRealKey ? NewGeneratorRecNo : NewTempRecNo);
    GetMainQueryDataset().fieldByName(ColumnGroupKeyName).setAsLargeInt(key);
    return key;
}

// The order of steps matters: the group row is loaded or created, filled and posted, then the
// field rows are added under it, and one ApplyUpdates sends both.
qint64 TdmColumnsClient::SaveLayout(TColList &list, qint64 GroupNo, const QString &GroupName)
{
    DataSet &main = GetMainQueryDataset();
    if (GroupNo >= 0)
        LoadColumnGroup(GroupNo);
    // A group that was asked for but no longer exists loads as an empty dataset and is saved as a
    // new group, so the key returned can differ from GroupNo.
    if (GroupNo < 0 || main.isEmpty())
        NewColumnGroup(true);
    else
        main.edit();
    main.fieldByName(ColumnGroupCols::GroupName).setAsString(GroupName);
    for (int k = 0; k < GroupSortPositions; ++k) {
        if (const TColItem *sort = list.GetSortByColItem(k)) {
            main.fieldByName(orderByIndexName(k)).setAsInteger(sort->SortNo());
            main.fieldByName(ascendOrderByName(k))
                .setAsString(list.GetSortColItemAsc(k) ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            // Only the index is written for an unused position. ApplyLayout skips the direction
            // when the index is negative.
            main.fieldByName(orderByIndexName(k)).setAsInteger(-1);
        }
    }
    main.post();
    list.SaveToDataset(m_fields);
    // The key is kept now because the reload after the update needs it.
    const qint64 key = main.fieldByName(ColumnGroupKeyName).asLargeInt();
    ApplyUpdates(GroupName);
    // Read again, so that the fields show the keys the server gave them.
    LoadColumnGroup(key);
    return key;
}

void TdmColumnsClient::ApplyLayout(TColList &list, qint64 GroupNo)
{
    if (GroupNo == -1)
        return;
    DataSet &main = GetMainQueryDataset();
    try {
        LoadColumnGroup(GroupNo);
        // The defaults come first, so that the stored layout is laid over a known state and not
        // over the list's former one.
        list.ResetCols();
        list.LoadFromDataset(GroupNo, m_fields);
        // When the group has no row, this block is skipped and no stored sort order is applied.
        if (!main.isEmpty()) {
            for (int k = 0; k < GroupSortPositions; ++k) {
                const Field &index = main.fieldByName(orderByIndexName(k));
                const int position = index.isNull() ? -1 : index.asInteger();
                // A stored index may not fit the present list. With 12 columns, 0 to 11 are taken;
                // -1, null or 12 clear that sort position and the loop goes on with the next.
                if (position < 0 || position >= list.Count()) {
                    list.SetSortByColItem(k, nullptr);
                    continue;
                }
                list.SetSortByColItem(k, list.GetColItems(position));
                // Only "Y" means ascending; another value or an empty one sorts descending.
                list.SetSortColItemAsc(k, main.fieldByName(ascendOrderByName(k)).asString() == u"Y");
            }
        }
    } catch (...) {
        // The main dataset is closed on failure as well as on success, and the error is passed on
        // unchanged.
        main.close();
        throw;
    }
    main.close();
}

void TdmColumnsClient::DeleteColumnGroup(qint64 GroupNo)
{
    LoadColumnGroup(GroupNo);
    DataSet &main = GetMainQueryDataset();
    // A group that is already gone is not an error, and no update is sent.
    if (main.isEmpty())
        return;
    main.deleteRow();
    try {
        ApplyUpdates(QStringLiteral("View"));
    } catch (const Exception &error) {
        // Puts the message behind a heading of its own and carries the detail of the caught error
        // along.
        throw Exception(QCoreApplication::translate("TdmColumnsClient", "Error Deleting View: ") + GetExceptionMsg(),
                        error.detail());
    }
}

// Builds the module in the order it needs: a connection, then PrepareQuery, then the load that
// binds the field rows. Without a connection manager it throws before making anything.
TKSCache::Made MakeCachedColumns()
{
    TDMAppServerClient *manager = ProcessAppServerClient();
    if (!manager)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    auto module = CreateClientDM<TdmColumnsClient>(manager);
    module->PrepareQuery();
    module->LoadColumnGroups();
    return TKSCache::made<TdmColumnsClient>(std::move(module));
}
