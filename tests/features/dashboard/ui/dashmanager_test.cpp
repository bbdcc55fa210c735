#include "features/dashboard/ui/dashboardpages.h"
#include "features/dashboard/ui/dashbranchchoice.h"
#include "features/dashboard/ui/tfrdashmanager.h"

#include "features/activities/client/activitiesclientregistration.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/dashboard/ui/dashreportengine.h"
#include "features/dashboard/ui/tdashmanagermediator.h"
#include "features/dashboard/ui/tfrtcrviewer.h"
#include "features/query/ui/tfrviews.h"
#include "features/activities/client/activitywindows.h"
#include "features/activities/ui/tfmactqueryl2.h"
#include "features/activities/ui/tfrl3proffilteractivity.h"
#include "features/profiles/ui/tfmprofqueryl2.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/profiles/ui/tfrprofquerylevel1.h"
#include "remote/serverexceptions.h"
#include "platform/exception.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

/// A report engine over plain files: a report's parameters are the lines of its file.
class DashTestEngine : public IDashReportEngine
{
public:
    struct Run
    {
        QString file;
        TDMAppServerClient *connection = nullptr;
        QMap<QString, QVariant> parameters;
        bool shown = false;
        int printed = 0;
    };

    class Report : public IDashReport
    {
    public:
        Report(DashTestEngine &engine, QStringList names) : m_engine(engine), m_names(std::move(names)) {}
        bool HasParameter(const QString &name) const override { return m_names.contains(name); }
        void SetParameter(const QString &name, const QVariant &value) override
        {
            m_engine.runs.last().parameters.insert(name, value);
        }
        void Show(QWidget *host) override
        {
            auto *view = new QLabel(QStringLiteral("report view"), host);
            view->setObjectName(QStringLiteral("testReportView"));
            host->layout()->addWidget(view);
            m_engine.runs.last().shown = true;
        }
        void Print(QWidget *) override { ++m_engine.runs.last().printed; }

    private:
        DashTestEngine &m_engine;
        QStringList m_names;
    };

    DashTestEngine() : m_previous(SetInstance(this)) {}
    ~DashTestEngine() override { SetInstance(m_previous); }

    std::unique_ptr<IDashReport> OpenReport(const QString &file, TDMAppServerClient *connection) override
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("cannot open ") + file);
        runs.append({file, connection, {}, false, 0});
        return std::make_unique<Report>(*this, QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts));
    }

    QList<Run> runs;

private:
    IDashReportEngine *m_previous;
};

/// The views side of the dashboard tab, as little as the mediator needs.
class DashTestViews : public TfrViews
{
public:
    using TfrViews::TfrViews;
    TManager Manager() const override { return TManager::mDashboard; }
    int rebuilt = 0;

protected:
    void SaveViewAs() override {}
    void SaveViewFrom(QTreeWidgetItem *) override {}
    void RenameView(TManagerView &, QString &) override {}
    void FillViewsTree() override { ++rebuilt; }
    void ChangeViewSortNo(QTreeWidgetItem *, qint64) override {}
    void DeleteView(QTreeWidgetItem *) override {}
    int GetMainImageIndex() const override { return 0; }
    QString GetDeleteViewPrompt() const override { return {}; }
    bool GlobalViewsLocked() const override { return true; }
    void RunSelectedNode(bool) override {}
    bool IsAutoQuery() const override { return false; }
};

/**
 * The manager window on its Dashboard tab. Reminders of AGENT1: 900 open,
 * 901 completed, 903 a note; 902 is OTHER's open reminder. Agents 20, 21 and
 * 22; branches 1 "Main" and 2 "North"; report files Sales (every parameter)
 * and Counts (no AgentNo) in a folder of their own.
 */
