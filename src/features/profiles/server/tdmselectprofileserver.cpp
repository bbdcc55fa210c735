/*
 * Turns the request parameters into one SELECT on profiles and answers a few single-value look-ups
 * beside it. Before records are fetched, BeforeGetRecordsHook lets the base reset the WHERE values
 * and then sets the text that buildSelect returns. buildSelect picks a select, collects conditions
 * and joins them with AND behind the agency test; bound() puts its values into the same Where()
 * the base has just reset, so that order must hold. The conditions name fixed table aliases, above
 * all P for the profile, which the chosen select has to provide. The look-ups at the end run their
 * own statements and do not use Where().
 */
#include "features/profiles/server/tdmselectprofileserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "server/readrights.h"
#include "server/sqlmacros.h"
#include "server/writerights.h"

#include <QStringList>

/// The request parameters, by name.
namespace SelectProfileRequest {

const QString LookupValue = QStringLiteral("LookupValue");
const QString Name = QStringLiteral("Name");
const QString LastName = QStringLiteral("LastName");
const QString FirstName = QStringLiteral("FirstName");
const QString InterfaceId = QStringLiteral("InterfaceId");
const QString MatchState = QStringLiteral("MatchState");
const QString MatchZip = QStringLiteral("MatchZip");
const QString ProfileTypeInd = QStringLiteral("ProfileTypeInd");
const QString ProfileTypeCom = QStringLiteral("ProfileTypeCom");
const QString ProfileTypeVen = QStringLiteral("ProfileTypeVen");
const QString ProfileTypeAgt = QStringLiteral("ProfileTypeAgt");
const QString ProfileTypeOth = QStringLiteral("ProfileTypeOth");
const QString IncServProv = QStringLiteral("IncServProv");
const QString TravelCatNo = QStringLiteral("TravelCatNo");
const QString WithPrimAgentNo = QStringLiteral("WithPrimAgentNo");
const QString WithBranches = QStringLiteral("WithBranches");
const QString ProfAgentsLinkno = QStringLiteral("ProfAgents_Linkno");
const QString AgentRateLinkno = QStringLiteral("AgentRate_Linkno");
const QString ProfileNo = QStringLiteral("PROFILENO");
const QString PassengerNo = QStringLiteral("PASSENGERNO");
const QString IsActive = QStringLiteral("IsActive");
const QString TidewireVendorCode = QStringLiteral("TidewireVendorCode");
const QString PNRVendorPhone = QStringLiteral("PNRVendorPhone");
const QString TidewireNo = QStringLiteral("TidewireNo");
const QString PNRVendorCode = QStringLiteral("PNRVendorCode");
const QString AllProfStatus = QStringLiteral("AllProfStatus");
const QString SpUniqueId = QStringLiteral("SPUNIQUEID");
const QString MaxRows = QStringLiteral("MaxRows");

} // namespace SelectProfileRequest

