// The activity manager opens one of the client's activities in its own window: the client's address, phone and
// e-mail are shown, an edit makes it savable, Apply writes it and keeps its time in UTC.

#include "agentsday.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimeZone>

using namespace journey;

namespace {

// Written as the seeded activity's subject and used again to find its row in the result list, so
// both must stay the same text.
const QString NoteSubject = QStringLiteral("Seat by the window");

// A note about the client for `login`, due yesterday at 22:00 local time, as the note window saves one: the
// activity and its time stored in UTC. Answers its number.
qint64 seedNote(qint64 profileNo, const QString &login, const QDateTime &dueUtc)
{
    // gen_id with a step of 1 advances the generator and returns the new value, so later numbers
    // drawn from the same generator do not repeat this one. RDB$DATABASE holds a single row, which
    // makes the select return one number.
    const qint64 activityNo = value(QStringLiteral("select gen_id(ACTIVITYNO_GEN, 1) from RDB$DATABASE")).toLongLong();
    const qint64 timeNo = value(QStringLiteral("select gen_id(ACTDATETIMENO_GEN, 1) from RDB$DATABASE")).toLongLong();
    // The remark 'Prefers aisle' is what the test expects in the details box before it edits it.
    // Type 1 is the one whose window shows the header "Note".
    execute(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, CREATEUSER, "
                           "SUBJECT, ISTODO, PRIVATE, REMARKS, AGENCY_LINKNO) "
                           "values (:NO, 1, :PROFILE, :LOGIN, :LOGIN, :SUBJECT, 'N', '0', 'Prefers aisle', 1)"),
            {{QStringLiteral("NO"), activityNo},
             {QStringLiteral("PROFILE"), profileNo},
             {QStringLiteral("LOGIN"), login},
             {QStringLiteral("SUBJECT"), NoteSubject}});
    // The time sits in a row of its own, tied to the activity by ACTIVITY_LINKNO. Rebuilding the
    // QDateTime from date and time alone drops its UTC marking, so the bound value carries the UTC
    // clock reading as plain digits: at UTC+2, 22:00 local becomes 20:00.
    execute(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                           "values (:TIMENO, :NO, :AT, 1)"),
            {{QStringLiteral("TIMENO"), timeNo},
             {QStringLiteral("NO"), activityNo},
             {QStringLiteral("AT"), QDateTime(dueUtc.date(), dueUtc.time())}});
    return activityNo;
}

// The item of the main window's Windows menu that brings `window` forward; null when none.
QAction *windowsMenuItem(const QMainWindow &main, const QString &text)
{
    for (QAction *top : main.menuBar()->actions()) {
        // Menu titles may carry a mnemonic mark, so "&Windows" is compared as "Windows". remove()
        // works on the copy that text() returns and leaves the menu itself unchanged. Entries
        // without a submenu are skipped before their text matters.
        if (!top->menu() || top->text().remove(u'&') != QLatin1String("Windows"))
            continue;
        // Item texts are compared exactly, with no mnemonic removed.
        for (QAction *item : top->menu()->actions())
            if (item->text() == text)
                return item;
    }
    return nullptr;
}

} // namespace

