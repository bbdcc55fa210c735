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
        m_session = makeSession(Agency, QString::fromLatin1(
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())
                                            + QString::number(++runs));
        m_bank.SetDatabaseDM(m_session.get());
    }

    void loadBanks(DataSet &client, bool includeBookBalance = false)
    {
        Params params;
        if (includeBookBalance)
            params.createParam(ftBoolean, "IncludeBookBal").setAsBoolean(true);
        CopyToClientDataset(m_bank.GetData(&params), client);
        client.setLogChanges(true);
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerBank m_bank;
};

TEST_F(TdmServerBankTest, BankWrittenThroughAnApplyGetsItsCheckNumberRowAndLosesItWithTheBank)
{
    DataSet client;
    loadBanks(client);
    appendBank(client, 5, "First");
    applyChanges(m_bank, client);
    EXPECT_EQ(value("select count(*) from BANK_CHECKNO where BANKNO = 5 and AGENCY_LINKNO = 1").toLongLong(), 1);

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
    EXPECT_EQ(m_bank.GetNewCheckNo(2), -1);
    EXPECT_EQ(m_bank.GetNewCheckNo(3), -1);

    m_bank.UpdateCheckNo(1, 1002);
    EXPECT_EQ(m_bank.GetNewCheckNo(1), 1002);
    EXPECT_EQ(value("select CHECKNO from BANK_CHECKNO where BANKNO = 1 and AGENCY_LINKNO = 2").toLongLong(), 5005);
}

TEST_F(TdmServerBankTest, CheckNumberThatCannotBeStoredIsReportedNotSwallowed)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (3, 'No row', 1)");
    EXPECT_EQ(failureOf<Exception>([&] { m_bank.UpdateCheckNo(3, 10); }), "Error Updating Bank_CheckNo (BankNo=3)");
    EXPECT_EQ(m_bank.GetExceptionMsg(), "Error Updating Bank_CheckNo (BankNo=3)");
    EXPECT_EQ(m_session->DatabaseConnection()->NestedTransactionCount(), 0);
    EXPECT_EQ(m_bank.DatabaseConnectionCount(), 1);
}

TEST_F(TdmServerBankTest, BookBalanceIsTheSumOfUnclearedCountedPaymentsAndOnlyWhenAskedFor)
{
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (4, 'Busy', 1)");
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (8, 'Idle', 1)");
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
    DataSet &reread = module.GetData();
    ASSERT_TRUE(reread.locate("TravelTypeNo", {qint64(1)}));
    EXPECT_EQ(reread.fieldByName("TravelType").asString(), "Air travel") << "the cached list was dropped";
}
