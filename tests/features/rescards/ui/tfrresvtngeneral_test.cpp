/*
 * Checks the General tab of a reservation: how the travel category shapes the charged-as list and
 * the unit fields, what a vendor brings with it, and when status, host and invoicing lock or clear
 * something. Tests act on the widgets and emit the signals a user's action would cause. Results
 * are read from the widgets, from the module's dataset after bOK, or from the database after
 * ApplyUpdates(). Several tests reload the card between rounds to start again from stored data.
 */
#include "reservationfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

class ReservationGeneralTab : public ReservationFixture
{
protected:
    // Pairs the stored number with its caption, as in "3:Per Person", so a right caption on a
    // wrong number is noticed too.
    QStringList chargedAsItems()
    {
        QStringList items;
        for (int i = 0; i < general().cbChargedAs->count(); ++i)
            items << QStringLiteral("%1:%2").arg(general().cbChargedAs->itemData(i).toInt()).arg(
                general().cbChargedAs->itemText(i));
        return items;
    }

    // Acts like a choice by the user: setCurrentIndex() alone does not emit activated(), so the
    // signal is sent afterwards with the new index.
    void chooseCategory(int category)
    {
        QComboBox *box = general().cbTravelCat;
        box->setCurrentIndex(box->findData(category));
        emit box->activated(box->currentIndex());
    }
};

TEST_F(ReservationGeneralTab, CategoriesComeInTheirListOrder)
{
    openNew();
    QStringList order;
    for (int i = 0; i < general().cbTravelCat->count(); ++i)
        order << QStringLiteral("%1 %2").arg(general().cbTravelCat->itemText(i)).arg(
            general().cbTravelCat->itemData(i).toInt());
    // The expected order is neither by number nor by name: Rail 6 comes before Tour 5, and Service
    // Fee 9 before Transportation 7.
    EXPECT_EQ(order, (QStringList{"Air 1", "Hotel 2", "Car 3", "Cruise 4", "Insurance 8", "Miscellaneous 10",
                                  "Rail 6", "Tour 5", "Service Fee 9", "Transportation 7"}));
}

TEST_F(ReservationGeneralTab, TheChargedAsListAndCountsFollowTheCategory)
{
    struct Case
    {
        int category;
        QStringList items;
        const char *unitsLabel; ///< nullptr: the units edit is hidden
        const char *durationLabel;
    };
    // A number keeps its meaning across the categories: 1 per day or night, 2 per unit, 3 per
    // person. Only the captions change, and entries that do not apply are left out: Cruise has no
    // 1, while Air, Rail and Tour have neither 1 nor 2 and hide the units.
    const Case cases[] = {
        {TfrResvtnGeneral::Air, {"0: ", "3:Per Person"}, nullptr, "Duration"},
        {TfrResvtnGeneral::Rail, {"0: ", "3:Per Person"}, nullptr, "Duration"},
        {TfrResvtnGeneral::Tour, {"0: ", "3:Per Person"}, nullptr, "Duration"},
        {TfrResvtnGeneral::Hotel, {"0: ", "1:Per Night", "2:Per Room", "3:Per Person"}, "No. of Rooms",
         "No. of Nights"},
        {TfrResvtnGeneral::Car, {"0: ", "1:Per Day", "2:Per Car", "3:Per Person"}, "No. of Cars", "Duration"},
        {TfrResvtnGeneral::Cruise, {"0: ", "2:Per Cabin", "3:Per Person"}, "No. of Cabins", "Duration"},
        {TfrResvtnGeneral::Transportation, {"0: ", "1:Per Day", "2:Per Unit", "3:Per Person"}, "No. of Units",
         "Duration"},
        {TfrResvtnGeneral::Insurance, {"0: ", "1:Per Day", "2:Per Policy", "3:Per Person"}, "No. of Policies",
         "Duration"},
        {TfrResvtnGeneral::ServiceFee, {"0: ", "1:Per Day", "2:Per Unit", "3:Per Person"}, "No. of Units",
         "Duration"},
        {TfrResvtnGeneral::Miscellaneous, {"0: ", "1:Per Day", "2:Per Unit", "3:Per Person"}, "No. of Units",
         "Duration"},
    };
    openExisting();
    // Gives the units a value that stays in the edit while it is hidden, which makes the null
    // check at the end meaningful.
    general().eNoUnit->SetValue(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        chooseCategory(c.category);
        EXPECT_EQ(chargedAsItems(), c.items);
        // The list is rebuilt for the category, and the choice goes back to the first entry.
        EXPECT_EQ(general().cbChargedAs->currentIndex(), 0);
        // isHidden() tells whether the edit itself was hidden, whatever the state of the tab
        // around it.
        EXPECT_EQ(!general().eNoUnit->isHidden(), c.unitsLabel != nullptr);
        if (c.unitsLabel) {
            EXPECT_EQ(general().lNoUnit->text(), QLatin1String(c.unitsLabel));
        }
        EXPECT_EQ(general().lDuration->text(), QLatin1String(c.durationLabel));
        EXPECT_FALSE(general().eNoPax->isHidden());
        EXPECT_EQ(general().lNoPax->text(), "No. of Travelers");
    }
    // The units edit is hidden under Air: its number is not written.
    chooseCategory(TfrResvtnGeneral::Air);
    // The edit may still hold the 5, but under Air the record must get null for the units.
    // CHARGEDAS gets 0, the data of the first entry.
    window->bOK->click();
    EXPECT_TRUE(module->cdsResvtn().fieldByName("NOOFUNITS").isNull());
    EXPECT_EQ(module->cdsResvtn().fieldByName("CHARGEDAS").asLargeInt(), 0);
}

