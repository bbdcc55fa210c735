/*
 * Writes an imported booking into an open res card window and checks the header, the travelers,
 * the reservation and the extra fields, first in the window and then in the database. airBooking()
 * supplies the same booking each time, and SavePNR or the import command of the reservations tab
 * writes it. ScriptedPnrServices replaces the registered PNR services while it exists, so the
 * tab's commands can be run without a real import dialog. As in the window itself, an import stays
 * in the datasets until ApplyAndRefresh.
 */
#include "rescardwindowfixture.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/client/rescardpnrservices.h"
#include "features/rescards/ui/tfrresreservations.h"
#include "ui/veloredits.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// A booking of one air reservation for ANN SMITH and a new traveler, with remarks, a locator and two values.
TPnrRescard airBooking()
{
    TPnrRescard booking;
    booking.RecordLocator = QStringLiteral("PNR777");
    booking.AgentRemarks = QStringLiteral("SEAT 2A");
    // ANN SMITH is also a traveler of the res card's profile and CARL JONES is not, so an import
    // has to match the one and add the other.
    for (const auto &[last, first, no] : {std::tuple{"SMITH", "ANN", 1}, {"JONES", "CARL", 2}}) {
        TPnrPassenger &p = booking.Passengers.add();
        p.LastName = QString::fromLatin1(last);
        p.FirstName = QString::fromLatin1(first);
        p.Name = p.LastName + u'/' + p.FirstName;
        p.LNameNo = no;
        p.FNameNo = 1;
        // Combines the two name numbers: ANN gets 1 * 10 + 1 = 11 and CARL 2 * 10 + 1 = 21. The
        // amounts added in ImportPnr use the same 11 to refer to ANN.
        p.AbsNameNo = no * 10 + 1;
        p.PassNo = -1;
    }
    TPnrReservation &r = booking.Reservations.add();
    r.ResType = 0;
    r.VendorName = QStringLiteral("Sky Air");
    r.ConfirmationNumber = QStringLiteral("CONF1");
    r.RecordLocator = QStringLiteral("PNR777");
    r.Status = QStringLiteral("HK");
    // The trip dates of the res card are taken from these, so the tests expect the trip to start
    // on 1 June 2026.
    r.StartDate = QDate(2026, 6, 1);
    r.EndDate = QDate(2026, 6, 15);
    r.TotalBase = 100000;
    // Number 12 is linked to the category that SetUp adds. Number 99 has no category, and its
    // value must not be stored.
    for (const auto &[udidNo, value] : {std::pair{12, "CC-40"}, std::pair{99, "NOBODY"}}) {
        TPnrUdid &udid = booking.UDIDs.add();
        udid.UdidNo = udidNo;
        udid.UnitValue = QString::fromLatin1(value);
    }
    return booking;
}

} // namespace

/// An imported booking written into the open res card window.
class RescardSavePnrTest : public RescardWindowFixture
{
protected:
    static constexpr int CostCentreCategory = 9;

    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // The category has to be complete before it is handed over, since the move gives it to the
        // list. Its link to UDID 12 is what leads the booking's value "CC-40" to it.
        auto category = std::make_unique<TRescardMoreFieldCat>(CostCentreCategory);
        category->SetCategoryName(QStringLiteral("Cost Centre"));
        category->SetIsActive(true);
        category->SetUDIDLink(12);
        moreFieldCats.Add(std::move(category));
    }

    qint64 savedRescardWith(const QString &locator, const QString &remarks)
    {
        const qint64 no = savedRescard();
        // Written directly to the database, so it must happen before the window is opened and
        // reads the row.
        run(QStringLiteral("update RESCARD set TRIPLOCATOR = '%1', AGENTREMARKS = '%2' where RESCARDNO = %3")
                .arg(locator, remarks)
                .arg(no));
        return no;
    }

    static QString rowText(TfmRescard *form, const char *column)
    {
        // Reads the dataset's row and not the control, so a test can check that the two agree.
        return form->dmRes().GetMainQueryDataset().fieldByName(QLatin1String(column)).asString();
    }
};

