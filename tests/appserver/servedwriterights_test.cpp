/*
 * Fills one database with matching records for two agencies, then calls served methods through
 * client connections and judges each call by its answer text and by the rows left behind. The list
 * of writing methods comes from the served declarations and hosted modules, and each name is
 * looked up among hand-written and generated cases, so a writing method without a case fails the
 * first test. Snapshots of whole tables are compared around the writes, and a test that changed
 * rows seeds again before later checks rely on them. Later tests cover links to the other agency's
 * records, provider loads, and reads that a login with rights may make. Card keys and the table
 * list are static per suite, and the keys must exist before seeding.
 */
#include "appserver/remotemethodtable.h"
#include "appserver/servedmethods.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "features/accounting/server/invoicemethods.h"
#include "features/accounting/server/journalmethods.h"
#include "features/inventory/server/inventorymethods.h"
#include "features/accounting/server/paymentmethods.h"
#include "features/activities/server/activitycalendarmethods.h"
#include "features/profiles/server/anonymizeprofilemethods.h"
#include "features/profiles/server/dupechecktypes.h"
#include "features/profiles/server/profiledupecheckmethods.h"
#include "features/profiles/server/profilemethods.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/security/server/appservermethods.h"
#include "features/security/server/userprofilemethods.h"
#include "features/settings/server/bankmethods.h"
#include "features/settings/server/velorsettingsmethods.h"
#include "server/servedmodulemethods.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "scenarioclient.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>
#include <memory>

/*
 * Two agencies in one database behind a running application server, and a
 * login of agency one whose every security item is 0. Every served method
 * declared as writing, and every provider's apply, is called by that login
 * over the remote-procedure channel and over JSON: each is refused with the
 * refusal of its record kind, and the database holds exactly what it held.
 */
