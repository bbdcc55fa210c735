#pragma once

#include "data/currency.h"
#include "features/rescards/model/pnr/pnrownedlist.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

/**
 * The PNR res card: a booking read from a reservation system or a supplier
 * session, held in memory until the res card editor writes it into a res card.
 *
 * Plain objects with public fields. Amounts are whole hundredths of the
 * currency unit (12345 is 123.45) and rates whole hundredths of a percent
 * (1000 is 10 %), so they pass unchanged into the res card's money columns;
 * the per-unit values of an itemized amount are the exception (currency units).
 * A null date or time means "not set".
 */

/// The status words of TPnrReservation::Status, translated.
QString pnrStatusQuoted();
QString pnrStatusConfirmed();
QString pnrStatusCancelled();

/**
 * A name as the importers store it: every run of letters (any script) starts
 * in upper case and goes on in lower case, every other character ends a word
 * and is kept (o'neil gives O'Neil, ST-LOUIS gives St-Louis, ÑÚÑEZ gives
 * Núñez); after a blank, "Iii", "Ii" and "Iv" become "III", "II" and "IV"
 * (SMITH III gives Smith III), also at the start of a longer word.
 */
QString ProperCaseName(const QString &text);

struct TPnrPassenger
{
    qint64 PassNo = 0;
    int LNameNo = 0;
    int FNameNo = 0;
    int AbsNameNo = 0; ///< 0 or negative when unknown
    QString Name;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString FirstNameTitle;
    QString PassType;
    QString IsPrimary; ///< "Y" for the primary passenger
    QString TktAssigned;

    /// "FNameNo.LNameNo", as the reservation system numbers names ("2.1").
    QString GetNameNumber() const;

    bool operator==(const TPnrPassenger &) const = default;
};

class TPnrPassengerList : public PnrOwnedList<TPnrPassenger>
{
public:
    /// GetNameNumber of the first passenger whose "LastName FirstName" equals
    /// `PassengerName` without regard to case; empty when none does.
    QString GetNameNumberOfPassenger(const QString &PassengerName) const;

    bool operator==(const TPnrPassengerList &) const = default;
};

struct TPnrSegment
{
    int SegmentNo = 0;
    QDateTime StartDateTime;
    QString StartCityCode;
    QString StartCityName;
    QDateTime EndDateTime;
    QString EndCityCode;
    QString EndCityName;
    QString AirFlightNumber;
    QString AirIsConnection; ///< "Y" when the flight connects
    QString AirClass;
    QString Description;

    bool operator==(const TPnrSegment &) const = default;
};
using TPnrSegmentList = PnrOwnedList<TPnrSegment>;

struct TPnrARProvPassenger
{
    int LNameNo = 0;
    int FNameNo = 0;
    QString LName;
    QString FName;
    QString SeatNo;
    QString SeatType;
    QString SegmentInfo;
    QString FareBasis;
    qint64 SegFare = 0;
    QString ClassOfService;
    QString ClassCode;
    QString Status;

    bool operator==(const TPnrARProvPassenger &) const = default;
};
using TPnrARProvPassesngerList = PnrOwnedList<TPnrARProvPassenger>;

/// One service provider of a reservation: a hotel, a cruise line, a flight leg ...
struct TPnrProvider
{
    int ProviderNo = 0;
    int SegmentNo = 0;
    int ProviderType = 0;
    QDate StartDate;
    QDate EndDate;
    qint64 Base = 0;
    qint64 Tax = 0;
    qint64 Commission = 0;
    int CommPercent = 0;
    QTime StartTime;
    QTime EndTime;
    QString ServiceProviderName;
    QString ServiceProviderCode;
    QString AgentRemarks;
    QString InvoiceRemarks;
    QString AddrLine1;
    QString AddrLine2;
    QString AddrCity;
    QString AddrState;
    QString AddrZip;
    QString AddrCountry;
    QString Phone;
    QString PhoneFormatted;
    QString Fax;
    QString Category;
    QString Description;
    qint64 Deductibles = 0;
    qint64 MaxCoverage = 0;
    QString CabinRoom;
    QString Dining;
    QString Deck;
    QString Smoking;
    QString FlightNo;
    QString DepCityCode;
    QString DepCityName;
    QString ArrCityCode;
    QString ArrCityName;
    QString ConnectFlight;
    QString AircraftType;
    QString MealService;
    QString FlightLength;
    QTime CheckInTime;
    QString CheckInTerminal;
    QString CheckOutTerminal;
    int SegMiles = 0;
    QString AirLocator;
    int NoOfStops = 0;
    QString Misc;
    QString ClassOfService;
    QString ClassCode;
    QString Status;
    QString TicketDesignator;
    QString PrintProvAddr;
    bool Merged = false;
    TPnrSegmentList Segments;
    TPnrARProvPassesngerList ARPassengers;

