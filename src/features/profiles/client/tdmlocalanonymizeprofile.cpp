/*
 * Passes the anonymization check and the anonymization itself to the server methods through the
 * base's call, adding no rules of its own.
 */
#include "features/profiles/client/tdmlocalanonymizeprofile.h"

#include "features/profiles/server/anonymizeprofilemethods.h"
#include "features/profiles/server/tdmserveranonymizeprofile.h"

TDMLocalAnonymizeProfile::TDMLocalAnonymizeProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalAnonymizeProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerAnonymizeProfile>();
}

// Both texts are passed by reference, so the answer comes back in the caller's strings.
void TDMLocalAnonymizeProfile::CheckAnonymize(qint64 ProfileNo, QString &ErrorMsg, QString &WarningMsg)
{
    call(AnonymizeProfileMethods::CheckAnonymize, ProfileNo, ErrorMsg, WarningMsg);
}

QString TDMLocalAnonymizeProfile::Anonymize(qint64 ProfileNo)
{
    return call(AnonymizeProfileMethods::Anonymize, ProfileNo);
}
