#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <vector>

/**
 * One profile of the session's agency as the PNR builder merges it: the
 * profile row (request parameter "PROFILENO") with its addresses,
 * communications, cards, travelers (each with its own PNR entries, nested
 * field "qPassEntry"), marketing values, more fields and profile-level PNR
 * entries as nested fields named after their statements ("qAddress",
 * "qComm", "qCard", "qPassenger", "qMarketing", "qMoreField", "qPNREntry").
 * The nested shapes are those of the statements' columns. A profile of
 * another agency, or none, gives an empty packet.
 */
class TdmPNRMergeServer : public TdmBaseDSProvider
{
public:
    TdmPNRMergeServer();

protected:
    void AfterCreateHook() override;
    void CreateQueryParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void DoAfterGetRecords() override;

private:
    struct Detail
    {
        QString name;
        ServerQuery *query = nullptr;
    };

    /// Binds the request's values and the agency, then runs `query`.
    void openDetail(ServerQuery &query, const Params &values);

    std::vector<Detail> m_profileDetails;
    ServerQuery &m_passEntry;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmPNRMergeServerRemoteClass{{
    .serverModule = "TdmPNRMergeServer",
    .clientModule = "TdmPNRMergeClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
