/*
 * Runs an XML import from the rights check to the closing of its files. RunImport() prepares the
 * run, reads the same document in one or two passes, then rolls back leftovers, touches the
 * collected invoices and logs the totals. In a pass the reader's events go through a document
 * handler to the profile handler, and AcceptsProfile() decides from the filter settings and
 * m_cycle which profiles belong to it. The steps share the connection, the open document, the log
 * and ErrorMessage, so the order in prepareRun() matters. A preparation step that fails once
 * connected disconnects and closes the files.
 */
#include "features/xmlimport/server/tdmsax.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "features/xmlimport/server/importdocumentreader.h"
#include "features/xmlimport/server/importprofilewriters.h"
#include "features/xmlimport/server/profilereader.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "server/sessionrights.h"
#include "util/countrycodetype.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString VersionMessage =
    QStringLiteral("XML VelorData version not supported.\r\nMust be equal to or higher than version 0.10.");
const QString NoDocumentMessage = QStringLiteral("Unable to locate any XML file to import.");
const QString ParseFailure = QStringLiteral("Problem encountered with XML File, process aborted.\r\nError returned: ");
// Kept as text because CompareVersions() splits both sides itself. The messages in
// checkDatabaseVersion() spell out 115 separately, so a new minimum has to be changed there as
// well.
const QString LowestTableVersion = QStringLiteral("115");

QString now()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

/// The parts of a dotted version, each a whole number.
QList<qint64> versionParts(const QString &version)
{
    QList<qint64> parts;
    for (const QString &part : version.split(u'.')) {
        const auto number = TdmXml::WholeNumber(part);
        // One part that is no whole number rejects the entire version; checkDatabaseVersion()
        // catches this and treats the database as unsupported.
        if (!number)
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(part));
        parts << *number;
    }
    return parts;
}

// The first differing part decides, giving 1 or -1. Both lists must hold at least `count` parts,
// since at() does not tolerate an index beyond the end.
int compareParts(const QList<qint64> &a, const QList<qint64> &b, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (a.at(i) != b.at(i))
            return a.at(i) > b.at(i) ? 1 : -1;
    }
    return 0;
}

} // namespace

/// The reader's problems, recorded as the run's message unless a handler is stopping the reader on purpose.
class TdmSax::ErrorRecorder : public XmlImport::SaxErrorHandler
{
public:
    explicit ErrorRecorder(TdmSax &run) : m_run(run) {}
    void error(const XmlImport::SaxParseError &error) override { record(QStringLiteral("[Error] "), error); }
    void fatalError(const XmlImport::SaxParseError &error) override { record(QStringLiteral("[Fatal Error] "), error); }
    void warning(const XmlImport::SaxParseError &error) override { record(QStringLiteral("[Warning] "), error); }

private:
    void record(const QString &kind, const XmlImport::SaxParseError &error)
    {
        if (m_run.ForcedStop())
            return;
        m_run.ErrorMessage = QStringLiteral("%1%2 Line %3 Column %4").arg(kind, error.message).arg(error.line).arg(
            error.column);
    }

    TdmSax &m_run;
};

// The writers are built before the reader that refers to them, and the reader before the plain
// pointer to it. Members are initialised in the order of their declaration, so the header must
// keep that order. The error handler is set once here, while the content handler changes with each
// pass.
TdmSax::TdmSax(TBaseDatabaseDataModule &session, TdmXml &xml, TdmInserts &inserts, TdmUpdates &updates)
    : m_session(session), m_xml(xml), m_inserts(inserts), m_updates(updates),
      m_errorRecorder(std::make_unique<ErrorRecorder>(*this)),
      m_profileWriters(std::make_unique<ImportProfileWriters>(*this, xml, inserts, updates)),
      m_profileReader(std::make_unique<XmlImport::SAXCHProfile>(*this, *m_profileWriters)),
      m_profileHandler(m_profileReader.get())
{
    m_reader.setErrorHandler(m_errorRecorder.get());
}

TdmSax::~TdmSax()
{
    m_log.close();
    m_profileCopy.remove();
}

