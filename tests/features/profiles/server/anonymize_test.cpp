/*
 * Tests the check and the run that strip personal data from a profile, with SQL against a
 * database. The fixture empties the tables, inserts the seed rows and points the server module at
 * a session with full rights, so the tests share one starting state. CheckAnonymize gives the
 * refusals or the confirmation text, and Anonymize does the work. AnonAfter serves twice: as the
 * expected final state, and as the list of queries for a snapshot before and after a failure. The
 * last test takes the same path through a client and the application server.
 */
#include "features/profiles/server/tdmserveranonymizeprofile.h"

#include "appserver/appserversessiontest.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "common/failureof.h"
#include "features/profiles/client/tdmlocalanonymizeprofile.h"
#include "platform/exception.h"
#include "server/sessiontestfixture.h"

#include <functional>

namespace {

// These numbers are written out again as literals in the SQL of AnonSeed and AnonAfter, so a
// change here has to be made there too.
const qint64 AnonAgency = 1;
const qint64 AnonOtherAgency = 2;
const qint64 Alice = 7001;       // Leisure, with every kind of record
const qint64 Neighbour = 7002;   // shares a traveler with Alice
const qint64 Firm = 7003;        // Corporate, nothing else
const qint64 Supplier = 7004;    // Vendor with an open invoice
const qint64 Debtor = 7005;      // Leisure with an open invoice
// Linked to Alice alone, so the run deletes this traveler together with its card, its
// communication row and address 8101.
const qint64 OwnTraveler = 8001;
// Linked to Alice and to Neighbour, so the run removes only Alice's link and 7002 is the one left.
const qint64 SharedTraveler = 8002;

const QString BlankLine = QStringLiteral("\r\n\r\n");
const QString UserRefusal = QStringLiteral("You must be a Manager or Admin user to complete this function.");
const QString OpenInvoiceRefusal = QStringLiteral("Open invoices exist. Profile cannot be anonymized.");

/// Every row the anonymization touches, for Alice in agency 1, with a neighbour of hers and another agency beside.
const char *const AnonSeed[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, NOTES, WEBID, BANKACCOUNTNO, "
    "BANKACCOUNTNOENCRYPT, ISACTIVE, AGENCY_LINKNO) values (7001, 'I', 'Brown, Alice', 'Brown', 'Alice', 'allergic', "
    "'alice', '12345678', x'01', 'Y', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) values "
    "(7002, 'I', 'Green, Bob', 'Green', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) values "
    "(7003, 'C', 'Acme Ltd', 'Acme', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7004, 'V', 'Air Co', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7005, 'I', 'Debtor, Dan', 1)",
    "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (8100, 7001, '1 Main St', 1)",
    "insert into ADDRESS (ADDRESSNO, ADDRESS1, AGENCY_LINKNO) values (8101, '2 Side St', 1)",
    "insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO, AGENCY_LINKNO) values (8001, 'BROWN/TOM', 8101, 1)",
    "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (8002, 'GREEN/EVE', 1)",
    "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (7001, 8001, 1)",
    "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (7001, 8002, 1)",
    "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (7002, 8002, 1)",
    "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, AGENCY_LINKNO) values "
    "(8300, 7001, '************1111', x'02', 1)",
    "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, NUMBERENCRYPT, AGENCY_LINKNO) values "
    "(8301, 8001, '************2222', x'03', 1)",
    "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, AGENCY_LINKNO) values (8200, 7001, 1)",
    "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (8201, 8001, 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, RECORDLOCATOR, REMARKS, ACCOUNTINGREMARKS, ITININVREMARKS, AGENCY_LINKNO) values "
    "(9001, '2026-01-05', 501, 1, 'S', 7001, 'C', 'ABC123', 'call Alice', 'paid by Alice', 'Alice itinerary', 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (9002, '2026-01-06', 502, 1, 'S', 7004, 'O', 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (9003, '2026-01-07', 503, 1, 'S', 7005, 'O', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, PASSENGERNAME, CLIENTREMARKS, VENDORREMARKS, RECORDLOCATOR, "
    "VAVIREZEZCCNO, VAVIREZEZCCNOENCRYPT, AGENCY_LINKNO) values (9101, 9001, 'BROWN/ALICE', 'window seat', "
    "'vip Alice', 'ABC123', '4111111111111111', x'04', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, CLIENTREMARKS, AGENCY_LINKNO) values (9102, 9001, 'group fee', 1)",
    "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values (1, 9101, 9001, 'ALICE', 1)",
    "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) values (2, 9102, 9001, 'FEE', 1)",
    "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYEENAME, PAYEEADDR, CKCCNO, CKCCNOENCRYPT, AGENCY_LINKNO) values "
    "(9201, 7001, 'Alice Brown', '1 Main St', '4111111111111111', x'05', 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENTREMARKS, TRIPLOCATOR, BILLTOADDRESS, AGENCY_LINKNO) values "
    "(9301, 7001, 'Alice likes aisles', 'TRIP1', '1 Main St', 1)",
    "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, PASSLASTNAME, "
    "PASSFIRSTNAME, AGENCY_LINKNO) values (9311, 9301, 8001, 'BROWN/TOM', 'BROWN', 'TOM', 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENTREMARKS, RECORDLOCATOR, PAY1CHECKCCNO, "
    "PAY1CHECKCCNOENCRYPT, AGENCY_LINKNO) values (9321, 9301, 'Alice paid', 'ABC123', '4111111111111111', x'06', 1)",
    "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, AIRCRAFTLOCATOR, AGENTREMARKS, AGENCY_LINKNO) values "
    "(9331, 9321, 'AL1', 'Alice again', 1)",
    "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, AGENCY_LINKNO) values (9341, 9301, 1)",
    "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, SUBJECT, AGENCY_LINKNO) values (9401, 7001, 'Call Alice', 1)",
    "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, AGENCY_LINKNO) values (9411, 9401, 1)",
    "insert into INTERFACE_TEXT (RECNO, RECLOC, IF_TYPE, AGENCY_LINKNO) values (9501, 'ABC123', 0, 1)",
    "insert into INTERFACE_TEXT (RECNO, RECLOC, IF_TYPE, AGENCY_LINKNO) values (9502, 'ABC123', 0, 2)",
    "insert into CHANGELOG (TABLENAME, RECNO, OLDVALUE, NEWVALUE, AGENCY_LINKNO) values ('PROFILE', 7001, 'Brown', "
    "'Browne', 1)",
    "insert into CHANGELOG (TABLENAME, RECNO, OLDVALUE, NEWVALUE, AGENCY_LINKNO) values ('Invoice', 9001, 'x', 'Alice', "
    "1)",
    "insert into CHANGELOG (TABLENAME, RECNO, OLDVALUE, NEWVALUE, AGENCY_LINKNO) values ('PASSENGER', 8001, 'TOM', "
    "'BROWN/TOM', 1)",
    "insert into CHANGELOG (TABLENAME, RECNO, OLDVALUE, NEWVALUE, AGENCY_LINKNO) values ('PROFILE', 7002, 'Green', "
    "'Greene', 1)",
    "insert into CHANGELOG (TABLENAME, RECNO, OLDVALUE, NEWVALUE, AGENCY_LINKNO) values ('PROFILE', 7001, 'other', "
    "'agency', 2)",
};

// Emptied in this order before each test. Rows that point at others go first, such as UDIDS before
// BOOKING, BOOKING before INVOICE and PASSENGER before ADDRESS, with PROFILE last; a new table
// belongs ahead of the tables it refers to.
const char *const AnonTables[] = {
    "CHANGELOG", "INTERFACE_TEXT", "ACTDATETIME", "ACTIVITY", "RESCARDMOREFIELD", "RESCARDPROVIDER",
    "RESCARDRESERVATION", "RESCARDPASSENGERS", "RESCARD", "PAYMENT", "UDIDS", "BOOKING", "INVOICE", "COMMUNICATION",
    "CC", "PROFILEPASSENGER", "PASSENGER", "ADDRESS", "PROFILE"};

/// A query and the one text its rows give ("a|b;c|d"), naming what it shows.
struct AnonLook
{
    const char *what;
    // Has to give a single value. In SQL, joining text with null gives null, so nullable columns
    // go through coalesce, or one empty column would blank the whole line.
    const char *sql;
    // A '-' shows a null column and an 'X' an enciphered value that is still there. The text
    // {masked} is replaced at run time by the session's own masking of the seeded card number.
    // Booking 9102, which names no passenger, keeps its remark "group fee" and its UDIDS row 2,
    // while booking 9101 loses both.
    const char *expected;
};

// What is left of Alice: nothing personal, her financial records under the generic name.
const AnonLook AnonAfter[] = {
    {"profile", "select NAME||'|'||coalesce(LASTNAME,'-')||'|'||coalesce(FIRSTNAME,'-')||'|'||coalesce(NOTES,'-')||'|'||"
                "coalesce(WEBID,'-')||'|'||coalesce(BANKACCOUNTNO,'-')||'|'||iif(BANKACCOUNTNOENCRYPT is null,'-','X')||"
                "'|'||ISACTIVE from PROFILE where PROFILENO=7001",
     "AnonymizedProfile7001|AnonymizedProfile7001|-|-|-|-|-|N"},
    {"profile rows", "select (select count(*) from ADDRESS where PROFILE_LINKNO=7001)||'|'||(select count(*) from "
                     "COMMUNICATION where PROFILE_LINKNO=7001)||'|'||(select count(*) from CC where PROFILE_LINKNO=7001)"
                     " from RDB$DATABASE",
     "0|0|0"},
    {"own traveler gone with its rows", "select (select count(*) from PASSENGER where PASSENGERNO=8001)||'|'||(select "
                                        "count(*) from CC where PASSENGER_LINKNO=8001)||'|'||(select count(*) from "
                                        "COMMUNICATION where PASSENGER_LINKNO=8001)||'|'||(select count(*) from ADDRESS "
                                        "where ADDRESSNO=8101) from RDB$DATABASE",
     "0|0|0|0"},
    {"shared traveler only unlinked", "select list(PROFILE_LINKNO) from PROFILEPASSENGER where PASSENGER_LINKNO=8002",
     "7002"},
    {"invoice", "select coalesce(RECORDLOCATOR,'-')||'|'||coalesce(REMARKS,'-')||'|'||coalesce(ACCOUNTINGREMARKS,'-')||"
                "'|'||coalesce(ITININVREMARKS,'-') from INVOICE where INVOICENO=9001",
     "-|-|-|-"},
    {"bookings", "select list(BOOKINGNO||':'||coalesce(PASSENGERNAME,'-')||':'||coalesce(CLIENTREMARKS,'-')||':'||"
                 "coalesce(VENDORREMARKS,'-')||':'||coalesce(RECORDLOCATOR,'-')||':'||coalesce(VAVIREZEZCCNO,'-')||':'||"
                 "iif(VAVIREZEZCCNOENCRYPT is null,'-','X')||':'||coalesce(CCDATAMASKED,'-'), ';') from (select * from "
                 "BOOKING order by BOOKINGNO)",
     "9101:AnonymizedProfile7001:-:-:-:{masked}:-:Y;9102:-:group fee:-:-:-:-:Y"},
    {"udids of the named booking", "select list(UDIDNO) from UDIDS", "2"},
    {"payment", "select coalesce(PAYEENAME,'-')||'|'||coalesce(PAYEEADDR,'-')||'|'||CKCCNO||'|'||iif(CKCCNOENCRYPT is "
                "null,'-','X') from PAYMENT where PAYMENTNO=9201",
     "-|-|{masked}|-"},
    {"res card", "select coalesce(AGENTREMARKS,'-')||'|'||coalesce(TRIPLOCATOR,'-')||'|'||coalesce(BILLTOADDRESS,'-') "
                 "from RESCARD where RESCARDNO=9301",
     "-|-|-"},
    {"res card traveler", "select PASSNAME||'|'||PASSLASTNAME||'|'||coalesce(PASSFIRSTNAME,'-')||'|'||"
                          "coalesce(PASSENGER_LINKNO,'-') from RESCARDPASSENGERS",
     "AnonymizedProfile7001|AnonymizedProfile7001|-|-"},
    {"reservation", "select coalesce(AGENTREMARKS,'-')||'|'||coalesce(RECORDLOCATOR,'-')||'|'||PAY1CHECKCCNO||'|'||"
                    "iif(PAY1CHECKCCNOENCRYPT is null,'-','X') from RESCARDRESERVATION",
     "-|-|{masked}|-"},
    {"provider", "select coalesce(AIRCRAFTLOCATOR,'-')||'|'||coalesce(AGENTREMARKS,'-') from RESCARDPROVIDER", "-|-"},
    {"more fields, activities", "select (select count(*) from RESCARDMOREFIELD)||'|'||(select count(*) from ACTIVITY)"
                                "||'|'||(select count(*) from ACTDATETIME) from RDB$DATABASE",
     "0|0|0"},
    {"interface records of the locator, this agency's only", "select list(RECNO) from INTERFACE_TEXT", "9502"},
    {"change log values", "select list(AGENCY_LINKNO||':'||RECNO||':'||coalesce(OLDVALUE,'-')||':'||"
                          "coalesce(NEWVALUE,'-'), ';') from (select * from CHANGELOG where DESCRIPTION is null order "
                          "by AGENCY_LINKNO, RECNO)",
     "1:7001:-:-;1:7002:Green:Greene;1:8001:-:-;1:9001:-:-;2:7001:other:agency"},
    {"change log rows written", "select list(TABLENAME||':'||RECNO||':'||DESCRIPTION, ';') from (select * from "
                                "CHANGELOG where DESCRIPTION is not null and TABLENAME<>'System' order by TABLENAME, RECNO)",
     "INVOICE:9001:Invoice anonymized;PAYMENT:9201:Payment anonymized;PROFILE:7001:Profile anonymized;"
     "RESCARD:9301:Rescard anonymized"},
};

} // namespace

