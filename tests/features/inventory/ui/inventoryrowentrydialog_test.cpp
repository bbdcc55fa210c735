/*
 * Runs one scenario over two row-entry windows: add two rows, change the entry, then move the grid
 * with each answer to the question that follows. SetUp() stores an inventory and opens its form,
 * which becomes the parent of both windows. A table of cases says how to open each window, which
 * line edit to type in and which question to expect, and the loop then works through
 * InventoryRowEntryDialog alone. Questions are answered by the fixture's m_messages, so its answer
 * has to be set before the step that asks.
 */
#include "inventorywindowfixture.h"

#include "features/inventory/ui/tfminventoryitemize.h"
#include "features/inventory/ui/tfminventoryitin.h"

#include <QComboBox>
#include <QTableWidget>

#include <functional>

/// Both row-entry windows of an inventory: moving to another row while the entry holds changes.
class InventoryRowEntryTest : public InventoryWindowTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it empties the tables, stores the vendor the insert below links to
        // and connects the client that ShowInventory() needs.
        InventoryWindowTest::SetUp();
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "SERVICEPROVIDERNAME, GROUPPULL, AGENCY_LINKNO) values (6601, %1, 4, 'Aurora', 'N', 1)")
                .arg(Vendor));
        run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values "
            "(6602, 6601, 2, 1)");
        // Opened after the inserts, because ShowInventory() throws for a number that is not
        // stored.
        m_form = TfmInventory::ShowInventory(m_manager.get(), context(), &m_area, nullptr, 6601);
    }

    /// Types `text` over what `edit` holds, as the user does.
    static void retype(QLineEdit *edit, const QString &text)
    {
        // Keys go in at the cursor, so without selecting and deleting first, "Changed" would be
        // mixed with the old text. Key events also make QLineEdit emit textEdited, which setText()
        // does not.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Not deleted here: the base TearDown() finds it among the children of m_area and closes it.
    TfmInventory *m_form = nullptr;
};

TEST_F(InventoryRowEntryTest, AChangedEntryIsKeptUnlessTheUserAbandonsIt)
{
    using Open = std::function<std::unique_ptr<InventoryRowEntryDialog>(TdmInventoryClient &, QWidget *)>;
    using Entry = std::function<QLineEdit *(InventoryRowEntryDialog &)>;
    const struct
    {
        const char *window;
        Open open;
        Entry entry; ///< the description the rows are told apart by
        QString question;
    } cases[] = {
        {"itemize",
         [](TdmInventoryClient &inv, QWidget *parent) {
             return std::make_unique<TfmInventoryItemize>(inv, ItemizeDescriptions{{}, 40, true}, -1, parent);
         },
         [](InventoryRowEntryDialog &w) { return static_cast<TfmInventoryItemize &>(w).cbDescription->lineEdit(); },
         QStringLiteral("Itemize record has been changed. Abandon changes?")},
        {"itinerary",
         [](TdmInventoryClient &inv, QWidget *parent) { return std::make_unique<TfmInventoryItin>(inv, nullptr, parent); },
         [](InventoryRowEntryDialog &w) { return static_cast<TfmInventoryItin &>(w).eDescription; },
         QStringLiteral("Itinerary record has been changed. Abandon changes?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // Questions add up across the windows; the counts of 1 and 2 below hold only if each case
        // starts from none.
        m_messages.questions.clear();
        std::unique_ptr<InventoryRowEntryDialog> w = c.open(m_form->Inventory(), m_form);
        w->show();
        auto *grid = w->findChild<QTableWidget *>();
        ASSERT_NE(grid, nullptr);
        QLineEdit *entry = c.entry(*w);
        for (const char *text : {"First", "Second"}) {
            w->bReset->click();
            retype(entry, QLatin1String(text));
            w->bInsert->click();
        }
        ASSERT_EQ(grid->rowCount(), 2);
        // The second insert leaves the grid on row 1, the row a refused move has to come back to.
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_TRUE(m_messages.questions.isEmpty());

        // Any answer but Yes keeps the entry and puts the grid back on its row.
        retype(entry, QStringLiteral("Changed"));
        m_messages.answer = QMessageBox::No;
        grid->setCurrentCell(0, 0);
        // Exactly one question: putting the grid back on row 1 is itself a row change and must not
        // ask again.
        EXPECT_EQ(m_messages.questions, QStringList({c.question}));
        EXPECT_EQ(entry->text(), QStringLiteral("Changed"));
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_TRUE(w->bUpdate->isEnabled());

        // Yes drops the change and shows the row moved to.
        m_messages.answer = QMessageBox::Yes;
        grid->setCurrentCell(0, 0);
        // Two in all, one for the refused move and one for this.
        EXPECT_EQ(m_messages.questions.size(), 2);
        EXPECT_EQ(entry->text(), QStringLiteral("First"));
        EXPECT_FALSE(w->RecordChanged());
        EXPECT_FALSE(w->bUpdate->isEnabled());

        // Unchanged, the entry follows the grid without a question.
        grid->setCurrentCell(1, 0);
        EXPECT_EQ(m_messages.questions.size(), 2);
        EXPECT_EQ(entry->text(), QStringLiteral("Second"));

        m_messages.answer = QMessageBox::No;
        w->bCancel->click();
        EXPECT_FALSE(w->isVisible());
    }
}
