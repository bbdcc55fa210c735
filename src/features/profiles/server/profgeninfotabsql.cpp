/*
 * Turns the general-information tab's entries into joins and criteria on PROFILE and the tables
 * around it, written into the generator the caller passes. The joins and BuildWhere must be given
 * the same aliases, because the criteria name tables that only the joins bring in. BuildFromJoin2
 * adds the joins to the caller's own statement, while BuildFromJoin3 puts joins and criteria into
 * a subselect and keeps the rows that it does not match. Besides SQL text, the work leaves marks
 * on shared state: joins and group criteria may set the tab's UseDistinct, and profile criteria
 * may set the generator's ManagerOverride.
 */
#include "features/profiles/server/profgeninfotabsql.h"

#include "features/profiles/server/addresscriteriasql.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/sqlfuncs.h"

#include "data/userpermissions.h"
#include "platform/exception.h"
#include "util/dateroutines.h"
#include "util/stringfuncs.h"

using namespace TabValues;

namespace {

// Month columns of ADDRINSTANCE, indexed from 0 while their names count from 1: index 0 is JAN1
// and index 11 is DEC12.
const char *const kGenInfoSeasonColumns[] = {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6",
                                      "JUL7", "AUG8", "SEP9", "OCT10", "NOV11", "DEC12"};

// Makes a finished subselect fit into a single join or criterion of the outer statement. Both
// callers run Evaluate on the generator first.
QString genInfoOneLine(const TKSPlusSQLGenerator &g)
{
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

// Used for the text columns where choosing an operator is enough to count as set, even with no
// text; the later text criteria pass whether a value is present instead.
bool genInfoOpSet(TFieldOperation op)
{
    return op != foNoOp;
}

} // namespace

// The restriction needs both a login and a query buffer, and depends on what is being queried. For
// activities only the setting 2 restricts; manager types other than profile and activity are not
// restricted here.
bool ProfGenInfoTabSql::ownProfilesRestricted() const
{
    if (!m_tab.MyLogin || !m_tab.QueryL3Buffer())
        return false;
    const TOriginalManagerType type = m_tab.QueryL3Buffer()->GetMyManagerType();
    return (type == omtProfile && m_tab.MyLogin->ViewOwnProfilesOnly())
        || (type == omtActivity && m_tab.MyLogin->ViewOwnActivitiesOnly() == 2);
}

// Each group of criteria names its own alias, and added reports for the joined tables whether
// their group took part. The profile criteria report nothing, since PROFILE is there in any case.
void ProfGenInfoTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                        const QString &ad, const QString &sd, const QString &ptc, const QString &tg,
                                        Added &added, bool isLevel1)
{
    added = {};
    addProfileCriteria(g, p, isLevel1);
    added.addr = TabBufferFuncs::AddAddressCriteria(g, a, m_tab.AddressValues(), m_tab.Edition);
    added.addrInst = addAddressTypeCriteria(g, p, ad);
    added.spDt = addSpecialDateCriteria(g, sd, p);
    added.prTv = addTravelCategoryCriteria(g, ptc);
    added.zrdGrp = addGroupCriteria(g, p, tg);
}

