/*
 * Exercises the profile module against a real test database, from creating, loading, copying and
 * linking profiles to saving them. The fixture empties the tables, connects a session and creates
 * the module. Its static helpers insert stored rows with SQL, past the module. The tests then
 * change the module's datasets and check both what these show and, where a save or a direct link
 * is involved, what the tables hold. New rows carry negative keys until they are saved, and rows
 * of travelers appear in the profile's lists as copies that a save must not store again.
 */
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <QStringList>

#include <memory>

namespace {

const qint64 LocalNewProfileAgency = 1;

// Walks the whole dataset and so moves its cursor to the end. A test that needs a certain current
// row has to position it again afterwards.
QStringList columnOfRows(DataSet &rows, const char *name)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QLatin1String(name)).asString();
    return values;
}

// Reads the current row only, so the caller positions the dataset first.
QString textOfRow(const DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asString();
}

qint64 numberOfRow(const DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asLargeInt();
}

// Writes into the current row. Rows added by the tests are appended first and posted afterwards.
void setRowValue(DataSet &rows, const char *name, const QVariant &value)
{
    rows.fieldByName(QLatin1String(name)).setValue(value);
}

} // namespace

/// The field-defined profile module connected in process to a fresh agency database.
class TDMLocalNewProfileTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Several tests count whole tables, so rows left by an earlier test would break them.
        // ADDRINSTANCE goes before ADDRESS, and PROFILEPASSENGER before PROFILE and PASSENGER, so
        // that link rows go before the rows they point to.
        for (const char *table : {"CHANGELOG", "CLIENTAGENT", "ADDRINSTANCE", "COMMUNICATION", "CC", "PROFILEPASSENGER",
                                  "PROFILE", "PASSENGER", "ADDRESS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(LocalNewProfileAgency, QStringLiteral("/newprofile"));
        m_module = CreateClientDM<TDMLocalNewProfile>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created from the manager, so it is released before the client is
        // disconnected.
        m_module.reset();
        disconnectClient();
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    static void profile(qint64 profileNo, const char *name)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'C', '%2', 1)")
                .arg(profileNo)
                .arg(QLatin1String(name)));
    }

    // Stores the traveler and the link to the profile, not marked as primary. Calling it twice for
    // one traveler would insert the PASSENGER row twice, so a second profile is linked through the
    // module instead.
    static void traveler(qint64 passengerNo, const char *name, qint64 profileNo)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, '%2', 1)")
                .arg(passengerNo)
                .arg(QLatin1String(name)));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, "
                           "AGENCY_LINKNO) values (%1, %2, 'N', 1)")
                .arg(profileNo)
                .arg(passengerNo));
    }

    /// A card of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void card(qint64 ccNo, qint64 profileNo, qint64 passengerNo)
    {
        // The first marker occurs twice and both places take ccNo, so card 3 gets the number
        // XXXX-3. An owner of 0 is written as null, which keeps the card from pointing at a
        // profile or traveler numbered 0.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, "
                           "CCDATAMASKED, AGENCY_LINKNO) values (%1, %2, %3, 'XXXX-%1', 0, 'N', 1)")
                .arg(ccNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null")));
    }

    /// A phone of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void phone(qint64 commNo, qint64 profileNo, qint64 passengerNo, const char *isPrimary)
    {
        // The type is fixed at 2. The value is built from the key, so phone 11 holds V11.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, "
                           "COMMVALUE, ISPRIMARY, ISVALID, AGENCY_LINKNO) values (%1, %2, %3, 2, 'V%1', '%4', 'Y', 1)")
                .arg(commNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null"))
                .arg(QLatin1String(isPrimary)));
    }

    /// Profile 10 with one card and two phones of its own and two travelers with a card and a phone each.
    static void familyProfile()
    {
        // Profile and travelers come first because the cards and phones refer to them. Of the
        // profile's own phones 14 is the primary one, not 11, which gives the primary phone test
        // something to switch.
        profile(10, "Acme");
        traveler(100, "SMITH/ANN", 10);
        traveler(101, "SMITH/BOB", 10);
        card(1, 10, 0);
        card(2, 0, 100);
        card(3, 0, 101);
        phone(11, 10, 0, "N");
        phone(14, 10, 0, "Y");
        phone(12, 0, 100, "Y");
        phone(13, 0, 101, "Y");
    }

    // Owned by the fixture and replaced by the back-office test, which needs a module on another
    // session.
    std::unique_ptr<TDMLocalNewProfile> m_module;
};

