#pragma once

#include <QString>

/// What an automatic profile export is given: the session's identity, never its password.
struct ProfileXmlExportRequest
{
    QString databasePath;
    QString loginName;
    QString outputPrefix; ///< export folder + "/prof" + profile number + "_"
    QString logFile;
    qint64 profileNo = 0;
};

/**
 * Writes one saved profile to the XML export folder. Installed by the
 * program when an exporter is available; without one, an export that is due
 * warns instead.
 */
class ProfileXmlExporter
{
public:
    virtual ~ProfileXmlExporter() = default;
    /// 0 on success, else an error code with `errorText` set.
    virtual int Export(const ProfileXmlExportRequest &request, QString &errorText) = 0;
};