void ProfGenInfoTabSql::addProfileCriteria(TKSPlusSQLGenerator &g, const QString &p, bool isLevel1) const
{
    auto &w = g.Where();
    const QString type = p + QStringLiteral(".PROFILETYPE_LINKCODE");

    // 1. Profile types.
    QStringList codes;
    // Indexed by the tab's profile types, so a further type needs an entry here. The two null
    // entries are the vendor and service provider, which share the code V and are told apart below
    // by SERVICEPROVIDERONLY.
    const char *const letters[] = {"'I'", "'C'", nullptr, nullptr, "'A'", "'O'"};
    bool agentChecked = false;
    for (int i = 0; i < TProfGenInfoTabBuffer2::ProfileTypeCount; ++i)
        if (m_tab.profileTypes[i] && letters[i]) {
            codes << QString::fromLatin1(letters[i]);
            agentChecked = agentChecked || i == TProfGenInfoTabBuffer2::Agent;
        }
    const bool vendor = m_tab.profileTypes[TProfGenInfoTabBuffer2::Vendor];
    const bool provider = m_tab.profileTypes[TProfGenInfoTabBuffer2::ServiceProvider];
    // With both checked, V needs no further test. With just one of them, the branch on vendor !=
    // provider adds V together with its SERVICEPROVIDERONLY test.
    if (vendor && provider)
        codes << QStringLiteral("'V'");
    bool genInfoAnyChecked = false;
    for (bool t : m_tab.profileTypes)
        genInfoAnyChecked = genInfoAnyChecked || t;
    // Nothing checked normally means no type test at all. For a user who may not view type O, it
    // has to become a list of the other four.
    if (!genInfoAnyChecked && m_tab.MyLogin && m_tab.MyLogin->DisableViewProfilesTypeOther())
        codes = {QStringLiteral("'I'"), QStringLiteral("'C'"), QStringLiteral("'V'"), QStringLiteral("'A'")};
    QString typeText;
    if (codes.size() == 1) {
        const QString &code = codes.first();
        typeText = (code == QStringLiteral("'I'") || code == QStringLiteral("'C'"))
            ? type + QStringLiteral("||''=") + code
            : type + u'=' + code;
    } else if (codes.size() > 1) {
        const QString list = codes.join(u',');
        // The comparison relies on the order in which codes were collected: I, C, A, O and then V.
        // Agent and other checked give 'A','O' and a plain IN, while client and agent give 'C','A'
        // and the expression form.
        const bool plain = list == QStringLiteral("'A','O'") || list == QStringLiteral("'A','V'")
            || list == QStringLiteral("'O','V'");
        typeText = type + (plain ? QStringLiteral(" IN (") : QStringLiteral("||'' IN (")) + list + u')';
    }
    if (vendor != provider) {
        const bool hadCodes = !typeText.isEmpty();
        if (hadCodes)
            typeText += QStringLiteral(" OR ");
        typeText += provider ? QStringLiteral("(%1='V' AND %2.SERVICEPROVIDERONLY IN ('Y','S'))").arg(type, p)
                             : QStringLiteral("(%1='V' AND %2.SERVICEPROVIDERONLY='N')").arg(type, p);
        // The criteria are joined by AND, so the OR needs its own parentheses. Agent and vendor
        // checked give (type='A' OR (type='V' AND SERVICEPROVIDERONLY='N')).
        if (hadCodes)
            typeText = u'(' + typeText + u')';
    }
    if (!typeText.isEmpty())
        w.AddItem(typeText);

    // 2. Profile number: typed bounds are integers, anything else is refused.
    const QString key = p + QStringLiteral(".PROFILENO");
    if (!m_tab.profNoFrom.isEmpty() && !m_tab.profNoTo.isEmpty())
        w.AddItem(SQLFuncs::BetweenIntsStr(key, SQLFuncs::ParseInt(m_tab.profNoFrom), SQLFuncs::ParseInt(m_tab.profNoTo)));
    else if (!m_tab.profNoFrom.isEmpty())
        w.AddItem(SQLFuncs::GreaterThanEqualIntStr(key, SQLFuncs::ParseInt(m_tab.profNoFrom)));
    else if (!m_tab.profNoTo.isEmpty())
        w.AddItem(SQLFuncs::LessThanEqualIntStr(key, SQLFuncs::ParseInt(m_tab.profNoTo)));

    // 3. Primary agent and the own-profiles restriction.
    const QString agentCol = p + QStringLiteral(".PRIMARYAGENT_LINKNO");
    // Agents are profiles themselves, so a profile is the user's own when its number or its
    // primary agent is in the allowed list. The restriction covers types I, C and A; the "others"
    // test lets the remaining types through.
    if (ownProfilesRestricted()) {
        const QString agentList = m_tab.MyLogin->AgentsAllowedCommaText();
        QString agents = agentList.isEmpty() ? QString() : SQLFuncs::IntListLiteral(agentList);
        if (agents.isEmpty())
            agents = QStringLiteral("0"); // no agent at all: no own profile
        const QString others = QStringLiteral("(NOT %1 IN ('I','C','A'))").arg(type);
        // With agents 7 and 9 and no agent criterion, a client passes when its PROFILENO or its
        // PRIMARYAGENT_LINKNO is 7 or 9.
        if (m_tab.primaryAgentOp == foNoOp) {
            w.AddItem(QStringLiteral("((%1 IN (%3)) OR (%2 IN (%3)) OR %4)").arg(key, agentCol, agents, others));
        } else {
            QString cond;
            // The chosen operator is added to the restriction and does not replace it. Operators
            // other than the three named here are treated as IS NOT NULL.
            switch (m_tab.primaryAgentOp) {
            case foEqual: cond = QStringLiteral(" =") + QString::number(m_tab.primaryAgentNo); break;
            case foNotEqual: cond = QStringLiteral(" <>") + QString::number(m_tab.primaryAgentNo); break;
            case foIsBlank: cond = QStringLiteral(" IS NULL"); break;
            default: cond = QStringLiteral(" IS NOT NULL"); break;
            }
            // Both halves must hold for the same column: asking for agent 5 when 7 and 9 are
            // allowed matches no own profile. With foIsBlank the own part cannot hold, as a null
            // is in no list, so just the other types remain.
            const QString own =
                QStringLiteral("(%1%3 AND %1 IN (%4)) OR (%2%3 AND %2 IN (%4))").arg(key, agentCol, cond, agents);
            // When one agent is asked for and the agent type is not checked, the not-null test
            // takes out the agent's own profile if that has no primary agent. At level 1 the test
            // is an item of its own, so it binds the other types as well.
            if (m_tab.primaryAgentOp == foEqual && !agentChecked) {
                if (isLevel1) {
                    w.AddItem(u'(' + agentCol + QStringLiteral(" IS NOT NULL)"));
                    w.AddItem(u'(' + own + u' ' + QStringLiteral("OR ") + others + u')');
                } else {
                    // One item: the agent test binds only the own-agent tests, other types pass.
                    w.AddItem(QStringLiteral("((%1 IS NOT NULL AND (%2)) OR %3)").arg(agentCol, own, others));
                }
            } else {
                w.AddItem(u'(' + own + QStringLiteral(" OR ") + others + u')');
            }
        }
    } else if (m_tab.primaryAgentOp != foNoOp) {
        w.BuildExpInt(m_tab.primaryAgentOp, agentCol, m_tab.primaryAgentNo, true);
    }

    // 4. Branch.
    addBranchCriteria(g, p);

    // 5. Text columns.
    w.BuildExpStr(m_tab.profileName.op, p + QStringLiteral(".NAMEUPPER"), m_tab.profileName.text.toUpper(), genInfoOpSet(m_tab.profileName.op),
                  false, true);
    w.BuildExpStr(m_tab.lastName.op, p + QStringLiteral(".LASTNAME"), m_tab.lastName.text, genInfoOpSet(m_tab.lastName.op), true, true);
    w.BuildExpStr(m_tab.firstName.op, p + QStringLiteral(".FIRSTNAME"), m_tab.firstName.text, genInfoOpSet(m_tab.firstName.op), true, true);
    w.BuildExpStr(m_tab.middleInit.op, p + QStringLiteral(".MIDDLEINIT"), m_tab.middleInit.text, genInfoOpSet(m_tab.middleInit.op), true, true);
    w.BuildExpStr(m_tab.courtesyTitle.op, p + QStringLiteral(".COURTESYTITLE"), m_tab.courtesyTitle.list.text(),
                  genInfoOpSet(m_tab.courtesyTitle.op), true, true);
    w.BuildExpStr(m_tab.interfaceID.op, p + QStringLiteral(".INTERFACEID"), m_tab.interfaceID.text, genInfoOpSet(m_tab.interfaceID.op), false,
                  true);
    w.BuildExpStr(m_tab.addlName.op, p + QStringLiteral(".ADDITIONALNAME"), m_tab.addlName.text, genInfoOpSet(m_tab.addlName.op), true, true);
    w.BuildExpStr(m_tab.profileID.op, p + QStringLiteral(".PROFILEID"), m_tab.profileID.text.toUpper(), genInfoOpSet(m_tab.profileID.op), false,
                  true);
    w.BuildExpStr(m_tab.salutation.op, p + QStringLiteral(".SALUTATION"), m_tab.salutation.text, genInfoOpSet(m_tab.salutation.op), true, true);
    w.BuildExpStr(m_tab.misc1.op, p + QStringLiteral(".MISC1"), m_tab.misc1.text, genInfoOpSet(m_tab.misc1.op), true, true);
    w.BuildExpStr(m_tab.misc2.op, p + QStringLiteral(".MISC2"), m_tab.misc2.text, genInfoOpSet(m_tab.misc2.op), true, true);

    // 6. Airline number.
    if (m_tab.airlineNoOp != foNoOp) {
        // Bounds of 0 or less count as not entered. From 125 with to 0 passes the texts "125" and
        // "" to the range, while the blank tests without bounds are written out here.
        const QString col = p + QStringLiteral(".AIRLINENO");
        const bool hasFrom = m_tab.airlineNoFrom > 0;
        const bool hasTo = m_tab.airlineNoTo > 0;
        if (!hasFrom && !hasTo && m_tab.airlineNoOp == foIsBlank)
            w.AddItem(col + QStringLiteral(" IS NULL"));
        else if (!hasFrom && !hasTo && m_tab.airlineNoOp == foIsNotBlank)
            w.AddItem(col + QStringLiteral(">=0"));
        else
            w.BuildExpIntRange(m_tab.airlineNoOp, col, m_tab.airlineNoFrom, m_tab.airlineNoTo,
                               hasFrom ? QString::number(m_tab.airlineNoFrom) : QString(),
                               hasTo ? QString::number(m_tab.airlineNoTo) : QString(), true);
    }

    // 7. Texts that need a value; the web password only by its blank tests.
    w.BuildExpStr(m_tab.webID.op, p + QStringLiteral(".WEBID"), m_tab.webID.text, !m_tab.webID.text.isEmpty(), true, true);
    if (m_tab.webPasswordOp == foIsBlank || m_tab.webPasswordOp == foIsNotBlank)
        w.BuildExpStr(m_tab.webPasswordOp, p + QStringLiteral(".WEBPASSWORD"), QString(), false, true, true);
    w.BuildExpStr(m_tab.referredBy.op, p + QStringLiteral(".REFERREDBY"), m_tab.referredBy.list.text(),
                  !m_tab.referredBy.list.isEmpty(), true, true);
    w.BuildExpStr(m_tab.vendorID.op, p + QStringLiteral(".VENDORID"), m_tab.vendorID.text, !m_tab.vendorID.text.isEmpty(), false, true);
    w.BuildExpStr(m_tab.profModifyUser.op, p + QStringLiteral(".MODIFYBY"), m_tab.profModifyUser.list.text(),
                  !m_tab.profModifyUser.list.isEmpty(), true, true);

    // 8. Dates; a to-date runs to the end of its day.
    const auto dateRange = [&](TFieldOperation op, const QString &col, const QString &from, const QString &to) {
        if (op == foNoOp)
            return;
        // The typed texts are passed along with the parsed dates, and a to-date that does not
        // parse stays invalid and gets no end of day.
        const QDateTime fromDate = m_tab.dateOf(from);
        QDateTime toDate = m_tab.dateOf(to);
        if (toDate.isValid())
            toDate = SQLFuncs::EndOfDay(toDate.date());
        w.BuildExpDateTimeRange(op, col, fromDate, toDate, from, to, true, 0);
    };
    dateRange(m_tab.profModDateOp, p + QStringLiteral(".MODIFYDATETIME"), m_tab.profFromModDate, m_tab.profToModDate);
    dateRange(m_tab.profCreateDateOp, p + QStringLiteral(".CREATIONDATE"), m_tab.profFromCreateDate, m_tab.profToCreateDate);

    // 9.-11.
    w.BuildExpStr(m_tab.profCreateUser.op, p + QStringLiteral(".CREATEBY"), m_tab.profCreateUser.list.text(),
                  !m_tab.profCreateUser.list.isEmpty(), true, true);
    // Here and for the status below, 1 and 2 select the two sides, and any other value adds no
    // criterion.
    if (m_tab.preferredVendor == 1)
        w.FieldEqualStr(p + QStringLiteral(".PREFERREDVENDOR"), QStringLiteral("Y"), true, false, false);
    else if (m_tab.preferredVendor == 2)
        w.FieldNotEqualStr(p + QStringLiteral(".PREFERREDVENDOR"), QStringLiteral("Y"), true, false, true);
    if (m_tab.profStatus == 1)
        w.AddItem(p + QStringLiteral(".ISACTIVE='Y'"));
    else if (m_tab.profStatus == 2)
        w.AddItem(p + QStringLiteral(".ISACTIVE='N'"));

    // 12. Colour.
    addColorCriteria(g, p);

    // 13. Driving table: a narrow number range or a selective name reads PROFILE first.
    bool driveByProfile = false;
    // An empty or unreadable text leaves its flag false, so a lower bound alone does not make
    // PROFILE the driving table.
    bool fromOk = false;
    bool toOk = false;
    const qint64 from = m_tab.profNoFrom.toLongLong(&fromOk);
    const qint64 to = m_tab.profNoTo.toLongLong(&toOk);
    // An upper bound alone counts as a range from the lowest numbers: up to 2500 qualifies and
    // 2501 does not. With both bounds the distance counts, so 1000 to 3500 qualifies and 1000 to
    // 3501 does not.
    if (m_tab.profNoFrom.isEmpty() && toOk && to <= 2500)
        driveByProfile = true;
    if (fromOk && toOk && to - from <= 2500)
        driveByProfile = true;
    // One listed operator among the five fields is enough. Operators such as foNotEqual and
    // foIsNotBlank are not listed, as they tend to leave most rows in.
    for (TFieldOperation op : {m_tab.primaryAgentOp, m_tab.profileName.op, m_tab.interfaceID.op, m_tab.lastName.op, m_tab.firstName.op})
        switch (op) {
        case foEqual:
        case foLessEqual:
        case foGreaterEqual:
        case foLess:
        case foGreater:
        case foStartsWith:
        case foContains:
        case foIsBlank:
        case foInAny:
            driveByProfile = true;
            break;
        default:
            break;
        }
    // The override is set but not cleared here, so a value the generator already has survives. In
    // BuildFromJoin3 the generator is the subselect's own, and the outer statement's override
    // stays untouched.
    if (driveByProfile)
        g.ManagerOverride = moProfile;
}

