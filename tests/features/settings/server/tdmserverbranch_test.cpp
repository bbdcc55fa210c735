/*
 * Checks how the branch module reads and writes branches, using rows seeded with plain SQL. Each
 * test puts BRANCH rows in the database, usually with a matching ITININVDEFAULTS row, and loads
 * them through the module into a client DataSet. Tests that write then edit and post rows there,
 * send the changes back with apply, and read the tables again with SQL, so the module's own
 * reading is not the only witness. The fixture's session belongs to agency 1, and rows of agency 2
 * act as a control that must neither show up nor change.
 */
#include "data/dataset/dataset.h"
#include "features/settings/server/tdmserverbranch.h"

#include "server/recordmoduletest.h"

#include <algorithm>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

// Sorting makes the comparison independent of the order in which the module delivers rows. The
// walk leaves the cursor past the last row, so a caller has to locate a row before reading its
// fields.
QList<qint64> branchNumbers(DataSet &rows)
{
    QList<qint64> values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QStringLiteral("BranchNo")).asLargeInt();
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

// Binds the module under test to an administrator session of agency 1 and supplies the SQL helpers
// for seeding and checking. GoogleTest builds a new fixture for every test, but database rows
// outlive it, which is why SetUp clears the tables.
class TdmServerBranchTest : public RecordModuleTest<TdmServerBranch>
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        // The qualified name is needed: an unqualified call would find this same function and
        // recurse without end.
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the deletes below already go through run.
        RecordModuleTest::SetUp();
        // BRANCH is cleared last, after the three tables whose rows point to a branch through
        // BRANCH_LINKNO.
        for (const char *table : {"INVOICE", "PROFILE", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The module receives a plain pointer, so m_session must keep the session alive for as
        // long as m_module works with it.
        m_session = makeSession(Agency);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// A branch with its print defaults row (unless `withDefaults` is false).
    static void branch(qint64 branchNo, const QString &name, qint64 agency = Agency, bool withDefaults = true)
    {
        // The name goes into the SQL text as it is, so it must not contain a single quote or a
        // percent marker such as %3. As an example, branch(1, "North") stores the name North, the
        // address "Street of North", sort number 1 and, in the defaults row, the label "Fee of
        // North".
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, ADDRESS, SORTNO, AGENCY_LINKNO) "
                           "values (%1, '%2', 'Street of %2', %1, %3)")
                .arg(branchNo)
                .arg(name)
                .arg(agency));
        if (withDefaults)
            run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO, INVSERVICEFEELABEL, ITINFORMAT) "
                               "values (%1, %2, 'Fee of %3', 2)")
                    .arg(branchNo)
                    .arg(agency)
                    .arg(name));
    }

    static QString text(const QString &sql) { return value(sql).toString(); }
};

TEST_F(TdmServerBranchTest, ListsTheAgencysBranchesThatHaveTheirPrintDefaults)
{
    // Number 0 exists in both agencies, so a branch is identified by number and agency together.
    // Branch 2 drops out for want of a defaults row and branch 5 because it is agency 2's, which
    // leaves 0 and 1.
    branch(0, "Main");
    branch(1, "North");
    branch(2, "No defaults", Agency, false);
    branch(0, "Other main", OtherAgency);
    branch(5, "Other five", OtherAgency);
    DataSet rows;
    load(rows);
    EXPECT_EQ(branchNumbers(rows), (QList<qint64>{0, 1}));
    // branchNumbers has run to the end of the rows, so the cursor must be put back on a row before
    // its fields are read.
    ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(0)}));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Main"));
    // The label comes from ITININVDEFAULTS, yet it is a field of the same client row as the branch
    // name. It also tells the two branches 0 apart: a join on the number alone could deliver "Fee
    // of Other main".
    EXPECT_EQ(rows.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).asString(), QStringLiteral("Fee of Main"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ITINFORMAT")).asInteger(), 2);
}

