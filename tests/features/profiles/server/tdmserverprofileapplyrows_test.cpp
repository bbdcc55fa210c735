/*
 * Seeds profile tables with SQL, loads a profile into a DataSet, edits its nested rows and applies
 * them through the module, then checks what the database holds. The fixture empties the tables and
 * gives the module a session with full rights before each test, so the helpers can insert fixed
 * keys. Stored results are read back with plain SQL; the traveler test also reloads both profiles
 * through the module. Expected strings depend on the sort order inside each query.
 */
#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmserverprofile.h"

#include "server/recordmoduletest.h"

namespace {

const qint64 Agency = 1;
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

} // namespace

/*
 * Saving rows that the profile editors send in less common shapes: a traveler
 * copied from another profile with its stored rows, and several seasonal
 * addresses on one profile.
 */
class TdmServerProfileApplyRowsTest : public RecordModuleTest<TdmServerProfile>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // The address checks read ADDRINSTANCE without a filter, and the tests insert fixed keys
        // such as 10 and 100, so a leftover row would change a result or clash with a key.
        for (const char *table : {"COMMUNICATION", "CC", "ADDRINSTANCE", "PROFILEPASSENGER", "PROFILE", "PASSENGER",
                                  "ADDRESS", "CARDTYPE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (3, 'Frequent Flyer')");
        m_session = makeSession(Agency);
        TKSUserPermissions &rights = m_session->KSUserPermissions();
        rights.SetIndProfileAccessRights(AllRights);
        rights.SetComProfileAccessRights(AllRights);
        // The module receives a bare pointer while m_session keeps ownership, so the session must
        // outlive the module's use of it.
        m_module.SetDatabaseDM(m_session.get());
    }

    // The name goes between SQL quotes unchanged, so it must not contain an apostrophe. The
    // literal agency 1 has to match Agency, which the session is made with.
    static void profile(qint64 profileNo, const char *name)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', '%2', 1)")
                .arg(profileNo)
                .arg(QLatin1String(name)));
    }

    // The first argument fills both %1 places: address(5, 10) stores number 5 as 'Street 5' on
    // profile 10. No ADDRINSTANCE row is made, so the address has no type until a test gives it
    // one.
    static void address(qint64 addressNo, qint64 profileNo)
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) "
                           "values (%1, %2, 'Street %1', 1)")
                .arg(addressNo)
                .arg(profileNo));
    }
};

TEST_F(TdmServerProfileApplyRowsTest, ATravelerCopiedWithItsStoredCommunicationsAndCardsIsSaved)
{
    profile(10, "Acme");
    profile(20, "Beta");
    run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (100, 'SMITH/ANN', 1)");
    run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
        "values (10, 100, 'Y', 1)");
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, ISVALID, "
        "AGENCY_LINKNO) values (6, 100, 3, 'N', 'ann@example.com', 'Y', 1)");
    run("insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, CCDATAMASKED, AGENCY_LINKNO) "
        "values (5, 100, 'FF5', 3, 'N', 1)");

    // The copy arrives as new rows carrying the stored keys, beside a communication that is new.
    DataSet rows;
    load(rows, qint64(20));
    auto travelers = nested(rows, "PassengerQuery");
    // Traveler 100 is already stored and linked to profile 10, so this row should add a link to
    // profile 20, not a second PASSENGER row. It is added first because the communication and card
    // rows nest under it.
    add(*travelers, {{"PassengerNo", 100}, {"Profile_LinkNo", 20}, {"Name", "SMITH/ANN"}, {"IsPrimary", "N"}});
    // Key 6 is stored with a different value, which lets the check tell an update from a row that
    // was skipped or duplicated.
    add(*nested(*travelers, "PassengerCommQuery"), {{"CommNo", 6},
                                                    {"Passenger_LinkNo", 100},
                                                    {"CommType_LinkNo", 3},
                                                    {"IsPrimary", "N"},
                                                    {"CommValue", "ann.smith@example.com"},
                                                    {"IsValid", "Y"}});
    // No stored row has key -7. The checks find this communication by its value, so they do not
    // depend on the number it is saved under.
    add(*nested(*travelers, "PassengerCommQuery"), {{"CommNo", -7},
                                                    {"Passenger_LinkNo", 100},
                                                    {"CommType_LinkNo", 2},
                                                    {"IsPrimary", "N"},
                                                    {"CommValue", "555-0100"},
                                                    {"IsValid", "Y"}});
    // The card repeats the stored values exactly, so saving it must leave a single CC row.
    add(*nested(*travelers, "PassengerCardQuery"),
        {{"CCNo", 5}, {"Passenger_LinkNo", 100}, {"CCNumber", "FF5"}, {"CardType_LinkNo", 3}, {"CCDataMasked", "N"}});
    apply(rows);

    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 100"), 2);
    // Type 2 sorts before type 3, so the new number comes ahead of the changed mail address.
    EXPECT_EQ(value("select list(COMMVALUE, '|') from (select COMMVALUE from COMMUNICATION "
                    "where PASSENGER_LINKNO = 100 order by COMMTYPE_LINKNO)")
                  .toString(),
              "555-0100|ann.smith@example.com")
        << "the stored communication is the traveler's one row, changed; the new one is added";
    EXPECT_EQ(count("select count(*) from COMMUNICATION where COMMNO = 6"), 1);
    EXPECT_EQ(count("select count(*) from CC where PASSENGER_LINKNO = 100"), 1);

    // Both profiles now show the one traveler with the same rows.
    for (qint64 profileNo : {10, 20}) {
        SCOPED_TRACE(profileNo);
        DataSet loaded;
        load(loaded, profileNo);
        auto shown = nested(loaded, "PassengerQuery");
        // Stops the test here if the traveler is absent or doubled, since the nested reads below
        // need exactly one row.
        ASSERT_EQ(shown->recordCount(), 1);
        EXPECT_EQ(nested(*shown, "PassengerCommQuery")->recordCount(), 2);
        EXPECT_EQ(number(*shown, "LinkedProfileCount"), 2);
    }
}

