/*
 * Runs one table of calls against the same server code in process, over the remote-procedure
 * channel and over the JSON path, and requires equal answers and equal rows afterwards. The
 * fixture starts a server, logs one client in per path and offers seed functions that put the
 * database back before each run. In the first test the in-process run sets the expected text,
 * which the two remote runs must match, except for methods that are to be refused remotely. Each
 * call made through ParityModule is noted in a shared set, and the test ends by checking that set
 * against the list of served methods. The second test does the same comparison for the typed
 * client class of the field-defined profile module.
 */
#include "appserver/remotemethodtable.h"
#include "appserver/servedmethods.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "features/accounting/server/invoicemethods.h"
#include "features/accounting/server/journalmethods.h"
#include "features/accounting/server/paymentmethods.h"
#include "features/accounting/server/printmethods.h"
#include "features/accounting/server/selectinvoicemethods.h"
#include "features/activities/server/activitycalendarmethods.h"
#include "features/merge/server/emailmethods.h"
#include "features/pnrimport/server/teskarpnrmethods.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/server/anonymizeprofilemethods.h"
#include "features/profiles/server/profiledupecheckmethods.h"
#include "features/profiles/server/profilemethods.h"
#include "features/accounting/server/paymentquerymethods.h"
#include "features/reference/server/citycodemethods.h"
#include "features/reference/server/currencyconvmethods.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/security/server/appservermethods.h"
#include "features/inventory/server/inventorymethods.h"
#include "features/suppliers/server/suppliermethods.h"
#include "features/security/server/userprofilemethods.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/server/bankmethods.h"
#include "features/settings/server/velorsettingsmethods.h"
#include "server/servedmodulemethods.h"

#include "appserverfixture.h"
#include "hostedclassmodule.h"
#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <memory>
#include <tuple>

namespace {

// The agency that the logins and nearly all seeded rows belong to. The vendor seed uses TheAgency
// + 7 where it needs rows of a different agency.
const qint64 TheAgency = 0;
// Every key below lies above 2^31, where a 32-bit key would break.
const qint64 ClientProfile = 5000000010;
// Seeded with profile type 'A'. The invoice seed also uses this number as the vendor of its
// booking.
const qint64 AgentProfile = 5000000020;
// The profile that the delete, merge and payment-rename cases use up or move away from. No other
// row of seedProfiles refers to it, and DoomedProfile + 1 is a number no seed inserts.
const qint64 DoomedProfile = 5000000030;
const qint64 SeededTraveler = 5000000040;
const qint64 ProfileAddress = 5000000005;
const qint64 HarbourBank = 5000000051;
const qint64 SeededRescard = 5000000100;
const qint64 SeededReservation = 5000000102;
const qint64 SentReminder = 5000000700;
const qint64 DeskGroup = 5000000200;
const qint64 GolfCode = 5000000900;
const qint64 InvoiceBranch = 5000000500;
const qint64 SaleInvoice = 5000000510;
const qint64 SaleBooking = 5000000511;
const qint64 OtherClientPayment = 5000000520;
// The generators are set back to this value, above the keys the seeds give to profiles, marketing
// rows, bookings, payments and journal entries. With a step of one the first new key is
// 5000001001, so it cannot meet a seeded one.
const qint64 GeneratorStart = 5000001000;
const qint64 JournalCash = 5000000601;
const qint64 JournalSales = 5000000602;
const qint64 JournalYearEnd = 5000000611;
const qint64 JournalPending = 5000000612;
// These two payments are alike except for how they were paid, which lets the void and decrypt
// cases ask about both kinds.
const qint64 CheckPayment = 5000000701;
const qint64 CardPayment = 5000000702;

/// The methods the cases called, as "<declaring class or base>.<method>".
QSet<QString> &calledMethods()
{
    // A function-local static is created on first use and lives as long as the test program. Its
    // contents therefore outlast a single fixture, and the coverage test empties it before it
    // starts.
    static QSet<QString> called;
    return called;
}

/// A hosted class's client module that notes every method it calls.
class ParityModule final : public HostedClassModule
{
public:
    using HostedClassModule::HostedClassModule;

    // The cases must call through run and not invoke. A call made by invoke would work but leave
    // no note, and the coverage check at the end would report the method as missing.
    template <typename Method, typename... Given>
    typename Method::Result run(const Method &method, Given &&...given)
    {
        // The note is taken before the call, so a method that raises or is refused still counts as
        // covered. Owner and name are joined by a dot, the same form the coverage check builds.
        calledMethods().insert(QLatin1String(method.owner()) + u'.' + QLatin1String(method.name));
        return invoke(method, std::forward<Given>(given)...);
    }
};

/// The values as their JSON forms, joined: what a case compares across the paths.
template <typename... T>
QString answerOf(const T &...values)
{
    // Expands to one JSON text per value, in the order given. Going through RemoteWire makes
    // values of different types comparable as text; the separator keeps neighbouring values apart.
    const QStringList parts{RemoteWire<T>::toJson(values).toJson()...};
    return parts.join(QStringLiteral(" | "));
}

// Channel is the remote-procedure connection and Json the HTTP one. The in-process path sets the
// expectation in both tests.
enum class Path { InProcess, Channel, Json };

// Used for the trace of a failed comparison, so that the message tells which path went wrong.
const char *nameOf(Path path)
{
    switch (path) {
    case Path::InProcess:
        return "in process";
    case Path::Channel:
        return "channel";
    case Path::Json:
        return "JSON";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

/// One call of a declared method, made on every path from the same seeded rows.
struct Case
{
    // Shown in the trace of a failure. It is free text, and coverage is judged by the methods
    // called, so one case may call several methods and one method may appear in several cases.
    const char *name;
    /// The hosted class the module talks to.
    QString serverClass;
    /// Rows put back before each path.
    std::function<void()> seed;
    /// The call; answers its result and var parameters as text.
    std::function<QString(ParityModule &)> call;
    /// The rows the call leaves, read after each path; none when it writes nothing.
    QString rows = {};
    /// Off the in-process path: the call names (channel, JSON) under which the server refuses it.
    QStringList refusedAs = {};
};

} // namespace

/*
 * Every declared method of the served modules, called through the client's
 * call() in process, on the remote-procedure channel and on the JSON path of
 * a real application server on 127.0.0.1, each time from the same rows:
 * every path gives the same answer and leaves the same rows.
 */
class ServedMethodsParityTest : public AppServerSessionTest
{
protected:
    // Runs before each of the two tests: clean tables first, then users and rights, then the
    // server, then the three logins, each step building on the rows of the one before.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Tables that refer to others come before the ones they refer to: ADDRINSTANCE before
        // ADDRESS, and both before PROFILE. A new table has to be placed by the same rule.
        for (const char *table : {"CHANGELOG", "USERSECURITYITEM", "MARKETING", "PROFILEMARKETING", "MARKETINGCODE",
                                  "CLIENTAGENT", "ADDRINSTANCE", "ADDRESS", "CC", "PROFILE", "BANK_CHECKNO", "BANK",
                                  "RESCARDRESERVATION", "RESCARD", "VELOR_GLOBAL", "VELOR_SETTINGS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(TheAgency);
        // The statement is kept and not run here, so that seedLogins can put user 201 back exactly
        // as it was before each path.
        m_agentInsert = userInsert(201, QStringLiteral("AGENT01"), 1, TheAgency, agencyKey(TheAgency));
        // ADMIN01 reads, writes and deletes corporate profiles and res cards, and writes (without reading) agents.
        for (const auto &[item, access] : {std::pair{3, 7}, {12, 7}, {7, 2}})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, %2, %3)")
                    .arg(item)
                    .arg(access)
                    .arg(TheAgency));
        // Started after the users and rights are in the tables, since the logins below depend on
        // them.
        startServer(TheAgency, 60000);

        // The manager without a connection object that calls Connect with no address works inside
        // the test's own process, yet it goes through the same client classes as the remote two.
        m_inProcess = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_inProcess->Connect();
        m_channel = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        m_channel->Connect(serverAddress());
        m_json = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_json->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        // The same user logs in on each path, so a difference in an answer cannot come from
        // different rights.
        for (TDMAppServerClient *manager : {m_inProcess.get(), m_channel.get(), m_json.get()}) {
            auto methods = CreateClientDM<TDMLocalAppMethods>(manager);
            manager->SetLocalAppMethodsDM(methods.get());
            QString sessionId;
            QString message;
            const int result =
                methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                               ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, TheAgency, {}, {}, sessionId,
                               message);
            // A failed assertion leaves SetUp at once and keeps the test body from running, while
            // TearDown still runs.
            ASSERT_EQ(result, 0) << message.toStdString();
            // Added only after the login has been checked, so TearDown logs out just the clients
            // that got in.
            m_methods.push_back(std::move(methods));
        }
    }

    // Undoes SetUp from the end: logouts, session modules, managers, and the base class last.
    void TearDown() override
    {
        // The logouts travel over the managers' connections, so they have to come before any
        // manager is reset.
        for (auto &methods : m_methods)
            methods->Logout();
        // The session modules were created on the managers and are released while those still
        // exist.
        m_methods.clear();
        m_json.reset();
        m_channel.reset();
        m_inProcess.reset();
        AppServerSessionTest::TearDown();
    }

    // Returns a reference to a manager the fixture owns; it is valid until TearDown.
    TDMAppServerClient &manager(Path path)
    {
        switch (path) {
        case Path::Channel:
            return *m_channel;
        case Path::Json:
            return *m_json;
        case Path::InProcess:
            break;
        }
        // Serves the in-process path and closes the function for any other value.
        return *m_inProcess;
    }

