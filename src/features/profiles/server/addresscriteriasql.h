#pragma once

#include "features/query/model/tabbufferfuncs.h"
#include "util/countrycodetype.h"

#include <QString>

class TKSPlusSQLGenerator;

namespace TabBufferFuncs {

/// Adds the address predicates on alias `addrPrefix` of ADDRESS to `g`'s
/// WHERE; only one of city, state and zip keeps its index, and their equality
/// tests are copied into the alias's join line. True when any address
/// criterion is set.
bool AddAddressCriteria(TKSPlusSQLGenerator &g, const QString &addrPrefix, const AddressCriteria &c,
                        TCountryCodeType edition);

} // namespace TabBufferFuncs
