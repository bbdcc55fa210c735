/*
 * Converts the profile list to and from one setting text, with ";" between entries and "," inside
 * them. The list methods split and join, and the item methods handle a single entry and check it
 * on reading.
 */
#include "features/settings/client/tteskarprofileslist.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

bool isFlag(QChar c)
{
    return c == u'Y' || c == u'N';
}

} // namespace

QString TTeskarProfilesItem::GetItemAsString() const
{
    return FPCC + u',' + yesNo(FIsActive) + u',' + yesNo(FIsValid);
}

TTeskarProfilesItem TTeskarProfilesItem::LoadItemFromString(const QString &s)
{
    const qsizetype comma = s.indexOf(u',');
    // Without a comma the flags stay empty and fail the size check, so left(comma) below never
    // sees -1. For "ABC1,Y,N" the flags are "Y,N": three characters, with the switches at 0 and 2.
    const QString flags = comma < 0 ? QString() : s.mid(comma + 1);
    if (flags.size() != 3 || !isFlag(flags[0]) || flags[1] != u',' || !isFlag(flags[2]))
        throw Exception(QCoreApplication::translate("TTeskarProfilesList", "Item not in valid format."));
    TTeskarProfilesItem item;
    item.FPCC = s.left(comma).trimmed();
    if (item.FPCC.isEmpty())
        throw Exception(QCoreApplication::translate("TTeskarProfilesList", "PCC cannot be blank"));
    item.FIsActive = flags[0] == u'Y';
    item.FIsValid = flags[2] == u'Y';
    return item;
}

QString TTeskarProfilesList::GetItemsAsString() const
{
    QStringList parts;
    for (const TTeskarProfilesItem &item : m_items)
        parts << item.GetItemAsString();
    return parts.join(u';');
}

void TTeskarProfilesList::LoadItemsFromString(const QString &s)
{
    m_items.clear();
    for (const QString &part : s.split(u';')) {
        // Trimming here lets "ABC1,Y,N ; XYZ9,N,Y" load, as the item reader accepts no spaces
        // around the flags.
        const QString entry = part.trimmed();
        if (!entry.isEmpty())
            m_items.append(TTeskarProfilesItem::LoadItemFromString(entry));
    }
}
