#include "features/profiles/ui/attachmentfiletracker.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrprofattachmentsdsp.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"
#include "util/shellopen.h"

#include <QFileInfo>

AttachmentFileTracker::AttachmentFileTracker(TfmBaseProfile *form)
    : QObject(form)
    , m_form(form)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        // An editor that saves by replacing the file ends the watch; watch the new file.
        if (QFileInfo::exists(path) && !m_watcher.files().contains(path))
            m_watcher.addPath(path);
        CheckAttachmentsChanged();
    });
}

void AttachmentFileTracker::ModifyCurrentAttachmentFile(TfrBaseRecord *frame)
{
    auto *attachments = qobject_cast<TfrProfAttachmentsDSP *>(frame);
    if (!attachments || !m_form || !m_form->dmProfile())
        return;
    const TFileInfoRec info = attachments->CurrentAttachmentFileInfo();
    const TExecuteStatus status = m_form->dmProfile()->ExecuteAttachment(info.FileName, info.RecordID, this);
    if (status == TExecuteStatus::esAlreadyOpen) {
        MessagePresenter::instance().showInformation(
            m_form, LookupString(QStringLiteral("TEXT_ATTACHMENT_OPEN"), QStringLiteral("Attachment already open")));
        return;
    }
    if (!m_watcher.files().contains(info.FileName))
        m_watcher.addPath(info.FileName);
}

bool AttachmentFileTracker::CheckAttachmentsChanged()
{
    if (!m_form || !m_form->dmProfile() || !m_form->dmProfile()->AnyAttachmentsChanged())
        return false;
    m_form->dmProfile()->UpdateModifiedAttachments();
    m_form->SetRecordChanged(true);
    return true;
}

bool AttachmentFileTracker::event(QEvent *event)
{
    if (event->type() == ShellExecEndEvent::EventType) {
        CheckAttachmentsChanged();
        return true;
    }
    return QObject::event(event);
}
