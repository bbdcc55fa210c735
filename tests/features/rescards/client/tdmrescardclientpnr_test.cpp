/*
 * Exercises the path by which a booking held in memory becomes rows of a res card, and in some
 * tests also the save and reload. A fixture connects to a test database, builds the client modules
 * and feeds them settings and tax rates that a test can change. A typical test starts or loads a
 * res card, writes the travelers, optionally looks for an existing reservation, then writes the
 * reservation and compares dataset columns. That order matters: reservation rows link to travelers
 * already on the card, and the lookup decides whether the write adds a row or overwrites one.
 * Money is compared in whole cents unless a Currency is read directly.
 */
#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/gstregionrates.h"
#include "client/tdmappserverclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "data/dataset/field.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include "client/clientmodulefixture.h"
#include "fieldreads.h"

#include <gtest/gtest.h>

#include <QHash>

#include <memory>

namespace {

// The SQL fixtures below insert their rows with AGENCY_LINKNO 1, the same number the client
// connects with.
const qint64 Agency = 1;

// Hands out a reference to its own public values, so a test can change a setting after the modules
// have been wired and the next read through the source sees it. Whether a module reads again or
// keeps an earlier value is its own affair; the test of the default rate depends on that
// difference.
class EditableSettings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Region rates and profile regions from fixed tables.
class FixedRegionRates : public GstRegionRates
{
public:
    // Answers for HST alone; another tax code yields 0. A region missing from the table also
    // yields 0, because QHash::value returns a default-constructed value for an unknown key.
    double GetRegionTaxRate(const QString &Region, const QString &, const QString &TaxCode) const override
    {
        return TaxCode == QLatin1String("HST") ? regionRates.value(Region) : 0;
    }
    // Takes two lookups, city to region and region to rate: YHZ gives NS, and NS gives 1500.75. An
    // unknown city turns into an empty region, which has no rate in these tests and so gives 0.
    double GetCityRegionTaxRate(const QString &CityCode, const QString &, const QString &,
                                const QString &TaxCode) const override
    {
        return TaxCode == QLatin1String("HST") ? regionRates.value(cityRegions.value(CityCode)) : 0;
    }
    // Both outputs are overwritten on each call; a profile number missing from the table leaves
    // them empty rather than untouched.
    void GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State) const override
    {
        Country = profileRegions.value(ProfileNo).first;
        State = profileRegions.value(ProfileNo).second;
    }

    // Rates are in hundredths of a percent, so 1300 is 13 %. They are doubles because one test
    // needs a fractional rate to show how it is cut.
    QHash<QString, double> regionRates;
    QHash<QString, QString> cityRegions;
    // The pair holds the country first and the state or province second.
    QHash<qint64, std::pair<QString, QString>> profileRegions;
};

// Returns the new list entry by reference, so a caller can set one more field in the same
// statement, as the tests do with IsPrimary, MiddleName or PassNo.
TPnrPassenger &addPassenger(TPnrPassengerList &list, const char *last, const char *first, int lNameNo, int fNameNo)
{
    TPnrPassenger &p = list.add();
    p.LastName = QString::fromLatin1(last);
    p.FirstName = QString::fromLatin1(first);
    // Builds the LAST/FIRST form that the PASSNAME columns are compared with. With both names
    // empty this is a bare slash, so a test that wants a full name alone has to replace it
    // afterwards.
    p.Name = p.LastName + u'/' + p.FirstName;
    p.LNameNo = lNameNo;
    p.FNameNo = fNameNo;
    // Joins the two numbers into one: last name 1 with first name 2 gives 12. The results stay
    // distinct as long as the first-name number is below 10.
    p.AbsNameNo = lNameNo * 10 + fNameNo;
    return p;
}

} // namespace

// Gives each test an empty set of res card tables and a connected module whose settings and rates
// live in the fixture. The helpers below keep the long argument lists out of the tests, which then
// name just the values they are about.
class TdmRescardClientPnrTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Several tests insert fixed keys such as 20 or 3001 and expect exact record counts, so
        // rows left by an earlier test would clash with them or change the counts.
        for (const char *table : {"BOOKING", "CHANGELOG", "RESCARD", "RESCARDRESERVATION", "RESCARDMOREFIELD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(Agency);
        // The settings object keeps a pointer to the fixture's source, not a copy, which is why
        // later assignments to m_source.values reach the module.
        m_settings.dmVelorSettings = &m_source;
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_defaults = CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
        m_module->SetGstRegionRates(&m_rates);
    }

    void TearDown() override
    {
        // The modules were created on the connection's manager, so they are released before the
        // client disconnects.
        m_defaults.reset();
        m_module.reset();
        disconnectClient();
    }

    /// A new res card with the booking's passengers written as its travelers.
    void newResCardWith(TPnrPassengerList &passengers)
    {
        // The card has to exist before travelers can be written to it. The loop passes modifiable
        // passengers because the write leaves each traveler's number in PassNo, which later calls
        // use to link rows to her.
        m_module->NewResCard();
        for (TPnrPassenger &p : passengers)
            m_module->WritePNRPassengers(p);
    }

    /// An air reservation of vendor 0 with a confirmation number, a total and no passenger amounts.
    static TPnrReservation &addAirReservation(TPnrRescard &booking)
    {
        // ResType 0 is stored as travel category 1. The totals are in cents: a base of 1000.00 and
        // a commission of 100.00. The round commission makes the expected tax amounts easy to
        // derive in the tests further down.
        TPnrReservation &r = booking.Reservations.add();
        r.ResType = 0;
        r.VendorName = QStringLiteral("Sky Air");
        r.ConfirmationNumber = QStringLiteral("CONF1");
        r.RecordLocator = QStringLiteral("ABC123");
        r.TotalBase = 100000;
        r.TotalCommission = 10000;
        return r;
    }

    // Returns true when the reservation was added as a new row and false when an existing one was
    // overwritten. With defResPass true the traveler rows come from the passenger list; with false
    // they come from the reservation's passenger amounts.
    bool write(TPnrReservation &r, TPnrPassengerList &p, bool defResPass = false, bool twBooking = false)
    {
        return m_module->WritePNRReservation(r, p, 0, defResPass, false, twBooking, *m_defaults);
    }

    // Declared ahead of the modules that use them: members are destroyed in reverse order, so the
    // source, settings and rates outlive both modules even without TearDown.
    EditableSettings m_source;
    TKSGlobalSettings m_settings;
    FixedRegionRates m_rates;
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
    std::unique_ptr<TdmRescardClient> m_module;
};

