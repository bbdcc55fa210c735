/*
 * Checks how profile remarks are read for a list of profile numbers: which rows come back, in what
 * order, and through which window. Profiles and remarks are inserted once for the whole suite,
 * while each test gets its own session and module. Tests go through load(), which fills the
 * module's parameters and fetches into a data set, and mostly compare the rows as short texts
 * built by rowsOf(). Because the seeded rows are shared, a test that adds a profile has to take it
 * out again.
 */
#include "data/dataset/dataset.h"
#include "features/profiles/server/tdmselectprofileremarksserver.h"

#include "server/sessiontestfixture.h"

#include <QStringList>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// "profile:remark:kind" of every row in the packet's order ("-" for no kind).
QStringList rowsOf(DataSet &rows)
{
    QStringList entries;
    // The loop leaves the cursor past the last row, so a caller has to reposition it, for example
    // with locate(), before reading fields.
    for (rows.first(); !rows.eof(); rows.next()) {
        // Kind 0 is a real value, as in "20:101:0", so a missing kind needs a sign of its own and
        // must not be read as 0.
        const Field &kind = rows.fieldByName(QStringLiteral("RESREMARKSTYPE_LINKNO"));
        entries << QStringLiteral("%1:%2:%3")
                       .arg(rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt())
                       .arg(rows.fieldByName(QStringLiteral("ITININVREMARKSNO")).asLargeInt())
                       .arg(kind.isNull() ? QStringLiteral("-") : QString::number(kind.asLargeInt()));
    }
    return entries;
}

} // namespace

class TdmSelectProfileRemarksServerTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Has to come first: the inserts below need the database that the base suite prepares.
        SessionTestFixture::SetUpTestSuite();
        profile(0, "Nobody", Agency);
        profile(10, "Agent Ann", Agency);
        profile(20, "Client Carl", Agency);
        profile(30, "Vendor Vera", Agency);
        profile(40, "Other agency client", OtherAgency);
        // Numbers and sort order disagree on purpose: remark 101 has SORTNO 2 and 102 has SORTNO
        // 1, so a result ordered by remark number would be noticed.
        remark(101, 20, 2, "Second", {0, 1});
        remark(102, 20, 1, "First", {1});
        remark(103, 10, 1, "No kind", {});
        remark(104, 30, 1, "Vendor", {6});
        remark(105, 40, 1, "Other", {1}, OtherAgency);
        // A row of the other agency naming this agency's profile: never read by this agency.
        remark(106, 20, 0, "Stray", {1}, OtherAgency);
        // Gives profile 0 a remark, so that a request without any profile numbers has a visible
        // result.
        remark(107, 0, 1, "Profile 0", {0});
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(Agency);
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    static void profile(qint64 profileNo, const char *name, qint64 agency)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', '%2', %3)")
                .arg(profileNo)
                .arg(QLatin1String(name))
                .arg(agency));
    }

    static void remark(qint64 remarkNo, qint64 profileNo, int sortNo, const char *description, QList<int> kinds,
                       qint64 agency = Agency)
    {
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, PROFILE_LINKNO, DESCRIPTION, ALWAYSINCLUDE, "
                           "REMARKS, SORTNO, AGENCY_LINKNO) values (%1, %2, '%3', 'Y', 'Text of %3', %4, %5)")
                .arg(remarkNo)
                .arg(profileNo)
                .arg(QLatin1String(description))
                .arg(sortNo)
                .arg(agency));
        // Writes one link row per kind, and a remark read back yields one row per link. With an
        // empty list there is no link at all, yet the remark must still appear once, as
        // "10:103:-".
        for (int kind : kinds)
            run(QStringLiteral("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3)")
                    .arg(remarkNo)
                    .arg(kind)
                    .arg(agency));
    }

    // A default-constructed QVariant is null, so leaving out the last two arguments asks for all
    // rows.
    void load(DataSet &rows, const QVariant &profileNos, const QVariant &startingRow = {},
              const QVariant &rowCount = {})
    {
        // The parameter set comes from the module itself, so the names used below must match those
        // it provides.
        Params params = m_module.GetProviderParams();
        params.paramByName(QStringLiteral("RemarksProfileNos")).setValue(profileNos);
        params.paramByName(QStringLiteral("StartingRow")).setValue(startingRow);
        params.paramByName(QStringLiteral("RowCount")).setValue(rowCount);
        m_module.GetRecords(params, rows);
    }

    Session m_session;
    TdmSelectProfileRemarksServer m_module;
};

