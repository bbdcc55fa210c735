// The administrator keeps a batch of reminders under Global Defaults > Res Card Defaults > Batch Reminder
// Settings, and the agent turns it into reminders from the client's res card with its Batched Reminder button.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace journey;

namespace {

// Creates one batch holding one reminder template as the administrator, then logs in as the agent
// and runs the batch from a res card. The batch name finds the batch in the lists and in the
// database, and the template's remarks identify the reminder made from it. Dialogs are driven by
// handlers registered with whenDialog before the click that opens them, nested in the order in
// which the windows open. What a handler learns is kept in local flags and checked after the
// window has gone.
const QString BatchName = QStringLiteral("Final payment");
const QString TemplateRemarks = QStringLiteral("Collect the final payment");

} // namespace

TEST_F(Journey, the_administrator_sets_up_a_reminder_batch_and_the_agent_runs_it_from_the_res_card)
{
    {
        // The administrator's session lives in this block, so it ends before the agent logs in
        // below.
        Day day;
        bool listed = false;
        // The handler has to be waiting before the menu choice further down opens the list, and
        // each inner one before the button that opens its window.
        whenDialog(QStringLiteral("TfmBatchList"), [&](QWidget *list) {
            whenDialog(QStringLiteral("TfmRemBatchSetup"), [&](QWidget *setup) {
                // OK with a blank name is refused and the window stays.
                click(child<QAbstractButton>(setup, QStringLiteral("btnOk")));
                EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Batch Reminder Name cannot be blank.")));
                EXPECT_TRUE(setup->isVisible());
                typeInto(child<QLineEdit>(setup, QStringLiteral("edBatchName")), BatchName);
                typeInto(child<QLineEdit>(setup, QStringLiteral("edDescription")), QStringLiteral("A week ahead"));
                whenDialog(QStringLiteral("TfmBatchReminderDesign"), [&](QWidget *design) {
                    chooseItem(child<QComboBox>(design, QStringLiteral("cbLoginName")), QStringLiteral("<Current User>"));
                    chooseItem(child<QComboBox>(design, QStringLiteral("teEventTime")), QStringLiteral("9:00 AM"));
                    // The 7 entered here comes back in the setup window as "Current Date plus 7
                    // days".
                    typeInto(child<QLineEdit>(design, QStringLiteral("edNumDays")), QStringLiteral("7"));
                    typeInto(child<QPlainTextEdit>(design, QStringLiteral("mmDetails")), TemplateRemarks);
                    screenshot(design, QStringLiteral("batch_reminder_design"));
                    click(child<QAbstractButton>(design, QStringLiteral("btnOk")));
                });
                click(child<QAbstractButton>(setup, QStringLiteral("btnAdd")));
                auto *templates = child<QTableWidget>(setup, QStringLiteral("sReminders"));
                EXPECT_GE(waitForRow(templates, TemplateRemarks), 0);
                EXPECT_GE(rowHolding(templates, QStringLiteral("Current Date plus 7 days")), 0);
                screenshot(setup, QStringLiteral("batch_reminder_setup"));
                click(child<QAbstractButton>(setup, QStringLiteral("btnOk")));
            });
            click(child<QAbstractButton>(list, QStringLiteral("btnAdd")));
            // Read while the list is still open; the flag carries the answer out of the handler,
            // and it stays false if the handler does not get this far.
            listed = waitForRow(child<QTableWidget>(list, QStringLiteral("sBatches")), BatchName) >= 0;
            screenshot(list, QStringLiteral("batch_reminder_list"));
            click(child<QAbstractButton>(list, QStringLiteral("btnClose")));
        });
        choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults"),
                           QStringLiteral("Batch Reminder Settings")});
        ASSERT_TRUE(waitForGone(QStringLiteral("TfmBatchList"))) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_TRUE(listed);
        // The join gives one row per reminder of the batch, so 1 means that one batch with one
        // reminder was stored. A batch saved twice or a second template would raise the count.
        EXPECT_EQ(value(QStringLiteral("select count(*) from BATCH B join DIALOG D on D.BATCH_LINKNO = B.BATCHNO "
                                       "where B.NAME = :NAME and D.DIALOGID = 1000000"),
                        {{QStringLiteral("NAME"), BatchName}})
                      .toInt(),
                  1);
    }

    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Activities"));
    QWidget *activities = waitForShown(QStringLiteral("frResActivity"));
    ASSERT_NE(activities, nullptr);
    auto *batched = child<QAbstractButton>(activities, QStringLiteral("btnBatchRem"));
    ASSERT_TRUE(waitUntil([batched] { return batched->isEnabled(); })) << "the program supplies the batches";

    // The answer is prepared before the wizard's Run button brings up the question.
    day.messages.answerWith(QStringLiteral("Create reminders?"), QMessageBox::Yes);
    bool offered = false;
    whenDialog(QStringLiteral("fmOpenRemBatch"), [&](QWidget *chooser) {
        auto *batches = child<QTableWidget>(chooser, QStringLiteral("sBatches"));
        const int row = waitForRow(batches, BatchName);
        offered = row >= 0;
        clickRow(batches, row);
        // Registered before the chooser's button is clicked, since that click opens the wizard.
        whenDialog(QStringLiteral("fmRemBatchWizard"), [&](QWidget *wizard) {
            EXPECT_GE(waitForRow(child<QTableWidget>(wizard, QStringLiteral("sReminders")), TemplateRemarks), 0);
            auto *calendar = child<QCheckBox>(wizard, QStringLiteral("ckSendToCalendar"));
            // A click toggles the box, so it is clicked only when ticked; either way the run
            // leaves the calendar out.
            if (calendar->isChecked()) {
                click(calendar);
            }
            click(child<QAbstractButton>(wizard, QStringLiteral("btnRun")));
        });
        click(child<QAbstractButton>(chooser, QStringLiteral("Button1")));
    });
    click(batched);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmRemBatchWizard"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(offered);
    // REMARKS is cast to varchar so that it can be compared with the bound text; the 25 characters
    // of the template's remarks fit well within the 100.
    const QList<QVariantList> made =
        rows(QStringLiteral("select A.USERNAME, A.RESCARD_LINKNO from ACTIVITY A where A.ACTTYPE_LINKNO = 0 and "
                            "cast(A.REMARKS as varchar(100)) = :REMARKS"),
             {{QStringLiteral("REMARKS"), TemplateRemarks}});
    // One template run once for one res card makes one reminder.
    ASSERT_EQ(made.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(made[0][0].toString(), AgentLogin) << "\"<Current User>\" is whoever runs the batch";
    // The reminder is linked to a res card; a null link would read as 0 and fail.
    EXPECT_GT(made[0][1].toLongLong(), 0);
}
