#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The client of the res card pick list (TdmSelectRescardServer): callers set
 * the request parameters after PrepareQuery and read the rows after RunQuery.
 */
class TdmSelectRescardClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectRescardClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
