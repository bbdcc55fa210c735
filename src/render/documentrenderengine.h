#pragma once

#include "render/documentwriter.h"
#include "render/renderengine.h"

#include <memory>

/**
 * The render engine that writes a document file (PDF, RTF, HTML, plain text or a
 * spreadsheet) through the document writer of its OutputFormat. Coordinates are measured
 * from the paper's top-left corner; the device has no waste. The file is named on the
 * first read of ReportFilename after Initialize (a fresh name in the program's private
 * temporary folder) and written by Finalize unless cancelled.
 */
class DocumentRenderEngine final : public RenderEngine
{
public:
    ~DocumentRenderEngine() override;

    ReportOutputFormat OutputFormat = ReportOutputFormat::PDF;

    /// The file written; named on its first read after Initialize.
    QString ReportFilename();
    /// The writer of the current document; none before Initialize.
    DocumentWriter *Writer() const { return m_writer.get(); }

    void SetFont(const ReportFont &font) override;
    double GetLineHeight(const ReportFont *font = nullptr) override;
    double PageHeight() const override;
    double PageWidth() const override;
    bool Initialized() const override { return m_writer != nullptr; }
    double MeasureText(const QString &text) override;
    void OutputText(const QString &text, double x) override;
    /// Prepares the writer of OutputFormat; the mail-merge format is refused.
    void Initialize() override;
    void Finalize(bool cancel) override;
    void NewPage() override;
    void DrawLine(double x, double width, double y) override;
    void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                       const QColor &fillColor) override;
    void DrawImage(const QImage &picture, double left, double top, double right, double bottom) override;
    void DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom) override;

    /**
     * The file a document of `format` is written to. An empty name gives a new file of 8 random
     * hexadecimal digits in the private temporary folder, made exclusively (9 tries, then
     * an error). Otherwise the format's extension is added unless the name ends with it (any
     * case); without `overWrite`, "name (2)", "name (3)", ... until one does not exist.
     */
    static QString GenerateFileName(const QString &fileName, ReportOutputFormat format, bool overWrite);
    /// The page of a printer paper code: codes 1 to 41 as the printer names them, Letter otherwise.
    static QPageSize PaperOf(unsigned paperCode);

private:
    bool isText() const { return OutputFormat == ReportOutputFormat::Text; }

    std::unique_ptr<DocumentWriter> m_writer;
    QString m_reportFilename;
};
