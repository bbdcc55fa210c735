/*
 * Tests the travelers of a profile with their cards and communications: numbering, adding,
 * copying, deleting and exchanging places. A test usually seeds rows, loads the profile and calls
 * one method, then looks at the data sets, where `dsPassCCFF` and `dsPassCommun` follow the
 * current traveler and `dsProfileCCFF` and `dsProfileCommun` also hold the travelers' rows. Many
 * methods depend on the cursor or promise to keep it, so it is checked before helpers like
 * `column` move it. Where saving matters, `ApplyProfileUpdates` comes before the SQL check.
 */
#include "features/profiles/client/tdmprofileclient.h"

#include "common/failureof.h"
#include "tdmprofileclienttest.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace ProfileClientTest;

namespace {

// Like `column`, it leaves the cursor at the end of the data set.
std::vector<qint64> sortNumbers(DataSet &travelers)
{
    std::vector<qint64> numbers;
    for (travelers.first(); !travelers.eof(); travelers.next())
        numbers.push_back(number(travelers, "SORTNO"));
    return numbers;
}

} // namespace

class TdmProfileClientTravelersTest : public TdmProfileClientTest
{
protected:
    /// Profile 10 with travelers whose names and sort numbers are given, numbered 101, 102, …
    void loadTravelers(std::initializer_list<std::pair<const char *, int>> travelers)
    {
        seedProfile(10, "C", "Acme");
        qint64 passengerNo = 101;
        for (const auto &[name, sortNo] : travelers) {
            // Only the first traveler, 101, is primary. The keys are the same on every call, so a
            // test calling this in a loop has to delete the earlier rows first.
            seedTraveler(passengerNo, name, 10, passengerNo == 101 ? "Y" : "N", sortNo);
            ++passengerNo;
        }
        m_module->LoadProfile(10, false);
    }
};

