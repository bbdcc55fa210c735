// The administrator changes the client found in the Profile Manager through Utilities > Global Modify and
// Utilities > Case Converter: the selected row only, the counters telling what was changed.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace journey;

// Runs the global change windows over one selected row and checks each run twice: by the counters
// in the window and by queries on the tables. The tests share a pattern: select a row and wait
// until it is the only one, read the old state, register a handler for the window, then open it
// from the menu. The handler fills in the page, starts the run, copies the counters and closes the
// window, and the checks follow once it is gone. Later tests put their records back or delete what
// they added.
TEST_F(Journey, global_modify_from_the_profile_managers_selected_client_sets_her_referred_by_and_counts_her_modified)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    // The run is limited to the selected rows, so the test goes on only when exactly one is
    // selected.
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // arg() replaces %1 with a column or expression, so one statement serves all the reads below,
    // while the names stay bound parameters.
    const QString client = QStringLiteral("select %1 from PROFILE where LASTNAME = :LAST and FIRSTNAME = :FIRST");
    const QList<std::pair<QString, QVariant>> names{{QStringLiteral("LAST"), Client.lastName},
                                                    {QStringLiteral("FIRST"), Client.firstName}};
    // A null is read as an empty string. The check after it makes sure that the new value is not
    // there yet; otherwise a run that did nothing would pass.
    const QString referredBefore = value(client.arg(QStringLiteral("coalesce(REFERREDBY, '')")), names).toString();
    ASSERT_NE(referredBefore, QStringLiteral("Harbour Club"));

    bool seen = false;
    QString counts;
    whenDialog(QStringLiteral("fmGlobalModify"), [&](QWidget *window) {
        seen = true;
        day.messages.attend(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Global Modify from Profile Manager"));
        chooseItem(child<QComboBox>(window, QStringLiteral("cbFieldName")), QStringLiteral("PROFILE.Referred By"));
        typeInto(child<QLineEdit>(window, QStringLiteral("edEditValue")), QStringLiteral("Harbour Club"));
        click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
        // The window reports the size of the selection, which confirms that the run will cover one
        // client before it is started.
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("1 rows are selected")));
        screenshot(window, QStringLiteral("global_modify"));
        // The answer has to be ready before the click, as the question comes up while that click
        // is being handled.
        day.messages.answerWith(QStringLiteral("Are you sure you want to Global Modify Now?"), QMessageBox::Yes);
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        // The run gets a larger limit than the other messages, which use the default.
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
        auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
        // Close being enabled again marks the end of the run, so the counters are read after it
        // and the click on Close takes effect.
        EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
        // The labels are copied to a string while the window still exists. The order is modified,
        // skipped, total, so 1/0/1 means one row handled and changed.
        counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbTotal1"))->text();
        click(close);
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Global Modify")});
    // The flag separates a window that never came from one that came with wrong counters.
    ASSERT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmGlobalModify")));
    EXPECT_EQ(counts, QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();

    EXPECT_EQ(value(client.arg(QStringLiteral("REFERREDBY")), names).toString(), QStringLiteral("Harbour Club"));
    // The change is stamped with the login that made it, which is the administrator's in this
    // session.
    EXPECT_EQ(value(client.arg(QStringLiteral("MODIFYBY")), names).toString(), AdminLogin);
    // Counted over the whole table, so a run that ignored the selection and changed other profiles
    // would give more than 1.
    EXPECT_EQ(value("select count(*) from PROFILE where REFERREDBY = 'Harbour Club'").toInt(), 1)
        << "only the selected client";
    // A modal window left open would block the main window, so none may remain at the end.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The same selected client gets her primary agent through the agent search of Global Modify: a name that is no
// agent's is refused, the start of the agent's name finds her.
TEST_F(Journey, global_modify_sets_the_selected_clients_primary_agent_found_by_the_start_of_her_name)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // Agents are rows of PROFILE too, so the table is joined to itself. The left join keeps a
    // client without a primary agent in the result, with an empty name instead of no row.
    const QString agentOfClient =
        QStringLiteral("select coalesce(a.NAME, '') from PROFILE f left join PROFILE a on a.PROFILENO = "
                       "f.PRIMARYAGENT_LINKNO where f.LASTNAME = :LAST and f.FIRSTNAME = :FIRST");
    const QList<std::pair<QString, QVariant>> names{{QStringLiteral("LAST"), Client.lastName},
                                                    {QStringLiteral("FIRST"), Client.firstName}};
    const QString agentBefore = value(agentOfClient, names).toString();
    // If she already had this agent, the final comparison would prove nothing.
    ASSERT_NE(agentBefore, AgentName);

    bool seen = false;
    QString counts;
    whenDialog(QStringLiteral("fmGlobalModify"), [&](QWidget *window) {
        seen = true;
        day.messages.attend(window);
        chooseItem(child<QComboBox>(window, QStringLiteral("cbFieldName")), QStringLiteral("PROFILE.Primary Agent"));
        auto *agent = child<QLineEdit>(window, QStringLiteral("edAgentProfile"));
        // Without the field the window is still closed before returning, because an open window
        // would stall the rest of the test. The counters then stay empty and the comparison with
        // 1/0 fails as well.
        if (!agent) {
            ADD_FAILURE() << "Primary Agent offers no agent search";
            click(child<QAbstractButton>(window, QStringLiteral("btnClose")));
            return;
        }
        click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("1 rows are selected")));
        // Prepared before both clicks and not set again for the second one, which is the run that
        // goes through.
        day.messages.answerWith(QStringLiteral("Are you sure you want to Global Modify Now?"), QMessageBox::Yes);
        typeInto(agent, QStringLiteral("Nobody Such"));
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        // Waiting for the refusal keeps the two attempts apart. The same window is then used
        // again, which shows that a failed search does not end it.
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("No Matching Agent Profiles Found.")));
        pickProfile(agent, AgentName.left(4));
        screenshot(window, QStringLiteral("global_modify_primary_agent"));
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
        auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
        EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
        counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text();
        click(close);
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Global Modify")});
    ASSERT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmGlobalModify")));
    EXPECT_EQ(counts, QStringLiteral("1/0")) << day.messages.seen().join(u'\n').toStdString();
    // The name is read through the link to the agent's profile, so this shows that the right
    // profile was linked and not merely that some text was stored.
    EXPECT_EQ(value(agentOfClient, names).toString(), AgentName);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Over the same selected client Utilities > Case Converter writes her first and last names in capitals, and a
