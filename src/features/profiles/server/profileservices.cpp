// Questions about profiles that screens ask without loading the record, and bulk changes of groups
// and marketing codes over lists of profiles, shared by both profile server modules.

#include "features/profiles/server/profileservices.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/parsestr.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/settings/server/tdmservertraveltype.h"
#include "server/encipheredparam.h"
#include "server/loadedrowcheck.h"
#include "server/readrights.h"
#include "server/serverquery.h"
#include "server/writerights.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace CardCols = ProfilesTables::CardCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace TravelTypeCols = SettingsTables::TravelTypeCols;

namespace {

// The debug log carries this prefix whichever module the services work for; connection holds are
// named after the module itself, see action().
const QString ClassPrefix = QStringLiteral("TdmServerProfile.");
// Groups share the MARKETING table with other kinds of values; this type number is written with
// each group and limits which rows a removal can touch.
constexpr int GroupMarketingType = 1;
// The two card types are CARDTYPE_LINKNO values of stored cards. The payment query in cardLines()
// goes by PAYMETHOD_LINKNO, which has its own numbers.
constexpr int CreditCardType = 0;
constexpr int BankAccountType = 6;
constexpr int ProgressEvery = 100;
constexpr int ModifyByLength = 20;

/// The profile types an interface ID belongs to.
const QStringList ProfileTypes{QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("S"),
                               QStringLiteral("A"), QStringLiteral("O")};

// Sets a parameter's data type from the type of the value before the value itself. The statement's
// text must be set already, since the parameter is looked up by name.
void bindValue(ServerQuery &query, const QString &name, const QVariant &value)
{
    Param &param = query.paramByName(name);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        param.setDataType(ftLargeint);
        break;
    case QMetaType::QDateTime:
        param.setDataType(ftDateTime);
        break;
    // Whatever is neither a whole number nor a date and time is bound as a string, so a value of a
    // new kind, a double for instance, needs its own case here.
    default:
        param.setDataType(ftString);
        break;
    }
    param.setValue(value);
}

// Keeps NULL apart from a stored 0, so each caller picks its own fallback: 0 for an account
// number, -1 for a rate, or the next source in GetAgentRateInfo().
std::optional<qint64> optionalNumber(const Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asLargeInt();
}

/// An amount column read as money, answered in whole hundredths as the profile questions give amounts.
std::optional<qint64> optionalHundredths(const Field &field)
{
    if (field.isNull())
        return std::nullopt;
    // An amount of 12.34 becomes 1234.
    return field.asAmount().toCents();
}

/// A rate stored as a floating-point number, as a whole number (halves to even); -1 for NULL.
int wholeRate(const Field &field)
{
    // With the default rounding mode 12.5 gives 12 and 13.5 gives 14. The -1 lets the caller test
    // for "not set" with >= 0 while a stored rate of 0 still counts.
    return field.isNull() ? -1 : int(std::nearbyint(field.asFloat()));
}

