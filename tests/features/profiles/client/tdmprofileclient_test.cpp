/*
 * Runs TdmProfileClient against a test database: the tests seed rows with SQL helpers, load a
 * profile into the module's linked datasets, edit them, save, and then compare both the datasets
 * and the stored rows. LoadProfile opens the profile row and its detail lists, and
 * ApplyProfileUpdates sends the pending edits to the server. Rows appended to the lists carry
 * negative temporary keys until a save, whereas NewProfile hands out a positive key at once. Sort
 * counters, cached balances and the copy clipboard live outside the rows, so separate tests check
 * how they react to loads, posts and deletes.
 */
#include "features/profiles/client/tdmprofileclient.h"

#include "features/profiles/client/profileclientservices.h"
#include "features/accounting/client/accountingclientregistration.h"
#include "features/profiles/client/travelhistoryquery.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/client/ksglobalsettings.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "tdmprofileclienttest.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

#include <memory>
#include <tuple>
#include <vector>

using namespace ProfileClientTest;

// ---------------------------------------------------------------------------
// New profiles

TEST_F(TdmProfileClientTest, NewProfileTakesAGeneratorKeyAndItsDefaults)
{
    // Both settings run through the same new-profile path. With key 57, for example, INTERFACEID
    // must read "57" in the first case and stay empty in the second, before and after the save.
    struct Case
    {
        const char *name;
        bool interfaceIdIsProfileNo;
    };
    for (const Case &c : {Case{"numbered interface IDs", true}, Case{"other interface IDs", false}}) {
        SCOPED_TRACE(c.name);
        m_services.interfaceIdIsProfileNo = c.interfaceIdIsProfileNo;
        // One second is taken off because the stored stamp may carry less precision than the
        // client clock, which could make a fresh stamp look older than the test's start.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const qint64 key = m_module->NewProfile(QStringLiteral("I"));
        ASSERT_GT(key, 0);
        DataSet &main = m_module->GetMainQueryDataset();
        EXPECT_EQ(main.state(), DataSetState::Insert);
        EXPECT_EQ(number(main, "PROFILENO"), key);
        EXPECT_EQ(text(main, "PROFILETYPE_LINKCODE"), "I");
        EXPECT_EQ(text(main, "ISACTIVE"), "Y");
        EXPECT_EQ(number(main, "UNAPPLIEDBALANCE"), 0);
        EXPECT_EQ(number(main, "KSNOTESBLOBTYPE_LINKNO"), 2);
        // The stamps are left to the server, which writes them with the save.
        for (const char *stamp : {"CREATEBY", "MODIFYBY", "CREATIONDATE", "MODIFYDATETIME"})
            EXPECT_TRUE(main.fieldByName(QLatin1String(stamp)).isNull()) << stamp;
        EXPECT_EQ(text(main, "INTERFACEID"), c.interfaceIdIsProfileNo ? QString::number(key) : QString());
        // The row stores type "I", but GetProfType reports it as "L", so callers comparing the
        // answer with the stored code would miss these profiles.
        EXPECT_EQ(m_module->GetProfType(), "L");

        // The row is still in insert state here and is not posted explicitly; the selects below
        // find it only if ApplyProfileUpdates takes the pending insert along.
        setText(main, "NAME", "New Client");
        m_module->ApplyProfileUpdates();
        // The row holds what the server stored: the session's user and the server's UTC clock.
        const QString stored = QStringLiteral(" from PROFILE where PROFILENO = %1").arg(key);
        EXPECT_EQ(value(QStringLiteral("select CREATEBY") + stored).toString(), "AGENT1");
        EXPECT_EQ(value(QStringLiteral("select MODIFYBY") + stored).toString(), "AGENT1");
        // The dataset was not reloaded, so this value can only be present if the save brought the
        // server's stamps back into the client's row.
        EXPECT_EQ(text(main, "MODIFYBY"), "AGENT1");
        const QDateTime modified = value(QStringLiteral("select MODIFYDATETIME") + stored).toDateTime();
        // The database value has no time zone, so its date and time are relabelled as UTC rather
        // than converted. Converting would shift the stamp by the local offset and break the
        // comparison on machines outside UTC.
        EXPECT_GE(QDateTime(modified.date(), modified.time(), QTimeZone::utc()), before.toUTC().addSecs(-1));
        // Comparing milliseconds since the epoch makes the check independent of the time zone in
        // which the dataset presents the same instant.
        EXPECT_EQ(main.fieldByName("MODIFYDATETIME").asDateTime().toMSecsSinceEpoch(),
                  QDateTime(modified.date(), modified.time(), QTimeZone::utc()).toMSecsSinceEpoch());
        EXPECT_EQ(value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(key)).toString(),
                  "New Client");
        // The coalesce lets a NULL and an empty INTERFACEID count as the same result, since either
        // is acceptable when the ID is not taken from the profile number.
        EXPECT_EQ(value(QStringLiteral("select coalesce(INTERFACEID, '') from PROFILE where PROFILENO = %1").arg(key))
                      .toString(),
                  c.interfaceIdIsProfileNo ? QString::number(key) : QString());
    }
}

