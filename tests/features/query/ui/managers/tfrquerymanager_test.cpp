/*
 * Runs the query manager frame over a real client, server module and database, with small forms
 * that stand in for the user. A typed name goes from a filter frame into a buffer, the server
 * module turns it into SQL, and the rows come back to the grid, while the mediator passes calls
 * between the manager and a views frame. A query blocks its caller in a nested event loop, so what
 * happens during a wait is checked from timers and signal handlers. The running flag, the slow
 * switch, the wait clock and the columns dialog runner are static, and tests that change them put
 * them back.
 */
#include "features/query/ui/tfrquerymanager.h"
#include "features/profiles/client/profilecolumntables.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/query/client/resultexport.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/querywait.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/topdbgrid.h"
#include "features/query/ui/tquerymanagermediator.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"
#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <functional>

using namespace Qt::StringLiterals;

// Named, not anonymous: the fixture holds these classes.
namespace qmframetest {

using Buffer = TProfManagerQueryL3Buffer;

/// One tab: the profile name the filter starts with.
class NameFilterFrame final : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit NameFilterFrame(QWidget *parent = nullptr) : TfrBaseFilter(parent)
    {
        SetFrameGroupNo(3000);
        edName = new QLineEdit(this);
        // The signal also fires when code sets the text, so loading a different name from a buffer
        // marks the filter as changed just as typing does.
        connect(edName, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    }
    QLineEdit *edName;

    // The operator follows from the text: "Jones" is saved with foStartsWith, while an empty edit
    // is saved with foNoOp and so puts no condition on the name. The buffer must be the profile
    // manager's own type, or the cast throws.
    void SaveToBuffer(TManagerQueryBuffer &buffer) override
    {
        auto &name = dynamic_cast<Buffer &>(buffer).tabGenInfo().profileName;
        name.text = edName->text();
        name.op = name.text.isEmpty() ? foNoOp : foStartsWith;
    }
    // Takes back the text alone. The operator need not be read, because SaveToBuffer derives it
    // from the text again.
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override
    {
        edName->setText(dynamic_cast<Buffer &>(buffer).tabGenInfo().profileName.text);
    }
    // An empty edit adds no line. The wording matters: tests look for this sentence in the filter
    // text and in the level-2 memo.
    void FiltersToStrings(QStringList &lines) override
    {
        if (!edName->text().isEmpty())
            lines << u"Profile Name starts with "_s + edName->text();
    }

protected:
    void ClearFrame() override
    {
        edName->clear();
        TfrBaseFilter::ClearFrame();
    }
};

/// The level-1 line: a name typed for field NAME.
class NameLevel1 final : public TfrBaseFilterLevel1
{
    Q_OBJECT

public:
    explicit NameLevel1(QWidget *parent = nullptr) : TfrBaseFilterLevel1(parent) { edValue1 = new QLineEdit(this); }
    QLineEdit *edValue1;

protected:
    // The level-1 line works with a single field, so the second field name and the second value
    // are left empty.
    QString GetFieldName1() const override { return u"NAME"_s; }
    QString GetFieldName2() const override { return {}; }
    QString GetFieldValue1() const override { return edValue1->text(); }
    QString GetFieldValue2() const override { return {}; }
    void ClearFrame() override
    {
        edValue1->clear();
        TfrBaseFilterLevel1::ClearFrame();
    }
};

// The level-2 dialog with one tab. Its filter frame is made when the tab is first activated, so
// code that needs the frame goes through mainFrame.
class NameQueryL2 final : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    NameQueryL2() { pcTabs->addTab(tsMain, u"General"_s); }
    QWidget *tsMain = new QWidget;
    NameFilterFrame *frame = nullptr;

    // Activates the tab first, which creates the frame if need be, so the reference is valid even
    // if the dialog was never shown.
    NameFilterFrame &mainFrame()
    {
        ShowActiveTab(tsMain);
        return *frame;
    }
    // Carries the level-1 name over into this dialog's filter and saves it to the buffer at once.
    // Field names and the second value are ignored, since level 1 has one field and it maps to the
    // one edit here.
    void DecodeLevel1Query(const QString &, const QString &value1, const QString &, const QString &) override
    {
        mainFrame().edName->setText(value1);
        SaveFramesToBuffer();
    }

protected:
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }
    void ShowActiveTab(QWidget *tabSheet) override
    {
        // The null check makes this safe to call repeatedly: a second frame would replace the
        // first one and lose the name typed in it.
        if (tabSheet == tsMain && !frame)
            frame = static_cast<NameFilterFrame *>(AddFilterFrame(new NameFilterFrame, tsMain));
    }
    void FillCommentsFrameOrder(QStringList &order) override
    {
        // The order is given by class name. Reading it from the meta object keeps it equal to what
        // Qt reports for the frame, including the namespace.
        order << QString::fromLatin1(NameFilterFrame::staticMetaObject.className());
    }
    void GetAllRecordsComment(QString &text) override { text = u"All Profiles"_s; }
};

class NameQueryL3 final : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    NameQueryL3() { pcTabs->addTab(tsMain, u"General"_s); }
    QWidget *tsMain = new QWidget;
    NameFilterFrame *frame = nullptr;
    /// Stands for the user: the name typed before OK.
    QString typed;
    bool cancel = false;

protected:
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }
    void ShowActiveTab(QWidget *tabSheet) override
    {
        if (tabSheet == tsMain && !frame)
            frame = static_cast<NameFilterFrame *>(AddFilterFrame(new NameFilterFrame, tsMain));
    }
    // Plays the user without opening a window: fills in the name, then calls the OK handler and
    // returns the dialog's result. ShowActiveTab has to come first, because the frame pointer is
    // null until the tab has been activated.
    int RunModal() override
    {
        ShowActiveTab(tsMain);
        frame->edName->setText(typed);
        if (cancel)
            return QDialog::Rejected;
        btnOkClick();
        return result();
    }
};

/// The profile manager's server module whose statement can be made to run for minutes (until cancelled).
class SlowProfileServer final : public TdmProfileManagerServer
{
public:
    // Static because the server module is created inside the client and the tests hold no pointer
    // to it. Atomic so that it may be read on another thread than the one that sets it.
    static inline std::atomic<bool> slow{false};

