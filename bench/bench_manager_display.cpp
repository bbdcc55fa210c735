// The display texts of a manager result list: 50,000 profile rows whose
// remarks are stored as RTF, with a branch, a partner segment and an amount
// in hundredths, read as the grid reads them (the texts the profile
// manager's client module installs: the remark as one plain line of at most
// 80 characters, "[n] branch", "[n]  segment", "1,234.56"), against reading
// the same raw values from a plain vector of structs. Ends with
// "ratio manager_display_50k: <ours/raw>", and the same texts with the
// remarks stored as plain text, to show what reading the RTF costs. The cases
// take turns in rounds, each counted with its median round: run one after
// another on a shared machine, the texts and their baseline each moved by
// half between runs.

#include "benchreport.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/richtextmemoreader.h"
#include "features/query/ui/topdbgrid.h"
#include "util/lookuplist.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QHash>
#include <QLocale>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the same profile list twice, once with RTF remarks and once with plain ones, and times
// reading four display texts per row from the datasets against making those texts with plain Qt
// code. While filling the RTF list, fill also keeps each row's raw values, so the plain-code case
// can first show that both sides give equal texts. The grid case paints a real grid over the RTF
// list and counts handler calls, to see that the work follows the visible rows and not the whole
// list. The cases reach the data through one global pointer, which main must set before they run.
constexpr int rowCount = 50'000;
constexpr int branchCount = 20;
constexpr int segmentCount = 12;

// fill initializes this by position, so the order of the members matters.
struct RawRow
{
    QByteArray remarks;
    qint64 branch = 0;
    qint64 segment = 0;
    qint64 amount = 0;
};

QByteArray remarkOf(int i)
{
    // The markup makes the reader skip a font and a color table, drop bold switches and turn
    // paragraph marks into line breaks. The space after the bold-off word belongs to that word, so
    // the sentence reads "three hours." without a gap. The number at the end makes each stored
    // remark different.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 "
           "Prefers an aisle seat on flights over \\b three hours\\b0 .\\par Vegetarian meal, no nuts.\\par "
           "Frequent flyer number "
           + QByteArray::number(100000 + i) + ".\\par}";
}

QByteArray plainRemarkOf(int i)
{
    // These are the lines the RTF remark reads as, so the two lists show equal texts and their
    // times differ by the cost of reading RTF.
    return "Prefers an aisle seat on flights over three hours.\nVegetarian meal, no nuts.\nFrequent flyer number "
           + QByteArray::number(100000 + i) + ".";
}

// --- the same texts made by plain code ----------------------------------------------

/// The text of an RTF document in one pass: groups whose first word is a table or an
/// ignorable destination are skipped, \par and \line break lines, \tab, \'hh and \u
/// give their characters.
QString plainRtfText(const QByteArray &rtf)
{
    QString text;
    text.reserve(rtf.size());
    int depth = 0;
    int skipBelow = -1; // the depth whose group is being skipped, -1 for none
    // True only between an opening brace and the token after it, since only the first word of a
    // group can name a destination to skip.
    bool groupStart = false;
    int pendingSkip = 0;
    const char *p = rtf.constData();
    const char *const end = p + rtf.size();
    // A fallback character uses up the count even inside a skipped group; any other character is
    // kept only when no group is being skipped.
    const auto put = [&](QChar c) {
        if (pendingSkip > 0)
            --pendingSkip;
        else if (skipBelow < 0)
            text += c;
    };
    while (p < end) {
        const char c = *p++;
        if (c == '{') {
            ++depth;
            groupStart = true;
            continue;
        }
        if (c == '}') {
            // Groups nested in a skipped one close at a greater depth and do not end the skipping.
            // A font table opened at depth 2 sets skipBelow to 2: the brace closing a font inside
            // it, at depth 3, changes nothing, and the table's own brace resumes the text.
            if (depth == skipBelow)
                skipBelow = -1;
            --depth;
            groupStart = false;
            continue;
        }
        const bool first = std::exchange(groupStart, false);
        // Line ends in the RTF source only lay out the file; breaks in the text come from control
        // words.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            put(QChar(uchar(c)));
            continue;
        }
        if (p == end)
            break;
        if (!std::isalpha(uchar(*p))) {
            const char symbol = *p++;
            // Two hex digits give the character directly, with no code page applied: \'e9 is 233,
            // an e with an acute accent. With fewer than two bytes left the symbol is ignored.
            if (symbol == '\'' && end - p >= 2) {
                put(QChar(char16_t(QByteArrayView(p, 2).toInt(nullptr, 16))));
                p += 2;
            } else if (symbol == '*' && first && skipBelow < 0) {
                // The star marks a destination that a reader may ignore, so the whole group is
                // skipped.
                skipBelow = depth;
            } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
                put(QChar(uchar(symbol)));
            } else if (symbol == '~') {
                put(QChar(u' '));
            }
            continue;
        }
        const char *word = p;
        while (p < end && std::isalpha(uchar(*p)))
            ++p;
        const QByteArrayView name(word, p - word);
        const char *number = p;
        // A minus sign or a first digit starts the parameter. A word without one leaves an empty
        // view, which reads as 0.
        if (p < end && (*p == '-' || std::isdigit(uchar(*p))))
            ++p;
        while (p < end && std::isdigit(uchar(*p)))
            ++p;
        const int param = QByteArrayView(number, p - number).toInt();
        // One space ends a control word and is part of it; a second space would be text.
        if (p < end && *p == ' ')
            ++p;
        if (name == "par" || name == "line") {
            // A break also ends a pending fallback. It is appended directly because put would
            // swallow it as that fallback.
            pendingSkip = 0;
            if (skipBelow < 0)
                text += u'\n';
        } else if (name == "tab") {
            put(QChar(u'\t'));
        } else if (name == "u") {
            put(QChar(char16_t(param < 0 ? param + 65536 : param)));
            pendingSkip = 1;
        } else {
            pendingSkip = 0;
            // The test for a group already being skipped matters: a table nested inside it would
            // overwrite the outer depth, and the text would resume too early.
            if (first && skipBelow < 0 && (name == "fonttbl" || name == "colortbl" || name == "stylesheet" || name == "info"))
                skipBelow = depth;
        }
    }
    return text;
}

