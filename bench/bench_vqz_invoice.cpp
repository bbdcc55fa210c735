// 500 back-office invoices (two bookings with a segment and a user-defined value each, one payment)
// printed continuously to one PDF file by the reprint report, against the same texts drawn line
// by line with a bare QPainter on a QPdfWriter, one page per invoice.
//
// Also a 100,000-row mail-merge tab export of report rows against a plain QTextStream loop
// writing the same values.
//
// Prints the pages per second of both PDF sides, "ratio vqz_reprint_500_pdf: <reprint report/bare
// QPdfWriter>" and "ratio mailmerge_export_100k: <export/QTextStream loop>".

#include "client/mailmergeexport.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/reports/client/vqzinvoicereport.h"

#include "benchreport.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Times two pairs of cases over data built in memory and reports each pair as a ratio. The
// datasets are function-local statics filled on first use, so later calls get the same rows and
// share one cursor. The report case is handed the nested invoice dataset, while its baseline draws
// fixed texts and takes just the traveler, ticket and cost centre from the loop counters. Both
// export cases read the flat dataset and write the same temporary file. main has to create the
// application object before any case runs, because fonts and painting depend on it.
constexpr int Invoices = 500;
// The booking and ticket numbers leave one decimal digit for the booking, so they stay distinct
// for up to 10 bookings per invoice.
constexpr int BookingsPerInvoice = 2;

// Builds the definitions from the innermost level outwards. Each nested set is copied into its
// parent's childDefs by make_shared, so a field added to a child after that copy would not reach
// the parent.
FieldDefs invoiceDefs()
{
    FieldDefs changeLog;
    changeLog.add(QStringLiteral("CCApprovalCode"), ftString, 128);
    changeLog.add(QStringLiteral("Time_Stamp"), ftDateTime);
    FieldDefs payment;
    for (const char *name : {"PaymentNo", "PayAmount", "PayMethod_LinkNo", "PayType_LinkNo"})
        payment.add(QLatin1String(name), ftLargeint);
    payment.add(QStringLiteral("PaymentDate"), ftDateTime);
    payment.add(QStringLiteral("CKCCNo"), ftString, 35);
    payment.add(QStringLiteral("Remarks"), ftString, 255);
    payment.add(QStringLiteral("CurrCode"), ftString, 3);
    // The copy is taken here, so changeLog has to be complete by now. The benchmark leaves this
    // nested set without rows.
    payment.add(QStringLiteral("ChangeLog"), ftDataSet).childDefs = std::make_shared<FieldDefs>(changeLog);
    FieldDefs segment;
    segment.add(QStringLiteral("IndexNo"), ftInteger);
    for (const char *name : {"FlightNo", "Airline", "DepartCity", "ArriveCity", "DepartCityName", "DepartCityNameRail",
                             "ArriveCityName", "ArriveCityNameRail"})
        segment.add(QLatin1String(name), ftString, 80);
    segment.add(QStringLiteral("DepartDateTime"), ftDateTime);
    segment.add(QStringLiteral("ArriveDateTime"), ftDateTime);
    FieldDefs udid;
    udid.add(QStringLiteral("UDIDNo"), ftLargeint);
    udid.add(QStringLiteral("Description"), ftString, 80);
    udid.add(QStringLiteral("UDID"), ftString, 128);
    FieldDefs booking;
    for (const char *name : {"BookingNo", "TotalFare", "FaceValue", "TravelCategory_LinkNo", "Vendor_LinkNo"})
        booking.add(QLatin1String(name), ftLargeint);
    for (const char *name : {"PassengerName", "PassengerDept", "ClientRemarks", "VaviRezezCCNo", "ClientPayStatus_LinkCode",
                             "SubmitTo_LinkCode", "TravelType", "StartingTicketNo", "EndingTicketNo", "OrigTicketNo",
                             "ConfirmNo", "VendorName"})
        booking.add(QLatin1String(name), ftString, 80);
    booking.add(QStringLiteral("DepartDate"), ftDateTime);
    booking.add(QStringLiteral("ReturnDate"), ftDateTime);
    // Segment and UDID hang off the booking and not the invoice, which is why invoiceRows() links
    // their datasets to fields of bookings.
    booking.add(QStringLiteral("Segment"), ftDataSet).childDefs = std::make_shared<FieldDefs>(segment);
    booking.add(QStringLiteral("UDID"), ftDataSet).childDefs = std::make_shared<FieldDefs>(udid);
    FieldDefs invoice;
    invoice.add(QStringLiteral("InvoiceNo"), ftLargeint);
    invoice.add(QStringLiteral("InvoiceNumber"), ftInteger);
    invoice.add(QStringLiteral("InvoiceType_LinkCode"), ftString, 1);
    invoice.add(QStringLiteral("Remarks"), ftString, 200);
    // booking already carries its own two nested sets at this point, so this one copy brings in
    // three levels: invoice, booking, and segment or user-defined value.
    invoice.add(QStringLiteral("Booking"), ftDataSet).childDefs = std::make_shared<FieldDefs>(booking);
    invoice.add(QStringLiteral("Payment"), ftDataSet).childDefs = std::make_shared<FieldDefs>(payment);
    return invoice;
}

