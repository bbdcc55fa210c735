/*
 * Checks the text helpers of an itinerary: captions by language, charged quantities, count
 * phrases, padding, amount cells and flight lengths. Each test calls the functions directly and
 * compares the results with literal texts, mostly from a table of cases. The only shared state is
 * the default locale, which the fixture fixes before each test.
 */
#include "features/documents/client/itinerarytexts.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace ItineraryTexts;

class ItineraryTextsTest : public ::testing::Test
{
protected:
    // Fixes the separators the expected texts rely on, as in "1,200" and "123.45", whatever the
    // machine's own settings are.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ItineraryTextsTest, captions_come_in_the_language_asked_and_english_otherwise)
{
    struct Case
    {
        Caption caption;
        int lang;
        // Trailing blanks, as in "Total Tax ", are part of the caption. Language 7 has no captions
        // of its own and gets the English one.
        const char *text;
    } cases[] = {{Caption::Base, 1, "Base"},          {Caption::Base, 3, "Tarifa"},
                 {Caption::PricingTax, 3, "Impuestos"}, {Caption::ItemizedTax, 3, "Impuesto"},
                 {Caption::TotalTax, 1, "Total Tax "},  {Caption::GrandTotal, 3, "Total "},
                 {Caption::Pricing, 2, "Tarif"},       {Caption::AmountDetails, 3, "Cantidad Detallada"},
                 {Caption::Reservation, 2, "R\u00e9servation"}, {Caption::Base, 7, "Base"}};
    for (const Case &c : cases)
        EXPECT_EQ(Text(c.caption, c.lang), QString::fromUtf8(c.text)) << c.lang << ' ' << c.text;
}

TEST_F(ItineraryTextsTest, the_charged_quantity_takes_its_caption_and_count_from_the_charge_code)
{
    struct Case
    {
        int chargedAs, category;
        const char *caption;
        // The two differ only for an unknown charge code, such as 0 or 7: the count is then 0, but
        // the selected quantity is 1.
        qint64 count, selected;
    } cases[] = {
        {1, 2, "No. of Nights", 3, 3}, {1, 5, "No. of Days", 3, 3},   {2, 1, "No. of Rooms", 2, 2},
        {2, 4, "No. of Policies", 2, 2}, {2, 9, "No. of Units: ", 2, 2}, {3, 1, "No. of Travelers", 4, 4},
        {0, 1, "", 0, 1},               {7, 1, "", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(QuantityCaption(c.chargedAs, c.category, 1), QString::fromLatin1(c.caption));
        // The code picks one of the three numbers: 1 takes the 3, 2 takes the 2 and 3 takes the 4.
        EXPECT_EQ(QuantityCount(c.chargedAs, 3, 2, 4), c.count);
        EXPECT_EQ(SelectQuantity(c.chargedAs, 3, 2, 4), c.selected);
    }
    // A count of 0 or none is charged once, never divided by.
    EXPECT_EQ(SelectQuantity(1, 0, 2, 4), 1);
    // Here the second argument decides between nights (1) and days (2); an unknown charge code
    // gives no caption at all.
    EXPECT_EQ(GroupedQuantityCaption(1, 1), QStringLiteral(" x No. of Nights"));
    EXPECT_EQ(GroupedQuantityCaption(1, 2), QStringLiteral(" x No. of Days"));
    EXPECT_EQ(GroupedQuantityCaption(5, 2), QString());
}

TEST_F(ItineraryTextsTest, count_phrases_pick_singular_or_plural_and_drop_zero_counts)
{
    // Each phrase ends with a full stop and a blank, and a negative count is dropped just like 0.
    EXPECT_EQ(CountPhrase(3, QStringLiteral("night"), QStringLiteral("nights")), QStringLiteral("3 nights. "));
    EXPECT_EQ(CountPhrase(1, QStringLiteral("room"), QStringLiteral("rooms")), QStringLiteral("1 room. "));
    EXPECT_EQ(CountPhrase(0, QStringLiteral("day"), QStringLiteral("days")), QString());
    EXPECT_EQ(CountPhrase(-2, QStringLiteral("day"), QStringLiteral("days")), QString());
}

TEST_F(ItineraryTextsTest, padding_fills_short_texts_and_leaves_long_ones)
{
    // True puts the blanks in front of the text, false behind it.
    EXPECT_EQ(PadText(QStringLiteral("ab"), 5, true), QStringLiteral("   ab"));
    EXPECT_EQ(PadText(QStringLiteral("ab"), 5, false), QStringLiteral("ab   "));
    EXPECT_EQ(PadText(QStringLiteral("abcdef"), 5, true), QStringLiteral("abcdef"));
    EXPECT_EQ(PadText(QString(), 100, false).size(), 56) << "at most 56 blanks are added";
    // A text that differs from the second argument is filled to 12 characters, an equal one to 14.
    // The last text already has 12 and stays as it is.
    EXPECT_EQ(PadTime(QStringLiteral("Monday"), QStringLiteral("Friday")), QStringLiteral("Monday      "));
    EXPECT_EQ(PadTime(QStringLiteral("Friday"), QStringLiteral("Friday")), QStringLiteral("Friday        "));
    EXPECT_EQ(PadTime(QStringLiteral("Wednesday 12"), QStringLiteral("Friday")), QStringLiteral("Wednesday 12"));
}

// Amounts and quantities come in hundredths: 12345 reads 123.45 and 150 reads 1.50, while a whole
// quantity such as 200 loses its decimals. The closing parenthesis of a negative amount takes the
// place of the trailing blank, so the digits stay aligned.
TEST_F(ItineraryTextsTest, itemized_cells_show_signs_quantities_and_totals)
{
    struct Case
    {
        QString text;
        const char *expected;
    } cases[] = {
        {SignedAmount(12345), "   123.45 "},  {SignedAmount(-5000), "   (50.00)"}, {SignedAmount(0), "     0.00 "},
        {TotalAmount(-5000), "   -50.00 "},  {QuantityCell(150), "x 1.50"},      {QuantityCell(200), "x 2"},
        {QuantityCell(120000), "x 1,200"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
}

// A part that is zero is left out, so "01:00" gives only the hour. Without a colon, or with
// anything but digits in either part, the phrase is empty.
TEST_F(ItineraryTextsTest, flight_lengths_read_as_hours_and_minutes)
{
    struct Case
    {
        const char *length;
        const char *phrase;
    } cases[] = {{"02:05", "2 hours and 5 minutes"}, {"01:00", "1 hour"}, {"00:45", "45 minutes"},
                 {"00:00", ""},                      {":", ""},           {"", ""},
                 {"01:30", "1 hour and 30 minutes"}, {"ab:cd", ""},       {"1x:30", ""},
                 {"02:y5", ""},                      {"0230", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(DurationPhrase(QString::fromLatin1(c.length)), QString::fromLatin1(c.phrase)) << c.length;
}
