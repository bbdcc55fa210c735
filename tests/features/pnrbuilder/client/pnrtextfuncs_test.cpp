/*
 * Runs tables of inputs through the PNRTextFuncs functions that fit text to a system's entry
 * format: cleaning, e-mail translation, ages, end characters and the joining of lines. Functions
 * whose result depends on the system take its number as an argument, so the tables list that
 * number beside the expected text. The later tests follow finished lines to the clipboard, whole
 * or split into portions. The test that copies text needs a running QGuiApplication.
 */
#include "features/pnrbuilder/client/pnrtextfuncs.h"

#include "util/ksenvironment.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace PNRTextFuncs;

TEST(PNRTextFuncsTest, PunctuationIsReplacedWithoutLeavingTwoBlanksInARow)
{
    struct Case
    {
        QString text;
        QString cleaned;
        QString keepDash;
    };
    // Stops, commas and apostrophes vanish without a gap, while # becomes NO and & becomes AND
    // with blanks around them. In "Apt #4" the existing blank and the added one merge into one.
    // The ends are not trimmed, so "#4" at the start keeps a leading blank and the last case a
    // trailing one.
    const Case cases[] = {
        {"12 Main St., Apt #4", "12 Main St Apt NO 4", "12 Main St Apt NO 4"},
        {"#4 Rue d'Arc", " NO 4 Rue dArc", " NO 4 Rue dArc"},
        {"98101-1234", "98101 1234", "98101-1234"},
        {"Smith & Sons! \"Best\"?", "Smith AND Sons Best ", "Smith AND Sons Best "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CleanPunctuation(c.text), c.cleaned);
        EXPECT_EQ(CleanPunctuationKeepDash(c.text), c.keepDash);
    }
    // Digits are kept in order and everything else is dropped, with no check of length: this input
    // yields nine digits.
    EXPECT_EQ(DigitsOnly("(206) 555-01x2"), "206555012");
}

TEST(PNRTextFuncsTest, EMailsAreTranslatedForEachSystemCode)
{
    struct Case
    {
        int code;
        QString translated;
        QString slashes;
    };
    const QString address = "joe_doe-x@mail.example";
    // Code 4 writes an underscore as @U@, and those two signs must survive although the address's
    // own @ is replaced. Replacing underscores first would spoil them. In the slashes form, codes
    // 0 and 3 also turn a dash into "./", while the others keep it.
    const Case cases[] = {
        {0, "joe_doe-x\u00A4mail.example", "joe..doe./x//mail.example"},
        {1, "joe--doe-x\u00A4mail.example", "joe..doe-x//mail.example"},
        {2, "joe--doe-x\u00A4mail.example", "joe..doe-x//mail.example"},
        {3, "joe==doe-x\u00A4mail.example", "joe..doe./x//mail.example"},
        {4, "joe@U@doe-x\u00A4mail.example", "joe..doe-x//mail.example"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TranslateEmail(address, QStringLiteral("\u00A4"), true, c.code), c.translated);
        EXPECT_EQ(TranslateEmailSlashes(address, true, c.code), c.slashes);
        // With the flag false, both functions hand back the address untouched, whatever the code.
        EXPECT_EQ(TranslateEmail(address, QStringLiteral("\u00A4"), false, c.code), address);
        EXPECT_EQ(TranslateEmailSlashes(address, false, c.code), address);
    }
}

TEST(PNRTextFuncsTest, AgeCountsWholeYearsAndMonthsAroundTheSecondBirthday)
{
    struct Case
    {
        QString birth;
        QDate today;
        bool child;
        bool infant;
        QString years;
        QString months;
    };
    // Under 2 years is an infant, from 2 to 11 a child, and from 12 neither; the change comes on
    // the birthday itself. Months count once complete: 10 January to 5 March is one month, because
    // the 10th has not been reached. Both texts are padded to two digits but may grow longer, as
    // 143 does. A zero date, a short one and 30 February give no age.
    const Case cases[] = {
        {"20241221", QDate(2026, 12, 20), false, true, "01", "23"},
        {"20241221", QDate(2026, 12, 21), true, false, "02", "24"},
        {"20140601", QDate(2026, 5, 31), true, false, "11", "143"},
        {"20140601", QDate(2026, 6, 1), false, false, "12", "144"},
        {"20260110", QDate(2026, 3, 5), false, true, "00", "01"},
        {"00000000", QDate(2026, 3, 5), false, false, "", ""},
        {"202401", QDate(2026, 3, 5), false, false, "", ""},
        {"20240230", QDate(2026, 3, 5), false, false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.birth + " " + c.today.toString(Qt::ISODate)).toStdString());
        // The current day is passed in, so the results do not depend on the clock.
        const TravelerAge age = GetTravelerAge(c.birth, c.today);
        EXPECT_EQ(age.isChild, c.child);
        EXPECT_EQ(age.isInfant, c.infant);
        EXPECT_EQ(age.yearsText, c.years);
        EXPECT_EQ(age.monthsText, c.months);
        EXPECT_EQ(age.birthDate.isValid(), !c.years.isEmpty());
    }
}

