/*
 * Tests the main window without a database connection: which menu items are usable, how a query
 * locks them, where record windows are placed and how they are found again. Small record windows
 * defined here stand in for the real screens; they enter the MDI area and the Windows menu, and
 * the main window's searches are checked against them. Placement, the server version check and the
 * command table are also tested on their own, without a main window. The last part covers the
 * debug window beside a modal dialog and the help links. The fixture builds a new main window for
 * each test, with the settings sandbox already in place.
 */
#include "shell/tfmmain.h"

#include "features/profiles/ui/tfmtravelerdsp.h"
#include "platform/exception.h"
#include "shell/tfmdebugwindow.h"
#include "ui/attachmentwatchingwindow.h"
#include "ui/tfmbasetransactionrecord.h"

#include "common/failureof.h"
#include "common/settingssandbox.h"

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A record window as the record screens make them: listed in the Windows menu, shown in the MDI area.
class ShellTestRecordWindow : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    // Hands the base class the MDI area to live in and the menu to be listed in, so a test only
    // has to choose a caption and a record number.
    ShellTestRecordWindow(TfmMain &main, const QString &caption)
        : TfmBaseTransactionRecord(main.MdiArea(), main.WindowsMenu())
        , m_caption(caption)
    {
        // A fixed size, well below that of the main window, keeps the placement independent of any
        // content.
        resize(200, 120);
    }

protected:
    // The overrides below answer with constants or do nothing, apart from the caption and the
    // record number. The record number matters to the tests, as GetForm looks a window up by class
    // name and number.
    bool GetIsNewRecord() const override { return false; }
    void SetIsNewRecord(bool) override {}
    qint64 GetRecordNo() const override { return m_recordNo; }
    void SetRecordNo(qint64 recordNo) override { m_recordNo = recordNo; }
    void DoAssignControlValues() override {}
    QString GetDefaultMenuItemText() override { return m_caption; }
    int GetDefaultMenuItemIconIndex() override { return 0; }
    bool DoSaveRecord() override { return true; }
    void DoAssignFieldValues() override {}

private:
    QString m_caption;
    qint64 m_recordNo = 0;
};

// A record window that watches attachments and notes when it was asked to check them.
class ShellTestWatchingWindow : public ShellTestRecordWindow, public AttachmentWatchingWindow
{
    Q_OBJECT

public:
    ShellTestWatchingWindow(TfmMain &main, const QString &caption, QStringList &checks)
        : ShellTestRecordWindow(main, caption)
        , m_name(caption)
        , m_checks(checks)
    {
    }
    void CheckAttachmentsChanged() override { m_checks << m_name; }

private:
    QString m_name;
    // Refers to the test's own list, which the windows of a test share, so the order of the checks
    // across windows can be read from it.
    QStringList &m_checks;
};

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { m_main = std::make_unique<TfmMain>(); }

    // Pass only names the main window has: the item is used without a null check.
    bool enabled(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name))->isEnabled(); }

    // Declared before m_main, so the sandbox is there before the main window is built and is
    // destroyed after it.
    SettingsSandbox m_settings;
    std::unique_ptr<TfmMain> m_main;
};

} // namespace

