// The agency's pick lists from the main menu: "User Defined Fields" opens with no list chosen; the
// administrator adds and renames a special date type, adds, renames and deletes a reminder type, and each
// list reaches the database when another list is chosen or at OK.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace journey;

namespace {

// Works the "User Defined Fields" editor by two ways in, the main menu and the card code label,
// and compares what it shows with what the database holds. Handlers registered ahead of the
// opening click do the work inside the dialogs and leave their findings in local variables, which
// the tests check once the windows are gone. Counts read while a window is still open tell which
// action did the saving. Both tests begin by making sure that the value they add is not there yet.
const QStringList UserDefinedFieldsMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                        QStringLiteral("User Defined Fields")};

/// Presses `action` on the editor and types `text` into the "Add" or "Modify" dialog it opens, then OK.
void enterValue(QWidget *editor, const char *action, const QString &text, const QString &shot = {})
{
    // Takes text and shot by value, so the handler owns what it types and does not lean on the
    // caller's temporaries.
    whenDialog(QStringLiteral("fmInputField"), [text, shot](QWidget *entry) {
        auto *edit = child<QLineEdit>(entry, QStringLiteral("edField"));
        // With the old content selected, typing replaces it; otherwise a rename of Graduation
        // could end up as GraduationGraduation Day.
        edit->selectAll();
        typeInto(edit, text);
        if (!shot.isEmpty())
            screenshot(entry, shot);
        click(child<QPushButton>(entry, QStringLiteral("bOK")));
    });
    click(child<QPushButton>(editor, QString::fromLatin1(action)));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInputField")));
}

// Makes the row holding the text the selected one, which the Modify and Delete buttons then act
// on. A missing row fails here and ends this helper, not the caller's handler.
void selectValue(QWidget *editor, const QString &text)
{
    auto *grid = child<QTableView>(editor, QStringLiteral("Grid"));
    const int row = waitForRow(grid, text);
    ASSERT_GE(row, 0) << text.toStdString();
    clickRow(grid, row);
}

// Counts rows through a query that must name its placeholder :TEXT; the text is bound, not pasted
// into the SQL.
int stored(const QString &sql, const QString &text)
{
    return value(sql, {{QStringLiteral("TEXT"), text}}).toInt();
}

} // namespace