// ---------------------------------------------------------------------------
// A whole booking, saved and read back

TEST_F(TdmRescardClientPnrTest, ABookingWrittenIntoANewResCardIsSavedAndReloadsWithEveryPart)
{
    // For a US database the tax on commission is not written at all, which keeps those columns out
    // of this test.
    m_source.values.dbCountryCode = TCountryCodeType::Ver_US;
    // The booking has no print option of its own; this default is what must turn up in
    // ITEMIZEPRINTOPTION.
    m_defaults->GetNewRescardDefaults().ItemPrintOption = 2;
    TPnrRescard booking;
    addPassenger(booking.Passengers, "SMITH", "ANN", 1, 1).IsPrimary = QStringLiteral("Y");
    addPassenger(booking.Passengers, "SMITH", "JOHN", 1, 2);
    TPnrUdid &udid = booking.UDIDs.add();
    udid.UdidNo = 7;
    udid.UnitValue = QStringLiteral("Cost centre 12");

    TPnrReservation &r = addAirReservation(booking);
    r.ResDate = QDate(2026, 3, 1);
    r.StartDate = QDate(2026, 6, 1);
    r.EndDate = QDate(2026, 6, 15);
    r.TotalTax = 2345;
    r.Status = QStringLiteral("HK");
    // Given in lower case on purpose; the stored value is expected as SPRING.
    r.PromoID = QStringLiteral("spring");
    r.ChargedAs = QStringLiteral("3");
    r.DepositDueDate = QDate(2026, 4, 1);
    r.Pay1Method = 3;
    r.PaymentNo = QStringLiteral("XXXXXXXXXXXX1111");
    r.Pay1Amt = 50000;
    // The two bases add up to the reservation's 100000. Ann's ticket range starts and ends on the
    // same number, so her end ticket is expected to be stored empty, while John's range of two
    // tickets keeps its end number.
    for (const auto &[last, first, base, ticket, endTicket] :
         {std::tuple{"SMITH", "ANN", 60000, "0141234567890", "0141234567890"},
          {"SMITH", "JOHN", 40000, "0141234567891", "0141234567892"}}) {
        TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
        a.LName = QString::fromLatin1(last);
        a.FName = QString::fromLatin1(first);
        a.Base = base;
        a.TicketNo = QString::fromLatin1(ticket);
        a.EndTicketNo = QString::fromLatin1(endTicket);
        a.ETicketInd = QStringLiteral("Y");
    }
    // Unlike the reservation's totals, the item's base is a Currency and not a count of cents, so
    // it is compared through asCurrency after the reload.
    TPnrItemizeAmt &item = r.ItemizeAmounts.add();
    item.TravelCat = 0;
    item.Quantity = 200;
    item.Description = QStringLiteral("Seat selection");
    item.Plus = true;
    item.Base = Currency::fromString(QStringLiteral("12.5"));
    item.TaxRate = 1300;
    // The provider gets no name, no end time and zero stops. These gaps are deliberate: the name
    // is filled from the vendor, and both the end time and the stop count must come back as null.
    TPnrProvider &v = r.Providers.add();
    v.ProviderType = 0;
    v.FlightNo = QStringLiteral("SK101");
    v.DepCityCode = QStringLiteral("YYZ");
    v.ArrCityCode = QStringLiteral("LHR");
    v.StartTime = QTime(18, 30);
    v.NoOfStops = 0;
    // The itinerary goes on to CDG although the provider's own arrival city is LHR; the segments
    // are stored as rows of their own below the provider.
    for (const auto &[from, to] : {std::pair{"YYZ", "LHR"}, {"LHR", "CDG"}}) {
        TPnrSegment &s = v.Segments.add();
        s.StartCityCode = QString::fromLatin1(from);
        s.EndCityCode = QString::fromLatin1(to);
        s.StartDateTime = QDateTime(QDate(2026, 6, 1), QTime(18, 30));
    }
    // The seats carry neither names nor name numbers, so they pair with the passengers by
    // position: 12A goes to Ann and 12B to John.
    for (const char *seat : {"12A", "12B"}) {
        TPnrARProvPassenger &a = v.ARPassengers.add();
        a.SeatNo = QString::fromLatin1(seat);
    }

    TdmRescardClient &rc = *m_module;
    // The key handed out here is still the card's key after the save, since the reload below finds
    // the card under the same number.
    const qint64 key = rc.NewResCard();
    for (TPnrPassenger &p : booking.Passengers)
        rc.WritePNRPassengers(p);
    // An unsaved traveler has a negative number. For that reason the links are checked after the
    // reload against the traveler keys read back, not against PassNo.
    EXPECT_LT(booking.Passengers.at(0).PassNo, 0);
    rc.WritePNRUdid(udid.UdidNo, udid);
    // WritePNRUdid leaves the row open in insert or edit state, so the caller has to post it.
    rc.cdsMoreField().post();
    // Nothing on the new card can match, so the write that follows adds a row and returns true.
    rc.CheckPNRReservationExist(r, false);
    EXPECT_TRUE(write(r, booking.Passengers));
    // The imported reservation shows its totals before the save, as the save stores them.
    const QStringList totalsBeforeSave = centsColumn(rc.cdsResvtn(), "CALCTOTALBASE")
                                         + centsColumn(rc.cdsResvtn(), "CALCTOTALAFTERADJUST");
    rc.ApplyUpdates(QStringLiteral("Res Card"));

    ASSERT_EQ(rc.LoadResCard(key), key);
    EXPECT_EQ(centsColumn(rc.cdsResvtn(), "CALCTOTALBASE") + centsColumn(rc.cdsResvtn(), "CALCTOTALAFTERADJUST"),
              totalsBeforeSave);
    // Two blank totals would also compare equal. This makes sure that the comparison above was
    // made on real amounts.
    EXPECT_FALSE(totalsBeforeSave.contains(QString()));
    EXPECT_EQ(column(rc.cdsResPass(), "PASSNAME"), (QStringList{"SMITH/ANN", "SMITH/JOHN"}));
    EXPECT_EQ(column(rc.cdsResPass(), "PRIMARYPASSENGER"), (QStringList{"Y", ""}));
    EXPECT_EQ(column(rc.cdsMoreField(), "FIELDVALUE"), QStringList{"Cost centre 12"});
    DataSet &res = rc.cdsResvtn();
    ASSERT_EQ(res.recordCount(), 1);
    EXPECT_EQ(number(res, "TRAVELCATEGORY_LINKNO"), 1);
    // BookingStatus was left unset, and that gives confirmation status 2.
    EXPECT_EQ(number(res, "RESCONFSTATUS_LINKNO"), 2);
    EXPECT_EQ(text(res, "CONFIRMATIONNUMBER"), "CONF1");
    EXPECT_EQ(text(res, "RECORDLOCATOR"), "ABC123");
    EXPECT_EQ(text(res, "PROMOID"), "SPRING");
    EXPECT_EQ(cents(res, "TOTALBASE"), 100000);
    EXPECT_EQ(cents(res, "TOTALTAX"), 2345);
    EXPECT_EQ(cents(res, "TOTALCOMMISSION"), 10000);
    EXPECT_EQ(number(res, "CHARGEDAS"), 3);
    // The booking states no passenger count, so the two traveler rows are counted.
    EXPECT_EQ(number(res, "NOOFPAX"), 2);
    EXPECT_EQ(number(res, "ITEMIZEPRINTOPTION"), 2);
    EXPECT_EQ(number(res, "PAY1PAYMETHOD_LINKNO"), 3);
    EXPECT_EQ(cents(res, "PAY1TAMT"), 50000);
    EXPECT_EQ(res.fieldByName("RESDATE").asDateTime().date(), QDate(2026, 3, 1));
    EXPECT_EQ(res.fieldByName("STARTDATE").asDateTime().date(), QDate(2026, 6, 1));
    EXPECT_EQ(res.fieldByName("DEPOSITDUEDATE").asDateTime().date(), QDate(2026, 4, 1));
    EXPECT_TRUE(isNull(res, "FINALPYMNTDUEDATE"));
    EXPECT_EQ(text(res, "TIDEWIRECREATED"), "N");
    EXPECT_EQ(text(res, "PRINTINDICATOR"), "N");

    EXPECT_EQ(centsColumn(rc.cdsResvtnPass(), "BASE"), (QStringList{"60000", "40000"}));
    EXPECT_EQ(column(rc.cdsResvtnPass(), "ENDTICKETNUMBER"), (QStringList{"", "0141234567892"}));
    EXPECT_EQ(column(rc.cdsResvtnPass(), "ETICKETIND"), (QStringList{"1", "1"}));
    QStringList travelerKeys = column(rc.cdsResPass(), "RESCARDPASSENGERNO");
    EXPECT_EQ(column(rc.cdsResvtnPass(), "RESCARDPASSENGER_LINKNO"), travelerKeys);

    ASSERT_EQ(rc.cdsResvtnAmt().recordCount(), 1);
    EXPECT_EQ(rc.cdsResvtnAmt().fieldByName("BASE").asCurrency(), Currency::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "QTY"), 200);
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "TAXPERCENT"), 1300);
    EXPECT_EQ(text(rc.cdsResvtnAmt(), "PLUSMINUS"), "T");
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "TRAVELCATEGORY_LINKNO"), 1);

    DataSet &prov = rc.cdsResvtnProv();
    ASSERT_EQ(prov.recordCount(), 1);
    // Without a name of its own the provider takes the vendor's.
    EXPECT_EQ(text(prov, "SERVICEPROVIDERNAME"), "Sky Air");
    EXPECT_EQ(text(prov, "FLIGHTNO"), "SK101");
    EXPECT_EQ(prov.fieldByName("STARTTIME").asDateTime().time(), QTime(18, 30));
    EXPECT_TRUE(isNull(prov, "ENDTIME"));
    // A count of zero stops is stored as null, not as 0.
    EXPECT_TRUE(isNull(prov, "NOOFSTOPS"));
    EXPECT_EQ(column(rc.cdsProvItin(), "STARTCITY"), (QStringList{"YYZ", "LHR"}));
    EXPECT_EQ(column(rc.cdsProvPass(), "SEATNO"), (QStringList{"12A", "12B"}));
    EXPECT_EQ(column(rc.cdsProvPass(), "RESCARDPASSENGER_LINKNO"), travelerKeys);
}

