/*
 * Tests the server module that loads and saves profile records, mostly through one round trip:
 * rows go in by plain SQL, the module loads them into a DataSet, the test edits that as a client
 * would, applies it, and reads the tables back by SQL. Details such as cards, addresses and
 * travelers are datasets nested in the profile row, and some nest a level deeper. The fixture
 * clears the tables and opens a session with full rights before each test, so tests reuse keys
 * such as 10 and 100 freely. Loading comes first, then saving, then a run over nearly the whole
 * record with keys above 32 bits.
 */
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetstream.h"
#include "data/rijndaelcipher.h"
#include "data/userpermissions.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/profiles/server/tdmserverattachment.h"
#include "features/profiles/server/tdmserverprofile.h"

#include "server/recordmoduletest.h"
#include "server/tdmbasedsupdateprovider.h"

#include <gmock/gmock.h>

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <string_view>

namespace {

// The agency of the fixture's session. traveler(), link() and many inline inserts write it into
// their SQL as a literal 1, so this constant cannot be changed by itself.
const qint64 Agency = 1;
// Owner of rows that the fixture's session must neither see nor change. The wide-key test writes
// it as a literal 2 in its SQL.
const qint64 OtherAgency = 2;
// Starting point for the permission tests, which narrow one profile category to atRead and leave
// the others as they are.
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

} // namespace

// Fixture holding the agency 1 session beside the module under test. The static helpers insert
// rows by SQL alone, while card() and storedNumber() need the module or the session's cipher key
// and are therefore members.
class TdmServerProfileTest : public RecordModuleTest<TdmServerProfile>
{
protected:
    // Link tables are emptied before the tables they point at, for example RESCARDPASSENGERS
    // before RESCARD and ATTACHMENTPROFILE before ATTACHMENT. CHANGELOG is emptied too, because
    // tests compare the absolute number of its entries.
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        for (const char *table : {"RESCARDPASSENGERS", "RESCARD", "ATTACHMENTPROFILE", "ATTACHMENT", "PROFILE", "PASSENGER",
                                  "ADDRESS", "CARDTYPE", "MARKETINGCODE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The type decides how a number is shown: the tests expect type 0 masked by MaskNo, type 6
        // cut to its last four digits as in XXXX-6789, and type 3 left whole.
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card')");
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (6, 'Bank Account')");
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (3, 'Frequent Flyer')");
        // The module gets a plain pointer, and m_session stays the owner. The session must
        // therefore outlive the module's use of it.
        m_session = makeSession(Agency);
        grantAll(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Takes the session as a parameter so that the wide-key test can grant the same rights to a
    // second session of the other agency. With full rights there, an empty result comes from the
    // agency and not from a missing permission.
    static void grantAll(TBaseDatabaseDataModule &session)
    {
        TKSUserPermissions &rights = session.KSUserPermissions();
        rights.SetIndProfileAccessRights(AllRights);
        rights.SetComProfileAccessRights(AllRights);
        rights.SetVenProfileAccessRights(AllRights);
        rights.SetVenProvProfileAccessRights(AllRights);
        rights.SetAgentProfileAccessRights(AllRights);
        rights.SetOthProfileAccessRights(AllRights);
    }

    // Inserts a bare profile with fixed amounts and a web password in clear text, which later
    // tests compare against. Type and name go between quotes as they are, so they must not contain
    // an apostrophe.
    static void profile(qint64 profileNo, const char *type, const char *name, qint64 agency = Agency)
    {
        // Amounts are stored as whole hundredths: 50000 is a limit of 500.00, which the load test
        // reads back as Currency::fromCents(50000). No MODIFYDATETIME is written here, which the
        // lock conflict test builds on.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, WEBPASSWORD, "
                           "UNAPPLIEDBALANCE, CREDITLIMIT, AGENCY_LINKNO) values (%1, '%2', '%3', 'secret', 1000, "
                           "50000, %4)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name))
                .arg(agency));
    }

    /// A traveler with an address of its own, linked to `profileNo`.
    static void traveler(qint64 passengerNo, const char *name, qint64 profileNo, const char *isPrimary = "N")
    {
        // The address key is the traveler's key plus 1000, so traveler 100 lives at address 1100.
        // Tests use that number directly, and the city text tells them whose address they got.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, CITY, AGENCY_LINKNO) values (%1, 'City of %2', 1)")
                .arg(passengerNo + 1000)
                .arg(QLatin1String(name)));
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, '%2', %3, 1)")
                .arg(passengerNo)
                .arg(QLatin1String(name))
                .arg(passengerNo + 1000));
        // The link names the profile and the traveler, so it is inserted after the traveler; the
        // profile must have been created by the caller.
        link(passengerNo, profileNo, isPrimary);
    }

    // Calling this again for the same traveler with another profile makes the traveler shared.
    // Dept and ISPRIMARY belong to the link and not to the traveler, so they can differ from
    // profile to profile.
    static void link(qint64 passengerNo, qint64 profileNo, const char *isPrimary = "N")
    {
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, DEPT, ISPRIMARY, "
                           "AGENCY_LINKNO) values (%1, %2, 'Sales', '%3', 1)")
                .arg(profileNo)
                .arg(passengerNo)
                .arg(QLatin1String(isPrimary)));
    }

    /// A card of a profile (or of a traveler) stored as the module stores it.
    void card(qint64 ccNo, const char *number, int type, qint64 profileNo, qint64 passengerNo = 0)
    {
        // The number takes the module's own save path, so it ends up masked and enciphered; a
        // plain insert would leave NUMBERENCRYPT empty. The profile, and the traveler if one is
        // given, must already exist and be linked.
        DataSet rows;
        load(rows, profileNo);
        std::unique_ptr<DataSet> cards;
        // Declared outside the branch so that the traveler cursor lives, and stays on its row, for
        // as long as the card dataset nested in it is in use.
        std::unique_ptr<DataSet> travelers;
        if (passengerNo > 0) {
            travelers = nested(rows, "PassengerQuery");
            // Nested cards belong to the traveler row the cursor stands on, so the right one has
            // to be located first. A failing ASSERT leaves just this helper, and the calling test
            // carries on.
            ASSERT_TRUE(travelers->locate(QStringLiteral("PassengerNo"), {passengerNo}));
            cards = nested(*travelers, "PassengerCardQuery");
        } else {
            cards = nested(rows, "CardQuery");
        }
        // A card has one owner here: the profile link or the traveler link is set, and the other
        // stays null.
        cards->append();
        set(*cards, "CCNo", ccNo);
        if (passengerNo > 0)
            set(*cards, "Passenger_LinkNo", passengerNo);
        else
            set(*cards, "Profile_LinkNo", profileNo);
        set(*cards, "CCNumber", QLatin1String(number));
        set(*cards, "CardType_LinkNo", type);
        set(*cards, "NameOnAcct", QStringLiteral("J SMITH"));
        // The nested row must be posted before the profile is applied, as an open edit is not yet
        // a finished change.
        cards->post();
        apply(rows);
    }

    QString storedNumber(qint64 ccNo)
    {
        // CCNUMBER holds the display text, so the full number can only be checked by deciphering
        // NUMBERENCRYPT with the key of the session that saved it.
        return DecryptBlobField(value(QStringLiteral("select NUMBERENCRYPT from CC where CCNO=%1").arg(ccNo)),
                                m_session->CipherKey128());
    }
};

// ---------------------------------------------------------------------------
// Loading

