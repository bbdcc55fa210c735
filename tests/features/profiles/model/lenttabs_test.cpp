/*
 * Checks filter tabs that one feature borrows from another. A profile filter is built from a
 * setup, asked for its activity tab by class name and streamed into a second filter, while an
 * unregistered class name has to end in an Exception that names it.
 */
#include "features/activities/model/activitytabbuffer.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/lenttabs.h"
#include "platform/exception.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

TEST(LentTabsTest, the_profile_filter_holds_the_activities_tab_with_its_login_in_its_stream_place)
{
    ProfileManagerSetup setup;
    setup.activityLogin.loginName = QStringLiteral("MTRAVIS");
    setup.activityLogin.viewOwnActivitiesOnly = 2;
    TProfManagerQueryL3Buffer filter(setup);

    // The cast gives null for a missing tab as well as for one of another class, and the ASSERT
    // stops the test before the pointer is used.
    auto *activity = dynamic_cast<TActivityTabBuffer2 *>(filter.GetTabBufferByClass(QStringLiteral("TActivityTabBuffer2")));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity, &filter.tabActivity());
    EXPECT_EQ(activity->MyLogin.loginName, QStringLiteral("MTRAVIS"));
    EXPECT_EQ(activity->MyLogin.viewOwnActivitiesOnly, 2);
    QStringList names;
    filter.GetTabClassNames(names);
    EXPECT_EQ(names.indexOf(QStringLiteral("TActivityTabBuffer2")), 3) << "after the segments, before the cards";

    // A criterion goes through the stream and back in the borrowed tab.
    activity->cbMainFilterType.value = 2;
    // Built from the same setup, so a difference between the two streams below comes from saving
    // or loading and not from the login.
    TProfManagerQueryL3Buffer loaded(setup);
    loaded.LoadFromStream(filter.SaveToStream());
    EXPECT_EQ(dynamic_cast<TActivityTabBuffer2 &>(loaded.tabActivity()).cbMainFilterType.value, 2);
    EXPECT_EQ(loaded.SaveToStream(), filter.SaveToStream());
}

TEST(LentTabsTest, a_tab_no_feature_registered_is_refused_by_name)
{
    EXPECT_FALSE(LentTabs::IsRegistered(QStringLiteral("TNoSuchTabBuffer2")));
    EXPECT_EQ(failureOf<Exception>([] { LentTabs::Make(QStringLiteral("TNoSuchTabBuffer2"), nullptr, {}); }),
              QStringLiteral("The filter tab TNoSuchTabBuffer2 is not registered."));
}