namespace writerights {

using scenarioclient::Answer;
using scenarioclient::Path;
using scenarioclient::pathName;
using scenarioclient::ScenarioClient;

// The agency number is the leading part of the seeded record keys built by rec(), so a key shows
// whose record it is.
const qint64 AgencyOne = 1;
const qint64 AgencyTwo = 2;

// Decides what seedLogins writes for each security item of a login: Zero writes 0, All writes
// grantedValue(item).
enum class Items { Zero, All };

// One login to seed. loggedIn also reads the row back to send the agency that belongs to the user
// name.
struct Login {
    const char *name;
    qint64 key;
    qint64 agency;
    // Goes into the login's own row, apart from the security items. The two administrators below
    // have 0, the login without rights has 1.
    int authorization;
    Items items;
};

// The first two logins share an agency, so a different answer to the same call comes from their
// rights. The third has the rights of an administrator but belongs to the other agency, so its
// refusals on agency one's records come from the agency.
const Login Logins[] = {
    {"A1ZERO", 1301, AgencyOne, 1, Items::Zero},
    {"A1ADMIN", 1302, AgencyOne, 0, Items::All},
    {"A2ADMIN", 2302, AgencyTwo, 0, Items::All},
};

// Every item of this program and the back office's switch.
const int SecurityItems[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 49, 51, 52, 53, 54, 5000,
    // The main-menu right on the document templates.
    1113};

/// The value of `item` for a login with every right: read, write and delete on records, every feature enabled.
int grantedValue(int item)
{
    // Item 13 gives 7, the three record rights together; item 16 gives 1, a feature switched on;
    // item 39 gives 0, because there a 1 would limit the login instead of granting it something.
    if (item <= 13)
        return 7;
    // Own-only limits, the branch limit and masked card numbers stay off.
    return item == 39 || item == 40 || item == 41 || item == 49 || item == 51 ? 0 : 1;
}

// Both names must be spelled as in Logins: loginNamed compares them exactly and throws for a name
// it does not find.
const QString ZeroLogin = QStringLiteral("A1ZERO");
const QString AdminLogin = QStringLiteral("A1ADMIN");

/// The key of record `offset` of `agency`.
constexpr qint64 rec(qint64 agency, int offset)
{
    // rec(2, 41) is 2 * 100000 + 41 = 200041. Offsets have to stay below 100000, or the keys of
    // agency one would run into those of agency two. sharedMethodCases relies on this layout when
    // it turns a key of one agency into the key of the other.
    return agency * 100000 + offset;
}
// The lowest offset used in PROFILE. firstKeyOf takes the smallest key of a table, so it finds
// this corporate client, and the delete refusal listed for TdmServerProfile depends on that. A new
// profile with a lower offset would change which refusal is met.
constexpr int ClientProfile = 10;
constexpr int TravelerProfile = 11;
// Linked to TravelerProfile by a PROFILEPASSENGER row.
constexpr int LinkedPassenger = 12;
// Has no PROFILEPASSENGER row in the seed, so the linking calls have a pair that does not exist
// yet and a link that gets through shows up as a new row.
constexpr int LoosePassenger = 13;
constexpr int GroupRow = 15;
constexpr int VendorProfile = 20;
constexpr int Card = 30;
constexpr int Rescard = 40;
constexpr int Reservation = 41;
constexpr int RescardPassenger = 42;
constexpr int Branch = 50;
constexpr int Invoice = 60;
constexpr int Booking = 61;
constexpr int Payment = 70;
constexpr int PaymentDetail = 71;
constexpr int Entry = 80;
constexpr int EntryLine = 81;
constexpr int Ledger = 82;
// A type number used as it stands, the same for both agencies, and not an offset for rec(). VoidJE
// and InsertJE take it where other calls take a record key.
constexpr int EntryType = 1;
constexpr int Bank = 90;
constexpr int ConvRate = 100;
constexpr int RegionTaxRate = 101;
constexpr int TravelType = 102;
constexpr int LookupCategory = 103;
constexpr int LookupItem = 104;
constexpr int HeaderFooter = 105;
constexpr int City = 106;
// A view shared by every login of the agency, of the profile manager.
constexpr int SharedView = 110;
// A reminder e-mailed to its login's calendar once.
constexpr int SentReminder = 111;
// A note on the agency's client and its res card.
constexpr int LinkedNote = 112;
constexpr int InventoryRecord = 120;
constexpr int InventoryDetailRecord = 121;
// An agency setting clients read (the card key settings of each agency stay as its first session made them).
constexpr int PlainSetting = 5001;
// Marketing codes are shared by the agencies.
constexpr qint64 MarketingCategory = 9900;
// Used without rec(), so the PROFILEMARKETING rows of both agencies name this same code.
constexpr qint64 MarketingCode = 9901;

/// What a record of `agency` is called; a login that may not read the record never sees it.
QString secret(qint64 agency, const char *what)
{
    // secret(1, "Client") is "A1 Secret Client". The agency in the text tells whose record leaked
    // when it turns up in an answer. The result is pasted between quotes into SQL, so `what` must
    // not hold an apostrophe.
    return QStringLiteral("A%1 Secret %2").arg(agency).arg(QLatin1String(what));
}
QString locator(qint64 agency)
{
    // locator(1) is "LOC1XYZ". The seed stores it as the trip locator of the agency's res card,
    // and secretsOf looks for it beside the names.
    return QStringLiteral("LOC%1XYZ").arg(agency);
}
QString interfaceId(qint64 agency)
{
    // The seed gives this to the corporate client alone, so finding it in an answer points to that
    // profile.
    return QStringLiteral("SECRETID%1").arg(agency);
}

// The tables the seed fills, in an order their rows can be deleted in.
const char *const SeededTables[] = {"CHANGELOG", "PROFILEMARKETING", "MARKETING", "MARKETINGCODE",
    "MARKETINGCATEGORY", "CC", "PROFILEPASSENGER", "RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD", "INVENTORY", "PAYDTL",
    "PAYMENT", "BOOKING", "INVOICE", "JEDTL", "JE", "GL", "BANK_CHECKNO", "BANK", "CONVRATE", "FARECODE",
    "REGIONTAXRATE", "TRAVELTYPE", "KSPLOOKUPITEM", "KSPLOOKUPCAT", "REPORTHEADERFOOTER", "CITY", "VIEWS", "LUMRPUB", "PASSENGER",
    "PROFILE", "BRANCH", "ACTIVITY", "USERSECURITYITEM", "USERPROFILE"};

QString compact(const QJsonObject &object)
{
    // Compact form puts the object on one line, the shape used here for both deltas and load
    // requests.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// A named delta of one entry ({"insert": …}, {"update": …} or {"delete": …}).
QString deltaOf(const QString &kind, const QJsonObject &row)
{
    // deltaOf("delete", {"BANKNO": 100090}) gives {"rows":[{"delete":{"BANKNO":100090}}]}: one
    // entry whose only member names the kind of change.
    return compact(QJsonObject{{QStringLiteral("rows"), QJsonArray{QJsonObject{{kind, row}}}}});
}

/// The lines of `after` that `before` has not and the other way round, for a failure message.
std::string differenceOf(const QStringList &before, const QStringList &after)
{
    // An updated row appears twice in the result, its new line marked with + and its old line with
    // -. An inserted row has just the + line, a deleted one just the - line.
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

/// One call of the walk and the refusal it must meet.
struct WriteCase {
    /// "Class.Method" as the walk names it.
    QString method;
    // Receives the client when it is called, so one case can run over either path and as whichever
    // login the test holds. What it needs besides is captured by value, because it outlives the
    // function that built it.
    std::function<Answer(ScenarioClient &)> call;
    /// The texts of which the refusal carries one.
    QStringList refusals;
    /// Set where the call may answer: why it writes nothing all the same.
    QString writesNothingBecause = {};
};

// These texts are searched for inside the answer, so the answer may say more around them, but the
// wording and the letter case must match what the server sends.
const QString NoProfileWrite = QStringLiteral("No permission to insert/update profiles.");
const QString NoProfileDelete = QStringLiteral("No permission to delete profiles.");
const QString NoProfileView = QStringLiteral("No permission to view profiles.");
const QString NoDocTemplateWrite = QStringLiteral("No permission to insert/update document templates.");
const QString NoDocTemplateDelete = QStringLiteral("No permission to delete document templates.");
const QString NoRescardWrite = QStringLiteral("No permission to insert/update res cards.");
const QString NoRescardDelete = QStringLiteral("No permission to delete res cards.");
const QString NoRescardView = QStringLiteral("No permission to view res cards.");
const QString NoInvoiceWrite = QStringLiteral("No permission to insert/update invoices.");
const QString NoInvoiceVoid = QStringLiteral("No permission to void invoices.");
const QString NoJournalWrite = QStringLiteral("No permission to insert/update journal entries.");
const QString NoJournalVoid = QStringLiteral("No permission to void journal entries.");
const QString NoReceipt = QStringLiteral("No permission to issue receipts.");
const QString NoPaymentVoid = QStringLiteral("No permission to void payments.");
const QString NoBankChange = QStringLiteral("No permission to change bank accounts.");
const QString NoSettingsChange = QStringLiteral("No permission to change settings.");
const QString NoInventoryWrite = QStringLiteral("No permission to insert/update inventory.");
const QString NoInventoryDelete = QStringLiteral("No permission to delete inventory.");
const QString NoInventoryView = QStringLiteral("No permission to view inventory.");
const QString NoActivityWrite = QStringLiteral("No permission to insert/update activities.");
// Expected where a write on the caller's own record names a record of the other agency as its
// partner.
const QString NoSuchLink = QStringLiteral("The linked record does not exist.");
// Expected where the record asked for is itself out of reach. A number no record has and a number
// of the other agency are to give this same text.
const QString NotFound = QStringLiteral("Record Not Found.");
const QString LockedViews = QStringLiteral("The Global views of this manager are locked for your login.");
const QString OnlySysdba = QStringLiteral("Only SYSDBA can change security settings.");

/*
 * One database with two agencies, seeded once per suite: profiles with a
 * traveler, a card and a group, a res card with a reservation and a
 * traveler, a branch, an invoice with a booking, a payment, a journal entry,
 * a bank account and a row of each settings table, for each agency.
 */
class ServedWriteRightsBase : public AppServerSessionTest {
public:
    // The order matters: the base class sets up first, then each agency's key is fetched, then the
    // rows are written, because the login rows are built with those keys.
    static void SetUpTestSuite()
    {
        AppServerSessionTest::SetUpTestSuite();
        // The first session of each agency makes its card key; the password hashes need it.
        s_keys[AgencyOne] = agencyKey(AgencyOne);
        s_keys[AgencyTwo] = agencyKey(AgencyTwo);
        // Comes after both keys are stored: seedLogins reads them with at(), which throws for an
        // agency that has none.
        seed();
    }

    /**
     * The delta a client sends after loading record `key` of the dataset
     * module `serverClass` as an administrator of agency one and changing
     * its first text column the module writes.
     */
    static QString editedDelta(const QString &serverClass, qint64 key)
    {
        // This session is made inside the test and does not go through the server or the login
        // under test. The row can therefore be loaded with full rights even when the login that
        // sends the delta afterwards has none.
        Session session = makeSession(AgencyOne);
        session->SetUserAuthorization(0);
        grantEveryRecordRight(*session);
        auto module = RemoteMethodTable::createModule(serverClass);
        module->SetDatabaseDM(session.get());
        // The reference cast throws std::bad_cast for a module that is not an updatable dataset.
        // The caller in sharedMethodCases catches it and reports that no delta could be made.
        auto &dataset = dynamic_cast<TdmServerBaseUpdateDataset &>(*module);
        DataSet packet;
        // For the first client of agency one the request reads {"recNo": 100010}.
        TDatasetJSONConverter::JSONToDataset(dataset.GetDataJSON(QStringLiteral("{\"recNo\": %1}").arg(key)), packet);
        // A row not loaded by its number (a text key, a setting kept from clients): the agency's rows as listed.
        if (packet.isEmpty())
            TDatasetJSONConverter::JSONToDataset(dataset.GetDataJSON(QStringLiteral("{}")), packet);
        const TVelorFieldDefs &defs = dataset.VelorFieldDefs();
        // The session is no longer needed once the rows are in `packet`. `defs` still refers to
        // the module's own definitions, so the module itself has to live until the loop below is
        // done.
        module->SetDatabaseDM(nullptr);
        // The edit is made in a copy of the loaded rows, and the delta is built from that copy, as
        // on the client side.
        DataSet rows;
        CopyToClientDataset(packet, rows);
        // A column with even one of these flags is passed over, since the test below looks for any
        // common bit. A column must be free of them all to be edited.
        const TVelorFieldFlagsSet unwritten = tffPKField | tffReadOnly | tffCalculated | tffSelectOnly | tffCustom
            | tffInsertOnly | tffDefault | tffEncrypted | tffHidden | tffUpdateCustom | tffAutoAssign;
        rows.first();
        // Walks the columns in the order of the definitions, on the first row alone. With no row
        // loaded the body does not run, and the function ends in the exception below.
        for (int i = 0; !rows.eof() && i < defs.count(); ++i) {
            const TVelorFieldDef &def = defs.at(i);
            Field *field = rows.findField(def.Name());
            const bool text = def.DataType() == ftString || def.DataType() == ftWideString || def.DataType() == ftMemo
                || def.DataType() == ftWideMemo;
            // A defined column may be absent from the loaded rows; findField then gives null,
            // which has to be ruled out before the field is used.
            if (!field || (def.Flags() & unwritten) || !text)
                continue;
            rows.edit();
            // Choosing between two letters makes sure the value really changes: "W" becomes "V",
            // and everything else, an empty text too, becomes "W". Writing the value already there
            // would leave nothing to send. One letter also fits the shortest text column.
            field->setAsString(field->asString() == u"W" ? QStringLiteral("V") : QStringLiteral("W"));
            rows.post();
            // The first column that yields a delta ends the search. Without a delta the loop goes
            // on to the next column.
            if (const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(rows))
                return JSONToString(delta->value);
        }
        // Reached when no row was loaded or no column qualified. Throwing keeps a call with an
        // empty delta from being taken for a tested write.
        throw Exception(QStringLiteral("no text column of %1 %2 to change").arg(serverClass).arg(key));
    }

    /// The first column of the first row of a committed read.
    static QVariant read(const QString &sql) { return value(sql); }
    // Names are compared as given, so callers pass them in upper case or as the system tables hold
    // them; tableOf converts its table name before asking.
    static bool hasColumn(const QString &table, const QString &column) { return columns(table).contains(column); }

    static void TearDownTestSuite()
    {
        // The list belongs to the database of this suite. Cleared, it is read again by the next
        // suite that uses this class.
        s_tables.clear();
        AppServerSessionTest::TearDownTestSuite();
    }

protected:
    void TearDown() override
    {
        // Each client was built on *m_server, so the clients have to go before the base class
        // tears down what they use.
        m_clients.clear();
        AppServerSessionTest::TearDown();
    }

    void startServerOf(qint64 agency)
    {
        // Both login delays are cut to 1 ms, so that the many logins of these tests add hardly any
        // waiting. The server is started for one agency, while each client sends the agency of its
        // own login.
        AppServerSettings settings;
        settings.loginDelayMs = 1;
        settings.maxLoginDelayMs = 1;
        settings.httpRunningAfterMs = 60000;
        startServer(agency, settings);
    }

    /// A client of `path` logged in as `user`; raises when the login is refused.
    ScenarioClient &loggedIn(Path path, const QString &user)
    {
        // Held through unique_ptr, so the reference returned here stays good when a second login
        // makes the vector grow. DocumentReadRightsTest logs in two clients in one test.
        m_clients.push_back(std::make_unique<ScenarioClient>(path, *m_server));
        ScenarioClient &client = *m_clients.back();
        const Login &login = loginNamed(user);
        const Answer answer = client.login(user, ChannelPassword, 2000, login.agency, databasePath());
        // Throwing ends the test at once. Calls on a client that never got in could be refused as
        // well, and a test that accepts any plain refusal would pass for the wrong reason.
        if (answer.refused)
            throw Exception(QStringLiteral("the login of %1 was refused: %2").arg(user, answer.text));
        return client;
    }

    static const Login &loginNamed(const QString &name)
    {
        // Compares exactly and returns a reference into the static table, so the result stays good
        // for the whole run.
        for (const Login &login : Logins) {
            if (name == QLatin1String(login.name))
                return login;
        }
        throw Exception(QStringLiteral("no seeded login ") + name);
    }

    /// The tables of the database (views and system tables aside), read once.
    static const QStringList &userTables()
    {
        // An empty list stands for "not read yet", so the query runs once and later calls return
        // the stored names.
        if (s_tables.isEmpty()) {
            FbTransaction transaction(database(), {.readOnly = true});
            // Firebird pads the names in its system tables with blanks, hence the trim; a padded
            // name would not equal the plain one elsewhere. The condition on RDB$VIEW_BLR leaves
            // out views, whose rows would repeat those of their tables.
            FbStatement query(database(), transaction,
                QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                               "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1"));
            query.execute(transaction);
            while (query.next())
                s_tables << query.value(0).toString();
        }
        return s_tables;
    }

    /// Every row of every table, one line each: what a refused call must leave as it found it.
    static QStringList databaseRows()
    {
        // Covers rows and nothing else: a number drawn from a generator leaves no trace here
        // unless a row stores it.
        return rowsWhere([](const QString &) { return true; }, {});
    }

    /// Every row of agency `agency` in the tables that keep an agency, one line each.
    static QStringList agencyRows(qint64 agency)
    {
        // The choice of tables and the condition belong together: on a table without AGENCY_LINKNO
        // the condition would make the statement fail.
        return rowsWhere([](const QString &table) { return hasColumn(table, QStringLiteral("AGENCY_LINKNO")); },
            QStringLiteral(" where AGENCY_LINKNO = %1").arg(agency));
    }

    /// The rows of the tables `chosen` picks, read with `condition` after each table's name, one line each.
    static QStringList rowsWhere(const std::function<bool(const QString &)> &chosen, const QString &condition)
    {
        QStringList lines;
        // A new transaction for each snapshot, so that it sees what the server has committed since
        // the last one.
        FbTransaction transaction(database(), {.readOnly = true});
        for (const QString &table : userTables()) {
            if (!chosen(table))
                continue;
            // `condition` is appended straight after the table name, so it has to be empty or
            // begin with a space.
            FbStatement query(database(), transaction, QStringLiteral("select * from ") + table + condition);
            query.execute(transaction);
            while (query.next()) {
                QStringList values;
                for (int column = 0; column < query.columnCount(); ++column) {
                    const QVariant value = query.value(column);
                    // Null gets a word of its own, because toString() would turn it into the same
                    // empty text as an empty string, and a change from one to the other would go
                    // unseen.
                    if (!value.isValid() || value.isNull())
                        values << QStringLiteral("NULL");
                    else if (value.metaType() == QMetaType::fromType<Currency>())
                        values << value.value<Currency>().toString();
                    else if (value.metaType() == QMetaType::fromType<QByteArray>())
                        values << QString::fromLatin1(value.toByteArray().toHex());
                    else
                        values << value.toString();
                }
                // The table name leads the line, so equal values in two tables stay apart and a
                // failure message says where the change is.
                lines << table + QStringLiteral(": ") + values.join(u'|');
            }
        }
        // The select has no order, so the database may return the same rows in another sequence.
        // Sorting makes two snapshots of unchanged rows equal.
        lines.sort();
        return lines;
    }

    static void seedLogins()
    {
        for (const Login &login : Logins) {
            // The login row is built with the key of the login's agency, so s_keys must hold that
            // agency by now.
            run(userInsert(
                login.key, QLatin1String(login.name), login.authorization, login.agency, s_keys.at(login.agency)));
            // A row is written for each item even when its value is 0, so the missing rights of
            // A1ZERO are stated and do not hang on how an absent item is read. For item 5 it gets
            // 0, while the administrators get 7.
            for (const int item : SecurityItems)
                run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                   "FIELDINTVALUE, AGENCY_LINKNO) values (%1, %2, 0, %3, %4)")
                        .arg(login.key)
                        .arg(item)
                        .arg(login.items == Items::Zero ? 0 : grantedValue(item))
                        .arg(login.agency));
        }
    }

