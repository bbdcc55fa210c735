#pragma once

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>
#include "common/qtprinters.h"

#include "common/shownmoney.h"

#include <functional>
#include <ostream>
#include <memory>

class DesktopProgram;
class QAbstractButton;
class QMenuBar;
class QAbstractItemView;
class QComboBox;
class QTabWidget;
class FbAttachment;
class QMainWindow;

/*
 * What the journey shares between its steps. Every step is a process of its
 * own, as every working day starts the program anew: it finds the home
 * folder the earlier steps left (KV_JOURNEY_HOME), starts the program as
 * `main` does, logs in through the login dialog, and acts only as a user can.
 */
namespace journey {

/// The login names and passwords the README's first login and the administrator's set-up choose.
inline const QString AdminLogin = QStringLiteral("ADMIN");
inline const QString ReadmePassword = QStringLiteral("Admin#2468");
inline const QString AdminPassword = QStringLiteral("Kestro2468");
inline const QString AgentLogin = QStringLiteral("MTRAVIS");
inline const QString AgentFirstPassword = QStringLiteral("Travel4455");
/// The agent's own profile, as res cards and invoices name her.
inline const QString AgentName = QStringLiteral("Travis/Maria");
inline const QString ManagerLogin = QStringLiteral("OBOSS");
inline const QString ManagerPassword = QStringLiteral("Office6611");

/// The journey's home folder; fresh = true empties it first (the first start of a new user).
void useHome(bool fresh);
/// The database the journey works on as the login dialog names it: empty for the one the dialog offers.
QString loginDatabase();
/// True when the journey runs on the shared database of a Firebird server.
bool onServer();

/// Checks from now on that every window and dialog the program shows fits the screen (screenfit.h).
void watchScreenFit();
/// What did not fit in the windows shown since the last call, one line each.
QStringList takeScreenFitFailures();

/// Answers the login dialog as a user does: the journey's database, the login and the password typed, OK.
void answerLogin(QWidget *dialog, const QString &login, const QString &password);

/** One start of the program, ended (logged out, closed) when it goes. */
class Program
{
public:
    Program();
    ~Program();

    /**
     * Starts the program and answers its login dialog with `login` and
     * `password`, and the new-password dialog with `newPassword` when the
     * login asks for one. Fails the step when no main window shows.
     */
    QMainWindow &logIn(const QString &login, const QString &password, const QString &newPassword = QString());
    /// As logIn(), answering the new-password dialog's showings with `newPasswords` in turn.
    QMainWindow &logIn(const QString &login, const QString &password, const QStringList &newPasswords);
    QMainWindow &main() const;
    /// The texts the new-password dialog showed (its captions and labels) at each showing.
    QList<QStringList> newPasswordTexts() const { return m_newPasswordTexts; }

private:
    std::unique_ptr<DesktopProgram> m_program;
    QList<QStringList> m_newPasswordTexts;
};

/// The words a dialog shows: its title and its visible labels, one by one and joined.
QStringList dialogTexts(const QWidget *dialog);
QString dialogText(const QWidget *dialog);

/**
 * The program's message boxes while it lives: each one's text is kept and
 * it is answered with the button its text asks for (answerWith), else with
 * its default button.
 */
class Messages
{
public:
    Messages();
    ~Messages();
    void answerWith(const QString &textPart, int standardButton);
    QStringList seen() const { return m_seen; }
    void clear() { m_seen.clear(); }
    /// Forgets the answers given with answerWith: the next messages get their default button again.
    void clearAnswers() { m_answers.clear(); }
    /// Waits until a message containing `textPart` was shown; true when it was.
    bool waitFor(const QString &textPart, int timeoutMs = 10000);
    /// `dialog` is one the step acts in while it waits for it (a supplier's page loading in a session window):
    /// it is never refused as unanswered.
    void attend(QWidget *dialog) { m_attended = dialog; }
    /// As attend, for the dialog of this object name the step is about to open: a busy program may show it
    /// longer than an unanswered dialog may stay before the step gets hold of it.
    void attendNamed(const QString &objectName) { m_attendedName = objectName; }

