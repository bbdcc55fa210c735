/*
 * Drives a banded report from its preview through paging, zooming, page set-up, printing, saving
 * and e-mailing. A small descendant prints numbered rows into a recorded stream, and the tests
 * compare that stream with what the preview, the PDF files and the text file show. The fixture
 * supplies the main window's area, menu and settings through one current source object, which has
 * to be set before a report is previewed and cleared after the windows are closed. Modal dialogs
 * are answered by handlers armed before the click that opens them.
 */
#include "features/reports/ui/tfmrppbaseprevrep.h"

#include "data/debuglog.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "render/reportpagesection.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// The rows of the test report: three pages with half-inch margins.
constexpr int Rows = 160;

/// A banded report of numbered activity rows, its body printing as a descendant's would.
class TfmTestActivityRep final : public TfmRPPBasePrevRep
{
public:
    explicit TfmTestActivityRep(bool fail = false)
    {
        // The body runs anew on each run of the report, so it sets its tabs itself and reads the
        // title at that moment. A failing body throws before it has printed anything.
        ReportFiler1.OnPrint = [this, fail](ReportCanvas &report) {
            if (fail)
                throw std::runtime_error("the activity query is gone");
            report.SetTab(report.LeftMargin, TabJustify::Left, 1.0);
            report.SetTab(-1, TabJustify::Left, 4.0);
            for (int row = 1; row <= Rows; ++row) {
                // Asked before a row is printed, not after, so a page break comes only when
                // another row follows and the last row can't leave an empty page behind.
                if (report.LinesLeft() < 1)
                    report.NewPage();
                report.PrintTab(QStringLiteral("Row %1").arg(row));
                report.PrintTab(QStringLiteral("Activity %1 of %2").arg(row).arg(RepTitle()));
                report.NewLine();
            }
        };
    }

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override { return std::make_unique<ReportDataModule>(); }
};

// Answers -1 for a file that is missing or unreadable, so a comparison with an expected page count
// fails instead of passing by chance.
int pdfPages(const QString &fileName)
{
    QPdfDocument document;
    if (document.load(fileName) != QPdfDocument::Error::None)
        return -1;
    return document.pageCount();
}

// Pages are counted from 1 here, as in the page label, while the list starts at 0: page 2 reads
// Pages[1]. The page must exist, as the index is not checked. Steps that are not text are skipped
// and the order of printing is kept.
QStringList recordedTexts(const RecordedReport &report, int page)
{
    QStringList texts;
    for (const RecordedStep &step : report.Pages[page - 1]) {
        if (step.kind == RecordedStep::Kind::Text)
            texts << step.text;
    }
    return texts;
}

} // namespace

// Gives each test its own area, menu, settings and temporary folder. The report windows refer to
// these, so none may outlive the fixture.
class BandedReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area.resize(1000, 800);
        area.show();
        sources.mdiArea = &area;
        sources.windowsMenu = &windowsMenu;
        sources.agentName = [] { return QStringLiteral("Rita Agent"); };
        // Captured by reference to the fixture: a test changes the members before it calls
        // preview() and the next run sees the new values.
        sources.reportIndicators = [this] { return indicators; };
        sources.reportDesignFiles = [this] { return designFiles; };
        ReportWindowSources::SetCurrent(&sources);
    }
    void TearDown() override
    {
        // The windows go first, while the sources, area and menu they were opened with still
        // exist. The other two calls reset state shared by the whole process, which would
        // otherwise point into a finished test.
        ReportWindows::CloseAll();
        ReportEmailForms::SetFactory({});
        ReportWindowSources::SetCurrent(nullptr);
    }
    /// A report "Activity Detail" previewed in the area.
    TfmTestActivityRep *preview(bool fail = false)
    {
        // Not deleted here: the form goes when its window is closed, by the test or by CloseAll in
        // TearDown. A test that closes it should hold it in a QPointer.
        auto *report = new TfmTestActivityRep(fail);
        report->SetRepTitle(QStringLiteral("Activity Detail"));
        report->Preview();
        return report;
    }
    // Writes the bytes unchanged and answers the full path. The file is closed when the function
    // returns, so the content is on disk before a report opens it.
    QString design(const char *name, const QByteArray &content)
    {
        const QString fileName = dir.filePath(QLatin1String(name));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return fileName;
    }

    QTemporaryDir dir;
    QMdiArea area;
    QMenu windowsMenu;
    ReportWindowSources sources;
    std::pair<int, int> indicators{1, 1};
    QStringList designFiles;
    RecordingMessagePresenter messages;
};

