/*
 * Tests TdmServerRescard by sending a whole nested res card to the database and back. The fixture
 * builds on RecordModuleTest, whose session, module and load and apply helpers the tests share; a
 * test loads a record, edits it at some level, applies the changes and compares either the tables
 * or a second load. New rows carry negative temporary keys until a save replaces them, and most
 * expectations follow from how links are rewritten at that point. Other tests cover agency and
 * branch limits, masked payment numbers, rollback and the conditions that forbid a delete. One
 * table-driven test takes the declared columns of each level through two saves.
 */
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/rijndaelcipher.h"
#include "features/rescards/model/rescardstables.h"
#include "features/rescards/server/tdmserverrescard.h"

#include "data/declaredsamples.h"
#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// The session of the fixture works for this agency; the other one supplies rows that must neither
// be seen nor touched.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

} // namespace

// Each test starts with emptied res card tables and a session with every record right, handed to
// the module last.
class TdmServerRescardTest : public RecordModuleTest<TdmServerRescard>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // RESCARD is emptied before PASSENGER and PROFILE, because its travelers and reservations
        // name them. Its lower levels, such as providers and segments, are left to the database.
        for (const char *table : {"RESCARD", "ATTACHMENT", "RESCARDRESERVATION", "RESCARDMOREFIELD", "PASSENGER",
                                  "PROFILE", "TRAVELCATEGORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')");
        // Category 9 is named by the seeded amount, whose loaded row shows this text.
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (9, 'Service Fee')");
        m_session = makeSession(Agency);
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// A res card of `agency` with two reservations; only the second has a service provider.
    static void seedRescard(qint64 rescardNo, qint64 agency = Agency)
    {
        // %1 the res card's key, %2 the base of its rows' keys, %3 the agency.
        auto q = [&](QString sql) {
            // replace() works in place, hence the copy of the text. With res card 10, "%2 + 11"
            // becomes 1000 + 11, which the database adds up to 1011.
            run(sql.replace(QLatin1String("%1"), QString::number(rescardNo))
                    .replace(QLatin1String("%2"), QString::number(rescardNo * 100))
                    .replace(QLatin1String("%3"), QString::number(agency)));
        };
        q("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%2 + 90, 'V', "
          "'Sky Air', %3)");
        q("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, COURTESYTITLE, AGENCY_LINKNO) "
          "values (%2 + 91, 'ANN SMITH', 'Ann', 'Smith', 'Ms', %3)");
        q("insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENTREMARKS, AGENCY_LINKNO) "
          "values (%1, 'Lisbon', 0, 'Window seats', %3)");
        // The traveler with the higher key is inserted first and sorted first by SORTNO, so only
        // sorting by key gives 1001, 1002.
        q("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, SORTNO, "
          "AGENCY_LINKNO) values (%2 + 2, %1, %2 + 91, 'SMITH/ANN', 1, %3)");
        q("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, SORTNO, AGENCY_LINKNO) "
          "values (%2 + 1, %1, 'DOE/JOHN', 2, %3)");
        // TOTALBASE counts hundredths: 25000 is 250.00. BASE of RESCARDAMOUNT below is a decimal
        // amount with four places instead.
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, CONFIRMATIONNUMBER, "
          "TOTALBASE, AGENCY_LINKNO) values (%2 + 10, %1, %2 + 90, 'HOTEL1', 25000, %3)");
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, TOTALBASE, "
          "AGENCY_LINKNO) values (%2 + 11, %1, 'AIR1', 123456, %3)");
        // The only priced traveler belongs to reservation n11; n10 has none, so a test can see
        // that rows go to their own parent.
        q("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE, "
          "AGENCY_LINKNO) values (%2 + 20, %2 + 11, %2 + 2, 61728, %3)");
        q("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, QTY, BASE, TAX, "
          "TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%2 + 30, %2 + 10, 'Resort fee', 250, 12.3456, 0.1, 9, %3)");
        q("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, AGENCY_LINKNO) "
          "values (%2 + 40, %2 + 11, 'Sky Air', %3)");
        // Inserted in the reverse of key order, like the travelers, to make the order of the
        // loaded itinerary meaningful.
        q("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, ENDCITY, AGENCY_LINKNO) "
          "values (%2 + 51, %2 + 40, 'LIS', 'OSL', %3)");
        q("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, ENDCITY, AGENCY_LINKNO) "
          "values (%2 + 50, %2 + 40, 'OSL', 'LIS', %3)");
        q("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO, "
          "AGENCY_LINKNO) values (%2 + 60, %2 + 40, %2 + 2, '12A', %3)");
        q("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, FIELDVALUE, AGENCY_LINKNO) "
          "values (%2 + 70, %1, 'Card value', %3)");
        // This value hangs on reservation n11 and also names the res card, so a load lists it at
        // both levels.
        q("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARD_LINKNO, RESERVATION_LINKNO, FIELDVALUE, "
          "AGENCY_LINKNO) values (%2 + 71, %1, %2 + 11, 'Reservation value', %3)");
        q("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
          "values (%2 + 80, %1, 'Portugal', %3)");
        q("insert into ATTACHMENT (ATTACHNO, FILENAME, DATA, AGENCY_LINKNO) values (%2 + 85, 'ticket.pdf', 'PDF', "
          "%3)");
        q("insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values (%2 + 85, %1, "
          "%3)");
    }
};

// ---------------------------------------------------------------------------
// Loading

