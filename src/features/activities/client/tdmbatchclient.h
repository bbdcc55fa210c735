#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"

/**
 * The agency's reminder batches as the batch windows and the res card's
 * batch run load and save them (TdmBatchServer). The main dataset holds
 * BATCH rows; cdsDialogs follows the current batch's templates (by INDEXNO)
 * and cdsControls the current template's values. New templates and values
 * take temporary keys and the current parent's key; the server gives every
 * new row its generator key and relinks its children when applied.
 */
class TdmBatchClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmBatchClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmBatchClient() override;

    QString ClassName() const override { return QStringLiteral("TdmBatchClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmBatchServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &cdsBatches() { return GetMainQueryDataset(); }
    DataSet &cdsDialogs() { return m_dialogs; }
    DataSet &cdsControls() { return m_controls; }

    /// Loads the batches of the agency that have a template of `dialogId`, of application type `appType`.
    void LoadBatches(int dialogId, qint64 appType);
    /// Sends the pending changes in one apply; a failure raises the server's message and changes nothing.
    void SaveBatches(const QString &formName);

private:
    void bindNested();

    DataSet m_dialogs;
    DataSet m_controls;
};
