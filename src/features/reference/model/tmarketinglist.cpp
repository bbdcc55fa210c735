/*
 * Holds codes, each with a category, a merge code and a checked state, and finds them by binary
 * search. The codes live in blocks that do not move, while a vector of pointers gives the current
 * order. Orders used for searching also keep their sort keys in a flat array parallel to the
 * pointers, so code that adds, removes or reorders must update or clear both. A lookup sorts the
 * list first when it stands in another order, so an index taken earlier may then mean a different
 * code. A smaller list at the end holds the categories and remembers the last one found.
 */
#include "features/reference/model/tmarketinglist.h"

#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// Shared by both lists. Since it never returns, callers can use the index right after their range
// check.
[[noreturn]] void raiseMarketingIndexError(int index)
{
    throw Exception(QCoreApplication::translate("TMarketingList", "List index out of bounds (%1)").arg(index));
}

// Gives -1, 0 or 1 without subtracting the values, which could overflow for large IDs: for 3 and 5
// it is 0 - 1 = -1.
template <typename T>
int compareValues(T a, T b)
{
    return int(b < a) - int(a < b);
}

// Folds a to z only; other letters, accented ones included, stay as they are, so the order does
// not depend on a locale.
inline char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// Each merge code character in 16 bits, a shorter code padded with 0: ordered as signed numbers, two
// words order codes as CompareMergeCodes does their first eight characters.
qint64 mergeCodeWord(const QString &code, qsizetype from)
{
    // "ab" from 0 gives 0x0041004200000000. The padding 0 sorts below every other character, so
    // "AB" comes before "ABC".
    quint64 word = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        word = (word << 16) | (i < code.size() ? upperAscii(code.at(i).unicode()) : 0u);
    // The keys are compared as signed numbers, so the top bit is flipped: without it, a character
    // from 0x8000 up in first place would make the word negative and sort before "A".
    return qint64(word ^ (quint64(1) << 63));
}

// Codes' keys ordered by radix; a signed key's bits with the sign bit flipped order as the key does.
template <typename Entry>
class KeyRadixSort
{
public:
    KeyRadixSort(std::vector<Entry> &entries, int fieldCount) : m_entries(entries), m_fieldCount(fieldCount) {}

    // Least significant field and byte first; each pass keeps the order of the one before.
    void sort()
    {
        // Full size from the start, because scatter writes by index. Swapping after each pass
        // leaves the latest result in m_entries, however many passes ran.
        std::vector<Entry> scratch(m_entries.size());
        for (int field = m_fieldCount - 1; field >= 0; --field) {
            // One count serves all eight passes of the field: a pass only moves entries, so the
            // number of entries per byte value stays the same.
            const Histograms counts = countBytes(field);
            for (int byte = 0; byte < 8; ++byte) {
                if (!sortsAnything(counts[std::size_t(byte)]))
                    continue;
                scatter(field, byte, counts[std::size_t(byte)], scratch);
                m_entries.swap(scratch);
            }
        }
    }

private:
    using Histogram = std::array<std::size_t, 256>;
    using Histograms = std::array<Histogram, 8>;

    // Maps signed order to unsigned byte order: -1 becomes 0x7FFFFFFFFFFFFFFF and 0 becomes
    // 0x8000000000000000, so negative keys come first.
    static quint64 bitsOf(const Entry &entry, int field)
    {
        const qint64 key = field == 0 ? entry.key.first : (field == 1 ? entry.key.second : entry.key.third);
        return quint64(key) ^ (quint64(1) << 63);
    }

    Histograms countBytes(int field) const
    {
        Histograms counts{};
        for (const Entry &entry : m_entries) {
            const quint64 bits = bitsOf(entry, field);
            for (std::size_t byte = 0; byte < 8; ++byte)
                ++counts[byte][(bits >> (8 * byte)) & 0xFF];
        }
        return counts;
    }

    // False when one byte value holds all entries; the pass would then copy them in the same
    // order. Small IDs share their high bytes, so most of their passes drop out here.
    bool sortsAnything(const Histogram &counts) const
    {
        return std::none_of(counts.begin(), counts.end(),
                            [&](std::size_t count) { return count == m_entries.size(); });
    }

    void scatter(int field, int byte, const Histogram &counts, std::vector<Entry> &into) const
    {
        // Turns the counts into the first free slot per byte value: with 2 entries of value 0 and
        // 3 of value 1, value 1 starts at slot 2 and value 2 at slot 5.
        Histogram next{};
        std::size_t start = 0;
        for (std::size_t value = 0; value < counts.size(); ++value) {
            next[value] = start;
            start += counts[value];
        }
        // Reading front to back and filling each range upwards keeps entries with equal bytes in
        // their earlier order, which the passes over higher bytes rely on.
        for (const Entry &entry : m_entries)
            into[next[(bitsOf(entry, field) >> (8 * byte)) & 0xFF]++] = entry;
    }

