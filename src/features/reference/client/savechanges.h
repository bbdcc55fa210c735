#pragma once

#include "platform/exception.h"

class DataSet;

/*
 * The client side of a save that sends several modules' changes to one
 * server operation (stored together or not at all).
 */

/// Loads the changed rows of `rows` into `delta` (a pending edit posted first); leaves `delta` closed when
/// nothing changed.
void TakePendingChanges(DataSet &rows, DataSet &delta);
/// After the server stored the changes: `rows` no longer holds them as pending.
void MergeSavedChanges(DataSet &rows);
/// "Error Saving changes.  Reason: <the failure's message>", keeping the failure's detail for the log.
Exception SaveChangesFailure(const std::exception &error);
