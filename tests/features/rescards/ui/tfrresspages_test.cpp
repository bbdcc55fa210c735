#include "providerareafixture.h"

#include "features/profiles/client/profileopener.h"
#include "features/rescards/ui/tfrresspaddress.h"
#include "features/rescards/ui/tfrresspallocpricing.h"
#include "features/rescards/ui/tfrresspflightdet.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/hyperlabel.h"
#include "ui/recordwindowregistry.h"

#include <QHash>
#include <QPlainTextEdit>

/**
 * The provider pages beside the General page, on the seeded res card: the
 * address (vendor 200 has one), the remarks, the flight details and the
 * allocated pricing; and what the reservation's General tab tells them.
 */
class ProviderPagesTest : public ProviderAreaTest
{
protected:
    // The base SetUp has to run first: the rows below point at profile 200 and agency 1, which are
    // not created here.
    void SetUp() override
    {
        ProviderAreaTest::SetUp();
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, COUNTRY, "
            "AGENCY_LINKNO) values (900, 200, '1 LAKE RD', 'SUITE 5', 'BANFF', 'AB', 'T1L 1A1', 'CANADA', 1)");
        // Ties address 900 to vendor 200. The address text sits in ADDRESS, and this row is what
        // links it to the profile with an address type.
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (200, 1, 900, 1)");
        // Type 2 is expected in edPhone and type 1, in the next row, in edFAX. The two numbers
        // differ in their last digit, so a swap of the types would fail the comparison with
        // vendorAddress().
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
            "AGENCY_LINKNO) values (901, 200, 'Y', 2, '403-555-0100', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
            "AGENCY_LINKNO) values (902, 200, 'Y', 1, '403-555-0101', 1)");
    }

    // The pointer from area() is dereferenced directly, so a test opens its reservation before it
    // uses these three accessors.
    TfrResSPAllocPricing &pricing() { return *area().frSPAllocPrice(); }
    TfrResSPAddress &address() { return *area().frSPAddress(); }
    TfrResSPFlightDet &flight() { return *area().frSPFlightDet(); }

    // The order of the fields is a contract with vendorAddress() and noAddress(): two address
    // lines, city, state, zip, country, phone, fax. A field added here needs an entry at the same
    // place in vendorAddress() and a larger count in noAddress().
    QStringList addressTexts()
    {
        TfrResSPAddress &page = address();
        QStringList texts;
        for (QLineEdit *edit : {page.edAddrLine1, page.edAddrLine2, page.edCity, page.edState, page.edZip,
                                page.edCountry, page.edPhone, page.edFAX})
            texts << edit->text();
        return texts;
    }

    // Eight null strings, one per edit read by addressTexts(). A null QString compares equal to
    // the empty text of a cleared edit.
    static QStringList noAddress() { return QStringList(8, QString()); }
    static QStringList vendorAddress()
    {
        return {"1 LAKE RD", "SUITE 5", "BANFF", "AB", "T1L 1A1", "CANADA", "403-555-0100", "403-555-0101"};
    }
};

// ---------------------------------------------------------------------------
// The reservation's General tab and the provider

TEST_F(ProviderPagesTest, TheReservationsVendorAndCategoryReachItsOnlyNewProvider)
{
    // Set before openNew(), so that the window already opens with the option on.
    defaults.DefaultSPName = true;
    openNew();
    general().vlVendor->SetProfileNo(HotelVendor);
    // The vendor's first travel category comes with it.
    EXPECT_EQ(page().vlProvider->text(), QStringLiteral("GRAND HOTEL"));
    EXPECT_EQ(page().vlProvider->Value(), HotelVendor);
    EXPECT_EQ(page().GetProviderTravelCategoryNo(), 2);
    EXPECT_EQ(addressTexts(), vendorAddress());

    // An Air reservation: the provider becomes the airline vendor's.
    general().vlVendor->SetProfileNo(Airline);
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice by the user, so the
    // next line emits it by hand.
    general().cbTravelCat->setCurrentIndex(general().cbTravelCat->findData(1));
    emit general().cbTravelCat->activated(general().cbTravelCat->currentIndex());
    EXPECT_EQ(page().GetProviderTravelCategoryNo(), 1);
    EXPECT_EQ(page().vlProvider->text(), QStringLiteral("AIR CANADA"));
    EXPECT_TRUE(area().IsTabShown(TfrReservationSP::tsFlightDet));
}

