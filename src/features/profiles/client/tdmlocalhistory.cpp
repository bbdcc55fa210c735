/*
 * Runs the change-log query with the filters the caller gives, leaving out the parameters of those
 * that are not set.
 */
#include "features/profiles/client/tdmlocalhistory.h"

#include "features/profiles/server/tdmserverhistory.h"
#include "features/reference/model/referencecolumns.h"

namespace ChangeLogCols = ReferenceTables::ChangeLogCols;

TDMLocalHistory::TDMLocalHistory(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalHistory::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerHistory>();
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalHistory::RunHistoryQuery(const QString &LogAction, const QString &TableName, const QDate &From,
                                      const QDate &To, const QString &UserID)
{
    // The rows of an earlier run are closed first, so one module can serve several queries in
    // turn.
    if (MainCDS().isActive())
        MainCDS().close();
    PrepareQuery();
    ParamByName(ChangeLogCols::LOGACTION).setAsString(LogAction);
    ParamByName(QStringLiteral("tableName")).setAsString(TableName);
    // Both bounds are passed as the start of their day: 5 March becomes 5 March 00:00. An invalid
    // date leaves its parameter unset.
    if (From.isValid())
        ParamByName(QStringLiteral("timeStampFrom")).setValue(From.startOfDay());
    if (To.isValid())
        ParamByName(QStringLiteral("timeStampTo")).setValue(To.startOfDay());
    if (!UserID.isEmpty())
        ParamByName(ChangeLogCols::USERID).setAsString(UserID);
    RunQuery();
}
