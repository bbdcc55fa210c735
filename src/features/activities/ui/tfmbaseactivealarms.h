#pragma once

#include "ui/tfmbasedlg.h"

#include <QDateTime>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class TBaseDatabaseDataModule;
class TCDSListView;
class TdmAlarmsClone;
class TIntervalComboBox;
enum class TAlarmType;

/**
 * The window of the user's due reminder alarms. It polls through its own
 * alarm module (a second session of the user, never given a password), shows
 * itself with a beep when a new alarm falls due, and lets the user snooze,
 * dismiss or open the alarms. It lives hidden for the whole login; closing it
 * only hides it. The settings it polls by come from the descendant.
 *
 * Every time it reads comes from one clock (the UTC now, injectable), so the
 * poll timing can be followed without waiting.
 */
class TfmBaseActiveAlarms : public TfmBaseDlg
{
    Q_OBJECT

public:
    using TOnDoReminderAlarmProc = std::function<void(qint64 ActNo)>;
    using TOnDoCompletedReminderAlarmProc = std::function<void(qint64 ActNo, const QDateTime &CompleteDt)>;
    using TOnAlarmRefresh = std::function<void(TdmAlarmsClone &Sender)>;
    using Clock = std::function<QDateTime()>;

    /// The first tick after StartPolling, in milliseconds.
    static constexpr int FirstPollMs = 3500;

    /**
     * Opens the alarm module's second session of the user logged in on
     * `session`; a failure raises "Unable to create secondary connection for
     * alarms: " and the reason. `utcNow` replaces the system clock (tests).
     */
    explicit TfmBaseActiveAlarms(const TBaseDatabaseDataModule &session, Clock utcNow = {});
    /// The same on a second session opened already (see AlarmSessionOpening).
    explicit TfmBaseActiveAlarms(std::unique_ptr<TBaseDatabaseDataModule> openedSession, Clock utcNow = {});
    ~TfmBaseActiveAlarms() override;

    /// Starts polling for the alarm types that poll (3, 5, 7); otherwise stops the poll timer.
    void UpdateAlarmRegister();
    /// Re-queries now; a call while a check runs returns at once.
    void CheckForAlarms();
    bool CheckingAlarms() const { return m_checkingAlarms; }
    /// The poll timer's handler: a re-query every "cycles" whole minutes, a repaint in between.
    void PollAlarmTimer();

    void SnoozeSelected();
    void SnoozeAll();
    void DismissSelected();
    void DismissAll();
    void ViewSelected();
    /// Shows the window (the tray icon's double click; the main window's Alarms command).
    virtual void ShowAlarms();

    /// The "Due in" text of an activity at `actDateTimeUtc` seen at `nowUtc`.
    static QString DueText(const QDateTime &actDateTimeUtc, const QDateTime &nowUtc);

    TdmAlarmsClone &dmAlarms() const { return *m_dmAlarms; }
    QTimer &tmPollAlarm() { return m_tmPollAlarm; }
    /// The minute ticks left before the next re-query.
    int PollCycles() const { return m_cycles; }
    const QDateTime &LastRefreshUTC() const { return m_lastRefreshUTC; }
    /// The tray icon shows (there is at least one alarm).
    bool TrayEnabled() const;
    int AlarmCount() const;

    TOnDoReminderAlarmProc OnDoOpenReminderAlarm;
    TOnDoReminderAlarmProc OnAfterDismissReminderAlarm;
    TOnDoCompletedReminderAlarmProc OnAfterCompletedReminderAlarm;
    void SetBeforeAlarmRefresh(TOnAlarmRefresh handler);
    void SetAfterAlarmRefresh(TOnAlarmRefresh handler);

signals:
    /// The warning sound of a new alarm (true) or the error sound of a refused View (false).
    void beeped(bool warning);

protected:
    virtual void RefreshAlarmCount();
    virtual int GetLocalPollMinutes() { return 1; }
    virtual int GetGlobalPollMinutes() { return 1; }
    virtual QString GetGridRegKey() { return {}; }
    virtual TAlarmType GetAlarmType();

    QLabel *countLabel() const { return m_lblCount; }
    QSystemTrayIcon *trayIcon() const { return m_tiAlarm; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TfmBaseActiveAlarms(const std::function<void(TdmAlarmsClone &)> &logIn, Clock utcNow);
    void buildForm();
    void buildMenu();
    QDateTime nowUTC() const;
    void StartPolling();
    void AlignPollToMinute();
    void CalcPollCycles();
    void ShowSelectedAlarm();
    void hideReminderTimeColumn();
    void ForEachAlarm(bool selectedOnly, const std::function<void(qint64 activityNo)> &action);
    void snooze(bool selectedOnly);
    void dismiss(bool selectedOnly);
    void hideWhenEmpty();
    void beep(bool warning);
    int snoozeMinutes() const;

    Clock m_utcNow;
    std::unique_ptr<TdmAlarmsClone> m_dmAlarms;
    QTimer m_tmPollAlarm;
    int m_cycles = 0;
    bool m_checkingAlarms = false;
    QDateTime m_lastRefreshUTC;

    TCDSListView *m_gActiveAlarms = nullptr;
    QLabel *m_lblWhen = nullptr;
    QLabel *m_lblName = nullptr;
    QLabel *m_lblSubject = nullptr;
    QPlainTextEdit *m_memRemarks = nullptr;
    QLabel *m_lblCount = nullptr;
    QPushButton *m_btnSnoozeSelected = nullptr;
    TIntervalComboBox *m_cbSnoozeInterval = nullptr;
    QMenu *m_pmAlarmsGrid = nullptr;
    QSystemTrayIcon *m_tiAlarm = nullptr;
    QTimer m_bellFrames;
    int m_bellFrame = 0;
};
