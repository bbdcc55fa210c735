/*
 * Checks how import settings are written to and read from an INI file. A nearly full set of
 * settings goes through SaveSetup and ReadSetup and must come back equal, and Python's own INI
 * parser confirms the exact sections, keys and words on disk. Further tests feed hand-written
 * files to the reader to fix what it drops or replaces, including passwords, malformed numbers and
 * names in another case. The last one covers empty values, repeated names and a missing file.
 */
#include "features/xmlimport/server/xmlimportsettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Gives most fields a value of their own, so that a field lost in saving or loading shows up as a
// difference. The log file and the vendor number stay empty to cover the word NONE in the file.
// Other tests use the same values as a filled starting point.
TXmlImportSettings fullSettings()
{
    TXmlImportSettings s;
    s.Alias = QStringLiteral("Harbour");
    s.DatabaseName = QStringLiteral("/srv/agency/harbour.fdb");
    s.Login = QStringLiteral("MTRAVIS");
    s.XmlRootFile = QStringLiteral("/tmp/in/export.xml");
    s.ImportOption = TImportOption::ioUpdate;
    s.MatchProfile = TMatchProfile::mpWebIdPw;
    s.UpdateOption = TUpdateOption::uoDoNotUpdateGen;
    s.UpdateNotFoundOption = TUpdateNotFoundOption::unfSkip;
    s.MatchBranch = TMatchBranch::mbBranchName;
    s.FilterType = TFilterOption::foProfileType;
    // The entries end with carriage returns, which cannot stand inside an INI value; in the file
    // they appear as bars within brackets: "[A=Agent|C=Client|]".
    s.FilterValue = QStringLiteral("A=Agent\rC=Client\r");
    s.IncludeValues = {TIncludeValue::ivAddress, TIncludeValue::ivTravel, TIncludeValue::ivGroups};
    s.MapProfileNoToMoreField = true;
    s.MoreFieldCatNo = QStringLiteral("4");
    s.MapAgent = TMapOption::moConstant;
    s.AgentNo = QStringLiteral("5001");
    s.MapArc = TMapOption::moCondConstant;
    s.ArcNo = QStringLiteral("10000000");
    s.BranchNo = QStringLiteral("1");
    s.MapBank = TMapOption::moConstant;
    s.BankNo = QStringLiteral("41");
    // The text before the first equals sign becomes the key and the rest its value, so this line
    // is stored under GOLF with the value "3=Golf".
    s.CategoryValues = {QStringLiteral("GOLF=3=Golf")};
    s.CodeValues = {QStringLiteral("{GOLF}{GLF}=12={Golf}{GLF}")};
    s.TravelValues = {QStringLiteral("AIR=Air"), QStringLiteral("CRUISE=Cruise")};
    return s;
}

// Writes the bytes unchanged, so a test can give the reader text that SaveSetup would not produce.
// A second call for the same folder replaces the first file.
QString writeFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("import.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

} // namespace