// The primary flag depends on whether the list already holds a traveler when the row is appended.
// The first row is posted before the second append, so the expected flags are "Y" and then "N".
// PassNo must follow the row being inserted, even while its key is still negative.
TEST_F(TdmProfileClientTest, TheFirstTravelerOfAnEmptyListIsPrimary)
{
    const qint64 key = m_module->NewProfile(QStringLiteral("C"));
    DataSet &travelers = m_module->dsPassenger();
    for (const char *expected : {"Y", "N"}) {
        travelers.append();
        EXPECT_LT(number(travelers, "PASSENGERNO"), 0);
        EXPECT_EQ(number(travelers, "PASSENGERNO"), m_module->PassNo());
        EXPECT_EQ(number(travelers, "PROFILE_LINKNO"), key);
        EXPECT_EQ(text(travelers, "ISPRIMARY"), expected);
        setText(travelers, "NAME", "SMITH/ANN");
        travelers.post();
    }
}

TEST_F(TdmProfileClientTest, NewRowsOfEveryListGetTheirKeyAndLink)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y");
    seedAddress(300, 10);
    ASSERT_EQ(m_module->LoadProfile(10, false), 10);

    // One expectation per list: the dataset, its key field, the field that links it to its owner,
    // and the owner's number. A null key marks a list for which only the link is checked. Traveler
    // lists link to traveler 100, the current row of dsPassenger, and profile lists to profile 10.
    struct Case
    {
        DataSet *dataSet;
        const char *key;
        const char *link;
        qint64 linkValue;
    };
    TdmProfileClient &pc = *m_module;
    const Case cases[] = {
        {&pc.dsPassCommun(), "COMMNO", "PASSENGER_LINKNO", 100},
        {&pc.dsPassCCFF(), "CCNO", "PASSENGER_LINKNO", 100},
        {&pc.dsPassVendorPrefs(), nullptr, "PASSENGER_LINKNO", 100},
        {&pc.dsPassPNR(), "ENTRYNO", "PASSENGER_LINKNO", 100},
        {&pc.dsProfileCCFF(), "CCNO", "PROFILE_LINKNO", 10},
        {&pc.dsProfileCommun(), "COMMNO", "PROFILE_LINKNO", 10},
        {&pc.dsMarketing(), nullptr, "PROFILE_LINKNO", 10},
        {&pc.dsZRDMarketing(), "MARKETINGNO", "PROFILE_LINKNO", 10},
        {&pc.dsProfTravelCats(), nullptr, "PROFILE_LINKNO", 10},
        {&pc.dsAttachments(), "ATTACHNO", "PROFILE_LINKNO", 10},
        {&pc.dsAddress(), "ADDRESSNO", "PROFILE_LINKNO", 10},
        {&pc.dsSpecialDates(), "SPECIALDATENO", "PROFILE_LINKNO", 10},
        {&pc.dsTidewire(), nullptr, "PROFILE_LINKNO", 10},
        {&pc.dsMoreFields(), "PROFMOREFIELDNO", "PROFILE_LINKNO", 10},
        {&pc.dsProfilePNR(), "ENTRYNO", "PROFILE_LINKNO", 10},
        {&pc.dsProviders(), nullptr, "PROFILE_LINKNO", 10},
        {&pc.dsResRemarks(), "ITININVREMARKSNO", "PROFILE_LINKNO", 10},
    };
    // Zero can't equal a negative key, so the first comparison passes. Later ones compare each key
    // with the one issued just before it, across different lists, which shows that neighbouring
    // lists don't both start from the same number.
    qint64 lastKey = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataSet->name().toStdString());
        ASSERT_TRUE(c.dataSet->isActive());
        c.dataSet->append();
        EXPECT_EQ(number(*c.dataSet, c.link), c.linkValue);
        if (c.key) {
            const qint64 key = number(*c.dataSet, c.key);
            EXPECT_LT(key, 0);
            EXPECT_NE(key, lastKey) << "every new row has its own temporary key";
            lastKey = key;
        }
        // Cancelling drops the row again, so each list is left as it was loaded and the checks
        // further down start from the seeded data.
        c.dataSet->cancel();
    }

    // Address types hang on two owners at once: the current address, here 300, and the profile.
    // Both links must be filled by the append.
    pc.dsAddrInstance().append();
    EXPECT_EQ(number(pc.dsAddrInstance(), "ADDRESS_LINKNO"), 300);
    EXPECT_EQ(number(pc.dsAddrInstance(), "PROFILE_LINKNO"), 10);
    pc.dsAddrInstance().cancel();

    pc.dsResRemarks().append();
    const qint64 remarkNo = number(pc.dsResRemarks(), "ITININVREMARKSNO");
    // The remark is posted first so that the detail row has an owner to link to. That owner is
    // still unsaved, so the link must repeat its temporary negative key.
    pc.dsResRemarks().post();
    pc.dsResRemIns().append();
    EXPECT_EQ(number(pc.dsResRemIns(), "ITININVREMARKS_LINKNO"), remarkNo);

    // These flags are defaults set on append, and they differ by kind of list: communications
    // start as valid, cards as not masked.
    for (const auto &[dataSet, flag, expected] :
         {std::tuple{&pc.dsPassCommun(), "ISVALID", "Y"}, {&pc.dsPassCCFF(), "CCDATAMASKED", "N"},
          {&pc.dsProfileCCFF(), "CCDATAMASKED", "N"}, {&pc.dsProfileCommun(), "ISVALID", "Y"}}) {
        SCOPED_TRACE(flag);
        dataSet->append();
        EXPECT_EQ(text(*dataSet, flag), expected);
        dataSet->cancel();
    }
}

