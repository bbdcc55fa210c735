/*
 * Checks where a reservation's totals come from: the tab's own amounts, the travelers' rows or the
 * itemized amounts, and which controls each source locks. A test usually prepares rows in `module`
 * first, opens the window so that it loads them, then works the widgets. Modal dialogs are driven
 * from a callback passed along with the action that opens them. Results are read from the tab,
 * from the module's rows or, after OK and `ApplyUpdates`, from the database. Fields and `Value()`
 * count in cents, while edit texts carry decimals, so 44000 corresponds to "440.00".
 */
#include "travelerpricingfixture.h"

#include "features/rescards/ui/tfmpassengerlist.h"
#include "features/rescards/ui/tfrreservationdelvitemizeamount.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "ui/cdslistview.h"

#include <QTest>

#include <gtest/gtest.h>

class ReservationPricingTest : public TravelerPricingFixture
{
protected:
    // Edits the first reservation row. The callback just assigns fields, as the edit and post
    // around it are done here. Call it before opening the window, so that the window loads the new
    // values.
    void setReservation(const std::function<void(DataSet &)> &write)
    {
        DataSet &res = module->cdsResvtn();
        res.first();
        res.edit();
        write(res);
        res.post();
    }

    /// Keeps only the first traveler row on the reservation.
    void keepOneTraveler()
    {
        DataSet &pass = module->cdsResvtnPass();
        // Removes a single row, so one traveler remains only if the reservation had two.
        pass.last();
        pass.deleteRow();
    }

    qint64 rowCents(int index, const char *column)
    {
        DataSet &pass = module->cdsResvtnPass();
        // Record numbers start at 1 while `index` starts at 0. The row stays current afterwards,
        // which lets a caller read its other fields directly.
        pass.setRecNo(index + 1);
        return pass.fieldByName(QLatin1String(column)).asAmount().toCents();
    }
};

TEST_F(ReservationPricingTest, arc_on_an_air_reservation_with_one_traveler_copies_the_amounts_times_the_count)
{
    makeAir(3, 2);
    setReservation([](DataSet &res) {
        res.fieldByName("TOTALBASE").setAsAmount(Currency::fromCents(10000));
        res.fieldByName("TOTALTAX").setAsAmount(Currency::fromCents(1000));
        // The fixture's 13 % and 10 % would not match the amounts set here, 10.00 tax and 8.00
        // commission on 100.00, so both percentages are zeroed.
        res.fieldByName("TOTALTAXPERCENT").setAsLargeInt(0);
        res.fieldByName("TOTALCOMMPERCENT").setAsLargeInt(0);
        res.fieldByName("TOTALCOMMISSION").setAsAmount(Currency::fromCents(800));
    });
    // Done before opening, so the window finds one traveler when ARC is clicked.
    keepOneTraveler();
    openExisting();
    TfrResvtnGeneral &tab = general();
    // Confirms the starting point, since the charged-as selection is expected to change with the
    // click.
    ASSERT_EQ(tab.cbChargedAs->currentData().toInt(), 3);

    tab.ckARC->click();

    // Each amount is doubled for the count of 2: 100.00 becomes 200.00, 10.00 becomes 20.00 and
    // 8.00 becomes 16.00.
    EXPECT_EQ(rowCents(0, "BASE"), 20000);
    EXPECT_EQ(rowCents(0, "TAX"), 2000);
    EXPECT_EQ(rowCents(0, "COMMISSION"), 1600);
    EXPECT_EQ(tab.edBase->Value(), 20000);
    EXPECT_EQ(tab.edTax->Value(), 2000);
    // The selection falls back to the first entry, while the tab now shows the full 200.00 held by
    // the traveler row.
    EXPECT_EQ(tab.cbChargedAs->currentIndex(), 0);
    EXPECT_TRUE(tab.FHasPassengerAmts);
    // With the amounts held by the traveler, the tab's base can no longer be typed over.
    EXPECT_FALSE(tab.edBase->isEnabled());
    // `isVisibleTo` asks whether the field would show if the tab did, so the result does not
    // depend on the tab being on screen.
    EXPECT_TRUE(tab.eValidal->isVisibleTo(&tab));
    EXPECT_FALSE(tab.cbResCurr->isEnabled());
}

