#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The profile-level PNR entries of one profile: PrepareQuery(), set
 * "PROFILENO", RunQuery(), read GetMainQueryDataset(). In-process only.
 */
class TdmSelectPNREntryClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectPNREntryClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
