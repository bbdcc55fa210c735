/*
 * Drives the profile manager from stored filters to rows and checks the forks that split a filter,
 * the generated SQL, its sort order, the login's limits and the debug log. A Setter edits a Buffer
 * and streamOf saves it; level3 hands such streams to the module, runs the query and returns
 * sorted, distinct keys. Some tests build a statement directly with statementOf, others read what
 * the module ran from qLevel3().SQL(). The base rows are committed once for the suite, while each
 * test gets its own session and module, so a test that adds rows must delete them again.
 */
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/client/profilecolumntables.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"

#include "data/debuglog.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/activitycatalogue.h"
#include "features/activities/server/activityqueryfork.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/server/profilemanagersql.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/server/cardsqueryfork.h"
#include "features/profiles/server/profilequeryforks.h"
#include "features/query/server/queryforks.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/model/tmarketinglist.h"
#include "features/rescards/server/rescardcatalogue.h"
#include "platform/exception.h"

#include "common/failureof.h"
#include "server/servermodulefixture.h"
#include "features/query/server/stubmanagerbuffer.h"

#include <algorithm>
#include <functional>

// Named, not anonymous: the fixture below holds the probe, and the suite is built as one unit with others.
namespace profmgr {

using Buffer = TProfManagerQueryL3Buffer;
using G = TProfGenInfoTabBuffer2;
using Setter = std::function<void(Buffer &)>;
using ColumnSetter = std::function<void(TKSPColList &)>;

// Record number 0 goes with each text, for criteria that are identified by their text alone.
TabValues::OpComboList entries(std::initializer_list<const char *> texts)
{
    TabValues::OpComboList list;
    for (const char *text : texts)
        list.entries.append({QString::fromUtf8(text), 0});
    return list;
}

// The module takes filters as saved streams and not as objects, so a criterion set this way is
// also put through saving and loading.
QByteArray streamOf(const Setter &set)
{
    Buffer b;
    set(b);
    return b.SaveToStream();
}

// The listener is a plain function and can carry no state, so its lines go to one static list
// shared by the whole suite. A test has to clear the list before it listens.
QStringList &loggedLines()
{
    static QStringList lines;
    return lines;
}

void logLine(const QString &line)
{
    loggedLines() << line;
}

// An empty setter leaves the default selection of the catalogue's column list.
std::unique_ptr<TKSPColList> profileColumns(const ColumnSetter &set = {})
{
    auto columns = TKSPColList::Make<TProfManagerColList>();
    if (set)
        set(*columns);
    return columns;
}

TColItem &column(TKSPColList &columns, const char *table, const char *field)
{
    TColItem *item = columns.ColByTableFieldName(QString::fromLatin1(table), QString::fromLatin1(field));
    // A mistyped table or field fails here with its name, before a null pointer is used.
    if (!item)
        throw Exception(QStringLiteral("no column ") + QString::fromLatin1(table) + u'.' + QString::fromLatin1(field));
    return *item;
}

void select(TKSPColList &columns, const char *table, const char *field)
{
    columns.SelectColItem(&column(columns, table, field));
}

// Filters used by several tests.
void communicationEmail(Buffer &b)
{
    // Matches only the traveler of Jones, so it finds 1002. As a communication filter it is also
    // split into a profile part and a traveler part, which several tests use to get a UNION.
    b.tabCommunication().mainFilterType = 1;
    b.tabCommunication().commType = 3;
    b.tabCommunication().comm1 = QStringLiteral("bo@");
    b.tabCommunication().commEntryOp = foStartsWith;
}

void cityMiami(Buffer &b)
{
    b.tabGenInfo().city = {entries({"Miami"}), foEqual};
}

void ticketNumber(Buffer &b)
{
    // Serves only tests that look at the form of a statement; the suite inserts no ticket that it
    // could find.
    b.tabTravelHistory().cbMainFilterType.value = 1;
    b.tabTravelHistory().fbTicketNo.op = foEqual;
    b.tabTravelHistory().edTicketNo.text = QStringLiteral("1234567890");
}

void tripToRome(Buffer &b)
{
    // The reference form of dynamic_cast throws if the tab is of another class, so a wrong tab
    // cannot be edited by mistake.
    auto &resCards = dynamic_cast<TResCardTabBuffer2 &>(b.tabResCards());
    resCards.cbMainFilterType.value = 1;
    resCards.fbTripName.op = foEqual;
    resCards.edTripName.text = QStringLiteral("Rome");
}

// The profile manager on a session, its column list the client's catalogue list.
class ProfileManagerProbe : public TdmProfileManagerServer
{
public:
    ProfileManagerProbe()
    {
        // The first hook makes the column list, and the other two work on lists of that kind. The
        // static_cast in the last one holds only as long as the first goes on creating a
        // TProfManagerColList.
        SetColumnListHooks({[] { return std::unique_ptr<TColList>(TKSPColList::Make<TProfManagerColList>()); },
                            [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); },
                            [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
    }
    using TdmProfileManagerServer::AdjustCopyFieldDef;
    using TdmProfileManagerServer::BuildDatasetSQL;
    using TdmProfileManagerServer::CanUseCountQuery;
    using TdmProfileManagerServer::PrepareGenerator;
    using TdmProfileManagerServer::UseUnionAll;
};

// Leaves the data set behind its last row, so a caller that wants to read fields afterwards has to
// call first() again.
QList<qint64> keysOf(DataSet &rows)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    // std::unique drops only neighbouring duplicates, so the keys must be sorted first. Duplicates
    // are normal here: a profile with two travelers may come back in two rows.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

/// The statement as one line, every run of blanks one blank.
QString flat(const QStringList &sql)
{
    return sql.join(u' ').simplified();
}

/// The ORDER BY of a statement; empty without one.
QString orderByOf(const QStringList &sql)
{
    const QString text = flat(sql);
    const qsizetype at = text.lastIndexOf(QStringLiteral("ORDER BY "));
    return at < 0 ? QString() : text.mid(at);
}

/// The SELECT items of the statement's last part (none of them a sub-select).
QStringList lastSelectItems(const QStringList &sql)
{
    // Without a UNION the last section is the whole statement. "SELECT DISTINCT P.PROFILENO,
    // P.NAME FROM PROFILE P" loses its first word, then the 9 characters of "DISTINCT ", then all
    // from " FROM " on, which leaves P.PROFILENO and P.NAME. An item with a comma and a blank
    // inside would be split in two.
    QString part = flat(sql).section(QStringLiteral(" UNION "), -1);
    part = part.mid(part.indexOf(u' ') + 1);
    if (part.startsWith(QStringLiteral("DISTINCT ")))
        part = part.mid(9);
    return part.left(part.indexOf(QStringLiteral(" FROM "))).split(QStringLiteral(", "));
}

// Agency 1: agents Ann (501, branch 1) and Bob (502, branch 2); Smith (1001, Ann's, branch 1, a phone, an
// address in Miami, a 1,000-character note, a reminder); Jones (1002, Bob's, branch 2, a traveler with an
// e-mail address); Acme (1003, corporate, Ann's); Other Co (1004, type Other, Ann's); Brown (1005, Ann's,
// branch 2, a traveler living in Miami, a trip to Rome). Agency 2: Smith (2001, Miami, a phone).
class ProfileManagerTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // As the features' registrations do: the catalogue types its columns from the declarations,
        // and the joined res card and activity tables take their features' aliases.
        CatalogueDeclarations::Register(ReferenceTables::All);
        RegisterRescardCatalogueTables();
        RegisterActivityCatalogueTables();
        // The profile manager's columns are the groups the profiles feature registers at start-up.
        RegisterProfilesClient();
        // Address 3 names no profile and is reached only through passenger 2, so Brown is found in
        // Miami by the traveler search and Smith by the profile search. Smith of agency 2 shares
        // last name, city and phone prefix with 1001, so a lost agency limit shows up as the extra
        // key 2001.
        const char *const statements[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (501, 'A', 'Ann Agent', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (502, 'A', 'Bob Agent', 2, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "KS_NOTES, AGENCY_LINKNO) values (1001, 'I', 'Smith, Al', 'Smith', 501, 1, lpad('', 1000, 'n'), 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1002, 'I', 'Jones, Bo', 'Jones', 502, 2, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1003, 'C', 'Acme', 501, 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1004, 'O', 'Other Co', 501, 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1005, 'I', 'Brown, Cy', 'Brown', 501, 2, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (2001, 'I', 'Smith, Zed', 'Smith', 1, 2)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (1, 1001, 'Miami', 'FL', 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (2, 1002, 'Boston', 'MA', 1)",
            "insert into ADDRESS (ADDRESSNO, CITY, STATE, AGENCY_LINKNO) values (3, 'Miami', 'FL', 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (4, 2001, 'Miami', 'FL', 2)",
            "insert into PASSENGER (PASSENGERNO, AGENCY_LINKNO) values (1, 1)",
            "insert into PASSENGER (PASSENGERNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (2, 3, 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (1002, 1, 'Y', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (1005, 2, 'Y', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (1, 1001, 2, '+1 (305) 555-1234', 'Y', 1)",
            "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (2, 1, 3, 'bo@example.com', 'Y', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (3, 2001, 2, '+1 (305) 555-9999', 'Y', 2)",
            "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, PRIVATE, AGENCY_LINKNO) "
            "values (1, 0, 1001, 'AGENT1', '0', 1)",
            "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (1, 1005, 'Rome', 1)",
        };
        FbTransaction t(database());
        for (const char *sql : statements)
            execute(t, QString::fromLatin1(sql));
        // The module's session and the helpers below work in other transactions, which see only
        // committed rows.
        t.commit();
    }

    void SetUp() override
    {
        session = makeSession(1);
        grantEveryRecordRight(*session);
        module = std::make_unique<ProfileManagerProbe>();
        module->SetDatabaseDM(session.get());
    }
    void TearDown() override
    {
        // The module was given the raw session pointer, so it has to go first.
        module.reset();
        session.reset();
    }

    /// The keys a hand-written statement of agency 1 finds.
    static QList<qint64> keys(const QString &sql)
    {
        // Runs beside the module, in a read-only transaction of its own, so neither the login's
        // limits nor the selected columns influence the expected keys. The first column must be
        // the profile number.
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, sql);
        if (statement.hasParameter("AGENCY"))
            statement.bindValue("AGENCY", qint64(1));
        statement.execute(t);
        QList<qint64> result;
        while (statement.next())
            result << statement.value(0).toLongLong();
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }

    // Creating the statement is the whole check: the database has to accept its syntax, tables and
    // aliases. Nothing is bound or executed, so parameters may stay open.
    static void prepare(const QString &sql)
    {
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, sql);
    }

