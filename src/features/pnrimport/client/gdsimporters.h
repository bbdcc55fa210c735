#pragma once

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/client/gdsxml.h"
#include "features/pnrimport/client/tpnrimport.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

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
/// The file's text; empty when it cannot be read.
QString ReadText(const QString &path);

} // namespace GdsImportFiles

/// Apollo/Galileo through the Viewpoint server, or its replay files.
class TApolloGalileoPNR : public TPNRImport
{
public:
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

    std::shared_ptr<GdsXmlElement> DElement1;
    std::shared_ptr<GdsXmlElement> FareElement;
    std::shared_ptr<GdsXmlElement> TicketElement;

private:
    bool localReplay() const;

    GdsHosts m_hosts;
};

/// Amadeus through the host toolkit.
class TAmadeusPNRImport : public TPNRImport
{
public:
    explicit TAmadeusPNRImport(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    QString RecordLocator;
    bool ImportAmadeusPNR();
    /// One terminal command and its whole answer, the following pages fetched with "MD".
    QString SendHostCommand(const QString &command);
    /// Air and rail reservations' totals as the sums of their passenger amounts.
    void RecalcReservationTotals();
    /// Each air reservation's NoOfPax: the number of its passenger amounts.
    void SetAirPassengerCounts();
    /// The message of a failing retrieval code; `information` false when it is an error box.
    QString RetrievalErrorText(int code, bool &information) const;

private:
    GdsHosts m_hosts;
    std::unique_ptr<IAmadeusHost> m_host;
};

/// Teskar through the terminal interface, or a replay file.
class TTeskarPNR : public TPNRImport
{
public:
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
    explicit TPNRImportTeskarWebServices(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    bool SaveToLocalFile = false;
    QString ItinXML;
    /// Shown when the plug-in cannot reach the agent's desktop product.
    std::function<void()> ConnectPrompt;

    bool ImportTeskarWebServicesPNR(const QString &accountCode, const QString &recordLocator,
                                    const QStringList &endpoints);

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
    explicit TWorldspanPNRImport(GdsHosts hosts = GdsHosts::Current()) : m_hosts(std::move(hosts)) {}

    bool ClearLogFile = false;
    bool ParseWorldspanDIR(const QString &message);

private:
    GdsHosts m_hosts;
};
