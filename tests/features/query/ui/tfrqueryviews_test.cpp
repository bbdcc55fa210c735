/*
 * Exercises the saved-view frames on a database session, with a fake host in place of the manager
 * window. Criteria travel as byte streams: the frame asks the host to turn them into control rows
 * when a view is saved and to take them back when it is opened. The host logs closings and runs,
 * so tests can compare what a click caused, while the stored rows are checked by direct SQL. Rows
 * seeded by SQL show up in a tree only after RebuildTree. Frames are handed plain addresses of the
 * host, login and modules, which therefore have to outlive them.
 */
#include "features/query/ui/queryviewsframes.h"

#include "data/dataset/field.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/client/tdmcolumnsclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfmsaveview.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Named, not anonymous: the fixture below holds the host, and the suite is built as one unit with others.
namespace queryviewstest {

using Buffer = TProfManagerQueryL3Buffer;

// Criteria with a single filter, the city, set to the given names. It uses the same buffer type as
// the host, so the stream can pass through the host's control rows and be read again.
QByteArray cityStream(std::initializer_list<const char *> cities)
{
    Buffer buffer;
    TabValues::OpComboList list;
    for (const char *city : cities)
        list.entries.append({QString::fromUtf8(city), 0});
    buffer.tabGenInfo().city = {list, foEqual};
    return buffer.SaveToStream();
}

// Turns a stream into its readable summary, so that two sets of criteria can be compared by
// meaning without asking for identical bytes.
QString summaryOf(const QByteArray &stream)
{
    Buffer buffer;
    buffer.LoadFromStream(stream);
    return buffer.SummarizeStr(true);
}

/// The profile manager as its views frame sees it: criteria per level, the profile columns, and the runs asked for.
class TestHost : public IQueryViewsHost
{
public:
    TTabLevel level = ptLevel1;
    QByteArray files1;
    QByteArray files2;
    QList<QByteArray> files3;
    // Built together with the fixture object, which happens after SetUpTestSuite has registered
    // the profile column groups.
    std::unique_ptr<TKSPColList> columns = TKSPColList::Make<TProfManagerColList>();
    // The log of closings and runs in the order they came, for instance "close" and then "run 2".
    // Tests compare it literally, so a changed wording or an extra entry breaks them.
    QStringList calls;
    bool autoQuery = true;

    int GetViewManagerID() const override { return 0; }
    TTabLevel GetCurrentTabLevel() const override { return level; }
    void SetTabSheetByTabLevel(TTabLevel tabLevel) override { level = tabLevel; }
    bool IsAutoQuery() const override { return autoQuery; }
    void StopQuickQuery() override {}
    TColList &GetColumnList() override { return *columns; }
    /// As from a grid that shows the chosen columns: those come first, in their order.
    void ExtractManagerColumns() override
    {
        // The chosen items are gathered before any position is set, so the walk by index cannot be
        // disturbed if renumbering moves items in the list.
        QList<TColItem *> shown;
        for (int i = 0; i < columns->Count(); ++i) {
            if (columns->GetColItems(i)->IsSelected())
                shown << columns->GetColItems(i);
        }
        for (int i = 0; i < shown.size(); ++i)
            shown.at(i)->SetSortNo(i);
    }
    void CloseCurrentResult() override { calls << QStringLiteral("close"); }
    void ResetCount() override {}
    // The direction is seen from the dataset: Write goes from the kept stream to control rows,
    // Read replaces the kept stream with what the rows hold.
    void WriteLevel1Controls(DataSet &controls, qint64 dialogNo) override { write(files1, controls, dialogNo); }
    void ReadLevel1Controls(DataSet &controls) override { files1 = read(controls); }
    void WriteLevel2Controls(DataSet &controls, qint64 dialogNo) override { write(files2, controls, dialogNo); }
    void ReadLevel2Controls(DataSet &controls) override { files2 = read(controls); }
    // Level 3 holds a list of streams, one for each filter, where levels 1 and 2 hold one stream
    // each.
    QList<QByteArray> GetLevel3Streams() const override { return files3; }
    void SetLevel3Streams(const QList<QByteArray> &streams) override { files3 = streams; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }
    void RunStoredLevel(TTabLevel tabLevel, bool runQuery) override
    {
        // Levels are logged counting from one: ptLevel2 gives "run 2", or "run 2 no query" when
        // runQuery is false.
        calls << QStringLiteral("run %1%2").arg(int(tabLevel) + 1).arg(runQuery ? QString() : QStringLiteral(" no query"));
    }

private:
    // A new buffer for each call keeps criteria of one level or view from leaking into the next.
    static void write(const QByteArray &stream, DataSet &controls, qint64 dialogNo)
    {
        Buffer buffer;
        buffer.LoadFromStream(stream);
        buffer.WriteControlsToDataset(controls, dialogNo);
    }
    static QByteArray read(DataSet &controls)
    {
        Buffer buffer;
        buffer.ReadControlsFromDataset(controls);
        return buffer.SaveToStream();
    }
};

/// The profile views frame, counting the positions it writes.
class CountingProfileViews : public TfrProfileViews
{
public:
    using TfrProfileViews::TfrProfileViews;
    // Pairs of view number and new sort number, in the order they were written.
    QList<QPair<qint64, qint64>> sortWrites;

protected:
    void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) override
    {
        // The call is logged and then passed on, so a test can check both which rows were written
        // and what the database holds afterwards.
        sortWrites.append({ViewOfNode(node)->ViewNo, sortNo});
        TfrProfileViews::ChangeViewSortNo(node, sortNo);
    }
};

