#pragma once

#include <QString>

/**
 * The format of an ID field (profile or traveler ID), stored as one text:
 * type code ("", "AN", "A" or "N"), ";", the maximum length, ";", the format.
 */
class TFieldFormatSettings
{
public:
    /// 0 any characters, 1 letters and digits, 2 letters, 3 digits.
    int FormatType = 0;
    int MaxLength = 80;
    QString Format;

    /// Raises Exception "FormatType (n) is unknown" for a type outside 0 to 3.
    QString GetAsString() const;
    /// Never raises: an unknown type code reads as 0, a length that is no
    /// number as 80.
    void SetAsString(const QString &text);
};
