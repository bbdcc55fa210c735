/*
 * Drives the res card window's Activities tab against a seeded database and checks what it lists,
 * which commands it allows and which messages it shows. The fixture registers the tab, gives the
 * login full rights, fixes the time zone and seeds six activities; a test then lowers rights or
 * changes the record before it calls the tab's commands. Results are read back from the tab's own
 * data set, from the recorded messages and from the database. Merge commands go to a recorder that
 * takes the place of the merge service for as long as it lives.
 */
#include "features/activities/ui/tfrresactivity.h"

#include "data/dataset/dataset.h"
#include "features/activities/ui/activitieswindowsregistration.h"
#include "features/rescards/client/rescardformhost.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "platform/timezoneutils.h"
#include "features/rescards/ui/rescardwindowfixture.h"
#include "ui/cdslistview.h"
#include "ui/recordingmessagepresenter.h"
#include "util/stringfuncs.h"

#include <QLocale>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The fixture grants these rights on reminders, notes and mailers alike, so a test has to lower
// only the kind it is about.
const TSecAccessTypes AllRights = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

/// What the merge commands were asked to do.
class RecordingMerges final : public RescardMergeService
{
public:
    // Puts this object in as the service instance and remembers the one it replaced. The
    // destructor puts that one back, so recorders that overlap must end in the reverse order of
    // their creation, as local variables do.
    RecordingMerges() : m_previous(SetInstance(this)) {}
    ~RecordingMerges() override { SetInstance(m_previous); }
    void MergeToDocument(QWidget *, qint64 profileNo, const QList<qint64> &travelers) override
    {
        // The text pairs the kind of merge with the profile number, for example "letter 100", so
        // one list shows both which merges ran and in what order.
        calls << QStringLiteral("letter %1").arg(profileNo);
        travelerNos = travelers;
    }
    void MergeToEmail(QWidget *, qint64 profileNo, qint64) override
    {
        // The traveler number is not recorded here, so travelerNos still holds the list of the
        // last letter or label after an e-mail merge.
        calls << QStringLiteral("e-mail %1").arg(profileNo);
    }
    bool HasDefaultLabel() override { return hasLabel; }
    void PrintLabel(QWidget *, qint64 profileNo, qint64, const QList<qint64> &travelers) override
    {
        calls << QStringLiteral("label %1").arg(profileNo);
        travelerNos = travelers;
    }

    // False at first, so a test must set it before a label merge can reach PrintLabel.
    bool hasLabel = false;
    QStringList calls;
    QList<qint64> travelerNos;

private:
    // The instance that was active before this one; not owned, only handed back.
    RescardMergeService *m_previous;
};

} // namespace

/**
 * The Activities tab of a saved res card with a timed reminder at 15:00 UTC on 10 March 2026, a to-do of
 * 11 March, a completed reminder, a note and a mailer (and another res card's note).
 */