    std::vector<Entry> &m_entries;
    int m_fieldCount;
};

} // namespace

// The returned pointer stays valid until clear(), because a full store opens another block instead
// of moving the codes it has. Blocks start at 64 codes and then double.
TMarketingCode *TMarketingList::CodeStore::add(TMarketingCode &&code)
{
    if (m_used == m_capacity)
        reserve(std::max<std::size_t>(64, m_capacity * 2));
    TMarketingCode &slot = m_blocks.back()[m_used++];
    slot = std::move(code);
    return &slot;
}

// m_used and m_capacity describe the last block only. If its free slots are fewer than count, a
// new block is opened and those slots stay empty, so the coming codes lie together.
void TMarketingList::CodeStore::reserve(std::size_t count)
{
    if (m_capacity - m_used >= count)
        return;
    m_blocks.push_back(std::make_unique<TMarketingCode[]>(count));
    m_used = 0;
    m_capacity = count;
}

void TMarketingList::CodeStore::clear()
{
    m_blocks.clear();
    m_used = 0;
    m_capacity = 0;
}

TMarketingList::TMarketingList() = default;

TMarketingList::~TMarketingList()
{
    Clear();
}

TMarketingCode &TMarketingList::Items(int Index)
{
    if (Index < 0 || Index >= Count())
        raiseMarketingIndexError(Index);
    return *m_items[std::size_t(Index)];
}

const TMarketingCode &TMarketingList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        raiseMarketingIndexError(Index);
    return *m_items[std::size_t(Index)];
}

// Also restarts the sort number counter and resets the changed mark. Pointers to codes taken from
// the list are invalid afterwards.
void TMarketingList::Clear()
{
    m_maxCodeSortNo = 0;
    m_missing.clear();
    m_items.clear();
    m_keys.clear();
    m_store.clear();
    m_sorted = TMSortType::mstNone;
    m_changed = false;
}

void TMarketingList::raiseMax(qint64 codeSortNo)
{
    if (codeSortNo > m_maxCodeSortNo)
        m_maxCodeSortNo = codeSortNo;
}

// Appends without looking for the right place, so the list no longer counts as sorted and the kept
// keys are dropped; the next search sorts again.
void TMarketingList::Add(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
                         const QString &MergeCode, TCheckedState Checked, int Weight)
{
    m_items.push_back(
        m_store.add(TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked, nullptr, CodeValue, MergeCode, Weight}));
    m_keys.clear();
    m_sorted = TMSortType::mstNone;
    m_changed = true;
    raiseMax(CodeSortNo);
}

// Keys lie m_keyWidth to a code: with a width of 2, the keys of index 3 start at position 6. The
// third key field is never kept.
void TMarketingList::keepKeys(std::size_t index, const SortKey &key)
{
    const qint64 fields[] = {key.first, key.second};
    const auto at = m_keys.begin() + std::ptrdiff_t(index) * m_keyWidth;
    m_keys.insert(at, fields, fields + m_keyWidth);
}

// Leaves m_sorted as it is, so index has to fit the current order; it may equal the count. The key
// is read before the code is moved into the store, which would empty its merge code.
void TMarketingList::place(int index, TMarketingCode &&code)
{
    if (keyedOrder(m_sorted))
        keepKeys(std::size_t(index), keyOf(m_sorted, code));
    m_items.insert(m_items.begin() + index, m_store.add(std::move(code)));
}

// An empty list takes the code at whatever Index is given, even a negative one, and an Index past
// the end appends; both go through Add and lose the sort order.
void TMarketingList::Insert(int Index, qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo,
                            const QString &CodeValue, const QString &MergeCode, TCheckedState Checked, int Weight)
{
    if (m_items.empty() || Index >= Count()) {
        Add(CodeID, CatID, CodeSortNo, CatSortNo, CodeValue, MergeCode, Checked, Weight);
        return;
    }
    if (Index < 0)
        raiseMarketingIndexError(Index);
    place(Index, TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked, nullptr, CodeValue, MergeCode, Weight});
    m_changed = true;
    raiseMax(CodeSortNo);
}

