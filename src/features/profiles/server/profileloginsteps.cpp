/*
 * Turns a login's rights into WHERE items on a profile alias. Each item builder returns the text
 * of one limit, and AddLoginRestrictions puts them on the statement through AddWhereOnce.
 * AddLinkedProfileRestrictions serves statements on other records: it first makes sure PROFILE is
 * in the FROM list, then hands over to AddLoginRestrictions with the link's alias.
 */
#include "features/profiles/server/profileloginsteps.h"

#include "features/query/sql/sqlfuncs.h"

#include "data/userpermissions.h"

using namespace Qt::StringLiterals;

namespace ManagerSteps {

namespace {

// The padded text keeps other tables and aliases from matching: for p = P, "LEFT JOIN PROFILE P ON
// ..." counts, while PROFILEPASSENGER PP or PROFILE P2 does not.
bool profileJoined(TKSPlusSQLGenerator &g, const QString &p)
{
    const QString joined = u" PROFILE "_s + p + u" ON "_s;
    for (int i = 0; i < g.From().Count(); ++i)
        if (g.From().Item(i).contains(joined, Qt::CaseInsensitive)
            || g.From().Item(i).compare(u"PROFILE "_s + p, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool profileRulesApply(const TKSUserPermissions &login, bool ownProfiles)
{
    return ownProfiles || !login.AllowedBranchesCommaText().isEmpty() || login.DisableViewProfilesTypeOther();
}

} // namespace

QString OwnProfilesItem(const TKSUserPermissions &login, const QString &p)
{
    // Profiles whose type is not I, C or A pass whatever their number or agent. A null type makes
    // the last test null, so such a row needs one of the first two.
    return QStringLiteral("((%1.PROFILENO IN (%3)) OR (%2 IN (%3)) OR (NOT %1.PROFILETYPE_LINKCODE IN ('I','C','A')))")
        .arg(p, p + QStringLiteral(".PRIMARYAGENT_LINKNO"), IntListOrNoKey(login.AgentsAllowedCommaText()));
}

QString AllowedBranchesItem(const TKSUserPermissions &login, const QString &p)
{
    if (login.AllowedBranchesCommaText().isEmpty())
        return {};
    // Profiles without a branch stay in the answer: the parts 3 and 7 on P give (P.BRANCH_LINKNO
    // IN (3,7) OR P.BRANCH_LINKNO IS NULL).
    const QString col = p + QStringLiteral(".BRANCH_LINKNO");
    const QStringList parts = SQLFuncs::IntListLiteral(login.AllowedBranchesCommaText()).split(u',', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    if (parts.size() == 1)
        return QStringLiteral("(%1=%2 OR %1 IS NULL)").arg(col, parts.first());
    return QStringLiteral("(%1 IN (%2) OR %1 IS NULL)").arg(col, parts.join(u','));
}

QString HiddenTypeOtherItem(const QString &p)
{
    return p + QStringLiteral(".PROFILETYPE_LINKCODE<>'O'");
}

void AddLoginRestrictions(TKSPlusSQLGenerator &g, const TKSUserPermissions *login, const QString &p,
                          bool ownProfiles)
{
    if (!login)
        return;
    if (ownProfiles)
        AddWhereOnce(g, OwnProfilesItem(*login, p));
    AddWhereOnce(g, AllowedBranchesItem(*login, p));
    if (login->DisableViewProfilesTypeOther())
        AddWhereOnce(g, HiddenTypeOtherItem(p));
}

void AddLinkedProfileRestrictions(TKSPlusSQLGenerator &g, const TKSUserPermissions &login, const ProfileLink &link,
                                  bool ownProfiles)
{
    if (!profileRulesApply(login, ownProfiles))
        return;
    // Has to come before the limits, which name this alias.
    if (!profileJoined(g, link.alias))
        g.From().AddItem(u"%1 PROFILE %2 ON %2.PROFILENO=%3"_s.arg(link.join, link.alias, link.linkColumn));
    AddLoginRestrictions(g, &login, link.alias, ownProfiles);
}

} // namespace ManagerSteps
