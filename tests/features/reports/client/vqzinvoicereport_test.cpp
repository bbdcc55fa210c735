/*
 * Checks the invoice reprint and the invoice export against freshly seeded rows. Layout tests read
 * an invoice through the server module, print it into a DrawLog by way of a recording engine, and
 * compare the texts and their styles. Other tests go through a client connection on the same
 * session and read the finished PDF, or the REST answer that carries it, back as text. The last
 * ones write invoices and bookings as merge files and parse them again. Tests may change seeded
 * rows with SQL, since the fixture empties and refills its tables before each test.
 */
#include "features/reports/client/vqzinvoicereport.h"

#include "common/recordingengine.h"

#include "client/tdmappserverclient.h"
#include "data/userpermissions.h"
#include "common/failureof.h"
#include "data/json/jsonutils.h"
#include "features/accounting/client/tdmlocalvqzinvoiceprint.h"
#include "features/reports/client/vqzinvoicereprint.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "platform/exception.h"
#include "features/accounting/server/tdmservervqzinvoiceprint.h"
#include "features/accounting/server/vqzreprintseed.h"
#include "server/sessiontestfixture.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QPdfDocument>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

/// The text drawn right after `caption` (a total's value), or "(none)".
QString after(const QStringList &texts, const QString &caption)
{
    // Relies on the report drawing a value directly after its caption, and takes the first place
    // where the caption occurs. A caption that is missing, or is the last text, gives "(none)", so
    // a total that was not printed can be compared like any other value.
    const qsizetype at = texts.indexOf(caption);
    return at < 0 || at + 1 >= texts.size() ? QStringLiteral("(none)") : texts.at(at + 1);
}

} // namespace

/// The reprint with its captions readable.
class ReprintProbe : public TrmVQZInvoice
{
public:
    using TrmVQZInvoice::TrmVQZInvoice;
    // Asks the report for a header field by its caption, as a designed header would. The tests
    // call it after print(), when the report has its dataset and settings.
    QString caption(const QString &name)
    {
        QString value;
        ProcessField(name, value);
        return value;
    }
};