TEST_F(TdmServerProfileTest, LoadsOneProfileAsOneRecordWithItsTravelersAndNestedDetails)
{
    profile(10, "C", "Acme Travel");
    profile(20, "C", "Second client");
    profile(30, "C", "Third client");
    // Traveler 100 is linked to profiles 10, 20 and 30 and should report a LinkedProfileCount of
    // 3. Traveler 101 has one link and should report 1.
    traveler(100, "ANN SMITH", 10, "Y");
    link(100, 20);
    link(100, 30);
    traveler(101, "BOB SMITH", 10);
    // Address 7 goes in before address 5, so the expected order 5, 7 comes from the load's sorting
    // and not from the order of insertion.
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (7, 10, 'Second street', 1)");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (5, 10, 'First street', 1)");
    // Both uses go to address 5. Address 7 gets none, which shows that uses are not spread over
    // the sibling rows.
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 1, 5, 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 2, 5, 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (1, 10, 2, '555-0100', 1)");
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (2, 101, 3, 'bob@example.com', 1)");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (40, 4, 'Golf')");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (41, 4, 'Ski')");
    run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (10, 40, 'Y', 1)");
    // An unticked code keeps its row with N. The load must leave it out, so only code 40 is
    // expected.
    run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (10, 41, 'N', 1)");
    run("insert into ITININVREMARKS (ITININVREMARKSNO, DESCRIPTION, PROFILE_LINKNO, AGENCY_LINKNO) "
        "values (60, 'Visa', 10, 1)");
    // The two uses, types 1 and 5, should set two of the three flag columns of the remark; the
    // third, INCINV, stays empty.
    run("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, AGENCY_LINKNO) values (60, 1, 1)");
    run("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, AGENCY_LINKNO) values (60, 5, 1)");
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (70, 10, 20, 1)");
    // A rate row on a client profile, placed there to show that the load ignores it because the
    // profile is not an agent.
    run("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE, AGENCY_LINKNO) "
        "values (10, 1, 500, 1)");
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, AGENCY_LINKNO) values (80, 'passport.pdf', 'PDF', 1)");
    run("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (80, 10, 1)");
    // Cards come last because card() loads profile 10 and looks for traveler 101, so both must be
    // in place. These inner loads also run before the change log is counted at the end.
    card(90, "4111111111111111", 0, 10);
    card(91, "4012888888881881", 0, 10, 101);

    DataSet rows;
    // The last argument is left out in most tests. Here it is set, and a view entry in the change
    // log is expected afterwards.
    load(rows, qint64(10), false, true);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(text(rows, "Name"), "Acme Travel");
    EXPECT_EQ(rows.fieldByName("CreditLimit").asCurrency(), Currency::fromCents(50000));
    // The load says only that a web password is stored.
    EXPECT_EQ(text(rows, "WebPassword"), ProfileWebPassword::SetMarker);

    auto travelers = nested(rows, "PassengerQuery");
    EXPECT_EQ(travelers->recordCount(), 2);
    // The columns checked next come from three tables: Name from the traveler, Dept and IsPrimary
    // from the link to this profile, and the ADDR_ columns from the address, folded into the same
    // row.
    ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(100)}));
    EXPECT_EQ(text(*travelers, "Name"), "ANN SMITH");
    EXPECT_EQ(text(*travelers, "Dept"), "Sales");
    EXPECT_EQ(text(*travelers, "IsPrimary"), "Y");
    EXPECT_EQ(number(*travelers, "LinkedProfileCount"), 3);
    EXPECT_EQ(text(*travelers, "ADDR_City"), "City of ANN SMITH");
    EXPECT_EQ(number(*travelers, "ADDR_AddressNo"), 1100);
    ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(101)}));
    EXPECT_EQ(number(*travelers, "LinkedProfileCount"), 1);
    EXPECT_EQ(column(*nested(*travelers, "PassengerCommQuery"), "CommValue"), QStringList{"bob@example.com"});
    auto travelerCards = nested(*travelers, "PassengerCardQuery");
    ASSERT_EQ(travelerCards->recordCount(), 1);
    // The card row stores just the type number 0; the description is looked up in CARDTYPE, which
    // SetUp filled.
    EXPECT_EQ(text(*travelerCards, "CardTypeDesc"), "Credit Card");

    auto addresses = nested(rows, "AddressQuery");
    EXPECT_EQ(column(*addresses, "AddressNo"), (QStringList{"5", "7"}));
    // Nested uses are read for the current address, so the cursor is set to the first row, address
    // 5, and then moved on to address 7.
    addresses->first();
    EXPECT_EQ(column(*nested(*addresses, "AddressInstanceQuery"), "AddrType_LinkNo"), (QStringList{"1", "2"}));
    addresses->next();
    EXPECT_TRUE(nested(*addresses, "AddressInstanceQuery")->isEmpty());

    EXPECT_EQ(column(*nested(rows, "CommQuery"), "CommValue"), QStringList{"555-0100"});
    auto codes = nested(rows, "ProfileMarketingQuery");
    // Category_LinkNo is not part of the inserted PROFILEMARKETING row. It comes from the
    // marketing code itself, category 4.
    EXPECT_EQ(column(*codes, "Code_LinkNo"), QStringList{"40"});
    EXPECT_EQ(column(*codes, "Category_LinkNo"), QStringList{"4"});
    auto remarks = nested(rows, "ItinInvRemarksQuery");
    ASSERT_EQ(remarks->recordCount(), 1);
    EXPECT_EQ(column(*remarks, "INCINV") + column(*remarks, "INCITIN") + column(*remarks, "INCRCPT"),
              (QStringList{"", "X", "X"}));
    remarks->first();
    EXPECT_EQ(nested(*remarks, "ItinInvRemInstanceQuery")->recordCount(), 2);
    auto agents = nested(rows, "AgentQuery");
    // The agent row stores the number 20, and the name shown is that of profile 20.
    EXPECT_EQ(column(*agents, "Name"), QStringList{"Second client"});
    EXPECT_TRUE(nested(rows, "AgentRateQuery")->isEmpty()) << "agent rates belong to agent profiles";
    auto attachments = nested(rows, "AttachmentQuery");
    ASSERT_EQ(attachments->recordCount(), 1);
    EXPECT_EQ(text(*attachments, "Filename"), "passport.pdf");
    // The file's contents stay behind when the record is loaded. The attachment test further down
    // relies on this when it edits a row without its Data.
    EXPECT_TRUE(attachments->fieldByName("Data").isNull());

    // The two card() calls loaded the same profile without asking for the entry, so the one load
    // that did ask accounts for the single row.
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View' and TABLENAME = 'PROFILE'"), 1);
}

TEST_F(TdmServerProfileTest, LoadsAfterTheFirstGiveTheSameRowsStatesAndNestedRows)
{
    // The first load of a module copies each statement's rows; later ones read them straight into
    // the nested rows. Both must give the same packet, to the row states and the absent nested rows.
    profile(10, "C", "Acme Travel");
    // Three shapes of traveler: 100 has two communications and a card, 101 has nothing, and 102
    // has one of each. A load that hands rows to the wrong parent shows up in one of them.
    traveler(100, "ANN SMITH", 10, "Y");
    traveler(101, "BOB SMITH", 10);
    traveler(102, "CAROL SMITH", 10);
    // Rows of several travelers in one statement, texts with trailing blanks, columns left NULL.
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, DESCRIPTION, "
        "AGENCY_LINKNO) values (1, 100, 2, '555-0100   ', 'desk  ', 1)");
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (2, 102, 3, 'carol@example.com', 1)");
    // Value, type and description are left null. This row must arrive as a second, empty row of
    // traveler 100 and not be dropped.
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (3, 100, 1)");
    // One leading and one trailing blank: the load is expected to cut the trailing one only,
    // giving ' lead'.
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (4, 10, ' lead ', 1)");
    run("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (5, 10, NULL, 1)");
    card(90, "4111111111111111", 0, 10);
    card(91, "4012888888881881", 0, 10, 102);
    card(92, "FF12345678", 3, 10, 100);
    // Limits to the ten-thousandth, one beyond what a double holds exactly.
    run("update CC set CARDLIMIT = 1234.5678 where CCNO = 90");
    run("update CC set CARDLIMIT = 92233720368547.7580 where CCNO = 91");

    // A session holding its connection keeps the module's statements and maps between loads.
    m_session->GrabDatabaseConnection(QStringLiteral("Loads"));
    // Releases the connection when the test ends, including when a failed ASSERT returns early.
    // Grabs are counted, so it releases until the count is back to zero.
    struct Release
    {
        TBaseDatabaseDataModule &session;
        ~Release()
        {
            while (session.DatabaseConnectionCount() > 0)
                session.ReleaseDatabaseConnection(false);
        }
    } release{*m_session};
    // Turns the whole dataset into bytes. Comparing these covers nested rows and row states as
    // well, which a comparison of a few chosen fields would miss.
    const auto streamed = [](const DataSet &rows) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        DataSetStream::saveToStream(rows, buffer);
        return buffer.data();
    };
    // Runs with and without card data, since the two settings return different contents for
    // NumberDecrypt and both must agree between first and later loads.
    for (const bool noCCData : {false, true}) {
        SCOPED_TRACE(noCCData ? "without card data" : "with card data");
        // A new module in each round, so its GetRecords is a first load and provides the expected
        // result. It shares the session with m_module.
        TdmServerProfile firstLoad;
        firstLoad.SetDatabaseDM(m_session.get());
        Params params = firstLoad.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(qint64(10));
        params.paramByName(QStringLiteral("NoCCData")).setValue(noCCData);
        DataSet expected;
        firstLoad.GetRecords(params, expected);

        DataSet rows;
        // Loaded twice on purpose: whatever state m_module was in before, the second call is a
        // later load, and its rows are the ones compared.
        load(rows, qint64(10), noCCData);
        load(rows, qint64(10), noCCData);
        EXPECT_EQ(streamed(rows), streamed(expected));
        // Loading must not leave pending changes behind, or the next save would send rows that
        // nobody edited.
        EXPECT_EQ(rows.changeCount(), 0);

        auto travelers = nested(rows, "PassengerQuery");
        ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(100)}));
        auto comms = nested(*travelers, "PassengerCommQuery");
        // The trailing blanks of '555-0100   ' are gone, and the row without a value appears as an
        // empty text.
        EXPECT_EQ(column(*comms, "CommValue"), (QStringList{"555-0100", ""}));
        EXPECT_EQ(column(*comms, "Description"), (QStringList{"desk", ""}));
        // column() gives an empty text for a null, so the last row, communication 3, is checked
        // separately to make sure its value is null.
        comms->last();
        EXPECT_TRUE(comms->fieldByName("CommValue").isNull());
        EXPECT_EQ(comms->updateStatus(), UpdateStatus::Unmodified);
        EXPECT_EQ(column(*nested(*travelers, "PassengerCardQuery"), "CCNumber"), QStringList{"FF12345678"});
        ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(101)}));
        // Traveler 101 has no communications and stands between two that do, so rows must not slip
        // over from a neighbour.
        EXPECT_TRUE(nested(*travelers, "PassengerCommQuery")->isEmpty());
        ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(102)}));
        EXPECT_EQ(column(*nested(*travelers, "PassengerCommQuery"), "CommValue"), QStringList{"carol@example.com"});
        auto cards = nested(*travelers, "PassengerCardQuery");
        ASSERT_EQ(cards->recordCount(), 1);
        // With NoCCData the display number is null; otherwise it is filled. The enciphered number
        // checked next is null in both rounds.
        EXPECT_EQ(cards->fieldByName("NumberDecrypt").isNull(), noCCData);
        EXPECT_TRUE(cards->fieldByName("NumberEncrypt").isNull());
        // fromRaw counts ten-thousandths, so 92233720368547.7580 becomes 922337203685477580. A
        // detour through double would round the last digits, because values of that size lie 128
        // apart.
        EXPECT_EQ(cards->fieldByName("CardLimit").asCurrency(), Currency::fromRaw(922337203685477580));
        EXPECT_EQ(nested(rows, "CardQuery")->fieldByName("CardLimit").asCurrency(), Currency::fromRaw(12345678));
        EXPECT_EQ(column(*nested(rows, "CommQuery"), "CommValue"), QStringList{" lead"});
        // The MARKETING row has a null value and must still be counted as a row.
        EXPECT_EQ(nested(rows, "MarketingQuery")->recordCount(), 1);
    }
}

