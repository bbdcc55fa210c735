#pragma once

#include "features/activities/ui/tfmbaseactivitydsp.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QLabel;
class TIntervalComboBox;
class TVLComboCheckList;

/**
 * The record window of a reminder: a dated task or appointment for one or
 * more logins, timed (start time and duration) or a to-do for a day, with
 * priority, privacy, reminder type, subject, an alarm some minutes before
 * the start, a completion mark and a calendar e-mail to each assigned user.
 *
 * A new reminder may be assigned to several logins at once (Apply only while
 * at most one is checked); Ok then stores one reminder per login, each with
 * its own key. After a save the main window counts the due alarms again.
 */
class TfmReminderDSP : public TfmBaseActivityDSP
{
    Q_OBJECT

public:
    TfmReminderDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent = nullptr);
    ~TfmReminderDSP() override;

    /// Saves, then sends the calendar e-mails the save asked for and schedules the alarm check.
    bool SaveRecord() override;

    /// Date and the listed start time closest to `dateTime`'s time of day.
    void SetDateAndTime(const QDateTime &dateTime);
    /// Selects the listed start time closest to `time`.
    void SetStartTime(const QTime &time);
    /// The keys of the reminders the last save stored, in login order.
    QList<qint64> SavedActivityNos() const { return m_savedKeys; }

    QComboBox *cbStartTime = nullptr;
    QLabel *lblStartTime = nullptr;
    TIntervalComboBox *icDuration = nullptr;
    QLabel *lblDuration = nullptr;
    QCheckBox *ckToDo = nullptr;
    QComboBox *cbPriority = nullptr;
    QCheckBox *ckPrivate = nullptr;
    QComboBox *cbReminderType = nullptr;
    QComboBox *cbSubject = nullptr;
    QCheckBox *ckSetAlarm = nullptr;
    TIntervalComboBox *icAlarmOffset = nullptr;
    QLabel *lblAlarmPrior = nullptr;
    QCheckBox *ckCompleted = nullptr;
    TVlDateEdit *edCompletionDate = nullptr;
    TVLComboCheckList *clLogins = nullptr;
    QCheckBox *ckUpdateCalendar = nullptr;

protected:
    void FormCreate() override;
    void ClearForm() override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    bool ProcessMandatoryFields() override;
    void DoPrepareNewRecord() override;
    void DoAssignControlValues() override;
    int GetDefaultMenuItemIconIndex() override { return 42; }
    void RecordChangedColors(bool changed) override;
    void DoAssignFieldValues() override;
    QTime ActivityTimeOfDay() const override;

private:
    void buildReminderControls();
    void connectReminderControls();
    void loadLookupLists();
    void applyToDoRule();
    void applyAlarmRule();
    void applyCompletionRule();
    void applyLoginRule();
    void refreshCalendarDefault(const QString &login);
    bool mandatoryPasses();
    bool calendarDecision();
    QString currentLogin() const;
    QString loginEmail(const QString &login) const;
    QStringList checkedLogins() const;
    void writeReminderFields(const QString &userName, bool isNew);
    void sendCalendarMails();

    bool m_doICal = false;
    QList<qint64> m_savedKeys;
};
