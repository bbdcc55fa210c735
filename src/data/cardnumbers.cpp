/*
 * Recognises card numbers in text and turns card and account numbers into forms that show only a
 * few digits. The masking functions first reduce the text to digits, then choose a mask by whether
 * IsValidCardNumber accepts them. Card type codes come from one process-wide list guarded by a
 * mutex, or from the caller's list while none is set. FindCardNumbers works apart from the masks
 * and reports digit positions instead of changed text.
 */
#include "data/cardnumbers.h"

#include "data/cardciphercore.h"

#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace {

constexpr int MinCardDigits = 10;
constexpr int MinZeroMaskedDigits = 11;
// A text with fewer digits than this is not taken for a card number at all.
constexpr int MinMaskDigits = 5;
constexpr qsizetype MaxLongMaskX = 32;
constexpr qsizetype MinLoggedCardDigits = 13;
constexpr qsizetype MaxLoggedCardDigits = 19;

struct GlobalCardTypes
{
    std::mutex mutex;
    // Unset and empty differ: an empty list that was set still replaces the caller's list, so no
    // code is found.
    std::optional<CardTypePrefixes> types;
};

GlobalCardTypes &globalCardTypes()
{
    static GlobalCardTypes global;
    return global;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString lastFour(const QString &digits)
{
    return digits.right(4);
}

// The code of the card type whose prefix matches the first two digits, empty when none.
QString cardTypeCode(const QString &digits, const CardTypePrefixes &callerTypes)
{
    bool ok = false;
    // The prefix is compared as a number, so "41" matches 41 and "05" matches 5. Empty text fails
    // the conversion and gets no code.
    const int prefix = digits.left(2).toInt(&ok);
    if (!ok)
        return {};

    GlobalCardTypes &global = globalCardTypes();
    // The lock is held through the search because types may refer to the shared list, which
    // SetCardTypeList could replace meanwhile.
    std::lock_guard lock(global.mutex);
    const CardTypePrefixes &types = global.types ? *global.types : callerTypes;
    for (const CardTypePrefix &type : types) {
        if (type.prefix == prefix)
            return type.code;
    }
    return {};
}

// The digits the display masks work on, empty when the text stays as typed.
QString digitsToMask(const QString &text)
{
    const QString cardDigits = ExtractCardDigits(text);
    if (cardDigits.size() >= MinMaskDigits)
        return cardDigits;
    // Groups joined by another separator ("4111.1111.1111.1111") end the card reading after
    // the first group; the text must not come back whole with the full number in it.
    const QString allDigits = ExtractDigits(text);
    return allDigits.size() >= MinMaskDigits ? allDigits : QString();
}

QString shortMask(const QString &digits)
{
    // "4111111111111111" becomes "41-XXXX-1111".
    return digits.left(2) + QLatin1String("-XXXX-") + lastFour(digits);
}

QString maskCardNumber(const QString &text, bool withType, const CardTypePrefixes &cardTypes)
{
    // Text that already carries a mask is returned as it is, so masking twice changes nothing.
    if (text.contains(QLatin1String("XXXX")))
        return text;
    const QString digits = digitsToMask(text);
    if (digits.isEmpty())
        return text;
    if (IsValidCardNumber(digits, true))
        return withType ? MaskWithTypeShort(digits, cardTypes) : shortMask(digits);
    // Digits that fail the card check show only their start: the nine digits "123456789" become
    // "1234-XXXX".
    return digits.left(4) + QLatin1String("-XXXX");
}

} // namespace

void SetCardTypeList(const CardTypePrefixes &types)
{
    GlobalCardTypes &global = globalCardTypes();
    std::lock_guard lock(global.mutex);
    global.types = types;
}

void ClearCardTypeList()
{
    GlobalCardTypes &global = globalCardTypes();
    std::lock_guard lock(global.mutex);
    // From here on cardTypeCode uses the list each caller passes.
    global.types.reset();
}

std::optional<CardTypePrefixes> CardTypeList()
{
    GlobalCardTypes &global = globalCardTypes();
    std::lock_guard lock(global.mutex);
    // The copy is made before the lock is released, so the caller can use it without locking.
    return global.types;
}

QString ExtractCardDigits(const QString &text)
{
    // The view borrows the string's own UTF-16 data without copying, so it must not outlive text.
    const std::u16string_view chars(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
    return QString::fromStdU16String(CardCipherCore::extractCardDigits(chars));
}

QString ExtractDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    return digits;
}