// Invoice 3, booking 1 gives CLIENT3/TRAVELER1. The dataset and the baseline both take the name
// from here, so the two PDF sides work with texts of the same length.
QString traveler(int invoice, int booking)
{
    return QStringLiteral("CLIENT%1/TRAVELER%2").arg(invoice).arg(booking);
}

// Invoice 12, booking 1 gives 1250000000 + 120 + 1 = 1250000121. The base value already has ten
// digits, so the zero padding to width 10 changes nothing for the invoices generated here.
QString ticket(int invoice, int booking)
{
    return QStringLiteral("%1").arg(qint64(1250000000) + invoice * 10 + booking, 10, 10, QLatin1Char('0'));
}

// Finds the field by name on each call and writes to the dataset's current record. The callers use
// it between append() and post(), and the name must be one from the dataset's definitions.
void set(DataSet &rows, const char *name, const QVariant &value)
{
    rows.fieldByName(QLatin1String(name)).setValue(value);
}

/// The invoices as the invoice print module answers them.
DataSet &invoiceRows()
{
    static DataSet rows;
    // An active dataset has been filled before, so repeated calls return it at once without adding
    // a second set of invoices.
    if (rows.isActive())
        return rows;
    rows.setFieldDefs(invoiceDefs());
    rows.createDataSet();
    // These four are views onto the nested fields of rows and are needed just while filling. The
    // records belong to the static dataset, which outlives them.
    DataSet bookings, segments, udids, payments;
    bookings.setDataSetField(&rows.fieldByName(QStringLiteral("Booking")));
    payments.setDataSetField(&rows.fieldByName(QStringLiteral("Payment")));
    // bookings must be linked to its own parent field first, because the Segment and UDID fields
    // are looked up in it.
    segments.setDataSetField(&bookings.fieldByName(QStringLiteral("Segment")));
    udids.setDataSetField(&bookings.fieldByName(QStringLiteral("UDID")));
    // The baseline's literal dates derive from this moment: 5/1/2026 8:15 AM for departure, one
    // hour later for arrival, seven days later for the return (5/8/2026) and thirty days earlier
    // for the payment (4/1/2026). A change here needs the same change there.
    const QDateTime depart(QDate(2026, 5, 1), QTime(8, 15));
    for (int i = 0; i < Invoices; ++i) {
        rows.append();
        set(rows, "InvoiceNo", qint64(880000 + i));
        set(rows, "InvoiceNumber", 1000 + i);
        set(rows, "InvoiceType_LinkCode", QStringLiteral("S"));
        set(rows, "Remarks", QStringLiteral("Thank you for travelling with us."));
        // The invoice is posted before its bookings are appended, and stays the current record
        // while they are. The nested datasets write into whichever parent record is current.
        rows.post();
        for (int b = 0; b < BookingsPerInvoice; ++b) {
            bookings.append();
            set(bookings, "BookingNo", qint64(i * 10 + b));
            set(bookings, "PassengerName", traveler(i, b));
            set(bookings, "TravelType", QStringLiteral("Air"));
            set(bookings, "TravelCategory_LinkNo", qint64(1));
            set(bookings, "StartingTicketNo", ticket(i, b));
            set(bookings, "VendorName", QStringLiteral("Sky Air"));
            set(bookings, "SubmitTo_LinkCode", QStringLiteral("A"));
            set(bookings, "ClientPayStatus_LinkCode", QStringLiteral("O"));
            set(bookings, "TotalFare", qint64(45000 + b * 1000));
            set(bookings, "FaceValue", qint64(0));
            set(bookings, "DepartDate", depart);
            set(bookings, "ReturnDate", depart.addDays(7));
            // The booking is posted and still current, so the segment and the user-defined value
            // that follow are attached to it and not to the previous booking.
            bookings.post();
            segments.append();
            set(segments, "IndexNo", 1);
            set(segments, "FlightNo", QStringLiteral("123"));
            set(segments, "Airline", QStringLiteral("SK"));
            set(segments, "DepartCity", QStringLiteral("OSL"));
            set(segments, "DepartCityName", QStringLiteral("Oslo"));
            set(segments, "ArriveCity", QStringLiteral("BGO"));
            set(segments, "ArriveCityName", QStringLiteral("Bergen"));
            set(segments, "DepartDateTime", depart);
            set(segments, "ArriveDateTime", depart.addSecs(3600));
            segments.post();
            udids.append();
            set(udids, "UDIDNo", qint64(5));
            set(udids, "Description", QStringLiteral("Cost Centre"));
            set(udids, "UDID", QStringLiteral("CC-%1").arg(i));
            udids.post();
        }
        payments.append();
        set(payments, "PaymentNo", qint64(i));
        set(payments, "PayAmount", qint64(-20000));
        set(payments, "PayMethod_LinkNo", qint64(1));
        set(payments, "PayType_LinkNo", qint64(1));
        set(payments, "PaymentDate", depart.addDays(-30));
        set(payments, "CurrCode", QStringLiteral("USD"));
        payments.post();
    }
    // Filling leaves the cursor on the last invoice, so it is moved back to the first before the
    // dataset is handed out.
    rows.first();
    return rows;
}

