/*
 * Drives whole runs of TdmSax over small XML documents written to a temporary folder, then checks
 * the returned flag, the error message, the files left behind, the log and the database rows. The
 * fixture wires a session, TdmXml, TdmInserts and TdmUpdates into one TdmSax and puts a recording
 * handler where profiles would be read. A run that gets past its first checks renames export_1.xml
 * to export_1.IMP, so tests that run again rename the document back, remove the .IMP or write
 * another document. Rows committed to the database outlast the rollback in TearDown, and the tests
 * that add them delete them at their end.
 */
#include "features/xmlimport/server/tdmsax.h"
#include "common/filebytes.h"

#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"
#include "recordingprofilehandler.h"

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using testing_files::fileBytes;

namespace {

// Number and type go into the text unescaped, so they must already be valid XML content. The name
// carries an escaped ampersand, which keeps the document well-formed.
QByteArray profileXml(const char *number, const char *type)
{
    return QByteArray("<PROFILE><GENERAL><PROFILENO>") + number + "</PROFILENO><PROFILETYPE_LINKCODE>" + type
           + "</PROFILETYPE_LINKCODE><NAME>Okafor &amp; Sons</NAME></GENERAL></PROFILE>";
}

QByteArray documentXml(const QByteArray &version, const QByteArray &profiles)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA>" + version + profiles + "</VELORDATA>";
}

const QByteArray Version = "<VERSION>0.10-117</VERSION>";

} // namespace

