#include "server/tdmserverbasedseditprovider.h"

void TdmServerBaseDSEditProvider::StartTransaction(const QString &paramName)
{
    DataSet &client = MainCDS();
    client.close();
    Params params = GetProviderParams();
    Param &key = params.paramByName(paramName);
    key.setValue(qint64(-1));
    OpenMainCDS(params);
}

void TdmServerBaseDSEditProvider::CommitTransaction()
{
    DataSet &client = MainCDS();
    if (client.state() == DataSetState::Edit || client.state() == DataSetState::Insert)
        client.post();
    DataSet delta;
    delta.loadDelta(client);
    // A failure carries the kept message and leaves the client's rows as they were.
    ApplyUpdates(delta);
    client.close();
}

void TdmServerBaseDSEditProvider::RollbackTransaction()
{
    MainCDS().close();
}
