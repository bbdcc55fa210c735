// A booking a supplier hands over with an adjustment of no type: the agent imports it from the supplier's
// booking folder into a new res card for the client, invoices it and prints the invoice to a PDF file; the
// invoice bills the booking's own fare and tax and nothing of the adjustment's amount.

#include "agentsday.h"

#include "platform/registry.h"
#include "util/filefuncs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace journey;

namespace {

const QString BookingFileProvider = QStringLiteral("Zephyr Booking Files");
const QString BookingConfirmation = QStringLiteral("ZB0105");
const QString GenericFolderKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TIDEWIRE\\GENERIC");

// The supplier's booking: an Air France flight of 400.00 and 40.00 tax with an adjustment of 105.00 whose type
// is "none" (0), as the supplier's system writes it into the workstation's booking folder.
void writeSupplierBooking(const QString &folder)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(BookingConfirmation + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<RESCARD><RESERVATIONLIST><RESERVATION><RESTYPE>0</RESTYPE>"
                              "<VENDORNAME>Air France</VENDORNAME><STATUS>Confirmed</STATUS>"
                              "<CONFIRMATIONNUMBER>%1</CONFIRMATIONNUMBER><TOTALBASE>400.00</TOTALBASE>"
                              "<TOTALTAX>40.00</TOTALTAX><ADJUSTMENTTYPE>0</ADJUSTMENTTYPE>"
                              "<ADJUSTMENTAMT>105.00</ADJUSTMENTAMT></RESERVATION></RESERVATIONLIST></RESCARD>")
                   .arg(BookingConfirmation)
                   .toUtf8());
}

// The text of every page of the PDF file.
QString adjustmentInvoiceText(const QString &file)
{
    QPdfDocument printed;
    if (printed.load(file) != QPdfDocument::Error::None)
        return QString();
    QString text;
    for (int page = 0; page < printed.pageCount(); ++page)
        text += printed.getAllText(page).text() + u'\n';
    return text;
}

} // namespace