    /// The rows of `select`, one line each, values by "|".
    static QString rowsOf(const QString &select)
    {
        // A new read-only transaction for each reading, so that it sees what the call committed
        // and cannot itself change the rows being compared.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction, select);
        query.execute(transaction);
        QStringList lines;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column) {
                // An invalid variant is a NULL. Writing it as the word NULL keeps it apart from an
                // empty text: a row with 7, NULL and an empty string becomes 7|NULL| in the
                // result.
                const QVariant value = query.value(column);
                if (!value.isValid())
                    values << QStringLiteral("NULL");
                else if (value.metaType() == QMetaType::fromType<Currency>())
                    values << value.value<Currency>().toString();
                else
                    values << value.toString();
            }
            lines << values.join(u'|');
        }
        // No rows give an empty text, so two paths that both leave the table empty compare as
        // equal.
        return lines.join(u'\n');
    }

    /// What the call answers on `path`; a failure answers its message, as the user would read it.
    static QString answerOn(const Case &c, ParityModule &module, Path path)
    {
        // A failure is part of what is compared: if a method raises in process, the remote paths
        // have to raise with the same words.
        try {
            return c.call(module);
        } catch (const std::exception &error) {
            // On the JSON path an answer such as "Error 500: no such record" is cut down to "no
            // such record". The pattern is anchored at the start, so the same words further inside
            // a message stay.
            QString message = messageOf(error);
            // The JSON path reports a failed call as "Error <code>: <the server's message>".
            if (path == Path::Json)
                message.remove(QRegularExpression(QStringLiteral("^Error \\d+: ")));
            // The prefix keeps a raised message from being taken for an ordinary answer with the
            // same text.
            return QStringLiteral("raised: ") + message;
        }
    }

    // --- the rows the cases start from --------------------------------------------------

    void seedProfiles() const
    {
        // Rows that point at profiles are deleted before PROFILE itself, and the inserts below run
        // the other way round, profiles first.
        for (const char *table : {"MARKETING", "PROFILEMARKETING", "MARKETINGCODE", "CLIENTAGENT", "ADDRINSTANCE",
                                  "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The rate, the ledger link and the unapplied balance are set because the cases read them.
        // Columns left out, such as a credit limit, keep their default, and the case for a NULL
        // limit depends on that.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, "
                           "GL_LINKNO, UNAPPLIEDBALANCE, AGENCY_LINKNO) values (%1, 'C', 'Acme', 'ACME1', 1250, "
                           "5000000044, 7700, %2)")
                .arg(ClientProfile)
                .arg(TheAgency));
        // Has an interface id and a rate of its own, so lookups by "AG1" and the rate questions
        // have something to find.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, "
                           "AGENCY_LINKNO) values (%1, 'A', 'Agent Smith', 'AG1', 800, %2)")
                .arg(AgentProfile)
                .arg(TheAgency));
        // Has no interface id, which lets the interface-id cases ask about "ACME1" on behalf of a
        // profile that does not hold it.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', 'Gone Soon', %2)")
                .arg(DoomedProfile)
                .arg(TheAgency));
        // Links the client to the agent with a rate of 0. The question whether a profile has
        // client agents is asked of this client.
        run(QStringLiteral("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, RATE, AGENCY_LINKNO) "
                           "values (5000000001, %1, %2, 0, %3)")
                .arg(ClientProfile)
                .arg(AgentProfile)
                .arg(TheAgency));
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) "
                           "values (%1, %2, 'ON', 'Canada', %3)")
                .arg(ProfileAddress)
                .arg(ClientProfile)
                .arg(TheAgency));
        // The address is tied to the client a second time here, by address type, besides the
        // direct link in ADDRESS.
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, %2, %3)")
                .arg(ClientProfile)
                .arg(ProfileAddress)
                .arg(TheAgency));
        // Unlike the neighbouring rows, this one is inserted without an agency.
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (%1, 1, 'Golf')")
                .arg(GolfCode));
        // The group OLD is on the client only. The cases that remove or replace OLD also name a
        // profile without it, so both situations are met in one call.
        run(QStringLiteral("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, "
                           "MARKETINGVALUE, AGENCY_LINKNO) values (5000000301, %1, 1, 'OLD', %2)")
                .arg(ClientProfile)
                .arg(TheAgency));
        // Deleting rows does not turn a generator back, so without this the second path would draw
        // later numbers than the first and the compared rows would differ.
        resetGenerators();
    }

    // Each path draws the same keys from the generators.
    static void resetGenerators()
    {
        // Placeholders cannot be bound in this statement, so the name and the value are put into
        // its text.
        for (const char *generator : {"PROFILENO_GENERATOR", "MARKETINGNO_GENERATOR"})
            run(QStringLiteral("set generator %1 to %2").arg(QLatin1String(generator)).arg(GeneratorStart));
    }

    void seedBank() const
    {
        // The check-number row refers to the bank by number, so it is deleted first and inserted
        // last.
        run(QStringLiteral("delete from BANK_CHECKNO"));
        run(QStringLiteral("delete from BANK"));
        // Four decimals in the rate, hundredths in the balance, no remarks (NULL).
        run(QStringLiteral("insert into BANK (BANKNO, NAME, CURRCODE, CONVRATE, BALANCE, REMARKS, ISACTIVE, "
                           "ACCOUNTNO, AGENCY_LINKNO) values (%1, 'Harbour', 'EUR', 1.2345, 123456, NULL, 'Y', "
                           "'00042', %2)")
                .arg(HarbourBank)
                .arg(TheAgency));
        // The bank's check counter starts at 5000001005, beyond 32 bits, and bankRows reads it
        // back along with the bank.
        run(QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (%1, %2, 5000001005)")
                .arg(HarbourBank)
                .arg(TheAgency));
    }

    /// An inventory with one detail of three unsold units, all at this database.
    void seedInventory() const
    {
        // A unit held by another database keeps its detail: the units come home first.
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO = gen_id(SYNCDBGUIDNO_PTR, 0)"));
        // Only the inventory is deleted by name. Its detail 5000000962 is inserted again below
        // under the same key, so the old one has to disappear together with the inventory.
        run(QStringLiteral("delete from INVENTORY"));
        // A case draws a new detail number, and the restart makes it the same on each path. The
        // start lies above the seeded detail 5000000962.
        run(QStringLiteral("alter sequence INVENTORYDETAILNO_GENERATOR restart with 5000000970"));
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO) values (5000000961, %1)").arg(TheAgency));
        // A quantity of 3 is all that is given. No unit rows are inserted here, because the
        // database makes them from the detail.
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                           "values (5000000962, 5000000961, 3, %1)")
                .arg(TheAgency));
    }

    void seedRescard() const
    {
        // The reservation belongs to the card, so it is deleted before the card and inserted after
        // it.
        run(QStringLiteral("delete from RESCARDRESERVATION"));
        run(QStringLiteral("delete from RESCARD"));
        // Inserted without a trip end date. Cases about departed cards start from this row and set
        // the date themselves.
        run(QStringLiteral("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (%1, 0, %2)")
                .arg(SeededRescard)
                .arg(TheAgency));
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3)")
                .arg(SeededReservation)
                .arg(SeededRescard)
                .arg(TheAgency));
    }

    void seedPlaces() const
    {
        // Neither table is cleared in SetUp, so this seed removes whatever the test database
        // already holds in them.
        run(QStringLiteral("delete from CITY"));
        run(QStringLiteral("delete from CONVRATE"));
        run(QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, "
                           "AGENCY_LINKNO) values (5000000401, 'YUL', 'Montreal', 'Quebec', 'CA', 'A', %1)")
                .arg(TheAgency));
        // There is a rate from USD to CAD and none the other way, and the conversion case asks in
        // the direction that exists.
        run(QStringLiteral("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                           "values (5000000402, '2020-01-01', 13456, 'USD', 'CAD', %1)")
                .arg(TheAgency));
    }

    // The date goes into the statement as SQL text without added quotes. The caller passes
    // "'2026-03-31'" with the quotes inside, or "NULL" for no date; a bare date would be read as a
    // subtraction.
    void seedSettings(const char *eopDate) const
    {
        run(QStringLiteral("delete from VELOR_GLOBAL"));
        run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values (%1, %2)")
                .arg(QLatin1String(eopDate))
                .arg(TheAgency));
        // Only this field is replaced, since the other settings do not take part in the cases.
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 5000"));
        // 4294967400 is 104 above 2^32, so a counter cut to 32 bits would come out as 104 and show
        // at once.
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (5000, '4294967400', %1)")
                .arg(TheAgency));
    }

    void seedLogins() const
    {
        // The group is made before the user is linked to it below.
        run(QStringLiteral("delete from GROUPSECURITY"));
        run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (%1, 'Desk', %2)")
                .arg(DeskGroup)
                .arg(TheAgency));
        // Some cases change this user's password or rights, so the row is built anew for each path
        // from the statement kept in SetUp.
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = 201"));
        run(m_agentInsert);
        // The stored insert does not name a group, so the link is set afterwards. The group-count
        // case counts the users of this group.
        run(QStringLiteral("update USERPROFILE set KSPGROUPSECURITY_LINKNO = %1 where USERPROFILENO = 201")
                .arg(DeskGroup));
        // Removes what the logging case wrote on the path before. Otherwise the second path would
        // leave two rows where the first left one.
        run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'PARITY'"));
    }

    /// A branch whose sale counter points at a used number, one sale invoice with an ARC booking and a payment
    /// of it under another client's name.
    void seedInvoices() const
    {
        // Payment details come before payments and invoices, bookings before invoices, and
        // invoices before the branch, following the links from the referring table to the one
        // referred to.
        for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING", "INVOICE", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'BOOKING'"));
        // The sale counter stands at 700, which the invoice below already uses, so asking for the
        // next number has to pass over it. Ticket 4000000000 fits in 32 bits only without a sign.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, "
                           "AGENCY_LINKNO) values (%1, 700, 800, '4000000000', %2)")
                .arg(InvoiceBranch)
                .arg(TheAgency));
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-02-01', 700, %2, "
                           "'S', %3, %4)")
                .arg(SaleInvoice)
                .arg(InvoiceBranch)
                .arg(ClientProfile)
                .arg(TheAgency));
        // The booking's ticket is one above the branch's counter. The duplicate-ticket and
        // original-booking cases look for exactly this number, and the confirmation case for
        // CONF7.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, STARTINGTICKETNO, "
                           "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, CONFIRMNO, VAVIREZEZCCNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, '4000000001', 'A', 'O', 'CONF7', '************1111', %4)")
                .arg(SaleBooking)
                .arg(SaleInvoice)
                .arg(AgentProfile)
                .arg(TheAgency));
        // The invoice belongs to ClientProfile but the payment to DoomedProfile. This mismatch is
        // what the rename cases detect and then correct.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) "
                           "values (%1, %2, 1000, %3)")
                .arg(OtherClientPayment)
                .arg(DoomedProfile)
                .arg(TheAgency));
        // The detail takes the payment's number as its own key as well: %1 stands twice in the
        // statement and is filled by one argument.
        run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %1, %2, 1000, 'C', %3)")
                .arg(OtherClientPayment)
                .arg(SaleInvoice)
                .arg(TheAgency));
        // Makes the booking numbers drawn by a case equal on each path.
        run(QStringLiteral("set generator BOOKINGNO_GENERATOR to %1").arg(GeneratorStart));
    }

    /// The client, the bank, a check written to the client for its invoice "INV-9" and a card receipt.
    void seedPayments() const
    {
        // The payments below refer to the client and to the bank, so both are seeded first.
        seedProfiles();
        seedBank();
        for (const char *table : {"PAYDTL", "DEPOSITDTL", "PAYMENT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'PAYMENT'"));
        // The check number is written as a number in CHECKNO and as text in CKCCNO, and equals the
        // bank's counter. FindCheckNo looks for this number.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, BANK_LINKNO, CHECKNO, "
                           "CKCCNO, INVOICEREF, PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, AGENCY_LINKNO) values (%1, 2, 2, "
                           "%2, 5000001005, '5000001005', 'INV-9', %3, 2500, 2500, %4)")
                .arg(CheckPayment)
                .arg(HarbourBank)
                .arg(ClientProfile)
                .arg(TheAgency));
        // A receipt of the client with a masked card number and without a bank, so it differs from
        // the check in more than its payment type.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, CKCCNO, CCDATAMASKED, "
                           "PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, AGENCY_LINKNO) values (%1, 1, 3, '41-XXXX-1111', "
                           "'Y', %2, 900, 900, %3)")
                .arg(CardPayment)
                .arg(ClientProfile)
                .arg(TheAgency));
        run(QStringLiteral("set generator PAYMENTNO_GENERATOR to %1").arg(GeneratorStart));
    }

    /// Two accounts with their balance rows, a posted year-end entry and a pending ordinary entry after it.
    void seedJournal() const
    {
        // Entry lines go before entries and balance rows before accounts. Both pairs are rebuilt
        // because posting and voiding change them.
        for (const char *table : {"JEDTL", "JE", "GLDETAIL", "GL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Each balance row gets its account's number as its key and starts at 0, so any balance
        // other than 0 in the compared rows comes from the call.
        for (const qint64 account : {JournalCash, JournalSales}) {
            run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, 'Account', %2)")
                    .arg(account)
                    .arg(TheAgency));
            run(QStringLiteral("insert into GLDETAIL (GLDETAILNO, GL_LINKNO, BALANCE, AGENCY_LINKNO) values (%1, %1, "
                               "0, %2)")
                    .arg(account)
                    .arg(TheAgency));
        }
        // The two dates are passed differently: the creation date is quoted in the statement,
        // while the posting date is inserted as it stands, so that it can be either a quoted date
        // or null.
        const auto entry = [](qint64 jeNo, int type, const char *created, const char *posted) {
            run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, POSTDATE, REMARKS, "
                               "POSTEDBYBRANCH, AGENCY_LINKNO) values (%1, %2, '%3', %4, 'Receipt', 'N', %5)")
                    .arg(jeNo)
                    .arg(type)
                    .arg(QLatin1String(created), QLatin1String(posted))
                    .arg(TheAgency));
            // Each entry has two lines that cancel out. For 2500 the debit is 2500 and the credit
            // null, for -2500 the debit is null and the credit 2500. The line key is the entry
            // number times ten plus the line: 5000000611 gives 50000006111 and 50000006112.
            for (const auto &[line, account, amount] : {std::tuple{1, JournalCash, 2500}, {2, JournalSales, -2500}})
                run(QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                                   "DEBITAMOUNT, CREDITAMOUNT, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, %6, %7, %8)")
                        .arg(jeNo * 10 + line)
                        .arg(line)
                        .arg(jeNo)
                        .arg(account)
                        .arg(amount)
                        .arg(amount > 0 ? QString::number(amount) : QStringLiteral("null"))
                        .arg(amount < 0 ? QString::number(-amount) : QStringLiteral("null"))
                        .arg(TheAgency));
        };
        // A type 3 entry that already has a posting date. The void cases of the year end ask for
        // type 3.
        entry(JournalYearEnd, 3, "2025-12-31", "'2026-01-02'");
        // Dated 10 February 2026 and not posted, so it falls before the 28 February limit used by
        // the posting case.
        entry(JournalPending, 1, "2026-02-10", "null");
        // Entries and their lines draw from separate generators, and both are set back so that
        // inserted rows get the same keys on each path.
        run(QStringLiteral("set generator JENO_GENERATOR to %1").arg(GeneratorStart));
        run(QStringLiteral("set generator JEDTLNO_GENERATOR to %1").arg(GeneratorStart));
    }

    /// The delta that changes the seeded bank's rate (four decimals) and clears its account number.
    QString bankDelta()
    {
        // Works on real rows so that the delta has the exact shape a client would send. As a side
        // effect BANK is left seeded.
        seedBank();
        TdmServerBank bank;
        Session session = makeSession(TheAgency);
        bank.SetDatabaseDM(session.get());
        DataSet rows;
        const QString loaded = bank.GetDataJSON(QStringLiteral("{\"recNo\": %1}").arg(HarbourBank));
        TDatasetJSONConverter::JSONToDataset(loaded, rows);
        // The session is declared after the module and so is destroyed before it. Detaching it
        // here keeps the module from holding a pointer to a session that is gone.
        bank.SetDatabaseDM(nullptr);
        // As a client holds rows it loaded: saved, with changes logged from here on.
        CopyToClientDataset(rows, rows);
        rows.first();
        rows.edit();
        // The raw value counts ten-thousandths, so 25678 is 2.5678. A path that rounded to two
        // decimals would leave a different rate in bankRows.
        rows.fieldByName(QStringLiteral("ConvRate")).setAsCurrency(Currency::fromRaw(25678));
        // Sets the field to NULL, not to an empty text; rowsOf writes the two differently.
        rows.fieldByName(QStringLiteral("AccountNo")).clear();
        rows.post();
        // The delta becomes a member of an outer object, which is the form the module's update
        // method is called with. The text is made once and sent unchanged on each path.
        JsonObject request;
        request.append(*TDatasetJSONConverter::DeltaDatasetToJSON(rows));
        return request.toJson();
    }

    // Not static, because the seed functions stored in the cases capture this fixture. The list
    // must not be used after the fixture is gone.
    QList<Case> cases();

    // Handed to all three managers and declared before them, so it is still there when they are
    // destroyed.
    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_inProcess;
    std::unique_ptr<TDMAppServerClient> m_channel;
    std::unique_ptr<TDMAppServerClient> m_json;
    // One session module for each client that logged in, in login order.
    std::vector<std::unique_ptr<TDMLocalAppMethods>> m_methods;
    QString m_agentInsert;
};

