#include "shell/mainrecordwindows.h"

#include "ui/attachmentwatchingwindow.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

TfmBaseTransactionRecord *MainRecordWindows::Find(const char *className, qint64 recNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits(className) && form->RecordNo() == recNo)
            return form;
    }
    return nullptr;
}

TfmBaseTransactionRecord *MainRecordWindows::ProfileForm(qint64 recNo) const
{
    return Find("TfmBaseProfile", recNo);
}

bool MainRecordWindows::ProfileHasTravelerOpen(qint64 profileNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits("TfmTravelerDSP") && form->property("ParentProfileNo").toLongLong() == profileNo)
            return true;
    }
    return false;
}

TfmBaseTransactionRecord *MainRecordWindows::TravelerForm(qint64 recNo, qint64 parentProfileNo) const
{
    for (QAction *item : m_windowsMenu->actions()) {
        auto *form = qobject_cast<TfmBaseTransactionRecord *>(item->parent());
        if (form && form->inherits("TfmTravelerDSP") && form->RecordNo() == recNo
            && form->property("ParentProfileNo").toLongLong() == parentProfileNo)
            return form;
    }
    return nullptr;
}

void MainRecordWindows::CheckAttachmentsChanged() const
{
    for (QAction *item : m_windowsMenu->actions()) {
        if (auto *window = dynamic_cast<AttachmentWatchingWindow *>(item->parent()))
            window->CheckAttachmentsChanged();
    }
}

TfmBaseTransactionRecord *MainRecordWindows::BringToFrontProfile(qint64 recNo) const
{
    TfmBaseTransactionRecord *form = ProfileForm(recNo);
    if (form)
        form->WindowMenuItem()->trigger();
    return form;
}

TfmBaseTransactionRecord *MainRecordWindows::BringToFrontTraveler(qint64 recNo, qint64 parentProfileNo) const
{
    BringToFrontProfile(parentProfileNo);
    TfmBaseTransactionRecord *form = TravelerForm(recNo, parentProfileNo);
    if (form)
        form->WindowMenuItem()->trigger();
    return form;
}

void MainRecordWindows::FreeAll(const QWidget *manager) const
{
    // The program ends without asking its record windows to close; they still save their layouts through the
    // cache's workstation settings and let go of the connection's modules as they go, so they go before those.
    // Every window of the area, also one that is hidden and so not in its list (a quick entry that saved).
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *window : m_area->findChildren<QMdiSubWindow *>())
        if (window != manager)
            windows.append(window);
    for (const QPointer<QMdiSubWindow> &window : windows)
        delete window.data();
}

bool MainRecordWindows::CloseAll(const QWidget *manager) const
{
    QList<QPointer<QWidget>> closed;
    const auto lastOpen = [&]() -> QWidget * {
        const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget *form = (*it)->widget();
            if (*it != manager && form && !(*it)->isHidden() && !form->isHidden() && !closed.contains(form))
                return form;
        }
        return nullptr;
    };
    while (QWidget *form = lastOpen()) {
        if (!form->close())
            return false;
        closed << form;
        // The window's frame closes, and a window it hands back opens, from the queue.
        QCoreApplication::processEvents();
    }
    return true;
}
