/*
 * Tests the journal entry module from new entry to posting and voiding, against a seeded ledger.
 * Entries are built in client datasets, where new rows carry negative keys; saveJE() writes them
 * and returns the key from the database. Most tests compare the lines held in the client with the
 * stored ones, using one text form for both: account, debit/credit, then the signed amount, debit
 * minus credit, all in cents. Entries of a second agency show which operations stay within their
 * own.
 */
#include "jeclientfixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

namespace {

const QDate JEDay(2026, 3, 31);
const QDateTime JEDateTime(JEDay, QTime(0, 0));

} // namespace

class TDMLocalJETest : public JEClientFixture
{
protected:
    /// The entry's type, code and remarks as stored.
    static QString storedHead(qint64 jeNo)
    {
        // Joining a null with || makes the whole text null, so a missing code or remark is
        // replaced by "-" first.
        return value(QStringLiteral("select JETYPE_LINKNO || ' ' || coalesce(CODE, '-') || ' ' || "
                                    "coalesce(REMARKS, '-') from JE where JERECORDNO = %1")
                         .arg(jeNo))
            .toString();
    }

    // Returns the key that the current entry has after saving, since the negative one from NewJE
    // is no longer valid then.
    qint64 saveJE()
    {
        m_je->ApplyUpdates(QStringLiteral("JE"));
        return m_je->recNo();
    }
};

