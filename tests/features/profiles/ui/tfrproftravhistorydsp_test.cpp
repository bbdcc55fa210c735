/*
 * Tests the travel history tab of a profile, from its two static rules (code lists and rounding of
 * averages) up to whole queries with totals, the jump to a res card and the custom query dialog.
 * Seed data is written once for the suite, and the tests only read it. A tab shows nothing until
 * RunTravelHistoryQuery is called, or until the custom query dialog is confirmed, which runs the
 * query itself. Filters are held both in the tab and in its dialog, and the issue dates pass
 * between the two.
 */
#include "features/profiles/ui/tfrproftravhistorydsp.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "server/travelhistoryseed.h"
#include "shell/modaldriver.h"
#include "features/profiles/ui/tfmtravelhistorydsp.h"
#include "ui/tvlprofileedit.h"
#include "ui/cdslistview.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

// An empty list means no filter. With allIsEmpty set, checking everything therefore gives the same
// result as checking nothing, and only a partial choice such as 1 and 3 yields "1,3". Without it,
// a full choice is written out.
TEST(TravelHistoryRules, code_lists_from_checked_items)
{
    const QStringList codes = {"1", "2", "3"};
    const struct
    {
        const char *name;
        QList<bool> checked;
        bool allIsEmpty;
        const char *expected;
    } cases[] = {
        {"all checked sends no filter", {true, true, true}, true, ""},
        {"none checked is empty as well", {false, false, false}, true, ""},
        {"some checked", {true, false, true}, true, "1,3"},
        {"all checked where all counts", {true, true, true}, false, "1,2,3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TfrProfTravHistoryDSP::CodeList("ccTravCats", c.checked, codes, c.allIsEmpty), c.expected);
    }
    try {
        // Two check marks against three codes must throw; the first argument serves to name the
        // control in the message.
        TfrProfTravHistoryDSP::CodeList("ccInvTypes", {true, false}, codes, false);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "ccInvTypes's Count does not match length of string array used.");
    }
}

// A tie goes to the even cent: 10001 / 2 = 5000.5 gives 5000, 10003 / 2 = 5001.5 gives 5002, and
// -5000.5 gives -5000. 10002 / 3 is exact. A count of zero gives 0 instead of a division.
TEST(TravelHistoryRules, averages_round_half_to_even_cents)
{
    const struct
    {
        qint64 total, count, average;
    } cases[] = {{10001, 2, 5000}, {10003, 2, 5002}, {-10001, 2, -5000}, {10002, 3, 3334}, {0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(TfrProfTravHistoryDSP::AverageCents(c.total, c.count), c.average);
    }
}

class TravelHistoryTab : public ProfileTabFixture
{
protected:
    // Runs once for all tests of the class, so a test that changed these rows would affect those
    // after it.
    static void SetUpTestSuite()
    {
        ProfileTabFixture::SetUpTestSuite();
        seedTravelHistory([](const QString &sql) { run(sql); });
        // Two clients of two bookings each: 10001 and 10003 cents in all.
        for (const auto &[client, second] : {std::pair{110, 5001}, {111, 5003}}) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'I', 'Average %1', 1)").arg(client));
            // The client number doubles as the invoice number, which is why the bookings below use
            // it as their invoice link.
            run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                               "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) "
                               "values (%1, '2026-02-01', %1, 0, 'S', %1, 'O', 1)").arg(client));
            for (const auto &[booking, fare] : {std::pair{client * 10, 5000}, {client * 10 + 1, second}})
                run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
                                   "SUBMITTO_LINKCODE, AGENCY_LINKNO) values (%1, %2, 601, %3, 0, 'A', 1)")
                        .arg(booking)
                        .arg(client)
                        .arg(fare));
        }
    }

    void TearDown() override
    {
        form.reset();
        ProfileTabFixture::TearDown();
    }

    // Environment is set before DoOnCreateFrame, so that it is in place while the tab sets itself
    // up. A second call destroys the earlier form.
    TfrProfTravHistoryDSP *openTab(const char *type, qint64 profileNo)
    {
        form = hostFor(type, profileNo);
        auto *frame = new TfrProfTravHistoryDSP(form.get());
        frame->Environment = &environment;
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    static bool columnShown(TfrProfTravHistoryDSP &tab, const char *caption)
    {
        for (int i = 0; i < tab.listview->VisibleColumnCount(); ++i)
            if (tab.listview->VisibleColumnCaption(i) == QLatin1String(caption))
                return true;
        return false;
    }

    // gtest builds a new fixture object for each test, so the sandbox lasts for one test. Two tabs
    // opened in the same test share it, which the commission choice test needs.
    SettingsSandbox sandbox;
    std::unique_ptr<TabHostForm> form;
};

