/*
 * Exercises the import's free text, list, date and file-finding functions, mostly through tables
 * of inputs and expected results. Functions that can fail return an optional, and the two printing
 * helpers turn it into text, so one column of a table can hold both values and failures. Time
 * stamps without a zone depend on the workstation's zone, so that test pins one for its duration.
 * The file search runs against real files in a temporary folder.
 */
#include "features/xmlimport/server/xmlimportroutines.h"

#include "platform/timezoneutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace XmlImport;

namespace {

// Puts present text in quotes, so an empty result prints as two quotes and stays distinct from a
// missing one, which prints as absent.
std::string shown(const std::optional<QString> &text)
{
    return text ? "\"" + text->toStdString() + "\"" : std::string("absent");
}

// The ISO form ends in Z for a UTC moment and has no suffix for a local one, so the expected
// strings check the kind of time as well as its value.
std::string shown(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toString(Qt::ISODate).toStdString() : std::string("absent");
}

/// Pins the workstation's zone for a test and gives the system's back afterwards.
class PinnedZone
{
public:
    explicit PinnedZone(const char *zone) { TimeZoneUtils::SetLocalTimeZone(QTimeZone(QByteArray(zone))); }
    // Being a destructor, this also runs when an assertion leaves the test early, so the pinned
    // zone does not leak into later tests.
    ~PinnedZone() { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

} // namespace

TEST(XmlImportRoutines, Base64FollowsTheStandardAndRefusesWhatIsNoBase64)
{
    // The lengths run from zero to six bytes to reach both paddings: one byte left over gives two
    // signs, two bytes give one. The last row shows that a character counts as its Latin-1 byte:
    // FF FE 3F becomes "//4/", while UTF-8 would give a longer text.
    const struct
    {
        const char *plain;
        const char *encoded;
    } vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe?", "//4/"},
    };
    for (const auto &v : vectors) {
        SCOPED_TRACE(v.encoded);
        const QString plain = QString::fromLatin1(v.plain);
        EXPECT_EQ(EncodeBase64(plain), QLatin1String(v.encoded));
        EXPECT_EQ(shown(DecodeBase64(QLatin1String(v.encoded))), shown(plain));
    }
    // Except for the first row, the lengths are multiples of four, so those texts are refused for
    // their characters or their padding. A wrong length is the odd case: it gives a present but
    // empty text.
    const struct
    {
        const char *name;
        const char *text;
        const char *expected;
    } unreadable[] = {
        {"a length that is no multiple of four gives empty text", "Zm9vY", "\"\""},
        {"a character outside the alphabet", "Zm9*", "absent"},
        {"a space inside", "Zm 9", "absent"},
        {"padding inside the text", "Zg==Zm8=", "absent"},
        {"padding that is not at the end of its group", "Z=8=", "absent"},
        {"URL-safe characters are no part of the alphabet", "-_4_", "absent"},
    };
    for (const auto &c : unreadable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(DecodeBase64(QLatin1String(c.text))), c.expected);
    }
}

TEST(XmlImportRoutines, ScrambledTextsComeBackWithTheSameKeyOnly)
{
    // Every key has at least two characters, because the last one is left out and a single letter
    // would leave nothing to cycle over.
    const char *const keys[] = {"ab", "agent", "MTRAVIS", "x1"};
    const char *const texts[] = {"", "s", "Secret#2468", "a longer pass phrase with spaces"};
    for (const char *key : keys) {
        for (const char *text : texts) {
            SCOPED_TRACE(std::string(key) + " / " + text);
            const QString scrambled = ScrambleText(QLatin1String(text), QLatin1String(key));
            EXPECT_TRUE(DecodeBase64(scrambled).has_value()) << "the scrambled form is Base64";
            EXPECT_EQ(shown(UnscrambleText(scrambled, QLatin1String(key))), shown(QString::fromLatin1(text)));
            // The key counts in capitals, so its case does not matter.
            EXPECT_EQ(shown(UnscrambleText(scrambled, QString::fromLatin1(key).toUpper())),
                      shown(QString::fromLatin1(text)));
        }
    }
    // The key's last character takes no part: "abc" cycles over "AB".
    EXPECT_EQ(ScrambleText(QStringLiteral("xxxx"), QStringLiteral("abc")),
              ScrambleText(QStringLiteral("xxxx"), QStringLiteral("abZ")));
    // Scrambling has to change the bytes before they are encoded; otherwise a plain Base64 decoder
    // would show the text.
    EXPECT_NE(ScrambleText(QStringLiteral("Secret"), QStringLiteral("agent")), EncodeBase64(QStringLiteral("Secret")));
    // A wrong key may give other characters or no text at all; the check just rules out getting
    // the original back.
    EXPECT_NE(shown(UnscrambleText(ScrambleText(QStringLiteral("Secret"), QStringLiteral("agent")),
                                   QStringLiteral("other"))),
              "\"Secret\"");
    // The text has four characters, so it is the star outside the alphabet that makes the decoding
    // fail, and the failure is passed on as absent.
    EXPECT_EQ(shown(UnscrambleText(QStringLiteral("no*b"), QStringLiteral("agent"))), "absent");
}