TEST_F(TDMLocalJETest, ACopyTakesTheSourceLinesReversedOrWithThePromptAmountOnTheBankLine)
{
    const std::vector<SeedLine> deposit{{Cash, 10000, 0}, {Sales, 0, 10000}};
    // The prompt amount replaces the bank line's amount, and a bank account of 0 switches it off.
    // If the bank line is the first of two, the other line follows it: deposit 10000 with prompt
    // 25000 becomes Cash debit 25000 and Sales credit 25000. With three lines, or with the bank
    // line second, the other lines keep their own amounts.
    const struct
    {
        const char *name;
        std::vector<SeedLine> source;
        bool reverse;
        qint64 bankGL;
        qint64 prompt;
        const char *expected;
    } cases[] = {
        {"reversed", deposit, true, 0, 0, "Cash -/10000=-10000 | Sales 10000/-=10000"},
        {"bank entry, prompt 250.00", deposit, false, Cash, 25000, "Cash 25000/-=25000 | Sales -/25000=-25000"},
        {"reversed bank entry, prompt -250.00", deposit, true, Cash, -25000,
         "Cash -/25000=-25000 | Sales 25000/-=25000"},
        {"bank line second: the line before keeps its amount", {{Sales, 4000, 0}, {Cash, 0, 4000}}, false, Cash, 25000,
         "Sales 4000/-=4000 | Cash -/25000=-25000"},
        {"three lines: only the bank line", {{Cash, 15000, 0}, {Sales, 0, 10000}, {Fees, 0, 5000}}, false, Cash, 25000,
         "Cash 25000/-=25000 | Sales -/10000=-10000 | Fees -/5000=-5000"},
        {"no bank account", deposit, false, 0, 25000, "Cash 10000/-=10000 | Sales -/10000=-10000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh ledger, since the one before has saved its copy.
        seedLedger();
        const qint64 source = addEntry(1, JEDay.addDays(-3), c.source, "Deposit 12");
        // CopyJE fills the entry that is already open, so NewJE comes first; its key is the one
        // the copied lines must carry.
        const qint64 key = m_je->NewJE(1, JEDateTime, true);
        m_je->CopyJE(source, c.reverse, c.bankGL, c.prompt);
        EXPECT_EQ(heldLines(m_je->JEDtlCDS()), QLatin1String(c.expected));
        DataSet &lines = m_je->JEDtlCDS();
        // Copied lines must point at the new entry. Had they kept the source's key, saving would
        // attach them to the wrong one.
        for (lines.first(); !lines.eof(); lines.next())
            EXPECT_EQ(lines.fieldByName("JERecord_LinkNo").asLargeInt(), key);

        const qint64 saved = saveJE();
        // A positive key in this range shows that the temporary one was replaced, and that keys
        // beyond 32 bits come through whole.
        ASSERT_GT(saved, 5000000100);
        // NewJE was given only type and date, so code and remarks must have come with the copy.
        EXPECT_EQ(storedHead(saved), "1 DEP Deposit 12");
        EXPECT_EQ(storedLines(saved), QLatin1String(c.expected));
        // CopyJEDtlCDS holds the source's lines as they were read, so this compares the stored
        // source with its state before the copy, even when the copy was reversed.
        EXPECT_EQ(storedLines(source), heldLines(m_je->CopyJEDtlCDS())) << "the source is left as it was";
    }
}

TEST_F(TDMLocalJETest, ASavedLineKeepsOneSideAndHandsTheNormalizedAmountsBack)
{
    // A negative amount moves to the other side with its sign removed: debit -3000 becomes credit
    // 3000. If both are negative the debit wins, so -500 and -700 give credit 500 and the -700 is
    // dropped.
    const struct
    {
        const char *name;
        qint64 debit;
        qint64 credit;
        qint64 handedDebit;
        qint64 handedCredit;
        const char *expected;
    } cases[] = {
        {"debit -30.00", -3000, 0, 0, 3000, "Cash -/3000=-3000"},
        {"credit -45.00", 0, -4500, 4500, 0, "Cash 4500/-=4500"},
        {"debit 12.00", 1200, 0, 1200, 0, "Cash 1200/-=1200"},
        {"both negative: the debit decides", -500, -700, 0, 500, "Cash -/500=-500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 key = m_je->NewJE(1, JEDateTime, true);
        // SaveJEDtl writes the normalized amounts back into its arguments, so it gets copies and
        // the table stays as it is.
        qint64 debit = c.debit;
        qint64 credit = c.credit;
        m_je->SaveJEDtl(Cash, "Cash", -1, debit, credit, {}, "G1", true, -1);
        EXPECT_EQ(debit, c.handedDebit);
        EXPECT_EQ(credit, c.handedCredit);
        DataSet &line = m_je->JEDtlCDS();
        EXPECT_EQ(line.state(), DataSetState::Browse);
        EXPECT_EQ(heldLines(line), QLatin1String(c.expected));
        EXPECT_EQ(line.fieldByName("JERecord_LinkNo").asLargeInt(), key);
        // Temporary line keys lie below -1, because -1 is passed elsewhere to mean that there is
        // no key.
        EXPECT_LT(line.fieldByName("JEDetailNo").asLargeInt(), -1);
        // A new line takes its place from its temporary key: key -2 gives IndexNo 2, so lines
        // added later sort later.
        EXPECT_EQ(line.fieldByName("IndexNo").asLargeInt(), -line.fieldByName("JEDetailNo").asLargeInt());
        // The branch was passed as -1, which is stored as null and not as a link to a branch -1.
        EXPECT_TRUE(line.fieldByName("Branch_LinkNo").isNull());
        EXPECT_TRUE(line.fieldByName("Remarks").isNull());

        const qint64 saved = saveJE();
        EXPECT_EQ(storedLines(saved), QLatin1String(c.expected));
        EXPECT_EQ(value(QStringLiteral("select JEDTLGROUP from JEDTL where JERECORD_LINKNO = %1").arg(saved)).toString(),
                  "G1");
    }
}

TEST_F(TDMLocalJETest, AnEditedLineKeepsItsKeyAndMovesToItsNewSideAndPlace)
{
    const qint64 deposit = addEntry(1, JEDay, {{Cash, 10000, 0}, {Sales, 0, 10000}});
    ASSERT_EQ(m_je->LoadJE(deposit), deposit);
    DataSet &lines = m_je->JEDtlCDS();
    // An edit applies to the line the cursor is on, so the Cash line has to be current before
    // SaveJEDtl is called.
    lines.first();
    const qint64 lineKey = lines.fieldByName("JEDetailNo").asLargeInt();
    qint64 debit = 0;
    qint64 credit = 2500;
    // With false the current line is changed and no line is added. It turns from Cash debit 10000
    // into Fees credit 2500, and index 9 places it behind the Sales line.
    m_je->SaveJEDtl(Fees, "Fees", -1, debit, credit, "moved", {}, false, 9);
    // Read without another locate, this also shows that the cursor stays on the edited line after
    // it has moved in the sort order.
    EXPECT_EQ(lines.fieldByName("JEDetailNo").asLargeInt(), lineKey);
    EXPECT_EQ(lines.fieldByName("JERecord_LinkNo").asLargeInt(), deposit);
    EXPECT_EQ(heldLines(lines), "Sales -/10000=-10000 | Fees -/2500=-2500") << "in IndexNo order";

    saveJE();
    EXPECT_EQ(storedLines(deposit), "Sales -/10000=-10000 | Fees -/2500=-2500");
    EXPECT_EQ(value(QStringLiteral("select REMARKS from JEDTL where JEDETAILNO = %1").arg(lineKey)).toString(), "moved");
}

TEST_F(TDMLocalJETest, ANewEntryAsksTheServerForAKeyOnlyWithoutADummyKey)
{
    // A step of 0 reads the generator without advancing it, so the check does not use up a key
    // itself.
    const auto generator = [] { return count("select gen_id(JENO_GENERATOR, 0) from RDB$DATABASE"); };
    for (const bool dummy : {true, false}) {
        SCOPED_TRACE(dummy ? "dummy key" : "generator key");
        const qint64 before = generator();
        const qint64 key = m_je->NewJE(2, JEDateTime, dummy);
        if (dummy) {
            // A dummy key is made on the client: it is negative, and the generator stands where it
            // was.
            EXPECT_LT(key, -1);
            EXPECT_EQ(generator(), before);
        } else {
            // Exactly one key is drawn, and the entry uses that one.
            EXPECT_EQ(key, before + 1);
            EXPECT_EQ(generator(), key);
        }
        DataSet &row = m_je->GetMainQueryDataset();
        EXPECT_EQ(row.state(), DataSetState::Browse);
        EXPECT_EQ(row.fieldByName("JERecordNo").asLargeInt(), key);
        EXPECT_EQ(row.fieldByName("JEType_LinkNo").asLargeInt(), 2);
        EXPECT_EQ(row.fieldByName("CreationDate").asDateTime().date(), JEDay);
        EXPECT_EQ(row.fieldByName("PostedByBranch").asString(), "N");
        EXPECT_TRUE(m_je->JEDtlCDS().isEmpty());
    }
}

TEST_F(TDMLocalJETest, AnEntryAppendedToAnotherDatasetIsWrittenWithItsLinesAndTheAgencysBranchRule)
{
    const qint64 deposit = addEntry(1, JEDay, {{Cash, 10000, 0}, {Sales, 0, 10000}});
    m_je->LoadJE(deposit);
    // A line added to the loaded entry carries its whole key.
    m_je->InsertJEDtl(m_je->JEDtlCDS(), deposit, Fees, -1, 300, 0);
    EXPECT_EQ(m_je->JEDtlCDS().fieldByName("JERecord_LinkNo").asLargeInt(), deposit);

    DataSet &entries = m_je->GetMainQueryDataset();
    const qint64 jeNo = m_je->InsertJE(entries, 1, JEDateTime, "Payment 7", true, 0, 0);
    EXPECT_LT(jeNo, -1);
    EXPECT_EQ(entries.state(), DataSetState::Browse);
    EXPECT_EQ(entries.fieldByName("JERecordNo").asLargeInt(), jeNo);
    // The client keeps the value it was given; the agency's own rule replaces it with N only on
    // saving, as checked below.
    EXPECT_EQ(entries.fieldByName("PostedByBranch").asString(), "Y");
    // Values that were not given, including the two links passed as 0, are held as null, so the
    // entry does not point at a payment or payable with key 0.
    for (const char *empty : {"Code", "PostDate", "PaymentNo", "PayableNo"})
        EXPECT_TRUE(entries.fieldByName(empty).isNull()) << empty;

    DataSet lines;
    // Binding to the nested field makes this dataset show the lines of the current entry, which is
    // the one just inserted, so new lines land under it.
    lines.setDataSetField(&entries.fieldByName("JEDtlQuery"));
    // Signs are normalized here as well: credit -700 becomes debit 700, and on the next line debit
    // -700 becomes credit 700. The last call has zero on both sides and adds nothing.
    m_je->InsertJEDtl(lines, jeNo, Cash, -1, 0, -700);
    m_je->InsertJEDtl(lines, jeNo, Sales, -1, -700, 0);
    m_je->InsertJEDtl(lines, jeNo, Fees, -1, 0, 0);
    ASSERT_EQ(lines.recordCount(), 2) << "a line of two zero sides is not added";
    lines.first();
    EXPECT_EQ(lines.fieldByName("DebitAmount").asCurrency().toCents(), 700);
    EXPECT_EQ(lines.fieldByName("CreditAmount").asCurrency().toCents(), 0) << "0 stays 0";
    EXPECT_EQ(lines.fieldByName("JERecord_LinkNo").asLargeInt(), jeNo);

    saveJE();
    EXPECT_EQ(storedLines(deposit), "Cash 10000/-=10000 | Sales -/10000=-10000 | Fees 300/-=300");
    // Two entries were saved together, so the new one is found by its highest key and not through
    // the row that happens to be current.
    const qint64 written = count("select max(JERECORDNO) from JE");
    ASSERT_GT(written, deposit);
    EXPECT_EQ(storedHead(written), "1 - Payment 7");
    EXPECT_EQ(value(QStringLiteral("select POSTEDBYBRANCH from JE where JERECORDNO = %1").arg(written)).toString(), "N")
        << "the agency does not post by branch";
    EXPECT_EQ(storedLines(written), "Cash 700/-=700 | Sales -/700=-700");
}

TEST_F(TDMLocalJETest, TheVoidAsksFirstAndAPostedEntryOnlyAfterASecondYes)
{
    // The last argument is the post date, so this entry is already posted and voiding it needs the
    // second question.
    const auto yearEnd = [] {
        addEntry(3, QDate(2025, 12, 31), {{Cash, 10000, 0}, {Sales, 0, 10000}}, "Year end", QDate(2026, 1, 2));
    };
    // The earlier entry of 12/31/2025 sets where the period begins: the question names the day
    // after it, 1/1/2026, as the start.
    const auto endOfPeriod = [] {
        addEntry(2, QDate(2025, 12, 31), {}, "Opening");
        addEntry(2, JEDay, {{Cash, 10000, 0}, {Sales, 0, 10000}}, "Close March");
    };
    const QString yearEndQuestion = QStringLiteral("yes/no: Void Year-End 12/31/2025?");
    const QString postedQuestion = QStringLiteral("yes/no: Items Have Been Posted, Continue?");
    // Each No ends the void with nothing changed and no error. A posted entry is not deleted: it
    // stays as type 1 and gains a reversing "Rev" entry. An unposted one is removed. If the agency
    // has no entry of the type, the call raises before it asks anything.
    const struct
    {
        const char *name;
        std::function<void()> seed;
        int type;
        QList<bool> answers;
        QStringList asked;
        const char *failure;
        const char *entries; ///< type:remarks of every entry, in key order
    } cases[] = {
        {"year end, No", yearEnd, 3, {false}, {yearEndQuestion}, "(no failure)", "3:Year end"},
        {"posted year end, Yes then No", yearEnd, 3, {true, false}, {yearEndQuestion, postedQuestion},
         "(no failure)", "3:Year end"},
        {"posted year end, Yes and Yes", yearEnd, 3, {true, true}, {yearEndQuestion, postedQuestion},
         "(no failure)", "1:Year end,1:Rev Year end"},
        {"unposted end of period, Yes", endOfPeriod, 2, {true},
         {QStringLiteral("yes/no: Void End-Of-Period 1/1/2026 - 3/31/2026?")}, "(no failure)", ""},
        {"no entry of the type", [] {}, 3, {}, {}, "Record Not Found.", ""},
        {"agency 2's year end", [] { addEntry(3, QDate(2025, 12, 31), {}, "Theirs", {}, OtherAgency); }, 3, {}, {},
         "Record Not Found.", "3:Theirs"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The ledger is reset before the case's own entries are added; the other way round, the
        // reset would wipe them out.
        seedLedger();
        c.seed();
        // The recorded questions must be emptied for each case, or those of the previous one would
        // be compared too.
        m_confirm.asked.clear();
        m_confirm.script = c.answers;
        EXPECT_EQ(failureOf<Exception>([&] { m_je->VoidJE(c.type); }), QLatin1String(c.failure));
        EXPECT_EQ(m_confirm.asked, c.asked);
        // The inner select sorts by key so that the joined text comes out in a predictable order.
        EXPECT_EQ(value("select list(JETYPE_LINKNO || ':' || REMARKS, ',') from "
                        "(select * from JE order by JERECORDNO)")
                      .toString(),
                  QLatin1String(c.entries));
    }
    EXPECT_EQ(count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO = %1").arg(Cash)), 0)
        << "nothing voided last";
}

TEST_F(TDMLocalJETest, PostingCountsAndPostsOnlyTheAgencysPendingEntriesUpToTheDate)
{
    // The two March entries are the ones to be posted. April's is dated after the limit, and the
    // last belongs to the other agency.
    addEntry(1, QDate(2026, 3, 1), {{Cash, 10000, 0}, {Sales, 0, 10000}});
    addEntry(1, QDate(2026, 3, 20), {{Cash, 2500, 0}, {Sales, 0, 2500}});
    const qint64 april = addEntry(1, QDate(2026, 4, 10), {{Cash, 900, 0}, {Sales, 0, 900}});
    const qint64 theirs = addEntry(1, QDate(2026, 3, 5), {{OtherCash, 700, 0}}, "Theirs", {}, OtherAgency);

    // With true the call only counts. The same 2 from the posting call shows that counting posted
    // nothing, and the 0 after it that posted entries are not taken again.
    EXPECT_EQ(m_je->PostJournalEntries(JEDateTime, true), 2);
    EXPECT_EQ(m_je->PostJournalEntries(JEDateTime, false), 2);
    EXPECT_EQ(m_je->PostJournalEntries(JEDateTime, true), 0);
    // 10000 from 1 March plus 2500 from 20 March gives 12500; April's 900 would show here if it
    // had been posted.
    EXPECT_EQ(count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO = %1").arg(Cash)), 12500);
    EXPECT_EQ(count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO = %1").arg(OtherCash)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where POSTDATE is null and JERECORDNO in (%1, %2)")
                        .arg(april)
                        .arg(theirs)),
              2);

    // Even the call that only counts refuses when such an entry lies within the date range.
    addEntry(1, QDate(2026, 4, 1), {}, "Pseudo EOP April");
    EXPECT_EQ(failureOf<Exception>([&] { m_je->PostJournalEntries(QDateTime(QDate(2026, 4, 30), QTime(0, 0)), true); }),
              "Pseudo EOP entries exist. You must void these entries before posting.");
}

TEST_F(TDMLocalJETest, AnotherAgencysEntryNeitherLoadsNorCopies)
{
    const qint64 theirs = addEntry(1, JEDay, {{OtherCash, 700, 0}}, "Theirs", {}, OtherAgency);
    // LoadJE returns the key it was asked for although it loaded nothing, so a caller has to look
    // at the dataset to learn whether the entry was found.
    EXPECT_EQ(m_je->LoadJE(theirs), theirs);
    EXPECT_TRUE(m_je->GetMainQueryDataset().isEmpty());
    EXPECT_TRUE(m_je->JEDtlCDS().isEmpty());

    // The failed copy must leave the newly opened entry without lines, which the last check
    // confirms.
    m_je->NewJE(1, JEDateTime, true);
    EXPECT_EQ(failureOf<Exception>([&] { m_je->CopyJE(theirs, false, 0, 0); }), "Record Not Found.");
    EXPECT_TRUE(m_je->JEDtlCDS().isEmpty());
}

TEST_F(TDMLocalJETest, DeletingAnEntryWithAReconciledLineIsRefused)
{
    const qint64 open = addEntry(1, JEDay, {{Cash, 10000, 0}, {Sales, 0, 10000}});
    const qint64 reconciled = addEntry(1, JEDay, {{Cash, 500, 0}, {Sales, 0, 500}});
    // One cleared line is enough to block the delete; the other line of this entry stays open.
    run(QStringLiteral("update JEDTL set CLEARED = 'Y' where JERECORD_LINKNO = %1 and INDEXNO = 2").arg(reconciled));

    EXPECT_EQ(failureOf<Exception>([&] { m_je->DeleteRecord(reconciled); }),
              "One or more detail lines have been reconciled.  Journal Entry cannot be voided.");
    // Success is an empty string, while a refusal is raised as an exception.
    EXPECT_EQ(m_je->DeleteRecord(open), QString());
    // Of the two entries one is left, the reconciled one; the lines of the deleted entry are gone
    // with it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JE where JERECORDNO in (%1, %2)").arg(open).arg(reconciled)),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JEDTL where JERECORD_LINKNO = %1").arg(open)), 0);
}

TEST_F(TDMLocalJETest, AFailedSaveSaysWhyAndWritesNothing)
{
    m_je->NewJE(2, JEDateTime, true);
    // Saving one end of period stores two entries, so the count is taken after this save and
    // serves as the baseline for the failed one.
    saveJE();
    const qint64 entries = count("select count(*) from JE");
    EXPECT_EQ(entries, 2) << "the end of period and its opening entry";

    // Same type and date as the entry just saved, so the save is refused because the period
    // already has its end.
    m_je->NewJE(2, JEDateTime, true);
    qint64 debit = 500;
    qint64 credit = 0;
    m_je->SaveJEDtl(Cash, "Cash", -1, debit, credit, {}, {}, true, -1);
    const QString failure = failureOf<Exception>([&] { saveJE(); });
    // The message has a fixed start and the actual reason at its end; what stands between them is
    // left open.
    EXPECT_TRUE(failure.startsWith("Error Saving JE: ")) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith("An End Of Period already exists for this date range.")) << failure.toStdString();
    EXPECT_EQ(count("select count(*) from JE"), entries);
    // The line added above belongs to the refused entry and must not be stored without it.
    EXPECT_EQ(count("select count(*) from JEDTL"), 0);
}
