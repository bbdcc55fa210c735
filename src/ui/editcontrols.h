#pragma once

#include <QList>

#include <functional>

class Field;
class QColor;
class QObject;
class QPalette;
class QLineEdit;
class QWidget;

/**
 * What the form and frame bases do to the editing controls they own, for the
 * Qt widgets in use: line edits, plain and rich text edits, spin and date
 * edits, combo boxes and check boxes (and widgets derived from them).
 *
 * A form or frame owns the widgets below it except those inside a nested form
 * or frame, which owns them itself; the insides of composite widgets (a combo
 * box's line edit, a text edit's viewport) are not listed.
 */
namespace EditControls {

/// Widget property that keeps a control's content when its form is cleared.
inline constexpr char KeepOnClearProperty[] = "keepOnClear";

/// True for forms and frames, which own the widgets below them.
bool IsComponentOwner(const QObject *object);
/// The form or frame that owns `widget` (its nearest owning ancestor), or nullptr.
QWidget *OwnerOf(const QWidget *widget);
/// The widgets `owner` owns, nested forms and frames included but not their insides.
QList<QWidget *> OwnedWidgets(const QWidget *owner);
/**
 * Every widget below `root` that shows in root's window, at any depth: the
 * popups and other windows below it (a combo box's list, a date edit's
 * calendar) are left out with all they hold.
 */
QList<QWidget *> WidgetsInWindow(const QWidget *root);
/// A line edit, text edit, spin or date edit, combo box or check box.
bool IsEditControl(const QWidget *widget);

/**
 * Calls `changed` whenever the content of `control` changes, by the user or
 * by code (the loading guards of the bases decide what counts). Answers false
 * for a widget that is no editing control. The connection ends with `context`.
 */
bool ConnectChanged(QWidget *control, QObject *context, std::function<void()> changed);
/// Locks or unlocks the content; controls without a read-only state are disabled instead.
void SetReadOnly(QWidget *control, bool readOnly);
bool IsReadOnly(const QWidget *control);
/**
 * Gives `control` the palette `palette` unless it holds that palette already
 * (the same colours, set on the widget itself). QWidget::setPalette resolves
 * the palette against the widget's natural one before it finds nothing
 * changed, which costs more than the comparison when a form colours all its
 * controls on every record it shows.
 */
void SetPalette(QWidget *control, const QPalette &palette);
/// The background of the control's editing area.
void SetBackground(QWidget *control, const QColor &color);
/// The background of each control's editing area, as SetBackground() gives it one control at a time.
void SetBackgrounds(const QList<QWidget *> &controls, const QColor &color);
/**
 * Shows `text` in `edit` as QLineEdit::setText() does, and leaves an edit that
 * shows it already as setText() would leave it (not modified, no undo, the
 * cursor at the end, nothing selected) alone: setText() lays the same text out
 * again and tells assistive tools of a change, for every field of every record
 * a form loads.
 */
void ShowText(QLineEdit *edit, const QString &text);
/**
 * Gives `edit` the size of the text field it shows as its maximum length
 * (the field's size comes from its column's declaration); a field that is
 * missing, unsized or no text field leaves the edit as it is.
 */
void FitToField(QLineEdit *edit, const Field *field);
QColor Background(const QWidget *control);
/// The background of every editing control `owner` owns (check boxes aside).
void SetOwnedBackgrounds(const QWidget *owner, const QColor &color);
/// SetReadOnly() on every editing control `owner` owns.
void SetOwnedReadOnly(const QWidget *owner, bool readOnly);
/**
 * Colours an editable combo box for `caller` (a drop-down list keeps its
 * colour); any other control throws Exception "<caller class>.SetControlColor
 * does not support <control class>".
 */
void SetComboColor(const QObject *caller, const QColor &color, QWidget *control);

} // namespace EditControls