TEST_F(ReservationGeneralTab, ChoosingAVendorSetsTheCommissionRateAndItsCategory)
{
    // Rates are in hundredths of a percent, so 1000 is 10.00 %. A windowDefaultRate of -1 means
    // that there is no default.
    struct Case
    {
        const char *name;
        bool filterByCategory;
        int windowDefaultRate;
        qint64 vendor;
        qint64 commPercent;
        int windowRateAfter;
        int category;
    };
    // The vendor's own rate wins over the default and replaces it: 800 becomes 1000. Without a
    // rate the default is used, and without either the edit shows 0 while the window keeps -1. A
    // rate of 0 is a real rate and overwrites the 800. The vendor's category is taken over only
    // while the list is not filtered by category.
    const Case cases[] = {
        {"hotel switches Air to Hotel", false, 800, HotelVendor, 1000, 1000, TfrResvtnGeneral::Hotel},
        {"filtered: Air stays", true, 800, HotelVendor, 1000, 1000, TfrResvtnGeneral::Air},
        {"no rate takes the default", false, 800, NoRateVendor, 800, 800, TfrResvtnGeneral::Air},
        {"no rate and no default", false, -1, NoRateVendor, 0, -1, TfrResvtnGeneral::Air},
        {"rate 0 zeroes it", false, 800, ZeroRateVendor, 0, 0, TfrResvtnGeneral::Air},
    };
    TNewRescardDefaults defaults;
    // The context points at the local object, so the fields changed in the loop apply to the next
    // openNew().
    context.newRescardDefaults = &defaults;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults.FilterVenProf = c.filterByCategory;
        defaults.TravelCategory = TfrResvtnGeneral::Air;
        openNew();
        // A start at Air is what makes the switch to Hotel, or its absence, visible.
        ASSERT_EQ(general().GetReservationTravelCategoryNo(), TfrResvtnGeneral::Air);
        window->VendorCommissionRate = c.windowDefaultRate;
        general().edCommPercent->SetValue(0);
        // As a pick from the vendor list (which the filter has already limited).
        general().vlVendor->SetProfileNameAndNo(QStringLiteral("VENDOR %1").arg(c.vendor), c.vendor);
        EXPECT_EQ(general().edCommPercent->Value(), c.commPercent);
        EXPECT_EQ(window->VendorCommissionRate, c.windowRateAfter);
        EXPECT_EQ(general().GetReservationTravelCategoryNo(), c.category);
        if (c.category == TfrResvtnGeneral::Hotel) {
            // "Per Night" appears under Hotel alone, so the charged-as list has followed the
            // category.
            EXPECT_EQ(general().cbChargedAs->itemText(1), "Per Night");
        }
        // Drops the entry: the changed flag is cleared before closing, and loading the card again
        // brings the next case back to the stored data.
        window->SetRecordChanged(false);
        window->close();
        module->LoadResCard(rescardNo);
    }
}

TEST_F(ReservationGeneralTab, AValidatingAirlineCodeFindsTheAirlineVendor)
{
    openNew();
    general().ckARC->setChecked(true);
    general().eValidal->setVisible(true);
    // Typed in lower case on purpose: the code must still find the airline.
    general().eValidal->setText("ac");
    // setText() does not emit editingFinished(), so the lookup has to be started by hand.
    emit general().eValidal->editingFinished();
    EXPECT_EQ(general().vlVendor->Value(), Airline);
    EXPECT_EQ(general().vlVendor->text(), "AIR CANADA");
}

