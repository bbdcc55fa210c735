#include "features/activities/client/activitylisttexts.h"

#include "util/lookupstring.h"

#include <gtest/gtest.h>

#include <iterator>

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
    ASSERT_EQ(std::size(ActivityListTexts::FilterChoices), std::size(choices));
    for (size_t i = 0; i < std::size(choices); ++i) {
        SCOPED_TRACE(choices[i].english);
        EXPECT_EQ(ActivityListTexts::FilterChoices[i], choices[i].filter);
        EXPECT_EQ(ActivityListTexts::FilterCaption(choices[i].filter), QString::fromLatin1(choices[i].english));
    }

    SetTranslationLookup([](const QString &key, const QString &) { return u'<' + key + u'>'; });
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.english);
        EXPECT_EQ(ActivityListTexts::FilterCaption(choice.filter), QString::fromLatin1(choice.worded));
    }
    SetTranslationLookup({});
}
