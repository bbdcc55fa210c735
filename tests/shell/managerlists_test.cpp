/*
 * Drives the whole program through a login and checks what its manager window then shows: captions
 * in the Columns dialog, entries in filter boxes, row colours, the busy cursor and a report. A
 * test writes its rows, calls logInFirstTime(), opens the manager from the main menu and reaches
 * the widgets by object name. Dialogs opened by a click run inside that click, so whenModal() is
 * armed beforehand; its lambda reads the dialog, closes it and hands the findings back through
 * captured references. What the grid loads is polled for with a time limit, since the rows may
 * arrive after the click has returned.
 */
#include "shell/modaldriver.h"
#include "shell/programfixture.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/profiles/ui/tfrprofilemanager.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "features/query/ui/topdbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <ostream>
#include <vector>

/*
 * The lists and column choices the Query Manager takes from the program's
 * own login: the agency's user-defined fields, settings and edition, the
 * login's partner segments, the profile colours and the world regions. Each
 * test saves its rows before the login, as another workstation would have.
 */
class ManagerListsProgramTest : public ProgramFixture
{
protected:
    // Adds the rows the tests of this fixture share: one user-defined field and two individual
    // profiles. They are written before any login, because a test calls logInFirstTime() itself
    // after adding rows of its own.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so without this check the
        // inserts below would still run on a fixture that did not come up.
        if (HasFatalFailure())
            return;
        // The Columns dialog lists this row as "MOREFIELDSTABLE[1].Anniversary": the number in
        // brackets is MOREFIELDCATNO and the text after the dot is CATEGORY.
        run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                           "values (1, 'Anniversary', 0, 40, 'Y')"));
        // Anna's key is kept because tests hang a colour and field values on her profile. Carl
        // gets neither and serves as the comparison, so his key is dropped.
        anna = addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Anna"));
        addProfile(QStringLiteral("I"), QStringLiteral("Jones"), QStringLiteral("Carl"));
    }

    // Matches on agency and setting number, so a setting the database already has is overwritten
    // and not stored twice. Works on agency 1 and is meant to be called before logInFirstTime().
    void setting(int fieldNo, const QString &value)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (:No, :Value, 1) matching (AGENCY_LINKNO, FIELDNO)"),
            {{QStringLiteral("No"), fieldNo}, {QStringLiteral("Value"), value}});
    }

    // Needs a finished login. The window is looked up right after trigger(), so the menu action
    // has to create it before it returns. It lives below the MDI area, whose Qt ownership deletes
    // it; the tests only borrow the reference.
    TfmManager &openManager()
    {
        main->MenuItem(QStringLiteral("Profile1"))->trigger();
        auto *window = main->MdiArea()->findChild<TfmManager *>(QStringLiteral("fmManager"));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Searches all descendants of `parent` by type and object name. A null parent or a missing
    // widget records a failure that names the widget and gives null. The check is EXPECT and not
    // ASSERT because a fatal assertion can only stand in a function that returns void.
    template <class T>
    static T *child(QWidget *parent, const char *name)
    {
        T *found = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// Every column the Columns dialog of `frame` lists, offered or shown, as the dialog writes it.
    QStringList columnsOffered(QWidget *frame)
    {
        QStringList offered;
        // The lambda runs while click() below is still waiting for the dialog, so the reference to
        // the local list is valid and the list is full when click() returns. Leaving through
        // reject() means the look at the columns is not accepted as a new choice.
        whenModal<QDialog>([&offered](QDialog *dialog) {
            // A caption can stand in either list, so both are read into one and a test need not
            // know which columns are shown by default.
            for (const char *list : {"bFields", "bColumns"})
                if (auto *box = dialog->findChild<QListWidget *>(QLatin1String(list)))
                    for (int i = 0; i < box->count(); ++i)
                        offered << box->item(i)->text();
            dialog->reject();
        });
        child<QPushButton>(frame, "btnColumns")->click();
        return offered;
    }

    // A null box gives an empty list, so a widget that was not found ends as a failed contains()
    // check with an empty list in its message.
    static QStringList itemsOf(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; box && i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    qint64 anna = 0;
};

// One agency: the settings it has at login, then the captions that must and must not be listed. An
// empty list checks nothing in its direction. For example, membership_ids_shown stores "Y" under
// 2058 and only requires "PROFILE.Membership ID", a caption that standard_edition requires to be
// absent.
struct CatalogueCase
{
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits and underscores.
    const char *name;
    /// Agency settings saved before the login: setting number and value.
    std::vector<std::pair<int, const char *>> settings;
    QStringList offered;
    QStringList notOffered;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages in place of the struct's raw bytes.
void PrintTo(const CatalogueCase &c, std::ostream *out)
{
    *out << c.name;
}

// Joins the parameter to the program fixture, so each case runs its own SetUp() and its own login
// with the settings it stored.
class ManagerColumnCatalogueTest : public ManagerListsProgramTest, public ::testing::WithParamInterface<CatalogueCase>
{
};

TEST_P(ManagerColumnCatalogueTest, the_profile_columns_dialog_offers_what_the_agency_and_the_login_have)
{
    for (const auto &[fieldNo, value] : GetParam().settings)
        setting(fieldNo, QString::fromLatin1(value));
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    const QStringList offered = columnsOffered(window.ProfileManager());
    for (const QString &caption : GetParam().offered)
        EXPECT_TRUE(offered.contains(caption)) << caption.toStdString() << " in " << offered.join(u'|').toStdString();
    for (const QString &caption : GetParam().notOffered)
        EXPECT_FALSE(offered.contains(caption)) << caption.toStdString();
    // An error message shown on the way fails the test even when every caption is right.
    EXPECT_EQ(messages.errors, QStringList());
}

// The first case is the baseline for the others: it requires four captions to be missing, and each
// later case changes one setting that brings some of them in. 2058 brings the membership ID, 2060
// the segment number and "Market As", and 39 the "Misc." columns. The closing lambda names the
// instances after the cases, so a run can be filtered by, say, "standard_edition".
INSTANTIATE_TEST_SUITE_P(
    Agencies, ManagerColumnCatalogueTest,
    ::testing::Values(
        CatalogueCase{"standard_edition",
                      {},
                      {"MOREFIELDSTABLE[1].Anniversary", "PROFILE.Branch"},
                      {"PROFILE.Segment Number", "PROFILE.Market As", "PROFILE.Membership ID", "PROFILE.Misc. 1"}},
        CatalogueCase{"membership_ids_shown", {{2058, "Y"}}, {"PROFILE.Membership ID"}, {}},
        CatalogueCase{"a_segmentation_edition", {{2060, "6"}}, {"PROFILE.Segment Number", "PROFILE.Market As"}, {}},
        CatalogueCase{"the_australian_edition", {{39, "5"}}, {"PROFILE.Misc. 1", "PROFILE.Misc. 2"}, {}}),
    [](const ::testing::TestParamInfo<CatalogueCase> &info) { return std::string(info.param.name); });

// The colour reaches the grid over two links: PROFILE points to lookup item 900, which belongs to
// category 48. The item's value holds colour and description divided by a semicolon, so
// '#c01020;Gold client' has to come out as QColor(0xc0, 0x10, 0x20).
TEST_F(ManagerListsProgramTest, a_profile_with_a_colour_is_drawn_in_it_in_the_profile_results)
{
    run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) values (48, 'Profile Colors', 1)"));
    run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                       "values (900, 48, '#c01020;Gold client', 1)"));
    run(QStringLiteral("update PROFILE set KSPLOOKUPITEM_LINKNO = 900 where PROFILENO = :No"), {{QStringLiteral("No"), anna}});
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    QWidget *frame = window.ProfileManager();
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnRefreshL2")->click();

    // Asked for as TOPDBGrid because LookOfRow(), which gives a row's colour, is called on it.
    auto *grid = child<TOPDBGrid>(frame, "gResults");
    ASSERT_NE(grid, nullptr);
    // Looks for the name in every cell, so it does not depend on which columns are shown or in
    // what order. A name that is not found gives transparent, which is a valid QColor, while a row
    // without a colour of its own gives an invalid one. The check on Carl below therefore cannot
    // pass merely because his row is missing.
    const auto colourOf = [grid](const QString &name) -> QColor {
        const QAbstractItemModel &model = *grid->model();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                if (model.index(row, column).data().toString() == name)
                    return grid->LookOfRow(row).color;
        return QColor(Qt::transparent);
    };
    // Polls for up to ten seconds while the rows load. The comparison after it repeats the check
    // so that a failure prints the colour that was found.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colourOf(QStringLiteral("Smith, Anna")) == QColor(0xc0, 0x10, 0x20); }, 10000));
    EXPECT_EQ(colourOf(QStringLiteral("Smith, Anna")), QColor(0xc0, 0x10, 0x20));
    EXPECT_FALSE(colourOf(QStringLiteral("Jones, Carl")).isValid()) << "a profile without a colour keeps the grid's";
    EXPECT_EQ(messages.errors, QStringList());
}

