/*
 * Prepares the database, login, MDI area and opener that the activity opening tests share, and
 * takes them down again. The opener asks for the context through a function, so a test can change
 * activityContext or a rule after set-up and windows opened later see it. Area, menu and opener
 * belong to the fixture, and the opener holds plain pointers to the other two, which fixes the
 * order in TearDown().
 */
#pragma once

#include "features/activities/ui/activitywindows.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reports/client/reportsclientregistration.h"
#include "platform/timezoneutils.h"

#include "features/profiles/ui/profilewindowfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

/**
 * Activity windows over a fresh agency database in New York time, opened
 * through the program's opener and logged in as AGENT1 with every right.
 * Profile 10 "Smith, Anna" with her res card 500 "Rome"; the logins ANN
 * (ann@agency.example) and BOB (no address) are the agency's other users.
 */
class ActivityOpeningFixture : public ProfileWindowFixture
{
protected:
    void SetUp() override
    {
        // Comes first: the connection manager, the login and the database used below are the base
        // fixture's.
        ProfileWindowFixture::SetUp();
        // The activity detail report reads through the reports feature's module, as the program registers it.
        RegisterReportsClient();
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        // Activities go before res cards because ACTIVITY points at RESCARD through
        // RESCARD_LINKNO.
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Clears users that an interrupted run may have left, which the inserts below would
        // otherwise duplicate.
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB')");
        // The last two strings are spliced into the insert: further columns and their values, each
        // starting with a comma and in the same order.
        seed(10, "I", QStringLiteral("Smith, Anna"), QStringLiteral(", FIRSTNAME, LASTNAME"),
             QStringLiteral(", 'Anna', 'Smith'"));
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (500, 10, 'Rome', 1)");
        run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, USERPROFEMAIL, AGENCY_LINKNO) "
            "values (9101, 'ANN', 1, 'X', 'ann@agency.example', 1)");
        run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, USERPROFEMAIL, AGENCY_LINKNO) "
            "values (9102, 'BOB', 1, 'X', null, 1)");
        login.SetLoginName(QStringLiteral("AGENT1"));
        login.SetUserProfileEmail(QStringLiteral("agent1@agency.example"));
        area = std::make_unique<QMdiArea>();
        area->resize(1100, 800);
        area->show();
        menu = std::make_unique<QMenu>();
        // The context only borrows the connection and the login, so both must outlive the windows.
        activityContext.connection = m_manager.get();
        activityContext.login = &login;
        activityContext.loginNames = [] {
            return QStringList{QStringLiteral("AGENT1"), QStringLiteral("ANN"), QStringLiteral("BOB")};
        };
        // The rules are handed out by address, so a change a test makes to reminderRules and its
        // siblings counts without building the context again.
        activityContext.reminderRules = [this] { return &reminderRules; };
        activityContext.noteRules = [this] { return &noteRules; };
        activityContext.mailerRules = [this] { return &mailerRules; };
        // The function returns a copy of activityContext as it stands at that moment, not as it
        // was at set-up.
        activityWindows = std::make_unique<ActivityWindows>([this] { return activityContext; }, area.get(), menu.get());
        // Makes this opener the one the rest of the program finds, such as the buttons of a
        // profile window.
        activityWindows->Install();
    }

    void TearDown() override
    {
        // The opener goes before the area and menu it points to, and the area with its windows
        // before the menu those windows were given.
        activityWindows.reset();
        area.reset();
        menu.reset();
        // Takes New York out of the process-wide setting, so later tests don't inherit it.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB')");
        ProfileWindowFixture::TearDown();
        // Still possible after the base has been taken down, as run() is a static function and
        // needs no fixture state.
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    /// The activity window in front of the area; nullptr when none.
    TfmBaseActivityDSP *front() const
    {
        // An active window of another kind, such as a profile window, also gives nullptr, as the
        // cast fails.
        QMdiSubWindow *sub = area->activeSubWindow();
        return sub ? qobject_cast<TfmBaseActivityDSP *>(sub->widget()) : nullptr;
    }

    // Stores an activity of profile 10 together with its date row. `when` is UTC text; `more` and
    // `values` add columns and must match in order, each starting with a comma or both left empty.
    static void seedActivity(qint64 activityNo, int actType, const char *user, const QString &when,
                             const char *isToDo = "N", const QString &more = {}, const QString &values = {})
    {
        // Each single arg() fills the lowest marker left, so the calls have to follow the numbers:
        // `more` is %1, the key %2 and the type %3. The last call fills %4 to %6 in one pass.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, SUBJECT, "
                           "PRIVATE, ISTODO, PRIORITY, AGENCY_LINKNO%1) values (%2, %3, 10, '%4', 'Final payment', "
                           "'0', '%5', 1, 1%6)")
                .arg(more)
                .arg(activityNo)
                .arg(actType)
                .arg(QLatin1String(user), QLatin1String(isToDo), values));
        // The date row's key is derived from the activity's, 700 giving 5700, so different
        // activities never share one.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 1)")
                .arg(activityNo + 5000)
                .arg(activityNo)
                .arg(when));
    }

    ActivityFormContext activityContext;
    // Held as members because the context gives out their addresses; they have to live as long as
    // a window may ask for them.
    TActMandatoryField reminderRules{TManActType::matReminder};
    TActMandatoryField noteRules{TManActType::matNote};
    TActMandatoryField mailerRules{TManActType::matMailer};
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<ActivityWindows> activityWindows;
};