    SlowProfileServer()
    {
        // The first hook creates the column list as a TProfManagerColList. The third one relies on
        // that, since its static_cast does not check the type.
        SetColumnListHooks(
            {[] { return std::unique_ptr<TColList>(TKSPColList::Make<TProfManagerColList>()); },
             [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); },
             [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
    }

protected:
    // Lets the real module write its statement first and then, if the switch is on, wraps it as a
    // subquery with an added condition. The column set stays the same, so the client needs no
    // special handling.
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override
    {
        TdmProfileManagerServer::BuildDatasetSQL(g, columns, sql);
        if (!slow)
            return;
        sql.prepend(u"SELECT * FROM ("_s);
        // Joins a system table with itself four times, so n rows give n to the fourth
        // combinations; 200 rows would make 1.6 billion. EXISTS may stop early only at a match,
        // and the sum is compared with a value meant not to be reached, which leaves the server
        // busy until it is cancelled.
        sql.append(u") SLOWQ WHERE EXISTS (SELECT 1 FROM RDB$TYPES A, RDB$TYPES B, RDB$TYPES C, RDB$TYPES D "
                   "WHERE A.RDB$TYPE + B.RDB$TYPE + C.RDB$TYPE + D.RDB$TYPE < -1)"_s);
    }
};

class SlowProfileClient final : public TdmProfileManagerClient
{
public:
    using TdmProfileManagerClient::TdmProfileManagerClient;
    // The point where the slow server module gets in: the client asks here for its local server
    // and otherwise behaves as the real one.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<SlowProfileServer>();
    }
};

/// The profile manager's frame over the real client and server modules, with test forms.
class ProfileTestManager final : public TfrQueryManager
{
    Q_OBJECT

public:
    explicit ProfileTestManager(TDMAppServerClient *client)
    {
        SetAppServerClient(client);
        resize(900, 700);
    }

    // Answer of AutoQueryEnabled. When false, OK in the level-2 dialog stores and describes the
    // filter but does not run it.
    bool autoQuery = true;
    /// Keeps each level's grid layout in the settings store.
    bool keepLayouts = false;
    int opened = 0;
    QStringList shownSQL;
    // Plays the user in the level-2 dialog: gets the form, fills it, and returns the dialog
    // result. While it is empty the dialog counts as cancelled.
    std::function<int(NameQueryL2 &)> level2User;

    // The unchecked casts here and in level3 hold because the factory methods of this class create
    // exactly these types.
    NameLevel1 *level1() { return static_cast<NameLevel1 *>(QueryFrameLevel1()); }
    NameQueryL3 *level3() { return static_cast<NameQueryL3 *>(GetQueryFormLevel3()); }
    TManager Manager() const override { return TManager::mProfile; }
    int GetViewManagerID() const override { return 0; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }

protected:
    void CloseRecordForm(qint64) override {}
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override { return new NameLevel1; }
    TfmBaseQueryL2 *CreateQueryFormLevel2() override { return new NameQueryL2; }
    TfmBaseQueryL3 *CreateQueryFormLevel3() override { return new NameQueryL3; }
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override
    {
        return CreateClientDM<SlowProfileClient>(AppServerClient());
    }
    QString GetKeyFieldName() override { return u"PROFILENO"_s; }
    QString GetColumnsCaption() override { return u"Profile Columns"_s; }
    // Each change of the typed name is reported to the base class, which decides whether the quick
    // query timer is started.
    void LinkQueryFrameLevel1() override
    {
        auto *frame = static_cast<NameLevel1 *>(QueryFrameLevel1());
        connect(frame->edValue1, &QLineEdit::textChanged, this,
                [this, frame] { OnLevel1QuickQueryChange(frame->edValue1); });
    }
    bool AutoQueryEnabled() override { return autoQuery; }
    QString GetColumnsRegPath() override
    {
        // The level number is part of the path, which is what keeps the layouts apart: ptLevel3
        // has the value 2 and gives a path ending in Level3.
        return keepLayouts ? u"Grids/TestProfileManager/Level%1"_s.arg(int(TabLevel()) + 1) : QString();
    }
    void AddRecord(int, DataSet *) override {}
    // Counts the request instead of opening a record window, so that a test can show that a click
    // on a title opened nothing.
    void ModifyRecord(DataSet *) override
    {
        ++opened;
        FQueuedOpenedSelected = false;
    }
    void DeleteRecord() override {}
    int ShowLevel2Form(TfmBaseQueryL2 &form) override
    {
        return level2User ? level2User(static_cast<NameQueryL2 &>(form)) : QDialog::Rejected;
    }
    // Does not run the dialog, which would block the test. From the SQL viewer it keeps the
    // statement text; another dialog is passed over without effect.
    void ShowModalWindow(QDialog &window) override
    {
        if (auto *viewer = qobject_cast<TfmViewSQL *>(&window))
            shownSQL = viewer->GetSQL();
    }
};

/// A views frame that only counts what the mediator forwards to it.
class CountingViews final : public QWidget, public IQueryViewsFrame
{
public:
    explicit CountingViews(TManager manager) : m_manager(manager) {}
    int unselected = 0;
    int rebuilt = 0;
    int cleared = 0;
    QList<TTabLevel> levels;
    TBaseQueryManagerMediator *mediator = nullptr;
    QTreeWidget tree;

    QWidget *ViewsWidget() override { return this; }
    QTreeWidget *ViewsTree() const override { return const_cast<QTreeWidget *>(&tree); }
    TManager ViewsManager() const override { return m_manager; }
    void SetViewsMediator(TBaseQueryManagerMediator *m) override { mediator = m; }
    void UnselectFolder() override { ++unselected; }
    void RebuildTree() override { ++rebuilt; }
    void ClearTree() override { ++cleared; }
    void SetCurrentNodeByTabLevel(TTabLevel level) override { levels << level; }
    // Numbers the dialogs from 1 in level order, so ptLevel3 gives 3.
    int GetDialogID(TTabLevel level) override { return int(level) + 1; }

private:
    TManager m_manager;
};

/// A clock of the processing window that the test advances.
class ManualClock final : public TQueryWaitClock
{
public:
    // Installs itself as the clock on construction and puts the former one back on destruction. A
    // test therefore holds it as a local variable and needs no clean-up, even if an ASSERT leaves
    // the test early.
    ManualClock() : m_previous(TQueryWaitClock::SetInstance(this)) {}
    ~ManualClock() override { TQueryWaitClock::SetInstance(m_previous); }
    void StartOnce(int ms, QObject *context, std::function<void()> fire) override
    {
        // Called before the new request is stored. The processing window already exists at this
        // moment, so a handler can read its label.
        if (onStart)
            onStart();
        requestedMs = ms;
        m_context = context;
        m_fire = std::move(fire);
    }
    /// The delay has passed.
    void elapse()
    {
        // The callback is moved out before it is called, so it fires at most once, and a new wait
        // started from inside it is not overwritten. If the context object has been destroyed, the
        // tracked pointer is null and nothing is called.
        if (m_context && m_fire)
            std::exchange(m_fire, {})();
    }
    int requestedMs = 0;
    /// Called when a wait starts its delay (its window is made).
    std::function<void()> onStart;

private:
    TQueryWaitClock *m_previous;
    QPointer<QObject> m_context;
    std::function<void()> m_fire;
};

// Covers the rows that have been read so far; a level-1 result can still be growing when this is
// called. The result must contain the NAME column, because the found field is used without a
// check.
QStringList namesOf(DataSet &rows)
{
    QStringList names;
    for (int row = 0; row < rows.recordCount(); ++row)
        names << rows.valueAt(row, *rows.findField(u"NAME"_s)).toString();
    return names;
}

} // namespace qmframetest