// ---------------------------------------------------------------------------
// Sort numbers and the combined lists

TEST_F(TdmProfileClientTest, ATravelerCardCopyRaisesTheCardCounterBeforeItsOwnNumberIsCopied)
{
    // The profile's own cards use numbers 1 and 2, and the traveler's card has its own number 1.
    // Appending the copy takes 3 from the counter, then the copied value 1 overwrites it in the
    // row. The counter stays at 3, so the next new card gets 4, not 3.
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y");
    seedCard(1, 10, 0, 1);
    seedCard(2, 10, 0, 2);
    seedCard(3, 0, 100, 1);
    m_module->LoadProfile(10, false);

    DataSet &cards = m_module->dsProfileCCFF();
    EXPECT_EQ(cards.recordCount(), 3);
    ASSERT_TRUE(cards.locate("CCNO", {3}));
    EXPECT_EQ(text(cards, "TravelerName"), "SMITH/ANN");
    EXPECT_EQ(number(cards, "SORTNO"), 1);
    cards.append();
    EXPECT_EQ(number(cards, "SORTNO"), 4);
    cards.cancel();
}

TEST_F(TdmProfileClientTest, CommunicationsOfThePrimaryAndTheOtherTravelersFollowTheProfilesOwnByGroup)
{
    // BRAVO is primary although it sorts second, so the expected order differs from the traveler
    // order. The primary's entries form group 2, and the others follow in traveler order: ALPHA in
    // group 3 and CHARLIE in group 4.
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "ALPHA/AL", 10, "N", 1);
    seedTraveler(200, "BRAVO/BO", 10, "Y", 2);
    seedTraveler(300, "CHARLIE/CY", 10, "N", 3);
    seedComm(1, 10, 0, 2, "555-0100", 1);
    seedComm(2, 0, 100, 3, "al@example.com", 1);
    seedComm(3, 0, 200, 3, "bo@example.com", 1);
    seedComm(4, 0, 300, 3, "cy@example.com", 1);
    m_module->LoadProfile(10, false);

    DataSet &comms = m_module->dsProfileCommun();
    struct Row
    {
        QString value;
        int group;
        QString traveler;
    };
    std::vector<Row> rows;
    for (comms.first(); !comms.eof(); comms.next())
        rows.push_back({text(comms, "COMMVALUE"), int(number(comms, "EXTRASORTNO")), text(comms, "TravelerName")});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value, "555-0100");
    // An empty traveler name distinguishes the profile's own entry from the copies, which carry
    // the name of the traveler they came from.
    EXPECT_TRUE(rows[0].traveler.isEmpty());
    const Row expected[] = {{QStringLiteral("bo@example.com"), 2, QStringLiteral("BRAVO/BO")},
                            {QStringLiteral("al@example.com"), 3, QStringLiteral("ALPHA/AL")},
                            {QStringLiteral("cy@example.com"), 4, QStringLiteral("CHARLIE/CY")}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[size_t(i) + 1].value, expected[i].value);
        EXPECT_EQ(rows[size_t(i) + 1].group, expected[i].group);
        EXPECT_EQ(rows[size_t(i) + 1].traveler, expected[i].traveler);
    }
    // The counter ends on the last group handed out, and the traveler list must stand on its first
    // row although building the combined list needs data from all three travelers.
    EXPECT_EQ(m_module->AllCommExtraSortNo(), 4);
    EXPECT_EQ(m_module->dsPassenger().recNo(), 1);

    // The copies are not saved: an unchanged profile writes nothing new.
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(count("select count(*) from COMMUNICATION"), 4);
}

