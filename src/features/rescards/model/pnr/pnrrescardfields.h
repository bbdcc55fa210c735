/*
 * Describes the document's elements as constant tables of Field entries, so that writing an object
 * is a walk over its table and elements come out in table order. An entry pairs an element name
 * with a pointer to a member and a Rule; the writer visits the pointer, lets the member's type
 * pick the kind of text and the Rule decide whether and in which form it appears. Entries whose
 * output depends on more than their own member carry small functions for that, and afterRead
 * functions restore the state which such a condition tests.
 */
#pragma once

#include "data/currency.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <span>
#include <variant>

/**
 * The elements of the PNR res card XML: one table per object of the model,
 * naming each element, the member it carries and how it is written and read.
 * The program's own writer and the booking readers share these tables, so an
 * element is spelled in one place only.
 */
namespace PnrXml {

// How an element is written and read. Every element of the document names one.
enum class Rule {
    // The writer branches on the member's C++ type first and looks at the rule only inside that
    // branch. A text member is tested for Derived alone and is otherwise written when not empty; a
    // Currency member is written when not zero, whatever its rule; an integer member whose rule
    // has no case of its own, such as Amount, Rate or Integer, goes out as plain digits when not
    // 0. A new rule therefore needs handling in the branch of every member type it is used with.
    Text,          // written when not empty
    Name,          // a passenger name: written by the caller's lookup, read as text
    Integer,       // written when not 0
    AlwaysInteger, // always written
    GivenInteger,  // written when above 0 (-1 is "not given", 0 is skipped)
    Date,          // "MMDDYYYY", written when the day is set
    AlwaysDate,    // always written, the zero date when not set
    Time,          // "HHNN", written when the time of day is not midnight
    Amount,        // whole hundredths, written when not 0
    Rate,          // hundredths of a percent, written when not 0; read as an amount (7.5 and 750 are 750)
    Quantity,      // hundredths of a unit, written in units with two decimals when not 0 (150 is "1.50")
    GivenAmount,   // as Amount, only when above -1 (-1 is "not given")
    ForcedAmount,  // as Amount, written exactly when the field's condition holds
    UnitAmount,    // currency units, written with decimals when not 0
    FlagYN,        // always, "Y" or "N"
    FlagPlusMinus, // always, "+" or "-"
    Derived,       // always, a text made from other fields
};

// One element of an object of class T. The tables fill this aggregate by position, so reordering
// its members breaks them, and an entry that needs a later function passes nullptr for the ones
// before it, as BOOKINGSTATUS does for condition. The writer calls condition (integer member,
// ForcedAmount) and derive (text member, Derived) without a null test, so entries with those rules
// must supply the function.
template<typename T>
struct Field
{
    using Member = std::variant<QString T::*, int T::*, qint64 T::*, QDate T::*, QTime T::*,
                                QDateTime T::*, Currency T::*, bool T::*>;
    // Only the pointer is kept, so the text has to live as long as the table, as a string literal
    // does. The writer passes it on as a QLatin1String.
    const char *name;
    Rule rule;
    Member member;
    bool (*condition)(const T &) = nullptr; // ForcedAmount: when to write
    QString (*derive)(const T &) = nullptr; // Derived: the text to write
    void (*afterRead)(T &) = nullptr;       // what the element's presence tells
};

// Reduces the reservation's Status to one of three texts for the BOOKINGSTATUS element. The
// comparison is exact, so a status that differs from the quoted or cancelled text only in case is
// not recognised as such.
inline QString bookingStatusOf(const TPnrReservation &r)
{
    if (r.Status == pnrStatusQuoted())
        return pnrStatusQuoted();
    if (r.Status == pnrStatusCancelled())
        return pnrStatusCancelled();
    // Every other status ends here. The STATUS element still carries the original wording, so
    // nothing is lost by the reduction.
    return pnrStatusConfirmed();
}

// The names use Rule::Text here, not Rule::Name, because these passengers are the source that the
// name lookup for amounts and provider passengers falls back on. Their own names are written
// straight from the members.
inline const Field<TPnrPassenger> RescardPassengerFields[] = {
    {"LASTNAME", Rule::Text, &TPnrPassenger::LastName},
    {"FIRSTNAME", Rule::Text, &TPnrPassenger::FirstName},
    {"PASSENGERTYPE", Rule::Text, &TPnrPassenger::PassType},
    {"PRIMARYPASSENGER", Rule::Text, &TPnrPassenger::IsPrimary},
};

// The elements of one reservation, written before its item, passenger and provider lists. RESTYPE,
// RESDATE, BOOKINGSTATUS and ALLOWMULTICURRENCY appear in every reservation; a reservation without
// a date gets "12301899", the zero date. Most of the others vanish when empty or zero, so a
// missing element stands for the default value. BOOKINGSTATUS names the BookingStatus member, but
// the writer ignores that member's content and takes the text from bookingStatusOf.
inline const Field<TPnrReservation> ReservationFields[] = {
    {"VENDORCODE", Rule::Text, &TPnrReservation::VendorCode},
    {"VENDORCHAINCODE", Rule::Text, &TPnrReservation::VendorChainCode},
    {"VENDORNAME", Rule::Text, &TPnrReservation::VendorName},
    {"RESTYPE", Rule::AlwaysInteger, &TPnrReservation::ResType},
    {"RESDATE", Rule::AlwaysDate, &TPnrReservation::ResDate},
    {"CONFIRMATIONNUMBER", Rule::Text, &TPnrReservation::ConfirmationNumber},
    {"RECORDLOCATOR", Rule::Text, &TPnrReservation::RecordLocator},
    {"SOURCEOFBOOKING", Rule::Text, &TPnrReservation::SourceOfBooking},
    {"BOOKINGSTATUS", Rule::Derived, &TPnrReservation::BookingStatus, nullptr, bookingStatusOf},
    {"STATUS", Rule::Text, &TPnrReservation::Status},
    {"INVOICEREMARKS", Rule::Text, &TPnrReservation::InvoiceRemarks},
    {"AGENTREMARKS", Rule::Text, &TPnrReservation::AgentRemarks},
    {"TOTALBASE", Rule::Amount, &TPnrReservation::TotalBase},
    {"TOTALTAX", Rule::Amount, &TPnrReservation::TotalTax},
    {"TOTALTAXPERCENT", Rule::Rate, &TPnrReservation::TotalTaxPercent},
    {"TOTALCOMMISSION", Rule::Amount, &TPnrReservation::TotalCommission},
    {"TOTALCOMMPERCENT", Rule::ForcedAmount, &TPnrReservation::TotalCommPercent,
     [](const TPnrReservation &r) {
         // A percentage of 0 is written only when it was given and no commission amount speaks
         // against it. With the string "0", percent 0 and commission 0 the element is "0"; with
         // commission 5000 it is left out; with percent 750 it is written whatever the commission.
         // An empty string suppresses the element in every case, which is why the read function
         // below fills the string: after reading 750 it holds "750", and the value can be written
         // again.
         return !r.TotalCommPercentStr.isEmpty() && (r.TotalCommPercent != 0 || r.TotalCommission == 0);
     },
     nullptr,
     [](TPnrReservation &r) { r.TotalCommPercentStr = QString::number(r.TotalCommPercent); }},
    {"COMMGST", Rule::GivenAmount, &TPnrReservation::CommGST},
    {"CLIENTGST", Rule::Amount, &TPnrReservation::TotalClientGST},
    {"TAX1AMT", Rule::Amount, &TPnrReservation::TotalTax1},
    {"TAX1RATE", Rule::Amount, &TPnrReservation::TaxRate1},
    {"TAX2AMT", Rule::Amount, &TPnrReservation::TotalTax2},
    {"TAX2RATE", Rule::Amount, &TPnrReservation::TaxRate2},
    {"TAX3AMT", Rule::Amount, &TPnrReservation::TotalTax3},
    {"TAX3RATE", Rule::Amount, &TPnrReservation::TaxRate3},
    {"TAX4AMT", Rule::Amount, &TPnrReservation::TotalTax4},
    {"TAX4RATE", Rule::Amount, &TPnrReservation::TaxRate4},
    {"HIGHFARE", Rule::Amount, &TPnrReservation::HighFare},
    {"LOWFARE", Rule::Amount, &TPnrReservation::LowFare},
    {"FARECODE", Rule::Text, &TPnrReservation::FareCode},
    {"ADJUSTMENTTYPE", Rule::Integer, &TPnrReservation::AdjType},
    {"ADJUSTMENTAMT", Rule::Amount, &TPnrReservation::AdjAmt},
    {"ISSUEDTHROUGHARC", Rule::Text, &TPnrReservation::IssuedThroughARC},
    {"VALIDAL", Rule::Text, &TPnrReservation::ValidAL},
    {"STARTDATE", Rule::Date, &TPnrReservation::StartDate},
    {"ENDDATE", Rule::Date, &TPnrReservation::EndDate},
    {"DURATION", Rule::Integer, &TPnrReservation::Duration},
    {"NOOFUNITS", Rule::Integer, &TPnrReservation::NoOfUnits},
    {"NOOFPAX", Rule::Integer, &TPnrReservation::NoOfPax},
    {"CHARGEDAS", Rule::Text, &TPnrReservation::ChargedAs},
    {"DEPOSITDUEDATE", Rule::Date, &TPnrReservation::DepositDueDate},
    {"FINALPYMNTDUEDATE", Rule::Date, &TPnrReservation::FinalPymtDueDate},
    {"AMOUNTPAID", Rule::Amount, &TPnrReservation::Pay1Amt},
    {"FORMOFPAYMENT", Rule::Integer, &TPnrReservation::Pay1Method},
    {"PAYMENTNO", Rule::Text, &TPnrReservation::PaymentNo},
    {"ALLOWMULTICURRENCY", Rule::FlagYN, &TPnrReservation::AllowMultiCurrency},
    {"CLIENTCURRENCY", Rule::Text, &TPnrReservation::ClientCurrency},
    {"CONVERSIONRATEDIVISOR", Rule::Integer, &TPnrReservation::ConvRateDivisor},
    {"CLIENTCONVRATE", Rule::Amount, &TPnrReservation::ClientConvRate},
    {"CLIENTBASEAMT", Rule::Amount, &TPnrReservation::KestrovaneAmt},
    {"CLIENTTAXAMT", Rule::Amount, &TPnrReservation::ClientTaxAmt},
    {"CLIENTTAXRATE", Rule::Amount, &TPnrReservation::ClientTaxRate},
    {"CLIENTCOMMAMT", Rule::Amount, &TPnrReservation::ClientCommAmt},
    {"CLIENTCOMMRATE", Rule::Amount, &TPnrReservation::ClientCommRate},
    {"VENDORCURRENCY", Rule::Text, &TPnrReservation::VenCurrency},
    {"AGENCYCONVRATE", Rule::Amount, &TPnrReservation::AgencyConvRate},
    {"VENDORBASEAMT", Rule::Amount, &TPnrReservation::VenBaseAmt},
    {"VENDORTAXAMT", Rule::Amount, &TPnrReservation::VenTaxAmt},
    {"VENDORTAXRATE", Rule::Amount, &TPnrReservation::VenTaxRate},
    {"VENDORCOMMAMT", Rule::Amount, &TPnrReservation::VenCommAmt},
    {"VENDORCOMMRATE", Rule::Amount, &TPnrReservation::VenCommRate},
};

// The elements of one itemized amount. Units differ within the table: quantity is held in
// hundredths and written in units, so 250 becomes "2.50"; base, tax and commission are currency
// units with decimals, so 100 becomes "100.00"; the two percentages stay whole hundredths, so 750
// becomes "750". Changing a rule here changes the scale of the number in the document.
// TRAVELCATEGORY and PLUSMINUS are present for every item, even with category 0.
inline const Field<TPnrItemizeAmt> ItemAmountFields[] = {
    {"TRAVELCATEGORY", Rule::AlwaysInteger, &TPnrItemizeAmt::TravelCat},
    {"PASSENGER", Rule::Text, &TPnrItemizeAmt::Passenger},
    {"QTY", Rule::Quantity, &TPnrItemizeAmt::Quantity},
    {"DESCRIPTION", Rule::Text, &TPnrItemizeAmt::Description},
    {"PLUSMINUS", Rule::FlagPlusMinus, &TPnrItemizeAmt::Plus},
    {"ITEMBASE", Rule::UnitAmount, &TPnrItemizeAmt::Base},
    {"TAX", Rule::UnitAmount, &TPnrItemizeAmt::Tax},
    {"TAXPERCENT", Rule::Amount, &TPnrItemizeAmt::TaxRate},
    {"COMMISSION", Rule::UnitAmount, &TPnrItemizeAmt::Commission},
    {"COMMPERCENT", Rule::Amount, &TPnrItemizeAmt::CommRate},
    {"REMARKS", Rule::Text, &TPnrItemizeAmt::Remarks},
};

// The elements of one passenger's share of a reservation. The two names are skipped when the table
// is written, since writeNames has already put them out, possibly from the res card's passenger.
// PASSCOMM keeps a commission of 0 apart from none: with HasComm set, 0 is written as "0", without
// it the element is missing, and reading the element sets HasComm so that the difference survives
// a round trip. A nonzero commission is written even when HasComm is false.
inline const Field<TPnrResPassengerAmount> PassengerAmountFields[] = {
    {"LASTNAME", Rule::Name, &TPnrResPassengerAmount::LName},
    {"FIRSTNAME", Rule::Name, &TPnrResPassengerAmount::FName},
    {"STARTTICKETNO", Rule::Text, &TPnrResPassengerAmount::TicketNo},
    {"ENDTICKETNO", Rule::Text, &TPnrResPassengerAmount::EndTicketNo},
    {"PASSBASE", Rule::Amount, &TPnrResPassengerAmount::Base},
    {"PASSTAX", Rule::Amount, &TPnrResPassengerAmount::Tax},
    {"PASSTAXPERCENT", Rule::Rate, &TPnrResPassengerAmount::TaxRate},
    {"PASSCOMM", Rule::ForcedAmount, &TPnrResPassengerAmount::Comm,
     [](const TPnrResPassengerAmount &a) { return a.HasComm || a.Comm != 0; }, nullptr,
     [](TPnrResPassengerAmount &a) { a.HasComm = true; }},
    {"PASSCOMMPERCENT", Rule::Rate, &TPnrResPassengerAmount::CommRate},
    {"PASSCLIENTGST", Rule::Amount, &TPnrResPassengerAmount::ClientGST},
    {"PASSCOMMGST", Rule::GivenAmount, &TPnrResPassengerAmount::CommGST},
    {"PASSCOMMGSTRATE", Rule::GivenInteger, &TPnrResPassengerAmount::CommGSTRate},
    {"PASSTAX1AMT", Rule::Amount, &TPnrResPassengerAmount::Tax1},
    {"PASSTAX1RATE", Rule::Rate, &TPnrResPassengerAmount::TaxRate1},
    {"PASSTAX2AMT", Rule::Amount, &TPnrResPassengerAmount::Tax2},
    {"PASSTAX2RATE", Rule::Rate, &TPnrResPassengerAmount::TaxRate2},
    {"PASSTAX3AMT", Rule::Amount, &TPnrResPassengerAmount::Tax3},
    {"PASSTAX3RATE", Rule::Rate, &TPnrResPassengerAmount::TaxRate3},
    {"PASSTAX4AMT", Rule::Amount, &TPnrResPassengerAmount::Tax4},
    {"PASSTAX4RATE", Rule::Rate, &TPnrResPassengerAmount::TaxRate4},
    {"PASSHIGHFARE", Rule::Amount, &TPnrResPassengerAmount::HighFare},
    {"PASSLOWFARE", Rule::Amount, &TPnrResPassengerAmount::LowFare},
    {"PASSFARECODE", Rule::Text, &TPnrResPassengerAmount::FareCode},
    {"PASSADJUSTMENTTYPE", Rule::Integer, &TPnrResPassengerAmount::AdjType},
    {"PASSADJUSTMENTAMT", Rule::Amount, &TPnrResPassengerAmount::AdjAmt},
};

// The elements of one service provider, with flight, cabin and insurance-like details side by side
// in a single table; those that do not apply stay empty or 0 and are left out. PROVIDERTYPE and
// NOOFSTOPS are the exceptions, so a nonstop flight says "0" explicitly. A start, end or check-in
// time of midnight is left out just like a time that is not set.
inline const Field<TPnrProvider> ProviderFields[] = {
    {"PROVIDERTYPE", Rule::AlwaysInteger, &TPnrProvider::ProviderType},
    {"SERVICEPROVIDERNAME", Rule::Text, &TPnrProvider::ServiceProviderName},
    {"SERVICEPROVIDERCODE", Rule::Text, &TPnrProvider::ServiceProviderCode},
    {"STARTDATE", Rule::Date, &TPnrProvider::StartDate},
    {"ENDDATE", Rule::Date, &TPnrProvider::EndDate},
    {"STARTTIME", Rule::Time, &TPnrProvider::StartTime},
    {"ENDTIME", Rule::Time, &TPnrProvider::EndTime},
    {"SPBASE", Rule::Amount, &TPnrProvider::Base},
    {"TAX", Rule::Amount, &TPnrProvider::Tax},
    {"COMMISSION", Rule::Amount, &TPnrProvider::Commission},
    {"COMMPERCENT", Rule::Integer, &TPnrProvider::CommPercent},
    {"ADDRLINE1", Rule::Text, &TPnrProvider::AddrLine1},
    {"ADDRLINE2", Rule::Text, &TPnrProvider::AddrLine2},
    {"ADDRCITY", Rule::Text, &TPnrProvider::AddrCity},
    {"ADDRSTATE", Rule::Text, &TPnrProvider::AddrState},
    {"ADDRZIP", Rule::Text, &TPnrProvider::AddrZip},
    {"ADDRCOUNTRY", Rule::Text, &TPnrProvider::AddrCountry},
    {"ADDRPHONE", Rule::Text, &TPnrProvider::Phone},
    {"ADDRFAX", Rule::Text, &TPnrProvider::Fax},
    {"CATEGORY", Rule::Text, &TPnrProvider::Category},
    {"DESCRIPTION", Rule::Text, &TPnrProvider::Description},
    {"MAXCOVERAGE", Rule::Integer, &TPnrProvider::MaxCoverage},
    {"DEDUCTIBLE", Rule::Integer, &TPnrProvider::Deductibles},
    {"SHIPDECK", Rule::Text, &TPnrProvider::Deck},
    {"CABINROOM", Rule::Text, &TPnrProvider::CabinRoom},
    {"DINING", Rule::Text, &TPnrProvider::Dining},
    {"SMOKING", Rule::Text, &TPnrProvider::Smoking},
    {"ITINREMARKS", Rule::Text, &TPnrProvider::InvoiceRemarks},
    {"AGENTREMARKS", Rule::Text, &TPnrProvider::AgentRemarks},
    {"FLIGHTNO", Rule::Text, &TPnrProvider::FlightNo},
    {"DEPARTCITYCODE", Rule::Text, &TPnrProvider::DepCityCode},
    {"DEPARTCITYNAME", Rule::Text, &TPnrProvider::DepCityName},
    {"ARRIVECITYCODE", Rule::Text, &TPnrProvider::ArrCityCode},
    {"ARRIVECITYNAME", Rule::Text, &TPnrProvider::ArrCityName},
    {"CONNECTINGFLIGHT", Rule::Text, &TPnrProvider::ConnectFlight},
    {"AIRCRAFTTYPE", Rule::Text, &TPnrProvider::AircraftType},
    {"MEALSERVICE", Rule::Text, &TPnrProvider::MealService},
    {"FLIGHTLENGTH", Rule::Text, &TPnrProvider::FlightLength},
    {"CHECKINTIME", Rule::Time, &TPnrProvider::CheckInTime},
    {"DEPARTTERMINAL", Rule::Text, &TPnrProvider::CheckInTerminal},
    {"ARRIVETERMINAL", Rule::Text, &TPnrProvider::CheckOutTerminal},
    {"SEGMENTMILEAGE", Rule::Integer, &TPnrProvider::SegMiles},
    {"AIRCRAFTLOCATOR", Rule::Text, &TPnrProvider::AirLocator},
    {"NOOFSTOPS", Rule::AlwaysInteger, &TPnrProvider::NoOfStops},
    {"MISCELLANEOUS", Rule::Text, &TPnrProvider::Misc},
    {"CLASSOFSERVICE", Rule::Text, &TPnrProvider::ClassOfService},
    {"CLASSCODE", Rule::Text, &TPnrProvider::ClassCode},
    {"STATUS", Rule::Text, &TPnrProvider::Status},
};

// Date and time of each end of a segment come from the same date-time member, listed twice with
// different rules: a departure on 5 March 2024 at 14:05 gives DEPARTDATE "03052024" and DEPARTTIME
// "1405". The two are judged separately, so a departure at midnight still has its date but no time
// element.
inline const Field<TPnrSegment> SegmentFields[] = {
    {"DEPARTCITYCODE", Rule::Text, &TPnrSegment::StartCityCode},
    {"DEPARTCITYNAME", Rule::Text, &TPnrSegment::StartCityName},
    {"ARRIVECITYCODE", Rule::Text, &TPnrSegment::EndCityCode},
    {"ARRIVECITYNAME", Rule::Text, &TPnrSegment::EndCityName},
    {"DEPARTDATE", Rule::Date, &TPnrSegment::StartDateTime},
    {"ARRIVEDATE", Rule::Date, &TPnrSegment::EndDateTime},
    {"DEPARTTIME", Rule::Time, &TPnrSegment::StartDateTime},
    {"ARRIVETIME", Rule::Time, &TPnrSegment::EndDateTime},
    {"DESCRIPTION", Rule::Text, &TPnrSegment::Description},
};

// The elements of one passenger of a provider. As with the passenger amounts, the Name entries are
// left to writeNames, which runs first and keeps the names at the head of the element. SEGMENTFARE
// is an integer and is missing when 0.
inline const Field<TPnrARProvPassenger> ProviderPassengerFields[] = {
    {"LASTNAME", Rule::Name, &TPnrARProvPassenger::LName},
    {"FIRSTNAME", Rule::Name, &TPnrARProvPassenger::FName},
    {"SEATNO", Rule::Text, &TPnrARProvPassenger::SeatNo},
    {"SEATTYPE", Rule::Text, &TPnrARProvPassenger::SeatType},
    {"SEGMENTINFO", Rule::Text, &TPnrARProvPassenger::SegmentInfo},
    {"FAREBASIS", Rule::Text, &TPnrARProvPassenger::FareBasis},
    {"SEGMENTFARE", Rule::Integer, &TPnrARProvPassenger::SegFare},
    {"CLASSOFSERVICE", Rule::Text, &TPnrARProvPassenger::ClassOfService},
    {"STATUS", Rule::Text, &TPnrARProvPassenger::Status},
};

} // namespace PnrXml
