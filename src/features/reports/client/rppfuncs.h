#pragma once

#include "render/recordedreport.h"

#include <QColor>
#include <QString>
#include <QStringList>

class ReportPageSection;

/**
 * What the recorded reports share: writing a run to files (PDF, plain text and the document
 * formats), drawing text in columns and memos on a running report, and drawing the designed
 * page header, page footer and report footer with the standard caption fields.
 */
namespace RPPFuncs {

/// The file kinds of ExportReport.
enum class ExportKind : int { Rtf = 1, Html = 2, Pdf = 3, Text = 4, Spreadsheet = 5, RtfCompact = 6 };

/// The extension of `kind` ("RTF", "HTM", "PDF", "TXT", "XLS").
QString ExportExtension(ExportKind kind);

/// `fileName` with "." + `ext` unless its last characters already are `ext` (case-insensitively).
QString EnsureFileExtension(const QString &fileName, const QString &ext);

/**
 * Writes `report` as `kind`. A given `fileName` gets the kind's extension and, while that file
 * exists, " (2)", " (3)" ... before it; the file is created anew, never one already there. An
 * empty name makes a new file in the program's private temporary folder. `fileName` answers the
 * file written. `relatedFiles` (may be null) is emptied: every kind writes a single file.
 */
void ExportReport(ExportKind kind, QStringList *relatedFiles, QString &fileName, const RecordedReport &report);

/// `report` as plain text, 10 characters per inch and 6 lines per inch, blanks at line ends removed.
void SaveReportToText(const QString &fileName, const RecordedReport &report);
/**
 * `report` as RTF in a new private file, opened with the desktop's program for RTF files;
 * only when `mayViewInWord` (the login's right to view documents in the word processor).
 * Answers the file, empty when nothing was opened.
 */
QString ViewReportInWord(const RecordedReport &report, bool mayViewInWord);

/// One new line while the print line is not below the bottom margin, else a new page.
void NewLineOrPage(ReportCanvas &report);
/// `text` wrapped between `start` and `end`; the print line does not move.
void PrintMemoText(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end);
/// Each line of `text` as a memo, a new line after each.
void PrintMultiLineText(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end);
/**
 * `text` as a memo in the column from `start` to `end` (a right-justified one ends 0.1 inch
 * earlier). Nothing is printed, and false answered, for a column under 0.1 inch or one whose
 * memo is 0.035 inch or narrower.
 */
bool PrintTextInColumn(ReportCanvas &report, const QString &text, TabJustify justify, double start, double end);
/// Screen pixels (96 a inch, as the section designs are laid out) in inches.
double PixelsToInches(double pixels);
/**
 * Moves the words of `text` that fit `maxLen` characters into `firstPart`: the whole trimmed
 * text when it fits, else word by word while the next word still fits. The last word is never
 * moved, so a text without a blank leaves `firstPart` empty.
 */
void SplitAtWord(QString &text, int maxLen, QString &firstPart);
/// The colour of a name such as "clRed"; any other name (also "clred") is black.
QColor ColorFromName(const QString &name);

/// Whether a section of page indicator `indicator` (0 all, 1 the first, 2 all but the first) prints on `page`.
bool SectionOnPage(int indicator, int page);
/// `design` at the report's left and top margins.
void PrintSectionAtTop(ReportCanvas &report, ReportPageSection &design);
/// The page header: below the report header on page 1, at the top margin after it; the print line below it.
void PrintPageHeaderSection(ReportCanvas &report, ReportPageSection &pageHeader, ReportPageSection &reportHeader,
                            int indicator);
/// The page footer under the body; printed on page 1 only, the later pages get its room for the body.
void PrintPageFooterSection(ReportCanvas &report, ReportPageSection &pageFooter, int indicator);
/// The report footer under the page footer (at the page footer's place when that prints on page 1 only).
void PrintReportFooterSection(ReportCanvas &report, ReportPageSection &pageFooter, ReportPageSection &reportFooter,
                              int indicator);
/// "Page No." (empty without a report), "Date/Time", "Agent" and "Report Title"; other captions keep `value`.
void GetHeaderFooterFieldValue(const ReportCanvas *report, const QString &title, const QString &caption,
                               QString &value, const QString &agentName);

} // namespace RPPFuncs
