/*
 * Sends entries to a terminal program over DDE and collects the screens it answers with. Send
 * passes ordinary entries on in groups first and frequent flyer entries one by one after them.
 * Each goes through sendLines, which opens the link, lets trySend poke the text and wait for the
 * keyboard to unlock, then reads the reply if one is wanted. The link in m_dde is closed and
 * reopened several times on the way, so m_linked describes the latest attempt only. ESendApollo
 * leaves this path when the user gives up or the terminal rejects an entry.
 */
#include "features/pnrbuilder/client/focalpointsender.h"

#include "features/pnrbuilder/client/iprompt.h"
#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrbuilder/client/waitcursor.h"
#include "platform/ansicodepage.h"
#include "util/iconfirm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

const QString Topic = QStringLiteral("VisiblePartition");
const QString TransmitItem = QStringLiteral("Transmit");
constexpr int GroupLimit = 180;
constexpr int DefaultTimeoutSeconds = 30;
constexpr int ScreenRequests = 1001;

// Shared by all senders in the process. It is 0 until the first entry that isn't blank is sent,
// when trySend raises it to 1.
int s_retryCount = 0;

QString focalPointText(const char *source)
{
    return QCoreApplication::translate("FocalPointSender", source);
}


/// The entry as poked: trimmed, without a final "+".
QString pendingText(const QString &entry)
{
    // Trimming comes first so that a "+" followed by blanks is still found at the end. One "+" is
    // removed at most: "ABC+ " gives "ABC".
    QString pending = entry.trimmed();
    if (pending.endsWith(u'+'))
        pending.chop(1);
    return pending;
}

