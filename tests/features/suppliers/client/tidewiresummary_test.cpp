#include "features/suppliers/client/tidewiresummary.h"

#include <QDateTime>
#include <QStringList>

#include <gmock/gmock.h>

using TidewireRequests::CCInfo;

namespace {

TidewireSelectionNode node(const char *text, bool checked, QList<TidewireSelectionNode> children = {})
{
    return {QLatin1String(text), checked, {}, {}, std::move(children)};
}

TidewireSelectionNode card(const char *text, const char *holder, const char *full)
{
    CCInfo info;
    info.CCHolder = QLatin1String(holder);
    info.MaskInfoSum = QLatin1String(text);
    info.FullInfoSum = QLatin1String(full);
    return {QLatin1String(text), true, {}, info, {}};
}

QStringList texts(const QList<TidewireSummaryLine> &lines)
{
    QStringList result;
    for (const TidewireSummaryLine &line : lines)
        result << line.Text;
    return result;
}

} // namespace

TEST(TidewireSummary, TickedLinesAreListedSectionBySection)
{
    TidewireSelectionTrees trees;
    trees.Profile = {node("Phone", true, {node("Home 555-0101", true), node("Work 555-0102", false)}),
                     node("Credit Card", true, {card("VI ************1111 12/29", "ADA HALE", "VI 4111111111111111 12/29")}),
                     // The group is not ticked: its line takes the group ticked before it.
                     node("Frequent Flyer", false, {card("AA 991 ", "ADA HALE", "AA 991")})};
    trees.Passengers = {node("Ada Hale", true,
                             {node("Age 34 (05/12/1990)", true), node("Citizenship US", true),
                              node("Passport", true, {node("P123 US", true)}),
                              node("Frequent Flyer", true, {card("DL 77", "ADA HALE", "DL 77")}),
                              node("Air Preferences (Aisle)", false)})};
    trees.Branch = TidewireSummary::BranchNodes(QStringLiteral("555-0199"), QStringLiteral("555-0198"));
    trees.Branch.front().Checked = true;
    trees.Rescard = TidewireSummary::RescardNodes(QStringLiteral("Blue Sky"), QStringLiteral("West"), {}, {});
    trees.Rescard.front().Checked = true;
    trees.Reservation = {node("PROMOID SPRING25", true), node("Booking Status: Confirmed, Type: Cruise", true)};
    TidewireTripSummary trip;
    trip.Destination = QStringLiteral("Nassau");
    trip.TripCost = QStringLiteral("345.00");
    trip.TripCostCents = 34500;
    bool fullCardShown = false;
    const QList<TidewireSummaryLine> lines = TidewireSummary::BuildSelectionSummary(trees, fullCardShown, &trip);
    EXPECT_THAT(texts(lines),
                testing::ElementsAre("---------------Profile----------------------", "Phone: Home 555-0101",
                                     "Credit Card: VI ************1111 12/29 ADA HALE",
                                     "Credit Card: AA 991  ADA HALE",
                                     "---------------Travelers-------------------", "Ada Hale", "   Age:  34 ",
                                     "   Birth Date: 05/12/1990", "   Citizenship US", "   Passport: P123 US",
                                     "   Frequent Flyer: DL 77 ADA HALE",
                                     "---------------Branch------------------------", "Phone: 555-0199",
                                     "---------------Res Card----------------------", "Group: Blue Sky",
                                     "---------------Reservation----------------------", "PROMOID: SPRING25",
                                     "Booking Status: Confirmed, Type: Cruise",
                                     "------------Trip Information------------", "Destination: Nassau",
                                     "Trip Cost: 345.00"));
    EXPECT_TRUE(fullCardShown);
    ASSERT_TRUE(lines.at(2).Card.has_value());
    EXPECT_EQ(lines.at(2).Card->CCHolder, QStringLiteral("ADA HALE"));
}

TEST(TidewireSummary, EverySectionHasItsHeaderAndAMaskedCardShowsNoFullNumber)
{
    TidewireSelectionTrees trees;
    trees.Profile = {node("Credit Card", true, {card("VI ************1111", "ADA", "VI ************1111")})};
    bool fullCardShown = true;
    const QStringList lines = texts(TidewireSummary::BuildSelectionSummary(trees, fullCardShown));
    EXPECT_FALSE(fullCardShown);
    EXPECT_THAT(lines, testing::ElementsAre("---------------Profile----------------------",
                                            "Credit Card: VI ************1111 ADA",
                                            "---------------Travelers-------------------",
                                            "---------------Branch------------------------",
                                            "---------------Res Card----------------------",
                                            "---------------Reservation----------------------"));
}

TEST(TidewireSummary, CheckedTripLinesFeedThePostBuilders)
{
    const QDateTime start(QDate(2027, 3, 4), QTime());
    QList<TidewireSelectionNode> nodes = TidewireSummary::RescardNodes({}, QStringLiteral("West"), start, {});
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes.at(0).Text, QStringLiteral("Region West"));
    EXPECT_TRUE(nodes.at(1).Text.startsWith(QLatin1String("Trip Start Date ")));
    nodes[1].Checked = true;
    const QList<TidewireCheckedNode> checked = TidewireSummary::CheckedNodes(nodes);
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.front().Data.toDateTime(), start);
}