TEST_F(TdmProfileClientTest, SortCountersKeepRisingAcrossLoads)
{
    // Profile 10 brings the counter to 7. Profile 20 has only number 2, which must not lower it,
    // so the next append there gets 8 rather than 3.
    seedProfile(10, "C", "Acme");
    seedComm(1, 10, 0, 2, "555-0100", 7);
    seedProfile(20, "C", "Beta");
    seedComm(2, 20, 0, 2, "555-0200", 2);

    m_module->LoadProfile(10, false);
    EXPECT_EQ(m_module->MaxCommunicationSortNo(), 7);
    m_module->LoadProfile(20, false);
    EXPECT_EQ(m_module->MaxCommunicationSortNo(), 7);
    m_module->dsProfileCommun().append();
    EXPECT_EQ(number(m_module->dsProfileCommun(), "SORTNO"), 8);
    setNumber(m_module->dsProfileCommun(), "SORTNO", 20);
    m_module->dsProfileCommun().post();
    EXPECT_EQ(m_module->MaxCommunicationSortNo(), 20) << "a posted number raises the counter";
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(TdmProfileClientTest, AnEditedProfileSavedAndReloadedHasEveryValueOnce)
{
    // Three codes are available but only 900 and 902 get checked below. Code 901 is left alone so
    // that the reload can show that unchosen codes don't slip into the profile's list.
    seedProfile(10, "C", "Acme");
    seedMarketingCode(900, 1);
    seedMarketingCode(901, 1);
    seedMarketingCode(902, 2);
    TdmProfileClient &pc = *m_module;
    pc.LoadProfile(10, false);

    pc.dsPassenger().append();
    setText(pc.dsPassenger(), "NAME", "SMITH/ANN");
    setText(pc.dsPassenger(), "FIRSTNAME", "Ann");
    pc.dsPassenger().post();
    pc.dsPassCCFF().append();
    setText(pc.dsPassCCFF(), "CCNUMBER", "AB123456");
    setNumber(pc.dsPassCCFF(), "CARDTYPE_LINKNO", 3);
    pc.dsPassCCFF().post();
    for (const char *street : {"1 Main St", "2 Side Rd"}) {
        // Each address is posted before its type is appended, because the type links to the
        // current address. "1 Main St" gets type 1 and "2 Side Rd" type 2, so a mixed-up link
        // would show after the reload.
        pc.dsAddress().append();
        setText(pc.dsAddress(), "ADDRESS1", street);
        pc.dsAddress().post();
        pc.dsAddrInstance().append();
        setNumber(pc.dsAddrInstance(), "ADDRTYPE_LINKNO", street[0] == '1' ? 1 : 2);
        pc.dsAddrInstance().post();
    }
    for (qint64 code : {900, 902}) {
        pc.dsMarketing().append();
        setNumber(pc.dsMarketing(), "CODE_LINKNO", code);
        setText(pc.dsMarketing(), "CHECKED", "Y");
        pc.dsMarketing().post();
    }
    pc.ApplyProfileUpdates();

    // The first round reads what the edit stored and then saves it unchanged. The second round
    // reads again after that save, so duplicates written by an unchanged save would show up in its
    // record counts.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pc.LoadProfile(10, false);
        ASSERT_EQ(pc.dsPassenger().recordCount(), 1);
        EXPECT_EQ(text(pc.dsPassenger(), "NAME"), "SMITH/ANN");
        EXPECT_EQ(text(pc.dsPassenger(), "FIRSTNAME"), "Ann");
        EXPECT_EQ(text(pc.dsPassenger(), "ISPRIMARY"), "Y");
        ASSERT_EQ(pc.dsPassCCFF().recordCount(), 1);
        EXPECT_EQ(text(pc.dsPassCCFF(), "CCNUMBER"), "AB123456");
        EXPECT_EQ(pc.dsProfileCCFF().recordCount(), 1) << "the traveler's card, as a copy";
        EXPECT_EQ(column(pc.dsAddress(), "ADDRESS1"), (QStringList{"1 Main St", "2 Side Rd"}));
        std::vector<qint64> types;
        // Moving through the addresses also switches dsAddrInstance to the types of the current
        // address. The nested walk therefore collects 1 from the first address and 2 from the
        // second.
        for (pc.dsAddress().first(); !pc.dsAddress().eof(); pc.dsAddress().next())
            for (pc.dsAddrInstance().first(); !pc.dsAddrInstance().eof(); pc.dsAddrInstance().next())
                types.push_back(number(pc.dsAddrInstance(), "ADDRTYPE_LINKNO"));
        EXPECT_EQ(types, (std::vector<qint64>{1, 2}));
        EXPECT_EQ(column(pc.dsMarketing(), "CODE_LINKNO"), (QStringList{"900", "902"}));
        // Saving the reloaded, unchanged profile again must not add anything.
        pc.ApplyProfileUpdates();
    }
    EXPECT_EQ(count("select count(*) from PASSENGER"), 1);
    EXPECT_EQ(count("select count(*) from CC"), 1);
    EXPECT_EQ(count("select count(*) from ADDRESS"), 2);
    EXPECT_EQ(count("select count(*) from ADDRINSTANCE"), 2);
    // Only checked rows are counted, so the result depends on the two codes chosen above and not
    // on whether unchecked rows are stored as well.
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where CHECKED = 'Y'"), 2);
}

