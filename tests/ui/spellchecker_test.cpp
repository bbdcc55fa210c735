/*
 * Checks words against the installed English dictionary and against a user dictionary kept in a
 * temporary folder. The tests follow an added word along two ways: straight to checkers that are
 * already alive, and through the file to a checker made later. Ignored words stay with the checker
 * that was told to ignore them.
 */
#include "ui/spellchecker.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The user's own dictionary goes to a folder of the test's own.
class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Kept for TearDown(). The variable has to point to the test's folder before the first
        // checker is made.
        previousData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousData); }

    QTemporaryDir folder;
    QByteArray previousData;
};

TEST_F(SpellCheckerTest, checkers_share_the_users_words_but_each_keeps_its_own_ignored_words)
{
    const QString word = QStringLiteral("Kestrovanex");
    SpellChecker first;
    ASSERT_TRUE(first.IsAvailable()) << "the English dictionary is installed";
    SpellChecker second;
    EXPECT_TRUE(first.IsCorrect(QStringLiteral("hotel")));
    EXPECT_FALSE(first.IsCorrect(QStringLiteral("hotell")));
    EXPECT_TRUE(first.Suggestions(QStringLiteral("hotell")).contains(QStringLiteral("hotel")));

    first.IgnoreAll(QStringLiteral("hotell"));
    EXPECT_TRUE(first.IsCorrect(QStringLiteral("hotell")));
    EXPECT_FALSE(second.IsCorrect(QStringLiteral("hotell"))) << "ignored by the first checker only";

    // Added by a checker that had checked nothing yet: the others learn it at once.
    SpellChecker adding;
    // The word has to be unknown first, or the two checks after the adding would prove nothing.
    EXPECT_FALSE(second.IsCorrect(word));
    adding.AddToUserDictionary(word);
    EXPECT_TRUE(second.IsCorrect(word));
    EXPECT_TRUE(first.IsCorrect(word));
    QFile user(SpellChecker::UserDictionaryPath());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    // The file holds the bare word and a line feed, with no count or header before it.
    EXPECT_EQ(user.readAll(), word.toUtf8() + '\n');
}

TEST_F(SpellCheckerTest, a_checker_made_after_the_others_are_gone_reads_the_users_words_from_the_file)
{
    const QString word = QStringLiteral("Northwindery");
    {
        // This checker is gone at the end of the block, so the next one can know the word from the
        // file only.
        SpellChecker adding;
        ASSERT_TRUE(adding.IsAvailable());
        adding.AddToUserDictionary(word);
    }
    SpellChecker later;
    EXPECT_TRUE(later.IsCorrect(word));
    // A near miss has to fail, because a checker without a dictionary passes every word and would
    // satisfy the check above.
    EXPECT_FALSE(later.IsCorrect(QStringLiteral("Northwinderyy")));
}

TEST_F(SpellCheckerTest, without_a_dictionary_the_checker_is_unavailable_and_every_word_passes)
{
    QTemporaryDir empty;
    qputenv("KESTROVANE_DICTIONARY_PATH", QFile::encodeName(empty.path()));
    SpellChecker checker;
    qunsetenv("KESTROVANE_DICTIONARY_PATH");
    EXPECT_FALSE(checker.IsAvailable());
    EXPECT_TRUE(checker.IsCorrect(QStringLiteral("hotell")));
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("hotell")).isEmpty());
}

} // namespace
