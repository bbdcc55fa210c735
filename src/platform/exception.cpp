#include "platform/exception.h"

Exception::Exception(QString message, QString detail)
    : m_message(std::move(message))
    , m_detail(std::move(detail))
    , m_what(m_message.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return m_what.constData();
}

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}
