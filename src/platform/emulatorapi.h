#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

/**
 * The Teskar terminal programming interface of the agent's desktop: a
 * library of 19 C-convention functions, texts in the Windows-1252 code page.
 * The maker ships it for Windows only ("EMUAPI.DLL"); elsewhere, or when the
 * library named by the workstation's setting cannot be loaded, there is none.
 */
class IEmulatorApi
{
public:
    virtual ~IEmulatorApi() = default;
    virtual int configureLogging(const QByteArray &logPath, int level) = 0;
    /// 0 connected, 3 the interface is not available, other codes an error.
    virtual int clientConnect(const QByteArray &company, const QByteArray &account, const QByteArray &product,
                              const QByteArray &version, const QByteArray &clientKey, int keyLength) = 0;
    /// 5001 locked.
    virtual int lockSession() = 0;
    /// 5021 sent.
    virtual int sendMsg(const QByteArray &text) = 0;
    /// 5031 received; `answer` then holds the text the terminal answered.
    virtual int receiveMsg(QByteArray &answer, int timeoutMs) = 0;
    /// 5011 unlocked.
    virtual int unlockSession() = 0;
    /// 0 disconnected.
    virtual int clientDisconnect() = 0;
};

/**
 * The loaded library. One load at a time in the process: while one lives,
 * Load answers none. Destroying it frees the library.
 */
class EmulatorLibrary final : public IEmulatorApi
{
public:
    ~EmulatorLibrary() override;

    /**
     * Loads `libraryName` and looks up all 19 functions. None when a library
     * is loaded already or this one cannot be loaded; raises Exception
     * "Unable to GetProcAddress for <name>", the library freed, when a
     * function is missing.
     */
    static std::unique_ptr<EmulatorLibrary> Load(const QString &libraryName);
    static bool IsLoaded();
    /// The default library name when the workstation names none.
    static QString DefaultLibraryName() { return QStringLiteral("EMUAPI.DLL"); }

    int configureLogging(const QByteArray &logPath, int level) override;
    int clientConnect(const QByteArray &company, const QByteArray &account, const QByteArray &product,
                      const QByteArray &version, const QByteArray &clientKey, int keyLength) override;
    int lockSession() override;
    int sendMsg(const QByteArray &text) override;
    int receiveMsg(QByteArray &answer, int timeoutMs) override;
    int unlockSession() override;
    int clientDisconnect() override;

    struct Functions;

private:
    EmulatorLibrary();

    std::unique_ptr<Functions> m_functions;
};
