#pragma once

#include <QChar>
#include <QString>

class TMoreFieldsCat;

/**
 * The rules of user-defined field values, without widgets: what each format
 * type admits, when a control counts as full, which key a control refuses and
 * how a value is repaired when the control is left. The adapter for Qt
 * controls lives in features/query/ui/morefieldinput.h.
 *
 * Format types: 1 "None" admits everything; 2 "Letters Only" A-Z, a-z;
 * 3 "Numbers Only" 0-9; 4 "Letters and Numbers Only" both; types 2 to 4 also
 * admit the blank, backspace (8) and control-V (22) and nothing above code
 * 255. Any other number admits everything.
 */

/// The translated name of a format type; any other number throws "<n> is an invalid More Field Format Type.".
QString MoreFieldFormatTypeName(int Type);
bool IsMoreFieldCharValid(int Type, QChar Ch);
/// Every character admitted; an empty value is valid.
bool IsMoreFieldTextValid(int Type, const QString &Value);

/// What the full rule and the key filter need to know of a control.
struct MoreFieldControlState
{
    enum class Kind {
        SingleValue, ///< an edit, an editable combo box, a check-list box holding one value
        ValueList,   ///< a check-list box holding comma-separated values
        Other,       ///< never full
    };
    Kind kind = Kind::Other;
    QString text;
    bool hasSelectedText = false;
    /// The control's own maximum length (SingleValue); 0 or less for none.
    int maxLength = 0;
};

/**
 * A control with no selection and a non-empty text is full when a single
 * value has exactly the control's maximum length (above 0), or a value list
 * holds a non-empty value of exactly `categoryMaxLength` characters (wherever
 * the caret stands).
 */
bool IsMoreFieldControlFull(const MoreFieldControlState &state, int categoryMaxLength);

/**
 * Whether a control tied to `cat` takes the typed character `key`: a comma
 * always in a value list; else a character the format type refuses is
 * refused, a control character is taken, anything else is refused when the
 * control is full.
 */
bool IsMoreFieldKeyAccepted(const TMoreFieldsCat &cat, const MoreFieldControlState &state, QChar key);

/// A value repaired on leaving its control; `refused` when the user should be told.
struct MoreFieldRepair
{
    QString text;
    bool refused = false;
};

/**
 * The repair of one value: a value the format type refuses becomes empty;
 * then, when `maxLength` is at least 1, a longer value is cut to it.
 */
MoreFieldRepair RepairMoreFieldText(int formatType, const QString &text, int maxLength);

/**
 * The repair of comma-separated values: each value the format type refuses
 * becomes empty and keeps its place; when `maxLength` is above 0 each longer
 * value is cut to it. "12,x4,12345" in Numbers Only with 3 gives "12,,123".
 */
QString RepairMoreFieldValueList(int formatType, const QString &text, int maxLength);
