// The reprint of a res card's invoice from a client's Travel History: the agency's own invoice again, marked
// a duplicate, in the invoice's preview, paged, its page set-up left as it was when cancelled, closed again
// from its Exit button.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QTabWidget>

using namespace journey;

namespace {

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (qGray(image.pixel(x, y)) < 96)
                ++dark;
        }
    }
    return dark;
}

} // namespace

TEST_F(Journey, the_travel_history_reprint_pages_through_the_invoice_in_its_viewer)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travel History"));
    QWidget *history = waitForShown(QStringLiteral("frProfTravHistoryDSP"));
    ASSERT_NE(history, nullptr);
    click(button(history, QStringLiteral("Run Query")));
    auto *travel = history->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    const int row = waitForRow(travel, money("1,334.75"));
    ASSERT_GE(row, 0) << "the Travel History lists the invoice";
    clickRow(travel, row);

    const auto reprintsLogged = [] {
        return value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and LOGACTION = 'View' "
                                    "and DESCRIPTION = 'Reprint'"))
            .toInt();
    };
    const int reprintsBefore = reprintsLogged();
    QString title;
    QString firstLabel;
    QString lastLabel;
    bool pageSetupAsked = false;
    QString text;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        title = viewer->windowTitle();
        text = documentText(viewer);
        auto *label = child<QLabel>(viewer, QStringLiteral("PageLabel"));
        firstLabel = label->text();
        click(child<QAbstractButton>(viewer, QStringLiteral("SBLastPage")));
        lastLabel = label->text();
        whenDialog(QStringLiteral("fmPageSetup"), [&](QWidget *setup) {
            pageSetupAsked = true;
            click(child<QAbstractButton>(setup, QStringLiteral("bCancel")));
        });
        click(child<QAbstractButton>(viewer, QStringLiteral("SBPageSetup")));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBZoomPage")));
        // The page is drawn after the window shows: wait for its print before taking the picture. The viewer
        // fits the screen, so the whole page shows small: its print is a few hundred dark points.
        auto *page = child<QWidget>(viewer, QStringLiteral("gtPDFViewer"));
        EXPECT_TRUE(waitUntil([page] { return darkPixels(page->grab().toImage()) > 200; }));
        screenshot(viewer, QStringLiteral("pdfviewer_travel_history_reprint"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(button(history, QStringLiteral("Re-print Invoice")));
    ASSERT_TRUE(waitUntil([&] { return !title.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(title, QStringLiteral("Report Preview"));
    // The invoice holds as many pages as its reservations and totals need: Last Page reaches the last.
    const QString pages = firstLabel.section(QStringLiteral(" of "), 1);
    EXPECT_TRUE(firstLabel.startsWith(QStringLiteral("Page 1 of "))) << firstLabel.toStdString();
    EXPECT_EQ(lastLabel, QStringLiteral("Page %1 of %1").arg(pages));
    EXPECT_TRUE(pageSetupAsked);
    // The agency's invoice document of the stored invoice, as a duplicate, with its amount.
    for (const QString &part : {QStringLiteral("DUPLICATE COPY"), money("1,334.75")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(reprintsLogged(), reprintsBefore + 1) << "the reprint is logged once";
    EXPECT_TRUE(waitForGone(QStringLiteral("InvoiceRepViewer")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
