#pragma once

#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmupdates.h"

/// The column groups of the import's statements.
namespace ImportStatementLayouts {

/// The insert statement's columns; nullptr for a table the import inserts nothing into.
const ImportStatementLayout *insert(TdmInserts::Table statement);
/// The update statement's columns; nullptr for a table the import updates nothing of.
const ImportStatementLayout *update(TdmUpdates::Table statement);

} // namespace ImportStatementLayouts
