#pragma once

#include "remote/remotewire.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include <optional>
#include <utility>

/**
 * The positional arguments of one remote call, read by declared type. A
 * missing argument or one of the wrong JSON type raises Exception naming the
 * method and the position, so a client learns what it sent wrong.
 */
class RemoteArguments
{
public:
    RemoteArguments(QString moduleMethod, QJsonArray args);

    qsizetype count() const { return m_args.size(); }
    /// Raises unless between `minimum` and `maximum` arguments were sent.
    void expectCount(qsizetype minimum, qsizetype maximum) const;
    void expectCount(qsizetype exactly) const { expectCount(exactly, exactly); }

    QString text(qsizetype index) const;
    /// The text, or `fallback` when the argument was not sent.
    QString textOr(qsizetype index, const QString &fallback) const;
    qint32 int32(qsizetype index) const;
    qint64 int64(qsizetype index) const;
    bool boolean(qsizetype index) const;
    QDateTime dateTime(qsizetype index) const;

    /**
     * The argument at `index` in the C++ form `T` (RemoteWire). An argument
     * the caller left out reads as `absent` (JSON text) when that is given.
     */
    template <typename T>
    T value(qsizetype index, const char *absent = nullptr) const
    {
        const QJsonValue sent = index >= m_args.size() && absent ? absentValue(absent) : at(index);
        const char *expected = "";
        std::optional<T> read = RemoteWire<T>::fromChannel(sent, expected);
        if (!read)
            wrongType(index, expected);
        return std::move(*read);
    }

private:
    static QJsonValue absentValue(const char *absent);
    [[noreturn]] void wrongType(qsizetype index, const char *expected) const;
    QJsonValue at(qsizetype index) const;

    QString m_moduleMethod;
    QJsonArray m_args;
};