TEST_F(TdmServerProfileTest, AWholeNumberTooLargeForItsFieldFailsEveryLoadAlike)
{
    profile(10, "C", "Acme Travel");
    traveler(100, "ANN SMITH", 10);
    // SORTNO starts at 5 so that the first load succeeds. It is raised afterwards to a value the
    // field cannot take.
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMVALUE, SORTNO, AGENCY_LINKNO) "
        "values (1, 100, '555-0100', 5, 1)");
    m_session->GrabDatabaseConnection(QStringLiteral("Loads"));
    // Gives the connection back at the end of the test, also if a load throws outside failureOf.
    struct Release
    {
        TBaseDatabaseDataModule &session;
        ~Release()
        {
            while (session.DatabaseConnectionCount() > 0)
                session.ReleaseDatabaseConnection(false);
        }
    } release{*m_session};
    DataSet rows;
    // This load succeeds, which turns the module's next load into a later one, reading by the
    // other path.
    load(rows, qint64(10));
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so the value fits the
    // table but not the dataset's field.
    run("update COMMUNICATION set SORTNO = 3000000000 where COMMNO = 1");

    TdmServerProfile firstLoad;
    firstLoad.SetDatabaseDM(m_session.get());
    Params params = firstLoad.GetProviderParams();
    params.paramByName(QStringLiteral("RecNo")).setValue(qint64(10));
    // The message of a first load, made by a fresh module, is the yardstick for the later loads
    // below.
    const QString expected = failureOf<Exception>([&] { firstLoad.GetRecords(params, rows); });
    EXPECT_THAT(expected.toStdString(), testing::HasSubstr("SortNo"));
    // Two rounds show that a failed load does not change how the next one fails: both must give
    // the same message as the first load.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(failureOf<Exception>([&] { load(rows, qint64(10)); }), expected);
}

