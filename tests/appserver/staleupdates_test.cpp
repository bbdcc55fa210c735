/*
 * Checks that saving a record from an outdated load is refused and writes nothing, for a table of
 * record kinds that supply their module, columns and seed SQL. An Agent is a logged-in client
 * channel that loads a record, changes one column and turns the outcome of its save into a text
 * the checks compare. StaleSaves holds the two scenarios, one save after the other and two at
 * once, and reaches the database, the servers and the login through virtual functions. The
 * fixtures supply these, either for one server inside the test process or for two server programs
 * sharing a database. The scenarios need the rows SetUp seeds, and they read stored values
 * straight from the database, not through a server.
 */
#include "client/remoteproviderconnection.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "remote/remoteprovider.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "serverprocess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace staleupdates {

const qint64 AgencyOne = 1;
// No agent logs in to this agency. Its row is there to show that a save in agency one leaves
// another agency's row as it was.
const qint64 AgencyTwo = 2;

// Gives 100041 for agency one and 200041 for agency two. The rows seeded for one agency share this
// number across tables, so a seed can use %1 both as a row's key and as its link to the parent
// row.
constexpr qint64 keyOf(qint64 agency)
{
    return agency * 100000 + 41;
}

/// One record kind saved by two agents from the same load.
struct StaleCase
{
    // Also the suffix of the generated test names, so it must be unique in the table and hold only
    // letters, digits or underscores. casesNamed() picks cases by it.
    const char *name;
    // The prefix of the remote calls: a record form's load, for example, calls
    // "TdmServerNewProfile.GetDataJSON".
    const char *module;
    /// The record's key field, as the load finds its row.
    const char *recordKey;
    /// The nested rows holding the changed row (none: the record's own row).
    const char *nested;
    /// The changed row's table and key; every row the seed makes has key %1.
    const char *table;
    const char *key;
    /// Statements that seed the row of one agency, one a line: %1 the key, %2 the agency.
    const char *seed;
    /// The text column the first agent changes.
    const char *column;
    /// Another text column of the same row.
    const char *otherColumn;
    /// A record form's module, whose rows travel as JSON.
    bool datasetModule = false;
    /// A list every agency shares: seeded once, as agency one's.
    bool shared = false;
    /// Rows only a manager changes: both agents log in as managers.
    bool managers = false;
};

