/*
 * Checks the modules for label layouts, internet links and synchronised databases against tables
 * seeded with SQL. Each test clears the tables it depends on, inserts rows, obtains a module
 * through the fixture, which connects on first use, and then compares the module's dataset, lists
 * or stored rows with what was seeded. Changes travel from a dataset edit through ApplyUpdates to
 * the database, where SQL queries confirm what was saved or refused. Agencies matter throughout:
 * layouts are shared under agency 0 while the default is chosen by each agency, and links and
 * databases belong to one agency.
 */
#include "features/reference/client/tdmlabelclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/reference/client/tdmurlsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Joins text and number as in "Airport=2", so one comparison checks texts, numbers and their order
// together.
QStringList setupEntriesOf(const LookupList &list)
{
    QStringList entries;
    for (const LookupList::Item &item : list)
        entries << item.text + u'=' + QString::number(item.object);
    return entries;
}

// Returns the keys in the dataset's present order. Rows are read by position, counted from 0,
// instead of by stepping the cursor.
QList<qint64> setupKeysOf(DataSet &rows, const QString &keyField)
{
    QList<qint64> keys;
    for (int row = 0; row < rows.recordCount(); ++row)
        keys << rows.valueAt(row, rows.fieldByName(keyField)).toLongLong();
    return keys;
}

} // namespace

// There is no set-up step that empties tables or connects. A test seeds first and calls module()
// afterwards, and the session lasts until disconnectClient().
class SetupTablesClientsTest : public ClientModuleFixture
{
protected:
    void TearDown() override { disconnectClient(); }

    /// A layout row; `flag` fills every 'T'/'F' column but DEFAULTLBL.
    static void addLayout(qint64 no, const char *name, const char *isDefault, const char *flag = "T", qint64 agency = 0)
    {
        // Qt replaces every occurrence of a numbered placeholder, so the single flag argument
        // fills eight columns while DEFAULTLBL has %3 to itself. The remaining values are
        // constants that the load test expects back, such as 3 across, 10 down and a width of
        // 2.625.
        run(
            QStringLiteral("insert into LABELS (LABELNO, LBLNAME, LBLRPPNAME, LBLCUSTOM, DEFAULTLBL, ISLANDSCAPE, FONTBOLD, "
                           "FONTITALIC, FONTUNDERLINE, USEUPPER, PRINTZIPBC, PRINTBLNKFLDS, LBLFIELDS, LBLACROSS, LBLDOWN, "
                           "HORIZGAP, VERTGAP, LBLWIDTH, LBLHEIGHT, SPACINGLEFT, SPACINGTOP, TEXTLEFT, TEXTTOP, LBLSHAPE, "
                           "FONTNAME, FONTSIZE, FONTCOLOR, USEADDRESS, STARTCOL, STARTROW, NOOFCOPIES, AGENCY_LINKNO) "
                           "values (%1, '%2', 'Avery 5160', '%4', '%3', '%4', '%4', '%4', '%4', '%4', '%4', '%4', "
                           "'<<Name>>', 3, 10, 0.125, 0, 2.625, 1, 0.1875, 0.5, 0.05, 0.1, 1, 'Arial', 10, 'clBlack', "
                           "2, 1, 1, 1, %5)")
                .arg(no)
                .arg(QLatin1String(name), QLatin1String(isDefault), QLatin1String(flag))
                .arg(agency));
    }

    // A null login is stored as SQL null and "" as an empty string. The tests expect both to mean
    // a link shared by the whole agency.
    static void addLink(qint64 no, qint64 sortNo, const char *login, const char *address, qint64 agency = 1)
    {
        run(
            QStringLiteral("insert into URLS (URLNO, SORTNO, LOGINNAME, TITLE, ADDRESS, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 'Link %1', '%4', %5)")
                .arg(no)
                .arg(sortNo)
                .arg(login ? u'\'' + QLatin1String(login) + u'\'' : QStringLiteral("null"), QLatin1String(address))
                .arg(agency));
    }

