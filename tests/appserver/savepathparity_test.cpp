/*
 * Makes the same edits in process, over the channel and over JSON, then compares the rows stored
 * by each path column by column. Keys, stamps and other columns that may rightly differ are left
 * out of that comparison, and the stamps are checked separately against the clock, the session's
 * user and the client's copy. The test of added profile rows compares the client's datasets with
 * the database instead. connect() replaces the fixture's one connection for each path, so a module
 * made on the previous connection must be gone by then; the tests ensure this by keeping modules
 * local to the loop body.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/field.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/iconfirm.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>
#include <map>

/*
 * A profile, a res card, an invoice and an activity saved through their real client modules in process, over the
 * application server's channel and over its JSON path store the same rows, and on each path the stamps
 * are the server's: its clock and its session's user, whatever the workstation holds, and the client's
 * copy of the row holds them after the save, so a second save from the same load goes through.
 */
namespace savepathparity {

constexpr qint64 Agency = 0;

// Answers yes so that no save waits for a dialog. Shown errors are dropped, so the tests rely on
// exceptions and on the stored rows to notice a failure.
class AnswerYes final : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &) override {}
};

enum class Path { InProcess, Channel, Json };

// The activity test also stores this text as MAILERID and pastes it into a query, so the names
// must differ from one another and contain no quote.
const char *pathName(Path path)
{
    switch (path) {
    case Path::InProcess:
        return "in process";
    case Path::Channel:
        return "over the channel";
    case Path::Json:
        return "over JSON";
    }
    // Reached only by a value outside the enum. Without a default label the compiler can warn when
    // a new path is missing from the switch.
    return "";
}

/// The stored row of `table` with key `key`: every column by name, values as text.
using StoredRow = std::map<QString, QString>;

class SavePathParityTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        clear();
        seedUsers(Agency);
        run(QStringLiteral("delete from USERSECURITYITEM"));
        // These rows serve the server's logins; the in-process session is granted its rights
        // separately in connect().
        for (const auto &[item, value] :
             {std::pair{2, 7}, {3, 7}, {4, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {5000, 1}})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, %2, %3)")
                    .arg(item)
                    .arg(value)
                    .arg(Agency));
        // Started for each test, and only after the users and rights are stored. The in-process
        // path does not connect to it, but the later paths of the same loop do.
        startServer(Agency, 60000);
    }

    void TearDown() override
    {
        // The connection may hold an open session and clients, so it is dropped before the rows
        // are deleted and the base fixture is torn down.
        m_connection.reset();
        clear();
        AppServerSessionTest::TearDown();
    }

    static void clear()
    {
        // Linking rows are deleted before the rows they refer to: ADDRINSTANCE holds an
        // ADDRESS_LINKNO and so goes before ADDRESS, and PROFILE goes last.
        for (const char *table :
             {"ACTDATETIME", "ACTIVITY", "INVOICE", "RESCARD", "CHANGELOG", "CC", "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    /// One workstation's connection on `path` and the user its saves are made as.
    struct Connection
    {
        // Declared first so that it is destroyed last: in process the manager holds a raw pointer
        // to this session. It stays empty on the network paths, just as methods stays empty in
        // process.
        Session session;
        std::unique_ptr<TDMAppServerClient> manager;
        std::unique_ptr<TDMLocalAppMethods> methods;
        QString user;
    };

    // Opens the given path and returns its manager, which the fixture owns. The reference is good
    // only until the next call or TearDown.
    TDMAppServerClient &connect(Path path)
    {
        // Assigning the still empty object destroys the previous connection here, before a new
        // session or login is opened.
        m_connection = std::make_unique<Connection>();
        Connection &made = *m_connection;
        if (path == Path::InProcess) {
            made.session = makeSession(Agency);
            grantEveryRecordRight(*made.session);
            made.manager = std::make_unique<TDMAppServerClient>();
            made.manager->Connect();
            made.manager->SetLocalDatabaseConnection(made.session.get());
            // The session's user need not be the one the network paths log in as, so it is read
            // back here and the tests compare user stamps with this field.
            made.user = made.session->AppUserName();
            return *made.manager;
        }
        const bool json = path == Path::Json;
        // JSON takes no TCP connection object; its manager is given a null one and is connected by
        // ConnectHTTP.
        made.manager =
            std::make_unique<TDMAppServerClient>(json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            made.manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            made.manager->Connect(serverAddress());
        made.methods = CreateClientDM<TDMLocalAppMethods>(made.manager.get());
        made.manager->SetLocalAppMethodsDM(made.methods.get());
        QString sessionId;
        QString message;
        // A failed login is recorded but does not stop the function, because ASSERT cannot be used
        // where a value is returned.
        EXPECT_EQ(made.methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                                      ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {},
                                      sessionId, message),
                  0)
            << message.toStdString();
        made.user = QStringLiteral("ADMIN01");
        return *made.manager;
    }

    // Reads all columns, so a column added to the table is compared without being listed here. A
    // missing row gives an empty map, on which at() throws. Null and empty text both become an
    // empty string and are not told apart.
    static StoredRow stored(const QString &table, const QString &keyColumn, qint64 key)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction,
                        QStringLiteral("select * from %1 where %2 = %3").arg(table, keyColumn).arg(key));
        row.execute(transaction);
        StoredRow values;
        if (!row.next())
            return values;
        // Names are put in upper case because the tests look columns up that way and the map's
        // keys are case-sensitive.
        for (int column = 0; column < row.columnCount(); ++column)
            values[row.columns().at(column).alias.toUpper()] = row.value(column).toString();
        return values;
    }

    /// A stored time as the UTC wall clock it holds.
    static QDateTime utc(const QString &text)
    {
        // Text such as 2031-05-06T09:30:00.000 carries no zone and is parsed as local time; the
        // rebuild keeps 09:30 and labels it UTC. Text that cannot be parsed gives an invalid time.
        const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
        return value.isValid() ? QDateTime(value.date(), value.time(), QTimeZone::utc()) : QDateTime();
    }

    /// Checks that stamp `column` of `row` holds a time of the server's clock between `from` and now.
    static void expectServerTime(const StoredRow &row, const char *column, const QDateTime &from)
    {
        const QDateTime stamp = utc(row.at(QLatin1String(column)));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(stamp.isValid()) << column;
        // One millisecond of slack on each side allows for rounding. The callers already step back
        // one more: a clock read at 10:00:00.500 gives a from of .499 and a lower limit of .498.
        EXPECT_GE(stamp.toMSecsSinceEpoch(), from.toMSecsSinceEpoch() - 1) << column;
        EXPECT_LE(stamp.toMSecsSinceEpoch(), QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() + 1) << column;
    }

    /// Checks that the client's copy of stamp `column` holds the stored time.
    static void expectTaken(const DataSet &main, const StoredRow &row, const char *column)
    {
        EXPECT_EQ(main.fieldByName(QLatin1String(column)).asDateTime().toMSecsSinceEpoch(),
                  utc(row.at(QLatin1String(column))).toMSecsSinceEpoch())
            << column;
    }

    /// The rows of every path must match the first path's in all columns but `varying`.
    static void expectSameRows(const std::vector<std::pair<Path, StoredRow>> &rows, const QStringList &varying)
    {
        ASSERT_FALSE(rows.empty());
        // The callers add rows in the order of Paths, so the reference is the row saved in
        // process.
        const StoredRow &first = rows.front().second;
        for (const auto &[path, row] : rows) {
            SCOPED_TRACE(pathName(path));
            // The loop below walks only the first row's columns, so an extra column in another row
            // would go unnoticed without this check on the size.
            ASSERT_EQ(row.size(), first.size());
            for (const auto &[column, value] : first) {
                // The names in varying must be in upper case, as stored() writes them.
                if (!varying.contains(column)) {
                    EXPECT_EQ(row.at(column), value) << column.toStdString();
                }
            }
        }
    }

    // InProcess stands first because expectSameRows measures the other paths against the first
    // row.
    static inline const Path Paths[] = {Path::InProcess, Path::Channel, Path::Json};

    AnswerYes m_confirm;
    RemoteServerList m_servers;
    std::unique_ptr<Connection> m_connection;
};

