#pragma once

#include "ui/activemanagerwindow.h"

#include <QString>

#include <iterator>
#include <type_traits>
#include <utility>

/// The kind of report a list of reports over the manager's results holds.
template <class Kinds>
using ManagerReportKind = std::remove_cvref_t<decltype(*std::begin(std::declval<const Kinds &>()))>;

/**
 * Registers a list of reports over the manager's results with the manager
 * windows' openers, each under its menu item (`kind.item`), opened by
 * `open(kind, context, parent, manager)`; the list outlives the registration.
 */
template <class Kinds, class Context>
void RegisterManagerReports(
    const Kinds &kinds, const Context &context,
    std::type_identity_t<bool (*)(const ManagerReportKind<Kinds> &, const Context &, QWidget *, ActiveManagerWindow &)>
        open)
{
    for (const auto &kind : kinds)
        ManagerWindowOpeners::Register(QLatin1String(kind.item),
                                       [&kind, context, open](QWidget *parent, ActiveManagerWindow &manager) {
                                           return open(kind, context, parent, manager);
                                       });
}

/// Removes the openers RegisterManagerReports installed for `kinds`.
template <class Kinds>
void UnregisterManagerReports(const Kinds &kinds)
{
    for (const auto &kind : kinds)
        ManagerWindowOpeners::Register(QLatin1String(kind.item), {});
}
