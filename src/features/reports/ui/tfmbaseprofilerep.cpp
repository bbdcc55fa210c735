/*
 * Drives a profile report in two callbacks: the first saves the tabs, adds the cross-reference
 * rows where they are used and prints the report header, the second runs the body and closes the
 * main query. The page header override prints its block on page 1 from the tab set saved in the
 * first callback, so that save has to come first. Descendants supply PrintBody and leave their
 * page breaks to the static helpers.
 */
#include "features/reports/ui/tfmbaseprofilerep.h"

#include "client/tdmappserverclient.h"
#include "features/reports/ui/queryreportheading.h"

TfmBaseProfileRep::TfmBaseProfileRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmRPPBasePrevRep(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmBaseProfileRep"));
    // Report start comes before page 1 is headed: the information block needs its tabs.
    QueryReportHeading::SetUpFiler(
        ReportFiler1,
        [this](ReportCanvas &report) {
            ReportBefore(report);
            PrintReportHeader(report);
        },
        [this](ReportCanvas &report) { run(report); });
}

TfmBaseProfileRep::~TfmBaseProfileRep() = default;

std::unique_ptr<ReportDataModule> TfmBaseProfileRep::CreateReportDM()
{
    return CreateClientDM<TdmProfileReportClient>(&m_connection);
}

TdmProfileReportClient &TfmBaseProfileRep::dmProfRep()
{
    // The cast is unchecked; it holds because CreateReportDM makes this type, so an override there
    // must return this class or one derived from it.
    return static_cast<TdmProfileReportClient &>(GetdmReport());
}

void TfmBaseProfileRep::run(ReportCanvas &report)
{
    try {
        BodyBefore(report);
        PrintBody(report);
    } catch (...) {
        // BodyBefore is inside the try as well, so a failure while preparing also closes the
        // query; the rethrow keeps ReportAfter from running twice.
        ReportAfter(report);
        throw;
    }
    ReportAfter(report);
}

void TfmBaseProfileRep::ReportBefore(ReportCanvas &report)
{
    QueryReportHeading::SaveInformationTabs(report, InfoTabs);
    if (dmProfRep().UseCrossRef())
        dmProfRep().InsertCrossRefRecords();
}

void TfmBaseProfileRep::BodyBefore(ReportCanvas &)
{
    if (!m_isTopXInUse)
        return;
    dmProfRep().SetUseCrossRef(true);
    dmProfRep().InsertCrossRefRecords();
}

void TfmBaseProfileRep::ReportAfter(ReportCanvas &)
{
    dmProfRep().MainQuery().close();
}

void TfmBaseProfileRep::PrintPageHeader(ReportCanvas &report)
{
    TfmRPPBasePrevRep::PrintPageHeader(report);
    if (report.CurrentPage() == 1)
        printInformationBlock(report);
}

void TfmBaseProfileRep::printInformationBlock(ReportCanvas &report)
{
    QueryReportHeading::PrintInformationBlock(report, InfoTabs, {RepTitle(), m_loginName, m_printedAt, Filter()});
}

void TfmBaseProfileRep::PrintPageFooter(ReportCanvas &report)
{
    QueryReportHeading::PrintPageNumber(report);
    TfmRPPBasePrevRep::PrintPageFooter(report);
}

void TfmBaseProfileRep::KeepLinesTogether(ReportCanvas &report, int lines)
{
    if (report.LinesLeft() < lines)
        report.NewPage();
}

void TfmBaseProfileRep::KeepLinesInFont(ReportCanvas &report, int lines)
{
    if (report.LinesLeft() >= lines)
        return;
    // Copied before the break, as the page header changes the canvas font.
    const ReportFont font = report.Font();
    report.NewPage();
    report.SetFont(font);
}

void TfmBaseProfileRep::PrintOnePerPage(ReportCanvas &report, DataSet &profiles,
                                        const std::function<void(ReportCanvas &, DataSet &)> &printProfile)
{
    // The break comes before each profile but the first, so three profiles make two breaks and no
    // empty page trails. The loop moves the cursor itself; `printProfile` must leave it on its
    // row.
    bool first = true;
    for (profiles.first(); !profiles.eof(); profiles.next()) {
        if (!first)
            report.NewPage();
        first = false;
        printProfile(report, profiles);
    }
}