TEST_F(TdmServerRescardTest, LoadsOneResCardWithEveryNestedLevelInKeyOrder)
{
    seedRescard(10);
    DataSet rows;
    // The key is passed as a 64-bit value, the type that the wide keys of a later test need as
    // well.
    load(rows, qint64(10));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(text(rows, "TRIPTITLE"), "Lisbon");
    EXPECT_EQ(text(rows, "AGENTREMARKS"), "Window seats");

    auto travelers = nested(rows, "RespassQuery");
    EXPECT_EQ(column(*travelers, "RESCARDPASSENGERNO"), (QStringList{"1001", "1002"}));
    // Traveler 1001 has no traveler record, so the joined columns are empty, but the row itself
    // must not drop out.
    EXPECT_EQ(column(*travelers, "FIRSTNAME"), (QStringList{"", "Ann"})) << "a name-only traveler has no PASSENGER";
    EXPECT_EQ(column(*travelers, "COURTESYTITLE"), (QStringList{"", "Ms"}));

    auto reservations = nested(rows, "ResvtnQuery");
    ASSERT_EQ(column(*reservations, "RESERVATIONNO"), (QStringList{"1010", "1011"}));
    reservations->first();
    EXPECT_EQ(text(*reservations, "VENDORNAME"), "Sky Air");
    // The stored 25000 is read as hundredths, that is 250.00.
    EXPECT_EQ(reservations->fieldByName("TOTALBASE").asCurrency(), Currency::fromCents(25000));
    // Reservation 1010 has neither provider nor priced travelers; the nested sets are there but
    // empty.
    EXPECT_TRUE(nested(*reservations, "ResvtnProvQuery")->isEmpty());
    EXPECT_TRUE(nested(*reservations, "ResvtnPassQuery")->isEmpty());
    auto amounts = nested(*reservations, "ResvtnAmtQuery");
    ASSERT_EQ(amounts->recordCount(), 1);
    // Raw units are ten-thousandths, so 123456 is 12.3456 and the tax of 0.1 is 1000. A mix-up
    // with hundredths would make it 1234.56, which is exactly the total of the second reservation.
    EXPECT_EQ(amounts->fieldByName("BASE").asCurrency(), Currency::fromRaw(123456));
    EXPECT_EQ(amounts->fieldByName("TAX").asCurrency(), Currency::fromRaw(1000));
    // The quantity is a plain number and passes unscaled.
    EXPECT_EQ(number(*amounts, "QTY"), 250);
    EXPECT_EQ(text(*amounts, "TRAVELCATEGORY"), "Service Fee");

    // Only the second reservation has a provider: its itinerary and travelers still arrive.
    reservations->next();
    EXPECT_EQ(reservations->fieldByName("TOTALBASE").asCurrency(), Currency::fromCents(123456));
    auto priced = nested(*reservations, "ResvtnPassQuery");
    ASSERT_EQ(priced->recordCount(), 1);
    EXPECT_EQ(priced->fieldByName("BASE").asCurrency(), Currency::fromCents(61728));
    // The name stored with the res card is shown here, not the ANN SMITH of the traveler record
    // that the row also links to.
    EXPECT_EQ(text(*priced, "PASSNAME"), "SMITH/ANN");
    EXPECT_EQ(number(*priced, "PASSENGER_LINKNO"), 1091);
    auto providers = nested(*reservations, "ResvtnProvQuery");
    ASSERT_EQ(providers->recordCount(), 1);
    EXPECT_EQ(column(*nested(*providers, "ProvItinQuery"), "STARTCITY"), (QStringList{"OSL", "LIS"}));
    auto onBoard = nested(*providers, "ProvPassQuery");
    EXPECT_EQ(column(*onBoard, "SEATNO"), QStringList{"12A"});
    // The name is not filled for a provider's travelers; a client has to find it through
    // RESCARDPASSENGER_LINKNO.
    EXPECT_TRUE(onBoard->fieldByName("PASSNAME").isNull());
    EXPECT_EQ(column(*nested(*reservations, "ResvtnMFQuery"), "FIELDVALUE"), QStringList{"Reservation value"});

    // The res card's own values list its reservations' values too.
    auto values = nested(rows, "MoreFieldQuery");
    EXPECT_EQ(column(*values, "FIELDVALUE"), (QStringList{"Card value", "Reservation value"}));
    // An empty link marks a value of the res card itself; 1011 marks one that belongs to a
    // reservation.
    EXPECT_EQ(column(*values, "RESERVATION_LINKNO"), (QStringList{"", "1011"}));
    EXPECT_EQ(column(*nested(rows, "DestQuery"), "DESTINATION"), QStringList{"Portugal"});
    auto attachments = nested(rows, "AttachmentQuery");
    ASSERT_EQ(attachments->recordCount(), 1);
    EXPECT_EQ(text(*attachments, "Filename"), "ticket.pdf");
    // The content was seeded as 'PDF', so a null here means that it is withheld from the record.
    EXPECT_TRUE(attachments->fieldByName("Data").isNull());
    EXPECT_TRUE(attachments->fieldByName("Rescard_LinkNo").isNull());
}

TEST_F(TdmServerRescardTest, NoRecordWithoutAKeyOrForAnotherAgencysResCard)
{
    seedRescard(10);
    seedRescard(20, OtherAgency);
    // The three cases must be indistinguishable: the caller learns nothing about whether a key
    // exists in another agency.
    const struct
    {
        const char *name;
        QVariant recNo;
    } cases[] = {
        {"no key", QVariant()},
        {"another agency's res card", qint64(20)},
        {"unknown key", qint64(999)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, c.recNo);
        // An empty result is still an open data set, so a client can add a new res card to it.
        EXPECT_TRUE(rows.isActive());
        EXPECT_EQ(rows.recordCount(), 0);
        // The nested sets must be defined even without a row; the test for a new res card relies
        // on this when it fills them after a load without a key.
        for (const char *name : {"AttachmentQuery", "RespassQuery", "ResvtnQuery", "DestQuery", "MoreFieldQuery"})
            EXPECT_EQ(rows.fieldByName(QLatin1String(name)).dataType(), ftDataSet) << name;
    }
}