/// "Global: a, b | Personal: c" from the tree.
QString treeText(const TfrViews &frame)
{
    QStringList folders;
    for (QTreeWidgetItem *folder : {frame.GlobalViewsNode(), frame.PersonalViewsNode()}) {
        QStringList views;
        for (int i = 0; i < folder->childCount(); ++i)
            views << folder->child(i)->text(0);
        // An empty folder still gives its name, a colon and a space, so a tree without views reads
        // "Global:  | Personal: " with two spaces before the bar.
        folders << folder->text(0) + QStringLiteral(": ") + views.join(QStringLiteral(", "));
    }
    return folders.join(QStringLiteral(" | "));
}

// Finds a view by its title among the direct children of both folders, global first, and answers
// null when there is none. The first match wins, so views in one test need different titles, and
// callers that use the node at once rely on the title being there.
QTreeWidgetItem *nodeNamed(const TfrViews &frame, const QString &title)
{
    for (QTreeWidgetItem *folder : {frame.GlobalViewsNode(), frame.PersonalViewsNode()}) {
        for (int i = 0; i < folder->childCount(); ++i) {
            if (folder->child(i)->text(0) == title)
                return folder->child(i);
        }
    }
    return nullptr;
}

} // namespace queryviewstest

using namespace queryviewstest;

// Gives each test a profile views frame wired to the host, modules and login, but with no tree
// built yet. Helpers seed rows behind the frame's back, save through it, or click in its tree.
class TfrQueryViewsTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // The profile manager's columns are the groups the profiles feature registers at start-up.
        RegisterProfilesClient();
    }
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VIEWS"), QStringLiteral("COLUMNGROUP")});
        m_views = CreateClientDM<TdmViewsClient>(m_factory->dmDBConnection());
        m_columns = CreateClientDM<TdmColumnsClient>(m_factory->dmDBConnection());
        // The mixed case is deliberate cover: views seeded for "agent1" and "AGENT1" are both
        // expected among this login's personal ones.
        m_login.SetLoginName(QStringLiteral("Agent1"));
        m_frame = makeFrame<CountingProfileViews>();
    }

    void TearDown() override
    {
        // The frame goes first because it was given the modules' addresses, then the modules, and
        // last the session whose connection they were created on.
        m_frame.reset();
        m_columns.reset();
        m_views.reset();
        CacheSessionFixture::TearDown();
    }

    // Wires a frame of any manager to the same host, modules and login. Several frames can live
    // side by side in a test, but they share m_host, so its level and call log reflect all of
    // them. The caller still has to call RebuildTree.
    template<class Frame>
    std::unique_ptr<Frame> makeFrame()
    {
        auto frame = std::make_unique<Frame>();
        frame->SetHost(&m_host);
        frame->SetModules(m_views.get(), m_columns.get());
        frame->SetLogin(&m_login);
        return frame;
    }

    /// A stored view with one dialog per DIALOGID; answers its number.
    static qint64 seedView(qint64 viewNo, const char *title, const char *login, qint64 sortNo,
                           std::initializer_list<int> dialogIds, int typeId = 100, int managerId = 0, int agency = 1)
    {
        // A null login is stored as SQL null and "" as an empty string; both make a global view.
        // The title is pasted between quotes, so it must not contain an apostrophe.
        run(QStringLiteral("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4, %5, 2000, %6)")
                .arg(viewNo)
                .arg(typeId)
                .arg(QLatin1String(title),
                     login ? u'\'' + QLatin1String(login) + u'\'' : QStringLiteral("null"))
                .arg(sortNo)
                .arg(agency));
        // Dialog numbers are ten times the view number plus a running index: view 507 with two
        // dialogs gets 5070 and 5071. An eleventh dialog would collide with the first one of view
        // 508.
        int next = 0;
        for (const int dialogId : dialogIds)
            run(QStringLiteral("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, DIALOGID) values (%1, %2, %3, %4)")
                    .arg(viewNo * 10 + next++)
                    .arg(viewNo)
                    .arg(managerId)
                    .arg(dialogId));
        return viewNo;
    }

    // Saves whatever criteria the host holds at its current level. SaveQueryView takes the info by
    // reference and leaves the number of the stored view in it, which is what the tests use to
    // look up rows and nodes.
    qint64 saveView(const QString &title, bool global)
    {
        TViewInfo info;
        info.ViewTitle = title;
        info.IsGlobal = global;
        m_frame->SaveQueryView(info);
        return info.ViewNo;
    }

    // SelectAndRunNode takes no node and works on the tree's current item, so that is set first.
    // Passing true asks for the query to run as well.
    void click(QTreeWidgetItem *node)
    {
        m_frame->tvViews()->setCurrentItem(node);
        m_frame->SelectAndRunNode(true);
    }

    TestHost m_host;
    TLoginSecurity m_login;
    std::unique_ptr<TdmViewsClient> m_views;
    std::unique_ptr<TdmColumnsClient> m_columns;
    // Declared last, hence destroyed first, ahead of the host, login and modules it points to,
    // even without the resets in TearDown.
    std::unique_ptr<CountingProfileViews> m_frame;
};

