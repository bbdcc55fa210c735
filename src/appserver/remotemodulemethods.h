#pragma once

#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"

#include <QJsonArray>
#include <QJsonValue>

/**
 * The own methods of the hosted server modules, one function per family of
 * modules, each in its own file. The table's constructor calls them once;
 * each adds its entries with RemoteMethodTable::add.
 */
void AddProfileRemoteMethods(RemoteMethodTable &table);
void AddDatasetModuleRemoteMethods(RemoteMethodTable &table);

namespace RemoteMethods {

/// The session's module of class `className` as a `T`; the table names a class's methods only on classes of its kind.
template <typename T>
T &hosted(RemoteSession &session, const QString &className)
{
    return dynamic_cast<T &>(session.module(className));
}

/// An answer without result or var parameters.
inline QJsonArray none()
{
    return {};
}

/// An answer of one result.
inline QJsonArray one(const QJsonValue &value)
{
    return QJsonArray{value};
}

inline QJsonArray one(qint64 value)
{
    return QJsonArray{QJsonValue(value)};
}

} // namespace RemoteMethods
