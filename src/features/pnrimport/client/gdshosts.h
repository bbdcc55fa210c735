#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QList>
#include <QStringList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

/**
 * The outside components of the reservation systems that an import talks to.
 * Each is an interface of our own; the program's versions say that the
 * component does not exist on this platform. A workstation that has one (or a
 * test with a scripted one) installs its factory in GdsHosts. The Teskar
 * terminal is the one the program reaches itself: through the library that
 * the workstation's setting names (EmulatorLibrary), as the merge to PNR does.
 */

/// A component of a reservation system that cannot be reached; message() is the text for the agent.
class GdsHostUnavailable : public Exception
{
public:
    using Exception::Exception;
};

/// The Apollo/Galileo Viewpoint server of the workstation.
class IViewpointServer
{
public:
    virtual ~IViewpointServer() = default;
    /// 0 when the PNR on display has been taken up.
    virtual int RetrieveCurrentPNR() = 0;
    virtual QString GetPNR() = 0;
    /// The stored fare quote, or "NO FARES".
    virtual QString GetStoredFare() = 0;
    virtual QString GetAdditionalDocProdInfo(int type, const QString &ticketNumber) = 0;
    virtual QString ExecuteXMLQuery(const QString &request, const QString &identity) = 0;
};

/// The Amadeus host toolkit session with its PNR library.
class IAmadeusHost
{
public:
    virtual ~IAmadeusHost() = default;
    /// The PNR of the host command ("RT " + locator); 0 or 1005 on success, another code on failure.
    virtual int RetrievePNR(const QString &command) = 0;
    /// The PNR open in the terminal; codes as RetrievePNR.
    virtual int RetrieveCurrent() = 0;
    /// The record locator of the retrieved PNR's header.
    virtual QString HeaderRecordLocator() = 0;
    /// The terminal's answer screen to one command.
    virtual QString Send(const QString &command) = 0;

    // The retrieved PNR's elements: collections ("NameElements", "AirSegments" ...) of
    // elements whose properties are read by name.

    /// The number of elements of one collection; 0 when the PNR holds none.
    virtual int ElementCount(const QString &collection) = 0;
    /// One property of an element (index from 0) as text; raises AmadeusPropertyError when it cannot be read.
    virtual QString Property(const QString &collection, int index, const QString &name) = 0;
};

/// The Amadeus host toolkit's terminal session that takes merge entries.
class IAmadeusEntryHost
{
public:
    enum class Sent { Done, NotConnected, TransactionFailed };
    virtual ~IAmadeusEntryHost() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    /// Sends one entry to the terminal session.
    virtual Sent SendToAmadeus(const QString &entry) = 0;
    /// The host's answer to the last entry.
    virtual QString Response() = 0;
};

/// A property of an Amadeus PNR element that cannot be read.
class AmadeusPropertyError : public Exception
{
public:
    using Exception::Exception;
};

/**
 * An Amadeus session replayed from text. The PNR is one
 * "Collection[index].Property=value" line per property
 * ("AirSegments[0].Airline=AC", "Header.RecordLocator=ABC123"); dates are
 * written yyyy-MM-dd, times HH:mm. The terminal answers each command with
 * the screen given for it, an empty one for any other.
 */
/**
 * The fields of a text form: each path with its value, both views into texts
 * their owner keeps, found through a quick hash of the whole path.
 */
class TextFormFields
{
public:
    void reserve(qsizetype count);
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    /// The value of `path`; a null view when the form has no such path.
    QStringView value(QStringView path) const
    {
        const int at = indexOf(path);
        return at < 0 ? QStringView() : m_entries[size_t(at)].value;
    }
    bool contains(QStringView path) const { return indexOf(path) >= 0; }
    /// The value of `path` into `value`; false, leaving it, when the form has no such path.
    bool find(QStringView path, QStringView &value) const
    {
        const int at = indexOf(path);
        if (at >= 0)
            value = m_entries[size_t(at)].value;
        return at >= 0;
    }
    /// Gives `path` the value; true when the path is new to the form.
    bool set(QStringView path, QStringView value);

private:
    struct Entry
    {
        QStringView path;
        QStringView value;
    };
    static size_t hashOf(QStringView path);
    /// The slot of `path`, or the free slot where it would go.
    size_t slotOf(QStringView path) const;
    int indexOf(QStringView path) const;
    void rehash(size_t slotCount);

