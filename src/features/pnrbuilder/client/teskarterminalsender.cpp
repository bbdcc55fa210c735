#include "features/pnrbuilder/client/teskarterminalsender.h"

#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrbuilder/client/waitcursor.h"
#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrbuilder/client/versionfuncs.h"
#include "platform/ansicodepage.h"
#include "platform/emulatorapi.h"
#include "util/filefuncs.h"
#include "util/iconfirm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr int ConnectTries = 3;
constexpr int ReceiveTimeoutMs = 10000;
const QChar EndItem = u'\u00A7';

QString teskarText(const char *source)
{
    return QCoreApplication::translate("TeskarTerminalSender", source);
}

bool isBlank(const QString &pending)
{
    for (const QChar c : pending)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

/// The terminal interface's own log, private to the user like the merge log.
QString apiLogPath()
{
    const QString path = QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("MyTeskarAPI.log"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}


} // namespace

TeskarTerminalSender::TeskarTerminalSender(TeskarTerminalConnection connection, IConfirm &confirm)
    : m_connection(std::move(connection))
    , m_confirm(confirm)
{
}

QString TeskarTerminalSender::UnavailableText()
{
    return GdsHosts::TeskarTerminalUnavailableText();
}

bool TeskarTerminalSender::Send(const QStringList &lines, bool oneTransmission)
{
    bool result = true;
    MergeToPNRLog::Clear();
    WaitCursor cursor;
    log(QStringLiteral("Loading MyTeskar DLL"));
    std::unique_ptr<EmulatorLibrary> api = EmulatorLibrary::Load(m_connection.libraryName);
    if (!api) {
        m_confirm.showError(UnavailableText());
        return false;
    }
    log(QStringLiteral("MyTeskarConfigureLogging Return Code:")
        + QString::number(api->configureLogging(QFile::encodeName(apiLogPath()), 2)));
    log(QStringLiteral("Connecting to MyTeskar Client"));
    int code = 0;
    if (!connect(*api, code)) {
        if (code == 3)
            log(UnavailableText(), true);
        else
            log(teskarText("Cannot connect to Teskar Host. ClientConnect Error Code: ") + QString::number(code), true);
        result = false;
    } else {
        const int locked = api->lockSession();
        if (locked == 5001) {
            log(QStringLiteral("TA Locked."));
            if (!exchange(*api, lines, oneTransmission))
                result = false;
            const int unlocked = api->unlockSession();
            pause();
            if (unlocked == 5011)
                log(QStringLiteral("TA Unlocked."));
            else
                log(teskarText("TAUnlock Error! Ret Code: ") + QString::number(unlocked), true);
        } else {
            log(teskarText("Cannot lock TA. TALock Error Code: ") + QString::number(locked), true);
        }
        log(QStringLiteral("Disconnecting from MyTeskar DLL"));
        pause();
        const int disconnected = api->clientDisconnect();
        if (disconnected != 0) {
            log(teskarText("MyTeskar ClientDisconnect Return Code: ") + QString::number(disconnected), true);
            result = false;
        }
    }
    log(QStringLiteral("Unloading MyTeskar DLL"));
    api.reset();
    return result;
}

bool TeskarTerminalSender::connect(IEmulatorApi &api, int &code)
{
    const QByteArray version = toWindows1252(VersionFuncs::GetFullVersionText().left(4));
    for (int attempt = 0; attempt < ConnectTries; ++attempt) {
        code = api.clientConnect(toWindows1252(CompanyName()), toWindows1252(m_connection.accountCode),
                                 toWindows1252(ProductName()), version, toWindows1252(m_connection.clientKey), 8);
        if (code == 0)
            return true;
        // A short, irregular pause before the next try lets the desktop finish what it was doing.
        const int rounds = int(QRandomGenerator::global()->bounded(9));
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents();
    }
    return false;
}

bool TeskarTerminalSender::exchange(IEmulatorApi &api, const QStringList &lines, bool oneTransmission)
{
    QString pending;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &entry = lines.at(i);
        if (oneTransmission) {
            pending += entry;
            if (entry.endsWith(EndItem) && i + 1 < lines.size())
                continue;
        } else {
            pending = entry;
        }
        if (isBlank(pending))
            continue;
        QString answer;
        if (sendOne(api, pending, answer))
            pending.clear();
        if (answer.contains(QLatin1String("SIGN IN A"))) {
            log(teskarText("Please log into Teskar Workdesk Classic View."), true);
            return false;
        }
    }
    return true;
}

bool TeskarTerminalSender::sendOne(IEmulatorApi &api, const QString &pending, QString &answer)
{
    const int sent = api.sendMsg(toWindows1252(pending));
    if (sent != 5021) {
        log(teskarText("Cannot Send to Teskar Host. Send Error Code: ") + QString::number(sent), true);
        return false;
    }
    log(QStringLiteral("Sent:  ") + pending);
    QByteArray received;
    const int code = api.receiveMsg(received, ReceiveTimeoutMs);
    if (code == 5031) {
        answer = fromWindows1252(received).trimmed();
        log(QStringLiteral("Received:  ") + answer);
    } else {
        log(teskarText("Receive Error! Ret Code: ") + QString::number(code), true);
    }
    return true;
}

void TeskarTerminalSender::log(const QString &message, bool isError)
{
    if (m_logEnabled)
        MergeToPNRLog::Append(message);
    if (isError)
        m_confirm.showError(message);
}

void TeskarTerminalSender::pause() const
{
    if (m_pauseMs > 0)
        QThread::msleep(ulong(m_pauseMs));
}
