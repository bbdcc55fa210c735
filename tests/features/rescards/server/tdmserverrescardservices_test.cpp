/*
 * Checks the res card record module against stored rows: deleting a card, marking its dates,
 * looking up reservations and saving nested changes. SetUp seeds card 10 for agency 1 and an equal
 * card 20 for agency 2, so a call that ignores the agency shows up as a change or a hit on the
 * wrong card. Expected keys follow from the card number, as in reservation 1011 of card 10. The
 * save tests load a card into a DataSet, change the nested sets of travelers, reservations and
 * providers, apply the whole and then read the tables directly.
 */
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/rijndaelcipher.h"
#include "features/rescards/server/tdmserverrescard.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

const QString ActivitiesExist =
    QStringLiteral("Activities exist for this Res Card. Delete those Activities before deleting this Res Card.");
const QString InvoicesExist = QStringLiteral("Invoices exist for this record. Cannot delete this record.");
// The two blanks between the sentences belong to the text, which is compared character by
// character.
const QString InventoryExists = QStringLiteral(
    "Inventory Reservations exist for this Res Card.  Delete the Reservations before deleting this Res Card.");

} // namespace

class TdmServerRescardServicesTest : public RecordModuleTest<TdmServerRescard>
{
protected:
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        // Clears what an earlier test may have left before the same numbers are seeded again.
        for (const char *table : {"ACTIVITY", "BOOKING", "RESCARD", "ATTACHMENT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedRescard(10, Agency);
        seedRescard(20, OtherAgency);
        m_session = makeSession(Agency);
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    /**
     * Res card `rescardNo` of `agency`: traveler n01, reservations n10 and n11
     * (n10 with priced traveler n20 and provider n40, whose traveler is n60),
     * where n is the res card number.
     */
    static void seedRescard(qint64 rescardNo, qint64 agency)
    {
        // Fills the markers by replace() and not by arg(), because arg() fills the lowest marker
        // still present: in the RESCARD insert, which has no %2, the hundredfold number would land
        // in %3. For card 10, "%2 + 20" becomes "1000 + 20", which the database adds up to 1020.
        // The text is taken by value because replace() changes it in place.
        auto q = [&](QString sql) {
            run(sql.replace(QLatin1String("%1"), QString::number(rescardNo))
                    .replace(QLatin1String("%2"), QString::number(rescardNo * 100))
                    .replace(QLatin1String("%3"), QString::number(agency)));
        };
        q("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (%1, 'Trip', %3)");
        q("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
          "values (%2 + 1, %1, 'DOE/JANE', %3)");
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, AGENCY_LINKNO) "
          "values (%2 + 10, %1, 'A', %3)");
        // This second reservation has no priced traveler and no provider, so tests can hang a
        // booking or a new traveler on 1011 without meeting seeded rows.
        q("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, AGENCY_LINKNO) "
          "values (%2 + 11, %1, 'B', %3)");
        q("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
          "AGENCY_LINKNO) values (%2 + 20, %2 + 10, %2 + 1, %3)");
        q("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (%2 + 40, %2 + 10, %3)");
        q("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) "
          "values (%2 + 60, %2 + 40, %2 + 1, %3)");
    }

    /// The rows res card `rescardNo` owns in each of its tables, as one text ("rescard=1 reservations=2 …").
    static QString rowsOf(qint64 rescardNo)
    {
        const QString n = QString::number(rescardNo);
        // Priced travelers and providers carry no res card number of their own, so they are
        // counted through the reservations of the card.
        const QString reservations = QStringLiteral("(select RESERVATIONNO from RESCARDRESERVATION where "
                                                    "RESCARD_LINKNO = %1)")
                                         .arg(n);
        const std::pair<const char *, QString> counts[] = {
            {"rescard", QStringLiteral("select count(*) from RESCARD where RESCARDNO = %1").arg(n)},
            {"travelers", QStringLiteral("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1").arg(n)},
            {"reservations",
             QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(n)},
            {"priced", QStringLiteral("select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO in ")
                           + reservations},
            {"providers",
             QStringLiteral("select count(*) from RESCARDPROVIDER where RESERVATION_LINKNO in ") + reservations},
        };
        QStringList parts;
        // The names and their order make up the text that WholeResCard and NothingLeft are
        // compared with, so a change here needs the same change there.
        for (const auto &[name, sql] : counts)
            parts << QLatin1String(name) + u'=' + QString::number(count(sql));
        return parts.join(u' ');
    }

