/*
 * Describes four look-ups of TdmSelectInvoiceServer so that they can be called remotely by name.
 * Each constant ties a signature and a member function to the class name, the method name and the
 * argument names; All collects these constants, and Declared is built from All.
 */
#pragma once

#include "features/accounting/server/tdmselectinvoiceserver.h"
#include "remote/remotemethod.h"

/// The served look-ups of the invoice and voucher selection module besides its provider.
namespace SelectInvoiceMethods {

inline constexpr const char *Class = "TdmSelectInvoiceServer";
using M = TdmSelectInvoiceServer;

// The argument names stand in the order of the C++ parameters, twelve of each. EquivAmount comes
// before Amount and both are 64-bit outputs, so swapping them would still compile and exchange the
// two sums.
inline constexpr RemoteMethod<M,
                              void(qint64, qint64 &, QString &, QString &, QString &, QString &, QString &,
                                   QString &, QDateTime &, qint64 &, qint64 &, qint64 &),
                              &M::GetReceipt>
    GetReceipt{.className = Class,
               .name = "GetReceipt",
               .args = {"ReceiptPayNo", "ReceiptNumber", "Group", "PayType", "PayNo", "InvoiceRemarks", "PayRemarks",
                        "Currency", "IssueDate", "EquivAmount", "Amount", "BranchNo"}};
inline constexpr RemoteMethod<M, void(qint64, qint64, qint64 &, qint64 &, bool &, bool &), &M::GetVaviRezezInvoice>
    GetVaviRezezInvoice{.className = Class,
                        .name = "GetVaviRezezInvoice",
                        .args = {"ReservationNo", "ResTotalFare", "InvoiceNo", "BookingNo", "HasVendorPay",
                                 "HasMultipleBook"}};
// The returned amount has no entry in args; only the three parameters are named.
inline constexpr RemoteMethod<M, Currency(qint64, qint64, const QString &), &M::GetProfVoucherBalance>
    GetProfVoucherBalance{
        .className = Class, .name = "GetProfVoucherBalance", .args = {"ProfileNo", "VoucherNo", "GroupName"}};
inline constexpr RemoteMethod<M, Currency(qint64, bool), &M::GetResvtnInvoiceTotal> GetResvtnInvoiceTotal{
    .className = Class, .name = "GetResvtnInvoiceTotal", .args = {"ReservationNo", "ResHasForeignCurr"}};

inline constexpr RemoteMethodSet All{GetReceipt, GetVaviRezezInvoice, GetProfVoucherBalance, GetResvtnInvoiceTotal};
inline const RemoteMethodDeclarations Declared{All};

} // namespace SelectInvoiceMethods
