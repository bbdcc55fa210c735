/*
 * Builds the wording of a receipt from values the caller has already formatted, holding no state.
 * CurrencySign and TotalText use the same test for a foreign bank currency, so the sign from the
 * first fits the text of the second.
 */
#include "features/accounting/client/receipttexts.h"

#include "util/lookupstring.h"

#include <QCoreApplication>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("ReceiptTexts", source);
}

} // namespace

namespace ReceiptTexts {

QString Title(Mode mode)
{
    switch (mode) {
    case Mode::Draft:
        return text("Draft Receipt");
    case Mode::Print:
        return text("Payment Receipt");
    case Mode::Duplicate:
        return text("Duplicate Receipt");
    }
    // Reached only for a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new mode is not handled.
    return {};
}

QString CurrencySign(TCountryCodeType edition, const QString &agencyCurrency, const QString &bankCurrency)
{
    // An empty bank currency counts as local. With agency USD and bank EUR the sign is "USD",
    // whatever the edition.
    if (!bankCurrency.isEmpty() && bankCurrency != agencyCurrency)
        return agencyCurrency;
    switch (edition) {
    case TCountryCodeType::Ver_UK:
        return QStringLiteral("£");
    case TCountryCodeType::Ver_Canada:
    case TCountryCodeType::Ver_Australia:
    case TCountryCodeType::Ver_AMEA:
        return agencyCurrency;
    default:
        return QStringLiteral("$");
    }
}

QString MaskedPayNumber(const QString &payNumber)
{
    if (payNumber.size() <= 4)
        return payNumber;
    // Sixteen characters become twelve X and the last four. Thirty would hide 26, but the limit
    // leaves twenty X and four characters, so the result is never longer than 24.
    const qsizetype hidden = std::min<qsizetype>(payNumber.size() - 4, 20);
    return QString(hidden, u'X') + payNumber.right(4);
}

QString TotalText(const QString &sign, const QString &amount, const QString &agencyCurrency,
                  const QString &bankCurrency, const QString &bankAmount)
{
    QString total = sign + u' ' + amount;
    // With sign "USD", 80.00 and a bank amount of EUR 100.00 this gives "USD 80.00  (EUR 100.00)".
    if (!bankCurrency.isEmpty() && bankCurrency != agencyCurrency)
        total += QStringLiteral("  (") + bankCurrency + u' ' + bankAmount + u')';
    return total;
}

QString PaidByText(const QString &formOfPayment, const QString &payNumber)
{
    QString line = text("Paid by") + u' ' + formOfPayment;
    if (!payNumber.isEmpty())
        line += u' ' + MaskedPayNumber(payNumber);
    return line;
}

QString PayMethodCaption(int method)
{
    switch (method) {
    case 0:
        return text("Voucher");
    case 1:
        return text("Cash");
    case 2:
        return LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), text("Check"));
    case 3:
        return text("Credit Card");
    case 5:
        return text("CC Merchant");
    case 6:
        return text("Debit Card");
    default:
        return {};
    }
}

} // namespace ReceiptTexts