    /// How long a dialog that nothing answers stays before it is refused.
    static constexpr int UnansweredDialogMs = 4000;

private:
    void look();
    void rejectForgotten(QDialog *dialog);
    QStringList m_seen;
    QPointer<QDialog> m_waitingDialog;
    QPointer<QWidget> m_attended;
    QString m_attendedName;
    QElapsedTimer m_waitingSince;
    QList<std::pair<QString, int>> m_answers;
    QTimer *m_timer;
};

// --- acting as a user ---------------------------------------------------------------------------------

/// The menu item the user reaches by these captions from the menu bar ("File", "New", "Res Card"); null when none.
QAction *menuItem(const QMainWindow &main, const QStringList &captions);
/// The same in a window's own menu bar (a dialog's "File" menu).
QAction *menuItem(const QMenuBar &bar, const QStringList &captions);
/// Chooses the menu item; fails the step when it is missing, hidden or disabled.
void choose(const QMainWindow &main, const QStringList &captions);
void choose(const QMenuBar &bar, const QStringList &captions);
/// Every command of the menu bar and its menus, depth first (submenus' own actions included).
QList<QAction *> menuCommands(const QMainWindow &main);
/// Waits until `condition` holds, pumping the event loop; true when it did.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
/// Waits until a window (or a visible part of one) named `objectName` shows; null when none came.
QWidget *waitForShown(const QString &objectName, int timeoutMs = 10000);
/// Lets the program finish what it queued (a window's frame closing, a list refreshed), as a user's pause does.
void settle();
/// Waits until no window named `objectName` shows any more; true when it went.
bool waitForGone(const QString &objectName, int timeoutMs = 10000);
/// The visible child of `parent` named `name`, of type T; null when none.
template<typename T>
T *child(const QWidget *parent, const QString &name)
{
    const QList<T *> found = parent->findChildren<T *>(name);
    for (T *widget : found)
        if (widget->isVisibleTo(parent->window()))
            return widget;
    return found.isEmpty() ? nullptr : found.first();
}
/// The visible button of `parent` whose caption (without '&') is `caption`.
QAbstractButton *button(const QWidget *parent, const QString &caption);
/// The first row of a list or grid whose cells hold `text` (within a cell); -1 when none.
int rowHolding(const QAbstractItemView *view, const QString &text);
/// Waits until a row of the list holds `text`; its row, or -1 when none came.
int waitForRow(const QAbstractItemView *view, const QString &text, int timeoutMs = 10000);
/// Clicks a row of a list or grid as a user does, making it the current one.
void clickRow(QAbstractItemView *view, int row);
/// Chooses an item of a combo box by its caption.
void chooseItem(QComboBox *box, const QString &caption);
/// Makes `window` the one the keyboard reaches, as a user's click on it does; true when it became so.
bool activate(QWidget *window);
/// Replaces the text of an edit as a user does: select all, type.
void typeInto(QWidget *edit, const QString &text);
/// Clicks a button as a user does; fails the step when it is hidden or disabled.
void click(QAbstractButton *button);
/// Chooses a tab of a tab widget by its caption.
void chooseTab(QTabWidget *tabs, const QString &caption);
/// Keeps a picture of `widget` under the journey's screens folder as `<step>.png`.
void screenshot(QWidget *widget, const QString &step);

/// Leaves a field with Tab, as a user does after typing into it.
void pressTab(QWidget *edit);
/// Types the start of a name into a search edit (a profile's, a vendor's) and takes the match it offers.
void pickProfile(QWidget *edit, const QString &start);
/// Clicks the drop-down button inside an edit (a date's calendar).
void clickDropDown(QWidget *edit);
/// Double-clicks a row of a list or grid as a user does, opening it.
void doubleClickRow(QAbstractItemView *view, int row);
/// The shown cell of `row` under the column captioned `caption`.
QString cellOf(const QAbstractItemView *view, int row, const QString &caption);
/// An amount written as "1,234.50" as the program shows it in the user's locale.
QString money(const char *english);
/// The documents the desktop's viewer was given to show (receipts, invoices), oldest first.
QStringList documentsShown();
/// The file of a document the viewer was given, by the name documentsShown() lists.
QString shownDocument(const QString &name);

/// A document window's title, its page count ("Report Preview, 1 page") and, after a line break, its text.
QString documentText(const QWidget *viewer);

/// Runs `act` once on the next modal dialog named `objectName`, when it is the active modal window.
void whenDialog(const QString &objectName, std::function<void(QWidget *dialog)> act);
/// Chooses the menu item `captions` of `main`, runs `act` in the modal dialog named `objectName` it opens and
/// waits until the dialog is gone; false when it did not come or stayed.
bool inMenuDialog(const QMainWindow &main, const QStringList &captions, const QString &objectName,
                  const std::function<void(QWidget *dialog)> &act);

/// The file in which the program keeps the user's settings.
QString userSettingsFile();
/// The text of a value the program keeps in the user's settings file (key and name compared without regard to
/// case, as the program does); whole numbers as their signed digits, "<absent>" when the file or the value is
/// not there.
QString userSetting(const QString &key, const QString &name);
// --- the database, as a user expects it --------------------------------------------------------------

/// The rows `sql` answers, each as its column values (parameters bound by name).
QList<QVariantList> rows(const QString &sql, const QList<std::pair<QString, QVariant>> &values = {});
/// The first column of the first row, or an invalid QVariant when none.
QVariant value(const QString &sql, const QList<std::pair<QString, QVariant>> &values = {});
/// Runs a statement that answers no rows and commits it, as another workstation's change reaches the database.
void execute(const QString &sql, const QList<std::pair<QString, QVariant>> &values = {});

} // namespace journey
