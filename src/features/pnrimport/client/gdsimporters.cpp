/*
 * Brings a reservation from Apollo/Galileo, Amadeus or Teskar (terminal or web service) into a res
 * card, and can send lines to Teskar through the web service plug-in. Each import either replays a
 * saved answer from disk or borrows a host object from the importer's host factory, fetches the
 * answer, and hands the text to a reader or parser. The fetched text or document is kept in member
 * fields between those steps, so retrieval has to succeed before parsing starts. Failures that the
 * code foresees are mostly shown in a box or logged and returned as false, and host objects are
 * let go when the run ends, if not sooner.
 */
#include "features/pnrimport/client/gdsimporters.h"

#include "features/pnrimport/client/apolloimport.h"

#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/pnrimport/client/teskardecoder.h"
#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/client/teskarrecords.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tstoredfare.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Looks the text up under the "GdsImporters" context. Qt gives back the source text when it finds
// no translation, so rewording a string here without updating the translation files silently turns
// that message untranslated.
QString importerText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

/// The import log emptied at the start of a run; a file that cannot be written is no reason to stop.
void startLogFile()
{
    try {
        PnrImportLog::StartFile();
    } catch (const Exception &) {
    }
}

} // namespace

namespace GdsImportFiles {

// Keeps ASCII letters, digits, underscore and hyphen and drops everything else, including dots,
// blanks and path separators, so typed text can only form a plain file name: "../AB 1" becomes
// "AB1". The result may be empty, and callers that save files must then supply a name of their
// own.
QString SafeName(const QString &typed)
{
    QString safe;
    for (QChar c : typed)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-')
            safe.append(c);
    return safe;
}

// Only the name is filtered. The suffix is appended as given, because it carries the dot of the
// extension that SafeName would strip.
QString DocumentsPath(const QString &name, const QString &suffix)
{
    return QDir(GetProductDocumentsFolder()).filePath(SafeName(name) + suffix);
}

// A saved answer chosen by the caller wins and is used as the full path. The name and suffix count
// only without one.
QString ReplayPath(const QString &savedAnswer, const QString &name, const QString &suffix)
{
    return savedAnswer.isEmpty() ? DocumentsPath(name, suffix) : savedAnswer;
}

QString MissingFileText(const QString &text, const QString &path)
{
    return text + u'\n' + QDir::toNativeSeparators(path);
}

// A file that cannot be opened reads as empty, just like a file with nothing in it. Callers that
// must tell a missing file from an empty one test QFileInfo::exists themselves.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString ReadText(const QString &path)
{
    return QString::fromUtf8(ReadBytes(path));
}

} // namespace GdsImportFiles

using namespace GdsImportFiles;

// --- Apollo/Galileo ------------------------------------------------------------------------------------

bool TApolloGalileoPNR::localReplay() const
{
    // Either a chosen answer file or the environment switch turns the whole run into a replay.
    // DetailAnswer asks the same question again during parsing, so SavedAnswer and the switch must
    // not change in mid-run.
    return !SavedAnswer.isEmpty() || (KSPEnviron && KSPEnviron->LocalPNRImport);
}

// Builds the path of a file that accompanies the PNR. With SavedAnswer "/x/ABC.XML" and suffix
// "_fq.xml" the last four characters are chopped and the result is "/x/ABC_fq.xml". Without
// SavedAnswer the file is looked for in the documents folder under the record locator.
QString TApolloGalileoPNR::replayFile(const QString &suffix) const
{
    if (SavedAnswer.isEmpty())
        return DocumentsPath(RecordLocator, suffix);
    // The fare quote, ticket and detail answers lie beside the PNR's file, named after it.
    const QFileInfo pnr(SavedAnswer);
    QString name = pnr.fileName();
    // The extension is matched in either case. A name with another extension is kept whole, so
    // "ABC.txt" leads to "ABC.txt_fq.xml".
    if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        name.chop(4);
    return pnr.dir().filePath(name + suffix);
}

// Loads the documents first and parses them second; the && keeps ParsePNR from running on a failed
// load. The server stays borrowed until parsing is over, because the reader may ask for further
// details through DetailAnswer.
bool TApolloGalileoPNR::ImportApolloPNR()
{
    startLogFile();
    bool result = false;
    if (localReplay()) {
        result = LoadLocalPNRFiles() && ParsePNR();
    } else {
        const std::unique_ptr<IViewpointServer> server = m_hosts.viewpoint();
        m_server = server.get();
        // Clears m_server on every way out, an exception included. It is declared after the owning
        // pointer and so destroyed before it, which means m_server never points to a server that
        // is already gone.
        struct Release
        {
            IViewpointServer *&server;
            ~Release() { server = nullptr; }
        } release{m_server};
        result = RetrieveViewpointPNR(*server) && ParsePNR();
    }
    AddToLog(importerText("Return and Save PNR to Res Cards..."));
    return result;
}