    static void seedAgency(qint64 a)
    {
        // Returns text because the form of arg() that takes several values at once accepts strings
        // only; whole numbers are added by separate arg() calls. For agency two, key(Invoice) is
        // "200060".
        const auto key = [a](int offset) { return QString::number(rec(a, offset)); };
        const QString agency = QString::number(a);
        // A record stands ahead of the rows that name it: profiles and travelers before their
        // link, the branch before the res card and the invoice, the invoice before its booking and
        // payment detail, the ledger and entry before the entry line. Put a new row after
        // everything it refers to.
        const QStringList rows = {
            QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                           "values (%1, 'C', '%2', '%3', %4)")
                .arg(key(ClientProfile), secret(a, "Client"), interfaceId(a), agency),
            QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'I', '%2', %3)")
                .arg(key(TravelerProfile), secret(a, "Leisure"), agency),
            QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'V', '%2', %3)")
                .arg(key(VendorProfile), secret(a, "Vendor"), agency),
            QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                           "values (%1, '%2', 'Pat', 'Secret', %3)")
                .arg(key(LinkedPassenger), secret(a, "Passenger"), agency),
            QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, '%2', %3)")
                .arg(key(LoosePassenger), secret(a, "Loose"), agency),
            QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3)")
                .arg(key(TravelerProfile), key(LinkedPassenger), agency),
            QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values "
                           "(%1, %2, '************1111', %3)")
                .arg(key(Card), key(ClientProfile), agency),
            QStringLiteral("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, "
                           "MARKETINGVALUE, AGENCY_LINKNO) values (%1, %2, 1, 'OLD', %3)")
                .arg(key(GroupRow), key(ClientProfile), agency),
            QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                           "values (%1, %2, 'N', %3)")
                .arg(key(ClientProfile))
                .arg(MarketingCode)
                .arg(agency),
            QStringLiteral("insert into BRANCH (BRANCHNO, NAME, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, "
                           "AGENCY_LINKNO) values (%1, 'Main', 500, 900, '7000', %2)")
                .arg(key(Branch), agency),
            QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, TRIPLOCATOR, "
                           "TRIPENDDATE, BRANCH_LINKNO, AGENCY_LINKNO) values (%1, %2, 0, '%3', '%4', "
                           "'2001-01-02 00:00:00', %5, %6)")
                .arg(key(Rescard), key(ClientProfile), secret(a, "Trip"), locator(a), key(Branch), agency),
            QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                           "AGENCY_LINKNO) values (%1, %2, %3, %4)")
                .arg(key(Reservation), key(Rescard), key(VendorProfile), agency),
            QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, "
                           "PASSNAME, AGENCY_LINKNO) values (%1, %2, %3, '%4', %5)")
                .arg(key(RescardPassenger), key(Rescard), key(LinkedPassenger), secret(a, "Passenger"), agency),
            QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2024-03-01', 401, %2, "
                           "'I', %3, %4)")
                .arg(key(Invoice), key(Branch), key(ClientProfile), agency),
            QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, PASSENGERNAME, "
                           "AGENCY_LINKNO) values (%1, %2, %3, '%4', %5)")
                .arg(key(Booking), key(Invoice), key(VendorProfile), secret(a, "Passenger"), agency),
            QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AMOUNT, AGENCY_LINKNO) values "
                           "(%1, %2, 1500, %3)")
                .arg(key(Payment), key(ClientProfile), agency),
            QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, "
                           "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %2, %3, 1500, 'C', %4)")
                .arg(key(PaymentDetail), key(Payment), key(Invoice), agency),
            QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, 'Sales', %2)")
                .arg(key(Ledger), agency),
            QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, AGENCY_LINKNO) values "
                           "(%1, %2, '2024-03-01', %3)")
                .arg(key(Entry))
                .arg(EntryType)
                .arg(agency),
            QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                           "AGENCY_LINKNO) values (%1, 1, %2, %3, 1500, %4)")
                .arg(key(EntryLine), key(Entry), key(Ledger), agency),
            QStringLiteral("insert into BANK (BANKNO, NAME, CURRCODE, ISACTIVE, ACCOUNTNO, AGENCY_LINKNO) values "
                           "(%1, 'A%2 Bank', 'EUR', 'Y', '000%2', %2)")
                .arg(key(Bank), agency),
            QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (%1, %2, 100)")
                .arg(key(Bank), agency),
            QStringLiteral("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                           "values (%1, '2024-03-01', 15000, 'USD', 'EUR', %2)")
                .arg(key(ConvRate), agency),
            QStringLiteral("insert into FARECODE (FARECODE, FAREDESC, AGENCY_LINKNO) values ('Q%1', 'Fare', %1)")
                .arg(agency),
            QStringLiteral("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, "
                           "AGENCY_LINKNO) values (%1, 'ON', 'CA', 'GST', 500, %2)")
                .arg(key(RegionTaxRate), agency),
            QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (%1, 'Air', %2)")
                .arg(key(TravelType), agency),
            QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, ISFREEFLOW, MAXLEN, "
                           "AGENCY_LINKNO) values (%1, 'Seats', 'Y', 20, %2)")
                .arg(key(LookupCategory), agency),
            QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, "
                           "AGENCY_LINKNO) values (%1, %2, 'Aisle', %3)")
                .arg(key(LookupItem), key(LookupCategory), agency),
            QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, DESCRIPTION, AGENCY_LINKNO) values "
                           "(%1, 'Letterhead', %2)")
                .arg(key(HeaderFooter), agency),
            QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(%1, 'Plain', 'plain', %2)")
                .arg(PlainSetting)
                .arg(agency),
            // Both agencies imprint the same branch number, agent and publication: the agency is a part of the key.
            QStringLiteral("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, "
                           "AGENCY_LINKNO) values (%1, 0, 1, '%2', %3)")
                .arg(rec(AgencyOne, Branch))
                .arg(secret(a, "Imprint"), agency),
            QStringLiteral("insert into VIEWS (VIEWNO, TYPEID, TITLE, SORTNO, AGENCY_LINKNO) values (%1, 100, "
                           "'Shared', 1, %2)")
                .arg(key(SharedView), agency),
            QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, 4, %3)")
                .arg(key(InventoryRecord), key(VendorProfile), agency),
            QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                           "values (%1, %2, 2, %3)")
                .arg(key(InventoryDetailRecord), key(InventoryRecord), agency),
            QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, "
                           "AGENCY_LINKNO) values (%1, 'YQ%2', 'Town', 'ON', 'CA', 'A', %2)")
                .arg(key(City), agency),
            QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ICALSEQUENCE, AGENCY_LINKNO) "
                           "values (%1, 0, 0, %2)")
                .arg(key(SentReminder), agency),
            QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ICALSEQUENCE, PROFILE_LINKNO, "
                           "RESCARD_LINKNO, SUBJECT, AGENCY_LINKNO) values (%1, 1, 0, %2, %3, 'Call back', %4)")
                .arg(key(LinkedNote), key(ClientProfile), key(Rescard), agency),
        };
        for (const QString &row : rows)
            run(row);
    }

    // Brings the database back to the known rows, and tests call it again after a change. It may
    // run while a client is logged in: the logins are deleted too, but come back with the same
    // keys, names and agencies.
    static void seed()
    {
        // Deletes whole tables for both agencies, including rows that the called methods added.
        // Rows that are referred to go after the rows that refer to them.
        for (const char *table : SeededTables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Two setting numbers survive each seeding. The rest goes, so that seedAgency can insert
        // PlainSetting again for both agencies.
        run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO not in (47, 48)"));
        seedLogins();
        // The shared category and its code are inserted before the agencies, because seedAgency
        // writes a PROFILEMARKETING row that names the code.
        run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (%1, 'Interests', 1)")
                .arg(MarketingCategory));
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (%1, %2, 'Golf')")
                .arg(MarketingCode)
                .arg(MarketingCategory));
        seedAgency(AgencyOne);
        seedAgency(AgencyTwo);
    }

    std::vector<std::unique_ptr<ScenarioClient>> m_clients;
    // Filled once in SetUpTestSuite and read at each seeding, so that seeding again uses the same
    // key for the agency's logins.
    static inline std::map<qint64, CipherKey> s_keys;
    static inline QStringList s_tables;
};

// --- the walk over every writing method --------------------------------------------------------

/// Every served method declared as writing, "Class.Method", and the apply of every provider that saves.
QStringList writingMethods()
{
    // Taken from the declarations and not from a list kept here, so a method newly declared as
    // writing joins the tests by itself. A name looks like "TdmServerRescard.DeleteRescard".
    QStringList names;
    forEachServedMethod([&names](const ServedMethod &method, const QString &className) {
        // A writing method that is not served remotely is left out, as a client has no way to call
        // it.
        if (method.writes && method.servedRemotely)
            names << className + u'.' + QLatin1String(method.name);
    });
    // Adds the apply of the two provider kinds that save. The read-only providers have nothing to
    // apply and are not added.
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        if (module.kind == RemoteModuleKind::Provider || module.kind == RemoteModuleKind::EditProvider)
            names << module.className + u'.' + QLatin1String(RemoteProvider::ApplyUpdatesMethod);
    }
    // A name may be collected more than once; without this the method would be called and counted
    // again. The sort fixes the order of the calls from run to run.
    names.removeDuplicates();
    names.sort();
    return names;
}

/**
 * The modules whose writes every login makes for itself: the column layouts
 * of the manager grids, written with each login's own saved views, and the
 * internet manager's web links and the supplier logins (another user's are
 * refused by the module itself), and the cross-reference rows a login's reports write under their own report IDs.
 */
const char *const OpenModules[] = {"TdmColumnsServer", "TdmURLsServer", "TdmUserTidewireServer",
                                   "TdmProfileCrossRefServer"};

bool isOpen(const QString &method)
{
    // The dot is part of the comparison, so "TdmURLsServer" does not match a class whose name
    // merely starts that way. It also means that a bare class name never matches: pass "Class." or
    // "Class.Method".
    return std::any_of(std::begin(OpenModules), std::end(OpenModules),
        [&](const char *module) { return method.startsWith(QLatin1String(module) + u'.'); });
}