TEST_F(TravelHistoryTab, an_individual_has_no_client_column_and_totals_leave_voided_bookings_out)
{
    TfrProfTravHistoryDSP *tab = openTab("I", 101);
    EXPECT_EQ(tab->lbCount->text(), "") << "nothing queried yet";
    // Every status, so that the voided invoice is listed too.
    for (TVLComboCheckList *statuses : {tab->TravelHistoryForm()->ccInvStatus, tab->TravelHistoryForm()->ccClientPayStatus,
                                        tab->TravelHistoryForm()->ccVendorPayStatus})
        statuses->SetAllChecked(false);
    tab->RunTravelHistoryQuery();
    EXPECT_FALSE(columnShown(*tab, "Client"));
    EXPECT_TRUE(columnShown(*tab, "Vendor"));
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 3);
    EXPECT_EQ(tab->lbCount->text(), "3");
    EXPECT_EQ(tab->lbSalesTotal->text(), "150.00") << "booking 14's voided invoice is left out";
    // The total of 150.00 divided by the count of 3 gives 50.00.
    EXPECT_EQ(tab->lbSalesAverage->text(), "50.00");
    EXPECT_EQ(tab->lbCommTotal->text(), "15.00");
    EXPECT_EQ(tab->TravelCategoryFilter(), "") << "all categories checked sends no filter";
    tab->resize(900, 300);
    // The picture is written next to the test program and is not compared with anything; the test
    // fails only if it cannot be saved.
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(tab->grab().save(folder + "/profile-travel-history-tab.png"));

    // All categories start checked, so they are cleared before one is chosen. The item at index 1
    // has the code "2", and the list changes only when the query runs again.
    tab->ccTravCats->SetAllChecked(false);
    tab->ccTravCats->SetChecked(1, true);
    EXPECT_EQ(tab->TravelCategoryFilter(), "2");
    tab->RunTravelHistoryQuery();
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 1);
}

TEST_F(TravelHistoryTab, a_vendor_has_no_vendor_column_and_an_empty_result_shows_na)
{
    TfrProfTravHistoryDSP *tab = openTab("V", 601);
    // A start date later than the seeded bookings gives an empty result. The count then reads "0",
    // unlike the blank label before the first query, and sums and averages read "N/A".
    tab->deIssueFrom->SetDate(QDate(2030, 1, 1));
    tab->RunTravelHistoryQuery();
    EXPECT_FALSE(columnShown(*tab, "Vendor"));
    EXPECT_EQ(tab->lbCount->text(), "0");
    for (QLabel *label : {tab->lbSalesTotal, tab->lbSalesAverage, tab->lbCommTotal, tab->lbCommAverage})
        EXPECT_EQ(label->text(), "N/A");
}

// Checks the rounding rule through query and label. Client 110 would show 50.01 if halves were
// rounded up, and client 111 would show 50.01 if they were cut off.
TEST_F(TravelHistoryTab, averages_are_rounded_half_to_even_cents)
{
    for (const auto &[client, average] : {std::pair{110, "50.00"}, {111, "50.02"}}) {
        SCOPED_TRACE(client);
        TfrProfTravHistoryDSP *tab = openTab("I", client);
        tab->RunTravelHistoryQuery();
        EXPECT_EQ(tab->lbCount->text(), "2");
        EXPECT_EQ(tab->lbSalesAverage->text(), QString::fromLatin1(average));
    }
}

TEST_F(TravelHistoryTab, go_to_res_card_asks_the_access_check_first)
{
    TfrProfTravHistoryDSP *tab = openTab("I", 101);
    QList<qint64> opened;
    bool allowed = false;
    // The hook captures the flag by reference, so setting it to true later changes the answer
    // without a new hook.
    tab->Hooks.allowedToGoToRescard = [&allowed](qint64) { return allowed; };
    tab->Hooks.openRescard = [&opened](qint64 number) { opened << number; };
    tab->RunTravelHistoryQuery();
    DataSet &rows = *tab->GetDataSet();
    int withResCard = -1;
    int without = -1;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const bool has = !rows.valueAt(row, rows.fieldByName("RESCARDNO")).isNull();
        (has ? withResCard : without) = row;
    }
    ASSERT_GE(withResCard, 0);
    ASSERT_GE(without, 0);
    tab->listview->SelectRow(without);
    EXPECT_FALSE(tab->btnGoToResCard->isEnabled()) << "a row without a res card";
    tab->listview->SelectRow(withResCard);
    // As long as the profile window does not show its res cards, the button follows the login's
    // setting.
    EXPECT_EQ(tab->btnGoToResCard->isEnabled(), !login.DisableResCardManager());
    form->SetTabVisible(ProfileTabType::ptResCards, true); // the profile window shows its res cards
    // The button is updated when the selection changes, so the test moves to another row and back
    // to pick up the newly shown tab.
    tab->listview->SelectRow(without);
    tab->listview->SelectRow(withResCard);
    EXPECT_TRUE(tab->btnGoToResCard->isEnabled());

    RecordingMessagePresenter messages;
    tab->GoToResCardClick();
    EXPECT_EQ(messages.errors, QStringList{"You do not have permission to view this Res Card"});
    // A refusal must not only report the error but also leave the res card unopened.
    EXPECT_TRUE(opened.isEmpty());
    allowed = true;
    tab->GoToResCardClick();
    EXPECT_EQ(opened, QList<qint64>{301});
}

