/*
 * Tests the bank module, and in one case the travel type module, against a database created once
 * for the whole suite. The usual path is to copy a module's data into a client dataset with change
 * logging on, edit it there, and hand the changes to ApplyUpdates through applyChanges. Direct
 * queries then show what reached the tables. Covered are who may write accounts and check numbers,
 * the check-number row that accompanies a bank, rollback, the book balance, free bank numbers and
 * the refresh of a cached list.
 */
#include "features/settings/server/tdmserverbank.h"
#include "features/settings/server/tdmservertraveltype.h"

#include "data/dataset/datasetcopy.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"

namespace {

const qint64 Agency = 1;

// The pay types and methods counted in a bank's book balance.
const char BookBalanceCodes[] = R"(
INSERT INTO BANKRECREPORTCODE (PAYTYPE_LINKNO, PAYMETHOD_LINKNO) VALUES (2, 2);
COMMIT;
)";

// Taking the base class lets bank and travel type tests share this. The client keeps its logged
// changes after the call, so a test that wants to save again loads the data afresh first.
qint64 applyChanges(TdmServerBaseUpdateDataset &module, const DataSet &client)
{
    DataSet delta;
    delta.loadDelta(client);
    return module.ApplyUpdates(delta);
}

void appendBank(DataSet &client, qint64 bankNo, const QString &name)
{
    client.append();
    client.fieldByName("BankNo").setAsLargeInt(bankNo);
    client.fieldByName("Name").setAsString(name);
    client.post();
}

} // namespace

class TdmServerBankTest : public ServerModuleFixture
{
public:
    // Runs once, before the first test of the suite, so data left by one test is still there for
    // the next unless SetUp removes it. The book balance codes go last because their table comes
    // from the schema scripts. GTEST_FAIL returns at once, so without scripts no database is
    // created.
    static void SetUpTestSuite()
    {
        QStringList scripts = schemaScripts();
        if (scripts.isEmpty())
            GTEST_FAIL() << "No schema scripts found.";
        scripts << QString::fromLatin1(BookBalanceCodes);
        createDatabase(scripts);
    }

protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from PAYMENT");
        run("delete from BANK");
        run("delete from TRAVELTYPE");
        // Each test (and each repetition) its own agency cache tag.
        static int runs = 0;
        // The counter is static because a new fixture object is built for each test; a member
        // would start again at the same number.
        m_session = makeSession(Agency, QString::fromLatin1(
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())
                                            + QString::number(++runs));
        // With 0 the session counts as administrator, without which the bank writes in the tests
        // below would be refused.
        m_session->SetUserAuthorization(0);
        m_bank.SetDatabaseDM(m_session.get());
    }

    void loadBanks(DataSet &client, bool includeBookBalance = false)
    {
        Params params;
        if (includeBookBalance)
            params.createParam(ftBoolean, "IncludeBookBal").setAsBoolean(true);
        CopyToClientDataset(m_bank.GetData(&params), client);
        // Switched on only after the copy, so that the loaded rows are not recorded as changes and
        // the delta holds just the test's own edits.
        client.setLogChanges(true);
    }

    /// Every bank row and check-number row of every agency, to compare before and after a refused write.
    static QString bankRows()
    {
        // In SQL a null operand makes the whole concatenation null, and list() skips nulls, so
        // without coalesce a bank without a name or account would vanish from the text. The inner
        // ordering keeps two readings comparable. The rights test below starts from
        // 1|1|Operating|1111;2|1|Other operating|2222/1|1|100;2|1|500, banks before the slash and
        // check numbers after it.
        return value("select list(AGENCY_LINKNO || '|' || BANKNO || '|' || coalesce(NAME, '') || '|' || "
                     "coalesce(ACCOUNTNO, ''), ';') from (select * from BANK order by AGENCY_LINKNO, BANKNO)")
                   .toString()
            + u'/'
            + value("select list(AGENCY_LINKNO || '|' || BANKNO || '|' || coalesce(CHECKNO, ''), ';') from "
                    "(select * from BANK_CHECKNO order by AGENCY_LINKNO, BANKNO)")
                  .toString();
    }

    // Must stay above m_bank: members are destroyed in reverse order, so the session outlives the
    // module that was given a plain pointer to it.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerBank m_bank;
};

