#pragma once

#include "features/templates/client/sections/sectionmodel.h"
#include "platform/exception.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class DocumentWriter;
class QPainter;
class SectionTarget;
class TSDImage;
class TSDRtfText;
class TSDText;

/// An element's output failed; the message names the element's kind and says what went wrong.
class SectionOutputError : public Exception
{
public:
    using Exception::Exception;
};

/// A text box of a word-processor header or footer, placed in points from the header's origin.
struct WordTextBox
{
    QRectF box;
    QString text;
    QString fontName;
    double fontSize = 8;
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// 0 left, 1 centred, 2 right, as word processors number paragraph alignments.
    int alignment = 0;
    bool wordWrap = false;
};

/**
 * A header or footer of a word-processor document that a section is drawn into: text boxes and
 * pictures placed in points.
 */
class WordSink
{
public:
    virtual ~WordSink() = default;
    virtual void AddTextBox(const WordTextBox &textBox) = 0;
    virtual void AddPicture(const QImage &picture, const QRectF &box) = 0;
};

/**
 * The outputs of a section's elements: a painter at any resolution, a report page or render engine
 * (a SectionTarget), a document writer and a word-processor header or footer. Each walks the elements
 * kind group by kind group in element order; progress bars are never drawn, and a word processor receives
 * only pictures, rich texts and texts. Element boxes are screen
 * pixels (SectionDesigner::ScreenPixelsPerInchX/Y); the offsets are the section origin's place on the
 * target, in inches (points for a word processor), the caller's scroll position already added.
 * An element whose output fails stops the walk with a SectionOutputError naming its kind.
 */
class SectionOutput
{
public:
    /// Draws a rich text's content into an image of its own pixel size; without one a rich text draws nothing.
    using RichTextPainter = std::function<QImage(const TSDRtfText &element, QSize size)>;

    explicit SectionOutput(const SectionModel &section) : m_section(section) {}

    RichTextPainter richTextPainter;

    void DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset, double topOffset) const;
    /// One element onto a painter, as DrawToCanvas draws it (the designer's element widgets paint with it).
    void DrawElementToCanvas(const TSDElement &element, QPainter &painter, int pixPerInX, int pixPerInY,
                             double leftOffset, double topOffset) const;
    /// A report page: shapes over their whole box, pictures, rich texts and texts (no grids or list views).
    void DrawToReportPage(SectionTarget &target, double leftOffset, double topOffset) const;
    /// The render engine: pictures, rich texts and texts in one walk.
    void DrawToEngine(SectionTarget &target, double leftOffset, double topOffset) const;
    /// A document writer: pictures, rich texts, texts; `textFormat` for a plain-text file, whose texts
    /// stand on its 10-point line grid. A line that would end more than 0.02 inch below its box is left out.
    void DrawToDocument(DocumentWriter &writer, double leftOffset, double topOffset, bool textFormat) const;
    /// A word-processor header or footer (offsets in points): pictures and rich texts at their own place,
    /// texts shifted by the offsets and 0.25 inch wider. The elements keep their designed texts, so
    /// that every output merges anew.
    void DrawToWord(WordSink &sink, double leftOffset, double topOffset) const;

    /// The height of a line of a plain-text file, in inches.
    static constexpr double TextFileLineHeight = 10.0 / 72.0;

    /// The caption of a text element merged (MergedText of its caption); empty for the other kinds.
    QString MergedText(const TSDElement &element) const;
    /// The designed text of a text element merged, as the canvas draws it; empty for the other kinds.
    QString PlainMergeText(const TSDElement &element) const;
    /// `text` with its fields merged; when the element removes blanks, every blank line dropped and each
    /// line kept ended by CR LF. The section's hint hook then sets the element's Hint.
    QString MergedText(const TSDText &element, const QString &text) const;
    /// A text with each field between the section's brackets replaced, in one pass, by the host's value
    /// for it; an empty field name adds nothing and an unclosed field cuts the text at its bracket.
    /// Without a host hook the text stays as written.
    QString MergeFields(const QString &text) const;
    /// The lines of a text; a line break at the very end opens no line.
    static QStringList TextLines(const QString &text);
    /// The lines a report page prints of a text's merged text: without word wrap each cut to the box's
    /// width (a right-aligned one keeps its end) and as many as the box holds, at least one; with word
    /// wrap every line, broken at the box's width.
    static QStringList ReportPageLines(const TSDText &text, const QString &merged);
    /// Where a text starts across a document's printable width, in inches, by its page alignment.
    static double DocumentTextLeft(const TSDText &text, const DocumentWriter &writer);
    /// The picture an element shows: its field's picture when the section's host gives one, else its own.
    QImage PictureOf(const TSDElement &element) const;
    /// The box a picture element draws its picture into, in screen pixels: its own box, or with best fit
    /// (Proportional) the picture's proportions from the box's top-left corner. Empty for no picture.
    static QRect PictureBounds(const TSDImage &image, QSize pictureSize);
    /// The name an error gives an element's kind ("text", "picture", ...).
    static QString KindName(TChildControl kind);

private:
    template <typename Each> void walk(std::initializer_list<std::initializer_list<TChildControl>> groups,
                                       Each each) const;
    QImage richTextImage(const TSDElement &element) const;
    /// Where an element's picture (or rich text's image) is drawn, in screen pixels.
    QRect pictureBox(const TSDElement &element, const QImage &picture) const;
    void drawDocumentText(const TSDText &text, DocumentWriter &writer, double leftOffset, double topOffset,
                          bool textFormat) const;

    const SectionModel &m_section;
};

/// A section colour (red in the low byte, FF0000xx a system colour) as a Qt colour.
QColor SectionColor(qint32 color);