TEST_F(TdmServerRescardTest, RowsOfAnotherAgencyNeverJoinAResCard)
{
    seedRescard(10);
    // Rows of agency 2 that name agency 1's res card and reservation.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values (2010, 10, 2)");
    // Placed under reservation 1010, which has no provider of its own, so a single wrongly joined
    // row would make its empty list non-empty.
    run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (2040, 1010, 2)");
    // This segment names a provider of agency 1, which takes the check down to the third level.
    run("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, AGENCY_LINKNO) values (2050, 1040, 2)");
    run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, AGENCY_LINKNO) values (2001, 10, 2)");
    run("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
        "values (2080, 10, 'Elsewhere', 2)");
    DataSet rows;
    load(rows, qint64(10));
    // Reservation 2010 names res card 10 and is still missing, so the agency is compared on each
    // row and not just on the res card.
    EXPECT_EQ(column(*nested(rows, "ResvtnQuery"), "RESERVATIONNO"), (QStringList{"1010", "1011"}));
    EXPECT_EQ(nested(rows, "RespassQuery")->recordCount(), 2);
    EXPECT_EQ(column(*nested(rows, "DestQuery"), "DESTINATION"), QStringList{"Portugal"});
    auto reservations = nested(rows, "ResvtnQuery");
    reservations->first();
    EXPECT_TRUE(nested(*reservations, "ResvtnProvQuery")->isEmpty());
    reservations->next();
    auto providers = nested(*reservations, "ResvtnProvQuery");
    // Only the two seeded segments remain; 2050 would be the third.
    EXPECT_EQ(nested(*providers, "ProvItinQuery")->recordCount(), 2);

    // Nor does a save of agency 2 reach agency 1's res card.
    TdmServerRescard other;
    // release() passes ownership of the session on to the holder declared here, which deletes it
    // at the end of the test.
    SessionTestFixture::Session otherSession(ServerModuleFixture::makeSession(OtherAgency, "/other").release());
    grantEveryRecordRight(*otherSession);
    // The second session takes its connection before the module gets it, since the module's
    // statements run through the session.
    otherSession->GrabDatabaseConnection(QStringLiteral("Login"));
    other.SetDatabaseDM(otherSession.get());
    // The rows were loaded by agency 1. Sent through agency 2's module, they stand for a client
    // that knows a valid key of somebody else.
    rows.edit();
    set(rows, "TRIPTITLE", "Taken over");
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    EXPECT_FALSE(failureOf<Exception>([&] { other.ApplyUpdates(delta); }).isEmpty());
    // The stored title is read back to prove that nothing was written.
    EXPECT_EQ(value("select TRIPTITLE from RESCARD where RESCARDNO = 10").toString(), "Lisbon");
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(TdmServerRescardTest, ANewResCardWithTemporaryKeysGetsGeneratorKeysInEveryRow)
{
    DataSet rows;
    // A load without a key returns no row but the full structure, which is all that a new record
    // needs.
    load(rows, QVariant());
    add(rows, {{"RESCARDNO", -1}, {"TRIPTITLE", "Oslo"}, {"AGENTREMARKS", "New trip"}});
    auto travelers = nested(rows, "RespassQuery");
    // The temporary keys are negative and differ from each other, so none can be taken for a
    // stored key, and a child row can name its parent before either is saved.
    add(*travelers, {{"RESCARDPASSENGERNO", -2}, {"RESCARD_LINKNO", -1}, {"PASSNAME", "NEW/ANN"}});
    auto reservations = nested(rows, "ResvtnQuery");
    add(*reservations, {{"RESERVATIONNO", -3},
                        {"RESCARD_LINKNO", -1},
                        {"TOTALBASE", QVariant::fromValue(Currency::fromCents(99999))}});
    // This row names two temporary keys: its reservation -3 and the traveler -2 from another
    // branch of the record. The travelers' real keys must thus be known when it is written.
    add(*nested(*reservations, "ResvtnPassQuery"),
        {{"RESRVTNPASSENGERNO", -4}, {"RESERVATION_LINKNO", -3}, {"RESCARDPASSENGER_LINKNO", -2},
         {"BASE", QVariant::fromValue(Currency::fromCents(99999))}});
    // Raw 100005 is 10.0005; the last digit would be lost if the amount were saved in hundredths.
    add(*nested(*reservations, "ResvtnAmtQuery"),
        {{"AMOUNTNO", -5},
         {"RESERVATION_LINKNO", -3},
         {"DESCRIPTION", "Fee"},
         {"BASE", QVariant::fromValue(Currency::fromRaw(100005))}});
    add(*nested(*reservations, "ResvtnMFQuery"), {{"RESCARDMOREFIELDNO", -6}, {"RESERVATION_LINKNO", -3},
                                                  {"RESCARD_LINKNO", -1}, {"FIELDVALUE", "R"}});
    auto providers = nested(*reservations, "ResvtnProvQuery");
    add(*providers, {{"PROVIDERNO", -7}, {"RESERVATION_LINKNO", -3}, {"SERVICEPROVIDERNAME", "Sky Air"}});
    auto itinerary = nested(*providers, "ProvItinQuery");
    // The first segment has the higher temporary key (-8 before -9), so sorting by temporary key
    // would reverse the route. The generated keys must follow the order of entry.
    add(*itinerary, {{"RESCARDSEGMENTNO", -8}, {"PROVIDER_LINKNO", -7}, {"STARTCITY", "OSL"}});
    add(*itinerary, {{"RESCARDSEGMENTNO", -9}, {"PROVIDER_LINKNO", -7}, {"STARTCITY", "LIS"}});
    add(*nested(*providers, "ProvPassQuery"),
        {{"PROVPASSENGERNO", -10}, {"PROVIDER_LINKNO", -7}, {"RESCARDPASSENGER_LINKNO", -2}, {"PASSNAME", "shown"}});
    add(*nested(rows, "DestQuery"), {{"RESCARDDESTINATIONNO", -11}, {"RESCARD_LINKNO", -1}, {"DESTINATION", "Oslo"}});
    // A value without a reservation, as the counterpart to the one entered under the reservation
    // above.
    add(*nested(rows, "MoreFieldQuery"), {{"RESCARDMOREFIELDNO", -12}, {"RESCARD_LINKNO", -1}, {"FIELDVALUE", "C"}});

    // The result is the generated key of the res card, not the -1 that was sent.
    const qint64 rescardNo = apply(rows);
    ASSERT_GT(rescardNo, 0);
    EXPECT_EQ(value("select AGENTREMARKS from RESCARD").toString(), "New trip");
    // The client set no agency on the row; it comes from the session.
    EXPECT_EQ(count("select AGENCY_LINKNO from RESCARD"), Agency);

    // Each of the three tables holds exactly one row here, because the fixture emptied them, so
    // the keys can be read without a condition.
    const qint64 travelerNo = count("select RESCARDPASSENGERNO from RESCARDPASSENGERS");
    const qint64 reservationNo = count("select RESERVATIONNO from RESCARDRESERVATION");
    const qint64 providerNo = count("select PROVIDERNO from RESCARDPROVIDER");
    for (const qint64 key : {travelerNo, reservationNo, providerNo})
        EXPECT_GT(key, 0);
    // Each entry names a table, its key column, the links that its rows must have after the save
    // and how many rows must match.
    const struct
    {
        const char *table;
        const char *key;
        // Written with the generated keys, so a link still holding a temporary key finds no row
        // and the count is 0.
        QString links;
        qint64 rowsExpected;
    } stored[] = {
        {"RESCARDPASSENGERS", "RESCARDPASSENGERNO", QStringLiteral("RESCARD_LINKNO = %1").arg(rescardNo), 1},
        {"RESCARDRESERVATION", "RESERVATIONNO", QStringLiteral("RESCARD_LINKNO = %1").arg(rescardNo), 1},
        {"RESRVTNPASSENGERS", "RESRVTNPASSENGERNO",
         QStringLiteral("RESERVATION_LINKNO = %1 and RESCARDPASSENGER_LINKNO = %2").arg(reservationNo).arg(travelerNo),
         1},
        {"RESCARDAMOUNT", "AMOUNTNO", QStringLiteral("RESERVATION_LINKNO = %1 and BASE = 10.0005").arg(reservationNo),
         1},
        {"RESCARDPROVIDER", "PROVIDERNO", QStringLiteral("RESERVATION_LINKNO = %1").arg(reservationNo), 1},
        {"RESCARDSEGMENT", "RESCARDSEGMENTNO", QStringLiteral("PROVIDER_LINKNO = %1").arg(providerNo), 2},
        {"RESPROVPASSENGERS", "PROVPASSENGERNO",
         QStringLiteral("PROVIDER_LINKNO = %1 and RESCARDPASSENGER_LINKNO = %2").arg(providerNo).arg(travelerNo), 1},
        {"RESCARDMOREFIELD", "RESCARDMOREFIELDNO",
         QStringLiteral("RESCARD_LINKNO = %1 and RESERVATION_LINKNO = %2").arg(rescardNo).arg(reservationNo), 1},
        {"RESCARDMOREFIELD", "RESCARDMOREFIELDNO",
         QStringLiteral("RESCARD_LINKNO = %1 and RESERVATION_LINKNO is null").arg(rescardNo), 1},
        {"RESCARDDESTINATION", "RESCARDDESTINATIONNO", QStringLiteral("RESCARD_LINKNO = %1").arg(rescardNo), 1},
    };
    for (const auto &s : stored) {
        SCOPED_TRACE(s.table);
        const QString where = QStringLiteral(" from %1 where %2 and AGENCY_LINKNO = 1 and %3 > 0")
                                  .arg(QLatin1String(s.table), s.links, QLatin1String(s.key));
        EXPECT_EQ(count(QStringLiteral("select count(*)") + where), s.rowsExpected);
    }
    // The loop counts only rows with positive keys; this asks the opposite, that no segment kept
    // its temporary key.
    EXPECT_EQ(count("select count(*) from RESCARDSEGMENT where RESCARDSEGMENTNO <= 0"), 0);

    // The keys travel back in the saved rows, and the record loads as it was written.
    DataSet again;
    load(again, rescardNo);
    auto reloaded = nested(again, "ResvtnQuery");
    ASSERT_EQ(reloaded->recordCount(), 1);
    auto amounts = nested(*reloaded, "ResvtnAmtQuery");
    // Compares the exact amount after a full round trip, not just in the table.
    EXPECT_EQ(amounts->fieldByName("BASE").asCurrency(), Currency::fromRaw(100005));
    auto reloadedProviders = nested(*reloaded, "ResvtnProvQuery");
    // The itinerary is loaded by key and still reads OSL, LIS, which shows that the keys were
    // given out in the order of entry.
    EXPECT_EQ(column(*nested(*reloadedProviders, "ProvItinQuery"), "STARTCITY"), (QStringList{"OSL", "LIS"}));
    EXPECT_EQ(column(*nested(*reloadedProviders, "ProvPassQuery"), "RESCARDPASSENGER_LINKNO"),
              QStringList{QString::number(travelerNo)});
}

