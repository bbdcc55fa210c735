/*
 * Loads, creates and saves login rows, and passes password, rights and handoff requests on to the
 * server module. Each query detaches the four nested datasets, runs through the base class and
 * binds them again to the fields of the new result. LoadUserProfile and CreateUser set the query's
 * parameters and rely on this RunQuery. The login-name lists are shared by every instance in the
 * process under one lock, and a connect or a save drops the list for True.
 */
#include "features/security/client/tdmlocaluserprofile.h"

#include "data/dataset/field.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/server/userprofilemethods.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

namespace PNRUserSettingsCols = SecurityTables::PNRUserSettingsCols;
namespace UserProfileCols = SecurityTables::UserProfileCols;

namespace {

// Names both the query parameter and the row's field. In ValidatePassword the parameter of the
// same name hides it.
const QString UserProfileNo = UserProfileCols::userProfileNo;

/// The login-name lists of the process, one per value of GetUserList's flag; empty until first read.
struct UserListCache
{
    // Guards all four members below; take it before reading or writing any of them.
    std::mutex lock;
    QString enabledList;  // for True
    QString allList;      // for False
    // Separate flags are needed because an empty text is also a valid answer, for a server that
    // lists no names.
    bool enabledRead = false;
    bool allRead = false;
};

UserListCache &userLists()
{
    // Built on first use, which the language makes safe when several threads arrive at once.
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
    // A run of line breaks counts as one separator and empty parts are skipped:
    // "bob\r\n\r\nAnn\r\n" becomes "Ann\nbob". Duplicate names are kept.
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
    // Detaches the nested datasets while they and the base class are still whole; the members are
    // destroyed right after this body.
    unbindNested();
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalUserProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerUserProfile>();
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
    // Without an open main dataset there are no fields to bind to, so the nested datasets stay
    // detached.
    if (!users.isActive())
        return;
    const std::pair<DataSet *, const char *> nested[] = {
        {&m_userItems, "userSecurityItem"},
        {&m_userAgents, "userSecurityAgents"},
        {&m_tidewire, "userTidewire"},
        {&m_pnrImport, "PNRUserSettings"},
    };
    for (const auto &[dataset, fieldName] : nested) {
        // A column that the result lacks is skipped, and its dataset stays unbound.
        if (Field *field = users.findField(QString::fromLatin1(fieldName)))
            dataset->setDataSetField(field);
    }
    // Orders the items by fieldno1, then by fieldno2 within it; skipped when the binding above did
    // not open the dataset.
    if (m_userItems.isActive())
        m_userItems.setIndexFieldNames(QStringLiteral("fieldno1;fieldno2"));
}

void TDMLocalUserProfile::RunQuery()
{
    // Detached before the base query so that no nested dataset refers to a field of the result
    // being replaced.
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
    // A new connection may lead to other logins than the list was read from.
    dropEnabledList();
}

qint64 TDMLocalUserProfile::ApplyUpdates(const QString &FormName)
{
    const qint64 result = TDMLocalBaseUpdateDataset::ApplyUpdates(FormName);
    // Dropped after the save, not before, or another caller could refill the list with the old
    // names in the meantime. If the base raises, the list stays.
    dropEnabledList();
    return result;
}

qint64 TDMLocalUserProfile::LoadUserProfile(bool LogView, qint64 RecNo)
{
    // Only NewTempRecNo is accepted below zero: -1 passes, -5 raises before any query is made.
    if (RecNo < 0 && RecNo != NewTempRecNo)
        throw Exception(QCoreApplication::translate("TDMLocalUserProfile", "Invalid record key %1").arg(RecNo));
    // For RecNo 42 the key is 42 and row 42 is loaded; for -1 the key is a fresh temporary one,
    // while the query still gets -1. The key is only returned, not written to the row.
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
    // Works because LoadUserProfile has left the new row in insert state.
    MainCDS().fieldByName(UserProfileNo).setAsLargeInt(key);
    return key;
}

qint64 TDMLocalUserProfile::CreateUser(const QString &UserName, const QString &Password)
{
    PrepareQuery();
    // Opens the dataset without existing logins, so the appended row is the only one to save.
    ParamByName(UserProfileNo).setAsLargeInt(NewTempRecNo);
    RunQuery();
    DataSet &users = MainCDS();
    users.append();
    users.fieldByName(PNRUserSettingsCols::loginName).setAsString(UserName);
    users.fieldByName(UserProfileCols::loginPassword).setAsString(Password);
    users.fieldByName(UserProfileCols::authorization).setAsInteger(1);
    // Ends the insert first, so that the row is complete when ApplyUpdates sends it.
    users.post();
    return ApplyUpdates(QStringLiteral("CreateUser"));
}

void TDMLocalUserProfile::CheckPasswordStrength(const QString &LoginName, const QString &Password, int Strength)
{
    call(UserProfileMethods::CheckPasswordStrength, LoginName, Password, Strength);
}

void TDMLocalUserProfile::ValidatePassword(const QString &NewPassword, qint64 UserProfileNo)
{
    // The server method takes the number first, the reverse of this signature.
    call(UserProfileMethods::ValidatePassword, UserProfileNo, NewPassword);
}

void TDMLocalUserProfile::ResetPassword(const QString &NewPassword, const QString &UserName)
{
    call(UserProfileMethods::ResetPassword, NewPassword, UserName, true, false);
}

QString TDMLocalUserProfile::GeneratePassword()
{
    return call(UserProfileMethods::GeneratePassword);
}

QString TDMLocalUserProfile::GetUserList(bool IncludeDisabled)
{
    UserListCache &cache = userLists();
    {
        const std::lock_guard guard(cache.lock);
        // The flag's value picks the pair, not the member names: true goes with enabledList, false
        // with allList.
        if (IncludeDisabled ? cache.enabledRead : cache.allRead)
            return IncludeDisabled ? cache.enabledList : cache.allList;
    }
    // The server is asked without holding the lock, so a slow answer does not block other threads.
    // Two threads that both miss may each read the list.
    const QString list = sortedLines(call(UserProfileMethods::GetUserList, IncludeDisabled));
    const std::lock_guard guard(cache.lock);
    (IncludeDisabled ? cache.enabledList : cache.allList) = list;
    (IncludeDisabled ? cache.enabledRead : cache.allRead) = true;
    return list;
}

void TDMLocalUserProfile::Grant(const QString &LName, bool GrantAll)
{
    call(UserProfileMethods::Grant, LName, GrantAll);
}

void TDMLocalUserProfile::Revoke(const QString &LName, bool RevokeAll)
{
    call(UserProfileMethods::Revoke, LName, RevokeAll);
}

QString TDMLocalUserProfile::GetHandoffSetting(const QString &LoginName)
{
    return call(UserProfileMethods::GetHandoffSetting, LoginName);
}

void TDMLocalUserProfile::SaveHandoffSetting(const QString &LoginName, const QString &Setting)
{
    call(UserProfileMethods::SaveHandoffSetting, LoginName, Setting);
}
