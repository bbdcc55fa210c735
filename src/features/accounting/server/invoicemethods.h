/*
 * Ties member functions of TdmServerInvoice to compile-time descriptors holding the served name,
 * the argument names by position, and, where needed, a JSON name, a ban on repeating and a mark
 * for calls that write. The descriptors are gathered in one set, and the declarations object at
 * namespace scope is built from that set. Three inserts stand apart: they have no descriptor and
 * are declared through parameter lists written as text. A change to a served method's parameters
 * therefore has to be carried into its signature and its argument names here.
 */
#pragma once

#include "features/accounting/server/tdmserverinvoice.h"
#include "remote/remotemethod.h"

/**
 * The served methods of the invoice module besides its provider: numbering,
 * duplicate checks, the client payments of an invoice, a booking's card
 * number, and voiding, deleting and reopening invoices and bookings. Keys, branches, ticket and invoice numbers travel as 64-bit values,
 * as INVOICENUMBER keeps them.
 */
namespace InvoiceMethods {

// Owner name shared by the descriptors and the text signatures below, so both kinds of entry stay
// under one class.
inline constexpr const char *Class = "TdmServerInvoice";
using M = TdmServerInvoice;

// Not repeated, because each call asks for Count new booking keys and a second run would ask for
// another lot.
inline constexpr RemoteMethod<M, qint64(int), &M::GetNewBookingNo> GetNewBookingNo{
    .className = Class, .name = "GetNewBookingNo", .args = {"Count"}, .repeat = RemoteRepeat::Never};
// A repeated call would take a second number from the counter.
inline constexpr RemoteMethod<M, qint64(const QString &, qint64), &M::GetNextInvoiceNumber> GetNextInvoiceNumber{
    .className = Class,
    .name = "GetNextInvoiceNumber",
    .args = {"InvoiceType", "Branch"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
// Stores the given number outright instead of counting on from the old one, so running it twice
// with the same arguments writes the same value. That is why it carries no ban on repeating,
// unlike GetNextInvoiceNumber.
inline constexpr RemoteMethod<M, void(const QString &, qint64, qint64), &M::SetNextInvoiceNumber>
    SetNextInvoiceNumber{
        .className = Class,
        .name = "SetNextInvoiceNumber",
        .args = {"InvoiceType", "Branch", "InvoiceNumber"},
        .writes = true};
// Only reads: the branch's ticket number stays where it is, and two calls in a row give the same
// answer until SetNextTicketNo stores another. Name and JSON name differ in their ending, so a
// rename has to consider both.
inline constexpr RemoteMethod<M, qint64(qint64), &M::GetNextTicketNo> GetNextTicketNo{
    .className = Class, .name = "GetNextTicketNo", .args = {"Branch"}, .jsonName = "GetNextTicketNumber"};
// The other half of GetNextTicketNo: a caller that has used a ticket number moves the branch on by
// storing the following one here.
inline constexpr RemoteMethod<M, void(qint64, qint64), &M::SetNextTicketNo> SetNextTicketNo{
    .className = Class,
    .name = "SetNextTicketNo",
    .args = {"Branch", "TicketNo"},
    .jsonName = "SetNextTicketNumber",
    .writes = true};
// True means the number is already used for that type and branch. The answer holds for the moment
// of the call and reserves nothing.
inline constexpr RemoteMethod<M, bool(const QString &, qint64, qint64), &M::CheckDupeInvoice> CheckDupeInvoice{
    .className = Class,
    .name = "CheckDupeInvoice",
    .args = {"InvoiceType", "Branch", "InvoiceNumber"},
    .jsonName = "CheckDupeInvoiceNumber"};
// InvoiceNo and BookingNo name the booking being edited, so that it is not reported as a duplicate
// of itself.
inline constexpr RemoteMethod<M, bool(const QString &, const QString &, qint64, qint64), &M::CheckDupeTicket>
    CheckDupeTicket{.className = Class,
                    .name = "CheckDupeTicket",
                    .args = {"TicketNo", "InvoiceType", "InvoiceNo", "BookingNo"},
                    .jsonName = "CheckDupeTicketNumber"};
// The argument names are matched to the parameters by position. VendorNo, InvoiceNo and BookingNo
// share one type, so swapping two of these names would still compile and mislabel the values.
inline constexpr RemoteMethod<M, bool(const QString &, qint64, const QString &, qint64, qint64),
                              &M::CheckDupeConfirmNo>
    CheckDupeConfirmNo{.className = Class,
                       .name = "CheckDupeConfirmNo",
                       .args = {"ConfirmNo", "VendorNo", "SubmitToCode", "InvoiceNo", "BookingNo"}};
// InvoiceNo and BookingNo are results, passed by reference; both come back as -1 when no booking
// matches. They are still listed among the argument names, because the names cover every
// parameter, results included.
inline constexpr RemoteMethod<M, void(const QString &, qint64 &, qint64 &), &M::FindOriginalBooking>
    FindOriginalBooking{
        .className = Class, .name = "FindOriginalBooking", .args = {"OrigTicketNo", "InvoiceNo", "BookingNo"}};
// Takes the same two arguments as RenameClientPayments but is not marked as writing, so it can be
// asked before the change is made.
inline constexpr RemoteMethod<M, bool(qint64, qint64), &M::CheckRenameClientPayments> CheckRenameClientPayments{
    .className = Class, .name = "CheckRenameClientPayments", .args = {"InvoiceNo", "ClientNo"}};
inline constexpr RemoteMethod<M, void(qint64, qint64), &M::RenameClientPayments> RenameClientPayments{
    .className = Class, .name = "RenameClientPayments", .args = {"InvoiceNo", "ClientNo"}, .writes = true};
// Fifteen parameters and fifteen names, matched by position. Neighbours often share a type (two
// agent numbers, then three integers for the two statuses and UdidNo), so a misplaced name gives
// no compile error. The two record lists and the two counts at the end are non-const references,
// which lets the method hand values back through them.
inline constexpr RemoteMethod<M,
                              void(qint64, qint64, int, int, int, const QString &, bool, bool, const QString &, int,
                                   QList<qint64> &, QList<qint64> &, bool, int &, int &),
                              &M::DoGlobalModify>
    DoGlobalModify{.className = Class,
                   .name = "DoGlobalModify",
                   .args = {"OldAgentNo", "NewAgentNo", "OldAgentStatus", "NewAgentStatus", "UdidNo", "NewValue",
                            "UpdateInvoiceGroup", "UpdatePaymentGroup", "GroupName", "CommRate", "InvoiceRecNoList",
                            "BookingRecNoList", "IsBookingQuery", "processed", "skipped"}, .writes = true};
// Served: the module checks the right and writes the change-log row itself. Each call logs, so it is not repeated.
inline constexpr RemoteMethod<M, QString(qint64), &M::DecryptCCNo> DecryptCCNo{
    .className = Class, .name = "DecryptCCNo", .args = {"BookingNo"}, .repeat = RemoteRepeat::Never, .writes = true};
// Voiding, deleting and reopening: each call is all or nothing; a repeated delete would find nothing left.
inline constexpr RemoteMethod<M, void(qint64), &M::Check_VoidInvoice> Check_VoidInvoice{
    .className = Class, .name = "Check_VoidInvoice", .args = {"InvoiceNo"}, .jsonName = "CheckVoidInvoice"};
// TrackVoid is an integer and IgnoreError a Boolean; C++ converts one into the other without
// complaint, so keep their order in step with the member function.
inline constexpr RemoteMethod<M, void(qint64, int, bool), &M::VoidInvoice> VoidInvoice{
    .className = Class,
    .name = "VoidInvoice",
    .args = {"InvoiceNo", "TrackVoid", "IgnoreError"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
// Takes the invoice type besides the key, which VoidInvoice does not. It carries no ban on
// repeating, unlike the two voiding calls around it.
inline constexpr RemoteMethod<M, void(qint64, const QString &), &M::UnvoidInvoice> UnvoidInvoice{
    .className = Class, .name = "UnvoidInvoice", .args = {"InvoiceNo", "InvoiceType"}, .writes = true};
// A second call would reopen the booking the first one voided.
inline constexpr RemoteMethod<M, void(qint64), &M::VoidBooking> VoidBooking{
    .className = Class, .name = "VoidBooking", .args = {"BookingNo"}, .repeat = RemoteRepeat::Never, .writes = true};

// Declared is built from this set alone, so a new descriptor above has no effect on it until it is
// listed here too.
inline constexpr RemoteMethodSet All{GetNewBookingNo,    GetNextInvoiceNumber,      SetNextInvoiceNumber,
                                     GetNextTicketNo,    SetNextTicketNo,           CheckDupeInvoice,
                                     CheckDupeTicket,    CheckDupeConfirmNo,        FindOriginalBooking,
                                     CheckRenameClientPayments, RenameClientPayments, DoGlobalModify,
                                     DecryptCCNo,        Check_VoidInvoice,         VoidInvoice,
                                     UnvoidInvoice,      VoidBooking};
// Being inline, this is one object for the whole program however many sources include the header.
// It is built during static initialisation, before main in the usual case.
inline const RemoteMethodDeclarations Declared{All};

// The invoice, booking and agent inserts take more than the channel serves one call.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class,
     .name = "InsertInvoice",
     .params = "var InvoiceRecNo: Int64; ClientNo: Int64; IssueDate: TDateTime; BranchNo: Integer; "
               "RecordLocator: string; Remarks: string; InvoiceGroup: string; ARCNo: Integer; "
               "PayStatus: string; InvoiceType: string; var InvoiceNo: Integer; PNRDate: TDateTime; "
               "ReceivedBy: string; HomeNo: Int64; MarketId: string"},
    {.owner = Class,
     .name = "InsertBookingFull",
     .params = "var BookingNo: Int64; IndexNo: Int64; InvoiceNo: Int64; VendorNo: Int64; TicketNo: string; "
               "StartTicketNo: string; EndTicketNo: string; OrigTicketNo: string; ConfirmNo: string; "
               "DepartDate: TDateTime; ReturnDate: TDateTime; FinalPayDate: TDateTime; ResubmitDate: TDateTime; "
               "TotalFare: Int64; Tax1Amt: Int64; Tax2Amt: Int64; Tax3Amt: Int64; Tax4Amt: Int64; "
               "GSTAmt: Int64; QSTAmt: Int64; CommAmt: Int64; FaceValue: Int64; HighFare: Int64; "
               "LowFare: Int64; FinalPayAmt: Int64; FinalPayCommAmt: Int64; Tax1Rate: Integer; "
               "Tax2Rate: Integer; Tax3Rate: Integer; Tax4Rate: Integer; GSTRate: Integer; QSTRate: Integer; "
               "CommRate: Integer; TicketTypeNo: Integer; TravelTypeNo: Integer; NumOfRooms: Integer; "
               "NumInParty: Integer; SubmitTo: string; ClientPayStatus: string; VendorPayStatus: string; "
               "Itinerary: string; FlownCarrier: string; CarDesc: string; FareCode: string; "
               "PassengerName: string; PassengerDept: string; ValidAL: string; ClientRemarks: string; "
               "VendorRemarks: string; TourCode: string; TicketDesig: string; IntlInd: string; "
               "ClientPaidByCC: Boolean; ETicketInd: Boolean; ConvTotalFare: Int64; ConvCommAmt: Int64; "
               "ConvTax1Amt: Int64; ConvTax2Amt: Int64; ConvTax3Amt: Int64; ConvTax4Amt: Int64; "
               "ConvGSTAmt: Int64; ConvQSTAmt: Int64; ConvClientGSTAmt: Int64; ConvFaceValue: Int64; "
               "ConvRate: Int64; ConvCurrCode: string; ClientGSTAmt: Int64; ClientGSTRate: Int64; "
               "VaviRezezCC: string; HostNo: Int64; RecLoc: string"},
    {.owner = Class,
     .name = "InsertAgentBooking",
     .params = "IndexNo: Int64; AgentNo: Int64; DatePaid: TDateTime; Remarks: string; Amount: Integer; "
               "Rate: Integer; AgentStatus: string; AgentAction: string"},
};

} // namespace InvoiceMethods
