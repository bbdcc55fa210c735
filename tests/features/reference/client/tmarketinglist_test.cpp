/*
 * Exercises the marketing code list and the category list purely in memory. The code list can
 * stand in several orders and remembers which one; a look-up by code sorts it when needed, and a
 * merge inserts at the place that the current order asks for. The tests fix these orders, the
 * positions that the binary search probes, the effect of repeated merges, the record of unknown
 * codes and what a copy takes over. Most lists are built from short number rows and read back as a
 * sequence of codes. The last test compares long lists with the result of std::sort.
 */
#include "features/reference/client/tmarketinglist.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The numbers behind these states appear in the Missing() texts: 0 for not checked, 1 for checked,
// 2 for excluded.
constexpr TCheckedState NotChecked = TCheckedState::csNotChecked;
constexpr TCheckedState Checked = TCheckedState::csChecked;
constexpr TCheckedState Excluded = TCheckedState::csExcluded;

struct Row
{
    // The brace lists in the tests rely on this member order: {5, 2, 1, 9} is code 5 in category 2
    // with code sort number 1 and category sort number 9.
    qint64 codeID, catID, codeSortNo, catSortNo;
};

// Text and merge code are made from the code, so code 5 gets "C5" and "m5". Entries start
// unchecked with weight 0, in the order of the rows.
void fill(TMarketingList &list, const std::vector<Row> &rows)
{
    for (const Row &row : rows)
        list.Add(row.codeID, row.catID, row.codeSortNo, row.catSortNo, QStringLiteral("C%1").arg(row.codeID),
                 QStringLiteral("m%1").arg(row.codeID), NotChecked, 0);
}

std::vector<qint64> codeIDs(const TMarketingList &list)
{
    std::vector<qint64> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Items(i).CodeID);
    return ids;
}

} // namespace