bool TdmSax::ReadSetup()
{
    XmlImportSettingsFile file(IniFile);
    const bool read = file.ReadSetup(Settings);
    ErrorMessage = file.ErrorMessage();
    if (read)
        SetXmlRootFile(Settings.XmlRootFile);
    return read;
}

bool TdmSax::SaveSetup()
{
    XmlImportSettingsFile file(IniFile);
    const bool saved = file.SaveSetup(Settings);
    ErrorMessage = file.ErrorMessage();
    return saved;
}

// Unlike ReadSetup() and SaveSetup(), which always replace ErrorMessage, this keeps an earlier
// message when the update has none to report.
bool TdmSax::UpdateKey(const QString &section, const QString &key, const QString &newValue)
{
    XmlImportSettingsFile file(IniFile);
    const bool updated = file.UpdateKey(section, key, newValue);
    if (!file.ErrorMessage().isEmpty())
        ErrorMessage = file.ErrorMessage();
    return updated;
}

// An empty m_xmlFileProcessed means that there is no document to import, and both
// GetVelorDataVersion() and prepareRun() test for it.
void TdmSax::SetXmlRootFile(const QString &name)
{
    Settings.XmlRootFile = name;
    m_xmlFileProcessed = name.isEmpty() ? QString() : XmlImport::FindXmlFile(name);
}

int TdmSax::CompareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    // True when `b` names a non-zero fourth or fifth part. A four-part `a` is then compared on
    // four parts, even when `b` has five.
    const bool buildQualified = (right.size() == 4 && right.at(3) != 0)
                                || (right.size() == 5 && (right.at(3) != 0 || right.at(4) != 0));
    if (buildQualified && left.size() == 4)
        return compareParts(left, right, 4);
    if (left.size() == 3 && right.size() == 3)
        return compareParts(left, right, 2);
    if (right.size() > 4 && right.at(3) == 0 && left.size() == 3)
        return compareParts(left, right, 2);
    if (left.size() == right.size())
        return compareParts(left, right, left.size());
    return -1;
}

bool TdmSax::GetVelorDataVersion()
{
    // Set in advance, so the returns below for a missing version or a missing dash need no message
    // of their own.
    ErrorMessage = VersionMessage;
    if (m_xmlFileProcessed.isEmpty()) {
        ErrorMessage = NoDocumentMessage;
        return false;
    }
    VelorDataVersion.clear();
    VersionFormat.clear();
    VersionDatabase.clear();
    // A local file object, closed on return, so the document is no longer held open here when
    // prepareRun() renames it.
    QFile document(m_xmlFileProcessed);
    if (!document.open(QIODevice::ReadOnly)) {
        ErrorMessage = ParseFailure + document.errorString();
        return false;
    }
    std::optional<QString> version;
    try {
        version = XmlImport::ReadDocumentVersion(m_reader, document);
    } catch (const std::exception &error) {
        ErrorMessage = ParseFailure + messageOf(error);
        return false;
    }
    if (!version)
        return false;
    VelorDataVersion = *version;
    // The first dash separates the format from the database version: "0.10-115" has its dash at
    // index 4 and splits into "0.10" and "115", each then normalised.
    const qsizetype dash = version->indexOf(u'-');
    if (dash < 0)
        return false;
    VersionFormat = XmlImport::NormalizeVersion(version->left(dash));
    VersionDatabase = XmlImport::NormalizeVersion(version->mid(dash + 1));
    return true;
}

bool TdmSax::CheckXmlVersion()
{
    if (!GetVelorDataVersion())
        return false;
    // Both sides are normalised because the comparison is of text: unnormalised, "0.9" would sort
    // above "0.10".
    if (VersionFormat < XmlImport::NormalizeVersion(QStringLiteral("0.10"))) {
        ErrorMessage = VersionMessage;
        return false;
    }
    // The refusal stood in the message while the version was read; the first profile that fails must not carry it.
    ErrorMessage.clear();
    return true;
}

bool TdmSax::fail(const QString &message)
{
    ErrorMessage = message;
    m_xml.DisconnectFromDB();
    closeRun();
    return false;
}

// For failures after openFiles() has opened the log. The line is written first because fail()
// closes the log.
bool TdmSax::failLogged(const QString &message)
{
    m_log.line(message);
    return fail(message);
}