TEST_F(TdmProfileClientTest, RestoringASavePointUndoesExactlyTheLaterEdits)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "SMITH/ANN", 10, "Y");
    TdmProfileClient &pc = *m_module;
    pc.LoadProfile(10, false);
    DataSet &main = pc.GetMainQueryDataset();

    main.edit();
    setText(main, "NAME", "Acme Travel");
    main.post();
    pc.dsAddress().append();
    setText(pc.dsAddress(), "ADDRESS1", "1 Main St");
    pc.dsAddress().post();
    // The save point is taken on the main dataset, yet it must cover the detail lists too. It is
    // taken after the good edits, which are still unsaved, so restoring may not fall back to the
    // server's values.
    const int point = main.savePoint();

    main.edit();
    setText(main, "NAME", "Wrong Name");
    main.post();
    pc.dsAddress().append();
    setText(pc.dsAddress(), "ADDRESS1", "9 Wrong Way");
    pc.dsAddress().post();
    // This changes a row that came from the server, while the wrong address is a new row.
    // Restoring has to undo both kinds of edit.
    pc.dsPassenger().edit();
    setText(pc.dsPassenger(), "NAME", "WRONG/NAME");
    pc.dsPassenger().post();

    main.restoreSavePoint(point);
    EXPECT_EQ(text(main, "NAME"), "Acme Travel");
    EXPECT_EQ(column(pc.dsAddress(), "ADDRESS1"), QStringList{"1 Main St"});
    EXPECT_EQ(text(pc.dsPassenger(), "NAME"), "SMITH/ANN");

    // Saving and reloading shows that the undone edits are gone from the pending changes as well,
    // not merely hidden in the visible rows.
    pc.ApplyProfileUpdates();
    pc.LoadProfile(10, false);
    EXPECT_EQ(text(pc.GetMainQueryDataset(), "NAME"), "Acme Travel");
    EXPECT_EQ(column(pc.dsAddress(), "ADDRESS1"), QStringList{"1 Main St"});
    EXPECT_EQ(text(pc.dsPassenger(), "NAME"), "SMITH/ANN");
}

