/*
 * Creates the cards server module and asks it for one card's whole number through call() with the
 * GetCardNumber method entry.
 */
#include "features/profiles/client/tdmselectprofilecardsclient.h"

#include "features/profiles/server/tdmselectprofilecardsserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectProfileCardsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectProfileCardsServer>();
}

QString TdmSelectProfileCardsClient::GetCardNumber(qint64 ProfileNo, qint64 CCNo)
{
    return call(ProfileCardMethods::GetCardNumber, ProfileNo, CCNo);
}
