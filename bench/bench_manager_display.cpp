// The display texts of a manager result list: 50,000 profile rows whose
// remarks are stored as RTF, with a branch, a partner segment and an amount
// in hundredths, read as the grid reads them (the texts the profile
// manager's client module installs: the remark as one plain line of at most
// 80 characters, "[n] branch", "[n]  segment", "1,234.56"), against reading
// the same raw values from a plain vector of structs. Ends with
// "ratio manager_display_50k: <ours/raw>", and the same texts with the
// remarks stored as plain text, to show what reading the RTF costs.

#include "benchreport.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/richtextmemoreader.h"
#include "util/lookuplist.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <vector>

namespace {

constexpr int rowCount = 50'000;
constexpr int branchCount = 20;
constexpr int segmentCount = 12;

struct RawRow
{
    QByteArray remarks;
    qint64 branch = 0;
    qint64 segment = 0;
    qint64 amount = 0;
};

QByteArray remarkOf(int i)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 "
           "Prefers an aisle seat on flights over \\b three hours\\b0 .\\par Vegetarian meal, no nuts.\\par "
           "Frequent flyer number "
           + QByteArray::number(100000 + i) + ".\\par}";
}

QByteArray plainRemarkOf(int i)
{
    return "Prefers an aisle seat on flights over three hours.\nVegetarian meal, no nuts.\nFrequent flyer number "
           + QByteArray::number(100000 + i) + ".";
}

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
};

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
    f.module->AttachQueryEvents(rows);
    rows.createDataSet();
    f.module->AmountText(rows, QStringLiteral("UNITBASE"));

    Field &key = rows.fieldByName(QStringLiteral("PROFILENO"));
    Field &remarks = rows.fieldByName(QStringLiteral("REMARKS"));
    Field &branch = rows.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    Field &segment = rows.fieldByName(QStringLiteral("SEG_LINKNO1"));
    Field &amount = rows.fieldByName(QStringLiteral("UNITBASE"));
    for (int i = 0; i < rowCount; ++i) {
        RawRow row{rtf ? remarkOf(i) : plainRemarkOf(i), i % (branchCount + 2), i % segmentCount + 1, 100 * i + 12345};
        rows.append();
        key.setAsLargeInt(i + 1);
        remarks.setValue(row.remarks);
        branch.setAsLargeInt(row.branch);
        segment.setAsLargeInt(row.segment);
        amount.setAsLargeInt(row.amount);
        rows.post();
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
    }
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    RichTextMemoReader::Register();

    Fixture data;
    build(data);
    fixture = &data;

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("manager_display_50k", "BM_DisplayTexts", "BM_RawValues");
    reporter.printRatio("manager_display_plain_remarks_50k", "BM_DisplayTextsPlainRemarks", "BM_RawValues");
    benchmark::Shutdown();
    return 0;
}
