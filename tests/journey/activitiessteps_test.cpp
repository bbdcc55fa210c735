// From the client's profile the agent keeps a note and takes it back: the toolbar's Remind opens a new
// reminder of the client, the Activities tab lists her activities with its filters, Add > Note opens the
// note window today, Ok stores it and the list shows it, and Delete asks "Delete Activity?" first.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace journey;

namespace {

const QString NoteRemarks = QStringLiteral("Asked about river cruises: Rhine or Danube, May");

// The item `caption` of the menu the button `add` drops down; null when none.
QAction *addItem(QWidget *tab, const QString &caption)
{
    auto *add = child<QPushButton>(tab, QStringLiteral("btnAdd"));
    if (!add || !add->menu())
        return nullptr;
    for (QAction *item : add->menu()->actions())
        if (item->text() == caption)
            return item;
    return nullptr;
}

// The note of `list` whose Subject is empty (the new one: the agency keeps no note subjects); -1 when none.
int noteWithoutSubject(const QAbstractItemView *list)
{
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (cellOf(list, row, QStringLiteral("Type")) == u"N" && cellOf(list, row, QStringLiteral("Subject")).isEmpty())
            return row;
    return -1;
}

// Whether `list` shows a row of type `letter`.
bool showsType(const QAbstractItemView *list, const QString &letter)
{
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (cellOf(list, row, QStringLiteral("Type")) == letter)
            return true;
    return false;
}

QRadioButton *filterChoice(QWidget *tab, const QString &caption)
{
    for (QRadioButton *choice : tab->findChildren<QRadioButton *>())
        if (choice->text() == caption)
            return choice;
    return nullptr;
}

} // namespace

TEST_F(Journey, the_agent_notes_the_client_on_her_profiles_activities_tab_and_deletes_the_note)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // Remind on the profile's toolbar opens a new reminder of the client.
    click(child<QAbstractButton>(profile, QStringLiteral("btnCreateReminder")));
    QWidget *reminder = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(reminder, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(reminder->windowTitle(), QStringLiteral("New Reminder"));
    EXPECT_TRUE(child<QLineEdit>(reminder, QStringLiteral("edProfile"))->text().contains(Client.lastName));
    day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::No);
    click(child<QAbstractButton>(reminder, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << day.messages.seen().join(u'\n').toStdString();
    day.messages.clearAnswers();

    activate(profile);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Activities"));
    QWidget *tab = waitForShown(QStringLiteral("frProfActivityDSP"));
    ASSERT_NE(tab, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *list = child<QAbstractItemView>(tab, QStringLiteral("listview"));
    ASSERT_NE(list, nullptr);
    const int before = list->model()->rowCount();

    QAction *note = addItem(tab, QStringLiteral("Note"));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isEnabled());
    note->trigger();
    QWidget *window = waitForShown(QStringLiteral("fmNoteDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("New Note"));
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("edDate"))->text(),
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), NoteRemarks);
    screenshot(day.main, QStringLiteral("note_window"));
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmNoteDSP"))) << day.messages.seen().join(u'\n').toStdString();
    const QString findNote = QStringLiteral("select ACTTYPE_LINKNO, USERNAME, PROFILE_LINKNO from ACTIVITY where "
                                            "cast(REMARKS as varchar(200)) = :REMARKS");
    const QList<QVariantList> stored = rows(findNote, {{QStringLiteral("REMARKS"), NoteRemarks}});
    ASSERT_EQ(stored.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toInt(), 1);
    EXPECT_EQ(stored[0][1].toString(), AgentLogin);

    // The saved note is listed at once; the filters choose the kinds.
    activate(profile);
    EXPECT_TRUE(waitUntil([list, before] { return list->model()->rowCount() == before + 1; }));
    click(filterChoice(tab, QStringLiteral("Reminders")));
    EXPECT_FALSE(showsType(list, QStringLiteral("N"))) << "a note is no reminder";
    EXPECT_TRUE(showsType(list, QStringLiteral("R"))) << "the agent's reminder from the res card";
    click(filterChoice(tab, QStringLiteral("Notes")));
    const int noteRow = noteWithoutSubject(list);
    ASSERT_GE(noteRow, 0);
    EXPECT_FALSE(showsType(list, QStringLiteral("R")));
    clickRow(list, noteRow);
    EXPECT_EQ(child<QPlainTextEdit>(tab, QStringLiteral("mmRemarks"))->toPlainText(), NoteRemarks);
    screenshot(day.main, QStringLiteral("profile_activities"));

    // Delete asks first; No keeps the note, Yes deletes it.
    day.messages.answerWith(QStringLiteral("Delete Activity?"), QMessageBox::No);
    click(child<QAbstractButton>(tab, QStringLiteral("btnDelete")));
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Delete Activity?")));
    EXPECT_GE(noteWithoutSubject(list), 0);
    day.messages.clearAnswers();
    day.messages.answerWith(QStringLiteral("Delete Activity?"), QMessageBox::Yes);
    clickRow(list, noteWithoutSubject(list));
    click(child<QAbstractButton>(tab, QStringLiteral("btnDelete")));
    EXPECT_TRUE(waitUntil([list] { return noteWithoutSubject(list) < 0; }));
    EXPECT_TRUE(rows(findNote, {{QStringLiteral("REMARKS"), NoteRemarks}}).isEmpty());
    click(filterChoice(tab, QStringLiteral("All Activities")));
}
