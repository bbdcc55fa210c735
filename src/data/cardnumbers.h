#pragma once

#include <QList>
#include <QString>

#include <optional>

/**
 * Card numbers outside their enciphered column are only shown and stored
 * masked ("X" in place of hidden digits, the last four always kept); every
 * place that handles one goes through these routines. Nothing here logs or
 * keeps a number.
 */

/// A card type code and the two-digit number prefix that identifies it.
struct CardTypePrefix
{
    QString code;
    int prefix = 0;
};
using CardTypePrefixes = QList<CardTypePrefix>;

/**
 * The process-wide card type list, filled by the session's settings load.
 * Once set it is used in place of any list a caller passes to the masking
 * routines, even when it is empty. Safe to use from any thread.
 */
void SetCardTypeList(const CardTypePrefixes &types);
void ClearCardTypeList();
/// The list when one is set.
std::optional<CardTypePrefixes> CardTypeList();

/// The digits of a typed card number: leading non-digits skipped, blanks and
/// "-" between digits skipped, ending at any other character.
QString ExtractCardDigits(const QString &text);
/// Every digit of the text, in order.
QString ExtractDigits(const QString &text);

/// Where a card number sits in a text: the positions of its digits, first to last.
using CardNumberDigits = QList<qsizetype>;

/**
 * The card numbers a log or any free text may hold: every run of 13 to 19
 * digits (single blanks or "-" between them allowed) whole, and inside a
 * longer run (a number written straight before its expiry date, say) every
 * stretch of 13 to 19 digits that passes the Luhn check. Loggers hide all
 * but the last four digits of each.
 */
QList<CardNumberDigits> FindCardNumbers(const QString &text);

/// Luhn check of a number of at least 10 digits. With `allowZeroMasked`, a
/// number of at least 11 digits whose middle (between the first six and the
/// last four) is all "0" passes too: a number stored with its middle zeroed.
bool IsValidCardNumber(const QString &digits, bool allowZeroMasked);
/// Whether the text holds "-XXXX-", the mark of a masked number.
bool IsMaskedCardNumber(const QString &text);

/// "[type ]12-XXXX-3456"; empty for empty digits.
QString MaskWithTypeShort(const QString &digits, const CardTypePrefixes &cardTypes);
/// "[type] XXXXXXXXXXXX3456" (one "X" per hidden digit, at most 32); empty for empty digits.
QString MaskWithTypeLong(const QString &digits, const CardTypePrefixes &cardTypes);

/**
 * The display mask of a typed card number: a valid number gives the typed
 * short mask, another number its first four digits and "-XXXX". A text
 * already masked ("XXXX") or with fewer than 5 digits comes back unchanged.
 */
QString MaskCardNumber(const QString &text, const CardTypePrefixes &cardTypes);
/// As MaskCardNumber, without the type name.
QString MaskCardNumberShort(const QString &text);
/// A card number (isCC) as MaskCardNumber; any other account number as "XXXX-"
/// and the last four digits before its first "/".
QString MaskAccountNumber(const QString &numberStr, bool isCC, const CardTypePrefixes &cardTypes);
/// The text before the first "/" (where a stored card text carries its expiry
/// date); a masked text or one without "/" unchanged.
QString StripAfterSlash(const QString &text);
