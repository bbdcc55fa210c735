#pragma once

#include <QString>

#include <array>

namespace MailingLabelFuncs {

/** One address of a profile, as the profile client module reads it from its address rows. */
struct TAddressItem
{
    qint64 AddressNo = 0;
    QString Address1;
    QString Address2;
    QString AptSuite;
    QString City;
    QString State;
    QString Zip;
    QString Country;
    QString Description;
    // The address's uses.
    bool IsPrimary = false;
    bool IsBillTo = false;
    bool IsShipTo = false;
    bool IsSecondary = false;
    bool IsAlternate = false;
    /// The months (January first) in which the secondary address applies.
    std::array<bool, 12> SecondaryMonths{};
};

/**
 * The five lines of the address block shown on profile, traveler, activity
 * and e-mail screens: the company name for company-like profile types
 * (Corporate, Other, Service provider, Vendor), the person's full name, the
 * additional name of other profiles, then the address when there is one.
 * Unused lines are empty.
 */
std::array<QString, 5> FillAddressLabels(const QString &profileTypeText, const QString &profileName,
                                         const QString &courtesyTitle, const QString &firstName,
                                         const QString &middleName, const QString &lastName,
                                         const QString &addlName, const TAddressItem *address = nullptr);

} // namespace MailingLabelFuncs