// Each run reads small documents in a folder of its own, on agency 1 of a fresh database.
class TdmSaxTest : public SessionTestFixture
{
protected:
    // The objects are built in the order of their dependence: TdmInserts and TdmUpdates take the
    // TdmXml, and TdmSax takes all three besides the session. The root file is export.xml, a name
    // no test writes; the documents are export_1.xml and so on, and the run has to find them from
    // the root name.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_session = makeSession(1);
        // An administrator's login: the import is theirs.
        m_session->SetUserAuthorization(0);
        m_xml = std::make_unique<TdmXml>(*m_session);
        m_inserts = std::make_unique<TdmInserts>(*m_xml);
        m_updates = std::make_unique<TdmUpdates>(*m_xml);
        m_sax = std::make_unique<TdmSax>(*m_session, *m_xml, *m_inserts, *m_updates);
        // The importer gets the address of the member. Tests may therefore assign a new
        // RecordingProfileHandler to m_profiles later without registering it again.
        m_sax->SetProfileHandler(&m_profiles);
        m_sax->Settings.XmlRootFile = path("export.xml");
        m_sax->Settings.DatabaseName = QStringLiteral("agency.fdb");
    }

    // TdmSax goes first, so nothing of the importer is left when the transaction is rolled back.
    // The rollback drops uncommitted work and nothing else.
    void TearDown() override
    {
        m_sax.reset();
        m_xml->Rollback();
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Opening with WriteOnly empties a file that already has this name. The file is closed when
    // the function returns, so a run started afterwards reads the complete text. A failed
    // assertion here leaves this helper but not the calling test.
    void writeDocument(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Sorted by name, so the expected lists in the tests must be in that order too: .ERR before
    // .IMP before .xml.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    // Members are destroyed from the last to the first, so the folder and the session outlive the
    // objects that were built on them.
    QTemporaryDir m_dir;
    Session m_session;
    std::unique_ptr<TdmXml> m_xml;
    std::unique_ptr<TdmInserts> m_inserts;
    std::unique_ptr<TdmUpdates> m_updates;
    std::unique_ptr<TdmSax> m_sax;
    // The lambda looks up m_sax when it is called, not when it is made. That is why the handler
    // can be a plain member although TdmSax is created later, in SetUp. It leaves the choice of
    // profiles to the importer's own filter.
    RecordingProfileHandler m_profiles{
        [this](const QString &number, const QString &type) { return m_sax->AcceptsProfile(number, type); }};
};

// A refusal at this stage has to leave the document untouched, under its .xml name, so that it can
// be imported later. The list of files after the run shows that neither an .IMP nor an .ERR was
// made.
TEST_F(TdmSaxTest, ARunStopsBeforeReadingWithTheMessageOfWhatItFound)
{
    const QString versionMessage =
        QStringLiteral("XML VelorData version not supported.\r\nMust be equal to or higher than version 0.10.");
    // The format is the part of VERSION before the dash, and it is compared part by part: 0.9 is
    // refused because 9 is below 10, although 0.9 is the larger decimal number. The first case
    // also holds a profile, which shows that the missing VERSION is noticed before a profile
    // reaches the handler.
    const struct
    {
        const char *name;
        const char *document;
        QByteArray text;
        QStringList filesAfter;
        QString message;
    } cases[] = {
        {"no VERSION", "export_1.xml", documentXml({}, profileXml("1", "C")), {"export_1.xml"}, versionMessage},
        {"a VERSION without a dash", "export_1.xml", documentXml("<VERSION>0.10</VERSION>", {}), {"export_1.xml"},
         versionMessage},
        {"a format before 0.10", "export_1.xml", documentXml("<VERSION>0.9-115</VERSION>", {}), {"export_1.xml"},
         versionMessage},
        {"no document of the configured name", "other.xml", documentXml(Version, {}), {"other.xml"},
         QStringLiteral("Unable to locate any XML file to import.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the document of the case before; otherwise the case with other.xml would still
        // find export_1.xml.
        for (const QString &file : files())
            QFile::remove(path(file));
        writeDocument(QLatin1String(c.document), c.text);
        EXPECT_FALSE(m_sax->RunImport());
        EXPECT_EQ(m_sax->ErrorMessage, c.message);
        EXPECT_EQ(files(), c.filesAfter);
        EXPECT_TRUE(m_profiles.accepted.isEmpty());
    }
}

// Two failures on either side of the rename. With an .IMP in the way the rename fails, and both
// files keep their names and the old .IMP its content. With a log in a folder that does not exist
// the rename has already happened, so the document is left as export_1.IMP although no profile was
// read.
TEST_F(TdmSaxTest, AnImportedNameInTheWayOrALogThatCannotBeMadeEndsTheRunBeforeAnyProfile)
{
    writeDocument(QStringLiteral("export_1.xml"), documentXml(Version, profileXml("1", "C")));
    writeDocument(QStringLiteral("export_1.IMP"), "an earlier run's document");
    EXPECT_FALSE(m_sax->RunImport());
    EXPECT_EQ(m_sax->ErrorMessage, u"Unable to rename XML file.");
    EXPECT_EQ(files(), (QStringList{QStringLiteral("export_1.IMP"), QStringLiteral("export_1.xml")}));
    EXPECT_EQ(fileBytes(path(QStringLiteral("export_1.IMP"))), "an earlier run's document");

    QFile::remove(path(QStringLiteral("export_1.IMP")));
    m_sax->Settings.LogFile = path(QStringLiteral("missing/import.log"));
    EXPECT_FALSE(m_sax->RunImport());
    EXPECT_EQ(m_sax->ErrorMessage, u"Unable to open XML file and/or create files.");
    EXPECT_TRUE(files().contains(QStringLiteral("export_1.IMP")));
    EXPECT_FALSE(files().contains(QStringLiteral("export_1.xml")));
    EXPECT_TRUE(m_profiles.accepted.isEmpty());
}

// Compared as text, 1140 would come before 115 and 99 after it; the expected results are the
// reverse, as for numbers. An empty version and a dotted one such as 1.2.0 are refused as well.
TEST_F(TdmSaxTest, TheTableVersionIsComparedAsANumberAndALoginWithoutTheRightIsRefused)
{
    writeDocument(QStringLiteral("export_1.xml"), documentXml(Version, {}));
    const struct
    {
        const char *version;
        bool supported;
    } cases[] = {{"1140", true}, {"99", false}, {"115", true}, {"", false}, {"1.2.0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '%1' where ACTIVEVERSION = 'Y'")
                .arg(QLatin1String(c.version)));
        // Ends a transaction that m_xml may still hold from the case before, so that the next run
        // does not read TABLEVERSION through one begun before the update.
        m_xml->Rollback();
        const bool passed = m_sax->RunImport();
        EXPECT_EQ(passed, c.supported);
        if (c.supported) {
            // A passed run has renamed the document, so it gets its old name back for the next
            // case. A refused run has left it alone, and the next case can use it as it is.
            QFile::rename(path(QStringLiteral("export_1.IMP")), path(QStringLiteral("export_1.xml")));
        } else {
            EXPECT_EQ(m_sax->ErrorMessage,
                      u"Database version not supported.\r\nMust be equal to or higher than version 115.");
        }
    }
    // 117 is a supported version again, so the refusal below can come from the user's
    // authorization alone.
    run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '117' where ACTIVEVERSION = 'Y'"));

    m_session->SetUserAuthorization(1);
    EXPECT_FALSE(m_sax->RunImport());
    EXPECT_EQ(m_sax->ErrorMessage, u"You do not have rights to run the XML Import.");
    EXPECT_TRUE(files().contains(QStringLiteral("export_1.xml")));
}

TEST(TdmSaxVersionsTest, DottedVersionsCompareByTheirParts)
{
    const struct
    {
        const char *a;
        const char *b;
        // -1 when a is the lower version, 0 when they count as equal, 1 when a is the higher.
        int expected;
    } cases[] = {
        {"2.7.0", "2.7.5", 0},          {"10.2.0.1", "10.2.0.3", -1}, {"10.2.1.6", "10.2.1.5.0", 1},
        {"10.2.1", "10.2.0.0.0", 0},    {"10.2", "10.2.0", -1},       {"2.07", "2.7", 0},
        {"117", "115", 1},              {"1140", "115", 1},           {"99", "115", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " against " + c.b);
        EXPECT_EQ(TdmSax::CompareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.expected);
    }
    // A part that is no number raises an exception instead of counting as zero, so callers have to
    // be ready for ConversionError.
    EXPECT_THROW(TdmSax::CompareVersions(QStringLiteral("1.x"), QStringLiteral("115")), ConversionError);
}

// The document holds the profiles in the order C 1, A 2, I 3, V 4, C 5. The filter AC gives A 2
// first, because agents are read in an earlier pass than clients. IC has neither agents nor
// vendors and keeps the order of the document, and V alone yields its one profile once, not once
// per pass.
TEST_F(TdmSaxTest, AProfileTypeFilterWithAgentsOrVendorsReadsThemInAPassOfTheirOwnFirst)
{
    const QByteArray profiles = profileXml("1", "C") + profileXml("2", "A") + profileXml("3", "I")
                                + profileXml("4", "V") + profileXml("5", "C");
    const struct
    {
        const char *filter;
        QStringList accepted;
    } cases[] = {
        {"IC", {"C 1", "I 3", "C 5"}},
        {"AC", {"A 2", "C 1", "C 5"}},
        {"V", {"V 4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        writeDocument(QStringLiteral("export_1.xml"), documentXml(Version, profiles));
        // The recorder adds to its list from run to run, so it is emptied before each case.
        m_profiles.accepted.clear();
        m_sax->Settings.FilterType = TFilterOption::foProfileType;
        m_sax->Settings.FilterValue = QLatin1String(c.filter);
        EXPECT_TRUE(m_sax->RunImport()) << m_sax->ErrorMessage.toStdString();
        EXPECT_EQ(m_profiles.accepted, c.accepted);
        // An .IMP left here would make the rename of the next case fail, since the document is
        // written under the same name each time.
        QFile::remove(path(QStringLiteral("export_1.IMP")));
    }
}

// The filter C keeps this to one pass, so C 1 is recorded once. The pass ends at NOTE: the profile
// behind it is not reached, the one before it has already been handed over, and the stray element
// counts as one error.
TEST_F(TdmSaxTest, AnElementOutsideAProfileEndsThePassWithTheReadersMessage)
{
    writeDocument(QStringLiteral("export_1.xml"),
                  documentXml(Version, profileXml("1", "C") + "<NOTE>stray</NOTE>" + profileXml("2", "C")));
    m_sax->Settings.FilterType = TFilterOption::foProfileType;
    m_sax->Settings.FilterValue = QStringLiteral("C");
    EXPECT_FALSE(m_sax->RunImport());
    EXPECT_EQ(m_sax->ErrorMessage, u"Problem encountered with XML File, process aborted.\r\nError returned: "
                                   u"Element NOTE is not expected in VELORDATA.");
    EXPECT_EQ(m_profiles.accepted, QStringList{QStringLiteral("C 1")});
    EXPECT_EQ(m_sax->NumProfilesWithError(), 1);

    // A document that is not well-formed gives the reader's own message.
    writeDocument(QStringLiteral("export_2.xml"), documentXml(Version, "<PROFILE><GENERAL></PROFILE>"));
    // export_1.xml is an .IMP by now, and the root file is pointed at the new document directly.
    // Its GENERAL element is still open when PROFILE closes. Just the start of the message is
    // compared, because the rest is the XML parser's own wording.
    m_sax->SetXmlRootFile(path(QStringLiteral("export_2.xml")));
    EXPECT_FALSE(m_sax->RunImport());
    EXPECT_TRUE(m_sax->ErrorMessage.startsWith(
        u"Problem encountered with XML File, process aborted.\r\nError returned: Opening and ending tag mismatch"))
        << m_sax->ErrorMessage.toStdString();
}

// Unlike NOTE in the test before, INVISSDTRANGE between two profiles does not stop the run.
TEST_F(TdmSaxTest, ARunWithoutFailuresLeavesAWellFormedErrorDocumentOfItsHeadAndTheLogOfTheRun)
{
    writeDocument(QStringLiteral("export_1.xml"),
                  documentXml(Version, profileXml("1", "A") + "<INVISSDTRANGE>2020</INVISSDTRANGE>"
                                           + profileXml("2", "C")));
    m_sax->Settings.LogFile = path(QStringLiteral("import.log"));
    // BeginProfile comes after the filter on purpose: without a filter the document is read in two
    // passes, and the handler is asked about a profile in both. Counting before the check would
    // count a profile again in the pass that turns it down, and NumProfilesParsed would not be 2.
    m_profiles = RecordingProfileHandler([this](const QString &number, const QString &type) {
        if (!m_sax->AcceptsProfile(number, type))
            return false;
        m_sax->BeginProfile(type);
        return true;
    });
    ASSERT_TRUE(m_sax->RunImport()) << m_sax->ErrorMessage.toStdString();
    EXPECT_EQ(m_sax->ErrorMessage, QString());
    EXPECT_EQ(m_sax->NumProfilesParsed(), 2);
    EXPECT_EQ(m_sax->XmlFileProcessed(), path(QStringLiteral("export_1.IMP")));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("export_1.ERR"), QStringLiteral("export_1.IMP"),
                                    QStringLiteral("import.log")}));

    const QString errors = path(QStringLiteral("export_1.ERR"));
    // With no failed profile the error document holds the XML declaration, the root and the
    // VERSION, and is still closed properly.
    EXPECT_EQ(fileBytes(errors),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION></VELORDATA>");
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Masking leaves the read and write bits of group and others, and none may be set: the error
    // document can hold client data, so it belongs to its owner alone.
    EXPECT_EQ(QFile::permissions(errors) & others, QFileDevice::Permissions());
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The check with xmllint is an extra: where the tool is not on the path, the comparison above
    // has to do.
    if (!xmllint.isEmpty()) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), errors});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }

    // Two passes (no filter): the agent is counted in the first, the client in the second.
    QString log = QString::fromUtf8(fileBytes(path(QStringLiteral("import.log"))));
    // The temporary folder and the times differ from run to run. They become placeholders, so a
    // line such as "Started: ..." reads "Started: <time>" and the rest of the log can be compared
    // byte for byte with the stored one.
    log.replace(m_dir.path(), QStringLiteral("<folder>"));
    log.replace(QRegularExpression(QStringLiteral("^(Started|Ended): .*$"),
                                   QRegularExpression::MultilineOption),
                QStringLiteral("\\1: <time>"));
    EXPECT_EQ(log.toStdString(), fileBytes(QStringLiteral(KV_XMLIMPORT_GOLDEN_DIR "/run.log")).toStdString());
}

