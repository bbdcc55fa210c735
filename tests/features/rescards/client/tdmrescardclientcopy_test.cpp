/*
 * Tests copying whole res cards and single reservations, unlinking them from group inventory, and
 * filling a reservation from an inventory record. The copy tests load a seeded card from the
 * database and check which values are carried over, reset or renumbered. The inventory tests need
 * no stored inventory: an in-memory source supplies the rows, a new reservation is opened for
 * editing, and WriteInventoryToResDataSet fills it together with its amounts, provider, segments
 * and travelers. That call also changes the source, since it uses up shares, so the inventory
 * tests build a new source for each case.
 */
#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/groupinventorysource.h"
#include "client/tdmappserverclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include "client/clientmodulefixture.h"
#include "fieldreads.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <tuple>

namespace {

// Matches the AGENCY_LINKNO of the seeded rows, so the connected client works in the agency that
// owns them.
const qint64 Agency = 1;

// Creates an empty in-memory data set. The definitions must be set before createDataSet(), which
// builds the columns from them. The third value is the length of a text column and is 0 for the
// other types.
void build(DataSet &dataSet, std::initializer_list<std::tuple<const char *, FieldType, int>> columns)
{
    FieldDefs defs;
    for (const auto &[name, type, size] : columns)
        defs.add(QString::fromLatin1(name), type, size);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

/// One group-inventory record with one detail line, in the shape the inventory tables give.
class InventoryRows : public GroupInventorySource
{
public:
    // Only the record and its detail line get a row, and every column in them starts empty. Items,
    // shares and itinerary stay without rows until a test adds some, so a test can leave them out
    // to check the behavior for missing data.
    InventoryRows()
    {
        build(m_record, {{"VENDOR_LINKNO", ftLargeint, 0},        {"VENDORNAME", ftString, 150},
                         {"TRAVELCATEGORY_LINKNO", ftLargeint, 0}, {"CONFIRMATIONNUMBER", ftString, 20},
                         {"INVOICEREMARKS", ftWideMemo, 0},        {"AGENTREMARKS", ftWideMemo, 0},
                         {"STARTDATE", ftDateTime, 0},             {"ENDDATE", ftDateTime, 0},
                         {"DURATION", ftInteger, 0},               {"GROUPID", ftString, 128},
                         {"SERVICEPROVIDERNAME", ftString, 80},    {"SERVICEPROVIDERCODE", ftString, 8},
                         {"ADDRLINE1", ftString, 50},              {"ADDRLINE2", ftString, 50},
                         {"CITY", ftString, 30},                   {"STATE", ftString, 15},
                         {"ZIP", ftString, 12},                    {"COUNTRY", ftString, 20},
                         {"PHONE", ftString, 40},                  {"FAX", ftString, 40},
                         {"FLIGHTNO", ftString, 10},               {"AIRCRAFTTYPE", ftString, 15},
                         {"MEALSERVICE", ftString, 20},            {"FLIGHTLENGTH", ftString, 6},
                         {"CHECKINTIME", ftDateTime, 0},           {"SEGMENTMILEAGE", ftInteger, 0},
                         {"AIRCRAFTLOCATOR", ftString, 12},        {"NOOFSTOPS", ftInteger, 0},
                         {"MISCELLANEOUS", ftString, 128},         {"DEPOSITDUEREFERENCE", ftInteger, 0},
                         {"DEPOSITDUEPLUSMINUS", ftString, 1},     {"DEPOSITDUENOOFDAYS", ftInteger, 0},
                         {"VENDEPOSITPAYDATE", ftDateTime, 0},     {"FINALPAYREFERENCE", ftInteger, 0},
                         {"FINALPAYPLUSMINUS", ftString, 1},       {"FINALPAYNOOFDAYS", ftInteger, 0},
                         {"VENFINALPAYDATE", ftDateTime, 0}});
        build(m_detail, {{"GROUPRATECODE", ftString, 128}, {"DESCRIPTION", ftString, 128}, {"CATEGORY", ftString, 40},
                         {"DECK", ftString, 20},           {"MISC", ftString, 80},         {"AGENTREMARKS", ftWideMemo, 0},
                         {"INVOICEREMARKS", ftWideMemo, 0}, {"UNITBASE", ftLargeint, 0},   {"UNITTAX", ftLargeint, 0},
                         {"UNITCOMM", ftLargeint, 0},      {"PERPERSONBASE", ftLargeint, 0},
                         {"PERPERSONTAX", ftLargeint, 0},  {"PERPERSONCOMM", ftLargeint, 0},
                         {"SINGLESUPPBASE", ftLargeint, 0}, {"SINGLESUPPTAX", ftLargeint, 0},
                         {"SINGLESUPPCOMM", ftLargeint, 0}, {"ADULTSUPPBASE", ftLargeint, 0},
                         {"ADULTSUPPTAX", ftLargeint, 0},  {"ADULTSUPPCOMM", ftLargeint, 0},
                         {"CHILDSUPPBASE", ftLargeint, 0}, {"CHILDSUPPTAX", ftLargeint, 0},
                         {"CHILDSUPPCOMM", ftLargeint, 0}});
        build(m_items, {{"QUANTITY", ftInteger, 0}, {"DESCRIPTION", ftString, 40}, {"PLUSMINUS", ftString, 1},
                        {"BASE", ftLargeint, 0},    {"TAX", ftLargeint, 0},        {"TAXPERCENT", ftInteger, 0},
                        {"COMMISSION", ftLargeint, 0}, {"COMMPERCENT", ftInteger, 0}});
        build(m_shares, {{"INVENTORYINSTANCENO", ftLargeint, 0}, {"SHAREQTY", ftInteger, 0},
                         {"SYNCDBGUID_LINKNO", ftLargeint, 0}});
        build(m_itin, {{"STARTDATETIME", ftDateTime, 0}, {"STARTCITYCODE", ftString, 3}, {"STARTCITYNAME", ftString, 80},
                       {"STARTTERMINAL", ftString, 20},  {"ENDDATETIME", ftDateTime, 0}, {"ENDCITYCODE", ftString, 3},
                       {"ENDCITYNAME", ftString, 80},    {"ENDTERMINAL", ftString, 20},  {"DESCRIPTION", ftString, 256}});
        // The blank rows are needed because set() edits the current row and does not append one.
        m_record.append();
        m_record.post();
        m_detail.append();
        m_detail.post();
    }

    // The accessors hand out references to the members, so changes made by the code under test
    // stay visible to the test. This is how the remaining SHAREQTY values can be checked after a
    // pull.
    DataSet &inventoryRecord() override { return m_record; }
    DataSet &cdsInvDet() override { return m_detail; }
    DataSet &cdsInvItem() override { return m_items; }
    DataSet &cdsInvInst() override { return m_shares; }
    DataSet &cdsInvItin() override { return m_itin; }

    /// Writes `value` into `column` of the current row of `dataSet`.
    static void set(DataSet &dataSet, const char *column, const QVariant &value)
    {
        // Each call is a complete edit and post, so the row is back in browse state when the next
        // value is written.
        dataSet.edit();
        dataSet.fieldByName(QString::fromLatin1(column)).setValue(value);
        dataSet.post();
    }

    // Adds one available share, with quantity 1, that belongs to the given database. Shares are
    // handed out in the order they were added, which lets a test predict the key each traveler
    // receives.
    void addShare(qint64 key, qint64 database)
    {
        m_shares.append();
        m_shares.fieldByName("INVENTORYINSTANCENO").setAsLargeInt(key);
        m_shares.fieldByName("SHAREQTY").setAsInteger(1);
        m_shares.fieldByName("SYNCDBGUID_LINKNO").setAsLargeInt(database);
        m_shares.post();
    }

    // Quantities are in hundredths and amounts in cents: 100 means one, and a base of 2500 arrives
    // in the reservation's itemized amounts as 25.
    void addItem(const char *description, qint64 quantity, qint64 base)
    {
        m_items.append();
        m_items.fieldByName("DESCRIPTION").setAsString(QString::fromLatin1(description));
        m_items.fieldByName("QUANTITY").setAsLargeInt(quantity);
        m_items.fieldByName("PLUSMINUS").setAsString(QStringLiteral("F"));
        m_items.fieldByName("BASE").setAsLargeInt(base);
        m_items.fieldByName("TAXPERCENT").setAsInteger(500);
        m_items.post();
    }

private:
    DataSet m_record;
    DataSet m_detail;
    DataSet m_items;
    DataSet m_shares;
    DataSet m_itin;
};

} // namespace

// Gives each test a connected client with an empty res card module and a module for the new-card
// defaults. Tests choose their own starting point: seedSource() for stored data, or
// newReservationWith() for a reservation that exists only in memory.
class TdmRescardClientCopyTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready first, because the modules below are created from its
        // m_manager.
        ClientModuleFixture::SetUp();
        // Emptied before every test because the seeded rows use fixed keys such as 40 and 4001,
        // and some expectations depend on exact row counts.
        for (const char *table : {"CHANGELOG", "RESCARD", "RESCARDRESERVATION", "RESCARDMOREFIELD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(Agency);
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_defaults = CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The modules were created on the open connection, so they are released before it is
        // closed.
        m_defaults.reset();
        m_module.reset();
        disconnectClient();
    }

    /**
     * Res card 40 (tracking foreign currencies): traveler 4101, destination,
     * its own user-defined value; reservation 4001 (multi-currency, pulled from
     * inventory, made by a supplier connection, paid by card) with traveler
     * 4401, itemized amount 4501, user-defined value 4601 and provider 4701
     * with segment 4801 and traveler 4901.
     */
    static void seedSource()
    {
        // Parents come before the rows that refer to them: the card, then its travelers and
        // reservation, then the rows that link the two. The sort numbers 4 (reservation), 3
        // (provider) and 6 (segment) differ from 1, so renumbering in a copy can be seen.
        const char *statements[] = {
            "insert into RESCARD (RESCARDNO, TRIPTITLE, TRIPLOCATOR, CLIENTFEEDBACK, BRANCH_LINKNO, RESCYCLE, STATUS, "
            "ALLOWTRACKFOREIGNCURR, AGENCY_LINKNO) values (40, 'Lisbon', 'LOC40', 'Lovely', 5, 'Old', 0, 'Y', 1)",
            "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
            "values (4101, 40, 'SMITH/ANN', 1)",
            "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
            "values (4201, 40, 'Portugal', 1)",
            "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, FIELDVALUE, "
            "AGENCY_LINKNO) values (4301, 1, 40, 'Own value', 1)",
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, CONFIRMATIONNUMBER, TOTALBASE, "
            "INVENTORYINSTANCE_LINKNO, TIDEWIRECREATED, PAY1PAYMETHOD_LINKNO, PAY1CHECKCCNO, ALLOWMULTICURRENCY, "
            "RESCONFSTATUS_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
            "values (4001, 40, 4, 'CONF1', 90000, 55, 'Y', 1, 'CHQ 12', 'Y', 2, 1, 1)",
            "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, BASE, "
            "AGENCY_LINKNO) values (4401, 4001, 4101, 90000, 1)",
            "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, PASSENGER, DESCRIPTION, QTY, BASE, SORTNO, "
            "AGENCY_LINKNO) values (4501, 4001, 'SMITH/ANN', 'Fee', 100, 12.5, 1, 1)",
            "insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, "
            "RESERVATION_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (4601, 2, 40, 4001, 'Aisle', 1)",
            "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SORTNO, SERVICEPROVIDERNAME, AGENCY_LINKNO) "
            "values (4701, 4001, 3, 'Sky Air', 1)",
            "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, SORTNO, STARTCITY, AGENCY_LINKNO) "
            "values (4801, 4701, 6, 'YYZ', 1)",
            "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, SEATNO, "
            "AGENCY_LINKNO) values (4901, 4701, 4101, '12A', 1)",
        };
        for (const char *statement : statements)
            run(QString::fromLatin1(statement));
    }

    /// A new res card whose current reservation is being inserted with the given travelers.
    void newReservationWith(std::initializer_list<const char *> travelerTypes)
    {
        // Travelers are first added to the card and then linked to the reservation by key. An
        // empty list is allowed and gives a reservation without travelers.
        TdmRescardClient &rc = *m_module;
        rc.NewResCard();
        std::vector<qint64> keys;
        for (const char *type : travelerTypes) {
            rc.cdsResPass().append();
            rc.cdsResPass().fieldByName("PASSTYPE").setAsString(QString::fromLatin1(type));
            rc.cdsResPass().post();
            keys.push_back(number(rc.cdsResPass(), "RESCARDPASSENGERNO"));
        }
        // The reservation is posted before its traveler links are appended, so they have a stored
        // parent row to belong to. It is reopened for editing at the end because the inventory
        // pull is called on a reservation in that state.
        rc.cdsResvtn().append();
        rc.cdsResvtn().post();
        for (qint64 key : keys) {
            rc.cdsResvtnPass().append();
            rc.cdsResvtnPass().fieldByName("RESCARDPASSENGER_LINKNO").setAsLargeInt(key);
            rc.cdsResvtnPass().post();
        }
        rc.cdsResvtn().edit();
    }

    // SetUp() creates both modules anew for every test, so edits to the defaults or the reminder
    // cache do not reach the next test.
    std::unique_ptr<TdmRescardClient> m_module;
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
};

// ---------------------------------------------------------------------------
// Copying a res card

TEST_F(TdmRescardClientCopyTest, CopyingAResCardKeepsItsBookingsAndLeavesOutTravelersAndOwnValues)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (601, 'C', 'Smith/Ann', 1)");
    seedSource();
    TdmRescardClient &rc = *m_module;
    // The target card must exist before the copy, which fills this new card under the key it
    // already has.
    const qint64 key = rc.NewResCard();
    rc.CopyFromRescardNo(40, key, 601, 1, -1, QStringLiteral("Bill"), QStringLiteral("Ship"), QStringLiteral("New"));

