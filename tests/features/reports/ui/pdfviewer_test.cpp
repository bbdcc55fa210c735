/*
 * Drives the PDF viewer windows the way a user would and checks what they show, write and hand on.
 * Documents come from an in-memory generator whose pages read "Page 1", "Page 2" and so on, so a
 * page can be recognised by its text. Clicking a button that opens a dialog blocks until that
 * dialog closes, so a test arms an answering callback first and clicks afterwards. The fixture
 * gives each test a fresh viewer and a temporary folder, while the tests for the derived viewers
 * and for teardown build their own.
 */
#include "features/reports/ui/tbasepdfviewer.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/ui/tinvoicerepviewer.h"
#include "features/reports/ui/tvqzinvoicereprintviewer.h"
#include "util/filefuncs.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A PDF of `pages` pages, each reading "Page <n>"; the pages listed in `landscape` lie on their side.
QByteArray samplePdf(int pages, const QList<int> &landscape = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // The first page begins as soon as the painter is attached to the writer, so its orientation
    // has to be set before that.
    writer.setPageOrientation(landscape.contains(0) ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            // newPage() takes the layout in force when it is called, so the orientation is changed
            // first; the other way round it would apply one page late.
            writer.setPageOrientation(landscape.contains(page) ? QPageLayout::Landscape : QPageLayout::Portrait);
            writer.newPage();
        }
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 28));
        painter.drawText(QPointF(800, 1200), QStringLiteral("Page %1").arg(page + 1));
    }
    // Ending the painter is what completes the PDF in the buffer, so it has to happen before the
    // bytes are handed back.
    painter.end();
    return bytes;
}

/// Runs `act` once on the next modal dialog, once it shows.
void whenModal(std::function<void(QWidget *)> act)
{
    // A zero-interval timer also fires inside the event loop a modal dialog runs, which is how the
    // callback gets in while the caller is blocked. It keeps ticking until a modal dialog is
    // visible, so it may be armed well before the dialog exists.
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before acting, because `act` may let events run and must not be entered twice.
        // The timer is deleted later rather than at once since this code runs in its own timeout
        // handler, which also holds `act`.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

} // namespace

class PdfViewerTest : public ::testing::Test
{
protected:
    TBasePDFViewer viewer;
    QTemporaryDir folder;
};

TEST_F(PdfViewerTest, the_page_buttons_move_through_the_document_and_say_where_they_are)
{
    viewer.Preview(samplePdf(3));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(viewer.PageLabel->text(), QStringLiteral("Page 1 of 3"));
    struct Step
    {
        QToolButton *TBasePDFViewer::*button;
        const char *label;
    };
    // The steps build on each other from page 1: Previous on the first page stays at 1, Last goes
    // to 3, Next on the last page stays at 3, Previous gives 2, First gives 1 and Next gives 2.
    for (const Step &step : {Step{&TBasePDFViewer::SBPrevPage, "Page 1 of 3"}, Step{&TBasePDFViewer::SBLastPage, "Page 3 of 3"},
                             Step{&TBasePDFViewer::SBNextPage, "Page 3 of 3"}, Step{&TBasePDFViewer::SBPrevPage, "Page 2 of 3"},
                             Step{&TBasePDFViewer::SBFirstPage, "Page 1 of 3"}, Step{&TBasePDFViewer::SBNextPage, "Page 2 of 3"}}) {
        (viewer.*step.button)->click();
        EXPECT_EQ(viewer.PageLabel->text(), QString::fromLatin1(step.label));
    }
    // CurrentPage() counts from zero while the label counts from one, so "Page 2 of 3" is page 1
    // here.
    EXPECT_EQ(viewer.CurrentPage(), 1);
}

