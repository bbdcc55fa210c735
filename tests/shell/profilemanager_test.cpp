/*
 * Drives the real main window through its profile screens and checks what the user would see: the
 * result grids, the dashboard, the filter and columns dialogs and the new res card commands. The
 * fixture seeds profiles by plain SQL, then logs in, so each test starts from the same three
 * listable profiles. Tests find widgets by object name, click or type, and then poll the grid,
 * because results may come after the click has returned. A dialog's handler is registered with
 * whenModal before the click that opens it. Most tests end by checking that the message presenter
 * recorded no error.
 */
#include "shell/modaldriver.h"
#include "shell/programfixture.h"

#include "features/query/ui/tfmmanager.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

class ProfileManagerProgramTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the seeding would go on with no database or main window.
        if (HasFatalFailure())
            return;
        // Saved before the login, as on another workstation: the lists the login reads know them.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (7, 'Harbour Office', 1)"));
        smithAnna = addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Anna"));
        // addProfile writes no branch, so the link to branch 7 is set afterwards, by the number
        // the insert returned. The branch column test depends on this row.
        run(QStringLiteral("update PROFILE set BRANCH_LINKNO = 7 where PROFILENO = :ProfileNo"),
            {{QStringLiteral("ProfileNo"), smithAnna}});
        // With no first name, addProfile stores the bare last name as NAME, "Smithers Tours", and
        // a null FIRSTNAME. The text is still in LASTNAME, so a last name filter finds it as well.
        smithTours = addProfile(QStringLiteral("V"), QStringLiteral("Smithers Tours"), QString());
        jonesCarl = addProfile(QStringLiteral("I"), QStringLiteral("Jones"), QStringLiteral("Carl"));
        // Neither of these is listed: one is no longer active, the other belongs to another agency.
        addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Old"), false);
        // Agency 2 exists only so that the next profile can belong to an agency other than the one
        // that logs in.
        run(QStringLiteral("insert into AGENCY (AGENCYNO) values (2)"));
        addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Other"), true, 2);
        logInFirstTime();
    }

    /// The Query Manager window, brought forward as Windows > Profile Manager does.
    TfmManager &openProfiles()
    {
        main->MenuItem(QStringLiteral("Profile1"))->trigger();
        auto *window = main->MdiArea()->findChild<TfmManager *>(QStringLiteral("fmManager"));
        // An EXPECT, because ASSERT needs a function that returns void. The window is looked up
        // under the MDI area by object name after the menu action has run.
        EXPECT_NE(window, nullptr);
        return *window;
    }

    /// The Profiles tab's manager frame, shown right of the saved views.
    static QWidget *profilesTab(TfmManager &window)
    {
        return window.findChild<QWidget *>(QStringLiteral("frProfileManager"));
    }

    // Finds a descendant at any depth by type and object name. A miss is recorded as a failure
    // with the name and null is returned; the test goes on, so callers that need the widget assert
    // on the result.
    template <class T>
    static T *child(QWidget *parent, const char *name)
    {
        T *found = parent->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// The result grid's Name column; -1 when it has none.
    static int nameColumn(const QAbstractItemModel &model)
    {
        // Titles carry the caption, two spaces and a parenthesis. Matching from the start,
        // parenthesis included, takes "Name  (" but not a title such as "Last Name  (".
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal).toString().startsWith(QStringLiteral("Name  (")))
                return column;
        return -1;
    }

    /// The names in the result grid's Name column, sorted.
    static QStringList shownNames(QTableView *grid)
    {
        // The model is read anew on each call, so a polling caller sees the grid's present state.
        // Without a Name column the loop is skipped and the list is empty.
        const QAbstractItemModel &model = *grid->model();
        const int column = nameColumn(model);
        QStringList names;
        for (int row = 0; column >= 0 && row < model.rowCount(); ++row)
            names << model.index(row, column).data().toString();
        names.sort();
        return names;
    }

    /// Makes the row of `name` the grid's current row.
    static void selectName(QTableView *grid, const QString &name)
    {
        const QAbstractItemModel &model = *grid->model();
        const int column = nameColumn(model);
        // With no matching row the selection stays as it was; with several, the last one is left
        // selected.
        for (int row = 0; column >= 0 && row < model.rowCount(); ++row)
            if (model.index(row, column).data().toString() == name)
                grid->selectRow(row);
    }

    /// Waits until the manager's result grid lists exactly `names`.
    static void expectNames(QWidget *frame, QStringList names)
    {
        auto *grid = child<QTableView>(frame, "gResults");
        ASSERT_NE(grid, nullptr);
        // Both sides are sorted, so tests may give names in any order and the grid's own row order
        // is not checked. The list is taken by value for this reason.
        names.sort();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames(grid) == names; }, 10000));
        // Repeats the comparison after the wait so that a timeout prints both lists, not just
        // "false".
        EXPECT_EQ(shownNames(grid), names);
    }

    // The PROFILENO each insert returned; 0 until SetUp has run, or if the insert gave no row
    // back.
    qint64 smithAnna = 0;
    qint64 smithTours = 0;
    qint64 jonesCarl = 0;
};

