/*
 * Runs the Res Cards tab of the manager window against seeded data, from the quick filters through
 * the level-2 and level-3 forms to deleting, opening and creating res cards. The fixture registers
 * the filter tabs, gives the login its rights and replaces the res card windows by callbacks that
 * note the numbers they receive. A test first adjusts login or data, then calls openRescards, then
 * usually findTrip to get rows, and finally looks at the dataset, the recorded messages and those
 * numbers. One separate test without window or database covers the texts and rounding of result
 * columns.
 */
#include "features/profiles/ui/profilemanagerfixture.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"

#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/rescards/client/tdmrescardmanagerclient.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/rescards/ui/tfmrescardqueryl2.h"
#include "features/rescards/ui/tfmresqueryl3.h"
#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/rescards/ui/tfrproffilterrescard.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "features/rescards/ui/tfrrescardquerylevel1.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/stringfuncs.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

/**
 * The Res Cards tab of the manager window over the profile manager's
 * agency: res card 500 "Rome" of profile 13, agent profile 20, and res card
 * windows that only record what the manager asked of them.
 */
class RescardManagerFixture : public ProfileManagerFixture
{
protected:
    // As the program's start-up: the manager's columns take their types from the registered tables.
    static void SetUpTestSuite()
    {
        ProfileManagerFixture::SetUpTestSuite();
        RegisterRescardsClient();
        // The level-2 and level-3 dialogs' tabs, as the profiles and res cards features register them.
        RegisterProfileGeneralInfoFilterTab();
        RegisterResCardFilterTab();
    }

    // The tab's sources have to be complete before a window is opened, because openWindow builds
    // the manager from them. That is why tests call openRescards themselves, after changing the
    // login or the data.
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        seedManagerProfile(20, "A", "Agent, Alice", "null, 'Alice', 'Agent', null");
        // Grants read, write and delete. The test of the delete right takes the last one away
        // again before it opens the window.
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        profileLookup = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        RescardManagerSources rescards;
        rescards.login = &login;
        rescards.globalSettings = &globalSettings;
        rescards.profileLookup = profileLookup.get();
        sources.rescards = TfrRescardManager::Tab(rescards);
        // Installed for the whole class and not for one frame. The functions capture this fixture,
        // so they must not outlive it; TearDown takes them out again.
        TfrRescardManager::SetRescardWindows({[this](qint64 rescardNo) { opened << rescardNo; },
                                              [this](qint64 profileNo) {
                                                  created << profileNo;
                                                  // Reports the window as opened, which makes
                                                  // CreateRescardForProfile return true in the credit
                                                  // limit test.
                                                  return true;
                                              },
                                              [this](qint64 rescardNo) { closed << rescardNo; }});
    }

    // The callbacks go first, then the window, then the profile lookup to which the manager holds
    // a plain pointer. The SQL comes before the base class's TearDown because it still needs the
    // database.
    void TearDown() override
    {
        TfrRescardManager::SetRescardWindows({});
        window.reset();
        profileLookup.reset();
        // Undoes what the delete and credit limit tests write, so that neither an activity nor a
        // limit carries over into the next test.
        run(QStringLiteral("delete from ACTIVITY"));
        run(QStringLiteral("update PROFILE set CREDITLIMIT = null, UNAPPLIEDBALANCE = null"));
        ProfileManagerFixture::TearDown();
    }

    // Opens the window, brings the res card manager to the front and returns its frame;
    // rescardFrame and rcLevel1 read from that window, so they can be used only after this.
    TfrRescardManager &openRescards()
    {
        openWindow();
        window->SetActiveManager(TManager::mResCard);
        return rescardFrame();
    }

    TfrRescardManager &rescardFrame() { return *qobject_cast<TfrRescardManager *>(window->RescardManager()); }

    TfrResCardQueryLevel1 &rcLevel1()
    {
        return *static_cast<TfrResCardQueryLevel1 *>(rescardFrame().QueryFrameLevel1());
    }

    // Filters by trip name in the first quick filter and runs the query at once. The field is
    // chosen before the text because that choice decides which edit is in use.
    void findTrip(const QString &trip)
    {
        rcLevel1().cbResField1->setCurrentIndex(TfrResCardQueryLevel1::fTripName);
        rcLevel1().edResFilter1->setText(trip);
        // Stops the delayed quick query, so that the query runs here, once, and not again later in
        // the middle of a test.
        window->tmQuickQuery->stop();
        window->RefreshView();
    }

    std::unique_ptr<TdmSelectProfileClient> profileLookup;
    QList<qint64> opened;
    QList<qint64> created;
    QList<qint64> closed;
};

