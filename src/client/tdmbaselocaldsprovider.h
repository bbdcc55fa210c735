#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"

#include <memory>

class RemoteProviderConnection;
class TdmBaseDSProvider;
class TVelorFieldDefs;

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
    /**
     * The next generator key of the server module. On the remote-procedure
     * path GetRemoteNewRecNo answers it.
     */
    qint64 GetNewRecNo();
    /// The key the server reported after the last successful save.
    qint64 recNo() const { return fRecNo; }

    /**
     * The rows for the request `JSONParams` (an object of parameter values;
     * `RecNo`, when not 0, fills "RecNo") as dataset JSON named after the
     * server module without its "TdmServer" prefix: nulls and Agency_LinkNo
     * left out, full field names unless the request's "FullFieldNames" says
     * otherwise, metadata unless `NoMetadata`. The main dataset is closed
     * afterwards in every case.
     */
    JsonObject RunQueryJSON(const JsonValue *JSONParams, bool AllowCancel, bool NoMetadata, qint64 RecNo) override;
    /**
     * Also answers "applyUpdates": the "deltaDataset" member applied through
     * the in-process provider, answered as {"recNo": key of the new record}.
     * Without an in-process server module it raises "<class> does not support
     * Remote ApplyUpdatesJSON".
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled,
                                               const QString &PathInfo = {}) override;

    /// The connection to the server module's provider while on the remote-procedure path, else null.
    RemoteProviderConnection *ProviderConnection() const { return m_providerConnection.get(); }

protected:
    /**
     * The next key on the remote-procedure path. Modules that need it call
     * their proxy's GetNewRecNo; here it raises "Abstract Error".
     */
    virtual qint64 GetRemoteNewRecNo();
    /// The in-process server module as a provider; raises "<class> is not TdmBaseDSProvider" for another kind.
    TdmBaseDSProvider &localProvider(const QString &operation) const;
    /**
     * Applies the main dataset's changes through the provider (in-process or
     * remote); its failure passes on unchanged: remotely the server module's
     * message of a failed apply.
     */
    void ApplyProviderUpdates();

    /// Sets the Boolean request parameter `name`, creating it when the provider does not declare it.
    void SetBooleanParam(const QString &name, bool value);
    /// The request's "FullFieldNames" when it is given, else true.
    bool RequestedFullFieldNames();
    /**
     * Runs the query and answers the main dataset as dataset JSON (see
     * RunQueryJSON); `RequireRow` raises "Record Not Found." for no row. The
     * main dataset is closed afterwards in every case.
     */
    JsonObject RunQueryToJSON(bool IncludeNull, bool NoMetadata, bool RequireRow);
    /// Raises "<class> does not support Remote ApplyUpdatesJSON" unless the module is connected in-process.
    void RequireLocalApply() const;
    /// Turns a "deltaDataset" object into pending changes of the main dataset and applies them.
    JsonObject ApplyDeltaJSON(const JsonObject &RESTParams, const TVelorFieldDefs *FieldDefinitions);

private:
    /// The JSON path's parameter definitions (the "params" of "getParams").
    JsonObject FetchJSONParamDefinitions();
    void RunQueryOverJSON();
    void ApplyUpdatesOverJSON();

    std::unique_ptr<RemoteProviderConnection> m_providerConnection;
    DataSet fMainCDS;
    qint64 fRecNo = 0;
    bool m_paramsFetched = false;
};
