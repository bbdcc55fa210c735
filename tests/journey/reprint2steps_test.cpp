// The Travel History's reprint of an invoice the agent made on a res card: whatever reprint design the
// back-office product keeps for the agency, the row shows the agency's own invoice again, marked a
// duplicate, in the invoice's preview; Page Setup lays it out again on a landscape page.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QImage>
#include <QPdfDocument>
#include <QSizeF>
#include <QTabWidget>

using namespace journey;

namespace {

// What the back-office product stored before the agent's day: the agency's default reprint design.
// Undone afterwards.
struct BackOfficeReprintSetUp
{
    // The insert and the delete both go by this number. The destructor removes whatever design has
    // it, so no design that should stay may use it.
    static constexpr qint64 DesignNo = 9701;
    // Zero means that no invoiced booking was found and no design was inserted. The test and the
    // destructor both go by it.
    qint64 bookingNo = 0;
    qint64 invoiceNo = 0;

    BackOfficeReprintSetUp()
    {
        HomeInUse home;
        // The fare is stored in cents: 133475 is the 1,334.75 that the test looks for in the
        // Travel History and on the invoice. The join leaves out bookings without an invoice, and
        // the lowest booking number wins if several match.
        const QList<QVariantList> found = rows(QStringLiteral(
            "select first 1 B.BOOKINGNO, B.INVOICE_LINKNO from BOOKING B join INVOICE I on I.INVOICENO = B.INVOICE_LINKNO "
            "where B.TOTALFARE = 133475 order by B.BOOKINGNO"));
        // A constructor cannot fail a test with an assertion, so both numbers stay 0 and the
        // test's first assertion reports it.
        if (found.isEmpty())
            return;
        bookingNo = found.first().at(0).toLongLong();
        invoiceNo = found.first().at(1).toLongLong();
        // The header and footer use wording that the test later expects not to find in the
        // preview. With ISDEFAULT set to 'Y' the design is the one a back-office reprint would be
        // likely to pick up.
        execute(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, HEADER, FOOTER, ISDEFAULT, "
                               "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND, "
                               "APPTYPE_LINKNO, AGENCY_LINKNO) values (:NO, 1, :HEADER, :FOOTER, 'Y', 0.5, 0.5, 0.5, "
                               "0.5, 0, 0, 1, 1)"),
                {{QStringLiteral("NO"), DesignNo},
                 {QStringLiteral("HEADER"), QStringLiteral("BACK OFFICE COPY OF INVOICE «Invoice Number»").toUtf8()},
                 {QStringLiteral("FOOTER"), QStringLiteral("WITH THANKS FROM «Branch Name»").toUtf8()}});
    }
    ~BackOfficeReprintSetUp()
    {
        // Nothing was inserted in this case, so there is nothing to delete.
        if (bookingNo == 0)
            return;
        HomeInUse home;
        execute(QStringLiteral("delete from REPORTHEADERFOOTER where HEADERFOOTERNO = :NO"),
                {{QStringLiteral("NO"), DesignNo}});
    }
};

} // namespace

