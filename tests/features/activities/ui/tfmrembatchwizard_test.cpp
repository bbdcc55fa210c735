#include "features/activities/ui/tfmrembatchwizard.h"

#include "features/activities/client/batchreminders.h"
#include "features/activities/ui/activitieswindowsregistration.h"
#include "features/activities/ui/tfmbatchreminderinstance.h"
#include "features/activities/ui/tfmopenrembatch.h"
#include "features/activities/ui/tfrresactivity.h"
#include "data/agencysettingscache.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/cdslistview.h"
#include "platform/timezoneutils.h"
#include "features/rescards/ui/rescardwindowfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/veloredits.h"
#include "util/stringfuncs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

/// Batches kept in memory.
class MemoryBatchStore final : public BatchReminderStore
{
public:
    // The instance replaced here is put back by the destructor, so overlapping stores have to be
    // destroyed in reverse order of creation.
    MemoryBatchStore() : m_previous(SetInstance(this)) {}
    ~MemoryBatchStore() override { SetInstance(m_previous); }
    // Returns a copy, so whatever the wizard does to its lines cannot reach `batches`.
    std::vector<TBatchReminderBuffer> LoadBatches() override { return batches; }

    std::vector<TBatchReminderBuffer> batches;

private:
    BatchReminderStore *m_previous;
};

namespace {

// Builds a ticked template, so a line that ends up unticked was unticked by the wizard. plusMinus
// 1 counts days before the base date and 0 counts days after it: (StartDate, 1, 30) on 15 March
// 2023 gives 13 February, and (Today, 0, 1) on 10 June gives 11 June.
TReminderBuffer batchTemplate(const char *subject, TReminderBuffer::DateBase base, int plusMinus, int days)
{
    TReminderBuffer r;
    r.Selected = true;
    r.Description = QLatin1String(subject);
    r.ResDateUsing = base;
    r.DatePlusMinus = plusMinus;
    r.NumDays = days;
    // Minutes since midnight: 600 is 10:00.
    r.EventTimeMinutes = 10 * 60;
    r.LoginName = QStringLiteral("=");
    return r;
}

// Uses the same format as the program, so comparisons with grid text do not depend on one fixed
// date layout.
QString wizardDate(const QDate &date)
{
    return date.toString(StringFuncs::ShortDateFormat());
}

/// Runs `act` on the next modal dialog.
void runOnNextModal(std::function<void(QWidget *)> act)
{
    // Must be set up before the call that opens the dialog, because that call does not return
    // until the dialog closes. The zero interval makes the timer fire inside the dialog's own
    // event loop.
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped before `act` runs: `act` may open a further modal, whose event loop would
            // otherwise fire this timer again.
            timer->stop();
            // Deletion is deferred because the timer's own signal is still being handled and the
            // running lambda, with its copy of `act`, belongs to that connection.
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace

/**
 * Batch "Trip" (deposit call 30 days before the start, at 10:00, for "="; welcome-home call the day after the
 * return; a to-do the day after today) for a saved res card whose trip starts on 15 March 2023 and has no end date.
 */
class RemBatchWizardTest : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // The res card window's Activities tab as the activities feature registers it in the program.
        RegisterRescardActivitiesTab();
        // Starts from an empty table, so the row counts in the tests cover only what the wizard
        // creates.
        run("delete from ACTIVITY");
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("Europe/London"));
        for (auto kind : {TLoginSecurity::AccessKind::Reminder, TLoginSecurity::AccessKind::Note,
                          TLoginSecurity::AccessKind::Mailer})
            login.SetAccess(kind, TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        login.SetUserProfileEmail(QStringLiteral("amy@example.com"));
        login.SetExportToEmailCalendar(3);
        using Base = TReminderBuffer::DateBase;
        TBatchReminderBuffer trip;
        trip.BatchNo = 11;
        trip.BatchName = QStringLiteral("Trip");
        trip.Description = QStringLiteral("Before and after the trip");
        // The tests address these lines by index: 0 is dated from the start, 1 from the missing
        // return date, 2 from today.
        trip.Reminders = {batchTemplate("Deposit call", Base::StartDate, 1, 30),
                          batchTemplate("Welcome home", Base::ReturnDate, 0, 1),
                          batchTemplate("Send documents", Base::Today, 0, 1)};
        trip.Reminders[0].SetAlarm = true;
        trip.Reminders[2].Timeless = true;
        TBatchReminderBuffer other;
        other.BatchNo = 12;
        other.BatchName = QStringLiteral("Other");
        store.batches = {trip, other};
        m_rescardNo = savedRescard();
    }

