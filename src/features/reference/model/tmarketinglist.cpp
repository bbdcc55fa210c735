#include "features/reference/model/tmarketinglist.h"

#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

[[noreturn]] void raiseMarketingIndexError(int index)
{
    throw Exception(QCoreApplication::translate("TMarketingList", "List index out of bounds (%1)").arg(index));
}

template <typename T>
int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

inline char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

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

void TMarketingList::Clear()
{
    m_maxCodeSortNo = 0;
    m_missing.clear();
    m_items.clear();
    m_sorted = TMSortType::mstNone;
    m_changed = false;
}

void TMarketingList::raiseMax(qint64 codeSortNo)
{
    if (codeSortNo > m_maxCodeSortNo)
        m_maxCodeSortNo = codeSortNo;
}

void TMarketingList::Add(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
                         const QString &MergeCode, TCheckedState Checked, int Weight)
{
    m_items.push_back(std::make_unique<TMarketingCode>(
        TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked, nullptr, CodeValue, MergeCode, Weight}));
    m_sorted = TMSortType::mstNone;
    m_changed = true;
    raiseMax(CodeSortNo);
}

void TMarketingList::Insert(int Index, qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo,
                            const QString &CodeValue, const QString &MergeCode, TCheckedState Checked, int Weight)
{
    if (m_items.empty() || Index >= Count()) {
        Add(CodeID, CatID, CodeSortNo, CatSortNo, CodeValue, MergeCode, Checked, Weight);
        return;
    }
    if (Index < 0)
        raiseMarketingIndexError(Index);
    m_items.insert(m_items.begin() + Index,
                   std::make_unique<TMarketingCode>(TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked,
                                                                   nullptr, CodeValue, MergeCode, Weight}));
    m_changed = true;
    raiseMax(CodeSortNo);
}

TMarketingList::SearchResult TMarketingList::searchCodeCatID(qint64 codeID, qint64 catID)
{
    if (m_sorted != TMSortType::mstCatIDCodeID)
        SortByCatIDCodeID();
    return BinarySearch(Count(), [&](int index) {
        const TMarketingCode &code = *m_items[std::size_t(index)];
        const int byCategory = compareValues(catID, code.CatID);
        return byCategory != 0 ? byCategory : compareValues(codeID, code.CodeID);
    });
}

void TMarketingList::Merge(qint64 CodeID, qint64 CatID, qint64 CodeSortNo, qint64 CatSortNo, const QString &CodeValue,
                           const QString &MergeCode, TCheckedState Checked, int Weight)
{
    const SearchResult found = searchCodeCatID(CodeID, CatID);
    if (found.index >= 0 && found.comparison == 0) {
        TMarketingCode &code = *m_items[std::size_t(found.index)];
        code.Checked = Checked;
        code.Weight = std::max(code.Weight, Weight);
    } else {
        int place = Count();
        if (found.index >= 0)
            place = found.comparison < 0 ? found.index : found.index + 1;
        if (place >= Count()) {
            m_items.push_back(std::make_unique<TMarketingCode>(
                TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo, Checked, nullptr, CodeValue, MergeCode, Weight}));
        } else {
            m_items.insert(m_items.begin() + place,
                           std::make_unique<TMarketingCode>(TMarketingCode{CodeID, CatID, CatSortNo, CodeSortNo,
                                                                           Checked, nullptr, CodeValue, MergeCode,
                                                                           Weight}));
        }
        // Inserted at its place: the list is still in CatID, CodeID order.
        m_sorted = TMSortType::mstCatIDCodeID;
    }
    m_changed = true;
    raiseMax(CodeSortNo);
}

void TMarketingList::addMissing(const QString &line)
{
    if (!m_missing.contains(line))
        m_missing.append(line);
}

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

void TMarketingList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        raiseMarketingIndexError(Index);
    m_items.erase(m_items.begin() + Index);
    m_changed = true;
}

void TMarketingList::CopyFrom(const TMarketingList *M)
{
    if (M == this)
        return;
    Clear();
    if (!M)
        return;
    m_items.reserve(M->m_items.size());
    for (const std::unique_ptr<TMarketingCode> &code : M->m_items) {
        m_items.push_back(std::make_unique<TMarketingCode>(TMarketingCode{code->CodeID, code->CatID, code->CatSortNo,
                                                                          code->CodeSortNo, code->Checked, nullptr,
                                                                          code->CodeValue, code->MergeCode, 0}));
        raiseMax(code->CodeSortNo);
    }
    m_sorted = TMSortType::mstNone;
    m_changed = !m_items.empty();
}

