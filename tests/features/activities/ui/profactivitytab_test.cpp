/*
 * Opens the Activities tab of a profile window on seeded rows and checks what its list, buttons
 * and remarks box show, and what the header's reminder indicator shows. Each test calls openTab
 * first, which builds the opener, shows the profile and sets the profile pointer the later steps
 * use. The helpers find cells by column caption and rows by subject, so no test depends on the
 * order of columns or rows. Actions go through the tab's own buttons and menu actions, and
 * deletions are checked both in the list and in the ACTIVITY table. The presenter records messages
 * and questions and supplies the answers.
 */
#include "features/activities/ui/activitieswindowsregistration.h"
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/tfmnotedsp.h"
#include "features/activities/ui/tfrprofactivitydsp.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/cdslistview.h"
#include "ui/desktopfeatures.h"
#include "ui/veloredits.h"
#include "util/stringfuncs.h"

#include "ui/screenshot.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

/**
 * The Activities tab of Anna's profile window, opened through the program's
 * profile opener: a to-do on 10 March, a reminder at 23:30 UTC that day with
 * an alarm 15 minutes before, a completed reminder, a note and a mailer;
 * another client's note never shows.
 */
class ProfActivityTab : public ActivityOpeningFixture
{
protected:
    void SetUp() override
    {
        ActivityOpeningFixture::SetUp();
        ProfileTabRegistry::instance().Register(ProfileTabType::ptActions, [](QWidget *parent) -> TfrBaseRecord * {
            return new TfrProfActivityDSP(parent);
        });
        // A note saved in its own window reaches the tab through this callback. It drops the
        // activity number and refreshes by profile, so the tests can look for a new row without
        // refreshing the list themselves.
        activityContext.activitySaved = [](qint64 profileNo, qint64) { TfrProfActivityDSP::RefreshOpenProfile(profileNo); };
        // Profile 11 gives activity 606 another owner, and later serves as a profile with no open
        // reminder.
        seed(11, "I", QStringLiteral("Jones, Bill"));
        // The second argument is the activity type: 0 a reminder, 1 a note, 2 a mailer. The last
        // two arguments add a column and its value to the insert, here the remarks the tab must
        // show when the row is picked. The subject is left as seeded, which the tests read as
        // "Final payment".
        seedActivity(601, 0, "AGENT1", QStringLiteral("2026-03-10"), "Y", QStringLiteral(", REMARKS"),
                     QStringLiteral(", 'Passport copy'"));
        seedActivity(602, 0, "AGENT1", QStringLiteral("2026-03-10 23:30:00"));
        run("update ACTIVITY set SUBJECT = 'Call back' where ACTIVITYNO = 602");
        // Fifteen minutes before 23:30 UTC is 23:15 UTC, which the Alarm Date column must show as
        // 19:15 in New York.
        run("update ACTDATETIME set ALARMMINOFFSET = 15 where ACTIVITY_LINKNO = 602");
        seedActivity(603, 0, "ANN", QStringLiteral("2026-02-01 15:00:00"));
        run("update ACTIVITY set SUBJECT = 'Done long ago' where ACTIVITYNO = 603");
        // The completion date is what keeps 603 out of the open reminders while it still counts
        // under Reminders and All.
        run("update ACTDATETIME set COMPLETIONDATE = '2026-02-02', COMPLETEAGENT = 'ANN' where ACTIVITY_LINKNO = 603");
        seedActivity(604, 1, "AGENT1", QStringLiteral("2026-01-05 14:00:00"));
        run("update ACTIVITY set SUBJECT = 'Prefers aisle' where ACTIVITYNO = 604");
        seedActivity(605, 2, "AGENT1", QStringLiteral("2026-01-06 14:00:00"));
        run("update ACTIVITY set SUBJECT = 'Spring brochure', SUBCATEGORY = 'Brochure' where ACTIVITYNO = 605");
        seedActivity(606, 1, "AGENT1", QStringLiteral("2026-01-05 14:00:00"));
        // Apart from its profile and subject, 606 is seeded just like note 604, so the profile
        // link is what must keep it out of Anna's list.
        run("update ACTIVITY set PROFILE_LINKNO = 11, SUBJECT = 'Not Anna' where ACTIVITYNO = 606");
    }

