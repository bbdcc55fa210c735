#pragma once

#include <QString>

/// The parameters the manager's server module binds from its session on every query whose statement names them.
namespace ManagerQueryParams {

/// The agency's card key (hexadecimal text), for a condition that deciphers card numbers.
inline const QString CardKey = QStringLiteral("CARDKEY");

} // namespace ManagerQueryParams