TEST_F(TdmServerProfileTest, CardNumbersLeaveTheServerOnlyMasked)
{
    profile(10, "I", "Ann");
    // One card for each of the three types in CARDTYPE, because the masking differs by type.
    card(90, "4111111111111111", 0, 10);
    card(91, "123456789", 6, 10);
    card(92, "AB123456", 3, 10);
    // The expected mask is taken from the session itself, so the test does not fix its exact
    // layout. The next check makes sure that something really is masked.
    const QString maskedCard = m_session->MaskNo("4111111111111111", true);
    ASSERT_TRUE(maskedCard.contains("XXXX"));
    // In order of card key: 90 is masked, bank account 123456789 keeps its last four digits, and
    // frequent flyer number AB123456 is shown whole.
    const QStringList stored{maskedCard, "XXXX-6789", "AB123456"};
    // CCNumber carries the stored display text in both cases. Only NumberDecrypt depends on the
    // flag: it shows the same masked text, or nothing.
    const struct
    {
        const char *name;
        bool noCCData;
        QStringList shown;
    } cases[] = {
        {"numbers asked for", false, stored},
        {"no card data", true, {"", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, qint64(10), c.noCCData);
        auto cards = nested(rows, "CardQuery");
        // Sorted by key so that the rows line up with the positions in the expected lists.
        cards->setIndexFieldNames("CCNo");
        EXPECT_EQ(column(*cards, "CCNumber"), stored);
        QStringList shown;
        for (cards->first(); !cards->eof(); cards->next()) {
            // The enciphered number must not leave the server, whichever way the flag is set.
            EXPECT_TRUE(cards->fieldByName("NumberEncrypt").isNull());
            shown << text(*cards, "NumberDecrypt");
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(TdmServerProfileTest, TheCardSecurityCodeIsNeitherSentNorOverwrittenBySaves)
{
    profile(10, "I", "Ann");
    traveler(100, "ANN SMITH", 10);
    card(90, "4111111111111111", 0, 10);
    card(91, "5500000000000004", 0, 10, 100);
    // Written by SQL because the loaded dataset has no field through which a client could send the
    // code.
    run("update CC set SECURITYCODE = '123'");

    DataSet rows;
    load(rows, qint64(10));
    auto travelers = nested(rows, "PassengerQuery");
    ASSERT_TRUE(travelers->locate(QStringLiteral("PassengerNo"), {qint64(100)}));
    // Covers a card of the profile and a card of a traveler, as they come from separate nested
    // queries.
    for (const auto &cards : {nested(rows, "CardQuery"), nested(*travelers, "PassengerCardQuery")}) {
        ASSERT_EQ(cards->recordCount(), 1);
        // A negative index means that the field is missing from the dataset altogether, not merely
        // empty.
        EXPECT_LT(cards->fieldDefs().indexOf(QStringLiteral("SecurityCode")), 0);
        // Changing another column makes the save update the card row, which is when a code unknown
        // to the client could be lost.
        cards->edit();
        set(*cards, "NameOnAcct", QStringLiteral("ANN SMITH"));
        cards->post();
    }
    apply(rows);
    // Both cards carry the new name and still have 123, so the update left the column alone.
    EXPECT_EQ(value("select list(NAMEONACCT || '/' || SECURITYCODE) from (select * from CC order by CCNO)").toString(),
              QStringLiteral("ANN SMITH/123,ANN SMITH/123"));
}

TEST_F(TdmServerProfileTest, DetailsFollowTheProfileType)
{
    profile(20, "A", "Agent");
    profile(10, "I", "Client");
    profile(30, "V", "Vendor");
    profile(40, "O", "Other");
    // Each profile gets an agent row, a rate row and a vendor code, whatever its type. The tables
    // are thus equally filled, and differences in the load can come only from the type.
    for (qint64 profileNo : {10, 20, 30, 40}) {
        run(QStringLiteral("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %1, 20, 1)")
                .arg(profileNo));
        run(QStringLiteral("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, 1)")
                .arg(profileNo));
        run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                           "values (%1, 1, 'CODE', 1)")
                .arg(profileNo));
    }
    const struct
    {
        qint64 profileNo;
        // Expected rows per profile: client 10 shows its agent, agent 20 its rates, vendor 30 its
        // code, and profile 40 of type O none of them.
        int agents, rates, codes;
    } cases[] = {{10, 1, 0, 0}, {20, 0, 1, 0}, {30, 0, 0, 1}, {40, 0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNo);
        DataSet rows;
        load(rows, c.profileNo);
        EXPECT_EQ(nested(rows, "AgentQuery")->recordCount(), c.agents);
        EXPECT_EQ(nested(rows, "AgentRateQuery")->recordCount(), c.rates);
        EXPECT_EQ(nested(rows, "VendorTidewireQuery")->recordCount(), c.codes);
    }
}

TEST_F(TdmServerProfileTest, NoRecordWithoutAKeyOrForAnotherAgencysProfile)
{
    profile(10, "C", "Other agency", OtherAgency);
    const struct
    {
        const char *name;
        // An unset key, a key owned by agency 2 and a key that does not exist must look the same
        // to the caller: no row and no error.
        QVariant recNo;
    } cases[] = {{"no key", QVariant()}, {"other agency", qint64(10)}, {"no such profile", qint64(11)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, c.recNo, false, true);
        // Even without a record the dataset is open and has its nested fields. The tests that
        // create a new profile depend on this: they load without a key and append to the result.
        EXPECT_TRUE(rows.isActive());
        EXPECT_EQ(rows.recordCount(), 0);
        EXPECT_NE(rows.findField("PassengerQuery"), nullptr);
    }
    // The loads above asked for a view entry, but nothing was found, so nothing may be logged.
    EXPECT_EQ(count("select count(*) from CHANGELOG"), 0);
}

// ---------------------------------------------------------------------------
// Applying

TEST_F(TdmServerProfileTest, AProfileStampedSinceItsLoadOrOfAnotherAgencyIsRefusedAsALockConflict)
{
    profile(40, "C", "Mine");
    profile(41, "C", "Theirs", OtherAgency);
    // A made-up client time that is far from the test's running time or differs from it, so the
    // stored stamp can be told apart from it.
    const QDateTime sent(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    // Reduces a save to one comparable text: lock conflict, saved, or the message of any other
    // error, so that a wrong kind of failure is visible in the test output.
    const auto refusal = [this](const DataSet &rows) {
        try {
            apply(rows);
        } catch (const std::exception &error) {
            return IsLockConflict(error) ? QStringLiteral("lock conflict") : QString::fromUtf8(error.what());
        }
        return QStringLiteral("saved");
    };

    // Saved elsewhere after this load: the stamp differs and nothing is written.
    DataSet stale;
    load(stale, qint64(40));
    // Only the stamp is changed, not the name, so the refusal must come from comparing stamps and
    // not from a conflict in the edited field.
    run("update PROFILE set MODIFYDATETIME = '2026-01-02 03:04:05.678' where PROFILENO = 40");
    stale.edit();
    set(stale, "Name", "Mine, stale");
    stale.post();
    EXPECT_EQ(refusal(stale), "lock conflict");
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 40").toString(), "Mine");

    // Loaded again: the save goes through, stamped with the server's clock rather than the one the client sent.
    DataSet fresh;
    load(fresh, qint64(40));
    fresh.edit();
    set(fresh, "Name", "Mine, fresh");
    set(fresh, "ModifyDateTime", sent);
    fresh.post();
    EXPECT_EQ(refusal(fresh), "saved");
    // The column carries no time zone, so its date and time are read again as UTC before being
    // compared with the current time. Two minutes leave room for a slow run.
    const QDateTime stamped = value("select MODIFYDATETIME from PROFILE where PROFILENO = 40").toDateTime();
    EXPECT_LE(qAbs(QDateTime(stamped.date(), stamped.time(), QTimeZone::utc()).secsTo(QDateTime::currentDateTimeUtc())),
              120)
        << stamped.toString(Qt::ISODateWithMs).toStdString();

    // A row that names another agency's profile takes nothing of it.
    DataSet forged;
    // Starts from a profile the session may load, then turns the row into one that claims key 41.
    load(forged, qint64(40));
    forged.edit();
    set(forged, "ProfileNo", qint64(41));
    set(forged, "ModifyDateTime", QVariant());
    forged.post();
    // Merging makes key 41 and the empty stamp the row's original values. The edit that follows
    // therefore looks like an ordinary rename of profile 41, and profile() wrote no stamp that
    // could differ, so the agency is what must stop it.
    forged.mergeChangeLog();
    forged.edit();
    set(forged, "Name", "Taken");
    forged.post();
    EXPECT_EQ(refusal(forged), "lock conflict");
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 41").toString(), "Theirs");
}

TEST_F(TdmServerProfileTest, ANewProfileWithTemporaryKeysGetsGeneratorKeysInEveryRow)
{
    DataSet rows;
    // Loading without a key gives an open dataset with no rows, which is how a new profile begins.
    load(rows, QVariant());
    // New rows carry negative keys that hold only within this packet, and children name their
    // parent by them. The save must give out real keys and replace the negative ones wherever they
    // are used.
    rows.append();
    set(rows, "ProfileNo", -1);
    set(rows, "ProfileType_LinkCode", "C");
    set(rows, "Name", "New Corp");
    rows.post();
    auto address = nested(rows, "AddressQuery");
    address->append();
    set(*address, "AddressNo", -2);
    set(*address, "Profile_LinkNo", -1);
    set(*address, "Address1", "1 Main St");
    address->post();
    // This row names two temporary keys at once, profile -1 and address -2, and both have to be
    // replaced.
    auto instance = nested(*address, "AddressInstanceQuery");
    instance->append();
    set(*instance, "Profile_LinkNo", -1);
    set(*instance, "AddrType_LinkNo", 1);
    set(*instance, "Address_LinkNo", -2);
    instance->post();
    auto travelers = nested(rows, "PassengerQuery");
    // The traveler's address travels inside the traveler row under its own temporary key, -4,
    // although it is stored in a separate table.
    travelers->append();
    set(*travelers, "PassengerNo", -3);
    set(*travelers, "Profile_LinkNo", -1);
    set(*travelers, "Name", "ANN NEW");
    set(*travelers, "IsPrimary", "Y");
    set(*travelers, "ADDR_AddressNo", -4);
    set(*travelers, "ADDR_City", "Oslo");
    travelers->post();
    auto travelerComm = nested(*travelers, "PassengerCommQuery");
    travelerComm->append();
    set(*travelerComm, "CommNo", -5);
    set(*travelerComm, "Passenger_LinkNo", -3);
    set(*travelerComm, "CommType_LinkNo", 3);
    set(*travelerComm, "CommValue", "ann@example.com");
    travelerComm->post();
    auto travelerCard = nested(*travelers, "PassengerCardQuery");
    travelerCard->append();
    set(*travelerCard, "CCNo", -6);
    set(*travelerCard, "CCNumber", "AB123");
    set(*travelerCard, "CardType_LinkNo", 3);
    travelerCard->post();
    // Details for which a key and the profile link are enough, handled in one loop. Further
    // columns are left unset.
    const std::pair<const char *, const char *> simpleChildren[] = {
        {"CommQuery", "CommNo"},         {"CardQuery", "CCNo"},
        {"MarketingQuery", "MarketingNo"}, {"ProfileSpecialDateQuery", "SpecialDateNo"},
        {"ProfMoreFieldQuery", "ProfMoreFieldNo"}, {"ProfilePNREntryQuery", "EntryNo"},
        {"TravelCategoryQuery", "TravelCategory_LinkNo"},
    };
    // Six children count down from here, -10 to -15, clear of the keys used above and of -20 and
    // -21 below. TravelCategoryQuery takes the plain value 2, as its column links to a category
    // and is not a key of its own. Its name is compared as a string_view, so by text and not by
    // pointer.
    int temporary = -10;
    for (const auto &[name, key] : simpleChildren) {
        auto child = nested(rows, name);
        child->append();
        set(*child, key, name == std::string_view("TravelCategoryQuery") ? 2 : temporary--);
        set(*child, "Profile_LinkNo", -1);
        child->post();
    }
    auto remarks = nested(rows, "ItinInvRemarksQuery");
    remarks->append();
    set(*remarks, "ItinInvRemarksNo", -20);
    set(*remarks, "Profile_LinkNo", -1);
    set(*remarks, "Description", "Visa");
    remarks->post();
    // The use of the remark refers to its parent by -20, so the remark needs its real key before
    // this row is stored.
    auto remarkUse = nested(*remarks, "ItinInvRemInstanceQuery");
    remarkUse->append();
    set(*remarkUse, "ITININVREMARKS_LINKNO", -20);
    set(*remarkUse, "RESREMARKSTYPE_LINKNO", 1);
    remarkUse->post();
    auto agents = nested(rows, "AgentQuery");
    agents->append();
    set(*agents, "RecNo", -21);
    set(*agents, "Client_LinkNo", -1);
    agents->post();

    // apply() returns the key under which the profile was stored, which must be positive now that
    // -1 has been replaced.
    const qint64 profileNo = apply(rows);
    ASSERT_GT(profileNo, 0);
    EXPECT_EQ(text(rows, "Name"), "New Corp");
    // ADDRESS, COMMUNICATION and CC also receive a row of the traveler in this save. The counts
    // below still expect one row, since those rows carry no profile link.
    for (const char *table : {"ADDRESS", "ADDRINSTANCE", "COMMUNICATION", "CC", "MARKETING", "SPECIALDATE",
                              "PROFMOREFIELD", "PNRENTRY", "PROFILETRVLCAT", "ITININVREMARKS", "PROFILEPASSENGER"}) {
        SCOPED_TRACE(table);
        const QString from = QStringLiteral("select count(*) from ") + QLatin1String(table);
        EXPECT_EQ(count(from + QStringLiteral(" where PROFILE_LINKNO = %1").arg(profileNo)), 1);
        // Catches links left at -1. Rows with a null link do not match <>, so the traveler's own
        // rows do not disturb this count.
        EXPECT_EQ(count(from + QStringLiteral(" where PROFILE_LINKNO <> %1").arg(profileNo)), 0);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from CLIENTAGENT where CLIENT_LINKNO = %1").arg(profileNo)), 1);
    // The client sent neither name; the save fills in both.
    EXPECT_EQ(value("select CREATEBY || '/' || MODIFYBY from PROFILE").toString(), "AGENT1/AGENT1");
    // The join finds a row only if the use now carries the real key of its address. A leftover -2
    // would give 0.
    EXPECT_EQ(count("select count(*) from ADDRINSTANCE I join ADDRESS A on A.ADDRESSNO = I.ADDRESS_LINKNO "
                    "where A.ADDRESS1 = '1 Main St'"),
              1);
    EXPECT_EQ(count("select count(*) from ITININVREMINSTANCE I join ITININVREMARKS R on "
                    "R.ITININVREMARKSNO = I.ITININVREMARKS_LINKNO"),
              1);
    // The save created a single link, so no condition is needed to find the traveler's new key.
    const qint64 passengerNo = value("select PASSENGER_LINKNO from PROFILEPASSENGER").toLongLong();
    EXPECT_GT(passengerNo, 0);
    EXPECT_EQ(value("select A.CITY from PASSENGER P join ADDRESS A on A.ADDRESSNO = P.ADDRESS_LINKNO").toString(),
              "Oslo");
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMMUNICATION where PASSENGER_LINKNO = %1").arg(passengerNo)),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CC where PASSENGER_LINKNO = %1").arg(passengerNo)), 1);
    EXPECT_EQ(count("select count(*) from CC where PROFILE_LINKNO is null"), 1)
        << "a traveler's own card does not become a profile card";
    // The smallest key of each table must be positive, which shows that no temporary key was
    // stored.
    for (const char *key : {"select min(ADDRESSNO) from ADDRESS", "select min(COMMNO) from COMMUNICATION",
                            "select min(CCNO) from CC", "select min(ENTRYNO) from PNRENTRY",
                            "select min(ITININVREMARKSNO) from ITININVREMARKS", "select min(RECNO) from CLIENTAGENT"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(count(QLatin1String(key)), 0);
    }
}

TEST_F(TdmServerProfileTest, ASharedTravelerIsLinkedToASecondProfileAndUnlinkedWithoutLosingIt)
{
    profile(10, "C", "First");
    profile(20, "C", "Second");
    traveler(100, "ANN SMITH", 10);

    // Linking: the client sends the stored traveler as a new row of the second profile.
    DataSet second;
    load(second, qint64(20));
    auto travelers = nested(second, "PassengerQuery");
    // Key 100 and address 1100 are positive and already stored, so the save has to update that
    // traveler and add a link, not insert a second person.
    travelers->append();
    set(*travelers, "PassengerNo", 100);
    set(*travelers, "Profile_LinkNo", 20);
    set(*travelers, "Name", "ANN SMITH-JONES");
    set(*travelers, "ADDR_AddressNo", 1100);
    set(*travelers, "ADDR_City", "City of ANN SMITH");
    set(*travelers, "Dept", "Board");
    travelers->post();
    apply(second);
    EXPECT_EQ(count("select count(*) from PASSENGER"), 1);
    // The name belongs to the shared traveler, so the change made through profile 20 holds for
    // profile 10 as well.
    EXPECT_EQ(value("select NAME from PASSENGER where PASSENGERNO = 100").toString(), "ANN SMITH-JONES");
    DataSet first;
    load(first, qint64(10));
    auto firstTravelers = nested(first, "PassengerQuery");
    ASSERT_EQ(firstTravelers->recordCount(), 1);
    EXPECT_EQ(number(*firstTravelers, "LinkedProfileCount"), 2);
    // The department belongs to the link: profile 10 keeps Sales although profile 20 was saved
    // with Board.
    EXPECT_EQ(text(*firstTravelers, "Dept"), "Sales");

    // Unlinking from one profile keeps the traveler and its address for the other.
    firstTravelers->deleteRow();
    // The client merely deletes the nested row. Whether the traveler itself goes is decided by the
    // save, and here the link to profile 20 still holds it.
    apply(first);
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10"), 0);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 100"), 1);
    EXPECT_EQ(count("select count(*) from ADDRESS where ADDRESSNO = 1100"), 1);

    // Unlinking from the last profile removes the traveler and its address.
    load(second, qint64(20));
    // The reloaded profile has one traveler, so the current row is the one to delete. No other
    // link is left this time.
    nested(second, "PassengerQuery")->deleteRow();
    apply(second);
    EXPECT_EQ(count("select count(*) from PASSENGER"), 0);
    EXPECT_EQ(count("select count(*) from ADDRESS"), 0);
}

