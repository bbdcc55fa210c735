#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

#include <memory>

class TdmNewResCardMoreFieldDefaultServer;

/**
 * The agency's defaults for new res cards: the one NEWRESCARDDEFAULT row,
 * whose key is always 1 whatever a client sends.
 *
 * Applying the row: an inserted or modified row updates row 1 and, when
 * there is none yet, inserts it; a deleted row deletes it. A statement
 * touching other than one row fails with "Error Updating record", "Error
 * Inserting record" or "Error Deleting record".
 */
class TdmNewRescardDefaultServer : public LookupProviderServer
{
public:
    TdmNewRescardDefaultServer();
    ~TdmNewRescardDefaultServer() override;

    QString ClassName() const override { return QStringLiteral("TdmNewRescardDefaultServer"); }
    /// Also the session of the more-field module it applies with.
    void SetDatabaseDM(TBaseDatabaseDataModule *value) override;

    /**
     * Saves the settings row's changes and the more-field defaults' changes
     * in one transaction of the session: when either fails, nothing of both
     * is stored and the failure (naming the row and the reason) passes on.
     * A delta that is not open (nothing changed) is left out.
     */
    void ApplyNewRescardDefaults(DataSet &settingsDelta, DataSet &moreFieldDelta);

protected:
    void DSServerModuleCreate() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    TdmNewResCardMoreFieldDefaultServer &moreFields();

    std::unique_ptr<TdmNewResCardMoreFieldDefaultServer> m_moreFields;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmNewRescardDefaultServerRemoteClass{{
    .serverModule = "TdmNewRescardDefaultServer",
    .clientModule = "TdmNewRescardDefaultClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
