/*
 * Tests the journal-entry module against a Firebird database and reads the outcome back with plain
 * SQL. SetUp empties the journal and ledger tables and seeds accounts with zero balances for two
 * agencies. A test then either writes finished rows itself through addEntry and addLine, bypassing
 * the module, or has the module append rows with InsertJE and Insert_JEDtl, which reach the
 * database when applyAppended sends them as a delta. Posting, voiding and deleting are then called
 * on the module, and balance, unposted and count show what changed. Amounts are whole hundredths
 * of the money unit.
 */
#include "features/accounting/server/tdmservernewje.h"

#include "common/failureof.h"
#include "server/recordmoduletest.h"

#include <QDate>

#include <functional>

namespace {

const qint64 JournalAgency = 1;
const qint64 JournalOtherAgency = 2;
// Keys above 2^31, where a 32-bit key would break.
const qint64 CashAccount = 5000000001;
// This account gets no branch balance row in SetUp, which the test of a missing row depends on.
const qint64 SalesAccount = 5000000002;
const qint64 OtherCashAccount = 5000000003; ///< agency 2's account
const qint64 JournalBranch = 7;
const QDate March31(2026, 3, 31);
const QDate March30(2026, 3, 30);
// The text failureOf gives when the action throws nothing, so a success can be compared like a
// message.
const QString NoJournalFailure = QStringLiteral("(no failure)");

// QString::arg with several arguments takes strings only and fills the placeholders in one pass,
// so numbers are turned into text first.
QString keyText(qint64 value)
{
    return QString::number(value);
}

} // namespace

class JournalTest : public RecordModuleTest<TdmServerNewJE>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        m_session = makeSession(JournalAgency);
        m_module.SetDatabaseDM(m_session.get());
        // Lines go before their entries and balance rows before their accounts, so no row is left
        // pointing at a deleted one.
        for (const char *table : {"JEDTL", "JE", "GLDETAIL", "GL"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        addAccount(CashAccount, JournalAgency);
        addAccount(SalesAccount, JournalAgency);
        addAccount(OtherCashAccount, JournalOtherAgency);
        // Cash has two balance rows, one without a branch and one for branch 7, so a test can tell
        // which of them posting changed.
        addBalanceRow(CashAccount, {}, JournalAgency);
        addBalanceRow(CashAccount, JournalBranch, JournalAgency);
        addBalanceRow(SalesAccount, {}, JournalAgency);
        addBalanceRow(OtherCashAccount, {}, JournalOtherAgency);
    }

    static void addAccount(qint64 glNo, qint64 agency)
    {
        run(QStringLiteral("insert into GL (GLNO, GLNAME, AGENCY_LINKNO) values (%1, 'Account %1', %2)")
                .arg(keyText(glNo), keyText(agency)));
    }

    // An invalid `branch` is written as SQL null, which marks the account's balance row without a
    // branch.
    static void addBalanceRow(qint64 glNo, const QVariant &branch, qint64 agency, qint64 balance = 0)
    {
        run(QStringLiteral("insert into GLDETAIL (GLDETAILNO, GL_LINKNO, GLBRANCH_LINKNO, BALANCE, AGENCY_LINKNO) "
                           "values (gen_id(GLDETAILNO_GENERATOR, 1), %1, %2, %3, %4)")
                .arg(keyText(glNo), branch.isValid() ? branch.toString() : QStringLiteral("null"), keyText(balance),
                     keyText(agency)));
    }

    /// An entry with one debit line on `debitGl` and the matching credit on `creditGl`.
    static qint64 addEntry(int type, const QDate &created, qint64 amount, qint64 debitGl = CashAccount,
                           qint64 creditGl = SalesAccount, const QVariant &branch = {}, const char *byBranch = "N",
                           const char *remarks = "Receipt", const QDate &posted = {}, qint64 agency = JournalAgency)
    {
        // The key is drawn before the insert because both lines link to it and the caller needs it
        // to find the entry again.
        const qint64 jeNo = value(QStringLiteral("select gen_id(JENO_GENERATOR, 1) from RDB$DATABASE")).toLongLong();
        run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, POSTDATE, REMARKS, "
                           "POSTEDBYBRANCH, AGENCY_LINKNO) values (%1, %2, '%3', %4, '%5', '%6', %7)")
                .arg(keyText(jeNo), keyText(type), created.toString(Qt::ISODate),
                     posted.isValid() ? u'\'' + posted.toString(Qt::ISODate) + u'\'' : QStringLiteral("null"),
                     QLatin1String(remarks), QLatin1String(byBranch), keyText(agency)));
        // The two lines carry +amount and -amount, so the entry sums to zero. Both take the same
        // branch, even where the credit account has no balance row for it.
        addLine(jeNo, 0, debitGl, branch, amount, 0, agency);
        addLine(jeNo, 1, creditGl, branch, 0, amount, agency);
        return jeNo;
    }

    // AMOUNT is debit minus credit and a zero side is stored as null: a credit of 100 gives AMOUNT
    // -100, DEBITAMOUNT null and CREDITAMOUNT 100.
    static void addLine(qint64 jeNo, int index, qint64 glNo, const QVariant &branch, qint64 debit, qint64 credit,
                        qint64 agency = JournalAgency)
    {
        run(QStringLiteral("insert into JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, BRANCH_LINKNO, AMOUNT, "
                           "DEBITAMOUNT, CREDITAMOUNT, AGENCY_LINKNO) values (gen_id(JEDTLNO_GENERATOR, 1), %1, %2, "
                           "%3, %4, %5, %6, %7, %8)")
                .arg(keyText(index), keyText(jeNo), keyText(glNo), branch.isValid() ? branch.toString() : QStringLiteral("null"),
                     keyText(debit - credit), debit ? keyText(debit) : QStringLiteral("null"),
                     credit ? keyText(credit) : QStringLiteral("null"), keyText(agency)));
    }

    // Without a branch the condition has to be "is null", since a comparison with = matches no
    // null in SQL.
    static qint64 balance(qint64 glNo, const QVariant &branch = {})
    {
        return count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO=%1 and %2")
                         .arg(keyText(glNo), branch.isValid() ? QStringLiteral("GLBRANCH_LINKNO=") + branch.toString()
                                                          : QStringLiteral("GLBRANCH_LINKNO is null")));
    }

    // Counts across both agencies, so a test with foreign entries has to add its own agency
    // condition.
    static qint64 unposted() { return count(QStringLiteral("select count(*) from JE where POSTDATE is null")); }

    /// Writes what InsertJE and Insert_JEDtl appended to the module's rows.
    void applyAppended()
    {
        // The module's rows stay open afterwards, so a test calls this once and uses a new module
        // for a second round of inserts.
        DataSet delta;
        delta.loadDelta(m_module.MainCDSQuery());
        m_module.ApplyUpdates(delta);
    }

    QString failure(const std::function<void()> &action) { return failureOf<Exception>(action); }
};

