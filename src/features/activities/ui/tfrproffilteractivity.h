#pragma once

#include "features/query/ui/tfrbasefilter.h"

class QCheckBox;
class QLabel;
class TActivityTabBuffer2;
class TTimeEdit;

/**
 * The activities tab of the profile and activity queries: reminders, notes
 * and mailers by their dates, duration, users, priority, type, subject and
 * flags. Controls that do not apply to the checked activity types are
 * hidden and left out. CONTROL ids 1001..1026.
 */
class TfrProfFilterActivity : public TfrBaseFilter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 1000;

    explicit TfrProfFilterActivity(QWidget *parent = nullptr);

    void Translate() override;
    void DoOnCreateFrame() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    QCheckBox *chReminder = nullptr;
    QCheckBox *chNotes = nullptr;
    QCheckBox *chMailer = nullptr;
    TVlDateEdit *deFromActDate = nullptr;
    TVlDateEdit *deToActDate = nullptr;
    QCheckBox *chTimeless = nullptr;
    TTimeEdit *teEventTime = nullptr;
    TTimeEdit *teEventEndTime = nullptr;
    TIntervalComboBox *icDurationFrom = nullptr;
    TIntervalComboBox *icDurationTo = nullptr;
    /// Locked to the login's own name for a user limited to his own activities.
    QComboBox *cbUserName = nullptr;
    QComboBox *cbPriority = nullptr;
    QCheckBox *chPrivate = nullptr;
    QComboBox *cbReminderType = nullptr;
    TVlDateEdit *deActFromCreateDate = nullptr;
    TVlDateEdit *deActToCreateDate = nullptr;
    QComboBox *cbDescription = nullptr;
    TLookupComboBox *cbReservation = nullptr;
    QCheckBox *chSetAlarm = nullptr;
    TIntervalComboBox *edAlarmPrior = nullptr;
    /// "Completed/Responded" or "Not Completed/Not Responded" (or nothing).
    QComboBox *cbCompleted = nullptr;
    TVlDateEdit *deCompletedDateFrom = nullptr;
    TVlDateEdit *deCompletedDateTo = nullptr;
    QComboBox *edMailerID = nullptr;
    QComboBox *cbCreateUser = nullptr;
    QComboBox *cbMailerType = nullptr;

    QLabel *hlReminderType = nullptr;
    QLabel *hlMailerType = nullptr;
    QLabel *lbRegarding = nullptr;
    QLabel *lbMailerID = nullptr;
    QLabel *lbDuration = nullptr;
    QLabel *lbPriority = nullptr;
    QLabel *lbCompleted = nullptr;
    QLabel *lbCompletedDate = nullptr;

    /// Shows the controls that apply to the checked activity types (all of them with none checked).
    void UpdateTypeControls();
    /// Refills the subject list with the subjects of the checked types (all with none checked).
    void RefillSubjects();

protected:
    void ClearFrame() override;
    void ProcessMyLogin() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireHandlers();
    void updateCompletedDates();
    void updateLoginLock();
    void lockUserName();
    bool ownActivitiesLock() const;
    QString loginName() const;
    int viewOwnActivitiesOnly() const;
    /// The controls whose CONTROL rows are written, in order; hidden criteria are left out.
    QList<QWidget *> savedControls() const;
    static TActivityTabBuffer2 *tab(TManagerQueryBuffer &buffer);
};
