#include "features/profiles/ui/cardexpiryedit.h"

#include "data/worddate.h"

#include <QRegularExpression>

namespace {

int yearOf(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() == 4)
        return year;
    return year >= 80 ? 1900 + year : 2000 + year;
}

std::optional<QDate> lastDayOf(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return std::nullopt;
    return QDate(year, month, first.daysInMonth());
}

} // namespace

std::optional<QDate> CardExpiryFromText(const QString &text, int order)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDate();
    static const QRegularExpression monthYear(QStringLiteral(R"(^(\d{1,2})\s*[/.\-\s]\s*(\d{2}|\d{4})$)"));
    static const QRegularExpression packedMonthYear(QStringLiteral(R"(^(\d{2})(\d{2})$)"));
    static const QRegularExpression yearMonth(QStringLiteral(R"(^(\d{4})\s*[/.\-]\s*(\d{1,2})$)"));
    static const QRegularExpression isoDate(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));

    for (const QRegularExpression *form : {&monthYear, &packedMonthYear}) {
        const QRegularExpressionMatch match = form->match(typed);
        const int month = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (month >= 1 && month <= 12)
            return lastDayOf(yearOf(match.captured(2)), month);
    }
    if (const QRegularExpressionMatch match = yearMonth.match(typed); match.hasMatch())
        return lastDayOf(match.captured(1).toInt(), match.captured(2).toInt());
    if (const QRegularExpressionMatch match = isoDate.match(typed); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    // Anything else (a whole date in the user's order, a day and month name, "=" expressions) as any date edit reads it.
    return TextToFullDate(typed, order);
}

CardExpiryEdit::CardExpiryEdit(QWidget *parent)
    : TVlDateEdit(parent)
{
}

QString CardExpiryEdit::ExpectedForm() const
{
    return tr("MM/YYYY or %1").arg(TVlDateEdit::ExpectedForm());
}

std::optional<QDate> CardExpiryEdit::DateOfText(const QString &text) const
{
    return CardExpiryFromText(text, EntryOrder());
}