TEST_F(ReservationPricingTest, arc_with_two_traveler_rows_copies_nothing_and_sums_them)
{
    makeAir(3, 2);
    // The rows add up to 150.00, unlike the fixture's base of 450.00, so the total reveals which
    // source was used.
    priceRow(0, [](DataSet &row) { row.fieldByName("BASE").setAsAmount(Currency::fromCents(10000)); });
    priceRow(1, [](DataSet &row) {
        row.fieldByName("BASE").setAsAmount(Currency::fromCents(5000));
        row.fieldByName("TAX").setAsAmount(Currency::fromCents(700));
    });
    openExisting();

    general().ckARC->click();

    EXPECT_EQ(rowCents(0, "BASE"), 10000);
    EXPECT_EQ(rowCents(1, "BASE"), 5000);
    // 100.00 + 50.00 for the base; the tax of 7.00 comes from the second row alone and must also
    // reach the first tax field on the taxes page.
    EXPECT_EQ(general().edBase->Value(), 15000);
    EXPECT_EQ(general().edTax->Value(), 700);
    EXPECT_EQ(window->frResMoreTaxes()->dTax1->Value(), 700);
}

TEST_F(ReservationPricingTest, unchecking_arc_clears_the_travelers_outside_air_and_rail)
{
    struct Case
    {
        const char *name;
        int category;
        bool rowsKept;
        // Whether the travelers' amounts remain in force after unchecking and keep the base
        // disabled.
        bool locked;
    };
    const Case cases[] = {{"cruise", 4, false, false}, {"air", 1, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the previous round must go before the module reloads the data beneath it;
        // in the first round the pointer is null and nothing happens. The reload also drops the
        // previous round's unsaved edits.
        delete window.data();
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        setReservation([&](DataSet &res) {
            res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(c.category);
            // Stored as issued through ARC so that the window opens with the box checked and the
            // click below unchecks it.
            res.fieldByName("ISSUEDTHROUGHARC").setAsString("Y");
        });
        priceRow(0, [](DataSet &row) {
            row.fieldByName("STARTTICKETNUMBER").setAsString("1234567890");
            row.fieldByName("BASE").setAsAmount(Currency::fromCents(10000));
        });
        openExisting();
        ASSERT_TRUE(general().ckARC->isChecked());
        ASSERT_TRUE(general().FHasPassengerAmts);

        general().ckARC->click();

        EXPECT_EQ(rowCents(0, "BASE"), c.rowsKept ? 10000 : 0);
        // Reads the current row, which is the first one because `rowCents(0, ...)` has just
        // positioned it. The two lines must stay in this order.
        EXPECT_EQ(module->cdsResvtnPass().fieldByName("STARTTICKETNUMBER").isNull(), !c.rowsKept);
        EXPECT_EQ(general().FHasPassengerAmts, c.locked);
        EXPECT_EQ(general().edBase->isEnabled(), !c.locked);
        EXPECT_FALSE(general().eValidal->isVisibleTo(&general()));
    }
}

TEST_F(ReservationPricingTest, travelers_button_opens_pricing_for_arc_air_and_rail_and_the_plain_list_otherwise)
{
    openExisting();
    TfrResvtnGeneral &tab = general();
    struct Case
    {
        const char *name;
        int category;
        bool arc;
        bool pricing;
    };
    const Case cases[] = {{"hotel", 2, false, false}, {"air", 1, false, true}, {"rail", 6, false, true},
                          {"cruise issued through ARC", 4, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Looks the category up by its code, since a position in the list need not equal the code.
        tab.cbTravelCat->setCurrentIndex(tab.cbTravelCat->findData(c.category));
        tab.ckARC->setChecked(c.arc);
        QString shown;
        // Queued before the click because the click does not return while the modal dialog is
        // open; the timer fires inside the dialog's event loop. Rejecting the dialog ends that
        // loop and lets the test go on.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            shown = modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        tab.bPassenger->click();
        // Air and rail lead to pricing without ARC, a cruise does so because of ARC, and the hotel
        // gets the plain list.
        EXPECT_EQ(shown, c.pricing ? "TfrmDataEntryListView" : "TfmPassengerList");
    }
}

TEST_F(ReservationPricingTest, itemizing_with_a_discount_seeds_the_first_item_below_the_base)
{
    openExisting();
    TfrResvtnExpandedFare *fare = window->frResExpFare();
    fare->cbAdjust->setCurrentIndex(2);
    // A discount of 10.00, set on the fare page before itemizing starts.
    fare->dAdjAmt->SetValue(1000);
    QString base;
    QString commission;
    QString total;
    whenShown<TfrmDataEntryListView>(
        [&](TfrmDataEntryListView &dialog) {
            // The cast is unchecked, so it relies on itemizing opening the dialog with this page.
            // The texts are copied out here because the page belongs to the dialog.
            auto &page = *static_cast<TfrReservationDELVItemizeAmount *>(dialog.frListView());
            base = page.edBase->text();
            commission = page.edComm->text();
            total = page.edTotalFare->text();
            dialog.reject();
        },
        [&] { general().btnItemizeClick(); });
    // The discount lowers both base and commission: 450.00 - 10.00 = 440.00 and 45.00 - 10.00 =
    // 35.00. The total of 508.50 equals the undiscounted base plus tax, 450.00 + 58.50.
    EXPECT_EQ(base, "440.00");
    EXPECT_EQ(commission, "35.00");
    EXPECT_EQ(total, "508.50");
}

TEST_F(ReservationPricingTest, itemized_totals_lock_the_amounts_and_a_loaded_itemized_reservation_keeps_them)
{
    openExisting();
    whenShown<TfrmDataEntryListView>(
        [&](TfrmDataEntryListView &dialog) {
            auto &page = *static_cast<TfrReservationDELVItemizeAmount *>(dialog.frListView());
            // The first item comes seeded with the tab's amounts.
            page.cbDescription->setEditText("Fare");
            // The first insert stores the seeded item of 450.00 with 45.00 commission. The reset
            // then clears the way for a second item of 30.00 with 3.00.
            page.btnInsert->click();
            page.btnReset->click();
            page.edBase->SetEditText("30.00");
            page.edComm->SetEditText("3.00");
            page.btnInsert->click();
            dialog.btnOk->click();
        },
        [&] { general().btnItemizeClick(); });
    EXPECT_EQ(module->cdsResvtnAmt().recordCount(), 2);
    EXPECT_EQ(general().edBase->Value(), 45000 + 3000);
    EXPECT_TRUE(window->WithItemize);
    // While items exist they determine the totals, so both the base and the ARC box are locked.
    EXPECT_FALSE(general().edBase->isEnabled());
    EXPECT_FALSE(general().ckARC->isEnabled());

    // OK hands the window's values to the module, and `ApplyUpdates` writes them to the database.
    // Loading again then shows that the itemized state is recovered from stored rows and not left
    // over from the first window.
    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(stored("TOTALBASE"), "48000");
    module->LoadResCard(rescardNo);
    module->cdsResvtn().first();
    openExisting();
    EXPECT_TRUE(window->WithItemize);
    EXPECT_FALSE(general().edBase->isEnabled());
    // A new base cannot recompute the itemized commission.
    general().edCommPercent->SetValue(5000);
    window->CalculateFromBase();
    EXPECT_EQ(general().edCommission->Value(), 4500 + 300);
}

TEST_F(ReservationPricingTest, three_priced_travelers_reach_the_database_with_the_reservation_totals)
{
    DataSet &travelers = module->cdsResPass();
    // Adds the traveler to the card only; the reservation keeps its two rows until the traveler
    // list below is confirmed.
    travelers.append();
    travelers.fieldByName("PASSLASTNAME").setAsString("SMITH");
    travelers.fieldByName("PASSFIRSTNAME").setAsString("CARL");
    travelers.fieldByName("PASSNAME").setAsString("SMITH/CARL");
    travelers.post();
    makeAir(0, 3);
    openExisting();
    // The third traveler joins the reservation through the traveler list.
    whenShown<TfmPassengerList>(
        [](TfmPassengerList &list) {
            // Items count from 0, so this ticks the third traveler.
            list.chPassengers->item(2)->setCheckState(Qt::Checked);
            list.btnOkClick();
        },
        [&] { general().EditTravelerList(); });
    // Stops here if the row is missing, because the loop below selects three rows.
    ASSERT_EQ(module->cdsResvtnPass().recordCount(), 3);

    const char *bases[] = {"100.00", "200.00", "300.50"};
    whenShown<TfrmDataEntryListView>(
        [&](TfrmDataEntryListView &dialog) {
            TfrReservationDELVPassengers &page = pricingPage(dialog);
            for (int i = 0; i < 3; ++i) {
                // Select, fill and update belong together for each row: the update stores the
                // typed values in the selected row before the next one is selected.
                page.listview->SelectRow(i);
                page.edBase->SetEditText(QLatin1String(bases[i]));
                page.edTax->SetEditText("10.00");
                page.edComm->SetEditText("5.00");
                page.cbFareCode->setEditText("Y");
                page.btnUpdate->click();
            }
            dialog.btnOk->click();
        },
        [&] { general().bPassenger->click(); });

    TfrResvtnGeneral &tab = general();
    // 100.00 + 200.00 + 300.50 = 600.50; tax is 3 x 10.00 and commission 3 x 5.00.
    EXPECT_EQ(tab.edBase->Value(), 60050);
    EXPECT_EQ(tab.edTax->Value(), 3000);
    EXPECT_EQ(tab.edCommission->Value(), 1500);
    EXPECT_TRUE(tab.FHasPassengerAmts);
    EXPECT_EQ(tab.gPassengers->count(), 3);
    EXPECT_EQ(tab.eNoPax->Value(), 3);
    EXPECT_EQ(window->frResExpFare()->cbFareCode->currentText(), "Y");

    window->bOK->click();
    module->ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(stored("TOTALBASE"), "60050");
    EXPECT_EQ(stored("TOTALTAX"), "3000");
    EXPECT_EQ(stored("TOTALCOMMISSION"), "1500");
    // The inner query sorts by amount, so the comparison does not depend on the order in which the
    // rows were stored.
    EXPECT_EQ(value(QStringLiteral("select list(BASE, ',') from (select BASE from RESRVTNPASSENGERS "
                                   "where RESERVATION_LINKNO = %1 order by BASE)")
                        .arg(reservationNo))
                  .toString(),
              "10000,20000,30050");
    // Counts the rows that meet all the conditions at once; a single traveler with a wrong tax,
    // commission or fare code would bring the result below 3.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESRVTNPASSENGERS where RESERVATION_LINKNO = %1 "
                                   "and TAX = 1000 and COMMISSION = 500 and FARECODE = 'Y'")
                        .arg(reservationNo))
                  .toInt(),
              3);
}