/// What a module refuses a login without rights, for its records' writes and deletes.
struct ModuleRefusal {
    // Compared in full by refusalOf, so it must be the exact class name under which the module is
    // hosted.
    const char *className;
    QString write;
    QString remove;
    /// The refusal of opening an edit session, where the read right comes first.
    QString read = {};
};

// The settings and look-up tables: every login reads them, only an administrator changes them.
const char *const SettingsModules[] = {"TdmBatchServer", "TdmServerCityCode", "TdmServerCurrencyConv", "TdmServerFareCode",
    "TdmServerGlobalSettings", "TdmServerHeaderFooter", "TdmServerLookupItem", "TdmServerRegionTaxRate",
    "TdmServerTravelType", "TdmVelorSettingsServer", "TdmServerBranch", "TdmBranchServer", "TdmSelectBranchServer",
    "TdmClientSurveyMarketingServer", "TdmDashReportsServer", "TdmDashSettingsServer", "TdmPrivateLabelServer", "TdmPrivLabelSegCodesServer", "TdmReportHeaderFooterServer",
    "TdmActivityMandatoryServer", "TdmAirMealsServer", "TdmCardServer", "TdmCCNOLookupServer",
    "TdmCityStateZipServer", "TdmDestByRegionServer", "TdmEmailSignatureServer", "TdmGroupsServer",
    "TdmGroupTypeSettingsServer", "TdmHomeHostServer", "TdmLabelServer", "TdmMarketingCategoriesServer",
    "TdmMarketingCodesServer", "TdmMoreFieldCatsServer", "TdmMoreFieldItemsServer", "TdmNewProfDefaultServer",
    "TdmNewRescardDefaultServer", "TdmNewResCardMoreFieldDefaultServer", "TdmPNRSettingsServer",
    "TdmProfileMandatoryServer", "TdmRailServer", "TdmRegionServer", "TdmRescardMandatoryMFServer",
    "TdmRescardMandatoryServer", "TdmRescardMoreFieldCatsServer", "TdmRescardMoreFieldItemsServer",
    "TdmServerTidewireProviders", "TdmTWProviderServer", "TdmSpecialDateTypeServer", "TdmSyncServer", "TdmTravelCatDefaultsServer",
    "TdmLumrPubServer"};

/**
 * The refusals of the modules of records whose shared saves and deletes the
 * walk calls: the right of the records' kind.
 */
const QList<ModuleRefusal> &moduleRefusals()
{
    // Each row gives the refusal of a save, then that of a delete. The two differ where the kind
    // has a right for each, as with profiles, and are equal where one right covers both, as with
    // bank accounts.
    static const QList<ModuleRefusal> table = {
        {"TdmServerActivity", NoActivityWrite, QStringLiteral("ACTIVITY delete permissions denied")},
        {"TdmServerBank", NoBankChange, NoBankChange},
        {"TdmServerNewProfile", NoProfileWrite, NoProfileDelete},
        // The walk deletes the agency's first profile, its corporate client.
        {"TdmServerProfile", NoProfileWrite, QStringLiteral("No permission to delete Corporate profiles")},
        {"TdmSelectProfileServer", NoProfileWrite, NoProfileWrite},
        {"TdmServerRescard", NoRescardWrite, NoRescardDelete, NoRescardView},
        {"TdmSelectRescardServer", NoRescardWrite, NoRescardDelete},
        {"TdmServerInvoice", NoInvoiceWrite, NoInvoiceVoid},
        {"TdmServerJE", NoJournalWrite, NoJournalVoid},
        {"TdmServerInventory", NoInventoryWrite, NoInventoryDelete, NoInventoryView},
        {"TdmServerPayment", NoReceipt, NoPaymentVoid},
        {"TdmPurgeServer", QStringLiteral("No permission to purge card data."),
            QStringLiteral("No permission to purge card data.")},
        {"TdmViewsServer", LockedViews, LockedViews},
        {"TdmGroupAccountServer", OnlySysdba, OnlySysdba},
        {"TdmDocTemplatesServer", NoDocTemplateWrite, NoDocTemplateDelete},
        {"TdmServerUserProfile", QStringLiteral("No permission to change logins."),
            QStringLiteral("No permission to insert/delete users")},
    };
    return table;
}

/// The refusals of `serverClass`: its row of the table, or the settings refusal for a settings module.
std::optional<ModuleRefusal> refusalOf(const QString &serverClass)
{
    // The table is searched first, so a module named both here and among the settings modules
    // would get its row from the table.
    for (const ModuleRefusal &row : moduleRefusals()) {
        if (serverClass == QLatin1String(row.className))
            return row;
    }
    for (const char *settings : SettingsModules) {
        if (serverClass == QLatin1String(settings))
            return ModuleRefusal{settings, NoSettingsChange, NoSettingsChange};
    }
    // No entry at all. sharedMethodCases makes this a test failure, so a new writing module has to
    // be given its refusal.
    return std::nullopt;
}

/// The table and key column a hosted module writes.
struct ModuleTable {
    // In upper case. Empty when the module names no table, and then there is no key to look up
    // either.
    QString table;
    // One column, the first of the key that is not the agency. When it stays empty, firstKeyOf
    // answers -1.
    QString key;
    // Whether the table has an AGENCY_LINKNO column, by which firstKeyOf limits its search to
    // agency one.
    bool byAgency = false;
    /// The provider's rows take their columns from the statement its request builds.
    bool shapedByRequest = false;
};

ModuleTable tableOf(const QString &serverClass)
{
    // The module is created just to be asked for its description; no session is attached to it.
    // Providers describe themselves through their table name and key list, dataset modules through
    // their field definitions.
    auto module = RemoteMethodTable::createModule(serverClass);
    ModuleTable found;
    if (auto *provider = dynamic_cast<TdmBaseDSUpdateProvider *>(module.get())) {
        found.table = provider->GetTableName().toUpper();
        // Key lists may be separated by semicolons or commas. "BANKNO;AGENCY_LINKNO" gives BANKNO,
        // and so does "AGENCY_LINKNO;BANKNO", as the agency column is passed over; empty parts are
        // skipped too.
        for (const QString &key : provider->GetPrimaryKeyFields().split(QRegularExpression(QStringLiteral("[;,]")))) {
            if (!key.isEmpty() && key.compare(QStringLiteral("AGENCY_LINKNO"), Qt::CaseInsensitive) != 0) {
                found.key = key.toUpper();
                break;
            }
        }
        found.shapedByRequest = provider->SourceIsQuery();
        // A module that names no key is written by the first column of its rows.
        if (found.key.isEmpty() && !found.shapedByRequest) {
            provider->EnsureCreated();
            const FieldDefs &shape = provider->MainCDSQuery().fieldDefs();
            if (shape.count() > 0)
                found.key = shape.at(0).name.toUpper();
        }
    } else {
        // The definitions have to be built before the table name and the key flags are read from
        // them.
        module->BuildVelorFieldDefs();
        const TVelorFieldDefs &defs = module->VelorFieldDefs();
        found.table = defs.TableName().toUpper();
        for (int i = 0; i < defs.count(); ++i) {
            // Takes the first column flagged as key; the check for an empty name keeps later key
            // columns from replacing it.
            if ((defs.at(i).Flags() & tffPKField) && found.key.isEmpty())
                found.key = defs.at(i).Name().toUpper();
        }
    }
    // The table name is tested first, so no columns are looked up for a module without a table.
    found.byAgency = !found.table.isEmpty()
        && ServedWriteRightsBase::hasColumn(found.table, QStringLiteral("AGENCY_LINKNO"));
    return found;
}