TEST_F(TdmServerProfileTest, ATravelerWithAResCardStaysWhenUnlinkedFromItsLastProfile)
{
    profile(10, "C", "First");
    traveler(100, "ANN SMITH", 10);
    run("insert into RESCARD (RESCARDNO, AGENCY_LINKNO) values (1, 1)");
    // This row ties the traveler to a reservation card, which must keep the traveler stored even
    // though no profile links to it any more.
    run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
        "values (1, 1, 100, 1)");
    DataSet rows;
    load(rows, qint64(10));
    nested(rows, "PassengerQuery")->deleteRow();
    apply(rows);
    // The link is gone as asked; the traveler remains because of the card above.
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER"), 0);
    EXPECT_EQ(count("select count(*) from PASSENGER"), 1);
}

TEST_F(TdmServerProfileTest, ClearingATravelersAddressDeletesItAndClearsTheLink)
{
    profile(10, "C", "First");
    traveler(100, "ANN SMITH", 10);
    DataSet rows;
    load(rows, qint64(10));
    auto travelers = nested(rows, "PassengerQuery");
    // traveler() fills no address column but the city, so clearing it leaves an address without
    // contents.
    travelers->edit();
    set(*travelers, "ADDR_City", QVariant());
    travelers->post();
    apply(rows);
    // The link has to be cleared as well as the address deleted, or the traveler would point at a
    // row that no longer exists.
    EXPECT_TRUE(value("select ADDRESS_LINKNO from PASSENGER").isNull());
    EXPECT_EQ(count("select count(*) from ADDRESS"), 0);
}

TEST_F(TdmServerProfileTest, OnePrimaryTravelerPerProfileAndOnePrimaryValuePerOwnerAndType)
{
    profile(10, "C", "First");
    traveler(100, "ANN", 10, "Y");
    traveler(101, "BOB", 10);
    // Three primary values are stored: the profile's type 2, the profile's type 3 and the
    // traveler's type 2. Only the first shares both owner and type with the value added below.
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
        "values (901, 10, 2, 'Y', '555-0001', 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
        "values (902, 10, 3, 'Y', 'mail@example.com', 1)");
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
        "values (903, 100, 2, 'Y', '555-0003', 1)");
    DataSet rows;
    load(rows, qint64(10));
    auto travelers = nested(rows, "PassengerQuery");
    ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(101)}));
    // Only traveler 101 is edited. The packet carries no change for traveler 100, so taking the
    // mark away from it is left to the save.
    travelers->edit();
    set(*travelers, "IsPrimary", "Y");
    travelers->post();
    auto comms = nested(rows, "CommQuery");
    comms->append();
    set(*comms, "CommNo", -1);
    set(*comms, "Profile_LinkNo", 10);
    set(*comms, "CommType_LinkNo", 2);
    set(*comms, "IsPrimary", "Y");
    set(*comms, "CommValue", "555-0002");
    comms->post();
    apply(rows);

    // A list shows a second primary traveler at once: without the clearing it would contain 100
    // beside 101.
    EXPECT_EQ(value("select list(PASSENGER_LINKNO) from PROFILEPASSENGER where ISPRIMARY = 'Y'").toString(), "101");
    const struct
    {
        const char *value;
        const char *isPrimary;
    } cases[] = {
        {"555-0001", "N"},         // the profile's former primary phone
        {"555-0002", "Y"},         // the new primary phone
        {"mail@example.com", "Y"}, // another type
        {"555-0003", "Y"},         // a traveler's phone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(value(QStringLiteral("select ISPRIMARY from COMMUNICATION where COMMVALUE = '%1'")
                            .arg(QLatin1String(c.value)))
                      .toString(),
                  QLatin1String(c.isPrimary));
    }
}

TEST_F(TdmServerProfileTest, AnAddressTypeGivenToAnotherAddressMovesThere)
{
    profile(10, "C", "First");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (5, 10, 'First', 1)");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (6, 10, 'Second', 1)");
    // Address 5 starts out with types 1 and 2, and address 6 has none.
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 1, 5, 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (10, 2, 5, 1)");
    DataSet rows;
    load(rows, qint64(10));
    auto addresses = nested(rows, "AddressQuery");
    ASSERT_TRUE(addresses->locate("AddressNo", {qint64(6)}));
    auto instances = nested(*addresses, "AddressInstanceQuery");
    // Only the new use is sent; the old row that gives type 2 to address 5 is not deleted by the
    // client.
    instances->append();
    set(*instances, "Profile_LinkNo", 10);
    set(*instances, "AddrType_LinkNo", 2);
    set(*instances, "Address_LinkNo", 6);
    instances->post();
    apply(rows);
    // Two pairs are expected: type 1 still at address 5 and type 2 now at address 6. Had the old
    // row stayed, 2:5 would be listed too.
    EXPECT_EQ(value("select list(ADDRTYPE_LINKNO || ':' || ADDRESS_LINKNO) from (select * from ADDRINSTANCE "
                    "order by ADDRTYPE_LINKNO)")
                  .toString(),
              "1:5,2:6");
}