// Offers two ways to an invoice: print() reads it on the server module and records the drawing,
// and connect() gives a client connection for tests of the whole path. Both use the one session
// made in SetUp.
class VQZInvoiceReportTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        // Tables are emptied before the rows go in, so that updates made by one test, such as a
        // changed booking or invoice type, do not reach the next.
        for (const char *table : vqzreprintseed::Tables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char *sql : vqzreprintseed::Rows)
            run(QString::fromLatin1(sql));
        m_session = makeSession(1);
        // An agent of this program reprints what her res cards show.
        m_session->KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    /// Invoice `invoiceNo` as the reprint reads it, printed with `options` set on the report.
    QStringList print(qint64 invoiceNo, const std::function<void(ReprintProbe &)> &options = {}, bool voids = false)
    {
        // A test may call print() several times, and a list or void flag from the call before must
        // not linger in the parameters.
        m_module.GetParamDefs().ResetValues(true);
        Params &params = m_module.GetParams();
        // A single invoice is asked for as a range whose two ends are equal. Once m_invoiceList is
        // set, `invoiceNo` is ignored.
        if (m_invoiceList.isEmpty()) {
            params.paramByName(QStringLiteral("InvoiceRecNoMin")).setValue(invoiceNo);
            params.paramByName(QStringLiteral("InvoiceRecNoMax")).setValue(invoiceNo);
        } else {
            params.paramByName(QStringLiteral("InvoiceNoList")).setValue(m_invoiceList);
        }
        params.paramByName(QStringLiteral("UDIDList")).setValue(QStringLiteral("5"));
        if (voids)
            params.paramByName(QStringLiteral("PrintVoids")).setValue(true);
        m_module.GetData(&params);
        // Each print gets a new log and a new report. A pointer obtained from the old log, as
        // find() returns, must not be used after the next print.
        m_log = std::make_shared<DrawLog>();
        m_report = std::make_unique<ReprintProbe>(std::make_unique<RecordingEngine>(m_log));
        m_report->ReportDM = &m_module.MainCDSQuery();
        m_report->IPAirSegments = true;
        m_report->IPClientRemarks = true;
        m_report->IPHotelAddr = true;
        m_report->IPInvoiceRemarks = true;
        m_report->AgencyCurrencyCode = QStringLiteral("USD");
        m_report->CountryVersionNo = 1;
        // Runs after the defaults, so a test can override any of them, and before GenerateReport,
        // which uses them.
        if (options)
            options(*m_report);
        m_report->GenerateReport();
        return m_log->texts();
    }

    /// The client side of the session, for the reprint as the program reads it.
    TDMAppServerClient *connect()
    {
        // The connection belongs to m_factory, so callers use the pointer and do not delete it.
        TDMAppServerClient *connection = m_factory.dmDBConnection();
        connection->Connect();
        connection->SetLocalDatabaseConnection(m_session.get());
        return connection;
    }

    /// The text of every page of `pdf`, pages joined by a form feed.
    static QString pdfText(const QByteArray &pdf)
    {
        // QPdfDocument reads from the buffer while it is in use, so the buffer is declared first
        // and destroyed last. A document that does not load has no pages and gives an empty text,
        // which fails the callers' checks for expected words.
        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QStringList pages;
        for (int page = 0; page < document.pageCount(); ++page)
            pages << document.getAllText(page).text();
        return pages.join(u'\f');
    }

    QString m_invoiceList;
    Session m_session;
    TdmClientDMFactory m_factory;
    TdmServerVQZInvoicePrint m_module;
    std::shared_ptr<DrawLog> m_log;
    // Points to the dataset of m_module and is declared after it, so it is destroyed first.
    std::unique_ptr<ReprintProbe> m_report;
};

// The void booking is absent because PrintVoids is not set. The payment prints as a negative
// amount, so the balance is 100.00 - 40.00 = 60.00.
TEST_F(VQZInvoiceReportTest, AUSInvoicePrintsItsBookingPaymentsAndTotalsWithoutTaxColumns)
{
    const QStringList texts = print(7701001);
    EXPECT_TRUE(texts.contains("CLIENT/ANN"));
    EXPECT_FALSE(texts.contains("CLIENT/VOID"));
    // Card numbers print masked to their last four digits (columns may wrap a long cell).
    const QString all = texts.join(u'|');
    // Joining the texts with a bar lets one search check that the masked number comes directly
    // after its caption.
    EXPECT_TRUE(all.contains("Charged To:|XXXXXXXXXXXX1111")) << all.toStdString();
    // Twelve masked places and only three of the last four digits are looked for, because a narrow
    // column may carry the final digit over to its next line.
    EXPECT_TRUE(all.contains("XXXXXXXXXXXX000"));
    for (const char *whole : {"4111111111111111", "5500000000000004"})
        EXPECT_FALSE(all.contains(QLatin1String(whole))) << whole;
    EXPECT_TRUE(texts.contains("Cost Centre: CC-42"));
    // A rail booking's segment names the station, not the airport.
    EXPECT_TRUE(texts.contains("OSL Oslo") && texts.contains("Central"));
    EXPECT_FALSE(all.contains("Airport"));
    EXPECT_TRUE(texts.contains("Received"));
    EXPECT_TRUE(texts.contains("EUR"));
    EXPECT_EQ(after(texts, "Invoice Total"), "100.00");
    EXPECT_EQ(after(texts, "Payment Total"), "-40.00");
    EXPECT_EQ(after(texts, "Balance Due"), "60.00");
    EXPECT_TRUE(texts.contains("Thank you"));
    for (const char *tax : {"Airline Taxes", "QST", "GST/HST Combined"})
        EXPECT_FALSE(texts.contains(QLatin1String(tax))) << tax;
    EXPECT_TRUE(m_report->Tax1Heading().isEmpty() && m_report->Tax2Heading().isEmpty());

    EXPECT_EQ(m_report->caption("Profile Name"), "Ann Client");
    EXPECT_EQ(m_report->caption("Invoice Number"), "901");
    EXPECT_EQ(m_report->caption("Agent"), "Bob Agent");
    EXPECT_EQ(m_report->caption("Profile Phone"), "Phone:  555-0101");
    EXPECT_EQ(m_report->caption("Branch VAT/ABN No"), "BR-VAT");
}

