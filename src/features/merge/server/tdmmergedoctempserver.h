#pragma once

#include "features/merge/server/tdmmergeserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The document-template merge query: one row per recipient (profile, or
 * profile and traveler) whose column names are the merge fields' keys, so
 * that a template's fields resolve against one row. PrepareDocTempQuery
 * chooses the records as the manager handed them over (one profile, the
 * manager's re-query, its current view, its key lists or the cross
 * reference); PrepareDocTempQuerySingle reads one profile and/or traveler.
 * The second address is used in the months its instance marks; with
 * IncMarkPermitOnly and an address kind chosen, only addresses that permit
 * marketing (or a second address in use that does) are merged.
 */
class TdmMergeDocTempServer : public TdmMergeServer
{
public:
    QString ClassName() const override { return QStringLiteral("TdmMergeDocTempServer"); }

    bool WithPrimAddr() const { return m_withPrimAddr; }
    void SetWithPrimAddr(bool value) { m_withPrimAddr = value; }
    bool WithBillAddr() const { return m_withBillAddr; }
    void SetWithBillAddr(bool value) { m_withBillAddr = value; }
    bool WithShipAddr() const { return m_withShipAddr; }
    void SetWithShipAddr(bool value) { m_withShipAddr = value; }

    /// Prepares the query for the records chosen (see the class notes); `mergeToQuery` is the manager's re-query.
    void PrepareDocTempQuery(bool isRequery, const QStringList &mergeToQuery = {});
    /// Prepares and opens the query of one profile and/or traveler; PassNo -2 reads no traveler at all.
    void PrepareDocTempQuerySingle(qint64 profNo, qint64 passNo);

    void GetSelectedList(qint64 profNo, const QList<qint64> &passNoList);
    void GetCurrentViewReQuery(const QStringList &mergeToQuery);
    void GetCurrentView(bool count, bool getNoList, bool addFilter);

private:
    QStringList head(const QString &travelerAlias, bool ownTraveler, bool neverTraveler = false);
    void addMarketingCondition(QStringList &sql);
    /// The sort expression of SortBy; empty when it sorts nothing.
    QString sortExpression(const QString &travelerAlias) const;
    void addPositionalOrder(QStringList &sql, const QString &travelerAlias) const;
    void addAgency(QStringList &sql) { AddCondition(sql, AgencyCondition()); }

    bool m_withPrimAddr = false;
    bool m_withBillAddr = false;
    bool m_withShipAddr = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMergeDocTempServerRemoteClass{{
    .serverModule = "TdmMergeDocTempServer",
    .clientModule = "TdmMergeDocTempClient",
    .clientBase = "TdmMergeClient",
    .sharedSet = "TdmBaseDSProvider"}};
