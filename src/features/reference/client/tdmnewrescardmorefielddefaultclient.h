#pragma once

#include "features/reference/client/lookupproviderclient.h"

class TNewRescardDefaults;

/**
 * The default values of res card more fields: loads them into the
 * ResMoreField list of the defaults object it is given (its owner's), and
 * lets the administration screen edit the rows (saved with its owner's
 * settings, see TdmNewRescardDefaultClient::SaveNewRescardDefault).
 */
class TdmNewResCardMoreFieldDefaultClient : public LookupProviderClient
{
public:
    explicit TdmNewResCardMoreFieldDefaultClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmNewResCardMoreFieldDefaultClient() override;

    QString ClassName() const override { return QStringLiteral("TdmNewResCardMoreFieldDefaultClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The object the loads fill; null until set.
    TNewRescardDefaults *NewRescardDefaults() const { return m_defaults; }
    void SetNewRescardDefaults(TNewRescardDefaults *defaults) { m_defaults = defaults; }

    /// Runs the query and refills NewRescardDefaults()->ResMoreField: one entry per row.
    void LoadNewResCardMoreFields();
    /// Appends an empty row for the caller to fill (its key is the more-field category).
    void InsertNewResCardMoreField();

protected:
    void RebuildLists() override;

private:
    TNewRescardDefaults *m_defaults = nullptr;
};