QList<Case> ServedMethodsParityTest::cases()
{
    // The class name comes from the method table, so these cases follow if the session methods
    // move to another class.
    const QString session = RemoteMethodTable::sessionMethodsClass();
    const QString bank = QStringLiteral("TdmServerBank");
    const QString profile = QStringLiteral("TdmServerProfile");
    const QString users = QStringLiteral("TdmServerUserProfile");
    const QString rescard = QStringLiteral("TdmServerRescard");
    // For calls that need no rows of their own. Such a case runs on whatever the case before it
    // left, which is the same for all three paths as long as the call itself changes nothing it
    // reads.
    const auto none = [] {};
    const auto profiles = [this] { seedProfiles(); };
    const QString newProfile = QStringLiteral("TdmServerNewProfile");
    using NP = NewProfileMethods;
    // A traveler of no profile yet, and the same traveler linked to the client.
    const auto travelers = [this] {
        // The links go before the travelers they refer to. No link is inserted, so the linking
        // case starts from none.
        seedProfiles();
        run("delete from PROFILEPASSENGER");
        run("delete from PASSENGER");
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'SMITH/ANN', %2)")
                .arg(SeededTraveler)
                .arg(TheAgency));
    };
    // Builds on the seed above and adds the one link, for the case that asks about a traveler
    // belonging to the client.
    const auto linkedTraveler = [this, travelers] {
        travelers();
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values "
                           "(%1, %2, %3)")
                .arg(ClientProfile)
                .arg(SeededTraveler)
                .arg(TheAgency));
    };
    const auto banks = [this] { seedBank(); };
    const auto rescards = [this] { seedRescard(); };
    // Adds a masked card to the reservation's first deposit and clears the log of earlier
    // reservation entries, so the rows read afterwards hold only what this call logged.
    const auto depositCard = [this] {
        seedRescard();
        run(QStringLiteral("update RESCARDRESERVATION set PAY1PAYMETHOD_LINKNO = 3, PAY1CHECKCCNO = 'XXXXXXXXXXXX1111'"));
        run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'RESERVATION'"));
    };
    // The seeded res card with its trip over, so it counts as departed.
    const auto pastTrip = [this] {
        seedRescard();
        // A date well in the past keeps the card departed whatever day the test runs.
        run(QStringLiteral("update RESCARD set TRIPENDDATE = timestamp '2020-01-31 00:00' where RESCARDNO = %1")
                .arg(SeededRescard));
    };
    const auto logins = [this] { seedLogins(); };
    // The inner quotes belong to the SQL text, as seedSettings puts the value into its statement
    // unchanged.
    const auto settings = [this] { seedSettings("'2026-03-31'"); };
    const auto places = [this] { seedPlaces(); };
    const auto invoices = [this] { seedInvoices(); };
    // A voucher of the client bought with a receipt, and a commission-track booking of the seeded reservation.
    const auto selection = [this] {
        // The branch and invoice come from the first seed and the reservation from the second; the
        // rows added below refer to all of them.
        seedInvoices();
        seedRescard();
        // The voucher has number 7001 and a partly paid amount of 4000, the same amount as the
        // receipt below. The voucher-balance case asks for it by that number.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, PARTPAYAMT, INVOICEGROUP, "
                           "AGENCY_LINKNO) values (5000000951, '2026-02-02', 7001, %1, 'V', %2, 'O', 4000, 'G', %3)")
                .arg(InvoiceBranch)
                .arg(ClientProfile)
                .arg(TheAgency));
        // The total fare of 2500 differs from the converted 2000 on purpose of the comparison: a
        // path that answered from the wrong column would show. The case passes 2500.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, "
                           "VENDORPAYSTATUS_LINKCODE, TOTALFARE, CONVTOTALFARE, AGENCY_LINKNO) "
                           "values (5000000952, %1, %2, 'C', 'C', 2500, 2000, %3)")
                .arg(SaleInvoice)
                .arg(SeededReservation)
                .arg(TheAgency));
        // Tied to the voucher through VOUCHER_LINKNO. The receipt case starts from this payment's
        // number.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYMETHOD_LINKNO, CKCCNO, AMOUNT, "
                           "EQUIVAMOUNT, CURRENCYCODE, REMARKS, VOUCHER_LINKNO, AGENCY_LINKNO) "
                           "values (5000000953, %1, 1, 'CASH', 4000, 4000, 'CAD', 'receipt', 5000000951, %2)")
                .arg(ClientProfile)
                .arg(TheAgency));
    };
    const QString selectInvoice = QStringLiteral("TdmSelectInvoiceServer");
    const QString invoice = QStringLiteral("TdmServerInvoice");
    const auto journal = [this] { seedJournal(); };
    const auto payments = [this] { seedPayments(); };
    // The sequence starts at 0 on each path, so one raise leaves the same value each time.
    const auto sentReminder = [this] {
        run(QStringLiteral("delete from ACTIVITY"));
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ICALSEQUENCE, AGENCY_LINKNO) "
                           "values (%1, 0, 0, %2)")
                .arg(SentReminder)
                .arg(TheAgency));
    };
    const QString paymentModule = QStringLiteral("TdmServerPayment");
    const QString journalModule = QStringLiteral("TdmServerJE");
    const QString inventoryModule = QStringLiteral("TdmServerInventory");
    const auto inventory = [this] { seedInventory(); };
    const auto importedContracts = [this] {
        seedInventory();
        // The seed has already restarted the detail numbers. The inventory numbers need it too,
        // because importing draws from both and importedRows prints both.
        run(QStringLiteral("alter sequence INVENTORYNO_GENERATOR restart with 5000000980"));
    };
    // Counts the unit rows of each detail next to its quantity, so it shows whether the units were
    // made and not only what was asked for. The seeded inventory appears in the list as well.
    const QString importedRows = QStringLiteral(
        "select I.INVENTORYNO, I.GROUPID, I.GROUPPULL, D.INVENTORYDETAILNO, D.QUANTITY, (select count(*) from "
        "INVENTORYINSTANCE U where U.INVENTORYDETAIL_LINKNO = D.INVENTORYDETAILNO) from INVENTORY I join "
        "INVENTORYDETAIL D on D.INVENTORY_LINKNO = I.INVENTORYNO order by 1, 4");
    // A vendor of the agency linked to one provider; another agency's vendor linked to a second.
    const auto vendorLinks = [this] {
        // The links are deleted before the vendors they name.
        run(QStringLiteral("delete from VENDORTIDEWIRE"));
        run(QStringLiteral("delete from PROFILE where PROFILENO in (5000000900, 5000000903)"));
        // The LL suffix makes both halves of the pair long long like qint64. Where a plain literal
        // of this size is a long, the pairs would have a different type from the agency's.
        for (const auto &[vendor, agency] : {std::pair{5000000900LL, TheAgency}, std::pair{5000000903LL, TheAgency + 7}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'V', 'Linked Line', %2)")
                    .arg(vendor)
                    .arg(agency));
        run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                           "values (5000000900, 5000000901, 'LL', %1)")
                .arg(TheAgency));
        // This vendor and its link belong to agency 7, so for the logged-in agency the provider
        // 5000000902 must be judged by rows that are not its own.
        run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                           "values (5000000903, 5000000902, 'FAR', %1)")
                .arg(TheAgency + 7));
    };
    // Groups units by detail, database and share quantity, so a move shows as changed counts
    // without depending on the numbers of single units.
    const QString inventoryUnits = QStringLiteral(
        "select INVENTORYDETAIL_LINKNO, SYNCDBGUID_LINKNO, SHAREQTY, count(*) from INVENTORYINSTANCE group by 1, 2, 3");
    // The amounts are put in line order and the balances in account order before they are joined
    // into one text. Without the inner ordering the text could differ though the rows are the
    // same. The balances of all accounts repeat in each entry's line.
    const QString journalRows = QStringLiteral(
        "select J.JERECORDNO, J.JETYPE_LINKNO, J.POSTDATE, J.REMARKS, (select list(D.AMOUNT) from (select AMOUNT from "
        "JEDTL where JERECORD_LINKNO = J.JERECORDNO order by INDEXNO) D), (select list(G.BALANCE) from (select "
        "BALANCE from GLDETAIL order by GLDETAILNO) G) from JE J order by 1");
    // Shows all three counters of the branch, so a call that moved the wrong one is noticed too.
    const QString branchRows = QStringLiteral("select KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO from BRANCH");
    // Made once, before any case runs. The case copies it into its lambda, so each path applies
    // the same text.
    const QString delta = bankDelta();
    // The left join keeps the bank in the list even if its check counter is missing, which then
    // reads as NULL. After a delete the result is simply empty.
    const QString bankRows =
        QStringLiteral("select B.BANKNO, B.CONVRATE, B.BALANCE, B.REMARKS, B.ACCOUNTNO, C.CHECKNO from BANK B "
                       "left join BANK_CHECKNO C on C.BANKNO = B.BANKNO order by B.BANKNO");
    const QString marketingRows = QStringLiteral(
        "select MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE from MARKETING order by 1");
    const QString codeRows =
        QStringLiteral("select PROFILE_LINKNO, CODE_LINKNO, CHECKED from PROFILEMARKETING order by 1, 2");
    const QString rescardStatus = QStringLiteral("select RESCARDNO, STATUS from RESCARD order by 1");
    // A card that has lost its reservation still appears, with NULL in the last column; a deleted
    // card does not appear at all.
    const QString rescardRows = QStringLiteral(
        "select R.RESCARDNO, R.DATECHANGEFLAG, V.RESERVATIONNO from RESCARD R left join RESCARDRESERVATION V "
        "on V.RESCARD_LINKNO = R.RESCARDNO order by 1");
    using PM = ProfileMethods;
    namespace App = AppServerMethods;
    namespace Users = UserProfileMethods;

    // A session method of no arguments whose answer every path must give alike.
    const auto sessionValue = [&](const char *name, auto method) {
        // The method is copied into the inner lambda, because the case is run after this function
        // has returned and its locals are gone.
        return Case{name, session, settings, [method](ParityModule &m) { return answerOf(m.run(method)); }};
    };
    // One whose text depends on the path by nature (the session's own name and address, live figures):
    // every path answers it, and a JSON status as a JSON object.
    const auto sessionShape = [&](const char *name, auto method) {
        // Answers one of two fixed texts in place of the value. That lets the paths be compared
        // although their values differ, and still catches a JSON status that arrives as something
        // else.
        return Case{name, session, none, [method](ParityModule &m) {
                        const QString answer = m.run(method);
                        return QJsonDocument::fromJson(answer.toUtf8()).isObject() ? QStringLiteral("a JSON object")
                                                                                   : QStringLiteral("a text");
                    }};
    };

    // The members of each entry stand in the order of Case: name, class, seed, call, rows,
    // refusals. An empty pair of braces fills the place of the rows where a refusal list has to
    // follow.
    return {
        // --- the session methods ---------------------------------------------------------------
        sessionValue("GetVersionStr", App::GetVersionStr),
        sessionValue("GetAliasList", App::GetAliasList),
        sessionValue("GetAliasListJSON", App::GetAliasListJSON),
        sessionValue("ExpiredPasswordStrength", App::ExpiredPasswordStrength),
        sessionValue("GetServerName", App::GetServerName),
        sessionValue("GetStatus", App::GetStatus),
        sessionValue("GetWhoIsLoggedIn", App::GetWhoIsLoggedIn),
        sessionShape("GetDBXSessionID", App::GetDBXSessionID),
        sessionShape("GetSessionClientIP", App::GetSessionClientIP),
        sessionShape("GetPoolStatusJSON", App::GetPoolStatusJSON),
        sessionShape("GetServerStatusJSON", App::GetServerStatusJSON),
        sessionValue("SyncCopyEnabled", App::SyncCopyEnabled),
        sessionValue("SyncGUID", App::SyncGUID),
        sessionValue("SyncGUIDNo", App::SyncGUIDNo),
        sessionValue("SyncAllowCC", App::SyncAllowCC),
        sessionValue("MinVersion", App::MinVersion),
        sessionValue("EOPDate", App::EOPDate),
        {"EOPDate of none", session, [this] { seedSettings("NULL"); },
         [](ParityModule &m) { return answerOf(m.run(App::EOPDate)); }},
        sessionValue("TableVersion", App::TableVersion),
        sessionValue("TableMinorVersion", App::TableMinorVersion),
        sessionValue("EUAEnabled", App::EUAEnabled),
        sessionValue("KSWPrivateLabelNo", App::KSWPrivateLabelNo),
        sessionValue("KSOUpgradeVersionNo", App::KSOUpgradeVersionNo),
        sessionValue("KSOUpgradeVersionDate", App::KSOUpgradeVersionDate),
        sessionValue("KSWUpdateURL", App::KSWUpdateURL),
        sessionValue("GetDBServerVersion", App::GetDBServerVersion),
        sessionValue("GetDBServerVersionStr", App::GetDBServerVersionStr),
        sessionValue("GetDBClientVersionStr", App::GetDBClientVersionStr),
        sessionValue("GetDBODSVersion", App::GetDBODSVersion),
        sessionValue("GetDBSweepInterval", App::GetDBSweepInterval),
        sessionValue("GetDBWriteMode", App::GetDBWriteMode),
        sessionValue("GetDBPath", App::GetDBPath),
        sessionValue("GetDBType", App::GetDBType),
        sessionValue("GetCountryVersionNo", App::GetCountryVersionNo),
        sessionValue("GetUserProfileNo", App::GetUserProfileNo),
        sessionValue("GetUserAuthorization", App::GetUserAuthorization),
        sessionValue("GetKSAgentProfileNo", App::GetKSAgentProfileNo),
        sessionValue("GetAppType", App::GetAppType),
        {"UpdateSession", session, none,
         [](ParityModule &m) {
             // There is no result to compare, so the empty text stands for a call that went
             // through; a failure would answer with its message.
             m.run(App::UpdateSession, QStringLiteral("S-1"), QStringLiteral("busy"));
             return QString();
         }},
        {"LogMsg", session, logins,
         [](ParityModule &m) {
             // The last argument is an empty text. The OLDVALUE column is among the rows read
             // back, so a path that stored it differently, as NULL for instance, would fail.
             m.run(App::LogMsg, QStringLiteral("PARITY"), QStringLiteral("View"), ClientProfile, QStringLiteral("Seen"),
                   QStringLiteral("NAME"), QString());
             return QString();
         },
         QStringLiteral("select TABLENAME, LOGACTION, RECNO, DESCRIPTION, FIELDNAME, OLDVALUE from CHANGELOG "
                        "where TABLENAME = 'PARITY'")},
        {"AdHocQueryJSON", session, none,
         [](ParityModule &m) {
             // In process the query runs. Off it the refusal is expected under two different
             // names, as the JSON path knows this method as AdHocQuery.
             return m.run(App::AdHocQueryJSON, QStringLiteral("select 1 as ONE from RDB$DATABASE"), QString());
         },
         {}, {session + QStringLiteral(".AdHocQueryJSON"), session + QStringLiteral(".AdHocQuery")}},
        {"CipherKeyString", session, none, [](ParityModule &m) { return m.run(App::CipherKeyString); }, {},
         {session + QStringLiteral(".CipherKeyString"), session + QStringLiteral(".CipherKeyString")}},
        // The key-display password and the key it guards stay in process too.
        {"HasCardKeyPassword", session, none,
         [](ParityModule &m) { return QString::number(int(m.run(App::HasCardKeyPassword))); }, {},
         {session + QStringLiteral(".HasCardKeyPassword"), session + QStringLiteral(".HasCardKeyPassword")}},
        {"SetCardKeyPassword", session, none,
         [](ParityModule &m) {
             // This runs to its end in process only; on the other two paths the answer must be the
             // refusal naming this method.
             m.run(App::SetCardKeyPassword, QStringLiteral("Parity#Key1"));
             return QString();
         },
         {}, {session + QStringLiteral(".SetCardKeyPassword"), session + QStringLiteral(".SetCardKeyPassword")}},
        {"ShowCardKey", session, none, [](ParityModule &m) { return m.run(App::ShowCardKey, QStringLiteral("x")); },
         {}, {session + QStringLiteral(".ShowCardKey"), session + QStringLiteral(".ShowCardKey")}},

        // --- what every module answers ----------------------------------------------------------
        {"Initialize and Finalize", bank, none,
         [](ParityModule &m) {
             // Called as a pair on a module that has had no other use, to show that both can be
             // reached on each path.
             m.run(ModuleMethods::Initialize);
             m.run(ModuleMethods::Finalize);
             return QString();
         }},
        {"GrabDatabaseConnection and ReleaseDatabaseConnection", bank, none,
         [](ParityModule &m) {
             // Both calls give the same name, so that the connection taken by the first is given
             // back by the second and none stays held for later cases.
             m.run(ModuleMethods::GrabDatabaseConnection, QStringLiteral("Parity"));
             m.run(ModuleMethods::ReleaseDatabaseConnection, QStringLiteral("Parity"));
             return QString();
         }},
        {"GetNewRecNo", profile, profiles, [](ParityModule &m) { return answerOf(m.run(ModuleMethods::GetNewRecNo)); }},
        {"GetExceptionMsg and GetExceptionSQLCode", session, none,
         [](ParityModule &m) {
             // Nothing has failed in this module beforehand, so the case compares the message and
             // code of a module without an error.
             return answerOf(m.run(ModuleMethods::GetExceptionMsg), m.run(ModuleMethods::GetExceptionSQLCode));
         }},

        // --- a dataset module: the bank --------------------------------------------------------
        {"GetParamsJSON", bank, banks, [](ParityModule &m) { return m.run(DatasetModuleMethods::GetParamsJSON); }},
        {"GetDataJSON", bank, banks,
         [](ParityModule &m) {
             return m.run(DatasetModuleMethods::GetDataJSON, QStringLiteral("{\"recNo\": %1}").arg(HarbourBank));
         }},
        {"ApplyUpdatesJSON", bank, banks,
         [delta](ParityModule &m) { return answerOf(m.run(UpdateDatasetModuleMethods::ApplyUpdatesJSON, delta)); },
         bankRows},
        {"DeleteRecord of a dataset module", bank, banks,
         [](ParityModule &m) { return m.run(UpdateDatasetModuleMethods::DeleteRecord, HarbourBank); }, bankRows},
        {"DecryptCCNo", bank, banks,
         [](ParityModule &m) {
             // No seed inserts card 5000000777, so the case compares how the paths answer for a
             // card that is not there.
             return m.run(UpdateDatasetModuleMethods::DecryptCCNo, qint64(5000000777), HarbourBank);
         }},
        {"FirstAvailBankNo", bank, banks,
         [](ParityModule &m) { return answerOf(m.run(BankMethods::FirstAvailBankNo)); }},
        {"GetNewCheckNo", bank, banks,
         [](ParityModule &m) { return answerOf(m.run(BankMethods::GetNewCheckNo, HarbourBank)); }},

        // --- places and rates ---------------------------------------------------------------------
        {"GetCityName", QStringLiteral("TdmServerCityCode"), places,
         [](ParityModule &m) {
             // The code is asked in small letters while the row holds YUL, and the second argument
             // differs from the row's type 'A'. The paths must agree on how they treat both.
             return answerOf(m.run(CityCodeMethods::GetCityName, QStringLiteral("yul"), QStringLiteral("R")));
         }},
        {"GetCityProvince", QStringLiteral("TdmServerCityCode"), places,
         [](ParityModule &m) { return answerOf(m.run(CityCodeMethods::GetCityProvince, QStringLiteral("YUL"))); }},
        {"GetConversionRate", QStringLiteral("TdmServerCurrencyConv"), places,
         [](ParityModule &m) {
             // Goes through answerOf because the result is not a text; the wire form shows all of
             // its decimals.
             return answerOf(
                 m.run(CurrencyConvMethods::GetConversionRate, QStringLiteral("USD"), QStringLiteral("CAD")));
         }},
        {"UpdateCheckNo", bank, banks,
         [](ParityModule &m) {
             // Moves the counter from the seeded 5000001005 to 5000001050. The method answers
             // nothing, so the proof is in the CHECKNO column of bankRows.
             m.run(BankMethods::UpdateCheckNo, HarbourBank, qint64(5000001050));
             return QString();
         },
         bankRows},

        // --- a query module ----------------------------------------------------------------------
        {"GetRecNoListJSON", QStringLiteral("TdmServerHistory"), none,
         [](ParityModule &m) {
             // An empty parameter object asks for the list with no restriction given, by the field
             // RecNo.
             return m.run(QueryModuleMethods::GetRecNoListJSON, QStringLiteral("{}"), QStringLiteral("RecNo"));
         }},

        // --- the profile module --------------------------------------------------------------------
        {"GetUnappliedBalance", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::GetUnappliedBalance, ClientProfile)); }},
        {"GetProfileOpenBalance", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::GetProfileOpenBalance, ClientProfile)); }},
        {"GetProfileCreditLimit of a NULL limit", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::GetProfileCreditLimit, ClientProfile)); }},
        {"GetCCNumbers", profile, profiles,
         [](ParityModule &m) { return m.run(PM::GetCCNumbers, ClientProfile, qint64(0)); }},
        {"GetBankNumbers", profile, profiles,
         [](ParityModule &m) { return m.run(PM::GetBankNumbers, ClientProfile, qint64(0)); }},
        {"ViewCardNumber of a card the profile does not hold", profile, profiles,
         [](ParityModule &m) { return m.run(PM::ViewCardNumber, ClientProfile, qint64(1)); }},
        {"GetGLNumbers with NULL links", profile, profiles,
         [](ParityModule &m) {
             // The starting value -9 is one no seeded row holds. If a path failed to bring a var
             // parameter back, the -9 would stay in its answer and break the comparison. The
             // client has one ledger link, and the others are NULL.
             qint64 gl1 = -9;
             qint64 gl2 = -9;
             int gl2Rate = -9;
             qint64 branch = -9;
             m.run(PM::GetGLNumbers, ClientProfile, gl1, gl2, gl2Rate, branch);
             return answerOf(gl1, gl2, gl2Rate, branch);
         }},
        {"CheckInterfaceID", profile, profiles,
         [](ParityModule &m) {
             // ACME1 belongs to the client, but the question is asked for DoomedProfile, so the id
             // is in use by a profile other than the one asking.
             return answerOf(m.run(PM::CheckInterfaceID, QStringLiteral("ACME1"), QStringLiteral("C"), DoomedProfile));
         }},
        {"GetRateInfo", profile, profiles,
         [](ParityModule &m) {
             // The client has a first rate of 1250 and no second one, so a set value and a NULL
             // come back in one call.
             int rate1 = 0;
             int rate2 = 0;
             QString interfaceId;
             m.run(PM::GetRateInfo, ClientProfile, rate1, rate2, interfaceId, 3);
             return answerOf(rate1, rate2, interfaceId);
         }},
        {"FindProfileByID", profile, profiles,
         [](ParityModule &m) {
             return answerOf(m.run(PM::FindProfileByID, QStringLiteral("AG1"), QStringLiteral("A"), false));
         }},
        {"GetProfileProvince", profile, profiles,
         [](ParityModule &m) {
             // The name goes in as "before", so the answer shows whether the call replaced it. The
             // result is taken in its own statement first, because name must be read after the
             // call has filled it.
             QString name = QStringLiteral("before");
             const QString province = m.run(PM::GetProfileProvince, ClientProfile, name);
             return answerOf(province, name);
         }},
        {"GetAgentRateInfo", profile, profiles,
         [](ParityModule &m) {
             // Nine values come back through var parameters. They start at -5, or as an empty
             // text, so a value that gets lost or lands in a neighbour's place shows up.
             int rate = -5;
             qint64 amount = -5;
             int inside = -5;
             int outside = -5;
             int ttInside = -5;
             int ttOutside = -5;
             qint64 ttInsideAmt = -5;
             qint64 ttOutsideAmt = -5;
             QString interfaceId;
             m.run(PM::GetAgentRateInfo, AgentProfile, QStringLiteral("I"), 1, rate, amount, inside, outside, ttInside,
                   ttOutside, ttInsideAmt, ttOutsideAmt, interfaceId);
             return answerOf(rate, amount, inside, outside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt,
                             interfaceId);
         }},
        {"IsPassengerLinkedToRescardPassengers", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::IsPassengerLinkedToRescardPassengers, qint64(5000000600))); }},
        {"ProfileHasSingleLinkSPTravelers", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::ProfileHasSingleLinkSPTravelers, ClientProfile)); }},
        {"ProfileHasClientAgents", profile, profiles,
         [](ParityModule &m) { return answerOf(m.run(PM::ProfileHasClientAgents, ClientProfile)); }},
        {"AddGroupsToProfiles", profile, profiles,
         [](ParityModule &m) {
             // Two groups in one comma-separated text for two profiles. The rows show which group
             // went to which profile and under which generated number.
             m.run(PM::AddGroupsToProfiles, QStringLiteral("VIP,GOLF"), QList<qint64>{ClientProfile, AgentProfile});
             return QString();
         },
         marketingRows},
        {"AddRemoveGroups", profile, profiles,
         [](ParityModule &m) {
             // The client has the group OLD and DoomedProfile has none, so one call meets both a
             // removal that finds a row and one that does not. The counter starts at -1, a value
             // no count can have.
             int skipped = -1;
             m.run(PM::AddRemoveGroups, QList<qint64>{ClientProfile, DoomedProfile}, QStringLiteral("VIP"),
                   QStringLiteral("OLD"), skipped);
             return answerOf(skipped);
         },
         marketingRows},
        {"ReplaceGroup", profile, profiles,
         [](ParityModule &m) {
             // Only the client holds OLD. The agent is in the list to show how a profile with
             // nothing to replace is counted.
             int skipped = -1;
             m.run(PM::ReplaceGroup, QList<qint64>{ClientProfile, AgentProfile}, QStringLiteral("OLD"),
                   QStringLiteral("NEW"), skipped);
             return answerOf(skipped);
         },
         marketingRows},
        {"AddRemoveMarketingCodes", profile, profiles,
         [](ParityModule &m) {
             // The list of codes to remove is empty, which also shows that an empty list survives
             // the trip on each path.
             int skipped = -1;
             m.run(PM::AddRemoveMarketingCodes, QList<qint64>{ClientProfile}, QList<qint64>{GolfCode}, QList<qint64>{},
                   skipped);
             return answerOf(skipped);
         },
         codeRows},
        {"DeleteRecord of a provider module", profile, profiles,
         [](ParityModule &m) {
             // The rows list all profiles that remain, so deleting one too many would be noticed
             // as well as deleting none.
             m.run(UpdateProviderModuleMethods::DeleteRecord, DoomedProfile);
             return QString();
         },
         QStringLiteral("select PROFILENO from PROFILE order by 1")},
        // --- the field-defined profile module: the same questions and changes, then its own ---------
        {"GetUnappliedBalance of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return answerOf(m.run(NP::GetUnappliedBalance, ClientProfile)); }},
        {"GetProfileOpenBalance of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return answerOf(m.run(NP::GetProfileOpenBalance, ClientProfile)); }},
        {"GetProfileCreditLimit of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return answerOf(m.run(NP::GetProfileCreditLimit, ClientProfile)); }},
        {"GetCCNumbers of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return m.run(NP::GetCCNumbers, ClientProfile, qint64(0)); }},
        {"GetBankNumbers of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return m.run(NP::GetBankNumbers, ClientProfile, qint64(0)); }},
        {"GetGLNumbers of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // The var parameters start from -9 as in the profile module's case. The two modules
             // are separate classes, so each needs its own case to count as covered.
             qint64 gl1 = -9;
             qint64 gl2 = -9;
             int gl2Rate = -9;
             qint64 branch = -9;
             m.run(NP::GetGLNumbers, ClientProfile, gl1, gl2, gl2Rate, branch);
             return answerOf(gl1, gl2, gl2Rate, branch);
         }},
        {"CheckInterfaceID of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Asks with type I, where the profile module's case asks with C for the same id.
             return answerOf(m.run(NP::CheckInterfaceID, QStringLiteral("ACME1"), QStringLiteral("I"), DoomedProfile));
         }},
        {"GetRateInfo of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             int rate1 = 0;
             int rate2 = 0;
             QString interfaceId;
             m.run(NP::GetRateInfo, ClientProfile, rate1, rate2, interfaceId, 3);
             return answerOf(rate1, rate2, interfaceId);
         }},
        {"FindProfileByID of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Looks for the agent by its interface id. This user's rights let it write agents but
             // not read them, so the paths must agree on how that is handled.
             return answerOf(m.run(NP::FindProfileByID, QStringLiteral("AG1"), QStringLiteral("A"), false));
         }},
        {"GetProfileProvince of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             QString name = QStringLiteral("before");
             const QString province = m.run(NP::GetProfileProvince, ClientProfile, name);
             return answerOf(province, name);
         }},
        {"GetAgentRateInfo of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Starting values as in the other module's case: a -5 left in the answer would mean
             // that the value did not come back.
             int rate = -5;
             qint64 amount = -5;
             int inside = -5;
             int outside = -5;
             int ttInside = -5;
             int ttOutside = -5;
             qint64 ttInsideAmt = -5;
             qint64 ttOutsideAmt = -5;
             QString interfaceId;
             // The session's user reads corporate profiles only: the client stands in as the agent.
             m.run(NP::GetAgentRateInfo, ClientProfile, QStringLiteral("O"), 1, rate, amount, inside, outside,
                   ttInside, ttOutside, ttInsideAmt, ttOutsideAmt, interfaceId);
             return answerOf(rate, amount, inside, outside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt,
                             interfaceId);
         }},
        {"IsPassengerLinkedToRescardPassengers of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             return answerOf(m.run(NP::IsPassengerLinkedToRescardPassengers, qint64(5000000600)));
         }},
        {"ProfileHasSingleLinkSPTravelers of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return answerOf(m.run(NP::ProfileHasSingleLinkSPTravelers, ClientProfile)); }},
        {"ProfileHasClientAgents of the field-defined module", newProfile, profiles,
         [](ParityModule &m) { return answerOf(m.run(NP::ProfileHasClientAgents, ClientProfile)); }},
        {"AddGroupsToProfiles of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Writes to the same marketing table as the profile module, so the same query can be
             // used. The seed has removed what the earlier cases wrote.
             m.run(NP::AddGroupsToProfiles, QStringLiteral("VIP,GOLF"), QList<qint64>{ClientProfile, AgentProfile});
             return QString();
         },
         marketingRows},
        {"AddRemoveGroups of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Again a profile with the group and one without it in a single call, with the count
             // of skipped profiles as the answer.
             int skipped = -1;
             m.run(NP::AddRemoveGroups, QList<qint64>{ClientProfile, DoomedProfile}, QStringLiteral("VIP"),
                   QStringLiteral("OLD"), skipped);
             return answerOf(skipped);
         },
         marketingRows},
        {"ReplaceGroup of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             int skipped = -1;
             m.run(NP::ReplaceGroup, QList<qint64>{ClientProfile, AgentProfile}, QStringLiteral("OLD"),
                   QStringLiteral("NEW"), skipped);
             return answerOf(skipped);
         },
         marketingRows},
        {"AddRemoveMarketingCodes of the field-defined module", newProfile, profiles,
         [](ParityModule &m) {
             // Adds the one code and removes none; codeRows then shows the link between profile
             // and code with its mark.
             int skipped = -1;
             m.run(NP::AddRemoveMarketingCodes, QList<qint64>{ClientProfile}, QList<qint64>{GolfCode},
                   QList<qint64>{}, skipped);
             return answerOf(skipped);
         },
         codeRows},
        {"SilentLinkProfilePassenger", newProfile, travelers,
         [](ParityModule &m) {
             // No link exists beforehand, so the row read afterwards was made by this call. Its
             // agency is read too, as the call does not pass one.
             m.run(NP::SilentLinkProfilePassenger, ClientProfile, SeededTraveler);
             return QString();
         },
         QStringLiteral("select PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO from PROFILEPASSENGER order by 1, 2")},
        {"CheckDeleteProfile", newProfile, profiles,
         [](ParityModule &m) {
             // Both texts go in as "before". An answer still showing that word means the call left
             // the parameter alone, and the paths must agree on this as well.
             QString error = QStringLiteral("before");
             QString warning = QStringLiteral("before");
             m.run(NP::CheckDeleteProfile, DoomedProfile, error, warning);
             return answerOf(error, warning);
         }},
        {"CheckAnonymize of the client profile", QStringLiteral("TdmServerAnonymizeProfile"), profiles,
         [](ParityModule &m) {
             // Asks about the client, which has an address, a linked agent and a marketing group.
             // The case checks the two texts only; the change itself is made by the next case.
             QString error = QStringLiteral("before");
             QString warning = QStringLiteral("before");
             m.run(AnonymizeProfileMethods::CheckAnonymize, ClientProfile, error, warning);
             return answerOf(error, warning);
         }},
        {"Anonymize of the client profile", QStringLiteral("TdmServerAnonymizeProfile"), profiles,
         [](ParityModule &m) { return m.run(AnonymizeProfileMethods::Anonymize, ClientProfile); },
         QStringLiteral("select PROFILENO, NAME, LASTNAME, ISACTIVE from PROFILE order by PROFILENO")},
        {"ProfileToJSON", newProfile, travelers,
         [](ParityModule &m) { return m.run(NP::ProfileToJSON, ClientProfile); }},
        {"TravelerToJSON", newProfile, linkedTraveler,
         [](ParityModule &m) { return m.run(NP::TravelerToJSON, ClientProfile, SeededTraveler); }},

        // --- the Teskar PNR conversions -------------------------------------------------------------
        {"ParseTeskarWebServicesXmlToTidewireXml", QStringLiteral("TdmServerTeskarPNR"), none,
         [](ParityModule &m) {
             // The smallest document with a reference to convert: a namespace prefix, an itinerary
             // and its id ABC. The text is the only input, so no rows are seeded.
             return m.run(TeskarPnrMethods::ParseTeskarWebServicesXmlToTidewireXml,
                          QStringLiteral("<a:R xmlns:a=\"urn:a\"><a:TravelItinerary><a:ItineraryRef ID=\"ABC\"/>"
                                         "</a:TravelItinerary></a:R>"),
                          QStringLiteral("US"), QString(), QString(), QString(), QStringLiteral("XG"), 2);
         }},
        {"ParseTeskarGetReservationXmlToTidewireXml of an empty answer", QStringLiteral("TdmServerTeskarPNR"), none,
         [](ParityModule &m) {
             // Empty texts and a zero throughout. Whatever comes of it, a text or a raised
             // message, has to be the same on each path.
             return m.run(TeskarPnrMethods::ParseTeskarGetReservationXmlToTidewireXml, QString(), QString(), QString(),
                          QString(), QString(), QString(), 0);
         }},

        // --- the SMTP transport: answers that reach no mail server ----------------------------------------
        {"Connect, Send and Disconnect of a host name that cannot be", QStringLiteral("TdmServerEmail"), none,
         [](ParityModule &m) {
             // A host name cannot contain a space, so the connection fails by itself and the case
             // does not depend on a mail server. The sends show what a module without a connection
             // answers.
             const QString settings = QStringLiteral("{\"host\":\"no host\",\"port\":25}");
             return answerOf(m.run(EmailMethods::Send, QStringLiteral("{}")), m.run(EmailMethods::Connect, settings),
                             m.run(EmailMethods::Send, QStringLiteral("{\"from\":\"<a@b.example>\"}")),
                             m.run(EmailMethods::Disconnect));
         }},
        {"Test of a host name that cannot be", QStringLiteral("TdmServerEmail"), none,
         [](ParityModule &m) {
             // Asks for a transcript too, so the text of the failed attempt is part of what is
             // compared.
             return m.run(EmailMethods::Test, QStringLiteral("{\"host\":\"no host\",\"transcript\":true}"));
         }},

        {"PrepareQuery", QStringLiteral("TdmServerAttachmentData"), none,
         [](ParityModule &m) { return m.run(AttachmentDataMethods::PrepareQuery); }},

        // --- the res card module ------------------------------------------------------------------
        {"GetRescardLinkNoFromReservation", rescard, rescards,
         [](ParityModule &m) {
             // Goes from the reservation back to its card, both with keys beyond 32 bits.
             return answerOf(m.run(RescardMethods::GetRescardLinkNoFromReservation, SeededReservation));
         }},
        {"IsReservationInvoiced", rescard, rescards,
         [](ParityModule &m) { return answerOf(m.run(RescardMethods::IsReservationInvoiced, SeededReservation)); }},
        {"CountDepartedRescards", rescard, pastTrip,
         [](ParityModule &m) { return answerOf(m.run(RescardMethods::CountDepartedRescards)); }},
        {"UpdateDepartedRescards", rescard, pastTrip,
         [](ParityModule &m) { return answerOf(m.run(RescardMethods::UpdateDepartedRescards)); }, rescardStatus},
        {"DoDummyRescardUpdate", rescard, rescards,
         [](ParityModule &m) {
             // The rows include the card's change flag, which is how a write without other visible
             // effect can be compared.
             m.run(RescardMethods::DoDummyRescardUpdate, SeededRescard);
             return QString();
         },
         rescardRows},
        {"DeleteRescard", rescard, rescards,
         [](ParityModule &m) {
             // After the delete the query normally finds no card and gives an empty text; a card
             // left behind on one path would show as a line.
             m.run(RescardMethods::DeleteRescard, SeededRescard);
             return QString();
         },
         rescardRows},
        {"ViewDepositCardNumber", rescard, depositCard,
         [](ParityModule &m) { return m.run(RescardMethods::ViewDepositCardNumber, SeededReservation, qint64(0)); },
         QStringLiteral("select TABLENAME, LOGACTION, RECNO, FIELDNAME, OLDVALUE from CHANGELOG "
                        "where TABLENAME = 'RESERVATION'")},
        {"StartTransaction, CommitTransaction and RollbackTransaction", rescard, rescards,
         [](ParityModule &m) {
             // Each start is closed before the next one, first by a commit and then by a rollback.
             // An open transaction would still hold its rows when the next path seeds them again.
             // The rows are read to show that neither end changed anything.
             m.run(EditProviderModuleMethods::StartTransaction, QStringLiteral("RecNo"));
             m.run(EditProviderModuleMethods::CommitTransaction);
             m.run(EditProviderModuleMethods::StartTransaction, QStringLiteral("RecNo"));
             m.run(EditProviderModuleMethods::RollbackTransaction);
             return QString();
         },
         rescardRows},

        // --- the invoice module ----------------------------------------------------------------------
        {"GetNewBookingNo", invoice, invoices,
         [](ParityModule &m) { return answerOf(m.run(InvoiceMethods::GetNewBookingNo, 3)); }},
        {"GetNextInvoiceNumber skips a used number", invoice, invoices,
         [](ParityModule &m) {
             // The seeded counter says 700 and invoice 700 exists. The answer is compared together
             // with the branch's counters, since the call may move them.
             return answerOf(m.run(InvoiceMethods::GetNextInvoiceNumber, QStringLiteral("S"), InvoiceBranch));
         },
         branchRows},
        {"SetNextInvoiceNumber", invoice, invoices,
         [](ParityModule &m) {
             // The value 900 is above the seeded counters 700 and 800, and branchRows shows both,
             // so it can be seen which of them was set.
             m.run(InvoiceMethods::SetNextInvoiceNumber, QStringLiteral("R"), InvoiceBranch, qint64(900));
             return QString();
         },
         branchRows},
        {"GetNextTicketNo", invoice, invoices,
         [](ParityModule &m) { return answerOf(m.run(InvoiceMethods::GetNextTicketNo, InvoiceBranch)); }},
        {"SetNextTicketNo", invoice, invoices,
         [](ParityModule &m) {
             // 5000000123 is beyond 2^32, so a ticket number passed as 32 bits would be stored as
             // a different one.
             m.run(InvoiceMethods::SetNextTicketNo, InvoiceBranch, qint64(5000000123));
             return QString();
         },
         branchRows},
        {"CheckDupeInvoice", invoice, invoices,
         [](ParityModule &m) {
             // Asks about a number that is taken, 700, and the next one, 701, which is free, so
             // both possible answers are compared.
             return answerOf(m.run(InvoiceMethods::CheckDupeInvoice, QStringLiteral("S"), InvoiceBranch, qint64(700)),
                             m.run(InvoiceMethods::CheckDupeInvoice, QStringLiteral("S"), InvoiceBranch, qint64(701)));
         }},
        {"CheckDupeTicket", invoice, invoices,
         [](ParityModule &m) {
             // The ticket is the one on the seeded booking, while 5000000999 is a number no seeded
             // booking has.
             return answerOf(m.run(InvoiceMethods::CheckDupeTicket, QStringLiteral("4000000001"), QStringLiteral("S"),
                                   qint64(5000000999), qint64(0)));
         }},
        {"CheckDupeConfirmNo", invoice, invoices,
         [](ParityModule &m) {
             // Passes the seeded booking's own invoice and booking numbers with its own
             // confirmation number, so the only match is the record that asks.
             return answerOf(m.run(InvoiceMethods::CheckDupeConfirmNo, QStringLiteral("CONF7"), AgentProfile,
                                   QStringLiteral("A"), SaleInvoice, SaleBooking));
         }},
        {"FindOriginalBooking", invoice, invoices,
         [](ParityModule &m) {
             // Both numbers start at 0, which no seeded invoice or booking has, and should come
             // back as those of the row with this ticket.
             qint64 invoiceNo = 0;
             qint64 bookingNo = 0;
             m.run(InvoiceMethods::FindOriginalBooking, QStringLiteral("4000000001"), invoiceNo, bookingNo);
             return answerOf(invoiceNo, bookingNo);
         }},
        {"CheckRenameClientPayments and RenameClientPayments", invoice, invoices,
         [](ParityModule &m) {
             // The first answer is stored before the rename, and the question is asked again after
             // it, so the case compares the state on both sides of the change. The rows then show
             // whose name the payment carries.
             const bool before = m.run(InvoiceMethods::CheckRenameClientPayments, SaleInvoice, ClientProfile);
             m.run(InvoiceMethods::RenameClientPayments, SaleInvoice, ClientProfile);
             return answerOf(before, m.run(InvoiceMethods::CheckRenameClientPayments, SaleInvoice, ClientProfile));
         },
         QStringLiteral("select PAYMENTNO, PROFILE_LINKNO from PAYMENT")},
        {"DoGlobalModify", invoice, invoices,
         [](ParityModule &m) {
             // The lists and counters are var parameters that go in with content. Starting at 4
             // and 5 shows whether the call sets the counters, adds to them or leaves them as they
             // were.
             QList<qint64> invoiceList{SaleInvoice};
             QList<qint64> bookingList{SaleBooking};
             int processed = 4;
             int skipped = 5;
             m.run(InvoiceMethods::DoGlobalModify, AgentProfile, ClientProfile, 1, 2, 3, QStringLiteral("X"), true,
                   false, QStringLiteral("G"), 10, invoiceList, bookingList, false, processed, skipped);
             return answerOf(invoiceList, bookingList, processed, skipped);
         },
         QStringLiteral("select BOOKINGNO, VENDOR_LINKNO from BOOKING")},
        // --- the invoice and voucher selection module ---------------------------------------------------
        {"GetReceipt", selectInvoice, selection,
         [](ParityModule &m) {
             // Eleven values of four kinds come back, among them a date that starts out invalid.
             // They are joined in one fixed order, so two swapped texts would be noticed.
             qint64 number = 0, equivAmount = 0, amount = 0, branch = 0;
             QString group, payType, payNo, invoiceRemarks, payRemarks, currency;
             QDateTime issued;
             m.run(SelectInvoiceMethods::GetReceipt, qint64(5000000953), number, group, payType, payNo,
                   invoiceRemarks, payRemarks, currency, issued, equivAmount, amount, branch);
             return answerOf(number, group, payType, payNo, invoiceRemarks, payRemarks, currency, issued,
                             equivAmount, amount, branch);
         }},
        {"GetVaviRezezInvoice", selectInvoice, selection,
         [](ParityModule &m) {
             // The numbers start at -1 and the two flags at opposite values, so an answer that was
             // never written back can be told from most real ones.
             qint64 invoiceNo = -1, bookingNo = -1;
             bool vendorPaid = false, multiple = true;
             m.run(SelectInvoiceMethods::GetVaviRezezInvoice, SeededReservation, qint64(2500), invoiceNo, bookingNo,
                   vendorPaid, multiple);
             return answerOf(invoiceNo, bookingNo, vendorPaid, multiple);
         }},
        {"GetProfVoucherBalance", selectInvoice, selection,
         [](ParityModule &m) {
             // Voucher 7001 is the one the seed adds. The last argument is a word that matches no
             // seeded value.
             return answerOf(m.run(SelectInvoiceMethods::GetProfVoucherBalance, ClientProfile, qint64(7001),
                                   QStringLiteral("none")));
         }},
        {"GetResvtnInvoiceTotal", selectInvoice, selection,
         [](ParityModule &m) {
             return answerOf(m.run(SelectInvoiceMethods::GetResvtnInvoiceTotal, SeededReservation, true));
         }},
        {"SearchDupes over the agency's corporate profiles", QStringLiteral("TdmProfileDupeCheckServer"), profiles,
         [](ParityModule &m) {
             // The search settings are built with the program's own class and sent as compact
             // JSON, so the case keeps up when that format changes. Only the search among
             // corporate profiles is switched on.
             TDupeCheckParams params;
             params.SetCommType(true);
             int groups = -1;
             // The count of groups comes back in a var parameter, so the result is stored first
             // and the count read afterwards.
             const QString rows = m.run(ProfileDupeCheckMethods::SearchDupes,
                                        QString::fromUtf8(QJsonDocument(params.ToJson()).toJson(QJsonDocument::Compact)),
                                        0, QStringLiteral("[]"), false, groups);
             return answerOf(rows, groups);
         }},
        {"VerifyMasterExists of a profile that is gone", QStringLiteral("TdmProfileDupeCheckServer"), profiles,
         [](ParityModule &m) {
             // This is 5000000031, which no seed inserts. If the call raises, the message is what
             // the paths are compared by.
             m.run(ProfileDupeCheckMethods::VerifyMasterExists, DoomedProfile + 1);
             return QString();
         }},
        {"MergeRecord of a corporate duplicate left inactive", QStringLiteral("TdmProfileDupeCheckServer"), profiles,
         [](ParityModule &m) {
             // What happens to the duplicate is passed twice, in the sections and as a number of
             // its own, and the two are given the same value. The rows show the profile's state
             // and the unapplied balance after the merge.
             TMergeSection sections;
             sections.AfterMerge = amInactive;
             m.run(ProfileDupeCheckMethods::MergeRecord, ClientProfile, DoomedProfile, QStringLiteral("C"),
                   static_cast<int>(amInactive), MergeSectionToJson(sections));
             return QString();
         },
         QStringLiteral("select PROFILENO, ISACTIVE, UNAPPLIEDBALANCE from PROFILE order by PROFILENO")},
        {"AllowReprintReceipt of a sale's payment", QStringLiteral("TdmServerPaymentQuery"), invoices,
         [](ParityModule &m) { return answerOf(m.run(PaymentQueryMethods::AllowReprintReceipt, OtherClientPayment)); }},
        {"GetInvoiceAgentInfo of a profile with an address", QStringLiteral("TdmServerKSInvoicePrint"), profiles,
         [](ParityModule &m) {
             // All seven texts start empty, and the seeded client has a state and a country but no
             // phone, mail or web entry, so filled and empty parts are mixed.
             QString name, address, city, phone, fax, email, web;
             m.run(PrintMethods::GetInvoiceAgentInfo, ClientProfile, name, address, city, phone, fax, email, web);
             return answerOf(name, address, city, phone, fax, email, web);
         }},
        {"Check_VoidInvoice of a paid invoice", invoice, invoices,
         [](ParityModule &m) {
             // The rows are read although this is a check, to show that the invoice's state is the
             // same on each path afterwards.
             m.run(InvoiceMethods::Check_VoidInvoice, SaleInvoice);
             return QString();
         },
         QStringLiteral("select INVOICENO, PAYSTATUS_LINKCODE from INVOICE")},
        {"VoidInvoice of a paid invoice", invoice, invoices,
         [](ParityModule &m) {
             // Starts from an invoice that has a payment detail of 1000. A refusal is compared by
             // its message, a success by the invoice's state.
             m.run(InvoiceMethods::VoidInvoice, SaleInvoice, 1, false);
             return QString();
         },
         QStringLiteral("select INVOICENO, PAYSTATUS_LINKCODE from INVOICE")},
        {"VoidBooking", invoice, invoices,
         [](ParityModule &m) {
             // Both pay states of the booking are read, the client's and the vendor's. The seed
             // sets the client's state only.
             m.run(InvoiceMethods::VoidBooking, SaleBooking);
             return QString();
         },
         QStringLiteral("select BOOKINGNO, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE from BOOKING")},
        {"UnvoidInvoice", invoice, invoices,
         [](ParityModule &m) {
             // The seeded invoice has not been voided, as the seed wiped what the cases before
             // did. The case compares how the paths handle an unvoid without a void.
             m.run(InvoiceMethods::UnvoidInvoice, SaleInvoice, QStringLiteral("S"));
             return QString();
         },
         QStringLiteral("select BOOKINGNO, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE from BOOKING")},
        {"DecryptCCNo of a booking", invoice, invoices,
         [](ParityModule &m) { return m.run(InvoiceMethods::DecryptCCNo, SaleBooking); },
         QStringLiteral("select TABLENAME, LOGACTION, RECNO from CHANGELOG where TABLENAME = 'BOOKING'")},

        // --- the journal-entry module -------------------------------------------------------------------
        {"PostJournalEntries counts, then posts", journalModule, journal,
         [](ParityModule &m) {
             // The limit lies after the pending entry of 10 February 2026 and after the year-end
             // entry, which has been posted already. The flag is the only difference between the
             // two calls, and journalRows shows the posting date and the balances.
             const QDateTime asOf(QDate(2026, 2, 28), QTime(0, 0));
             return answerOf(m.run(JournalMethods::PostJournalEntries, asOf, true, qint64(-1)),
                             m.run(JournalMethods::PostJournalEntries, asOf, false, qint64(-1)));
         },
         journalRows},
        {"CheckVoidJE of the year end", journalModule, journal,
         [](ParityModule &m) {
             // One date goes in valid and the other invalid, so both forms of a date parameter
             // make the trip to the server and back.
             QDateTime from(QDate(2000, 1, 1), QTime(0, 0));
             QDateTime to;
             bool posted = false;
             m.run(JournalMethods::CheckVoidJE, 3, from, to, posted);
             return answerOf(from, to, posted);
         }},
        {"VoidJE of the posted year end", journalModule, journal,
         [](ParityModule &m) {
             // Type 3 is the type of the seeded year-end entry. The rows show its amounts and the
             // account balances after the void.
             m.run(JournalMethods::VoidJE, 3);
             return QString();
         },
         journalRows},
        {"InsertJE", journalModule, journal,
         [](ParityModule &m) {
             // The new entry takes its number from the generator the seed has set back, so
             // journalRows shows the same new line on each path.
             return answerOf(m.run(JournalMethods::InsertJE, 1, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QStringLiteral("Deposit"), false,
                                   qint64(0), qint64(0), true));
         },
         journalRows},

        // --- the inventory record module -----------------------------------------------------------------
        {"The inventory's delete checks, its unit's inventory and a new detail number", inventoryModule, inventory,
         [](ParityModule &m) {
             // Typed as a constant so that the argument is a 64-bit integer, as the other keys
             // are. Zero is no unit the seed sets up.
             const qint64 unit = 0;
             // The delete check is asked for the seeded inventory and for 5000000999, which does
             // not exist. The detail check gets the inventory's number, and the new detail number
             // follows from the restarted sequence.
             return answerOf(m.run(InventoryMethods::OkToDeleteInventory, qint64(5000000961)),
                             m.run(InventoryMethods::OkToDeleteInventory, qint64(5000000999)),
                             m.run(InventoryMethods::OkToDeleteInvDetail, qint64(5000000961)),
                             m.run(InventoryMethods::GetInstanceInventoyNo, unit),
                             m.run(InventoryMethods::GetNewInventoryDetailNo));
         }},
        {"ReallocateInventory moves two of three units", inventoryModule, inventory,
         [](ParityModule &m) {
             // Moves 2 of the detail's 3 units from database 0 to database 4. The grouped query
             // then shows how many units stand at each.
             m.run(InventoryMethods::ReallocateInventory, qint64(5000000962), 0, 4, 2);
             return QString();
         },
         inventoryUnits},
        // Two new inventories of one contract file, their units made by the database.
        {"ImportGroupContracts saves a file's two contracts", inventoryModule, importedContracts,
         [](ParityModule &m) {
             // A pattern with %1 for the group and %2 for the quantity. The number -1 stands for a
             // key not yet assigned: the detail points at its inventory through the same -1, and
             // the real keys are drawn when it is saved.
             const QString contract = QStringLiteral(
                 R"({"":[{"insert":{"INVENTORYNO":-1,"GROUPID":"%1","GROUPPULL":"Y","InventoryDetailQuery":[)"
                 R"({"insert":{"INVENTORYDETAILNO":-1,"INVENTORY_LINKNO":-1,"QUANTITY":%2}}]}}]})");
             // The two contracts ask for 2 and 3 units and are sent as one array. The rows should
             // then show both inventories with consecutive new keys and their unit counts beside
             // the quantities.
             return answerOf(m.run(InventoryMethods::ImportGroupContracts,
                                   u'[' + contract.arg(QStringLiteral("FJORD-1")).arg(2) + u','
                                       + contract.arg(QStringLiteral("FJORD-2")).arg(3) + u']'));
         },
         importedRows},

        // --- the payment module ---------------------------------------------------------------------------
        {"FindCheckNo and CheckDupeInvoiceRef", paymentModule, payments,
         [](ParityModule &m) {
             // Check 5000001005 is the seeded one and check 1 does not exist. The reference INV-9
             // is asked for twice, first with payment 0 and then with the payment that carries it,
             // so a record can be told apart from its own duplicate.
             return answerOf(m.run(PaymentMethods::FindCheckNo, HarbourBank, qint64(5000001005)),
                             m.run(PaymentMethods::FindCheckNo, HarbourBank, qint64(1)),
                             m.run(PaymentMethods::CheckDupeInvoiceRef, qint64(0), QStringLiteral("INV-9"),
                                   ClientProfile),
                             m.run(PaymentMethods::CheckDupeInvoiceRef, CheckPayment, QStringLiteral("INV-9"),
                                   ClientProfile));
         }},
        {"InsertPay of a check", paymentModule, payments,
         [](ParityModule &m) {
             // Check number 4001 lies far below the bank's counter of 5000001005. The query reads
             // the counter next to the payment, so it shows whether the insert moved it.
             return answerOf(m.run(PaymentMethods::InsertPay, qint64(2), qint64(700), HarbourBank,
                                   QDateTime(QDate(2026, 3, 2), QTime(10, 0)), qint64(2), ClientProfile,
                                   QStringLiteral("Parity"), QStringLiteral("4001"), QString(), QString(),
                                   qint64(-1)));
         },
         QStringLiteral("select P.PAYMENTNO, P.PAYTYPE_LINKNO, P.AMOUNT, P.CHECKNO, P.CKCCNO, P.CONVRATE, P.REMARKS, "
                        "(select C.CHECKNO from BANK_CHECKNO C where C.BANKNO = P.BANK_LINKNO) from PAYMENT P "
                        "order by 1")},
        {"CheckVoidPayment of a check and of a card payment", paymentModule, payments,
         [](ParityModule &m) {
             // Each call gets its own text starting as "unset", and the results are stored first,
             // so the answer holds both the decision and the question put to the user.
             QString check = QStringLiteral("unset");
             QString card = QStringLiteral("unset");
             const bool checkAsks = m.run(PaymentMethods::CheckVoidPayment, CheckPayment, check);
             const bool cardAsks = m.run(PaymentMethods::CheckVoidPayment, CardPayment, card);
             return answerOf(checkAsks, check, cardAsks, card);
         }},
        // The agent's login has no void right: every path refuses on the server and changes nothing.
        {"VoidPayment without the right", paymentModule, payments,
         [](ParityModule &m) { return answerOf(m.run(PaymentMethods::VoidPayment, CheckPayment, true)); },
         QStringLiteral("select PAYMENTNO, AMOUNT, VOIDED from PAYMENT order by PAYMENTNO")},
        // The sealed text differs from call to call; every path seals, and none gives the number back.
        {"SealCardNumber", paymentModule, none,
         [](ParityModule &m) {
             // Reduces the sealed text to two facts, that it is not empty and that it does not
             // contain the number's last digits, because these are the same on each path while the
             // text is not.
             const QString sealed = m.run(PaymentMethods::SealCardNumber, QStringLiteral("4111111111111111"));
             return answerOf(!sealed.isEmpty(), sealed.contains(QStringLiteral("1111")));
         }},
        {"DecryptCCNo of a payment", paymentModule, payments,
         [](ParityModule &m) { return m.run(PaymentMethods::DecryptCCNo, CardPayment); },
         QStringLiteral("select TABLENAME, LOGACTION, RECNO from CHANGELOG where TABLENAME = 'PAYMENT'")},

        // --- logins, groups and the agency's settings ---------------------------------------------------
        {"GeneratePassword", users, none,
         [](ParityModule &m) { return answerOf(int(m.run(Users::GeneratePassword).size())); }},
        {"CheckPasswordStrength", users, logins,
         [](ParityModule &m) {
             // A user's name and a three-letter password are checked at strength 2. The method has
             // no result, so a refusal is visible only through its message.
             m.run(Users::CheckPasswordStrength, QStringLiteral("AGENT01"), QStringLiteral("abc"), 2);
             return QString();
         }},
        {"ValidatePassword", users, logins,
         [](ParityModule &m) {
             // Checks the password the fixture gives its users. The seed has recreated the user,
             // so no earlier password case can have changed it.
             m.run(Users::ValidatePassword, qint64(201), ChannelPassword);
             return QString();
         }},
        {"ResetPassword", users, logins,
         [](ParityModule &m) {
             // Reads the stored password, the kept old one, the lock date and the failed-login
             // count, since a reset may touch more than the password itself.
             m.run(Users::ResetPassword, QStringLiteral("Parity#Pass9"), QStringLiteral("AGENT01"), true, false);
             return QString();
         },
         QStringLiteral("select OLDPASSWORDHASH1, LOGINPASSWORD, LOCKEDDATE, FAILEDLOGINCOUNT from USERPROFILE "
                        "where USERPROFILENO = 201")},
        {"GetUserList", users, logins,
         [](ParityModule &m) { return m.run(Users::GetUserList, false) + u'/' + m.run(Users::GetUserList, true); }},
        // The File Handoff choices: the session's own login only, whatever the path.
        {"SaveHandoffSetting and GetHandoffSetting of the session's own login", users, logins,
         [](ParityModule &m) {
             // Saved under ADMIN01 and read back as admin01, so the two calls must find the same
             // user whatever the letter case. The text holds line breaks and quotes, which have to
             // survive the JSON form.
             m.run(Users::SaveHandoffSetting, QStringLiteral("ADMIN01"), QStringLiteral("ADDRIDX=2\r\nSUBDELIM='^'\r\n"));
             return m.run(Users::GetHandoffSetting, QStringLiteral("admin01"));
         },
         QStringLiteral("select USERPROFILENO, HANDOFFSETTING from USERPROFILE where USERPROFILENO in (201, 202) "
                        "order by 1")},
        {"SaveHandoffSetting of another login", users, logins,
         [](ParityModule &m) {
             // The session belongs to ADMIN01. The rows of both users are read, so the case shows
             // that neither was changed by a refused save.
             m.run(Users::SaveHandoffSetting, QStringLiteral("AGENT01"), QStringLiteral("ADDRIDX=9\r\n"));
             return QString();
         },
         QStringLiteral("select USERPROFILENO, HANDOFFSETTING from USERPROFILE where USERPROFILENO in (201, 202) "
                        "order by 1")},
        {"Grant and Revoke", users, logins,
         [](ParityModule &m) {
             // The revoke follows the grant, so the database does not keep a right that the next
             // path or case would find.
             m.run(Users::Grant, QStringLiteral("AGENT01"), false);
             m.run(Users::Revoke, QStringLiteral("AGENT01"), false);
             return QString();
         }},
        {"GetGroupSecNoCount", QStringLiteral("TdmGroupAccountServer"), logins,
         [](ParityModule &m) { return answerOf(m.run(GroupAccountMethods::GetGroupSecNoCount, DeskGroup)); }},
        {"GetNextAutoInterfaceID", QStringLiteral("TdmVelorSettingsServer"), settings,
         [](ParityModule &m) { return m.run(VelorSettingsMethods::GetNextAutoInterfaceID); },
         QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 5000")},

        // --- the supplier-connection providers ------------------------------------------------------------
        {"IsProviderLinkedToVendors of a provider the agency's vendor uses and one only another agency's uses",
         QStringLiteral("TdmTWProviderServer"), vendorLinks,
         [](ParityModule &m) {
             // The first provider is linked by a vendor of this agency, the second only by one of
             // agency 7, and the third by none, so the three answers show whether links of another
             // agency are counted.
             return answerOf(m.run(SupplierMethods::IsProviderLinkedToVendors, qint64(5000000901)),
                             m.run(SupplierMethods::IsProviderLinkedToVendors, qint64(5000000902)),
                             m.run(SupplierMethods::IsProviderLinkedToVendors, qint64(5000000999)));
         }},

        // --- the activities' calendar state ----------------------------------------------------------
        {"RaiseICalSequence of a reminder sent once", QStringLiteral("TdmServerActivityCalendar"), sentReminder,
         [](ParityModule &m) { return answerOf(m.run(ActivityCalendarMethods::RaiseICalSequence, SentReminder)); },
         QStringLiteral("select ACTIVITYNO, ICALSEQUENCE from ACTIVITY order by ACTIVITYNO")},
    };
}

