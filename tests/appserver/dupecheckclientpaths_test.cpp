/*
 * Runs the duplicate-check client module against seeded profiles and checks its groups, masters,
 * merge checks and merges. The fixture seeds the tables, connects by the path the test parameter
 * names and creates the module with a common set of search parameters. A test then searches,
 * places the cursor on a row of the result and calls the module, which works on that current row
 * or on the whole result. Helpers turn the groups and their masters into short texts, and read the
 * database directly to see what a merge stored. The expected values are the same for the three
 * paths, so a difference between them shows up as a failure.
 */
#include "client/tcpappserverconnection.h"
#include "features/profiles/server/profilecatalogue.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/server/profiledupescope.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/security/client/tdmlocalappmethods.h"

#include "appserversessiontest.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

/// Where the duplicate-check module reaches its server module.
enum class DupePath { InProcess, Channel, Json };

namespace dupeclient {



// Returns an empty text when the call throws nothing, so a missing refusal fails the comparison
// with the expected message.
QString failureText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        // The JSON path numbers the server's error; the message is the same.
        static const QRegularExpression numbered(QStringLiteral("^Error \\d+: "));
        // The pattern is anchored at the start, so "Error 1: MASTER Profile no longer exists."
        // loses its prefix while the same words inside a message would stay.
        return messageOf(error).remove(numbered);
    }
    return {};
}

} // namespace dupeclient

using namespace dupeclient;

/*
 * The duplicate-check client module over a seeded search on agency 0, in
 * process or through a real application server on 127.0.0.1 (its channel or
 * its JSON path). Matching the first five characters of the name, Leisure and
 * Corporate grouped, the search finds:
 *   Alpha   301 302 303 (Leisure; 302 and 303 tie on both dates)
 *   Bravo   304 306 (Leisure) 305 307 (Corporate)
 *   Charlie 311 312 313, Delta 314 315 316, Echo 317 318: Teskar unique profiles (317 with a PCC)
 *   Foxtrot 321 322
 * and not 330 (Zulu, alone). Each profile of Alpha, Bravo and Foxtrot has one payment (its number + 1000).
 */
class DupeCheckClientPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<DupePath>
{
protected:
    static constexpr qint64 DupeAgency = 0;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // The in-process path runs the modules without the server's registrations: the profile tables' aliases
        // as the profiles feature registers them.
        RegisterProfileCatalogueTables();
        // PROFILE is emptied last because rows of other tables, such as PAYMENT with its
        // PROFILE_LINKNO, point at it.
        for (const char *table : {"USERSECURITYITEM", "PAYMENT", "ACTIVITY", "PROFILEMARKETING", "ADDRINSTANCE", "ADDRESS",
                                  "COMMUNICATION", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(DupeAgency);
        // ADMIN01 reads, writes and deletes Leisure and Corporate profiles.
        for (const int item : {2, 3})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, 7, %2)")
                    .arg(item)
                    .arg(DupeAgency));
        // The dates, the unique ID and the PCC are SQL text that brings its own quotes, so "null"
        // is stored as a real null. Type and name are bare text and get their quotes from the
        // insert statement.
        struct Seed
        {
            int no;
            const char *type;
            const char *name;
            const char *created;
            const char *modified;
            const char *uniqueID;
            const char *pcc;
        };
        // Dates are chosen so that creation and modification disagree in Alpha: 301 is the newest
        // created but the oldest modified. In Bravo both dates are equal within a row, 304 being
        // the oldest and 305 the newest. Groups without dates show which row is taken when nothing
        // tells them apart.
        const Seed seeds[] = {
            {301, "I", "Alpha A", "'2021-05-01'", "'2022-01-01'", "null", "null"},
            {302, "I", "Alpha B", "'2020-01-01'", "'2023-01-01'", "null", "null"},
            {303, "I", "Alpha C", "'2020-01-01'", "'2023-01-01'", "null", "null"},
            {304, "I", "Bravo A", "'2020-01-01'", "'2020-01-01'", "null", "null"},
            {305, "C", "Bravo B", "'2021-01-01'", "'2021-01-01'", "null", "null"},
            {306, "I", "Bravo C", "'2020-06-01'", "'2020-06-01'", "null", "null"},
            {307, "C", "Bravo D", "'2020-06-01'", "'2020-06-01'", "null", "null"},
            {311, "I", "Charlie A", "null", "null", "'U311'", "null"},
            {312, "I", "Charlie B", "null", "null", "'U312'", "null"},
            {313, "I", "Charlie C", "null", "null", "'U313'", "null"},
            {314, "I", "Delta A", "null", "null", "'U314'", "null"},
            {315, "I", "Delta B", "null", "null", "'U315'", "null"},
            {316, "I", "Delta C", "null", "null", "'U316'", "null"},
            {317, "I", "Echo A", "null", "null", "'U317'", "'ABC1'"},
            {318, "I", "Echo B", "null", "null", "'U318'", "null"},
            {321, "I", "Foxtrot A", "null", "null", "null", "null"},
            {322, "I", "Foxtrot B", "null", "null", "null", "null"},
            {330, "I", "Zulu A", "null", "null", "null", "null"},
        };
        for (const Seed &s : seeds) {
            // LASTNAME is the first word of the name, so "Alpha A" is stored with last name
            // "Alpha"; the level filter in a later test relies on that.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, ISACTIVE, "
                               "CREATIONDATE, MODIFYDATETIME, SPUNIQUEID, PCC, AGENCY_LINKNO) values "
                               "(%1, '%2', '%3', '%4', 'Y', %5, %6, %7, %8, %9)")
                    .arg(s.no)
                    .arg(QLatin1String(s.type), QLatin1String(s.name), QString::fromLatin1(s.name).section(u' ', 0, 0),
                         QLatin1String(s.created), QLatin1String(s.modified), QLatin1String(s.uniqueID),
                         QLatin1String(s.pcc))
                    .arg(DupeAgency));
            // The payment number leads back to its first owner, so payment 1301 found on profile
            // 303 proves that 301 was merged into 303. The condition lets 330 through too, whose
            // payment 1330 is not looked at.
            if (s.no <= 307 || s.no >= 321)
                run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, PAYMENTDATE, "
                                   "CCDATAMASKED, AGENCY_LINKNO) values (%1, 1, %2, '2026-03-01', 'N', %3)")
                        .arg(s.no + 1000)
                        .arg(s.no)
                        .arg(DupeAgency));
        }

        // In process the module works on a session owned by the fixture and m_methods stays null.
        // On the two server paths it is the other way round: there is a login and m_session stays
        // null, which a later test uses to tell the paths apart.
        switch (GetParam()) {
        case DupePath::InProcess:
            m_session = makeSession(DupeAgency);
            grantEveryRecordRight(*m_session);
            m_manager = std::make_unique<TDMAppServerClient>();
            m_manager->Connect();
            // The manager is given a plain pointer, so the session has to outlive it; TearDown
            // therefore releases the session after the manager.
            m_manager->SetLocalDatabaseConnection(m_session.get());
            break;
        case DupePath::Channel:
        case DupePath::Json:
            connectToServer(GetParam() == DupePath::Json);
            break;
        }
        m_dupe = CreateClientDM<TdmProfileDupeCheckClient>(m_manager.get());
        m_params.SetIndvType(true);
        m_params.SetCommType(true);
        // Five characters make "Alpha A" and "Alpha B" both "Alpha", and "Charlie A" and "Charlie
        // B" both "Charl". "Echo A" is cut after the space and still equals "Echo B".
        m_params.SetFullNameLen(5);
        m_params.SetDoNotFilter(false);
    }

    void connectToServer(bool json)
    {
        // The server is started after the seeding in SetUp, so the login finds its user and rights
        // in place.
        startServer(DupeAgency, 60000);
        m_manager =
            std::make_unique<TDMAppServerClient>(json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            m_manager->Connect(serverAddress());
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        // The rights seeded for user 202 are those of this login. A result of 0 means success;
        // otherwise the server's message is printed with the failure.
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                                   ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, DupeAgency, {}, {},
                                   sessionId, message),
                  0)
            << message.toStdString();
    }

    void TearDown() override
    {
        // The module goes before the manager it was created from, and the logout runs while the
        // connection still exists. The in-process path has no login to end, hence the test for
        // null.
        m_dupe.reset();
        if (m_methods)
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    // This is the module's own result, not a copy: moving its cursor chooses the row that
    // SetAsMasterRecord and similar calls act on, and deleting a row changes what the module sees.
    DataSet &rows() { return m_dupe->GetMainQueryDataset(); }

    /// The result's profiles in the order shown, groups apart: "301 302 303 | 304 305 | ...".
    QString shown()
    {
        // Rows are read by index instead of stepping the cursor, since tests check the current row
        // after calling this. A separator is written before a row once a group has been seen, so a
        // change from group 1 to group 2 after 303 gives "303 | 304". A group whose rows did not
        // stand together would show up twice.
        QString text;
        int group = -1;
        for (int row = 0; row < rows().recordCount(); ++row) {
            const int rowGroup = rows().valueAt(row, rows().fieldByName(QStringLiteral("GroupNo"))).toInt();
            if (group >= 0)
                text += rowGroup == group ? QStringLiteral(" ") : QStringLiteral(" | ");
            group = rowGroup;
            text += rows().valueAt(row, rows().fieldByName(QStringLiteral("PROFILENO"))).toString();
        }
        return text;
    }

    /// The master of each group in the result, in the order shown ("-" for none).
    QString masters()
    {
        QStringList texts;
        int group = -1;
        for (int row = 0; row < rows().recordCount(); ++row) {
            const int rowGroup = rows().valueAt(row, rows().fieldByName(QStringLiteral("GroupNo"))).toInt();
            // Further rows of a group already written are skipped, which gives one text for each
            // run of equal group numbers.
            if (rowGroup == group)
                continue;
            group = rowGroup;
            const qint64 master = m_dupe->GetMasterProfileNoByGroupNo(group);
            // A negative number stands for a group without a master, so six groups with masters in
            // the first and third read "301 - 311 - - -".
            texts << (master < 0 ? QStringLiteral("-") : QString::number(master));
        }
        return texts.join(u' ');
    }

    int currentGroup() { return rows().fieldByName(QStringLiteral("GroupNo")).asInteger(); }

    qint64 current() { return rows().fieldByName(QStringLiteral("PROFILENO")).asLargeInt(); }

    // Places the cursor for the calls that take no profile number, and fails the test when the
    // profile is not in the result.
    void gotoProfile(qint64 no)
    {
        ASSERT_TRUE(rows().locate(QStringLiteral("PROFILENO"), {no})) << no;
    }

    /// Deletes the rows of these profiles from the result, as the manager does for deleted profiles.
    void dropRows(const QList<qint64> &profiles)
    {
        // The rows leave the client's result while the profiles stay in the database, so a new
        // search brings them back. The cursor is moved on the way; a test that cares about its
        // place must set it again afterwards.
        for (qint64 no : profiles) {
            gotoProfile(no);
            rows().deleteRow();
        }
    }

    // Uses m_params as it stands at the call, so a test changes the parameters first and then
    // searches.
    void search()
    {
        m_dupe->ActivateDupeSearch(m_params);
    }

    static QString profileState(qint64 no)
    {
        // A null answer is read as a deleted profile. That works because the seeds give ISACTIVE a
        // value in every row.
        const QVariant active = value(QStringLiteral("select ISACTIVE from PROFILE where PROFILENO = %1").arg(no));
        return active.isNull() ? QStringLiteral("gone") : active.toString();
    }

    static qint64 payer(qint64 payment)
    {
        // A null answer becomes 0, which is the number of no seeded profile.
        return value(QStringLiteral("select PROFILE_LINKNO from PAYMENT where PAYMENTNO = %1").arg(payment))
            .toLongLong();
    }

    RemoteServerList m_servers;
    Session m_session;
    // Declared after the server list and the session, so it is destroyed before both even without
    // the resets in TearDown.
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TdmProfileDupeCheckClient> m_dupe;
    // The fixture is built anew for each test, so changes a test makes here do not reach the next
    // one.
    TDupeCheckParams m_params;
};

