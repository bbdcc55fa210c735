/*
 * Tests the window that splits a detail's first price into single amounts, opened over an
 * inventory window that shows detail 6602. Both windows work on the same itemized data set, so
 * rows inserted in one are counted and saved through the other. The setup stores the inventory,
 * opens it and installs the prompt for entries that were typed but not inserted. The tests then
 * follow the arithmetic of the entry, closing by OK or Cancel, the way of the totals into the
 * detail and the links to the description and city lists.
 */
#include "inventorywindowfixture.h"

#include "features/inventory/ui/tfminventoryitemize.h"
#include "features/inventory/ui/tfminventoryitin.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "shell/modaldriver.h"
#include "ui/hyperlabel.h"

#include <QComboBox>
#include <QTableWidget>

/// The itemize window over the detail an inventory window shows.
class InventoryItemizeTest : public InventoryWindowTest
{
protected:
    // The fixture's own setup comes first, since the SQL and the window below need what it
    // prepares. The prompt is installed for all tests here and taken out again in `TearDown`.
    void SetUp() override
    {
        InventoryWindowTest::SetUp();
        InstallPendingEntryPrompt();
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "SERVICEPROVIDERNAME, GROUPPULL, AGENCY_LINKNO) values (6601, %1, 4, 'Aurora', 'N', 1)")
                .arg(Vendor));
        // One detail at 900.00 without itemized amounts, so each test starts from zero rows.
        run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, PERPERSONBASE, AGENCY_LINKNO) "
            "values (6602, 6601, 2, 90000, 1)");
        // Opened last, when the rows are stored; the window then stands on 6602, the detail the
        // itemize window works on.
        m_form = TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, 6601);
    }

    void TearDown() override
    {
        // Undone in reverse order: the prompt goes before the fixture it was installed on top of.
        UninstallPendingEntryPrompt();
        InventoryWindowTest::TearDown();
    }

    // The caller owns the window and decides when it is destroyed, although `m_form` is its
    // parent. It is shown without blocking, so the test can work the controls directly.
    std::unique_ptr<TfmInventoryItemize> open(int heldSavePoint = -1)
    {
        auto window = std::make_unique<TfmInventoryItemize>(
            m_form->Inventory(), ItemizeDescriptions{{"Port fee", "Tip"}, 40, true}, heldSavePoint, m_form);
        window->show();
        return window;
    }

    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        // Clears the old text by key, so that the new one replaces it and the edit sees it as
        // typed by a user.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    /// Types a row into the entry and inserts it.
    static void enter(TfmInventoryItemize &w, const QString &qty, const QString &sign, const QString &description,
                      const QString &base, const QString &taxPercent = {})
    {
        // Starts from an empty entry, so values of the row entered before do not slip into this
        // one.
        w.bReset->click();
        retype(w.edQty, qty);
        w.cbAddsub->setCurrentIndex(w.cbAddsub->findText(sign));
        // QComboBox does not emit `activated` when the index is set by code, so the user's choice
        // has to be signalled by hand.
        emit w.cbAddsub->activated(w.cbAddsub->currentIndex());
        retype(w.cbDescription->lineEdit(), description);
        retype(w.edBase, base);
        if (!taxPercent.isEmpty()) {
            retype(w.edTaxPercent, taxPercent);
            // Return completes the percent, so the tax is worked out before the row is inserted.
            QTest::keyClick(w.edTaxPercent, Qt::Key_Return);
        }
        w.bInsert->click();
    }

    // Counts the rows of the shared data set, not of the grid, so it also works after the itemize
    // window has closed.
    qint64 rows() { return m_form->Inventory().cdsInvItem().recordCount(); }

    TfmInventory *m_form = nullptr;
};

