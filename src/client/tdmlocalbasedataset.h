#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/json/jsonvalue.h"

#include <optional>
#include <vector>

class TdmServerBaseDataset;

/**
 * Client base of a business object whose server module is a field-definition
 * dataset module (TdmServerBaseDataset). It owns its datasets: the main one
 * (query results, the loaded record, rows being edited) and the refresh one
 * (a record read again without disturbing the main one). The server module's
 * parameters are fetched once per module.
 *
 * Every operation takes the path the module is connected on: in-process it
 * calls its own server module; on the remote-procedure path it calls the
 * proxy's dataset methods by name (GetParamsJSON, GetDataJSON, ...); on the
 * JSON path it posts named calls ("getParams", "runQuery", ...). Rows,
 * parameters and pending changes travel on both remote paths as dataset
 * JSON. Parameter definitions fetched remotely are kept once per process and
 * server module name.
 *
 * Usage: PrepareQuery(), set parameters with ParamByName, RunQuery(), read
 * MainCDS().
 */
class TDMLocalBaseDataset : public TDMBaseLocalDatasnap
{
public:
    explicit TDMLocalBaseDataset(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalBaseDataset() override;

    DataSet &GetMainQueryDataset() override { return fMainCDS; }
    DataSet &MainCDS() { return fMainCDS; }
    DataSet &RefreshCDS() { return fRefreshCDS; }
    /// The server module's parameters, copied on first use.
    Params &GetParams() override;
    Params &RefreshParams() { return fRefreshParams; }

    void AfterConnect() override;
    /// The base step, then the server's rows into the main dataset.
    void RunQuery() override;

    /// Closes the refresh dataset and gives it cleared parameters, keeping the main include and exclude lists.
    void PrepareRefreshQuery();
    virtual void RunRefreshQuery();

protected:
    /// The in-process server module as a dataset module.
    TdmServerBaseDataset &localDataset(const QString &operation) const;
    /**
     * One call of the JSON path to the module's server module: `Pairs` (and
     * `Body`) are the request; answers the result object. Failure codes
     * raise as the JSON call routines do.
     */
    JsonObject callREST(const QString &MethodName, std::vector<JsonMember> Pairs = {},
                        std::optional<JsonObject> Body = std::nullopt);
    /// The values of `params` as the remote paths send them: null parameters and types left out.
    static std::optional<JsonObject> paramValuesJSON(const Params &params);
    /// Runs the server's query with `params` and copies its rows into `target`.
    void InternalRunQuery(DataSet &target, const Params &params);

private:
    /// The server module's parameter definitions on a remote path: fetched once per process.
    JsonObject remoteParamDefinitions();

    DataSet fMainCDS;
    DataSet fRefreshCDS;
    bool fRefreshQueryPrepared = false;
    Params fRefreshParams;
    Params fParams;
    bool m_paramsFetched = false;
};
