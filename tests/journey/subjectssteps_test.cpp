// The agent words her activities herself: an agency that has listed no subjects, reminder types or mailer
// types yet still takes what she types into them, and what she typed is what the activity keeps.

#include "agentsday.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace journey;

namespace {

// The item `caption` of the menu that the button named btnAdd of `tab` drops down; null when none.
QAction *addMenuItem(QWidget *tab, const QString &caption)
{
    // Looked up as the common base class because the button may be a push button or a tool button;
    // menu() belongs to those two classes and not to QAbstractButton, hence the casts below.
    auto *add = child<QAbstractButton>(tab, QStringLiteral("btnAdd"));
    // Stays null when neither cast matches or the button carries no menu, and qobject_cast passes
    // a null button through as null, so these cases all end in the null return below.
    QMenu *menu = nullptr;
    if (auto *push = qobject_cast<QPushButton *>(add))
        menu = push->menu();
    else if (auto *tool = qobject_cast<QToolButton *>(add))
        menu = tool->menu();
    if (!menu)
        return nullptr;
    // The text is compared whole, and QAction::text() keeps a mnemonic's ampersand, so an item
    // worded "&Note" would not be found as "Note". The first match wins.
    for (QAction *item : menu->actions())
        if (item->text() == caption)
            return item;
    return nullptr;
}

// The client's profile window turned to its Activities tab; null when it did not open.
QWidget *clientsActivitiesTab(Day &day)
{
    QWidget *profile = openClient(day);
    if (!profile)
        return nullptr;
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Activities"));
    // What the caller gets is the frame inside the tab, not the profile window, so a later search
    // for btnAdd stays within the activities.
    return waitForShown(QStringLiteral("frProfActivityDSP"));
}

// The columns of the one activity whose remarks are `remarks`; empty unless exactly one has them.
QVariantList activityWithRemarks(const QString &remarks)
{
    // Callers read the columns by position: 0 activity type, 1 subject, 2 the reminder or mailer
    // type, 3 res card, 4 the client's last name. Changing the select's order breaks their checks.
    // The remarks are compared as text of at most 200 characters, so a step's remarks must stay
    // within that length. The inner join leaves out an activity without a profile.
    const QList<QVariantList> found =
        rows(QStringLiteral("select A.ACTTYPE_LINKNO, A.SUBJECT, A.SUBCATEGORY, A.RESCARD_LINKNO, P.LASTNAME "
                            "from ACTIVITY A join PROFILE P on P.PROFILENO = A.PROFILE_LINKNO "
                            "where cast(A.REMARKS as varchar(200)) = :REMARKS"),
             {{QStringLiteral("REMARKS"), remarks}});
    // Two matches are treated like none, so an activity stored twice fails the caller's isEmpty()
    // check, which must come before any indexing.
    return found.size() == 1 ? found.front() : QVariantList();
}

QString seenMessages(const Day &day)
{
    return day.messages.seen().join(u'\n');
}

} // namespace

