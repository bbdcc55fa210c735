#include "features/reference/client/tdmchangelogclient.h"

#include "data/dataset/params.h"
#include "features/reference/server/tdmchangelogserver.h"

TdmChangeLogClient::TdmChangeLogClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmChangeLogClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmChangeLogServer>();
}

void TdmChangeLogClient::RunChangeLogQuery(qint64 RecNo, const QString &TableName)
{
    PrepareQuery();
    ParamByName(QStringLiteral("RECNO")).setAsLargeInt(RecNo);
    ParamByName(QStringLiteral("TABLENAME")).setAsString(TableName);
    RunQuery();
}
