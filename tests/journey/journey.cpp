/*
 * Drives the desktop program from within its own process: it finds widgets in Qt's widget tree,
 * sends them key, mouse and signal events, and reads results from the screen, the database, the
 * settings file and the folder of shown documents. useHome points the process environment at the
 * journey's folder, so it has to run before the program reads its paths. A modal dialog blocks the
 * call that opened it, so timers running in the dialog's own event loop answer it, and they must
 * be set up before the action that opens it. Waiting goes through waitUntil, which keeps events
 * flowing. Problems are recorded as test failures; logIn and main also throw when there is no
 * window to return.
 */
#include "journey.h"

#include "screenfit.h"

#include "data/databasecreator.h"
#include "data/taliasfile.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "shell/demodatabase.h"
#include "shell/desktopprogram.h"

#include "common/shownmoney.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QListWidget>
#include <QLocale>
#include <functional>
#include <algorithm>
#include <QMainWindow>

namespace journey {

namespace {

// The alias an agency's workstations name the shared database by.
const QString ServerAlias = QStringLiteral("Agency");

// An empty variable counts as unset and gives kv-journey under the temporary folder. The path is
// worked out on each call, so callers share no stored state.
QString homeFolder()
{
    const QString folder = qEnvironmentVariable("KV_JOURNEY_HOME");
    return folder.isEmpty() ? QDir::temp().filePath(QStringLiteral("kv-journey")) : folder;
}

// The folder of this path is created through the local file system, and the same path follows the
// host name in the server's connection string, so both sides must see the folder under one name.
QString serverDatabaseFile()
{
    return QDir(homeFolder()).filePath(QStringLiteral("server/agency.fdb"));
}

// Server runs replace the password alone; the other options stay as the default login gives them.
FbConnectOptions databaseLogin()
{
    FbConnectOptions options = DatabaseCreator::defaultLogin();
    if (onServer())
        options.password = qEnvironmentVariable("KV_FIREBIRD_SERVER_PASSWORD");
    return options;
}

// The journey's own database, also for a step that reads or writes it before its day starts: the program's
// default database lies under the home folder only once the home is in use.
QString databaseToCheck()
{
    // useHome sets this variable, so a match means the home is already in use in this process.
    // Passing false keeps the data that earlier steps left.
    if (qEnvironmentVariable("XDG_DATA_HOME") != homeFolder() + QStringLiteral("/data"))
        useHome(false);
    return onServer() ? loginDatabase() : DefaultDatabasePath();
}

// Every '&' goes, not just the shortcut mark: "&File" becomes "File", and "Save && Close" becomes
// "Save  Close" with two spaces. Callers compare the result exactly.
QString withoutAmpersand(QString caption)
{
    return caption.remove(u'&').trimmed();
}

// The agency's administrator made the shared database on the server before any workstation used it, and
// set the workstation up with an alias naming it.
void makeServerDatabase()
{
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(QFileInfo(serverDatabaseFile()).path());
    DatabaseCreator(databaseLogin()).create(loginDatabase());
    // answerLogin later looks for this alias in the login dialog's list.
    TAliasFile(true, adtIB).AddAlias(ServerAlias, loginDatabase(), true, DefaultAliasPort);
}

void writeExecutable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "Cannot write " << path.toStdString();
    file.write(text);
    file.close();
    // Set after the text is written and closed; the owner may then read, write and run the file,
    // and nobody else gets access.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The user's desktop opens a PDF with its viewer, chosen as the desktop chooses (xdg-mime and a desktop
// entry); this one keeps a copy of every document it is given under <home>/shown.
void installDocumentViewer(const QString &home)
{
    const QDir folder(home);
    // These folders come first because opening a file for writing does not create missing folders.
    folder.mkpath(QStringLiteral("bin"));
    folder.mkpath(QStringLiteral("shown"));
    folder.mkpath(QStringLiteral("data/applications"));
    const QByteArray shown = QFile::encodeName(folder.filePath(QStringLiteral("shown")));
    // The shown folder is written into the script now, while $1 and the time are filled in at each
    // run. The leading time in seconds and nanoseconds keeps two documents of the same name apart
    // and lets documentsShown sort them by age.
    writeExecutable(folder.filePath(QStringLiteral("bin/journey-viewer")),
                    "#!/bin/sh\ncp \"$1\" \"" + shown + "/$(date +%s%N)-$(basename \"$1\")\"\n");
    writeExecutable(folder.filePath(QStringLiteral("bin/xdg-mime")), "#!/bin/sh\necho journey-viewer.desktop\n");
    // useHome makes <home>/data the XDG data folder, and desktop entries are looked up in its
    // applications folder. The %f in the entry is replaced by the path of the file to open.
    QFile entry(folder.filePath(QStringLiteral("data/applications/journey-viewer.desktop")));
    if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate))
        entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec="
                    + QFile::encodeName(folder.filePath(QStringLiteral("bin/journey-viewer"))) + " %f\n");
    const QByteArray bin = QFile::encodeName(folder.filePath(QStringLiteral("bin")));
    // The folder must come first in PATH so that its xdg-mime is found before the system's.
    // Testing for the prefix keeps PATH from growing when useHome runs more than once in a
    // process.
    if (!qgetenv("PATH").startsWith(bin + ':'))
        qputenv("PATH", bin + ':' + qgetenv("PATH"));
}

} // namespace

