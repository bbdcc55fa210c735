/*
 * Keeps one process-wide converter behind a mutex and hands out copies, so a caller runs its copy
 * without holding the lock.
 */
#include "features/query/client/managermemotext.h"

#include <mutex>

namespace {

std::mutex &converterMutex()
{
    static std::mutex mutex;
    return mutex;
}

ManagerMemoText::Converter &registeredConverter()
{
    static ManagerMemoText::Converter converter;
    return converter;
}

} // namespace

namespace ManagerMemoText {

void SetDefaultConverter(Converter converter)
{
    std::lock_guard lock(converterMutex());
    registeredConverter() = std::move(converter);
}

Converter DefaultConverter()
{
    std::lock_guard lock(converterMutex());
    // A std::function that was never set, or was set empty, tests false and gives way to
    // PlainText.
    if (registeredConverter())
        return registeredConverter();
    return PlainText;
}

QString PlainText(const QByteArray &stored)
{
    return QString::fromUtf8(stored);
}

} // namespace ManagerMemoText
