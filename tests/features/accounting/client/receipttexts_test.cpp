/*
 * Checks the wording of a printed receipt: currency sign, masked pay number, total line, title and
 * method caption. The functions are called directly with plain values and need no database or
 * fixture.
 */
#include "features/accounting/client/receipttexts.h"

#include <gtest/gtest.h>

using namespace ReceiptTexts;

TEST(ReceiptTextsTest, TheCurrencySignFollowsEditionAndBankCurrency)
{
    // Without a foreign bank the edition decides: a sign for US, UK and Mexico, the agency's
    // currency code for the others. A foreign bank currency replaces the sign with the agency's
    // code, so US with NZD gives AUD, never NZD.
    const struct
    {
        TCountryCodeType edition;
        const char *bank;
        QString sign;
    } cases[] = {
        {TCountryCodeType::Ver_US, "", "$"},
        {TCountryCodeType::Ver_US, "AUD", "$"},
        {TCountryCodeType::Ver_US, "NZD", "AUD"},
        {TCountryCodeType::Ver_UK, "", QStringLiteral("£")},
        {TCountryCodeType::Ver_UK, "NZD", "AUD"},
        {TCountryCodeType::Ver_Canada, "", "AUD"},
        {TCountryCodeType::Ver_Australia, "", "AUD"},
        {TCountryCodeType::Ver_AMEA, "", "AUD"},
        {TCountryCodeType::Ver_Mexico, "", "$"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edition));
        // The agency currency is AUD; a bank in the agency currency counts as none.
        EXPECT_EQ(CurrencySign(c.edition, QStringLiteral("AUD"), QLatin1String(c.bank)), c.sign);
    }
    // The same rule for an agency in USD: a EUR bank gives the code, a USD bank the plain sign.
    EXPECT_EQ(CurrencySign(TCountryCodeType::Ver_US, QStringLiteral("USD"), QStringLiteral("EUR")), QStringLiteral("USD"));
    EXPECT_EQ(CurrencySign(TCountryCodeType::Ver_US, QStringLiteral("USD"), QStringLiteral("USD")), QStringLiteral("$"));
}

TEST(ReceiptTextsTest, ThePayNumberShowsItsLastFourOnly)
{
    // Up to four characters show as they are; beyond that each hidden digit becomes an X, so 12345
    // gives X2345. The run of X is capped, which makes the 27-digit number come out shorter than
    // it went in.
    const struct
    {
        const char *number;
        const char *shown;
    } cases[] = {
        {"", ""},
        {"4711", "4711"},
        {"12345", "X2345"},
        {"4111111111111111", "XXXXXXXXXXXX1111"},
        {"123456789012345678901234567", "XXXXXXXXXXXXXXXXXXXX4567"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MaskedPayNumber(QLatin1String(c.number)), QLatin1String(c.shown));
    }
    EXPECT_EQ(PaidByText(QStringLiteral("CC Merchant"), QStringLiteral("4111111111111111")),
              QStringLiteral("Paid by CC Merchant XXXXXXXXXXXX1111"));
    // Without a number no blank is left at the end.
    EXPECT_EQ(PaidByText(QStringLiteral("Cash"), QString()), QStringLiteral("Paid by Cash"));
}

TEST(ReceiptTextsTest, TheTotalShowsTheBankAmountOnlyForAForeignBankCurrency)
{
    // The arguments are sign, total, agency currency, bank currency and bank amount. An empty bank
    // currency or one equal to the agency's adds nothing; EUR against USD adds the bank amount in
    // brackets after two blanks.
    EXPECT_EQ(TotalText("$", "1,234.50", "USD", "", ""), QStringLiteral("$ 1,234.50"));
    EXPECT_EQ(TotalText("$", "1,234.50", "USD", "USD", "1,234.50"), QStringLiteral("$ 1,234.50"));
    EXPECT_EQ(TotalText("USD", "987.60", "USD", "EUR", "1,234.50"), QStringLiteral("USD 987.60  (EUR 1,234.50)"));
}

TEST(ReceiptTextsTest, TitlesAndStoredMethodCaptions)
{
    EXPECT_EQ(Title(Mode::Draft), QStringLiteral("Draft Receipt"));
    EXPECT_EQ(Title(Mode::Print), QStringLiteral("Payment Receipt"));
    EXPECT_EQ(Title(Mode::Duplicate), QStringLiteral("Duplicate Receipt"));
    // The index is the pay method's number; 4 and 7 have no caption. The loop bound has to match
    // the length of this array.
    const char *captions[] = {"Voucher", "Cash", "Check", "Credit Card", "", "CC Merchant", "Debit Card", ""};
    for (int method = 0; method < 8; ++method)
        EXPECT_EQ(PayMethodCaption(method), QLatin1String(captions[method])) << method;
}
