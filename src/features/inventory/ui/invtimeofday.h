#pragma once

#include <QString>
#include <QStringList>

/// The times of day the inventory windows offer: the half hours, in the "h:mm AP" form.
namespace InvTimeOfDay {

inline const QString Format = QStringLiteral("h:mm AP");

/// A blank entry (no time), then "12:00 AM" to "11:30 PM".
QStringList HalfHours();

} // namespace InvTimeOfDay
