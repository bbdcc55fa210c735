/*
 * Reads profiles through TdmPNRMergeServer and checks which rows, columns and values come back.
 * The suite's setup inserts the rows of two agencies once; load() then ties the module to a new
 * session and fetches one profile into a packet. The details are datasets nested in fields of that
 * packet's row, and each traveler row has its PNR entries nested one level deeper, so a parent
 * must stand on the right row before nested() is called. Tests that change the shared rows put
 * them back at their end.
 */
#include "data/dataset/dataset.h"
#include "features/rescards/server/tdmpnrmergeserver.h"
#include "data/rijndaelcipher.h"
#include "features/profiles/server/profilewebpassword.h"

#include "server/sessiontestfixture.h"

#include <QBuffer>
#include <QStringList>

namespace {

// The insert statements below spell these two numbers out, so a change here has to be made there
// as well.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// The current row's value of `name` as text, "<null>" for NULL.
QString text(DataSet &rows, const char *name)
{
    const Field &field = rows.fieldByName(QLatin1String(name));
    // NULL gets a text of its own because asString() alone would not tell it from an empty string.
    return field.isNull() ? QStringLiteral("<null>") : field.asString();
}

/// One column of every row of a dataset, in its order.
QStringList column(DataSet &rows, const char *name)
{
    QStringList values;
    // The loop leaves the dataset behind its last row. A caller that wants a field afterwards has
    // to move to a row first, as the tests do with locate().
    for (rows.first(); !rows.eof(); rows.next())
        values << text(rows, name);
    return values;
}

/// "CRS ENTRY" of every PNR entry row, in its order.
QStringList entries(DataSet &rows)
{
    QStringList values;
    // Joins both values to one string, such as "SABRE P0", so a single list comparison covers the
    // system, the entry and their order.
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QStringLiteral("CRS")).asString() + u' '
                + rows.fieldByName(QStringLiteral("ENTRY")).asString();
    return values;
}

} // namespace

class TdmPNRMergeServerTest : public SessionTestFixture
{
protected:
    // GoogleTest calls this once for the whole suite, so the tests share these rows. The inherited
    // setup runs first, before any statement is executed.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // Profile 1 carries the details. Rows called "stray", and card 74, hang on it or on its
        // traveler but belong to agency 2, so they show up if a detail query forgets the agency.
        // Profile 3 and its traveler 53 play the neighbour, and profile 4 has no details. Some
        // rows go in out of order on purpose for the checks: entry 80 comes after 81 and 82, and
        // Golf before Cruises, so insertion order can't pass for sorting.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Agent Ann', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, PRIMARYAGENT_LINKNO, "
                 "WEBID, CREATEBY, AGENCY_LINKNO) values (1, 'C', 'Smith/John', 'John', 'Smith', 2, 'jsmith', 'ANN', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'C', 'Neighbour', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (4, 'C', 'Alone', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9, 'C', 'Elsewhere', 2)",
                 "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (11, 1, '1 Main St', 'Halifax', 1)",
                 "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (12, 1, '2 Home Rd', 'Truro', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (1, 1, 11, 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, BIRTHMDYMONTH, BIRTHMDYDAY, BIRTHMDYYEAR, "
                 "ADDRESS_LINKNO, AGENCY_LINKNO) values (51, 'Smith/John', 'John', 'Smith', 3, 7, 1985, 12, 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (52, 'Smith/Jane', 'Jane', 'Smith', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (53, 'Neighbour/Ned', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, DEPT, SORTNO, AGENCY_LINKNO) values (1, 51, 'Sales', 1, 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (1, 52, 2, 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (3, 53, 1, 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (61, 1, 3, 'john@example.org', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (62, 52, 2, '902-555-0102', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (63, 53, 2, '902-555-0103', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (64, 1, 2, 'stray', 2)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, MERGETOPNR, AGENCY_LINKNO) values (71, 1, 'XXXX1111', 1, 1)",
                 "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, MERGETOPNR, AGENCY_LINKNO) values (72, 51, 'XXXX2222', 2, 1)",
                 "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, AGENCY_LINKNO) values (73, 53, 'XXXX3333', 1)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (74, 1, 'XXXX4444', 2)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (81, 1, 'SABRE', 'P1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (82, 1, 'AMADEUS', 'P2', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (80, 1, 'SABRE', 'P0', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, FIELDGROUP, AGENCY_LINKNO) "
                 "values (83, 1, 51, 'SABRE', 'T1', 'G', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (84, 1, 51, 'AMADEUS', 'T2', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (85, 1, 52, 'SABRE', 'T3', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (86, 1, 'SABRE', 'stray', 2)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (87, 1, 52, 'SABRE', 'stray', 2)",
                 "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (91, 1, 'Golf', 1)",
                 "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (92, 1, 'Cruises', 1)",
                 "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (93, 1, 'Stray', 2)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (95, 3, 1, 'Third', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (96, 1, 1, 'First', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (97, 2, 1, 'Stray', 2)",
             })
            run(QLatin1String(sql));
    }

    // Opens a session for `agency` and fetches one profile into `packet`. It can be called several
    // times in a test, and each call replaces the session.
    void load(DataSet &packet, qint64 profileNo, qint64 agency = Agency)
    {
        // The module lets go of the previous session before it goes.
        if (m_session)
            m_module.SetDatabaseDM(nullptr);
        // Assigning here ends the previous session, which is why the module had to be detached
        // above.
        m_session = makeSession(agency);
        // With every right granted, a missing row in these tests comes from the agency or the
        // profile number and not from a lacking right.
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
        Params params = m_module.GetProviderParams();
        // Only the profile number is passed; the agency reaches the module through its session.
        params.paramByName(QStringLiteral("PROFILENO")).setValue(profileNo);
        m_module.GetRecords(params, packet);
    }

    /// The nested rows of `field` of `master`'s current row.
    static void nested(DataSet &master, const char *field, DataSet &rows)
    {
        // Binds `rows` to the field, so what it shows belongs to the row on which `master` stands
        // at that time.
        rows.setDataSetField(&master.fieldByName(QLatin1String(field)));
    }

    // Members are destroyed in reverse order, so the module goes before the session it points to.
    // Swapping these two lines would turn that round.
    Session m_session;
    TdmPNRMergeServer m_module;
};

