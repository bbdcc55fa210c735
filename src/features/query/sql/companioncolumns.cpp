/*
 * Keeps one rule per hidden column kind in a process-wide registry, which features fill through
 * Register and queries read through RuleOf.
 */
#include "features/query/sql/companioncolumns.h"

#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>

namespace CompanionColumns {

namespace {

NamedRegistry<Rule> &rules()
{
    // Created at first use, so a registration running during static initialisation finds it ready.
    static NamedRegistry<Rule> instance;
    return instance;
}

QString keyOf(TColItemType type)
{
    return QString::number(static_cast<int>(type));
}

} // namespace

void Register(std::span<const Companion> companions)
{
    for (const Companion &companion : companions) {
        Rule rule{QLatin1String(companion.table), {}};
        for (const char *field : companion.rowFields)
            rule.rowFields.append(QLatin1String(field));
        // The enum's number is the key; companions registered before a conflict stay registered.
        if (!rules().RegisterOnce(keyOf(companion.type), std::move(rule)))
            throw Exception(QCoreApplication::translate("TColList", "The hidden column kind %1 is given two tables.")
                                .arg(static_cast<int>(companion.type)));
    }
}

std::optional<Rule> RuleOf(TColItemType type)
{
    if (type == citStandard)
        return std::nullopt;
    return rules().Find(keyOf(type));
}

} // namespace CompanionColumns
