#pragma once

#include "data/rijndaelcipher.h"
#include "util/countrycodetype.h"

#include <QString>

/**
 * The PNR builder's process-wide values, filled once after each successful
 * login (CachePNRVars): the login name the builder shows as its
 * "Login Name", the card-masking flag, the agency's default area and country
 * codes for telephone numbers that lack them, the database's edition and the
 * number of profile more-field categories.
 *
 * The key block stays empty: the agency's field key is never handed to a
 * workstation (the server deciphers for a user with the right). Never log or
 * show it.
 */
struct PNRBuilderVars
{
    QString LoginName;
    bool MaskCreditCardNos = false;
    QString DefAreaCode;
    QString DefCountryCode;
    CipherKey CipherKeyBlock{};
    TCountryCodeType DBCountryCode = TCountryCodeType::Ver_unknown;
    int ProfileMoreFieldCatCount = 0;

    /// The values of this process.
    static PNRBuilderVars &Current();
};
