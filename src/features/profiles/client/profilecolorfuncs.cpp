#include "features/profiles/client/profilecolorfuncs.h"

TProfileColor::TProfileColor(qint32 aItemNo, const QColor &color, const QString &aTitle)
    : m_color(color)
    , m_title(aTitle)
    , m_itemNo(aItemNo)
{
}

int TProfileColorList::Add(qint32 aItemNo, const QColor &color, const QString &aTitle)
{
    return Add(TProfileColor(aItemNo, color, aTitle));
}

int TProfileColorList::Add(const TProfileColor &aProfileColor)
{
    m_items.append(aProfileColor);
    return int(m_items.size()) - 1;
}

int TProfileColorList::Add(qint32 aItemNo, const QString &aItemValue)
{
    QColor color;
    QString title;
    ProfileColorFuncs::DecodeProfileColor(aItemValue, color, title);
    return Add(aItemNo, color, title);
}

namespace ProfileColorFuncs {

QString EncodeProfileColor(const QColor &color, const QString &title)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("#%1%2%3;")
               .arg(rgb.red(), 2, 16, QChar(u'0'))
               .arg(rgb.green(), 2, 16, QChar(u'0'))
               .arg(rgb.blue(), 2, 16, QChar(u'0'))
               .toUpper()
           + title;
}

void DecodeProfileColor(const QString &itemText, QColor &color, QString &title)
{
    color = QColor(Qt::black);
    title.clear();
    if (itemText.startsWith(u'#') && itemText.size() >= 7) {
        bool ok = true;
        const QStringView digits = QStringView(itemText).mid(1, 6);
        for (QChar ch : digits)
            ok = ok && ((ch >= u'0' && ch <= u'9') || (ch.toLower() >= u'a' && ch.toLower() <= u'f'));
        if (ok)
            color = QColor(digits.mid(0, 2).toInt(nullptr, 16), digits.mid(2, 2).toInt(nullptr, 16),
                           digits.mid(4, 2).toInt(nullptr, 16));
    }
    if (itemText.indexOf(u';') == 7)
        title = itemText.mid(8);
}

} // namespace ProfileColorFuncs
