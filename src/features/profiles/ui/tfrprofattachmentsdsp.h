#pragma once

#include "features/profiles/client/attachmententryeditor.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "util/shellopen.h"

#include <functional>

class QPushButton;

/// The Attachments tab: the profile's files, added and edited through TfmAttachmentEntry, saved elsewhere or opened.
class TfrProfAttachmentsDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfAttachmentsDSP(QWidget *parent = nullptr);

    /// Replaces the save dialog of "Save Attachment as" (nullptr restores it).
    static void SetSaveChooser(AttachmentSaveChooser chooser);

    QPushButton *btnExtract = nullptr;
    QPushButton *btnOpen = nullptr;
    QAction *miSaveAttachmentas = nullptr;
    QAction *miOpenAttachment = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    void SetModifyEnabled(bool value) override;
    void ItemSelected(int row, bool selected) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

    /// Saves a copy of the selected attachment where the user says.
    void btnExtractClick();
    /// Opens the selected attachment with its program through the profile window.
    void btnOpenClick();
    /**
     * The local copy of the current attachment: the one last opened or stored
     * when it still exists, else the stored file written into a new temporary
     * folder and registered with the profile's copies.
     */
    TFileInfoRec CurrentAttachmentFileInfo();

private:
    bool editAttachment(bool isNew);
};
