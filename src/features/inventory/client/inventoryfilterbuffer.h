#pragma once

#include <QString>

#include <memory>

class TManagerQueryBuffer;

namespace TabValues {
class Value;
}

/**
 * The inventory filter as the filter windows hold it: the query buffer of
 * the inventory manager and the pull list, and its values looked up by tab
 * class ("TInvGenTabBuffer", "TInvDetailTabBuffer", ...) and value name
 * ("CBANYAVAIL", ...), the names its CONTROL rows carry.
 */
namespace InventoryFilterBuffer {

std::unique_ptr<TManagerQueryBuffer> Make();
/// The value of that tab and name; nullptr when `buffer` is no inventory filter or has no such value.
TabValues::Value *Find(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name);

/// A whole-number value (a travel category, a record or database number); 0 when the filter has none.
qint64 Whole(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name);
void SetWhole(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name, qint64 value);
/// The caption of an inventory travel category ("Air" .. "Miscellaneous"); empty outside 1-10.
QString CategoryCaption(int category);

/// As Find, of the expected kind; throws when the filter has no such value.
template <class Kind>
Kind &Get(TManagerQueryBuffer &buffer, const QString &tabClass, const QString &name);

} // namespace InventoryFilterBuffer
