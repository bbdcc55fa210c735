#pragma once

#include "util/rtfpagelayout.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;
class RtfDocumentJoin;


/**
 * Writes many RTF documents as one RTF file for the word processor: a page
 * break before every document but the first, the page header and footer as
 * the file's {\header} and {\footer}. Each document's font and colour tables
 * join the file's tables and its references are renumbered, so the joined
 * file is valid RTF. Documents go to disk as they come (a scratch file beside
 * the target holds the bodies until Close writes the tables before them), so
 * no more than one document is held in memory.
 */
class WordHandOffRtf
{
public:
    WordHandOffRtf();
    ~WordHandOffRtf();
    WordHandOffRtf(const WordHandOffRtf &) = delete;
    WordHandOffRtf &operator=(const WordHandOffRtf &) = delete;

    /**
     * Starts the file at `path`. `headerRtf` and `footerRtf` are RTF body
     * text (see PlainTextRtf) or whole RTF documents; of a whole document
     * that has its own {\header} (for `headerRtf`) or {\footer} group, as
     * the section designs are written for a word processor, that group's
     * content is taken, else the document's body. Each is written only when
     * its include flag is set and it is not empty.
     */
    bool Open(const QString &path, const RtfPageLayout &page, const QByteArray &headerRtf,
              const QByteArray &footerRtf, bool incHeader, bool incFooter);
    /// Appends one whole RTF document.
    void AppendDocument(const QByteArray &documentRtf);
    /// Writes the file; false (with ErrorString) when writing failed, and then no file is left.
    bool Close();
    /// Removes the unfinished file.
    void Abort();
    QString ErrorString() const;
    int DocumentCount() const;

    /// RTF body text of plain text: one paragraph per line, escaped.
    static QByteArray PlainTextRtf(const QString &text);

private:
    void fail(const QString &message);

    QString m_path;
    RtfPageLayout m_page;
    QByteArray m_header;
    QByteArray m_footer;
    std::unique_ptr<QTemporaryFile> m_body;
    std::unique_ptr<RtfDocumentJoin> m_join;
    QString m_error;
    int m_documents = 0;
    bool m_open = false;
};
