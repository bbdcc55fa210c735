// The session's marketing code list as the profile screens use it: a copy of
// the cached list, every code's check state set by number, the list sorted for
// display, codes ticked by merge code and every code found by category and
// number; against the same work on a plain vector indexed by QHash.
//
// Prints "ratio marketing_list_10k: <list/QHash>".

#include "features/reference/client/tmarketinglist.h"

#include "benchreport.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int CodeCount = 10000;
constexpr int CategoryCount = 40;
// The merge-code pass picks every seventh source code, so its highest index is 999 * 7 = 6993.
// Raising this count or lowering CodeCount must keep (MergeUpdates - 1) * 7 below CodeCount,
// because the vector is indexed without a check.
constexpr int MergeUpdates = 1000;

struct SourceCode
{
    qint64 codeID;
    qint64 catID;
    qint64 codeSortNo;
    qint64 catSortNo;
    QString value;
    QString mergeCode;
};

// Built on the first call and shared by both benchmarks, so each side works on identical codes in
// the same order. The fixed seed makes the shuffle repeat from run to run with the same standard
// library.
const std::vector<SourceCode> &sourceCodes()
{
    static const std::vector<SourceCode> codes = [] {
        std::vector<SourceCode> made;
        std::mt19937 random(7);
        std::vector<qint64> ids(CodeCount);
        for (int i = 0; i < CodeCount; ++i)
            ids[std::size_t(i)] = 1000 + i;
        std::shuffle(ids.begin(), ids.end(), random);
        for (int i = 0; i < CodeCount; ++i) {
            // Categories cycle through 1 to 40, which gives 250 codes in each. As 7 and 40 share
            // no factor, every category gets its own sort number, and it differs from the
            // category's own order. Position 45 falls in category 6, with code sort number 1 and
            // category sort number 42 % 40 = 2.
            const qint64 category = 1 + i % CategoryCount;
            made.push_back({ids[std::size_t(i)], category, qint64(i / CategoryCount), (category * 7) % CategoryCount,
                            QStringLiteral("Code %1").arg(i), QStringLiteral("m%1").arg(i, 4, 36, QLatin1Char('0'))});
        }
        return made;
    }();
    return codes;
}

const TMarketingList &cachedList()
{
    static const TMarketingList *list = [] {
        auto *made = new TMarketingList;
        // Add takes the code's sort number before the category's, while PlainCode holds them the
        // other way round. All of them are qint64, so a swap would compile and only change the
        // order.
        for (const SourceCode &code : sourceCodes())
            made->Add(code.codeID, code.catID, code.codeSortNo, code.catSortNo, code.value, code.mergeCode,
                      TCheckedState::csNotChecked, 0);
        return made;
    }();
    return *list;
}

void BM_MarketingList(benchmark::State &state)
{
    // Both calls come before the loop, so building the codes and the cached list stays out of the
    // measured time.
    const std::vector<SourceCode> &codes = sourceCodes();
    const TMarketingList &cached = cachedList();
    for (auto _ : state) {
        TMarketingList list;
        // Each iteration starts from a fresh copy, so the ticks and the sort of one iteration
        // don't carry over into the next.
        list.CopyFrom(&cached);
        for (const SourceCode &code : codes)
            list.Update(code.codeID, TCheckedState::csChecked);
        list.SortByCatSortNoCodeSortNo();
        for (int i = 0; i < MergeUpdates; ++i)
            list.UpdateByMergeCode(codes[std::size_t(i * 7)].mergeCode.toUpper(), 0, TCheckedState::csExcluded);
        int found = 0;
        for (const SourceCode &code : codes)
            found += list.IndexOfCodeCatID(code.codeID, code.catID) >= 0;
        benchmark::DoNotOptimize(found);
    }
}

struct PlainCode
{
    qint64 codeID;
    qint64 catID;
    qint64 catSortNo;
    qint64 codeSortNo;
    int checked;
    QString value;
    QString mergeCode;
    int weight;
};

// Does the same steps by hand. Every hash maps a key to a position in the vector, so it holds only
// as long as the order stays put.
void BM_QHashBaseline(benchmark::State &state)
{
    const std::vector<SourceCode> &codes = sourceCodes();
    std::vector<PlainCode> cached;
    for (const SourceCode &code : codes)
        cached.push_back({code.codeID, code.catID, code.catSortNo, code.codeSortNo, 0, code.value, code.mergeCode, 0});
    for (auto _ : state) {
        std::vector<PlainCode> list = cached;
        QHash<qint64, int> byID;
        byID.reserve(int(list.size()));
        for (int i = 0; i < int(list.size()); ++i)
            byID.insert(list[std::size_t(i)].codeID, i);
        for (const SourceCode &code : codes) {
            const auto it = byID.constFind(code.codeID);
            if (it != byID.cend())
                list[std::size_t(*it)].checked = 1;
        }
        // Sorts by category sort number, then category number, then code sort number. The test
        // data has no ties, as a code's sort number is unique within its category.
        std::sort(list.begin(), list.end(), [](const PlainCode &a, const PlainCode &b) {
            if (a.catSortNo != b.catSortNo)
                return a.catSortNo < b.catSortNo;
            if (a.catID != b.catID)
                return a.catID < b.catID;
            return a.codeSortNo < b.codeSortNo;
        });
        // Has to be filled after the sort, which moved the rows and left the positions in byID out
        // of date. Keys and lookups are both upper-cased, so the lower-case source code m000z is
        // found as M000Z.
        QHash<QString, int> byMergeCode;
        byMergeCode.reserve(int(list.size()));
        for (int i = 0; i < int(list.size()); ++i)
            byMergeCode.insert(list[std::size_t(i)].mergeCode.toUpper(), i);
        for (int i = 0; i < MergeUpdates; ++i) {
            const auto it = byMergeCode.constFind(codes[std::size_t(i * 7)].mergeCode.toUpper());
            if (it != byMergeCode.cend())
                list[std::size_t(*it)].checked = 2;
        }
        QHash<std::pair<qint64, qint64>, int> byCategoryAndCode;
        byCategoryAndCode.reserve(int(list.size()));
        for (int i = 0; i < int(list.size()); ++i)
            byCategoryAndCode.insert({list[std::size_t(i)].catID, list[std::size_t(i)].codeID}, i);
        int found = 0;
        for (const SourceCode &code : codes)
            found += byCategoryAndCode.contains({code.catID, code.codeID});
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_MarketingList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QHashBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("marketing_list_10k", "BM_MarketingList", "BM_QHashBaseline");
    return 0;
}
