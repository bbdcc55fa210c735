/*
 * Opens reminder, note and mailer windows through the program's opener and checks which kind comes
 * up, what it shows and what Ok stores. The usual path is a call on activityWindows, then front()
 * or OpenWindow() to get hold of the window, then edits and clicks, and last a query of ACTIVITY
 * joined to ACTDATETIME. Windows work in New York time while the database holds UTC. The loops
 * that rely on front() delete the sub window at the end of a round, because front() looks at the
 * active window alone.
 */
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/tfmmailerdsp.h"
#include "features/activities/ui/tfmnotedsp.h"
#include "features/activities/ui/tfmreminderdsp.h"
#include "features/profiles/ui/profiletoolbar.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/veloredits.h"

#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The listed 30-minute times a window opened between `before` and now may show.
QStringList halfHoursAround(const QTime &before)
{
    // Two clock readings are taken because the half hour may turn over while the window opens; a
    // test accepts either. The caller must read `before` ahead of opening the window.
    QStringList shown;
    for (const QTime &time : {before, QTime::currentTime()}) {
        // Rounds to the nearest half hour in whole minutes: 9:05 is 545, plus 15 is 560, and 560 /
        // 30 * 30 gives 540, or 9:00. The remainder wraps the end of the day: 23:50 rounds up to
        // 1440, which becomes 0 and so 12:00 AM.
        const int minutes = (time.hour() * 60 + time.minute() + 15) / 30 * 30 % (24 * 60);
        // The C locale keeps the AM/PM text the same whatever the machine's language is.
        shown << QLocale::c().toString(QTime(0, 0).addSecs(qint64(minutes) * 60), QStringLiteral("h:mm AP"));
    }
    return shown;
}

/// Records the links the desktop is asked to open.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    // The handler is registered for the whole process and is called by the slot's name, so `open`
    // has to stay a slot taking a QUrl. Only https links arrive here.
    LinkRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Qt keeps a plain pointer to the handler, so it has to be taken out before the recorder is
    // gone.
    ~LinkRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class ActivityOpening : public ActivityOpeningFixture
{
};

TEST_F(ActivityOpening, each_routine_opens_its_window_kind_with_the_profile_res_card_date_and_time)
{
    // Five past nine is deliberately no listed time: a window given 9:05 has to show 9:00 AM.
    const QDateTime given(QDate(2026, 3, 10), QTime(9, 5));
    // One row for each opener routine. A res card number of -1 means no res card, and `given`
    // tells whether the routine was handed a date and time or the window has to start from now.
    const struct
    {
        const char *routine;
        std::function<void(ActivityWindowOpener &)> open;
        const char *window;
        qint64 rescardNo;
        bool toDo;
        bool given;
    } cases[] = {
        {"CreateNewReminder", [&](ActivityWindowOpener &o) { o.CreateNewReminder(10, 500, given); }, "fmReminderDSP", 500, false, true},
        {"CreateNewToDoReminder", [&](ActivityWindowOpener &o) { o.CreateNewToDoReminder(10, -1, given); }, "fmReminderDSP", -1, true, true},
        {"CreateResCardReminder", [&](ActivityWindowOpener &o) { o.CreateResCardReminder(10, 500, given); }, "fmReminderDSP", 500, false, true},
        {"CreateNewNote", [](ActivityWindowOpener &o) { o.CreateNewNote(10, -1); }, "fmNoteDSP", -1, false, false},
        {"CreateResCardNote", [](ActivityWindowOpener &o) { o.CreateResCardNote(10, 500); }, "fmNoteDSP", 500, false, false},
        {"CreateNewMailer", [](ActivityWindowOpener &o) { o.CreateNewMailer(10, 500); }, "fmMailerDSP", 500, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.routine);
        // Read before the window opens, as halfHoursAround() needs the earlier end of the span.
        const QTime before = QTime::currentTime();
        c.open(*activityWindows);
        TfmBaseActivityDSP *window = front();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QLatin1String(c.window));
        EXPECT_TRUE(window->IsNewRecord());
        EXPECT_EQ(window->ProfileNo(), 10);
        EXPECT_EQ(window->ResCardNo(), c.rescardNo);
        EXPECT_EQ(window->edDate->Date(), c.given ? given.date() : QDate::currentDate());
        // The reminder has its own start time box and takes the time it was given. The other kinds
        // are reached through the base type, so their time box is looked up by object name.
        if (auto *reminder = qobject_cast<TfmReminderDSP *>(window)) {
            EXPECT_EQ(reminder->cbStartTime->currentText(), QStringLiteral("9:00 AM"));
            EXPECT_EQ(reminder->ckToDo->isChecked(), c.toDo);
        } else {
            auto *time = window->findChild<QComboBox *>(QStringLiteral("cbTime"));
            ASSERT_NE(time, nullptr);
            EXPECT_TRUE(halfHoursAround(before).contains(time->currentText())) << time->currentText().toStdString();
            // A full day in half hours: 24 * 2 entries.
            EXPECT_EQ(time->count(), 48);
        }
        // The parent is the MDI sub window; deleting it takes the activity window along, so the
        // next round's front() can't return this one.
        delete window->parentWidget();
    }
}