TEST_F(JournalTest, TheFirstEndOfPeriodEntryAlsoWritesTheOpeningOneTheDayBeforeAndADateTakesOnlyOne)
{
    // Type 2 is an end of period. With none on file, this one call has to leave two rows, dated
    // March 30 and March 31.
    m_module.InsertJE(2, March31, QStringLiteral("Close March"), false, 0, 0, false);
    applyAppended();
    for (const QDate &date : {March30, March31})
        EXPECT_EQ(count(QStringLiteral("select count(*) from JE where JETYPE_LINKNO=2 and CREATIONDATE='%1'")
                            .arg(date.toString(Qt::ISODate))),
                  1)
            << date.toString(Qt::ISODate).toStdString();

    // A new module holds none of the first one's rows, so its delta consists of the repeated
    // attempt alone.
    TdmServerNewJE second;
    second.SetDatabaseDM(m_session.get());
    second.InsertJE(2, March31, QStringLiteral("Again"), false, 0, 0, false);
    DataSet delta;
    delta.loadDelta(second.MainCDSQuery());
    // InsertJE accepts the duplicate date; the refusal comes when the delta is applied, and the
    // count below shows that nothing of it was kept.
    EXPECT_EQ(failure([&] { second.ApplyUpdates(delta); }),
              QStringLiteral("An End Of Period already exists for this date range."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE")), 2);
}

TEST_F(JournalTest, LinesAreStoredWithOneSideAndTheSignedAmountPostingAdds)
{
    struct Case
    {
        qint64 debit, credit;
        QString storedDebit, storedCredit, amount; ///< empty: no line stored
    };
    // A negative side moves to the other column as a positive number. Debit -500 becomes credit
    // 500, and the amount -500 - 0 = -500 keeps its sign.
    const Case cases[] = {
        {-500, 0, {}, QStringLiteral("500"), QStringLiteral("-500")},
        {0, -300, QStringLiteral("300"), {}, QStringLiteral("300")},
        {700, 0, QStringLiteral("700"), {}, QStringLiteral("700")},
        {0, 250, {}, QStringLiteral("250"), QStringLiteral("-250")},
        {0, 0, {}, {}, {}},
    };
    const qint64 jeNo = m_module.InsertJE(1, March31, QStringLiteral("Lines"), false, 0, 0, false);
    int indexNo = 0;
    // `indexNo` is advanced by the call for each stored line, giving 0 to 3 here. Branch -1 stands
    // for no branch and is read back as null below.
    for (const Case &c : cases)
        m_module.Insert_JEDtl(jeNo, indexNo, QStringLiteral("CashAccount"), CashAccount, -1, c.debit, c.credit, {});
    EXPECT_EQ(indexNo, 4); // the line of two zero sides takes no number
    applyAppended();
    // The array position can serve as INDEXNO because the zero case, which takes no number, comes
    // last.
    for (int index = 0; index < 5; ++index) {
        const Case &c = cases[index];
        SCOPED_TRACE(index);
        const QString where = QStringLiteral(" from JEDTL where JERECORD_LINKNO=%1 and INDEXNO=%2").arg(jeNo).arg(index);
        if (c.amount.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("select count(*) from JEDTL where JERECORD_LINKNO=%1").arg(jeNo)), 4);
            continue;
        }
        // A null column reads as an empty string, so the empty expectations mean that the side was
        // stored as null.
        EXPECT_EQ(value(QStringLiteral("select DEBITAMOUNT") + where).toString(), c.storedDebit);
        EXPECT_EQ(value(QStringLiteral("select CREDITAMOUNT") + where).toString(), c.storedCredit);
        EXPECT_EQ(value(QStringLiteral("select AMOUNT") + where).toString(), c.amount);
        EXPECT_EQ(value(QStringLiteral("select BRANCH_LINKNO") + where).toString(), QString());
    }
}