// Calls the cursor function directly with true and false and watches the application's override
// cursor, so no scrolling is needed.
TEST_F(ManagerListsProgramTest, the_result_lists_take_the_programs_busy_cursor_while_they_move)
{
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    openManager();
    const TdmManagerClient::BusyCursor &cursor = TdmManagerClient::ScrollCursor();
    ASSERT_TRUE(cursor) << "the query feature's start-up gives the client modules the screen's cursor";
    cursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor(false);
    // The wait cursor has to be there as soon as cursor(true) returns, but its removal is given up
    // to five seconds of event processing.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000));
}

// Checks the same two regions in both places that list them: the filter box of level 1 and the
// filter form of level 2.
TEST_F(ManagerListsProgramTest, the_res_card_region_lists_hold_the_world_regions)
{
    run(QStringLiteral("insert into REGION (REGIONNO, REGIONSTR) values (5, 'Europe')"));
    run(QStringLiteral("insert into REGION (REGIONNO, REGIONSTR) values (6, 'Asia')"));
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    // Opening the window does not yet create the res card frame, as the report test further down
    // asserts, so this manager is made the active one before its frame is asked for.
    window.SetActiveManager(TManager::mResCard);
    auto *frame = qobject_cast<TfrRescardManager *>(window.RescardManager());
    ASSERT_NE(frame, nullptr);

    // Level 1: the Region field's filter list.
    auto *field = child<QComboBox>(frame, "cbResField1");
    ASSERT_NE(field, nullptr);
    // Choosing the field is what fills the filter box beside it. If there were no "Region" entry,
    // findText() would give -1, nothing would be selected and the check on the list would fail.
    field->setCurrentIndex(field->findText(QStringLiteral("Region")));
    const QStringList level1 = itemsOf(child<QComboBox>(frame, "cbResFilter1"));
    EXPECT_TRUE(level1.contains(QStringLiteral("Europe")) && level1.contains(QStringLiteral("Asia")))
        << level1.join(u'|').toStdString();

    // Level 2: the filter form's Region box.
    QStringList level2;
    // The entries are copied while the dialog is open, as its widgets need not outlive it. Armed
    // before the click on btnFilterL2 that opens it.
    whenModal<QDialog>([&level2](QDialog *dialog) {
        level2 = itemsOf(dialog->findChild<QComboBox *>(QStringLiteral("cbRegion")));
        dialog->reject();
    });
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnFilterL2")->click();
    EXPECT_TRUE(level2.contains(QStringLiteral("Europe")) && level2.contains(QStringLiteral("Asia")))
        << level2.join(u'|').toStdString();
    EXPECT_EQ(messages.errors, QStringList());
}

