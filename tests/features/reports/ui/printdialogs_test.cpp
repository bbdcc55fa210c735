/*
 * Checks the print setup dialog and the helper functions that print a control or render a recorded
 * report. The dialog tests call its click handlers directly and put callbacks in place of the real
 * printing and the system printer setup, so no printer is touched. The helper tests print a text
 * editor to a PDF file and read it back, then pass in null and unsupported objects.
 */
#include "features/reports/ui/printingfuncs.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "render/recordedreport.h"

#include "ui/recordingmessagepresenter.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

TEST(PrintSetupTest, from_and_to_follow_pages_and_ok_hands_the_printing_over)
{
    QPrinter printer;
    TfmPrintSetup dialog(&printer);
    EXPECT_EQ(dialog.Mode(), 1);
    dialog.show();
    struct Case
    {
        // Pages comes up twice, so the fields must be enabled again after All had disabled them,
        // not just on the first click.
        QRadioButton *choice;
        bool range;
    } cases[] = {{dialog.rbPages, true}, {dialog.rbAll, false}, {dialog.rbPages, true}, {dialog.rbSelection, false}};
    for (const Case &c : cases) {
        c.choice->click();
        EXPECT_EQ(dialog.eFrom->isEnabled(), c.range);
        EXPECT_EQ(dialog.eTo->isEnabled(), c.range);
        EXPECT_EQ(dialog.lFrom->isEnabled(), c.range);
    }

    // Has to exist before the failing run below, as it collects the error text the dialog reports.
    RecordingMessagePresenter messages;
    int calls = 0;
    dialog.SetOnPrinting([&](QObject *sender) {
        ++calls;
        EXPECT_EQ(sender, &dialog);
        EXPECT_TRUE(dialog.Printing());
        // Presses OK from within the running print. If the dialog did not ignore it, this callback
        // would be entered again and `calls` would go past 1.
        dialog.bOKClick();
        if (calls == 1)
            throw std::runtime_error("the printer is out of paper");
    });
    dialog.bOKClick();
    EXPECT_EQ(calls, 1) << "OK during printing is ignored";
    EXPECT_TRUE(dialog.isVisible()) << "a failed printing leaves the dialog open";
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("the printer is out of paper")});
    EXPECT_FALSE(dialog.Printing());
    // This time the callback returns normally, so the dialog closes as accepted; the earlier
    // failure must not have left it stuck in the printing state.
    dialog.bOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PrintSetupTest, only_another_paper_source_in_mode_zero_counts_as_a_bin_change)
{
    struct Case
    {
        int mode;
        QPrinter::PaperSource picked;
        // Auto to Auto in mode 0 is no change, Auto to Manual in mode 0 is one, and the same
        // switch in mode 1 does not count.
        bool changed;
    } cases[] = {{0, QPrinter::Auto, false}, {0, QPrinter::Manual, true}, {1, QPrinter::Manual, false}};
    for (const Case &c : cases) {
        QPrinter printer;
        printer.setPaperSource(QPrinter::Auto);
        TfmPrintSetup dialog(&printer);
        dialog.SetMode(c.mode);
        // Stands in for the printer setup window: it sets the paper source and returns true, as if
        // the user had confirmed.
        dialog.PrinterSetup = [&c](QPrinter &target, int, QWidget *) {
            target.setPaperSource(c.picked);
            return true;
        };
        dialog.bSetUpClick();
        EXPECT_EQ(dialog.BinChanged(), c.changed) << c.mode << " " << c.picked;
    }
}

TEST(PrintingFuncsTest, controls_and_renderers_print_only_what_they_know)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("remarks.pdf")));
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("Window seat, vegetarian meals"));
    PrintingFuncs::PrintControl(&editor, printer);
    QPdfDocument remarks;
    ASSERT_EQ(remarks.load(dir.filePath(QStringLiteral("remarks.pdf"))), QPdfDocument::Error::None);
    EXPECT_TRUE(remarks.getAllText(0).text().contains(QStringLiteral("vegetarian")));
    // A null control is accepted quietly, unlike a control of an unsupported class, which throws
    // with its class name.
    PrintingFuncs::PrintControl(nullptr, printer);

    QLabel label;
    try {
        PrintingFuncs::PrintControl(&label, printer);
        FAIL() << "a label cannot be printed";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "QLabel is not supported.");
    }
    RecordedReport report;
    QTimer notARenderer;
    // A null renderer yields 0 and no exception; an object of the wrong class is refused by name.
    EXPECT_EQ(PrintingFuncs::RenderStreamToPrinter(nullptr, report), 0);
    try {
        PrintingFuncs::RenderStreamToPrinter(&notARenderer, report);
        FAIL() << "a timer renders nothing";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "QTimer is not supported.");
    }
}
