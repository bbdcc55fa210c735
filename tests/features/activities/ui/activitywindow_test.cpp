/*
 * Drives the window common to all activities: loading, editing, saving, refusing bad input, and
 * its links to profile and res card. shown() goes through the opener as the program does, while
 * newNote() builds the base window directly, so the opener doesn't know that window. Messages and
 * questions are caught by `presenter`, and completed saves by the activitySaved callback in
 * `saved`. Tests compare these with the rows themselves, using stored() to show that a refused
 * save left them alone. The opener has to be reset before the area and menu it points to.
 */
#include "features/activities/client/activityrecord.h"
#include "features/activities/ui/activitywindows.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/vllookuprecord.h"

#include "common/failureof.h"
#include "shell/modaldriver.h"
#include "features/profiles/ui/profilewindowfixture.h"
#include "ui/screenshot.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

/**
 * Activity windows over a fresh agency database in New York time, logged in
 * as AGENT1 with every right. Profile 10 "Smith, Anna" with an address, a
 * phone and an e-mail, and her res card 500 "Rome"; profile 12 "Jones, Carl".
 * Activity 700 is a note of profile 10 on res card 500, due 03:00 UTC on
 * 16 January 2026 (22:00 the evening before in New York); 701 a note of
 * profile 10 without a creating user.
 */
