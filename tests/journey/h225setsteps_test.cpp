// The administrator keeps the agency's look-up lists from Global Defaults: the home host codes and the travel
// types of Res Card Defaults, the agency currency with its conversion rates, and the group list of General
// Setup, whose groups the profile's Groups tab then offers. Each step takes away what it added.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

using namespace journey;

namespace {

// Drives four list windows through the program's own menus and compares what their grids show with
// what SQL finds in the database. A test calls inList, which opens a window by its menu path,
// hands it to a lambda and waits for it to close. Dialogs opened from within a list get a handler
// of their own, set with whenDialog before the click that opens them. Day supplies the main window
// and the record of message boxes, and the answer to a question has to be registered before the
// click that raises it. Saved values are compared once inList has returned, after the list's OK.
const QStringList GroupListMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                QStringLiteral("Group List")};

// Chooses `path`, runs `act` in the list window `name` once it shows and waits until it has gone; false when it
// did not show or stayed.
bool inList(Day &day, const QStringList &path, const QString &name, const std::function<void(QWidget *)> &act)
{
    // Records that the window really came: waiting for it to be gone could not tell a closed
    // window from one that was not there at all.
    bool seen = false;
    // The handler is set before the menu item is chosen, because a modal window can keep choose
    // from returning until it closes, too late to act in it.
    whenDialog(name, [&](QWidget *window) {
        seen = true;
        act(window);
    });
    choose(*day.main, path);
    // The order matters: a window that did not show gives false at once after the first wait, and
    // its absence is not taken for a normal close.
    return waitUntil([&] { return seen; }) && waitForGone(name);
}

QAbstractItemView *itemViewOf(QWidget *window)
{
    // The four lists in these tests share the object name grdLookup for their grid, so one lookup
    // serves them.
    return child<QAbstractItemView>(window, QStringLiteral("grdLookup"));
}

QString hostCode(const QString &code)
{
    // Joins the columns into one text, such as KVH=Harbour office/1, so that one comparison covers
    // code, description and type number. The code must be passed as stored, in capitals. Without
    // such a row the result is an empty string, which compares equal to QString(); the test uses
    // that to prove absence before the save and after the deletion.
    return value(QStringLiteral("select trim(CODE) || '=' || trim(DESCRIPTION) || '/' || TYPENO from HOMEHOST "
                                "where CODE = :CODE"),
                 {{QStringLiteral("CODE"), code}})
        .toString();
}

} // namespace

TEST_F(Journey, host_codes_from_the_menu_keep_a_new_code_in_capitals_until_it_is_deleted_again)
{
    Day day;
    ASSERT_TRUE(inList(day, resCardDefaults(QStringLiteral("Host Codes")), QStringLiteral("fmHostCode"),
                       [&](QWidget *list) {
                           // Set before btnAdd is clicked, since the detail is filled in while
                           // that click is still being handled; the lines after the click already
                           // find the new row in the grid.
                           whenDialog(QStringLiteral("fmHostCodeDetail"), [](QWidget *detail) {
                               // Nothing has been entered yet, so the detail must not offer to
                               // accept an empty code.
                               EXPECT_FALSE(child<QPushButton>(detail, QStringLiteral("bOK"))->isEnabled());
                               // Typed in small letters on purpose of the check: the grid and the
                               // table are both expected to hold KVH.
                               typeInto(child<QLineEdit>(detail, QStringLiteral("eCode")), QStringLiteral("kvh"));
                               typeInto(child<QLineEdit>(detail, QStringLiteral("eDesc")),
                                        QStringLiteral("Harbour office"));
                               screenshot(detail, QStringLiteral("host_code_detail"));
                               click(child<QPushButton>(detail, QStringLiteral("bOK")));
                           });
                           click(child<QPushButton>(list, QStringLiteral("btnAdd")));
                           EXPECT_GE(rowHolding(itemViewOf(list), QStringLiteral("KVH")), 0);
                           // The detail's OK has put the row into the grid, but the table stays
                           // unchanged until the list's own OK, so leaving the list without OK
                           // would lose the code.
                           EXPECT_EQ(hostCode(QStringLiteral("KVH")), QString()) << "nothing before OK";
                           screenshot(list, QStringLiteral("host_codes"));
                           click(child<QPushButton>(list, QStringLiteral("btnOK")));
                       }))
        << day.messages.seen().join(u'\n').toStdString();
    // The trailing 1 is the TYPENO a code gets without the test choosing one in the detail.
    EXPECT_EQ(hostCode(QStringLiteral("KVH")), QStringLiteral("KVH=Harbour office/1"));

    // Has to be in place before the second visit, where the click on btnDelete raises this
    // question.
    day.messages.answerWith(QStringLiteral("Delete Host Code?"), QMessageBox::Yes);
    ASSERT_TRUE(inList(day, resCardDefaults(QStringLiteral("Host Codes")), QStringLiteral("fmHostCode"),
                       [&](QWidget *list) {
                           clickRow(itemViewOf(list), rowHolding(itemViewOf(list), QStringLiteral("KVH")));
                           click(child<QPushButton>(list, QStringLiteral("btnDelete")));
                           // rowHolding gives a negative number when no row holds the text, so
                           // this shows that the row left the grid before OK was clicked.
                           EXPECT_LT(rowHolding(itemViewOf(list), QStringLiteral("KVH")), 0);
                           click(child<QPushButton>(list, QStringLiteral("btnOK")));
                       }));
    EXPECT_EQ(hostCode(QStringLiteral("KVH")), QString());
    // The exact list also proves that adding the code earlier in the test raised no message.
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Delete Host Code?")});
}

