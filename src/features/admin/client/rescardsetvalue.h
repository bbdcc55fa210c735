#pragma once

#include "features/admin/client/recordvalues.h"

class TdmRescardClient;

/// The "Set Value" change of the res cards of a global modify run.
namespace ResCardSetValue {

/**
 * Loads res card `key`, writes the values and saves it; answers true once
 * saved. A DESTINATION value replaces every destination of the res card by
 * one (none removes them all); the other values are written into its own row.
 * A failed save raises "Error Saving Res Card: <the server's reason>".
 */
bool WriteResCardField(TdmRescardClient &rescard, qint64 key, const RecordValues &values);

} // namespace ResCardSetValue