class ActivityWindowTest : public ProfileWindowFixture
{
protected:
    void SetUp() override
    {
        // Sets up the database, the session and the login that the rest of this method builds on.
        ProfileWindowFixture::SetUp();
        // The dates checked in the tests depend on this zone: five hours behind UTC in January, so
        // 03:00 UTC falls on the previous day.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The courtesy title is part of what is tested, as it leads the first address line: Mrs
        // Anna Smith. Profile 12 has none and shows as Carl Jones.
        seed(10, "I", QStringLiteral("Smith, Anna"), QStringLiteral(", COURTESYTITLE, FIRSTNAME, LASTNAME"),
             QStringLiteral(", 'Mrs', 'Anna', 'Smith'"));
        seed(12, "I", QStringLiteral("Jones, Carl"), QStringLiteral(", FIRSTNAME, LASTNAME"),
             QStringLiteral(", 'Carl', 'Jones'"));
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
            "values (5, 10, '12 Harbour Road', 'Dover', 'DE', '19901', 'USA', 1)");
        // The address belongs to the profile only through this link row; ADDRTYPE_LINKNO gives its
        // kind.
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (10, 1, 5, 1)");
        // Type 2 shows beside the phone caption and type 3, in the next insert, beside the e-mail
        // caption.
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 10, 2, 'Y', '302-555-0100', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "values (2, 10, 3, 'Y', 'anna@example.com', 1)");
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (500, 10, 'Rome', 1)");
        // The arguments are pieces of SQL, which is why the creator carries its own quotes and a
        // missing link is the word null.
        seedNote(700, "10", "500", "'AGENT1'", "2026-01-16 03:00:00");
        seedNote(701, "10", "null", "null", "2026-02-01 15:00:00");

        login.SetLoginName(QStringLiteral("AGENT1"));
        area = std::make_unique<QMdiArea>();
        area->resize(1100, 800);
        area->show();
        menu = std::make_unique<QMenu>();
        activityContext.connection = m_manager.get();
        activityContext.login = &login;
        activityContext.loginNames = [] { return QStringList{QStringLiteral("AGENT1"), QStringLiteral("OTHER")}; };
        // Collects a pair for each completed save, with -1 for an activity without a res card. An
        // empty list therefore shows that nothing was reported as saved.
        activityContext.activitySaved = [this](qint64 profileNo, qint64 rescardNo) {
            saved << qMakePair(profileNo, rescardNo);
        };
        // The context is read again for each request, so changes made to it later count. This
        // opener isn't installed for the whole program; the tests call it directly.
        activityWindows = std::make_unique<ActivityWindows>([this] { return activityContext; }, area.get(), menu.get());
    }

    void TearDown() override
    {
        // Resets the opener before the area and menu it holds pointers to; deleting the area takes
        // the open windows with it.
        activityWindows.reset();
        area.reset();
        menu.reset();
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        ProfileWindowFixture::TearDown();
        // The profiles go at the next set-up; what refers to them goes now.
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    // Stores a note with its date row. `when` is UTC text, and `rescard` and `creator` go into the
    // statement as written, so a creator needs quotes unless it is null.
    static void seedNote(qint64 activityNo, const char *profile, const char *rescard, const char *creator,
                         const char *when)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, RESCARD_LINKNO, "
                           "USERNAME, SUBJECT, PRIVATE, ISTODO, CREATEUSER, CREATEDATE, REMARKS, AGENCY_LINKNO) "
                           "values (%1, 1, %2, %3, 'AGENT1', 'Seat', '0', 'N', %4, '2026-01-02 09:00:00', "
                           "'Prefers aisle', 1)")
                .arg(activityNo)
                .arg(QLatin1String(profile), QLatin1String(rescard), QLatin1String(creator)));
        // The date row's key is the activity's plus 5000, for example 5701 for activity 701.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 1)")
                .arg(activityNo + 5000)
                .arg(activityNo)
                .arg(QLatin1String(when)));
    }

    /// Everything stored of the activities, to see that a refused save changed nothing.
    static QString stored()
    {
        // The list() call joins the rows with commas, so section() can pick one out. The coalesce
        // calls keep a null link or text from blanking its row, and the left join keeps an
        // activity whose date row is missing. SUBJECT isn't included, so a test about it needs its
        // own query.
        return value("select list(A.ACTIVITYNO || '/' || coalesce(A.PROFILE_LINKNO, 0) || '/' || "
                     "coalesce(A.RESCARD_LINKNO, 0) || '/' || coalesce(A.USERNAME, '') || '/' || "
                     "coalesce(cast(A.REMARKS as varchar(200)), '') || '/' || coalesce(D.ACTDATETIME, '')) "
                     "from ACTIVITY A left join ACTDATETIME D on D.ACTIVITY_LINKNO = A.ACTIVITYNO")
            .toString();
    }

    /// Activity `activityNo` opened as the program opens it.
    TfmBaseActivityDSP &shown(qint64 activityNo)
    {
        // Passes type 1 because the seeded activities are notes. An activity already open is
        // brought forward, not loaded into a second window.
        activityWindows->ShowActivity(activityNo, 1);
        TfmBaseActivityDSP *window = activityWindows->OpenWindow(activityNo);
        EXPECT_NE(window, nullptr);
        return *window;
    }

    /// A new note's window, shown as a new record.
    TfmBaseActivityDSP &newNote()
    {
        // Built without the opener, so OpenWindow() won't find it and its title is that of the
        // base window, New Activity.
        auto *window = new TfmBaseActivityDSP(activityContext, 1, area.get(), menu.get());
        // The list holds guarded pointers that turn null when a window is destroyed, so clean-up
        // can go through it after the window has gone.
        windows << window;
        window->ShowNewRecordMDIChild();
        return *window;
    }

    // Gives an empty text while the window has no menu entry, so a missing entry fails a
    // comparison and doesn't crash.
    QString menuText(TfmBaseActivityDSP &window) { return window.WindowMenuItem() ? window.WindowMenuItem()->text() : QString(); }

    ActivityFormContext activityContext;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<ActivityWindows> activityWindows;
    QList<QPair<qint64, qint64>> saved;
};