// The column names serve twice, as field names in the loaded data set and as names in the SQL of
// stored(). The record form's "notes" works in both places because Firebird ignores the case of
// unquoted names. Within a seed, parents come before the rows that link to them, since the lines
// run in order.
const StaleCase StaleCases[] = {
    {"Profile", "TdmServerProfile", "PROFILENO", nullptr, "PROFILE", "PROFILENO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, OTHER, AGENCY_LINKNO) "
     "values (%1, 'C', 'Client of agency %2', 'First note', 'Other one', %2)",
     "NOTES", "OTHER"},
    // The profile's record form, behind the profile manager and the traveler frame.
    {"ProfileRecordForm", "TdmServerNewProfile", "profileNo", nullptr, "PROFILE", "PROFILENO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, OTHER, AGENCY_LINKNO) "
     "values (%1, 'C', 'Client of agency %2', 'First note', 'Other one', %2)",
     "notes", "other", true},
    {"Rescard", "TdmServerRescard", "RESCARDNO", nullptr, "RESCARD", "RESCARDNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Traveler', %2)\n"
     "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, TRIPLOCATOR, AGENCY_LINKNO) "
     "values (%1, %1, 0, 'Trip of agency %2', 'LOC1', %2)",
     "TRIPTITLE", "TRIPLOCATOR"},
    {"Activity", "TdmServerActivity", "ACTIVITYNO", nullptr, "ACTIVITY", "ACTIVITYNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Client', %2)\n"
     "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, STATUS, SUBJECT, PRIVATE, "
     "LINKDETAILS, AGENCY_LINKNO) values (%1, 0, %1, 'ADMIN01', 0, 'Call agency %2', '0', 'one', %2)\n"
     "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
     "values (%1, %1, '2031-05-06 09:30:00', %2)",
     "SUBJECT", "LINKDETAILS"},
    {"Invoice", "TdmServerInvoice", "INVOICENO", nullptr, "INVOICE", "INVOICENO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Ann', %2)\n"
     "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
     "PAYSTATUS_LINKCODE, INVOICEGROUP, RECORDLOCATOR, AGENCY_LINKNO) "
     "values (%1, '2026-03-01', 1701, 1, 'S', %1, 'O', 'Group one', 'LOC1', %2)",
     "INVOICEGROUP", "RECORDLOCATOR"},
    {"Payment", "TdmServerPayment", "PAYMENTNO", nullptr, "PAYMENT", "PAYMENTNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Ann', %2)\n"
     "insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (%1, 'Main', %2)\n"
     "insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, EQUIVAMOUNT, "
     "CONVRATE, PAYMENTDATE, BANK_LINKNO, INVOICEREF, REMARKS, CCDATAMASKED, AGENCY_LINKNO) values "
     "(%1, 1, 1, %1, 2500, 2500, 10000, '2026-03-05 10:00:00', %1, 'REF-1', 'Paid at the desk', 'N', %2)",
     "REMARKS", "PAYMENTGROUP"},
    // Nested rows under a record row the agents leave as it is.
    {"ProfileEmail", "TdmServerProfile", "PROFILENO", "CommQuery", "COMMUNICATION", "COMMNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Client', %2)\n"
     "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, DESCRIPTION, ISPRIMARY, "
     "AGENCY_LINKNO) values (%1, %1, 3, 'ann@example.com', 'Home', 'N', %2)",
     "COMMVALUE", "DESCRIPTION"},
    {"ProfileTraveler", "TdmServerProfile", "PROFILENO", "PassengerQuery", "PASSENGER", "PASSENGERNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Client', %2)\n"
     "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
     "values (%1, 'ANN SMITH', 'Ann', 'Smith', %2)\n"
     "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
     "values (%1, %1, 'Y', 1, %2)",
     "FIRSTNAME", "MIDDLEINIT"},
    {"Reservation", "TdmServerRescard", "RESCARDNO", "ResvtnQuery", "RESCARDRESERVATION", "RESERVATIONNO",
     "insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values (%1, 'Lisbon', 0, %2)\n"
     "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, RECORDLOCATOR, "
     "TOTALBASE, AGENCY_LINKNO) values (%1, %1, 'HOTEL1', 'ABC123', 25000, %2)",
     "CONFIRMATIONNUMBER", "RECORDLOCATOR"},
    {"RescardTraveler", "TdmServerRescard", "RESCARDNO", "RespassQuery", "RESCARDPASSENGERS", "RESCARDPASSENGERNO",
     "insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values (%1, 'Lisbon', 0, %2)\n"
     "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, MIDDLENAME, SORTNO, "
     "AGENCY_LINKNO) values (%1, %1, 'DOE/JOHN', 'Lee', 1, %2)",
     "PASSNAME", "MIDDLENAME"},
    {"JournalEntry", "TdmServerJE", "JERecordNo", nullptr, "JE", "JERECORDNO",
     "insert into JE (JERECORDNO, JETYPE_LINKNO, CODE, CREATIONDATE, REMARKS, JEGROUP, AGENCY_LINKNO) "
     "values (%1, 1, 'C1', '2026-03-01', 'Opening of agency %2', 'Group one', %2)",
     "REMARKS", "JEGROUP", false, false, true},
    {"JournalLine", "TdmServerJE", "JERecordNo", "JEDtlQuery", "JEDTL", "JEDETAILNO",
     "insert into JE (JERECORDNO, JETYPE_LINKNO, CODE, CREATIONDATE, REMARKS, AGENCY_LINKNO) "
     "values (%1, 1, 'C1', '2026-03-01', 'Opening', %2)\n"
     "insert into JEDTL (JEDETAILNO, JERECORD_LINKNO, INDEXNO, GL_LINKNO, AMOUNT, DEBITAMOUNT, REMARKS, JEDTLGROUP, "
     "AGENCY_LINKNO) values (%1, %1, 1, 1, 2500, 2500, 'First line', 'Group one', %2)",
     "REMARKS", "JEDTLGROUP", false, false, true},
    // Settings, which only managers change.
    {"Branch", "TdmServerBranch", "BranchNo", nullptr, "BRANCH", "BRANCHNO",
     "insert into BRANCH (BRANCHNO, NAME, ADDRESS, AGENCY_LINKNO) values (%1, 'Branch of agency %2', 'Main street', %2)\n"
     "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (%1, %1, %2)",
     "NAME", "ADDRESS", false, false, true},
    // Lookup lists, written row by row by their own statements.
    {"LookupList", "TdmCardServer", "CARDNO", nullptr, "CARD", "CARDNO",
     "insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (%1, 'Visa', 'VI', 'Visa card')", "CARDTYPE",
     "CARDDESC", false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StaleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StaleCase &c, std::ostream *out)
{
    *out << c.name;
}

/// The rights both seeded logins (201, 202) of `agency` hold on the records the cases save.
QStringList securityItemInserts(qint64 agency)
{
    // Two logins with eight items each make sixteen inserts. The logins are written as user
    // numbers, so whoever seeds the users must give them 201 and 202.
    QStringList inserts;
    for (const int login : {201, 202}) {
        for (const auto &[item, value] :
             {std::pair{2, 7}, {3, 7}, {4, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {5000, 1}})
            inserts << QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                      "FIELDINTVALUE, AGENCY_LINKNO) values (%1, %2, 0, %3, %4)")
                           .arg(login)
                           .arg(item)
                           .arg(value)
                           .arg(agency);
    }
    return inserts;
}

/// One agent: a login of agency one over its own channel, and the record it loaded.
struct Agent
{
    // Connects, then logs in, then makes the provider, which works over the connection that is
    // logged in by then. The record kind's names and its datasetModule flag are not known here;
    // StaleSaves::agent() sets them afterwards, before the first load.
    Agent(const QString &address, RemoteServerList &servers, const QString &module,
          const std::function<void(TDMAppServerClient &)> &logIn)
        : manager(std::make_unique<TcpAppServerConnection>(), servers)
    {
        manager.Connect(address);
        logIn(manager);
        provider = std::make_unique<RemoteProviderConnection>(manager.SQLConnection(), module);
    }

    // Replaces whatever the agent held, pending edits included, with a fresh copy of the record
    // and leaves the cursor on the row with `key`. change() and save() rely on that cursor and on
    // the change log switched on here.
    void load(qint64 key, const QString &keyField)
    {
        if (datasetModule) {
            rows = std::make_unique<DataSet>();
            const QJsonArray answer = manager.SQLConnection()->Call(
                moduleName + QStringLiteral(".GetDataJSON"), {QStringLiteral("{\"recNo\":%1}").arg(key)});
            TDatasetJSONConverter::JSONToDataset(answer.at(0).toString(), *rows);
            // Logging starts only after the rows are in, so the loaded rows do not count as
            // changes and the delta holds just what the agent edits later.
            rows->setLogChanges(true);
            ASSERT_TRUE(rows->locate(keyField, {key}));
            return;
        }
        // The parameters come from the server's provider, so a module without a RecNo parameter is
        // loaded with its parameters untouched. The locate below then finds the wanted row among
        // all those returned.
        Params params = provider->GetParams(QLatin1String(RemoteProvider::MainProvider));
        // A list loads all its rows.
        if (Param *recNo = params.findParam(QStringLiteral("RecNo")))
            recNo->setValue(key);
        rows = std::make_unique<DataSet>();
        provider->GetRecords(QLatin1String(RemoteProvider::MainProvider), params, *rows);
        rows->setLogChanges(true);
        ASSERT_TRUE(rows->locate(keyField, {key}));
    }

    /// The changed row: the record's own, or the first of its nested rows `nestedName`.
    DataSet &row()
    {
        if (nestedName.isEmpty())
            return *rows;
        // Each call builds the nested data set anew from the field of the current record row and
        // destroys the one before. A reference from an earlier call is therefore no longer valid
        // after the next call, which is why change() fetches the row once and keeps it.
        nestedRows = std::make_unique<DataSet>();
        nestedRows->setDataSetField(&rows->fieldByName(nestedName));
        nestedRows->first();
        return *nestedRows;
    }

    // Posting is what puts the edit into the change log; nothing reaches the server until save().
    void change(const QString &column, const QString &value)
    {
        DataSet &changed = row();
        changed.edit();
        changed.fieldByName(column).setAsString(value);
        changed.post();
    }

    /// "saved", "conflict" or the failure's text.
    QString save()
    {
        // Failures become text instead of exceptions, because one scenario calls this on threads
        // of its own, where an exception that escaped would end the whole process. The text also
        // lets a failed comparison show the reason.
        try {
            if (datasetModule) {
                const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(*rows, tableName);
                JsonObject holder;
                holder.append(*delta);
                manager.SQLConnection()->Call(moduleName + QStringLiteral(".ApplyUpdatesJSON"), {JSONToString(holder)});
                // Reached only when the call did not throw. After a refusal the log keeps the
                // edit, as the scenario of the older load expects.
                rows->mergeChangeLog();
                return QStringLiteral("saved");
            }
            const RemoteProviderConnection::ApplyResult result =
                provider->ApplyUpdates(QLatin1String(RemoteProvider::MainProvider), *rows);
            return result.errorCount == 0 ? QStringLiteral("saved") : QStringLiteral("error count");
        } catch (const DatabaseLockConflictError &error) {
            // The exception type alone is not enough for "conflict": a lock conflict with another
            // message comes back as its own text and so fails the comparison. This handler stands
            // before the general one because handlers are tried in order.
            return error.message().contains(QLatin1String("Record not found or changed by another user"))
                       ? QStringLiteral("conflict")
                       : error.message();
        } catch (const std::exception &error) {
            return messageOf(error);
        }
    }

    TDMAppServerClient manager;
    // Declared after the manager and so destroyed before it, since it works over the manager's
    // connection.
    std::unique_ptr<RemoteProviderConnection> provider;
    QString nestedName;
    QString moduleName;
    QString tableName;
    bool datasetModule = false;
    std::unique_ptr<DataSet> rows;
    // Bound to a field of `rows`; being declared last, it is destroyed first.
    std::unique_ptr<DataSet> nestedRows;
};

/**
 * Two agents of agency one saving the same record, wherever their servers run and the database lies: the
 * seeding, the look at what is stored and the saves they make.
 */
class StaleSaves
{
protected:
    // Not a GoogleTest fixture itself, so that it can be combined with fixtures of different
    // bases. Protected, because nothing deletes a fixture through this type.
    virtual ~StaleSaves() = default;

    virtual const StaleCase &staleCase() const = 0;
    /// Runs one statement in a committed transaction of its own.
    virtual void runStatement(const QString &sql) = 0;
    /// The first column of the first row of `sql` as text; "(no row)" without rows.
    virtual QString firstValue(const QString &sql) = 0;
    /// The server agent `which` (0 the first, 1 the second) saves through.
    virtual QString addressOf(int which) const = 0;
    /// Logs the channel of `manager` in as `login`.
    virtual void logInto(TDMAppServerClient &manager, const QString &login) = 0;

    void seed()
    {
        for (const qint64 agency : {AgencyOne, AgencyTwo}) {
            if (staleCase().shared && agency != AgencyOne)
                continue;
            // For the Rescard case, agency one runs two inserts with 100041 and 1, then agency two
            // the same two with 200041 and 2. arg() fills the lowest marker left, so the key has
            // to be given before the agency.
            for (const QString &statement : QString::fromLatin1(staleCase().seed).split(u'\n'))
                runStatement(statement.arg(keyOf(agency)).arg(agency));
        }
    }

    void clear()
    {
        // Rows that link to others go before the rows they link to: PAYMENT before BANK and
        // PROFILE, PROFILEPASSENGER before PASSENGER, JEDTL before JE. A table used by a new case
        // belongs here at a place that keeps this order. The delete takes all rows of both
        // agencies, not just the seeded keys.
        for (const char *table : {"PAYDTL", "PAYMENT", "BANK", "BOOKING", "INVOICE", "ACTDATETIME", "ACTIVITY", "RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD",
                                  "COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "PROFILE", "JEDTL", "JE",
                                  "ITININVDEFAULTS", "BRANCH"})
            runStatement(QStringLiteral("delete from %1 where AGENCY_LINKNO in (1, 2)").arg(QLatin1String(table)));
        // Shared lists are seeded without an agency, so the delete above cannot pick out their
        // rows; they go by key.
        for (const StaleCase &c : StaleCases) {
            if (c.shared)
                runStatement(QStringLiteral("delete from %1 where %2 = %3")
                                 .arg(QLatin1String(c.table), QLatin1String(c.key))
                                 .arg(keyOf(AgencyOne)));
        }
    }

    /// The stored value of `column` in the row of `agency`.
    QString stored(const char *column, qint64 agency = AgencyOne)
    {
        // For the Profile case this asks "select NOTES from PROFILE where PROFILENO = 100041 and
        // AGENCY_LINKNO = 1". A shared list is looked up by its key alone.
        const StaleCase &c = staleCase();
        return firstValue(QStringLiteral("select %1 from %2 where %3 = %4")
                              .arg(QLatin1String(column), QLatin1String(c.table), QLatin1String(c.key))
                              .arg(keyOf(agency))
                          + (c.shared ? QString() : QStringLiteral(" and AGENCY_LINKNO = %1").arg(agency)));
    }

    // Each call opens a channel and a session of its own, even for a login already in use. `which`
    // picks the server and matters only where there are two.
    std::unique_ptr<Agent> agent(const QString &login, int which = 0)
    {
        auto made = std::make_unique<Agent>(addressOf(which), m_servers, QLatin1String(staleCase().module),
                                            [this, login](TDMAppServerClient &manager) { logInto(manager, login); });
        // A null `nested` becomes an empty string here, which row() takes to mean the record's own
        // row.
        made->nestedName = QLatin1String(staleCase().nested);
        made->moduleName = QLatin1String(staleCase().module);
        made->tableName = QLatin1String(staleCase().table);
        made->datasetModule = staleCase().datasetModule;
        return made;
    }

    /// The second agent: a user, or for a shared list (which only a manager changes) another manager session.
    QString secondLogin() const
    {
        return staleCase().shared || staleCase().managers ? QStringLiteral("ADMIN01") : QStringLiteral("AGENT01");
    }

    /// Agent B saves from a load older than agent A's save: of the same column, then of another one.
    void expectAStaleSaveRefusedAndNothingWritten()
    {
        const StaleCase &c = staleCase();
        const QString key = QLatin1String(c.recordKey);
        struct Variant
        {
            const char *name;
            const char *column;
        };
        // The second variant shows that the refusal covers the whole row: for Profile, A saves
        // NOTES and B changes only OTHER, yet B is refused too.
        const Variant variants[] = {{"the same column", c.column}, {"another column", c.otherColumn}};
        for (const Variant &variant : variants) {
            SCOPED_TRACE(variant.name);
            std::unique_ptr<Agent> first = agent(QStringLiteral("ADMIN01"), 0);
            std::unique_ptr<Agent> second = agent(secondLogin(), 1);
            // Both loads must come before the first save; that is what makes the second agent's
            // copy the older one.
            first->load(keyOf(AgencyOne), key);
            second->load(keyOf(AgencyOne), key);
            // Read from the database rather than taken from the seed, because some seeds leave
            // this column out, such as PAYMENTGROUP of the Payment case.
            const QString otherBefore = stored(c.otherColumn);
            const QString otherAgency = c.shared ? QString() : stored(c.column, AgencyTwo);

            first->change(QLatin1String(c.column), QStringLiteral("Saved by A"));
            ASSERT_EQ(first->save(), QStringLiteral("saved"));
            second->change(QLatin1String(variant.column), QStringLiteral("Typed by B"));
            EXPECT_EQ(second->save(), QStringLiteral("conflict"));

            EXPECT_EQ(stored(c.column), QStringLiteral("Saved by A"));
            // In the variant with another column this is the check that B's refused text was not
            // written.
            EXPECT_EQ(stored(c.otherColumn), otherBefore);
            if (!c.shared) {
                EXPECT_EQ(stored(c.column, AgencyTwo), otherAgency);
            }
            // The refused agent's edit is still pending in what it holds.
            EXPECT_EQ(second->row().fieldByName(QLatin1String(variant.column)).asString(), QStringLiteral("Typed by B"));
            // In a nested case the edit lies in the nested rows, but it is expected in the count
            // of the record's data set, since that is what save() sends.
            EXPECT_GT(second->rows->changeCount(), 0);

            // A fresh load saves.
            second->load(keyOf(AgencyOne), key);
            second->change(QLatin1String(variant.column), QStringLiteral("Typed again by B"));
            EXPECT_EQ(second->save(), QStringLiteral("saved"));
            EXPECT_EQ(stored(variant.column), QStringLiteral("Typed again by B"));
            // Puts the seeded row back for the next variant, which otherwise would start from the
            // texts saved by this one.
            clear();
            seed();
        }
    }

    /// 30 times, both agents load the record and save it at the same moment.
    void expectOneOfTwoSimultaneousSavesStored()
    {
        const StaleCase &c = staleCase();
        const QString key = QLatin1String(c.recordKey);
        std::unique_ptr<Agent> first = agent(QStringLiteral("ADMIN01"), 0);
        std::unique_ptr<Agent> second = agent(secondLogin(), 1);
        for (int pair = 0; pair < 30; ++pair) {
            SCOPED_TRACE(pair);
            // Loading afresh gives both agents the state the last winner left and discards the
            // loser's pending edit, so one seeded row serves all the rounds.
            first->load(keyOf(AgencyOne), key);
            second->load(keyOf(AgencyOne), key);
            // The texts differ by agent and round, so a value left from an earlier round cannot
            // pass for this round's save.
            const QString mine = QStringLiteral("A%1").arg(pair);
            const QString theirs = QStringLiteral("B%1").arg(pair);
            first->change(QLatin1String(c.column), mine);
            second->change(QLatin1String(c.column), theirs);
            std::atomic<int> ready{0};
            QString firstAnswer;
            QString secondAnswer;
            // Each thread reports itself and spins until both have, so that the two saves start as
            // close together as possible. Each has its own agent and answer, and the answers are
            // read only after the joins.
            auto saveTogether = [&ready](Agent &agent, QString &answer) {
                ready.fetch_add(1);
                while (ready.load() < 2) {
                }
                answer = agent.save();
            };
            std::thread one(saveTogether, std::ref(*first), std::ref(firstAnswer));
            std::thread two(saveTogether, std::ref(*second), std::ref(secondAnswer));
            one.join();
            two.join();
            const QStringList answers{firstAnswer, secondAnswer};
            // Two "saved" would mean that one save silently overwrote the other, two "conflict"
            // that neither got through. Any other failure leaves one of the counts at zero, and
            // its text is printed.
            ASSERT_EQ(answers.count(QStringLiteral("saved")), 1) << answers.join(u',').toStdString();
            ASSERT_EQ(answers.count(QStringLiteral("conflict")), 1) << answers.join(u',').toStdString();
            // Exactly one answer is "saved" by now, so if it is not the first, the second agent's
            // text must be stored: in round 7 either "A7" or "B7".
            EXPECT_EQ(stored(c.column), firstAnswer == u"saved" ? mine : theirs);
        }
    }

    RemoteServerList m_servers;
};

/// Both agents on one application server in this process, on the suite's embedded database.
class StaleSaveTest : public AppServerSessionTest, public ::testing::WithParamInterface<StaleCase>, protected StaleSaves
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(AgencyOne);
        // Emptied first, so that the logins hold exactly the rights inserted below, whatever was
        // there before.
        run(QStringLiteral("delete from USERSECURITYITEM"));
        for (const QString &grant : securityItemInserts(AgencyOne))
            run(grant);
        AppServerSettings settings;
        // Every agent logs in anew, several within one test, so the waits between logins are
        // switched off.
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        startServer(AgencyOne, settings);
        seed();
    }

    void TearDown() override
    {
        // Must run before the base class takes down what the deletes work on.
        clear();
        AppServerSessionTest::TearDown();
    }

    const StaleCase &staleCase() const override { return GetParam(); }
    void runStatement(const QString &sql) override { run(sql); }
    QString firstValue(const QString &sql) override
    {
        // A new transaction for each look, so that it sees what was committed before it began.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction, sql);
        row.execute(transaction);
        return row.next() ? row.value(0).toString() : QStringLiteral("(no row)");
    }
    // Both agents use the one server, so the agent's number plays no part.
    QString addressOf(int) const override { return serverAddress(); }
    void logInto(TDMAppServerClient &manager, const QString &login) override { logIn(manager, login); }
};

