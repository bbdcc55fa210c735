#pragma once

class DataSet;
class Field;
class QComboBox;
class QSpinBox;
class QString;

/**
 * The format-type list of the category dialogs: "None" (1), "Letters Only"
 * (2), "Numbers Only" (3) and "Letters and Numbers Only" (4), each item
 * carrying its number, the value stored in FORMATTYPE.
 */
namespace CategoryFormatTypes {

/// The longest value a category admits; its MAXLENGTH stores it as 0.
inline constexpr int FullLength = 80;

/// Fills `list` with the four format types, in that order.
void Fill(QComboBox *list);
/// The dialogs' format list "cmbFormatType", filled.
QComboBox *NewFormatList();
/// The dialogs' length box "edtMaxLength", from 1 to the full length and at it.
QSpinBox *NewLengthBox();
/// Selects the item carrying `formatType`; none (index -1) when no item does.
void Select(QComboBox *list, int formatType);
/// The number of the selected item; 0 when none is selected.
int Selected(const QComboBox *list);

/// A grid's text of FORMATTYPE: the format's name, empty for null; a number no format has shows the message
/// that says so.
void FormatTypeText(const Field &sender, QString &text, bool displayText);
/// A grid's text of MAXLENGTH: the length, 80 for 0 or null.
void MaxLengthText(const Field &sender, QString &text, bool displayText);
/// Gives a cached dataset's columns back as a window found them: every one shown, none with a text handler.
void ReleaseColumns(DataSet &rows);

} // namespace CategoryFormatTypes