using namespace qmframetest;

// Agency 1: 100 Smiths, 21 Joneses (the first with profile colour 7), Able (key 4) and Baker
// (key 4294967300): 123 profiles.
// Agency 2: 5 Smiths that agency 1 never sees.
class QueryManagerFrameTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
        QStringList rows;
        // Collects the insert statements; they are run together at the end. The names must not
        // contain a quote, as they go into the SQL text as they are.
        const auto add = [&](qint64 key, const QString &name, int agency) {
            rows << u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
                    "values (%1, 'I', '%2', 1, %3)"_s.arg(key)
                        .arg(name)
                        .arg(agency);
        };
        // The number is padded to three digits so that text order equals number order. Without
        // padding "10" would come before "2", and the sort test could not expect 001 first and 100
        // last.
        for (int i = 1; i <= 100; ++i)
            add(1000 + i, u"Smith, Al %1"_s.arg(i, 3, 10, QChar(u'0')), 1);
        for (int i = 1; i <= 21; ++i)
            add(2000 + i, u"Jones, Bo %1"_s.arg(i, 3, 10, QChar(u'0')), 1);
        add(4, u"Able, Cy"_s, 1);
        // The key is 4294967296 + 4, so its low 32 bits equal the key of Able. Code that cut keys
        // to 32 bits would mix up the two profiles.
        add(4294967300LL, u"Baker, Di"_s, 1);
        // These names also match a search for Smith, so a query that ignored the agency would find
        // 105 rows instead of 100.
        for (int i = 1; i <= 5; ++i)
            add(9000 + i, u"Smith, Zed %1"_s.arg(i), 2);
        rows << u"update PROFILE set KSPLOOKUPITEM_LINKNO = 7 where PROFILENO = 2001"_s;
        for (const QString &sql : rows)
            run(sql);
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The connection comes first because the frame is built on the client that it provides.
        connectClient(1);
        quickQuery.setSingleShot(true);
        quickQuery.setInterval(1000);
        frame = std::make_unique<ProfileTestManager>(m_manager.get());
        frame->SetFieldDeletedList(&deleted);
        mediator.SetManagerFrame(frame.get());
        mediator.SetViewFrame(&views);
        mediator.SetQuickQuery(&quickQuery);
        // The manager window refreshes the manager in front when the timer fires.
        QObject::connect(&quickQuery, &QTimer::timeout, frame.get(), [this] { frame->RefreshView(); });
        // Counts starts only; the signal with false at the end of a query is ignored. This slot is
        // connected before those added by tests, so a test's handler for the same signal already
        // sees the raised count.
        QObject::connect(frame.get(), &TfrQueryManager::OnQueryRunning, frame.get(), [this](bool running) {
            if (running)
                ++runs;
        });
        frame->show();
    }

    void TearDown() override
    {
        // The switch is static, so a test that stopped early would otherwise slow down the next
        // one. The frame then goes before the connection it works over.
        SlowProfileServer::slow = false;
        frame.reset();
        disconnectClient();
    }

    /// Runs the level-1 query for names starting with `name` at once.
    void runLevel1(const QString &name)
    {
        frame->pcFilterLevels->setCurrentIndex(0);
        frame->level1()->edValue1->setText(name);
        // Setting a new text starts the one-second timer. It is stopped so that the refresh below
        // is the sole run and no second one follows later. If the text is unchanged no signal is
        // sent, but the refresh still runs.
        quickQuery.stop();
        frame->RefreshView();
    }

    DataSet &result() { return *frame->CurrentDataSet(); }

    QTimer quickQuery;
    TFieldDeletedList deleted;
    CountingViews views{TManager::mProfile};
    TQueryManagerMediator mediator;
    // Declared after the timer, the list, the views frame and the mediator it is linked to, so it
    // is also destroyed before them.
    std::unique_ptr<ProfileTestManager> frame;
    int runs = 0;
};

TEST_F(QueryManagerFrameTest, typing_runs_one_level1_query_a_second_after_the_last_key_and_refuses_a_second_meanwhile)
{
    NameLevel1 *line = frame->level1();
    QTest::keyClicks(line->edValue1, u"Smi"_s);
    EXPECT_TRUE(quickQuery.isActive());
    EXPECT_EQ(quickQuery.interval(), 1000);
    EXPECT_EQ(runs, 0) << "nothing runs while the user types";
    EXPECT_TRUE(line->FilterChanged());

    // While the query runs, a second run is refused: quietly by a refresh, aloud by the flag.
    int nestedRuns = -1;
    QString refusal;
    QObject::connect(frame.get(), &TfrQueryManager::OnQueryRunning, frame.get(), [&](bool running) {
        // The handler acts on the first start and then leaves later ones alone, since nestedRuns
        // is no longer negative. It takes the count after trying a refresh from inside the run: 1
        // means that the refresh started nothing.
        if (!running || nestedRuns >= 0)
            return;
        frame->RefreshView();
        nestedRuns = runs;
        try {
            TfrManager::SetQueryRunning(true);
        } catch (const Exception &e) {
            refusal = e.message();
        }
    });
    // The macros keep the event loop going, which the timer needs to fire. The long limit is just
    // an upper bound and does not delay the test.
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!frame->IsWaiting() && result().isActive(), 10000);
    EXPECT_EQ(nestedRuns, 1);
    EXPECT_EQ(refusal, TfrManager::QueryAlreadyRunning);
    EXPECT_FALSE(TfrManager::QueryRunning());
    // The grid shows the first rows at once; the rest of the result follows by itself.
    QTRY_COMPARE_WITH_TIMEOUT(result().recordCount(), 100, 10000);
    EXPECT_TRUE(namesOf(result()).first().startsWith(u"Smith, Al"_s));
    EXPECT_TRUE(frame->CurrentFilterText().contains(u"Profile Name starts with Smi"_s))
        << qPrintable(frame->CurrentFilterText());
    // Gives a wrongly queued second run time to start before the count is checked again.
    QTest::qWait(200);
    EXPECT_EQ(runs, 1);

    // Another manager in front: typing here starts nothing.
    ProfileTestManager other(m_manager.get());
    // The frame asks this function which manager is in front. `other` is a different object but
    // has the same manager type, so typing still counts; with null, the next key must not start
    // the timer.
    frame->SetCurrentManagerFrame([&other]() -> TfrManager * { return &other; });
    quickQuery.stop();
    QTest::keyClicks(line->edValue1, u"t"_s);
    EXPECT_TRUE(quickQuery.isActive()) << "a frame of the same manager counts as the one in front";
    quickQuery.stop();
    frame->SetCurrentManagerFrame([]() -> TfrManager * { return nullptr; });
    QTest::keyClicks(line->edValue1, u"h"_s);
    EXPECT_FALSE(quickQuery.isActive());
}

