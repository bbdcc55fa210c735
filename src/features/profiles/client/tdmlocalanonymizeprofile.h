#pragma once

#include "client/tdmlocalbasedataset.h"

/**
 * The client of the profile anonymization: asks what keeps a profile from
 * being anonymized and anonymizes it, in process or through the application
 * server.
 */
class TDMLocalAnonymizeProfile : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalAnonymizeProfile(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalAnonymizeProfile"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerAnonymizeProfile"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// What blocks the anonymization (ErrorMsg), else the text the user confirms (WarningMsg).
    void CheckAnonymize(qint64 ProfileNo, QString &ErrorMsg, QString &WarningMsg);
    /// Anonymizes the profile; answers the text to show.
    QString Anonymize(qint64 ProfileNo);
};