/// The methods of the modules' own sets, each called by the login without rights with records of its agency.
QList<WriteCase> ownMethodCases(qint64 other = AgencyTwo)
{
    using Call = std::function<Answer(ScenarioClient &)>;
    // Packs a class, a method and its arguments into a case body. Everything is copied, so the
    // call can run long after this function returned. It is mutable because a method may take an
    // argument by reference and write to it; the closure's own copy receives that.
    const auto on = [](const char *serverClass, auto method, auto... arguments) -> Call {
        return [=](ScenarioClient &c) mutable { return c.call(QLatin1String(serverClass), method, arguments...); };
    };
    // These keys stay in agency one whatever `other` is. For A1ZERO they are records of its own
    // agency, so a refusal comes from its rights; for A2ADMIN the same keys are foreign. `other`
    // is used for the card number calls, which a login may make on its own agency's records.
    const qint64 client = rec(AgencyOne, ClientProfile);
    const qint64 leisure = rec(AgencyOne, TravelerProfile);
    const qint64 branch = rec(AgencyOne, Branch);
    const qint64 invoice = rec(AgencyOne, Invoice);
    const QList<qint64> profiles{client};
    const QList<qint64> codes{MarketingCode};
    const QDateTime today = QDateTime::currentDateTime();
    QList<WriteCase> cases;
    // For the usual case with one expected refusal. The name given here must be the one
    // writingMethods builds, apart from letter case.
    const auto add = [&cases](const QString &method, Call call, const QString &refusal) {
        cases.append({method, std::move(call), {refusal}});
    };
    // The bulk changes and questions both profile modules serve.
    for (const char *profileClass : {"TdmServerProfile", "TdmServerNewProfile"}) {
        // Both classes are called with the same arguments and have to give the same refusal, so a
        // right checked in one of them alone would show.
        const QString prefix = QLatin1String(profileClass) + u'.';
        add(prefix + QStringLiteral("AddGroupsToProfiles"),
            on(profileClass, ProfileMethods::AddGroupsToProfiles, QStringLiteral("VIP"), profiles), NoProfileWrite);
        add(prefix + QStringLiteral("AddRemoveGroups"),
            [=](ScenarioClient &c) {
                // A variable the method can fill with its count. Declared inside the body, it
                // starts at 0 for each call; the tests do not look at it.
                int skipped = 0;
                return c.call(QLatin1String(profileClass), ProfileMethods::AddRemoveGroups, profiles,
                    QStringLiteral("VIP"), QStringLiteral("OLD"), skipped);
            },
            NoProfileWrite);
        add(prefix + QStringLiteral("ReplaceGroup"),
            [=](ScenarioClient &c) {
                int skipped = 0;
                return c.call(QLatin1String(profileClass), ProfileMethods::ReplaceGroup, profiles,
                    QStringLiteral("OLD"), QStringLiteral("NEW"), skipped);
            },
            NoProfileWrite);
        add(prefix + QStringLiteral("AddRemoveMarketingCodes"),
            [=](ScenarioClient &c) {
                int skipped = 0;
                return c.call(QLatin1String(profileClass), ProfileMethods::AddRemoveMarketingCodes, profiles, codes,
                    QList<qint64>{}, skipped);
            },
            NoProfileWrite);
    }
    // The call asks for a card number, so the view right is the one expected to stop it, not the
    // write right.
    add(QStringLiteral("TdmServerProfile.ViewCardNumber"),
        on("TdmServerProfile", ProfileMethods::ViewCardNumber, client, rec(AgencyOne, Card)), NoProfileView);
    // Both records belong to agency one and are not linked in the seed, so nothing but the missing
    // right is expected to stand in the way.
    add(QStringLiteral("TdmServerNewProfile.SilentLinkProfilePassenger"),
        on("TdmServerNewProfile", NewProfileMethods::SilentLinkProfilePassenger, leisure,
            rec(AgencyOne, LoosePassenger)),
        NoProfileWrite);
    // The call asks for the amInactive way of merging, and the refusal expected is the one about
    // inactivating profiles, not the general write refusal.
    add(QStringLiteral("TdmProfileDupeCheckServer.MergeRecord"),
        on("TdmProfileDupeCheckServer", ProfileDupeCheckMethods::MergeRecord, client, leisure, QStringLiteral("C"),
            int(amInactive), MergeSectionToJson(TMergeSection{})),
        QStringLiteral("You do not have adequate rights to inactivate profile(s)."));
    add(QStringLiteral("TdmServerAnonymizeProfile.Anonymize"),
        on("TdmServerAnonymizeProfile", AnonymizeProfileMethods::Anonymize, client), NoProfileWrite);
    // Expects the profile refusal, although the module is listed among the settings modules. A
    // method's own check can differ from that of the module's saves, which is why these methods
    // have cases of their own.
    add(QStringLiteral("TdmVelorSettingsServer.GetNextAutoInterfaceID"),
        on("TdmVelorSettingsServer", VelorSettingsMethods::GetNextAutoInterfaceID), NoProfileWrite);
    add(QStringLiteral("TdmServerActivityCalendar.RaiseICalSequence"),
        on("TdmServerActivityCalendar", ActivityCalendarMethods::RaiseICalSequence, rec(AgencyOne, SentReminder)),
        QStringLiteral("ACTIVITY insert/update permissions denied"));
    // The seeded check number is 100, so a call that got through would change the row to 555 and
    // show in the snapshot.
    add(QStringLiteral("TdmServerBank.UpdateCheckNo"),
        on("TdmServerBank", BankMethods::UpdateCheckNo, rec(AgencyOne, Bank), qint64(555)), NoBankChange);

    add(QStringLiteral("TdmServerRescard.DeleteRescard"),
        on("TdmServerRescard", RescardMethods::DeleteRescard, rec(AgencyOne, Rescard)), NoRescardDelete);
    add(QStringLiteral("TdmServerRescard.DoDummyRescardUpdate"),
        on("TdmServerRescard", RescardMethods::DoDummyRescardUpdate, rec(AgencyOne, Rescard)), NoRescardWrite);
    // The seeded res card has status 0 and a trip that ended on 2001-01-02, so there is a past
    // trip for the method to find if it were let through.
    add(QStringLiteral("TdmServerRescard.UpdateDepartedRescards"),
        on("TdmServerRescard", RescardMethods::UpdateDepartedRescards), NoRescardWrite);
    add(QStringLiteral("TdmServerRescard.ViewDepositCardNumber"),
        on("TdmServerRescard", RescardMethods::ViewDepositCardNumber, rec(AgencyOne, Reservation), qint64(0)),
        NoRescardView);

    add(QStringLiteral("TdmServerInvoice.GetNextInvoiceNumber"),
        on("TdmServerInvoice", InvoiceMethods::GetNextInvoiceNumber, QStringLiteral("I"), branch), NoInvoiceWrite);
    // 777 differs from the 500 seeded for the branch, and the 8000 of the next case from its
    // ticket number 7000, so a write that got through could not pass for an unchanged row.
    add(QStringLiteral("TdmServerInvoice.SetNextInvoiceNumber"),
        on("TdmServerInvoice", InvoiceMethods::SetNextInvoiceNumber, QStringLiteral("I"), branch, qint64(777)),
        NoInvoiceWrite);
    add(QStringLiteral("TdmServerInvoice.SetNextTicketNo"),
        on("TdmServerInvoice", InvoiceMethods::SetNextTicketNo, branch, qint64(8000)), NoInvoiceWrite);
    add(QStringLiteral("TdmServerInvoice.RenameClientPayments"),
        on("TdmServerInvoice", InvoiceMethods::RenameClientPayments, invoice, leisure), NoInvoiceWrite);
    add(QStringLiteral("TdmServerInvoice.DoGlobalModify"),
        [=](ScenarioClient &c) {
            // Lists and counters live inside the body, so each call starts from one invoice, no
            // booking and counts of 0, whatever an earlier call left in them.
            QList<qint64> invoices{invoice};
            QList<qint64> bookings;
            int processed = 0;
            int skipped = 0;
            return c.call(QStringLiteral("TdmServerInvoice"), InvoiceMethods::DoGlobalModify, qint64(0), qint64(0), 0,
                0, 0, QStringLiteral("X"), true, false, QStringLiteral("G"), 0, invoices, bookings, false, processed,
                skipped);
        },
        NoInvoiceWrite);
    // A whole card number is this login's to see (item 51 at 0 shows numbers), a booking of another agency not.
    add(QStringLiteral("TdmServerInvoice.DecryptCCNo"),
        on("TdmServerInvoice", InvoiceMethods::DecryptCCNo, rec(other, Booking)),
        QStringLiteral("The booking does not exist."));
    add(QStringLiteral("TdmServerInvoice.VoidInvoice"),
        on("TdmServerInvoice", InvoiceMethods::VoidInvoice, invoice, 0, false), NoInvoiceVoid);
    add(QStringLiteral("TdmServerInvoice.UnvoidInvoice"),
        on("TdmServerInvoice", InvoiceMethods::UnvoidInvoice, invoice, QStringLiteral("I")), NoInvoiceVoid);
    add(QStringLiteral("TdmServerInvoice.VoidBooking"),
        on("TdmServerInvoice", InvoiceMethods::VoidBooking, rec(AgencyOne, Booking)), NoInvoiceVoid);

    add(QStringLiteral("TdmServerInventory.GetNewInventoryDetailNo"),
        on("TdmServerInventory", InventoryMethods::GetNewInventoryDetailNo), NoInventoryWrite);
    add(QStringLiteral("TdmServerInventory.ReallocateInventory"),
        on("TdmServerInventory", InventoryMethods::ReallocateInventory, rec(AgencyOne, InventoryDetailRecord), 0, 4, 1),
        NoInventoryWrite);
    // The text holds one new inventory with one detail row inside it. Both use -1 as a number, and
    // the detail's INVENTORY_LINKNO of -1 is what ties it to the parent in the same text, as
    // neither has a real number yet.
    add(QStringLiteral("TdmServerInventory.ImportGroupContracts"),
        on("TdmServerInventory", InventoryMethods::ImportGroupContracts,
            QStringLiteral(R"([{"":[{"insert":{"INVENTORYNO":-1,"GROUPID":"FJORD-1","InventoryDetailQuery":[)"
                           R"({"insert":{"INVENTORYDETAILNO":-1,"INVENTORY_LINKNO":-1,"QUANTITY":2}}]}}]}])")),
        NoInventoryWrite);

    add(QStringLiteral("TdmServerJE.PostJournalEntries"),
        on("TdmServerJE", JournalMethods::PostJournalEntries, today, false, qint64(0)), NoJournalWrite);
    // Takes an entry type, not the key of an entry, so unlike most calls here it names no record
    // of an agency.
    add(QStringLiteral("TdmServerJE.VoidJE"), on("TdmServerJE", JournalMethods::VoidJE, EntryType), NoJournalVoid);
    add(QStringLiteral("TdmServerJE.InsertJE"),
        on("TdmServerJE", JournalMethods::InsertJE, EntryType, today, QStringLiteral("Walk"), false, qint64(0),
            qint64(0), true),
        NoJournalWrite);

    // Payments of this program are not limited by a right of their own; receipts are (item 35).
    add(QStringLiteral("TdmServerPayment.InsertPay"),
        on("TdmServerPayment", PaymentMethods::InsertPay, qint64(1), qint64(2500), rec(AgencyOne, Bank), today,
            qint64(1), client, QStringLiteral("Walk"), QString(), QString(), QString(), branch),
        NoReceipt);
    add(QStringLiteral("TdmServerPayment.DecryptCCNo"),
        on("TdmServerPayment", PaymentMethods::DecryptCCNo, rec(other, Payment)),
        QStringLiteral("The payment does not exist."));
    add(QStringLiteral("TdmServerPayment.VoidPayment"),
        on("TdmServerPayment", PaymentMethods::VoidPayment, rec(AgencyOne, Payment), false), NoPaymentVoid);

    // Grant, Revoke, ResetPassword and SaveHandoffSetting all name the administrator's login, so
    // the caller is acting on another user and not on itself.
    add(QStringLiteral("TdmServerUserProfile.Grant"),
        on("TdmServerUserProfile", UserProfileMethods::Grant, AdminLogin, true),
        QStringLiteral("No permission to grant or revoke database rights"));
    add(QStringLiteral("TdmServerUserProfile.Revoke"),
        on("TdmServerUserProfile", UserProfileMethods::Revoke, AdminLogin, true),
        QStringLiteral("No permission to grant or revoke database rights"));
    add(QStringLiteral("TdmServerUserProfile.ResetPassword"),
        on("TdmServerUserProfile", UserProfileMethods::ResetPassword, QStringLiteral("Walk#Pass9"), AdminLogin, false,
            false),
        QStringLiteral("Insufficient permission to change user password"));
    // A login keeps its own File Handoff choices only.
    add(QStringLiteral("TdmServerUserProfile.SaveHandoffSetting"),
        on("TdmServerUserProfile", UserProfileMethods::SaveHandoffSetting, AdminLogin, QStringLiteral("ADDRIDX=1")),
        QStringLiteral("No permission to update other users"));

    // The name is written out here, while the call asks the method table for the class. Both have
    // to mean the same class, or the lookup by name finds no case.
    add(QStringLiteral("TVelorAppServerMethods.LogMsg"),
        [client](ScenarioClient &c) {
            return c.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::LogMsg, QStringLiteral("PROFILE"),
                QStringLiteral("View Encrypted Field"), client, QStringLiteral("Card viewed"), QStringLiteral("CCNo"),
                QString());
        },
        NoProfileView);
    return cases;
}

/// The module's first key in agency one (its first row where it keeps no agency); -1 without a row.
qint64 firstKeyOf(const ModuleTable &table)
{
    // Without a table or a key column no statement can be built. The -1 is then passed on as a key
    // that matches no seeded record.
    if (table.table.isEmpty() || table.key.isEmpty())
        return -1;
    // For PROFILE with key PROFILENO this is "select first 1 PROFILENO from PROFILE where
    // AGENCY_LINKNO = 1 order by 1" and gives 100010.
    const QVariant key = ServedWriteRightsBase::read(
        QStringLiteral("select first 1 %1 from %2%3 order by 1")
            .arg(table.key, table.table,
                table.byAgency ? QStringLiteral(" where AGENCY_LINKNO = %1").arg(AgencyOne) : QString()));
    // canConvert looks at the type, not the content, so a text key such as 'Q1' passes and
    // toLongLong() makes it 0. For keys of that sort editedDelta has its second load, which lists
    // the rows without a number.
    return key.isValid() && !key.isNull() && key.canConvert<qint64>() ? key.toLongLong() : -1;
}

