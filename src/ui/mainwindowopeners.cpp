#include "ui/mainwindowopeners.h"

#include <QHash>

namespace MainWindowOpeners {

namespace {

QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> registered;
    return registered;
}

QStringList &items()
{
    static QStringList registered;
    return registered;
}

} // namespace

const QStringList &Items()
{
    return items();
}

void Register(const QString &item, Opener opener)
{
    if (!opener) {
        openers().remove(item.toUpper());
        return;
    }
    if (!items().contains(item, Qt::CaseInsensitive))
        items().append(item);
    openers().insert(item.toUpper(), std::move(opener));
}

Opener OpenerFor(const QString &item)
{
    return openers().value(item.toUpper());
}

} // namespace MainWindowOpeners
