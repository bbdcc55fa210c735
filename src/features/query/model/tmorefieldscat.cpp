/*
 * Holds the setters that clamp a category's stored values and the searches over the owned list of
 * categories, where the first match in adding order wins and no match gives a null pointer.
 */
#include "features/query/model/tmorefieldscat.h"

#include <algorithm>

TMoreFieldsCat::TMoreFieldsCat(int CatNo)
    : m_categoryNo(CatNo)
{
}

void TMoreFieldsCat::SetCategoryName(const QString &value)
{
    // Trimming comes before the cut, so leading blanks use up none of the 20 characters.
    if (value != m_categoryName)
        m_categoryName = value.trimmed().left(MaxCategoryNameLength);
}

void TMoreFieldsCat::SetFormatType(int value)
{
    if (value != m_formatType)
        m_formatType = value >= 1 && value <= 4 ? value : 1;
}

void TMoreFieldsCat::SetMaxLength(int value)
{
    if (value != m_maxLength)
        m_maxLength = value <= 0 || value > MaxLengthPossible ? MaxLengthPossible : value;
}

TMoreFieldsCat *TMoreFieldsCats::Add(std::unique_ptr<TMoreFieldsCat> MoreFieldCat)
{
    m_items.push_back(std::move(MoreFieldCat));
    // The pointer stays valid while the vector grows, since only the owning pointers move; Clear
    // ends it.
    return m_items.back().get();
}

TMoreFieldsCat *TMoreFieldsCats::GetMoreFieldCatByCategoryNo(int CatNo) const
{
    const auto it = std::find_if(m_items.cbegin(), m_items.cend(),
                                 [CatNo](const auto &cat) { return cat->CategoryNo() == CatNo; });
    return it == m_items.cend() ? nullptr : it->get();
}

TMoreFieldsCat *TMoreFieldsCats::GetMoreFieldCatByCategoryName(const QString &CatName) const
{
    // Only the letters a to z are folded, as the stored captions were compared.
    const auto foldAscii = [](const QString &text) {
        QString folded = text;
        for (QChar &c : folded) {
            // 'A' (65) becomes 'a' (97); an accented capital stays as it is and matches only
            // itself.
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        }
        return folded;
    };
    const QString wanted = foldAscii(CatName);
    const auto it = std::find_if(m_items.cbegin(), m_items.cend(), [&](const auto &cat) {
        return foldAscii(cat->CategoryName()) == wanted;
    });
    return it == m_items.cend() ? nullptr : it->get();
}
