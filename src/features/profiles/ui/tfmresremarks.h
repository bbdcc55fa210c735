#pragma once

#include "ui/tfmrecordbase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/**
 * Edits one standard remark that res card documents of a profile print,
 * with the documents (invoice, itinerary, trip statement, receipt, trip
 * proposal) it is included on. Each checked document is an instance row of
 * the remark; saving rewrites them.
 */
class TfmResRemarks : public TfmRecordBase
{
    Q_OBJECT

public:
    explicit TfmResRemarks(QWidget *parent = nullptr);

    DataSet *InsDataSet = nullptr;
    bool IsVenProfile = false;

    /// Remembers the instances, hides Receipt for a vendor and asks for a new remark of `ProfileNo`.
    bool ShowNew(DataSet *Remarks, DataSet *Instances, qint64 ProfileNo);

    QLabel *lDesc = nullptr;
    QLineEdit *edtDescription = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QCheckBox *ckPrint = nullptr;
    QGroupBox *gbInclude = nullptr;
    QCheckBox *ckIncInvoice = nullptr;
    QCheckBox *ckIncItin = nullptr;
    QCheckBox *ckIncStatement = nullptr;
    QCheckBox *ckIncReceipt = nullptr;
    QCheckBox *ckIncProposal = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void PrepareNewRecord() override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void AfterPostRecord() override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void rewriteInstances();
    QCheckBox *boxOfType(qint64 type) const;
};

/// A new remark of profile `ProfileNo`; true when one was saved.
bool NewResRemark(DataSet &Remarks, DataSet &Instances, qint64 ProfileNo, bool IsVendor, QWidget *parent = nullptr);
/// The current remark in the dialog (read-only when asked); true when saved.
bool ModifyResRemark(DataSet &Remarks, DataSet &Instances, qint64 RemarkNo, bool IsVendor, bool ReadOnly,
                     QWidget *parent = nullptr);
/// After "Delete Remark?": the current remark with its instance rows; true when deleted.
bool DeleteResRemark(DataSet &Remarks, DataSet &Instances, QWidget *parent = nullptr);
