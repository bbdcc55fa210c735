// A refusal of the database in an agent's day: lowering a cabin count below the cabins already sold is
// refused in the database's own rule, told in plain words and nothing of the engine's report.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace journey;

// Takes the inventory window from a filtered search to a refused save. The stored quantity is read
// by one query before the edit, after the refusal and after the window is closed, and all three
// reads must agree. Each step needs the one before: the filter brings up the record, the record
// holds the detail row, and that row is selected before its quantity is typed. Answers to
// questions are prepared ahead of the click that raises them.
TEST_F(Journey, lowering_sold_cabins_is_refused_in_plain_words_and_the_count_stays)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    const QString count = QStringLiteral("select D.QUANTITY from INVENTORYDETAIL D join INVENTORY I on "
                                         "I.INVENTORYNO = D.INVENTORY_LINKNO where I.DESCRIPTION = 'Baltic sailing' "
                                         "and D.DESCRIPTION = 'Balcony'");
    const int before = value(count).toInt();
    // The edit below types 1, so the stored quantity has to be at least 2 for it to be a decrease.
    ASSERT_GE(before, 2);

    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Inventory Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 3"));
    // The handler is set before btnAddFilter is clicked, because that click is what brings up the
    // filter dialog it fills in.
    whenDialog(QStringLiteral("fmInvQueryL3"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("fbDescription")), QStringLiteral("Starts With"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edDescription")), QStringLiteral("Baltic"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    });
    click(child<QPushButton>(manager, QStringLiteral("btnAddFilter")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvQueryL3")));
    click(child<QPushButton>(manager, QStringLiteral("btnRefreshL3")));
    const int row = waitForRow(results, QStringLiteral("Baltic sailing"));
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    doubleClickRow(results, row);
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // The balcony cabins: some are sold, so one cabin is fewer than the sold ones.
    auto *details = child<QTableWidget>(inventory, QStringLiteral("grDetails"));
    const int balcony = waitForRow(details, QStringLiteral("Balcony"));
    ASSERT_GE(balcony, 0);
    clickRow(details, balcony);
    auto *quantity = child<QLineEdit>(inventory, QStringLiteral("edDetailQuantity"));
    // The old quantity is selected so that typing replaces it. A 1 added to an existing 5 would
    // read 51 or 15, which is an increase and would not be refused.
    quantity->selectAll();
    typeInto(quantity, QStringLiteral("1"));
    // Messages from the search are dropped here, so the text checked below belongs to this save.
    day.messages.clear();
    // The changed detail goes into the record first.
    whenDialog(QStringLiteral("frmSavePrompt"),
               [](QWidget *prompt) { click(child<QPushButton>(prompt, QStringLiteral("btnUpdate"))); });
    click(child<QPushButton>(inventory, QStringLiteral("btnApply")));
    ASSERT_TRUE(day.messages.waitFor(QStringLiteral("CANNOT DELETE/DECREASE INVENTORY")))
        << day.messages.seen().join(u'\n').toStdString();
    const QString told = day.messages.seen().join(u'\n');
    // The comparison ignores case, so "at TRIGGER" would fail the test as well.
    for (const char *engineWords : {"At trigger", "At procedure", "E_INVENTORY", "exception "}) {
        EXPECT_FALSE(told.contains(QLatin1String(engineWords), Qt::CaseInsensitive)) << told.toStdString();
    }
    // Read from the database and not from the edit field, which may still show the typed 1.
    EXPECT_EQ(value(count).toInt(), before);

    // She leaves the window without keeping the change.
    day.messages.clearAnswers();
    day.messages.answerWith(QStringLiteral("Save changes"), QMessageBox::No);
    click(child<QPushButton>(inventory, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
    day.messages.clearAnswers();
    // Read once more because closing with No must not store the pending 1 either.
    EXPECT_EQ(value(count).toInt(), before);
}
