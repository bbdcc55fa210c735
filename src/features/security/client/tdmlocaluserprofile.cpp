#include "features/security/client/tdmlocaluserprofile.h"

#include "client/tdsremoteproxy.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tdmserveruserprofile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

namespace {

const QString UserProfileNo = QStringLiteral("userProfileNo");

/// The login-name lists of the process, one per value of GetUserList's flag; empty until first read.
struct UserListCache
{
    std::mutex lock;
    QString enabledList;  // for True
    QString allList;      // for False
    bool enabledRead = false;
    bool allRead = false;
};

UserListCache &userLists()
{
    static UserListCache cache;
    return cache;
}

void dropEnabledList()
{
    UserListCache &cache = userLists();
    const std::lock_guard guard(cache.lock);
    cache.enabledList.clear();
    cache.enabledRead = false;
}

QString sortedLines(const QString &text)
{
    QStringList names = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    names.sort(Qt::CaseInsensitive);
    return names.join(u'\n');
}

} // namespace

TDMLocalUserProfile::TDMLocalUserProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
    m_userItems.setName(QStringLiteral("UserSecurityItemCDS"));
    m_userAgents.setName(QStringLiteral("cdsUserAgents"));
    m_tidewire.setName(QStringLiteral("cdsTidewire"));
    m_pnrImport.setName(QStringLiteral("cdsPNRImport"));
}

TDMLocalUserProfile::~TDMLocalUserProfile()
{
    unbindNested();
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalUserProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerUserProfile>();
}

TdmServerUserProfile &TDMLocalUserProfile::server(const QString &operation) const
{
    return localAppServerAs<TdmServerUserProfile>(operation, "TdmServerUserProfile");
}

void TDMLocalUserProfile::unbindNested()
{
    for (DataSet *nested : {&m_userItems, &m_userAgents, &m_tidewire, &m_pnrImport})
        nested->setDataSetField(nullptr);
}

void TDMLocalUserProfile::bindNested()
{
    unbindNested();
    DataSet &users = MainCDS();
    if (!users.isActive())
        return;
    const std::pair<DataSet *, const char *> nested[] = {
        {&m_userItems, "userSecurityItem"},
        {&m_userAgents, "userSecurityAgents"},
        {&m_tidewire, "userTidewire"},
        {&m_pnrImport, "PNRUserSettings"},
    };
    for (const auto &[dataset, fieldName] : nested) {
        if (Field *field = users.findField(QString::fromLatin1(fieldName)))
            dataset->setDataSetField(field);
    }
    if (m_userItems.isActive())
        m_userItems.setIndexFieldNames(QStringLiteral("fieldno1;fieldno2"));
}

void TDMLocalUserProfile::RunQuery()
{
    unbindNested();
    TDMLocalBaseUpdateDataset::RunQuery();
    bindNested();
}

void TDMLocalUserProfile::Disconnect()
{
    unbindNested();
    TDMLocalBaseUpdateDataset::Disconnect();
}

void TDMLocalUserProfile::AfterConnect()
{
    TDMLocalBaseUpdateDataset::AfterConnect();
    dropEnabledList();
}

qint64 TDMLocalUserProfile::ApplyUpdates(const QString &FormName)
{
    const qint64 result = TDMLocalBaseUpdateDataset::ApplyUpdates(FormName);
    dropEnabledList();
    return result;
}

qint64 TDMLocalUserProfile::LoadUserProfile(bool LogView, qint64 RecNo)
{
    if (RecNo < 0 && RecNo != NewTempRecNo)
        throw Exception(QCoreApplication::translate("TDMLocalUserProfile", "Invalid record key %1").arg(RecNo));
    const qint64 key = RecNo < 0 ? GetRecNoIndex() : RecNo;
    PrepareQuery();
    // -1 names no login: the dataset opens without rows for the new one.
    ParamByName(UserProfileNo).setAsLargeInt(RecNo);
    ParamByName(QStringLiteral("logView")).setAsBoolean(RecNo >= 0 && LogView);
    RunQuery();
    if (RecNo < 0)
        MainCDS().insert();
    return key;
}

qint64 TDMLocalUserProfile::NewUserProfile()
{
    const qint64 key = LoadUserProfile(false, NewTempRecNo);
    MainCDS().fieldByName(UserProfileNo).setAsLargeInt(key);
    return key;
}

qint64 TDMLocalUserProfile::CreateUser(const QString &UserName, const QString &Password)
{
    PrepareQuery();
    ParamByName(UserProfileNo).setAsLargeInt(NewTempRecNo);
    RunQuery();
    DataSet &users = MainCDS();
    users.append();
    users.fieldByName(QStringLiteral("LoginName")).setAsString(UserName);
    users.fieldByName(QStringLiteral("LoginPassword")).setAsString(Password);
    users.fieldByName(QStringLiteral("Authorization")).setAsInteger(1);
    users.post();
    return ApplyUpdates(QStringLiteral("CreateUser"));
}

void TDMLocalUserProfile::CheckPasswordStrength(const QString &LoginName, const QString &Password, int Strength)
{
    RunDSMethod(QStringLiteral("TDMLocalUserProfile.CheckPasswordStrength"), [&] {
        switch (serverPath()) {
        case ServerPath::Json:
            callREST(QStringLiteral("CheckPasswordStrength"),
                     {NewJSONPairStr(QStringLiteral("LoginName"), LoginName),
                      NewJSONPairStr(QStringLiteral("Password"), Password),
                      NewJSONPairStr(QStringLiteral("Strength"), QString::number(Strength))});
            return;
        case ServerPath::Remote:
            remoteAppServer(QStringLiteral("CheckPasswordStrength"))
                .Invoke(QStringLiteral("CheckPasswordStrength"), LoginName, Password, Strength);
            return;
        case ServerPath::InProcess:
            break;
        }
        server(QStringLiteral("CheckPasswordStrength")).CheckPasswordStrength(LoginName, Password, Strength);
    });
}

