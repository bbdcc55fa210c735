#pragma once

#include "features/dashboard/ui/dashreportengine.h"
#include "ui/tfrbase.h"

#include <memory>

class QLabel;

/**
 * The dashboard's report area: runs a dashboard report through the installed
 * report engine on the session's connection and shows it; prints the report
 * shown. Without an engine it only says that the viewer is not installed.
 */
class TfrTCRViewer : public TfrBase
{
    Q_OBJECT

public:
    inline static const QString NotInstalledText = QStringLiteral("Dashboard report viewer is not installed.");
    inline static const QString ManagerAuthorizationNeeded =
        QStringLiteral("Manager Authorization needed to run this Dashboard Report.");
    inline static const QString NothingToPrint = QStringLiteral("No Dashboard Report to print.");

    explicit TfrTCRViewer(QWidget *parent = nullptr);
    ~TfrTCRViewer() override;

    /// A report engine is installed.
    static bool ViewerInstalled();

    /// The connection the reports read through (not owned).
    void SetConnection(TDMAppServerClient *connection) { m_connection = connection; }

    /// Drops the report shown and makes the area again.
    void DoOnCreateFrame() override;

    /**
     * Runs `request`'s report and shows it. A report without an "AgentNo"
     * parameter runs only for a login that is not a User: otherwise
     * "Manager Authorization needed to run this Dashboard Report." and false.
     * Errors of the engine pass on.
     */
    bool RunReport(const DashReportRequest &request);
    /// Prints the report shown; without one "No Dashboard Report to print.".
    void CRViewerPrintButtonClicked();

    bool HasReport() const { return m_report != nullptr; }
    QWidget *ReportHost() const { return m_host; }
    QLabel *lblNotInstalled() const { return m_notInstalled; }

private:
    TDMAppServerClient *m_connection = nullptr;
    std::unique_ptr<IDashReport> m_report;
    QWidget *m_host = nullptr;
    QLabel *m_notInstalled = nullptr;
};
