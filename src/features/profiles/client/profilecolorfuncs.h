#pragma once

#include <QColor>
#include <QList>
#include <QString>

/**
 * A colour an agency defined to mark profiles, with its title and the number
 * of the lookup item it is stored in.
 */
class TProfileColor
{
public:
    TProfileColor(qint32 aItemNo, const QColor &color, const QString &aTitle);

    const QColor &Color() const { return m_color; }
    const QString &Title() const { return m_title; }
    qint32 ItemNo() const { return m_itemNo; }

private:
    QColor m_color;
    QString m_title;
    qint32 m_itemNo;
};

/** The agency's profile colours, in the order of their lookup items. */
class TProfileColorList
{
public:
    /// Each Add returns the new index.
    int Add(qint32 aItemNo, const QColor &color, const QString &aTitle);
    int Add(const TProfileColor &aProfileColor);
    /// Decodes a stored item text (see DecodeProfileColor).
    int Add(qint32 aItemNo, const QString &aItemValue);

    /// The colour at `aIndex`; the index must be valid.
    const TProfileColor &GetItem(int aIndex) const { return m_items.at(aIndex); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    QList<TProfileColor> m_items;
};

namespace ProfileColorFuncs {

/// The stored item text: "#", red, green and blue as upper-case hex pairs, ";" and the title.
QString EncodeProfileColor(const QColor &color, const QString &title);
/**
 * Reads a stored item text. The colour is black unless the text starts with
 * "#" and six hexadecimal digits; the title is read only when ";" directly
 * follows those six characters, else it is empty.
 */
void DecodeProfileColor(const QString &itemText, QColor &color, QString &title);

} // namespace ProfileColorFuncs
