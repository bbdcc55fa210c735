/*
 * Exercises the older profile module end to end against a test database: record operations first,
 * then the questions answered by the server. The fixture empties the tables, seeds the card types
 * and connects a session with full rights, and connectAs swaps session, manager and module for
 * another application type. Static helpers write stored rows with SQL, and the tests drive the
 * module and compare its datasets, its return values and the tables. Temporary keys are negative
 * and are replaced on saving. Traveler rows in the card and communication lists are copies for
 * display, which a save takes out and RefreshTravelerChanges puts back.
 */
#include "features/profiles/client/tdmlocalprofile.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <memory>

namespace {

const qint64 Agency = 1;
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

// Leaves the cursor at the end of the dataset, so checks on the current row have to come before it
// or after a new locate.
QStringList columnOf(DataSet &rows, const char *name)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QLatin1String(name)).asString();
    return values;
}

QString textOf(const DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asString();
}

qint64 numberOf(const DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asLargeInt();
}

// Needs a row that is being edited or appended; a test changing a loaded row calls edit first.
void setValue(DataSet &rows, const char *name, const QVariant &value)
{
    rows.fieldByName(QLatin1String(name)).setValue(value);
}

} // namespace

/// The old profile module connected in process to a fresh agency database.
class TDMLocalProfileTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Link rows go before the rows they point to, for example ADDRINSTANCE before ADDRESS.
        // CARDTYPE is emptied as well because the seeding below inserts fixed numbers.
        for (const char *table : {"CHANGELOG", "CLIENTAGENT", "ADDRINSTANCE", "COMMUNICATION", "CC", "PROFILEPASSENGER",
                                  "PROFILE", "PASSENGER", "ADDRESS", "CARDTYPE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Types 0 and 6 are the ones the card list shows; type 3 is there to be left out.
        for (const char *type : {"(0, 'Credit Card')", "(3, 'Frequent Flyer')", "(6, 'Bank Account')"})
            run(QStringLiteral("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values ") + QLatin1String(type));
        connectAs(2000);
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    /// Connects a session of application type `appType` with every profile right.
    void connectAs(int appType)
    {
        // The old module and connection go before their session is replaced. When called from
        // SetUp there is no module yet and the reset does nothing.
        m_module.reset();
        disconnectClient();
        // The type is part of the session's path, for example /app2000, and also decides which
        // addresses and communications a load shows.
        m_session = makeSession(Agency, QStringLiteral("/app%1").arg(appType), appType);
        TKSUserPermissions &rights = m_session->KSUserPermissions();
        // The two rights are kept apart. The test of a refused save lowers only the second one,
        // which is enough to stop a type C profile.
        rights.SetIndProfileAccessRights(AllRights);
        rights.SetComProfileAccessRights(AllRights);
        // A back-office user who may change profiles.
        m_session->VQZUserPermissions().SetProfilePermissions(2);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        // Only a bare pointer is handed over; the fixture keeps the session alive. The module is
        // created last, on the connected manager.
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TDMLocalProfile>(m_manager.get());
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    static void profile(qint64 profileNo, const char *name, const char *interfaceId = "")
    {
        // The fixed amounts are what later tests expect: rate 1250, outside rate 300, GL number 44
        // and balance 7700. Changing one here breaks the copy test or the server questions.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, NOTES, RATE1, "
                           "OUTSIDERATE, GL_LINKNO, INTERFACEID, UNAPPLIEDBALANCE, AGENCY_LINKNO) values (%1, 'C', "
                           "'%2', 'Ann', 'Pays late', 1250, 300, 44, '%3', 7700, 1)")
                .arg(profileNo)
                .arg(QLatin1String(name), QLatin1String(interfaceId)));
    }

    static void traveler(qint64 passengerNo, const char *name, qint64 profileNo, const char *isPrimary)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, '%2', 1)")
                .arg(passengerNo)
                .arg(QLatin1String(name)));
        // The department is always Sales, so the link test can tell a value kept in the open
        // profile (Board) from one taken over from the other profile.
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, DEPT, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', 'Sales', 1)")
                .arg(profileNo)
                .arg(passengerNo)
                .arg(QLatin1String(isPrimary)));
    }

    /// A card of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void card(qint64 ccNo, qint64 profileNo, qint64 passengerNo, int cardType)
    {
        // An owner of 0 becomes null. The card number repeats the key, so card 3 is stored as N3,
        // the value the log test looks for.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, "
                           "CCDATAMASKED, AGENCY_LINKNO) values (%1, %2, %3, 'N%1', %4, 'N', 1)")
                .arg(ccNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null"))
                .arg(cardType));
    }

    /// A communication of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void comm(qint64 commNo, qint64 profileNo, qint64 passengerNo, int type, const char *isPrimary = "N")
    {
        // Any type can be given, so one helper serves both the types the back office lists and
        // type 5, which it hides.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, "
                           "COMMVALUE, ISPRIMARY, ISVALID, AGENCY_LINKNO) values (%1, %2, %3, %4, 'V%1', '%5', 'Y', 1)")
                .arg(commNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null"))
                .arg(type)
                .arg(QLatin1String(isPrimary)));
    }

    static void address(qint64 addressNo, qint64 profileNo, std::initializer_list<int> types, const char *city = "Oslo")
    {
        // Street and zip are derived from the key, so a copied address can be traced to its
        // source: address 5 has zip Z5.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, ZIP, AGENCY_LINKNO) "
                           "values (%1, %2, '%1 Main St', '%3', 'Z%1', 1)")
                .arg(addressNo)
                .arg(profileNo)
                .arg(QLatin1String(city)));
        // One use row for each type in the list. An address passed with {1, 3} gets two rows that
        // point at the same ADDRESS row.
        for (int type : types)
            run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3, 1)")
                    .arg(profileNo)
                    .arg(type)
                    .arg(addressNo));
    }

    /// Profile 10 with two travelers (ANN primary) and cards and communications on every level.
    static void familyProfile()
    {
        profile(10, "Acme");
        traveler(100, "SMITH/ANN", 10, "Y");
        traveler(101, "SMITH/BOB", 10, "N");
        card(1, 10, 0, 0);
        card(2, 10, 0, 3); // not a card or bank account: not listed
        card(3, 0, 100, 6);
        card(4, 0, 101, 3);
        // Each level has a different case: the profile's own communication 11, Ann's 12 of the
        // same type, and Bob's 13 of type 5.
        comm(11, 10, 0, 2, "Y");
        comm(12, 0, 100, 2, "Y");
        comm(13, 0, 101, 5);
    }

    std::unique_ptr<TDMLocalProfile> m_module;
};