// `tab` and `box` are object names for findChild(), while `entry` is the text the user would see
// in the box.
struct FilterListCase
{
    /// The tab of the profile manager's level-2 filter form and its box.
    const char *tab;
    const char *box;
    /// An entry the program's own lists give it.
    const char *entry;
};

// Opens the filter form once and reads four boxes from it. The categories are written with "update
// or insert" because one of them is already there and a plain insert would add it again.
TEST_F(ManagerListsProgramTest, the_profile_filter_forms_lists_hold_the_agencys_items_and_logins)
{
    // Courtesy titles (category 6) and reminder types (category 20, which a new agency has), saved before the login.
    for (const auto &[category, caption] : {std::pair{6, "Titles"}, std::pair{20, "Reminder Types"}})
        run(QStringLiteral("update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) "
                           "values (:No, :Caption, 1) matching (KSPLOOKUPCATNO, AGENCY_LINKNO)"),
            {{QStringLiteral("No"), category}, {QStringLiteral("Caption"), QLatin1String(caption)}});
    run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                       "values (901, 6, 'Dr.', 1)"));
    run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                       "values (902, 20, 'Call back', 1)"));
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    QWidget *frame = window.ProfileManager();

    // No row is written for the two ADMIN entries: they come from the logins the database already
    // has. The boxes are in different tabs, so each case names the tab to show first.
    const FilterListCase cases[] = {{"tabGenInfo", "cbCourtesyTitle", "Dr."},
                                    {"tabGenInfo", "cbProfCreateUser", "ADMIN"},
                                    {"tabActivity", "cbReminderType", "Call back"},
                                    {"tabActivity", "cbUserName", "ADMIN"}};
    // Only collects while the dialog is open; the expectations follow once it has closed, so that
    // a failed one cannot keep the dialog from being rejected.
    std::vector<std::pair<const char *, QStringList>> listed;
    whenModal<QDialog>([&](QDialog *dialog) {
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pcTabs"));
        for (const FilterListCase &c : cases) {
            // A tab's filter frame is made when the tab is first shown, as a click on it does.
            if (tabs)
                tabs->setCurrentWidget(dialog->findChild<QWidget *>(QLatin1String(c.tab)));
            listed.emplace_back(c.box, itemsOf(dialog->findChild<QComboBox *>(QLatin1String(c.box))));
        }
        dialog->reject();
    });
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnFilterL2")->click();
    // The loop below indexes both arrays with the same number, so their sizes must agree. A dialog
    // that never opened leaves `listed` empty and stops the test here.
    ASSERT_EQ(listed.size(), std::size(cases));
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_TRUE(listed[i].second.contains(QLatin1String(cases[i].entry)))
            << cases[i].box << ": " << listed[i].second.join(u'|').toStdString();
    EXPECT_EQ(messages.errors, QStringList());
}