TEST_F(TdmServerProfileTest, UntickingAMarketingCodeKeepsItsRowWithN)
{
    profile(10, "C", "First");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (40, 4, 'Golf')");
    DataSet rows;
    load(rows, qint64(10));
    auto codes = nested(rows, "ProfileMarketingQuery");
    // Ticking a code for the first time adds a row.
    codes->append();
    set(*codes, "Profile_LinkNo", 10);
    set(*codes, "Code_LinkNo", 40);
    set(*codes, "Checked", "Y");
    codes->post();
    apply(rows);
    EXPECT_EQ(value("select CHECKED from PROFILEMARKETING").toString(), "Y");

    load(rows, qint64(10));
    // Unticking reaches the server as a deleted row. The save turns it into an N in the stored row
    // instead of removing it.
    nested(rows, "ProfileMarketingQuery")->deleteRow();
    apply(rows);
    EXPECT_EQ(value("select CHECKED from PROFILEMARKETING").toString(), "N");
    load(rows, qint64(10));
    // A row marked N is hidden from the load, so to the client the code looks as if it had never
    // been ticked.
    EXPECT_TRUE(nested(rows, "ProfileMarketingQuery")->isEmpty());

    codes = nested(rows, "ProfileMarketingQuery");
    // Ticked again as a new row, this time without a value for Checked, which the save must take
    // as Y.
    codes->append();
    set(*codes, "Profile_LinkNo", 10);
    set(*codes, "Code_LinkNo", 40);
    codes->post();
    apply(rows);
    // The list holds a single Y, so the kept row was used again and no second one was added.
    EXPECT_EQ(value("select list(CHECKED) from PROFILEMARKETING").toString(), "Y");
}

TEST_F(TdmServerProfileTest, CardNumbersAreStoredMaskedBesideTheirEncipheredNumber)
{
    profile(10, "I", "Ann");
    card(90, "4111111111111111", 0, 10);
    card(91, "AB123456", 3, 10);
    // The two columns work as a pair: CCNUMBER has the text for display, NUMBERENCRYPT the number
    // that can be recovered. The type 3 number below is displayed unmasked.
    EXPECT_EQ(value("select CCNUMBER from CC where CCNO = 90").toString(), m_session->MaskNo("4111111111111111", true));
    EXPECT_EQ(storedNumber(90), "4111111111111111");
    EXPECT_EQ(value("select CCNUMBER from CC where CCNO = 91").toString(), "AB123456");

    // Changing the expiry only, or the type only, keeps the full number.
    DataSet rows;
    // The loaded CCNumber is the masked text, and it goes back with the row. The save must not
    // take it for a new number and encipher it.
    load(rows, qint64(10));
    auto cards = nested(rows, "CardQuery");
    ASSERT_TRUE(cards->locate("CCNo", {qint64(90)}));
    cards->edit();
    set(*cards, "ExpDate", QDateTime(QDate(2030, 1, 31), QTime()));
    cards->post();
    apply(rows);
    EXPECT_EQ(storedNumber(90), "4111111111111111");
    load(rows, qint64(10));
    // load() fills rows anew, so the card dataset is taken from it again rather than used on from
    // the earlier load.
    cards = nested(rows, "CardQuery");
    ASSERT_TRUE(cards->locate("CCNo", {qint64(90)}));
    cards->edit();
    set(*cards, "CardType_LinkNo", 6);
    cards->post();
    apply(rows);
    // Changing the type from 0 to 6 changes the mask: the last four digits of 4111111111111111
    // give XXXX-1111. The full number stays as it was.
    EXPECT_EQ(value("select CCNUMBER from CC where CCNO = 90").toString(), "XXXX-1111");
    EXPECT_EQ(storedNumber(90), "4111111111111111");

    // A number typed anew replaces both.
    load(rows, qint64(10));
    cards = nested(rows, "CardQuery");
    ASSERT_TRUE(cards->locate("CCNo", {qint64(90)}));
    // The type goes back to 0 together with the new number, so the mask expected at the end is
    // again the one for credit cards.
    cards->edit();
    set(*cards, "CardType_LinkNo", 0);
    set(*cards, "CCNumber", "5555555555554444");
    cards->post();
    apply(rows);
    EXPECT_EQ(storedNumber(90), "5555555555554444");
    EXPECT_EQ(value("select CCNUMBER from CC where CCNO = 90").toString(), m_session->MaskNo("5555555555554444", true));
}

TEST_F(TdmServerProfileTest, AFailingCardUpdateIsReportedAndRollsTheWholeSaveBack)
{
    profile(10, "C", "First");
    traveler(100, "ANN", 10);
    card(90, "4111111111111111", 0, 10, 100);
    DataSet rows;
    load(rows, qint64(10));
    // The profile row gets a valid change of its own, so there is something to undo when the card
    // fails.
    rows.edit();
    set(rows, "Name", "Renamed");
    rows.post();
    auto travelers = nested(rows, "PassengerQuery");
    // The profile has one traveler, so the current row is already the card's owner.
    auto cards = nested(*travelers, "PassengerCardQuery");
    cards->edit();
    set(*cards, "NameOnAcct", "A SMITH");
    cards->post();
    run("delete from CC"); // removed meanwhile by someone else
    // The update finds no card row to change, and this has to be reported as an error instead of
    // passing unnoticed.
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("Error Updating Credit Card"));
    // The rename belongs to the same save and must be undone with it.
    EXPECT_EQ(value("select NAME from PROFILE").toString(), "First");
    // The module also keeps the message, so a caller can ask for it after the exception has been
    // caught.
    EXPECT_THAT(m_module.GetExceptionMsg().toStdString(), ::testing::HasSubstr("Error Updating Credit Card"));
}

TEST_F(TdmServerProfileTest, SavingNeedsTheWriteRightOnTheProfilesType)
{
    profile(10, "V", "Vendor");
    // Takes away write and delete for vendors only; reading is still allowed, so the load below
    // works.
    m_session->KSUserPermissions().SetVenProfileAccessRights(TSecAccessType::atRead);
    DataSet rows;
    load(rows, qint64(10));
    auto comms = nested(rows, "CommQuery");
    // The profile row itself stays unedited. A change to a detail alone must need the write right
    // on the profile's type as well.
    comms->append();
    set(*comms, "CommNo", -1);
    set(*comms, "Profile_LinkNo", 10);
    set(*comms, "CommValue", "555");
    comms->post();
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("No permission to insert/update profiles."));
    EXPECT_EQ(count("select count(*) from COMMUNICATION"), 0);
}

TEST_F(TdmServerProfileTest, AServiceProviderIsGuardedByTheProviderRightsOfItsStoredRow)
{
    // Stored as a vendor; it became a service provider after this workstation loaded it.
    profile(10, "V", "Provider");
    // A reference to the session's own rights object, so changes made through it later in the test
    // apply to the module's next save.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    // Vendor rights stay complete, and only provider rights are cut. A check that goes by the
    // vendor type would therefore let the first save through.
    rights.SetVenProvProfileAccessRights(TSecAccessType::atRead);
    DataSet rows;
    load(rows, qint64(10));
    // Changed after the load, so the loaded rows still describe a plain vendor while the stored
    // row says service provider.
    run("update PROFILE set SERVICEPROVIDERONLY = 'S'");
    // Fetches the nested dataset on each call, as rows is loaded again between the two uses.
    const auto addPhone = [&rows] {
        auto comms = nested(rows, "CommQuery");
        comms->append();
        set(*comms, "CommNo", -1);
        set(*comms, "Profile_LinkNo", 10);
        set(*comms, "CommValue", "555");
        comms->post();
    };
    addPhone();
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("No permission to insert/update profiles."));
    EXPECT_EQ(count("select count(*) from COMMUNICATION"), 0);

    // The provider right, not the vendor right, lets it be saved.
    rights.SetVenProfileAccessRights(TSecAccessType::atRead);
    // The rights are now the other way round, vendor read-only and provider complete, so success
    // can come only from the provider right.
    rights.SetVenProvProfileAccessRights(AllRights);
    load(rows, qint64(10));
    addPhone();
    apply(rows);
    EXPECT_EQ(count("select count(*) from COMMUNICATION"), 1);
}