bool TApolloGalileoPNR::LoadLocalPNRFiles()
{
    // SavedAnswer is taken as it stands here. Passing it through replayFile would add ".xml" to a
    // file saved under another extension and miss it.
    const QString pnrPath = SavedAnswer.isEmpty() ? replayFile(QStringLiteral(".xml")) : SavedAnswer;
    if (!QFileInfo::exists(pnrPath)) {
        ShowErrorBox(MissingFileText(importerText("Cannot find XML file for record locator."), pnrPath));
        return false;
    }
    // Line breaks are removed before parsing, as in the live path, so a replay gives the parser
    // text prepared in the same way.
    DElement1 = ViewpointXmlDocument::Parse(GdsXml::RemoveLineBreaks(ReadText(pnrPath)));
    if (!DElement1) {
        ShowErrorBox(MissingFileText(importerText("Invalid Apollo/Galileo XML format."), pnrPath));
        return false;
    }
    // The fare quote and the tickets may be missing; a file of them that is there must be read whole.
    return LoadOptionalReplayFile(replayFile(QStringLiteral("_fq.xml")), FareElement)
        && LoadOptionalReplayFile(replayFile(QStringLiteral("_tk.xml")), TicketElement);
}

// Returns true both for a missing file and for one that parses, and false only for a file that is
// there but is not valid. A missing file leaves the document pointer as it was.
bool TApolloGalileoPNR::LoadOptionalReplayFile(const QString &path,
                                               std::shared_ptr<const ViewpointXmlDocument> &document)
{
    if (!QFileInfo::exists(path))
        return true;
    document = ViewpointXmlDocument::Parse(GdsXml::RemoveLineBreaks(ReadText(path)));
    if (document)
        return true;
    ShowErrorBox(MissingFileText(importerText("Invalid Apollo/Galileo XML format."), path));
    return false;
}

// Fetches PNR, stored fare and ticket data in turn. Only an unreadable PNR stops the import; fares
// and tickets are extras that may stay without a document.
bool TApolloGalileoPNR::RetrieveViewpointPNR(IViewpointServer &server)
{
    // A non-zero result earns one second attempt. The final code is only logged: whether there is
    // a PNR is decided by parsing what GetPNR returns.
    int refreshed = server.RetrieveCurrentPNR();
    if (refreshed != 0)
        refreshed = server.RetrieveCurrentPNR();
    AddToLog(importerText("Result RetrieveCurrentPNR: ") + QString::number(refreshed));

    const QString pnrText = GdsXml::RemoveLineBreaks(server.GetPNR());
    DElement1 = ViewpointXmlDocument::Parse(pnrText);
    if (!DElement1) {
        ShowErrorBox(importerText("Invalid Apollo/Galileo XML format."));
        return false;
    }
    // The server answers with plain words instead of XML when nothing is stored, so that answer
    // must not reach the parser. Trimming and upper-casing make " no fares " match as well.
    QString fareText = server.GetStoredFare();
    if (fareText.trimmed().toUpper() != u"NO FARES") {
        fareText = GdsXml::RemoveLineBreaks(fareText);
        FareElement = ViewpointXmlDocument::Parse(fareText);
    }
    // Declared outside the try block because the saving step below needs it. If the call throws,
    // the text stays empty, so no ticket file is written and the import goes on without tickets.
    QString ticketText;
    try {
        ticketText = GdsXml::RemoveLineBreaks(server.GetAdditionalDocProdInfo(1, QString()));
        TicketElement = ViewpointXmlDocument::Parse(ticketText);
    } catch (const Exception &) {
        TicketElement.reset();
    }

    if (SaveToLocalFile) {
        // The files are named after the locator inside the answer and not after the one typed in,
        // since the PNR fetched is whichever one is current on the server.
        const ViewpointXmlNode locator = DElement1->first(u"RecLoc");
        QString name;
        if (!locator)
            ShowErrorBox(importerText("Record Locator Number not found in XML. Please check PNR.xml on your Kestrovane "
                                      "log directory."));
        else
            name = SafeName(locator.text().toString());
        // Nothing usable in the locator: the files take the name the missing locator gets.
        if (name.isEmpty())
            name = QStringLiteral("PNR");
        PnrImportLog::SaveTextToDocumentsFile(pnrText, name + QStringLiteral(".xml"));
        PnrImportLog::SaveTextToDocumentsFile(fareText, name + QStringLiteral("_fq.xml"));
        if (!ticketText.isEmpty())
            PnrImportLog::SaveTextToDocumentsFile(ticketText, name + QStringLiteral("_tk.xml"));
    }
    return true;
}

// The fare and ticket documents are passed as raw pointers and may be null, while the PNR document
// is required. The callback captures this importer, so it is usable only while the importer lives;
// it is needed during Read.
bool TApolloGalileoPNR::ParsePNR()
{
    if (!DElement1)
        return false;
    ApolloPnrReader reader(*this, *DElement1, FareElement.get(), TicketElement.get(),
                           [this](const std::function<ApolloDetailRequest()> &request) { return DetailAnswer(request); });
    return reader.Read();
}

