// The traveler list from the Reports menu over the inventory the inventory manager found: the inventory report
// dialog with its amounts choice, the list in the report preview and its pages saved as a PDF with the travelers
// of the reservations pulled from that inventory.

#include "agentsday.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

// A traveler of a reservation pulled from the Baltic sailing's blocked space.
const QString PulledTraveler = QStringLiteral(
    "select first 1 RPA.PASSNAME from RESCARDRESERVATION RR join INVENTORYINSTANCE I on "
    "I.INVENTORYINSTANCENO = RR.INVENTORYINSTANCE_LINKNO join INVENTORYDETAIL D on "
    "D.INVENTORYDETAILNO = I.INVENTORYDETAIL_LINKNO join INVENTORY IG on IG.INVENTORYNO = D.INVENTORY_LINKNO "
    "join RESRVTNPASSENGERS RP on RP.RESERVATION_LINKNO = RR.RESERVATIONNO join RESCARDPASSENGERS RPA on "
    "RPA.RESCARDPASSENGERNO = RP.RESCARDPASSENGER_LINKNO where IG.DESCRIPTION = 'Baltic sailing'");

} // namespace

// Depends on data left by earlier steps: the sailing and a reservation pulled from it. The filter
// narrows the manager's results, the report dialog takes that current view, and the saved PDF is
// then searched for a name read from the database at the start.
TEST_F(Journey, the_traveler_list_of_the_inventory_managers_sailing_lists_its_pulled_travelers_in_its_saved_pdf)
{
    // A null or missing result turns into an empty string, which the next line rejects. Without
    // that the search in the PDF would prove nothing, as every string contains the empty one.
    const QString traveler = value(PulledTraveler).toString();
    ASSERT_FALSE(traveler.isEmpty()) << "an earlier step pulled a cabin with its traveler";
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Inventory Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frInventoryManager"));
    ASSERT_NE(manager, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    // The sailing found by its description on Level 3.
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 3"));
    // The operator is chosen before the text is typed because edDescription is read-only until
    // then.
    whenDialog(QStringLiteral("fmInvQueryL3"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbInvTravCat")), QStringLiteral("Cruise"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("fbDescription")), QStringLiteral("Starts With"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edDescription")), QStringLiteral("Baltic"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    });
    click(child<QPushButton>(manager, QStringLiteral("btnAddFilter")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvQueryL3")));
    click(child<QPushButton>(manager, QStringLiteral("btnRefreshL3")));
    // The sailing has to be in the results before the report is asked for, since the report is
    // made from the current view.
    ASSERT_GE(waitForRow(results, QStringLiteral("Baltic sailing")), 0) << day.messages.seen().join(u'\n').toStdString();

    // Starts false and is set in the handler, so a dialog that did not come up fails the check
    // below just like an unchecked or hidden box.
    bool amountsOffered = false;
    whenDialog(QStringLiteral("fmInventoryRepDialog"), [&amountsOffered](QWidget *options) {
        auto *amounts = child<QCheckBox>(options, QStringLiteral("ckIncAmt"));
        amountsOffered = amounts->isVisible() && amounts->isChecked();
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Traveler List"));
        EXPECT_TRUE(child<QRadioButton>(options, QStringLiteral("rbCurrentView"))->isChecked());
        screenshot(options, QStringLiteral("inventory_report_dialog"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Inventory Reports"), QStringLiteral("Traveler List")});
    QWidget *report = waitForShown(QStringLiteral("fmInvPassengerListRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(amountsOffered) << "the traveler list offers its amounts, checked";
    screenshot(day.main, QStringLiteral("inventory_traveler_list"));

    // An empty path means that no PDF was saved. The file is deleted once its text is in memory,
    // so a failed expectation below does not leave it behind.
    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-traveler-list"));
    ASSERT_FALSE(pdf.isEmpty()) << day.messages.seen().join(u'\n').toStdString();
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    // Each expected part is checked apart, and a miss prints both the part and the whole text.
    // Total Fare is looked for with the amounts box left checked.
    for (const QString &expected : {QStringLiteral("Traveler List"), QStringLiteral("Baltic sailing"),
                                    QStringLiteral("Travelers:"), QStringLiteral("Total Fare"), traveler})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvPassengerListRep")));
}