TEST_F(Journey, the_travel_history_reprint_of_a_res_cards_invoice_is_the_agencys_duplicate_not_the_back_office_copy)
{
    // Declared before the day, so it is destroyed after it: the design stays in place while the
    // program runs and is deleted once the day has ended, also when an assertion leaves the test
    // early.
    BackOfficeReprintSetUp agency;
    ASSERT_GT(agency.bookingNo, 0) << "the agent invoiced the client's booking earlier in the day";
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travel History"));
    QWidget *history = waitForShown(QStringLiteral("frProfTravHistoryDSP"));
    ASSERT_NE(history, nullptr);
    // The list is searched only after the query has been run, and the row is found by its amount.
    click(button(history, QStringLiteral("Run Query")));
    auto *travel = history->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    const int row = waitForRow(travel, money("1,334.75"));
    ASSERT_GE(row, 0) << "the Travel History lists the invoice";
    clickRow(travel, row);

    // Counted before the reprint, because earlier reprints of the same invoice may already be in
    // the log.
    const int reprintsBefore =
        value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = :NO and "
                             "LOGACTION = 'View' and DESCRIPTION = 'Reprint'"),
              {{QStringLiteral("NO"), agency.invoiceNo}})
            .toInt();
    // The dialog handler fills these by reference, so they are declared outside it and checked
    // after the viewer has closed.
    QString text;
    QString turnedText;
    QSizeF turnedPage;
    // The handler is set up before the click that opens the viewer, and the one for Page Setup
    // before the click that opens that dialog.
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        // Read before Page Setup, so this is the text of the first layout; turnedText holds that
        // of the second.
        text = documentText(viewer);
        // A landscape page from Page Setup lays the invoice out again on it.
        whenDialog(QStringLiteral("fmPageSetup"), [&](QWidget *setup) {
            click(child<QAbstractButton>(setup, QStringLiteral("rbLandscape")));
            click(child<QAbstractButton>(setup, QStringLiteral("bOK")));
        });
        click(child<QAbstractButton>(viewer, QStringLiteral("SBPageSetup")));
        turnedText = documentText(viewer);
        // Without a document the size stays at QSizeF's default of -1 by -1, and the check for a
        // page wider than high fails.
        if (auto *document = viewer->findChild<QPdfDocument *>())
            turnedPage = document->pagePointSize(0);
        click(child<QAbstractButton>(viewer, QStringLiteral("SBZoomPage")));
        // The page is drawn after the window shows: the picture waits for its first print.
        auto *page = child<QWidget>(viewer, QStringLiteral("gtPDFViewer"));
        // Looks for one dark pixel, with a grey value below 64, at every fourth pixel each way:
        // 50,000 samples instead of 800,000 for an 800 by 1000 picture. A blank white page has the
        // value 255 and gives false.
        const auto inked = [page] {
            const QImage image = page->grab().toImage();
            for (int y = 0; y < image.height(); y += 4)
                for (int x = 0; x < image.width(); x += 4)
                    if (qGray(image.pixel(x, y)) < 64)
                        return true;
            return false;
        };
        // An expectation and not an assertion: an assertion would return from the handler here and
        // leave the viewer open.
        EXPECT_TRUE(waitUntil(inked));
        screenshot(viewer, QStringLiteral("reprint_res_card_invoice_duplicate"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(button(history, QStringLiteral("Re-print Invoice")));
    // The text is the first thing the handler sets, so it shows that the viewer did open.
    ASSERT_TRUE(waitUntil([&] { return !text.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    // INVOICENO is the key of the row; the number printed on the invoice is in INVOICENUMBER.
    const QString invoiceNumber =
        value(QStringLiteral("select INVOICENUMBER from INVOICE where INVOICENO = :NO"),
              {{QStringLiteral("NO"), agency.invoiceNo}})
            .toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Report Preview, "))) << text.toStdString();
    for (const QString &part : {QStringLiteral("DUPLICATE COPY"), invoiceNumber, money("1,334.75")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // Only the fixed words of the design are looked for, so the check does not depend on how its
    // «» fields are filled.
    for (const QString &part : {QStringLiteral("BACK OFFICE COPY OF INVOICE"), QStringLiteral("WITH THANKS FROM")})
        EXPECT_FALSE(text.contains(part)) << "the back-office reprint is for invoices without a res card";
    EXPECT_GT(turnedPage.width(), turnedPage.height()) << "the page turned to landscape";
    EXPECT_TRUE(turnedText.contains(QStringLiteral("DUPLICATE COPY"))) << turnedText.toStdString();
    // Any growth is enough: 3 entries before and 4 now pass.
    EXPECT_GT(value(QStringLiteral("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = :NO and "
                                   "LOGACTION = 'View' and DESCRIPTION = 'Reprint'"),
                    {{QStringLiteral("NO"), agency.invoiceNo}})
                  .toInt(),
              reprintsBefore)
        << "the reprint is logged";
    EXPECT_TRUE(waitForGone(QStringLiteral("InvoiceRepViewer")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