TEST_F(JournalTest, PostingAddsPendingEntriesToTheirBalanceRowsAndStampsThem)
{
    struct Case
    {
        const char *what;
        int type;
        QDate created;
        QVariant branch;
        const char *byBranch;
        QDate posted;
        bool counts; ///< posted by this run
    };
    const Case cases[] = {
        {"ordinary", 1, March30, {}, "N", {}, true},
        {"by branch", 1, March31, JournalBranch, "Y", {}, true},
        {"branch lines of an entry not posted by branch", 2, March31, JournalBranch, "N", {}, true},
        {"year end", 3, March30, {}, "N", {}, true},
        {"type 4 is never posted", 4, March30, {}, "N", {}, false},
        {"after the date", 1, March31.addDays(1), {}, "N", {}, false},
        {"already posted", 1, March30, {}, "N", March30, false},
    };
    // Each case doubles the amount, so a wrongly posted or skipped case shows up in the sums. The
    // expected results are 100 + 400 + 800 = 1300 without branch, 200 on the branch and -1500 for
    // sales.
    qint64 amount = 100;
    qint64 cashNoBranch = 0, cashBranch = 0, sales = 0;
    for (const Case &c : cases) {
        addEntry(c.type, c.created, amount, CashAccount, SalesAccount, c.branch, c.byBranch, "Receipt", c.posted);
        if (c.counts) {
            // The branch row is used when the line has a branch and the entry is posted by branch.
            // With "N" the amount goes to the row without a branch, although the line names one.
            const bool toBranch = c.branch.isValid() && QLatin1String(c.byBranch) == QLatin1String("Y");
            (toBranch ? cashBranch : cashNoBranch) += amount;
            sales -= amount;
        }
        amount *= 2;
    }
    // SalesAccount has no branch balance row: its lines carry no branch.
    run(QStringLiteral("update JEDTL set BRANCH_LINKNO=null where GL_LINKNO=%1").arg(SalesAccount));
    // With the second argument true the call just counts. The real run after it still finds the
    // same four entries, which proves that counting stamped nothing.
    EXPECT_EQ(m_module.PostJournalEntries(March31, true, -1), 4);
    EXPECT_EQ(m_module.PostJournalEntries(March31, false, -1), 4);
    EXPECT_EQ(balance(CashAccount), cashNoBranch);
    EXPECT_EQ(balance(CashAccount, JournalBranch), cashBranch);
    EXPECT_EQ(balance(SalesAccount), sales);
    // The type 4 entry and the one dated April 1 stay pending. The last call returns 0 because
    // stamped entries are not taken twice.
    EXPECT_EQ(unposted(), 2);
    EXPECT_EQ(m_module.PostJournalEntries(March31, false, -1), 0);
}