/**
 * The saves and deletes every module of a kind answers, for each hosted
 * module: an apply and a delete of its first row in agency one, the card
 * number view of a record of agency two, an edit session committed.
 */
QList<WriteCase> sharedMethodCases(const QStringList &writing, qint64 other = AgencyTwo)
{
    QList<WriteCase> cases;
    // The method names that modules of a kind have in common. One of them among a module's writing
    // methods is enough for all the cases below to be made; those whose name is not in the list of
    // writing methods are just not looked up.
    const QStringList sharedWrites{QStringLiteral("ApplyUpdatesJSON"), QStringLiteral("DeleteRecord"),
        QStringLiteral("DecryptCCNo"), QStringLiteral("CommitTransaction"),
        QLatin1String(RemoteProvider::ApplyUpdatesMethod)};
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        const QString serverClass = module.className;
        const QString prefix = serverClass + u'.';
        // `prefix` ends in a dot, as isOpen needs to recognise a class.
        if (isOpen(prefix) || std::none_of(sharedWrites.begin(), sharedWrites.end(),
                [&](const QString &name) { return writing.contains(prefix + name); }))
            continue;
        const std::optional<ModuleRefusal> refusal = refusalOf(serverClass);
        // Reports the module and goes on, so one unknown module does not hide the rest. The
        // continue is needed, because the cases below read through `refusal`.
        if (!refusal) {
            ADD_FAILURE() << serverClass.toStdString() << " writes, and the walk knows no refusal of it";
            continue;
        }
        // Table and key are found now, while the cases are built, and not at call time. The key
        // still fits after seed() has run again, because the seeded keys are fixed numbers.
        const ModuleTable table = tableOf(serverClass);
        const qint64 key = firstKeyOf(table);
        // A dataset module gets its row back changed as a client changes it, a provider module the row's delete.
        cases.append({prefix + QStringLiteral("ApplyUpdatesJSON"),
            [=](ScenarioClient &c) {
                // The delta is made at call time, from the row as it stands then. It is loaded as
                // agency one's administrator for either test, so in the second test the caller
                // sends a correct delta of a row that is not its agency's.
                QString delta;
                try {
                    delta = ServedWriteRightsBase::editedDelta(serverClass, key);
                } catch (const std::exception &error) {
                    // Returned as an answer that was not refused, so the expectation fails and
                    // prints this text, unless the method is listed as one that may answer.
                    return Answer{false, QStringLiteral("the walk made no delta: ") + messageOf(error)};
                }
                return c.applyUpdates(serverClass, delta);
            },
            {refusal->write}});
        // Reads {"rows":[{"delete":{"BANKNO":100090}}]} for a module whose key column is BANKNO
        // and whose first key is 100090.
        const QString deleteDelta = deltaOf(QStringLiteral("delete"), QJsonObject{{table.key, key}});
        // Either text is accepted: the call is a save by its method and a delete by its content,
        // and a module may check the one right or the other first.
        WriteCase apply{prefix + QLatin1String(RemoteProvider::ApplyUpdatesMethod),
            [=](ScenarioClient &c) { return c.applyUpdates(serverClass, deleteDelta); },
            {refusal->write, refusal->remove}};
        if (table.shapedByRequest)
            apply.writesNothingBecause = QStringLiteral("its rows have no shape before a request asks for them");
        cases.append(apply);
        cases.append({prefix + QStringLiteral("DeleteRecord"),
            [=](ScenarioClient &c) { return c.deleteRecord(serverClass, key); }, {refusal->remove}});
        // A whole number is this login's to see (item 51 at 0 shows numbers): the record of another agency is not.
        const qint64 foreignKey = key > 0 ? key - AgencyOne * 100000 + other * 100000 : key;
        // With key 100070 and agency two as `other`, the key sent is 100070 - 100000 + 200000 =
        // 200070, the same kind of record in the other agency. With agency one as `other` it stays
        // 100070. Keys of 0 or -1 are sent unchanged.
        cases.append({prefix + QStringLiteral("DecryptCCNo"),
            [=](ScenarioClient &c) {
                return c.call(serverClass, UpdateDatasetModuleMethods::DecryptCCNo, foreignKey, qint64(0));
            },
            {NotFound}});
        // Two calls on the same client, because the commit needs the edit session the first one
        // opens. A refusal of the opening counts as the case's answer, and nothing is edited in
        // between.
        WriteCase commit{prefix + QStringLiteral("CommitTransaction"),
            [=](ScenarioClient &c) {
                const Answer started
                    = c.call(serverClass, EditProviderModuleMethods::StartTransaction, QStringLiteral("RecNo"));
                if (started.refused)
                    return started;
                return c.call(serverClass, EditProviderModuleMethods::CommitTransaction);
            },
            {refusal->write}};
        // Where opening the session needs the read right, as for res cards and inventory, the read
        // refusal is accepted beside the write refusal.
        if (!refusal->read.isEmpty())
            commit.refusals << refusal->read;
        // A payment of this program needs no right of its own, and no call fills the edit session.
        if (serverClass == u"TdmServerPayment")
            commit.writesNothingBecause = QStringLiteral("the session a client opens holds nothing to write");
        cases.append(commit);
    }
    return cases;
}

/// A writing method walked on one path.
class ServedWriteRightsTest : public ServedWriteRightsBase, public ::testing::WithParamInterface<Path> { };

} // namespace writerights

using writerights::ServedWriteRightsTest;

// Goes through the writing methods one by one on a single connection. Two things are checked for
// each: the text of the refusal, and a snapshot of the whole database, since a method could refuse
// and still have written something.
TEST_P(ServedWriteRightsTest, EveryWritingMethodRefusesALoginWithoutRightsAndWritesNothing)
{
    using namespace writerights;
    startServerOf(AgencyOne);
    ScenarioClient &walker = loggedIn(GetParam(), ZeroLogin);

    const QStringList writing = writingMethods();
    QList<WriteCase> cases = ownMethodCases();
    // Appended after the hand-written cases, and the order counts for the map below.
    cases.append(sharedMethodCases(writing));
    // Holds pointers into `cases`, so nothing may be appended to that list from here on. emplace
    // keeps the first entry of a name: for TdmServerInvoice.DecryptCCNo the hand-written case with
    // its own refusal wins over the shared one that expects NotFound.
    std::map<QString, const WriteCase *> byMethod;
    for (const WriteCase &entry : cases)
        byMethod.emplace(entry.method.toLower(), &entry);

    // Taken after the login, so rows that logging in may write are not blamed on the first method.
    QStringList before = databaseRows();
    int walked = 0;
    for (const QString &method : writing) {
        if (isOpen(method))
            continue;
        SCOPED_TRACE(method.toStdString());
        const auto found = byMethod.find(method.toLower());
        // This is what makes a newly declared writing method fail until somebody states how it is
        // refused.
        if (found == byMethod.end()) {
            ADD_FAILURE() << method.toStdString() << " writes and has no refusal case";
            continue;
        }
        ++walked;
        const Answer answer = found->second->call(walker);
        // The call must be refused, and the answer must contain one of the texts listed for the
        // case. A refusal for another reason, such as a bad parameter, does not count.
        const bool refusedAsExpected = answer.refused
            && std::any_of(found->second->refusals.begin(), found->second->refusals.end(),
                [&](const QString &text) { return answer.text.contains(text); });
        // A case with a reason why it writes nothing may also answer. It gets no freedom beyond
        // that: the comparison of rows below applies to it as well.
        EXPECT_TRUE(refusedAsExpected || !found->second->writesNothingBecause.isEmpty()) << method.toStdString() << ": expected \""
                                       << found->second->refusals.join(QStringLiteral("\" or \"")).toStdString()
                                       << "\"; " << (answer.refused ? "refused: " : "answered: ")
                                       << answer.text.left(300).toStdString();
        // Read after each call and not once at the end, so a change can be laid to the method that
        // made it.
        const QStringList after = databaseRows();
        if (after != before) {
            ADD_FAILURE() << method.toStdString() << " changed the database:\n" << differenceOf(before, after);
            // The known rows are restored so that one failure does not make the following methods
            // fail too. The new snapshot is needed because rows written anew may differ from the
            // earlier ones.
            seed();
            before = databaseRows();
        }
    }
    // The declarations name writing methods of every kind; a walk of a handful would miss them.
    EXPECT_GE(walked, 60);
}

namespace writerights {

/// Whether a refusal is told in the program's own words: no engine text, no missing parameter, not empty.
bool isPlainRefusal(const Answer &answer)
{
    // Pieces of text that point to an error of the engine or of the call itself. They are searched
    // without regard to letter case, so "exception" anywhere in the answer is enough to reject it.
    static const QStringList inner{QStringLiteral("Parameter '"), QStringLiteral("SQL"), QStringLiteral("isc_"),
        QStringLiteral("At trigger"), QStringLiteral("violation of"), QStringLiteral("exception"),
        QStringLiteral("string right truncation")};
    return answer.refused && !answer.text.trimmed().isEmpty()
        && std::none_of(inner.begin(), inner.end(),
            [&](const QString &text) { return answer.text.contains(text, Qt::CaseInsensitive); });
}

/**
 * The writes that name no record of another agency, or none the walk can
 * name, and why agency one's rows stay as they were all the same.
 */
const std::map<QString, QString> &foreignAnswers()
{
    // Keys are spelled as writingMethods returns them. The test looks them up with exact letter
    // case, unlike the map of cases, so a name in another spelling would have no effect here.
    static const std::map<QString, QString> answers = [] {
        std::map<QString, QString> table{
            {QStringLiteral("TdmServerRescard.UpdateDepartedRescards"), QStringLiteral("marks the caller's own res cards")},
            {QStringLiteral("TdmVelorSettingsServer.GetNextAutoInterfaceID"),
                QStringLiteral("numbers the caller's own agency")},
            {QStringLiteral("TdmServerJE.PostJournalEntries"), QStringLiteral("posts the caller's own entries")},
            {QStringLiteral("TdmServerJE.InsertJE"), QStringLiteral("adds an entry to the caller's own edit session")},
            {QStringLiteral("TdmServerJE.VoidJE"), QStringLiteral("voids entries of the caller's own agency by type")},
            {QStringLiteral("TdmServerInventory.GetNewInventoryDetailNo"),
                QStringLiteral("reserves a number and writes no row")},
            {QStringLiteral("TdmServerInventory.ImportGroupContracts"),
                QStringLiteral("adds new inventory to the caller's own agency")},
            {QStringLiteral("TdmServerInvoice.DoGlobalModify"), QStringLiteral("the global modify runs on the client")},
            // Each agency keeps a row of every setting number: the caller's own is the one written.
            {QStringLiteral("TdmServerGlobalSettings.ApplyUpdatesJSON"), QStringLiteral("writes the caller's own setting")},
            {QStringLiteral("TdmServerGlobalSettings.DecryptCCNo"), QStringLiteral("reads the caller's own setting")},
        };
        // Bulk changes of profiles pass over a profile of another agency and count it skipped.
        for (const char *method : {"TdmServerProfile.AddGroupsToProfiles", "TdmServerProfile.AddRemoveGroups",
                 "TdmServerProfile.AddRemoveMarketingCodes", "TdmServerProfile.ReplaceGroup",
                 "TdmServerNewProfile.AddGroupsToProfiles", "TdmServerNewProfile.AddRemoveGroups",
                 "TdmServerNewProfile.AddRemoveMarketingCodes", "TdmServerNewProfile.ReplaceGroup"})
            table.emplace(QLatin1String(method), QStringLiteral("skips the profiles of another agency it is given"));
        return table;
    }();
    return answers;
}

} // namespace writerights