TEST_F(TdmServerBankTest, BankAccountsAreWrittenOnlyWithTheBackOfficeRightOrByAnAdministrator)
{
    run("insert into BANK (BANKNO, NAME, ACCOUNTNO, AGENCY_LINKNO) values (1, 'Operating', '1111', 1)");
    run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (1, 1, 100)");
    run("insert into BANK (BANKNO, NAME, ACCOUNTNO, AGENCY_LINKNO) values (1, 'Other operating', '2222', 2)");
    run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (1, 2, 500)");
    struct Case
    {
        const char *name;
        qint64 agency;
        int authorization;
        int glLevel;      ///< back-office general-ledger permission
        int paymentLevel; ///< back-office payment permission
        bool writesBanks;
        bool writesCheckNumbers;
    };
    // The levels are not a rising scale: general-ledger level 2 may write, while 3 may only view.
    // Payment level 2 opens check numbers but not the accounts, general-ledger level 2 opens both,
    // and authorization 0 opens both even with the two levels at 0.
    const Case cases[] = {
        {"login without rights", 1, -1, 0, 0, false, false},
        {"agent", 1, 1, 0, 0, false, false},
        {"general-ledger viewer", 1, 1, 3, 3, false, false},
        {"agent who writes payments", 1, 1, 0, 2, false, true},
        {"agent with the general-ledger right", 1, 1, 2, 0, true, true},
        {"administrator of the other agency", 2, 0, 0, 0, true, true},
        {"administrator", 1, 0, 0, 0, true, true},
    };
    const QString refusal = QStringLiteral("No permission to change bank accounts.");
    int renames = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto session = makeSession(c.agency, QStringLiteral("/rights") + QString::number(++renames));
        session->SetUserAuthorization(c.authorization);
        session->VQZUserPermissions().SetGLPermissions(c.glLevel);
        session->VQZUserPermissions().SetPaymentPermissions(c.paymentLevel);
        TdmServerBank bank;
        bank.SetDatabaseDM(session.get());
        DataSet client;
        CopyToClientDataset(bank.GetData(), client);
        client.setLogChanges(true);
        ASSERT_TRUE(client.locate("BankNo", {qint64(1)}));
        const QString name = QStringLiteral("Renamed %1").arg(renames);
        client.edit();
        client.fieldByName("Name").setAsString(name);
        client.fieldByName("AccountNo").setAsString(QStringLiteral("9999"));
        client.post();
        appendBank(client, 9, "Added");

        // Taken after the client edits, which live only in the client dataset until they are
        // applied. The pending changes are one update and one insert.
        const QString before = bankRows();
        if (c.writesBanks) {
            applyChanges(bank, client);
            EXPECT_EQ(value(QStringLiteral("select NAME from BANK where BANKNO = 1 and AGENCY_LINKNO = %1")
                                .arg(c.agency))
                          .toString(),
                      name);
            // Takes the added bank out again, since the next case appends number 9 once more and
            // would otherwise collide with it.
            bank.DeleteRecord(9);
            run(QStringLiteral("delete from BANK_CHECKNO where BANKNO = 9"));
        } else {
            EXPECT_EQ(failureOf<Exception>([&] { applyChanges(bank, client); }), refusal);
            EXPECT_EQ(failureOf<Exception>([&] { bank.DeleteRecord(1); }), refusal);
            EXPECT_EQ(bankRows(), before);
        }
        const QString beforeCheck = bankRows();
        if (c.writesCheckNumbers) {
            // The case number makes the value new each time: the fourth case, the agent who writes
            // payments, stores 104 and must read 104 back.
            bank.UpdateCheckNo(1, 100 + renames);
            EXPECT_EQ(bank.GetNewCheckNo(1), 100 + renames);
        } else {
            EXPECT_EQ(failureOf<Exception>([&] { bank.UpdateCheckNo(1, 4711); }), refusal);
            EXPECT_EQ(bankRows(), beforeCheck);
        }
        // Reading the accounts and their numbers stays open to every login.
        EXPECT_GE(bank.GetNewCheckNo(1), 100);
        // Bank 1 is the only one left in the agency at this point, so 0 is free.
        EXPECT_EQ(bank.FirstAvailBankNo(), 0);
    }
    EXPECT_EQ(value("select ACCOUNTNO from BANK where BANKNO = 1 and AGENCY_LINKNO = 2").toString(), "9999");
}