TEST_F(Journey, travel_types_from_the_menu_rename_a_type_and_a_cleared_name_comes_back)
{
    Day day;
    // value(0) gives an empty list when the table has no rows, so the size check below stops the
    // test before first.at(0) could go out of range.
    const QVariantList first =
        rows(QStringLiteral("select first 1 TRAVELTYPENO, TRAVELTYPE from TRAVELTYPE order by TRAVELTYPENO")).value(0);
    ASSERT_EQ(first.size(), 2) << "the agency has travel types";
    const qint64 number = first.at(0).toLongLong();
    // Trimmed like the stored query, so that padding in the column cannot make the comparisons
    // fail.
    const QString name = first.at(1).toString().trimmed();
    const QString stored = QStringLiteral("select trim(TRAVELTYPE) from TRAVELTYPE where TRAVELTYPENO = :NO");
    // Opens the list, renames the chosen type to `to` and saves. With clearFirst it first empties
    // the name and leaves the field, to check that the old name returns. For a type called Cruise
    // the two calls store Harbour Cruise and then Cruise again.
    const auto rename = [&](const QString &to, bool clearFirst) {
        return inList(day, resCardDefaults(QStringLiteral("Travel Types")), QStringLiteral("fmTravelTypes"),
                      [&](QWidget *list) {
                          // Types can be renamed here but not added or removed, so the test
                          // changes an existing one and must put its name back.
                          EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btnAdd"))->isEnabled());
                          EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btnDelete"))->isEnabled());
                          // The row is found by its number, because the name differs between the
                          // two calls while the number stays the same.
                          clickRow(itemViewOf(list), rowHolding(itemViewOf(list), QString::number(number)));
                          whenDialog(QStringLiteral("fmTravelTypeDetail"), [&](QWidget *detail) {
                              auto *edit = child<QLineEdit>(detail, QStringLiteral("edTravelType"));
                              if (clearFirst) {
                                  edit->selectAll();
                                  typeInto(edit, QString());
                                  // Leaving the field is what sets off the blank check, so the
                                  // name is looked at only after the Tab.
                                  pressTab(edit);
                                  EXPECT_EQ(edit->text().trimmed(), name) << "the shown name comes back";
                              }
                              typeInto(edit, to);
                              screenshot(detail, QStringLiteral("travel_type_detail"));
                              click(child<QPushButton>(detail, QStringLiteral("btnOK")));
                          });
                          click(child<QPushButton>(list, QStringLiteral("btnModify")));
                          screenshot(list, QStringLiteral("travel_types"));
                          click(child<QPushButton>(list, QStringLiteral("btnOK")));
                      });
    };
    // Registered before the first rename, the one that clears the field and so raises this
    // message.
    day.messages.answerWith(QStringLiteral("Travel Type cannot be blank."), QMessageBox::Ok);
    ASSERT_TRUE(rename(QStringLiteral("Harbour ") + name, true)) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(stored, {{QStringLiteral("NO"), number}}).toString(), QStringLiteral("Harbour ") + name);
    // One message in all: the blank name was refused once, and saving the new name raised nothing
    // further.
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Travel Type cannot be blank.")});

    // Restores the original name without clearing the field first, so no second blank message is
    // due.
    ASSERT_TRUE(rename(name, false));
    EXPECT_EQ(value(stored, {{QStringLiteral("NO"), number}}).toString(), name);
}

