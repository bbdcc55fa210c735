/*
 * Drives the detail area of the inventory window with real clicks and key presses and checks the
 * controls, the recorded messages and the database rows behind them. Fixed rows 6601 to 6603 are
 * seeded by SQL, the window is opened over them, and edits go from the controls into the detail by
 * Insert or Update and from there into the database by Apply. Questions are answered from a preset
 * `answer`, so it has to be set before the click that raises them. Dialogs that block are handled
 * by a callback registered with `whenModal` before the click that opens them. The re-allocation
 * dialog is also tested alone, without a database.
 */
#include "inventorywindowfixture.h"

#include "features/inventory/model/inventorycolumns.h"

#include "data/dataset/field.h"
#include "features/inventory/ui/tfminventoryalloc.h"
#include "features/inventory/ui/tfrinvtrygroups.h"
#include "features/profiles/ui/tfmgroupitem.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "ui/veloredits.h"
#include "shell/modaldriver.h"

#include <QTableWidget>

namespace {

// Both texts are compared whole with what the message presenter recorded, so they must follow the
// window's wording to the letter.
const QString Abandon = QStringLiteral("Detail record has been changed. Abandon changes?");
const QString LostValues = QStringLiteral("Some detail record field values will lost when changing Travel Category. Continue anyway?");

} // namespace

