#pragma once

#include "features/profiles/ui/profilexmlexporter.h"

class DataSet;
class QDomDocument;
class QDomElement;

/**
 * The program's own profile export: reads the saved profile through the
 * request's connection and writes it as one XML file named by the request's
 * prefix, "prof" + profile number + "_" + the export time
 * ("yyyyMMddHHmmsszzz") + ".xml". The file is made in a private temporary
 * folder (mode 0700, removed afterwards) first and moved into the export
 * folder whole, so a reader of that folder never meets half a file. Each export adds a line to the log file.
 *
 * Layout (every element below holds the non-empty values of one record, an
 * element per column named after the column, dates and times in ISO form):
 *
 *     <ProfileExport Version="1">
 *       <Profile ProfileNo="…"> …columns of the profile…
 *         <Addresses><Address> …columns of each address… </Address></Addresses>
 *         <Communications><Communication> … </Communication></Communications>
 *       </Profile>
 *     </ProfileExport>
 */
class ProfileXmlFileExporter final : public ProfileXmlExporter
{
public:
    int Export(const ProfileXmlExportRequest &request, QString &errorText) override;

    /// The export document of a loaded profile module's datasets.
    static QDomDocument Document(qint64 profileNo, DataSet &profile, DataSet &addresses,
                                 DataSet &communications);

private:
    static void appendColumns(QDomDocument &document, QDomElement &record, const DataSet &rows);
    static void appendRecords(QDomDocument &document, QDomElement &parent, const QString &listName,
                              const QString &recordName, DataSet &rows);
};

/// Registers the program's profile export (called once at start-up).
void RegisterProfileXmlExport();