class DashManagerTest : public ProfileManagerFixture
{
protected:
    static void SetUpTestSuite()
    {
        ProfileManagerFixture::SetUpTestSuite();
        // The activity list's columns, as the activities feature registers them at start-up.
        RegisterActivitiesClient();
    }
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        // The lists' filter dialogs as the activity and profile windows install them.
        RegisterActivityFilterForms();
        RegisterProfileFilterForms();
        // And the tabs those dialogs borrow, as the profiles and activities features register them.
        RegisterProfileGeneralInfoFilterTab();
        RegisterActivityFilterTab();
        clearActivities();
        seedManagerProfile(20, "A", "Agent, Amy", "null, 'Amy', 'Agent', null");
        seedManagerProfile(21, "A", "Agent, Bob", "null, 'Bob', 'Agent', null");
        seedManagerProfile(22, "A", "Agent, Cy", "null, 'Cy', 'Agent', null");
        reminder(900, "AGENT1", 0, nullptr);
        reminder(901, "AGENT1", 0, "2026-01-02 10:00");
        reminder(902, "OTHER", 0, nullptr);
        reminder(903, "AGENT1", 1, nullptr);

        writeReport("Sales", "AgentNo\nFromDate\nToDate\nBranchNo\nNoBranchFilter\n");
        writeReport("Counts", "FromDate\nToDate\n");
        branches.add(QStringLiteral("Main"), 1);
        branches.add(QStringLiteral("North"), 2);
        agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        environment.SetLoginName(QStringLiteral("AGENT1"));
        sources.environment = &environment;
        dashSources.login = &login;
        dashSources.reportFolder = reports.path();
        dashSources.databasePath = [this] { return databaseName; };
        dashSources.moduleLists.branches = &branches;
        dashSources.finder.branches = &branches;
        dashSources.finder.agentLookup = agents.get();
        dashSources.loadGridLayout = [this](TOPDBGrid &, const QString &key) { layoutsLoaded << key; };
        dashSources.saveGridLayout = [this](TOPDBGrid &, const QString &key) { layoutsSaved << key; };
        // The Dashboard tab as the dashboard screens register it, its sources read when it is built.
        sources.dashboard = DashboardPages::Dashboard([this] { return dashSources; });
    }

    void TearDown() override
    {
        window.reset();
        agents.reset();
        UnregisterProfileFilterForms();
        UnregisterActivityFilterForms();
        ProfileManagerFixture::TearDown();
        clearActivities();
    }

    static void clearActivities()
    {
        run(QStringLiteral("delete from ACTDATETIME"));
        run(QStringLiteral("delete from ACTIVITY"));
    }

    static void reminder(qint64 no, const char *user, int type, const char *completed)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, PRIVATE, "
                           "ISTODO, SUBJECT, AGENCY_LINKNO) values (%1, %2, 10, '%3', '0', 'N', 'Call %1', 1)")
                .arg(no)
                .arg(type)
                .arg(QLatin1String(user)));
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                           "AGENCY_LINKNO) values (%1, %1, '2099-06-01 10:00', %2, 1)")
                .arg(no)
                .arg(completed ? u'\'' + QLatin1String(completed) + u'\'' : QStringLiteral("null")));
    }

    void writeReport(const QString &name, const QByteArray &parameters)
    {
        QFile out(reports.filePath(name + QStringLiteral(".rpt")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(parameters);
    }

    /// The window on its Dashboard tab.
    TfrDashManager &openDashboard()
    {
        openWindow();
        window->pcMain->setCurrentWidget(window->tabDashboard);
        return dash();
    }

    TfrDashManager &dash() { return *qobject_cast<TfrDashManager *>(window->Page(TManager::mDashboard)->Frame()); }
    /// The "Find A Profile" box the profile windows made.
    TfrDashQueryLevel1 &finder() { return static_cast<TfrDashQueryLevel1 &>(dash().frDashQueryLevel11->Frame()); }

    DashManagerSources dashSources;

    static QList<qint64> keys(DataSet *rows, const char *field)
    {
        QList<qint64> values;
        if (!rows || !rows->isActive())
            return values;
        const Field &f = rows->fieldByName(QLatin1String(field));
        for (int row = 0; row < rows->recordCount(); ++row)
            values << rows->valueAt(row, f).toLongLong();
        std::sort(values.begin(), values.end());
        return values;
    }

    void chooseReport(const QString &name)
    {
        dash().cbDashRep->setCurrentIndex(dash().cbDashRep->findText(name));
        ASSERT_EQ(dash().cbDashRep->currentText(), name);
    }

    /// Refresh of the report area; answers the message it showed (empty when none).
    QString refresh()
    {
        messages.shown.clear();
        dash().btnRefreshDashRep->click();
        return messages.shown.join(u'|');
    }

    QTemporaryDir reports;
    LookupList branches;
    std::unique_ptr<TdmSelectProfileClient> agents;
    QString databaseName = QStringLiteral("/data/agency.fdb");
    QStringList layoutsLoaded;
    QStringList layoutsSaved;
};

TEST_F(DashManagerTest, the_to_do_list_is_the_login_open_reminders_and_is_not_read_again_on_return)
{
    openWindow();
    EXPECT_TRUE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabDashboard)));
    window->pcMain->setCurrentWidget(window->tabDashboard);
    EXPECT_EQ(window->GetCurrentManagerFrame(), &dash());
    EXPECT_TRUE(dash().isVisible());
    EXPECT_TRUE(window->tmDashSettings->isActive()) << "the bulletin refreshes every minute";
    EXPECT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900}))
        << "not the completed one, not the note, not another login's";
    EXPECT_EQ(layoutsLoaded, (QStringList{environment.GetDASHACTIVITYGRIDKEY()}));

    // Back on the tab the open list stays as it is; the refresh button reads it again.
    reminder(904, "AGENT1", 0, nullptr);
    window->pcMain->setCurrentWidget(window->tabProfiles);
    window->pcMain->setCurrentWidget(window->tabDashboard);
    EXPECT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900}));
    dash().btnDashRefReminder->click();
    EXPECT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900, 904}));
    EXPECT_THROW(dash().RunDashQuery(3), Exception);

    // A login without the dashboard right sees no tab.
    login.SetFlag(TLoginSecurity::Restriction::DisableDashboard, true);
    window->ProcessMyLogin();
    EXPECT_FALSE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tabDashboard)));
}