    /// A module on a session of the other agency.
    TdmServerRescard &otherAgencysModule()
    {
        // The session passes into the member, which keeps it alive for the module built on it. A
        // test calls this once and then goes on with m_otherModule.
        m_otherSession.reset(ServerModuleFixture::makeSession(OtherAgency, QStringLiteral("/other")).release());
        grantEveryRecordRight(*m_otherSession);
        m_otherSession->GrabDatabaseConnection(QStringLiteral("Login"));
        m_otherModule = std::make_unique<TdmServerRescard>();
        m_otherModule->SetDatabaseDM(m_otherSession.get());
        return *m_otherModule;
    }

    // Declared before the module, so it is destroyed after it: the module is given a plain pointer
    // to this session.
    SessionTestFixture::Session m_otherSession;
    std::unique_ptr<TdmServerRescard> m_otherModule;
};

namespace {

const QString WholeResCard = QStringLiteral("rescard=1 travelers=1 reservations=2 priced=1 providers=1");
const QString NothingLeft = QStringLiteral("rescard=0 travelers=0 reservations=0 priced=0 providers=0");

} // namespace

// ---------------------------------------------------------------------------
// Deleting a res card

TEST_F(TdmServerRescardServicesTest, DeleteRescardRemovesEverythingUnlessActivitiesInvoicesOrInventoryNameIt)
{
    // The blockers reach card 10 by different ways: an activity names the card itself, a booking
    // names its reservation 1011, and inventory hangs on that reservation or on the priced
    // traveler 1020 alone. The second case has both an activity and a booking and expects the
    // activity message, which fixes the order of the checks.
    const struct
    {
        const char *name;
        QStringList blockers;
        QString message; ///< empty: the res card goes
    } cases[] = {
        {"nothing names it", {}, {}},
        {"activity and invoice",
         {"insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, AGENCY_LINKNO) values (1, 10, 1)",
          "insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (1, 1011, 1)"},
         ActivitiesExist},
        {"invoice", {"insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (1, 1011, 1)"},
         InvoicesExist},
        {"inventory reservation",
         {"update RESCARDRESERVATION set INVENTORYINSTANCE_LINKNO = 5 where RESERVATIONNO = 1011"},
         InventoryExists},
        {"inventory traveler only",
         {"update RESRVTNPASSENGERS set INVENTORYINSTANCE_LINKNO = 5 where RESRVTNPASSENGERNO = 1020"},
         InventoryExists},
        // What another agency's rows say of the number is no concern of this agency's res card.
        {"another agency's activity",
         {"insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, AGENCY_LINKNO) values (1, 10, 2)"},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        run("delete from BOOKING");
        // Names only the card. Its travelers and reservations have to go with it, or seeding card
        // 10 again after a refused delete would not give the counts of WholeResCard.
        run("delete from RESCARD where RESCARDNO = 10");
        seedRescard(10, Agency);
        // Comes after the seeding, since two of the blockers update rows that must already be
        // there.
        for (const QString &blocker : c.blockers)
            run(blocker);

        if (c.message.isEmpty()) {
            m_module.DeleteRescard(10);
            EXPECT_EQ(rowsOf(10), NothingLeft);
        } else {
            EXPECT_EQ(failureOf<Exception>([&] { m_module.DeleteRescard(10); }), c.message);
            // A refused delete must leave the card complete, not stop after removing some of its
            // rows.
            EXPECT_EQ(rowsOf(10), WholeResCard);
        }
        EXPECT_EQ(rowsOf(20), WholeResCard);
    }
}

TEST_F(TdmServerRescardServicesTest, DeleteRescardNeverReachesAnotherAgencysResCard)
{
    EXPECT_EQ(failureOf<Exception>([&] { m_module.DeleteRescard(20); }), "Record Not Found.");
    EXPECT_EQ(rowsOf(20), WholeResCard);
    EXPECT_EQ(failureOf<Exception>([&] { otherAgencysModule().DeleteRescard(10); }), "Record Not Found.");
    EXPECT_EQ(rowsOf(10), WholeResCard);
    // The module that was just refused card 10 may delete card 20, so the refusal came from the
    // agency and not from its rights or its session.
    m_otherModule->DeleteRescard(20);
    EXPECT_EQ(rowsOf(20), NothingLeft);
}

// ---------------------------------------------------------------------------
// Marking a res card's dates

TEST_F(TdmServerRescardServicesTest, DoDummyRescardUpdateMarksOnlyTheSessionAgencysResCard)
{
    m_module.DoDummyRescardUpdate(10);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.DoDummyRescardUpdate(20); }), "Record Not Found.");
    EXPECT_EQ(value("select DATECHANGEFLAG from RESCARD where RESCARDNO = 10").toInt(), 1);
    // The seed sets no flag, so a null here shows that the refused call wrote nothing.
    EXPECT_TRUE(value("select DATECHANGEFLAG from RESCARD where RESCARDNO = 20").isNull());
    // The mark is committed: a save right after it works on the same module.
    DataSet rows;
    load(rows, qint64(10));
    rows.edit();
    set(rows, "TRIPTITLE", "Marked");
    rows.post();
    apply(rows);
    EXPECT_EQ(value("select TRIPTITLE from RESCARD where RESCARDNO = 10").toString(), "Marked");
}