TEST_F(Journey, user_defined_fields_from_the_menu_adds_renames_and_deletes_list_values_saved_at_each_switch_and_at_ok)
{
    Day day;
    day.messages.answerWith(QStringLiteral("Delete?"), QMessageBox::Yes);
    const QString dateTypes = QStringLiteral("select count(*) from SPECIALDATETYPE where AGENCY_LINKNO = 1 and DESCRIPTION = :TEXT");
    const QString reminderTypes = QStringLiteral("select count(*) from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 20 and "
                                                 "AGENCY_LINKNO = 1 and ITEMVALUE = :TEXT");
    // The later checks count on a start from zero: one such row left over would turn the expected
    // 10 into 20.
    ASSERT_EQ(stored(dateTypes, QStringLiteral("Graduation Day")), 0);

    bool opened = false;
    bool nothingChosen = false;
    bool rowButtonsWaited = false;
    // Starts at a value no count can give, so a handler that never got this far is not mistaken
    // for an empty table.
    int afterDates = -1;
    int afterReminders = -1;
    whenDialog(QStringLiteral("fmUserDefFields"), [&](QWidget *editor) {
        opened = true;
        auto *field = child<QComboBox>(editor, QStringLiteral("cbFieldName"));
        // A combo box gives -1 as its index when no entry is chosen. This has to be read before
        // the first chooseItem below.
        nothingChosen = field->isVisible() && field->currentIndex() == -1;
        rowButtonsWaited = !child<QPushButton>(editor, QStringLiteral("sbAdd"))->isEnabled()
            && !child<QPushButton>(editor, QStringLiteral("sbDelete"))->isEnabled();
        screenshot(editor, QStringLiteral("user_defined_fields_from_the_menu"));

        chooseItem(field, QStringLiteral("Special Date Types"));
        enterValue(editor, "sbAdd", QStringLiteral("Graduation"));
        selectValue(editor, QStringLiteral("Graduation"));
        enterValue(editor, "sbModify", QStringLiteral("Graduation Day"), QStringLiteral("user_defined_fields_modify"));
        screenshot(editor, QStringLiteral("user_defined_fields_special_date_types"));
        // Choosing another list saves this one without asking.
        chooseItem(field, QStringLiteral("Reminder Type"));
        // Packs two counts into one number, new name times ten plus old name. 10 means renamed, 11
        // that both names are stored, 1 that the old one is still there alone. It is read before
        // OK is pressed, so the switch of list must have done the saving.
        afterDates = stored(dateTypes, QStringLiteral("Graduation Day")) * 10 + stored(dateTypes, QStringLiteral("Graduation"));

        enterValue(editor, "sbAdd", QStringLiteral("Site Survey"));
        selectValue(editor, QStringLiteral("Site Survey"));
        enterValue(editor, "sbModify", QStringLiteral("Site Survey Visit"));
        // Going back to the date types is what saves the reminder types, the same rule in the
        // other direction.
        chooseItem(field, QStringLiteral("Special Date Types"));
        afterReminders = stored(reminderTypes, QStringLiteral("Site Survey Visit")) * 10
            + stored(reminderTypes, QStringLiteral("Site Survey"));

        // The grid shows one list at a time, so the reminder types have to be chosen again before
        // the row can be found and deleted.
        chooseItem(field, QStringLiteral("Reminder Type"));
        selectValue(editor, QStringLiteral("Site Survey Visit"));
        click(child<QPushButton>(editor, QStringLiteral("sbDelete")));
        // The row leaves the grid at once; whether it has left the table as well is checked after
        // OK has closed the editor.
        EXPECT_LT(rowHolding(child<QTableView>(editor, QStringLiteral("Grid")), QStringLiteral("Site Survey Visit")), 0);
        click(child<QPushButton>(editor, QStringLiteral("bOk")));
    });
    choose(*day.main, UserDefinedFieldsMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmUserDefFields")));

    EXPECT_TRUE(opened) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(nothingChosen) << "from the menu the Field drop-down shows, with no list chosen";
    EXPECT_TRUE(rowButtonsWaited) << "Add and Delete wait for a list";
    EXPECT_EQ(afterDates, 10) << "the renamed type was saved when the reminder types were chosen";
    EXPECT_EQ(afterReminders, 10) << "the renamed reminder type was saved when the special dates were chosen";
    EXPECT_EQ(stored(reminderTypes, QStringLiteral("Site Survey Visit")), 0) << "the deletion reached the database at OK";
    EXPECT_EQ(stored(dateTypes, QStringLiteral("Graduation Day")), 1);
    // The whole list is compared: a question asked at a switch of list or at OK would add an entry
    // and fail here.
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("Delete?")}));
}