class ResActivityTabTest : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        // The res card window's Activities tab as the activities feature registers it in the program.
        RegisterRescardActivitiesTab();
        for (auto kind : {TLoginSecurity::AccessKind::Reminder, TLoginSecurity::AccessKind::Note,
                          TLoginSecurity::AccessKind::Mailer})
            login.SetAccess(kind, AllRights);
        // A fixed zone keeps the expected times the same on any machine. New York is behind UTC,
        // so a time converted by mistake shows as a different hour or even a different day.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        m_rescardNo = savedRescard();
        const qint64 other = savedRescard(QStringLiteral("OTHER TRIP"));
        // The second argument is the kind of activity: 0 is a reminder, 1 a note and 2 a mailer.
        // The seven values before the res card end with the to-do flag, the completion time (null
        // while open) and the subcategory.
        addActivity(1, 0, "Timed call", "2026-03-10 15:00:00", "N", nullptr, "Deposit", m_rescardNo);
        addActivity(2, 0, "Passports", "2026-03-11 00:00:00", "Y", nullptr, "Documents", m_rescardNo);
        addActivity(3, 0, "Done already", "2026-03-01 15:00:00", "N", "2026-03-02 10:00:00", "Deposit", m_rescardNo);
        addActivity(4, 1, "A note", "2026-03-05 12:00:00", "N", nullptr, nullptr, m_rescardNo);
        addActivity(5, 2, "Spring mailer", "2026-03-06 12:00:00", "N", nullptr, "Brochure", m_rescardNo);
        // This note has the same profile, 100, as the others and differs in its res card, so a
        // list chosen by profile instead of by res card would show it.
        addActivity(6, 1, "Not ours", "2026-03-06 12:00:00", "N", nullptr, nullptr, other);
    }

    void TearDown() override
    {
        // The zone is not held by the fixture, so it has to be reset here or it would stay for the
        // tests that follow. A default-built QTimeZone is invalid and names no zone.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        RescardWindowFixture::TearDown();
    }

    static void addActivity(qint64 no, int type, const char *subject, const char *when, const char *toDo,
                            const char *completed, const char *subCategory, qint64 rescardNo)
    {
        // The quotes are added here and not in the statement, so that a missing value becomes SQL
        // null and not the text 'null'.
        const auto text = [](const char *value) {
            return value ? QStringLiteral("'%1'").arg(QLatin1String(value)) : QStringLiteral("null");
        };
        // The three texts go in with a single arg call, which fills %3 to %5 in one pass; the res
        // card number then takes %6. Since %3 occurs twice, the remarks follow from the subject:
        // "A note" gets "Remarks of A note".
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PRIVATE, PRIORITY, ISTODO, "
                           "SUBCATEGORY, USERNAME, REMARKS, PROFILE_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values "
                           "(%1, %2, '%3', '0', 1, '%4', %5, 'AMY', 'Remarks of %3', 100, %6, 1)")
                .arg(no)
                .arg(type)
                .arg(QLatin1String(subject), QLatin1String(toDo), text(subCategory))
                .arg(rescardNo));
        // The activity number also serves as the key of its one date row, so a number may be used
        // only once across the seeds.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                           "AGENCY_LINKNO) values (%1, %1, '%2', %3, 1)")
                .arg(no)
                .arg(QLatin1String(when), text(completed)));
    }

    // Opens the saved res card, turns to the Activities page and leaves the window in m_form for
    // the test. The result is null when the page holds no such tab, so the tests assert on it
    // before use.
    TfrResActivity *openTab()
    {
        m_form = open(m_rescardNo);
        m_form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::Activities));
        return qobject_cast<TfrResActivity *>(m_form->ActivitiesTab());
    }

    /// The subjects the list shows, in list order.
    static QStringList subjects(TfrResActivity &tab)
    {
        QStringList shown;
        DataSet *rows = tab.GetDataSet();
        for (int row = 0; row < tab.listview->ItemCount(); ++row) {
            // List rows count from 0 and record numbers from 1. The walk moves the tab's own
            // cursor and leaves it on the last row, so a caller that reads fields afterwards must
            // position it again.
            rows->setRecNo(row + 1);
            shown << rows->fieldByName(QStringLiteral("SUBJECT")).asString();
        }
        return shown;
    }

    // Goes over visible columns only, so the caption of a hidden column is missing from the
    // result.
    static QStringList captions(TfrResActivity &tab)
    {
        QStringList shown;
        for (int c = 0; c < tab.listview->VisibleColumnCount(); ++c)
            shown << tab.listview->VisibleColumnCaption(c);
        return shown;
    }

    /// Selects the list's row with `subject`.
    static void select(TfrResActivity &tab, const QString &subject)
    {
        // The search walks the data set and moves its cursor, so it has to come before SelectRow.
        // If the subject is not listed, indexOf gives -1 and the assertion leaves this helper
        // only; the calling test is marked as failed but goes on.
        const int row = int(subjects(tab).indexOf(subject));
        ASSERT_GE(row, 0) << qPrintable(subject);
        tab.listview->SelectRow(row);
    }

    qint64 m_rescardNo = 0;
    // Set by openTab or by the test itself, and null until then.
    TfmRescard *m_form = nullptr;
};

