#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/security/client/securityadminsources.h"

#include <QDate>

/**
 * The card-data purge (TdmPurgeServer) for the administrator's screens. It
 * works on the in-process server only: connected to an application server,
 * PurgeCCNumber and DeleteProfileCC answer 0 and ClearCCSecurityCodes does
 * nothing.
 */
class TdmPurgeClient : public TDMBaseLocalDSProvider, public CardDataPurge
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmPurgeClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    qint64 PurgeCCNumber(int purgeType, const QDate &purgeAsOfDate) override;
    qint64 DeleteProfileCC(const QDate &purgeAsOfDate, bool deleteBlank) override;
    void ClearCCSecurityCodes() override;
};
