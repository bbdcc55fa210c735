/*
 * Gives the filter windows access to single values of the inventory filter by tab class and value
 * name. Every look-up goes through Find, which checks that the buffer is an inventory filter,
 * picks the tab and searches its values. The callers differ in how they treat a miss: Whole
 * answers 0, while SetWhole and Get throw.
 */
#include "features/inventory/client/inventoryfilterbuffer.h"

#include "features/inventory/server/tinventoryqueryl3buffer.h"
#include "platform/exception.h"

namespace InventoryFilterBuffer {

namespace {

// Maps a tab class to the value list of that tab. The comparison is case-sensitive, unlike the one
// for value names in Find, and an unknown class gives nullptr.
const TabValues::ValueList *valuesOf(TInventoryQueryL3Buffer &filter, const QString &tabClass)
{
    if (tabClass == u"TInvGenTabBuffer")
        return &filter.tabInvGen().Values();
    if (tabClass == u"TInvItinTabBuffer")
        return &filter.tabInvItin().Values();
    if (tabClass == u"TInvFlightInfoTabBuffer")
        return &filter.tabInvFlightInfo().Values();
    if (tabClass == u"TInvAddressTabBuffer")
        return &filter.tabInvAddr().Values();
    if (tabClass == u"TInvDetailTabBuffer")
        return &filter.tabInvDetail().Values();
    return nullptr;
}

} // namespace

std::unique_ptr<TManagerQueryBuffer> Make()
{
    return std::make_unique<TInventoryQueryL3Buffer>();
}

TabValues::Value *Find(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name)
{
    // A buffer of another manager fails this cast and ends as nullptr, the same as an unknown tab.
    auto *filter = dynamic_cast<TInventoryQueryL3Buffer *>(&buffer);
    const TabValues::ValueList *values = filter ? valuesOf(*filter, tabClass) : nullptr;
    if (!values)
        return nullptr;
    // Only the name asked for is converted, so values are found only if their own names are upper
    // case.
    const QString upper = name.toUpper();
    for (const auto &value : values->values()) {
        if (value->Name() == upper)
            return value.get();
    }
    return nullptr;
}

qint64 Whole(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name)
{
    // A value of another kind fails the cast and reads as 0 too, so a 0 does not tell whether the
    // value exists.
    const auto *value = dynamic_cast<const TabValues::WholeKey *>(Find(buffer, tabClass, name));
    return value ? value->value : 0;
}

void SetWhole(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name, qint64 value)
{
    if (auto *key = dynamic_cast<TabValues::WholeKey *>(Find(buffer, tabClass, name)))
        key->value = value;
    else
        throw Exception(QStringLiteral("The inventory filter has no value %1.%2").arg(tabClass, name));
}

QString CategoryCaption(int category)
{
    return InventoryTravelCategory::Caption(category);
}

template <class Kind>
Kind &Get(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name)
{
    // A value that exists but is of another kind is reported with the same error as a missing one.
    if (auto *value = dynamic_cast<Kind *>(Find(buffer, tabClass, name)))
        return *value;
    throw Exception(QStringLiteral("The inventory filter has no value %1.%2").arg(tabClass, name));
}

// The body of Get is visible in this file only, so each kind that callers use needs a line here; a
// kind without one fails at link time.
template TabValues::Op &Get<TabValues::Op>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::Text &Get<TabValues::Text>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::Number &Get<TabValues::Number>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::Date &Get<TabValues::Date>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::Index &Get<TabValues::Index>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::Check &Get<TabValues::Check>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::OpCombo &Get<TabValues::OpCombo>(TManagerQueryBuffer &, const QString &, const QString &);
template TabValues::RecordNo &Get<TabValues::RecordNo>(TManagerQueryBuffer &, const QString &, const QString &);

} // namespace InventoryFilterBuffer
