#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TIntervalComboBox;
struct TReminderBuffer;

/// What the batch reminder windows take from the program: the lists they offer and the agency's defaults.
struct BatchWindowSources
{
    /// The active logins, for a template's login.
    QStringList loginNames;
    /// The reminder types and subjects offered, and whether other texts may be typed.
    QStringList reminderTypes;
    QStringList subjects;
    bool freeReminderTypes = true;
    bool freeSubjects = true;
    /// The longest reminder type and subject that may be typed.
    int reminderTypeMaxLength = 20;
    int subjectMaxLength = 50;
    /// The agency's "Default New Reminders with Alarms Turned On".
    bool alarmOnByDefault = false;
    /// A synchronised copy of the database: the windows only show.
    bool syncCopy = false;
};

/**
 * "Batch Reminder Design": one reminder template of a batch: when (a base
 * date plus or minus days, a time), for how long, for whom ("<Current User>"
 * is whoever runs the batch), what, and its alarm and completion.
 */
class TfmBatchReminderDesign : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBatchReminderDesign(const BatchWindowSources &sources, QWidget *parent = nullptr);
    ~TfmBatchReminderDesign() override;

    void LoadFromReminder(const TReminderBuffer &reminder);
    void SaveToReminder(TReminderBuffer &reminder) const;

    QComboBox *cbBatchSelected = nullptr;
    QComboBox *cbResDateUsing = nullptr;
    QComboBox *cbDatePlusMinus = nullptr;
    QLineEdit *edNumDays = nullptr;
    QComboBox *teEventTime = nullptr;
    TIntervalComboBox *icDuration = nullptr;
    QCheckBox *chTimeless = nullptr;
    QComboBox *cbReminderType = nullptr;
    QComboBox *cbDescription = nullptr;
    QComboBox *cbPriority = nullptr;
    QComboBox *cbLoginName = nullptr;
    QCheckBox *chPrivate = nullptr;
    QCheckBox *chSetAlarm = nullptr;
    TIntervalComboBox *edAlarmPrior = nullptr;
    QLabel *lAlarmPrior = nullptr;
    QCheckBox *chCompleted = nullptr;
    QLineEdit *dpCompletedDate = nullptr;
    QPlainTextEdit *mmDetails = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void chSetAlarmClick();
    void chCompletedClick();
    void chTimelessClick();
    void updateEnabled();
    void setReadOnly();
};
