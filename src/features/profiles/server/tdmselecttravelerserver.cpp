/*
 * Turns a traveler search request into one SQL statement and hands it to the main query.
 * BeforeGetRecordsHook drives it: readCriteria collects the parameters and the login's limits,
 * TypedBlocks or CommunicationBlocks turn phones and e-mails into blocks, and BuildSearchSql
 * writes one SELECT per block through blockLines. Text and values travel together: a typed value
 * goes into the store of bound values, and the name that comes back is written into the SQL.
 */
#include "features/profiles/server/tdmselecttravelerserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "server/readrights.h"
#include "server/sqlmacros.h"
#include "util/phonenumberfuncs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <limits>

/// The request parameters, by name.
namespace SelectTravelerRequest {

const QString UseCommDataSet = QStringLiteral("USECOMMDATASET");
const QString PassComms = QStringLiteral("PASSCOMMS");
const QString PassengerNo = QStringLiteral("PASSENGERNO");
const QString WithPrimAgentNo = QStringLiteral("WithPrimAgentNo");
const QString TripTitle = QStringLiteral("TRIPTITLE");
const QString FirstName = QStringLiteral("FIRSTNAME");
const QString MiddleName = QStringLiteral("MIDDLENAME");
const QString LastName = QStringLiteral("LASTNAME");
const QString CountryCode = QStringLiteral("COUNTRYCODE");
const QString AreaCode = QStringLiteral("AREACODE");
const QString PhoneNumber = QStringLiteral("PHONENUMBER");
const QString Email = QStringLiteral("EMAIL");
const QString TravelerID = QStringLiteral("TRAVELERID");

} // namespace SelectTravelerRequest