// The counterpart of the test above: the option is on again, but the provider already belongs to
// an existing reservation. Changing the reservation's vendor and moving its category to 3 must
// leave the selected provider at category 2 with its own name.
TEST_F(ProviderPagesTest, AnExistingReservationsProvidersKeepTheirCategoryAndName)
{
    defaults.DefaultSPName = true;
    seedProviders(true);
    openExisting();
    area().listview->SelectRow(0);
    general().vlVendor->SetProfileNo(NoRateVendor);
    general().cbTravelCat->setCurrentIndex(general().cbTravelCat->findData(3));
    emit general().cbTravelCat->activated(general().cbTravelCat->currentIndex());
    EXPECT_EQ(page().GetProviderTravelCategoryNo(), 2);
    EXPECT_EQ(page().vlProvider->text(), QStringLiteral("GRAND HOTEL"));
}

// ---------------------------------------------------------------------------
// Go To Profile

namespace {

/// The main window's registry as a test sees it: profile 200 has a window.
class OpenWindows final : public RecordWindowRegistry
{
public:
    // SetInstance() hands back the registry that was active before, and the destructor puts it
    // back. An object on the test's stack thus replaces the registry for that test alone, even
    // when an assertion ends it early.
    OpenWindows() : m_previous(SetInstance(this)) {}
    ~OpenWindows() override { SetInstance(m_previous); }
    // The number that decides the two paths of the profile button: 200 is HotelVendor, so that
    // profile counts as open and the airline does not.
    bool HaveProfileOpen(qint64 recNo) const override { return recNo == 200; }
    QWidget *BringProfileWindowToFront(qint64 recNo) override
    {
        broughtForward << recNo;
        return nullptr;
    }
    // The branch functions only complete the interface, since these tests bring no branch window
    // into play.
    bool IsBranchOpen(qint64) const override { return false; }
    void BringBranchToFront(qint64) override {}
    void CloseBranch(qint64) override {}
    QList<qint64> broughtForward;

private:
    RecordWindowRegistry *m_previous;
};

// The other half of the pair: it notes the profile number of each request to open a form and
// creates no window. It swaps itself in and out in the same way as OpenWindows.
class RecordingProfileOpener final : public ProfileOpener
{
public:
    RecordingProfileOpener() : m_previous(SetInstance(this)) {}
    ~RecordingProfileOpener() override { SetInstance(m_previous); }
    QWidget *ShowProfileForm(const Request &request) override
    {
        opened << request.profileNo;
        return nullptr;
    }
    bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }
    QList<qint64> opened;

private:
    ProfileOpener *m_previous;
};

} // namespace

// One click is made for a profile with a window and one for a profile without. Each must land in
// exactly one of the two lists, so opening a second window for 200 would show up in opener.opened.
TEST_F(ProviderPagesTest, GoToProfileBringsAnOpenProfileWindowForwardAndOpensAnyOther)
{
    OpenWindows windows;
    RecordingProfileOpener opener;
    openNew();
    for (qint64 profile : {HotelVendor, Airline}) {
        page().FindProviderByName(profile == HotelVendor ? QStringLiteral("GRAND HOTEL") : QStringLiteral("AIR CANADA"));
        // A click on a disabled button does nothing, so the test stops here instead of failing
        // later on lists that are too short.
        ASSERT_TRUE(page().bGoToProvider->isEnabled());
        QTest::mouseClick(page().bGoToProvider, Qt::LeftButton);
    }
    EXPECT_EQ(windows.broughtForward, QList<qint64>{HotelVendor});
    EXPECT_EQ(opener.opened, QList<qint64>{Airline});

    // The reservation's vendor goes the same way.
    general().vlVendor->SetProfileNo(HotelVendor);
    QTest::mouseClick(general().bGoToVendor, Qt::LeftButton);
    // The vendor's click appends a second 200 to the same list, while the opener's list stays as
    // it was after the loop.
    EXPECT_EQ(windows.broughtForward, (QList<qint64>{HotelVendor, HotelVendor}));
    EXPECT_EQ(opener.opened, QList<qint64>{Airline});
}

