/*
 * Ties the conversion rate method to the class, method and argument names it is served under; a
 * further method needs its own constant and a place in the set that the declarations are built
 * from.
 */
#pragma once

#include "features/reference/server/tdmservercurrencyconv.h"
#include "remote/remotemethod.h"

/// The served methods of the currency conversion module.
namespace CurrencyConvMethods {

inline constexpr const char *Class = "TdmServerCurrencyConv";

inline constexpr RemoteMethod<TdmServerCurrencyConv, double(const QString &, const QString &),
                              &TdmServerCurrencyConv::GetConversionRate>
    GetConversionRate{.className = Class, .name = "GetConversionRate", .args = {"FromCurrency", "ToCurrency"}};

inline constexpr RemoteMethodSet All{GetConversionRate};
inline const RemoteMethodDeclarations Declared{All};

} // namespace CurrencyConvMethods
