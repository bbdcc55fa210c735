// A manager's result of 100,000 profiles exported to a comma-delimited file by
// the export writer (display texts, quoting, spreadsheet-safe texts, UTF-8),
// against writing the very same lines, made beforehand, through a plain QFile.
//
// Prints "ratio result_export_100k: <writer/QFile>".

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/client/resultexport.h"

#include "benchreport.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int RowCount = 100000;
const char *const Types[] = {"I", "C", "V", "A"};
const char *const Cities[] = {"Miami", "New York", "Toronto", "Montréal", "Des Moines, IA"};

DataSet &resultRows()
{
    static DataSet rows;
    if (!rows.isActive()) {
        FieldDefs defs;
        defs.add("PROFILENO", ftLargeint);
        defs.add("PROFILETYPE_LINKCODE", ftString, 1);
        defs.add("NAME", ftString, 60);
        defs.add("FIRSTNAME", ftString, 40);
        defs.add("LASTNAME", ftString, 40);
        defs.add("CITY", ftString, 40);
        defs.add("INTERFACEID", ftString, 20);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        for (int i = 0; i < RowCount; ++i) {
            rows.append();
            rows.field(0).setAsLargeInt(100000 + i);
            rows.field(1).setAsString(QLatin1String(Types[i % 4]));
            rows.field(2).setAsString(QStringLiteral("SMITH%1/JOHN").arg(i));
            rows.field(3).setAsString(QStringLiteral("John"));
            rows.field(4).setAsString(QStringLiteral("Smith \"%1\"").arg(i % 97));
            rows.field(5).setAsString(QString::fromUtf8(Cities[i % 5]));
            rows.field(6).setAsString(i % 10 == 0 ? QStringLiteral("-X%1").arg(i) : QStringLiteral("IF%1").arg(i));
            rows.post();
        }
    }
    return rows;
}

QList<ResultExportWriter::Column> columnsOf(DataSet &rows)
{
    QList<ResultExportWriter::Column> columns;
    for (int i = 0; i < rows.fieldCount(); ++i)
        columns.append({&rows.field(i), rows.field(i).fieldName()});
    return columns;
}

/// The writer's own output, line by line, as the baseline writes it.
const QStringList &exportedLines()
{
    static const QStringList lines = [] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultExportWriter(resultRows(), columnsOf(resultRows()), u',').Write(out, true);
        QStringList made = QString::fromUtf8(out.data()).split(QStringLiteral("\r\n"));
        made.removeLast();
        return made;
    }();
    return lines;
}

QString exportPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("export.txt"));
}

void BM_ResultExportWriter(benchmark::State &state)
{
    DataSet &rows = resultRows();
    for (auto _ : state) {
        QFile file(exportPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ResultExportWriter writer(rows, columnsOf(rows), u',');
        benchmark::DoNotOptimize(writer.Write(file, true));
    }
}

void BM_PlainFileBaseline(benchmark::State &state)
{
    const QStringList &lines = exportedLines();
    for (auto _ : state) {
        QFile file(exportPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString &line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
    }
}

BENCHMARK(BM_ResultExportWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!BenchReport::start(argc, argv))
        return 1;
    resultRows();
    exportedLines();
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("result_export_100k", "BM_ResultExportWriter", "BM_PlainFileBaseline");
    return 0;
}