/// The comma-separated groups in upper case, blanks trimmed, empty items left out.
QStringList groupList(const QString &groups)
{
    // The text "vip, ,Gold" gives VIP and GOLD. Repeated names stay in the list, so a group named
    // twice is tried twice for each profile.
    ParseStr parser;
    parser.Parse(groups, u',');
    QStringList result;
    for (const QString &group : parser) {
        const QString name = group.trimmed().toUpper();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Statements

ProfileServices::ProfileServices(TdmBaseDataSnap &module, const QueryFactory &create, FailureSink failed)
    : m_module(module)
    , m_failed(std::move(failed))
    , m_read(create(QStringLiteral("ServicesQuery"), false))
    // Reads inside a change must see its own writes: they run in the writes' transaction.
    , m_changeRead(create(QStringLiteral("ServicesChangeQuery"), true))
    , m_insertGroup(create(QStringLiteral("InsertMarketingQuery"), true))
    , m_deleteGroup(create(QStringLiteral("DeleteMarketingByValue"), true))
    , m_insertCode(create(QStringLiteral("InsertProfileMarketing"), true))
    , m_updateCode(create(QStringLiteral("UpdateProfileMarketing"), true))
    , m_stamp(create(QStringLiteral("UpdateProfModifiedByAndDateTime"), true))
    , m_link(create(QStringLiteral("SilentInsertProfilePassenger"), true))
{
    // The write statements get their text once, here, and write() only binds new values. The two
    // read queries have no text yet, because open() sets it for each question.
    m_insertGroup.setSql(QStringLiteral("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, "
                                        "MARKETINGVALUE, AGENCY_LINKNO) values (:MARKETINGNO, :PROFILE_LINKNO, "
                                        ":MARKETINGTYPE_LINKNO, :MARKETINGVALUE, :AGENCY_LINKNO)"));
    m_deleteGroup.setSql(QStringLiteral("delete from MARKETING where AGENCY_LINKNO=:AGENCY_LINKNO and "
                                        "PROFILE_LINKNO=:PROFILE_LINKNO and MARKETINGTYPE_LINKNO=:MARKETINGTYPE_LINKNO "
                                        "and MARKETINGVALUE=:MARKETINGVALUE"));
    m_insertCode.setSql(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, "
                                       "AGENCY_LINKNO) values (:PROFILE_LINKNO, :CODE_LINKNO, :CHECKED, :AGENCY_LINKNO)"));
    // Taking a code away sets CHECKED to N through this same statement, so the row stays and a
    // later check finds it again.
    m_updateCode.setSql(QStringLiteral("update PROFILEMARKETING set CHECKED=:CHECKED where PROFILE_LINKNO=:PROFILE_LINKNO "
                                       "and CODE_LINKNO=:CODE_LINKNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_stamp.setSql(QStringLiteral("UPDATE PROFILE SET MODIFYBY=:MODIFYBY, MODIFYDATETIME=:MODIFYDATETIME WHERE "
                                  "AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILENO=:PROFILENO"));
    m_link.setSql(QStringLiteral("insert into ProfilePassenger (Profile_LinkNo, Passenger_LinkNo, Agency_LinkNo) "
                                 "values (:Profile_LinkNo, :Passenger_LinkNo, :Agency_LinkNo)"));
    // The traveler is one of the session's agency, as in every save of the link.
    m_link.setWrites(ProfilesTables::ProfilePassenger);
}

// For a module named M and the method GetCCNumbers the result is "M:GetCCNumbers", the name the
// connection is held under.
QString ProfileServices::action(const QString &method) const
{
    return m_module.Name() + u':' + method;
}

// Runs a read on one of two shared queries and returns that query opened. The next open() with the
// same inChange value replaces its statement and rows, so a caller copies what it needs and closes
// the query before asking again. With inChange the read belongs to the writes' transaction, which
// the caller has started.
ServerQuery &ProfileServices::open(const QString &sql, const Values &values, bool inChange)
{
    ServerQuery &query = inChange ? m_changeRead : m_read;
    // The text comes before the values, as the parameters bound below are those of this statement.
    query.setSql(sql);
    for (const auto &[name, value] : values)
        bindValue(query, name, value);
    // Callers do not pass the agency number, although the statements filter by it; that parameter
    // is left to this call, which therefore has to come before the query is opened.
    m_module.SetQueryParams(query, nullptr, true);
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(m_module.GetDatabaseDM());
    m_module.LogQueryTime(query);
    return query;
}

// Reads on the change query, so a row written earlier in the same transaction is found. The query
// is closed before returning, which leaves it free for the next check.
bool ProfileServices::finds(const QString &sql, const Values &values)
{
    ServerQuery &query = open(sql, values, true);
    const bool found = !query.eof();
    query.close();
    return found;
}

// Runs one of the prepared write statements and answers how many rows it touched. The callers read
// their result from that number: 0 from a delete or an update means that no row matched.
qint64 ProfileServices::write(ServerQuery &query, const Values &values)
{
    for (const auto &[name, value] : values)
        bindValue(query, name, value);
    // The agency is bound here for all writes, so a caller cannot forget it and a statement stays
    // within the session's agency.
    m_module.Binder().bindAgency(query.params());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(m_module.GetDatabaseDM());
    return query.rowsAffected();
}

// ---------------------------------------------------------------------------
// Balances and accounting links

qint64 ProfileServices::GetProfileOpenBalance(qint64 profileNo)
{
    // The right is required before the connection is held or a statement is run, so a refused
    // login causes no read.
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("GetProfileOpenBalance")));
    // The procedure computes the balances of one agency; the row is taken of that agency too.
    ServerQuery &query = open(QStringLiteral("select sum(InvoiceAmt-UnappliedBalance-AppExCr) from clientbalances(:AGENCYNO) where "
                       "profileno=:ProfileNo and agency_linkno=:AGENCYNO"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    // A sum over no rows still answers one row holding NULL, so it is value_or that turns "no
    // balance" into 0. The number is taken before close(), while the result is still open.
    const qint64 balance = query.eof() ? 0 : optionalHundredths(query.result().field(0)).value_or(0);
    query.close();
    hold.release();
    return balance;
}

// Reads one money column of the profile row. The column name becomes part of the statement's text
// and cannot be bound as a value, so it has to be a column constant, as in the two callers below,
// and not text from outside.
qint64 ProfileServices::profileAmount(const QString &column, qint64 profileNo)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("Get") + column));
    ServerQuery &query = open(QStringLiteral("select %1 from profile where profileno=:ProfileNo and agency_linkno=:agencyno").arg(column),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const qint64 amount = query.eof() ? 0 : optionalHundredths(query.result().field(0)).value_or(0);
    query.close();
    hold.release();
    return amount;
}

qint64 ProfileServices::GetProfileCreditLimit(qint64 profileNo)
{
    return profileAmount(ProfileCols::CreditLimit, profileNo);
}

qint64 ProfileServices::GetUnappliedBalance(qint64 profileNo)
{
    return profileAmount(ProfileCols::UnappliedBalance, profileNo);
}