TEST_F(TdmServerRescardTest, ChangesAndDeletesOfNestedRowsAreWritten)
{
    seedRescard(10);
    DataSet rows;
    load(rows, qint64(10));
    auto reservations = nested(rows, "ResvtnQuery");
    // Later steps change rows nested under this reservation, so the cursor must stand on it before
    // they are fetched.
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1010)}));
    reservations->edit();
    set(*reservations, "CONFIRMATIONNUMBER", "HOTEL2");
    set(*reservations, "AGENTREMARKS", "Late check-in");
    // Posted before going on to the amounts, so that the row and its nested rows are recorded as
    // separate changes.
    reservations->post();
    auto amounts = nested(*reservations, "ResvtnAmtQuery");
    // Reservation 1010 has a single amount, so the nested cursor already stands on the right row.
    amounts->edit();
    set(*amounts, "BASE", QVariant::fromValue(Currency::fromRaw(5)));
    amounts->post();
    // The second half works under the other reservation; one save then carries changes from two
    // parents and three levels.
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1011)}));
    auto providers = nested(*reservations, "ResvtnProvQuery");
    auto itinerary = nested(*providers, "ProvItinQuery");
    ASSERT_TRUE(itinerary->locate("RESCARDSEGMENTNO", {qint64(1050)}));
    // Removes one of two segments, so the check below can tell deleting a row from deleting the
    // list.
    itinerary->deleteRow();
    nested(rows, "DestQuery")->deleteRow();

    apply(rows);
    EXPECT_EQ(value("select CONFIRMATIONNUMBER from RESCARDRESERVATION where RESERVATIONNO = 1010").toString(),
              "HOTEL2");
    EXPECT_EQ(value("select AGENTREMARKS from RESCARDRESERVATION where RESERVATIONNO = 1010").toString(),
              "Late check-in");
    // Raw 5 is 0.0005: all four decimals must reach the column.
    EXPECT_EQ(value("select BASE from RESCARDAMOUNT where AMOUNTNO = 1030").value<Currency>(), Currency::fromRaw(5));
    EXPECT_EQ(count("select count(*) from RESCARDSEGMENT where PROVIDER_LINKNO = 1040"), 1);
    EXPECT_EQ(count("select count(*) from RESCARDDESTINATION"), 0);
}