TEST_F(TdmServerProfileTest, BalancesChangedMeanwhileAndTheWebPasswordAreNotOverwritten)
{
    profile(10, "C", "First");
    DataSet rows;
    load(rows, qint64(10));
    // Only the name is edited. Balance, limit and password are in the loaded row as well, but
    // unchanged.
    rows.edit();
    set(rows, "Name", "Renamed");
    rows.post();
    // Leaves MODIFYDATETIME alone, so the save is not refused as a lock conflict and reaches the
    // question of which columns to write.
    run("update PROFILE set UNAPPLIEDBALANCE = 2500"); // a payment meanwhile
    apply(rows);
    // The new name and the balance of 2500 from the other update stand side by side. The password
    // is still the original text, not the marker that the load puts in its place.
    EXPECT_EQ(value("select NAME || '/' || UNAPPLIEDBALANCE || '/' || CREDITLIMIT || '/' || WEBPASSWORD from PROFILE")
                  .toString(),
              "Renamed/2500/50000/secret");

    // A web password the client sets is written, enciphered.
    load(rows, qint64(10));
    rows.edit();
    set(rows, "WebPassword", "new secret");
    rows.post();
    apply(rows);
    const QString stored = value("select WEBPASSWORD from PROFILE").toString();
    // Two checks together: the stored text differs from what was typed, and it deciphers back to
    // it with the session's key.
    EXPECT_NE(stored, "new secret");
    EXPECT_EQ(ProfileWebPassword::decipher(stored, m_session->CipherKey128()), "new secret");

    // A bank account number is stored masked beside its enciphered number; a save of the masked text keeps both.
    load(rows, qint64(10));
    rows.edit();
    set(rows, "BankAccountNo", "123456789");
    rows.post();
    apply(rows);
    // The masked text keeps the last four digits of 123456789, and the enciphered number must be
    // filled in the same save.
    EXPECT_EQ(count("select count(*) from PROFILE where BANKACCOUNTNO = 'XXXX-6789' and BANKACCOUNTNOENCRYPT is not null"),
              1);
    // Kept for comparison: if the next save enciphered the masked text XXXX-6789, this value would
    // change.
    const QVariant cipher = value("select BANKACCOUNTNOENCRYPT from PROFILE");
    load(rows, qint64(10));
    rows.edit();
    set(rows, "Name", "Renamed again");
    rows.post();
    apply(rows);
    EXPECT_EQ(value("select BANKACCOUNTNOENCRYPT from PROFILE"), cipher);
    EXPECT_EQ(value("select BANKACCOUNTNO from PROFILE").toString(), "XXXX-6789");

    // A limit the client changed is written, unless someone changed it meanwhile.
    load(rows, qint64(10));
    rows.edit();
    rows.fieldByName("CreditLimit").setAsCurrency(Currency::fromCents(70000));
    rows.post();
    apply(rows);
    // 70000 hundredths, that is 700.00, the amount set through fromCents above.
    EXPECT_EQ(count("select CREDITLIMIT from PROFILE"), 70000);
    load(rows, qint64(10));
    rows.edit();
    rows.fieldByName("CreditLimit").setAsCurrency(Currency::fromCents(90000));
    rows.post();
    // The row was loaded with 70000 and is edited to 90000, but 80000 is now stored. Unlike the
    // balance above, this column was changed on both sides, so the save must fail.
    run("update PROFILE set CREDITLIMIT = 80000");
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("changed by another user"));
    EXPECT_EQ(count("select CREDITLIMIT from PROFILE"), 80000);
}

TEST_F(TdmServerProfileTest, AttachmentsAreStoredLinkedAndKeepTheirFileWhenTheirDetailsChange)
{
    profile(10, "C", "First");
    DataSet rows;
    load(rows, qint64(10));
    auto attachments = nested(rows, "AttachmentQuery");
    // A new attachment comes with a temporary key and the file's contents; the link to the profile
    // is made by the save.
    attachments->append();
    set(*attachments, "AttachNo", -1);
    set(*attachments, "Profile_LinkNo", 10);
    set(*attachments, "Filename", "visa.pdf");
    set(*attachments, "Data", QByteArray("PDF"));
    attachments->post();
    apply(rows);
    // 2000 and 1 were not sent by the client, so the save adds them. The join shows that the link
    // uses the attachment's real key.
    EXPECT_EQ(value("select A.APPTYPE_OWNER || '/' || A.ATTACHTYPE || '/' || A.FILENAME from ATTACHMENT A join "
                    "ATTACHMENTPROFILE P on P.ATTACHMENT_LINKNO = A.ATTACHNO and P.PROFILE_LINKNO = 10")
                  .toString(),
              "2000/1/visa.pdf");
    EXPECT_GT(count("select ATTACHNO from ATTACHMENT"), 0);

    load(rows, qint64(10));
    attachments = nested(rows, "AttachmentQuery");
    // The loaded row has no file contents, as Data comes back null. Saving a new description must
    // not write that null over the file.
    attachments->edit();
    set(*attachments, "Description", "Visa copy");
    attachments->post();
    apply(rows);
    EXPECT_EQ(value("select DATA from ATTACHMENT").toByteArray(), QByteArray("PDF"));

    load(rows, qint64(10));
    // No other profile uses this attachment, so deleting its row removes the link and the stored
    // file as well.
    nested(rows, "AttachmentQuery")->deleteRow();
    apply(rows);
    EXPECT_EQ(count("select count(*) from ATTACHMENTPROFILE"), 0);
    EXPECT_EQ(count("select count(*) from ATTACHMENT"), 0);
}

// ---------------------------------------------------------------------------
// Wide keys and the largest amounts

