#include "features/pnrimport/client/gdshosts.h"

#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "platform/ansicodepage.h"
#include "platform/emulatorapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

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

/// The first `c` of `text` from `from` on; -1 when there is none. The text forms' keys and lines
/// are short and many: a plain scan, without the general search's set-up per call.
qsizetype findInTextForm(QStringView text, char16_t c, qsizetype from = 0)
{
    const char16_t *begin = text.utf16();
    const char16_t *end = begin + text.size();
    const char16_t *found = std::find(begin + std::min(from, text.size()), end, c);
    return found == end ? -1 : found - begin;
}

/// The index between the "[" at `open` and the next "]" of `key`; -1 when it is no number from 0 to 9999.
int textFormElementIndex(QStringView key, qsizetype open)
{
    const qsizetype close = findInTextForm(key, u']');
    if (close <= open + 1)
        return -1;
    const QStringView digits = key.mid(open + 1, close - open - 1);
    int index = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9' || index > 9999) {
            // Blanks or a sign: the number reading decides, as it does for any other text.
            bool ok = false;
            index = digits.toInt(&ok);
            return ok && index >= 0 && index <= 9999 ? index : -1;
        }
        index = index * 10 + (c.unicode() - u'0');
    }
    return index <= 9999 ? index : -1;
}

} // namespace

bool TextDirMessage::Deserialize(const QString &text)
{
    // The paths stay views into the text kept: one string per field, its value.
    const QString kept = text;
    const QStringView all(kept);
    QHash<QStringView, QStringView> fields;
    fields.reserve(all.size() / 24 + 1);
    QList<QStringView> order;
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = findInTextForm(line, u'=');
        if (equals <= 0)
            return false;
        const QStringView path = line.left(equals).trimmed();
        // One look-up: a path new to the message grows it and takes its place in the order.
        const qsizetype known = fields.size();
        fields[path] = line.mid(equals + 1);
        if (fields.size() != known)
            order.append(path);
    }
    if (fields.isEmpty())
        return false;
    m_text = kept;
    m_setTexts.clear();
    m_fields = std::move(fields);
    m_order = std::move(order);
    return true;
}

QString TextDirMessage::Serialize() const
{
    QStringList lines;
    lines.reserve(m_order.size());
    for (QStringView path : m_order)
        lines.append(QString().append(path).append(u'=').append(m_fields.value(path)));
    return lines.join(u'\n');
}

void TextDirMessage::Set(const QString &path, const QString &value)
{
    // A QString's characters stay where they are when the list moves the string itself.
    m_setTexts.append(value);
    const QStringView kept(m_setTexts.constLast());
    const auto at = m_fields.find(QStringView(path));
    if (at != m_fields.end()) {
        *at = kept;
        return;
    }
    m_setTexts.append(path);
    const QStringView added(m_setTexts.constLast());
    m_order.append(added);
    m_fields.insert(added, kept);
}

GdsHosts GdsHosts::Platform()
{
    GdsHosts hosts;
    hosts.viewpoint = missing<IViewpointServer>(&GdsHosts::ViewpointUnavailableText);
    hosts.amadeus = missing<IAmadeusHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.amadeusEntries = missing<IAmadeusEntryHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.teskarTerminal = &loadTeskarTerminal;
    hosts.teskarWebServices = missing<ITeskarWebServicesPlugin>(&GdsHosts::TeskarWebServicesUnavailableText);
    hosts.teskarDecoder = missing<ITeskarDecoder>(&GdsHosts::TeskarDecoderUnavailableText);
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

QString GdsHosts::TeskarDecoderUnavailableText()
{
    return hostText("Teskar PNR decoder is not available on this platform.");
}

QString GdsHosts::TeskarWebServicesUnavailableText()
{
    return hostText("TeskarWebServicesPlugin.dll is not available.");
}

QString GdsHosts::WorldspanUnavailableText()
{
    return hostText("Error Creating WS Host Session Dispatch object.");
}

TextAmadeusHost::TextAmadeusHost(const QString &pnrText, QMap<QString, QString> screens)
    : m_text(pnrText), m_screens(std::move(screens))
{
    const QStringView text(m_text);
    m_properties.reserve(text.size() / 24 + 1);
    QStringView lastCollection;
    int *lastCount = nullptr;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = findInTextForm(line, u'=');
        if (eq <= 0)
            continue;
        const QStringView key = line.left(eq);
        m_properties.insert(key, line.mid(eq + 1));
        const qsizetype open = findInTextForm(key, u'[');
        const int index = open > 0 ? textFormElementIndex(key, open) : -1;
        if (index < 0)
            continue;
        const QStringView collection = key.left(open);
        if (!lastCount || collection != lastCollection) {
            lastCollection = collection;
            lastCount = &m_counts[collection.toString()];
        }
        *lastCount = std::max(*lastCount, index + 1);
    }
}

int TextAmadeusHost::RetrievePNR(const QString &command)
{
    m_sent.append(command);
    return 0;
}

QString TextAmadeusHost::Send(const QString &command)
{
    m_sent.append(command);
    return m_screens.value(command);
}

QString TextAmadeusHost::Property(const QString &collection, int index, const QString &name)
{
    // "Collection[index].name", put together on the stack for the look-up.
    QVarLengthArray<char16_t, 96> key;
    key.append(reinterpret_cast<const char16_t *>(collection.constData()), collection.size());
    key.append(u'[');
    if (index < 0)
        throw AmadeusPropertyError(QStringLiteral("The element has no property ") + name + u'.');
    char16_t digits[12];
    int count = 0;
    for (unsigned n = unsigned(index); count == 0 || n > 0; n /= 10)
        digits[count++] = char16_t(u'0' + n % 10);
    while (count > 0)
        key.append(digits[--count]);
    key.append(u']');
    key.append(u'.');
    key.append(reinterpret_cast<const char16_t *>(name.constData()), name.size());
    const auto found = m_properties.constFind(QStringView(key.constData(), key.size()));
    if (found == m_properties.cend())
        throw AmadeusPropertyError(QStringLiteral("The element has no property ") + name + u'.');
    return found->toString();
}