namespace selecttravelerserver {

namespace TravelerRq = ::SelectTravelerRequest;

constexpr int VelorAppType = 2000;
// These numbers serve both as the type in a PASSCOMMS pair and as COMMTYPE_LINKNO in the
// COMMUNICATION table, so changing one alters which pairs are kept and which rows are joined.
constexpr int CommTypePhone = 2;
constexpr int CommTypeEmail = 3;

/// The lines of one block of the union.
QStringList blockLines(const TravelerSearchCriteria &criteria, const TravelerSearchCriteria::Communication &comm,
                       const QHash<QString, QString> &names, SqlBoundValues &values)
{
    // NAMEUPPER has to stay first, because BuildSearchSql sorts by column 1. The list is the same
    // for every block, as UNION requires.
    QStringList lines{QStringLiteral("SELECT DISTINCT"), QStringLiteral("PASS.NAMEUPPER,"),
                      QStringLiteral("PASS.PASSENGERNO,"),  QStringLiteral("PASS.FIRSTNAME,"),
                      QStringLiteral("PASS.MIDDLEINIT,"),   QStringLiteral("PASS.LASTNAME,"),
                      QStringLiteral("PRIMC_EMAIL.COMMVALUE EMAIL,"), QStringLiteral("PRIMC_PHONE.COMMVALUE PHONE,"),
                      QStringLiteral("PASS.TRAVELERID"),    QStringLiteral("FROM")};
    const bool byComm = !comm.isEmpty();
    const QString commAlias = comm.isEmail ? QStringLiteral("C_EMAIL") : QStringLiteral("C_PHONE");
    // The rows that bind the agency drive the plan: the typed communication, else the traveler by its
    // name indexes. Rows reached by a key (the traveler of a communication, the primary communications,
    // the profile links) need no agency comparison, which would only tempt the optimizer into the
    // agency-led indexes; the profile link is a semi-join, so it never decides where the plan starts.
    const QString driver = byComm ? commAlias : QStringLiteral("PASS");
    // The inner join starts at the communication, so a traveler with two matching numbers comes up
    // twice here; SELECT DISTINCT folds those rows into one.
    if (byComm) {
        lines << QStringLiteral("COMMUNICATION ") + commAlias
              << QStringLiteral("JOIN PASSENGER PASS ON PASS.PASSENGERNO=") + commAlias
                     + QStringLiteral(".PASSENGER_LINKNO");
    } else {
        lines << QStringLiteral("PASSENGER PASS");
    }
    // The conditions stand in ON, not in WHERE, so a traveler without a primary phone or e-mail
    // still comes up, with null in that column. The first arg fills each %1 with the alias and the
    // second fills %2 with the type, for example PRIMC_PHONE and 2.
    for (const auto &[alias, type] : {std::pair{QStringLiteral("PRIMC_PHONE"), CommTypePhone},
                                      std::pair{QStringLiteral("PRIMC_EMAIL"), CommTypeEmail}}) {
        lines << QStringLiteral("LEFT OUTER JOIN COMMUNICATION %1 ON %1.PASSENGER_LINKNO=PASS.PASSENGERNO "
                                "AND %1.COMMTYPE_LINKNO=%2 AND %1.ISPRIMARY='Y' AND %1.PROFILE_LINKNO IS NULL")
                     .arg(alias)
                     .arg(type);
    }

    lines << QStringLiteral("WHERE") << driver + QStringLiteral(".AGENCY_LINKNO=:AGENCY_LINKNO");
    // An entry in names exists only when BuildSearchSql bound a value for that criterion, so a
    // missing entry means no condition. The hash yields the bound name that goes behind the colon.
    if (names.contains(TravelerRq::PassengerNo))
        lines << QStringLiteral("AND PASS.PASSENGERNO = :") + names[TravelerRq::PassengerNo];
    if (names.contains(TravelerRq::TravelerID))
        lines << QStringLiteral("AND PASS.TRAVELERID STARTING WITH :") + names[TravelerRq::TravelerID];
    if (names.contains(TravelerRq::FirstName))
        lines << QStringLiteral("AND PASS.FIRSTNAMEUPPER STARTING WITH :") + names[TravelerRq::FirstName];
    if (names.contains(TravelerRq::LastName))
        lines << QStringLiteral("AND PASS.LASTNAMEUPPER STARTING WITH :") + names[TravelerRq::LastName];
    // The typed prefix is already upper-cased, so the column is raised to match it; the first and
    // last name have upper-case columns of their own.
    if (names.contains(TravelerRq::MiddleName))
        lines << QStringLiteral("AND UPPER(PASS.MIDDLEINIT) STARTING WITH :") + names[TravelerRq::MiddleName];

    // Unlike the shared criteria, a communication value is added once per block. Several phone
    // blocks all ask for the name PHONE, so the text must use the name that add returns.
    if (byComm && comm.isEmail) {
        lines << QStringLiteral("AND C_EMAIL.COMMVALUEUPPER STARTING WITH :") + values.add(TravelerRq::Email, comm.email)
              << QStringLiteral("AND C_EMAIL.COMMTYPE_LINKNO=%1").arg(CommTypeEmail);
    } else if (byComm) {
        // Stored phones read "+C (A) N"; each case compares the part of that form the typed parts fix.
        const QString &c = comm.countryCode;
        const QString &a = comm.areaCode;
        const QString &n = comm.number;
        // Both helpers write the condition and bind its value in one step, so a placeholder cannot
        // be left without its value.
        const auto startingWith = [&](const QString &value) {
            lines << QStringLiteral("AND C_PHONE.COMMVALUEUPPER STARTING WITH :") + values.add(QStringLiteral("PHONE"), value);
        };
        const auto containing = [&](const QString &value) {
            lines << QStringLiteral("AND C_PHONE.COMMVALUEUPPER CONTAINING :") + values.add(QStringLiteral("PHONE"), value);
        };
        // With C=1, A=212 and N=555 the prefix is "+1 (212) 555". Without N it is "+1 (212)",
        // where the closing bracket keeps a longer area code such as 2125 out.
        if (!c.isEmpty()) {
            if (!a.isEmpty() && !n.isEmpty())
                startingWith(u'+' + c + QStringLiteral(" (") + a + QStringLiteral(") ") + n);
            else if (!a.isEmpty())
                startingWith(u'+' + c + QStringLiteral(" (") + a + u')');
            else if (!n.isEmpty()) {
                // The area code in between is unknown, so one prefix cannot cover both parts. C=1
                // and N=555 give the start "+1" and, anywhere in the text, ") 555"; the bracket
                // ties the digits to the beginning of the number.
                startingWith(u'+' + c);
                containing(QStringLiteral(") ") + n);
            } else
                startingWith(u'+' + c);
        } else if (!a.isEmpty()) {
            // N may be empty here: A=212 alone looks for " (212) ", and with N=555 for " (212)
            // 555".
            containing(QStringLiteral(" (") + a + QStringLiteral(") ") + n);
        } else {
            containing(QStringLiteral(") ") + n);
        }
        lines << QStringLiteral("AND C_PHONE.COMMTYPE_LINKNO=%1").arg(CommTypePhone);
    }

    // A traveler is found through a profile of the agency (one the login may see).
    const bool byAgent = criteria.primAgentNo > 0;
    lines << QStringLiteral("AND EXISTS (SELECT 1 FROM PROFILEPASSENGER PP");
    // PROFILE is joined only when a condition below refers to P; otherwise the link row alone is
    // enough.
    if (byAgent || criteria.barTypeOther || !criteria.readableProfiles.isEmpty())
        lines << QStringLiteral("JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO");
    lines << QStringLiteral("WHERE PP.PASSENGER_LINKNO=PASS.PASSENGERNO AND PP.AGENCY_LINKNO=") + driver
                 + QStringLiteral(".AGENCY_LINKNO");
    // All conditions sit in one EXISTS, so a single profile has to meet them together. With agent
    // 40, a traveler whose corporate profile belongs to agent 41 is still found through a second
    // profile of type O, unless barTypeOther rules that one out.
    if (byAgent)
        lines << QStringLiteral("AND ((NOT P.PROFILETYPE_LINKCODE IN ('I','C','A')) OR (P.PRIMARYAGENT_LINKNO=:")
                     + names[TravelerRq::WithPrimAgentNo] + QStringLiteral("))");
    if (criteria.barTypeOther)
        lines << QStringLiteral("AND P.PROFILETYPE_LINKCODE<>'O'");
    // This goes in as plain text, so it must be written for the alias P and stand as one complete
    // condition after AND.
    if (!criteria.readableProfiles.isEmpty())
        lines << QStringLiteral("AND ") + criteria.readableProfiles;
    lines << QStringLiteral(")");
    return lines;
}

} // namespace selecttravelerserver