TEST_F(TdmProfileClientTravelersTest, FixPassengerSortNosRenumbersOnlyTravelersNotNumberedOneToN)
{
    struct Case
    {
        const char *name;
        std::initializer_list<std::pair<const char *, int>> travelers;
        QStringList namesAfter;
        int changes;
    };
    // In the tie, A/THIRD sorts before B/SECOND and keeps 2, so only B/SECOND changes, to 3.
    // Travelers already numbered 1 to 3 are left alone even though their names run backwards. With
    // all zeros the names decide: A/AY becomes 1 and B/BEE 2, two changes.
    const Case cases[] = {
        {"a tie broken by name", {{"X/FIRST", 1}, {"B/SECOND", 2}, {"A/THIRD", 2}},
         {"X/FIRST", "A/THIRD", "B/SECOND"}, 1},
        {"already numbered", {{"C/ONE", 1}, {"B/TWO", 2}, {"A/THREE", 3}}, {"C/ONE", "B/TWO", "A/THREE"}, 0},
        {"not numbered at all", {{"B/BEE", 0}, {"A/AY", 0}}, {"A/AY", "B/BEE"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // `loadTravelers` inserts profile 10 and travelers from 101 again, so the rows of the
        // previous case go first, links before the rows they point to.
        run("delete from PROFILEPASSENGER");
        run("delete from PASSENGER");
        run("delete from PROFILE");
        loadTravelers(c.travelers);
        DataSet &travelers = m_module->dsPassenger();
        // Starts on the last row, which renumbering may move, so keeping the row position would
        // not be enough to stay on the same traveler.
        travelers.last();
        const qint64 current = number(travelers, "PASSENGERNO");

        m_module->FixPassengerSortNos();

        // Must come before `column` and `sortNumbers`, as both move the cursor.
        EXPECT_EQ(number(travelers, "PASSENGERNO"), current) << "stays on the same traveler";
        EXPECT_EQ(travelers.changeCount(), c.changes);
        EXPECT_EQ(column(travelers, "NAME"), c.namesAfter);
        std::vector<qint64> expected;
        for (int i = 1; i <= c.namesAfter.size(); ++i)
            expected.push_back(i);
        EXPECT_EQ(sortNumbers(travelers), expected);
    }
}

TEST_F(TdmProfileClientTravelersTest, NextTravelerSortNumber)
{
    m_module->NewProfile(QStringLiteral("C"));
    EXPECT_EQ(m_module->GetNextTravelerSortNo(), 1) << "no travelers";
    struct Case
    {
        const char *name;
        std::initializer_list<std::pair<const char *, int>> travelers;
        int next;
    };
    // The next number is the highest plus one, not the count or the last row's number: 1, 3, 2
    // gives 4. If travelers exist but none is numbered the answer is 0, so a new one stays
    // unnumbered like the rest, whereas an empty list above gives 1.
    const Case cases[] = {{"numbered out of order", {{"A", 1}, {"B", 3}, {"C", 2}}, 4},
                          {"nobody numbered", {{"A", 0}, {"B", 0}}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from PROFILEPASSENGER");
        run("delete from PASSENGER");
        run("delete from PROFILE");
        loadTravelers(c.travelers);
        // Set to the middle of the list or its end, so a scan for the highest number that failed
        // to return would show.
        m_module->dsPassenger().setRecNo(2);
        EXPECT_EQ(m_module->GetNextTravelerSortNo(), c.next);
        EXPECT_EQ(m_module->dsPassenger().recNo(), 2);
    }
}

TEST_F(TdmProfileClientTravelersTest, SaveNewTravelerBuildsTheNameAndKeepsOnlyASingleTitle)
{
    const qint64 key = m_module->NewProfile(QStringLiteral("C"));
    DataSet &travelers = m_module->dsPassenger();

    // The texts are title, first name, last name and middle initial; the flag makes the traveler
    // primary. A title for two people does not suit one traveler and is left null, while "Dr." is
    // kept.
    m_module->SaveNewTraveler("C", "Mr. & Mrs.", "John", "Smith", "A", false);
    m_module->SaveNewTraveler("C", "Dr.", "Ann", "Jones", "", true);
    // First and last name hold spaces only. The title and the initial "B" do not suffice to create
    // a traveler.
    m_module->SaveNewTraveler("C", "Mr.", "  ", " ", "B", true);

    ASSERT_EQ(travelers.recordCount(), 2) << "blank names add nobody";
    ASSERT_TRUE(travelers.locate("LASTNAME", {"Smith"}));
    // The name is built as last/first, then a space and the initial. Without an initial nothing
    // follows, as "Jones/Ann" shows.
    EXPECT_EQ(text(travelers, "NAME"), "Smith/John A");
    EXPECT_TRUE(travelers.fieldByName("COURTESYTITLE").isNull());
    EXPECT_EQ(text(travelers, "FIRSTNAME"), "John");
    EXPECT_EQ(text(travelers, "MIDDLEINIT"), "A");
    EXPECT_EQ(text(travelers, "ISPRIMARY"), "N");
    EXPECT_EQ(number(travelers, "PROFILE_LINKNO"), key);
    ASSERT_TRUE(travelers.locate("LASTNAME", {"Jones"}));
    EXPECT_EQ(text(travelers, "NAME"), "Jones/Ann");
    EXPECT_EQ(text(travelers, "COURTESYTITLE"), "Dr.");
    EXPECT_EQ(text(travelers, "ISPRIMARY"), "Y");
}

TEST_F(TdmProfileClientTravelersTest, PrimaryTravelerIsFoundWithoutMovingTheCursor)
{
    loadTravelers({{"A/ONE", 1}, {"B/TWO", 2}, {"C/THREE", 3}});
    DataSet &travelers = m_module->dsPassenger();
    // The primary traveler is the first row, so a lookup that moved the cursor would be noticed on
    // 103.
    travelers.last();
    EXPECT_EQ(m_module->PassengerNoOfPrimaryPassenger(), 101);
    qint64 passengerNo = 0;
    QString name;
    EXPECT_TRUE(m_module->GetPrimaryTraveler(passengerNo, name));
    EXPECT_EQ(passengerNo, 101);
    EXPECT_EQ(name, "A/ONE");
    EXPECT_EQ(number(travelers, "PASSENGERNO"), 103);

    travelers.first();
    travelers.edit();
    setText(travelers, "ISPRIMARY", "N");
    travelers.post();
    // The two methods report the absence differently: -1 from one, false from the other.
    // `GetPrimaryTraveler` also clears its outputs, which still held 101 and "A/ONE" from the call
    // above.
    EXPECT_EQ(m_module->PassengerNoOfPrimaryPassenger(), -1);
    EXPECT_FALSE(m_module->GetPrimaryTraveler(passengerNo, name));
    EXPECT_EQ(passengerNo, 0);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(TdmProfileClientTravelersTest, ExchangingTravelerSortNumbersEndsOnTheSecondTraveler)
{
    loadTravelers({{"A/ONE", 1}, {"B/TWO", 2}, {"C/THREE", 3}});
    // The arguments are two pairs of traveler and present number, and each traveler gets the
    // other's: 101 becomes 3 and 103 becomes 1, which turns the list round.
    m_module->ChangePassSortNos(101, 1, 103, 3);
    EXPECT_EQ(column(m_module->dsPassenger(), "NAME"), (QStringList{"C/THREE", "B/TWO", "A/ONE"}));
    // Traveler 102 gets 7 although 999 is not found, so its old number 2 is used by nobody and the
    // numbers become 1, 3, 7.
    m_module->ChangePassSortNos(102, 2, 999, 7);
    EXPECT_EQ(column(m_module->dsPassenger(), "SORTNO"), (QStringList{"1", "3", "7"}))
        << "an unknown second traveler gets nothing";
}

TEST_F(TdmProfileClientTravelersTest, APrimaryTravelerCommunicationIsShownInTheTravelerRow)
{
    loadTravelers({{"A/ONE", 1}});
    DataSet &comms = m_module->dsPassCommun();
    struct Case
    {
        const char *name;
        int type;
        const char *primary;
        const char *commValue;
        const char *column;
        const char *shown;
    };
    const Case cases[] = {{"primary e-mail", 3, "Y", "a@example.com", "COMMVALUE_EMAIL", "a@example.com"},
                          {"other e-mail", 3, "N", "b@example.com", "COMMVALUE_EMAIL", "a@example.com"},
                          {"primary fax", 1, "Y", "555-0101", "COMMVALUE_FAX", "555-0101"},
                          {"primary phone", 2, "Y", "555-0102", "COMMVALUE_PHONE", "555-0102"},
                          {"primary web", 4, "Y", "example.com", "COMMVALUE_WEB", "example.com"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        comms.append();
        setNumber(comms, "COMMTYPE_LINKNO", c.type);
        setText(comms, "ISPRIMARY", c.primary);
        setText(comms, "COMMVALUE", c.commValue);
        comms.post();
        EXPECT_EQ(text(m_module->dsPassenger(), c.column), c.shown);
    }
    // Each appended communication took the next number, the one that is not primary included.
    EXPECT_EQ(m_module->MaxCommunicationSortNo(), 5);
}

TEST_F(TdmProfileClientTravelersTest, CopyPassengerLinksATravelerOfAnotherProfileWithItsRows)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y", 1);
    // Profile 0 is stored as null, so this card, like the communication below, belongs to the
    // traveler alone and can reach profile 20 only along with him.
    seedCard(5, 0, 100, 1);
    seedComm(6, 0, 100, 3, "ann@example.com", 1, "Y");
    seedProfile(20, "C", "Beta");
    // Looks the profile up in the database as seeded, so it answers 10 for traveler 100, and 0 for
    // one without links.
    m_services.profileOfTraveler = [](qint64 passengerNo) {
        return value(QStringLiteral("select min(PROFILE_LINKNO) from PROFILEPASSENGER where PASSENGER_LINKNO = %1")
                         .arg(passengerNo))
            .toLongLong();
    };
    m_module->LoadProfile(20, false);
    // The origin is handed over without a profile loaded. `CopyPassenger` asks the services for
    // the traveler's profile and loads it there, as the last check shows.
    auto origin = newModule();

    EXPECT_EQ(m_module->CopyPassenger(*origin, 100), 100);

    DataSet &travelers = m_module->dsPassenger();
    ASSERT_EQ(travelers.recordCount(), 1);
    EXPECT_EQ(text(travelers, "NAME"), "SMITH/ANN");
    EXPECT_EQ(number(travelers, "PROFILE_LINKNO"), 20);
    EXPECT_EQ(text(travelers, "ISPRIMARY"), "Y") << "the first traveler of this profile";
    EXPECT_EQ(column(m_module->dsPassCCFF(), "CCNO"), QStringList{"5"});
    EXPECT_EQ(column(m_module->dsPassCommun(), "COMMVALUE"), QStringList{"ann@example.com"});
    EXPECT_EQ(number(origin->GetMainQueryDataset(), "PROFILENO"), 10) << "the origin holds the other profile";
}

TEST_F(TdmProfileClientTravelersTest, ACopiedTravelerIsSavedAsASecondLinkOfTheSameTraveler)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y", 1);
    seedProfile(20, "C", "Beta");
    m_services.profileOfTraveler = [](qint64) { return qint64(10); };
    m_module->LoadProfile(20, false);
    auto origin = newModule();
    ASSERT_EQ(m_module->CopyPassenger(*origin, 100), 100);

    // The copied traveler already exists on the server, so saving must add a PROFILEPASSENGER row
    // and no second PASSENGER row.
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 100"), 2);
    EXPECT_EQ(count("select count(*) from PASSENGER"), 1);
    // The number of linked profiles is read after a reload, when the second link is in the
    // database.
    m_module->LoadProfile(20, false);
    EXPECT_EQ(number(m_module->dsPassenger(), "LinkedProfileCount"), 2);
    EXPECT_TRUE(m_module->IsTravelerLinkedToMultipleProfiles(100));
    // No traveler has the number 0, yet the answer is the two links of 100, the only traveler
    // loaded.
    EXPECT_EQ(m_module->GetNumberOfProfilesLinkedToPassenger(0), 2);
}

TEST_F(TdmProfileClientTravelersTest, CopyPassengerWithoutItsProfileOrTravelerIsRefused)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y", 1);
    seedProfile(20, "C", "Beta");
    m_module->LoadProfile(20, false);
    auto origin = newModule();
    struct Case
    {
        const char *name;
        qint64 profileFound;
    };
    // Both ways of failing give the same message: no profile is known at all, or profile 20 is
    // found and loads but does not hold traveler 100.
    for (const Case &c : {Case{"no profile", 0}, Case{"a profile without the traveler", 20}}) {
        SCOPED_TRACE(c.name);
        // Holds a reference to this pass's case, so it is good only for calls within the pass; the
        // next one replaces it.
        m_services.profileOfTraveler = [&c](qint64) { return c.profileFound; };
        EXPECT_EQ(failureOf<Exception>([&] { m_module->CopyPassenger(*origin, 100); }),
                  "Cannot locate PROFILE attrached to TRAVELER... perhaps recently deleted");
        // A refused copy must leave no half-made traveler behind.
        EXPECT_EQ(m_module->dsPassenger().recordCount(), 0);
    }
}

TEST_F(TdmProfileClientTravelersTest, DeletingATravelerOrItsCardRemovesTheCopiesToo)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(101, "A/ONE", 10, "Y", 1);
    seedTraveler(102, "B/TWO", 10, "N", 2);
    seedCard(1, 10, 0, 1);
    seedCard(2, 0, 101, 1);
    seedCard(3, 0, 102, 1);
    seedComm(4, 0, 101, 3, "one@example.com", 1);
    seedComm(5, 0, 102, 3, "two@example.com", 1);
    m_module->LoadProfile(10, false);
    // The profile's list combines its own card 1 with cards 2 and 3 of its travelers. A traveler's
    // card thus exists in two data sets, and a deletion has to reach both.
    ASSERT_EQ(m_module->dsProfileCCFF().recordCount(), 3);

    EXPECT_TRUE(m_module->DeleteCard(3));
    EXPECT_EQ(column(m_module->dsProfileCCFF(), "CCNO"), (QStringList{"1", "2"}));
    // `dsPassCCFF` shows the cards of the current traveler, so 102 must be selected before its
    // list can be seen to be empty.
    ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {102}));
    EXPECT_EQ(m_module->dsPassCCFF().recordCount(), 0);
    EXPECT_FALSE(m_module->DeleteCard(999));

    // `DeleteSelectedTraveler` takes no number and acts on the cursor's row. Card 2 and
    // communication 4 of traveler 101 must leave the combined lists with it; card 1 of the profile
    // and communication 5 of traveler 102 stay.
    ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {101}));
    EXPECT_TRUE(m_module->DeleteSelectedTraveler());
    EXPECT_EQ(column(m_module->dsPassenger(), "NAME"), QStringList{"B/TWO"});
    EXPECT_EQ(column(m_module->dsProfileCCFF(), "CCNO"), QStringList{"1"});
    EXPECT_EQ(column(m_module->dsProfileCommun(), "COMMNO"), QStringList{"5"});

    // The deletions were local until now. One link, that of 102, is left, and card 3, deleted by
    // its number, is gone from the database too.
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER"), 1);
    EXPECT_EQ(count("select count(*) from CC where PASSENGER_LINKNO = 102"), 0);
}

