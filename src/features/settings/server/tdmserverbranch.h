#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's branches: each BRANCH row joined with its one row of print
 * defaults (ITININVDEFAULTS) as one combined record, plus LinkedRecordsExist
 * (1 when an invoice, res card, payment or profile of the agency names the
 * branch). "RecNo" asks for one branch number. Branch numbers are unique per
 * agency only, so every statement also binds the session's agency. An apply
 * writes both rows of a branch, or removes both.
 */
class TdmServerBranch : public SettingsProviderServer
{
public:
    TdmServerBranch();
    ~TdmServerBranch() override;

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void insertBranch(DataSet &delta);
    void updateBranch(DataSet &delta);
    void deleteBranch(DataSet &delta);
    /// Runs a write statement with logging; answers the rows it changed.
    qint64 executeLogged(ServerQuery &query);

    ServerQuery &m_insertBranch;
    ServerQuery &m_insertDefaults;
    ServerQuery &m_updateBranch;
    ServerQuery &m_updateDefaults;
    ServerQuery &m_deleteBranch;
    ServerQuery &m_deleteDefaults;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerBranchRemoteClass{{
    .serverModule = "TdmServerBranch",
    .clientModule = "TDMLocalBranch",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