// Any value other than exactly "server", including an unset variable, means the local database.
bool onServer()
{
    return qEnvironmentVariable("KV_JOURNEY_DATABASE") == QStringLiteral("server");
}

// Joins host and path with a colon: host "dbhost" and home /tmp/kv-journey give
// "dbhost:/tmp/kv-journey/server/agency.fdb".
QString loginDatabase()
{
    if (!onServer())
        return QString();
    return qEnvironmentVariable("KV_FIREBIRD_SERVER") + u':' + serverDatabaseFile();
}

// The order matters: the old folder is emptied before anything is put in it, and the variables are
// set before makeServerDatabase, so that the code it calls sees the new folders and login. The
// variables hold for the whole process and for the programs it starts.
void useHome(bool fresh)
{
    const QString folder = homeFolder();
    // This also drops the settings, pictures and shown documents of an earlier journey.
    if (fresh)
        QDir(folder).removeRecursively();
    // Creates the home folder itself as well when it is missing.
    QDir(folder).mkpath(QStringLiteral("machine"));
    qputenv("HOME", QFile::encodeName(folder));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder + QStringLiteral("/state")));
    qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(folder + QStringLiteral("/machine")));
    // A value inherited from the calling shell would otherwise reach the program and could change
    // its first start.
    qunsetenv("KV_INITIAL_ADMIN_PASSWORD");
    installDocumentViewer(folder);
    if (onServer()) {
        // The workstation reaches the agency's server as its database owner.
        qputenv("ISC_USER", "SYSDBA");
        // The Firebird client takes ISC_USER and ISC_PASSWORD for connections that name no login
        // of their own.
        qputenv("ISC_PASSWORD", qgetenv("KV_FIREBIRD_SERVER_PASSWORD"));
        if (fresh)
            makeServerDatabase();
    }
}

namespace {

// One watcher serves both functions below, so the failures taken are those of the watcher that was
// started. It is created at the first call, which must come after the QApplication exists, since
// that becomes its owner.
ScreenFit *screenFit()
{
    static ScreenFit *watching = new ScreenFit(qApp);
    return watching;
}

} // namespace

void watchScreenFit()
{
    screenFit()->watch();
}

QStringList takeScreenFitFailures()
{
    return screenFit()->takeFailures();
}

// --- Program -------------------------------------------------------------------------------------------

void answerLogin(QWidget *dialog, const QString &login, const QString &password)
{
    // A local run leaves the alias as the dialog offers it.
    if (onServer()) {
        auto *aliases = child<QComboBox>(dialog, QStringLiteral("cbAlias"));
        // Matching the start accepts a list entry that has more text after the alias.
        const int index = aliases->findText(ServerAlias, Qt::MatchStartsWith);
        if (index < 0)
            ADD_FAILURE() << "The login dialog does not offer the alias " << ServerAlias.toStdString();
        aliases->setCurrentIndex(index);
    }
    typeInto(child<QLineEdit>(dialog, QStringLiteral("edLoginName")), login);
    typeInto(child<QLineEdit>(dialog, QStringLiteral("edPassword")), password);
    click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
}

