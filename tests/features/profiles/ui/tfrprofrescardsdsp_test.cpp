/*
 * Drives the res card tab of a profile against three seeded cards, covering filtering, rights,
 * opening, deleting, copying and pasting. open() runs the card query in a client module, then
 * builds a form that points at the module's data set and a tab on that form. Button clicks are
 * checked through the message list, the form's record of calls and the database itself. Since the
 * form borrows the module's data, the form must go first whenever either is replaced.
 */
#include "features/profiles/ui/tfrprofrescardsdsp.h"

#include "profiletabfixture.h"

#include "features/rescards/client/tdmselectrescardclient.h"
#include "ui/cdslistview.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

class RescardsTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"RESCARDDESTINATION", "RESCARD", "PROFILE"});
        seedProfile(700, "I");
        seedProfile(701, "C", "ACME");
        // Profile 700 gets one card of each status 0, 1 and 2, while 701 gets none. The order is
        // card number, profile, status, title and creation date.
        const char *cards[] = {"(91001, 700, 0, 'PARIS AND ROME', '2026-01-03')", "(91002, 700, 1, 'BEACH', '2026-01-02')",
                               "(91003, 700, 2, 'SKI', '2026-01-01')"};
        // Each tuple has a single closing bracket, which is replaced to add the agency:
        // "'2026-01-02')" becomes "'2026-01-02', 1)". A bracket inside a title would be replaced
        // as well.
        for (const char *card : cards)
            run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, "
                               "AGENCY_LINKNO) values ")
                + QString::fromLatin1(card).replace(u')', QStringLiteral(", 1)")));
        run("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
            "values (1, 91001, 'Paris', 1)");
        run("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
            "values (2, 91001, 'Rome', 1)");
        // Full rights are the starting point. A test that needs fewer sets them before it calls
        // open().
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
    }

    // Builds a new module, form and tab for the profile. The tab belongs to the current form, so a
    // pointer from an earlier call must not be used after the next one.
    TfrProfResCardsDSP *open(qint64 profileNo)
    {
        // The window shows the list of the module it replaces: the window goes first.
        form.reset();
        rescards = CreateClientDM<TdmSelectRescardClient>(context.connection);
        // Holds the profile number by value because the form keeps this function as its refresh
        // and calls it long after open() has returned. A refresh so asks for the same profile
        // again.
        const auto query = [this, profileNo] {
            rescards->PrepareQuery();
            rescards->ParamByName("PROFILE_LINKNO").setAsLargeInt(profileNo);
            rescards->ParamByName("INCDEST").setAsString("Y");
            rescards->RunQuery();
        };
        query();
        form = std::make_unique<ProfileTabsHostForm>(context);
        form->rescards = &rescards->GetMainQueryDataset();
        form->refreshRescards = query;
        // The letter has to agree with the seeded rows: 700 is an "I" profile and 701 a "C"
        // profile.
        form->SetProfileType(profileNo == 700 ? "I" : "C");
        form->PrepareProfileDataSet(profileNo);
        auto *tab = new TfrProfResCardsDSP(form.get());
        tab->DoOnCreateFrame(form.get());
        tab->LoadFrameFromData();
        return tab;
    }

    // Asks the tab for the text of a column, as opposed to the raw field value. The caller moves
    // the data set to the wanted row first; a field without a column gives an empty string.
    static QString column(TfrProfResCardsDSP *tab, const char *field)
    {
        QString text;
        const TCDSListColumns &columns = tab->listview->QueryColFields();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).FieldName() == QLatin1String(field))
                tab->GetFieldText(i, text);
        return text;
    }

    void releaseTabs() override
    {
        // C++ destroys the members of this class before those of its base, so without this the
        // module would go while the form still points at its data.
        form.reset();
        rescards.reset();
    }

    std::unique_ptr<TdmSelectRescardClient> rescards;
    TabMessages messages;
};

