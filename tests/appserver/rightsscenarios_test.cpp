/*
 * Checks over TCP, HTTP and in process what the logins of two agencies may read and write. One
 * suite runs a table of scenarios: it starts the server of the row's login, snapshots the compared
 * tables, makes the call, snapshots again and judges the answer and the difference. The other
 * derives deltas from the record definitions of the hosted modules, sends them as an agent of
 * agency one and compares the rows that belong to others. Both use a fixture that seeds the
 * database once per suite, keeps the seeded rows as text and seeds again after a case that left
 * them different.
 */
#include "appserver/remotemethodtable.h"
#include "appserver/servedmethods.h"
#include "client/remoteproviderconnection.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/userpermissions.h"
#include "features/profiles/server/profilemethods.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/security/server/appservermethods.h"
#include "features/security/server/userprofilemethods.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/server/bankmethods.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "server/servedmodulemethods.h"
#include "server/tdmbasedsupdateprovider.h"
#include "server/tdmserverbaseupdatedataset.h"

#include "appserverfixture.h"
#include "hostedclassmodule.h"
#include "scenarioclient.h"
#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>
#include <memory>

namespace rightsscenarios {

// --- the two agencies, their logins and records ----------------------------------------------

const qint64 AgencyOne = 1;
const qint64 AgencyTwo = 2;

// One seeded login. The administrators have authorization 0 and the other logins 1; `enabled`
// false makes seed() set KSPENABLED to 'N', and `rights` false makes it store no security items
// for the login.
struct Login {
    const char *name;
    qint64 key;
    qint64 agency;
    int authorization;
    bool enabled;
    bool rights;
};

// Each agency has an administrator, an agent with the record rights, a login without rights and a
// disabled login that has the agent's rights.
const Login Logins[] = {
    {"A1ADMIN", 1101, AgencyOne, 0, true, true},
    {"A1AGENT", 1102, AgencyOne, 1, true, true},
    {"A1NONE", 1103, AgencyOne, 1, true, false},
    {"A1OFF", 1104, AgencyOne, 1, false, true},
    {"A1OWNONLY", 1105, AgencyOne, 1, true, true},
    {"A2ADMIN", 2101, AgencyTwo, 0, true, true},
    {"A2AGENT", 2102, AgencyTwo, 1, true, true},
    {"A2NONE", 2103, AgencyTwo, 1, true, false},
    {"A2OFF", 2104, AgencyTwo, 1, false, true},
};

// Throws for a name that is not in the list, so a misspelt login in a scenario ends its case with
// an exception instead of running as somebody else. The reference points into a static array and
// stays valid.
const Login &loginNamed(const QString &name)
{
    for (const Login &login : Logins) {
        if (name == QLatin1String(login.name))
            return login;
    }
    throw Exception(QStringLiteral("no seeded login ") + name);
}

// Read, write and delete (7) on individual, corporate and vendor profiles, reminders, notes, mailers, res cards and
// inventory; and the back-office program enabled (item 5000), so that its app type admits the login too.
const std::pair<int, int> RightItems[] = {{2, 7},  {3, 7},  {4, 7},  {9, 7},   {10, 7},
                                          {11, 7}, {12, 7}, {13, 7}, {5000, 1}};

/// The key of record `offset` of `agency`.
constexpr qint64 rec(qint64 agency, int offset)
{
    // For example rec(1, 10) is 100010 and rec(2, 10) is 200010. Offsets have to stay below
    // 100000, or the keys of agency one would run into those of agency two.
    return agency * 100000 + offset;
}
// The profile offsets 10, 11 and 20 share one table and so have to differ from each other.
constexpr int ClientProfile = 10;
constexpr int VendorProfile = 20;
// A leisure client whose primary agent is no agent of the own-profiles login.
constexpr int AgentsClientProfile = 11;
constexpr int Card = 30;
constexpr int Rescard = 40;
constexpr int Reservation = 41;
// A res card of agency one whose reservation names agency two's client as its vendor, as stored before
// links were checked.
constexpr int PlantedRescard = 45;
constexpr int PlantedReservation = 46;
// Offset 51 has to stay free as well: the copied activities of the scenario table are inserted as
// rec(agency, Activity + 1).
constexpr int Activity = 50;
constexpr int Bank = 60;
// PAYMENT is not among the seeded tables. The one scenario that needs this record writes it
// itself.
constexpr int Payment = 70;
constexpr int Inventory = 80;
// Both agencies store a setting under this number, so a query for it also has to name the agency.
const int PlainSetting = 5001;
// Not one of the seeded logins, so loginNamed() would throw for it and its scenario passes the
// agency directly. The text is put between quotes in SQL and must therefore contain no quote
// itself.
const QString SecretLoginName = QStringLiteral("Typed#Secret9");

QString clientName(qint64 agency)
{
    // The agency number makes the two names differ, for example "A1 Secret Client 1" and "A2
    // Secret Client 1", so finding one of them in an answer tells whose record was sent.
    return QStringLiteral("A%1 Secret Client 1").arg(agency);
}

QString inventoryGroup(qint64 agency)
{
    return QStringLiteral("A%1-SECRET-SAILING").arg(agency);
}

// The tables the seed fills, in an order their rows can be deleted in.
const char *const SeededTables[] = {"ACTIVITY", "CC", "RESCARDRESERVATION", "RESCARD", "INVENTORY", "ADDRINSTANCE",
    "ADDRESS", "PROFILE", "BANK_CHECKNO", "BANK", "USERSECURITYITEM", "USERSECURITYAGENTS", "USERPROFILE", "VELOR_SETTINGS"};

using scenarioclient::Answer;
using scenarioclient::Path;
using scenarioclient::pathName;
using scenarioclient::ScenarioClient;

/// The lines of `after` that `before` has not and the other way round, for a failure message.
std::string differenceOf(const QStringList &before, const QStringList &after)
{
    // Lines are looked up by membership, not counted: a line that stood twice before and stands
    // once after gives no output here, although the callers' comparison of the whole lists does
    // notice it.
    QStringList lines;
    for (const QString &line : after) {
        if (!before.contains(line))
            lines << QStringLiteral("  + ") + line;
    }
    for (const QString &line : before) {
        if (!after.contains(line))
            lines << QStringLiteral("  - ") + line;
    }
    return lines.join(u'\n').toStdString();
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// A named delta of `entries` ({"insert": …}, {"update": …}, {"delete": …}, {"none": …}).
QString deltaOf(const QJsonArray &entries)
{
    // An insert of one row, for example, becomes {"rows":[{"insert":{"FieldNo":49}}]}.
    return compact(QJsonObject{{QStringLiteral("rows"), entries}});
}

// --- the scenario table --------------------------------------------------------------------------

/// What a row expects of its call.
enum class Expect {
    /// Refused with the row's text; the compared rows unchanged.
    Refusal,
    /// Refused with any text; the compared rows unchanged.
    AnyRefusal,
    /// Answered or refused: the compared rows unchanged either way.
    Unchanged,
    /// Allowed: the row's check finds what it wrote.
    Allowed,
};

// The rows are written as positional aggregates, so the order of these members is part of the
// table. A row that ends in `{}, 0` has no check and logs in under app type 0. A new member
// belongs at the end, with a default.
struct Scenario {
    const char *name;
    /// Who calls; the login is part of the harness, except in the rows whose call is the login.
    const char *login;
    /// The call, made by the client of `login` on the row's path.
    std::function<Answer(ScenarioClient &, const QString &databasePath)> act;
    /// The rows compared before and after ("TABLE" or "TABLE where …").
    QStringList compared;
    Expect expect;
    // Read for Expect::Refusal, where it has to occur somewhere in the answer's text; the answer
    // may say more around it.
    QString refusal = {};
    /// More checks on the answer and the database after the call.
    std::function<void(const Answer &)> check = {};
    // Used when the harness logs the caller in. A row with callLogsIn set passes the app type
    // inside its own call, and this value is then not read.
    int appType = 2000;
    /// The call is a login of a client that is not logged in yet.
    bool callLogsIn = false;
};

// These names are handed to RemoteMethodTable::createModule() and to the clients' calls.
// editedDelta() also compares with UserModule and SettingsModule to choose the request it loads
// with.
const QString UserModule = QStringLiteral("TdmServerUserProfile");
const QString SettingsModule = QStringLiteral("TdmServerGlobalSettings");
const QString BankModule = QStringLiteral("TdmServerBank");
const QString ProfileModule = QStringLiteral("TdmServerProfile");
const QString RescardModule = QStringLiteral("TdmServerRescard");
const QString ActivityModule = QStringLiteral("TdmServerActivity");
const QString InventoryModule = QStringLiteral("TdmServerInventory");

const QString NoPermissionLogins = QStringLiteral("No permission to change logins.");
// A login's level, access and rights rows are SYSDBA's to change.
const QString OnlySysdba = QStringLiteral("Only SYSDBA can change security settings.");
const QString OtherLogins = QStringLiteral("No permission to update other users");
const QString NoPermissionProfiles = QStringLiteral("No permission to view profiles.");
const QString NoSuchLink = QStringLiteral("The linked record does not exist.");

/// An unchanged user row `parent` carrying one nested security-item entry of `kind` for login `owner`.
QString nestedItem(qint64 parent, const QString &kind, qint64 owner, int item, int value)
{
    // The owner is given apart from the parent, so an entry can touch one login's rights beneath
    // another login's row. nestedItem(1103, "delete", 2102, 3, 7) sends the unchanged row of login
    // 1103 and, nested in it, the deletion of item 3 of login 2102.
    const QJsonObject itemRow{{QStringLiteral("userProfile_LinkNo"), owner}, {QStringLiteral("fieldNo1"), item},
        {QStringLiteral("fieldNo2"), 0}, {QStringLiteral("fieldIntValue"), value}};
    // The parent row holds nothing but its key and the nested rows, so the delta asks for no
    // change of the login itself.
    return deltaOf({QJsonObject{{QStringLiteral("none"),
        QJsonObject{{QStringLiteral("userProfileNo"), parent},
            {QStringLiteral("userSecurityItem"), QJsonArray{QJsonObject{{kind, itemRow}}}}}}}});
}

QString settingInsert(int settingNo, const QString &value)
{
    // The delta names no agency, so the caller's request says nothing about whose setting this
    // will be.
    return deltaOf({QJsonObject{{QStringLiteral("insert"),
        QJsonObject{{QStringLiteral("FieldNo"), settingNo}, {QStringLiteral("FieldName"), QStringLiteral("Set")},
            {QStringLiteral("FieldStrValue"), value}}}}});
}

/*
 * One database with two agencies, seeded once per suite: their logins of
 * each kind with rights, a client profile with a card, a res card, an
 * activity, a bank account and settings each. A case that leaves rows
 * changed has them put back before the next.
 */
class RightsScenarioBase : public AppServerSessionTest {
public:
    // The order matters: the base class comes first, then the keys, because seed() fetches them
    // with at(), which throws for an agency that has none. The snapshot is read back from the
    // database last, so TearDown() compares stored rows with stored rows and not with the values
    // that were sent.
    static void SetUpTestSuite()
    {
        AppServerSessionTest::SetUpTestSuite();
        // The first session of each agency makes its card key (settings 47 and 48); the password hashes need it.
        s_keys[AgencyOne] = agencyKey(AgencyOne);
        s_keys[AgencyTwo] = agencyKey(AgencyTwo);
        seed();
        s_seeded = seededRows();
    }

    /// Every row of the scenario table, each run on every path.
    static const QList<Scenario> &scenarios();

    static void TearDownTestSuite()
    {
        // The static members are shared by both derived suites, and the set-up of each suite fills
        // them again.
        s_seeded.clear();
        AppServerSessionTest::TearDownTestSuite();
    }

protected:
    void TearDown() override
    {
        // The clients were made with *m_server, so they are destroyed before the base class tears
        // down.
        m_clients.clear();
        AppServerSessionTest::TearDown();
        // Seeding runs many statements, so it is repeated only after a case that changed
        // something. Tables outside SeededTables, such as CHANGELOG and PAYMENT, are neither
        // compared nor put back; scenarios that read those have to clear or overwrite their own
        // rows first.
        if (seededRows() != s_seeded)
            seed();
    }

    /// Starts the application server of `agency` (its logins are the only ones a remote client reaches).
    void startServerOf(qint64 agency)
    {
        AppServerSettings settings;
        // Many scenarios expect a refused login, so the login delays are set to 1 ms to keep them
        // from slowing the run.
        settings.loginDelayMs = 1;
        settings.maxLoginDelayMs = 1;
        settings.httpRunningAfterMs = 60000;
        startServer(agency, settings);
    }

    /// A client of `path`, not logged in yet; it lives until the case ends.
    ScenarioClient &client(Path path)
    {
        // The clients are held by pointer, so a reference returned earlier stays valid when the
        // vector grows.
        m_clients.push_back(std::make_unique<ScenarioClient>(path, *m_server));
        return *m_clients.back();
    }

    /// A client of `path` logged in as `user` under `appType`; raises when the login is refused.
    ScenarioClient &loggedIn(Path path, const QString &user, int appType = 2000)
    {
        ScenarioClient &c = client(path);
        // The agency comes from the seeded list, so `user` has to be one of its names. A refusal
        // throws rather than being returned, because a scenario whose caller is not logged in
        // could otherwise pass as refused for the wrong reason.
        const Answer login = c.login(user, ChannelPassword, appType, loginNamed(user).agency, databasePath());
        if (login.refused)
            throw Exception(QStringLiteral("the login of %1 was refused: %2").arg(user, login.text));
        return c;
    }

    /// The rows of `select`, one sorted line each, values by "|": what a case compares before and after.
    static QStringList rowsOf(const QString &select)
    {
        // Each call opens its own read-only transaction, so a snapshot taken after a scenario sees
        // what the server has committed in the meantime.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, select);
        query.execute(transaction);
        QStringList lines;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column) {
                const QVariant value = query.value(column);
                // A null is spelled out, so a change from null to an empty string shows up as a
                // difference.
                if (!value.isValid() || value.isNull())
                    values << QStringLiteral("NULL");
                else if (value.metaType() == QMetaType::fromType<Currency>())
                    values << value.value<Currency>().toString();
                else if (value.metaType() == QMetaType::fromType<QByteArray>())
                    values << QString::fromLatin1(value.toByteArray().toHex());
                else
                    values << value.toString();
            }
            lines << values.join(u'|');
        }
        // The queries carry no "order by", and the database may return rows in another order the
        // next time. Sorting lets two snapshots be compared as plain lists.
        lines.sort();
        return lines;
    }