TEST_F(Journey, currency_setup_from_the_menu_keeps_a_rate_to_the_agency_currency_and_refuses_a_second_for_the_day)
{
    Day day;
    // Reads field 34 of one agency: the lowest AGENCY_LINKNO among the settings rows with field
    // 2050 or 34. With agencies 3 and 7 there, the value comes from agency 3.
    const QString agencyCurrency = QStringLiteral(
        "select trim(FIELDSTRVALUE) from VELOR_SETTINGS where FIELDNO = 34 and AGENCY_LINKNO = "
        "(select min(AGENCY_LINKNO) from VELOR_SETTINGS where FIELDNO = 2050 or FIELDNO = 34)");
    // Folds the EUR rates into one text such as USD=10850, joined by a bar. Without EUR rates it
    // is empty, so the same query serves for the state before, during and after.
    const QString ratesOfEur =
        QStringLiteral("select list(trim(TOCURR) || '=' || RATEVALUE, '|') from CONVRATE where FROMCURR = 'EUR'");
    const QString before = value(ratesOfEur).toString();
    const QString blank = QStringLiteral("Agency Currency cannot be blank.");
    day.messages.answerWith(blank, QMessageBox::Ok);
    QString currency;
    // Used on both visits: it sets the handler for the entry dialog and then clicks btnAdd. The
    // first time the rate is accepted, the second time it is refused and the entry has to be
    // cancelled, or it would stay open over the list.
    const auto addEuro = [](QWidget *list) {
        whenDialog(QStringLiteral("fmCurrencySetupEntry"), [](QWidget *entry) {
            EXPECT_FALSE(child<QPushButton>(entry, QStringLiteral("btnOk"))->isEnabled());
            typeInto(child<QLineEdit>(entry, QStringLiteral("edToCurrency")), QStringLiteral("eur"));
            typeInto(child<QLineEdit>(entry, QStringLiteral("deConvRate")), money("1.0850"));
            screenshot(entry, QStringLiteral("currency_setup_entry"));
            click(child<QPushButton>(entry, QStringLiteral("btnOk")));
            // A refused rate leaves the entry open.
            if (entry->isVisible())
                click(child<QPushButton>(entry, QStringLiteral("btnCancel")));
        });
        click(child<QPushButton>(list, QStringLiteral("btnAdd")));
    };
    ASSERT_TRUE(inList(day, resCardDefaults(QStringLiteral("Currency Setup")), QStringLiteral("fmCurrencySetup"),
                       [&](QWidget *list) {
                           auto *agency = child<QLineEdit>(list, QStringLiteral("edAgencyCurr"));
                           // Read from the window rather than assumed, since the database may or
                           // may not have an agency currency yet; the later comparisons use
                           // whichever one is found.
                           currency = agency->text();
                           if (currency.isEmpty()) {
                               // No rate without an agency currency to convert to.
                               click(child<QPushButton>(list, QStringLiteral("btnAdd")));
                               EXPECT_TRUE(day.messages.seen().contains(blank));
                               typeInto(agency, QStringLiteral("usd"));
                               // Read back from the field instead of reusing the typed usd, so
                               // that the expected value follows any change of case the field
                               // makes.
                               currency = agency->text();
                           }
                           addEuro(list);
                           EXPECT_GE(rowHolding(itemViewOf(list), QStringLiteral("EUR")), 0);
                           screenshot(list, QStringLiteral("currency_setup"));
                           click(child<QPushButton>(list, QStringLiteral("btnOK")));
                       }))
        << day.messages.seen().join(u'\n').toStdString();
    ASSERT_FALSE(currency.isEmpty());
    EXPECT_EQ(value(agencyCurrency).toString(), currency);
    // RATEVALUE counts ten-thousandths: the typed 1.0850 times 10000 is stored as 10850.
    const QString added = currency + QStringLiteral("=10850");
    // With no earlier EUR rate the text is just the new one; otherwise the new rate is expected
    // after the earlier ones, behind a bar.
    EXPECT_EQ(value(ratesOfEur).toString(), before.isEmpty() ? added : before + u'|' + added);

    // A second EUR rate for today is refused; the first goes again.
    const QString duplicate = QStringLiteral("Duplicate Conversion Rate Code and Date.");
    // Forgets the messages of the first visit, so that the exact comparison below covers this
    // visit alone.
    day.messages.clear();
    day.messages.answerWith(duplicate, QMessageBox::Ok);
    day.messages.answerWith(QStringLiteral("Delete?"), QMessageBox::Yes);
    ASSERT_TRUE(inList(day, resCardDefaults(QStringLiteral("Currency Setup")), QStringLiteral("fmCurrencySetup"),
                       [&](QWidget *list) {
                           addEuro(list);
                           // The refused rate left the list unchanged, so there is nothing to
                           // save; the deletion that follows is the first real change.
                           EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btnOK"))->isEnabled());
                           clickRow(itemViewOf(list), rowHolding(itemViewOf(list), QStringLiteral("EUR")));
                           click(child<QPushButton>(list, QStringLiteral("btnDelete")));
                           click(child<QPushButton>(list, QStringLiteral("btnOK")));
                       }));
    // The order counts too: the refusal comes while adding, the question only at the deletion.
    EXPECT_EQ(day.messages.seen(), QStringList({duplicate, QStringLiteral("Delete?")}));
    EXPECT_EQ(value(ratesOfEur).toString(), before);
}

