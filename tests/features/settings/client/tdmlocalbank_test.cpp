/*
 * Checks that the bank module refuses to save while no account is active, and that check numbers
 * are read and stored per account. SetUp seeds two inactive accounts, a check number for the first
 * one only, and an administrator's module to work with.
 */
#include "features/settings/client/tdmlocalbank.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "common/failureof.h"
#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 1;

} // namespace

class TDMLocalBankTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from BANK");
        run("insert into BANK (BANKNO, NAME, ISACTIVE, AGENCY_LINKNO) values (1, 'Main', 'N', 1)");
        run("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (1, 1, 1001)");
        run("insert into BANK (BANKNO, NAME, ISACTIVE, AGENCY_LINKNO) values (2, 'Spare', 'N', 1)");
        connectClient(Agency);
        // Bank accounts are kept by administrators.
        m_session->SetUserAuthorization(0);
        m_bank = CreateClientDM<TDMLocalBank>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was built on the client's manager, so it goes before the connection is taken
        // down.
        m_bank.reset();
        disconnectClient();
    }

    std::unique_ptr<TDMLocalBank> m_bank;
};

TEST_F(TDMLocalBankTest, SavingIsRefusedUntilSomeAccountIsActive)
{
    m_bank->RunQuery();
    DataSet &accounts = m_bank->MainCDS();
    ASSERT_TRUE(accounts.locate("BankNo", {2}));
    // The edit is never posted here, so ApplyUpdates has to take up the open row itself.
    accounts.edit();
    accounts.fieldByName("Name").setAsString("Reserve");

    EXPECT_EQ(failureOf<Exception>([&] { m_bank->ApplyUpdates(); }), "At Least One Bank Account Must Be Active.");
    EXPECT_EQ(value("select NAME from BANK where BANKNO = 2").toString(), "Spare");

    // The refused save kept the new name in the dataset; activating the account now stores both
    // changes, hence "ReserveY".
    ASSERT_TRUE(accounts.locate("BankNo", {2}));
    accounts.edit();
    accounts.fieldByName("IsActive").setAsString("Y");
    m_bank->ApplyUpdates();
    EXPECT_EQ(value("select NAME || ISACTIVE from BANK where BANKNO = 2").toString(), "ReserveY");
}

TEST_F(TDMLocalBankTest, CheckNumbersAreReadAndStored)
{
    EXPECT_EQ(m_bank->GetNewCheckNo(1), 1001);
    // Account 2 has no BANK_CHECKNO row, which reads as -1.
    EXPECT_EQ(m_bank->GetNewCheckNo(2), -1);

    m_bank->UpdateCheckNo(1, 1050);
    EXPECT_EQ(m_bank->GetNewCheckNo(1), 1050);
}
