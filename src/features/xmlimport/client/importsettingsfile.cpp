/*
 * Each function makes a short-lived XmlImportSettingsFile for the named file and copies its
 * message into `error` after a success as well as after a failure.
 */
#include "features/xmlimport/client/importsettingsfile.h"

namespace ImportSettingsFile {

bool Read(const QString &fileName, TXmlImportSettings &settings, QString &error)
{
    XmlImportSettingsFile file(fileName);
    const bool read = file.ReadSetup(settings);
    error = file.ErrorMessage();
    return read;
}

bool Save(const QString &fileName, const TXmlImportSettings &settings, QString &error)
{
    XmlImportSettingsFile file(fileName);
    const bool saved = file.SaveSetup(settings);
    error = file.ErrorMessage();
    return saved;
}

} // namespace ImportSettingsFile