TEST_F(JournalTest, APendingPseudoEndOfPeriodEntryRefusesPostingAndCounting)
{
    // Apart from its remarks this is an ordinary type 1 entry like those posted elsewhere, so the
    // remarks are what makes posting refuse it.
    addEntry(1, March30, 100, CashAccount, SalesAccount, {}, "N", "Pseudo EOP March");
    for (const bool countOnly : {true, false}) {
        SCOPED_TRACE(countOnly);
        EXPECT_EQ(failure([&] { m_module.PostJournalEntries(March31, countOnly, -1); }),
                  QStringLiteral("Pseudo EOP entries exist. You must void these entries before posting."));
    }
    EXPECT_EQ(balance(CashAccount), 0);
    // Before its date the entry does not stand in the way.
    EXPECT_EQ(m_module.PostJournalEntries(March30.addDays(-1), true, -1), 0);
}

TEST_F(JournalTest, AMissingBranchBalanceRowNamesTheStatementAndChangesNothing)
{
    // This entry could be posted on its own. It is here to show that the failure of the next one
    // undoes it as well.
    addEntry(1, March30, 100, CashAccount, SalesAccount);
    addEntry(1, March30, 300, SalesAccount, CashAccount, JournalBranch, "Y");
    // The failing line is the debit of 300 on sales for branch 7, where no balance row exists to
    // be updated.
    EXPECT_EQ(failure([&] { m_module.PostJournalEntries(March31, false, -1); }),
              QStringLiteral("UpdateGLBalancesBranch affected 0 rows for GL No %1").arg(SalesAccount));
    EXPECT_EQ(balance(CashAccount), 0);
    EXPECT_EQ(balance(CashAccount, JournalBranch), 0);
    EXPECT_EQ(unposted(), 2);
}

TEST_F(JournalTest, VoidingAPostedEntryPostsItsReversalAndRestoresTheBalances)
{
    const qint64 year = addEntry(3, March31, 4200);
    m_module.PostJournalEntries(March31, false, -1);
    ASSERT_EQ(balance(CashAccount), 4200);
    // Starts as the opposite of the expected answer, so the check proves that CheckVoidJE wrote
    // it.
    bool posted = false;
    QDate from, to;
    m_module.CheckVoidJE(3, from, to, posted);
    EXPECT_TRUE(posted);
    EXPECT_EQ(to, March31);

    m_module.VoidJE(3);
    EXPECT_EQ(balance(CashAccount), 0);
    EXPECT_EQ(balance(SalesAccount), 0);
    // A posted entry is kept: it becomes an ordinary type 1 entry, and a posted reversal with "Rev
    // " before the remarks cancels it.
    EXPECT_EQ(count(QStringLiteral("select JETYPE_LINKNO from JE where JERECORDNO=%1").arg(year)), 1);
    EXPECT_EQ(value(QStringLiteral("select REMARKS from JE where JERECORDNO<>%1").arg(year)).toString(),
              QStringLiteral("Rev Receipt"));
    EXPECT_EQ(unposted(), 0);
    // VoidJE takes a type, not a key. With the original now type 1 there is no year end left to
    // find.
    EXPECT_EQ(failure([&] { m_module.VoidJE(3); }), QStringLiteral("Record Not Found."));
}