TEST_F(TdmServerBranchTest, RecNoAsksForOneBranchNumberOfTheSessionsAgencyOnly)
{
    branch(1, "North");
    branch(5, "Five");
    branch(7, "Other seven", OtherAgency);
    // Zero is an ordinary branch number here and must not be taken as "no filter": asking for 0
    // when only 1 and 5 exist gives an empty result, not both branches. Number 7 exists, but under
    // agency 2, so it is empty as well.
    const struct
    {
        const char *name;
        qint64 recNo;
        QList<qint64> expected;
    } cases[] = {
        {"own branch", 5, {5}},
        {"branch 0 not there", 0, {}},
        {"other agency's branch", 7, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, c.recNo);
        EXPECT_EQ(branchNumbers(rows), c.expected);
    }
}

TEST_F(TdmServerBranchTest, LinkedRecordsExistTellsWhetherAnythingOfTheAgencyUsesTheBranch)
{
    branch(1, "Unused");
    branch(2, "Profile");
    branch(3, "Invoice");
    branch(4, "Other profile");
    // Both profiles point to a branch number of agency 1, but only the first belongs to agency 1.
    // Profile 2 carries agency 2, so branch 4 still counts as unused.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, BRANCH_LINKNO, AGENCY_LINKNO) values (1, 'C', 2, 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, BRANCH_LINKNO, AGENCY_LINKNO) values (2, 'C', 4, 2)");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "AGENCY_LINKNO) values (1, '2026-01-02', 100, 3, 'S', 1, 1)");
    DataSet rows;
    load(rows);
    const struct
    {
        qint64 branchNo;
        bool linked;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.branchNo);
        ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {c.branchNo}));
        const Field &linked = rows.fieldByName(QStringLiteral("LinkedRecordsExist"));
        // An unused branch yields null, not 0, so code that reads this field has to test for null.
        EXPECT_EQ(linked.isNull(), !c.linked);
        if (c.linked) {
            EXPECT_EQ(linked.asInteger(), 1);
        }
    }
}

TEST_F(TdmServerBranchTest, NewBranchWritesItsRowAndItsPrintDefaultsUnderTheSessionsAgency)
{
    // The sequence is moved beyond 2147483647, the largest signed 32-bit value, so a key squeezed
    // into 32 bits anywhere on the way would fail the check on ITININVDEFNO below.
    run("alter sequence ITININVDEFNO_GEN restart with 4000000000");
    DataSet rows;
    load(rows);
    rows.append();
    rows.fieldByName(QStringLiteral("BranchNo")).setAsLargeInt(3);
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Harbour"));
    rows.fieldByName(QStringLiteral("GSTRate")).setAsFloat(5.5);
    rows.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).setAsString(QStringLiteral("Agency Fee"));
    rows.fieldByName(QStringLiteral("INVLANGUAGE")).setAsInteger(2);
    // Posting only completes the row in the client DataSet. The tables are written by apply, which
    // turns this one client row into a BRANCH row and an ITININVDEFAULTS row. The test never fills
    // in an agency, so the agency 1 found by the queries is supplied on the server side.
    rows.post();
    apply(rows);

    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 3 and AGENCY_LINKNO = 1"), QStringLiteral("Harbour"));
    // The cast shows the rate as stored, with four decimals: 5.5 comes back as 5.5000.
    EXPECT_EQ(text("select cast(GSTRATE as varchar(24)) from BRANCH where BRANCHNO = 3 and AGENCY_LINKNO = 1"),
              QStringLiteral("5.5000"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 3 and AGENCY_LINKNO = 1"),
              QStringLiteral("Agency Fee"));
    EXPECT_EQ(count("select INVLANGUAGE from ITININVDEFAULTS where BRANCH_LINKNO = 3 and AGENCY_LINKNO = 1"), 2);
    EXPECT_GT(count("select ITININVDEFNO from ITININVDEFAULTS where BRANCH_LINKNO = 3 and AGENCY_LINKNO = 1"),
              qint64(4000000000));

    // Asking for record 3 also shows that the new pair of rows satisfies the module's own read,
    // which needs the defaults row.
    DataSet reread;
    load(reread, qint64(3));
    EXPECT_EQ(branchNumbers(reread), (QList<qint64>{3}));
    EXPECT_EQ(reread.fieldByName(QStringLiteral("GSTRate")).asFloat(), 5.5);
}

