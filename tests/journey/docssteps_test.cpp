// The invoice documents as the agent reaches them from an open res card.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QTabWidget>

using namespace journey;

// The res card's Invoices tab prints the invoice again: the invoice report builds its document and
// "Report Preview" shows it (or the desktop's PDF program gets it, as the branch's print settings say);
// the res card's Proposal shows its trip proposal the same way.
TEST_F(Journey, the_agent_reprints_the_invoice_and_previews_the_trip_proposal_from_the_res_card)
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
    ASSERT_TRUE(waitUntil([invoices] { return invoices->model()->rowCount() > 0; })) << "the tab lists the invoice";
    clickRow(invoices, 0);
    auto *reprint = child<QAbstractButton>(tab, QStringLiteral("btnPrintInvoice"));
    ASSERT_TRUE(waitUntil([reprint] { return reprint->isEnabled(); })) << "choosing the invoice offers its reprint";

    const int shownBefore = documentsShown().size();
    QString reprinted;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        reprinted = documentText(viewer);
        screenshot(viewer, QStringLiteral("17_invoice_reprint"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(reprint);
    ASSERT_TRUE(waitUntil([&] { return !reprinted.isEmpty() || documentsShown().size() > shownBefore; }))
        << day.messages.seen().join(u'\n').toStdString();
    if (reprinted.isEmpty()) {
        // Handed to the desktop's PDF program: the file it was given is a PDF.
        QFile shown(shownDocument(documentsShown().last()));
        ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
        EXPECT_TRUE(shown.read(4) == "%PDF");
    } else {
        EXPECT_TRUE(reprinted.startsWith(QStringLiteral("Report Preview, 1 page"))) << reprinted.toStdString();
    }
    EXPECT_EQ(day.messages.seen(), QStringList());

    // The res card's Proposal: the trip proposal in the invoice style, in "Report Preview".
    QString proposal;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        proposal = documentText(viewer);
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    takeInvoiceStyleProposalWhenAsked();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnProposal")));
    EXPECT_TRUE(waitUntil([&] { return !proposal.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(proposal.startsWith(QStringLiteral("Report Preview, 1 page"))) << proposal.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