// ---------------------------------------------------------------------------
// Record operations

TEST_F(TDMLocalProfileTest, ANewProfileHasItsDefaultsAndOneAddressServingThreeTypesAndIsSaved)
{
    EXPECT_EQ(m_module->NewProfile(QStringLiteral("C"), true), -2) << "the module's own counter";
    DataSet &main = m_module->GetMainQueryDataset();
    EXPECT_EQ(numberOf(main, "ProfileNo"), -2);
    EXPECT_EQ(textOf(main, "ProfileType_LinkCode"), "C");
    EXPECT_EQ(textOf(main, "IsActive"), "Y");
    // Its stamps are the server's, written when it is saved.
    EXPECT_TRUE(main.fieldByName(QStringLiteral("CreationDate")).isNull());
    EXPECT_TRUE(main.fieldByName(QStringLiteral("ModifyDateTime")).isNull());
    for (const char *zero : {"Rate1", "OutsideRate", "UnappliedBalance"}) {
        // Null is checked apart from the number, so that an empty field cannot pass as a stored 0.
        SCOPED_TRACE(zero);
        EXPECT_FALSE(main.fieldByName(QLatin1String(zero)).isNull());
        EXPECT_EQ(numberOf(main, zero), 0);
    }
    EXPECT_EQ(numberOf(main, "KSNotesBlobType_LinkNo"), 2);

    DataSet &addresses = m_module->ProfileAddressCDS();
    ASSERT_EQ(addresses.recordCount(), 1);
    // Profile and address draw on the same counter, so the address follows -2 with -3.
    EXPECT_EQ(numberOf(addresses, "AddressNo"), -3);
    EXPECT_EQ(numberOf(addresses, "Profile_LinkNo"), -2);
    EXPECT_EQ(textOf(addresses, "PermitMarket"), "N");
    EXPECT_EQ(textOf(addresses, "IsValid"), "Y");
    EXPECT_EQ(columnOf(m_module->ProfileAddressInstanceCDS(), "AddrType_LinkNo"), (QStringList{"1", "2", "3"}));

    setValue(main, "Name", "New Client");
    ASSERT_TRUE(m_module->SaveProfile());
    // After the save the module answers the stored key in place of -2.
    const qint64 saved = m_module->recNo();
    EXPECT_GT(saved, 0);
    EXPECT_EQ(value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(saved)).toString(),
              "New Client");
    EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILE where PROFILENO = %1 and CREATIONDATE is not null "
                                   "and MODIFYDATETIME is not null")
                        .arg(saved)),
              1);
    // Counts a use row only if its profile and its address both lead to the stored profile. A
    // temporary key left in either table would lower the count below 3.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ADDRINSTANCE I join ADDRESS A on A.ADDRESSNO = "
                                   "I.ADDRESS_LINKNO and A.PROFILE_LINKNO = %1 where I.PROFILE_LINKNO = %1")
                        .arg(saved)),
              3);

    // With false the key comes from the database at once, before any save, and the address takes
    // it over.
    const qint64 generated = m_module->NewProfile(QStringLiteral("I"), false);
    EXPECT_GT(generated, saved) << "a generator key";
    EXPECT_EQ(numberOf(m_module->ProfileAddressCDS(), "Profile_LinkNo"), generated);
}

