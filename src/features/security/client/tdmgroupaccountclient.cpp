#include "features/security/client/tdmgroupaccountclient.h"

#include "data/dataset/field.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/server/userprofilemethods.h"

#include <QCoreApplication>

namespace GroupSecurityCols = SecurityTables::GroupSecurityCols;
namespace GroupSecurityItemCols = SecurityTables::GroupSecurityItemCols;

namespace {

const QString GroupKey = GroupSecurityCols::GROUPSECURITYNO;

} // namespace

TdmGroupAccountClient::TdmGroupAccountClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_groupItems.setName(QStringLiteral("cdsGroupItems"));
    // A rights row entered or edited belongs to the group it is under: a new group's key is still temporary.
    const auto linkToGroup = [this](DataSet &items) {
        DataSet &groups = GetMainQueryDataset();
        if (!groups.isActive() || groups.isEmpty())
            return;
        Field &link = items.fieldByName(GroupSecurityItemCols::GROUPSECURITY_LINKNO);
        const QVariant key = groups.fieldByName(GroupKey).value();
        if (link.value() != key)
            link.setValue(key);
    };
    m_groupItems.setAfterInsert(linkToGroup);
    m_groupItems.setAfterEdit(linkToGroup);
}

TdmGroupAccountClient::~TdmGroupAccountClient()
{
    m_groupItems.setDataSetField(nullptr);
}

std::unique_ptr<TdmBaseDataSnap> TdmGroupAccountClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmGroupAccountServer>();
}

void TdmGroupAccountClient::Disconnect()
{
    m_groupItems.setDataSetField(nullptr);
    TDMBaseLocalDSEditProvider::Disconnect();
}

void TdmGroupAccountClient::attachItems()
{
    DataSet &groups = GetMainQueryDataset();
    Field &nested = groups.fieldByName(QString::fromLatin1(TdmGroupAccountServer::ItemsField));
    m_groupItems.setDataSetField(&nested);
    nested.setVisible(false);
}

void TdmGroupAccountClient::LoadGroupAccounts()
{
    m_groupItems.setDataSetField(nullptr);
    PrepareQuery();
    RunQuery();
    attachItems();
    GetMainQueryDataset().setIndexFieldNames(GroupSecurityCols::NAME);
    GetMainQueryDataset().first();
}

qint64 TdmGroupAccountClient::LoadGroupAccount(qint64 RecNo)
{
    if (RecNo < 0 && RecNo != NewTempRecNo)
        throw Exception(QCoreApplication::translate("TdmGroupAccountClient", "Invalid record key %1").arg(RecNo));
    m_groupItems.setDataSetField(nullptr);
    const qint64 key = RecNo < 0 ? GetRecNoIndex() : RecNo;
    PrepareQuery();
    // No group has the key -1: a new group's dataset opens without rows.
    ParamByName(GroupKey).setAsLargeInt(RecNo < 0 ? NewTempRecNo : RecNo);
    RunQuery();
    attachItems();
    if (RecNo < 0)
        GetMainQueryDataset().insert();
    return key;
}

qint64 TdmGroupAccountClient::NewGroupAccount()
{
    const qint64 key = LoadGroupAccount(NewTempRecNo);
    GetMainQueryDataset().fieldByName(GroupKey).setAsLargeInt(key);
    return key;
}

qint64 TdmGroupAccountClient::InsertAccount()
{
    DataSet &groups = GetMainQueryDataset();
    groups.insert();
    const qint64 key = GetRecNoIndex();
    groups.fieldByName(GroupKey).setAsLargeInt(key);
    return key;
}

int TdmGroupAccountClient::GetGroupSecNoCount(qint64 GroupSecNo)
{
    return call(GroupAccountMethods::GetGroupSecNoCount, GroupSecNo);
}