TEST_F(ResActivityTabTest, TheWindowMakesTheTabOnlyFromTheRegistrationAndTheTabReadsTheWindowsResCard)
{
    RescardTabRegistry::Scope registered;
    UnregisterRescardActivitiesTab();
    m_form = open(m_rescardNo);
    m_form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::Activities));
    EXPECT_EQ(m_form->ActivitiesTab(), nullptr);
    // A second look through the child objects: a null from ActivitiesTab alone would not show that
    // no tab had been made.
    EXPECT_EQ(m_form->findChild<TfrResActivity *>(), nullptr);
    // The Remind commands and a refresh find no tab to run on and change nothing.
    RecordingMessagePresenter messages;
    m_form->CreateSingleReminderClick();
    m_form->CreateBatchedRemindersClick();
    m_form->RefreshActivities();
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_EQ(m_form->pcRescard->currentIndex(), int(TfmRescard::Tab::Activities));

    // Registered again, the tab is made on the page on first use and lists this res card's activities only.
    RegisterRescardActivitiesTab();
    TfrResActivity *tab = qobject_cast<TfrResActivity *>(m_form->ActivitiesTab());
    ASSERT_NE(tab, nullptr);
    // Asking again gives the same object, so the tab is made once and then kept.
    EXPECT_EQ(m_form->ActivitiesTab(), tab);
    EXPECT_EQ(tab->parentWidget(), m_form->pcRescard->widget(int(TfmRescard::Tab::Activities)));
    EXPECT_EQ(tab->RescardForm(), static_cast<RescardFormView *>(m_form));
    EXPECT_EQ(tab->RescardNo(), m_rescardNo);
    const QStringList shown = subjects(*tab);
    EXPECT_TRUE(shown.contains(QStringLiteral("A note"))) << qPrintable(shown.join(u','));
    EXPECT_FALSE(shown.contains(QStringLiteral("Not ours"))) << qPrintable(shown.join(u','));
}

TEST_F(ResActivityTabTest, FiltersChooseTheRowsAndTheTypeColumnsCaption)
{
    TfrResActivity *tab = openTab();
    ASSERT_NE(tab, nullptr);
    using F = TfrResActivity::Filter;
    // Within each filter the rows run from the latest date to the earliest: 11, 10, 6, 5 and 1
    // March for All. All stands at both ends of the table to show that rows and caption come back
    // after the narrower filters.
    const struct
    {
        F filter;
        QStringList rows;
        const char *typeCaption; // empty: the column is hidden
    } cases[] = {
        {F::All, {"Passports", "Timed call", "Spring mailer", "A note", "Done already"}, "Reminder/Mailer Type"},
        {F::Mailers, {"Spring mailer"}, "Mailer Type"},
        {F::Notes, {"A note"}, ""},
        {F::Reminders, {"Passports", "Timed call", "Done already"}, "Reminder Type"},
        {F::OpenReminders, {"Passports", "Timed call"}, "Reminder Type"},
        {F::All, {"Passports", "Timed call", "Spring mailer", "A note", "Done already"}, "Reminder/Mailer Type"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.filter));
        tab->SetFilter(c.filter);
        EXPECT_EQ(subjects(*tab), c.rows);
        const QStringList shown = captions(*tab);
        // The captions are compared as whole entries, so "Reminder/Mailer Type" does not count as
        // "Mailer Type", and a caption left over from the filter before fails the check.
        for (const char *caption : {"Reminder Type", "Mailer Type", "Reminder/Mailer Type"})
            EXPECT_EQ(shown.contains(QLatin1String(caption)), QLatin1String(caption) == QLatin1String(c.typeCaption))
                << caption;
    }

    // A to-do shows its stored date; a timed reminder its time in the local zone (New York, 5 hours behind).
    tab->SetFilter(F::All);
    const QStringList order = subjects(*tab);
    DataSet *rows = tab->GetDataSet();
    QString text;
    // GetFieldText reads the record the data set stands on, so the cursor is placed first.
    // Passports is at index 0 of the list and so is record 1.
    rows->setRecNo(int(order.indexOf(QStringLiteral("Passports"))) + 1);
    tab->GetFieldText(1, text);
    // Midnight UTC on 11 March is still the evening of 10 March in New York, so a to-do date that
    // went through the zone would show one day early.
    EXPECT_EQ(text, QDate(2026, 3, 11).toString(StringFuncs::ShortDateFormat()));
    rows->setRecNo(int(order.indexOf(QStringLiteral("Timed call"))) + 1);
    tab->GetFieldText(1, text);
    // Daylight time began on 8 March 2026, so 15:00 UTC on 10 March is 11:00 in New York. The
    // expected text is built with the current locale's short time format, which keeps the test
    // free of one language's formats.
    EXPECT_EQ(text, QDate(2026, 3, 10).toString(StringFuncs::ShortDateFormat()) + u' '
                        + QLocale().toString(QTime(11, 0), QLocale::ShortFormat));
    tab->GetFieldText(0, text);
    EXPECT_EQ(text, QStringLiteral("R"));
    // Column 3 turns the stored priority into a word: the seeds store 1, which reads "Medium".
    tab->GetFieldText(3, text);
    EXPECT_EQ(text, QStringLiteral("Medium"));

    select(*tab, QStringLiteral("A note"));
    EXPECT_EQ(tab->mmRemarks->toPlainText(), QStringLiteral("Remarks of A note"));
}

