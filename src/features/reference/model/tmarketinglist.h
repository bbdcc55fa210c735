#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <vector>

/// A profile's state of one marketing code; filters use csExcluded for a code a profile must not have.
enum class TCheckedState { csNotChecked = 0, csChecked = 1, csExcluded = 2 };

/// The order a TMarketingList currently stands in.
enum class TMSortType {
    mstNone = 0,
    mstCodeID = 1,
    mstCatIDCodeID = 2,
    /// Checked codes first by CodeID; the others after them in no defined order.
    mstCheckedCodeID = 3,
    mstCatIDSortNo = 4,
    /// MergeCode with its ASCII letters upper-cased, compared by character.
    mstMergeCode = 5,
    mstCatSortNoCodeSortNo = 6,
};

/// One marketing code with its check state.
struct TMarketingCode
{
    qint64 CodeID = 0;
    qint64 CatID = 0;
    qint64 CatSortNo = 0;
    qint64 CodeSortNo = 0;
    TCheckedState Checked = TCheckedState::csNotChecked;
    /// A tree node a screen linked to the code; not owned.
    void *Node = nullptr;
    QString CodeValue;
    QString MergeCode;
    int Weight = 0;

    bool IsChecked() const { return Checked == TCheckedState::csChecked; }
    bool IsNotChecked() const { return Checked == TCheckedState::csNotChecked; }
    bool IsExcluded() const { return Checked == TCheckedState::csExcluded; }
};

/**
 * A list of marketing codes with a check state each. The cached marketing
 * modules fill one for the session; screens copy it, set check states on the
 * copy and look codes up. The list remembers its order and sorts itself into
 * the order a look-up needs, so each look-up but IndexOfFirstCatID is a
 * binary search, and repeated look-ups of one kind sort once.
 *
 * A code's CodeID, CatID and MergeCode are the keys of those orders: the list
 * keeps them beside the codes while it stands in an order it searches, so a
 * code reached through Items() must keep them (Delete and Insert a code to
 * change them).
 */
class TMarketingList
{
public:
    /// The outcome of a binary search: the last comparison (key minus probed code) and the last probed index.
    struct SearchResult
    {
        int comparison = 0;
        int index = -1;
    };

    TMarketingList();
    ~TMarketingList();
    TMarketingList(const TMarketingList &) = delete;
    TMarketingList &operator=(const TMarketingList &) = delete;

    int Count() const { return int(m_items.size()); }
    /// Raises "List index out of bounds (<index>)" outside 0 to Count-1.
    TMarketingCode &Items(int Index);
    const TMarketingCode &Items(int Index) const;
    TMarketingCode &GetItems(int Index) { return Items(Index); }

    TMSortType Sorted() const { return m_sorted; }
    bool Changed() const { return m_changed; }
    /// Look-ups that failed in Update and UpdateByMergeCode, each line once.
    const QStringList &Missing() const { return m_missing; }
    qint64 MaxCodeSortNo() const { return m_maxCodeSortNo; }

    void Clear();
    void Add(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
             const QString &MergeCode, TCheckedState Checked, int Weight);
    /// Puts a code at Index, keeping the order state (the caller keeps the order); beyond the end it is Add.
    void Insert(int Index, qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
                const QString &MergeCode, TCheckedState Checked, int Weight);
    /**
     * Sets the check state of the code of (CatID, CodeID) and raises its
     * weight; an absent pair is inserted where the list stays in CatID,
     * CodeID order.
     */
    void Merge(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
               const QString &MergeCode, TCheckedState Checked, int Weight);
    /// False, with a line "<code>;<state>" in Missing, when no code has CodeID.
    bool Update(qint64 CodeID, TCheckedState Checked);
    /// False, with a line "<merge code>;<code>;<state>" in Missing, when no code has the merge code.
    bool UpdateByMergeCode(const QString &pMergeCode, qint64 pCodeID, TCheckedState Checked);
    void Delete(int Index);
    /// A copy of every code of M in M's order, weights 0 and no tree nodes; M itself is left alone; null empties.
    void CopyFrom(const TMarketingList *M);

    int IndexOfCodeID(qint64 CodeID);
    int IndexOfCodeCatID(qint64 CodeID, qint64 CatID);
    int IndexOfMergeCode(const QString &pMergeCode);
    /// The first code of the category in the current order; does not sort.
    int IndexOfFirstCatID(qint64 CatNo) const;
    /// The sort number for a code appended by an administrator: one above the highest seen.
    qint64 GetNextMaxCodeSortNo();

    void SortByCodeID();
    void SortByCatIDCodeID();
    void SortByCheckedCodeID();
    void SortByCatIDSortNo();
    void SortByMergeCode();
    void SortByCatSortNoCodeSortNo();

