#include "features/reports/ui/tfmbaseprofilerep.h"

#include "client/tdmappserverclient.h"

#include <QLocale>

namespace {

constexpr double CaptionWidth = 1.0;
constexpr double ValueWidth = 6.0;
// The gap between a right-justified caption and its cell's border.
constexpr double CaptionMargin = 0.05;

QStringList filterLines(const QString &filter)
{
    QString text = filter;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

TfmBaseProfileRep::TfmBaseProfileRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmRPPBasePrevRep(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmBaseProfileRep"));
    ReportFiler1.LeftMargin = 0.5;
    ReportFiler1.RightMargin = 0.5;
    ReportFiler1.TopMargin = 1.0;
    ReportFiler1.BottomMargin = 0.5;
    // Report start comes before page 1 is headed: the information block needs its tabs.
    ReportFiler1.Bands.reportHeader = [this](ReportCanvas &report) {
        ReportBefore(report);
        PrintReportHeader(report);
    };
    ReportFiler1.OnPrint = [this](ReportCanvas &report) { run(report); };
}

TfmBaseProfileRep::~TfmBaseProfileRep() = default;

std::unique_ptr<ReportDataModule> TfmBaseProfileRep::CreateReportDM()
{
    return CreateClientDM<TdmProfileReportClient>(&m_connection);
}

TdmProfileReportClient &TfmBaseProfileRep::dmProfRep()
{
    return static_cast<TdmProfileReportClient &>(GetdmReport());
}

void TfmBaseProfileRep::run(ReportCanvas &report)
{
    try {
        BodyBefore(report);
        PrintBody(report);
    } catch (...) {
        ReportAfter(report);
        throw;
    }
    ReportAfter(report);
}

void TfmBaseProfileRep::ReportBefore(ReportCanvas &report)
{
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Right, CaptionWidth, CaptionMargin);
    report.SetTab(-1, TabJustify::Left, ValueWidth);
    report.SaveTabs(InfoTabs);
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
    const auto line = [&report](const QString &caption, const QString &value, bool bold) {
        report.RestoreTabs(InfoTabs);
        report.PrintTab(caption + u':');
        report.SetBold(bold);
        report.PrintTab(value);
        report.SetBold(false);
        report.NewLine();
    };
    const QDateTime at = m_printedAt.isValid() ? m_printedAt : QDateTime::currentDateTime();
    const QLocale locale;
    line(tr("Report"), RepTitle(), true);
    line(tr("Agent"), m_loginName, false);
    line(tr("Date/Time"),
         locale.toString(at.date(), QLocale::ShortFormat) + u' ' + locale.toString(at.time(), QLocale::LongFormat),
         false);
    report.RestoreTabs(InfoTabs);
    report.PrintTab(tr("Filter") + u':');
    // Each line of the filter wraps in its own block; a wrapped line pushes the next one down.
    for (const QString &filterLine : filterLines(Filter()))
        report.PrintMemo(filterLine, TabJustify::Left, report.LeftMargin + FilterStart, report.LeftMargin + FilterEnd,
                         true);
    report.NewLine();
    report.NewLine();
}

void TfmBaseProfileRep::PrintPageFooter(ReportCanvas &report)
{
    report.YPos = report.PageHeight() - report.BottomMargin;
    report.NewLine();
    report.PrintCenter(tr("Page") + u' ' + QString::number(report.CurrentPage()), report.PageWidth() / 2);
    TfmRPPBasePrevRep::PrintPageFooter(report);
}

void TfmBaseProfileRep::KeepLinesTogether(ReportCanvas &report, int lines)
{
    if (report.LinesLeft() < lines)
        report.NewPage();
}