using namespace selecttravelerserver;

// Two blocks mean either-or: the union finds travelers who match the phone or the e-mail. The mail
// block keeps the default isEmail, so with nothing typed the result is one block for which isEmpty
// holds.
QList<TravelerSearchCriteria::Communication> TravelerSearchCriteria::TypedBlocks(const QString &countryCode,
                                                                                 const QString &areaCode,
                                                                                 const QString &number,
                                                                                 const QString &email)
{
    Communication phone;
    phone.isEmail = false;
    phone.countryCode = countryCode.toUpper();
    phone.areaCode = areaCode.toUpper();
    phone.number = number.toUpper();
    Communication mail;
    mail.email = email.toUpper();
    const bool anyPhone = !phone.isEmpty();
    if (anyPhone && !mail.email.isEmpty())
        return {phone, mail};
    if (anyPhone)
        return {phone};
    return {mail};
}

QList<TravelerSearchCriteria::Communication>
TravelerSearchCriteria::CommunicationBlocks(const QList<QPair<int, QString>> &communications)
{
    QList<Communication> blocks;
    for (const auto &[type, value] : communications) {
        // Other kinds of communication, such as a type 4, are passed over without an error, and so
        // are empty values.
        if ((type != CommTypePhone && type != CommTypeEmail) || value.isEmpty())
            continue;
        Communication block;
        block.isEmail = type == CommTypeEmail;
        if (block.isEmail) {
            block.email = value.toUpper();
        } else {
            PhoneNumberFuncs::SplitInternationalPhone(value, block.countryCode, block.areaCode, block.number);
            block.countryCode = block.countryCode.toUpper();
            block.areaCode = block.areaCode.toUpper();
            block.number = block.number.toUpper();
        }
        // The split may leave no part at all; such a phone is dropped, since an empty block would
        // widen the union to everyone who meets the other criteria.
        if (!block.isEmpty())
            blocks << block;
    }
    if (blocks.isEmpty())
        blocks << Communication{};
    return blocks;
}

