#pragma once

#include <QString>

/**
 * Walks SQL text and knows where string literals (also q'{...}' literals),
 * quoted identifiers and comments begin and end, so that callers act only on
 * the text outside them.
 */
class FbSqlScanner
{
public:
    explicit FbSqlScanner(const QString &text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype position() const { return m_pos; }
    /// The character `offset` places ahead; a null QChar past the end.
    QChar at(qsizetype offset = 0) const
    {
        const qsizetype index = m_pos + offset;
        return index < m_text.size() ? m_text.at(index) : QChar();
    }
    bool startsWith(const QString &text) const
    {
        return QStringView(m_text).mid(m_pos).startsWith(text, Qt::CaseInsensitive);
    }
    /// True when the character before the position belongs to a name.
    bool precededByName() const { return m_pos > 0 && isNamePart(m_text.at(m_pos - 1)); }

    /// When a literal, quoted identifier or comment starts here: moves past it and returns its length.
    qsizetype skipQuoted();
    /// Moves past a name (letters, digits, "_", "$") and returns it.
    QString readName();
    void advance(qsizetype count = 1) { m_pos += count; }

    static bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};
