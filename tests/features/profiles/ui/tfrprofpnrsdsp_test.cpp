/*
 * Covers the PNR tab of the profile window: adding entries through a replaceable entry editor, and
 * deleting them after a question. The editor is a static hook of TfrProfPnrsDSP, so one test
 * installs its own and takes it out again, while the other relies on none being set. Changes are
 * made in the tab's dataset first and looked up in PNRENTRY after SaveProfile.
 */
#include "features/profiles/ui/tfrprofpnrsdsp.h"

#include "profiletabfixture.h"

#include "ui/cdslistview.h"

#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

class PnrTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"PNRENTRY", "PROFILE"});
    }

    // Entry numbers are moved up by 90000, so seedEntry(1, ...) stores ENTRYNO 90001.
    static void seedEntry(qint64 no, qint64 profileNo, const char *crs)
    {
        run(QStringLiteral("insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, DESCRIPTION, SORTNO, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 'RM*VIP', 'remark', 1, 1)")
                .arg(90000 + no)
                .arg(profileNo)
                .arg(QLatin1String(crs)));
    }

    TabMessages messages;
};

TEST_F(PnrTab, the_entry_level_follows_the_profile_type_and_a_new_entry_is_stored)
{
    // Type A alone maps to the agent level; the other three types share the profile level.
    const struct { qint64 no; const char *type; TPNREntryLevelType level; } cases[] = {
        {801, "A", TPNREntryLevelType::pnrAgent},   {802, "I", TPNREntryLevelType::pnrProfile},
        {803, "C", TPNREntryLevelType::pnrProfile}, {804, "V", TPNREntryLevelType::pnrProfile}};
    std::vector<TPNREntryLevelType> levels;
    // A shared_ptr runs its deleter even for a null pointer, so the editor is removed however the
    // test ends, including an early return from an ASSERT. It is declared after levels, which the
    // editor refers to, and therefore goes first.
    const std::shared_ptr<void> unregister(nullptr, [](void *) { TfrProfPnrsDSP::SetEntryEditor({}); });
    TfrProfPnrsDSP::SetEntryEditor([&](DataSet &entries, qint64, TPNREntryLevelType level, bool, bool isNew) {
        levels.push_back(level);
        if (isNew)
            entries.append();
        else
            entries.edit();
        entries.fieldByName("ENTRY").setAsString("RM*NEW");
        entries.fieldByName("CRS").setAsString("Vivaru Whiz");
        entries.post();
        return true;
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        seedProfile(c.no, c.type);
        auto *tab = openTab<TfrProfPnrsDSP>(form, c.no, QString::fromLatin1(c.type));
        ASSERT_TRUE(tab->btnAdd->isEnabled());
        // Emptied just before AddRecord, so the size check proves that this one call asked the
        // editor exactly once.
        levels.clear();
        EXPECT_TRUE(tab->AddRecord());
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels.front(), c.level);
        ASSERT_TRUE(form->SaveProfile());
        EXPECT_EQ(value(QStringLiteral("select ENTRY from PNRENTRY where PROFILE_LINKNO = %1").arg(c.no)).toString(), "RM*NEW");
    }
}

TEST_F(PnrTab, without_the_entry_dialog_only_delete_works_and_the_gds_shows_its_display_name)
{
    seedProfile(800, "I");
    seedEntry(1, 800, "Vivaru Whiz");
    auto *tab = openTab<TfrProfPnrsDSP>(form, 800, "I");
    EXPECT_FALSE(tab->btnAdd->isEnabled());
    tab->listview->SelectRow(0);
    EXPECT_FALSE(tab->btnModify->isEnabled());
    EXPECT_TRUE(tab->btnDelete->isEnabled());
    QString gds;
    tab->GetFieldText(2, gds);
    EXPECT_EQ(gds, "Vivaru");
    // A name without a display form of its own comes back unchanged.
    EXPECT_EQ(StoredCrsDisplayName("Other GDS"), "Other GDS");
    // Answering No must keep the row, and the second attempt must ask again, hence the same
    // question twice in the list below.
    messages.answer = QMessageBox::No;
    tab->DeleteRecord();
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 1);
    tab->listview->SelectRow(0);
    messages.answer = QMessageBox::Yes;
    tab->DeleteRecord();
    EXPECT_EQ(messages.shown, (QStringList{"Delete PNR Entry?", "Delete PNR Entry?"}));
    ASSERT_TRUE(form->SaveProfile());
    EXPECT_EQ(value("select count(*) from PNRENTRY where PROFILE_LINKNO = 800").toInt(), 0);
}
