#include "features/pnrimport/client/gdshosts.h"

#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "platform/ansicodepage.h"
#include "platform/emulatorapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {

QString hostText(const char *text)
{
    return QCoreApplication::translate("GdsHosts", text);
}

template <class T>
std::function<std::unique_ptr<T>()> missing(QString (*text)())
{
    return [text]() -> std::unique_ptr<T> { throw GdsHostUnavailable(text()); };
}

/// The Teskar terminal interface through the library the workstation names, the one the merge to PNR loads too.
class EmulatorTerminal final : public ITeskarTerminalApi
{
public:
    explicit EmulatorTerminal(std::unique_ptr<EmulatorLibrary> library)
        : m_library(std::move(library))
    {
    }
    int configureLogging(const QString &logFilePath, int level) override
    {
        return m_library->configureLogging(QFile::encodeName(logFilePath), level);
    }
    int clientConnect(const QString &companyName, const QString &accountCode, const QString &application,
                      const QString &version, const QString &clientKey) override
    {
        return m_library->clientConnect(toWindows1252(companyName), toWindows1252(accountCode),
                                        toWindows1252(application), toWindows1252(version), toWindows1252(clientKey),
                                        8);
    }
    int lockSession() override { return m_library->lockSession(); }
    int sendMsg(const QByteArray &request) override { return m_library->sendMsg(request); }
    int receiveMsg(QByteArray &response, int timeoutMs) override { return m_library->receiveMsg(response, timeoutMs); }
    int unlockSession() override { return m_library->unlockSession(); }
    int clientDisconnect() override { return m_library->clientDisconnect(); }

private:
    std::unique_ptr<EmulatorLibrary> m_library;
};

/// A library lacking one of its functions raises its own Exception ("Unable to GetProcAddress for ...").
std::unique_ptr<ITeskarTerminalApi> loadTeskarTerminal()
{
    std::unique_ptr<EmulatorLibrary> library = EmulatorLibrary::Load(GdsConnectionSettings::Read().teskarEmulatorLibrary);
    if (!library)
        throw GdsHostUnavailable(GdsHosts::TeskarTerminalUnavailableText());
    return std::make_unique<EmulatorTerminal>(std::move(library));
}

} // namespace

bool TextDirMessage::Deserialize(const QString &text)
{
    QMap<QString, QString> fields;
    QStringList order;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            return false;
        const QString path = line.left(equals).trimmed();
        if (!fields.contains(path))
            order.append(path);
        fields.insert(path, line.mid(equals + 1));
    }
    if (fields.isEmpty())
        return false;
    m_fields = std::move(fields);
    m_order = std::move(order);
    return true;
}

QString TextDirMessage::Serialize() const
{
    QStringList lines;
    for (const QString &path : m_order)
        lines.append(path + u'=' + m_fields.value(path));
    return lines.join(u'\n');
}

void TextDirMessage::Set(const QString &path, const QString &value)
{
    if (!m_fields.contains(path))
        m_order.append(path);
    m_fields.insert(path, value);
}

GdsHosts GdsHosts::Platform()
{
    GdsHosts hosts;
    hosts.viewpoint = missing<IViewpointServer>(&GdsHosts::ViewpointUnavailableText);
    hosts.amadeus = missing<IAmadeusHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.teskarTerminal = &loadTeskarTerminal;
    hosts.teskarWebServices = missing<ITeskarWebServicesPlugin>(&GdsHosts::TeskarWebServicesUnavailableText);
    hosts.worldspan = missing<IWorldspanHost>(&GdsHosts::WorldspanUnavailableText);
    hosts.dirMessage = [] { return std::make_unique<TextDirMessage>(); };
    return hosts;
}

GdsHosts &GdsHosts::Current()
{
    static GdsHosts current = Platform();
    return current;
}

QString GdsHosts::AmadeusUnavailableText()
{
    return hostText("Amadeus host toolkit is not available on this platform.");
}

QString GdsHosts::ViewpointUnavailableText()
{
    return hostText("Apollo/Galileo Viewpoint is not available on this platform.");
}

QString GdsHosts::TeskarTerminalUnavailableText()
{
    const QString br = QStringLiteral("\r\n");
    return hostText("Teskar Emulator API is unavailable. Possible solutions:") + br + br + hostText("(1) Log in to Teskar Workdesk")
        + br + br
        + hostText("(2) If already logged in: enable the Teskar Emulator API within Teskar Workdesk. Select Tools | Options | "
             "Teskar System | Advanced and check Teskar Emulator API, then log out of Teskar Workdesk, log back in, "
             "and retry.")
        + br + br
        + hostText("(3) Kestrovane settings for Merge to PNR/PNR Import must match the version of Teskar Workdesk you are "
             "logged into. Please contact your administrator for further assistance. ");
}

QString GdsHosts::TeskarWebServicesUnavailableText()
{
    return hostText("TeskarWebServicesPlugin.dll is not available.");
}

QString GdsHosts::WorldspanUnavailableText()
{
    return hostText("Error Creating WS Host Session Dispatch object.");
}
