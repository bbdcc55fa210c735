#pragma once

#include "data/userpermissions.h"
#include "features/query/ui/managertabs.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QMenu;
class QPushButton;
class TKSCache;
class TLoginSecurity;
class TfrActQueryLevel1;

/// The activities made for the selected rows of a manager: what the merge-to-activities dialog is given.
struct MergeToActivityRequest
{
    enum class Kind { Reminder, Note, Mailer };

    /// The manager in front, whose selected rows get the activities.
    TfrQueryManager *frame = nullptr;
    TManager manager = TManager::mNone;
    Kind kind = Kind::Reminder;
    TOPDBGrid *grid = nullptr;
    qint64 curCount = 0;
    /// The dialog's Run: runs that manager's level-2 query again and answers its new count; nothing for a
    /// manager that is not one of profiles, activities and res cards.
    std::function<std::optional<qint64>()> rerun;
};

/**
 * What the activity manager reads besides its connection. The activity
 * windows, the merge-to-activities dialog, the at-a-glance window and the
 * alarm check belong to other screens: each is a call that may be unset, and
 * the commands that need an unset one stay visible but disabled.
 */
struct ActivityManagerSources
{
    /// The logged-in user; without one no record action is allowed.
    const TLoginSecurity *login = nullptr;
    /// The login names the level-1 login box offers; unset: every login name of the agency database.
    std::function<QStringList()> loginNames;
    /// Opens activity `activityNo` of type `actType` (0 reminder, 1 note, 2 mailer) in its window.
    std::function<void(qint64 activityNo, int actType)> openActivity;
    /// Releases the open window of the activity, when the main window has one.
    std::function<void(qint64 activityNo)> closeActivityForm;
    /// The merge-to-activities dialog for the selected rows of a manager.
    std::function<void(const MergeToActivityRequest &request)> mergeToActivities;
    /// The reminders-at-a-glance window of the main window.
    std::function<void()> showAtAGlance;
    /// Schedules the main window's check for alarms that are due.
    std::function<void()> checkForActiveAlarms;

    static ActivityManagerSources fromCache(TKSCache &cache);
};

/**
 * The "Activities" tab of the manager window: the query manager over the
 * agency's reminders, notes and mailers. A row opens in its activity window;
 * deleting marked rows deletes those whose type the login may delete (the
 * others are reported one by one) and leaves them struck out in the result.
 * Add makes reminders, notes or mailers for the selected rows of the manager
 * in front.
 */
class TfrActivityManager : public TfrQueryManager
{
    Q_OBJECT

public:
    explicit TfrActivityManager(QWidget *parent = nullptr);
    ~TfrActivityManager() override;

    inline static const QString NoDeleteRight = QStringLiteral("You do not have adequate rights to delete this record.");
    inline static const QString CanceledByUser = QStringLiteral("Canceled by user");

    /// Before DoOnCreateFrame; without it the frame reads the application cache, when there is one.
    void SetSources(const ActivityManagerSources &sources);

    /// The manager window's Activities tab over `sources` (the cache's when they hold no login).
    static QueryManagerTab Tab(const ActivityManagerSources &sources);
    const ActivityManagerSources &Sources() const { return m_sources; }

    TManager Manager() const override { return TManager::mActivity; }
    int GetViewManagerID() const override { return 1; }
    int DataSetCode() const override { return 1; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    TTabLevel TabLevelOfDialogID(int dialogID) override;
    /// Enables each Add item by its merge right, Add when any is.
    void ProcessMyLogin() override;
    void SetQueryControlsEnabled(bool enabled) override;
    /// The result popup's state for the current row.
    void UpdateResultsPopup() override;

    /// Activities of type `typeID` (0 reminder, 1 note, 2 mailer) for the selected rows of the manager in front.
    void AddActivity(int typeID) { AddRecord(typeID, CurrentDataSet()); }
    void DeleteSelectedActivities() { DeleteRecord(); }
    void OpenCurrentActivity() { ModifyRecord(CurrentDataSet()); }
    /// The rights of the login on activity type `actType`; none for an unknown type.
    TSecAccessTypes AccessOfType(int actType) const;

    // --- the components the frame adds -------------------------------------------------
    QPushButton *btnAtAGlance = nullptr;
    QMenu *pmAdd = nullptr;
    QAction *miAddRemAct = nullptr;
    QAction *miAddNoteAct = nullptr;
    QAction *miAddMailerAct = nullptr;

protected:
    void Translate() override;
    void InitControls() override;
    void CloseRecordForm(qint64 recordNo) override;
    QString GetColumnsRegPath() override;
    void InitManagerDM(TdmManagerClient &dm) override;
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override;
    TfmBaseQueryL2 *CreateQueryFormLevel2() override;
    TfmBaseQueryL3 *CreateQueryFormLevel3() override;
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override;
    QString GetKeyFieldName() override { return QStringLiteral("ACTIVITYNO"); }
    QString GetColumnsCaption() override { return QStringLiteral("Activity Columns"); }
    bool CanSortByColumn(int column) override;
    void LinkQueryFrameLevel1() override;
    void AddRecord(int typeID, DataSet *dataset) override;
    void ModifyRecord(DataSet *dataset) override;
    void DeleteRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TLoginSecurity *login() const;
    QStringList loginNames();
    /// The marked rows in grid order.
    QList<int> markedRows() const;
    int currentActivityType() const;

    // Made from the cache on the first need when the program has handed none over.
    mutable ActivityManagerSources m_sources;
    mutable bool m_sourcesSet = false;
    QPointer<TfrActQueryLevel1> m_level1;
};