TEST_F(TDMLocalProfileTest, LoadingListsCardsOfTypesZeroAndSixAndAppendsTravelerCopies)
{
    familyProfile();
    EXPECT_EQ(m_module->LoadProfile(10, false), 10);
    EXPECT_EQ(columnOf(m_module->ProfilePassengerCDS(), "Name"), (QStringList{"SMITH/ANN", "SMITH/BOB"}));
    // Of four stored cards, 2 and 4 are of type 3 and drop out. Card 1 is the profile's own and
    // card 3 is Ann's copy.
    EXPECT_EQ(columnOf(m_module->ProfileCCCDS(), "CCNo"), (QStringList{"1", "3"}));
    EXPECT_EQ(columnOf(m_module->ProfileCCCDS(), "TravelerName"), (QStringList{"", "SMITH/ANN"}));
    EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "CommNo"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "TravelerName"), (QStringList{"", "SMITH/ANN", "SMITH/BOB"}));

    // The copies are only shown: an unchanged profile sends nothing.
    const QVariant stamp = value("select MODIFYDATETIME from PROFILE where PROFILENO = 10");
    // False means that there was nothing to send. If the appended copies counted as changes, this
    // would be true and the stamp would move.
    EXPECT_FALSE(m_module->SaveProfile());
    EXPECT_EQ(value("select MODIFYDATETIME from PROFILE where PROFILENO = 10"), stamp);
    EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "CommNo"), QStringList{"11"}) << "the save removed the copies";
    // Without this call the list would keep only the profile's own rows after a save.
    m_module->RefreshTravelerChanges();
    EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "CommNo"), (QStringList{"11", "12", "13"}));
    // Removing and appending copies happens in the dataset alone; the three stored rows remain.
    EXPECT_EQ(count("select count(*) from COMMUNICATION"), 3);
}

