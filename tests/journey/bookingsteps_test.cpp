// The booking half of an agent's day: the client's card, the agency's agent and vendor, res cards from the
// profile window and from File > New, a reservation with its amounts, the invoice and the receipt, and the
// res card found again in its manager. Every window is reached from the main window as a user reaches it.

#include "agentsday.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

// What the agent books: base 1,234.50, tax 100.25, commission 123.45.
struct Fare
{
    // The amounts are plain US text here and go through typedMoney before they are typed, so the
    // same Fare serves the English and the French booking.
    const char *base = "1234.50";
    const char *tax = "100.25";
    const char *commission = "123.45";
    // Base plus tax, 1234.50 + 100.25 = 1334.75; the commission is not added. It is written with
    // its thousands separator because it is compared with what the windows show and not typed.
    const char *total = "1,334.75";
};

// The res card's totals band: Res Total, Invoiced Total and Balance as shown.
QStringList totalsBand(const QWidget *rescard)
{
    const QWidget *band = child<QWidget>(rescard, QStringLiteral("totalsBand"));
    // A missing band gives a text that matches no expected list, so the comparison fails with a
    // readable message instead of a null pointer being used.
    if (!band)
        return {QStringLiteral("(no totals band)")};
    QStringList shown;
    // The order of these names is the order of the lists that notInvoiced and invoiced return.
    for (const char *name : {"lbResTotal", "lbInvoiceTotal", "lbUnInvTotal"})
        shown << child<QLabel>(band, QLatin1String(name))->text();
    return shown;
}

// The band of a res card whose reservation is not invoiced yet, and once it is.
QStringList notInvoiced()
{
    // Nothing is invoiced yet, so the whole 1,334.75 is still the balance.
    return {money(Fare().total), money("0.00"), money(Fare().total)};
}

// Invoicing moves the whole total from the balance to the invoiced amount: 1,334.75, 1,334.75 and
// 0.00.
QStringList invoiced()
{
    return {money(Fare().total), money(Fare().total), money("0.00")};
}

// The totals band once it shows `expected` (it follows the reservations as they change), else as it stands.
QStringList totalsBandShowing(const QWidget *rescard, const QStringList &expected)
{
    // The result of the wait is not needed: the band is read again below, so that after a timeout
    // the caller's comparison prints the amounts really shown.
    waitUntil([&] { return totalsBand(rescard) == expected; }, 5000);
    return totalsBand(rescard);
}

// The profile window's Res Cards tab lists the client's res cards.
QAbstractItemView *rescardsOfProfile(QWidget *profile)
{
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *tab = waitForShown(QStringLiteral("frProfResCardsDSP"));
    // Null when the tab's frame did not appear; callers assert on it.
    return tab ? tab->findChild<QAbstractItemView *>() : nullptr;
}

// A new res card shows the client; the agent chooses herself as its agent and the main office as its branch.
void chooseAgentAndBranch(QWidget *rescard)
{
    // The first four letters are typed to look the agent up, and the next line checks that the
    // lookup filled in the full name.
    pickProfile(child<QLineEdit>(rescard, QStringLiteral("cbAgent")), AgentName.left(4));
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("cbAgent"))->text(), AgentName);
    chooseItem(child<QComboBox>(rescard, QStringLiteral("edBranchNo")), QStringLiteral("[0] Main Office"));
}

// The Reservations tab's Add: an air reservation with the vendor and the fare, then OK.
void addAirReservation(QWidget *rescard, const Fare &fare)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    // The button is looked up inside the Reservations frame, because other frames have a btnAdd of
    // their own.
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    // This ends the helper, not the test that called it; the caller goes on with its own checks.
    ASSERT_NE(reservation, nullptr);
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), VendorName.left(3));
    EXPECT_EQ(child<QLineEdit>(reservation, QStringLiteral("vlVendor"))->text(), VendorName);
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edBase")), typedMoney(fare.base));
    // Tab leaves the field as a user would, so each amount is entered before the next is typed and
    // before the total is read.
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edBase")));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edTax")), typedMoney(fare.tax));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edTax")));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edCommission")), typedMoney(fare.commission));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edCommission")));
    // The total is not typed anywhere; the window works it out from the base and the tax.
    EXPECT_EQ(child<QLineEdit>(reservation, QStringLiteral("edFare"))->text(), money(fare.total));
    screenshot(reservation->window(), QStringLiteral("10_reservation"));
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
}

