#include "features/suppliers/client/tdmusertidewireclient.h"

#include "data/dataset/field.h"
#include "data/rijndaelcipher.h"
#include "features/security/model/securitycolumns.h"
#include "features/suppliers/server/tdmusertidewireserver.h"

#include <QRandomGenerator>

#include <array>
#include <cstring>

namespace {

const QString UserProfileNoParam = QStringLiteral("USERPROFILENO");
const QString TidewireNoParam = QStringLiteral("TIDEWIRENO");
const QString PasswordKeyParam = QStringLiteral("PASSWORDKEY");

// A fresh key for one request, as 32 hexadecimal digits: the server answers the password enciphered with it.
QString freshPasswordKey()
{
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    CipherKey key;
    std::memcpy(key.data(), words.data(), key.size());
    return BlockToHex(key);
}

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
    const QString key = freshPasswordKey();
    const auto load = [&](qint64 user) {
        SetLoginFilter(user, TWProvNo);
        GetParams().paramByName(PasswordKeyParam).setAsString(key);
        LoadUserTidewires();
    };
    load(UserProfileNo);
    if (GetMainQueryDataset().isEmpty())
        load(-1);
    DataSet &found = GetMainQueryDataset();
    if (found.isEmpty())
        return;
    found.first();
    TWUser.LoginName = found.fieldByName(QStringLiteral("USERNAME")).asString();
    const QString password = found.fieldByName(QStringLiteral("TWPASSWORD")).asString();
    if (!password.isEmpty())
        TWUser.Password = DecryptHexToString(password, HexToKey(key));
    TWUser.AccountNo = found.fieldByName(QStringLiteral("ACCOUNTNUMBER")).asString();
    TWUser.Misc = found.fieldByName(SecurityTables::UserTidewireCols::misc).asString();
}