TEST_F(RescardManagerFixture, the_res_cards_tab_shows_with_its_level_one_frame)
{
    // Status 1 is stored so that the check at the end can tell the stored number from its text,
    // "Departed".
    run(QStringLiteral("update RESCARD set STATUS = 1 where RESCARDNO = 500"));
    TfrRescardManager &frame = openRescards();
    EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabResCards)));
    EXPECT_EQ(window->pcMain->currentWidget(), window->tabResCards);
    EXPECT_EQ(frame.lblHeader->text(), QStringLiteral("Res Cards"));
    EXPECT_EQ(rcLevel1().cbResField1->count(), 13);
    EXPECT_EQ(rcLevel1().cbResField1->currentText(), QStringLiteral("Agent Name"));
    EXPECT_EQ(rcLevel1().cbResField2->currentText(), QStringLiteral("Status"));
    findTrip(QStringLiteral("Rome"));
    // Fatal, since the lines after it use the dataset.
    ASSERT_TRUE(frame.CurrentDataSet() && frame.CurrentDataSet()->isActive());
    EXPECT_EQ(frame.CurrentDataSet()->recordCount(), 1);
    EXPECT_EQ(frame.CurrentDataSet()->fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Departed"));
    saveScreenshot(window.get(), QStringLiteral("rescard-manager-tab"));
}

// Both quick filters are set to the record number with different ranges. Level 2 has only one such
// criterion, so the first range, 100 to 200, must win and 300 to 400 must be dropped.
TEST_F(RescardManagerFixture, a_record_number_range_reaches_level_two_and_a_repeated_field_is_taken_once)
{
    openRescards();
    TfrResCardQueryLevel1 &l1 = rcLevel1();
    l1.cbResField1->setCurrentIndex(TfrResCardQueryLevel1::fRecordNumber);
    l1.neFrom1->setText(QStringLiteral("100"));
    l1.neTo1->setText(QStringLiteral("200"));
    l1.cbResField2->setCurrentIndex(TfrResCardQueryLevel1::fRecordNumber);
    l1.neFrom2->setText(QStringLiteral("300"));
    l1.neTo2->setText(QStringLiteral("400"));
    // A range travels as one string: each end is followed by a tab, and a carriage return
    // separates the two, so 100 and 200 become "100\t\r200\t".
    EXPECT_EQ(l1.FieldValue1(), QStringLiteral("100\t\r200\t"));
    EXPECT_TRUE(l1.neFrom1->isVisible());
    EXPECT_FALSE(l1.edAgent1->isVisible());

    auto *form = qobject_cast<TfmResCardQueryL2 *>(rescardFrame().GetQueryFormLevel2());
    ASSERT_NE(form, nullptr);
    form->DecodeLevel1Query(l1.FieldName1(), l1.FieldValue1(), l1.FieldName2(), l1.FieldValue2());
    EXPECT_EQ(form->frProfFilterResCard1()->neResCardRecNoFrom->text(), QStringLiteral("100"));
    EXPECT_EQ(form->frProfFilterResCard1()->neResCardRecNoTo->text(), QStringLiteral("200"));

    // Other choices land on their own criteria.
    form->DecodeLevel1Query(QStringLiteral("Status"), QStringLiteral("Departed"), QStringLiteral("Trip Name"),
                            QStringLiteral("Rome"));
    EXPECT_EQ(form->frProfFilterResCard1()->cbStatus->currentText(), QStringLiteral("Departed"));
    EXPECT_EQ(form->frProfFilterResCard1()->edTripName->text(), QStringLiteral("Rome"));
    // The range of the first call is gone, so decoding starts from a cleared form and doesn't add
    // to what was there.
    EXPECT_TRUE(form->frProfFilterResCard1()->neResCardRecNoFrom->text().isEmpty());
}

