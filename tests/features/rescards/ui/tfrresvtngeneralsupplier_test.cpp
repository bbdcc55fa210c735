/*
 * Drives the supplier button, the inventory label and the booking import of the reservation editor
 * with a recorder in place of the real supplier windows. The recorder registers itself as the
 * launcher instance, answers provider questions from its hash tables and turns each window request
 * into a line of text. Tests set reservation columns in the module before opening the editor, then
 * click the button or call SavePNR, and compare the recorded lines, the messages and the data
 * sets. Services are handed to the module as a raw pointer, so teardown has to detach them before
 * they are destroyed.
 */
#include "reservationfixture.h"

#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/client/supplierconnectionlauncher.h"

#include <QApplication>
#include <QHash>

#include <gtest/gtest.h>

namespace {

/// A supplier-connection feature that records which window would open, and with what.
class RecordingLauncher final : public SupplierConnectionLauncher
{
public:
    // SetInstance returns the launcher registered until now. Keeping it lets the destructor put it
    // back, so no pointer to a destroyed recorder stays registered.
    RecordingLauncher() : m_previous(SetInstance(this)) {}
    ~RecordingLauncher() override { SetInstance(m_previous); }

    bool RuntimeStarted() override { return runtime; }
    void GetVendorProviders(qint64 VendorNo, LookupList &Providers) override
    {
        // A vendor without an entry yields an empty list from value(), so nothing is added and the
        // caller sees a vendor without providers.
        for (auto [name, no] : vendorProviders.value(VendorNo))
            Providers.add(name, no);
    }
    // An unlisted number, such as 0, gives a default-constructed setting and not an error.
    ProviderSetting GetTidewireProviderSetting(qint64 ProviderNo) override { return providers.value(ProviderNo); }
    void ShowOptions(QWidget *, const LookupList &Providers, const QString &VendorText,
                     const SupplierConnectionHandOver &data) override
    {
        // The provider count is part of the text, so one string comparison covers the window, the
        // vendor and the list size, as in "options GRAND HOTEL (1 providers)".
        opened << QStringLiteral("options %1 (%2 providers)").arg(VendorText).arg(Providers.count());
        handOver = data;
    }
    void ShowUpdate(QWidget *, const QString &VendorText, const QString &ProviderName, qint64 ProviderNo,
                    const SupplierConnectionHandOver &data) override
    {
        // Both names go into one arg call, which fills them in a single pass, so a percent sign in
        // the vendor's text is not taken for the next marker. Vendor GRAND HOTEL with provider 7
        // gives "update GRAND HOTEL Hotel Direct #7".
        opened << QStringLiteral("update %1 %2 #%3").arg(VendorText, ProviderName).arg(ProviderNo);
        handOver = data;
    }
    bool ResolvePNRVendor(QWidget *, TPnrReservation &R) override
    {
        // Zero stands for a vendor that was not resolved: the reservation stays untouched and
        // false is returned. A test sets resolveTo to choose the other outcome.
        if (!resolveTo)
            return false;
        R.VendorNo = resolveTo;
        return true;
    }

    bool runtime = true;
    QHash<qint64, QList<std::pair<QString, qint64>>> vendorProviders;
    QHash<qint64, ProviderSetting> providers;
    // Grows by one line for each requested window. A test that opens several editors clears it
    // between them, because comparisons use the whole list.
    QStringList opened;
    SupplierConnectionHandOver handOver;
    qint64 resolveTo = 0;

private:
    // Not owned; it is kept just to be registered again.
    SupplierConnectionLauncher *m_previous;
};

/// The res card module's neighbours for reminders: the real defaults module and one login.
class SupplierRescardServices final : public RescardClientServices
{
public:
    // The defaults module is created on the given connection and owned here, so this object has to
    // be destroyed while the connection still exists.
    explicit SupplierRescardServices(TDMAppServerClient *connection)
        : m_defaults(CreateClientDM<TdmNewRescardDefaultClient>(connection))
    {
    }
    bool RescardReminderExists(qint64, const QDateTime &, const QString &, bool, bool, const QTime &) override
    {
        return false;
    }
    TdmNewRescardDefaultClient &dmNewRescardDefault() override { return *m_defaults; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    void GetBranchItinInvoiceDefaults(int, qint64, TResInvSettings &, DataSet &) override {}

private:
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
};

// Compared with the displayed message character by character, so the wording and spacing have to
// match the editor's text exactly.
const QString RuntimeMissing = QStringLiteral(
    "The Chrome/CEFpackage components required for Tide Wire were not detected. Please save your work and close then "
    "reopen Kestrovane to be prompted to install these necessary files.");

/// The General tab's supplier connection, inventory link and the booking written back, on the fixture's res card.
class ReservationSupplierTest : public ReservationFixture
{
protected:
    static constexpr qint64 Generic = 7;
    static constexpr qint64 CruiseProvider = 8;
    static constexpr qint64 OtherProvider = 9;