// Runs the same calls with keys of agency one by an administrator of agency two. No particular
// text is expected, as the refusals differ by module; each has to be a plain one, or the method
// has to be known to leave agency one alone.
TEST_P(ServedWriteRightsTest, EveryWritingMethodRefusesAnAdministratorOfAnotherAgencyAndWritesNothingOfIt)
{
    using namespace writerights;
    startServerOf(AgencyTwo);
    // This login has the rights of an administrator, so a refusal it meets is about whose record
    // is named, not about a missing right.
    ScenarioClient &walker = loggedIn(GetParam(), QStringLiteral("A2ADMIN"));

    const QStringList writing = writingMethods();
    // Agency one is passed as the other agency, so the card number calls also name records that
    // are foreign to this caller.
    QList<WriteCase> cases = ownMethodCases(AgencyOne);
    cases.append(sharedMethodCases(writing, AgencyOne));
    std::map<QString, const WriteCase *> byMethod;
    for (const WriteCase &entry : cases)
        byMethod.emplace(entry.method.toLower(), &entry);

    // Limited to agency one, because some of these calls are allowed to write in the caller's own
    // agency.
    QStringList before = agencyRows(AgencyOne);
    int walked = 0;
    for (const QString &method : writing) {
        const auto found = byMethod.find(method.toLower());
        // A method without a case is passed over quietly, as the test of the login without rights
        // already reports it.
        if (isOpen(method) || found == byMethod.end())
            continue;
        SCOPED_TRACE(method.toStdString());
        ++walked;
        const Answer answer = found->second->call(walker);
        // Three grounds let a call answer: an entry in foreignAnswers, a commit, whose session is
        // opened and closed without an edit, or a reason given by the case itself. Each still has
        // to leave agency one's rows unchanged.
        const bool answers = foreignAnswers().contains(method) || method.endsWith(QStringLiteral(".CommitTransaction"))
            || !found->second->writesNothingBecause.isEmpty();
        EXPECT_TRUE(isPlainRefusal(answer) || answers)
            << method.toStdString() << ": expected a refusal in plain words; "
            << (answer.refused ? "refused: " : "answered: ") << answer.text.left(300).toStdString();
        const QStringList after = agencyRows(AgencyOne);
        if (after != before) {
            ADD_FAILURE() << method.toStdString() << " changed agency one's rows:\n" << differenceOf(before, after);
            seed();
            before = agencyRows(AgencyOne);
        }
    }
    EXPECT_GE(walked, 60);
    // Agency two's own rows may have changed without a failure, for example by a method that
    // numbers or adds records there. Seeding here keeps that from the tests that follow.
    seed();
}

// Runs both tests once for each path. The path's name becomes part of the test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ServedWriteRightsTest,
    ::testing::Values(scenarioclient::Path::Tcp, scenarioclient::Path::Http),
    [](const ::testing::TestParamInfo<scenarioclient::Path> &info) {
        return std::string(scenarioclient::pathName(info.param));
    });

// --- links to records of another agency -----------------------------------------------------------

namespace writerights {

/// A served write that names a record of another agency, and what it must answer.
struct LinkCase {
    // Becomes part of the test name, so it has to be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<Answer(ScenarioClient &)> call;
    QString refusal;
};

const QList<LinkCase> &linkCases()
{
    static const QList<LinkCase> cases = [] {
        const qint64 leisure = rec(AgencyOne, TravelerProfile);
        const QDateTime today = QDateTime::currentDateTime();
        // Builds a call that logs the view of a card number for a given table and record. The last
        // case passes 100041, the key of a reservation that no booking has, and expects the same
        // text as for agency two's booking, so the answer does not tell whether a number is in use
        // elsewhere.
        const auto logMsg = [](const char *table, qint64 recNo) {
            return [=](ScenarioClient &c) {
                return c.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::LogMsg,
                    QLatin1String(table), QStringLiteral("View Encrypted Field"), recNo, QStringLiteral("Card viewed"),
                    QStringLiteral("CCNo"), QString());
            };
        };
        return QList<LinkCase>{
            {"SilentLinkProfilePassengerOfAgencyTwosTraveler",
                [=](ScenarioClient &c) {
                    // The profile is the caller's own and only the traveler, 200013, is foreign. A
                    // check of the first record alone would let this through.
                    return c.call(QStringLiteral("TdmServerNewProfile"), NewProfileMethods::SilentLinkProfilePassenger,
                        leisure, rec(AgencyTwo, LoosePassenger));
                },
                NoSuchLink},
            {"RenameClientPaymentsToAgencyTwosClient",
                [](ScenarioClient &c) {
                    // Moves the payments of the caller's own invoice 100060 to client 200010 of
                    // the other agency.
                    return c.call(QStringLiteral("TdmServerInvoice"), InvoiceMethods::RenameClientPayments,
                        rec(AgencyOne, Invoice), rec(AgencyTwo, ClientProfile));
                },
                NoSuchLink},
            {"InsertPayForAgencyTwosClient",
                [=](ScenarioClient &c) {
                    // The bank, the branch and the caller's rights are all in order; the client is
                    // the one foreign record among the arguments.
                    return c.call(QStringLiteral("TdmServerPayment"), PaymentMethods::InsertPay, qint64(2),
                        qint64(2500), rec(AgencyOne, Bank), today, qint64(1), rec(AgencyTwo, ClientProfile),
                        QStringLiteral("Walk"), QString(), QString(), QString(), rec(AgencyOne, Branch));
                },
                NoSuchLink},
            {"InsertJEForAgencyTwosPayment",
                [=](ScenarioClient &c) {
                    // InsertJE puts the entry into an edit session, so the foreign payment may be
                    // noticed there or only when the session is committed. The case therefore
                    // commits on the same client and takes a refusal from either step.
                    const Answer inserted = c.call(QStringLiteral("TdmServerJE"), JournalMethods::InsertJE, EntryType,
                        today, QStringLiteral("Walk"), false, rec(AgencyTwo, Payment), qint64(0), false);
                    if (inserted.refused)
                        return inserted;
                    return c.call(QStringLiteral("TdmServerJE"), EditProviderModuleMethods::CommitTransaction);
                },
                NoSuchLink},
            {"ViewedCardOfAgencyTwosProfile", logMsg("PROFILE", rec(AgencyTwo, ClientProfile)), NotFound},
            {"ViewedCardOfAgencyTwosTraveler", logMsg("PASSENGER", rec(AgencyTwo, LinkedPassenger)), NotFound},
            {"ViewedCardOfAgencyTwosBooking", logMsg("BOOKING", rec(AgencyTwo, Booking)), NotFound},
            {"ViewedCardOfAgencyTwosPayment", logMsg("PAYMENT", rec(AgencyTwo, Payment)), NotFound},
            {"ViewedCardOfNoBooking", logMsg("BOOKING", rec(AgencyOne, Reservation)), NotFound},
        };
    }();
    return cases;
}

/// A link case on one path, called by agency one's administrator.
class ForeignLinkTest : public ServedWriteRightsBase, public ::testing::WithParamInterface<std::tuple<int, Path>> { };

} // namespace writerights

using writerights::ForeignLinkTest;

TEST_P(ForeignLinkTest, RecordOfAnotherAgencyIsRefusedAndNothingIsWritten)
{
    using namespace writerights;
    const auto [row, path] = GetParam();
    // The parameter is an index into the list, not the case itself, so a test is tied to its case
    // by position.
    const LinkCase &link = linkCases().at(row);
    startServerOf(AgencyOne);
    // The administrator has the right to make each of these writes, so the foreign record is left
    // as the ground for refusing.
    ScenarioClient &admin = loggedIn(path, AdminLogin);
    const QStringList before = databaseRows();
    const Answer answer = link.call(admin);
    const QStringList after = databaseRows();
    // The exact refusal is asked for, because a failure for another reason would also count as
    // refused.
    EXPECT_TRUE(answer.refused && answer.text.contains(link.refusal))
        << "expected \"" << link.refusal.toStdString() << "\"; " << (answer.refused ? "refused: " : "answered: ")
        << answer.text.left(300).toStdString();
    // Compares inside EXPECT_TRUE so that a failure prints the lines that differ and not two
    // listings of the whole database.
    EXPECT_TRUE(before == after) << "changed:\n" << differenceOf(before, after);
    if (before != after)
        seed();
}

// The range follows the size of the list, so a case added there is run without a change here. The
// nine cases on two paths make eighteen tests.
INSTANTIATE_TEST_SUITE_P(Links, ForeignLinkTest,
    ::testing::Combine(::testing::Range(0, int(writerights::linkCases().size())),
        ::testing::Values(scenarioclient::Path::Tcp, scenarioclient::Path::Http)),
    [](const ::testing::TestParamInfo<std::tuple<int, scenarioclient::Path>> &info) {
        return std::string(writerights::linkCases().at(std::get<0>(info.param)).name) + '_'
            + scenarioclient::pathName(std::get<1>(info.param));
    });

namespace writerights {

/// The same calls with the agency's own records: the refusals above are about the agency, not the call.
class OwnRecordLinkTest : public ServedWriteRightsBase { };

} // namespace writerights

using writerights::OwnRecordLinkTest;