TEST_F(TdmServerRescardTest, AFailingRowRollsTheWholeSaveBackWithItsReason)
{
    seedRescard(10);
    DataSet rows;
    load(rows, qint64(10));
    // The change to the res card itself is valid; it is there to see whether it survives the
    // failure further down.
    rows.edit();
    set(rows, "TRIPTITLE", "Renamed");
    rows.post();
    auto reservations = nested(rows, "ResvtnQuery");
    // After the load the cursor stands on the first reservation, 1010, the one that is removed
    // below.
    reservations->edit();
    set(*reservations, "CONFIRMATIONNUMBER", "CHANGED");
    reservations->post();
    // The row vanishes between load and save, so its update finds nothing to change.
    run("delete from RESCARDRESERVATION where RESERVATIONNO = 1010"); // removed meanwhile by someone else
    // Only a part of the text is compared, so the message may carry more than this reason.
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("Error Updating Reservation."));
    // The title belongs to the same save as the failed reservation, so it must be back at its old
    // value: everything is saved or nothing.
    EXPECT_EQ(value("select TRIPTITLE from RESCARD where RESCARDNO = 10").toString(), "Lisbon");
}

TEST_F(TdmServerRescardTest, DepositCardNumbersAreStoredAndSentOnlyMasked)
{
    seedRescard(10);
    const QString fullCard = QStringLiteral("4111111111111111");
    const QString maskedCard = m_session->MaskNo(fullCard, true);
    // Makes sure that the expected text really is masked; otherwise the comparisons below could
    // pass with the full number.
    ASSERT_TRUE(maskedCard.contains("XXXX"));
    const struct
    {
        const char *name;
        int method;
        QString sent;
        // What the readable column must hold after the save, as opposed to the number behind the
        // encrypted column that is named next.
        QString stored;
        QString enciphered;
        // Y only when the number already arrived masked, so that the full one is not available to
        // the server.
        const char *ccDataMasked;
    } cases[] = {
        {"full card number", 3, fullCard, maskedCard, fullCard, "N"},
        {"number already masked", 3, "41-XXXX-1111", "41-XXXX-1111", "41-XXXX-1111", "Y"},
        {"account number", 7, "123456789", "XXXX-6789", "123456789", "N"},
        {"check number", 2, "1045", "1045", "1045", "N"},
    };
    // Positive keys chosen by the test, 501 to 504. They are stored as given, unlike negative
    // ones, so the rows can be found again directly.
    qint64 reservationNo = 500;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++reservationNo;
        // A new load per case sends only the reservation of that case.
        DataSet rows;
        load(rows, qint64(10));
        add(*nested(rows, "ResvtnQuery"), {{"RESERVATIONNO", reservationNo},
                                           {"RESCARD_LINKNO", 10},
                                           {"PAY1PAYMETHOD_LINKNO", c.method},
                                           {"PAY1CHECKCCNO", c.sent}});
        apply(rows);
        const QString where = QStringLiteral(" from RESCARDRESERVATION where RESERVATIONNO = %1").arg(reservationNo);
        EXPECT_EQ(value("select PAY1CHECKCCNO" + where).toString(), c.stored);
        EXPECT_EQ(value("select CCDATAMASKED" + where).toString(), QLatin1String(c.ccDataMasked));
        // For a number that arrived masked, the encrypted column holds the same masked text; for
        // the other cases it holds the number as entered.
        EXPECT_EQ(DecryptBlobField(value("select PAY1CHECKCCNOENCRYPT" + where), m_session->CipherKey128()),
                  c.enciphered);
        // Loaded with and without the request to leave out card data: in both cases the client
        // gets the stored form and never the encrypted column.
        for (const bool noCCData : {false, true}) {
            load(rows, qint64(10), noCCData);
            auto reservations = nested(rows, "ResvtnQuery");
            ASSERT_TRUE(reservations->locate("RESERVATIONNO", {reservationNo}));
            EXPECT_EQ(text(*reservations, "PAY1CHECKCCNO"), c.stored);
            EXPECT_TRUE(reservations->fieldByName("PAY1CHECKCCNOENCRYPT").isNull());
        }
    }

    // Another field changed keeps the full number; a number typed anew replaces both.
    DataSet rows;
    // The client now holds only the masked number of reservation 501, the full card number of the
    // first case. If the save took that for a new entry, the encrypted original would be lost.
    load(rows, qint64(10));
    auto reservations = nested(rows, "ResvtnQuery");
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(501)}));
    reservations->edit();
    set(*reservations, "CONFIRMATIONNUMBER", "PAID");
    reservations->post();
    apply(rows);
    const QString where = QStringLiteral(" from RESCARDRESERVATION where RESERVATIONNO = 501");
    // Still the full number, although the client could not have sent it.
    EXPECT_EQ(DecryptBlobField(value("select PAY1CHECKCCNOENCRYPT" + where), m_session->CipherKey128()), fullCard);
    // A second load starts from the saved state with an empty change log before the number itself
    // is changed.
    load(rows, qint64(10));
    reservations = nested(rows, "ResvtnQuery");
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(501)}));
    reservations->edit();
    set(*reservations, "PAY1CHECKCCNO", "5555555555554444");
    reservations->post();
    apply(rows);
    // A number entered in full replaces the encrypted one as well as the mask; an update of just
    // one would leave two cards on the same reservation.
    EXPECT_EQ(DecryptBlobField(value("select PAY1CHECKCCNOENCRYPT" + where), m_session->CipherKey128()),
              "5555555555554444");
    EXPECT_EQ(value("select PAY1CHECKCCNO" + where).toString(), m_session->MaskNo("5555555555554444", true));
}