TEST_F(ProfileManagerProgramTest, level_2_refresh_with_the_default_filter_lists_the_agencys_active_profiles)
{
    TfmManager &window = openProfiles();
    QWidget *tab = profilesTab(window);
    ASSERT_NE(tab, nullptr);
    auto *levels = child<QTabWidget>(tab, "pcFilterLevels");
    levels->setCurrentWidget(child<QWidget>(tab, "tsLevel2"));
    child<QPushButton>(tab, "btnRefreshL2")->click();
    // Five profiles were seeded and three are expected: "Smith, Old" is inactive and "Smith,
    // Other" belongs to agency 2.
    expectNames(tab, {"Smith, Anna", "Smithers Tours", "Jones, Carl"});
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(ProfileManagerProgramTest, level_1_lists_the_matching_profiles_a_second_after_a_name_is_typed)
{
    struct Case
    {
        const char *field;
        const char *typed;
        QStringList names;
    };
    // Typing "smith" in lower case must find both "Smith, Anna" and "Smithers Tours". The second
    // case expects a different list, so the first one's results cannot satisfy it.
    const Case cases[] = {
        {"Profile Name/Company", "smith", {"Smith, Anna", "Smithers Tours"}},
        {"Last Name", "Jon", {"Jones, Carl"}},
    };
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    auto *filters = child<QGroupBox>(frame, "gbLevel1");
    ASSERT_NE(filters, nullptr);
    auto *field = child<QComboBox>(filters, "cbProfFields1");
    auto *value = child<QLineEdit>(filters, "edProfField1");
    ASSERT_TRUE(field && value);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        field->setCurrentIndex(field->findText(QLatin1String(c.field)));
        // findText gives -1 for a caption the box lacks, which would leave no field chosen; the
        // test stops here instead of typing into the wrong filter.
        ASSERT_GE(field->currentIndex(), 0);
        EXPECT_TRUE(value->isVisible());
        // keyClicks adds to the text already there: without this the second case would search for
        // "smithJon".
        value->clear();
        QTest::keyClicks(value, QLatin1String(c.typed));
        // No button is pressed after the typing, so the query has to start by itself within the
        // ten seconds this waits.
        expectNames(frame, c.names);
    }
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(ProfileManagerProgramTest, level_2_filter_on_the_last_name_lists_the_profiles_whose_last_name_starts_so)
{
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    QStringList summary;
    // Registered before the click below, since the handler has to be ready when the dialog opens.
    // An ASSERT inside it leaves only the lambda, not the test.
    whenModal<QDialog>([&summary](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("fmProfQueryL2"));
        auto *lastName = dialog->findChild<QLineEdit *>(QStringLiteral("edLastName"));
        ASSERT_NE(lastName, nullptr);
        QTest::keyClicks(lastName, QStringLiteral("smi"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    child<QPushButton>(frame, "btnFilterL2")->click();
    // Closing the dialog with OK is enough to run the query; Refresh is not clicked. "smi" begins
    // both "Smith" and "Smithers Tours", but not "Jones".
    expectNames(frame, {"Smith, Anna", "Smithers Tours"});
    EXPECT_TRUE(child<QPlainTextEdit>(frame, "mmLevel2")->toPlainText().contains(QStringLiteral("Last Starts With \"smi\"")))
        << child<QPlainTextEdit>(frame, "mmLevel2")->toPlainText().toStdString();
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(ProfileManagerProgramTest, dashboard_find_a_profile_lists_the_profiles_of_the_name_typed)
{
    main->MenuItem(QStringLiteral("Dashboard1"))->trigger();
    auto *dashboard = main->MdiArea()->findChild<QWidget *>(QStringLiteral("frDashManager"));
    ASSERT_NE(dashboard, nullptr);
    // The name field and the button are looked up inside this finder, as edProfField1 is also the
    // name of a field in the manager frame.
    auto *finder = child<QWidget>(dashboard, "frDashQueryLevel11");
    ASSERT_NE(finder, nullptr);
    auto *name = child<QLineEdit>(finder, "edProfField1");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("smith"));
    child<QPushButton>(finder, "btnFind")->click();
    auto *grid = child<QTableView>(dashboard, "gDashProfile");
    ASSERT_NE(grid, nullptr);
    // Must be written in sorted order, because shownNames sorts and this list is compared as it
    // stands: the comma in "Smith," comes before the "e" in "Smithers".
    QStringList expected{"Smith, Anna", "Smithers Tours"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames(grid) == expected; }, 10000));
    EXPECT_EQ(shownNames(grid), expected);
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(ProfileManagerProgramTest, new_res_card_from_the_file_menu_and_the_toolbar_starts_one_for_the_profile_in_front)
{
    // Each text labels failures and also picks the route: one that begins with "File" triggers the
    // menu item, the other clicks the toolbar button.
    const char *commands[] = {"File > New > Res Card", "toolbar Res Card"};
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnRefreshL2")->click();
    expectNames(frame, {"Smith, Anna", "Smithers Tours", "Jones, Carl"});
    auto *grid = child<QTableView>(frame, "gResults");
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        // The leisure client Smith, Anna is the row in front.
        selectName(grid, QStringLiteral("Smith, Anna"));
        // Counted anew on each pass, so a card still open from the first command does not count
        // for the second: if one is open, two are expected.
        const int before = int(main->MdiArea()->findChildren<QWidget *>(QStringLiteral("fmRescard")).size());
        if (QLatin1String(command).startsWith(QLatin1String("File")))
            main->MenuItem(QStringLiteral("ResCard2"))->trigger();
        else
            child<QPushButton>(&window, "btnNewResCard")->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return main->MdiArea()->findChildren<QWidget *>(QStringLiteral("fmRescard")).size() == before + 1; },
            10000));
        // A command that answers with a message instead of opening the card fails here, even if
        // the message is only informative.
        EXPECT_EQ(messages.informations, QStringList());
        EXPECT_EQ(messages.errors, QStringList());
    }
}