QStringList screenLines(const QString &data)
{
    QString normalised = data;
    // The pair has to be replaced before the single carriage return, or each line end would turn
    // into two. Empty lines at the end are dropped below because readReply looks for its paging
    // mark in the last line.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

namespace FocalPoint {
int RetryCount()
{
    return s_retryCount;
}
} // namespace FocalPoint

FocalPointSender::FocalPointSender(TerminalDdeFactory dde, IConfirm &confirm, IPrompt &prompt)
    : m_factory(std::move(dde))
    , m_confirm(confirm)
    , m_prompt(prompt)
{
}

bool FocalPointSender::IsFrequentFlyerEntry(const QString &entry)
{
    // "MP*" counts at any length, but "MPN" needs at least nine characters in the whole entry.
    return entry.startsWith(QLatin1String("MP*")) || (entry.size() >= 9 && entry.startsWith(QLatin1String("MPN")));
}

bool FocalPointSender::IsBlankEntry(const QString &entry)
{
    const QString trimmed = entry.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("+") || trimmed == QStringLiteral("\u00A4");
}

QStringList FocalPointSender::GroupEntries(const QStringList &lines)
{
    QStringList entries;
    // Frequent flyer entries are left for the second pass in Send, and blank ones are dropped. Of
    // the rest, "A", "B+" and "C" give the two groups "A" and "B+C".
    for (const QString &line : lines)
        if (!IsFrequentFlyerEntry(line) && !line.trimmed().isEmpty())
            entries << line;
    QStringList groups;
    qsizetype i = 0;
    while (i < entries.size()) {
        QString group;
        qsizetype length = 0;
        // A run of "+" entries goes with the entry after it; the run stops before passing the limit.
        while (i < entries.size() && entries.at(i).endsWith(u'+')) {
            group += entries.at(i);
            length += entries.at(i).size();
            ++i;
            if (i < entries.size() && length + entries.at(i).size() > GroupLimit)
                break;
        }
        // A list that ends with a "+" entry has nothing left to add, hence the check.
        if (i < entries.size())
            group += entries.at(i++);
        groups << group;
    }
    return groups;
}

bool FocalPointSender::Send(const QString &item, const QString &singleLine, const QStringList *lines, int maxLen,
                            QStringList *reply)
{
    Q_UNUSED(maxLen);
    log(QStringLiteral("Start SendToApolloNT."));
    if (!lines)
        return sendLines(item, singleLine, nullptr, reply);
    // The frequent flyer entries are not tried when a group before them could not be sent.
    if (!sendAllExceptFrequentFlyer(*lines))
        return false;
    log(QStringLiteral("Start SendFFLines."));
    for (const QString &entry : *lines) {
        if (!IsFrequentFlyerEntry(entry))
            continue;
        // Each call clears the reply once it is linked, so after several entries it holds the
        // answer to the last one. A failure ends the loop with a warning, yet Send still returns
        // true.
        if (!sendLines(TransmitItem, entry, nullptr, reply)) {
            m_prompt.showWarning(focalPointText("Unable to process ") + u'"' + entry + u'"');
            break;
        }
    }
    log(QStringLiteral("End SendFFLines."));
    return true;
}

bool FocalPointSender::sendAllExceptFrequentFlyer(const QStringList &lines)
{
    log(QStringLiteral("Start SendApolloAllExceptFFLines."));
    WaitCursor cursor;
    bool result = true;
    for (const QString &group : GroupEntries(lines)) {
        // The content is not passed on, but asking for a reply makes sendLines read the screen,
        // and that is where a rejected entry raises ESendApollo.
        QStringList reply;
        const QStringList joined{group};
        result = sendLines(TransmitItem, QString(), &joined, &reply);
        if (!result)
            break;
    }
    log(QStringLiteral("End SendApolloAllExceptFFLines."));
    return result;
}

bool FocalPointSender::sendLines(const QString &item, const QString &singleLine, const QStringList *lines,
                                 QStringList *reply)
{
    log(QStringLiteral("Start SendLinesToApolloNT."));
    QStringList entries;
    if (lines)
        for (const QString &line : *lines)
            if (!line.trimmed().isEmpty())
                entries << line;
    // Having nothing to send counts as success, and no link is opened for it.
    if (singleLine.trimmed().isEmpty() && entries.isEmpty())
        return true;
    {
        WaitCursor cursor;
        // Closes the link on every way out of the block, also when trySend or readReply throws
        // ESendApollo.
        struct Closer
        {
            FocalPointSender &sender;
            ~Closer() { sender.closeConnection(); }
        } closer{*this};
        if (!openConnection()) {
            m_prompt.showMessage(focalPointText("Connection to FocalPoint could not be established!"));
        } else {
            if (reply)
                reply->clear();
            log(lines ? QStringLiteral("SendList<>nil.") : QStringLiteral("SendList=nil."));
            // Of a list only the first entry is sent, which is why sendAllExceptFrequentFlyer
            // passes each group as a list of one joined text.
            trySend(item, pendingText(lines ? entries.value(0) : singleLine));
            if (reply)
                readReply(*reply);
        }
        // Holds the result of the latest openConnection, which may be the one in
        // waitForLastTransmit. Closer resets m_linked at the end of the block.
        const bool linked = m_linked;
        log(QStringLiteral("End SendLinesToApolloNT."));
        if (!linked)
            return false;
    }
    return true;
}

bool FocalPointSender::trySend(const QString &item, const QString &pending)
{
    log(QStringLiteral("Start TrySendApollo."));
    if (IsBlankEntry(pending)) {
        log(QStringLiteral("Blank Line."));
        return false;
    }
    if (s_retryCount == 0)
        s_retryCount = 1;
    for (;;) {
        // The first try is not counted as a retry, so a count of 1 gives two attempts, each over a
        // fresh link. A link that can't be opened ends the round at once and leads to the question
        // below; a yes there starts a full new round.
        for (int attempt = 0; attempt <= s_retryCount; ++attempt) {
            closeConnection();
            if (!openConnection()) {
                m_confirm.showError(focalPointText("Connection not Linked!"));
                break;
            }
            if (m_dde->poke(item, toWindows1252(pending))) {
                // Set before the wait, because waitForKeyboard shows this text when it asks
                // whether to go on.
                m_lastSent = screenLines(pending);
                log(QStringLiteral("LastSent: ") + pending);
                waitForLastTransmit();
                return true;
            }
        }
        if (!m_confirm.askYesNo(focalPointText("Send Apollo timeout. Keep trying to send to Apollo?") + u'\r'
                                + m_lastSent.join(u'\n')))
            throw ESendApollo(focalPointText("Send Apollo timeout. Halted by user"));
    }
}

void FocalPointSender::waitForLastTransmit()
{
    log(QStringLiteral("Start WaitForLastTrans."));
    // The new link stays open on return, and readReply goes on to read the screen through it.
    closeConnection();
    // A link lost here shows at the next entry's attempt, which asks the agent.
    if (!openConnection()) {
        log(QStringLiteral("End WaitForLastTrans."));
        return;
    }
    QCoreApplication::processEvents();
    // The terminal's echo is read as the terminal program expects it to be; what it says does not matter.
    m_dde->request(QStringLiteral("LastTransmit"));
    waitForKeyboard();
    log(QStringLiteral("End WaitForLastTrans."));
}

void FocalPointSender::waitForKeyboard()
{
    // A timeout that is missing, zero or negative falls back to the default of 30 seconds.
    const int seconds = m_timeoutSeconds.value_or(0) > 0 ? *m_timeoutSeconds : DefaultTimeoutSeconds;
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    for (;;) {
        QCoreApplication::processEvents();
        // A request without an answer counts as locked, so the wait ends only on a plain "0".
        // Events are processed on each turn to keep the windows responsive.
        if (m_dde->request(QStringLiteral("KeyboardLocked")).value_or(QString()).trimmed() == QLatin1String("0"))
            return;
        if (deadline.hasExpired()) {
            if (!m_confirm.askYesNo(focalPointText("Send Apollo timeout. Keep trying to send to Apollo?") + u'\r'
                                    + m_lastSent.join(u'\n')))
                throw ESendApollo(focalPointText("Send Apollo timeout. Halted by user"));
            // A yes grants the full time again.
            deadline.setRemainingTime(qint64(seconds) * 1000);
        }
        QThread::msleep(10);
    }
}

QStringList FocalPointSender::readScreen()
{
    // Asks again until some text arrives and gives up with an empty list after 1001 requests.
    for (int i = 0; i < ScreenRequests; ++i)
        if (const std::optional<QString> data = m_dde->request(QStringLiteral("LastReceive")); data && !data->isEmpty())
            return screenLines(*data);
    return {};
}

void FocalPointSender::readReply(QStringList &reply)
{
    log(QStringLiteral("Start GetReplyFromApollo."));
    QStringList collected;
    QStringList screen;
    do {
        screen = readScreen();
        for (const QString &line : screen)
            if (line.startsWith(QLatin1String("INVLD ")))
                throw ESendApollo(line);
        // The first page is only stored. If its last line holds ")", the loop reads the same
        // screen again, and that second turn asks for the next page with "MD".
        if (collected.isEmpty()) {
            collected = screen;
        } else {
            // The screen repeats what the page before ended with: take only what follows it.
            collected.removeLast();
            // For a page "A", "B", "C)" the second turn removes "C)", finds "B" and appends "C)"
            // again. If the next page is "D", "E", the third turn removes "C)", finds no "B" and
            // appends both, leaving "A", "B", "D", "E".
            const qsizetype seen = collected.isEmpty() ? -1 : screen.indexOf(collected.last());
            collected << (seen < 0 ? screen : screen.mid(seen + 1));
            if (!screen.isEmpty() && screen.last().contains(u')')) {
                m_dde->poke(TransmitItem, QByteArrayLiteral("MD"));
                m_lastSent = {QStringLiteral("MD")};
                log(QStringLiteral("LastSent: MD"));
                waitForLastTransmit();
            }
        }
    } while (!screen.isEmpty() && screen.last().contains(u')'));
    reply << collected;
    log(QStringLiteral("End GetReplyFromApollo."));
}

bool FocalPointSender::openConnection()
{
    log(QStringLiteral("Start OpenConnection."));
    m_dde = m_factory ? m_factory() : nullptr;
    // Without a factory, or when it yields nothing, open is not called and the link counts as
    // down.
    m_linked = m_dde && m_dde->open(m_service, Topic);
    log(QStringLiteral("End OpenConnection."));
    return m_linked;
}

void FocalPointSender::closeConnection()
{
    if (!m_dde)
        return;
    log(QStringLiteral("Start CloseConnection."));
    // An object whose open failed is released without a call to close.
    if (m_linked)
        m_dde->close();
    m_dde.reset();
    m_linked = false;
    log(QStringLiteral("End CloseConnection."));
}

void FocalPointSender::log(const QString &message) const
{
    if (m_logEnabled)
        MergeToPNRLog::Append(message);
}