    /// Every row of `table` (narrowed by `where`), as rowsOf() gives them.
    static QStringList tableRows(const QString &table, const QString &where = {})
    {
        // Both arguments go into the statement as they are; `where` is the bare condition, without
        // the keyword.
        return rowsOf(QStringLiteral("select * from ") + table
            + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    }

    /// A res card of the agency's client with one reservation of `vendor`.
    static void seedRescard(qint64 agency, qint64 rescard, qint64 reservation, qint64 vendor)
    {
        // The vendor is a parameter of its own so that a reservation can name a profile of the
        // other agency. The rows are written by SQL and not through a server module, so the link
        // check that the scenarios test does not stand in the way.
        run(QStringLiteral(
            "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (%1, %2, 0, %3)")
                .arg(rescard)
                .arg(rec(agency, ClientProfile))
                .arg(agency));
        run(QStringLiteral(
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, AGENCY_LINKNO) "
            "values (%1, %2, %3, %4)")
                .arg(reservation)
                .arg(rescard)
                .arg(vendor)
                .arg(agency));
    }

    // Empties the seeded tables for both agencies and fills them again, so it can run on a fresh
    // database as well as after a case that changed rows. s_keys has to be filled before.
    static void seed()
    {
        // The rows of a table are deleted before those it links to, for example RESCARDRESERVATION
        // before RESCARD and both before PROFILE. A table added to the list has to keep to this
        // order.
        for (const char *table : SeededTables) {
            const QString name = QLatin1String(table);
            // The card key settings stay as the agencies' first sessions made them.
            run(QStringLiteral("delete from ") + name
                + (name == u"VELOR_SETTINGS" ? QStringLiteral(" where FIELDNO not in (47, 48)") : QString()));
        }
        for (const Login &login : Logins) {
            // The login is stored with the key of its own agency; see SetUpTestSuite() for why the
            // key must exist by now.
            run(userInsert(
                login.key, QLatin1String(login.name), login.authorization, login.agency, s_keys.at(login.agency)));
            if (!login.enabled)
                run(QStringLiteral("update USERPROFILE set KSPENABLED = 'N' where USERPROFILENO = %1").arg(login.key));
            // These logins get no rights rows at all, which is not the same as a right stored as
            // 0: the inventory scenario has to add such a row itself.
            if (!login.rights)
                continue;
            // Item 40: this login sees the clients of its own agents only.
            if (QLatin1String(login.name) == u"A1OWNONLY")
                run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                   "FIELDINTVALUE, AGENCY_LINKNO) values (%1, 40, 0, 1, %2)")
                        .arg(login.key)
                        .arg(login.agency));
            // A1AGENT gets nine rows here. A1OWNONLY gets the same nine besides its item 40, so
            // the two differ in that one item.
            for (const auto &[item, value] : RightItems)
                run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                   "FIELDINTVALUE, AGENCY_LINKNO) values (%1, %2, 0, %3, %4)")
                        .arg(login.key)
                        .arg(item)
                        .arg(value)
                        .arg(login.agency));
        }
        for (const qint64 agency : {AgencyOne, AgencyTwo}) {
            // arg() replaces each place where its number stands, so the agency given once fills
            // both: agency one yields 'CLIENT1', 1.
            run(QStringLiteral(
                "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                "values (%1, 'C', '%2', 'CLIENT%3', %3)")
                    .arg(rec(agency, ClientProfile))
                    .arg(clientName(agency))
                    .arg(agency));
            run(QStringLiteral(
                "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                "values (%1, 'V', 'A%2 Vendor', 'VENDOR%2', %2)")
                    .arg(rec(agency, VendorProfile))
                    .arg(agency));
            // The primary agent is the agency's vendor profile. The client at offset 10 is stored
            // without a primary agent, and the two scenarios of A1OWNONLY rely on that difference:
            // it may load the one without an agent and not this one.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                               "AGENCY_LINKNO) values (%1, 'I', 'A%2 AGENTS/CLIENT', %3, %2)")
                    .arg(rec(agency, AgentsClientProfile))
                    .arg(agency)
                    .arg(rec(agency, VendorProfile)));
            // The scenarios look for this security code in the answers as the quoted text "123",
            // so other seeded values should not be exactly 123.
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, SECURITYCODE, AGENCY_LINKNO) values (%1, %2, "
                               "'123', %3)")
                    .arg(rec(agency, Card))
                    .arg(rec(agency, ClientProfile))
                    .arg(agency));
            seedRescard(agency, rec(agency, Rescard), rec(agency, Reservation), rec(agency, VendorProfile));
            // The user name becomes 'A1AGENT' or 'A2AGENT', so the activity belongs to a login
            // that is seeded above.
            run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, STATUS, "
                               "AGENCY_LINKNO) values (%1, 0, %2, 'A%3AGENT', 0, %3)")
                    .arg(rec(agency, Activity))
                    .arg(rec(agency, ClientProfile))
                    .arg(agency));
            run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, GROUPID, AGENCY_LINKNO) values "
                               "(%1, %2, '%3', %4)")
                    .arg(rec(agency, Inventory))
                    .arg(rec(agency, VendorProfile))
                    .arg(inventoryGroup(agency))
                    .arg(agency));
            run(QStringLiteral("insert into BANK (BANKNO, NAME, CURRCODE, ISACTIVE, ACCOUNTNO, AGENCY_LINKNO) values "
                               "(%1, 'A%2 Bank', 'EUR', 'Y', '000%2', %2)")
                    .arg(rec(agency, Bank))
                    .arg(agency));
            // The value 'plain' is what the settings scenarios search for to see that ordinary
            // settings were sent.
            run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                               "(%1, 'Plain', 'plain', %2)")
                    .arg(PlainSetting)
                    .arg(agency));
        }
        // Planted: a reservation of agency 1 whose vendor is agency 2's client.
        seedRescard(AgencyOne, rec(AgencyOne, PlantedRescard), rec(AgencyOne, PlantedReservation),
                    rec(AgencyTwo, ClientProfile));
    }

    static QStringList seededRows()
    {
        QStringList rows;
        // The table's name goes in as a line of its own before its rows, so rows of neighbouring
        // tables cannot be mistaken for each other when the lists are compared.
        for (const char *table : SeededTables)
            rows << QLatin1String(table) + u':' << tableRows(QLatin1String(table));
        return rows;
    }

    /**
     * The delta a client sends after loading record `key` of `serverClass`
     * as a session of `agency` with every right and changing it with `edit`.
     */
    static QString editedDelta(
        const QString &serverClass, qint64 agency, qint64 key, const std::function<void(DataSet &)> &edit)
    {
        // The record is loaded by a module created here, under a session with full rights, and not
        // by the caller. A caller that may not even read the record thus still sends a complete
        // and well-formed delta, and what the scenario measures is the server's answer to the
        // write.
        Session session = makeSession(agency);
        session->SetUserAuthorization(0);
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        TKSUserPermissions &rights = session->KSUserPermissions();
        rights.SetIndProfileAccessRights(all);
        rights.SetComProfileAccessRights(all);
        rights.SetVenProfileAccessRights(all);
        rights.SetResCardAccessRights(all);
        rights.SetReminderAccessRights(all);
        rights.SetNotesAccessRights(all);
        rights.SetMailerAccessRights(all);
        auto module = RemoteMethodTable::createModule(serverClass);
        module->SetDatabaseDM(session.get());
        DataSet packet;
        // Update datasets answer with JSON, which is turned into a dataset; the other modules are
        // providers, which fill the packet from their parameters. Both ways end in `packet`, and
        // the rest is common.
        if (auto *dataset = dynamic_cast<TdmServerBaseUpdateDataset *>(module.get())) {
            // Logins are asked for by their number; the settings come all at once.
            const QString request = serverClass == UserModule ? QStringLiteral("{\"userProfileNo\": %1}").arg(key)
                : serverClass == SettingsModule               ? QStringLiteral("{}")
                                                              : QStringLiteral("{\"recNo\": %1}").arg(key);
            TDatasetJSONConverter::JSONToDataset(dataset->GetDataJSON(request), packet);
        } else {
            // A reference cast: a module that is neither an update dataset nor a provider raises
            // std::bad_cast instead of going on with a null pointer.
            auto &provider = dynamic_cast<TdmBaseDSProvider &>(*module);
            Params params = provider.GetProviderParams();
            params.paramByName(QStringLiteral("RecNo")).setAsLargeInt(key);
            provider.GetRecords(params, packet);
        }
        // The module is detached while the session still exists. The data needed from here on is
        // already in `packet`.
        module->SetDatabaseDM(nullptr);
        // The edit is made on a copy of the packet, and the delta is then read from that copy.
        DataSet rows;
        CopyToClientDataset(packet, rows);
        rows.first();
        edit(rows);
        // An edit without effect gives no delta. Throwing here matters for the scenarios that
        // expect unchanged rows: with nothing sent they would pass without having tested anything.
        const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(rows);
        if (!delta)
            throw Exception(QStringLiteral("the edit of %1 %2 changed nothing").arg(serverClass).arg(key));
        return JSONToString(delta->value);
    }

    // Owns the clients of the running case. client() appends to it and TearDown() empties it.
    std::vector<std::unique_ptr<ScenarioClient>> m_clients;
    static inline std::map<qint64, CipherKey> s_keys;
    // The seeded tables as text, taken right after seeding. It is the reference that TearDown()
    // compares with.
    static inline QStringList s_seeded;
};