TEST_P(DupeCheckClientPathsTest, TheSearchShowsItsGroupsByNameWithTheirColumnsAndOneEntryEach)
{
    EXPECT_EQ(m_dupe->MasterGroups().size(), 1) << "one reset entry before any search";
    search();
    EXPECT_EQ(shown(), "301 302 303 | 304 305 306 307 | 311 312 313 | 314 315 316 | 317 318 | 321 322");
    // The tag carries the number of profiles found: 3 + 4 + 3 + 3 + 2 + 2 = 17.
    EXPECT_EQ(rows().tag(), 17);
    EXPECT_EQ(masters(), "- - - - - -");
    EXPECT_EQ(current(), 301);

    const struct
    {
        const char *field;
        bool visible;
        const char *caption;
        int width;
    } columns[] = {{"GroupNo", false, "", 0},          {"SERVICEPROVIDERONLY", false, "", 0},
                   {"ISACTIVE", true, "Active", 5},    {"PROFILETYPE_LINKCODE", true, "Profile Type", 5},
                   {"NAME", true, "Name", 20},         {"CITY", true, "City", 10},
                   {"ZIP", true, "Zip Code", 10},      {"EMAIL", true, "E-mail", 25},
                   {"SPUNIQUEID", false, "", 0},       {"PCC", false, "Teskar PCC", 10}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.field);
        const Field &field = rows().fieldByName(QLatin1String(c.field));
        EXPECT_EQ(field.isVisible(), c.visible);
        // Caption and width are compared for visible columns and for PCC, which is hidden here but
        // already has its settings. The blanks and zeros of the other hidden columns are fillers
        // that are not checked.
        if (c.visible || QLatin1String(c.field) == u"PCC") {
            EXPECT_EQ(field.displayLabel(), QLatin1String(c.caption));
            EXPECT_EQ(field.displayWidth(), c.width);
        }
    }
    // The stored type code is "I", but the column displays it as "L".
    EXPECT_EQ(rows().fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).displayText(), "L");

    // The PCC column only with the pseudo-city list set and a PCC in the result.
    m_dupe->SetPseudoCityListSource([] { return QStringLiteral("ABC1"); });
    search();
    EXPECT_TRUE(rows().fieldByName(QStringLiteral("PCC")).isVisible());
    // 317 is the one seeded profile with a PCC, so without its row the result has none left.
    dropRows({317});
    EXPECT_FALSE(m_dupe->HasTeskarPCC());

    // Refusals.
    m_params.SetDoNotFilter(true);
    // Switching the filters off is refused for a search over the whole database, while a search
    // over a manager level accepts it, as the next test shows.
    EXPECT_EQ(failureText([&] { search(); }), "Dupe Check Filters Must Be Enabled");
    DataSet closed;
    // This dataset has no SQL either, so the message shows that the check for an active dataset
    // comes first.
    EXPECT_EQ(failureText([&] { m_dupe->DupeSearchFromDataset(&closed, m_params); }),
              "Cannot perform Dupe Check.  Reason: DataSet not active.");
    DataSet open;
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    open.setFieldDefs(defs);
    open.createDataSet();
    // The dataset is active now, but it was built from field definitions and no scope source is
    // set, so there is no statement to search over.
    EXPECT_EQ(failureText([&] { m_dupe->DupeSearchFromDataset(&open, m_params); }),
              "Cannot perform Dupe Check.  Reason: Cannot get SQL from a DataSet instance.");
}

