/*
 * Drives a profile form's groups tab through adding, modifying and deleting a group, with database
 * rows seeded beforehand. A test first queues an answer for the modal group dialog and then calls
 * the command that opens it, because the command does not return until the dialog closes. Outcomes
 * are read from the command's result, the tab's dataset, the recorded messages and the calls noted
 * by the host form. The first test needs no tab and checks how profile letters map to group kinds
 * and buffer numbers.
 */
#include "features/profiles/ui/tfrprofgroupsdsp.h"
#include "features/profiles/ui/tfmgroupitem.h"

#include "profiletabfixture.h"

#include "features/settings/client/tdmgroupsclient.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/veloredits.h"

#include <QPushButton>

#include <gtest/gtest.h>

class GroupsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"MARKETING", "PROFILE", "GROUPS"});
        // One client group and one vendor group, so the names offered by the dialog reveal which
        // type it filtered by. The type numbers come from TdmGroupsClient rather than being
        // written out here.
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values "
            "(1, " + QString::number(TdmGroupsClient::GetGroupTypeNo(TGroupType::gtClient)) + ", 'VIP', 'Y', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values "
            "(2, " + QString::number(TdmGroupsClient::GetGroupTypeNo(TGroupType::gtVendor)) + ", 'CRUISE LINES', 'Y', 1)");
        seedProfile(700, "I");
    }

    // Gives profile 700 a group row; number 1 becomes MARKETINGNO 90001. The value goes into the
    // quoted SQL literal as it stands, so it must not contain a single quote.
    static void seedGroup(qint64 no, const char *value)
    {
        run(QStringLiteral("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, "
                           "AGENCY_LINKNO) values (%1, 700, 1, '%2', 1)")
                .arg(90000 + no)
                .arg(QLatin1String(value)));
    }

    /// Types `text` into the next group dialog and presses OK; answers what the dialog showed, then cancels it when still open.
    void answerGroupDialog(const QString &text, bool *okEnabled = nullptr, QStringList *items = nullptr)
    {
        // The handler runs after this function has returned, hence the capture by value. The
        // pointers are copied too, so the caller's okEnabled and items must live until the command
        // has finished.
        onNextDialog([=](QWidget *widget) {
            auto *dialog = qobject_cast<TfmGroupItem *>(widget);
            ASSERT_NE(dialog, nullptr);
            if (okEnabled)
                *okEnabled = dialog->btnOk->isEnabled();
            if (items)
                for (int i = 0; i < dialog->cbGroup->count(); ++i)
                    *items << dialog->cbGroup->itemText(i);
            // With OK disabled nothing is typed. A null text keeps whatever the dialog
            // preselected, while an empty but non-null text would be typed in.
            if (dialog->btnOk->isEnabled()) {
                if (!text.isNull())
                    dialog->cbGroup->setEditText(text);
                dialog->btnOk->click();
            }
            // A dialog still visible after OK has refused the entry. Rejecting it ends the modal
            // loop, so the command can return false.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // Collects message texts in shown and supplies the button for questions through answer. The
    // texts accumulate, so a test clears them before checking the next step on its own.
    TabMessages messages;
};

TEST_F(GroupsTab, the_group_type_follows_the_profile_letter_and_an_unknown_letter_names_itself)
{
    using Kind = GroupNames::Kind;
    const struct { const char *letter; Kind kind; } cases[] = {
        {"I", Kind::Client}, {"C", Kind::Client}, {"V", Kind::Vendor},
        {"S", Kind::Vendor}, {"O", Kind::Other},  {"A", Kind::Agent}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(GroupKindOfProfileType(QString::fromLatin1(c.letter)), c.kind);
    }
    try {
        GroupKindOfProfileType("X");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "ProfileType unknown (\"X\")");
    }
    // Covers Payment, ResCard and Inventory as well, which none of the profile letters above leads
    // to.
    const struct { Kind kind; int buffer; } buffers[] = {
        {Kind::Client, 33}, {Kind::Vendor, 34}, {Kind::Agent, 35},   {Kind::Other, 36},
        {Kind::Payment, 45}, {Kind::ResCard, 42}, {Kind::Inventory, 43}};
    for (const auto &b : buffers)
        EXPECT_EQ(GroupListBuffer(b.kind), b.buffer);
    // No kind has been set on this dialog, and asking for it must throw instead of falling back to
    // a default.
    TfmGroupItem dialog;
    EXPECT_THROW(dialog.GroupKind(), Exception);
}

TEST_F(GroupsTab, add_refuses_blank_and_duplicates_and_a_saved_profile_keeps_the_new_group)
{
    seedGroup(1, "VIP");
    auto *tab = openTab<TfrProfGroupsDSP>(form, 700, "I");
    ASSERT_EQ(tab->listview->ItemCount(), 1);
    QStringList items;
    // Lower case on purpose: "vip" must collide with the stored "VIP".
    answerGroupDialog("vip", nullptr, &items);
    EXPECT_FALSE(tab->AddRecord());
    EXPECT_EQ(items, QStringList{"VIP"}) << "client groups only";
    EXPECT_EQ(messages.shown, QStringList{"Vip already exists."});
    messages.shown.clear();
    // Two spaces count as blank, so the text is not merely tested for zero length.
    answerGroupDialog("  ");
    EXPECT_FALSE(tab->AddRecord());
    EXPECT_EQ(messages.shown, QStringList{"Group cannot be blank."});
    answerGroupDialog("golf club");
    EXPECT_TRUE(tab->AddRecord());
    // The two refused attempts must not refresh the preview; a single entry proves that only the
    // successful add did.
    EXPECT_EQ(form->calls, QStringList{"LoadPreviewGroups"});
    ASSERT_TRUE(form->SaveProfile());
    // Reads the table itself after saving, which shows that "golf club" was stored in upper case.
    // The inner ordering keeps the joined list predictable.
    EXPECT_EQ(value("select list(MARKETINGVALUE, ',') from (select MARKETINGVALUE from MARKETING "
                    "where PROFILE_LINKNO = 700 order by MARKETINGVALUE)")
                  .toString(),
              "GOLF CLUB,VIP");
}

TEST_F(GroupsTab, the_first_group_skips_the_duplicate_test_and_a_vendor_gets_vendor_groups)
{
    // The stored letter is changed along with the one passed to openTab, so the row and the form
    // agree on a vendor.
    run("update PROFILE set PROFILETYPE_LINKCODE = 'V' where PROFILENO = 700");
    auto *tab = openTab<TfrProfGroupsDSP>(form, 700, "V");
    QStringList items;
    // The profile has no group rows yet, so a name that already stands in GROUPS is no duplicate.
    answerGroupDialog("cruise lines", nullptr, &items);
    EXPECT_TRUE(tab->AddRecord());
    EXPECT_EQ(items, QStringList{"CRUISE LINES"});
    EXPECT_EQ(tab->GetDataSet()->fieldByName("MARKETINGVALUE").asString(), "CRUISE LINES");
}

TEST_F(GroupsTab, modify_accepts_the_unchanged_row_refuses_another_rows_name_and_is_read_only_in_read_only_mode)
{
    seedGroup(1, "VIP");
    seedGroup(2, "GOLF");
    auto *tab = openTab<TfrProfGroupsDSP>(form, 700, "I");
    tab->listview->SelectRow(1);
    // The row order is not assumed: the selected value is read first, and the conflicting name is
    // then picked as whichever of the two seeded groups it is not.
    const QString current = tab->GetDataSet()->fieldByName("MARKETINGVALUE").asString();
    answerGroupDialog(current);
    EXPECT_TRUE(tab->ModifyRecord()) << "own key excluded";
    answerGroupDialog(current == "VIP" ? "golf" : "vip");
    EXPECT_FALSE(tab->ModifyRecord());
    // One message for both attempts means that saving the unchanged name raised none.
    EXPECT_EQ(messages.shown.size(), 1);

    messages.shown.clear();
    tab->SetReadOnlyMode(true);
    EXPECT_EQ(tab->btnModify->text(), "Open");
    EXPECT_FALSE(tab->btnAdd->isEnabled());
    tab->listview->SelectRow(0);
    // Starts as true, so the false expected below can only have been written by the dialog
    // handler.
    bool okEnabled = true;
    answerGroupDialog(QString(), &okEnabled);
    EXPECT_FALSE(tab->ModifyRecord());
    EXPECT_FALSE(okEnabled);
}

TEST_F(GroupsTab, delete_asks_and_no_keeps_the_row)
{
    seedGroup(1, "VIP");
    auto *tab = openTab<TfrProfGroupsDSP>(form, 700, "I");
    tab->listview->SelectRow(0);
    messages.answer = QMessageBox::No;
    tab->DeleteRecord();
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 1);
    EXPECT_EQ(messages.shown, QStringList{"Delete Profile's Group?"});
    messages.answer = QMessageBox::Yes;
    tab->DeleteRecord();
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 0);
    // Had the declined delete refreshed the preview too, there would be two entries here.
    EXPECT_EQ(form->calls, QStringList{"LoadPreviewGroups"});
}