// Goes through the cases once. For each one the in-process run gives the answer and the rows to
// expect, then each remote path starts again from the same seed. A case without a refusal list
// also passes if the method raises, provided that all three paths raise with the same message.
TEST_F(ServedMethodsParityTest, EveryDeclaredMethodAnswersAlikeAndWritesAlikeOnEveryPath)
{
    // The set is static and may hold names from an earlier run in the same program, which would
    // hide a method that no case calls any more.
    calledMethods().clear();
    const Path remotePaths[] = {Path::Channel, Path::Json};
    for (const Case &c : cases()) {
        // Lives to the end of the loop's pass, so the case's name is attached to each failure
        // below, including those of the inner loop.
        SCOPED_TRACE(c.name);
        c.seed();
        // A new client module for each case and path, so state kept in a module by one call cannot
        // influence the next.
        auto local = CreateClientDM<ParityModule>(&manager(Path::InProcess), c.serverClass);
        const QString expected = answerOn(c, *local, Path::InProcess);
        // Read right after the in-process call, before the next seed wipes what it left. An empty
        // query means there is nothing to read.
        const QString expectedRows = c.rows.isEmpty() ? QString() : rowsOf(c.rows);
        for (const Path path : remotePaths) {
            SCOPED_TRACE(nameOf(path));
            // The in-process call, or the path before, may have changed the rows, so they are put
            // back before the next call.
            c.seed();
            auto module = CreateClientDM<ParityModule>(&manager(path), c.serverClass);
            const QString answer = answerOn(c, *module, path);
            if (c.refusedAs.isEmpty()) {
                // No fatal check is used here, so one differing answer does not keep the remaining
                // paths and cases from running.
                EXPECT_EQ(answer, expected);
            } else {
                // The first name in the list belongs to the channel and the second to the JSON
                // path, so a case with a refusal must give both.
                const QString call = c.refusedAs.at(path == Path::Json ? 1 : 0);
                // The expected text is built by the same function the catalogue offers for it, so
                // a change of its wording needs no change here. The in-process answer plays no
                // part in this branch.
                EXPECT_EQ(answer, QStringLiteral("raised: ") + RemoteMethodCatalogue::notServedMessage(call));
            }
            if (!c.rows.isEmpty()) {
                EXPECT_EQ(rowsOf(c.rows), expectedRows);
            }
        }
    }

    // Every declared method the application server serves was called above.
    forEachServedMethod([](const ServedMethod &method, const QString &) {
        // Must be put together exactly as ParityModule::run does it, or each method would be
        // reported as having no case.
        const QString name = QLatin1String(method.owner) + u'.' + QLatin1String(method.name);
        // Adding a served method without a case makes this fail, and the message names the method
        // that is missing.
        EXPECT_TRUE(calledMethods().contains(name)) << name.toStdString() << " has no case";
    });
}