/// The lines of a memo trimmed and joined by two spaces, cut to 80 characters.
QString plainMemoLine(const QString &text)
{
    constexpr qsizetype limit = 80;
    QString line;
    for (const QStringView part : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = part.trimmed();
        // Blank lines add no separator, so the paragraph mark that closes each RTF remark leaves
        // nothing behind.
        if (trimmed.isEmpty())
            continue;
        if (!line.isEmpty())
            line += QLatin1String("  ");
        line += trimmed;
        // Text past the limit cannot change the cut result, so the remaining lines are not read.
        // At exactly 80 the loop goes on, because a further line decides whether the dots are
        // needed.
        if (line.size() > limit)
            break;
    }
    // The dots count towards the limit: 77 characters are kept and 3 added. For the seeded
    // remarks, 50 + 2 + 25 = 77 characters cover the first two sentences and the third takes the
    // line to 108, so the cut falls right after "no nuts." and the flyer number is not shown.
    if (line.size() > limit)
        line = line.left(limit - 3) + QLatin1String("...");
    return line;
}

struct PlainTexts
{
    QHash<qint64, QString> branches;
    QHash<qint64, QString> segments;
    QLocale locale;

    QString remark(const RawRow &row) const { return plainMemoLine(plainRtfText(row.remarks)); }
    QString branch(const RawRow &row) const
    {
        const auto name = branches.constFind(row.branch);
        // A number without a name gives an empty text, not a bare number; branch 3 gives "[3]
        // Branch 3".
        return name == branches.constEnd() ? QString() : u'[' + QString::number(row.branch) + QLatin1String("] ") + *name;
    }
    QString segment(const RawRow &row) const
    {
        const auto name = segments.constFind(row.segment);
        return name == segments.constEnd() ? QString()
                                           : u'[' + QString::number(row.segment) + QLatin1String("]  ") + *name;
    }
    // An amount of 112345 hundredths becomes 1,123.45 in an English locale; the separators come
    // from the default locale.
    QString amount(const RawRow &row) const { return locale.toString(double(row.amount) / 100.0, 'f', 2); }
};

// The module receives the addresses of the lookup lists and works on the manager. It is declared
// after them and is therefore destroyed before them.
struct Fixture
{
    std::vector<RawRow> raw;
    DataSet rows;
    LookupList branches;
    LookupList segmentNumbers;
    LookupList segmentNames;
    TDMAppServerClient manager;
    std::unique_ptr<TdmProfileManagerClient> module;
    DataSet plainRows;
    PlainTexts plain;
};

// Benchmark functions take only the state, so they find the data here. It points to a local of
// main, valid until main returns.
Fixture *fixture = nullptr;


