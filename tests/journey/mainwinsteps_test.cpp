// The main window's own commands: every menu item the administrator can choose opens what it names and
// closes again, and the items whose windows the program does not have yet stay disabled.

#include "agentsday.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <map>

using namespace journey;

namespace {

// The commands that stay disabled until the program has their window: the open issue that brings each, and
// the window it waits for.
const std::map<QString, QString> &waitingCommands()
{
    static const std::map<QString, QString> waiting{
        // Reports: activities, res cards, inventory
        {QStringLiteral("Detail1"),
         QStringLiteral("#233: the activity report dialog (TfmActivityDialog) before the detail report there is")},
    };
    return waiting;
}

// Items the walk leaves alone: they end the session, or hand an address to the desktop's browser.
bool leftAlone(const QString &item)
{
    static const QStringList items{QStringLiteral("Login1"), QStringLiteral("LogOut1"), QStringLiteral("Exit1"),
                                   QStringLiteral("Contents1"), QStringLiteral("ReleaseNotes1")};
    return items.contains(item, Qt::CaseInsensitive);
}

// A caption made of a bare column name (PROFILE_LINKNO) rather than words.
bool bareColumnName(const QString &caption)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$"));
    return bare.match(caption.trimmed()).hasMatch();
}

// The captions of the grids and lists `window` shows that are empty or bare column names.
QStringList uncaptionedColumns(const QWidget *window)
{
    QStringList found;
    const auto look = [&](const QAbstractItemView *view, const QHeaderView *header) {
        if (!view->isVisibleTo(window) || !header || header->isHidden() || !view->model())
            return;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
            if (caption.trimmed().isEmpty() || bareColumnName(caption))
                found << view->objectName() + QStringLiteral(":") + QString::number(column) + QStringLiteral("=")
                             + caption;
        }
    };
    for (const QTableView *table : window->findChildren<QTableView *>())
        look(table, table->horizontalHeader());
    for (const QTreeView *tree : window->findChildren<QTreeView *>())
        look(tree, tree->isHeaderHidden() ? nullptr : tree->header());
    return found;
}

/*
 * Runs `act` (choosing a menu item) and closes what it opens as a user does: each modal dialog in turn
 * with Escape (a message box with its default button), each new record window with its frame's close.
 * Answers the object names of what showed, with the grid columns shown without a caption.
 */
struct Opened
{
    QStringList windows;
    QStringList uncaptioned;
};

Opened actAndCloseWhatOpens(QMainWindow &main, const std::function<void()> &act)
{
    Opened opened;
    QMdiArea *workspace = main.findChild<QMdiArea *>();
    QList<QMdiSubWindow *> before = workspace->subWindowList();
    QList<QWidget *> shownBefore;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shownBefore << window;
    QTimer closer;
    closer.setInterval(20);
    QPointer<QWidget> last;
    int ticksOnSame = 0;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog != last) {
            last = dialog;
            ticksOnSame = 0;
            opened.windows << dialog->objectName();
            opened.uncaptioned << uncaptionedColumns(dialog);
        }
        // A message box is answered, and kept, by the day's Messages.
        if (qobject_cast<QMessageBox *>(dialog))
            return;
        // Escape, as a user leaves a dialog; one that asks first gets its question answered the next tick.
        if (ticksOnSame++ % 10 == 0)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (ticksOnSame > 50)
            static_cast<QDialog *>(dialog)->reject();
    });
    closer.start();
    act();
    settle();
    closer.stop();
    for (QMdiSubWindow *window : workspace->subWindowList()) {
        if (before.contains(window) || window->objectName() == QLatin1String("fmManagerWindow"))
            continue;
        opened.windows << (window->widget() ? window->widget()->objectName() : window->objectName());
        opened.uncaptioned << uncaptionedColumns(window);
        closer.start();
        window->close();
        settle();
        closer.stop();
    }
    // A window of its own beside the main window (the alarm window): it closes as the user closes it. A window
    // freed as it closes takes its own pop-up menus with it, which are top-level widgets of the list too.
    QList<QPointer<QWidget>> topLevel;
    for (QWidget *window : QApplication::topLevelWidgets())
        topLevel << window;
    for (const QPointer<QWidget> &window : std::as_const(topLevel)) {
        if (!window)
            continue;
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || shownBefore.contains(window) || window == &main
            || (type != Qt::Window && type != Qt::Dialog) || window->isModal())
            continue;
        opened.windows << window->objectName();
        opened.uncaptioned << uncaptionedColumns(window);
        window->close();
        settle();
    }
    return opened;
}

// The captions from the menu bar to `item`, for the messages.
QString menuPath(const QAction *item)
{
    QStringList path{item->text().remove(u'&')};
    for (const QObject *up = item->parent(); up; up = up->parent())
        if (const auto *menu = qobject_cast<const QMenu *>(up); menu && menu->menuAction())
            path.prepend(menu->title().remove(u'&'));
    return path.join(QStringLiteral(" > "));
}

} // namespace

// The administrator walks every menu: each command she can choose opens its window or says why it cannot
// run now, and everything closes again; a command the program has no window for yet stays disabled.
TEST_F(Journey, every_menu_command_acts_or_waits_for_its_window)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    QStringList disabled;
    int acted = 0;
    for (QAction *item : menuCommands(*day.main)) {
        if (item->menu() || item->isSeparator())
            continue;
        const QString name = item->objectName();
        const bool waiting = waitingCommands().count(name) > 0;
        SCOPED_TRACE(menuPath(item).toStdString());
        if (!item->isEnabled()) {
            if (item->isVisible()) {
                EXPECT_TRUE(waiting) << name.toStdString() << " is disabled for the administrator";
            }
            continue;
        }
        EXPECT_FALSE(waiting) << name.toStdString() << " acts now: take it off the waiting list";
        if (!item->isVisible() || leftAlone(name))
            continue;
        day.messages.clear();
        const Opened opened = actAndCloseWhatOpens(*day.main, [item] { item->trigger(); });
        ++acted;
        // It acts: a window, a message, or a change in place (a selection, the buttons, the manager in front).
        static const QStringList inPlace{QStringLiteral("InvertAll1"), QStringLiteral("SelectAll1"),
                                         QStringLiteral("UnselectAll1"), QStringLiteral("BigButtons1"),
                                         QStringLiteral("SmallButtons1"), QStringLiteral("Profile1"),
                                         QStringLiteral("Activity1"), QStringLiteral("ResCard1"),
                                         QStringLiteral("InternetManager1"), QStringLiteral("Dashboard1"),
                                         QStringLiteral("InventoryManager1")};
        EXPECT_TRUE(!opened.windows.isEmpty() || !day.messages.seen().isEmpty() || inPlace.contains(name))
            << name.toStdString() << " did nothing";
        EXPECT_EQ(opened.uncaptioned, QStringList()) << name.toStdString() << " shows " << opened.windows.join(u',').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name.toStdString() << " left a dialog open";
    }
    EXPECT_GT(acted, 20) << "the administrator's commands were chosen";
    // The program still works after the walk: the client is found as before.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Profile Manager")});
    QWidget *profiles = profileManager();
    ASSERT_NE(profiles, nullptr);
    EXPECT_GE(findClientInLevel1(profiles), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
