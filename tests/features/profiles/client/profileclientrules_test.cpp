/*
 * Checks the rules that keep a profile's combined lists, primary flags, sort numbers and defaults
 * consistent. The fixture builds one profile row with nested lists, where each traveler holds card
 * and communication lists of its own, and binds a member data set to each nested field. Tests fill
 * these through small helpers, call a rule and compare the rows left behind, in several cases also
 * the cursor position. Several rules act on the current row, so the order of adding, locating,
 * calling and checking matters.
 */
#include "features/profiles/client/profileclientrules.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileClientRules;

// Used for the profile's combined list and for each traveler's own list, so a card row has the
// same columns in both and can be copied from one to the other.
void addCardColumns(FieldDefs &defs)
{
    defs.add(QStringLiteral("CCNo"), ftLargeint);
    defs.add(QStringLiteral("Profile_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("Passenger_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("CCNumber"), ftString, 35);
    defs.add(QStringLiteral("SortNo"), ftInteger);
    defs.add(QStringLiteral("TravelerName"), ftString, 150);
}

// TravelerName, ExtraSortNo and ISPRIMPASS describe the traveler a copied row came from; the
// helpers here leave them empty, and the tests expect appendTravelerCopies to fill them.
void addCommColumns(FieldDefs &defs)
{
    defs.add(QStringLiteral("CommNo"), ftLargeint);
    defs.add(QStringLiteral("Profile_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("Passenger_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("IsPrimary"), ftString, 1);
    defs.add(QStringLiteral("CommType_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("CommValue"), ftString, 200);
    defs.add(QStringLiteral("SortNo"), ftInteger);
    defs.add(QStringLiteral("TravelerName"), ftString, 150);
    defs.add(QStringLiteral("ExtraSortNo"), ftInteger);
    defs.add(QStringLiteral("ISPRIMPASS"), ftString, 1);
}

/// A profile in the shape the profile models edit: travelers with cards and
/// communications, the combined lists, addresses with their types.
class ProfileShape : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add(QStringLiteral("ProfileNo"), ftLargeint);
        defs.add(QStringLiteral("ProfileType_LinkCode"), ftString, 1);
        defs.add(QStringLiteral("IsActive"), ftString, 1);
        defs.add(QStringLiteral("CreationDate"), ftDateTime);
        defs.add(QStringLiteral("ModifyDateTime"), ftDateTime);
        defs.add(QStringLiteral("UnappliedBalance"), ftCurrency).moneyUnit = MoneyUnit::Cents;
        defs.add(QStringLiteral("KSNotesBlobType_LinkNo"), ftLargeint);
        addCardColumns(*defs.add(QStringLiteral("CardQuery"), ftDataSet).childDefs);
        addCommColumns(*defs.add(QStringLiteral("CommQuery"), ftDataSet).childDefs);
        FieldDefs &addressDefs = *defs.add(QStringLiteral("AddressQuery"), ftDataSet).childDefs;
        addressDefs.add(QStringLiteral("AddressNo"), ftLargeint);
        addressDefs.add(QStringLiteral("Profile_LinkNo"), ftLargeint);
        addressDefs.add(QStringLiteral("Address1"), ftString, 80);
        FieldDefs &typeDefs = *addressDefs.add(QStringLiteral("AddressInstanceQuery"), ftDataSet).childDefs;
        typeDefs.add(QStringLiteral("Profile_LinkNo"), ftLargeint);
        typeDefs.add(QStringLiteral("AddrType_LinkNo"), ftLargeint);
        typeDefs.add(QStringLiteral("Address_LinkNo"), ftLargeint);
        FieldDefs &travelerDefs = *defs.add(QStringLiteral("PassengerQuery"), ftDataSet).childDefs;
        travelerDefs.add(QStringLiteral("PassengerNo"), ftLargeint);
        travelerDefs.add(QStringLiteral("Name"), ftString, 150);
        travelerDefs.add(QStringLiteral("IsPrimary"), ftString, 1);
        travelerDefs.add(QStringLiteral("SortNo"), ftInteger);
        addCardColumns(*travelerDefs.add(QStringLiteral("PassengerCardQuery"), ftDataSet).childDefs);
        addCommColumns(*travelerDefs.add(QStringLiteral("PassengerCommQuery"), ftDataSet).childDefs);

        main.setFieldDefs(defs);
        main.createDataSet();
        // The lists live in fields of this row, so the profile row is posted before they are bound
        // to it.
        main.append();
        main.fieldByName(QStringLiteral("ProfileNo")).setAsLargeInt(500);
        main.post();
        bind(cards, main, "CardQuery");
        bind(comms, main, "CommQuery");
        bind(addresses, main, "AddressQuery");
        // The parent here is the address list, not the profile, so the types seen are those of the
        // current address. The traveler lists below depend on the current traveler in the same
        // way.
        bind(addressTypes, addresses, "AddressInstanceQuery");
        bind(travelers, main, "PassengerQuery");
        bind(travelerCards, travelers, "PassengerCardQuery");
        bind(travelerComms, travelers, "PassengerCommQuery");
    }

    static void bind(DataSet &nested, DataSet &parent, const char *field)
    {
        nested.setDataSetField(&parent.fieldByName(QString::fromLatin1(field)));
    }

    // The new traveler stays current after the post, so cards and communications added next to
    // travelerCards or travelerComms land under it. Tests must therefore add a traveler's rows
    // before adding the next traveler.
    void addTraveler(qint64 no, const QString &name, bool primary, int sortNo = 0)
    {
        travelers.append();
        travelers.fieldByName(QStringLiteral("PassengerNo")).setAsLargeInt(no);
        travelers.fieldByName(QStringLiteral("Name")).setAsString(name);
        travelers.fieldByName(QStringLiteral("IsPrimary")).setAsString(primary ? QStringLiteral("Y") : QStringLiteral("N"));
        travelers.fieldByName(QStringLiteral("SortNo")).setAsInteger(sortNo);
        travelers.post();
    }

    static void addComm(DataSet &list, qint64 no, qint64 passengerNo, int type, bool primary, int sortNo = 0)
    {
        list.append();
        list.fieldByName(QStringLiteral("CommNo")).setAsLargeInt(no);
        // Zero leaves the link null, which marks the row as the profile's own. A number marks it
        // as belonging to a traveler, and the removal rules tell the rows apart by this.
        if (passengerNo != 0)
            list.fieldByName(QStringLiteral("Passenger_LinkNo")).setAsLargeInt(passengerNo);
        list.fieldByName(QStringLiteral("CommType_LinkNo")).setAsInteger(type);
        list.fieldByName(QStringLiteral("IsPrimary")).setAsString(primary ? QStringLiteral("Y") : QStringLiteral("N"));
        list.fieldByName(QStringLiteral("SortNo")).setAsInteger(sortNo);
        list.post();
    }

    static void addCard(DataSet &list, qint64 no, qint64 passengerNo, int sortNo)
    {
        list.append();
        list.fieldByName(QStringLiteral("CCNo")).setAsLargeInt(no);
        if (passengerNo != 0)
            list.fieldByName(QStringLiteral("Passenger_LinkNo")).setAsLargeInt(passengerNo);
        list.fieldByName(QStringLiteral("SortNo")).setAsInteger(sortNo);
        list.post();
    }

    // Moves the list's cursor to the row with the given key, so checks on the current row have to
    // come before the first call.
    static QString flagOf(DataSet &list, const char *keyField, qint64 key)
    {
        // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
        // value. If the key is missing, the failure is recorded and the flag is still read from
        // whatever row is current.
        EXPECT_TRUE(list.locate(QString::fromLatin1(keyField), {key})) << keyField << " " << key;
        return list.fieldByName(QStringLiteral("IsPrimary")).asString();
    }

    DataSet main;
    DataSet cards;
    DataSet comms;
    DataSet addresses;
    DataSet addressTypes;
    DataSet travelers;
    DataSet travelerCards;
    DataSet travelerComms;
};

TEST_F(ProfileShape, TravelerCopiesCarryNameAndGroupsNumberedFromThePrimaryTraveler)
{
    // The profile's own row. It stays beside the four copied ones, hence the count of five below.
    addComm(comms, 1, 0, 2, true);
    addTraveler(10, QStringLiteral("A/FIRST"), false);
    addComm(travelerComms, 11, 10, 3, true);
    addCard(travelerCards, 12, 10, 1);
    addTraveler(20, QStringLiteral("B/PRIMARY"), true);
    addComm(travelerComms, 21, 20, 2, false);
    addTraveler(30, QStringLiteral("C/THIRD"), false);
    addComm(travelerComms, 31, 30, 1, false);
    addComm(travelerComms, 32, 30, 4, false);

    // The primary traveler gets group 2 wherever it stands in the list, and the others follow in
    // list order: B/PRIMARY 2, A/FIRST 3, C/THIRD 4. The result is the last group given out.
    EXPECT_EQ(appendTravelerCopies(travelers, travelerCards, travelerComms, cards, comms, true), 4);

    struct Expected { qint64 commNo; QString name; int group; QString primaryTraveler; };
    const Expected expected[] = {{11, QStringLiteral("A/FIRST"), 3, QStringLiteral("N")},
                                 {21, QStringLiteral("B/PRIMARY"), 2, QStringLiteral("Y")},
                                 {31, QStringLiteral("C/THIRD"), 4, QStringLiteral("N")},
                                 {32, QStringLiteral("C/THIRD"), 4, QStringLiteral("N")}};
    EXPECT_EQ(comms.recordCount(), 5);
    // Both rows of C/THIRD expect group 4, since the group belongs to the traveler and not to the
    // single communication.
    for (const Expected &row : expected) {
        SCOPED_TRACE(row.commNo);
        ASSERT_TRUE(comms.locate(QStringLiteral("CommNo"), {row.commNo}));
        EXPECT_EQ(comms.fieldByName(QStringLiteral("TravelerName")).asString(), row.name);
        EXPECT_EQ(comms.fieldByName(QStringLiteral("ExtraSortNo")).asInteger(), row.group);
        EXPECT_EQ(comms.fieldByName(QStringLiteral("ISPRIMPASS")).asString(), row.primaryTraveler);
        // The copies must keep their link, or they could no longer be told from the profile's own
        // rows and removed again.
        EXPECT_FALSE(comms.fieldByName(QStringLiteral("Passenger_LinkNo")).isNull());
    }
    ASSERT_TRUE(cards.locate(QStringLiteral("CCNo"), {12}));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("TravelerName")).asString(), QStringLiteral("A/FIRST"));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("SortNo")).asInteger(), 1);
    // The first traveler is current after the copy, although C/THIRD was added last.
    EXPECT_EQ(travelers.recNo(), 1);
}