TEST_F(TdmServerProfileTest, WideKeysAndTheLargestAmountsComeBackAsSavedAndStayWithTheirAgency)
{
    constexpr qint64 Wide = 3'000'000'001; // above 2^31
    // 92,233,720,368.54 and its negative. Counted in hundredths, this is far outside the 32-bit
    // range and still exact.
    const Currency largest = Currency::fromCents(9'223'372'036'854);
    const Currency lowest = Currency::fromCents(-9'223'372'036'854);

    // Another agency's profile with a card and a traveler, all under wide keys.
    const qint64 foreign = Wide + 900;
    // Foreign keys start 900 above Wide, clear of the offsets used for the agency's own record.
    profile(foreign, "C", "Other agency", OtherAgency);
    run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDLIMIT, AGENCY_LINKNO) values (%1, %2, "
                       "'AB1', 5, 2)")
            .arg(Wide + 901)
            .arg(foreign));
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'FOREIGN', 2)")
            .arg(Wide + 902));
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (%1, %2, "
                       "2)")
            .arg(foreign)
            .arg(Wide + 902));
    // Puts the other agency's balance, limit, card and traveler into one text, to be compared
    // before and after. A null in any part would make the whole text null, so the inserts above
    // fill each of these columns.
    const QString foreignRows = QStringLiteral(
        "select P.NAME || '/' || P.UNAPPLIEDBALANCE || '/' || P.CREDITLIMIT || '/' || C.CCNUMBER || '/' || "
        "C.CARDLIMIT || '/' || X.NAME from PROFILE P join CC C on C.PROFILE_LINKNO = P.PROFILENO join PROFILEPASSENGER "
        "L on L.PROFILE_LINKNO = P.PROFILENO join PASSENGER X on X.PASSENGERNO = L.PASSENGER_LINKNO where P.PROFILENO "
        "= %1")
                                       .arg(foreign);
    const QString foreignBefore = value(foreignRows).toString();
    // Makes sure that the joins found the rows; otherwise two empty texts would match at the end
    // and prove nothing.
    ASSERT_FALSE(foreignBefore.isEmpty());
    // Rows the record's lookups and links find: a provider, an agent, a vendor and a marketing code.
    profile(Wide + 50, "S", "Provider");
    // The offsets 6, 161, 230 and 50 match the links in the cases below, such as
    // PrimaryAgent_LinkNo with wide(6).
    profile(Wide + 6, "A", "Primary agent");
    profile(Wide + 161, "A", "Client agent");
    profile(Wide + 230, "V", "Preferred vendor");
    run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (%1, %2, 'Golf')")
            .arg(Wide + 60)
            .arg(Wide + 61));

    // One field with the value to save first and, if set, the value for the second save. The
    // comparison falls back to the first value when there is no second.
    struct Value
    {
        const char *field;
        QVariant saved;
        QVariant changed = {}; ///< for the second save; invalid: left as saved
    };
    // One dataset row to be filled and checked. Parents must stand before their nested cases,
    // because the path leads through rows that earlier cases have appended.
    struct Case
    {
        const char *path; ///< nested datasets from the profile row down, "/" between; empty for the row itself
        std::vector<Value> values;
    };
    // Offsets differ from link to link, so a value that lands in the wrong column or is cut to 32
    // bits no longer matches.
    const auto wide = [](qint64 offset) { return QVariant(Wide + offset); };
    const QVariant money = QVariant::fromValue(largest);
    const QVariant changedMoney = QVariant::fromValue(lowest);
    // Keys here are positive, unlike the temporary ones of a new client record, and are expected
    // to be stored as given. Offsets that repeat are meant as links: 0 is the profile, 120 its
    // address and 200 its traveler.
    const Case cases[] = {
        {"",
         {{"ProfileNo", wide(0)}, {"ProfileType_LinkCode", "C"}, {"AirlineNo", wide(1)}, {"GL_LinkNo", wide(2)},
          {"GL2_LinkNo", wide(3)}, {"GLBranch_LinkNo", wide(4)}, {"Branch_LinkNo", wide(5)},
          {"PrimaryAgent_LinkNo", wide(6)}, {"KSNotesBlobType_LinkNo", wide(7)}, {"KSPLookupItem_LinkNo", wide(8)},
          {"PrivLabel_LinkNo2", wide(9)}, {"Seg_LinkNo2", wide(10)},
          {"UnappliedBalance", money, changedMoney}, {"CreditLimit", money, changedMoney}}},
        {"CardQuery",
         {{"CCNo", wide(100)}, {"Profile_LinkNo", wide(0)}, {"CCNumber", "AB123"}, {"CardType_LinkNo", wide(101)},
          {"CardLimit", money, changedMoney}}},
        {"CommQuery",
         {{"CommNo", wide(110)}, {"Profile_LinkNo", wide(0)}, {"CommType_LinkNo", wide(111)},
          {"SOCMedSubType_LinkNo", wide(112)}}},
        {"AddressQuery", {{"AddressNo", wide(120)}, {"Profile_LinkNo", wide(0)}, {"City", "Oslo"}}},
        {"AddressQuery/AddressInstanceQuery",
         {{"Profile_LinkNo", wide(0)}, {"AddrType_LinkNo", wide(121)}, {"Address_LinkNo", wide(120)}}},
        {"ProfileSpecialDateQuery",
         {{"SpecialDateNo", wide(130)}, {"Profile_LinkNo", wide(0)}, {"Passenger_LinkNo", wide(200)},
          {"SpecialDateType_LinkNo", wide(131)}}},
        {"MarketingQuery",
         {{"MarketingNo", wide(140)}, {"Profile_LinkNo", wide(0)}, {"MarketingType_LinkNo", wide(141)}}},
        {"TravelCategoryQuery", {{"Profile_LinkNo", wide(0)}, {"TravelCategory_LinkNo", wide(150)}}},
        {"AgentQuery",
         {{"RecNo", wide(160)}, {"Client_LinkNo", wide(0)}, {"Agent_LinkNo", wide(161)},
          {"Amount", money, changedMoney}}},
        {"AttachmentQuery", {{"AttachNo", wide(170)}, {"Filename", "visa.pdf"}}},
        {"ProfileMarketingQuery",
         {{"Profile_LinkNo", wide(0)}, {"Code_LinkNo", wide(60)}, {"Category_LinkNo", wide(61)}}},
        {"ProfMoreFieldQuery",
         {{"ProfMoreFieldNo", wide(180)}, {"MoreFieldCat_LinkNo", wide(181)}, {"Profile_LinkNo", wide(0)}}},
        {"ItinInvRemarksQuery",
         {{"ItinInvRemarksNo", wide(190)}, {"Branch_LinkNo", wide(191)}, {"Profile_LinkNo", wide(0)}}},
        {"ItinInvRemarksQuery/ItinInvRemInstanceQuery",
         {{"ITININVREMARKS_LINKNO", wide(190)}, {"RESREMARKSTYPE_LINKNO", wide(192)}}},
        {"ProfProvLinkQuery", {{"Profile_LinkNo", wide(0)}, {"Provider_LinkNo", wide(50)}}},
        {"ProfilePNREntryQuery", {{"EntryNo", wide(195)}, {"Profile_LinkNo", wide(0)}, {"Branch_LinkNo", wide(196)}}},
        {"PassengerQuery",
         {{"PassengerNo", wide(200)}, {"Profile_LinkNo", wide(0)}, {"Name", "ANN WIDE"}, {"ADDR_AddressNo", wide(201)},
          {"ADDR_City", "Bergen"}, {"Address_LinkNo", wide(201)}}},
        {"PassengerQuery/PassengerCommQuery",
         {{"CommNo", wide(210)}, {"Passenger_LinkNo", wide(200)}, {"CommType_LinkNo", wide(211)}}},
        {"PassengerQuery/PassengerCardQuery",
         {{"CCNo", wide(220)}, {"Passenger_LinkNo", wide(200)}, {"CCNumber", "CD456"},
          {"CardType_LinkNo", wide(221)}, {"CardLimit", money, changedMoney}}},
        {"PassengerQuery/PassengerPrefVendorQuery",
         {{"Passenger_LinkNo", wide(200)}, {"Vendor_LinkNo", wide(230)}, {"TravelCategory_LinkNo", wide(231)}}},
        {"PassengerQuery/PassengerPNREntryQuery",
         {{"EntryNo", wide(240)}, {"Passenger_LinkNo", wide(200)}, {"Branch_LinkNo", wide(241)}}},
    };

    // Walks `rows` down a case's path; each level holds one row.
    const auto reach = [](DataSet &rows, const char *path, std::vector<std::unique_ptr<DataSet>> &cursors) {
        // An empty path has no parts and gives the profile row itself.
        // "AddressQuery/AddressInstanceQuery" opens two datasets, one inside the other. The
        // caller's vector owns them, so it must live as long as the returned pointer is used.
        DataSet *at = &rows;
        for (const QString &name : QString::fromLatin1(path).split(u'/', Qt::SkipEmptyParts)) {
            cursors.push_back(nested(*at, name.toLatin1().constData()));
            at = cursors.back().get();
            at->first();
        }
        return at;
    };
    // Loads the record afresh and checks the fields of each case. The ASSERTs end only this
    // lambda, so the test goes on after a failed comparison.
    const auto compare = [&](bool afterChange) {
        DataSet rows;
        load(rows, Wide);
        ASSERT_EQ(rows.recordCount(), 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.path);
            std::vector<std::unique_ptr<DataSet>> cursors;
            DataSet *at = reach(rows, c.path, cursors);
            ASSERT_EQ(at->recordCount(), 1);
            for (const Value &v : c.values) {
                SCOPED_TRACE(v.field);
                // Before the second save the first value is expected throughout; after it, the
                // changed value where there is one.
                const QVariant &expected = afterChange && v.changed.isValid() ? v.changed : v.saved;
                const Field &field = at->fieldByName(QLatin1String(v.field));
                // The type id is checked as well, since other types may convert to Currency. Other
                // values are compared as text, so a difference between the variant's type and the
                // field's type does not matter.
                if (expected.canConvert<Currency>() && expected.typeId() == qMetaTypeId<Currency>())
                    EXPECT_EQ(field.asCurrency().toString(), expected.value<Currency>().toString());
                else
                    EXPECT_EQ(field.value().toString(), expected.toString());
            }
        }
    };

    // A new record under wide keys: every row as it was saved.
    DataSet rows;
    load(rows, QVariant());
    // Appends one row per case. The row is posted before the next case, so a nested case finds its
    // parent already in place.
    for (const Case &c : cases) {
        std::vector<std::unique_ptr<DataSet>> cursors;
        DataSet *at = reach(rows, c.path, cursors);
        at->append();
        for (const Value &v : c.values)
            set(*at, v.field, v.saved);
        at->post();
    }
    // The given key is kept; no generator key takes its place.
    EXPECT_EQ(apply(rows), Wide);
    compare(false);
    EXPECT_EQ(count(QStringLiteral("select UNAPPLIEDBALANCE from PROFILE where PROFILENO = %1").arg(Wide)),
              9'223'372'036'854)
        << "whole hundredths";

    // The amounts changed in place.
    load(rows, Wide);
    for (const Case &c : cases) {
        std::vector<std::unique_ptr<DataSet>> cursors;
        // Stays null until the first changed value turns up. Cases without changes are not opened
        // for editing and are not sent as updates.
        DataSet *at = nullptr;
        for (const Value &v : c.values) {
            if (!v.changed.isValid())
                continue;
            if (!at) {
                at = reach(rows, c.path, cursors);
                at->edit();
            }
            set(*at, v.field, v.changed);
        }
        if (at)
            at->post();
    }
    apply(rows);
    compare(true);

    // The other agency's rows are neither seen nor changed.
    DataSet other;
    // The session of agency 1 asks for the other agency's profile by its exact key and must get
    // nothing. The text built from those rows must be the same as before.
    load(other, foreign);
    EXPECT_EQ(other.recordCount(), 0);
    EXPECT_EQ(value(foreignRows).toString(), foreignBefore);
    // The check in the other direction: agency 2, with full rights, asks for the record of agency
    // 1. The session is declared before the module that points to it, so it is destroyed after it.
    const SessionTestFixture::Session otherSession = makeSession(OtherAgency);
    grantAll(*otherSession);
    TdmServerProfile otherModule;
    otherModule.SetDatabaseDM(otherSession.get());
    Params params = otherModule.GetProviderParams();
    params.paramByName(QStringLiteral("RecNo")).setValue(Wide);
    otherModule.GetRecords(params, other);
    EXPECT_EQ(other.recordCount(), 0);

    // The attachment module reads and writes the record's attachment under its wide key, for its agency only.
    const auto attachment = [&](TBaseDatabaseDataModule &session, DataSet &rows) {
        // Loads the attachment by key through its own module and, if it is found, changes the
        // description and saves. The rows are handed back so that the caller can see whether
        // anything was visible.
        TdmServerAttachment module;
        module.SetDatabaseDM(&session);
        Params request = module.GetProviderParams();
        request.paramByName(QStringLiteral("RecNo")).setValue(Wide + 170);
        module.GetRecords(request, rows);
        // The expected way out for the other agency: nothing was loaded, so there is nothing to
        // edit or save.
        if (rows.isEmpty())
            return;
        rows.edit();
        set(rows, "Description", "Visa copy");
        rows.post();
        // The module takes a dataset holding just the pending changes, so these are drawn from the
        // edited rows first.
        DataSet delta;
        delta.loadDelta(rows);
        module.ApplyUpdates(delta);
    };
    DataSet foreignAttachments;
    // Run for the other agency before the own one, while the description is still unset.
    attachment(*otherSession, foreignAttachments);
    EXPECT_EQ(foreignAttachments.recordCount(), 0);
    DataSet attachments;
    attachment(*m_session, attachments);
    EXPECT_EQ(attachments.recordCount(), 1);
    // The description is the new one, and the file name has come through the save unchanged.
    EXPECT_EQ(value(QStringLiteral("select FILENAME || '/' || DESCRIPTION from ATTACHMENT where ATTACHNO = %1")
                        .arg(Wide + 170))
                  .toString(),
              "visa.pdf/Visa copy");
}
