/*
 * Runs small documents through the whole import and checks the rows, counts, log and error
 * document it leaves. The fixture seeds four profiles, writes each document as export_1.xml into a
 * temporary folder and calls RunImport() on a TdmSax that shares one TdmXml with the insert and
 * update modules. A test sets the importer's Settings, imports, and reads the result back from the
 * database outside the import's transaction. Settings stay on the importer between the cases of
 * one test, so a loop has to set what its cases vary and seed again where a case must start from
 * fresh rows.
 */
#include "features/xmlimport/server/tdmsax.h"
#include "common/filebytes.h"

#include "features/xmlimport/server/importcommaddress.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using testing_files::fileBytes;

namespace {

// The documents and several queries below spell these numbers out as text, so a change here has to
// be made there too.
constexpr qint64 Agent = 6001;
constexpr qint64 Vendor = 6002;
constexpr qint64 Client = 6003;
constexpr qint64 Individual = 6004;

// Takes whole PROFILE elements, one or several, and adds only the root and the version.
QByteArray importedDocument(const QByteArray &profiles)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>" + profiles
           + "</VELORDATA>";
}

// A null value leaves the element out, while an empty one that is not null still writes an empty
// element. The value goes in as it is, so it has to be valid XML text already.
QByteArray leafXml(const char *name, const QByteArray &value)
{
    return value.isNull() ? QByteArray() : "<" + QByteArray(name) + ">" + value + "</" + name + ">";
}

// The number becomes COMMNO, by which the import names a communication that failed.
QByteArray communicationXml(int number, const char *type, const QByteArray &value, const char *primary)
{
    return "<COMMUNICATION>" + leafXml("COMMNO", QByteArray::number(number)) + leafXml("COMMTYPENO", type)
           + leafXml("COMMVALUE", value) + leafXml("ISPRIMARY", primary) + "</COMMUNICATION>";
}

// `types` is the text of a single ADDRTYPENO and may list several, as in "1, 4". The city is
// fixed, so an address from here is never empty.
QByteArray addressXml(const QByteArray &street, const QByteArray &types)
{
    return "<ADDRESS>" + leafXml("ADDRESS1", street) + leafXml("CITY", "Lagos") + "<ADDRINSTANCE>"
           + leafXml("ADDRTYPENO", types) + "</ADDRINSTANCE></ADDRESS>";
}

} // namespace