TEST_F(DashManagerTest, the_finder_lists_the_profiles_of_a_name)
{
    openDashboard();
    finder().edProfField1->setText(QStringLiteral("SMITH"));
    finder().btnFind->click();
    EXPECT_EQ(keys(dash().ProfileDataSet(), "PROFILENO"), (QList<qint64>{10, 11})) << messages.shown.join(u'|').toStdString();
    const int hidden = dash().gDashProfile->ColumnOfField(QStringLiteral("KSPLOOKUPITEM_LINKNO"));
    if (hidden >= 0) {
        EXPECT_TRUE(dash().gDashProfile->isColumnHidden(hidden));
    }

    // Enter on a row opens its profile (the rows come in no set order).
    DataSet &found = *dash().ProfileDataSet();
    const Field &profileNo = found.fieldByName(QStringLiteral("PROFILENO"));
    int annaRow = 0;
    while (annaRow < found.recordCount() && found.valueAt(annaRow, profileNo).toLongLong() != 10)
        ++annaRow;
    dash().gDashProfile->setCurrentIndex(dash().gDashProfile->model()->index(annaRow, 0));
    QTest::keyClick(dash().gDashProfile, Qt::Key_Return);
    EXPECT_NE(opener->OpenWindow(10), nullptr) << messages.shown.join(u'|').toStdString();

    // Typing again closes the result until the next find.
    finder().edProfField1->setText(QStringLiteral("JONES"));
    EXPECT_FALSE(dash().ProfileDataSet()->isActive());
    window->RunViewOrNode(4, true);
    EXPECT_EQ(keys(dash().ProfileDataSet(), "PROFILENO"), (QList<qint64>{12}));
}