TEST_F(TdmSelectProfileRemarksServerTest, GivesOneRowPerRemarkAndKindInProfileAndSortOrder)
{
    DataSet rows;
    // The list is deliberately unsorted: rows must come by profile number and then SORTNO, not in
    // the order asked for.
    load(rows, QStringLiteral("30,10,20"));
    const QStringList entries = rowsOf(rows);
    // ASSERT ends the test here if the count is wrong, since at(4) below needs five entries.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.mid(0, 2), (QStringList{"10:103:-", "20:102:1"}));
    // The two kinds of one remark come together; their order between them is not fixed.
    QStringList kindsOf101 = entries.mid(2, 2);
    kindsOf101.sort();
    EXPECT_EQ(kindsOf101, (QStringList{"20:101:0", "20:101:1"}));
    EXPECT_EQ(entries.at(4), QStringLiteral("30:104:6"));

    // rowsOf() left the cursor at the end, so the row is looked up again. PROFILENAME is not
    // stored with the remark; it comes from the remark's profile.
    ASSERT_TRUE(rows.locate(QStringLiteral("ITININVREMARKSNO"), {qint64(102)}));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DESCRIPTION")).asString(), QStringLiteral("First"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ALWAYSINCLUDE")).asString(), QStringLiteral("Y"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("REMARKS")).asString(), QStringLiteral("Text of First"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("PROFILENAME")).asString(), QStringLiteral("Client Carl"));
}

TEST_F(TdmSelectProfileRemarksServerTest, ReadsOnlyTheListedProfilesOfTheSessionsAgency)
{
    // Profile 40 exists and has remark 105, but in agency 2, so it yields nothing, just like the
    // unknown 99. "-20" is accepted as a number and merely matches no profile; it is not an error
    // and does not turn into 20.
    const struct
    {
        const char *name;
        QString profileNos;
        QStringList expected;
    } cases[] = {
        {"empty list reads profile 0", QString(), {"0:107:0"}},
        {"blanks around numbers", QStringLiteral(" 30 , 10 "), {"10:103:-", "30:104:6"}},
        {"other agency's profile", QStringLiteral("40"), {}},
        {"unknown profile", QStringLiteral("99"), {}},
        {"negative number", QStringLiteral("-20"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, c.profileNos);
        EXPECT_EQ(rowsOf(rows), c.expected);
    }
}

TEST_F(TdmSelectProfileRemarksServerTest, ALongProfileNameIsNotCut)
{
    const QString name = QString(120, u'N');
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (50, 'V', '%1', 1)")
            .arg(name));
    // Rows come per remark, so the new profile gets one to carry its name into the result.
    remark(108, 50, 1, "Long", {0});
    DataSet rows;
    load(rows, QStringLiteral("50"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("PROFILENAME")).asString(), name);
    // The other tests share this table, so profile 50 is removed again.
    run("delete from PROFILE where PROFILENO = 50");
}

TEST_F(TdmSelectProfileRemarksServerTest, AProfileListThatIsNoListOfNumbersIsRefused)
{
    // The list is split at commas and the message quotes the piece that failed. "10,,20" fails on
    // its empty middle piece, so nothing follows the colon, while "10;20" has no comma and is
    // quoted whole. "10 or 1=1" is likewise refused as a whole and not read as 10.
    const struct
    {
        const char *profileNos;
        const char *message;
    } cases[] = {
        {"10;20", "Invalid Int64 Format: 10;20"},
        {"10,,20", "Invalid Int64 Format: "},
        {"ten", "Invalid Int64 Format: ten"},
        {"10 or 1=1", "Invalid Int64 Format: 10 or 1=1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNos);
        DataSet rows;
        EXPECT_EQ(failureOf<ConversionError>([&] { load(rows, QString::fromLatin1(c.profileNos)); }),
                  QString::fromLatin1(c.message));
        // A refused list must leave the data set unopened, not open with no rows.
        EXPECT_FALSE(rows.isActive());
    }
    // The module serves the next request as usual.
    DataSet rows;
    load(rows, QStringLiteral("30"));
    EXPECT_EQ(rowsOf(rows), (QStringList{"30:104:6"}));
}

TEST_F(TdmSelectProfileRemarksServerTest, StartingRowAndRowCountChooseAWindowOfTheRows)
{
    // The five rows are 10:103, 20:102, 20:101 twice and 30:104. StartingRow counts from 1, so 2
    // begins at 20:102, and with a RowCount of 2 the window ends at the third row. Starting at 5
    // with a count of 10 leaves just one row. A count of 0 lifts the limit, giving rows 2 to 5.
    const struct
    {
        const char *name;
        QVariant startingRow;
        QVariant rowCount;
        int expectedCount;
        QString firstRow;
    } cases[] = {
        {"all rows", {}, {}, 5, QStringLiteral("10:103:-")},
        {"first two", {}, 2, 2, QStringLiteral("10:103:-")},
        {"two from the second", 2, 2, 2, QStringLiteral("20:102:1")},
        {"from the fifth", 5, 10, 1, QStringLiteral("30:104:6")},
        {"a row count below one is no limit", 2, 0, 4, QStringLiteral("20:102:1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, QStringLiteral("10,20,30"), c.startingRow, c.rowCount);
        const QStringList entries = rowsOf(rows);
        // first() needs a non-empty list, so a wrong size ends the test. No window starts at
        // remark 101, whose two rows have no fixed order.
        ASSERT_EQ(entries.size(), c.expectedCount);
        EXPECT_EQ(entries.first(), c.firstRow);
    }
}
