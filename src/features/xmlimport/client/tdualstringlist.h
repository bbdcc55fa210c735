#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

/**
 * A list of pairs, one line a pair: the first part upper-cased, the
 * separator, then the second part. The separator is the character 0 unless
 * set otherwise.
 */
class TDualStringList
{
public:
    int count() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

    /// Adds the pair; its index.
    int Add2(const QString &first, const QString &second);

    /// The line's text before its first separator, upper-cased; empty without a separator.
    QString Strings1(int index) const;
    /// The line's text after its first separator, upper-cased; the whole line without a separator.
    QString Strings2(int index) const;
    void SetStrings1(int index, const QString &first);
    void SetStrings2(int index, const QString &second);

    /// The first pair whose first (second) part equals `text` ignoring case; -1 when none.
    int IndexOf1(const QString &text) const;
    int IndexOf2(const QString &text) const;

    QChar SepChar() const { return m_sepChar; }
    /// Replaces the first separator of every line (compared ignoring case) by `sepChar`.
    void SetSepChar(QChar sepChar);

private:
    QString line(const QString &first, const QString &second) const;

    QStringList m_lines;
    QChar m_sepChar = QChar(0);
};