void ProfileServices::GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    // The outputs get their "nothing found" values before the query runs, so a profile missing
    // from the agency leaves them well defined. Accounts fall back to 0, the rate and the branch
    // to -1, which keeps a stored rate of 0 distinct from none.
    gl1 = 0;
    gl2 = 0;
    gl2Rate = -1;
    glBranchNo = -1;
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("GetGLNumbers")));
    ServerQuery &query = open(QStringLiteral("select GL_LinkNo, GL2_LinkNo, GL2Rate, GLBranch_LinkNo from profile where "
                       "profileno=:ProfileNo and agency_linkno=:agencyno"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    if (!query.eof()) {
        DataSet &row = query.result();
        // Fields are taken by position, so the order of the columns in the select must match these
        // four lines.
        gl1 = optionalNumber(row.field(0)).value_or(0);
        gl2 = optionalNumber(row.field(1)).value_or(0);
        gl2Rate = int(optionalNumber(row.field(2)).value_or(-1));
        glBranchNo = optionalNumber(row.field(3)).value_or(-1);
    }
    query.close();
    hold.release();
}

void ProfileServices::GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    // As with the ledger numbers, -1 stands for a rate that is NULL or a profile that was not
    // found; a stored 0 comes back as 0.
    rate1 = -1;
    rate2 = -1;
    interfaceID.clear();
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("GetRateInfo")));
    ServerQuery &query = open(QStringLiteral("select Rate1, OutsideRate As Rate2, InterfaceID from profile where profileno=:ProfileNo and "
                       "agency_linkno=:agencyno"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    if (!query.eof()) {
        DataSet &row = query.result();
        rate1 = int(optionalNumber(row.field(0)).value_or(-1));
        rate2 = int(optionalNumber(row.field(1)).value_or(-1));
        interfaceID = row.field(2).asString();
    }
    query.close();
    hold.release();
}

// ---------------------------------------------------------------------------
// An agent's commission

void ProfileServices::GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate,
                                        qint64 &amount, int &profileInsideRate, int &profileOutsideRate,
                                        int &ttInsideRate, int &ttOutsideRate, qint64 &ttInsideAmt,
                                        qint64 &ttOutsideAmt, QString &interfaceID)
{
    // All outputs are cleared before the right is checked, so even a refused call leaves no values
    // of an earlier agent in the caller's variables.
    rate = 0;
    amount = 0;
    profileInsideRate = 0;
    profileOutsideRate = 0;
    ttInsideRate = 0;
    ttOutsideRate = 0;
    ttInsideAmt = 0;
    ttOutsideAmt = 0;
    interfaceID.clear();

    // The agent is a profile like any other: its rates are read with its read right.
    ProfileReadRight::require(m_module.GetDatabaseDM(), agentNo);
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("GetAgentRateInfo")));
    // The left join keeps the agent's row when it has no values for this travel type; the PTT
    // columns are then NULL. No row at all therefore means that the agency has no such profile,
    // and the outputs stay 0.
    ServerQuery &query = open(QStringLiteral("Select P.Rate1, P.OutsideRate, PTT.InsideRate InsideRateByTT, PTT.OutsideRate "
                       "OutSideRateByTT, PTT.InsideAmt InsideAmtByTT, PTT.OutsideAmt OutsideAmtByTT, P.InterfaceID "
                       "From Profile P Left Join ProfAgentRateByTT PTT On PTT.Profile_LinkNo=P.ProfileNo and "
                       "PTT.agency_linkno=P.agency_linkno And PTT.TravelType_LinkNo=:TravelType Where "
                       "P.agency_linkno=:AGENCYNO and P.ProfileNo=:AgentNo"),
        {{QStringLiteral("TravelType"), qint64(trTyp)}, {QStringLiteral("AgentNo"), agentNo}});
    if (query.eof()) {
        query.close();
        return;
    }
    DataSet &row = query.result();
    // The values stay optional until the choice at the end, where a NULL must pass the turn to the
    // next source while a stored 0 must not. They are copied out because the query is closed
    // before the travel types are read.
    const std::optional<qint64> agentInsideRate = optionalNumber(row.fieldByName(ProfileCols::Rate1));
    const std::optional<qint64> agentOutsideRate = optionalNumber(row.fieldByName(ProfileCols::OutsideRate));
    const std::optional<qint64> insideRateByTT = optionalNumber(row.fieldByName(QStringLiteral("InsideRateByTT")));
    const std::optional<qint64> outsideRateByTT = optionalNumber(row.fieldByName(QStringLiteral("OutSideRateByTT")));
    const std::optional<qint64> insideAmtByTT = optionalHundredths(row.fieldByName(QStringLiteral("InsideAmtByTT")));
    const std::optional<qint64> outsideAmtByTT = optionalHundredths(row.fieldByName(QStringLiteral("OutsideAmtByTT")));
    interfaceID = row.fieldByName(ProfileCols::InterfaceID).asString();
    query.close();

    // The travel type's own agent values; a travel type the agency does not have has none.
    int typeInsideRate = -1;
    int typeOutsideRate = -1;
    qint64 typeInsideAmt = -1;
    qint64 typeOutsideAmt = -1;
    {
        // The block ends the life of the travel type module as soon as its values are copied;
        // `types` refers to data of that module and must not be used after it.
        TdmServerTravelType travelTypes;
        travelTypes.SetDatabaseDM(&m_module.GetDatabaseDM());
        DataSet &types = travelTypes.GetData();
        // When the type is not found, the four values keep their -1 and the choice below passes
        // over them.
        if (types.locate(TravelTypeCols::TravelTypeNo, {qint64(trTyp)})) {
            typeInsideRate = wholeRate(types.fieldByName(TravelTypeCols::InsideAgentRate));
            typeOutsideRate = wholeRate(types.fieldByName(TravelTypeCols::OutsideAgentRate));
            // The travel type's amounts are money; the agent values here are whole hundredths.
            auto hundredths = [&types](const QString &name) {
                const Field &amount = types.fieldByName(name);
                return amount.isNull() ? -1 : amount.asAmount().toCents();
            };
            typeInsideAmt = hundredths(QStringLiteral("InsideAgentAmt"));
            typeOutsideAmt = hundredths(QStringLiteral("OutsideAgentAmt"));
        }
    }
    hold.release();

    // These six outputs report the stored values whichever source wins below, with NULL shown as
    // 0. Only `rate` and `amount` carry the decision.
    profileInsideRate = int(agentInsideRate.value_or(0));
    profileOutsideRate = int(agentOutsideRate.value_or(0));
    ttInsideRate = int(insideRateByTT.value_or(0));
    ttOutsideRate = int(outsideRateByTT.value_or(0));
    ttInsideAmt = insideAmtByTT.value_or(0);
    ttOutsideAmt = outsideAmtByTT.value_or(0);

    // A blank agent type counts as inside, like I; other types are treated as outside. The flag
    // picks one side of each pair, so inside and outside values are not mixed.
    const bool inside = agentType == u" " || agentType == u"I";
    const std::optional<qint64> rateByTT = inside ? insideRateByTT : outsideRateByTT;
    const std::optional<qint64> amountByTT = inside ? insideAmtByTT : outsideAmtByTT;
    const int typeRate = inside ? typeInsideRate : typeOutsideRate;
    const qint64 typeAmount = inside ? typeInsideAmt : typeOutsideAmt;
    const std::optional<qint64> agentRate = inside ? agentInsideRate : agentOutsideRate;
    // The first source with a value wins: the agent's rate for the travel type, its amount for it,
    // the travel type's rate, the travel type's amount, then the agent's own rate. At most one of
    // `rate` and `amount` is set. For example, with no agent values for the type, no type rate, a
    // type amount of 25.00 and an agent rate of 10, `amount` becomes 2500 and `rate` stays 0.
    if (rateByTT)
        rate = int(*rateByTT);
    else if (amountByTT)
        amount = *amountByTT;
    else if (typeRate >= 0)
        rate = typeRate;
    else if (typeAmount >= 0)
        amount = typeAmount;
    else if (agentRate)
        rate = int(*agentRate);
}