TEST_F(RescardSavePnrTest, the_header_keeps_a_filled_locator_and_joins_the_remarks_without_separator)
{
    struct Case
    {
        const char *what;
        const char *storedLocator;
        bool windowChanged;
        const char *locator;
        const char *remarks;
    };
    // The stored remarks are "Call back", two blanks and a line break. An unchanged window drops
    // these trailing characters, so "SEAT 2A" follows directly, while a changed one keeps them.
    // The locator PNR777 is taken only where none was stored.
    const Case cases[] = {
        {"empty locator, unchanged window", "", false, "PNR777", "Call backSEAT 2A"},
        {"filled locator, unchanged window", "KEEP1", false, "KEEP1", "Call backSEAT 2A"},
        // A window being edited takes its remarks as they stand, blanks included.
        {"filled locator, changed window", "KEEP1", true, "KEEP1", "Call back  \nSEAT 2A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 no = savedRescardWith(QLatin1String(c.storedLocator), QStringLiteral("Call back  \n"));
        TfmRescard *form = open(no);
        // Must be set before SavePNR, which treats the existing remarks differently in a changed
        // window.
        form->SetRecordChanged(c.windowChanged);
        TPnrRescard booking = airBooking();
        form->SavePNR(booking, true);
        EXPECT_EQ(form->edTripLocator->text(), QLatin1String(c.locator));
        EXPECT_EQ(rowText(form, "TRIPLOCATOR"), QLatin1String(c.locator));
        EXPECT_EQ(rowText(form, "AGENTREMARKS"), QLatin1String(c.remarks));
        EXPECT_TRUE(form->RecordChanged());
        // The import marked the window as changed. The mark is taken back so that the window
        // closes without pending changes.
        form->SetRecordChanged(false);
        form->close();
    }
}

TEST_F(RescardSavePnrTest, a_booking_imported_into_a_new_res_card_keeps_its_later_end_date_and_ticked_addresses)
{
    TfmRescard *form = createNew();
    // Later than the booking's end on 15 June, so the import must leave it alone.
    form->dTripEndDate->SetDate(QDate(2026, 7, 31));
    TPnrRescard booking = airBooking();
    form->SavePNR(booking, true);
    // The start date comes from the reservation and is locked, while the end date, which goes
    // beyond the booking, stays open for editing.
    EXPECT_EQ(form->dTripStartDate->Date(), QDate(2026, 6, 1));
    EXPECT_FALSE(form->dTripStartDate->isEnabled());
    EXPECT_EQ(form->dTripEndDate->Date(), QDate(2026, 7, 31)) << "the booking ends earlier";
    EXPECT_TRUE(form->dTripEndDate->isEnabled());
    for (QCheckBox *box : {form->ckUseProfShipTo, form->ckUseProfBillTo})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    // While the profile's address is used, the ship-to text cannot be edited.
    EXPECT_TRUE(form->mmShipTo->isReadOnly());
}

TEST_F(RescardSavePnrTest, importing_twice_adds_nothing_and_only_linked_values_are_written)
{
    const qint64 no = savedRescard();
    // The second pass opens the same res card again and meets the rows stored by the first.
    // Travelers, the reservation and the value must be recognized, or the counts below would grow.
    for (int import = 1; import <= 2; ++import) {
        SCOPED_TRACE(import);
        TfmRescard *form = open(no);
        TPnrRescard booking = airBooking();
        form->SavePNR(booking, true);
        EXPECT_EQ(form->gPassengers->count(), 3); // ANN and BEN of the profile, CARL from the booking
        // The trip dates follow the confirmed reservation and are locked.
        EXPECT_EQ(form->dTripStartDate->Date(), QDate(2026, 6, 1));
        EXPECT_FALSE(form->dTripStartDate->isEnabled());
        // Without this the second import would not find the first one in the database.
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->close();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1").arg(no)).toLongLong(), 3);
    // A reservation that was not recognized on the second import would make this 2.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no)).toLongLong(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION r join RESRVTNPASSENGERS p on "
                                   "p.RESERVATION_LINKNO = r.RESERVATIONNO where r.RESCARD_LINKNO = %1")
                        .arg(no))
                  .toLongLong(),
              2)
        << "the booking's two passengers travel on it, once each";
    // UDID 12 reaches its category; nothing links UDID 99.
    EXPECT_EQ(value(QStringLiteral("select list(RESCARDMOREFIELDCAT_LINKNO || '=' || FIELDVALUE) from "
                                   "RESCARDMOREFIELD where RESCARD_LINKNO = %1")
                        .arg(no))
                  .toString(),
              QStringLiteral("9=CC-40"));
}

/// The PNR features as they register themselves: the import dialog reads `booking`, the builder records its calls.
class ScriptedPnrServices final : public RescardPnrServices
{
public:
    // Registers itself for as long as it exists and remembers the services it replaces, which the
    // destructor restores.
    ScriptedPnrServices() : m_previous(SetInstance(this)) {}
    ~ScriptedPnrServices() override { SetInstance(m_previous); }

