#pragma once

#include "features/profiles/client/attachmententryeditor.h"
#include "features/rescards/ui/tfrrescardlistview.h"

class QAction;
class QPushButton;

/**
 * The res card window's Attachments tab: the res card's files (cdsAttach),
 * added and described through the AttachmentEntryEditor, deleted after a question,
 * opened with their programs (extracted once while the res card is open) and
 * saved elsewhere. A double click opens instead of modifying.
 */
class TfrResAttachment : public TfrRescardListView
{
    Q_OBJECT

public:
    explicit TfrResAttachment(QWidget *parent = nullptr);

    /// Replaces the save dialog of "Save Attachment as" (nullptr restores it).
    static void SetSaveChooser(AttachmentSaveChooser chooser);

    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnExtract = nullptr;
    QAction *miOpenAttachment = nullptr;
    QAction *miSaveAttachmentas = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

    /// Opens the selected attachment with its program; "Attachment already open" while it still has it.
    void btnOpenClick();
    /// Saves the selected attachment (unzipped) where the user says.
    void btnExtractClick();

protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    bool editAttachment(bool isNew);
    void setFileActionsEnabled(bool enabled);
};
