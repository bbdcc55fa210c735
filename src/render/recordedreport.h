#pragma once

#include "render/reportfont.h"
#include "render/reportpagesection.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class DocumentWriter;
class PainterSurface;

/// One drawing step of a recorded page, in inches from the paper's top-left corner.
struct RecordedStep
{
    /// Outline: a preview-only frame (label outlines), never printed, saved or exported.
    enum class Kind { Text, Line, Rectangle, Image, Outline };
    /// How an outline is drawn.
    enum class OutlineShape { RoundRectangle, Rectangle, Ellipse };
    Kind kind = Kind::Text;
    ReportFont font;
    /// Text: its top-left corner; Line: from topLeft to bottomRight; Rectangle/Image: the box.
    QRectF box;
    QString text;
    bool frame = false;
    bool filled = false;
    QColor fill;
    QImage image;
    OutlineShape shape = OutlineShape::Rectangle;
    QColor pen;
};

/**
 * A report after its run: the paper size and margins it was run with and every page as the
 * steps that draw it. The preview, the printer, PDF, the document formats and plain text all
 * replay the same pages, so a page looks alike wherever it goes.
 */
class RecordedReport
{
public:
    double PageWidth = 8.5;
    double PageHeight = 11;
    QList<QList<RecordedStep>> Pages;

    int PageCount() const { return int(Pages.size()); }
    /// Draws page `page` (1-based) on `surface`, the preview's outlines too when `preview`; a page out of range draws nothing.
    void Play(int page, PainterSurface &surface, bool preview = false) const;
    /// Writes page `page` into `writer`, whose margins are 0 and whose page has begun.
    void Play(int page, DocumentWriter &writer) const;
    /// Writes every page (one blank page when there is none) into the new document `fileName` of `writer`.
    void WriteTo(DocumentWriter &writer, const QString &fileName) const;
    /// WriteTo a PDF document.
    void SaveAsPdf(const QString &fileName) const;
    /// The pages as plain text, 10 characters per inch and 6 lines per inch; pages end with a form feed line.
    QStringList TextLines() const;
};

/// How a text sits in its tab or column.
enum class TabJustify { Left, Center, Right };

/// A tab stop: where its column starts, how wide it is and how its text sits.
struct ReportTab
{
    double position = 0;
    double width = 0;
    TabJustify justify = TabJustify::Left;
    /// The room kept free inside each side of the column.
    double margin = 0;
    /// Lines drawn around the column: the BoxLine bits.
    int boxLines = 0;
    /// A shade of grey behind the column, 0 (none) to 100 (black).
    int shade = 0;
};

enum BoxLine : int { BoxLineNone = 0, BoxLineLeft = 1, BoxLineRight = 2, BoxLineTop = 4, BoxLineBottom = 8,
                     BoxLineAll = 15 };

class ReportCanvas;

/**
 * The report being run: a canvas in inches on the paper of the writer (its margins, its
 * orientation), with a print line, a current font, numbered tab sets and memos that go on
 * over pages. Every page it begins and ends passes through the band events of its shell.
 */
class ReportCanvas : public SectionTarget
{
public:
    /// The band events a running report raises.
    struct Bands
    {
        std::function<void(ReportCanvas &)> reportHeader;
        std::function<void(ReportCanvas &)> pageHeader;
        std::function<void(ReportCanvas &)> pageFooter;
        std::function<void(ReportCanvas &)> reportFooter;
    };

    ReportCanvas(RecordedReport &report, double left, double top, double right, double bottom, Bands bands);

    double LeftMargin, TopMargin, RightMargin, BottomMargin;
    /// The print line's top and the next tab or text's left edge.
    double YPos = 0;
    double XPos = 0;

    double PageWidth() const { return m_report.PageWidth; }
    double PageHeight() const { return m_report.PageHeight; }
    int CurrentPage() const { return m_report.PageCount(); }
    /// The pages drawn so far.
    const RecordedReport &Recorded() const { return m_report; }

    void SetFont(const QString &name, double size);
    void SetFont(const ReportFont &font) { m_font = font; }
    const ReportFont &Font() const { return m_font; }
    void SetBold(bool bold);
    /// The line height of the current font.
    double LineHeight() const;
    double TextWidth(const QString &text) const;

