// The invoice generated from its preview says so and prints to a PDF file of text where the agent chooses.

#include "agentsday.h"
#include "util/filefuncs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfDocument>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace journey;

// The client's res card gets a flight of 300.00 and 30.00 tax, paid by check. The invoice window previews it and
// the preview's "Generate Invoice" generates it: the invoice's own document shows, headed by the agency's office,
// the invoice's number and whom it bills, and the window says which invoice it generated. Printed to a file, the
// print dialog proposes the documents folder and its file dialog names the file; the file is a small PDF whose
// text a reader finds: the header, the bill-to and every amount with its sign before it.
TEST_F(Journey, the_invoice_generated_from_its_preview_says_so_and_prints_to_a_pdf_file_of_text)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    rescard = addAirReservationAndApply(rescard, "300.00", "30.00");
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();

    const QString documents = GetMyDocumentsFolder();
    const QString file = QDir(documents).filePath(QStringLiteral("journey-invoice.pdf"));
    QFile::remove(file);
    bool previewed = false;
    bool generateOffered = false;
    QString generated;
    QString proposedFile;
    QString fileDialogFolder;
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        ASSERT_GE(grid->model()->rowCount(), 1) << "the new reservation is offered";
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbPaymentForm")), QStringLiteral("Check"));
        typeInto(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")), QStringLiteral("7654321"));
        pressTab(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")));
        // The preview's own "Generate Invoice"; then the generated invoice's document, printed to a file.
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *preview) {
            previewed = true;
            auto *generate = child<QAbstractButton>(preview, QStringLiteral("sbGenerate"));
            generateOffered = generate && generate->isVisible();
            whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
                generated = documentText(viewer);
                screenshot(viewer, QStringLiteral("invoiceprint_generated"));
                whenDialog(QStringLiteral("dlgPrint"), [&](QWidget *print) {
                    chooseItem(child<QComboBox>(print, QStringLiteral("printers")), QStringLiteral("Print to File (PDF)"));
                    proposedFile = child<QLineEdit>(print, QStringLiteral("filename"))->text();
                    whenFileDialog([&](QFileDialog *files) {
                        fileDialogFolder = files->directory().absolutePath();
                        auto *name = child<QLineEdit>(files, QStringLiteral("fileNameEdit"));
                        name->setText(file);
                        static_cast<QDialog *>(files)->accept();
                    });
                    click(child<QAbstractButton>(print, QStringLiteral("fileBrowser")));
                    EXPECT_TRUE(waitUntil([&] { return child<QLineEdit>(print, QStringLiteral("filename"))->text() == file; }));
                    click(button(print, QStringLiteral("Print")));
                });
                click(child<QAbstractButton>(viewer, QStringLiteral("sbPrintInv")));
                EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; }))
                    << day.messages.seen().join(u'\n').toStdString();
                click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
            });
            if (generate)
                click(generate);
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnPreview")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice"), 30000)) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(generateOffered) << "the preview offers Generate Invoice";

    const QVariant number = value(QStringLiteral("select max(I.INVOICENUMBER) from INVOICE I join BOOKING B on "
                                                 "B.INVOICE_LINKNO = I.INVOICENO where B.TOTALFARE = 33000"));
    ASSERT_TRUE(number.isValid() && !number.isNull()) << "the preview's Generate Invoice saved the invoice";
    const QString invoiceNo = number.toString();
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Invoice No. %1 was generated.").arg(invoiceNo)))
        << day.messages.seen().join(u'\n').toStdString();
    for (const QString &part : {QStringLiteral("Main Office"), QStringLiteral("Invoice No.: ") + invoiceNo,
                                QStringLiteral("Bill To:"), Client.firstName})
        EXPECT_TRUE(generated.contains(part)) << part.toStdString() << "\n" << generated.toStdString();

    // The print dialog's file and its file dialog start in the documents folder, never the working folder.
    EXPECT_TRUE(proposedFile.startsWith(documents + u'/')) << proposedFile.toStdString();
    EXPECT_EQ(QDir(fileDialogFolder).canonicalPath(), QDir(documents).canonicalPath());
    QPdfDocument printed;
    ASSERT_EQ(printed.load(file), QPdfDocument::Error::None);
    QString text;
    for (int page = 0; page < printed.pageCount(); ++page)
        text += printed.getAllText(page).text() + u'\n';
    for (const QString &part : {QStringLiteral("Main Office"), QStringLiteral("Invoice No.: ") + invoiceNo,
                                QStringLiteral("Bill To:"), QStringLiteral("This Invoice Totals"),
                                QStringLiteral("$ ") + money("300.00"), QStringLiteral("$ ") + money("30.00"),
                                QStringLiteral("$ ") + money("330.00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(money("300.00") + u'$')) << text.toStdString();
    EXPECT_LT(QFileInfo(file).size(), 200 * 1024) << "a page of text, not a picture of it";
    const QString screens = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("screens"));
    QDir().mkpath(screens);
    printed.render(0, QSize(850, 1100)).save(QDir(screens).filePath(QStringLiteral("invoiceprint_printed_file.png")));
    QFile::remove(file);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
