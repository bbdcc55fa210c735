#pragma once

#include <QString>
#include <QStringList>

class IConfirm;
class IEmulatorApi;

/// What the Teskar terminal connection needs from the workstation (GdsConnectionSettings); never logged.
struct TeskarTerminalConnection
{
    QString libraryName;
    QString accountCode;
    QString clientKey;
};

/**
 * Sends built entries to the agent's Teskar terminal through its programming
 * interface: load the library, connect (up to three tries), lock the
 * session, send each entry and read its answer, unlock, disconnect, free the
 * library. In one-transmission mode entries ending with "§" go together with
 * the next one. Errors are shown (IConfirm::showError) and, with the merge
 * log on, written to it.
 */
class TeskarTerminalSender
{
public:
    TeskarTerminalSender(TeskarTerminalConnection connection, IConfirm &confirm);

    void setLogEnabled(bool on) { m_logEnabled = on; }
    /// The settling pause before unlocking and before disconnecting; 1000 ms unless set.
    void setPauseMilliseconds(int ms) { m_pauseMs = ms; }

    /**
     * False when the interface is unavailable, the terminal asks to sign in
     * or the disconnect fails. A library lacking one of its functions raises
     * Exception "Unable to GetProcAddress for <name>".
     */
    bool Send(const QStringList &lines, bool oneTransmission);

    static QString CompanyName() { return QStringLiteral("VELOR, INC."); }
    static QString ProductName() { return QStringLiteral("Kestrovane"); }
    /// The four-paragraph text shown when the interface cannot be reached.
    static QString UnavailableText();

private:
    bool connect(IEmulatorApi &api, int &code);
    bool exchange(IEmulatorApi &api, const QStringList &lines, bool oneTransmission);
    /// Sends `pending`; false when the terminal did not take it. `answer` receives the terminal's answer.
    bool sendOne(IEmulatorApi &api, const QString &pending, QString &answer);
    void log(const QString &message, bool isError = false);
    void pause() const;

    TeskarTerminalConnection m_connection;
    IConfirm &m_confirm;
    bool m_logEnabled = false;
    int m_pauseMs = 1000;
};
