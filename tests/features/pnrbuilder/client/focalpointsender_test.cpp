/*
 * Runs the sender against a scripted terminal and compares what it transmits, shows, throws and
 * logs. The fixture gives the sender a factory that makes a new conversation object on each
 * request, and all these objects write to one shared terminal record, which survives reconnects. A
 * transmitted entry selects the answer pages that the sender then reads back. Dialogs end up in
 * recorded lists, and queued answers stand in for the user.
 */
#include "features/pnrbuilder/client/focalpointsender.h"
#include "features/pnrbuilder/client/mergetopnrlog.h"

#include "recordingprompts.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

/// The terminal behind every conversation of one test: what it was sent, and what it answers.
struct ScriptedTerminal
{
    /// Whether the conversation opened as number `index` (from 0) links.
    std::function<bool(int index)> links = [](int) { return true; };
    /// Answer pages per entry (from the entry's start); "MD" shows the next page.
    QList<std::pair<QString, QStringList>> answers;
    // When set, the lock query is answered with "1" for good, so the sender can only leave its
    // wait through the timeout.
    bool keyboardStaysLocked = false;

    QStringList pokes;
    // Holds "service/topic" for each attempt to open a conversation, including attempts that do
    // not link.
    QStringList services;
    int opens = 0;
    QStringList pages;
    int page = 0;

    // "MD" moves one page on and stops at the last one. Any other text starts a new answer at page
    // 0. With no pages, "MD" sets the index to -1, which does no harm because request() tests for
    // an empty list before it reads a page.
    void poked(const QString &text)
    {
        pokes << text;
        if (text == QLatin1String("MD")) {
            page = std::min<int>(page + 1, int(pages.size()) - 1);
            return;
        }
        pages.clear();
        page = 0;
        // The loop does not stop at a match, so if several starts fit, the last one in the list
        // wins. With none, pages stays empty and the terminal shows a bare ">".
        for (const auto &[start, screens] : answers)
            if (text.startsWith(start))
                pages = screens;
    }
};

class ScriptedDde final : public ITerminalDde
{
public:
    explicit ScriptedDde(ScriptedTerminal &terminal)
        : m_terminal(terminal)
    {
    }
    bool open(const QString &service, const QString &topic) override
    {
        m_terminal.services << service + u'/' + topic;
        // The count is passed before it is raised, so the first conversation is number 0. Tests
        // use this to let the first one link and the later ones fail.
        return m_terminal.links(m_terminal.opens++);
    }
    bool poke(const QString &item, const QByteArray &data) override
    {
        EXPECT_EQ(item, "Transmit");
        m_terminal.poked(QString::fromLatin1(data));
        return true;
    }
    std::optional<QString> request(const QString &item) override
    {
        if (item == QLatin1String("KeyboardLocked"))
            return m_terminal.keyboardStaysLocked ? QStringLiteral("1") : QStringLiteral("0");
        if (item == QLatin1String("LastReceive"))
            return m_terminal.pages.isEmpty() ? QStringLiteral(">") : m_terminal.pages.at(m_terminal.page);
        // Any other item is answered with the text poked last, like a terminal echoing its input.
        return m_terminal.pokes.isEmpty() ? QString() : m_terminal.pokes.last();
    }
    void close() override {}

private:
    ScriptedTerminal &m_terminal;
};

class FocalPointSenderTest : public ::testing::Test
{
protected:
    // The factory captures the fixture, so a sender must not outlive the test. One prompts object
    // fills both prompt arguments, which brings all dialogs together in one record.
    FocalPointSender sender()
    {
        return FocalPointSender([this] { return std::make_unique<ScriptedDde>(terminal); }, prompts, prompts);
    }

    ScriptedTerminal terminal;
    RecordingPrompts prompts;
};


