// The profile 1 line summary of 20,000 profiles (address, phone, the traveler's
// phone and fax looked up) recorded to pages as the report window runs it: the
// list query prepared over the manager's query, opened, and every row laid out
// with its headings, shading and page breaks. The baseline runs the same
// SELECT, prepared once, through the bare Firebird API and paints the same cell
// texts with a bare QPainter onto one QPicture per page. Ends with
//   "ratio profile_list_1line_20k: <report/bare API and QPainter>"
// KV_BENCH_PROFILES (default 20,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "profilereportside.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/ui/tfmprof1linelistrep.h"
#include "server/serverquery.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;

QString &databasePath()
{
    static QString path;
    return path;
}

int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 20'000);
}

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/profilelist.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', 'Client ' || :I, 'CLIENT ' || :I, %2);\n"
                                 "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
                                 "VALUES (:I, :I || ' Main Street', 'Springfield', 'IL', '62701', %2);\n"
                                 "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                                 "VALUES (:I, :I, 1, %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (:I, :I, 2, 'Y', '555-0100', %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency));
}

/// The report window over the manager's current view of every profile.
struct ReportSide : ProfileReportSide<TfmProf1LineListRep>
{
    ReportSide()
        : ProfileReportSide(QStringLiteral("profilelist"), databasePath(), Agency,
                            QStringLiteral("Profile 1 Line Summary Report")) {}
};

/// The statement the report ran, its agency bound by position.
std::string &reportStatement()
{
    static std::string sql;
    return sql;
}

void BM_ProfileListReport(benchmark::State &state)
{
    ReportSide side;
    int pages = 0;
    for (auto _ : state) {
        side.report.ReportFiler1.Execute();
        pages = side.report.ReportFiler1.Stream()->PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = side.report.RecCount();
    if (reportStatement().empty()) {
        side.report.dmProfRep().Prepare1LineListQuery();
        QString sql = side.report.dmProfRep().MainQuery().sql();
        reportStatement() = sql.replace(QStringLiteral(":AGENCY_LINKNO"), QStringLiteral("?")).toStdString();
    }
}

/// The same cells painted page by page: headings, every other row shaded, a new page when the body is full.
void paintPages(const BareRowTexts &rows, QList<QPicture> &pages)
{
    const double widths[] = {0.5, 1.5, 3.25, 1.25, 1.25};
    const char *const headings[] = {"Type", "Profile Name", "ADDRESS", "Primary Phone", "Primary Fax"};
    pages.clear();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    constexpr double dpi = 72;
    // The font's line height in points (the pictures' unit), as measured on the screen.
    const double line = QFontMetricsF(font).height() * dpi / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const double top = 1.0 * dpi, bottom = 10.5 * dpi, left = 0.5 * dpi;
    std::unique_ptr<QPainter> painter;
    double y = bottom;
    int onPage = 0;
    const auto cells = [&](const auto &texts, bool shaded, const QColor &pen) {
        double x = left;
        for (int i = 0; i < 5; ++i) {
            const QRectF cell(x, y, widths[i] * dpi, line);
            if (shaded)
                painter->fillRect(cell, QColor(243, 243, 243));
            painter->setPen(pen);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignTop, texts[i]);
            x += widths[i] * dpi;
        }
        y += line;
    };
    for (const std::vector<std::string> &row : rows) {
        if (y + line > bottom) {
            painter.reset();
            pages.append(QPicture());
            painter = std::make_unique<QPainter>(&pages.last());
            painter->setFont(font);
            y = top;
            onPage = 0;
            QStringList titles;
            for (const char *heading : headings)
                titles << QLatin1String(heading);
            painter->fillRect(QRectF(left, y, 7.75 * dpi, line), QColor(153, 153, 153));
            cells(titles, false, Qt::white);
        }
        const QString address = QString::fromStdString(row[3]) + u' ' + QString::fromStdString(row[5]) + QStringLiteral(", ")
            + QString::fromStdString(row[6]) + u' ' + QString::fromStdString(row[7]);
        const QString phone = QString::fromStdString(row[10].empty() ? row[12] : row[10]);
        const QString fax = QString::fromStdString(row[11].empty() ? row[13] : row[11]);
        const QStringList texts{QStringLiteral("L"), QString::fromStdString(row[2]), address, phone, fax};
        cells(texts, onPage % 2 == 1, Qt::black);
        ++onPage;
    }
    painter.reset();
}

void BM_BareSelectAndPainter(benchmark::State &state)
{
    QList<QPicture> pages;
    const std::vector<long long> keys =
        runBareSelect(state, databasePath(), "1 line list", reportStatement(), {std::to_string(Agency)}, 1, -1,
                      [&pages](const BareRowTexts &rows) { paintPages(rows, pages); });
    state.counters["pages"] = double(pages.size());
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ProfileListReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectAndPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profile type captions come from the profiles feature's registration, as in the program.
    RegisterProfilesClient();
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("profile_list_1line_20k", "BM_ProfileListReport", "BM_BareSelectAndPainter");
        });
}