TEST_F(TdmServerRescardTest, AResCardIsDeletedWholeUnlessActivitiesInvoicesOrInventoryStillNameIt)
{
    const struct
    {
        const char *name;
        // The statement that creates the obstacle, or null when the delete should succeed; message
        // is null in that same case.
        const char *blocker;
        const char *message;
        // The booking in the first case would block the delete on its own too; the message for
        // activities shows that these are checked first.
        bool invoiced;
    } cases[] = {
        {"activity and invoice", "insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, AGENCY_LINKNO) values (1, 10, 1)",
         "Activities exist for this Res Card. Delete those Activities before deleting this Res Card.", true},
        {"inventory traveler", "update RESRVTNPASSENGERS set INVENTORYINSTANCE_LINKNO = 5 where RESRVTNPASSENGERNO = 1020",
         "Inventory Reservations exist for this Res Card.  Delete the Reservations before deleting this Res Card.",
         false},
        {"nothing", nullptr, nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Activities and bookings are not emptied by SetUp, so they are cleared here before each
        // case; a leftover would block the next one.
        run("delete from ACTIVITY");
        run("delete from BOOKING");
        run("delete from RESCARD");
        run("delete from ATTACHMENT");
        run("delete from PASSENGER");
        run("delete from PROFILE");
        seedRescard(10);
        if (c.blocker)
            run(QLatin1String(c.blocker));
        if (c.invoiced)
            run("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (1, 1010, 1)");
        DataSet rows;
        load(rows, qint64(10));
        // The delete travels through an ordinary save as a removed root row, with the nested rows
        // left untouched by the client.
        rows.deleteRow();
        if (c.message) {
            EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr(c.message));
            // The provider lies two levels below the res card, so its survival shows that the
            // refusal came before rows further down were removed.
            EXPECT_EQ(count("select count(*) from RESCARDPROVIDER"), 1);
        } else {
            apply(rows);
            // The attachment itself has to go as well, not only its link, because nothing else
            // names the file.
            for (const char *table : {"RESCARD", "RESCARDRESERVATION", "RESCARDPASSENGERS", "RESCARDSEGMENT",
                                      "RESCARDMOREFIELD", "ATTACHMENTRESCARD", "ATTACHMENT"})
                EXPECT_EQ(count(QStringLiteral("select count(*) from ") + QLatin1String(table)), 0) << table;
        }
    }
}

