// A new agency books on its first day: on the database the first start made, with no profile but the client's,
// the administrator's res card has its agent at once, the reservation's vendor is added where the look-up finds
// none, and the booking is invoiced through the invoice window.

#include "agentsday.h"

#include <QLabel>
#include <QMessageBox>
#include <QTableView>

using namespace journey;

namespace {

// The administrator's own agent profile, which the first start made, and the airline typed on day one.
const QString AdministratorAgent = QStringLiteral("Administrator");
// Typed into the reservation, then expected unchanged in the quick entry, in the vendor edit and
// as the saved profile's name.
const QString DayOneVendor = QStringLiteral("Skyward Atlantic");
// Both the prepared answer and the check of the messages seen use this text, so it must match the
// program's question exactly, double spaces included.
const QString VendorQuestion =
    QStringLiteral("No Matching Vendor Profiles Found.  Do You Wish To Create A New Vendor Profile?");

// The client's res cards whose agent is the administrator's profile: number, branch, agent's number.
QList<QVariantList> administratorsRescards()
{
    // PROFILE is joined twice, as the client (c) and as the agent (a). These are inner joins, so a
    // res card without an agent gives no row. Callers pick columns by position: 0 is the card's
    // number, 1 its branch, 2 its agent.
    return rows(QStringLiteral("select r.RESCARDNO, r.BRANCH_LINKNO, r.CREATEAGENT_LINKNO from RESCARD r join PROFILE "
                               "c on c.PROFILENO = r.PROFILE_LINKNO join PROFILE a on a.PROFILENO = "
                               "r.CREATEAGENT_LINKNO where c.LASTNAME = :LAST and a.NAME = :AGENT"),
                {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), AdministratorAgent}});
}

// The day-one res card, reopened from the client's profile window.
QWidget *openDayOneRescard(Day &day)
{
    // May return null when the profile does not open, so callers assert on the result before using
    // it.
    QWidget *profile = openClient(day);
    return profile ? openClientsFirstRescard(profile, AdministratorAgent) : nullptr;
}

} // namespace