// Each round saves a view, wipes the host, and opens the view again from a different level, so
// whatever matches afterwards can only have come from the database.
TEST_F(TfrQueryViewsTest, ViewsOfEachLevelReopenWithTheirCriteriaColumnsAndSort)
{
    struct Case
    {
        const char *name;
        TTabLevel level;
        QList<QByteArray> streams;
        // The DIALOG rows expected: one for level 1 or 2, and one for each filter on level 3.
        int dialogs;
    };
    const Case cases[] = {
        {"level 1", ptLevel1, {cityStream({"Miami"})}, 1},
        {"level 2", ptLevel2, {cityStream({"Rome", "Paris"})}, 1},
        {"level 3 with three filters", ptLevel3,
         {cityStream({"Oslo"}), cityStream({"Lima"}), cityStream({"Bern", "Riga"})}, 3},
    };
    m_frame->RebuildTree();
    TColList &columns = m_host.GetColumnList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_host.level = c.level;
        // Only the level under test gets criteria. The other two are emptied so that nothing left
        // from the previous round can be taken for a result of this one.
        m_host.files1 = c.level == ptLevel1 ? c.streams.first() : QByteArray();
        m_host.files2 = c.level == ptLevel2 ? c.streams.first() : QByteArray();
        m_host.files3 = c.level == ptLevel3 ? c.streams : QList<QByteArray>();
        // The billing city is not shown unless chosen.
        TColItem *city = columns.ColByFieldAlias(QStringLiteral("CITY_BILL"));
        TColItem *name = columns.ColByFieldAlias(QStringLiteral("NAME"));
        ASSERT_TRUE(city && name);
        // The two sort columns get opposite directions, the city descending and the name
        // ascending, so swapped columns or a lost direction would show up after reopening.
        columns.SelectColItem(city);
        columns.SetSortByColItem(0, city);
        columns.SetSortColItemAsc(0, false);
        columns.SetSortByColItem(1, name);
        columns.SetSortColItemAsc(1, true);

        const qint64 viewNo = saveView(QString::fromLatin1(c.name), false);
        ASSERT_GT(viewNo, 0);
        EXPECT_EQ(value(QStringLiteral("select count(*) from DIALOG where VIEW_LINKNO=%1").arg(viewNo)).toInt(),
                  c.dialogs);
        QTreeWidgetItem *node = m_frame->FindTreeNodeWithViewNo(viewNo, nullptr);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), m_frame->PersonalViewsNode());
        EXPECT_EQ(m_frame->CurrentNode(), node);

        // Everything the view holds is forgotten, then the view is opened from another level.
        m_host.files1.clear();
        m_host.files2.clear();
        m_host.files3.clear();
        columns.ResetCols();
        // Any level but the saved one will do; it makes the level check below prove that opening
        // the view switched the host. Level 3 is opened from level 1, level 1 from level 2.
        m_host.level = c.level == ptLevel1 ? ptLevel2 : ptLevel1;
        m_host.calls.clear();
        // Saving left the new node current, and clicking the current node runs nothing, so the
        // main node is made current before the click.
        m_frame->SetCurrentNode(m_frame->MainNode());
        click(node);

        EXPECT_EQ(m_host.level, c.level);
        // The whole log is compared: the old result is closed before the stored level runs, and
        // each happens once.
        EXPECT_EQ(m_host.calls, QStringList({QStringLiteral("close"), QStringLiteral("run %1").arg(int(c.level) + 1)}));
        QStringList summaries;
        if (c.level == ptLevel1)
            summaries << summaryOf(m_host.files1);
        else if (c.level == ptLevel2)
            summaries << summaryOf(m_host.files2);
        else
            for (const QByteArray &stream : m_host.files3)
                summaries << summaryOf(stream);
        // The expected texts go through summaryOf too, so the comparison covers the criteria and
        // the order of the level 3 filters.
        QStringList expected;
        for (const QByteArray &stream : c.streams)
            expected << summaryOf(stream);
        EXPECT_EQ(summaries, expected);
        ASSERT_NE(columns.GetSortByColItem(0), nullptr);
        EXPECT_EQ(columns.GetSortByColItem(0)->FieldAlias, QStringLiteral("CITY_BILL"));
        EXPECT_FALSE(columns.GetSortColItemAsc(0));
        ASSERT_NE(columns.GetSortByColItem(1), nullptr);
        EXPECT_EQ(columns.GetSortByColItem(1)->FieldAlias, QStringLiteral("NAME"));
        EXPECT_TRUE(columns.GetSortColItemAsc(1));
        EXPECT_TRUE(columns.ColByFieldAlias(QStringLiteral("CITY_BILL"))->IsSelected());
        EXPECT_EQ(m_frame->SelectedNode(c.level), node);
        EXPECT_EQ(m_frame->CurrentNode(), node);
    }
}

