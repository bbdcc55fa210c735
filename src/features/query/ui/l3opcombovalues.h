#pragma once

#include "features/query/model/tabvalues.h"

class TFieldOpBox;
class TOpComboCheckList;

/**
 * The level-3 tabs' operator boxes and value lists into the values of the
 * query's tab buffers and back.
 */
namespace L3OpComboValues {

/// The list's values: in check-list mode each value of the comma list, else the whole text as one value;
/// a value equal to one of the list's items takes that item's record number.
void ToValue(const TOpComboCheckList &box, TabValues::OpCombo &value);
/// The entries as the list's text (an entry picked by record number shows that item's current text);
/// an entry holding a comma is quoted when the entries were written in check-list mode.
void FromValue(const TabValues::OpCombo &value, TOpComboCheckList &box);

void ToValue(const TFieldOpBox &box, TabValues::Op &value);
void FromValue(const TabValues::Op &value, TFieldOpBox &box);

} // namespace L3OpComboValues