TEST_F(TDMLocalProfileTest, TheBackOfficeSeesOnlyThePrimaryAddressAndCommunicationTypesOneToFour)
{
    familyProfile();
    // Address 5 serves type 2 only and address 6 types 1 and 3, so 6 is the primary one.
    address(5, 10, {2});
    address(6, 10, {1, 3});
    struct Case
    {
        int appType;
        QStringList addresses;
        QStringList comms;
    };
    const Case cases[] = {
        {1, {"6"}, {"11", "12"}},
        {2000, {"5", "6"}, {"11", "12", "13"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.appType);
        // Every case gets a fresh module, so no filter set for one application type carries over
        // into the next.
        connectAs(c.appType);
        m_module->LoadProfile(10, false);
        EXPECT_EQ(columnOf(m_module->ProfileAddressCDS(), "AddressNo"), c.addresses);
        EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "CommNo"), c.comms);
    }

    // Without any address the back office filters none; without a primary one it shows none.
    profile(20, "Empty");
    profile(30, "No primary");
    address(7, 30, {2});
    // The loop ended with type 2000, so the back-office session has to be set up again.
    connectAs(1);
    m_module->LoadProfile(20, false);
    // Loading profile 20 must leave the filter off, while profile 30 below has an address of type
    // 2 only and shows an empty list.
    EXPECT_FALSE(m_module->ProfileAddressCDS().filtered());
    m_module->LoadProfile(30, false);
    EXPECT_EQ(m_module->ProfileAddressCDS().recordCount(), 0);
}

TEST_F(TDMLocalProfileTest, CopyProfileTakesTheDescriptiveFieldsAndTheFirstAddress)
{
    profile(10, "Acme", "ACME1");
    address(5, 10, {1}, "Bergen");
    address(6, 10, {2}, "Tromso");
    m_module->NewProfile(QStringLiteral("I"), true);
    m_module->CopyProfile(10);

    DataSet &main = m_module->GetMainQueryDataset();
    EXPECT_EQ(numberOf(main, "ProfileNo"), -2) << "the edited profile keeps its key";
    EXPECT_EQ(textOf(main, "ProfileType_LinkCode"), "C");
    EXPECT_EQ(textOf(main, "Name"), "Acme");
    EXPECT_EQ(textOf(main, "FirstName"), "Ann");
    EXPECT_EQ(textOf(main, "Notes"), "Pays late");
    EXPECT_EQ(numberOf(main, "GL_LinkNo"), 44);
    EXPECT_EQ(numberOf(main, "Rate1"), 1250);
    EXPECT_EQ(numberOf(main, "OutsideRate"), 300);
    EXPECT_EQ(textOf(main, "InterfaceID"), "") << "not copied";

    DataSet &addresses = m_module->ProfileAddressCDS();
    ASSERT_EQ(addresses.recordCount(), 1);
    // Address 5 is taken and 6 is not. The copied row replaces the blank address that the new
    // profile came with, so the count stays at one.
    EXPECT_EQ(textOf(addresses, "City"), "Bergen");
    EXPECT_EQ(textOf(addresses, "Zip"), "Z5");
    EXPECT_EQ(numberOf(addresses, "Profile_LinkNo"), -2);
    // The keys -2 and -3 are already used by the profile and its first address, so the copied one
    // must lie below them.
    EXPECT_LT(numberOf(addresses, "AddressNo"), -3) << "a new temporary key";
    // The copied address serves all three types, though its source served type 1 only.
    EXPECT_EQ(columnOf(m_module->ProfileAddressInstanceCDS(), "AddrType_LinkNo"), (QStringList{"1", "2", "3"}));

    ASSERT_TRUE(m_module->SaveProfile());
    EXPECT_EQ(count("select count(*) from ADDRESS where CITY = 'Bergen'"), 2);
}