TEST_F(BandedReportTest, the_preview_opens_maximized_and_pages_through_the_report)
{
    QPointer<TfmTestActivityRep> report = preview();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Activity Detail Report"));
    // QMdiArea wraps an added widget in a subwindow, so the maximized state belongs to the parent
    // and not to the report.
    auto *window = qobject_cast<QMdiSubWindow *>(report->parentWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 1 of 3"));
    report->SBLastPage->click();
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 3 of 3"));
    report->SBPrevPage->click();
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 2 of 3"));
    report->SBFirstPage->click();
    // Already on page 1, so this step back must leave the page as it is.
    report->SBPrevPage->click();
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 1 of 3"));
    ASSERT_NE(report->WindowMenuItem(), nullptr);
    EXPECT_EQ(report->WindowMenuItem()->text(), QStringLiteral("Activity Detail"));
    EXPECT_TRUE(windowsMenu.actions().contains(report->WindowMenuItem()));

    // Starts from the normal size, 100, because the opening zoom may depend on the window; one
    // step in then adds 10 and gives 110.
    report->SBNormal->click();
    report->SBZoomIn->click();
    EXPECT_DOUBLE_EQ(report->ScrollBox1->Zoom(), 110);
    report->SBZoomPage->click();
    EXPECT_LT(report->ScrollBox1->Zoom(), 100) << "a whole letter page fits the window";
    report->SBDone->click();
    // The form is deleted some time after the click, so the check keeps the event loop running
    // until the QPointer turns null or the wait times out.
    QTRY_VERIFY(!report);
    EXPECT_TRUE(windowsMenu.actions().isEmpty());

    // The word "Report" is added to the caption only when the title lacks it, in whatever case and
    // place: "monthly report list" stays as it is, "Sales By Agent" becomes "Sales By Agent
    // Report".
    struct Case
    {
        const char *title;
        const char *caption;
    } cases[] = {{"Client Report", "Client Report"}, {"monthly report list", "monthly report list"},
                 {"Sales By Agent", "Sales By Agent Report"}};
    for (const Case &c : cases) {
        auto *titled = new TfmTestActivityRep;
        titled->SetRepTitle(QString::fromLatin1(c.title));
        titled->Preview();
        EXPECT_EQ(titled->windowTitle(), QString::fromLatin1(c.caption));
        titled->close();
    }
}

TEST_F(BandedReportTest, page_setup_runs_the_report_again_and_cancel_changes_nothing)
{
    TfmTestActivityRep *report = preview();
    // Holding the first run keeps its pages readable after the next run. It also keeps its address
    // in use, so a different pointer really means a new run.
    const auto before = report->ReportFiler1.Stream();
    // Armed before the click because the dialog blocks inside click() until it is closed. The
    // handler must therefore end the dialog on its own, or the test would hang.
    whenModal<TfmPageSetup>([](TfmPageSetup *setup) {
        EXPECT_DOUBLE_EQ(setup->edTop->value(), 0.5);
        EXPECT_TRUE(setup->rbPortrait->isChecked());
        setup->edTop->setValue(2.0);
        // Two settings are changed before Cancel, so that a dialog writing its values back too
        // early would show up as a new margin or a new run.
        setup->rbLandscape->setChecked(true);
        setup->bCancel->click();
    });
    report->SBPageSetup->click();
    EXPECT_EQ(report->ReportFiler1.Stream(), before);
    EXPECT_DOUBLE_EQ(report->ReportFiler1.TopMargin, 0.5);

    whenModal<TfmPageSetup>([](TfmPageSetup *setup) {
        setup->edTop->setValue(2.0);
        setup->bOK->click();
    });
    report->SBPageSetup->click();
    const auto after = report->ReportFiler1.Stream();
    ASSERT_NE(after, before);
    EXPECT_DOUBLE_EQ(report->ReportFiler1.TopMargin, 2.0);
    // The first recorded step lies highest in the text order, so its box shows whether the new
    // margin reached the printed page and not only the report's property.
    const RecordedStep &first = after->Pages[0].first();
    EXPECT_GE(first.box.top(), 2.0);
    EXPECT_EQ(report->ScrollBox1->PageView()->Report(), after.get()) << "the preview shows the new run";
    EXPECT_LT(recordedTexts(*after, 1).size(), recordedTexts(*before, 1).size()) << "less room a page, fewer rows";
}

TEST_F(BandedReportTest, the_print_dialog_prints_the_shown_page_or_a_range_to_a_pdf_printer)
{
    TfmTestActivityRep *report = preview();
    report->ReportPrinter1()->setOutputFormat(QPrinter::PdfFormat);
    report->SBNextPage->click();
    // Each row prints two texts. The filter keeps the "Row n" ones, as "Activity n of Activity
    // Detail" doesn't contain "Row ", and the first of them identifies page 2.
    const QString pageTwo = recordedTexts(*report->ReportFiler1.Stream(), 2).filter(QStringLiteral("Row ")).first();
    // The range is filled in for every choice but counts for rbPages only. With page 2 shown,
    // rbSelection prints that one page despite 1 to 1, rbPages prints 2 to 3 as two pages, and
    // rbAll prints all three despite 2 to 2.
    struct Case
    {
        const char *choice;
        int from, to;
        int pages;
        QString firstRow;
    } cases[] = {{"rbSelection", 1, 1, 1, pageTwo}, {"rbPages", 2, 3, 2, pageTwo}, {"rbAll", 2, 2, 3, QStringLiteral("Row 1")}};
    for (const Case &c : cases) {
        const QString output = dir.filePath(QLatin1String(c.choice) + QStringLiteral(".pdf"));
        // Each choice gets its own file, so a round that prints nothing can't pass on the output
        // of the round before.
        report->ReportPrinter1()->setOutputFileName(output);
        whenModal<TfmPrintSetup>([&](TfmPrintSetup *dialog) {
            EXPECT_EQ(dialog->eTo->value(), 3);
            // Checked in each round: the dialog opens with mode 0 again and doesn't remember the
            // choice made last time.
            EXPECT_EQ(dialog->Mode(), 0);
            dialog->findChild<QRadioButton *>(QLatin1String(c.choice))->click();
            EXPECT_EQ(dialog->eFrom->isEnabled(), QLatin1String(c.choice) == QLatin1String("rbPages"));
            dialog->eFrom->setValue(c.from);
            dialog->eTo->setValue(c.to);
            dialog->bOK->click();
        });
        report->SBPrint->click();
        EXPECT_EQ(pdfPages(output), c.pages) << c.choice;
        QPdfDocument printed;
        printed.load(output);
        EXPECT_TRUE(printed.getAllText(0).text().contains(c.firstRow)) << c.choice;
    }
    // Any sender other than the print dialog is refused, here the report itself. This line proves
    // that the call throws; the try block below would pass silently without an exception and only
    // checks the text.
    EXPECT_THROW(report->PrintFromDialog(report), std::exception);
    try {
        report->PrintFromDialog(report);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Sender is not TfmPrintSetup");
    }
}

TEST_F(BandedReportTest, save_writes_the_pages_as_a_pdf_and_the_key_chord_as_text)
{
    TfmTestActivityRep *report = preview();
    const QString pdf = dir.filePath(QStringLiteral("activity.pdf"));
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgSave"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("pdf"));
        dialog->selectFile(pdf);
        // QFileDialog makes accept() protected, while QDialog has it public, so the call goes
        // through the base class and still reaches the override.
        static_cast<QDialog *>(dialog)->accept();
    });
    report->SBSave->click();
    EXPECT_EQ(pdfPages(pdf), 3);
    QProcess check;
    // Needs the qpdf program on the path. If it can't be started, waitForFinished answers false
    // and the test stops here, before an exit code is read.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    EXPECT_TRUE(report->SBPrint->isEnabled()) << "the buttons come back after saving";

    const QString text = dir.filePath(QStringLiteral("activity.txt"));
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgSaveTxt"));
        dialog->selectFile(text);
        static_cast<QDialog *>(dialog)->accept();
    });
    // The text export has no button in this test: Right and then T, both with Ctrl and Shift, must
    // arrive in this order at the preview box.
    QTest::keyPress(report->ScrollBox1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyPress(report->ScrollBox1, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    // Waits for the file because the dialog may open only after the key event has returned.
    QTRY_VERIFY(QFileInfo::exists(text));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    // The blanks match ten characters to an inch: the half-inch margin gives 5, and the one-inch
    // first column holds the 5 characters of "Row 1" and 5 more blanks.
    EXPECT_TRUE(content.contains(QStringLiteral("     Row 1     Activity 1 of Activity Detail")));
    EXPECT_TRUE(content.contains(QStringLiteral("Row 160")));
    // Form feeds stand between pages and not after the last one, so three pages have two.
    EXPECT_EQ(content.count(u'\f'), 2);
}

TEST_F(BandedReportTest, the_preview_keys_and_wheel_scroll_and_zoom_only_as_meant)
{
    TfmTestActivityRep *report = preview();
    report->SBNormal->click();
    // At 300 the page is wider than the view, which gives the horizontal bar a range. Without one,
    // every value below would be 0 and prove nothing.
    report->ScrollBox1->SetZoom(300);
    // Lets the layout settle, so the scroll bars have their new ranges before they are read.
    QApplication::processEvents();
    QScrollBar *horizontal = report->ScrollBox1->horizontalScrollBar();
    QScrollBar *vertical = report->ScrollBox1->verticalScrollBar();
    ASSERT_GT(horizontal->maximum(), 0);
    QTest::keyClick(report->ScrollBox1, Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), 0) << "plain Right does nothing";
    QTest::keyClick(report->ScrollBox1, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(horizontal->value(), horizontal->singleStep());
    QTest::keyClick(report->ScrollBox1, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(horizontal->value(), 0);
    QTest::keyClick(report->ScrollBox1, Qt::Key_End);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    QTest::keyClick(report->ScrollBox1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), 0);
    QTest::keyClick(report->ScrollBox1, Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), report->ScrollBox1->viewport()->height());

    const QPoint centre = report->ScrollBox1->viewport()->rect().center();
    // A delta of -120 is one notch of a common wheel, turned towards the user. With Alt held it
    // takes one zoom step off, 300 to 290, instead of scrolling.
    QWheelEvent zoomOut(centre, report->ScrollBox1->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(report->ScrollBox1->viewport(), &zoomOut);
    EXPECT_DOUBLE_EQ(report->ScrollBox1->Zoom(), 290);
    // An accepted event doesn't travel on to a parent widget.
    EXPECT_TRUE(zoomOut.isAccepted());
    // Read after the zoom, which may itself have moved the view.
    const int down = vertical->value();
    QWheelEvent scroll(centre, report->ScrollBox1->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(report->ScrollBox1->viewport(), &scroll);
    // One notch scrolls the number of lines set for the desktop: with 3 lines, three single steps.
    EXPECT_EQ(vertical->value(), down + QApplication::wheelScrollLines() * vertical->singleStep());
}

TEST_F(BandedReportTest, a_failing_run_is_cancelled_and_leaves_only_exit_and_the_files)
{
    QPointer<TfmTestActivityRep> report = preview(true);
    EXPECT_TRUE(report->ReportCancelled);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Report Cancelled. Click on Exit.")});
    // The user sees only the general message; the text of the exception goes to the critical log.
    EXPECT_TRUE(DebugLog().CriticalLogList().contains(QStringLiteral("the activity query is gone")));
    EXPECT_TRUE(report->isVisible());
    const double zoom = report->ScrollBox1->Zoom();
    report->SBZoomIn->click();
    report->SBLastPage->click();
    EXPECT_DOUBLE_EQ(report->ScrollBox1->Zoom(), zoom);
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 1 of 1"));
    // No dialog is expected here, so a handler waiting for one doesn't fit. The timer fires on
    // each pass of the event loop, also inside a modal dialog, and rejects what it finds, so a
    // dialog opened by mistake fails the test instead of blocking it.
    bool dialogShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    watch.start(0);
    report->SBPrint->click();
    report->SBPageSetup->click();
    // Gives the timer a turn even when neither click has run an event loop.
    QApplication::processEvents();
    EXPECT_FALSE(dialogShown) << "print and page set-up do nothing";
    report->SBDone->click();
    QTRY_VERIFY(!report);
}

TEST_F(BandedReportTest, e_mail_makes_the_pdf_in_a_private_folder_and_removes_it_even_when_declined)
{
    TfmTestActivityRep *report = preview();
    EXPECT_FALSE(report->btnEmail->isEnabled()) << "no e-mail form, no e-mail";

    // A factory that answers no form stands for a declined e-mail: the PDF is still made, then
    // removed together with its folder.
    ReportEmailForms::SetFactory([] { return std::unique_ptr<ReportEmailForm>(); });
    // The factory was set after the preview, so the button states have to be worked out again
    // before the click; click() on a disabled button does nothing.
    report->EnableToolButtons(true);
    ASSERT_TRUE(report->btnEmail->isEnabled());
    report->btnEmail->click();
    const QString declined = report->LastEmailFile();
    // The name is the window caption without its blanks: "Activity Detail Report" gives
    // "ActivityDetailReport.pdf".
    EXPECT_EQ(QFileInfo(declined).fileName(), QStringLiteral("ActivityDetailReport.pdf"));
    EXPECT_FALSE(QFileInfo::exists(declined));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(declined).path()));

    // Notes the calls in a list owned by the test, because the form belongs to the caller of the
    // factory and may be gone when the list is checked.
    struct Form final : ReportEmailForm
    {
        QStringList *calls;
        explicit Form(QStringList *c) : calls(c) {}
        void HideReportAttachment() override { *calls << QStringLiteral("hide"); }
        void AddAttachment(const QString &path) override
        {
            *calls << QStringLiteral("attach %1 pages").arg(pdfPages(path));
            // Page count and permissions are read during the call, as the file no longer exists
            // once EmailAsPDF has ended.
            const QFile::Permissions others = QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther);
            *calls << (others ? QStringLiteral("readable by others") : QStringLiteral("private"));
        }
        void SetAttachReport(bool attach) override { *calls << QStringLiteral("report %1").arg(attach); }
        void SetBlindCopies(bool on) override { *calls << QStringLiteral("bcc %1").arg(on); }
        void ShowAdHoc() override
        {
            *calls << QStringLiteral("show");
            // Thrown in the last step, when the attachment exists, so the clean-up has to work
            // while the exception passes through.
            throw std::runtime_error("the mail server went away");
        }
        bool AttachmentFolderLockedOnSend() const override { return false; }
    };
    QStringList calls;
    ReportEmailForms::SetFactory([&calls] { return std::make_unique<Form>(&calls); });
    EXPECT_THROW(report->EmailAsPDF(), std::runtime_error);
    // The order matters as well as the calls: the attachment and both switches must be set before
    // the form is shown. The flags print as 0 and 1.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("hide"), QStringLiteral("attach 3 pages"), QStringLiteral("private"),
                                  QStringLiteral("report 0"), QStringLiteral("bcc 1"), QStringLiteral("show")}));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(report->LastEmailFile()).path())) << "gone also when sending failed";
}