    /**
     * Splits a reservation system's second address line (city, state and zip
     * in some order) into AddrCity, AddrState, AddrZip and AddrCountry; the
     * texts come out proper-cased.
     */
    void ParseAddressLine2(const QString &Address);
    /// Category from the first letter of a hotel room code (A Deluxe, B Superior,
    /// C Standard, D Minimum, N Non-Smoking); any other code leaves it.
    void SetHotelRoomType(const QString &S);

    bool operator==(const TPnrProvider &) const = default;
};
using TPnrProviderList = PnrOwnedList<TPnrProvider>;

struct TPnrResPassengerAmount
{
    int FNameNo = 0;
    int LNameNo = 0;
    int AbsNameNo = 0;
    qint64 Base = 0;
    qint64 ClientGST = 0;
    qint64 Tax = 0;
    int TaxRate = 0;
    qint64 Comm = 0;
    int CommRate = 0;
    QString CommRateStr;
    qint64 CommGST = -1; ///< -1: not given
    int CommGSTRate = -1; ///< -1: not given
    qint64 Tax1 = 0;
    int TaxRate1 = 0;
    qint64 Tax2 = 0;
    int TaxRate2 = 0;
    qint64 Tax3 = 0;
    int TaxRate3 = 0;
    qint64 Tax4 = 0;
    int TaxRate4 = 0;
    qint64 HighFare = 0;
    qint64 LowFare = 0;
    QString FareCode;
    int AdjType = 0;
    qint64 AdjAmt = 0;
    QString TicketNo;
    QString EndTicketNo;
    QString ResCity;
    QString ResVendor;
    QString ResFlightNo;
    QString ResDepartDate;
    QString ResDepartTime;
    bool FromAC = false;
    QString FName;
    QString LName;
    QString Remarks;
    QString ETicketInd;
    QString FareLadder;
    QString PassType;
    bool HasComm = false; ///< the commission was given, so it is written even when 0

    /// Comm and CommRate from a commission amount and rate: the amount stands
    /// unless it is 0 or negative while a rate is given; then the rate of Base.
    void SetCommissionAmountAndRate(qint64 Amount, int Rate);

    bool operator==(const TPnrResPassengerAmount &) const = default;
};
using TPnrResPassengerAmountList = PnrOwnedList<TPnrResPassengerAmount>;

struct TPnrItemizeAmt
{
    int AmountNo = 0;
    int TravelCat = 0; ///< position in the travel-category list, -1 when unreadable
    QString Passenger;
    int Quantity = 0; ///< hundredths of a unit (100 is one)
    QString Description;
    bool Plus = false; ///< adds to the reservation, else subtracts
    Currency Base; ///< per unit, in currency units
    Currency Tax; ///< per unit, in currency units
    qint64 TaxRate = 0;
    Currency Commission; ///< per unit, in currency units
    qint64 CommRate = 0;
    QString Remarks;

    bool operator==(const TPnrItemizeAmt &) const = default;
};
using TPnrItemizeAmtList = PnrOwnedList<TPnrItemizeAmt>;

