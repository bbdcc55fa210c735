/*
 * Writes a document as PDF by keeping a QPdfWriter, a QPainter on it and a surface that draws in
 * inches. BeginDoc sets up all three, so it must precede NewPage and any drawing, and EndDoc
 * closes the painter.
 */
#include "render/pdfdocumentwriter.h"

#include "platform/exception.h"

#include <QCoreApplication>

PdfDocumentWriter::~PdfDocumentWriter()
{
    // A document that was never ended is abandoned: its painter ends without the caller's EndDoc.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PdfDocumentWriter::BeginDoc(const QString &fileName)
{
    m_writer = std::make_unique<QPdfWriter>(fileName);
    m_writer->setResolution(Resolution);
    m_writer->setCreator(QCoreApplication::applicationName());
    // The layout has no margins of its own; they enter as the surface's origin below.
    m_writer->setPageLayout(QPageLayout(QPageSize(QSizeF(PageWidth(), PageHeight()), QPageSize::Inch),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        throw Exception(QCoreApplication::translate("DocumentWriter", "Cannot write the file \"%1\".").arg(fileName));
    m_surface.Attach(m_painter.get(), Resolution, Resolution);
    m_surface.SetOrigin(LeftMargin(), TopMargin());
    // A font chosen before BeginDoc found no painter, so it is applied here.
    m_surface.SetFont(m_font);
    m_pages = 1;
}

void PdfDocumentWriter::EndDoc()
{
    // Detaching first turns later drawing calls into no-ops instead of reaching an ended painter.
    m_surface.Detach();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PdfDocumentWriter::NewPage()
{
    m_writer->newPage();
    ++m_pages;
}

void PdfDocumentWriter::SetFont(const ReportFont &font)
{
    DocumentWriter::SetFont(font);
    m_surface.SetFont(font);
}
