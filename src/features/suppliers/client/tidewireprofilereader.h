#pragma once

#include "features/suppliers/client/tidewireprofiletrees.h"

class DataSet;
class TDMAppServerClient;
class TdmProfileClient;

namespace TidewireProfileReader {

/// The current row of `rows` by upper-case column name; nested tables are left out.
TidewireRow CurrentRow(const DataSet &rows);

/// What the selection trees show of the profile loaded in `profile`: its own rows and its travelers' rows.
TidewireProfileRows Read(TdmProfileClient &profile);

/// Loads profile `profileNo` through a profile module made for the call and reads it.
TidewireProfileRows Load(TDMAppServerClient &connection, qint64 profileNo);

/**
 * The card's full number from the server, which checks the login's right to
 * see it and leaves its change-log rows; the server's refusal propagates.
 */
QString FullCardNumber(TDMAppServerClient &connection, qint64 profileNo, const TidewireRequests::CCInfo &card);

} // namespace TidewireProfileReader
