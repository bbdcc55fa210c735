#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The client of the res card pick list (TdmSelectRescardServer): callers set
 * the request parameters after PrepareQuery and read the rows after RunQuery.
 * The application cache keeps one (dmSelectRescard), which the res card
 * windows also ask whether the user may open a res card.
 */
class TdmSelectRescardClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectRescardClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Whether the logged-in user may open res card `ResNo`, by the limits of
     * the application cache's user and branch pick list. A user limited to
     * some of the agency's branches may open a res card of one of them or of
     * none; a user limited to own res cards, one created by an agent the user
     * may access. Without either limit the answer is true and nothing is
     * read; otherwise the res card is looked up by number (the rows are
     * closed again, also after a failure). Raises without an application
     * cache.
     */
    bool CheckAllowedToGoToRescardNo(qint64 ResNo);
};
