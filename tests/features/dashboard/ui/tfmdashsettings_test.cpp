/*
 * Drives the bulletin settings form the way a user would and checks the result in the DASHSETTINGS
 * table. The usual path is open() for a fresh form, type() for key strokes, a click on OK or
 * Cancel, then stored(), rowCount() or storedKey() to read back what reached the database.
 * Messages are collected in m_messages, whose preset answer replies to the closing question. Modal
 * windows block the calling code, so answerNextInput() and whenFormShown() must be armed before
 * the call that opens the window. The last test goes through the registered menu opener instead
 * and counts refresh events on a stand-alone main window.
 */
#include "features/dashboard/ui/tfmdashsettings.h"

#include "features/dashboard/ui/dashboardwindowsregistration.h"
#include "features/dashboard/ui/tfrdashviews.h"
#include "client/tkscache.h"
#include "ui/mainwindowopeners.h"
#include "ui/recordingmessagepresenter.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Matches either the visible caption or the object name, so a test can ask for "Bold" as well as
// "actHyperlink". The first match in tool bar order wins, and null means that neither text was
// found.
QAction *toolAction(QToolBar *bar, const QString &caption)
{
    for (QAction *action : bar->actions())
        if (action->text() == caption || action->objectName() == caption)
            return action;
    return nullptr;
}

// Answers the next input dialog with `text`, as a user types it and presses OK.
void answerNextInput(const QString &text)
{
    // Must be called before the dialog opens: the dialog's own event loop keeps this timer ticking
    // while the test code is blocked. Owned by the application, the timer outlives this function.
    auto *watch = new QTimer(qApp);
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, text] {
        auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // No dialog is up yet, so the timer keeps running and looks again 10 ms later.
        if (!input)
            return;
        input->setTextValue(text);
        input->accept();
        // A plain delete would destroy the timer inside its own timeout signal, together with the
        // lambda that is running.
        watch->deleteLater();
    });
    watch->start();
}

// Runs `act` on the dashboard settings form once it is shown modally.
void whenFormShown(std::function<void(TfmDashSettings &)> act)
{
    auto *watch = new QTimer(qApp);
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, act] {
        auto *form = qobject_cast<TfmDashSettings *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        // The timer is merely marked for deletion here, so the captured act is still alive for the
        // call below, which may close the form.
        watch->deleteLater();
        act(*form);
    });
    watch->start();
}

// Counts the dashboard refreshes asked of the window it watches.
class RefreshCounter : public QObject
{
public:
    int count = 0;

protected:
    // Counts by event type and then passes the event on, so the watched window still handles it as
    // usual. Posted events are counted when they are delivered, not when they are posted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Type(3030))
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TfmDashSettingsTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("DASHSETTINGS")});
    }

    void TearDown() override
    {
        // The form was built on the connection of m_factory, so it goes before the base fixture
        // takes the session down.
        m_form.reset();
        CacheSessionFixture::TearDown();
    }

    // Replaces the previous form, so a reference from an earlier call is dead afterwards.
    // Questions and errors start empty for each form, while m_messages.shown keeps growing over
    // the whole test; comparing it with an empty list therefore covers all forms opened so far.
    TfmDashSettings &open(bool syncCopy = false)
    {
        m_messages.questions.clear();
        m_messages.errors.clear();
        m_form = std::make_unique<TfmDashSettings>(m_factory->dmDBConnection(), syncCopy);
        m_form->show();
        // Key strokes and focus need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        return *m_form;
    }

    // Appends at the end whatever the caret position was: "Old" followed by " and new" gives "Old
    // and new". The text goes in as key presses rather than through setText, so a read-only editor
    // ignores it as it would for a user.
    static void type(TfmDashSettings &form, const QString &text)
    {
        form.wpDoc->setFocus();
        form.wpDoc->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.wpDoc, text);
    }

    // Counts the rows of all agencies, so an insert under a wrong agency number would show up too.
    static int rowCount() { return value(QStringLiteral("select count(*) from DASHSETTINGS")).toInt(); }
    static QString stored()
    {
        return value(QStringLiteral("select AGENCYBULLETIN from DASHSETTINGS where AGENCY_LINKNO = 1")).toString();
    }
    // Has no agency condition and so needs a table with a single row; the callers check rowCount()
    // first.
    static qint64 storedKey() { return value(QStringLiteral("select DASHSETTINGSNO from DASHSETTINGS")).toLongLong(); }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmDashSettings> m_form;
};