// Makes a note through the res card's own add menu, then checks it in three places: in the box
// while typing, in the ACTIVITY row after OK, and in the res card's list.
TEST_F(Journey, a_note_from_the_res_card_keeps_the_subject_the_agent_types)
{
    const QString subject = QStringLiteral("Asked for a Danube cruise quote");
    // Serves as the key by which the stored note is found again, so no other activity in the
    // database may have the same remarks.
    const QString remarks = QStringLiteral("Wants an outside cabin, flexible on the week");
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << seenMessages(day).toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << seenMessages(day).toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Activities"));
    QWidget *activities = waitForShown(QStringLiteral("frResActivity"));
    ASSERT_NE(activities, nullptr);

    QAction *note = addMenuItem(activities, QStringLiteral("Note"));
    ASSERT_NE(note, nullptr);
    // Triggers the action directly, without dropping the menu down. The step goes on once
    // trigger() returns and drives the note window from here, so no dialog handler is set up
    // beforehand.
    note->trigger();
    QWidget *window = waitForShown(QStringLiteral("fmNoteDSP"));
    ASSERT_NE(window, nullptr) << seenMessages(day).toStdString();
    auto *subjectBox = child<QComboBox>(window, QStringLiteral("cbSubject"));
    ASSERT_NE(subjectBox, nullptr);
    typeInto(subjectBox, subject);
    // Checked before OK so that a box refusing the text can be told from a subject lost while
    // saving.
    EXPECT_EQ(subjectBox->currentText(), subject) << "the subject takes what the agent types";
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), remarks);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    // The row is read after the window has gone, when the save started by OK is over.
    EXPECT_TRUE(waitForGone(QStringLiteral("fmNoteDSP"))) << seenMessages(day).toStdString();

    const QVariantList stored = activityWithRemarks(remarks);
    ASSERT_FALSE(stored.isEmpty()) << seenMessages(day).toStdString();
    EXPECT_EQ(stored[0].toInt(), 1) << "a note";
    EXPECT_EQ(stored[1].toString(), subject);
    // Checks that a res card is linked, not which one; the last name in column 4 ties the note to
    // the client.
    EXPECT_FALSE(stored[3].isNull()) << "the note is on the res card it was made from";
    EXPECT_EQ(stored[4].toString(), Client.lastName);

    // Opened again, the note shows the subject as typed.
    auto *list = child<QAbstractItemView>(activities, QStringLiteral("listview"));
    ASSERT_NE(list, nullptr);
    // Row 0 is a valid hit, so the check is for at least 0 and not for a true value.
    ASSERT_GE(waitForRow(list, subject), 0) << "the res card's activities list the note by its subject";
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Makes a reminder and then a mailer from the same Activities tab of the client's profile, without
// a res card. Both have a type box besides the subject, and the type typed there is expected in
// SUBCATEGORY.
TEST_F(Journey, a_reminder_and_a_mailer_keep_the_types_and_subjects_the_agent_types)
{
    // At 18 characters this fits the type's limit of 20, so it can be stored and compared whole.
    const QString reminderType = QStringLiteral("Final payment call");
    const QString reminderSubject = QStringLiteral("Balance due before the sailing");
    const QString reminderRemarks = QStringLiteral("Remind her the balance is due eight weeks out");
    const QString mailerType = QStringLiteral("Autumn brochure");
    const QString mailerSubject = QStringLiteral("River cruises of the autumn");
    const QString mailerRemarks = QStringLiteral("Sent with the autumn river cruise brochure");
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *tab = clientsActivitiesTab(day);
    ASSERT_NE(tab, nullptr) << seenMessages(day).toStdString();

    QAction *reminder = addMenuItem(tab, QStringLiteral("Reminder"));
    ASSERT_NE(reminder, nullptr);
    reminder->trigger();
    QWidget *window = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(window, nullptr) << seenMessages(day).toStdString();
    auto *typeBox = child<QComboBox>(window, QStringLiteral("cbReminderType"));
    auto *subjectBox = child<QComboBox>(window, QStringLiteral("cbSubject"));
    ASSERT_NE(typeBox, nullptr);
    ASSERT_NE(subjectBox, nullptr);
    // A reminder type longer than the type's 20 characters stops at them as it is typed.
    typeInto(typeBox, reminderType + QStringLiteral(" to the client"));
    // The typed text has 32 characters, 18 plus 14, and left(20) leaves "Final payment call t".
    EXPECT_EQ(typeBox->currentText(), (reminderType + QStringLiteral(" to the client")).left(20));
    // Typing again has to replace the cut text, not add to it; the check of currentText() below
    // would show a leftover.
    typeInto(typeBox, reminderType);
    typeInto(subjectBox, reminderSubject);
    EXPECT_EQ(typeBox->currentText(), reminderType);
    EXPECT_EQ(subjectBox->currentText(), reminderSubject);
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), reminderRemarks);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << seenMessages(day).toStdString();
    QVariantList stored = activityWithRemarks(reminderRemarks);
    ASSERT_FALSE(stored.isEmpty()) << seenMessages(day).toStdString();
    EXPECT_EQ(stored[0].toInt(), 0) << "a reminder";
    EXPECT_EQ(stored[1].toString(), reminderSubject);
    // The type is kept as the words typed, in the activity's own row, so it needs no entry in a
    // list of types.
    EXPECT_EQ(stored[2].toString(), reminderType);
    EXPECT_EQ(stored[4].toString(), Client.lastName);

    QAction *mailer = addMenuItem(tab, QStringLiteral("Mailer"));
    ASSERT_NE(mailer, nullptr);
    mailer->trigger();
    // The pointers typeBox and subjectBox belong to the reminder window that has closed, so the
    // mailer's boxes are looked up afresh in the new window.
    window = waitForShown(QStringLiteral("fmMailerDSP"));
    ASSERT_NE(window, nullptr) << seenMessages(day).toStdString();
    typeInto(child<QComboBox>(window, QStringLiteral("cbMailerType")), mailerType);
    typeInto(child<QComboBox>(window, QStringLiteral("cbSubject")), mailerSubject);
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), mailerRemarks);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMailerDSP"))) << seenMessages(day).toStdString();
    stored = activityWithRemarks(mailerRemarks);
    ASSERT_FALSE(stored.isEmpty()) << seenMessages(day).toStdString();
    // The three kinds are told apart by this number: 0 for the reminder, 1 for the note of the
    // step above, 2 here.
    EXPECT_EQ(stored[0].toInt(), 2) << "a mailer";
    EXPECT_EQ(stored[1].toString(), mailerSubject);
    EXPECT_EQ(stored[2].toString(), mailerType);
    // Checked last, so a message shown at any point while either activity was made fails the step.
    EXPECT_EQ(day.messages.seen(), QStringList());
}