TEST_F(ActivityOpening, a_saved_note_is_stored_as_typed_and_opens_again_in_the_note_window)
{
    activityWindows->CreateNewNote(10, -1);
    auto *note = qobject_cast<TfmNoteDSP *>(front());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->windowTitle(), QStringLiteral("New Note"));
    note->edDate->SetDate(QDate(2026, 7, 1));
    // The time is picked from the list, not typed; findText() gives -1 when the entry is missing,
    // which would leave the box without a selection.
    note->cbTime->setCurrentIndex(note->cbTime->findText(QStringLiteral("11:30 PM")));
    note->cbSubject->setEditText(QStringLiteral("Called about Rome"));
    note->ckPrivate->setChecked(true);
    QTest::keyClicks(note->mmDetails, "Wants a window seat");
    QTest::mouseClick(note->btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    // 23:30 on 1 July in New York is 03:30 UTC the next day.
    EXPECT_EQ(value("select A.ACTTYPE_LINKNO || '/' || A.USERNAME || '/' || A.SUBJECT || '/' || A.PRIVATE || '/' || "
                    "cast(A.REMARKS as varchar(100)) || '/' || D.ACTDATETIME from ACTIVITY A join ACTDATETIME D on "
                    "D.ACTIVITY_LINKNO = A.ACTIVITYNO")
                  .toString(),
              QStringLiteral("1/AGENT1/Called about Rome/1/Wants a window seat/2026-07-02 03:30:00.0000"));

    const qint64 activityNo = value("select ACTIVITYNO from ACTIVITY").toLongLong();
    // Ok closed the window; it goes at the next turn of the event loop.
    QTRY_VERIFY(activityWindows->OpenWindow(activityNo) == nullptr);
    // The reopened window must be a fresh one read from the database, otherwise the checks below
    // would only see what was typed. 1 is the note's activity type.
    activityWindows->ShowActivity(activityNo, 1);
    auto *shown = qobject_cast<TfmNoteDSP *>(activityWindows->OpenWindow(activityNo));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Note (Smith, Anna)"));
    // The way back: 03:30 UTC on 2 July has to show as 11:30 PM on 1 July, so the date steps back
    // as well.
    EXPECT_EQ(shown->cbTime->currentText(), QStringLiteral("11:30 PM"));
    EXPECT_EQ(shown->edDate->Date(), QDate(2026, 7, 1));
    EXPECT_EQ(shown->cbSubject->currentText(), QStringLiteral("Called about Rome"));
    EXPECT_TRUE(shown->ckPrivate->isChecked());
}