    DataSet &main = rc.GetMainQueryDataset();
    // The copy leaves the card posted, although it is not saved until ApplyUpdates() below.
    EXPECT_EQ(main.state(), DataSetState::Browse);
    EXPECT_EQ(number(main, "RESCARDNO"), key);
    EXPECT_EQ(text(main, "TRIPTITLE"), "Lisbon");
    EXPECT_EQ(text(main, "ALLOWTRACKFOREIGNCURR"), "Y");
    // The locator and feedback belong to the source trip and are dropped, while the title, the
    // branch and the currency setting are carried over.
    EXPECT_TRUE(isNull(main, "TRIPLOCATOR"));
    EXPECT_TRUE(isNull(main, "CLIENTFEEDBACK"));
    EXPECT_TRUE(isNull(main, "CREATEDATE")) << "the copy's create date is the server's, written when it is saved";
    EXPECT_EQ(number(main, "BRANCH_LINKNO"), 5);
    EXPECT_EQ(number(main, "PROFILE_LINKNO"), 601);
    // The source has status 0 and cycle "Old", so neither this value nor the cycle "New" can have
    // come from the source row.
    EXPECT_EQ(number(main, "STATUS"), 1);
    EXPECT_EQ(text(main, "BILLTOADDRESS"), "Bill");
    EXPECT_EQ(text(main, "SHIPTOADDRESS"), "Ship");
    EXPECT_EQ(text(main, "RESCYCLE"), "New");

