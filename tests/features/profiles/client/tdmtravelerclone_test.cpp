/*
 * Tests editing one traveler through clones that share their rows with the loaded profile model. A
 * test seeds and loads a profile, moves the model to a traveler and calls CloneCurrentTraveler,
 * then edits through the clone's datasets. The Apply calls carry those edits into the profile's
 * combined lists, which hold a copy of each traveler's communications and cards, and
 * ApplyProfileUpdates saves the traveler's rows. The clones must be released before the model.
 */
#include "features/profiles/client/tdmtravelerclone.h"

#include "features/profiles/client/tdmprofileclient.h"

#include "common/failureof.h"
#include "tdmprofileclienttest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ProfileClientTest;

class TdmTravelerCloneTest : public TdmProfileClientTest
{
protected:
    /// Profile 10: its own phone (COMMNO 9001); primary traveler 101 (e-mail 9011), traveler 102 (e-mails
    /// 9021, 9022, card 9025) and traveler 103 without rows.
    void loadProfile()
    {
        seedProfile(10, "C", "Acme");
        seedTraveler(101, "A/PRIMARY", 10, "Y", 1);
        seedTraveler(102, "B/SECOND", 10, "N", 2);
        seedTraveler(103, "C/THIRD", 10, "N", 3);
        // Keys far above the generators' first values: new rows get generator keys on save.
        seedComm(9001, 10, 0, 2, "555-0100", 1);
        seedComm(9011, 0, 101, 3, "a@example.com", 2);
        seedComm(9021, 0, 102, 3, "b@example.com", 3);
        seedComm(9022, 0, 102, 3, "b2@example.com", 4);
        seedCard(9025, 0, 102, 1);
        m_module->LoadProfile(10, false);
    }

    void cloneTraveler(qint64 passengerNo)
    {
        // CloneCurrentTraveler takes the model's current traveler, so the cursor has to be moved
        // first. A failed ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {passengerNo}));
        m_clone.CloneCurrentTraveler(*m_module);
        m_clone.FilterForPassengerNo(passengerNo);
    }

    /// The combined communications as "COMMNO:value:traveler:group", in their order.
    QStringList combinedComms()
    {
        // Walks the model's own dataset and leaves its cursor at the end. A row of the profile
        // itself has no traveler and no group, as in "9001:555-0100::".
        QStringList rows;
        DataSet &comms = m_module->dsProfileCommun();
        for (comms.first(); !comms.eof(); comms.next())
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(number(comms, "COMMNO"))
                        .arg(text(comms, "COMMVALUE"), text(comms, "TravelerName"), text(comms, "EXTRASORTNO"));
        return rows;
    }

    void TearDown() override
    {
        // The clones go before the model whose rows they share.
        m_cloneModule.reset();
        TdmProfileClientTest::TearDown();
    }

    // The reference below binds to this object, so this member must stay declared first. After the
    // reset in TearDown the reference may not be used.
    std::unique_ptr<TdmTravelerClone> m_cloneModule = std::make_unique<TdmTravelerClone>();
    TdmTravelerClone &m_clone = *m_cloneModule;
};

// Groups 2 and 3 are taken by travelers 101 and 102, so 103, who has no copies, gets 4. The
// highest sort numbers are those of the whole profile: 4 from communication 9022 and 1 from card
// 9025, whichever traveler is cloned.
TEST_F(TdmTravelerCloneTest, EachTravelerHasItsGroupNumberAndATravelerWithoutCopiesANewOne)
{
    loadProfile();
    struct Case
    {
        qint64 traveler;
        int group;
    };
    for (const Case &c : {Case{101, 2}, Case{102, 3}, Case{103, 4}}) {
        SCOPED_TRACE(c.traveler);
        cloneTraveler(c.traveler);
        EXPECT_EQ(m_clone.MyProfCommExtraSortNo(), c.group);
        EXPECT_EQ(m_clone.MaxCommunicationSortNo(), 4);
        EXPECT_EQ(m_clone.MaxCCFFSortNo(), 1);
    }
}

// With no traveler copies at all the number is 3 and not 2, even though this traveler is the
// primary one.
TEST_F(TdmTravelerCloneTest, AProfileWithOnlyItsOwnRowsGivesATravelerGroupThree)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(101, "A/ONE", 10, "Y", 1);
    seedComm(1, 10, 0, 2, "555-0100", 1);
    m_module->LoadProfile(10, false);
    m_clone.CloneCurrentTraveler(*m_module);
    EXPECT_EQ(m_clone.MyProfCommExtraSortNo(), 3);
}