TEST_F(TdmProfileClientTravelersTest, FindingTheListOfACard)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(101, "A/ONE", 10, "Y", 1);
    seedTraveler(102, "B/TWO", 10, "N", 2);
    seedCard(1, 10, 0, 1);
    m_module->LoadProfile(10, false);
    TdmProfileClient &pc = *m_module;

    // The card is sought first: card 1 belongs to the profile, but it is found in the combined
    // list, so that list is returned with the cursor on it although traveler 102 was named.
    EXPECT_EQ(pc.GetCCDataSetByParentInfo("PASSENGER", 102, 1), &pc.dsProfileCCFF()) << "held by the combined list";
    EXPECT_EQ(number(pc.dsProfileCCFF(), "CCNO"), 1);
    // No list holds card 999, so the parent decides. The list of traveler 102 is returned, and 102
    // becomes the current traveler because the list shows only the current one's cards.
    EXPECT_EQ(pc.GetCCDataSetByParentInfo("PASSENGER", 102, 999), &pc.dsPassCCFF());
    EXPECT_EQ(number(pc.dsPassenger(), "PASSENGERNO"), 102);
    EXPECT_EQ(pc.GetCCDataSetByParentInfo("PROFILE", 10, 999), &pc.dsProfileCCFF());
    // An unknown traveler or a parent other than these two names no list, and the caller has to
    // expect a null pointer.
    EXPECT_EQ(pc.GetCCDataSetByParentInfo("PASSENGER", 555, 999), nullptr);
    EXPECT_EQ(pc.GetCCDataSetByParentInfo("RESCARD", 10, 999), nullptr);
    EXPECT_EQ(pc.GetCommDataSetByParentInfo("OTHER", 10, 999), nullptr);
}

