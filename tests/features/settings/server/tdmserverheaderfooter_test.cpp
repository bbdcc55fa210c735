/*
 * Tests the server module for report headers and footers against a database: which rows a request
 * returns, what an apply writes, and that both stay within the session's agency. The fixture
 * empties the table and ties one module to an administrator's session of agency 1. Tests seed rows
 * by plain SQL, read them through load, which copies the module's answer into a client data set
 * and starts its change log, and send the edits back as a delta to ApplyUpdates. The outcome is
 * checked in the table or by a second load.
 */
#include "data/dataset/datasetcopy.h"
#include "features/settings/server/tdmserverheaderfooter.h"

#include "server/sessiontestfixture.h"

#include <algorithm>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

// Walks the whole data set, which moves its cursor, and sorts the keys, so a comparison does not
// depend on the order in which the module returns rows.
QList<qint64> keys(DataSet &rows)
{
    QList<qint64> values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QStringLiteral("HeaderFooterNo")).asLargeInt();
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class TdmServerHeaderFooterTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        // The qualified name is needed: this function hides the base's one, and an unqualified
        // call would recurse without end.
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // The new-row test selects from the table with no where clause, so a row left by an
        // earlier test would spoil its result.
        run("delete from REPORTHEADERFOOTER");
        m_session = makeSession(Agency);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// A header/footer row; a branch of -1 makes it agency-wide.
    static void headerFooter(qint64 key, qint64 branch, int setupInd, qint64 appType, const char *isDefault,
                             qint64 agency = Agency)
    {
        // The first arg replaces both %1, so key 2 is described as 'Row 2'. The branch goes in as
        // text because null must stand there as a bare word: -1 gives null, 3 gives 3.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, DESCRIPTION, BRANCH_LINKNO, SETUPIND, "
                           "ISDEFAULT, APPTYPE_LINKNO, AGENCY_LINKNO) values (%1, 'Row %1', %2, %3, '%4', %5, %6)")
                .arg(key)
                .arg(branch < 0 ? QStringLiteral("null") : QString::number(branch))
                .arg(setupInd)
                .arg(QLatin1String(isDefault))
                .arg(appType)
                .arg(agency));
    }

    void load(DataSet &client, const Params &params)
    {
        CopyToClientDataset(m_module.GetData(&params), client);
        // Logging starts after the copy, so the loaded rows are the starting state and a later
        // loadDelta picks up the test's own edits alone.
        client.setLogChanges(true);
    }

    // Declared before the module and so destroyed after it, since the module is given a raw
    // pointer to this session.
    SessionTestFixture::Session m_session;
    TdmServerHeaderFooter m_module;
};