TEST_P(DupeCheckClientPathsTest, TheSearchOverAManagerLevelTakesItsProfilesOnly)
{
    TProfManagerQueryL3Buffer filter;
    filter.tabGenInfo().lastName = {QStringLiteral("Alpha"), foEqual};
    const QList<QByteArray> streams{filter.SaveToStream()};
    m_dupe->SetScopeOfDataset([&](const DataSet &) {
        TDupeSearchScope scope;
        // In process the statement for the level is built here from the session. On the server
        // paths there is no session, so SQL stays unset and the level number and filter streams
        // describe the profiles.
        if (m_session)
            scope.SQL = ProfileDupeScope::LevelStatement(*m_session, 2, streams).join(u'\n');
        scope.Level = 2;
        scope.Streams = streams;
        return scope;
    });
    // The dataset is active but has no rows, so the profiles found below can only come from the
    // scope.
    DataSet level;
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    level.setFieldDefs(defs);
    level.createDataSet();

    m_dupe->DupeSearchFromDataset(&level, m_params);
    EXPECT_EQ(shown(), "301 302 303");
    // One entry for the single group and the reset entry that exists before any search.
    EXPECT_EQ(m_dupe->MasterGroups().size(), 2);

    // Without filters every profile of the level is one group.
    m_params.SetLastNameLen(0);
    // With both name lengths at 0 nothing is left to match on, so the three profiles come back
    // together as group 1.
    m_params.SetFullNameLen(0);
    m_params.SetDoNotFilter(true);
    m_dupe->DupeSearchFromDataset(&level, m_params);
    EXPECT_EQ(shown(), "301 302 303");
    EXPECT_EQ(rows().fieldByName(QStringLiteral("GroupNo")).asInteger(), 1);
}