// Percent and tax follow each other in the entry, while the totals below add up the inserted rows.
TEST_F(InventoryItemizeTest, PercentsAmountsAndRunningTotalsFollowTheEntry)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Itemize"));
    EXPECT_EQ(w->edQty->text(), QStringLiteral("1.00"));

    // 7.50 % of 100.00 is 7.50; the fare is base and tax.
    retype(w->edBase, QStringLiteral("100.00"));
    retype(w->edTaxPercent, QStringLiteral("7.50"));
    QTest::keyClick(w->edTaxPercent, Qt::Key_Return);
    EXPECT_EQ(w->edTax->text(), QStringLiteral("7.50"));
    EXPECT_EQ(w->edTotalFare->text(), QStringLiteral("107.50"));
    // A tax typed by hand drops the percent.
    retype(w->edTax, QStringLiteral("8.00"));
    EXPECT_EQ(w->edTaxPercent->text(), QString());
    // The typed tax now counts by itself: 100.00 + 8.00.
    EXPECT_EQ(w->edTotalFare->text(), QStringLiteral("108.00"));

    const struct
    {
        const char *qty, *sign, *description, *base;
        const char *totalBase; ///< after this row
    } cases[] = {
        {"1.50", "+", "Port fee", "10.00", "15.00"},  // one and a half times
        {"2.00", "-", "Refund", "10.00", "-5.00"},    // a minus row takes 20.00 off
        {"1.00", "+", "Tip", "0.01", "-4.99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        // The total runs on from row to row: 1.50 x 10.00 gives 15.00, minus 2.00 x 10.00 gives
        // -5.00, plus 0.01 gives -4.99.
        enter(*w, QLatin1String(c.qty), QLatin1String(c.sign), QLatin1String(c.description), QLatin1String(c.base));
        EXPECT_EQ(w->edTotalBase->text(), QLatin1String(c.totalBase));
    }
    EXPECT_EQ(w->gAmount->rowCount(), 3);
    DataSet &items = m_form->Inventory().cdsInvItem();
    items.first();
    EXPECT_EQ(items.fieldByName(QStringLiteral("SORTNO")).asLargeInt(), 1);
    // 1.50 is stored as 150 hundredths, and the minus sign of the second row as 'F'.
    EXPECT_EQ(items.fieldByName(QStringLiteral("QUANTITY")).asLargeInt(), 150);
    items.next();
    EXPECT_EQ(items.fieldByName(QStringLiteral("PLUSMINUS")).asString(), QStringLiteral("F"));
    saveScreenshot(w.get(), QStringLiteral("inventory-itemize"));
}

TEST_F(InventoryItemizeTest, WithoutRowsThePromptOffersOnlyInsertAndNoAtClosingRestoresTheRows)
{
    auto w = open();
    // Typed but not inserted, so OK finds a pending entry and asks.
    retype(w->edBase, QStringLiteral("12.00"));
    bool updateOffered = true;
    whenModal<TfrmSavePrompt>([&](TfrmSavePrompt *prompt) {
        updateOffered = prompt->btnUpdate->isEnabled();
        EXPECT_EQ(prompt->lblMessage->text(), QStringLiteral("Amount has been changed."));
        prompt->btnInsert->click();
    });
    w->bOk->click();
    // With no row to overwrite, Insert is the only way to keep the entry. It adds the row, and the
    // window closes as accepted.
    EXPECT_FALSE(updateOffered);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The first window is destroyed before a second one opens over the same rows.
    w.reset();

    auto again = open();
    enter(*again, QStringLiteral("1.00"), QStringLiteral("+"), QStringLiteral("Tip"), QStringLiteral("3.00"));
    enter(*again, QStringLiteral("1.00"), QStringLiteral("+"), QStringLiteral("Tip"), QStringLiteral("4.00"));
    // One row from the first window plus two new ones less the deleted one leaves two.
    again->bDelete->click();
    EXPECT_EQ(rows(), 2);
    m_messages.answer = QMessageBox::No;
    again->bCancel->click();
    EXPECT_EQ(m_messages.questions, QStringList({"Save changes before closing?"}));
    EXPECT_FALSE(again->isVisible());
    // The No goes back to the state at opening, not to an empty list: the row accepted in the
    // first window stays.
    EXPECT_EQ(rows(), 1);
}

