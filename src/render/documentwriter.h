#pragma once

#include "render/reportfont.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <memory>

class QPicture;

/// The kinds of document file a report writes.
enum class ReportOutputFormat { RTF, HTM, PDF, Text, XLS, Mailmerge };

/// The width of `text` in `font` and the height of a line of `font` on a screen of 96 dots per inch, in inches.
double ScreenTextWidth(const ReportFont &font, const QString &text);
double ScreenLineHeight(const ReportFont &font);

/// The file extension of `format`, without the dot ("pdf", "rtf", "htm", "txt", "xlsx").
QString OutputFormatExtension(ReportOutputFormat format);

/**
 * One document file being written: pages of text, lines, rectangles and pictures placed in
 * inches from the top-left corner of the page's margins. The page size, orientation and
 * margins are set before BeginDoc; EndDoc writes the file. Text is placed with its top at the
 * given y. Failures (a file that cannot be written) raise Exception.
 */
class DocumentWriter
{
public:
    virtual ~DocumentWriter();

    void SetPageSize(const QPageSize &size) { m_pageSize = size; }
    void SetOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void SetMargins(double left, double top, double right, double bottom);
    QPageLayout::Orientation Orientation() const { return m_orientation; }
    /// The paper's width and height in inches as oriented.
    double PageWidth() const;
    double PageHeight() const;
    double LeftMargin() const { return m_left; }
    double TopMargin() const { return m_top; }
    double RightMargin() const { return m_right; }
    double BottomMargin() const { return m_bottom; }

    virtual void BeginDoc(const QString &fileName) = 0;
    /// Ends the document and writes the file.
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    /// Pages begun so far (1 after BeginDoc).
    int PageCount() const { return m_pages; }

    virtual void SetFont(const ReportFont &font) { m_font = font; }
    const ReportFont &Font() const { return m_font; }
    /// The width of `text` in the current font, in inches.
    virtual double TextWidth(const QString &text) const = 0;
    /// The height of a line of the current font ("W"), in inches.
    virtual double TextHeight() const = 0;
    /// Whether every character is one fixed cell (plain text).
    virtual bool IsCharacterGrid() const { return false; }

    virtual void TextOut(double x, double y, const QString &text) = 0;
    /// `text` inside `box`, aligned as `alignment` says (left/right/centre and top/bottom/centre).
    virtual void TextBox(const QRectF &box, const QString &text, Qt::Alignment alignment);
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    /// A rectangle, framed by a thin solid line when `frame`, filled with `fill` when `filled`.
    virtual void Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill) = 0;
    virtual void DrawImage(const QRectF &box, const QImage &image) = 0;
    /// A recorded drawing (a chart) stretched into `box`; writers without vector drawing ignore it.
    virtual void PlayPicture(const QRectF &box, const QPicture &picture);

    /// The writer of `format`; none for the mail-merge format, which writes no document.
    static std::unique_ptr<DocumentWriter> Create(ReportOutputFormat format);

protected:
    int m_pages = 0;
    ReportFont m_font;

private:
    QPageSize m_pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};
