#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class DataSet;
class TDMAppServerClient;
class TDMBaseLocalDatasnap;
class TKSCache;

/// The card-data purge the administrator's card screens run.
class CardDataPurge
{
public:
    virtual ~CardDataPurge() = default;
    virtual qint64 PurgeCCNumber(int purgeType, const QDate &purgeAsOfDate) = 0;
    virtual qint64 DeleteProfileCC(const QDate &purgeAsOfDate, bool deleteBlank) = 0;
    virtual void ClearCCSecurityCodes() = 0;
};

/**
 * What the security windows read of the feature that keeps the profiles, their
 * cards and the change-log history, installed by its client registration
 * (InstallSecurityAdminSources of the profiles). While a source is not
 * installed the window that needs it shows nothing of it.
 */
struct SecurityAdminSources
{
    /// Runs a change-log history query: `logAction` rows of `tableName` stamped from `from` up to `to` (either
    /// invalid: no bound) by `userId` (empty: any login); answers the rows, kept until the next run.
    using HistoryQuery = std::function<DataSet &(const QString &logAction, const QString &tableName, const QDate &from,
                                                 const QDate &to, const QString &userId)>;

    /// A card-data purge on `connection`.
    std::function<std::unique_ptr<CardDataPurge>(TDMAppServerClient *connection)> cardPurge;
    /// A change-log history query on `connection`, kept by the window that runs it.
    std::function<HistoryQuery(TDMAppServerClient *connection)> history;
    /// The session's profile look-up (agent profiles) that the login editor's default agent edit searches.
    std::function<TDMBaseLocalDatasnap *(TKSCache &cache)> agentLookup;
    /// The session's providers of supplier connections (name, number), `activeOnly` leaving out inactive ones.
    std::function<std::function<QList<QPair<QString, qint64>>(bool activeOnly)>(TKSCache &cache)> supplierProviders;

    static SecurityAdminSources &instance();
};
