#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"

class TdmServerBaseDataset;

/**
 * Client base of a business object whose server module is a field-definition
 * dataset module (TdmServerBaseDataset). It owns its datasets: the main one
 * (query results, the loaded record, rows being edited) and the refresh one
 * (a record read again without disturbing the main one). The server module's
 * parameters are fetched once per module.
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

    /**
     * The server's dataset JSON for the request `JSONParams` (an object), or
     * {"recNo": RecNo} when none is given and RecNo is not 0, with
     * "allowCancel", "noMetadata" and "suppressNulls" added.
     */
    JsonObject RunQueryJSON(const JsonValue *JSONParams, bool AllowCancel, bool NoMetadata, qint64 RecNo) override;
    /// Answers "getParams" with the server module's parameter definitions.
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled,
                                               const QString &PathInfo = {}) override;

protected:
    /// The in-process server module as a dataset module.
    TdmServerBaseDataset &localDataset(const QString &operation) const;
    /// Runs the server's query with `params` and copies its rows into `target`.
    void InternalRunQuery(DataSet &target, const Params &params);

private:
    DataSet fMainCDS;
    DataSet fRefreshCDS;
    bool fRefreshQueryPrepared = false;
    Params fRefreshParams;
    Params fParams;
    bool m_paramsFetched = false;
};