TEST_F(ProfileShape, TravelerCopiesWithoutGroupsLeaveTheGroupColumnsEmpty)
{
    addTraveler(10, QStringLiteral("A/ONE"), true);
    addComm(travelerComms, 11, 10, 3, true);

    // The result is 0 although one communication is copied, so it cannot be read as a row count.
    EXPECT_EQ(appendTravelerCopies(travelers, travelerCards, travelerComms, cards, comms, false), 0);

    ASSERT_EQ(comms.recordCount(), 1);
    EXPECT_EQ(comms.fieldByName(QStringLiteral("TravelerName")).asString(), QStringLiteral("A/ONE"));
    // The group column must be null here, not 0.
    EXPECT_TRUE(comms.fieldByName(QStringLiteral("ExtraSortNo")).isNull());
}

TEST_F(ProfileShape, CopiesPassThroughTheListsInsertDefaultsFirst)
{
    int counter = 2;
    qint64 tempKey = -100;
    // The handler sits on the combined list, so adding a card to the traveler's own list below
    // uses up nothing. It captures both counters by reference, which lets the test see that one
    // copy means one insert: the key goes from -100 to -101 and the sort number from 2 to 3.
    cards.setAfterInsert([&](DataSet &row) {
        row.fieldByName(QStringLiteral("CCNo")).setAsLargeInt(--tempKey);
        row.fieldByName(QStringLiteral("SortNo")).setAsInteger(takeNextSortNo(counter));
    });
    addTraveler(10, QStringLiteral("A/ONE"), true);
    addCard(travelerCards, 11, 10, 1);

    appendTravelerCopies(travelers, travelerCards, travelerComms, cards, comms, true);

    // The insert default consumed a key and a sort number; the copy then wrote the traveler's own.
    EXPECT_EQ(tempKey, -101);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(cards.fieldByName(QStringLiteral("CCNo")).asLargeInt(), 11);
    EXPECT_EQ(cards.fieldByName(QStringLiteral("SortNo")).asInteger(), 1);
}

