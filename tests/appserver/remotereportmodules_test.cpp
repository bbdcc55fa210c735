/*
 * Runs the report client modules against a client that is logged in over TCP to a server the test
 * itself starts. LocalAppServer() is null there, so the setters leave the getters false or empty
 * and the prepare calls throw with NotInProcessMessage(). The server has to run before the client
 * can connect and log in.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "features/reports/client/tdminventoryreportclient.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "platform/exception.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <functional>

/// A workstation connected to an application server on 127.0.0.1: the report modules prepare nothing there.
class RemoteReportModulesTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(1);
        startServer(1, 60000);
        m_remote = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        m_remote->Connect(serverAddress());
        logIn(*m_remote, QStringLiteral("ADMIN01"));
    }

    void TearDown() override
    {
        // The client goes before the base class tears down, the reverse of the set-up order.
        m_remote.reset();
        AppServerSessionTest::TearDown();
    }

    // Declared before m_remote, so it is destroyed after the client that was built with it.
    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_remote;
};

TEST_F(RemoteReportModulesTest, SettersDoNothingGettersAnswerNothingAndPreparingIsRefused)
{
    auto rescards = CreateClientDM<TdmRescardReportClient>(m_remote.get());
    // Ends the test when it fails, since the expectations below are those of a client without a
    // local server.
    ASSERT_EQ(rescards->LocalAppServer(), nullptr);
    DataSet shown;
    rescards->SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"),
                                                  QStringLiteral("FROM"), QStringLiteral("RESCARD RC")});
    rescards->SetSingleKeyNo(7);
    rescards->SetIsCurrentView(false);
    EXPECT_FALSE(rescards->IsCurrentView());
    EXPECT_FALSE(rescards->UseCrossRef());
    EXPECT_TRUE(rescards->KeyNoList().isEmpty());
    EXPECT_TRUE(rescards->ReportID().isEmpty());
    // Gives the message of a thrown Exception, or an empty string when the call completes, so a
    // call that is not refused shows up as a mismatch.
    const auto refusal = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Exception &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { rescards->PrepareResCycle(0); }), TdmReportClient::NotInProcessMessage());
    EXPECT_EQ(refusal([&] { rescards->InsertCrossRefRecords(); }), TdmReportClient::NotInProcessMessage());
    auto inventory = CreateClientDM<TdmInventoryReportClient>(m_remote.get());
    EXPECT_EQ(refusal([&] { inventory->PrepareInventoryRepQuery(); }), TdmReportClient::NotInProcessMessage());
    EXPECT_TRUE(inventory->DetailKeyNoList().isEmpty());
}
