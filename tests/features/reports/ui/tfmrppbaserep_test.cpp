/*
 * Tests a document report whose form stays hidden while a separate preview window shows its pages
 * and passes the button clicks on. The form and its preview live and die together: closing the
 * preview ends both. Each run replaces the recorded stream, and the tests follow a changed margin
 * from the page set-up through the new run to the preview and the printed PDF. As with other
 * report windows, the current sources must be set before the preview and cleared after the windows
 * are closed.
 */
#include "features/reports/ui/tfmrppbaserep.h"

#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

/// A two-page document as a trip document would draw it.
class TfmTestDocRep final : public TfmRPPBaseRep
{
    Q_OBJECT

public:
    TfmTestDocRep()
    {
        // Counts each run and prints the margin in force, so both the counter and the text on page
        // 2 tell which run a page comes from.
        ReportFiler1.OnPrint = [this](ReportCanvas &report) {
            ++runs;
            report.Println(QStringLiteral("Itinerary for %1").arg(RepTitle()));
            report.NewPage();
            report.Println(QStringLiteral("Second page, top %1").arg(report.TopMargin));
        };
    }
    int runs = 0;

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override { return std::make_unique<ReportDataModule>(); }
};

class DocumentReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area.resize(900, 700);
        area.show();
        sources.mdiArea = &area;
        sources.windowsMenu = &windowsMenu;
        // Asks the member at the time of the call, so a test can grant the right between two
        // previews.
        sources.mayViewInWord = [this] { return mayView; };
        ReportWindowSources::SetCurrent(&sources);
    }
    void TearDown() override
    {
        // The open windows use the area and the menu of this fixture, so they are closed before
        // the sources are withdrawn.
        ReportWindows::CloseAll();
        ReportWindowSources::SetCurrent(nullptr);
    }
    // The caller doesn't own the form: it goes with its preview window, at the latest in TearDown.
    TfmTestDocRep *previewed()
    {
        auto *form = new TfmTestDocRep;
        form->SetRepTitle(QStringLiteral("Lisbon Itinerary"));
        form->Preview();
        return form;
    }

    QMdiArea area;
    QMenu windowsMenu;
    ReportWindowSources sources;
    bool mayView = false;
    RecordingMessagePresenter messages;
};

TEST_F(DocumentReportTest, the_preview_shows_the_pages_and_refuses_what_the_form_does_not_offer)
{
    TfmTestDocRep *form = previewed();
    TfmRPPPreview *preview = form->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(form->isVisible()) << "the report form itself stays unseen";
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(preview->parentWidget())->isMaximized());
    EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 1 of 2"));
    preview->SBNextPage->click();
    EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 2 of 2"));
    ASSERT_NE(preview->WindowMenuItem(), nullptr);
    EXPECT_EQ(preview->WindowMenuItem()->text(), QStringLiteral("Lisbon Itinerary"));
    EXPECT_FALSE(preview->sbView->isEnabled()) << "no right to view in the word processor";
    EXPECT_TRUE(preview->sbGenerate->isHidden());
    EXPECT_TRUE(preview->sbSave->isHidden());

    // The test form overrides none of these three actions, so each click must end in an error
    // message naming the form's class instead of an exception leaving the click.
    struct Case
    {
        QToolButton *button;
        const char *message;
    } cases[] = {{preview->sbGenerate, "Generate not defined for class TfmTestDocRep"},
                 {preview->sbAttach, "AttachToRescard not defined for class TfmTestDocRep"},
                 {preview->sbView, "ViewInWord not defined for class TfmTestDocRep"}};
    for (const Case &c : cases) {
        messages.errors.clear();
        // click() ignores a disabled button, so it is enabled by force; being hidden doesn't stop
        // a click made in code.
        c.button->setEnabled(true);
        c.button->click();
        EXPECT_EQ(messages.errors, QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_THROW(form->Repreview(), std::exception);

    mayView = true;
    // A second preview is made after the right is granted, and the first one stays open beside it.
    TfmTestDocRep *allowed = previewed();
    EXPECT_TRUE(allowed->PreviewWindow()->sbView->isEnabled());
}

TEST_F(DocumentReportTest, page_setup_runs_again_on_cancel_too_and_closing_the_preview_closes_the_form)
{
    // Both are watched, since the test ends by closing the preview and expects the form to be
    // deleted too.
    QPointer<TfmTestDocRep> form = previewed();
    QPointer<TfmRPPPreview> preview = form->PreviewWindow();
    const auto first = form->ReportFiler1.Stream();
    whenModal<TfmPageSetup>([](TfmPageSetup *setup) {
        EXPECT_DOUBLE_EQ(setup->edTop->value(), 1.0);
        setup->edTop->setValue(3.0);
        setup->bCancel->click();
    });
    preview->SBPageSetup->click();
    // One run for the preview and one after Cancel. The margin typed in is dropped, yet the report
    // is printed again, so the stream is new although the margin is still 1.0.
    EXPECT_EQ(form->runs, 2);
    EXPECT_TRUE(form->GenFromPageSetup());
    EXPECT_DOUBLE_EQ(form->ReportFiler1.TopMargin, 1.0);
    EXPECT_NE(form->ReportFiler1.Stream(), first);
    EXPECT_EQ(preview->ScrollBox1->PageView()->Report(), form->ReportFiler1.Stream().get());

    whenModal<TfmPageSetup>([](TfmPageSetup *setup) {
        setup->edTop->setValue(2.0);
        setup->bOK->click();
    });
    preview->SBPageSetup->click();
    EXPECT_DOUBLE_EQ(form->ReportFiler1.TopMargin, 2.0);

    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("page.pdf"));
    preview->Printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->Printer()->setOutputFileName(output);
    // The selection prints the page on show, so the last page is brought up first and the file
    // holds just that one.
    preview->SBLastPage->click();
    whenModal<TfmPrintSetup>([](TfmPrintSetup *dialog) {
        dialog->rbSelection->click();
        dialog->bOK->click();
    });
    preview->SBPrint->click();
    QPdfDocument printed;
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 1);
    // The 2 is the margin accepted above, written without decimals, which proves that the newest
    // run was printed.
    EXPECT_TRUE(printed.getAllText(0).text().contains(QStringLiteral("Second page, top 2")));
    // Only the print dialog is taken as a sender; the form is not one.
    EXPECT_THROW(preview->PrintFromDialog(form), std::exception);

    preview->SBDone->click();
    // Both deletions may come after the click, so each is waited for before the menu is checked.
    QTRY_VERIFY(!preview);
    QTRY_VERIFY(!form);
    EXPECT_TRUE(windowsMenu.actions().isEmpty());
}

TEST_F(DocumentReportTest, a_printer_name_not_in_the_list_means_the_default_printer)
{
    // No name and an unknown name both answer -1, so the result must be checked before it is used
    // as an index.
    EXPECT_EQ(TfmRPPBaseRep::FindPrinterIndex(QString()), -1);
    EXPECT_EQ(TfmRPPBaseRep::FindPrinterIndex(QStringLiteral("No Such Printer 42")), -1);
}

#include "tfmrppbaserep_test.moc"
