/*
 * Checks which branches the selection module returns and whether each is marked as used by other
 * records. Two agencies have the same branch numbers 0 to 5, but their profiles, invoices, res
 * cards and payments name different ones. The data is seeded once for the whole suite, and the
 * tests only read it. Most results are boiled down to strings such as "1:1", so a whole answer can
 * be compared in one line.
 */
#include "features/reference/server/tdmselectbranchserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"

#include <QStringList>

namespace {

const qint64 BranchAgency = 1;
const qint64 BranchOtherAgency = 2;

/// "branch:linked" of every row in branch number order ("-" for a null LinkedRecordsExist).
QStringList branchesOf(DataSet &rows)
{
    // Sorting here makes the comparison independent of the order in which the server returns the
    // rows.
    rows.setIndexFieldNames(QStringLiteral("BRANCHNO"));
    QStringList entries;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Null is shown apart from a number, so an unlinked branch gives "5:-" and could not pass
        // for "5:0".
        const Field &linked = rows.fieldByName(QStringLiteral("LinkedRecordsExist"));
        entries << QStringLiteral("%1:%2")
                       .arg(rows.fieldByName(QStringLiteral("BRANCHNO")).asLargeInt())
                       .arg(linked.isNull() ? QStringLiteral("-") : QString::number(linked.asLargeInt()));
    }
    return entries;
}

} // namespace

class TdmSelectBranchServerTest : public SessionTestFixture
{
protected:
    // Runs once, before the first test, and after the base has done its own setup. Since all tests
    // share these rows, one that changed them would alter the results of the others.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // Number 0 is a real branch here, so a filter that took 0 for "none" would lose a row.
        // Only agency 1's branch 3 gets the pseudo-city with an apostrophe.
        for (qint64 branchNo : {0, 1, 2, 3, 4, 5})
            branch(branchNo, BranchAgency, branchNo == 3 ? "O'HR" : "PCC");
        for (qint64 branchNo : {0, 1, 2, 3, 4, 5})
            branch(branchNo, BranchOtherAgency, "PCC");
        // Branch 1 is named by a profile, 2 by an invoice, 3 by a res card, 4 by a payment; 5 by nothing.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (10, 'C', 'Client', 1, 1)");
        // Names profile 10 as its client, so that profile is inserted first.
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (20, '2026-01-05', 1, 2, 'S', 10, 1)");
        run("insert into RESCARD (RESCARDNO, BRANCH_LINKNO, AGENCY_LINKNO) values (30, 3, 1)");
        run("insert into PAYMENT (PAYMENTNO, BRANCH_LINKNO, AGENCY_LINKNO) values (40, 4, 1)");
        // Rows of the other agency that name every branch number: they mark only that agency's branches.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (11, 'C', 'Theirs', 5, 2)");
        // Agency 2's records name branches 5 and 0, the very two that nothing in agency 1 names. A
        // link check that ignored the agency would therefore mark them in agency 1's result as
        // well.
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (21, '2026-01-05', 1, 0, 'S', 11, 2)");
    }

    static void TearDownTestSuite()
    {
        // Rows that refer to others go first: payments, res cards and invoices before the
        // profiles, and the branches last.
        for (const char *table : {"PAYMENT", "RESCARD", "INVOICE", "PROFILE", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        SessionTestFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(BranchAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    // One number fills the key, name, ID and sort order, as each %1 is replaced: branch 4 becomes
    // 'Branch 4' with ID 'ID4'. Apostrophes are doubled so that O'HR stays inside its SQL literal.
    static void branch(qint64 branchNo, qint64 agency, const char *pseudoCity)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, PSEUDOCITY, SORTNO, AGENCY_LINKNO) "
                           "values (%1, 'Branch %1', 'ID%1', '%2', %1, %3)")
                .arg(branchNo)
                .arg(QString::fromLatin1(pseudoCity).replace(u'\'', QStringLiteral("''")))
                .arg(agency));
    }

    // Sets only the named parameters; the rest keep what GetProviderParams gave them, so load()
    // with no argument asks for all branches of the session's agency.
    QStringList load(std::initializer_list<std::pair<const char *, QVariant>> values = {})
    {
        Params params = m_module.GetProviderParams();
        for (const auto &[name, value] : values)
            params.paramByName(QLatin1String(name)).setValue(value);
        DataSet rows;
        m_module.GetRecords(params, rows);
        return branchesOf(rows);
    }

    Session m_session;
    TdmSelectBranchServer m_module;
};

TEST_F(TdmSelectBranchServerTest, ABranchIsLinkedWhenAProfileInvoiceResCardOrPaymentOfItsAgencyNamesIt)
{
    EXPECT_EQ(load(), (QStringList{"0:-", "1:1", "2:1", "3:1", "4:1", "5:-"}));
}

// Each case sets a single parameter. Profile 11 exists and names branch 5, which agency 1 has too,
// but the profile is agency 2's, so the result must be empty.
TEST_F(TdmSelectBranchServerTest, EachGivenParameterNarrowsTheAgencysBranches)
{
    const struct
    {
        const char *name;
        const char *param;
        QVariant value;
        QStringList expected;
    } cases[] = {
        {"branch number", "BRANCHNO", 2, {"2:1"}},
        {"a number no branch has", "BRANCHNO", 9, {}},
        {"the branch of a profile", "PROFILENO", 10, {"1:1"}},
        {"another agency's profile", "PROFILENO", 11, {}},
        {"branch ID", "BRANCHID", "ID4", {"4:1"}},
        {"pseudo-city with an apostrophe", "PSEUDOCITY", "O'HR", {"3:1"}},
        {"an empty text is no condition", "BRANCHID", "", {"0:-", "1:1", "2:1", "3:1", "4:1", "5:-"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load({{c.param, c.value}}), c.expected);
    }
}

TEST_F(TdmSelectBranchServerTest, AnotherAgencySeesOnlyItsOwnBranchesAndLinks)
{
    // This session lives only until the end of the test body, while the module is a member that
    // lives longer. The module is therefore pointed back at the fixture's session at the end, and
    // a failed EXPECT doesn't skip that step.
    auto other = makeSession(BranchOtherAgency);
    m_module.SetDatabaseDM(other.get());
    EXPECT_EQ(load(), (QStringList{"0:1", "1:-", "2:-", "3:-", "4:-", "5:1"}));
    m_module.SetDatabaseDM(m_session.get());
}

// With the parameter false the column itself is missing, not just null, so branchesOf, which reads
// that column, can't be used here.
TEST_F(TdmSelectBranchServerTest, LinkedRecordsFalseLeavesTheInUseColumnOutAndKeepsTheRows)
{
    Params params = m_module.GetProviderParams();
    params.paramByName(QStringLiteral("LINKEDRECORDS")).setValue(false);
    DataSet rows;
    m_module.GetRecords(params, rows);
    // findField answers null for an absent field, which lets the test ask without an error.
    EXPECT_EQ(rows.findField(QStringLiteral("LinkedRecordsExist")), nullptr);
    rows.setIndexFieldNames(QStringLiteral("BRANCHNO"));
    QStringList numbers;
    for (rows.first(); !rows.eof(); rows.next())
        numbers << rows.fieldByName(QStringLiteral("BRANCHNO")).asString() + u':'
                       + rows.fieldByName(QStringLiteral("SORTNO")).asString();
    // The sort number was seeded equal to the branch number, so each pair shows that the remaining
    // columns still belong to the right row.
    EXPECT_EQ(numbers, (QStringList{"0:0", "1:1", "2:2", "3:3", "4:4", "5:5"}));
}
