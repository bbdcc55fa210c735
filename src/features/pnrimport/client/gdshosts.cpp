#include "features/pnrimport/client/gdshosts.h"

#include "features/pnrimport/client/gdsconnectionsettings.h"
#include "platform/ansicodepage.h"
#include "platform/emulatorapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

QString hostText(const char *text)
{
    return QCoreApplication::translate("GdsHosts", text);
}

template <class T>
GdsFactory<T> missing(QString (*text)())
{
    return {[text]() -> std::unique_ptr<T> { throw GdsHostUnavailable(text()); }, [] { return false; }};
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

/// Whether the library the workstation names for the Teskar terminal loads (one that lacks a function still counts:
/// the import then says which).
bool teskarTerminalPresent()
{
    if (EmulatorLibrary::IsLoaded())
        return true;
    try {
        return EmulatorLibrary::Load(GdsConnectionSettings::Read().teskarEmulatorLibrary) != nullptr;
    } catch (const Exception &) {
        return true;
    }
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

// --- text form fields ---------------------------------------------------------------------------------------

void TextFormFields::reserve(qsizetype count)
{
    m_entries.reserve(size_t(count));
    size_t slotCount = 16;
    while (slotCount < size_t(count) * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

size_t TextFormFields::hashOf(QStringView path)
{
    // Four characters at a time, each step mixed: the paths of one form differ mostly in an index or a last name.
    const char16_t *at = path.utf16();
    qsizetype left = path.size();
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(left);
    for (; left >= 4; left -= 4, at += 4) {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    quint64 rest = 0;
    std::memcpy(&rest, at, size_t(left) * sizeof(char16_t));
    h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
    return size_t(h ^ (h >> 29));
}

size_t TextFormFields::slotOf(QStringView path) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hashOf(path) & mask;; slot = (slot + 1) & mask) {
        const int at = m_slots[slot] - 1;
        if (at < 0)
            return slot;
        const QStringView known = m_entries[size_t(at)].path;
        if (known.size() == path.size()
            && std::memcmp(known.utf16(), path.utf16(), size_t(path.size()) * sizeof(char16_t)) == 0)
            return slot;
    }
}

int TextFormFields::indexOf(QStringView path) const
{
    return m_slots.empty() ? -1 : m_slots[slotOf(path)] - 1;
}

void TextFormFields::rehash(size_t slotCount)
{
    m_slots.assign(slotCount, 0);
    for (size_t at = 0; at < m_entries.size(); ++at)
        m_slots[slotOf(m_entries[at].path)] = int(at) + 1;
}

bool TextFormFields::set(QStringView path, QStringView value)
{
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    const size_t slot = slotOf(path);
    if (m_slots[slot] > 0) {
        m_entries[size_t(m_slots[slot] - 1)].value = value;
        return false;
    }
    m_entries.push_back({path, value});
    m_slots[slot] = int(m_entries.size());
    return true;
}

bool TextDirMessage::Deserialize(const QString &text)
{
    // The paths stay views into the text kept: one string per field, its value.
    const QString kept = text;
    const QStringView all(kept);
    TextFormFields fields;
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
        if (fields.set(path, line.mid(equals + 1)))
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
    if (m_fields.contains(QStringView(path))) {
        m_fields.set(QStringView(path), kept);
        return;
    }
    m_setTexts.append(path);
    const QStringView added(m_setTexts.constLast());
    m_order.append(added);
    m_fields.set(added, kept);
}

GdsHosts GdsHosts::Platform()
{
    GdsHosts hosts;
    hosts.viewpoint = missing<IViewpointServer>(&GdsHosts::ViewpointUnavailableText);
    hosts.amadeus = missing<IAmadeusHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.amadeusEntries = missing<IAmadeusEntryHost>(&GdsHosts::AmadeusUnavailableText);
    hosts.teskarTerminal = {&loadTeskarTerminal, &teskarTerminalPresent};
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
        m_properties.set(key, line.mid(eq + 1));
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
    QStringView value;
    if (!m_properties.find(QStringView(key.constData(), key.size()), value))
        throw AmadeusPropertyError(QStringLiteral("The element has no property ") + name + u'.');
    return value.toString();
}