// With no payments there is no "Payment Total" line, but "Balance Due" still prints and repeats
// the invoice total.
TEST_F(VQZInvoiceReportTest, WithoutPaymentsTheBalanceDueIsTheInvoiceTotal)
{
    const QStringList texts = print(7701003);
    EXPECT_EQ(after(texts, "Invoice Total"), "7.00");
    EXPECT_FALSE(texts.contains("Payment Total"));
    EXPECT_EQ(after(texts, "Balance Due"), "7.00");
}

// With PrintVoids set, the void booking is listed but its 50.00 is left blank, so the total stays
// at 100.00. Styles are a set of bits, hence the test with & and not with ==.
TEST_F(VQZInvoiceReportTest, AVoidedBookingIsStruckOutWithBlankAmountsOutsideTheTotals)
{
    const QStringList texts = print(7701001, {}, true);
    const Drawn *voided = m_log->find("CLIENT/VOID");
    ASSERT_NE(voided, nullptr);
    EXPECT_TRUE(voided->style & StrikeOutStyle);
    EXPECT_FALSE(m_log->at("CLIENT/ANN").style & StrikeOutStyle);
    EXPECT_FALSE(texts.contains("50.00"));
    EXPECT_EQ(after(texts, "Invoice Total"), "100.00");
}

// Booking 7701101 holds the invoice's 100.00. Submitted with code C, it leaves the invoice total
// at 0.00, and the payment alone makes the balance 0.00 - 40.00 = -40.00. IPVaviRezezPricing
// decides only whether the amount shows with its asterisk; the totals are the same either way.
TEST_F(VQZInvoiceReportTest, CommissionTrackedAmountsAreMarkedAndNeverTotalled)
{
    run("update BOOKING set SUBMITTO_LINKCODE = 'C' where BOOKINGNO = 7701101");
    struct Case
    {
        bool pricing;
        bool fareShown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.pricing);
        const QStringList texts = print(7701001, [&c](ReprintProbe &report) { report.IPVaviRezezPricing = c.pricing; });
        EXPECT_EQ(texts.contains("100.00*"), c.fareShown);
        EXPECT_EQ(after(texts, "Invoice Total"), "0.00");
        EXPECT_EQ(after(texts, "Balance Due"), "-40.00");
    }
}

// In edition 2 the second tax column depends on XQ being among the third codes. In edition 5 it
// holds the airline taxes, and in edition 1 it stays away even with XQ given.
TEST_F(VQZInvoiceReportTest, TaxColumnsFollowTheCountryEdition)
{
    struct Case
    {
        const char *what;
        int edition;
        const char *gst;
        const char *tax3Codes;
        QString tax2Heading;
        QString tax2Total;
    };
    const std::vector<Case> cases = {
        {"Canada, XQ in the third codes: QST", 2, "", "XQ", "QST", "3.00"},
        {"Canada without XQ: no second column", 2, "", "RC", "", "(none)"},
        {"Australia: airline taxes", 5, "GST", "", "Airline Taxes", "10.00"},
        {"US: none", 1, "GST", "XQ", "", "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList texts = print(7701001, [&c](ReprintProbe &report) {
            report.CountryVersionNo = c.edition;
            report.GSTVATTaxCode = QLatin1String(c.gst);
            report.Tax1Codes = QStringLiteral("AB");
            report.Tax3Codes = QLatin1String(c.tax3Codes);
        });
        EXPECT_EQ(m_report->Tax2Heading(), c.tax2Heading);
        // For an empty heading this looks for the caption " Total", which is not drawn, so the
        // answer is "(none)".
        EXPECT_EQ(after(texts, c.tax2Heading + " Total"), c.tax2Total);
    }
}