    void TearDown() override
    {
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        RescardWindowFixture::TearDown();
    }

    // Today is pinned before any batch is chosen, since choosing one computes the dates. The empty
    // last argument is the missing return date, which leaves "Welcome home" undated.
    std::unique_ptr<TfmRemBatchWizard> wizard()
    {
        auto w = std::make_unique<TfmRemBatchWizard>(m_factory->dmDBConnection(), &login);
        w->Today = QDate(2023, 6, 10);
        w->SetRescard(Client, m_rescardNo, wizardDate(QDate(2023, 1, 2)), wizardDate(QDate(2023, 3, 15)), QString());
        return w;
    }

    // QTableWidget gives null for a cell that was never filled, so such a cell and a blank one
    // both read as an empty string.
    static QString cell(TfmRemBatchWizard &w, int row, int column)
    {
        QTableWidgetItem *item = w.sReminders->item(row, column);
        return item ? item->text() : QString();
    }

    // As a member it is installed before SetUp runs and stays so until after TearDown.
    MemoryBatchStore store;
    qint64 m_rescardNo = 0;
};

TEST_F(RemBatchWizardTest, TheChosenBatchIsDatedFromTheResCardAndRunOnAWorkingCopy)
{
    auto w = wizard();
    ASSERT_EQ(w->cbBatchName->count(), 2);
    w->ChooseBatch(0);
    EXPECT_EQ(w->cbBatchName->currentText(), QStringLiteral("Trip"));
    EXPECT_EQ(w->edDescription->text(), QStringLiteral("Before and after the trip"));
    // 15 March less 30 days; February 2023 has 28 days.
    EXPECT_EQ(cell(*w, 0, 1), wizardDate(QDate(2023, 2, 13)));
    EXPECT_EQ(cell(*w, 0, 7), QStringLiteral("AMY")); // "=" is the running login
    EXPECT_EQ(cell(*w, 1, 1), QString());
    EXPECT_EQ(cell(*w, 2, 1), wizardDate(QDate(2023, 6, 11)));
    EXPECT_EQ(cell(*w, 2, 6), QStringLiteral("Yes"));
    const std::vector<TReminderBuffer> &lines = w->Batch().Reminders;
    // The undated line loses the tick its template carried.
    EXPECT_EQ((std::vector<bool>{lines[0].Selected, lines[1].Selected, lines[2].Selected}),
              (std::vector<bool>{true, false, true}));
    // A timeless template: no calendar e-mail by the login's setting 3; the box waits for e-mail anyway.
    EXPECT_FALSE(w->EmailCalendarDefaultValue());
    EXPECT_FALSE(w->ckSendToCalendar->isChecked());
    EXPECT_FALSE(w->ckSendToCalendar->isEnabled());

    // The return-based line cannot be ticked; the others toggle.
    RecordingMessagePresenter messages;
    w->ToggleRow(1);
    EXPECT_EQ(messages.informations, QStringList{"Cannot select Reminder without a valid Reminder Date."});
    EXPECT_FALSE(w->Batch().Reminders[1].Selected);
    // Toggled twice to return to ticked, so the run below still has two lines to create.
    w->ToggleRow(0);
    EXPECT_FALSE(w->Batch().Reminders[0].Selected);
    w->ToggleRow(0);
    EXPECT_TRUE(w->Batch().Reminders[0].Selected);

    // Moving a line keeps it selected; the stored batch never changes.
    w->sReminders->setCurrentCell(2, 0);
    w->btnUpClick();
    EXPECT_EQ(w->Batch().Reminders[1].Description, QStringLiteral("Send documents"));
    EXPECT_EQ(w->sReminders->currentRow(), 1);
    EXPECT_EQ(store.batches[0].Reminders[1].Description, QStringLiteral("Welcome home"));

    messages.answer = QMessageBox::Yes;
    w->btnRunClick();
    EXPECT_EQ(messages.questions, QStringList{"Create reminders?"});
    EXPECT_TRUE(w->RanBatch());
    // Two of the three lines are ticked; the undated one creates nothing.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where RESCARD_LINKNO = %1").arg(m_rescardNo)).toInt(),
              2);
    // London is on GMT in February: 10:00 local is 10:00 UTC.
    EXPECT_EQ(value("select AD.ACTDATETIME from ACTIVITY A join ACTDATETIME AD on AD.ACTIVITY_LINKNO = A.ACTIVITYNO "
                    "where A.SUBJECT = 'Deposit call'")
                  .toDateTime(),
              QDateTime(QDate(2023, 2, 13), QTime(10, 0)));
    // The "=" of the template has been resolved to the running login by the time the row is
    // written.
    EXPECT_EQ(value("select USERNAME from ACTIVITY where SUBJECT = 'Send documents'").toString(), QStringLiteral("AMY"));
}