TEST_F(TDMLocalNewProfileTest, ANewProfileHasOneAddressServingThreeUsesAndATemporaryKey)
{
    const qint64 key = m_module->NewProfile(QStringLiteral("C"), true);
    // A negative key cannot clash with a stored profile, whose key is positive.
    EXPECT_LE(key, -1);
    DataSet &main = m_module->MainCDS();
    EXPECT_EQ(numberOfRow(main, "profileNo"), key);
    EXPECT_EQ(textOfRow(main, "profileType_LinkCode"), "C");
    DataSet &addresses = m_module->ProfileAddressCDS();
    ASSERT_EQ(addresses.recordCount(), 1);
    EXPECT_LT(numberOfRow(addresses, "addressNo"), 0);
    // The new address already refers to the temporary profile key, so the save can tie the two
    // together.
    EXPECT_EQ(numberOfRow(addresses, "profile_LinkNo"), key);
    EXPECT_EQ(textOfRow(addresses, "permitMarket"), "N");
    EXPECT_EQ(textOfRow(addresses, "isValid"), "Y");
    // One address row, but three use rows of types 1, 2 and 3.
    EXPECT_EQ(columnOfRows(m_module->ProfileAddressInstanceCDS(), "addrType_LinkNo"), (QStringList{"1", "2", "3"}));

    setRowValue(main, "name", "New Client");
    ASSERT_TRUE(m_module->SaveProfile());
    EXPECT_EQ(count("select count(*) from PROFILE where NAME = 'New Client'"), 1);
    // The join goes through the stored profile number, so the count is 3 only if the save replaced
    // the temporary key in the use rows too.
    EXPECT_EQ(count("select count(*) from ADDRINSTANCE I join PROFILE P on P.PROFILENO = I.PROFILE_LINKNO "
                    "where P.NAME = 'New Client'"),
              3);
}

TEST_F(TDMLocalNewProfileTest, TheCardListShowsTheTravelersCardsAndAnUnchangedSaveSendsNone)
{
    familyProfile();
    EXPECT_EQ(m_module->LoadProfile(10, false), 10);
    DataSet &cards = m_module->ProfileCCCDS();
    // Card 1 belongs to the profile and has an empty traveler name; cards 2 and 3 are the copies
    // of Ann's and Bob's.
    EXPECT_EQ(columnOfRows(cards, "CCNo"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columnOfRows(cards, "travelerName"), (QStringList{"", "SMITH/ANN", "SMITH/BOB"}));
    EXPECT_EQ(columnOfRows(m_module->ProfileCommCDS(), "commNo").size(), 4);

    EXPECT_FALSE(m_module->SaveProfile()) << "nothing changed: the apply answers 0";
    EXPECT_EQ(count("select count(*) from CC"), 3);
    // If a copy were saved as a row of profile 10, this count would exceed 1 or the one above
    // would exceed 3.
    EXPECT_EQ(count("select count(*) from CC where PROFILE_LINKNO = 10"), 1) << "no traveler card became the profile's";
}

TEST_F(TDMLocalNewProfileTest, AProfileLevelPrimaryPhoneLeavesTheTravelersPhones)
{
    familyProfile();
    m_module->LoadProfile(10, false);
    DataSet &comms = m_module->ProfileCommCDS();
    ASSERT_TRUE(comms.locate(QStringLiteral("commNo"), {qint64(11)}));
    // Works on the current row, hence the locate above. With the flag true, the choice concerns
    // the profile's own phones: 11 becomes Y and 14 falls back to N, while 12 and 13 stay Y.
    m_module->SetPrimaryCommunication(comms, true);
    QStringList marks;
    for (comms.first(); !comms.eof(); comms.next())
        marks << textOfRow(comms, "commNo") + u'=' + textOfRow(comms, "isPrimary");
    // Sorted so that the check does not depend on the order of the rows.
    marks.sort();
    EXPECT_EQ(marks, (QStringList{"11=Y", "12=Y", "13=Y", "14=N"}));
}

TEST_F(TDMLocalNewProfileTest, ALinkedTravelerIsSavedAsOneLinkRowWithoutADuplicateTraveler)
{
    familyProfile();
    profile(20, "Beta");
    m_module->LoadProfile(20, false);
    DataSet &travelers = m_module->ProfilePassengerCDS();
    travelers.append();
    // Only the number and the department are entered by hand; the remaining fields are left for
    // the link call to fill.
    setRowValue(travelers, "passengerNo", 100);
    setRowValue(travelers, "dept", "Board");
    travelers.post();

    // Fills the traveler's row in the open profile 20 from the data held under profile 10. It adds
    // no second row.
    m_module->LinkPassenger(10, 100);
    ASSERT_EQ(travelers.recordCount(), 1);
    EXPECT_EQ(textOfRow(travelers, "name"), "SMITH/ANN");
    EXPECT_EQ(textOfRow(travelers, "dept"), "Board") << "kept";
    // The link to profile 10 is stored and the one to 20 is still unsaved, yet both count.
    EXPECT_EQ(numberOfRow(travelers, "linkedProfileCount"), 2);
    EXPECT_EQ(columnOfRows(m_module->ProfileCCCDS(), "travelerName"), QStringList{"SMITH/ANN"});

    m_module->SaveProfile();
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 100 and PROFILE_LINKNO = 20"), 1);
    // Still Ann and Bob alone: the save must reuse traveler 100, not insert her again.
    EXPECT_EQ(count("select count(*) from PASSENGER"), 2);
    EXPECT_EQ(count("select count(*) from CC where PASSENGER_LINKNO = 100"), 1);
    EXPECT_EQ(count("select count(*) from COMMUNICATION where PASSENGER_LINKNO = 100"), 1);
}

TEST_F(TDMLocalNewProfileTest, ASilentLinkAddsTheLinkOnceAndTheAgentListFollowsTheClient)
{
    familyProfile();
    profile(20, "Beta");
    m_module->SilentLinkProfilePassenger(20, 100);
    // The repeated call must find the existing link. No SaveProfile follows, so the link is
    // written by the call itself.
    m_module->SilentLinkProfilePassenger(20, 100);
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 20"), 1);

    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (30, 'A', 'Agent', 1)");
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, RATE, AGENCY_LINKNO) values (1, 10, 30, 0, 1)");
    EXPECT_EQ(columnOfRows(m_module->GetAgentOnlyDataset(10), "agent_LinkNo"), QStringList{"30"});
    // Client 0 answers an empty dataset, not the agents of every client.
    EXPECT_EQ(m_module->GetAgentOnlyDataset(0).recordCount(), 0);
}

