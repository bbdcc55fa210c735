#pragma once

#include "client/tdmlocalbasequery.h"

#include <QDate>

/**
 * The change log of the agency as lists read it: rows of one log action and
 * table, in a period and by one login.
 *
 * In process it runs its own history server module (TdmServerHistory).
 */
class TDMLocalHistory : public TDMLocalBaseQuery
{
public:
    explicit TDMLocalHistory(TDMAppServerClient *ParamDMAppServerClient);
    QString ClassName() const override { return QStringLiteral("TDMLocalHistory"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerHistory"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Runs the query into the main dataset: `LogAction` rows of `TableName`
     * stamped from `From` up to `To` (either invalid: no bound on that side)
     * by `UserID` (empty: any login).
     */
    void RunHistoryQuery(const QString &LogAction, const QString &TableName, const QDate &From, const QDate &To,
                         const QString &UserID);
};