TEST(FocalPointGroupingTest, PlusEntriesGoWithTheEntryAfterThemUpTo180Characters)
{
    // 99 letters and the plus make 100 characters. In the third case two of these are joined to
    // 200 and the third opens a new group with "ER", so the limit of 180 decides when a run ends
    // and is not the greatest length of a group.
    const QString hundred = QString(99, u'A') + u'+';
    struct Case
    {
        const char *name;
        QStringList lines;
        QStringList groups;
    };
    const Case cases[] = {
        {"two plus entries and one more", {"NM1DOE/J+", "NM1DOE/M+", "R.P"}, {"NM1DOE/J+NM1DOE/M+R.P"}},
        {"a last plus entry closes its group", {"R.P+", "ER+"}, {"R.P+ER+"}},
        {"the run stops before passing 180", {hundred, hundred, hundred, "ER"}, {hundred + hundred, hundred + "ER"}},
        {"frequent-flyer and empty entries are left out", {"MP*UA123", "  ", "R.P", "MPN1234567"}, {"R.P"}},
        {"entries without plus go alone", {"R.P", "ER"}, {"R.P", "ER"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FocalPointSender::GroupEntries(c.lines), c.groups);
    }
    EXPECT_TRUE(FocalPointSender::IsFrequentFlyerEntry("MPN1234567"));
    // The prefix "MPN" is not enough: with only "12" after it, the entry is treated as an ordinary
    // one.
    EXPECT_FALSE(FocalPointSender::IsFrequentFlyerEntry("MPN12"));
}

TEST_F(FocalPointSenderTest, GroupsGoFirstWithoutTheirFinalPlusAndFrequentFlyerEntriesLastEachAlone)
{
    // The frequent-flyer entry comes first here but is transmitted last. The two plus entries are
    // joined with "R.P", and "ER+" forms a group of its own whose final plus is dropped, leaving
    // "ER".
    const QStringList lines{"MP*UA12345", "NM1DOE/JOHN MR+", "RM*TEXT+", "R.P", "ER+"};
    EXPECT_TRUE(sender().Send("Transmit", QString(), &lines, 200, nullptr));
    EXPECT_EQ(terminal.pokes, (QStringList{"NM1DOE/JOHN MR+RM*TEXT+R.P", "ER", "MP*UA12345"}));
    EXPECT_TRUE(terminal.services.contains("GalileoIWS/VisiblePartition"));
    EXPECT_TRUE(prompts.messages.isEmpty() && prompts.errors.isEmpty() && prompts.questions.isEmpty());
    EXPECT_GE(FocalPoint::RetryCount(), 1);
}

TEST_F(FocalPointSenderTest, AFrequentFlyerEntryThatCannotBeSentStopsTheOthersButNotTheSend)
{
    terminal.links = [](int) { return false; };
    const QStringList lines{"MP*UA12345", "MP*DL67890"};
    EXPECT_TRUE(sender().Send("Transmit", QString(), &lines, 200, nullptr));
    // Two entries, but one message and one warning: after the first failure the second entry is
    // not tried. The send still returns true, since these entries do not decide its result.
    EXPECT_EQ(prompts.messages, QStringList{"Connection to FocalPoint could not be established!"});
    EXPECT_EQ(prompts.warnings, QStringList{"Unable to process \"MP*UA12345\""});
    EXPECT_TRUE(terminal.pokes.isEmpty());

    // An ordinary entry that cannot be linked fails the whole send.
    prompts.messages.clear();
    const QStringList plain{"R.P", "MP*UA12345"};
    EXPECT_FALSE(sender().Send("Transmit", QString(), &plain, 200, nullptr));
    EXPECT_EQ(prompts.messages, QStringList{"Connection to FocalPoint could not be established!"});
}

TEST_F(FocalPointSenderTest, AnInvalidAnswerOnAnyPageEndsTheSendWithThatLine)
{
    // The first page ends with ")", which makes the sender ask for another with "MD". The error
    // stands on the second page only, so this fails if just the first page is examined. "ER" is
    // never transmitted.
    terminal.answers = {{"R.P", {"NO NAMES )", "INVLD FORMAT - R.P\n>"}}};
    const QStringList lines{"R.P", "ER"};
    try {
        sender().Send("Transmit", QString(), &lines, 200, nullptr);
        FAIL() << "no error";
    } catch (const ESendApollo &error) {
        EXPECT_EQ(error.message(), "INVLD FORMAT - R.P");
    }
    EXPECT_EQ(terminal.pokes, (QStringList{"R.P", "MD"}));
}

TEST_F(FocalPointSenderTest, AThreePageAnswerIsPagedTwiceAndCollectedWithoutRepeatedLines)
{
    // Neighbouring pages repeat one line, "2 UA 100 Y" and then "3 UA 200 Y". Each is collected
    // once, and the ")" that announces a further page is left out.
    terminal.answers = {{"*R", {"1 DOE/JOHN\n2 UA 100 Y )", "2 UA 100 Y\n3 UA 200 Y )", "3 UA 200 Y\n4 TKT/TIME\n><"}}};
    // The old content shows that the reply list is replaced and not appended to.
    QStringList reply{"stale"};
    EXPECT_TRUE(sender().Send("Transmit", "*R", nullptr, 200, &reply));
    EXPECT_EQ(terminal.pokes, (QStringList{"*R", "MD", "MD"}));
    EXPECT_EQ(reply, (QStringList{"1 DOE/JOHN", "2 UA 100 Y", "3 UA 200 Y", "4 TKT/TIME", "><"}));
}

TEST_F(FocalPointSenderTest, ALostLinkAsksToKeepTryingAndNoHaltsTheSend)
{
    // The step's own conversation links; every reconnect for an attempt fails.
    terminal.links = [](int index) { return index == 0; };
    // One yes is queued. The first question therefore leads to another attempt, and the second one
    // halts the send, which gives two errors and two questions.
    prompts.answers = {true};
    try {
        sender().Send("Transmit", "R.P", nullptr, 200, nullptr);
        FAIL() << "no error";
    } catch (const ESendApollo &error) {
        EXPECT_EQ(error.message(), "Send Apollo timeout. Halted by user");
    }
    EXPECT_EQ(prompts.errors, (QStringList{"Connection not Linked!", "Connection not Linked!"}));
    ASSERT_EQ(prompts.questions.size(), 2);
    EXPECT_TRUE(prompts.questions.first().startsWith("Send Apollo timeout. Keep trying to send to Apollo?\r"));
    EXPECT_TRUE(terminal.pokes.isEmpty());
}

TEST_F(FocalPointSenderTest, ATerminalThatNeverUnlocksIsWaitedForOnlyUntilTheTimeout)
{
    terminal.keyboardStaysLocked = true;
    FocalPointSender s = sender();
    // The timeout has to be set before Send, hence the named sender. One second keeps the wait
    // short. No yes is queued, so the first question already ends it, with the entry transmitted
    // once.
    s.setTimeoutSeconds(1);
    try {
        s.Send("Transmit", "R.P", nullptr, 200, nullptr);
        FAIL() << "no error";
    } catch (const ESendApollo &error) {
        EXPECT_EQ(error.message(), "Send Apollo timeout. Halted by user");
    }
    EXPECT_EQ(terminal.pokes, QStringList{"R.P"});
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions.first(), "Send Apollo timeout. Keep trying to send to Apollo?\rR.P");
}