TEST(XmlImportSettingsFileTest, ASavedFileReadsBackWholeAndAsAStandardIniReaderSeesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.ini"));
    XmlImportSettingsFile file(path);
    const TXmlImportSettings saved = fullSettings();
    ASSERT_TRUE(file.SaveSetup(saved)) << file.ErrorMessage().toStdString();

    // Starts from the defaults, so equality with the saved settings means that the file supplied
    // every value that differs from them.
    TXmlImportSettings read;
    ASSERT_TRUE(file.ReadSetup(read));
    EXPECT_EQ(read, saved);

    // A reader and writer sharing the same mistake would still agree with each other, so an
    // independent parser looks at the file too. Switching interpolation off keeps percent signs
    // literal, and the str transform stops the parser from lowering the keys' case.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None)\n"
                                 "c.optionxform = str\n"
                                 "c.read(sys.argv[1])\n"
                                 "for s in c.sections():\n"
                                 "    print('[' + s + ']' + ' '.join(k + '=' + v for k, v in c[s].items()))\n"),
                  path});
    // This also fails when python3 cannot be started, so the interpreter must be installed where
    // the tests run.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList sections = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The parser keeps the order of the file, so this list fixes the order of sections and keys as
    // well as their words.
    const QStringList expected = {
        QStringLiteral("[PARAMS]ALIAS=Harbour DATABASE=/srv/agency/harbour.fdb LOGINNAME=MTRAVIS "
                       "XMLFILENAME=/tmp/in/export.xml LOGFILENAME=NONE"),
        QStringLiteral("[IMPORTRULE]IMPORTTYPE=MATCHANDUPDATE MATCHPROFILETYPE=WEBIDPW UPDATETYPE=DONOTUPDATEGEN "
                       "UPDATENOTFOUNDTYPE=SKIPPROFILE MATCHBRANCHTYPE=BRANCHNAME"),
        QStringLiteral("[FILTER]FILTERTYPE=PROFILETYPE FILTERVALUE=[A=Agent|C=Client|]"),
        QStringLiteral("[INCLUDEINFO]ADDRESS=1 COMMUNICATION=0 SPECIALDATE=0 PASSENGER=0 MARKETING=0 "
                       "TRAVELHISTORY=1 ACTIVITIES=0 RESCARDS=0 MOREFIELDS=0 CARDS=0 GROUPS=1"),
        QStringLiteral("[MAPPING]MAPPROFILENOTOMOREFIELD=1 MAPPROFILENOTOMOREFIELDVALUE=4 MAPAGENTTYPE=MAPCONSTANT "
                       "MAPAGENTVALUE=5001 MAPARCTYPE=MAPCONDCONSTANT MAPARCVALUE=10000000 "
                       "MAPBRANCHTYPE=MAPCONDCONSTANT MAPBRANCHVALUE=1 MAPVENDORTYPE=MAPCONDCONSTANT "
                       "MAPVENDORVALUE=NONE MAPBANKTYPE=MAPCONSTANT MAPBANKVALUE=41"),
        QStringLiteral("[MARKETINGCATEGORY]GOLF=3=Golf"),
        QStringLiteral("[MARKETINGCODE]{GOLF}{GLF}=12={Golf}{GLF}"),
        QStringLiteral("[TRAVELHISTORY]AIR=Air CRUISE=Cruise"),
    };
    EXPECT_EQ(sections, expected);
}

TEST(XmlImportSettingsFileTest, TheFileNeverHoldsAPasswordAndOneOfAnOlderFileIsPassedOver)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[PARAMS]\nLOGINNAME=MTRAVIS\nPASSWORD=c2VjcmV0\n");
    XmlImportSettingsFile file(path);
    TXmlImportSettings read;
    ASSERT_TRUE(file.ReadSetup(read));
    EXPECT_EQ(read.Login, u"MTRAVIS");
    // The key is refused by name, whatever the value, and the refusal is reported as false.
    EXPECT_FALSE(file.UpdateKey(QStringLiteral("PARAMS"), QStringLiteral("PASSWORD"), QStringLiteral("secret")));
    // Saving goes over the same file that still holds the old key, so the check below shows that
    // saving removes it and does not merely leave it unwritten.
    ASSERT_TRUE(file.SaveSetup(read));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("PASSWORD"));
}