    // The GUID follows from the number, so database 3 gets "{GUID-3}". The active flag is stored
    // as Y or N, not as the T or F of the layouts.
    static void addDatabase(qint64 no, const char *title, bool active, qint64 agency = 1)
    {
        run(
            QStringLiteral("insert into SYNCDBGUID (SYNCDBGUIDNO, DBGUID, AGENCY_LINKNO, DBTITLE, ISACTIVE) "
                           "values (%1, '{GUID-%1}', %2, '%3', '%4')")
                .arg(no)
                .arg(agency)
                .arg(QLatin1String(title), active ? QStringLiteral("Y") : QStringLiteral("N")));
    }


    // The agency counts only when this call makes the connection. While a manager exists the
    // argument is ignored, so a test that changes agency must call disconnectClient() first.
    template <typename T>
    std::unique_ptr<T> module(qint64 agency = 1)
    {
        if (!m_manager)
            connectClient(agency);
        return CreateClientDM<T>(m_manager.get());
    }

    // The parameters are set between PrepareQuery and RunQuery. An empty flag leaves DEFAULTLBL
    // unset, and a flag from an earlier load must not linger: the request test loads with "T" and
    // directly afterwards expects all rows.
    static void loadLayouts(TdmLabelClient &labels, qint64 labelNo, const QString &defaultFlag = {})
    {
        labels.PrepareQuery();
        labels.ParamByName(QStringLiteral("LABELNO")).setAsLargeInt(labelNo);
        if (!defaultFlag.isEmpty())
            labels.ParamByName(QStringLiteral("DEFAULTLBL")).setAsString(defaultFlag);
        labels.RunQuery();
    }
};

