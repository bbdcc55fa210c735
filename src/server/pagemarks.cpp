#include "server/pagemarks.h"

#include "data/dataset/fieldvalue.h"

#include <algorithm>

namespace {

/// Whether two lists of sort values hold the same values of the same types, NULLs alike.
bool sameMarkValues(const QVariantList &a, const QVariantList &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const QVariant &left, const QVariant &right) {
        return left.isNull() == right.isNull() && FieldValue::same(left, right);
    });
}

} // namespace

const PageMarks::Mark *PageMarks::Before(const QString &statement, int firstRow) const
{
    const Mark *mark = nullptr;
    for (const Mark &candidate : m_marks) {
        if (candidate.statement == statement && candidate.row < firstRow && (!mark || candidate.row > mark->row))
            mark = &candidate;
    }
    return mark;
}

void PageMarks::Keep(Mark mark)
{
    const auto samePlace = [&mark](const Mark &kept) {
        return kept.statement == mark.statement && kept.row == mark.row;
    };
    // A page read again ends where it ended before: the marks stay the same set, only their order changes.
    const auto known = std::find_if(m_marks.cbegin(), m_marks.cend(), samePlace);
    if (known == m_marks.cend() || !sameMarkValues(known->values, mark.values))
        ++m_version;
    m_marks.removeIf(samePlace);
    // A few recent lists are enough for paging on through each.
    constexpr qsizetype KeptMarks = 16;
    if (m_marks.size() >= KeptMarks)
        m_marks.removeFirst();
    m_marks.append(std::move(mark));
}