TEST_F(RemBatchWizardTest, ATickedLineWithoutADateStopsTheRun)
{
    auto w = wizard();
    w->ChooseBatch(0);
    RecordingMessagePresenter messages;
    // Only the text is cleared and the tick stays, which is enough for the run to treat the line
    // as undated.
    w->Batch().Reminders[2].EventDateText.clear();
    w->btnRunClick();
    EXPECT_EQ(messages.informations,
              QStringList{"Invalid Reminder Date. Please modify reminder and provide a Reminder Date."});
    // The refused line becomes the current row, so the user sees which one to correct.
    EXPECT_EQ(w->sReminders->currentRow(), 2);
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_FALSE(w->RanBatch());
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);

    // Cancel asks first.
    messages.answer = QMessageBox::No;
    w->btnCloseClick();
    EXPECT_EQ(messages.questions, QStringList{"Cancel Batched Reminders?"});
}

TEST_F(RemBatchWizardTest, TheEntryDialogNeedsADateAndFollowsItsTicks)
{
    RecordingMessagePresenter messages;
    TfmBatchReminderInstance entry(QStringLiteral("AMY"), {QStringLiteral("BOB")});
    EXPECT_EQ(entry.cbLoginName->currentText(), QStringLiteral("AMY"));
    EXPECT_EQ(entry.cbPriority->currentText(), QStringLiteral("Medium"));
    entry.BitBtn1Click();
    EXPECT_EQ(messages.errors, QStringList{"An Activity date is require to save record."});
    EXPECT_NE(entry.result(), int(QDialog::Accepted));

    TReminderBuffer loaded = batchTemplate("Deposit call", TReminderBuffer::DateBase::StartDate, 1, 30);
    loaded.EventDate = QDate(2023, 2, 13);
    loaded.EventDateText = wizardDate(loaded.EventDate);
    loaded.SetAlarm = true;
    loaded.AlarmPriorMinutes = 60;
    entry.LoadFromReminder(loaded);
    EXPECT_EQ(entry.cbLoginName->currentText(), QStringLiteral("AMY"));
    // isVisibleTo is used because the dialog is never shown, and isVisible would be false for its
    // children whatever their own state.
    EXPECT_TRUE(entry.edAlarmPrior->isVisibleTo(&entry));
    // click() sends the signals a user's click would, so the dependent controls react: the alarm
    // is unticked and disabled, and the time is disabled.
    entry.chTimeless->click();
    EXPECT_FALSE(entry.chSetAlarm->isChecked());
    EXPECT_FALSE(entry.chSetAlarm->isEnabled());
    EXPECT_FALSE(entry.teEventTime->isEnabled());
    // A fresh buffer, so the values checked below come from the dialog's controls and not from
    // `loaded`.
    TReminderBuffer saved;
    entry.SaveToReminder(saved);
    EXPECT_EQ(saved.EventDate, QDate(2023, 2, 13));
    EXPECT_TRUE(saved.Timeless);
    EXPECT_FALSE(saved.SetAlarm);
    EXPECT_EQ(saved.LoginName, QStringLiteral("AMY"));
    EXPECT_EQ(saved.Description, QStringLiteral("Deposit call"));
    // The same click that was refused above now accepts, as a date has been loaded.
    entry.BitBtn1Click();
    EXPECT_EQ(entry.result(), int(QDialog::Accepted));
}

