/*
 * Gives each edition its caption and implements the two nested preset lists. A setup list owns
 * categories and each category owns its codes, so destroying or clearing the outer list frees
 * everything below it. Both levels share the same append and index-error helpers.
 */
#include "features/reference/client/tprivatelabelid.h"

#include "platform/exception.h"

#include <QCoreApplication>

namespace {

[[noreturn]] void throwSetupListIndex(int index)
{
    throw Exception(QCoreApplication::translate("TPrivateLabelSetupList", "List index out of bounds (%1)").arg(index));
}

template <typename T>
int appendOwned(std::vector<std::unique_ptr<T>> &items, std::unique_ptr<T> item)
{
    items.push_back(std::move(item));
    // The index of the item just added: 0 for the first one.
    return int(items.size()) - 1;
}

} // namespace

QString PrivateLabelCaptions(TPrivateLabelID edition)
{
    // There is no default branch, so a compiler can warn when a new enumerator has no caption.
    // privUnknown and values outside the enumeration reach the final return.
    switch (edition) {
    case TPrivateLabelID::privUnknown:
        break;
    case TPrivateLabelID::privVELOR:
        return QStringLiteral("VELOR");
    case TPrivateLabelID::privHarloxTavrel:
        return QStringLiteral("Tavrel");
    case TPrivateLabelID::privZYR:
        return QStringLiteral("Cindral");
    case TPrivateLabelID::privPelk:
        return QStringLiteral("Pell Wick");
    case TPrivateLabelID::privDovr:
        return QStringLiteral("DOVR");
    case TPrivateLabelID::privQorta:
        return QStringLiteral("Qorta");
    case TPrivateLabelID::privLumerra:
        return QStringLiteral("Lumerra");
    case TPrivateLabelID::privQuillon:
        return QStringLiteral("Orbanet Group");
    case TPrivateLabelID::privOskelXib:
        return QStringLiteral("Xib");
    case TPrivateLabelID::privCorvane:
        return QStringLiteral("Corvane");
    }
    return QStringLiteral("Unknown");
}

int TPrivateLabelMCatSetupList::AddCodeAndMergeID(const QString &aCode, const QString &aMergeID)
{
    return appendOwned(m_items, std::make_unique<TMCCodeAndID>(aCode, aMergeID));
}

int TPrivateLabelMCatSetupList::AddCode(const QString &aCode)
{
    // The empty merge ID marks a code that has no counterpart for the exchange.
    return AddCodeAndMergeID(aCode, QString());
}

int TPrivateLabelMCatSetupList::Add(std::unique_ptr<TMCCodeAndID> aItem)
{
    // Takes over ownership; the item must not be null, since GetItem dereferences it.
    return appendOwned(m_items, std::move(aItem));
}

TMCCodeAndID &TPrivateLabelMCatSetupList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throwSetupListIndex(Index);
    // The method is const but the item can be changed through the reference. Items live on the
    // heap, so the reference survives later additions, though not Clear.
    return *m_items[std::size_t(Index)];
}

int TPrivateLabelSetupList::AddMarketingCat(const QString &aCategory)
{
    // The category starts without codes; the returned index leads to it, as in
    // GetItem(0).AddCode(...) after the first addition.
    return appendOwned(m_items, std::make_unique<TPrivateLabelMCatSetupList>(aCategory));
}

int TPrivateLabelSetupList::Add(std::unique_ptr<TPrivateLabelMCatSetupList> aItem)
{
    return appendOwned(m_items, std::move(aItem));
}

TPrivateLabelMCatSetupList &TPrivateLabelSetupList::GetItem(int Index) const
{
    // Count() itself is already out of range: with two categories, 0 and 1 are valid and 2 raises.
    if (Index < 0 || Index >= Count())
        throwSetupListIndex(Index);
    return *m_items[std::size_t(Index)];
}
