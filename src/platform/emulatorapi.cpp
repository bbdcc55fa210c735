#include "platform/emulatorapi.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QLibrary>

#include <array>

namespace {

using LockCallback = int (*)();

int teskarLockCallback()
{
    return 0;
}

constexpr int ReceiveBufferSize = 512000;

/// Every function the library must offer, in the order they are looked up.
constexpr std::array<const char *, 19> FunctionNames{
    "clientConnect",
    "clientDisconnect",
    "getApiState",
    "configureLogging",
    "setLoggingLevel",
    "beginTeskarTrafficListener_stdcall",
    "endTeskarTrafficListener_stdcall",
    "sendCommandToHost",
    "sendCommandToHost1",
    "sendCommandToHost2",
    "sendCommandToEmulator",
    "sendMessageToEmulator",
    "lockSession",
    "unlockSession",
    "sendMsg",
    "receiveMsg",
    "sendReceiveMsg",
    "registerTeskarMarkup_stdcall",
    "unRegisterTeskarMarkup",
};

bool s_loaded = false;

} // namespace

struct EmulatorLibrary::Functions
{
    QLibrary library;
    using ConnectFunction = int (*)(const char *, const char *, const char *, const char *, const char *, int, int,
                                    int *);
    ConnectFunction clientConnect = nullptr;
    int (*clientDisconnect)() = nullptr;
    int (*configureLogging)(const char *, int) = nullptr;
    int (*lockSession)(LockCallback) = nullptr;
    int (*unlockSession)(LockCallback) = nullptr;
    int (*sendMsg)(const char *, int) = nullptr;
    int (*receiveMsg)(char *, int, int *, char *, char *, int) = nullptr;
};

EmulatorLibrary::EmulatorLibrary()
    : m_functions(std::make_unique<Functions>())
{
}

EmulatorLibrary::~EmulatorLibrary()
{
    m_functions->library.unload();
    s_loaded = false;
}

bool EmulatorLibrary::IsLoaded()
{
    return s_loaded;
}

std::unique_ptr<EmulatorLibrary> EmulatorLibrary::Load(const QString &libraryName)
{
    if (s_loaded)
        return nullptr;
    std::unique_ptr<EmulatorLibrary> api(new EmulatorLibrary);
    Functions &f = *api->m_functions;
    f.library.setFileName(libraryName);
    if (!f.library.load())
        return nullptr;
    s_loaded = true;
    for (const char *name : FunctionNames)
        if (!f.library.resolve(name))
            throw Exception(QCoreApplication::translate("EmulatorLibrary", "Unable to GetProcAddress for ")
                            + QLatin1String(name));
    f.clientConnect = reinterpret_cast<decltype(f.clientConnect)>(f.library.resolve("clientConnect"));
    f.clientDisconnect = reinterpret_cast<decltype(f.clientDisconnect)>(f.library.resolve("clientDisconnect"));
    f.configureLogging = reinterpret_cast<decltype(f.configureLogging)>(f.library.resolve("configureLogging"));
    f.lockSession = reinterpret_cast<decltype(f.lockSession)>(f.library.resolve("lockSession"));
    f.unlockSession = reinterpret_cast<decltype(f.unlockSession)>(f.library.resolve("unlockSession"));
    f.sendMsg = reinterpret_cast<decltype(f.sendMsg)>(f.library.resolve("sendMsg"));
    f.receiveMsg = reinterpret_cast<decltype(f.receiveMsg)>(f.library.resolve("receiveMsg"));
    return api;
}

int EmulatorLibrary::configureLogging(const QByteArray &logPath, int level)
{
    return m_functions->configureLogging(logPath.constData(), level);
}

int EmulatorLibrary::clientConnect(const QByteArray &company, const QByteArray &account, const QByteArray &product,
                                   const QByteArray &version, const QByteArray &clientKey, int keyLength)
{
    int unused = 0;
    return m_functions->clientConnect(company.constData(), account.constData(), product.constData(),
                                      version.constData(), clientKey.constData(), keyLength, 0, &unused);
}

int EmulatorLibrary::lockSession()
{
    return m_functions->lockSession(&teskarLockCallback);
}

int EmulatorLibrary::sendMsg(const QByteArray &text)
{
    return m_functions->sendMsg(text.constData(), int(text.size()));
}

int EmulatorLibrary::receiveMsg(QByteArray &answer, int timeoutMs)
{
    QByteArray buffer(ReceiveBufferSize, '\0');
    int length = 0;
    char first[2] = {};
    char second[2] = {};
    const int code = m_functions->receiveMsg(buffer.data(), ReceiveBufferSize, &length, first, second, timeoutMs);
    // The answer is a zero-terminated text; a library that fills the whole buffer still ends within it.
    buffer[ReceiveBufferSize - 1] = '\0';
    answer = QByteArray(buffer.constData());
    return code;
}

int EmulatorLibrary::unlockSession()
{
    return m_functions->unlockSession(&teskarLockCallback);
}

int EmulatorLibrary::clientDisconnect()
{
    return m_functions->clientDisconnect();
}