// Both the invoice type and the booking's submit code are set to V. The profile captions then come
// from the vendor's name and address instead of the client's.
TEST_F(VQZInvoiceReportTest, AVendorVouchersProfileIsTheVendor)
{
    run("update INVOICE set INVOICETYPE_LINKCODE = 'V' where INVOICENO = 7701001");
    run("update BOOKING set SUBMITTO_LINKCODE = 'V' where BOOKINGNO = 7701101");
    // The drawn texts are not needed; the call fills m_report so that its captions can be read.
    print(7701001);
    EXPECT_EQ(m_report->caption("Profile Name"), "Sky Air");
    EXPECT_EQ(m_report->caption("Profile Address 1"), "9 Runway");
    EXPECT_EQ(m_report->caption("Invoice Type"), "Vendor Voucher");
}

// Goes the whole way from client connection to PDF and reads the page text back. One reprint must
// leave exactly one 'Reprint' entry in the change log for the invoice.
TEST_F(VQZInvoiceReportTest, TheReprintIsAPdfOfTheAgencysInvoiceAndIsLogged)
{
    TDMAppServerClient *connection = connect();
    const QByteArray pdf = VQZInvoiceReprintPdf(connection, 7701001, {});
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    for (const char *shown : {"CLIENT/ANN", "XXXXXXXXXXXX0004", "Invoice Total", "Balance Due", "60.00"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = 7701001 and "
                    "DESCRIPTION = 'Reprint'")
                  .toInt(),
              1);

    // Another agency's invoice of the same number is not found.
    EXPECT_EQ(failureOf<Exception>([&] { VQZInvoiceReprintPdf(connection, 7702001, {}); }), "Invoice Not Found");
}

// Both invoices are printed in one run, so header fields, headings and totals must follow the
// change of invoice. Page 1 ends with 100.00 less the payment, and page 2 must show 7.00 without
// carrying over that payment or the first total.
TEST_F(VQZInvoiceReportTest, ContinuousPrintGivesEachInvoiceItsOwnPageHeaderAndTotals)
{
    m_invoiceList = QStringLiteral("7701001,7701003");
    // The 0 is not used, because the invoice list set above takes precedence.
    print(0, [](ReprintProbe &report) {
        report.PrintContinuous = true;
        report.LoadHeaderFooterSections(QStringLiteral("HEAD «Invoice Number»").toUtf8(), {}, {}, {});
    });
    ASSERT_EQ(m_log->pages(), 2);
    const QStringList first = m_log->texts(1);
    const QStringList second = m_log->texts(2);
    EXPECT_TRUE(first.contains("HEAD 901")) << first.join(u'|').toStdString();
    EXPECT_TRUE(second.contains("HEAD 903")) << second.join(u'|').toStdString();
    EXPECT_TRUE(first.contains("CLIENT/ANN") && !first.contains("OLD/TRIP"));
    EXPECT_TRUE(second.contains("OLD/TRIP") && !second.contains("CLIENT/ANN"));
    EXPECT_EQ(after(first, "Invoice Total"), "100.00");
    EXPECT_EQ(after(first, "Balance Due"), "60.00");
    // The second invoice's totals start again from nothing.
    EXPECT_EQ(after(second, "Invoice Total"), "7.00");
    EXPECT_FALSE(second.contains("Payment Total"));
    EXPECT_EQ(after(second, "Balance Due"), "7.00");
    EXPECT_EQ(first.count("Traveler"), 1) << "the booking headings print once a page";
}

