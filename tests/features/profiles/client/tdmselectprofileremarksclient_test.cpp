/*
 * Checks how a client module gathers the remarks of a sale's agent, client and vendors for one
 * kind of document. The remarks are inserted once for the suite; each test then starts with three
 * empty datasets and reset print settings, which GetProfileRemarks() fills. It sorts the rows into
 * the datasets by profile and adds the text of agent and client remarks marked as always included
 * to the settings. Its own query must be closed afterwards, even when copying fails.
 */
#include "features/profiles/client/tdmselectprofileremarksclient.h"

#include "client/tdmappserverclient.h"
#include "features/settings/client/tresinvsettings.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace {

const qint64 Agency = 1;
// Owns profile 50, whose remark must not reach a client connected as agency 1.
const qint64 OtherAgency = 2;
const qint64 AgentNo = 10;
const qint64 ClientNo = 20;
const qint64 VendorA = 30;
const qint64 VendorB = 31;

/// "profile:description" of every row, in order.
QStringList rowsOf(DataSet &rows)
{
    QStringList entries;
    // Walks the rows as stored, without sorting, so the comparisons below also check the order in
    // which remarks were copied.
    for (rows.first(); !rows.eof(); rows.next())
        entries << rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).asString() + u':'
                + rows.fieldByName(QStringLiteral("DESCRIPTION")).asString();
    return entries;
}

} // namespace

class TdmSelectProfileRemarksClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The elements of the braced list must all have one tuple type, which is why the bare
        // numbers 40 and 50 are cast to qint64.
        for (auto [profileNo, name, agency] : {std::tuple{AgentNo, "Agent Ann", Agency},
                                               {ClientNo, "Client Carl", Agency},
                                               {VendorA, "Vendor Vera", Agency},
                                               {VendorB, "Vendor Walt", Agency},
                                               {qint64(40), "Unlisted", Agency},
                                               {qint64(50), "Other agency", OtherAgency}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'C', '%2', %3)")
                    .arg(profileNo)
                    .arg(QLatin1String(name))
                    .arg(agency));
        remark(1, AgentNo, 1, "Agent inv", "Y", "'Agent invoice'", {0});
        remark(2, AgentNo, 2, "Agent itin", "Y", "'Agent itinerary'", {1});
        remark(3, ClientNo, 1, "Client both", "Y", "'Client both kinds'", {0, 1});
        // Has no kind at all, so no ITININVREMINSTANCE row is written. It is expected among the
        // invoice remarks.
        remark(4, ClientNo, 2, "Client nokind", "Y", "'Client without kind'", {});
        remark(5, ClientNo, 3, "Client opt", "N", "'Client optional'", {1});
        remark(6, VendorA, 1, "Vendor A", "Y", "'Vendor A text'", {1});
        remark(7, VendorB, 1, "Vendor B", "N", "'Vendor B text'", {1});
        // Profile 40 is not named in any request, so this text should appear in no result.
        remark(8, 40, 1, "Unlisted", "Y", "'Unlisted text'", {1});
        remark(9, 50, 1, "Other agency", "Y", "'Other text'", {1}, OtherAgency);
        // The text is an SQL expression, which lets ascii_char(0) put a real NUL character into
        // the column. Kind 2 keeps these three remarks out of the invoice and itinerary cases.
        remark(10, ClientNo, 4, "Nul middle", "Y", "'Before' || ascii_char(0) || 'after'", {2});
        remark(11, ClientNo, 5, "Nul last", "Y", "'Ends in NUL' || ascii_char(0)", {2});
        remark(12, ClientNo, 6, "No nul", "Y", "'Whole text'", {2});
    }

    // Writes one remark and a link row for each kind it applies to. `textSql` is inserted
    // unquoted, so plain text must bring its own quotes; the other texts are quoted here.
    static void remark(qint64 remarkNo, qint64 profileNo, int sortNo, const char *description,
                       const char *alwaysInclude, const char *textSql, QList<int> kinds, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, PROFILE_LINKNO, DESCRIPTION, ALWAYSINCLUDE, "
                           "REMARKS, SORTNO, AGENCY_LINKNO) values (%1, %2, '%3', '%4', %5, %6, %7)")
                .arg(remarkNo)
                .arg(profileNo)
                .arg(QLatin1String(description), QLatin1String(alwaysInclude), QLatin1String(textSql))
                .arg(sortNo)
                .arg(agency));
        for (int kind : kinds)
            run(QStringLiteral("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3)")
                    .arg(remarkNo)
                    .arg(kind)
                    .arg(agency));
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(Agency);
        m_module = CreateClientDM<TdmSelectProfileRemarksClient>(m_manager.get());
        clearTargets();
    }

    /// Empty remark datasets and print settings, as a res card starts with.
    void clearTargets()
    {
        // Closed first, so that new field definitions are not set on an open dataset;
        // createDataSet() then opens it with no rows.
        for (DataSet *target : {&m_agent, &m_client, &m_vendor}) {
            target->close();
            target->setFieldDefs(TdmSelectProfileRemarksClient::RemarksFieldDefs());
            target->createDataSet();
        }
        m_settings.Reset();
    }

    void TearDown() override
    {
        // Released while its connection is still open.
        m_module.reset();
        disconnectClient();
    }

    void getRemarks(int setupInd, qint64 agentNo, qint64 clientNo, const QList<qint64> &vendors)
    {
        m_module->GetProfileRemarks(setupInd, agentNo, clientNo, vendors, m_settings, m_agent, m_client, m_vendor);
    }

    std::unique_ptr<TdmSelectProfileRemarksClient> m_module;
    // The targets belong to the fixture and not to the module, so the copied remarks can be read
    // after the module has closed its query.
    DataSet m_agent;
    DataSet m_client;
    DataSet m_vendor;
    TResInvSettings m_settings;
};

