/*
 * Checks the fixed wording of the managers: profile type codes to captions and back, and the
 * captions of each manager. Unknown input gives an empty string in both directions instead of an
 * error.
 */
#include "features/query/client/managerview.h"

#include "features/query/sql/sharedcaptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ManagerView, ProfileTypeCaptionsAndCodesConvertWithoutRegardToCase)
{
    // Starts from an empty caption store, so the texts expected below do not depend on what an
    // earlier test put there.
    SharedCaptions::Clear();
    struct Case
    {
        const char *code;
        const char *caption;
    };
    const Case captions[] = {
        {"l", "Leisure"}, {"i", "Leisure"}, {"L", "Leisure"}, {"C", "Corporate"}, {"v", "Vendor"},
        {"S", "Service Provider"}, {"a", "Agent"}, {"O", "Other"}, {"", ""}, {"x", ""}, {"IC", ""},
    };
    for (const Case &c : captions) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ManagerView::ProfileTypeCaption(QLatin1String(c.code)), QLatin1String(c.caption));
    }
    // The roles swap here: caption is the input and code the expected result. Leisure gives I,
    // never L, and "Leisure " with a trailing blank matches nothing.
    const Case codes[] = {
        {"I", "leisure"}, {"I", "Leisure"}, {"C", "CORPORATE"}, {"S", "service provider"}, {"A", "Agent"},
        {"O", "other"}, {"V", "Vendor"}, {"", ""}, {"", "Leisure "}, {"", "Unknown"},
    };
    for (const Case &c : codes) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ManagerView::ProfileTypeCode(QLatin1String(c.caption)), QLatin1String(c.code));
    }
}

TEST(ManagerView, ManagerCaptionsNameTheFourQueryManagers)
{
    SharedCaptions::Clear();
    struct Case
    {
        TManager manager;
        const char *caption;
        const char *plural;
        const char *item;
    };
    // Internet and Dashboard have a manager caption but no plural or item wording.
    const Case cases[] = {
        {TManager::mProfile, "Profile Manager", "Profiles", "Profile"},
        {TManager::mActivity, "Activity Manager", "Activities", "Activity"},
        {TManager::mResCard, "Res Card Manager", "Res Cards", "Res Card"},
        {TManager::mInventory, "Inventory Manager", "Inventory", "Inventory"},
        {TManager::mInternet, "Internet Manager", "", ""},
        {TManager::mDashboard, "Dashboard", "", ""},
        {TManager::mEmail, "", "", ""},
        {TManager::mNone, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ManagerView::ManagerCaption(c.manager), QLatin1String(c.caption));
        EXPECT_EQ(ManagerView::ManagerPluralCaption(c.manager), QLatin1String(c.plural));
        EXPECT_EQ(ManagerView::ManagerItemCaption(c.manager), QLatin1String(c.item));
    }
}

} // namespace