// Three designs compete: the agency's default, one not marked as default, and the default of
// agency 2. Only the first may appear, with its field filled in as 901.
TEST_F(VQZInvoiceReportTest, TheReprintCarriesTheAgencysReprintDesignAndTheAskedUserDefinedValues)
{
    run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, HEADER, FOOTER, ISDEFAULT, "
                       "APPTYPE_LINKNO, AGENCY_LINKNO) values (7709001, 1, 'BACK OFFICE COPY «Invoice Number»', "
                       "'WITH THANKS', 'Y', 1, 1)"));
    run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, HEADER, ISDEFAULT, APPTYPE_LINKNO, "
                       "AGENCY_LINKNO) values (7709002, 1, 'NOT THE DEFAULT', 'N', 1, 1)"));
    run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, HEADER, ISDEFAULT, APPTYPE_LINKNO, "
                       "AGENCY_LINKNO) values (7709003, 1, 'ELSEWHERE', 'Y', 1, 2)"));
    TDMAppServerClient *connection = connect();
    VQZReprintSettings settings;
    // User-defined values print only when their number is asked for. Number 5 is the cost centre;
    // without it, as in the second reprint below, no such line appears.
    settings.udidNos = {5};
    const QString text = pdfText(VQZInvoiceReprintPdf(connection, 7701001, settings));
    for (const char *shown : {"BACK OFFICE COPY 901", "WITH THANKS", "Cost Centre: CC-42"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    for (const char *hidden : {"NOT THE DEFAULT", "ELSEWHERE", "unasked"})
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(pdfText(VQZInvoiceReprintPdf(connection, 7701001, {})).contains(QStringLiteral("Cost Centre")));
    // The checks above are EXPECTs, so a failed one still lets this statement remove the three
    // designs.
    run(QStringLiteral("delete from REPORTHEADERFOOTER where HEADERFOOTERNO between 7709001 and 7709003"));
}

// The method name is matched without regard to case, and an invoiceNo of 0 makes the request fall
// back to defaultParam. The PDF comes back as base64 text in "result".
TEST_F(VQZInvoiceReportTest, InvoicePrintAnswersTheInvoiceAsBase64Pdf)
{
    TDMAppServerClient *connection = connect();
    const auto module = CreateClientDM<TDMLocalVQZInvoicePrint>(connection);
    QString resultName;
    bool handled = false;
    const JsonObject request = ParseJSONObject(QStringLiteral("{\"invoiceNo\": 0, \"defaultParam\": 7701001}"));
    // Without the report feature's printer the request fails plainly.
    VQZInvoicePdfPrinter *before = VQZInvoicePdfPrinter::SetInstance(nullptr);
    EXPECT_EQ(failureOf<Exception>([&] { module->InvokeRESTMethod("invoicePrint", request, resultName, handled); }),
              "The invoice document is not available.");

    VQZInvoicePrintPdfPrinter printer({});
    VQZInvoicePdfPrinter::SetInstance(&printer);
    const std::optional<JsonObject> answer = module->InvokeRESTMethod("INVOICEPRINT", request, resultName, handled);
    ASSERT_TRUE(handled && answer.has_value());
    const QByteArray pdf = QByteArray::fromBase64(GetJSONPairValueAsString(*answer, "result", false).toLatin1());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("invoice.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    // The file must be closed before qpdf opens it, or the last bytes could still be waiting in
    // the buffer.
    out.close();
    // qpdf ends with 0 only when it finds neither errors nor warnings. If the program is not
    // installed, execute() returns a negative value and the check fails as well.
    EXPECT_EQ(QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}), 0);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("CLIENT/ANN")));

    EXPECT_EQ(failureOf<Exception>([&] {
                  module->InvokeRESTMethod("invoicePrint", ParseJSONObject(QStringLiteral("{\"invoiceNo\": 7702001}")),
                                           resultName, handled);
              }),
              "Invoice Not Found");
    // For a name the module does not know, the answer is empty and `handled` is set back to false;
    // it was true from the successful call before.
    EXPECT_FALSE(module->InvokeRESTMethod("invoiceMail", request, resultName, handled).has_value());
    EXPECT_FALSE(handled);
    // The registered pointer refers to a local of this test, so the earlier printer has to be back
    // in place before the function ends.
    VQZInvoicePdfPrinter::SetInstance(before);
}

