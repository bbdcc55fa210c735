#pragma once

#include <QString>

#include <memory>

class DocumentWriter;
class RecordedReport;

/**
 * The spool file of a run: each page goes into a PDF file as soon as it is
 * finished, so a long run does not wait for its end to reach the disk. A
 * spool that is discarded, or destroyed before Finish, removes its file.
 */
class PageSpool
{
public:
    explicit PageSpool(QString fileName);
    ~PageSpool();
    PageSpool(const PageSpool &) = delete;
    PageSpool &operator=(const PageSpool &) = delete;

    /// Writes page `page` (from 1) of `report`; pages come in order, each once.
    void Add(const RecordedReport &report, int page);
    /// Ends the file; answers the pages it holds.
    int Finish();
    /// Ends the spool and removes its file.
    void Discard();

    const QString &FileName() const { return m_fileName; }
    int PageCount() const { return m_pages; }

private:
    QString m_fileName;
    std::unique_ptr<DocumentWriter> m_writer;
    int m_pages = 0;
    bool m_finished = false;
};