TEST_F(TdmProfileClientTest, AFailedSaveSaysErrorSavingProfileWithTheServersReasonAlone)
{
    seedProfile(10, "C", "Acme");
    // Read access still lets the profile load and be edited locally; the refusal comes only when
    // the save reaches the server.
    m_session->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead);
    m_module->LoadProfile(10, false);
    DataSet &main = m_module->GetMainQueryDataset();
    main.edit();
    setText(main, "NAME", "Changed");
    main.post();

    const QString message = failureOf<Exception>([&] { m_module->ApplyProfileUpdates(); });
    // The server's reason names the record and ends with why; the module adds only its prefix.
    EXPECT_EQ(message, "Error Saving Profile: " + m_module->GetExceptionMsg());
    EXPECT_TRUE(message.endsWith(": No permission to insert/update profiles.")) << message.toStdString();
    EXPECT_GT(main.changeCount(), 0) << "the edit stays pending";
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 10").toString(), "Acme");
}

TEST_F(TdmProfileClientTest, DeleteProfileRemovesTheProfileOnTheServer)
{
    // The profile is deleted by key without being loaded, and no ApplyProfileUpdates follows, so
    // the call itself must remove the row.
    seedProfile(10, "C", "Acme");
    m_module->DeleteProfile(10);
    EXPECT_EQ(count("select count(*) from PROFILE"), 0);
}

// ---------------------------------------------------------------------------
// Questions answered by the server

