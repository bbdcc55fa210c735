/*
 * Prints the keys in ascending order: 9, 1, 9 give "1,9", and an empty list gives empty text.
 */
#include "features/merge/server/mergekeylist.h"

#include <QStringList>

QString MergeKeyList::inList() const
{
    return texts().join(u',');
}

QStringList MergeKeyList::texts() const
{
    QStringList texts;
    texts.reserve(count());
    for (qint64 key : m_keys)
        texts.append(QString::number(key));
    return texts;
}