TEST_F(RemBatchWizardTest, TheActivitiesTabRunsABatchChosenFromTheChooser)
{
    TfmRescard *form = open(m_rescardNo);
    // The start date has to be saved on the card first; without it "Deposit call" would have no
    // date and could not be ticked.
    form->dTripStartDate->SetDate(QDate(2023, 3, 15));
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    TfrResActivity *tab = qobject_cast<TfrResActivity *>(form->ActivitiesTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->btnBatchRem->isEnabled());
    RecordingMessagePresenter messages;
    runOnNextModal([](QWidget *dialog) {
        auto *chooser = qobject_cast<TfmOpenRemBatch *>(dialog);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->sBatches->rowCount(), 2);
        chooser->Button1->click();
        // This helper takes whichever modal is active, so it is set up again only after the
        // chooser's click has been handled; otherwise it could pick up the chooser once more.
        runOnNextModal([](QWidget *next) {
            auto *w = qobject_cast<TfmRemBatchWizard *>(next);
            ASSERT_NE(w, nullptr);
            w->btnRun->click();
        });
    });
    tab->btnBatchRem->click();
    EXPECT_EQ(messages.questions, QStringList{"Create reminders?"});
    // The list shows the two reminders made (the return-based one had no date).
    tab->SetFilter(TfrResActivity::Filter::Reminders);
    EXPECT_EQ(tab->listview->ItemCount(), 2);
}

/// Gives AMY an address when told; sends nothing but records it.
class WizardCalendarMailer final : public ReminderCalendarMailer
{
public:
    WizardCalendarMailer() : m_previous(SetInstance(this)) {}
    ~WizardCalendarMailer() override { SetInstance(m_previous); }
    bool ConnectionValid(QString &reasons) override
    {
        reasons = QStringLiteral("No SMTP server");
        return valid;
    }
    // An empty result means the login has no address, which is how AMY starts until a test fills
    // amyAddress.
    QString LoginEmail(const QString &login) override { return login == u"AMY" ? amyAddress : QString(); }
    QString CalendarText(const DataSet &, QString &subject) override
    {
        subject = QStringLiteral("Reminder");
        return QStringLiteral("BEGIN:VCALENDAR");
    }
    void SendCalendar(const QString &address, const QString &, const QString &, const QString &) override
    {
        sent << address;
    }
    // Batches never cancel.
    QString CancellationText(const DataSet &, QString &) override { return {}; }
    void SendCancellation(const QString &, const QString &, const QString &, const QString &) override {}

    bool valid = true;
    QString amyAddress;
    QStringList sent;

private:
    ReminderCalendarMailer *m_previous;
};

TEST_F(RemBatchWizardTest, CalendarEMailAsksAboutLoginsWithoutAnAddressBeforeCreatingAnything)
{
    WizardCalendarMailer mailer;
    // Set before the wizard is built. With 1 the box starts ticked even though the batch holds a
    // timeless line; with the fixture's 3 it does not.
    login.SetExportToEmailCalendar(1);
    auto w = wizard();
    w->ChooseBatch(0);
    EXPECT_TRUE(w->ckSendToCalendar->isEnabled());
    EXPECT_TRUE(w->ckSendToCalendar->isChecked());

    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::No;
    w->btnRunClick();
    // The second run shows the connection question and not the address question again, although
    // AMY still has no address: the connection is checked first and the No ends the run.
    mailer.valid = false;
    w->btnRunClick();
    EXPECT_EQ(messages.questions,
              (QStringList{"You do not have an E-mail address in User Settings.\r\n\r\nDo you wish to continue?",
                           "Your E-mail connection settings are invalid.\r\nReason: No SMTP server\r\n\r\n"
                           "Do you wish to continue?"}));
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);

    mailer.valid = true;
    mailer.amyAddress = QStringLiteral("amy@example.com");
    messages.answer = QMessageBox::Yes;
    w->btnRunClick();
    // One message for each reminder created, both belonging to AMY.
    EXPECT_EQ(mailer.sent, (QStringList{"amy@example.com", "amy@example.com"}));
    EXPECT_EQ(value("select count(*) from ACTIVITY where ICALUID is not null").toInt(), 2);
}