// Leaves the list in category and code order, which Merge needs to insert at the found place. The
// comparison is negative when the sought pair belongs before the entry at index.
TMarketingList::SearchResult TMarketingList::searchCodeCatID(qint64 codeID, qint64 catID)
{
    if (m_sorted != TMSortType::mstCatIDCodeID)
        SortByCatIDCodeID();
    return BinarySearch(Count(), [&](int index) {
        const int byCategory = compareValues(catID, keptKey(index, 0));
        const int byCode = compareValues(codeID, keptKey(index, 1));
        return byCategory != 0 ? byCategory : byCode;
    });
}

// A known code and category pair takes the new checked state and the higher weight (3 and 5 give
// 5) but keeps its texts and sort numbers; an unknown pair is inserted.
void TMarketingList::Merge(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
                           const QString &MergeCode, TCheckedState Checked, int Weight)
{
    const SearchResult found = searchCodeCatID(CodeID, CatID);
    if (found.index >= 0 && found.comparison == 0) {
        TMarketingCode &code = *m_items[std::size_t(found.index)];
        code.Checked = Checked;
        code.Weight = std::max(code.Weight, Weight);
    } else {
        int at = Count();
        // With codes 10 and 30 in the category, 20 goes to index 1 either way: before 30 if the
        // search ended there, or after 10.
        if (found.index >= 0)
            at = found.comparison < 0 ? found.index : found.index + 1;
        // Inserted at its place: the list is still in CatID, CodeID order.
        place(at, TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked, nullptr, CodeValue, MergeCode, Weight});
    }
    m_changed = true;
    raiseMax(CodeSortNo);
}

// Lines are compared whole, so the same code missed with another state gets a line of its own.
void TMarketingList::addMissing(const QString &line)
{
    if (!m_missing.contains(line))
        m_missing.append(line);
}

// Marks the list as changed even when the code is not found. A miss is noted as ID and state, such
// as "17;1" for code 17 and a state of value 1.
bool TMarketingList::Update(qint64 CodeID, TCheckedState Checked)
{
    m_changed = true;
    const int index = IndexOfCodeID(CodeID);
    if (index >= 0) {
        m_items[std::size_t(index)]->Checked = Checked;
        return true;
    }
    addMissing(QString::number(CodeID) + u';' + QString::number(int(Checked)));
    return false;
}

// Works as Update does, but a miss is noted in three parts: merge code, code ID and state.
bool TMarketingList::UpdateByMergeCode(const QString &pMergeCode, qint64 pCodeID, TCheckedState Checked)
{
    m_changed = true;
    const int index = IndexOfMergeCode(pMergeCode);
    if (index >= 0) {
        m_items[std::size_t(index)]->Checked = Checked;
        return true;
    }
    addMissing(pMergeCode + u';' + QString::number(pCodeID) + u';' + QString::number(int(Checked)));
    return false;
}

// Removing a code cannot break the order, so m_sorted stays and only this code's keys go. The
// stored code is emptied first, while its pointer is still in the list. The highest sort number is
// not lowered.
void TMarketingList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        raiseMarketingIndexError(Index);
    // The code's place in the store stays until the list is cleared; its texts go now.
    *m_items[std::size_t(Index)] = TMarketingCode{};
    m_items.erase(m_items.begin() + Index);
    if (keyedOrder(m_sorted)) {
        const auto first = m_keys.begin() + std::ptrdiff_t(Index) * m_keyWidth;
        m_keys.erase(first, first + m_keyWidth);
    }
    m_changed = true;
}

// The check for copying onto itself must precede Clear, which would otherwise empty the source;
// null just empties this list. Weights start again at 0.
void TMarketingList::CopyFrom(const TMarketingList *M)
{
    if (M == this)
        return;
    Clear();
    if (!M)
        return;
    m_store.reserve(M->m_items.size());
    m_items.reserve(M->m_items.size());
    for (const TMarketingCode *code : M->m_items) {
        m_items.push_back(m_store.add(TMarketingCode{code->CodeID, code->CatID, code->CatSortNo, code->CodeSortNo,
                                                     code->Checked, nullptr, code->CodeValue, code->MergeCode, 0}));
        raiseMax(code->CodeSortNo);
    }
    // The codes stand in M's order, but its keys are not copied, so a search has to sort first.
    m_sorted = TMSortType::mstNone;
    m_changed = !m_items.empty();
}

// May reorder the whole list; the index returned holds for the new order.
int TMarketingList::IndexOfCodeID(qint64 CodeID)
{
    if (m_sorted != TMSortType::mstCodeID)
        SortByCodeID();
    const SearchResult found =
        BinarySearch(Count(), [&](int index) { return compareValues(CodeID, keptKey(index, 0)); });
    return found.comparison == 0 ? found.index : -1;
}