// Gives each test freshly seeded rows, a manager's session and a server module working on it.
// Tests that need fewer rights take them away themselves.
class AnonymizeTest : public AppServerSessionTest
{
public:
    // Adds a trigger that lets a test make a payment update fail inside the database. It fires
    // only for the payee "Frozen Payee", which the seed does not contain, so the other tests are
    // not affected.
    static void SetUpTestSuite()
    {
        AppServerSessionTest::SetUpTestSuite();
        // The exception has to exist before the trigger that raises it can be created.
        run(QStringLiteral("create exception ANON_TEST_REFUSED 'payments are frozen'"));
        run(QStringLiteral("create trigger ANON_TEST_FROZEN for PAYMENT before update as begin "
                           "if (old.PAYEENAME = 'Frozen Payee') then exception ANON_TEST_REFUSED; end"));
    }

protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Clearing happens here and not in TearDown, so rows left by an earlier test cannot reach
        // this one.
        for (const char *table : AnonTables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The agency's key is made before any enciphered value is there.
        seedUsers(AnonAgency);
        for (const char *insert : AnonSeed)
            run(QLatin1String(insert));
        m_session = makeSession(AnonAgency);
        // In these tests 0 stands for a manager, 1 for a plain user and 2 for an administrator.
        m_session->SetUserAuthorization(0);
        // With every right granted, a refusal in a test comes from the profile or from what that
        // test took away.
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // The module was given a bare pointer to the session, so it is detached before the session
        // is destroyed.
        m_module.SetDatabaseDM(nullptr);
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    // Runs one query and returns its value as text, whatever the column type, so results can be
    // compared with the expected strings.
    static QString look(const char *sql) { return value(QLatin1String(sql)).toString(); }

    /// Every look at once, to compare before and after.
    static QStringList snapshot()
    {
        QStringList texts;
        // The loop variable hides the static function of the same name, hence the qualified call
        // below. Texts come out in the order of AnonAfter, which lets a caller find the matching
        // entry by index.
        for (const AnonLook &look : AnonAfter)
            texts << AnonymizeTest::look(look.sql);
        return texts;
    }

    // Returns the refusal text, empty if the profile may be anonymized. It also expects exactly
    // one of the two texts to be filled: for Debtor the error is set and the warning empty, for
    // Alice with full rights the other way round.
    QString checkError(qint64 profileNo)
    {
        QString error;
        QString warning;
        m_module.CheckAnonymize(profileNo, error, warning);
        EXPECT_EQ(error.isEmpty(), !warning.isEmpty());
        return error;
    }

    // Goes through every entry of AnonAfter, for the run in process and for the one through the
    // server alike. The entries cover what must go and what must stay: Bob's change log values,
    // agency 2's log row for the same number 7001, and interface record 9502 of the same locator
    // in agency 2.
    void expectAliceAnonymized()
    {
        for (const AnonLook &look : AnonAfter) {
            SCOPED_TRACE(look.what);
            // Card numbers are masked as the agency masks them.
            const QString expected = QString::fromLatin1(look.expected)
                                         .replace(QStringLiteral("{masked}"),
                                                  m_session->MaskNo(QStringLiteral("4111111111111111"), true));
            // Qualified because the loop variable hides the function. For payment 9201 the
            // expected text becomes two dashes, the masked number and a dash for the removed
            // enciphered value.
            EXPECT_EQ(AnonymizeTest::look(look.sql), expected);
        }
    }

    // Declared before the module, so it is destroyed after it.
    Session m_session;
    // Works on m_session from the end of SetUp until TearDown detaches it.
    TdmServerAnonymizeProfile m_module;
};

// Walks through the refusals one at a time and in combination, then through the confirmation text,
// missing rights, another program, the client in process and finally the run itself. The rights
// lowered on the way stay lowered, so the later parts expect those reasons as well.
TEST_F(AnonymizeTest, the_check_names_every_reason_joined_by_blank_lines_or_asks_to_confirm)
{
    struct Case
    {
        const char *what;
        qint64 profile;
        int authorization;
        QString error;
    };
    // Supplier has the open invoice 9002, yet only its profile type is named, so that refusal ends
    // the check early. Debtor's open invoice 9003 does not: with a user login both reasons are
    // listed, the login first. Alice's invoice 9001 has pay status 'C' and does not stand in the
    // way.
    const Case cases[] = {
        {"a manager may", Alice, 0, {}},
        {"an administrator may", Alice, 2, {}},
        {"a user login is refused", Alice, 1, UserRefusal},
        {"a vendor is refused before its open invoices are looked at", Supplier, 0,
         QStringLiteral("Only leisure and corporate profiles can be anonymized.")},
        {"an open invoice refuses", Debtor, 0, OpenInvoiceRefusal},
        {"two reasons, one blank line between", Debtor, 1, UserRefusal + BlankLine + OpenInvoiceRefusal},
        {"a profile of nobody", 7999, 0, QStringLiteral("Record Not Found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The session is shared by all cases, so each one sets its own authorization before the
        // check.
        m_session->SetUserAuthorization(c.authorization);
        EXPECT_EQ(checkError(c.profile), c.error);
    }

    QString error;
    QString warning;
    // Sets the manager again, so this part does not depend on which case came last.
    m_session->SetUserAuthorization(0);
    m_module.CheckAnonymize(Alice, error, warning);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("The following elements will be removed or replaced")));
    EXPECT_TRUE(warning.endsWith(QStringLiteral("\r\n\r\nRemove personal data?")));

    // Without res card writes and activity deletes the session lists both.
    m_session->KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
    // The right for notes also decides about activities: with read access only, the check reports
    // that they cannot be deleted. Activities are listed before res cards, whatever order the
    // rights were set in.
    m_session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead);
    EXPECT_EQ(checkError(Alice), QStringLiteral("No permission to delete activities.") + BlankLine
                                     + QStringLiteral("No permission to insert/update res cards."));