TEST_P(StaleSaveTest, ASaveFromAnOlderLoadIsRefusedAndWritesNothing)
{
    expectAStaleSaveRefusedAndNothingWritten();
}

TEST_P(StaleSaveTest, OfTwoSavesAtTheSameMomentExactlyOneIsStored)
{
    expectOneOfTwoSimultaneousSavesStored();
}

// The case names become the last part of the test names, so a single record kind can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(RecordKinds, StaleSaveTest, ::testing::ValuesIn(StaleCases),
                         [](const ::testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

/// The profile row, whose stamp every save renews.
class StampTest : public StaleSaveTest
{
protected:
    /// The stored stamp as its date and time, read back as the UTC wall clock it holds.
    static QDateTime storedStamp()
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction,
                        QStringLiteral("select MODIFYDATETIME from PROFILE where PROFILENO = %1").arg(keyOf(AgencyOne)));
        row.execute(transaction);
        if (!row.next())
            return {};
        // Only the digits of the stored value are taken and labelled UTC. Converting instead would
        // shift them by the zone this process runs in.
        const QDateTime stamp = row.value(0).toDateTime();
        return QDateTime(stamp.date(), stamp.time(), QTimeZone::utc());
    }
};

TEST_P(StampTest, AStampFinerThanAMillisecondStillLetsAFreshLoadSaveAndAnOlderLoadStaysRefused)
{
    // Firebird stores ten-thousandths of a second, QDateTime only whole milliseconds, so this
    // stamp would come back as .123 through one. Comparing that for plain equality with the stored
    // .1234 would refuse even a fresh load.
    run(QStringLiteral("update PROFILE set MODIFYDATETIME = '2026-03-01 10:20:30.1234' where PROFILENO = %1")
            .arg(keyOf(AgencyOne)));
    std::unique_ptr<Agent> first = agent(QStringLiteral("ADMIN01"));
    std::unique_ptr<Agent> second = agent(QStringLiteral("AGENT01"));
    first->load(keyOf(AgencyOne), QStringLiteral("PROFILENO"));
    second->load(keyOf(AgencyOne), QStringLiteral("PROFILENO"));
    first->change(QStringLiteral("NOTES"), QStringLiteral("Saved by A"));
    ASSERT_EQ(first->save(), QStringLiteral("saved"));
    EXPECT_EQ(stored("NOTES"), QStringLiteral("Saved by A"));
    second->change(QStringLiteral("NOTES"), QStringLiteral("Typed by B"));
    EXPECT_EQ(second->save(), QStringLiteral("conflict"));
    EXPECT_EQ(stored("NOTES"), QStringLiteral("Saved by A"));
}