    void TearDown() override
    {
        // The opener was built on the base fixture's area and menu, so it goes before the base
        // tears them down. The static instance is cleared as well, so that a later test does not
        // reach an opener that is gone.
        profiles.reset();
        ProfileOpener::SetInstance(nullptr);
        ActivityOpeningFixture::TearDown();
    }

    // Returns null when the form or the frame is not of the expected class, so callers assert on
    // the result before using it. A test that needs the window itself reads the profile member
    // afterwards.
    TfrProfActivityDSP *openTab(qint64 profileNo = 10)
    {
        profiles = std::make_unique<ProfileWindowOpener>(context, area.get(), menu.get());
        ProfileOpener::SetInstance(profiles.get());
        ProfileOpener::Request request;
        request.profileNo = profileNo;
        profile = qobject_cast<TfmProfileDSP *>(profiles->ShowProfileForm(request));
        if (!profile)
            return nullptr;
        profile->GoToTab(ProfileTabType::ptActions);
        return qobject_cast<TfrProfActivityDSP *>(profile->TabFrame(ProfileTabType::ptActions));
    }

    // Walks the visible columns and uses the same index in the model. A missing caption gives a
    // text such as "<no column Alarm Date>" and not an empty one, so a check that a cell is empty
    // fails when its column is absent.
    static QString cell(TfrProfActivityDSP &tab, int row, const QString &caption)
    {
        for (int c = 0; c < tab.listview->VisibleColumnCount(); ++c)
            if (tab.listview->VisibleColumnCaption(c) == caption)
                return tab.listview->model()->index(row, c).data().toString();
        return QStringLiteral("<no column %1>").arg(caption);
    }

    // Sorted, so the expected lists can be written alphabetically whatever order the list itself
    // uses.
    static QStringList subjects(TfrProfActivityDSP &tab)
    {
        QStringList shown;
        for (int row = 0; row < tab.listview->ItemCount(); ++row)
            shown << cell(tab, row, QStringLiteral("Subject"));
        shown.sort();
        return shown;
    }

    // Gives the first matching row, or -1 when there is none. The number holds until the list is
    // refreshed or filtered again, so tests look rows up after such a step.
    static int rowOf(TfrProfActivityDSP &tab, const QString &subject)
    {
        for (int row = 0; row < tab.listview->ItemCount(); ++row)
            if (cell(tab, row, QStringLiteral("Subject")) == subject)
                return row;
        return -1;
    }

    // The assertion needs a void function and leaves only this helper, not the calling test, so a
    // missing subject shows up as a recorded failure with its name.
    static void select(TfrProfActivityDSP &tab, const QString &subject)
    {
        const int row = rowOf(tab, subject);
        ASSERT_GE(row, 0) << qPrintable(subject);
        tab.listview->SelectRow(row);
    }

    // Held by the fixture because the window must outlive openTab.
    std::unique_ptr<ProfileWindowOpener> profiles;
    // Not owned here; null until openTab has run.
    TfmProfileDSP *profile = nullptr;
};