// Saves the two quick filters as a view, deletes the chosen client from the database, resets the
// filters and reads them back. The missing client costs one message and its own value, nothing
// else.
TEST_F(RescardManagerFixture, a_saved_view_brings_back_both_criteria_and_tells_of_a_vanished_profile)
{
    seedManagerProfile(21, "C", "Gone Ltd", "null, 'Gus', 'Gone', null");
    TfrRescardManager &frame = openRescards();
    TfrResCardQueryLevel1 &l1 = rcLevel1();
    l1.cbResField1->setCurrentIndex(TfrResCardQueryLevel1::fClient);
    l1.edClient1->SetProfileNo(21);
    l1.cbResField2->setCurrentIndex(TfrResCardQueryLevel1::fRegion);
    // Region is chosen and at once replaced, so the view must hold the last choice and its range.
    l1.cbResField2->setCurrentIndex(TfrResCardQueryLevel1::fRecordNumber);
    l1.neFrom2->setText(QStringLiteral("100"));
    l1.neTo2->setText(QStringLiteral("200"));

    // The view is built by hand from the top down: its main record, a dialog record, then the
    // control rows. The dialog is posted before its DIALOGNO is read, because the control rows are
    // written under that number.
    views->NewView(false);
    DataSet &main = views->GetMainQueryDataset();
    main.fieldByName("TITLE").setAsString(QStringLiteral("Res card quick filter"));
    main.fieldByName("TYPEID").setAsInteger(100);
    main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
    main.post();
    DataSet &dialogs = views->cdsDialogs();
    dialogs.append();
    dialogs.fieldByName("MANAGERID").setAsInteger(2);
    dialogs.fieldByName("DIALOGID").setAsInteger(2001);
    dialogs.post();
    frame.WriteLevel1Controls(views->cdsControls(), dialogs.fieldByName("DIALOGNO").asLargeInt());
    views->LoadView(views->SaveViews(QStringLiteral("Views")));
    // Deleted only now, after saving, so that the view refers to a profile that did exist when it
    // was stored.
    run(QStringLiteral("delete from PROFILE where PROFILENO = 21"));

    // Puts the fields back to their defaults; the assertion after it makes sure that what is seen
    // later comes from the view and not from the earlier input.
    l1.btnResetFilters->click();
    ASSERT_EQ(l1.cbResField1->currentIndex(), TfrResCardQueryLevel1::fAgentName);
    // Drops messages given so far, so the single expected one belongs to ReadLevel1Controls.
    messages.informations.clear();
    DataSet &rows = views->cdsControls();
    rows.first();
    frame.ReadLevel1Controls(rows);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Invalid Profile Number")});
    EXPECT_EQ(l1.cbResField1->currentIndex(), TfrResCardQueryLevel1::fClient);
    EXPECT_EQ(l1.cbResField2->currentIndex(), TfrResCardQueryLevel1::fRecordNumber);
    EXPECT_EQ(l1.FieldValue2(), QStringLiteral("100\t\r200\t"));
    // The field stays on Client while the value is empty, which leaves the user where a new client
    // can be entered.
    EXPECT_TRUE(l1.FieldValue1().isEmpty());
}

// A typed name that fits no client must end in an error. If it were ignored, the query would run
// without the criterion and show more than was asked for.
TEST_F(RescardManagerFixture, an_unresolved_client_stops_the_level_one_query)
{
    openRescards();
    rcLevel1().cbResField1->setCurrentIndex(TfrResCardQueryLevel1::fClient);
    rcLevel1().edClient1->SetText(QStringLiteral("Nobody"));
    messages.errors.clear();
    window->tmQuickQuery->stop();
    window->RefreshView();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("No Matching Client Profiles Found.")});
}