    EXPECT_EQ(rc.cdsResPass().recordCount(), 0);
    // Only values attached to the card itself are left out. The value attached to the reservation,
    // "Aisle", is copied and checked further down.
    EXPECT_EQ(rc.cdsMoreField().recordCount(), 0);
    EXPECT_EQ(column(rc.cdsDest(), "DESTINATION"), QStringList{"Portugal"});
    // Copied rows get new negative keys until they are saved, and their links point at the new
    // card. Reusing the source keys would tie the copy to the stored rows of card 40.
    EXPECT_LT(number(rc.cdsDest(), "RESCARDDESTINATIONNO"), 0);
    EXPECT_EQ(number(rc.cdsDest(), "RESCARD_LINKNO"), key);

    DataSet &res = rc.cdsResvtn();
    ASSERT_EQ(res.recordCount(), 1);
    EXPECT_LT(number(res, "RESERVATIONNO"), 0);
    EXPECT_EQ(number(res, "RESCARD_LINKNO"), key);
    // Reservations are numbered again from 1; the source row had 4. The provider's sort number
    // likewise goes from 3 to 1.
    EXPECT_EQ(number(res, "SORTNO"), 1);
    EXPECT_EQ(cents(res, "TOTALBASE"), 90000);
    // The inventory link and the payment details are emptied, but the flag on the next line
    // becomes "N" and not null.
    EXPECT_TRUE(isNull(res, "INVENTORYINSTANCE_LINKNO"));
    EXPECT_EQ(text(res, "TIDEWIRECREATED"), "N");
    EXPECT_TRUE(isNull(res, "PAY1PAYMETHOD_LINKNO"));
    EXPECT_TRUE(isNull(res, "PAY1CHECKCCNO"));
    EXPECT_EQ(rc.cdsResvtnPass().recordCount(), 0);
    EXPECT_EQ(column(rc.cdsResvtnAmt(), "DESCRIPTION"), QStringList{"Fee"});
    // The itemized amount names its traveler as text. Since the travelers are not copied, the name
    // must go too, while the amount itself stays.
    EXPECT_TRUE(isNull(rc.cdsResvtnAmt(), "PASSENGER"));
    // This table keeps a decimal amount and not whole cents, so the value is compared as a
    // currency of 12.5.
    EXPECT_EQ(rc.cdsResvtnAmt().fieldByName("BASE").asCurrency(), Currency::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(column(rc.cdsResvtnMF(), "FIELDVALUE"), QStringList{"Aisle"});
    EXPECT_EQ(column(rc.cdsResvtnProv(), "SERVICEPROVIDERNAME"), QStringList{"Sky Air"});
    EXPECT_EQ(number(rc.cdsResvtnProv(), "SORTNO"), 1);
    EXPECT_EQ(column(rc.cdsProvItin(), "STARTCITY"), QStringList{"YYZ"});
    EXPECT_EQ(rc.cdsProvPass().recordCount(), 0);
    // The copy must leave no sort order set on the card's data set.
    EXPECT_EQ(main.indexFieldNames(), QString());

    // Saving and reloading proves that the links between the new rows survive. The segment hangs
    // on the provider and the provider on the reservation, so one broken link would leave these
    // lists empty.
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    ASSERT_EQ(rc.LoadResCard(key), key);
    EXPECT_EQ(column(rc.cdsResvtn(), "CONFIRMATIONNUMBER"), QStringList{"CONF1"});
    EXPECT_EQ(column(rc.cdsResvtnMF(), "FIELDVALUE"), QStringList{"Aisle"});
    EXPECT_EQ(column(rc.cdsProvItin(), "STARTCITY"), QStringList{"YYZ"});
    // The source is untouched.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = 40")).toLongLong(), 1);
}

// ---------------------------------------------------------------------------
// Copying a reservation

TEST_F(TdmRescardClientCopyTest, CopyingAReservationWithinTheResCardAppendsItWithoutTravelers)
{
    seedSource();
    TdmRescardClient &rc = *m_module;
    rc.LoadResCard(40);
    // An unknown reservation gives -1 and adds nothing. Because -1 is negative like the key of a
    // real copy, a caller cannot tell success from failure by the sign alone.
    EXPECT_EQ(rc.CopyReservation(rc, 9999, true), -1);
    EXPECT_EQ(rc.cdsResvtn().recordCount(), 1);

    // Source and target are the same module here, so copying has to read and append in the same
    // data sets.
    const qint64 copy = rc.CopyReservation(rc, 4001, true);
    EXPECT_LT(copy, 0);
    DataSet &res = rc.cdsResvtn();
    EXPECT_EQ(res.recordCount(), 2);
    EXPECT_EQ(res.indexFieldNames(), QStringLiteral("SORTNO;RESERVATIONNO"));
    // The new row is looked up by its key, so the checks below do not depend on where the copy
    // leaves the cursor.
    ASSERT_TRUE(rc.ScrollToReservation(copy));
    // One more than the highest sort number on the card: 4 + 1 = 5. Unlike the copy of a whole
    // card, this does not renumber from 1.
    EXPECT_EQ(number(res, "SORTNO"), 5);
    EXPECT_EQ(text(res, "CONFIRMATIONNUMBER"), "CONF1");
    EXPECT_EQ(rc.cdsResvtnPass().recordCount(), 0);
    EXPECT_EQ(column(rc.cdsResvtnAmt(), "DESCRIPTION"), QStringList{"Fee"});
    EXPECT_EQ(column(rc.cdsResvtnProv(), "SERVICEPROVIDERNAME"), QStringList{"Sky Air"});
    // The travelers are left out of the copy only; the original reservation keeps its own.
    ASSERT_TRUE(rc.ScrollToReservation(4001));
    EXPECT_EQ(rc.cdsResvtnPass().recordCount(), 1);
}

TEST_F(TdmRescardClientCopyTest, CopyingFromAResCardThatTracksCurrenciesDifferentlyIsRefused)
{
    seedSource();
    run("insert into RESCARD (RESCARDNO, STATUS, ALLOWTRACKFOREIGNCURR, AGENCY_LINKNO) values (41, 0, 'N', 1)");
    // Reservations 4011 and 4012 have the same high fare and differ only in ALLOWMULTICURRENCY, so
    // that flag alone decides which of them is refused.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, HIGHFARE, ALLOWMULTICURRENCY, "
        "AGENCY_LINKNO) values (4011, 41, 1, 120000, 'Y', 1)");
    run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, HIGHFARE, ALLOWMULTICURRENCY, "
        "AGENCY_LINKNO) values (4012, 41, 2, 120000, 'N', 1)");
    // Each source card is loaded in a module of its own, leaving m_module free as the target. Both
    // are local and so are released before TearDown() disconnects.
    std::unique_ptr<TdmRescardClient> tracking = CreateClientDM<TdmRescardClient>(m_manager.get());
    tracking->LoadResCard(40);
    std::unique_ptr<TdmRescardClient> notTracking = CreateClientDM<TdmRescardClient>(m_manager.get());
    notTracking->LoadResCard(41);

    // The target's currency tracking is passed to the call as an argument. The source pointers are
    // not owned; the two modules above outlive the loop.
    struct Case
    {
        const char *name;
        TdmRescardClient *source;
        qint64 reservation;
        bool targetTracks;
        const char *failure; // empty: copied
    };
    const Case cases[] = {
        {"itemized amounts into a res card that does not track", tracking.get(), 4001, false,
         "Source reservation record has Itemization."},
        {"fare details into a res card that tracks", notTracking.get(), 4011, true,
         "Source reservation record has foreign currency and fare savings or markup/discounts."},
        {"a reservation in the home currency", notTracking.get(), 4012, true, ""},
        {"the same tracking", tracking.get(), 4001, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new card, so the expected counts of 0 and 1 are not affected by an
        // earlier copy.
        m_module->NewResCard();
        if (*c.failure) {
            EXPECT_EQ(failureOf<Exception>([&] { m_module->CopyReservation(*c.source, c.reservation, c.targetTracks); }),
                      QLatin1String(c.failure));
            // A refused copy must leave no partly filled reservation behind.
            EXPECT_EQ(m_module->cdsResvtn().recordCount(), 0);
        } else {
            EXPECT_LT(m_module->CopyReservation(*c.source, c.reservation, c.targetTracks), 0);
            EXPECT_EQ(m_module->cdsResvtn().recordCount(), 1);
        }
    }
}

