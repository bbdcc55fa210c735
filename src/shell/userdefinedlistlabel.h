#pragma once

#include <functional>

class QWidget;
class THyperLabel;
class TKSCache;

/**
 * A click on a field label of a user-defined list: opens "User Defined
 * Fields" on the label's list, marked as opened from a query screen when the
 * label sits on a filter or a query form. Group lists open only while
 * `groupListAllowed` ("Group List" may be used), the others only when the
 * login's user-defined lists are not disabled. `savedOutsideQueryForms`
 * hears a list saved from outside the query forms. True when the editor was shown.
 */
bool OpenUserDefinedListOf(THyperLabel &label, TKSCache &cache, QWidget *parent, bool groupListAllowed,
                           const std::function<void()> &savedOutsideQueryForms);