TEST_F(ProfileManagerProgramTest, level_2_dialog_shows_a_filter_on_every_tab_in_a_window_as_large_as_its_content)
{
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    whenModal<QDialog>([](QDialog *dialog) {
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pcTabs"));
        ASSERT_NE(tabs, nullptr);
        const QSize screen = dialog->screen()->availableGeometry().size();
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->isTabVisible(index))
                continue;
            SCOPED_TRACE(tabs->tabText(index).toStdString());
            // Widgets on a page that is not current report themselves as not visible, so each page
            // is brought forward before its filters are checked.
            tabs->setCurrentIndex(index);
            QWidget *sheet = tabs->widget(index);
            const QList<QWidget *> frames = sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            // The class is tested by its name through the meta-object, so its header is not needed
            // here. Only direct children of the page count.
            EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                                    [](QWidget *w) { return w->inherits("TfrBaseFilter") && w->isVisible(); }));
            // Lets the layout of the page just shown settle; the sizes below would otherwise be
            // read too early.
            QCoreApplication::processEvents();
            // A page that scrolls does so only because the screen is smaller than it: the dialog with its
            // frame takes the whole screen then.
            const QSize outer = dialog->frameGeometry().size();
            for (QScrollArea *area : sheet->findChildren<QScrollArea *>()) {
                if (!area->isVisible() || !area->widget())
                    continue;
                const QSize page = area->widget()->sizeHint();
                const QSize shown = area->viewport()->size();
                // Width and height are judged apart. A page 600 wide in a viewport of 580 passes
                // only if the dialog with its frame is at least as wide as the available screen.
                EXPECT_TRUE(shown.width() >= page.width() || outer.width() >= screen.width())
                    << shown.width() << " of " << page.width();
                EXPECT_TRUE(shown.height() >= page.height() || outer.height() >= screen.height())
                    << shown.height() << " of " << page.height();
            }
        }
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    child<QPushButton>(frame, "btnFilterL2")->click();
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(ProfileManagerProgramTest, dashboard_fields_have_room_for_their_text_in_the_programs_window)
{
    main->MenuItem(QStringLiteral("Dashboard1"))->trigger();
    auto *dashboard = main->MdiArea()->findChild<QWidget *>(QStringLiteral("frDashManager"));
    ASSERT_NE(dashboard, nullptr);
    QCoreApplication::processEvents();
    auto *name = child<QLineEdit>(child<QWidget>(dashboard, "frDashQueryLevel11"), "edProfField1");
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->width(), name->sizeHint().width());

    // Every caption of the report bar is whole and beside its field, none over another.
    auto *bar = child<QWidget>(dashboard, "pnlDashToolbar");
    ASSERT_NE(bar, nullptr);
    QList<QWidget *> parts;
    for (QWidget *part : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (part->isVisible())
            parts << part;
    // Keeps the checks below from passing on an empty or nearly empty bar.
    ASSERT_GE(parts.size(), 5);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(bar->rect().contains(parts.at(i)->geometry())) << parts.at(i)->objectName().toStdString();
        // Starting at i + 1 compares each pair once: five parts make ten pairs. Parts that merely
        // touch pass, since a part covering x 0 to 9 does not intersect one that starts at 10.
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts.at(i)->geometry().intersects(parts.at(j)->geometry()))
                << i << " and " << j << " overlap";
    }
    for (QLabel *label : bar->findChildren<QLabel *>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
}