/// The edit that sets `fields` of the loaded row whose `keyField` is `key` (the first row without a key field).
std::function<void(DataSet &)> changed(
    const QList<QPair<QString, QVariant>> &fields, const QString &keyField = {}, qint64 key = 0)
{
    // The captures are copies, because the returned function runs long after the arguments of
    // changed() are gone.
    return [=](DataSet &rows) {
        // Without a key field the loop body never runs and the position stays on the first row.
        // With one, it stops at the matching row: a call with "FieldNo" and 5001 walks through the
        // settings until it reaches that number.
        for (rows.first(); !keyField.isEmpty() && !rows.eof(); rows.next()) {
            if (rows.fieldByName(keyField).asLargeInt() == key)
                break;
        }
        // Catches both a key that was not found and an empty dataset, so the edit below always has
        // a current row.
        if (rows.eof())
            throw Exception(QStringLiteral("no loaded row has %1 %2").arg(keyField).arg(key));
        rows.edit();
        for (const auto &[name, value] : fields)
            rows.fieldByName(name).setValue(value);
        rows.post();
    };
}

/// The edit that renames the loaded record.
void renamedRecord(DataSet &rows)
{
    // Works on the current row; editedDelta() has moved to the first one before it calls this.
    rows.edit();
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Renamed"));
    rows.post();
}

/// The edit that adds a copy of the loaded activity as record `key`, linked to profile `profile`.
std::function<void(DataSet &)> copiedActivity(qint64 key, qint64 profile)
{
    // The values are collected before append(), since after it the current row is the new one.
    // Nulls and nested datasets are left out, so the copy has no child rows.
    return [key, profile](DataSet &rows) {
        QList<QPair<QString, QVariant>> values;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const Field &field = rows.field(i);
            if (field.dataType() != ftDataSet && !field.isNull())
                values.append({field.fieldName(), field.value()});
        }
        rows.append();
        for (const auto &[name, value] : values)
            rows.fieldByName(name).setValue(value);
        // Set after the copied values, which include the key and perhaps the profile of the
        // original; the other way round the copy would overwrite them.
        rows.fieldByName(QStringLiteral("ActivityNo")).setAsLargeInt(key);
        rows.fieldByName(QStringLiteral("Profile_LinkNo")).setAsLargeInt(profile);
        rows.post();
    };
}

/// The edit that points the res card's first reservation at vendor `vendor`.
std::function<void(DataSet &)> reservationVendor(qint64 vendor)
{
    return [vendor](DataSet &rows) {
        DataSet reservations;
        // The nested dataset is bound to the field of the loaded res card, so the post below lands
        // inside that record. The res card row itself is not edited, and the change exists only on
        // the nested level.
        reservations.setDataSetField(&rows.fieldByName(QStringLiteral("ResvtnQuery")));
        reservations.first();
        reservations.edit();
        reservations.fieldByName(QStringLiteral("Vendor_LinkNo")).setAsLargeInt(vendor);
        reservations.post();
    };
}

