#pragma once

#include "util/registeredservice.h"

#include <QString>

class TDMAppServerClient;

/// What an automatic profile export is given: the session's identity, never its password.
struct ProfileXmlExportRequest
{
    /// The connection the profile was saved on; the export reads the saved profile through it.
    TDMAppServerClient *connection = nullptr;
    QString databasePath;
    QString loginName;
    QString outputPrefix; ///< export folder + "/prof" + profile number + "_"
    QString logFile;
    qint64 profileNo = 0;
};

/**
 * Writes one saved profile to the XML export folder. The program registers
 * its exporter at start-up (a profile form's context may name another);
 * without one, an export that is due warns instead.
 */
class ProfileXmlExporter : public RegisteredService<ProfileXmlExporter>
{
public:
    virtual ~ProfileXmlExporter() = default;
    /// 0 on success, else an error code with `errorText` set.
    virtual int Export(const ProfileXmlExportRequest &request, QString &errorText) = 0;
};
