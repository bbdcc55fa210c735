#pragma once

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/client/gdsxml.h"
#include "features/pnrimport/client/tpnrimport.h"
#include "features/pnrimport/server/viewpointxml.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QStringList>

#include <functional>
#include <memory>

struct ApolloDetailRequest;
struct TAmadeusStoredFare;
struct TPnrResPassengerAmount;
struct TStoredFare;
struct TVendorInfo;

/**
 * The importer runs of the reservation systems. Each reads the booking of
 * its system (from the outside component of GdsHosts or, with the
 * workstation's local import switch, from replay files of the documents
 * folder) into the importer's Rescard. The readers of the documents' contents
 * come separately; these runs carry the record locator only.
 */
namespace GdsImportFiles {

/// The part of a typed locator or PNR value usable in a file name: only A-Z, a-z, 0-9, "_" and "-".
QString SafeName(const QString &typed);
/// The path of name + suffix in the documents folder, with the name made safe.
QString DocumentsPath(const QString &name, const QString &suffix);
/// The file a replay reads: `savedAnswer` when one was given, else the documents folder's file of name + suffix.
QString ReplayPath(const QString &savedAnswer, const QString &name, const QString &suffix);
/// The message of a file that is missing: `text`, then the file on a line of its own.
QString MissingFileText(const QString &text, const QString &path);
/// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);
/// The file's text (UTF-8); empty when it cannot be read.
QString ReadText(const QString &path);

} // namespace GdsImportFiles

/// Apollo/Galileo through the Viewpoint server, or its replay files.
class TApolloGalileoPNR : public TPNRImport
{
public:
    /// Its bookings name each reservation's own travelers.
    bool NamesReservationTravelers() const override { return true; }
    explicit TApolloGalileoPNR(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    bool SaveToLocalFile = false;
    QString RecordLocator;
    /// The vendor identifier the reservation-system provider assigned to this program.
    QString VendorId;

    bool ImportApolloPNR();
    bool LoadLocalPNRFiles();
    bool RetrieveViewpointPNR(IViewpointServer &server);
    bool ParsePNR();
    /// The application block sent with every query.
    QString ApplicationBlock() const;

    /// The PNR, stored fare quote and ticket documents of the run; null when missing or not XML.
    std::shared_ptr<const ViewpointXmlDocument> DElement1;
    std::shared_ptr<const ViewpointXmlDocument> FareElement;
    std::shared_ptr<const ViewpointXmlDocument> TicketElement;

    /// A detail query's answer: from the server (saved when SaveToLocalFile is set) or the replay file.
    QString DetailAnswer(const std::function<ApolloDetailRequest()> &request);

private:
    bool localReplay() const;
    /// A fare quote or ticket replay file into `document`: true when it is missing or XML, else the message and false.
    bool LoadOptionalReplayFile(const QString &path, std::shared_ptr<const ViewpointXmlDocument> &document);
    /// The replay file of the run's name (the record locator, or the saved answer's) followed by `suffix`.
    QString replayFile(const QString &suffix) const;

    GdsHosts m_hosts;
    /// The server of a live run while it lasts.
    IViewpointServer *m_server = nullptr;
};

/// Amadeus through the host toolkit.
class TAmadeusPNRImport : public TPNRImport
{
public:
    explicit TAmadeusPNRImport(GdsHosts hosts = GdsHosts::Current());
    ~TAmadeusPNRImport() override;

    QString RecordLocator;
    /// Commission of the PNR's commission elements, hundredths of a percent; -1 none given.
    int CommissionRate = -1;
    /// Flat commission of the PNR, hundredths; -1 none given.
    qint64 CommFlatAmt = -1;
    /// The distinct electronic ticketing carriers of the automated-ticket elements.
    QStringList TCList;
    /// The number of automated-ticket elements.
    int TicketNo = 0;
    /// The stored fares read from the terminal; created on first use.
    std::unique_ptr<TStoredFare> StoredFare;

