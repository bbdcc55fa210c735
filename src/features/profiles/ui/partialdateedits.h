#pragma once

#include <QtGlobal>

class DataSet;
class LookupList;
class QComboBox;
class QLineEdit;

/**
 * The controls of a partial date: a month combo (item 0 empty, items 1 to 12
 * the months, so the item index is the month), a day edit and a year edit,
 * and optionally a combo of date types whose items carry the type numbers.
 * The stored form is ProfileRoutines' (MONTHDAY, YEARMONTHDAY).
 */
namespace SpecialDateEdits {

/// Throws Exception "Invalid special date." unless the controls hold a valid partial date.
void ValidateSpecialDate(const QComboBox *monthCombo, const QLineEdit *dayEdit, const QLineEdit *yearEdit);
/**
 * Puts a stored date and type into the controls; `typeCombo` may be nullptr.
 * A type not among the items clears the combo, except that a drop-down list
 * with items selects its first.
 */
void ShowSpecialDate(const QString &monthDay, const QString &yearMonthDay, qint64 typeNo, QComboBox *monthCombo,
                     QLineEdit *dayEdit, QLineEdit *yearEdit, QComboBox *typeCombo);
/// Shows the current special-date row (an empty entry at the end); answers its SPECIALDATENO, -1 at the end.
qint64 LoadSpecialDate(DataSet &dataSet, QComboBox *monthCombo, QLineEdit *dayEdit, QLineEdit *yearEdit,
                       QComboBox *typeCombo);
/**
 * Refills a type combo from `list`, whose first entry is a placeholder: an
 * empty item (type 0), then the list's other entries with their numbers. The
 * selected type stays selected when it is still listed; the empty item or no
 * selection stays as it was.
 */
void FillTypeCombo(QComboBox *combo, const LookupList &list);

} // namespace SpecialDateEdits