    // A program that is neither ours nor the back office needs an administrator, or it is an error.
    auto other = SessionTestFixture::makeSession(AnonAgency, 5);
    TdmServerAnonymizeProfile otherModule;
    otherModule.SetDatabaseDM(other.get());
    // This refusal arrives as an Exception and not in the error text, so a caller of
    // CheckAnonymize has to be ready for both.
    EXPECT_EQ(failureOf<Exception>([&] { otherModule.CheckAnonymize(Alice, error, warning); }),
              QStringLiteral("No permission to insert/update profiles."));
    otherModule.SetDatabaseDM(nullptr);

    // The client in process asks its own server module on the session.
    TDMAppServerClient local;
    local.Connect();
    // Passes on the fixture's session with its lowered rights, which is why the client gets the
    // same two reasons as the direct call above.
    local.SetLocalDatabaseConnection(m_session.get());
    auto client = CreateClientDM<TDMLocalAnonymizeProfile>(&local);
    client->CheckAnonymize(Alice, error, warning);
    EXPECT_EQ(error, QStringLiteral("No permission to delete activities.") + BlankLine
                         + QStringLiteral("No permission to insert/update res cards."));
    // Lets go of the client while the connection object it was created on still exists.
    client.reset();

    // What the check refuses, the run refuses with the same text, changing nothing.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.Anonymize(Debtor); }),
              QStringLiteral("No permission to delete activities.") + BlankLine
                  + QStringLiteral("No permission to insert/update res cards.") + BlankLine + OpenInvoiceRefusal);
}