// Invoice 900 starts with a PARTPAYAMT of 5. The 0 found afterwards shows that the touch went
// through even though the pass itself failed and its rows were undone.
TEST_F(TdmSaxTest, AfterAFailedPassTheUnfinishedProfileIsUndoneAndTheInvoicesAreTouchedInATransactionOfTheirOwn)
{
    run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                       "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PARTPAYAMT, AGENCY_LINKNO) values "
                       "(900, '2026-12-01', 1, 1, 'S', 5001, 5, 1)"));
    // The profile reader writes its first row and notes the invoice it gave rows to; the document breaks off.
    m_profiles = RecordingProfileHandler([this](const QString &, const QString &) {
        FbStatement bank(m_xml->Database(), m_xml->Transaction(),
                         QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (900, 'Unfinished', 1)"));
        bank.execute(m_xml->Transaction());
        m_sax->AddDummyUpdateInvoice(900);
        return true;
    });
    m_sax->Settings.LogFile = path(QStringLiteral("import.log"));
    // documentXml closes VELORDATA while PROFILE and GENERAL are still open, so the parser fails
    // after the first profile has been handed over.
    const QByteArray broken = documentXml(Version, profileXml("1", "C") + "<PROFILE><GENERAL>");
    writeDocument(QStringLiteral("export_1.xml"), broken);
    EXPECT_FALSE(m_sax->RunImport());
    // Commits whatever the run may have left open. Had the unfinished BANK row not been rolled
    // back, this would make it permanent and the count below would find it.
    m_xml->Commit();
    EXPECT_FALSE(value(QStringLiteral("select count(*) from BANK where BANKNO = 900")).toLongLong());
    EXPECT_EQ(value(QStringLiteral("select PARTPAYAMT from INVOICE where INVOICENO = 900")).toLongLong(), 0)
        << "the touch ran the invoice's update triggers and was committed";

    // A touch that fails (another workstation holds the invoice) is logged and counted, and the run still ends.
    FbTransaction holder(database());
    // The update stays uncommitted, so the holder keeps the record locked while the import runs.
    // Firebird then reports the conflicting touch as a deadlock, which is the word looked for in
    // the log.
    FbStatement hold(database(), holder, QStringLiteral("update INVOICE set REMARKS = 'held' where INVOICENO = 900"));
    hold.execute(holder);
    m_profiles = RecordingProfileHandler([this](const QString &, const QString &) {
        m_sax->AddDummyUpdateInvoice(900);
        return true;
    });
    writeDocument(QStringLiteral("export_2.xml"), documentXml(Version, profileXml("2", "C")));
    m_sax->SetXmlRootFile(path(QStringLiteral("export_2.xml")));
    EXPECT_TRUE(m_sax->RunImport()) << m_sax->ErrorMessage.toStdString();
    holder.rollback();
    EXPECT_EQ(m_sax->NumProfilesWithError(), 1);
    const QString log = QString::fromUtf8(fileBytes(path(QStringLiteral("import.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << log.toStdString();
    // The handler of this run does not call BeginProfile, hence 0 processed; the one error is the
    // failed touch. The run still returns true.
    EXPECT_TRUE(log.endsWith(QStringLiteral("Profile elements processed: 0\nProfile elements with error: 1\n")))
        << log.toStdString();
    EXPECT_TRUE(fileBytes(path(QStringLiteral("export_2.ERR"))).endsWith("</VELORDATA>"));
    // The _TEMP.ERR file must be gone once the run is over, and the final .ERR must end with the
    // closing root tag.
    EXPECT_FALSE(files().contains(QStringLiteral("export_2_TEMP.ERR")));
    run(QStringLiteral("delete from INVOICE"));
    run(QStringLiteral("delete from BANK"));
}

TEST_F(TdmSaxTest, ADatabaseWithTheOtherEditionChecksItsOwnTableVersionAndKeepsItsClosedPeriodInItsSettings)
{
    // Closing entries are those of type 2. The latest of them is 2026-06-30; the entry of
    // 2026-09-30 has type 1 and must not be taken although it is later. The date in VELOR_GLOBAL
    // differs from all three, so each expected date tells which source was read.
    run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, AGENCY_LINKNO) values "
                       "(1, 2, '2026-03-31', 1)"));
    run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, AGENCY_LINKNO) values "
                       "(2, 2, '2026-06-30', 1)"));
    run(QStringLiteral("insert into JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, AGENCY_LINKNO) values "
                       "(3, 1, '2026-09-30', 1)"));
    run(QStringLiteral("insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) values ('2025-12-31', 1)"));
    const struct
    {
        const char *name;
        const char *kspId;
        const char *tableVersion;
        const char *kspVersion;
        bool supported;
        // Left empty for the refused case, where the date is not compared.
        QDate endOfPeriod;
    } cases[] = {
        {"one edition: the closing entries", "", "117", "", true, QDate(2026, 6, 30)},
        {"the other edition, version 120", "KSP-1", "2.10.00", "120", true, QDate(2025, 12, 31)},
        {"the other edition's closing entries before 2.00.00", "KSP-1", "117", "120", true, QDate(2026, 6, 30)},
        {"the other edition's dotted version", "KSP-1", "117", "1.2.0", false, {}},
    };
    writeDocument(QStringLiteral("export_1.xml"), documentXml(Version, {}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from VELOR_SETTINGS"));
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(900, 'KSPLUS_ID', '%1', 1)")
                .arg(QLatin1String(c.kspId)));
        run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '%1', KSPTABLEVERSIONNO = '%2' "
                           "where ACTIVEVERSION = 'Y'")
                .arg(QLatin1String(c.tableVersion), QLatin1String(c.kspVersion)));
        EXPECT_EQ(m_sax->RunImport(), c.supported) << m_sax->ErrorMessage.toStdString();
        // This holds for the refused run too, so the edition has been settled by the time the
        // versions are checked.
        EXPECT_EQ(m_sax->VelorOnlyDatabase(), QByteArray(c.kspId).isEmpty());
        if (c.supported) {
            EXPECT_EQ(m_sax->EndOfPeriod(), c.endOfPeriod);
            QFile::rename(path(QStringLiteral("export_1.IMP")), path(QStringLiteral("export_1.xml")));
        } else {
            EXPECT_EQ(m_sax->ErrorMessage, u"Database version not supported.\r\nMust be equal to or higher than "
                                           u"version (KSP) 115 and (VQZ) 115.");
        }
    }
    run(QStringLiteral("delete from VELOR_SETTINGS"));
    run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '117', KSPTABLEVERSIONNO = null "
                       "where ACTIVEVERSION = 'Y'"));
    run(QStringLiteral("delete from JE"));
    run(QStringLiteral("delete from VELOR_GLOBAL"));
}

