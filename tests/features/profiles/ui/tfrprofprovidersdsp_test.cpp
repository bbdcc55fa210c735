/*
 * Tests the tab that links a vendor profile to its providers. AddRecord and ModifyRecord open a
 * picker dialog, so each test first queues with pickNext what is to happen in that dialog and then
 * makes the call. The result is read from the tab's dataset and, after SaveProfile, from
 * PROFPROVLINK. Opening a provider's own profile is tried through the tab's static opener and
 * through the installed ProfileOpener; both are process-wide and are put back within the test.
 */
#include "features/profiles/ui/tfrprofprovidersdsp.h"
#include "features/profiles/client/profileopener.h"

#include "profiletabfixture.h"

#include "ui/cdslistview.h"
#include "ui/tfrmlistview.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

class ProvidersTab : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"PROFPROVLINK", "PROFILE"});
        seedProfile(700, "V", "TOUR HOUSE");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, VENDORID, INTERFACEID, "
            "SERVICEPROVIDERONLY, ISACTIVE, AGENCY_LINKNO) values (710, 'V', 'ALPHA COACHES', 'ALPHA COACHES', 'AC', "
            "'IA', 'S', 'Y', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, VENDORID, INTERFACEID, ISACTIVE, "
            "AGENCY_LINKNO) values (711, 'V', 'BETA HOTELS', 'BETA HOTELS', 'BH', 'IB', 'Y', 1)");
        seedProfile(712, "I", "CLIENT/NOT");
    }

    /// Picks row `row` of the next provider picker by double click; -1 cancels. Reports the dialog's states.
    void pickNext(int row, QStringList *names = nullptr, bool *okBeforeSelection = nullptr, bool *stillOpen = nullptr)
    {
        // The lambda copies the pointers, not what they point at, so the caller's variables must
        // live until the dialog has closed.
        onNextDialog([=](QWidget *widget) {
            auto *dialog = qobject_cast<TfrmListView *>(widget);
            ASSERT_NE(dialog, nullptr);
            auto *picker = static_cast<TfrProviders *>(dialog->frListView());
            DataSet *rows = picker->GetDataSet();
            if (names)
                for (rows->first(); !rows->eof(); rows->next())
                    *names << rows->fieldByName("NAME").asString();
            // Read before a row is selected, as a selection is what should enable the button.
            if (okBeforeSelection)
                *okBeforeSelection = dialog->btnOk->isEnabled();
            if (row >= 0) {
                picker->listview->SelectRow(row);
                // ModifyRecord is the picker's double-click action. When it picks, it closes the
                // dialog.
                picker->ModifyRecord();
            }
            if (stillOpen)
                *stillOpen = dialog->isVisible();
            // A cancelled or refused pick leaves the dialog open; it is rejected here so that the
            // call that opened it can return.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    TabMessages messages;
};

TEST_F(ProvidersTab, the_picker_lists_vendors_waits_for_a_selection_and_a_double_click_picks)
{
    auto *tab = openTab<TfrProfProvidersDSP>(form, 700, "V");
    QStringList names;
    // Both flags start with the opposite of what is expected, so the test also fails if the dialog
    // handler did not run.
    bool okBefore = true;
    bool stillOpen = true;
    // The picker is in name order, so row 1 is BETA HOTELS, number 711.
    pickNext(1, &names, &okBefore, &stillOpen);
    ASSERT_TRUE(tab->AddRecord());
    EXPECT_EQ(names, (QStringList{"ALPHA COACHES", "BETA HOTELS", "TOUR HOUSE"})) << "vendors only, service providers included";
    EXPECT_FALSE(okBefore);
    EXPECT_FALSE(stillOpen);
    DataSet &providers = *tab->GetDataSet();
    EXPECT_EQ(providers.fieldByName("PROVIDER_LINKNO").asLargeInt(), 711);
    EXPECT_EQ(providers.fieldByName("VENDORID").asString(), "BH");
    ASSERT_TRUE(form->SaveProfile());
    EXPECT_EQ(value("select PROVIDER_LINKNO from PROFPROVLINK where PROFILE_LINKNO = 700").toLongLong(), 711);

    tab->SetReadOnlyMode(true);
    // Turned round for the read-only case, where the dialog is expected to stay open.
    stillOpen = false;
    pickNext(0, nullptr, nullptr, &stillOpen);
    tab->listview->SelectRow(0);
    EXPECT_FALSE(tab->ModifyRecord());
    EXPECT_TRUE(stillOpen) << "a read-only picker does not pick by double click";
}

TEST_F(ProvidersTab, modify_replaces_the_provider_cancel_keeps_it_and_delete_asks)
{
    run("insert into PROFPROVLINK (PROFILE_LINKNO, PROVIDER_LINKNO, AGENCY_LINKNO) values (700, 710, 1)");
    auto *tab = openTab<TfrProfProvidersDSP>(form, 700, "V");
    DataSet &providers = *tab->GetDataSet();
    ASSERT_EQ(providers.recordCount(), 1);
    tab->listview->SelectRow(0);
    EXPECT_FALSE(tab->btnProvProfile->isEnabled()) << "no profile opener registered";
    pickNext(-1);
    EXPECT_FALSE(tab->ModifyRecord());
    EXPECT_EQ(providers.fieldByName("PROVIDER_LINKNO").asLargeInt(), 710);
    tab->listview->SelectRow(0);
    pickNext(1);
    EXPECT_TRUE(tab->ModifyRecord());
    // Still one row: the pick overwrites the link from 710 to 711 and appends nothing.
    ASSERT_EQ(providers.recordCount(), 1);
    providers.first();
    EXPECT_EQ(providers.fieldByName("PROVIDER_LINKNO").asLargeInt(), 711);
    ASSERT_TRUE(form->SaveProfile());
    EXPECT_EQ(value("select list(PROVIDER_LINKNO) from PROFPROVLINK where PROFILE_LINKNO = 700").toString(), "711");

    qint64 opened = 0;
    TfrProfProvidersDSP::SetProfileOpener([&](qint64 no) { opened = no; });
    // The row was selected while no opener existed; selecting it anew lets the button take up the
    // one just set.
    tab->ClearSelection();
    tab->listview->SelectRow(0);
    ASSERT_TRUE(tab->btnProvProfile->isEnabled());
    tab->btnProvProfile->click();
    EXPECT_EQ(opened, 711);
    // Removed because it refers to the local variable opened, and because the next part needs the
    // tab to have no opener of its own.
    TfrProfProvidersDSP::SetProfileOpener({});

    // Without an opener of its own the tab opens the provider in the installed profile window.
    struct WindowOpener : ProfileOpener
    {
        qint64 shown = 0;
        QWidget *ShowProfileForm(const Request &request) override
        {
            // Keeps the requested number and opens nothing; the null result stands for no window.
            shown = request.profileNo;
            return nullptr;
        }
        bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }
    } window;
    // SetInstance hands back the opener it replaces, which is kept to be put back before the local
    // one goes out of scope.
    ProfileOpener *previous = ProfileOpener::SetInstance(&window);
    tab->ClearSelection();
    tab->listview->SelectRow(0);
    ASSERT_TRUE(tab->btnProvProfile->isEnabled());
    tab->btnProvProfile->click();
    EXPECT_EQ(window.shown, 711);
    ProfileOpener::SetInstance(previous);

    tab->listview->SelectRow(0);
    messages.answer = QMessageBox::No;
    tab->DeleteRecord();
    EXPECT_EQ(providers.recordCount(), 1);
    EXPECT_EQ(messages.shown, QStringList{"Remove provider from this vendor?"});
    messages.answer = QMessageBox::Yes;
    tab->DeleteRecord();
    EXPECT_EQ(providers.recordCount(), 0);
}