// Each filter must give its rows and its own heading for the type column. Of the three reminders,
// "Done long ago" is completed and drops out under OpenReminders, which leaves two.
TEST_F(ProfActivityTab, the_filters_choose_the_rows_and_caption_or_hide_the_type_column)
{
    TfrProfActivityDSP *tab = openTab();
    ASSERT_NE(tab, nullptr);
    using F = TfrProfActivityDSP::Filter;
    const struct
    {
        F filter;
        QStringList subjects;
        // Null means the type column must be absent under all three of its captions.
        const char *typeCaption;
    } cases[] = {
        {F::All, {"Call back", "Done long ago", "Final payment", "Prefers aisle", "Spring brochure"}, "Reminder/Mailer Type"},
        {F::Mailers, {"Spring brochure"}, "Mailer Type"},
        {F::Notes, {"Prefers aisle"}, nullptr},
        {F::Reminders, {"Call back", "Done long ago", "Final payment"}, "Reminder Type"},
        {F::OpenReminders, {"Call back", "Final payment"}, "Reminder Type"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.filter));
        // Chosen as a user does, by its radio button.
        QTest::mouseClick(tab->rgFilters->button(tab->GetFilterIndex(int(c.filter))), Qt::LeftButton);
        EXPECT_EQ(tab->CurrentFilter(), c.filter);
        EXPECT_EQ(subjects(*tab), c.subjects);
        QStringList captions;
        for (int col = 0; col < tab->listview->VisibleColumnCount(); ++col)
            captions << tab->listview->VisibleColumnCaption(col);
        if (c.typeCaption)
            EXPECT_TRUE(captions.contains(QLatin1String(c.typeCaption))) << qPrintable(captions.join(u'|'));
        else
            EXPECT_FALSE(captions.contains(QStringLiteral("Reminder/Mailer Type"))
                         || captions.contains(QStringLiteral("Reminder Type"))
                         || captions.contains(QStringLiteral("Mailer Type")))
                << qPrintable(captions.join(u'|'));
    }
    // A filter value without a radio button maps to -1 and not to some other button.
    EXPECT_EQ(tab->GetFilterIndex(7), -1);

    // The loop ends on OpenReminders, which hides the mailer whose type is read below, so the list
    // goes back to All before any row is looked up.
    QTest::mouseClick(tab->rgFilters->button(tab->GetFilterIndex(int(F::All))), Qt::LeftButton);
    // A to-do shows its bare date; a timed reminder the local date and time (23:30 UTC is 7:30 PM in New York).
    const int toDo = rowOf(*tab, QStringLiteral("Final payment"));
    const int timed = rowOf(*tab, QStringLiteral("Call back"));
    // The expected dates and times are formatted with the same locale settings the program uses,
    // so the checks hold on a machine with other regional formats.
    EXPECT_EQ(cell(*tab, toDo, QStringLiteral("Activity DateTime")), QDate(2026, 3, 10).toString(StringFuncs::ShortDateFormat()));
    const QString day = QDate(2026, 3, 10).toString(StringFuncs::ShortDateFormat());
    EXPECT_EQ(cell(*tab, timed, QStringLiteral("Activity DateTime")), day + u' ' + QLocale().toString(QTime(19, 30), QLocale::ShortFormat));
    EXPECT_EQ(cell(*tab, timed, QStringLiteral("Alarm Date")), day + u' ' + QLocale().toString(QTime(19, 15), QLocale::ShortFormat));
    EXPECT_EQ(cell(*tab, toDo, QStringLiteral("Alarm Date")), QString());
    EXPECT_EQ(cell(*tab, toDo, QStringLiteral("Type")), QStringLiteral("R"));
    EXPECT_EQ(cell(*tab, toDo, QStringLiteral("To Do")), QStringLiteral("Yes"));
    EXPECT_EQ(cell(*tab, toDo, QStringLiteral("Priority")), QStringLiteral("Medium"));
    EXPECT_EQ(cell(*tab, rowOf(*tab, QStringLiteral("Spring brochure")), QStringLiteral("Type")), QStringLiteral("M"));
    // Chosen with the mouse, as a user does.
    EXPECT_TRUE(tab->listview->isEnabled()) << "the list takes its rows as opened";
    const QModelIndex toDoCell = tab->listview->model()->index(toDo, 0);
    // visualRect gives a spot inside the viewport only for a row that is scrolled into view, and
    // the click needs such a spot.
    tab->listview->scrollTo(toDoCell);
    QTest::mouseClick(tab->listview->viewport(), Qt::LeftButton, {}, tab->listview->visualRect(toDoCell).center());
    EXPECT_TRUE(tab->HasSelectedRecord());
    EXPECT_TRUE(tab->btnDelete->isEnabled());
    EXPECT_EQ(tab->mmRemarks->toPlainText(), QStringLiteral("Passport copy"));
    EXPECT_TRUE(tab->btnAdd->isEnabled());
    EXPECT_EQ(tab->btnModify->text(), QStringLiteral("Modify"));
    profile->resize(1100, 600);
    saveScreenshot(profile, QStringLiteral("profileactivities"));
}

