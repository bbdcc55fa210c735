#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The marketing codes of one profile (TdmSelectProfileMarketingServer): the
 * rows of GetProfileMarketing carry CODEVALUE, CATEGORY_LINKNO,
 * PROFILE_LINKNO and MERGECODE, by category; an unchecked code's row has
 * empty code columns.
 */
class TdmSelectProfileMarketingClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectProfileMarketingClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the codes of profile `ProfileNo` into the main dataset.
    void GetProfileMarketing(qint64 ProfileNo);
};