    std::vector<Entry> m_entries;
    /// Open addressing over m_entries, each slot its entry's position + 1 (0 is free); its size is a power of
    /// two, at least twice the entries.
    std::vector<int> m_slots;
};

class TextAmadeusHost final : public IAmadeusHost
{
public:
    TextAmadeusHost(const QString &pnrText, QMap<QString, QString> screens);
    int RetrievePNR(const QString &command) override;
    int RetrieveCurrent() override { return 0; }
    QString HeaderRecordLocator() override { return m_properties.value(u"Header.RecordLocator").toString(); }
    QString Send(const QString &command) override;
    int ElementCount(const QString &collection) override { return m_counts.value(collection); }
    QString Property(const QString &collection, int index, const QString &name) override;
    /// The commands sent, in order.
    const QStringList &Sent() const { return m_sent; }

private:
    /// The PNR text: the properties' keys and values are views into it.
    QString m_text;
    TextFormFields m_properties;
    QHash<QString, int> m_counts;
    QMap<QString, QString> m_screens;
    QStringList m_sent;
};

/// The Teskar terminal interface of the agent's desktop; each call answers its result code.
class ITeskarTerminalApi
{
public:
    virtual ~ITeskarTerminalApi() = default;
    virtual int configureLogging(const QString &logFilePath, int level) = 0;
    /// 0 connected, 3 the interface is not available, other codes an error.
    virtual int clientConnect(const QString &companyName, const QString &accountCode, const QString &application,
                              const QString &version, const QString &clientKey) = 0;
    /// 5001 locked.
    virtual int lockSession() = 0;
    /// 5021 sent.
    virtual int sendMsg(const QByteArray &request) = 0;
    /// 5031 received; `response` then holds the text received.
    virtual int receiveMsg(QByteArray &response, int timeoutMs) = 0;
    /// 5011 unlocked.
    virtual int unlockSession() = 0;
    /// 0 disconnected.
    virtual int clientDisconnect() = 0;
};

/**
 * The Teskar PNR decoder: the terminal's structured answer as records, each a
 * six-character tag and its elements, each a four-character id and a text.
 */
class ITeskarDecoder
{
public:
    enum class Opened { Yes, DatabaseMissing, Failed };
    virtual ~ITeskarDecoder() = default;
    /// Opens the message definitions of the folder `databasePath` names (asked only when they are needed).
    virtual Opened Open(const std::function<QString()> &databasePath) = 0;
    /// Takes the answer as the current message: 0 done, 1301 definitions not fetched, 1101 no memory, other codes.
    virtual int AllocMsg(const QByteArray &data) = 0;
    /// 0 when `id` received the message id.
    virtual int GetMsgID(QString &id) = 0;
    /// False when no record follows; else `tag` is the next record's.
    virtual bool NextRecord(QString &tag) = 0;
    /// False at the end of the current record; else its next element, `id` valid until the next call.
    virtual bool NextElement(QStringView &id, QString &value) = 0;
};

/// The Teskar web-services plug-in of the agent's desktop.
class ITeskarWebServicesPlugin
{
public:
    virtual ~ITeskarWebServicesPlugin() = default;
    /// The GetReservationRS text of the record locator; `message` the plug-in's status message.
    virtual QString GetReservation(const QStringList &endpoints, const QString &accountCode,
                                   const QString &recordLocator, QString &message) = 0;
    /// Hands merge entries to the agent's desktop; an empty `message` means they went.
    virtual void SendLines(const QStringList &lines, QString &message) = 0;
};

