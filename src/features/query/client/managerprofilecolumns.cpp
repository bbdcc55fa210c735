/*
 * Stores a single set of column names under one fixed key, which turns the registry's rule of one
 * value per name into one set for the whole program. The lookups fetch that set at each call, so
 * they follow a registration made later.
 */
#include "features/query/client/managerprofilecolumns.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>

namespace ManagerProfileColumns {

namespace {

// The registry holds the one registration under this name.
const QString RegisteredName = QStringLiteral("profile");

NamedRegistry<Columns> &registry()
{
    static NamedRegistry<Columns> instance;
    return instance;
}

} // namespace

void Register(const Columns &columns)
{
    if (!registry().RegisterOnce(RegisteredName, columns))
        throw Exception(QCoreApplication::translate("ManagerProfileColumns",
                                                    "The profile columns of the managers' rows are registered twice."));
}

std::optional<RowProfile> ProfileOfRow(const DataSet &result)
{
    const std::optional<Columns> columns = registry().Find(RegisteredName);
    // The number decides whether there is a profile at all. A result with the number but no type
    // column still yields a profile, with an empty type.
    const Field *number = columns ? result.findField(columns->number) : nullptr;
    if (!number)
        return std::nullopt;
    const Field *type = result.findField(columns->type);
    return RowProfile{number->asLargeInt(), type ? type->asString().trimmed() : QString()};
}

QString ColourColumn()
{
    const std::optional<Columns> columns = registry().Find(RegisteredName);
    return columns ? columns->colour : QString();
}

} // namespace ManagerProfileColumns