TEST(XmlImportRoutines, VersionsBecomeTextsThatSortByCharacter)
{
    // Single digits are padded to two, as in "1.9.0" to "01.09.00". A last part with a letter
    // stays as it is ("2a"), and a text that starts with no number gets a leading dot, so even the
    // empty text becomes ".".
    const struct
    {
        const char *version;
        const char *normalised;
    } cases[] = {
        {"1.9.0", "01.09.00"}, {"2.07.00", "02.07.00"}, {"2.10", "02.10"}, {"1.2a", "01.2a"},
        {"beta", ".beta"},     {"0.10", "00.10"},       {"12", "12"},      {"", "."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(NormalizeVersion(QLatin1String(c.version)), QLatin1String(c.normalised));
    }
    // Compared as plain texts, "1.9.0" would sort after "1.10.0" because 9 is greater than 1;
    // padded, "01.09.00" sorts before "01.10.00".
    EXPECT_LT(NormalizeVersion(QStringLiteral("1.9.0")), NormalizeVersion(QStringLiteral("1.10.0")));
}

TEST(XmlImportRoutines, ListLookUpsMatchNamesOrValuesWithTheirFlags)
{
    // Two lines differ only in the case of their value, with the capitals first, so the answer
    // shows both the first-match order and the case flag: "Golf" finds 7 when case is ignored and
    // 9 when it counts. The last line's value merely contains Golf and must not match.
    const QStringList list{QStringLiteral("7=GOLF"), QStringLiteral("8=Tennis"), QStringLiteral("9=Golf"),
                           QStringLiteral("12={Golf}{GLF}")};
    const struct
    {
        const char *name;
        bool byValue;
        const char *text;
        bool wholeLine;
        bool ignoreCase;
        const char *expected;
    } cases[] = {
        {"a value in another case, ignoring case", true, "X=Golf", false, true, "7"},
        {"the same as the whole line", true, "X=Golf", true, true, "7=GOLF"},
        {"a value in its own case", true, "X=Golf", false, false, "9"},
        {"a value no line holds", true, "X=Polo", false, true, ""},
        {"a text without = is all value", true, "tennis", false, true, "8"},
        {"a value in another case, minding case", true, "X=tennis", false, false, ""},
        {"a name", false, "8", false, false, "Tennis"},
        {"a name as the whole line", false, "12", true, false, "12={Golf}{GLF}"},
        {"a name no line has", false, "1", false, true, ""},
        {"the value keeps what follows its first =", false, "12", false, true, "{Golf}{GLF}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QLatin1String(c.text);
        EXPECT_EQ(c.byValue ? FindNameByValue(text, list, c.wholeLine, c.ignoreCase)
                            : FindValueByName(text, list, c.wholeLine, c.ignoreCase),
                  QLatin1String(c.expected));
    }
    // Ignoring case, the first line wins although neither name is written "golf"; minding case,
    // the first line is passed over and the second gives 2.
    const QStringList names{QStringLiteral("Golf=1"), QStringLiteral("GOLF=2")};
    EXPECT_EQ(FindValueByName(QStringLiteral("golf"), names, false, true), u"1");
    EXPECT_EQ(FindValueByName(QStringLiteral("GOLF"), names, false, false), u"2");
    // The two functions differ when the separator is missing: TextAfter returns the whole text and
    // TextBefore nothing. This fits the look-up above, where a text without an equals sign is all
    // value.
    EXPECT_EQ(TextAfter(QStringLiteral("no separator"), QStringLiteral("=")), u"no separator");
    EXPECT_EQ(TextBefore(QStringLiteral("no separator"), QStringLiteral("=")), u"");
}

TEST(XmlImportRoutines, DatesAreReadByPositionAndAnUnreadableOneIsAbsent)
{
    // Dash or slash and space or T serve equally as separators, and a missing time means midnight.
    // Impossible parts such as 30 February or hour 25 make the result absent instead of rolling
    // over into the next month or day.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"2019-02-28 10:00:00", "2019-02-28T10:00:00"},
        {"2019/02/28T23:59:59", "2019-02-28T23:59:59"},
        {"2020-02-29", "2020-02-29T00:00:00"},
        {"2019-02-30 10:00:00", "absent"},
        {"2019-13-01 10:00:00", "absent"},
        {"2019-02-28 25:00:00", "absent"},
        {"20190228", "absent"},
        {"", "absent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(XmlDateToDateTime(QLatin1String(c.text))), c.expected);
    }
}

TEST(XmlImportRoutines, TimeStampsBecomeUtcByTheirZoneOrTheWorkstationsOne)
{
    // The rows without a zone need a known local time: Berlin is one hour ahead of UTC in January
    // and two in June, so 10:00 becomes 09:00 or 08:00.
    const PinnedZone berlin("Europe/Berlin");
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"2020-06-01T10:00:00+02:00", "2020-06-01T08:00:00Z"},
        {"2020-06-01T10:00:00-05:30", "2020-06-01T15:30:00Z"},
        {"2020-06-01T10:00:00Z", "2020-06-01T10:00:00Z"},
        {"2020-06-01T10:00:00+00:00", "2020-06-01T10:00:00Z"},
        // No zone: Berlin's summer time, two hours ahead of UTC.
        {"2020-06-01T10:00:00", "2020-06-01T08:00:00Z"},
        {"2020-01-15T10:00:00", "2020-01-15T09:00:00Z"},
        // Fractional seconds hide the zone, so the text is read as local time.
        {"2020-06-01T10:00:00.500Z", "2020-06-01T08:00:00Z"},
        // Without "T" no time is read: the day at midnight, local.
        {"2020-06-01 10:00:00", "2020-05-31T22:00:00Z"},
        {"2020-06-01Z", "2020-06-01T00:00:00Z"},
        {"2020-06-01+01:00", "2020-05-31T23:00:00Z"},
        {"2020-06-31T10:00:00Z", "absent"},
        {"2020-06-01T10:7:00Z", "absent"},
        {"not a time", "absent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(XmlDateTimeToUTC(QLatin1String(c.text))), c.expected);
    }
    // The sign covers the minutes too: minus two hours and thirty minutes is -(120 + 30).
    EXPECT_EQ(ZoneOffsetToMinutes(QStringLiteral("-02:30")), -150);
    EXPECT_EQ(ZoneOffsetToMinutes(QStringLiteral("+0x:15")), 15) << "a part that is no number counts 0";
}

TEST(XmlImportRoutines, TheDocumentIsTheFirstMatchingFileByNameIgnoringCase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    // The names mix cases on purpose: in plain character order "EXPORT_2.XML" would come before
    // "export_1.xml", while ignoring case the 1 comes first. The .txt file and "other_0.xml" each
    // miss one half of the match.
    for (const char *name : {"EXPORT_2.XML", "export_1.xml", "export.imp", "exports.txt", "other_0.xml"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // By name this would be the first match, so the search has to leave folders out to reach
    // "export_1.xml".
    ASSERT_TRUE(dir.mkdir(QStringLiteral("export_0.xml"))) << "a folder is never the document";
    EXPECT_EQ(FindXmlFile(dir.filePath(QStringLiteral("export.imp"))), dir.filePath(QStringLiteral("export_1.xml")));
    // A longer base name narrows the search, so the file ending in 1 no longer matches although it
    // sorts earlier.
    EXPECT_EQ(FindXmlFile(dir.filePath(QStringLiteral("EXPORT_2.imp"))), dir.filePath(QStringLiteral("EXPORT_2.XML")));
    QFile::remove(dir.filePath(QStringLiteral("export_1.xml")));
    EXPECT_EQ(FindXmlFile(dir.filePath(QStringLiteral("Export.imp"))), dir.filePath(QStringLiteral("EXPORT_2.XML")));
    // No match gives an empty text, not the name that was asked for.
    EXPECT_EQ(FindXmlFile(dir.filePath(QStringLiteral("missing.imp"))), QString());
}