TEST_F(SavePathParityTest, ANewProfileSavedTwiceStoresTheSameRowOnEveryPathWithTheServersStamps)
{
    std::vector<std::pair<Path, StoredRow>> rows;
    for (const Path path : Paths) {
        SCOPED_TRACE(pathName(path));
        TDMAppServerClient &manager = connect(path);
        auto profile = CreateClientDM<TdmProfileClient>(&manager);
        // Taken before NewProfile, so a creation stamp counts as valid whether it is set when the
        // record is made or when it is saved.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        // The key returned here is already the final one: the stored row is looked up by it after
        // the save.
        const qint64 key = profile->NewProfile(QStringLiteral("C"));
        DataSet &main = profile->GetMainQueryDataset();
        // Whatever the workstation's clock and login say is not what is stored.
        main.fieldByName(QStringLiteral("MODIFYDATETIME")).setAsDateTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)));
        main.fieldByName(QStringLiteral("MODIFYBY")).setAsString(QStringLiteral("SOMEONE"));
        main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Parity Travel"));
        ASSERT_NO_THROW(profile->ApplyProfileUpdates());
        const StoredRow first = stored(QStringLiteral("PROFILE"), QStringLiteral("PROFILENO"), key);
        ASSERT_FALSE(first.empty());
        expectServerTime(first, "CREATIONDATE", before);
        expectServerTime(first, "MODIFYDATETIME", before);
        EXPECT_EQ(first.at(QStringLiteral("CREATEBY")), m_connection->user);
        EXPECT_EQ(first.at(QStringLiteral("MODIFYBY")), m_connection->user);
        // The dataset has not been reloaded, so a match means the save itself brought the stored
        // time back to the client.
        EXPECT_EQ(main.fieldByName(QStringLiteral("MODIFYDATETIME")).asDateTime().toMSecsSinceEpoch(),
                  utc(first.at(QStringLiteral("MODIFYDATETIME"))).toMSecsSinceEpoch());

        main.edit();
        main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Parity Travel Ltd"));
        main.post();
        ASSERT_NO_THROW(profile->ApplyProfileUpdates());
        const StoredRow second = stored(QStringLiteral("PROFILE"), QStringLiteral("PROFILENO"), key);
        EXPECT_EQ(second.at(QStringLiteral("NAME")), QStringLiteral("Parity Travel Ltd"));
        EXPECT_GE(utc(second.at(QStringLiteral("MODIFYDATETIME"))), utc(first.at(QStringLiteral("MODIFYDATETIME"))));
        // Compared as text: a later save must leave the creation stamp exactly as it was.
        EXPECT_EQ(second.at(QStringLiteral("CREATIONDATE")), first.at(QStringLiteral("CREATIONDATE")));
        rows.emplace_back(path, second);
    }
    // Each path creates its own profile at its own time, so key and times differ, and the user
    // columns follow the session of the path. The user stamps were checked above for each path.
    expectSameRows(rows, {QStringLiteral("PROFILENO"), QStringLiteral("CREATIONDATE"), QStringLiteral("MODIFYDATETIME"),
                          QStringLiteral("CREATEBY"), QStringLiteral("MODIFYBY"), QStringLiteral("INTERFACEID")});
}

// A record kind that is seeded by SQL and then edited through its module. As the names are pasted
// into queries, they must be plain identifiers.
struct EditedRecord
{
    const char *table;
    const char *keyColumn;
    /// The seed of the record; %1 its key.
    const char *seed;
    const char *textColumn;
    std::function<std::unique_ptr<TDMBaseLocalDSEditProvider>(TDMAppServerClient &, IConfirm &)> client;
};

// The invoice seed uses the key as INVOICENUMBER too, because the invoices of all paths stand in
// the table together and so get different numbers.
const EditedRecord EditedRecords[] = {
    {"RESCARD", "RESCARDNO",
     "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, AGENCY_LINKNO) values (%1, %1, 0, 'Lisbon', 0)",
     "TRIPTITLE",
     [](TDMAppServerClient &manager, IConfirm &) -> std::unique_ptr<TDMBaseLocalDSEditProvider> {
         return CreateClientDM<TdmRescardClient>(&manager);
     }},
    {"INVOICE", "INVOICENO",
     "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
     "PAYSTATUS_LINKCODE, INVOICEGROUP, AGENCY_LINKNO) values (%1, '2026-03-01', %1, 0, 'S', %1, 'O', 'Group', 0)",
     "INVOICEGROUP",
     [](TDMAppServerClient &manager, IConfirm &confirm) -> std::unique_ptr<TDMBaseLocalDSEditProvider> {
         return CreateClientDM<TDMLocalInvoice>(&manager, confirm);
     }},
};

