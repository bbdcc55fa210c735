#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/suppliers/client/tidewirerecords.h"

/**
 * The supplier logins of one user (or the global ones) at one provider or
 * every provider (the cache's UserTidewire item). The rows carry the login
 * name and account number deciphered in USERNAME and ACCOUNTNUMBER; the
 * password comes only to GetTidewireLoginDefaults, enciphered with a key of
 * that one request, and TWPASSWORD is empty otherwise. A save stores the
 * values enciphered; one that leaves TWPASSWORD unset keeps the stored
 * password. Each call prepares, runs and closes its query.
 */
class TdmUserTidewireClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmUserTidewireClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmUserTidewireClient() override;

    QString ClassName() const override { return QStringLiteral("TdmUserTidewireClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Sets the request: the user (-1: the global logins) and the provider (-1: every provider).
    void SetLoginFilter(qint64 UserProfileNo, qint64 TWProvNo);
    /// A new row with the next temporary key; answers the key.
    qint64 InsertUserTidewire();
    /// Runs the query with the current request.
    void LoadUserTidewires();
    /**
     * The login of user `UserProfileNo` at provider `TWProvNo`, else the
     * provider's global login, else empty values; `TWUser.URL` is kept.
     */
    void GetTidewireLoginDefaults(TidewireUserRec &TWUser, qint64 UserProfileNo, qint64 TWProvNo);
};