TEST_F(PdfViewerTest, a_second_preview_replaces_the_document_at_actual_size)
{
    viewer.Preview(samplePdf(3));
    viewer.SBLastPage->click();
    // Page, zoom factor and zoom mode are all moved away from their starting values, so that the
    // checks after the second Preview can only pass if each one was reset.
    viewer.SBZoomIn->click();
    viewer.SBZoomIn->click();
    EXPECT_GT(viewer.gtPDFViewer->zoomFactor(), 1.5);
    viewer.SBZoomPageWidth->click();
    EXPECT_EQ(viewer.gtPDFViewer->zoomMode(), QPdfView::ZoomMode::FitToWidth);

    viewer.Preview(samplePdf(1));
    EXPECT_EQ(viewer.PageCount(), 1);
    EXPECT_EQ(viewer.PageLabel->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(viewer.gtPDFViewer->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(viewer.gtPDFViewer->zoomFactor(), 1.0);
    // Reads the text out of the loaded document, as a page count alone would not prove that the
    // content is readable.
    EXPECT_EQ(viewer.Document()->getAllText(0).text().trimmed(), QStringLiteral("Page 1"));
}

TEST_F(PdfViewerTest, what_is_not_a_pdf_is_refused_when_loaded)
{
    EXPECT_ANY_THROW(viewer.Load(QByteArray("not a document")));
}

TEST_F(PdfViewerTest, save_asks_for_a_pdf_file_and_writes_the_document_as_shown)
{
    const QByteArray pdf = samplePdf(3);
    viewer.Preview(pdf);
    const QString target = folder.filePath(QStringLiteral("invoice"));
    QString title;
    QString suffix;
    whenModal([&](QWidget *dialog) {
        auto *save = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(save, nullptr);
        title = save->windowTitle();
        suffix = save->defaultSuffix();
        save->selectFile(target);
        // Queued, so that accepting runs only after this callback has returned to the dialog's
        // event loop; by then the chosen file name and the captured title and suffix are in place.
        QMetaObject::invokeMethod(save, "accept", Qt::QueuedConnection);
    });
    viewer.sbSave->click();
    EXPECT_EQ(title, QStringLiteral("Save As PDF File"));
    EXPECT_EQ(suffix, QStringLiteral("pdf"));
    // The name was chosen without an extension, so "invoice" becomes "invoice.pdf" through the
    // dialog's default suffix.
    QFile written(target + QStringLiteral(".pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pdf);
}

TEST_F(PdfViewerTest, page_setup_keeps_everything_on_cancel_and_hands_the_new_margins_on_ok)
{
    viewer.Preview(samplePdf(1));
    viewer.LeftMargin = 0.25;
    viewer.TopMargin = 0.75;
    // Orientation 1 is landscape and 0 is portrait, as the radio buttons in both dialog runs show.
    viewer.Orientation = 1;
    int calls = 0;
    TBasePDFViewer *sender = nullptr;
    viewer.PageSetup = [&](TBasePDFViewer &from) {
        ++calls;
        sender = &from;
    };
    bool landscapeShown = false;
    whenModal([&](QWidget *dialog) {
        auto *setup = qobject_cast<TfmPageSetup *>(dialog);
        ASSERT_NE(setup, nullptr);
        landscapeShown = setup->rbLandscape->isChecked();
        // These edits are made only to be thrown away: after Cancel the left margin must still be
        // 0.25, the orientation 1, and PageSetup must not have been called.
        setup->edLeft->setValue(2.0);
        setup->rbPortrait->setChecked(true);
        setup->bCancel->click();
    });
    viewer.SBPageSetup->click();
    EXPECT_TRUE(landscapeShown);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(viewer.LeftMargin, 0.25);
    EXPECT_EQ(viewer.Orientation, 1);

    // In the second run the top margin is read but left alone, so 0.75 has to survive the trip
    // through the dialog, while left, bottom and orientation take the new values before PageSetup
    // is told once.
    double topShown = 0;
    whenModal([&](QWidget *dialog) {
        auto *setup = static_cast<TfmPageSetup *>(dialog);
        topShown = setup->edTop->value();
        setup->edLeft->setValue(1.0);
        setup->edBottom->setValue(1.5);
        setup->rbPortrait->setChecked(true);
        setup->bOK->click();
    });
    viewer.SBPageSetup->click();
    EXPECT_DOUBLE_EQ(topShown, 0.75);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &viewer);
    EXPECT_DOUBLE_EQ(viewer.LeftMargin, 1.0);
    EXPECT_DOUBLE_EQ(viewer.BottomMargin, 1.5);
    EXPECT_DOUBLE_EQ(viewer.TopMargin, 0.75);
    EXPECT_EQ(viewer.Orientation, 0);
}

// The event for T carries the modifiers but not whether an arrow key is down, so the viewer has to
// follow the press and release of Right itself. The keys go to the inner PDF view, as they would
// when it has the focus.
TEST_F(PdfViewerTest, the_text_export_key_needs_ctrl_shift_right_and_t_held_together)
{
    viewer.Preview(samplePdf(1));
    int exports = 0;
    viewer.SaveAsText = [&] { ++exports; };
    QWidget *target = viewer.gtPDFViewer;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(target, Qt::Key_T, ctrlShift);
    QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(exports, 0) << "Ctrl+Shift+T alone";
    // Pressed without a release, so Right counts as held for the next two T clicks. Only the one
    // with both Ctrl and Shift exports.
    QTest::keyPress(target, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(exports, 0) << "without Shift";
    QTest::keyClick(target, Qt::Key_T, ctrlShift);
    EXPECT_EQ(exports, 1);
    QTest::keyRelease(target, Qt::Key_Right, ctrlShift);
    QTest::keyClick(target, Qt::Key_T, ctrlShift);
    EXPECT_EQ(exports, 1) << "the Right arrow was let go";
}

// Printed to a PDF file, the file is the document itself: every page as it lies, its text still text.
TEST_F(PdfViewerTest, printing_to_a_pdf_file_writes_the_document_with_its_pages_and_text)
{
    // The list holds zero-based indexes, so {1} lays the second page on its side.
    const QByteArray document = samplePdf(3, {1});
    viewer.Preview(document);
    const QString output = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    // A4 differs on purpose from the Letter pages of the document; the output must keep the
    // document's own sizes and not take the printer's.
    printer.setPageSize(QPageSize(QPageSize::A4));
    viewer.PrintTo(printer);

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), document);
    QPdfDocument printed;
    printed.load(output);
    ASSERT_EQ(printed.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(printed.getAllText(page).text().trimmed(), QStringLiteral("Page %1").arg(page + 1));
        const QSizeF size = printed.pagePointSize(page);
        // Only index 1 may be wider than high, which ties the landscape page to its place in the
        // order.
        EXPECT_EQ(size.width() > size.height(), page == 1);
    }

    // A file that cannot be written is refused with its name.
    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/printed.pdf")));
    // The subfolder "missing" is never created, so the output file cannot be opened. The failure
    // must arrive as an exception whose text contains the path.
    try {
        viewer.PrintTo(printer);
        ADD_FAILURE() << "an unwritable file is refused";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("missing/printed.pdf"))) << error.what();
    }
}

