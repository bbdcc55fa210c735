/*
 * Prints a log of edits from a dataset as a three-column report and offers it as a preview, as
 * e-mail text or as a PDF for viewing in Word. The constructor hooks the printing methods into the
 * report filer, so the heading, the column titles and the rows are drawn by its callbacks rather
 * than by direct calls. These share numbered tab sets, which the report header saves before any of
 * them restores one. The e-mail and Word paths take the recorded result of that printing and pass
 * it on through a temporary folder.
 */
#include "features/reports/ui/tfminsurancepromptrep.h"

#include "data/dataset/field.h"
#include "features/reports/client/reportdocumenthandoffs.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/reportwindowsources.h"
#include "platform/exception.h"
#include "ui/waitcursorscope.h"
#include "util/privatetempdir.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QToolButton>

namespace {

// The tab sets: the rows, the shaded column titles and the heading.
constexpr int RowTabs = 1;
constexpr int TitleTabs = 2;
constexpr int HeadingTabs = 3;
constexpr double LoginWidth = 0.8;
constexpr double TimeStampWidth = 1.85;
constexpr double DescriptionWidth = 4.5;
constexpr int TitleShade = 40;
constexpr double CaptionWidth = 1.1;
constexpr double CaptionMargin = 0.05;
constexpr double HeadingValueWidth = 6.0;

// Titles and rows get their tabs from the same widths, which keeps the columns aligned; the two
// sets differ just in shade.
void saveColumnTabs(ReportCanvas &report, int number, int shade)
{
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Left, LoginWidth, 0, BoxLineNone, shade);
    report.SetTab(-1, TabJustify::Left, TimeStampWidth, 0, BoxLineNone, shade);
    report.SetTab(-1, TabJustify::Left, DescriptionWidth, 0, BoxLineNone, shade);
    report.SaveTabs(number);
}

void saveTabSets(ReportCanvas &report)
{
    saveColumnTabs(report, RowTabs, 0);
    saveColumnTabs(report, TitleTabs, TitleShade);
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Right, CaptionWidth, CaptionMargin);
    report.SetTab(-1, TabJustify::Left, HeadingValueWidth);
    report.SaveTabs(HeadingTabs);
}

} // namespace

