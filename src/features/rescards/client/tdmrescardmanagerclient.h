#pragma once

#include "data/currency.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/model/managerlogin.h"

#include <QVariant>

/// The res card manager's client module: the shared memo texts.
class TdmRescardManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmRescardManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmRescardManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void SetLogin(const ManagerLogin &login);
    /// The res card user-defined field categories the filters offer (in process).
    void SetResCardMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories);
    /// Profile type, agents, partner segments, branches, status, region, amounts, booking status, memos.
    void AfterQueryOpen(DataSet &dataset) override;

    /// The res card STATUS as shown: "0" Active, "1" Departed, "2" Cancelled, others as stored.
    static QString StatusText(const QString &stored);
    /// The booking status number as shown: 1 Quoted, 2 Confirmed, 3 Cancelled, else empty.
    static QString BookingStatusText(const QVariant &stored);
    /// A value counted in hundredths rounded to whole hundredths, halves to even.
    static qint64 WholeHundredths(Currency hundredths);
};