// ---------------------------------------------------------------------------
// Interface IDs

bool ProfileServices::CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo)
{
    // The question searches across profiles instead of reading one, so the general right to
    // profiles is required, not that of `profileNo`.
    ReadRights::requireProfiles(m_module.GetDatabaseDM());
    // The type is bound as a value, and only one of the known types: any other has no profiles to clash with.
    if (!ProfileTypes.contains(profileType))
        return false;
    // Leisure and corporate profiles share one set of interface IDs; every other type has its own.
    const bool clientType = profileType == u"I" || profileType == u"C";
    // The profile's own number is bound so that the statement can leave it out; otherwise a
    // profile keeping its ID would clash with itself.
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("InterfaceID"), id},
                                               {QStringLiteral("ProfileNo"), profileNo}};
    if (!clientType)
        values.append({QStringLiteral("ProfileType"), profileType});
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("CheckInterfaceID")));
    ServerQuery &query = open(QStringLiteral("Select InterfaceID from Profile Where agency_linkno=:AGENCYNO and InterfaceID=:InterfaceID "
                       "And ProfileNo<>:ProfileNo And ProfileType_LinkCode")
            + (clientType ? QStringLiteral(" In ('I','C')") : QStringLiteral("=:ProfileType")),
        values);
    // One row is enough for the answer, so the rows are neither counted nor read.
    const bool used = !query.eof();
    query.close();
    hold.release();
    return used;
}

qint64 ProfileServices::FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile)
{
    ReadRights::requireProfiles(m_module.GetDatabaseDM());
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("FindProfileByID")));
    ServerQuery &query = open(QStringLiteral("Select ProfileNo From Profile Where agency_linkno=:AGENCYNO and "
                       "ProfileType_LinkCode=:ProfileType And InterfaceID=:InterfaceID")
            + (isAirlineProfile ? QStringLiteral(" And AirlineNo Is Not Null") : QString())
            + QStringLiteral(" Order By ProfileNo"),
        {{QStringLiteral("ProfileType"), profileType}, {QStringLiteral("InterfaceID"), id}});
    // When several profiles share the ID, the order by ProfileNo makes this the lowest number, so
    // repeated calls agree. With no match the answer is -1.
    const qint64 profileNo = query.eof() ? -1 : query.result().field(0).asLargeInt();
    query.close();
    hold.release();
    return profileNo;
}

// ---------------------------------------------------------------------------
// Other questions