// Covers the hand-written client class, whose functions have signatures of their own, while the
// test above calls through the method declarations. An argument passed on in the wrong order would
// show here and not there.
TEST_F(ServedMethodsParityTest, EveryForwarderOfTheFieldDefinedProfileClientAnswersAlikeOnEveryPath)
{
    // One seed serves all the forwarders: the profiles and a traveler that is linked to none of
    // them.
    const auto seed = [this] {
        seedProfiles();
        // Links are removed before travelers, so the forwarder that links the two starts without a
        // link on each path.
        run("delete from PROFILEPASSENGER");
        run("delete from PASSENGER");
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'SMITH/ANN', %2)")
                .arg(SeededTraveler)
                .arg(TheAgency));
    };
    using Forwarder = std::function<QString(TDMLocalNewProfile &)>;
    // A local type is enough here, as the seed, the class and the expectation are the same for
    // each entry and only the call and the rows differ.
    const struct
    {
        const char *name;
        Forwarder call;
        // Null for a call that writes nothing, in which case no query is run and both sides
        // compare as empty.
        const char *rows;
    } forwarders[] = {
        {"GetBankNumbers", [](TDMLocalNewProfile &m) { return m.GetBankNumbers(ClientProfile, 0); }, nullptr},
        {"GetCCNumbers", [](TDMLocalNewProfile &m) { return m.GetCCNumbers(ClientProfile, 0); }, nullptr},
        {"GetGLNumbers",
         [](TDMLocalNewProfile &m) {
             // Starts from values that are not in the rows, so a forwarder that mixed up or
             // dropped a reference parameter is noticed.
             qint64 gl1 = -9;
             qint64 gl2 = -9;
             int gl2Rate = -9;
             qint64 branch = -9;
             m.GetGLNumbers(ClientProfile, gl1, gl2, gl2Rate, branch);
             return answerOf(gl1, gl2, gl2Rate, branch);
         },
         nullptr},
        {"GetUnappliedBalance", [](TDMLocalNewProfile &m) { return answerOf(m.GetUnappliedBalance(ClientProfile)); },
         nullptr},
        {"AddGroupsToProfiles",
         [](TDMLocalNewProfile &m) {
             // The rows leave out the generated number and are sorted by profile and group, so
             // only who has which group is compared.
             m.AddGroupsToProfiles(QStringLiteral("VIP"), {ClientProfile, AgentProfile});
             return QString();
         },
         "select PROFILE_LINKNO, MARKETINGVALUE from MARKETING order by 1, 2"},
        {"GetProfileProvince",
         [](TDMLocalNewProfile &m) {
             // The name is read after the call has returned, hence the result in a variable of its
             // own.
             QString name;
             const QString province = m.GetProfileProvince(ClientProfile, name);
             return answerOf(province, name);
         },
         nullptr},
        {"GetAgentRateInfo",
         [](TDMLocalNewProfile &m) {
             // All the amounts and percentages start at -5 and are joined in the order of the
             // parameters, so a swap between the inside and outside values would change the text.
             int rate = -5, inside = -5, outside = -5, ttInside = -5, ttOutside = -5;
             qint64 amount = -5, ttInsideAmt = -5, ttOutsideAmt = -5;
             QString interfaceId;
             // The session's user reads corporate profiles only: the client stands in as the agent.
             m.GetAgentRateInfo(ClientProfile, QStringLiteral("O"), 1, rate, amount, inside, outside, ttInside,
                                ttOutside, ttInsideAmt, ttOutsideAmt, interfaceId);
             return answerOf(rate, amount, inside, outside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt,
                             interfaceId);
         },
         nullptr},
        {"ProfileHasClientAgents",
         [](TDMLocalNewProfile &m) { return answerOf(m.ProfileHasClientAgents(ClientProfile)); }, nullptr},
        {"CheckInterfaceID",
         [](TDMLocalNewProfile &m) {
             // ACME1 belongs to the client and is asked for on behalf of DoomedProfile, as in the
             // case table.
             return answerOf(m.CheckInterfaceID(QStringLiteral("ACME1"), QStringLiteral("I"), DoomedProfile));
         },
         nullptr},
        {"FindProfileByID",
         [](TDMLocalNewProfile &m) {
             return answerOf(m.FindProfileByID(QStringLiteral("AG1"), QStringLiteral("A"), false));
         },
         nullptr},
        {"GetRateInfo",
         [](TDMLocalNewProfile &m) {
             // The last argument is 1 here, where the case table passes 3.
             int rate1 = 0;
             int rate2 = 0;
             QString interfaceId;
             m.GetRateInfo(ClientProfile, rate1, rate2, interfaceId, 1);
             return answerOf(rate1, rate2, interfaceId);
         },
         nullptr},
        {"CheckDeleteProfile",
         [](TDMLocalNewProfile &m) {
             QString error;
             QString warning;
             // The forwarder takes the profile's name besides its number, which the declared
             // method does not. The name given is the one in the seed.
             m.CheckDeleteProfile(DoomedProfile, QStringLiteral("Gone Soon"), error, warning);
             return answerOf(error, warning);
         },
         nullptr},
        {"SilentLinkProfilePassenger",
         [](TDMLocalNewProfile &m) {
             // The second call meets the link made by the first. It must neither raise nor leave
             // anything that differs between the paths, and the rows show how many links there
             // are.
             m.SilentLinkProfilePassenger(ClientProfile, SeededTraveler);
             m.SilentLinkProfilePassenger(ClientProfile, SeededTraveler);
             return QString();
         },
         "select PROFILE_LINKNO, PASSENGER_LINKNO from PROFILEPASSENGER order by 1, 2"},
        {"ProfileToJSON", [](TDMLocalNewProfile &m) { return m.ProfileToJSON(ClientProfile); }, nullptr},
        {"TravelerToJSON of a traveler of another profile",
         [](TDMLocalNewProfile &m) { return m.TravelerToJSON(ClientProfile, SeededTraveler); }, nullptr},
    };
    // The in-process path has to stay first, because it fills the expectation that the other two
    // are compared with.
    const Path paths[] = {Path::InProcess, Path::Channel, Path::Json};
    for (const auto &forwarder : forwarders) {
        SCOPED_TRACE(forwarder.name);
        // Both belong to one forwarder and are declared inside the outer loop, so nothing is
        // carried over to the next one.
        QString expected;
        QString expectedRows;
        for (const Path path : paths) {
            SCOPED_TRACE(nameOf(path));
            // Runs before each path, including the first, as the forwarder before may have changed
            // the rows.
            seed();
            auto module = CreateClientDM<TDMLocalNewProfile>(&manager(path));
            QString answer;
            try {
                answer = forwarder.call(*module);
            } catch (const std::exception &error) {
                // The error prefix of the JSON path is left in place here. It makes no difference,
                // because the in-process call may not raise and so any raised text counts as a
                // mismatch.
                answer = QStringLiteral("raised: ") + messageOf(error);
            }
            // Read after the call has finished or failed, so a call that raised halfway is also
            // compared by what it left behind.
            const QString rows = forwarder.rows ? rowsOf(QLatin1String(forwarder.rows)) : QString();
            if (path == Path::InProcess) {
                // Stricter than the case table: each forwarder must succeed in process, so two
                // paths cannot agree merely by failing alike.
                EXPECT_FALSE(answer.startsWith(QLatin1String("raised: "))) << answer.toStdString();
                expected = answer;
                expectedRows = rows;
            } else {
                EXPECT_EQ(answer, expected);
                EXPECT_EQ(rows, expectedRows);
            }
        }
    }
}