void fill(Fixture &f, DataSet &rows, bool rtf)
{
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    defs.add(QStringLiteral("REMARKS"), ftBlob);
    defs.add(QStringLiteral("BRANCH_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("SEG_LINKNO1"), ftLargeint);
    defs.add(QStringLiteral("UNITBASE"), ftLargeint);
    rows.setFieldDefs(defs);
    // This call and AmountText below have the module set up how the columns are shown; without
    // them the display texts would not be the ones under test.
    f.module->AttachQueryEvents(rows);
    rows.createDataSet();
    f.module->AmountText(rows, QStringLiteral("UNITBASE"));

    // The fields are looked up once, which saves five searches by name on each of the 50,000 rows.
    Field &key = rows.fieldByName(QStringLiteral("PROFILENO"));
    Field &remarks = rows.fieldByName(QStringLiteral("REMARKS"));
    Field &branch = rows.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    Field &segment = rows.fieldByName(QStringLiteral("SEG_LINKNO1"));
    Field &amount = rows.fieldByName(QStringLiteral("UNITBASE"));
    for (int i = 0; i < rowCount; ++i) {
        // Branches run from 0 to 21 while only 1 to 20 have names, so the empty text for an
        // unknown branch is covered too. Row 21 gets branch 21, segment 21 % 12 + 1 = 10 and
        // amount 2100 + 12345 = 14445, shown as 144.45.
        RawRow row{rtf ? remarkOf(i) : plainRemarkOf(i), i % (branchCount + 2), i % segmentCount + 1, 100 * i + 12345};
        rows.append();
        key.setAsLargeInt(i + 1);
        remarks.setValue(row.remarks);
        branch.setAsLargeInt(row.branch);
        segment.setAsLargeInt(row.segment);
        amount.setAsLargeInt(row.amount);
        rows.post();
        // Only the RTF pass adds raw rows, so raw[i] matches row i of that dataset, which
        // differingRows relies on. The row is moved last, after its values have been stored.
        if (rtf)
            f.raw.push_back(std::move(row));
    }
}

void build(Fixture &f)
{
    for (int b = 1; b <= branchCount; ++b)
        f.branches.add(QStringLiteral("Branch %1").arg(b), b);
    for (int s = 1; s <= segmentCount; ++s) {
        f.segmentNumbers.add(QString::number(s), s);
        f.segmentNames.add(QStringLiteral("Segment %1").arg(s), s);
        // The plain code gets the same names as the module's lists; a name changed on one side
        // only would show up as differing rows.
        f.plain.segments.insert(s, QStringLiteral("Segment %1").arg(s));
    }
    for (int b = 1; b <= branchCount; ++b)
        f.plain.branches.insert(b, QStringLiteral("Branch %1").arg(b));
    f.module = CreateClientDM<TdmProfileManagerClient>(&f.manager);
    f.module->SetBranches(&f.branches);
    f.module->SetLumrSegNoItemList(&f.segmentNumbers);
    f.module->SetLumrSegItemList(&f.segmentNames);

    f.raw.reserve(rowCount);
    fill(f, f.rows, true);
    fill(f, f.plainRows, false);
}

void displayTexts(benchmark::State &state, DataSet &rows)
{
    const Field &remarks = rows.fieldByName(QStringLiteral("REMARKS"));
    const Field &branch = rows.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    const Field &segment = rows.fieldByName(QStringLiteral("SEG_LINKNO1"));
    const Field &amount = rows.fieldByName(QStringLiteral("UNITBASE"));
    for (auto _ : state) {
        qint64 characters = 0;
        for (int i = 0; i < rowCount; ++i) {
            // Adding up the lengths uses each text, so the compiler cannot drop the calls that
            // make them.
            characters += rows.displayTextAt(i, remarks).size();
            characters += rows.displayTextAt(i, branch).size();
            characters += rows.displayTextAt(i, segment).size();
            characters += rows.displayTextAt(i, amount).size();
        }
        benchmark::DoNotOptimize(characters);
    }
}
void BM_DisplayTexts(benchmark::State &state)
{
    displayTexts(state, fixture->rows);
}
BENCHMARK(BM_DisplayTexts)->Unit(benchmark::kMillisecond);

void BM_DisplayTextsPlainRemarks(benchmark::State &state)
{
    displayTexts(state, fixture->plainRows);
}
BENCHMARK(BM_DisplayTextsPlainRemarks)->Unit(benchmark::kMillisecond);

/// The rows whose texts the plain code makes otherwise than the grid shows them.
int differingRows(const Fixture &f)
{
    const DataSet &rows = f.rows;
    const Field &remarks = rows.fieldByName(QStringLiteral("REMARKS"));
    const Field &branch = rows.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    const Field &segment = rows.fieldByName(QStringLiteral("SEG_LINKNO1"));
    const Field &amount = rows.fieldByName(QStringLiteral("UNITBASE"));
    int differing = 0;
    for (int i = 0; i < rowCount; ++i) {
        const RawRow &row = f.raw[size_t(i)];
        // A row counts once, however many of its four texts differ.
        if (rows.displayTextAt(i, remarks) != f.plain.remark(row) || rows.displayTextAt(i, branch) != f.plain.branch(row)
            || rows.displayTextAt(i, segment) != f.plain.segment(row)
            || rows.displayTextAt(i, amount) != f.plain.amount(row))
            ++differing;
    }
    return differing;
}

void BM_PlainCodeTexts(benchmark::State &state)
{
    // Runs before the timed loop, so the comparison costs no measured time, and a mismatch stops
    // the case from giving a baseline for other texts.
    if (const int differing = differingRows(*fixture)) {
        // Static, so the characters passed to SkipWithError stay valid after the function returns.
        static std::string message;
        message = QStringLiteral("the plain code makes other texts on %1 rows").arg(differing).toStdString();
        state.SkipWithError(message.c_str());
        return;
    }
    const PlainTexts &plain = fixture->plain;
    for (auto _ : state) {
        qint64 characters = 0;
        for (const RawRow &row : fixture->raw) {
            characters += plain.remark(row).size();
            characters += plain.branch(row).size();
            characters += plain.segment(row).size();
            characters += plain.amount(row).size();
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_PlainCodeTexts)->Unit(benchmark::kMillisecond);

void BM_RawValues(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 total = 0;
        for (const RawRow &row : fixture->raw)
            total += row.remarks.size() + row.branch + row.segment + row.amount;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawValues)->Unit(benchmark::kMillisecond);

/// Counts the rows whose texts are asked for, over the handlers the module installed.
class TextCounter
{
public:
    explicit TextCounter(DataSet &rows)
    {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            // Fields without a handler are saved as well; putting back their empty handler changes
            // nothing.
            m_saved.push_back({&field, field.onGetText()});
            if (!field.onGetText())
                continue;
            // The old handler is copied into the new one before it is replaced, so the texts stay
            // the same. The new one also holds this object's address, so the counter must stay in
            // place while the fields use it.
            field.setOnGetText([this, handler = field.onGetText()](const Field &sender, QString &text, bool display) {
                ++m_asked;
                handler(sender, text, display);
            });
        }
    }
    ~TextCounter()
    {
        // Puts the old handlers back, or the fields, which live longer than this object, would
        // call into a destroyed counter.
        for (auto &[field, handler] : m_saved)
            field->setOnGetText(std::move(handler));
    }
    qint64 asked() const { return m_asked; }

private:
    std::vector<std::pair<Field *, Field::GetTextHandler>> m_saved;
    qint64 m_asked = 0;
};

// Carries the last count of the grid case to the line main prints at the end.
int g_gridRowsAsked = 0;

void BM_GridFirstScreen50k(benchmark::State &state)
{
    TOPDBGrid grid;
    grid.resize(1100, 800);
    grid.show();
    // Lets the window be shown and laid out before timing starts.
    QCoreApplication::processEvents();
    TextCounter counter(fixture->rows);
    qint64 asked = 0;
    for (auto _ : state) {
        // Detaching first makes each pass attach the dataset anew, as when a list is first opened.
        grid.SetDataSource(nullptr);
        const qint64 before = counter.asked();
        grid.SetDataSource(&fixture->rows);
        // repaint draws at once, while update would only queue the painting and leave it outside
        // the timing.
        grid.viewport()->repaint();
        asked = counter.asked() - before;
    }
    // The extra row allows for one that is partly visible, and the maximum avoids a division by
    // zero. A viewport of 750 with rows of 25 gives 31.
    const int screen = grid.viewport()->height() / std::max(1, grid.verticalHeader()->defaultSectionSize()) + 1;
    // Four fields have handlers; the grid may ask a row's texts more than once while it paints.
    g_gridRowsAsked = int(asked / 4);
    state.counters["rows_asked"] = double(g_gridRowsAsked);
    state.counters["screen"] = screen;
    // Shows that the model really holds the full list, so a small number of rows asked does not
    // come from a short list.
    if (grid.model()->rowCount() != rowCount)
        state.SkipWithError("the grid does not show every row");
    else if (g_gridRowsAsked > 4 * screen)
        state.SkipWithError("the grid asked for the texts of rows it does not show");
}
BENCHMARK(BM_GridFirstScreen50k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform when constructed. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    RichTextMemoReader::Register();

    // Made after the application and destroyed before it, as the grid and the module's data need.
    Fixture data;
    build(data);
    fixture = &data;

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Two ratios share the plain-code case as their base; the third sets the same display texts
    // against merely reading the raw values.
    reporter.printRatio("manager_display_50k", "BM_DisplayTexts", "BM_PlainCodeTexts");
    reporter.printRatio("manager_display_plain_remarks_50k", "BM_DisplayTextsPlainRemarks", "BM_PlainCodeTexts");
    reporter.printRatio("manager_display_raw_50k", "BM_DisplayTexts", "BM_RawValues");
    // Without a recorded time for the grid case the line is left out, since the count of rows
    // asked would still be its initial 0.
    if (const double firstScreen = reporter.seconds("BM_GridFirstScreen50k"); firstScreen > 0)
        std::printf("first screen of %d rows: %.1f ms (texts of %d rows asked)\n", rowCount, firstScreen * 1000.0,
                    g_gridRowsAsked);
    benchmark::Shutdown();
    return 0;
}
