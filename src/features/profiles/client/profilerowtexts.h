#pragma once

#include <QString>

class DataSet;

/**
 * The display texts of the profile columns in the managers' results (the
 * profile, activity, res card and inventory managers read the profile their
 * rows belong to). Each is installed when the result has the field.
 */
namespace ProfileRowTexts {

/// "L" for "I"; "V" reads "S" when the row's SERVICEPROVIDERONLY is "S"; others unchanged.
void InstallTypeText(DataSet &dataset, const QString &fieldName);

/// The row's PRIMAGT1_NAMEUPPER in proper case; empty when the field is.
void InstallPrimaryAgentText(DataSet &dataset, const QString &fieldName);

} // namespace ProfileRowTexts