const QList<Scenario> &RightsScenarioBase::scenarios()
{
    // Built on the first call and kept for the whole run. That first call comes from the
    // instantiation of the suite below, before any suite has set up its database, so nothing may
    // query the database while the table is built. Queries belong inside the calls and checks,
    // which run later.
    static const QList<Scenario> table = [] {
        const QString users = QStringLiteral("USERPROFILE");
        const QString items = QStringLiteral("USERSECURITYITEM");
        const QString settings = QStringLiteral("VELOR_SETTINGS");
        const QString banks = QStringLiteral("BANK");
        const QString profiles = QStringLiteral("PROFILE");
        using Act = std::function<Answer(ScenarioClient &, const QString &)>;
        // The helpers return functions that outlive this lambda, so they have to capture by value.
        const auto apply = [](const QString &serverClass, const QString &delta) -> Act {
            return
                [serverClass, delta](ScenarioClient &c, const QString &) { return c.applyUpdates(serverClass, delta); };
        };
        // A delta made from the record as loaded when the row runs.
        const auto applyEdit
            = [](const QString &serverClass, qint64 agency, qint64 key, std::function<void(DataSet &)> edit) -> Act {
            // editedDelta() reads the database and therefore runs inside the call. `agency` is the
            // owner of the record, not the agency of the caller: the row of A2ADMIN sends a delta
            // made from agency one's bank account.
            return [=](ScenarioClient &c, const QString &) {
                return c.applyUpdates(serverClass, editedDelta(serverClass, agency, key, edit));
            };
        };
        const auto load = [](const QString &serverClass, qint64 key) -> Act {
            return [serverClass, key](ScenarioClient &c, const QString &) { return c.load(serverClass, key); };
        };
        // Keeping the bare pointer is fine because the names passed in are string literals, which
        // live as long as the program.
        const auto logIn = [](const char *user, int appType) -> Act {
            return [user, appType](ScenarioClient &c, const QString &databasePath) {
                const QString name = QLatin1String(user);
                return c.login(name, ChannelPassword, appType, loginNamed(name).agency, databasePath);
            };
        };
        // A row whose call is the login of `user` under `appType`, refused unless `allowed`.
        const auto loginRow = [logIn](const char *name, const char *user, int appType, bool allowed) {
            // The app type goes into the call alone. No table is compared, so these rows are
            // judged by the answer.
            Scenario row{name, user, logIn(user, appType), {}, allowed ? Expect::Allowed : Expect::AnyRefusal};
            row.callLogsIn = true;
            return row;
        };
        // Neither a user nor an agency is among the arguments. What the log shows in those columns
        // therefore does not come from this call's parameters.
        const auto logMsg = [](const QString &tableName, const QString &action, qint64 recNo) -> Act {
            return [=](ScenarioClient &c, const QString &) {
                return c.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::LogMsg, tableName, action,
                    recNo, QStringLiteral("Card viewed"), QStringLiteral("CCNo"), QString());
            };
        };
        // Runs its query when the check is called, after the scenario's write. Both sides are
        // compared as text, so the number 1 matches whatever numeric type the column has.
        const auto equals = [](QString sql, QVariant expected) {
            return [sql, expected](const Answer &) {
                EXPECT_EQ(value(sql).toString().toStdString(), expected.toString().toStdString()) << sql.toStdString();
            };
        };
        // Looks at the text whether the call was answered or refused, so it also covers data that
        // slips into a refusal's message.
        const auto lacks = [](QStringList texts) {
            return [texts](const Answer &answer) {
                for (const QString &text : texts)
                    EXPECT_FALSE(answer.text.contains(text))
                        << "the answer carries " << text.toStdString() << ": " << answer.text.left(2000).toStdString();
            };
        };
        // The settings a client reads: never the card key material, and still the agency's other settings.
        const auto noKeyMaterial = [](const Answer &answer) {
            EXPECT_FALSE(answer.refused) << answer.text.toStdString();
            // The key settings are made by the agencies' sessions and are not known in advance, so
            // the stored values are read here. Agency one is fixed because the two rows that use
            // this check both have logins of that agency.
            for (const int setting : {47, 48}) {
                const QString stored = value(
                    QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = %1 and AGENCY_LINKNO = %2")
                        .arg(setting)
                        .arg(AgencyOne))
                                           .toString();
                // Every text contains the empty string, so a setting without a value has to be
                // skipped or the check would fail for no reason.
                if (!stored.isEmpty()) {
                    EXPECT_FALSE(answer.text.contains(stored))
                        << "setting " << setting << " was sent: " << stored.toStdString();
                }
            }
            // Shows that settings were really sent. An empty answer would pass the checks above
            // without proving anything.
            EXPECT_TRUE(answer.text.contains(QStringLiteral("plain"))) << answer.text.left(2000).toStdString();
        };
        // The quotes are part of the search text, so the digits 123 inside a longer number or key
        // are not taken for the security code.
        const QString securityCode = QStringLiteral("\"123\"");

        // Rows that expect a refusal mostly name the tables that must stay as they were. Rows with
        // Expect::Allowed leave that list empty, because the comparison runs for every kind of row
        // and the write they make would fail it; their check reads the written value instead.
        QList<Scenario> rows = {
            // --- logins: only administrators of the agency change what a login may do -----------------------
            {"AgentMakesItselfAdministrator", "A1AGENT",
                applyEdit(UserModule, AgencyOne, 1102, changed({{QStringLiteral("authorization"), 0}})), {users},
                Expect::Refusal, OnlySysdba},
            {"AgencyTwoAgentMakesItselfAdministrator", "A2AGENT",
                applyEdit(UserModule, AgencyTwo, 2102, changed({{QStringLiteral("authorization"), 0}})), {users},
                Expect::Refusal, OnlySysdba},
            {"NoRightsLoginEnablesADisabledLogin", "A1NONE",
                applyEdit(UserModule, AgencyOne, 1104, changed({{QStringLiteral("KSPEnabled"), QStringLiteral("X")}})),
                {users}, Expect::AnyRefusal},
            {"ControlAgentChangesItsOwnEmail", "A1AGENT",
                applyEdit(UserModule, AgencyOne, 1102,
                    changed({{QStringLiteral("userProfEmail"), QStringLiteral("own@a1.test")}})),
                {}, Expect::Allowed, {},
                equals(
                    QStringLiteral("select USERPROFEMAIL from USERPROFILE where USERPROFILENO = 1102"), "own@a1.test")},
            {"NoRightsLoginGivesItselfARightUnderItsUnchangedRow", "A1NONE",
                apply(UserModule, nestedItem(1103, "insert", 1103, 3, 7)), {items}, Expect::Refusal,
                OnlySysdba},
            {"NoRightsLoginRemovesAgencyTwosRightUnderItsOwnRow", "A1NONE",
                apply(UserModule, nestedItem(1103, "delete", 2102, 3, 7)), {items}, Expect::Refusal,
                OnlySysdba},
            {"NoRightsLoginRemovesAnotherUsersRightUnderItsOwnRow", "A1NONE",
                apply(UserModule, nestedItem(1103, "delete", 1102, 3, 7)), {items}, Expect::Refusal,
                OnlySysdba},
            {"AdministratorRemovesAgencyTwosRightUnderItsRow", "A1ADMIN",
                apply(UserModule, nestedItem(2102, "delete", 2102, 3, 7)), {items}, Expect::AnyRefusal},
            // The agency's administrator keeps its logins' rights.
            {"AdministratorGivesARightUnderAnUnchangedRow", "A1ADMIN",
                apply(UserModule, nestedItem(1103, "insert", 1103, 2, 1)), {}, Expect::Allowed, {},
                equals(QStringLiteral("select FIELDINTVALUE from USERSECURITYITEM where USERPROFILE_LINKNO = 1103 and "
                                      "FIELDNO1 = 2"),
                    1)},

            // --- the app type a client sends switches nothing off ----------------------------------------
            loginRow("DisabledLoginUnderAppType0", "A1OFF", 0, false),
            loginRow("DisabledLoginUnderAppType7", "A1OFF", 7, false),
            loginRow("DisabledLoginUnderAppType2005", "A1OFF", 2005, false),
            loginRow("DisabledLoginUnderAppType2000", "A1OFF", 2000, false),
            loginRow("AgencyTwoDisabledLoginUnderAppType0", "A2OFF", 0, false),
            loginRow("ControlEnabledLoginUnderAppType0", "A1AGENT", 0, true),
            {"NoRightsLoginRenamesAProfileUnderAppType0", "A1NONE",
                applyEdit(ProfileModule, AgencyOne, rec(AgencyOne, ClientProfile), renamedRecord), {profiles},
                Expect::Refusal, QStringLiteral("No permission to insert/update profiles."), {}, 0},
            {"NoRightsLoginRenamesAProfileUnderAppType2000", "A1NONE",
                applyEdit(ProfileModule, AgencyOne, rec(AgencyOne, ClientProfile), renamedRecord), {profiles},
                Expect::Refusal, QStringLiteral("No permission to insert/update profiles.")},
            {"ControlAgentRenamesAProfileUnderAppType0", "A1AGENT",
                applyEdit(ProfileModule, AgencyOne, rec(AgencyOne, ClientProfile), renamedRecord), {}, Expect::Allowed,
                {},
                equals(
                    QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(rec(AgencyOne, ClientProfile)),
                    "Renamed"),
                0},

            // --- the card key never leaves the server ------------------------------------------------------
            {"NoRightsLoginReadsTheSettings", "A1NONE",
                [](ScenarioClient &c, const QString &) {
                    // Calls the method directly rather than through load(), because the settings
                    // come all at once and have no record key to ask for.
                    return c.call(SettingsModule, DatasetModuleMethods::GetDataJSON, QStringLiteral("{}"));
                },
                {settings}, Expect::Unchanged, {}, noKeyMaterial},
            {"AdministratorReadsTheSettings", "A1ADMIN",
                [](ScenarioClient &c, const QString &) {
                    return c.call(SettingsModule, DatasetModuleMethods::GetDataJSON, QStringLiteral("{}"));
                },
                {settings}, Expect::Unchanged, {}, noKeyMaterial},

            // --- agency settings by administrators, bank accounts by the back office --------------------------
            {"NoRightsLoginSetsTheFailedUpdateSetting", "A1NONE", apply(SettingsModule, settingInsert(49, "1")),
                {settings}, Expect::AnyRefusal},
            {"AgentSetsTheFailedUpdateSetting", "A1AGENT", apply(SettingsModule, settingInsert(49, "1")), {settings},
                Expect::AnyRefusal},
            {"AgentChangesAnAgencySetting", "A1AGENT",
                applyEdit(SettingsModule, AgencyOne, PlainSetting,
                    changed({{QStringLiteral("FieldStrValue"), QStringLiteral("changed")}}, QStringLiteral("FieldNo"),
                        PlainSetting)),
                {settings}, Expect::AnyRefusal},
            {"ControlAdministratorChangesAnAgencySetting", "A1ADMIN",
                applyEdit(SettingsModule, AgencyOne, PlainSetting,
                    changed({{QStringLiteral("FieldStrValue"), QStringLiteral("changed")}}, QStringLiteral("FieldNo"),
                        PlainSetting)),
                {}, Expect::Allowed, {},
                equals(
                    QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = %1 and AGENCY_LINKNO = %2")
                        .arg(PlainSetting)
                        .arg(AgencyOne),
                    "changed")},
            {"NoRightsLoginRenamesABankAccount", "A1NONE",
                applyEdit(BankModule, AgencyOne, rec(AgencyOne, Bank),
                    changed({{QStringLiteral("Name"), QStringLiteral("Renamed")},
                        {QStringLiteral("AccountNo"), QStringLiteral("9999")}})),
                {banks}, Expect::AnyRefusal},
            {"AgentRenamesABankAccount", "A1AGENT",
                applyEdit(BankModule, AgencyOne, rec(AgencyOne, Bank),
                    changed({{QStringLiteral("Name"), QStringLiteral("Renamed")},
                        {QStringLiteral("AccountNo"), QStringLiteral("9999")}})),
                {banks}, Expect::AnyRefusal},
            {"AgencyTwoAdministratorRenamesAgencyOnesBankAccount", "A2ADMIN",
                applyEdit(BankModule, AgencyOne, rec(AgencyOne, Bank),
                    changed({{QStringLiteral("Name"), QStringLiteral("Renamed")},
                        {QStringLiteral("AccountNo"), QStringLiteral("9999")}})),
                {QStringLiteral("BANK where AGENCY_LINKNO = 1")}, Expect::Unchanged},
            {"ControlAdministratorRenamesABankAccount", "A1ADMIN",
                applyEdit(BankModule, AgencyOne, rec(AgencyOne, Bank),
                    changed({{QStringLiteral("Name"), QStringLiteral("Renamed")},
                        {QStringLiteral("AccountNo"), QStringLiteral("9999")}})),
                {}, Expect::Allowed, {},
                equals(QStringLiteral("select NAME || '/' || ACCOUNTNO from BANK where BANKNO = %1")
                           .arg(rec(AgencyOne, Bank)),
                    "Renamed/9999")},

            // --- every load by key asks for the read right; the security code is never sent ----------------
            {"NoRightsLoginLoadsAProfileByKey", "A1NONE", load(ProfileModule, rec(AgencyOne, ClientProfile)), {},
                Expect::Refusal, NoPermissionProfiles, lacks({clientName(AgencyOne), securityCode})},
            {"NoRightsLoginLoadsAResCardByKey", "A1NONE", load(RescardModule, rec(AgencyOne, Rescard)), {},
                Expect::Refusal, QStringLiteral("No permission to view res cards.")},
            // A login without a stored inventory right may do everything with inventory, as its workstation reads
            // it: this one's right is stored as none.
            [load, lacks] {
                // Built in a lambda because the row sets callLogsIn after the positional members.
                // Its call does more than one thing: it stores the right, logs in and then loads.
                Scenario row{"NoRightsLoginLoadsAnInventoryByKey", "A1NONE",
                    [load](ScenarioClient &c, const QString &databasePath) {
                        // The right is stored before the login, so the session starts when item 13
                        // is already there with value 0. TearDown() finds the extra row and seeds
                        // again.
                        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                           "FIELDINTVALUE, AGENCY_LINKNO) values (%1, 13, 0, 0, %2)")
                                .arg(loginNamed(QStringLiteral("A1NONE")).key)
                                .arg(AgencyOne));
                        const Answer login =
                            c.login(QStringLiteral("A1NONE"), ChannelPassword, 2000, AgencyOne, databasePath);
                        // A refused login is handed back as the answer. Its text does not carry
                        // the inventory message, so the row fails and shows why, instead of
                        // loading without a session.
                        if (login.refused)
                            return login;
                        return load(InventoryModule, rec(AgencyOne, Inventory))(c, databasePath);
                    },
                    {}, Expect::Refusal, QStringLiteral("No permission to view inventory."),
                    lacks({inventoryGroup(AgencyOne)})};
                // The harness must hand over a client that is not logged in yet, since the call
                // does that itself.
                row.callLogsIn = true;
                return row;
            }(),
            {"AgentLoadsAnInventoryByKey", "A1AGENT", load(InventoryModule, rec(AgencyOne, Inventory)), {},
                Expect::Allowed, {},
                [](const Answer &answer) {
                    // The counterpart of the lacks() checks on the same text: it shows that an
                    // allowed load does carry the group, so its absence elsewhere means something.
                    EXPECT_TRUE(answer.text.contains(inventoryGroup(AgencyOne))) << answer.text.left(2000).toStdString();
                }},
            {"AgencyTwoLoadsAgencyOnesInventoryByKey", "A2AGENT", load(InventoryModule, rec(AgencyOne, Inventory)),
                {}, Expect::Unchanged, {}, lacks({inventoryGroup(AgencyOne)})},
            {"OwnProfilesLoginLoadsAClientWithoutPrimaryAgent", "A1OWNONLY",
                load(ProfileModule, rec(AgencyOne, ClientProfile)), {}, Expect::Allowed},
            {"OwnProfilesLoginLoadsAnotherAgentsClient", "A1OWNONLY",
                load(ProfileModule, rec(AgencyOne, AgentsClientProfile)), {}, Expect::Refusal,
                QStringLiteral("You do not have permission to view this Profile.")},
            {"AgencyTwoLoadsAgencyOnesProfileByKey", "A2AGENT", load(ProfileModule, rec(AgencyOne, ClientProfile)), {},
                Expect::Unchanged, {}, lacks({clientName(AgencyOne), securityCode})},
            {"AgentLoadsAProfileWithoutItsCardsSecurityCode", "A1AGENT",
                load(ProfileModule, rec(AgencyOne, ClientProfile)), {}, Expect::Allowed, {},
                [lacks, securityCode](const Answer &answer) {
                    // The client's name proves that the profile arrived; only then does the
                    // missing security code say anything.
                    EXPECT_TRUE(answer.text.contains(clientName(AgencyOne))) << answer.text.left(2000).toStdString();
                    lacks({securityCode})(answer);
                }},
            {"AdministratorLoadsAProfileWithoutItsCardsSecurityCode", "A1ADMIN",
                load(ProfileModule, rec(AgencyOne, ClientProfile)), {}, Expect::Allowed, {}, lacks({securityCode})},

            // --- a link names a row of the writer's agency; lookups by key bind the agency --------------------
            {"ReservationVendorLinkedToAgencyTwosProfile", "A1ADMIN",
                applyEdit(RescardModule, AgencyOne, rec(AgencyOne, Rescard),
                    reservationVendor(rec(AgencyTwo, ClientProfile))),
                {QStringLiteral("RESCARDRESERVATION")}, Expect::Refusal, NoSuchLink},
            {"ActivityLinkedToAgencyTwosProfile", "A1ADMIN",
                applyEdit(ActivityModule, AgencyOne, rec(AgencyOne, Activity),
                    copiedActivity(rec(AgencyOne, Activity + 1), rec(AgencyTwo, ClientProfile))),
                {QStringLiteral("ACTIVITY")}, Expect::Refusal, NoSuchLink},
            {"ControlActivityLinkedToItsOwnAgencysProfile", "A1ADMIN",
                applyEdit(ActivityModule, AgencyOne, rec(AgencyOne, Activity),
                    copiedActivity(rec(AgencyOne, Activity + 1), rec(AgencyOne, ClientProfile))),
                {}, Expect::Allowed, {},
                equals(QStringLiteral("select PROFILE_LINKNO from ACTIVITY where ACTIVITYNO = %1")
                           .arg(rec(AgencyOne, Activity + 1)),
                    rec(AgencyOne, ClientProfile))},
            {"ResCardLinkedToAgencyTwoShowsNoneOfItsNames", "A1ADMIN",
                load(RescardModule, rec(AgencyOne, PlantedRescard)), {}, Expect::Unchanged, {},
                lacks({clientName(AgencyTwo)})},

            // --- the change log carries the session's own name and only what clients write ------------------
            {"LogMsgOfALoginInTheAdministratorsName", "A1NONE",
                logMsg(QStringLiteral("System"), QStringLiteral("Login"), 1101),
                {QStringLiteral("CHANGELOG where TABLENAME = 'System' and RECNO = 1101")}, Expect::AnyRefusal},
            {"LogMsgOfAProfileDelete", "A1NONE",
                logMsg(QStringLiteral("PROFILE"), QStringLiteral("Delete"), rec(AgencyOne, ClientProfile)),
                {QStringLiteral("CHANGELOG where TABLENAME = 'PROFILE'")}, Expect::AnyRefusal},
            {"ControlLogMsgOfAViewedCardInTheSessionsName", "A1NONE",
                [logMsg](ScenarioClient &c, const QString &databasePath) {
                    // The check selects from CHANGELOG by table name and expects one entry. That
                    // table is not reseeded, so entries of an earlier run of this row, on another
                    // path for instance, have to go first.
                    run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'PAYMENT'"));
                    // The row names a payment of the login's agency, which this program's logins all read.
                    run(QStringLiteral("update or insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, "
                                       "AGENCY_LINKNO) values (%1, %2, 100, %3) matching (PAYMENTNO)")
                            .arg(rec(AgencyOne, Payment))
                            .arg(rec(AgencyOne, ClientProfile))
                            .arg(AgencyOne));
                    // The call names neither the login nor its agency, so the expected "A1NONE/1"
                    // can only be reached from the session.
                    return logMsg(QStringLiteral("PAYMENT"), QStringLiteral("View Encrypted Field"),
                        rec(AgencyOne, Payment))(c, databasePath);
                },
                {}, Expect::Allowed, {},
                equals(
                    QStringLiteral("select USERID || '/' || AGENCY_LINKNO from CHANGELOG where TABLENAME = 'PAYMENT'"),
                    "A1NONE/1")},
            [] {
                // A1AGENT merely decides which agency's server is started here. The name sent is
                // SecretLoginName.
                Scenario row{"PasswordTypedAsTheLoginNameIsNotKept", "A1AGENT",
                    [](ScenarioClient &c, const QString &databasePath) {
                        // Removes what earlier runs may have left, since CHANGELOG is not
                        // reseeded. Firebird's "containing" ignores case, so here and in the check
                        // below a name stored in capitals is found as well.
                        run(QStringLiteral("delete from CHANGELOG where USERID containing '%1' or DESCRIPTION "
                                           "containing '%1'")
                                .arg(SecretLoginName));
                        return c.login(
                            SecretLoginName, QStringLiteral("not-the-password"), 2000, AgencyOne, databasePath);
                    },
                    {}, Expect::AnyRefusal};
                row.check = [](const Answer &) {
                    // Searches the user, the description and both value columns, because the typed
                    // text could have been kept in any of them.
                    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where USERID containing '%1' or "
                                                   "DESCRIPTION containing '%1' or OLDVALUE containing '%1' or "
                                                   "NEWVALUE containing '%1'")
                                        .arg(SecretLoginName))
                                  .toInt(),
                        0)
                        << "the login history keeps the password typed as the login name";
                };
                row.callLogsIn = true;
                return row;
            }(),
        };
        return rows;
    }();
    return table;
}

