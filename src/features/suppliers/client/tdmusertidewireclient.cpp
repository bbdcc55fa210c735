#include "features/suppliers/client/tdmusertidewireclient.h"

#include "data/dataset/field.h"
#include "features/security/server/securitycolumns.h"
#include "features/suppliers/server/tdmusertidewireserver.h"

namespace {

const QString UserProfileNoParam = QStringLiteral("USERPROFILENO");
const QString TidewireNoParam = QStringLiteral("TIDEWIRENO");

void setNumber(Param &param, qint64 value)
{
    if (value < 0)
        param.clear();
    else
        param.setAsLargeInt(value);
}

} // namespace

TdmUserTidewireClient::TdmUserTidewireClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmUserTidewireClient::~TdmUserTidewireClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmUserTidewireClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmUserTidewireServer>();
}

void TdmUserTidewireClient::SetLoginFilter(qint64 UserProfileNo, qint64 TWProvNo)
{
    PrepareQuery();
    setNumber(GetParams().paramByName(UserProfileNoParam), UserProfileNo);
    setNumber(GetParams().paramByName(TidewireNoParam), TWProvNo);
}

qint64 TdmUserTidewireClient::InsertUserTidewire()
{
    return AppendRowWithTempKey(GetMainQueryDataset(), SecurityTables::UserTidewireCols::userTidewireNo);
}

void TdmUserTidewireClient::LoadUserTidewires()
{
    RunQuery();
}

void TdmUserTidewireClient::GetTidewireLoginDefaults(TidewireUserRec &TWUser, qint64 UserProfileNo, qint64 TWProvNo)
{
    TWUser.LoginName.clear();
    TWUser.Password.clear();
    TWUser.AccountNo.clear();
    TWUser.Misc.clear();
    DataSet &rows = GetMainQueryDataset();
    struct Closer
    {
        DataSet &rows;
        ~Closer() { rows.close(); }
    } closer{rows};
    SetLoginFilter(UserProfileNo, TWProvNo);
    LoadUserTidewires();
    if (GetMainQueryDataset().isEmpty()) {
        SetLoginFilter(-1, TWProvNo);
        LoadUserTidewires();
    }
    DataSet &found = GetMainQueryDataset();
    if (found.isEmpty())
        return;
    found.first();
    TWUser.LoginName = found.fieldByName(QStringLiteral("USERNAME")).asString();
    TWUser.Password = found.fieldByName(QStringLiteral("TWPASSWORD")).asString();
    TWUser.AccountNo = found.fieldByName(QStringLiteral("ACCOUNTNUMBER")).asString();
    TWUser.Misc = found.fieldByName(SecurityTables::UserTidewireCols::misc).asString();
}