    /// The buffer's statement of one filter, as the module's generator starts it.
    static QString statementOf(Buffer &b, bool countOnly, const TColList *columns)
    {
        // A null column list gives the default columns. The lines are joined with line breaks, so
        // callers fold the blanks before they search the text for fragments.
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtProfile;
        g.ManagerOverride = moProfile;
        QStringList sql;
        ProfileManagerSqlBuffer(b).BuildSQL(g, &sql, countOnly, columns, false);
        return sql.join(u'\n');
    }

    // Replaces the filters the module held before, so a test can call it again and again on one
    // module.
    QList<qint64> level3(const QList<QByteArray> &streams)
    {
        module->FilesLevel3() = streams;
        module->RunLevel3Query();
        return keysOf(module->CurrentL3Dataset());
    }

    // Declared before module, so that it outlives the module also when the members are destroyed
    // in the usual order.
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<ProfileManagerProbe> module;
};

TEST_F(ProfileManagerTest, filters_make_the_statements_their_rules_ask_for)
{
    // The fragments in present and absent are looked up in the text with its blanks folded. Those
    // in absent rule out the other way of writing the same search, such as a JOIN where an EXISTS
    // is wanted, which could return the same keys and yet repeat rows.
    struct Case
    {
        const char *name;
        Setter set;
        bool countOnly;
        ColumnSetter columns;
        QStringList present;
        QStringList absent;
    };
    const auto none = [](Buffer &) {};
    // Joins that can repeat a profile are folded in one of three ways in these cases. Normally the
    // statement gets a GROUP BY; with the BLOB column KS_NOTES it gets SELECT DISTINCT and no
    // GROUP BY or CAST; with a traveler communication column read by a sub-select it gets neither.
    const Case cases[] = {
        {"empty filter, default columns", none, false, {},
         {"SELECT P.PROFILENO, P.PROFILETYPE_LINKCODE, P.NAME, P.INTERFACEID, P.TITLE, P.FIRSTNAME, P.LASTNAME, "
          "P.MODIFYBY, P.MODIFYDATETIME, P.CREATIONDATE, P.PREFERREDVENDOR, P.SERVICEPROVIDERONLY FROM PROFILE P"},
         {"JOIN", "DISTINCT", "GROUP BY"}},
        {"empty filter counted", none, true, {}, {"COUNT(P.PROFILENO)"}, {"DISTINCT"}},
        {"a join counts distinct keys", communicationEmail, true, {}, {"COUNT(DISTINCT P.PROFILENO)"}, {}},
        {"agent-only travel history in one EXISTS",
         [](Buffer &b) {
             // With Agent as the only checked type, the ticket is looked up in AGENTBKG within an
             // EXISTS, under the alias a_AB. The outer statement then needs no join to that table,
             // which could list an agent once per ticket.
             b.tabGenInfo().profileTypes[G::Agent] = true;
             ticketNumber(b);
         },
         false, {}, {"EXISTS(", "SELECT a_AB.AGENTBKGNO", "AGENTBKG a_AB"}, {"JOIN AGENTBKG"}},
        {"res card criteria beside travel history go into EXISTS",
         [](Buffer &b) {
             // Beside a travel-history filter, the trip is tested in an EXISTS under the alias
             // a_RC. The next case has the trip alone, and there the same criterion becomes a
             // plain join to RESCARD RC.
             ticketNumber(b);
             tripToRome(b);
         },
         false, {}, {"EXISTS(SELECT a_RC.RESCARDNO"}, {"JOIN RESCARD RC"}},
        {"res card criteria alone join the statement", tripToRome, false, {}, {"JOIN RESCARD RC ON"}, {"a_RC"}},
        {"activities of type does NOT have become NOT EXISTS",
         [](Buffer &b) {
             // Value 2 asks for profiles without a reminder. A join to ACTIVITY could only show
             // what a profile has and would keep one with some other activity, so the absence is
             // stated with NOT EXISTS.
             TActivityTabBuffer2::Of(b).cbMainFilterType.value = 2;
             TActivityTabBuffer2::Of(b).chReminder.checked = true;
         },
         false, {}, {"NOT EXISTS (SELECT XXAC.ACTIVITYNO FROM ACTIVITY XXAC"}, {"JOIN ACTIVITY"}},
        {"top X groups every tab and joins the travelers' e-mail",
         [](Buffer &b) {
             // Top X turns the statement into a grouped one with SUM(B.TOTALFARE). The traveler's
             // e-mail then has to come from an outer join, while a later case without top X reads
             // the same column through a sub-select.
             b.tabTravelHistory().cbMainFilterType.value = 1;
             b.tabTravelHistory().neTopX.text = QStringLiteral("5");
         },
         false, [](TKSPColList &c) { select(c, "TRAVELER/CONTACTPRIMARYEMAILTABLE", "COMMVALUE"); },
         {"SUM(B.TOTALFARE)", "GROUP BY", "LEFT OUTER JOIN COMMUNICATION C_PASSPRIMEMAIL ON PP.PASSENGER_LINKNO="},
         {"(SELECT C_PASSPRIMEMAIL."}},
        {"a BLOB column with repeating joins: DISTINCT, no GROUP BY", communicationEmail, false,
         [](TKSPColList &c) { select(c, "PROFILE", "KS_NOTES"); }, {"SELECT DISTINCT", "P.KS_NOTES"},
         {"GROUP BY", "CAST("}},
        {"no BLOB column with repeating joins: GROUP BY, no DISTINCT", communicationEmail, false, {}, {"GROUP BY"},
         {"DISTINCT"}},
        {"a traveler communication column without top X: a sub-select and no grouping", communicationEmail, false,
         [](TKSPColList &c) { select(c, "TRAVELER/CONTACTPRIMARYEMAILTABLE", "COMMVALUE"); },
         {"(SELECT C_PASSPRIMEMAIL.COMMVALUE FROM COMMUNICATION C_PASSPRIMEMAIL WHERE PP.PASSENGER_LINKNO="},
         {"GROUP BY", "DISTINCT"}},
        {"the primary communications through the selectable procedure", none, false,
         [](TKSPColList &c) {
             // Selects 24 columns, six for each of four kinds of communication. One procedure call
             // per kind supplies its six fields, such as kind 2 under C_PHONE and kind 4 under
             // C_WEB. The call already takes the profile number, which leaves nothing to match in
             // the join condition, hence ON 1=1, and the outer join keeps profiles without such a
             // communication.
             for (const char *table : {"PRIMARYPHONETABLE", "PRIMARYFAXTABLE", "PRIMARYEMAILTABLE", "PRIMARYWEBSITETABLE"})
                 for (const char *field : {"COMMNO", "ISPRIMARY", "COMMVALUE", "DESCRIPTION", "PERMITMARKET", "ISVALID"})
                     select(c, table, field);
         },
         {"LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,2) C_PHONE ON 1=1",
          "LEFT OUTER JOIN ProfilePassengerComm(P.PROFILENO,4) C_WEB ON 1=1", "C_FAX.PERMITMARKET"},
         {"DISTINCT", "GROUP BY"}},
        {"the primary address and traveler", cityMiami, false,
         [](TKSPColList &c) {
             // The filter and the columns both need an address, for different purposes. The
             // primary address comes in under its own alias AD_PRIM, limited to address type 1, so
             // the city searched for does not decide which address is shown.
             select(c, "PRIMARYADDRTABLE", "CITY");
             select(c, "PRIMPASSPASSENGERTABLE", "NAME");
         },
         {"LEFT OUTER JOIN ADDRINSTANCE AD_PRIM ON P.PROFILENO=AD_PRIM.PROFILE_LINKNO AND AD_PRIM.ADDRTYPE_LINKNO=1",
          "LEFT OUTER JOIN PASSENGER T_PRIMPASS ON PP_PRIMPASS.PASSENGER_LINKNO=T_PRIMPASS.PASSENGERNO"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b;
        c.set(b);
        // A case without a column setter passes null, which is not the same as a list with nothing
        // added: it asks the builder for its default columns.
        std::unique_ptr<TKSPColList> columns = c.columns ? profileColumns(c.columns) : nullptr;
        const QString sql = statementOf(b, c.countOnly, columns.get());
        const QString line = sql.simplified();
        for (const QString &text : c.present)
            EXPECT_TRUE(line.contains(text)) << qPrintable(text) << "\n" << qPrintable(line);
        for (const QString &text : c.absent)
            EXPECT_FALSE(line.contains(text)) << qPrintable(text) << "\n" << qPrintable(line);
        // Fragments can be present in a statement that is still wrong as a whole, for instance
        // with an alias that is never joined. Preparing the text finds that; failureOf returns
        // "(no failure)" when nothing was thrown.
        EXPECT_EQ(failureOf<Exception>([&] { prepare(sql); }), QStringLiteral("(no failure)")) << qPrintable(sql);
    }
}

TEST_F(ProfileManagerTest, forks_split_a_filter_into_two_selects_the_second_searching_the_travelers)
{
    struct Case
    {
        const char *name;
        Setter set;
        // Gets the two halves after they were saved and loaded again, so the difference between
        // them must survive in the stream.
        std::function<void(Buffer &first, Buffer &second)> check;
    };
    const Case cases[] = {
        {"communications", communicationEmail,
         [](Buffer &q1, Buffer &q2) {
             // The first half searches the profile's own communications, the second those of its
             // travelers; together they cover both without an OR over two joins.
             EXPECT_EQ(q1.tabCommunication().attachProfPass, 0);
             EXPECT_EQ(q2.tabCommunication().attachProfPass, 1);
         }},
        {"cards",
         [](Buffer &b) {
             b.tabCards().cbMainFilterType.value = 1;
             b.tabCards().fbNameOnCard.op = foEqual;
             b.tabCards().edNameOnCard.text = QStringLiteral("AL SMITH");
         },
         [](Buffer &q1, Buffer &q2) {
             EXPECT_EQ(q1.tabCards().cbCardAttachProfPass.value, 0);
             EXPECT_EQ(q2.tabCards().cbCardAttachProfPass.value, 1);
         }},
        {"addresses", cityMiami,
         [](Buffer &q1, Buffer &q2) {
             EXPECT_EQ(q1.tabGenInfo().addrAttachProfPass, 0);
             EXPECT_EQ(q2.tabGenInfo().addrAttachProfPass, 1);
         }},
        {"reminder dates",
         [](Buffer &b) {
             TActivityTabBuffer2::Of(b).cbMainFilterType.value = 1;
             TActivityTabBuffer2::Of(b).chReminder.checked = true;
             TActivityTabBuffer2::Of(b).fbActDate.op = foEqual;
             TActivityTabBuffer2::Of(b).deFromActDate.text = QStringLiteral("2026-01-05");
         },
         [](Buffer &q1, Buffer &q2) {
             // The activity filter is not split by profile and traveler. Its halves differ in
             // cbTimeless, 2 in the first and 1 in the second.
             EXPECT_EQ(TActivityTabBuffer2::Of(q1).cbTimeless.value, 2);
             EXPECT_EQ(TActivityTabBuffer2::Of(q2).cbTimeless.value, 1);
         }},
    };
    // Built by a lambda with push_back, because an initializer list copies its elements and a
    // unique_ptr cannot be copied.
    const std::vector<std::unique_ptr<TQueryFork>> owned = [] {
        std::vector<std::unique_ptr<TQueryFork>> forks;
        forks.push_back(std::make_unique<TQueryForkActivity>());
        forks.push_back(std::make_unique<TQueryForkCommunication>());
        forks.push_back(std::make_unique<TQueryForkGenInfo>());
        forks.push_back(std::make_unique<TQueryForkCC>());
        return forks;
    }();
    // ApplyQueryForks takes plain pointers, so owned has to live as long as this list is used.
    std::vector<const TQueryFork *> forks;
    for (const auto &fork : owned)
        forks.push_back(fork.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> streams{streamOf(c.set)};
        // Changes the list in place, one stream becoming two. The function passed last supplies
        // the empty buffers that the forks need. All four forks are offered each filter, so a
        // result of exactly two also shows that only one of them took it.
        ApplyQueryForks(forks, streams, [] { return std::make_unique<Buffer>(); });
        // Stops the test here on a wrong size, because at(1) below needs a second stream.
        ASSERT_EQ(streams.size(), 2);
        Buffer first;
        Buffer second;
        first.LoadFromStream(streams.at(0));
        second.LoadFromStream(streams.at(1));
        c.check(first, second);

        // Through the module, the two halves are one UNION ordered after its last part.
        module->FilesLevel3() = {streamOf(c.set)};
        module->RunLevel3Query();
        const QStringList &sql = module->qLevel3().SQL();
        // SQL() is a list of lines, and this counts those that are exactly "UNION". The keyword
        // therefore has to stand on a line of its own, and "UNION ALL" would not be counted.
        EXPECT_EQ(std::count(sql.cbegin(), sql.cend(), QStringLiteral("UNION")), 1) << qPrintable(sql.join(u'\n'));
        EXPECT_LE(flat(sql).count(QStringLiteral("ORDER BY")), 1);
    }
    // An unsplit filter stays one statement.
    QList<QByteArray> plain{streamOf([](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; })};
    ApplyQueryForks(forks, plain, [] { return std::make_unique<Buffer>(); });
    EXPECT_EQ(plain.size(), 1);
}

TEST_F(ProfileManagerTest, a_fork_names_the_buffer_that_lacks_its_tab)
{
    stubmanager::StubBuffer stub;
    Buffer profile;
    // The number in the message is the position of the argument: the stub passed second is
    // reported as Buffer 2, and passed first, as in the activity case below, as Buffer 1.
    EXPECT_EQ(failureOf<Exception>([&] { TQueryForkGenInfo().ForkBuffers(profile, stub); }),
              QStringLiteral("GenInfo Buffer 2 is missing"));
    EXPECT_EQ(failureOf<Exception>([&] { TQueryForkCC().ForkBuffers(profile, stub); }),
              QStringLiteral("CC Buffer 2 is missing"));
    EXPECT_EQ(failureOf<Exception>([&] { TQueryForkCommunication().ForkBuffers(profile, stub); }),
              QStringLiteral("Communication Buffer 2 is missing"));
    EXPECT_EQ(failureOf<Exception>([&] { TQueryForkActivity().ForkBuffers(stub, profile); }),
              QStringLiteral("Activity Buffer 1 is missing"));
    EXPECT_EQ(failureOf<Exception>([&] { TQueryForkActivity().ForkBuffers(profile, stub); }),
              QStringLiteral("Activity Buffer 2 is missing"));
    QStringList lines;
    // The module's own methods accept no buffer but the profile manager's, and the message names
    // both the class received and the class required.
    EXPECT_EQ(failureOf<Exception>([&] { module->UseUnionAll(stub, lines); }),
              QStringLiteral("stubmanager::StubBuffer is not valid.  TProfManagerQueryL3Buffer is required"));
    TKSPlusSQLGenerator g;
    EXPECT_EQ(failureOf<Exception>([&] { module->PrepareGenerator(stub, g); }),
              QStringLiteral("stubmanager::StubBuffer is not valid.  TProfManagerQueryL3Buffer is required"));
}

// The login's limits on a seeded agency: Ann's own profiles only, branch 1 only, no type Other. No
// stored filter, checked type or edited operator shows more than the hand-written limits find.
TEST_F(ProfileManagerTest, the_login_limits_hold_whatever_the_filter_holds)
{
    // A reference to the session's own permissions, so a change made here, or further down in the
    // test, reaches the module that was given this session.
    TKSUserPermissions &rights = session->KSUserPermissions();
    rights.SetViewOwnProfilesOnly(true);
    rights.SetDefAgentProfile_LinkNo(501);
    rights.SetAllowedBranches({1});
    rights.SetUseBranchRestrictions(true);
    rights.SetDisableViewProfilesTypeOther(true);
    const QList<qint64> allowed =
        keys(QStringLiteral("select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=:AGENCY and "
                            "(P.PROFILENO=501 or P.PRIMARYAGENT_LINKNO=501 or P.PROFILETYPE_LINKCODE not in ('I','C','A')) "
                            "and (P.BRANCH_LINKNO=1 or P.BRANCH_LINKNO is null) and P.PROFILETYPE_LINKCODE<>'O'"));
    // Fixes the outcome of the hand-written limits before they serve as the yardstick. 502 and
    // 1002 belong to another agent, 1004 has type Other and 1005 is in branch 2, which leaves Ann
    // and her clients 1001 and 1003.
    ASSERT_EQ(allowed, (QList<qint64>{501, 1001, 1003}));

    struct Case
    {
        const char *name;
        Setter set;
    };
    const Case cases[] = {
        {"empty filter", [](Buffer &) {}},
        {"a stored does-NOT-have filter", [](Buffer &b) {
             // No profile is called Nobody, so this filter on its own would let all profiles
             // through and only the login's limits narrow it.
             b.tabGenInfo().mainFilterType = 2;
             b.tabGenInfo().lastName = {QStringLiteral("Nobody"), foEqual};
         }},
        {"an edited agent operator", [](Buffer &b) {
             // Asks for the profiles of every agent but 501, the reverse of the login's limit. The
             // criterion must be added to that limit and not take its place.
             b.tabGenInfo().primaryAgentOp = foNotEqual;
             b.tabGenInfo().primaryAgentNo = 501;
         }},
        {"a name of another agent's client", [](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Jones"), foEqual}; }},
        {"a name another agency has too", [](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; }},
        {"a union of the profile's and the travelers' addresses", cityMiami},
        {"a branch outside the login's branches, by exclusion", [](Buffer &b) {
             // Branch 1 is the login's only branch, so excluding it asks for just those profiles
             // the login may not see. Unlike a foreign branch that is named, this is not refused;
             // the limit has to hold in the statement.
             b.tabGenInfo().branch = {TabValues::OpComboList{0, {{QStringLiteral("1"), 1}}}, foNotEqual};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qint64> found = level3({streamOf(c.set)});
        // Only keys beyond the allowed ones count as failures. A filter may find fewer or none, as
        // the search for Jones should, so an empty result passes.
        for (qint64 key : found)
            EXPECT_TRUE(allowed.contains(key)) << key << "\n" << qPrintable(module->qLevel3().SQL().join(u'\n'));
    }

    // A branch outside the login's branches, named, is refused.
    module->FilesLevel3() = {streamOf([](Buffer &b) {
        // Named with an equal operator, the foreign branch ends the run with an error that lists
        // its number, where an exclusion merely finds less.
        b.tabGenInfo().branch = {TabValues::OpComboList{0, {{QStringLiteral("2"), 2}}}, foEqual};
    })};
    EXPECT_EQ(failureOf<Exception>([&] { module->RunLevel3Query(); }),
              QStringLiteral("Access denied to one or more Branch numbers (2)"));

    // Type Other checked is refused before anything runs; unchecked, the filter runs.
    module->FilesLevel3() = {streamOf([](Buffer &b) { b.tabGenInfo().profileTypes[G::Other] = true; })};
    EXPECT_EQ(failureOf<Exception>([&] { module->RunLevel3Query(); }),
              QStringLiteral("No permissions to view profiles of type Other"));
    // The same filter now runs and finds 1004. The other limits are still on, and 1004 meets them
    // because it is Ann's client and belongs to branch 1.
    rights.SetDisableViewProfilesTypeOther(false);
    EXPECT_EQ(level3({streamOf([](Buffer &b) { b.tabGenInfo().profileTypes[G::Other] = true; })}), QList<qint64>{1004});
}

TEST_F(ProfileManagerTest, every_level_finds_the_keys_hand_written_sql_finds)
{
    struct Case
    {
        const char *name;
        Setter set;
        const char *handWritten;
    };
    // Of the seeded rows, Smith gives 1001, Miami 1001 by its own address and 1005 by its
    // traveler, the e-mail 1002 by its traveler, and Rome 1005. A search that left out the
    // travelers would miss 1005 in the second case and find nothing in the third.
    const Case cases[] = {
        {"a last name", [](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; },
         "select PROFILENO from PROFILE where AGENCY_LINKNO=:AGENCY and LASTNAME='Smith'"},
        {"the profile's or a traveler's address in Miami", cityMiami,
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=:AGENCY and (exists(select 1 from ADDRESS A where "
         "A.PROFILE_LINKNO=P.PROFILENO and A.CITY='Miami') or exists(select 1 from PROFILEPASSENGER PP join PASSENGER T "
         "on T.PASSENGERNO=PP.PASSENGER_LINKNO join ADDRESS A on A.ADDRESSNO=T.ADDRESS_LINKNO where "
         "PP.PROFILE_LINKNO=P.PROFILENO and A.CITY='Miami'))"},
        {"an e-mail of the profile or a traveler", communicationEmail,
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=:AGENCY and (exists(select 1 from COMMUNICATION C where "
         "C.PROFILE_LINKNO=P.PROFILENO and C.COMMTYPE_LINKNO=3 and C.COMMVALUE starting with 'bo@') or exists(select 1 "
         "from PROFILEPASSENGER PP join COMMUNICATION C on C.PASSENGER_LINKNO=PP.PASSENGER_LINKNO where "
         "PP.PROFILE_LINKNO=P.PROFILENO and C.COMMTYPE_LINKNO=3 and C.COMMVALUE starting with 'bo@'))"},
        {"a trip to Rome", tripToRome,
         "select PROFILE_LINKNO from RESCARD where AGENCY_LINKNO=:AGENCY and TRIPTITLE='Rome'"},
        {"no reminder",
         [](Buffer &b) {
             // Only 1001 has an activity of type 0, so the rest of agency 1 is expected, including
             // profiles with no activity at all.
             TActivityTabBuffer2::Of(b).cbMainFilterType.value = 2;
             TActivityTabBuffer2::Of(b).chReminder.checked = true;
         },
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=:AGENCY and not exists(select 1 from ACTIVITY AC "
         "where AC.PROFILE_LINKNO=P.PROFILENO and AC.ACTTYPE_LINKNO=0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qint64> expected = keys(QString::fromLatin1(c.handWritten));
        // An empty expectation would also be met by a statement that finds nothing.
        ASSERT_FALSE(expected.isEmpty());
        const QByteArray stream = streamOf(c.set);
        // Levels 1 and 2 hold a single stream and level 3 a list, so one saved filter is run three
        // times. The keys have to agree although each level builds its statement and delivers its
        // rows in its own way.
        module->FilesLevel1() = stream;
        module->RunLevel1Query();
        EXPECT_EQ(keysOf(module->qLevel1().Rows()), expected) << qPrintable(module->qLevel1().SQL().join(u'\n'));
        module->FilesLevel2() = stream;
        module->RunLevel2Query();
        EXPECT_EQ(keysOf(module->CurrentL2Dataset()), expected);
        EXPECT_EQ(level3({stream}), expected) << qPrintable(module->qLevel3().SQL().join(u'\n'));
    }
    // Several level-3 filters are one union of their keys (the e-mail filter is two parts), ordered once at the end.
    TColList &columns = module->ColumnList();
    TColItem *name = columns.ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("NAME"));
    // Sets the name as the first sort column, so that there is something to order the union by.
    columns.SetSortByColItem(0, name);
    EXPECT_EQ(level3({streamOf(tripToRome), streamOf([](Buffer &b) {
                          b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual};
                      }),
                      streamOf(communicationEmail)}),
              (QList<qint64>{1001, 1002, 1005}));
    const QStringList &sql = module->qLevel3().SQL();
    // The trip and the last name are one part each and the e-mail is two, which makes 4 parts and
    // 3 UNIONs.
    EXPECT_EQ(std::count(sql.cbegin(), sql.cend(), QStringLiteral("UNION")), 3);
    EXPECT_EQ(flat(sql).count(QStringLiteral("ORDER BY")), 1);
    // In a union the order is given by position in the select list, and sorting by NAME uses
    // P.NAMEUPPER. SQL counts from 1 and indexOf from 0, hence the + 1. If the column were
    // missing, the -1 would become ORDER BY 0, which the statement does not end with.
    const qsizetype nameUpper = lastSelectItems(sql).indexOf(QStringLiteral("P.NAMEUPPER"));
    EXPECT_TRUE(flat(sql).endsWith(QStringLiteral(" ORDER BY %1").arg(nameUpper + 1))) << qPrintable(flat(sql));
}

TEST_F(ProfileManagerTest, primary_communications_come_back_through_the_selectable_procedure)
{
    TColList &columns = module->ColumnList();
    // Both columns are selected so that one query shows a communication that exists and one that
    // does not.
    for (const char *alias : {"COMMVALUE_PHONE", "COMMVALUE_EMAIL"})
        columns.SelectColItem(columns.ColByFieldAlias(QString::fromLatin1(alias)));
    EXPECT_EQ(level3({streamOf([](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; })}),
              QList<qint64>{1001});
    DataSet &rows = module->CurrentL3Dataset();
    // level3 has already run through the rows to collect the keys, so the data set stands at its
    // end.
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("COMMVALUE_PHONE")).asString(), QStringLiteral("+1 (305) 555-1234"));
    // Smith has a phone but no e-mail address. The profile still comes back, with a null field,
    // which an inner join would have prevented.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("COMMVALUE_EMAIL")).isNull());
}

TEST_F(ProfileManagerTest, a_res_card_driven_statement_starts_from_the_res_card_and_keeps_every_join)
{
    // Travel-history and traveler joins come before the res card's: the res card manager's generator.
    Buffer b;
    tripToRome(b);
    ticketNumber(b);
    // The traveler's last name requires joins to PROFILEPASSENGER and PASSENGER that neither of
    // the two filters asks for.
    std::unique_ptr<TKSPColList> columns = profileColumns([](TKSPColList &c) { select(c, "PASSENGER", "LASTNAME"); });
    TKSPlusSQLGenerator g;
    // Both settings make the res card the driving table; statementOf sets their profile
    // counterparts, so the generator is prepared by hand here.
    g.OriginalManagerType = omtResCard;
    g.ManagerOverride = moResCard;
    QStringList sql;
    ProfileManagerSqlBuffer(b).BuildSQL(g, &sql, false, columns.get(), false);
    const QString text = flat(sql);
    // The roles are exchanged: PROFILE is joined to RESCARD, and the res card criterion must find
    // RC in place without joining it again.
    EXPECT_TRUE(text.contains(QStringLiteral("FROM RESCARD RC LEFT JOIN PROFILE P ON "))) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("JOIN PROFILEPASSENGER PP ")), 1) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("JOIN PASSENGER T ")), 1) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("RESCARD RC")), 1) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("JOIN INVOICE I ")), 1) << qPrintable(text);
    // The counts above cannot tell whether an alias is used before the join that brings it in; the
    // database rejects such an order when it prepares the statement.
    EXPECT_EQ(failureOf<Exception>([&] { prepare(sql.join(u'\n')); }), QStringLiteral("(no failure)"));
}

TEST_F(ProfileManagerTest, a_long_note_comes_back_whole_from_a_distinct_statement)
{
    module->ColumnList().SelectColItem(
        module->ColumnList().ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("KS_NOTES")));
    EXPECT_EQ(level3({streamOf([](Buffer &b) {
                  b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual};
                  communicationEmail(b);
                  // Turns the e-mail filter into one for any phone: another type, no text and no
                  // operator. Smith has a phone, so 1001 is found, and as a communication filter
                  // it still splits in two, which brings the UNION checked below.
                  b.tabCommunication().commType = 1;
                  b.tabCommunication().comm1.clear();
                  b.tabCommunication().commEntryOp = foNoOp;
              })}),
              QList<qint64>{1001});
    const QStringList &sql = module->qLevel3().SQL();
    EXPECT_TRUE(flat(sql).contains(QStringLiteral(" UNION "))) << qPrintable(flat(sql));
    DataSet &rows = module->CurrentL3Dataset();
    rows.first();
    // Compared in full length, so a note cut off while duplicates are removed would fail.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KS_NOTES")).asString(), QString(1000, u'n'));
}

