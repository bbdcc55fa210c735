#pragma once

#include "server/tdmbasedsupdateprovider.h"

/**
 * An update provider with an in-memory edit session over its own client
 * dataset MainCDS: StartTransaction opens it with no record loaded, the
 * caller inserts or edits rows, CommitTransaction applies them through the
 * module's own provider (one "ApplyUpdates" transaction) and closes it,
 * RollbackTransaction closes it unapplied. No database transaction is open
 * in between.
 *
 * These three hide the base's connection-holding transaction operations of
 * the same names, as the remote methods of this module are named so.
 */
class TdmServerBaseDSEditProvider : public TdmBaseDSUpdateProvider
{
public:
    /// Opens MainCDS empty: the request parameter `paramName` is -1.
    void StartTransaction(const QString &paramName);
    /**
     * Posts a pending edit and applies MainCDS's changes; closes it on
     * success. A failed apply raises its kept message and leaves MainCDS open.
     */
    void CommitTransaction();
    /// Closes MainCDS, discarding its changes.
    void RollbackTransaction();
};