TEST_F(TDMLocalProfileTest, PrimaryTravelerAndPrimaryCommunicationAreOneEach)
{
    familyProfile();
    // A second communication of the profile itself, not primary, so that the mark can move from 11
    // to 14.
    comm(14, 10, 0, 2);
    m_module->LoadProfile(10, false);

    DataSet &travelers = m_module->ProfilePassengerCDS();
    ASSERT_TRUE(travelers.locate(QStringLiteral("PassengerNo"), {qint64(101)}));
    // Acts on the current row: Bob gets the mark and Ann loses it, because a profile has one
    // primary traveler.
    m_module->SetPrimaryTraveler(travelers);
    EXPECT_EQ(columnOf(travelers, "IsPrimary"), (QStringList{"N", "Y"}));

    // At profile level the travelers' copies keep their flags.
    DataSet &comms = m_module->ProfileCommCDS();
    ASSERT_TRUE(comms.locate(QStringLiteral("CommNo"), {qint64(14)}));
    m_module->SetPrimaryCommunication(comms, true);
    // The call must leave the cursor on the chosen row. This has to be checked before columnOf
    // moves it.
    EXPECT_EQ(numberOf(comms, "CommNo"), 14);
    EXPECT_EQ(columnOf(comms, "CommNo"), (QStringList{"11", "14", "12", "13"}));
    // In the order of the numbers above: 11 gives up its mark to 14, while Ann's 12 keeps hers.
    EXPECT_EQ(columnOf(comms, "IsPrimary"), (QStringList{"N", "Y", "Y", "N"}));

    ASSERT_TRUE(m_module->SaveProfile());
    // The inner query sorts the numbers so that the joined text can be compared. Ann's 12 is still
    // marked beside the profile's 14.
    EXPECT_EQ(value("select list(COMMNO) from (select COMMNO from COMMUNICATION where ISPRIMARY = 'Y' order by COMMNO)")
                  .toString(),
              "12,14");
    EXPECT_EQ(value("select PASSENGER_LINKNO from PROFILEPASSENGER where ISPRIMARY = 'Y'").toLongLong(), 101);
}

TEST_F(TDMLocalProfileTest, LinkPassengerFillsTheTravelerFromTheOtherProfileAndSavesIt)
{
    familyProfile();
    profile(20, "Beta");
    m_module->LoadProfile(20, false);
    DataSet &travelers = m_module->ProfilePassengerCDS();
    travelers.append();
    setValue(travelers, "PassengerNo", 100);
    setValue(travelers, "Dept", "Board");
    travelers.post();

    // Looks up traveler 100 under profile 10 and fills the row of the open profile 20, leaving the
    // fields that describe the link itself alone.
    m_module->LinkPassenger(10, 100);
    ASSERT_EQ(travelers.recordCount(), 1);
    EXPECT_EQ(textOf(travelers, "Name"), "SMITH/ANN");
    EXPECT_EQ(numberOf(travelers, "Profile_LinkNo"), 20);
    EXPECT_EQ(textOf(travelers, "Dept"), "Board") << "kept";
    // Ann is primary in profile 10, so a Y here would mean that the flag had been copied along.
    EXPECT_EQ(textOf(travelers, "IsPrimary"), "N") << "kept";
    // One stored link to profile 10 plus the one being entered for profile 20.
    EXPECT_EQ(numberOf(travelers, "LinkedProfileCount"), 2);
    EXPECT_EQ(columnOf(m_module->ProfilePassengerCCCDS(), "CCNo"), QStringList{"3"});
    EXPECT_EQ(columnOf(m_module->ProfileCCCDS(), "TravelerName"), QStringList{"SMITH/ANN"});
    EXPECT_EQ(columnOf(m_module->ProfileCommCDS(), "CommNo"), QStringList{"12"});

    // The traveler's stored card and communication come along as copies and stay one row each.
    ASSERT_TRUE(m_module->SaveProfile());
    // The links to profiles 10 and 20. Unlike these, the traveler's card and communication must
    // not be doubled by the save.
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 100"), 2);
    EXPECT_EQ(count("select count(*) from COMMUNICATION where PASSENGER_LINKNO = 100"), 1);
    EXPECT_EQ(count("select count(*) from CC where PASSENGER_LINKNO = 100"), 1);

    // A traveler the other profile does not hold changes nothing.
    m_module->LoadProfile(20, false);
    // Loading again gives a clean state. Traveler 999 is unknown to profile 10, so the current row
    // stays as it is and the save finds no change.
    m_module->LinkPassenger(10, 999);
    EXPECT_EQ(numberOf(m_module->ProfilePassengerCDS(), "LinkedProfileCount"), 2);
    EXPECT_FALSE(m_module->SaveProfile());
}

