// The current query results of the profile manager in the report window: its pages, a page set-up that
// runs the report again, the shown page printed and the pages saved as a PDF, as an agent prints her client list.

#include "agentsday.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace journey;

TEST_F(Journey, the_current_query_results_open_in_the_report_window_print_and_save)
{
    Day day;
    QWidget *report = currentQueryResultsOfClient(*day.main);
    ASSERT_NE(report, nullptr);
    auto *window = qobject_cast<QMdiSubWindow *>(report->parentWidget());
    ASSERT_NE(window, nullptr) << "the report opens in the main window's area";
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(report->windowTitle().endsWith(QStringLiteral(" Current Query Results Report")))
        << report->windowTitle().toStdString();
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("PageLabel"))->text(), QStringLiteral("Page 1 of 1"));
    auto *email = child<QToolButton>(report, QStringLiteral("btnEmail"));
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->toolTip(), QStringLiteral("E-mail Report"));
    bool listed = false;
    for (QAction *item : menuItem(*day.main, {QStringLiteral("Windows")})->menu()->actions())
        listed = listed || item->text().endsWith(QStringLiteral("Current Query Results"));
    EXPECT_TRUE(listed) << "the Windows menu lists the report";

    // Page Setup: a top margin of 2 inches runs the report again.
    whenDialog(QStringLiteral("fmPageSetup"), [](QWidget *setup) {
        child<QDoubleSpinBox>(setup, QStringLiteral("edTop"))->setValue(2.0);
        click(child<QPushButton>(setup, QStringLiteral("bOK")));
    });
    click(child<QToolButton>(report, QStringLiteral("SBPageSetup")));
    settle();

    // Print: the shown page, to the PDF file chosen as the printer.
    const QString printed = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-current-query-printed.pdf"));
    QFile::remove(printed);
    whenDialog(QStringLiteral("fmPrintSetup"), [&printed](QWidget *print) {
        whenDialog(QStringLiteral("dlgPrinterSetup"), [&printed](QWidget *printer) {
            typeInto(child<QLineEdit>(printer, QStringLiteral("filename")), printed);
            click(button(printer, QStringLiteral("Print")));
        });
        click(child<QPushButton>(print, QStringLiteral("bSetUp")));
        EXPECT_EQ(child<QLabel>(print, QStringLiteral("lPrinterName"))->text(), printed);
        click(child<QRadioButton>(print, QStringLiteral("rbSelection")));
        click(child<QPushButton>(print, QStringLiteral("bOK")));
    });
    click(child<QToolButton>(report, QStringLiteral("SBPrint")));
    ASSERT_TRUE(waitUntil([&printed] { return QFileInfo(printed).size() > 0; }));
    QPdfDocument onPaper;
    ASSERT_EQ(onPaper.load(printed), QPdfDocument::Error::None);
    EXPECT_EQ(onPaper.pageCount(), 1);
    EXPECT_TRUE(onPaper.getAllText(0).text().contains(Client.lastName));
    QFile::remove(printed);

    // Save: the pages as a PDF file that a PDF checker accepts, the client's row in it.
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-current-query.pdf"));
    QFile::remove(pdf);
    whenDialog(QStringLiteral("dlgSave"), [&pdf](QWidget *dialog) {
        // The file's name typed into the dialog, then Save.
        auto *name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(pdf);
        static_cast<QDialog *>(dialog)->accept();
    });
    click(child<QToolButton>(report, QStringLiteral("SBSave")));
    ASSERT_TRUE(waitUntil([&pdf] { return QFileInfo(pdf).size() > 0; }));
    QPdfDocument saved;
    ASSERT_EQ(saved.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(saved.pageCount(), 1);
    const QString text = saved.getAllText(0).text();
    EXPECT_TRUE(text.contains(Client.lastName)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Record Count: 1"))) << text.toStdString();
    EXPECT_GE(saved.getAllText(0).boundingRectangle().top(), 2.0 * 72) << "the report ran again with a 2-inch top";
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QFile::remove(pdf);

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCurrentQry")));
}
