#include "features/query/client/columngroups.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QReadWriteLock>

#include <map>
#include <string>

namespace ColumnGroups {

namespace {

// The user-defined field categories are columns of the list itself, MOREFIELDSTABLE0, 1 ...
const QString MoreFieldsTablePrefix = QStringLiteral("MOREFIELDSTABLE");

struct Registry
{
    QReadWriteLock lock;
    std::map<std::string, Fill> groups;
    std::map<std::string, const char *> captions;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("TKSPColList", text);
}

} // namespace

void Register(const char *name, Fill fill)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    const auto [found, added] = r.groups.try_emplace(name, fill);
    if (!added && found->second != fill)
        throw Exception(tr("The column group %1 is registered twice.").arg(QLatin1String(name)));
}

void RegisterCaption(const char *table, const char *caption)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    const auto [found, added] = r.captions.try_emplace(table, caption);
    if (!added && qstrcmp(found->second, caption) != 0)
        throw Exception(tr("The column group caption of %1 is registered twice.").arg(QLatin1String(table)));
}

bool IsRegistered(const char *name)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    return r.groups.count(name) != 0;
}

void AddTo(TKSPColList &list, const char *name, TColItemState state)
{
    Fill fill = nullptr;
    {
        Registry &r = registry();
        QReadLocker hold(&r.lock);
        const auto found = r.groups.find(name);
        if (found != r.groups.end())
            fill = found->second;
    }
    if (!fill)
        throw Exception(tr("No feature registered the column group %1.").arg(QLatin1String(name)));
    fill(list, state);
}

QString CaptionOf(const QString &table)
{
    if (table.startsWith(MoreFieldsTablePrefix))
        return tr("More Fields");
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    const auto found = r.captions.find(table.toStdString());
    return found == r.captions.end() ? QString() : tr(found->second);
}

} // namespace ColumnGroups