TEST_F(TDMLocalProfileTest, ASaveWithoutTheWriteRightNamesTheProfileAndTheReason)
{
    profile(10, "Acme");
    m_module->LoadProfile(10, false);
    // The right is taken away after loading, so the refusal has to come from the save itself.
    m_session->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead);
    DataSet &main = m_module->GetMainQueryDataset();
    main.edit();
    setValue(main, "Name", "Changed");
    // Catches the exception and returns its text. The checks look at its start and end and leave
    // open what stands between them.
    const QString failure = failureOf<Exception>([&] { m_module->SaveProfile(); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error Saving Profile: "))) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QStringLiteral("No permission to insert/update profiles."))) << failure.toStdString();
    // The refused change must not have reached the table.
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 10").toString(), "Acme");
}

TEST_F(TDMLocalProfileTest, ViewingACardNumberIsLoggedForTheTravelerAndTheProfile)
{
    familyProfile();
    m_module->LoadProfile(10, false);
    DataSet &cards = m_module->ProfileCCCDS();
    ASSERT_TRUE(cards.locate(QStringLiteral("CCNo"), {qint64(3)}));
    // With both a profile and a traveler given, one view is logged twice, once under each of them.
    EXPECT_EQ(m_module->DecryptCCNo(3, 10, 100, cards), textOf(cards, "NumberDecrypt"));
    ASSERT_TRUE(cards.locate(QStringLiteral("CCNo"), {qint64(1)}));
    // Traveler 0 means the profile's own card, so only the profile gets an entry.
    m_module->DecryptCCNo(1, 10, 0, cards);
    // Puts each entry into one line of text, sorted by table and card number. The two views give
    // three entries: N3 for traveler 100, and N1 and N3 for profile 10.
    EXPECT_EQ(value("select list(TABLENAME || ':' || RECNO || ':' || FIELDNAME || ':' || OLDVALUE, ' ') from "
                    "(select * from CHANGELOG where LOGACTION = 'View Encrypted Field' order by TABLENAME, OLDVALUE)")
                  .toString(),
              "PASSENGER:100:CC No:N3 PROFILE:10:CC No:N1 PROFILE:10:CC No:N3");
}

TEST_F(TDMLocalProfileTest, CardNumbersComeWholeOnlyForAUserWithTheRight)
{
    connectAs(1);
    profile(10, "Acme");
    m_module->LoadProfile(10, false);
    DataSet &cards = m_module->ProfileCCCDS();
    // The card is entered through the module instead of the SQL helper, so the number is stored
    // the way a save stores it.
    cards.append();
    setValue(cards, "CCNumber", "4111111111111111");
    setValue(cards, "CardType_LinkNo", 0);
    cards.post();
    ASSERT_TRUE(m_module->SaveProfile());
    // The expected mask comes from the session itself, so the test does not fix its exact form.
    const QString masked = m_session->MaskNo(QStringLiteral("4111111111111111"), true);

    EXPECT_EQ(m_module->GetCCNumbers(10, 0), masked + "\t" + masked + "\t");
    // Neither saving the card nor reading it masked leaves a log entry.
    EXPECT_EQ(count("select count(*) from CHANGELOG"), 0);
    m_session->VQZUserPermissions().SetEnableViewFullCCNo(true);
    // With the right, the first part holds the whole number and the second stays masked; each part
    // ends with a tab.
    EXPECT_EQ(m_module->GetCCNumbers(10, 0), "4111111111111111\t" + masked + "\t");
    // Only the reading with the whole number is logged, once, under the profile.
    EXPECT_EQ(count("select count(*) from CHANGELOG where TABLENAME = 'PROFILE' and RECNO = 10"), 1);
}

TEST_F(TDMLocalProfileTest, TheAgentOnlyDatasetHoldsOneProfilesClientAgents)
{
    profile(10, "Acme");
    profile(20, "Agent");
    // The agent is itself a profile: 20 is linked to client 10.
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, RATE, AGENCY_LINKNO) values (1, 10, 20, 500, 1)");
    EXPECT_EQ(columnOf(m_module->GetAgentOnlyDataset(10), "Agent_LinkNo"), QStringList{"20"});
    EXPECT_TRUE(m_module->ProfileHasClientAgents(10));

    // Key 0 matches no client and answers an empty dataset.
    EXPECT_EQ(m_module->GetAgentOnlyDataset(0).recordCount(), 0);
    EXPECT_EQ(numberOf(m_module->GetMainQueryDataset(), "ProfileNo"), 10) << "nothing else was loaded";
}