// The Travelers button: the client ticked as the res card's traveler.
void addClientAsTraveler(QWidget *rescard)
{
    click(child<QAbstractButton>(rescard, QStringLiteral("btnAddTraveler")));
    QWidget *travelers = waitForShown(QStringLiteral("fmResCardPassengers"));
    ASSERT_NE(travelers, nullptr);
    auto *list = child<QListWidget>(travelers, QStringLiteral("cblTravelers"));
    // The items are matched by the start of their text, the client's last name, and the size check
    // makes sure that exactly one traveler is meant.
    const QList<QListWidgetItem *> client = list->findItems(Client.lastName, Qt::MatchStartsWith);
    ASSERT_EQ(client.size(), 1) << "the client is offered as a traveler";
    list->setCurrentItem(client.first());
    // Space toggles the current item, so the item has to be made current first and must start
    // unticked; the check that follows confirms the result.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(client.first()->checkState(), Qt::Checked);
    click(child<QAbstractButton>(travelers, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmResCardPassengers")));
}

// The stored amounts of the client's reservations on the agent's res cards, as "base tax commission fare" in cents.
QStringList storedFares()
{
    QStringList fares;
    // One entry per reservation, oldest number first, so a caller can pick a booking by its
    // position. The agent's condition comes from RescardOfAgent, which is why AGENT is bound as
    // well as LAST. The booking of Fare reads "123450 10025 12345 133475".
    for (const QVariantList &row :
         rows(QStringLiteral("select v.TOTALBASE, v.TOTALTAX, v.TOTALCOMMISSION, v.CALCTOTALFARE from "
                             "RESCARDRESERVATION v join RESCARD r on r.RESCARDNO = v.RESCARD_LINKNO join PROFILE p on "
                             "p.PROFILENO = r.PROFILE_LINKNO where p.LASTNAME = :LAST and ")
                  + RescardOfAgent + QStringLiteral(" order by v.RESERVATIONNO"),
              {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), AgentName}})) {
        QStringList amounts;
        for (const QVariant &amount : row)
            amounts << amount.toString();
        fares << amounts.join(u' ');
    }
    return fares;
}

// The client's res card from the profile window: the res card with its reservation and traveler, saved.
void bookTheClient(Day &day, const QString &screen)
{
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Called for its effect as much as for its result: it brings the Res Cards tab to the front
    // and waits for the frame whose Add button is clicked next.
    ASSERT_NE(rescardsOfProfile(profile), nullptr);
    click(child<QAbstractButton>(child<QWidget>(profile, QStringLiteral("frProfResCardsDSP")), QStringLiteral("btnAdd")));
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edProfile"))->text(), Client.lastName + u'/' + Client.firstName);
    chooseAgentAndBranch(rescard);
    addAirReservation(rescard, Fare());
    // The reservation and the traveler windows hand the res card back as a window of its own.
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    // Checked before the save, when the band can follow only the reservation just added; the same
    // amounts are compared again after Apply.
    EXPECT_EQ(totalsBandShowing(rescard, notInvoiced()), notInvoiced());
    addClientAsTraveler(rescard);
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    // Apply saves and leaves the res card open, so its number and totals can be read in the
    // window.
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    EXPECT_FALSE(child<QLabel>(rescard, QStringLiteral("lRescardNo"))->text().isEmpty()) << "the res card has its number";
    EXPECT_EQ(totalsBandShowing(rescard, notInvoiced()), notInvoiced())
        << "read back after the save";
    screenshot(rescard, screen);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    // The whole booking has to pass without one message; an unexpected warning is printed by this
    // comparison.
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The agent's res card with the client's reservation, reopened from her profile's Res Cards tab.
QWidget *openClientsRescard(Day &day)
{
    QWidget *profile = openClient(day);
    // Null when the profile did not open, so the caller's one assertion covers both windows.
    return profile ? openClientsFirstRescard(profile) : nullptr;
}

} // namespace

