#pragma once

#include "features/query/model/managertypes.h"
#include "ui/activemanagerwindow.h"

class TfmBaseRepDialog;
class TfrQueryManager;

/**
 * The query manager a report over a manager's results reads, found again each
 * time it is asked for: a manager the user never opened has no frame until
 * the dialog's "Run" opens it.
 */
class ReportManagerFrame
{
public:
    ReportManagerFrame(ActiveManagerWindow &window, TManager manager, ActiveManagerWindow::Kind kind);

    /// The manager's frame; null while the manager was never opened.
    TfrQueryManager *Frame() const;
    /// Makes the dialog's "Run" re-query the manager, opening it first when it never was.
    void RunFrom(TfmBaseRepDialog &dialog) const;

private:
    ActiveManagerWindow &m_window;
    TManager m_manager;
    ActiveManagerWindow::Kind m_kind;
};
