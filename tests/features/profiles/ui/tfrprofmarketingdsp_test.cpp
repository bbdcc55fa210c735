/*
 * Tests the marketing tab, where eight check lists page through the categories and ticked codes
 * appear in a tree and in the profile's own list. The fixture seeds ten categories, loads the
 * categories and codes modules, links them and hands both to the tab. Tests then page, tick codes,
 * run the menu commands or reload, and compare lists, tree and form state. The last test uses
 * neither tab nor database and calls the fill and read functions directly on a three-state list.
 */
#include "features/profiles/ui/tfrprofmarketingdsp.h"

#include "features/profiles/client/profileclientservices.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "platform/exception.h"
#include "profiletabhost.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace MarkRzCheckListBoxList;

/// The agency's marketing codes as the cache's code module holds them.
class CodeModuleServices : public ProfileClientServices
{
public:
    // Keeps only a reference, so the codes module must outlive any use of this object.
    explicit CodeModuleServices(TdmMarketingCodesClient &codes) : m_codes(codes) {}
    bool InterfaceIDIsProfileNo() override { return false; }
    QString LoginName() override { return QStringLiteral("TESTER"); }
    qint64 GetProfileLinkNoFromPassenger(qint64) override { return 0; }
    // Builds the list anew on each call, so codes reloaded into the module later are seen without
    // replacing this object.
    QList<MarketingCode> MarketingCodes() override
    {
        QList<MarketingCode> codes;
        TMarketingList &list = m_codes.MarketingList();
        for (int i = 0; i < list.Count(); ++i)
            codes.append({list.Items(i).CodeID, list.Items(i).CatID, list.Items(i).CodeValue});
        return codes;
    }

private:
    TdmMarketingCodesClient &m_codes;
};

namespace {

// Flattens the tree into entries such as "Cat 1/Code 101". A category without children adds
// nothing, so tests for an empty tree count the top-level items instead.
QStringList treeTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = tree.topLevelItem(i);
        for (int c = 0; c < category->childCount(); ++c)
            texts << category->text(0) + u'/' + category->child(c)->text(0);
    }
    return texts;
}

} // namespace

class MarketingTab : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        clear({"PROFILEMARKETING", "MARKETINGCODE", "MARKETINGCATEGORY", "PROFILE"});
        // Ten categories; the first has five codes, the others one each.
        for (int cat = 1; cat <= 10; ++cat) {
            // A single arg call replaces each %1, so number, description and sort position all
            // come from cat.
            run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) "
                               "values (%1, 'Cat %1', %1)")
                    .arg(cat));
            // Code numbers are cat * 100 + code: category 1 gets 101 to 105 and category 10 gets
            // 1001.
            const int codes = cat == 1 ? 5 : 1;
            for (int code = 1; code <= codes; ++code)
                run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) "
                                   "values (%1, %2, 'Code %1', %3)")
                        .arg(cat * 100 + code)
                        .arg(cat)
                        .arg(code));
        }
        seedProfile(700, "I", "MARKET/ANN");
        // Two ticked codes with a gap between them, so a mix of states exists before any test
        // acts.
        for (int code : {101, 103})
            run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                               "values (700, %1, 'Y', 1)")
                    .arg(code));
        categories = CreateClientDM<TdmMarketingCategoriesClient>(m_manager.get());
        codes = CreateClientDM<TdmMarketingCodesClient>(m_manager.get());
        // The lambda looks up codes when it is called, not now, so it follows the member's current
        // value.
        categories->SetCodesSource([this] { return codes.get(); });
        categories->LoadMarketingCategories();
        services = std::make_unique<CodeModuleServices>(*codes);
        // The context takes a plain pointer; the fixture keeps ownership through services.
        context.services = services.get();
    }

    void TearDown() override
    {
        // Users go before what they use: the form's tab points to both modules, and the categories
        // module reaches the codes through its source.
        form.reset();
        categories.reset();
        codes.reset();
        ProfileTabFixture::TearDown();
    }

    TfrProfMarketingDSP *openTab()
    {
        form = hostFor("I", 700);
        auto *frame = new TfrProfMarketingDSP(form.get());
        // Both modules must be in place before the frame is created and loaded, because the check
        // lists and the tree are built from them.
        frame->SetMarketingModules(categories.get(), codes.get());
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    std::unique_ptr<TdmMarketingCategoriesClient> categories;
    std::unique_ptr<TdmMarketingCodesClient> codes;
    std::unique_ptr<CodeModuleServices> services;
    std::unique_ptr<TabHostForm> form;
};