TEST_F(TdmSelectProfileRemarksClientTest, SplitsTheRemarksOfOneDocumentKindByProfile)
{
    // `setupInd` picks the kind: 0 invoice, 1 itinerary. For 1, client 20 gives "Client both" and
    // "Client opt" in SORTNO order. A profile with two roles is listed once, agent before client
    // before vendor: with 20 as agent and client, its rows go to the agent set and the client set
    // stays empty.
    const struct
    {
        const char *name;
        int setupInd;
        qint64 agentNo;
        qint64 clientNo;
        QList<qint64> vendors;
        QStringList agent;
        QStringList client;
        QStringList vendor;
    } cases[] = {
        {"itinerary", 1, AgentNo, ClientNo, {VendorA, VendorB},
         {"10:Agent itin"}, {"20:Client both", "20:Client opt"}, {"30:Vendor A", "31:Vendor B"}},
        {"invoice: a remark without kind counts as invoice", 0, AgentNo, ClientNo, {VendorA},
         {"10:Agent inv"}, {"20:Client both", "20:Client nokind"}, {}},
        {"no vendors", 1, AgentNo, ClientNo, {}, {"10:Agent itin"}, {"20:Client both", "20:Client opt"}, {}},
        {"a vendor that is the client counts as client", 1, AgentNo, ClientNo, {ClientNo, VendorA},
         {"10:Agent itin"}, {"20:Client both", "20:Client opt"}, {"30:Vendor A"}},
        {"the agent that is also the client counts as agent", 1, ClientNo, ClientNo, {},
         {"20:Client both", "20:Client opt"}, {}, {}},
        {"kind without remarks", 6, AgentNo, ClientNo, {VendorA}, {}, {}, {}},
        {"another agency's profile", 1, 50, ClientNo, {}, {}, {"20:Client both", "20:Client opt"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps rows and print lines of the previous case out of this one.
        clearTargets();
        getRemarks(c.setupInd, c.agentNo, c.clientNo, c.vendors);
        EXPECT_EQ(rowsOf(m_agent), c.agent);
        EXPECT_EQ(rowsOf(m_client), c.client);
        EXPECT_EQ(rowsOf(m_vendor), c.vendor);
        EXPECT_FALSE(m_module->GetMainQueryDataset().isActive());
    }
}

TEST_F(TdmSelectProfileRemarksClientTest, CopiesEveryFieldOfARemark)
{
    getRemarks(1, AgentNo, ClientNo, {});
    // ASSERT, because the checks below read the current row and would examine another remark if
    // this one were not found.
    ASSERT_TRUE(m_client.locate(QStringLiteral("ITININVREMARKSNO"), {qint64(5)}));
    EXPECT_EQ(m_client.fieldByName(QStringLiteral("DESCRIPTION")).asString(), QStringLiteral("Client opt"));
    EXPECT_EQ(m_client.fieldByName(QStringLiteral("ALWAYSINCLUDE")).asString(), QStringLiteral("N"));
    EXPECT_EQ(m_client.fieldByName(QStringLiteral("REMARKS")).asString(), QStringLiteral("Client optional"));
    EXPECT_EQ(m_client.fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt(), ClientNo);
    // Comes from the PROFILE row, as the remark itself stores just the profile's number.
    EXPECT_EQ(m_client.fieldByName(QStringLiteral("PROFILENAME")).asString(), QStringLiteral("Client Carl"));
}

TEST_F(TdmSelectProfileRemarksClientTest, AlwaysIncludedAgentAndClientRemarksBecomePrintRemarkLines)
{
    // Put in beforehand to show that new lines are added behind existing ones instead of replacing
    // them.
    m_settings.FAgentRemarks << QStringLiteral("Kept line");
    getRemarks(1, AgentNo, ClientNo, {VendorA, VendorB});
    EXPECT_EQ(m_settings.FAgentRemarks, (QStringList{"Kept line", "Agent itinerary"}));
    // The optional client remark is copied but not added; vendor remarks never are.
    EXPECT_EQ(m_settings.FClientRemarks, (QStringList{"Client both kinds"}));
    EXPECT_TRUE(m_settings.FRemarks.isEmpty());
}

TEST_F(TdmSelectProfileRemarksClientTest, ARemarkTextEndsBeforeItsFirstNulCharacter)
{
    // The stored texts do hold their NUL characters.
    EXPECT_EQ(value("select char_length(REMARKS) from ITININVREMARKS where ITININVREMARKSNO = 10").toInt(), 12);
    EXPECT_EQ(value("select char_length(REMARKS) from ITININVREMARKS where ITININVREMARKSNO = 11").toInt(), 12);
    getRemarks(2, AgentNo, ClientNo, {});
    const struct
    {
        qint64 remarkNo;
        QString text;
    } cases[] = {
        {10, QStringLiteral("Before")},
        {11, QStringLiteral("Ends in NUL")},
        {12, QStringLiteral("Whole text")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remarkNo);
        ASSERT_TRUE(m_client.locate(QStringLiteral("ITININVREMARKSNO"), {c.remarkNo}));
        EXPECT_EQ(m_client.fieldByName(QStringLiteral("REMARKS")).asString(), c.text);
    }
    // The print lines are cut in the same way as the copied rows, so the NUL does not reach the
    // settings either.
    EXPECT_EQ(m_settings.FClientRemarks,
              (QStringList{QStringLiteral("Before"), QStringLiteral("Ends in NUL"), QStringLiteral("Whole text")}));
}

TEST_F(TdmSelectProfileRemarksClientTest, TheRemarkRowsAreClosedAlsoAfterAFailedCopy)
{
    // Closing a target makes the copy fail partway, after the remark query has been opened.
    m_client.close();
    EXPECT_ANY_THROW(getRemarks(1, AgentNo, ClientNo, {}));
    // A query left open here would show that the clean-up is skipped when an exception passes
    // through.
    EXPECT_FALSE(m_module->GetMainQueryDataset().isActive());
}
