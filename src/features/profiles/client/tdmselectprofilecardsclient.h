#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The cards of a profile and of its travelers (dmSelectProfileCards): the
 * caller prepares the query, sets "LookupValue" (the profile) and the
 * card-type parameters it wants ("CardTypeCC", "CardTypeFF", "CardTypeHP",
 * "CardTypeCP", "CardTypeOther"), and runs it. The rows carry the masked
 * number and the card's key; GetCardNumber fetches the whole number of the
 * one card the user picks, so no whole number stays in memory with the list.
 */
class TdmSelectProfileCardsClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectProfileCardsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * The whole number of card `CCNo` of profile `ProfileNo`, as the server
     * module answers it (refused without the right or for a card that is not
     * the profile's or its travelers'). Served in process only.
     */
    QString GetCardNumber(qint64 ProfileNo, qint64 CCNo);
};