TEST_F(TdmSaxTest, TheConstantsOfTheChosenInformationMustNameTheAgencysRows)
{
    // One valid row for each constant: branch 1, bank 41, agent 5001 of type A and vendor 5002 of
    // type V. The refused cases leave out a number, use bank 42, which does not exist, or give the
    // vendor as the agent, which shows that the type of a profile is checked and not just its
    // number.
    run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (1, 'Main', 'M', 1)"));
    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (41, 'Bank', 1)"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(5001, 'A', 'Travis, Mary', 1)"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(5002, 'V', 'Harbour Cruises', 1)"));
    using I = TIncludeValue;
    // What has to be filled in depends on the chosen information: travel passes without an agent,
    // res cards pass without a bank, and addresses need none of the four.
    const struct
    {
        const char *name;
        TIncludeValues include;
        const char *bank;
        const char *branch;
        const char *agent;
        const char *vendor;
        bool accepted;
    } cases[] = {
        {"nothing that needs them", {I::ivAddress}, "", "", "", "", true},
        {"travel with its constants", {I::ivTravel}, "41", "1", "", "5002", true},
        {"travel without a bank", {I::ivTravel}, "", "1", "", "5002", false},
        {"travel with a bank the agency has not", {I::ivTravel}, "42", "1", "", "5002", false},
        {"res cards without an agent", {I::ivResCards}, "", "1", "", "5002", false},
        {"res cards with a vendor for an agent", {I::ivResCards}, "", "1", "5002", "5002", false},
        {"res cards with their constants", {I::ivResCards}, "", "1", "5001", "5002", true},
    };
    m_sax->Settings.LogFile = path(QStringLiteral("import.log"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeDocument(QStringLiteral("export_1.xml"), documentXml(Version, {}));
        m_sax->Settings.IncludeValues = c.include;
        m_sax->Settings.BankNo = QLatin1String(c.bank);
        m_sax->Settings.BranchNo = QLatin1String(c.branch);
        m_sax->Settings.AgentNo = QLatin1String(c.agent);
        m_sax->Settings.VendorNo = QLatin1String(c.vendor);
        EXPECT_EQ(m_sax->RunImport(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(m_sax->ErrorMessage, u"Unable to create look-up lists.");
            EXPECT_TRUE(fileBytes(path(QStringLiteral("import.log"))).endsWith("Unable to create look-up lists.\n"));
        }
        // Refused runs leave an .IMP as well, because the look-up lists come after the rename: the
        // message is already written to the log. The file has to go before the next case.
        QFile::remove(path(QStringLiteral("export_1.IMP")));
    }
    run(QStringLiteral("delete from PROFILE"));
    run(QStringLiteral("delete from BANK"));
    run(QStringLiteral("delete from BRANCH"));
}

TEST_F(TdmSaxTest, AProblemTheReaderGetsOverIsRecordedWithItsPlaceAndTheNextDocumentWaitsForTheNextRun)
{
    writeDocument(QStringLiteral("export_1.xml"),
                  documentXml(Version, "<PROFILE><GENERAL><PROFILENO>1</PROFILENO><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE>\n<x:NOTE>a</x:NOTE>"
                                       "</GENERAL></PROFILE>"));
    writeDocument(QStringLiteral("export_2.xml"), documentXml(Version, profileXml("2", "C")));
    m_sax->Settings.FilterType = TFilterOption::foProfileType;
    m_sax->Settings.FilterValue = QStringLiteral("C");
    // The run succeeds with a message set, so a filled ErrorMessage alone does not mean failure;
    // the returned flag decides.
    EXPECT_TRUE(m_sax->RunImport());
    EXPECT_EQ(m_sax->ErrorMessage, u"[Error] Namespace prefix x on NOTE is not defined Line 2 Column 8");
    EXPECT_EQ(m_profiles.accepted, QStringList{QStringLiteral("C 1")});

    // The root name is unchanged. The first document is an .IMP now, so this run picks
    // export_2.xml, and the recorder still holds C 1 from the run before.
    EXPECT_TRUE(m_sax->RunImport());
    EXPECT_EQ(m_sax->XmlFileProcessed(), path(QStringLiteral("export_2.IMP")));
    EXPECT_EQ(m_profiles.accepted, (QStringList{QStringLiteral("C 1"), QStringLiteral("C 2")}));
}