TEST_F(SavePathParityTest, AResCardAndAnInvoiceSavedTwiceStoreTheSameRowsOnEveryPathWithTheServersStamp)
{
    // Runs on across kinds and paths without a reset: two kinds on three paths use 7401 to 7406.
    // Nothing is deleted between rounds, so starting again for the second kind would insert the
    // same profiles twice.
    qint64 key = 7400;
    for (const EditedRecord &record : EditedRecords) {
        SCOPED_TRACE(record.table);
        std::vector<std::pair<Path, StoredRow>> rows;
        for (const Path path : Paths) {
            SCOPED_TRACE(pathName(path));
            ++key;
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'C', 'Ann', 0)")
                    .arg(key));
            // Fills every %1 with the key, so the record links to the profile inserted just above.
            run(QString::fromLatin1(record.seed).arg(key));
            TDMAppServerClient &manager = connect(path);
            std::unique_ptr<TDMBaseLocalDSEditProvider> module = record.client(manager, m_confirm);
            module->LoadRecord(key);
            DataSet &main = module->GetMainQueryDataset();
            const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
            // The module is loaded once for both saves, so the second one depends on the state the
            // first left in the dataset.
            for (const char *text : {"First save", "Second save"}) {
                main.edit();
                main.fieldByName(QLatin1String(record.textColumn)).setAsString(QLatin1String(text));
                main.post();
                ASSERT_NO_THROW(module->ApplyUpdates(QStringLiteral("Record"))) << text;
            }
            const StoredRow row = stored(QLatin1String(record.table), QLatin1String(record.keyColumn), key);
            EXPECT_EQ(row.at(QLatin1String(record.textColumn)), QStringLiteral("Second save"));
            expectServerTime(row, "ROWSTAMP", before);
            EXPECT_EQ(main.fieldByName(QStringLiteral("ROWSTAMP")).asDateTime().toMSecsSinceEpoch(),
                      utc(row.at(QStringLiteral("ROWSTAMP"))).toMSecsSinceEpoch());
            rows.emplace_back(path, row);
        }
        // The link columns and the invoice number carry the key and so differ by path. A name that
        // a table lacks does no harm, since the list is consulted only for columns the row has.
        expectSameRows(rows, {QLatin1String(record.keyColumn), QStringLiteral("ROWSTAMP"),
                              QStringLiteral("PROFILE_LINKNO"), QStringLiteral("CLIENT_LINKNO"),
                              QStringLiteral("INVOICENUMBER")});
    }
}

TEST_F(SavePathParityTest, ANewResCardSavedTwiceIsCreatedOnTheServersDayOnEveryPath)
{
    // Gives each path its own profile, 7601 to 7603, by which the new res card can be found
    // without knowing its key.
    qint64 profileNo = 7600;
    std::vector<std::pair<Path, StoredRow>> rows;
    for (const Path path : Paths) {
        SCOPED_TRACE(pathName(path));
        ++profileNo;
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', 'Ann', 0)")
                .arg(profileNo));
        TDMAppServerClient &manager = connect(path);
        auto rescard = CreateClientDM<TdmRescardClient>(&manager);
        // Also fixes the earliest day that is accepted as the creation day further down.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        rescard->NewResCard();
        DataSet &main = rescard->GetMainQueryDataset();
        EXPECT_TRUE(main.fieldByName(QStringLiteral("CREATEDATE")).isNull()) << "the workstation sets no stamp";
        main.edit();
        main.fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(profileNo);
        main.fieldByName(QStringLiteral("TRIPTITLE")).setAsString(QStringLiteral("Porto"));
        main.post();
        ASSERT_NO_THROW(rescard->ApplyUpdates(QStringLiteral("Res Card")));
        const qint64 key = value(QStringLiteral("select RESCARDNO from RESCARD where PROFILE_LINKNO=%1").arg(profileNo))
                               .toLongLong();
        const StoredRow first = stored(QStringLiteral("RESCARD"), QStringLiteral("RESCARDNO"), key);
        ASSERT_FALSE(first.empty());
        // A res card keeps only the day it was created: the server's day, at 00:00, as the client holds it.
        const QDateTime created = utc(first.at(QStringLiteral("CREATEDATE")));
        EXPECT_EQ(created.time(), QTime(0, 0));
        // Either day is accepted so that a run across midnight passes: with before at 23:59:59 and
        // the save just after 00:00, the stored day is the later one. Relabelling the time as UTC
        // left its date unchanged, so it can be compared with local days.
        EXPECT_TRUE(created.date() == before.toLocalTime().date() || created.date() == QDate::currentDate())
            << created.toString(Qt::ISODate).toStdString();
        const QDateTime taken = main.fieldByName(QStringLiteral("CREATEDATE")).asDateTime();
        // Date and time are compared separately rather than as one instant, so the time zone
        // attached to the client's value does not matter.
        EXPECT_EQ(taken.date(), created.date());
        EXPECT_EQ(taken.time(), QTime(0, 0));

        main.edit();
        main.fieldByName(QStringLiteral("TRIPTITLE")).setAsString(QStringLiteral("Porto and Braga"));
        main.post();
        ASSERT_NO_THROW(rescard->ApplyUpdates(QStringLiteral("Res Card")));
        const StoredRow second = stored(QStringLiteral("RESCARD"), QStringLiteral("RESCARDNO"), key);
        EXPECT_EQ(second.at(QStringLiteral("TRIPTITLE")), QStringLiteral("Porto and Braga"));
        // The second save changes only the title and must not move the creation day.
        EXPECT_EQ(second.at(QStringLiteral("CREATEDATE")), first.at(QStringLiteral("CREATEDATE")));
        rows.emplace_back(path, second);
    }
    // PROFILE_LINKNO differs because each path has its own profile; the others are the key and the
    // stamps.
    expectSameRows(rows, {QStringLiteral("RESCARDNO"), QStringLiteral("PROFILE_LINKNO"), QStringLiteral("CREATEDATE"),
                          QStringLiteral("ROWSTAMP")});
}