// Print offers a file named after the window in the documents folder for "Print to File", never the working folder.
TEST_F(PdfViewerTest, print_proposes_a_file_in_the_documents_folder)
{
    viewer.Preview(samplePdf(1));
    viewer.setWindowTitle(QStringLiteral("Report Preview"));
    QString proposed;
    QString dialogName;
    whenModal([&](QWidget *dialog) {
        dialogName = dialog->objectName();
        // If no such field is found, `proposed` stays empty and the comparison with the documents
        // folder fails.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            proposed = name->text();
        // Rejected, so that the test prints nothing and writes no file.
        static_cast<QDialog *>(dialog)->reject();
    });
    viewer.sbPrint->click();
    EXPECT_EQ(dialogName, QStringLiteral("dlgPrint"));
    EXPECT_EQ(proposed, QDir(GetMyDocumentsFolder()).filePath(QStringLiteral("Report Preview.pdf")));
    EXPECT_NE(QFileInfo(proposed).absolutePath(), QDir::currentPath());
}

TEST(PdfReportViewers, each_viewer_shows_its_own_buttons)
{
    TInvoiceRepViewer preview(samplePdf(1));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Report Preview"));
    // isVisibleTo() tells whether the button would show together with its window, so the result
    // does not depend on the window being on screen.
    EXPECT_FALSE(preview.sbGenerate->isVisibleTo(&preview));
    preview.SetIsPreview(true);
    EXPECT_TRUE(preview.sbGenerate->isVisibleTo(&preview));
    preview.SetIsPreview(false);
    EXPECT_FALSE(preview.sbGenerate->isVisibleTo(&preview)) << "IsPreview False hides Generate Invoice";
    int generated = 0;
    preview.GenerateAction = [&] { ++generated; };
    preview.SetIsPreview(true);
    preview.sbGenerate->click();
    EXPECT_EQ(generated, 1);

    TVQZInvoiceReprintViewer reprint;
    int attached = 0;
    reprint.AttachAction = [&] { ++attached; };
    reprint.Load(samplePdf(2));
    EXPECT_EQ(reprint.windowTitle(), QStringLiteral("VQZ Invoice Reprint"));
    struct Shown
    {
        QToolButton *button;
        bool visible;
    };
    for (const Shown &s : {Shown{reprint.sbSave, false}, Shown{reprint.sbPrint, false}, Shown{reprint.sbPrintInv, true},
                           Shown{reprint.sbAttach, true}, Shown{reprint.sbView, true}, Shown{reprint.sbEmailInv, true},
                           Shown{reprint.SBDone, true}}) {
        EXPECT_EQ(s.button->isVisibleTo(&reprint), s.visible) << s.button->objectName().toStdString();
    }
    // Without the merge side's actions View and E-mail are offered but disabled.
    EXPECT_TRUE(reprint.sbAttach->isEnabled());
    EXPECT_FALSE(reprint.sbView->isEnabled());
    EXPECT_FALSE(reprint.sbEmailInv->isEnabled());
    reprint.sbAttach->click();
    EXPECT_EQ(attached, 1);
}

