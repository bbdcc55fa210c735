#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

struct TPnrProvider;

/**
 * The shared text routines every PNR reader uses: texts from the codes of a
 * reservation system, names, phones and amounts as the res card keeps them.
 * The vendor and res card routines of the importers are in
 * features/pnrimport/client/pnrimportfuncs.h.
 */
namespace PNRImportFuncs {

/// The integer of the text as QStringView::toInt reads it, read here when it is up to nine plain digits.
inline int TextInt(QStringView text, bool *ok = nullptr)
{
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if (std::all_of(text.begin(), text.end(), digit)) {
            for (const QChar c : text)
                value = value * 10 + (c.unicode() - u'0');
            if (ok)
                *ok = true;
            return value;
        }
    }
    return text.toInt(ok);
}

/// The text without the blanks around it; a text without any is given back as it is, without the general routine.
inline QStringView TrimmedView(QStringView text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
}

/// TextInt of the text without the blanks around it.
inline int TrimmedInt(QStringView text, bool *ok = nullptr)
{
    return TextInt(TrimmedView(text), ok);
}

/**
 * A monthly rate over `days` days, in the rate's own unit: each whole month of
 * 30 days at the rate, each day left at a thirtieth of it rounded to a whole
 * unit, halves to even (15.15 a month is 0.50 a day, not 0.51).
 */
qint64 MonthlyRateOverDays(qint64 monthlyRate, qint64 days);

/// Removes one courtesy title (" MR", " MRS", " DR" ...) from the end of a name; case-sensitive.
QString RemoveTrailingTitle(const QString &text);
/// Only the digits, blanks, "(", ")" and "+" of the text, in their order.
QString CleanPhoneNumber(const QString &text);
/// "First Class", "Business Class" or "Economy" from the first letter of a booking class; empty otherwise.
QString ClassOfServiceText(const QString &code);
/// Category and description of a car from its four-letter type code ("ICAR").
void SetCarTypeTexts(const QString &code, TPnrProvider &provider);
/// Category and description of a hotel room from its code ("A1K").
void SetHotelRoomTexts(const QString &code, TPnrProvider &provider);
/// 1 to 12 for "JAN" to "DEC" (blanks and case ignored); raises "M is not valid" for anything else.
int MonthFromAbbreviation(const QString &text);
/// The tax code list with a comma at its end ("GST" gives "GST,", empty gives ",").
QString TaxCodeList(const QString &codes);

/// How a decimal text becomes whole hundredths.
enum class DecimalRounding { Truncate, HalfAwayFromZero };
/**
 * A decimal text ("123.45", "-7.5", "12.345", blanks around it allowed) as a
 * whole number of 10^-`places` units, by integer arithmetic on its digits:
 * places 2 gives hundredths, 0 whole units. False when the text is no
 * decimal number (an empty one neither) or above a billion units; `value`
 * then stays untouched.
 */
bool DecimalToScaled(const QString &text, DecimalRounding rounding, qint64 &value, int places = 2);
/// DecimalToScaled in hundredths; 0 when the text is no decimal number.
qint64 HundredthsOrZero(const QString &text, DecimalRounding rounding);
/// The characters `from` (counted from 1) to `from` + `count` - 1 of `line`; what lies past its end reads as empty.
QString Columns(const QString &line, int from, int count);
/// Columns as a view into `line`.
inline QStringView ColumnsView(QStringView line, int from, int count)
{
    if (from < 1 || count <= 0 || from > line.size())
        return {};
    return line.mid(from - 1, std::min<qsizetype>(count, line.size() - from + 1));
}

/// Appends a segment running from StartDate/StartTime to EndDate/EndTime of the provider, as wall-clock
/// date-times (Qt::UTC holding the fields, no zone applied).
void AddProviderSegment(TPnrProvider &provider);

} // namespace PNRImportFuncs
