/*
 * Shows one report at a time inside a host widget that DoOnCreateFrame makes and RunReport needs.
 * RunReport goes through its checks and parameters first and swaps the shown report last, so a
 * refusal or an exception before the swap leaves the earlier report on screen and printable.
 */
#include "features/dashboard/ui/tfrtcrviewer.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QLabel>
#include <QVBoxLayout>

TfrTCRViewer::TfrTCRViewer(QWidget *parent) : TfrBase(parent)
{
    setObjectName(QStringLiteral("frTCRViewer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TfrTCRViewer::~TfrTCRViewer() = default;

bool TfrTCRViewer::ViewerInstalled()
{
    return IDashReportEngine::Instance() != nullptr;
}

void TfrTCRViewer::DoOnCreateFrame()
{
    m_report.reset();
    delete m_host;
    delete m_notInstalled;
    m_notInstalled = nullptr;
    m_host = new QWidget(this);
    m_host->setObjectName(QStringLiteral("CRViewer"));
    auto *hostLayout = new QVBoxLayout(m_host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(m_host);
    if (!ViewerInstalled()) {
        m_notInstalled = new QLabel(tr("Dashboard report viewer is not installed."), m_host);
        m_notInstalled->setObjectName(QStringLiteral("lblNotInstalled"));
        m_notInstalled->setAlignment(Qt::AlignCenter);
        hostLayout->addWidget(m_notInstalled);
    }
    TfrBase::DoOnCreateFrame();
}

bool TfrTCRViewer::RunReport(const DashReportRequest &request)
{
    IDashReportEngine *engine = IDashReportEngine::Instance();
    if (!engine)
        throw Exception(tr("Dashboard report viewer is not installed."));
    std::unique_ptr<IDashReport> report = engine->OpenReport(request.reportFile, m_connection);
    if (!report)
        throw Exception(tr("Dashboard Report not found."));
    // Both conditions must hold for a refusal: with agentAuth 1 a report that has an AgentNo
    // parameter still runs, and any other agentAuth value runs either kind.
    if (!report->HasParameter(QStringLiteral("AgentNo")) && request.agentAuth == 1) {
        MessagePresenter::instance().showError(this, tr("Manager Authorization needed to run this Dashboard Report."));
        return false;
    }
    for (const DashReportParameter &parameter : DashReportParameters(request, QDate::currentDate()))
        if (report->HasParameter(parameter.name))
            report->SetParameter(parameter.name, parameter.value);
    // The previous report and its view go before the new one is shown.
    m_report.reset();
    // Only direct children are deleted, because each takes its own descendants with it. The host's
    // layout is not a widget, so it stays for the next report.
    for (QWidget *child : m_host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    // The label was a child of the host, so the loop has just deleted it.
    m_notInstalled = nullptr;
    // Show comes before the member is set: if it throws, HasReport stays false and printing finds
    // nothing.
    report->Show(m_host);
    m_report = std::move(report);
    return true;
}

void TfrTCRViewer::CRViewerPrintButtonClicked()
{
    if (!m_report) {
        MessagePresenter::instance().showInformation(this, tr("No Dashboard Report to print."));
        return;
    }
    m_report->Print(this);
}