namespace {

/// Runs `act` on the next modal dialog of type `Dialog` once it is the active one.
template <class Dialog>
void runOnModalOf(std::function<void(Dialog *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // qobject_cast gives null both for no modal and for a modal of another type, and the timer
        // then simply tries again. A watch can therefore be set up while a different dialog is
        // still active.
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace

TEST_F(RemBatchWizardTest, TheEntryDialogOffersTheAgencysReminderTypesAndSubjectsAsPickLists)
{
    run("delete from KSPLOOKUPITEM");
    run("delete from KSPLOOKUPCAT");
    // Reminder types (20) are a closed list of at most 12 characters; subjects (30) take free text.
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (20, 'Reminder Type', 12, 'N', 1)");
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (30, 'Reminder Regarding', 40, 'Y', 1)");
    // Deliberately unsorted and in mixed case: the expected order call, Documents, Payment shows
    // sorting that ignores case, since a plain character comparison would put "call" last.
    const char *const items[][3] = {{"2001", "20", "Payment"}, {"2002", "20", "call"}, {"2003", "20", "Documents"},
                                    {"3001", "30", "Final payment"}, {"3002", "30", "Deposit"}};
    for (const auto &item : items)
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 1)")
                .arg(QLatin1String(item[0]), QLatin1String(item[1]), QLatin1String(item[2])));
    // The server keeps the agency's lists read when the fixture started: these rows are read afresh.
    AgencySettingsPool().ForceAgencyCachedDataRefresh(m_session->AgencyCacheTag(), QStringLiteral("LookupItemCDS.1"));
    auto lookups = CreateClientDM<TdmKSPLookupItemsClient>(m_factory->dmDBConnection());
    lookups->PrepareQuery();
    lookups->LoadKSPLookupItems();
    // A raw pointer to an object that `lookups` owns, so `lookups` has to outlive every use of the
    // context's lists in this test.
    context.lookupItems = lookups.get();

    TfmRescard *form = open(m_rescardNo);
    TfrResActivity *tab = qobject_cast<TfrResActivity *>(form->ActivitiesTab());
    ASSERT_NE(tab, nullptr);
    RecordingMessagePresenter messages;
    QStringList types;
    QStringList subjects;
    // These start as the opposite of what is expected, so the checks fail if the innermost
    // callback never runs.
    bool typesTyped = true;
    bool subjectsTyped = false;
    int typesMax = 0;
    // The callbacks capture locals by reference, which holds because the click on btnBatchRem
    // returns only after the dialogs have closed. Each level sets up the watch for the next dialog
    // before clicking the button that opens it.
    runOnModalOf<TfmOpenRemBatch>([&](TfmOpenRemBatch *chooser) {
        runOnModalOf<TfmRemBatchWizard>([&](TfmRemBatchWizard *wizard) {
            runOnModalOf<TfmBatchReminderInstance>([&](TfmBatchReminderInstance *entry) {
                for (int i = 0; i < entry->cbReminderType->count(); ++i)
                    types << entry->cbReminderType->itemText(i);
                for (int i = 0; i < entry->cbDescription->count(); ++i)
                    subjects << entry->cbDescription->itemText(i);
                typesTyped = !entry->cbReminderType->lineEdit()->isReadOnly();
                subjectsTyped = !entry->cbDescription->lineEdit()->isReadOnly();
                typesMax = entry->cbReminderType->lineEdit()->maxLength();
                // Rejecting the entry lets the click on btnAdd return, after which the wizard is
                // rejected in turn and no reminder is created.
                entry->reject();
            });
            wizard->btnAdd->click();
            wizard->reject();
        });
        chooser->Button1->click();
    });
    tab->btnBatchRem->click();
    EXPECT_EQ(types, (QStringList{"call", "Documents", "Payment"}));
    // The subjects are a numbered list, whose blank first line leaves the subject empty.
    EXPECT_EQ(subjects, (QStringList{"", "Deposit", "Final payment"}));
    EXPECT_FALSE(typesTyped);
    EXPECT_TRUE(subjectsTyped);
    EXPECT_EQ(typesMax, 12);
}