// Layout 4 is marked as default but belongs to agency 2, so it must be missing from every result,
// including those that ask for the default.
TEST_F(SetupTablesClientsTest, LayoutRequestsReadTheDefaultOneOrAllOfAgencyZero)
{
    run("delete from LABELS");
    addLayout(1, "Plain", "F");
    addLayout(2, "Default", "T");
    addLayout(3, "Large", "F");
    addLayout(4, "Foreign", "T", "T", 2);
    auto labels = module<TdmLabelClient>();
    struct Case
    {
        const char *name;
        qint64 labelNo;
        const char *defaultFlag;
        QList<qint64> rows;
    };
    // -1 is the one negative number with a meaning of its own, since -5 reads all layouts just as
    // 0 does. The flag outranks the number: asking for layout 3 with "T" still gives layout 2.
    const Case cases[] = {
        {"-1: the default only", -1, "", {2}},
        {"DEFAULTLBL T: the default only", 3, "T", {2}},
        {"0: all", 0, "", {1, 2, 3}},
        {"another negative: all", -5, "", {1, 2, 3}},
        {"a number: that one", 3, "", {3}},
        {"an unknown number: none", 99, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loadLayouts(*labels, c.labelNo, QLatin1String(c.defaultFlag));
        QList<qint64> rows = setupKeysOf(labels->GetMainQueryDataset(), QStringLiteral("LABELNO"));
        // Sorted because this test is about which rows are read, not their order.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
    }
}

// Layout 1 has its options stored as "T" and layout 2 as "Y", which shows that a value other than
// "T" loads as false.
TEST_F(SetupTablesClientsTest, ALayoutLoadsFromTFlagsAndNamesAreAppended)
{
    run("delete from LABELS");
    addLayout(1, "Options on", "F", "T");
    addLayout(2, "Options in Y", "F", "Y");
    auto labels = module<TdmLabelClient>();
    loadLayouts(*labels, 0);
    DataSet &rows = labels->GetMainQueryDataset();

    TLabelRec on;
    // Besides filling the record, this moves the dataset to the layout it found, as the next check
    // requires.
    labels->LoadLabelRecord(1, on);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LABELNO")).asLargeInt(), 1) << "the found layout is current";
    EXPECT_EQ(on.LNo, 1);
    EXPECT_EQ(on.LName, "Options on");
    EXPECT_EQ(on.LBrand, "Avery 5160");
    EXPECT_EQ(on.LFields, "<<Name>>");
    EXPECT_EQ(on.LAcross, 3);
    EXPECT_EQ(on.LDown, 10);
    EXPECT_DOUBLE_EQ(on.HGap, 0.125);
    EXPECT_DOUBLE_EQ(on.LWidth, 2.625);
    EXPECT_DOUBLE_EQ(on.SLeft, 0.1875);
    EXPECT_DOUBLE_EQ(on.TTop, 0.1);
    EXPECT_EQ(on.LFont, "Arial");
    EXPECT_EQ(on.FSize, 10);
    EXPECT_EQ(on.FColor, "clBlack");
    EXPECT_EQ(on.UseAddr, 2);
    EXPECT_TRUE(on.LCustom && on.IsLandscape && on.FBold && on.FItalic && on.FUnderline && on.UseUpper && on.PrintBC
                && on.PrintBlnkFlds);
    // DEFAULTLBL was seeded separately as "F", so this stays false although the other flags are
    // true.
    EXPECT_FALSE(on.SetAsDef);
    EXPECT_FALSE(on.FStrikeout);

    TLabelRec yes;
    // Set beforehand to show that loading resets it. The seeded row names no strikeout column, so
    // a leftover true could come only from the record passed in.
    yes.FStrikeout = true;
    labels->LoadLabelRecord(2, yes);
    EXPECT_EQ(yes.LName, "Options in Y");
    EXPECT_FALSE(yes.LCustom || yes.IsLandscape || yes.FBold || yes.FItalic || yes.FUnderline || yes.UseUpper
                 || yes.PrintBC || yes.PrintBlnkFlds || yes.FStrikeout)
        << "only 'T' is true";

    // No layout has number 42. The record must then keep its old content instead of being blanked.
    TLabelRec untouched;
    untouched.LName = QStringLiteral("kept");
    labels->LoadLabelRecord(42, untouched);
    EXPECT_EQ(untouched.LName, "kept");

    LookupList names;
    // The names are added behind what the list already holds, with no check for duplicates: one
    // earlier entry plus two calls with two layouts each make five.
    names.add(QStringLiteral("Earlier"), 7);
    labels->GetLabelNames(names);
    labels->GetLabelNames(names);
    EXPECT_EQ(setupEntriesOf(names).size(), 5);
    EXPECT_EQ(names.text(0), "Earlier");
    EXPECT_EQ(setupEntriesOf(names).count(QStringLiteral("Options on=1")), 2);
    EXPECT_EQ(setupEntriesOf(names).count(QStringLiteral("Options in Y=2")), 2);
}

TEST_F(SetupTablesClientsTest, TheDefaultLayoutIsFoundWithoutMovingTheCursor)
{
    run("delete from LABELS");
    addLayout(1, "One", "F");
    addLayout(2, "Two", "F");
    auto labels = module<TdmLabelClient>();
    loadLayouts(*labels, 0);
    DataSet &rows = labels->GetMainQueryDataset();
    rows.setIndexFieldNames(QStringLiteral("LABELNO"));
    // Sorted by number, the last row is layout 2. With nothing marked, the search runs through
    // without a hit and returns -1, and the cursor must still be here.
    rows.last();
    EXPECT_EQ(labels->DefaultLabelNo(), -1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LABELNO")).asLargeInt(), 2) << "the cursor stays";

    // Nothing keeps the default unique: the current row when marked, else the first marked.
    run("update LABELS set DEFAULTLBL='T'");
    // Inserted after the update, so layouts 1 and 2 are marked and layout 3 is not.
    addLayout(3, "Three", "F");
    loadLayouts(*labels, 0);
    rows.setIndexFieldNames(QStringLiteral("LABELNO"));
    rows.last();
    // The current row, 3, is not marked, so the first marked one is returned. One row back, layout
    // 2 is marked itself and is preferred to layout 1.
    EXPECT_EQ(labels->DefaultLabelNo(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LABELNO")).asLargeInt(), 3);
    rows.prior();
    EXPECT_EQ(labels->DefaultLabelNo(), 2);
    // Searching must not leave the dataset with its controls disabled, or attached views would
    // stop following it.
    EXPECT_FALSE(rows.controlsDisabled());
}

TEST_F(SetupTablesClientsTest, ALayoutNamedLikeAnotherIsRefusedAndNothingChanges)
{
    run("delete from LABELS");
    addLayout(1, "Plain", "F");
    addLayout(2, "Large", "F");
    // Puts the generator well above the seeded keys, so that a new layout cannot collide with 1 or
    // 2.
    run("set generator LABELNO_GEN to 1000");
    auto labels = module<TdmLabelClient>();
    loadLayouts(*labels, 0);
    DataSet &rows = labels->GetMainQueryDataset();

    const qint64 key = labels->InsertLabel();
    EXPECT_LT(key, 0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DEFAULTLBL")).asString(), "F");
    rows.fieldByName(QStringLiteral("LBLNAME")).setAsString(QStringLiteral("Small"));
    rows.post();
    labels->ApplyUpdates(QStringLiteral("Labels"));
    // The session belongs to agency 1, yet the new layout is stored under agency 0, where the
    // shared layouts are.
    EXPECT_EQ(value("select AGENCY_LINKNO from LABELS where LBLNAME='Small'").toLongLong(), 0);
    // A gen_id step of 0 reads the generator without advancing it, so this compares the saved key
    // with the last number handed out.
    EXPECT_EQ(value("select LABELNO from LABELS where LBLNAME='Small'").toLongLong(),
              value("select gen_id(LABELNO_GEN, 0) from rdb$database").toLongLong());

    loadLayouts(*labels, 0);
    ASSERT_TRUE(rows.locate(QStringLiteral("LABELNO"), {2}));
    rows.edit();
    rows.fieldByName(QStringLiteral("LBLNAME")).setAsString(QStringLiteral("Plain"));
    // A second column is changed along with the name. The refusal must discard both, and the
    // stored row still reads "Large/3".
    rows.fieldByName(QStringLiteral("LBLACROSS")).setAsInteger(5);
    rows.post();
    const QString renamed = failureOf<Exception>([&] { labels->ApplyUpdates(QStringLiteral("Labels")); });
    // Only the end of the message is compared, so text placed in front of it does not matter.
    EXPECT_TRUE(renamed.endsWith(QStringLiteral("A Label by that name already exists."))) << renamed.toStdString();
    EXPECT_EQ(value("select LBLNAME || '/' || LBLACROSS from LABELS where LABELNO=2").toString(), "Large/3");

    // Starts again from the stored rows, so that the next refusal is caused by the inserted
    // duplicate and not by the rename above.
    loadLayouts(*labels, 0);
    labels->InsertLabel();
    rows.fieldByName(QStringLiteral("LBLNAME")).setAsString(QStringLiteral("Large"));
    rows.post();
    const QString inserted = failureOf<Exception>([&] { labels->ApplyUpdates(QStringLiteral("Labels")); });
    EXPECT_TRUE(inserted.endsWith(QStringLiteral("A Label by that name already exists."))) << inserted.toStdString();
    // Plain, Large and the accepted Small remain. Neither refused change added a row.
    EXPECT_EQ(value("select count(*) from LABELS").toInt(), 3);
}

// Links 4 and 5 have sort number 0 and would come first if the login or agency condition were
// missing. Links 2 and 3 tie on 1 and follow their keys, and link 1 with sort number 3 comes last.
// Its login is in lower case and still counts as the session's own.
TEST_F(SetupTablesClientsTest, ALoginSeesItsOwnLinksAndTheSharedOnesOfItsAgencyInOrder)
{
    run("delete from URLS");
    addLink(1, 3, "agent1", "http://own.example");
    addLink(2, 1, nullptr, "http://shared-b.example");
    addLink(3, 1, "", "http://shared-c.example");
    addLink(4, 0, "AGENT9", "http://other-login.example");
    addLink(5, 0, nullptr, "http://other-agency.example", 2);
    auto links = module<TdmURLsClient>();
    links->LoadURLs();
    EXPECT_EQ(setupKeysOf(links->GetMainQueryDataset(), QStringLiteral("URLNO")), (QList<qint64>{2, 3, 1}));

    // Reading by number skips the login condition, so the link of another login is found. The
    // agency condition still applies, which is why link 5 gives no row.
    links->LoadURL(4);
    EXPECT_EQ(setupKeysOf(links->GetMainQueryDataset(), QStringLiteral("URLNO")), QList<qint64>{4}) << "one link by number";
    links->LoadURL(5);
    EXPECT_TRUE(links->GetMainQueryDataset().isEmpty()) << "another agency's link is never read";

    // Without this, module() would keep the session of agency 1 and ignore the 2.
    disconnectClient();
    auto other = module<TdmURLsClient>(2);
    other->LoadURLs();
    EXPECT_EQ(setupKeysOf(other->GetMainQueryDataset(), QStringLiteral("URLNO")), QList<qint64>{5});
}

TEST_F(SetupTablesClientsTest, NewLinksTakeOneTemporaryNumberAsKeyAndSortNumberAndAreSavedForTheAgency)
{
    run("delete from URLS");
    auto links = module<TdmURLsClient>();
    // Called with no load before it, whereas InsertURL below adds to a list that has been loaded.
    // Both give the new row one negative number as key and as sort number.
    const qint64 key = links->NewURL();
    DataSet &rows = links->GetMainQueryDataset();
    EXPECT_LT(key, 0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("URLNO")).asLargeInt(), key);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("SORTNO")).asLargeInt(), key);
    rows.fieldByName(QStringLiteral("LOGINNAME")).setAsString(QStringLiteral("AGENT1"));
    rows.fieldByName(QStringLiteral("ADDRESS")).setAsString(QStringLiteral("http://mine.example"));
    // The row has not been posted by the test, so ApplyUpdates has to take in the pending edit as
    // well. The count of two at the end would fall short otherwise.
    links->ApplyUpdates(QStringLiteral("URLs"));

    links->LoadURLs();
    const qint64 inserted = links->InsertURL();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("URLNO")).asLargeInt(), inserted);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("SORTNO")).asLargeInt(), inserted);
    EXPECT_NE(inserted, key);
    rows.fieldByName(QStringLiteral("ADDRESS")).setAsString(QStringLiteral("http://shared.example"));
    links->ApplyUpdates(QStringLiteral("URLs"));

    EXPECT_EQ(value("select count(*) from URLS where AGENCY_LINKNO=1 and URLNO>0").toInt(), 2);
    links->LoadURLs();
    EXPECT_EQ(rows.recordCount(), 2) << "both saved links are listed";
}