QString ProfileServices::GetProfileProvince(qint64 profileNo, QString &profileName)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    profileName.clear();
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("GetProfileProvince")));
    // Among several Canadian addresses the one serving as address type 1 comes first, then the oldest.
    ServerQuery &query = open(QStringLiteral("select A.State, P.Name From Profile P Join Address A On A.Profile_LinkNo=P.ProfileNo and "
                       "A.agency_linkno=P.agency_linkno Left Join AddrInstance AI On AI.Profile_LinkNo=P.ProfileNo "
                       "and AI.agency_linkno=P.agency_linkno and AI.AddrType_LinkNo=1 and "
                       "AI.Address_LinkNo=A.AddressNo Where P.agency_linkno=:AGENCYNO and P.ProfileNo=:ProfileNo and "
                       "(A.Country is null or A.Country='' or upper(A.Country)='CANADA' or upper(A.Country)='CA') "
                       "Order By case when AI.Address_LinkNo is null then 1 else 0 end, A.AddressNo"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    // Only the first row counts, the statement's order having put the preferred address on top. An
    // address without a country is taken as Canadian. Without a matching address both the province
    // and the name stay empty, even though the profile exists, because the name comes from the
    // same joined row.
    QString province;
    if (!query.eof()) {
        province = query.result().field(0).asString();
        profileName = query.result().field(1).asString();
    }
    query.close();
    hold.release();
    return province;
}

bool ProfileServices::ProfileHasClientAgents(qint64 profileNo)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("ProfileHasClientAgents")));
    // The profile is looked up on the client side of the link, so being an agent for someone else
    // does not count.
    ServerQuery &query = open(QStringLiteral("select agent_linkno from ClientAgent where agency_linkno=:AGENCYNO and "
                       "client_linkno=:ProfileNo"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

bool ProfileServices::ProfileHasSingleLinkSPTravelers(qint64 profileNo)
{
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("ProfileHasSingleLinkSPTravelers")));
    // True when at least one linked traveler has an spuniqueid and is linked to no other profile.
    // If traveler 7 is linked to profiles 100 and 200 and traveler 8 to 100 alone, both with an
    // ID, the answer is true for 100 because of 8, and 7 counts for neither. The conditions on p
    // also drop links whose traveler row is missing.
    ServerQuery &query = open(QStringLiteral("select p.passengerno from profilepassenger pp left join passenger p on "
                       "p.passengerno=pp.passenger_linkno and p.agency_linkno=pp.agency_linkno where "
                       "pp.agency_linkno=:AGENCYNO and pp.profile_linkno=:ProfileNo and p.spuniqueid<>'' and "
                       "p.spuniqueid is not null and not exists (select 1 from profilepassenger pp2 where "
                       "pp2.agency_linkno=pp.agency_linkno and pp2.passenger_linkno=pp.passenger_linkno and "
                       "pp2.profile_linkno<>pp.profile_linkno)"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

bool ProfileServices::IsPassengerLinkedToRescardPassengers(qint64 passengerNo)
{
    // There is only a traveler number here and no profile to check against, so the general right
    // to profiles is required.
    ReadRights::requireProfiles(m_module.GetDatabaseDM());
    TdmBaseDataSnap::ConnectionHold hold(m_module, action(QStringLiteral("IsPassengerLinkedToRescardPassengers")));
    ServerQuery &query = open(QStringLiteral("SELECT PASSENGER_LINKNO FROM RESCARDPASSENGERS WHERE AGENCY_LINKNO=:AGENCYNO AND "
                       "PASSENGER_LINKNO=:PassengerNo"),
        {{QStringLiteral("PassengerNo"), passengerNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

// ---------------------------------------------------------------------------
// Card and bank numbers for an invoice

QString ProfileServices::cardLines(qint64 profileNo, qint64 invoiceNo, bool bankAccounts)
{
    // Builds the answer of both GetCCNumbers() and GetBankNumbers(): the invoice's payment first,
    // then the profile's own cards, then those of its travelers. One line stands for one number,
    // and the same number may appear in more than one line.
    ProfileReadRight::require(m_module.GetDatabaseDM(), profileNo);
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    QStringList lines;
    // A line has three parts split by tabs, number, masked number and traveler name, and the lines
    // are joined by carriage returns. Empty parts keep their tab, so the reader can rely on the
    // positions.
    auto line = [&](QString number, const QString &masked, const QString &travelerName) {
        lines << number + u'\t' + masked + u'\t' + travelerName;
    };
    // Whole numbers only for a user with the right, and every such answer leaves
    // a change-log row; everyone else gets the masked numbers to choose from.
    const bool fullNumbers = MayViewFullCardNumbers(session);
    // A row holds its number in one of two ways. With an encrypted column, the plain column is
    // what a user without the right is shown, and a user with it gets the decrypted value. Without
    // one, the plain column is the number itself, so it is masked for the first and given as
    // stored to the second.
    auto shownNumber = [&](const Field &encrypted, const QString &stored) {
        if (!fullNumbers)
            return encrypted.isNull() ? session.MaskNo(stored, !bankAccounts) : stored;
        return encrypted.isNull() ? stored : session.DecryptField(encrypted);
    };

    TdmBaseDataSnap::ConnectionHold hold(
        m_module, action(bankAccounts ? QStringLiteral("GetBankNumbers") : QStringLiteral("GetCCNumbers")));
    // An invoice number of 0 means no invoice, and the answer starts with the profile's cards.
    if (invoiceNo != 0) {
        // The invoice's first client payment, when it was made by card (or from a bank account).
        ServerQuery &payment = open(QStringLiteral("select ckccno, ckccnoencrypt from payment where paymentno=(Select Min(Payment_LinkNo+0) "
                           "From PayDtl Where Invoice_LinkNo=:InvoiceNo And coalesce(ProfileType_LinkCode,'')<>'V' "
                           "and Agency_LinkNo=:AgencyNo) and ")
                + (bankAccounts ? QStringLiteral("paymethod_linkno=7") : QStringLiteral("paymethod_linkno in (3,5)"))
                + QStringLiteral(" and agency_linkno=:AgencyNo"),
            {{QStringLiteral("InvoiceNo"), invoiceNo}});
        // The smallest payment number of the invoice, vendor payments left out, is looked up first
        // and the method tested afterwards. An invoice whose first such payment was made another
        // way gives no line, even if a later one was by card.
        if (!payment.eof()) {
            DataSet &row = payment.result();
            const Field &encrypted = row.field(1);
            const QString stored = row.field(0).asString();
            if (!encrypted.isNull())
                line(shownNumber(encrypted, stored), bankAccounts ? QString() : stored, {});
            else
                line(shownNumber(encrypted, stored), {}, {});
        }
        payment.close();
    }

    // The same two statements serve cards and bank accounts; this value alone decides which rows
    // they return.
    const qint64 cardType = bankAccounts ? BankAccountType : CreditCardType;
    // The NULL cast gives this statement the travelername column that the travelers' statement
    // has, so one loop can read both.
    const QString profileCards =
        QStringLiteral("select profilecc.CCNUMBER, profilecc.expdate, profilecc.numberencrypt, "
                       "profilecc.carddescription, cast(null as varchar(150)) travelername from cc profilecc where "
                       "profilecc.profile_linkno=:ProfileNo And profilecc.cardtype_linkno=:CardType and "
                       "profilecc.agency_linkno=:agencyno order by profilecc.ccno");
    const QString travelerCards =
        QStringLiteral("select travelercc.CCNUMBER, travelercc.expdate, travelercc.numberencrypt, "
                       "travelercc.carddescription, p.Name travelername from profilepassenger pp join cc travelercc "
                       "on travelercc.passenger_linkno=pp.passenger_linkno and "
                       "travelercc.agency_linkno=pp.agency_linkno join passenger p on "
                       "p.passengerno=pp.passenger_linkno and p.agency_linkno=pp.agency_linkno where "
                       "pp.profile_linkno=:ProfileNo and pp.agency_linkno=:agencyno and "
                       "travelercc.cardtype_linkno=:CardType order by pp.sortno, travelercc.ccno");
    // The order of the list is the order of the answer. Both statements run on the same read
    // query, so the first must be closed before the second is opened.
    for (const QString &sql : {profileCards, travelerCards}) {
        ServerQuery &cards = open(sql, {{QStringLiteral("ProfileNo"), profileNo}, {QStringLiteral("CardType"), cardType}});
        DataSet &rows = cards.result();
        for (rows.first(); !rows.eof(); rows.next()) {
            const Field &encrypted = rows.fieldByName(CardCols::NumberEncrypt);
            const QString stored = rows.fieldByName(CardCols::CCNumber).asString();
            QString number = shownNumber(encrypted, stored);
            // The masked part is filled only for an encrypted row, where the plain column holds
            // it; otherwise it stays empty.
            const QString masked = encrypted.isNull() ? QString() : stored;
            if (bankAccounts) {
                const QString description = rows.fieldByName(CardCols::CardDescription).asString();
                if (!description.isEmpty())
                    number += u'/' + description;
            } else {
                // An expiry date in August 2027 is added as "/0827". A number that already
                // contains a slash is left alone, so it does not get a second date.
                const Field &expiry = rows.fieldByName(CardCols::ExpDate);
                if (!expiry.isNull() && !number.contains(u'/'))
                    number += u'/' + expiry.asDateTime().date().toString(QStringLiteral("MMyy"));
            }
            line(number, masked, rows.fieldByName(QStringLiteral("travelername")).asString());
        }
        cards.close();
    }
    hold.release();
    // One log row covers the whole answer, however many numbers it has. An empty answer showed
    // nothing and leaves no row, and so does one with masked numbers.
    if (fullNumbers && !lines.isEmpty())
        session.LogMsg(QStringLiteral("PROFILE"), QStringLiteral("View Encrypted Field"), profileNo, {},
                       bankAccounts ? QStringLiteral("Bank Account No") : QStringLiteral("CC No"), {}, {});
    return lines.join(u'\r');
}

QString ProfileServices::GetCCNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return cardLines(profileNo, invoiceNo, false);
}

QString ProfileServices::GetBankNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return cardLines(profileNo, invoiceNo, true);
}

// ---------------------------------------------------------------------------
// Bulk changes

bool ProfileServices::insertGroup(qint64 profileNo, const QString &group)
{
    // The key is fetched before the insert is tried, so a profile that has the group already uses
    // up a number. Gaps in MARKETINGNO are therefore normal.
    const qint64 marketingNo = m_module.GetDatabaseDM().GetGeneratorValue(QStringLiteral("MarketingNo_Generator"));
    try {
        // The database's unique key decides whether the group is new, which saves a lookup per
        // profile. Only that error is taken as "no change"; any other one leaves the function and
        // ends the whole bulk change.
        write(m_insertGroup, {{QStringLiteral("MARKETINGNO"), marketingNo},
                              {QStringLiteral("PROFILE_LINKNO"), profileNo},
                              {QStringLiteral("MARKETINGTYPE_LINKNO"), qint64(GroupMarketingType)},
                              {QStringLiteral("MARKETINGVALUE"), group}});
    } catch (const DatabaseUniqueKeyError &) {
        // The profile has the group already.
        return false;
    }
    return true;
}

// Answers whether a row was really removed, which ReplaceGroup() relies on. The name must come in
// trimmed and in upper case, as insertGroup() receives it.
bool ProfileServices::deleteGroup(qint64 profileNo, const QString &group)
{
    return write(m_deleteGroup, {{QStringLiteral("PROFILE_LINKNO"), profileNo},
                                 {QStringLiteral("MARKETINGTYPE_LINKNO"), qint64(GroupMarketingType)},
                                 {QStringLiteral("MARKETINGVALUE"), group}})
        > 0;
}

// Looks for the profile's row for this code inside the change, then updates or inserts it. Seeing
// its own writes matters when a code is listed twice: the second pass finds the row just inserted
// and updates it.
bool ProfileServices::checkMarketingCode(qint64 codeNo, qint64 profileNo)
{
    const Values keys{{QStringLiteral("PROFILE_LINKNO"), profileNo}, {QStringLiteral("CODE_LINKNO"), codeNo}};
    const bool stored = finds(QStringLiteral("select 1 from PROFILEMARKETING where PROFILE_LINKNO=:PROFILE_LINKNO and "
                                             "CODE_LINKNO=:CODE_LINKNO and AGENCY_LINKNO=:AGENCY_LINKNO"),
                              keys);
    // The lookup binds the two keys only; CHECKED is added to a copy, as the select has no such
    // parameter.
    Values values = keys;
    values.append({QStringLiteral("CHECKED"), QStringLiteral("Y")});
    // An update counts the row it matched, so a code that was checked before also answers true and
    // its profile is stamped as changed.
    return write(stored ? m_updateCode : m_insertCode, values) == 1;
}

bool ProfileServices::uncheckMarketingCode(qint64 codeNo, qint64 profileNo)
{
    // A profile without a row for the code answers false, since there is nothing to uncheck and no
    // row is made for it.
    return write(m_updateCode, {{QStringLiteral("PROFILE_LINKNO"), profileNo},
                                {QStringLiteral("CODE_LINKNO"), codeNo},
                                {QStringLiteral("CHECKED"), QStringLiteral("N")}})
        == 1;
}

// The frame of the three bulk changes: one transaction over the whole list, with `changeProfile`
// called for each profile that passes the checks and answering whether it changed something. Any
// exception undoes the work on all profiles, including those already finished. An empty list
// commits without a change.
void ProfileServices::runBulkChange(const QString &operation, const QList<qint64> &recNoList, int &profilesSkipped,
                                    const std::function<bool(qint64 profileNo)> &changeProfile)
{
    profilesSkipped = 0;
    const TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // The application's user name is preferred and the login's name stands in when there is none.
    // It is cut to 20 characters before it is bound for MODIFYBY.
    const QString modifyBy = (session.AppUserName().isEmpty() ? session.Username() : session.AppUserName())
                                 .left(ModifyByLength);

    m_module.StartTransaction(operation);
    try {
        const qsizetype count = recNoList.size();
        for (qsizetype position = 0; position < count; ++position) {
            const qint64 profileNo = recNoList.at(position);
            // A key of another agency (or of no profile) is passed over like a profile nothing changed for.
            const bool ofAgency = finds(QStringLiteral("select 1 from PROFILE where PROFILENO=:ProfileNo and "
                                                       "AGENCY_LINKNO=:AGENCY_LINKNO"),
                                        {{QStringLiteral("ProfileNo"), profileNo}});
            // A profile the login may not write refuses the whole change, as its save would.
            if (ofAgency)
                requireWriteRight(profileNo);
            // The order matters: agency, then write right, then the change, then the stamp.
            // MODIFYBY and MODIFYDATETIME move only when something changed, so a skipped profile
            // does not look edited.
            if (ofAgency && changeProfile(profileNo)) {
                write(m_stamp, {{QStringLiteral("MODIFYBY"), modifyBy},
                                {QStringLiteral("MODIFYDATETIME"), LoadedRowCheck::stampNow()},
                                {QStringLiteral("PROFILENO"), profileNo}});
            } else {
                ++profilesSkipped;
            }
            // Progress is reported at positions 0, 100, 200 and so on: for 250 profiles as 0, 40
            // and 80 percent. A true answer means the user cancelled, and throwing inside the try
            // sends the cancel through the same rollback as an error. The multiplication is done
            // in 64 bits, so a long list cannot overflow it.
            if (position % ProgressEvery == 0
                && m_module.ReportQueryStatus(operation, int(qint64(position) * 100 / count)))
                throw ECancelQueryException(operation + QStringLiteral(" Cancelled"));
        }
    } catch (const std::exception &error) {
        // The message is handed on before the rollback, and the bare throw afterwards passes the
        // original exception, with its type, to the caller.
        m_failed(messageOf(error));
        m_module.LogDebug(ClassPrefix + operation + QStringLiteral(" Error: ") + messageOf(error), 2);
        m_module.RollbackTransaction(operation);
        throw;
    }
    m_module.CommitTransaction(operation);
    m_module.LogDebug(ClassPrefix + operation + QStringLiteral(": Profiles Skipped=") + QString::number(profilesSkipped),
                      1);
}

void ProfileServices::AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd,
                                      const QString &groupsToRemove, int &profilesSkipped)
{
    const QString operation = QStringLiteral("AddRemoveGroups");
    m_module.LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size())
                          + QStringLiteral(", AddGroups=") + groupsToAdd + QStringLiteral(", RemoveGroups=")
                          + groupsToRemove,
                      1);
    // The lists are split once, before the transaction starts, and reused for every profile.
    const QStringList adding = groupList(groupsToAdd);
    const QStringList removing = groupList(groupsToRemove);
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        // A group added and one removed both change the profile.
        bool changed = false;
        // The call stands before `|| changed` on purpose: the other way round, the first success
        // would keep the remaining groups from being tried. Adding runs before removing, so a
        // group named in both lists ends up removed.
        for (const QString &group : adding)
            changed = insertGroup(profileNo, group) || changed;
        for (const QString &group : removing)
            changed = deleteGroup(profileNo, group) || changed;
        return changed;
    });
}