// Follows one level-2 filter through OK, Refresh, Cancel and a run with auto query switched off.
// The run counter shows which of these steps reached the server.
TEST_F(QueryManagerFrameTest, level2_filter_ok_runs_and_fills_the_memo_cancel_runs_nothing)
{
    frame->level2User = [](NameQueryL2 &form) {
        form.mainFrame().edName->setText(u"Jones"_s);
        form.btnOkClick();
        return form.result();
    };
    QTest::mouseClick(frame->btnFilterL2, Qt::LeftButton);
    EXPECT_EQ(frame->TabLevel(), ptLevel2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(frame->mmLevel2->toPlainText().contains(u"Profile Name starts with Jones"_s))
        << qPrintable(frame->mmLevel2->toPlainText());
    EXPECT_EQ(result().recordCount(), 21);
    EXPECT_GE(views.unselected, 1) << "a changed filter no longer matches the shown view";

    // Refresh runs the stored filter again without the dialog; Cancel in the dialog runs nothing.
    QTest::mouseClick(frame->btnRefreshL2, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(result().recordCount(), 21);
    // The name Smith is typed but the form is rejected. The earlier result of 21 Joneses must stay
    // open, and the number of runs must not change.
    frame->level2User = [](NameQueryL2 &form) {
        form.mainFrame().edName->setText(u"Smith"_s);
        form.reject();
        return form.result();
    };
    QTest::mouseClick(frame->btnFilterL2, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(result().recordCount(), 21);

    // Without auto query the filter is only described; Refresh runs it later.
    frame->autoQuery = false;
    frame->level2User = [](NameQueryL2 &form) {
        form.mainFrame().edName->setText(u"Able"_s);
        form.btnOkClick();
        return form.result();
    };
    QTest::mouseClick(frame->btnFilterL2, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // The stored filter is now a different one, so the old result is closed even though no new
    // query has run.
    EXPECT_FALSE(result().isActive());
    EXPECT_TRUE(frame->mmLevel2->toPlainText().contains(u"Able"_s));
    QTest::mouseClick(frame->btnRefreshL2, Qt::LeftButton);
    // Has the viewer record the active statement, so that a wrong row count is reported together
    // with its SQL.
    frame->miVAQ->trigger();
    EXPECT_EQ(result().recordCount(), 1) << qPrintable(frame->shownSQL.join(u'\n'));

    // The merge re-query hands over the statements of a filter without top X.
    frame->autoQuery = true;
    EXPECT_TRUE(frame->MergeToReQuery());
    ASSERT_NE(frame->MergeToQuery(), nullptr);
    EXPECT_TRUE(frame->MergeToQuery()->join(u' ').contains(u"SELECT"_s));
}

TEST_F(QueryManagerFrameTest, level3_takes_a_30th_filter_and_refuses_a_31st)
{
    RecordingMessagePresenter messages;
    frame->pcFilterLevels->setCurrentIndex(2);
    NameQueryL3 *form = frame->level3();
    // The 29 filters are equal on purpose: duplicates are accepted and each takes up a place in
    // the list.
    for (int i = 1; i <= 29; ++i) {
        form->typed = u"Smith"_s;
        QTest::mouseClick(frame->btnAddFilter, Qt::LeftButton);
    }
    ASSERT_EQ(frame->boxQueriesL3->count(), 29);
    form->typed = u"Jones"_s;
    QTest::mouseClick(frame->btnAddFilter, Qt::LeftButton);
    EXPECT_EQ(frame->boxQueriesL3->count(), 30);
    EXPECT_EQ(frame->FilesLevel3().size(), 30);
    // The new line becomes the current one; rows count from 0, so the 30th has index 29.
    EXPECT_EQ(frame->boxQueriesL3->currentRow(), 29);
    EXPECT_TRUE(messages.shown.isEmpty());

    // Adding and duplicating both lengthen the list, so both must meet the limit. The list box and
    // the stored streams are checked together because they have to stay the same length.
    for (QPushButton *refused : {frame->btnAddFilter, frame->btnDuplicateFilter}) {
        QTest::mouseClick(refused, Qt::LeftButton);
        EXPECT_EQ(messages.informations.takeLast(), TfrQueryManager::Level3LimitReached);
        EXPECT_EQ(frame->boxQueriesL3->count(), 30);
        EXPECT_EQ(frame->FilesLevel3().size(), 30);
    }

    // The union of the filters: the Smiths and the Joneses of the agency.
    QTest::mouseClick(frame->btnRefreshL3, Qt::LeftButton);
    // 100 Smiths and 21 Joneses make 121. The 29 equal Smith filters must not multiply their rows.
    EXPECT_EQ(result().recordCount(), 121);
    EXPECT_EQ(frame->boxQueriesL3->count(), 30);

    // Delete asks first; No keeps the line, Yes removes line and stream together.
    messages.answer = QMessageBox::No;
    // Index 29 is the line with Jones. Once it is deleted, the remaining filters find just the 100
    // Smiths.
    frame->boxQueriesL3->setCurrentRow(29);
    QTest::mouseClick(frame->btnDeleteFilter, Qt::LeftButton);
    EXPECT_EQ(messages.questions.takeLast(), TfrQueryManager::DeleteFilterQuestion);
    EXPECT_EQ(frame->boxQueriesL3->count(), 30);
    messages.answer = QMessageBox::Yes;
    QTest::mouseClick(frame->btnDeleteFilter, Qt::LeftButton);
    EXPECT_EQ(frame->boxQueriesL3->count(), 29);
    EXPECT_EQ(frame->FilesLevel3().size(), 29);
    EXPECT_FALSE(result().isActive()) << "the result no longer matches the list";
    QTest::mouseClick(frame->btnRefreshL3, Qt::LeftButton);
    EXPECT_EQ(result().recordCount(), 100);

    // The answer is still Yes from the deletion above, so the reset is confirmed.
    QTest::mouseClick(frame->btnResetAllFilters, Qt::LeftButton);
    EXPECT_EQ(messages.questions.takeLast(), TfrQueryManager::ResetAllQuestion);
    EXPECT_EQ(frame->boxQueriesL3->count(), 0);
    EXPECT_TRUE(frame->FilesLevel3().isEmpty());
    EXPECT_FALSE(frame->btnDuplicateFilter->isEnabled());
}

TEST_F(QueryManagerFrameTest, level3_refresh_without_filters_runs_one_empty_filter_and_count_shows_the_rows)
{
    frame->pcFilterLevels->setCurrentIndex(2);
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles"_s);
    QTest::mouseClick(frame->btnRefreshL3, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(frame->boxQueriesL3->count(), 1);
    const QString line = frame->boxQueriesL3->item(0)->text();
    EXPECT_TRUE(line.startsWith(u"1. "_s)) << qPrintable(line);
    EXPECT_EQ(frame->FilesLevel3().size(), 1);
    EXPECT_EQ(result().recordCount(), 123) << "every profile of the agency, none of another";

    // Collects the captions of the visible columns, so that the same list can be compared before
    // and after the count.
    const auto titles = [this] {
        QStringList shown;
        for (int column = 0; column < frame->gResults->model()->columnCount(); ++column)
            if (!frame->gResults->isColumnHidden(column))
                shown << frame->gResults->model()->headerData(column, Qt::Horizontal).toString();
        return shown;
    };
    const QStringList before = titles();
    ASSERT_FALSE(before.isEmpty());
    for (const QString &title : before)
        EXPECT_TRUE(title.contains(u"  ("_s)) << qPrintable(title);
    ASSERT_FALSE(frame->btnCount->isHidden());
    QTest::mouseClick(frame->btnCount, Qt::LeftButton);
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles  (123)"_s);
    EXPECT_TRUE(frame->btnCount->isHidden()) << "the header holds the count until the next reset";
    EXPECT_EQ(titles(), before) << "the count keeps the captions";
    saveScreenshot(frame.get(), u"query-manager-level3-count"_s);

    // Select All counts the rows selected; Unselect All shows the caption alone with Count.
    frame->UnselectAll();
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles"_s);
    EXPECT_FALSE(frame->btnCount->isHidden());
    QTest::mouseClick(frame->btnRefreshL3, Qt::LeftButton);
    frame->SelectAll();
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles  (123)"_s);
    EXPECT_EQ(frame->gResults->SelectedRowCount(), 123);
    // Inverting a full selection of 123 rows must leave none selected.
    frame->InvertAll();
    EXPECT_EQ(frame->gResults->SelectedRowCount(), 0);
}

TEST_F(QueryManagerFrameTest, busy_query_shows_processing_after_the_delay_and_cancel_pressed_twice_cancels_once)
{
    ManualClock clock;
    // Stands for a control of the main window that is disabled while a query runs and enabled
    // again afterwards.
    QAction mainWindowQueryControl(u"Query"_s);
    QObject::connect(frame.get(), &TfrQueryManager::OnQueryRunning, &mainWindowQueryControl,
                     [&](bool running) { mainWindowQueryControl.setEnabled(!running); });
    SlowProfileServer::slow = true;

    bool checked = false;
    int cancelRequests = 0;
    QElapsedTimer sinceCancel;
    // runLevel1 does not return until the query ends, so the checks are queued beforehand and run
    // inside its event loop. An ASSERT that fails here leaves only the lambda, and the checked
    // flag tells the test whether the end was reached.
    QTimer::singleShot(300, frame.get(), [&] {
        ASSERT_TRUE(frame->IsWaiting());
        TfrmProcessing *window = frame->ProcessingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(clock.requestedMs, TfrmProcessing::ShowDelayMs);
        EXPECT_FALSE(window->isVisible()) << "no window before the delay";
        EXPECT_FALSE(mainWindowQueryControl.isEnabled());
        frame->WaitForRunningQuery(); // a nested wait returns at once
        EXPECT_TRUE(frame->IsWaiting());

        // Lets the show delay pass without real waiting, so the window can be checked just before
        // and just after it appears.
        clock.elapse();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->lblMessage->text(), TfrmProcessing::ProcessingText);
        EXPECT_EQ(window->windowTitle(), TfrmProcessing::ProcessingText);
        saveScreenshot(window, u"query-manager-processing"_s);
        QObject::connect(window, &TfrmProcessing::CancelRequested, window, [&] { ++cancelRequests; });
        sinceCancel.start();
        // The first click disables the button, so the second has no effect. The direct call to the
        // handler goes past the disabled button, and still just one request may be sent.
        QTest::mouseClick(window->btnCancel, Qt::LeftButton);
        QTest::mouseClick(window->btnCancel, Qt::LeftButton);
        window->btnCancelClick();
        EXPECT_EQ(window->lblMessage->text(), TfrmProcessing::CancellingText);
        EXPECT_FALSE(window->btnCancel->isEnabled());
        checked = true;
    });
    runLevel1(u"Smi"_s);
    // Measured from the click on Cancel to the return of the query, so it covers the whole way to
    // the server and back.
    const qint64 answered = sinceCancel.elapsed();
    ASSERT_TRUE(checked);
    EXPECT_EQ(cancelRequests, 1);
    EXPECT_LT(answered, 1000) << "the cancelled query ends within a second, not after its minutes";
    EXPECT_FALSE(result().isActive());
    EXPECT_FALSE(frame->IsWaiting());
    EXPECT_EQ(frame->ProcessingWindow(), nullptr);
    EXPECT_TRUE(mainWindowQueryControl.isEnabled());
    EXPECT_FALSE(TfrManager::QueryRunning());

    SlowProfileServer::slow = false;
    runLevel1(u"Jon"_s);
    EXPECT_EQ(result().recordCount(), 21) << "the next run works";
}

TEST_F(QueryManagerFrameTest, grid_shift_click_sorts_up_then_down_and_a_plain_click_does_nothing)
{
    runLevel1(u"Smi"_s);
    ASSERT_EQ(runs, 1);
    const int nameColumn = frame->gResults->ColumnOfField(u"NAME"_s);
    ASSERT_GE(nameColumn, 0);
    QHeaderView *header = frame->gResults->horizontalHeader();
    // Looks up the column and its position for each click instead of keeping them. The point lies
    // 10 pixels inside the section, away from the border where a press would resize the column.
    const auto clickTitle = [&](Qt::KeyboardModifiers modifiers) {
        const int column = frame->gResults->ColumnOfField(u"NAME"_s);
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    };

    clickTitle(Qt::NoModifier);
    EXPECT_EQ(runs, 1) << "a plain title click never re-queries";
    // A double click on a row may open a record, so a double click on the title has to be kept
    // apart from it.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(header->sectionViewportPosition(nameColumn) + 10, header->height() / 2));
    EXPECT_EQ(frame->opened, 0) << "no record opens after a title click";

    struct Case
    {
        const char *order;
        const char *first;
    };
    // The order of the cases matters, as each click builds on the state left by the one before:
    // the first sorts upwards, the second turns it round. Since the comparison is made at the end
    // of the statement, a leftover DESC would fail the first case.
    const Case cases[] = {{"ORDER BY P.NAMEUPPER", "Smith, Al 001"}, {"ORDER BY P.NAMEUPPER DESC", "Smith, Al 100"}};
    int expectedRuns = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        clickTitle(Qt::ShiftModifier);
        EXPECT_EQ(runs, ++expectedRuns);
        ASSERT_TRUE(result().isActive());
        EXPECT_EQ(namesOf(result()).first(), QString::fromLatin1(c.first));
        frame->miVAQ->trigger();
        // Line breaks and repeated spaces are reduced to single spaces, so the comparison does not
        // depend on how the statement is laid out.
        const QString sql = frame->shownSQL.join(u' ').simplified();
        EXPECT_TRUE(sql.endsWith(QString::fromLatin1(c.order))) << qPrintable(sql);
    }
    saveScreenshot(frame.get(), u"query-manager-sorted"_s);

    // View Active Query shows only for an open result.
    emit frame->pmResults->aboutToShow();
    EXPECT_TRUE(frame->miVAQ->isVisible());
    frame->CloseCurrentResult();
    emit frame->pmResults->aboutToShow();
    EXPECT_FALSE(frame->miVAQ->isVisible());
    EXPECT_FALSE(frame->miVAQ->isEnabled());
}

TEST_F(QueryManagerFrameTest, a_deleted_64bit_key_is_struck_out_in_every_manager_and_only_that_key)
{
    // A second manager over the same client that shares the list of deleted keys but is not linked
    // to the first in another way here. What is marked in one must therefore reach the other
    // through the list.
    ProfileTestManager second(m_manager.get());
    second.SetFieldDeletedList(&deleted);
    second.show();
    TfrQueryManager *const managers[] = {frame.get(), &second};
    for (TfrQueryManager *manager : managers) {
        manager->pcFilterLevels->setCurrentIndex(2);
        QTest::mouseClick(manager->btnRefreshL3, Qt::LeftButton);
        ASSERT_EQ(manager->CurrentDataSet()->recordCount(), 123);
    }
    // Returns the row index of a key, or -1 if the result does not contain it. Keys are compared
    // as 64-bit numbers.
    const auto rowOf = [](TfrQueryManager &manager, qint64 key) {
        DataSet &rows = *manager.CurrentDataSet();
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.valueAt(row, *rows.findField(u"PROFILENO"_s)).toLongLong() == key)
                return row;
        return -1;
    };
    // Takes a picture of one row over the full width of the grid. The row is scrolled to the top
    // first, because a row outside the viewport could not be grabbed, and the same position makes
    // two pictures comparable.
    const auto rowImage = [&](TfrQueryManager &manager, qint64 key) {
        const int row = rowOf(manager, key);
        const QModelIndex index = manager.gResults->model()->index(row, manager.gResults->ColumnOfField(u"NAME"_s));
        manager.gResults->scrollTo(index, QAbstractItemView::PositionAtTop);
        QRect rect = manager.gResults->visualRect(index);
        rect.setLeft(0);
        rect.setRight(manager.gResults->viewport()->width() - 1);
        EXPECT_FALSE(rect.isEmpty());
        return manager.gResults->viewport()->grab(rect).toImage();
    };
    // Both pictures must be taken before the key is marked, since they are what the later ones are
    // compared with.
    const QImage bigBefore = rowImage(second, 4294967300LL);
    const QImage oneBefore = rowImage(second, 4);

    frame->MarkRecordDeleted(u"ProfileNo"_s, 4294967300LL);
    // An entry is the field name in capitals, an underscore and the key, so a name given as
    // ProfileNo is found whatever its case.
    EXPECT_TRUE(deleted.ContainsEntry(u"PROFILENO_4294967300"_s));
    EXPECT_FALSE(deleted.Contains(u"PROFILENO"_s, 4));

    EXPECT_TRUE(second.gResults->LookOfRow(rowOf(second, 4294967300LL)).deleted);
    EXPECT_FALSE(second.gResults->LookOfRow(rowOf(second, 2001)).color.isValid()) << "no colours given yet";
    // The lookup gets the colour item of a row and answers with a colour. Profile 2001 was given
    // item 7 and turns red; for other items the answer is an invalid colour, which means none.
    second.SetProfileColorLookup([](qint64 item) { return item == 7 ? QColor(Qt::red) : QColor(); });
    EXPECT_EQ(second.gResults->LookOfRow(rowOf(second, 2001)).color, QColor(Qt::red));
    EXPECT_FALSE(second.gResults->LookOfRow(rowOf(second, 2002)).color.isValid());
    EXPECT_FALSE(second.gResults->LookOfRow(rowOf(second, 4)).deleted);
    EXPECT_NE(rowImage(second, 4294967300LL), bigBefore) << "struck out in the other manager too";
    EXPECT_EQ(rowImage(second, 4), oneBefore) << "key 4 is not key 4294967300 (its low 32 bits)";
    EXPECT_EQ(rowOf(second, 4294967300LL), rowOf(*frame, 4294967300LL)) << "the row keeps its place";
    saveScreenshot(&second, u"query-manager-deleted-row"_s);
}

TEST_F(QueryManagerFrameTest, each_level_keeps_its_own_grid_layout_in_the_settings_store)
{
    // Keeps the layouts written here away from the real settings. It is created before keepLayouts
    // is switched on, so nothing is stored outside it.
    SettingsSandbox settings;
    frame->keepLayouts = true;
    const auto nameColumn = [&] { return frame->gResults->ColumnOfField(u"NAME"_s); };
    const auto nameWidth = [&] { return frame->gResults->columnWidth(nameColumn()); };
    runLevel1(u"Jon"_s);
    // The two widths, 333 here and 111 on level 2, are different so that a layout taken from the
    // wrong level is noticed.
    frame->gResults->setColumnWidth(nameColumn(), 333);

    frame->level2User = [](NameQueryL2 &form) {
        form.mainFrame().edName->setText(u"Jones"_s);
        form.btnOkClick();
        return form.result();
    };
    QTest::mouseClick(frame->btnFilterL2, Qt::LeftButton); // leaving level 1 keeps its layout
    ASSERT_EQ(frame->TabLevel(), ptLevel2);
    ASSERT_TRUE(result().isActive());
    frame->gResults->setColumnWidth(nameColumn(), 111);

    frame->pcFilterLevels->setCurrentIndex(0);
    EXPECT_EQ(nameWidth(), 333) << "level 1 shows the layout it was left with";
    frame->pcFilterLevels->setCurrentIndex(1);
    EXPECT_EQ(nameWidth(), 111) << "level 2 keeps its own";
}

TEST_F(QueryManagerFrameTest, columns_dialog_outcomes_requery_or_only_lay_out_the_grid)
{
    struct Case
    {
        const char *name;
        TColumnsDialogResult result;
        bool requery;
        bool unselects;
    };
    // Going by the case names, the six flags in order say: accepted, column added, column removed,
    // order changed, sort choices changed, last PASSENGER column removed. An added column needs
    // data the result does not have, so it re-queries; a plain removal or a new order just lays
    // out the grid. Apart from cancel, each outcome unselects the view.
    const Case cases[] = {
        {"cancel", {false, false, false, false, false, false}, false, false},
        {"reordered only", {true, false, false, true, false, false}, false, true},
        {"a column removed", {true, false, true, false, false, false}, false, true},
        {"the last PASSENGER column removed", {true, false, true, false, false, true}, true, true},
        {"a column added", {true, true, false, false, false, false}, true, true},
        {"sort choices changed", {true, false, false, false, true, false}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with a fresh open result, so the counters are read after this run and
        // show the effect of the dialog alone.
        runLevel1(u"Jon"_s);
        const int before = runs;
        const int unselectedBefore = views.unselected;
        // Replaces the dialog by a function that returns the outcome of the case. It is held
        // statically and refers to the loop variable, so it is cleared after the loop.
        TfrQueryManager::SetColumnsDialogRunner(
            [&c](TfrQueryManager &, TColList &, const QString &caption) {
                EXPECT_EQ(caption, u"Profile Columns"_s);
                return c.result;
            });
        QTest::mouseClick(frame->btnColumns, Qt::LeftButton);
        EXPECT_EQ(runs, before + (c.requery ? 1 : 0));
        EXPECT_EQ(views.unselected > unselectedBefore, c.unselects);
        EXPECT_TRUE(result().isActive());
    }
    TfrQueryManager::SetColumnsDialogRunner({});
}

TEST_F(QueryManagerFrameTest, the_views_side_reads_and_runs_the_stored_levels)
{
    // A level-3 list handed back by a view shows its lines and runs as one union.
    NameQueryL3 *form = frame->level3();
    frame->pcFilterLevels->setCurrentIndex(2);
    form->typed = u"Able"_s;
    QTest::mouseClick(frame->btnAddFilter, Qt::LeftButton);
    form->typed = u"Baker"_s;
    QTest::mouseClick(frame->btnAddFilter, Qt::LeftButton);
    // The streams are taken before the reset empties the list. Putting them back plays a saved
    // view being opened.
    const QList<QByteArray> streams = frame->GetLevel3Streams();
    ASSERT_EQ(streams.size(), 2);
    RecordingMessagePresenter messages;
    QTest::mouseClick(frame->btnResetAllFilters, Qt::LeftButton);
    EXPECT_EQ(frame->boxQueriesL3->count(), 0);
    frame->SetLevel3Streams(streams);
    EXPECT_EQ(frame->boxQueriesL3->count(), 2);
    frame->RunStoredLevel(ptLevel3, true);
    // One row each for Able and Baker, so the restored filters were joined and not run one in
    // place of the other.
    EXPECT_EQ(result().recordCount(), 2);
    EXPECT_EQ(frame->GetCurrentTabLevel(), ptLevel3);
    EXPECT_EQ(views.levels.last(), ptLevel3) << "the views frame shows the view last opened on the level";

    // A level-1 view opened while a query runs is refused aloud.
    TfrManager::SetQueryRunning(true);
    try {
        frame->RunStoredLevel(ptLevel1, true);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), TfrManager::QueryAlreadyRunning);
    }
    TfrManager::SetQueryRunning(false);
    EXPECT_THROW(frame->TabLevelOfDialogID(77), Exception);
    try {
        frame->TabLevelOfDialogID(77);
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), u"77 is an unknown dialog id."_s);
    }
}

