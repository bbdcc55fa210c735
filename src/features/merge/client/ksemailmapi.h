#pragma once

#include "features/merge/client/ksemail.h"

#include <QString>
#include <QStringList>

/**
 * The hand-off of a message to the desktop's mail program: the message is
 * given to xdg-email as an argument list (never through a shell), and the
 * mail program shows it for the user to send. Plain text only; no retries.
 * The mail program may still read the attachment files after Send returns,
 * so callers leave them in place (AttachDirLockedOnSend).
 */
class TKSMAPIEmail : public TKSCustomEmail
{
public:
    TKSMAPIEmail();
    ~TKSMAPIEmail() override;

    /// The hand-off program found on the PATH; empty when there is none.
    static QString HandOffProgram();
    /// What the last build hands the program: options first, then the To recipients.
    const QStringList &HandOffArguments() const { return m_arguments; }

    /// "MAPI Not Installed" without the hand-off program.
    bool IsConnectionValid(QStringList &Output) override;

protected:
    bool GetAttachDirLockedOnSend() const override { return true; }
    void BuildMessage() override;
    /// Connects, starts the program on its own (it outlives the call) and disconnects.
    void TransmitMessage() override;
    /// Raises "MAPI Not Installed" without the hand-off program.
    void DoConnect() override;
    void DoDisconnect() override;
    QString GetTitle() const override { return QStringLiteral("MAPI"); }
    bool GetConnected() const override { return m_connected; }
    void DoSetConnected(bool connected) override;

private:
    bool m_connected = false;
    QString m_program;
    QStringList m_arguments;
};

/**
 * The entries of an address list: its text trimmed, cut at every tab, line
 * feed, carriage return and ";", each piece trimmed and the empty ones left
 * out. A comma does not separate.
 */
QStringList SplitAddressList(const QString &text);