namespace {

namespace Rq = SelectProfileRequest;

// The login's own-profile, branch and type O limits in buildSelect apply only when AppType()
// equals this value.
constexpr int AppTypeVelor = 2000;

// Continues an ON clause, hence the leading "and": %1 is the alias of COMMUNICATION, %2 the
// communication type. It needs P in scope for the agency match.
const QString PrimaryComm = QStringLiteral(
    " and %1.AGENCY_LINKNO=P.AGENCY_LINKNO and %1.COMMTYPE_LINKNO=%2 and %1.ISPRIMARY='Y' ");

// A left join, so a profile without a primary entry of this type keeps its row with an empty
// value. For ("C", 2) the clause ends in "C.COMMTYPE_LINKNO=2 and C.ISPRIMARY='Y'".
QString commJoin(const QString &alias, int commType)
{
    return QStringLiteral("left join COMMUNICATION ") + alias + u' ' + QStringLiteral("on ") + alias
        + QStringLiteral(".PROFILE_LINKNO=P.PROFILENO") + PrimaryComm.arg(alias).arg(commType);
}

// Reaches the address in two steps, the profile's link row of the given type and then the address
// itself; both are left joins, so a missing address leaves the profile listed. The first arg()
// call fills %1 and %2 together and leaves %3 for the type.
QString addressJoin(const QString &instance, const QString &address, int addrType)
{
    return QStringLiteral("left join ADDRINSTANCE %1 on %1.PROFILE_LINKNO=P.PROFILENO and "
                          "%1.AGENCY_LINKNO=P.AGENCY_LINKNO and %1.ADDRTYPE_LINKNO=%3 "
                          "left join ADDRESS %2 on %2.ADDRESSNO=%1.ADDRESS_LINKNO and "
                          "%2.AGENCY_LINKNO=%1.AGENCY_LINKNO ")
        .arg(instance, address)
        .arg(addrType);
}

// The prefix keeps several addresses apart in one row: ("BA", "BA_") gives "BA.ZIP BA_ZIP", while
// an empty prefix gives "ADR.ZIP ZIP". The text has no comma at either end, so the caller adds the
// separators.
QString addressColumns(const QString &alias, const QString &prefix)
{
    QStringList columns;
    for (const char *column : {"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY", "STATE", "ZIP", "COUNTRY"})
        columns << alias + u'.' + QLatin1String(column) + u' ' + prefix + QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

// The type numbers decide what each alias holds: communication 1 is the fax, 2 the phone, 3 the
// email and 4 the web entry. Each alias in the column list needs its join below; all joins hang on
// P alone, so their order among themselves does not matter.
QString lookupSelect()
{
    return QStringLiteral("SELECT P.PROFILENO, P.NAME, P.PROFILETYPE_LINKCODE, P.PRIMARYAGENT_LINKNO, P.FIRSTNAME, "
                          "P.LASTNAME, P.COURTESYTITLE, P.MIDDLEINIT, P.ADDITIONALNAME, P.MISC1, P.NAMEUPPER, P.TITLE, "
                          "P.AIRLINENO, P.RATE1, P.INTERFACEID, P.SALUTATION, P.BRANCH_LINKNO, P.SPUNIQUEID, "
                          "P.ISACTIVE, P.MODIFYDATETIME, P.PCC, C.COMMVALUE AS PHONE, E.COMMVALUE AS EMAIL, "
                          "F.COMMVALUE AS FAX, W.COMMVALUE AS WEB, ")
        + addressColumns(QStringLiteral("ADR"), QString()) + QStringLiteral(", ")
        + addressColumns(QStringLiteral("BA"), QStringLiteral("BA_")) + QStringLiteral(", ")
        + addressColumns(QStringLiteral("SA"), QStringLiteral("SA_")) + QStringLiteral(" FROM PROFILE P ")
        + addressJoin(QStringLiteral("ADI"), QStringLiteral("ADR"), 1)
        + addressJoin(QStringLiteral("BAI"), QStringLiteral("BA"), 2)
        + addressJoin(QStringLiteral("SAI"), QStringLiteral("SA"), 3) + commJoin(QStringLiteral("E"), 3)
        + commJoin(QStringLiteral("C"), 2) + commJoin(QStringLiteral("F"), 1) + commJoin(QStringLiteral("W"), 4);
}

// Gives one row per rate row of the agent, so three travel types make three rows that repeat RATE1
// and OUTSIDERATE. An agent without such rows still gives one row, with the TT columns empty.
QString agentRateSelect()
{
    return QStringLiteral("SELECT P.PROFILENO, P.NAME, P.RATE1, P.OUTSIDERATE, A.TRAVELTYPE_LINKNO, "
                          "A.INSIDERATE TTINSIDERATE, A.OUTSIDERATE TTOUTSIDERATE FROM PROFILE P "
                          "LEFT JOIN PROFAGENTRATEBYTT A ON A.PROFILE_LINKNO=P.PROFILENO "
                          "AND A.AGENCY_LINKNO=P.AGENCY_LINKNO ");
}

// Here C is CLIENTAGENT, not COMMUNICATION as in the other selects, and P is the agent's profile
// rather than the client's. The later test on P.AGENCY_LINKNO drops a link whose agent profile is
// not found, in spite of the left join.
QString clientAgentSelect()
{
    return QStringLiteral("SELECT P.PROFILENO, P.NAME, C.AMOUNT, C.RATE, C.AGENTSTATUS_LINKCODE, C.STARTDATE, "
                          "C.ENDDATE FROM CLIENTAGENT C LEFT JOIN PROFILE P ON P.PROFILENO=C.AGENT_LINKNO "
                          "AND P.AGENCY_LINKNO=C.AGENCY_LINKNO ");
}

} // namespace

// In the Firebird form a NULL ID is left out as well, because comparing NULL with '' is never
// true. The first form leaves its placeholder to the request parameter of the same name and adds
// no bound value.
QString TdmSelectProfileServer::SpUniqueIdCondition(const QString &value, int databaseType)
{
    if (value != QLatin1String("*"))
        return QStringLiteral("P.SPUNIQUEID=:SPUNIQUEID");
    // Oracle stores an empty text as NULL; Firebird keeps the two apart.
    return databaseType == TDatabaseInfo::DBTypeOracle ? QStringLiteral("P.SPUNIQUEID IS NOT NULL")
                                                       : QStringLiteral("P.SPUNIQUEID<>''");
}

// Some of these names appear directly as placeholders in buildSelect, such as :LookupValue or
// :PASSENGERNO, so renaming a constant means changing the statement text too. Others are only
// read, and their values go through bound().
void TdmSelectProfileServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, Rq::LookupValue);
    for (const QString &name : {Rq::Name, Rq::LastName, Rq::FirstName, Rq::InterfaceId, Rq::MatchState, Rq::MatchZip})
        params.createParam(ftString, name);
    for (const QString &name : {Rq::ProfileTypeInd, Rq::ProfileTypeCom, Rq::ProfileTypeVen, Rq::ProfileTypeAgt, Rq::ProfileTypeOth,
                                Rq::IncServProv})
        params.createParam(ftInteger, name);
    params.createParam(ftLargeint, Rq::TravelCatNo);
    params.createParam(ftLargeint, Rq::WithPrimAgentNo);
    params.createParam(ftWideString, Rq::WithBranches);
    params.createParam(ftLargeint, Rq::ProfAgentsLinkno);
    params.createParam(ftLargeint, Rq::AgentRateLinkno);
    params.createParam(ftLargeint, Rq::ProfileNo);
    params.createParam(ftLargeint, Rq::PassengerNo);
    params.createParam(ftString, Rq::IsActive);
    params.createParam(ftString, Rq::TidewireVendorCode);
    params.createParam(ftString, Rq::PNRVendorPhone);
    params.createParam(ftLargeint, Rq::TidewireNo);
    params.createParam(ftString, Rq::PNRVendorCode);
    params.createParam(ftString, Rq::AllProfStatus);
    params.createParam(ftString, Rq::SpUniqueId);
    params.createParam(ftInteger, Rq::MaxRows);
}

