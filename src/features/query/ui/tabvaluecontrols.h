#pragma once

#include "features/query/model/tabvalues.h"

#include <QString>

class DataSet;
class QComboBox;
class QLineEdit;
class TDecimalEdit;
class TIntervalComboBox;
class TVLComboCheckList;
class TVLProfileEdit;
class TVlDateEdit;
class QWidget;

/**
 * The filter tabs' controls into the values of the query's tab buffers and
 * back. An operator value (when given) takes `op` while the control (for a
 * range: either control) holds something, else foNoOp.
 */
namespace TabValueControls {

void ToValue(const QLineEdit &edit, TFieldOperation op, TabValues::Text &value, TabValues::Op *opValue = nullptr);
void ToValue(const QComboBox &combo, TFieldOperation op, TabValues::Text &value, TabValues::Op *opValue = nullptr);
/// A typed combo: one entry with the text and record number -1.
void ToValue(const QComboBox &combo, TFieldOperation op, TabValues::OpCombo &value, TabValues::Op *opValue = nullptr);
void ToValues(TVlDateEdit &from, TVlDateEdit &to, TFieldOperation op, TabValues::Date &fromValue,
              TabValues::Date &toValue, TabValues::Op *opValue = nullptr);
void ToValue(TVlDateEdit &edit, TabValues::Date &value);
void ToValues(const TIntervalComboBox &from, const TIntervalComboBox &to, TFieldOperation op,
              TabValues::Interval &fromValue, TabValues::Interval &toValue, TabValues::Op *opValue = nullptr);
/// The checked entries by position.
void ToValue(const TVLComboCheckList &list, TabValues::CheckList &value);
/// The chosen profile (-1 for none) and the text shown.
void ToValue(const TVLProfileEdit &edit, TabValues::RecordNo &value);
/// The amount as a Currency in the locale's form ("1234,5" under a German locale); empty for a blank edit.
void ToValue(TDecimalEdit &edit, TabValues::Number &value);

void FromValue(const TabValues::Text &value, QLineEdit &edit);
void FromValue(const TabValues::Text &value, QComboBox &combo);
void FromValue(const TabValues::OpCombo &value, QComboBox &combo);
void FromValue(const TabValues::Date &value, TVlDateEdit &edit);
void FromValue(const TabValues::Interval &value, TIntervalComboBox &box);
void FromValue(const TabValues::CheckList &value, TVLComboCheckList &list);
void FromValue(const TabValues::RecordNo &value, TVLProfileEdit &edit);
void FromValue(const TabValues::Number &value, TDecimalEdit &edit);
/// A drop-down list's item by position; outside the list selects the first (empty) item.
void SelectIndex(QComboBox &combo, int index);

/// Replaces a combo's items keeping its typed text; no item is selected.
void SetComboItems(QComboBox *combo, const QStringList &items);
/// The city, state and country the cache's place list knows for `zip`, each set only when known; an unknown
/// zip (or no cache) leaves the three as they are.
void FillFromZip(const QString &zip, QComboBox &city, QComboBox &state, QLineEdit &country);

/// An amount in hundredths as the buffer's locale text with two decimals, built without floating point.
QString CurrencyText(qint64 cents);

} // namespace TabValueControls

namespace TabValueControls {

/// Writes a tagged control's CONTROL rows (CONTROLID = groupNo + tag) by its kind; a drop-down list only
/// when an item beyond its first (empty) one is chosen.
void SaveTaggedControl(QWidget &control, DataSet &controls, qint64 dialogLinkNo, int groupNo);
/// Reads the current CONTROL row (or a check list's run of rows) into the control by its kind.
void LoadTaggedControl(QWidget &control, DataSet &controls, int groupNo);

} // namespace TabValueControls