TfmInsurancePromptRep::TfmInsurancePromptRep(DataSet &rows, const QString &loginName, QWidget *parent)
    : TfmRPPBaseRep(parent)
    , m_rows(rows)
    , m_loginName(loginName)
{
    setObjectName(QStringLiteral("fmInsurancePromptRep"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetRepTitle(tr("Insurance Prompt Edit Log"));
    // Opened from a modal dialog, the preview is a window of its own above it.
    SetIsMDI(false);
    // The tab sets are saved first because printHeading restores one of them at once.
    ReportFiler1.Bands.reportHeader = [this](ReportCanvas &report) {
        saveTabSets(report);
        printHeading(report);
    };
    ReportFiler1.Bands.pageHeader = [this](ReportCanvas &report) { printColumnTitles(report); };
    ReportFiler1.OnPrint = [this](ReportCanvas &report) { printRows(report); };
}

std::unique_ptr<ReportDataModule> TfmInsurancePromptRep::CreateReportDM()
{
    return std::make_unique<ReportDataModule>();
}

void TfmInsurancePromptRep::printHeading(ReportCanvas &report)
{
    const auto line = [&report](const QString &caption, const QString &value) {
        report.RestoreTabs(HeadingTabs);
        report.PrintTab(caption + u':');
        report.PrintTab(value);
        report.NewLine();
    };
    // The clock is read once, so the date and the time printed belong to the same moment even
    // around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    line(tr("Report"), tr("Insurance Prompt Edit Log"));
    line(tr("Agent"), m_loginName);
    line(tr("Date/Time"),
         locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat));
    report.NewLine();
}

void TfmInsurancePromptRep::printColumnTitles(ReportCanvas &report)
{
    report.RestoreTabs(TitleTabs);
    report.SetFont(ReportFont{QStringLiteral("Arial"), 9, Qt::white, NoStyle});
    report.PrintTab(tr("LoginID"));
    report.PrintTab(tr("Time Stamp"));
    report.PrintTab(tr("Description"));
    report.NewLine();
    // printRows sets no font of its own, so without this reset the rows would print in the white
    // of the titles.
    report.SetFont(ReportFont{QStringLiteral("Arial"), 10, Qt::black, NoStyle});
    report.RestoreTabs(RowTabs);
}

void TfmInsurancePromptRep::printRows(ReportCanvas &report)
{
    // These bounds must match the tabs of saveColumnTabs: the description starts 0.8 + 1.85 = 2.65
    // right of the left margin and ends at 7.15.
    const double descriptionStart = report.LeftMargin + LoginWidth + TimeStampWidth;
    const double descriptionEnd = descriptionStart + DescriptionWidth;
    for (m_rows.first(); !m_rows.eof(); m_rows.next()) {
        report.RestoreTabs(RowTabs);
        report.PrintTab(m_rows.fieldByName(QStringLiteral("USERID")).asString());
        report.PrintTab(m_rows.fieldByName(QStringLiteral("TIME_STAMP")).asString());
        // Each line of the description wraps in its column; the next line, and the next row, start below it.
        QString description = m_rows.fieldByName(QStringLiteral("DESCRIPTION")).asString();
        // With the carriage returns gone, "a\r\nb" splits into "a" and "b". An empty description
        // still yields one empty line, so PrintMemo runs at least once for each row.
        description.remove(u'\r');
        for (const QString &descriptionLine : description.split(u'\n'))
            report.PrintMemo(descriptionLine, TabJustify::Left, descriptionStart, descriptionEnd, true);
    }
    // Leaves the dataset on its first row instead of at its end.
    m_rows.first();
}

// Before anything has been recorded there is no stream; callers then get a shared empty report, so
// the reference is valid either way.
const RecordedReport &TfmInsurancePromptRep::recorded() const
{
    static const RecordedReport none;
    return ReportFiler1.Stream() ? *ReportFiler1.Stream() : none;
}

void TfmInsurancePromptRep::Preview()
{
    TfmRPPBaseRep::Preview();
    TfmRPPPreview *preview = PreviewWindow();
    if (!preview)
        return;
    // The edit log belongs to no res card.
    TfmRPPPreview::ShowToolButton(preview->sbAttach, false);
    const ReportWindowSources &sources = ReportWindowSources::Current();
    // The button needs both a registered hand-off and a permission callback that returns true; an
    // unset callback counts as no permission.
    preview->sbView->setEnabled(ReportDocumentHandOffs::Instance() && sources.mayViewInWord && sources.mayViewInWord());
    // The dialog that printed stays modal: the preview takes the input while it is open.
    preview->hide();
    // Qt applies a changed modality to a visible window only after it is hidden and shown again,
    // hence the hide before and the show after.
    preview->setWindowModality(Qt::ApplicationModal);
    preview->showMaximized();
}

void TfmInsurancePromptRep::MergeToEmail()
{
    // The folder goes with the text file however the e-mail ends.
    PrivateTempDir folder(QStringLiteral("IPR"));
    QStringList lines;
    {
        // The inner block ends the wait cursor before the e-mail form appears.
        WaitCursorScope wait;
        m_lastTextFile = folder.createFile(windowTitle() + QStringLiteral(".txt"));
        RPPFuncs::SaveReportToText(m_lastTextFile, recorded());
        QFile text(m_lastTextFile);
        if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
            throw Exception(tr("Cannot read \"%1\".").arg(m_lastTextFile));
        lines = QString::fromUtf8(text.readAll()).split(u'\n');
    }
    const std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    // Without a form nothing is sent, but the text file is still removed below.
    if (form) {
        form->ForcePlainTextMode();
        form->HideReportAttachment();
        form->SetPlainText(lines.join(u'\n'));
        form->ShowAdHoc();
    }
    QFile::remove(m_lastTextFile);
}

void TfmInsurancePromptRep::ViewInWord()
{
    ReportDocumentHandOffs *handOffs = ReportDocumentHandOffs::Instance();
    if (!handOffs)
        notDefined("ViewInWord");
    PrivateTempDir folder(QStringLiteral("IPR"));
    const QString pdfFile = folder.createFile(windowTitle() + QStringLiteral(".pdf"));
    recorded().SaveAsPdf(pdfFile);
    // Declared after the folder, the file is destroyed first and so is closed before the folder
    // goes.
    QFile pdf(pdfFile);
    if (!pdf.open(QIODevice::ReadOnly))
        throw Exception(tr("Cannot read \"%1\".").arg(pdfFile));
    // The hand-off receives the PDF's bytes, not its path, so it does not depend on the temporary
    // file.
    handOffs->ViewInWord(PreviewWindow(), pdf.readAll(), windowTitle());
}