// second run in word case gives them back as they were.
TEST_F(Journey, the_case_converter_writes_the_selected_clients_names_in_capitals_and_back_in_word_case)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // Both sides are put in capitals so that the query finds the client before, between and after
    // the two runs. A plain comparison with the bound names would miss her once her names are
    // stored in capitals.
    const QString names = QStringLiteral("select LASTNAME || '|' || FIRSTNAME || '|' || NAME from PROFILE "
                                         "where upper(LASTNAME) = upper(:LAST) and upper(FIRSTNAME) = upper(:FIRST)");
    const QList<std::pair<QString, QVariant>> client{{QStringLiteral("LAST"), Client.lastName},
                                                     {QStringLiteral("FIRST"), Client.firstName}};
    const QString before = value(names, client).toString();
    // The stored names have to match the expected spelling exactly, since the second run must lead
    // back to this same text. The parts are last name, first name and NAME, with a bar between
    // them.
    ASSERT_TRUE(before.startsWith(Client.lastName + u'|' + Client.firstName + u'|')) << before.toStdString();

    // One run of the converter in `conversion` ("rbUpperCase", "rbWordCase"); answers the counters.
    const auto convert = [&](const QString &conversion) {
        // Both variables are local to one call and captured by reference. The call waits for the
        // window to be gone before it returns, so they outlive the handler's use of them, and each
        // run starts with empty counters.
        bool seen = false;
        QString counts;
        whenDialog(QStringLiteral("fmGlobalCaseConverter"), [&](QWidget *window) {
            seen = true;
            day.messages.attend(window);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Global Case Convert from Profile Manager"));
            // A click flips a check box and does not set it, so both runs rely on the two boxes
            // being unticked when the window opens.
            click(child<QAbstractButton>(window, QStringLiteral("chProfFName")));
            click(child<QAbstractButton>(window, QStringLiteral("chProfLName")));
            click(child<QRadioButton>(window, conversion));
            click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
            screenshot(window, QStringLiteral("case_converter_") + conversion);
            day.messages.answerWith(QStringLiteral("Are you sure you want to Global Case Convert Now?"), QMessageBox::Yes);
            click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
            EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
            auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
            EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
            counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                     + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text() + u'/'
                     + child<QLabel>(window, QStringLiteral("lbTotal1"))->text();
            click(close);
        });
        choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Case Converter")});
        // These are EXPECT checks because the lambda returns a value, and the ASSERT macros of
        // GoogleTest can only be used where the function returns void.
        EXPECT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_TRUE(waitForGone(QStringLiteral("fmGlobalCaseConverter")));
        return counts;
    };

    EXPECT_EQ(convert(QStringLiteral("rbUpperCase")), QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();
    // section() from the third part to the end gives NAME whole, even if it held a bar itself:
    // "A|B|C" gives "C".
    const QString name = before.section(u'|', 2);
    EXPECT_EQ(value(names, client).toString(), Client.lastName.toUpper() + u'|' + Client.firstName.toUpper() + u'|' + name)
        << "the leisure client's NAME is rebuilt only when Company Name is chosen";
    EXPECT_EQ(convert(QStringLiteral("rbWordCase")), QStringLiteral("1/0/1"));
    // The whole string is compared, so NAME must also have come through both runs unchanged.
    EXPECT_EQ(value(names, client).toString(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

// The same text is typed when the category is made, chosen when the code is made and applied, and
// searched for when the category is deleted, so it is kept in one place. The code below is used in
// the same way.
const QString TripsCategory = QStringLiteral("Trip Wishes");
const QString RiverCode = QStringLiteral("River Cruises");

// Both marketing lists sit under the same two menus and differ only in the last entry.
QStringList marketingListPath(const QString &item)
{
    return {QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults"), item};
}

/// Opens the marketing look-up window `window` from `item`, runs `act` in it and presses its OK; false when it
/// did not come or did not close.
bool inMarketingList(Day &day, const QString &item, const QString &window, const std::function<void(QWidget *)> &act)
{
    // Set as the handler's last step, so it is true only when the window came, the action ran and
    // OK was clicked.
    bool done = false;
    whenDialog(window, [&](QWidget *form) {
        act(form);
        click(child<QAbstractButton>(form, QStringLiteral("btnOK")));
        done = true;
    });
    choose(*day.main, marketingListPath(item));
    // The second wait is skipped when the first fails, so a window that never came is not reported
    // as properly closed.
    return waitUntil([&] { return done; }) && waitForGone(window);
}

/// Deletes the look-up row showing `text` from the window's grid; false when none shows it.
bool deleteLookupRow(QWidget *form, const QString &text)
{
    auto *grid = child<QAbstractItemView>(form, QStringLiteral("grdLookup"));
    // The grid is searched once, without waiting, so the row has to be listed by the time this is
    // called.
    const int row = rowHolding(grid, text);
    if (row < 0)
        return false;
    // The delete button works on the current row, so the row is clicked first.
    clickRow(grid, row);
    click(child<QAbstractButton>(form, QStringLiteral("btnDelete")));
    return true;
}

/// Ticks `text` in the check list as the user clicks its box; false when the list does not offer it.
bool tickListItem(QListWidget *list, const QString &text)
{
    // A missing list is treated like an empty one and gives false. The match is on the whole text,
    // so "River" would not find "River Cruises".
    const QList<QListWidgetItem *> found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return false;
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport. For a
    // row starting at 0 and 20 high, the click lands 10 from the left, halfway down.
    const QRect row = list->visualItemRect(found.front());
    // The box sits at the left of the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + row.height() / 2, row.center().y()));
    // The click flips the box, so an item that was already ticked would end up unticked and give
    // false here.
    return waitUntil([&found] { return found.front()->checkState() == Qt::Checked; });
}

/// The counters of a page's result panel: modified/skipped/total.
QString panelCounts(QWidget *panel)
{
    // The labels are searched for inside the given panel because the result panels use the same
    // label names. A search from the window could return the counters of another page.
    return child<QLabel>(panel, QStringLiteral("lbRecMod1"))->text() + u'/'
           + child<QLabel>(panel, QStringLiteral("lbRecSkip1"))->text() + u'/'
           + child<QLabel>(panel, QStringLiteral("lbTotal1"))->text();
}

/// Utilities > Global Modify over the manager's selected row: `act` arranges the window's page, then the run
/// over the selected row is confirmed and awaited and the window closed. Answers the counters of `panelName`.
QString globalModifySelected(Day &day, const QString &title, const QString &panelName, const QString &button,
                             const std::function<void(QWidget *window)> &act)
{
    // Both variables are filled by the handler through references, which stay valid because this
    // function waits for the window to close before it returns.
    bool seen = false;
    QString counts;
    whenDialog(QStringLiteral("fmGlobalModify"), [&](QWidget *window) {
        seen = true;
        day.messages.attend(window);
        EXPECT_EQ(window->windowTitle(), title);
        // The caller's page is arranged first; the scope, the confirmation and the run then follow
        // in the same way for every caller.
        act(window);
        click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("1 rows are selected")));
        // Prepared after the selection message and before the run button, whose click raises the
        // question.
        day.messages.answerWith(QStringLiteral("Are you sure you want to Global Modify Now?"), QMessageBox::Yes);
        click(child<QAbstractButton>(window, button));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
        auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
        EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
        // Read before Close is clicked, while the labels still exist.
        counts = panelCounts(child<QWidget>(window, panelName));
        click(close);
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Global Modify")});
    // EXPECT is used because the function returns a string, which rules out the ASSERT macros. If
    // the window never came, the empty result also fails the caller's comparison.
    EXPECT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmGlobalModify")));
    return counts;
}

} // namespace

// A marketing code of a new category goes on the selected client through the Marketing Fields page of Global
// Modify, in one server call, and off again; the code and its category are then deleted.
TEST_F(Journey, global_modify_adds_a_marketing_code_to_the_selected_client_and_removes_it_again)
{
    Day day;
    // The category is made first because the code's dialog offers it for choosing. The inner
    // handler is registered before btnAdd is clicked, and the list's own OK follows when the inner
    // dialog is done.
    ASSERT_TRUE(inMarketingList(day, QStringLiteral("Marketing Categories"), QStringLiteral("fmMarketingCat"),
                                [](QWidget *form) {
        whenDialog(QStringLiteral("fmCategoryName"), [](QWidget *dialog) {
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edCatName")), TripsCategory);
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
    })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(inMarketingList(day, QStringLiteral("Marketing Codes"), QStringLiteral("fmMarketingItems"),
                                [](QWidget *form) {
        // The new category must already be offered in cbNumber, which also shows that the first
        // list stored it.
        whenDialog(QStringLiteral("fmMarkItem"), [](QWidget *dialog) {
            chooseItem(child<QComboBox>(dialog, QStringLiteral("cbNumber")), TripsCategory);
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edItem")), RiverCode);
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
    })) << day.messages.seen().join(u'\n').toStdString();

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // Only links marked 'Y' are counted, so the result is 0 whether removing a code deletes the
    // link or merely clears its mark.
    const QString ticked = QStringLiteral(
        "select count(*) from PROFILEMARKETING m join MARKETINGCODE c on c.CODENO = m.CODE_LINKNO join PROFILE p on "
        "p.PROFILENO = m.PROFILE_LINKNO where c.CODEVALUE = :CODE and m.CHECKED = 'Y' and p.LASTNAME = :LAST");
    const QList<std::pair<QString, QVariant>> names{{QStringLiteral("CODE"), RiverCode},
                                                    {QStringLiteral("LAST"), Client.lastName}};

    // One run with the code ticked, `remove` choosing "Remove Marketing Codes".
    const auto run = [&](bool remove) {
        return globalModifySelected(day, QStringLiteral("Global Modify from Profile Manager"), QStringLiteral("pnResults2"),
                                    QStringLiteral("btnDoProfModify1"), [&](QWidget *window) {
            auto *pages = child<QTabWidget>(window, QStringLiteral("PageControl1"));
            chooseTab(pages, QStringLiteral("Marketing Fields"));
            // The fields are looked up inside the current page, which keeps the search away from
            // controls of the other pages.
            QWidget *page = pages->currentWidget();
            chooseItem(child<QComboBox>(page, QStringLiteral("cbMarkCat")), TripsCategory);
            EXPECT_TRUE(tickListItem(child<QListWidget>(page, QStringLiteral("cbMarketing")), RiverCode));
            // The code is ticked in both runs; this button alone turns the run from adding into
            // removing. The adding run relies on the window's initial choice.
            if (remove)
                click(child<QRadioButton>(page, QStringLiteral("rbUnselectMarkItems")));
            screenshot(window, remove ? QStringLiteral("global_modify_marketing_remove")
                                      : QStringLiteral("global_modify_marketing_add"));
        });
    };
    EXPECT_EQ(run(false), QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();
    // Checked between the runs, so that the 0 after the second one is known to come from a
    // removal.
    EXPECT_EQ(value(ticked, names).toInt(), 1);
    // A count of 1/0/1 shows that removing counts as a modification too, and not as a skipped row.
    EXPECT_EQ(run(true), QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(ticked, names).toInt(), 0);

    // Deleted in the reverse order of creation: the code first, then the category it belongs to.
    ASSERT_TRUE(inMarketingList(day, QStringLiteral("Marketing Codes"), QStringLiteral("fmMarketingItems"),
                                [](QWidget *form) { EXPECT_TRUE(deleteLookupRow(form, RiverCode)); }));
    ASSERT_TRUE(inMarketingList(day, QStringLiteral("Marketing Categories"), QStringLiteral("fmMarketingCat"),
                                [](QWidget *form) { EXPECT_TRUE(deleteLookupRow(form, TripsCategory)); }));
    EXPECT_EQ(value("select count(*) from MARKETINGCODE where CODEVALUE = :CODE", {{QStringLiteral("CODE"), RiverCode}})
                  .toInt(),
              0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The selected res card of the client in the Res Card Manager gets a marketing source through the Res Card page
// of Global Modify, and its own again afterwards.
TEST_F(Journey, global_modify_sets_the_marketing_source_of_the_selected_res_card_and_puts_its_own_back)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(manager, nullptr);
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    // The row is found by the client's last name, as the level 2 results are not narrowed to her
    // here.
    const int row = waitForRow(results, Client.lastName);
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // An empty source and none look the same to the user.
    const QString sources = QStringLiteral("select list(RESCARDNO || ':' || coalesce(nullif(TRIPSOURCE, ''), '-'), ' ') "
                                           "from (select * from RESCARD order by RESCARDNO)");
    const QString before = value(sources).toString();
    const QString fair = QStringLiteral("Harbour Travel Fair");
    // No card may hold the new source yet, because the changed card is identified by it below.
    ASSERT_FALSE(before.contains(fair));

    // One run writing `source` (empty: clearing it) into the selected res card.
    const auto run = [&](const QString &source) {
        return globalModifySelected(day, QStringLiteral("Global Modify from Res Card Manager"), QStringLiteral("pnResults4"),
                                    QStringLiteral("btnDoResCardModify1"), [&](QWidget *window) {
            auto *field = child<QComboBox>(window, QStringLiteral("cbResCardFieldToModify"));
            chooseItem(field, QStringLiteral("RESCARD.Marketing Source"));
            auto *value = child<QComboBox>(window, QStringLiteral("cbRescardValue"));
            // The field is emptied first so that the new text replaces what is there. With an
            // empty source nothing is typed after it, and the run writes the empty value.
            value->lineEdit()->clear();
            if (!source.isEmpty())
                typeInto(value->lineEdit(), source);
            screenshot(window, QStringLiteral("global_modify_rescard"));
        });
    };
    EXPECT_EQ(run(fair), QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();
    // The test does not read the card's number from the grid; it learns which card was selected by
    // looking for the new source.
    const QString changed = value(QStringLiteral("select list(RESCARDNO) from RESCARD where TRIPSOURCE = :S"),
                                  {{QStringLiteral("S"), fair}})
                                .toString();
    ASSERT_FALSE(changed.isEmpty());
    // list() separates its values with commas by default, so a comma would mean that more than one
    // card was changed.
    EXPECT_FALSE(changed.contains(u',')) << "only the selected res card";
    // Takes the card's old source out of the first text. With "12:- 15:Web 18:-" and card 15, the
    // part after "15:" is "Web 18:-", and its first word is "Web".
    const QString own = before.section(changed + u':', 1, 1).section(u' ', 0, 0);
    // The dash stands for no source in the text, so it is turned back into an empty string and not
    // written as a dash.
    EXPECT_EQ(run(own == QStringLiteral("-") ? QString() : own), QStringLiteral("1/0/1"));
    // Compares every card with its state at the start, so this also covers the ones that should
    // not have been touched.
    EXPECT_EQ(value(sources).toString(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The selected activity of the Activity Manager gets a new subject through the Activities page of Global Modify
// (the run skips it under another activity type than its own), and its own subject back afterwards.
TEST_F(Journey, global_modify_sets_the_subject_of_the_selected_activity_only_under_its_own_type_and_puts_it_back)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Activity Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frActivityManager"));
    ASSERT_NE(manager, nullptr);
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    // The view may have no model until the refresh has delivered its result, so the model is
    // tested before its rows are counted.
    ASSERT_TRUE(waitUntil([results] { return results->model() && results->model()->rowCount() > 0; }))
        << day.messages.seen().join(u'\n').toStdString();
    // The first row is taken whatever it is, so the activity's type is not known here and has to
    // be found by trying.
    clickShownCell(results, 0);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    // The entries are separated by a bar and not by a space, since subjects are ordinary text with
    // spaces in them. A null and an empty subject both show as a dash.
    const QString subjects = QStringLiteral("select list(ACTIVITYNO || ':' || coalesce(nullif(SUBJECT, ''), '-'), '|') "
                                            "from (select * from ACTIVITY order by ACTIVITYNO)");
    const QString before = value(subjects).toString();
    const QString subject = QStringLiteral("Global modify check");
    // The changed activity is found by this subject later, so no activity may hold it beforehand.
    ASSERT_FALSE(before.contains(subject));

    // One run writing `text` as the subject of the selected activity as one of type `type`; answers the counters.
    const auto run = [&](const QString &type, const QString &text) {
        return globalModifySelected(day, QStringLiteral("Global Modify from Activity Manager"),
                                    QStringLiteral("pnResultsActivity"), QStringLiteral("btnDoActModify"),
                                    [&](QWidget *window) {
            // The type is chosen before the field, and the run changes the selected activity only
            // if it is of that type.
            click(child<QRadioButton>(window, type));
            chooseItem(child<QComboBox>(window, QStringLiteral("cbActivityFieldToModify")), QStringLiteral("ACTIVITY.Subject"));
            auto *combo = child<QComboBox>(window, QStringLiteral("cbActComboValue"));
            combo->lineEdit()->clear();
            // An empty text leaves the cleared field as it is, which is how a subject that was
            // empty at the start is put back.
            if (!text.isEmpty())
                typeInto(combo->lineEdit(), text);
            screenshot(window, QStringLiteral("global_modify_activity"));
        });
    };
    QString ownType;
    // Tries the types until one run modifies the activity. For a note, the first run gives 0/1/1,
    // the second gives 1/0/1 and ends the loop, and the mailers are not tried. Skipped runs must
    // change nothing, which the final comparison confirms.
    for (const QString &type : {QStringLiteral("rbReminders"), QStringLiteral("rbNotes"), QStringLiteral("rbMailers")}) {
        const QString counts = run(type, subject);
        if (counts == QStringLiteral("1/0/1")) {
            ownType = type;
            break;
        }
        EXPECT_EQ(counts, QStringLiteral("0/1/1")) << "another type skips the activity";
    }
    // Stays empty when all three types skipped the activity; there would then be no change to look
    // for or to undo.
    ASSERT_FALSE(ownType.isEmpty()) << day.messages.seen().join(u'\n').toStdString();
    const QString changed = value(QStringLiteral("select list(ACTIVITYNO) from ACTIVITY where SUBJECT = :S"),
                                  {{QStringLiteral("S"), subject}})
                                .toString();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_FALSE(changed.contains(u',')) << "only the selected activity";
    // The bar put in front lets the first entry be found like the others and makes the number
    // match as a whole. With "7:Call|17:-" and activity 7, "|7:" does not match inside "17:", and
    // the part up to the next bar is "Call".
    const QString own = (u'|' + before).section(u'|' + changed + u':', 1, 1).section(u'|', 0, 0);
    // Putting the subject back needs the type found above, since a run under another one would
    // skip the activity.
    EXPECT_EQ(run(ownType, own == QStringLiteral("-") ? QString() : own), QStringLiteral("1/0/1"));
    // Shows that the activity has its old subject again and that the others kept theirs through
    // all the runs.
    EXPECT_EQ(value(subjects).toString(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
