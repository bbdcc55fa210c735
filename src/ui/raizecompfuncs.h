#pragma once

class QComboBox;
class QLineEdit;
class QListWidget;

#include <Qt>

/** Routines the forms share on auto-complete combos and check lists. */
namespace RaizeCompFuncs {

/**
 * On leaving an editable combo with completion: selects the item matching
 * its text (ComboBoxFuncs::SelectComboItemByText), so a completed text takes
 * the item's spelling. Other combos are left alone.
 */
void AutoCompleteComboExit(QComboBox *combo, bool noChangeEvent);
/// Every item of the check list gets `state`.
void SetAllCheckStates(QListWidget *list, Qt::CheckState state);
/**
 * Unchecked items become partly checked where the item allows three states
 * (Qt::ItemIsUserTristate), else checked; checked become unchecked; partly
 * checked become checked.
 */
void InvertCheckStates(QListWidget *list);

/// Widget property set by KeepEditColors: the button edit keeps its buttons while read-only.
inline constexpr char KeepButtonsProperty[] = "kvKeepButtons";
/**
 * A button edit (TVlDateEdit and the like) keeps its buttons when read-only,
 * and its read-only and focused colours become its normal colours.
 */
void KeepEditColors(QLineEdit *edit);

} // namespace RaizeCompFuncs