TEST_F(TdmRescardClientCopyTest, ScratchCopiesHoldTheCurrentProvidersTravelersAndSegments)
{
    seedSource();
    TdmRescardClient &rc = *m_module;
    rc.LoadResCard(40);
    // The blank row stands for leftovers of earlier use. The lists below hold only the provider's
    // own rows, so copying has to empty the scratch set first.
    rc.cdsTProvPass().append();
    rc.cdsTProvPass().post();
    rc.CopyProvPassChanges();
    rc.CopyProvItinChanges();
    // Scratch rows keep the keys of the rows they mirror, 4901 and 4801, whereas copied
    // reservations get new ones.
    EXPECT_EQ(column(rc.cdsTProvPass(), "PROVPASSENGERNO"), QStringList{"4901"});
    EXPECT_EQ(column(rc.cdsTProvPass(), "SEATNO"), QStringList{"12A"});
    EXPECT_EQ(column(rc.cdsTProvItin(), "RESCARDSEGMENTNO"), QStringList{"4801"});
    EXPECT_EQ(column(rc.cdsTProvItin(), "STARTCITY"), QStringList{"YYZ"});
}

// ---------------------------------------------------------------------------
// Links to group inventory

TEST_F(TdmRescardClientCopyTest, UnlinkingEmptiesTheInventoryLinksOfTheReservationAndItsTravelers)
{
    seedSource();
    run("update RESRVTNPASSENGERS set INVENTORYINSTANCE_LINKNO = 56 where RESRVTNPASSENGERNO = 4401");
    // A second reservation without an inventory link or travelers, so the check can also meet a
    // reservation that exists but is not linked.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, AGENCY_LINKNO) values (4002, 40, 9, 1)");
    TdmRescardClient &rc = *m_module;
    rc.LoadResCard(40);
    EXPECT_FALSE(rc.IsPassengerLinkInventory(4002));
    EXPECT_FALSE(rc.IsPassengerLinkInventory(1234));
    // After a search for a key that is not on the card, the cursor is past the last row, so
    // callers must not go on as if a reservation were current.
    EXPECT_TRUE(rc.cdsResvtn().eof());
    // A successful check leaves the cursor on the reservation, and UnlinkInventory() then works on
    // that row.
    ASSERT_TRUE(rc.IsPassengerLinkInventory(4001));
    EXPECT_EQ(number(rc.cdsResvtn(), "RESERVATIONNO"), 4001);

    // The reservation is left in edit state with its link emptied. Posting it is up to the caller,
    // as the next steps do.
    rc.UnlinkInventory();
    EXPECT_EQ(rc.cdsResvtn().state(), DataSetState::Edit);
    EXPECT_TRUE(isNull(rc.cdsResvtn(), "INVENTORYINSTANCE_LINKNO"));
    rc.cdsResvtn().post();
    EXPECT_EQ(column(rc.cdsResvtnPass(), "INVENTORYINSTANCE_LINKNO"), QStringList{""});
    EXPECT_FALSE(rc.IsPassengerLinkInventory(4001));
}