// ---------------------------------------------------------------------------
// Pick-list links

TEST_F(ProviderPagesTest, EveryPickListLinkOpensItsListsEditorAndComesBackToItsListKeepingTheText)
{
    // Items are deleted before their categories because they point at them through
    // KSPLOOKUPCAT_LINKNO.
    run("delete from KSPLOOKUPITEM");
    run("delete from KSPLOOKUPCAT");
    int item = 0;
    // These eight categories are the ones named in the cases and in the seat editor below. Each
    // gets a single item that carries its number, such as 'ITEM OF 46', so finding that text in a
    // combo box shows which list filled it.
    for (int category : {1, 4, 7, 18, 25, 26, 31, 46}) {
        run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
                           "values (%1, 'List %1', 40, 'Y', 1)")
                .arg(category));
        // The first arg() puts the running item number into %1, and the second puts the category
        // into both places of %2.
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                           "values (%1, %2, 'ITEM OF %2', 1)")
                .arg(++item)
                .arg(category));
    }
    auto items = CreateClientDM<TdmKSPLookupItemsClient>(m_factory->dmDBConnection());
    items->PrepareQuery();
    items->LoadKSPLookupItems();
    // The context gets a plain pointer, and the local owner keeps the module alive until the test
    // ends.
    context.lookupItems = items.get();
    // The application's list editor: it hears which list the link names (by its buffer) and hands back.
    THyperControler lists;
    QList<int> asked;
    // Runs in place of an editor: it notes the buffer number of the clicked link and reports
    // success through valid. The string list is left untouched, so what the combo box offers
    // afterwards comes from the lookup items loaded above.
    lists.SetOnMasterLabelClick([&](THyperLabel *sender, QStringList &, bool &valid) {
        asked << sender->BufferID();
        valid = true;
    });
    // Handed over before openNew(), because the links are expected to have this controller as
    // their master once the window is up.
    context.listController = &lists;
    openNew();

    // One link and the combo box it serves. The functions fetch the widgets when the case runs,
    // after the provider's category has been set. buffer is the number the link reports, while
    // listCategory is the KSPLOOKUPCAT number behind the combo box; the two are separate
    // numberings.
    struct Case
    {
        int category;
        std::function<THyperLabel *()> link;
        std::function<QComboBox *()> combo;
        int buffer;
        int listCategory;
    };
    // Mind the numbers that look alike: buffer 46 belongs to the train type and list 31, while
    // list 46 is the bedding list behind buffer 47. Aircraft type and train type share
    // cbAircraftType, which has to offer list 1 for category 1 and list 31 for category 6. The
    // city links have no combo box, so their list number 0 is not used.
    const Case cases[] = {
        {4, [&] { return page().hlDining; }, [&] { return page().cbDining; }, 11, 7},
        {4, [&] { return page().hlCruiseBedding; }, [&] { return page().cbCruiseBedding; }, 47, 46},
        {2, [&] { return page().hlHotelBedding; }, [&] { return page().cbHotelBedding; }, 47, 46},
        {1, [&] { return flight().hlAircraftType; }, [&] { return flight().cbAircraftType; }, 28, 1},
        {6, [&] { return flight().hlTrainType; }, [&] { return flight().cbAircraftType; }, 46, 31},
        {1, [&] { return flight().hlMealService; }, [&] { return flight().cbMealService; }, 29, 18},
        {1, [&] { return page().hlDepartCity; }, [] { return nullptr; }, 37, 0},
        {3, [&] { return page().hlDropOffCity; }, [] { return nullptr; }, 37, 0},
    };
    for (const Case &c : cases) {
        // Emptied per case, so that the comparison after the click proves one call and no more.
        asked.clear();
        page().SetProviderTravelCategory(c.category);
        THyperLabel *link = c.link();
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->MasterControler(), &lists);
        EXPECT_EQ(link->BufferID(), c.buffer);
        QComboBox *combo = c.combo();
        if (combo)
            combo->setEditText(QStringLiteral("typed"));
        // The click may refill the combo box. Text typed beforehand shows whether the refill keeps
        // an entry that is not in the list.
        link->Click();
        EXPECT_EQ(asked, QList<int>{c.buffer});
        if (combo) {
            // findText() returns -1 for a missing text, so any index from 0 up means the list is
            // present.
            EXPECT_GE(combo->findText(QStringLiteral("ITEM OF %1").arg(c.listCategory)), 0);
            EXPECT_EQ(combo->currentText(), QStringLiteral("typed"));
        }
    }
    // The seat editor's three links.
    page().SetProviderTravelCategory(1);
    // The handler is registered before bSPPassengerClick() at the end, because that call brings up
    // the dialog the handler works in.
    onModal<TfrmDataEntryListView>([&](TfrmDataEntryListView &dialog) {
        auto *editor = static_cast<TfrReservationDELVSPPassengers *>(dialog.frListView());
        for (auto [link, combo, category] : {std::tuple{editor->hlSeatType, editor->cbSeatType, 25},
                                             std::tuple{editor->hlClass, editor->cbClass, 4},
                                             std::tuple{editor->hlStatus, editor->cbStatus, 26}}) {
            EXPECT_EQ(link->MasterControler(), &lists);
            combo->setEditText(QStringLiteral("typed"));
            link->Click();
            EXPECT_GE(combo->findText(QStringLiteral("ITEM OF %1").arg(category)), 0);
            EXPECT_EQ(combo->currentText(), QStringLiteral("typed")) << link->objectName().toStdString();
        }
        // Leaves the editor by Cancel, so the typed seat texts are not taken over.
        dialog.btnCancelClick();
    });
    area().frSPPassDet()->bSPPassengerClick();
    // asked was last cleared for the final case of the loop and still holds its 37. With 37, 30,
    // 31, 32 in it, mid(4 - 3) gives the three numbers of the seat editor.
    EXPECT_EQ(asked.mid(asked.size() - 3), (QList<int>{30, 31, 32}));
}