// The client's traveler gets a card: a wrong expiry is refused with the form it expects, then the month and
// year are typed as printed on the card; the number that fails its check digit is questioned, and the card
// is kept masked.
TEST_F(Journey, storing_a_card_for_the_traveler)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travelers"));
    QWidget *travelers = waitForShown(QStringLiteral("frProfTravelerDSP"));
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<QAbstractItemView *>();
    clickRow(list, waitForRow(list, Client.firstName));
    click(button(travelers, QStringLiteral("Modify")));
    QWidget *traveler = waitForShown(QStringLiteral("fmTravelerDSP"));
    ASSERT_NE(traveler, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(traveler, QStringLiteral("pcTraveller")), QStringLiteral("Cards"));

    QStringList refusal;
    QString typedExpiry;
    // The handler is set up before the Add button below opens the card window; what it sees is
    // kept in the two locals above and checked after the window has closed.
    whenDialog(QStringLiteral("fmCreditCard"), [&](QWidget *dialog) {
        auto *number = child<QLineEdit>(dialog, QStringLiteral("edCardNo"));
        auto *expiry = child<QLineEdit>(dialog, QStringLiteral("deExpire"));
        // The last digit is one too high for the check digit rule: doubling every second digit
        // gives a sum of 31, which is no multiple of ten, where a final 1 would give 30.
        typeInto(number, QStringLiteral("4111111111111112"));
        typeInto(expiry, QStringLiteral("13/2028"));
        // Leaving the field is what has the date checked.
        pressTab(expiry);
        // The messages are copied and then cleared, so that the list compared at the end holds
        // only the question about the card number. The text left in the field is added as the
        // second entry.
        refusal = day.messages.seen();
        refusal << expiry->text();
        day.messages.clear();
        typeInto(expiry, QStringLiteral("12/28"));
        pressTab(expiry);
        typedExpiry = expiry->text();
        // The answer has to be ready before OK is clicked, because the question comes up during
        // that click.
        day.messages.answerWith(QStringLiteral("typographical error"), QMessageBox::Yes);
        screenshot(dialog, QStringLiteral("06_card"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(child<QWidget>(traveler, QStringLiteral("tabCCFF")), QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCreditCard")));

    // One message and the field's text; a second message would make it three.
    ASSERT_EQ(refusal.size(), 2) << refusal.join(u'|').toStdString();
    EXPECT_TRUE(refusal.at(0).startsWith(QStringLiteral("Invalid Date. Please enter again. (MM/YYYY or ")))
        << refusal.at(0).toStdString();
    EXPECT_EQ(refusal.at(1), QStringLiteral("13/2028")) << "the refused text stays to be mended";
    // A month and year stand for the last day of that month, so 12/28 becomes 31 December 2028,
    // shown in the short format of the locale.
    EXPECT_EQ(typedExpiry, QLocale().toString(QDate(2028, 12, 31), QLocale::ShortFormat)) << "the card's last day";
    EXPECT_EQ(day.messages.seen(),
              QStringList{QStringLiteral("The credit card number entered appears to have a typographical error or it is "
                                         "not a valid credit card.\nDo you want to continue saving this record?")});
    day.messages.clear();
    screenshot(traveler->window(), QStringLiteral("06_traveler_cards"));
    click(child<QAbstractButton>(traveler, QStringLiteral("btnOk")));
    // The traveler was opened from the profile, so both windows are accepted, the inner one first,
    // before the database is read.
    click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());

    // The expiry is cast to a date so that a time part cannot disturb the comparison.
    const QList<QVariantList> cards = rows(QStringLiteral("select cast(c.EXPDATE as date), c.CCNUMBER from CC c join "
                                                          "PASSENGER p on p.PASSENGERNO = c.PASSENGER_LINKNO where "
                                                          "p.LASTNAME = :LAST"),
                                           {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_EQ(cards.size(), 1) << "the traveler's card";
    EXPECT_EQ(cards.first().at(0).toDate(), QDate(2028, 12, 31));
    // The first eight digits of the typed number must not appear in the stored value.
    EXPECT_FALSE(cards.first().at(1).toString().contains(QStringLiteral("41111111"))) << "the number is kept masked";
}

// The agent enters herself as the agency's agent and the airline she books, with its travel category.
TEST_F(Journey, the_agent_enters_herself_and_a_vendor)
{
    Day day(AgentLogin, AgentFirstPassword);
    // Both profiles are entered the same way: File > New, the name, Next and OK, which opens the
    // full profile window. It returns null when either window fails to appear.
    const auto quickEntry = [&](const QString &item, const QString &name) -> QWidget * {
        choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), item});
        QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
        if (!entry)
            return nullptr;
        typeInto(child<QLineEdit>(entry, QStringLiteral("edProfileName")), name);
        click(button(entry, QStringLiteral("Next")));
        click(button(entry, QStringLiteral("OK")));
        return waitForShown(QStringLiteral("fmProfileDSP"));
    };
    QWidget *agent = quickEntry(QStringLiteral("Agent Profile"), AgentName);
    ASSERT_NE(agent, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The window is left with Cancel, yet the count at the end finds the agent: OK in the quick
    // entry has already stored the profile.
    click(child<QAbstractButton>(agent, QStringLiteral("btnCancel")));
    // The vendor's profile uses a window of the same name, so the agent's has to be gone before
    // the next one is waited for.
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    QWidget *vendor = quickEntry(QStringLiteral("Vendor Profile"), VendorName);
    ASSERT_NE(vendor, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The vendor's travel categories: the list drops down with Space; Space ticks Air, Enter closes it.
    screenshot(vendor->window(), QStringLiteral("09_vendor_new"));
    QWidget *categories = child<QWidget>(vendor, QStringLiteral("ccTravelCategory"));
    typeInto(categories, QString());
    QTest::keyClick(categories, Qt::Key_Space);
    auto *dropped = categories->findChild<QListWidget *>();
    // The list is looked up as a child of the field and can exist before it is dropped down, so
    // its visibility is checked too before keys are sent to it.
    ASSERT_TRUE(dropped && waitUntil([dropped] { return dropped->isVisible(); }));
    // An exact match, so that another category whose name merely contains Air is not ticked.
    const QList<QListWidgetItem *> air = dropped->findItems(QStringLiteral("Air"), Qt::MatchExactly);
    ASSERT_EQ(air.size(), 1);
    dropped->setCurrentItem(air.first());
    QTest::keyClick(dropped, Qt::Key_Space);
    QTest::keyClick(dropped, Qt::Key_Return);
    screenshot(vendor->window(), QStringLiteral("09_vendor"));
    click(child<QAbstractButton>(vendor, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());

    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE where PROFILETYPE_LINKCODE = 'A' and NAME = :NAME"),
                    {{QStringLiteral("NAME"), AgentName}})
                  .toInt(),
              1);
    // The category is read through the link table between profiles and categories, so the result
    // is "Air" only when the tick was stored with the vendor.
    EXPECT_EQ(value(QStringLiteral("select t.TRAVELCATEGORY from PROFILE p join PROFILETRVLCAT c on c.PROFILE_LINKNO = "
                                   "p.PROFILENO join TRAVELCATEGORY t on t.TRAVELCATEGORYNO = c.TRAVELCATEGORY_LINKNO "
                                   "where p.PROFILETYPE_LINKCODE = 'V' and p.NAME = :NAME"),
                    {{QStringLiteral("NAME"), VendorName}})
                  .toString(),
              QStringLiteral("Air"));
}

// From the client's profile window: a res card with an air reservation and the client as its traveler; the
// totals show in the money format of the agent's locale and the amounts are stored exactly.
TEST_F(Journey, a_res_card_for_the_client)
{
    Day day(AgentLogin, AgentFirstPassword);
    bookTheClient(day, QStringLiteral("10_res_card"));
    // Comparing the whole list also proves that there is one reservation so far. The amounts are
    // whole cents: 1,234.50 is 123450 and the total 1,334.75 is 133475.
    EXPECT_EQ(storedFares(), QStringList{QStringLiteral("123450 10025 12345 133475")});
    EXPECT_EQ(value(QStringLiteral("select t.PASSNAME from RESCARDPASSENGERS t join RESCARD r on r.RESCARDNO = "
                                   "t.RESCARD_LINKNO where ")
                        + RescardOfAgent,
                    {{QStringLiteral("AGENT"), AgentName}})
                  .toString(),
              Client.lastName + u'/' + Client.firstName);
}

// File > New > Res Card takes the client chosen in the Profile Manager.
TEST_F(Journey, a_res_card_from_the_file_menu)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    // The client's row has to be the selected one when the menu item is chosen, as the new res
    // card takes its client from there.
    clickRow(results, findClientInLevel1(manager));
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Res Card")});
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edProfile"))->text(), Client.lastName + u'/' + Client.firstName);
    chooseAgentAndBranch(rescard);
    screenshot(rescard, QStringLiteral("11_res_card_from_file_menu"));
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    // This counts on the res card booked in the test before: the tests of this file build on one
    // another's stored data and need their order.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO "
                                   "where p.LASTNAME = :LAST and ")
                        + RescardOfAgent,
                    {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), AgentName}})
                  .toInt(),
              2)
        << "the agent's two res cards for the client";
}