    void SetUp() override
    {
        ReservationFixture::SetUp();
        // HotelVendor is the one vendor with a provider. NoRateVendor is left out on purpose of
        // the lookup, which is what leads to the "not assigned" message.
        launcher.vendorProviders[HotelVendor] = {{QStringLiteral("Hotel Direct"), Generic}};
        launcher.providers[Generic] = {true, QStringLiteral("Hotel Direct"), true};
        // The cruise provider and the other provider carry the same flags. Their different
        // outcomes in the button test can therefore come only from the name or the number.
        launcher.providers[CruiseProvider] = {true, QStringLiteral("Amadeus Cruise"), false};
        launcher.providers[OtherProvider] = {true, QStringLiteral("Sea Lines"), false};
        rescardServices = std::make_unique<SupplierRescardServices>(m_factory->dmDBConnection());
        module->SetServices(rescardServices.get());
    }

    void TearDown() override
    {
        // The window and the module go before the services they use, and those before the connection.
        delete window.data();
        // Detaching comes before the reset; otherwise the module would hold a pointer to destroyed
        // services for a moment.
        module->SetServices(nullptr);
        rescardServices.reset();
        ReservationFixture::TearDown();
    }

    /// Writes `column` of the reservation in the module before the editor opens.
    void setReservation(const char *column, const QVariant &value)
    {
        DataSet &res = module->cdsResvtn();
        res.first();
        res.edit();
        // An invalid QVariant clears the column to null, which is how a test says "no link" as
        // opposed to a link with the number 0.
        if (value.isValid())
            res.fieldByName(QLatin1String(column)).setValue(value);
        else
            res.fieldByName(QLatin1String(column)).clear();
        res.post();
    }