TEST_F(Journey, the_clients_activity_opens_in_its_window_and_saves_in_utc)
{
    HomeInUse home;
    // min() settles on one profile when several share the last name. With no match it still yields
    // one row holding null, which becomes 0 and stops the test at the assert.
    const qint64 profileNo =
        value(QStringLiteral("select min(PROFILENO) from PROFILE where LASTNAME = :LAST"),
              {{QStringLiteral("LAST"), Client.lastName}})
            .toLongLong();
    ASSERT_GT(profileNo, 0) << "the client is in the database";
    // The activity's window is listed in the Windows menu under this name, which is looked up
    // while the window is open and again after it has closed.
    const QString profileName = value(QStringLiteral("select NAME from PROFILE where PROFILENO = :NO"),
                                      {{QStringLiteral("NO"), profileNo}})
                                    .toString();
    // The profile's own primary phone and e-mail (the client's e-mail address is her traveler's).
    const auto primary = [profileNo](int commType) {
        // ISPRIMARY narrows the profile's entries of one type to the primary one. The calls below
        // use type 2 for the phone and 3 for the e-mail.
        return value(QStringLiteral("select COMMVALUE from COMMUNICATION where PROFILE_LINKNO = :NO and "
                                    "COMMTYPE_LINKNO = :TYPE and ISPRIMARY = 'Y'"),
                     {{QStringLiteral("NO"), profileNo}, {QStringLiteral("TYPE"), commType}})
            .toString();
    };
    const QString phone = primary(2);
    const QString email = primary(3);
    // An empty phone would let the label check further down pass on a label that shows nothing.
    // The e-mail is not required: if it is empty, its label is expected to be empty too.
    ASSERT_FALSE(phone.isEmpty()) << "the client's phone is her profile's";
    // Yesterday 22:00 here.
    const QDateTime dueLocal(QDate::currentDate().addDays(-1), QTime(22, 0));
    // The conversion can change the date as well as the hour. At UTC-5, yesterday 22:00 becomes
    // today 03:00, so the window has to convert back to show yesterday in its date field.
    const QDateTime dueUtc = dueLocal.toUTC();
    // Stored as the note window saves a note.
    const qint64 activityNo = seedNote(profileNo, AdminLogin, dueUtc);

    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *activities = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(activities, nullptr);
    chooseTab(child<QTabWidget>(activities, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(activities, QStringLiteral("cbActSelect")),
               QStringLiteral("All Notes, Reminders, and Mailers"));
    click(child<QAbstractButton>(activities, QStringLiteral("btnActionRefresh")));
    auto *results = child<QTableView>(activities, QStringLiteral("gResults"));
    const int row = waitForRow(results, NoteSubject);
    // Row 0 is a valid hit, so only a negative row counts as not found.
    ASSERT_GE(row, 0) << "the note is listed";
    // A double click opens the activity.
    doubleClickRow(results, row);

    QWidget *window = waitForShown(QStringLiteral("fmNoteDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblHeader"))->text(), QStringLiteral("Note"));
    QStringList lines;
    for (int line = 1; line <= 5; ++line)
        lines << child<QLabel>(window, QStringLiteral("lblAddress%1").arg(line))->text();
    // The labels are numbered from 1 and the list from 0, so value(1) is lblAddress2. The city
    // line is accepted on any of the five labels.
    EXPECT_EQ(lines.value(1), Client.address) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(Client.city + QStringLiteral(", ") + Client.state + u' ' + Client.zip))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblPhoneCaption"))->text(), QStringLiteral("Phone:"));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblPhone"))->text(), phone);
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblEmailCaption"))->text(), QStringLiteral("E-mail:"));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblEmail"))->text(), email);
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("edDate"))->text(),
              QLocale().toString(dueLocal.date(), QLocale::ShortFormat));
    EXPECT_NE(windowsMenuItem(*day.main, profileName), nullptr) << "the Windows menu lists the client's activity";
    // These buttons show whether there is something to save. Unedited, OK and Apply are off and
    // the third reads "Close"; an edit turns both on and makes it "Cancel"; after Apply it reads
    // "Close" again.
    auto *ok = child<QAbstractButton>(window, QStringLiteral("btnOk"));
    auto *apply = child<QAbstractButton>(window, QStringLiteral("btnApply"));
    auto *closing = child<QAbstractButton>(window, QStringLiteral("btnClose"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(closing->text(), QStringLiteral("Close"));
    EXPECT_TRUE(child<QAbstractButton>(window, QStringLiteral("btnPrintDetail"))->isEnabled());

    auto *details = child<QPlainTextEdit>(window, QStringLiteral("mmDetails"));
    EXPECT_EQ(details->toPlainText(), QStringLiteral("Prefers aisle"));
    typeInto(details, QStringLiteral("Prefers aisle, asks for a window seat"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(closing->text(), QStringLiteral("Cancel"));
    screenshot(day.main, QStringLiteral("activity_window"));

    click(apply);
    // Apply going grey is taken as the sign that the save is done, so the database is read only
    // after this wait.
    EXPECT_TRUE(waitUntil([apply] { return !apply->isEnabled(); })) << day.messages.seen().join(u'\n').toStdString();
    const QList<QVariantList> stored = rows(QStringLiteral("select cast(A.REMARKS as varchar(200)), D.ACTDATETIME "
                                                           "from ACTIVITY A join ACTDATETIME D on "
                                                           "D.ACTIVITY_LINKNO = A.ACTIVITYNO where A.ACTIVITYNO = :NO"),
                                            {{QStringLiteral("NO"), activityNo}});
    // Apply must change the existing time row. A second ACTDATETIME row for this activity would
    // make the join return two rows. Stopping here also protects the indexing below.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toString(), QStringLiteral("Prefers aisle, asks for a window seat"));
    // The time is kept as it was stored, in UTC.
    const QDateTime written = stored[0][1].toDateTime();
    // Date and time are compared separately because comparing two QDateTime values compares
    // instants: a value read back without its UTC marking could differ from dueUtc although the
    // digits agree.
    EXPECT_EQ(written.date(), dueUtc.date());
    EXPECT_EQ(written.time(), dueUtc.time());
    EXPECT_EQ(closing->text(), QStringLiteral("Close"));

    // Go To Profile opens the client's profile window.
    click(child<QAbstractButton>(window, QStringLiteral("btnGoToProfile")));
    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // The profile window has just opened, so the activity window is brought forward again before
    // its button is clicked.
    activate(window);
    click(closing);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmNoteDSP")));
    EXPECT_EQ(windowsMenuItem(*day.main, profileName), nullptr);
    // No message came up during the whole visit, so closing after Apply did not ask about unsaved
    // changes either.
    EXPECT_EQ(day.messages.seen(), QStringList());
}
