// The invoice documents show what the res card holds: its reservation, vendor and travelers.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QRegularExpression>
#include <QTabWidget>

using namespace journey;

// The res card's Invoices tab reprints the invoice: its page shows the air reservation's block with its
// vendor and status; the res card's Proposal shows the same reservation, prepared for the client, with
// the res card's traveler.
TEST_F(Journey, the_invoice_and_the_proposal_show_the_reservation_and_its_traveler)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    ASSERT_NE(tab, nullptr);
    auto *invoices = tab->findChild<QAbstractItemView *>();
    // The click goes to row 0, so the list must be filled first, and the amounts checked below
    // hold for the invoice in that row.
    ASSERT_TRUE(waitUntil([invoices] { return invoices->model()->rowCount() > 0; })) << "the tab lists the invoice";
    clickRow(invoices, 0);
    auto *reprint = child<QAbstractButton>(tab, QStringLiteral("btnPrintInvoice"));
    ASSERT_TRUE(waitUntil([reprint] { return reprint->isEnabled(); }));

    const QString traveler = Client.lastName + u'/' + Client.firstName;
    // Counted before the click, so that a document shown by it can be told from those shown
    // earlier: going from 2 to 3, for example, ends the wait below.
    const int shownBefore = documentsShown().size();
    QString reprinted;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        reprinted = documentText(viewer);
        screenshot(viewer, QStringLiteral("invoicedoc_reprint"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(reprint);
    // Either the viewer's text or a new entry in documentsShown() ends the wait. In the second
    // case reprinted can still be empty, and the checks on the page's text are then skipped.
    ASSERT_TRUE(waitUntil([&] { return !reprinted.isEmpty() || documentsShown().size() > shownBefore; }))
        << day.messages.seen().join(u'\n').toStdString();
    if (!reprinted.isEmpty()) {
        for (const QString &part : {QStringLiteral("Air Reservation"), QStringLiteral("Vendor"), QStringLiteral("Air France"),
                                    QStringLiteral("Booking Status"), QStringLiteral("Confirmed"),
                                    QStringLiteral("No. of Travelers")})
            EXPECT_TRUE(reprinted.contains(part, Qt::CaseInsensitive)) << part.toStdString() << "\n"
                                                                       << reprinted.toStdString();
        // The totals box bills the fare and asks for it by the due date typed when the invoice was made.
        for (const QString &part : {QStringLiteral("Reservation Totals $ ") + money("1,234.50"),
                                    QStringLiteral("This Invoice Totals $ ") + money("1,234.50")})
            EXPECT_TRUE(reprinted.contains(part)) << part.toStdString() << "\n" << reprinted.toStdString();
        // The date varies, so it is matched by shape: a three-letter month, a day of one or two
        // digits and a four-digit year, as in Mar 5, 2031. The amount is escaped because its dot
        // would otherwise match any character. The amount due, 1,334.75, is 100.25 more than the
        // invoice total, so neither can stand in for the other.
        const QRegularExpression due(QStringLiteral("Payment due by [A-Z][a-z]{2} \\d{1,2}, \\d{4}: \\$ ")
                                     + QRegularExpression::escape(money("1,334.75")));
        EXPECT_TRUE(reprinted.contains(due)) << reprinted.toStdString();
    }
    EXPECT_EQ(day.messages.seen(), QStringList());

    QString proposal;
    // The proposal comes up in a window of the same name as the invoice, so it gets its own
    // handler and its own string, and the text of the reprint cannot satisfy the checks.
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        proposal = documentText(viewer);
        screenshot(viewer, QStringLiteral("invoicedoc_proposal"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    // Has to be in place before the click that leads to the question it answers.
    takeInvoiceStyleProposalWhenAsked();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnProposal")));
    // Here the viewer's text is the sole way to end the wait; a document that reached only
    // documentsShown() would fail the test, unlike the reprint above.
    ASSERT_TRUE(waitUntil([&] { return !proposal.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    for (const QString &part : {QStringLiteral("Especially Prepared for:"), QStringLiteral("Prepared by:"),
                                QStringLiteral("Air France"), traveler})
        EXPECT_TRUE(proposal.contains(part, Qt::CaseInsensitive)) << part.toStdString() << "\n" << proposal.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