void ProfileServices::ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                                   int &profilesSkipped)
{
    const QString operation = QStringLiteral("ReplaceGroup");
    m_module.LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size())
                          + QStringLiteral(", OldGroup=") + oldGroup + QStringLiteral(", NewGroup=") + newGroup,
                      1);
    // Both names are brought to the form groupList() gives, so a group stored by AddRemoveGroups()
    // is found here.
    const QString oldName = oldGroup.trimmed().toUpper();
    const QString newName = newGroup.trimmed().toUpper();
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        // The new group goes only to profiles that had the old one; the rest are counted as
        // skipped. With VIP replaced by GOLD, a profile holding both loses VIP, keeps its GOLD and
        // counts as changed. An empty new name makes this a plain removal, and an empty old name
        // skips every profile.
        if (oldName.isEmpty() || !deleteGroup(profileNo, oldName))
            return false;
        // The old group is gone whether or not the profile had the new one already.
        if (!newName.isEmpty())
            insertGroup(profileNo, newName);
        return true;
    });
}

void ProfileServices::AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                              const QList<qint64> &codesToRemove, int &profilesSkipped)
{
    const QString operation = QStringLiteral("AddRemoveMarketingCodes");
    m_module.LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size()),
                      1);
    // A code in both lists is checked first and unchecked after, so it ends as N. As with groups,
    // each call is made before `changed` is looked at, so no code is left out.
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        bool changed = false;
        for (qint64 code : codesToAdd)
            changed = checkMarketingCode(code, profileNo) || changed;
        for (qint64 code : codesToRemove)
            changed = uncheckMarketingCode(code, profileNo) || changed;
        return changed;
    });
}

