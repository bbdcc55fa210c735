/*
 * Checks three text helpers against literal results: filling numbered placeholders from a
 * tab-separated list, splitting delimited text into fields, and rendering a program's version
 * through a pattern. Placeholders and fields both count from 1, and a number outside the range
 * gives empty text, not an error. One splitter object is parsed again and again on purpose, so
 * state left from an earlier text would show. The version test reads the numbers of the running
 * test binary and builds its expected text from them.
 */
#include "data/formattabargs.h"
#include "data/parsestr.h"
#include "platform/programinfo.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// tabJoined(3) gives v1, v2 and v3 with tabs between, so a result names the position it was taken
// from.
QString tabJoined(int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QStringLiteral("v%1").arg(i);
    return values.join(u'\t');
}

} // namespace

TEST(FormatTabArgs, fills_placeholders_by_table)
{
    struct Case
    {
        const char *name;
        QString pattern;
        QString values;
        QString expected;
    };
    const Case cases[] = {
        {"two values", "%1 of %2", "3\t7", "3 of 7"},
        {"doubled percent", "100%% sure", "", "100% sure"},
        {"final percent", "%1%", "x", "x%"},
        {"zero and letters stay", "%0 %s % x", "a", "%0 %s % x"},
        {"missing value is empty", "[%3]", "a\tb", "[]"},
        {"value used twice", "%1-%1", "a", "a-a"},
        {"multi-digit placeholder", "%10|%1", tabJoined(12), "v10|v1"},
        {"twelfth value", "%12", tabJoined(12), "v12"},
        {"sql template", "select %1 from Branch", "NAME", "select NAME from Branch"},
        {"wide text kept", "%1", QString::fromUtf8("Zürich €"), QString::fromUtf8("Zürich €")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatTabArgs(c.pattern, c.values), c.expected);
    }
}

TEST(FormatTabArgs, reads_at_most_1024_values)
{
    // One value beyond the limit: v1025 is in the text, yet "%1025" must come out empty.
    const QString values = tabJoined(1025);
    EXPECT_EQ(FormatTabArgs("%1024", values), "v1024");
    EXPECT_EQ(FormatTabArgs("[%1025]", values), "[]");
    // This number does not fit into 64 bits. It has to count as a missing value and must not wrap
    // round to a valid position.
    EXPECT_EQ(FormatTabArgs("[%99999999999999999999]", values), "[]");
}

TEST(ParseStr, splits_with_and_without_delimiter)
{
    ParseStr p;
    p.Parse(QStringLiteral("a,\"b,c\",d"), u',', u'"');
    ASSERT_EQ(p.FieldCount(), 3);
    EXPECT_EQ(p.GetField(1), "a");
    EXPECT_EQ(p.GetField(2), "b,c");
    EXPECT_EQ(p.GetField(3), "d");
    // Positions count from 1 and skip the opening quote: the quote is character 3, so the field
    // starts at 4.
    EXPECT_EQ(p.GetPos(2), 4);

    p.Parse(QStringLiteral("a,b,"), u',');
    ASSERT_EQ(p.FieldCount(), 3);
    EXPECT_EQ(p.GetField(3), "");
    // The delimiter at the end opens a third, empty field, which starts one past the four
    // characters.
    EXPECT_EQ(p.GetPos(3), 5);

    // Empty text still holds one empty field. Asking for field 0, or for one past the end, yields
    // empty text, and position 0.
    p.Parse(QString(), u',');
    EXPECT_EQ(p.FieldCount(), 1);
    EXPECT_EQ(p.GetField(1), "");
    EXPECT_EQ(p.GetField(0), "");
    EXPECT_EQ(p.GetField(1025), "");
    EXPECT_EQ(p.GetPos(2), 0);

    p.Parse(QStringLiteral("\"open,ended"), u',', u'"');
    EXPECT_EQ(p.FieldCount(), 1);
    EXPECT_EQ(p.GetField(1), "open,ended");
}

TEST(ParseStr, finds_fields_trimmed_and_case_blind_and_iterates)
{
    ParseStr p;
    p.Parse(QStringLiteral("Alpha;beta ;GAMMA"), u';');
    EXPECT_EQ(p.FindField(QStringLiteral("  Beta\r")), 2);
    EXPECT_EQ(p.FindField(QStringLiteral("gamma")), 3);
    EXPECT_EQ(p.FindField(QStringLiteral("delta")), 0);
    // A name has to match the whole field; the beginning of "Alpha" is not enough.
    EXPECT_EQ(p.FindField(QStringLiteral("ALPH")), 0);

    QStringList visited;
    for (const QString &field : p)
        visited << field;
    EXPECT_EQ(visited, QStringList({"Alpha", "beta ", "GAMMA"}));

    // A later, shorter text leaves nothing of the one before; a blank field matches an empty name.
    p.Parse(QStringLiteral("x, \r,gamma"), u',');
    EXPECT_EQ(p.FieldCount(), 3);
    EXPECT_EQ(p.FindField(QString()), 2);
    EXPECT_EQ(p.FindField(QStringLiteral("GAMMA")), 3);
    EXPECT_EQ(p.FindField(QStringLiteral("beta")), 0);
}

TEST(FormatFileVersion, pads_minor_and_release_to_the_width_and_build_to_three)
{
    const QString own = GetModuleFileNameNoPrefix();
    const FileVersionParts version = GetFileVersionParts(own);
    ASSERT_GT(version.major, 0);
    auto padded = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    // The width 2 applies to the second and third number, while the fourth has three digits: 7, 1,
    // 2 and 45 would read 7.01.02.045.
    EXPECT_EQ(FormatFileVersion(own, "%1.%2.%3.%4", 2),
              QStringLiteral("%1.%2.%3.%4")
                  .arg(QString::number(version.major), padded(version.minor, 2),
                       padded(version.release, 2), padded(version.build, 3)));
    // Even with width 5 the build keeps its three digits, and the numbers the pattern does not
    // mention are left out.
    EXPECT_EQ(FormatFileVersion(own, "v%1 (%4)", 5),
              QStringLiteral("v%1 (%2)").arg(version.major).arg(padded(version.build, 3)));
    EXPECT_EQ(FormatFileVersion("/bin/sh", "%1.%2", 2), "Not compiled in");
}
