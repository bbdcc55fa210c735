#pragma once

#include "features/activities/client/activitylisttexts.h"
#include "features/rescards/client/rescardformhost.h"
#include "ui/tfrlistview.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDMLocalActivityQuery;
class TLoginSecurity;
class RescardFormView;

/**
 * The Activities tab of the res card window: the reminders, notes and
 * mailers of the res card, filtered by kind, with the selected one's
 * remarks. Activities are saved by their own windows, so nothing starts
 * while the res card has unsaved changes; rights are checked per kind. The
 * res card window hosts it through RescardTabRegistry.
 */
class TfrResActivity : public TfrListView, public RescardHostedTab
{
    Q_OBJECT

public:
    /// The filters, by their tags.
    using Filter = ActivityListTexts::Filter;

    explicit TfrResActivity(QWidget *parent = nullptr);
    ~TfrResActivity() override;

    void DoOnCreateFrame(QWidget *sender) override;
    void DoOnDestroyFrame() override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetColumnsRegKey(QString &key) override;
    void AfterLoadColumns() override;
    void GetFilterText(QString &text) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    void SetModifyCaption(bool readOnly) override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    void SetupColumns() override;
    void GetDefaultSortField(QString &fieldName) override;
    void DoAfterApplyChanges() override;
    /// The res card window (or the frame on it) that hosts the tab.
    QWidget *GetOwnerForm(QWidget *sender) override;

    void RefreshTab() override { RefreshDataSet(); }
    void RescardSaved() override { DoAfterApplyChanges(); }
    /// The Remind menu's commands: a single reminder or a batch.
    bool RunTabCommand(const QString &command) override;

    /// The hosting res card window; nullptr when the tab is not on one.
    RescardFormView *RescardForm() const;
    /// RESCARDNO of the hosting window's res card; 0 without one.
    qint64 RescardNo() const;

    /// Runs the activity query for the res card again.
    void RefreshDataSet();
    void CreateSingleReminder();
    void CreateSingleNote();
    void CreateSingleMailer();
    /// Runs a batch of reminders for the res card (the batch reminder wizard).
    void LoadBatchReminder();

    Filter CurrentFilter() const;
    void SetFilter(Filter filter);

    QGroupBox *rgFilters = nullptr;
    QToolButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnRefresh = nullptr;
    QPushButton *btnBatchRem = nullptr;
    QPlainTextEdit *mmRemarks = nullptr;
    QAction *miAddReminder = nullptr;
    QAction *miAddNote = nullptr;
    QAction *miAddMailer = nullptr;
    QAction *miBtnAddReminder = nullptr;
    QAction *miBtnAddNote = nullptr;
    QAction *miBtnAddMailer = nullptr;
    QAction *miRefresh = nullptr;
    QAction *miBatchedReminder = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    /// A res card's lists may change rows in a synchronised copy of the database too.
    bool GetSyncCopyCanMakeChanges() override { return true; }

private:
    const TLoginSecurity *login() const;
    /// Whether the login has `right` on activities of kind `actType` (0 reminder, 1 note, 2 mailer).
    bool hasRight(int actType, int right) const;
    /// The selected row's ACTTYPE_LINKNO; -1 without one.
    int selectedType();
    /// Refuses (the user told) while the res card has unsaved changes.
    bool refusedForChanges(const QString &message);
    void addActivity(int actType);
    void rgFiltersClick();
    void updateAddItems();

    std::unique_ptr<TDMLocalActivityQuery> m_query;
    QButtonGroup *m_filters = nullptr;
    QMenu *m_addButtonMenu = nullptr;
};
