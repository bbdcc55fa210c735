#include "programfixture.h"

#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrprofilemanager.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class ProfileManagerProgramTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        logInFirstTime();
        if (HasFatalFailure())
            return;
        smithAnna = addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Anna"));
        smithTours = addProfile(QStringLiteral("V"), QStringLiteral("Smithers Tours"), QString());
        jonesCarl = addProfile(QStringLiteral("I"), QStringLiteral("Jones"), QStringLiteral("Carl"));
        // Neither of these is listed: one is no longer active, the other belongs to another agency.
        addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Old"), false);
        run(QStringLiteral("insert into AGENCY (AGENCYNO) values (2)"));
        addProfile(QStringLiteral("I"), QStringLiteral("Smith"), QStringLiteral("Other"), true, 2);
    }

    /// The Query Manager window, brought forward as Windows > Profile Manager does.
    TfmManager &openProfiles()
    {
        main->MenuItem(QStringLiteral("Profile1"))->trigger();
        auto *window = main->MdiArea()->findChild<TfmManager *>(QStringLiteral("fmManager"));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    /// The Profiles tab's manager frame, shown right of the saved views.
    static QWidget *profilesTab(TfmManager &window)
    {
        return window.findChild<QWidget *>(QStringLiteral("frProfileManager"));
    }

    template <class T>
    static T *child(QWidget *parent, const char *name)
    {
        T *found = parent->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// The names in the result grid's Name column, sorted.
    static QStringList shownNames(QTableView *grid)
    {
        QAbstractItemModel *model = grid->model();
        int nameColumn = -1;
        for (int column = 0; column < model->columnCount() && nameColumn < 0; ++column)
            if (model->headerData(column, Qt::Horizontal).toString().startsWith(QStringLiteral("Name  (")))
                nameColumn = column;
        QStringList names;
        for (int row = 0; nameColumn >= 0 && row < model->rowCount(); ++row)
            names << model->index(row, nameColumn).data().toString();
        names.sort();
        return names;
    }

    /// Waits until the manager's result grid lists exactly `names`.
    static void expectNames(QWidget *frame, QStringList names)
    {
        auto *grid = child<QTableView>(frame, "gResults");
        ASSERT_NE(grid, nullptr);
        names.sort();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames(grid) == names; }, 10000));
        EXPECT_EQ(shownNames(grid), names);
    }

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
        ASSERT_GE(field->currentIndex(), 0);
        EXPECT_TRUE(value->isVisible());
        value->clear();
        QTest::keyClicks(value, QLatin1String(c.typed));
        expectNames(frame, c.names);
    }
    EXPECT_EQ(messages.errors, QStringList());
}