TEST_F(ResActivityTabTest, WithoutTheWriteRightAnActivityIsOpenedNotModified)
{
    // The rights are set before the tab is opened. Notes can be read but not written, mailers
    // written but not read, and reminders keep the full rights from SetUp.
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, TSecAccessType::atWrite);
    TfrResActivity *tab = openTab();
    ASSERT_NE(tab, nullptr);
    select(*tab, QStringLiteral("A note"));
    EXPECT_EQ(tab->btnModify->text(), QStringLiteral("Open"));
    EXPECT_TRUE(tab->btnModify->isEnabled());
    select(*tab, QStringLiteral("Timed call"));
    EXPECT_EQ(tab->btnModify->text(), QStringLiteral("Modify"));
    // No Read right on mailers: nothing to open.
    select(*tab, QStringLiteral("Spring mailer"));
    EXPECT_FALSE(tab->btnModify->isEnabled());

    // The activity windows come later; while the res card holds changes nothing starts.
    RecordingMessagePresenter messages;
    select(*tab, QStringLiteral("Timed call"));
    tab->ModifyRecord();
    m_form->SetRecordChanged(true);
    tab->ModifyRecord();
    tab->CreateSingleNote();
    tab->LoadBatchReminder();
    // The first message comes from the call made while the record was unchanged. The other three
    // come after SetRecordChanged, in call order, and the batch command has its own wording.
    EXPECT_EQ(messages.informations,
              (QStringList{"The activity windows are not available in this version.",
                           "Please save changes before continuing.", "Please save changes before continuing.",
                           "Apply changes to Res Card before creating Batched Reminder."}));
}

TEST_F(ResActivityTabTest, DeletingNeedsTheDeleteRightOnTheActivitysKind)
{
    // Only the Delete right on mailers is taken away, so one selected kind is refused while the
    // other two can still be deleted.
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, TSecAccessType::atRead | TSecAccessType::atWrite);
    // The main window is asked to count the due alarms again after each deletion, as the program's
    // registration asks it.
    int alarmChecks = 0;
    context.checkForActiveAlarms = [&alarmChecks] { ++alarmChecks; };
    TfrResActivity *tab = openTab();
    ASSERT_NE(tab, nullptr);
    RecordingMessagePresenter messages;

    select(*tab, QStringLiteral("Spring mailer"));
    EXPECT_TRUE(tab->btnDelete->isEnabled()); // the login may delete reminders and notes
    // The button is enabled by the rights on all kinds together, so the check for this one record
    // is made in DeleteRecord, after the question has been answered.
    tab->DeleteRecord();
    EXPECT_EQ(messages.questions, QStringList{"Delete Activity?"});
    EXPECT_EQ(messages.informations, QStringList{"You do not have adequate rights to delete this record."});
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 5").toInt(), 1);
    EXPECT_EQ(alarmChecks, 0) << "nothing was deleted";

    select(*tab, QStringLiteral("Timed call"));
    tab->DeleteRecord();
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 1").toInt(), 0);
    EXPECT_FALSE(subjects(*tab).contains(QStringLiteral("Timed call")));
    // The deletion is already in the database at this point and does not mark the res card as
    // changed, so it does not wait for the res card's own save.
    EXPECT_FALSE(m_form->RecordChanged());
    EXPECT_EQ(alarmChecks, 1);

    messages.answer = QMessageBox::No;
    select(*tab, QStringLiteral("A note"));
    tab->DeleteRecord();
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 4").toInt(), 1);
    EXPECT_EQ(alarmChecks, 1) << "No deletes nothing";
    messages.answer = QMessageBox::Yes;

    // The server refuses on its own what the login's session may not delete, whatever the tab offers.
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, AllRights);
    // The login now allows the deletion again but the session's permissions do not, so the tab
    // lets the command through and the refusal has to come from the server.
    m_session->KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    select(*tab, QStringLiteral("Spring mailer"));
    tab->DeleteRecord();
    // This must be an assertion that stops the test, because front() on an empty list is
    // undefined.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.front().contains(QStringLiteral("ACTIVITY delete permissions denied")))
        << qPrintable(messages.errors.front());
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 5").toInt(), 1);
}