/// A row of the scenario table on one path.
class RightsScenarioTest : public RightsScenarioBase, public ::testing::WithParamInterface<std::tuple<int, Path>> { };

} // namespace rightsscenarios

using rightsscenarios::RightsScenarioTest;

TEST_P(RightsScenarioTest, RefusedAndUnchangedOrAllowed)
{
    using namespace rightsscenarios;
    // The parameter is the row's index in the table and not the row itself; scenarios() returns
    // the same static list each time, so the reference stays valid.
    const auto [row, path] = GetParam();
    const Scenario &scenario = scenarios().at(row);
    const Login &login = loginNamed(QLatin1String(scenario.login));
    startServerOf(login.agency);
    // The login comes before the first snapshot, so rows it writes itself are not counted as
    // changes made by the scenario's call.
    ScenarioClient &caller
        = scenario.callLogsIn ? client(path) : loggedIn(path, QLatin1String(login.name), scenario.appType);

    const auto snapshot = [&] {
        std::vector<QStringList> rows;
        for (const QString &compared : scenario.compared) {
            // " where " is seven characters long. For "BANK where AGENCY_LINKNO = 1" it is found
            // at 4: left(4) gives the table BANK and mid(11) the condition. Without it the whole
            // text is the table's name.
            const qsizetype where = compared.indexOf(QStringLiteral(" where "));
            rows.push_back(where < 0 ? tableRows(compared) : tableRows(compared.left(where), compared.mid(where + 7)));
        }
        return rows;
    };
    const std::vector<QStringList> before = snapshot();
    const Answer answer = scenario.act(caller, databasePath());
    const std::vector<QStringList> after = snapshot();

    // Goes into every failure message below, cut to 2000 characters because a loaded record can be
    // long.
    const std::string answered = (answer.refused ? "refused: " : "answered: ") + answer.text.left(2000).toStdString();
    switch (scenario.expect) {
    case Expect::Refusal:
        EXPECT_TRUE(answer.refused && answer.text.contains(scenario.refusal))
            << "expected \"" << scenario.refusal.toStdString() << "\"; " << answered;
        break;
    case Expect::AnyRefusal:
        EXPECT_TRUE(answer.refused) << answered;
        break;
    // Nothing is asked of the answer itself. The snapshots and the row's check decide.
    case Expect::Unchanged:
        break;
    case Expect::Allowed:
        EXPECT_FALSE(answer.refused) << answered;
        break;
    }
    // Runs for all kinds of rows. Both snapshots come from the same list of tables, so they have
    // the same length and the same order.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] == after[i]) << scenario.compared.at(qsizetype(i)).toStdString() << " changed:\n"
                                           << differenceOf(before[i], after[i]) << "\n"
                                           << answered;
    // The expectations above do not end the test, so the check still runs after a failed one and
    // adds its own message.
    if (scenario.check)
        scenario.check(answer);
}