TEST(XmlImportSettingsFileTest, ReadingFollowsTheFilesWordsAndDropsWhatItCannotTake)
{
    // Each text holds just the lines its case is about. Section and key names must match exactly,
    // which the last row shows with one of them in small letters at a time.
    const struct
    {
        const char *name;
        QByteArray text;
        std::function<void(const TXmlImportSettings &)> check;
    } cases[] = {
        {"an insert-all file's match NONE reads as the e-mail match",
         "[IMPORTRULE]\nIMPORTTYPE=INSERTALL\nMATCHPROFILETYPE=NONE\n",
         [](const TXmlImportSettings &s) {
             EXPECT_EQ(s.ImportOption, TImportOption::ioInsertAll);
             // The starting settings hold another match, so this value comes from reading the word
             // NONE.
             EXPECT_EQ(s.MatchProfile, TMatchProfile::mpPrimaryEmail);
         }},
        {"res cards 1 is included", "[INCLUDEINFO]\nRESCARDS=1\n",
         [](const TXmlImportSettings &s) { EXPECT_TRUE(s.IncludeValues.contains(TIncludeValue::ivResCards)); }},
        {"res cards 0 is not", "[INCLUDEINFO]\nRESCARDS=0\n",
         [](const TXmlImportSettings &s) { EXPECT_TRUE(s.IncludeValues.isEmpty()); }},
        {"res cards x is not", "[INCLUDEINFO]\nRESCARDS=x\nCARDS=1\n",
         [](const TXmlImportSettings &s) { EXPECT_EQ(s.IncludeValues, TIncludeValues{TIncludeValue::ivCards}); }},
        {"an agent with letters after its digits, and NONE, are dropped",
         "[MAPPING]\nMAPAGENTVALUE=12a\nMAPBANKVALUE=NONE\nMAPVENDORVALUE=77\n",
         [](const TXmlImportSettings &s) {
             // The value is dropped whole, not cut down to the digits 12.
             EXPECT_EQ(s.AgentNo, QString());
             EXPECT_EQ(s.BankNo, QString());
             EXPECT_EQ(s.VendorNo, u"77");
         }},
        {"an unknown ARC type gives the conditional constant", "[MAPPING]\nMAPARCTYPE=SOMETIMES\n",
         [](const TXmlImportSettings &s) { EXPECT_EQ(s.MapArc, TMapOption::moCondConstant); }},
        {"log NONE is no log", "[PARAMS]\nLOGFILENAME=NONE\n",
         [](const TXmlImportSettings &s) { EXPECT_EQ(s.LogFile, QString()); }},
        {"a single bracketed profile type", "[FILTER]\nFILTERTYPE=PROFILETYPE\nFILTERVALUE=[C]\n",
         [](const TXmlImportSettings &s) {
             EXPECT_EQ(s.FilterType, TFilterOption::foProfileType);
             EXPECT_EQ(s.FilterValue, u"C");
         }},
        {"sections and keys in another case are not the file's words", "[params]\nALIAS=a\n[PARAMS]\nalias=b\n",
         [](const TXmlImportSettings &s) { EXPECT_EQ(s.Alias, QString()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        XmlImportSettingsFile file(writeFile(dir, c.text));
        // Starting from filled settings shows that reading also clears: a file that does not give
        // a usable alias, agent or bank number must leave that field empty and not keep the
        // earlier value.
        TXmlImportSettings read = fullSettings();
        ASSERT_TRUE(file.ReadSetup(read));
        c.check(read);
    }
}

TEST(XmlImportSettingsFileTest, SavingWritesNoneForWhatIsEmptyAndOneKeyForAssignmentsOfOneName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.ini"));
    XmlImportSettingsFile file(path);
    TXmlImportSettings saved;
    // Both lines would use the key GOLF. The later one replaces the earlier, so a single
    // assignment comes back.
    saved.CategoryValues = {QStringLiteral("GOLF=1=Golf"), QStringLiteral("GOLF=2=Links")};
    ASSERT_TRUE(file.SaveSetup(saved));
    TXmlImportSettings read;
    ASSERT_TRUE(file.ReadSetup(read));
    EXPECT_EQ(read.LogFile, QString());
    EXPECT_EQ(read.CategoryValues, QStringList{QStringLiteral("GOLF=2=Links")});
    EXPECT_EQ(read.MatchProfile, TMatchProfile::mpPrimaryEmail);

    XmlImportSettingsFile missing(dir.filePath(QStringLiteral("none.ini")));
    // Filled settings make it visible if a failed read cleared or changed something before it
    // returned false.
    TXmlImportSettings untouched = fullSettings();
    EXPECT_FALSE(missing.ReadSetup(untouched));
    EXPECT_EQ(missing.ErrorMessage(), u"Settings file was not found.");
    EXPECT_EQ(untouched, fullSettings());
}
