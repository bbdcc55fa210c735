#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/tnewrescarddefaults.h"

#include <memory>

class TdmNewResCardMoreFieldDefaultClient;

/**
 * The agency's defaults for new res cards (the one NEWRESCARDDEFAULT row)
 * and, through the module it owns, the default values of res card more
 * fields. The application cache keeps one and loads it once; the res card
 * modules, imports and reports read NewRescardDefaults(), which each load
 * refills in place. The administration screen edits the main dataset and
 * the more-field module's rows and saves both with SaveNewRescardDefault.
 *
 * Works in process only: saving on a connection to an application server
 * raises that the server does not serve it.
 */
class TdmNewRescardDefaultClient : public LookupProviderClient
{
public:
    explicit TdmNewRescardDefaultClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmNewRescardDefaultClient() override;

    QString ClassName() const override { return QStringLiteral("TdmNewRescardDefaultClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The loaded defaults; the reset values until a load finds a stored row.
    TNewRescardDefaults &NewRescardDefaults();
    TNewRescardDefaults &GetNewRescardDefaults() { return NewRescardDefaults(); }
    /// The more-field default module, made on first use on this module's manager; it fills NewRescardDefaults().
    TdmNewResCardMoreFieldDefaultClient &dmNewResCardMoreFieldDefault();

    /**
     * Runs the query and reads the stored row into NewRescardDefaults() (the
     * reset values when there is none), then prepares and loads the more-field
     * defaults.
     */
    void LoadNewRescardDefault();
    /**
     * Saves the settings row's and the more-field defaults' pending changes
     * together: either both are stored or nothing is, and a failure raises
     * "Error Saving changes.  Reason: <the server's reason>" and keeps the
     * changes pending. After a save the defaults are loaded again.
     */
    void SaveNewRescardDefault();
    /// Appends the settings row with the next temporary key and answers it; it is stored as row 1.
    qint64 InsertNewRescardDefault();

private:
    std::unique_ptr<TNewRescardDefaults> m_defaults;
    std::unique_ptr<TdmNewResCardMoreFieldDefaultClient> m_moreFields;
};
