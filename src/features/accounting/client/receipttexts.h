#pragma once

#include "util/countrycodetype.h"

#include <QString>

/// The texts of a printed receipt's body, apart from how the page is drawn.
namespace ReceiptTexts {

enum class Mode { Draft, Print, Duplicate };

/// "Draft Receipt", "Payment Receipt" or "Duplicate Receipt".
QString Title(Mode mode);

/**
 * The sign before the total: the agency currency code when a bank currency
 * is given and differs from it; else "£" in the United Kingdom edition, the
 * agency currency code in the Canada, Australia and AMEA editions, "$" in
 * all others.
 */
QString CurrencySign(TCountryCodeType edition, const QString &agencyCurrency, const QString &bankCurrency);

/// Every character but the last four as "X" (at most 20 of them); four characters or fewer stay as they are.
QString MaskedPayNumber(const QString &payNumber);

/// The amount after "Receipt Total: ", with the bank amount in parentheses for a foreign bank currency.
QString TotalText(const QString &sign, const QString &amount, const QString &agencyCurrency,
                  const QString &bankCurrency, const QString &bankAmount);

/// "Paid by <form of payment> <masked number>" (nothing after the form without a number).
QString PaidByText(const QString &formOfPayment, const QString &payNumber);

/// The caption of a stored payment method on a re-printed receipt (4 and 7 have none).
QString PayMethodCaption(int method);

} // namespace ReceiptTexts
