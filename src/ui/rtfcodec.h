#pragma once

#include "util/rtfpagelayout.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

/**
 * The rich-text form in which remarks and documents are stored: RTF 1 with a
 * Windows-1252 body. The writer keeps paragraphs (alignment, indents, spacing,
 * tab stops with their alignment, page breaks), bold, italic, underline, font
 * family and size, text colour, tables (column widths, cell shading and
 * borders) and PNG or JPEG pictures; characters outside the code page go out
 * as \u escapes with a "?" fallback. The reader understands the same and what
 * other editors commonly write around it (style sheets, info blocks, other
 * picture kinds and other \* destinations are skipped; \'xx and \u escapes
 * with their fallback count, quotes, dashes, bullets and hard spaces are
 * turned into their characters).
 *
 * Lengths inside the document are in its pixels, 96 to the inch, so one pixel
 * is 15 twips.
 */
namespace RtfCodec {

/// The deepest nesting of groups the reader follows; deeper is refused as damaged.
inline constexpr int MaxGroupDepth = 256;

/// Twips (1/1440 inch) per pixel of the document.
inline constexpr double TwipsPerPixel = 15.0;

/// The paper and its margins, in twips.
using PageLayout = RtfPageLayout;

/// The whole document as RTF, with the paper and margins of `page` when given.
QByteArray write(const QTextDocument &document, const PageLayout *page = nullptr);

/// Replaces the document's contents by those of `rtf`; the paper and margins the RTF states go into
/// `page` when given (what it does not state is left as it was). Throws Exception when the bytes do not
/// start an RTF group or nest groups deeper than MaxGroupDepth; a \binN never reads past the data.
void read(const QByteArray &rtf, QTextDocument *document, PageLayout *page = nullptr);

/// The text of `rtf` as read() and QTextDocument::toPlainText() would give
/// it, without building a document; throws as read() does.
QString plainText(const QByteArray &rtf);

/// True when the bytes (after leading blanks) open an RTF document.
bool looksLikeRtf(const QByteArray &bytes);

} // namespace RtfCodec
