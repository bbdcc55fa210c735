// A receipt with remarks the agent types in its Remarks window, shown in the report preview once issued;
// an activity's Print Detail in the report preview.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>

using namespace journey;

namespace {

// One constant serves the typing, the form check, the saved rows and the text of the PDF. It has
// single spaces only, so it still matches after simplified() has collapsed the white space of the
// extracted text.
const QString TypedRemark = QStringLiteral("Deposit for the Lisbon trip");

// Counts dark samples on a grid of every second column and row, about a quarter of the pixels: a
// 200 by 100 image gives 100 x 50 = 5000 samples. An image without pixels gives 0, so a wait on
// this count simply goes on.
int darkPointsOf(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            // qGray weighs the colours 11:16:5 out of 32, so strong colours can count as well as
            // black: pure red gives 255 * 11 / 32 = 87 and counts, pure green gives 127 and does
            // not.
            if (qGray(image.pixel(x, y)) < 96)
                ++dark;
        }
    }
    return dark;
}

} // namespace

// Each dialog's handler is registered before the click that opens the dialog. What the form and
// the viewer show is copied into locals while they are open, because most expectations run after
// both have closed.
TEST_F(Journey, an_issued_receipt_shows_in_the_programs_viewer_with_the_remarks_typed_in_its_remarks_window)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(profile, QStringLiteral("btnReceipt")));
    QWidget *receipt = waitForShown(QStringLiteral("fmReceipt"));
    ASSERT_NE(receipt, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(receipt, QStringLiteral("edAmount")), typedMoney("40.00"));
    pressTab(child<QLineEdit>(receipt, QStringLiteral("edAmount")));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("cbPaymentType")), QStringLiteral("Cash"));
    chooseItem(child<QComboBox>(receipt, QStringLiteral("edBranchNo")), QStringLiteral("[0] Main Office"));

    // Remarks: the receipt settings on the branch remarks page, where the agent types her remark.
    bool remarksShown = false;
    // The handler works on locals of the test by reference. An ASSERT inside it leaves only the
    // lambda, not the test, so the flag set near its end tells the test whether it got that far.
    whenDialog(QStringLiteral("fmReceiptSettings"), [&](QWidget *settings) {
        auto *remarks = child<QWidget>(settings, QStringLiteral("frResRemarks"));
        ASSERT_NE(remarks, nullptr);
        auto *tabs = remarks->findChild<QTabWidget *>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Branch Remarks"));
        // The search starts at the current page, so the text goes into the memo of the page just
        // checked and not into one on another tab.
        auto *memo = tabs->currentWidget()->findChild<QPlainTextEdit *>();
        ASSERT_NE(memo, nullptr);
        typeInto(memo, TypedRemark);
        screenshot(settings, QStringLiteral("receipt_remarks"));
        remarksShown = true;
        click(child<QAbstractButton>(settings, QStringLiteral("btnOK")));
    });
    auto *remarksButton = child<QAbstractButton>(receipt, QStringLiteral("bRcptFormat"));
    ASSERT_NE(remarksButton, nullptr);
    EXPECT_TRUE(remarksButton->isEnabled()) << "the Remarks button acts";
    click(remarksButton);
    ASSERT_TRUE(waitUntil([&] { return remarksShown; })) << "Remarks opens the receipt settings";
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReceiptSettings")));
    EXPECT_EQ(child<QPlainTextEdit>(receipt, QStringLiteral("mRemarks"))->toPlainText(), TypedRemark)
        << "the form keeps what was typed in its Remarks window";

    // The branch's receipt settings choose where the remarks go besides the printed receipt.
    const bool inPayment = child<QAbstractButton>(receipt, QStringLiteral("IncPayment"))->isChecked();
    const bool inVoucher = child<QAbstractButton>(receipt, QStringLiteral("IncVoucher"))->isChecked();

    // Issue Receipt: the receipt in the program's report preview, not given to the desktop; saved from there.
    const int shownBefore = documentsShown().size();
    click(child<QAbstractButton>(receipt, QStringLiteral("bIssueReceipt")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReceipt")));
    QWidget *viewer = waitForShown(QStringLiteral("fmRPPPreview"));
    ASSERT_NE(viewer, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([viewer] { return darkPointsOf(viewer->grab().toImage()) > 100; }));
    screenshot(viewer, QStringLiteral("receipt_viewer"));
    const QString title = viewer->windowTitle();
    const QString pageLabel = child<QLabel>(viewer, QStringLiteral("PageLabel"))->text();
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-remarks-receipt.pdf"));
    // A file left by an earlier run would satisfy the size check below before anything was saved.
    QFile::remove(file);
    whenDialog(QStringLiteral("dlgSave"), [&file](QWidget *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))->setText(file);
        // QFileDialog declares accept() protected while QDialog has it public, so the call goes
        // through the base class; being virtual, it still runs the dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    click(child<QAbstractButton>(viewer, QStringLiteral("sbSave")));
    // A new QFileInfo for each try reads the size afresh instead of repeating a cached one.
    EXPECT_TRUE(waitUntil([&file] { return QFileInfo(file).size() > 0; }));
    click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRPPPreview")));
    EXPECT_EQ(documentsShown().size(), shownBefore) << "no PDF program is asked to show the receipt";
    QProcess text;
    // The "-" sends the text to standard output. pdftotext must be on the path: if it cannot
    // start, waitForFinished returns false and the test stops here.
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QFile::remove(file);

    // The newest payment is taken as the one just issued. The inner join gives no row when it has
    // no invoice, and the size check then stops the test before saved[0] is read.
    const QList<QVariantList> saved =
        rows(QStringLiteral("select P.AMOUNT, P.REMARKS, I.INVOICENUMBER, I.REMARKS from PAYMENT P join INVOICE I on "
                            "I.INVOICENO = P.VOUCHER_LINKNO where P.PAYMENTNO = (select max(PAYMENTNO) from PAYMENT)"));
    ASSERT_EQ(saved.size(), 1);
    // The amount is stored in hundredths: 40.00 typed is 4000 here.
    EXPECT_EQ(saved[0][0].toLongLong(), 4000);
    const QString receiptLine = QStringLiteral("Kestrovane Receipt # ") + saved[0][2].toString();
    // The receipt line is expected in the payment either way; with IncPayment checked, the typed
    // remark stands above it on a line of its own.
    EXPECT_EQ(saved[0][1].toString(), inPayment ? TypedRemark + u'\n' + receiptLine : receiptLine);
    EXPECT_EQ(saved[0][3].toString(), inVoucher ? TypedRemark : QString());
    EXPECT_EQ(title, QStringLiteral("Report Preview"));
    // The printed receipt carries the remark whatever the two boxes say.
    EXPECT_TRUE(shown.contains(TypedRemark)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(receiptLine)) << shown.toStdString();
    EXPECT_EQ(pageLabel, QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

TEST_F(Journey, print_detail_of_an_activity_shows_its_report_in_the_report_preview)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *activities = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(activities, nullptr);
    chooseTab(child<QTabWidget>(activities, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(activities, QStringLiteral("cbActSelect")),
               QStringLiteral("All Notes, Reminders, and Mailers"));
    click(child<QAbstractButton>(activities, QStringLiteral("btnActionRefresh")));
    auto *results = child<QTableView>(activities, QStringLiteral("gResults"));
    // Waits for the refreshed list to hold the note; a negative row means it was not found.
    const int row = waitForRow(results, QStringLiteral("Seat by the window"));
    ASSERT_GE(row, 0) << "the client's note of the day is listed";
    doubleClickRow(results, row);
    QWidget *note = waitForShown(QStringLiteral("fmNoteDSP"));
    ASSERT_NE(note, nullptr) << day.messages.seen().join(u'\n').toStdString();

    const int shownBefore = documentsShown().size();
    click(child<QAbstractButton>(note, QStringLiteral("btnPrintDetail")));
    QWidget *preview = waitForShown(QStringLiteral("fmRPPPreview"));
    ASSERT_NE(preview, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Activity Detail Report"));
    EXPECT_EQ(child<QLabel>(preview, QStringLiteral("PageLabel"))->text(), QStringLiteral("Page 1 of 1"));
    // The page is drawn once the preview has painted: its print is many dark points.
    EXPECT_TRUE(waitUntil([preview] { return darkPointsOf(preview->grab().toImage()) > 200; }));
    screenshot(preview, QStringLiteral("activity_detail_preview"));
    EXPECT_EQ(documentsShown().size(), shownBefore) << "no PDF program is asked to show the report";
    // The buttons of a report form this report has not are not offered.
    for (const char *name : {"SBEmail", "sbView", "sbAttach"}) {
        // This has to run while the preview is open: isVisible() is false for every child of a
        // hidden window, so after closing it would prove nothing.
        EXPECT_FALSE(child<QAbstractButton>(preview, QLatin1String(name))->isVisible()) << name;
    }

    click(child<QAbstractButton>(preview, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRPPPreview")));
    click(child<QAbstractButton>(note, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmNoteDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