TEST_F(SavePathParityTest, ANewActivityIsCreatedByTheServersClockAndSessionUserOnEveryPath)
{
    std::vector<std::pair<Path, StoredRow>> rows;
    for (const Path path : Paths) {
        SCOPED_TRACE(pathName(path));
        TDMAppServerClient &manager = connect(path);
        auto activity = CreateClientDM<TdmActivityClient>(&manager);
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        // Marks the activity with its path, so that it can be found again among those of the other
        // paths. The remaining arguments are the same for each path and cannot cause a difference
        // between the rows.
        const QString mailer = QString::fromLatin1(pathName(path));
        // The login named is whom the mailer is for; whoever saves it is its creator.
        ASSERT_NO_THROW(activity->InsertMailerRec(0, 0, QStringLiteral("Spring offers"), {QStringLiteral("Dear client")},
                                                  QDateTime(QDate(2026, 2, 3), QTime(8, 15), QTimeZone::utc()), mailer,
                                                  QStringLiteral("Newsletter"), {}, QStringLiteral("AGENT9")));
        // InsertMailerRec saves by itself: the row is found here although the test applies no
        // updates.
        const qint64 key =
            value(QStringLiteral("select ACTIVITYNO from ACTIVITY where MAILERID='%1'").arg(mailer)).toLongLong();
        const StoredRow row = stored(QStringLiteral("ACTIVITY"), QStringLiteral("ACTIVITYNO"), key);
        ASSERT_FALSE(row.empty());
        expectServerTime(row, "CREATEDATE", before);
        EXPECT_EQ(row.at(QStringLiteral("CREATEUSER")), m_connection->user);
        EXPECT_EQ(row.at(QStringLiteral("USERNAME")), QStringLiteral("AGENT9"));
        DataSet &main = activity->GetMainQueryDataset();
        // Read from the module's dataset without loading the activity again, so the values must
        // have come back with the save.
        expectTaken(main, row, "CREATEDATE");
        EXPECT_EQ(main.fieldByName(QStringLiteral("CREATEUSER")).asString(), m_connection->user);
        rows.emplace_back(path, row);
    }
    expectSameRows(rows, {QStringLiteral("ACTIVITYNO"), QStringLiteral("CREATEDATE"), QStringLiteral("CREATEUSER"),
                          QStringLiteral("MAILERID"), QStringLiteral("ROWSTAMP")});
}

