/*
 * Builds small import documents in memory, parses them with the real SAX reader and profile
 * reader, and compares the calls that reach the recording writers with an expected list. The
 * fixture owns a temporary folder, the run state and the writers. Each parse puts a new reader and
 * handler on top of them, so recorded calls, counters and files carry over between parses within
 * one test. The second test also inspects the error document on disk and feeds it through a second
 * run.
 */
#include "features/xmlimport/server/profilereader.h"

#include "features/xmlimport/server/importdocumentreader.h"
#include "recordingprofilewriters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readerDocument(const QByteArray &profiles)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA><VERSION>0.10-117</VERSION>" + profiles
           + "</VELORDATA>";
}

// The arguments go into the markup unescaped, so they must hold no characters special to XML. A
// name of "FAIL" makes the recording writers fail the profile's row. The explicit QByteArray is
// needed because two character pointers cannot be added.
QByteArray readerGeneral(const char *number, const char *type, const char *name = "Ruiz Travel")
{
    return QByteArray("<GENERAL><PROFILENO>") + number + "</PROFILENO><PROFILETYPE_LINKCODE>" + type
           + "</PROFILETYPE_LINKCODE><NAME>" + name + "</NAME></GENERAL>";
}

const QByteArray ReaderEmail = "<COMMUNICATION><COMMNO>1</COMMNO><COMMTYPENO>3</COMMTYPENO><COMMVALUE>a@b.example</COMMVALUE>"
                         "<ISPRIMARY>Y</ISPRIMARY></COMMUNICATION>";

} // namespace

