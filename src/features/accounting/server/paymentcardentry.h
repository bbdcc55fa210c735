#pragma once

#include "server/serverquery.h"

#include <QString>

class TBaseDatabaseDataModule;
class TdmBaseDataSnap;

/**
 * How a card number reaches a payment or a commission-tracking booking
 * without the client ever holding it: either as the key of one of the
 * client's stored cards, whose enciphered number the server reads itself,
 * or as a typed number the client handed to the server once and got back
 * sealed (enciphered with the agency's key). Either way the server works out
 * the whole number here and writes only its mask and its cipher.
 */
class PaymentCardEntry
{
public:
    explicit PaymentCardEntry(TdmBaseDataSnap &module);

    /// The text a typed number travels as from now on; refuses text that is no card or account number.
    static QString seal(const TBaseDatabaseDataModule &session, const QString &number);

    /**
     * The whole number to write: card `cardNo` of profile `profileNo` or of
     * its travelers, with "/" and its expiry as "MMYY" when it has one; else
     * the number `sealed` holds; else `sent` as it came. A card of another
     * profile, or sealed text this agency did not seal, is refused.
     */
    QString enteredNumber(qint64 profileNo, qint64 cardNo, const QString &sealed, const QString &sent);

private:
    TdmBaseDataSnap &m_module;
    ServerQuery m_storedCard;
};