TEST_F(ProfActivityTab, add_opens_a_note_today_whose_save_lists_it_and_delete_asks_first)
{
    TfrProfActivityDSP *tab = openTab();
    ASSERT_NE(tab, nullptr);
    // Read before the window opens, as the window proposes its time from the clock at that moment.
    const QTime before = QTime::currentTime();
    tab->miBtnAddNote->trigger();
    auto *note = qobject_cast<TfmNoteDSP *>(front());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->ProfileNo(), 10);
    EXPECT_EQ(note->edDate->Date(), QDate::currentDate());
    const QTime listed = QTime::fromString(note->cbTime->currentText(), QStringLiteral("h:mm AP"));
    // Late in the evening the nearest slot past the last one is the list's first, midnight.
    const int apart = std::abs(listed.secsTo(before));
    // At 23:55 the listed 12:00 AM is 86100 seconds away within one day, and 86400 - 86100 leaves
    // 300 seconds, inside the 960 allowed.
    EXPECT_LE(std::min(apart, 24 * 3600 - apart), 16 * 60) << note->cbTime->currentText().toStdString();
    note->cbSubject->setEditText(QStringLiteral("New note"));
    QTest::mouseClick(note->btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    EXPECT_TRUE(subjects(*tab).contains(QStringLiteral("New note")));

    select(*tab, QStringLiteral("New note"));
    EXPECT_TRUE(tab->HasSelectedRecord());
    EXPECT_TRUE(tab->miDelete->isEnabled());
    EXPECT_TRUE(tab->btnDelete->isEnabled());
    EXPECT_TRUE(tab->btnDelete->isVisible());
    // Answering No must leave the note in place; the same button with Yes then removes it from
    // both the list and the table.
    presenter.answer = QMessageBox::No;
    tab->btnDelete->click();
    EXPECT_EQ(presenter.asked, QStringList{QStringLiteral("Delete Activity?")});
    EXPECT_TRUE(subjects(*tab).contains(QStringLiteral("New note")));
    presenter.answer = QMessageBox::Yes;
    select(*tab, QStringLiteral("New note"));
    tab->btnDelete->click();
    EXPECT_FALSE(subjects(*tab).contains(QStringLiteral("New note")));
    EXPECT_EQ(value("select count(*) from ACTIVITY where SUBJECT = 'New note'").toInt(), 0);

    // The activity picked is the one deleted, though another window's save refreshes the list while asking.
    for (const QString &subject : {QStringLiteral("Prefers aisle"), QStringLiteral("Call back")}) {
        SCOPED_TRACE(subject.toStdString());
        QStringList others = subjects(*tab);
        // Makes sure the subject is listed exactly once, so that others is the true list expected
        // after the deletion.
        ASSERT_EQ(others.removeAll(subject), 1);
        select(*tab, subject);
        // The hook runs while the question is open and reloads the list under it, so a deletion
        // that went by the current row at the time of the answer could hit another activity. The
        // answer is still Yes from above.
        presenter.whileAsking = [tab] { tab->RefreshDataset(); };
        tab->btnDelete->click();
        // Taken off again so that later questions do not refresh the tab.
        presenter.whileAsking = nullptr;
        EXPECT_EQ(subjects(*tab), others);
        EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where SUBJECT = '%1'").arg(subject)).toInt(), 0);
    }

    // Without the right to delete mailers the tab says so and keeps the mailer.
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, TSecAccessType::atRead | TSecAccessType::atWrite);
    // The deletions above left their questions here. Emptied, the list shows that the refusal
    // comes before any question.
    presenter.asked.clear();
    select(*tab, QStringLiteral("Spring brochure"));
    tab->btnDelete->click();
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("You do not have adequate rights to delete this record.")});
    EXPECT_TRUE(presenter.asked.isEmpty());
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 605").toInt(), 1);
}

