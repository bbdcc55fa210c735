/*
 * Streams recorded pages into one PDF while a report is still running. The first Add creates the
 * writer and opens the file, Finish ends it, and Discard, which the destructor also uses, drops
 * it. Once m_finished is set, Add does nothing.
 */
#include "render/pagespool.h"

#include "render/documentwriter.h"
#include "render/recordedreport.h"

#include <QFile>
#include <QPageSize>
#include <QSizeF>

#include <utility>

PageSpool::PageSpool(QString fileName)
    : m_fileName(std::move(fileName))
{
}

PageSpool::~PageSpool()
{
    if (!m_finished)
        Discard();
}

void PageSpool::Add(const RecordedReport &report, int page)
{
    if (m_finished)
        return;
    if (!m_writer) {
        m_writer = DocumentWriter::Create(ReportOutputFormat::PDF);
        // The first page's size holds for the whole file, as later pages only call NewPage.
        m_writer->SetPageSize(QPageSize(QSizeF(report.PageWidth, report.PageHeight), QPageSize::Inch));
        m_writer->SetOrientation(QPageLayout::Portrait);
        m_writer->SetMargins(0, 0, 0, 0);
        m_writer->BeginDoc(m_fileName);
    } else {
        m_writer->NewPage();
    }
    report.Play(page, *m_writer);
    ++m_pages;
}

int PageSpool::Finish()
{
    if (!m_finished) {
        if (m_writer)
            m_writer->EndDoc();
        m_finished = true;
    }
    return m_pages;
}

void PageSpool::Discard()
{
    // An unended document is abandoned with its writer.
    m_writer.reset();
    m_finished = true;
    m_pages = 0;
    QFile::remove(m_fileName);
}
