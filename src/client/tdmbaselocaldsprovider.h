#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"

#include <QJsonObject>

#include <memory>

class RemoteProviderConnection;
class TdmBaseDSProvider;

/**
 * Client base of a business object whose server module is a provider module
 * (TdmBaseDSProvider): top-level rows and their nested detail rows arrive and
 * leave as one packet. In-process the module works directly on the server
 * module's own client dataset (its MainCDS). On the remote-procedure path the
 * module's own main dataset talks to the server module's provider through a
 * RemoteProviderConnection; on the JSON path it is filled from the answers
 * of "getParams", "runQuery" and sent with "applyUpdates". While the module
 * is not connected its own main dataset stands in, closed.
 *
 * The request parameters are the main dataset's own parameter list, asked of
 * the provider again after every PrepareQuery.
 *
 * Usage: PrepareQuery(), set parameters with ParamByName, RunQuery(), read or
 * edit GetMainQueryDataset(), ApplyUpdates(form name).
 */
class TDMBaseLocalDSProvider : public TDMBaseLocalDatasnap
{
public:
    explicit TDMBaseLocalDSProvider(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMBaseLocalDSProvider() override;

    /// In-process the server module's MainCDS (raising when that module is no provider), else the module's own.
    DataSet &GetMainQueryDataset() override;
    /// The main dataset's parameters, fetched from the provider once per prepare.
    Params &GetParams() override;

    void ConnectLocal(TBaseDatabaseDataModule *DatabaseDM) override;
    /// The base step, then (on the remote-procedure path) the provider connection to the server module.
    void ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection) override;
    /// Closes the main dataset, then drops the server module, the proxy and the provider connection.
    void Disconnect() override;
    /// Forgets the parameters, then the base step.
    void PrepareQuery() override;
    /// The base step, then the provider's rows into the main dataset, with no pending changes.
    void RunQuery() override;

    /**
     * Sends the main dataset's pending changes (a pending edit is posted
     * first). Answers 0; the key the server reported for a new record is then
     * recNo(). A failure raises "Error Saving <FormName>: <the server's
     * reason>", writes nothing and keeps the changes pending; a save whose
     * connection dropped is not sent again.
     */
    qint64 ApplyUpdates(const QString &FormName);
    /// The next generator key of the server module.
    qint64 GetNewRecNo();
    /// The key the server reported after the last successful save.
    qint64 recNo() const { return fRecNo; }

    /// The connection to the server module's provider while on the remote-procedure path, else null.
    RemoteProviderConnection *ProviderConnection() const { return m_providerConnection.get(); }

protected:
    /// The in-process server module as a provider; raises "<class> is not TdmBaseDSProvider" for another kind.
    TdmBaseDSProvider &localProvider(const QString &operation) const;
    /**
     * Applies the main dataset's changes through the provider on whichever
     * path the module is connected (in-process, the remote-procedure channel
     * or JSON); the row then holds the stamps the server wrote. Its failure
     * passes on unchanged: remotely the server module's message of a failed apply.
     */
    void ApplyProviderUpdates();

    /// Sets the Boolean request parameter `name`, creating it when the provider does not declare it.
    void SetBooleanParam(const QString &name, bool value);
    /**
     * Runs the provider's query on the JSON path with `params` (the main
     * dataset's request, RunQueryOverJSON's flags set) into `target`, whose
     * rows then have nothing pending.
     */
    void QueryOverJSON(const Params &params, DataSet &target);

private:
    /// The JSON path's parameter definitions (the "params" of "getParams").
    JsonObject FetchJSONParamDefinitions();
    void RunQueryOverJSON();
    void ApplyUpdatesOverJSON();
    /// The stamps a save wrote ({column: ISO UTC time}) into the saved row of `main`, before its changes are merged.
    static void takeAppliedStamps(DataSet &main, const QJsonObject &stamps);

    std::unique_ptr<RemoteProviderConnection> m_providerConnection;
    DataSet fMainCDS;
    qint64 fRecNo = 0;
    bool m_paramsFetched = false;
};
