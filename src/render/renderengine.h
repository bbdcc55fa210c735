#pragma once

#include "render/reportfont.h"
#include "render/reportpagesection.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPicture;

/// How a text sits in its box.
enum class ColumnJustification { Left, Center, Right };

/**
 * The drawing target of a table-based report: text, rules, rectangles, pictures and page
 * sections placed in inches (x to the right, y downward) on one moving write line `YPos`.
 * The base owns what does not depend on the device: the room test, word wrapping, boxed and
 * justified text, multi-line text boxes and the drawing of page sections; an engine measures
 * and draws. Margins, orientation, font and paper are set before Initialize.
 */
class RenderEngine : public SectionTarget
{
public:
    ~RenderEngine() override;

    double LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    /// The default font's name; empty means "Arial".
    QString FontName;
    /// The default font's size in points; 0 means 10.
    int FontSize = 0;
    /// The paper as a printer paper code (1 Letter, 5 Legal, 9 A4, ...); 0 the default.
    unsigned PaperSize = 0;
    /// The current write line in inches.
    double YPos = 0;

    /// The device's unprintable border in inches (only a printer has one).
    double LeftWaste() const { return m_leftWaste; }
    double TopWaste() const { return m_topWaste; }
    double RightWaste() const { return m_rightWaste; }
    double BottomWaste() const { return m_bottomWaste; }

    /// The height of a line of the current font, measured once until the font changes.
    double TextHeight();
    virtual void SetFont(const ReportFont &font);
    const ReportFont &Font() const { return m_font; }
    /// The height of one line in `font`, or in the current font when none is given.
    virtual double GetLineHeight(const ReportFont *font = nullptr) = 0;
    virtual double PageHeight() const = 0;
    virtual double PageWidth() const = 0;
    virtual bool Initialized() const = 0;
    /// The width of `text` in the current font.
    virtual double MeasureText(const QString &text) = 0;
    /// Writes `text` with its left edge at `x` on the write line.
    virtual void OutputText(const QString &text, double x) = 0;

    /// The default font from FontName and FontSize; YPos 0. Engines then prepare their device.
    virtual void Initialize();
    /// Ends the output; a cancelled one is abandoned.
    virtual void Finalize(bool cancel) = 0;
    /// A bare new page; the first of a report adds none.
    virtual void NewPage() = 0;
    virtual void DrawLine(double x, double width, double y) = 0;
    virtual void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                               const QColor &fillColor) = 0;
    virtual void DrawImage(const QImage &picture, double left, double top, double right, double bottom) = 0;
    virtual void DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom) = 0;

    /// Draws `section` at `yPos` (-1: the write line) from the left margin; YPos does not move.
    void PrintSection(ReportPageSection &section, double yPos = -1);
    /// The room test: true when `yDiff` (or `minRemaining` lines when above 0) does not fit; else YPos moves by yDiff.
    bool CalcPos(double yDiff, double minRemaining);
    bool NewLine(double minLines);
    void PrintPageHeader(ReportPageSection &section);
    void PrintPageFooter(ReportPageSection &section);
    /// One line of `text` in the box from `x`, `width` wide, shortened at its end until it fits.
    void PrintPosition(const QString &text, double x, double width, ColumnJustification justification,
                       int fontStyle = NoStyle, const ReportFont *font = nullptr);
    double TextWidth(const QString &text, const ReportFont *font = nullptr);
    /// Cuts the first line that fits into `width` off `text` and answers it; always at least one character.
    QString WrapText(QString &text, double width, const ReportFont *font = nullptr);
    void PrintTextBox(QString value, double x, double width, double maxHeight, ColumnJustification justification,
                      int fontStyle, const ReportFont *font, bool isHeaderFooter, bool wordWrap);
    /// A chart recorded as a picture, stretched into the rectangle.
    void PrintChart(const QPicture &chart, double left, double top, double right, double bottom);
    void RestoreDefaultFont();
    double GetPageBottom() const;
    double GetSpaceLeft() const { return GetPageBottom() - YPos; }
    int RowsLeft();

    // SectionTarget: the elements of the section being drawn.
    void DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset) override;
    void DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset) override;
    QString SectionFieldValue(const QString &field) override { return FieldValue ? FieldValue(field) : QString(); }
    QImage SectionImageValue(const QString &field) override { return ImageValue ? ImageValue(field) : QImage(); }
    double SectionWidth() const override { return PageWidth() - LeftMargin - RightMargin; }

    /// The values of the sections' fields and pictures; the report sets them.
    std::function<QString(const QString &)> FieldValue;
    std::function<QImage(const QString &)> ImageValue;

protected:
    double m_leftWaste = 0, m_topWaste = 0, m_rightWaste = 0, m_bottomWaste = 0;
    ReportFont m_font;
    QString m_defaultFontName = QStringLiteral("Arial");
    int m_defaultFontSize = 10;
    double m_textHeight = 0;
};
