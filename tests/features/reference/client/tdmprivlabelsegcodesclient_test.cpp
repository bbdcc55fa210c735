/*
 * Runs the client module against seeded database rows and checks its two parallel pick lists and
 * its description look-up. The fixture empties the table and inserts four rows before the client
 * connects, and loaded() gives a test a fresh module filled for one edition. The tests then
 * compare both the shown texts and the attached keys, which must agree position by position.
 */
#include "features/reference/client/tdmprivlabelsegcodesclient.h"

#include "client/tdmappserverclient.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QList<qint64> objectsOf(const LookupList &list)
{
    QList<qint64> result;
    // Reads the keys in list order, so a result can be laid beside texts() entry by entry.
    for (qsizetype i = 0; i < list.count(); ++i)
        result << list.object(i);
    return result;
}

} // namespace

class TdmPrivLabelSegCodesClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from PRIVLABELSEGCODES");
        // Two editions' segments, out of number order; Lumerra (18) has two segments of one name.
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) values (18, 7, 'Luxury', 'Top')");
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) values (18, 2, 'Family', null)");
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) values (18, 5, 'Luxury', 'Mid')");
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) values (6, 1, 'Cruise', 'Sea')");
        connectClient(1);
    }

    void TearDown() override { disconnectClient(); }

    // The edition is set after PrepareQuery and before the load, so the load runs for that
    // edition. The caller owns the module; as a local of the test it is destroyed before TearDown
    // disconnects.
    std::unique_ptr<TdmPrivLabelSegCodesClient> loaded(qint64 edition)
    {
        auto module = CreateClientDM<TdmPrivLabelSegCodesClient>(m_manager.get());
        module->PrepareQuery();
        module->SetPrivLabelNo(edition);
        module->LoadPrivLabelSegCodes();
        return module;
    }
};

TEST_F(TdmPrivLabelSegCodesClientTest, NameAndNumberListsOfTheEditionStayInStepByNumber)
{
    auto module = loaded(18);
    // Entry 0 is the blank choice with key -1. The rows went in as 7, 2, 5 and come back as 2, 5,
    // 7; the two "Luxury" entries can be told apart only by their keys.
    EXPECT_EQ(module->LumrSegItemList().texts(), (QStringList{"", "Family", "Luxury", "Luxury"}));
    EXPECT_EQ(module->LumrSegNoItemList().texts(), (QStringList{"", "2", "5", "7"}));
    EXPECT_EQ(objectsOf(module->LumrSegItemList()), (QList<qint64>{-1, 2, 5, 7}));
    EXPECT_EQ(objectsOf(module->LumrSegNoItemList()), (QList<qint64>{-1, 2, 5, 7}));

    EXPECT_EQ(module->GetSegmentDescription(7), QStringLiteral("Top"));
    EXPECT_EQ(module->GetSegmentDescription(5), QStringLiteral("Mid"));
    // Segment 2 exists but has null notes, and -1 is the key of the blank entry; both give an
    // empty text.
    EXPECT_EQ(module->GetSegmentDescription(2), QString());
    EXPECT_EQ(module->GetSegmentDescription(-1), QString());
    EXPECT_EQ(module->GetSegmentDescription(1), QString()) << "another edition's segment";
}

TEST_F(TdmPrivLabelSegCodesClientTest, AnEditionWithoutSegmentsAndNoEditionOfferOnlyTheBlankEntry)
{
    // 0 is also what a session on a remote application server reads as its edition.
    for (const qint64 edition : {qint64(24), qint64(0)}) {
        SCOPED_TRACE(edition);
        auto module = loaded(edition);
        EXPECT_EQ(module->LumrSegItemList().texts(), QStringList{""});
        EXPECT_EQ(module->LumrSegNoItemList().texts(), QStringList{""});
        EXPECT_EQ(objectsOf(module->LumrSegNoItemList()), QList<qint64>{-1});
        EXPECT_EQ(module->GetSegmentDescription(-1), QString());
    }
}