// ---------------------------------------------------------------------------
// Travelers and user-defined values

TEST_F(TdmRescardClientPnrTest, AssignPassengerNumberTakesTheFirstTravelerOfTheNameInAnyCase)
{
    // Two travelers share one name and differ just in their name numbers, so the result shows
    // which of them wins: the first on the card. The imported numbers 99 and 98 are markers; 99 is
    // replaced by the match, and 98 stays because nobody is called JONES/BOB.
    TPnrPassengerList existing;
    addPassenger(existing, "SMITH", "ANN", 1, 1);
    addPassenger(existing, "SMITH", "ANN", 1, 2);
    newResCardWith(existing);

    TPnrPassengerList imported;
    addPassenger(imported, "smith", "ann", 1, 1).PassNo = 99;
    addPassenger(imported, "JONES", "BOB", 2, 1).PassNo = 98;
    m_module->AssignPassengerNumber(imported);
    EXPECT_EQ(imported.at(0).PassNo, existing.at(0).PassNo);
    EXPECT_EQ(imported.at(1).PassNo, 98);
}

// The card holds John with the middle name QUINCY and Eve without one. "JOHN Q" matches him
// through the middle initial, "John Quincy" through the whole middle name, and "brown/eve" finds
// Eve by the full name when the separate names are empty.
TEST_F(TdmRescardClientPnrTest, AnImportedTravelerIsTheResCardsByTheSameRuleAsThePnrImportFindsHer)
{
    TPnrPassengerList existing;
    addPassenger(existing, "SMITH", "JOHN", 1, 1).MiddleName = QStringLiteral("QUINCY");
    addPassenger(existing, "BROWN", "EVE", 2, 1);
    newResCardWith(existing);

    // A reservation system's first-name forms, the full name in another case, and names of nobody here.
    const struct
    {
        const char *last;
        const char *first;
        const char *name;
        // Index into the existing travelers, or -1 when nobody may match.
        int existingIndex;
    } cases[] = {
        {"SMITH", "JOHN Q", "SMITH/JOHN Q", 0},
        {"Smith", "John Quincy", "SMITH/JOHN QUINCY", 0},
        {"", "", "brown/eve", 1},
        {"SMITH", "JANE", "SMITH/JANE", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrPassengerList imported;
        TPnrPassenger &p = addPassenger(imported, c.last, c.first, 1, 1);
        // Replaces the name that addPassenger built, which would be a bare slash for the case
        // without separate names.
        p.Name = QString::fromLatin1(c.name);
        // A traveler who matches nobody keeps the number she came with, so -1 must still be there
        // for JANE.
        p.PassNo = -1;
        m_module->AssignPassengerNumber(imported);
        EXPECT_EQ(imported.at(0).PassNo, c.existingIndex < 0 ? -1 : existing.at(c.existingIndex).PassNo);
    }
}

// The row is found by the category number passed as first argument; the UdidNo of the values is
// not set here. Category 3 is inserted with A, then edited to B, and category 4 gets a row of its
// own, which leaves two rows and not three.
TEST_F(TdmRescardClientPnrTest, WritingAUserDefinedValueTwiceEditsTheRowOfThatCategory)
{
    m_module->NewResCard();
    DataSet &values = m_module->cdsMoreField();
    TPnrUdid first;
    first.UnitValue = QStringLiteral("A");
    m_module->WritePNRUdid(3, first);
    // The state is checked before the post, because posting returns the dataset to browse and
    // would hide whether the row was inserted or edited.
    EXPECT_EQ(values.state(), DataSetState::Insert);
    values.post();
    TPnrUdid second;
    second.UnitValue = QStringLiteral("B");
    m_module->WritePNRUdid(3, second);
    EXPECT_EQ(values.state(), DataSetState::Edit);
    values.post();
    m_module->WritePNRUdid(4, first);
    values.post();
    EXPECT_EQ(column(values, "FIELDVALUE"), (QStringList{"B", "A"}));
    EXPECT_EQ(column(values, "RESCARDMOREFIELDCAT_LINKNO"), (QStringList{"3", "4"}));
}

// Covers the four combinations of the import flag and defResPass. The flag limits the rows to the
// reservation's own travelers, while defResPass chooses between passengers and amounts as their
// source. With amounts for Ann and John but none for Bob, Bob's row gets a base of 0.
TEST_F(TdmRescardClientPnrTest, TravelersComeFromThePassengersOrFromThePassengerAmounts)
{
    TPnrPassengerList passengers;
    addPassenger(passengers, "SMITH", "ANN", 1, 1);
    addPassenger(passengers, "SMITH", "JOHN", 1, 2);
    addPassenger(passengers, "JONES", "BOB", 2, 1);

    struct Case
    {
        const char *name;
        bool import;
        bool defResPass;
        // Zero means that the booking states no count, and the written rows are counted instead. A
        // stated count wins over the rows: 5 is stored although two rows are written.
        int noOfPax;
        QStringList names;
        QStringList bases;
        qint64 noOfPaxWritten;
    };
    const Case cases[] = {
        // Each passenger priced from the first amount with its name numbers.
        {"every passenger without an import", false, true, 0, {"SMITH/ANN", "SMITH/JOHN", "JONES/BOB"},
         {"100", "200", "0"}, 3},
        {"only the reservation's travelers during an import", true, true, 0, {"SMITH/JOHN"}, {"200"}, 1},
        {"one row per amount, the count from the booking", false, false, 5, {"SMITH/ANN", "SMITH/JOHN"},
         {"100", "200"}, 5},
        {"amounts on the reservation's travelers during an import", true, false, 0, {"SMITH/JOHN"}, {"200"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newResCardWith(passengers);
        // The flag is state of the module, which lives on through the loop, so each case sets it
        // anew.
        m_module->IsPNRImport = c.import;
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        r.NoOfPax = c.noOfPax;
        // John is the reservation's one traveler, which is why both import cases end with his row
        // alone and his base of 200.
        addPassenger(r.Travelers, "SMITH", "JOHN", 1, 2);
        for (const auto &[last, first, l, f, base] :
             {std::tuple{"SMITH", "ANN", 1, 1, 100}, {"SMITH", "JOHN", 1, 2, 200}}) {
            TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
            a.LName = QString::fromLatin1(last);
            a.FName = QString::fromLatin1(first);
            a.LNameNo = l;
            a.FNameNo = f;
            // Matches none of the passengers, whose absolute numbers are 11, 12 and 21, so the
            // pairing has to work without this number.
            a.AbsNameNo = -1;
            a.Base = base;
        }
        write(r, passengers, c.defResPass);
        EXPECT_EQ(column(m_module->cdsResvtnPass(), "PASSNAME"), c.names);
        EXPECT_EQ(centsColumn(m_module->cdsResvtnPass(), "BASE"), c.bases);
        EXPECT_EQ(number(m_module->cdsResvtn(), "NOOFPAX"), c.noOfPaxWritten);
    }
}

// A seat finds its passenger first by name numbers, then by names, and failing both by position.
// When seats identify their passengers, a passenger without a seat gets no row: seat 3C with the
// numbers 1 and 2 gives John's row and none for Ann.
TEST_F(TdmRescardClientPnrTest, ProviderTravelersPairByNameNumbersByNamesOrByPosition)
{
    TPnrPassengerList passengers;
    addPassenger(passengers, "SMITH", "ANN", 1, 1);
    addPassenger(passengers, "SMITH", "JOHN", 1, 2);

    struct Seat
    {
        // Zero in both numbers stands for a seat that has none.
        int l, f;
        const char *last, *first, *seat;
    };
    struct Case
    {
        const char *name;
        std::vector<Seat> seats;
        QStringList names;
        QStringList seatNos;
        // A traveler with a seat takes the class from that seat, which is empty in these cases;
        // one without a seat takes the provider's class Y. That is why the position case expects
        // an empty class for Ann and Y for John.
        QStringList classes;
    };
    const Case cases[] = {
        {"by name numbers", {{1, 2, "", "", "3C"}}, {"SMITH/JOHN"}, {"3C"}, {""}},
        {"by names in any case", {{0, 0, "smith", "ann", "4D"}}, {"SMITH/ANN"}, {"4D"}, {""}},
        // A seat without numbers or names makes every passenger go by position as well.
        {"by position", {{0, 0, "", "", "5E"}}, {"SMITH/ANN", "SMITH/JOHN"}, {"5E", ""}, {"", "Y"}},
        {"the provider's values without seats", {}, {"SMITH/ANN", "SMITH/JOHN"}, {"", ""}, {"Y", "Y"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newResCardWith(passengers);
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        TPnrProvider &v = r.Providers.add();
        // A provider's own name is kept; the vendor's name serves when this is empty.
        v.ServiceProviderName = QStringLiteral("Own name");
        v.ClassOfService = QStringLiteral("Y");
        for (const Seat &s : c.seats) {
            TPnrARProvPassenger &a = v.ARPassengers.add();
            a.LNameNo = s.l;
            a.FNameNo = s.f;
            a.LName = QString::fromLatin1(s.last);
            a.FName = QString::fromLatin1(s.first);
            a.SeatNo = QString::fromLatin1(s.seat);
        }
        write(r, passengers);
        EXPECT_EQ(text(m_module->cdsResvtnProv(), "SERVICEPROVIDERNAME"), "Own name");
        EXPECT_EQ(column(m_module->cdsProvPass(), "PASSNAME"), c.names);
        EXPECT_EQ(column(m_module->cdsProvPass(), "SEATNO"), c.seatNos);
        EXPECT_EQ(column(m_module->cdsProvPass(), "CLASSOFSERVICE"), c.classes);
    }
}

// ---------------------------------------------------------------------------
// Status, currencies and the tax on commission

TEST_F(TdmRescardClientPnrTest, TheBookingStatusGivesTheConfirmationStatus)
{
    TPnrPassengerList none;
    // Quoted gives 1 and cancelled gives 3. Any other text, like Waitlist, and a null status fall
    // to 2.
    const std::pair<QString, qint64> cases[] = {
        {pnrStatusQuoted(), 1}, {pnrStatusCancelled(), 3}, {QStringLiteral("Waitlist"), 2}, {QString(), 2}};
    for (const auto &[status, expected] : cases) {
        SCOPED_TRACE(status.toStdString());
        m_module->NewResCard();
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        r.BookingStatus = status;
        write(r, none);
        EXPECT_EQ(number(m_module->cdsResvtn(), "RESCONFSTATUS_LINKNO"), expected);
    }
}

// A markup or a discount is stored with its type; a booking's adjustment of any other type is stored with an
// empty type, as "none", its amount as given, and the reservation's total leaves it out.
TEST_F(TdmRescardClientPnrTest, AnAdjustmentKeepsItsTypeOnlyWhenTheTypeCounts)
{
    TPnrPassengerList none;
    struct Case
    {
        int type;
        bool storedEmpty;
        // Type 1 adds and type 2 subtracts the 10500: 100000 + 10500 = 110500 and 100000 - 10500 =
        // 89500. Types 0 and 5 leave the total at 100000.
        qint64 totalAfterAdjustment;
    };
    const Case cases[] = {{0, true, 100000}, {1, false, 110500}, {2, false, 89500}, {5, true, 100000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        m_module->NewResCard();
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        r.AdjType = c.type;
        r.AdjAmt = 10500;
        write(r, none);
        const DataSet &res = m_module->cdsResvtn();
        EXPECT_EQ(isNull(res, "ADJUSTMENTTYPE"), c.storedEmpty);
        if (!c.storedEmpty) {
            EXPECT_EQ(number(res, "ADJUSTMENTTYPE"), c.type);
        }
        // The amount is stored for each type, also for those that the total ignores.
        EXPECT_EQ(cents(res, "ADJUSTMENTAMT"), 10500);
        EXPECT_EQ(cents(res, "CALCTOTALAFTERADJUST"), c.totalAfterAdjustment);
    }
}

// The divisor tells how many decimals the given rate has. With two, 135 means 1.35 and is stored
// with four decimals as 13500; with four, 135 is already 0.0135 and is stored unchanged.
TEST_F(TdmRescardClientPnrTest, ConversionRatesGetFourDecimalsUnlessGivenWithThem)
{
    TPnrPassengerList none;
    struct Case
    {
        const char *name;
        bool agencyAllows;
        int divisor;
        const char *expected; // empty: not written
    };
    const Case cases[] = {
        {"two decimals", true, 2, "13500"},
        {"four decimals", true, 4, "135"},
        {"not allowed by the agency", false, 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The agency's setting outranks the booking: without it neither the rates nor the flag are
        // written, although the booking itself asks for several currencies. The module is not
        // rebuilt between cases, so the setting must be read after this change.
        m_source.values.resEnableMultiCurr = c.agencyAllows;
        m_module->NewResCard();
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        r.AllowMultiCurrency = true;
        r.ConvRateDivisor = c.divisor;
        r.AgencyConvRate = 135;
        r.ClientConvRate = 135;
        r.VenCurrency = QStringLiteral("EUR");
        write(r, none);
        EXPECT_EQ(text(m_module->cdsResvtn(), "AGENCYCONVRATE"), QLatin1String(c.expected));
        EXPECT_EQ(text(m_module->cdsResvtn(), "CLIENTCONVRATE"), QLatin1String(c.expected));
        EXPECT_EQ(text(m_module->cdsResvtn(), "ALLOWMULTICURRENCY"), c.agencyAllows ? "Y" : "");
    }
}

// Reads as an order of precedence. A given amount stands, and the agency rate beats the
// transborder rate. Insurance gets 0 even with destination T, and international travel gets 0
// despite a vendor in Ontario. A car goes by its pick-up city and not by its vendor's province.
TEST_F(TdmRescardClientPnrTest, TheTaxOnCommissionFollowsTheCountryAndTheRegionalRule)
{
    // The fraction in the NS rate is there to show that the rate is cut to a whole number: 1500.75
    // becomes 1500.
    m_rates.regionRates = {{QStringLiteral("ON"), 1300.0}, {QStringLiteral("NS"), 1500.75}};
    m_rates.profileRegions = {{501, {QStringLiteral("CANADA"), QStringLiteral("ON")}},
                              {502, {QStringLiteral("USA"), QStringLiteral("NY")}}};
    m_rates.cityRegions = {{QStringLiteral("YHZ"), QStringLiteral("NS")}};

    struct Case
    {
        const char *name;
        TCountryCodeType country;
        bool useGlobal;
        int resType;
        int vendor;
        const char *destType;
        // -1 means that no amount was given and it has to be worked out. A given amount such as
        // 321 is stored as it is, with a rate of 0.
        qint64 commGst;
        // When no commission tax is given, this decides whether there is any: 100 leads to Y and a
        // calculated amount, 0 leads to N with rate and amount 0.
        qint64 clientGst;
        const char *include; // "": not written (and neither are the amounts)
        qint64 rate;
        // Equals the rate wherever the amount is calculated, because the commission is 10000
        // cents: 10000 at 1300, that is 13 %, gives 1300.
        qint64 amount;
    };
    const Case cases[] = {
        {"transborder in Canada", TCountryCodeType::Ver_Canada, false, 0, 0, "T", -1, 100, "Y", 500, 500},
        {"a US database writes nothing of it", TCountryCodeType::Ver_US, false, 0, 0, "T", -1, 100, "", 0, 0},
        {"an amount given stands", TCountryCodeType::Ver_Canada, false, 0, 0, "T", 321, 0, "Y", 0, 321},
        {"neither amount nor client tax", TCountryCodeType::Ver_Canada, false, 0, 0, "T", -1, 0, "N", 0, 0},
        {"the agency rate", TCountryCodeType::Ver_Canada, true, 0, 0, "T", -1, 100, "Y", 700, 700},
        {"the vendor's province", TCountryCodeType::Ver_Canada, false, 0, 501, "", -1, 100, "Y", 1300, 1300},
        {"a vendor outside Canada", TCountryCodeType::Ver_Canada, false, 0, 502, "", -1, 100, "Y", 0, 0},
        {"the car's pick-up city, cut to whole", TCountryCodeType::Ver_Canada, false, 2, 501, "", -1, 100, "Y", 1500,
         1500},
        {"international travel", TCountryCodeType::Ver_Canada, false, 0, 501, "I", -1, 100, "Y", 0, 0},
        {"insurance", TCountryCodeType::Ver_Canada, false, 4, 501, "T", -1, 100, "Y", 0, 0},
    };
    TPnrPassengerList none;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_source.values.dbCountryCode = c.country;
        m_source.values.useGlobalGSTRate = c.useGlobal;
        m_source.values.globalGstRate = 700;
        // A module keeps the default rate it last fetched or worked out, so one shared by the
        // cases could carry a rate into the next. The new module knows nothing of the fixture's
        // settings and rates and has to be given both again.
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
        m_module->SetGstRegionRates(&m_rates);
        m_module->NewResCard();
        TPnrRescard booking;
        TPnrReservation &r = addAirReservation(booking);
        r.ResType = c.resType;
        r.VendorNo = c.vendor;
        r.TravelDestType = QString::fromLatin1(c.destType);
        r.CommGST = c.commGst;
        r.TotalClientGST = c.clientGst;
        // The pick-up city is the departure city of the car provider. YHZ leads to NS, while the
        // vendor 501 is in Ontario, so a result of 1300 would mean that the vendor had been used.
        if (c.resType == 2) {
            TPnrProvider &car = r.Providers.add();
            car.ProviderType = 2;
            car.DepCityCode = QStringLiteral("YHZ");
        }
        write(r, none);
        DataSet &res = m_module->cdsResvtn();
        EXPECT_EQ(text(res, "INCLUDEGST"), QLatin1String(c.include));
        // An empty mark stands for a database outside the Canadian rule, where the amounts and the
        // rate must be null and not merely zero.
        if (*c.include == 0) {
            for (const char *column : {"CLIENTGSTAMT", "COMMGSTAMT", "COMMGSTRATE"})
                EXPECT_TRUE(isNull(res, column)) << column;
            continue;
        }
        EXPECT_EQ(cents(res, "CLIENTGSTAMT"), c.clientGst);
        EXPECT_EQ(number(res, "COMMGSTRATE"), c.rate);
        EXPECT_EQ(cents(res, "COMMGSTAMT"), c.amount);
    }
}

// The rate of 500 comes from the reservation's transborder destination, but whether it applies is
// decided for each traveler. Ann has client tax and gets Y with that rate; John has none and gets
// N with zeros, although the reservation as a whole has client tax.
TEST_F(TdmRescardClientPnrTest, TravelersTakeTheTaxOnTheirCommissionAtTheReservationsRate)
{
    m_source.values.dbCountryCode = TCountryCodeType::Ver_Canada;
    TPnrPassengerList passengers;
    addPassenger(passengers, "SMITH", "ANN", 1, 1);
    addPassenger(passengers, "SMITH", "JOHN", 1, 2);
    newResCardWith(passengers);
    TPnrRescard booking;
    TPnrReservation &r = addAirReservation(booking);
    r.TravelDestType = QStringLiteral("T");
    r.TotalClientGST = 100;
    for (const auto &[first, comm, commGst, clientGst] :
         {std::tuple{"ANN", 1010, qint64(-1), 50}, {"JOHN", 2000, qint64(-1), 0}}) {
        TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
        a.LName = QStringLiteral("SMITH");
        a.FName = QString::fromLatin1(first);
        a.Comm = comm;
        // -1 leaves the amount to be calculated, as it does for the reservation's own CommGST.
        a.CommGST = commGst;
        a.ClientGST = clientGst;
    }
    write(r, passengers);
    DataSet &travelers = m_module->cdsResvtnPass();
    EXPECT_EQ(column(travelers, "INCLUDEGST"), (QStringList{"Y", "N"}));
    // 1010 at 5 % is 50.5: the half goes to the even number.
    EXPECT_EQ(centsColumn(travelers, "COMMGSTAMT"), (QStringList{"50", "0"}));
    EXPECT_EQ(column(travelers, "COMMGSTRATE"), (QStringList{"500", "0"}));
}

// The first call fetches 700 and keeps it, so raising the setting to 900 has no effect on the
// second call. Working out the rate of a transborder reservation then replaces the kept value with
// 500, which later calls return.
TEST_F(TdmRescardClientPnrTest, TheDefaultRateIsTheAgencyRateFetchedOnceThenTheLastOneSet)
{
    m_source.values.globalGstRate = 700;
    EXPECT_EQ(m_module->GetDefaultCommGSTRate(), 700);
    m_source.values.globalGstRate = 900;
    EXPECT_EQ(m_module->GetDefaultCommGSTRate(), 700);
    TPnrReservation transborder;
    transborder.TravelDestType = QStringLiteral("T");
    m_module->CalcDefaultCommGSTRate(transborder);
    EXPECT_EQ(m_module->GetDefaultCommGSTRate(), 500);
}

// ---------------------------------------------------------------------------
// Overwriting an existing reservation

TEST_F(TdmRescardClientPnrTest, AReservationLinkedToGroupInventoryIsNeverOverwritten)
{
    // The rows are inserted by SQL and not through the client, so the test controls the keys and
    // the inventory link exactly.
    run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (20, 0, 1)");
    run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
        "values (2101, 20, 'SMITH/ANN', 1)");
    // 2001 the booking's own but pulled from inventory through its traveler, 2002 another booking,
    // 2003 the booking's own.
    for (const auto &[key, confirmation, sortNo] :
         {std::tuple{2001, "CONF1", 1}, {2002, "OTHER", 2}, {2003, "CONF1", 3}})
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                           "TRAVELCATEGORY_LINKNO, CONFIRMATIONNUMBER, RECORDLOCATOR, SORTNO, RESCONFSTATUS_LINKNO, "
                           "AGENCY_LINKNO) values (%1, 20, 0, 1, '%2', 'ABC123', %3, 2, 1)")
                .arg(key)
                .arg(QLatin1String(confirmation))
                .arg(sortNo));
    // The link sits on the traveler row, not on the reservation, so the lookup has to go through
    // the travelers to see that 2001 is tied to inventory.
    run("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
        "INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) values (2201, 2001, 2101, 77, 1)");

    TdmRescardClient &rc = *m_module;
    rc.LoadResCard(20);
    // Puts the cursor on the reservation that does not match, so that a move to the match, or a
    // return after a failed search, can be seen.
    ASSERT_TRUE(rc.ScrollToReservation(2002));
    TPnrRescard booking;
    TPnrReservation &r = addAirReservation(booking);
    // With false as second argument an existing reservation is not reported, even though 2003
    // matches.
    rc.CheckPNRReservationExist(r, false);
    EXPECT_FALSE(r.IsReservationExisted);
    rc.CheckPNRReservationExist(r, true);
    ASSERT_TRUE(r.IsReservationExisted);
    // 2001 has the same confirmation number and sorts first, yet it is passed over for 2003.
    EXPECT_EQ(number(rc.cdsResvtn(), "RESERVATIONNO"), 2003);
    EXPECT_FALSE(write(r, booking.Passengers));
    EXPECT_EQ(number(rc.cdsResvtn(), "RESERVATIONNO"), 2003);
    EXPECT_EQ(cents(rc.cdsResvtn(), "TOTALBASE"), 100000);

    // With 2003 gone only the linked one matches: the cursor goes back where it was.
    run("delete from RESCARDRESERVATION where RESERVATIONNO = 2003");
    // The reload drops the unsaved overwrite from above and brings the deletion into the datasets.
    rc.LoadResCard(20);
    ASSERT_TRUE(rc.ScrollToReservation(2002));
    TPnrReservation &again = addAirReservation(booking);
    rc.CheckPNRReservationExist(again, true);
    EXPECT_FALSE(again.IsReservationExisted);
    EXPECT_EQ(number(rc.cdsResvtn(), "RESERVATIONNO"), 2002);
    EXPECT_TRUE(write(again, booking.Passengers));
    // 2001 and 2002 stay and the booking is added beside them, since the match in 2001 must not be
    // overwritten.
    EXPECT_EQ(rc.cdsResvtn().recordCount(), 3);
}

// Both reservations are invoiced through a BOOKING row and differ in the ARC mark. For the ARC one
// the total and the traveler's base stay at 5000. For the other the booking's 100000 is taken, and
// the traveler's base becomes 0 because the booking has no passenger amounts.
TEST_F(TdmRescardClientPnrTest, OverwritingAnInvoicedArcReservationKeepsItsAmountsAndTravelers)
{
    run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (30, 0, 1)");
    run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
        "values (3101, 30, 'SMITH/ANN', 1)");
    // The first arg() call fills each %1 at once, so key 3001 becomes the reservation number, the
    // end of CONF3001 and the sort number; the second call then fills %2 with the ARC mark.
    for (const auto &[key, arc] : {std::pair{3001, "Y"}, {3002, "N"}})
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                           "TRAVELCATEGORY_LINKNO, CONFIRMATIONNUMBER, RECORDLOCATOR, SORTNO, TOTALBASE, "
                           "ISSUEDTHROUGHARC, INVOICEOUTOFKSP, TIDEWIRECREATED, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 30, 0, 1, 'CONF%1', 'ABC123', %1, 5000, '%2', 'N', 'Y', 2, 1)")
                .arg(key)
                .arg(QLatin1String(arc)));
    // Child keys are the reservation's key plus a fixed offset: 3001 gets traveler row 3201,
    // amount row 3301 and booking row 3401.
    for (int key : {3001, 3002}) {
        run(QStringLiteral("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, "
                           "RESCARDPASSENGER_LINKNO, BASE, AGENCY_LINKNO) values (%1, %2, 3101, 5000, 1)")
                .arg(key + 200)
                .arg(key));
        run(QStringLiteral("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, AGENCY_LINKNO) "
                           "values (%1, %2, 'Old fee', 1)")
                .arg(key + 300)
                .arg(key));
        // This row is what makes the reservation count as invoiced.
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) "
                           "values (%1, %2, 5000, 1)")
                .arg(key + 400)
                .arg(key));
    }

    struct Case
    {
        const char *name;
        qint64 reservation;
        qint64 totalBase;
        QStringList travelerBases;
    };
    const Case cases[] = {
        {"issued through ARC", 3001, 5000, {"5000"}},
        {"invoiced otherwise", 3002, 100000, {"0"}},
    };
    TdmRescardClient &rc = *m_module;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing in the loop is saved, so loading again gives each case the rows as they were
        // inserted.
        rc.LoadResCard(30);
        TPnrRescard booking;
        TPnrPassenger &ann = addPassenger(booking.Passengers, "SMITH", "ANN", 1, 1);
        // Ties the passenger to the traveler already saved on the card, the one that the inserted
        // reservation rows link to.
        ann.PassNo = 3101;
        TPnrReservation &r = addAirReservation(booking);
        r.ConfirmationNumber = QStringLiteral("CONF%1").arg(c.reservation);
        // Both flags are the opposite of what reservation 3001 holds. Its amounts must stay all
        // the same, so the ARC mark that counts is the stored one and not the booking's.
        r.IssuedThroughARC = QStringLiteral("N");
        r.InvoiceOutsideKSP = QStringLiteral("Y");
        TPnrItemizeAmt &item = r.ItemizeAmounts.add();
        item.Description = QStringLiteral("New fee");
        rc.CheckPNRReservationExist(r, true);
        ASSERT_TRUE(r.IsReservationExisted);
        EXPECT_FALSE(write(r, booking.Passengers, true));
        DataSet &res = rc.cdsResvtn();
        EXPECT_EQ(number(res, "RESERVATIONNO"), c.reservation);
        EXPECT_EQ(cents(res, "TOTALBASE"), c.totalBase);
        // Invoiced: the invoice flags stay; the supplier mark comes from the row, not the argument.
        EXPECT_EQ(text(res, "INVOICEOUTOFKSP"), "N");
        EXPECT_EQ(text(res, "TIDEWIRECREATED"), "Y");
        EXPECT_EQ(centsColumn(rc.cdsResvtnPass(), "BASE"), c.travelerBases);
        // Itemized amounts are replaced in both cases, ARC or not: the old fee goes and the new
        // one takes its place.
        EXPECT_EQ(column(rc.cdsResvtnAmt(), "DESCRIPTION"), QStringList{"New fee"});
    }
}

