/*
 * Keeps the groups in memory, lists the active ones by type and appends new ones. LoadGroups fills
 * the main dataset, which GetZRDGroups then reads row by row; while that dataset is closed, the
 * list handed out is empty. A TGroupType passes through GetGroupTypeNo to become the number kept
 * in a row. InsertGroup leaves its row open for the caller to finish, and AddNewGroup builds on it
 * to fill, post and save in one call.
 */
#include "features/settings/client/tdmgroupsclient.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "features/settings/server/tdmgroupsserver.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include <QCoreApplication>

#include <array>
#include <iterator>
#include <vector>

namespace {

const QString GroupTypeColumn = SettingsTables::GroupsCols::GroupType_LinkNo;
const QString GroupsColumn = SettingsTables::GroupsCols::Groups;
const QString IsActiveColumn = SettingsTables::GroupsCols::IsActive;

// The order the pick lists show the types in.
constexpr TGroupType ListOrder[] = {TGroupType::gtVendor,  TGroupType::gtClient,         TGroupType::gtOther,
                                    TGroupType::gtAgent,   TGroupType::gtInvoice,        TGroupType::gtPayment,
                                    TGroupType::gtInvoicePayment, TGroupType::gtResCard, TGroupType::gtInventory};

} // namespace

TGroupTypes::TGroupTypes(std::initializer_list<TGroupType> types)
{
    // Each type sets the bit of its ordinal, so gtClient (0) and gtAgent (2) give 1 | 4 = 5, and
    // naming a type twice changes nothing.
    for (TGroupType type : types)
        m_bits |= bit(type);
}

TdmGroupsClient::TdmGroupsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, SettingsTables::Groups)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmGroupsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmGroupsServer>();
}

void TdmGroupsClient::LoadGroups()
{
    Load();
}

qint64 TdmGroupsClient::GetGroupTypeNo(TGroupType GroupType)
{
    // The stored numbers differ from the enum ordinals: gtClient is ordinal 0 but stored as 2.
    // GetZRDGroups uses these numbers as indexes into its ten slots, so a number above 9 needs a
    // larger array there.
    switch (GroupType) {
    case TGroupType::gtAgent:
        return 1;
    case TGroupType::gtClient:
        return 2;
    case TGroupType::gtOther:
        return 3;
    case TGroupType::gtVendor:
        return 4;
    case TGroupType::gtInvoice:
        return 5;
    case TGroupType::gtPayment:
        return 6;
    case TGroupType::gtInvoicePayment:
        return 7;
    case TGroupType::gtResCard:
        return 8;
    case TGroupType::gtInventory:
        return 9;
    }
    throw Exception(QCoreApplication::translate("TdmGroupsClient", "GroupType of %1 is unknown")
                        .arg(static_cast<int>(GroupType)));
}

void TdmGroupsClient::GetZRDGroups(LookupList &L, TGroupTypes GroupTypes)
{
    std::vector<qint64> typeNos;
    for (TGroupType type : ListOrder) {
        const bool wanted =
            GroupTypes.isEmpty() ? type != TGroupType::gtInvoicePayment : GroupTypes.contains(type);
        if (wanted)
            typeNos.push_back(GetGroupTypeNo(type));
    }

    L.clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    // One walk sorts the active groups by type; the rows are in name order already.
    std::array<std::vector<int>, 10> rowsOfType;
    const Field &type = rows.fieldByName(GroupTypeColumn);
    const Field &active = rows.fieldByName(IsActiveColumn);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 typeNo = rows.valueAt(row, type).toLongLong();
        // The range test guards the array index. A null type reads as 0 and lands in slot 0, which
        // no requested type reads, so such a group is not listed.
        if (typeNo >= 0 && typeNo < qint64(rowsOfType.size()) && rows.valueAt(row, active).toString() == u"Y")
            rowsOfType[size_t(typeNo)].push_back(row);
    }
    const Field &name = rows.fieldByName(GroupsColumn);
    // The requested types lead, not the rows: for client and vendor, typeNos is 4, 2 and the
    // vendors come first.
    for (qint64 typeNo : typeNos) {
        for (int row : rowsOfType[size_t(typeNo)])
            L.add(rows.valueAt(row, name).toString(), typeNo);
    }
}

qint64 TdmGroupsClient::InsertGroup()
{
    const qint64 key = InsertRow();
    GetMainQueryDataset().fieldByName(IsActiveColumn).setAsString(QStringLiteral("Y"));
    return key;
}

void TdmGroupsClient::AddNewGroup(const QString &GroupName, TGroupType GroupType)
{
    // Resolved before the dataset is touched, so an unknown type raises with nothing to undo.
    const qint64 typeNo = GetGroupTypeNo(GroupType);
    DataSet &rows = GetMainQueryDataset();
    const int before = rows.savePoint();
    try {
        InsertGroup();
        rows.fieldByName(GroupTypeColumn).setAsLargeInt(typeNo);
        rows.fieldByName(GroupsColumn).setAsString(GroupName);
        rows.post();
        ApplyUpdates(QStringLiteral("Groups"));
    } catch (...) {
        // The group was not added: it must not be offered, nor sent again with the next save.
        if (rows.state() != DataSetState::Browse)
            rows.cancel();
        // Cancelling covers a row still being edited; going back to the save point also removes
        // one already posted when ApplyUpdates failed.
        rows.restoreSavePoint(before);
        throw;
    }
}