TEST(TMarketingListTest, EachOrderSortsByItsKeysAndIsRemembered)
{
    // code, category, code sort number, category sort number
    const std::vector<Row> rows = {{5, 2, 1, 9}, {3, 1, 7, 4}, {9, 2, 0, 9}, {1, 3, 2, 0}, {7, 1, 2, 4}};
    struct Case
    {
        const char *name;
        void (TMarketingList::*sort)();
        // The order that Sorted() must report after the sort; look-ups depend on it to know
        // whether they have to sort again.
        TMSortType order;
        std::vector<qint64> codes;
    };
    // In the last case code 1 leads with category sort number 0. Codes 7 and 3 share 4 and follow
    // by their own sort numbers 2 and 7; codes 9 and 5 share 9 and follow by 0 and 1.
    const Case cases[] = {
        {"code", &TMarketingList::SortByCodeID, TMSortType::mstCodeID, {1, 3, 5, 7, 9}},
        {"category, code", &TMarketingList::SortByCatIDCodeID, TMSortType::mstCatIDCodeID, {3, 7, 5, 9, 1}},
        {"category, sort number", &TMarketingList::SortByCatIDSortNo, TMSortType::mstCatIDSortNo, {7, 3, 9, 5, 1}},
        {"category sort number", &TMarketingList::SortByCatSortNoCodeSortNo, TMSortType::mstCatSortNoCodeSortNo,
         {1, 7, 3, 9, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMarketingList list;
        fill(list, rows);
        // Adding does not establish an order, even if the rows happened to arrive sorted.
        EXPECT_EQ(list.Sorted(), TMSortType::mstNone);
        (list.*c.sort)();
        EXPECT_EQ(list.Sorted(), c.order);
        EXPECT_EQ(codeIDs(list), c.codes);
    }

    // Checked codes come first and by code, so 3 stands before 9 although 9 was checked earlier.
    TMarketingList list;
    fill(list, rows);
    list.Update(9, Checked);
    list.Update(3, Checked);
    list.Update(5, Excluded);
    list.SortByCheckedCodeID();
    EXPECT_EQ(list.Sorted(), TMSortType::mstCheckedCodeID);
    EXPECT_EQ(list.Items(0).CodeID, 3);
    EXPECT_EQ(list.Items(1).CodeID, 9);
    EXPECT_FALSE(list.Items(2).IsChecked()) << "an excluded code is not a checked one";
}

TEST(TMarketingListTest, MergeCodesCompareWithAsciiLettersUpperCasedOnly)
{
    TMarketingList list;
    list.Add(1, 1, 0, 0, {}, QStringLiteral("beta"), NotChecked, 0);
    list.Add(2, 1, 0, 0, {}, QStringLiteral("ALPHA"), NotChecked, 0);
    list.Add(3, 1, 0, 0, {}, QStringLiteral("_x"), NotChecked, 0);
    list.Add(4, 1, 0, 0, {}, QStringLiteral("é"), NotChecked, 0);
    list.SortByMergeCode();
    // '_' (0x5F) sorts after the upper-case letters; é is not upper-cased.
    EXPECT_EQ(codeIDs(list), (std::vector<qint64>{2, 1, 3, 4}));
    // The look-up folds letters the same way as the sort: "Alpha" meets "ALPHA", while "É" stays
    // different from the stored "é".
    EXPECT_EQ(list.IndexOfMergeCode(QStringLiteral("Alpha")), 0);
    EXPECT_EQ(list.IndexOfMergeCode(QStringLiteral("É")), -1);
    EXPECT_TRUE(list.UpdateByMergeCode(QStringLiteral("BETA"), 1, Checked));
    EXPECT_TRUE(list.Items(list.IndexOfCodeID(1)).IsChecked());
}

TEST(TMarketingListTest, TheSearchProbesAsHandComputedForSevenCodes)
{
    // Seven positions: Round(3.5) = 4 probes the 4th; then three left above: Round(1.5) = 2 probes the 6th;
    // then one left: the 7th. Below: three positions 1..3 probe the 2nd, then the 1st alone.
    const std::vector<int> keys = {10, 20, 30, 40, 50, 60, 70};
    // Probes are positions counted from 0. The comparison is that of the last probe: negative if
    // the key belongs before that position, positive if after, 0 if found.
    struct Case
    {
        int key;
        std::vector<int> probes;
        int comparison;
    };
    // Key 55 is above 40 at position 3, below 60 at position 5 and above 50 at position 4. The
    // search ends there with 1, so 55 belongs just after position 4. Key 45 takes the same path
    // and ends with -1, just before it.
    const Case cases[] = {
        {40, {3}, 0},       {70, {3, 5, 6}, 0}, {75, {3, 5, 6}, 1}, {10, {3, 1, 0}, 0},
        {5, {3, 1, 0}, -1}, {55, {3, 5, 4}, 1}, {45, {3, 5, 4}, -1}, {25, {3, 1, 2}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<int> probes;
        const TMarketingList::SearchResult result = TMarketingList::BinarySearch(7, [&](int index) {
            probes.push_back(index);
            return c.key < keys[std::size_t(index)] ? -1 : (c.key > keys[std::size_t(index)] ? 1 : 0);
        });
        EXPECT_EQ(probes, c.probes);
        EXPECT_EQ(result.comparison, c.comparison);
        EXPECT_EQ(result.index, c.probes.back());
    }
    // Two positions probe the first; an even count probes the lower middle.
    std::vector<int> probes;
    // The answer is a constant 1, meaning "further up", so the search walks to the end of the
    // range.
    TMarketingList::BinarySearch(2, [&](int index) { probes.push_back(index); return 1; });
    EXPECT_EQ(probes, (std::vector<int>{0, 1}));
    // With no positions to probe the index is -1, so a caller has to test it before using it.
    EXPECT_EQ(TMarketingList::BinarySearch(0, [](int) { return 0; }).index, -1);
}

TEST(TMarketingListTest, MergeInsertsAbsentPairsInPlaceAndFindsThemWithoutASort)
{
    TMarketingList list;
    // In category and code order this list reads 2, 4, 8, and the merges below have to fit into
    // that.
    fill(list, {{4, 2, 1, 0}, {2, 1, 1, 0}, {8, 2, 2, 0}});
    list.SortByCatIDCodeID();
    list.Merge(9, 3, 5, 0, {}, {}, Checked, 0); // after every code: appended
    EXPECT_EQ(list.Items(list.Count() - 1).CodeID, 9);
    list.Merge(1, 1, -1, -1, {}, {}, Checked, 0); // before every code
    list.Merge(6, 2, -1, -1, {}, {}, Checked, 0); // between 4 and 8
    // Category 0 puts code 5 in front of everything, since the category is compared before the
    // code.
    list.Merge(5, 0, -1, -1, {}, {}, Checked, 0);
    EXPECT_EQ(list.Sorted(), TMSortType::mstCatIDCodeID);
    EXPECT_EQ(codeIDs(list), (std::vector<qint64>{5, 1, 2, 4, 6, 8, 9}));
    // The highest number comes from merged code 9. The -1 given with the other merges does not
    // lower it.
    EXPECT_EQ(list.MaxCodeSortNo(), 5);

    const std::vector<std::pair<qint64, qint64>> merged = {{9, 3}, {1, 1}, {6, 2}, {5, 0}};
    for (const auto &[code, category] : merged) {
        const int index = list.IndexOfCodeCatID(code, category);
        ASSERT_GE(index, 0) << code;
        EXPECT_EQ(list.Items(index).CodeID, code);
        EXPECT_TRUE(list.Items(index).IsChecked());
    }
    // The list already stood in the order that these look-ups need, so it is still marked with it.
    EXPECT_EQ(list.Sorted(), TMSortType::mstCatIDCodeID);
    EXPECT_EQ(list.IndexOfCodeCatID(4, 1), -1) << "the pair, not the code alone";

    // A merge must also work on a list that is empty and was never sorted.
    TMarketingList empty;
    empty.Merge(3, 1, 0, 0, {}, {}, Checked, 2);
    EXPECT_EQ(empty.Count(), 1);
}

TEST(TMarketingListTest, MergeOfAPresentPairTakesTheStateAndKeepsTheHigherWeight)
{
    TMarketingList list;
    list.Add(7, 1, 3, 2, QStringLiteral("Alaska"), QStringLiteral("AK"), Checked, 5);
    // The pair is present, so no entry is added. The state becomes excluded, weight 5 stays
    // because 2 is lower, and the empty texts and -1 sort numbers do not overwrite what is stored.
    list.Merge(7, 1, -1, -1, {}, {}, Excluded, 2);
    const TMarketingCode &code = list.Items(0);
    EXPECT_EQ(code.Weight, 5);
    EXPECT_TRUE(code.IsExcluded());
    EXPECT_EQ(code.CodeValue, QStringLiteral("Alaska"));
    EXPECT_EQ(code.MergeCode, QStringLiteral("AK"));
    EXPECT_EQ(code.CodeSortNo, 3);
    // Weight 9 is above 5 and is taken this time.
    list.Merge(7, 1, -1, -1, {}, {}, Checked, 9);
    EXPECT_EQ(list.Items(0).Weight, 9);
    EXPECT_EQ(list.Count(), 1);
}

TEST(TMarketingListTest, UnknownCodesAreRecordedOncePerCodeAndState)
{
    TMarketingList list;
    fill(list, {{1, 1, 0, 0}});
    // An update of an unknown code returns false and notes "code;state". The second identical call
    // adds nothing, but another state for the same code makes a new entry.
    EXPECT_FALSE(list.Update(12, Checked));
    EXPECT_FALSE(list.Update(12, Checked));
    EXPECT_EQ(list.Missing(), QStringList{"12;1"});
    EXPECT_FALSE(list.Update(12, Excluded));
    // For a merge code the note has three parts: the code, the number passed with it, and the
    // state.
    EXPECT_FALSE(list.UpdateByMergeCode(QStringLiteral("ZZ"), 40, NotChecked));
    EXPECT_FALSE(list.UpdateByMergeCode(QStringLiteral("ZZ"), 40, NotChecked));
    EXPECT_EQ(list.Missing(), (QStringList{"12;1", "12;2", "ZZ;40;0"}));
    EXPECT_TRUE(list.Update(1, Checked));
    EXPECT_TRUE(list.Changed());
    // Clear drops the record of unknown codes and the changed mark along with the entries.
    list.Clear();
    EXPECT_TRUE(list.Missing().isEmpty());
    EXPECT_FALSE(list.Changed());
}

TEST(TMarketingListTest, ALookupByCodeLeavesTheListInCodeOrder)
{
    TMarketingList list;
    fill(list, {{3, 1, 0, 1}, {1, 2, 0, 0}, {2, 1, 1, 1}});
    list.SortByCatSortNoCodeSortNo();
    EXPECT_EQ(codeIDs(list), (std::vector<qint64>{1, 3, 2}));
    // Code 2 was at position 2 before this call and is at 1 after it, because the look-up sorted
    // the list. Positions taken before such a call may no longer fit.
    EXPECT_EQ(list.IndexOfCodeID(2), 1);
    EXPECT_EQ(list.Sorted(), TMSortType::mstCodeID);
    EXPECT_EQ(codeIDs(list), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(list.IndexOfCodeID(4), -1);
    // The first of a category is looked for in the current order, without sorting.
    EXPECT_EQ(list.IndexOfFirstCatID(1), 1);
    EXPECT_EQ(list.IndexOfFirstCatID(9), -1);
    EXPECT_EQ(list.Sorted(), TMSortType::mstCodeID);
}

TEST(TMarketingListTest, CopyFromCopiesWithoutWeightsKeepsItselfAndEmptiesOnNone)
{
    TMarketingList source;
    source.Add(5, 2, 3, 1, QStringLiteral("Spring"), QStringLiteral("SP"), Checked, 7);
    source.Add(4, 1, 9, 0, QStringLiteral("Alaska"), {}, Excluded, 2);
    int node = 0;
    // Any non-null address will do; it only has to show that the copy does not take the pointer
    // over.
    source.Items(0).Node = &node;

    TMarketingList copy;
    // This entry must be gone afterwards, as copying replaces the contents.
    copy.Add(99, 9, 0, 0, {}, {}, NotChecked, 0);
    copy.CopyFrom(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(codeIDs(copy), (std::vector<qint64>{5, 4}));
    const TMarketingCode &first = copy.Items(0);
    EXPECT_EQ(first.CatID, 2);
    EXPECT_EQ(first.CodeSortNo, 3);
    EXPECT_EQ(first.CatSortNo, 1);
    EXPECT_EQ(first.CodeValue, QStringLiteral("Spring"));
    EXPECT_EQ(first.MergeCode, QStringLiteral("SP"));
    EXPECT_TRUE(first.IsChecked());
    EXPECT_EQ(first.Weight, 0);
    EXPECT_EQ(first.Node, nullptr);
    EXPECT_EQ(copy.Items(1).Weight, 0);
    EXPECT_TRUE(copy.Changed());
    EXPECT_EQ(copy.Sorted(), TMSortType::mstNone);

    source.SortByCodeID();
    // Copying a list onto itself must change nothing. Weight 7 shows this, since a real copy would
    // have set it to 0.
    source.CopyFrom(&source);
    EXPECT_EQ(codeIDs(source), (std::vector<qint64>{4, 5}));
    EXPECT_EQ(source.Items(1).Weight, 7);
    EXPECT_EQ(source.Sorted(), TMSortType::mstCodeID);

    // With no source the list is emptied and counts as unchanged, whereas a copy from a real list
    // marks it as changed.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_FALSE(copy.Changed());
}

TEST(TMarketingListTest, TheNextSortNumberFollowsTheHighestLoaded)
{
    TMarketingList list;
    fill(list, {{1, 1, 3, 0}, {2, 1, 9, 0}, {3, 1, 5, 0}});
    // The highest number is 9, in the middle of the rows. Each call hands out the next number and
    // moves on, so two calls never give the same one.
    EXPECT_EQ(list.GetNextMaxCodeSortNo(), 10);
    EXPECT_EQ(list.GetNextMaxCodeSortNo(), 11);
    list.Clear();
    EXPECT_EQ(list.GetNextMaxCodeSortNo(), 1);
}

TEST(TMarketingListTest, IndexesOutsideTheListRaise)
{
    TMarketingList list;
    fill(list, {{1, 1, 0, 0}});
    // With one entry, 1 is the first position past the end.
    EXPECT_THROW(list.Items(1), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TMarkCatListTest, IndexOfCatNoRemembersItsLastHitAcrossAClearAndRefill)
{
    TMarkCatList categories;
    categories.AddCat(QStringLiteral("When?"), 10, 1);
    categories.AddCat(QStringLiteral("Destinations"), 20, 2);
    EXPECT_EQ(categories.IndexOfCatNo(20), 1);
    EXPECT_EQ(categories.CatNameForCatNo(20), QStringLiteral("Destinations"));

    // The last hit was position 1. After the clear it must not be returned for a category that is
    // no longer there.
    categories.Clear();
    EXPECT_EQ(categories.IndexOfCatNo(20), -1);
    categories.AddCat(QStringLiteral("Interests"), 30, 1);
    categories.AddCat(QStringLiteral("Destinations"), 20, 2);
    categories.AddCat(QStringLiteral("When?"), 10, 3);
    // Category 10 was at position 0 before the clear and is at 2 now, so a remembered position
    // counts only if the entry there still has the number asked for.
    EXPECT_EQ(categories.IndexOfCatNo(10), 2);
    EXPECT_EQ(categories.IndexOfCatNo(30), 0);
    EXPECT_EQ(categories.CatNameForCatNo(30), QStringLiteral("Interests"));

    categories.SetCatNames(0, QStringLiteral("Hobbies"));
    EXPECT_EQ(categories.CatNames(0), QStringLiteral("Hobbies"));
    // An unknown number raises here, while IndexOfCatNo answers -1.
    EXPECT_THROW(categories.CatNameForCatNo(99), Exception);
    EXPECT_THROW(categories.SortNos(3), Exception);
    // Removing the first entry moves category 10 from position 2 to 1, which the next look-up has
    // to notice.
    categories.Delete(0);
    EXPECT_EQ(categories.Count(), 2);
    EXPECT_EQ(categories.IndexOfCatNo(10), 1);
}

TEST(TMarketingListTest, LookUpsStayRightAcrossInsertsAndDeletesInTheOrderTheySearch)
{
    // Merge codes alike in their first eight characters, and ones told apart by case or length only.
    const QStringList mergeCodes = {QStringLiteral("REGION-NORTH"), QStringLiteral("region-south"),
                                    QStringLiteral("REGION-N"),     QStringLiteral("REGION-NORTHEAST"),
                                    QStringLiteral("a"),            QStringLiteral("A\u00e9"),
                                    QStringLiteral("zz"),           QStringLiteral("REGION-")};
    TMarketingList list;
    // Codes run down from 100 to 93 and categories go round 1, 2, 3, so "REGION-NORTHEAST" is code
    // 97 and "REGION-" is code 93 in category 2.
    for (int i = 0; i < mergeCodes.size(); ++i)
        list.Add(100 - i, 1 + i % 3, i, 0, {}, mergeCodes[i], NotChecked, 0);
    const TMarketingCode *held = &list.Items(0);
    for (int i = 0; i < 300; ++i)
        list.Add(1000 + i, 9, i, 0, {}, QStringLiteral("X%1").arg(i), NotChecked, 0);
    EXPECT_EQ(&list.Items(list.IndexOfCodeID(100)), held) << "a code keeps its address as the list grows and sorts";

    for (int i = 0; i < mergeCodes.size(); ++i) {
        SCOPED_TRACE(mergeCodes[i].toStdString());
        // Lower-casing the query changes only ASCII letters here, so it must still meet the stored
        // spelling, and "a" must not be taken for the longer "aé".
        const int index = list.IndexOfMergeCode(mergeCodes[i].toLower());
        ASSERT_GE(index, 0);
        EXPECT_EQ(list.Items(index).CodeID, 100 - i);
    }
    // One query is a stored code cut short, the other a stored code with a letter more. Neither
    // may match, so agreement in the leading characters is not enough.
    EXPECT_EQ(list.IndexOfMergeCode(QStringLiteral("REGION-NORT")), -1);
    EXPECT_EQ(list.IndexOfMergeCode(QStringLiteral("REGION-NORTHEASTX")), -1);

    // In code order an Insert at the right place and a Delete keep every look-up by code.
    ASSERT_EQ(list.IndexOfCodeID(1000), 8);
    // Codes 93 to 100 fill positions 0 to 7, and 500 belongs between 100 and 1000. Insert puts the
    // entry where it is told, so position 8 has to be right for the order to hold.
    list.Insert(8, 500, 4, 0, 0, {}, QStringLiteral("NEW"), NotChecked, 0);
    list.Delete(list.IndexOfCodeID(97));
    EXPECT_EQ(list.Sorted(), TMSortType::mstCodeID);
    EXPECT_EQ(list.IndexOfCodeID(97), -1);
    // Takes the first and last code, the neighbours of the deleted 97 and the inserted 500, and
    // the new entry itself.
    for (qint64 code : {93, 98, 100, 500, 1000, 1299}) {
        const int index = list.IndexOfCodeID(code);
        ASSERT_GE(index, 0) << code;
        EXPECT_EQ(list.Items(index).CodeID, code);
    }
    // The merge-code order is made again from the codes as they now are.
    EXPECT_EQ(list.Items(list.IndexOfMergeCode(QStringLiteral("new"))).CodeID, 500);
    EXPECT_EQ(list.IndexOfMergeCode(mergeCodes[3]), -1);
    // The look-up has just put the list in merge-code order, so this delete happens in that order,
    // unlike the one above.
    list.Delete(list.IndexOfMergeCode(QStringLiteral("zz")));
    EXPECT_EQ(list.IndexOfMergeCode(QStringLiteral("zz")), -1);
    EXPECT_EQ(list.Items(list.IndexOfMergeCode(QStringLiteral("REGION-"))).CodeID, 93);
    EXPECT_EQ(list.Items(list.IndexOfCodeCatID(93, 2)).MergeCode, QStringLiteral("REGION-"));
    EXPECT_EQ(list.IndexOfCodeCatID(93, 1), -1);
}

TEST(TMarketingListTest, LongListsStandInTheOrderAComparisonSortLeavesThem)
{
    // Long lists with keys that differ and with keys that repeat (where the order among equals is the one
    // a comparison sort from the list's order leaves), negative and wide keys among them.
    struct Code
    {
        qint64 codeID, catID, codeSortNo, catSortNo;
        QString mergeCode;
        // Holds the entry's original position as text, so entries with equal keys can still be
        // told apart.
        QString value;
    };
    // Codes do not repeat over the 1500 entries: 7919 shares no factor with 1000, so remainders
    // recur only 1000 places apart, and there i % 3 differs, which changes the part shifted by 40
    // bits. Odd positions are negative.
    const auto distinct = [](int i) {
        const qint64 sign = i % 2 == 0 ? 1 : -1;
        return Code{sign * ((qint64(i) * 7919) % 1000 + (qint64(i % 3) << 40)), qint64(i % 5) - 2,
                    sign * (qint64(i) * 31 + 1), qint64(i % 5) * 3 - 7,
                    QStringLiteral("%1%2").arg(i % 2 == 0 ? u'q' : u'Q').arg(i, 5, 36, QLatin1Char('0')), {}};
    };
    // Keys come round again quickly: positions 0, 40 and 80 all give code -20. Every fourth merge
    // code is empty.
    const auto repeating = [](int i) {
        return Code{qint64(i % 40) - 20, qint64(i % 3), qint64(i % 7) - 3, qint64(i % 2),
                    i % 4 == 0 ? QString() : QStringLiteral("REGION-NORTH-%1").arg(i % 25), {}};
    };
    using Less = bool (*)(const Code &, const Code &);
    struct Order
    {
        const char *name;
        void (TMarketingList::*sort)();
        Less less;
    };
    // Each comparison spells out the keys of its sort, independently of the list's own code; only
    // merge codes borrow the list's comparison.
    const Order orders[] = {
        {"code", &TMarketingList::SortByCodeID, [](const Code &a, const Code &b) { return a.codeID < b.codeID; }},
        {"category, code", &TMarketingList::SortByCatIDCodeID,
         [](const Code &a, const Code &b) { return std::pair(a.catID, a.codeID) < std::pair(b.catID, b.codeID); }},
        {"category, sort number", &TMarketingList::SortByCatIDSortNo,
         [](const Code &a, const Code &b) {
             return std::pair(a.catID, a.codeSortNo) < std::pair(b.catID, b.codeSortNo);
         }},
        {"category sort number", &TMarketingList::SortByCatSortNoCodeSortNo,
         [](const Code &a, const Code &b) {
             return std::tuple(a.catSortNo, a.catID, a.codeSortNo) < std::tuple(b.catSortNo, b.catID, b.codeSortNo);
         }},
        {"merge code", &TMarketingList::SortByMergeCode,
         [](const Code &a, const Code &b) { return TMarketingList::CompareMergeCodes(a.mergeCode, b.mergeCode) < 0; }},
    };
    // The plus sign turns each lambda into a plain function pointer. Both pairs then have the same
    // type and can stand in one list.
    for (const auto &[caseName, make] : {std::pair("distinct", +distinct), std::pair("repeating", +repeating)}) {
        std::vector<Code> codes;
        for (int i = 0; i < 1500; ++i) {
            codes.push_back(make(i));
            codes.back().value = QString::number(i);
        }
        // Every order starts from a newly filled list, because the place of equal entries depends
        // on the order before the sort.
        for (const Order &order : orders) {
            SCOPED_TRACE(std::string(caseName) + ", " + order.name);
            TMarketingList list;
            for (const Code &code : codes)
                list.Add(code.codeID, code.catID, code.codeSortNo, code.catSortNo, code.value, code.mergeCode,
                         NotChecked, 0);
            (list.*order.sort)();
            std::vector<Code> expected = codes;
            // std::sort does not keep equal entries in their old order, yet the list has to end up
            // exactly as it does. A stable sort here could expect another order among equals.
            std::sort(expected.begin(), expected.end(), order.less);
            QStringList shown, wanted;
            for (int i = 0; i < list.Count(); ++i) {
                shown.append(list.Items(i).CodeValue);
                wanted.append(expected[std::size_t(i)].value);
            }
            // Comparing the original positions also catches two entries with equal keys that
            // changed places.
            EXPECT_EQ(shown, wanted);
        }
    }
}
