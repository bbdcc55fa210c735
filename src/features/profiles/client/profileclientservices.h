#pragma once

#include <QList>
#include <QString>

/**
 * What the profile editing model asks of the modules around it: the
 * agency's new-profile defaults, the logged-in user, the selection module
 * that finds a traveler's profile and the agency's marketing codes. The
 * program hands in one implementation over its application cache; the model
 * does not own it. Without one, new profiles get no interface ID and no
 * user names, no traveler's profile is found and the marketing list is empty.
 */
class ProfileClientServices
{
public:
    /// One marketing code of the agency.
    struct MarketingCode
    {
        qint64 codeNo = 0;
        qint64 categoryNo = 0;
        QString description;
    };

    virtual ~ProfileClientServices() = default;

    /// True when the agency's new-profile defaults number interface IDs after the profile (ifProfileNo).
    virtual bool InterfaceIDIsProfileNo() = 0;
    /// The logged-in user's login name.
    virtual QString LoginName() = 0;
    /// The profile a traveler is linked to; 0 or less when there is none.
    virtual qint64 GetProfileLinkNoFromPassenger(qint64 PassengerNo) = 0;
    /// Every marketing code of the agency, in the order the agency's list holds them.
    virtual QList<MarketingCode> MarketingCodes() = 0;
};