// ---------------------------------------------------------------------------
// Allocated pricing

TEST_F(ProviderPagesTest, TaxAndCommissionFollowTheirPercentageOfTheBaseUntilTyped)
{
    openNew();
    // Amounts go in as text and come out as whole hundredths, so "200.00" reads back as 20000. The
    // last three columns are such hundredths.
    struct Case
    {
        const char *name;
        const char *base;
        const char *taxPercent;
        const char *commPercent;
        qint64 tax;
        qint64 commission;
        qint64 fare;
    };
    // The first row gives 20000 * 7.50 % = 1500, and the fare is base plus tax, 21500. The others
    // test rounding: 10 % of 33.33 is 3.333 and becomes 333, 10 % of 33.35 is 3.335 and becomes
    // 334, and the negative amount mirrors it as -334. Commission does not enter the fare, which
    // stays at 3333 in the second row.
    const Case cases[] = {
        {"7.50 % tax", "200.00", "7.50", "", 1500, 0, 21500},
        {"a third of a cent down", "33.33", "", "10", 0, 333, 3333},
        {"half a cent up", "33.35", "", "10", 0, 334, 3335},
        {"a negative half away from zero", "-33.35", "", "10", 0, -334, -3335},
    };
    TfrResSPAllocPricing &page = pricing();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the amounts and percentages of the case before, which would otherwise still act
        // on the new base.
        page.ResetFrame();
        page.edProviderBase->SetEditText(QLatin1String(c.base));
        if (*c.taxPercent) {
            page.edProviderTaxPer->SetEditText(QLatin1String(c.taxPercent));
            // SetEditText() moves no focus, so the handler for leaving the field is called
            // directly.
            page.edProviderTaxPerExit();
        }
        if (*c.commPercent) {
            page.edProviderCommPer->SetEditText(QLatin1String(c.commPercent));
            page.edProviderCommPerExit();
        }
        EXPECT_EQ(page.edProviderTax->Value(), c.tax);
        EXPECT_EQ(page.edProviderComm->Value(), c.commission);
        EXPECT_EQ(page.edProviderFare->Value(), c.fare);
    }

    // A typed tax breaks its link to the percentage and stays through a change of the base.
    page.ResetFrame();
    page.edProviderBase->SetEditText(QStringLiteral("200.00"));
    page.edProviderTaxPer->SetEditText(QStringLiteral("7.50"));
    page.edProviderTaxPerExit();
    page.edProviderTax->SetEditText(QStringLiteral("20.00"));
    // Typing a tax empties the percentage, which is how the page remembers that the two are no
    // longer linked.
    EXPECT_EQ(page.edProviderTaxPer->Value(), 0);
    EXPECT_TRUE(page.edProviderTaxPer->text().isEmpty());
    page.edProviderBase->SetEditText(QStringLiteral("300.00"));
    // Still the typed 20.00. Were the 7.50 % alive, a base of 300.00 would give a tax of 2250 and
    // a fare of 32250 instead of 32000.
    EXPECT_EQ(page.edProviderTax->Value(), 2000);
    EXPECT_EQ(page.edProviderFare->Value(), 32000);
    EXPECT_TRUE(area().RecordChanged());
}

