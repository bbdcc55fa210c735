#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

/**
 * The save-time checks of the agency's field rules: "M" (mandatory) stops the
 * save of a visible empty field, "O" (optional but recommended) asks whether
 * to save anyway; any other rule lets the save go on. The missing-field tree
 * of the one-screen entry and the rule combos of the set-up forms use the
 * same codes.
 */
namespace ManditoryFieldGUIFuncs {

/// Where a check puts the focus before it tells or asks.
enum class FocusWhen { Always, WhenFocusable };

/// "Required" under which AddRequiredFieldNode adds its fields.
QString RequiredRootCaption();
/// "Optional, but Recommended" under which AddRecommendedFieldNode adds its fields.
QString RecommendedRootCaption();

/**
 * Adds `caption` (data: `control`) under the "Required" root, which is made
 * the tree's first top-level node when `requiredRoot` is still null.
 */
QTreeWidgetItem *AddRequiredFieldNode(QTreeWidget *tree, QTreeWidgetItem *&requiredRoot, const QString &caption,
                                      QWidget *control);
/// The same under "Optional, but Recommended", appended after the other top-level nodes.
QTreeWidgetItem *AddRecommendedFieldNode(QTreeWidget *tree, QTreeWidgetItem *&recommendedRoot, const QString &caption,
                                         QWidget *control);
/// The control a node of the missing-field tree stands for; null for a root.
QWidget *FieldNodeControl(const QTreeWidgetItem *node);

/**
 * Shows the control to the user and focuses it: every enclosing tab page,
 * from the control outwards, becomes the current page of its tab widget.
 * Nothing happens for no control.
 */
void FocusFieldControl(QWidget *control);

/**
 * The rule check of one field that the caller found `empty`: true when the
 * save may go on. A hidden field, an empty rule or a filled field passes at
 * once; otherwise the field is focused (as `focusWhen` says), then "M" shows
 * "<caption> field is mandatory and must be completed before saving this
 * record." and fails, "O" asks "<caption> field is not completed. Save
 * <recordKind> anyway?" (every "%" of the text replaced) and passes on Yes.
 * `parent` owns the message; the control's window when null. A null
 * control (a field shown as list rows) is checked without a focus.
 */
bool CheckFieldRule(const QString &caption, const QString &recordKind, QWidget *control, const QString &rule,
                    bool empty, FocusWhen focusWhen = FocusWhen::Always, QWidget *parent = nullptr);

/// A single-line edit is empty without text; focused only when enabled and focusable.
bool CheckEditField(const QString &caption, const QString &recordKind, QLineEdit *control, const QString &rule);
/// A combo box is empty without text.
bool CheckComboBoxField(const QString &caption, const QString &recordKind, QComboBox *control, const QString &rule);
/// A memo is empty without lines (blank lines count as none).
bool CheckMemoField(const QString &caption, const QString &recordKind, QPlainTextEdit *control, const QString &rule);
/// A date edit is empty without text; focused only when it can take the focus.
bool CheckDateEditField(const QString &caption, const QString &recordKind, QLineEdit *control, const QString &rule);

/// Selects the rule's item of a set-up combo: 1 for "M", 2 for "O", 0 for anything else.
void SetRuleComboIndex(QComboBox *combo, const QString &rule);
/// The rule a set-up combo's selection stands for: "M" for item 1, "O" for item 2, else empty.
QString GetRuleFromCombo(const QComboBox *combo);

} // namespace ManditoryFieldGUIFuncs