TEST_F(QueryManagerFrameTest, destroying_the_frame_while_its_query_waits_cancels_the_query_and_ends_the_wait)
{
    ManualClock clock;
    bool running = false;
    // Connected without a context object, and it writes to a local variable of the test. The
    // connection ends with the sender, which the test destroys itself.
    QObject::connect(frame.get(), &TfrQueryManager::OnQueryRunning, [&](bool now) { running = now; });
    SlowProfileServer::slow = true;

    QElapsedTimer sinceDestroyed;
    bool destroyed = false;
    // Destroys the frame from inside its own wait, as happens when a window is closed during a
    // query. The tracked pointer shows whether the processing window went with it.
    QTimer::singleShot(300, frame.get(), [&] {
        ASSERT_TRUE(frame->IsWaiting());
        QPointer<TfrmProcessing> window = frame->ProcessingWindow();
        ASSERT_FALSE(window.isNull());
        sinceDestroyed.start();
        frame.reset();
        destroyed = true;
        EXPECT_TRUE(window.isNull()) << "the processing window goes with its frame";
        EXPECT_FALSE(running) << "the main window's query controls come back";
    });
    // The runner stands for the grid's own caller: the wait unwinds it silently.
    EXPECT_THROW(runLevel1(u"Smi"_s), AbortError);
    const qint64 ended = sinceDestroyed.elapsed();
    ASSERT_TRUE(destroyed);
    EXPECT_LT(ended, 1000) << "the statement is cancelled, not left to run its minutes";
    EXPECT_FALSE(TfrManager::QueryRunning());

    // A new frame over the same connection queries again.
    SlowProfileServer::slow = false;
    // The frame is new but the connection is the old one, so a successful query shows that the
    // cancelled statement left it usable.
    frame = std::make_unique<ProfileTestManager>(m_manager.get());
    frame->show();
    runLevel1(u"Jon"_s);
    EXPECT_EQ(result().recordCount(), 21);
}

