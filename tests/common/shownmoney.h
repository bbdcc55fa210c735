#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

/// An amount written as "1,234.50" as the program shows it in the current locale.
inline QString shownMoney(const char *english)
{
    const QLocale locale;
    QString shown;
    for (const char *c = english; *c; ++c)
        shown += *c == ',' ? locale.groupSeparator() : *c == '.' ? locale.decimalPoint() : QString(QChar::fromLatin1(*c));
    return shown;
}

/// The same amount as a user types it: no grouping, the locale's decimal separator.
inline QString typedMoney(const char *english)
{
    return shownMoney(english).remove(QLocale().groupSeparator());
}