TEST_F(MainWindowTest, logged_out_leaves_only_file_and_help_usable_and_unbuilt_commands_disabled)
{
    struct Case
    {
        const char *item;
        bool enabled;
    };
    const Case cases[] = {
        {"File1", true},       {"Login1", true},        {"LogOut1", false},      {"Exit1", true},
        {"Help1", true},       {"Version1", true},      {"Edit1", false},        {"Reports1", false},
        {"MergeTo1", false},   {"WorkstationDefaults1", false}, {"GlobalDefaults1", false},
        {"Utilities1", false}, {"Windows1", false},     {"New1", false},         {"Export1", false},
        {"SaveViewAs1", false}, {"XMLImport1", false},
        {"Contents1", true},   {"ReleaseNotes1", true}, {"HelpCheckForUpdates", true},
        // Screens of later versions: shown, but disabled.
        {"SaveWebSiteAs1", false}, {"DupeChecker1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = m_main->MenuItem(QString::fromLatin1(c.item));
        // An unknown name would give a null item, so the test stops here instead of using it.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(m_main->MenuItem(QStringLiteral("SaveWebSiteAs1"))->isVisible()) << "disabled, not hidden";
    // Items are looked up by their object name, which need not resemble the text the user sees.
    EXPECT_EQ(m_main->MenuItem(QStringLiteral("individualprofile1"))->text(), QStringLiteral("Leisure Profile"));
    EXPECT_EQ(m_main->MenuItem(QStringLiteral("CommercialProfile1"))->text(), QStringLiteral("Corporate Profile"));
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Kestrovane"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QString());
}

TEST_F(MainWindowTest, query_lock_out_disables_once_keeps_excluded_items_and_restores_exactly)
{
    const bool logInBefore = enabled("Login1");
    m_main->DisableControlsForQuery();
    EXPECT_FALSE(enabled("Exit1"));
    EXPECT_FALSE(enabled("File1"));
    EXPECT_FALSE(enabled("Login1"));
    // Help and its version item are left out of the lock-out and stay usable during a query.
    EXPECT_TRUE(enabled("Help1"));
    EXPECT_TRUE(enabled("Version1"));

    // A second lock-out changes nothing, so one enable restores everything.
    m_main->DisableControlsForQuery();
    m_main->EnableControlsForQuery();
    EXPECT_TRUE(enabled("Exit1"));
    EXPECT_TRUE(enabled("File1"));
    EXPECT_EQ(enabled("Login1"), logInBefore);
    EXPECT_FALSE(enabled("Reports1")) << "what was disabled before the lock-out stays disabled";
    EXPECT_TRUE(enabled("Contents1"));
}

TEST(PlaceNewRecordWindowTest, centres_in_the_free_area_or_goes_to_the_edge_and_grows_the_client)
{
    // The frame is plain data, so no window is needed. The free area is 796 wide, up to the right
    // panel (796 + 4 = 800), and 580 high, down to the status bar (580 + 20 = 600).
    MainFrameLayout frame;
    frame.rightPanelLeft = 796;
    frame.rightPanelWidth = 4;
    frame.statusBarTop = 580;
    frame.statusBarHeight = 20;
    frame.client = QSize(800, 600);
    struct Case
    {
        const char *name;
        QRect form;
        QRect placed;
        QSize client;
    };
    // A 200 by 100 form fits and lands at x = 796 / 2 - 200 / 2 - 1 = 297 and y = 479 / 2 - 1 =
    // 238, with integer division. A form 900 wide goes to x = 0 and widens the client to 900 + 4 +
    // 5 = 909; one 700 high goes to y = 0 and needs 700 + 20 + 5 = 725. The last form has the size
    // of the first, but its start at y = 459 sends it to the top edge, and the client stays as it
    // was.
    const Case cases[] = {
        {"fits: centred", QRect(10, 10, 200, 100), QRect((796 - 200) / 2 - 1, (580 - 100 - 1) / 2 - 1, 200, 100),
         QSize(800, 600)},
        {"odd sizes truncate", QRect(0, 0, 201, 101), QRect((796 - 201) / 2 - 1, (580 - 101 - 1) / 2 - 1, 201, 101),
         QSize(800, 600)},
        {"too wide: left edge, client widened", QRect(50, 10, 900, 100), QRect(0, (580 - 100 - 1) / 2 - 1, 900, 100),
         QSize(909, 600)},
        {"too tall: top edge, client heightened", QRect(10, 50, 200, 700), QRect((796 - 200) / 2 - 1, 0, 200, 700),
         QSize(800, 725)},
        {"reaching the status bar counts as too tall", QRect(10, 459, 200, 100),
         QRect((796 - 200) / 2 - 1, 0, 200, 100), QSize(800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RoomPlacement placement = PlaceNewRecordWindow(c.form, frame);
        EXPECT_EQ(placement.form, c.placed);
        EXPECT_EQ(placement.client, c.client);
    }
}

TEST_F(MainWindowTest, record_windows_are_found_through_the_windows_menu_and_placed_when_opened)
{
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    auto *first = new ShellTestRecordWindow(*m_main, QStringLiteral("First"));
    first->ShowRecordMDIChild(11);
    QMdiSubWindow *firstWindow = m_main->MdiArea()->subWindowList().value(0);
    ASSERT_NE(firstWindow, nullptr);
    // Moved to a place of its own, so that an unwanted placement would show as a changed geometry.
    firstWindow->move(30, 40);
    const QRect firstPlace = firstWindow->geometry();
    m_main->MakeRoomFor(first);
    EXPECT_EQ(firstWindow->geometry(), firstPlace) << "the first window keeps its own position";

    auto *second = new ShellTestRecordWindow(*m_main, QStringLiteral("Second"));
    second->ShowRecordMDIChild(12);
    // The record window sits inside a QMdiSubWindow, and it is this outer window that is moved.
    auto *secondWindow = qobject_cast<QMdiSubWindow *>(second->parentWidget());
    ASSERT_NE(secondWindow, nullptr);
    // With the first window active, MakeRoomFor has to place the window it is given, not the
    // active one.
    m_main->MdiArea()->setActiveSubWindow(firstWindow);
    // Layout and expected place are worked out beforehand, because MakeRoomFor may change what
    // they are computed from.
    const MainFrameLayout frame = m_main->FrameLayout();
    const RoomPlacement expected = PlaceNewRecordWindow(secondWindow->geometry(), frame);
    m_main->MakeRoomFor(second);
    EXPECT_EQ(secondWindow->geometry(), expected.form);

    EXPECT_EQ(m_main->GetForm("ShellTestRecordWindow", 12), second);
    // The name of a base class matches as well as the window's own class, so a search can be as
    // broad as all record windows.
    EXPECT_EQ(m_main->GetForm("TfmBaseTransactionRecord", 11), first);
    EXPECT_EQ(m_main->GetForm("ShellTestRecordWindow", 13), nullptr);
    EXPECT_EQ(m_main->GetForm("TfmRescard", 11), nullptr) << "the class must match too";

    // A profile that is not open: the message does nothing.
    MainMessageEvent message(MainMessage::BringProfileToFront, 11);
    QCoreApplication::sendEvent(m_main.get(), &message);
    EXPECT_EQ(m_main->MdiArea()->activeSubWindow(), firstWindow);
}

TEST_F(MainWindowTest, a_profile_has_a_traveler_open_while_a_traveler_window_of_it_is_listed)
{
    // No database here: the window's lists stay empty.
    TfmTravelerDSP::SetSourcesProvider({});
    auto *traveler = new TfmTravelerDSP(m_main->MdiArea(), m_main->WindowsMenu());
    // The traveler is linked under the number 32 but belongs to profile 31. The search goes by
    // this property, so 31 is reported as having a traveler open and 32 is not.
    traveler->setProperty("ParentProfileNo", 31);
    traveler->LinkMenuItem(m_main->WindowsMenu(), QStringLiteral("Traveler: Lee/Ann"), 32);
    auto *other = new ShellTestRecordWindow(*m_main, QStringLiteral("Profile"));
    other->setProperty("ParentProfileNo", 32);
    other->ShowRecordMDIChild(32);
    EXPECT_TRUE(m_main->ProfileHasTravelerOpen(31));
    EXPECT_FALSE(m_main->ProfileHasTravelerOpen(32)) << "only traveler windows count";
    // Deleting the window also takes it out of the search, with no separate step to unregister it.
    delete traveler;
    EXPECT_FALSE(m_main->ProfileHasTravelerOpen(31));
}

TEST_F(MainWindowTest, the_attachment_check_asks_each_watching_window_in_windows_menu_order)
{
    QStringList checks;
    auto *profile = new ShellTestWatchingWindow(*m_main, QStringLiteral("Profile"), checks);
    profile->ShowRecordMDIChild(21);
    // Opened between the two watching windows but without the AttachmentWatchingWindow interface,
    // so the check has to pass over it.
    auto *plain = new ShellTestRecordWindow(*m_main, QStringLiteral("Plain"));
    plain->ShowRecordMDIChild(22);
    auto *rescard = new ShellTestWatchingWindow(*m_main, QStringLiteral("Res card"), checks);
    rescard->ShowRecordMDIChild(23);
    m_main->CheckAttachmentsChanged();
    EXPECT_EQ(checks, (QStringList{"Profile", "Res card"}));
    // Emptied so that the last check sees only what the activation causes.
    checks.clear();
    // Without a database connection showing and activating check nothing.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_main.get(), &activate);
    EXPECT_TRUE(checks.isEmpty());
}

TEST(AppServerVersionTest, older_servers_are_refused_comparing_the_parts_as_numbers)
{
    struct Case
    {
        const char *version;
        bool accepted;
    };
    const Case cases[] = {
        {"4.05.00.030", true}, {"4.05.00.029", false}, {"4.10.00.000", true},
        {"10.00.00.000", true}, {"3.99.99.999", false}, {"4.5", false}, {"4.5.0.31", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        const QString version = QString::fromLatin1(c.version);
        if (c.accepted) {
            EXPECT_NO_THROW(TfmMain::CheckAppServerVersion(version));
        } else {
            // The message repeats the version exactly as the server gave it, without padding its
            // parts.
            EXPECT_EQ(failureOf<Exception>([&] { TfmMain::CheckAppServerVersion(version); }),
                      QStringLiteral("Wrong App Server Version (%1): Must Be 4.05.00.030 Or Higher").arg(version));
        }
    }
}

namespace {

// Notes the windows the window system marks blocked by a modal dialog.
class BlockWatcher : public QObject
{
public:
    QStringList blocked;

protected:
    // Qt sends WindowBlocked to a window when a modal dialog shuts it off from input. Returning
    // false lets the event go on to the window, so watching changes nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked << watched->objectName();
        return false;
    }
};

} // namespace

TEST_F(MainWindowTest, the_debug_window_stays_usable_while_a_dialog_of_the_main_window_is_open)
{
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    ShowDebugWindow();
    TFmDebugWindow *debug = DebugWindow();
    ASSERT_NE(debug, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debug));
    // The watcher records object names, so the debug window needs one that differs from the main
    // window's "TfmMain".
    debug->setObjectName(QStringLiteral("debug"));
    BlockWatcher watcher;
    debug->installEventFilter(&watcher);
    m_main->installEventFilter(&watcher);

    QDialog dialog(m_main.get());
    Qt::WindowModality modality = Qt::NonModal;
    bool debugEnabled = false;
    // Read inside the dialog's own event loop, as exec() blocks the test and the dialog is modal
    // only while it runs.
    QTimer::singleShot(0, &dialog, [&] {
        modality = dialog.windowModality();
        debugEnabled = debug->isEnabled() && debug->Memo1()->isEnabled();
        dialog.accept();
    });
    QTimer::singleShot(10000, &dialog, &QDialog::reject); // guard only
    dialog.exec();
    // A window-modal dialog blocks its parent windows, here the main window, and leaves an
    // unrelated top-level window usable. An application-modal one would block the debug window
    // too.
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_TRUE(debugEnabled);
    EXPECT_EQ(watcher.blocked, QStringList{QStringLiteral("TfmMain")}) << "the main window only";
    // The debug window belongs to the process and not to this fixture, so the test has to free it
    // itself.
    FreeDebugWindow();
}

TEST_F(MainWindowTest, help_items_work_logged_out_and_open_the_configured_addresses)
{
    QList<QUrl> opened;
    // The addresses are collected here instead of being opened.
    m_main->SetUrlOpener([&](const QUrl &address) { opened << address; });
    for (const char *item : {"Contents1", "ReleaseNotes1"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(enabled(item));
        m_main->MenuItem(QString::fromLatin1(item))->trigger();
    }
    ASSERT_EQ(opened.size(), 2);
    // Only parts of each address are compared, as the rest depends on the configuration. The
    // entries follow the order of the triggers: contents first, release notes second.
    EXPECT_TRUE(opened.at(0).toString().endsWith(QStringLiteral("/index.html"))) << opened.at(0).toString().toStdString();
    EXPECT_TRUE(opened.at(0).toString().contains(QStringLiteral("/KSW"))) << opened.at(0).toString().toStdString();
    EXPECT_TRUE(opened.at(1).toString().contains(QStringLiteral("velorlibrary/documentation/releasenotes/KSW")))
        << opened.at(1).toString().toStdString();
}

TEST(MainCommandTableTest, items_run_their_action_in_any_case_and_only_while_available)
{
    MainCommandTable table;
    int runs = 0;
    bool available = false;
    // The third argument is asked on each use, not once at registration, so changing `available`
    // later takes effect. Exit1 below is registered without it and can be run at any time.
    table.Register(QStringLiteral("UserList1"), [&] { ++runs; }, [&] { return available; });
    table.Register(QStringLiteral("Exit1"), [&] { runs += 10; });
    // Has() answers false for an item that is registered but not available at the moment, the same
    // as for an unknown name.
    EXPECT_FALSE(table.Has(QStringLiteral("userlist1")));
    EXPECT_FALSE(table.Run(QStringLiteral("UserList1")));
    available = true;
    EXPECT_TRUE(table.Run(QStringLiteral("USERLIST1")));
    EXPECT_TRUE(table.Run(QStringLiteral("exit1")));
    EXPECT_FALSE(table.Run(QStringLiteral("Reports1")));
    // The amounts show which actions ran: 1 from UserList1 and 10 from Exit1. The refused first
    // call and the unknown Reports1 added nothing.
    EXPECT_EQ(runs, 11);
}

#include "tfmmain_test.moc"
