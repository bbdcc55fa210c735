#pragma once

#include "ui/tfrlistview.h"

#include <QList>
#include <QPointer>

#include <functional>

class QPushButton;

/// One line of a refused entry: the message (empty: focus only) and the control to focus.
struct DataEntryError
{
    QString text;
    QPointer<QWidget> control;
};
using DataEntryErrors = QList<DataEntryError>;

/**
 * A list with an entry panel above it. The user types one record into the
 * panel (pnlDataEntry) and applies it: Insert adds it as a new row, Update
 * writes it over the selected row, New clears the panel and Delete removes
 * the selected row after "Delete?". The rows stay in the list's dataset in
 * memory; a save point taken at loading lets the host undo everything
 * applied since (RestoreSavePoints()).
 *
 * RecordChanged() is the frame's own flag (it is not passed to the owner):
 * the panel holds an entry not yet applied. While it is set the list cannot
 * be used and Delete, New and the arrows are off; Insert and New are never
 * enabled together.
 */
class TfrDataEntryListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrDataEntryListView(QWidget *parent = nullptr);
    ~TfrDataEntryListView() override;

    QWidget *pnTop = nullptr;
    QWidget *pnlRight = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *btnInsert = nullptr;
    QWidget *pnlDataEntry = nullptr;
    QPushButton *btnDelete = nullptr;
    QAction *miReset = nullptr;

    /// Fired with the frame on every data change: an entry starts, or one was applied or deleted.
    std::function<void(TfrDataEntryListView *sender)> OnDataChange;

    bool IsNewRecord() const { return m_isNewRecord; }
    void SetIsNewRecord(bool isNew) { m_isNewRecord = isNew; }
    /// Set by every data change; never cleared.
    bool DataChanged() const { return m_dataChanged; }
    const QString &SubjectAreaSingular();
    const QString &SubjectAreaPlural();
    /// Shows or hides the up and down arrows beside the list.
    void SetArrowsVisible(bool visible);

    using TfrListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;

    void SetSavePoints() { DoSetSavePoints(); }
    /// Undoes everything applied to the list since the last SetSavePoints().
    void RestoreSavePoints();
    /// Clears the panel for a new entry (only while New is enabled); the cleared panel counts as pending.
    void ResetRecord();
    /// Change handler of the panel's controls: an entry is pending.
    void DataEntryChange() { SetRecordChanged(true); }
    void DoDataChange();
    bool IsResetEnabled() const;
    void UpdateResetEnabled(bool allowed);

    void btnInsertClick() { AddRecord(); }
    void btnUpdateClick() { ModifyRecord(); }
    void btnDeleteClick() { DeleteRecord(); }
    void btnResetClick();
    void miResetClick() { ResetRecord(); }

    // Steps a page supplies.
    virtual bool CanReset() { return true; }
    virtual void DoAppendRecord();
    virtual void DoEditRecord();
    virtual void DoDeleteDataSetRecord();
    virtual void DoPostRecord();
    virtual bool ConfirmDelete();
    virtual void DoSetSavePoints();
    virtual void DoRestoreSavePoints();
    virtual bool ClearDataEntry();
    virtual void DeleteCurrentRecord() { DoDeleteDataSetRecord(); }
    virtual void EnableReset(bool value);
    virtual void GetDataEntryErrors(DataEntryErrors &errors) { Q_UNUSED(errors); }
    virtual void InitSubjectArea(QString &singular, QString &plural) = 0;
    virtual void WriteDataEntryToRecord() {}
    virtual void ReadRecordToDataEntry() { m_isNewRecord = false; }
    virtual void AfterDataEntryApplied() {}

    /// Update keeps its caption in read-only mode.
    void SetModifyCaption(bool readOnly) override { Q_UNUSED(readOnly); }
    void UpdateButtons() override;
    void ItemSelected(int row, bool selected) override;
    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

protected:
    /// The list and the panel keep their colours; pages colour their own controls.
    void SetColors(const QColor &color) override { Q_UNUSED(color); }
    void RecordChangedColors(bool changed) override;
    /// Collects GetDataEntryErrors(); shows the lines unless the first is empty and focuses its control.
    bool ValidateDataEntry();
    int StartSavingPoint() const { return m_startSavingPoint; }

private:
    void applyButtonRules(bool changed);
    void ensureSubjectArea();

    int m_startSavingPoint = -1;
    bool m_dataChanged = false;
    bool m_isNewRecord = false;
    bool m_subjectAreaRead = false;
    QString m_subjectAreaPlural;
    QString m_subjectAreaSingular;
};