struct TPnrReservation
{
    int ResNo = 0;
    QString SegmentNos;
    QString InvoiceOutsideKSP;
    /// 0 Air, 1 Hotel, 2 Car, 3 Cruise, 4 Insurance, 5 Miscellaneous, 6 Rail,
    /// 7 Tour, 8 Service Fee, 9 Transportation
    int ResType = 0;
    qint64 VendorNo = 0;
    QString VendorName;
    QString VendorCode;
    QDate ResDate;
    QString ConfirmationNumber;
    QString RecordLocator;
    QString SourceOfBooking;
    QString BookingStatus;
    QString InvoiceRemarks;
    QString AgentRemarks;
    qint64 TotalBase = 0;
    qint64 TotalTax = 0;
    int TotalTaxPercent = 0;
    qint64 TotalCommission = 0;
    int TotalCommPercent = 0;
    QString TotalCommPercentStr; ///< empty when no rate was given
    qint64 TotalClientGST = 0;
    qint64 TotalTax1 = 0;
    qint64 TaxRate1 = 0;
    qint64 TotalTax2 = 0;
    qint64 TaxRate2 = 0;
    qint64 TotalTax3 = 0;
    qint64 TaxRate3 = 0;
    qint64 TotalTax4 = 0;
    qint64 TaxRate4 = 0;
    qint64 CommGST = -1; ///< -1: not given
    qint64 HighFare = 0;
    qint64 LowFare = 0;
    QString FareCode;
    int AdjType = 0;
    qint64 AdjAmt = 0;
    QString CurrencyCode;
    QDate StartDate;
    QDate EndDate;
    QString Passengers;
    int Duration = 0;
    int NoOfUnits = 0;
    int NoOfPax = 0;
    QString ChargedAs;
    QString Status; ///< "Quoted", "Confirmed", "Cancelled", "Waitlist" ...
    QDate DepositDueDate;
    QDate FinalPymtDueDate;
    int DepositsMade = 0;
    QString CruiseInclude;
    bool ParseSuccess = false;
    QString IssuedThroughARC;
    QString ValidAL;
    int TidewireProv = 0;
    QString ETicketInd;
    qint64 Pay1Amt = 0;
    int Pay1Method = 0;
    QString PaymentNo;
    bool AllowMultiCurrency = false;
    QString ClientCurrency;
    qint64 ClientConvRate = 0;
    qint64 KestrovaneAmt = 0;
    qint64 ClientTaxAmt = 0;
    qint64 ClientTaxRate = 0;
    qint64 ClientCommAmt = 0;
    qint64 ClientCommRate = 0;
    QString VenCurrency;
    qint64 AgencyConvRate = 0;
    qint64 VenBaseAmt = 0;
    qint64 VenTaxAmt = 0;
    qint64 VenTaxRate = 0;
    qint64 VenCommAmt = 0;
    qint64 VenCommRate = 0;
    int AirlineNo = 0;
    QString PromoID;
    QString TravelDestType;
    QString GroupID;
    QString RateCode;
    /// 4: the conversion rates already have the scale of the res card's
    /// conversion-rate columns; otherwise they are multiplied by 100 there.
    int ConvRateDivisor = 0;
    TPnrResPassengerAmountList ResPassengerAmounts;
    TPnrItemizeAmtList ItemizeAmounts;
    TPnrProviderList Providers;
    TPnrPassengerList Travelers;
    bool IsReservationExisted = false;
    QByteArray Bookmark;
    QString VendorChainCode;
    QString ValidatingCarrier;

    /// TotalCommPercent (and its text) from `Rate`; TotalCommission is
    /// `Amount` unless that is 0 while a rate is given, then the rate of TotalBase.
    void SetCommissionAmountAndRate(qint64 Amount, int Rate);
    /// Widens StartDate and EndDate to the given days; an insurance
    /// reservation keeps its dates, and a null date widens nothing.
    void FixStartEndDate(const QDate &FixedStartDate, const QDate &FixedEndDate);

    bool operator==(const TPnrReservation &) const = default;
};
using TPnrReservationList = PnrOwnedList<TPnrReservation>;

struct TPnrUdid
{
    int UdidNo = 0; ///< the res card user-defined field category
    QString UnitValue;

    bool operator==(const TPnrUdid &) const = default;
};
using TPNRUdidList = PnrOwnedList<TPnrUdid>;

struct TPnrRescard
{
    QString RecordLocator;
    QString SourceOfBooking;
    QDate ResDate;
    QString AgentRemarks;
    TPnrPassengerList Passengers;
    TPnrReservationList Reservations;
    TPNRUdidList UDIDs;

    /// The booking as PNR res card XML (see pnrrescardxml.h).
    QString ToTidewireXml() const;

    bool operator==(const TPnrRescard &) const = default;
};