TEST_F(TdmRescardClientPnrTest, UpdateVAXStatusWritesACancelledReservation)
{
    m_module->NewResCard();
    DataSet &res = m_module->cdsResvtn();
    // UpdateVAXStatus fills the current row and posts it, so the caller has to open a new row
    // first. The state afterwards must be browse.
    res.append();
    m_module->UpdateVAXStatus(m_module->RescardNo(), -50, 601, QStringLiteral("Sea Line"),
                              QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    EXPECT_EQ(res.state(), DataSetState::Browse);
    EXPECT_EQ(number(res, "RESERVATIONNO"), -50);
    // The reservation number serves as the sort number too.
    EXPECT_EQ(number(res, "SORTNO"), -50);
    EXPECT_EQ(number(res, "VENDOR_LINKNO"), 601);
    EXPECT_EQ(text(res, "STATUS"), pnrStatusCancelled());
    EXPECT_EQ(number(res, "RESCONFSTATUS_LINKNO"), 3);
    EXPECT_EQ(res.fieldByName("RESDATE").asDateTime().date(), QDate(2026, 2, 3));
}

TEST_F(TdmRescardClientPnrTest, AVendorNumberAbove32BitsIsSavedWholeWithItsReservation)
{
    // Above 2^32 = 4294967296. Cut to 32 bits it would turn into 705032705, a different vendor, so
    // a narrowing at any step between the booking and the database shows up.
    const qint64 bigVendor = 5000000001LL;
    // SetUp does not empty PROFILE, so the statement also has to work when the vendor is still
    // there from an earlier run.
    run(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) "
                       "values (%1, 'V', 'Far Number Air', 'Y', 1) matching (PROFILENO)")
            .arg(bigVendor));
    TdmRescardClient &rc = *m_module;
    const qint64 key = rc.NewResCard();
    TPnrRescard booking;
    TPnrReservation &r = addAirReservation(booking);
    r.VendorNo = bigVendor;
    TPnrPassengerList none;
    EXPECT_TRUE(write(r, none));
    rc.ApplyUpdates(QStringLiteral("Res Card"));

    ASSERT_EQ(rc.LoadResCard(key), key);
    ASSERT_EQ(rc.cdsResvtn().recordCount(), 1);
    EXPECT_EQ(number(rc.cdsResvtn(), "VENDOR_LINKNO"), bigVendor);
}

