/*
 * Checks the mappings from codes to display texts and list positions, mostly as tables of input
 * and expected output. A code without an entry gives an empty text, the text passed in by the
 * caller, or -1 for a position, depending on the function. The expected texts are English and so
 * rely on no translation lookup being set. The one test that installs a lookup clears it again
 * before it ends.
 */
#include "util/displaytexts.h"

#include "util/lookupstring.h"

#include <gtest/gtest.h>

namespace {

struct IntTextCase
{
    int code;
    const char *text;
};

} // namespace

TEST(DisplayActivity, maps_codes_to_letters_and_texts)
{
    // The rows with 3 and -1 lie just outside the known codes on either side.
    const IntTextCase letters[] = {{0, "R"}, {1, "N"}, {2, "M"}, {3, ""}, {-1, ""}};
    for (const IntTextCase &c : letters) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Display_Activity::ActivityTypeLetter(c.code), c.text);
    }
    const IntTextCase priorities[] = {{0, "High"}, {1, "Medium"}, {2, "Low"}, {3, ""}, {-1, ""}};
    for (const IntTextCase &c : priorities) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Display_Activity::PriorityText(c.code), c.text);
    }
    EXPECT_EQ(Display_Activity::BoolToYN(true), "Y");
    EXPECT_EQ(Display_Activity::BoolToYN(false), "N");
}

TEST(DisplayActivity, yes_no_text_reads_the_text_as_a_number)
{
    // Only "0" and "1" have a text. The letter "Y" that BoolToYN returns gives an empty text here,
    // so the two functions cannot be chained.
    const struct
    {
        const char *value;
        const char *text;
    } cases[] = {{"0", "No"}, {"1", "Yes"}, {"2", ""}, {"-1", ""}, {"Y", ""}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Display_Activity::YesNoText(c.value), c.text);
    }
}

TEST(DisplayCardtype, list_positions_and_card_types_map_both_ways)
{
    // Position and card type agree up to 3 and then part: position 4 is type 5, position 5 is type
    // 4 and position 6 is type 7. Checking each pair in both directions keeps the two functions
    // inverse to each other.
    const struct
    {
        int index;
        int cardType;
    } pairs[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 4}, {6, 7}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.index);
        EXPECT_EQ(Display_Cardtype::CardTypeFromIndex(p.index), p.cardType);
        EXPECT_EQ(Display_Cardtype::CardTypeToIndex(p.cardType), p.index);
    }
    // Type 6 falls in the gap between the listed types 5 and 7 and has no position.
    EXPECT_EQ(Display_Cardtype::CardTypeToIndex(6), -1);
    EXPECT_EQ(Display_Cardtype::CardTypeToIndex(8), -1);
    EXPECT_EQ(Display_Cardtype::CardTypeFromIndex(7), -1);
    EXPECT_EQ(Display_Cardtype::CardTypeFromIndex(-1), -1);
}