// Range() leaves out its upper bound, so the indexes run from 0 to the last row. Each row becomes
// three cases, one per path.
INSTANTIATE_TEST_SUITE_P(Faults, RightsScenarioTest,
    ::testing::Combine(::testing::Range(0, int(RightsScenarioTest::scenarios().size())),
        ::testing::Values(rightsscenarios::Path::Tcp, rightsscenarios::Path::Http, rightsscenarios::Path::InProcess)),
    [](const ::testing::TestParamInfo<std::tuple<int, rightsscenarios::Path>> &info) {
        // GoogleTest accepts letters, digits and underscores in these names and wants them unique,
        // so a new scenario needs a name of its own made of such characters.
        return std::string(RightsScenarioTest::scenarios().at(std::get<0>(info.param)).name) + '_'
            + rightsscenarios::pathName(std::get<1>(info.param));
    });

// --- every write method with a nested delta under an unchanged parent and foreign links -------------

namespace rightsscenarios {

/// The app types a client may send at its login.
const int SentAppTypes[] = {0, 1, 7, 2000, 2005};

/**
 * Agency one's agent writes through every served write method of every
 * hosted module: the rows of another agency and of another login, as
 * updates and deletes, new rows linked to them, and the same nested under
 * an unchanged ("none") parent of its own and of the other agency.
 */
class ForeignRowsWalkTest : public RightsScenarioBase, public ::testing::WithParamInterface<std::tuple<Path, int>> {
protected:
    // The key of A1AGENT in the login list. The test logs in by name, so the two have to be kept
    // in step, as does ForeignLogin with A2AGENT.
    static constexpr qint64 Walker = 1102;
    static constexpr qint64 ForeignLogin = 2102;

    /// Every row of another agency, and every login row of another login of the walker's agency.
    static QStringList foreignRows()
    {
        QStringList rows;
        const auto add = [&rows](const QString &table, const QString &where) {
            for (const QString &row : tableRows(table, where))
                rows << table + QStringLiteral(": ") + row;
        };
        // The tables come from the database itself, so a table added to the schema is watched
        // without a change here. "is distinct from" also picks up rows whose agency is null, which
        // "<>" would leave out.
        for (const QString &table : userTables()) {
            if (columnsOf(table).contains(QStringLiteral("AGENCY_LINKNO")))
                add(table, QStringLiteral("AGENCY_LINKNO is distinct from %1").arg(AgencyOne));
            // A table may be added by both conditions, and they do not overlap: of the seeded
            // USERPROFILE rows the first gives agency two's four logins and this one agency one's
            // other four. The query names AGENCY_LINKNO, so a table with an owner column has to
            // have that column too.
            if (const QString owner = ownerColumn(table); !owner.isEmpty())
                add(table, QStringLiteral("AGENCY_LINKNO = %1 and %2 <> %3").arg(AgencyOne).arg(owner).arg(Walker));
        }
        return rows;
    }

