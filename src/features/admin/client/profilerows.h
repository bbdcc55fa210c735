#pragma once

#include "data/dataset/dataset.h"

#include <QString>

class TdmProfileClient;

/// Small reads and writes on the rows of a loaded profile that the global modify changes share.
namespace ProfileRows {

/// The loaded profile's type code ("I", "C", "V" ...); empty when no profile is loaded.
QString TypeOf(TdmProfileClient &profile);
/// Puts the row into edit mode unless it already is (or is being inserted).
void Edit(DataSet &row);
/// Moves the addresses to the first one with an instance of `addressType`; false when there is none.
bool FindAddressOfType(TdmProfileClient &profile, int addressType);

} // namespace ProfileRows