// One VQZInvoiceReprint object can give its PDF repeatedly with different page settings. The
// second layout must not read the invoice again, and the single log entry after two calls to Pdf()
// shows that it does not.
TEST_F(VQZInvoiceReportTest, ANewPageLaysTheReprintOutAgainWithoutReadingItAgain)
{
    TDMAppServerClient *connection = connect();
    VQZInvoiceReprint reprint(connection, 7701001, {});
    const auto firstPageSize = [](const QByteArray &pdf) {
        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        return document.pagePointSize(0);
    };
    const QSizeF portrait = firstPageSize(reprint.Pdf());
    VQZReprintPage landscape;
    landscape.left = landscape.right = 1.0;
    landscape.orientation = 1;
    const QByteArray turned = reprint.Pdf(landscape);
    const QSizeF wide = firstPageSize(turned);
    // Page sizes are compared by shape alone, so the test does not depend on a particular paper
    // format.
    EXPECT_LT(portrait.width(), portrait.height());
    EXPECT_GT(wide.width(), wide.height());
    EXPECT_TRUE(pdfText(turned).contains(QStringLiteral("CLIENT/ANN")));
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'INVOICE' and RECNO = 7701001 and "
                    "DESCRIPTION = 'Reprint'")
                  .toInt(),
              1)
        << "the invoice is read, and logged, once";
}

namespace {

/// The fields of one line of comma-separated values (RFC 4180: quoted fields, doubled quotes).
QStringList csvFields(const QString &line)
{
    // Walks the line once, with `quoted` telling whether a comma separates or belongs to the
    // field. The line a,"b,""c""" gives two fields, a and b,"c": inside quotes the comma is kept,
    // each doubled quote becomes one, and the last quote closes the field.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Must come before the plain quote below, which would otherwise close the field at the
        // first of two quotes. The extra step skips the second one.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            field += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << std::exchange(field, QString());
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. A line ending in a comma thus
    // gives a final empty field, and an empty line gives one empty field.
    fields << field;
    return fields;
}

// Splits into lines before looking at quotes, so it suits only files whose fields contain no line
// breaks. EXPECT is used because ASSERT cannot leave a function that returns a value.
QList<QStringList> readCsv(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        rows << csvFields(line);
    return rows;
}

/// The bookings of the invoices read, one merge row each, under the module's own column specification.
class BookingMerge final : public TDMLocalVQZInvoicePrint
{
public:
    using TDMLocalVQZInvoicePrint::TDMLocalVQZInvoicePrint;
    // Columns are separated by tabs. A column may add a type after a colon and a heading after a
    // backslash, so TotalFare is written as currency under FARE; the other two use their field
    // names, in upper case, as headings.
    QString GetMergeColumns() override { return QStringLiteral("BookingNo\tTotalFare:CURRENCY\\Fare\tPassengerName"); }
    DataSet &GetMergeDataset() override
    {
        // The nested Booking field is linked on the first call only. Later calls return the same
        // dataset, which then shows the bookings of the invoice the main dataset stands on.
        if (!m_bookings.isActive())
            m_bookings.setDataSetField(&MainCDS().fieldByName(QStringLiteral("Booking")));
        return m_bookings;
    }
    /// A row that cannot be read, from the `failAt`th on.
    void FormatFieldValue(DataSet &rows, const QString &name, QString &text, const QString &type) override
    {
        // There are three columns, so the limit is the number of values in the rows before the
        // failing one. With failAt = 2 it is 3, and the fourth value, the first of row two,
        // throws. Values are counted only while failAt is above 0, so an earlier complete merge
        // does not add to the count.
        if (failAt > 0 && ++m_values > failAt * 3 - 3)
            throw Exception(QStringLiteral("unreadable"));
        TDMLocalVQZInvoicePrint::FormatFieldValue(rows, name, text, type);
    }
    // 0 means that no row fails.
    int failAt = 0;

private:
    DataSet m_bookings;
    int m_values = 0;
};

} // namespace

