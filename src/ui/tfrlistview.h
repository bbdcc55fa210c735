#pragma once

#include "ui/tfrbaserecord.h"

#include <QPointer>

class DataSet;
class QAction;
class QMenu;
class QToolButton;
class TCDSListView;

/**
 * A list of child records with Add, Modify and Delete (and optionally Up and
 * Down): a frame around one TCDSListView bound to the dataset a descendant
 * supplies (GetDataSet()). The base settles keys, mouse, multi-selection,
 * button states, read-only behaviour, the saved column layout, the default
 * sort and marking the owner changed after each edit; descendants say how a
 * row is added, edited, deleted or moved and which actions are allowed.
 */
class TfrListView : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrListView(QWidget *parent = nullptr);
    ~TfrListView() override;

    TCDSListView *listview = nullptr;
    QWidget *pnlListViewRight = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    QMenu *pmListView = nullptr;
    QAction *miAdd = nullptr;
    QAction *miModify = nullptr;
    QAction *miDelete = nullptr;

    QWidget *OwnerForm() const { return m_ownerForm; }
    bool SetRecordChangedAfterChange() const { return m_setRecordChangedAfterChange; }
    void SetSetRecordChangedAfterChange(bool on) { m_setRecordChangedAfterChange = on; }
    bool SyncCopyCanMakeChanges() { return GetSyncCopyCanMakeChanges(); }

    /// Places the frame: `sender` is the form (or dialog) that hosts it.
    virtual void DoOnCreateFrame(QWidget *sender);
    void DoOnCreateFrame() override;
    void DoOnDestroyFrame() override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override {}

    void LoadColumns();
    void SaveColumns();
    bool AddRecord();
    bool ModifyRecord();
    void DeleteRecord();
    void MoveRecordUp();
    void MoveRecordDown();
    void RefreshFilter();
    void SetFocusToCurrentRecord();
    void SyncSelectionToRecord();
    void ClearSelection();
    bool HasSelectedRecord() const;
    bool GetModifyEnabled() const;
    void UpdateAddEnabled(bool allowed);
    void UpdateModifyEnabled(bool allowed);
    void UpdateDeleteEnabled(bool allowed);
    void UpdateMoveUpEnabled(bool allowed);
    void UpdateMoveDownEnabled(bool allowed);

    // Overridable steps, in the order descendants know them.
    virtual void SetModifyCaption(bool readOnly);
    virtual void UpdateButtons();
    virtual QWidget *GetOwnerForm(QWidget *sender);
    virtual void GetFieldText(int columnIndex, QString &text);
    virtual void ItemSelected(int row, bool selected);
    virtual void HandleKeyDown(int key, Qt::KeyboardModifiers shift);
    virtual void HandleKeyUp(int key, Qt::KeyboardModifiers shift);
    virtual void HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    virtual void HandleMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    virtual void GetColumnsRegKey(QString &key);
    virtual void AfterLoadColumns() {}
    virtual void BeforeRefreshFilter() {}
    virtual void GetFilterText(QString &text);
    virtual DataSet *GetDataSet() = 0;
    virtual bool CanAdd() { return true; }
    virtual bool CanModify() { return true; }
    virtual bool CanDelete() { return true; }
    virtual bool CanMoveUp() { return true; }
    virtual bool CanMoveDown() { return true; }
    virtual void SetAddEnabled(bool value);
    virtual void SetModifyEnabled(bool value);
    virtual void SetDeleteEnabled(bool value);
    virtual void SetMoveUpEnabled(bool value);
    virtual void SetMoveDownEnabled(bool value);
    virtual void LoadColumnSettings();
    virtual void SaveColumnSettings();
    virtual bool DoAddRecord() { return false; }
    virtual bool DoModifyRecord() { return false; }
    virtual bool DoDeleteRecord() { return false; }
    virtual void BeforeDeleteRecord() {}
    virtual void AfterDeleteRecord() {}
    virtual bool DoMoveRecord(bool up);
    virtual void SetupColumns() {}
    virtual void AdjustColumns() {}
    virtual bool GetSyncCopyCanMakeChanges() { return false; }
    virtual void GetDefaultSortField(QString &fieldName);
    virtual bool DefaultSortDescending() { return true; }
    virtual void ApplyDefaultSort();
    virtual void AfterMultiSelect() {}
    virtual void AfterSelectAll() {}
    virtual void DoAfterApplyChanges() {}

protected:
    void EnterReadOnly() override;
    void LeaveReadOnly() override;
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter();
    int selectedRow() const;
    void markChanged();
    void selectionChanged();

    bool m_columnsLoaded = false;
    QPointer<QWidget> m_ownerForm;
    bool m_setRecordChangedAfterChange = true;
    bool m_selectItemDisabled = false;
    bool m_selecting = false;
};
