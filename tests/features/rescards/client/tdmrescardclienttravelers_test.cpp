/*
 * Checks how TdmRescardClient names, counts, adds and removes travelers on a res card, its
 * reservations and its providers. The tests start from one res card inserted with SQL and loaded
 * through the module, whose travelers differ in name source, type, pricing and place. The results
 * depend on the current reservation and provider, so the tests also check where the cursors stand
 * after a call. Where rows are added or deleted, the change is saved and counted again in the
 * database.
 */
#include "rescardclientfixture.h"

#include "util/lookuplist.h"

#include <gtest/gtest.h>

namespace {

/// "text=number" for every entry, in order.
QStringList entries(const LookupList &list)
{
    // Puts text and number into one string, so that a single list comparison covers names, numbers
    // and order.
    QStringList shown;
    for (const LookupList::Item &item : list)
        shown << item.text + u'=' + QString::number(item.object);
    return shown;
}

} // namespace

class TdmRescardClientTravelersTest : public RescardClientFixture
{
protected:
    /// Res card 30 with travelers 301 (linked to profile traveler SMITH/ANN, own name SMYTHE/ANNE, Adult),
    /// 302 (JONES/BOB Q, Child), 303 (LEE/KIM, Adult) and 304 (RAY/AL, ADULT in capitals).
    /// Reservation 3001 carries 301 (3101, no pricing) and 302 twice (3102, 3103 with a base); its provider
    /// 3201 carries 302 (3301) and 301 (3302). Reservation 3002 carries 303 with a ticket (3104).
    void loadTravelers()
    {
        // PASSENGER is the one table cleared here; the rows for res card 30 are plain inserts, so
        // their numbers have to be free when this runs.
        run("delete from PASSENGER where PASSENGERNO = 900");
        run("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, MIDDLEINIT, AGENCY_LINKNO) "
            "values (900, 'SMITH/ANN', 'SMITH', 'ANN', '', 1)");
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (30, 0, 1)");
        run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, "
            "PASSLASTNAME, PASSFIRSTNAME, MIDDLENAME, PASSTYPE, AGENCY_LINKNO) "
            "values (301, 30, 900, 'SMYTHE/ANNE', 'SMYTHE', 'ANNE', '', 'Adult', 1)");
        // These three have no profile link, so their names can come only from the res card row.
        // The middle name occurs as a letter, as an empty string and as null.
        for (const char *traveler :
             {"(302, 30, 'JONES/BOB', 'JONES', 'BOB', 'Q', 'Child', 1)", "(303, 30, 'LEE/KIM', 'LEE', 'KIM', '', 'Adult', 1)",
              "(304, 30, 'RAY/AL', 'RAY', 'AL', null, 'ADULT', 1)"})
            run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, "
                               "PASSLASTNAME, PASSFIRSTNAME, MIDDLENAME, PASSTYPE, AGENCY_LINKNO) values ")
                + QLatin1String(traveler));
        for (const char *reservation : {"(3001, 30, 1, 2, 1)", "(3002, 30, 2, 2, 1)"})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, "
                               "RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values ")
                + QLatin1String(reservation));
        // Rows 3101 and 3102 hold zeros and nulls, two forms of having no pricing. Traveler 302
        // gets its base on the second row, so a search that stops at the traveler's first row
        // would miss it.
        for (const char *onReservation :
             {"(3101, 3001, 301, null, 0, 0, 0, 1)", "(3102, 3001, 302, null, null, null, null, 1)",
              "(3103, 3001, 302, null, 2500, 0, 0, 1)", "(3104, 3002, 303, '0123456789', 0, 0, 0, 1)"})
            run(QStringLiteral("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, "
                               "RESCARDPASSENGER_LINKNO, STARTTICKETNUMBER, BASE, TAX, COMMISSION, AGENCY_LINKNO) "
                               "values ")
                + QLatin1String(onReservation));
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SORTNO, AGENCY_LINKNO) values (3201, 3001, 1, 1)");
        // Traveler 302 is put before 301 on purpose: the provider's list must follow its own rows
        // and not the order of the res card.
        for (const char *onProvider : {"(3301, 3201, 302, 1)", "(3302, 3201, 301, 1)"})
            run(QStringLiteral("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, "
                               "RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) values ")
                + QLatin1String(onProvider));
        ASSERT_EQ(m_module->LoadResCard(30), 30);
        // The tests rely on loading to leave the cursors on the first reservation and its
        // provider, since they call the module without positioning them.
        ASSERT_EQ(number(m_module->cdsResvtn(), "RESERVATIONNO"), 3001);
        ASSERT_EQ(number(m_module->cdsResvtnProv(), "PROVIDERNO"), 3201);
    }
};