TEST_F(TfmDashSettingsTest, the_first_save_inserts_the_row_and_later_saves_update_it_with_the_formatting)
{
    TfmDashSettings &first = open();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Dashboard Settings"));
    EXPECT_EQ(first.pcSettings->count(), 1);
    EXPECT_EQ(first.pcSettings->tabText(0), QStringLiteral("Agency Bulletin"));
    EXPECT_EQ(first.wpDoc->toPlainText(), QString());
    type(first, QStringLiteral("Cruise seminar Friday"));
    // "Friday" bold through the tool bar.
    QTextCursor word = first.wpDoc->textCursor();
    // After typing, the caret stands behind "Friday". Going to the start of the word and then to
    // its end with the anchor kept selects those six letters.
    word.movePosition(QTextCursor::StartOfWord);
    word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection reaches the editor, and with it the Bold
    // action, through this call alone.
    first.wpDoc->setTextCursor(word);
    toolAction(first.tbDoc, QStringLiteral("Bold"))->trigger();
    saveScreenshot(&first, QStringLiteral("dashboard-settings"));
    first.bOK->click();
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(first.SettingsChanged());
    EXPECT_EQ(m_messages.shown, QStringList());
    ASSERT_EQ(rowCount(), 1);
    // Kept to tell an update from a delete and insert: after the second save there must be one row
    // and it must still have this key.
    const qint64 key = storedKey();
    EXPECT_GT(key, 0);
    // The bold span opens directly before "Friday", which shows that the words typed earlier
    // stayed outside it.
    EXPECT_TRUE(stored().contains(QLatin1String("font-weight:700;\">Friday</span>"))) << stored().toStdString();
    EXPECT_FALSE(value(QStringLiteral("select MODIFYDATETIME from DASHSETTINGS")).isNull());

    TfmDashSettings &second = open();
    EXPECT_EQ(second.wpDoc->toPlainText(), QStringLiteral("Cruise seminar Friday"));
    EXPECT_FALSE(second.SettingsChanged()) << "reading the bulletin is no edit";
    type(second, QStringLiteral(" at noon"));
    second.bOK->click();
    EXPECT_FALSE(second.isVisible());
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(storedKey(), key);
    // Typed at the end, the words take the bold of the word before them.
    EXPECT_TRUE(stored().contains(QLatin1String(">Friday at noon</span>"))) << stored().toStdString();
}

TEST_F(TfmDashSettingsTest, a_www_link_is_saved_with_http_and_the_dashboard_shows_the_saved_bulletin)
{
    TfmDashSettings &form = open();
    type(form, QStringLiteral("Our site: "));
    // Armed before the trigger below, which does not return until the input dialog is closed.
    answerNextInput(QStringLiteral("www.example.com"));
    QAction *hyperlink = toolAction(form.tbDocCommands, QStringLiteral("actHyperlink"));
    ASSERT_NE(hyperlink, nullptr);
    hyperlink->trigger();
    EXPECT_TRUE(hyperlink->isChecked()) << "the caret stands in the new link";
    form.bOK->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_TRUE(stored().contains(QLatin1String("<a href=\"http://www.example.com\">"))) << stored().toStdString();
    EXPECT_FALSE(stored().contains(QLatin1String("href=\"www."))) << stored().toStdString();

    TfrDashViews dashboard;
    dashboard.SetConnection(m_factory->dmDBConnection());
    dashboard.RebuildTree();
    EXPECT_EQ(dashboard.wbBulletin()->toPlainText(), QStringLiteral("Our site: www.example.com"));
    EXPECT_TRUE(dashboard.wbBulletin()->toHtml().contains(QLatin1String("http://www.example.com")));
}