// Checks the closing message, the values left in the database and the progress messages for Alice,
// then the one point where a corporate profile differs.
TEST_F(AnonymizeTest, a_leisure_profile_keeps_no_personal_value_in_any_of_its_records)
{
    QStringList progress;
    // The callback keeps a reference to the local list and stays set, so the module must not run
    // again once this list is gone.
    m_module.SetLocalQueryStatusCallback(
        [&](const QString &msg, int, bool &) { progress << msg; });
    EXPECT_EQ(m_module.Anonymize(Alice),
              QStringLiteral("Profile was successfully anonymized.\r\n\r\nProfiles may still exist in local backup "
                             "files. Travelers/contacts may be linked to other profiles."));
    expectAliceAnonymized();
    // The 1 is Alice's single invoice, 9001; the open invoices of Supplier and Debtor are not
    // counted.
    EXPECT_TRUE(progress.contains(QStringLiteral("Invoice list retrieved (1)")));
    // Checked before the second run below, which would add its own messages to the same list.
    EXPECT_EQ(progress.constLast(), QStringLiteral("Anonymization completed"));

    // A corporate profile keeps no last name at all.
    m_module.Anonymize(Firm);
    // For the leisure profile both NAME and LASTNAME became AnonymizedProfile7001; here LASTNAME
    // has to be null, shown as '-', although the seed had "Acme".
    EXPECT_EQ(value(QStringLiteral("select NAME||'|'||coalesce(LASTNAME,'-') from PROFILE where PROFILENO=7003"))
                  .toString(),
              QStringLiteral("AnonymizedProfile7003|-"));
}