// The counterpart of the foreign links: it shows that the same calls work for records of the
// caller's agency. Without it, a method that refused everyone would look correct above.
TEST_F(OwnRecordLinkTest, OwnTravelerIsLinkedAndOwnBookingsViewIsLogged)
{
    using namespace writerights;
    startServerOf(AgencyOne);
    ScenarioClient &admin = loggedIn(scenarioclient::Path::Tcp, AdminLogin);
    const qint64 leisure = rec(AgencyOne, TravelerProfile);
    const qint64 traveler = rec(AgencyOne, LoosePassenger);
    const Answer linked = admin.call(QStringLiteral("TdmServerNewProfile"),
        NewProfileMethods::SilentLinkProfilePassenger, leisure, traveler);
    EXPECT_FALSE(linked.refused) << linked.text.toStdString();
    // The seed has no such pair, so a count of 1 means that this call made the link, and made it
    // once.
    EXPECT_EQ(read(QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = %1 and "
                                  "PASSENGER_LINKNO = %2 and AGENCY_LINKNO = 1")
                       .arg(leisure)
                       .arg(traveler))
                  .toInt(),
        1);
    const Answer logged = admin.call(RemoteMethodTable::sessionMethodsClass(), AppServerMethods::LogMsg,
        QStringLiteral("BOOKING"), QStringLiteral("View Encrypted Field"), rec(AgencyOne, Booking),
        QStringLiteral("Card viewed"), QStringLiteral("CCNo"), QString());
    EXPECT_FALSE(logged.refused) << logged.text.toStdString();
    // Reads the user and the agency as one text, so a log row written under another login or
    // agency fails the comparison. The seed empties CHANGELOG, so older rows do not get in the
    // way.
    EXPECT_EQ(read(QStringLiteral("select USERID || '/' || AGENCY_LINKNO from CHANGELOG where TABLENAME = 'BOOKING' "
                                  "and RECNO = %1")
                       .arg(rec(AgencyOne, Booking)))
                  .toString()
                  .toStdString(),
        "A1ADMIN/1");
    // This test writes on purpose. The checks above do not stop the test when they fail, so the
    // rows are restored in that case too.
    seed();
}

// --- loads of every provider by a login without read rights ------------------------------------

namespace writerights {

/// What the records of agency one the login may not read, and every record of agency two, are called.
QStringList secretsOf()
{
    // Eight texts for each agency, sixteen in all: six names, the trip locator and the interface
    // ID. The seeded imprint name is not among them, since its module is one of the settings
    // modules, which every login may read.
    QStringList secrets;
    for (const qint64 agency : {AgencyOne, AgencyTwo}) {
        for (const char *what : {"Client", "Leisure", "Vendor", "Passenger", "Loose", "Trip"})
            secrets << secret(agency, what);
        secrets << locator(agency) << interfaceId(agency);
    }
    return secrets;
}

/// The requests a provider's load is walked with: none, and those naming a seeded record of its kind.
QStringList requestsFor(const QString &serverClass)
{
    // key("LookupValue", 100010) gives {"LookupValue":100010}.
    const auto key = [](const char *name, qint64 value) {
        return compact(QJsonObject{{QLatin1String(name), value}});
    };
    // Each provider is asked without parameters as well, since a list without a filter could show
    // the most.
    QStringList requests{QStringLiteral("{}")};
    const qint64 client = rec(AgencyOne, ClientProfile);
    const qint64 rescard = rec(AgencyOne, Rescard);
    // The searches use a part of the seeded texts, such as "A1" or "SECRET", which should find the
    // records. No whole entry of secretsOf appears in a request, so a refusal that quotes the
    // request back does not count as a leak.
    if (serverClass == u"TdmSelectProfileServer")
        requests << key("LookupValue", client) << key("PassengerNo", rec(AgencyOne, LinkedPassenger))
                 << compact(QJsonObject{{QStringLiteral("Name"), QStringLiteral("A1")}});
    else if (serverClass == u"TdmSelectRescardServer")
        requests << key("LOOKUPVALUE", rescard) << compact(QJsonObject{{QStringLiteral("TRIPTITLE"), QStringLiteral("A1")}});
    else if (serverClass == u"TdmSelectTravelerServer")
        requests << compact(QJsonObject{{QStringLiteral("LASTNAME"), QStringLiteral("SECRET")}})
                 << key("PASSENGERNO", rec(AgencyOne, LinkedPassenger));
    else if (serverClass == u"TdmServerKSInvoicePrint")
        requests << key("ResCardNo", rescard)
                 << compact(QJsonObject{{QStringLiteral("ResCardNo"), rescard},
                        {QStringLiteral("InvoiceNo"), rec(AgencyOne, Invoice)}});
    else if (serverClass == u"TdmSelectPaymentServer")
        requests << key("RESCARD_LINKNO", rescard);
    else if (serverClass == u"TdmSelectActivityServer")
        requests << key("RESCARDNO", rescard) << key("ACTIVITYNO", rec(AgencyOne, LinkedNote));
    // Sent to each provider, whatever its kind, so that one without a branch above is still asked
    // for particular records. A provider that does not know the parameter may refuse; the test
    // looks only at what the text shows.
    requests << key("RecNo", client) << key("RecNo", rescard) << key("PROFILENO", client);
    return requests;
}

/// Every hosted provider's load, called by the login without rights on one path.
class ProviderLoadRightsTest : public ServedWriteRightsBase, public ::testing::WithParamInterface<Path> { };

} // namespace writerights

using writerights::ProviderLoadRightsTest;

// Does not ask for a refusal: an empty list is as good, because some providers may be read by
// every login. What counts is that no secret text appears anywhere in the answer.
TEST_P(ProviderLoadRightsTest, NoProviderShowsARecordTheLoginMayNotRead)
{
    using namespace writerights;
    startServerOf(AgencyOne);
    ScenarioClient &reader = loggedIn(GetParam(), ZeroLogin);
    const QStringList secrets = secretsOf();
    int loaded = 0;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        // Includes the read-only providers, which the tests of writing methods leave out.
        if (module.kind != RemoteModuleKind::Provider && module.kind != RemoteModuleKind::EditProvider
            && module.kind != RemoteModuleKind::ReadOnlyProvider)
            continue;
        for (const QString &request : requestsFor(module.className)) {
            SCOPED_TRACE((module.className + u' ' + request).toStdString());
            const Answer answer = reader.records(module.className, request);
            ++loaded;
            // Checked for refusals too, as an error message that names the record would give it
            // away just the same.
            for (const QString &text : secrets)
                EXPECT_FALSE(answer.text.contains(text))
                    << module.className.toStdString() << " " << request.toStdString() << " shows " << text.toStdString()
                    << (answer.refused ? " in its refusal" : "") << ": " << answer.text.left(300).toStdString();
        }
    }
    // Counts requests, not providers. Each provider adds at least four, so thirteen are enough;
    // the check keeps the test from passing when hardly any module is hosted.
    EXPECT_GE(loaded, 50);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProviderLoadRightsTest,
    ::testing::Values(scenarioclient::Path::Tcp, scenarioclient::Path::Http),
    [](const ::testing::TestParamInfo<scenarioclient::Path> &info) {
        return std::string(scenarioclient::pathName(info.param));
    });

// --- the reprint documents and pick lists a login reads whole ---------------------------------------

namespace writerights {

/// A read that answers the names of records of other kinds, and the secret of agency one it would show.
struct DocumentRead {
    // Becomes part of the test name, so letters, digits and underscores only.
    const char *name;
    std::function<Answer(ScenarioClient &)> read;
    // The text an administrator must find in the answer, which proves that the request really
    // reaches the record.
    QString shows;
};

const QList<DocumentRead> &documentReads()
{
    static const QList<DocumentRead> reads = [] {
        // Builds a provider load with one parameter, for instance {"PROFILENO":100010}.
        const auto records = [](const char *serverClass, const char *param, qint64 key) {
            return [=](ScenarioClient &c) {
                return c.records(QLatin1String(serverClass), compact(QJsonObject{{QLatin1String(param), key}}));
            };
        };
        return QList<DocumentRead>{
            {"ActivityPickListOfAClient", records("TdmSelectActivityServer", "PROFILENO", rec(AgencyOne, ClientProfile)),
                secret(AgencyOne, "Client")},
            {"ActivityPickListOfAResCard", records("TdmSelectActivityServer", "RESCARDNO", rec(AgencyOne, Rescard)),
                secret(AgencyOne, "Trip")},
            {"BackOfficeInvoiceReprint",
                [](ScenarioClient &c) {
                    // This document comes from a dataset module, so it is read through GetDataJSON
                    // and not through the provider call used above. The invoice is passed as text,
                    // "100060", because the parameter takes a list of numbers.
                    return c.call(QStringLiteral("TdmServerVQZInvoicePrint"), DatasetModuleMethods::GetDataJSON,
                        compact(QJsonObject{
                            {QStringLiteral("InvoiceNoList"), QString::number(rec(AgencyOne, Invoice))}}));
                },
                secret(AgencyOne, "Client")},
        };
    }();
    return reads;
}

/// A document read on one path.
class DocumentReadRightsTest : public ServedWriteRightsBase,
                               public ::testing::WithParamInterface<std::tuple<int, Path>> { };

} // namespace writerights

using writerights::DocumentReadRightsTest;

TEST_P(DocumentReadRightsTest, ALoginWithoutReadRightsIsRefusedWhatAnAdministratorReads)
{
    using namespace writerights;
    const auto [row, path] = GetParam();
    const DocumentRead &document = documentReads().at(row);
    startServerOf(AgencyOne);
    // The administrator reads first to show that the request is valid and does return the secret.
    // Otherwise a misspelt parameter could be the reason why the second login sees nothing.
    const Answer granted = document.read(loggedIn(path, AdminLogin));
    EXPECT_TRUE(!granted.refused && granted.text.contains(document.shows))
        << "the administrator " << (granted.refused ? "was refused: " : "read: ") << granted.text.left(300).toStdString();
    const Answer refused = document.read(loggedIn(path, ZeroLogin));
    // Matches the start shared by the view refusals of profiles and res cards, so each document
    // may be refused by whichever of its records is checked first.
    EXPECT_TRUE(refused.refused && refused.text.contains(QStringLiteral("No permission to view")))
        << (refused.refused ? "refused: " : "answered: ") << refused.text.left(300).toStdString();
    // The refusal must not name the record either, neither the one asked for nor any other seeded
    // one.
    for (const QString &text : secretsOf())
        EXPECT_FALSE(refused.text.contains(text)) << text.toStdString();
}

// Three documents on two paths make six tests; a read added to the list is picked up through its
// size.
INSTANTIATE_TEST_SUITE_P(Reads, DocumentReadRightsTest,
    ::testing::Combine(::testing::Range(0, int(writerights::documentReads().size())),
        ::testing::Values(scenarioclient::Path::Tcp, scenarioclient::Path::Http)),
    [](const ::testing::TestParamInfo<std::tuple<int, scenarioclient::Path>> &info) {
        return std::string(writerights::documentReads().at(std::get<0>(info.param)).name) + '_'
            + scenarioclient::pathName(std::get<1>(info.param));
    });