// ---------------------------------------------------------------------------
// Server questions

TEST_F(TDMLocalProfileTest, TheProfileQuestionsAnswerAsTheServerModule)
{
    profile(10, "Acme", "ACME1");
    profile(20, "Beta", "BETA1");
    address(5, 10, {1});
    // The helper leaves state and country empty, but the province question below reads the state.
    run("update ADDRESS set STATE = 'ON', COUNTRY = 'Canada' where ADDRESSNO = 5");

    // BETA1 belongs to profile 20, so it counts as taken when asked for profile 10, even with
    // another type. ACME1 is profile 10's own id and does not.
    EXPECT_TRUE(m_module->CheckInterfaceID(QStringLiteral("BETA1"), QStringLiteral("I"), 10));
    EXPECT_FALSE(m_module->CheckInterfaceID(QStringLiteral("ACME1"), QStringLiteral("C"), 10));
    EXPECT_EQ(m_module->FindProfileByID(QStringLiteral("BETA1"), QStringLiteral("C"), false), 20);
    // An id that no profile holds is answered with -1, not with 0 or an exception.
    EXPECT_EQ(m_module->FindProfileByID(QStringLiteral("NONE"), QStringLiteral("C"), false), -1);
    EXPECT_EQ(m_module->GetUnappliedBalance(10), 7700);
    QString name;
    // The province is the return value and the profile's name comes back through the second
    // argument.
    EXPECT_EQ(m_module->GetProfileProvince(10, name), "ON");
    EXPECT_EQ(name, "Acme");
    // The variables start at 0 and empty, so the expected values can only have been written by the
    // call.
    int rate1 = 0;
    int rate2 = 0;
    QString interfaceId;
    m_module->GetRateInfo(10, rate1, rate2, interfaceId, 1);
    EXPECT_EQ(rate1, 1250);
    EXPECT_EQ(rate2, 300);
    EXPECT_EQ(interfaceId, "ACME1");
    qint64 gl1 = 0;
    qint64 gl2 = 0;
    int gl2Rate = 0;
    qint64 branch = 0;
    // Fills all four arguments, but only the first is compared, since the helper stores just one
    // GL number.
    m_module->GetGLNumbers(10, gl1, gl2, gl2Rate, branch);
    EXPECT_EQ(gl1, 44);
}