TEST_F(ProfileManagerTest, finishing_orders_by_the_sort_columns_and_adds_the_agent_name_once)
{
    struct Case
    {
        const char *name;
        // Table, field and whether the order is ascending; the position in the vector becomes the
        // rank of the sort column.
        std::vector<std::tuple<const char *, const char *, bool>> sorts;
        bool union_;
        // The other marks, such as %TYPE or %AGENT, are replaced by positions as well, because
        // these shift with the columns selected.
        QString orderBy; // "%NAMEUPPER" stands for the position of P.NAMEUPPER
    };
    // A single statement orders the name by column, a union by position. Profile type brings a
    // second key that runs the opposite way, so descending turns both around. Ascending age means
    // descending birth dates: someone born in 2000 is younger than someone born in 1990 and comes
    // first, so year, month and day all go down. A birthday alone is ordered by month, then day,
    // without the year.
    const Case cases[] = {
        {"name", {{"PROFILE", "NAME", true}}, false, QStringLiteral("ORDER BY P.NAMEUPPER")},
        {"name in a union", {{"PROFILE", "NAME", false}}, true, QStringLiteral("ORDER BY %NAMEUPPER DESC")},
        {"profile type", {{"PROFILE", "PROFILETYPE_LINKCODE", true}}, false, QStringLiteral("ORDER BY %TYPE, %SP DESC")},
        {"profile type descending", {{"PROFILE", "PROFILETYPE_LINKCODE", false}}, false,
         QStringLiteral("ORDER BY %TYPE DESC, %SP")},
        {"traveler age and birthday",
         {{"PASSENGER", "BIRTHMDYYEAR", true}, {"PASSENGER", "BIRTHMDYMONTH", true}},
         false, QStringLiteral("ORDER BY %Y DESC, %M DESC, %D DESC")},
        {"birthday", {{"PASSENGER", "BIRTHMDYMONTH", true}}, false, QStringLiteral("ORDER BY %M, %D")},
        {"primary agent", {{"PROFILE", "PRIMARYAGENT_LINKNO", true}}, false, QStringLiteral("ORDER BY %AGENT")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TColList &columns = module->ColumnList();
        // The cases share one module. Sort columns of an earlier case would otherwise stay in
        // force, while the columns it selected do remain selected.
        columns.ResetSortCols();
        for (size_t i = 0; i < c.sorts.size(); ++i) {
            const auto &[table, field, ascending] = c.sorts.at(i);
            TColItem *item = columns.ColByTableFieldName(QString::fromLatin1(table), QString::fromLatin1(field));
            // Stops the test before a null column is selected or sorted by.
            ASSERT_NE(item, nullptr);
            columns.SelectColItem(item);
            columns.SetSortByColItem(int(i), item);
            columns.SetSortColItemAsc(int(i), ascending);
        }
        // The e-mail filter is split into two parts and so makes a union; an empty filter gives a
        // single statement.
        module->FilesLevel3() = {c.union_ ? streamOf(communicationEmail) : streamOf([](Buffer &) {})};
        module->RunLevel3Query();
        const QStringList &sql = module->qLevel3().SQL();
        const QString text = flat(sql);
        const QStringList items = lastSelectItems(sql);
        // Finds an item by its beginning, because a column name may follow it, as in
        // "PRIMAGT1.NAMEUPPER PRIMAGT1_NAMEUPPER". Positions count from 1. A missing item gives
        // "?", which does no harm for an unused mark and fails the comparison for a used one.
        const auto position = [&](const QString &start) {
            for (qsizetype i = 0; i < items.size(); ++i)
                if (items.at(i).startsWith(start))
                    return QString::number(i + 1);
            return QStringLiteral("?");
        };
        QString expected = c.orderBy;
        expected.replace(QStringLiteral("%NAMEUPPER"), position(QStringLiteral("P.NAMEUPPER")))
            .replace(QStringLiteral("%TYPE"), position(QStringLiteral("P.PROFILETYPE_LINKCODE")))
            .replace(QStringLiteral("%SP"), position(QStringLiteral("P.SERVICEPROVIDERONLY")))
            .replace(QStringLiteral("%Y"), position(QStringLiteral("T.BIRTHMDYYEAR")))
            .replace(QStringLiteral("%M"), position(QStringLiteral("T.BIRTHMDYMONTH")))
            .replace(QStringLiteral("%D"), position(QStringLiteral("T.BIRTHMDYDAY")))
            .replace(QStringLiteral("%AGENT"), position(QStringLiteral("PRIMAGT1.NAMEUPPER")));
        EXPECT_EQ(orderByOf(sql), expected) << qPrintable(text);
        EXPECT_EQ(text.count(QStringLiteral("ORDER BY")), 1);
        // The agent's name and join come once per part, and only with the agent's column.
        const qsizetype parts = text.count(QStringLiteral(" UNION ")) + 1;
        // Read from the statement and not from the case, since selected columns carry over from
        // one case to the next.
        const bool agentSelected = items.contains(QStringLiteral("P.PRIMARYAGENT_LINKNO"));
        // With two parts the join is expected twice, once in each, because the parts of a union
        // are complete statements of their own.
        EXPECT_EQ(text.count(QStringLiteral("LEFT OUTER JOIN PROFILE PRIMAGT1")), agentSelected ? parts : 0)
            << qPrintable(text);
    }

    // Finishing the same statement twice adds the agent's name and join once.
    TKSPlusSQLGenerator g;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.Select().Add(QStringLiteral("P.PRIMARYAGENT_LINKNO"));
    g.From().Add(QStringLiteral("PROFILE P"));
    QStringList sql;
    module->BuildDatasetSQL(g, &module->ColumnList(), sql);
    // Repeated on purpose with the same generator and the same list. The counts of 1 below hold
    // only if the generator is not extended a second time and the list is not simply added to.
    module->BuildDatasetSQL(g, &module->ColumnList(), sql);
    const QString text = flat(sql);
    EXPECT_EQ(text.count(QStringLiteral("PRIMAGT1.NAMEUPPER PRIMAGT1_NAMEUPPER")), 1) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("LEFT OUTER JOIN PROFILE PRIMAGT1 ON PRIMAGT1.PROFILENO=P.PRIMARYAGENT_LINKNO")),
              1);

    // With top X the generator orders by the sales; no sort column adds to it.
    module->FilesLevel3() = {streamOf([](Buffer &b) {
        // The agent column of the last case is still set as sort column, so this run shows that
        // top X overrides a sort order that is really there.
        b.tabTravelHistory().cbMainFilterType.value = 1;
        b.tabTravelHistory().neTopX.text = QStringLiteral("2");
    })};
    module->RunLevel3Query();
    const QStringList &topSql = module->qLevel3().SQL();
    const QStringList topItems = lastSelectItems(topSql);
    const qsizetype sales = topItems.indexOf(QStringLiteral("SUM(B.TOTALFARE)"));
    // The sales are named by position, largest first. A missing sum would give ORDER BY 0 and fail
    // the comparison.
    EXPECT_EQ(orderByOf(topSql), QStringLiteral("ORDER BY %1 DESC").arg(sales + 1)) << qPrintable(topSql.join(u'\n'));
}