TEST_F(ReservationGeneralTab, QuotedOnAReservationWithInventoryAsksBeforeFreeingIt)
{
    // The reservation's only inventory link sits on one traveler.
    DataSet &res = module->cdsResvtn();
    res.edit();
    res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(TfrResvtnGeneral::Cancelled);
    res.post();
    module->cdsResvtnPass().first();
    module->cdsResvtnPass().edit();
    module->cdsResvtnPass().fieldByName("INVENTORYINSTANCE_LINKNO").setAsLargeInt(77);
    module->cdsResvtnPass().post();
    // Stored and loaded again, so that the window meets the cancelled status and the inventory
    // link as data from the database.
    module->ApplyUpdates(QStringLiteral("Res Card"));
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    const QString question = "This will free the Inventory attached to this Reservation. Do you want to continue?";

    openExisting();
    // The answer is set before the signal is emitted, because the question is asked while that
    // signal is handled.
    messages.yes = false;
    QComboBox *status = general().cbConfStatus;
    status->setCurrentIndex(0);
    emit status->activated(0);
    EXPECT_EQ(messages.shown, QStringList{question});
    // After a No the box shows Confirmed instead of the Quoted just chosen, and the flag for
    // freeing the inventory stays off.
    EXPECT_EQ(status->currentText(), "Confirmed");
    EXPECT_FALSE(general().UnlinkInventory);
    // The first round is discarded and the card loaded again, so the second starts with the link
    // still in place.
    window->SetRecordChanged(false);
    window->close();
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();

    messages.shown.clear();
    messages.yes = true;
    openExisting();
    status = general().cbConfStatus;
    status->setCurrentIndex(0);
    emit status->activated(0);
    EXPECT_EQ(messages.shown, QStringList{question});
    // Saying Yes only sets a flag on the tab. The link itself is gone from the table after bOK and
    // ApplyUpdates(), which the count of 0 at the end confirms.
    EXPECT_TRUE(general().UnlinkInventory);
    EXPECT_FALSE(general().cbInvoiceOutKSP->isEnabled());
    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(stored("RESCONFSTATUS_LINKNO"), "1");
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = %1 and "
                                   "INVENTORYINSTANCE_LINKNO is not null")
                        .arg(reservationNo))
                  .toLongLong(),
              0);
}

TEST_F(ReservationGeneralTab, HostIsNullWhenNoneOrTheEmptyEntryIsChosen)
{
    run("insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO) values (5, 'SABRE', 1)");
    auto hosts = CreateClientDM<TdmHomeHostClient>(m_factory->dmDBConnection());
    hosts->LoadHomeHosts();
    // Set before the window opens, which then shows the host box with the loaded entries.
    context.homeHosts = hosts.get();
    openExisting();
    EXPECT_FALSE(general().cbHost->isHidden());
    // Three states matter here: -1 is no choice, 0 the empty entry and 1 the host SABRE. Both -1
    // and 0 must be stored as null.
    EXPECT_EQ(general().cbHost->currentIndex(), -1);
    // Nothing was edited, so the flag is raised by hand to make bOK write the record.
    window->SetRecordChanged(true);
    window->bOK->click();
    EXPECT_TRUE(module->cdsResvtn().fieldByName("HOMEHOST_LINKNO").isNull());

    openExisting();
    general().cbHost->setCurrentIndex(1);
    window->bOK->click();
    EXPECT_EQ(module->cdsResvtn().fieldByName("HOMEHOST_LINKNO").asLargeInt(), 5);
    openExisting();
    EXPECT_EQ(general().cbHost->currentText(), "SABRE");
    // Replaces a stored 5 by the empty entry, so this null is a real change and not merely a field
    // that was left alone.
    general().cbHost->setCurrentIndex(0);
    window->bOK->click();
    EXPECT_TRUE(module->cdsResvtn().fieldByName("HOMEHOST_LINKNO").isNull());
}

TEST_F(ReservationGeneralTab, AnInvoicedReservationLocksArcAndInvoicedOutside)
{
    openExisting();
    EXPECT_FALSE(general().Invoiced);
    EXPECT_TRUE(general().ckARC->isEnabled());
    EXPECT_TRUE(general().cbInvoiceOutKSP->isEnabled());
    window->close();

    // A booking that points at the reservation is what makes it count as invoiced. The window was
    // closed before and is opened again after the insert, so that it reads the new state.
    run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) "
                       "values (1, %1, 50000, 1)")
            .arg(reservationNo));
    openExisting();
    EXPECT_TRUE(general().Invoiced);
    EXPECT_FALSE(general().ckARC->isEnabled());
    EXPECT_FALSE(general().cbInvoiceOutKSP->isEnabled());
}
