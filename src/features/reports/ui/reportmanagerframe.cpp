/*
 * Finds a report's query manager through the window at each request and lets a dialog's Run open
 * and re-query it. The connected lambda keeps this object's address, so a ReportManagerFrame must
 * live as long as Run can be pressed.
 */
#include "features/reports/ui/reportmanagerframe.h"

#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/tfmbaserepdialog.h"

ReportManagerFrame::ReportManagerFrame(ActiveManagerWindow &window, TManager manager, ActiveManagerWindow::Kind kind)
    : m_window(window), m_manager(manager), m_kind(kind)
{
}

TfrQueryManager *ReportManagerFrame::Frame() const
{
    auto *managers = dynamic_cast<TfmManager *>(&m_window);
    return managers ? managers->GetManagerFrameByManager(m_manager) : nullptr;
}

void ReportManagerFrame::RunFrom(TfmBaseRepDialog &dialog) const
{
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, &dialog, [this] {
        if (!Frame())
            m_window.ShowManager(m_kind);
        if (TfrQueryManager *frame = Frame())
            frame->ReQuery();
    });
}