TEST_F(TDMLocalNewProfileTest, ACopiedProfileTakesTheDescriptiveFieldsAndTheFirstAddress)
{
    profile(10, "Acme");
    // The GL number exceeds the 32-bit range, so a copy through a plain int would change it.
    run("update PROFILE set NOTES = 'Pays late', RATE1 = 1250, GL_LINKNO = 5000000044 where PROFILENO = 10");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (5, 10, '1 Main St', "
        "'Oslo', 1)");

    const qint64 key = m_module->NewProfile(QStringLiteral("I"), true);
    m_module->CopyProfile(10);
    DataSet &main = m_module->MainCDS();
    EXPECT_EQ(textOfRow(main, "name"), "Acme");
    EXPECT_EQ(textOfRow(main, "profileType_LinkCode"), "C");
    EXPECT_EQ(textOfRow(main, "notes"), "Pays late");
    EXPECT_EQ(numberOfRow(main, "rate1"), 1250);
    EXPECT_EQ(numberOfRow(main, "GL_LinkNo"), 5000000044);
    // The copy fills the new profile without taking over the source's key, so saving it cannot
    // overwrite profile 10.
    EXPECT_EQ(numberOfRow(main, "profileNo"), key);
    DataSet &addresses = m_module->ProfileAddressCDS();
    ASSERT_EQ(addresses.recordCount(), 1);
    EXPECT_EQ(textOfRow(addresses, "city"), "Oslo");
    EXPECT_EQ(numberOfRow(addresses, "profile_LinkNo"), key);
    EXPECT_LT(numberOfRow(addresses, "addressNo"), 0);

    ASSERT_TRUE(m_module->SaveProfile());
    // The source's address and its copy: the original must remain beside the new row.
    EXPECT_EQ(count("select count(*) from ADDRESS where CITY = 'Oslo'"), 2);
}

TEST_F(TDMLocalNewProfileTest, TheBackOfficeSeesCardsAndAccountsTheMainAddressAndTheFirstFourCommunicationTypes)
{
    // SetUp has connected an ordinary session. The module goes first, then the connection, and
    // both are rebuilt on a session of application type 1.
    m_module.reset();
    disconnectClient();
    m_session = makeSession(LocalNewProfileAgency, QStringLiteral("/newprofile-backoffice"), 1);
    // A back-office user who may change profiles.
    m_session->VQZUserPermissions().SetProfilePermissions(2);
    m_manager = std::make_unique<TDMAppServerClient>();
    m_manager->Connect();
    // The manager gets a bare pointer, so m_session has to stay alive for as long as the manager
    // uses it.
    m_manager->SetLocalDatabaseConnection(m_session.get());
    m_module = CreateClientDM<TDMLocalNewProfile>(m_manager.get());

    familyProfile();
    run("update CC set CARDTYPE_LINKNO = 3 where CCNO = 3"); // Bob's card is a frequent-flyer number
    // Type 5 lies outside the first four types, so Bob's communication 13 must vanish from the
    // list.
    run("update COMMUNICATION set COMMTYPE_LINKNO = 5 where COMMNO = 13");
    for (const char *address : {"(5, 10, 'Bill-to', 1)", "(6, 10, 'Main', 1)"})
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) values ")
            + QLatin1String(address));
    // The columns are profile, use type, address and agency: address 5 serves type 2 and address 6
    // type 1. Only the latter counts as the main address.
    for (const char *use : {"(10, 2, 5, 1)", "(10, 1, 6, 1)"})
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values ")
            + QLatin1String(use));

    m_module->LoadProfile(10, false);
    EXPECT_EQ(columnOfRows(m_module->ProfileCCCDS(), "CCNo"), (QStringList{"1", "2"}));
    EXPECT_EQ(columnOfRows(m_module->ProfileAddressCDS(), "city"), QStringList{"Main"});
    QStringList comms = columnOfRows(m_module->ProfileCommCDS(), "commNo");
    comms.sort();
    EXPECT_EQ(comms, (QStringList{"11", "12", "14"}));
}
