// A manager's result of 100,000 profiles exported to a comma-delimited file by
// the export writer (display texts, quoting, spreadsheet-safe texts, UTF-8),
// against two baselines: writing the very same lines, made beforehand, through
// a plain QFile, and making those lines with plain code from the same values
// held in a plain vector (a number's text, the profile type's letter, one pass
// over each text for the apostrophe and the quotes) and writing them so.
//
// Prints "ratio result_export_100k: <writer/QFile>" (the file writing alone)
// and "ratio result_export_plain_texts: <writer/plain texts>".

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/client/profileexporttexts.h"
#include "features/query/client/resultexport.h"

#include "benchreport.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int RowCount = 100000;
const char *const Types[] = {"I", "C", "V", "A"};
const char *const Cities[] = {"Miami", "New York", "Toronto", "Montréal", "Des Moines, IA"};

/// One exported profile as the plain baseline holds it.
struct PlainRow
{
    qint64 profileNo = 0;
    QString type;
    QString name;
    QString firstName;
    QString lastName;
    QString city;
    QString interfaceId;
};

std::vector<PlainRow> &plainRows()
{
    static std::vector<PlainRow> rows;
    return rows;
}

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
            plainRows().push_back({100000 + i, QLatin1String(Types[i % 4]), rows.field(2).asString(),
                                   rows.field(3).asString(), rows.field(4).asString(), rows.field(5).asString(),
                                   rows.field(6).asString()});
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

/// A text as a spreadsheet takes it and as a comma-delimited field quotes it, in one pass over its characters.
void appendPlainField(QString &line, const QString &text)
{
    qsizetype firstQuote = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' && firstQuote < 0)
            firstQuote = i;
        quoted = quoted || c == u',' || c == u'"' || c == u'\n' || c == u'\r';
    }
    const bool formula = !text.isEmpty() && (text.front() == u'=' || text.front() == u'+' || text.front() == u'-'
                                             || text.front() == u'@');
    if (quoted)
        line += u'"';
    if (formula)
        line += u'\'';
    if (firstQuote < 0) {
        line += text;
    } else {
        // Each quote doubled: the text up to and with it, then the quote again.
        qsizetype from = 0;
        for (qsizetype at = firstQuote; at >= 0; at = text.indexOf(u'"', from)) {
            line += QStringView(text).sliced(from, at + 1 - from);
            line += u'"';
            from = at + 1;
        }
        line += QStringView(text).sliced(from);
    }
    if (quoted)
        line += u'"';
}

/// The grid's letter of a profile type: an individual shows as "L".
const QString &plainTypeText(const QString &type)
{
    static const QString individual = QStringLiteral("L");
    return type == u"I" ? individual : type;
}

/// The export made with plain code from the plain rows, in 64 KB writes.
void writePlainExport(QIODevice &out, const std::vector<PlainRow> &rows)
{
    QByteArray pending;
    QString line = QStringLiteral("PROFILENO,PROFILETYPE_LINKCODE,NAME,FIRSTNAME,LASTNAME,CITY,INTERFACEID\r\n");
    pending += line.toUtf8();
    for (const PlainRow &row : rows) {
        line = QString::number(row.profileNo);
        line += u',';
        appendPlainField(line, plainTypeText(row.type));
        for (const QString *text : {&row.name, &row.firstName, &row.lastName, &row.city, &row.interfaceId}) {
            line += u',';
            appendPlainField(line, *text);
        }
        line += QStringLiteral("\r\n");
        pending += line.toUtf8();
        if (pending.size() >= 64 * 1024) {
            out.write(pending);
            pending.clear();
        }
    }
    out.write(pending);
}

/// The plain export must be the writer's to the byte, or the comparison is of different work.
bool plainExportMatches()
{
    QBuffer writer;
    writer.open(QIODevice::WriteOnly);
    ResultExportWriter(resultRows(), columnsOf(resultRows()), u',').Write(writer, true);
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    writePlainExport(plain, plainRows());
    return writer.data() == plain.data();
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

void BM_PlainTextsBaseline(benchmark::State &state)
{
    const std::vector<PlainRow> &rows = plainRows();
    for (auto _ : state) {
        QFile file(exportPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        writePlainExport(file, rows);
    }
}

BENCHMARK(BM_ResultExportWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    // The profile type column is written as the program's start-up registers it.
    RegisterProfileExportTexts();
    resultRows();
    exportedLines();
    if (!plainExportMatches()) {
        std::fprintf(stderr, "the plain export differs from the writer's\n");
        return 1;
    }
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("result_export_100k", "BM_ResultExportWriter", "BM_PlainFileBaseline");
    reporter.printRatio("result_export_plain_texts", "BM_ResultExportWriter", "BM_PlainTextsBaseline");
    return 0;
}
