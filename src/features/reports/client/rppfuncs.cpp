/*
 * Turns a recorded report into files and places text and page sections on a report canvas. An
 * export first reserves its file name by creating the file empty, then has the document writer for
 * the chosen format fill it; viewing in the word processor is an RTF export followed by a detached
 * start of the desktop's handler. The page section functions share the canvas's margins and
 * vertical position, so their order matters: the page footer can change the bottom margin that the
 * report footer is placed by.
 */
#include "features/reports/client/rppfuncs.h"

#include "features/accounting/client/reportcaptions.h"
#include "platform/desktopopen.h"
#include "platform/exception.h"
#include "render/documentwriter.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>

#include <utility>

namespace RPPFuncs {

namespace {

constexpr double MinimumColumn = 0.1;
constexpr double MinimumMemo = 0.035;
constexpr double RightColumnRoom = 0.1;
constexpr double FooterGap = 0.25;

QString funcsText(const char *source)
{
    return QCoreApplication::translate("RPPFuncs", source);
}

ReportOutputFormat formatOf(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Html:
        return ReportOutputFormat::HTM;
    case ExportKind::Pdf:
        return ReportOutputFormat::PDF;
    case ExportKind::Text:
        return ReportOutputFormat::Text;
    case ExportKind::Spreadsheet:
        return ReportOutputFormat::XLS;
    case ExportKind::Rtf:
    case ExportKind::RtfCompact:
        break;
    }
    return ReportOutputFormat::RTF;
}

/// The folder of exported files without a chosen name; it goes when the program ends.
PrivateTempDir &exportFolder()
{
    static PrivateTempDir folder(QStringLiteral("RPT"));
    return folder;
}

/// Creates `name` only when no file of that name exists; false when one does.
bool createNew(const QString &name)
{
    QFile file(name);
    // NewOnly makes the test and the creation one step, so two exports running at once cannot both
    // take the same name.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    if (QFileInfo::exists(name))
        return false;
    // The open failed though no such file exists, for example because the folder is missing.
    // Raising here ends the numbering loop in reserveNumbered, which would otherwise try names
    // forever.
    throw Exception(funcsText("Cannot write the file \"%1\".").arg(name));
}

/// The first free one of `fileName`.ext, `fileName` (2).ext, ..., created empty.
QString reserveNumbered(const QString &fileName, const QString &ext)
{
    // With "Report" and "PDF", the tries are "Report.PDF", "Report (2).PDF", "Report (3).PDF" and
    // so on, so an existing file is never overwritten.
    QString candidate = EnsureFileExtension(fileName, ext);
    for (int n = 2; !createNew(candidate); ++n)
        candidate = EnsureFileExtension(fileName + QStringLiteral(" (%1)").arg(n), ext);
    return candidate;
}

QString reservePrivate(const QString &ext)
{
    const QString name = QStringLiteral("%1.%2").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).arg(ext);
    return exportFolder().createFile(name.toUpper());
}

void drawAt(ReportCanvas &report, ReportPageSection &design, double top)
{
    design.DrawTo(report, report.LeftMargin, top);
}

void arial10(ReportCanvas &report)
{
    report.SetFont(QStringLiteral("Arial"), 10);
}

} // namespace

QString ExportExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Html:
        return QStringLiteral("HTM");
    case ExportKind::Pdf:
        return QStringLiteral("PDF");
    case ExportKind::Text:
        return QStringLiteral("TXT");
    case ExportKind::Spreadsheet:
        return QStringLiteral("XLS");
    case ExportKind::Rtf:
    case ExportKind::RtfCompact:
        break;
    }
    return QStringLiteral("RTF");
}