// The module is never told to load here. ChangeSortNo finds and saves the link by itself and
// leaves the dataset closed, whether or not the link exists.
TEST_F(SetupTablesClientsTest, ChangeSortNoSavesAKnownLinkAndIgnoresAnUnknownOne)
{
    run("delete from URLS");
    addLink(1, 1, nullptr, "http://a.example");
    addLink(2, 2, nullptr, "http://b.example");
    auto links = module<TdmURLsClient>();
    links->ChangeSortNo(2, 0);
    EXPECT_EQ(value("select SORTNO from URLS where URLNO=2").toLongLong(), 0);
    EXPECT_FALSE(links->GetMainQueryDataset().isActive());
    // Zero and negative numbers are tried beside a missing one, since they must not be taken as a
    // request for some other link.
    for (qint64 unknown : {99, 0, -1, -5}) {
        SCOPED_TRACE(unknown);
        links->ChangeSortNo(unknown, 7);
        EXPECT_FALSE(links->GetMainQueryDataset().isActive());
    }
    // Shows both rows in one string: link 2 keeps the accepted 0 and link 1 is untouched by the
    // four ignored calls.
    EXPECT_EQ(value("select list(URLNO || ':' || SORTNO, ',') from (select * from URLS order by URLNO)").toString(),
              "1:1,2:0");
}