TEST_F(TdmServerBankTest, BankWrittenThroughAnApplyGetsItsCheckNumberRowAndLosesItWithTheBank)
{
    DataSet client;
    loadBanks(client);
    appendBank(client, 5, "First");
    applyChanges(m_bank, client);
    EXPECT_EQ(value("select count(*) from BANK_CHECKNO where BANKNO = 5 and AGENCY_LINKNO = 1").toLongLong(), 1);

    // Loaded again because the first client still carries the insert in its change log; applied
    // from there, bank 5 would be sent as new a second time.
    loadBanks(client);
    ASSERT_TRUE(client.locate("BankNo", {qint64(5)}));
    client.deleteRow();
    applyChanges(m_bank, client);
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 5").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from BANK_CHECKNO where BANKNO = 5").toLongLong(), 0);
}

TEST_F(TdmServerBankTest, RolledBackApplyLeavesNeitherBankNorCheckNumberRow)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (7, 'Taken', 1)");
    DataSet client;
    loadBanks(client);
    // Bank 6 is valid and is appended before 7, whose number is already taken. The failure of 7
    // must undo 6 together with its check-number row.
    appendBank(client, 6, "New");
    appendBank(client, 7, "Duplicate");
    EXPECT_THROW(applyChanges(m_bank, client), Exception);
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 6").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from BANK_CHECKNO where BANKNO = 6").toLongLong(), 0);
}

TEST_F(TdmServerBankTest, CheckNumberIsAnsweredAsStoredAndMinusOneWithoutOne)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (1, 'Stored', 1)");
    run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (1, 1, 1001)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (2, 'Null', 1)");
    run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO) values (2, 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (3, 'No row', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (1, 'Other agency', 2)");
    run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (1, 2, 5005)");
    EXPECT_EQ(m_bank.GetNewCheckNo(1), 1001);
    EXPECT_EQ(m_bank.GetNewCheckNo(1), 1001) << "reading does not count it up";
    // Bank 2 has a check-number row holding null and bank 3 has no such row; both are answered
    // with -1.
    EXPECT_EQ(m_bank.GetNewCheckNo(2), -1);
    EXPECT_EQ(m_bank.GetNewCheckNo(3), -1);

    m_bank.UpdateCheckNo(1, 1002);
    EXPECT_EQ(m_bank.GetNewCheckNo(1), 1002);
    EXPECT_EQ(value("select CHECKNO from BANK_CHECKNO where BANKNO = 1 and AGENCY_LINKNO = 2").toLongLong(), 5005);
}

TEST_F(TdmServerBankTest, CheckNumberThatCannotBeStoredIsReportedNotSwallowed)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (3, 'No row', 1)");
    // Bank 3 exists but has no check-number row, so the update finds nothing to change. That must
    // end in an error, and the zero checked below shows that no transaction is left open by it.
    EXPECT_EQ(failureOf<Exception>([&] { m_bank.UpdateCheckNo(3, 10); }), "Error Updating Bank_CheckNo (BankNo=3)");
    EXPECT_EQ(m_bank.GetExceptionMsg(), "Error Updating Bank_CheckNo (BankNo=3)");
    EXPECT_EQ(m_session->DatabaseConnection()->NestedTransactionCount(), 0);
    EXPECT_EQ(m_bank.DatabaseConnectionCount(), 1);
}

