#pragma once

#include "features/activities/client/batchreminders.h"
#include "features/activities/ui/tfmbatchreminderdesign.h"
#include "ui/tfmksbase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

/**
 * "Batch Reminder Setup": one batch's name, description and templates,
 * edited on a working copy that OK hands back to the batch. A name is
 * required; a new batch left without templates is not kept.
 */
class TfmRemBatchSetup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRemBatchSetup(const BatchWindowSources &sources, QWidget *parent = nullptr);
    ~TfmRemBatchSetup() override;

    /// Edits `batch` (kept, not owned); `isNew` when it was made for this window.
    void LoadFromBuffer(TBatchReminderBuffer &batch, bool isNew);
    /// The working copy shown.
    const TBatchReminderBuffer &WorkingCopy() const { return m_working; }

    QLabel *lblBatchName = nullptr;
    QLineEdit *edBatchName = nullptr;
    QLineEdit *edDescription = nullptr;
    QTableWidget *sReminders = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnAddClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnUpClick();
    void btnDownClick();
    void btnOkClick();

private:
    void fillGrid(int selectRow);
    void updateButtons();
    /// Opens the design window on `reminder`; true after OK.
    bool design(TReminderBuffer &reminder, bool isNew);

    BatchWindowSources m_sources;
    TBatchReminderBuffer m_working;
    TBatchReminderBuffer *m_original = nullptr;
    bool m_isNew = false;
};
