/*
 * Exercises the deletion of profile rows through TdmServerProfile, by a direct DeleteRecord and by
 * applying a data set whose row was marked deleted. The fixture empties the tables involved, opens
 * a session of agency 1 with full rights on six kinds of profile and hands it to the module. A
 * test then seeds rows with plain SQL, takes a right away or adds a referring row, and compares
 * both the failure text and the rows left in the database. Rights are read from the live session,
 * so a change made in the middle of a test governs the calls after it.
 */
#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmserverprofile.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>


namespace {

// Many seed statements spell these agency numbers out as 1 and 2 in their SQL, so a new value here
// has to be carried into those strings too.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;
// AllRights and ReadWrite differ by atDelete alone. A refusal under ReadWrite that disappears
// under AllRights is therefore down to the delete right and nothing else.
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
const TSecAccessTypes ReadWrite = TSecAccessType::atRead | TSecAccessType::atWrite;

// Gives read, write and delete on six kinds of profile, one setter each. Tests start from this
// full set and lower a single kind, so that a refusal points at that kind.
void grantAll(TKSUserPermissions &rights)
{
    rights.SetIndProfileAccessRights(AllRights);
    rights.SetComProfileAccessRights(AllRights);
    rights.SetVenProfileAccessRights(AllRights);
    rights.SetVenProvProfileAccessRights(AllRights);
    rights.SetAgentProfileAccessRights(AllRights);
    rights.SetOthProfileAccessRights(AllRights);
}

} // namespace

class TdmServerProfileDeleteTest : public RecordModuleTest<TdmServerProfile>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Tables holding references come before the tables they refer to, for example
        // RESCARDPASSENGERS before RESCARD and RESCARD before PROFILE. With the order reversed, a
        // row left by another test could stop the delete through a foreign key such as
        // FK_RESCARD_PROFILE.
        for (const char *table :
             {"RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD", "ATTACHMENTRESCARD", "ATTACHMENTPROFILE",
              "ATTACHMENT", "LUMRPUB", "INVENTORY", "PAYMENT", "INVOICE", "BOOKING", "AGENTBKG", "PROFILE",
              "PASSENGER", "ADDRESS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Removes just the user profiles that name a default agent, which would otherwise count as
        // references to a reused profile number. User profiles without such an agent stay in
        // place.
        run("delete from USERPROFILE where KSPDEFAGENTPROFILE_LINKNO is not null");
        m_session = makeSession(Agency);
        // Rights are granted before the module sees the session. The module receives a plain
        // pointer while m_session keeps the ownership, so the session has to outlive the module's
        // use of it.
        grantAll(m_session->KSUserPermissions());
        m_module.SetDatabaseDM(m_session.get());
    }

    // The primary agent is text because it goes into the statement without quotes: the default
    // becomes the SQL keyword null, while "15" becomes the number 15.
    static void profile(qint64 profileNo, const char *type, qint64 agency = Agency,
                        const QString &primaryAgent = QStringLiteral("null"))
    {
        // The marker %1 occurs twice, so the number serves as key and as part of the name. The
        // call with two strings then fills %2 and %3 in one go. profile(21, "C", Agency, "15")
        // ends in values (21, 'C', 'Profile 21', 15, 1).
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                           "AGENCY_LINKNO) values (%1, '%2', 'Profile %1', %3, %4)")
                .arg(profileNo)
                .arg(QLatin1String(type), primaryAgent)
                .arg(agency));
    }

    /// A traveler with an address and an e-mail of its own, linked to `profileNo`.
    static void traveler(qint64 passengerNo, qint64 profileNo)
    {
        // The address is written first because the passenger row names it. Its number is the
        // traveler's plus 1000, so traveler 100 owns address 1100, and the tests look it up by
        // that sum.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, CITY, AGENCY_LINKNO) values (%1, 'Town', 1)")
                .arg(passengerNo + 1000));
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 'Traveler %1', %2, 1)")
                .arg(passengerNo)
                .arg(passengerNo + 1000));
        // The traveler's number doubles as the key of its e-mail row. Seeds that add a
        // communication by hand must pick a number no traveler uses, as the full delete test does
        // with 1 beside travelers 100 to 102.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, "
                           "AGENCY_LINKNO) values (%1, %1, 3, 'mail@example.com', 1)")
                .arg(passengerNo));
        link(passengerNo, profileNo);
    }

    // Kept apart from traveler() so that a second call with another profile turns an existing
    // traveler into a shared one, without creating the passenger again.
    static void link(qint64 passengerNo, qint64 profileNo)
    {
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, 1)")
                .arg(profileNo)
                .arg(passengerNo));
    }

    // Counts by key without regard to the agency, so rows of agency 2 are seen as well. Tests add
    // two of these counts and expect 2 to show that both profiles are still there.
    static qint64 profiles(qint64 profileNo)
    {
        return count(QStringLiteral("select count(*) from PROFILE where PROFILENO = %1").arg(profileNo));
    }

    // Takes the module as a parameter because some tests build their own module on a session with
    // another application type. The returned text is what the tests compare with the expected
    // refusal.
    QString deleteFailure(TdmServerProfile &module, qint64 profileNo)
    {
        return failureOf<Exception>([&] { module.DeleteRecord(profileNo); });
    }

    QString deleteFailure(qint64 profileNo) { return deleteFailure(m_module, profileNo); }

    /// Loads the profile, marks its row deleted and applies that.
    QString deltaDeleteFailure(qint64 profileNo)
    {
        // The row is first removed from the loaded data set alone. The database is asked when the
        // change is applied, so this reaches the module's checks by another way than DeleteRecord
        // does.
        DataSet rows;
        load(rows, profileNo);
        rows.deleteRow();
        return applyFailure(rows);
    }
};