TEST_P(DupeCheckClientPathsTest, AutoSetMastersChoosesByDateKeepsTheFirstOfATieAndSkipsAnIncompatibleGroup)
{
    search();
    // The expected masters follow from the seeded dates: option 0 takes the oldest created, 1 the
    // newest created, 2 the oldest modified and 3 the newest modified. In Alpha that gives 302,
    // 301, 301 and 302; where 302 and 303 tie, 302 wins as the first row. Undated groups likewise
    // take their first row.
    const struct
    {
        int option;
        bool grouped;
        const char *masters;
        int profiles;
        int masterCount;
    } cases[] = {
        {0, true, "302 304 311 314 317 321", 17, 6},  {1, true, "301 305 311 314 317 321", 17, 6},
        {2, true, "301 304 311 314 317 321", 17, 6},  {3, true, "302 305 311 314 317 321", 17, 6},
        {0, false, "302 - 311 314 317 321", 13, 5},   {1, false, "301 - 311 314 317 321", 13, 5},
        {2, false, "301 - 311 314 317 321", 13, 5},   {3, false, "302 - 311 314 317 321", 13, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("option %1, grouped %2").arg(c.option).arg(c.grouped).toStdString());
        TDupeCheckParams params = m_params;
        params.SetGroupICTypes(c.grouped);
        // Starts away from the first row, so that the check for 301 below proves the cursor was
        // moved back.
        gotoProfile(316);
        // True clears the masters of all groups, so no case inherits a choice from the one before.
        m_dupe->ResetMasterRecord(true);
        m_dupe->AutoSetMasters(c.option, params);
        EXPECT_EQ(masters(), QLatin1String(c.masters));
        EXPECT_EQ(current(), 301) << "back on the first row";
        int profiles = -1;
        int masterCount = -1;
        m_dupe->GetMergeAllAffected(profiles, masterCount);
        // The count includes the masters' own rows: 17 with Bravo, and 17 - 4 = 13 when its mixed
        // types leave it without a master.
        EXPECT_EQ(profiles, c.profiles);
        EXPECT_EQ(masterCount, c.masterCount);
    }
    // The last case ran with grouping off, so Bravo has no master and the remaining five are
    // Leisure.
    EXPECT_EQ(m_dupe->GetMasterProfileTypes(), "I");

    // With grouping off, the Corporate master of Bravo cannot take its Leisure row: the set stops on that master.
    m_dupe->AutoSetMasters(1, m_params);
    // Grouping is on again and option 1 picks 305 for Bravo, which adds the Corporate type to the
    // text.
    EXPECT_EQ(m_dupe->GetMasterProfileTypes(), "IC");
    TDupeCheckParams apart = m_params;
    apart.SetGroupICTypes(false);
    gotoProfile(322);
    // The search for an invalid group starts from the top of the result, not from the cursor: it
    // is on the last row, 322, and 305 is still found.
    EXPECT_TRUE(m_dupe->GotoInvalidMassMergeGroup(apart));
    EXPECT_EQ(current(), 305);
    gotoProfile(322);
    EXPECT_FALSE(m_dupe->GotoInvalidMassMergeGroup(m_params));
    EXPECT_EQ(current(), 322) << "the place kept";
}