TEST_F(TdmProfileClientTest, TheCreditLimitAndOpenBalanceAreAskedOncePerLoadedProfile)
{
    seedProfile(10, "C", "Acme");
    // The insert statements below use fixed key 1, and leftover rows would collide with it or
    // distort the balance. Bookings go first because they refer to invoices.
    run("delete from BOOKING");
    run("delete from INVOICE");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (1, '2026-01-05', 1, 1, 'S', 10, 'O', 1)");
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, AGENCY_LINKNO) values (1, 1, 100000, 1)");
    m_module->LoadProfile(10, false);
    EXPECT_EQ(m_module->GetProfileCreditLimit(10), 500000);
    // The open balance is the booked fare minus the profile's unapplied balance: 100000 - 1000 =
    // 99000.
    EXPECT_EQ(m_module->GetProfileOpenBalance(10), 100000 - 1000);
    // The values change behind the module's back. The credit limit and open balance must keep
    // their earlier answers, while the unapplied balance is read fresh and already gives 2000.
    run("update PROFILE set CREDITLIMIT = 700000, UNAPPLIEDBALANCE = 2000 where PROFILENO = 10");
    run("update BOOKING set TOTALFARE = 200000");
    EXPECT_EQ(m_module->GetProfileCreditLimit(10), 500000);
    EXPECT_EQ(m_module->GetProfileOpenBalance(10), 100000 - 1000);
    EXPECT_EQ(m_module->GetProfileUnappliedBalance(10), 2000) << "asked on every call";

    // Loading discards the remembered answers even when it is the same profile again, so the
    // balance becomes 200000 - 2000 = 198000.
    m_module->LoadProfile(10, false);
    EXPECT_EQ(m_module->GetProfileCreditLimit(10), 700000);
    EXPECT_EQ(m_module->GetProfileOpenBalance(10), 200000 - 2000);
    run("delete from BOOKING");
    run("delete from INVOICE");
}

TEST_F(TdmProfileClientTest, AVendorIsLinkedToBookingsWhenABookingNamesIt)
{
    seedProfile(10, "C", "Acme");
    seedProfile(20, "V", "Air Vendor");
    seedProfile(30, "V", "Idle Vendor");
    // This statement works whether or not travel type 1 already exists, so the test doesn't depend
    // on what the database held before.
    run("update or insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
        "values (1, 1, 'Air', 1) matching (TRAVELTYPENO)");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (1, '2026-03-01', 1, 0, 'S', 10, 'O', 1)");
    for (int booking : {1, 2})
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
                           "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, PASSENGERNAME, TRAVELTYPE_LINKNO, "
                           "AGENCY_LINKNO) values (%1, 1, 20, 1000, 100, 'A', 'O', 'Smith/Ann', 1, 1)")
                .arg(booking));
    // While the invoices feature installed no travel history, no vendor counts as linked.
    TravelHistoryQuery::SetMaker({});
    // The maker is shared by the whole process, so it is cleared first; an earlier registration
    // would otherwise turn this answer into true.
    EXPECT_FALSE(m_module->IsVendorLinkedToBookings(20));
    // The bookings are read through the travel history the invoices feature installs, as the program registers it.
    RegisterAccountingClient();
    EXPECT_TRUE(m_module->IsVendorLinkedToBookings(20));
    // Vendor 30 has no bookings. Its false now comes from an actual lookup, unlike the one above,
    // which came from the absent travel history.
    EXPECT_FALSE(m_module->IsVendorLinkedToBookings(30));
    run("delete from BOOKING");
    run("delete from INVOICE");
}

TEST_F(TdmProfileClientTest, ProfileTypesAreAnsweredWithLeisureAsL)
{
    for (const auto &[stored, answered] : {std::pair{"I", "L"}, {"C", "C"}, {"V", "V"}}) {
        SCOPED_TRACE(stored);
        // Each round reuses key 10 with another type, so the previous row has to go before the
        // next is seeded.
        run("delete from PROFILE");
        seedProfile(10, stored, "Some Profile");
        m_module->LoadProfile(10, false);
        EXPECT_EQ(m_module->GetProfType(), answered);
    }
}

TEST_F(TdmProfileClientTest, ServerQuestionsAnswerTheServerModule)
{
    seedProfile(10, "C", "Acme");
    seedProfile(20, "C", "Beta");
    run("update PROFILE set INTERFACEID = 'ACME' where PROFILENO = 10");
    // The last argument is the profile to leave out of the search. Profile 10 holds "ACME", so
    // asking on behalf of 20 finds a duplicate, while asking on behalf of 10 finds only itself.
    EXPECT_TRUE(m_module->CheckInterfaceIDExists("ACME", "C", 20));
    EXPECT_FALSE(m_module->CheckInterfaceIDExists("ACME", "C", 10));
    EXPECT_FALSE(m_module->IsPassengerLinkedToRescardPassengers(100));
    EXPECT_FALSE(m_module->ProfileHasSingleLinkSPTravelers(10));
}

