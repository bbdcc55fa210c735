#pragma once

#include <QLocale>

/// Makes `locale` the default for its lifetime, as a user's regional settings would, and restores the one before.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale m_previous;
};