// Nothing starts here; logIn starts the program once its dialog watches are running.
Program::Program()
    : m_program(std::make_unique<DesktopProgram>())
{
}

Program::~Program()
{
    // The members are destroyed after this body, so the program object still exists while it
    // finishes.
    m_program->finish();
}

QMainWindow &Program::logIn(const QString &login, const QString &password, const QString &newPassword)
{
    // An empty password becomes an empty list, not a list holding one empty string: a new-password
    // dialog is then refused with Escape instead of being filled in with nothing.
    return logIn(login, password, newPassword.isEmpty() ? QStringList() : QStringList{newPassword});
}

QMainWindow &Program::logIn(const QString &login, const QString &password, const QStringList &newPasswords)
{
    // The login dialog is answered once; should it come back, the login failed and the start gives up.
    auto loginShowings = std::make_shared<int>(0);
    // start() shows the login dialog and returns after it has closed, so the answer has to come
    // from a timer that fires in the dialog's event loop. An interval of 0 checks whenever that
    // loop has nothing else to do.
    auto *loginWatch = new QTimer(qApp);
    loginWatch->setInterval(0);
    QObject::connect(loginWatch, &QTimer::timeout, loginWatch, [=] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QStringLiteral("fmLogin") || !dialog->isVisible()
            || dialog->property("journeyAnswered").toBool())
            return;
        // The mark keeps later ticks from answering the same dialog again while it is still
        // visible.
        dialog->setProperty("journeyAnswered", true);
        // The first dialog brings the count to 1 and is answered; a second brings it to 2 and is
        // cancelled, so start() can return instead of asking for ever.
        if (++*loginShowings > 1) {
            click(child<QAbstractButton>(dialog, QStringLiteral("btnCancel")));
            return;
        }
        answerLogin(dialog, login, password);
    });
    loginWatch->start();
    auto *passwordWatch = new QTimer(qApp);
    passwordWatch->setInterval(0);
    // The list is shared because the lambda's own copies are constant, and each showing must use
    // up one password for the next tick to see.
    auto passwordsLeft = std::make_shared<QStringList>(newPasswords);
    QObject::connect(passwordWatch, &QTimer::timeout, passwordWatch, [=, this] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QStringLiteral("fmNewLoginPassword") || !dialog->isVisible()
            || dialog->property("journeyAnswered").toBool())
            return;
        dialog->setProperty("journeyAnswered", true);
        // Taken before anything is typed, so the record holds what the dialog said on opening,
        // also for a showing that is then refused.
        m_newPasswordTexts << dialogTexts(dialog);
        // With the passwords "a" and "b", the first showing gets "a", the second "b", and a third
        // is closed with Escape.
        if (passwordsLeft->isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        const QString chosen = passwordsLeft->takeFirst();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edNewPassword")), chosen);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edConfirmNewPassword")), chosen);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
    });
    passwordWatch->start();

    const bool started = m_program->start();
    // The watches belong to the application and would go on firing; deleting them also drops the
    // connection that uses this object.
    delete loginWatch;
    delete passwordWatch;
    if (!started) {
        ADD_FAILURE() << "The program did not log in as " << login.toStdString();
        // The method returns a reference, so without a window it has nothing to give back and the
        // step must stop here.
        throw std::runtime_error("no main window");
    }
    QMainWindow &window = main();
    // A window that is slow to appear fails the step but is still returned, because main() has
    // already found it.
    if (!QTest::qWaitForWindowExposed(&window))
        ADD_FAILURE() << "The main window did not show";
    return window;
}

QMainWindow &Program::main() const
{
    // The window a user sees: the program's one shown main window.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden main windows are passed over, and the first visible one is taken.
        if (auto *mainWindow = qobject_cast<QMainWindow *>(window); mainWindow && mainWindow->isVisible())
            return *mainWindow;
    }
    ADD_FAILURE() << "No main window shows";
    throw std::runtime_error("no main window");
}

// --- Messages ------------------------------------------------------------------------------------------

Messages::Messages()
    : m_timer(new QTimer(qApp))
{
    m_timer->setInterval(0);
    // The watch also runs inside the event loop of a message box, so a Messages object has to
    // exist before the action that may raise one.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { look(); });
    m_timer->start();
}

