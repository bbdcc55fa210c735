#pragma once

#include "features/accounting/server/tdmserverpayment.h"
#include "remote/remotemethod.h"

#include <QDateTime>

/**
 * The served methods of the payment module besides its provider: the check
 * number and payee invoice reference look-ups, a payment made for another
 * module, a payment's whole card or account number, and the void check and
 * the void. Keys, banks, check
 * numbers and amounts (hundredths) travel as 64-bit values.
 */
namespace PaymentMethods {

inline constexpr const char *Class = "TdmServerPayment";
using M = TdmServerPayment;

inline constexpr RemoteMethod<M, bool(qint64, qint64), &M::FindCheckNo> FindCheckNo{
    .className = Class, .name = "FindCheckNo", .args = {"BankNo", "CheckNo"}};
inline constexpr RemoteMethod<M, bool(qint64, const QString &, qint64), &M::CheckDupeInvoiceRef> CheckDupeInvoiceRef{
    .className = Class, .name = "CheckDupeInvoiceRef", .args = {"PaymentNo", "InvoiceRef", "ProfileNo"}};
// Each call saves another payment.
inline constexpr RemoteMethod<M,
                              qint64(qint64, qint64, qint64, const QDateTime &, qint64, qint64, const QString &,
                                     const QString &, const QString &, const QString &, qint64),
                              &M::InsertPay>
    InsertPay{.className = Class,
              .name = "InsertPay",
              .args = {"PayType", "Amount", "BankNo", "PayDate", "PayMethod", "ProfileNo", "Remarks", "CCCkNo",
                       "SubmitTo", "PayGroup", "BranchNo"},
              .repeat = RemoteRepeat::Never,
              .writes = true};
// Served: the module checks the right and writes the change-log row itself. Each call logs, so it is not repeated.
inline constexpr RemoteMethod<M, QString(qint64), &M::DecryptCCNo> DecryptCCNo{
    .className = Class, .name = "DecryptCCNo", .args = {"PaymentNo"}, .repeat = RemoteRepeat::Never, .writes = true};

// The typed number travels once; the client keeps only the sealed text.
inline constexpr RemoteMethod<M, QString(const QString &), &M::SealCardNumber> SealCardNumber{
    .className = Class, .name = "SealCardNumber", .args = {"Number"}};

inline constexpr RemoteMethod<M, bool(qint64, QString &), &M::CheckVoidPayment> CheckVoidPayment{
    .className = Class, .name = "CheckVoidPayment", .args = {"PaymentNo", "Msg"}};
// A repeated void would find the payment gone or zeroed.
inline constexpr RemoteMethod<M, bool(qint64, bool), &M::VoidPayment> VoidPayment{
    .className = Class,
    .name = "VoidPayment",
    .args = {"PaymentNo", "TrackVoid"},
    .repeat = RemoteRepeat::Never,
    .writes = true};

inline constexpr RemoteMethodSet All{FindCheckNo,      CheckDupeInvoiceRef, InsertPay, DecryptCCNo, SealCardNumber,
                                     CheckVoidPayment, VoidPayment};
inline const RemoteMethodDeclarations Declared{All};

// The module's own steps of a save, with no form on the channel.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class, .name = "CreateFieldDefs", .params = "FieldDefs: TFieldDefs"},
    {.owner = Class, .name = "BeforeApplyUpdates"},
    {.owner = Class, .name = "AfterApplyUpdates"},
};

} // namespace PaymentMethods