// The administrator opens a res card for the client: it names her own agent profile and the main office. The
// vendor she types into the reservation is no profile yet: she is asked, says Yes, and OK in the quick entry,
// which starts with the name she typed, puts the new vendor into the reservation.
TEST_F(Journey, the_administrator_books_the_client_as_her_own_agent_adding_the_vendor_the_reservation_asks_for)
{
    Day day;
    // The step needs a database without vendors. It adds one itself, so a second run on the same
    // database stops here.
    ASSERT_EQ(value(QStringLiteral("select count(*) from PROFILE where PROFILETYPE_LINKCODE in ('V', 'A') and "
                                   "NAME <> :AGENT"),
                    {{QStringLiteral("AGENT"), AdministratorAgent}})
                  .toInt(),
              0)
        << "the agency has no vendor and no agent of its own yet";
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int client = findClientInLevel1(manager);
    ASSERT_GE(client, 0);
    // The client is selected before the menu is used, and the name check on the new card below
    // confirms that it was opened for her.
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), client);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Res Card")});
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edProfile"))->text(), Client.lastName + u'/' + Client.firstName);
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("cbAgent"))->text(), AdministratorAgent)
        << "the login's own agent profile";
    EXPECT_EQ(child<QComboBox>(rescard, QStringLiteral("edBranchNo"))->currentText(), QStringLiteral("[0] Main Office"))
        << "and its branch";
    screenshot(rescard, QStringLiteral("03_day_one_res_card"));

    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));

    QString offeredName;
    QRect entryFrame;
    // Prepared before the vendor is typed, because leaving that edit sets off the whole chain: the
    // question, the answer Yes and then this quick entry. Name and frame are copied here, while
    // the window still exists.
    whenDialog(QStringLiteral("fmProfQuickEntryDSP"), [&](QWidget *entry) {
        offeredName = child<QLineEdit>(entry, QStringLiteral("edProfileName"))->text();
        entryFrame = entry->frameGeometry();
        screenshot(entry, QStringLiteral("03_day_one_vendor_quick_entry"));
        click(button(entry, QStringLiteral("Next")));
        click(button(entry, QStringLiteral("OK")));
    });
    // The answer has to be ready before Tab is pressed, since the question comes up during the
    // look-up that follows.
    day.messages.answerWith(VendorQuestion, QMessageBox::Yes);
    auto *vendor = child<QLineEdit>(reservation, QStringLiteral("vlVendor"));
    typeInto(vendor, DayOneVendor);
    pressTab(vendor);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfQuickEntryDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList{VendorQuestion});
    EXPECT_EQ(offeredName, DayOneVendor) << "the quick entry starts with the name typed";
    // The whole frame must lie within 1280 by 800. A frame 1000 wide at x 300 would fail, as it
    // ends at 1299 and the last column is 1279.
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(entryFrame))
        << "the quick entry fits the screen: " << entryFrame.width() << "x" << entryFrame.height() << " at "
        << entryFrame.x() << "," << entryFrame.y();
    EXPECT_EQ(vendor->text(), DayOneVendor) << "the new vendor is the reservation's";
    // Looks without waiting: a profile window that is showing gives a pointer, and the check wants
    // null.
    EXPECT_FALSE(waitForShown(QStringLiteral("fmProfileDSP"), 0)) << "the vendor's window does not open over the booking";

    // Tab leaves each edit after typing, so that its amount is taken into the total: 480.00 and
    // 52.10 must give 532.10.
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edBase")), typedMoney("480.00"));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edBase")));
    typeInto(child<QLineEdit>(reservation, QStringLiteral("edTax")), typedMoney("52.10"));
    pressTab(child<QLineEdit>(reservation, QStringLiteral("edTax")));
    EXPECT_EQ(child<QLineEdit>(reservation, QStringLiteral("edFare"))->text(), money("532.10"));
    screenshot(reservation->window(), QStringLiteral("03_day_one_reservation"));
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
    // The res card is looked up again after the reservation closes instead of relying on the
    // earlier pointer.
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    // The list of messages keeps growing through the day, so the one question from before is still
    // in it and nothing may have been added.
    EXPECT_EQ(day.messages.seen(), QStringList{VendorQuestion}) << "nothing else was said";

    const QList<QVariantList> saved = administratorsRescards();
    ASSERT_EQ(saved.size(), 1) << "the res card is saved with the administrator's agent profile";
    // Branch 0 is the one the window showed as "[0] Main Office".
    EXPECT_EQ(saved.first().at(1).toLongLong(), 0) << "in the main office";
    EXPECT_EQ(saved.first().at(2), value(QStringLiteral("select KSPDEFAGENTPROFILE_LINKNO from USERPROFILE where "
                                                        "LOGINNAME = :LOGIN"),
                                         {{QStringLiteral("LOGIN"), AdminLogin}}))
        << "the agent profile the administrator login is linked to";
    // The three columns are joined into one text, so a single comparison checks them together. The
    // fare is stored without a decimal point: 532.10 becomes 53210, which gives "V Skyward
    // Atlantic 53210". A null in any part makes the whole text null, and the check fails.
    EXPECT_EQ(value(QStringLiteral("select v.PROFILETYPE_LINKCODE || ' ' || v.NAME || ' ' || r.CALCTOTALFARE from "
                                   "RESCARDRESERVATION r join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO where "
                                   "r.RESCARD_LINKNO = :NO"),
                    {{QStringLiteral("NO"), saved.first().at(0)}})
                  .toString(),
              QStringLiteral("V %1 53210").arg(DayOneVendor));
    // Ordered by number, so the administrator's agent comes first, then the client, then the new
    // vendor. The complete list is compared, so any extra profile fails the test.
    QStringList profiles;
    for (const QVariantList &row :
         rows(QStringLiteral("select PROFILETYPE_LINKCODE || ' ' || NAME from PROFILE order by PROFILENO")))
        profiles << row.first().toString();
    EXPECT_EQ(profiles, (QStringList{QStringLiteral("A ") + AdministratorAgent,
                                     QStringLiteral("I ") + Client.lastName + u'/' + Client.firstName,
                                     QStringLiteral("V ") + DayOneVendor}))
        << "no profile but the client's was entered before";
}

