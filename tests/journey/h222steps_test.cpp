// The administrator sets the agency's required fields from Global Defaults > General Setup > Required Fields:
// a rule on leisure profiles stops a profile saved without the field until it is filled, and the res card and
// reminder rules are stored for every workstation. Each step takes its rules away again.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace journey;

namespace {

// Sets required-field rules through the administrator's windows, then checks the stored code and,
// for three of them, that a save is stopped until the field is filled. setRule does both the
// setting and the taking away, the latter by choosing the blank entry. The small query helpers
// read the database directly, so a refused save is proved by unchanged data and not just by the
// message. The tests end by removing their rules, since a rule left behind would stop saves in
// other tests. Message lists are cleared between the refused and the accepted save.
const QStringList RequiredFieldsMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                     QStringLiteral("Required Fields")};

// Adds the last steps to the common menu path: Res Card Fields gives Global Defaults, General
// Setup, Required Fields, Res Card Fields.
QStringList menuPath(const QStringList &rest)
{
    return RequiredFieldsMenu + rest;
}

// Opens the rules window from `path`, picks `choice` in the list named `list` and presses OK; false when the
// window did not come.
bool setRule(Day &day, const QStringList &path, const QString &window, const QString &list, const QString &choice)
{
    // Set as soon as the handler starts, so it tells whether the window came, whatever happens to
    // the choice in it.
    bool seen = false;
    whenDialog(window, [&](QWidget *dialog) {
        seen = true;
        auto *rule = child<QComboBox>(dialog, list);
        // With no such list the choice is skipped but OK is still pressed, so the window does not
        // stay open; the callers' look at the stored column then shows the missing rule.
        if (rule)
            chooseItem(rule, choice);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    });
    choose(*day.main, path);
    // The order matters: a window that has not come up yet is also not there, so its coming is
    // waited for before its going.
    return waitUntil([&] { return seen; }) && waitForGone(window);
}

// The column name is put into the text with arg, because SQL binds values and not names. Null and
// blanks both come back as an empty string, so a rule taken away compares equal to QString().
QString leisureRule(const char *column)
{
    return value(QStringLiteral("select trim(coalesce(%1, '')) from PROFMANDATORY where PROFILETYPE_LINKCODE = 'I'")
                     .arg(QLatin1String(column)))
        .toString();
}

// Left as a QVariant; the callers turn it into a string, where a null web ID becomes an empty one.
QVariant clientsWebID()
{
    return value(QStringLiteral("select WEBID from PROFILE where LASTNAME = :LAST"),
                 {{QStringLiteral("LAST"), Client.lastName}});
}

// Reads the title of the client's res card with the lowest number. RescardOfAgent is added as the
// last condition of the inner select, whose bracket is closed right after it, and AGENT is bound
// next to LAST.
QString firstRescardTitle()
{
    return value(QStringLiteral("select TRIPTITLE from RESCARD where RESCARDNO = (select min(r.RESCARDNO) from RESCARD "
                                "r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO where p.LASTNAME = :LAST and ")
                     + RescardOfAgent + u')',
                 {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), AgentName}})
        .toString();
}

const QString NoteRemarks = QStringLiteral("Prefers an aisle seat on long flights");

// The cast makes the remarks comparable as plain text; the note's 37 characters fit well within
// the 200.
int notesWithTheRemarks()
{
    return value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 1 and "
                                "cast(REMARKS as varchar(200)) = :REMARKS"),
                 {{QStringLiteral("REMARKS"), NoteRemarks}})
        .toInt();
}

// The row of the activities list whose remarks column or subject holds nothing but the typed note; -1 when none.
int rowOfTheNote(const QAbstractItemView *list)
{
    // Goes by type N and an empty subject, which fits the note written here because the test types
    // remarks and no subject. The first such row is returned.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (cellOf(list, row, QStringLiteral("Type")) == u"N" && cellOf(list, row, QStringLiteral("Subject")).isEmpty())
            return row;
    return -1;
}

} // namespace

