#pragma once

#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/importmappinglists.h"
#include "features/xmlimport/server/profilereadstate.h"
#include "features/xmlimport/server/saxreader.h"
#include "features/xmlimport/server/xmlimportsettings.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

class ImportProfileWriters;
class TBaseDatabaseDataModule;
class TdmInserts;
class TdmUpdates;
class TdmXml;
namespace XmlImport {
class SAXCHProfile;
}

/**
 * The run that carries one XML import from start to end: it checks the
 * session's right, the database's and the document's versions, gives the
 * document its ".IMP" name, opens the error document and the log, prepares
 * the tables, and reads the document's profiles in one or two passes with
 * the profile reader; then it touches the invoices that received rows,
 * closes the error document and ends the log.
 *
 * The run works on the session's own attachment (through TdmXml) and needs
 * no password. Its profile reader (SAXCHProfile) writes through the
 * import's profile writers; SetProfileHandler puts another in its place;
 * outside PROFILE the run itself allows only the root, VERSION and
 * INVISSDTRANGE, and stops the pass at anything else.
 */
class TdmSax : public XmlImport::ProfileRun
{
public:
    TdmSax(TBaseDatabaseDataModule &session, TdmXml &xml, TdmInserts &inserts, TdmUpdates &updates);
    ~TdmSax() override;
    TdmSax(const TdmSax &) = delete;
    TdmSax &operator=(const TdmSax &) = delete;

    /// The settings of the next run (ReadSetup fills them from the settings file, the import form directly).
    TXmlImportSettings Settings;
    /// The default telephone country and area codes of the run (the import form sets them).
    QString DefPhoneCC;
    QString DefPhoneAC;
    /// The settings file of ReadSetup, SaveSetup and UpdateKey.
    QString IniFile;

    bool ReadSetup();
    bool SaveSetup();
    bool UpdateKey(const QString &section, const QString &key, const QString &newValue);

    /// Sets the configured document name and finds the document it stands for.
    void SetXmlRootFile(const QString &name);
    /// The document being processed: after a run's rename its ".IMP" name; empty when none was found.
    const QString &XmlFileProcessed() const { return m_xmlFileProcessed; }

    /// The reader of each accepted profile's elements (PROFILE and all within it); none: profiles are passed over.
    void SetProfileHandler(XmlImport::SaxContentHandler *handler) { m_profileHandler = handler; }

    /// True when the passes completed; the counts and ErrorMessage tell the details.
    bool RunImport();
    /// Whether the document's format version is 0.10 or later (read through GetVelorDataVersion).
    bool CheckXmlVersion();
    /// Reads the document's VERSION, stopping there, into VelorDataVersion, VersionFormat and VersionDatabase.
    bool GetVelorDataVersion();

    /**
     * 1 when `a` is the newer dotted version, 0 when the two are equal, -1
     * when `a` is older or they cannot be compared; parts are whole numbers
     * (raises ConversionError for one that is not).
     */
    static int CompareVersions(const QString &a, const QString &b);

    // What the profile reader asks of the run.
    /// The pass that runs.
    TCycleType Cycle() const { return m_cycle; }
    /// Whether the pass that runs takes the profile of that document number and type.
    /// A profile-number filter takes only the profile whose number is that whole number.
    bool AcceptsProfile(const QString &profileNo, const QString &profileType) const override;
    /// Counts an accepted profile and logs it.
    void BeginProfile(const QString &profileType) override;
    void CountProfileError() override { ++m_profilesWithError; }
    const TXmlImportSettings &ImportSettings() const override { return Settings; }
    bool KspDatabase() const override { return !m_velorOnlyDatabase; }
    QString &RunMessage() override { return ErrorMessage; }
    QString DefaultCountryCode() const override { return DefPhoneCC; }
    QString DefaultAreaCode() const override { return DefPhoneAC; }
    QString TravelTypeKey(const QString &travelType) const override { return m_maps.TravelTypeKey(travelType); }
    QString MarketingCodeKey(const QString &entry) const override { return m_maps.CodeKey(entry); }
    QDate EndOfClosedPeriod() const override { return m_endOfPeriod; }
    bool USEdition() const override { return m_usEdition; }
    /// The document's travel types and marketing codes, and the maps of the last run.
    const XmlImport::ImportMappingLists &MappingLists() const { return m_maps; }
    /// Whether a handler is stopping the reader on purpose: its errors are not recorded.
    void SetForcedStop(bool stopping) { m_forcedStop = stopping; }
    bool ForcedStop() const { return m_forcedStop; }
    /// Notes an invoice that received rows; the run touches each once after the passes.
    void AddDummyUpdateInvoice(qint64 invoiceNo) override;
    void Log(const QString &line) override { m_log.line(line); }
    XmlImport::ErrorDocument &ErrorFile() override { return m_errorDocument; }
    XmlImport::ProfileCopy &ProfileCopyFile() override { return m_profileCopy; }
    /// The message of the run; the handlers and the profile reader set it too.
    QString ErrorMessage;

    // Results of the last run.
    QString VelorDataVersion;
    QString VersionFormat;
    QString VersionDatabase;
    QString DatabaseVersion;
    int NumProfilesParsed() const { return m_profilesParsed; }
    int NumProfilesWithError() const { return m_profilesWithError; }
    bool VelorOnlyDatabase() const { return m_velorOnlyDatabase; }
    /// The end of the closed accounting period; invalid when unknown.
    const QDate &EndOfPeriod() const { return m_endOfPeriod; }

private:
    class ErrorRecorder;

    /// The run up to its passes: connection, versions, the document's rename, files, tables and constants.
    bool prepareRun();
    /// The run after its passes: the unfinished profile undone, the invoices touched, the files closed.
    void finishRun();
    bool fail(const QString &message);
    bool failLogged(const QString &message);
    bool checkDatabaseVersion();
    bool openFiles();
    bool initialiseTables();
    void readEndOfPeriod();
    bool checkConstants();
    /// Reads the document's travel types and codes and maps them as the settings assign them.
    bool prepareMappingLists();
    bool runPasses();
    bool runPass(TCycleType cycle);
    void touchInvoices();
    /// Closes the error document (with its closing tag), the document and the log, and deletes the profile copy.
    void closeRun();

    TBaseDatabaseDataModule &m_session;
    TdmXml &m_xml;
    TdmInserts &m_inserts;
    TdmUpdates &m_updates;
    std::unique_ptr<ErrorRecorder> m_errorRecorder;
    std::unique_ptr<ImportProfileWriters> m_profileWriters;
    std::unique_ptr<XmlImport::SAXCHProfile> m_profileReader;
    XmlImport::SaxContentHandler *m_profileHandler = nullptr;
    XmlImport::SaxReader m_reader;
    XmlImport::ErrorDocument m_errorDocument;
    XmlImport::ProfileCopy m_profileCopy;
    XmlImport::ImportLog m_log;
    QString m_xmlFileProcessed;
    /// The document the passes read, open from its rename to the end of the run.
    QFile m_document;
    QString m_kspDatabaseVersion;
    TCycleType m_cycle = TCycleType::ctNoFilter;
    int m_profilesParsed = 0;
    int m_profilesWithError = 0;
    bool m_forcedStop = false;
    bool m_velorOnlyDatabase = false;
    QDate m_endOfPeriod;
    QList<qint64> m_dummyUpdateInvoices;
    XmlImport::ImportMappingLists m_maps;
    bool m_usEdition = true;
};