// Combines the branch asked for with the branches the user may see. An empty allowed list means
// there is no restriction.
void ProfGenInfoTabSql::addBranchCriteria(TKSPlusSQLGenerator &g, const QString &p) const
{
    auto &w = g.Where();
    const QString col = p + QStringLiteral(".BRANCH_LINKNO");
    const QString allowed = m_tab.allowedBranches();
    const bool restricted = !allowed.isEmpty();
    const QList<qint64> numbers =
        m_tab.branch.list.isEmpty() ? QList<qint64>() : SQLFuncs::ParseIntList(m_tab.branch.list.recNoText());
    const QString numberText = m_tab.branch.list.isEmpty() ? QString() : SQLFuncs::IntListLiteral(m_tab.branch.list.recNoText());
    const bool profileManager = g.OriginalManagerType == omtProfile;
    // Profiles without a branch stay visible to a restricted user. An empty list gives IS NULL
    // alone, "4" gives (col=4 OR col IS NULL), and "4,7" gives (col IN (4,7) OR col IS NULL).
    const auto allowedOrNull = [&](const QString &list) {
        const QStringList parts = list.split(u',', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return col + QStringLiteral(" IS NULL");
        if (parts.size() == 1)
            return QStringLiteral("(%1=%2 OR %1 IS NULL)").arg(col, parts.first());
        return QStringLiteral("(%1 IN (%2) OR %1 IS NULL)").arg(col, parts.join(u','));
    };
    // Runs before the operator is looked at, so a branch that is not allowed is refused even when
    // it was picked to be excluded. With 4,7 allowed and 4,9 picked, the message lists all the
    // picked numbers, 4,9.
    if (profileManager && restricted && !numbers.isEmpty()) {
        const QList<qint64> allowedList = SQLFuncs::ParseIntList(allowed);
        QStringList denied;
        for (qint64 n : numbers)
            if (!allowedList.contains(n))
                denied << QString::number(n);
        if (!denied.isEmpty())
            throw Exception(QStringLiteral("Access denied to one or more Branch numbers (") + numberText + u')');
    }
    switch (m_tab.branch.op) {
    case foNoOp:
        if (restricted)
            w.AddItem(allowedOrNull(allowed));
        return;
    case foInAny:
        if (numbers.isEmpty())
            return;
        // Adding 0 keeps the database off an index on the branch column when several branches are
        // asked for; a single branch keeps the plain column.
        w.FieldIn(numbers.size() > 1 ? col + QStringLiteral("+0") : col, numberText, true);
        return;
    case foNotInAny:
        if (profileManager && restricted) {
            // The exclusion is turned into what remains of the allowed list: allowed 4,7,9 without
            // 7 leaves 4, 9 or no branch. If nothing remains, just the profiles without a branch
            // are left.
            w.AddItem(allowedOrNull(StringFuncs::CommaTextDifference(allowed, numberText, false)));
            return;
        }
        if (!numbers.isEmpty())
            w.FieldNotIn(col, numberText, true);
        return;
    case foIsNotBlank:
        // For a restricted user "has a branch" has to mean one of the allowed branches, so the
        // list replaces the not-null test.
        if (profileManager && restricted) {
            const bool several = allowed.contains(u',');
            w.AddItem((several ? col + QStringLiteral("+0") : col) + QStringLiteral(" IN (") + allowed + u')');
        } else {
            w.FieldIsNotNull(col);
        }
        return;
    default:
        // These operators work with one number, so the first picked branch is used; -1 is passed
        // when none was picked.
        w.BuildExpInt(m_tab.branch.op, col, numbers.isEmpty() ? qint64(-1) : numbers.first(), true);
        return;
    }
}

// Checked colours without an operator are read as foInAny. The in and not-in forms add nothing
// when no colour is checked, and the blank tests pay no attention to the checks.
void ProfGenInfoTabSql::addColorCriteria(TKSPlusSQLGenerator &g, const QString &p) const
{
    QStringList ids;
    for (const auto &c : m_tab.colors)
        if (c.checked)
            ids << QString::number(c.id);
    const QString col = p + QStringLiteral(".KSPLOOKUPITEM_LINKNO");
    const QString list = ids.join(u',');
    if ((m_tab.colorOp == foNoOp || m_tab.colorOp == foInAny) && !ids.isEmpty())
        g.Where().FieldIn(col, list, true);
    else if (m_tab.colorOp == foNotInAny && !ids.isEmpty())
        g.Where().FieldNotIn(col, list, true);
    else if (m_tab.colorOp == foIsBlank)
        g.Where().FieldIsNull(col);
    else if (m_tab.colorOp == foIsNotBlank)
        g.Where().FieldIsNotNull(col);
}

// Takes the column prefix with its dot, or an empty one inside a subselect on ADDRINSTANCE alone.
// An empty result means no seasonal condition. The result has no outer parentheses, so callers
// wrap it before joining it with OR.
QString ProfGenInfoTabSql::SeasonalAddressCondition(const QString &c) const
{
    if (!m_tab.chSecondAddr)
        return {};
    const QString type4 = c + QStringLiteral("ADDRTYPE_LINKNO=4");
    // Both forms cover the whole year, so the month columns need no test: 0 to 11 is January to
    // December, and 3 to 2 is April round to March.
    if ((m_tab.fromMonth == 0 && m_tab.toMonth == 11) || m_tab.fromMonth == m_tab.toMonth + 1)
        return type4;
    QStringList months;
    const int from = qBound(0, m_tab.fromMonth, 11);
    const int to = qBound(0, m_tab.toMonth, 11);
    // Runs past December when the range does: 10 to 1 yields NOV11, DEC12, JAN1 and FEB2. Both
    // ends were brought into 0 to 11 above, so the stepping month reaches the last one and the
    // loop ends.
    for (int m = from;; m = (m + 1) % 12) {
        months << c + QString::fromLatin1(kGenInfoSeasonColumns[m]) + QStringLiteral("='X'");
        if (m == to)
            break;
    }
    return type4 + QStringLiteral(" AND (") + months.join(QStringLiteral(" OR ")) + u')';
}

// Type 4 is the seasonal address and has its own condition; the other types go into one list. The
// result tells whether that list was tested: a seasonal condition alone is still added but answers
// false.
bool ProfGenInfoTabSql::addAddressTypeCriteria(TKSPlusSQLGenerator &g, const QString &p,
                                                    const QString &ad) const
{
    // Travelers' addresses are joined through PASSENGER without ADDRINSTANCE, so there is no alias
    // here to test a type on.
    if (m_tab.UsesTravelerAddress())
        return false;
    QStringList types;
    if (m_tab.chPrimary)
        types << QStringLiteral("1");
    if (m_tab.chBillTo)
        types << QStringLiteral("2");
    if (m_tab.chShipTo)
        types << QStringLiteral("3");
    if (m_tab.chAlternateAddr)
        types << QStringLiteral("5");
    const QString typeList = types.join(u',');
    // The negative form asks that the profile have no address of these types at all. A test on a
    // joined row would let a profile pass through one of its other addresses, so a subselect is
    // used and addJoins leaves ADDRINSTANCE out.
    if (m_tab.addrOp == 1) {
        const QString season = SeasonalAddressCondition(QString());
        const QString head = QStringLiteral("NOT %1.PROFILENO IN (SELECT PROFILE_LINKNO FROM ADDRINSTANCE WHERE ").arg(p);
        if (types.isEmpty()) {
            if (!season.isEmpty())
                g.Where().AddItem(head + season + u')');
            return false;
        }
        g.Where().AddItem(head + QStringLiteral("ADDRTYPE_LINKNO IN (") + typeList + u')'
                          + (season.isEmpty() ? QString() : QStringLiteral(" OR (") + season + u')') + u')');
        return true;
    }
    const QString season = SeasonalAddressCondition(ad + u'.');
    if (types.isEmpty()) {
        if (!season.isEmpty())
            g.Where().AddItem(season);
        return false;
    }
    const QString typeTest = QStringLiteral("(%1.ADDRTYPE_LINKNO IN (%2))").arg(ad, typeList);
    // For a primary address or a seasonal one in January this gives ((ad.ADDRTYPE_LINKNO IN (1))
    // OR (ad.ADDRTYPE_LINKNO=4 AND (ad.JAN1='X'))).
    g.Where().AddItem(season.isEmpty() ? typeTest : u'(' + typeTest + QStringLiteral(" OR (") + season + QStringLiteral("))"));
    return true;
}

// Decides whether addJoins brings in SPECIALDATE. It must be true whenever addSpecialDateCriteria
// adds predicates, since those name the joined alias.
bool ProfGenInfoTabSql::hasSpecialDateCriterion() const
{
    return !m_tab.year1.isEmpty() || !m_tab.year2.isEmpty() || m_tab.month1 > 0 || m_tab.month2 > 0 || !m_tab.day1.isEmpty() || !m_tab.day2.isEmpty()
        || m_tab.dateType1Op != foNoOp;
}

// Used both on the joined table and inside specialDateSubSelect, so that the row picked there
// meets the same tests. The subselect passes an empty p, having no PROFILE alias to name.
bool ProfGenInfoTabSql::addSpecialDateCriteria(TKSPlusSQLGenerator &g, const QString &sd,
                                                    const QString &p) const
{
    if (m_tab.year1.isEmpty() && m_tab.year2.isEmpty() && m_tab.month1 <= 0 && m_tab.month2 <= 0 && m_tab.dateType1Op == foNoOp)
        return false;
    const auto keys = DateRoutines::MakeDateRangeKeys(m_tab.year1, m_tab.month1, m_tab.day1, m_tab.year2, m_tab.month2, m_tab.day2);
    const QString fromKey = SQLFuncs::QuotedStr(keys.lower);
    const QString toKey = SQLFuncs::QuotedStr(keys.upper);
    auto &w = g.Where();
    const bool anyYear = !m_tab.year1.isEmpty() || !m_tab.year2.isEmpty();
    // Without years, a range may run over the turn of the year: November to February, or within
    // one month from the 20th back to the 5th, where the keys decide.
    const bool wraps = !anyYear && m_tab.month1 > 0 && m_tab.month2 > 0
        && (m_tab.month1 > m_tab.month2 || (m_tab.month1 == m_tab.month2 && keys.lower > keys.upper));
    const QString monthDay = sd + QStringLiteral(".MONTHDAY");
    const QString yearMonthDay = sd + QStringLiteral(".YEARMONTHDAY");
    if (wraps) {
        // Splits the range in two: '1115' to '0210' becomes '1115' to the end of December, or
        // '0100' to '0210'. The question marks sort after digits, so the upper limit lies above
        // any December day. The backslash stops the two marks and the quote from being read as a
        // trigraph.
        w.AddItem(QStringLiteral("((%1 BETWEEN %2 AND '12?\?') OR (%1 BETWEEN '0100' AND %3))")
                      .arg(monthDay, fromKey, toKey));
    } else {
        // Rows with an empty year key must be shut out explicitly: an empty string sorts below any
        // key and would pass a query that has just an upper bound.
        if (anyYear)
            w.AddItem(QStringLiteral("(%1<>'') AND (%1 IS NOT NULL)").arg(yearMonthDay));
        // Each end picks its own column: the full date key when that end has a year, otherwise the
        // month-and-day key.
        if (!m_tab.year1.isEmpty())
            w.AddItem(yearMonthDay + QStringLiteral(">=") + fromKey);
        else if (m_tab.month1 > 0)
            w.AddItem(monthDay + QStringLiteral(">=") + fromKey);
        if (!m_tab.year2.isEmpty())
            w.AddItem(yearMonthDay + QStringLiteral("<=") + toKey);
        else if (m_tab.month2 > 0)
            w.AddItem(monthDay + QStringLiteral("<=") + toKey);
    }
    w.BuildExpInt(m_tab.dateType1Op, sd + QStringLiteral(".SPECIALDATETYPE_LINKNO"), m_tab.dateType1, m_tab.dateType1Op != foNoOp);
    if (m_tab.dateType1Op != foNoOp && !p.isEmpty())
        w.AddItem(p + QStringLiteral(".PROFILETYPE_LINKCODE<>'V'"));
    // Keeps travelers' dates out. After a LEFT JOIN a profile without any special date passes this
    // test too, which is why addJoins adds a test on SPECIALDATENO where a date is required.
    w.AddItem(sd + QStringLiteral(".PASSENGER_LINKNO IS NULL"));
    return true;
}

bool ProfGenInfoTabSql::addTravelCategoryCriteria(TKSPlusSQLGenerator &g, const QString &ptc) const
{
    QStringList positions;
    for (qsizetype i = 0; i < m_tab.travelCategories.size(); ++i)
        if (m_tab.travelCategories.at(i).checked)
            positions << QString::number(i + 1);
    const QString col = ptc + QStringLiteral(".TRAVELCATEGORY_LINKNO");
    const int before = g.Where().Count();
    if ((m_tab.travelCategoryOp == foNoOp || m_tab.travelCategoryOp == foInAny) && !positions.isEmpty())
        g.Where().FieldIn(col, positions.join(u','), true);
    else if (m_tab.travelCategoryOp == foNotInAny && !positions.isEmpty())
        g.Where().FieldNotIn(col, positions.join(u','), true);
    else if (m_tab.travelCategoryOp == foIsBlank)
        g.Where().FieldIsNull(col);
    else if (m_tab.travelCategoryOp == foIsNotBlank)
        g.Where().FieldIsNotNull(col);
    // Compares the count because several branches add nothing, for example foInAny with no
    // category checked.
    return g.Where().Count() > before;
}

// Values are compared in upper case. The negative operators use a subselect and the others the
// joined MARKETING alias, a split that addJoins must mirror when it decides on the join.
bool ProfGenInfoTabSql::addGroupCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &tg)
{
    const TFieldOperation op = m_tab.grouping.op;
    if (op == foNoOp)
        return false;
    const QString value = m_tab.grouping.list.text().toUpper();
    const QStringList values = value.split(u',', Qt::SkipEmptyParts);
    const QString key = p + QStringLiteral(".PROFILENO");
    auto &w = g.Where();
    switch (op) {
    // A profile can have several MARKETING rows, and a joined row with a different value would let
    // it pass despite also having this one. The subselect asks that no row has the value.
    case foNotEqual:
        w.AddItem(QStringLiteral("NOT %1 IN (SELECT PROFILE_LINKNO FROM MARKETING WHERE MARKETINGVALUE=%2)")
                      .arg(key, SQLFuncs::QuotedStr(value)));
        m_tab.UseDistinct = true;
        break;
    case foNotInAny: {
        QStringList quoted;
        for (const QString &v : values)
            quoted << SQLFuncs::QuotedStr(v);
        const QString test = quoted.size() == 1 ? QStringLiteral("MARKETINGVALUE=") + quoted.first()
                                                : QStringLiteral("MARKETINGVALUE IN (") + quoted.join(u',') + u')';
        w.AddItem(QStringLiteral("NOT %1 IN (SELECT PROFILE_LINKNO FROM MARKETING WHERE %2)").arg(key, test));
        m_tab.UseDistinct = true;
        break;
    }
    case foIsBlank:
        // Relies on the LEFT JOIN: a profile without MARKETING rows arrives with a null
        // MARKETINGNO.
        w.AddItem(tg + QStringLiteral(".MARKETINGNO IS NULL"));
        break;
    case foNotContains:
        w.BuildExpStr(op, tg + QStringLiteral(".MARKETINGVALUE"), value, true, false, true);
        m_tab.UseDistinct = true;
        break;
    default: {
        // When BuildExpStr answers a negative number, the criterion falls back to having any
        // MARKETING row at all.
        if (w.BuildExpStr(op, tg + QStringLiteral(".MARKETINGVALUE"), value, true, false, true) < 0)
            w.AddItem(tg + QStringLiteral(".MARKETINGNO>0"));
        // With one exact value the flag is left as it was. With foInAny and two values, a profile
        // that has both would come back twice, so duplicates must be removed. The flag is not
        // reset once it is set.
        if (!(!m_tab.UseDistinct && (op == foEqual || (op == foInAny && values.size() <= 1))))
            m_tab.UseDistinct = true;
        break;
    }
    }
    return true;
}