Messages::~Messages()
{
    // The timer belongs to the application and its connection uses this object, so it must not
    // outlive it.
    delete m_timer;
}

// Answers are tried in the order they were added, so a more specific text has to be added before a
// shorter one that it contains.
void Messages::answerWith(const QString &textPart, int standardButton)
{
    m_answers.append({textPart, standardButton});
}

// The words a dialog shows: its title and its labels.
QStringList dialogTexts(const QWidget *dialog)
{
    // The title comes first even when it is empty. Labels are tested relative to the dialog, so
    // they count even while the dialog itself is not on screen.
    QStringList texts{dialog->windowTitle()};
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisibleTo(dialog) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

QString dialogText(const QWidget *dialog)
{
    return dialogTexts(dialog).join(QStringLiteral(" | "));
}

void Messages::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box) {
        // With no modal window, or one that is not a dialog, this passes null, which resets the
        // wait for an unanswered dialog.
        rejectForgotten(qobject_cast<QDialog *>(modal));
        return;
    }
    if (!box->isVisible() || box->property("journeySeen").toBool())
        return;
    // Marks the box so that its text is kept once and it is answered once, however many ticks see
    // it.
    box->setProperty("journeySeen", true);
    // Kept before the click, since the click closes the box and lets the program go on.
    m_seen << box->text();
    for (const auto &[part, answer] : m_answers) {
        if (box->text().contains(part)) {
            // An answer whose button the box lacks is passed over. With the answers ("Save", Yes)
            // and ("Save changes", No), the box "Save changes?" gets Yes if it has that button,
            // otherwise No.
            if (QAbstractButton *chosen = box->button(QMessageBox::StandardButton(answer))) {
                chosen->click();
                return;
            }
        }
    }
    // A box without a default button is closed with the result Ok, so it cannot block the step.
    if (QAbstractButton *defaultButton = box->defaultButton())
        defaultButton->click();
    else
        box->done(QMessageBox::Ok);
}

void Messages::rejectForgotten(QDialog *dialog)
{
    // A dialog no step answers would keep the program waiting for ever: after a while it is refused and
    // kept among the messages, so that the step fails and names it.
    if (!dialog || !dialog->isVisible() || dialog == m_attended
        || (!m_attendedName.isEmpty() && dialog->objectName() == m_attendedName)) {
        // Time under an exemption does not count: once a dialog is no longer attended, its wait
        // starts from zero.
        m_waitingDialog.clear();
        return;
    }
    // Each dialog gets its own clock: two in a row that show for 3000 ms each stay under the limit
    // of 4000, though they add up to 6000.
    if (m_waitingDialog != dialog) {
        m_waitingDialog = dialog;
        m_waitingSince.start();
        return;
    }
    if (m_waitingSince.elapsed() < UnansweredDialogMs)
        return;
    m_seen << QStringLiteral("[unanswered dialog] ") + dialogText(dialog);
    // Should the dialog survive the refusal, its clock starts anew and it is reported and refused
    // again after the same delay.
    m_waitingDialog.clear();
    // Refused from the event loop, not from here: a question its closing asks must find this watch free to
    // answer it.
    QTimer::singleShot(0, dialog, &QDialog::reject);
}

// Messages already seen count too, so this returns at once when the text came before the call. To
// wait for a new showing of the same text, call clear() first.
bool Messages::waitFor(const QString &textPart, int timeoutMs)
{
    return waitUntil(
        [&] {
            for (const QString &text : std::as_const(m_seen))
                if (text.contains(textPart))
                    return true;
            return false;
        },
        timeoutMs);
}

// --- acting as a user ------------------------------------------------------------------------------------

QAction *menuItem(const QMainWindow &main, const QStringList &captions)
{
    return menuItem(*main.menuBar(), captions);
}