// ---------------------------------------------------------------------------
// Rights

TEST_F(TdmServerProfileDeleteTest, EachProfileTypeNeedsTheDeleteRightOfItsOwnKind)
{
    // The setter is held as a pointer to member, which lets one loop lower and restore exactly the
    // right that belongs to the profile type of the case.
    struct Case
    {
        const char *type;
        void (TKSUserPermissions::*setRights)(TSecAccessTypes);
        const char *refusal;
    };
    const Case cases[] = {
        {"I", &TKSUserPermissions::SetIndProfileAccessRights, "No permission to delete Leisure profiles"},
        {"C", &TKSUserPermissions::SetComProfileAccessRights, "No permission to delete Corporate profiles"},
        {"V", &TKSUserPermissions::SetVenProfileAccessRights, "No permission to delete Vendor profiles"},
        {"S", &TKSUserPermissions::SetVenProvProfileAccessRights, "No permission to delete ServiceProvider profiles"},
        {"A", &TKSUserPermissions::SetAgentProfileAccessRights, "No permission to delete Agent profiles"},
        {"O", &TKSUserPermissions::SetOthProfileAccessRights, "No permission to delete Other profiles"},
    };
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    qint64 profileNo = 10;
    // The counter is raised before use, so the cases work on profiles 11 to 16 and none meets a
    // row of an earlier case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        profile(++profileNo, c.type);
        (rights.*c.setRights)(ReadWrite);
        EXPECT_EQ(deleteFailure(profileNo), c.refusal);
        // The refusal is both thrown and kept in the module, so a caller that did not catch the
        // exception itself can still ask for the text.
        EXPECT_EQ(m_module.GetExceptionMsg(), c.refusal);
        EXPECT_EQ(profiles(profileNo), 1);

        (rights.*c.setRights)(AllRights);
        // The same profile goes once the right is back, which shows that nothing but the right
        // held it. Restoring AllRights also leaves the session complete for the next case.
        m_module.DeleteRecord(profileNo);
        EXPECT_EQ(profiles(profileNo), 0);
    }
}

