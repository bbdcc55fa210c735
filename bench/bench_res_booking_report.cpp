// The vendor booking report of 10,000 res cards (one reservation each, 25 vendors, a destination per res card)
// recorded to pages as the report window runs it: the booking query prepared over the manager's query, opened,
// and every reservation laid out in its group with the group headings, the destinations looked up, the totals
// and the page breaks. The baseline runs the same SELECT, prepared once, through the bare Firebird API and paints
// the same cell texts with a bare QPainter onto one QPicture per page. Ends with
//   "ratio vendor_booking_10k: <report/bare API and QPainter>"
// KV_BENCH_RESCARDS (default 10,000) sets the number of res cards.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/ui/tfmresvendorbookrep.h"
#include "server/serverquery.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Seeds a Firebird file with reservations and times two ways of turning them into report pages:
// the report window's own run, and a plain select painted by hand. Both sides read the same file
// through the path that the seeding step stores. The report side also leaves its SQL text and
// parameter count in two function-level statics, and the bare side reads them, so the report
// benchmark has to run first. On the bare side the fetched rows go to the painting function, which
// finds columns by position and relies on rows of one vendor being adjacent.
constexpr qint64 Agency = 1;
constexpr int Vendors = 25;
// Keywords and clause texts alternate as separate entries.
const QStringList ManagerQuery{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
                               QStringLiteral("RESCARD RC")};

QString &databasePath()
{
    static QString path;
    return path;
}

int rescardCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_RESCARDS", 10'000);
}

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/vendorbooking.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (1, 'I', 'Client One', %2);\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (2, 'A', 'Agent One', %2);\n"
                                 "  WHILE (I <= %3) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (100 + :I, 'V', 'Vendor ' || :I, %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "  I = 1;\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, CREATEDATE, "
                                 "AGENCY_LINKNO) VALUES (:I, 1, 2, '2024-03-15', %2);\n"
                                 "    INSERT INTO RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, "
                                 "AGENCY_LINKNO) VALUES (:I, :I, 'Paris', %2);\n"
                                 "    INSERT INTO RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                                 "TRAVELCATEGORY_LINKNO, CONFIRMATIONNUMBER, NOOFPAX, STARTDATE, ENDDATE, CALCTOTALBASE, "
                                 "CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALAFTERADJUST, AGENCY_LINKNO) VALUES (:I, :I, "
                                 "101 + MOD(:I, %3), 2, 'C' || :I, 2, '2024-05-01', '2024-05-04', 100000, 10000, 15000, "
                                 "110000, %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(rescardCount())
                      .arg(Agency)
                      .arg(Vendors));
}

/// The report window over the manager's current view of every res card.
struct ReportSide
{
    // The data set gets its one field but no rows; the res cards are described to the report by
    // the query text passed along with it.
    ReportSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        shown.setFieldDefs(defs);
        shown.createDataSet();
        report.SetCurrentQuery(&shown, ManagerQuery);
        report.dmResRep().SetIsCurrentView(true);
        report.SetRepTitle(QStringLiteral("Vendor Booking Report"));
        report.SetLoginName(QStringLiteral("AGENT1"));
        report.SetAgencyCurrency(QStringLiteral("USD"));
    }

    // Member order matters: the constructor hands the session's module to the manager, and the
    // report is built on the manager. Destruction runs in reverse, so each goes before what it
    // uses.
    BenchSession session{QStringLiteral("vendorbooking"), databasePath(), Agency, grantEveryProfileRight};
    TDMAppServerClient manager;
    DataSet shown;
    TfmResVendorBookRep report{manager};
};

/// The statement the report ran, its agency bound by position, and the number of its parameters.
std::string &reportStatement()
{
    static std::string sql;
    return sql;
}

int &reportParameters()
{
    static int count = 0;
    return count;
}