// Gives Anna a value in each of two user-defined fields, Anniversary from SetUp() and Meal added
// here, then includes both columns and reads them back from her row. With two fields, a value that
// lands in the wrong column is noticed.
TEST_F(ManagerListsProgramTest, a_user_defined_field_chosen_in_the_columns_dialog_shows_each_profiles_value)
{
    run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                       "values (2, 'Meal', 0, 40, 'Y')"));
    run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                       "AGENCY_LINKNO) values (1, 1, :No, 'June 12', 1)"),
        {{QStringLiteral("No"), anna}});
    run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                       "AGENCY_LINKNO) values (2, 2, :No, 'Vegetarian', 1)"),
        {{QStringLiteral("No"), anna}});
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    QWidget *frame = window.ProfileManager();
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child<QWidget>(frame, "tsLevel2"));
    child<QPushButton>(frame, "btnRefreshL2")->click();
    auto *grid = child<QTableView>(frame, "gResults");
    // The two profiles added here and the administrator's agent profile the database came with.
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->model()->rowCount() == 3; }, 10000));

    // Both fields at once: each is joined for its own column.
    whenModal<QDialog>([](QDialog *dialog) {
        auto *fields = dialog->findChild<QListWidget *>(QStringLiteral("bFields"));
        for (const char *caption : {"MOREFIELDSTABLE[1].Anniversary", "MOREFIELDSTABLE[2].Meal"}) {
            const QList<QListWidgetItem *> found = fields->findItems(QLatin1String(caption), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << caption;
            // ClearAndSelect drops what was selected before, so IncludeBtn takes over just this
            // field.
            fields->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
            dialog->findChild<QAbstractButton *>(QStringLiteral("IncludeBtn"))->click();
        }
        // Closes with OK, unlike columnsOffered(), because here the new choice has to reach the
        // grid.
        dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    child<QPushButton>(frame, "btnColumns")->click();

    // Gives "title=value" for each user-defined column of Anna's row, in column order. Titles end
    // in "  (More Fields)", and section() cuts there: "Anniversary  (More Fields)" with the value
    // "June 12" becomes "Anniversary=June 12".
    const auto valuesOfAnna = [grid] {
        const QAbstractItemModel &model = *grid->model();
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row) {
            bool anna = false;
            // Collected for the whole row before it is known whether the row is Anna's, since the
            // name column may stand to the right of these fields.
            QStringList fields;
            for (int column = 0; column < model.columnCount(); ++column) {
                const QString title = model.headerData(column, Qt::Horizontal).toString();
                anna = anna || model.index(row, column).data().toString() == QStringLiteral("Smith, Anna");
                if (title.endsWith(QStringLiteral("  (More Fields)")))
                    fields << title.section(QStringLiteral("  ("), 0, 0) + u'=' + model.index(row, column).data().toString();
            }
            if (anna)
                values = fields;
        }
        // Empty while her row is not loaded, so the polling below simply goes on.
        return values;
    };
    const QStringList expected{QStringLiteral("Anniversary=June 12"), QStringLiteral("Meal=Vegetarian")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return valuesOfAnna() == expected; }, 10000));
    EXPECT_EQ(valuesOfAnna(), expected);
    EXPECT_EQ(messages.errors, QStringList());
}