// A clickable label: the "Card Code" label of a traveler's card opens "User Defined Fields" on the agency's
// cards alone; the administrator adds a card program, which the database then holds, and on the next visit
// deletes it again.
TEST_F(Journey, the_card_code_label_of_a_travelers_card_opens_the_card_list_where_a_program_is_added_and_deleted)
{
    Day day;
    // Hides the helper function of the same name within this test. The values stand in the query
    // itself, so it is run without bindings.
    const QString stored = QStringLiteral("select count(*) from CARD where CARDCODE = 'JX' and CARDDESC = 'Journey Miles'");
    ASSERT_EQ(value(stored).toInt(), 0);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Travelers"));
    QWidget *travelers = waitForShown(QStringLiteral("frProfTravelerDSP"));
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<QAbstractItemView *>();
    clickRow(list, waitForRow(list, Client.firstName));
    click(button(travelers, QStringLiteral("Modify")));
    QWidget *traveler = waitForShown(QStringLiteral("fmTravelerDSP"));
    ASSERT_NE(traveler, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(traveler, QStringLiteral("pcTraveller")), QStringLiteral("Cards"));

    QStringList visits;
    int afterAdding = -1;
    // Three handlers are nested here, card, editor and entry, each registered just before the
    // click that opens its dialog.
    whenDialog(QStringLiteral("fmCreditCard"), [&](QWidget *card) {
        auto *link = child<QLabel>(card, QStringLiteral("hlCardCode"));
        ASSERT_NE(link, nullptr);
        whenDialog(QStringLiteral("fmUserDefFields"), [&](QWidget *editor) {
            // Notes title and form of the editor in one text. Opened from the label it shows a
            // single list, so the drop-down is expected to be hidden.
            visits << editor->windowTitle() + (child<QComboBox>(editor, QStringLiteral("cbFieldName"))->isVisible()
                                                   ? QStringLiteral(" with the Field drop-down")
                                                   : QStringLiteral(" on one list"));
            whenDialog(QStringLiteral("fmCardEntry"), [](QWidget *entry) {
                chooseItem(child<QComboBox>(entry, QStringLiteral("cbCardType")), QStringLiteral("Frequent Flyer"));
                typeInto(child<QLineEdit>(entry, QStringLiteral("edCardCode")), QStringLiteral("JX"));
                typeInto(child<QLineEdit>(entry, QStringLiteral("edDescription")), QStringLiteral("Journey Miles"));
                screenshot(entry, QStringLiteral("user_defined_fields_card_entry"));
                click(child<QPushButton>(entry, QStringLiteral("btnOk")));
            });
            click(child<QPushButton>(editor, QStringLiteral("sbAdd")));
            EXPECT_TRUE(waitForGone(QStringLiteral("fmCardEntry")));
            screenshot(editor, QStringLiteral("user_defined_fields_cards"));
            click(child<QPushButton>(editor, QStringLiteral("bOk")));
        });
        // The link is a label and not a button, so it gets a plain mouse click.
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(waitForGone(QStringLiteral("fmUserDefFields")));
        // Counted after the editor's OK with the card still open, so the program is stored without
        // the card being saved.
        afterAdding = value(stored).toInt();

        // The second visit does other work, so it gets a handler of its own, registered once the
        // first editor has gone.
        whenDialog(QStringLiteral("fmUserDefFields"), [&](QWidget *editor) {
            visits << editor->windowTitle();
            auto *grid = child<QTableView>(editor, QStringLiteral("Grid"));
            const int row = waitForRow(grid, QStringLiteral("JX"));
            ASSERT_GE(row, 0);
            clickRow(grid, row);
            click(child<QPushButton>(editor, QStringLiteral("sbDelete")));
            click(child<QPushButton>(editor, QStringLiteral("bOk")));
        });
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(waitForGone(QStringLiteral("fmUserDefFields")));
        // The card itself is given up; it served as the way to the label.
        click(child<QAbstractButton>(card, QStringLiteral("btnCancel")));
    });
    day.messages.answerWith(QStringLiteral("Delete?"), QMessageBox::Yes);
    // The search starts at tabCCFF, so a btnAdd elsewhere in the traveler window cannot be picked
    // by mistake.
    click(child<QAbstractButton>(child<QWidget>(traveler, QStringLiteral("tabCCFF")), QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCreditCard")));
    click(child<QAbstractButton>(traveler, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmTravelerDSP")));
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // Order and number of visits count as well. The second entry is the bare title because that
    // visit does not look at the drop-down.
    EXPECT_EQ(visits, QStringList({QStringLiteral("User Defined Fields on one list"), QStringLiteral("User Defined Fields")}))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(afterAdding, 1) << "the new card program is the agency's";
    EXPECT_EQ(value(stored).toInt(), 0) << "and gone again after the deletion";
    EXPECT_EQ(day.messages.seen(), QStringList({QStringLiteral("Delete?")}));
}