QString EnsureFileExtension(const QString &fileName, const QString &ext)
{
    // Case is ignored, so "list.pdf" stays as it is for "PDF", while "list" becomes "list.PDF".
    if (fileName.right(ext.size()).compare(ext, Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + u'.' + ext;
}

void ExportReport(ExportKind kind, QStringList *relatedFiles, QString &fileName, const RecordedReport &report)
{
    const QString ext = ExportExtension(kind);
    // `fileName` is both input and result: the caller must go on with the name it holds
    // afterwards, which may carry a number or lie in the private folder.
    fileName = fileName.isEmpty() ? reservePrivate(ext) : reserveNumbered(fileName, ext);
    if (relatedFiles)
        relatedFiles->clear();
    report.WriteTo(*DocumentWriter::Create(formatOf(kind)), fileName);
}

void SaveReportToText(const QString &fileName, const RecordedReport &report)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an earlier file of that name intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(funcsText("Cannot write the file \"%1\".").arg(fileName));
    QByteArray bytes;
    for (const QString &line : report.TextLines()) {
        QString trimmed = line;
        // A form feed counts as white space too, so it is excluded by name to keep the page
        // breaks: "Total  " becomes "Total", but a line ending in a form feed keeps it and
        // whatever precedes it.
        while (!trimmed.isEmpty() && trimmed.back().isSpace() && trimmed.back() != u'\f')
            trimmed.chop(1);
        bytes += trimmed.toUtf8() + '\n';
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(funcsText("Cannot write the file \"%1\".").arg(fileName));
}

// Returns the exported file's name even when no handler was found to open it; an empty result
// means only that viewing is not permitted.
QString ViewReportInWord(const RecordedReport &report, bool mayViewInWord)
{
    if (!mayViewInWord)
        return {};
    QString fileName;
    ExportReport(ExportKind::Rtf, nullptr, fileName, report);
    const DesktopHandler handler = FindDesktopHandler(fileName);
    if (!handler.command.isEmpty())
        QProcess::startDetached(handler.command.first(), handler.command.mid(1));
    return fileName;
}

void NewLineOrPage(ReportCanvas &report)
{
    // The small tolerance keeps rounding in the summed line heights from forcing a new page when
    // the position is exactly on the bottom limit.
    if (report.YPos <= report.PageHeight() - report.BottomMargin + 1e-9)
        report.NewLine();
    else
        report.NewPage();
}

void PrintMemoText(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end)
{
    report.PrintMemo(text, justify, start, end, false);
}

void PrintMultiLineText(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end)
{
    // Empty text still splits into one empty line, so the position moves down at least one line.
    for (const QString &line : text.split(u'\n')) {
        PrintMemoText(report, line, justify, start, end);
        report.NewLine();
    }
}

bool PrintTextInColumn(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end)
{
    // Answers false, printing nothing, when the column is too narrow. A right-justified column
    // gives up 0.1 at its right edge first: from 1.0 to 1.12 only 0.02 remains, below the memo
    // minimum, whereas the same column left-justified is printed.
    if (end - start < MinimumColumn - 1e-9)
        return false;
    const double memoEnd = justify == TabJustify::Right ? end - RightColumnRoom : end;
    if (memoEnd - start <= MinimumMemo + 1e-9)
        return false;
    PrintMemoText(report, text, justify, start, memoEnd);
    return true;
}

double PixelsToInches(double pixels)
{
    return pixels / SectionTarget::PixelsPerInch;
}

// Moves whole words from `text` to `firstPart` and leaves the rest in `text`. The space after each
// word counts towards `maxLen`: "aaa bbb ccc" with 7 gives "aaa", with 8 "aaa bbb". The first word
// is taken even when it is longer than `maxLen`. Long text without a space leaves `firstPart`
// empty and `text` whole, so a caller that repeats until `text` is empty must expect that.
void SplitAtWord(QString &text, int maxLen, QString &firstPart)
{
    text = text.trimmed();
    firstPart.clear();
    if (text.size() <= maxLen) {
        firstPart = text;
        text.clear();
        return;
    }
    qsizetype space = text.indexOf(u' ');
    while (space >= 0) {
        firstPart += text.left(space + 1);
        text = text.mid(space + 1);
        space = text.indexOf(u' ');
        if (text.isEmpty() || space < 0 || space + 1 + firstPart.size() > maxLen)
            break;
    }
    text = text.trimmed();
    firstPart = firstPart.trimmed();
}

QColor ColorFromName(const QString &name)
{
    static const std::pair<const char *, QColor> colours[] = {
        {"clAqua", QColor(0, 255, 255)},    {"clBlack", QColor(0, 0, 0)},       {"clBlue", QColor(0, 0, 255)},
        {"clFuchsia", QColor(255, 0, 255)}, {"clGray", QColor(128, 128, 128)},  {"clGreen", QColor(0, 128, 0)},
        {"clLime", QColor(0, 255, 0)},      {"clLtGray", QColor(192, 192, 192)}, {"clMaroon", QColor(128, 0, 0)},
        {"clNavy", QColor(0, 0, 128)},      {"clOlive", QColor(128, 128, 0)},   {"clPurple", QColor(128, 0, 128)},
        {"clRed", QColor(255, 0, 0)},       {"clTeal", QColor(0, 128, 128)},    {"clWhite", QColor(255, 255, 255)},
        {"clYellow", QColor(255, 255, 0)},
    };
    // Names match exactly, including case; an unknown or empty name gives black.
    for (const auto &[known, colour] : colours) {
        if (name == QLatin1String(known))
            return colour;
    }
    return QColor(0, 0, 0);
}

bool SectionOnPage(int indicator, int page)
{
    // 0 means every page, 1 the first page only, 2 every page but the first; other values print
    // nowhere.
    return indicator == 0 || (indicator == 1 && page == 1) || (indicator == 2 && page > 1);
}

void PrintSectionAtTop(ReportCanvas &report, ReportPageSection &design)
{
    drawAt(report, design, report.TopMargin);
}

void PrintPageHeaderSection(ReportCanvas &report, ReportPageSection &pageHeader, ReportPageSection &reportHeader,
                            int indicator)
{
    const int page = report.CurrentPage();
    if (!SectionOnPage(indicator, page))
        return;
    // On page 1 the report header's height is kept free above the page header. When the section is
    // not due on this page, the early return leaves position and font untouched.
    const double above = page == 1 ? reportHeader.MaxHeight() : 0;
    drawAt(report, pageHeader, report.TopMargin + above);
    report.YPos = report.TopMargin + above + pageHeader.MaxHeight();
    arial10(report);
    report.NewLine();
}

void PrintPageFooterSection(ReportCanvas &report, ReportPageSection &pageFooter, int indicator)
{
    const int page = report.CurrentPage();
    if (!SectionOnPage(indicator, page))
        return;
    drawAt(report, pageFooter, report.PageHeight() - report.BottomMargin + FooterGap);
    arial10(report);
    // With a footer on page 1 only, later pages gain its height for their text. This must follow
    // the drawing, which is placed by the old margin, and must happen once per report, since each
    // call on page 1 subtracts again.
    if (indicator == 1 && page == 1)
        report.BottomMargin -= pageFooter.MaxHeight();
}

void PrintReportFooterSection(ReportCanvas &report, ReportPageSection &pageFooter, ReportPageSection &reportFooter,
                              int indicator)
{
    // With indicator 1 the page footer has already taken its height off the bottom margin, so it
    // must be printed first. On a page 11 high with margin 1.5 and footer 0.75, indicator 0 gives
    // 11 - 1.5 + 0.75 + 0.25 = 10.5, and indicator 1 gives 11 - 0.75 + 0 + 0.25 = 10.5 too.
    const double below = indicator == 1 ? 0 : pageFooter.MaxHeight();
    drawAt(report, reportFooter, report.PageHeight() - report.BottomMargin + below + FooterGap);
}

void GetHeaderFooterFieldValue(const ReportCanvas *report, const QString &title, const QString &caption,
                               QString &value, const QString &agentName)
{
    // The page number comes from the canvas itself, and without a canvas it is empty; other
    // captions are resolved by ReportCaptions.
    if (caption == QLatin1String("Page No.")) {
        value = report ? QString::number(report->CurrentPage()) : QString();
        return;
    }
    ReportCaptions::HeaderCaptionValue(0, title, agentName, caption, value);
}

} // namespace RPPFuncs
