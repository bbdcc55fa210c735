#include "features/suppliers/client/tidewireprofiletrees.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

using namespace TidewireProfileTrees;

namespace {

TidewireRow row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    TidewireRow result;
    for (const auto &[column, value] : values)
        result.insert(QString::fromLatin1(column), value);
    return result;
}

QStringList texts(const QList<TidewireSelectionNode> &nodes)
{
    QStringList result;
    for (const TidewireSelectionNode &node : nodes)
        result << node.Text;
    return result;
}

const TidewireSelectionNode *group(const QList<TidewireSelectionNode> &tree, const char *text)
{
    for (const TidewireSelectionNode &node : tree) {
        if (node.Text == QLatin1String(text))
            return &node;
    }
    return nullptr;
}

TidewireProfileRows seededProfile()
{
    TidewireProfileRows profile;
    profile.ProfileType = QStringLiteral("I");
    profile.Communications = {
        row({{"COMMTYPE_LINKNO", 2}, {"COMMVALUE", "555-0101"}, {"DESCRIPTION", "Home"}, {"ISPRIMARY", "N"}}),
        row({{"COMMTYPE_LINKNO", 2}, {"COMMVALUE", "555-0102"}, {"DESCRIPTION", "Cell"}, {"ISPRIMARY", "Y"}}),
        row({{"COMMTYPE_LINKNO", 3}, {"COMMVALUE", "ada@example.com"}, {"DESCRIPTION", "Email"}}),
        row({{"COMMTYPE_LINKNO", 2}, {"COMMVALUE", ""}, {"DESCRIPTION", "Work"}})};
    profile.Addresses = {{row({{"ADDRESS1", "1 Pier Rd"}, {"CITY", "Palm Bay"}, {"STATE", "FL"}, {"ZIP", "32905"}}), {2}}};
    profile.Cards = {row({{"CCNO", 71}, {"CARDTYPE_LINKNO", 0}, {"CARDCODE", "VI"}, {"CCNUMBER", "411111XXXXXX1111"},
                          {"EXPDATE", QDate(2029, 4, 30)}, {"NAMEONACCT", "Ada Hale"}}),
                     row({{"CCNO", 72}, {"CARDTYPE_LINKNO", 0}, {"CARDCODE", "MC"}, {"CCNUMBER", "XXXX4444"},
                          {"EXPDATE", QDate(2028, 1, 31)}}),
                     row({{"CCNO", 73}, {"CARDTYPE_LINKNO", 1}, {"CARDCODE", "AA"}, {"CCNUMBER", "11223"}}),
                     row({{"CCNO", 74}, {"CARDTYPE_LINKNO", 1}, {"CARDCODE", "DL"}, {"CCNUMBER", "44556"}})};
    TidewireTravelerRows ada{row({{"PASSENGERNO", 11}, {"NAME", "Hale/Ada"}, {"FIRSTNAME", "Ada"}, {"LASTNAME", "Hale"},
                                  {"COURTESYTITLE", "Mrs."}, {"RELATIONSHIP", "Primary"}, {"BIRTHMDYYEAR", 1990},
                                  {"BIRTHMDYMONTH", 5}, {"BIRTHMDYDAY", 12}, {"CITIZENSHIP", "US"},
                                  {"PASSPORTNO", "P123"}, {"ORIGINCOUNTRY", "US"},
                                  {"PASSPORTEXPIRE", QDate(2031, 2, 3)}, {"AIRCLASS", 7}, {"SMOKING", "N"},
                                  {"CRUISEDINING", "Late"}}),
                             {row({{"COMMTYPE_LINKNO", 3}, {"COMMVALUE", "ada@work.example"}, {"DESCRIPTION", "Work"}})},
                             {row({{"CCNO", 81}, {"CARDTYPE_LINKNO", 2}, {"CARDCODE", "HH"}, {"CCNUMBER", "H77"}})}};
    TidewireTravelerRows ben{row({{"PASSENGERNO", 12}, {"NAME", "Hale/Ben"}, {"RELATIONSHIP", "Husband"},
                                  {"BIRTHMDYYEAR", 2026}, {"BIRTHMDYMONTH", 6}, {"BIRTHMDYDAY", 1}}),
                             {},
                             {}};
    TidewireTravelerRows cy{row({{"PASSENGERNO", 13}, {"NAME", "Hale/Cy"}}), {}, {}};
    profile.Travelers = {ada, ben, cy};
    return profile;
}

} // namespace