TEST_P(StampTest, AStampIsTheServersClockInUtcWhateverZoneTheServerRunsUnder)
{
    const QByteArray zone = qgetenv("TZ");
    // The server runs in this process, so it takes on this zone as well; tzset() makes the C
    // library read the variable again.
    qputenv("TZ", "America/New_York");
    tzset();
    std::unique_ptr<Agent> editor = agent(QStringLiteral("ADMIN01"));
    editor->load(keyOf(AgencyOne), QStringLiteral("PROFILENO"));
    editor->change(QStringLiteral("NOTES"), QStringLiteral("Saved in New York"));
    const QString answer = editor->save();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A null array means the variable was not set, so it is removed again rather than set to an
    // empty text. This comes before the assertions, because a failing ASSERT leaves the test at
    // once and would keep the zone for the tests after it.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_EQ(answer, QStringLiteral("saved"));
    // New York is four or five hours behind UTC, so a stamp from the local clock would be at least
    // 14400 seconds off, far beyond the 120 allowed for a slow run.
    EXPECT_LE(qAbs(storedStamp().secsTo(now)), 120) << storedStamp().toString(Qt::ISODateWithMs).toStdString();
}

// The tests of this fixture name PROFILE, PROFILENO and NOTES directly, so the first entry of the
// table has to remain the Profile case.
INSTANTIATE_TEST_SUITE_P(Profile, StampTest, ::testing::Values(StaleCases[0]),
                         [](const ::testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

/**
 * Two server programs, each on its own loopback port and alias, on one database of the tests' Firebird server:
 * agent A saves through the first, agent B through the second.
 */
class StaleSaveAcrossServersTest : public ::testing::TestWithParam<StaleCase>, protected StaleSaves
{
protected:
    // The order matters: the database is made and filled through a local attachment, that
    // attachment is closed, and only then do the Firebird server and the two programs open the
    // file.
    void SetUp() override
    {
        const QString server = qEnvironmentVariable("KV_FIREBIRD_SERVER");
        if (server.isEmpty())
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to test against (test.sh starts one).";
        const QString password = qEnvironmentVariable("KV_FIREBIRD_SERVER_PASSWORD");
        ASSERT_TRUE(m_folder.isValid());
        const QString file = m_folder.filePath(QStringLiteral("stale.fdb"));
        {
            FbAttachment attachment;
            // The agency settings of this process are kept by alias: each database a name of its own.
            static int made = 0;
            const CipherKey key =
                createAgencyDatabase(attachment, file, QStringLiteral("STALEACROSS%1").arg(++made), AgencyOne);
            FbTransaction transaction(attachment);
            // The numbers 201 and 202 must match those in securityItemInserts(), and the names
            // those the scenarios log in with.
            QStringList statements{userInsert(201, QStringLiteral("AGENT01"), 1, AgencyOne, key),
                                   userInsert(202, QStringLiteral("ADMIN01"), 0, AgencyOne, key)};
            statements << securityItemInserts(AgencyOne);
            for (const QString &sql : statements) {
                FbStatement statement(attachment, transaction, sql);
                statement.execute(transaction);
            }
            transaction.commit();
            attachment.detach();
        }
        // From here on only the Firebird server opens the file.
        releasePooledConnections();
        // The same path goes to the Firebird server, so that server has to see the temporary
        // folder under the same name as this process.
        const QString onServer = server + u':' + file;
        FbConnectOptions login;
        login.user = QStringLiteral("SYSDBA");
        login.password = password;
        m_database.attach(onServer, login);
        for (const char *alias : {"STALEONE", "STALETWO"})
            m_programs.push_back(std::make_unique<ServerProcess>(
                onServer, AgencyOne, password, QStringList{QStringLiteral("--alias"), QLatin1String(alias)}));
        // A program that did not start or report its port leaves it at 0. Stopping here keeps the
        // scenario from running against it.
        for (const auto &program : m_programs)
            ASSERT_NE(program->port(), 0);
        seed();
    }

    void TearDown() override
    {
        // Logged out and detached before the database goes.
        for (const auto &program : m_programs)
            program->signalAndWait(SIGTERM);
        // Destroying a ServerProcess kills its program if it is still running after the bounded
        // wait, so none outlives the test.
        m_programs.clear();
        // TearDown also runs after a skipped or broken-off SetUp, when there may be no database to
        // drop.
        if (!m_database.isAttached())
            return;
        try {
            // Firebird refuses to drop a database that others are attached to, so this also checks
            // that both programs let go of it when they ended. The seeded rows go with the
            // database, so clear() is not needed here.
            m_database.drop();
        } catch (const EVelorDatabaseException &error) {
            ADD_FAILURE() << "the servers still hold the database: " << error.message().toStdString();
        }
    }

    const StaleCase &staleCase() const override { return GetParam(); }
    void runStatement(const QString &sql) override
    {
        FbTransaction transaction(m_database);
        FbStatement statement(m_database, transaction, sql);
        statement.execute(transaction);
        transaction.commit();
    }
    QString firstValue(const QString &sql) override
    {
        FbTransaction transaction(m_database, {.readOnly = true});
        FbStatement row(m_database, transaction, sql);
        row.execute(transaction);
        return row.next() ? row.value(0).toString() : QStringLiteral("(no row)");
    }
    // Agent 0 gets the program with alias STALEONE, agent 1 the one with STALETWO, in the order
    // SetUp started them.
    QString addressOf(int which) const override { return m_programs.at(size_t(which))->address(); }
    void logInto(TDMAppServerClient &manager, const QString &login) override
    {
        const QJsonArray answer =
            manager.SQLConnection()->Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(login));
        // The answer holds a result code, the session id and a message, with 0 for an accepted
        // login. Throwing on a refusal ends the Agent's construction, so no agent exists without a
        // session.
        if (answer.at(0).toInt() != 0)
            throw Exception(QStringLiteral("login failed: ") + answer.at(2).toString());
        manager.SetSessionID(answer.at(1).toString());
    }

    // Declared first and so destroyed last: the folder is removed only after the attachment and
    // the programs are gone.
    QTemporaryDir m_folder;
    FbAttachment m_database;
    std::vector<std::unique_ptr<ServerProcess>> m_programs;
};

TEST_P(StaleSaveAcrossServersTest, ASaveThroughTheSecondServerFromALoadOlderThanTheFirstServersSaveIsRefused)
{
    expectAStaleSaveRefusedAndNothingWritten();
}

TEST_P(StaleSaveAcrossServersTest, OfTwoSavesAtTheSameMomentThroughTwoServersExactlyOneIsStored)
{
    expectOneOfTwoSimultaneousSavesStored();
}

/// The cases named `names`, in the table's order.
std::vector<StaleCase> casesNamed(std::initializer_list<std::string_view> names)
{
    std::vector<StaleCase> chosen;
    for (const StaleCase &c : StaleCases) {
        // A name that matches no case is passed over without a message. The copies stay usable
        // because their pointers lead to string literals.
        if (std::find(names.begin(), names.end(), std::string_view(c.name)) != names.end())
            chosen.push_back(c);
    }
    return chosen;
}

// Only some kinds run here, as each test makes a database and starts two programs. They still
// cover a record's own row, a record form and nested rows.
INSTANTIATE_TEST_SUITE_P(RecordKinds, StaleSaveAcrossServersTest,
                         ::testing::ValuesIn(casesNamed({"Profile", "ProfileRecordForm", "Rescard", "Invoice",
                                                         "RescardTraveler"})),
                         [](const ::testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

} // namespace staleupdates
