#include "data/cardnumbers.h"

#include <gtest/gtest.h>

namespace {

const CardTypePrefixes VisaAndMaster = {{QStringLiteral("VI"), 41}, {QStringLiteral("MC"), 55}};

// The card type list is process-wide: every test leaves it unset.
class CardNumbers : public ::testing::Test
{
protected:
    void SetUp() override { ClearCardTypeList(); }
    void TearDown() override { ClearCardTypeList(); }
};

} // namespace

TEST_F(CardNumbers, extracts_digits_of_typed_number_and_of_any_text)
{
    struct Case
    {
        const char *name;
        QString text;
        QString cardDigits;
        QString allDigits;
    };
    const Case cases[] = {
        {"bare", "4111111111111111", "4111111111111111", "4111111111111111"},
        {"groups by blanks", "4111 1111 1111 1111", "4111111111111111", "4111111111111111"},
        {"groups by dashes", "4111-1111-1111-1111", "4111111111111111", "4111111111111111"},
        {"leading letters skipped", "Visa: 4111 1111", "41111111", "41111111"},
        {"letter ends the number", "4111 11x22 33", "411111", "4111112233"},
        {"slash ends the number", "4111111111111111/0525", "4111111111111111", "41111111111111110525"},
        {"no digit", "n/a", "", ""},
        {"empty", "", "", ""},
        {"other scripts' digits are not digits", QString::fromUtf8("41\u0661\u0662 11"), "41", "4111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractCardDigits(c.text), c.cardDigits);
        EXPECT_EQ(ExtractDigits(c.text), c.allDigits);
    }
}

TEST_F(CardNumbers, validates_by_luhn_length_and_zero_masked_middle)
{
    struct Case
    {
        const char *name;
        QString digits;
        bool plain;
        bool zeroMaskedAllowed;
    };
    const Case cases[] = {
        {"16-digit luhn", "4111111111111111", true, true},
        {"last digit raised", "4111111111111112", false, false},
        {"15-digit luhn", "378282246310005", true, true},
        {"11-digit luhn", "79927398713", true, true},
        {"10-digit luhn", "1234567897", true, true},
        {"10-digit failing luhn", "1234567890", false, false},
        {"9 digits never", "000000000", false, false},
        {"16 digits zeroed 7th to 12th", "4111110000001111", false, true},
        {"11 digits zeroed 7th", "41111000001", false, true},
        {"12th digit not zero", "4111110000011111", false, false},
        {"10 digits have no zero-masked form", "1234560000", false, false},
        {"empty", "", false, false},
        {"non-digits refused", "4111-1111-1111-1111", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidCardNumber(c.digits, false), c.plain);
        EXPECT_EQ(IsValidCardNumber(c.digits, true), c.zeroMaskedAllowed);
    }
}

TEST_F(CardNumbers, masks_typed_card_numbers)
{
    struct Case
    {
        const char *name;
        QString text;
        QString withTypes; // MaskCardNumber with VisaAndMaster
        QString noTypes; // MaskCardNumber with no list
        QString shortMask; // MaskCardNumberShort
    };
    const Case cases[] = {
        {"valid, typed prefix", "4111 1111 1111 1111", "VI 41-XXXX-1111", "41-XXXX-1111", "41-XXXX-1111"},
        {"second type", "5500-0000-0000-0004", "MC 55-XXXX-0004", "55-XXXX-0004", "55-XXXX-0004"},
        {"prefix not listed", "378282246310005", "37-XXXX-0005", "37-XXXX-0005", "37-XXXX-0005"},
        {"zero-masked counts as valid", "4111110000001111", "VI 41-XXXX-1111", "41-XXXX-1111", "41-XXXX-1111"},
        {"expiry after slash", "Visa 4111111111111111/0525", "VI 41-XXXX-1111", "41-XXXX-1111", "41-XXXX-1111"},
        {"fails luhn", "4111111111111112", "4111-XXXX", "4111-XXXX", "4111-XXXX"},
        {"five digits", "12345", "1234-XXXX", "1234-XXXX", "1234-XXXX"},
        {"four digits unchanged", "1234", "1234", "1234", "1234"},
        {"no digits unchanged", "cash", "cash", "cash", "cash"},
        {"already masked", "VI 41-XXXX-1111", "VI 41-XXXX-1111", "VI 41-XXXX-1111", "VI 41-XXXX-1111"},
        {"long mask kept", " XXXXXXXXXXXX1111", " XXXXXXXXXXXX1111", " XXXXXXXXXXXX1111", " XXXXXXXXXXXX1111"},
        {"empty", "", "", "", ""},
        // Only the first group is read as the card number here; the whole must not come back.
        {"dot separated valid", "4111.1111.1111.1111", "VI 41-XXXX-1111", "41-XXXX-1111", "41-XXXX-1111"},
        {"dot separated invalid", "4111.1111.1111.1112", "4111-XXXX", "4111-XXXX", "4111-XXXX"},
        {"short group and a date", "12/25", "12/25", "12/25", "12/25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskCardNumber(c.text, VisaAndMaster), c.withTypes);
        EXPECT_EQ(MaskCardNumber(c.text, {}), c.noTypes);
        EXPECT_EQ(MaskCardNumberShort(c.text), c.shortMask);
    }
}

TEST_F(CardNumbers, builds_short_and_long_typed_masks_from_digits)
{
    const QString forty = QString(36, u'1') + QStringLiteral("2345");
    struct Case
    {
        const char *name;
        QString digits;
        CardTypePrefixes types;
        QString shortMask;
        QString longMask;
    };
    const Case cases[] = {
        {"typed", "4111111111111111", VisaAndMaster, "VI 41-XXXX-1111", "VI XXXXXXXXXXXX1111"},
        {"untyped", "4111111111111111", {}, "41-XXXX-1111", " XXXXXXXXXXXX1111"},
        {"at most 32 X", forty, {}, "11-XXXX-2345", QLatin1Char(' ') + QString(32, u'X') + "2345"},
        {"four digits", "4111", VisaAndMaster, "VI 41-XXXX-4111", "VI 4111"},
        {"empty", "", VisaAndMaster, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskWithTypeShort(c.digits, c.types), c.shortMask);
        EXPECT_EQ(MaskWithTypeLong(c.digits, c.types), c.longMask);
    }
}

TEST_F(CardNumbers, masks_account_numbers_and_strips_expiry)
{
    struct Case
    {
        const char *name;
        QString text;
        bool isCC;
        QString masked;
    };
    const Case cases[] = {
        {"account with date", "123456789/0525", false, "XXXX-6789"},
        {"digits among letters", "AB-12-3456-78", false, "XXXX-5678"},
        {"fewer than four digits", "Acct 12", false, "XXXX-12"},
        {"no digits before slash", "ACCT/1234", false, "ACCT"},
        {"no digits at all", "cheque", false, "cheque"},
        {"already masked", "XXXX-6789", false, "XXXX-6789"},
        {"card", "4111111111111111/0525", true, "VI 41-XXXX-1111"},
        {"card failing luhn", "4111111111111112", true, "4111-XXXX"},
        {"empty", "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskAccountNumber(c.text, c.isCC, VisaAndMaster), c.masked);
    }

    EXPECT_EQ(StripAfterSlash("4111111111111111/0525"), "4111111111111111");
    EXPECT_EQ(StripAfterSlash("a/b/c"), "a");
    EXPECT_EQ(StripAfterSlash("/0525"), "");
    EXPECT_EQ(StripAfterSlash("no slash"), "no slash");
    EXPECT_EQ(StripAfterSlash("41-XXXX-1111/0525"), "41-XXXX-1111/0525");

    EXPECT_TRUE(IsMaskedCardNumber("VI 41-XXXX-1111"));
    EXPECT_FALSE(IsMaskedCardNumber("4111-XXXX"));
    EXPECT_FALSE(IsMaskedCardNumber("XXXX-6789"));
    EXPECT_FALSE(IsMaskedCardNumber("41-xxxx-1111"));
}

TEST_F(CardNumbers, process_list_replaces_callers_list_while_set)
{
    const QString visa = QStringLiteral("4111111111111111");
    EXPECT_FALSE(CardTypeList().has_value());

    SetCardTypeList({{QStringLiteral("AX"), 37}, {QStringLiteral("VS"), 41}});
    ASSERT_TRUE(CardTypeList().has_value());
    EXPECT_EQ(CardTypeList()->size(), 2);
    EXPECT_EQ(MaskCardNumber(visa, VisaAndMaster), "VS 41-XXXX-1111");
    EXPECT_EQ(MaskWithTypeLong(visa, {}), "VS XXXXXXXXXXXX1111");
    EXPECT_EQ(MaskAccountNumber("378282246310005", true, {}), "AX 37-XXXX-0005");

    // A list that is set but empty still replaces the caller's.
    SetCardTypeList({});
    EXPECT_EQ(MaskCardNumber(visa, VisaAndMaster), "41-XXXX-1111");

    ClearCardTypeList();
    EXPECT_FALSE(CardTypeList().has_value());
    EXPECT_EQ(MaskCardNumber(visa, VisaAndMaster), "VI 41-XXXX-1111");
}