    bool ImportAmadeusPNR();
    /// One terminal command and its whole answer, the following pages fetched with "MD".
    QString SendHostCommand(const QString &command);
    /// The lines of SendHostCommand's answer (its text split at "\r\n").
    QStringList SendHostCommandLines(const QString &command);
    /// Air and rail reservations' totals as the sums of their passenger amounts.
    void RecalcReservationTotals();
    /// Each air reservation's NoOfPax: the number of its passenger amounts.
    void SetAirPassengerCounts();
    /// The message of an element without the property `name`: "The Amadeus PNR is incomplete: air segment 1 ...".
    static QString IncompleteElementText(const QString &collection, int index, const QString &name);
    /// The message of a failing retrieval code; `information` false when it is an error box.
    QString RetrievalErrorText(int code, bool &information) const;

    /// "Confirmed", "Cancelled", "Waitlist" or "Quoted" of a segment status code.
    static QString StatusCodeToStatus(const QString &code);
    /// A time of day from "1030", "10:30", "0730PM"; null when it cannot be read.
    static QTime ParseAmadeusTime(const QString &text);
    /// Fares, taxes and commission of the air passenger amounts from the stored fares; false without any.
    bool AssignStoredFares();

private:
    void ImportPassengers();
    void ImportTicketingCarriers();
    void ImportCommission();
    bool ImportAirSegments();
    void ImportTicketAmounts();
    void ImportSeats();
    bool ImportHotelSegments();
    bool ImportCarSegments();
    bool ImportTrainSegments();
    bool RunImportSteps();

    /**
     * One property of an element. A property the element lacks raises an
     * AmadeusPropertyError that names the element and its line, as the agent
     * finds them in the PNR or in a saved answer (IncompleteElementText).
     */
    QString property(const QString &collection, int index, const QString &name) const;
    /// Reads one property and hands it to `take`; a failing read or conversion is logged
    /// ("<kind>.<name> Error") and skipped. `take` is called with the text read.
    template <class Take>
    bool guarded(const QString &collection, const QString &kind, int index, const QString &name,
                 const Take &take) const;
    template <class Take>
    bool guardedAs(const QString &collection, int index, const QString &name, const QString &failure,
                   const Take &take) const;
    TPnrReservation &newReservation(int resType);
    bool lookUpVendor(TPnrReservation &r);
    TPnrResPassengerAmount &appendPassengerAmount(TPnrReservation &r) const;
    void assignStoredFare(TPnrReservation &r, TPnrResPassengerAmount &a, const TAmadeusStoredFare &f,
                          const QStringList &taxLists, const QString &gst) const;

    GdsHosts m_hosts;
    std::unique_ptr<IAmadeusHost> m_host;
    std::unique_ptr<TVendorInfo> VI;
    /// The day of the run, the date of every reservation it makes.
    QDate m_today;
};

/// Teskar through the terminal interface, or a replay file.
class TTeskarPNR : public TPNRImport
{
public:
    /// Its bookings name each reservation's own travelers.
    bool NamesReservationTravelers() const override { return true; }
    explicit TTeskarPNR(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    bool SaveToLocalFile = false;
    int ConnectionType = 1;
    /// The terminal interface's connection values.
    QString CompanyName;
    QString AccountCode;
    QString ClientKey;
    QString TDSString;
    QByteArray TDSResponse;
    QString MyTeskarErrorMess;

    bool ImportTeskarPNR(const QString &recordLocator);
    /// The request for the PNR of the locator (the current one when empty), code page 1252.
    static QByteArray TDSRequest(const QString &recordLocator);
    /// False when the response is a refusal; MyTeskarErrorMess then says why.
    bool VerifyResponse(const QByteArray &response);
    /**
     * The PNR of the decoder's message into Rescard: false when the message
     * cannot be loaded, is no PNR display or a record reader failed.
     */
    bool DecodePNR(const QByteArray &data, ITeskarDecoder &decoder);

private:
    bool runTerminalSession(const QByteArray &request);
    bool sendAndReceive(ITeskarTerminalApi &api, const QByteArray &request);
    bool step(int code, int success, const QString &done, const QString &failed);
    void addLogLine(const QString &text, bool fileOnly, bool showError = false);

    GdsHosts m_hosts;
};

/// Teskar through the web-services plug-in, or a local XML file.
class TPNRImportTeskarWebServices : public TPNRImport
{
public:
    /// Its bookings name each reservation's own travelers.
    bool NamesReservationTravelers() const override { return true; }
    explicit TPNRImportTeskarWebServices(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    bool SaveToLocalFile = false;
    QString ItinXML;
    /// Shown when the plug-in cannot reach the agent's desktop product.
    std::function<void()> ConnectPrompt;

    bool ImportTeskarWebServicesPNR(const QString &accountCode, const QString &recordLocator,
                                    const QStringList &endpoints);
    /**
     * Sends merge entries through the plug-in; true when they went. A refusal or a missing
     * plug-in is shown (ErrorBox, or ConnectPrompt when the desktop cannot be reached).
     */
    bool MergeTeskarWebServicesPNR(const QStringList &sendLines, bool sendAsOneTrans);
    /**
     * The plug-in's array of entries: one element per line with blank lines skipped and the
     * freed elements left empty at the end; in one transmission, runs of lines ending with "§"
     * joined with the line after them, each at its own position.
     */
    static QStringList MergeLinesArray(const QStringList &sendLines, bool sendAsOneTrans);

    /// The marker of a status message that the plug-in's get call worked.
    static QString GetReservationMarker();

private:
    bool parse();
    bool judge(const QString &message);
    void reportConnectError(const QString &text);

    GdsHosts m_hosts;
    QString m_recordLocator;
};

/// Worldspan: one DIR message, from the host session or a replay file.
class TWorldspanPNRImport : public TPNRImport
{
public:
    /// Its bookings name each reservation's own travelers.
    bool NamesReservationTravelers() const override { return true; }
    explicit TWorldspanPNRImport(GdsHosts hosts = GdsHosts::Current());
    ~TWorldspanPNRImport() override;

