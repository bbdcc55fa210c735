#include "features/profiles/ui/tfrprofmorefieldsdsp.h"

#include "profiletabfixture.h"

#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/reference/ui/validateballoonhint.h"
#include "ui/hyperlabel.h"

#include <QComboBox>

#include <gtest/gtest.h>

class MoreFieldsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"PROFMOREFIELD", "PROFILE", "MOREFIELDITEM", "MOREFIELDCAT"});
        const char *cats[] = {"(1, 'HIDDEN', 1, 20, 'N')", "(2, 'CODE', 1, 5, 'Y')", "(3, 'SEAT', 1, 20, 'Y')",
                              "(4, 'LOCKED', 1, 20, 'Y')"};
        for (const char *cat : cats)
            run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                               "values ") + QLatin1String(cat));
        run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (1, 3, 'AISLE')");
        seedProfile(900, "I");
        const char *rows[] = {"(1, 1, 'GONE')", "(2, 3, 'WINDOW')", "(3, 3, 'AISLE')"};
        for (const char *row : rows)
            run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, FIELDVALUE, "
                               "PROFILE_LINKNO, AGENCY_LINKNO) values ")
                + QString::fromLatin1(row).replace(")", ", 900, 1)"));
        m_cache->dmMoreFieldCats().MoreFieldCats().GetMoreFieldCatByCategoryNo(4)->SetAccess(TSecAccessType::atRead);
    }

};

TEST_F(MoreFieldsTab, active_shown_categories_get_rows_and_the_later_stored_row_wins)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    ASSERT_EQ(tab->Rows().size(), 3u);
    EXPECT_EQ(tab->Rows()[0].caption->text(), "2. CODE");
    EXPECT_EQ(tab->ComboOf(1), nullptr) << "an inactive category is hidden";
    EXPECT_EQ(tab->ComboOf(3)->currentText(), "AISLE");
    EXPECT_EQ(tab->ComboOf(3)->count(), 1);
    EXPECT_TRUE(tab->ComboOf(2)->isEnabled());
    EXPECT_FALSE(tab->ComboOf(4)->isEnabled()) << "not editable";
    EXPECT_FALSE(form->RecordChanged());
}

TEST_F(MoreFieldsTab, a_long_value_is_cut_with_the_balloon_and_marks_the_profile_changed)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    QComboBox *code = tab->ComboOf(2);
    code->setEditText("ABCDEFGH");
    EXPECT_EQ(code->currentText(), "ABCDE");
    EXPECT_NE(ValidateBalloonHint::find(ValidateBalloonHint::ownerOf(code)), nullptr);
    EXPECT_TRUE(form->RecordChanged());
}

TEST_F(MoreFieldsTab, a_changed_pick_list_reaches_its_own_row)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (2, 3, 'MIDDLE')");
    m_cache->ClearCache();
    tab->MoreFieldListReturned(3);
    QComboBox *seat = tab->Rows()[1].combo;
    ASSERT_EQ(seat, tab->ComboOf(3));
    EXPECT_EQ(seat->count(), 2);
    EXPECT_EQ(seat->currentText(), "AISLE");
    EXPECT_EQ(tab->ComboOf(2)->count(), 0);
}
