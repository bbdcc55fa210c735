#include "features/profiles/client/tdmpurgeclient.h"

#include "client/clientmodulefixture.h"

#include <QDate>

class TdmPurgeClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        m_session->SetUserAuthorization(2);
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (1, 'I', 'P', 1)"));
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, EXPDATE, SECURITYCODE, "
                           "AGENCY_LINKNO) values (1, 1, 0, '2020-01-01', '123', 1)"));
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYMETHOD_LINKNO, PAYMENTDATE, CKCCNO, CCDATAMASKED, "
                           "AGENCY_LINKNO) values (1, 3, '2020-01-01', '41-XXXX-1111', 'N', 1)"));
    }

    void TearDown() override
    {
        disconnectClient();
        run(QStringLiteral("delete from PAYMENT"));
        run(QStringLiteral("delete from PROFILE"));
    }
};

TEST_F(TdmPurgeClientTest, PurgesThroughTheInProcessServerOnly)
{
    const QDate day(2024, 1, 1);
    auto remote = CreateClientDM<TdmPurgeClient>(m_manager.get());
    remote->ConnectRemote(nullptr, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(remote->PurgeCCNumber(1, day), 0);
    EXPECT_EQ(remote->DeleteProfileCC(day, true), 0);
    remote->ClearCCSecurityCodes();
    EXPECT_EQ(value(QStringLiteral("select SECURITYCODE from CC where CCNO = 1")).toString(), QStringLiteral("123"));

    auto purge = CreateClientDM<TdmPurgeClient>(m_manager.get());
    EXPECT_EQ(purge->PurgeCCNumber(1, day), 1);
    purge->ClearCCSecurityCodes();
    EXPECT_TRUE(value(QStringLiteral("select SECURITYCODE from CC where CCNO = 1")).isNull());
    EXPECT_EQ(purge->DeleteProfileCC(day, false), 1);
}
