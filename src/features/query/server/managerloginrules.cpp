#include "features/query/server/managerloginrules.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"
#include "features/query/sql/sqlgenerator.h"

#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "server/serverquery.h"
#include "server/sessionrights.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

using namespace Qt::StringLiterals;

ActivityLogin ActivityLoginFromSession(TBaseDatabaseDataModule &session)
{
    ActivityLogin login;
    login.loginName = session.Username().toUpper();
    login.viewOwnActivitiesOnly = session.KSUserPermissions().ViewOwnActivitiesOnly();
    login.administrator = SessionRights::IsAdministrator(session);
    return login;
}

ManagerLogin ManagerLoginFromSession(TBaseDatabaseDataModule &session)
{
    ManagerLogin login;
    login.permissions = session.KSUserPermissions();
    login.loginName = session.Username();
    login.administrator = SessionRights::IsAdministrator(session);
    return login;
}

namespace {

class CatalogueColumnList : public TColList
{
public:
    QString GetPrefixForTable(const QString &tableName) const override { return TablePrefixOf(tableName); }
};

} // namespace

std::unique_ptr<TColList> MakeCatalogueColumnList()
{
    return std::make_unique<CatalogueColumnList>();
}

QString ManagerBufferClassName(const TManagerQueryBuffer &buffer)
{
    const char *mangled = typeid(buffer).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

namespace ManagerLoginRules {

namespace {

void require(TWhereClause &w, const QString &item)
{
    if (!item.isEmpty() && ManagerSteps::PositionOf(w, item) == 0)
        w.AddItem(item);
}

QString intList(const QString &commaText)
{
    const QString list = commaText.trimmed().isEmpty() ? QString() : SQLFuncs::IntListLiteral(commaText);
    // No agent at all: nothing is the login's own.
    return list.isEmpty() ? u"0"_s : list;
}

bool profileJoined(TKSPlusSQLGenerator &g, const QString &p)
{
    const QString joined = u" PROFILE "_s + p + u" ON "_s;
    for (int i = 0; i < g.From().Count(); ++i)
        if (g.From().Item(i).contains(joined, Qt::CaseInsensitive)
            || g.From().Item(i).compare(u"PROFILE "_s + p, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool profileRulesApply(const ManagerLogin &login, bool ownProfiles)
{
    return ownProfiles || !login.permissions.AllowedBranchesCommaText().isEmpty()
        || login.permissions.DisableViewProfilesTypeOther();
}

} // namespace

void RequireActivityRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &ac,
                                 const QString &p)
{
    const int own = login.permissions.ViewOwnActivitiesOnly();
    if (!login.administrator) {
        const QString user = ac + u".USERNAME"_s;
        const QString name = SQLFuncs::QuotedStr(login.loginName.toUpper());
        // The activity tab's texts for the same rules.
        if (own == 1)
            require(g.Where(), user + u'=' + name);
        else
            require(g.Where(), u"(%1.PRIVATE='0' OR %1.PRIVATE IS NULL OR %2=%3)"_s.arg(ac, user, name));
    }
    if (!profileRulesApply(login, own == 2))
        return;
    if (!profileJoined(g, p))
        g.From().AddItem(u"LEFT /*OVERRIDE*/ OUTER JOIN PROFILE %1 ON %1.PROFILENO=%2.PROFILE_LINKNO"_s.arg(p, ac));
    ManagerSteps::AddLoginRestrictions(g, &login.permissions, p, own == 2);
}

void RequireResCardRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &rc,
                                const QString &p)
{
    // The res card tab's texts for the same rules.
    if (login.permissions.ViewOwnResCardsOnly())
        require(g.Where(), rc + u".CREATEAGENT_LINKNO IN ("_s + intList(login.permissions.AgentsAllowedCommaText()) + u')');
    const QString branches = login.permissions.AllowedBranchesCommaText();
    if (!branches.isEmpty())
        require(g.Where(), rc + u".BRANCH_LINKNO IN ("_s + SQLFuncs::IntListLiteral(branches) + u')');
    if (!profileRulesApply(login, false))
        return;
    if (!profileJoined(g, p))
        g.From().AddItem(u"LEFT JOIN PROFILE %1 ON %1.PROFILENO=%2.PROFILE_LINKNO"_s.arg(p, rc));
    ManagerSteps::AddLoginRestrictions(g, &login.permissions, p, false);
}

} // namespace ManagerLoginRules
