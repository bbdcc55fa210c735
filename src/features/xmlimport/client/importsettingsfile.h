#pragma once

#include "features/xmlimport/server/xmlimportsettings.h"

#include <QString>

/// The import form's settings file, which the user names: read into or written from the run's settings.
namespace ImportSettingsFile {

/// Reads `fileName` into `settings`; false with the reason in `error`.
bool Read(const QString &fileName, TXmlImportSettings &settings, QString &error);
/// Writes `settings` to `fileName`; false with the reason in `error`.
bool Save(const QString &fileName, const TXmlImportSettings &settings, QString &error);

} // namespace ImportSettingsFile
