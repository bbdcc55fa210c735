#pragma once

#include <QDateTime>
#include <QString>

/**
 * The request objects of supplier posts: each provider integration's post as
 * section templates, spelled exactly as the supplier expects them, with
 * {T...} tokens where the post builders put profile, traveler, card and trip
 * values; and each one's logon post. The objects hold no other state.
 *
 * They live in a namespace of their own: the profile feature has a
 * TProfileInfo of its own (the record forms' parent record).
 */
namespace TidewireRequests {

/// The twelve sections every post may carry; empty unless a class sets them.
class TBaseTWObject
{
public:
    virtual ~TBaseTWObject() = default;

    QString PassengerCnt;
    /// One traveler; repeated per traveler, {TPaxNo} numbering them.
    QString Passenger;
    QString FrequentFlyer;
    QString HotelProgram;
    QString CarProgram;
    QString CruiseProgram;
    QString OtherCard;
    QString DiscountCard;
    QString Phone;
    QString Fax;
    QString CC;
    QString Address;
};

class TVaxObject : public TBaseTWObject
{
public:
    TVaxObject();
    static QString GetLogonPost(const QString &AgentID, const QString &Password, const QString &Number);
    /// `URL` + "ChosenVendor=" + `VendorCode`, and "&Reservation=" + `ResNo` when there is one.
    static QString GetURL(const QString &URL, const QString &VendorCode, const QString &ResNo);
};

class TCSAObject : public TBaseTWObject
{
public:
    TCSAObject();
    static QString GetLogonPost(const QString &AgentID, const QString &ProducerNo, const QString &State,
                                const QString &RescardNo);

    QString EMail;
    QString TravelInfo;
    QString TravelerAge;
    QString AddFields;
};

class TTravelGuardObject : public TBaseTWObject
{
public:
    TTravelGuardObject();
    static QString GetLogonPost(const QString &UserName, const QString &Number);

    QString Beneficiary;
    QString TravelInfo;
    QString AgentEmail;
    QString AddFields;
};

class TEzforexObject : public TBaseTWObject
{
public:
    TEzforexObject();
    static QString GetLogonPost(const QString &UserName, const QString &Password);
};

class TQIXOObject : public TBaseTWObject
{
public:
    TQIXOObject();
    static QString GetLogonPost(const QString &UserName, const QString &Password, const QString &ARCNo);

    QString AgentInfo;
};

/// The post agency-defined providers receive; one subclass per travel category adjusts it.
class TBaseGenericPostObject : public TBaseTWObject
{
public:
    TBaseGenericPostObject();
    static QString GetLogonPost(const QString &UserName, const QString &Password, const QString &AccountNo,
                                const QString &AgencyCode);

    QString GenIndicators;
    QString ConfirmationNo;
    QString Profile;
    QString Rescard;
    QString Reservation;
    QString VendorCode;
    QString PassAddress;
    QString DeeplinkFields;
    QString ResItinerary;
};

class TGenericInsuranceObject : public TBaseGenericPostObject
{
public:
    TGenericInsuranceObject();

    QString TravelInfo;
};

class TGenericTourObject : public TBaseGenericPostObject
{
};

class TGenericHotelObject : public TBaseGenericPostObject
{
public:
    TGenericHotelObject();
};

class TGenericAirObject : public TBaseGenericPostObject
{
};

class TGenericCruiseObject : public TBaseGenericPostObject
{
};

class TAmadeusAgentNetVAXObject : public TBaseTWObject
{
public:
    TAmadeusAgentNetVAXObject();
    static QString GetLogonPost(const QString &AgentID, const QString &Password);
};

/// One traveler of the cruise publish request as an XML fragment.
class TAmadeusCruiseObject : public TBaseTWObject
{
public:
    TAmadeusCruiseObject();
    static QString GetLogonPost(const QString &AgentSign, const QString &DutyCode);
};

/// The VAX cruise logon block of the page the site answers the first logon with.
struct TVaxCruiseLoginInfo
{
    QString Action;
    QString Required;
    QString CruiseLineCode;
    QString VendorForm;
    QString ARC;
    QString Agent;
    QString Colors;
    QString Cities;
    QString ParseInfo;
    QString Passengers;
    QString CreditCard;
    QString NewSession;
    /// The block was read through its closing tag.
    bool ParseSuccess = false;

    /// Fills the values from the page text; ParseSuccess tells whether the block was complete.
    void Parse(const QString &HTML);
};

class TVaxCruiseLogon
{
public:
    static QString GetLogonPost(const TVaxCruiseLoginInfo &LogonPost);
};

// ---------------------------------------------------------------- values for the post builders

struct AddrInfo
{
    QString Address1;
    QString Address2;
    QString AptSuite;
    QString City;
    QString State;
    QString Zip;
    QString Country;
};

struct PassengerInfo
{
    qint64 ResPassNo = 0; ///< the profile traveler (PASSENGERNO); 0 for a name only
    QString Name;
    QString FirstName;
    QString LastName;
    QString MiddleName;
    QString Title;
    QString Relationship;
    bool ProfilePass = false;
    int SeatPref = 0;
    QString Smoking;
    QString Citizenship;
    QString Gender;
};

struct PassportInfo
{
    QString PassportNo;
    QDateTime IssueDate;
    QDateTime ExpireDate;
    QString Country;
};

struct AirPreference
{
    int AirClass = 0;
    int AirSeat = 0;
    int AirMeal = 0;
    QString AirSpecOpt;
};

struct CarPreference
{
    int CarType = 0;
    QString CarSpecOpt;
};

struct CruisePreference
{
    QString CruiseDining;
    QString CruiseSize;
};

struct HotelPreference
{
    QString HotelRoomLoc;
    QString HotelBedding;
    QString HotelSpecNeeds;
};

struct CCInfo
{
    QString CCType;
    QString CCNum;
    QString CCNumMask;
    QString CCDesc;
    QDateTime CCExpireDate;
    QString CCHolder;
    QString Mileage;
    QString FullInfoSum;
    QString MaskInfoSum;
    /// The card's key (CCNO) and its traveler (0 for the profile's own card), for fetching the full number.
    qint64 CCNo = 0;
    qint64 PassengerNo = 0;
};

/// One profile's contact and card values for the token filler.
struct TProfileInfo
{
    QString Phone;
    QString PhoneService;
    QString PhoneDesc;
    QString Fax;
    QString Email;
    QString Address1;
    QString Address2;
    QString AptSuite;
    QString City;
    QString State;
    QString Zip;
    QString Country;
    QString PassAddress1;
    QString PassAddress2;
    QString PassAptSuite;
    QString PassCity;
    QString PassState;
    QString PassZip;
    QString PassCountry;
    QString CCType;
    QString CCNum;
    QDateTime CCExpireDate;
    QString CCHolder;
    QString FFType;
    QString FFDesc;
    QString FFNum;
    QDateTime FFExpDate;
    QString FFHolder;
    QString HPType;
    QString HPDesc;
    QString HPNum;
    QDateTime HPExpDate;
    QString HPHolder;
    QString CPType;
    QString CPDesc;
    QString CPNum;
    QDateTime CPExpDate;
    QString CPHolder;
    QString OTType;
    QString OTDesc;
    QString OTNum;
    QDateTime OTExpDate;
    QString OTHolder;
    QString DCType;
    QString DCDesc;
    QString DCNum;
    QDateTime DCExpDate;
    QString DCHolder;
};

/// Why waiting for a supplier page ended without success.
enum class TFailedInd { fTimeOut, fCancelled };

} // namespace TidewireRequests