TEST_F(TdmServerBranchTest, ChangesToBranchZeroLeaveTheOtherAgencysBranchZeroAlone)
{
    branch(0, "Main");
    branch(0, "Other main", OtherAgency);
    DataSet rows;
    load(rows);
    ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(0)}));
    rows.edit();
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Renamed"));
    rows.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).setAsString(QStringLiteral("New fee"));
    rows.post();
    apply(rows);

    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 1"), QStringLiteral("Renamed"));
    // The address was not edited, so it must survive the update unchanged.
    EXPECT_EQ(text("select ADDRESS from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 1"), QStringLiteral("Street of Main"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 0 and AGENCY_LINKNO = 1"),
              QStringLiteral("New fee"));
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 2"), QStringLiteral("Other main"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 0 and AGENCY_LINKNO = 2"),
              QStringLiteral("Fee of Other main"));

    // The stored row, with its new name, is loaded again as the starting point for the delete.
    load(rows);
    ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(0)}));
    rows.deleteRow();
    apply(rows);
    // One deleted client row has to remove both table rows of agency 1, while the pair of agency 2
    // with the same number 0 stays.
    EXPECT_EQ(count("select count(*) from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(count("select count(*) from ITININVDEFAULTS where BRANCH_LINKNO = 0 and AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(count("select count(*) from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 2"), 1);
    EXPECT_EQ(count("select count(*) from ITININVDEFAULTS where BRANCH_LINKNO = 0 and AGENCY_LINKNO = 2"), 1);
}

TEST_F(TdmServerBranchTest, ABranchThatIsGoneOrLacksItsDefaultsFailsTheWholeApply)
{
    // A missing BRANCH row and a missing defaults row give the same update message, so the two
    // cannot be told apart by the text. Deleting has its own wording.
    const struct
    {
        const char *name;
        const char *removeBeforeApply;
        bool deleteRow;
        const char *message;
    } cases[] = {
        {"branch removed meanwhile", "delete from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", false,
         "Error Updating record: Error Updating Branch"},
        {"defaults removed meanwhile", "delete from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1",
         false, "Error Updating record: Error Updating Branch"},
        {"deleted branch removed meanwhile", "delete from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", true,
         "Error Deleting record: Error Deleting Branch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from BRANCH");
        branch(1, "Target");
        branch(2, "Bystander");
        DataSet rows;
        load(rows);
        // Another branch's change in the same apply is rolled back with the failing row.
        ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(2)}));
        // This change is valid in itself. It gives the apply something to undo when branch 1
        // fails.
        rows.edit();
        rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
        rows.post();
        ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(1)}));
        if (c.deleteRow) {
            rows.deleteRow();
        } else {
            rows.edit();
            rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
            rows.post();
        }
        // The row disappears after it was loaded and edited but before the apply, as when another
        // client removes it in between.
        run(QString::fromLatin1(c.removeBeforeApply));
        // The apply names the kind of row before the module's reason.
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { apply(rows); }), QString::fromLatin1(c.message));
        EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 2 and AGENCY_LINKNO = 1"), QStringLiteral("Bystander"));
        // Neither the bystander nor the target may keep the new name, so no row called Changed can
        // be left.
        EXPECT_EQ(count("select count(*) from BRANCH where NAME = 'Changed'"), 0);
    }
}

TEST_F(TdmServerBranchTest, ABranchNumberChangedOnTheClientDoesNotRedirectTheUpdateToAnotherBranch)
{
    branch(1, "Target");
    branch(2, "Bystander");
    DataSet rows;
    load(rows);
    ASSERT_TRUE(rows.locate(QStringLiteral("BranchNo"), {qint64(1)}));
    rows.edit();
    // The edit changes the key together with two other fields. The update must find its row by the
    // number that was loaded, 1, and not by the new value 2, which belongs to the bystander.
    rows.fieldByName(QStringLiteral("BranchNo")).setAsLargeInt(2);
    rows.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
    rows.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).setAsString(QStringLiteral("Changed fee"));
    rows.post();
    apply(rows);

    // Finding the new name under number 1 shows two things: the right row was updated, and the
    // changed number itself was not stored.
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1"), QStringLiteral("Changed"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1"),
              QStringLiteral("Changed fee"));
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 2 and AGENCY_LINKNO = 1"), QStringLiteral("Bystander"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 2 and AGENCY_LINKNO = 1"),
              QStringLiteral("Fee of Bystander"));
}