QAction *menuItem(const QMenuBar &bar, const QStringList &captions)
{
    // Each caption is looked up in one level, and a match with a submenu makes that submenu the
    // next level: for "File", "New" the bar is searched first, then the File menu.
    QList<QAction *> level = bar.actions();
    QAction *found = nullptr;
    for (const QString &caption : captions) {
        found = nullptr;
        for (QAction *action : level) {
            // Hidden items do not match. Disabled ones do, which lets choose report them
            // differently from missing ones.
            if (action->isVisible() && withoutAmpersand(action->text()) == caption) {
                found = action;
                break;
            }
        }
        // One caption that is not found ends the search, even if the earlier ones matched.
        if (!found)
            return nullptr;
        if (found->menu())
            level = found->menu()->actions();
    }
    return found;
}

QList<QAction *> menuCommands(const QMainWindow &main)
{
    QList<QAction *> commands;
    // The lambda calls itself, so it needs a named type and captures itself by reference. Unlike
    // menuItem, the walk also takes hidden and disabled items and separators.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &level) {
        for (QAction *action : level) {
            commands << action;
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    walk(main.menuBar()->actions());
    return commands;
}

void choose(const QMainWindow &main, const QStringList &captions)
{
    choose(*main.menuBar(), captions);
}

void choose(const QMenuBar &bar, const QStringList &captions)
{
    QAction *item = menuItem(bar, captions);
    if (!item) {
        ADD_FAILURE() << "No menu item " << captions.join(QStringLiteral(" > ")).toStdString();
        return;
    }
    if (!item->isEnabled()) {
        ADD_FAILURE() << "The menu item " << captions.join(QStringLiteral(" > ")).toStdString() << " is disabled";
        return;
    }
    // The item's action runs within this call. If it opens a modal dialog, the call comes back
    // after the dialog closes, so register whenDialog beforehand.
    item->trigger();
}

// The condition is tested again and again with events handled in between, so it must be cheap and
// bear repeating. It is also tested before the first wait, so a condition that already holds costs
// no time.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

namespace {

QWidget *shownNow(const QString &objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // A hidden window is skipped together with its parts.
        if (!top->isVisible())
            continue;
        if (top->objectName() == objectName)
            return top;
        for (QWidget *part : top->findChildren<QWidget *>(objectName))
            if (part->isVisible())
                return part;
    }
    return nullptr;
}

} // namespace

QWidget *waitForShown(const QString &objectName, int timeoutMs)
{
    QWidget *found = nullptr;
    // The condition stores its latest find, so after a timeout the result is null and not an
    // earlier widget.
    waitUntil([&] { return (found = shownNow(objectName)) != nullptr; }, timeoutMs);
    return found;
}

bool waitForGone(const QString &objectName, int timeoutMs)
{
    // A window that was never shown counts as gone, so first make sure that it came.
    const bool gone = waitUntil([&] { return shownNow(objectName) == nullptr; }, timeoutMs);
    // What the program queued as the window went (its frame closing, the window behind it coming up) has
    // happened by the time a user looks.
    settle();
    return gone;
}

void settle()
{
    // Handling one event may queue another, so a single pass could stop halfway through a chain.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QAbstractButton *button(const QWidget *parent, const QString &caption)
{
    QAbstractButton *hidden = nullptr;
    for (QAbstractButton *candidate : parent->findChildren<QAbstractButton *>()) {
        if (withoutAmpersand(candidate->text()) != caption)
            continue;
        if (candidate->isVisibleTo(parent->window()))
            return candidate;
        // A hidden match is returned when no visible one exists, so click can name it as hidden
        // instead of reporting no button.
        hidden = candidate;
    }
    return hidden;
}

int rowHolding(const QAbstractItemView *view, const QString &text)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return -1;
    // Goes row by row through the top level of the model. A part of a cell is enough and case
    // counts, so "12" also finds "112"; pass a text that is distinct enough.
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString().contains(text))
                return row;
    return -1;
}

int waitForRow(const QAbstractItemView *view, const QString &text, int timeoutMs)
{
    int row = -1;
    waitUntil([&] { return (row = rowHolding(view, text)) >= 0; }, timeoutMs);
    return row;
}