// Three addresses are seeded: one shared, one owned by a login and one shared in agency 2. Only
// the first should prevent a new link.
TEST_F(SetupTablesClientsTest, AddingToTheInternetManagerAddsASharedLinkOnlyWhenNoSharedOneHasTheAddress)
{
    run("delete from URLS");
    addLink(1, 1, nullptr, "http://Partner.Example/Home");
    addLink(2, 2, "AGENT1", "http://own-only.example");
    addLink(3, 3, nullptr, "http://elsewhere.example", 2);
    // New links get keys above 1000, so the condition URLNO > 3 below picks out exactly the added
    // ones.
    run("set generator URLNO_GEN to 1000");
    auto links = module<TdmURLsClient>();

    links->InitAddToInternetManager(QStringLiteral("Partner"), QStringLiteral("HTTP://partner.example/home"));
    EXPECT_EQ(value("select count(*) from URLS").toInt(), 3) << "a shared link in other letter case is enough";
    EXPECT_FALSE(links->GetMainQueryDataset().isActive());

    links->InitAddToInternetManager(QStringLiteral("Own"), QStringLiteral("http://own-only.example"));
    links->InitAddToInternetManager(QStringLiteral("Elsewhere"), QStringLiteral("http://elsewhere.example"));
    // coalesce turns a null login into "-", which makes it visible that the added links are shared
    // and belong to agency 1.
    EXPECT_EQ(value("select list(TITLE || '/' || coalesce(LOGINNAME, '-') || '/' || AGENCY_LINKNO, ',') from "
                    "(select * from URLS where URLNO > 3 order by URLNO)")
                  .toString(),
              "Own/-/1,Elsewhere/-/1");
    EXPECT_FALSE(links->GetMainQueryDataset().isActive());
}

