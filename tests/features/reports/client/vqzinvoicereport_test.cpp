#include "features/reports/client/vqzinvoicereport.h"

#include "recordingengine.h"

#include "client/tdmappserverclient.h"
#include "common/failureof.h"
#include "features/reports/client/vqzinvoicereprint.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "platform/exception.h"
#include "features/accounting/server/tdmservervqzinvoiceprint.h"
#include "features/accounting/server/vqzreprintseed.h"
#include "server/sessiontestfixture.h"

#include <QBuffer>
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
    const qsizetype at = texts.indexOf(caption);
    return at < 0 || at + 1 >= texts.size() ? QStringLiteral("(none)") : texts.at(at + 1);
}

} // namespace

/// The reprint with its captions readable.
class ReprintProbe : public TrmVQZInvoice
{
public:
    using TrmVQZInvoice::TrmVQZInvoice;
    QString caption(const QString &name)
    {
        QString value;
        ProcessField(name, value);
        return value;
    }
};

class VQZInvoiceReportTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        for (const char *table : vqzreprintseed::Tables)
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char *sql : vqzreprintseed::Rows)
            run(QString::fromLatin1(sql));
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    /// Invoice `invoiceNo` as the reprint reads it, printed with `options` set on the report.
    QStringList print(qint64 invoiceNo, const std::function<void(ReprintProbe &)> &options = {}, bool voids = false)
    {
        m_module.GetParamDefs().ResetValues(true);
        Params &params = m_module.GetParams();
        params.paramByName(QStringLiteral("InvoiceRecNoMin")).setValue(invoiceNo);
        params.paramByName(QStringLiteral("InvoiceRecNoMax")).setValue(invoiceNo);
        params.paramByName(QStringLiteral("UDIDList")).setValue(QStringLiteral("5"));
        if (voids)
            params.paramByName(QStringLiteral("PrintVoids")).setValue(true);
        m_module.GetData(&params);
        m_log = std::make_shared<DrawLog>();
        m_report = std::make_unique<ReprintProbe>(std::make_unique<RecordingEngine>(m_log));
        m_report->ReportDM = &m_module.MainCDSQuery();
        m_report->IPAirSegments = true;
        m_report->IPClientRemarks = true;
        m_report->IPHotelAddr = true;
        m_report->IPInvoiceRemarks = true;
        m_report->AgencyCurrencyCode = QStringLiteral("USD");
        m_report->CountryVersionNo = 1;
        if (options)
            options(*m_report);
        m_report->GenerateReport();
        return m_log->texts();
    }

    Session m_session;
    TdmServerVQZInvoicePrint m_module;
    std::shared_ptr<DrawLog> m_log;
    std::unique_ptr<ReprintProbe> m_report;
};

TEST_F(VQZInvoiceReportTest, AUSInvoicePrintsItsBookingPaymentsAndTotalsWithoutTaxColumns)
{
    const QStringList texts = print(7701001);
    EXPECT_TRUE(texts.contains("CLIENT/ANN"));
    EXPECT_FALSE(texts.contains("CLIENT/VOID"));
    // Card numbers print masked to their last four digits (columns may wrap a long cell).
    const QString all = texts.join(u'|');
    EXPECT_TRUE(all.contains("Charged To:|XXXXXXXXXXXX1111")) << all.toStdString();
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

TEST_F(VQZInvoiceReportTest, WithoutPaymentsTheBalanceDueIsTheInvoiceTotal)
{
    const QStringList texts = print(7701003);
    EXPECT_EQ(after(texts, "Invoice Total"), "7.00");
    EXPECT_FALSE(texts.contains("Payment Total"));
    EXPECT_EQ(after(texts, "Balance Due"), "7.00");
}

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
        EXPECT_EQ(after(texts, c.tax2Heading + " Total"), c.tax2Total);
    }
}

TEST_F(VQZInvoiceReportTest, AVendorVouchersProfileIsTheVendor)
{
    run("update INVOICE set INVOICETYPE_LINKCODE = 'V' where INVOICENO = 7701001");
    run("update BOOKING set SUBMITTO_LINKCODE = 'V' where BOOKINGNO = 7701101");
    print(7701001);
    EXPECT_EQ(m_report->caption("Profile Name"), "Sky Air");
    EXPECT_EQ(m_report->caption("Profile Address 1"), "9 Runway");
    EXPECT_EQ(m_report->caption("Invoice Type"), "Vendor Voucher");
}

TEST_F(VQZInvoiceReportTest, TheReprintIsAPdfOfTheAgencysInvoiceAndIsLogged)
{
    TdmClientDMFactory factory;
    TDMAppServerClient *connection = factory.dmDBConnection();
    connection->Connect();
    connection->SetLocalDatabaseConnection(m_session.get());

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
