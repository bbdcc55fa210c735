#pragma once

#include "features/suppliers/client/amadeuscruise.h"
#include "features/suppliers/client/tidewireposts.h"
#include "features/suppliers/client/tidewiresummary.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class IConfirm;

/// The trip frame's boxes as the trip information section sends them.
struct TidewireTripValues
{
    /// Position in the category lists; -1 for none.
    int TravelCat = -1;
    QString ConfirmationNo;
    QString RecordLocNo;
    QString Vendor;
    QString Destination;
    /// Hundredths.
    qint64 TripCostCents = 0;
    QString AirlineCode;
    /// The airline name box (the code box is AirlineCode).
    QString AirlineName;
    QString CarRental;
    QDate DepartDate;
    QDate ReturnDate;
    QDate DepositDate;
    QDate FinalPaymentDate;
};

/// The travel categories and vendors of a trip as the Access America posts list them, "|" between entries.
struct AccessAmLists
{
    QString Categories;
    /// Each name URL-encoded once; the whole list is encoded again where it replaces its token.
    QString Vendors;
};

/**
 * The trip's category word (AIR, HOTEL, CAR, CRUISE, OTHER, RAIL or TOUR;
 * none for insurance and the positions after TOUR) and its vendor, then the
 * airline name and the car rental company, each with its own word, when the
 * trip's category is not already theirs. Both lists are empty for a trip
 * without a category.
 */
AccessAmLists AccessAmCategories(const TidewireTripValues &trip);

/**
 * The post builder of a wizard that knows what the agent ticked: each
 * provider's base post followed by its data sections (traveler count,
 * travelers, phone, fax, payment card, billing and additional address, trip
 * information, vendor code), filled from the ticked lines of `Trees` and the
 * trip values. Providers opened by their address get these sections in the
 * form body with the logon, never in the address. Without a selection (no
 * trees) only the base sections are sent.
 */
class TidewireSectionPostBuilder : public TidewirePostBuilder
{
public:
    using TidewirePostBuilder::TidewirePostBuilder;

    /// The ticked trees; null when the wizard has no selection frame.
    const TidewireSelectionTrees *Trees = nullptr;
    /// The trip frame's values; empty when the wizard has no trip frame.
    std::optional<TidewireTripValues> Trip;

    /// The logged-in user's default agent profile, whose e-mail the insurers get; 0 for none.
    qint64 DefAgentProfileNo = 0;

    /// The cruise program's exchange (this workstation's when null) and where its messages are shown.
    ICruiseExchange *CruiseExchange = nullptr;
    IConfirm *CruiseConfirm = nullptr;
    /// The Amadeus cruise interface, made on the first cruise session.
    std::unique_ptr<TAmadeusCruiseInt> AmadeusCruise;
    /// The client was published to the cruise program; cleared for every new session.
    bool IsPublished = false;

    /// The highest traveler age and the traveler count of the last post.
    int OldestTraveler = 0;
    int PaxCount = 0;

    /// A trip information template with its tokens replaced from Trip, dates in `datePattern`; as it is without Trip.
    QString FillTripTemplate(const QString &text, const QString &datePattern) const
    {
        return Trip ? tripSection(text, datePattern) : text;
    }

    /**
     * The request that publishes the client to the Amadeus cruise program,
     * into Publish: the cruise line, the guest count and a passenger element
     * per ticked traveler with the bill-to address (its values XML-escaped).
     */
    void BuildCruisePublishRequest();
    /// Publishes the client to the cruise program now, as a connection does (once per session); true once published.
    bool PublishToAmadeusCruise()
    {
        QString logonPost;
        return StartAmadeusCruise(logonPost) && IsPublished;
    }

protected:
    bool GetVaxPost(QString &LogonPost, QString &ProfilePost, const QString &ResNo) override;
    bool GetCSAPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetTravelGuardPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetEzforexPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetQIXOPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetChubbInsurancePost(QString &LogonPost, QString &ProfilePost) override;
    bool GetInsurancePost(QString &LogonPost, QString &ProfilePost) override;
    bool GetTourPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetHotelPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetAirPost(QString &LogonPost, QString &ProfilePost) override;
    bool GetCruisePost(QString &LogonPost, QString &ProfilePost) override;
    bool GetAgentNetVaxPost(QString &LogonPost, QString &ProfilePost) override;
    /**
     * Publishes the client (or, for a booking, its retrieve request) to the
     * cruise program once per session, then signs on with the user name as
     * agent sign and the account number as duty code, in the form body.
     */
    bool StartAmadeusCruise(QString &LogonPost) override;

private:
    enum Section { Count, Travelers, Phone, Fax, Card, BillingAddress, PassAddress, TripInfo, VendorCodeSection };
    QString sections(const TidewireRequests::TBaseTWObject &request, std::initializer_list<Section> order,
                     const QString &tripPattern = {}, const QString &passAddress = {},
                     const QString &travelInfo = {}, const QString &vendorCode = {});
    QString countSection(const TidewireRequests::TBaseTWObject &request);
    QString addressSection(QString text, const TidewireRequests::TProfileInfo &p) const;
    QString passAddressSection(QString text, const TidewireRequests::TProfileInfo &p) const;
    QString tripSection(QString text, const QString &pattern) const;
    /// Collects the profile data of the ticked lines; the sections of one post share it.
    void startPost();
    QString agentEmail();
    QString withInsurancePrompts(QString text) const;
    bool generic(bool built, const TidewireRequests::TBaseGenericPostObject &request, QString &ProfilePost,
                 bool vendorCode);

    TidewireRequests::TProfileInfo m_profile;
};
