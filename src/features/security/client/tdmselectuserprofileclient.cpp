/*
 * Answers questions about logins from one main dataset that is used in two ways. The list
 * operations need the full login list: loadList opens it on demand, locateLogin moves the cursor
 * to one row, and the getters then read that current row. GetUserLoginInfo instead runs a query
 * for one login in the same dataset and closes it afterwards, so that the next list operation
 * loads the full list again.
 */
#include "features/security/client/tdmselectuserprofileclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/server/tdmselectuserprofileserver.h"
#include "features/security/client/tdmclientdmfactory.h"

namespace UserProfileCols = SecurityTables::UserProfileCols;

namespace {

const QString LoginNameField = QStringLiteral("LOGINNAME");
const QString IncPrimAgentInfo = QStringLiteral("INCPRIMAGENTINFO");

/// Closes the query when the read ends, also after a failure.
class CloseQueryAtEnd
{
public:
    explicit CloseQueryAtEnd(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~CloseQueryAtEnd() { m_dataSet.close(); }
    CloseQueryAtEnd(const CloseQueryAtEnd &) = delete;
    CloseQueryAtEnd &operator=(const CloseQueryAtEnd &) = delete;

private:
    DataSet &m_dataSet;
};

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmSelectUserProfileClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectUserProfileServer>();
}

void TdmSelectUserProfileClient::loadList()
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive()) {
        PrepareQuery();
        // GetUserLoginInfo sets these same two parameters, so both are cleared here to ask for the
        // full list whatever ran before.
        ParamByName(LoginNameField).clear();
        ParamByName(IncPrimAgentInfo).clear();
        RunQuery();
    }
    GetMainQueryDataset().first();
}

bool TdmSelectUserProfileClient::locateLogin(const QString &LoginName)
{
    loadList();
    const QString wanted = LoginName.trimmed().toUpper();
    DataSet &rows = GetMainQueryDataset();
    // The stored name is compared exactly; only the argument is normalised, so " amy " is looked
    // up as AMY. On a match the cursor stays on that row, which GetLoginEmail and
    // GetRemToEmailCalOption rely on.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(LoginNameField).asString() == wanted)
            return true;
    }
    return false;
}

void TdmSelectUserProfileClient::GetUserLoginInfo(const QString &LoginName, TUserLoginInfo &UserInfo)
{
    PrepareQuery();
    ParamByName(IncPrimAgentInfo).setAsString(QStringLiteral("Y"));
    ParamByName(LoginNameField).setAsString(LoginName.toUpper());
    DataSet &rows = GetMainQueryDataset();
    // Declared before RunQuery, so the dataset is closed even when the query throws. A one-login
    // result left open would pass for the full list in loadList.
    CloseQueryAtEnd closeRows(rows);
    RunQuery();
    DataSet &found = GetMainQueryDataset();
    auto text = [&](const char *name) { return found.fieldByName(QString::fromLatin1(name)).asString(); };
    // Reset after the query: an unknown login yields the defaults (AgentNo 0, AgentBranch -1) and
    // no values from an earlier call, while a failing query leaves the caller's data as it was.
    UserInfo = TUserLoginInfo();
    if (found.isEmpty())
        return;
    UserInfo.Name = text("USERNAME");
    UserInfo.AgentNo = found.fieldByName(UserProfileCols::KSPDefAgentProfile_LinkNo).asLargeInt();
    UserInfo.AgentTitle = text("TITLE");
    UserInfo.AgentName = text("NAME");
    UserInfo.AgentFirstName = text("FIRSTNAME");
    UserInfo.AgentLastName = text("LASTNAME");
    UserInfo.AgentCTitle = text("COURTESYTITLE");
    UserInfo.AgentPhone = text("PHONE");
    UserInfo.AgentEmail = text("EMAIL");
    const Field &branch = found.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    UserInfo.AgentBranch = branch.isNull() ? -1 : branch.asLargeInt();
}

QString TdmSelectUserProfileClient::GetLoginEmail(const QString &LoginName)
{
    if (!locateLogin(LoginName))
        return {};
    return GetMainQueryDataset().fieldByName(UserProfileCols::userProfEmail).asString().trimmed();
}

int TdmSelectUserProfileClient::GetRemToEmailCalOption(const QString &LoginName)
{
    if (!locateLogin(LoginName))
        return 0;
    return GetMainQueryDataset().fieldByName(UserProfileCols::KSPRemToEmailCal).asInteger();
}

void TdmSelectUserProfileClient::GetLoginNames(QStringList *L, bool ActiveOnly, bool IncludeKSWUser,
                                               bool IncludeVQZUser)
{
    if (!L)
        return;
    loadList();
    DataSet &rows = GetMainQueryDataset();
    rows.setIndexFieldNames(LoginNameField);
    L->clear();
    for (rows.first(); !rows.eof(); rows.next()) {
        // With ActiveOnly and neither Include flag set, no row qualifies and the list ends up
        // empty.
        const bool add = !ActiveOnly
            || (IncludeKSWUser && rows.fieldByName(UserProfileCols::KSPEnabled).asString() == u"X")
            || (IncludeVQZUser && rows.fieldByName(QStringLiteral("ZRDENABLED")).asInteger() > 0);
        if (add)
            L->append(rows.fieldByName(LoginNameField).asString());
    }
}

TKSCache::Made MakeCachedSelectUserProfile()
{
    auto module = CreateClientDM<TdmSelectUserProfileClient>(ProcessAppServerClient());
    module->PrepareQuery();
    module->RunQuery();
    return TKSCache::made<TdmSelectUserProfileClient>(std::move(module));
}