TEST_F(TdmServerRescardTest, EveryDeclaredColumnComesBackAsSavedWithWideKeysAndNeverReachesAnotherAgency)
{
    using namespace DeclaredSamples;
    using namespace RescardsTables;
    // The foreign res card has a wide key too, so shortening a key could not go unnoticed for
    // either agency.
    const qint64 othersKey = WideKey + 900;
    seedRescard(othersKey, OtherAgency);
    TdmServerRescard others;
    SessionTestFixture::Session otherSession(ServerModuleFixture::makeSession(OtherAgency, "/other").release());
    grantEveryRecordRight(*otherSession);
    otherSession->GrabDatabaseConnection(QStringLiteral("Login"));
    others.SetDatabaseDM(otherSession.get());
    DataSet othersBefore;
    // The lambda is called on the spot, so that the parameters exist only for this call. They go
    // straight to the module, past the fixture's load helper, which serves the first agency.
    others.GetRecords([&] {
        Params params = others.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(othersKey);
        return params;
    }(), othersBefore);
    // Without this row the comparison at the end would hold two empty sets against each other and
    // prove nothing.
    ASSERT_EQ(othersBefore.recordCount(), 1);

    // 3000000000 lies above 2147483647, the largest signed 32-bit number, so keys drawn from now
    // on are damaged if they pass through a 32-bit field.
    for (const char *generator : {"RESCARDNO_GENERATOR", "RESERVATIONNO_GENERATOR", "RESCARDPASSENGERNO_GENERATOR",
                                  "RESRVTNPASSENGERNO_GENERATOR",
                                  "AMOUNTNO_GENERATOR", "PROVIDERNO_GENERATOR", "RESCARDSEGMENTNO_GENERATOR",
                                  "PROVPASSENGERNO_GENERATOR", "RESCARDMOREFIELDNO_GEN", "RESCARDDESTINATIONNO_GEN",
                                  "ATTACHNO_GEN"})
        run(QStringLiteral("set generator %1 to 3000000000").arg(QLatin1String(generator)));
    // The profiles and travelers a res card may name, one for each save.
    for (int i = 0; i < 2; ++i) {
        // Keys WideKey + 10 and WideKey + 11: the second save switches to the other profile, so
        // that a changed link is tested and not just a first one.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'I', 'Client %2', 1)")
                .arg(WideKey + 10 + i)
                .arg(i));
        // Travelers in the same pattern, with keys WideKey + 20 and WideKey + 21.
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'TRAVELER %2', 1)")
                .arg(WideKey + 20 + i)
                .arg(i));
    }

    // Every level of the record with one row; new rows carry temporary keys and name their parent's.
    const struct Level
    {
        const char *nested; ///< nullptr: the res card row
        const char *parent; ///< nullptr: under the res card row
        const TableDecl *table;
        QStringList leftOut; ///< links the module sets, and columns the card rules and the database write
    } levels[] = {
        // The server stamps every save.
        {nullptr, nullptr, &Rescard, {"ROWSTAMP"}},
        {"RespassQuery", nullptr, &RescardPassengers, {"RESCARD_LINKNO"}},
        {"DestQuery", nullptr, &RescardDestination, {"RESCARD_LINKNO"}},
        {"MoreFieldQuery", nullptr, &RescardMoreField, {"RESCARD_LINKNO"}},
        // The database keeps a reservation's totals from its amounts.
        {"ResvtnQuery", nullptr, &RescardReservation,
         {"RESCARD_LINKNO", "PAY1CHECKCCNOENCRYPT", "CCDATAMASKED", "CALCTOTALBASE", "CALCTOTALTAX", "CALCTOTALCOMM",
          "CALCTOTALGST", "CALCTOTALFARE", "CALCTOTALADJUSTMENT", "CALCTOTALAFTERADJUST"}},
        {"ResvtnPassQuery", "ResvtnQuery", &ResrvtnPassengers, {"RESERVATION_LINKNO", "RESCARDPASSENGER_LINKNO"}},
        {"ResvtnAmtQuery", "ResvtnQuery", &RescardAmount, {"RESERVATION_LINKNO"}},
        {"ResvtnMFQuery", "ResvtnQuery", &RescardMoreField, {"RESERVATION_LINKNO", "RESCARD_LINKNO"}},
        {"ResvtnProvQuery", "ResvtnQuery", &RescardProvider, {"RESERVATION_LINKNO"}},
        {"ProvItinQuery", "ResvtnProvQuery", &RescardSegment, {"PROVIDER_LINKNO"}},
        {"ProvPassQuery", "ResvtnProvQuery", &ResProvPassengers, {"PROVIDER_LINKNO", "RESCARDPASSENGER_LINKNO"}},
    };
    // Known in advance because priced travelers and a provider's travelers must name this row; the
    // other levels count down from -10 and cannot meet it.
    const qint64 travelerTempKey = -2;
    // Opens a cursor on every level of `rows`, the res card row first.
    auto cursorsOf = [&](DataSet &rows) {
        std::map<QString, std::unique_ptr<DataSet>> cursors;
        for (const Level &level : levels) {
            if (!level.nested)
                continue;
            // at() throws if the parent has no cursor yet, so a wrong order in the table above
            // ends the test at once.
            DataSet &parent = level.parent ? *cursors.at(QLatin1String(level.parent)) : rows;
            cursors[QLatin1String(level.nested)] = nested(parent, level.nested);
        }
        return cursors;
    };

    // Saved as a new res card, then every column changed; a save leaves DATECHANGEFLAG as it is.
    qint64 rescardNo = 0;
    // The values of the previous pass, one entry for each level. The second pass needs them for
    // columns that must not change and for finding its row.
    std::vector<QHash<QString, QVariant>> saved(std::size(levels));
    for (const int pass : {1, 2}) {
        SCOPED_TRACE(pass);
        DataSet rows;
        // In the first pass the key is still 0 and the load gets no key, which gives the empty
        // structure for a new res card.
        load(rows, rescardNo ? QVariant(rescardNo) : QVariant());
        auto cursors = cursorsOf(rows);
        std::vector<QHash<QString, QVariant>> values(std::size(levels));
        for (size_t i = 0; i < std::size(levels); ++i) {
            const Level &level = levels[i];
            DataSet &cursor = level.nested ? *cursors.at(QLatin1String(level.nested)) : rows;
            // The number differs for each level and pass: 20 to 30 in the first, 40 to 50 in the
            // second. Values stored under a wrong level or left over from the first save can thus
            // be told apart.
            values[i] = samplesOf(*level.table, pass * 20 + int(i), level.leftOut);
            // The profile and the traveler seeded for this save.
            const QVariant profile = QVariant::fromValue<qint64>(WideKey + 10 + pass - 1);
            const QVariant traveler = QVariant::fromValue<qint64>(WideKey + 20 + pass - 1);
            // This link must name an existing profile, so a made-up sample value is replaced by
            // the seeded key; the traveler link below is treated alike.
            if (level.table == &Rescard)
                values[i].insert(QStringLiteral("PROFILE_LINKNO"), profile);
            if (level.table == &RescardPassengers)
                values[i].insert(QStringLiteral("PASSENGER_LINKNO"), traveler);
            if (pass == 1) {
                cursor.append();
                // Levels 0 to 10 get -10 to -20, except for the travelers with their fixed -2. No
                // temporary key is used twice.
                const qint64 tempKey = level.table == &RescardPassengers ? travelerTempKey : -10 - qint64(i);
                cursor.fieldByName(level.table->keyColumns().front()->columnName()).setAsLargeInt(tempKey);
                // The links left out of the samples are filled with the temporary key, which the
                // save has to turn into the traveler's real one.
                if (level.leftOut.contains(QStringLiteral("RESCARDPASSENGER_LINKNO")))
                    cursor.fieldByName(QStringLiteral("RESCARDPASSENGER_LINKNO")).setAsLargeInt(travelerTempKey);
            } else {
                const QString kept = QStringLiteral("DATECHANGEFLAG");
                // The expected value is the one from the first pass, because a save does not
                // change this flag; a new sample value would make the comparison below fail.
                if (level.table == &Rescard)
                    values[i].insert(kept, saved[i].value(kept));
                // On the second pass this list holds two rows, its own and the one of the
                // reservation. The link saved in the first pass picks the right one before
                // editing.
                if (level.table == &RescardMoreField && !level.parent) {
                    ASSERT_TRUE(cursor.locate(QStringLiteral("RESERVATION_LINKNO"),
                                              {saved[i].value(QStringLiteral("RESERVATION_LINKNO"))}));
                }
                cursor.edit();
            }
            setSamples(cursor, values[i]);
            // Posted before the next level is reached, so that nested rows are entered under a
            // parent that already exists.
            cursor.post();
        }
        if (pass == 1) {
            // Added in the first pass only. The second save does not mention it, yet it must still
            // be there afterwards.
            add(*nested(rows, "AttachmentQuery"), {{"AttachNo", -30}, {"Filename", "wide.pdf"}});
            rescardNo = apply(rows);
        } else {
            // Changing a stored res card keeps its key.
            EXPECT_EQ(apply(rows), rescardNo);
        }

        DataSet again;
        load(again, rescardNo);
        ASSERT_EQ(again.recordCount(), 1);
        auto reloaded = cursorsOf(again);
        for (size_t i = 0; i < std::size(levels); ++i) {
            const Level &level = levels[i];
            SCOPED_TRACE(level.table->name);
            DataSet &cursor = level.nested ? *reloaded.at(QLatin1String(level.nested)) : again;
            // The res card's values list its reservations' values too.
            const QString key = level.table->keyColumns().front()->columnName();
            // The reservation's value is in this list too, so the row is found by the link just
            // saved instead of expecting a single row.
            if (level.table == &RescardMoreField && !level.parent) {
                ASSERT_TRUE(cursor.locate(QStringLiteral("RESERVATION_LINKNO"),
                                          {values[i].value(QStringLiteral("RESERVATION_LINKNO"))}));
            } else {
                ASSERT_EQ(cursor.recordCount(), 1);
            }
            // A key cut to 32 bits would come out smaller or negative.
            EXPECT_GE(cursor.fieldByName(key).asLargeInt(), WideKey);
            // Compares only the columns in the sample values; the links and columns left out are
            // checked separately below or in other tests.
            expectSamples(cursor, values[i]);
        }
        // Left out of the samples because the server derives it; the number arrived in full, so it
        // must be N.
        EXPECT_EQ(text(*reloaded.at(QStringLiteral("ResvtnQuery")), "CCDATAMASKED"), "N");
        // Both sides come from the reloaded record: the link of the priced traveler must name the
        // very traveler whose temporary key it had.
        EXPECT_EQ(number(*reloaded.at(QStringLiteral("ResvtnPassQuery")), "RESCARDPASSENGER_LINKNO"),
                  number(*reloaded.at(QStringLiteral("RespassQuery")), "RESCARDPASSENGERNO"));
        EXPECT_EQ(number(*reloaded.at(QStringLiteral("ProvPassQuery")), "RESCARDPASSENGER_LINKNO"),
                  number(*reloaded.at(QStringLiteral("RespassQuery")), "RESCARDPASSENGERNO"));
        auto attachments = nested(again, "AttachmentQuery");
        ASSERT_EQ(attachments->recordCount(), 1);
        EXPECT_GE(number(*attachments, "AttachNo"), WideKey);
        // Kept only after the comparison, as the starting point for the second pass.
        saved = values;
    }
    // Checked in the table too, with the agency of the link row, which the loaded record does not
    // show.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ATTACHMENTRESCARD where RESCARD_LINKNO = %1 and "
                                   "AGENCY_LINKNO = 1 and ATTACHMENT_LINKNO >= %2")
                        .arg(rescardNo)
                        .arg(WideKey)),
              1);

    DataSet unseen;
    // The first agency asks for the foreign key after two saves of its own and still gets nothing.
    load(unseen, othersKey);
    EXPECT_TRUE(unseen.isEmpty());
    DataSet othersAfter;
    others.GetRecords([&] {
        Params params = others.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(othersKey);
        return params;
    }(), othersAfter);
    // The whole foreign record is compared as text with its state before the saves, so any change
    // to a loaded column would show.
    EXPECT_EQ(rowsText(othersAfter), rowsText(othersBefore));
}