TEST_F(FocalPointSenderTest, TheMergeLogIsPrivateAndHoldsStampedLinesWithCardNumbersMasked)
{
    TemporaryHome home;
    MergeToPNRLog::Clear();
    ASSERT_TRUE(OwnerOnly(MergeToPNRLog::FilePath()));
    FocalPointSender s = sender();
    s.setLogEnabled(true);
    // The second line is nothing but a plus. Once the final plus is dropped nothing is left, so
    // only the first line reaches the terminal.
    const QStringList lines{"FOP-CCVI4111 1111 1111 1111/1228", "+"};
    EXPECT_TRUE(s.Send("Transmit", QString(), &lines, 200, nullptr));
    // Masking applies to the log alone; the terminal must get the full number.
    EXPECT_EQ(terminal.pokes, QStringList{"FOP-CCVI4111 1111 1111 1111/1228"});

    QFile log(MergeToPNRLog::FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList logLines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QRegularExpression stamped(QStringLiteral("^.+ \\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} (AM|PM)$"));
    for (const QString &line : logLines)
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(logLines.first().startsWith("Start SendToApolloNT. "));
    // The first two and the last four digits remain: 4111 1111 1111 1111 becomes 41-XXXX-1111, and
    // the "/1228" behind it is untouched.
    EXPECT_EQ(logLines.filter("LastSent: FOP-CCVI41-XXXX-1111/1228 ").size(), 1);
    EXPECT_TRUE(logLines.filter("4111 1111").isEmpty());
    EXPECT_EQ(MergeToPNRLog::MaskCardNumbers("CC 4111-1111-1111-1111 AND 12345"), "CC 41-XXXX-1111 AND 12345");
    // In a run of 20 digits the first 16 are masked as a card number and the remaining 1228
    // follows directly, hence "41-XXXX-11111228". The five digits in the line above are too few to
    // be masked.
    EXPECT_EQ(MergeToPNRLog::MaskCardNumbers("CC 41111111111111111228"), "CC 41-XXXX-11111228");
}

TEST_F(FocalPointSenderTest, ThisPlatformsConversationsNeverLinkSoASendReportsTheMissingTerminal)
{
    FocalPointSender platform(TerminalDde::Current(), prompts, prompts);
    const QStringList lines{"R.P", "ER"};
    // Two entries but a single message: the first failed link ends the send before "ER" is tried.
    EXPECT_FALSE(platform.Send("Transmit", QString(), &lines, 200, nullptr));
    EXPECT_EQ(prompts.messages, QStringList{"Connection to FocalPoint could not be established!"});
}