// Gets the answer to one detail query, from disk in a replay and from the server otherwise. The
// request comes as a function so that it is built only when there is somewhere to get an answer
// from; with neither replay nor server the result is empty and makeRequest is not called.
QString TApolloGalileoPNR::DetailAnswer(const std::function<ApolloDetailRequest()> &makeRequest)
{
    const bool replay = localReplay();
    if (!replay && !m_server)
        return {};
    const ApolloDetailRequest request = makeRequest();
    if (replay) {
        // A detail answer may be missing (the reader then goes without it); one that is there must be XML.
        const QString path = replayFile(SafeName(request.fileName) + QStringLiteral(".xml"));
        // Reading a missing file yields empty text, which is passed on as the answer. The exists
        // test below is what separates that accepted case from a file with bad content, which
        // throws.
        const QString answer = GdsXml::RemoveLineBreaks(ReadText(path));
        if (QFileInfo::exists(path) && !ViewpointXmlDocument::Parse(answer))
            throw Exception(MissingFileText(importerText("Invalid Apollo/Galileo XML format."), path));
        return answer;
    }
    // Filtering the joined text gives the same name that a replay from the documents folder builds
    // from separately filtered parts. Locator "ABC123" with file name "_d1" is "ABC123_d1.xml" in
    // both cases, so the two must be changed together.
    const QString name = SafeName(RecordLocator + request.fileName);
    AddToLog(request.label + request.xml);
    const QString answer = GdsXml::RemoveLineBreaks(m_server->ExecuteXMLQuery(request.xml, ApplicationBlock()));
    if (SaveToLocalFile)
        PnrImportLog::SaveTextToDocumentsFile(answer, name + QStringLiteral(".xml"));
    return answer;
}

// VendorId is escaped because it is put into the XML as text; an ampersand or angle bracket in it
// would otherwise break the block.
QString TApolloGalileoPNR::ApplicationBlock() const
{
    return QStringLiteral("<Application><VendorId>") + GdsXml::Escape(VendorId)
        + QStringLiteral("</VendorId><VendorType>G</VendorType><SourceId>VELOPR</SourceId><SourceType>G</SourceType>"
                         "</Application>");
}

// --- Amadeus -------------------------------------------------------------------------------------------