    /// Print line one line down, X back to the left margin.
    void NewLine();
    /// Ends the page (page footer), begins the next (page header); the print line at the top margin.
    void NewPage();
    /// Whole lines of the current font left above the bottom margin.
    int LinesLeft() const;

    void ClearTabs() { m_tabs.clear(); m_tab = 0; }
    /// Adds a tab at `position`, or, when `position` is negative, right after the last tab.
    void SetTab(double position, TabJustify justify, double width, double margin = 0, int boxLines = BoxLineNone,
                int shade = 0);
    /// Keeps the current tabs as set `number`; RestoreTabs brings a kept set back (an unknown number: none).
    void SaveTabs(int number);
    void RestoreTabs(int number);
    /// `text` in the next tab on the print line (shortened to the column); with no tab left, from XPos.
    void PrintTab(const QString &text);
    /// The next tab without text (its box lines and shade still drawn).
    void Tab() { PrintTab(QString()); }

    void PrintLeft(const QString &text, double x);
    void PrintRight(const QString &text, double x);
    void PrintCenter(const QString &text, double x);
    /// `text` from XPos; XPos moves past it.
    void Print(const QString &text);
    void Println(const QString &text) { Print(text); NewLine(); }

    /**
     * `text` wrapped between `start` and `end` from the print line, going on over page breaks
     * (the page header of the new page comes first); the print line ends below the memo's last
     * line when `advance`, else returns to where it was (on the page where the memo ended).
     */
    void PrintMemo(const QString &text, TabJustify justify, double start, double end, bool advance);
    /// The lines of `text` wrapped to `width` in the current font; words longer than the width are cut.
    QStringList WrapLines(const QString &text, double width) const;

    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill);
    /// A frame in `pen` with a white fill that only the preview draws.
    void Outline(const QRectF &box, RecordedStep::OutlineShape shape, const QColor &pen);
    void Image(const QRectF &box, const QImage &image);
    void TextAt(double x, double top, const QString &text);

    // SectionTarget: a designed section drawn on the current page.
    void DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset) override;
    void DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset) override;
    QString SectionFieldValue(const QString &field) override { return FieldValue ? FieldValue(field) : QString(); }
    QImage SectionImageValue(const QString &field) override { return ImageValue ? ImageValue(field) : QImage(); }
    double SectionWidth() const override { return PageWidth() - LeftMargin - RightMargin; }

    /// The values of the designed sections' «fields» and pictures.
    std::function<QString(const QString &)> FieldValue;
    std::function<QImage(const QString &)> ImageValue;

    /// Begins page 1 (report header, page header); the shell calls it.
    void Begin();
    /// Ends the last page (report footer, page footer); the shell calls it.
    void End();

private:
    void beginPage();
    void endPage(bool last);
    QList<RecordedStep> &page() { return m_report.Pages.last(); }
    double bodyBottom() const { return PageHeight() - BottomMargin; }

    RecordedReport &m_report;
    Bands m_bands;
    ReportFont m_font;
    QList<ReportTab> m_tabs;
    int m_tab = 0;
    QList<std::pair<int, QList<ReportTab>>> m_tabSets;
    bool m_inBand = false;
};

/**
 * The report file writer: the margins and orientation a report runs with and the handler that
 * prints it. Execute runs the handler on a fresh canvas and keeps the recorded pages; a run that
 * raises keeps no pages and passes the exception on.
 */
class ReportFiler
{
public:
    double LeftMargin = 0.5, TopMargin = 0.5, RightMargin = 0.5, BottomMargin = 0.5;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    /// The paper in portrait, inches.
    double PaperWidth = 8.5, PaperHeight = 11;
    /// The band events and the body; the body prints the report's rows.
    ReportCanvas::Bands Bands;
    std::function<void(ReportCanvas &)> OnPrint;
    std::function<QString(const QString &)> FieldValue;
    std::function<QImage(const QString &)> ImageValue;

    void Execute();
    /// Forgets the recorded pages.
    void Abort() { m_stream.reset(); }
    /// The pages of the last successful run; null before one.
    std::shared_ptr<const RecordedReport> Stream() const { return m_stream; }
    /// Margins, orientation, paper, bands and handlers of `other` (a second writer for a re-run).
    void CopySettings(const ReportFiler &other);

private:
    std::shared_ptr<const RecordedReport> m_stream;
};