int TMarketingList::IndexOfCodeCatID(qint64 CodeID, qint64 CatID)
{
    const SearchResult found = searchCodeCatID(CodeID, CatID);
    return found.comparison == 0 ? found.index : -1;
}

// The two kept words settle most comparisons without touching the codes. Only when the first eight
// characters agree are the full texts compared, as for "ABCDEFGH1" and "ABCDEFGH2".
int TMarketingList::IndexOfMergeCode(const QString &pMergeCode)
{
    if (m_sorted != TMSortType::mstMergeCode)
        SortByMergeCode();
    const qint64 first = mergeCodeWord(pMergeCode, 0);
    const qint64 second = mergeCodeWord(pMergeCode, 4);
    const SearchResult found = BinarySearch(Count(), [&](int index) {
        const qint64 keptFirst = keptKey(index, 0);
        const qint64 keptSecond = keptKey(index, 1);
        if (first != keptFirst)
            return compareValues(first, keptFirst);
        if (second != keptSecond)
            return compareValues(second, keptSecond);
        return CompareMergeCodes(pMergeCode, m_items[std::size_t(index)]->MergeCode);
    });
    return found.comparison == 0 ? found.index : -1;
}

// Scans without sorting, so the current order decides which code of the category is first.
int TMarketingList::IndexOfFirstCatID(qint64 CatNo) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)]->CatID == CatNo)
            return i;
    }
    return -1;
}

// Counts up on each call, so numbers handed out before their codes are added still differ: after a
// highest of 40 come 41 and 42.
qint64 TMarketingList::GetNextMaxCodeSortNo()
{
    return ++m_maxCodeSortNo;
}

// Ignores case for ASCII letters; if one code begins the other, the shorter comes first, so "ab"
// against "ABC" gives -1. mergeCodeWord must fold and pad to the same order, or searches would
// miss codes.
int TMarketingList::CompareMergeCodes(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const QChar *left = a.constData();
    const QChar *right = b.constData();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t l = upperAscii(left[i].unicode());
        const char16_t r = upperAscii(right[i].unicode());
        if (l != r)
            return l < r ? -1 : 1;
    }
    return compareValues(a.size(), b.size());
}

TMarketingList::SortKey TMarketingList::keyOf(TMSortType order, const TMarketingCode &code)
{
    switch (order) {
    case TMSortType::mstCodeID:
        return {code.CodeID, 0, 0};
    case TMSortType::mstCatIDCodeID:
        return {code.CatID, code.CodeID, 0};
    case TMSortType::mstCatIDSortNo:
        return {code.CatID, code.CodeSortNo, 0};
    case TMSortType::mstMergeCode:
        return {mergeCodeWord(code.MergeCode, 0), mergeCodeWord(code.MergeCode, 4), 0};
    case TMSortType::mstCatSortNoCodeSortNo:
        // The category ID stands between the two sort numbers so that categories sharing a sort
        // number do not mix their codes.
        return {code.CatSortNo, code.CatID, code.CodeSortNo};
    case TMSortType::mstNone:
    case TMSortType::mstCheckedCodeID:
        break;
    }
    return {};
}

// Keys kept per code, for the orders that are searched; it must cover the key fields the searches
// read. The other orders keep none.
int TMarketingList::keptKeys(TMSortType order)
{
    switch (order) {
    case TMSortType::mstCodeID:
        return 1;
    case TMSortType::mstCatIDCodeID:
    case TMSortType::mstMergeCode:
        return 2;
    default:
        return 0;
    }
}

namespace {

// Must count every field keyOf fills for the order: the radix sort ignores fields beyond it, and a
// field left out would not affect the order.
int comparedKeys(TMSortType order)
{
    switch (order) {
    case TMSortType::mstCodeID:
        return 1;
    case TMSortType::mstCatSortNoCodeSortNo:
        return 3;
    default:
        return 2;
    }
}

bool sameKey(const auto &a, const auto &b)
{
    return a.key.first == b.key.first && a.key.second == b.key.second && a.key.third == b.key.third;
}

} // namespace

