#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;
class QMenu;
class QTimer;

/**
 * The main window's status bar: the login name, database, memory, clock,
 * alarm count and alarm type panes, the menu that shows or hides them, the
 * clock that ticks while a user is logged in and the alarm glyph beside the
 * count that blinks it red while alarms are due.
 */
class MainStatusBar : public QObject
{
    Q_OBJECT

public:
    /// Builds the panes into the window's status bar.
    explicit MainStatusBar(QMainWindow *window);

    /// The pane named `name` (pnLoginName, pnDatabasePath, pnMemory, pnClock, pnAlarms, spAlarmType).
    QLabel *Pane(const QString &name) const { return m_panes.value(name); }
    /// The login name pane shows `loginName`.
    void ShowLogin(const QString &loginName);
    /// The alarm type pane shows `caption` (empty: nothing).
    void ShowAlarmType(const QString &caption);
    /// Empties the login name and database panes.
    void ClearSession();
    void StartClock();
    void StopClock();
    /// The clock pane shows the time while the clock runs, else nothing; every pane fits its text.
    void Refresh();
    /// "<count> Alarms"; a first due alarm beeps and the glyph shows.
    void SetAlarmCount(int count);
    /// Shows or hides the alarm glyph beside the count; while shown the count blinks red.
    void ShowAlarmIndicator(bool show);
    /// Whether `object` is the alarm count or its glyph, which open the alarms when clicked.
    bool IsAlarmWidget(const QObject *object) const;

private:
    QLabel *addPane(const char *name, const char *menuName, const char *menuCaption);
    void layoutPanes();

    QMainWindow *m_window;
    QMenu *m_pmStatus = nullptr;
    QHash<QString, QLabel *> m_panes;
    QTimer *m_clockTimer = nullptr;
    QLabel *m_alarmGlyph = nullptr;
    QTimer *m_alarmBlink = nullptr;
    bool m_alarmIndicatorVisible = false;
};