TEST(TidewireProfileTrees, ProfileTreeListsPrimaryPhoneFirstParsesTheBillToTextAndCodesFailingCards)
{
    const QString billTo = QStringLiteral("Ada Hale\n12 Harbour St\nPalm Bay, New York 32905\nUSA");
    const QList<TidewireSelectionNode> tree = ProfileTree(seededProfile(), billTo, {}, false);
    EXPECT_EQ(texts(tree), (QStringList{"Phone", "E-mail", "Bill To Address", "Additional Addresses", "Credit Card",
                                        "Frequent Flyer"}));
    EXPECT_EQ(texts(group(tree, "Phone")->Children), (QStringList{"Cell 555-0102", "Home 555-0101"}));
    EXPECT_EQ(group(tree, "Phone")->Children.first().Data.toString(), QStringLiteral("Cell"));

    const TidewireSelectionNode *bill = group(tree, "Bill To Address");
    ASSERT_EQ(bill->Children.size(), 2);
    const auto parsed = bill->Children.first().Data.value<TidewireRequests::AddrInfo>();
    EXPECT_EQ(parsed.Address1, QStringLiteral("12 Harbour St"));
    EXPECT_EQ(parsed.City, QStringLiteral("Palm Bay"));
    EXPECT_EQ(parsed.State, QStringLiteral("New York"));
    EXPECT_EQ(parsed.Zip, QStringLiteral("32905"));
    EXPECT_EQ(parsed.Country, QStringLiteral("USA"));
    EXPECT_EQ(bill->Children.at(1).Text, QStringLiteral("1 Pier Rd Palm Bay FL 32905 "));
    // The only address is a bill-to address: its group of additional addresses stays empty.
    EXPECT_TRUE(group(tree, "Additional Addresses")->Children.isEmpty());

    const QList<TidewireSelectionNode> &cards = group(tree, "Credit Card")->Children;
    EXPECT_EQ(texts(cards), (QStringList{"411111XXXXXX1111 04/29", "MC XXXX4444 01/28"}));
    ASSERT_TRUE(cards.first().Card.has_value());
    EXPECT_TRUE(cards.first().Card->CCNum.isEmpty());
    EXPECT_EQ(cards.first().Card->CCNo, 71);
    EXPECT_EQ(cards.first().Card->FullInfoSum, cards.first().Card->MaskInfoSum);
    EXPECT_EQ(texts(group(tree, "Frequent Flyer")->Children), (QStringList{"AA 11223", "DL 44556"}));

    const QList<TidewireSelectionNode> masked = ProfileTree(seededProfile(), {}, {}, true);
    EXPECT_EQ(group(masked, "Credit Card"), nullptr);
    EXPECT_NE(group(masked, "Frequent Flyer"), nullptr);
}

TEST(TidewireProfileTrees, TravelerLinesShowAgeCitizenshipPassportsCardsAndPreferences)
{
    const QList<TidewireSelectionNode> tree =
        TravelerTree(seededProfile(), {}, false, 0, false, QDate(2026, 12, 20));
    ASSERT_EQ(texts(tree), (QStringList{"Hale/Ada", "Hale/Ben", "Hale/Cy"}));
    EXPECT_EQ(texts(tree.first().Children),
              (QStringList{"Age 36 (05/12/1990)", "Citizenship US", "Passport", "E-mail", "Hotel Program",
                           "Air Preferences ()", "Cruise Preferences (Late)", "Smoking Preferences (Non-Smoking)"}));
    EXPECT_EQ(tree.first().Children.at(2).Children.first().Text, QStringLiteral("P123 US Expire Date: 02/03/2031"));
    const auto ada = tree.first().Data.value<TidewireRequests::PassengerInfo>();
    EXPECT_EQ(ada.Title, QStringLiteral("MRS"));
    EXPECT_TRUE(ada.ProfilePass);
    // Born less than a year ago counts as 1; without a birth date there is no age line.
    EXPECT_EQ(tree.at(1).Children.first().Text, QStringLiteral("Age 1 (06/01/2026)"));
    EXPECT_TRUE(tree.at(2).Children.isEmpty());
    for (const TidewireSelectionNode &traveler : tree)
        EXPECT_FALSE(traveler.Checked);
}

TEST(TidewireProfileTrees, ReservationPassengersComeFirstAndTickedUnlessSendingTheItinerary)
{
    TidewireResPassenger ben{QStringLiteral("Hale/Ben"), {}};
    ben.Names.ResPassNo = 12;
    TidewireResPassenger guest{QStringLiteral("Ray/Guest"), {}};
    guest.Names.Name = QStringLiteral("Ray/Guest");
    TidewireResPassenger ada{QStringLiteral("hale/ada "), {}};
    const QList<TidewireResPassenger> list = {ben, guest, ada};

    const QList<TidewireSelectionNode> booking = TravelerTree(seededProfile(), list, false, 2, false, QDate(2026, 12, 20));
    EXPECT_EQ(texts(booking), (QStringList{"Hale/Ada", "Hale/Ben", "Ray/Guest"}));
    for (const TidewireSelectionNode &traveler : booking)
        EXPECT_TRUE(traveler.Checked) << traveler.Text.toStdString();
    EXPECT_TRUE(booking.first().Children.first().Checked);
    EXPECT_TRUE(booking.at(2).Children.isEmpty());

    const QList<TidewireSelectionNode> itinerary = TravelerTree(seededProfile(), list, true, 0, false, QDate(2026, 12, 20));
    EXPECT_EQ(texts(itinerary), (QStringList{"Hale/Ben", "Ray/Guest", "Hale/Ada"}));
    EXPECT_FALSE(itinerary.at(0).Checked);
    EXPECT_TRUE(itinerary.at(1).Checked);
    EXPECT_FALSE(itinerary.at(2).Checked);
}