// The reader alone, its writers recording: which writer it calls when, and what ends each profile's transaction.
class ProfileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_run.copy.setPath(m_dir.filePath(QStringLiteral("export_TEMP.ERR")));
        ASSERT_TRUE(m_run.errorDocument.open(m_dir.filePath(QStringLiteral("export.ERR")), QStringLiteral("0.10-117")));
        m_run.settings.IncludeValues = {TIncludeValue::ivCommunication, TIncludeValue::ivAddress,
                                        TIncludeValue::ivPassenger, TIncludeValue::ivResCards, TIncludeValue::ivTravel};
    }

    // Calls are appended to m_writers.calls, so a test that parses more than once has to clear the
    // list in between. The error document is closed before returning, so that errorDocument()
    // finds its complete text on disk.
    QStringList read(const QByteArray &text)
    {
        XmlImport::SAXCHProfile profiles(m_run, m_writers);
        XmlImport::ImportDocumentHandler handler(&profiles, &m_run.copy);
        XmlImport::SaxReader reader;
        reader.setContentHandler(&handler);
        QBuffer source;
        // QBuffer ignores setData() while it is open, so the text goes in before open().
        source.setData(text);
        source.open(QIODevice::ReadOnly);
        reader.parse(source);
        m_run.errorDocument.close();
        return m_writers.calls;
    }

    // Gives an empty string when the file cannot be opened; a check that some text is absent would
    // then pass, so pair it with one that expects text.
    QString errorDocument() const
    {
        QFile file(m_dir.filePath(QStringLiteral("export.ERR")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared first and therefore destroyed last, after the run whose files lie in this folder.
    QTemporaryDir m_dir;
    RecordingProfileRun m_run;
    // Keeps a reference to m_run, so it must be declared after it.
    RecordingProfileWriters m_writers{m_run};
};

// The number after "Write" is the integer value of a ChildWrite, so reordering that enum breaks
// these lists. A line ending in a space, such as "SaveCommunications ", is a call that had no
// values to list, and the space is part of the comparison.
TEST_F(ProfileReaderTest, WritersAreCalledAtTheirPointsOfTheProfile)
{
    const struct
    {
        const char *name;
        QByteArray profile;
        QStringList calls;
    } cases[] = {
        {"only GENERAL: row, categories and communications at its end",
         "<PROFILE>" + readerGeneral("1", "C") + "</PROFILE>",
         {"StartTransaction", "SaveProfile 1", "InsertProfileTravelCategories ", "SaveCommunications ",
          "EnsureDefaultAddressInstances", "Commit"}},
        {"communications written at the first section after the travelers",
         "<PROFILE>" + readerGeneral("2", "C") + "<PROFILETRVLCAT><TRAVELCATEGORY>4</TRAVELCATEGORY></PROFILETRVLCAT>" + ReaderEmail
             + "<PASSENGER><NAME>Ana</NAME></PASSENGER><ADDRESS><ADDRESS1>Main St</ADDRESS1><ADDRINSTANCE>"
               "<ADDRTYPENO>1, 4</ADDRTYPENO></ADDRINSTANCE></ADDRESS></PROFILE>",
         {"StartTransaction", "SaveProfile 2", "Write 0", "SaveCommunications a@b.example", "SaveAddress Main St [1, 4]",
          "InsertProfileTravelCategories 4", "EnsureDefaultAddressInstances", "Commit"}},
        {"a profile the pass leaves out: nothing written, no transaction ended",
         "<PROFILE>" + readerGeneral("3", "A") + ReaderEmail + "<ADDRESS><ADDRESS1>Main St</ADDRESS1></ADDRESS></PROFILE>",
         {"StartTransaction", "SaveProfile 3"}},
        {"a failed row: the rest is read, not written, and rolled back",
         "<PROFILE>" + readerGeneral("4", "C", "FAIL") + "<ADDRESS><ADDRESS1>Main St</ADDRESS1></ADDRESS></PROFILE>",
         {"StartTransaction", "SaveProfile 4", "Rollback"}},
        {"children of a res card that failed are read but not written",
         "<PROFILE>" + readerGeneral("5", "C")
             + "<RESCARD><NAME>FAIL</NAME><RESCARDRESERVATION><CONFNO>1</CONFNO><RESRVTNPASSENGERS><NAME>Ana</NAME>"
               "</RESRVTNPASSENGERS></RESCARDRESERVATION></RESCARD></PROFILE>",
         {"StartTransaction", "SaveProfile 5", "SaveCommunications ", "Write 6", "InsertProfileTravelCategories ",
          "EnsureDefaultAddressInstances", "Commit"}},
        {"a booking written before its vendor, the invoice before its booking",
         "<PROFILE>" + readerGeneral("6", "C")
             + "<INVOICE><INVOICENO>9</INVOICENO><BOOKING><FARE>10</FARE><VENDOR><NAME>Air</NAME></VENDOR></BOOKING>"
               "</INVOICE></PROFILE>",
         {"StartTransaction", "SaveProfile 6", "SaveCommunications ", "Write 13", "Write 15", "Write 16",
          "InsertProfileTravelCategories ", "EnsureDefaultAddressInstances", "Commit"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_writers.calls.clear();
        // Refuses type A, which only the third case uses; that profile ends with neither Commit
        // nor Rollback.
        m_run.accept = [](const QString &, const QString &type) { return type != u"A"; };
        EXPECT_EQ(read(readerDocument(c.profile)), c.calls);
    }
}

// Profile 1 fails as a whole, profile 2 only in its passenger and its address, and profile 3 not
// at all. The message about a failed row stands before the copied profile, while the message about
// a failed element follows that element's end tag.
TEST_F(ProfileReaderTest, FailedProfilesAreCopiedBehindTheirMessageAndTheErrorDocumentReadsBack)
{
    read(readerDocument("<PROFILE>" + readerGeneral("1", "C", "FAIL") + "<WEBPASSWORD>x</WEBPASSWORD></PROFILE>" + "<PROFILE>"
                  + readerGeneral("2", "C") + "<PASSENGER><NAME>FAIL</NAME></PASSENGER><ADDRESS><ADDRESS1>FAIL</ADDRESS1></ADDRESS>"
                  + "</PROFILE><PROFILE>"
                  + readerGeneral("3", "C") + "</PROFILE>"));
    const QString written = errorDocument();
    EXPECT_TRUE(written.contains(u"<!--the row of 1 failed--><PROFILE><GENERAL><PROFILENO>1</PROFILENO>"));
    EXPECT_TRUE(written.contains(u"<NAME>FAIL</NAME></PASSENGER><!--Preceding Passenger element generated an error (x)-->"));
    EXPECT_TRUE(written.contains(u"<ADDRESS1>FAIL</ADDRESS1></ADDRESS><!--Address element was not Imported-->"));
    EXPECT_FALSE(written.contains(u"<PROFILENO>3</PROFILENO>"));
    // Three failures in two profiles, yet one count.
    EXPECT_EQ(m_run.errors, 1);
    RecordingProfileRun again;
    again.copy.setPath(m_dir.filePath(QStringLiteral("again_TEMP.ERR")));
    RecordingProfileWriters writers(again);
    XmlImport::SAXCHProfile profiles(again, writers);
    XmlImport::ImportDocumentHandler handler(&profiles, &again.copy);
    XmlImport::SaxReader reader;
    reader.setContentHandler(&handler);
    QBuffer source;
    source.setData(written.toUtf8());
    source.open(QIODevice::ReadOnly);
    EXPECT_NO_THROW(reader.parse(source));
    // The writers record the SaveProfile line before they decide on failure, so profile 1 appears
    // again although its name is still "FAIL".
    EXPECT_EQ(writers.calls.filter(QStringLiteral("SaveProfile")),
              (QStringList{QStringLiteral("SaveProfile 1"), QStringLiteral("SaveProfile 2")}));
}