// Titles differ only by case in databases 1 and 4, database 3 is inactive and database 7 belongs
// to agency 2, so each list has something to fold, mark or leave out.
TEST_F(SetupTablesClientsTest, TheDatabaseListsShowEveryDatabaseAndTheActiveOnesUniqueByTitle)
{
    run("delete from SYNCDBGUID where AGENCY_LINKNO in (1, 2)");
    auto sync = module<TdmSyncClient>();
    LookupList others;
    others.add(QStringLiteral("stale"), 9);
    // With no database stored the call returns false, but it still empties the list passed in.
    // Once database 1 exists it returns true with an empty list, so the result does not tell
    // whether there are others.
    EXPECT_FALSE(sync->GetGetOtherDBGuidNos(1, others, true));
    EXPECT_TRUE(others.isEmpty());
    // The full list begins with a blank entry of number 0 even when there are no databases. The
    // active list has no such entry.
    EXPECT_EQ(setupEntriesOf(sync->SyncDatabaseGUIDList()), QStringList{" =0"});
    EXPECT_TRUE(sync->SyncActiveDatabaseGUIDList().isEmpty());

    addDatabase(1, "Head office", true);
    EXPECT_TRUE(sync->GetGetOtherDBGuidNos(1, others, true)) << "only this database";
    EXPECT_TRUE(others.isEmpty());

    addDatabase(4, "head OFFICE", true);
    addDatabase(3, "Branch", false);
    addDatabase(2, "Airport", true);
    addDatabase(7, "Decoy", true, 2);
    // These are references taken before LoadSync, so the checks below also require the load to
    // refresh the very same lists.
    const LookupList &all = sync->SyncDatabaseGUIDList();
    const LookupList &active = sync->SyncActiveDatabaseGUIDList();
    sync->LoadSync();
    EXPECT_EQ(setupEntriesOf(all), (QStringList{" =0", "[2] Airport=2", "[3] Branch (INACTIVE)=3", "[1] Head office=1",
                                           "[4] head OFFICE=4"}));
    // Database 4 is dropped because its title equals that of database 1 when case is ignored. The
    // full list keeps both, told apart by the number in front.
    EXPECT_EQ(setupEntriesOf(active), (QStringList{"Airport=2", "Head office=1"}));

    // The first argument is the database to leave out and the last one limits the result to active
    // databases. With false, Branch appears too, without the "(INACTIVE)" mark of the full list.
    EXPECT_TRUE(sync->GetGetOtherDBGuidNos(1, others, true));
    EXPECT_EQ(setupEntriesOf(others), (QStringList{"Airport=2", "head OFFICE=4"}));
    EXPECT_TRUE(sync->GetGetOtherDBGuidNos(1, others, false));
    EXPECT_EQ(setupEntriesOf(others), (QStringList{"Airport=2", "Branch=3", "head OFFICE=4"}));

    QString guid = QStringLiteral("x");
    QString title = QStringLiteral("x");
    EXPECT_TRUE(sync->GetSyncInfoForGuidNo(3, guid, title));
    EXPECT_EQ(guid, "{GUID-3}");
    EXPECT_EQ(title, "Branch");
    // A miss clears both outputs, so the values of database 3 cannot be mistaken for those of
    // database 7.
    EXPECT_FALSE(sync->GetSyncInfoForGuidNo(7, guid, title)) << "another agency's database is not loaded";
    EXPECT_TRUE(guid.isEmpty() && title.isEmpty());
}