    // As a member, the recorder is registered before SetUp runs and stays so until after TearDown.
    // An editor opened in between thus finds it.
    RecordingLauncher launcher;
    std::unique_ptr<SupplierRescardServices> rescardServices;
};


// Each row sets up one reservation, clicks the button once and expects at most one window and at
// most one message.
TEST_F(ReservationSupplierTest, TheSupplierButtonOpensTheWindowTheReservationCallsFor)
{
    struct Case
    {
        const char *name;
        bool isNew;
        bool linked;
        qint64 provider;
        const char *confirmation;
        bool runtime;
        bool yes;
        // Null means that no window may open.
        const char *opened;
        // Null means that no message may appear, and "runtime" is a key that the loop replaces by
        // the long RuntimeMissing text.
        const char *message;
    };
    // Rows differ in few values so that each shows one decision. The first has a usable provider
    // and confirmation number and still ends with the runtime message, so that check outranks the
    // others. Provider 7 without a confirmation number is refused, while the same provider with
    // "H123" and an inventory link opens the update window. The two linked rows without a provider
    // differ just in the answer to the question.
    const Case cases[] = {
        {"no browser runtime", false, false, Generic, "H123", false, true, nullptr, "runtime"},
        {"new reservation", true, false, 0, "", true, true, "options GRAND HOTEL (1 providers)", nullptr},
        {"linked, no provider, yes", false, true, 0, "H123", true, true, "options GRAND HOTEL (1 providers)",
         "This reservation is linked to inventory.  Do you want to continue with Tide Wire?"},
        {"linked, no provider, no", false, true, 0, "H123", true, false, nullptr,
         "This reservation is linked to inventory.  Do you want to continue with Tide Wire?"},
        {"linked through a provider", false, true, Generic, "H123", true, true, "update GRAND HOTEL Hotel Direct #7",
         nullptr},
        {"not through a provider", false, false, 0, "H123", true, true, nullptr,
         "Reservation was not made through Tide Wire."},
        {"generic, no confirmation", false, false, Generic, "", true, true, nullptr,
         "Confirmation no. required to retrieve reservation changes."},
        {"named update provider", false, false, CruiseProvider, "H123", true, true,
         "update GRAND HOTEL Amadeus Cruise #8", nullptr},
        {"other provider", false, false, OtherProvider, "H123", true, true, nullptr,
         "Tide Wire Updates for this reservation is not yet available."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setReservation("INVENTORYINSTANCE_LINKNO", c.linked ? QVariant(qint64(6101)) : QVariant());
        // Provider 0 is stored as null. Writing all three columns for each row also keeps a value
        // of the previous row from leaking into this one.
        setReservation("TIDEWIRE_LINKNO", c.provider > 0 ? QVariant(c.provider) : QVariant());
        setReservation("CONFIRMATIONNUMBER", QString::fromLatin1(c.confirmation));
        launcher.runtime = c.runtime;
        launcher.opened.clear();
        messages.shown.clear();
        messages.yes = c.yes;
        // A new reservation takes nothing from the columns written above, so its vendor is put
        // into the lookup by hand. The name given here is the one expected in the recorded text.
        if (c.isNew) {
            openNew(HotelVendor, 2);
            general().vlVendor->SetProfileNameAndNo(QStringLiteral("GRAND HOTEL"), HotelVendor);
        } else {
            openExisting();
        }
        general().btnTidewire->click();

        EXPECT_EQ(launcher.opened, c.opened ? QStringList{QLatin1String(c.opened)} : QStringList{});
        // Resolves the expected message: null becomes an empty string, the key becomes the
        // constant, and other text is taken as it is.
        const QString message = c.message == nullptr                        ? QString()
                                : QLatin1String(c.message) == QLatin1String("runtime") ? RuntimeMissing
                                                                                  : QString::fromLatin1(c.message);
        EXPECT_EQ(messages.shown, message.isEmpty() ? QStringList{} : QStringList{message});
        // The answer is set before close(), so that a question about unsaved changes is answered
        // with No and the row leaves nothing behind.
        messages.closeAnswer = QMessageBox::No;
        window->close();
        // The next row needs a newly built editor, because the reservation columns are changed
        // before it opens.
        delete window.data();
    }
}

// Covers the refusals that precede the choice of a window: no vendor, a vendor without providers,
// and no launcher registered at all.
TEST_F(ReservationSupplierTest, WithoutAVendorOrItsProvidersNoWindowOpens)
{
    openNew();
    general().btnTidewire->click();
    general().vlVendor->SetProfileNameAndNo(QStringLiteral("NORATE TOURS"), NoRateVendor);
    general().btnTidewire->click();
    // The messages accumulate over both clicks, so the comparison also checks their order.
    EXPECT_EQ(messages.shown, (QStringList{"Vendor cannot be blank.",
                                           "Vendor is not assigned to any Tide Wire Provider. Assign it one with Tide "
                                           "Wire Providers on the General tab of the vendor's profile."}));
    EXPECT_TRUE(launcher.opened.isEmpty());

    // Takes the recorder out of the registry and keeps the returned pointer. Without a launcher
    // the button has to give the same message as with a missing runtime.
    SupplierConnectionLauncher *registered = SupplierConnectionLauncher::SetInstance(nullptr);
    messages.shown.clear();
    general().btnTidewire->click();
    EXPECT_EQ(messages.shown, QStringList{RuntimeMissing});
    // Registered again so that the recorder is current when its destructor hands back to its
    // predecessor.
    SupplierConnectionLauncher::SetInstance(registered);
}

TEST_F(ReservationSupplierTest, TheHandOverCarriesTheReservationAndTheCruiseProvidersSailing)
{
    struct Provider
    {
        int category;
        const char *name;
        QDateTime start;
        QDateTime end;
    };
    // From 10 May 14:00 to 17 May 09:00 are 6 days and 19 hours. The expected length is 6, so the
    // started seventh day does not count although the dates lie seven apart.
    const QDateTime sail(QDate(2027, 5, 10), QTime(14, 0));
    const QDateTime back(QDate(2027, 5, 17), QTime(9, 0));
    struct Case
    {
        const char *name;
        QList<Provider> providers;
        const char *ship;
        int length;
    };
    // Category 4 is the cruise, and its row wins although another follows it. Without one the last
    // row counts: CARS runs from 10 May 14:00 to 19 May 09:00, 8 days and 19 hours, giving 8.
    const Case cases[] = {
        {"the cruise is the second of three",
         {{2, "HARBOUR INN", sail.addDays(-1), sail}, {4, "SEA QUEEN", sail, back}, {3, "CARS", back, back.addDays(1)}},
         "SEA QUEEN",
         6},
        {"no cruise: the last provider",
         {{2, "HARBOUR INN", sail.addDays(-1), sail}, {3, "CARS", sail, back.addDays(2)}},
         "CARS",
         8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet &providers = module->cdsResvtnProv();
        module->cdsResvtn().first();
        // Empties the list from the front, since rows of the previous case are still in the
        // module. Going back to the first row each time avoids relying on where a deletion leaves
        // the cursor.
        while (!providers.isEmpty()) {
            providers.first();
            providers.deleteRow();
        }
        for (const Provider &p : c.providers) {
            providers.append();
            providers.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(p.category);
            providers.fieldByName("SERVICEPROVIDERNAME").setAsString(QLatin1String(p.name));
            providers.fieldByName("STARTDATE").setAsDateTime(p.start);
            providers.fieldByName("ENDDATE").setAsDateTime(p.end);
            providers.fieldByName("CABINROOM").setAsString(QStringLiteral("C%1").arg(p.category));
            providers.post();
        }
        openExisting();
        // The hand-over is built directly, without a click, so the checks do not depend on which
        // window the provider would lead to.
        const SupplierConnectionHandOver data = general().FillTidewireWindow();
        EXPECT_EQ(data.FSPName, QLatin1String(c.ship));
        EXPECT_EQ(data.FSailLength, c.length);
        EXPECT_EQ(data.FVendorNo, HotelVendor);
        EXPECT_EQ(data.ConfirmationNo, QStringLiteral("H123"));
        EXPECT_EQ(data.FGroupID, QStringLiteral("G1"));
        EXPECT_EQ(data.RescardNo, rescardNo);
        EXPECT_EQ(data.ResvtnPassList.size(), 2);
        EXPECT_EQ(data.FCurrCode, QStringLiteral("CAD"));
        EXPECT_FALSE(data.FResLinkedToInv);
        window->close();
        delete window.data();
    }
}

TEST_F(ReservationSupplierTest, TheInventoryLinkCountsTheReservationOrItsTravelersAndLeadsTheRow)
{
    DataSet &travelers = module->cdsResvtnPass();
    module->cdsResvtn().first();
    // Incremented before use, so the travelers get 9101, 9102 and so on. Each has a link of its
    // own, and two linked travelers make the "2 Qty" text.
    qint64 share = 9100;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        travelers.edit();
        travelers.fieldByName("INVENTORYINSTANCE_LINKNO").setAsLargeInt(++share);
        travelers.post();
    }
    openExisting();
    TfrResvtnGeneral &tab = general();
    tab.resize(1200, 600);
    // Lets pending layout events run; the positions compared below are not settled before that.
    QApplication::processEvents();
    EXPECT_EQ(tab.lInvLink->text(), QStringLiteral("2 Qty Pulled From Inventory"));
    // Visibility is asked relative to the tab, so the result does not depend on whether the tab
    // itself is currently on screen.
    EXPECT_TRUE(tab.lInvLink->isVisibleTo(&tab));
    EXPECT_FALSE(tab.edGroupID->isEnabled());
    // The row is chained from left to right with gaps of 5 pixels: link label, group field, rate
    // code field.
    EXPECT_EQ(tab.edGroupID->x(), tab.lInvLink->x() + tab.lInvLink->width() + 5);
    EXPECT_EQ(tab.edRateCode->x(), tab.edGroupID->x() + tab.edGroupID->width() + 5);
    window->close();
    delete window.data();

    // The travelers keep their links here, yet the text drops from 2 to 1. A link on the
    // reservation itself takes precedence over counting travelers.
    setReservation("INVENTORYINSTANCE_LINKNO", qint64(9200));
    openExisting();
    EXPECT_EQ(general().lInvLink->text(), QStringLiteral("1 Qty Pulled From Inventory"));
    window->close();
    delete window.data();

    // Both kinds of link have to go, since either one alone is enough to show the label.
    setReservation("INVENTORYINSTANCE_LINKNO", QVariant());
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        travelers.edit();
        travelers.fieldByName("INVENTORYINSTANCE_LINKNO").clear();
        travelers.post();
    }
    openExisting();
    general().resize(1200, 600);
    QApplication::processEvents();
    EXPECT_FALSE(general().lInvLink->isVisibleTo(&general()));
    EXPECT_TRUE(general().edGroupID->isEnabled());
    EXPECT_EQ(general().edGroupID->x(), general().lGroupID->x());
    // With the link label hidden, the group caption and field move to its place, so the row starts
    // without a hole.
    EXPECT_EQ(general().lGroupID->x(), general().lInvLink->x());
}

/// A booking read back from the supplier: one passenger named `passenger`, one Hotel reservation.
static void supplierBooking(TPnrRescard &pnr, const QString &passenger, qint64 vendor, qint64 commission)
{
    TPnrPassenger &p = pnr.Passengers.add();
    p.Name = passenger;
    // The part before the slash is the last name and all that follows is the first name:
    // "SMITH/ANN" gives SMITH and ANN.
    p.LastName = passenger.section(u'/', 0, 0);
    p.FirstName = passenger.section(u'/', 1);
    // The same number is used for every booking, so a passenger can be told apart by name but not
    // by number.
    p.PassNo = -1;
    TPnrReservation &r = pnr.Reservations.add();
    r.ResType = 1;
    r.VendorNo = vendor;
    r.VendorName = QStringLiteral("NORATE TOURS");
    r.ConfirmationNumber = QStringLiteral("H123");
    r.RecordLocator = QStringLiteral("ABCDEF");
    r.BookingStatus = QStringLiteral("Confirmed");
    r.TotalBase = 30000;
    r.TotalCommission = commission;
    r.GroupID = QStringLiteral("TWG");
    r.RateCode = QStringLiteral("TWR");
}

// Saves a booking of NoRateVendor into an open editor and checks both the data set and the
// editor's own controls.
TEST_F(ReservationSupplierTest, ABookingReadBackIsWrittenIntoTheOpenReservation)
{
    struct Case
    {
        const char *name;
        int diffAction;
        const char *passenger;
        qint64 commission;
        int travelersAfter;
        const char *vendorAfter;
        qint64 commissionAfter;
        const char *commPercentAfter;
    };
    // In the second row the booking brings no commission, so 3000 is expected on a base of 30000,
    // and the percentage 1000 reads as 10.00. The third row brings 4500 and keeps it;
    // recalculating would have given 3000. Vendor 200 stays in all rows, so these actions do not
    // take over the booking's vendor.
    const Case cases[] = {
        {"cancelled import", 0, "JONES/AMY", 0, 2, "200", 4500, nullptr},
        {"same passenger in another case, commission from the editor", 1, "smith/ann", 0, 2, "200", 3000, "1000"},
        {"new passenger, own commission kept", 1, "JONES/AMY", 4500, 3, "200", 4500, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading starts each case from the stored res card, so a traveler added by one case is
        // not counted in another.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        openExisting();
        // Taken after opening and before saving, so the comparison covers just what SavePNR does.
        const QStringList before = snapshot();
        // Remembered instead of assuming false, because the cancelled import has to leave the flag
        // as it was, whatever opening did to it.
        const bool changedBefore = window->RecordChanged();
        TPnrRescard pnr;
        supplierBooking(pnr, QLatin1String(c.passenger), NoRateVendor, c.commission);
        window->SavePNR(pnr, true, c.diffAction, true);

        DataSet &res = module->cdsResvtn();
        if (c.diffAction == 0) {
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(window->RecordChanged(), changedBefore);
        } else {
            EXPECT_TRUE(window->RecordChanged());
            EXPECT_FALSE(window->IsNewRecord());
        }
        EXPECT_EQ(module->cdsResPass().recordCount(), c.travelersAfter);
        EXPECT_EQ(res.recordCount(), 1);
        EXPECT_EQ(res.fieldByName("VENDOR_LINKNO").asString(), QLatin1String(c.vendorAfter));
        EXPECT_EQ(general().vlVendor->Value(), HotelVendor);
        EXPECT_EQ(res.fieldByName("TOTALCOMMISSION").asAmount().toCents(), c.commissionAfter);
        if (c.commPercentAfter) {
            EXPECT_EQ(res.fieldByName("TOTALCOMMPERCENT").asString(), QLatin1String(c.commPercentAfter));
        }
        messages.closeAnswer = QMessageBox::No;
        window->close();
        delete window.data();
    }
}

// Action 1 would normally add JONES/AMY as a third traveler. With the cancelled flag set, the
// traveler count and the vendor have to stay.
TEST_F(ReservationSupplierTest, ACancelledBookingOnlyWritesTheCancelledStatusAndLeavesTheEditorChanged)
{
    openExisting();
    // Has to be set before SavePNR, which gets no argument for it.
    window->VAXCancelled = true;
    TPnrRescard pnr;
    supplierBooking(pnr, QStringLiteral("JONES/AMY"), NoRateVendor, 0);
    window->SavePNR(pnr, true, 1, true);

    DataSet &res = module->cdsResvtn();
    EXPECT_EQ(res.fieldByName("RESCONFSTATUS_LINKNO").asLargeInt(), 3);
    EXPECT_EQ(res.fieldByName("VENDOR_LINKNO").asLargeInt(), HotelVendor);
    EXPECT_EQ(module->cdsResPass().recordCount(), 2);
    // The status is checked in the combo box as well as in the data set, because the editor stays
    // open and must show what was written.
    EXPECT_EQ(general().cbConfStatus->currentData().toInt(), 3);
    EXPECT_TRUE(window->RecordChanged());
}

TEST_F(ReservationSupplierTest, ReleasingTheInventoryTakesTheBookingsVendorOnceResolved)
{
    setReservation("INVENTORYINSTANCE_LINKNO", qint64(6101));
    openExisting();
    TPnrRescard pnr;
    supplierBooking(pnr, QStringLiteral("SMITH/ANN"), NoRateVendor, 0);
    // resolveTo is still 0, so the launcher refuses and the whole import is dropped, including the
    // release of the inventory link.
    window->SavePNR(pnr, true, 2, true);
    EXPECT_EQ(module->cdsResvtn().fieldByName("INVENTORYINSTANCE_LINKNO").asLargeInt(), 6101)
        << "an unresolved vendor imports nothing";

    // The same booking is saved a second time; the refusal did not alter it. Now the launcher
    // supplies a vendor, the link is cleared and, unlike with action 1, the reservation changes to
    // that vendor.
    launcher.resolveTo = NoRateVendor;
    window->SavePNR(pnr, true, 2, true);
    EXPECT_TRUE(module->cdsResvtn().fieldByName("INVENTORYINSTANCE_LINKNO").isNull());
    EXPECT_EQ(module->cdsResvtn().fieldByName("VENDOR_LINKNO").asLargeInt(), NoRateVendor);
}

} // namespace