QString TdmSelectTravelerServer::BuildSearchSql(const TravelerSearchCriteria &criteria, SqlBoundValues &values)
{
    // Values shared by every block are kept once.
    QHash<QString, QString> names;
    // Only -1 means that no traveler was asked for, so a 0 becomes a real condition. The agent
    // below counts only above 0.
    if (criteria.passengerNo != -1)
        names[TravelerRq::PassengerNo] = values.add(TravelerRq::PassengerNo, criteria.passengerNo);
    for (const auto &[name, value] : {std::pair{TravelerRq::TravelerID, criteria.travelerID},
                                      std::pair{TravelerRq::FirstName, criteria.firstName},
                                      std::pair{TravelerRq::LastName, criteria.lastName},
                                      std::pair{TravelerRq::MiddleName, criteria.middleName}}) {
        if (!value.isEmpty())
            names[name] = values.add(name, value);
    }
    if (criteria.primAgentNo > 0)
        names[TravelerRq::WithPrimAgentNo] = values.add(QStringLiteral("PRIMAGENT"), criteria.primAgentNo);

    QStringList lines;
    // At least one SELECT has to come out, so criteria without blocks are treated as one empty
    // block.
    const QList<TravelerSearchCriteria::Communication> blocks =
        criteria.blocks.isEmpty() ? QList<TravelerSearchCriteria::Communication>{{}} : criteria.blocks;
    for (const TravelerSearchCriteria::Communication &block : blocks) {
        // UNION drops a traveler whom two blocks both find. A phone and an e-mail block give
        // SELECT, UNION, SELECT, and the closing ORDER BY sorts the combined rows.
        if (!lines.isEmpty())
            lines << QStringLiteral("UNION");
        lines << blockLines(criteria, block, names, values);
    }
    lines << QStringLiteral("ORDER BY") << QStringLiteral("1");
    return lines.join(u'\n');
}

QList<QPair<int, QString>> TdmSelectTravelerServer::DecodeCommunications(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw Exception(QStringLiteral("The traveler's communications are not readable."));
    QList<QPair<int, QString>> communications;
    for (const QJsonValue &item : document.array()) {
        // toArray gives an empty array for an item that is not one, so the size test refuses that
        // as well. One malformed item refuses the whole list.
        const QJsonArray pair = item.toArray();
        if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isString())
            throw Exception(QStringLiteral("The traveler's communications are not readable."));
        // A number that is not whole reads as 0 here, a type that CommunicationBlocks passes over.
        communications.append({pair.at(0).toInt(), pair.at(1).toString()});
    }
    return communications;
}