void TMarketingList::sortBy(TMSortType order)
{
    // Sorting the keys beside the pointers compares without visiting the codes.
    std::vector<SortEntry> entries;
    entries.reserve(m_items.size());
    for (TMarketingCode *code : m_items)
        entries.push_back({keyOf(order, *code), code});
    // Keys that differ have one order only, whichever way it is found; among equal keys the order is the one
    // the comparison sort leaves, so a list with equal keys is sorted by comparison from where it stood.
    constexpr std::size_t RadixFrom = 256;
    bool sorted = false;
    if (entries.size() >= RadixFrom) {
        KeyRadixSort<SortEntry>(entries, comparedKeys(order)).sort();
        // After sorting, equal keys are neighbours, so one pass finds any. Merge codes alike in
        // their first eight characters count as equal here and go on to the comparison sort.
        sorted = std::adjacent_find(entries.begin(), entries.end(),
                                    [](const SortEntry &a, const SortEntry &b) { return sameKey(a, b); })
                 == entries.end();
        if (!sorted) {
            // m_items is still untouched, so the entries can be rebuilt in their starting order;
            // std::sort is not stable, and its result for equal keys depends on that order.
            for (std::size_t i = 0; i < m_items.size(); ++i)
                entries[i] = {keyOf(order, *m_items[i]), m_items[i]};
        }
    }
    if (!sorted) {
        const bool byMergeCode = order == TMSortType::mstMergeCode;
        std::sort(entries.begin(), entries.end(), [byMergeCode](const SortEntry &a, const SortEntry &b) {
            if (a.key.first != b.key.first)
                return a.key.first < b.key.first;
            if (a.key.second != b.key.second)
                return a.key.second < b.key.second;
            if (a.key.third != b.key.third)
                return a.key.third < b.key.third;
            return byMergeCode && CompareMergeCodes(a.code->MergeCode, b.code->MergeCode) < 0;
        });
    }
    // Pointers and keys are refilled from the same entries, so position i means the same code in
    // both.
    m_keys.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_items[i] = entries[i].code;
    m_keyWidth = keptKeys(order);
    if (m_keyWidth > 0) {
        m_keys.reserve(entries.size() * std::size_t(m_keyWidth));
        for (const SortEntry &entry : entries) {
            m_keys.push_back(entry.key.first);
            if (m_keyWidth > 1)
                m_keys.push_back(entry.key.second);
        }
    }
    m_sorted = order;
}

void TMarketingList::SortByCodeID()
{
    sortBy(TMSortType::mstCodeID);
}

void TMarketingList::SortByCatIDCodeID()
{
    sortBy(TMSortType::mstCatIDCodeID);
}

// The unchecked codes end up in no particular order. No keys are kept, so a later search by ID or
// merge code sorts again.
void TMarketingList::SortByCheckedCodeID()
{
    // Only the checked codes need an order; the rest just go after them.
    const auto firstUnchecked =
        std::partition(m_items.begin(), m_items.end(), [](const TMarketingCode *code) { return code->IsChecked(); });
    std::sort(m_items.begin(), firstUnchecked,
              [](const TMarketingCode *a, const TMarketingCode *b) { return a->CodeID < b->CodeID; });
    m_keys.clear();
    m_sorted = TMSortType::mstCheckedCodeID;
}

void TMarketingList::SortByCatIDSortNo()
{
    sortBy(TMSortType::mstCatIDSortNo);
}

void TMarketingList::SortByMergeCode()
{
    sortBy(TMSortType::mstMergeCode);
}

void TMarketingList::SortByCatSortNoCodeSortNo()
{
    sortBy(TMSortType::mstCatSortNoCodeSortNo);
}

TMarkCatItem &TMarkCatList::at(int index)
{
    if (index < 0 || index >= Count())
        raiseMarketingIndexError(index);
    return m_items[std::size_t(index)];
}

const TMarkCatItem &TMarkCatList::at(int index) const
{
    if (index < 0 || index >= Count())
        raiseMarketingIndexError(index);
    return m_items[std::size_t(index)];
}

void TMarkCatList::AddCat(const QString &CatName, qint64 CatNo, qint64 SortNo, void *TreeNode)
{
    m_items.push_back(TMarkCatItem{CatNo, CatName, SortNo, TreeNode});
}

void TMarkCatList::Clear()
{
    m_items.clear();
}

void TMarkCatList::Delete(int I)
{
    // Called only for its range check, which throws before the erase can run on a bad index.
    at(I);
    m_items.erase(m_items.begin() + I);
}

// Tries the last hit first, which makes repeated lookups of one category quick. Clear and Delete
// may leave m_lastIndex stale, so both its range and the number found there are checked before it
// is used.
int TMarkCatList::IndexOfCatNo(qint64 N)
{
    if (m_lastIndex >= 0 && m_lastIndex < Count() && m_items[std::size_t(m_lastIndex)].CatNo == N)
        return m_lastIndex;
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)].CatNo == N) {
            m_lastIndex = i;
            return i;
        }
    }
    return -1;
}

// An unknown number reaches CatNames as index -1.
QString TMarkCatList::CatNameForCatNo(qint64 N)
{
    return CatNames(IndexOfCatNo(N));
}