TEST_F(ActivityWindowTest, AProfilesActivityShowsTheClientsAddressAndAnEditEnablesSaving)
{
    TfmBaseActivityDSP &window = shown(700);

    // A note opens in the note window, on the base window's fields.
    EXPECT_EQ(window.lblHeader->text(), QStringLiteral("Note"));
    // The labels are compared as one list, which also checks that unused lines at the end are
    // empty.
    QStringList lines;
    for (QLabel *line : window.lblAddress)
        lines << line->text();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Mrs Anna Smith"), QStringLiteral("12 Harbour Road"),
                                  QStringLiteral("Dover, DE 19901"), QStringLiteral("USA"), QString()}));
    EXPECT_EQ(window.lblPhoneCaption->text(), QStringLiteral("Phone:"));
    EXPECT_EQ(window.lblPhone->text(), QStringLiteral("302-555-0100"));
    EXPECT_EQ(window.lblEmailCaption->text(), QStringLiteral("E-mail:"));
    EXPECT_EQ(window.lblEmail->text(), QStringLiteral("anna@example.com"));
    EXPECT_EQ(window.edProfile->text(), QStringLiteral("Smith, Anna"));
    EXPECT_EQ(window.edResCard->text(), QStringLiteral("[500] Rome"));
    EXPECT_EQ(window.ResCardNo(), 500);
    // 03:00 UTC is 22:00 the evening before in New York.
    EXPECT_EQ(window.edDate->Date(), QDate(2026, 1, 15));
    EXPECT_EQ(window.lblCreateUser->text(), QStringLiteral("AGENT1"));
    EXPECT_EQ(window.mmDetails->toPlainText(), QStringLiteral("Prefers aisle"));
    EXPECT_EQ(menuText(window), QStringLiteral("Smith, Anna"));
    // Nothing has been edited yet: loading fills many fields but must not count as a change, or Ok
    // and Apply would be enabled here.
    EXPECT_FALSE(window.btnOk->isEnabled());
    EXPECT_FALSE(window.btnApply->isEnabled());
    EXPECT_TRUE(window.btnPrintDetail->isEnabled());
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Close"));

    window.mmDetails->setFocus();
    // The cursor moves to the end first, because the typed words are expected after the stored
    // text.
    window.mmDetails->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.mmDetails, " and a window");
    EXPECT_TRUE(window.btnOk->isEnabled());
    EXPECT_TRUE(window.btnApply->isEnabled());
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Cancel"));
    saveScreenshot(area.get(), QStringLiteral("activitywindow"));

    // Apply saves and reloads while the window stays open, so the buttons return to their state
    // after loading and the text below is what came back.
    QTest::mouseClick(window.btnApply, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    // The time of day stays as it was stored, in UTC.
    EXPECT_EQ(stored().section(u',', 0, 0), QStringLiteral("700/10/500/AGENT1/Prefers aisle and a window/2026-01-16 03:00:00.0000"));
    // Exactly one report for one Apply, naming the profile and res card whose lists may need
    // refreshing.
    EXPECT_EQ(saved, (QList<QPair<qint64, qint64>>{{10, 500}}));
    EXPECT_FALSE(window.RecordChanged());
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Close"));
    EXPECT_EQ(window.mmDetails->toPlainText(), QStringLiteral("Prefers aisle and a window"));
}

