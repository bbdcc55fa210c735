/*
 * Steps over quoted text and comments so that a caller sees only plain SQL. Both functions start
 * at the shared position and leave it just past what they consumed.
 */
#include "data/firebird/fbsqlscanner.h"

#include <algorithm>

namespace {

QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case '(': return u')';
    case '[': return u']';
    case '{': return u'}';
    case '<': return u'>';
    default: return open;
    }
}

} // namespace

qsizetype FbSqlScanner::skipQuoted()
{
    const qsizetype start = m_pos;
    const qsizetype size = m_text.size();
    const QChar c = at();
    qsizetype end = start;
    // A q that ends a longer name opens no literal. For q'{a}' the search starts at index 3, stops
    // at the brace at 4 and ends at 6.
    if ((c == u'q' || c == u'Q') && at(1) == u'\'' && !precededByName() && !at(2).isNull()) {
        const QChar close = closingDelimiter(at(2));
        end = start + 3;
        while (end + 1 < size && !(m_text.at(end) == close && m_text.at(end + 1) == u'\''))
            ++end;
        end = std::min(end + 2, size);
    } else if (c == u'\'' || c == u'"') {
        end = start + 1;
        // Without a closing quote the literal runs to the end of the text. 'it''s' gives 7.
        while (end < size) {
            if (m_text.at(end) != c) {
                ++end;
                continue;
            }
            // A doubled quote stands for itself inside the literal.
            if (end + 1 < size && m_text.at(end + 1) == c) {
                end += 2;
                continue;
            }
            ++end;
            break;
        }
    } else if (c == u'-' && at(1) == u'-') {
        // The newline itself is not skipped.
        const qsizetype newline = m_text.indexOf(u'\n', start);
        end = newline < 0 ? size : newline;
    } else if (c == u'/' && at(1) == u'*') {
        const qsizetype close = m_text.indexOf(QStringLiteral("*/"), start + 2);
        end = close < 0 ? size : close + 2;
    }
    // When nothing quoted starts here, the position stays and 0 is returned, so the caller must
    // advance itself.
    m_pos = end;
    return end - start;
}

QString FbSqlScanner::readName()
{
    // The result is empty, and the position unchanged, when no name character is here.
    const qsizetype start = m_pos;
    while (!atEnd() && isNamePart(at()))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}