// Agency 1 keeps an agent, a vendor, a corporate client (branch 1, agent, web login, primary e-mail, address type 1)
// and an individual; each case imports a small document into them as they were seeded.
class ProfileImportTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base's, which therefore has to be called by hand, and before the
        // rows below are written.
        SessionTestFixture::SetUpTestSuite();
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(900, 'KSPLUS_ID', 'KSP-1', 1)"));
        run(QStringLiteral("update TABLEVERSION set TABLEVERSIONNO = '2.10.00', KSPTABLEVERSIONNO = '120' "
                           "where ACTIVEVERSION = 'Y'"));
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (1, 'Main', 'M', 1)"));
        // A second branch for the case that moves the client. Branch 99, which another case names,
        // is left out on purpose so that it maps to nothing.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (2, 'Harbour', 'HARB', 1)"));
        // The category that the more-field test sets as MoreFieldCatNo.
        run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (31, 'Old number')"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Runs for every test, because imports commit and their rows would otherwise reach the
        // next test.
        seed();
        m_session = makeSession(1);
        m_session->SetUserAuthorization(0);
        m_xml = std::make_unique<TdmXml>(*m_session);
        m_inserts = std::make_unique<TdmInserts>(*m_xml);
        m_updates = std::make_unique<TdmUpdates>(*m_xml);
        // The importer works on the four objects made above it, so it is created last and released
        // first.
        m_sax = std::make_unique<TdmSax>(*m_session, *m_xml, *m_inserts, *m_updates);
        // The documents carry the name of this file with a number added, and an error document
        // takes the name of its document, as in export_1.ERR.
        m_sax->Settings.XmlRootFile = path(QStringLiteral("export.xml"));
        m_sax->Settings.LogFile = path(QStringLiteral("import.log"));
        // These two complete a phone number given without them: 5551234 is stored as +1 (212)
        // 555-1234.
        m_sax->DefPhoneCC = QStringLiteral("1");
        m_sax->DefPhoneAC = QStringLiteral("212");
    }

    void TearDown() override
    {
        // The importer goes before the transaction it works in is rolled back. The other members
        // follow in reverse order of their declaration.
        m_sax.reset();
        m_xml->Rollback();
    }

    /// The four profiles as seeded, and nothing an earlier import added.
    static void seed()
    {
        // Rows that point to others go first and PROFILE last. The tables are emptied whole, so
        // the counts in the tests can be exact.
        for (const char *table : {"PROFMOREFIELD", "COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // The agent is inserted before the client, whose PRIMARYAGENT_LINKNO names it.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'A', 'Travis, Mary', 1)").arg(Agent));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'V', 'Harbour Cruises', 1)").arg(Vendor));
        // The client carries something for every way of matching: its number, an interface ID, an
        // agent, a web ID with password and, below, a primary e-mail.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, PRIMARYAGENT_LINKNO, "
                           "WEBID, WEBPASSWORD, BRANCH_LINKNO, MODIFYBY, AGENCY_LINKNO) values "
                           "(%1, 'C', 'Okafor Ltd', 'OK1', %2, 'okweb', 'pw', 1, 'MARY', 1)").arg(Client).arg(Agent));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, INTERFACEID, "
                           "AGENCY_LINKNO) values (%1, 'I', 'Ruiz, Ana', 'Ana', 'Ruiz', 'RZ1', 1)").arg(Individual));
        // Type 3 is an e-mail in these tests; types 1 and 2 are handled as phone numbers.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
                           "AGENCY_LINKNO) values (7001, %1, 'Y', 3, 'ok@example.com', 1)").arg(Client));
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values "
                           "(7101, %1, '1 Marina', 1)").arg(Client));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, 7101, 1)").arg(Client));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    /// Imports the profiles as the next document of the folder; the document is gone afterwards.
    bool import(const QByteArray &profiles)
    {
        // Clears the earlier document and its error document, so that a file found after the
        // import belongs to this one. The log has another name and stays.
        for (const QString &file : QDir(m_dir.path()).entryList({QStringLiteral("export*")}, QDir::Files))
            QFile::remove(path(file));
        QFile document(path(QStringLiteral("export_1.xml")));
        if (!document.open(QIODevice::WriteOnly))
            return false;
        document.write(importedDocument(profiles));
        // Closing writes out what is still buffered; the import opens the file by its name and
        // would otherwise miss it.
        document.close();
        // True does not mean that each profile went in: a document with failed profiles also
        // returns true, and only the error count tells.
        return m_sax->RunImport();
    }

    // Trimmed because a CHAR column comes back filled up with blanks.
    static QString text(const QString &sql) { return value(sql).toString().trimmed(); }
    static int count(const QString &sql) { return value(sql).toInt(); }
    /// The profile of that name (the first), 0 without one.
    static qint64 profileNamed(const char *name)
    {
        // min() over no rows gives null, which toLongLong() turns into 0. The name is placed in
        // the SQL text as it is and must not hold an apostrophe.
        return value(QStringLiteral("select min(PROFILENO) from PROFILE where NAME = '%1'").arg(QLatin1String(name)))
            .toLongLong();
    }
    static QString commsOf(qint64 profile)
    {
        // A transaction of its own sees only what has been committed, so the result shows what the
        // import really left.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          QStringLiteral("select COMMVALUE, ISPRIMARY from COMMUNICATION where PROFILE_LINKNO = %1 "
                                         "order by COMMVALUE").arg(profile));
        query.execute(transaction);
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString().trimmed() + u' ' + query.value(1).toString();
        return rows.join(QStringLiteral(", "));
    }
    static QString addressTypesOf(qint64 profile)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        // Gives pairs of type and street, such as "1=1 Marina, 4=2 Quay". An address without a
        // street shows as "12=", since coalesce makes its null an empty text.
        FbStatement query(database(), transaction,
                          QStringLiteral("select i.ADDRTYPE_LINKNO, coalesce(a.ADDRESS1, '') from ADDRINSTANCE i join "
                                         "ADDRESS a on a.ADDRESSNO = i.ADDRESS_LINKNO where i.PROFILE_LINKNO = %1 "
                                         "order by i.ADDRTYPE_LINKNO").arg(profile));
        query.execute(transaction);
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + u'=' + query.value(1).toString().trimmed();
        return rows.join(QStringLiteral(", "));
    }

    // Declared first and so destroyed last, when the importer can no longer have a file open in
    // it.
    QTemporaryDir m_dir;
    Session m_session;
    std::unique_ptr<TdmXml> m_xml;
    std::unique_ptr<TdmInserts> m_inserts;
    std::unique_ptr<TdmUpdates> m_updates;
    std::unique_ptr<TdmSax> m_sax;
};

