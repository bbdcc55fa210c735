#pragma once

#include "ui/tfmksbase.h"

class QHBoxLayout;
class QPushButton;
class QTableView;

/**
 * A look-up list window: a grid with "Add", "Modify" and "Delete" below it
 * and "OK" and "Cancel" at the bottom. Every change is made in the derived
 * window's own rows (mostly a cached module's dataset) and reaches the
 * database only at OK or at Yes to "Save changes before closing?".
 *
 * A derived window fills the grid in LoadData(), adds, edits and deletes a
 * row in AddRecord(), ModifyRecord() and DeleteRecord() and marks each done
 * change with SetDataChanged(true), which enables OK; ApplyChanges() writes
 * the rows. After a save the window loads its rows again and the manager's
 * query windows are dropped, so that their pick lists show the new values.
 * Closing a changed window otherwise asks first: No discards the changes
 * (CancelChanges(), then LoadData() reads the stored rows back), Cancel stays.
 *
 * On a synchronised copy of the database the row buttons, the keys and the
 * double click do nothing, and OK stays disabled when ReadOnlyInSyncCopy().
 * In read-only mode the window only shows: OK hidden, Cancel reads "Close".
 */
class TfmBaseLookup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseLookup(QWidget *parent = nullptr, bool syncCopy = false);
    ~TfmBaseLookup() override;

    /// Runs LoadData() and clears DataChanged(); what it raises reaches the caller (the window is not shown then).
    void Load();

    bool DataChanged() const { return m_dataChanged; }
    /// Stores the mark and enables OK only for a change that may be saved here.
    void SetDataChanged(bool changed);
    bool SyncCopy() const { return m_syncCopy; }
    bool HideButtons() const { return m_hideButtons; }
    /// Hides (or shows again) "Add", "Modify" and "Delete"; the grid takes their room.
    void SetHideButtons(bool hide);

    QTableView *grdLookup() const { return m_grid; }
    QPushButton *btnAdd() const { return m_add; }
    QPushButton *btnModify() const { return m_modify; }
    QPushButton *btnDelete() const { return m_delete; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    /// OK: CanSaveChanges(), then SaveChanges(); a failure leaves the window open with its changes.
    bool Validate() override;
    bool FormCloseQuery() override;
    /// Every lookup form first takes the texts the base form's rows give, then its own.
    void Translate() override;

protected:
    /// True when a synchronised copy may not save what the window changed (OK stays disabled there).
    virtual bool ReadOnlyInSyncCopy() { return false; }
    virtual void LoadData() {}
    virtual void ApplyChanges() = 0;
    /// Asked before OK saves; a window that refuses shows its own message.
    virtual bool CanSaveChanges() { return true; }
    /// Runs when the user declines to save at closing, before the rows are loaded again.
    virtual void CancelChanges() {}
    /// With DataChanged(): ApplyChanges(), LoadData() and the manager's query windows dropped.
    virtual void SaveChanges();
    virtual void AddRecord() = 0;
    virtual void ModifyRecord() = 0;
    virtual void DeleteRecord() = 0;

    void SetControlsEnabled(bool enabled) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QHBoxLayout *m_closeRow = nullptr;
    bool m_dataChanged = false;
    bool m_hideButtons = false;
    bool m_syncCopy = false;
};
