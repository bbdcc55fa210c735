// A saved page section of 500 elements loaded and saved 1,000 times, against
// the same tagged values read and written by a plain loop over a byte array
// (the stream's bytes without building any element). Ends with the lines
// "ratio section_stream_load: <ours/plain loop>" and
// "ratio section_stream_save: <ours/plain loop>", then the same against plain
// loops that also do the property texts' own share: split each text into
// lines and each line at its first "=" into a trimmed key and value, and make
// each text from its keys and value texts ("ratio section_stream_load_pairs"
// and "ratio section_stream_save_pairs").

#include "benchreport.h"

#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QtEndian>

#include <vector>

namespace {

constexpr int elementCount = 500;
constexpr int runs = 1000;

TListViewFieldsStrings *definitions = nullptr;
QByteArray *designBytes = nullptr;

void fillDesign(SectionModel &section)
{
    section.SetListViewFields(definitions);
    const TChildControl kinds[] = {ctTextExt, ctShape, ctTextExt, ctRtfText, ctGrid, ctListView, ctTextExt,
                                   ctProgressBar};
    for (int n = 0; n < elementCount; ++n) {
        TSDElement &element = section.AddElement(kinds[n % 8]);
        element.Left = 10 + n % 700;
        element.Top = 5 * n;
        element.Width = 120 + n % 50;
        element.Height = 18;
        if (auto *text = dynamic_cast<TSDText *>(&element))
            text->Caption = QStringLiteral("\u00ABField%1\u00BB Booking no. %1\r\nsecond line").arg(n);
        else if (auto *rich = dynamic_cast<TSDRtfText *>(&element))
            rich->Rtf = QStringLiteral("{\\rtf1\\ansi Booked {\\b %1} today}").arg(n).toLatin1();
        else if (auto *grid = dynamic_cast<TSDGrid *>(&element))
            grid->SetColumnCount(4);
        else if (auto *view = dynamic_cast<TSDListView *>(&element))
            view->Fields->SelectedTableName = QStringLiteral("Passengers");
    }
    section.DesignScreenWidth = 795;
    section.DesignScreenHeight = 657;
}

/// The lines of a text, each split at its first "=" into a trimmed key and value: their total size.
qint64 splitPairs(QStringView text)
{
    qint64 sum = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != QLatin1Char('\r') && text[at] != QLatin1Char('\n'))
            continue;
        const QStringView line = text.sliced(start, at - start);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0)
            sum += line.first(equals).trimmed().size() + line.sliced(equals + 1).trimmed().size();
        if (at + 1 < text.size() && text[at] == QLatin1Char('\r') && text[at + 1] == QLatin1Char('\n'))
            ++at;
        start = at + 1;
    }
    return sum;
}

/// The plain loop: every tagged value of the stream read into a number, a text or skipped bytes; with
/// `pairs`, each text also split into its keys and values.
qint64 readTaggedValues(const QByteArray &bytes, bool pairs = false)
{
    const char *at = bytes.constData();
    const char *end = at + bytes.size();
    qint64 sum = 0;
    std::vector<QString> texts;
    texts.reserve(elementCount + 8);
    while (at < end) {
        const quint8 tag = quint8(*at++);
        switch (tag) {
        case 2:
            sum += qint8(*at++);
            break;
        case 3:
            sum += qFromLittleEndian<qint16>(at);
            at += 2;
            break;
        case 4:
            sum += qFromLittleEndian<qint32>(at);
            at += 4;
            break;
        case 6: {
            const int size = quint8(*at++);
            texts.push_back(QString::fromLatin1(at, size));
            if (pairs)
                sum += splitPairs(texts.back());
            at += size;
            break;
        }
        case 12:
        case 20: {
            const qint32 size = qFromLittleEndian<qint32>(at);
            at += 4;
            texts.push_back(tag == 20 ? QString::fromUtf8(at, size) : QString::fromLatin1(at, size));
            if (pairs)
                sum += splitPairs(texts.back());
            at += size;
            break;
        }
        default:
            return -1;
        }
    }
    return sum + qint64(texts.size());
}

/// The plain loop's writer: the same values, the texts already made, into a byte array.
struct TaggedValues
{
    std::vector<qint32> integers; // the counts and kinds before each text, in stream order
    std::vector<QByteArray> texts;
};

TaggedValues *plainValues = nullptr;

/// The property texts as their lines: a key and its value text, or a whole line (a null value).
struct TaggedPairs
{
    std::vector<qint32> integers;
    std::vector<std::vector<std::pair<QString, QString>>> texts;
};