TEST_F(SavePathParityTest, RowsAddedToAProfileTakeTheirStoredKeysAndNumberFromTheSaveAndSaveAgainOnEveryPath)
{
    // The card added below links to card type 0. clear() leaves CARDTYPE alone, so the row may
    // exist already and is inserted only when missing.
    if (value("select count(*) from CARDTYPE where CARDTYPENO = 0").toInt() == 0)
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card')");
    // Each path works on its own profile, 7501 to 7503, so the queries by PROFILE_LINKNO see the
    // rows of one path only.
    qint64 key = 7500;
    for (const Path path : Paths) {
        SCOPED_TRACE(pathName(path));
        ++key;
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', 'Keys Travel', 0)")
                .arg(key));
        TDMAppServerClient &manager = connect(path);
        auto profile = CreateClientDM<TdmProfileClient>(&manager);
        profile->LoadProfile(key, false);
        // An address with its billing role and a card, added in one save under temporary keys.
        DataSet &addresses = profile->dsAddress();
        addresses.append();
        addresses.fieldByName(QStringLiteral("ADDRESS1")).setAsString(QStringLiteral("4 Dock Rd"));
        addresses.post();
        // Kept so that the check before the save can prove the key was still a temporary one,
        // which is negative.
        const qint64 temporaryAddress = addresses.fieldByName(QStringLiteral("ADDRESSNO")).asLargeInt();
        DataSet &roles = profile->dsAddrInstance();
        roles.append();
        // The test sets no ADDRESS_LINKNO on the role; after the save the dataset must hold the
        // one that was stored.
        roles.fieldByName(QStringLiteral("ADDRTYPE_LINKNO")).setAsInteger(2);
        roles.post();
        DataSet &cards = profile->dsProfileCCFF();
        cards.append();
        cards.fieldByName(QStringLiteral("CCNUMBER")).setAsString(QStringLiteral("5500000000000004"));
        cards.fieldByName(QStringLiteral("CARDTYPE_LINKNO")).setAsLargeInt(0);
        cards.post();
        ASSERT_LT(temporaryAddress, 0);
        ASSERT_NO_THROW(profile->ApplyProfileUpdates());

        // Runs a query that yields a single value for this profile. The result is text, so keys
        // and counts are compared as strings.
        const auto storedText = [key](const char *sql) {
            return value(QString::fromLatin1(sql).arg(key)).toString();
        };
        // The profile was seeded without addresses, roles or cards, so the first row of each
        // dataset is the one added above.
        addresses.first();
        EXPECT_EQ(addresses.fieldByName(QStringLiteral("ADDRESSNO")).asString(),
                  storedText("select ADDRESSNO from ADDRESS where PROFILE_LINKNO = %1"));
        roles.first();
        EXPECT_EQ(roles.fieldByName(QStringLiteral("ADDRESS_LINKNO")).asString(),
                  storedText("select ADDRESS_LINKNO from ADDRINSTANCE where PROFILE_LINKNO = %1"));
        cards.first();
        EXPECT_EQ(cards.fieldByName(QStringLiteral("CCNO")).asString(),
                  storedText("select CCNO from CC where PROFILE_LINKNO = %1"));
        EXPECT_EQ(cards.fieldByName(QStringLiteral("CCNUMBER")).asString(),
                  storedText("select CCNUMBER from CC where PROFILE_LINKNO = %1"));
        // The check above would also pass if both sides held the number as typed; this one
        // requires the client to have taken over a different, stored form.
        EXPECT_NE(cards.fieldByName(QStringLiteral("CCNUMBER")).asString(), QStringLiteral("5500000000000004"));

        // The next save of the same rows updates them: nothing is added twice.
        addresses.edit();
        addresses.fieldByName(QStringLiteral("CITY")).setAsString(QStringLiteral("Harbourside"));
        addresses.post();
        cards.edit();
        cards.fieldByName(QStringLiteral("NAMEONACCT")).setAsString(QStringLiteral("KEYS TRAVEL"));
        cards.post();
        ASSERT_NO_THROW(profile->ApplyProfileUpdates());
        // Count and value are checked in one text: an update gives 1:Harbourside, while a second
        // insert of the address would give 2:Harbourside.
        EXPECT_EQ(storedText("select count(*) || ':' || max(CITY) from ADDRESS where PROFILE_LINKNO = %1"),
                  QStringLiteral("1:Harbourside"));
        EXPECT_EQ(storedText("select count(*) || ':' || max(NAMEONACCT) from CC where PROFILE_LINKNO = %1"),
                  QStringLiteral("1:KEYS TRAVEL"));
        // The role was not edited before the second save, and it must not be inserted again along
        // with the address and the card.
        EXPECT_EQ(storedText("select count(*) from ADDRINSTANCE where PROFILE_LINKNO = %1"), QStringLiteral("1"));
    }
}

} // namespace savepathparity
