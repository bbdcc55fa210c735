/*
 * Checks which itinerary and invoice remarks the client module offers for receipts, either of a
 * profile or of a branch, and which of them are always included. The remarks are inserted once for
 * the whole suite, since the tests only read them, while every test gets its own connection and
 * module. A load call fills the main query dataset, and RemarksList then returns the texts of the
 * loaded rows marked 'Y'.
 */
#include "features/accounting/client/tdmselectitininvremarksclient.h"

#include "client/tdmappserverclient.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace {

// Agency of the session; the second one owns rows that share the profile kind or the branch number
// and must stay hidden.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;
const qint64 ClientNo = 20;
const qint64 Branch = 7;

/// "remark number:description" of every row, in order.
QStringList rowsOf(DataSet &rows)
{
    QStringList entries;
    for (rows.first(); !rows.eof(); rows.next())
        entries << rows.fieldByName(QStringLiteral("ITININVREMARKSNO")).asString() + u':'
                + rows.fieldByName(QStringLiteral("DESCRIPTION")).asString();
    return entries;
}

} // namespace

class TdmSelectItinInvRemarksClientTest : public ClientModuleFixture
{
protected:
    // Hides the base class's static function of the same name, and GoogleTest calls only this one,
    // so the inherited set-up has to be called explicitly before the first insert.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (20, 'C', 'Carl', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (21, 'C', 'Stranger', 2)");
        // Profile remarks: the instance row decides whether a remark prints on receipts.
        remark(1, "PROFILE_LINKNO", ClientNo, 2, "Receipt late", "Y", {5});
        // Has two instance rows, kinds 0 and 5, and must still be listed once, as a receipt remark
        // of kind 5. Its sort number 1 puts it before remark 1, which has 2.
        remark(2, "PROFILE_LINKNO", ClientNo, 1, "Receipt early", "N", {0, 5});
        remark(3, "PROFILE_LINKNO", ClientNo, 0, "Invoice only", "Y", {0});
        // Without an instance row a profile remark belongs to no document kind, so it is never
        // listed, even with 'Y'.
        remark(4, "PROFILE_LINKNO", ClientNo, 0, "No kind", "Y", {});
        remark(5, "PROFILE_LINKNO", 21, 0, "Other agency", "Y", {5}, OtherAgency);
        // Branch remarks: SETUPIND is the document kind.
        remark(11, "BRANCH_LINKNO", Branch, 3, "Branch third", "Y", {}, Agency, 5);
        remark(12, "BRANCH_LINKNO", Branch, 1, "Branch first", "Y", {}, Agency, 5);
        remark(13, "BRANCH_LINKNO", Branch, 2, "Branch optional", "N", {}, Agency, 5);
        remark(14, "BRANCH_LINKNO", Branch, 0, "Branch invoice", "Y", {}, Agency, 0);
        // Same branch number 7 and same receipt setup as the rows above, so only the agency keeps
        // it out.
        remark(15, "BRANCH_LINKNO", Branch, 0, "Theirs", "Y", {}, OtherAgency, 5);
    }

    // Inserts one remark owned by the column named in owner, plus one instance row per kind.
    // Profile remarks leave setupInd at -1, which is stored as null.
    static void remark(qint64 remarkNo, const char *owner, qint64 ownerNo, int sortNo, const char *description,
                       const char *alwaysInclude, QList<int> kinds, qint64 agency = Agency, int setupInd = -1)
    {
        // arg() fills the lowest remaining placeholder first, so the calls must keep the order of
        // the numbers. %4 occurs twice: "Branch first" becomes the description and, as "Text
        // Branch first", the remark text that RemarksList returns.
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, %1, DESCRIPTION, ALWAYSINCLUDE, REMARKS, "
                           "SORTNO, SETUPIND, AGENCY_LINKNO) values (%2, %3, '%4', '%5', 'Text %4', %6, %7, %8)")
                .arg(QLatin1String(owner))
                .arg(remarkNo)
                .arg(ownerNo)
                .arg(QLatin1String(description), QLatin1String(alwaysInclude))
                .arg(sortNo)
                .arg(setupInd < 0 ? QStringLiteral("null") : QString::number(setupInd))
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
        m_module = CreateClientDM<TdmSelectItinInvRemarksClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Released before the connection it was created on is closed.
        m_module.reset();
        disconnectClient();
    }

    std::unique_ptr<TdmSelectItinInvRemarksClient> m_module;
};

TEST_F(TdmSelectItinInvRemarksClientTest, ReadsTheReceiptRemarksOfAProfileOrABranchOfTheSessionsAgencyOnly)
{
    // rows is the expected listing in sort order, always the texts of those rows with
    // ALWAYSINCLUDE 'Y'. For the branch, 13 is listed but optional, so the texts are those of 12
    // and 11 only.
    const struct
    {
        const char *name;
        bool profile;
        qint64 number;
        QStringList rows;
        QStringList always;
    } cases[] = {
        {"profile: receipt instances only, by sort number", true, ClientNo,
         {"2:Receipt early", "1:Receipt late"}, {"Text Receipt late"}},
        {"another agency's profile", true, 21, {}, {}},
        {"branch: receipt setup only, by sort number", false, Branch,
         {"12:Branch first", "13:Branch optional", "11:Branch third"}, {"Text Branch first", "Text Branch third"}},
        {"a branch without receipt remarks", false, 8, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One module serves all cases, so a profile number left from an earlier load must not
        // affect a later branch load.
        if (c.profile)
            m_module->LoadProfileRemarks(c.number);
        else
            m_module->LoadBranchRemarks(c.number);
        DataSet &rows = m_module->GetMainQueryDataset();
        EXPECT_EQ(rowsOf(rows), c.rows);
        // rowsOf has already moved the dataset to its end, so the list must not depend on the
        // cursor position.
        EXPECT_EQ(m_module->RemarksList(), c.always);
    }
}

TEST_F(TdmSelectItinInvRemarksClientTest, AProfileRowCarriesItsNameAndKindABranchRowNeither)
{
    m_module->LoadProfileRemarks(ClientNo);
    // This reference is used again after the branch load, which therefore has to refill the same
    // dataset object.
    DataSet &rows = m_module->GetMainQueryDataset();
    // LoadRemarks leaves the dataset on its first row.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ITININVREMARKSNO")).asLargeInt(), 2);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("PROFILENAME")).asString(), QStringLiteral("Carl"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RESREMARKSTYPE_LINKNO")).asLargeInt(), 5);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ALWAYSINCLUDE")).asString(), QStringLiteral("N"));

    m_module->LoadBranchRemarks(Branch);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ITININVREMARKSNO")).asLargeInt(), 12);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BRANCH_LINKNO")).asLargeInt(), Branch);
    // A branch remark has neither a profile nor an instance row, so both fields stay empty instead
    // of keeping the values of the profile load.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("PROFILENAME")).asString().isEmpty());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("RESREMARKSTYPE_LINKNO")).isNull());
}

TEST_F(TdmSelectItinInvRemarksClientTest, WithNeitherNumberNothingIsRead)
{
    // Goes straight to the two steps without giving a profile or a branch. The result must be
    // empty, not the remarks of the whole agency.
    m_module->PrepareQuery();
    m_module->LoadRemarks();
    EXPECT_TRUE(m_module->GetMainQueryDataset().isEmpty());
    EXPECT_TRUE(m_module->RemarksList().isEmpty());
}