/// The detail area of the inventory window: pricing, New, Insert, Update and Delete, and the category's pricing kind.
class InventoryDetailsTest : public InventoryWindowTest
{
protected:
    /**
     * Inventory 6601 of `category` with detail 6602 (2 units, per person 1,000.00 + 10.00 tax, commission 5.00,
     * single supplement 200.00, one itemized port fee of 25.00) and detail 6603 (3 units, per person 500.00).
     */
    static qint64 seedPriced(int category = 4, bool secondDetail = true, const char *groupPull = "N")
    {
        // Rows go in parent first: the details link to 6601 and the itemized fee links to 6602.
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "SERVICEPROVIDERNAME, GROUPPULL, AGENCY_LINKNO) values (6601, %1, %2, 'Aurora', '%3', 1)")
                .arg(Vendor)
                .arg(category)
                .arg(QLatin1String(groupPull)));
        // Amounts are stored in cents: 100000 shows as 1,000.00 and the tax of 1000 as 10.00.
        // UNITBASE is left out, which matters to queries that join it into a text.
        run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, PERPERSONBASE, "
            "PERPERSONTAX, PERPERSONCOMM, SINGLESUPPBASE, AGENCY_LINKNO) values (6602, 6601, 2, 'Balcony', 100000, 1000, "
            "500, 20000, 1)");
        // QUANTITY counts hundredths, so 100 is one piece, and PLUSMINUS 'T' marks a row that
        // adds. The fee of 25.00 does not sum up to the detail's 1,000.00, yet the tests expect
        // 1,000.00 on opening: the stored prices are shown, not a sum of the items. The key comes
        // from the sequence, so a later draw cannot repeat it.
        run("insert into INVENTORYITEMIZE (INVENTORYITEMIZENO, INVENTORYDETAIL_LINKNO, QUANTITY, DESCRIPTION, PLUSMINUS, "
            "BASE, TAX, SORTNO, AGENCY_LINKNO) values (gen_id(INVENTORYITEMIZENO_GENERATOR, 1), 6602, 100, 'Port fee', "
            "'T', 2500, 0, 1, 1)");
        // Leaving this row out makes 6602 the only detail, which the test of deleting the last one
        // needs.
        if (secondDetail)
            run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, PERPERSONBASE, "
                "AGENCY_LINKNO) values (6603, 6601, 3, 'Inside', 50000, 1)");
        return 6601;
    }

    // Reads the rows as they are at this moment, so seeding and other SQL has to run before it.
    // Callers get a plain pointer and do not delete it.
    TfmInventory *openStored(qint64 invNo)
    {
        return TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, invNo);
    }

    /// Clicks the detail grid's row showing detail `detailNo`.
    static void pickDetail(TfmInventory &form, qint64 detailNo)
    {
        for (int r = 0; r < form.grDetails->rowCount(); ++r) {
            if (form.grDetails->item(r, 0)->text().toLongLong() == detailNo) {
                // The number is looked up in column 0 but the click lands in column 1 of that row.
                // `visualItemRect` gives viewport coordinates, which is why the event goes to the
                // viewport and not to the table. A real click also runs the window's own row
                // change, with its question about unsaved edits.
                const QRect cell = form.grDetails->visualItemRect(form.grDetails->item(r, 1));
                QTest::mouseClick(form.grDetails->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        }
        // This marks the test as failed but does not stop it, so the lines after the call still
        // run on the old selection.
        ADD_FAILURE() << "no detail " << detailNo << " in the grid";
    }

    // Takes column 0 from top to bottom, so comparing the result checks the order of the rows as
    // well as their presence. An empty grid gives an empty list.
    static QStringList gridDetails(const TfmInventory &form)
    {
        QStringList numbers;
        for (int r = 0; r < form.grDetails->rowCount(); ++r)
            numbers << form.grDetails->item(r, 0)->text();
        return numbers;
    }

    /// The itemized descriptions the module holds for the detail the window shows.
    static QStringList shownItems(TfmInventory &form)
    {
        QStringList texts;
        // This is the module's own data set, not a copy: the loop leaves its cursor behind the
        // last row, and code that needs a current item afterwards has to position it again.
        DataSet &items = form.Inventory().cdsInvItem();
        for (items.first(); !items.eof(); items.next())
            texts << items.fieldByName(QStringLiteral("DESCRIPTION")).asString();
        return texts;
    }

    /// What the itemize window leaves behind: an amount of the detail being edited.
    static void itemize(TfmInventory &form, const QString &description, qint64 base)
    {
        DataSet &items = form.Inventory().cdsInvItem();
        // The new row must exist before the fields are set, since they write to the current row;
        // `post` then completes it.
        form.Inventory().AppendItemize();
        items.fieldByName(QStringLiteral("DESCRIPTION")).setValue(description);
        items.fieldByName(QStringLiteral("QUANTITY")).setValue(100);
        items.fieldByName(QStringLiteral("PLUSMINUS")).setValue(QStringLiteral("T"));
        // `base` is in cents: 1500 stands for 15.00. The quantity of 100 above makes it count
        // once.
        items.fieldByName(QStringLiteral("BASE")).setAsAmount(Currency::fromCents(base));
        // The number grows with the rows held, so items added by successive calls keep their
        // order.
        items.fieldByName(QStringLiteral("SORTNO")).setValue(items.recordCount());
        items.post();
    }

    // Sends keys instead of calling `setText`, because QLineEdit emits `textEdited` only for user
    // input. The old text is selected and deleted first; otherwise the new one would be added to
    // it.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

// Opening shows the first detail without a click. Row 0 of the pricing arrays is the per person
// price and row 1 the single supplement.
TEST_F(InventoryDetailsTest, AShownDetailFillsTheControlsAndThePricingGridWithItsTotals)
{
    TfmInventory *form = openStored(seedPriced());
    EXPECT_EQ(gridDetails(*form), QStringList({"6602", "6603"}));
    EXPECT_EQ(form->Details().lbDetailNo->text(), QStringLiteral("No 6602"));
    EXPECT_EQ(form->Details().edDetailQuantity->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Details().edDetailDescription->text(), QStringLiteral("Balcony"));
    EXPECT_EQ(form->Details().lbPricing[0]->text(), QStringLiteral("Per Person Based on Double Occupancy"));
    EXPECT_EQ(form->Details().edBase[0]->text(), QStringLiteral("1,000.00"));
    // Base plus tax: 1,000.00 + 10.00. The supplement row has no tax, so its total equals its base
    // of 200.00.
    EXPECT_EQ(form->Details().lbTotal[0]->text(), QStringLiteral("1,010.00"));
    EXPECT_EQ(form->Details().edBase[1]->text(), QStringLiteral("200.00"));
    EXPECT_EQ(form->Details().lbTotal[1]->text(), QStringLiteral("200.00"));
    // Empty rows show no total.
    EXPECT_EQ(form->Details().edBase[2]->text(), QString());
    EXPECT_EQ(form->Details().lbTotal[2]->text(), QString());
    // An itemized first row is not typed into.
    EXPECT_FALSE(form->Details().edBase[0]->isEnabled());
    // Itemized amounts lock the base of row 0 only; the supplement can still be typed.
    EXPECT_TRUE(form->Details().edBase[1]->isEnabled());
    EXPECT_FALSE(form->btnDetailUpdate->isEnabled());

    // 6603 has no itemized rows, so the same edit that was locked for 6602 must open up again.
    pickDetail(*form, 6603);
    EXPECT_EQ(form->Details().lbDetailNo->text(), QStringLiteral("No 6603"));
    EXPECT_EQ(form->Details().edBase[0]->text(), QStringLiteral("500.00"));
    EXPECT_EQ(form->Details().edBase[1]->text(), QString());
    EXPECT_TRUE(form->Details().edBase[0]->isEnabled());

    // Leaving a base edit recomputes its row's total.
    retype(form->Details().edTax[0], QStringLiteral("12.5"));
    // Return finishes the edit without moving the focus elsewhere: 500.00 + 12.50 gives 512.50.
    QTest::keyClick(form->Details().edTax[0], Qt::Key_Return);
    EXPECT_EQ(form->Details().lbTotal[0]->text(), QStringLiteral("512.50"));
    EXPECT_TRUE(form->btnDetailUpdate->isEnabled());
    saveScreenshot(form, QStringLiteral("inventory-pricing"));
    // Two steps in this order: Update takes the controls into the detail, Apply writes to the
    // database, where 12.50 arrives as 1250.
    form->btnDetailUpdate->click();
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select PERPERSONTAX from INVENTORYDETAIL where INVENTORYDETAILNO = 6603").toLongLong(), 1250);
    // Leaving the untouched 6602 and applying after Update must both pass without a question.
    EXPECT_EQ(m_messages.questions, QStringList());
}

// Cruise, Hotel and Tour price per person, Air and Rail per unit. Only a change from per person to
// unit can lose values, here the single supplement, so only that one asks.
TEST_F(InventoryDetailsTest, ChangingBetweenUnitAndPerPersonCategoriesConvertsEveryDetailsPrices)
{
    const struct
    {
        const char *name;
        int stored;
        const char *to;
        QMessageBox::StandardButton answer;
        QStringList questions;
        const char *shownCategory;
        // In cents, as the columns hold them after Apply.
        qint64 unitBase, perPersonBase, singleSupp;
    } cases[] = {
        {"per person to unit, No keeps everything", 4, "Air", QMessageBox::No, {LostValues}, "Cruise", 0, 100000, 20000},
        {"per person to per person converts nothing", 4, "Hotel", QMessageBox::Yes, {}, "Hotel", 0, 100000, 20000},
        {"per person to unit, Yes moves the prices and drops the supplements", 4, "Air", QMessageBox::Yes, {LostValues},
         "Air", 100000, 0, 0},
    };
    // The order of the cases matters: the last one leaves a saved Air inventory with a unit price
    // of 1,000.00, and the code after the loop opens exactly that. A new case belongs before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass inserts the same numbers 6601 to 6603 again, so the rows of the pass before
        // have to be gone.
        run("delete from INVENTORY");
        TfmInventory *form = openStored(seedPriced(c.stored));
        // The recorder lives as long as the test, so questions of the former pass would otherwise
        // be counted in this one.
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        chooseCategory(*form, QLatin1String(c.to));
        EXPECT_EQ(m_messages.questions, c.questions);
        EXPECT_EQ(form->cbTravelCategory->currentText(), QLatin1String(c.shownCategory));
        // Also runs after a No, which proves that the refused change leaves the stored prices
        // alone and not just the shown category.
        form->btnApply->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        // UNITBASE may still be null from the seed, and in SQL one null operand turns the whole
        // concatenation into null; `coalesce` makes it 0.
        EXPECT_EQ(value("select coalesce(UNITBASE, 0) || ' ' || PERPERSONBASE || ' ' || SINGLESUPPBASE from INVENTORYDETAIL "
                        "where INVENTORYDETAILNO = 6602")
                      .toString(),
                  QStringLiteral("%1 %2 %3").arg(c.unitBase).arg(c.perPersonBase).arg(c.singleSupp));
        // Clears the mark for unsaved changes so that closing has nothing to ask about.
        form->SetRecordChanged(false);
        form->close();
    }

    // Between two unit categories nothing is asked nor converted; back to per person the unit price returns.
    TfmInventory *form = openStored(6601);
    // Stops here if the loop did not end on the Air case, since the checks below would mean
    // nothing.
    ASSERT_EQ(form->cbTravelCategory->currentText(), QStringLiteral("Air"));
    EXPECT_EQ(form->Details().lbPricing[0]->text(), QStringLiteral("Unit"));
    // `isVisibleTo` asks whether the edit would show once the form does, so the result does not
    // depend on the form being on screen.
    EXPECT_FALSE(form->Details().edBase[1]->isVisibleTo(form));
    m_messages.questions.clear();
    chooseCategory(*form, QStringLiteral("Rail"));
    EXPECT_EQ(form->Details().edBase[0]->text(), QStringLiteral("1,000.00"));
    // Rail to Tour moves the 100000 from UNITBASE back to PERPERSONBASE. A unit detail has no
    // supplements left to lose, hence no question.
    chooseCategory(*form, QStringLiteral("Tour"));
    EXPECT_EQ(m_messages.questions, QStringList());
    form->btnApply->click();
    EXPECT_EQ(value("select coalesce(UNITBASE, 0) || ' ' || PERPERSONBASE from INVENTORYDETAIL where INVENTORYDETAILNO = 6602").toString(),
              QStringLiteral("0 100000"));
}

// Items entered between New and Insert must end up with the inserted detail, although it is not in
// the grid while they are entered.
TEST_F(InventoryDetailsTest, ANewDetailStartsWithoutItemizedAmountsAndInsertGivesThemToItAlone)
{
    TfmInventory *form = openStored(seedPriced());
    form->btnDetailNew->click();
    EXPECT_EQ(form->Details().edDetailQuantity->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Details().edBase[0]->text(), QString());
    // The port fee of 6602, shown a moment ago, must not carry over into the new entry.
    EXPECT_EQ(shownItems(*form), QStringList());
    itemize(*form, QStringLiteral("Gratuities"), 1500);
    itemize(*form, QStringLiteral("Transfer"), 4000);
    retype(form->Details().edDetailQuantity, QStringLiteral("4"));
    retype(form->Details().edDetailDescription, QStringLiteral("Suite"));
    form->btnDetailInsert->click();

    EXPECT_EQ(gridDetails(*form).size(), 3);
    EXPECT_EQ(form->Details().edDetailDescription->text(), QStringLiteral("Suite"));
    // After Insert the window stands on the new detail, so the items read here are its own. Update
    // is off because nothing is left unsaved in the controls.
    EXPECT_EQ(shownItems(*form), QStringList({"Gratuities", "Transfer"}));
    EXPECT_FALSE(form->btnDetailUpdate->isEnabled());
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Checks the link in the database: the items are found through the description of the detail
    // they belong to.
    EXPECT_EQ(value("select list(I.DESCRIPTION, ',') from INVENTORYITEMIZE I join INVENTORYDETAIL D on "
                    "D.INVENTORYDETAILNO = I.INVENTORYDETAIL_LINKNO where D.DESCRIPTION = 'Suite'")
                  .toString(),
              QStringLiteral("Gratuities,Transfer"));
    // The other half of the check: 6602 keeps its single fee and gains none of the new items.
    EXPECT_EQ(value("select list(DESCRIPTION, ',') from INVENTORYITEMIZE where INVENTORYDETAIL_LINKNO = 6602").toString(),
              QStringLiteral("Port fee"));
    // Sum of the quantities: 2 + 3 from the seed and 4 from the suite.
    EXPECT_EQ(form->lbTotalBlocked->text(), QStringLiteral("9"));
    EXPECT_EQ(m_messages.questions, QStringList());
}

// The same click on 6603 is made twice, answered first with No and then with Yes, to compare
// staying on the new entry with dropping it.
TEST_F(InventoryDetailsTest, AbandoningANewDetailGivesTheFormerDetailItsAmountsBack)
{
    TfmInventory *form = openStored(seedPriced());
    form->btnDetailNew->click();
    itemize(*form, QStringLiteral("Gratuities"), 1500);

    m_messages.answer = QMessageBox::No;
    pickDetail(*form, 6603);
    EXPECT_EQ(m_messages.questions, QStringList({Abandon}));
    // Still on the new entry, which has no number yet, so the label is empty.
    EXPECT_EQ(form->Details().lbDetailNo->text(), QString());
    // The click had landed on the row of 6603; after the No the grid must go back to the row it
    // came from.
    EXPECT_EQ(form->grDetails->item(form->grDetails->currentRow(), 0)->text(), QStringLiteral("6602"));

    m_messages.answer = QMessageBox::Yes;
    pickDetail(*form, 6603);
    EXPECT_EQ(form->Details().lbDetailNo->text(), QStringLiteral("No 6603"));
    // Nothing is unsaved any more, so this change of row asks nothing and the count below stays at
    // two. Gratuities must be gone and the port fee back.
    pickDetail(*form, 6602);
    EXPECT_EQ(shownItems(*form), QStringList({"Port fee"}));
    EXPECT_EQ(form->Details().edBase[0]->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(m_messages.questions.size(), 2);
}

// Without New before it, Insert takes all the controls show. Only the description is typed here,
// so the other values can only come from 6602.
TEST_F(InventoryDetailsTest, InsertWithoutNewCopiesTheShownDetailWithItsAmounts)
{
    TfmInventory *form = openStored(seedPriced());
    retype(form->Details().edDetailDescription, QStringLiteral("Balcony aft"));
    form->btnDetailInsert->click();
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select count(*) from INVENTORYDETAIL").toLongLong(), 3);
    // The inner join yields a row only if the copy has an itemized amount of its own; a copy
    // without one would give an empty result.
    EXPECT_EQ(value("select D.QUANTITY || ' ' || D.PERPERSONBASE || ' ' || D.SINGLESUPPBASE || ' ' || "
                    "I.DESCRIPTION from INVENTORYDETAIL D join INVENTORYITEMIZE I on I.INVENTORYDETAIL_LINKNO = "
                    "D.INVENTORYDETAILNO where D.DESCRIPTION = 'Balcony aft'")
                  .toString(),
              QStringLiteral("2 100000 20000 Port fee"));
    // The typed description went to the copy alone: 6602 is still 'Balcony' and still has one
    // item, so the fee was copied and not moved.
    EXPECT_EQ(value("select DESCRIPTION || ' ' || (select count(*) from INVENTORYITEMIZE where INVENTORYDETAIL_LINKNO = "
                    "6602) from INVENTORYDETAIL where INVENTORYDETAILNO = 6602")
                  .toString(),
              QStringLiteral("Balcony 1"));
}

// Delete works on the window's data first. The save then refuses an inventory without details, so
// the row is still in the database at the end.
TEST_F(InventoryDetailsTest, DeletingTheOnlyDetailEmptiesTheControlsAndTheSaveAsksForADetail)
{
    TfmInventory *form = openStored(seedPriced(4, false));
    form->btnDetailDelete->click();
    EXPECT_EQ(gridDetails(*form), QStringList());
    EXPECT_EQ(form->Details().lbDetailNo->text(), QString());
    EXPECT_EQ(form->Details().edDetailDescription->text(), QString());
    EXPECT_EQ(form->Details().edBase[0]->text(), QString());
    EXPECT_FALSE(form->btnDetailUpdate->isEnabled());
    // OK saves like Apply does, and it is this save that brings up the message.
    form->btnOK->click();
    EXPECT_EQ(m_messages.informations, QStringList({"Detail Record required."}));
    EXPECT_EQ(value("select count(*) from INVENTORYDETAIL").toLongLong(), 1);
}

TEST_F(InventoryDetailsTest, ASoldDetailIsNotDeleted)
{
    seedPriced();
    // `seedPriced` writes no INVENTORYINSTANCE row itself; the select counts on those present once
    // the detail is stored. `first 1` takes one of them, so exactly one of the two units is sold.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select first 1 "
        "gen_id(RESERVATIONNO_GENERATOR, 1), INVENTORYINSTANCENO, 1 from INVENTORYINSTANCE where "
        "INVENTORYDETAIL_LINKNO = 6602");
    TfmInventory *form = openStored(6601);
    // Has to hold first: without a sold unit the delete below would be allowed and the test would
    // prove nothing.
    ASSERT_EQ(form->Details().lbDetailSold->text(), QStringLiteral("1"));
    form->btnDetailDelete->click();
    EXPECT_EQ(m_messages.errors,
              QStringList({"Reservation records are currently linked to this Inventory Detail.  Delete or Cancel "
                           "existing reservations before deleting this Inventory Detail."}));
    EXPECT_EQ(gridDetails(*form), QStringList({"6602", "6603"}));
    // Another one goes.
    pickDetail(*form, 6603);
    form->btnDetailDelete->click();
    EXPECT_EQ(gridDetails(*form), QStringList({"6602"}));
    // With 6603 gone the window falls back to the remaining detail instead of staying empty.
    EXPECT_EQ(form->Details().lbDetailNo->text(), QStringLiteral("No 6602"));
}

// Two checks guard the button, first unsaved changes, then the assignment to a database. Clearing
// the changed mark without saving lets the second click reach the second check.
TEST_F(InventoryDetailsTest, ReAllocatingWithUnsavedChangesOnlyAsksToApplyFirst)
{
    TfmInventory *form = openStored(seedPriced());
    retype(form->edDescription, QStringLiteral("Changed"));
    form->Details().btnReallocate->click();
    EXPECT_EQ(m_messages.informations, QStringList({"Apply changes to Inventory before re-allocating."}));
    form->SetRecordChanged(false);
    form->Details().btnReallocate->click();
    // Both messages are in the list by now, so only the last one is compared.
    EXPECT_EQ(m_messages.informations.last(), QStringLiteral("Cannot re-allocate. Inventory is not assigned to your database."));
}

namespace {

QStringList itemsOf(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Number, name and whether the database is active. The inactive one is expected among the sources
// of database 1 but never as a target.
const QList<TdmInventoryClient::SyncDatabase> Databases = {
    {1, QStringLiteral("Head Office"), true}, {2, QStringLiteral("Branch B"), true}, {3, QStringLiteral("Old Laptop"), false}};

// Captions and numbers come in pairs of lists that match by position: first the active databases,
// then the inactive ones. "Old Laptop - Avail: 2" thus belongs to 3.
ReallocationChoices choices()
{
    return {{QStringLiteral("Head Office - Avail: 3"), QStringLiteral("Branch B - Avail: 0")},
            {1, 2},
            {QStringLiteral("Old Laptop - Avail: 2")},
            {3}};
}

} // namespace

TEST(InventoryAllocDialog, FromOffersThisDatabaseAndInTheFirstOneTheInactiveOnesToNeverTheFrom)
{
    // Not passed to the dialog, yet it receives the dialog's questions, so it has to exist before
    // the first dialog asks.
    RecordingMessagePresenter messages;
    const struct
    {
        qint64 own;
        QStringList from;
        QStringList to;
    } cases[] = {
        {1, {"Head Office - Avail: 3", "Old Laptop - Avail: 2"}, {"Branch B"}},
        {2, {"Branch B - Avail: 0"}, {"Head Office"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.own);
        TfmInventoryAlloc dialog(choices(), c.own, Databases);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Re-allocate Inventory"));
        EXPECT_EQ(itemsOf(dialog.cbFrom), c.from);
        EXPECT_EQ(itemsOf(dialog.cbTo), c.to);
        // No target is preselected, which keeps Transfer disabled until the user picks one.
        EXPECT_EQ(dialog.cbTo->currentIndex(), -1);
        EXPECT_FALSE(dialog.bTransfer->isEnabled());
    }

    TfmInventoryAlloc dialog(choices(), 1, Databases);
    // Index 1 is the old laptop. Changing the source refills the targets, so Head Office, no
    // longer the source, comes back into the list.
    dialog.cbFrom->setCurrentIndex(1);
    EXPECT_EQ(itemsOf(dialog.cbTo), QStringList({"Head Office", "Branch B"}));
    dialog.cbTo->setCurrentIndex(1);
    EXPECT_TRUE(dialog.bTransfer->isEnabled());
    dialog.edQuantity->setText(QStringLiteral("5"));
    // A No leaves the dialog as it was with its result at Rejected, so the same button can be
    // clicked again with a Yes.
    messages.answer = QMessageBox::No;
    dialog.bTransfer->click();
    EXPECT_EQ(messages.questions, QStringList({"5 Inventory will be transferred to Branch B. Continue?"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    messages.answer = QMessageBox::Yes;
    dialog.bTransfer->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The getters return database numbers, not list positions: the source at index 1 is 3 and the
    // target at index 1 is 2.
    EXPECT_EQ(dialog.FromDatabase(), 3);
    EXPECT_EQ(dialog.ToDatabase(), 2);
    EXPECT_EQ(dialog.Quantity(), 5);
    // The quantity stays between 1 and 9000.
    int at = 0;
    QString text = QStringLiteral("9001");
    EXPECT_NE(dialog.edQuantity->validator()->validate(text, at), QValidator::Acceptable);
    text = QStringLiteral("0");
    EXPECT_NE(dialog.edQuantity->validator()->validate(text, at), QValidator::Acceptable);
}

TEST_F(InventoryDetailsTest, ReAllocatingMovesUnitsAndShowsTheNewCountsOnTheSameDetail)
{
    run("alter sequence SYNCDBGUIDNO_PTR restart with 1");
    seedPriced();
    // Gives all units to database 1 before the window opens, so that it finds 3 available units
    // for 6603.
    run("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO = 1");
    // A changed copy of the context is needed to be assigned to a database, so the window is
    // opened directly here and not by `openStored`.
    InventoryFormContext c = context();
    c.syncGuidNo = 1;
    c.syncDatabases = {{1, QStringLiteral("Head Office"), true}, {2, QStringLiteral("Branch B"), true}};
    TfmInventory *form = TfmInventory::ShowInventory(m_manager.get(), c, &m_area, nullptr, 6601);
    pickDetail(*form, 6603);
    ASSERT_TRUE(form->Details().pcDetail->isTabVisible(form->Details().pcDetail->indexOf(form->Details().tsSyncAllocation)));
    // Registered before the click, because the click does not return until the dialog has been
    // closed.
    whenModal<TfmInventoryAlloc>([](TfmInventoryAlloc *dialog) {
        EXPECT_EQ(itemsOf(dialog->cbFrom), QStringList({"Head Office - Avail: 3"}));
        dialog->cbTo->setCurrentIndex(dialog->cbTo->findText(QStringLiteral("Branch B")));
        dialog->edQuantity->setText(QStringLiteral("2"));
        dialog->bTransfer->click();
    });
    form->Details().btnReallocate->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(m_messages.informations, QStringList({"Inventory re-allocated."}));
    // The counts are refreshed after the transfer, but the window must stay on 6603 and not jump
    // to the first detail.
    EXPECT_EQ(form->Details().lbDetailNo->text(), QStringLiteral("No 6603"));
    QStringList rows;
    for (int r = 0; r < form->Details().grSyncAlloc->rowCount(); ++r)
        rows << form->Details().grSyncAlloc->item(r, 0)->text() + u' ' + form->Details().grSyncAlloc->item(r, 1)->text();
    // Of 3 units 2 moved, so 1 stays with Head Office.
    EXPECT_EQ(rows, QStringList({"Branch B 2", "Head Office 1"}));
    EXPECT_EQ(value("select count(*) from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO = 6603 and SYNCDBGUID_LINKNO = 2")
                  .toLongLong(),
              2);
}

TEST_F(InventoryDetailsTest, TheGroupsTabAddsUpperCasedGroupsAndIsReadOnlyInAReadOnlyWindow)
{
    TfmInventory *form = openStored(seedPriced());
    TfrInvtryGroups *groups = form->frGroups;
    ASSERT_TRUE(form->pcInventory->isTabEnabled(form->pcInventory->indexOf(form->tsGroups)));
    // Modify without groups opens nothing.
    groups->btnModify->click();
    EXPECT_EQ(groups->findChild<TfmGroupItem *>(), nullptr);

    whenModal<TfmGroupItem>([](TfmGroupItem *dialog) {
        // Typed with spaces around it and in lower case; the grid must show it trimmed and in
        // capitals.
        dialog->cbGroup->setEditText(QStringLiteral("  baltic fans "));
        dialog->btnOk->click();
    });
    groups->btnAdd->click();
    ASSERT_EQ(groups->gGroups->rowCount(), 1);
    EXPECT_EQ(groups->gGroups->item(0, 0)->text(), QStringLiteral("BALTIC FANS"));
    // The same group again is refused in the dialog, which stays open until cancelled.
    bool stayedOpen = false;
    // The flag is captured by reference, which works because the click below returns only after
    // this callback has finished.
    whenModal<TfmGroupItem>([&stayedOpen](TfmGroupItem *dialog) {
        // The comparison ignores case: this matches the stored BALTIC FANS, while the message
        // repeats the text as typed.
        dialog->cbGroup->setEditText(QStringLiteral("Baltic Fans"));
        dialog->btnOk->click();
        stayedOpen = dialog->isVisible();
        // The refused dialog stays open, so without this the click on Add would not return.
        dialog->btnCancel->click();
    });
    groups->btnAdd->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_messages.errors, QStringList({"Baltic Fans already exists."}));
    // Emptied so that the check after Apply sees only errors of the save.
    m_messages.errors.clear();
    EXPECT_EQ(groups->gGroups->rowCount(), 1);
    EXPECT_TRUE(form->btnApply->isEnabled());
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select MARKETINGTYPE_LINKNO || ' ' || MARKETINGVALUE from INVENTORYMARKETING").toString(),
              QStringLiteral("1 BALTIC FANS"));

    m_messages.answer = QMessageBox::No;
    form->frGroups->btnDelete->click();
    EXPECT_EQ(m_messages.questions, QStringList({"Delete Inventory Group?"}));
    EXPECT_EQ(form->frGroups->gGroups->rowCount(), 1);
    m_messages.answer = QMessageBox::Yes;
    form->frGroups->btnDelete->click();
    EXPECT_EQ(form->frGroups->gGroups->rowCount(), 0);
    // The deletion was never applied and is dropped here, so BALTIC FANS is still stored. Together
    // with ALUMNI, inserted next, that makes the two rows expected in the read-only window.
    form->SetRecordChanged(false);
    form->close();

    run("insert into INVENTORYMARKETING (INVMARKETINGNO, INVENTORY_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, "
        "AGENCY_LINKNO) values (gen_id(INVMARKETINGNO_GENERATOR, 1), 6601, 1, 'ALUMNI', 1)");
    // `context(true)` opens the window read-only: the groups are still listed, but the buttons
    // that change groups or details are off.
    TfmInventory *readOnly = TfmInventory::ShowInventory(m_manager.get(), context(true), &m_area, nullptr, 6601);
    EXPECT_EQ(readOnly->frGroups->gGroups->rowCount(), 2);
    for (QPushButton *b : {readOnly->frGroups->btnAdd, readOnly->frGroups->btnModify, readOnly->frGroups->btnDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton *b : {readOnly->btnDetailNew, readOnly->btnDetailDelete, readOnly->btnDetailInsert, readOnly->btnDetailUpdate})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(InventoryDetailsTest, AnEditedDetailIsAskedForWhenSavingAndWhenTheCategoryChanges)
{
    // Must be in place before Apply, which then asks through the save prompt. Up to the matching
    // uninstall the test uses only EXPECT checks, since a failing ASSERT would leave early and
    // skip it.
    InstallPendingEntryPrompt();
    TfmInventory *form = openStored(seedPriced(4, true, "Y"));
    // A pulled group keeps its rate codes.
    EXPECT_FALSE(form->Details().edRateCode->isEnabled());
    retype(form->Details().edDetailDescription, QStringLiteral("Balcony forward"));

    // The unsaved edit is asked about before the category's own question on lost values. After the
    // No both the category and the typed text stay.
    m_messages.answer = QMessageBox::No;
    chooseCategory(*form, QStringLiteral("Air"));
    EXPECT_EQ(m_messages.questions, QStringList({Abandon}));
    EXPECT_EQ(form->cbTravelCategory->currentText(), QStringLiteral("Cruise"));
    EXPECT_EQ(form->Details().edDetailDescription->text(), QStringLiteral("Balcony forward"));

    QString caption;
    whenModal<TfrmSavePrompt>([&](TfrmSavePrompt *prompt) {
        caption = prompt->lblMessage->text();
        EXPECT_TRUE(prompt->btnUpdate->isEnabled());
        // Choosing Update in the prompt does what the Update button would have done, and the save
        // then goes on by itself.
        prompt->btnUpdate->click();
    });
    form->btnApply->click();
    UninstallPendingEntryPrompt();
    EXPECT_EQ(caption, QStringLiteral("Detail has been changed."));
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select DESCRIPTION from INVENTORYDETAIL where INVENTORYDETAILNO = 6602").toString(),
              QStringLiteral("Balcony forward"));
    // Still two details: the edit went into 6602 and did not become a new one.
    EXPECT_EQ(value("select count(*) from INVENTORYDETAIL").toLongLong(), 2);
}