TEST_F(ProfileImportTest, AProfileIsMatchedByTheConfiguredKeyOrInserted)
{
    // The profile always brings the name "Okafor Limited" and the client's primary e-mail. The
    // name shows which row was written; the e-mail may lead to the client only where it is the
    // configured key.
    const auto general = [](const char *number, const QByteArray &extra) {
        return "<PROFILE><GENERAL>" + leafXml("PROFILENO", number) + leafXml("PROFILETYPE_LINKCODE", "C")
               + leafXml("NAME", "Okafor Limited") + extra + "</GENERAL>"
               + communicationXml(1, "3", "ok@example.com", "Y") + "</PROFILE>";
    };
    // The interface ID and the web ID are those of the seeded client, so a case that ends in a new
    // profile does so because of the rule and not for want of an equal value.
    const QByteArray interfaceId = leafXml("INTERFACEID", "OK1");
    const QByteArray web = leafXml("WEBID", "okweb");
    using M = TMatchProfile;
    // With mpIdPrimaryAgent the agent is the configured number or else the one named in the
    // document: " travis, MARY " finds Travis, Mary despite blanks and case, while Harbour Cruises
    // is a vendor and finds none. A web ID without its password matches nobody, although the ID
    // itself is stored.
    const struct
    {
        // "6003 or 1=1" is no whole number and matches nothing; the 6003 at its start is not taken
        // for the key, so a new profile is added.
        const char *name;
        TImportOption option;
        TMatchProfile match;
        // Decides what becomes of a profile without a match: unfAdd inserts it and unfSkip drops
        // it. The last two web ID cases differ in nothing else.
        TUpdateNotFoundOption notFound;
        const char *agentNo;
        QByteArray profile;
        /// "client": the stored client took the document's name; "new": a new profile did; "none": no row.
        const char *outcome;
    } cases[] = {
        {"insert all", TImportOption::ioInsertAll, M::mpInterfaceId, TUpdateNotFoundOption::unfAdd, "",
         general("900", interfaceId), "new"},
        {"profile number", TImportOption::ioUpdate, M::mpProfileNo, TUpdateNotFoundOption::unfAdd, "",
         general("6003", {}), "client"},
        {"a profile number that is no whole number", TImportOption::ioUpdate, M::mpProfileNo,
         TUpdateNotFoundOption::unfAdd, "", general("6003 or 1=1", {}), "new"},
        {"interface ID", TImportOption::ioUpdate, M::mpInterfaceId, TUpdateNotFoundOption::unfAdd, "",
         general("900", interfaceId), "client"},
        {"interface ID and the configured agent", TImportOption::ioUpdate, M::mpIdPrimaryAgent,
         TUpdateNotFoundOption::unfAdd, "6001", general("900", interfaceId), "client"},
        {"interface ID and the agent named", TImportOption::ioUpdate, M::mpIdPrimaryAgent,
         TUpdateNotFoundOption::unfAdd, "", general("900", interfaceId + leafXml("AGENTNAME", " travis, MARY ")), "client"},
        {"interface ID and a vendor named as agent", TImportOption::ioUpdate, M::mpIdPrimaryAgent,
         TUpdateNotFoundOption::unfAdd, "", general("900", interfaceId + leafXml("AGENTNAME", "Harbour Cruises")), "new"},
        {"web ID and password", TImportOption::ioUpdate, M::mpWebIdPw, TUpdateNotFoundOption::unfAdd, "",
         general("900", web + leafXml("WEBPASSWORD", "pw")), "client"},
        {"web ID without password", TImportOption::ioUpdate, M::mpWebIdPw, TUpdateNotFoundOption::unfAdd, "",
         general("900", web), "new"},
        {"web ID without password, skipped", TImportOption::ioUpdate, M::mpWebIdPw, TUpdateNotFoundOption::unfSkip, "",
         general("900", web), "none"},
        {"primary e-mail", TImportOption::ioUpdate, M::mpPrimaryEmail, TUpdateNotFoundOption::unfAdd, "",
         general("900", {}), "client"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A case before may have renamed the client or added a fifth profile.
        seed();
        m_sax->Settings.ImportOption = c.option;
        m_sax->Settings.MatchProfile = c.match;
        m_sax->Settings.UpdateOption = TUpdateOption::uoUpdateGen;
        m_sax->Settings.UpdateNotFoundOption = c.notFound;
        m_sax->Settings.AgentNo = QLatin1String(c.agentNo);
        ASSERT_TRUE(import(c.profile)) << m_sax->ErrorMessage.toStdString();
        const QByteArray outcome(c.outcome);
        // The client keeps its old name unless it was the match, so this also catches an insert
        // that touches it.
        EXPECT_EQ(text(QStringLiteral("select NAME from PROFILE where PROFILENO = 6003")),
                  outcome == "client" ? u"Okafor Limited" : u"Okafor Ltd");
        // Four profiles are seeded; a fifth may exist only where a new one was expected.
        EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILE")), outcome == "new" ? 5 : 4);
        // A skipped profile does not count as parsed, and it is no error either.
        EXPECT_EQ(m_sax->NumProfilesParsed(), outcome == "none" ? 0 : 1);
        EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
        // The row the import wrote. For "none" it is the client by default, but it is not looked
        // at then.
        const qint64 stamped = outcome == "new" ? profileNamed("Okafor Limited") : Client;
        if (outcome != "none") {
            EXPECT_EQ(text(QStringLiteral("select MODIFYBY from PROFILE where PROFILENO = %1").arg(stamped)),
                      u"IMPORTXML");
        }
        if (outcome == "new") {
            // The two times are compared for equality, so an insert has to write one and the same
            // moment into both.
            EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILE where PROFILENO = %1 and CREATEBY = "
                                           "'IMPORTXML' and CREATIONDATE = MODIFYDATETIME").arg(stamped)), 1);
        }
    }
}