TEST_F(TfmDashSettingsTest, opening_and_closing_without_typing_writes_nothing_and_asks_nothing)
{
    // The fixed modification time serves as a tripwire: a save that rewrote the same text would
    // still change it.
    run(QStringLiteral("insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, AGENCY_LINKNO) "
                       "values (7, '<p>Staff meeting</p>', '2026-03-01 09:30:00', 1)"));
    const struct
    {
        const char *what;
        std::function<void(TfmDashSettings &)> close;
    } cases[] = {
        {"Cancel", [](TfmDashSettings &form) { form.bCancel->click(); }},
        {"Escape", [](TfmDashSettings &form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        {"OK", [](TfmDashSettings &form) { form.bOK->click(); }},
    };
    // The row is not restored between the cases, since each of them has to leave it as it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TfmDashSettings &form = open();
        EXPECT_EQ(form.wpDoc->toPlainText(), QStringLiteral("Staff meeting"));
        c.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.SettingsChanged());
        EXPECT_EQ(m_messages.shown, QStringList());
        EXPECT_EQ(stored(), QStringLiteral("<p>Staff meeting</p>"));
        EXPECT_EQ(value(QStringLiteral("select MODIFYDATETIME from DASHSETTINGS")).toDateTime(),
                  QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    }
}

TEST_F(TfmDashSettingsTest, closing_an_edited_bulletin_asks_and_each_answer_does_its_part)
{
    const struct
    {
        const char *what;
        QMessageBox::StandardButton answer;
        bool stillOpen;
        int rows;
    } cases[] = {
        {"Cancel keeps the form with the text", QMessageBox::Cancel, true, 0},
        {"No closes unsaved, still counted as changed", QMessageBox::No, false, 0},
        {"Yes saves and closes", QMessageBox::Yes, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty table at the start of each case makes the expected row count plain: 1 after
        // Yes, 0 after the other two answers.
        run(QStringLiteral("delete from DASHSETTINGS"));
        TfmDashSettings &form = open();
        type(form, QStringLiteral("Office closed Monday"));
        m_messages.answer = c.answer;
        form.bCancel->click();
        EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Save changes before closing?")});
        EXPECT_EQ(form.isVisible(), c.stillOpen);
        // Holds for all three answers, even for No, where the typed text is thrown away.
        EXPECT_TRUE(form.SettingsChanged());
        EXPECT_EQ(rowCount(), c.rows);
        if (c.stillOpen) {
            EXPECT_EQ(form.wpDoc->toPlainText(), QStringLiteral("Office closed Monday"));
        }
        if (c.rows > 0) {
            EXPECT_TRUE(stored().contains(QLatin1String("Office closed Monday"))) << stored().toStdString();
        }
    }
}

TEST_F(TfmDashSettingsTest, a_failed_save_says_why_and_keeps_the_form_open_with_the_edits)
{
    run(QStringLiteral("insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, AGENCY_LINKNO) "
                       "values (7, '<p>Old</p>', '2026-03-01 09:30:00', 1)"));
    TfmDashSettings &form = open();
    // Meanwhile the row stops being the agency's: the update finds nothing to write.
    run(QStringLiteral("update DASHSETTINGS set AGENCY_LINKNO = 2"));
    type(form, QStringLiteral(" and new"));
    form.bOK->click();
    // Stops the test when no error was recorded, because first() below needs a non-empty list.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QLatin1String("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().contains(QLatin1String("Error Updating record")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.wpDoc->toPlainText(), QStringLiteral("Old and new"));
    // Reads without the agency condition, because stored() looks for agency 1 and the row now
    // belongs to agency 2.
    EXPECT_EQ(value(QStringLiteral("select AGENCYBULLETIN from DASHSETTINGS")).toString(), QStringLiteral("<p>Old</p>"));
}

TEST_F(TfmDashSettingsTest, on_a_synchronised_copy_the_bulletin_is_shown_and_nothing_can_be_saved)
{
    run(QStringLiteral("insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, AGENCY_LINKNO) "
                       "values (7, '<p>Read me</p>', '2026-03-01 09:30:00', 1)"));
    TfmDashSettings &form = open(true);
    EXPECT_EQ(form.wpDoc->toPlainText(), QStringLiteral("Read me"));
    EXPECT_TRUE(form.wpDoc->isReadOnly());
    EXPECT_FALSE(form.tbDoc->isEnabled());
    EXPECT_FALSE(form.tbDocCommands->isEnabled());
    EXPECT_FALSE(form.bOK->isEnabled());
    // The read-only editor drops these keys, so Cancel finds nothing changed and closes without a
    // question.
    type(form, QStringLiteral("typed"));
    form.bCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.SettingsChanged());
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(stored(), QStringLiteral("<p>Read me</p>"));
}

TEST_F(TfmDashSettingsTest, the_menu_item_opens_the_form_and_a_changed_bulletin_asks_the_main_window_to_refresh)
{
    // Fills the opener table, so it has to come before the lookup by menu item name.
    RegisterDashboardWindows();
    // This local name hides the fixture's open(); the form is created by the opener and m_form
    // stays empty.
    const MainWindowOpeners::Opener open = MainWindowOpeners::OpenerFor(QStringLiteral("DashboardSettings1"));
    ASSERT_TRUE(open);
    std::unique_ptr<TKSCache> cache = makeCache();
    const struct
    {
        const char *what;
        std::function<void(TfmDashSettings &)> act;
        int refreshes;
        int rows;
    } cases[] = {
        {"closed untouched", [](TfmDashSettings &form) { form.bCancel->click(); }, 0, 0},
        {"typed and left with No", [this](TfmDashSettings &form) {
             type(form, QStringLiteral("Draft"));
             m_messages.answer = QMessageBox::No;
             form.bCancel->click();
         }, 1, 0},
        {"typed and saved", [](TfmDashSettings &form) {
             type(form, QStringLiteral("Saved news"));
             form.bOK->click();
         }, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Window and counter are new for each case, so refreshes do not add up. The rows do, as
        // the table is not emptied in between: 0, 0, then 1 after the save.
        QWidget mainWindow;
        RefreshCounter refreshes;
        mainWindow.installEventFilter(&refreshes);
        // The opener returns once the form is closed, so the action has to be waiting before it is
        // called.
        whenFormShown(c.act);
        open(&mainWindow, *cache);
        // Delivers a refresh request that is still queued for the window; without this the counter
        // could be read too early.
        QCoreApplication::sendPostedEvents(&mainWindow);
        EXPECT_EQ(refreshes.count, c.refreshes);
        EXPECT_EQ(rowCount(), c.rows);
    }
}
