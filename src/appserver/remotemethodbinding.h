#pragma once

#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "server/servedmethod.h"

#include <QJsonArray>
#include <QString>

class RemoteSession;
class TdmBaseDataSnap;

/**
 * The application server's side of a declared method (ServedMethod): its
 * entry of the method table, which reads the positional arguments into
 * their C++ types, checks the method's right, runs it on the session's
 * module and answers the result and the var parameters; and its request of
 * the JSON path, which reads the named members, calls that entry and names
 * the answer's values. A method not served remotely gets entries that
 * refuse it as not served.
 */
namespace RemoteMethodBinding {

/// The session's module of `className`: its session methods, or its instance of a hosted module.
TdmBaseDataSnap &sessionModule(RemoteSession &session, const QString &className);
/// Raises that the module of `className` is not a `kind`.
[[noreturn]] void raiseWrongKind(const QString &className, const char *kind);

template <typename Module>
Module &moduleAs(RemoteSession &session, const QString &className, const char *kind)
{
    auto *typed = dynamic_cast<Module *>(&sessionModule(session, className));
    if (!typed)
        raiseWrongKind(className, kind);
    return *typed;
}

/// The method table's entry of `method` on the module of `className`.
RemoteMethodEntry tableEntry(const ServedMethod &method, const QString &className);
/// The JSON path's request of `method`, answered through the method table's entry.
JsonRequest jsonRequest(const ServedMethod &method);

} // namespace RemoteMethodBinding
