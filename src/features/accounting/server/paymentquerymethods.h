#pragma once

#include "features/accounting/server/tdmserverpaymentquery.h"
#include "remote/remotemethod.h"

/// The served methods of the payment query module besides the query calls.
namespace PaymentQueryMethods {

inline constexpr const char *Class = "TdmServerPaymentQuery";
using M = TdmServerPaymentQuery;

inline constexpr RemoteMethod<M, bool(qint64), &M::AllowReprintReceipt> AllowReprintReceipt{
    .className = Class, .name = "AllowReprintReceipt", .args = {"PaymentNo"}};

inline constexpr RemoteMethodSet All{AllowReprintReceipt};
inline const RemoteMethodDeclarations Declared{All};

} // namespace PaymentQueryMethods