TEST_F(TdmProfileClientTest, WithoutAConnectionTheQuestionsRaiseInsteadOfAnsweringDefaults)
{
    seedProfile(10, "C", "Acme");
    // Declared before the module so that it is destroyed after it, since the module is created on
    // this connection object.
    TDMAppServerClient unconnected;
    auto module = CreateClientDM<TdmProfileClient>(&unconnected);
    ASSERT_EQ(module->LocalAppServer(), nullptr);
    // The method text is the name expected in the error, which can differ from the method called:
    // DeleteProfile must report "TdmProfileClient.DeleteRecord: not connected".
    struct Case
    {
        const char *method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"CheckInterfaceID", [&] { module->CheckInterfaceIDExists("ACME", "C", 20); }},
        {"IsPassengerLinkedToRescardPassengers", [&] { module->IsPassengerLinkedToRescardPassengers(100); }},
        {"ProfileHasSingleLinkSPTravelers", [&] { module->ProfileHasSingleLinkSPTravelers(10); }},
        {"GetProfileOpenBalance", [&] { module->GetProfileOpenBalance(10); }},
        {"GetProfileCreditLimit", [&] { module->GetProfileCreditLimit(10); }},
        {"GetUnappliedBalance", [&] { module->GetProfileUnappliedBalance(10); }},
        {"DeleteRecord", [&] { module->DeleteProfile(10); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(failureOf<Exception>(c.call),
                  QStringLiteral("TdmProfileClient.%1: not connected").arg(QLatin1String(c.method)));
    }
    // The failed delete must have left the seeded profile in place.
    EXPECT_EQ(count("select count(*) from PROFILE"), 1);
}

// ---------------------------------------------------------------------------
// Deleting rows

TEST_F(TdmProfileClientTest, DeletingTheTravelerInTheClipboardClearsIt)
{
    seedProfile(10, "C", "Acme");
    seedTraveler(100, "ALPHA/AL", 10, "Y", 1);
    seedTraveler(200, "BRAVO/BO", 10, "N", 2);
    // The clipboard is a pair of table kind and record number. Deleting traveler 100, which it
    // holds, must reset it to ctNone and -1; deleting traveler 200 must leave it untouched.
    struct Case
    {
        const char *name;
        qint64 deleted;
        TCopyTable tableAfter;
        qint32 recNoAfter;
    };
    for (const Case &c : {Case{"the held traveler", 100, TCopyTable::ctNone, -1},
                          Case{"another traveler", 200, TCopyTable::ctPassenger, 100}}) {
        SCOPED_TRACE(c.name);
        m_settings.CopyTable = TCopyTable::ctPassenger;
        m_settings.CopyRecNo = 100;
        // Deletes in this test are not applied to the server, so loading again brings traveler 100
        // back for the second case.
        m_module->LoadProfile(10, false);
        ASSERT_TRUE(m_module->dsPassenger().locate("PASSENGERNO", {c.deleted}));
        m_module->dsPassenger().deleteRow();
        EXPECT_EQ(m_settings.CopyTable, c.tableAfter);
        EXPECT_EQ(m_settings.CopyRecNo, c.recNoAfter);
    }
}

TEST_F(TdmProfileClientTest, DeletingAnAddressDeletesItsAddressTypes)
{
    seedProfile(10, "C", "Acme");
    seedAddress(300, 10, {1, 2});
    m_module->LoadProfile(10, false);
    // Makes sure both types were loaded under the address; otherwise the empty tables at the end
    // would say nothing about the cascade.
    ASSERT_EQ(m_module->dsAddrInstance().recordCount(), 2);
    m_module->dsAddress().deleteRow();
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(count("select count(*) from ADDRINSTANCE"), 0);
    EXPECT_EQ(count("select count(*) from ADDRESS"), 0);
}
