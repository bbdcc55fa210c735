#include "data/numberformat.h"

#include <QLocale>

QString FormatScaled(qint64 scaled, int decimals)
{
    const QLocale locale;
    const bool negative = scaled < 0;
    // Work on the unsigned magnitude so that the most negative value formats too.
    quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    quint64 divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    const quint64 whole = magnitude / divisor;
    const quint64 fraction = magnitude % divisor;

    const QString digits = QString::number(whole);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += locale.groupSeparator();
        grouped += digits.at(i);
    }

    QString text;
    if (negative)
        text += locale.negativeSign();
    text += grouped;
    if (decimals > 0)
        text += locale.decimalPoint() + QStringLiteral("%1").arg(fraction, decimals, 10, QChar(u'0'));
    return text;
}

QString FormatCents(qint64 amount)
{
    return FormatScaled(amount, 2);
}

std::optional<Currency> ReadCurrency(const QString &text)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QString minus = locale.negativeSign();
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        // The decimal separator first: where the group separator is a point, a point groups.
        if (!point.isEmpty() && rest.startsWith(point)) {
            plain += u'.';
            i += point.size();
        } else if (!group.isEmpty() && rest.startsWith(group)) {
            i += group.size();
        } else if (!minus.isEmpty() && rest.startsWith(minus)) {
            plain += u'-';
            i += minus.size();
        } else if (text.at(i).isSpace()) {
            ++i;
        } else {
            plain += text.at(i);
            ++i;
        }
    }
    bool ok = false;
    const Currency value = Currency::fromString(plain, &ok);
    return ok ? std::optional(value) : std::nullopt;
}