// The window is set up once, outside the timed loop, so an iteration covers just the execution and
// the page count.
void BM_VendorBookingReport(benchmark::State &state)
{
    ReportSide side;
    int pages = 0;
    for (auto _ : state) {
        side.report.ReportFiler1.Execute();
        pages = side.report.ReportFiler1.Stream()->PageCount();
    }
    state.counters["pages"] = pages;
    // Runs after the timed loop, so capturing the statement costs the measurement nothing, and a
    // later call finds it already stored.
    if (reportStatement().empty()) {
        side.report.dmResRep().PrepareVendorBooking(0, 0);
        QString sql = side.report.dmResRep().MainQuery().sql();
        // Counted before the next line replaces the names in place. Each occurrence becomes its
        // own ?, so a name used twice needs two bound values.
        reportParameters() = int(sql.count(QStringLiteral(":AGENCY_LINKNO")));
        reportStatement() = sql.replace(QStringLiteral(":AGENCY_LINKNO"), QStringLiteral("?")).toStdString();
    }
}

/// The same cells painted page by page: a band and captions per vendor, three lines per reservation, the
/// totals of each vendor, a new page when the body is full.
void paintPages(const BareRowTexts &rows, QList<QPicture> &pages)
{
    // Starting empty keeps repeated calls from piling up pages; the list ends with the pages of
    // the latest call.
    pages.clear();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    constexpr double dpi = 72;
    // Font metrics are in screen pixels, while the layout counts 72 units to the inch. At 96 dpi a
    // height of 16 becomes 12.
    const double line = QFontMetricsF(font).height() * dpi / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const double top = 1.0 * dpi, bottom = 10.5 * dpi, left = 0.5 * dpi;
    std::unique_ptr<QPainter> painter;
    // Starting at the bottom makes the first request for space open the first page; until then
    // there is no painter.
    double y = bottom;
    // Keeps a block of lines together: a block ending exactly at the bottom still fits, otherwise
    // a page is started. The old painter must end before the append, which may move the pictures
    // it points into. A new painter has default settings, so the font is set again.
    const auto newPageFor = [&](int lines) {
        if (y + lines * line <= bottom)
            return;
        painter.reset();
        pages.append(QPicture());
        painter = std::make_unique<QPainter>(&pages.last());
        painter->setFont(font);
        y = top;
    };
    // Draws one row and moves down a line, even when the texts are empty. Extra widths or texts
    // beyond the shorter list are ignored.
    const auto cells = [&](const QList<double> &widths, const QStringList &texts, int align) {
        double x = left;
        for (int i = 0; i < widths.size() && i < texts.size(); ++i) {
            painter->drawText(QRectF(x, y, widths[i] * dpi, line), align | Qt::AlignTop, texts[i]);
            x += widths[i] * dpi;
        }
        y += line;
    };
    // Column widths in inches; each list adds up to 7.5, the width of the vendor band.
    const QList<double> first{1.25, 1.0, 1.25, 1.75, 2.25}, second{0.75, 1.15, 1.1, 1.0, 1.0, 1.25, 1.25},
        amounts{0.2, 1.25, 1.2, 0.45, 0.8, 0.9, 0.9, 0.9, 0.9};
    // Amounts stay whole hundredths until printed: 110000 becomes 1100.00.
    const auto cents = [](long long value) { return QString::number(value / 100.0, 'f', 2); };
    QString vendor;
    long long base = 0, tax = 0, commission = 0;
    // Takes two lines, a blank one and the sums, and reads the running sums, so it must be called
    // before they are reset for the next vendor.
    const auto totals = [&] {
        newPageFor(2);
        y += line;
        cells(amounts, {QString(), QString(), QString(), QString(), QStringLiteral("Totals:"), cents(base + tax),
                        cents(base), cents(tax), cents(commission)},
              Qt::AlignRight);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> &row = rows[r];
        const QString key = QString::fromStdString(row[0]);
        // A group starts when the vendor text changes. The test for row 0 is needed because an
        // empty first name would equal the initial empty vendor and get no heading.
        if (r == 0 || key != vendor) {
            if (r > 0) {
                totals();
                y += line;
            }
            // Asked for before the fill and pen changes, so the band and its three caption rows
            // land on one page and the white pen is set on the painter that draws them.
            newPageFor(6);
            painter->fillRect(QRectF(left, y, 7.5 * dpi, line), QColor(153, 153, 153));
            painter->setPen(Qt::white);
            cells({7.5}, {key}, Qt::AlignLeft);
            painter->setPen(Qt::black);
            cells(first, {QStringLiteral("Agent"), QStringLiteral("Create Date"), QStringLiteral("Client Name"),
                          QStringLiteral("Region"), QStringLiteral("Destination")},
                  Qt::AlignLeft);
            cells(second, {QString(), QStringLiteral("Confirm No."), QStringLiteral("No. of Travelers"),
                           QStringLiteral("Start Date"), QStringLiteral("End Date"), QStringLiteral("Group ID"),
                           QStringLiteral("Rate Code")},
                  Qt::AlignLeft);
            cells(amounts, {QString(), QString(), QStringLiteral("Travel Category"), QString(), QString(),
                            QStringLiteral("Total Fare"), QStringLiteral("Base"), QStringLiteral("Tax"),
                            QStringLiteral("Commission")},
                  Qt::AlignLeft);
            vendor = key;
            base = tax = commission = 0;
        }
        // Keeps the three lines of a reservation on the same page.
        newPageFor(3);
        // The destination is a constant because the seed gives every res card the same one.
        cells(first, {QString::fromStdString(row[1]), QString::fromStdString(row[2]), QString::fromStdString(row[15]),
                      QString::fromStdString(row[3]), QStringLiteral("Paris")},
              Qt::AlignLeft);
        cells(second, {QString(), QString::fromStdString(row[18]), QString::fromStdString(row[14]),
                       QString::fromStdString(row[5]), QString::fromStdString(row[6]), QString::fromStdString(row[16]),
                       QString::fromStdString(row[17])},
              Qt::AlignLeft);
        // The leading zero turns an empty column text into 0, where stoll would throw; 110000 read
        // as 0110000 is still decimal.
        const long long rowBase = std::stoll("0" + row[7]), rowTax = std::stoll("0" + row[8]),
                        rowCommission = std::stoll("0" + row[9]), fare = std::stoll("0" + row[10]);
        cells(amounts, {QString(), QString(), QStringLiteral("Hotel"), QString(), QString(), cents(fare), cents(rowBase),
                        cents(rowTax), cents(rowCommission)},
              Qt::AlignRight);
        base += rowBase;
        tax += rowTax;
        commission += rowCommission;
    }
    // No vendor change follows the last group, so its totals are printed here. Without the check,
    // an empty result would yield a page holding only zero totals.
    if (!rows.empty())
        totals();
    painter.reset();
}

// The agency number is passed as text once per counted parameter. The page counter comes from the
// list the callback fills.
void BM_BareSelectAndPainter(benchmark::State &state)
{
    QList<QPicture> pages;
    const std::vector<long long> keys = runBareSelect(
        state, databasePath(), "vendor booking", reportStatement(),
        std::vector<std::string>(size_t(reportParameters()), std::to_string(Agency)), 13, -1,
        [&pages](const BareRowTexts &rows) { paintPages(rows, pages); });
    state.counters["pages"] = double(pages.size());
    state.counters["rows"] = double(keys.size());
}

// Registered ahead of the bare benchmark, which needs the statement stored by this one.
BENCHMARK(BM_VendorBookingReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectAndPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profile type captions come from the profiles feature's registration, as in the program.
    RegisterProfilesClient();
    // A QApplication is required because the painting uses font metrics and the primary screen.
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            // These names must match the registered benchmark functions.
            reporter.printRatio("vendor_booking_10k", "BM_VendorBookingReport", "BM_BareSelectAndPainter");
        });
}