TEST_F(ProfileManagerTest, union_all_only_when_each_filter_picks_its_own_value_of_one_more_field)
{
    // Replaces all rows of the tab with a single one, so two streams made here differ only in
    // operator and value.
    const auto moreField = [](const char *value, TFieldOperation op) {
        return streamOf([=](Buffer &b) {
            b.tabMoreFields().rows = {{QStringLiteral("Seat"), op, QString::fromLatin1(value)}};
        });
    };
    struct Case
    {
        const char *name;
        QList<QByteArray> streams;
        bool unionAll;
    };
    // UNION ALL keeps duplicates, so it fits only where a profile cannot be in two parts. One
    // field that equals "Aisle" in one filter and "Window" in the other keeps the parts apart.
    // With the same value twice, another operator or a filter without the field, a profile might
    // be in both and would be listed twice.
    const Case cases[] = {
        {"different values", {moreField("Aisle", foEqual), moreField("Window", foEqual)}, true},
        {"the same value", {moreField("Aisle", foEqual), moreField("Aisle", foEqual)}, false},
        {"another operator", {moreField("Aisle", foEqual), moreField("Window", foContains)}, false},
        {"no more field", {moreField("Aisle", foEqual), streamOf([](Buffer &) {})}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The answer depends on the loaded streams: the buffer and the list passed to UseUnionAll
        // are empty in all cases.
        module->LoadStreams(c.streams);
        Buffer buffer;
        QStringList lines;
        EXPECT_EQ(module->UseUnionAll(buffer, lines), c.unionAll);
    }
}

TEST_F(ProfileManagerTest, counts_copies_and_details_follow_the_profile_rules)
{
    FieldDef agent;
    agent.name = QStringLiteral("PRIMARYAGENT_LINKNO");
    agent.type = ftLargeint;
    // Both definitions start as ftLargeint, so it is the name that decides: the agent column
    // becomes a string of 80 in the copy, while PROFILENO keeps its type.
    module->AdjustCopyFieldDef(agent);
    EXPECT_EQ(agent.type, ftString);
    EXPECT_EQ(agent.size, 80);
    FieldDef other;
    other.name = QStringLiteral("PROFILENO");
    other.type = ftLargeint;
    module->AdjustCopyFieldDef(other);
    EXPECT_EQ(other.type, ftLargeint);

    module->FilesLevel3() = {streamOf(communicationEmail)};
    module->RunLevel3Query();
    // The e-mail filter ran as a union of two parts and the last-name filter below as one
    // statement; only the latter may be counted with a count query.
    EXPECT_FALSE(module->CanUseCountQuery(module->qLevel3().Rows()));
    module->FilesLevel3() = {streamOf([](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; })};
    module->RunLevel3Query();
    EXPECT_TRUE(module->CanUseCountQuery(module->qLevel3().Rows()));
    module->ProcessCount(module->qLevel3().Rows(), ptLevel3);
    // ProcessCount leaves its result in the tag of the rows. It is 1, because the Smith of agency
    // 2 is not counted.
    EXPECT_EQ(module->qLevel3().Rows().tag(), 1);
}

TEST_F(ProfileManagerTest, the_debug_log_shows_each_statement_run_but_no_card_number_typed_into_a_filter)
{
    struct Case
    {
        const char *name;
        Setter set;
        // Text that must appear in the log. The name is typed as Smith and expected as 'SMITH',
        // since the criterion is compared in upper case; for the card number a mask has to stand
        // where the digits would be.
        const char *shown;
        const char *hidden;
    };
    const Case cases[] = {
        {"a name", [](Buffer &b) { b.tabGenInfo().lastName = {QStringLiteral("Smith"), foEqual}; }, "'SMITH'", nullptr},
        {"a card number",
         [](Buffer &b) {
             b.tabCards().cbMainFilterType.value = 1;
             b.tabCards().fbCardNumber.op = foEqual;
             b.tabCards().edCardNumber.text = QStringLiteral("4111111111111111");
         },
         "'***'", "4111111111111111"},
    };
    // The log is shared by the whole process, so its priority is remembered here and put back at
    // the end for the tests that follow.
    const int priority = DebugLog().LogPriority();
    DebugLog().SetLogPriority(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DebugLog().RegisterListener(logLine);
        // Clears what the previous case logged; its lines could otherwise satisfy or break the
        // checks of this one.
        loggedLines().clear();
        module->FilesLevel3() = {streamOf(c.set)};
        try {
            module->RunLevel3Query();
        } catch (const std::exception &) {
            // Only what reached the log before the run is looked at.
        }
        // Placed after the catch so that it is reached whether or not the query failed. Otherwise
        // logLine would go on collecting lines from later runs.
        DebugLog().RegisterListener(logLine, true);
        const QString log = loggedLines().join(u'\n');
        EXPECT_TRUE(log.contains(QStringLiteral("[SQL] SELECT"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QLatin1String(c.shown))) << log.toStdString();
        // Only the card number has text to hide. Without this test a null pointer would become an
        // empty text, which every log contains, and the case would fail.
        if (c.hidden) {
            EXPECT_FALSE(log.contains(QLatin1String(c.hidden))) << log.toStdString();
        }
    }
    DebugLog().SetLogPriority(priority);
}


TEST_F(ProfileManagerTest, the_marketing_join_with_fewer_checked_profiles_comes_first)
{
    // Golf (71, Sports) is checked on three of agency 1's profiles, Art (121, Interests) on one: the statement
    // starts from the Art rows.
    {
        // These rows belong to this test alone and are deleted below, so the suite's other tests
        // never work with marketing codes.
        FbTransaction t(database());
        for (const auto &[profile, code] :
             std::initializer_list<std::pair<qint64, qint64>>{{1001, 71}, {1002, 71}, {1003, 71}, {1005, 121}})
            execute(t, QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, "
                                      "AGENCY_LINKNO) values (%1, %2, 'Y', 1)")
                           .arg(profile)
                           .arg(code));
        t.commit();
    }
    // Golf belongs to category 7 and Art to category 12. The aliases searched for in the log, PMK7
    // and PMK12, are made from these category numbers.
    TMarketingList codes;
    codes.Add(71, 7, 71, 7, QStringLiteral("Golf"), QStringLiteral("M71"), TCheckedState::csNotChecked, 0);
    codes.Add(121, 12, 121, 12, QStringLiteral("Art"), QStringLiteral("M121"), TCheckedState::csNotChecked, 0);
    TMarkCatList categories;
    categories.AddCat(QStringLiteral("Sports"), 7, 1);
    categories.AddCat(QStringLiteral("Interests"), 12, 2);
    module->SetMarketingList(&codes);
    module->SetMarketingCategories(&categories);

    const QByteArray filter = streamOf([&](Buffer &b) {
        b.SetMarketingCategories(&categories);
        // The buffer works on its own copy of the codes, so the marks set in the loop go into the
        // saved filter and leave the module's list unchecked.
        b.MarketingList().CopyFrom(&codes);
        for (qint64 id : {71, 121})
            b.MarketingList().Items(b.MarketingList().IndexOfCodeID(id)).Checked = TCheckedState::csChecked;
    });
    const int priority = DebugLog().LogPriority();
    DebugLog().SetLogPriority(0);
    DebugLog().RegisterListener(logLine);
    loggedLines().clear();
    // The keys are kept in a variable and checked later, so that the listener, the priority and
    // the added rows are dealt with before any expectation can end the test.
    const QList<qint64> found = level3({filter});
    DebugLog().RegisterListener(logLine, true);
    DebugLog().SetLogPriority(priority);
    {
        FbTransaction t(database());
        // Comes before the ASSERT lines below: a failed one returns from the test at once and
        // would leave the rows to the others.
        execute(t, QStringLiteral("delete from PROFILEMARKETING"));
        t.commit();
    }

    // Golf is on 1001, 1002 and 1003 and Art only on 1005, and the filter asks for both. The rows
    // thus say nothing about the order of the joins, which is why the log is examined.
    EXPECT_TRUE(found.isEmpty()) << "no profile has both codes";
    const QString log = loggedLines().join(u'\n').simplified();
    // The blank after the alias makes sure that the whole alias is matched and not the beginning
    // of a longer one.
    const qsizetype art = log.indexOf(QStringLiteral("PROFILEMARKETING PMK12 "));
    const qsizetype golf = log.indexOf(QStringLiteral("PROFILEMARKETING PMK7 "));
    // indexOf returns -1 for a missing join, and -1 would pass the comparison below as coming
    // first.
    ASSERT_GE(art, 0) << log.toStdString();
    ASSERT_GE(golf, 0) << log.toStdString();
    // Art has one checked row against three for Golf, so its join has to be mentioned first,
    // although Golf comes first in both the code list and the category list.
    EXPECT_LT(art, golf) << log.toStdString();
}

} // namespace profmgr