// The viewed profile is preset and locked in the matching edit of the dialog: client for "I",
// vendor for "V", agent for "A", and none for "O". The other edits stay enabled with the value 0.
// The second half follows filters into the dialog and back.
TEST_F(TravelHistoryTab, the_custom_query_is_tied_to_the_profile_and_narrows_the_run)
{
    const struct
    {
        const char *type;
        qint64 profileNo;
        bool clientFixed, agentFixed, vendorFixed;
    } roles[] = {{"I", 101, true, false, false}, {"V", 601, false, false, true}, {"A", 501, false, true, false},
                 {"O", 101, false, false, false}};
    for (const auto &role : roles) {
        SCOPED_TRACE(role.type);
        TfrProfTravHistoryDSP *tab = openTab(role.type, role.profileNo);
        TfmTravelHistoryDSP *dialog = tab->TravelHistoryForm();
        const std::pair<TVLProfileEdit *, bool> edits[] = {
            {dialog->edClient, role.clientFixed}, {dialog->cbAgent, role.agentFixed}, {dialog->edVendor, role.vendorFixed}};
        // Checked as first opened and again after ResetFields, because a reset that cleared the
        // locked edit would let the query leave the profile.
        for (bool reset : {false, true}) {
            if (reset)
                dialog->ResetFields(); // keeps the viewed profile
            for (const auto &[edit, fixed] : edits) {
                SCOPED_TRACE(edit->objectName().toStdString() + (reset ? " after Reset" : ""));
                EXPECT_EQ(edit->isEnabled(), !fixed);
                EXPECT_EQ(edit->Value(), fixed ? role.profileNo : 0);
            }
        }
    }

    TfrProfTravHistoryDSP *tab = openTab("I", 101);
    EXPECT_TRUE(tab->btnHistoryCustomQuery->isEnabled());
    TfmTravelHistoryDSP *dialog = tab->TravelHistoryForm();
    for (TVLComboCheckList *statuses : {dialog->ccInvStatus, dialog->ccClientPayStatus, dialog->ccVendorPayStatus}) {
        EXPECT_EQ(statuses->CheckedCount(), 1) << "only Not Voided at first";
        EXPECT_TRUE(statuses->GetChecked(3));
    }
    tab->RunTravelHistoryQuery();
    EXPECT_EQ(tab->GetDataSet()->recordCount(), 2) << "the voided invoice is not listed by default";

    // The quick filters go into the dialog; its issue dates come back into the tab.
    tab->deIssueFrom->SetDate(QDate(2026, 2, 1));
    // The handler runs inside the click below. It sees the tab's start date, then sets a
    // confirmation number and an end date of its own.
    whenModal<TfmTravelHistoryDSP>([](TfmTravelHistoryDSP *shown) {
        EXPECT_EQ(shown->deIssueFrom->Date(), QDate(2026, 2, 1));
        shown->edConfirmNo->setText("INN22");
        shown->deIssueTo->SetDate(QDate(2026, 12, 31));
        shown->btnOk->click();
    });
    tab->btnHistoryCustomQuery->click();
    EXPECT_EQ(tab->deIssueTo->Date(), QDate(2026, 12, 31));
    // The single row appears without a call to RunTravelHistoryQuery, so confirming the dialog ran
    // the query.
    ASSERT_EQ(tab->GetDataSet()->recordCount(), 1);
    EXPECT_EQ(tab->GetDataSet()->fieldByName("CONFIRMNO").asString(), "INN22");

    // A typed agent that names nobody keeps the dialog open.
    RecordingMessagePresenter messages;
    whenModal<TfmTravelHistoryDSP>([&messages](TfmTravelHistoryDSP *shown) {
        shown->cbAgent->SetText("Nobody Such"); // typed, not picked
        shown->btnOk->click();
        EXPECT_TRUE(shown->isVisible());
        // Since OK does not close the dialog here, it must be cancelled, or the click that opened
        // it would not return.
        shown->btnCancel->click();
    });
    tab->btnHistoryCustomQuery->click();
    EXPECT_TRUE(messages.errors.contains("No Matching Agent Profiles Found.")) << messages.errors.join('|').toStdString();
}

TEST_F(TravelHistoryTab, the_commission_totals_choice_is_kept_per_user)
{
    TfrProfTravHistoryDSP *tab = openTab("I", 101);
    EXPECT_FALSE(tab->chkHideComm->isChecked());
    EXPECT_FALSE(tab->lbCommTotal->isHidden());
    tab->chkHideComm->setChecked(true);
    EXPECT_TRUE(tab->lbCommTotal->isHidden());
    EXPECT_TRUE(tab->lbCommAverage->isHidden());
    // Called explicitly so that the choice is saved before the next openTab destroys this form and
    // builds a tab that reads it back.
    tab->DoOnDestroyFrame();

    tab = openTab("I", 101);
    EXPECT_TRUE(tab->chkHideComm->isChecked()) << "restored";
    EXPECT_TRUE(tab->lbCommCaption->isHidden());
}
