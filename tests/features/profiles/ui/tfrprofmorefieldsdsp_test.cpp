/*
 * Exercises the More Fields tab of the profile window against a real database. The fixture seeds
 * four categories that differ in activity, length limit, pick list and access right, plus stored
 * values for profile 900. The first tests open the frame by itself in the host form and look at
 * its rows, its limits and its change flag. The last one registers frame makers with
 * ProfileTabRegistry and drives a whole TfmProfileDSP, so that the mandatory check, the jump to
 * the offending tab and the writing of the rows are seen together.
 */
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"

#include "profiletabfixture.h"

#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/validateballoonhint.h"
#include "ui/hyperlabel.h"

#include <QComboBox>

#include <gtest/gtest.h>

class MoreFieldsTab : public ProfileTabsFixture
{
protected:
    // Each category stands for one situation: 1 is inactive, 2 takes five characters and has no
    // pick list, 3 has one list item, and 4 is turned read-only at the end.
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
        // The closing bracket is swapped for the profile and agency numbers, so (2, 3, 'WINDOW')
        // becomes (2, 3, 'WINDOW', 900, 1). A value with a bracket of its own would be broken by
        // this, since replace() changes each one it finds.
        for (const char *row : rows)
            run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, FIELDVALUE, "
                               "PROFILE_LINKNO, AGENCY_LINKNO) values ")
                + QString::fromLatin1(row).replace(")", ", 900, 1)"));
        // The right is put on the cached category object, because the inserted columns carry none.
        // It has to follow the inserts, as the lookup of number 4 is dereferenced at once.
        m_cache->dmMoreFieldCats().MoreFieldCats().GetMoreFieldCatByCategoryNo(4)->SetAccess(TSecAccessType::atRead);
    }

};

TEST_F(MoreFieldsTab, active_shown_categories_get_rows_and_the_later_stored_row_wins)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    ASSERT_EQ(tab->mfMoreFields->Count(), 3);
    // Rows count from 0 over the shown categories, while ComboOf takes the category number. With
    // category 1 hidden, row 0 is category 2 and row 1 is category 3.
    EXPECT_EQ(tab->mfMoreFields->Labels(0)->text(), "2. CODE");
    EXPECT_EQ(tab->ComboOf(1), nullptr) << "an inactive category is hidden";
    // Rows 2 and 3 of PROFMOREFIELD both belong to category 3, and the value of row 3 is the one
    // shown. The overruled WINDOW is not added to the list either, which keeps its single item.
    EXPECT_EQ(tab->ComboOf(3)->currentText(), "AISLE");
    EXPECT_EQ(tab->ComboOf(3)->count(), 1);
    EXPECT_TRUE(tab->ComboOf(2)->isEnabled());
    EXPECT_FALSE(tab->ComboOf(4)->isEnabled()) << "not editable";
    tab->SetReadOnlyMode(true);
    EXPECT_FALSE(tab->ComboOf(2)->isEnabled());
    tab->SetReadOnlyMode(false);
    EXPECT_TRUE(tab->ComboOf(2)->isEnabled());
    EXPECT_FALSE(tab->ComboOf(4)->isEnabled()) << "still not editable once the window is editable again";
    // Neither filling the boxes nor switching read-only mode may count as an edit.
    EXPECT_FALSE(form->RecordChanged());
}

TEST_F(MoreFieldsTab, a_long_value_is_cut_with_the_balloon_and_marks_the_profile_changed)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    QComboBox *code = tab->ComboOf(2);
    // Eight characters meet a MAXLENGTH of 5, so the last three are dropped.
    code->setEditText("ABCDEFGH");
    EXPECT_EQ(code->currentText(), "ABCDE");
    EXPECT_NE(ValidateBalloonHint::find(ValidateBalloonHint::ownerOf(code)), nullptr);
    EXPECT_TRUE(form->RecordChanged());
}