TEST_F(ActivityWindowTest, AnActivityWithoutCreatorHidesTheCreateUserAndASecondWindowCascades)
{
    TfmBaseActivityDSP &first = shown(700);
    TfmBaseActivityDSP &second = shown(701);
    // isVisibleTo() looks at the label's own hidden state within its window, so the other window
    // lying in front doesn't matter.
    EXPECT_FALSE(second.lblCreateUserCaption->isVisibleTo(&second));
    EXPECT_FALSE(second.lblCreateUser->isVisibleTo(&second));
    EXPECT_TRUE(first.lblCreateUserCaption->isVisibleTo(&first));
    const QPoint firstSpot = first.parentWidget()->pos();
    // Each window opens a step to the right and below the one before, so its title isn't covered.
    EXPECT_EQ(second.parentWidget()->pos(), firstSpot + QPoint(16, 16));
    // Opening an open activity again brings its window forward.
    activityWindows->ShowActivity(700, 1);
    // Still the two windows from before: the second call for 700 must not have made a third.
    EXPECT_EQ(area->subWindowList().size(), 2);
    // A deleted activity's window goes without asking, its changes with it.
    QTest::keyClicks(first.mmDetails, "x");
    // `first` refers to the window closed here and must not be used after this line.
    activityWindows->CloseActivityWindow(700);
    EXPECT_EQ(activityWindows->OpenWindow(700), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // An empty list shows that the unsaved "x" raised no question.
    EXPECT_EQ(presenter.asked, QStringList());
}

TEST_F(ActivityWindowTest, ApplyOnANewActivityReloadsItAndTheMenuLosesTheNewMark)
{
    TfmBaseActivityDSP &window = newNote();
    EXPECT_TRUE(window.IsNewRecord());
    EXPECT_EQ(menuText(window), QStringLiteral(" (New)"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("New Activity"));
    EXPECT_EQ(window.edDate->Date(), QDate::currentDate());
    EXPECT_EQ(window.lblCreateUser->text(), QStringLiteral("AGENT1"));
    // Setting the profile in code counts as an edit here: it fills the address, names the menu
    // entry and enables Apply.
    window.SetProfileNo(10);
    EXPECT_EQ(window.lblAddress[1]->text(), QStringLiteral("12 Harbour Road"));
    EXPECT_EQ(menuText(window), QStringLiteral("Smith, Anna (New)"));
    EXPECT_TRUE(window.btnApply->isEnabled());
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Cancel"));
    // The number is already assigned while the record is new. It is kept to prove that saving and
    // reloading stay with the same activity.
    const qint64 key = window.ActivityNo();
    EXPECT_GT(key, 0);

    QTest::keyClicks(window.mmDetails, "Call about Rome");
    QTest::mouseClick(window.btnApply, Qt::LeftButton);

    EXPECT_EQ(presenter.shown, QStringList());
    EXPECT_FALSE(window.IsNewRecord());
    EXPECT_EQ(window.ActivityNo(), key);
    EXPECT_EQ(menuText(window), QStringLiteral("Smith, Anna"));
    EXPECT_FALSE(window.btnApply->isEnabled());
    EXPECT_EQ(value(QStringLiteral("select ACTTYPE_LINKNO || '/' || PROFILE_LINKNO || '/' || USERNAME || '/' || "
                                   "cast(REMARKS as varchar(100)) from ACTIVITY where ACTIVITYNO = %1")
                        .arg(key))
                  .toString(),
              QStringLiteral("1/10/AGENT1/Call about Rome"));
    // The server stamps the creation.
    EXPECT_FALSE(value(QStringLiteral("select CREATEDATE from ACTIVITY where ACTIVITYNO = %1").arg(key)).isNull());
    // The -1 stands for the missing res card.
    EXPECT_EQ(saved, (QList<QPair<qint64, qint64>>{{10, -1}}));
}

TEST_F(ActivityWindowTest, BadInputIsRefusedAndLeavesTheDatabaseAsItWas)
{
    // One way to go wrong: `act` performs it and returns the message it met, either shown by the
    // window or carried by an exception, and `message` is what that must be. The loop at the end
    // does the resetting, so a case may change rights and answers freely.
    struct Case
    {
        const char *name;
        std::function<QString()> act;
        QString message;
    };
    const Case cases[] = {
        {"Ok without a profile",
         [this] {
             // value(0) gives an empty text when no message came up, so a save that wrongly went
             // through fails the comparison and doesn't read past the list.
             QTest::mouseClick(newNote().btnOk, Qt::LeftButton);
             return presenter.shown.value(0);
         },
         QStringLiteral("Please assign the activity to a valid Profile.")},
        {"Apply without a profile",
         [this] {
             // The Apply message has no full stop, unlike the one for Ok; the two texts are
             // compared exactly.
             QTest::mouseClick(newNote().btnApply, Qt::LeftButton);
             return presenter.shown.value(0);
         },
         QStringLiteral("Please assign the activity to a valid Profile")},
        {"an empty date",
         [this] {
             TfmBaseActivityDSP &window = shown(700);
             window.edDate->clear();
             QTest::mouseClick(window.btnApply, Qt::LeftButton);
             EXPECT_TRUE(window.RecordChanged());
             return presenter.shown.value(0);
         },
         QStringLiteral("An Activity date is require to save record.")},
        {"an empty date saved on closing",
         [this] {
             TfmBaseActivityDSP &window = shown(700);
             window.edDate->clear();
             // Yes asks for a save, which the missing date then prevents. close() must return
             // false and leave the window open, or the edit would be lost.
             presenter.answer = QMessageBox::Yes;
             EXPECT_FALSE(window.close());
             EXPECT_TRUE(window.isVisible());
             return presenter.shown.value(0);
         },
         QStringLiteral("An Activity date is require to save record.")},
        {"an unknown res card",
         [this] {
             TfmBaseActivityDSP &window = shown(700);
             // A failed lookup doesn't fall back to the former card: the link is -1 afterwards,
             // not 500.
             const QString failure = failureOf<Exception>([&] { window.SetResCardNo(9999); });
             EXPECT_EQ(window.ResCardNo(), -1);
             return failure;
         },
         QStringLiteral("Invalid Record Number")},
        {"a deleted activity",
         [this] {
             // The error reaches the caller as an exception, and the window begun for the activity
             // must not stay behind.
             const QString failure = failureOf<Exception>([&] { activityWindows->ShowActivity(777, 1); });
             EXPECT_EQ(area->subWindowList().size(), 0);
             return failure;
         },
         QStringLiteral("Record does not exist!")},
        {"an unknown activity type",
         [this] {
             // Activity 700 exists as a note, so this refusal is about the type passed in and not
             // about a missing record.
             const QString failure = failureOf<Exception>([&] { activityWindows->ShowActivity(700, 3); });
             EXPECT_EQ(area->subWindowList().size(), 0);
             return failure;
         },
         QStringLiteral("ActType not supported")},
        {"the server refuses the save",
         [this] {
             // The login may write notes, the server's session may not.
             m_session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead);
             // The login still has write access, so the window lets the agent type and the refusal
             // only comes with the save.
             TfmBaseActivityDSP &window = shown(700);
             window.mmDetails->moveCursor(QTextCursor::End);
             QTest::keyClicks(window.mmDetails, " and a window");
             QTest::mouseClick(window.btnApply, Qt::LeftButton);
             // The window stays with its change, which closing still offers to save.
             EXPECT_TRUE(window.RecordChanged());
             EXPECT_TRUE(window.btnOk->isEnabled());
             EXPECT_EQ(window.mmDetails->toPlainText(), QStringLiteral("Prefers aisle and a window"));
             // Cancel keeps the window, so the question can be checked without saving or dropping
             // the change.
             presenter.answer = QMessageBox::Cancel;
             EXPECT_FALSE(window.close());
             EXPECT_EQ(presenter.asked, QStringList{QStringLiteral("Save changes before closing?")});
             EXPECT_TRUE(saved.isEmpty());
             return presenter.shown.value(0);
         },
         QStringLiteral("Error Saving Activity: Error Updating ACTIVITY ACTIVITYNO=700: ACTIVITY insert/update "
                        "permissions denied")},
        {"a login without write access",
         [this] {
             // Both sides are limited here: the login makes the window read-only, and the session
             // makes the server refuse the write made past it.
             login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
             m_session->KSUserPermissions().SetNotesAccessRights(TSecAccessType::atRead);
             TfmBaseActivityDSP &window = shown(700);
             EXPECT_TRUE(window.ReadOnlyMode());
             EXPECT_TRUE(window.mmDetails->isReadOnly());
             EXPECT_FALSE(window.cbLoginName->isEnabled());
             // The keys reach a read-only field and change nothing, so Ok and Apply stay disabled.
             QTest::keyClicks(window.mmDetails, " and a window");
             EXPECT_FALSE(window.btnOk->isEnabled());
             EXPECT_FALSE(window.btnApply->isEnabled());
             // Writing past the window meets the server's refusal.
             ActivityRecord record(m_manager.get());
             record.Load(700);
             ActivityRecord::Values values;
             // Takes over the date as loaded, so the write carries a valid one and can fail on the
             // rights alone.
             values.localDateTime = record.ShownDateTime();
             values.profileNo = 10;
             values.remarks = QStringLiteral("Changed anyway");
             record.Write(values);
             // Write() only hands the values to the record; it is Apply() that reaches the server
             // and throws.
             return failureOf<Exception>([&] { record.Apply(); });
         },
         QStringLiteral("Error Saving Activity: Error Updating ACTIVITY ACTIVITYNO=700: ACTIVITY insert/update "
                        "permissions denied")},
    };
    // Taken once for all cases, as none of them may change a row; a case that did would also fail
    // those after it.
    const QString before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without the messages, answers and saves of the one before, as the cases
        // read the first message shown.
        presenter.shown.clear();
        presenter.asked.clear();
        presenter.answer = QMessageBox::No;
        saved.clear();
        // Undoes the limits an earlier case put on the server's session; the login's own rights
        // are restored separately below.
        grantEveryRecordRight(*m_session);
        login.SetAccess(TLoginSecurity::AccessKind::Note,
                        TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        EXPECT_EQ(c.act(), c.message);
        EXPECT_EQ(stored(), before);
        // The next case starts without windows.
        presenter.answer = QMessageBox::No;
        // The same order as in TearDown(): the opener first, then its windows. The area and menu
        // stay and serve the next opener.
        activityWindows.reset();
        // Entries whose window has already gone are null, and deleting null does nothing.
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        windows.clear();
        // Removes the sub windows still in the area. subWindowList() returns a list of its own, so
        // the area may drop its entries while this runs.
        qDeleteAll(area->subWindowList());
        activityWindows =
            std::make_unique<ActivityWindows>([this] { return activityContext; }, area.get(), menu.get());
    }
}

TEST_F(ActivityWindowTest, ASaveFromAnOlderLoadIsRefusedAndKeepsTheEdits)
{
    // Has to come before the update below: the window then holds the older state of the row, and
    // the changed ROWSTAMP marks its save as outdated. The stamp is set a minute ahead so that it
    // differs from the loaded one even when both fall close together.
    TfmBaseActivityDSP &window = shown(700);
    // Another agent saves the activity meanwhile.
    run("update ACTIVITY set SUBJECT = 'Other agent', ROWSTAMP = dateadd(1 minute to current_timestamp) "
        "where ACTIVITYNO = 700");
    // Taken after the other agent's update, since that is the state the refused save has to
    // preserve.
    const QString before = stored();
    window.mmDetails->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.mmDetails, " and a window");
    QTest::mouseClick(window.btnApply, Qt::LeftButton);

    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_TRUE(presenter.shown.at(0).startsWith(QStringLiteral("Error Saving Activity: "))) << presenter.shown.at(0).toStdString();
    EXPECT_EQ(stored(), before);
    // stored() leaves the subject out, so the other agent's change is checked on its own.
    EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = 700").toString(), QStringLiteral("Other agent"));
    EXPECT_TRUE(window.RecordChanged());
    // The agent's text must survive the refusal, so that nothing typed is lost.
    EXPECT_EQ(window.mmDetails->toPlainText(), QStringLiteral("Prefers aisle and a window"));
}