TEST_F(TdmRescardClientTravelersTest, PickListsNameTheTravelersWithTheNumbersOfTheirLevel)
{
    // Before a res card is loaded the lists are left as they are.
    LookupList untouched;
    // The entry must survive both calls. Once a res card is loaded the opposite holds: the "stale"
    // entry added further down has to be gone from the result.
    untouched.add(QStringLiteral("kept"), 7);
    m_module->GetRescardPassengerList(untouched);
    m_module->GetReservationPassengersList(untouched);
    EXPECT_EQ(entries(untouched), QStringList{"kept=7"});

    loadTravelers();
    TdmRescardClient &rc = *m_module;
    const struct
    {
        const char *name;
        bool useRescardNames;
        // A member pointer lets one loop run all the list builders. They differ in the number they
        // attach: the list for a service provider gives traveler 301 as 301, the reservation list
        // as its row 3101 and the provider list as 3302.
        void (TdmRescardClient::*build)(LookupList &);
        QStringList expected;
    } cases[] = {
        {"res card", false, &TdmRescardClient::GetRescardPassengerList,
         {"SMITH/ANN=301", "JONES/BOB Q=302", "LEE/KIM=303", "RAY/AL=304"}},
        {"res card, own names", true, &TdmRescardClient::GetRescardPassengerList,
         {"SMYTHE/ANNE=301", "JONES/BOB Q=302", "LEE/KIM=303", "RAY/AL=304"}},
        // 303 and 304 are not on the reservation; 302 is named with its first row.
        {"reservation", false, &TdmRescardClient::GetReservationPassengersList, {"SMITH/ANN=3101", "JONES/BOB Q=3102"}},
        {"for a service provider", false, &TdmRescardClient::GetReservationPassengersListForSP,
         {"SMITH/ANN=301", "JONES/BOB Q=302"}},
        {"provider", false, &TdmRescardClient::GetProviderPassengersList, {"JONES/BOB Q=3301", "SMITH/ANN=3302"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is kept in the module between calls, so it is set for each case. It changes
        // only 301, the one traveler with a profile: SMITH/ANN becomes SMYTHE/ANNE.
        rc.UseRescardPassengerName = c.useRescardNames;
        LookupList list;
        list.add(QStringLiteral("stale"), 1);
        (rc.*c.build)(list);
        EXPECT_EQ(entries(list), c.expected);
        EXPECT_EQ(number(rc.cdsResPass(), "RESCARDPASSENGERNO"), 301) << "back on the first traveler";
        // The provider and passenger rows depend on the current reservation, so a builder that
        // left this cursor elsewhere would change what the next case sees.
        EXPECT_EQ(number(rc.cdsResvtn(), "RESERVATIONNO"), 3001);
    }
}

TEST_F(TdmRescardClientTravelersTest, TypeCountsAddExactAdultsAndChildrenToTheCounters)
{
    loadTravelers();
    const struct
    {
        const char *name;
        // -1 asks for all travelers of the res card; another value asks for the traveler with that
        // number, and an unknown one adds nothing.
        qint64 passNo;
        int adults, children;
    } cases[] = {
        {"everyone, ADULT in capitals not counted", -1, 2, 1},
        {"one child", 302, 0, 1},
        {"one adult", 303, 1, 0},
        {"capitals", 304, 0, 0},
        {"nobody", 4242, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 10 and 20 shows that the call adds to the counters: for everyone they end
        // at 12 and 21. A caller that wants plain counts has to set them to zero first.
        int adults = 10;
        int children = 20;
        m_module->GetPassengerTypeCount(c.passNo, adults, children);
        EXPECT_EQ(adults, 10 + c.adults);
        EXPECT_EQ(children, 20 + c.children);
    }

    // Per row of the current reservation: 301 once, 302 twice.
    int adults = 0;
    int children = 0;
    // Counts rows, not different people: 3101 gives one adult, while 3102 and 3103 both belong to
    // the child 302 and give two.
    m_module->GetPassAdultChildCount(adults, children);
    EXPECT_EQ(adults, 1);
    EXPECT_EQ(children, 2);
}

TEST_F(TdmRescardClientTravelersTest, DefaultTravelersPutEveryResCardTravelerOnTheReservationWithoutPricing)
{
    loadTravelers();
    DataSet &res = m_module->cdsResvtn();
    // Inserts at the current position instead of appending, yet the query at the end expects sort
    // number 3, the next after the two stored reservations.
    res.insert();
    res.post();
    const qint64 reservation = number(res, "RESERVATIONNO");
    m_module->DefaultReservationPassengers();
    DataSet &pass = m_module->cdsResvtnPass();
    EXPECT_EQ(column(pass, "RESCARDPASSENGER_LINKNO"), (QStringList{"301", "302", "303", "304"}));
    // The rows take the res card's own name, so 301 appears as SMYTHE/ANNE although the pick lists
    // show the profile name by default.
    EXPECT_EQ(column(pass, "PASSNAME"), (QStringList{"SMYTHE/ANNE", "JONES/BOB", "LEE/KIM", "RAY/AL"}));
    EXPECT_EQ(column(pass, "MIDDLENAME"), (QStringList{"", "Q", "", ""}));
    for (pass.first(); !pass.eof(); pass.next()) {
        EXPECT_EQ(number(pass, "RESERVATION_LINKNO"), reservation);
        // Rows that have not been saved carry negative numbers, which keeps them apart from stored
        // ones.
        EXPECT_LT(number(pass, "RESRVTNPASSENGERNO"), 0);
        // The pricing fields must be null, not merely zero.
        for (const char *empty : {"STARTTICKETNUMBER", "BASE", "TAX", "COMMISSION", "FAREREMARKS", "TAX4RATE",
                                  "INCLUDEGST", "COMMPERCENT", "INVENTORYINSTANCE_LINKNO"})
            EXPECT_TRUE(isNull(pass, empty)) << empty;
    }

    m_module->ApplyUpdates(QStringLiteral("Res Card"));
    // Finds the new reservation by its sort number and expects one stored row for each of the four
    // travelers.
    EXPECT_EQ(value("select count(*) from RESRVTNPASSENGERS r join RESCARDRESERVATION v on "
                    "v.RESERVATIONNO = r.RESERVATION_LINKNO where v.RESCARD_LINKNO = 30 and v.SORTNO = 3")
                  .toLongLong(),
              4);
}

TEST_F(TdmRescardClientTravelersTest, PassengerDetailsMeanATicketOrAnAmountOnAnyReservation)
{
    loadTravelers();
    DataSet &res = m_module->cdsResvtn();
    const struct
    {
        const char *name;
        qint64 passNo;
        bool expected;
        // The search moves the reservation cursor and leaves it on the reservation where it found
        // something, or at the end if it found nothing.
        qint64 stopsOn; // 0: after the last reservation
    } cases[] = {
        {"only zero amounts and no ticket", 301, false, 0},
        {"a base on the second of two rows", 302, true, 3001},
        {"a ticket on the second reservation", 303, true, 3002},
        {"on no reservation", 304, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the cursor where its search ended, so it goes back to the start
        // for each traveler.
        res.first();
        EXPECT_EQ(m_module->HasPassengerDetails(c.passNo), c.expected);
        if (c.stopsOn == 0)
            EXPECT_TRUE(res.eof());
        else
            EXPECT_EQ(number(res, "RESERVATIONNO"), c.stopsOn);
    }
}

TEST_F(TdmRescardClientTravelersTest, DeletingATravelersChildRowsTakesItOffEveryReservationAndProvider)
{
    loadTravelers();
    // Traveler 302 has two rows on the same reservation, 3102 and 3103. Both must go, so the
    // deletion must not step over the row that moves up when the first is removed.
    m_module->DeleteRescardPassChildRecs(302);
    DataSet &res = m_module->cdsResvtn();
    res.first();
    EXPECT_EQ(column(m_module->cdsResvtnPass(), "RESCARDPASSENGER_LINKNO"), QStringList{"301"});
    EXPECT_EQ(column(m_module->cdsProvPass(), "RESCARDPASSENGER_LINKNO"), QStringList{"301"});
    res.next();
    // Reservation 3002 does not carry 302, so its single row has to be left alone.
    EXPECT_EQ(column(m_module->cdsResvtnPass(), "RESCARDPASSENGER_LINKNO"), QStringList{"303"});
    // The res card traveler itself stays.
    EXPECT_EQ(column(m_module->cdsResPass(), "RESCARDPASSENGERNO"), (QStringList{"301", "302", "303", "304"}));

    m_module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(value("select count(*) from RESRVTNPASSENGERS where RESCARDPASSENGER_LINKNO = 302").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from RESPROVPASSENGERS where RESCARDPASSENGER_LINKNO = 302").toLongLong(), 0);
    // The other traveler on the same provider has to survive the save, which shows that the
    // deletion is limited to 302.
    EXPECT_EQ(value("select count(*) from RESPROVPASSENGERS where RESCARDPASSENGER_LINKNO = 301").toLongLong(), 1);
    EXPECT_EQ(value("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = 30").toLongLong(), 4);
}