TEST_F(RescardsTab, the_status_filter_and_the_joined_destinations)
{
    auto *tab = open(700);
    // Button 0 shows all three cards, and each of the others leaves the one card of its status.
    const int counts[] = {3, 1, 1, 1};
    for (int choice = 0; choice < 4; ++choice) {
        SCOPED_TRACE(choice);
        tab->rgFilters->button(choice)->click();
        EXPECT_EQ(tab->listview->ItemCount(), counts[choice]);
    }
    // Back to all cards, as a filtered list would hide two of the rows looked up below.
    tab->rgFilters->button(0)->click();
    DataSet &rows = *tab->GetDataSet();
    // Statuses 0, 1 and 2 read as Active, Departed and Cancelled. The two destinations of 91001
    // are joined into "Paris/Rome", and a card without any gives an empty text.
    const struct { qint64 no; const char *status; const char *destinations; } cases[] = {
        {91001, "Active", "Paris/Rome"}, {91002, "Departed", ""}, {91003, "Cancelled", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.no);
        ASSERT_TRUE(rows.locate("RESCARDNO", {QVariant(c.no)}));
        EXPECT_EQ(column(tab, "STATUS"), c.status);
        EXPECT_EQ(column(tab, "DESTINATIONBYREGION"), c.destinations);
    }
}