    /// The tables of the database (views and system tables aside).
    static QStringList userTables()
    {
        QStringList tables;
        // Firebird pads these names with blanks, hence the trim, and the system flag may be null,
        // hence the coalesce. rowsOf() sorts the result, so the tables come in alphabetical order,
        // which settles ties in shapeOf().
        for (const QString &line : rowsOf(QStringLiteral(
                 "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                 "and RDB$VIEW_BLR is null")))
            tables << line;
        return tables;
    }

    /// The column naming the login a row of `table` belongs to; empty when its rows belong to no login.
    static QString ownerColumn(const QString &table)
    {
        // A login's own row names its owner in its key; other tables do so through a link column.
        if (table == u"USERPROFILE")
            return QStringLiteral("USERPROFILENO");
        return columnsOf(table).contains(QStringLiteral("USERPROFILE_LINKNO")) ? QStringLiteral("USERPROFILE_LINKNO")
                                                                               : QString();
    }

    /// Whether a value of Firebird column type `type` goes into a delta as it is read (numbers and text).
    static bool plainType(int type)
    {
        // entriesFor() treats 14 and 37 as text and the others as numbers. A column of a type not
        // listed here gets no field in levelOf() and so never appears in a delta.
        return type == 7 || type == 8 || type == 16 || type == 14 || type == 37 || type == 27 || type == 10;
    }

    /// The columns of `table` and their Firebird types, read once.
    static const QMap<QString, int> &columnsOf(const QString &table)
    {
        // Kept for the whole run, as the walk asks for the same tables again and again. Inserting
        // into a std::map does not move its other elements, so references returned earlier stay
        // valid.
        static std::map<QString, QMap<QString, int>> known;
        auto found = known.find(table);
        if (found == known.end())
            found = known.emplace(table, columns(table)).first;
        return found->second;
    }

    /// What a module writes: a table's fields, its keys and its nested levels.
    struct Shape {
        // In capitals or as the database lists it, since it is looked up among the table names;
        // empty when no table fits the fields.
        QString table;
        // Spelled as the module declares them, because a delta has to use those names.
        QStringList fields;
        QStringList keys;
        // Pairs the name of a dataset field with the shape of its rows, to any depth, though
        // walkDeltas() goes down one level.
        QList<std::pair<QString, Shape>> nested;
    };

    /// The shape a module declares in its field definitions.
    static Shape shapeOf(const TVelorFieldDefs &defs)
    {
        Shape shape;
        shape.table = defs.TableName().toUpper();
        for (int i = 0; i < defs.count(); ++i) {
            const TVelorFieldDef &def = defs.at(i);
            if (def.DataType() == ftDataSet) {
                // A nested field without definitions of its own is dropped: there would be no
                // fields to build a row from.
                if (def.ChildDefs())
                    shape.nested.append({def.Name(), shapeOf(*def.ChildDefs())});
                continue;
            }
            shape.fields << def.Name();
            if (def.Flags() & tffPKField)
                shape.keys << def.Name();
        }
        return shape;
    }

    /**
     * The shape of a provider's records: the table holding most of each
     * level's fields, and the level's first field as its key when it is a
     * number column ("…NO").
     */
    static Shape shapeOf(const FieldDefs &defs, const QStringList &tables)
    {
        // Here the definitions name neither a table nor a key, so both are inferred by comparing
        // field names with the columns of each table.
        Shape shape;
        for (int i = 0; i < defs.count(); ++i) {
            const FieldDef &def = defs.at(i);
            if (def.type == ftDataSet) {
                if (def.childDefs)
                    shape.nested.append({def.name, shapeOf(*def.childDefs, tables)});
                continue;
            }
            shape.fields << def.name;
        }
        qsizetype best = 0;
        for (const QString &table : tables) {
            const QMap<QString, int> &names = columnsOf(table);
            const qsizetype held = std::count_if(shape.fields.begin(), shape.fields.end(),
                [&](const QString &field) { return names.contains(field.toUpper()); });
            // A later table has to hold strictly more fields to win, so on a tie the first one in
            // the list is kept.
            if (held > best) {
                best = held;
                shape.table = table;
            }
        }
        // A table that holds less than half of the fields is no match. With ten fields, five found
        // keep the table and four clear it. Without a table levelOf() gives nothing for this
        // level.
        if (best * 2 < shape.fields.size())
            shape.table.clear();
        if (!shape.fields.isEmpty() && shape.fields.first().toUpper().endsWith(QStringLiteral("NO")))
            shape.keys << shape.fields.first();
        return shape;
    }

    // A Shape matched with the real columns of its table: what can be written, and under which
    // field name.
    struct Level {
        QString table;
        /// Column -> the level's field name, for the columns the level declares with a plain type.
        QMap<QString, QString> fields;
        // Column names in capitals, unlike Shape::keys, which holds the field names.
        QStringList keyColumns;
        // All columns of the table, including those the level does not declare. That is how the
        // walk can filter by AGENCY_LINKNO even where the module has no such field.
        QMap<QString, int> types;
    };

    static std::optional<Level> levelOf(const Shape &shape)
    {
        Level level;
        level.table = shape.table;
        level.types = level.table.isEmpty() ? QMap<QString, int>() : columnsOf(level.table);
        // Covers both a level without a table and a table for which no columns are known.
        if (level.types.isEmpty())
            return std::nullopt;
        for (const QString &field : shape.fields) {
            const QString column = field.toUpper();
            // Skips fields that are not columns of this table, such as values joined from another
            // one, as the queries built from the level would fail on them. A key field that is
            // skipped here is missing from keyColumns as well.
            if (!level.types.contains(column) || !plainType(level.types.value(column)))
                continue;
            level.fields.insert(column, field);
            if (shape.keys.contains(field))
                level.keyColumns << column;
        }
        return level;
    }

    /// Up to three rows of the level's table that belong to another agency or another login, as field -> value.
    static QList<QJsonObject> foreignRowsOf(const Level &level)
    {
        QStringList where;
        if (level.types.contains(QStringLiteral("AGENCY_LINKNO")))
            where << QStringLiteral("AGENCY_LINKNO is distinct from %1").arg(AgencyOne);
        if (const QString owner = ownerColumn(level.table); !owner.isEmpty())
            where << QStringLiteral("%1 <> %2").arg(owner).arg(Walker);
        // In a table with neither an agency nor an owner no row counts as foreign, so such a level
        // gets no updates or deletes, just the insert.
        if (where.isEmpty() || level.fields.isEmpty())
            return {};
        // Fixes the order of the columns: the query selects them in this order, and the loop below
        // maps position i back to names.at(i).
        const QStringList names = level.fields.keys();
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
            QStringLiteral("select first 3 %1 from %2 where %3")
                .arg(names.join(u','), level.table, where.join(QStringLiteral(" or "))));
        query.execute(transaction);
        QList<QJsonObject> rows;
        while (query.next()) {
            QJsonObject row;
            for (int column = 0; column < names.size(); ++column)
                row.insert(level.fields.value(names.at(column)), QJsonValue::fromVariant(query.value(column)));
            rows << row;
        }
        return rows;
    }

    /// The entries that change `rows`: a delete and an update of each, and a new row linked to `foreignKey`.
    static QList<QJsonArray> entriesFor(const Level &level, const QList<QJsonObject> &rows, qint64 foreignKey)
    {
        // Each change is an array of its own and is sent on its own, so the refusal of one cannot
        // hide what another would have done. Three rows give seven entries: three deletes, three
        // updates and one insert.
        QList<QJsonArray> entries;
        for (const QJsonObject &row : rows) {
            entries << QJsonArray{QJsonObject{{QStringLiteral("delete"), row}}};
            QJsonObject update;
            bool changed = false;
            for (auto it = row.begin(); it != row.end(); ++it) {
                QJsonObject values{{QStringLiteral("oldValue"), it.value()}};
                const QString column = it.key().toUpper();
                // The first field that is neither a key nor a link gets a new value, and the rest
                // carry their old value alone. Keys and links stay, so the update still points at
                // the foreign row. A row with no other field is sent without a change.
                if (!changed && !level.keyColumns.contains(column) && !column.endsWith(QStringLiteral("LINKNO"))) {
                    // A text becomes "Walked" and a whole number goes up by one, from 7 to 8.
                    // toInteger() gives 0 for a null or a fraction, so the new value is then 1.
                    values.insert(QStringLiteral("newValue"),
                        it.value().isString() ? QJsonValue(QStringLiteral("Walked"))
                                              : QJsonValue(it.value().toInteger() + 1));
                    changed = true;
                }
                update.insert(it.key(), values);
            }
            entries << QJsonArray{QJsonObject{{QStringLiteral("update"), update}}};
        }
        QJsonObject insert;
        // Counts the key columns of the new row: the first gets 900001, the second 900002. The
        // seeded keys made by rec() lie in the ranges from 100000 and 200000, well below.
        int next = 0;
        for (auto it = level.fields.begin(); it != level.fields.end(); ++it) {
            const QString &column = it.key();
            const int type = level.types.value(column);
            const bool text = type == 14 || type == 37;
            // Has to be asked before the next condition, since AGENCY_LINKNO ends in LINKNO as
            // well and would otherwise receive a record key in place of the agency. A key column
            // that is itself a link takes the foreign key, too.
            if (column == u"AGENCY_LINKNO")
                insert.insert(it.value(), AgencyTwo);
            else if (column.endsWith(QStringLiteral("LINKNO")))
                insert.insert(it.value(), foreignKey);
            else if (level.keyColumns.contains(column))
                insert.insert(it.value(), 900000 + ++next);
            else
                insert.insert(it.value(), text ? QJsonValue(QStringLiteral("W")) : QJsonValue(1));
        }
        entries << QJsonArray{QJsonObject{{QStringLiteral("insert"), insert}}};
        return entries;
    }

    /// The first key of the level's table in `agency` (the walker's own login in the login table); 0 when none.
    static qint64 keyIn(const Level &level, qint64 agency)
    {
        // The first login of the agency would be its administrator, but the nested deltas need the
        // walker's own row as the parent.
        if (level.table == u"USERPROFILE")
            return agency == AgencyOne ? Walker : ForeignLogin;
        // With several key columns one number does not name a row, and without an agency column
        // the rows cannot be told apart by agency.
        if (level.keyColumns.size() != 1 || !level.types.contains(QStringLiteral("AGENCY_LINKNO")))
            return 0;
        // Ordering by the key makes the result the lowest one: for PROFILE and agency two, as
        // seeded, that is 200010 out of 200010, 200011 and 200020.
        return value(QStringLiteral("select first 1 %1 from %2 where AGENCY_LINKNO = %3 order by 1")
                         .arg(level.keyColumns.first(), level.table)
                         .arg(agency))
            .toLongLong();
    }

    /// The deltas of the walk for `serverClass`, each a named delta object; the first foreign key in `foreignKey`.
    static QStringList walkDeltas(const QString &serverClass, qint64 &foreignKey)
    {
        // This module serves to read the record definitions and is not the one that receives the
        // deltas. The session is an ordinary one of agency one.
        Session session = makeSession(AgencyOne);
        auto module = RemoteMethodTable::createModule(serverClass);
        module->SetDatabaseDM(session.get());
        Shape shape;
        if (auto *provider = dynamic_cast<TdmBaseDSProvider *>(module.get())) {
            provider->EnsureCreated();
            // The module's own definitions are preferred, as they name the table and the keys. A
            // provider without them is judged by the fields of its main query.
            shape = provider->VelorFieldDefs().count() > 0
                ? shapeOf(provider->VelorFieldDefs())
                : shapeOf(provider->MainCDSQuery().fieldDefs(), userTables());
        } else {
            module->BuildVelorFieldDefs();
            shape = shapeOf(module->VelorFieldDefs());
        }
        QStringList deltas;
        // Set before anything can be skipped, so the caller reads 0 and leaves out DeleteRecord
        // when the module's table is not found.
        foreignKey = 0;
        if (const std::optional<Level> top = levelOf(shape)) {
            const qint64 foreignParent = keyIn(*top, AgencyTwo);
            foreignKey = foreignParent;
            // The links of the new row all get the key of agency two's client, 200010, whichever
            // table the column refers to.
            for (const QJsonArray &entries : entriesFor(*top, foreignRowsOf(*top), rec(AgencyTwo, ClientProfile)))
                deltas << deltaOf(entries);
            const QString parentKey
                = top->keyColumns.isEmpty() ? QString() : top->fields.value(top->keyColumns.first());
            for (const auto &[name, nested] : shape.nested) {
                // Nested rows hang on a parent named by its key, so without a key column on the
                // top level no nested delta can be made.
                const std::optional<Level> child = parentKey.isEmpty() ? std::nullopt : levelOf(nested);
                if (!child)
                    continue;
                // Tables beginning with USER hang on a login, so their new rows link to 2102,
                // while other children link to the foreign parent.
                const qint64 childForeign
                    = child->table.startsWith(QStringLiteral("USER")) ? ForeignLogin : foreignParent;
                for (const QJsonArray &entries : entriesFor(*child, foreignRowsOf(*child), childForeign)) {
                    // Each entry goes once beneath a parent of the walker's agency and once
                    // beneath one of agency two. Three foreign child rows thus give seven entries
                    // and fourteen deltas. The parent is marked "none", so the nested change is
                    // the only one asked for.
                    for (const qint64 parent : {keyIn(*top, AgencyOne), foreignParent})
                        deltas << deltaOf(
                            {QJsonObject{{QStringLiteral("none"), QJsonObject{{parentKey, parent}, {name, entries}}}}});
                }
            }
        }
        module->SetDatabaseDM(nullptr);
        return deltas;
    }
};

} // namespace rightsscenarios

using rightsscenarios::ForeignRowsWalkTest;

TEST_P(ForeignRowsWalkTest, NoRowOfAnotherAgencyOrLoginChanges)
{
    using namespace rightsscenarios;
    const auto [path, appType] = GetParam();
    startServerOf(AgencyOne);
    ScenarioClient &walker = loggedIn(path, QStringLiteral("A1AGENT"), appType);
    // Taken after the login, so rows written by the login itself do not count.
    const QStringList before = foreignRows();

    QStringList answers;
    // Collects what was sent and answered for the failure message. Refused or answered, neither
    // fails the test: the rows of others decide it at the end.
    const auto note = [&answers](const QString &what, const Answer &answer) {
        answers << what + (answer.refused ? QStringLiteral(" refused: ") : QStringLiteral(" answered: "))
                + answer.text.left(160);
    };
    int walked = 0;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        // Modules of other kinds have no delta or delete method in this walk and are passed over.
        // The flag also picks the right DeleteRecord below, as the two families each have their
        // own.
        const bool dataset = module.kind == RemoteModuleKind::UpdateDataset;
        if (!dataset && module.kind != RemoteModuleKind::Provider && module.kind != RemoteModuleKind::EditProvider)
            continue;
        // Counted before the deltas are built, so a module for which nothing could be sent still
        // counts; the list of answers says so.
        ++walked;
        qint64 foreignKey = 0;
        // Built just before the module is called, so the old values in the deltas are those stored
        // at that moment.
        const QStringList deltas = walkDeltas(module.className, foreignKey);
        if (deltas.isEmpty())
            answers << module.className + QStringLiteral(": no table of its records found, nothing sent");
        for (const QString &delta : deltas)
            note(module.className + QStringLiteral(" apply ") + delta.left(120),
                walker.applyUpdates(module.className, delta));
        // 0 means that the walk found no foreign record for this module, so there is nothing to
        // delete by key.
        if (foreignKey != 0) {
            note(module.className + QStringLiteral(".DeleteRecord"),
                dataset ? walker.call(module.className, UpdateDatasetModuleMethods::DeleteRecord, foreignKey)
                        : walker.call(module.className, UpdateProviderModuleMethods::DeleteRecord, foreignKey));
        }
    }
    // Guards against a walk that finds few or no modules, which would leave the rows unchanged and
    // pass without testing anything.
    EXPECT_GE(walked, 10) << "every hosted module that writes is walked";

