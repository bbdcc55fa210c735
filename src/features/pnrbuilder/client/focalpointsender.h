#pragma once

#include "features/pnrbuilder/client/terminaldde.h"
#include "platform/exception.h"

#include <QStringList>

#include <optional>

class IConfirm;
class IPrompt;

/// A send to the Apollo/Galileo terminal that ended with an error; message() is its text.
class ESendApollo : public Exception
{
public:
    using Exception::Exception;
};

/**
 * Sends built entries to the Apollo/Galileo terminal: every entry is poked
 * into "Transmit", the terminal is waited for until its keyboard unlocks,
 * answers are read from "LastReceive" page by page ("MD") and an answer line
 * starting "INVLD " ends the send. Entries ending with "+" go together with
 * the entry after them (up to 180 characters); frequent-flyer entries go
 * last, each alone. Each step opens its own conversation.
 */
class FocalPointSender
{
public:
    FocalPointSender(TerminalDdeFactory dde, IConfirm &confirm, IPrompt &prompt);

    /// The terminal's DDE service ("GalileoIWS" or "SmartpointIWS").
    void setService(const QString &service) { m_service = service; }
    /// Whether steps are written to the merge log.
    void setLogEnabled(bool on) { m_logEnabled = on; }
    /// The system's APOLLOTIMEOUT: seconds to wait for the keyboard before asking; none or 0 means 30.
    void setTimeoutSeconds(std::optional<int> seconds) { m_timeoutSeconds = seconds; }

    /**
     * Sends `lines` (or, without them, `singleLine`); `reply` receives the
     * answer lines when given. False when a conversation could not be
     * linked; raises ESendApollo when the terminal rejects an entry or the
     * agent stops waiting.
     */
    bool Send(const QString &item, const QString &singleLine, const QStringList *lines, int maxLen,
              QStringList *reply);

    static bool IsFrequentFlyerEntry(const QString &entry);
    static bool IsBlankEntry(const QString &entry);
    /// The transmissions the non-frequent-flyer entries go in, each joined without separators.
    static QStringList GroupEntries(const QStringList &lines);

private:
    bool sendAllExceptFrequentFlyer(const QStringList &lines);
    bool sendLines(const QString &item, const QString &singleLine, const QStringList *lines, QStringList *reply);
    bool trySend(const QString &item, const QString &pending);
    void waitForLastTransmit();
    void waitForKeyboard();
    void readReply(QStringList &reply);
    QStringList readScreen();
    bool openConnection();
    void closeConnection();
    void log(const QString &message) const;

    TerminalDdeFactory m_factory;
    IConfirm &m_confirm;
    IPrompt &m_prompt;
    QString m_service = QStringLiteral("GalileoIWS");
    bool m_logEnabled = false;
    std::optional<int> m_timeoutSeconds;
    std::unique_ptr<ITerminalDde> m_dde;
    bool m_linked = false;
    QStringList m_lastSent;
};

namespace FocalPoint {
/// The process-wide attempts per series beyond the first; the first send sets it to 1.
int RetryCount();
} // namespace FocalPoint