TEST_F(ProviderPagesTest, ANewProviderStartsWithTheReservationsTotalsAndTheApplyStoresEveryPage)
{
    openNew();
    general().cbChargedAs->setCurrentIndex(general().cbChargedAs->findData(0));
    // SetValue() takes hundredths, for percentages too: a base of 400.00, 13.00 % tax = 52.00 and
    // 10.00 % commission = 40.00.
    general().edBase->SetValue(40000);
    general().edTaxPercent->SetValue(1300);
    general().edTax->SetValue(5200);
    general().edCommPercent->SetValue(1000);
    general().edCommission->SetValue(4000);
    // Called by hand after the direct SetValue() calls. The provider page must then show the same
    // five figures and the fare 40000 + 5200 = 45200.
    general().CalculateResTotals();
    EXPECT_EQ(pricing().edProviderBase->Value(), 40000);
    EXPECT_EQ(pricing().edProviderTax->Value(), 5200);
    EXPECT_EQ(pricing().edProviderComm->Value(), 4000);
    EXPECT_EQ(pricing().edProviderTaxPer->Value(), 1300);
    EXPECT_EQ(pricing().edProviderCommPer->Value(), 1000);
    EXPECT_EQ(pricing().edProviderFare->Value(), 45200);

    // Every page of a Hotel provider and its Air successor reaches the database.
    enterProvider(2, QStringLiteral("LAKESIDE INN"));
    address().edAddrLine1->setText(QStringLiteral("9 SHORE DR"));
    address().cbPrint->setChecked(true);
    // The line break is deliberate: it has to survive storage, and the query below turns it into
    // '/' to keep the result on one line.
    area().frSPItinInvRem()->mmSPInvoiceRem->setPlainText(QStringLiteral("Late arrival\nguaranteed"));
    area().frSPAgentRem()->mmSPAgentRem->setPlainText(QStringLiteral("Booked by phone"));
    pricing().edProviderBase->SetEditText(QStringLiteral("123.45"));
    // Insert stores the hotel, and Reset then clears the pages for the next provider. The expected
    // Air row, with no address, no remarks, flag N and base 0, shows that nothing of the hotel is
    // carried over.
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    enterProvider(1, QStringLiteral("AIR CANADA"));
    setDates(QDate(2027, 3, 4), QDate(2027, 3, 4));
    flight().cbAircraftType->setEditText(QStringLiteral("738"));
    flight().eFlightLength->setText(QStringLiteral("02:15"));
    // The time is a fraction of a day: 8.5 / 24 is 08:30. Stored, it is joined with the depart
    // date set above and becomes 2027-03-04 08:30.
    flight().eCheckinTime->SetValue(8.5 / 24);
    flight().eNumStops->SetEditText(QStringLiteral("1"));
    flight().edFlightDesc->setText(QStringLiteral("Window seats"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    general().vlVendor->SetProfileNo(HotelVendor);
    general().edConfirmationNo->setText(QStringLiteral("H1"));
    // Saving fills the module's datasets, and ApplyUpdates() then writes them to the tables that
    // the query reads. If the window refuses to save, there is nothing worth reading, hence the
    // ASSERT.
    ASSERT_TRUE(window->SaveAndClose());
    module->ApplyUpdates(QStringLiteral("Res Card"));

    // Joins the providers of the newest reservation into one string, in SORTNO order. In SQL,
    // concatenating a null makes the whole text null, so each column that may be null is replaced
    // by '-' first.
    const QString rows =
        value(QStringLiteral("select list(SERVICEPROVIDERNAME || '|' || coalesce(ADDRLINE1, '-') || '|' || "
                             "PRINTPROVADDR || '|' || coalesce(replace(CLIENTFEEDBACK, ascii_char(10), '/'), '-') || '|' "
                             "|| coalesce(AGENTREMARKS, '-') || '|' || BASE || '|' || coalesce(AIRCRAFTTYPE, '-') || '|' "
                             "|| coalesce(FLIGHTLENGTH, '-') || '|' || coalesce(cast(CHECKINTIME as varchar(30)), '-') "
                             "|| '|' || coalesce(cast(NOOFSTOPS as varchar(5)), '-') || '|' || coalesce(DESCRIPTION, '-'), ' ; ') from "
                             "(select * from RESCARDPROVIDER where RESERVATION_LINKNO = (select max(RESERVATIONNO) from "
                             "RESCARDRESERVATION) order by SORTNO)"))
            .toString();
    EXPECT_EQ(rows, QStringLiteral("LAKESIDE INN|9 SHORE DR|Y|Late arrival/guaranteed|Booked by phone|12345|-|-|-|-|- ; "
                                   "AIR CANADA|-|N|-|-|0|738|02:15|2027-03-04 08:30:00.0000|1|Window seats"));
}

// ---------------------------------------------------------------------------
// Address and remarks

TEST_F(ProviderPagesTest, APickedProfileBringsItsAddressAndThePrintDefaultOfTheCategory)
{
    // Only the hotel and insurance defaults are switched on, so the cases can tell a category with
    // a print default from one without.
    defaults.PrintItinAddrHotel = true;
    defaults.PrintItinAddrIns = true;
    openNew();
    struct Case
    {
        const char *name;
        int category;
        bool pick;
        QStringList address;
        bool print;
    };
    // The address follows the picked profile, but the print box follows the category: on for 2 and
    // 8, off for 1 and 3. Clearing the provider therefore empties the eight address fields and
    // leaves the hotel's box ticked.
    const Case cases[] = {
        {"a hotel", 2, true, vendorAddress(), true},
        {"cleared", 2, false, noAddress(), true},
        {"as an airline", 1, true, vendorAddress(), false},
        {"an insurer cleared", 8, false, noAddress(), true},
        {"a car cleared", 3, false, noAddress(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The category comes first, since the same profile must give a ticked box as a hotel and
        // an unticked one as an airline.
        page().SetProviderTravelCategory(c.category);
        // Picked, then (for the cleared cases) emptied again.
        page().vlProvider->SetProfileNo(HotelVendor);
        if (!c.pick)
            page().vlProvider->SetText(QString());
        EXPECT_EQ(addressTexts(), c.address);
        EXPECT_EQ(address().cbPrint->isChecked(), c.print);
    }
    // Clearing an Insurance entry re-applies its default.
    enterProvider(8, QStringLiteral("SAFE TRAVEL"));
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    // The default is turned off after the window opened, and the box is ticked by hand. An
    // unticked box after Reset shows that the current default is read again and wins over the
    // tick.
    defaults.PrintItinAddrIns = false;
    address().cbPrint->setChecked(true);
    QTest::mouseClick(area().btnReset, Qt::LeftButton);
    EXPECT_FALSE(address().cbPrint->isChecked());
}

TEST_F(ProviderPagesTest, AProviderWithoutAPrintFlagLoadsUntickedAndItsRemarksLoad)
{
    seedProviders();
    run("update RESCARDPROVIDER set PRINTPROVADDR = null, ADDRLINE1 = '5 MAIN ST', CLIENTFEEDBACK = 'Quiet room', "
        "AGENTREMARKS = 'VIP'");
    // The update went past the module, so the card is loaded again. first() then puts the dataset
    // on the reservation that openExisting() is to show.
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    openExisting();
    area().listview->SelectRow(0);
    // A null flag counts as not ticked, the same as 'N'.
    EXPECT_FALSE(address().cbPrint->isChecked());
    EXPECT_EQ(address().edAddrLine1->text(), QStringLiteral("5 MAIN ST"));
    EXPECT_EQ(area().frSPItinInvRem()->mmSPInvoiceRem->toPlainText(), QStringLiteral("Quiet room"));
    EXPECT_EQ(area().frSPAgentRem()->mmSPAgentRem->toPlainText(), QStringLiteral("VIP"));
}

// ---------------------------------------------------------------------------
// Flight details

TEST_F(ProviderPagesTest, FlightDetailsFollowAirOrRailAndStoreBlanksAsNull)
{
    openNew();
    enterProvider(1, QStringLiteral("AIR CANADA"));
    TfrResSPFlightDet &details = flight();
    // isVisibleTo() asks whether the link would show if the page did, so the check holds even
    // while another tab is in front.
    EXPECT_TRUE(details.hlAircraftType->isVisibleTo(&details));
    EXPECT_FALSE(details.hlTrainType->isVisibleTo(&details));
    EXPECT_EQ(details.lFlightDuration->text(), QStringLiteral("Flight Duration"));
    EXPECT_EQ(details.lAirlineLocator->text(), QStringLiteral("Airline Locator"));
    // A blank duration, no stops, a check-in time without a depart date.
    details.eCheckinTime->SetValue(7.0 / 24);
    QTest::mouseClick(area().btnInsert, Qt::LeftButton);
    EXPECT_TRUE(providers().fieldByName("FLIGHTLENGTH").isNull());
    EXPECT_TRUE(providers().fieldByName("NOOFSTOPS").isNull());
    // Without a depart date the time still needs a day to be stored as a timestamp, and
    // ProviderDayZero serves as that day.
    EXPECT_EQ(providers().fieldByName("CHECKINTIME").asDateTime(), QDateTime(ProviderDayZero, QTime(7, 0)));

    // As a Rail provider: train captions, and the description typed here is not stored.
    enterProvider(6, QStringLiteral("VIA RAIL"));
    EXPECT_FALSE(details.hlAircraftType->isVisibleTo(&details));
    EXPECT_TRUE(details.hlTrainType->isVisibleTo(&details));
    EXPECT_EQ(details.hlTrainType->text(), QStringLiteral("Train Type"));
    EXPECT_EQ(details.lFlightDuration->text(), QStringLiteral("Duration"));
    EXPECT_EQ(details.lAirlineLocator->text(), QStringLiteral("Locator"));
    // The tab is looked up through its page, because its position in the tab bar may change.
    EXPECT_EQ(area().pcProvider->tabText(area().pcProvider->indexOf(area().TabPage(TfrReservationSP::tsFlightDet))),
              QStringLiteral("Train Details"));
    details.edFlightDesc->setText(QStringLiteral("Scenic"));
    details.eFlightLength->setText(QStringLiteral("04:30"));
    // Update rewrites the provider that was inserted as Air. The length, null until now, becomes
    // 04:30, which proves that the write took place while the description stayed null.
    QTest::mouseClick(area().btnUpdate, Qt::LeftButton);
    EXPECT_TRUE(providers().fieldByName("DESCRIPTION").isNull());
    EXPECT_EQ(providers().fieldByName("FLIGHTLENGTH").asString(), QStringLiteral("04:30"));
}
