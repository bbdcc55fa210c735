#pragma once

#include <QString>
#include <QStringList>

class LookupList;
class QComboBox;

/** Routines the forms share on combo boxes. */
namespace ComboBoxFuncs {

/**
 * Selects the item matching `text`: the first item equal to it ignoring case,
 * or among the equal items that directly follow it the first of the same
 * spelling. Without a match nothing is selected and an editable combo keeps
 * `text`. Selecting sends no signal; unless `noChangeEvent`, a match that
 * differs from a non-blank `text` in letter case only emits
 * currentTextChanged, as the user would have changed the text.
 */
void SelectComboItemByText(QComboBox *combo, const QString &text, bool noChangeEvent);
/// As SelectComboItemByText; the combo shows the item's own spelling, or `text` without a match.
void SetComboTextByItem(QComboBox *combo, const QString &text, bool noChangeEvent);
/**
 * Replaces the items with `items`. A `maxLength` of 1 or more limits the
 * typed text and cuts longer items to it. The combo becomes editable (the
 * text read-only unless `allowEdit`) with inline completion.
 */
void LoadComboItems(QComboBox *combo, const QStringList &items, int maxLength, bool allowEdit);
/**
 * Appends the entries of `items`, each with its number as the item's data, as
 * addItem(text, number) for each would, in one insertion: a list of hundreds
 * of entries costs the combo one update instead of one per entry.
 */
void AddLookupItems(QComboBox *combo, const LookupList &items);
/**
 * The item an editable combo's text names, as a look-up by name answers it: the item whose name is the
 * whole text, else the chosen item while the text is the start of its name (a pick from the list is the
 * value), else the one item whose name starts with the text, all ignoring case; -1 when the text is blank
 * or names no item or several. Blank items are never the answer.
 */
int ItemNamedByText(const QComboBox *combo);

} // namespace ComboBoxFuncs