TEST_F(TdmServerProfileDeleteTest, AServiceProviderStoredAsAVendorNeedsTheProviderDeleteRight)
{
    profile(20, "V");
    // The row keeps type V, and the flag S in SERVICEPROVIDERONLY is what moves it under the
    // service provider right.
    run("update PROFILE set SERVICEPROVIDERONLY = 'S' where PROFILENO = 20");
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    // The vendor right still includes deletion here. The refusal therefore proves that the vendor
    // right is not the one consulted for such a row.
    rights.SetVenProvProfileAccessRights(ReadWrite);
    EXPECT_EQ(deleteFailure(20), "No permission to delete ServiceProvider profiles");
    EXPECT_EQ(profiles(20), 1);

    // Now the two rights are swapped: vendor without deletion, provider with it. The delete
    // passes, so the provider right is sufficient on its own.
    rights.SetVenProfileAccessRights(ReadWrite);
    rights.SetVenProvProfileAccessRights(AllRights);
    m_module.DeleteRecord(20);
    EXPECT_EQ(profiles(20), 0);
}

TEST_F(TdmServerProfileDeleteTest, OtherApplicationsDeleteByTheirOwnPermissionLevel)
{
    // The level is stored in a different place depending on appType, so one field can serve the
    // back office cases and those of other applications alike.
    struct Case
    {
        const char *name;
        int appType;
        int level;
        bool allowed;
    };
    // Level 2 passes while 1 and 3 are both refused for application type 1. The back office check
    // is thus an exact match and not a minimum level.
    const Case cases[] = {
        {"back office at level 2", 1, 2, true},
        {"back office at level 1", 1, 1, false},
        {"back office at level 3", 1, 3, false},
        {"other application, administrator", 7, 2, true},
        {"other application, user", 7, 1, false},
    };
    qint64 profileNo = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile(++profileNo, "C");
        Session session = makeSession(Agency, c.appType);
        // Exactly one of the two settings receives the level and the other is set to 0. A case can
        // then pass only through the setting its application type is meant to use.
        session->VQZUserPermissions().SetProfilePermissions(c.appType == 1 ? c.level : 0);
        session->SetUserAuthorization(c.appType == 1 ? 0 : c.level);
        // Declared after the session it points to, so it is destroyed before that session at the
        // end of the round.
        TdmServerProfile module;
        module.SetDatabaseDM(session.get());
        if (c.allowed) {
            module.DeleteRecord(profileNo);
            EXPECT_EQ(profiles(profileNo), 0);
        } else {
            // This refusal does not name the kind of profile, unlike the one given when a right of
            // a single profile kind is missing.
            EXPECT_EQ(deleteFailure(module, profileNo), "No permission to delete profiles");
            EXPECT_EQ(profiles(profileNo), 1);
        }
    }
}

TEST_F(TdmServerProfileDeleteTest, AUserSeeingOwnProfilesOnlyDeletesThoseOfAllowedAgents)
{
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetViewOwnProfilesOnly(true);
    rights.SetDefAgentProfile_LinkNo(12);
    rights.AddUserSecurityAgent(15);
    // The default agent 12 comes first and the added agent 15 follows. The test stops here if the
    // list differs, because the outcomes below depend on its content.
    ASSERT_EQ(rights.AgentsAllowedCommaText(), "12,15");
    // Profile 21 has an agent from the list, 22 has agent 16 who is not in it, and 23 has none.
    // Full delete rights are still in force, so the agent alone decides.
    profile(21, "C", Agency, "15");
    profile(22, "C", Agency, "16");
    profile(23, "C");

    m_module.DeleteRecord(21);
    EXPECT_EQ(profiles(21), 0);
    EXPECT_EQ(deleteFailure(22), "No permission to delete profiles");
    // A missing agent counts as not allowed, so a null must not slip through the comparison with
    // the list.
    EXPECT_EQ(deleteFailure(23), "No permission to delete profiles") << "a profile without a primary agent";
    EXPECT_EQ(profiles(22) + profiles(23), 2);
}