TEST_F(TdmServerBankTest, BookBalanceIsTheSumOfUnclearedCountedPaymentsAndOnlyWhenAskedFor)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (4, 'Busy', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (8, 'Idle', 1)");
    // Of the three payments only this one counts. The second is cleared, and the third has type
    // and method 1, for which BANKRECREPORTCODE has no entry. The balance is therefore 1500 cents,
    // where adding the others would give 2200, 1800 or 2500.
    run("insert into PAYMENT (PAYMENTNO, BANK_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) "
        "values (1, 4, 2, 2, 1500, 1)");
    run("insert into PAYMENT (PAYMENTNO, BANK_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, DATECLEARED, "
        "AGENCY_LINKNO) values (2, 4, 2, 2, 700, '2026-01-05', 1)");
    run("insert into PAYMENT (PAYMENTNO, BANK_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) "
        "values (3, 4, 1, 1, 300, 1)");

    DataSet plain;
    loadBanks(plain);
    ASSERT_TRUE(plain.locate("BankNo", {qint64(4)}));
    EXPECT_TRUE(plain.fieldByName("BookBalance").isNull());
    EXPECT_EQ(plain.fieldByName("HasPay").asInteger(), 1);
    ASSERT_TRUE(plain.locate("BankNo", {qint64(8)}));
    // A bank without payments answers null here, not 0, so code that reads HasPay has to allow for
    // null.
    EXPECT_TRUE(plain.fieldByName("HasPay").isNull());

    DataSet withBalance;
    loadBanks(withBalance, true);
    ASSERT_TRUE(withBalance.locate("BankNo", {qint64(4)}));
    EXPECT_EQ(withBalance.fieldByName("BookBalance").asCurrency(), Currency::fromCents(1500));
}

TEST_F(TdmServerBankTest, FirstFreeBankNumberStartsAtZero)
{
    EXPECT_EQ(m_bank.FirstAvailBankNo(), 0);
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (0, 'Zero', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (1, 'One', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (3, 'Three', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (2, 'Other agency', 2)");
    // Banks 0, 1 and 3 are taken, so the gap at 2 is the answer. The bank numbered 2 belongs to
    // agency 2 and does not block it.
    EXPECT_EQ(m_bank.FirstAvailBankNo(), 2);
}

TEST_F(TdmServerBankTest, TravelTypeApplyWritesModificationsOnlyAndRefreshesItsCache)
{
    run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (1, 'Air', 1)");
    run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (2, 'Rail', 1)");
    run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (1, 'Other agency', 2)");
    TdmServerTravelType module;
    module.SetDatabaseDM(m_session.get());
    DataSet client;
    CopyToClientDataset(module.GetData(), client);
    client.setLogChanges(true);
    ASSERT_EQ(client.recordCount(), 2);

    ASSERT_TRUE(client.locate("TravelTypeNo", {qint64(1)}));
    client.edit();
    client.fieldByName("TravelType").setAsString("Air travel");
    client.post();
    ASSERT_TRUE(client.locate("TravelTypeNo", {qint64(2)}));
    client.deleteRow();
    client.append();
    client.fieldByName("TravelTypeNo").setAsLargeInt(3);
    client.fieldByName("TravelType").setAsString("Sea");
    client.post();
    applyChanges(module, client);

    EXPECT_EQ(value("select TRAVELTYPE from TRAVELTYPE where TRAVELTYPENO = 1 and AGENCY_LINKNO = 1").toString(),
              "Air travel");
    EXPECT_EQ(value("select TRAVELTYPE from TRAVELTYPE where TRAVELTYPENO = 1 and AGENCY_LINKNO = 2").toString(),
              "Other agency");
    EXPECT_EQ(value("select count(*) from TRAVELTYPE where AGENCY_LINKNO = 1").toLongLong(), 2)
        << "neither the delete nor the insert is written";
    // The module had already read the list before the save, so a cache kept past it would still
    // answer "Air" here.
    DataSet &reread = module.GetData();
    ASSERT_TRUE(reread.locate("TravelTypeNo", {qint64(1)}));
    EXPECT_EQ(reread.fieldByName("TravelType").asString(), "Air travel") << "the cached list was dropped";
}
