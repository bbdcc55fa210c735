/*
 * Builds a res card holding an air, a cruise and a hotel reservation, saves it, and previews its
 * invoice through InvoiceReportDocument. The test sets the BeforeShowViewer hook first, because
 * PreviewInvoice calls it with the viewer it has made. The hook reads the text of the PDF pages at
 * once and queues the screen grab for when events run. The text, the picture and the recorded
 * messages end up in locals of the test, which are checked after PreviewInvoice returns.
 */
#include "features/reports/client/invoicedocumentfixture.h"
#include "features/reports/ui/invoicereportdocument.h"
#include "features/reports/ui/tinvoicerepviewer.h"

#include "ui/recordingmessagepresenter.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Reads every second pixel in both directions, about a quarter of the image, so a result of 500
// stands for some 2000 dark pixels. A null image has no width or height and gives 0.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

} // namespace

class InvoicePreviewPageTest : public InvoiceDocumentFixture
{
};

// "Preview Invoice" of a res card with a flight, a hotel and a cruise: "Report Preview" shows the pages
// holding every reservation block, the first drawn (not blank); it is kept as build/shots/invoice_preview.png.
TEST_F(InvoicePreviewPageTest, report_preview_shows_the_reservation_blocks_of_the_res_card)
{
    put(m_module->GetMainQueryDataset(), {{"USEPROFBILLTO", "Y"}});
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    const qint64 air = reservation(1, 2, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "AIR-1"},
                                          {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 9)}});
    onReservation({{{"STARTTICKETNUMBER", "0161234"}, {"BASE", 45000}, {"TAX", 5000}}});
    provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"FLIGHTNO", "NA100"}, {"DEPARTCITYNAME", "Boston"},
                 {"DEPARTCITYCODE", "BOS"}, {"ARRIVECITYNAME", "Miami"}, {"ARRIVECITYCODE", "MIA"},
                 {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 1)}, {"STARTTIME", at(6, 1, 8)},
                 {"ENDTIME", at(6, 1, 11, 40)}, {"FLIGHTLENGTH", "3:40"}});
    const qint64 cruise = reservation(4, 2, {{"VENDOR_LINKNO", CruiseVendor}, {"CONFIRMATIONNUMBER", "SEA-7"}});
    provider(4, {{"SERVICEPROVIDERNAME", "Blue Seas Star"}, {"SORTITINBYDATE", "Y"}, {"SHIPDECK", "Lido"},
                 {"CABINROOM", "7012"}, {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 8)}});
    // The ship leaves Miami on June 1 and reaches Nassau on June 3, so June 2 has no port. The "At
    // Sea" expected below appears in none of these values; the document has to work it out from
    // such gaps.
    segment({{"STARTCITYNAME", "MIAMI"}, {"STARTDATETIME", at(6, 1, 16)}, {"ENDCITYNAME", "NASSAU"},
             {"ENDDATETIME", at(6, 3, 8)}});
    segment({{"STARTCITYNAME", "NASSAU"}, {"STARTDATETIME", at(6, 3, 17)}, {"ENDCITYNAME", "MIAMI"},
             {"ENDDATETIME", at(6, 8, 7)}});
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-9"}});
    provider(2, {{"SERVICEPROVIDERNAME", "Harbour Inn"}, {"PRINTPROVADDR", "Y"}, {"ADDRLINE1", "2 Bay Road"},
                 {"ADDRPHONE", "555-0100"}, {"STARTDATE", at(6, 8)}, {"ENDDATE", at(6, 9)}});
    const qint64 rescard = save();

    RecordingMessagePresenter messages;
    InvoiceReportDocument invoices([this] { return m_manager.get(); }, [] { return Agent; });
    QString shownText;
    QImage page;
    invoices.BeforeShowViewer = [&](TInvoiceRepViewer &viewer) {
        QPdfDocument *document = viewer.findChild<QPdfDocument *>();
        for (int number = 0; number < document->pageCount(); ++number)
            shownText += document->getAllText(number).text() + u'\n';
        viewer.resize(900, 1100);
        // Queued, since the hook runs before the window is shown. The grab must come before the
        // click on Done, which closes the viewer.
        QTimer::singleShot(0, &viewer, [&] {
            // The pages are rendered after the window shows: wait until the page holds text.
            EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels(viewer.gtPDFViewer->grab().toImage()) > 500; }, 10000));
            page = viewer.grab().toImage();
            viewer.SBDone->click();
        });
    };
    InvoiceDocumentRequest request;
    request.rescardNo = rescard;
    m_options.HeaderFooterBranch = Branch;
    request.settings = m_options;
    request.issueDate = at(5, 3);
    // The numbers were handed out before save() ran, so the bookings take what saved() returns for
    // them.
    for (const qint64 reservation : saved({air, cruise, hotel})) {
        TResCardInvoiceBooking booking;
        booking.ReservationNo = reservation;
        booking.SubmitTo = QStringLiteral("A");
        booking.InvBaseAmount = 10000;
        request.bookings.push_back(booking);
    }
    QWidget parent;
    invoices.PreviewInvoice(&parent, request);
    EXPECT_EQ(messages.errors, QStringList());
    for (const char *part : {"Air Reservation", "Flight NA100", "Depart Boston (BOS)", "Cruise Reservation", "At Sea",
                             "Nassau", "Hotel Reservation", "555-0100 (Phone)", "SMITH/ANN", "0161234"})
        EXPECT_TRUE(shownText.contains(QLatin1String(part))) << part << "\n" << shownText.toStdString();
    // The page stays null if the queued grab did not run, and then there is nothing to write to
    // disk.
    ASSERT_FALSE(page.isNull());
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(page.save(QStringLiteral(KV_SHOTS_DIR "/invoice_preview.png")));
}