// Proves that the run is all or nothing: a database error in the middle has to undo the changes
// made before it, including the change log rows the run writes.
TEST_F(AnonymizeTest, a_failure_half_way_leaves_every_record_as_it_was)
{
    // The profile and its invoice are done by the time this payment refuses its change.
    run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYEENAME, AGENCY_LINKNO) values "
                       "(9202, 7001, 'Frozen Payee', 1)"));
    // Taken after the extra payment is inserted, so only what the run does can make the two
    // snapshots differ. The expected texts of AnonAfter are of no use here, since they describe a
    // finished run.
    const QStringList before = snapshot();
    const QString failure = failureOf<Exception>([&] { m_module.Anonymize(Alice); });

    // The failure must carry both the method that was running and the database's own reason, the
    // text of the exception made in SetUpTestSuite.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("TdmServerAnonymizeProfile.Anonymize Error: "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("payments are frozen"))) << failure.toStdString();
    const QStringList after = snapshot();
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Snapshots follow the order of AnonAfter, so the same index names the query that differs.
        SCOPED_TRACE(AnonAfter[i].what);
        EXPECT_EQ(after.at(i), before.at(i));
    }
}

// Repeats the check and the run over a TCP connection with a real login, to show that texts and
// results match those of the module called directly.
TEST_F(AnonymizeTest, the_client_checks_and_anonymizes_through_the_application_server)
{
    // ADMIN01, a Manager, may write profiles and res cards and delete activities.
    for (int item : {2, 3, 9, 10, 11, 12})
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (202, %1, 0, 7, %2)")
                .arg(item)
                .arg(AnonAgency));
    // The rights are inserted before the server starts and the manager logs in, so they are in
    // place whichever step reads them.
    startServer(AnonAgency);
    RemoteServerList servers;
    // The server list is declared before the connection that is given it, so it is destroyed after
    // it.
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), servers);
    manager.Connect(serverAddress());
    logIn(manager, QStringLiteral("ADMIN01"));
    auto client = CreateClientDM<TDMLocalAnonymizeProfile>(&manager);

    QString error;
    QString warning;
    client->CheckAnonymize(Debtor, error, warning);
    EXPECT_EQ(error, OpenInvoiceRefusal);
    EXPECT_TRUE(warning.isEmpty());
    // The same two strings are used again: the error still holds Debtor's refusal, so the call has
    // to empty it for the next expectation to pass.
    client->CheckAnonymize(Alice, error, warning);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(warning.endsWith(QStringLiteral("Remove personal data?")));

    EXPECT_TRUE(client->Anonymize(Alice).startsWith(QStringLiteral("Profile was successfully anonymized.")));
    // The queries read the database directly and not through the client. The card mask comes from
    // the fixture's session, so the server's session for the same agency has to mask in the same
    // way.
    expectAliceAnonymized();
}