    /**
     * The search over positions 1 to count: probes low + Round(n / 2) - 1
     * (n positions left, halves rounded to even); a single position left is
     * probed and ends the search. `compareAt(index)` answers key minus the
     * code at the 0-based index.
     */
    template <typename Compare>
    static SearchResult BinarySearch(int count, Compare compareAt)
    {
        SearchResult result;
        int low = 1;
        int high = count;
        while (low <= high) {
            const int left = high - low + 1;
            // Half of an odd count rounds to the even neighbour.
            const int half = left / 2 + ((left & (left >> 1) & 1));
            const int probe = left == 1 ? low : low + half - 1;
            result.index = probe - 1;
            result.comparison = compareAt(result.index);
            if (result.comparison == 0 || left == 1)
                break;
            // Chosen without a branch: which way the search goes is as good as random.
            const int below = -int(result.comparison < 0);
            high = ((probe - 1) & below) | (high & ~below);
            low = (low & below) | ((probe + 1) & ~below);
        }
        return result;
    }

    /// -1, 0 or 1 from the ordinal comparison of the merge codes with their ASCII letters upper-cased.
    static int CompareMergeCodes(const QString &a, const QString &b);

private:
    /// A code's keys in one order, compared field by field; a merge code's first eight characters.
    struct SortKey
    {
        qint64 first = 0;
        qint64 second = 0;
        qint64 third = 0;
    };
    struct SortEntry
    {
        SortKey key;
        TMarketingCode *code;
    };
    /// Codes in blocks that never move, so a code keeps its address while the list sorts and grows.
    class CodeStore
    {
    public:
        TMarketingCode *add(TMarketingCode &&code);
        /// Makes room for `count` more codes in one block.
        void reserve(std::size_t count);
        void clear();

    private:
        std::vector<std::unique_ptr<TMarketingCode[]>> m_blocks;
        std::size_t m_used = 0;
        std::size_t m_capacity = 0;
    };

    void raiseMax(qint64 codeSortNo);
    void addMissing(const QString &line);
    void place(int index, TMarketingCode &&code);
    SearchResult searchCodeCatID(qint64 codeID, qint64 catID);
    static SortKey keyOf(TMSortType order, const TMarketingCode &code);
    /// How many keys of an order the list keeps beside its codes: none for an order it does not search.
    static int keptKeys(TMSortType order);
    static bool keyedOrder(TMSortType order) { return keptKeys(order) > 0; }
    void keepKeys(std::size_t index, const SortKey &key);
    qint64 keptKey(int index, int field) const { return m_keys[std::size_t(index * m_keyWidth + field)]; }
    void sortBy(TMSortType order);

    CodeStore m_store;
    // A screen may hold a code's address; the list orders pointers to the stored codes.
    std::vector<TMarketingCode *> m_items;
    // The keys of m_items in the order m_sorted when that is an order the list searches, m_keyWidth to a
    // code, else empty.
    std::vector<qint64> m_keys;
    int m_keyWidth = 0;
    QStringList m_missing;
    TMSortType m_sorted = TMSortType::mstNone;
    bool m_changed = false;
    qint64 m_maxCodeSortNo = 0;
};

/// One marketing category.
struct TMarkCatItem
{
    qint64 CatNo = 0;
    QString CatName;
    qint64 SortNo = 0;
    /// A tree node a screen linked to the category; not owned.
    void *TreeNode = nullptr;
};

/**
 * The agency's marketing categories in the order they were added (the
 * modules add them in display order). IndexOfCatNo remembers its last hit,
 * so asking for one category repeatedly does not scan.
 */
class TMarkCatList
{
public:
    TMarkCatList() = default;

    int Count() const { return int(m_items.size()); }
    void AddCat(const QString &CatName, qint64 CatNo, qint64 SortNo, void *TreeNode = nullptr);
    /// Empties the list; the remembered index stays.
    void Clear();
    void Delete(int I);
    int IndexOfCatNo(qint64 N);
    /// Raises the index error when no category has the number.
    QString CatNameForCatNo(qint64 N);

    // Each accessor raises "List index out of bounds (<index>)" outside 0 to Count-1.
    QString CatNames(int Index) const { return at(Index).CatName; }
    qint64 CatNos(int Index) const { return at(Index).CatNo; }
    qint64 SortNos(int Index) const { return at(Index).SortNo; }
    void *TreeNodes(int Index) const { return at(Index).TreeNode; }
    TMarkCatItem &MarkCatItems(int Index) { return at(Index); }
    void SetCatNames(int Index, const QString &value) { at(Index).CatName = value; }
    void SetCatNos(int Index, qint64 value) { at(Index).CatNo = value; }
    void SetSortNos(int Index, qint64 value) { at(Index).SortNo = value; }
    void SetTreeNodes(int Index, void *value) { at(Index).TreeNode = value; }

private:
    TMarkCatItem &at(int index);
    const TMarkCatItem &at(int index) const;

    std::vector<TMarkCatItem> m_items;
    int m_lastIndex = -1;
};
