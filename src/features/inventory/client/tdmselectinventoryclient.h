#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QString>
#include <QStringList>

/// Look-ups of the session agency's inventory records by vendor and group ID, or by inventory group.
class TdmSelectInventoryClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmSelectInventoryClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmSelectInventoryClient() override;

    QString ClassName() const override { return QStringLiteral("TdmSelectInventoryClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// True when vendor `VendorNo` already has an inventory whose group ID equals `GroupID` in any case.
    bool HasVendorGroupID(qint64 VendorNo, const QString &GroupID);
    /// The group IDs of the inventory linked to inventory group `GroupName`.
    QStringList GroupIDsOfGroup(const QString &GroupName);
};