TEST_F(ProfileShape, RemovingCopiesKeepsTheProfilesOwnRows)
{
    // Rows 1 and 4 are the profile's own, row 2 is a copy from traveler 10 and row 3 one from
    // traveler 20.
    addComm(comms, 1, 0, 2, true);
    addComm(comms, 2, 10, 2, true);
    addComm(comms, 3, 20, 2, false);
    addComm(comms, 4, 0, 3, false);

    // Removes row 2 alone; the copy from the other traveler has to survive.
    removeCopiesOfTraveler(comms, 10);
    EXPECT_EQ(comms.recordCount(), 3);
    EXPECT_FALSE(comms.locate(QStringLiteral("CommNo"), {2}));

    // Removes the remaining copy, row 3, whichever traveler it came from, and leaves rows 1 and 4
    // in their old order.
    removeTravelerCopies(comms);
    ASSERT_EQ(comms.recordCount(), 2);
    EXPECT_EQ(comms.valueAt(0, comms.fieldByName(QStringLiteral("CommNo"))).toLongLong(), 1);
    EXPECT_EQ(comms.valueAt(1, comms.fieldByName(QStringLiteral("CommNo"))).toLongLong(), 4);
}

TEST_F(ProfileShape, PrimaryTravelerIsTheFirstFlaggedOneAndSettingItClearsTheOthers)
{
    // An empty traveler list answers -1.
    EXPECT_EQ(primaryTravelerNo(travelers), -1);
    addTraveler(10, QStringLiteral("A"), false);
    addTraveler(20, QStringLiteral("B"), true);
    addTraveler(30, QStringLiteral("C"), true);
    // Traveler 10 becomes current and is not flagged. The lookup has to find 20, the first of two
    // flagged travelers, and leave the cursor on row 1.
    travelers.first();
    EXPECT_EQ(primaryTravelerNo(travelers), 20);
    EXPECT_EQ(travelers.recNo(), 1);

    // Acts on the current row, so this makes traveler 10 primary and must clear both 20 and 30.
    setPrimaryTraveler(travelers);

    EXPECT_EQ(travelers.fieldByName(QStringLiteral("PassengerNo")).asLargeInt(), 10);
    EXPECT_EQ(flagOf(travelers, "PassengerNo", 10), QStringLiteral("Y"));
    EXPECT_EQ(flagOf(travelers, "PassengerNo", 20), QStringLiteral("N"));
    EXPECT_EQ(flagOf(travelers, "PassengerNo", 30), QStringLiteral("N"));
    EXPECT_EQ(primaryTravelerNo(travelers), 10);
}