// Two modules share one manager. The first answers from the seeded rows, and the second is
// switched to an application server before it is asked.
TEST_F(SetupTablesClientsTest, SyncDatesAndCountAreAskedInProcessOnlyAndAreZeroOnAnApplicationServer)
{
    run("delete from SYNCUNRESOLVEDLOG");
    run("delete from SYNCIMPHISTORY");
    run("insert into SYNCUNRESOLVEDLOG (SYNCUNRESOLVEDLOGNO, STATUS, AGENCY_LINKNO) values (1, 'A', 1)");
    run("insert into SYNCIMPHISTORY (SYNCIMPHISTORYNO, REMOTE_SYNCDBGUID_LINKNO, REMOTE_END_SYNCCHANGELOGNO, "
        "IMPDATETIME, AGENCY_LINKNO) values (1, 2, 5, '2026-03-04 10:30:00', 1)");
    auto sync = module<TdmSyncClient>();
    EXPECT_EQ(sync->GetTotalSyncUnresolved(), 1);
    // The seeded import names database 2 as the remote side, which is the second argument here.
    EXPECT_EQ(sync->GetLastSyncInDateForGuidNoFromGuidNo(1, 2), QDateTime(QDate(2026, 3, 4), QTime(10, 30)));

    auto remote = CreateClientDM<TdmSyncClient>(m_manager.get());
    // From here on the module must answer 0 and invalid dates, although the rows just counted are
    // still in the database.
    remote->ConnectRemote(nullptr, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(remote->GetTotalSyncUnresolved(), 0);
    EXPECT_FALSE(remote->GetLastSyncInDateForGuidNo(1).isValid());
    EXPECT_FALSE(remote->GetLastSyncInDateForGuidNoFromGuidNo(1, 2).isValid());
    EXPECT_FALSE(remote->GetLastSyncOutDateForGuidNo(1).isValid());
    EXPECT_FALSE(remote->GetLastSyncOutDateForGuidNoFromGuidNo(1, 2).isValid());
}

TEST_F(SetupTablesClientsTest, ADefaultLayoutIsTheChoiceOfTheAgencyThatSavedIt)
{
    run("delete from LABELS");
    addLayout(1, "First", "T");
    addLayout(2, "Second", "F");
    addLayout(3, "Third", "F");
    // The first layout inserted after this gets key 1001, which later checks rely on.
    run("set generator LABELNO_GEN to 1000");
    // The layouts every agency shares keep the database's default whatever an agency chooses.
    const auto storedFlags = [] { return value("select list(LABELNO || DEFAULTLBL, ',') from (select LABELNO, "
                                               "DEFAULTLBL from LABELS order by LABELNO)").toString(); };
    // The default layout each agency's label set-up and label report read.
    const auto defaultOf = [this](qint64 agency) {
        disconnectClient();
        auto labels = module<TdmLabelClient>(agency);
        // The default is looked up twice, first in a load limited to the default and then in the
        // full list. Both ways must name the same layout.
        loadLayouts(*labels, 0, QStringLiteral("T"));
        const qint64 found = labels->DefaultLabelNo();
        loadLayouts(*labels, 0);
        EXPECT_EQ(labels->DefaultLabelNo(), found) << "agency " << agency << ": the list marks another default";
        return found;
    };
    // With a name a new layout is inserted and labelNo is ignored. Without one, layout labelNo is
    // edited.
    const auto saveAsDefault = [this](qint64 agency, qint64 labelNo, const char *newName = nullptr) {
        disconnectClient();
        auto labels = module<TdmLabelClient>(agency);
        loadLayouts(*labels, 0);
        DataSet &rows = labels->GetMainQueryDataset();
        if (newName) {
            labels->InsertLabel();
            rows.fieldByName(QStringLiteral("LBLNAME")).setAsString(QLatin1String(newName));
        } else {
            // ASSERT_TRUE leaves only this lambda, which must therefore return void. The test
            // itself goes on after such a failure.
            ASSERT_TRUE(rows.locate(QStringLiteral("LABELNO"), {labelNo}));
            rows.edit();
        }
        rows.fieldByName(QStringLiteral("DEFAULTLBL")).setAsString(QStringLiteral("T"));
        rows.post();
        labels->ApplyUpdates(QStringLiteral("Labels"));
    };
    // Neither agency has chosen yet, so both get layout 1, the one marked in the database.
    EXPECT_EQ(defaultOf(1), 1);
    EXPECT_EQ(defaultOf(2), 1);

    // A change that does not touch the flag leaves the default alone.
    {
        disconnectClient();
        auto labels = module<TdmLabelClient>(1);
        loadLayouts(*labels, 0);
        DataSet &rows = labels->GetMainQueryDataset();
        ASSERT_TRUE(rows.locate(QStringLiteral("LABELNO"), {3}));
        rows.edit();
        rows.fieldByName(QStringLiteral("LBLACROSS")).setAsInteger(2);
        rows.post();
        labels->ApplyUpdates(QStringLiteral("Labels"));
    }
    EXPECT_EQ(defaultOf(1), 1);

    saveAsDefault(1, 2);
    EXPECT_EQ(defaultOf(1), 2);
    EXPECT_EQ(defaultOf(2), 1) << "agency 1's choice became agency 2's default";
    saveAsDefault(2, 3);
    EXPECT_EQ(defaultOf(2), 3);
    EXPECT_EQ(defaultOf(1), 2) << "agency 2's choice cleared agency 1's";
    // A new layout saved as the default is the saving agency's alone.
    saveAsDefault(2, 0, "Fourth");
    // Saving a new layout as default replaces agency 2's earlier choice of layout 3, and agency 1
    // keeps layout 2.
    EXPECT_EQ(defaultOf(2), 1001);
    EXPECT_EQ(defaultOf(1), 2);
    // Layout 1001 was posted with "T" but is stored with "F", and layout 1 keeps its "T" after
    // three agency choices.
    EXPECT_EQ(storedFlags(), "1T,2F,3F,1001F");

    // Once the layout it chose is gone, an agency prints with the database's default again.
    {
        disconnectClient();
        auto labels = module<TdmLabelClient>(1);
        loadLayouts(*labels, 0);
        // No ApplyUpdates follows, so the deletion has to reach the database by itself. Layout 2
        // is agency 1's choice, and agency 2's choice of 1001 must survive it.
        labels->DeleteLabelRecord(2);
    }
    EXPECT_EQ(defaultOf(1), 1);
    EXPECT_EQ(defaultOf(2), 1001);
}

TEST_F(SetupTablesClientsTest, OnlyAnAdministratorChangesLayoutsAndNeverOnASynchronisedCopy)
{
    struct Case
    {
        const char *name;
        int authorization;
        qint64 syncGuidNo;
        const char *refusal;
    };
    // Each case breaks one rule only. The agent has synchronisation number 0, and the
    // administrator, authorization 0, has number 7, so each message can come from just one of the
    // two checks.
    const Case cases[] = {{"an agent", 1, 0, "No permission to change settings."},
                          {"an administrator of a synchronised copy", 0, 7, "No permission to change label layouts."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from LABELS");
        addLayout(1, "First", "T");
        auto labels = module<TdmLabelClient>();
        m_session->SetUserAuthorization(c.authorization);
        // The settings are copied, changed in one field and written back whole, which leaves the
        // other settings as they were.
        TAgencySettingsRec settings = m_session->AgencySettings();
        settings.SyncGUIDNo = c.syncGuidNo;
        m_session->Settings().SetRecord(settings);
        loadLayouts(*labels, 0);
        DataSet &rows = labels->GetMainQueryDataset();
        rows.edit();
        rows.fieldByName(QStringLiteral("LBLACROSS")).setAsInteger(5);
        rows.post();
        // Loading, editing and posting go through without permission. The refusal comes when the
        // change is saved, and the stored 3 must survive.
        const QString refusal = failureOf<Exception>([&] { labels->ApplyUpdates(QStringLiteral("Labels")); });
        EXPECT_TRUE(refusal.endsWith(QLatin1String(c.refusal))) << refusal.toStdString();
        EXPECT_EQ(value("select LBLACROSS from LABELS where LABELNO=1").toInt(), 3);
        labels.reset();
        // Ends the session so that the next case connects anew and does not inherit this one's
        // authorization or settings.
        disconnectClient();
    }
}
