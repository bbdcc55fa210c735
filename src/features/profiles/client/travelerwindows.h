#pragma once

#include "features/profiles/client/newtravelerinfo.h"
#include "util/registeredservice.h"

#include <QString>

#include <optional>

class QWidget;
class TDMAppServerClient;
class TLoginSecurity;
class TdmProfileClient;

/**
 * The traveler search and the traveler windows for the screens of other
 * features (a res card's travelers window). The profile windows install them;
 * while none is installed no search runs and no traveler window counts as open.
 */
class TravelerWindows : public RegisteredService<TravelerWindows>
{
public:
    struct SearchRequest
    {
        /// The search is modal over it.
        QWidget *owner = nullptr;
        /// The profile the travelers are searched for, and its type code.
        TdmProfileClient *profile = nullptr;
        QString profileType;
        /// Used when the registered search names none.
        TDMAppServerClient *connection = nullptr;
        const TLoginSecurity *login = nullptr;
    };
    /// What the search answered on OK.
    struct Found
    {
        /// A new traveler from the criteria rather than a found one.
        bool isNew = false;
        /// The chosen row (a found traveler); -1 for none.
        qint64 passengerNo = -1;
        QString firstName;
        QString middleName;
        QString lastName;
        /// What a new traveler starts with.
        NewTravelerInfo travelerData;
    };

    virtual ~TravelerWindows() = default;
    /// Runs the traveler search; nothing on Cancel.
    virtual std::optional<Found> SearchTraveler(const SearchRequest &request) = 0;
    /// Whether traveler `passengerNo` has an editor open (its profile in `profileNo`).
    virtual bool HaveTravelerOpen(qint64 passengerNo, qint64 *profileNo) = 0;
    /// Brings the profile window and then the traveler's editor to the front.
    virtual void BringToFrontTraveler(qint64 passengerNo, qint64 profileNo) = 0;
    /// A shown editor of a traveler of profile `profileNo` (its traveler in `passengerNo`); nullptr when none.
    virtual QWidget *TravelerWindowOfProfile(qint64 profileNo, qint64 *passengerNo) = 0;
};