void clickRow(QAbstractItemView *view, int row)
{
    if (!view || row < 0) {
        ADD_FAILURE() << "No row to click";
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    // A row scrolled out of sight has no place in the viewport to click, so the view scrolls
    // before the rectangle is read. That rectangle is in viewport coordinates, which is why the
    // click goes to the viewport.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void chooseItem(QComboBox *box, const QString &caption)
{
    if (!box) {
        ADD_FAILURE() << "No list to choose \"" << caption.toStdString() << "\" from";
        return;
    }
    // Matches the whole caption, with case.
    const int index = box->findText(caption);
    if (index < 0) {
        ADD_FAILURE() << "The list " << box->objectName().toStdString() << " offers no \"" << caption.toStdString() << "\"";
        return;
    }
    box->setCurrentIndex(index);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so it is sent by hand.
    // It goes out even when the item was already current.
    emit box->activated(index);
}

bool activate(QWidget *window)
{
    // The window system's own test (QWindow::isActive) also holds for a dialog whose owner is active: the
    // keyboard goes to the one window the application calls active.
    if (window->isActiveWindow())
        return true;
    // A window just shown may not be mapped yet and ignore the request: it is asked again until it holds.
    return waitUntil(
        [window] {
            if (!window->isActiveWindow())
                window->activateWindow();
            return window->isActiveWindow();
        },
        5000);
}

void typeInto(QWidget *edit, const QString &text)
{
    if (!edit) {
        ADD_FAILURE() << "No edit to type \"" << text.toStdString() << "\" into";
        return;
    }
    // Visibility is tested relative to the window, which catches a field on a page or panel that
    // is not showing.
    if (!edit->isVisibleTo(edit->window()) || !edit->isEnabled()) {
        ADD_FAILURE() << "The edit " << edit->objectName().toStdString() << " to type \"" << text.toStdString()
                      << "\" into is hidden or disabled";
        return;
    }
    // The user clicks into the field: its window becomes the active one, the field takes the focus.
    if (!activate(edit->window()))
        ADD_FAILURE() << "The window of " << edit->objectName().toStdString() << " did not become active";
    edit->setFocus(Qt::MouseFocusReason);
    // Selecting and deleting before typing means an empty text leaves the field empty.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QAbstractButton *target)
{
    if (!target) {
        ADD_FAILURE() << "No button to click";
        return;
    }
    if (!target->isEnabled() || !target->isVisibleTo(target->window())) {
        ADD_FAILURE() << "The button \"" << target->text().toStdString() << "\" is hidden or disabled";
        return;
    }
    // Handlers run inside this call, and a modal dialog they open holds it until it closes. The
    // button may be gone afterwards, so it is not touched again.
    target->click();
    settle();
}

void chooseTab(QTabWidget *tabs, const QString &caption)
{
    if (!tabs) {
        ADD_FAILURE() << "No tabs to choose \"" << caption.toStdString() << "\" from";
        return;
    }
    for (int i = 0; i < tabs->count(); ++i) {
        // A hidden tab with the same caption is skipped, as the user could not choose it.
        if (withoutAmpersand(tabs->tabText(i)) == caption && tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "No tab \"" << caption.toStdString() << "\"";
}

void pressTab(QWidget *edit)
{
    if (!edit) {
        ADD_FAILURE() << "No field to leave";
        return;
    }
    // The key goes through the field's own handling, so checks made on leaving it run as they
    // would for a user.
    QTest::keyClick(edit, Qt::Key_Tab);
}

void pickProfile(QWidget *edit, const QString &start)
{
    if (!edit) {
        ADD_FAILURE() << "No search edit to type \"" << start.toStdString() << "\" into";
        return;
    }
    typeInto(edit, start);
    // Leaving the field starts the search for the typed text.
    QTest::keyClick(edit, Qt::Key_Tab);
    // More than one match: the matches drop down as a list over the form, and Return takes the first.
    QListWidget *matches = nullptr;
    // The matches are a direct child of the window, while lists deeper down belong to the form and
    // must not receive the Return key.
    for (auto *list : edit->window()->findChildren<QListWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (list->isVisible())
            matches = list;
    // Without a list nothing more is pressed and no failure is recorded, so a step that needs a
    // certain match has to check the field.
    if (matches)
        QTest::keyClick(matches, Qt::Key_Return);
}

void clickDropDown(QWidget *edit)
{
    QToolButton *dropDown = nullptr;
    if (edit)
        for (QToolButton *candidate : edit->findChildren<QToolButton *>())
            if (candidate->isVisibleTo(edit))
                dropDown = candidate;
    if (!dropDown) {
        ADD_FAILURE() << "No drop-down button in the field";
        return;
    }
    // Sends a real press and release, so a button that reacts to the press already responds.
    QTest::mouseClick(dropDown, Qt::LeftButton);
}

void doubleClickRow(QAbstractItemView *view, int row)
{
    if (!view || row < 0) {
        ADD_FAILURE() << "No row to open";
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // A double click is a press and release, then a second press the system reports as a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// A missing list or column comes back as a readable text, so a failed comparison shows the cause.
QString cellOf(const QAbstractItemView *view, int row, const QString &caption)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return QStringLiteral("(no list)");
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == caption)
            return model->index(row, column).data().toString();
    return QStringLiteral("(no column %1)").arg(caption);
}

QString money(const char *english)
{
    return shownMoney(english);
}

QStringList documentsShown()
{
    // Names start with the time of the copy, so sorting by name gives the order of showing. The
    // viewer is a separate process, so a document just opened may be listed only a moment later.
    return QDir(QDir(homeFolder()).filePath(QStringLiteral("shown"))).entryList(QDir::Files, QDir::Name);
}

QString shownDocument(const QString &name)
{
    return QDir(QDir(homeFolder()).filePath(QStringLiteral("shown"))).filePath(name);
}

QString userSettingsFile()
{
    // Lies under the folder that useHome sets as the XDG configuration folder.
    return QDir(homeFolder()).filePath(QStringLiteral("config/kestrovane/registry.json"));
}

QString userSetting(const QString &key, const QString &name)
{
    QFile file(userSettingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<absent>");
    // The file holds a list of keys, each with a path and a list of named values. Content that
    // cannot be parsed yields empty lists and so ends in "<absent>". The file is read anew on each
    // call, so a change shows once the program has written it.
    const QJsonArray keys = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("keys")).toArray();
    for (const QJsonValue &stored : keys) {
        const QJsonObject keyObject = stored.toObject();
        if (keyObject.value(QLatin1String("path")).toString().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        for (const QJsonValue &entry : keyObject.value(QLatin1String("values")).toArray()) {
            const QJsonObject valueObject = entry.toObject();
            if (valueObject.value(QLatin1String("name")).toString().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QJsonValue data = valueObject.value(QLatin1String("data"));
            // Numbers are cut to 32 bits and read as signed: a stored 4294967295 comes back as
            // "-1".
            return data.isString() ? data.toString() : QString::number(static_cast<qint32>(data.toInteger()));
        }
    }
    return QStringLiteral("<absent>");
}

QString documentText(const QWidget *viewer)
{
    const QPdfDocument *document = viewer ? viewer->findChild<QPdfDocument *>() : nullptr;
    if (!document)
        return QStringLiteral("(no document)");
    // A one-page document titled "Receipt" starts with "Receipt, 1 page"; with two pages it is
    // "Receipt, 2 pages".
    QString text = viewer->windowTitle() + QStringLiteral(", %1 page%2").arg(document->pageCount())
                                                .arg(document->pageCount() == 1 ? "" : "s");
    for (int page = 0; page < document->pageCount(); ++page)
        text += u'\n' + const_cast<QPdfDocument *>(document)->getAllText(page).text();
    return text;
}

void whenDialog(const QString &objectName, std::function<void(QWidget *dialog)> act)
{
    // Returns at once and leaves the timer watching, so it is called before the action that opens
    // the dialog.
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, act = std::move(act)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog->objectName() != objectName)
            return;
        // Stopped before act runs, so a later dialog of the same name is left alone. The deletion
        // is deferred because this code runs in the timer's own signal.
        timer->stop();
        timer->deleteLater();
        // Typing and leaving a field reach a dialog once it is the active window, as they reach the user's.
        if (!activate(dialog))
            ADD_FAILURE() << "The dialog " << objectName.toStdString() << " did not become the active window";
        act(dialog);
    });
    timer->start();
}

bool inMenuDialog(const QMainWindow &main, const QStringList &captions, const QString &objectName,
                  const std::function<void(QWidget *dialog)> &act)
{
    bool seen = false;
    // Registered before the menu item is chosen, because choosing it may not return until the
    // dialog has closed.
    whenDialog(objectName, [&](QWidget *dialog) {
        seen = true;
        act(dialog);
    });
    choose(main, captions);
    // The first wait covers a dialog that opens some time after the menu command has returned. If
    // it never comes, the second wait is skipped.
    return waitUntil([&] { return seen; }) && waitForGone(objectName);
}

namespace {

// The opaque dark pixels of a picture: text and lines, not the paper or the background around it.
qsizetype inkOf(const QImage &picture)
{
    // One fixed format lets each line be read as an array of 32-bit pixels.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    qsizetype dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Opaque black has grey 0 and counts; a grey of 128 does not. The alpha test matters for
        // transparent pixels, which often hold black and would otherwise pass for ink.
        dark += std::count_if(line, line + image.width(),
                              [](QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 96; });
    }
    return dark;
}

// Whether a document view shows its page as drawn: the view draws the paper at once and the page's
// text once its renderer has drawn it, a moment later. A page without ink has nothing more to wait for.
bool pageDrawn(QPdfView *view)
{
    // A view that is hidden, not ready or without pages answers true, so it does not hold up a
    // picture.
    QPdfDocument *document = view->document();
    if (!view->isVisible() || !document || document->status() != QPdfDocument::Status::Ready
        || document->pageCount() == 0)
        return true;
    const int page = view->pageNavigator() ? view->pageNavigator()->currentPage() : 0;
    // The document is drawn at one pixel per point as a reference, independent of the view, to
    // tell an empty page from one that is still being drawn.
    if (inkOf(document->render(page, document->pagePointSize(page).toSize())) == 0)
        return true;
    // A single dark pixel in the view is enough; the two pictures are not compared.
    return inkOf(view->viewport()->grab().toImage()) > 0;
}

} // namespace

void screenshot(QWidget *widget, const QString &step)
{
    if (!widget)
        return;
    // A picture is kept of what the user sees: the document views' pages drawn, not their blank paper.
    const QList<QPdfView *> views = widget->findChildren<QPdfView *>();
    // Without document views this holds at once. After a timeout the failure is recorded and the
    // picture is still taken, which shows the state the step got stuck in.
    if (!waitUntil([&views] { return std::all_of(views.begin(), views.end(), pageDrawn); }))
        ADD_FAILURE() << "The document of " << widget->objectName().toStdString() << " showed no page for "
                      << step.toStdString();
    const QString folder = QDir(homeFolder()).filePath(QStringLiteral("screens"));
    QDir().mkpath(folder);
    // A second picture for the same step replaces the first.
    widget->grab().save(QDir(folder).filePath(step + QStringLiteral(".png")));
}

// --- the database ----------------------------------------------------------------------------------------

QList<QVariantList> rows(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    // A connection of its own sees what the program has committed, not changes still open in its
    // transactions.
    FbAttachment attachment;
    attachment.attach(databaseToCheck(), databaseLogin());
    QList<QVariantList> answer;
    {
        // The inner block ends the lifetime of statement and transaction before the attachment
        // they use is detached.
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction, sql);
        for (const auto &[name, bound] : values)
            statement.bindValue(name, bound);
        statement.execute(transaction);
        while (statement.next()) {
            QVariantList row;
            for (int column = 0; column < statement.columnCount(); ++column)
                row << statement.value(column);
            answer << row;
        }
        statement.close();
        transaction.commit();
    }
    attachment.detach();
    return answer;
}

QVariant value(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    const QList<QVariantList> found = rows(sql, values);
    // No rows and a row without columns both give an invalid QVariant. The whole answer is fetched
    // first, so keep the query narrow.
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

void execute(const QString &sql, const QList<std::pair<QString, QVariant>> &values)
{
    FbAttachment attachment;
    attachment.attach(databaseToCheck(), databaseLogin());
    {
        // As in rows, the block destroys the statement and the transaction before the detach.
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction, sql);
        for (const auto &[name, bound] : values)
            statement.bindValue(name, bound);
        statement.execute(transaction);
        statement.close();
        // The commit is what makes the change visible to the program's own connection.
        transaction.commit();
    }
    attachment.detach();
}

} // namespace journey
