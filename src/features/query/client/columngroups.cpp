/*
 * Keeps two registries filled by the features, one of fill functions by group name and one of
 * caption source texts by table name. AddTo looks up a fill and runs it on the caller's list, and
 * CaptionOf translates a stored text at each call, so no translated text is kept here.
 */
#include "features/query/client/columngroups.h"
#include "features/query/sql/tableprefix.h"

#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>

namespace ColumnGroups {

namespace {

// The user-defined field categories are columns of the list itself, MOREFIELDSTABLE0, 1 ...

NamedRegistry<Fill> &groups()
{
    static NamedRegistry<Fill> instance;
    return instance;
}

/// The source texts of the captions, translated when asked for.
NamedRegistry<QByteArray> &captions()
{
    static NamedRegistry<QByteArray> instance;
    return instance;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("TKSPColList", text);
}

} // namespace

void Register(const char *name, Fill fill)
{
    if (!groups().RegisterOnce(QLatin1String(name), fill))
        throw Exception(tr("The column group %1 is registered twice.").arg(QLatin1String(name)));
}

void RegisterCaption(const char *table, const char *caption)
{
    // Kept as a QByteArray, the caption is compared by its characters, so the same words from
    // another literal do not count as a conflict.
    if (!captions().RegisterOnce(QLatin1String(table), QByteArray(caption)))
        throw Exception(tr("The column group caption of %1 is registered twice.").arg(QLatin1String(table)));
}

bool IsRegistered(const char *name)
{
    return groups().Find(QLatin1String(name)).has_value();
}

void AddTo(TKSPColList &list, const char *name, TColItemState state)
{
    const std::optional<Fill> fill = groups().Find(QLatin1String(name));
    if (!fill)
        throw Exception(tr("No feature registered the column group %1.").arg(QLatin1String(name)));
    (*fill)(list, state);
}

QString CaptionOf(const QString &table)
{
    // Tested before the registry, so each numbered table with this prefix shares one caption, and
    // a caption registered for such a table is not reached.
    if (table.startsWith(MoreFieldsTablePrefix()))
        return tr("More Fields");
    const std::optional<QByteArray> caption = captions().Find(table);
    return caption ? tr(caption->constData()) : QString();
}

} // namespace ColumnGroups