// Saves a level 3 view with two filters, then replaces it with a single one. The view row and its
// column group must be reused, while the dialogs are written anew.
TEST_F(TfrQueryViewsTest, ReplacingAViewRewritesItsDialogsAndKeepsItsNumber)
{
    m_frame->RebuildTree();
    m_host.level = ptLevel3;
    m_host.files3 = {cityStream({"Oslo"}), cityStream({"Lima"})};
    const qint64 viewNo = saveView(QStringLiteral("Two"), false);
    // Read before the replacement, to show at the end that the view still links the same column
    // group.
    const qint64 group = value(QStringLiteral("select COLUMNGROUP_LINKNO from VIEWS where VIEWNO=%1").arg(viewNo)).toLongLong();
    // Has to exist before the replacement raises its prompts. Its answer is left at the default,
    // with which the replacement goes ahead.
    RecordingMessagePresenter messages;
    m_host.files3 = {cityStream({"Bern"})};
    m_frame->tvViews()->setCurrentItem(m_frame->FindTreeNodeWithViewNo(viewNo, nullptr));
    m_frame->UpdatePopup();
    m_frame->ReplaceViewWithActiveQuery();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Replace this Saved Query with the Current Query?")});
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.")});
    // Two dialogs shrink to one, so the old rows were removed and not merely added to. The single
    // row in VIEWS shows that no second view was made.
    EXPECT_EQ(value(QStringLiteral("select count(*) from DIALOG where VIEW_LINKNO=%1").arg(viewNo)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from VIEWS")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select COLUMNGROUP_LINKNO from VIEWS where VIEWNO=%1").arg(viewNo)).toLongLong(), group);
}