// ---------------------------------------------------------------------------
// Pulling a reservation from group inventory

TEST_F(TdmRescardClientCopyTest, CabinPricingAddsSupplementsByTheNumbersOfAdultsAndChildren)
{
    // The numbers of adults and children go straight to the call, so no travelers are linked to
    // the reservation. The last three lists give the itemized rows in order, one entry per row.
    struct Case
    {
        const char *name;
        int adults;
        int children;
        qint64 totalBase;
        QStringList descriptions;
        QStringList quantities;
        QStringList bases;
    };
    // Amounts are in cents. One adult pays 100000 + 50000 = 150000. Four adults and a child pay 2
    // x 100000, then 2 x 30000 for the third and fourth adult, then 20000 for the child, 280000 in
    // all. With six adults the total is 0. The port fee is itemized but is not part of the total.
    const Case cases[] = {
        {"one adult pays the single supplement", 1, 0, 150000, {"Port fee", "Single Supplement"}, {"100", "100"},
         {"25", "500"}},
        {"two adults share the cabin", 2, 0, 200000, {"Port fee"}, {"200"}, {"25"}},
        {"four adults and a child", 4, 1, 200000 + 2 * 30000 + 20000,
         {"Port fee", "3rd/4th/5th Adult Supplement", "Child Rate"}, {"200", "200", "100"}, {"25", "300", "200"}},
        {"more than five adults give nothing for adults", 6, 0, 0, {"Port fee"}, {"200"}, {"25"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case is needed because the call uses up the only share.
        InventoryRows inventory;
        InventoryRows::set(inventory.inventoryRecord(), "TRAVELCATEGORY_LINKNO", 4);
        DataSet &detail = inventory.cdsInvDet();
        for (const auto &[column, amount] : {std::pair{"PERPERSONBASE", 100000}, {"PERPERSONTAX", 1000},
                                             {"SINGLESUPPBASE", 50000}, {"ADULTSUPPBASE", 30000},
                                             {"CHILDSUPPBASE", 20000}})
            InventoryRows::set(detail, column, amount);
        inventory.addItem("Port fee", 100, 2500);
        inventory.addShare(801, 0);
        newReservationWith({});

        // The third argument is the number of units and the last one the database whose shares may
        // be used; share 801 was added for that same database, 0.
        m_module->WriteInventoryToResDataSet(c.adults, c.children, 1, inventory, *m_defaults, 0);
        DataSet &res = m_module->cdsResvtn();
        // The call posts the reservation it was given in edit state.
        EXPECT_EQ(res.state(), DataSetState::Browse);
        EXPECT_EQ(cents(res, "TOTALBASE"), c.totalBase);
        // With cabin pricing the share goes to the reservation itself, not to the travelers as
        // with unit pricing.
        EXPECT_EQ(number(res, "INVENTORYINSTANCE_LINKNO"), 801);
        DataSet &amounts = m_module->cdsResvtnAmt();
        EXPECT_EQ(column(amounts, "DESCRIPTION"), c.descriptions);
        EXPECT_EQ(column(amounts, "QTY"), c.quantities);
        EXPECT_EQ(column(amounts, "BASE"), c.bases);
    }
}

TEST_F(TdmRescardClientCopyTest, UnitPricingGivesEachTravelerAShareUntilNoneIsLeft)
{
    InventoryRows inventory;
    DataSet &record = inventory.inventoryRecord();
    InventoryRows::set(record, "TRAVELCATEGORY_LINKNO", 1);
    InventoryRows::set(record, "FLIGHTNO", QStringLiteral("SK101"));
    InventoryRows::set(record, "SERVICEPROVIDERNAME", QStringLiteral("Sky Air"));
    InventoryRows::set(record, "CONFIRMATIONNUMBER", QStringLiteral("GRP1"));
    InventoryRows::set(record, "CITY", QStringLiteral("Toronto"));
    DataSet &detail = inventory.cdsInvDet();
    InventoryRows::set(detail, "UNITBASE", 45000);
    InventoryRows::set(detail, "UNITTAX", 5000);
    InventoryRows::set(detail, "UNITCOMM", 4500);
    InventoryRows::set(detail, "MISC", QStringLiteral("Economy"));
    InventoryRows::set(detail, "DESCRIPTION", QStringLiteral("Block A"));
    // The record's own STARTDATE stays empty, so the provider's dates and city codes checked below
    // can only come from this itinerary row.
    DataSet &itin = inventory.cdsInvItin();
    itin.append();
    itin.fieldByName("STARTDATETIME").setAsDateTime(QDateTime(QDate(2026, 6, 1), QTime(18, 30)));
    itin.fieldByName("STARTCITYCODE").setAsString(QStringLiteral("YYZ"));
    itin.fieldByName("ENDCITYCODE").setAsString(QStringLiteral("LHR"));
    itin.post();
    // The share of another database is not taken.
    inventory.addShare(901, 7);
    // Two usable shares for three travelers: the first two links become 902 and 903, and the third
    // becomes -1 because nothing is left. Share 901 belongs to database 7 and keeps its quantity
    // of 1.
    inventory.addShare(902, 3);
    inventory.addShare(903, 3);
    newReservationWith({"Adult", "Adult", "Child"});

    m_module->WriteInventoryToResDataSet(2, 1, 3, inventory, *m_defaults, 3);
    DataSet &res = m_module->cdsResvtn();
    EXPECT_EQ(number(res, "TRAVELCATEGORY_LINKNO"), 1);
    EXPECT_EQ(text(res, "CONFIRMATIONNUMBER"), "GRP1");
    EXPECT_EQ(text(res, "SOURCEOFBOOKING"), "Inventory");
    // The price of one unit, not of all three: 45000 and not 135000. The whole unit tax also goes
    // into TAX1AMT.
    EXPECT_EQ(cents(res, "TOTALBASE"), 45000);
    EXPECT_EQ(cents(res, "TOTALTAX"), 5000);
    EXPECT_EQ(cents(res, "TAX1AMT"), 5000);
    EXPECT_EQ(cents(res, "TOTALCOMMISSION"), 4500);
    EXPECT_EQ(number(res, "CHARGEDAS"), 3);
    // Two adults and one child make 3 travelers. The unit count stays empty for this kind of
    // pricing.
    EXPECT_EQ(number(res, "NOOFPAX"), 3);
    EXPECT_TRUE(isNull(res, "NOOFUNITS"));
    // The shares are held by the travelers here, so the reservation itself has no link. Null is
    // different from -1, which means that no share was left.
    EXPECT_TRUE(isNull(res, "INVENTORYINSTANCE_LINKNO"));
    EXPECT_EQ(column(m_module->cdsResvtnPass(), "INVENTORYINSTANCE_LINKNO"), (QStringList{"902", "903", "-1"}));
    EXPECT_EQ(column(inventory.cdsInvInst(), "SHAREQTY"), (QStringList{"1", "0", "0"}));

    DataSet &prov = m_module->cdsResvtnProv();
    ASSERT_EQ(prov.recordCount(), 1);
    EXPECT_EQ(text(prov, "SERVICEPROVIDERNAME"), "Sky Air");
    EXPECT_EQ(text(prov, "FLIGHTNO"), "SK101");
    EXPECT_EQ(text(prov, "DEPARTCITYCODE"), "YYZ");
    EXPECT_EQ(text(prov, "ARRIVECITYCODE"), "LHR");
    EXPECT_EQ(text(prov, "DESCRIPTION"), "Block A");
    EXPECT_EQ(day(prov, "STARTDATE"), QDate(2026, 6, 1));
    EXPECT_EQ(prov.fieldByName("STARTTIME").asDateTime().time(), QTime(18, 30));
    // The itinerary row has no end time, and the missing value must stay null and not turn into
    // midnight.
    EXPECT_TRUE(isNull(prov, "ENDTIME"));
    // Only miscellaneous unit inventory carries the address.
    EXPECT_TRUE(isNull(prov, "ADDRCITY"));
    EXPECT_EQ(text(prov, "PRINTPROVADDR"), "N");
    // The segment's city is filled with the code, since the row gives no city name.
    EXPECT_EQ(column(m_module->cdsProvItin(), "STARTCITY"), QStringList{"YYZ"});
    // The detail line's MISC text becomes the class of service, with one provider row for each
    // linked traveler.
    EXPECT_EQ(column(m_module->cdsProvPass(), "CLASSOFSERVICE"), (QStringList{"Economy", "Economy", "Economy"}));
}

TEST_F(TdmRescardClientCopyTest, CabinInventoryGivesTheProviderItsAddressAndCabinAndOneSegmentOfItsDates)
{
    InventoryRows inventory;
    DataSet &record = inventory.inventoryRecord();
    InventoryRows::set(record, "TRAVELCATEGORY_LINKNO", 4);
    // No itinerary rows are added in this test, so the single segment has to be built from these
    // two dates.
    InventoryRows::set(record, "STARTDATE", QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
    InventoryRows::set(record, "ENDDATE", QDateTime(QDate(2026, 7, 8), QTime(0, 0)));
    InventoryRows::set(record, "DURATION", 7);
    InventoryRows::set(record, "CITY", QStringLiteral("Miami"));
    InventoryRows::set(record, "PHONE", QStringLiteral("305 555 0100"));
    DataSet &detail = inventory.cdsInvDet();
    InventoryRows::set(detail, "CATEGORY", QStringLiteral("Balcony"));
    InventoryRows::set(detail, "DECK", QStringLiteral("Deck 9"));
    InventoryRows::set(detail, "GROUPRATECODE", QStringLiteral("RATE9"));
    // The defaults are changed in place, and the call reads them through m_defaults. They show up
    // below as SORTITINBYDATE "Y" and ITEMIZEPRINTOPTION 3.
    m_defaults->GetNewRescardDefaults().CruiseItinByDate = true;
    m_defaults->GetNewRescardDefaults().ItemPrintOption = 3;
    newReservationWith({"Adult", "Adult"});

    m_module->WriteInventoryToResDataSet(2, 0, 1, inventory, *m_defaults, 0);
    DataSet &res = m_module->cdsResvtn();
    EXPECT_EQ(number(res, "NOOFUNITS"), 1);
    EXPECT_EQ(number(res, "DURATION"), 7);
    EXPECT_EQ(number(res, "CHARGEDAS"), 0);
    EXPECT_EQ(number(res, "ITEMIZEPRINTOPTION"), 3);
    EXPECT_EQ(text(res, "GROUPRATECODE"), "RATE9");
    // No share left for the cabin.
    EXPECT_EQ(number(res, "INVENTORYINSTANCE_LINKNO"), -1);
    DataSet &prov = m_module->cdsResvtnProv();
    EXPECT_EQ(text(prov, "ADDRCITY"), "Miami");
    EXPECT_EQ(text(prov, "ADDRPHONE"), "305 555 0100");
    EXPECT_EQ(text(prov, "CATEGORY"), "Balcony");
    EXPECT_EQ(text(prov, "SHIPDECK"), "Deck 9");
    EXPECT_EQ(text(prov, "SORTITINBYDATE"), "Y");
    // The departure code is taken from an itinerary row, so without one it stays empty even though
    // a segment was made.
    EXPECT_TRUE(isNull(prov, "DEPARTCITYCODE"));
    DataSet &segments = m_module->cdsProvItin();
    ASSERT_EQ(segments.recordCount(), 1);
    EXPECT_EQ(day(segments, "STARTDATETIME"), QDate(2026, 7, 1));
    EXPECT_EQ(day(segments, "ENDDATETIME"), QDate(2026, 7, 8));
    EXPECT_EQ(m_module->cdsProvPass().recordCount(), 2);
}

TEST_F(TdmRescardClientCopyTest, DueDatesFollowTheInventoryRulesAndEachCachesItsReminder)
{
    // A reference picks the base date, and the sign and number of days move it. A null expected
    // date also means that no deposit reminder may appear.
    struct Case
    {
        const char *name;
        int reference;
        const char *sign;
        int days;
        QDate expected; // null: no date and no reminder
    };
    // 1 June less 30 days is 2 May, and 15 June plus 10 days is 25 June. Reference 5 takes the
    // vendor's date unchanged, so its 99 days must have no effect. Reference 0 gives no date even
    // though a sign and days are set.
    const Case cases[] = {
        {"30 days before the start", 3, "-", 30, QDate(2026, 5, 2)},
        {"10 days after the end", 4, "+", 10, QDate(2026, 6, 25)},
        {"the vendor's date itself", 5, "", 99, QDate(2026, 3, 15)},
        {"no reference", 0, "+", 10, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InventoryRows inventory;
        DataSet &record = inventory.inventoryRecord();
        InventoryRows::set(record, "TRAVELCATEGORY_LINKNO", 2);
        InventoryRows::set(record, "STARTDATE", QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        InventoryRows::set(record, "ENDDATE", QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
        InventoryRows::set(record, "VENDEPOSITPAYDATE", QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
        InventoryRows::set(record, "DEPOSITDUEREFERENCE", c.reference);
        InventoryRows::set(record, "DEPOSITDUEPLUSMINUS", QString::fromLatin1(c.sign));
        InventoryRows::set(record, "DEPOSITDUENOOFDAYS", c.days);
        // Reference 1 gives the current date. It is the same in every case, so a final payment
        // reminder is always expected, also when there is no deposit date.
        InventoryRows::set(record, "FINALPAYREFERENCE", 1);
        // The module is shared by all cases and keeps its reminders, so without this the list
        // would grow from case to case.
        m_module->ClearCacheReminders();
        newReservationWith({"Adult"});

        m_module->WriteInventoryToResDataSet(1, 0, 1, inventory, *m_defaults, 0);
        DataSet &res = m_module->cdsResvtn();
        // For the case without a reference both sides are null dates, which compare as equal.
        EXPECT_EQ(day(res, "DEPOSITDUEDATE"), c.expected);
        EXPECT_EQ(day(res, "FINALPYMNTDUEDATE"), QDate::currentDate());
        QStringList reminders;
        for (const TdmRescardClient::TCachedReminder &reminder : m_module->CachedReminderList())
            reminders << reminder.Subject + u' ' + reminder.ReminderDate.date().toString(Qt::ISODate);
        // The order matters: the deposit reminder, if there is one, comes before the one for the
        // final payment.
        QStringList expected;
        if (c.expected.isValid())
            expected << QStringLiteral("Deposit Due ") + c.expected.toString(Qt::ISODate);
        expected << QStringLiteral("Final Payment Due ") + QDate::currentDate().toString(Qt::ISODate);
        EXPECT_EQ(reminders, expected);
    }
}