// The supplier's booking comes in through the res card's Tide Wire: the booking-file provider's "Import Existing
// Reservation" offers the file of the booking folder and the agent imports it. The res card stores the
// adjustment's amount with no type, and its total is the fare and tax alone. The invoice window invoices the
// reservation, paid by check, and its generated invoice, printed to a PDF file, bills 440.00: the reservation's
// totals and this invoice's totals of 400.00 and 40.00 tax, paid, with no trace of the 105.00.
TEST_F(Journey, an_imported_booking_whose_adjustment_has_no_type_is_invoiced_and_printed_without_the_adjustment)
{
    HomeInUse home;
    // The provider as the administrator keeps it; its window comes with its own issue, meanwhile it is stored as
    // that window stores it. The booking folder is the workstation's setting of the supplier's installation.
    execute(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, ISGENERIC, "
                           "XMLIMPORTIND, ISACTIVE, INVENTORYIMPORT) values (gen_id(TIDEWIREPROVIDER_GENERATOR, 1), "
                           ":NAME, 0, 'https://zephyr.example/bookings', 'Y', 1, 'Y', 'N')"),
            {{QStringLiteral("NAME"), BookingFileProvider}});
    const QString folder = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("supplier-bookings"));
    Registry::writeString(HKEY_LOCAL_MACHINE, GenericFolderKey, QStringLiteral("XMLPATH"), folder);
    writeSupplierBooking(folder);

    Messages messages;
    Program program;
    QMainWindow *main = &program.logIn(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*main, manager);
    ASSERT_NE(rescard, nullptr) << messages.seen().join(u'\n').toStdString();

    // Air France is the vendor the booking names; should the search not find it, the agent takes it from the query.
    takeAirFranceWhenAskedForTheVendor();
    QStringList offeredFiles;
    whenDialog(QStringLiteral("fmTidewireOptions"), [&](QWidget *wizard) {
        chooseItem(child<QComboBox>(wizard, QStringLiteral("cbProviders")), BookingFileProvider);
        whenDialog(QStringLiteral("fmTidewireFileImportPrompt"), [&](QWidget *prompt) {
            auto *files = child<QListWidget>(prompt, QStringLiteral("flConfNum"));
            for (int i = 0; i < files->count(); ++i)
                offeredFiles << files->item(i)->text();
            screenshot(prompt, QStringLiteral("adjust0_booking_files"));
            click(child<QPushButton>(prompt, QStringLiteral("bOK")));
        });
        messages.clear();
        click(child<QAbstractButton>(wizard, QStringLiteral("sbImportExistingRes")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnTidewire")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTidewireOptions"))) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(offeredFiles, QStringList{BookingConfirmation + QStringLiteral(".xml")});
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(BookingConfirmation + QStringLiteral(".xml"))))
        << "the import takes the booking file";

    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    const QList<std::pair<QString, QVariant>> confirmation{{QStringLiteral("CONFIRMATION"), BookingConfirmation}};
    const QList<QVariantList> stored =
        rows(QStringLiteral("select ADJUSTMENTTYPE, ADJUSTMENTAMT, CALCTOTALADJUSTMENT, CALCTOTALAFTERADJUST from "
                            "RESCARDRESERVATION where CONFIRMATIONNUMBER = :CONFIRMATION"),
             confirmation);
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(stored[0][0].isNull()) << "no type: " << stored[0][0].toString().toStdString();
    EXPECT_EQ(stored[0][1].toLongLong(), 10500) << "the amount as the supplier gave it";
    EXPECT_EQ(stored[0][2].toLongLong(), 0);
    EXPECT_EQ(stored[0][3].toLongLong(), 44000);

    const QString documents = GetMyDocumentsFolder();
    const QString file = QDir(documents).filePath(QStringLiteral("journey-adjustment-invoice.pdf"));
    QFile::remove(file);
    bool generated = false;
    whenDialog(QStringLiteral("fmInvoice"), [&](QWidget *invoice) {
        auto *grid = child<QTableView>(invoice, QStringLiteral("gReservation"));
        ASSERT_GE(grid->model()->rowCount(), 1) << "the imported reservation is offered";
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        chooseItem(child<QComboBox>(invoice, QStringLiteral("cbPaymentForm")), QStringLiteral("Check"));
        typeInto(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")), QStringLiteral("1050105"));
        pressTab(child<QLineEdit>(invoice, QStringLiteral("edCheckNumber")));
        // The preview's "Generate Invoice"; then the generated invoice's document, printed to a file.
        whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *preview) {
            whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
                generated = true;
                whenDialog(QStringLiteral("dlgPrint"), [&](QWidget *print) {
                    chooseItem(child<QComboBox>(print, QStringLiteral("printers")),
                               QStringLiteral("Print to File (PDF)"));
                    whenFileDialog([&](QFileDialog *files) {
                        child<QLineEdit>(files, QStringLiteral("fileNameEdit"))->setText(file);
                        static_cast<QDialog *>(files)->accept();
                    });
                    click(child<QAbstractButton>(print, QStringLiteral("fileBrowser")));
                    auto *fileName = child<QLineEdit>(print, QStringLiteral("filename"));
                    EXPECT_TRUE(waitUntil([&] { return fileName->text() == file; }));
                    click(button(print, QStringLiteral("Print")));
                });
                click(child<QAbstractButton>(viewer, QStringLiteral("sbPrintInv")));
                EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; }))
                    << messages.seen().join(u'\n').toStdString();
                click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
            });
            click(child<QAbstractButton>(preview, QStringLiteral("sbGenerate")));
        });
        click(child<QAbstractButton>(invoice, QStringLiteral("btnPreview")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnInvoice")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInvoice"), 30000)) << messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(generated) << messages.seen().join(u'\n').toStdString();

    // The booking bills the fare and tax, and the printed invoice says the same.
    const QList<QVariantList> billed =
        rows(QStringLiteral("select B.TOTALFARE, I.INVOICENUMBER from BOOKING B join RESCARDRESERVATION R on "
                            "R.RESERVATIONNO = B.RESERVATION_LINKNO join INVOICE I on I.INVOICENO = B.INVOICE_LINKNO "
                            "where R.CONFIRMATIONNUMBER = :CONFIRMATION"),
             confirmation);
    ASSERT_EQ(billed.size(), 1);
    EXPECT_EQ(billed[0][0].toLongLong(), 44000);
    const QString text = adjustmentInvoiceText(file);
    const QString amounts = QStringLiteral("$ %1 $ %2 $ %3").arg(money("400.00"), money("40.00"), money("440.00"));
    for (const QString &part : {QStringLiteral("Invoice No.: ") + billed[0][1].toString(),
                                QStringLiteral("Reservation Totals ") + amounts,
                                QStringLiteral("This Invoice Totals ") + amounts,
                                QStringLiteral("Balance: $ ") + money("0.00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    for (const char *adjusted : {"105.00", "545.00"})
        EXPECT_FALSE(text.contains(money(adjusted))) << adjusted << "\n" << text.toStdString();
    const QString screens = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("screens"));
    QDir().mkpath(screens);
    QPdfDocument printed;
    if (printed.load(file) == QPdfDocument::Error::None)
        printed.render(0, QSize(850, 1100)).save(QDir(screens).filePath(QStringLiteral("adjust0_printed_invoice.png")));
    QFile::remove(file);

    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    Registry::writeString(HKEY_LOCAL_MACHINE, GenericFolderKey, QStringLiteral("XMLPATH"), QString());
}