TEST(TidewireProfileTrees, AFullNumberFromTheServerFillsTheCardAndItsFullLine)
{
    TidewireSelectionNode card = CardNode(row({{"CCNO", 71}, {"CARDTYPE_LINKNO", 0}, {"CARDCODE", "VI"},
                                               {"CCNUMBER", "411111XXXXXX1111"}, {"EXPDATE", QDate(2029, 4, 30)}}));
    RevealCardNumber(*card.Card, QStringLiteral("4111111111111111"));
    EXPECT_EQ(card.Card->CCNum, QStringLiteral("4111111111111111"));
    EXPECT_EQ(card.Card->FullInfoSum, QStringLiteral("VI 4111111111111111 04/29"));
    EXPECT_EQ(card.Card->MaskInfoSum, QStringLiteral("411111XXXXXX1111 04/29"));
}

TEST(TidewireProfileTrees, TheReservationsPassengersAndItineraryLinesComeFromTheResCardRows)
{
    const QList<TidewireRow> rows = {
        row({{"RESCARDPASSENGERNO", 501}, {"PASSENGER_LINKNO", 11}, {"PASSNAME", "Hale/Ada"}, {"PASSFIRSTNAME", "Ada"},
             {"PASSLASTNAME", "Hale"}, {"PRIMARYPASSENGER", "N"}}),
        row({{"RESCARDPASSENGERNO", 502}, {"PASSENGER_LINKNO", QVariant()}, {"PASSNAME", "Ray/Guest"},
             {"PRIMARYPASSENGER", "Y"}}),
        row({{"RESCARDPASSENGERNO", 503}, {"PASSNAME", "Not/Listed"}})};
    int primary = -1;
    const QList<TidewireResPassenger> passengers =
        ReservationPassengers(rows, {{QStringLiteral("Ray/Guest"), 502}, {QStringLiteral("Hale/Ada"), 501}}, primary);
    ASSERT_EQ(passengers.size(), 2);
    EXPECT_EQ(passengers.at(0).Names.ResPassNo, 11);
    EXPECT_EQ(passengers.at(1).Names.ResPassNo, 0);
    EXPECT_EQ(passengers.at(1).Text, QStringLiteral("Ray/Guest"));
    EXPECT_EQ(primary, 1);

    const QList<TidewireSelectionNode> lines = ItineraryNodes(
        {row({{"RESERVATIONNO", 71}, {"RESCONFSTATUS_LINKNO", 2}, {"TRAVELCATEGORY_LINKNO", 4},
              {"STARTDATE", QDateTime(QDate(2027, 3, 4), QTime(0, 0))}, {"VENDORNAME", "Sea Line"}}),
         row({{"RESERVATIONNO", 72}, {"RESCONFSTATUS_LINKNO", 1}, {"TRAVELCATEGORY_LINKNO", 1},
              {"VENDORNAME", "Sky Air"}})});
    EXPECT_EQ(texts(lines), (QStringList{"Booking Status: Confirmed, Type: Cruise, Reservation Start Date: 03/04/2027, "
                                         "Vendor: Sea Line",
                                         "Booking Status: Quoted, Type: Air, Vendor: Sky Air"}));
    EXPECT_EQ(lines.at(1).Data.toLongLong(), 72);
}

TEST(TidewireProfileTrees, ATravelerWhoseKeyPasses32BitsPairsWithHerProfileTravelerAndKeepsHerCards)
{
    // The key's low 32 bits are Ben's key: only the whole key pairs Ada with Ada.
    constexpr qint64 AdaKey = (qint64(1) << 32) + 12;
    TidewireProfileRows profile = seededProfile();
    profile.Travelers[0].Row.insert(QStringLiteral("PASSENGERNO"), AdaKey);
    int primary = -1;
    const QList<TidewireResPassenger> passengers = ReservationPassengers(
        {row({{"RESCARDPASSENGERNO", (qint64(1) << 32) + 501}, {"PASSENGER_LINKNO", AdaKey}, {"PASSNAME", "Hale/Ada"},
              {"PRIMARYPASSENGER", "Y"}})},
        {{QStringLiteral("Ada on the res card"), (qint64(1) << 32) + 501}}, primary);
    ASSERT_EQ(passengers.size(), 1);
    EXPECT_EQ(passengers.first().Names.ResPassNo, AdaKey);

    const QList<TidewireSelectionNode> tree =
        TravelerTree(profile, passengers, true, primary, false, QDate(2026, 12, 20));
    ASSERT_EQ(texts(tree), QStringList{"Hale/Ada"}) << "her profile traveler, neither Ben nor the res card's name";
    const TidewireSelectionNode *hotel = group(tree.first().Children, "Hotel Program");
    ASSERT_NE(hotel, nullptr);
    ASSERT_FALSE(hotel->Children.isEmpty());
    EXPECT_EQ(hotel->Children.first().Card->PassengerNo, AdaKey);
}