TEST_P(DupeCheckClientPathsTest, HandMastersAnswerTheMergeChecksAndCountAsMastersOnly)
{
    search();
    QString error;
    gotoProfile(301);
    EXPECT_TRUE(m_dupe->CanBeMasterRecord());
    // Without a master there is no type to compare with, so the refusal speaks of different types.
    EXPECT_FALSE(m_dupe->CanMergeToMasterRecord(error, m_params));
    EXPECT_EQ(error, "Cannot merge profiles that are of different types.") << "no master yet";

    m_dupe->SetAsMasterRecord();
    EXPECT_FALSE(m_dupe->CanBeMasterRecord());
    EXPECT_FALSE(m_dupe->CanMergeToMasterRecord(error, m_params));
    EXPECT_EQ(error, "Cannot merge profiles that are unmatched.") << "the master's own row";
    gotoProfile(303);
    EXPECT_TRUE(m_dupe->CanMergeToMasterRecord(error, m_params));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(m_dupe->GetMasterProfileType(), "I");
    EXPECT_EQ(m_dupe->GetMasterProfileNoByGroupNo(currentGroup()), 301);

    int profiles = -1;
    int masterCount = -1;
    m_dupe->GetMergeAllAffected(profiles, masterCount);
    // A master set by hand adds to the masters but no profiles to the count, unlike
    // AutoSetMasters, which brings in the whole group.
    EXPECT_EQ(profiles, 0);
    EXPECT_EQ(masterCount, 1);

    // Two unique profiles, with the pseudo-city list set.
    gotoProfile(311);
    m_dupe->SetAsMasterRecord();
    gotoProfile(312);
    EXPECT_TRUE(m_dupe->CanMergeToMasterRecord(error, m_params)) << "no pseudo-city list";
    m_dupe->SetPseudoCityListSource([] { return QStringLiteral("ABC1"); });
    // Both 311 and 312 have a unique ID. The same merge was accepted a moment ago, so it is the
    // pseudo-city list that turns the rule on.
    EXPECT_FALSE(m_dupe->CanMergeToMasterRecord(error, m_params));
    EXPECT_EQ(error, "Some profiles selected for merge (311,312) are unique profiles in Teskar Profiles and cannot "
                     "be merged.");
    EXPECT_EQ(current(), 312);

    // A master deleted meanwhile is reported; its entry stays.
    run("delete from PROFILE where PROFILENO = 321");
    // The row is still in the client's result after the delete in the database, so it can be found
    // and chosen.
    gotoProfile(321);
    EXPECT_EQ(failureText([&] { m_dupe->SetAsMasterRecord(); }), "MASTER Profile no longer exists.");
    EXPECT_EQ(masters(), "301 - 311 - - 321");
    EXPECT_EQ(m_dupe->GetMasterProfileNoByGroupNo(currentGroup()), 321);
    // False clears the master of the current group, Foxtrot; those of Alpha and Charlie stay.
    m_dupe->ResetMasterRecord(false);
    EXPECT_EQ(masters(), "301 - 311 - - -");
}

TEST_P(DupeCheckClientPathsTest, EightUniqueProfilesInThreeGroupsReportFiveNumbersAndMore)
{
    search();
    QString bad = QStringLiteral("stale");
    EXPECT_FALSE(m_dupe->GotoInvalidSPMassMergeGroup(bad)) << "no pseudo-city list";
    m_dupe->SetPseudoCityListSource([] { return QStringLiteral("ABC1"); });
    gotoProfile(322);
    EXPECT_TRUE(m_dupe->GotoInvalidSPMassMergeGroup(bad));
    // Eight unique profiles, 311 to 318, take part; the list stops after five and marks the rest
    // with dots. The earlier text is replaced, not added to.
    EXPECT_EQ(bad, "311,312,313,314,315,...");
    EXPECT_EQ(current(), 311) << "the first row of the first invalid group";

    // This leaves 311 and 314 alone in their groups. A single unique profile has no other to clash
    // with, so Echo with 317 and 318 is the first invalid group.
    dropRows({312, 313, 315, 316});
    EXPECT_TRUE(m_dupe->GotoInvalidSPMassMergeGroup(bad));
    EXPECT_EQ(bad, "317,318");
}

TEST_P(DupeCheckClientPathsTest, RemovingInvalidGroupsKeepsGroupsOfTwoOrMore)
{
    // After the drops the first case holds 301, 304 and the pair 311 312; its place, 301, is
    // removed and the cursor lands on the first row left. The second holds the pair 301 302 and
    // 304, and its place survives.
    const struct
    {
        const char *name;
        QList<qint64> dropped;
        qint64 place;
        const char *left;
        qint64 placeAfter;
    } cases[] = {
        {"[A] [B] [C D]", {302, 303, 305, 306, 307, 313, 314, 315, 316, 317, 318, 321, 322}, 301, "311 312", 311},
        {"[A B] [C]", {303, 305, 306, 307, 311, 312, 313, 314, 315, 316, 317, 318, 321, 322}, 302, "301 302", 302},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new search for each case restores the rows the previous one dropped.
        search();
        dropRows(c.dropped);
        gotoProfile(c.place);
        m_dupe->RemoveInvalidGroups();
        EXPECT_EQ(shown(), QLatin1String(c.left));
        EXPECT_EQ(current(), c.placeAfter);
    }
}

