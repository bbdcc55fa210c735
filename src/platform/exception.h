#pragma once

#include <QString>

#include <exception>

/**
 * Base of every exception the program throws. It carries the text a user may
 * read and, apart from it, a detail for the log (an SQL code, a statement).
 */
class Exception : public std::exception
{
public:
    explicit Exception(QString message, QString detail = {});

    const QString &message() const noexcept { return m_message; }
    const QString &detail() const noexcept { return m_detail; }
    const char *what() const noexcept override;

private:
    QString m_message;
    QString m_detail;
    QByteArray m_what;
};

/// The user's text of any failure: the message of one of ours, else what() read as UTF-8.
QString messageOf(const std::exception &error);

/**
 * The silent end of an operation nobody waits for any more (its window was
 * closed meanwhile): it unwinds the callers and is shown to nobody.
 */
class AbortError : public Exception
{
public:
    using Exception::Exception;
};

/** A text could not be read as the number or date it should hold. */
class ConversionError : public Exception
{
public:
    using Exception::Exception;
};