TEST_F(TdmServerHeaderFooterTest, RequestParametersSelectRowsOfTheSessionsAgency)
{
    headerFooter(1, -1, 0, 2000, "Y");
    headerFooter(2, 3, 0, 2000, "N");
    headerFooter(3, 3, 6, 2000, "Y");
    headerFooter(4, -1, 0, 1, "Y");
    headerFooter(5, 3, 0, 2000, "Y", OtherAgency);
    headerFooter(6, -1, 0, 2000, "Y", OtherAgency);

    struct Case
    {
        const char *name;
        std::function<void(Params &)> set;
        QList<qint64> expected;
    };
    // Returns a function that sets the parameter later, when the case runs. It captures by copy,
    // as the arguments are gone by then.
    auto integer = [](const char *name, qint64 value) {
        return [=](Params &params) { params.createParam(ftInteger, QLatin1String(name)).setValue(value); };
    };
    auto both = [](std::function<void(Params &)> a, std::function<void(Params &)> b) {
        return [=](Params &params) { a(params); b(params); };
    };
    auto global = [](Params &params) { params.createParam(ftBoolean, QStringLiteral("IsGlobal")).setAsBoolean(true); };
    // Traced through the rows above: branch 3 with kind 0 leaves 2, as 3 is of kind 6. The global
    // flag beats branch 3 and leaves 1 and 4; type 2000 then drops 4. RecNo 4 finds row 4 although
    // its type is 1 and it has no branch.
    const Case cases[] = {
        {"nothing asked", [](Params &) {}, {1, 2, 3, 4}},
        {"application type", integer("AppType", 2000), {1, 2, 3}},
        {"branch and setup kind", both(integer("BranchNo", 3), integer("SetupInd", 0)), {2}},
        {"branch without rows of its own", integer("BranchNo", 7), {}},
        {"agency-wide even with a branch", both(global, integer("BranchNo", 3)), {1, 4}},
        {"agency-wide default of the kind", both(global, both(integer("AppType", 2000), integer("SetupInd", 0))), {1}},
        {"key ignores the other parameters",
         both(integer("RecNo", 4), both(integer("AppType", 2000), both(integer("BranchNo", 3), global))), {4}},
        {"key of another agency", integer("RecNo", 5), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params params;
        c.set(params);
        DataSet rows;
        load(rows, params);
        EXPECT_EQ(keys(rows), c.expected);
    }
}

TEST_F(TdmServerHeaderFooterTest, NewRowGetsAGeneratedKeyAndKeepsItsSectionsByteForByte)
{
    // The start lies above 2147483647, so a key that passed through a signed 32-bit integer on its
    // way would come back changed.
    run("alter sequence HEADERFOOTERNO_GEN restart with 4000000000");
    // The lengths are given because both texts contain zero bytes; the header starts with one, so
    // a length found by strlen would be 0.
    const QByteArray header("\x00\x01{\\rtf1 head}\xff", 16);
    const QByteArray reportFooter("\x7f\x00\x80 end", 7);
    Params none;
    DataSet client;
    load(client, none);
    client.append();
    // A key made up by the client. The check for a key above 4000000000 shows that it is replaced.
    client.fieldByName(QStringLiteral("HeaderFooterNo")).setAsLargeInt(-2);
    client.fieldByName(QStringLiteral("Description")).setAsString(QStringLiteral("Invoice letterhead"));
    client.fieldByName(QStringLiteral("SetupInd")).setAsInteger(0);
    client.fieldByName(QStringLiteral("Header")).setValue(header);
    client.fieldByName(QStringLiteral("ReportFooter")).setValue(reportFooter);
    client.fieldByName(QStringLiteral("LeftMargin")).setAsFloat(0.75);
    client.fieldByName(QStringLiteral("IsDefault")).setAsString(QStringLiteral("Y"));
    client.fieldByName(QStringLiteral("AppType_LinkNo")).setAsLargeInt(2000);
    client.post();
    DataSet delta;
    delta.loadDelta(client);
    m_module.ApplyUpdates(delta);

    const qint64 key = value("select HEADERFOOTERNO from REPORTHEADERFOOTER").toLongLong();
    EXPECT_GT(key, qint64(4000000000));
    EXPECT_EQ(value("select AGENCY_LINKNO from REPORTHEADERFOOTER").toLongLong(), Agency);

    Params byKey;
    byKey.createParam(ftLargeint, QStringLiteral("RecNo")).setAsLargeInt(key);
    DataSet reread;
    load(reread, byKey);
    ASSERT_EQ(keys(reread), (QList<qint64>{key}));
    EXPECT_EQ(reread.fieldByName(QStringLiteral("Header")).value().toByteArray(), header);
    EXPECT_EQ(reread.fieldByName(QStringLiteral("ReportFooter")).value().toByteArray(), reportFooter);
    // Fields the client left alone must come back as NULL, not as an empty section or branch 0.
    EXPECT_TRUE(reread.fieldByName(QStringLiteral("Footer")).isNull());
    EXPECT_TRUE(reread.fieldByName(QStringLiteral("Branch_LinkNo")).isNull());
    EXPECT_EQ(reread.fieldByName(QStringLiteral("LeftMargin")).asFloat(), 0.75);
}

TEST_F(TdmServerHeaderFooterTest, ChangesAndDeletesReachOnlyTheSessionsAgency)
{
    headerFooter(1, -1, 0, 2000, "Y");
    headerFooter(2, -1, 0, 2000, "N");
    // Equal to row 1 in kind, type and default flag, so a write that strayed beyond key and agency
    // would show here.
    headerFooter(3, -1, 0, 2000, "Y", OtherAgency);
    Params none;
    DataSet client;
    load(client, none);
    ASSERT_TRUE(client.locate(QStringLiteral("HeaderFooterNo"), {qint64(1)}));
    client.edit();
    client.fieldByName(QStringLiteral("IsDefault")).setAsString(QStringLiteral("N"));
    client.fieldByName(QStringLiteral("Footer")).setValue(QByteArray("new footer"));
    client.post();
    ASSERT_TRUE(client.locate(QStringLiteral("HeaderFooterNo"), {qint64(2)}));
    client.deleteRow();
    DataSet delta;
    delta.loadDelta(client);
    m_module.ApplyUpdates(delta);

    EXPECT_EQ(value("select ISDEFAULT from REPORTHEADERFOOTER where HEADERFOOTERNO = 1").toString(), QStringLiteral("N"));
    EXPECT_EQ(value("select FOOTER from REPORTHEADERFOOTER where HEADERFOOTERNO = 1").toByteArray(),
              QByteArray("new footer"));
    EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER where HEADERFOOTERNO = 2").toLongLong(), 0);
    EXPECT_EQ(value("select ISDEFAULT from REPORTHEADERFOOTER where HEADERFOOTERNO = 3").toString(), QStringLiteral("Y"));
}
