/*
 * Checks what a supplier's booking status does to a reservation that is already stored. A test
 * opens the fixture's reservation, update() runs the wizard on a booking made by booking(), and
 * saveAll() writes the result so that stored() can read it back. The wizard reaches the editor
 * window through a ReservationBookingTarget, so a change sits in the module's dataset until it is
 * saved.
 */
#include "features/rescards/ui/reservationfixture.h"

#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/ui/tfmtidewiregetupdate.h"
#include "features/rescards/ui/supplierbookingtargets.h"

#include <gtest/gtest.h>

/// The res card module's neighbours as the program gives them: the real defaults module and one login.
class TargetRescardServices final : public RescardClientServices
{
public:
    explicit TargetRescardServices(TDMAppServerClient *connection)
        : m_defaults(CreateClientDM<TdmNewRescardDefaultClient>(connection))
    {
    }
    bool RescardReminderExists(qint64, const QDateTime &, const QString &, bool, bool, const QTime &) override
    {
        return false;
    }
    TdmNewRescardDefaultClient &dmNewRescardDefault() override { return *m_defaults; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    // Leaves the settings and the dataset as they were passed in.
    void GetBranchItinInvoiceDefaults(int, qint64, TResInvSettings &, DataSet &) override {}

private:
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
};

/// The update wizard writing a supplier's current booking into the fixture's open reservation.
class TidewireReservationTarget : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        RegisterSuppliersClient();
        m_cache = makeCache();
        // Needs the connection of m_factory, so the base SetUp has to run first.
        m_services = std::make_unique<TargetRescardServices>(m_factory->dmDBConnection());
        // The module gets a plain pointer; m_services keeps the ownership.
        module->SetServices(m_services.get());
    }

    void TearDown() override
    {
        // The window and the module go before the services they use.
        delete window.data();
        // Clears the module's pointer before the object behind it is destroyed.
        module->SetServices(nullptr);
        m_services.reset();
        ReservationFixture::TearDown();
    }

    /// The reservation saved from its editor, and the res card that holds it.
    void saveAll()
    {
        // A fatal failure here leaves saveAll() but not the test that called it; ApplyUpdates is
        // skipped and the caller's checks on stored() still run.
        ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
        module->ApplyUpdates(QStringLiteral("Res Card"));
    }

    // The tests vary just the status. H123 is also the number update() gives the wizard, so both
    // name the same booking.
    static std::unique_ptr<TPnrRescard> booking(const QString &status)
    {
        auto pnr = std::make_unique<TPnrRescard>();
        TPnrPassenger &traveler = pnr->Passengers.add();
        traveler.Name = QStringLiteral("SMITH/ANN");
        traveler.LastName = QStringLiteral("SMITH");
        traveler.FirstName = QStringLiteral("ANN");
        traveler.PassNo = -1;
        TPnrReservation &reservation = pnr->Reservations.add();
        reservation.ResType = 1;
        reservation.VendorNo = HotelVendor;
        reservation.VendorName = QStringLiteral("GRAND HOTEL");
        reservation.ConfirmationNumber = QStringLiteral("H123");
        reservation.Status = status;
        reservation.BookingStatus = status;
        reservation.TotalBase = 30000;
        return pnr;
    }

    /// The wizard as the reservation's Tide Wire button opens it for a generic provider, updating at once.
    void update(const QString &status)
    {
        // Declared before the wizard that refers to it, so it is destroyed after the wizard.
        ReservationBookingTarget target(*window);
        TfmTidewireGetUpdate wizard(*m_cache, target);
        wizard.Posts().LP.ProviderNo = 1;
        wizard.Posts().LP.IsGeneric = true;
        wizard.Posts().ConfirmationNo = QStringLiteral("H123");
        // Ownership of the booking moves to the wizard, which then has something to write when
        // UpdateClick runs.
        wizard.SetHeldBooking(booking(status));
        wizard.UpdateClick();
    }

    std::unique_ptr<TargetRescardServices> m_services;
};

TEST_F(TidewireReservationTarget, a_cancelled_supplier_booking_marks_the_stored_reservation_cancelled)
{
    openExisting();
    update(QStringLiteral("Cancelled"));
    EXPECT_TRUE(window->VAXCancelled);
    // The cancelled status, 3, is already in the dataset before anything is saved; the check after
    // saveAll() shows that it reaches the database too.
    EXPECT_EQ(module->cdsResvtn().fieldByName("RESCONFSTATUS_LINKNO").asLargeInt(), 3);
    saveAll();
    EXPECT_EQ(stored("RESCONFSTATUS_LINKNO"), QStringLiteral("3"));
}

TEST_F(TidewireReservationTarget, a_confirmed_supplier_booking_keeps_the_reservation_live)
{
    openExisting();
    update(QStringLiteral("Confirmed"));
    EXPECT_FALSE(window->VAXCancelled);
    saveAll();
    // A confirmed booking ends with status 2 where a cancelled one ends with 3.
    EXPECT_EQ(stored("RESCONFSTATUS_LINKNO"), QStringLiteral("2"));
    EXPECT_EQ(stored("CONFIRMATIONNUMBER"), QStringLiteral("H123"));
}