TEST_F(DashManagerTest, a_report_runs_with_its_parameters_on_the_session_connection)
{
    DashTestEngine engine;
    openDashboard();
    ASSERT_NE(dash().frTCRViewer(), nullptr);
    EXPECT_EQ(dash().cbDashRep->count(), 2);

    chooseReport(QStringLiteral("Sales"));
    dash().cbDashAgent->SetProfileNo(21);
    EXPECT_EQ(refresh(), QString());
    ASSERT_EQ(engine.runs.size(), 1);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    struct Expected
    {
        const char *name;
        QVariant value;
    };
    const auto check = [&](const DashTestEngine::Run &run, std::initializer_list<Expected> table) {
        EXPECT_EQ(run.connection, m_manager.get()) << "the session's own connection, no logon handed over";
        EXPECT_EQ(run.parameters.size(), int(table.size()));
        for (const Expected &e : table)
            EXPECT_EQ(run.parameters.value(QLatin1String(e.name)).toString(), e.value.toString()) << e.name;
    };
    // No branch and no dates: every branch unfiltered, from the first day of the date system to today.
    check(engine.runs[0], {{"AgentNo", 21}, {"FromDate", "1899-12-31"}, {"ToDate", today},
                           {"BranchNo", "(1,2)"}, {"NoBranchFilter", "Y"}});
    EXPECT_TRUE(engine.runs[0].shown);
    EXPECT_TRUE(dash().lblDashRepDate->text().startsWith(QStringLiteral("Report Results As Of: ")));

    EXPECT_EQ(dash().Branches().cbDashBranch->placeholderText(), QStringLiteral("[None]"));
    emit dash().Branches().cbDashBranch->activated(1); // the user picks "[2]  North" in the list
    EXPECT_EQ(dash().Branches().cbDashBranch->placeholderText(), QStringLiteral("[2]  North"));
    dash().deDashFromDate->SetDate(QDate(2026, 1, 1));
    dash().deDashToDate->SetDate(QDate(2026, 3, 31));
    EXPECT_EQ(refresh(), QString());
    ASSERT_EQ(engine.runs.size(), 2);
    check(engine.runs[1], {{"AgentNo", 21}, {"FromDate", "2026-01-01"}, {"ToDate", "2026-03-31"},
                           {"BranchNo", "(2)"}, {"NoBranchFilter", "N"}});

    // A report fills only the parameters it has.
    chooseReport(QStringLiteral("Counts"));
    EXPECT_EQ(refresh(), QString());
    ASSERT_EQ(engine.runs.size(), 3);
    EXPECT_EQ(engine.runs[2].parameters.keys(), (QStringList{QStringLiteral("FromDate"), QStringLiteral("ToDate")}));

    dash().bPrintDashRep->click();
    EXPECT_EQ(engine.runs[2].printed, 1);

    // The report area takes the whole window and gives it back.
    dash().btnDashMinMax->click();
    EXPECT_EQ(window->spManagers->sizes().value(0), 0);
    EXPECT_EQ(dash().spDashboard->sizes().value(0), 0);
    dash().btnDashMinMax->click();
    EXPECT_GT(window->spManagers->sizes().value(0), 0);
    EXPECT_GT(dash().spDashboard->sizes().value(0), 0);
    QCoreApplication::processEvents();
    saveScreenshot(window.get(), QStringLiteral("dashboard"));
    EXPECT_FALSE(window->grab().isNull());
}

TEST_F(DashManagerTest, the_report_checks_say_what_is_missing)
{
    DashTestEngine engine;
    openDashboard();
    EXPECT_EQ(refresh(), TfrDashManager::SelectReport);

    chooseReport(QStringLiteral("Sales"));
    QFile::remove(reports.filePath(QStringLiteral("Sales.rpt")));
    EXPECT_EQ(refresh(), TfrDashManager::ReportNotFound);
    EXPECT_EQ(refresh(), QStringLiteral("Dashboard Report not found."));

    chooseReport(QStringLiteral("Counts"));
    dash().cbDashAgent->setFocus();
    QTest::keyClicks(dash().cbDashAgent, QStringLiteral("ZZ"));
    ASSERT_TRUE(dash().cbDashAgent->IsInvalid());
    EXPECT_EQ(refresh(), QStringLiteral("Select Agent for Dashboard Report."));

    // A User login kept to one agent needs that agent.
    dash().cbDashAgent->SetProfileNo(0);
    login.SetAuthorizationNo(TLoginSecurity::AuthorizationUser);
    EXPECT_EQ(refresh(),
              QStringLiteral("Your login requires an associated Agent Profile in order to view Dashboard reports."));

    // ... and may not run a report that is not kept to an agent.
    login.SetDefAgentProfile_LinkNo(20);
    dash().ReBuildDashboard();
    EXPECT_FALSE(dash().cbDashAgent->isEnabled());
    EXPECT_EQ(dash().cbDashAgent->Value(), 20);
    chooseReport(QStringLiteral("Counts"));
    EXPECT_EQ(refresh(), QStringLiteral("Manager Authorization needed to run this Dashboard Report."));
    EXPECT_TRUE(engine.runs.last().parameters.isEmpty()) << "refused before any parameter is set";

    // Nothing shown, nothing to print.
    dash().bPrintDashRep->click();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("No Dashboard Report to print."));
}