    Import ImportPnr(QWidget *, TdmRescardClient &, TPnrRescard &pnr) override
    {
        ++imports;
        // The booking is filled in even when the import is refused, so the test shows that the
        // caller goes by the result and not by the content.
        pnr = airBooking();
        if (namesOwn) {
            // The importer read which traveler flies on the reservation: Ann alone.
            TPnrResPassengerAmount &amount = pnr.Reservations.at(0).ResPassengerAmounts.add();
            amount.LName = QStringLiteral("SMITH");
            amount.FName = QStringLiteral("ANN");
            amount.LNameNo = 1;
            amount.FNameNo = 1;
            amount.AbsNameNo = 11;
            amount.Base = 100000;
        }
        // The second value tells the caller that the reservations name their own travelers, and it
        // matches whether the amount above was added.
        return {accept, namesOwn, false};
    }
    void MergeToPnr(QWidget *, qint64 profileNo, const QString &profileType, qint64 invoiceNo) override
    {
        merges << QStringLiteral("%1 %2 %3").arg(profileNo).arg(profileType).arg(invoiceNo);
    }

    bool accept = true;
    /// The importer names each reservation's own travelers.
    bool namesOwn = false;
    int imports = 0;
    QStringList merges;

private:
    RescardPnrServices *m_previous;
};

TEST_F(RescardSavePnrTest, the_pnr_commands_of_the_reservations_tab_follow_the_registered_pnr_services)
{
    const qint64 no = savedRescard();
    // Reads the four actions and then the button into one text, so a single comparison covers all
    // five.
    auto entries = [](TfrResReservations *tab) {
        QStringList on;
        for (QAction *action : {tab->miBtnMergeToPNR, tab->miBtnPNRImport, tab->miMergeToPNR, tab->miPNRImport})
            on << QString::fromUtf16(action->isEnabled() ? u"on" : u"off");
        on << QString::fromUtf16(tab->btnPNR->isEnabled() ? u"on" : u"off");
        return on.join(u' ');
    };
    {
        TfmRescard *form = open(no);
        // This window is opened and closed before any services are registered. The next one is
        // opened after that, so its commands are enabled.
        EXPECT_EQ(entries(form->ReservationsTab()), "off off off off off");
        form->close();
    }
    ScriptedPnrServices services;
    TfmRescard *form = open(no);
    TfrResReservations *tab = form->ReservationsTab();
    EXPECT_EQ(entries(tab), "on on on on on");

    tab->miBtnMergeToPNR->trigger();
    EXPECT_EQ(services.merges, QStringList{"100 I -1"});

    // A refused import must leave no reservation behind and must not mark the res card as changed.
    services.accept = false;
    tab->miPNRImport->trigger();
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 0);
    EXPECT_FALSE(form->RecordChanged());

    services.accept = true;
    tab->miBtnPNRImport->trigger();
    // Counts both calls, the refused one from one menu and the accepted one from the other, so
    // both commands reach the same service.
    EXPECT_EQ(services.imports, 2);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    ASSERT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
    EXPECT_EQ(form->dmRes().cdsResvtn().fieldByName("CONFIRMATIONNUMBER").asString(), "CONF1");
    EXPECT_EQ(form->gPassengers->count(), 3);
    EXPECT_TRUE(form->RecordChanged());
    // The flag must be down again once the import is over.
    EXPECT_FALSE(form->dmRes().IsPNRImport);
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(value(QStringLiteral("select CONFIRMATIONNUMBER from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                  .toString(),
              "CONF1");
}

TEST_F(RescardSavePnrTest, an_imported_reservation_carries_every_traveler_unless_its_importer_names_its_own)
{
    ScriptedPnrServices services;
    for (const bool namesOwn : {false, true}) {
        SCOPED_TRACE(namesOwn);
        services.namesOwn = namesOwn;
        // Each pass gets a new res card, so the count of one reservation does not include the one
        // from the pass before.
        TfmRescard *form = open(savedRescard());
        form->ReservationsTab()->miPNRImport->trigger();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
        ASSERT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
        // By default both travelers of the booking, ANN and CARL, are on the reservation. When the
        // importer names its own, only ANN is, which gives 1.
        EXPECT_EQ(form->dmRes().cdsResvtn().fieldByName("NOOFPAX").asInteger(), namesOwn ? 1 : 2);
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->close();
    }
}