TEST_F(Journey, a_required_leisure_profile_field_stops_the_clients_save_until_it_is_filled)
{
    Day day;
    const QStringList leisure = menuPath({QStringLiteral("Profile Fields"), QStringLiteral("Required Leisure Profile Fields")});
    ASSERT_TRUE(setRule(day, leisure, QStringLiteral("fmProfMandatory"), QStringLiteral("cbWebID"),
                        QStringLiteral("Required")))
        << day.messages.seen().join(u'\n').toStdString();
    // Choosing Required is stored as M; the Optional chosen in the next test is stored as O.
    EXPECT_EQ(leisureRule("WEBID"), QStringLiteral("M"));
    EXPECT_EQ(day.messages.seen(), QStringList());

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    auto *webID = child<QLineEdit>(profile, QStringLiteral("edWebID"));
    ASSERT_NE(webID, nullptr);
    // Typed and taken back: the profile has changed, its web ID is empty.
    typeInto(webID, QStringLiteral("x"));
    webID->clear();
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    ASSERT_TRUE(day.messages.waitFor(QStringLiteral("field is mandatory")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().join(u'\n').contains(QStringLiteral("Web ID")));
    // The message alone would not prove the save was stopped, so the column is read as well.
    EXPECT_TRUE(clientsWebID().toString().isEmpty()) << "nothing was saved";

    // From here on the list holds only what the second save brings, which the check below expects
    // to be nothing.
    day.messages.clear();
    typeInto(webID, QStringLiteral("nwhitaker"));
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    EXPECT_TRUE(waitUntil([] { return clientsWebID().toString() == QStringLiteral("nwhitaker"); }));
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // The rule goes again: the other steps save profiles without a web ID.
    ASSERT_TRUE(setRule(day, leisure, QStringLiteral("fmProfMandatory"), QStringLiteral("cbWebID"), QString()));
    EXPECT_EQ(leisureRule("WEBID"), QString());
}

TEST_F(Journey, the_res_card_and_reminder_rules_are_stored_from_their_windows_and_shown_again)
{
    Day day;
    const QStringList resCard = menuPath({QStringLiteral("Res Card Fields")});
    ASSERT_TRUE(setRule(day, resCard, QStringLiteral("fmResMandatory"), QStringLiteral("cbRegion"),
                        QStringLiteral("Optional")))
        << day.messages.seen().join(u'\n').toStdString();
    // Two columns in one text: O/ means NEWREGION holds the rule and REGION is empty, while O/O
    // would mean that both were written. REGION is coalesced because a null there would make the
    // whole text null.
    EXPECT_EQ(value("select trim(NEWREGION) || '/' || trim(coalesce(REGION, '')) from RESMANDATORY where "
                    "APPTYPE_LINKNO = 2000")
                  .toString(),
              QStringLiteral("O/"))
        << "the Region rule is kept in its own column";

    const QStringList reminders =
        menuPath({QStringLiteral("Activity Fields"), QStringLiteral("Required Reminder Fields")});
    ASSERT_TRUE(setRule(day, reminders, QStringLiteral("fmActMandatory"), QStringLiteral("cmbReminderType"),
                        QStringLiteral("Optional")));
    EXPECT_EQ(value("select trim(REMINDERTYPE) from ACTMANDATORY where ACTTYPE_LINKNO = 0").toString(),
              QStringLiteral("O"));

    // Shown again as stored, then taken away.
    QString shownRegion;
    // Not done with setRule, because the text shown has to be read before the blank entry is
    // chosen.
    whenDialog(QStringLiteral("fmResMandatory"), [&](QWidget *dialog) {
        shownRegion = child<QComboBox>(dialog, QStringLiteral("cbRegion"))->currentText();
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbRegion")), QString());
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    });
    choose(*day.main, resCard);
    // Stands for both the window's coming and a rule being shown; a blank list would let the wait
    // run out.
    ASSERT_TRUE(waitUntil([&] { return !shownRegion.isEmpty(); }));
    EXPECT_EQ(shownRegion, QStringLiteral("Optional"));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmResMandatory")));
    EXPECT_EQ(value("select trim(coalesce(NEWREGION, '')) from RESMANDATORY where APPTYPE_LINKNO = 2000").toString(),
              QString());
    ASSERT_TRUE(setRule(day, reminders, QStringLiteral("fmActMandatory"), QStringLiteral("cmbReminderType"),
                        QString()));
    EXPECT_EQ(value("select trim(coalesce(REMINDERTYPE, '')) from ACTMANDATORY where ACTTYPE_LINKNO = 0").toString(),
              QString());
    EXPECT_EQ(day.messages.seen(), QStringList());
}

TEST_F(Journey, a_required_res_card_trip_name_stops_the_save_until_the_trip_is_named)
{
    Day day;
    const QStringList resCard = menuPath({QStringLiteral("Res Card Fields")});
    ASSERT_TRUE(setRule(day, resCard, QStringLiteral("fmResMandatory"), QStringLiteral("cbTripName"),
                        QStringLiteral("Required")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value("select trim(TRIPNAME) from RESMANDATORY where APPTYPE_LINKNO = 2000").toString(),
              QStringLiteral("M"));

    // Kept for two uses: to show that the refused save changed nothing, and to put the old name
    // back at the end.
    const QString title = firstRescardTitle();
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *tripName = child<QLineEdit>(rescard, QStringLiteral("edTripName"));
    ASSERT_NE(tripName, nullptr);
    typeInto(tripName, QStringLiteral("x"));
    // The name is typed and taken away again, so the res card has a change to save while the
    // required field is empty.
    tripName->clear();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    ASSERT_TRUE(day.messages.waitFor(QStringLiteral("Trip Name field is mandatory")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(firstRescardTitle(), title) << "nothing was saved";

    // Named, it is saved; named as before, the res card is as it was.
    day.messages.clear();
    const QString named = QStringLiteral("Whitaker spring trip");
    typeInto(tripName, named);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    EXPECT_TRUE(waitUntil([&] { return firstRescardTitle() == named; })) << day.messages.seen().join(u'\n').toStdString();
    // An empty title cannot be put back while the rule stands, since the save would be refused
    // again; the new name then stays.
    if (!title.isEmpty()) {
        typeInto(tripName, title);
        click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
        EXPECT_TRUE(waitUntil([&] { return firstRescardTitle() == title; }));
    }
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmRescard"))) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // Comes after the res card and the profile are closed, so the last save above was still made
    // under the rule.
    ASSERT_TRUE(setRule(day, resCard, QStringLiteral("fmResMandatory"), QStringLiteral("cbTripName"), QString()));
    EXPECT_EQ(value("select trim(coalesce(TRIPNAME, '')) from RESMANDATORY where APPTYPE_LINKNO = 2000").toString(),
              QString());
}

TEST_F(Journey, a_required_note_remark_stops_the_note_until_it_is_written)
{
    Day day;
    const QStringList notes = menuPath({QStringLiteral("Activity Fields"), QStringLiteral("Required Note Fields")});
    ASSERT_TRUE(setRule(day, notes, QStringLiteral("fmActMandatory"), QStringLiteral("cmbRemarks"),
                        QStringLiteral("Required")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value("select trim(REMARKS) from ACTMANDATORY where ACTTYPE_LINKNO = 1").toString(), QStringLiteral("M"));

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Activities"));
    QWidget *tab = waitForShown(QStringLiteral("frProfActivityDSP"));
    ASSERT_NE(tab, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *add = child<QPushButton>(tab, QStringLiteral("btnAdd"));
    // Add is a button with a menu. The pointer is tested first, so a missing button fails the
    // check instead of crashing.
    ASSERT_TRUE(add && add->menu());
    QAction *newNote = nullptr;
    // The entry is found by its text, so its place in the menu does not matter.
    for (QAction *item : add->menu()->actions())
        if (item->text() == QStringLiteral("Note"))
            newNote = item;
    ASSERT_NE(newNote, nullptr);
    newNote->trigger();
    QWidget *note = waitForShown(QStringLiteral("fmNoteDSP"));
    ASSERT_NE(note, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Pressed with nothing written, to bring up the refusal.
    click(child<QAbstractButton>(note, QStringLiteral("btnOk")));
    ASSERT_TRUE(day.messages.waitFor(QStringLiteral("Remarks field is mandatory")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(notesWithTheRemarks(), 0);
    EXPECT_TRUE(note->isVisible()) << "the note stays open to be written";

    day.messages.clear();
    typeInto(child<QPlainTextEdit>(note, QStringLiteral("mmDetails")), NoteRemarks);
    click(child<QAbstractButton>(note, QStringLiteral("btnOk")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmNoteDSP"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(notesWithTheRemarks(), 1);

    // The note goes again, and so does the rule.
    activate(profile);
    auto *list = child<QAbstractItemView>(tab, QStringLiteral("listview"));
    // The list may fill some time after the note is saved, so its row is waited for and then
    // looked up afresh for the click.
    ASSERT_TRUE(waitUntil([list] { return rowOfTheNote(list) >= 0; }));
    day.messages.answerWith(QStringLiteral("Delete Activity?"), QMessageBox::Yes);
    clickRow(list, rowOfTheNote(list));
    click(child<QAbstractButton>(tab, QStringLiteral("btnDelete")));
    EXPECT_TRUE(waitUntil([] { return notesWithTheRemarks() == 0; }));
    // The Yes was meant for this one deletion and is withdrawn before the profile is closed.
    day.messages.clearAnswers();
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    ASSERT_TRUE(setRule(day, notes, QStringLiteral("fmActMandatory"), QStringLiteral("cmbRemarks"), QString()));
    EXPECT_EQ(value("select trim(coalesce(REMARKS, '')) from ACTMANDATORY where ACTTYPE_LINKNO = 1").toString(),
              QString());
}