namespace {

// Upper bound on attempts to retrieve the PNR; the loop ends sooner at the first accepted code.
constexpr int AmadeusRetrievals = 3;
// Upper bound on the "MD" requests sent for one command.
constexpr int AmadeusMaxPages = 50;

// Both codes count as success, in the retry loop and in the check after it.
bool retrieved(int code)
{
    return code == 0 || code == 1005;
}

void dropEmptyTail(QStringList &lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

} // namespace

TAmadeusPNRImport::TAmadeusPNRImport(GdsHosts hosts) : m_hosts(std::move(hosts)) {}

TAmadeusPNRImport::~TAmadeusPNRImport() = default;

// Chooses the text for a failed retrieval and, through the second parameter, the kind of box.
// Codes with a known text set it to true and are shown as information; an unlisted code sets it to
// false and is shown as an error with its number.
QString TAmadeusPNRImport::RetrievalErrorText(int code, bool &information) const
{
    information = true;
    switch (code) {
    case 1000:
        // The same code gets different advice: with no locator the user needs an active PNR, with
        // one the command page itself has to be activated.
        return RecordLocator.isEmpty()
            ? importerText("Cannot retrieve PNR. Please make sure a PNR is active in Amadeus. Retrieve a PNR in "
                           "Amadeus Command Page or enter Record Locator and try PNR Import again.")
            : importerText("Cannot retrieve PNR. Please make sure that the Command Page is activated in Amadeus. "
                           "Click on Amadeus Command Page and try PNR Import again.");
    case 1004: return importerText("Error 1004: Session is not signed-in.");
    case 1006: return importerText("Error 1006: PNR has been retrieved but cannot be parsed.");
    case 1008: return importerText("Error 1008: Session is not Ready.");
    default:
        information = false;
        return importerText("Error Retreiving PNR from Amadeus. Error Code: ") + QString::number(code);
    }
}

// Gets a host, retrieves the PNR, runs the import steps and then settles the amounts. A saved
// answer is wrapped in a text host, so everything after that point runs the same way for replay
// and live sessions.
bool TAmadeusPNRImport::ImportAmadeusPNR()
{
    startLogFile();
    if (!SavedAnswer.isEmpty()) {
        // The answer saved in the toolkit's text form: the PNR's properties, one per line.
        if (!QFileInfo::exists(SavedAnswer)) {
            ShowErrorBox(MissingFileText(importerText("Cannot find file for record locator."), SavedAnswer));
            return false;
        }
        m_host = std::make_unique<TextAmadeusHost>(ReadText(SavedAnswer), QMap<QString, QString>());
    } else {
        // Only the unavailable-host exception is turned into a message here; any other kind passes
        // on to the caller.
        try {
            m_host = m_hosts.amadeus();
        } catch (const GdsHostUnavailable &error) {
            AddToLog(error.message());
            ShowErrorBox(error.message());
            return false;
        }
    }
    // Holds a reference to m_host and empties it on each return and on an exception, so no host is
    // kept from one run to the next.
    struct Release
    {
        std::unique_ptr<IAmadeusHost> &host;
        ~Release() { host.reset(); }
    } release{m_host};

    AddToLog(importerText("Connecting to Amadeus..."));
    const bool byLocator = !RecordLocator.isEmpty();
    // Starts with a code that is not a success, so that the loop makes at least one call.
    int code = -1;
    for (int call = 0; call < AmadeusRetrievals && !retrieved(code); ++call)
        code = byLocator ? m_host->RetrievePNR(QStringLiteral("RT ") + RecordLocator) : m_host->RetrieveCurrent();
    if (!retrieved(code)) {
        bool information = false;
        const QString text = RetrievalErrorText(code, information);
        if (information)
            ShowInformationBox(text);
        else
            ShowErrorBox(text);
        return false;
    }
    // A locator that was typed in is stored as it is. Without one, the PNR was whatever was
    // current, and its locator has to be read from the header while the host is still open.
    if (byLocator) {
        Rescard->RecordLocator = RecordLocator;
    } else {
        AddToLog(importerText("Importing Header..."));
        Rescard->RecordLocator = m_host->HeaderRecordLocator();
    }
    if (!RunImportSteps())
        return false;
    // The host is let go before the fares and totals are worked out. Nothing from here on may send
    // a command; the second reset on leaving finds an empty pointer and does nothing.
    release.host.reset();
    // The totals are summed from the passenger amounts only when no stored fares were assigned, so
    // that they do not overwrite assigned ones.
    if (!AssignStoredFares())
        RecalcReservationTotals();
    SetAirPassengerCounts();
    return true;
}

// Gives the same answer as SendHostCommandLines in a single text, with the lines joined by a
// carriage return and line feed.
QString TAmadeusPNRImport::SendHostCommand(const QString &command)
{
    return SendHostCommandLines(command).join(QStringLiteral("\r\n"));
}

// Sends a command and collects its pages into lines. "A\r\nB\r\n" splits into "A\r", "B\r" and an
// empty piece, then loses the carriage returns and the empty tail, leaving "A" and "B". Needs
// m_host to be set, which holds only during ImportAmadeusPNR.
QStringList TAmadeusPNRImport::SendHostCommandLines(const QString &command)
{
    QStringList lines = m_host->Send(command).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    AddToLog(importerText("Deleting end blank lines."));
    // The blank tail has to go before the loop, because the paging sign is looked for in the last
    // line only.
    dropEmptyTail(lines);
    if (Logging())
        AddToLog(lines.join(u'\n'));
    // A terminal that keeps answering the paging sign, or answers nothing to "MD", is not
    // asked for ever.
    bool paged = false;
    for (int page = 0; page < AmadeusMaxPages && !lines.isEmpty() && lines.last().trimmed() == u")>"; ++page) {
        AddToLog(importerText("MD called"));
        const QString next = m_host->Send(QStringLiteral("MD"));
        lines.append(next);
        paged = true;
        dropEmptyTail(lines);
        if (Logging())
            AddToLog(lines.join(u'\n'));
        // An empty page has just been dropped from the tail, so the last line would be the paging
        // sign again. Without this break the loop would keep asking until the page limit.
        if (next.isEmpty())
            break;
    }
    // The first answer's lines hold no line break (a page appended whole may); no line at all reads as
    // the one empty line of an empty answer.
    if (paged)
        return lines.join(QStringLiteral("\r\n")).split(QStringLiteral("\r\n"));
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

// Rebuilds the totals of reservations of type 0 and 6 from their passenger amounts: bases of 100
// and 150 give a TotalBase of 250. Other types keep the totals they have.
void TAmadeusPNRImport::RecalcReservationTotals()
{
    for (TPnrReservation &r : Rescard->Reservations) {
        if (r.ResType != 0 && r.ResType != 6)
            continue;
        // Cleared first because the loop adds to these fields; otherwise earlier totals would be
        // counted in.
        r.TotalBase = r.TotalTax = r.TotalCommission = r.TotalClientGST = 0;
        r.TotalTax1 = r.TotalTax2 = r.TotalTax3 = r.TotalTax4 = 0;
        for (const TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
            r.TotalBase += a.Base;
            r.TotalTax += a.Tax;
            r.TotalCommission += a.Comm;
            r.TotalClientGST += a.ClientGST;
            r.TotalTax1 += a.Tax1;
            r.TotalTax2 += a.Tax2;
            r.TotalTax3 += a.Tax3;
            r.TotalTax4 += a.Tax4;
        }
    }
}

// Takes one passenger for each amount record, so it must run after the fares have been assigned. A
// type 0 reservation without amounts gets a count of 0.
void TAmadeusPNRImport::SetAirPassengerCounts()
{
    for (TPnrReservation &r : Rescard->Reservations)
        if (r.ResType == 0)
            r.NoOfPax = int(r.ResPassengerAmounts.count());
}

// --- Teskar terminal -----------------------------------------------------------------------------------

QByteArray TTeskarPNR::TDSRequest(const QString &recordLocator)
{
    static const unsigned char head[] = {0x86, 0x86, 0x86, 0x41, 0x86, 0x86, 0x52, 0x45, 0x53,
                                         0x45, 0x86, 0x4A, 0x58, 0x20, 0x50, 0x4E, 0x52};
    // The length is given explicitly because the array has no closing zero byte. The locator is
    // optional: "abc123" appends "*ABC123", and an empty one sends the head alone.
    QByteArray request(reinterpret_cast<const char *>(head), sizeof head);
    if (!recordLocator.isEmpty())
        request += '*' + recordLocator.toUpper().toLatin1();
    return request;
}

// Leaves the answer in two forms: the raw bytes for the decoder and TDSString for the record
// reader. TDSString must be filled before DecodePNR, which copies it into the reader.
bool TTeskarPNR::ImportTeskarPNR(const QString &recordLocator)
{
    if (!SavedAnswer.isEmpty() || (KSPEnviron && KSPEnviron->LocalPNRImportTK)) {
        const QString path = ReplayPath(SavedAnswer, recordLocator, QStringLiteral(".txt"));
        if (!QFileInfo::exists(path)) {
            ShowErrorBox(MissingFileText(importerText("Cannot find file for record locator."), path));
            return false;
        }
        // The file is the single-byte text a live run saves: its bytes reach the decoder unchanged.
        TDSString = QString::fromLatin1(ReadBytes(path)).split(u'\n').join(QStringLiteral("\r\n"));
        TextTeskarDecoder decoder;
        return DecodePNR(TDSString.toLatin1(), decoder);
    }
    // On success TDSResponse holds the collected answer. The terminal session is already closed by
    // then, so decoding does not keep the host locked.
    if (!runTerminalSession(TDSRequest(recordLocator)))
        return false;
    addLogLine(importerText("Return and Save PNR to Res Cards..."), false);
    TDSString = QString::fromLatin1(TDSResponse);
    addLogLine(importerText("Loading TDS DLL to Decode PNR..."), false);
    std::unique_ptr<ITeskarDecoder> decoder;
    try {
        decoder = m_hosts.teskarDecoder();
    } catch (const GdsHostUnavailable &error) {
        addLogLine(error.message(), false, true);
        return false;
    }
    return DecodePNR(TDSResponse, *decoder);
}

// Runs the decoder in a fixed order: open the database, load the message, check its id, then read
// the records. Each stage must succeed before the next, and both the text decoder and the live one
// go through here.
bool TTeskarPNR::DecodePNR(const QByteArray &data, ITeskarDecoder &decoder)
{
    addLogLine(importerText("Opening TDS Local Database..."), false);
    // Handed over as a function, so the path is built only when it is asked for: by the decoder or
    // by the error text below.
    const auto database = [] { return QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("TeskarMDRDB")); };
    switch (decoder.Open(database)) {
    case ITeskarDecoder::Opened::Yes: break;
    case ITeskarDecoder::Opened::DatabaseMissing:
        addLogLine(importerText("Cannot find Teskar MDR database at ") + QStringLiteral(" ") + database(), false, true);
        return false;
    case ITeskarDecoder::Opened::Failed: return false;
    }
    addLogLine(importerText("Loading MDR Format for TDS..."), false);
    int loaded = 0;
    try {
        loaded = decoder.AllocMsg(data);
    } catch (const Exception &) {
        // An exception while loading is given the code of a failed request, so that it takes the
        // same branch and message as the decoder's own report of it.
        loaded = 1301;
    }
    switch (loaded) {
    case 0: break;
    case 1301: addLogLine(importerText("MDR request to Teskar Failed. Cannot continue with PNR Import."), false); return false;
    case 1101:
        addLogLine(importerText("Unable to allocate the memory necessary to hold the TDS message or its MDR"), false);
        return false;
    default:
        addLogLine(importerText("TDS Alloc Message Failed. Return Code:") + QStringLiteral(" ") + QString::number(loaded),
                   false);
        return false;
    }
    QString messageId;
    if (decoder.GetMsgID(messageId) != 0)
        return false;
    // A message of another kind can load without error, so the id is compared before a record is
    // read.
    if (messageId != TextTeskarDecoder::PnrMessageId()) {
        addLogLine(importerText("Teskar response does not contain PNR data."), false, true);
        return false;
    }
    TeskarRecordReader reader(*this, decoder,
                              [this](const QString &text, bool showError) { addLogLine(text, false, showError); });
    reader.SaveToLocalFile = SaveToLocalFile;
    reader.TDSString = TDSString;
    reader.Logging = EnableLog || ImportFormLogLines;
    return reader.Run();
}

// Sends one text to up to three places. Card numbers are masked before the text reaches the form,
// fileOnly keeps bulky raw answers off it, and showError adds a box regardless of the logging
// settings.
void TTeskarPNR::addLogLine(const QString &text, bool fileOnly, bool showError)
{
    if (!fileOnly && ImportFormLogLines)
        ImportFormLogLines->append(PnrImportLog::MaskCardNumbers(text));
    if (EnableLog)
        PnrImportLog::AppendFileLine(text);
    if (showError)
        ShowErrorBox(text);
}

// Turns a return code into a log line and a bool. The success value is passed in because it
// differs by call: 5001 for locking, 5011 for unlocking, 0 for disconnecting. A failure also shows
// a box with the code at its end.
bool TTeskarPNR::step(int code, int success, const QString &done, const QString &failed)
{
    if (code == success) {
        addLogLine(done, false);
        return true;
    }
    addLogLine(failed + QString::number(code), false, true);
    return false;
}

// Connects, locks, exchanges data, unlocks and disconnects. The nesting pairs the calls: unlock
// runs only after a successful lock, and disconnect follows each successful connect, whether or
// not the lock worked.
bool TTeskarPNR::runTerminalSession(const QByteArray &request)
{
    addLogLine(importerText("Loading MyTeskar DLL"), false);
    std::unique_ptr<ITeskarTerminalApi> api;
    try {
        api = m_hosts.teskarTerminal();
    } catch (const GdsHostUnavailable &) {
        addLogLine(importerText("Unable to load MyTeskar DLL"), false);
        addLogLine(GdsHosts::TeskarTerminalUnavailableText(), false, true);
        return false;
    }
    // The log file is prepared before its path is given to the API. The result of configuring the
    // logging is only written down and does not stop the session.
    const QString apiLog = PnrImportLog::PrepareOwnerOnlyFile(QStringLiteral("MyTeskarAPI.log"));
    addLogLine(importerText("MyTeskarConfigureLogging Return Code:") + QString::number(api->configureLogging(apiLog, 2)),
               false);
    bool result = false;
    const int connected = api->clientConnect(CompanyName, AccountCode, QCoreApplication::applicationName(),
                                             QCoreApplication::applicationVersion(), ClientKey);
    if (connected == 0) {
        addLogLine(importerText("Client Connected."), false);
        if (step(api->lockSession(), 5001, importerText("TA Locked."), importerText("Cannot lock TA. TALock Error Code: "))) {
            result = sendAndReceive(*api, request);
            // An unlock that fails turns a good exchange into a failure.
            if (!step(api->unlockSession(), 5011, importerText("TA Unlocked."), importerText("TAUnlock Error! Ret Code: ")))
                result = false;
        }
        // The result is ignored on purpose of the flow: a failed disconnect is reported, but data
        // already received still counts.
        step(api->clientDisconnect(), 0, importerText("Client Disconnected."),
             importerText("ClientDisconnect Error! Ret Code: "));
    } else if (connected == 3) {
        addLogLine(GdsHosts::TeskarTerminalUnavailableText(), false, true);
    } else {
        addLogLine(importerText("Cannot connect to Teskar Host. ClientConnect Error Code: ") + QString::number(connected),
                   false, true);
    }
    addLogLine(importerText("Unloading MyTeskar DLL"), false);
    return result;
}

namespace {

// Two bytes that mark the end of the whole answer; receiving goes on until they turn up in the
// collected data.
const QByteArray EndOfData("\x89\x89", 2);
const QByteArray NotAvailable("DATA NOT AVAILABLE - RETRY ENTRY");
constexpr int TeskarReceives = 10;
constexpr int TeskarReceiveTimeoutMs = 10000;

// Removes line breaks so that a phrase the terminal wrapped across two lines can still be found.
QByteArray joinedLines(const QByteArray &response)
{
    QByteArray joined = response;
    joined.replace("\r", "").replace("\n", "");
    return joined;
}

} // namespace

// Sends the request once and then receives in two stages: a first answer that is checked for
// refusals, and further chunks until the end mark. Data is stored in TDSResponse only after the
// first answer has passed the checks.
bool TTeskarPNR::sendAndReceive(ITeskarTerminalApi &api, const QByteArray &request)
{
    TDSResponse.clear();
    MyTeskarErrorMess.clear();
    addLogLine(importerText("Sending Request to Teskar host...") + QStringLiteral(": ") + QString::fromLatin1(request),
               false);
    if (!step(api.sendMsg(request), 5021, importerText("Send success."),
              importerText("Cannot Send to Teskar Host. Send Error Code: ")))
        return false;
    QByteArray first;
    int retries = 0;
    bool retryOk = false;
    while (!retryOk && retries < TeskarReceives) {
        QByteArray received;
        if (!step(api.receiveMsg(received, TeskarReceiveTimeoutMs), 5031, importerText("Receive Success."),
                  importerText("Receive Error! Ret Code: "))) {
            // A failed receive is not tried again. Setting the counter to its limit ends the loop
            // with retryOk still false.
            retries = TeskarReceives;
            continue;
        }
        if (joinedLines(received).contains(NotAvailable)) {
            addLogLine(QString::fromLatin1(received), false);
            addLogLine(importerText("DATA NOT AVAILABLE Error. Retry SendReceive."), false);
            // Only the receive is repeated; the request is not sent a second time. Ten such
            // answers use up the limit.
            ++retries;
        } else {
            first = received;
            retryOk = true;
        }
    }
    if (!retryOk)
        return false;
    // Checked ahead of VerifyResponse, which looks only for "NAK" at the start and would accept a
    // sign-in prompt as data.
    if (first.contains("SIGN IN A")) {
        ShowErrorBox(importerText("Please log into Teskar Workdesk Classic View"));
        return false;
    }
    if (!VerifyResponse(first)) {
        ShowErrorBox(MyTeskarErrorMess);
        return false;
    }
    TDSResponse = first;
    addLogLine(QStringLiteral("TDSResponse: ") + QString::fromLatin1(first), true);
    retries = 0;
    bool result = true;
    // The mark is sought in the joined buffer and not in the single chunk, so it is found even
    // when its two bytes arrive in different chunks. Only unavailable answers count towards the
    // limit, so a long PNR may take more than ten chunks.
    while (!TDSResponse.contains(EndOfData) && retries <= TeskarReceives - 1) {
        addLogLine(QStringLiteral("\r\n") + importerText("Receiving PNR from Teskar host..."), false);
        QByteArray chunk;
        if (!step(api.receiveMsg(chunk, TeskarReceiveTimeoutMs), 5031, importerText("Receive Success."),
                  importerText("Receive Error! Ret Code: "))) {
            result = false;
            break;
        }
        addLogLine(QStringLiteral("TDSResponse: ") + QString::fromLatin1(chunk), true);
        // A later chunk is added without its first eight bytes: one of 20 bytes contributes 12.
        // The first answer was kept whole.
        if (chunk.contains(NotAvailable))
            ++retries;
        else
            TDSResponse += chunk.mid(8);
    }
    addLogLine(QStringLiteral("All TDS: ") + QString::fromLatin1(TDSResponse), true);
    return result;
}

// Accepts anything that does not start with "NAK". Otherwise it puts the explanation into
// MyTeskarErrorMess, which sendAndReceive then shows.
bool TTeskarPNR::VerifyResponse(const QByteArray &response)
{
    addLogLine(importerText("Verifying Teskar Response..."), false);
    if (!response.startsWith("NAK"))
        return true;
    const QString text = QString::fromLatin1(response);
    // Tested before the switch, which looks at a single character and would read "NAK10" as case
    // '1'.
    if (response.startsWith("NAK10")) {
        MyTeskarErrorMess = text;
    } else {
        // A bare "NAK" has no fourth character, so a zero stands in for it and the default branch
        // shows the answer itself.
        switch (response.size() > 3 ? response.at(3) : '\0') {
        case '1':
            MyTeskarErrorMess = importerText("TJR Option not enabled. To enable use W/JX") + QChar(0x0087)
                + importerText(" ON command.");
            break;
        case '2': MyTeskarErrorMess = importerText("Need PNR. There is no PNR in the AAA."); break;
        case '3': MyTeskarErrorMess = importerText("Updated PNR currently in the AAA - Finish or Ignore"); break;
        case '4': MyTeskarErrorMess = importerText("Requested Record Locator is invalid."); break;
        case '5': MyTeskarErrorMess = importerText("The version number is invalid or missing from the entry."); break;
        case '6':
            MyTeskarErrorMess = importerText("There is another transaction in the AAA that does not allow PNR display. "
                                             "Finish or Ignore other activity.");
            break;
        case '8': MyTeskarErrorMess = importerText("Format contains unknown error."); break;
        case '9': MyTeskarErrorMess = importerText("No data present to be processed."); break;
        default: MyTeskarErrorMess = text; break;
        }
    }
    addLogLine(MyTeskarErrorMess, false);
    return false;
}

// --- Teskar web services -------------------------------------------------------------------------------

namespace {

QString withoutTabsAndBreaks(QString text)
{
    // The order matters: removing the tabs first would destroy this pattern and leave its line
    // breaks behind. "<a>\r\n\t\t<b>" becomes "<a><b>", while a break with no tab after it stays.
    text.remove(QStringLiteral("\r\n\t"));
    text.remove(u'\t');
    return text;
}

} // namespace

// This text in a plug-in message tells judge that the message is a log of the call, and not simply
// an error.
QString TPNRImportTeskarWebServices::GetReservationMarker()
{
    return QStringLiteral("GetReservation {0F02BD95-9AF1-49F7-B4C6-0EB56D6C4717}");
}

// Parses ItinXML into the res card. The global objects may be absent: the country code then falls
// back to 0 and the invoice default to false.
bool TPNRImportTeskarWebServices::parse()
{
    TeskarParseSettings settings;
    GetGlobalTaxCodes(settings.Tax1Code, settings.Tax2Code, settings.Tax3Code, settings.Tax4Code, settings.GSTCode);
    settings.CountryCode = GlobalSettings ? int(GlobalSettings->DBCountryCode()) : 0;
    settings.DefaultInvOutOfKSP = NewRescardDefaults && NewRescardDefaults->DefaultInvOutOfKSP;
    return TeskarGetReservation(settings).ParseGetReservationXML(ItinXML, *Rescard);
}

// A connection problem opens the prompt in place of the box, provided that a prompt has been set;
// other texts are shown as they are.
void TPNRImportTeskarWebServices::reportConnectError(const QString &text)
{
    if (text.contains(QStringLiteral("Error connecting")) && ConnectPrompt)
        ConnectPrompt();
    else
        ShowErrorBox(text);
}

// Decides whether the call succeeded from its message and ItinXML, so ItinXML must be assigned
// first. Without the marker, any non-empty message is a failure. With it, the message is logged
// and only the part between the error tags counts.
bool TPNRImportTeskarWebServices::judge(const QString &message)
{
    const QString empty = importerText("Empty PNR is returned from Teskar Quovin.");
    if (!message.contains(GetReservationMarker())) {
        if (!message.isEmpty()) {
            reportConnectError(message);
            AddToLog(importerText("Failed to get PNR from Teskar Quovin(1)..."));
            return false;
        }
        if (ItinXML.isEmpty()) {
            ShowErrorBox(empty);
            AddToLog(importerText("Failed to get PNR from Teskar Quovin(2)..."));
            return false;
        }
        return true;
    }
    AddToLog(message);
    const qsizetype open = message.indexOf(QStringLiteral("[Error]"));
    const qsizetype close = open < 0 ? -1 : message.indexOf(QStringLiteral("[/Error]"), open);
    QString error;
    // Seven is the length of "[Error]". In "m[Error]bad[/Error]" open is 1 and close is 11, so
    // three characters are taken from position 8: "bad". An empty or unclosed pair yields no
    // error, and ItinXML then decides.
    if (open >= 0 && close > open + 7)
        error = message.mid(open + 7, close - open - 7);
    if (!error.isEmpty()) {
        reportConnectError(error);
        AddToLog(error);
        return false;
    }
    if (ItinXML.isEmpty()) {
        ShowErrorBox(empty);
        AddToLog(empty);
        return false;
    }
    return true;
}

bool TPNRImportTeskarWebServices::ImportTeskarWebServicesPNR(const QString &accountCode, const QString &recordLocator,
                                                             const QStringList &endpoints)
{
    AddToLog(importerText("Starting Teskar WebServices PNR..."));
    AddToLog(importerText("Initializing PNR global settings..."));
    m_recordLocator = recordLocator;
    bool result = true;
    if (!SavedAnswer.isEmpty() || (KSPEnviron && KSPEnviron->LocalPNRImportTK)) {
        const QString path = ReplayPath(SavedAnswer, recordLocator, QStringLiteral(".xml"));
        if (!QFileInfo::exists(path)) {
            ShowErrorBox(MissingFileText(importerText("Cannot find XML file for record locator."), path));
            return false;
        }
        ItinXML = withoutTabsAndBreaks(ReadText(path));
        // The lookup variables are assigned only after a successful parse, since they work on what
        // it filled in.
        result = parse() && AssignLookupVariables();
        AddToLog(importerText("Return and Save PNR to Res Cards..."));
        return result;
    }
    AddToLog(importerText("Checking necessary dlls..."));
    std::unique_ptr<ITeskarWebServicesPlugin> plugin;
    try {
        plugin = m_hosts.teskarWebServices();
    } catch (const GdsHostUnavailable &error) {
        AddToLog(error.message());
        ShowErrorBox(error.message());
        return false;
    }
    AddToLog(importerText("Getting PNR from deskline..."));
    const qsizetype slash = recordLocator.indexOf(u'\\');
    // Only the part after the first backslash is sent: "AB\XYZ123" asks for "XYZ123". The full
    // text remains in m_recordLocator and names the saved file "ABXYZ123.xml", the name a replay
    // with the same input looks for.
    const QString locator = slash < 0 ? recordLocator : recordLocator.mid(slash + 1);
    QString message;
    try {
        ItinXML = plugin->GetReservation(endpoints, accountCode, locator, message);
        result = judge(message);
    } catch (const Exception &) {
        ShowErrorBox(importerText("Teskar WebServices is not available."));
        AddToLog(importerText("Failed to get PNR from Teskar Quovin(3)..."));
        result = false;
    }
    // The plug-in is finished with once the text has been copied into ItinXML, so it is released
    // before parsing.
    plugin.reset();
    ItinXML = withoutTabsAndBreaks(ItinXML);
    if (result) {
        AddToLog(importerText("Starting parsing PNR..."));
        if (!parse()) {
            ShowErrorBox(importerText("Failed to parse PNR."));
            AddToLog(importerText("Failed to parse PNR..."));
            result = false;
        } else {
            result = AssignLookupVariables();
        }
    }
    // Saved only after parsing and lookup have succeeded. The text has already lost its tabs, so
    // the stripping done on replay leaves it unchanged.
    if (result && SaveToLocalFile) {
        QString name = SafeName(m_recordLocator.isEmpty() ? Rescard->RecordLocator : m_recordLocator);
        if (name.isEmpty())
            name = QStringLiteral("NoRecordLocator");
        AddToLog(importerText("Saving PNR in ") + name + QStringLiteral(".xml") + QStringLiteral("..."));
        PnrImportLog::SaveTextToDocumentsFile(ItinXML, name + QStringLiteral(".xml"));
    }
    AddToLog(importerText("Return and Save PNR to Res Cards..."));
    return result;
}

// Prepares the lines for sending in one of two ways. Separately, blank lines are moved to the end
// and the count is kept: "A", "", "B" becomes "A", "B", "". As one transaction, a line ending in
// the section sign is joined to the next: "A§", "B", "C" becomes "A§B", "C".
QStringList TPNRImportTeskarWebServices::MergeLinesArray(const QStringList &sendLines, bool sendAsOneTrans)
{
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
    QStringList array;
    if (!sendAsOneTrans) {
        for (const QString &line : sendLines)
            if (!blank(line))
                array << line;
        // Pads with empty entries so that the list stays as long as the one passed in.
        while (array.size() < sendLines.size())
            array << QString();
        return array;
    }
    QString transmission;
    for (qsizetype i = 0; i < sendLines.size(); ++i) {
        transmission += sendLines.at(i);
        // The sign on the very last line has nothing to join to, so the index test lets that line
        // be stored and not lost.
        if (sendLines.at(i).endsWith(u'\u00A7') && i + 1 < sendLines.size())
            continue;
        array << (blank(transmission) ? QString() : transmission);
        transmission.clear();
    }
    return array;
}

// Sends the prepared lines through the plug-in and returns true only when the call ends without a
// message.
bool TPNRImportTeskarWebServices::MergeTeskarWebServicesPNR(const QStringList &sendLines, bool sendAsOneTrans)
{
    std::unique_ptr<ITeskarWebServicesPlugin> plugin;
    try {
        plugin = m_hosts.teskarWebServices();
    } catch (const GdsHostUnavailable &error) {
        // The plug-in's library (or one it needs) is missing: its own text says which.
        ShowErrorBox(error.message());
        return false;
    } catch (const std::exception &) {
        // Any other failure to load leaves the pointer empty, and the check below reports it with
        // the general text.
        plugin.reset();
    }
    if (!plugin) {
        ShowErrorBox(importerText("Teskar Webservices is not available."));
        return false;
    }
    const QStringList array = MergeLinesArray(sendLines, sendAsOneTrans);
    QString message;
    bool sent = false;
    try {
        plugin->SendLines(array, message);
        // The call reports trouble through the message, so an empty one means success. If the call
        // throws, sent keeps its false.
        sent = message.isEmpty();
        if (!sent)
            reportConnectError(message);
    } catch (const std::exception &error) {
        // A call that fails before it fills the message still tells the agent something.
        ShowErrorBox(message.isEmpty() ? messageOf(error) : message);
    }
    return sent;
}

