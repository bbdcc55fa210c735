#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/tnewprofiledefaults.h"

#include <memory>

/**
 * The agency's defaults for new profiles. The application cache keeps one
 * and loads it once; the profile editors read NewProfDefaults(), which each
 * load refills in place. The administration screen edits the main dataset
 * (adding the row with InsertNewProfDefault), saves with ApplyUpdates and
 * loads again.
 */
class TdmNewProfDefaultClient : public LookupProviderClient
{
public:
    explicit TdmNewProfDefaultClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmNewProfDefaultClient() override;

    QString ClassName() const override { return QStringLiteral("TdmNewProfDefaultClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The loaded defaults, made on first read; the reset values until a load finds the agency's row.
    TNewProfileDefaults &NewProfDefaults();

    /**
     * Runs the query and reads the agency's row (the one with the lowest key)
     * into NewProfDefaults(); without a row the reset values stay. A null
     * format column keeps sfNone or ifNone.
     */
    void LoadNewProfDefaults();
    /// Appends a row with the next temporary key and answers it; the server gives it a generator key.
    qint64 InsertNewProfDefault();

private:
    std::unique_ptr<TNewProfileDefaults> m_defaults;
};
