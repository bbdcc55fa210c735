#pragma once

#include <QColor>

#include <functional>

class QComboBox;
class QWidget;
class TKSEnvironment;

/**
 * Routines the record editors and filter frames use to apply field rules to
 * their input controls: a text length limit, read-only mode with the
 * workstation's colours, enabling a whole control tree, and picking the list
 * item that matches a combo's typed text.
 *
 * Read-only follows one of two patterns per control class. Enabled pattern:
 * the control is disabled. ReadOnly pattern: its text is locked. Either way
 * the control leaves the tab order (focus policy) and takes ReadOnlyColor, or
 * UnchangedColor when it becomes editable again; asking for the state a
 * control is already in changes nothing.
 */
namespace ManditoryFieldGUIFuncs {

/**
 * Limits the text of a line edit (cutting a longer text first) or of a combo
 * box (its text stays); any other control throws Exception "SetTextCompLength:
 * Class not supported <class>  (located <owner class>.<name>)", the part in
 * brackets only when the control has an owning form or frame.
 */
void SetTextCompLength(QWidget *control, int maxLength);

/**
 * Switches `control` with the routine of the first class of the dispatch
 * table it is or descends from: date edit, check-list drop-downs, plain combo
 * box, Raize-style combo box (TVlComboBox and TSmartCapCombo and their
 * descendants), Raize-style edit (the button and number edits), plain line
 * edit. Rows registered by controls built elsewhere are asked first. A
 * control of no listed class throws Exception "Error: Unknown component.
 * Unable to set component to readonly.".
 */
void SetControlReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);

/// A row of the dispatch table: answers true when it handled the control.
using ReadOnlyRoutine = std::function<bool(QWidget *control, bool readOnly, const TKSEnvironment &environment)>;
/// Adds a row that SetControlReadOnly() asks before the built-in rows.
void RegisterReadOnlyRoutine(ReadOnlyRoutine routine);

// The per-class routines, for callers that know the class.
void SetDateEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetComboCheckListReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetCheckListReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
/// Read-only leaves the combo's colour and sets only the colour it shows while disabled.
void SetRzComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetLookupComboReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
/// An invalid `color` means the environment's colour.
void SetRzEditReadOnly(QWidget *control, bool readOnly, const QColor &color, const TKSEnvironment &environment);
void SetEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetNumEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);
void SetDecimalEditReadOnly(QWidget *control, bool readOnly, const TKSEnvironment &environment);

/// Enables `control`, then each child: a form or frame recursively, any other child directly.
void SetControlTreeEnabled(QWidget *control, bool enabled);

/**
 * The exit handler of editable plain combo boxes with completion (and no
 * "autoDropDown" property set): a typed text found in the items (ignoring
 * case) takes the item's spelling, firing a change unless `noChangeEvent`;
 * a text not found stays as typed and fires nothing. Other combos are left alone.
 */
void SelectComboItemByText(QComboBox *combo, bool noChangeEvent);

} // namespace ManditoryFieldGUIFuncs