TEST_F(RescardsTab, rights_decide_add_open_and_delete)
{
    using A = TSecAccessType;
    // Adding needs the write right and a saved profile. The middle button stays enabled without
    // the write right but then reads "Open" in place of "Modify". Deleting depends on its own
    // right alone.
    const struct { const char *name; TSecAccessTypes access; bool unsavedProfile; bool add, modify, del; const char *caption; } cases[] = {
        {"every right", A::atRead | A::atWrite | A::atDelete, false, true, true, true, "Modify"},
        {"read only", TSecAccessTypes(A::atRead), false, false, true, false, "Open"},
        {"read and delete", A::atRead | A::atDelete, false, false, true, true, "Open"},
        {"new profile", A::atRead | A::atWrite | A::atDelete, true, false, true, true, "Modify"},
    };
    TfrProfResCardsDSP::SetRescardOpener([](qint64) {});
    // The opener is shared by the whole class, so it has to be taken out again. The deleter runs
    // on leaving the test, even for a null pointer and after an early return.
    const std::shared_ptr<void> unregister(nullptr, [](void *) { TfrProfResCardsDSP::SetRescardOpener({}); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        login.SetAccess(TLoginSecurity::AccessKind::ResCard, c.access);
        auto *tab = open(700);
        // A new profile is opened as number -1 over the cards already read for 700, so there is
        // still a row to select. The first tab goes with its form, hence the new one.
        if (c.unsavedProfile) {
            form.reset();
            form = std::make_unique<ProfileTabsHostForm>(context);
            form->SetProfileType("I");
            form->PrepareProfileDataSet(-1);
            form->rescards = &rescards->GetMainQueryDataset();
            tab = new TfrProfResCardsDSP(form.get());
            tab->DoOnCreateFrame(form.get());
            tab->LoadFrameFromData();
        }
        tab->SetReadOnlyMode(false);
        // With a row selected, a disabled button is due to the rights or the unsaved profile and
        // not to an empty selection.
        tab->listview->SelectRow(0);
        EXPECT_EQ(tab->btnAdd->isEnabled(), c.add);
        EXPECT_EQ(tab->btnModify->isEnabled(), c.modify);
        EXPECT_EQ(tab->btnDelete->isEnabled(), c.del);
        EXPECT_EQ(tab->btnModify->text(), c.caption);
    }
}

TEST_F(RescardsTab, open_and_add_wait_for_a_saved_profile)
{
    qint64 opened = 0;
    TfrProfResCardsDSP::SetRescardOpener([&](qint64 no) { opened = no; });
    const std::shared_ptr<void> unregister(nullptr, [](void *) { TfrProfResCardsDSP::SetRescardOpener({}); });
    auto *tab = open(700);
    tab->listview->SelectRow(0);
    const qint64 selected = tab->GetDataSet()->fieldByName("RESCARDNO").asLargeInt();
    // While the profile has unsaved changes, both buttons show the message and do nothing else, so
    // the opener isn't called.
    form->SetRecordChanged(true);
    tab->btnModify->click();
    tab->btnAdd->click();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(messages.shown, (QStringList{"Please save changes to profile before continuing.",
                                          "Please save changes to profile before continuing."}));
    form->SetRecordChanged(false);
    tab->listview->SelectRow(0);
    tab->btnModify->click();
    EXPECT_EQ(opened, selected);
    tab->btnAdd->click();
    // Adding doesn't use the opener: the form's own handler is called, with the name of the frame
    // that asked.
    EXPECT_EQ(form->calls, QStringList{"btnCreateResCardClick frProfResCardsDSP"});
}

TEST_F(RescardsTab, delete_goes_through_the_res_card_module_and_no_still_refreshes)
{
    auto *tab = open(700);
    ASSERT_TRUE(tab->GetDataSet()->locate("RESCARDNO", {QVariant(qint64(91003))}));
    tab->SetFocusToCurrentRecord();
    messages.answer = QMessageBox::No;
    tab->btnDelete->click();
    // Answering No deletes nothing but still refreshes the list.
    EXPECT_EQ(form->calls, QStringList{"RefreshRescardsDataset"});
    EXPECT_EQ(tab->listview->ItemCount(), 3);
    // The refresh ran the query again, so the card has to be found and selected afresh before the
    // second attempt.
    ASSERT_TRUE(tab->GetDataSet()->locate("RESCARDNO", {QVariant(qint64(91003))}));
    tab->SetFocusToCurrentRecord();
    messages.answer = QMessageBox::Yes;
    tab->btnDelete->click();
    EXPECT_EQ(value("select count(*) from RESCARD where RESCARDNO = 91003").toInt(), 0);
    EXPECT_EQ(tab->listview->ItemCount(), 2);
    EXPECT_EQ(messages.shown, (QStringList{"Delete Res Card?", "Delete Res Card?"}));
}

TEST_F(RescardsTab, a_refused_delete_shows_the_servers_text_and_keeps_the_list)
{
    run("delete from ACTIVITY");
    // An activity linked to card 91002 is what makes the server refuse the delete.
    run("insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, AGENCY_LINKNO) values (99001, 91002, 1)");
    auto *tab = open(700);
    ASSERT_TRUE(tab->GetDataSet()->locate("RESCARDNO", {QVariant(qint64(91002))}));
    tab->SetFocusToCurrentRecord();
    tab->btnDelete->click();
    // Removed before the checks, so the row doesn't stay behind for later tests whatever the
    // results are.
    run("delete from ACTIVITY");
    EXPECT_EQ(messages.shown, (QStringList{"Delete Res Card?", "Activities exist for this Res Card. Delete those "
                                                               "Activities before deleting this Res Card."}));
    EXPECT_TRUE(form->calls.isEmpty()) << "not refreshed";
    EXPECT_EQ(value("select count(*) from RESCARD where RESCARDNO = 91002").toInt(), 1);
}

TEST_F(RescardsTab, a_copied_res_card_can_be_pasted_on_another_profile)
{
    auto *tab = open(700);
    EXPECT_FALSE(tab->btnPaste->isEnabled());
    EXPECT_FALSE(tab->btnCopy->isEnabled());
    ASSERT_TRUE(tab->GetDataSet()->locate("RESCARDNO", {QVariant(qint64(91002))}));
    tab->SetFocusToCurrentRecord();
    ASSERT_TRUE(tab->btnCopy->isEnabled());
    tab->btnCopy->click();
    // Copying only notes the table and the card number in the global settings. These outlive the
    // form, which is how the copy is still there for another profile.
    EXPECT_EQ(globalSettings.CopyTable, TCopyTable::ctResCard);
    EXPECT_EQ(globalSettings.CopyRecNo, 91002);
    EXPECT_FALSE(tab->btnCopy->isEnabled()) << "the selection is cleared";
    EXPECT_TRUE(tab->btnPaste->isEnabled());

    // This destroys the first form and its tab, so only the new tab may be used from here on.
    auto *other = open(701);
    EXPECT_EQ(other->listview->ItemCount(), 0);
    ASSERT_TRUE(other->btnPaste->isEnabled());
    other->btnPaste->click();
    // Pasting goes through the same form handler as adding. The button name passed along tells the
    // two apart.
    EXPECT_EQ(form->calls, QStringList{"btnCreateResCardClick btnPaste"});
}

TEST_F(RescardsTab, a_screenshot_shows_the_list)
{
    auto *tab = open(700);
    // A fixed size keeps the picture's dimensions the same from run to run. The test checks that
    // the picture can be saved, not what it shows.
    tab->resize(900, 300);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(tab->grab().save(folder + "/profile-rescards-tab.png"));
}