QList<CardNumberDigits> FindCardNumbers(const QString &text)
{
    // Matches 13 or more digits with at most one blank or hyphen between neighbours. The closing
    // lookahead stops the pattern from settling for a shorter part of a longer run.
    static const QRegularExpression digitRun(QStringLiteral("(?<!\\d)\\d(?:[ -]?\\d){12,}(?![ -]?\\d)"));
    QList<CardNumberDigits> found;
    QRegularExpressionMatchIterator it = digitRun.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        CardNumberDigits run;
        for (qsizetype i = match.capturedStart(); i < match.capturedEnd(); ++i) {
            // Positions in the original text are kept, not the digits, so separators inside a
            // number are left out of the result.
            if (isAsciiDigit(text.at(i)))
                run << i;
        }
        // A run of 13 to 19 digits is reported whole, without a Luhn check; only longer runs are
        // searched for numbers inside them.
        if (run.size() <= MaxLoggedCardDigits) {
            found << run;
            continue;
        }
        // Character i of this string is the one at position run[i], so from and length apply to
        // both.
        QString digits;
        for (qsizetype at : run)
            digits += text.at(at);
        // The usual lengths first, so that a number and the expiry after it split where they join.
        static constexpr int Lengths[] = {16, 15, 19, 18, 17, 14, 13};
        // Take 20 digits, a valid 16-digit number and a four-digit expiry: length 16 matches at 0,
        // from becomes 16, and the loop ends because fewer than 13 digits remain.
        for (qsizetype from = 0; from + MinLoggedCardDigits <= run.size();) {
            int taken = 0;
            for (int length : Lengths) {
                if (from + length <= run.size() && IsValidCardNumber(digits.mid(from, length), false)) {
                    taken = length;
                    break;
                }
            }
            if (taken == 0) {
                // No length fits at this digit, so the search starts again one digit further on.
                ++from;
                continue;
            }
            found << run.mid(from, taken);
            from += taken;
        }
    }
    return found;
}

bool IsValidCardNumber(const QString &digits, bool allowZeroMasked)
{
    const qsizetype length = digits.size();
    // The digit test must come before the Luhn sum, which subtracts '0' from each character
    // unchecked.
    if (length < MinCardDigits || !std::all_of(digits.cbegin(), digits.cend(), isAsciiDigit))
        return false;

    // "4111110000001111" is accepted here whatever its Luhn sum. The minimum of 11 guarantees at
    // least one middle digit; with 10 the middle would be empty and the test below would hold for
    // every number.
    if (allowZeroMasked && length >= MinZeroMaskedDigits) {
        // Positions 7 to length-4 (1-based): everything between the first six and the last four.
        const QStringView middle = QStringView(digits).mid(6, length - 10);
        if (std::all_of(middle.cbegin(), middle.cend(), [](QChar c) { return c == u'0'; }))
            return true;
    }

    return CardCipherCore::passesLuhn(
        std::u16string_view(reinterpret_cast<const char16_t *>(digits.utf16()), std::size_t(length)));
}

bool IsMaskedCardNumber(const QString &text)
{
    // Recognises the short form "41-XXXX-1111", but not "4111-XXXX" or the long form, which lack a
    // hyphen on both sides.
    return text.contains(QLatin1String("-XXXX-"));
}

QString MaskWithTypeShort(const QString &digits, const CardTypePrefixes &cardTypes)
{
    if (digits.isEmpty())
        return {};
    QString mask = cardTypeCode(digits, cardTypes);
    // The blank is added only after a code, so a number of unknown type starts directly with its
    // digits.
    if (!mask.isEmpty())
        mask += u' ';
    return mask + shortMask(digits);
}

QString MaskWithTypeLong(const QString &digits, const CardTypePrefixes &cardTypes)
{
    if (digits.isEmpty())
        return {};
    // Sixteen digits give 12 X and forty give 32, the upper limit. The lower bound keeps the count
    // from going negative for fewer than four digits.
    const qsizetype hidden = std::clamp<qsizetype>(digits.size() - 4, 0, MaxLongMaskX);
    return cardTypeCode(digits, cardTypes) + u' ' + QString(hidden, u'X') + lastFour(digits);
}

QString MaskCardNumber(const QString &text, const CardTypePrefixes &cardTypes)
{
    return maskCardNumber(text, true, cardTypes);
}

QString MaskCardNumberShort(const QString &text)
{
    if (text.isEmpty())
        return {};
    return maskCardNumber(text, false, {});
}

QString MaskAccountNumber(const QString &numberStr, bool isCC, const CardTypePrefixes &cardTypes)
{
    if (numberStr.contains(QLatin1String("XXXX")))
        return numberStr;
    if (isCC)
        return MaskCardNumber(numberStr, cardTypes);

    // What follows the slash is dropped before digits are collected, so "123456789/555" gives
    // "XXXX-6789" and not the last digits of the second part.
    const QString beforeSlash = numberStr.section(u'/', 0, 0);
    const QString digits = ExtractDigits(beforeSlash);
    if (digits.isEmpty())
        return beforeSlash;
    return QLatin1String("XXXX-") + lastFour(digits);
}

QString StripAfterSlash(const QString &text)
{
    if (text.contains(QLatin1String("XXXX")))
        return text;
    // "123/456" gives "123", and a text starting with the slash gives an empty one.
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? text : text.left(slash);
}