// The file must hold one heading row and three invoices. Each row is compared with the width of
// the heading row, which would differ if a separator inside a value were written without quotes.
TEST_F(VQZInvoiceReportTest, TheInvoicesExportAsMergeRowsThatReadBackAsCsv)
{
    const auto created = CreateClientDM<TDMLocalVQZInvoicePrint>(connect());
    TDMLocalVQZInvoicePrint &module = *created;
    module.PrepareQuery();
    EXPECT_TRUE(module.ParamByName(QStringLiteral("allowCancel")).asBoolean());
    module.ParamByName(QStringLiteral("InvoiceNoList")).setValue(QStringLiteral("7701001,7701002,7701003"));
    module.RunQuery();
    ASSERT_EQ(module.MainCDS().recordCount(), 3);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("invoices.csv"));
    module.Separator = QStringLiteral(",");
    module.GenerateMailmerge(fileName);
    const QList<QStringList> rows = readCsv(fileName);
    ASSERT_EQ(rows.size(), 4);
    const QStringList &header = rows.first();
    for (const QString &caption : header)
        EXPECT_EQ(caption, caption.toUpper());
    const qsizetype number = header.indexOf(QStringLiteral("INVOICENUMBER"));
    const qsizetype remarks = header.indexOf(QStringLiteral("REMARKS"));
    ASSERT_GE(number, 0);
    ASSERT_GE(remarks, 0);
    // The nested booking dataset is a field of the invoice too, but it has no place in a flat row
    // and must not become a column.
    EXPECT_FALSE(header.contains(QStringLiteral("BOOKING")));
    QStringList numbers;
    for (qsizetype row = 1; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].size(), header.size());
        numbers << rows[row].value(number);
    }
    EXPECT_EQ(numbers, (QStringList{"901", "902", "903"}));
    EXPECT_EQ(rows[1].value(remarks), QStringLiteral("Thank you"));
}

// The bookings of several invoices go into one file under a single heading row. The second
// invoice, 7701002, adds no line, and the walk still has to go on to the third.
TEST_F(VQZInvoiceReportTest, AMergeOfBookingsWalksEveryInvoiceAndKeepsWhatWasWrittenBeforeAFailure)
{
    const auto created = CreateClientDM<BookingMerge>(connect());
    BookingMerge &module = *created;
    module.PrepareQuery();
    module.ParamByName(QStringLiteral("InvoiceNoList")).setValue(QStringLiteral("7701001,7701002,7701003"));
    module.RunQuery();

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bookings.txt"));
    module.GenerateMailmerge(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"BOOKINGNO\tFARE\tPASSENGERNAME", "7701101\t100.00\tCLIENT/ANN", "7701103\t7.00\tOLD/TRIP"}));
    // Closed so that the next merge can write to the same name and the same QFile can be opened
    // again afterwards.
    file.close();

    // The first merge walked the invoices to the end, so the dataset is put back at its start
    // before the second one.
    module.MainCDS().first();
    module.failAt = 2;
    EXPECT_EQ(failureOf<Exception>([&] { module.GenerateMailmerge(fileName); }), "unreadable");
    // The second merge replaced the file and stopped at its second row. The heading and the first
    // booking are complete on disk although the call ended with an exception.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"BOOKINGNO\tFARE\tPASSENGERNAME", "7701101\t100.00\tCLIENT/ANN"}));
}