// ---------------------------------------------------------------------------
// Looking up a reservation

TEST_F(TdmServerRescardServicesTest, GetRescardLinkNoFromReservationAnswersMinusOneForNoReservationOfTheAgency)
{
    // A reservation of the right agency that names no res card. The lookup must answer -1 for its
    // null link, not 0.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, AGENCY_LINKNO) values (1099, 1)");
    const struct
    {
        const char *name;
        qint64 reservationNo;
        qint64 expected;
    } cases[] = {
        {"own reservation", 1011, 10},
        {"another agency's reservation", 2010, -1},
        {"unknown reservation", 999, -1},
        {"reservation of no res card", 1099, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_module.GetRescardLinkNoFromReservation(c.reservationNo), c.expected);
    }
    // The number that gave -1 above is found by its own agency.
    EXPECT_EQ(otherAgencysModule().GetRescardLinkNoFromReservation(2010), 20);
}

TEST_F(TdmServerRescardServicesTest, IsReservationInvoicedWhenItsBookingsThatAreNotVoidedAddUpAboveZero)
{
    // The values follow the column list: "1, 1010, 10000, 500, 0, 0, 0, 0, 0, 'O', 1" is a fare of
    // 10000 with a first tax of 500, status O, agency 1.
    const QString booking = QStringLiteral(
        "insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, TAX1AMT, TAX2AMT, TAX3AMT, TAX4AMT, "
        "CLIENTGSTAMT, COMMAMT, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1)");
    // Amounts are added over the bookings that are not voided, and the sum must be above zero. A
    // voided 10000 beside a paid 1 leaves 1, which is enough; 10000 and -10000 leave 0, which is
    // not. Commission counts by itself. Amounts that are null have to count as zero, or they would
    // turn the sum into null, and a null pay status has to count as not voided, which a plain
    // comparison with 'V' would not give.
    const struct
    {
        const char *name;
        QStringList bookings; ///< the values of each booking of reservation 1010
        bool expected;
    } cases[] = {
        {"no booking", {}, false},
        {"open booking", {"1, 1010, 10000, 500, 0, 0, 0, 0, 0, 'O', 1"}, true},
        {"only a voided booking", {"1, 1010, 10000, 500, 0, 0, 0, 0, 0, 'V', 1"}, false},
        {"voided and paid", {"1, 1010, 10000, 0, 0, 0, 0, 0, 0, 'V', 1", "2, 1010, 1, 0, 0, 0, 0, 0, 0, 'P', 1"},
         true},
        {"only commission", {"1, 1010, 0, 0, 0, 0, 0, 0, 250, 'O', 1"}, true},
        {"credit equal to the charge",
         {"1, 1010, 10000, 0, 0, 0, 0, 0, 0, 'O', 1", "2, 1010, -10000, 0, 0, 0, 0, 0, 0, 'O', 1"}, false},
        {"taxes not filled in", {"1, 1010, 10000, null, null, null, null, null, null, 'O', 1"}, true},
        {"pay status not filled in", {"1, 1010, 10000, 0, 0, 0, 0, 0, 0, null, 1"}, true},
        {"another agency's booking naming it", {"1, 1010, 10000, 0, 0, 0, 0, 0, 0, 'O', 2"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from BOOKING");
        for (const QString &values : c.bookings)
            run(booking.arg(values));
        EXPECT_EQ(m_module.IsReservationInvoiced(1010), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Applying changes

TEST_F(TdmServerRescardServicesTest, NewTravelersAreMappedToTheirStoredKeysForOneSaveOnly)
{
    DataSet rows;
    load(rows, qint64(10));
    auto travelers = nested(rows, "RespassQuery");
    // A negative key is temporary and is replaced by a stored one on saving, while the positive
    // 777 below is kept. The rows added further down refer to both travelers by the keys given
    // here.
    add(*travelers, {{"RESCARDPASSENGERNO", -2}, {"RESCARD_LINKNO", 10}, {"PASSNAME", "NEW/ANN"}});
    add(*travelers, {{"RESCARDPASSENGERNO", 777}, {"RESCARD_LINKNO", 10}, {"PASSNAME", "KEPT/KEY"}});
    auto reservations = nested(rows, "ResvtnQuery");
    // The nested sets belong to the current reservation, so the cursor must stand on 1010 before
    // they are opened.
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1010)}));
    add(*nested(*reservations, "ResvtnPassQuery"),
        {{"RESRVTNPASSENGERNO", -3}, {"RESERVATION_LINKNO", 1010}, {"RESCARDPASSENGER_LINKNO", -2}});
    auto providers = nested(*reservations, "ResvtnProvQuery");
    add(*nested(*providers, "ProvPassQuery"),
        {{"PROVPASSENGERNO", -4}, {"PROVIDER_LINKNO", 1040}, {"RESCARDPASSENGER_LINKNO", 777}});
    apply(rows);

    const qint64 newTraveler = count("select RESCARDPASSENGERNO from RESCARDPASSENGERS where PASSNAME = 'NEW/ANN'");
    // Above zero means that the temporary -2 was replaced. count() serves here to read a single
    // number, the key itself.
    ASSERT_GT(newTraveler, 0);
    EXPECT_EQ(count("select count(*) from RESCARDPASSENGERS where RESCARDPASSENGERNO = 777"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = 1010 and "
                                   "RESCARDPASSENGER_LINKNO = %1")
                        .arg(newTraveler)),
              1);
    EXPECT_EQ(count("select count(*) from RESPROVPASSENGERS where PROVIDER_LINKNO = 1040 and "
                    "RESCARDPASSENGER_LINKNO = 777"),
              1);

    // The next save starts with an empty map: a temporary key of the last save names no traveler any more.
    load(rows, qint64(10));
    reservations = nested(rows, "ResvtnQuery");
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1011)}));
    add(*nested(*reservations, "ResvtnPassQuery"),
        {{"RESRVTNPASSENGERNO", -5}, {"RESERVATION_LINKNO", 1011}, {"RESCARDPASSENGER_LINKNO", -2}});
    // The failure must name the unresolved link. If the old map were still in use, -2 would
    // quietly attach NEW/ANN to this reservation.
    EXPECT_THAT(applyFailure(rows).toStdString(), ::testing::HasSubstr("RESCARDPASSENGER_LINKNO=-2"));
    EXPECT_EQ(count("select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = 1011"), 0);

    // A traveler first saved now gets the key of its own save.
    load(rows, qint64(10));
    // Uses -2 once more, now for another traveler, so the priced row must end up with the key of
    // NEXT/BO and not with that of NEW/ANN.
    add(*nested(rows, "RespassQuery"), {{"RESCARDPASSENGERNO", -2}, {"RESCARD_LINKNO", 10}, {"PASSNAME", "NEXT/BO"}});
    reservations = nested(rows, "ResvtnQuery");
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1011)}));
    add(*nested(*reservations, "ResvtnPassQuery"),
        {{"RESRVTNPASSENGERNO", -6}, {"RESERVATION_LINKNO", 1011}, {"RESCARDPASSENGER_LINKNO", -2}});
    apply(rows);
    EXPECT_EQ(count("select RESCARDPASSENGER_LINKNO from RESRVTNPASSENGERS where RESERVATION_LINKNO = 1011"),
              count("select RESCARDPASSENGERNO from RESCARDPASSENGERS where PASSNAME = 'NEXT/BO'"));
}