void TDMLocalUserProfile::ValidatePassword(const QString &NewPassword, qint64 UserProfileNo)
{
    RunDSMethod(QStringLiteral("TDMLocalUserProfile.ValidatePassword"), [&] {
        switch (serverPath()) {
        case ServerPath::Json:
            callREST(QStringLiteral("ValidatePassword"),
                     {NewJSONPairInt(QStringLiteral("UserProfileNo"), UserProfileNo),
                      NewJSONPairStr(QStringLiteral("NewPassword"), NewPassword)});
            return;
        case ServerPath::Remote:
            remoteAppServer(QStringLiteral("ValidatePassword"))
                .Invoke(QStringLiteral("ValidatePassword"), UserProfileNo, NewPassword);
            return;
        case ServerPath::InProcess:
            break;
        }
        server(QStringLiteral("ValidatePassword")).ValidatePassword(NewPassword, UserProfileNo);
    });
}

void TDMLocalUserProfile::ResetPassword(const QString &NewPassword, const QString &UserName)
{
    // Not sent twice: a second reset would push the password history once more.
    RunDSMethod(
        QStringLiteral("TDMLocalUserProfile.ResetPassword"),
        [&] {
            switch (serverPath()) {
            case ServerPath::Json:
                callREST(QStringLiteral("ResetPassword"), {NewJSONPairStr(QStringLiteral("NewPassword"), NewPassword),
                                                           NewJSONPairStr(QStringLiteral("UserName"), UserName)});
                return;
            case ServerPath::Remote:
                remoteAppServer(QStringLiteral("ResetPassword"))
                    .Invoke(QStringLiteral("ResetPassword"), NewPassword, UserName, true, false);
                return;
            case ServerPath::InProcess:
                break;
            }
            server(QStringLiteral("ResetPassword")).ResetPassword(NewPassword, UserName, true, false);
        },
        Repeat::Never);
}

QString TDMLocalUserProfile::GeneratePassword()
{
    return RunDSMethod(QStringLiteral("TDMLocalUserProfile.GeneratePassword"), [&]() -> QString {
        switch (serverPath()) {
        case ServerPath::Json:
            return GetJSONPairValueAsString(callREST(QStringLiteral("GeneratePassword")), QStringLiteral("Value"),
                                            false);
        case ServerPath::Remote:
            return remoteAppServer(QStringLiteral("GeneratePassword")).Invoke<QString>(QStringLiteral("GeneratePassword"));
        case ServerPath::InProcess:
            break;
        }
        server(QStringLiteral("GeneratePassword"));
        return TdmServerUserProfile::GeneratePassword();
    });
}

QString TDMLocalUserProfile::GetUserList(bool IncludeDisabled)
{
    UserListCache &cache = userLists();
    {
        const std::lock_guard guard(cache.lock);
        if (IncludeDisabled ? cache.enabledRead : cache.allRead)
            return IncludeDisabled ? cache.enabledList : cache.allList;
    }
    const QString list = sortedLines(RunDSMethod(QStringLiteral("TDMLocalUserProfile.GetUserList"), [&]() -> QString {
        switch (serverPath()) {
        case ServerPath::Json:
            return GetJSONPairValueAsString(
                callREST(QStringLiteral("GetUserList"), {NewJSONPairBool(QStringLiteral("IncludeDisabled"), IncludeDisabled)}),
                QStringLiteral("Value"), false);
        case ServerPath::Remote:
            return remoteAppServer(QStringLiteral("GetUserList")).Invoke<QString>(QStringLiteral("GetUserList"), IncludeDisabled);
        case ServerPath::InProcess:
            break;
        }
        return server(QStringLiteral("GetUserList")).GetUserList(IncludeDisabled);
    }));
    const std::lock_guard guard(cache.lock);
    (IncludeDisabled ? cache.enabledList : cache.allList) = list;
    (IncludeDisabled ? cache.enabledRead : cache.allRead) = true;
    return list;
}

// Database rights have no call on the JSON path: there the module is not connected for them.
void TDMLocalUserProfile::Grant(const QString &LName, bool GrantAll)
{
    RunDSMethod(
        QStringLiteral("TDMLocalUserProfile.Grant"),
        [&] {
            if (serverPath() != ServerPath::InProcess) {
                remoteAppServer(QStringLiteral("Grant")).Invoke(QStringLiteral("Grant"), LName, GrantAll);
                return;
            }
            server(QStringLiteral("Grant")).Grant(LName, GrantAll);
        },
        Repeat::Never);
}

void TDMLocalUserProfile::Revoke(const QString &LName, bool RevokeAll)
{
    RunDSMethod(
        QStringLiteral("TDMLocalUserProfile.Revoke"),
        [&] {
            if (serverPath() != ServerPath::InProcess) {
                remoteAppServer(QStringLiteral("Revoke")).Invoke(QStringLiteral("Revoke"), LName, RevokeAll);
                return;
            }
            server(QStringLiteral("Revoke")).Revoke(LName, RevokeAll);
        },
        Repeat::Never);
}