// Two dialogs open inside one another here: the menu action shows the report's options, and Run
// shows the manager's query dialog. Each is answered by its own whenModal(), the inner one armed
// from within the outer.
TEST_F(ManagerListsProgramTest, a_res_card_report_whose_manager_was_never_opened_opens_it_on_run_and_reports_its_query)
{
    logInFirstTime();
    ASSERT_FALSE(HasFatalFailure());
    TfmManager &window = openManager();
    // The precondition of the test: with the frame already there, the check after the run would
    // prove nothing.
    ASSERT_EQ(window.GetManagerFrameByManager(TManager::mResCard), nullptr) << "the res card manager was not opened yet";

    bool queried = false;
    whenModal<QDialog>([&queried](QDialog *options) {
        auto *runButton = options->findChild<QPushButton *>(QStringLiteral("btnRun"));
        ASSERT_NE(runButton, nullptr);
        // The re-query asks for its filter in the manager's own query dialog.
        whenModal<QDialog>([&queried](QDialog *query) {
            queried = true;
            query->accept();
        });
        // Re-query has to be chosen before Run is clicked, as it is what makes the report ask for
        // a filter. The inner lambda then accepts that dialog and sets `queried`.
        options->findChild<QAbstractButton *>(QStringLiteral("rbReQuery"))->click();
        runButton->click();
    });
    main->MenuItem(QStringLiteral("VendorBookingReport1"))->trigger();

    EXPECT_TRUE(queried);
    EXPECT_NE(window.GetManagerFrameByManager(TManager::mResCard), nullptr);
    bool reportShown = false;
    // Looks through all widgets of the application, so it does not matter where the report window
    // hangs. It must also be visible, so a hidden widget with the same title does not count.
    for (QWidget *shown : QApplication::allWidgets())
        reportShown = reportShown || (shown->isVisible() && shown->windowTitle() == QStringLiteral("Vendor Booking Report"));
    EXPECT_TRUE(reportShown) << "Run reports what the manager's query found";
}
