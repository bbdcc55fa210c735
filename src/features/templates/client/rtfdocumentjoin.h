#pragma once

#include <QByteArray>

#include <memory>

/**
 * Joins RTF documents into one file's body: each document's font and colour
 * tables go into one shared pair of tables, and its font and colour numbers
 * are renumbered to match. The document's own style sheet, lists, page
 * header and footer, information and page settings are left out.
 */
class RtfDocumentJoin
{
public:
    RtfDocumentJoin();
    ~RtfDocumentJoin();
    RtfDocumentJoin(const RtfDocumentJoin &) = delete;
    RtfDocumentJoin &operator=(const RtfDocumentJoin &) = delete;

    /**
     * The body of a whole RTF document as one group in the shared numbers; with `ownGroup` ("header",
     * "footer"), the content of the document's own group of that name instead, when it has one. RTF body
     * text is returned as it is.
     */
    QByteArray joined(const QByteArray &rtf, QByteArrayView ownGroup = {});
    /// The \fonttbl and \colortbl groups of everything joined so far.
    QByteArray tables() const;

    struct Tables;

private:
    std::unique_ptr<Tables> m_tables;
};