TEST_F(TdmTravelerCloneTest, ApplyingBringsOnlyThisTravelersCopiesInLine)
{
    loadProfile();
    cloneTraveler(102);
    DataSet &comms = m_clone.dsPassCommunCLONE();
    ASSERT_EQ(comms.recordCount(), 2);

    // Rows are reached by key before each change, because deleting moves the cursor.
    m_clone.ScrollToTravCommNo(9021);
    comms.deleteRow();
    m_clone.ScrollToTravCommNo(9022);
    comms.edit();
    setText(comms, "COMMVALUE", "b3@example.com");
    comms.post();
    comms.append();
    // A new row has a negative temporary key until it is saved. It also starts with the traveler's
    // number and name and with sort number 5, one above the profile's highest, 4.
    const qint64 added = number(comms, "COMMNO");
    EXPECT_LT(added, 0);
    EXPECT_EQ(number(comms, "PASSENGER_LINKNO"), 102);
    EXPECT_EQ(number(comms, "SORTNO"), 5);
    EXPECT_EQ(text(comms, "TravelerName"), "B/SECOND");
    setNumber(comms, "COMMTYPE_LINKNO", 2);
    setText(comms, "COMMVALUE", "555-0102");
    comms.post();

    m_clone.ApplyTravelerCommToProfComm();

    // The deleted 9021 is gone, 9022 has its new text and the added row joins group 3. The rows of
    // the profile and of traveler 101 are as before.
    EXPECT_EQ(combinedComms(), (QStringList{"9001:555-0100::", "9011:a@example.com:A/PRIMARY:2",
                                            "9022:b3@example.com:B/SECOND:3",
                                            QStringLiteral("%1:555-0102:B/SECOND:3").arg(added)}));
    EXPECT_EQ(m_module->dsProfileCommun().filter(), QString()) << "the model's own cursor is untouched";
    EXPECT_FALSE(m_clone.dsProfCommunCLONE().filtered());

    // The traveler's own rows are the model's: they are saved with the profile.
    m_module->ApplyProfileUpdates();
    // Two rows remain, 9022 and the added one, so the copies in the combined list were not saved
    // as further rows.
    EXPECT_EQ(count("select count(*) from COMMUNICATION where PASSENGER_LINKNO = 102"), 2);
    EXPECT_EQ(count("select count(*) from COMMUNICATION where COMMVALUE = 'b3@example.com'"), 1);
}

TEST_F(TdmTravelerCloneTest, ACardAddedThroughTheCloneGetsItsCopy)
{
    loadProfile();
    cloneTraveler(102);
    DataSet &cards = m_clone.dsPassCCFFCLONE();
    cards.append();
    EXPECT_EQ(text(cards, "CCDATAMASKED"), "N");
    // The profile's highest card sort number is 1, so the new card gets 2.
    EXPECT_EQ(number(cards, "SORTNO"), 2);
    setText(cards, "CCNUMBER", "XY987");
    setNumber(cards, "CARDTYPE_LINKNO", 3);
    cards.post();

    m_clone.ApplyTravelerCCToProfCC();

    DataSet &combined = m_module->dsProfileCCFF();
    // The copy of card 9025 is still there beside the new one.
    ASSERT_EQ(combined.recordCount(), 2);
    ASSERT_TRUE(combined.locate("CCNUMBER", {"XY987"}));
    EXPECT_EQ(text(combined, "TravelerName"), "B/SECOND");
    EXPECT_EQ(number(combined, "PASSENGER_LINKNO"), 102);
}

TEST_F(TdmTravelerCloneTest, FilteringScrollingAndExchangingSortNumbers)
{
    loadProfile();
    ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {102}));
    m_clone.CloneCurrentTraveler(*m_module);
    DataSet &travelers = m_clone.dsPassengerCLONE();
    // Number 0 removes the filter, so all three travelers show, and the cursor stays on 102.
    m_clone.FilterForPassengerNo(0);
    EXPECT_FALSE(travelers.filtered());
    EXPECT_EQ(travelers.recordCount(), 3);
    EXPECT_EQ(number(travelers, "PASSENGERNO"), 102);

    // Two communications of different travelers swap their sort numbers; the cursor stays.
    m_clone.ChangeCommSortNos(9011, 2, 9022, 4);
    EXPECT_EQ(number(travelers, "PASSENGERNO"), 102);
    // The model's communications follow its current traveler. Traveler 101 has one row, so no
    // further locate is needed, while 102 has two.
    ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {101}));
    EXPECT_EQ(number(m_module->dsPassCommun(), "SORTNO"), 4);
    ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {102}));
    ASSERT_TRUE(m_module->dsPassCommun().locate("COMMNO", {9022}));
    EXPECT_EQ(number(m_module->dsPassCommun(), "SORTNO"), 2);

    m_clone.FilterForPassengerNo(101);
    EXPECT_EQ(travelers.recordCount(), 1);
    EXPECT_EQ(number(travelers, "PASSENGERNO"), 101);
    m_clone.ScrollToTravCommNo(9011);
    EXPECT_EQ(number(m_clone.dsPassCommunCLONE(), "COMMNO"), 9011);
    // 9021 belongs to traveler 102 and is outside the filter for 101, so it counts as not found.
    EXPECT_EQ(failureOf<Exception>([&] { m_clone.ScrollToTravCommNo(9021); }),
              "record not found in TdmTravelerClone.ScrollToTravCommNo");
}
