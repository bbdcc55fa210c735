#pragma once

#include "render/documentwriter.h"

#include <QList>
#include <QString>

/**
 * A document kept as pages of placed texts, rules, boxes and pictures until EndDoc, which
 * hands them to the format: the writers of plain text, RTF, HTML and spreadsheets.
 * Texts are measured with the font's metrics at 96 dots per inch.
 */
class FlowDocumentWriter : public DocumentWriter
{
public:
    struct Text
    {
        double x = 0;
        double y = 0;
        QString text;
        ReportFont font;
    };
    struct Shape
    {
        QRectF box; ///< a rule has no height
        bool frame = false;
        bool filled = false;
        QColor fill;
        QImage image;
    };
    struct Page
    {
        QList<Text> texts;
        QList<Shape> shapes;
    };

    void BeginDoc(const QString &fileName) override;
    void EndDoc() override;
    void NewPage() override;
    double TextWidth(const QString &text) const override;
    double TextHeight() const override;
    void TextOut(double x, double y, const QString &text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill) override;
    void DrawImage(const QRectF &box, const QImage &image) override;

    /// The texts of a page that share one line (tops less than half a line apart), each line left to right.
    static QList<QList<Text>> Lines(const QList<Text> &texts);

protected:
    /// Writes the pages into `fileName`.
    virtual void Write(const QString &fileName, const QList<Page> &pages) = 0;
    /// Writes `bytes` as the whole file; a failure raises Exception.
    static void WriteFile(const QString &fileName, const QByteArray &bytes);

    QList<Page> m_pageList;

private:
    QString m_fileName;
};

/**
 * Plain text: 12 characters to the inch and 7.2 lines to the inch, pages running on without
 * page breaks; rules, boxes and pictures are left out.
 */
class TextDocumentWriter final : public FlowDocumentWriter
{
public:
    static constexpr double LineHeight = 10.0 / 72.0;
    static constexpr double CharWidth = 1.0 / 12.0;

    double TextWidth(const QString &text) const override { return text.size() * CharWidth; }
    double TextHeight() const override { return LineHeight; }
    bool IsCharacterGrid() const override { return true; }
    void Line(double, double, double, double) override {}
    void Rectangle(const QRectF &, bool, bool, const QColor &) override {}
    void DrawImage(const QRectF &, const QImage &) override {}

    /// The text lines of `pages`, one after the other.
    static QStringList TextLines(const QList<Page> &pages);

protected:
    void Write(const QString &fileName, const QList<Page> &pages) override;
};

/// RTF: every line of a page a paragraph, its texts at tab stops; pictures as PNG; a page break between pages.
class RtfDocumentWriter final : public FlowDocumentWriter
{
protected:
    void Write(const QString &fileName, const QList<Page> &pages) override;
};

/// HTML: each page a block of the paper's size with its texts, rules, boxes and pictures placed in inches.
class HtmlDocumentWriter final : public FlowDocumentWriter
{
protected:
    void Write(const QString &fileName, const QList<Page> &pages) override;
};

/// A spreadsheet (xlsx): each line of text a row, each distinct left edge a column, pages one after the other.
class XlsxDocumentWriter final : public FlowDocumentWriter
{
protected:
    void Write(const QString &fileName, const QList<Page> &pages) override;
};