TEST_F(TdmServerProfileDeleteTest, AnotherAgencysProfileCannotBeDeleted)
{
    // The profile belongs to agency 2 while the session works for agency 1. The answer is that the
    // profile was not found, and not that a right is missing.
    profile(10, "C", OtherAgency);
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (70, 10, 10, 2)");
    EXPECT_EQ(deleteFailure(10), "Profile Not Found");

    // The back office reads no type first: the delete itself finds no row of the session's agency.
    Session backOffice = makeSession(Agency, 1);
    // Level 2 passes the permission check, so the call gets as far as the delete statement and the
    // failure comes from there.
    backOffice->VQZUserPermissions().SetProfilePermissions(2);
    TdmServerProfile module;
    module.SetDatabaseDM(backOffice.get());
    EXPECT_THAT(deleteFailure(module, 10).toStdString(), ::testing::HasSubstr("Record not found"));

    EXPECT_EQ(profiles(10), 1);
    // The agent link of the foreign profile is still there after both attempts, so neither of them
    // removed dependent rows before it failed.
    EXPECT_EQ(count("select count(*) from CLIENTAGENT where CLIENT_LINKNO = 10"), 1);
}

// ---------------------------------------------------------------------------
// References

TEST_F(TdmServerProfileDeleteTest, RecordsReferringToTheProfileKeepItWithTheirOwnMessage)
{
    // One case is one kind of reference: the profile type, the statement that creates the
    // referring row, and the message expected for it.
    struct Case
    {
        const char *type;
        const char *seed; ///< %1 is the profile
        const char *message;
    };
    // The wording depends on the column as well as on the table. A res card naming the profile in
    // CREATEAGENT_LINKNO yields the agent text, one naming it in PROFILE_LINKNO the client text.
    const Case cases[] = {
        {"A", "insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENT_LINKNO, "
              "AGENCY_LINKNO) values (1, 0, 1, %1, 1)",
         "Cannot delete Agent profile because Lumerra Publication references it."},
        {"A", "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
              "values (%1 + 500, 'C', 'Client', %1, 1)",
         "Cannot delete Agent because it is listed as the Primary Agent in some client profiles."},
        {"A", "insert into RESCARD (RESCARDNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "ResCards exist for this Agent Profile. Delete those ResCards before deleting this Agent Profile."},
        {"C", "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "ResCards exist for this Client Profile. Delete those ResCards before deleting this Client Profile."},
        {"V", "insert into RESCARDRESERVATION (RESERVATIONNO, VENDOR_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "Reservations exist for this Vendor Profile. Delete those Reservations before deleting this Vendor Profile."},
        {"V", "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "Inventories exist for this Vendor Profile. Delete those Inventories before deleting this Vendor Profile."},
        {"C", "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "Payments exist for this Profile. Delete those Payments before deleting this Profile."},
        {"C", "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
              "CLIENT_LINKNO, AGENCY_LINKNO) values (%1, '2026-01-05', 1, 0, 'S', %1, 1)",
         "Invoices exist for this Client Profile. Delete those Invoices before deleting this Client Profile."},
        {"V", "insert into BOOKING (BOOKINGNO, VENDOR_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)",
         "Invoice Bookings exist for this Vendor Profile. Delete those Invoice Bookings before deleting this Vendor "
         "Profile."},
        {"A", "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, AGENCY_LINKNO) "
              "values (%1, %1, 'I', 1)",
         "Invoice Bookings exist for this Agent Profile. Delete those Invoice Bookings before deleting this Agent "
         "Profile."},
    };
    // Referring rows stay in the database from case to case, so each case needs a new profile
    // number. Otherwise an earlier reference could answer first with its own message.
    qint64 profileNo = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        profile(++profileNo, c.type);
        // Adds a link that a successful delete would remove. Profile 11 gets traveler 111, and the
        // link count at the end of the round shows whether the refusal came before anything was
        // touched.
        traveler(profileNo + 100, profileNo);
        // The profile number replaces each %1 in the seed, so it also becomes the key of the
        // referring row. In the primary agent case the client gets that number plus 500, for
        // example 512 for agent 12.
        run(QString::fromLatin1(c.seed).arg(profileNo));
        EXPECT_EQ(deleteFailure(profileNo), c.message);
        EXPECT_EQ(profiles(profileNo), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = %1")
                            .arg(profileNo)),
                  1);
    }
}

TEST_F(TdmServerProfileDeleteTest, RowsOfAnotherAgencyDoNotKeepAProfile)
{
    profile(10, "C");
    // The payment names profile 10 but carries agency 2, so the reference check of agency 1 must
    // pass over it. The delete then succeeds, unlike the one blocked by a foreign res card in the
    // failing delete test.
    run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 10, 2)");
    m_module.DeleteRecord(10);
    EXPECT_EQ(profiles(10), 0);
}

TEST_F(TdmServerProfileDeleteTest, AnAgentNamedByUserProfilesIsRefusedWithOneLinePerLoginInOrder)
{
    profile(10, "A");
    // ZOE is stored before ADAM and with the lower number. The expected text lists ADAM first, so
    // the lines have to be ordered by login name and not by key or by insertion.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (901, 'ZOE', 10, 1)");
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (902, 'ADAM', 10, 1)");
    // Names the same agent from agency 2 and must add no line to the refusal.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) "
        "values (903, 'OTHERAGENCY', 10, 2)");
    // The lines are joined by a single line feed, with none after the last.
    EXPECT_EQ(deleteFailure(10),
              "You must clear the Primary Agent field for USER PROFILE ADAM in order to delete this agent profile\n"
              "You must clear the Primary Agent field for USER PROFILE ZOE in order to delete this agent profile");
    EXPECT_EQ(profiles(10), 1);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(TdmServerProfileDeleteTest, ADeleteRemovesEveryRowOfTheProfileAndKeepsWhatOthersStillUse)
{
    // Profile 10 is the one to go. Profile 20 shares a traveler and owns the res card, and profile
    // 30 is the agent of profile 10; both have to remain.
    profile(10, "C");
    profile(20, "C");
    profile(30, "A");
    traveler(100, 10); // this profile's own traveler
    traveler(101, 10); // shared with profile 20
    link(101, 20);
    traveler(102, 10); // named by a res card of profile 20: cannot be deleted
    // The res card belongs to profile 20. If it named profile 10, the reference check would refuse
    // the delete before any of the clean-up could be observed.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 20, 1)");
    run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
        "values (1, 1, 102, 1)");
    // The card names profile 10 and the shared traveler 101 together. No card of the profile may
    // remain, although that traveler does.
    run("insert into CC (CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CCNUMBER, AGENCY_LINKNO) "
        "values (1, 10, 101, '4111-XXXX-1111', 1)");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (5, 10, 'Main street', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
        "values (10, 1, 5, 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (1, 10, 2, '555-0100', 1)");
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (70, 10, 30, 1)");
    run("insert into ITININVREMARKS (ITININVREMARKSNO, DESCRIPTION, PROFILE_LINKNO, AGENCY_LINKNO) "
        "values (60, 'Visa', 10, 1)");
    run("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, AGENCY_LINKNO) "
        "values (60, 1, 1)");
    // Attachment 80 hangs on profile 10 alone and must go with it. Attachment 81 is also used by
    // res card 1, so it loses its profile link but stays itself.
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (80, 'own.pdf', 1)");
    run("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (80, 10, 1)");
    run("insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (81, 'shared.pdf', 1)");
    run("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values (81, 10, 1)");
    run("insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values (81, 1, 1)");

    m_module.DeleteRecord(10);

    EXPECT_EQ(profiles(10), 0);
    // Each count must be 0. The last three follow traveler 100, who belonged to no other profile:
    // the passenger, the address 1100 and the e-mail all disappear with the profile.
    for (const char *sql :
         {"select count(*) from CLIENTAGENT where CLIENT_LINKNO = 10",
          "select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10",
          "select count(*) from ADDRESS where PROFILE_LINKNO = 10",
          "select count(*) from ADDRINSTANCE where PROFILE_LINKNO = 10",
          "select count(*) from COMMUNICATION where PROFILE_LINKNO = 10",
          "select count(*) from CC where PROFILE_LINKNO = 10",
          "select count(*) from ITININVREMARKS where PROFILE_LINKNO = 10",
          "select count(*) from ITININVREMINSTANCE where ITININVREMARKS_LINKNO = 60",
          "select count(*) from ATTACHMENTPROFILE where PROFILE_LINKNO = 10",
          "select count(*) from ATTACHMENT where ATTACHNO = 80",
          "select count(*) from PASSENGER where PASSENGERNO = 100",
          "select count(*) from ADDRESS where ADDRESSNO = 1100",
          "select count(*) from COMMUNICATION where PASSENGER_LINKNO = 100"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(count(QLatin1String(sql)), 0);
    }
    // Each count must be exactly 1. Shared traveler 101 keeps the link to profile 20 and the
    // address 1101.
    for (const char *sql :
         {"select count(*) from PASSENGER where PASSENGERNO = 101",
          "select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 101 and PROFILE_LINKNO = 20",
          "select count(*) from ADDRESS where ADDRESSNO = 1101",
          "select count(*) from ATTACHMENT where ATTACHNO = 81",
          "select count(*) from PROFILE where PROFILENO = 30",
          // The traveler a res card names stays, without its link, with what it owns.
          "select count(*) from PASSENGER where PASSENGERNO = 102",
          "select count(*) from ADDRESS where ADDRESSNO = 1102",
          "select count(*) from COMMUNICATION where PASSENGER_LINKNO = 102"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(count(QLatin1String(sql)), 1);
    }
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 102"), 0);
}

TEST_F(TdmServerProfileDeleteTest, ADeleteThatFailsLeavesEverythingAsItWas)
{
    profile(10, "C");
    traveler(100, 10);
    // The profile is entered as its own agent, which satisfies both columns without a second
    // profile row.
    run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (70, 10, 10, 1)");
    // A row the checks do not know about refuses the profile row's delete.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 10, 2)");

    // The res card carries agency 2, so the module's own check passes and the database refuses the
    // profile row. The text is matched on the constraint's name, since the rest comes from the
    // database.
    EXPECT_THAT(deleteFailure(10).toStdString(), ::testing::HasSubstr("FK_RESCARD_PROFILE"));
    EXPECT_THAT(m_module.GetExceptionMsg().toStdString(), ::testing::HasSubstr("FK_RESCARD_PROFILE"));
    // Whatever was already removed when the foreign key struck must be back: the profile, its
    // agent link, the traveler's link and the traveler.
    EXPECT_EQ(profiles(10), 1);
    EXPECT_EQ(count("select count(*) from CLIENTAGENT where CLIENT_LINKNO = 10"), 1);
    EXPECT_EQ(count("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10"), 1);
    EXPECT_EQ(count("select count(*) from PASSENGER where PASSENGERNO = 100"), 1);
}

// ---------------------------------------------------------------------------
// A profile row deleted through an apply

TEST_F(TdmServerProfileDeleteTest, AProfileDeletedByAnApplyIsCheckedLikeADelete)
{
    profile(10, "I");
    profile(20, "C");
    profile(30, "C");
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 20, 1)");
    // Lowers the leisure right alone. Profile 10 then fails on the right, profile 20 on its res
    // card, and profile 30 has nothing against it.
    m_session->KSUserPermissions().SetIndProfileAccessRights(ReadWrite);

    // Matched by substring, because the message arrives through the apply and may be wrapped in
    // further text, while the direct delete is compared as a whole.
    EXPECT_THAT(deltaDeleteFailure(10).toStdString(),
                ::testing::HasSubstr("No permission to delete Leisure profiles"));
    EXPECT_THAT(deltaDeleteFailure(20).toStdString(),
                ::testing::HasSubstr("ResCards exist for this Client Profile. Delete those ResCards before deleting "
                                     "this Client Profile."));
    EXPECT_EQ(profiles(10) + profiles(20), 2);

    // The accepted counterpart of the two refusals: the same steps on profile 30 remove the row.
    DataSet rows;
    load(rows, qint64(30));
    rows.deleteRow();
    apply(rows);
    EXPECT_EQ(profiles(30), 0);
}