// The flag and the default agent are set before the window opens, since the quick filters are
// already fixed when it appears. Agent 20 must then hold at three levels, each also after a reset.
TEST_F(RescardManagerFixture, a_user_kept_to_his_own_res_cards_sees_his_agent_fixed)
{
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnResCardsOnly, true);
    login.SetDefAgentProfile_LinkNo(20);
    // A precondition: unless the login really yields one single agent, the checks below would test
    // something else.
    ASSERT_EQ(login.SingleAgentAllowedValue(), 20);
    openRescards();
    TfrResCardQueryLevel1 &l1 = rcLevel1();
    // The first pass sees the state on opening, the second the state after another field was
    // chosen and Reset clicked.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(l1.cbResField1->currentIndex(), TfrResCardQueryLevel1::fAgentName);
        EXPECT_TRUE(l1.edAgent1->isVisible());
        EXPECT_FALSE(l1.edAgent1->isEnabled());
        EXPECT_EQ(l1.edAgent1->Value(), 20);
        EXPECT_EQ(l1.FieldValue1(), QStringLiteral("20"));
        // Another field chosen, then Reset: the own agent comes back.
        l1.cbResField1->setCurrentIndex(TfrResCardQueryLevel1::fTripName);
        l1.btnResetFilters->click();
    }

    // The level-2 and level-3 forms keep the agent fixed too, after a reset as well.
    auto *level2 = qobject_cast<TfmResCardQueryL2 *>(rescardFrame().GetQueryFormLevel2());
    ASSERT_NE(level2, nullptr);
    level2->btnReset->click();
    EXPECT_EQ(level2->frProfFilterResCard1()->cbAgent->Value(), 20);
    EXPECT_FALSE(level2->frProfFilterResCard1()->cbAgent->isEnabled());
    auto *level3 = qobject_cast<TfmResQueryL3 *>(rescardFrame().GetQueryFormLevel3());
    ASSERT_NE(level3, nullptr);
    level3->btnReset->click();
    TfrL3ProfFilterResCard &l3 = *level3->frL3ProfFilterResCard1();
    // Level 3 has an operator besides the value, so that is expected to be preset and locked too.
    EXPECT_EQ(l3.fbAgent->GetFieldOp(), foEqual);
    EXPECT_FALSE(l3.fbAgent->isEnabled());
    EXPECT_EQ(l3.cbAgent->Value(), 20);
    EXPECT_TRUE(l3.AlwaysInclude());
}

// Two res cards are deleted together and one is refused: 500 has an activity, 501 has none. The
// refusal of one must not stop the other, and the closing message counts 1 of 2.
TEST_F(RescardManagerFixture, deleting_keeps_a_res_card_the_server_refuses)
{
    run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) "
                       "values (501, 12, 'Rome', 1)"));
    run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) "
                       "values (900, 13, 500, 1)"));
    TfrRescardManager &frame = openRescards();
    findTrip(QStringLiteral("Rome"));
    ASSERT_EQ(frame.CurrentDataSet()->recordCount(), 2);
    frame.SelectAll();
    // The presenter gives this answer to questions, so it is set before the delete action is
    // triggered; it still applies to the second deletion further down.
    messages.answer = QMessageBox::Yes;
    frame.miDelete->trigger();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete 2 Res Card(s)?")});
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral(
                  "Activities exist for this Res Card. Delete those Activities before deleting this Res Card.")});
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("1 of 2 Res Cards were deleted.")});
    // The window callback is called for both res cards, including the one the server then refuses
    // to delete.
    EXPECT_EQ(closed.size(), 2);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from RESCARD where RESCARDNO = 500")), 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from RESCARD where RESCARDNO = 501")), 0);

    // Without the activity it goes, with no closing box for a single res card.
    run(QStringLiteral("delete from ACTIVITY"));
    // A new query is needed because the earlier rows were read before the deletion; it must now
    // find only 500.
    findTrip(QStringLiteral("Rome"));
    ASSERT_EQ(frame.CurrentDataSet()->recordCount(), 1);
    messages.errors.clear();
    messages.informations.clear();
    frame.miDelete->trigger();
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from RESCARD where RESCARDNO = 500")), 0);
}

