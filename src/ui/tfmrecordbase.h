#pragma once

#include "ui/tfmksbase.h"

class DataSet;

/**
 * A modal dialog that edits one row of a dataset its caller hands it (an
 * address, a card, a remark of the record the caller shows). It reads the
 * row into its controls, and on OK writes them back and posts the row.
 *
 * Callers open it with LoadFromDataSet() on the row to edit (or with
 * `recIsNew` for a new row) or with ShowNewRecord() for a new row under a
 * parent, and learn from the result whether the dataset was changed.
 * Closing with unsaved changes other than by OK asks "Save changes before
 * closing?": Yes closes when the row is saved, No when
 * CanCloseWithoutSaving() agrees, Cancel stays.
 */
class TfmRecordBase : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRecordBase(QWidget *parent = nullptr);

    QString ParentFieldName() const { return m_parentFieldName; }
    void SetParentFieldName(const QString &name) { m_parentFieldName = name; }
    virtual qint64 GetParentNo() const;
    virtual void SetParentNo(qint64 parentNo);
    bool IsNew() const { return m_isNew; }
    /// IsNewChanged() runs first when the value changes.
    void SetIsNew(bool isNew);
    /// The dataset whose current row is edited (not owned), or nullptr.
    DataSet *RecordDataSet() const { return m_dataSet; }

    /// Reads the current row (unless `recIsNew`), shows the dialog modally and
    /// on OK answers SaveToDataSet(); false when the dialog was cancelled.
    virtual bool LoadFromDataSet(DataSet *dataSet, bool recIsNew);
    /// Prepares a new row under `parentRecordNo`, shows the dialog modally and
    /// on OK answers SaveToDataSet().
    virtual bool ShowNewRecord(DataSet *dataSet, qint64 parentRecordNo);
    /**
     * Appends (new) or edits the row, WriteFormToDataSet(), posts; a failed
     * post cancels the row and throws again; a posted row then goes through
     * AfterPostRecord(). Then AfterSaveToDataSet(), not
     * new, unchanged, true. With CanSaveRecord() false the dataset is not
     * touched and the answer is still true.
     */
    virtual bool SaveToDataSet();

    bool FormCloseQuery() override;

protected:
    virtual bool CanSaveRecord();
    virtual void IsNewChanged(bool newValue);
    virtual void AfterSaveToDataSet();
    /// Copies the current row into the controls.
    virtual void ReadDataSetToForm();
    /// Copies the controls into the row being appended or edited.
    virtual void WriteFormToDataSet();
    /// The answer when the user declines to save on close; true in the base.
    virtual bool CanCloseWithoutSaving();
    /// Opens the dataset when it is closed, then appends a row.
    virtual void AppendRecord();
    virtual void EditRecord();
    virtual void PostRecord();
    virtual void CancelRecord();
    /// Runs once the row is posted, for what a save writes beside it (child rows, derived columns).
    virtual void AfterPostRecord() {}
    /// ResetForm() in the base.
    virtual void PrepareNewRecord();
    /// Empties every control the form owns, whatever its enabled or read-only state (bound controls aside).
    void ClearForm() override;

private:
    int showModal();

    QString m_parentFieldName;
    qint64 m_parentNo = 0;
    bool m_isNew = true;
    DataSet *m_dataSet = nullptr;
};