TEST_F(InventoryItemizeTest, TheInventoryWindowTakesTheTotalsAsTheDetailsFirstRow)
{
    // Set up before the click on Itemize, which blocks until the window is closed by OK.
    whenModal<TfmInventoryItemize>([&](TfmInventoryItemize *w) {
        enter(*w, QStringLiteral("2.00"), QStringLiteral("+"), QStringLiteral("Port fee"), QStringLiteral("100.00"),
              QStringLiteral("10"));
        w->bOk->click();
    });
    m_form->Details().btnItemize->click();
    // 2.00 x 100.00 is 200.00, 10 % of it 20.00 and the total 220.00. These replace the stored
    // 900.00 and lock the base, as it now comes from the items.
    EXPECT_EQ(m_form->Details().edBase[0]->text(), QStringLiteral("200.00"));
    EXPECT_EQ(m_form->Details().edTax[0]->text(), QStringLiteral("20.00"));
    EXPECT_EQ(m_form->Details().lbTotal[0]->text(), QStringLiteral("220.00"));
    EXPECT_FALSE(m_form->Details().edBase[0]->isEnabled());
    EXPECT_TRUE(m_form->btnDetailUpdate->isEnabled());
    m_form->btnDetailUpdate->click();
    m_form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select PERPERSONBASE || ' ' || PERPERSONTAX from INVENTORYDETAIL where INVENTORYDETAILNO = 6602")
                  .toString(),
              QStringLiteral("20000 2000"));
    // The item keeps its price per piece, 10000 and 1000 cents with quantity 200, while the detail
    // above holds the multiplied 20000 and 2000. The 10 % is stored in hundredths as 1000.
    EXPECT_EQ(value("select QUANTITY || ' ' || PLUSMINUS || ' ' || BASE || ' ' || TAX || ' ' || TAXPERCENT from "
                    "INVENTORYITEMIZE where INVENTORYDETAIL_LINKNO = 6602")
                  .toString(),
              QStringLiteral("200 T 10000 1000 1000"));
}

TEST_F(InventoryItemizeTest, TheListLinksOfItemizeAndItineraryJoinTheProgramsController)
{
    // Declared before both windows, so it is destroyed after them and the pointers they hold stay
    // valid.
    THyperControler lists;
    // The handler does nothing, so the click below opens no list and goes straight on to the
    // reload.
    lists.SetOnMasterLabelClick([](THyperLabel *, QStringList &, bool &) {});
    ItemizeDescriptions descriptions{{"Port fee"}, 40, true};
    descriptions.listController = &lists;
    // Returns one description more than the window starts with, so the count of 2 proves that the
    // list was fetched again.
    descriptions.reload = [] { return ItemizeDescriptions{{"Fuel", "Port fee"}, 40, true}; };
    TfmInventoryItemize itemize(m_form->Inventory(), descriptions, -1, m_form);
    EXPECT_EQ(itemize.hlDescription->MasterControler(), &lists);
    // "Tip" is in neither list, so it would be lost if the reload did not put the typed text back.
    itemize.cbDescription->setEditText(QStringLiteral("Tip"));
    itemize.hlDescription->Click();
    EXPECT_EQ(itemize.cbDescription->count(), 2);
    EXPECT_EQ(itemize.cbDescription->currentText(), QStringLiteral("Tip"));

    TfmInventoryItin itinerary(m_form->Inventory(), nullptr, m_form);
    // The itinerary window gets the controller by a setter, not with its descriptions, and must
    // hand it to both city links.
    itinerary.SetListController(&lists);
    EXPECT_EQ(itinerary.hlDepartCity->MasterControler(), &lists);
    EXPECT_EQ(itinerary.hlArriveCity->MasterControler(), &lists);
}