TEST_F(ResActivityTabTest, AddWaitsForTheFirstSaveOfANewResCard)
{
    TfmRescard *form = createNew();
    TfrResActivity *tab = qobject_cast<TfrResActivity *>(form->ActivitiesTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->btnAdd->isEnabled());
    // isVisibleTo asks whether the button would show if the form were shown, so the check holds
    // whether or not the window is on screen.
    EXPECT_FALSE(form->btnRemind->isVisibleTo(form));
    form->edTripName->setText(QStringLiteral("NEW TRIP"));
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_TRUE(tab->btnAdd->isEnabled());
    EXPECT_TRUE(form->btnRemind->isVisibleTo(form));
    EXPECT_TRUE(form->btnRemind->isEnabled());

    // A login that may add nothing.
    for (auto kind : {TLoginSecurity::AccessKind::Reminder, TLoginSecurity::AccessKind::Note,
                      TLoginSecurity::AccessKind::Mailer})
        login.SetAccess(kind, TSecAccessType::atRead);
    // The rights changed after the tab was made, so the buttons have to be worked out again before
    // they are checked.
    tab->UpdateButtons();
    EXPECT_FALSE(tab->btnAdd->isEnabled());
}

TEST_F(ResActivityTabTest, MergeCommandsSaveFirstWhenAskedAndNeedADefaultLabel)
{
    RecordingMerges merges;
    RecordingMessagePresenter messages;
    TfmRescard *form = open(m_rescardNo);
    EXPECT_TRUE(form->btnLabel->isEnabled());

    // No: the merge goes on with what was saved; there is no default label.
    form->edTripName->setText(QStringLiteral("CHANGED"));
    form->SetRecordChanged(true);
    messages.answer = QMessageBox::No;
    form->btnMergeToLabelClick();
    EXPECT_EQ(messages.questions, QStringList{"Save changes to Res Card?"});
    // The question about saving comes first and the check for a label after it, so answering No
    // still leads to this error.
    EXPECT_EQ(messages.errors,
              QStringList{"Default Label not found. Please set-up default Label at Global Defaults - Label Setup."});
    EXPECT_TRUE(merges.calls.isEmpty());
    // The edit field holds "CHANGED" at this point, but the database still has the old title:
    // answering No does not save.
    EXPECT_EQ(stored("TRIPTITLE", m_rescardNo), QStringLiteral("SPRING IN ROME"));

    // Yes saves first; the label takes the travelers with a number.
    merges.hasLabel = true;
    messages.answer = QMessageBox::Yes;
    form->btnMergeToLabelClick();
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_EQ(stored("TRIPTITLE", m_rescardNo), QStringLiteral("CHANGED"));
    // One entry only: the attempt without a default label never reached the service. The number is
    // the profile's, not the res card's.
    EXPECT_EQ(merges.calls, QStringList{"label 100"});
    EXPECT_EQ(merges.travelerNos, (QList<qint64>{501, 502}));

    // An unchanged record is merged without a question.
    form->btnMergeToDocClick();
    form->btnMergeToEmailClick();
    // The two questions are those of the label merges above, answered No and then Yes. The save
    // cleared the changed state, so the letter and the e-mail added none.
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(merges.calls, (QStringList{"label 100", "letter 100", "e-mail 100"}));
}