// ---------------------------------------------------------------------------
// A traveler linked without loading the profile

void ProfileServices::requireWriteRight(qint64 profileNo)
{
    // Reads on the change query, so it has to run within a transaction; both callers have started
    // one. It refuses by an exception, which their catch blocks turn into a rollback.
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // This program's rights go by the stored profile's type; the other programs' by the login alone.
    QString type;
    if (session.AppType() == LoginProgram::ThisProgram) {
        // The type is read from the database and not taken from the caller, so the right is judged
        // by what is stored now.
        ServerQuery &stored = open(QStringLiteral("select PROFILETYPE_LINKCODE, SERVICEPROVIDERONLY from PROFILE where "
                                                  "PROFILENO=:ProfileNo and AGENCY_LINKNO=:AGENCY_LINKNO"),
                                   {{QStringLiteral("ProfileNo"), profileNo}}, true);
        // A profile of no type (or none at all) is judged as one the user may not write.
        if (!stored.eof())
            type = TKSUserPermissions::ProfileRightsType(stored.result().field(0).asString(),
                                                         stored.result().field(1).asString());
        stored.close();
    }
    WriteRights::requireProfile(session, type);
}

// Adds the link between a profile and a traveler as one small transaction. Unlike the bulk changes
// it does not stamp the profile as modified, and a database error is not taken as "linked
// already": it reaches the caller after the rollback.
void ProfileServices::SilentLinkProfilePassenger(qint64 profNo, qint64 passNo)
{
    const QString operation = QStringLiteral("SilentLinkProfilePassenger");
    m_module.StartTransaction(operation);
    try {
        // The right is checked before the insert and inside the try, so a refusal is also reported
        // and the transaction is closed.
        requireWriteRight(profNo);
        write(m_link, {{QStringLiteral("Profile_LinkNo"), profNo}, {QStringLiteral("Passenger_LinkNo"), passNo}});
    } catch (const std::exception &error) {
        m_failed(messageOf(error));
        m_module.RollbackTransaction(operation);
        throw;
    }
    m_module.CommitTransaction(operation);
}