TEST_F(ActivityOpening, a_mailer_stores_its_response_only_as_a_checked_date_with_the_agent)
{
    // Covers the ways the check box and date can combine. A date left behind an unchecked box is
    // dropped, and a checked box without a date stores neither date nor agent.
    const struct
    {
        const char *name;
        bool checked;
        QDate date;
        const char *stored;
    } cases[] = {
        {"unchecked", false, QDate(2026, 5, 4), "null/null"},
        {"checked without a date", true, QDate(), "null/null"},
        {"checked with a date", true, QDate(2026, 5, 4), "2026-05-04 00:00:00.0000/AGENT1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the mailer of this round as the only activity, so the query below has a single
        // row to return.
        run("delete from ACTIVITY");
        activityWindows->CreateNewMailer(10, -1);
        auto *mailer = qobject_cast<TfmMailerDSP *>(front());
        ASSERT_NE(mailer, nullptr);
        // isVisibleTo() asks whether the field would show if the mailer did, so the answer doesn't
        // depend on the window being on screen.
        EXPECT_FALSE(mailer->edResponseDate->isVisibleTo(mailer));
        QTest::mouseClick(mailer->ckResponseDate, Qt::LeftButton);
        EXPECT_TRUE(mailer->edResponseDate->isVisibleTo(mailer));
        EXPECT_EQ(mailer->edResponseDate->Date(), QDate::currentDate()) << "a checked box starts today";
        if (c.date.isValid())
            mailer->edResponseDate->SetDate(c.date);
        else
            mailer->edResponseDate->SetDate(QDate());
        // The box was checked above so that the date field could be reached; this second click
        // unchecks it with the date still filled in.
        if (!c.checked)
            QTest::mouseClick(mailer->ckResponseDate, Qt::LeftButton);
        mailer->cbMailerType->setEditText(QStringLiteral("Brochure"));
        QTest::keyClicks(mailer->edMailerID, "spring-26");
        QTest::mouseClick(mailer->btnOk, Qt::LeftButton);
        EXPECT_EQ(presenter.shown, QStringList());
        // The coalesce calls turn an empty response into the text 'null'; without them one empty
        // column would make the whole string null. The ID typed as spring-26 is expected in
        // capitals, and the typed mailer type lands in SUBCATEGORY.
        EXPECT_EQ(value("select A.ACTTYPE_LINKNO || '/' || A.MAILERID || '/' || A.SUBCATEGORY || '/' || A.PRIVATE || "
                        "'/' || coalesce(D.COMPLETIONDATE, 'null') || '/' || coalesce(D.COMPLETEAGENT, 'null') from "
                        "ACTIVITY A join ACTDATETIME D on D.ACTIVITY_LINKNO = A.ACTIVITYNO")
                      .toString(),
                  QStringLiteral("2/SPRING-26/Brochure/0/") + QLatin1String(c.stored));
        // Ok closes the window but it is only destroyed at a later turn of the event loop, so it
        // is deleted here before the next mailer opens.
        delete mailer->parentWidget();
    }
}

TEST_F(ActivityOpening, go_opens_the_link_of_a_mailer_with_the_desktop)
{
    // Has to exist before the first click on Go, or a link would reach the real desktop.
    LinkRecorder desktop;
    activityWindows->CreateNewMailer(10, -1);
    auto *mailer = qobject_cast<TfmMailerDSP *>(front());
    ASSERT_NE(mailer, nullptr);
    QTest::mouseClick(mailer->btnGo, Qt::LeftButton);
    EXPECT_TRUE(desktop.opened.isEmpty()) << "no link, nothing opened";
    mailer->edLinkDetails->setText(QStringLiteral("https://agency.example/mailers/spring"));
    QTest::mouseClick(mailer->btnGo, Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://agency.example/mailers/spring"))});
}

TEST_F(ActivityOpening, an_unknown_activity_type_says_so_and_leaves_no_window)
{
    // The stored type is 1, a note, so the refusal of type 3 below can only come from the type
    // passed in.
    seedActivity(700, 1, "AGENT1", QStringLiteral("2026-07-02 03:30:00"));
    try {
        activityWindows->ShowActivity(700, 3);
        ADD_FAILURE() << "type 3 opened";
    } catch (const std::exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("ActType not supported"));
    }
    // The failed call must clean up after itself: no empty sub window stays in the area and no
    // wait cursor stays set.
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The type the list gives decides the window; -1 reads it with the activity.
    activityWindows->ShowActivity(700, -1);
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(front()->objectName(), QStringLiteral("fmNoteDSP"));
}

TEST_F(ActivityOpening, the_profile_windows_activity_buttons_open_the_activity_windows_unless_it_has_unsaved_changes)
{
    ProfileWindowOpener profiles(context, area.get(), menu.get());
    // The opener is shared by the whole process, so the previous one is kept and put back.
    ProfileOpener *previous = ProfileOpener::SetInstance(&profiles);
    // Runs on a failed ASSERT's early return too. It is declared after `profiles` and therefore
    // destroyed first, so the shared pointer never outlives the opener it points to.
    const auto restore = qScopeGuard([previous] { ProfileOpener::SetInstance(previous); });
    ProfileOpener::Request request;
    request.profileNo = 10;
    auto *profile = qobject_cast<TfmProfileDSP *>(profiles.ShowProfileForm(request));
    ASSERT_NE(profile, nullptr);
    const struct
    {
        const char *button;
        const char *window;
    } buttons[] = {{"btnCreateReminder", "fmReminderDSP"}, {"btnCreateNote", "fmNoteDSP"}, {"btnCreateMailer", "fmMailerDSP"}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        auto *button = profile->ToolBar()->findChild<QToolButton *>(QLatin1String(b.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << "the program's activity windows are installed";
        QTest::mouseClick(button, Qt::LeftButton);
        TfmBaseActivityDSP *window = front();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QLatin1String(b.window));
        EXPECT_EQ(window->ProfileNo(), 10);
        // A profile window has no res card to pass on, so the new activity starts unlinked.
        EXPECT_EQ(window->ResCardNo(), -1);
        delete window->parentWidget();
    }

    // With unsaved changes the button only brings up the message. front() is then nullptr because
    // no activity window is active.
    profile->SetRecordChanged(true);
    QTest::mouseClick(profile->ToolBar()->findChild<QToolButton *>(QStringLiteral("btnCreateReminder")), Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Please save changes to profile before continuing.")});
    EXPECT_EQ(front(), nullptr);
    profile->SetRecordChanged(false);
}

TEST_F(ActivityOpening, a_dismissed_alarm_unchecks_the_open_reminders_alarm_box_and_keeps_its_changed_mark)
{
    // A day ahead in UTC, the zone the table holds, so the alarm time before it is still to come
    // as well.
    const QString ahead = QDateTime::currentDateTimeUtc().addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Each round gets its own reminder because the window of the first round stays open.
    for (const qint64 activityNo : {710, 711})
        seedActivity(activityNo, 0, "AGENT1", ahead);
    run("update ACTDATETIME set ALARMMINOFFSET = 15");
    for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore ? "with unsaved changes" : "unchanged");
        const qint64 activityNo = changedBefore ? 711 : 710;
        activityWindows->ShowActivity(activityNo, 0);
        auto *reminder = qobject_cast<TfmReminderDSP *>(activityWindows->OpenWindow(activityNo));
        ASSERT_NE(reminder, nullptr);
        ASSERT_TRUE(reminder->ckSetAlarm->isChecked());
        // Set after loading, so that each round starts from a known mark. Unchecking the box in
        // code must neither raise the mark nor clear one that was there.
        reminder->SetRecordChanged(changedBefore);
        activityWindows->AlarmDismissed(activityNo);
        EXPECT_FALSE(reminder->ckSetAlarm->isChecked());
        EXPECT_EQ(reminder->RecordChanged(), changedBefore);
    }
    activityWindows->AlarmDismissed(999) /* no window: nothing */;
}

#include "activityopening_test.moc"
