#include "invoicedocumentfixture.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QRegularExpression>

/*
 * The printed invoice as its reader sees it: a PDF page with the agency's office at the top,
 * the invoice's number and date, whom it bills, and amounts that all read as money of the
 * user's locale. Its text is text a PDF reader finds, not a picture of it.
 */
class InvoicePrintoutTest : public InvoiceDocumentFixture
{
protected:
    static constexpr qint64 PrintoutBooking = 5000041201;

    void SetUp() override
    {
        InvoiceDocumentFixture::SetUp();
        run(QStringLiteral("update BRANCH set ADDRESS = '12 Quay Street', CITYSTZIP = 'Portland, ME 04101', "
                           "PHONE = '207-555-0142', EMAIL = 'desk@harbour.example' where BRANCHNO = 931"));
        // Every branch has its row of print defaults; the branch is read with it.
        run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000041301, 931, 1)"));
        put(m_module->GetMainQueryDataset(), {{"USEPROFBILLTO", "Y"}});
    }

    /// A confirmed flight of 1,234.50 and 133.45 tax on invoice 88, stored; answers the res card.
    qint64 flightOnInvoice()
    {
        const qint64 air = reservation(1, 2, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "AIR-9"},
                                              {"TOTALBASE", 123450}, {"TOTALTAX", 13345}});
        provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"FLIGHTNO", "NA100"}, {"DEPARTCITYNAME", "Boston"},
                     {"DEPARTCITYCODE", "BOS"}, {"ARRIVECITYNAME", "Chicago"}, {"ARRIVECITYCODE", "ORD"},
                     {"STARTDATE", at(4, 15)}, {"ENDDATE", at(4, 15)}, {"STARTTIME", at(4, 15, 9, 15)},
                     {"ENDTIME", at(4, 15, 11, 40)}});
        const qint64 rescard = save();
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                           "CLIENT_LINKNO, ITININVREMARKS, AGENCY_LINKNO) values (%1, '2027-05-02', 88, %2, 'S', %3, ':Balance', 1)")
                .arg(Invoice)
                .arg(Branch)
                .arg(Client));
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, TAX1AMT, "
                           "CLIENTPAYSTATUS_LINKCODE, SUBMITTO_LINKCODE, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 136795, 13345, 'O', 'A', 1)")
                .arg(PrintoutBooking)
                .arg(Invoice)
                .arg(saved({air}).value(0)));
        return rescard;
    }

    QByteArray printedPdf(qint64 rescard)
    {
        TInvoiceReport report(m_manager.get());
        InvoiceDocumentExtras extras;
        extras.OutputFormat = DocumentFormat::PDF;
        return report.PrintInvoice(Invoice, rescard, Agent, 0, 1, Branch, 1, m_options, extras).value_or(QByteArray());
    }

    /// `text` with the locale's non-breaking spaces (French groups digits with them) as blanks.
    static QString spaced(QString text)
    {
        return text.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    }

    /// The text QPdfDocument reads from every page, the pages joined by line breaks.
    static QString pdfText(const QByteArray &pdf, const QString &pngName = QString())
    {
        QByteArray bytes = pdf;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
        QString text;
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text() + u'\n';
        if (!pngName.isEmpty() && document.pageCount() > 0) {
            QDir().mkpath(QStringLiteral("/tmp/invoiceprint-shots"));
            document.render(0, QSize(850, 1100)).save(QStringLiteral("/tmp/invoiceprint-shots/") + pngName);
        }
        return text;
    }
};

TEST_F(InvoicePrintoutTest, the_printed_invoice_shows_its_agency_bill_to_number_and_amounts_alike_in_each_locale)
{
    const qint64 rescard = flightOnInvoice();
    struct Case
    {
        QLocale locale;
        const char *flightDay;
        const char *png;
    };
    // The itinerary names its days as the amounts and dates are written: in the user's locale.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Thurs 15 Apr", "invoice_en_US.png"},
        {QLocale(QLocale::French, QLocale::France), "jeu. 15 avr.", "invoice_fr_FR.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        const QByteArray pdf = printedPdf(rescard);
        const QString text = spaced(pdfText(pdf, QLatin1String(c.png)));
        const QString simple = text.simplified();
        for (const QString &part : {QStringLiteral("Harbour Branch"), QStringLiteral("12 Quay Street"),
                                    QStringLiteral("Portland, ME 04101"), QStringLiteral("207-555-0142"),
                                    QStringLiteral("Invoice No.: 88"), QStringLiteral("Bill To"),
                                    QStringLiteral("Ada Client"), QStringLiteral("1 Main Street"),
                                    QStringLiteral("Springfield, IL 62701")})
            EXPECT_TRUE(simple.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        for (const double amount : {1234.50, 133.45, 1367.95}) {
            const QString money = spaced(c.locale.toString(amount, 'f', 2));
            EXPECT_TRUE(text.contains(QStringLiteral("$ ") + money) || text.contains(QStringLiteral("$") + money))
                << money.toStdString() << " follows its sign\n" << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\$")))) << "no sign after an amount\n"
                                                                                  << text.toStdString();
        EXPECT_EQ(simple.count(QString::fromUtf8(c.flightDay)), 2) << text.toStdString();
        EXPECT_LT(pdf.size(), 200 * 1024) << "one page of text stays small";
    }
}
