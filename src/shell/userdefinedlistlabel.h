#pragma once

#include <QStringList>

class QWidget;
class THyperLabel;
class TKSCache;

/**
 * A click on a field label of a user-defined list: opens "User Defined
 * Fields" on the label's list, marked as opened from a query screen when the
 * label sits on a filter or a query form. Group lists open only while
 * `groupListAllowed` ("Group List" may be used), the others only when the
 * login's user-defined lists are not disabled. A more-field label's
 * `buffer` names the item list and its category, which alone is shown.
 * `syncCopy`: the database is a synchronised copy, where the lists are only
 * looked at. True when the editor was shown.
 */
bool OpenUserDefinedListOf(THyperLabel &label, const QStringList &buffer, TKSCache &cache, bool syncCopy,
                           QWidget *parent, bool groupListAllowed);