TEST(DisplayCommunication, names_types_and_social_media_kinds)
{
    // For type 5 the second number picks the network. Kinds 0 and 5 lie just outside its range of
    // 1 to 4, as types 0 and 6 do for the types.
    const struct
    {
        int type;
        int kind;
        const char *text;
    } cases[] = {
        {1, 0, "FAX"},       {2, 0, "Phone"},    {3, 0, "E-mail"},    {4, 0, "Web Site"},
        {5, 1, "Facebook"},  {5, 2, "Twitter"},  {5, 3, "LinkedIn"},  {5, 4, "Google+"},
        {5, 0, ""},          {5, 5, ""},         {0, 0, ""},          {6, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 kind %2").arg(c.type).arg(c.kind).toStdString());
        EXPECT_EQ(Display_Communication::CommunicationTypeText(c.type, c.kind), c.text);
    }
}

TEST(DisplayRescardreservation, first_payment_fields_are_named_as_deposit_fields)
{
    // The caption is more than a changed prefix: PAY1PAYMETHOD_LINKNO turns into DEPOSITFOP. A
    // field of the second payment passes through unchanged.
    EXPECT_EQ(Display_Rescardreservation::DepositFieldCaption("PAY1TAMT"), "DEPOSITAMT");
    EXPECT_EQ(Display_Rescardreservation::DepositFieldCaption("PAY1PAYMETHOD_LINKNO"), "DEPOSITFOP");
    EXPECT_EQ(Display_Rescardreservation::DepositFieldCaption("PAY1CHECKCCNO"), "DEPOSITCHECKCCNO");
    EXPECT_EQ(Display_Rescardreservation::DepositFieldCaption("PAY2TAMT"), "PAY2TAMT");
}

TEST(DisplayRescardreservation, status_and_payment_texts_keep_the_callers_text_for_an_unknown_code)
{
    EXPECT_EQ(Display_Rescardreservation::BookingStatusText(2), "Confirmed");
    EXPECT_EQ(Display_Rescardreservation::BookingStatusText(9, "9"), "9");
    // Methods 4 and 7 are known but have an empty text, so the caller's "shown" must not replace
    // it. Only 8, which has no entry, falls back to the caller's text.
    const struct
    {
        int method;
        const char *text;
    } payments[] = {{0, "Voucher"}, {1, "Cash"}, {2, "Check"}, {3, "Credit Card"}, {4, ""},
                    {5, "CC Merchant"}, {6, "Debit Card"}, {7, ""}, {8, "shown"}};
    for (const auto &c : payments)
        EXPECT_EQ(Display_Rescardreservation::FormOfPaymentText(c.method, "shown"), c.text) << c.method;
}

TEST(DisplayInvoice, pay_status_keeps_the_callers_text_for_an_unknown_status)
{
    EXPECT_EQ(Display_Invoice::PayStatusText("C"), "Closed");
    EXPECT_EQ(Display_Invoice::PayStatusText("O"), "Open");
    EXPECT_EQ(Display_Invoice::PayStatusText("V"), "Voided");
    EXPECT_EQ(Display_Invoice::PayStatusText("N"), "N/A");
    EXPECT_EQ(Display_Invoice::PayStatusText("X"), "");
    EXPECT_EQ(Display_Invoice::PayStatusText("X", "previous"), "previous");
    // Status letters are case-sensitive, so "c" counts as unknown.
    EXPECT_EQ(Display_Invoice::PayStatusText("c", "previous"), "previous");

    // Returning def for other keys leaves their texts as they were. PayStatusText has to ask the
    // lookup on each call, since the same "O" gave "Open" above.
    SetTranslationLookup([](const QString &key, const QString &def) {
        return key == "TEXT_OPEN" ? QStringLiteral("Offen") : def;
    });
    EXPECT_EQ(Display_Invoice::PayStatusText("O"), "Offen");
    // The lookup would outlive this test and change the texts expected elsewhere. A failed EXPECT
    // does not leave the test, so this line is still reached.
    SetTranslationLookup({});
}

TEST(DisplayInvoice, names_invoice_types)
{
    // These letters are separate from the pay status letters: "O" is Spoiled here and Open there.
    const struct
    {
        const char *type;
        const char *text;
    } cases[] = {{"A", "Adjustment"}, {"O", "Spoiled"}, {"R", "Refund"}, {"S", "Sale"},
                 {"V", "Voucher"},    {"X", ""},        {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Display_Invoice::InvoiceTypeText(c.type), c.text);
    }
}

TEST(DisplayTravelcategory, categories_map_to_texts_and_list_positions)
{
    // The category lists are ordered Air, Hotel, Car, Cruise, Insurance,
    // Miscellaneous, Rail, Tour, Service Fee, Transportation.
    const struct
    {
        int category;
        int index;
        const char *text;
    } cases[] = {
        {1, 0, "Air"},  {2, 1, "Hotel"}, {3, 2, "Car"},            {4, 3, "Cruise"},
        {5, 7, "Tour"}, {6, 6, "Rail"},  {7, 9, "Transportation"}, {8, 4, "Insurance"},
        {9, 8, "Service Fee"},           {10, 5, "Miscellaneous"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Display_Travelcategory::TravelCategoryText(c.category), c.text);
        EXPECT_EQ(Display_Travelcategory::TravelCategoryToIndex(c.category), c.index);
        EXPECT_EQ(Display_Travelcategory::TravelCategoryFromIndex(c.index), c.category);
    }
    // Positions are checked apart from this loop because 0 is no category but is a position, that
    // of Air.
    for (const int outside : {0, 11, -1}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(Display_Travelcategory::TravelCategoryText(outside), "");
        EXPECT_EQ(Display_Travelcategory::TravelCategoryToIndex(outside), -1);
    }
    // Position 10 is one past the last, although 10 is a category.
    EXPECT_EQ(Display_Travelcategory::TravelCategoryFromIndex(10), -1);
    EXPECT_EQ(Display_Travelcategory::TravelCategoryFromIndex(-1), -1);
}