TEST_F(ProfileShape, PrimaryCommunicationIsOnePerTypeAndProfileLevelLeavesTravelerCopies)
{
    // At profile level row 2, a traveler's copy of the same type, keeps its "Y"; otherwise it is
    // cleared along with row 1.
    struct Case { const char *name; bool profileLevel; QString travelerCopyAfter; };
    const Case cases[] = {{"profile level", true, QStringLiteral("Y")},
                          {"every row", false, QStringLiteral("N")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rule changes the flags, so each case starts from an emptied and refilled list.
        emptyDataSet(comms);
        addComm(comms, 1, 0, 2, true);   // the profile's primary phone
        addComm(comms, 2, 10, 2, true);  // a traveler's primary phone, copied in
        addComm(comms, 3, 0, 3, true);   // an e-mail: another type
        addComm(comms, 4, 0, 2, false);  // becomes primary
        // The current row decides both which row becomes primary and which type is cleared: row 4
        // has type 2, so row 3 with type 3 is left alone.
        ASSERT_TRUE(comms.locate(QStringLiteral("CommNo"), {4}));

        setPrimaryCommunication(comms, c.profileLevel);

        // Checked before flagOf moves the cursor, to show that the rule itself returns to the row
        // it started on.
        EXPECT_EQ(comms.fieldByName(QStringLiteral("CommNo")).asLargeInt(), 4);
        EXPECT_EQ(flagOf(comms, "CommNo", 4), QStringLiteral("Y"));
        EXPECT_EQ(flagOf(comms, "CommNo", 1), QStringLiteral("N"));
        EXPECT_EQ(flagOf(comms, "CommNo", 2), c.travelerCopyAfter);
        EXPECT_EQ(flagOf(comms, "CommNo", 3), QStringLiteral("Y"));
    }
}

TEST_F(ProfileShape, SortCountersOnlyRise)
{
    addCard(cards, 1, 0, 1);
    addCard(cards, 2, 0, 5);
    addCard(cards, 3, 0, 2);
    // A position that the scan for the highest number must restore.
    cards.setRecNo(3);

    // The rows hold 1, 5 and 2. A counter of 0 rises to 5, while a counter already at 9 stays
    // there, so numbers given out earlier are not used again.
    EXPECT_EQ(raisedToMaxSortNo(cards, 0), 5);
    EXPECT_EQ(raisedToMaxSortNo(cards, 9), 9);
    EXPECT_EQ(cards.recNo(), 3);

    int counter = 5;
    raiseSortNo(counter, 3);
    EXPECT_EQ(counter, 5);
    raiseSortNo(counter, 7);
    EXPECT_EQ(counter, 7);
    // Raises the counter first and returns the new value, so 7 gives 8 and the counter is left at
    // 8, the last number taken.
    EXPECT_EQ(takeNextSortNo(counter), 8);
    EXPECT_EQ(counter, 8);

    // A data set that was not opened has no rows to look at, so the counter comes back unchanged.
    DataSet closed;
    EXPECT_EQ(raisedToMaxSortNo(closed, 4), 4);
}

TEST_F(ProfileShape, NewProfileGetsItsDefaultsAndOneAddressOfTypesOneToThree)
{
    qint64 tempKey = -1;
    // The handler must be attached before the default address is added, because it supplies the
    // key and the profile number. The first key is -2, since the counter is lowered from -1 before
    // use.
    addresses.setAfterInsert([&](DataSet &row) {
        row.fieldByName(QStringLiteral("AddressNo")).setAsLargeInt(--tempKey);
        row.fieldByName(QStringLiteral("Profile_LinkNo")).setAsLargeInt(777);
    });
    // The defaults are written into the current row, so the caller puts it into edit state before
    // and posts it after.
    main.edit();
    setNewProfileDefaults(main, 777, QStringLiteral("C"));
    main.post();
    addDefaultAddress(addresses, addressTypes);

    EXPECT_EQ(main.fieldByName(QStringLiteral("ProfileNo")).asLargeInt(), 777);
    EXPECT_EQ(main.fieldByName(QStringLiteral("ProfileType_LinkCode")).asString(), QStringLiteral("C"));
    EXPECT_EQ(main.fieldByName(QStringLiteral("IsActive")).asString(), QStringLiteral("Y"));
    // The stamps are left to the server.
    EXPECT_TRUE(main.fieldByName(QStringLiteral("CreationDate")).isNull());
    EXPECT_TRUE(main.fieldByName(QStringLiteral("ModifyDateTime")).isNull());
    EXPECT_EQ(main.fieldByName(QStringLiteral("UnappliedBalance")).asCurrency(), Currency());
    EXPECT_EQ(main.fieldByName(QStringLiteral("KSNotesBlobType_LinkNo")).asLargeInt(), 2);

    ASSERT_EQ(addresses.recordCount(), 1);
    ASSERT_EQ(addressTypes.recordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(addressTypes.valueAt(row, addressTypes.fieldByName(QStringLiteral("AddrType_LinkNo"))).toInt(),
                  row + 1);
        // The type rows must point to the key that the insert handler gave the address, which is
        // known once the address row has been inserted.
        EXPECT_EQ(addressTypes.valueAt(row, addressTypes.fieldByName(QStringLiteral("Address_LinkNo"))).toLongLong(),
                  -2);
        EXPECT_EQ(addressTypes.valueAt(row, addressTypes.fieldByName(QStringLiteral("Profile_LinkNo"))).toLongLong(),
                  777);
    }
}

TEST_F(ProfileShape, CopyByNameSkipsExcludedNamesWhateverTheirCase)
{
    addTraveler(10, QStringLiteral("A/ONE"), true, 4);
    addTraveler(20, QStringLiteral("B/TWO"), false, 1);
    ASSERT_TRUE(travelers.locate(QStringLiteral("PassengerNo"), {20}));
    DataSet &source = travelers;
    DataSet target;
    // The copy needs two positions in the same list, one on the row read and one on the row
    // written, so a second cursor is opened.
    target.cloneCursor(source, true);
    ASSERT_TRUE(target.locate(QStringLiteral("PassengerNo"), {10}));
    // The copy reads the current row of the source, which must be traveler 20 at this point while
    // the target stands on 10.
    ASSERT_TRUE(source.locate(QStringLiteral("PassengerNo"), {20}));

    target.edit();
    // The excluded names differ in case from the columns IsPrimary and SortNo and must still
    // match. The target takes name and number from traveler 20 but keeps its own "Y" and 4 instead
    // of "N" and 1.
    copyFieldsByName(source, target, {QStringLiteral("isprimary"), QStringLiteral("SORTNO")});
    target.post();

    EXPECT_EQ(target.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("B/TWO"));
    EXPECT_EQ(target.fieldByName(QStringLiteral("PassengerNo")).asLargeInt(), 20);
    EXPECT_EQ(target.fieldByName(QStringLiteral("IsPrimary")).asString(), QStringLiteral("Y"));
    EXPECT_EQ(target.fieldByName(QStringLiteral("SortNo")).asInteger(), 4);
}

} // namespace