// Follows the New button through three states: without a query it gives a message, on a client's
// row it passes the profile number 13, and on a vendor's row it creates nothing. Modify passes the
// number of the res card, 500, instead.
TEST_F(RescardManagerFixture, new_res_card_takes_the_client_of_the_row_in_front_and_open_takes_the_res_card)
{
    TfrRescardManager &frame = openRescards();
    messages.informations.clear();
    window->btnNewResCard->click();
    ASSERT_EQ(messages.informations.size(), 1);
    // Only the end of the message is compared, which leaves its beginning, before " has no active
    // query", open.
    EXPECT_TRUE(messages.informations.first().endsWith(
        QStringLiteral(" has no active query. You must first run a query that return record results.")));
    EXPECT_TRUE(created.isEmpty());

    findTrip(QStringLiteral("Rome"));
    window->btnNewResCard->click();
    EXPECT_EQ(created, QList<qint64>{13});
    frame.miModify->trigger();
    EXPECT_EQ(opened, QList<qint64>{500});

    // A vendor's row gives no res card.
    run(QStringLiteral("update PROFILE set PROFILETYPE_LINKCODE = 'V' where PROFILENO = 13"));
    // Runs the query again so that the row in front carries the changed profile type.
    findTrip(QStringLiteral("Rome"));
    created.clear();
    window->btnNewResCard->click();
    EXPECT_TRUE(created.isEmpty());
}

// The right is checked before the question is asked: the user gets the refusal alone, no
// confirmation, and the row stays in the table.
TEST_F(RescardManagerFixture, deleting_needs_the_delete_right)
{
    login.SetAccess(TLoginSecurity::AccessKind::ResCard, TSecAccessType::atRead | TSecAccessType::atWrite);
    TfrRescardManager &frame = openRescards();
    findTrip(QStringLiteral("Rome"));
    frame.miDelete->trigger();
    EXPECT_EQ(messages.informations,
              QStringList{QStringLiteral("You do not have adequate rights to delete this record.")});
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from RESCARD where RESCARDNO = 500")), 1);
}

// Stores totals as whole hundredths and expects amounts: 100050 becomes 1000.50 and 123456 becomes
// 1234.56. RESTOTAL is not written here; with one reservation it has to equal that reservation's
// CALCTOTALFARE.
TEST_F(RescardManagerFixture, a_reservation_total_and_the_res_card_total_show_their_hundredths_as_amounts)
{
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, "
                       "CALCTOTALBASE, CALCTOTALFARE, AGENCY_LINKNO) values (700, 500, 2, 100050, 123456, 1)"));
    TfrRescardManager &frame = openRescards();
    TColList &columns = *frame.ColumnList();
    // The columns are marked as selected before the query runs, because the statement fetches what
    // the column list selects at that time.
    for (const auto &[table, field] : {std::pair{"RESCARDRESERVATION", "CALCTOTALFARE"},
                                       std::pair{"RESCARDRESERVATION", "CALCTOTALBASE"},
                                       std::pair{"RESCARD", "RESTOTAL"}}) {
        TColItem *column = columns.ColByTableFieldName(QLatin1String(table), QLatin1String(field));
        ASSERT_NE(column, nullptr) << field;
        column->ColState = cisVisibleToUserAndSelected;
    }
    findTrip(QStringLiteral("Rome"));
    DataSet *shown = frame.CurrentDataSet();
    ASSERT_TRUE(shown && shown->isActive());
    ASSERT_EQ(shown->recordCount(), 1);
    // The amount is compared as a number, where 1000.5 is enough, and the text separately, where
    // the thousands separator and both decimals must appear.
    const struct
    {
        const char *field, *amount, *text;
    } amounts[] = {{"CALCTOTALFARE", "1234.56", "1,234.56"},
                   {"CALCTOTALBASE", "1000.5", "1,000.50"},
                   {"RESTOTAL", "1234.56", "1,234.56"}};
    for (const auto &a : amounts) {
        const Field &amount = shown->fieldByName(QLatin1String(a.field));
        EXPECT_TRUE(amount.isMoney()) << a.field;
        EXPECT_EQ(amount.asAmount(), Currency::fromString(QLatin1String(a.amount))) << a.field;
        EXPECT_EQ(amount.displayText(), QLatin1String(a.text)) << a.field;
    }
    // This fixture's TearDown clears activities and the credit columns but not reservations, so
    // the test removes its own row.
    run(QStringLiteral("delete from RESCARDRESERVATION"));
}