/// One Worldspan host session: texts go out with Send, answers come back through the receive hook.
class IWorldspanHost
{
public:
    virtual ~IWorldspanHost() = default;
    virtual void InitializeEx(const QString &application, const QString &poolName, int count) = 0;
    /// False when the session could not be opened; `error` then says why.
    virtual bool Open(QString &error) = 0;
    virtual void Send(const QString &text) = 0;
    virtual void Close() = 0;
    /// Each text the host sends; set once the session is open.
    std::function<void(const QString &)> OnReceive;
};

/**
 * A Worldspan DIR message: named fields. Its text form is one "path=value"
 * line per field ("PNR.H=ABC123"); a list's size is the field path + ".SIZE".
 */
class IDirMessage
{
public:
    virtual ~IDirMessage() = default;
    /// False when the text is not a DIR message.
    virtual bool Deserialize(const QString &text) = 0;
    virtual QString Serialize() const = 0;
    virtual QString Get(QStringView path) const = 0;
    virtual void Set(const QString &path, const QString &value) = 0;
    virtual bool Has(QStringView path) const = 0;
};

/// The DIR message in its text form.
class TextDirMessage final : public IDirMessage
{
public:
    bool Deserialize(const QString &text) override;
    QString Serialize() const override;
    QString Get(QStringView path) const override { return m_fields.value(path).toString(); }
    void Set(const QString &path, const QString &value) override;
    bool Has(QStringView path) const override { return m_fields.contains(path); }

private:
    /// The text deserialized: the paths and values read from it are views into it.
    QString m_text;
    /// The paths and values Set gave that the text did not hold; their views point into these.
    QStringList m_setTexts;
    TextFormFields m_fields;
    QList<QStringView> m_order;
};

/**
 * The factory of one outside component, and whether this workstation has the
 * component at all. Any factory handed in (an installed component, a
 * scripted one) counts as present; the platform's own say which are missing,
 * so that the import can offer the saved answers instead.
 */
template <class T>
class GdsFactory
{
public:
    using Make = std::function<std::unique_ptr<T>()>;

    GdsFactory() = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, GdsFactory> && std::is_invocable_r_v<std::unique_ptr<T>, F &>)
    GdsFactory(F make) : m_make(std::move(make))
    {
    }
    /// A factory whose component may be missing: `present` says whether the workstation has it.
    GdsFactory(Make make, std::function<bool()> present) : m_make(std::move(make)), m_present(std::move(present)) {}

    /// The component; raises GdsHostUnavailable when it is missing.
    std::unique_ptr<T> operator()() const { return m_make(); }
    bool present() const { return m_make && (!m_present || m_present()); }

private:
    Make m_make;
    std::function<bool()> m_present;
};

/// The factories of the outside components; each raises GdsHostUnavailable when the component is missing.
struct GdsHosts
{
    GdsFactory<IViewpointServer> viewpoint;
    GdsFactory<IAmadeusHost> amadeus;
    GdsFactory<IAmadeusEntryHost> amadeusEntries;
    GdsFactory<ITeskarTerminalApi> teskarTerminal;
    GdsFactory<ITeskarWebServicesPlugin> teskarWebServices;
    /// The decoder of live terminal answers; replay files are read by TextTeskarDecoder.
    GdsFactory<ITeskarDecoder> teskarDecoder;
    GdsFactory<IWorldspanHost> worldspan;
    GdsFactory<IDirMessage> dirMessage;

    /// The components of this platform: none but the DIR message text.
    static GdsHosts Platform();
    /// The installed set (the platform's until one is installed).
    static GdsHosts &Current();

    static QString AmadeusUnavailableText();
    static QString ViewpointUnavailableText();
    static QString TeskarTerminalUnavailableText();
    static QString TeskarWebServicesUnavailableText();
    static QString TeskarDecoderUnavailableText();
    static QString WorldspanUnavailableText();
};
