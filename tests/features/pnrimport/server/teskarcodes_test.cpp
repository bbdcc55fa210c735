/*
 * Pins the texts and categories that TeskarCodes gives for booking codes, by calling its functions
 * with literal codes and comparing the answers. The functions need no set-up; the room and car
 * ones write into a TPnrProvider handed to them.
 */
#include "features/pnrimport/server/teskarcodes.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <gtest/gtest.h>

TEST(TeskarCodes, status_captions_are_tested_in_order_and_descriptions_kept_as_written)
{
    // ZZ and the empty code show the fallback: an unlisted status reads as Quoted, while the
    // description of ZZ below stays empty.
    const std::pair<const char *, const char *> captions[] = {
        {"HK", "Confirmed"}, {"NO", "Confirmed"}, {"NS", "Confirmed"}, {"XK", "Cancelled"}, {"LL", "Quoted"},
        {"NN", "Quoted"},    {"HL", "Waitlist"},  {"ZZ", "Quoted"},    {"", "Quoted"},
    };
    for (const auto &[code, caption] : captions)
        EXPECT_EQ(TeskarCodes::StatusText(QLatin1String(code)), QLatin1String(caption)) << code;
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("ZZ")), QString());
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("NS")),
              QStringLiteral("No show. Airline use only. No further action required. "));
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("HX")),
              QStringLiteral("Was Holding Confirm/now cancelled. Indicates a segmet was cancelled through the carrier "
                             "or associate.  Cancel this segment."));
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("GO")),
              QStringLiteral("\"Option\" booking merged from host system for a SEA or TOR segment. "));
}

TEST(TeskarCodes, passenger_types_seats_and_cabins)
{
    // The empty code and C05 count as Infant here, whereas PassengerTypeText in TeskarXmlValues
    // makes them Adult and Child, so the two cannot replace each other.
    for (const char *code : {"INF", "C05", ""})
        EXPECT_EQ(TeskarCodes::PassengerTypeCaption(QLatin1String(code)), QStringLiteral("Infant")) << code;
    EXPECT_EQ(TeskarCodes::PassengerTypeCaption(QStringLiteral("NEG")), QStringLiteral("Adult"));
    EXPECT_EQ(TeskarCodes::PassengerTypeCaption(QStringLiteral("CNN")), QStringLiteral("Child"));
    // A letter's meaning hangs on its place: the A that opens AW is an aisle, the A that ends NWA
    // adds nothing.
    EXPECT_EQ(TeskarCodes::SeatText(QStringLiteral("NWA")), QStringLiteral("Non-smoking. Window."));
    EXPECT_EQ(TeskarCodes::SeatText(QStringLiteral("AW")), QStringLiteral("Aisle. Window."));
    EXPECT_EQ(TeskarCodes::CabinClass(QStringLiteral("J")), QStringLiteral("Business Class"));
    EXPECT_EQ(TeskarCodes::CabinClass(QStringLiteral("P")), QStringLiteral("First Class"));
    EXPECT_EQ(TeskarCodes::CabinClass(QString()), QString());
    EXPECT_EQ(TeskarCodes::MealText(QStringLiteral("K")), QStringLiteral("Continental breakfast"));
}

TEST(TeskarCodes, room_and_car_codes_set_category_and_description)
{
    struct Case
    {
        bool car;
        const char *code;
        const char *category;
        const char *description;
    };
    // "kept" marks a field the call leaves alone. For a room the first letter sets the category
    // and the next two the description: C2Q gives Standard and two queen beds, and A alone touches
    // no description. For a car the second letter sets the category and the others the
    // description, so ECAR is Economy, with 2- or 4-door from its C.
    const Case cases[] = {
        {false, "A", "Deluxe", "kept"},
        {false, "A1K", "Deluxe", "One king bed"},
        {false, "C2Q", "Standard", "Two queen beds"},
        {false, "B1S", "Superior", "One suite"},
        {true, "ECAR", "2- or 4-door", "Economy. Automatic transmission. With air conditioning."},
        {true, "XXAR", "Special", "Special. Automatic transmission. With air conditioning."},
        {true, "", "kept", "kept"},
    };
    for (const Case &c : cases) {
        TPnrProvider provider;
        provider.Category = QStringLiteral("kept");
        provider.Description = QStringLiteral("kept");
        if (c.car)
            TeskarCodes::SetCarType(QLatin1String(c.code), provider);
        else
            TeskarCodes::SetRoomType(QLatin1String(c.code), provider);
        EXPECT_EQ(provider.Category, QLatin1String(c.category)) << c.code;
        EXPECT_EQ(provider.Description, QLatin1String(c.description)) << c.code;
    }
}

TEST(TeskarCodes, the_first_title_ending_the_name_is_stripped)
{
    // A title counts with the blank before it and at the end of the name: in JOHN MR it starts at
    // 4 and 4 + 3 is the length, 7, while MR JOHN has no blank before MR.
    EXPECT_EQ(TeskarCodes::StripNameTitle(QStringLiteral("JOHN MRS")), QStringLiteral("JOHN"));
    EXPECT_EQ(TeskarCodes::StripNameTitle(QStringLiteral("JOHN MR")), QStringLiteral("JOHN"));
    EXPECT_EQ(TeskarCodes::StripNameTitle(QStringLiteral("MR JOHN")), QStringLiteral("MR JOHN"));
    // " MR" occurs first inside " MRS MR", not at the end, so nothing is removed.
    EXPECT_EQ(TeskarCodes::StripNameTitle(QStringLiteral("ANN MRS MR")), QStringLiteral("ANN MRS MR"));
}