TEST(RescardManagerTexts, result_columns_show_their_words_and_amounts)
{
    using C = TdmRescardManagerClient;
    // A number without a word is shown as it is, so "7" stays "7", and an empty value stays empty.
    const struct
    {
        const char *stored;
        const char *shown;
    } statuses[] = {{"0", "Active"}, {"1", "Departed"}, {"2", "Cancelled"}, {"7", "7"}, {"", ""}};
    for (const auto &s : statuses)
        EXPECT_EQ(C::StatusText(QLatin1String(s.stored)), QLatin1String(s.shown)) << s.stored;
    // Differs from StatusText on unknown values: 4 gives an empty text and not the number, and so
    // does a null value.
    const struct
    {
        QVariant stored;
        const char *shown;
    } bookings[] = {{1, "Quoted"}, {2, "Confirmed"}, {3, "Cancelled"}, {4, ""}, {QVariant(), ""}};
    for (const auto &b : bookings)
        EXPECT_EQ(C::BookingStatusText(b.stored), QLatin1String(b.shown)) << b.stored.toString().toStdString();
    // Fractions of a hundredth are rounded to the nearest whole one, and a half goes to the even
    // neighbour: 2.5 gives 2 and shows 0.02, 3.5 gives 4 and shows 0.04, -2.5 gives -2. Above the
    // half, 0.51 goes up to 1, shown as 0.01.
    const struct
    {
        const char *hundredths;
        const char *shown;
    } amounts[] = {{"123456", "1,234.56"}, {"2.5", "0.02"}, {"3.5", "0.04"}, {"-2.5", "-0.02"}, {"0.51", "0.01"}};
    for (const auto &a : amounts)
        EXPECT_EQ(StringFuncs::FormatCents(C::WholeHundredths(Currency::fromString(QLatin1String(a.hundredths)))),
                  QLatin1String(a.shown))
            << a.hundredths;
}

// Checks the boundary of the credit limit question and both answers to it. No must create nothing,
// and Yes must go on to create the res card.
TEST_F(RescardManagerFixture, a_new_res_card_asks_only_when_the_profile_is_over_its_credit_limit)
{
    settingsValues.values.creditLimitPrompting = true;
    // A limit of 0 means none, so a balance of 5000 raises no question. With a limit of 10000 a
    // balance of exactly 10000 still passes, and 10001 is the first to ask.
    const struct
    {
        qint64 limit;
        qint64 balance;
        bool asked;
    } cases[] = {{0, 5000, false}, {10000, 10000, false}, {10000, 10001, true}};
    TfrRescardManager &frame = openRescards();
    for (const auto &c : cases) {
        // The open balance counts an unapplied balance below zero as owed.
        run(QStringLiteral("update PROFILE set CREDITLIMIT = %1, UNAPPLIEDBALANCE = %2 where PROFILENO = 10")
                .arg(c.limit)
                .arg(-c.balance));
        messages.questions.clear();
        created.clear();
        // With No as the answer the return value tells the cases apart: it is false where the
        // question came up and true where it didn't.
        messages.answer = QMessageBox::No;
        const bool opened = frame.CreateRescardForProfile(10);
        EXPECT_EQ(!messages.questions.isEmpty(), c.asked) << c.limit << " " << c.balance;
        EXPECT_EQ(opened, !c.asked);
        if (c.asked) {
            EXPECT_EQ(messages.questions.first(), TfrRescardManager::CreditLimitQuestion);
            messages.answer = QMessageBox::Yes;
            EXPECT_TRUE(frame.CreateRescardForProfile(10));
            // Exactly one entry, because the list was cleared for this case and the attempt
            // answered with No added nothing.
            EXPECT_EQ(created, QList<qint64>{10});
        }
    }
}