TEST_F(ReservationPricingTest, cancelled_pricing_leaves_the_amounts_and_keeps_the_sort_order)
{
    makeAir();
    openExisting();
    seedProviders();
    // Taken before the dialog opens, as the reference for what cancelling has to preserve.
    const QStringList providersBefore = providerTravelers();
    whenShown<TfrmDataEntryListView>(
        [&](TfrmDataEntryListView &dialog) {
            TfrReservationDELVPassengers &page = pricingPage(dialog);
            page.listview->SortBy = {-16, 0, 0, 0, 0};
            page.listview->SelectRow(0);
            page.btnDelete->click();
            // Set before Cancel is clicked, because the question is asked and answered during that
            // click.
            messages.closeAnswer = QMessageBox::No;
            dialog.btnCancel->click();
        },
        [&] { general().bPassenger->click(); });
    // The row deleted in the dialog is still on the reservation, and the providers and the base of
    // 450.00 are unchanged.
    EXPECT_EQ(module->cdsResvtnPass().recordCount(), 2);
    EXPECT_EQ(providerTravelers(), providersBefore);
    EXPECT_EQ(general().edBase->Value(), 45000);
    // The sort order is the one thing that survives cancelling: the value set on the dialog's list
    // is carried back to the tab.
    EXPECT_EQ(general().FPassengerSort[0], -16);
}