// Type 4 may occur on several addresses of a profile, each with its own months, while type 1 sits
// on one address at a time. Saving must therefore tell type 4 rows apart by address as well as by
// type.
TEST_F(TdmServerProfileApplyRowsTest, EachOfTwoSeasonalAddressesKeepsItsOwnMonths)
{
    profile(10, "Acme");
    address(5, 10);
    address(6, 10);
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 1, 5, 1)");

    DataSet rows;
    load(rows, qint64(10));
    auto addresses = nested(rows, "AddressQuery");
    // The second value of each pair is used as a field name, so address 5 gets X in JUL7 and
    // address 6 gets X in AUG8.
    for (const auto &[addressNo, month] : {std::pair{qint64(5), "JUL7"}, std::pair{qint64(6), "AUG8"}}) {
        // The nested set belongs to the current address, so the right one must be located before
        // the row is added.
        ASSERT_TRUE(addresses->locate("AddressNo", {addressNo}));
        add(*nested(*addresses, "AddressInstanceQuery"),
            {{"Profile_LinkNo", 10}, {"AddrType_LinkNo", 4}, {"Address_LinkNo", addressNo}, {month, "X"}});
    }
    apply(rows);
    // A null month prints as '-', so 4:5:X- means type 4 on address 5 with JUL7 set and AUG8
    // empty.
    EXPECT_EQ(value("select list(ADDRTYPE_LINKNO || ':' || ADDRESS_LINKNO || ':' || coalesce(JUL7, '-') || "
                    "coalesce(AUG8, '-')) from (select * from ADDRINSTANCE order by ADDRTYPE_LINKNO, ADDRESS_LINKNO)")
                  .toString(),
              "1:5:--,4:5:X-,4:6:-X");

    // A change to one seasonal row leaves the other alone; a primary type still moves.
    load(rows, qint64(10));
    addresses = nested(rows, "AddressQuery");
    ASSERT_TRUE(addresses->locate("AddressNo", {qint64(6)}));
    auto types = nested(*addresses, "AddressInstanceQuery");
    ASSERT_TRUE(types->locate("AddrType_LinkNo", {4}));
    // Address 6 already has AUG8, so adding JUL7 turns 4:6:-X into 4:6:XX.
    types->edit();
    set(*types, "JUL7", "X");
    types->post();
    // Address 5 still holds type 1 and its row is not deleted here; the save itself has to move
    // the type, leaving 1:6 and no 1:5.
    add(*types, {{"Profile_LinkNo", 10}, {"AddrType_LinkNo", 1}, {"Address_LinkNo", 6}});
    apply(rows);
    EXPECT_EQ(value("select list(ADDRTYPE_LINKNO || ':' || ADDRESS_LINKNO || ':' || coalesce(JUL7, '-') || "
                    "coalesce(AUG8, '-')) from (select * from ADDRINSTANCE order by ADDRTYPE_LINKNO, ADDRESS_LINKNO)")
                  .toString(),
              "1:6:--,4:5:X-,4:6:XX");

    // Deleting one seasonal row deletes that row only.
    load(rows, qint64(10));
    addresses = nested(rows, "AddressQuery");
    ASSERT_TRUE(addresses->locate("AddressNo", {qint64(5)}));
    types = nested(*addresses, "AddressInstanceQuery");
    ASSERT_TRUE(types->locate("AddrType_LinkNo", {4}));
    // Profile 10 has type 4 on both addresses, so a delete matched on profile and type alone would
    // also remove 4:6.
    types->deleteRow();
    apply(rows);
    EXPECT_EQ(value("select list(ADDRTYPE_LINKNO || ':' || ADDRESS_LINKNO) from (select * from ADDRINSTANCE "
                    "order by ADDRTYPE_LINKNO, ADDRESS_LINKNO)")
                  .toString(),
              "1:6,4:6");
}