    bool ClearLogFile = false;
    bool ParseWorldspanDIR(const QString &message);

    // The value readers: 0 (a null date or time) whenever the text cannot be read.
    /// yyyyddd: the year and the day of the year.
    static QDate ParseDIRDate(QStringView text);
    /// hhmm of a 24-hour clock.
    static QTime ParseDIRTime(QStringView text);
    /// Hundredths of the digits and "." of the text, truncated ("USD123.45" gives 12345).
    static qint64 ParseDIRAmount(const QString &text);
    /// The whole number of the digits and "." of the text, truncated.
    static int ParseDIRInteger(const QString &text);
    /// "Confirmed", "Cancelled", "Quoted" or "Waitlist" of a two-letter status code.
    static QString WorldspanStatusText(const QString &code);
    /// The value after the first occurrence of `key` ("*VC") up to the next "*"; empty when it does not occur.
    static QString GetStarField(const QString &text, const QString &key);
    /// The sum of the amounts of a "*TX" value ("US12.50XY3.00" gives 1550).
    static qint64 StarTaxTotal(const QString &value);

    static QString MealServiceText(const QString &code);
    static QString RoomLocationText(const QString &code);
    static QString MealPlanText(const QString &code);
    static QString CarClassText(const QString &code);
    static QString CarBodyText(const QString &code);
    static QString TransmissionText(const QString &code);
    static QString AirConditioningText(const QString &code);

private:
    void ImportTravelers();
    bool ImportItinerary();
    bool ImportAirItem(const QString &at);
    void ImportFareQuote(TPnrReservation &r);
    void ImportSeatsForFlight(TPnrProvider &p);
    bool ImportHotelItem(const QString &at);
    bool ImportCarItem(const QString &at);
    bool ImportRailItem(const QString &at);
    bool ImportAssociatedItem(const QString &at);
    void ImportETickets();
    void ImportRemarks();
    void ImportAirDates();
    void AddReservationPassengerAmounts(TPnrReservation &r) const;

    QString ldr(QStringView path) const;
    /// The number of elements of a group; -1 when the message does not hold it.
    int ldrSize(QStringView path) const;
    TPnrReservation &newItemReservation(int resType, const QString &line);
    bool lookUpVendor(TPnrReservation &r, bool tryPhone);
    void finishItem(TPnrReservation &r, TPnrProvider &p);
    QString cityName(const QString &code) const;

    GdsHosts m_hosts;
    std::unique_ptr<IDirMessage> dMsg;
    std::unique_ptr<TVendorInfo> VI;
    QString MiscSegRemarks;
    /// The seat lines of the message, read once.
    QStringList m_seatLines;
    /// The day of the run, the date of every reservation it makes.
    QDate m_today;
};