TEST_F(MoreFieldsTab, a_changed_pick_list_reaches_its_own_row)
{
    auto *tab = openTab<TfrProfMoreFieldsDSP>(form, 900, "I");
    run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (2, 3, 'MIDDLE')");
    // The new item is inserted behind the cache's back, so the cache is emptied before the tab is
    // told to refill the list of category 3.
    m_cache->ClearCache();
    tab->MoreFieldListReturned(3);
    QComboBox *seat = tab->mfMoreFields->ComboBoxes(1);
    ASSERT_EQ(seat, tab->ComboOf(3));
    EXPECT_EQ(seat->count(), 2);
    EXPECT_EQ(seat->currentText(), "AISLE");
    // Category 2 has no items; an item here would mean the list went to the wrong row.
    EXPECT_EQ(tab->ComboOf(2)->count(), 0);
}

TEST_F(MoreFieldsTab, the_profile_window_checks_the_rules_then_writes_the_boxes_and_drops_emptied_rows)
{
    // Leaves category 3 with a single stored row, so once its box is emptied no row of that
    // category may remain.
    run("delete from PROFMOREFIELD where PROFMOREFIELDNO = 2");
    // New keys start at 100, clear of the rows that SetUp stored under fixed numbers.
    run("alter sequence PROFMOREFIELDNO_GEN restart with 100");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, AGENCY_LINKNO) values (9000, 900, 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (900, 1, 9000, 1)");
    login.SetProfTabs(TLoginSecurity::ProfileKind::Individual, DefaultIndividualProfileTabs);
    login.SetAccess(TLoginSecurity::AccessKind::IndProf, TSecAccessType::atRead | TSecAccessType::atWrite);
    TdmProfileMandatoryClient rules(context.connection);
    GeneralTabSources sources;
    sources.rules = &rules;
    ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    // The maker holds a reference to sources, which in turn points at rules. Both are locals
    // declared before the window, so the window and its frames are destroyed first.
    registry.Register(ProfileTabType::ptGeneral, [&sources](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfGenInfoDSP(parent);
        frame->SetSources(sources);
        return frame;
    });
    registry.Register(ProfileTabType::ptMoreFields,
                      [](QWidget *parent) -> TfrBaseRecord * { return new TfrProfMoreFieldsDSP(parent); });
    TabMessages messages;
    TfmProfileDSP window(context);
    window.LoadRecordNo(900);
    window.show();
    ASSERT_TRUE(window.GoToTab(ProfileTabType::ptMoreFields));
    auto *tab = qobject_cast<TfrProfMoreFieldsDSP *>(window.TabFrame(ProfileTabType::ptMoreFields));
    ASSERT_NE(tab, nullptr);
    // Moves away from More Fields, so that the refused save has to bring that tab back to the
    // front.
    ASSERT_TRUE(window.GoToTab(ProfileTabType::ptGeneral));

    // A mandatory category left empty stops the save on its tab; a recommended one asks.
    rules.GetProfMandatory(TProfType::ptIndividual).MoreFields().Add(2, QStringLiteral("M"));
    // No box has been edited so far, so the change flag is set by hand before saving.
    window.SetRecordChanged(true);
    EXPECT_FALSE(window.SaveRecord());
    EXPECT_EQ(messages.shown,
              QStringList{"More Field 2. CODE is mandatory and must be completed before saving this record."});
    EXPECT_EQ(window.Notebook()->currentWidget(), tab->parentWidget());

    // Filled in, the value gets a row; the box emptied drops its row; the hidden category's row stays.
    messages.shown.clear();
    tab->ComboOf(2)->setEditText("AB");
    tab->ComboOf(3)->setEditText(QString());
    ASSERT_TRUE(window.SaveRecord()) << messages.shown.join(u'|').toStdString();
    // The inner query sorts by category number to give list() a fixed order.
    EXPECT_EQ(value("select list(MOREFIELDCAT_LINKNO || '=' || FIELDVALUE, ',') from (select MOREFIELDCAT_LINKNO, "
                    "FIELDVALUE from PROFMOREFIELD where PROFILE_LINKNO = 900 order by 1)")
                  .toString(),
              "1=GONE,2=AB");
    // The General maker refers to this test's rules: later tests register their own.
    registry.Register(ProfileTabType::ptGeneral, [](QWidget *) -> TfrBaseRecord * { return nullptr; });
}