TEST_F(TfrQueryViewsTest, TheTreeListsTheSharedViewsAndTheLoginsOwnOfItsManagerOnly)
{
    // The seeds left out of the profile tree fail in different ways: 503 belongs to another login,
    // 504 to agency 2, 505 has only a dialog of manager 1, and 506 has another type as well. View
    // 507 sorts before 501 because 1 is less than 5.
    seedView(501, "Shared", nullptr, 5, {2});
    seedView(502, "Mine", "agent1", 3, {1});
    seedView(503, "Theirs", "OTHER", 1, {1});
    seedView(504, "Elsewhere", nullptr, 1, {1}, 100, 0, 2);
    seedView(505, "Activities only", nullptr, 1, {1002}, 100, 1);
    seedView(506, "Activity view", nullptr, 2, {1002}, 200, 1);
    seedView(507, "First", "", 1, {3, 3});
    m_frame->RebuildTree();
    EXPECT_EQ(treeText(*m_frame), QStringLiteral("Global: First, Shared | Personal: Mine"));
    EXPECT_EQ(m_frame->MainNode()->text(0), m_frame->lblViews()->text());
    EXPECT_EQ(ViewOfNode(nodeNamed(*m_frame, QStringLiteral("First")))->DialogNos, QList<qint64>({5070, 5071}));

    // A view stored with DIALOGID 1002 is the activity tree's and opens on level 2.
    auto activities = makeFrame<TfrActivityViews>();
    activities->RebuildTree();
    EXPECT_EQ(treeText(*activities), QStringLiteral("Global: Activity view | Personal: "));
    activities->tvViews()->setCurrentItem(nodeNamed(*activities, QStringLiteral("Activity view")));
    activities->SelectAndRunNode(false);
    EXPECT_EQ(m_host.level, ptLevel2);
    EXPECT_EQ(m_host.calls.last(), QStringLiteral("run 2 no query"));

    // View 501 already has a dialog for level 2 and now gets one for level 3. A view belongs to
    // one level, so the rebuild throws instead of picking one. Two dialogs with the same id, as in
    // view 507, are fine.
    run("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, DIALOGID) values (5012, 501, 0, 3)");
    EXPECT_THROW(m_frame->RebuildTree(), Exception);
}

TEST_F(TfrQueryViewsTest, TheDefaultViewIsSelectedOnTheFirstBuildOnly)
{
    seedView(511, "Calls", nullptr, 1, {1001}, 200, 1);
    // Set before the first RebuildTree, because that is the build that looks at the default view.
    m_login.SetDefActQuery(511);
    auto activities = makeFrame<TfrActivityViews>();
    activities->RebuildTree();
    EXPECT_EQ(activities->tvViews()->currentItem(), nodeNamed(*activities, QStringLiteral("Calls")));
    // The default view is only selected in the tree; the host is not asked to close or run
    // anything.
    EXPECT_TRUE(m_host.calls.isEmpty());
    activities->tvViews()->setCurrentItem(activities->MainNode());
    activities->RebuildTree();
    // A second build neither goes back to the default view nor restores the main node that was
    // current: no item is current at all.
    EXPECT_EQ(activities->tvViews()->currentItem(), nullptr);
}

