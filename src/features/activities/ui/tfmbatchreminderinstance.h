#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TIntervalComboBox;
class TVlDateEdit;
struct TReminderBuffer;

/**
 * "Batch Reminder Entry": edits one reminder template of a batch run. OK
 * needs a reminder date.
 */
class TfmBatchReminderInstance : public TfmKSBase
{
    Q_OBJECT

public:
    /// `currentLogin` is the login running the batch; `loginNames` fill the login list.
    TfmBatchReminderInstance(const QString &currentLogin, const QStringList &loginNames, QWidget *parent = nullptr);
    ~TfmBatchReminderInstance() override;

    /// The items of one pick list, whether text outside them may be typed, and the longest text (-1 none).
    struct PickList
    {
        QStringList items;
        bool freeFlow = true;
        int maxLength = -1;
    };
    /// The reminder types and subjects offered (sorted); the shown texts stay.
    void SetLists(const PickList &reminderTypes, const PickList &subjects);
    /// Every field back to its default.
    void Reset();
    void LoadFromReminder(const TReminderBuffer &reminder);
    void SaveToReminder(TReminderBuffer &reminder) const;
    /// OK: closes with Accepted when a date is given.
    void BitBtn1Click();

    TVlDateEdit *dpEventDate = nullptr;
    QComboBox *teEventTime = nullptr;
    TIntervalComboBox *icDuration = nullptr;
    QCheckBox *chTimeless = nullptr;
    QComboBox *cbLoginName = nullptr;
    QComboBox *cbPriority = nullptr;
    QCheckBox *chPrivate = nullptr;
    QComboBox *cbReminderType = nullptr;
    QComboBox *cbDescription = nullptr;
    QPlainTextEdit *mmDetails = nullptr;
    QCheckBox *chSetAlarm = nullptr;
    TIntervalComboBox *edAlarmPrior = nullptr;
    QLabel *lAlarmPrior = nullptr;
    QCheckBox *chCompleted = nullptr;
    TVlDateEdit *dpCompletedDate = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void chSetAlarmClick();
    void chCompletedClick();
    void chTimelessClick();
    void updateEnabled();
    void setMinutes(TIntervalComboBox *box, int minutes);
    int minutesOf(const TIntervalComboBox *box) const;

    QString m_currentLogin;
};