TEST_F(ProfileManagerProgramTest, grid_titles_read_from_their_caption_in_the_results_the_finder_and_the_to_do_list)
{
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnRefreshL2")->click();
    expectNames(frame, {"Smith, Anna", "Smithers Tours", "Jones, Carl"});

    main->MenuItem(QStringLiteral("Dashboard1"))->trigger();
    auto *dashboard = main->MdiArea()->findChild<QWidget *>(QStringLiteral("frDashManager"));
    ASSERT_NE(dashboard, nullptr);
    QTest::keyClicks(child<QLineEdit>(dashboard, "edProfField1"), QStringLiteral("smith"));
    child<QPushButton>(dashboard, "btnFind")->click();

    struct Case
    {
        QWidget *owner;
        const char *grid;
        QStringList captions;
    };
    // The expected captions are a subset: further columns may be shown. Each entry names its owner
    // because the grids live in two different windows.
    const Case cases[] = {
        {frame, "gResults", {"Profile Type", "Name", "City"}},
        {dashboard, "gDashProfile", {"Profile Type", "Name"}},
        {dashboard, "gDashActivity", {"Subject"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        auto *grid = child<QTableView>(c.owner, c.grid);
        ASSERT_NE(grid, nullptr);
        QHeaderView *header = grid->horizontalHeader();
        // The header has no sections until the grid has its columns, so the titles are read only
        // after this wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return header->count() > 0; }, 10000));
        // Drawn from the left, a narrow column shows the start of its title: the caption.
        EXPECT_EQ(header->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QStringList titles;
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                titles << grid->model()->headerData(column, Qt::Horizontal).toString();
        // The added space ends the caption: "Name" accepts "Name  (" but neither "Names" nor "Last
        // Name". Hidden columns were left out, so a caption found only there fails.
        for (const QString &caption : c.captions)
            EXPECT_TRUE(std::any_of(titles.begin(), titles.end(),
                                    [&](const QString &title) { return title.startsWith(caption + u' '); }))
                << caption.toStdString() << " in " << titles.join(u'|').toStdString();
    }
}

TEST_F(ProfileManagerProgramTest, a_branch_column_chosen_in_the_columns_dialog_shows_the_branch_by_name)
{
    TfmManager &window = openProfiles();
    QWidget *frame = profilesTab(window);
    ASSERT_NE(frame, nullptr);
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnRefreshL2")->click();
    expectNames(frame, {"Smith, Anna", "Smithers Tours", "Jones, Carl"});

    whenModal<QDialog>([](QDialog *dialog) {
        auto *fields = dialog->findChild<QListWidget *>(QStringLiteral("bFields"));
        ASSERT_NE(fields, nullptr);
        // The list entry only has to end with "Branch", so text in front of it does not matter;
        // the first match is taken.
        const QList<QListWidgetItem *> branch = fields->findItems(QStringLiteral("Branch"), Qt::MatchEndsWith);
        ASSERT_FALSE(branch.isEmpty());
        fields->setCurrentItem(branch.first());
        dialog->findChild<QToolButton *>(QStringLiteral("IncludeBtn"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    child<QPushButton>(frame, "btnColumns")->click();

    auto *grid = child<QTableView>(frame, "gResults");
    // Looks up both columns on every call, because the columns change once the dialog is accepted.
    // The fallback text is also the answer when Anna's row is not in the grid.
    const auto branchOfAnna = [grid]() -> QString {
        const QAbstractItemModel &model = *grid->model();
        int branchColumn = -1;
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal).toString().startsWith(QStringLiteral("Branch  (")))
                branchColumn = column;
        const int names = nameColumn(model);
        for (int row = 0; branchColumn >= 0 && names >= 0 && row < model.rowCount(); ++row)
            if (model.index(row, names).data().toString() == QStringLiteral("Smith, Anna"))
                return model.index(row, branchColumn).data().toString();
        return QStringLiteral("(no branch column)");
    };
    // The cell joins the branch's number and name: SetUp linked Anna to branch 7, "Harbour
    // Office". A bare 7 would mean the link is shown without its lookup.
    EXPECT_TRUE(QTest::qWaitFor([&] { return branchOfAnna() == QStringLiteral("[7] Harbour Office"); }, 10000));
    EXPECT_EQ(branchOfAnna(), QStringLiteral("[7] Harbour Office"));
    EXPECT_EQ(messages.errors, QStringList());
}