// The preview draws the page it shows (kept as build/shots/pdfviewer_report_preview.png).
TEST(PdfReportViewers, the_invoice_preview_draws_its_page_with_generate_invoice_offered)
{
    TInvoiceRepViewer preview;
    preview.GenerateAction = [] {};
    preview.SetIsPreview(true);
    preview.Preview(samplePdf(2));
    preview.resize(900, 700);
    preview.showNormal();
    preview.SBZoomPageWidth->click();
    auto darkPixels = [](const QImage &image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts pixels of a gray value below 96 on the 0 to 255 scale, which takes in
                // dark text and leaves out white paper.
                if (qGray(image.pixel(x, y)) < 96)
                    ++dark;
            }
        }
        return dark;
    };
    // Pages are rendered asynchronously, so the window is grabbed again and again for up to ten
    // seconds instead of once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels(preview.gtPDFViewer->grab().toImage()) > 50; }, 10000))
        << "the page's text is drawn";
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(preview.grab().save(QStringLiteral(KV_SHOTS_DIR "/pdfviewer_report_preview.png")));
}

// The view renders on a thread of its own: a viewer closed while its pages still render must not
// take the document away from under that thread (this crashed now and then on a loaded machine).
TEST(PdfViewerTeardown, viewers_closed_while_their_pages_render_free_nothing_still_in_use)
{
    const QByteArray pdf = samplePdf(6);
    for (int round = 0; round < 40; ++round) {
        // Allocated on the heap so that the loop decides the exact moment of destruction.
        auto *viewer = new TBasePDFViewer;
        viewer->Preview(pdf);
        // Showing several pages at once gives the renderer more work to be in the middle of when
        // the viewer goes.
        viewer->findChild<QPdfView *>()->setPageMode(QPdfView::PageMode::MultiPage);
        // One pass over the events lets the view start on its pages without waiting for them, so
        // the delete can land during rendering. How far it got varies, hence the 40 rounds.
        QCoreApplication::processEvents();
        delete viewer;
    }
    // There is no value to compare: getting here without a crash is the result.
    SUCCEED();
}
