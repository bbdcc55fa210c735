#pragma once

#include "features/reference/client/tproftype.h"

#include <QString>

/// How the salutation of a new profile is formed (parts joined by one blank, the result trimmed).
enum class TSalutationFormat { sfNone, sfFirstName, sfFirstLastName, sfCourtesyLastName, sfCourtesyFirstLastName };

/**
 * How the interface ID of a new profile is formed: left alone; from the primary
 * phone's area code and number; from last name, first name and primary agent;
 * the new profile's number; the agency's automatic counter when empty; or from
 * the mask (TNewProfileDefaults::GenInterfaceIDFromMask).
 */
enum class TInterfaceIDFormat { ifNone, ifACPrefixSuffix, ifLastFirstAgentName, ifProfileNo, ifGenerator, ifNFLMask };

/// The agency's defaults for new profiles, as loaded by TdmNewProfDefaultClient.
class TNewProfileDefaults
{
public:
    TNewProfileDefaults();

    /// No salutation or interface ID format, every text empty.
    void ResetValues();

    TSalutationFormat SalFormat = TSalutationFormat::sfNone;
    TInterfaceIDFormat InterfaceIDFormat = TInterfaceIDFormat::ifNone;
    QString CourtesyTitle;
    QString Zipcode;
    QString City;
    QString State;
    QString Country;

    /// The interface ID mask, always upper case.
    const QString &NFLMask() const { return m_nflMask; }
    void SetNFLMask(const QString &mask);

    /**
     * The interface ID built from NFLMask, upper case. Of each source only the
     * letters A-Z, a-z and the digits 0-9 count. Walking the mask: N, F and L
     * take (and use up) the next character of the name, first name and last
     * name sources, nothing once a source is used up; the name source is last
     * name then first name for an individual, else `Name`. A digit d from 1 to
     * 9 takes the d-th character of the phone's area code and number (0 the
     * 10th), without using it up, nothing when there are fewer; the country
     * code of `Comm` is not used. Any other character is copied.
     */
    QString GenInterfaceIDFromMask(const QString &Name, const QString &First, const QString &Last,
                                   const QString &Comm, TProfType ProfType) const;

private:
    QString m_nflMask;
};
