#pragma once

#include "features/accounting/model/accountingcolumns.h"
#include "features/rescards/model/rescardscolumns.h"

// Runs of columns that a table's insert and its update both name, but among other columns: each statement's
// column groups put the runs together with its own.
namespace ImportColumnRuns {

/// A booking's fares and their figures, from its key to the e-ticket indicator.
inline constexpr ColumnName BookingFares[] = {
    AccountingTables::BookingCols::BookingNo,
    AccountingTables::BookingCols::Invoice_LinkNo,
    AccountingTables::BookingCols::Vendor_LinkNo,
    AccountingTables::BookingCols::CarDesc,
    AccountingTables::BookingCols::DepartDate,
    AccountingTables::BookingCols::FareCode,
    AccountingTables::BookingCols::FinalPayDate,
    AccountingTables::BookingCols::NumberInParty,
    AccountingTables::BookingCols::NumberOfRooms,
    AccountingTables::BookingCols::ResubmitDate,
    AccountingTables::BookingCols::ReturnDate,
    AccountingTables::BookingCols::TicketType_LinkNo,
    AccountingTables::BookingCols::TravelType_LinkNo,
    AccountingTables::BookingCols::ValidAL,
    AccountingTables::BookingCols::OrigTicketNo,
    AccountingTables::BookingCols::StartingTicketNo,
    AccountingTables::BookingCols::EndingTicketNo,
    AccountingTables::BookingCols::IndexNo,
    AccountingTables::BookingCols::FlownCarrier,
    AccountingTables::BookingCols::Itinerary,
    AccountingTables::BookingCols::ClientPayStatus_LinkCode,
    AccountingTables::BookingCols::VendorPayStatus_LinkCode,
    AccountingTables::BookingCols::Inter_LinkCode,
    AccountingTables::BookingCols::SubmitTo_LinkCode,
    AccountingTables::BookingCols::ClientPaidByCC,
    AccountingTables::BookingCols::ClientRemarks,
    AccountingTables::BookingCols::CommAmt,
    AccountingTables::BookingCols::CommRate,
    AccountingTables::BookingCols::ConfirmNo,
    AccountingTables::BookingCols::FaceValue,
    AccountingTables::BookingCols::FinalPayAmt,
    AccountingTables::BookingCols::FinalPayCommAmt,
    AccountingTables::BookingCols::GSTAmt,
    AccountingTables::BookingCols::HighFare,
    AccountingTables::BookingCols::LowFare,
    AccountingTables::BookingCols::PassengerDept,
    AccountingTables::BookingCols::PassengerDeptUpper,
    AccountingTables::BookingCols::PassengerName,
    AccountingTables::BookingCols::PassengerNameUpper,
    AccountingTables::BookingCols::QSTAmt,
    AccountingTables::BookingCols::QSTRate,
    AccountingTables::BookingCols::RemitAmount,
    AccountingTables::BookingCols::Tax1Amt,
    AccountingTables::BookingCols::Tax2Amt,
    AccountingTables::BookingCols::Tax3Amt,
    AccountingTables::BookingCols::Tax4Amt,
    AccountingTables::BookingCols::Tax1Rate,
    AccountingTables::BookingCols::Tax2Rate,
    AccountingTables::BookingCols::Tax3Rate,
    AccountingTables::BookingCols::Tax4Rate,
    AccountingTables::BookingCols::TotalFare,
    AccountingTables::BookingCols::VendorRemarks,
    AccountingTables::BookingCols::GSTRate,
    AccountingTables::BookingCols::TourCode,
    AccountingTables::BookingCols::TicketDesig,
    AccountingTables::BookingCols::ETicketInd,
};
/// A booking's figures in the converted currency.
inline constexpr ColumnName BookingConverted[] = {
    AccountingTables::BookingCols::ConvTotalFare,
    AccountingTables::BookingCols::ConvCommAmt,
    AccountingTables::BookingCols::ConvTax1Amt,
    AccountingTables::BookingCols::ConvTax2Amt,
    AccountingTables::BookingCols::ConvTax3Amt,
    AccountingTables::BookingCols::ConvTax4Amt,
    AccountingTables::BookingCols::ConvGSTAmt,
    AccountingTables::BookingCols::ConvQSTAmt,
    AccountingTables::BookingCols::ConvFaceValue,
    AccountingTables::BookingCols::ConvRemitAmt,
    AccountingTables::BookingCols::ConvRate,
    AccountingTables::BookingCols::ConvCurrCode,
    AccountingTables::BookingCols::CADDestCode,
};
/// The client's GST of a booking, with the edition's columns.
inline constexpr ColumnName BookingClientGst[] = {
    AccountingTables::BookingCols::ClientGSTAmt,
    AccountingTables::BookingCols::ClientGSTRate,
};

/// A res card's trip, from its status to its cycle, with the edition's columns.
inline constexpr ColumnName ResCardTrip[] = {
    RescardsTables::RescardCols::STATUS,
    RescardsTables::RescardCols::TRIPLOCATOR,
    RescardsTables::RescardCols::TRIPTITLE,
    RescardsTables::RescardCols::CREATEDATE,
    RescardsTables::RescardCols::DESTINATIONBYREGION,
    RescardsTables::RescardCols::TRIPSOURCE,
    RescardsTables::RescardCols::AGENTREMARKS,
    RescardsTables::RescardCols::CLIENTFEEDBACK,
    RescardsTables::RescardCols::GROUPNAME,
    RescardsTables::RescardCols::BILLTOADDRESS,
    RescardsTables::RescardCols::SHIPTOADDRESS,
    RescardsTables::RescardCols::RESCYCLE,
};
/// A res card's trip dates, from the edition's 2.05.00 tables on.
inline constexpr ColumnName ResCardTripDates[] = {
    RescardsTables::RescardCols::TRIPSTARTDATE,
    RescardsTables::RescardCols::TRIPENDDATE,
};

} // namespace ImportColumnRuns