TEST_F(ProfileImportTest, AnUpdateKeepsWhatTheDocumentDoesNotGiveAndNeverItsTypeOrInterfaceId)
{
    m_sax->Settings.ImportOption = TImportOption::ioUpdate;
    m_sax->Settings.UpdateOption = TUpdateOption::uoUpdateGen;
    // moXml has the branch taken from the document, which the first two cases need.
    m_sax->Settings.MapBranch = TMapOption::moXml;
    m_sax->Settings.MatchProfile = TMatchProfile::mpProfileNo;
    // Each document gives little beyond the key, and the case looks at a column that it leaves out
    // or must not change. Branch 99 does not exist, so the stored 1 stays, while branch 2 does and
    // replaces it. A first name alone turns Ana/Ruiz into Anna/Ruiz and leaves the last name.
    const struct
    {
        const char *name;
        QByteArray profile;
        // An SQL expression and not just a name: several columns can be joined into one text. In
        // SQL a null part makes the whole text null, so a value that was lost fails the
        // comparison.
        const char *column;
        const char *expected;
    } cases[] = {
        {"a branch the document does not map keeps the stored one",
         "<PROFILE><GENERAL><PROFILENO>6003</PROFILENO></GENERAL><BRANCH><BRANCHNO>99</BRANCHNO></BRANCH></PROFILE>",
         "BRANCH_LINKNO", "1"},
        {"a branch the document maps replaces it",
         "<PROFILE><GENERAL><PROFILENO>6003</PROFILENO></GENERAL><BRANCH><BRANCHNO>2</BRANCHNO></BRANCH></PROFILE>",
         "BRANCH_LINKNO", "2"},
        {"the type stays", "<PROFILE><GENERAL><PROFILENO>6003</PROFILENO><PROFILETYPE_LINKCODE>V</PROFILETYPE_LINKCODE>"
                           "<INTERFACEID>ZZ9</INTERFACEID></GENERAL></PROFILE>",
         "PROFILETYPE_LINKCODE", "C"},
        {"the interface ID stays", "<PROFILE><GENERAL><PROFILENO>6003</PROFILENO><INTERFACEID>ZZ9</INTERFACEID>"
                                   "</GENERAL></PROFILE>",
         "INTERFACEID", "OK1"},
        {"an individual's names stay", "<PROFILE><GENERAL><PROFILENO>6004</PROFILENO></GENERAL></PROFILE>",
         "FIRSTNAME || '/' || LASTNAME", "Ana/Ruiz"},
        {"names the document gives replace them",
         "<PROFILE><GENERAL><PROFILENO>6004</PROFILENO><FIRSTNAME>Anna</FIRSTNAME></GENERAL></PROFILE>",
         "FIRSTNAME || '/' || LASTNAME", "Anna/Ruiz"},
        {"the web login stays", "<PROFILE><GENERAL><PROFILENO>6003</PROFILENO><NAME>Okafor Group</NAME></GENERAL>"
                                "</PROFILE>",
         "NAME || '/' || WEBID || '/' || WEBPASSWORD || '/' || PRIMARYAGENT_LINKNO", "Okafor Group/okweb/pw/6001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        ASSERT_TRUE(import(c.profile)) << m_sax->ErrorMessage.toStdString();
        // The document itself tells which profile to read: those for the individual contain its
        // number 6004.
        const char *profile = c.profile.contains("6004") ? "6004" : "6003";
        EXPECT_EQ(text(QStringLiteral("select %1 from PROFILE where PROFILENO = %2")
                           .arg(QLatin1String(c.column), QLatin1String(profile))),
                  QLatin1String(c.expected));
        // Every case matches by number, so none may add a row.
        EXPECT_EQ(count(QStringLiteral("select count(*) from PROFILE")), 4);
    }

    // A matched profile under uoDoNotUpdateGen keeps its row.
    seed();
    // The profile is still matched, but its row is left alone down to the stamp: MODIFYBY stays
    // MARY and does not become IMPORTXML.
    m_sax->Settings.UpdateOption = TUpdateOption::uoDoNotUpdateGen;
    ASSERT_TRUE(import("<PROFILE><GENERAL><PROFILENO>6003</PROFILENO><NAME>Okafor Group</NAME></GENERAL></PROFILE>"));
    EXPECT_EQ(text(QStringLiteral("select NAME || '/' || MODIFYBY from PROFILE where PROFILENO = 6003")),
              u"Okafor Ltd/MARY");
}

TEST_F(ProfileImportTest, TheProfileNumberMoreFieldIsWrittenOncePerProfileAndCategory)
{
    m_sax->Settings.ImportOption = TImportOption::ioUpdate;
    m_sax->Settings.MatchProfile = TMatchProfile::mpInterfaceId;
    // The general row is not updated, and yet the more field has to be written; it does not depend
    // on this option.
    m_sax->Settings.UpdateOption = TUpdateOption::uoDoNotUpdateGen;
    m_sax->Settings.MapProfileNoToMoreField = true;
    m_sax->Settings.MoreFieldCatNo = QStringLiteral("31");
    // There is no new seed between the two imports, because the second has to meet the row of the
    // first. 901 then replaces 900 in that row and the count stays 1.
    for (const char *number : {"900", "901"}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(import("<PROFILE><GENERAL><PROFILENO>" + QByteArray(number)
                           + "</PROFILENO><INTERFACEID>OK1</INTERFACEID></GENERAL></PROFILE>"))
            << m_sax->ErrorMessage.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from PROFMOREFIELD where PROFILE_LINKNO = 6003")), 1);
        EXPECT_EQ(text(QStringLiteral("select FIELDVALUE from PROFMOREFIELD where PROFILE_LINKNO = 6003 and "
                                      "MOREFIELDCAT_LINKNO = 31")),
                  QLatin1String(number));
    }
}

TEST_F(ProfileImportTest, CommunicationsKeepOnePrimaryOfEachTypeAndAreNotAddedTwice)
{
    // Two primaries of the same type, of which one alone can keep the mark.
    const QByteArray twoEmails = communicationXml(1, "3", "first@example.com", "Y")
                                 + communicationXml(2, "3", "second@example.com", "Y");
    const struct
    {
        const char *name;
        TImportOption option;
        TUpdateOption update;
        QByteArray profile;
        qint64 profileNo; ///< 0: the new profile
        // As commsOf() writes it, sorted by value and not in the order of the document.
        const char *comms;
    } cases[] = {
        {"two primary e-mails of a new profile: the second takes over", TImportOption::ioInsertAll,
         TUpdateOption::uoUpdateGen, "<GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>New One</NAME></GENERAL>" + twoEmails, 0,
         "first@example.com N, second@example.com Y"},
        {"two primary e-mails without general update: the first stays", TImportOption::ioInsertAll,
         TUpdateOption::uoDoNotUpdateGen, "<GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>New One</NAME></GENERAL>" + twoEmails, 0,
         "first@example.com Y, second@example.com N"},
        {"phones normalised, punctuation alone skipped", TImportOption::ioInsertAll, TUpdateOption::uoUpdateGen,
         "<GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>New One</NAME></GENERAL>" + communicationXml(1, "1", "5551234", "Y")
             + communicationXml(2, "2", "(-) .", "N"),
         0, "+1 (212) 555-1234 Y"},
        {"an identical stored communication is not added again", TImportOption::ioUpdate, TUpdateOption::uoUpdateGen,
         "<GENERAL><PROFILENO>6003</PROFILENO></GENERAL>" + communicationXml(1, "3", "ok@example.com", "Y"), Client,
         "ok@example.com Y"},
        {"a new primary of an updated profile demotes the stored one", TImportOption::ioUpdate,
         TUpdateOption::uoUpdateGen,
         "<GENERAL><PROFILENO>6003</PROFILENO></GENERAL>" + communicationXml(1, "3", "new@example.com", "Y"), Client,
         "new@example.com Y, ok@example.com N"},
        {"no primaries for a profile matched without general update", TImportOption::ioUpdate,
         TUpdateOption::uoDoNotUpdateGen,
         "<GENERAL><PROFILENO>6003</PROFILENO></GENERAL>" + communicationXml(1, "3", "new@example.com", "Y")
             + communicationXml(2, "4", "okafor.example", "N"),
         Client, "ok@example.com Y, okafor.example N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        m_sax->Settings.ImportOption = c.option;
        m_sax->Settings.MatchProfile = TMatchProfile::mpProfileNo;
        m_sax->Settings.UpdateOption = c.update;
        // Only communications are included, so the addresses play no part in these cases.
        m_sax->Settings.IncludeValues = {TIncludeValue::ivCommunication};
        ASSERT_TRUE(import("<PROFILE>" + c.profile + "</PROFILE>")) << m_sax->ErrorMessage.toStdString();
        EXPECT_EQ(commsOf(c.profileNo ? c.profileNo : profileNamed("New One")), QLatin1String(c.comms));
        // Leaving out a communication that is stored already, is empty or may not be primary is
        // not an error.
        EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
    }
}

TEST_F(ProfileImportTest, AddressInstancesFollowTheRuleOfEachTypeAndANewProfileGetsTheDefaults)
{
    // Each type in the list is decided by itself. For "1, 4" the client has type 1 already, so
    // without general update that stays at 1 Marina and only type 4 is added; with it type 1 moves
    // to 2 Quay as well. For a new profile the types 1, 2 and 3 that are missing are filled up,
    // with its first address if it has one.
    const struct
    {
        const char *name;
        TImportOption option;
        TUpdateOption update;
        QByteArray profile;
        // 0 stands for the new profile, which is then looked up by its name.
        qint64 profileNo;
        // As addressTypesOf() writes it, sorted by type; nothing behind the equals sign means an
        // address without a street.
        const char *types;
    } cases[] = {
        {"1, 4 without general update: type 1 stays, type 4 added", TImportOption::ioUpdate,
         TUpdateOption::uoDoNotUpdateGen,
         "<GENERAL><PROFILENO>6003</PROFILENO></GENERAL>" + addressXml("2 Quay", "1, 4"), Client,
         "1=1 Marina, 4=2 Quay"},
        {"1, 4 with general update: type 1 replaced, type 4 added", TImportOption::ioUpdate, TUpdateOption::uoUpdateGen,
         "<GENERAL><PROFILENO>6003</PROFILENO></GENERAL>" + addressXml("2 Quay", "1, 4"), Client,
         "1=2 Quay, 4=2 Quay"},
        {"a stored type 12 is not types 1 and 2", TImportOption::ioUpdate, TUpdateOption::uoDoNotUpdateGen,
         "<GENERAL><PROFILENO>6004</PROFILENO></GENERAL>" + addressXml("3 Dock", "2, 4"), Individual,
         "2=3 Dock, 4=3 Dock, 12="},
        {"a new profile without addresses gets one empty address of types 1, 2 and 3", TImportOption::ioInsertAll,
         TUpdateOption::uoUpdateGen, "<GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>New One</NAME></GENERAL>", 0, "1=, 2=, 3="},
        {"a new profile's address completed with types 2 and 3", TImportOption::ioInsertAll,
         TUpdateOption::uoUpdateGen, "<GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>New One</NAME></GENERAL>" + addressXml("5 Pier", "1"), 0,
         "1=5 Pier, 2=5 Pier, 3=5 Pier"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        // Gives the individual an address of type 12 without a street. It is put in for each case,
        // as seed() has just emptied both tables. A search for the digit 2 in a list of stored
        // types would find this 12 and wrongly leave type 2 out.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, AGENCY_LINKNO) values (7102, 6004, 1)"));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (6004, 12, 7102, 1)"));
        m_sax->Settings.ImportOption = c.option;
        m_sax->Settings.MatchProfile = TMatchProfile::mpProfileNo;
        m_sax->Settings.UpdateOption = c.update;
        m_sax->Settings.IncludeValues = {TIncludeValue::ivAddress};
        ASSERT_TRUE(import("<PROFILE>" + c.profile + "</PROFILE>")) << m_sax->ErrorMessage.toStdString();
        EXPECT_EQ(addressTypesOf(c.profileNo ? c.profileNo : profileNamed("New One")), QLatin1String(c.types));
        EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
    }
}

TEST_F(ProfileImportTest, AFailedRowLeavesNothingAndAFailedChildIsCommittedBothCopiedToAnErrorDocumentThatReimports)
{
    m_sax->Settings.ImportOption = TImportOption::ioInsertAll;
    m_sax->Settings.UpdateOption = TUpdateOption::uoUpdateGen;
    m_sax->Settings.IncludeValues = {TIncludeValue::ivCommunication, TIncludeValue::ivAddress};
    // Faults are put in at two places: the rate belongs to the profile's own row, the
    // communication type to a child. "lots" is no number and fails the row; "x" is no type and
    // fails only the communication.
    const auto profile = [](const char *name, const char *rate, const char *commType) {
        return "<PROFILE><GENERAL>" + leafXml("PROFILETYPE_LINKCODE", "C") + leafXml("NAME", name) + leafXml("RATE1", rate)
               + "</GENERAL>" + communicationXml(5, commType, QByteArray(name) + "@example.com", "Y")
               + addressXml("9 Wharf", "1") + "</PROFILE>";
    };
    const QByteArray good = profile("Good Co", "5", "3");
    const QByteArray badRow = profile("Bad Row", "lots", "3");
    const QByteArray badChild = profile("Bad Child", "7", "x");
    ASSERT_TRUE(import(good + badRow + badChild)) << m_sax->ErrorMessage.toStdString();

    // All three are counted as parsed, the two with an error included.
    EXPECT_EQ(m_sax->NumProfilesParsed(), 3);
    EXPECT_EQ(m_sax->NumProfilesWithError(), 2);
    EXPECT_EQ(profileNamed("Bad Row"), 0);
    // The children of a failed row must not be left behind without their profile.
    EXPECT_EQ(count(QStringLiteral("select count(*) from COMMUNICATION where COMMVALUE = 'Bad Row@example.com'")), 0);
    // The addresses of Good Co and Bad Child. The latter shows that a failed communication does
    // not keep the address after it from being stored.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ADDRESS where ADDRESS1 = '9 Wharf'")), 2);
    const qint64 child = profileNamed("Bad Child");
    ASSERT_NE(child, 0);
    // The profile was committed without the communication that failed.
    EXPECT_EQ(commsOf(child), QString());
    const QString log = QString::fromUtf8(fileBytes(path(QStringLiteral("import.log"))));
    EXPECT_TRUE(log.contains(u"Error encountered with Profile (")) << log.toStdString();
    // The number is the COMMNO that the lambda gives to every communication.
    EXPECT_TRUE(log.contains(u"  Communication element [COMMNO=5] was not Imported")) << log.toStdString();

    const QString errorPath = path(QStringLiteral("export_1.ERR"));
    const QString errors = QString::fromUtf8(fileBytes(errorPath));
    EXPECT_TRUE(errors.contains(u"<NAME>Bad Row</NAME>"));
    EXPECT_TRUE(errors.contains(u"<!--Communication element [COMMNO=5] was not Imported-->"));
    // Only profiles with an error are copied; the good one would otherwise be inserted a second
    // time when the document is imported again.
    EXPECT_FALSE(errors.contains(u"Good Co"));
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), errorPath});
    // xmllint has to be installed for this test: if it cannot be started, the wait returns false
    // and the test ends here.
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

    // The error document, mended, leaves the rows a clean run of the mended profiles leaves.
    const auto rows = [this] {
        // Compares what the profiles hold and not their numbers, which the generators give out
        // anew in each run.
        QStringList found;
        for (const char *name : {"Bad Row", "Bad Child"}) {
            const qint64 number = profileNamed(name);
            found << QStringLiteral("%1 %2 [%3] [%4]")
                         .arg(QLatin1String(name), text(QStringLiteral("select RATE1 from PROFILE where PROFILENO = %1")
                                                            .arg(number)),
                              commsOf(number), addressTypesOf(number));
        }
        return found;
    };
    // Taken from the text read above, because the next import() removes the error document from
    // the folder.
    QByteArray mended = errors.toUtf8();
    // The faulty values stand in the copy exactly as they came in, so they can be found and
    // replaced as text.
    mended.replace("<RATE1>lots</RATE1>", "<RATE1>6</RATE1>").replace("<COMMTYPENO>x</COMMTYPENO>",
                                                                      "<COMMTYPENO>3</COMMTYPENO>");
    // Bad Child was committed by the first import and every profile is inserted here. Without the
    // deletes there would be two of that name, and profileNamed() would return the old one. Bad
    // Row left nothing to delete.
    run(QStringLiteral("delete from COMMUNICATION where PROFILE_LINKNO = %1").arg(child));
    run(QStringLiteral("delete from ADDRINSTANCE where PROFILE_LINKNO = %1").arg(child));
    run(QStringLiteral("delete from ADDRESS where PROFILE_LINKNO = %1").arg(child));
    run(QStringLiteral("delete from PROFILE where PROFILENO = %1").arg(child));
    // Cuts the profiles out of the error document's root, since import() puts its own root and
    // version around them. Comments between the profiles come along and are ignored when read.
    const qsizetype head = mended.indexOf("<PROFILE>");
    const qsizetype tail = mended.lastIndexOf("</VELORDATA>");
    ASSERT_TRUE(import(mended.mid(head, tail - head))) << m_sax->ErrorMessage.toStdString();
    EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
    // Kept now, as seed() is about to delete these rows.
    const QStringList reimported = rows();

    seed();
    // The same two profiles without faults, imported in one go as the measure for the mended ones.
    ASSERT_TRUE(import(profile("Bad Row", "6", "3") + profile("Bad Child", "7", "3")));
    EXPECT_EQ(rows(), reimported);
}