// Above 2,500 rows a count runs its own statement in the background.
class QueryManagerCountTest : public QueryManagerFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        // Calls the client fixture directly and not the set-up of the parent class, so the 123
        // profiles are not added and the counts below are exactly those of this block.
        ClientModuleFixture::SetUpTestSuite();
        // The profile manager's columns are the groups the profiles feature registers at start-up.
        RegisterProfilesClient();
        // One block inserts 3000 profiles on the server, named Count 0 to Count 2999 with keys
        // 10000 to 12999. That is above the 2,500 rows from which a count runs its own statement.
        run(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
            "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "VALUES (10000 + :I, 'I', 'Count ' || :I, 1, 1); I = I + 1; END END"_s);
    }
};

TEST_F(QueryManagerCountTest, a_count_waits_with_counting_in_the_window)
{
    ManualClock clock;
    QString shown;
    // Reads the label at the moment a wait begins. The manual clock never lets the delay pass
    // here, so the window stays hidden, but its text is already set.
    clock.onStart = [&] { shown = frame->ProcessingWindow()->lblMessage->text(); };
    runLevel1(u"Count"_s);
    EXPECT_EQ(shown, TfrmProcessing::ProcessingText);
    QTest::mouseClick(frame->btnCount, Qt::LeftButton);
    EXPECT_EQ(shown, TfrmProcessing::CountingText);
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles  (3000)"_s);
    EXPECT_EQ(frame->ProcessingWindow(), nullptr);
}