// The inverse of DecodeCommunications: the pairs (2, x) and (3, y) become [[2,"x"],[3,"y"]].
QString TdmSelectTravelerServer::EncodeCommunications(const QList<QPair<int, QString>> &communications)
{
    QJsonArray array;
    for (const auto &[type, value] : communications)
        array.append(QJsonArray{type, value});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Every parameter that readCriteria reads is declared here; the two numbers are 64-bit to match
// GetParamAsLargeInt.
void TdmSelectTravelerServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftString, TravelerRq::UseCommDataSet);
    params.createParam(ftWideString, TravelerRq::PassComms);
    params.createParam(ftLargeint, TravelerRq::PassengerNo);
    params.createParam(ftLargeint, TravelerRq::WithPrimAgentNo);
    for (const QString &name : {TravelerRq::TripTitle, TravelerRq::FirstName, TravelerRq::MiddleName, TravelerRq::LastName, TravelerRq::CountryCode,
                                TravelerRq::AreaCode, TravelerRq::PhoneNumber, TravelerRq::Email, TravelerRq::TravelerID})
        params.createParam(ftWideString, name);
}

// Null and empty both come back as an empty string, which the rest of the code takes as a
// criterion not given.
QString TdmSelectTravelerServer::text(const QString &name)
{
    return ParamIsNull(name) ? QString() : GetParamAsString(name);
}

TravelerSearchCriteria TdmSelectTravelerServer::readCriteria()
{
    TravelerSearchCriteria criteria;
    if (!ParamIsNull(TravelerRq::PassengerNo))
        criteria.passengerNo = GetParamAsLargeInt(TravelerRq::PassengerNo);
    if (!ParamIsNull(TravelerRq::WithPrimAgentNo))
        criteria.primAgentNo = GetParamAsLargeInt(TravelerRq::WithPrimAgentNo);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The limits are applied after the request's WithPrimAgentNo has been read, so that they
    // overwrite it. The largest 64-bit number serves as an agent that no profile is expected to
    // have, which leaves only profiles outside types I, C and A.
    if (session.AppType() == VelorAppType) {
        const TKSUserPermissions &rights = session.KSUserPermissions();
        // The login's own limits hold whatever the request asks.
        // A login without an own agent sees the travelers of no leisure, corporate or agent profile.
        if (rights.ViewOwnProfilesOnly())
            criteria.primAgentNo =
                session.KSAgentProfileNo() > 0 ? session.KSAgentProfileNo() : std::numeric_limits<qint64>::max();
        criteria.barTypeOther = rights.DisableViewProfilesTypeOther();
    }
    criteria.firstName = text(TravelerRq::FirstName).toUpper();
    criteria.middleName = text(TravelerRq::MiddleName).toUpper();
    criteria.lastName = text(TravelerRq::LastName).toUpper();
    criteria.travelerID = text(TravelerRq::TravelerID).toUpper();
    // Only "Y" switches to the traveler's own communications; with any other value the typed parts
    // count and PASSCOMMS is not read.
    if (text(TravelerRq::UseCommDataSet) != QLatin1String("Y")) {
        criteria.blocks = TravelerSearchCriteria::TypedBlocks(text(TravelerRq::CountryCode), text(TravelerRq::AreaCode),
                                                              text(TravelerRq::PhoneNumber), text(TravelerRq::Email));
    } else {
        if (ParamIsNull(TravelerRq::PassComms))
            throw Exception(QStringLiteral("PassCommDataSet not assigned"));
        criteria.blocks = TravelerSearchCriteria::CommunicationBlocks(DecodeCommunications(text(TravelerRq::PassComms)));
    }
    return criteria;
}

void TdmSelectTravelerServer::BeforeGetRecordsHook()
{
    // The base starts the WHERE values anew, so the statement is built after it.
    TdmBaseDSProvider::BeforeGetRecordsHook();
    TravelerSearchCriteria criteria = readCriteria();
    // A traveler is found through a profile of a kind the login may read, as a traveler's load by key.
    criteria.readableProfiles = ReadRights::readableProfilesCondition(GetDatabaseDM(), QStringLiteral("P"));
    // BuildSearchSql fills the store of this query's own WHERE values while it writes the text, so
    // the names in the statement and the stored values belong together.
    MainQuery().setSql(BuildSearchSql(criteria, Where().values()));
    LogQueryStart(MainQuery());
}