TEST_F(ProfileImportTest, AProfileTheFilterLeavesOutLeavesNoLogLineNoCountAndNoRow)
{
    // The filter lets individuals through, and the document has a corporate profile.
    m_sax->Settings.FilterType = TFilterOption::foProfileType;
    m_sax->Settings.FilterValue = QStringLiteral("I");
    ASSERT_TRUE(import("<PROFILE><GENERAL><PROFILETYPE_LINKCODE>C</PROFILETYPE_LINKCODE><NAME>Left Out</NAME>"
                       "</GENERAL>" + communicationXml(1, "3", "out@example.com", "Y") + "</PROFILE>"));
    EXPECT_EQ(m_sax->NumProfilesParsed(), 0);
    EXPECT_EQ(m_sax->NumProfilesWithError(), 0);
    EXPECT_EQ(profileNamed("Left Out"), 0);
    // The one address left is the seeded client's; a new profile would have brought at least an
    // empty one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ADDRESS")), 1);
    // The profile is dropped before anything is logged for it.
    EXPECT_FALSE(fileBytes(path(QStringLiteral("import.log"))).contains("Profile Element"));

    // A profile-number filter that is no whole number takes nothing.
    m_sax->Settings.FilterType = TFilterOption::foProfileNo;
    // The document has the very profile 6003, so the filter would let it through if only the
    // leading digits were read.
    m_sax->Settings.FilterValue = QStringLiteral("6003 or 1=1");
    ASSERT_TRUE(import("<PROFILE><GENERAL><PROFILENO>6003</PROFILENO><NAME>Left Out</NAME></GENERAL></PROFILE>"));
    EXPECT_EQ(m_sax->NumProfilesParsed(), 0);
    EXPECT_EQ(profileNamed("Left Out"), 0);
}

