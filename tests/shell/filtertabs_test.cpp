#include "shell/programfixture.h"

#include "features/query/ui/filtertabregistry.h"
#include "features/query/ui/tfrbasefilter.h"

#include <QString>

#include <memory>

/*
 * The filter tabs one record kind's search borrows from another feature (the
 * profile search's Activities and Res Cards tabs, the General Info tab of the
 * res card and activity searches) are there once the program has started and
 * logged in: each owner registers both of its forms, and they are that owner's
 * frames.
 */
class FilterTabsProgramTest : public ProgramFixture
{
};

TEST_F(FilterTabsProgramTest, the_started_program_offers_each_borrowed_tab_at_both_levels)
{
    struct Case
    {
        const QString &name;
        const char *level2;
        const char *level3;
    };
    const Case cases[] = {
        {FilterTabRegistry::ProfileGeneralInfo, "TfrProfFilterGenInfo", "TfrL3ProfFilterGenInfo"},
        {FilterTabRegistry::ResCard, "TfrProfFilterResCard", "TfrL3ProfFilterResCard"},
        {FilterTabRegistry::Activity, "TfrProfFilterActivity", "TfrL3ProfFilterActivity2"},
    };
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case &c : cases) {
        ASSERT_TRUE(FilterTabRegistry::HasLevel2(c.name)) << c.name.toStdString();
        ASSERT_TRUE(FilterTabRegistry::HasLevel3(c.name)) << c.name.toStdString();
        const std::unique_ptr<TfrBaseFilter> level2(FilterTabRegistry::NewLevel2(c.name));
        const std::unique_ptr<TfrBaseFilter> level3(FilterTabRegistry::NewLevel3(c.name));
        EXPECT_STREQ(level2->metaObject()->className(), c.level2);
        EXPECT_STREQ(level3->metaObject()->className(), c.level3);
    }
}

TEST(FilterTabRegistryTest, a_tab_nobody_registered_is_refused_by_name)
{
    const QString name = QStringLiteral("NoSuchTab");
    EXPECT_FALSE(FilterTabRegistry::HasLevel2(name));
    EXPECT_THROW(FilterTabRegistry::NewLevel2(name), std::exception);
    FilterTabRegistry::Register(name, {[]() -> TfrBaseFilter * { return nullptr; }, {}});
    EXPECT_TRUE(FilterTabRegistry::HasLevel2(name));
    EXPECT_FALSE(FilterTabRegistry::HasLevel3(name));
    EXPECT_THROW(FilterTabRegistry::NewLevel3(name), std::exception);
    FilterTabRegistry::Unregister(name);
    EXPECT_FALSE(FilterTabRegistry::HasLevel2(name));
}
