#pragma once

#include "ui/tfmksbase.h"

class QPushButton;
class QTableView;

/**
 * A look-up list window: a grid with "Add", "Modify" and "Delete" beside it
 * and "OK" and "Cancel" below. A derived window fills the grid in LoadData()
 * and writes its rows in ApplyChanges(); OK applies and closes, and closing
 * otherwise while DataChanged() asks "Save changes before closing?" (Yes
 * applies, No discards, Cancel stays). The editing buttons start disabled:
 * a window that edits rows enables and connects them.
 */
class TfmBaseLookup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseLookup(QWidget *parent = nullptr);
    ~TfmBaseLookup() override;

    /// Runs LoadData(); what it raises reaches the caller (the window is not shown then).
    void Load();

    bool DataChanged() const { return m_dataChanged; }
    void SetDataChanged(bool changed) { m_dataChanged = changed; }

    QTableView *grdLookup() const { return m_grid; }
    QPushButton *btnAdd() const { return m_add; }
    QPushButton *btnModify() const { return m_modify; }
    QPushButton *btnDelete() const { return m_delete; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    bool Validate() override;
    bool FormCloseQuery() override;

protected:
    virtual void LoadData() {}
    virtual void ApplyChanges() {}

private:
    QTableView *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_dataChanged = false;
};