TEST_F(ProfileImportTest, ALinkedProfileIsFoundByItsKeysOrNameOrCreatedWithItsAddressAndCommunications)
{
    m_sax->Settings.MatchProfile = TMatchProfile::mpInterfaceId;
    m_sax->Settings.MapVendor = TMapOption::moXml;
    // RunImport() is not called here, so the test connects and sets the options of the statements
    // itself.
    ASSERT_TRUE(m_xml->ConnectToDB());
    // The casts to the common base give the list one type, so both modules go through the same
    // calls.
    for (ImportStatementSet *statements : {static_cast<ImportStatementSet *>(m_inserts.get()),
                                           static_cast<ImportStatementSet *>(m_updates.get())}) {
        statements->SetWithKSPlusFields(true);
        // The same versions as the suite writes to TABLEVERSION.
        statements->SetTableVersion(QStringLiteral("2.10.00"));
        statements->SetKSPTableVersion(QStringLiteral("120"));
    }
    ImportCommAddress commsAndAddresses(*m_sax, *m_xml, *m_inserts);
    // The row writer uses the other object for the communications and addresses of a profile it
    // creates, so that one is made first.
    ImportProfileRow rows(*m_sax, *m_xml, *m_inserts, *m_updates, commsAndAddresses);
    XmlImport::ElementValues vendor;
    // Only a name is given, in another case than the stored one. Without an interface ID to match
    // by, the name alone has to find the vendor.
    vendor.append(QStringLiteral("NAME"), QStringLiteral("harbour cruises"));
    EXPECT_EQ(rows.FindLinkedProfile(vendor, {}, QStringLiteral("V")), u"6002");
    EXPECT_EQ(rows.FindLinkedProfile(vendor, {}, QStringLiteral("A")), QString()) << "a vendor is no agent";
    XmlImport::ElementValues created;
    created.append(QStringLiteral("NAME"), QStringLiteral("Blue Line"));
    created.append(QStringLiteral("INTERFACEID"), QStringLiteral("BL1"));
    // The address of a linked profile stands among its own values, whereas each communication is a
    // list of its own.
    created.append(QStringLiteral("ADDRESS1"), QStringLiteral("4 Basin"));
    XmlImport::ElementValues phone;
    // No ISPRIMARY is given here.
    phone.append(QStringLiteral("COMMTYPENO"), QStringLiteral("1"));
    phone.append(QStringLiteral("COMMVALUE"), QStringLiteral("+1 (212) 555-0100"));
    const QString key = rows.InsertLinkedProfile(created, {phone}, QStringLiteral("V"));
    // An empty key would mean that no profile was made, and the queries below would have nothing
    // to look for.
    ASSERT_FALSE(key.isEmpty());
    // Found before the commit, so the search has to read in the same transaction as the insert.
    EXPECT_EQ(rows.FindLinkedProfile(created, {}, QStringLiteral("V")), key);
    // The checks below read outside that transaction and see the new rows only once they are
    // committed.
    m_xml->Commit();
    // None of these three was among the values: the type comes from the argument, and the active
    // mark and the stamp are set by the insert.
    EXPECT_EQ(text(QStringLiteral("select PROFILETYPE_LINKCODE || '/' || ISACTIVE || '/' || MODIFYBY from PROFILE "
                                  "where PROFILENO = %1").arg(key)),
              u"V/Y/IMPORTXML");
    // The phone is stored as primary although the values did not say so.
    EXPECT_EQ(commsOf(key.toLongLong()), u"+1 (212) 555-0100 Y");
    // Only type 1 is written; the types 2 and 3 that a new profile of a document gets are not
    // added for a linked one.
    EXPECT_EQ(addressTypesOf(key.toLongLong()), u"1=4 Basin");
}