TEST_F(DashManagerTest, a_login_kept_to_its_agents_cannot_run_a_report_for_another_agent)
{
    DashTestEngine engine;
    login.SetAuthorizationNo(TLoginSecurity::AuthorizationUser);
    login.SetDefAgentProfile_LinkNo(20);
    login.AddAgentAllowed(QStringLiteral("Agent, Bob"), 21);
    openDashboard();
    EXPECT_TRUE(dash().cbDashAgent->isEnabled()) << "several agents: the user chooses";
    chooseReport(QStringLiteral("Sales"));
    const struct
    {
        qint64 agent;
        bool runs;
    } cases[] = {{22, false}, {0, false}, {21, true}, {20, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.agent);
        dash().cbDashAgent->SetProfileNo(c.agent);
        const int before = int(engine.runs.size());
        const QString said = refresh();
        EXPECT_EQ(int(engine.runs.size()) - before, c.runs ? 1 : 0);
        EXPECT_EQ(said, c.runs ? QString() : TfrDashManager::AgentRefused);
        if (c.runs) {
            EXPECT_EQ(engine.runs.last().parameters.value(QStringLiteral("AgentNo")).toLongLong(), c.agent);
        }
    }
}

TEST_F(DashManagerTest, the_last_report_is_run_again_from_its_parameters_on_the_same_database_only)
{
    DashTestEngine engine;
    dashSources.databasePath = {}; // the connection's own database
    databaseName = m_manager->DatabaseDM()->DatabasePath();
    ASSERT_FALSE(databaseName.isEmpty());
    openDashboard();
    chooseReport(QStringLiteral("Sales"));
    dash().cbDashAgent->SetProfileNo(21);
    dash().Branches().SetBranchChecked(1, true);
    ASSERT_EQ(refresh(), QString());
    window.reset();

    LastDashReportSettings last;
    environment.Options().GetLastDashReportSettings(last);
    EXPECT_EQ(last.RepName, QStringLiteral("Sales"));
    EXPECT_EQ(last.RepPath, reports.filePath(QStringLiteral("Sales.rpt"))) << "the report file, no copy with data";
    EXPECT_EQ(last.DBPath, databaseName);
    EXPECT_EQ(last.BranchNo, QStringLiteral("1"));
    EXPECT_EQ(last.AgentNo, 21);
    EXPECT_EQ(QDir(reports.path()).entryList(QDir::Files).size(), 2) << "nothing written beside the reports";

    engine.runs.clear();
    openDashboard();
    ASSERT_EQ(engine.runs.size(), 1);
    EXPECT_EQ(engine.runs[0].parameters.value(QStringLiteral("AgentNo")).toLongLong(), 21);
    EXPECT_EQ(engine.runs[0].parameters.value(QStringLiteral("BranchNo")).toString(), QStringLiteral("(1)"));
    EXPECT_EQ(dash().cbDashRep->currentText(), QStringLiteral("Sales"));
    window.reset();

    engine.runs.clear();
    dashSources.databasePath = [] { return QStringLiteral("/data/other.fdb"); };
    openDashboard();
    EXPECT_TRUE(engine.runs.isEmpty()) << "recorded for another database";
}

TEST_F(DashManagerTest, without_a_report_engine_the_area_says_the_viewer_is_not_installed)
{
    openDashboard();
    EXPECT_EQ(dash().frTCRViewer(), nullptr);
    auto *label = dash().sbDashboard->findChild<QLabel *>(QStringLiteral("lblViewerNotInstalled"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Dashboard report viewer is not installed."));
    chooseReport(QStringLiteral("Sales"));
    EXPECT_EQ(refresh(), TfrTCRViewer::NotInstalledText);
    EXPECT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900})) << "the lists work without it";
}