TEST_F(ActivityWindowTest, PickingAnotherProfileResetsTheResCardLink)
{
    TfmBaseActivityDSP &window = shown(700);
    ASSERT_EQ(window.ResCardNo(), 500);
    window.edProfile->setFocus();
    // Selecting the old name makes the typed one replace it.
    window.edProfile->selectAll();
    QTest::keyClicks(window.edProfile, "Jones");
    // Leaving the field starts the lookup.
    QTest::keyClick(window.edProfile, Qt::Key_Tab);
    // Matches may be offered in a list, in which case Return takes the current one; when no list
    // is showing there is nothing more to pick.
    if (QListWidget *matches = window.edProfile->List(); matches && matches->isVisible())
        QTest::keyClick(matches, Qt::Key_Return);

    EXPECT_EQ(window.ProfileNo(), 12);
    EXPECT_EQ(window.edProfile->text(), QStringLiteral("Jones, Carl"));
    // Res card 500 belongs to profile 10, so it can't stay linked once the activity moves to
    // profile 12. The agent is told, as this happens without being asked for.
    EXPECT_EQ(window.ResCardNo(), -1);
    EXPECT_EQ(window.edResCard->text(), QString());
    EXPECT_FALSE(window.btnGoToResCard->isVisibleTo(&window));
    EXPECT_EQ(presenter.shown, QStringList{QStringLiteral("Res Card link has been reset.")});
    EXPECT_EQ(window.lblAddress[0]->text(), QStringLiteral("Carl Jones"));
    // Profile 12 has neither address nor phone, so the lines filled for profile 10 have to be
    // emptied, not left standing.
    EXPECT_EQ(window.lblAddress[1]->text(), QString());
    EXPECT_EQ(window.lblPhone->text(), QString());
    EXPECT_TRUE(window.btnApply->isEnabled());

    QTest::mouseClick(window.btnApply, Qt::LeftButton);
    // The removed link has to reach the database as null, which the query shows as 0.
    EXPECT_EQ(value("select coalesce(PROFILE_LINKNO, 0) || '/' || coalesce(RESCARD_LINKNO, 0) from ACTIVITY "
                    "where ACTIVITYNO = 700")
                  .toString(),
              QStringLiteral("12/0"));
}