// The reservation is invoiced to the supplier with a due date for its balance; the client pays part of it
// in cash at the main office and gets her receipt; the res card's Invoices tab and the client's Travel and
// Payment History list them.
TEST_F(Journey, invoicing_the_booking_and_taking_payment)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *rescard = openClientsRescard(day);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The client has two res cards by this agent and the one from the File menu has no
    // reservation, so the amounts show that the right one was opened.
    ASSERT_EQ(totalsBandShowing(rescard, notInvoiced()), notInvoiced())
        << "the res card with the reservation opens first";

    // Thirty days ahead, written in the short date format of the locale because it is typed into a
    // date field.
    const QString dueDate = QLocale().toString(QDate::currentDate().addDays(30), QLocale::ShortFormat);
    QStringList invoiceShown;
    QString previewed;
    QString printed;
    // The whole dialogue with the invoice window runs in this handler, started by the Invoice
    // button further down. The three strings above collect what the windows show and are compared
    // once all of them have closed.
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // Space on the second column of the first row picks the reservation for the invoice, which
        // has to happen before the amounts are read.
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        for (const char *name : {"eSaleBase", "eSaleTax", "eSaleComm", "eSaleTotal"})
            invoiceShown << child<QLineEdit>(invoice, QLatin1String(name))->text();
        screenshot(invoice, QStringLiteral("12_invoice"));
        // Previewing and generating both ask for the open balance's payment due date.
        const auto answerDueDate = [&] {
            // A handler is set up for one appearance of the window, so this lambda is called again
            // before each button that asks for the date.
            whenDialog(QStringLiteral("fmInvoicePayDueMsg"), [&](QWidget *due) {
                const QString message = child<QLabel>(due, QStringLiteral("lMessage"))->text();
                // The same message comes up for the preview and for the generation; it is added
                // once, which keeps the list at the five entries expected below.
                if (!invoiceShown.contains(message))
                    invoiceShown << message;
                typeInto(child<QLineEdit>(due, QStringLiteral("vlPymntDueDt")), dueDate);
                pressTab(child<QLineEdit>(due, QStringLiteral("vlPymntDueDt")));
                click(child<QAbstractButton>(due, QStringLiteral("btnOK")));
            });
        };
        // "Preview Invoice" shows the document of the invoice not yet saved.
        answerDueDate();
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            previewed = documentText(viewer);
            screenshot(viewer, QStringLiteral("12_invoice_preview"));
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnPreview")));
        // The preview has to be finished before the next handler is set up, as both viewers have
        // the same name and that handler is meant for the generated invoice.
        EXPECT_TRUE(waitUntil([&] { return !previewed.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
        answerDueDate();
        // Once saved, the invoice's own document shows before the window closes.
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            printed = documentText(viewer);
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnGenerate")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice")));
    // Base, tax, commission and total in the order of the field names above, then the due date
    // window's message.
    EXPECT_EQ(invoiceShown, (QStringList{money("1,234.50"), money("100.25"), money("123.45"), money(Fare().total),
                                         QStringLiteral("Booking 1, has open balance.")}));
    // The res card window stayed open behind the invoice, and its band follows the new invoice
    // without being reopened.
    EXPECT_EQ(totalsBandShowing(rescard, invoiced()), invoiced());
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    auto *invoices = child<QWidget>(rescard, QStringLiteral("frResInvoice"))->findChild<QAbstractItemView *>();
    ASSERT_GE(waitForRow(invoices, money(Fare().total)), 0) << "the res card's Invoices tab lists the invoice";
    EXPECT_EQ(cellOf(invoices, 0, QStringLiteral("Invoice #")), QStringLiteral("2"))
        << "the agency's second sales invoice: the day-one booking's was the first";
    // The preview and the generated invoice each showed their one-page document in "Report Preview".
    EXPECT_TRUE(previewed.startsWith(QStringLiteral("Report Preview, 1 page"))) << previewed.toStdString();
    EXPECT_TRUE(printed.startsWith(QStringLiteral("Report Preview, 1 page"))) << printed.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Invoice No. 2 was generated.")})
        << "Generate says which invoice it generated";
    // Cleared so that the final check sees only messages from the receipt and the history tabs.
    day.messages.clear();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));

    // The profile window's Receipt: 500.00 in cash at the main office; the program's viewer shows the receipt.
    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr);
    click(child<QAbstractButton>(profile, QStringLiteral("btnReceipt")));
    QWidget *receipt = waitForShown(QStringLiteral("fmReceipt"));
    ASSERT_NE(receipt, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(receipt, QStringLiteral("edAmount")), typedMoney("500.00"));
    // Leaving the field enters the 500.00 before the payment type is chosen.
    pressTab(child<QLineEdit>(receipt, QStringLiteral("edAmount")));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("cbPaymentType")), QStringLiteral("Cash"));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("edBranchNo")), QStringLiteral("[0] Main Office"));
    screenshot(receipt->window(), QStringLiteral("12_receipt"));
    click(child<QAbstractButton>(receipt, QStringLiteral("bIssueReceipt")));
    // The receipt window closes first and the viewer with the printed receipt follows as a window
    // of its own.
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReceipt")));
    QWidget *receiptShown = waitForShown(QStringLiteral("fmRPPPreview"));
    ASSERT_NE(receiptShown, nullptr) << "the receipt is shown: " << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(receiptShown->windowTitle(), QStringLiteral("Report Preview"));
    EXPECT_EQ(child<QLabel>(receiptShown, QStringLiteral("PageLabel"))->text(), QStringLiteral("Page 1 of 1"));
    click(child<QAbstractButton>(receiptShown, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRPPPreview")));
    // The payment is joined to the voucher it belongs to: 500.00 is stored as 50000 cents in the
    // payment and again as the voucher's PARTPAYAMT. The query has no condition on the client, so
    // it relies on this being the payment that it finds.
    EXPECT_EQ(value(QStringLiteral("select P.AMOUNT || ' ' || P.PAYMETHOD_LINKNO || ' ' || P.REMARKS || ' ' || "
                                   "I.INVOICETYPE_LINKCODE || ' ' || I.PARTPAYAMT from PAYMENT P join INVOICE I on "
                                   "I.INVOICENO = P.VOUCHER_LINKNO"))
                  .toString(),
              QStringLiteral("50000 1 Kestrovane Receipt # 1 V 50000"));
    // The sales invoice is reached from the agent's res card through its booking row. The amounts
    // are the fare's in cents, total, tax and commission, and the last S is the "Supplier" chosen
    // in the invoice window.
    EXPECT_EQ(value(QStringLiteral("select I.INVOICETYPE_LINKCODE || ' ' || B.TOTALFARE || ' ' || B.TAX1AMT || ' ' || "
                                   "B.COMMAMT || ' ' || B.SUBMITTO_LINKCODE from INVOICE I join BOOKING B on "
                                   "B.INVOICE_LINKNO = I.INVOICENO join RESCARDRESERVATION V on V.RESERVATIONNO = "
                                   "B.RESERVATION_LINKNO join RESCARD r on r.RESCARDNO = V.RESCARD_LINKNO where ")
                        + RescardOfAgent,
                    {{QStringLiteral("AGENT"), AgentName}})
                  .toString(),
              QStringLiteral("S 133475 10025 12345 S"));

    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travel History"));
    QWidget *history = waitForShown(QStringLiteral("frProfTravHistoryDSP"));
    ASSERT_NE(history, nullptr);
    click(button(history, QStringLiteral("Run Query")));
    auto *travel = history->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    // The row is found by the invoice total, and the invoice number is then read from that same
    // row.
    const int billed = waitForRow(travel, money(Fare().total));
    ASSERT_GE(billed, 0) << "the Travel History lists the invoice";
    EXPECT_EQ(cellOf(travel, billed, QStringLiteral("Invoice #")), QStringLiteral("2"));
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Payment History"));
    QWidget *payments = waitForShown(QStringLiteral("frProfPayHistoryDSP"));
    ASSERT_NE(payments, nullptr);
    click(child<QAbstractButton>(payments, QStringLiteral("btnRunQuery")));
    auto *paid = payments->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    ASSERT_GE(waitForRow(paid, money("500.00")), 0) << "the Payment History lists the payment";
    EXPECT_EQ(cellOf(paid, 0, QStringLiteral("Payment Method")), QStringLiteral("Cash"));
    EXPECT_EQ(cellOf(paid, 0, QStringLiteral("Remarks")), QStringLiteral("Kestrovane Receipt # 1"));
    screenshot(profile->window(), QStringLiteral("12_payment_history"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Windows > Res Card Manager: the res cards made today (Level 2), then the client's (Level 1); a double click
// reopens the one with the reservation, every amount as saved.
TEST_F(Journey, finding_the_res_card_again)
{
    Day day(AgentLogin, AgentFirstPassword);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(manager, nullptr);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Prepared before the Filter button opens the query window. Both ends of the range are today,
    // so the earlier res cards have to have been made on the same date as this test runs.
    whenDialog(QStringLiteral("fmResCardQueryL2"), [&](QWidget *filter) {
        typeInto(child<QLineEdit>(filter, QStringLiteral("deFromCreateDate")), today);
        pressTab(child<QLineEdit>(filter, QStringLiteral("deFromCreateDate")));
        typeInto(child<QLineEdit>(filter, QStringLiteral("deToCreateDate")), today);
        pressTab(child<QLineEdit>(filter, QStringLiteral("deToCreateDate")));
        click(child<QAbstractButton>(filter, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(manager, QStringLiteral("btnFilterL2")));
    // Both %1 markers are replaced by the one argument, so the text names today twice.
    EXPECT_TRUE(child<QPlainTextEdit>(manager, QStringLiteral("mmLevel2"))
                    ->toPlainText()
                    .contains(QStringLiteral("Create Date Between \"%1\" And \"%1\"").arg(today)));
    // Accepting the filter sets the condition; the refresh runs the query that fills the results.
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    EXPECT_TRUE(waitUntil([results] { return results->model()->rowCount() == 3; }))
        << "the res cards of today: the administrator's of day one and the agent's two";
    screenshot(day.main, QStringLiteral("13_res_card_manager_level2"));

    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    QWidget *level1 = child<QWidget>(manager, QStringLiteral("frResCardQueryLevel1"));
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Client"));
    pickProfile(child<QLineEdit>(level1, QStringLiteral("edClient1")), Client.lastName.left(4));
    click(child<QAbstractButton>(level1, QStringLiteral("btnResRefresh")));
    EXPECT_TRUE(waitUntil([results] { return results->model()->rowCount() == 3; })) << "the client's three res cards";
    // Going through the reservations leaves out the agent's res card from the File menu, which has
    // none, so the smallest number is that of the booked res card.
    const QString booked = value(QStringLiteral("select min(V.RESCARD_LINKNO) from RESCARDRESERVATION V join RESCARD r "
                                                "on r.RESCARDNO = V.RESCARD_LINKNO where ")
                                     + RescardOfAgent,
                                 {{QStringLiteral("AGENT"), AgentName}})
                               .toString();
    // The agent's res card by its number: the client's day-one res card is listed too.
    int row = -1;
    // Stops at the first row with that number; row stays -1 when there is none, and the assertion
    // below then ends the test before a row is double-clicked.
    for (int shown = 0; row < 0 && shown < results->model()->rowCount(); ++shown) {
        if (cellOf(results, shown, QStringLiteral("Res Card No.  (Res Card)")) == booked)
            row = shown;
    }
    ASSERT_GE(row, 0);
    doubleClickRow(results, row);
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("cbAgent"))->text(), AgentName);
    // Read in a new session, so the invoiced total and the zero balance come from what was stored.
    EXPECT_EQ(totalsBandShowing(rescard, invoiced()), invoiced());
    auto *reservations = child<QWidget>(rescard, QStringLiteral("frResReservations"))->findChild<QAbstractItemView *>();
    ASSERT_GE(waitForRow(reservations, VendorName), 0);
    // Row 0 is enough here, as the res card has the one reservation.
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Base")), money("1,234.50"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Tax")), money("100.25"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Comm")), money("123.45"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Total Fare")), money(Fare().total));
    screenshot(rescard, QStringLiteral("13_res_card_reopened"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The same booking as a French user, with a decimal comma: typed, shown and stored exactly.
TEST_F(Journey, the_money_steps_in_french)
{
    Day day(AgentLogin, AgentFirstPassword);
    // A precondition and not a result: with a decimal point the steps below would only repeat the
    // English booking.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(",")) << "the program runs in the French locale";
    bookTheClient(day, QStringLiteral("14_res_card_in_french"));
    // The second entry is this booking, since the list is ordered by reservation number and the
    // English one comes first. QList::value gives an empty string when there is no second entry,
    // so the comparison fails without an index out of range. The cents equal those of the English
    // booking, which shows that the comma was read as the decimal sign.
    EXPECT_EQ(storedFares().value(1), QStringLiteral("123450 10025 12345 133475"));
}
