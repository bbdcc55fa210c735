#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

/**
 * The rich-text form in which remarks and documents are stored: RTF 1 with a
 * Windows-1252 body. The writer keeps paragraphs (with their alignment),
 * bold, italic, underline, font family and size, text colour and tabs;
 * characters outside the code page go out as \u escapes with a "?" fallback.
 * The reader understands the same and what other editors commonly write around
 * it (style sheets, info blocks, pictures and other \* destinations are
 * skipped; \'xx and \u escapes, quotes, dashes, bullets and hard spaces are
 * turned into their characters).
 */
namespace RtfCodec {

/// The whole document as RTF.
QByteArray write(const QTextDocument &document);

/// Replaces the document's contents by those of `rtf`; throws Exception
/// when the bytes do not start an RTF group.
void read(const QByteArray &rtf, QTextDocument *document);

/// The text of `rtf` as read() and QTextDocument::toPlainText() would give
/// it, without building a document; throws as read() does.
QString plainText(const QByteArray &rtf);

/// True when the bytes (after leading blanks) open an RTF document.
bool looksLikeRtf(const QByteArray &bytes);

} // namespace RtfCodec