TEST_F(TdmPNRMergeServerTest, OneRequestGivesTheProfileWithEveryDetailOfTheSessionsAgency)
{
    DataSet packet;
    load(packet, 1);
    // Stops the test here if the profile is missing, since the nested rows below need a current
    // row.
    ASSERT_EQ(packet.recordCount(), 1);
    EXPECT_EQ(packet.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Smith/John"));
    EXPECT_EQ(packet.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString(), QStringLiteral("C"));
    // The name comes from profile 2, which profile 1 refers to as its primary agent.
    EXPECT_EQ(packet.fieldByName(QStringLiteral("PRIMAGENTNAME")).asString(), QStringLiteral("Agent Ann"));
    EXPECT_EQ(packet.fieldByName(QStringLiteral("WEBID")).asString(), QStringLiteral("jsmith"));
    EXPECT_EQ(packet.fieldByName(QStringLiteral("CREATEBY")).asString(), QStringLiteral("ANN"));

    DataSet addresses, comms, cards, marketing, moreFields, pnrEntries;
    nested(packet, "qAddress", addresses);
    nested(packet, "qComm", comms);
    nested(packet, "qCard", cards);
    nested(packet, "qMarketing", marketing);
    nested(packet, "qMoreField", moreFields);
    nested(packet, "qPNREntry", pnrEntries);

    QStringList cities = column(addresses, "CITY");
    // Sorted by the test because the order of the addresses is not part of what is checked.
    cities.sort();
    EXPECT_EQ(cities, (QStringList{"Halifax", "Truro"}));
    // column() has run to the end of the rows, so the cursor must be put back on an address before
    // its type is read.
    ASSERT_TRUE(addresses.locate(QStringLiteral("CITY"), {QStringLiteral("Halifax")}));
    // Only the Halifax address has an ADDRINSTANCE row, and the type 1 comes from there.
    EXPECT_EQ(addresses.fieldByName(QStringLiteral("ADDRTYPE_LINKNO")).asLargeInt(), 1);

    // The profile's own rows and those of its travelers; never a neighbour's or another agency's.
    QStringList commValues = column(comms, "COMMVALUE");
    commValues.sort();
    // One value hangs on the profile and the other on traveler 52. Left out are number 63, of the
    // neighbour's traveler, and 64, of agency 2.
    EXPECT_EQ(commValues, (QStringList{"902-555-0102", "john@example.org"}));
    QStringList cardNumbers = column(cards, "CCNUMBER");
    cardNumbers.sort();
    // Card 71 belongs to the profile and 72 to traveler 51; 73 is the neighbour's and 74 is agency
    // 2's.
    EXPECT_EQ(cardNumbers, (QStringList{"XXXX1111", "XXXX2222"}));

    // Not sorted by the test, so the module itself has to return the values in this order,
    // although Golf was inserted first.
    EXPECT_EQ(column(marketing, "MARKETINGVALUE"), (QStringList{"Cruises", "Golf"}));
    QStringList more;
    for (moreFields.first(); !moreFields.eof(); moreFields.next())
        more << moreFields.fieldByName(QStringLiteral("MOREFIELDCAT_LINKNO")).asString() + u'='
                + moreFields.fieldByName(QStringLiteral("FIELDVALUE")).asString();
    more.sort();
    // Category 2 was stored for agency 2 only, so it must not appear between these two.
    EXPECT_EQ(more, (QStringList{"1=First", "3=Third"}));
    // Only entries of no traveler, by reservation system, then entry number.
    EXPECT_EQ(entries(pnrEntries), (QStringList{"AMADEUS P2", "SABRE P0", "SABRE P1"}));
}

TEST_F(TdmPNRMergeServerTest, EachTravelerCarriesItsOwnPNREntries)
{
    DataSet packet;
    load(packet, 1);
    DataSet travelers;
    nested(packet, "qPassenger", travelers);
    QStringList travelerNos = column(travelers, "PASSENGERNO");
    travelerNos.sort();
    // Traveler 53 is linked to profile 3 and therefore missing here.
    EXPECT_EQ(travelerNos, (QStringList{"51", "52"}));

    const struct
    {
        qint64 passengerNo;
        // Expected in the order the module returns them. Entry 83 is SABRE T1 and 84 is AMADEUS
        // T2, so the system's name outranks the entry number.
        QStringList entries;
        QString dept;
        QString city;
    } cases[] = {
        {51, {"AMADEUS T2", "SABRE T1"}, QStringLiteral("Sales"), QStringLiteral("Truro")},
        {52, {"SABRE T3"}, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.passengerNo);
        // Moves to the traveler whose columns and nested entries are read next; without it they
        // would be those of another row.
        ASSERT_TRUE(travelers.locate(QStringLiteral("PASSENGERNO"), {c.passengerNo}));
        EXPECT_EQ(travelers.fieldByName(QStringLiteral("DEPT")).asString(), c.dept);
        // Traveler 51 points to address 12, in Truro. Traveler 52 has neither address nor
        // department, and both read as empty text.
        EXPECT_EQ(travelers.fieldByName(QStringLiteral("CITY")).asString(), c.city);
        DataSet travelerEntries;
        nested(travelers, "qPassEntry", travelerEntries);
        // Entry 87 is also stored for traveler 52, but under agency 2, so T3 has to stand alone.
        EXPECT_EQ(entries(travelerEntries), c.entries);
    }
}

// Both texts are made from three number columns. Month 3, day 7 and year 1985 give 0307 and
// 19850307, and a year of 985 is padded to 0985.
TEST_F(TdmPNRMergeServerTest, BirthdaysReadAsZeroPaddedMonthDayAndYearMonthDay)
{
    const struct
    {
        const char *name;
        // The parts are kept as text because they are put into the SQL as they stand, which lets a
        // case write NULL.
        const char *month;
        const char *day;
        const char *year;
        QString monthDay;
        QString yearMonthDay;
    } cases[] = {
        {"one-digit month and day", "3", "7", "1985", QStringLiteral("0307"), QStringLiteral("19850307")},
        {"two-digit month and day", "12", "25", "2001", QStringLiteral("1225"), QStringLiteral("20011225")},
        {"three-digit year", "1", "1", "985", QStringLiteral("0101"), QStringLiteral("09850101")},
        {"no year", "6", "30", "NULL", QStringLiteral("0630"), QStringLiteral("<null>")},
        {"no birthday", "NULL", "NULL", "NULL", QStringLiteral("<null>"), QStringLiteral("<null>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same traveler, so all three parts are set each time and nothing
        // stays from the case before.
        run(QStringLiteral("update PASSENGER set BIRTHMDYMONTH = %1, BIRTHMDYDAY = %2, BIRTHMDYYEAR = %3 "
                           "where PASSENGERNO = 51")
                .arg(QLatin1String(c.month), QLatin1String(c.day), QLatin1String(c.year)));
        DataSet packet;
        // The profile is fetched again after the update, into a new packet, so that the changed
        // birthday is the one read.
        load(packet, 1);
        DataSet travelers;
        nested(packet, "qPassenger", travelers);
        ASSERT_TRUE(travelers.locate(QStringLiteral("PASSENGERNO"), {qint64(51)}));
        EXPECT_EQ(text(travelers, "MONTHDAY"), c.monthDay);
        // A missing year makes only this text NULL; the month and day of 30 June still read as
        // 0630.
        EXPECT_EQ(text(travelers, "YEARMONTHDAY"), c.yearMonthDay);
    }
    // Puts back the birthday given at setup, because the other tests of the suite read the same
    // rows.
    run("update PASSENGER set BIRTHMDYMONTH = 3, BIRTHMDYDAY = 7, BIRTHMDYYEAR = 1985 where PASSENGERNO = 51");
}

// Callers bind to the nested fields by name, so these must exist even if there are no rows to
// show.
TEST_F(TdmPNRMergeServerTest, AProfileWithoutTravelersHasEmptyTravelerRowsOfTheFullShape)
{
    DataSet packet;
    load(packet, 4);
    ASSERT_EQ(packet.recordCount(), 1);
    DataSet travelers;
    nested(packet, "qPassenger", travelers);
    EXPECT_TRUE(travelers.isEmpty());
    // findField gives a null pointer for an unknown name, so this proves the column is defined
    // although no row has a value for it.
    EXPECT_NE(travelers.findField(QStringLiteral("YEARMONTHDAY")), nullptr);
    DataSet travelerEntries;
    // Binds the second level below a dataset without any row, which has to work and show the entry
    // columns.
    nested(travelers, "qPassEntry", travelerEntries);
    EXPECT_TRUE(travelerEntries.isEmpty());
    EXPECT_NE(travelerEntries.findField(QStringLiteral("FIELDGROUP")), nullptr);
}

TEST_F(TdmPNRMergeServerTest, AProfileIsReadOnlyByItsOwnAgency)
{
    // Profile 9 belongs to agency 2 and profile 1 to agency 1, while 99 was never inserted. The
    // last two cases must look alike to the caller: no rows and no error.
    const struct
    {
        const char *name;
        qint64 profileNo;
        qint64 agency;
        int rows;
    } cases[] = {
        {"own profile", 9, OtherAgency, 1},
        {"another agency's profile", 1, OtherAgency, 0},
        {"unknown profile", 99, Agency, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet packet;
        // Each case opens its own session, so the module is moved from one agency to another
        // within the test.
        load(packet, c.profileNo, c.agency);
        EXPECT_EQ(packet.recordCount(), c.rows);
        // The shape is there either way, so that callers can bind the nested rows.
        EXPECT_NE(packet.findField(QStringLiteral("qPNREntry")), nullptr);
    }
}

TEST_F(TdmPNRMergeServerTest, NoSecretLeavesTheServerInClear)
{
    DataSet packet;
    // Run before anything is stored because it opens the session whose cipher key is used to
    // encipher the test values.
    load(packet, 4);
    // Gives the enciphered number as hexadecimal digits, the form that Firebird's x'...' binary
    // literal takes.
    const auto enciphered = [this](const char *number) {
        QBuffer cipher;
        // A QBuffer has to be open before anything can be written to it.
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(QLatin1String(number), m_session->CipherKey128(), cipher);
        return QString::fromLatin1(cipher.data().toHex());
    };
    // Stores a password for the profile, so that an empty value in the packet means it was held
    // back and not that there was none.
    run(QStringLiteral("update PROFILE set WEBPASSWORD = '%1' where PROFILENO = 4")
            .arg(ProfileWebPassword::encipher(QStringLiteral("web#secret"), m_session->CipherKey128())));
    // Two numbers that mask alike and one number stored twice.
    const std::pair<int, const char *> numbers[] = {
        {41, "5412000000001111"}, {42, "5499000000001111"}, {43, "5412000000001111"}};
    for (const auto &[recNo, number] : numbers) {
        // All three cards get the same CCNUMBER text, so only the enciphered number can tell them
        // apart.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, NUMBERENCRYPT, AGENCY_LINKNO) "
                           "values (%1, 4, 'XXXX1111', 0, x'%2', 1)")
                .arg(recNo)
                .arg(enciphered(number)));
    }
    // The first packet was filled before these rows existed, so the profile is read once more.
    load(packet, 4);
    ASSERT_EQ(packet.recordCount(), 1);
    EXPECT_TRUE(packet.fieldByName(QStringLiteral("WEBPASSWORD")).asString().isEmpty());
    DataSet cards;
    nested(packet, "qCard", cards);
    // The enciphered column has to be absent from the packet altogether, not just empty.
    EXPECT_EQ(cards.findField(QStringLiteral("NUMBERENCRYPT")), nullptr);
    // Also fixes the row order, on which the key comparisons by index below depend.
    EXPECT_EQ(column(cards, "CCNO"), (QStringList{"41", "42", "43"}));
    // The short mask keeps the first two and the last four digits, so different numbers can look
    // the same.
    EXPECT_EQ(column(cards, "CCMASKSHORT"), (QStringList{"54-XXXX-1111", "54-XXXX-1111", "54-XXXX-1111"}));
    const QStringList keys = column(cards, "CCNUMBERKEY");
    ASSERT_EQ(keys.size(), 3);
    // Cards 41 and 42 share a mask but not a number, so their keys must differ.
    EXPECT_NE(keys[0], keys[1]);
    // Cards 41 and 43 hold the same number, so an equal key lets a caller recognise the duplicate
    // without seeing it.
    EXPECT_EQ(keys[0], keys[2]);
    // The key must not show the number's leading digits.
    EXPECT_FALSE(keys[0].contains(QStringLiteral("5412")));
    // Profile 4 serves other tests as the one without details, so its cards and its password are
    // removed again.
    run("delete from CC where PROFILE_LINKNO = 4");
    run("update PROFILE set WEBPASSWORD = null where PROFILENO = 4");
}
