#pragma once

#include "util/registeredservice.h"
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

/**
 * The search for travelers like the one being typed on the quick entry, so
 * that an existing traveler can be linked instead of entered twice. The
 * traveler search window installs one; without it no search runs and the
 * quick entry saves a new traveler.
 */
class QuickEntryTravelerSearch : public RegisteredService<QuickEntryTravelerSearch>
{
public:
    virtual ~QuickEntryTravelerSearch() = default;

    struct Criteria
    {
        QString firstName;
        QString middleName;
        QString lastName;
        /// Filled only when a phone beyond the default codes was typed.
        QString countryCode;
        QString areaCode;
        QString number;
        QString email;
        QString travelerID;
        /// Search by the traveler's own phones and e-mails (type, value) instead of the typed ones.
        bool useCommunications = false;
        QList<QPair<int, QString>> communications;
    };

    enum class Answer {
        /// Too little to search by, or no similar traveler.
        NotFound,
        /// The user chose `passengerNo` to link.
        Link,
        /// The user closed the list without choosing.
        DoNotLink,
    };

    /// Whether the criteria are enough to search by.
    virtual bool SearchParametersAreValid(const Criteria &criteria) = 0;
    /// Shows the similar travelers (modal, owned by `owner`) when there are any.
    virtual Answer ShowSimilarTravelers(QWidget *owner, const Criteria &criteria, qint64 &passengerNo) = 0;

};