// Yields a single row, the lowest matching number, or null if there is none, so the join on it
// brings at most one special date per profile. The alias must differ from those of the outer
// statement, hence the C_ and M_ prefixes of the callers.
QString ProfGenInfoTabSql::specialDateSubSelect(const QString &alias, const QString &profKey,
                                                     bool withType) const
{
    TKSPlusSQLGenerator s;
    s.Select().Add(QStringLiteral("MIN(%1.SPECIALDATENO)+0").arg(alias));
    s.From().Add(QStringLiteral("SPECIALDATE ") + alias);
    s.Where().Add(QStringLiteral("%1.PROFILE_LINKNO=%2").arg(alias, profKey));
    if (withType)
        s.Where().Add(QStringLiteral("PASSENGER_LINKNO IS NULL"));
    addSpecialDateCriteria(s, alias, QString());
    s.Evaluate();
    return genInfoOneLine(s);
}

// Adds just the joins that the criteria or the forced columns need, with za before the aliases so
// the same code serves the main statement and the subselect. The order counts: a join may name
// only aliases brought in before it.
void ProfGenInfoTabSql::addJoins(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f,
                                      const QString &za)
{
    const QString p = za + a.prof;
    const QString pp = za + a.addrProfPass;
    const QString pa = za + a.addrPass;
    const QString addr = za + a.addr;
    const QString ad = za + a.addrDef;
    const bool joinedFirst = m_tab.JoinedSideFirst();
    // Swaps the two sides of the comparison without changing its meaning; JoinedSideFirst decides
    // which column is written first.
    const auto equality = [&](const QString &x, const QString &y) { return joinedFirst ? y + u'=' + x : x + u'=' + y; };
    auto &from = g.From();

    const auto addressJoin = [&] {
        // Travelers' addresses are reached through the link row and the passenger. The negative
        // address form does not take this way and joins the profile's own addresses.
        if (m_tab.UsesTravelerAddress() && m_tab.addrOp != 1) {
            from.AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(pp, p));
            from.AddItem(QStringLiteral("LEFT JOIN PASSENGER %1 ON %1.PASSENGERNO=%2.PASSENGER_LINKNO").arg(pa, pp));
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                         + equality(pa + QStringLiteral(".ADDRESS_LINKNO"), addr + QStringLiteral(".ADDRESSNO")));
        } else {
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                         + equality(p + QStringLiteral(".PROFILENO"), addr + QStringLiteral(".PROFILE_LINKNO")));
        }
    };
    const auto instanceJoin = [&] {
        from.AddItem(QStringLiteral("LEFT JOIN ADDRINSTANCE %1 ON ").arg(ad)
                     + equality(p + QStringLiteral(".PROFILENO"), ad + QStringLiteral(".PROFILE_LINKNO")));
    };
    // Reaches the address through its instance row, so the address tests and the type tests apply
    // to the same address. It must follow instanceJoin, whose alias it names.
    const auto viaInstanceJoin = [&] {
        from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                     + equality(ad + QStringLiteral(".ADDRESS_LINKNO"), addr + QStringLiteral(".ADDRESSNO")));
    };

    const bool needAddr = f.addr || !m_tab.AddressInInitialState();
    const bool needAddrDef = f.addrDef || (m_tab.ProfileAddressTypeChecked() && !m_tab.UsesTravelerAddress());
    if (needAddrDef && needAddr) {
        // With the negative form the types are tested in a subselect of their own, so the address
        // is joined directly.
        if (m_tab.addrOp == 1) {
            addressJoin();
        } else {
            instanceJoin();
            viaInstanceJoin();
        }
        // A profile may have several addresses or instances, and each would repeat it in the
        // result.
        m_tab.UseDistinct = true;
    } else if (needAddr) {
        addressJoin();
        m_tab.UseDistinct = true;
    } else if (needAddrDef && m_tab.addrOp != 1) {
        instanceJoin();
        m_tab.UseDistinct = true;
    }

    // Must cover all cases in which addTravelCategoryCriteria names this alias: a checked category
    // or an operator.
    if (f.travCat || TProfGenInfoTabBuffer2::AnyChecked(m_tab.travelCategories) || m_tab.travelCategoryOp != foNoOp)
        from.AddItem(QStringLiteral("LEFT OUTER JOIN PROFILETRVLCAT %1 ON %2.PROFILENO=%1.PROFILE_LINKNO")
                         .arg(za + a.profTravCat, p));
    // foNotEqual and foNotInAny are left out because their subselects do not use the joined alias;
    // a forced column still brings the join.
    if (f.zrdGrp || (m_tab.grouping.op != foNoOp && m_tab.grouping.op != foNotEqual && m_tab.grouping.op != foNotInAny))
        from.AddItem(QStringLiteral("LEFT JOIN MARKETING %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(za + a.zrdGrp, p));

    const QString sd = za + a.specialDate;
    // This join supplies the shown special date under its own alias SD1, apart from the join below
    // that the criteria use, so both can stand in one statement.
    if (f.specialDate) {
        // The profile's lowest-numbered own special date that matches.
        const QString join = za.isEmpty() ? QStringLiteral("LEFT OUTER JOIN SPECIALDATE SD1 ON SD1")
                                          : QStringLiteral("LEFT JOIN SPECIALDATE %1SD1 ON %1SD1").arg(za);
        from.AddItem(join + QStringLiteral(".SPECIALDATENO = (")
                     + specialDateSubSelect(QStringLiteral("C_") + a.specialDate, p + QStringLiteral(".PROFILENO"), true)
                     + u')');
    }
    if (!hasSpecialDateCriterion())
        return;
    // A search for a blank date type must keep the profiles that have no special date, so the
    // outer join is limited to one row and no test on SPECIALDATENO is added.
    if (m_tab.OnlyBlankSpecialDateType()) {
        from.AddItem(QStringLiteral("LEFT JOIN SPECIALDATE %1 ON %2.PROFILENO=%1.PROFILE_LINKNO AND %1.SPECIALDATENO=(%3)")
                         .arg(sd, p,
                              specialDateSubSelect(QStringLiteral("M_") + a.specialDate, p + QStringLiteral(".PROFILENO"),
                                                   false)));
    } else {
        from.AddItem(QStringLiteral("LEFT JOIN SPECIALDATE %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(sd, p));
        // Drops the profiles for which the outer join found no special date: their null number
        // fails the comparison.
        g.Where().AddItem(sd + QStringLiteral(".SPECIALDATENO+0>0"));
    }
}

void ProfGenInfoTabSql::BuildFromJoin2(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f)
{
    addJoins(g, a, f, QString());
    // Leaves out profile numbers up to 3, and a null number fails the test as well.
    if (m_tab.mainFilterType == 1)
        g.Where().AddItem(a.prof + QStringLiteral(".PROFILENO+0>3"));
}

// Builds the exclusion: the rows wanted are those the tab's criteria do not match. Activities use
// NOT EXISTS, and the other manager types use an outer join that must find nothing.
void ProfGenInfoTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f)
{
    const QString za = QStringLiteral("ZA_");
    // Joins and criteria go into a generator of their own under ZA_ aliases, so no name clashes
    // with the outer statement. The count of criteria is returned with the text, because the
    // caller has to know whether a WHERE is already there.
    const auto subSelect = [&](bool correlated) {
        TKSPlusSQLGenerator s;
        s.Select().Add(za + a.prof + QStringLiteral(".PROFILENO"));
        s.From().Add(QStringLiteral("PROFILE ") + za + a.prof);
        // The address joins stay when every address test is NOT Equal: the
        // predicates below name the address alias all the same.
        addJoins(s, a, f, za);
        if (correlated)
            s.Where().Add(QStringLiteral("%1.PROFILENO=%2.PROFILENO").arg(za + a.prof, a.prof));
        Added added;
        BuildWhere(s, za + a.prof, za + a.addr, za + a.addrDef, za + a.specialDate, za + a.profTravCat, za + a.zrdGrp,
                   added, false);
        s.Evaluate();
        return std::make_pair(genInfoOneLine(s), s.Where().Count());
    };
    const bool activity = m_tab.QueryL3Buffer() && m_tab.QueryL3Buffer()->GetMyManagerType() == omtActivity;
    if (activity) {
        g.From().AddItem(QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN PROFILE %1 ON %1.PROFILENO=AC.PROFILE_LINKNO")
                             .arg(a.prof));
        // With nothing entered there is no profile to exclude, so the query asks for the
        // activities that have no profile.
        if (m_tab.IsInitialState(true)) {
            g.Where().AddItem(QStringLiteral("AC.PROFILE_LINKNO IS NULL"));
            return;
        }
        // An activity without a profile passes too, since the subselect finds no row with an equal
        // number.
        g.Where().AddItem(QStringLiteral("NOT EXISTS(") + subSelect(true).first + u')');
        return;
    }
    const auto [sql, whereCount] = subSelect(false);
    // The closing condition is appended to the finished text. The count is used because the text
    // itself may hold a WHERE inside a join's subselect.
    const QString t = sql + (whereCount == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
    const QString z = u'Z' + a.prof;
    // For the alias PR this joins PROFILE ZPR on the same number, provided the subselect finds it.
    // The single arg call replaces all values in one pass, so percent signs from search patterns
    // in the subselect are left alone.
    g.From().AddItem(QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN PROFILE %1 ON %1.PROFILENO=%2.PROFILENO AND "
                                    "EXISTS(%3%4.PROFILENO=%1.PROFILENO)")
                         .arg(z, a.prof, t, za + a.prof));
    // Where the join found no row, the profile did not meet the criteria, so exactly those rows
    // are kept.
    g.Where().AddItem(z + QStringLiteral(".PROFILENO IS NULL"));
}