TEST_F(Journey, a_group_added_in_the_group_list_is_offered_on_the_clients_groups_tab_until_it_is_deleted)
{
    Day day;
    const QString group = QStringLiteral("HARBOUR CRUISERS");
    // GROUPS keeps one row for each use of a group, so a name can have several. The inner select
    // sorts them before list joins them, which keeps the text the same from run to run.
    const QString storedRows = QStringLiteral("select list(GROUPTYPE_LINKNO || ':' || ISACTIVE, '|') from "
                                              "(select * from GROUPS where GROUPS = :NAME order by GROUPTYPE_LINKNO)");
    ASSERT_TRUE(inList(day, GroupListMenu, QStringLiteral("fmGroupSettings"), [&](QWidget *list) {
        whenDialog(QStringLiteral("fmAddProfGroup"), [](QWidget *entry) {
            typeInto(child<QLineEdit>(entry, QStringLiteral("edGroup")), QStringLiteral("harbour cruisers"));
            click(child<QCheckBox>(entry, QStringLiteral("chClient")));
            click(child<QCheckBox>(entry, QStringLiteral("chResCard")));
            screenshot(entry, QStringLiteral("group_entry"));
            click(child<QPushButton>(entry, QStringLiteral("btnOK")));
        });
        click(child<QPushButton>(list, QStringLiteral("btnAdd")));
        const int row = rowHolding(itemViewOf(list), QStringLiteral("HARBOUR CRUISERS"));
        EXPECT_GE(row, 0);
        // A ticked use shows as X and an unticked one as an empty cell; Vendor was left unticked
        // and checks the second case.
        EXPECT_EQ(cellOf(itemViewOf(list), row, QStringLiteral("Client")), QStringLiteral("X"));
        EXPECT_EQ(cellOf(itemViewOf(list), row, QStringLiteral("Res Card")), QStringLiteral("X"));
        EXPECT_EQ(cellOf(itemViewOf(list), row, QStringLiteral("Vendor")), QString());
        screenshot(list, QStringLiteral("group_list"));
        click(child<QPushButton>(list, QStringLiteral("btnOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    // The two ticked boxes became two active rows, with group types 2 and 8, and the name was
    // stored in capitals, as the query looks for it.
    EXPECT_EQ(value(storedRows, {{QStringLiteral("NAME"), group}}).toString(), QStringLiteral("2:Y|8:Y"));

    // The client's Groups tab offers it.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Groups"));
    QStringList offered;
    // Copies the choices out while the dialog exists and then cancels, so the client does not join
    // the group.
    whenDialog(QStringLiteral("fmGroupItem"), [&offered](QWidget *item) {
        auto *groups = child<QComboBox>(item, QStringLiteral("cbGroup"));
        for (int i = 0; i < groups->count(); ++i)
            offered << groups->itemText(i);
        click(child<QPushButton>(item, QStringLiteral("btnCancel")));
    });
    // btnAdd is looked up inside the Groups frame, so that a button of the same name elsewhere in
    // the profile cannot be clicked instead.
    auto *tab = child<QWidget>(profile, QStringLiteral("frProfGroupsDSP"));
    ASSERT_NE(tab, nullptr);
    click(child<QPushButton>(tab, QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmGroupItem")));
    EXPECT_TRUE(offered.contains(group)) << offered.join(u'|').toStdString();
    // The profile is left without saving: should it ask about changes, the answer is No.
    day.messages.answerWith(QStringLiteral("Save changes"), QMessageBox::No);
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    // Drops the No meant for the profile before the group list is opened again.
    day.messages.clearAnswers();

    // Deleted again: its rows go.
    day.messages.answerWith(QStringLiteral("Delete Group?"), QMessageBox::Yes);
    ASSERT_TRUE(inList(day, GroupListMenu, QStringLiteral("fmGroupSettings"), [&](QWidget *list) {
        clickRow(itemViewOf(list), rowHolding(itemViewOf(list), group));
        click(child<QPushButton>(list, QStringLiteral("btnDelete")));
        click(child<QPushButton>(list, QStringLiteral("btnOK")));
    }));
    // One deletion in the list must remove both rows; with none left, list yields null, which
    // reads as an empty string.
    EXPECT_EQ(value(storedRows, {{QStringLiteral("NAME"), group}}).toString(), QString());
}
