#pragma once

#include "data/firebird/fbattachment.h"

#include <memory>

/**
 * One open attachment kept for the next connection to the same database with
 * the same login. The program opens its database before the first login to
 * check its schema; the login's connection then takes that attachment over
 * instead of opening a second one. All functions are thread-safe.
 */
namespace FbSpareAttachment {

/// Keeps `attachment`, opened with `options`; a kept one is detached first. A detached one is not kept.
void Offer(std::unique_ptr<FbAttachment> attachment, const FbConnectOptions &options);

/**
 * The kept attachment when it is attached to `path` (a connection string as
 * FbAttachment::attach takes it) with the same login, role, character set and
 * write mode as `options`; else null, and a kept one stays kept.
 */
std::unique_ptr<FbAttachment> Take(const QString &path, const FbConnectOptions &options);

/// Whether Take(path, options) would answer the kept attachment; it stays kept.
bool Holds(const QString &path, const FbConnectOptions &options);

/// Detaches the kept attachment, if any: nobody took it.
void Drop();

} // namespace FbSpareAttachment