TEST_F(MarketingTab, pages_ten_categories_by_a_row_of_four)
{
    TfrProfMarketingDSP *tab = openTab();
    // Gives the label of each of the eight slots, or "-" for a hidden list. isHidden reports the
    // list's own flag, so it also works when the window has never been shown, where isVisible
    // would be false for every slot.
    const auto shown = [tab] {
        QStringList labels;
        for (int i = 0; i < 8; ++i)
            labels << (tab->MarkCheckLists[std::size_t(i)]->isHidden() ? QStringLiteral("-") : tab->MarkLabels[std::size_t(i)]->text());
        return labels;
    };
    EXPECT_EQ(shown(), QStringList({"Cat 1", "Cat 2", "Cat 3", "Cat 4", "Cat 5", "Cat 6", "Cat 7", "Cat 8"}));
    EXPECT_EQ(tab->MarkCheckLists[0]->count(), 5);

    tab->btnDownClick();
    EXPECT_EQ(tab->MarkOffset(), 4);
    // At offset 4, slot i shows category 4 + i + 1, so slot 5 holds Cat 10. Slots 6 and 7 would
    // need categories 11 and 12, so they are hidden and their labels fall back to a standard text.
    EXPECT_EQ(shown(), QStringList({"Cat 5", "Cat 6", "Cat 7", "Cat 8", "Cat 9", "Cat 10", "-", "-"}));
    EXPECT_EQ(tab->MarkLabels[6]->text(), "User Definable");
    EXPECT_EQ(tab->MarkLabels[7]->text(), "User Definable");
    EXPECT_EQ(tab->MarkCheckLists[5]->item(0)->text(), "Code 1001");

    tab->btnDownClick();
    EXPECT_EQ(shown(), QStringList({"Cat 9", "Cat 10", "-", "-", "-", "-", "-", "-"}));
    tab->btnDownClick();
    // Another row would move the offset to 12, past the ten categories, so it stays at 8.
    EXPECT_EQ(tab->MarkOffset(), 8) << "a third Down does nothing";
    tab->btnUpClick();
    EXPECT_EQ(tab->MarkOffset(), 4);
    EXPECT_EQ(shown().first(), "Cat 5");

    // Returns from offset 4 to 0, so the picture saved below shows the first page.
    tab->btnUpClick();
    tab->resize(760, 320);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // mkpath also succeeds when the folder already exists, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(tab->grab().save(folder + "/profile-marketing-tab.png"));
}

TEST_F(MarketingTab, checking_and_unchecking_codes_build_and_empty_the_tree)
{
    TfrProfMarketingDSP *tab = openTab();
    EXPECT_EQ(treeTexts(*tab->tvMarketing), QStringList({"Cat 1/Code 101", "Cat 1/Code 103"}));
    EXPECT_EQ(tab->MarkCheckLists[0]->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(form->RecordChanged()) << "loading marks nothing changed";

    // List 1 shows category 2, whose only code is 201.
    QListWidgetItem *code = tab->MarkCheckLists[1]->item(0);
    // Changing the item's state is enough: the tab has to react to the list's own signal and
    // update tree, profile list and preview.
    code->setCheckState(Qt::Checked);
    EXPECT_EQ(treeTexts(*tab->tvMarketing), QStringList({"Cat 1/Code 101", "Cat 1/Code 103", "Cat 2/Code 201"}));
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_TRUE(form->calls.contains("LoadPreviewMarketingCodes"));
    const auto *tick = form->dmProfile()->MarketingList().find(201);
    // Stops the test here if the code is absent, because the next check dereferences the pointer.
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->state, ProfileMarketingCheckList::CheckState::csChecked) << "the profile's own list follows";

    code->setCheckState(Qt::Unchecked);
    EXPECT_EQ(tab->tvMarketing->topLevelItemCount(), 1) << "the last code of a category takes its node with it";
}