// Sets tax on one reservation and none on the one after it, first with two updates and then with
// two inserts. The taxed one comes first each time, because a value carried over would show only
// in a later row.
TEST_F(TdmServerRescardServicesTest, TheGstOfOneReservationDoesNotLeakToTheNext)
{
    DataSet rows;
    load(rows, qint64(10));
    auto reservations = nested(rows, "ResvtnQuery");
    // Modified in turn: the first gets its tax, the second only a new confirmation number.
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1010)}));
    reservations->edit();
    set(*reservations, "INCLUDEGST", "Y");
    set(*reservations, "CLIENTGSTRATE", 700);
    set(*reservations, "CLIENTGSTAMT", QVariant::fromValue(Currency::fromCents(7000)));
    reservations->post();
    ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1011)}));
    reservations->edit();
    set(*reservations, "CONFIRMATIONNUMBER", "B2");
    reservations->post();
    // Inserted in turn, each with a priced traveler: the first with its tax, the second without.
    add(*reservations, {{"RESERVATIONNO", -3},
                        {"RESCARD_LINKNO", 10},
                        {"CONFIRMATIONNUMBER", "TAXED"},
                        {"INCLUDEGST", "Y"},
                        {"CLIENTGSTRATE", 500},
                        {"CLIENTGSTAMT", QVariant::fromValue(Currency::fromCents(5000))}});
    // Goes under the reservation just added and refers to it by its temporary key -3. Traveler
    // 1001 is the seeded one.
    add(*nested(*reservations, "ResvtnPassQuery"), {{"RESRVTNPASSENGERNO", -4},
                                                     {"RESERVATION_LINKNO", -3},
                                                     {"RESCARDPASSENGER_LINKNO", 1001},
                                                     {"INCLUDEGST", "Y"},
                                                     {"CLIENTGSTRATE", 500}});
    add(*reservations, {{"RESERVATIONNO", -5}, {"RESCARD_LINKNO", 10}, {"CONFIRMATIONNUMBER", "PLAIN"}});
    add(*nested(*reservations, "ResvtnPassQuery"),
        {{"RESRVTNPASSENGERNO", -6}, {"RESERVATION_LINKNO", -5}, {"RESCARDPASSENGER_LINKNO", 1001}});
    apply(rows);

    // One null would make the whole joined text null, so nulls are shown as '-' and -1. An untaxed
    // reservation reads "-/-1/-1". The amount is kept in hundredths, so fromCents(7000) reads back
    // as 7000.
    const QString gst = QStringLiteral("select coalesce(INCLUDEGST, '-') || '/' || coalesce(CLIENTGSTRATE, -1) || '/' "
                                       "|| coalesce(CLIENTGSTAMT, -1) from RESCARDRESERVATION where ");
    EXPECT_EQ(value(gst + "RESERVATIONNO = 1010").toString(), "Y/700/7000");
    EXPECT_EQ(value(gst + "RESERVATIONNO = 1011").toString(), "-/-1/-1");
    EXPECT_EQ(value(gst + "CONFIRMATIONNUMBER = 'TAXED'").toString(), "Y/500/5000");
    EXPECT_EQ(value(gst + "CONFIRMATIONNUMBER = 'PLAIN'").toString(), "-/-1/-1");
    // Finds the priced travelers by the confirmation number of their reservation, because the keys
    // -3 and -5 were only temporary.
    const QString pricedGst = QStringLiteral(
        "select coalesce(p.INCLUDEGST, '-') || '/' || coalesce(p.CLIENTGSTRATE, -1) from RESRVTNPASSENGERS p "
        "join RESCARDRESERVATION r on r.RESERVATIONNO = p.RESERVATION_LINKNO where r.CONFIRMATIONNUMBER = ");
    EXPECT_EQ(value(pricedGst + "'TAXED'").toString(), "Y/500");
    EXPECT_EQ(value(pricedGst + "'PLAIN'").toString(), "-/-1");
}