int TMarketingList::IndexOfCodeID(qint64 CodeID)
{
    if (m_sorted != TMSortType::mstCodeID)
        SortByCodeID();
    const SearchResult found = BinarySearch(
        Count(), [&](int index) { return compareValues(CodeID, m_items[std::size_t(index)]->CodeID); });
    return found.comparison == 0 ? found.index : -1;
}

int TMarketingList::IndexOfCodeCatID(qint64 CodeID, qint64 CatID)
{
    const SearchResult found = searchCodeCatID(CodeID, CatID);
    return found.comparison == 0 ? found.index : -1;
}

int TMarketingList::IndexOfMergeCode(const QString &pMergeCode)
{
    if (m_sorted != TMSortType::mstMergeCode)
        SortByMergeCode();
    const SearchResult found = BinarySearch(
        Count(), [&](int index) { return CompareMergeCodes(pMergeCode, m_items[std::size_t(index)]->MergeCode); });
    return found.comparison == 0 ? found.index : -1;
}

int TMarketingList::IndexOfFirstCatID(qint64 CatNo) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)]->CatID == CatNo)
            return i;
    }
    return -1;
}

qint64 TMarketingList::GetNextMaxCodeSortNo()
{
    return ++m_maxCodeSortNo;
}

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

template <typename Less>
void TMarketingList::sortBy(TMSortType order, Less less)
{
    std::sort(m_items.begin(), m_items.end(),
              [&less](const std::unique_ptr<TMarketingCode> &a, const std::unique_ptr<TMarketingCode> &b) {
                  return less(*a, *b);
              });
    m_sorted = order;
}

void TMarketingList::SortByCodeID()
{
    sortBy(TMSortType::mstCodeID, [](const TMarketingCode &a, const TMarketingCode &b) { return a.CodeID < b.CodeID; });
}

void TMarketingList::SortByCatIDCodeID()
{
    sortBy(TMSortType::mstCatIDCodeID, [](const TMarketingCode &a, const TMarketingCode &b) {
        return a.CatID != b.CatID ? a.CatID < b.CatID : a.CodeID < b.CodeID;
    });
}

void TMarketingList::SortByCheckedCodeID()
{
    // Only the checked codes need an order; the rest just go after them.
    const auto firstUnchecked = std::partition(m_items.begin(), m_items.end(),
                                               [](const std::unique_ptr<TMarketingCode> &code) { return code->IsChecked(); });
    std::sort(m_items.begin(), firstUnchecked,
              [](const std::unique_ptr<TMarketingCode> &a, const std::unique_ptr<TMarketingCode> &b) {
                  return a->CodeID < b->CodeID;
              });
    m_sorted = TMSortType::mstCheckedCodeID;
}

void TMarketingList::SortByCatIDSortNo()
{
    sortBy(TMSortType::mstCatIDSortNo, [](const TMarketingCode &a, const TMarketingCode &b) {
        return a.CatID != b.CatID ? a.CatID < b.CatID : a.CodeSortNo < b.CodeSortNo;
    });
}

void TMarketingList::SortByMergeCode()
{
    sortBy(TMSortType::mstMergeCode,
           [](const TMarketingCode &a, const TMarketingCode &b) { return CompareMergeCodes(a.MergeCode, b.MergeCode) < 0; });
}

void TMarketingList::SortByCatSortNoCodeSortNo()
{
    sortBy(TMSortType::mstCatSortNoCodeSortNo, [](const TMarketingCode &a, const TMarketingCode &b) {
        if (a.CatSortNo != b.CatSortNo)
            return a.CatSortNo < b.CatSortNo;
        if (a.CatID != b.CatID)
            return a.CatID < b.CatID;
        return a.CodeSortNo < b.CodeSortNo;
    });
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
    at(I);
    m_items.erase(m_items.begin() + I);
}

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

QString TMarkCatList::CatNameForCatNo(qint64 N)
{
    return CatNames(IndexOfCatNo(N));
}
