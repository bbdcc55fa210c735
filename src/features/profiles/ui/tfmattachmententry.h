#pragma once

#include "ui/tfmrecordbase.h"

#include <functional>

class LookupList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// Asks for a file: (parent, title, filter) -> the chosen path, empty when cancelled.
using AttachmentFileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;

/// Whether `fileName` may be an agent logo (bmp, jpg, jpeg, ico or emf in any letter case).
bool IsValidLogoFileName(const QString &fileName);

/**
 * The dialog that adds or edits one attachment of a profile. A chosen file is
 * stored into its row at once; OK then rewrites the type, description and
 * modification stamp, and declining to save on close removes everything the
 * dialog stored, through the save points taken when it was reset.
 */
class TfmAttachmentEntry : public TfmRecordBase
{
    Q_OBJECT

public:
    explicit TfmAttachmentEntry(QWidget *parent = nullptr);

    /// Replaces the open-file dialog (nullptr restores it).
    static void SetFileChooser(AttachmentFileChooser chooser);

    QTabWidget *PageControl1 = nullptr;
    QWidget *tabAttachInfo = nullptr;
    QWidget *tabBrowseFile = nullptr;
    QLabel *lbFileName = nullptr;
    QLabel *lbDirectory = nullptr;
    QLabel *lbComputerName = nullptr;
    QLabel *lbLastUpdatedBy = nullptr;
    QLabel *lbOriginFileSize = nullptr;
    QLabel *lbCompressFileSize = nullptr;
    QLabel *lbFileDateTime = nullptr;
    QLabel *lbLastUpdatedDateTime = nullptr;
    QLabel *lbAttachTypeVal = nullptr;
    QLineEdit *edAttachment = nullptr;
    QPushButton *btnBrowse = nullptr;
    QCheckBox *chCompressFile = nullptr;
    QLabel *lbOriginFileSize2 = nullptr;
    QLabel *lbCompressFileSize2 = nullptr;
    QLabel *lbAttachType2 = nullptr;
    QComboBox *cbAttachType = nullptr;
    QLineEdit *edDescription = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    bool AgentProfileMode() const { return m_agentProfileMode; }
    void SetAgentProfileMode(bool on);
    /// The profile's local copies of its attachments (not owned).
    void SetTempFileNames(LookupList *list) { m_tempFileNames = list; }

    void btnBrowseClick();
    void btnOkClick();
    void cbAttachTypeChange();

protected:
    void ClearForm() override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void AfterSaveToDataSet() override;
    bool CanCloseWithoutSaving() override;
    void AppendRecord() override {}
    void EditRecord() override {}
    void PostRecord() override {}
    void CancelRecord() override {}
    void SetControlsEnabled(bool enabled) override;

private:
    void storeFile(bool withProgress);
    bool validLogo(const QString &fileName);

    bool m_agentProfileMode = false;
    LookupList *m_tempFileNames = nullptr;
    int m_dataSetSP = -1;
};

/// Makes this dialog the AttachmentEntryEditor of other features' attachment lists.
void RegisterAttachmentEntryEditor();
void UnregisterAttachmentEntryEditor();
