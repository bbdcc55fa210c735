// The res card's trip proposal in "Report Preview": Page Setup lays it out again on a landscape page,
// and the report buttons that hand the document on wait, disabled, for the merge side.

#include "agentsday.h"

#include <QAbstractButton>
#include <QImage>
#include <QPdfDocument>
#include <QSizeF>

using namespace journey;

TEST_F(Journey, page_setup_turns_the_previewed_trip_proposal_to_landscape)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    QString text;
    QString turnedText;
    QSizeF page;
    QSizeF turnedPage;
    QStringList handOffs;
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        text = documentText(viewer);
        if (auto *document = viewer->findChild<QPdfDocument *>())
            page = document->pagePointSize(0);
        for (const char *name : {"sbView", "sbEmailInv", "sbAttach"}) {
            auto *hand = child<QAbstractButton>(viewer, QLatin1String(name));
            handOffs << QStringLiteral("%1 %2 %3")
                            .arg(QLatin1String(name), hand->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                 hand->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
        whenDialog(QStringLiteral("fmPageSetup"), [&](QWidget *setup) {
            click(child<QAbstractButton>(setup, QStringLiteral("rbLandscape")));
            click(child<QAbstractButton>(setup, QStringLiteral("bOK")));
        });
        click(child<QAbstractButton>(viewer, QStringLiteral("SBPageSetup")));
        turnedText = documentText(viewer);
        if (auto *document = viewer->findChild<QPdfDocument *>())
            turnedPage = document->pagePointSize(0);
        click(child<QAbstractButton>(viewer, QStringLiteral("SBZoomPage")));
        // The page is drawn after the window shows: the picture waits for its first print.
        auto *shown = child<QWidget>(viewer, QStringLiteral("gtPDFViewer"));
        EXPECT_TRUE(waitUntil([shown] {
            const QImage image = shown->grab().toImage();
            for (int y = 0; y < image.height(); y += 4)
                for (int x = 0; x < image.width(); x += 4)
                    if (qGray(image.pixel(x, y)) < 64)
                        return true;
            return false;
        }));
        screenshot(viewer, QStringLiteral("proposal_preview_landscape"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    takeInvoiceStyleProposalWhenAsked();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnProposal")));
    ASSERT_TRUE(waitUntil([&] { return !turnedText.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Report Preview, "))) << text.toStdString();
    EXPECT_LT(page.width(), page.height()) << "the proposal starts on a portrait page";
    EXPECT_GT(turnedPage.width(), turnedPage.height()) << "Page Setup turned it to landscape";
    EXPECT_TRUE(turnedText.startsWith(QStringLiteral("Report Preview"))) << turnedText.toStdString();
    // The merge feature hands the proposal on: to the word processor, to e-mail and to the res card's attachments.
    EXPECT_EQ(handOffs, (QStringList{"sbView shown enabled", "sbEmailInv shown enabled", "sbAttach shown enabled"}));
    EXPECT_TRUE(waitForGone(QStringLiteral("InvoiceRepViewer")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
