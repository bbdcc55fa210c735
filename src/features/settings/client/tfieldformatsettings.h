#pragma once

#include <QString>

class IConfirm;

/// What an ID field admits; the numbers are those FormatType holds.
enum TFieldFormatType { fftNone, fftAlphaNumeric, fftAlphaOnly, fftNumericOnly };

/**
 * The format of an ID field (profile or traveler ID), stored as one text:
 * type code ("", "AN", "A" or "N"), ";", the maximum length, ";", the format.
 *
 * Letters and Numbers Only admits 0-9 and upper-case A-Z; Letters Only A-Z
 * and a-z; Numbers Only 0-9; none of them a blank, a control character or
 * anything above code 255. None admits everything.
 */
class TFieldFormatSettings
{
public:
    /// A TFieldFormatType: 0 any characters, 1 letters and digits, 2 letters, 3 digits.
    int FormatType = fftNone;
    int MaxLength = 80;
    /// Kept and written back; no check reads it.
    QString Format;

    /// Raises Exception "FormatType (n) is unknown" for a type outside 0 to 3.
    QString GetAsString() const;
    /**
     * Never raises. The code before the first ";" gives the type (an unknown
     * or missing code: none); of the rest, the text before its ";" is the
     * maximum length (80 when it is no number or the rest has no ";") and the
     * text after it (else the whole rest) the format. A text without any ";"
     * is all format.
     */
    void SetAsString(const QString &text);

    /**
     * Empty when every character of `Value` is admitted and it is at most
     * MaxLength long (an empty value always passes); else the rule text,
     * "Format Type: <type name>" CR LF "Max Length: <MaxLength>" CR LF, which
     * states the rules rather than which one failed.
     */
    QString GetValidateStr(const QString &Value) const;
    /**
     * True when `Value` passes. When it does not and `ShowMessage` is set,
     * first shows "<Name> Formatting" (trimmed), CR LF and the rule text in
     * an error box through `confirm`.
     */
    bool Validate(const QString &Name, const QString &Value, bool ShowMessage, IConfirm &confirm) const;
};
