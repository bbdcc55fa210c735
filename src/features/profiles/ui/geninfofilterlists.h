#pragma once

#include "client/groupnames.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class TVLComboCheckList;

/**
 * What the general-info filter tabs of both levels pick from, as the
 * program's registered lists give it.
 */
namespace GenInfoFilterLists {

/// The login names; nullopt while this program cannot list logins.
std::optional<QStringList> Logins();
/// The group names of the kinds, each once (ignoring case), sorted.
QStringList Groups(GroupNames::Kinds kinds);
/// The profile colours (caption, item number): the stored text, or with `titled` the colour's title where it has one.
QList<QPair<QString, qint64>> Colors(bool titled);
/// Shows the colours (caption, item number) in `box`, each checked colour standing for its number.
void ShowColors(TVLComboCheckList &box, const QList<QPair<QString, qint64>> &colors);
/// The user's branches (number, name); nullopt while this program cannot list branches.
std::optional<QList<QPair<qint64, QString>>> Branches();

} // namespace GenInfoFilterLists
