#pragma once

#include "features/activities/client/activitylisttexts.h"
#include "ui/tfrbuttonlistview.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QMenu;
class QPlainTextEdit;
class TDMLocalActivityQuery;
class ProfileFormView;
class TfmBaseTransactionRecord;
class TLoginSecurity;

/**
 * The Activities tab of the profile window: the profile's reminders, notes
 * and mailers, filtered by kind, with the selected one's remarks beside the
 * list. Activities are added, opened and deleted through the program's
 * activity windows and deleter; nothing starts while the profile has unsaved
 * changes, and rights are checked per kind.
 */
class TfrProfActivityDSP : public TfrButtonListView
{
    Q_OBJECT

public:
    using Filter = ActivityListTexts::Filter;

    explicit TfrProfActivityDSP(QWidget *parent = nullptr);
    ~TfrProfActivityDSP() override;

    /// After a deletion: the main window counts the due alarms again.
    std::function<void()> checkForActiveAlarms;

    void DoOnCreateFrame(QWidget *sender) override;
    void DoOnDestroyFrame() override;
    void LoadFrameFromData() override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetColumnsRegKey(QString &key) override;
    void GetFilterText(QString &text) override;
    void GetDefaultSortField(QString &fieldName) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    void SetAddEnabled(bool value) override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    void SetupColumns() override;
    /// The profile form (or the dialog on it) that hosts the tab.
    QWidget *GetOwnerForm(QWidget *sender) override;
    bool GetSyncCopyCanMakeChanges() override { return true; }

    /// Reads the profile's activities again, re-sorts and re-filters.
    void RefreshDataset();
    /// RefreshDataset() on the Activities tab of the open window of `profileNo`, when there is one.
    static void RefreshOpenProfile(qint64 profileNo);
    /// A new reminder (now), note or mailer of the profile, without a res card.
    void AddActivity(int actType);

    Filter CurrentFilter() const;
    void SetFilter(Filter filter);
    /// The index of the filter choice with `code`; -1 when none.
    int GetFilterIndex(int code) const;

    QButtonGroup *rgFilters = nullptr;
    QPushButton *btnRefresh = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;
    QAction *miAddReminder = nullptr;
    QAction *miAddNote = nullptr;
    QAction *miAddMailer = nullptr;
    QAction *miBtnAddReminder = nullptr;
    QAction *miBtnAddNote = nullptr;
    QAction *miBtnAddMailer = nullptr;
    QAction *miRefresh = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void ClearFrame() override;

private:
    /// The profile form behind the tab (directly, or behind the dialog that hosts it); nullptr when none.
    ProfileFormView *profileForm() const;
    /// That form as a record window (its number, changes, bringing it forward); nullptr when none.
    TfmBaseTransactionRecord *profileWindow() const;
    const TLoginSecurity *login() const;
    qint64 profileNo() const;
    int selectedType();
    bool refusedForChanges();
    void updateAddItems();
    void filterClicked();

    std::unique_ptr<TDMLocalActivityQuery> m_query;
};