void TdmSelectProfileServer::BeforeGetRecordsHook()
{
    // The base starts the WHERE values anew, so the statement is built after it and logged here. The
    // same text keeps the statement prepared: a request of the same shape only binds new values.
    TdmBaseDSUpdateProvider::BeforeGetRecordsHook();
    MainQuery().setSql(buildSelect());
    LogQueryStart(MainQuery());
}

// The right is checked before the base starts its work, so a refused login gets no further than
// this line.
void TdmSelectProfileServer::BeforeApplyUpdates()
{
    WriteRights::requireSomeProfile(GetDatabaseDM());
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

// Deletes take the same check as updates, again ahead of the base.
void TdmSelectProfileServer::InternalDeleteRecord(qint64 recNo)
{
    WriteRights::requireSomeProfile(GetDatabaseDM());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

// Any value counts, even 0 or an empty text: a type flag set to 0 still asks for its type. Where
// an empty text should count as absent, buildSelect tests text() instead.
bool TdmSelectProfileServer::given(const QString &name)
{
    return !ParamIsNull(name);
}

// Null and empty come back alike, so callers need a single isEmpty() test.
QString TdmSelectProfileServer::text(const QString &name)
{
    return ParamIsNull(name) ? QString() : GetParamAsString(name);
}

// The placeholder is built from the name that add() returns, not from the stem. Stems such as
// "Type" and "Own" are used for several values in one statement, so a caller must use the returned
// text and not write the name itself.
QString TdmSelectProfileServer::bound(const QString &stem, const QVariant &value)
{
    return u':' + Where().values().add(stem, value);
}

// Works in three stages: the select with the filters that belong to it, then the limits of types,
// agents and branches, then the final text with order and row limit. Values are bound along the
// way, so every call needs a freshly reset Where().
QString TdmSelectProfileServer::buildSelect()
{
    QStringList conditions;
    const bool byLookup = given(Rq::LookupValue);
    const bool velorLogin = GetDatabaseDM().AppType() == AppTypeVelor;
    const TKSUserPermissions &rights = GetDatabaseDM().KSUserPermissions();
    // A traveler's profiles are all listed; those of agents the login may not see come without address and phone.
    const bool byPassengerList = !byLookup && given(Rq::PassengerNo) && !given(Rq::AgentRateLinkno)
                                 && !given(Rq::ProfAgentsLinkno) && !given(Rq::PNRVendorCode)
                                 && !given(Rq::TidewireVendorCode) && !given(Rq::PNRVendorPhone);
    // For a traveler's list, masking replaces the own-profiles condition further down: the rows
    // stay and only their contact columns are emptied.
    const bool maskOthersAgents = byPassengerList && velorLogin && rights.ViewOwnProfilesOnly();
    const bool vendorMatch = given(Rq::PNRVendorCode) || given(Rq::TidewireVendorCode) || given(Rq::PNRVendorPhone);
    QString select;
    // Becomes true only in the general list; the other selects return without ORDER BY or a row
    // limit.
    bool nameOrder = false;

    // The first parameter present decides the select: with both LookupValue and PassengerNo set,
    // the profile is loaded by number and the traveler is ignored.
    if (byLookup) {
        select = lookupSelect();
        conditions << QStringLiteral("P.PROFILENO=:LookupValue");
    } else if (given(Rq::AgentRateLinkno)) {
        select = agentRateSelect();
    } else if (given(Rq::ProfAgentsLinkno)) {
        select = clientAgentSelect();
    } else if (vendorMatch) {
        // By phone the primary phone leads (its index on the upper-cased value), not the agency's every vendor.
        const bool byPhone = text(Rq::TidewireVendorCode).isEmpty() && !text(Rq::PNRVendorPhone).isEmpty();
        // Both forms provide the aliases P, A and C, so the column list and the conditions below
        // fit either. In the phone form PrimaryComm extends the ON clause of the inner join, so
        // only profiles with a primary phone remain.
        select = QStringLiteral("SELECT P.PROFILENO, P.RATE1, P.NAME, P.AIRLINENO, P.INTERFACEID, A.ADDRESS1, "
                                "A.ADDRESS2, A.CITY, A.STATE, A.ZIP, A.COUNTRY, C.COMMVALUE PHONE, F.COMMVALUE FAX ")
            + (byPhone ? QStringLiteral("FROM COMMUNICATION C JOIN PROFILE P ON P.PROFILENO=C.PROFILE_LINKNO")
                             + PrimaryComm.arg(QStringLiteral("C")).arg(2)
                             + addressJoin(QStringLiteral("ADI"), QStringLiteral("A"), 1)
                       : QStringLiteral("FROM PROFILE P ") + addressJoin(QStringLiteral("ADI"), QStringLiteral("A"), 1)
                             + commJoin(QStringLiteral("C"), 2))
            + commJoin(QStringLiteral("F"), 1);
        // Joined on the same test that later adds the conditions on L; the two tests must stay
        // alike, or the statement would name an alias it does not have.
        if (!text(Rq::TidewireVendorCode).isEmpty())
            select += QStringLiteral("LEFT JOIN VENDORTIDEWIRE L ON L.PROFILE_LINKNO=P.PROFILENO "
                                     "AND L.AGENCY_LINKNO=P.AGENCY_LINKNO ");
        if (given(Rq::TravelCatNo))
            select += QStringLiteral("LEFT JOIN PROFILETRVLCAT T ON T.PROFILE_LINKNO=P.PROFILENO "
                                     "AND T.AGENCY_LINKNO=P.AGENCY_LINKNO ");
    } else {
        // A traveler's list starts from the link table, so it holds only profiles linked to that
        // traveler.
        const bool byPassenger = given(Rq::PassengerNo);
        // An empty text means that nothing is masked; shown() tests for exactly that.
        QString visible;
        if (maskOthersAgents) {
            // The user's agents are bound one by one; an item that is no number refuses the request.
            int count = 0;
            QString agents;
            QString allowed = rights.AgentsAllowedCommaText();
            // The login's default agent joins the allowed ones: "12,15" with default 20 becomes
            // "12,15,20", and an empty list becomes "20" without a leading comma.
            if (rights.DefAgentProfile_LinkNo() > 0)
                allowed += (allowed.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(rights.DefAgentProfile_LinkNo());
            // Fills count with the number of items and agents with their placeholders, already in
            // parentheses, so the text can follow IN directly.
            NormalizeValueList(allowed, count, agents, Where().values(), QStringLiteral("SeenAgent"));
            // A profile without a primary agent shows its contacts to everyone. With no agents at
            // all this is the whole test, since an IN needs at least one item.
            visible = QStringLiteral("P.PRIMARYAGENT_LINKNO IS NULL");
            if (count > 0)
                visible += QStringLiteral(" OR P.PRIMARYAGENT_LINKNO IN ") + agents;
        }
        // Without an ELSE the CASE yields NULL, so a masked row looks the same as one without the
        // value. The lambda holds visible by reference, so visible must be complete before the
        // first call.
        const auto shown = [&visible](const QString &column, const QString &name) {
            return visible.isEmpty() ? column + u' ' + name
                                     : QStringLiteral("CASE WHEN ") + visible + QStringLiteral(" THEN ") + column
                                           + QStringLiteral(" END ") + name;
        };
        QStringList addressList;
        for (const char *column : {"ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "COUNTRY"})
            addressList << shown(QStringLiteral("A.") + QLatin1String(column), QLatin1String(column));
        select = QStringLiteral("SELECT P.NAME, P.PROFILENO, P.NAMEUPPER, ") + addressList.join(QStringLiteral(", "))
            + QStringLiteral(", P.INTERFACEID, P.PROFILETYPE_LINKCODE, P.AIRLINENO, P.RATE1, "
                             "P.FIRSTNAME, P.LASTNAME, P.ISACTIVE, P.SERVICEPROVIDERONLY, P.VENDORID, "
                             "PT.PROFILETYPE, P.PRIMARYAGENT_LINKNO, P.SPUNIQUEID, P.PCC, P.MODIFYDATETIME, ")
            + shown(QStringLiteral("C.COMMVALUE"), QStringLiteral("AS PHONE")) + QStringLiteral(", ")
            + shown(QStringLiteral("F.COMMVALUE"), QStringLiteral("AS FAX")) + QStringLiteral("\r\n")
            + (byPassenger ? QStringLiteral("FROM PROFILEPASSENGER PP JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO "
                                            "AND P.AGENCY_LINKNO=PP.AGENCY_LINKNO")
                           : QStringLiteral("FROM PROFILE P"))
            + QStringLiteral("\r\n") + addressJoin(QStringLiteral("AI"), QStringLiteral("A"), 1)
            + QStringLiteral("left join PROFILETYPE PT on PT.PROFILETYPECODE=P.PROFILETYPE_LINKCODE ")
            + commJoin(QStringLiteral("C"), 2) + commJoin(QStringLiteral("F"), 1);
        // Join and condition are added together: the condition needs T, and it also removes the
        // profiles that the left join alone would keep.
        if (given(Rq::TravelCatNo)) {
            select += QStringLiteral("left join PROFILETRVLCAT T on T.PROFILE_LINKNO=P.PROFILENO "
                                     "and T.AGENCY_LINKNO=P.AGENCY_LINKNO ");
            conditions << QStringLiteral("T.TRAVELCATEGORY_LINKNO=:TravelCatNo");
        }
        if (byPassenger)
            conditions << QStringLiteral("PP.PASSENGER_LINKNO=:PASSENGERNO");
        // "+0" keeps the key index out of a range that holds nearly every row.
        if (given(Rq::ProfileNo))
            conditions << QStringLiteral("P.PROFILENO=:PROFILENO");
        else
            conditions << QStringLiteral("P.PROFILENO+0>") + bound(QStringLiteral("BuiltIn"), LastBuiltInProfileNo);
        // AllProfStatus lifts the status test whatever its value; otherwise IsActive is compared
        // as sent, and without it only active profiles ("Y") are listed.
        if (!given(Rq::AllProfStatus))
            conditions << (given(Rq::IsActive) ? QStringLiteral("P.ISACTIVE=:IsActive")
                                           : QStringLiteral("P.ISACTIVE=") + bound(Rq::IsActive, QStringLiteral("Y")));
        // Each starts-with test matches its index's expression exactly, so the index serves it.
        const auto startsWith = [&](const QString &param, const QString &expression, bool upper) {
            // An empty filter adds no condition. "smi" as Name is bound as "SMI" against
            // P.NAMEUPPER, while an interface ID keeps its case.
            const QString value = text(param);
            if (!value.isEmpty())
                conditions << expression + QStringLiteral(" STARTING WITH ")
                        + bound(param, upper ? value.toUpper() : value);
        };
        startsWith(Rq::Name, QStringLiteral("P.NAMEUPPER"), true);
        startsWith(Rq::FirstName, QStringLiteral("UPPER(P.FIRSTNAME)"), true);
        startsWith(Rq::LastName, QStringLiteral("UPPER(P.LASTNAME)"), true);
        startsWith(Rq::InterfaceId, QStringLiteral("P.INTERFACEID"), false);
        // State and ZIP must match in full, apart from case. The tests are on the left-joined
        // address, so profiles without a type 1 address drop out once either is set.
        if (!text(Rq::MatchState).isEmpty())
            conditions << QStringLiteral("UPPER(A.STATE)=") + bound(Rq::MatchState, text(Rq::MatchState).toUpper());
        if (!text(Rq::MatchZip).isEmpty())
            conditions << QStringLiteral("UPPER(A.ZIP)=") + bound(Rq::MatchZip, text(Rq::MatchZip).toUpper());
        // A row limit asks for the order too, so that the rows kept are the first by name and not
        // arbitrary ones.
        nameOrder = !text(Rq::Name).isEmpty() || given(Rq::MaxRows);
    }

    // Not tied to the kind of select, so it also holds for a look-up by number.
    const bool barTypeOther = velorLogin && rights.DisableViewProfilesTypeOther();

    QStringList types;
    // Pairs each request flag with the type code stored on the profile; the flags are held as
    // pointers to the constants above.
    const std::pair<const QString *, const char *> typeFlags[] = {
        {&Rq::ProfileTypeInd, "I"}, {&Rq::ProfileTypeCom, "C"}, {&Rq::ProfileTypeVen, "V"}, {&Rq::ProfileTypeAgt, "A"},
        {&Rq::ProfileTypeOth, "O"}};
    for (const auto &[flag, code] : typeFlags) {
        if (!given(*flag) || (barTypeOther && QLatin1String(code) == QLatin1String("O")))
            continue;
        types << bound(QStringLiteral("Type"), QString::fromLatin1(code));
    }
    // With no type asked for, all types are listed, except O for a barred login.
    if (!types.isEmpty())
        conditions << QStringLiteral("P.PROFILETYPE_LINKCODE IN (") + types.join(u',') + u')';
    else if (barTypeOther)
        conditions << QStringLiteral("P.PROFILETYPE_LINKCODE<>") + bound(QStringLiteral("Type"), QStringLiteral("O"));
    // NULL needs its own test: NULL<>'S' is not true in SQL, so vendors with no value there would
    // otherwise be lost.
    if (given(Rq::ProfileTypeVen) && !given(Rq::IncServProv))
        conditions << QStringLiteral("(P.SERVICEPROVIDERONLY<>") + bound(QStringLiteral("SPOnly"), QStringLiteral("S"))
                + QStringLiteral(" OR P.SERVICEPROVIDERONLY IS NULL)");

    if (vendorMatch) {
        conditions << QStringLiteral("P.ISACTIVE=") + bound(QStringLiteral("Active"), QStringLiteral("Y"));
        // The Tidewire code goes before the phone and the phone before the PNR code; only one of
        // the three is matched, even when the request carries all of them.
        if (!text(Rq::TidewireVendorCode).isEmpty()) {
            // A code is matched within one TIDEWIRE_LINKNO; when the request names none, 0 is
            // used.
            conditions << QStringLiteral("L.VENDORCODE=:TidewireVendorCode AND L.TIDEWIRE_LINKNO=")
                    + bound(Rq::TidewireNo, given(Rq::TidewireNo) ? GetParamAsLargeInt(Rq::TidewireNo) : qint64(0));
        } else if (!text(Rq::PNRVendorPhone).isEmpty()) {
            // The upper-cased test finds the candidates and the plain one keeps the exact
            // spelling: "555-x1" is looked up as "555-X1", but a stored "555-X1" is then left out.
            // The agency is tested on C as well because C leads this select.
            conditions << QStringLiteral("C.AGENCY_LINKNO=:AGENCY_LINKNO")
                       << QStringLiteral("C.COMMVALUEUPPER=")
                    + bound(QStringLiteral("PhoneUpper"), text(Rq::PNRVendorPhone).toUpper())
                       << QStringLiteral("C.COMMVALUE=:PNRVendorPhone");
        } else {
            conditions << QStringLiteral("P.INTERFACEID=") + bound(Rq::PNRVendorCode, text(Rq::PNRVendorCode));
            if (given(Rq::TravelCatNo))
                conditions << QStringLiteral("T.TRAVELCATEGORY_LINKNO=:TravelCatNo");
        }
    }

    // A look-up by number skips both limits in this block.
    if (!byLookup && velorLogin) {
        if (rights.ViewOwnProfilesOnly() && !byPassengerList) {
            // The user's agents are bound one by one; an item that is no number refuses the request.
            int count = 0;
            QString agents;
            NormalizeValueList(rights.AgentsAllowedCommaText(), count, agents, Where().values(),
                               QStringLiteral("Agent"));
            // Binds the codes I, C and A, the types that the own-profiles limit covers.
            QString clientTypes = QStringLiteral("(") + bound(QStringLiteral("Own"), QStringLiteral("I")) + u','
                + bound(QStringLiteral("Own"), QStringLiteral("C")) + u','
                + bound(QStringLiteral("Own"), QStringLiteral("A")) + u')';
            // Profiles of other types stay visible to everyone. With agents "12,15" the condition
            // also admits profiles 12 and 15 themselves and those whose primary agent is 12 or 15;
            // with no agents only the other types remain. The agents' placeholders stand in the
            // text twice but are bound once.
            QString own = QStringLiteral("(NOT P.PROFILETYPE_LINKCODE IN ") + clientTypes + u')';
            if (count > 0)
                own = QStringLiteral("(P.PROFILENO IN ") + agents + QStringLiteral(") OR (P.PRIMARYAGENT_LINKNO IN ")
                    + agents + QStringLiteral(") OR ") + own;
            // The outer parentheses keep the ORs together; without them the AND before this
            // condition would bind only to its first part.
            conditions << u'(' + own + u')';
        }
        if (!given(Rq::ProfileTypeVen) && !given(Rq::ProfileTypeOth) && rights.UseBranchRestrictions()) {
            int count = 0;
            QString branches;
            NormalizeValueList(rights.AllowedBranchesCommaText(), count, branches, Where().values(),
                               QStringLiteral("Branch"));
            // Profiles without a branch are open to every login; one with no allowed branches sees
            // only those.
            conditions << (count > 0 ? QStringLiteral("(P.BRANCH_LINKNO IN ") + branches
                                           + QStringLiteral(" OR P.BRANCH_LINKNO IS NULL)")
                                     : QStringLiteral("P.BRANCH_LINKNO IS NULL"));
        }
    }

    if (given(Rq::AgentRateLinkno))
        conditions << QStringLiteral("P.PROFILENO=:AgentRate_Linkno");
    if (given(Rq::ProfAgentsLinkno))
        conditions << QStringLiteral("C.CLIENT_LINKNO=:ProfAgents_Linkno");
    if (given(Rq::SpUniqueId))
        conditions << SpUniqueIdCondition(text(Rq::SpUniqueId), GetDatabaseDM().DBType());

    // Only kinds of profile the login may read, as a load by key refuses the others.
    const QString readable = ReadRights::readableProfilesCondition(GetDatabaseDM(), QStringLiteral("P"));
    // An empty text means there is no condition to add.
    if (!readable.isEmpty())
        conditions << readable;

    // The agency test always comes first, so each condition can simply be put behind an AND. A
    // condition that contains an OR must therefore bring its own parentheses.
    QString sql = select + QStringLiteral(" WHERE\r\nP.AGENCY_LINKNO=:AGENCY_LINKNO");
    for (const QString &condition : conditions)
        sql += QStringLiteral("\r\nAND ") + condition;
    // Name searches come in name order; the agency leads so the (agency, name)
    // index hands the rows out in that order and a row limit stops the read early.
    if (nameOrder)
        sql += QStringLiteral("\r\nORDER BY P.AGENCY_LINKNO, P.NAMEUPPER");
    // Any limit below 1 is raised to 1, so 0 or -5 gives "ROWS 1". Oracle gets no limit here, as
    // ROWS is not part of its SELECT syntax, and a caller there must expect the full list.
    if (nameOrder && given(Rq::MaxRows) && GetDatabaseDM().DBType() != TDatabaseInfo::DBTypeOracle)
        sql += QStringLiteral(" ROWS ") + bound(Rq::MaxRows, qMax<qint64>(1, GetParamAsLargeInt(Rq::MaxRows)));
    return sql;
}

// Among several links the lowest profile number wins, through the ORDER BY with ROWS 1. None is
// reported as 0, unlike the -1 of the look-ups below.
qint64 TdmSelectProfileServer::GetProfileLinkNoFromPassenger(qint64 aPassengerNo)
{
    const TQueryParams params{{QStringLiteral("PassengerNo"), aPassengerNo}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT PROFILE_LINKNO FROM PROFILEPASSENGER WHERE AGENCY_LINKNO=:AGENCYNO "
                       "AND PASSENGER_LINKNO=:PassengerNo ORDER BY PROFILE_LINKNO ROWS 1"),
        true, &params);
    return rows.isEmpty() ? 0 : rows.field(0).asLargeInt();
}

qint64 TdmSelectProfileServer::GetClientProfileNoBySPUniqueID(const QString &SPUniqueID)
{
    const TQueryParams params{{QStringLiteral("SPUniqueID"), SPUniqueID}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT PROFILENO FROM PROFILE WHERE AGENCY_LINKNO=:AGENCYNO "
                       "AND PROFILETYPE_LINKCODE IN ('I','C') AND SPUNIQUEID=:SPUniqueID ROWS 2"),
        true, &params);
    if (rows.isEmpty())
        return -1;
    if (rows.recordCount() > 1)
        throw Exception(QStringLiteral("PROFILE.SPUNIQUEID \"") + SPUniqueID
                        + QStringLiteral("\" exists in multiple records."));
    rows.first();
    return rows.field(0).asLargeInt();
}

// The inner join needs a profile link: a traveler who carries the ID but is linked to no profile
// counts as not found.
qint64 TdmSelectProfileServer::GetPassengerNoBySPUniqueID(const QString &SPUniqueID, qint64 &aProfileNo)
{
    const TQueryParams params{{QStringLiteral("SPUniqueID"), SPUniqueID}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT PP.PROFILE_LINKNO, PP.PASSENGER_LINKNO FROM PASSENGER T "
                       "JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO "
                       "AND PP.AGENCY_LINKNO=T.AGENCY_LINKNO "
                       "WHERE T.AGENCY_LINKNO=:AGENCYNO AND T.SPUNIQUEID=:SPUniqueID ROWS 1"),
        true, &params);
    if (rows.isEmpty()) {
        // Both results are set, so the caller's variable never keeps an earlier profile number.
        aProfileNo = -1;
        return -1;
    }
    rows.first();
    aProfileNo = rows.field(0).asLargeInt();
    return rows.field(1).asLargeInt();
}

// Only the presence of a row matters, hence the constant 1 in place of a column.
bool TdmSelectProfileServer::PassengerIsLinkedToProfile(qint64 aProfileNo, qint64 aPassengerNo)
{
    const TQueryParams params{{QStringLiteral("ProfileNo"), aProfileNo},
                              {QStringLiteral("PassengerNo"), aPassengerNo}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT 1 FROM PROFILEPASSENGER WHERE AGENCY_LINKNO=:AGENCYNO "
                       "AND PROFILE_LINKNO=:ProfileNo AND PASSENGER_LINKNO=:PassengerNo"),
        true, &params);
    return !rows.isEmpty();
}

qint64 TdmSelectProfileServer::GetProfileBranchNo(qint64 ProfileNo)
{
    const TQueryParams params{{QStringLiteral("ProfileNo"), ProfileNo}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT BRANCH_LINKNO FROM PROFILE WHERE AGENCY_LINKNO=:AGENCYNO AND PROFILENO=:ProfileNo"),
        true, &params);
    if (rows.isEmpty())
        return -1;
    rows.first();
    // The column is tested for NULL before it is read, so a profile without a branch gives -1 and
    // not a number that could pass for a branch.
    return rows.field(0).isNull() ? -1 : rows.field(0).asLargeInt();
}