TEST_F(TdmProfileClientTravelersTest, CommunicationsReadByPositionAndTheirTypeLetters)
{
    m_module->NewProfile(QStringLiteral("C"));
    DataSet &comms = m_module->dsProfileCommun();
    struct Case
    {
        int type;
        int subtype;
        const char *letters;
    };
    // Types 1 to 4 have a letter of their own; type 5 is told apart by its subtype. A subtype
    // outside 1 to 4, and type 6, give an empty text.
    const Case cases[] = {{1, 0, "F"}, {2, 0, "P"}, {3, 0, "E"}, {4, 0, "W"}, {5, 1, "FB"},
                          {5, 2, "TW"}, {5, 3, "LI"}, {5, 4, "G+"}, {5, 5, ""}, {6, 0, ""}};
    EXPECT_EQ(m_module->GetCommType(1), "") << "no communications";
    for (const Case &c : cases) {
        comms.append();
        setNumber(comms, "COMMTYPE_LINKNO", c.type);
        // A subtype of 0 means the field is left unset, not that 0 is stored.
        if (c.subtype != 0)
            setNumber(comms, "SOCMEDSUBTYPE_LINKNO", c.subtype);
        setText(comms, "COMMVALUE", QStringLiteral("value %1.%2").arg(c.type).arg(c.subtype));
        setText(comms, "DESCRIPTION", QStringLiteral("desc %1.%2").arg(c.type).arg(c.subtype));
        comms.post();
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // Positions count from 1 and follow the order of appending, so case i is found at i + 1.
        EXPECT_EQ(m_module->GetCommType(i + 1), cases[i].letters);
    }
    EXPECT_EQ(m_module->GetCommValue(2), "value 2.0");
    EXPECT_EQ(m_module->GetCommDesc(3), "desc 3.0");
    // There are ten communications, so position 99 ends on the tenth, the case of type 6, and
    // raises no error.
    EXPECT_EQ(m_module->GetCommValue(99), "value 6.0") << "past the end reads the last";
}

TEST_F(TdmProfileClientTravelersTest, ExchangingCommunicationSortNumbers)
{
    seedProfile(10, "C", "Acme");
    seedComm(1, 10, 0, 2, "first", 1);
    seedComm(2, 10, 0, 2, "second", 2);
    m_module->LoadProfile(10, false);
    // The pairs are number and present sort number: communication 2 gives up 2 for 1, and
    // communication 1 takes 2.
    m_module->ChangeCommSortNos(2, 2, 1, 1);
    DataSet &comms = m_module->dsProfileCommun();
    // Checked before `column`, which would move the cursor away from the communication the
    // exchange left current.
    EXPECT_EQ(number(comms, "COMMNO"), 2);
    EXPECT_EQ(column(comms, "COMMVALUE"), (QStringList{"second", "first"}));
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(value("select SORTNO from COMMUNICATION where COMMNO = 2").toInt(), 1);
}