TEST_F(TdmServerRescardServicesTest, AChangedDepositNumberIsStoredMaskedBesideWhatItsCipherCanHold)
{
    // Starts from a masked number stored without a cipher, so that a cipher found later can only
    // come from the save.
    run("update RESCARDRESERVATION set PAY1PAYMETHOD_LINKNO = 3, PAY1CHECKCCNO = '41-XXXX-1111' "
        "where RESERVATIONNO = 1010");
    const QString fullCard = QStringLiteral("4111111111111111");
    // The cipher holds what was typed, and the number column a form of it that may be shown. A
    // number typed in masked form cannot be restored to a full one, so it is stored as it is, its
    // cipher holds the same masked text, and CCDATAMASKED turns to Y.
    const struct
    {
        const char *name;
        int method;
        QString typed;
        QVariant stored;
        QString enciphered; ///< empty: no cipher
        const char *ccDataMasked;
    } cases[] = {
        {"full card number", 3, fullCard, m_session->MaskNo(fullCard, true), fullCard, "N"},
        {"a masked number typed over it", 6, "55-XXXX-4444", "55-XXXX-4444", "55-XXXX-4444", "Y"},
        {"account number", 7, "987654321", m_session->MaskNo("987654321", false), "987654321", "N"},
        {"number removed", 3, "", QVariant(), "", "N"},
    };
    const QString where = QStringLiteral(" from RESCARDRESERVATION where RESERVATIONNO = 1010");
    // The cases build on each other, as the reservation is not reset between them: the N expected
    // for the account number also shows that the Y of the case before is taken back.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        load(rows, qint64(10));
        auto reservations = nested(rows, "ResvtnQuery");
        ASSERT_TRUE(reservations->locate("RESERVATIONNO", {qint64(1010)}));
        reservations->edit();
        set(*reservations, "PAY1PAYMETHOD_LINKNO", c.method);
        set(*reservations, "PAY1CHECKCCNO", c.typed.isEmpty() ? QVariant() : QVariant(c.typed));
        reservations->post();
        apply(rows);
        const QVariant stored = value("select PAY1CHECKCCNO" + where);
        // A null read from the database may carry a type, so it is turned into a plain QVariant()
        // to compare equal with the expected one.
        EXPECT_EQ(stored.isNull() ? QVariant() : stored.toString(), c.stored);
        EXPECT_EQ(value("select CCDATAMASKED" + where).toString(), QLatin1String(c.ccDataMasked));
        const QVariant cipher = value("select PAY1CHECKCCNOENCRYPT" + where);
        // Without an expected text the cipher column must be null, so that no old cipher outlives
        // its number. Otherwise the session's own key must give back exactly what was typed.
        if (c.enciphered.isEmpty())
            EXPECT_TRUE(cipher.isNull());
        else
            EXPECT_EQ(DecryptBlobField(cipher, m_session->CipherKey128()), c.enciphered);
    }
}
