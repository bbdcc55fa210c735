#pragma once

#include "features/suppliers/client/tidewirerequests.h"
#include "features/suppliers/client/tidewiresummary.h"

#include <QString>

/**
 * The traveler part of a provider post: the ticked travelers of the
 * selection tree, each as the request object's traveler template with its
 * identity, age, citizenship, preference, passport, contact, card and address
 * tokens filled, followed by the program sections (frequent flyer, hotel,
 * car, cruise, other, discount) of its program cards. The first traveler
 * takes the program cards of the collected profile data, and its phone, fax,
 * e-mail and card become the profile data's. Tokens no ticked line filled are
 * emptied by the finishing pass.
 */
class TidewireTravelerPost
{
public:
    TidewireTravelerPost(const TidewireRequests::TBaseTWObject &Templates, qint64 ProviderNo);

    /// The traveler part; `Profile` takes the first traveler's contacts and card.
    QString Build(const QList<TidewireSelectionNode> &Travelers, TidewireRequests::TProfileInfo &Profile);

    /// The highest age among the ticked travelers of the last Build.
    int OldestTraveler() const { return m_oldest; }

private:
    void startTraveler(const TidewireSelectionNode &traveler, TidewireRequests::TProfileInfo &Profile);
    void travelerLine(const TidewireSelectionNode &line);
    void groupLine(const TidewireSelectionNode &line, TidewireRequests::TProfileInfo &Profile);
    void appendProgram(const QString &family, const TidewireRequests::CCInfo &card);
    void put(const char *token, const QString &value);

    const TidewireRequests::TBaseTWObject &m_templates;
    qint64 m_providerNo;
    QString m_result;
    QString m_group;
    int m_n = 0;
    bool m_first = false;
    bool m_primary = false;
    int m_oldest = 0;
};