TEST(DashManagerMediatorTest, the_mediator_answers_for_both_frames_and_refuses_a_mismatch)
{
    TDashManagerMediator mediator;
    EXPECT_EQ(mediator.Manager(), TManager::mNone);
    TfrDashManager frame;
    mediator.SetManagerFrame(&frame);
    EXPECT_EQ(frame.Mediator(), &mediator);
    EXPECT_EQ(mediator.Manager(), TManager::mDashboard);
    DashTestViews views;
    mediator.SetViewFrame(&views);
    EXPECT_EQ(mediator.tvViews(), views.tvViews());
    EXPECT_EQ(mediator.Manager(), TManager::mDashboard);

    struct OtherViews : DashTestViews
    {
        TManager Manager() const override { return TManager::mProfile; }
    } other;
    mediator.SetViewFrame(&other);
    try {
        mediator.Manager();
        FAIL() << "no refusal";
    } catch (const Exception &error) {
        EXPECT_STREQ(error.what(), "Manager type for the Manager and View frames do not match");
    }
}

/// Opens activities as the main window would; this one finds its activity gone.
class DashGoneActivityOpener : public ActivityWindowOpener
{
public:
    DashGoneActivityOpener() : m_previous(SetInstance(this)) {}
    ~DashGoneActivityOpener() override { SetInstance(m_previous); }
    void CreateNewReminder(qint64, qint64, const QDateTime &) override {}
    void CreateNewToDoReminder(qint64, qint64, const QDateTime &) override {}
    void CreateResCardReminder(qint64, qint64, const QDateTime &) override {}
    void CreateNewNote(qint64, qint64) override {}
    void CreateResCardNote(qint64, qint64) override {}
    void CreateNewMailer(qint64, qint64) override {}
    void ShowActivity(qint64 activityNo, int) override
    {
        asked << activityNo;
        throw ERecordNotExist(QStringLiteral("Record does not exist!"));
    }
    QList<qint64> asked;

private:
    ActivityWindowOpener *m_previous;
};

TEST_F(DashManagerTest, opening_a_reminder_deleted_meanwhile_reads_the_list_again_and_says_so)
{
    DashGoneActivityOpener activities;
    openDashboard();
    ASSERT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900}));
    clearActivities();
    dash().gDashActivity->setCurrentIndex(dash().gDashActivity->model()->index(0, 0));
    QTest::keyClick(dash().gDashActivity, Qt::Key_Return);
    EXPECT_EQ(activities.asked, (QList<qint64>{900}));
    EXPECT_TRUE(keys(dash().ActivityDataSet(), "ACTIVITYNO").isEmpty()) << "read again";
    EXPECT_EQ(messages.errors, (QStringList{QStringLiteral("Record does not exist!")}));
}

TEST_F(DashManagerTest, opening_a_reminder_without_the_activity_windows_says_they_are_not_available)
{
    ASSERT_EQ(ActivityWindowOpener::Instance(), nullptr);
    openDashboard();
    ASSERT_EQ(keys(dash().ActivityDataSet(), "ACTIVITYNO"), (QList<qint64>{900}));
    QAbstractItemView *grid = dash().gDashActivity;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const QRect cell = grid->visualRect(grid->currentIndex());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(messages.informations,
              (QStringList{QStringLiteral("The activity windows are not available in this version.")}));
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(DashManagerTest, without_the_filter_windows_the_dashboard_opens_with_neither_list_nor_finder)
{
    UnregisterProfileFilterForms();
    UnregisterActivityFilterForms();
    openDashboard();
    EXPECT_EQ(dash().frDashQueryLevel11, nullptr);
    EXPECT_EQ(dash().ActivityDataSet(), nullptr) << "no to-do list is read";
    dash().btnDashRefReminder->click();
    dash().RunDashQuery(2);
    EXPECT_EQ(dash().ActivityDataSet(), nullptr);
    EXPECT_EQ(dash().ProfileDataSet(), nullptr);
    EXPECT_TRUE(messages.errors.isEmpty());
}