TEST_P(DupeCheckClientPathsTest, RenumberedGroupsKeepTheirMastersAndMergeAllMergesIntoThem)
{
    search();
    for (qint64 master : {303, 305, 322}) {
        gotoProfile(master);
        m_dupe->SetAsMasterRecord();
    }
    gotoProfile(301);
    const int alpha = currentGroup();
    // Removing the four groups between Alpha and Foxtrot leaves a gap in the group numbers, which
    // ValidateGroupNos closes. Masters are looked up by group number, so they have to be moved
    // along with it.
    dropRows({304, 305, 306, 307, 311, 312, 313, 314, 315, 316, 317, 318});
    gotoProfile(321);
    m_dupe->ValidateGroupNos();
    EXPECT_EQ(shown(), "301 302 303 | 321 322");
    EXPECT_EQ(currentGroup(), alpha + 1);
    EXPECT_EQ(current(), 321) << "the same place";
    EXPECT_EQ(masters(), "303 322") << "Bravo's master went with Bravo";

    TMergeSection section;
    section.AfterMerge = amInactive;
    // True merges every group that has a master, false the current row alone. The payments of 301
    // and 302 move to 303, and that of 321 to 322.
    m_dupe->MergeToMasterRecord(true, section);
    EXPECT_EQ(payer(1301), 303);
    EXPECT_EQ(payer(1302), 303);
    EXPECT_EQ(payer(1321), 322);
    EXPECT_EQ(payer(1304), 304) << "not in the result any more";
    for (qint64 no : {301, 302, 321})
        EXPECT_EQ(profileState(no), "N") << no;
    for (qint64 no : {303, 322, 304})
        EXPECT_EQ(profileState(no), "Y") << no;
    gotoProfile(302);
    // The client's rows show the new state without another search.
    EXPECT_EQ(rows().fieldByName(QStringLiteral("ISACTIVE")).asString(), "N");
    gotoProfile(303);
    EXPECT_EQ(rows().fieldByName(QStringLiteral("ISACTIVE")).asString(), "Y");
}

TEST_P(DupeCheckClientPathsTest, MergeAllWithDeleteSparesMastersAndGroupsWithoutOne)
{
    search();
    m_dupe->AutoSetMasters(0, m_params);
    // Takes the masters of the four middle groups away again, leaving Alpha and Foxtrot as the
    // groups to merge.
    for (qint64 row : {304, 311, 314, 317}) {
        gotoProfile(row);
        m_dupe->ResetMasterRecord(false);
    }
    EXPECT_EQ(masters(), "302 - - - - 321");

    // A merge of the master's own row is refused and changes nothing.
    gotoProfile(302);
    TMergeSection section;
    section.AfterMerge = amDelete;
    EXPECT_EQ(failureText([&] { m_dupe->MergeToMasterRecord(false, section); }),
              "Cannot merge profiles that are unmatched.");
    EXPECT_EQ(profileState(302), "Y");

    m_dupe->MergeToMasterRecord(true, section);
    // Merged rows leave the result, but 302 and 321 stay as groups of one, since
    // RemoveInvalidGroups was not called.
    EXPECT_EQ(shown(), "302 | 304 305 306 307 | 311 312 313 | 314 315 316 | 317 318 | 321");
    for (qint64 no : {301, 303, 322})
        EXPECT_EQ(profileState(no), "gone") << no;
    for (qint64 no : {302, 304, 305, 306, 307, 311, 314, 318, 321})
        EXPECT_EQ(profileState(no), "Y") << no;
    EXPECT_EQ(payer(1301), 302);
    EXPECT_EQ(payer(1303), 302);
    EXPECT_EQ(payer(1322), 321);
}

INSTANTIATE_TEST_SUITE_P(Paths, DupeCheckClientPathsTest,
                         ::testing::Values(DupePath::InProcess, DupePath::Channel, DupePath::Json),
                         [](const ::testing::TestParamInfo<DupePath> &info) {
                             // The returns all build a std::string, because the lambda's return
                             // type is deduced and must agree. The one after the switch covers a
                             // value outside the enumeration.
                             switch (info.param) {
                             case DupePath::InProcess:
                                 return std::string("InProcess");
                             case DupePath::Channel:
                                 return std::string("Channel");
                             case DupePath::Json:
                                 return std::string("Json");
                             }
                             return std::string();
                         });