TEST_F(MarketingTab, menu_commands_act_on_the_list_they_opened_on_and_read_only_blocks_them)
{
    TfrProfMarketingDSP *tab = openTab();
    TMarkRzCheckListBox *first = tab->MarkCheckLists[0];
    // False lets the menu open. The call also tells the tab which list the menu belongs to, so it
    // must come before the menu commands.
    EXPECT_FALSE(tab->cbMarketingContextPopup(first));
    tab->InvertAll1Click();
    QList<bool> checked;
    for (int i = 0; i < first->count(); ++i)
        checked << (first->item(i)->checkState() == Qt::Checked);
    // Codes 101 and 103 were ticked, so the states true, false, true, false, false turn into their
    // opposites. That leaves three ticked codes, hence three children in the tree.
    EXPECT_EQ(checked, QList<bool>({false, true, false, true, true}));
    EXPECT_EQ(tab->tvMarketing->topLevelItem(0)->childCount(), 3);

    tab->UnselectAll1Click();
    // Clearing the last tick must remove the category node as well, not leave it empty.
    EXPECT_EQ(tab->tvMarketing->topLevelItemCount(), 0);
    tab->SelectAll1Click();
    EXPECT_EQ(tab->tvMarketing->topLevelItem(0)->childCount(), 5);

    tab->SetReadOnlyMode(true);
    EXPECT_TRUE(tab->cbMarketingContextPopup(first)) << "the menu does not open";
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(tab->InvertAll1->isEnabled());
}

TEST_F(MarketingTab, a_code_of_a_category_the_cache_lacks_reloads_the_categories_once)
{
    // Added after SetUp has loaded both modules, so neither knows category 11 or code 1101 yet.
    run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (11, 'Late', 11)");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (1101, 11, 'New', 1)");
    run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (700, 1101, 'Y', 1)");
    codes->LoadMarketingCodes(); // the codes know it, the categories not yet
    TfrProfMarketingDSP *tab = openTab();
    // Loading the tab meets code 1101 with no category for it and fetches the categories again,
    // which raises their count from 10 to 11.
    EXPECT_EQ(tab->CategoryReloads(), 1);
    EXPECT_EQ(categories->MarketingCategories().Count(), 11);
    EXPECT_TRUE(treeTexts(*tab->tvMarketing).contains("Late/New"));
    // A second load finds category 11 present, so the counter must stay at 1.
    tab->LoadFrameFromData();
    EXPECT_EQ(tab->CategoryReloads(), 1) << "nothing is missing any more";
}

TEST(MarketingCheckLists, three_state_lists_read_and_show_excluded_codes)
{
    TMarkCatList cats;
    cats.AddCat(QStringLiteral("Where"), 1, 1);
    // Three codes in one category, all starting as not checked.
    TMarketingList list;
    for (int code = 1; code <= 3; ++code)
        list.Add(code, 1, code, 1, QStringLiteral("C%1").arg(code), QString(), TCheckedState::csNotChecked, 0);
    TMarkRzCheckListBox box;
    // Set before filling, because it decides how the box maps check states to code states.
    box.AllowGrayed = true;
    QTreeWidget tree;
    FillMarketingCheckLists(list, cats, {&box}, 0);
    ASSERT_EQ(box.count(), 3);
    box.item(1)->setCheckState(Qt::PartiallyChecked); // must have
    box.item(2)->setCheckState(Qt::Checked);          // must not have
    // In a three-state box a partial tick is read as csChecked and a full tick as csExcluded, the
    // reverse of what the Qt names suggest.
    ReadMarketingChecks(box, tree, list, 0, cats);
    // Sorting by code number makes Items(0) to Items(2) codes 1 to 3, whatever order the calls
    // above left behind.
    list.SortByCodeID();
    EXPECT_EQ(list.Items(0).Checked, TCheckedState::csNotChecked);
    EXPECT_EQ(list.Items(1).Checked, TCheckedState::csChecked);
    EXPECT_EQ(list.Items(2).Checked, TCheckedState::csExcluded);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem *where = tree.topLevelItem(0);
    // Code 1 was left unticked and gets no node; the excluded code does get one, beside the
    // checked code.
    ASSERT_EQ(where->childCount(), 2);
    // The required code carries -1, meaning no image, which sets it apart from the excluded one.
    EXPECT_EQ(where->child(0)->data(0, MarketingImageIndexRole).toInt(), -1);
    EXPECT_EQ(where->child(1)->data(0, MarketingImageIndexRole).toInt(), 0) << "image 0 marks an excluded code";

    // A two-state list shows an excluded code grayed.
    TMarkRzCheckListBox plain;
    // The list keeps the states read above, so code 3 reaches this box as csExcluded.
    FillMarketingCheckLists(list, cats, {&plain}, 0);
    EXPECT_EQ(plain.item(2)->checkState(), Qt::PartiallyChecked);
}