TEST_F(QueryManagerCountTest, what_needs_the_whole_level1_result_gets_every_row_while_the_grid_shows_the_first)
{
    // The grid paints a level-1 result on its first rows while the rest is read.
    const struct
    {
        const char *act;
        std::function<int()> rowsSeen;
    } cases[] = {
        {"Select All",
         [this] {
             frame->SelectAll();
             EXPECT_EQ(frame->lblHeader->text(), u"Profiles  (3000)"_s);
             return frame->gResults->SelectedRowCount();
         }},
        {"an export of every row",
         [this] {
             ResultExportWriter writer(result(), {{&result().fieldByName(u"NAME"_s), u"Name"_s}}, u',');
             QBuffer file;
             file.open(QIODevice::WriteOnly);
             const int lines = writer.Write(file, false);
             // 3000 line ends for 3000 rows, so the file has one line per row and no heading line.
             EXPECT_EQ(file.data().count("\r\n"), 3000);
             return lines;
         }},
        {"moving to the last row (Last, Next through the result)",
         [this] {
             result().last();
             // The names count from 0, so row number 3000 is Count 2999.
             EXPECT_EQ(result().fieldByName(u"NAME"_s).asString(), u"Count 2999"_s);
             return result().recNo();
         }},
        {"nothing: the rest comes by itself",
         [this] {
             // A null row source means that nothing is left to read. The wait keeps the event loop
             // going, in which the remaining rows arrive.
             EXPECT_TRUE(QTest::qWaitFor([this] { return result().pendingRowSource() == nullptr; }, 20000));
             return result().recordCount();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.act);
        // Queried again for each case, as the action before has already read the result to its
        // end.
        runLevel1(u"Count"_s);
        ASSERT_TRUE(result().isActive());
        EXPECT_GT(frame->gResults->model()->rowCount(), 0) << "the first rows are shown at once";
        EXPECT_EQ(c.rowsSeen(), 3000);
        EXPECT_EQ(frame->gResults->model()->rowCount(), 3000);
    }
}

// Needs no database: the mediator is tested with counting views frames and without a manager
// frame. With no frame at all it answers mNone and null pointers instead of failing.
TEST(QueryManagerMediatorTest, answers_the_manager_of_its_frames_and_forwards_each_side)
{
    TQueryManagerMediator empty;
    EXPECT_EQ(empty.Manager(), TManager::mNone);
    EXPECT_EQ(empty.tvViews(), nullptr);
    EXPECT_EQ(empty.GetCurrentDataset(), nullptr);

    CountingViews profileViews(TManager::mProfile);
    TQueryManagerMediator viewsOnly;
    viewsOnly.SetViewFrame(&profileViews);
    EXPECT_EQ(profileViews.mediator, &viewsOnly);
    EXPECT_EQ(viewsOnly.Manager(), TManager::mProfile);
    EXPECT_EQ(viewsOnly.tvViews(), &profileViews.tree);
    viewsOnly.UnselectFolder();
    viewsOnly.RebuildTree();
    viewsOnly.ClearTree();
    viewsOnly.SetCurrentNodeByTabLevel(ptLevel2);
    EXPECT_EQ(profileViews.unselected, 1);
    EXPECT_EQ(profileViews.rebuilt, 1);
    EXPECT_EQ(profileViews.cleared, 1);
    EXPECT_EQ(profileViews.levels, QList<TTabLevel>{ptLevel2});
    EXPECT_EQ(viewsOnly.GetDialogID(ptLevel3), 3);

    {
        // Lives just to the end of this block, while the mediator lives on. Afterwards the
        // mediator must answer mNone and not use the destroyed frame.
        CountingViews gone(TManager::mActivity);
        viewsOnly.SetViewFrame(&gone);
    }
    EXPECT_EQ(viewsOnly.Manager(), TManager::mNone) << "a views frame that went away is forgotten";
}

TEST_F(QueryManagerFrameTest, mediator_refuses_frames_of_different_managers)
{
    EXPECT_EQ(mediator.Manager(), TManager::mProfile);
    EXPECT_EQ(frame->Mediator(), &mediator);
    EXPECT_EQ(frame->QueryMediator(), &mediator);
    CountingViews activityViews(TManager::mActivity);
    // Setting a frame of another manager is accepted; the conflict is reported when Manager is
    // asked and the two sides give different answers.
    mediator.SetViewFrame(&activityViews);
    try {
        mediator.Manager();
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), TQueryManagerMediator::ManagerTypesDiffer);
    }
    // Puts the matching views frame back before the mediator is used further, and before the local
    // one is destroyed.
    mediator.SetViewFrame(&views);
    runLevel1(u"Jon"_s);
    EXPECT_EQ(mediator.GetCurrentTabLevel(), ptLevel1);
    EXPECT_EQ(mediator.GetCurrentDataset(), frame->CurrentDataSet());
    EXPECT_EQ(mediator.GetColumnList(), frame->ColumnList());
    // The call goes through the mediator, and the header of the frame shows that it arrived: 21
    // Joneses selected, then the caption alone.
    mediator.SelectAll();
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles  (21)"_s);
    mediator.UnselectAll();
    EXPECT_EQ(frame->lblHeader->text(), u"Profiles"_s);
}

#include "tfrquerymanager_test.moc"