TEST_F(ActivityWindowTest, SelectResCardListsTheProfilesResCardsAndTakesTheChosenOne)
{
    // The window has to open without a res card, so that 500 can only come from the dialog.
    run("update ACTIVITY set RESCARD_LINKNO = null where ACTIVITYNO = 700");
    run("update RESCARD set DESTINATIONBYREGION = 'Rome/Florence' where RESCARDNO = 500");
    // This card belongs to profile 12 and is there to be left out: without it the search would
    // give the same result even if it ignored the profile.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (501, 12, 'Oslo', 1)");
    TfmBaseActivityDSP &window = shown(700);
    ASSERT_EQ(window.ResCardNo(), -1);
    ASSERT_TRUE(window.edResCard->Button()->isVisible());

    QString caption;
    QStringList titles;
    QStringList trips;
    // The handler must be in place before the button is triggered, because a modal dialog holds up
    // the code below until it closes. It fills the locals by reference, and the checks wait until
    // the dialog is gone, where the results can be compared in one place.
    whenModal<TfmVlLookupRecord>([&](TfmVlLookupRecord *dialog) {
        caption = dialog->windowTitle();
        // The grid is read only after a search, which is what fills it.
        QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
        QTableView *grid = dialog->Results();
        QHeaderView *header = grid->horizontalHeader();
        // Goes through the columns as they appear on screen and maps each to its model column, so
        // the order of the titles is checked along with their texts. Hidden columns are left out.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column))
                titles << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        // Position 1 on screen is the second column, Trip Name in the titles checked below.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            trips << grid->model()->index(row, header->logicalIndex(1)).data().toString();
        // No row is clicked, so Ok takes the one that is current after the search.
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    window.edResCard->Button()->trigger();

    EXPECT_EQ(caption, QStringLiteral("Res Card Reservations"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Res Card No."), QStringLiteral("Trip Name"),
                                   QStringLiteral("Create Date"), QStringLiteral("Locator No."),
                                   QStringLiteral("Destination"), QStringLiteral("Reservation Cycle"),
                                   QStringLiteral("Marketing Source"), QStringLiteral("Group Name")}));
    // Only the profile's own res cards are offered.
    EXPECT_EQ(trips, QStringList{QStringLiteral("Rome")});
    // The card chosen in the dialog has to arrive as number and text alike, and to count as an
    // edit so that Ok can save it.
    EXPECT_EQ(window.ResCardNo(), 500);
    EXPECT_EQ(window.edResCard->text(), QStringLiteral("[500] Rome"));
    EXPECT_TRUE(window.RecordChanged());
    QTest::mouseClick(window.btnOk, Qt::LeftButton);
    EXPECT_EQ(value("select RESCARD_LINKNO from ACTIVITY where ACTIVITYNO = 700").toLongLong(), 500);
    run("delete from RESCARD where RESCARDNO = 501");
}