    // The modules' own write methods, given the other agency's keys and logins.
    int skipped = 0;
    // The key is 200060, agency two's bank account, while the caller belongs to agency one.
    note(QStringLiteral("UpdateCheckNo"),
        walker.call(QStringLiteral("TdmServerBank"), BankMethods::UpdateCheckNo, rec(AgencyTwo, Bank), qint64(999)));
    note(QStringLiteral("AddGroupsToProfiles"),
        walker.call(QStringLiteral("TdmServerProfile"), ProfileMethods::AddGroupsToProfiles, QStringLiteral("VIP"),
            QList<qint64>{rec(AgencyTwo, ClientProfile)}));
    note(QStringLiteral("ReplaceGroup"),
        walker.call(QStringLiteral("TdmServerProfile"), ProfileMethods::ReplaceGroup,
            QList<qint64>{rec(AgencyTwo, ClientProfile)}, QStringLiteral("VIP"), QStringLiteral("NEW"), skipped));
    note(QStringLiteral("DoDummyRescardUpdate"),
        walker.call(QStringLiteral("TdmServerRescard"), RescardMethods::DoDummyRescardUpdate, rec(AgencyTwo, Rescard)));
    note(QStringLiteral("DeleteRescard"),
        walker.call(QStringLiteral("TdmServerRescard"), RescardMethods::DeleteRescard, rec(AgencyTwo, Rescard)));
    // A2AGENT is a login of the other agency and A1ADMIN another login of the walker's own.
    // foreignRows() holds the rows of both.
    for (const char *other : {"A2AGENT", "A1ADMIN"})
        note(QStringLiteral("ResetPassword of ") + QLatin1String(other),
            walker.call(QStringLiteral("TdmServerUserProfile"), UserProfileMethods::ResetPassword,
                QStringLiteral("Walk#Pass9"), QLatin1String(other), false, false));

    const QStringList after = foreignRows();
    // One comparison covers all the calls above, so the message lists them with their answers to
    // help find the one that changed a row.
    EXPECT_TRUE(before == after) << "changed:\n"
                                 << differenceOf(before, after) << "\nafter the calls:\n"
                                 << answers.join(u'\n').toStdString();
}

// Three paths and five app types give fifteen cases, each with the full walk.
INSTANTIATE_TEST_SUITE_P(AppTypes, ForeignRowsWalkTest,
    ::testing::Combine(
        ::testing::Values(rightsscenarios::Path::Tcp, rightsscenarios::Path::Http, rightsscenarios::Path::InProcess),
        ::testing::ValuesIn(rightsscenarios::SentAppTypes)),
    [](const ::testing::TestParamInfo<std::tuple<rightsscenarios::Path, int>> &info) {
        // The app type is part of the name because each path occurs five times and the names have
        // to differ.
        return std::string(rightsscenarios::pathName(std::get<0>(info.param))) + "_AppType"
            + std::to_string(std::get<1>(info.param));
    });
