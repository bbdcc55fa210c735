#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>

class TfmBaseProfile;
class TfrBaseRecord;

/**
 * Opens a profile's attachments with their programs and finds the edited
 * copies, for the profile window. The desktop's handler returns as soon as it
 * has handed the file over, so the end of the program says little: the copy
 * is watched, and the window also checks on every activation. An edited copy
 * is read back into its row and the profile is marked changed.
 */
class AttachmentFileTracker : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentFileTracker(TfmBaseProfile *form);

    /// Opens the attachment the Attachments tab `frame` stands on; "Attachment already open" when it is.
    void ModifyCurrentAttachmentFile(TfrBaseRecord *frame);
    /// Reads edited copies back; true when one was.
    bool CheckAttachmentsChanged();

protected:
    bool event(QEvent *event) override;

private:
    QPointer<TfmBaseProfile> m_form;
    QFileSystemWatcher m_watcher;
};
