#pragma once

#include "features/query/ui/tfrbasel3filter.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class TActivityTabBuffer2;
class TFieldOpBox;
class THyperLabel;
class TIntervalComboBox;
class TLookupComboBox;
class TOpComboCheckList;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * The "Activities" tab of the level-3 profile query, and the main tab of the
 * activity manager's level-3 query (there always included, without a filter
 * type): profiles that do (or do NOT) have reminders, notes or mailers
 * matching the criteria. Which criteria show depends on the activity type,
 * and only the criteria shown are stored. "Is Private" fixes the login name
 * to the user's own, except for SYSDBA. CONTROL ids 11000 + the tab buffer's tags.
 */
class TfrL3ProfFilterActivity2 : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int GroupNo = 11000;
    static inline const QString ResetFiltersMessage =
        QStringLiteral("This option has reset some of your filters. Please review your filters.");

    explicit TfrL3ProfFilterActivity2(QWidget *parent = nullptr);

    bool AlwaysInclude() const { return m_alwaysInclude; }
    /// Hides the filter type (the criteria always count) or shows it again.
    void SetAlwaysInclude(bool alwaysInclude);

    void Translate() override;
    void DoOnCreateFrame() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    QLabel *Label5 = nullptr;
    QComboBox *cbMainFilterType = nullptr;
    QFrame *Bevel5 = nullptr;
    QGroupBox *grActivity = nullptr;

    QComboBox *cbActivityType = nullptr;
    TFieldOpBox *fbActDate = nullptr;
    TVlDateEdit *deFromActDate = nullptr;
    TVlDateEdit *deToActDate = nullptr;
    QLabel *lbDuration = nullptr;
    TFieldOpBox *fbActDuration = nullptr;
    TIntervalComboBox *icActDurationFrom = nullptr;
    TIntervalComboBox *icActDurationTo = nullptr;
    TFieldOpBox *fbUserName = nullptr;
    TOpComboCheckList *cbUserName = nullptr;
    QLabel *lbPriority = nullptr;
    TVLComboCheckList *cbPriority = nullptr;
    QLabel *lbPrivate = nullptr;
    QComboBox *cbPrivate = nullptr;
    QLabel *lbTimeless = nullptr;
    QComboBox *cbTimeless = nullptr;
    THyperLabel *hlReminderType = nullptr;
    TFieldOpBox *fbReminderType = nullptr;
    TOpComboCheckList *cbReminderType = nullptr;
    TFieldOpBox *fbCreateDate = nullptr;
    TVlDateEdit *deActFromCreateDate = nullptr;
    TVlDateEdit *deActToCreateDate = nullptr;
    TFieldOpBox *fbCreateUser = nullptr;
    TOpComboCheckList *cbCreateUser = nullptr;
    TFieldOpBox *fbDescription = nullptr;
    TOpComboCheckList *cbDescription = nullptr;
    THyperLabel *hlMailerType = nullptr;
    TFieldOpBox *fbMailerType = nullptr;
    TOpComboCheckList *cbMailerType = nullptr;
    QLabel *lbMailerID = nullptr;
    TFieldOpBox *fbMailerID = nullptr;
    QLineEdit *edMailerID = nullptr;
    QLabel *lbAlarm = nullptr;
    QComboBox *cbAlarmSet = nullptr;
    /// "Completed" for reminders, "Responded" for mailers.
    QLabel *Label2 = nullptr;
    QComboBox *cbCompleted = nullptr;
    QLabel *lbCompRespDate = nullptr;
    TVlDateEdit *deCompletedDateFrom = nullptr;
    TVlDateEdit *deCompletedDateTo = nullptr;
    QCheckBox *chReminder = nullptr;
    QCheckBox *chNotes = nullptr;
    QCheckBox *chMailer = nullptr;
    TFieldOpBox *fbReservation = nullptr;
    TLookupComboBox *cbReservation = nullptr;

protected:
    void ClearFrame() override;
    void ProcessMyLogin() override;

private:
    struct Criterion
    {
        TFieldOpBox *box;
        TDataKind haveKind;
        TDataKind notHaveKind;
        std::vector<QWidget *> values;
        TOpComboCheckList *list;
    };

    void buildControls();
    void wireHandlers();
    void operatorChanged(const Criterion &criterion);
    void applyFilterType();
    void applyActivityType();
    void updateCompletedDates();
    void privateChanged();
    void loadLists();
    void loadSubjects();
    bool isSysdba() const;
    QString loginName() const;
    /// The login name is the user's own and cannot be changed.
    bool loginLocked() const;
    void lockUserName();

    std::vector<Criterion> m_criteria;
    bool m_alwaysInclude = false;
};

/// Registers the activity tab (both forms) into the query engine, for the activity search and the profile search.
void RegisterActivityFilterTab();
void UnregisterActivityFilterTab();