TEST_F(TdmServerRescardTest, AResCardOfABranchTheLoginMayNotSeeIsRefused)
{
    seedRescard(10);
    run("update RESCARD set BRANCH_LINKNO = 7 where RESCARDNO = 10");
    // Gets no branch, which the last case needs: a restriction applies only to res cards that name
    // a branch.
    seedRescard(11);
    struct Case
    {
        const char *name;
        qint64 rescardNo;
        bool restricted;
        QList<qint64> branches;
        bool refused;
    };
    // The restriction counts only when it is switched on: without it an empty list forbids
    // nothing. With it, branch 7 must be in the list.
    const Case cases[] = {
        {"no restriction", 10, false, {}, false},
        {"its branch allowed", 10, true, {3, 7}, false},
        {"another branch only", 10, true, {3}, true},
        {"a res card without a branch", 11, true, {3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's session is changed in place, so each case sets both the list and the
        // switch and leaves nothing over from the case before.
        TKSUserPermissions &rights = m_session->KSUserPermissions();
        rights.SetAllowedBranches(c.branches);
        rights.SetUseBranchRestrictions(c.restricted);
        DataSet rows;
        if (c.refused) {
            // Catches this exception type explicitly, so that a failure of another kind is not
            // taken for the refusal but ends the test.
            try {
                load(rows, c.rescardNo);
                // Reached only when the load returned normally, that is when the refusal did not
                // happen.
                ADD_FAILURE() << "loaded";
            } catch (const EViewPermissionException &error) {
                EXPECT_EQ(error.message(), QStringLiteral("You do not have permission to view this Res Card"));
            }
        } else {
            load(rows, c.rescardNo);
            EXPECT_EQ(rows.recordCount(), 1);
        }
    }
}
