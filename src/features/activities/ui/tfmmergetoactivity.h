#pragma once

#include "features/activities/client/mergetoactivitypass.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/query/model/managertypes.h"
#include "ui/tfmksbase.h"

#include <QList>

#include <functional>
#include <optional>

class DataSet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ReminderCalendarMailer;
class TIntervalComboBox;
class TOPDBGrid;
class TVLComboCheckList;
class TVlDateEdit;

/// Which rows of the manager's results a merge to activities takes.
enum class TMergeResultType { mrtCurrent, mrtSelected };

/**
 * "Merge To Activity": one reminder, note or mailer for every profile (and
 * res card) of a manager's results, for the current results, the selected
 * rows or the results of a re-query. A reminder goes to each checked user;
 * when the run makes a single reminder it can be e-mailed to its user's
 * calendar. The dialog shows the estimate and the live counts of created,
 * ignored and skipped activities; Cancel stops a run between rows.
 */
class TfmMergeToActivity : public TfmKSBase
{
    Q_OBJECT

public:
    inline static const QString NoDateText = QStringLiteral("An Activity date is require to save record.");
    inline static const QString AlarmAdvice =
        QStringLiteral("Activating Alarms in a Merge to Activities is NOT advised for large number of results.");

    explicit TfmMergeToActivity(ActivityFormContext context, QWidget *parent = nullptr);
    ~TfmMergeToActivity() override;

    /// Captions the "Include Records" group after the manager; other managers offer no row choice.
    void SetManager(TManager manager);
    void SetMergeType(TMergeResultType type);
    /// Selects the kind in the list and lays the dialog out for it.
    void SetMergeAct(TMergeActType kind);
    TMergeActType MergeAct() const { return m_mergeAct; }
    /// The manager's grid: its dataset is the source, its selection the selected rows.
    void SetGrid(TOPDBGrid *grid);
    /// The rows to use when there is no grid.
    void SetDataset(DataSet *dataset);
    void SetCurCount(qint64 count) { m_curCount = count; }
    void SetSingleResNo(qint64 rescardNo) { m_singleResNo = rescardNo; }
    void SetProfileNoList(const QList<qint64> &profiles) { m_profileNoList = profiles; }
    /// The action of "Run" (the manager's re-query); none hides "Re-query" and "Run".
    void SetRerun(std::function<std::optional<qint64>()> rerun) { m_rerun = std::move(rerun); }
    void SetSubject(const QString &subject);
    void SetBody(const QString &body);

    /// Offers only `kind`, when the login may add it, and shows the dialog modally.
    int ShowMergeLimitAct(TMergeActType kind);
    /// Updates the estimate and shows the dialog modally.
    int ShowMergeAct();
    /// The estimate and the calendar box's row condition.
    void UpdateCount();
    /// The per-row count times the rows of the chosen results.
    qint64 Estimate() const;
    const MergeCounts &Counts() const { return m_counts; }

    QListWidget *lbActType = nullptr;
    QGroupBox *gbMain = nullptr;
    TVlDateEdit *dpEventDate = nullptr;
    QLabel *lblEventDate = nullptr;
    QComboBox *teEventTime = nullptr;
    QLabel *lblEventTime = nullptr;
    TIntervalComboBox *icDuration = nullptr;
    QLabel *lblDuration = nullptr;
    QCheckBox *chTimeless = nullptr;
    TVLComboCheckList *cbLoginNameList = nullptr;
    QComboBox *cbLoginName = nullptr;
    QLabel *lblLoginName = nullptr;
    QComboBox *cbPriority = nullptr;
    QLabel *lblPriority = nullptr;
    QCheckBox *chPrivate = nullptr;
    QLabel *lblReminderType = nullptr;
    QComboBox *cbReminderType = nullptr;
    QLabel *lblDescription = nullptr;
    QComboBox *cbDescription = nullptr;
    QCheckBox *chSetAlarm = nullptr;
    TIntervalComboBox *edAlarmPrior = nullptr;
    QLabel *lblAlarmPrior = nullptr;
    QCheckBox *chCompleted = nullptr;
    TVlDateEdit *dpCompletedDate = nullptr;
    QCheckBox *chResponse = nullptr;
    TVlDateEdit *dpResponseDate = nullptr;
    QLabel *lblMailerID = nullptr;
    QLineEdit *edMailerID = nullptr;
    QLabel *lblLink = nullptr;
    QLineEdit *edLink = nullptr;
    QPushButton *btnGo = nullptr;
    QLabel *lblMailerType = nullptr;
    QComboBox *cbMailerType = nullptr;
    QPlainTextEdit *mmDetails = nullptr;
    QLabel *lblCreateDate = nullptr;
    QLabel *lblCreateUser = nullptr;
    QCheckBox *chkEmailiCal = nullptr;
    QGroupBox *gbInclude = nullptr;
    QRadioButton *rbCurrent = nullptr;
    QRadioButton *rbSelected = nullptr;
    QRadioButton *rbRequery = nullptr;
    QPushButton *btnRun = nullptr;
    QLabel *lblEstimate = nullptr;
    QLabel *lbNumCount = nullptr;
    QLabel *lbActual = nullptr;
    QLabel *lbIgnored = nullptr;
    QLabel *lbSkipped = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void reject() override;

private:
    void buildControls();
    void connectControls();
    void fillKinds(std::optional<TMergeActType> only);
    void layoutForKind();
    void loadLists();
    void applyTimelessRule();
    void applyAlarmRule();
    void refreshCalendarDefault();
    bool kindAllowed(TMergeActType kind) const;
    QString kindWord() const;
    QString pluralKindWord() const;
    MergeActivityValues values() const;
    QStringList checkedUsers() const;
    QString loginEmail(const QString &login) const;
    void okClicked();
    void ok();
    bool mandatoryPasses();
    bool calendarPasses();
    /// Asks, then runs the pass; false when no pass ran.
    bool run();
    void runPass(bool selected);
    QList<int> selectedRows() const;
    void showCounts();
    void showSummary();
    void emailCalendars(const std::vector<std::pair<qint64, QString>> &reminders);
    DataSet *source() const;

    ActivityFormContext m_context;
    TMergeActType m_mergeAct = TMergeActType::mgaReminder;
    TManager m_manager = TManager::mNone;
    TOPDBGrid *m_grid = nullptr;
    DataSet *m_dataset = nullptr;
    qint64 m_curCount = 0;
    qint64 m_selCount = 0;
    qint64 m_singleResNo = -1;
    QList<qint64> m_profileNoList;
    std::function<std::optional<qint64>()> m_rerun;
    MergeCounts m_counts;
    bool m_doICal = false;
    bool m_running = false;
    bool m_cancelled = false;
};
