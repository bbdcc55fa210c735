/*
 * Checks the captions of the activity list's filter choices, with and without a translation, and
 * how the type column changes its caption and visibility as the filter changes. The translation
 * lookup is shared state, set for part of a test and cleared again.
 */
#include "features/activities/client/activitylisttexts.h"

#include "util/lookupstring.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

using ActivityListTexts::Filter;

TEST(ActivityListTexts, TheFilterChoicesStandInTheRadioOrderAndTakeTheAgencysWordingWhereTheyHaveAKey)
{
    const struct
    {
        Filter filter;
        const char *english;
        const char *worded; ///< under a translation that words every key as "<KEY>"
    } choices[] = {
        {Filter::All, "All Activities", "<ALLACTSTEXT>"},
        {Filter::Mailers, "Mailers", "Mailers"},
        {Filter::Notes, "Notes", "Notes"},
        {Filter::Reminders, "Reminders", "<REMINDERSTEXT>"},
        {Filter::OpenReminders, "Open Reminders", "<OPENREMINDERSTEXT>"},
    };
    // The loop below uses one index for both arrays, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(std::size(ActivityListTexts::FilterChoices), std::size(choices));
    for (size_t i = 0; i < std::size(choices); ++i) {
        SCOPED_TRACE(choices[i].english);
        EXPECT_EQ(ActivityListTexts::FilterChoices[i], choices[i].filter);
        EXPECT_EQ(ActivityListTexts::FilterCaption(choices[i].filter), QString::fromLatin1(choices[i].english));
    }

    // Ignores the default text and returns the key in brackets, which shows which captions are
    // looked up at all: "Reminders" becomes "<REMINDERSTEXT>", while "Mailers" has no key and
    // stays as it is.
    SetTranslationLookup([](const QString &key, const QString &) { return u'<' + key + u'>'; });
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.english);
        EXPECT_EQ(ActivityListTexts::FilterCaption(choice.filter), QString::fromLatin1(choice.worded));
    }
    // Clears the lookup, which would otherwise stay in force for later tests.
    SetTranslationLookup({});
}

TEST(ActivityListTexts, TheTypeColumnIsNamedForTheChoiceAndHiddenUnderNotesKeepingItsCaption)
{
    // The order matters. Notes keeps whatever caption it finds, and in the round after Notes that
    // is the one set by the Mailers case just before it.
    const struct
    {
        Filter filter;
        bool hidden;
        const char *caption;
    } cases[] = {
        {Filter::All, false, "Reminder/Mailer Type"},
        {Filter::Reminders, false, "Reminder Type"},
        {Filter::OpenReminders, false, "Reminder Type"},
        {Filter::Mailers, false, "Mailer Type"},
        {Filter::Notes, true, "Mailer Type"},
    };
    // One list taken through the choices in turn, as the radio group does: a column hidden under Notes comes
    // back under the next choice.
    std::set<int> excluded{2, 8};
    QString caption = QStringLiteral("Reminder/Mailer Type");
    for (const Filter before : {Filter::Mailers, Filter::Notes}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.caption) + (before == Filter::Notes ? " after Notes" : ""));
            // The first round puts each choice after Mailers, where column 8 is shown, and the
            // second after Notes, where it is hidden. `excluded` and `caption` are not reset, so
            // each call works on what the last one left.
            ActivityListTexts::ApplyTypeColumn(before, 8, excluded, caption);
            ActivityListTexts::ApplyTypeColumn(c.filter, 8, excluded, caption);
            EXPECT_EQ(excluded.count(8) == 1, c.hidden);
            EXPECT_EQ(excluded.count(2), 1u) << "another hidden column stays hidden";
            EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        }
    }
}