// The day-one booking is invoiced from its res card: the reservation chosen in the invoice window and submitted to
// the supplier, Generate, the payment due date given for its open balance; the res card's Invoices tab lists it.
TEST_F(Journey, the_administrator_invoices_her_first_booking_through_the_invoice_window)
{
    Day day;
    // Relies on the res card saved by the booking test above; without it there is nothing to
    // invoice.
    QWidget *rescard = openDayOneRescard(day);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_EQ(child<QLineEdit>(rescard, QStringLiteral("cbAgent"))->text(), AdministratorAgent);

    // Written in the short format of the default locale, because it is typed into a date edit as a
    // user would type it. It lies 14 days ahead of the day the test runs.
    const QString dueDate = QLocale().toString(QDate::currentDate().addDays(14), QLocale::ShortFormat);
    QString dueMessage;
    bool printed = false;
    // Set up before btnInvoice is clicked. The windows that follow are prepared inside it, so they
    // are ready before Generate brings them up.
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        // Space acts on the grid's current cell, so the first row is made current first. The sale
        // total checked below shows whether the reservation was taken in.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        EXPECT_EQ(child<QLineEdit>(invoice, QStringLiteral("eSaleTotal"))->text(), money("532.10"));
        screenshot(invoice, QStringLiteral("03_day_one_invoice"));
        // The message is copied while the window is open, and the date is confirmed with Tab
        // before OK.
        whenDialog(QStringLiteral("fmInvoicePayDueMsg"), [&](QWidget *due) {
            dueMessage = child<QLabel>(due, QStringLiteral("lMessage"))->text();
            typeInto(child<QLineEdit>(due, QStringLiteral("vlPymntDueDt")), dueDate);
            pressTab(child<QLineEdit>(due, QStringLiteral("vlPymntDueDt")));
            click(child<QAbstractButton>(due, QStringLiteral("btnOK")));
        });
        // Closes the document's viewer so that the invoice window can finish, and notes that it
        // came up.
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
            printed = true;
            click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnGenerate")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice")));
    EXPECT_EQ(dueMessage, QStringLiteral("Booking 1, has open balance."));
    EXPECT_TRUE(printed) << "the invoice's document shows once it is saved";

    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    auto *invoices = child<QWidget>(rescard, QStringLiteral("frResInvoice"))->findChild<QAbstractItemView *>();
    // The row is found by its amount, not by position. The invoice number is then read from that
    // same row.
    const int listed = waitForRow(invoices, money("532.10"));
    ASSERT_GE(listed, 0) << "the res card's Invoices tab lists the invoice";
    EXPECT_EQ(cellOf(invoices, listed, QStringLiteral("Invoice #")), QStringLiteral("1")) << "the agency's first";
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Invoice No. 1 was generated.")});
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));

    const QList<QVariantList> rescards = administratorsRescards();
    ASSERT_EQ(rescards.size(), 1);
    // Goes from the invoice through its booking and reservation to the res card, so it finds a row
    // only if all of them are linked. "S 53210 0" is the invoice's type, the fare of 532.10 and
    // the branch.
    EXPECT_EQ(value(QStringLiteral("select I.INVOICETYPE_LINKCODE || ' ' || B.TOTALFARE || ' ' || I.BRANCH_LINKNO from "
                                   "INVOICE I join BOOKING B on B.INVOICE_LINKNO = I.INVOICENO join RESCARDRESERVATION "
                                   "R on R.RESERVATIONNO = B.RESERVATION_LINKNO where R.RESCARD_LINKNO = :NO"),
                    {{QStringLiteral("NO"), rescards.first().at(0)}})
                  .toString(),
              QStringLiteral("S 53210 0"))
        << "a sales invoice of the booking, in the main office";
}