// The result tells whether the passes were read to their end. Profiles counted in
// m_profilesWithError do not by themselves make it false. Rights are checked before anything is
// connected or renamed.
bool TdmSax::RunImport()
{
    m_dummyUpdateInvoices.clear();
    m_forcedStop = false;
    ErrorMessage.clear();
    m_profilesParsed = 0;
    m_profilesWithError = 0;
    m_cycle = TCycleType::ctNoFilter;
    if (!SessionRights::IsAdministrator(m_session)) {
        ErrorMessage = QStringLiteral("You do not have rights to run the XML Import.");
        return false;
    }
    m_profileWriters->BeginRun();
    if (!prepareRun())
        return false;
    const bool passed = runPasses();
    finishRun();
    return passed;
}

bool TdmSax::prepareRun()
{
    if (!m_xml.ConnectToDB()) {
        ErrorMessage = QStringLiteral("Unable to connect to database. \r\nPlease check login name and password.");
        return false;
    }
    if (!checkDatabaseVersion())
        return false;
    // Looks the document up again, because after an earlier run m_xmlFileProcessed still names
    // that run's .IMP file.
    SetXmlRootFile(Settings.XmlRootFile);
    if (m_xmlFileProcessed.isEmpty())
        return fail(NoDocumentMessage);
    if (!CheckXmlVersion())
        return fail(VersionMessage);
    // The rename comes after the version checks, so a refused document keeps its name, and before
    // openFiles(), which derives the error file names from the new one. A later failure leaves the
    // document renamed.
    const QString imported = XmlImport::WithExtension(m_xmlFileProcessed, QStringLiteral(".IMP"));
    if (!QFile::rename(m_xmlFileProcessed, imported))
        return fail(QStringLiteral("Unable to rename XML file."));
    m_xmlFileProcessed = imported;
    if (!openFiles())
        return fail(QStringLiteral("Unable to open XML file and/or create files."));
    if (!initialiseTables())
        return failLogged(QStringLiteral("Unable to initialize tables."));
    if (!checkConstants())
        return failLogged(QStringLiteral("Unable to create look-up lists."));
    if (!prepareMappingLists())
        return failLogged(XmlImport::ImportMappingLists::InvalidMappingMessage);
    readEndOfPeriod();
    m_usEdition = m_xml.CountryVersionNo() == int(TCountryCodeType::Ver_US);
    return true;
}

// Runs after a failed pass as well. The invoices need the connection and the totals need the log,
// so both are closed last.
void TdmSax::finishRun()
{
    // Each accepted profile commits its own work: what is left open belongs to a profile a failure cut short.
    m_xml.Rollback();
    touchInvoices();
    m_errorDocument.close();
    m_log.line(QStringLiteral("Ended: ") + now());
    m_log.line();
    m_log.line(QStringLiteral("Profile elements processed: %1").arg(m_profilesParsed));
    m_log.line(QStringLiteral("Profile elements with error: %1").arg(m_profilesWithError));
    m_xml.DisconnectFromDB();
    closeRun();
}

bool TdmSax::checkDatabaseVersion()
{
    using namespace SettingsTables;
    // A missing or blank KSPLUS_ID marks a database without the KSP tables' version, which is then
    // neither read nor checked.
    m_velorOnlyDatabase =
        m_xml.GetValueFromTable(VelorSettings, VelorSettingsCols::FieldStrValue, VelorSettingsCols::FieldName,
                                QStringLiteral("KSPLUS_ID"))
            .trimmed()
            .isEmpty();
    DatabaseVersion = m_xml.GetValueFromTable(TableVersion, TableVersionCols::TABLEVERSIONNO,
                                              TableVersionCols::ACTIVEVERSION, QStringLiteral("Y"));
    m_kspDatabaseVersion = m_velorOnlyDatabase
                               ? QString()
                               : m_xml.GetValueFromTable(TableVersion, TableVersionCols::KSPTABLEVERSIONNO,
                                                         TableVersionCols::ACTIVEVERSION, QStringLiteral("Y"));
    const QString checked = m_velorOnlyDatabase ? DatabaseVersion : m_kspDatabaseVersion;
    bool supported = false;
    try {
        // Equal is enough: 115 gives 0 and passes, 114 gives -1 and is refused.
        supported = CompareVersions(checked.trimmed(), LowestTableVersion) != -1;
    } catch (const ConversionError &) {
        // A version that is no dotted number cannot be told supported.
    }
    if (supported)
        return true;
    return fail(m_velorOnlyDatabase
                    ? QStringLiteral("Database version not supported.\r\nMust be equal to or higher than version 115.")
                    : QStringLiteral("Database version not supported.\r\nMust be equal to or higher than version "
                                     "(KSP) 115 and (VQZ) 115."));
}

