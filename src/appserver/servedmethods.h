#pragma once

#include "server/servedmethod.h"

#include <QString>

#include <functional>

/**
 * Every declared method the application server serves, the one walk both its
 * remote-procedure channel and its JSON path are made from: calls
 * `visit(method, className)` once for each method the features register
 * (servedFeatures), on its own class, and once for each method of the shared
 * sets on every hosted module of their kind, on that module's class.
 */
void forEachServedMethod(const std::function<void(const ServedMethod &method, const QString &className)> &visit);