TaggedPairs *plainPairs = nullptr;

QByteArray writeTaggedPairs(const TaggedPairs &values)
{
    QByteArray out;
    out.reserve(designBytes->size());
    QString text;
    std::size_t next = 0;
    for (const auto &lines : values.texts) {
        if (next < values.integers.size()) {
            out.append(char(2));
            out.append(char(values.integers[next++]));
        }
        text.resize(0);
        for (const auto &[key, value] : lines) {
            if (value.isNull())
                text.append(key);
            else
                text.append(u"  ").append(key).append(u" = ").append(value);
            text.append(u"\r\n");
        }
        const QByteArray utf8 = text.toUtf8();
        out.append(char(20));
        const qint32 size = qToLittleEndian(qint32(utf8.size()));
        out.append(reinterpret_cast<const char *>(&size), 4);
        out.append(utf8);
    }
    return out;
}

QByteArray writeTaggedValues(const TaggedValues &values)
{
    QByteArray out;
    out.reserve(designBytes->size());
    std::size_t next = 0;
    for (std::size_t n = 0; n < values.texts.size(); ++n) {
        if (next < values.integers.size()) {
            out.append(char(2));
            out.append(char(values.integers[next++]));
        }
        const QByteArray &text = values.texts[n];
        out.append(char(20));
        const qint32 size = qToLittleEndian(qint32(text.size()));
        out.append(reinterpret_cast<const char *>(&size), 4);
        out.append(text);
    }
    return out;
}

void BM_SectionLoad(benchmark::State &state)
{
    SectionModel section;
    section.SetListViewFields(definitions);
    for (auto _ : state) {
        section.LoadFromBytes(*designBytes);
        benchmark::DoNotOptimize(section.GetSDControlCount());
    }
}

void BM_PlainLoopRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTaggedValues(*designBytes));
}

void BM_PlainLoopReadPairs(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTaggedValues(*designBytes, true));
}

void BM_SectionSave(benchmark::State &state)
{
    SectionModel section;
    fillDesign(section);
    for (auto _ : state)
        benchmark::DoNotOptimize(section.SaveToBytes());
}

void BM_PlainLoopWrite(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTaggedValues(*plainValues));
}

void BM_PlainLoopWritePairs(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTaggedPairs(*plainPairs));
}

BENCHMARK(BM_SectionLoad)->Iterations(runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopRead)->Iterations(runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopReadPairs)->Iterations(runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SectionSave)->Iterations(runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopWrite)->Iterations(runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopWritePairs)->Iterations(runs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    SectionDesigner::SetScreenResolution([](bool) { return 96; });

    TListViewFieldsStrings fields;
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 160, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("SALUTATION"), QStringLiteral("Salutation"), 80, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("BIRTHDATE"), QStringLiteral("Born"), 72, false);
    definitions = &fields;
    SectionModel design;
    fillDesign(design);
    QByteArray bytes = design.SaveToBytes();
    designBytes = &bytes;
    if (readTaggedValues(bytes) < 0) {
        std::fprintf(stderr, "the plain loop does not read the design\n");
        return 1;
    }
    TaggedValues values;
    TaggedPairs pairs;
    for (int n = 0; n < design.GetSDControlCount(); ++n) {
        QStringList lines;
        design.GetSDControls(n)->WriteProperties(lines, 0, 0);
        values.integers.push_back(n % 8);
        values.texts.push_back((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        pairs.integers.push_back(n % 8);
        auto &split = pairs.texts.emplace_back();
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(QLatin1String(" = "));
            if (line.startsWith(QLatin1String("  ")) && equals > 2)
                split.emplace_back(line.mid(2, equals - 2), line.mid(equals + 3));
            else
                split.emplace_back(line, QString());
        }
    }
    plainValues = &values;
    plainPairs = &pairs;

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("design: %d elements, %lld bytes\n", elementCount, qlonglong(bytes.size()));
    reporter.printRatio("section_stream_load", "BM_SectionLoad", "BM_PlainLoopRead");
    reporter.printRatio("section_stream_save", "BM_SectionSave", "BM_PlainLoopWrite");
    reporter.printRatio("section_stream_load_pairs", "BM_SectionLoad", "BM_PlainLoopReadPairs");
    reporter.printRatio("section_stream_save_pairs", "BM_SectionSave", "BM_PlainLoopWritePairs");
    benchmark::Shutdown();
    return 0;
}