// What was opened before a failing step is closed by the caller's fail(), through closeRun().
bool TdmSax::openFiles()
{
    m_document.setFileName(m_xmlFileProcessed);
    if (!m_document.open(QIODevice::ReadOnly))
        return false;
    if (!m_errorDocument.open(XmlImport::WithExtension(m_xmlFileProcessed, QStringLiteral(".ERR")), VelorDataVersion))
        return false;
    m_profileCopy.setPath(XmlImport::WithExtension(m_xmlFileProcessed, QStringLiteral("_TEMP.ERR")));
    if (!m_log.open(Settings.LogFile))
        return false;
    m_log.line();
    m_log.line(QStringLiteral("XML File: ") + m_xmlFileProcessed);
    m_log.line(QStringLiteral("Database: ") + Settings.DatabaseName);
    m_log.line(QStringLiteral("Started: ") + now());
    return true;
}

bool TdmSax::initialiseTables()
{
    try {
        for (ImportStatementSet *statements : {static_cast<ImportStatementSet *>(&m_inserts),
                                               static_cast<ImportStatementSet *>(&m_updates)}) {
            // Statements are built from these options, so they are set before any pass asks for
            // one.
            statements->SetWithKSPlusFields(!m_velorOnlyDatabase);
            statements->SetTableVersion(DatabaseVersion);
            statements->SetKSPTableVersion(m_kspDatabaseVersion);
        }
        m_xml.ResetGenerators(m_velorOnlyDatabase, DatabaseVersion, m_kspDatabaseVersion);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool TdmSax::checkConstants()
{
    const TXmlImportSettings &s = Settings;
    const bool travel = s.IncludeValues.contains(TIncludeValue::ivTravel);
    const bool resCards = s.IncludeValues.contains(TIncludeValue::ivResCards);
    // An optional key passes when empty, but one that is given must be found. The checks before
    // the return make some keys mandatory: with ivResCards included, an empty AgentNo fails there.
    const auto names = [](const QString &key, const QString &found) { return key.isEmpty() || !found.isEmpty(); };
    if (!m_velorOnlyDatabase && s.MapProfileNoToMoreField
        && (s.MoreFieldCatNo.isEmpty()
            || m_xml.GetValueFromTable(ReferenceTables::MoreFieldCat, ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO,
                                       ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO, s.MoreFieldCatNo)
                   .isEmpty()))
        return false;
    if (travel && (s.BankNo.isEmpty() || m_xml.FindBank(s.BankNo).isEmpty()))
        return false;
    if (travel && s.MapArc != TMapOption::moXml && (s.ArcNo.isEmpty() || m_xml.FindArc(s.ArcNo).isEmpty()))
        return false;
    if ((travel || resCards) && (s.BranchNo.isEmpty() || s.VendorNo.isEmpty()))
        return false;
    if (resCards && s.AgentNo.isEmpty())
        return false;
    using Match = TdmXml::ProfileMatch;
    return names(s.BranchNo, m_xml.FindBranch(TdmXml::BranchMatch::BranchNo, s.BranchNo))
           && names(s.AgentNo, m_xml.FindProfile(Match::ProfileNo, s.AgentNo, QStringLiteral("A")))
           && names(s.VendorNo, m_xml.FindProfile(Match::ProfileNo, s.VendorNo, QStringLiteral("V")));
}

// Reading the lists leaves the document at its end, hence a rewind both before and after.
bool TdmSax::prepareMappingLists()
{
    // The maps always follow the document the run reads; a document that cannot be read to its end is mapped as
    // far as it can, and its pass then reports the reader's problem.
    if (!m_document.seek(0))
        return false;
    m_maps.CacheXmlLists(m_reader, m_document);
    if (!m_document.seek(0))
        return false;
    return m_maps.PrepareMappingLists(m_xml, Settings, !m_velorOnlyDatabase);
}

void TdmSax::readEndOfPeriod()
{
    // Older databases close their periods with journal entries, later ones keep the date in their global settings.
    m_endOfPeriod = DatabaseVersion < QStringLiteral("2.00.00") ? m_xml.LatestClosingEntryDate()
                                                                 : m_xml.GlobalEndOfPeriod();
}

bool TdmSax::runPasses()
{
    // Without agents (A) and vendors (V) in a type filter there is nothing to read ahead of the
    // rest. Any other filter takes two passes, agents and vendors first, and the second is skipped
    // when the first fails.
    const bool onePass = Settings.FilterType == TFilterOption::foProfileType && !Settings.FilterValue.contains(u'A')
                         && !Settings.FilterValue.contains(u'V');
    if (onePass)
        return runPass(TCycleType::ctNoFilter);
    return runPass(TCycleType::ctInFilter) && runPass(TCycleType::ctOutFilter);
}

bool TdmSax::runPass(TCycleType cycle)
{
    m_cycle = cycle;
    // This handler lives only as long as the pass, so the reader's pointer to it is cleared on
    // both ways out.
    XmlImport::ImportDocumentHandler document(m_profileHandler, &m_profileCopy);
    m_reader.setContentHandler(&document);
    try {
        m_document.seek(0);
        m_reader.parse(m_document);
    } catch (const std::exception &error) {
        m_reader.setContentHandler(nullptr);
        ++m_profilesWithError;
        ErrorMessage = ParseFailure + messageOf(error);
        m_log.line(ErrorMessage);
        return false;
    }
    m_reader.setContentHandler(nullptr);
    return true;
}

bool TdmSax::AcceptsProfile(const QString &profileNo, const QString &profileType) const
{
    switch (Settings.FilterType) {
    case TFilterOption::foProfileNo: {
        // When either side is no whole number, nothing is accepted.
        const auto number = TdmXml::WholeNumber(profileNo);
        const auto wanted = TdmXml::WholeNumber(Settings.FilterValue.trimmed());
        return number && wanted && *number == *wanted;
    }
    case TFilterOption::foNone:
        break;
    case TFilterOption::foProfileType:
        // The empty type is tested separately because contains() is true for an empty string. With
        // the filter "AC", type A passes and V does not.
        if (profileType.isEmpty() || !Settings.FilterValue.contains(profileType))
            return false;
        break;
    default:
        return false;
    }
    const bool agentOrVendor = profileType == u"A" || profileType == u"V";
    switch (m_cycle) {
    case TCycleType::ctNoFilter:
        return true;
    case TCycleType::ctInFilter:
        return agentOrVendor;
    case TCycleType::ctOutFilter:
        return !agentOrVendor;
    }
    return false;
}

void TdmSax::BeginProfile(const QString &profileType)
{
    ++m_profilesParsed;
    m_log.line(QStringLiteral("Profile Element %1, ProfileType %2").arg(m_profilesParsed).arg(profileType));
}

void TdmSax::AddDummyUpdateInvoice(qint64 invoiceNo)
{
    // Keeps each positive number once: 7, 7 and 0 leave a single 7.
    if (invoiceNo > 0 && !m_dummyUpdateInvoices.contains(invoiceNo))
        m_dummyUpdateInvoices << invoiceNo;
}

// Called after the rollback, which would otherwise undo it. A failure is logged and adds to the
// error count before the totals are written, but leaves RunImport()'s result as it was.
void TdmSax::touchInvoices()
{
    try {
        m_xml.TouchInvoices(m_dummyUpdateInvoices);
    } catch (const std::exception &error) {
        ++m_profilesWithError;
        m_log.line(messageOf(error));
    }
    m_dummyUpdateInvoices.clear();
}

// Shared by fail() and finishRun(), so it also runs when only some of the files were opened.
void TdmSax::closeRun()
{
    m_errorDocument.close();
    m_document.close();
    m_log.close();
    m_profileCopy.remove();
}