TEST_F(TfrQueryViewsTest, LockedGlobalViewsOfferOnlyPersonalAndNoChanges)
{
    seedView(521, "Shared", nullptr, 1, {1});
    seedView(522, "Mine", "AGENT1", 2, {1});
    // The unlocked round comes first so that the lock is still on after the loop, where the key
    // press is tested.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        m_login.SetFlag(TLoginSecurity::Restriction::DisableGlobProfManFolders, locked);
        m_frame->RebuildTree();
        QStringList levels;
        // SaveView shows a modal dialog and does not return until it closes, so the check is
        // queued beforehand and runs inside the dialog's own event loop. It must end by rejecting
        // the dialog, or SaveView would keep waiting. The captured list lives on, since SaveView
        // returns before it goes out of scope.
        QTimer::singleShot(0, m_frame.get(), [&levels] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Profile View Save As"));
            auto *level = dialog->findChild<QComboBox *>(QStringLiteral("cbLevel"));
            for (int i = 0; i < level->count(); ++i)
                levels << level->itemText(i);
            dialog->reject();
        });
        m_frame->SaveView();
        EXPECT_EQ(levels, locked ? QStringList{QStringLiteral("Personal")}
                                 : QStringList({QStringLiteral("Personal"), QStringLiteral("Global")}));

        m_frame->tvViews()->setCurrentItem(nodeNamed(*m_frame, QStringLiteral("Shared")));
        m_frame->UpdatePopup();
        // The lock stops changes to a global view, not its use, so opening stays enabled in both
        // rounds.
        EXPECT_TRUE(m_frame->miOpenView()->isEnabled());
        for (QAction *change : {m_frame->miRenameView(), m_frame->miReplaceView(), m_frame->miDeleteView()})
            EXPECT_EQ(change->isEnabled(), !locked) << change->text().toStdString();
        m_frame->tvViews()->setCurrentItem(nodeNamed(*m_frame, QStringLiteral("Mine")));
        m_frame->UpdatePopup();
        // Personal views are unaffected by the lock, and a folder node can never be opened as a
        // view.
        EXPECT_TRUE(m_frame->miDeleteView()->isEnabled());
        m_frame->tvViews()->setCurrentItem(m_frame->GlobalViewsNode());
        m_frame->UpdatePopup();
        EXPECT_FALSE(m_frame->miOpenView()->isEnabled());
    }
    // Ctrl+Delete on a locked global view asks nothing.
    RecordingMessagePresenter messages;
    m_frame->tvViews()->setCurrentItem(nodeNamed(*m_frame, QStringLiteral("Shared")));
    QTest::keyClick(m_frame->tvViews(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(value("select count(*) from VIEWS").toInt(), 2);
}

TEST_F(TfrQueryViewsTest, TheSaveDialogWantsALevelAndAName)
{
    RecordingMessagePresenter messages;
    TfmSaveView dialog;
    // No level is chosen before SetupFull, so this click fails on the level. After SetupFull the
    // level passes and the name of three spaces is refused as blank, which gives the two errors in
    // that order.
    dialog.btnOkClick();
    dialog.SetupFull();
    dialog.edViewName->setText(QStringLiteral("   "));
    dialog.btnOkClick();
    EXPECT_EQ(messages.errors,
              QStringList({QStringLiteral("Please select an option for Level."), QStringLiteral("Name cannot be blank.")}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Index 1 is Global, as the level list reads Personal, Global.
    dialog.cbLevel->setCurrentIndex(1);
    dialog.edViewName->setText(QStringLiteral("Team"));
    dialog.btnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsGlobalChosen());
}

// The folder's existing sort numbers are dealt out again in the new order. A, B, C hold 10, 20,
// 30; dropping C on B gives A, C, B, so C takes 20 and B takes 30. A keeps 10 and is not written,
// and the global view G is not touched.
TEST_F(TfrQueryViewsTest, ADragKeepsTheFoldersSortNumbersAndWritesOnlyChangedRows)
{
    seedView(531, "A", "AGENT1", 10, {1});
    seedView(532, "B", "AGENT1", 20, {1});
    seedView(533, "C", "AGENT1", 30, {1});
    seedView(534, "G", nullptr, 5, {1});
    m_frame->RebuildTree();
    QTreeWidgetItem *b = nodeNamed(*m_frame, QStringLiteral("B"));
    QTreeWidgetItem *c = nodeNamed(*m_frame, QStringLiteral("C"));
    QTreeWidgetItem *g = nodeNamed(*m_frame, QStringLiteral("G"));
    struct Refused
    {
        const char *name;
        QTreeWidgetItem *target;
    };
    // A view can only be dropped on another view of its own folder; each of these targets breaks
    // that in one way.
    for (const Refused &r : {Refused{"a view of the other folder", g}, Refused{"a folder", m_frame->PersonalViewsNode()},
                             Refused{"the top node", m_frame->MainNode()}, Refused{"itself", c}}) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(m_frame->CanDropOn(c, r.target));
    }
    ASSERT_TRUE(m_frame->CanDropOn(c, b));
    m_frame->DropNodeOn(c, b);
    EXPECT_EQ(treeText(*m_frame), QStringLiteral("Global: G | Personal: A, C, B"));
    EXPECT_EQ(m_frame->sortWrites, (QList<QPair<qint64, qint64>>{{533, 20}, {532, 30}}));
    EXPECT_EQ(value("select list(TITLE || SORTNO, ' ') from (select TITLE, SORTNO from VIEWS order by SORTNO)")
                  .toString(),
              QStringLiteral("G5 A10 C20 B30"));
    // The node's own data follows the write at once, without a rebuild. The rebuild after it shows
    // that the stored numbers lead to the same order.
    EXPECT_EQ(ViewOfNode(c)->SortNo, 20);
    m_frame->RebuildTree();
    EXPECT_EQ(treeText(*m_frame), QStringLiteral("Global: G | Personal: A, C, B"));
}

TEST_F(TfrQueryViewsTest, DeletingAViewAsksWithItsPathAndRemovesItAndItsColumns)
{
    m_frame->RebuildTree();
    m_host.files1 = cityStream({"Miami"});
    const qint64 viewNo = saveView(QStringLiteral("Mine"), false);
    const qint64 group = value(QStringLiteral("select COLUMNGROUP_LINKNO from VIEWS where VIEWNO=%1").arg(viewNo)).toLongLong();
    // Without a real group here, the later check that no such group remains would pass for
    // nothing.
    ASSERT_GT(group, 0);
    QTreeWidgetItem *node = m_frame->FindTreeNodeWithViewNo(viewNo, nullptr);
    ASSERT_EQ(m_frame->CurrentNode(), node);

    RecordingMessagePresenter messages;
    // The same key is pressed on the same node twice, first refused and then confirmed, so the
    // answer alone decides whether the row goes.
    messages.answer = QMessageBox::No;
    m_frame->tvViews()->setCurrentItem(node);
    QTest::keyClick(m_frame->tvViews(), Qt::Key_Delete, Qt::ControlModifier);
    // The path is built from the main node, the folder and the title, followed by two spaces and
    // the manager's own question.
    const QString prompt = QStringLiteral("(Profile Manager/Personal/Mine)  Delete selected profile view?");
    EXPECT_EQ(messages.questions, QStringList{prompt});
    EXPECT_EQ(value("select count(*) from VIEWS").toInt(), 1);

    messages.answer = QMessageBox::Yes;
    QTest::keyClick(m_frame->tvViews(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(value("select count(*) from VIEWS").toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from COLUMNGROUP where COLUMNGROUPNO=%1").arg(group)).toInt(), 0);
    // The deleted node was both the current one and the one remembered for level 1. The first
    // falls back to the main node and the second to null, so neither is left pointing at a removed
    // item.
    EXPECT_EQ(m_frame->CurrentNode(), m_frame->MainNode());
    EXPECT_EQ(m_frame->SelectedNode(ptLevel1), nullptr);
    EXPECT_EQ(treeText(*m_frame), QStringLiteral("Global:  | Personal: "));
    try {
        m_frame->DeleteViewRow(viewNo);
        FAIL() << "a view deleted twice";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("View not found, ViewNo=%1").arg(viewNo));
    }
}

TEST_F(TfrQueryViewsTest, RenamingStoresTheTitleAndAGoneViewStoresNothing)
{
    seedView(541, "Old", "AGENT1", 1, {1});
    seedView(542, "Gone", "AGENT1", 2, {1});
    m_frame->RebuildTree();
    m_frame->RenameViewNode(nodeNamed(*m_frame, QStringLiteral("Old")), QStringLiteral("New"));
    EXPECT_EQ(value("select TITLE from VIEWS where VIEWNO=541").toString(), QStringLiteral("New"));
    EXPECT_NE(nodeNamed(*m_frame, QStringLiteral("New")), nullptr);

    // The row disappears behind the frame's back, so the tree still shows a node for it. Renaming
    // then changes the node's text but stores nothing and raises no error.
    run("delete from VIEWS where VIEWNO=542");
    m_frame->RenameViewNode(nodeNamed(*m_frame, QStringLiteral("Gone")), QStringLiteral("Renamed"));
    EXPECT_NE(nodeNamed(*m_frame, QStringLiteral("Renamed")), nullptr);
    EXPECT_EQ(value("select count(*) from VIEWS where TITLE='Renamed'").toInt(), 0);
    // The main dataset has to be closed again after a rename, including the one that found no row.
    EXPECT_FALSE(m_views->GetMainQueryDataset().isActive());
}

TEST_F(TfrQueryViewsTest, ClickingTheCurrentNodeOrAFolderRunsNothingAndAStoredSortBeyondTheListIsCleared)
{
    seedView(551, "Sorted", nullptr, 1, {2});
    // The first sort index, 9999, lies beyond the column list; the second is 0 and descending.
    // Opening the view must clear the first sort and still apply the second.
    run("insert into COLUMNGROUP (COLUMNGROUPNO, GROUPNAME, ORDERBYINDEX, ASCENDORDERBY, ORDERBYINDEX2, "
        "ASCENDORDERBY2, ORDERBYINDEX3, AGENCY_LINKNO) values (561, 'Sorted', 9999, 'Y', 0, 'N', -1, 1)");
    run("update VIEWS set COLUMNGROUP_LINKNO=561 where VIEWNO=551");
    m_frame->RebuildTree();
    QTreeWidgetItem *view = nodeNamed(*m_frame, QStringLiteral("Sorted"));
    click(m_frame->GlobalViewsNode());
    EXPECT_TRUE(m_host.calls.isEmpty());
    click(view);
    EXPECT_EQ(m_host.calls, QStringList({QStringLiteral("close"), QStringLiteral("run 2")}));
    TColList &columns = m_host.GetColumnList();
    EXPECT_EQ(columns.GetSortByColItem(0), nullptr);
    ASSERT_NE(columns.GetSortByColItem(1), nullptr);
    // Stored sort indexes count from zero, so 0 means the first column and not "no sort".
    EXPECT_EQ(columns.GetSortByColItem(1), columns.GetColItems(0));
    EXPECT_FALSE(columns.GetSortColItemAsc(1));
    click(view);
    // The view is already current, so the log stays at the two entries of the first click.
    EXPECT_EQ(m_host.calls.size(), 2);
    click(m_frame->MainNode());
    EXPECT_EQ(m_frame->CurrentNode(), m_frame->MainNode());
    // Clicking the main node closes the result and runs nothing after it.
    EXPECT_EQ(m_host.calls.last(), QStringLiteral("close"));
}

TEST_F(TfrQueryViewsTest, EachManagersViewsFrameAnswersItsOwnIdsPromptsLocksAndColours)
{
    using Restriction = TLoginSecurity::Restriction;
    struct Case
    {
        // A factory and not a frame, because the frame types differ and each frame is to be made
        // inside its own round.
        std::function<std::unique_ptr<TfrQueryViews>()> make;
        TManager manager;
        const char *caption;
        // Levels 1 to 3 use consecutive dialog ids from firstDialogId on, so 4001 stands for 4001,
        // 4002 and 4003.
        int image, managerId, typeId, firstDialogId;
        const char *prompt;
        Restriction lock;
        const char *gradientStart, *shadow;
    };
    const Case cases[] = {
        {[this] { return makeFrame<TfrProfileViews>(); }, TManager::mProfile, "Profile Manager", 57, 0, 100, 1,
         "Delete selected profile view?", Restriction::DisableGlobProfManFolders, "#2a3990", "#2a3990"},
        {[this] { return makeFrame<TfrActivityViews>(); }, TManager::mActivity, "Activity Manager", 58, 1, 200, 1001,
         "Delete selected activity view?", Restriction::DisableGlobActManFolders, "#ddbf00", "#919100"},
        {[this] { return makeFrame<TfrResCardViews>(); }, TManager::mResCard, "Res Card Manager", 59, 2, 300, 2001,
         "Delete selected Res Card view?", Restriction::DisableGlobResManFolders, "#176332", "#176332"},
        {[this] { return makeFrame<TfrInventoryViews>(); }, TManager::mInventory, "Inventory Manager", 66, 6, 500, 4001,
         "Delete selected Inventory view?", Restriction::DisableGlobInvenManFolders, "#a97c50", "#8c6742"},
    };
    qint64 viewNo = 570;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Seeds a level 3 view, hence the plus two. Earlier rounds' views stay in the database
        // under the same title, so a tree with exactly one "Shared" also shows that type and
        // manager keep the managers apart.
        seedView(++viewNo, "Shared", nullptr, 1, {c.firstDialogId + 2}, c.typeId, c.managerId);
        std::unique_ptr<TfrQueryViews> frame = c.make();
        frame->DoOnCreateFrame();
        frame->RebuildTree();
        EXPECT_EQ(frame->ViewsManager(), c.manager);
        EXPECT_EQ(frame->MainNode()->text(0), QLatin1String(c.caption));
        EXPECT_EQ(static_cast<TViewTreeNode *>(frame->MainNode())->ImageIndex(), c.image);
        EXPECT_EQ(treeText(*frame), QStringLiteral("Global: Shared | Personal: "));
        EXPECT_EQ(QList<int>({frame->GetDialogID(ptLevel1), frame->GetDialogID(ptLevel2), frame->GetDialogID(ptLevel3)}),
                  QList<int>({c.firstDialogId, c.firstDialogId + 1, c.firstDialogId + 2}));
        // This level has no stored dialog, so asking for its id throws instead of giving a number.
        EXPECT_THROW(frame->GetDialogID(ptDupeCheck), Exception);
        EXPECT_TRUE(frame->bgViews()->styleSheet().contains(QLatin1String(c.gradientStart)));
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(frame->lblViews()->graphicsEffect());
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->color().name(), QLatin1String(c.shadow));

        QTreeWidgetItem *shared = nodeNamed(*frame, QStringLiteral("Shared"));
        RecordingMessagePresenter messages;
        // Refusing keeps the view and its node, which the lock checks below still use.
        messages.answer = QMessageBox::No;
        frame->tvViews()->setCurrentItem(shared);
        QTest::keyClick(frame->tvViews(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(messages.questions,
                  QStringList{u'(' + QLatin1String(c.caption) + QStringLiteral("/Global/Shared)  ") + QLatin1String(c.prompt)});
        // CanChangeView reads the flag at the time of the call, with no rebuild between. The flag
        // is cleared again because all rounds share one login.
        m_login.SetFlag(c.lock, true);
        EXPECT_FALSE(frame->CanChangeView(shared));
        m_login.SetFlag(c.lock, false);
        EXPECT_TRUE(frame->CanChangeView(shared));
    }
}