TEST_F(JournalTest, VoidingTheOnlyEndOfPeriodEntryRemovesTheOpeningOneToo)
{
    m_module.InsertJE(2, March31, QStringLiteral("Close March"), false, 0, 0, false);
    applyAppended();
    ASSERT_EQ(count(QStringLiteral("select count(*) from JE")), 2);
    bool posted = true;
    QDate from, to;
    m_module.CheckVoidJE(2, from, to, posted);
    EXPECT_FALSE(posted);
    EXPECT_EQ(to, March31);
    // `from` is the day after the preceding end of period. The opening entry lies on March 30, so
    // the range is March 31 alone.
    EXPECT_EQ(from, March30.addDays(1));
    // Neither entry was posted, so they are deleted and no reversal is written.
    m_module.VoidJE(2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE")), 0);
}

TEST_F(JournalTest, AnEndOfPeriodEntryIsVoidedOnlyAfterTheYearEndOnOrAfterIt)
{
    addEntry(2, March30, 100);
    addEntry(2, March31, 100);
    addEntry(3, March31, 100);
    QDate from, to;
    bool posted = false;
    EXPECT_EQ(failure([&] { m_module.CheckVoidJE(2, from, to, posted); }),
              QStringLiteral("Must Void Prior Year-End Entry First."));
    // VoidJE enforces the rule by itself; a caller that skips CheckVoidJE is refused with the same
    // message.
    EXPECT_EQ(failure([&] { m_module.VoidJE(2); }), QStringLiteral("Must Void Prior Year-End Entry First."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE")), 3);
    m_module.VoidJE(3);
    m_module.CheckVoidJE(2, from, to, posted);
    EXPECT_EQ(from, March31);
    EXPECT_EQ(failure([&] { m_module.VoidJE(2); }), NoJournalFailure);
    // One call clears both. Once the March 31 entry is gone, the March 30 one is the last of its
    // type and goes with it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where JETYPE_LINKNO=2")), 0);
}

TEST_F(JournalTest, AnEntryWithAReconciledLineIsNotDeleted)
{
    const qint64 cleared = addEntry(1, March30, 100);
    const qint64 open = addEntry(1, March30, 100);
    // Clearing one of the two lines is enough to protect the entry. The other entry is identical
    // but uncleared, so it can be deleted together with its lines.
    run(QStringLiteral("update JEDTL set CLEARED='Y' where JERECORD_LINKNO=%1 and INDEXNO=1").arg(cleared));
    EXPECT_EQ(failure([&] { m_module.DeleteRecord(cleared); }),
              QStringLiteral("One or more detail lines have been reconciled.  Journal Entry cannot be voided."));
    EXPECT_EQ(failure([&] { m_module.DeleteRecord(open); }), NoJournalFailure);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JEDTL")), 2);
}

TEST_F(JournalTest, AnEntryInsertedAsPostedIsPostedByTheApplyThatWritesIt)
{
    // Under this branch setting the entry is expected to be stored with POSTEDBYBRANCH 'Y', which
    // sends the cash line to branch 7's balance row.
    m_session->SetAllowBranch(3);
    const qint64 jeNo = m_module.InsertJE(1, March30, QStringLiteral("Deposit"), false, 0, 0, true);
    int indexNo = 0;
    m_module.Insert_JEDtl(jeNo, indexNo, {}, CashAccount, JournalBranch, 1250, 0, {});
    // Branch -1 sends this line to the row without a branch, the one row sales has, even though
    // the entry is posted by branch.
    m_module.Insert_JEDtl(jeNo, indexNo, {}, SalesAccount, -1, 0, 1250, {});
    applyAppended();
    EXPECT_EQ(value(QStringLiteral("select POSTEDBYBRANCH from JE where JERECORDNO=%1").arg(jeNo)).toString(),
              QStringLiteral("Y"));
    EXPECT_EQ(unposted(), 0);
    EXPECT_EQ(balance(CashAccount, JournalBranch), 1250);
    EXPECT_EQ(balance(SalesAccount), -1250);

    DataSet &loaded = m_module.GetDataForRecNo(jeNo);
    EXPECT_EQ(number(loaded, "JEType_LinkNo"), 1);
    auto lines = nested(loaded, "JEDtl");
    EXPECT_EQ(column(*lines, "Amount"), QStringList({QStringLiteral("12.5"), QStringLiteral("-12.5")})); // money, in units
}

TEST_F(JournalTest, OneAgencysPostingAndEndOfPeriodNeverReadOrChangeAnothersRows)
{
    const qint64 foreignEndOfPeriod = addEntry(2, March30, 100, OtherCashAccount, OtherCashAccount, {}, "N", "Close", {}, JournalOtherAgency);
    // Its remarks would block agency 1's posting below if the pseudo end-of-period check looked
    // beyond its own agency.
    addEntry(1, March30, 900, OtherCashAccount, OtherCashAccount, {}, "N", "Pseudo EOP", {}, JournalOtherAgency);
    // The foreign entries debit and credit the same account and would cancel out unnoticed. This
    // extra 55 would leave a balance of 55 if they were posted by mistake.
    addLine(foreignEndOfPeriod, 2, OtherCashAccount, {}, 55, 0, JournalOtherAgency);
    addEntry(1, March30, 100);

    EXPECT_EQ(m_module.PostJournalEntries(March31, false, -1), 1);
    EXPECT_EQ(balance(OtherCashAccount), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where AGENCY_LINKNO=2 and POSTDATE is null")), 2);

    // JournalAgency 2's end of period is no end of period of agency 1: its first one opens its chain.
    m_module.InsertJE(2, March31, QStringLiteral("Close"), false, 0, 0, false);
    applyAppended();
    // Two rows prove that an opening entry was written. Had agency 2's March 30 entry been taken
    // as the predecessor, there would be one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where AGENCY_LINKNO=1 and JETYPE_LINKNO=2")), 2);
    EXPECT_EQ(failure([&] { m_module.VoidJE(2); }), NoJournalFailure);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where AGENCY_LINKNO=1 and JETYPE_LINKNO=2")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where JERECORDNO=%1").arg(foreignEndOfPeriod)), 1);
}