QString pdfPath()
{
    // Being static, the folder is created on the first call and removed with its contents when the
    // program exits, so all iterations of the baseline reuse one path.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("invoices.pdf"));
}

void BM_VQZReprintContinuousPdf(benchmark::State &state)
{
    DataSet &rows = invoiceRows();
    for (auto _ : state) {
        // A new report per iteration starts with fresh page and file state. Its construction is
        // part of the measured time.
        TrmVQZInvoice report;
        // The report gets a pointer to the shared dataset, not a copy, so the dataset has to
        // outlive it. The static in invoiceRows() does.
        report.ReportDM = &rows;
        report.IPAirSegments = true;
        report.IPInvoiceRemarks = true;
        report.PrintContinuous = true;
        report.AgencyCurrencyCode = QStringLiteral("USD");
        report.CountryVersionNo = 1;
        report.GenerateReport();
        // With one page or more per invoice, 500 invoices need at least 500 pages. A lower count
        // would make the rate meaningless, so the case is reported as failed instead.
        if (report.CurrentPage < Invoices) {
            state.SkipWithError("the report did not print a page per invoice");
            return;
        }
        QFile::remove(report.ReportFileName());
    }
    // The library multiplies the value by the iterations and divides by the measured time: 500
    // pages over 3 iterations in 6 seconds would show as 250 pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BarePdfWriterBaseline(benchmark::State &state)
{
    const QString fare = QStringLiteral("450.00");
    for (auto _ : state) {
        // The declaration order of file, writer and painter matters. They are destroyed in
        // reverse, so the painter finishes the document through the writer while the file is still
        // open.
        QFile file(pdfPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QPdfWriter writer(&file);
        // Resolution and page layout are set before the painter starts, so that they hold from the
        // first page on. With zero margins the origin is the corner of the sheet.
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        painter.setFont(font);
        const double dpi = writer.resolution();
        // Measuring against the writer gives the height in its 1200 dpi units. Metrics for the
        // screen would be far smaller and the lines would overlap.
        const double line = QFontMetricsF(font, &writer).height();
        for (int i = 0; i < Invoices; ++i) {
            // The painter opens the first page itself, so 500 invoices take 499 page breaks.
            if (i > 0)
                writer.newPage();
            double y = 0.5 * dpi;
            // Takes x in inches and captures y by reference, so it draws at the current line after
            // each advance. An x of 0.25 becomes 0.25 * 1200 = 300 units, and y is the text's
            // baseline.
            const auto draw = [&](double x, const QString &text) { painter.drawText(QPointF(x * dpi, y), text); };
            double x = 0.25;
            for (const char *heading : {"Traveler", "Department", "Depart Date", "Return Date"}) {
                draw(x, QLatin1String(heading));
                // The four headings land at 0.25, 1.75, 3.25 and 4.75 inches.
                x += 1.5;
            }
            y += line;
            // A booking advances y by five lines: two after the traveler, then one each after the
            // ticket, the segment and the cost centre.
            for (int b = 0; b < BookingsPerInvoice; ++b) {
                draw(0.25, traveler(i, b));
                draw(3.25, QStringLiteral("5/1/2026"));
                draw(4.25, QStringLiteral("5/8/2026"));
                y += 2 * line;
                draw(0.5, QStringLiteral("Air"));
                draw(1.5, ticket(i, b));
                draw(3.0, QStringLiteral("Sky Air"));
                draw(7.0, fare);
                y += line;
                draw(0.75, QStringLiteral("OSL Oslo"));
                draw(2.25, QStringLiteral("BGO Bergen"));
                draw(3.75, QStringLiteral("123"));
                draw(4.35, QStringLiteral("SK"));
                draw(4.75, QStringLiteral("5/1/2026 8:15 AM"));
                draw(6.25, QStringLiteral("5/1/2026 9:15 AM"));
                y += line;
                draw(0.75, QStringLiteral("Cost Centre: CC-%1").arg(i));
                y += line;
            }
            draw(0.25, QStringLiteral("Payments Applied To This Invoice"));
            y += line;
            draw(0.25, QStringLiteral("Cash"));
            draw(1.75, QStringLiteral("Received"));
            draw(2.75, QStringLiteral("4/1/2026"));
            draw(6.0, QStringLiteral("-200.00"));
            y += 2 * line;
            for (const char *total : {"Invoice Total", "Payment Total", "Balance Due"}) {
                draw(4.0, QLatin1String(total));
                draw(7.0, fare);
                y += line;
            }
            // By now y is 17 lines below the start: 1 for the headings, 10 for two bookings, 3
            // around the payment and 3 for the totals.
            draw(2.5, QStringLiteral("Thank you for travelling with us."));
        }
    }
    state.counters["pages_per_s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

constexpr int ExportRows = 100000;

/// Flat report rows: a key, a name, a date, an amount in hundredths and a remark.
DataSet &exportRows()
{
    static DataSet rows;
    if (rows.isActive())
        return rows;
    FieldDefs defs;
    defs.add(QStringLiteral("InvoiceNo"), ftLargeint);
    defs.add(QStringLiteral("ClientName"), ftString, 80);
    defs.add(QStringLiteral("IssueDate"), ftDateTime);
    defs.add(QStringLiteral("Total"), ftCurrency);
    defs.add(QStringLiteral("Remarks"), ftString, 120);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    // Dates repeat after 365 rows: row 364 has January 4, 2027 and row 365 is back at January 5,
    // 2026. Totals are whole hundredths, so row 0 holds 12345 for 123.45.
    const QDateTime issued(QDate(2026, 1, 5), QTime(0, 0));
    for (int i = 0; i < ExportRows; ++i) {
        rows.append();
        set(rows, "InvoiceNo", qint64(500000 + i));
        set(rows, "ClientName", QStringLiteral("Client%1/Nora").arg(i));
        set(rows, "IssueDate", issued.addDays(i % 365));
        set(rows, "Total", qint64(12345 + i));
        set(rows, "Remarks", QStringLiteral("Spring trip %1").arg(i % 97));
        rows.post();
    }
    return rows;
}

QString exportPath()
{
    // Both export cases write to this one path, so each run replaces the file of the run before.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("merge.txt"));
}

void BM_MailMergeExport100k(benchmark::State &state)
{
    DataSet &rows = exportRows();
    for (auto _ : state) {
        if (!MailMergeExport::Generate(exportPath(), rows)) {
            state.SkipWithError("the export could not be written");
            return;
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(ExportRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TextStreamLoopBaseline(benchmark::State &state)
{
    DataSet &rows = exportRows();
    // The fields are looked up once, outside the timed loop. The references stay bound to the
    // dataset and give the values of whichever row the cursor is on.
    const Field &key = rows.fieldByName(QStringLiteral("InvoiceNo"));
    const Field &name = rows.fieldByName(QStringLiteral("ClientName"));
    const Field &date = rows.fieldByName(QStringLiteral("IssueDate"));
    const Field &total = rows.fieldByName(QStringLiteral("Total"));
    const Field &remarks = rows.fieldByName(QStringLiteral("Remarks"));
    for (auto _ : state) {
        QFile file(exportPath());
        // Opening with Truncate starts each iteration with an empty file. Text mode turns line
        // ends into the platform's own.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        QTextStream out(&file);
        out << "INVOICENO\tCLIENTNAME\tISSUEDATE\tTOTAL\tREMARKS\n";
        // The cursor is shared and stands at the end after an earlier pass, so without first() the
        // next iteration would write no rows.
        for (rows.first(); !rows.eof(); rows.next()) {
            // Read as an integer count of hundredths and divided just for printing: 12345 becomes
            // 123.45.
            const qint64 cents = total.asLargeInt();
            out << key.asString() << '\t' << name.asString() << '\t' << date.asString() << '\t'
                << QString::number(double(cents) / 100, 'f', 2) << '\t' << remarks.asString() << '\n';
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(ExportRows, benchmark::Counter::kIsIterationInvariantRate);
}

// A fixed count of three iterations replaces the library's own search for one, which would repeat
// these long cases to find it.
BENCHMARK(BM_VQZReprintContinuousPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePdfWriterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MailMergeExport100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextStreamLoopBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is created, because its constructor picks the
    // platform plugin. With offscreen the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // Fills both datasets before the first case, so the calls inside the cases merely return them.
    invoiceRows();
    exportRows();
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The cases are looked up by these names, so renaming a benchmark function means changing its
    // name here too.
    reporter.printRatio("vqz_reprint_500_pdf", "BM_VQZReprintContinuousPdf", "BM_BarePdfWriterBaseline");
    reporter.printRatio("mailmerge_export_100k", "BM_MailMergeExport100k", "BM_TextStreamLoopBaseline");
    return 0;
}