TEST_F(TdmRescardClientPnrTest, ABookingsTextLongerThanItsFieldIsCutToTheFieldAndNamedOnce)
{
    TdmRescardClient &rc = *m_module;
    const qint64 key = rc.NewResCard();
    TPnrRescard booking;
    TPnrReservation &r = addAirReservation(booking);
    // Five characters more than the field's 20, while the group ID below has exactly the 128 that
    // its field takes. Together they check both sides of the limit.
    r.ConfirmationNumber = QStringLiteral("C").repeated(25);
    r.RecordLocator = QStringLiteral("ABC123");
    r.GroupID = QStringLiteral("G").repeated(128);
    TPnrPassengerList none;
    EXPECT_TRUE(write(r, none));
    EXPECT_EQ(rc.TakePnrCutTexts(), QStringList{QStringLiteral("CONFIRMATIONNUMBER was cut to 20 characters.")})
        << "a text as long as its field is no cut";
    // Taking the messages also empties the list, so a second call returns nothing.
    EXPECT_EQ(rc.TakePnrCutTexts(), QStringList()) << "each cut is told once";
    rc.ApplyUpdates(QStringLiteral("Res Card"));

    ASSERT_EQ(rc.LoadResCard(key), key);
    ASSERT_EQ(rc.cdsResvtn().recordCount(), 1);
    // Read after the save and reload: the cut text is what reaches the database, and the text of
    // full length comes back whole.
    EXPECT_EQ(text(rc.cdsResvtn(), "CONFIRMATIONNUMBER"), QStringLiteral("C").repeated(20));
    EXPECT_EQ(text(rc.cdsResvtn(), "GROUPID"), QStringLiteral("G").repeated(128));
}