TEST(PNRTextFuncsTest, EndCharactersDateFormatsAndTheClipboardChoiceFollowTheSystem)
{
    // The list index is the system code, so the order of these items matters.
    const QStringList ends{";", "+", "+", "\u00A7", "#", ""};
    for (int code = 0; code < ends.size(); ++code)
        EXPECT_EQ(EndItemChar(code), ends.at(code)) << code;
    EXPECT_EQ(EntryDateFormat(0), "DDMMMYYYY");
    EXPECT_EQ(EntryDateFormat(3), "DDMMMYY");

    struct Case
    {
        int position;
        const char *setting;
        const char *choice;
        bool clipboard;
    };
    // A choice has no meaning without its position. Choice 0 follows the setting at position 0,
    // and choice 1 overrides an F at position 1 but gives false at position 5. Choice 2 gives
    // false at position 2 and true at position 4.
    const Case cases[] = {
        {0, "T", "0", true},  {0, "F", "0", false}, {1, "T", "1", true}, {1, "F", "1", true},
        {2, "T", "2", false}, {3, "T", "", false},  {4, "F", "2", true}, {5, "T", "1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(UseClipboard(c.position, c.setting, c.choice), c.clipboard) << c.setting << " " << c.choice;
    }
    TKSEnvironment environment;
    // Four different values make a mix-up between two positions show; position 4 has no field
    // among these.
    environment.UseClipAm = "1";
    environment.UseClipAp = "0";
    environment.UseClipGl = "2";
    environment.UseClipTk = "3";
    EXPECT_EQ((QStringList{WorkstationClipboardChoice(environment, 0), WorkstationClipboardChoice(environment, 1),
                           WorkstationClipboardChoice(environment, 2), WorkstationClipboardChoice(environment, 3),
                           WorkstationClipboardChoice(environment, 4)}),
              (QStringList{"1", "0", "2", "3", ""}));
}

TEST(PNRTextFuncsTest, LinesAreJoinedIntoChainsAndLimitedChainsHoldAtMostTheLimit)
{
    // Blank lines and a line holding just the end character are dropped, the rest are trimmed, and
    // a + already present is not doubled. The last line ends the chain and carries none.
    QStringList lines{" NM1DOE/JOHN ", "  ", "+", "RM TEXT+", "R.P"};
    JoinEntryLines("+", lines);
    EXPECT_EQ(lines, (QStringList{"NM1DOE/JOHN+", "RM TEXT+", "R.P"}));

    // A + that the last line brought along is removed, since it would announce a line that does
    // not follow.
    lines = QStringList{"A+", "", "B+"};
    JoinEntryLines("+", lines);
    EXPECT_EQ(lines, (QStringList{"A+", "B"}));

    QStringList entries;
    for (int i = 1; i <= 30; ++i)
        entries << QStringLiteral("ENTRY%1").arg(i);
    // Entries are marked in place and not merged, so 30 remain. The 25th closes the first chain
    // without a mark and the 26th opens the next, leaving 24 marks in one chain and 4 in the
    // other.
    JoinEntryLinesLimited(u'\u00A7', entries, 25);
    ASSERT_EQ(entries.size(), 30);
    EXPECT_EQ(entries.at(23), QStringLiteral("ENTRY24\u00A7"));
    EXPECT_EQ(entries.at(24), "ENTRY25");
    EXPECT_EQ(entries.at(25), QStringLiteral("ENTRY26\u00A7"));
    EXPECT_EQ(entries.last(), "ENTRY30");
    EXPECT_EQ(entries.join(QString()).count(u'\u00A7'), 24 + 4);

    lines = QStringList{"  ", "X", " "};
    RemoveBlankLines(lines);
    EXPECT_EQ(lines, QStringList{"X"});
}

TEST(PNRTextFuncsTest, TextIsCopiedToTheSystemClipboard)
{
    // Without an application object there may be no clipboard, and the next lines would use a null
    // pointer.
    ASSERT_NE(QGuiApplication::clipboard(), nullptr);
    CopyTextToClipboard("NM1DOE/JOHN MR\r\nRM*TEXT");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "NM1DOE/JOHN MR\r\nRM*TEXT");
}

TEST(PNRTextFuncsClipboard, SplitsLongEntriesIntoPortionsTheSystemTakes)
{
    QStringList lines;
    // A line is 97 characters plus #, and its line break brings it to 100. Nine lines make 900; a
    // tenth would reach exactly 1000 and is put in the next portion, so 25 lines split into 9, 9
    // and 7.
    for (int i = 0; i < 25; ++i)
        lines << QStringLiteral("RM %1").arg(i, 2, 10, QLatin1Char('0')).leftJustified(97, QLatin1Char('X')) + u'#';
    const QStringList chunks = PNRTextFuncs::ClipboardChunks(lines, 1000);
    ASSERT_EQ(chunks.size(), 3);
    const QStringList sizes{QString::number(chunks[0].count(QStringLiteral("\r\n"))),
                            QString::number(chunks[1].count(QStringLiteral("\r\n"))),
                            QString::number(chunks[2].count(QStringLiteral("\r\n")))};
    EXPECT_EQ(sizes, QStringList({"9", "9", "7"}));
    // A portion closed early loses the end-item character of its last line; the last keeps it.
    EXPECT_TRUE(chunks[0].endsWith(QStringLiteral("XXX\r\n")));
    EXPECT_TRUE(chunks[0].startsWith(QStringLiteral("RM 00")));
    EXPECT_TRUE(chunks[1].startsWith(QStringLiteral("RM 09")));
    EXPECT_TRUE(chunks[2].endsWith(QStringLiteral("X#\r\n")));
    EXPECT_EQ(PNRTextFuncs::ClipboardChunks({"RM A", "RM B"}, 600), QStringList({"RM A\r\nRM B\r\n"}));

    // A line without the closing semicolon ends a group: "RM B" closes the first and "RF AGENT"
    // the second. Unlike the portions above, a group has no line break after its last line.
    EXPECT_EQ(PNRTextFuncs::AmadeusClipboardGroups({"NM1DOE/JOHN;", "RM A;", "RM B", "AP 555;", "RF AGENT"}),
              QStringList({"NM1DOE/JOHN;\r\nRM A;\r\nRM B", "AP 555;\r\nRF AGENT"}));
}