TEST_F(BandedReportTest, the_agency_designs_print_with_their_fields_on_the_pages_their_indicators_name)
{
    // The place in the list decides the use: page header, page footer, report header, report
    // footer.
    designFiles = {design("header.txt", "Page header of «Report Title»"),
                   design("footer.txt", "«Agent» page «Page No.»"),
                   design("repheader.txt", "Harbour Travel\n«Branch Name»"), design("repfooter.txt", "End of report")};
    // With this pair the page header is left off page 1 and printed on page 2, while the page
    // footer is on page 1 and missing from page 2.
    indicators = {2, 1};
    TfmTestActivityRep *report = preview();
    const auto pages = report->ReportFiler1.Stream();
    ASSERT_TRUE(pages);
    const QStringList first = recordedTexts(*pages, 1);
    const QStringList second = recordedTexts(*pages, 2);
    // The last page is asked for by count, since the room taken by the designs can change the
    // number of pages.
    const QStringList last = recordedTexts(*pages, pages->PageCount());
    EXPECT_TRUE(first.contains(QStringLiteral("Harbour Travel")));
    EXPECT_TRUE(first.contains(QStringLiteral("«Branch Name»"))) << "no branch row: the field shows as a field";
    EXPECT_FALSE(first.contains(QStringLiteral("Page header of Activity Detail")));
    EXPECT_TRUE(second.contains(QStringLiteral("Page header of Activity Detail")));
    EXPECT_TRUE(first.contains(QStringLiteral("Rita Agent page 1")));
    EXPECT_FALSE(second.contains(QStringLiteral("Rita Agent page 2")));
    EXPECT_TRUE(last.contains(QStringLiteral("End of report")));
    // The bottom margin grows to make room for the footers: the page footer and the report footer
    // have one line each, hence two line heights, plus a fixed 0.25 on top of the usual 0.5.
    EXPECT_DOUBLE_EQ(report->ReportFiler1.BottomMargin, 0.5 + 2 * TextPageSection::LineHeight + 0.25);
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    area.resize(1000, 800);
    // Without this the picture could show the area before its new size is laid out.
    QApplication::processEvents();
    area.grab().save(QStringLiteral(KV_SHOTS_DIR "/banded_report_preview.png"));

    designFiles = {QString(), QString(), design("broken.txt", QByteArray("\xff\xfe\x01", 3)), QString()};
    // Drops what the first preview may have reported, so the list holds only the message about the
    // broken design.
    messages.informations.clear();
    TfmTestActivityRep *broken = preview();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Error loading Footer. Please check Footer setup.")});
    EXPECT_FALSE(broken->ReportCancelled) << "the run goes on without the design";
    EXPECT_DOUBLE_EQ(broken->ReportFiler1.BottomMargin, 0.5) << "no footers, no change of the margin";

}

TEST_F(BandedReportTest, the_wrapper_needs_a_grid_or_a_list)
{
    // Can live on the stack because it is never previewed, so no window takes it over.
    TfmTestActivityRep report;
    try {
        report.GetCurrentWrapper();
        // FAIL() records the failure and returns from the test; by default it doesn't throw, so
        // the catch block can't swallow it.
        FAIL() << "no grid, no list";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "CurrentGrid/CurrentListView is not assigned");
    }
}
