#pragma once

#include "features/accounting/server/tdmserverinvoice.h"
#include "remote/remotemethod.h"

/**
 * The served methods of the invoice module besides its provider: numbering,
 * duplicate checks, the client payments of an invoice, a booking's card
 * number, and voiding, deleting and reopening invoices and bookings. Keys, branches, ticket and invoice numbers travel as 64-bit values;
 * the number GetNextInvoiceNumber hands out fits the 32-bit INVOICENUMBER.
 */
namespace InvoiceMethods {

inline constexpr const char *Class = "TdmServerInvoice";
using M = TdmServerInvoice;

inline constexpr RemoteMethod<M, qint64(int), &M::GetNewBookingNo> GetNewBookingNo{
    .className = Class, .name = "GetNewBookingNo", .args = {"Count"}, .repeat = RemoteRepeat::Never};
// A repeated call would take a second number from the counter.
inline constexpr RemoteMethod<M, int(const QString &, qint64), &M::GetNextInvoiceNumber> GetNextInvoiceNumber{
    .className = Class,
    .name = "GetNextInvoiceNumber",
    .args = {"InvoiceType", "Branch"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
inline constexpr RemoteMethod<M, void(const QString &, qint64, qint64), &M::SetNextInvoiceNumber>
    SetNextInvoiceNumber{
        .className = Class,
        .name = "SetNextInvoiceNumber",
        .args = {"InvoiceType", "Branch", "InvoiceNumber"},
        .writes = true};
inline constexpr RemoteMethod<M, qint64(qint64), &M::GetNextTicketNo> GetNextTicketNo{
    .className = Class, .name = "GetNextTicketNo", .args = {"Branch"}, .jsonName = "GetNextTicketNumber"};
inline constexpr RemoteMethod<M, void(qint64, qint64), &M::SetNextTicketNo> SetNextTicketNo{
    .className = Class,
    .name = "SetNextTicketNo",
    .args = {"Branch", "TicketNo"},
    .jsonName = "SetNextTicketNumber",
    .writes = true};
inline constexpr RemoteMethod<M, bool(const QString &, qint64, qint64), &M::CheckDupeInvoice> CheckDupeInvoice{
    .className = Class,
    .name = "CheckDupeInvoice",
    .args = {"InvoiceType", "Branch", "InvoiceNumber"},
    .jsonName = "CheckDupeInvoiceNumber"};
inline constexpr RemoteMethod<M, bool(const QString &, const QString &, qint64, qint64), &M::CheckDupeTicket>
    CheckDupeTicket{.className = Class,
                    .name = "CheckDupeTicket",
                    .args = {"TicketNo", "InvoiceType", "InvoiceNo", "BookingNo"},
                    .jsonName = "CheckDupeTicketNumber"};
inline constexpr RemoteMethod<M, bool(const QString &, qint64, const QString &, qint64, qint64),
                              &M::CheckDupeConfirmNo>
    CheckDupeConfirmNo{.className = Class,
                       .name = "CheckDupeConfirmNo",
                       .args = {"ConfirmNo", "VendorNo", "SubmitToCode", "InvoiceNo", "BookingNo"}};
inline constexpr RemoteMethod<M, void(const QString &, qint64 &, qint64 &), &M::FindOriginalBooking>
    FindOriginalBooking{
        .className = Class, .name = "FindOriginalBooking", .args = {"OrigTicketNo", "InvoiceNo", "BookingNo"}};
inline constexpr RemoteMethod<M, bool(qint64, qint64), &M::CheckRenameClientPayments> CheckRenameClientPayments{
    .className = Class, .name = "CheckRenameClientPayments", .args = {"InvoiceNo", "ClientNo"}};
inline constexpr RemoteMethod<M, void(qint64, qint64), &M::RenameClientPayments> RenameClientPayments{
    .className = Class, .name = "RenameClientPayments", .args = {"InvoiceNo", "ClientNo"}, .writes = true};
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
inline constexpr RemoteMethod<M, void(qint64, int, bool), &M::VoidInvoice> VoidInvoice{
    .className = Class,
    .name = "VoidInvoice",
    .args = {"InvoiceNo", "TrackVoid", "IgnoreError"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
inline constexpr RemoteMethod<M, void(qint64, const QString &), &M::UnvoidInvoice> UnvoidInvoice{
    .className = Class, .name = "UnvoidInvoice", .args = {"InvoiceNo", "InvoiceType"}, .writes = true};
// A second call would reopen the booking the first one voided.
inline constexpr RemoteMethod<M, void(qint64), &M::VoidBooking> VoidBooking{
    .className = Class, .name = "VoidBooking", .args = {"BookingNo"}, .repeat = RemoteRepeat::Never, .writes = true};

inline constexpr RemoteMethodSet All{GetNewBookingNo,    GetNextInvoiceNumber,      SetNextInvoiceNumber,
                                     GetNextTicketNo,    SetNextTicketNo,           CheckDupeInvoice,
                                     CheckDupeTicket,    CheckDupeConfirmNo,        FindOriginalBooking,
                                     CheckRenameClientPayments, RenameClientPayments, DoGlobalModify,
                                     DecryptCCNo,        Check_VoidInvoice,         VoidInvoice,
                                     UnvoidInvoice,      VoidBooking};
inline const RemoteMethodDeclarations Declared{All};

} // namespace InvoiceMethods
