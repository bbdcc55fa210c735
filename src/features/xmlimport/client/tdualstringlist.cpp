/*
 * Keeps each pair as one string and splits it at its first separator whenever a part is read. The
 * first part must therefore not contain the separator, while the second may: with "=" the pair "a"
 * and "5=x" is stored as "A=5=x" and read back as "A" and "5=X".
 */
#include "features/xmlimport/client/tdualstringlist.h"

QString TDualStringList::line(const QString &first, const QString &second) const
{
    // Only the first part is upper-cased in the stored line; the second keeps its case there,
    // which lines() shows.
    return first.toUpper() + m_sepChar + second;
}

int TDualStringList::Add2(const QString &first, const QString &second)
{
    m_lines << line(first, second);
    return count() - 1;
}

QString TDualStringList::Strings1(int index) const
{
    const QString &text = m_lines.at(index);
    const qsizetype separator = text.indexOf(m_sepChar);
    return separator < 0 ? QString() : text.left(separator).toUpper();
}

QString TDualStringList::Strings2(int index) const
{
    const QString &text = m_lines.at(index);
    const qsizetype separator = text.indexOf(m_sepChar);
    return (separator < 0 ? text : text.mid(separator + 1)).toUpper();
}

void TDualStringList::SetStrings1(int index, const QString &first)
{
    // The other part is read through Strings2, so it is stored upper-cased from here on.
    m_lines[index] = line(first, Strings2(index));
}

void TDualStringList::SetStrings2(int index, const QString &second)
{
    m_lines[index] = line(Strings1(index), second);
}

int TDualStringList::IndexOf1(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (Strings1(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDualStringList::IndexOf2(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (Strings2(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TDualStringList::SetSepChar(QChar sepChar)
{
    for (QString &text : m_lines) {
        const qsizetype separator = text.indexOf(m_sepChar, 0, Qt::CaseInsensitive);
        if (separator >= 0)
            text[separator] = sepChar;
    }
    // Changed last, because the loop still has to find the old separator.
    m_sepChar = sepChar;
}