TEST_F(ProfActivityTab, a_read_only_note_opens_read_only_and_an_unsaved_profile_offers_no_add)
{
    // Set before the tab opens. With read access alone the button reads "Open" where it otherwise
    // reads "Modify".
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
    TfrProfActivityDSP *tab = openTab();
    ASSERT_NE(tab, nullptr);
    select(*tab, QStringLiteral("Prefers aisle"));
    EXPECT_EQ(tab->btnModify->text(), QStringLiteral("Open"));
    tab->btnModify->click();
    auto *note = qobject_cast<TfmNoteDSP *>(front());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->ActivityNo(), 604);
    EXPECT_TRUE(note->ReadOnlyMode());
    EXPECT_FALSE(note->cbSubject->isEnabled());
    // Deletes the frame around the note and the note with it, so that front() can show below that
    // no reminder window was opened.
    delete note->parentWidget();

    // With unsaved changes the profile comes first.
    profile->SetRecordChanged(true);
    tab->miBtnAddReminder->trigger();
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Please save changes to profile before continuing.")});
    EXPECT_EQ(front(), nullptr);
    profile->SetRecordChanged(false);

    // A profile not saved yet has no activities to add to.
    std::unique_ptr<TfmProfileDSP> fresh(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("I")));
    // A record number of -1 makes a profile that is still new. Its tab is built by hand here, and
    // the frame is created before its data is loaded.
    fresh->LoadRecordNo(-1);
    ASSERT_TRUE(fresh->IsNewRecord());
    auto *newTab = new TfrProfActivityDSP(fresh.get());
    newTab->DoOnCreateFrame(fresh.get());
    newTab->LoadFrameFromData();
    EXPECT_FALSE(newTab->CanAdd());
    EXPECT_FALSE(newTab->btnAdd->isEnabled());
    EXPECT_EQ(newTab->listview->ItemCount(), 0);
}

TEST_F(ProfActivityTab, the_header_shows_open_reminders_through_the_look_up_the_activities_feature_installs)
{
    // Installing the feature takes a desktop host; this one has no area or menu and ignores every
    // request.
    class NoDesktop final : public DesktopHost
    {
    public:
        QMdiArea *MdiArea() const override { return nullptr; }
        QMenu *WindowsMenu() const override { return nullptr; }
        bool CommandEnabled(const QString &) const override { return false; }
        void PostBringProfileToFront(qint64) override {}
        void OpenWebPage(const QString &) override {}
        void CheckForActiveAlarms() override {}
        void ShowAlarmCount(int) override {}
        const std::vector<MenuNode> &MenuTree() const override { return m_menu; }

    private:
        std::vector<MenuNode> m_menu;
    };

    // Set before the window opens, so the header is allowed to look for activities when a profile
    // loads.
    environment.AutoQueryProfIndicators = TLocalAutoQueryMode::aqEnabled;
    ASSERT_NE(openTab(), nullptr);
    const auto *indicator = profile->findChild<QPushButton *>(QStringLiteral("btnHasActivities"));
    ASSERT_NE(indicator, nullptr);
    // Until the activities feature is installed the header has nobody to ask.
    EXPECT_TRUE(indicator->isHidden());

    RegisterActivitiesWindows();
    const DesktopFeature *activities = nullptr;
    for (const DesktopFeature &feature : DesktopFeatures::All())
        if (feature.name == QStringLiteral("activities"))
            activities = &feature;
    ASSERT_NE(activities, nullptr);
    NoDesktop desktop;
    activities->install(desktop);
    // Runs on a failed assertion too, and before desktop is destroyed, since it is declared after
    // it.
    const auto uninstall = qScopeGuard([activities] { activities->uninstall(); });

    // Anna has two reminders not completed yet; Bill only a note.
    const struct
    {
        qint64 profileNo;
        bool shown;
    } moves[] = {{10, true}, {11, false}, {10, true}};
    // Anna is loaded a second time to show that the indicator also comes back after a profile
    // without open reminders.
    for (const auto &move : moves) {
        SCOPED_TRACE(move.profileNo);
        profile->LoadRecordNo(move.profileNo);
        EXPECT_EQ(!indicator->isHidden(), move.shown);
    }
    // Once Anna's reminders are completed the indicator goes with them.
    run("update ACTDATETIME set COMPLETIONDATE = '2026-03-11', COMPLETEAGENT = 'AGENT1' where ACTIVITY_LINKNO in (601, 602)");
    // The rows were changed directly in the database, so the profile has to be loaded again for
    // the header to ask anew.
    profile->LoadRecordNo(10);
    EXPECT_TRUE(indicator->isHidden());
}
