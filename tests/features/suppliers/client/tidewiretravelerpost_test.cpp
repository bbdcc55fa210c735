/*
 * Checks the query text that TidewireTravelerPost::Build makes from a list of ticked travelers, by
 * filling short templates and comparing the whole result. The helpers build the tree it reads: a
 * traveler node carries a PassengerInfo, and under it hang ticked lines headed "Passport",
 * "E-mail" or "Hotel Program" with the details as their children. Build also writes to the profile
 * passed in, so each call here gets its own TProfileInfo.
 */
#include "features/suppliers/client/tidewiretravelerpost.h"

#include "features/suppliers/client/tidewireprofiletrees.h"

#include <gtest/gtest.h>

using namespace TidewireRequests;

namespace {

TidewireSelectionNode tickedLine(const char *text, QVariant data = {}, QList<TidewireSelectionNode> children = {})
{
    return {QLatin1String(text), true, std::move(data), {}, std::move(children)};
}

TidewireSelectionNode programCard(const char *number)
{
    TidewireSelectionNode node = tickedLine(number);
    CCInfo card;
    card.CCType = QStringLiteral("HH");
    card.CCNum = QLatin1String(number);
    node.Card = card;
    return node;
}

TidewireSelectionNode passenger(const char *last, const char *first, const char *relationship,
                                QList<TidewireSelectionNode> lines)
{
    PassengerInfo info;
    info.LastName = QLatin1String(last);
    info.FirstName = QLatin1String(first);
    info.Relationship = QLatin1String(relationship);
    // Only the relationship "Primary" sets this mark; in the expected text that traveler's rel
    // stays empty, while "Wife" is written out.
    info.ProfilePass = info.Relationship == QLatin1String("Primary");
    return tickedLine(first, QVariant::fromValue(info), std::move(lines));
}

} // namespace

TEST(TidewireTravelerPost, TravelersGetTheirBlocksProgramsAndTheFirstTheProfileContacts)
{
    TBaseTWObject templates;
    templates.Passenger = QStringLiteral("&p{TPaxNo}={TPaxName}&n2={TPaxNo2}&rel={TPaxRelation}&ph={TPaxPhone}"
                                         "&em={TPaxEmail}&pp={TPaxPassportExpireYYYYMMDD}&age={TPaxAge}&cc={TPAXCCNumber}");
    templates.HotelProgram = QStringLiteral("&hp{THPPaxNo}={THPCardNum}");
    PassportInfo passport;
    passport.PassportNo = QStringLiteral("P1");
    passport.ExpireDate = QDateTime(QDate(2027, 12, 31), QTime(0, 0));
    const QList<TidewireSelectionNode> travelers = {
        passenger("de la Cruz", "Ana", "Primary",
                  {tickedLine("Age 30 (01/02/1996)"),
                   tickedLine("Passport", {}, {tickedLine("P1", QVariant::fromValue(passport))}),
                   tickedLine("E-mail", {}, {tickedLine("ana@x.example", QStringLiteral("Home"))}),
                   tickedLine("Hotel Program", {}, {programCard("H77")})}),
        {QStringLiteral("Not going"), false, {}, {}, {}},
        passenger("Cruz", "Bea", "Wife", {tickedLine("Hotel Program", {}, {programCard("H88")})})};
    TProfileInfo profile;
    profile.Phone = QStringLiteral("5550101");
    profile.HPNum = QStringLiteral("H1");

    TidewireTravelerPost post(templates, 11);
    const QString built = post.Build(travelers, profile);
    // Ana, the first, takes the phone and the hotel number H1 from the profile, not her ticked
    // card H77. Bea has only her own card H88 and gets an empty phone. The unticked node between
    // them uses up no number, so Bea is traveler 2.
    EXPECT_EQ(built, QStringLiteral("&p1=de+la+Cruz%2FAna&n2=01&rel=&ph=5550101&em=ana@x.example&pp=2027-12-31&age=30&cc="
                                    "&hp1=H1"
                                    "&p2=Cruz%2FBea&n2=02&rel=Wife&ph=&em=&pp=&age=&cc="
                                    "&hp2=H88"));
    EXPECT_EQ(post.OldestTraveler(), 30);
    // The profile came in without an address, and Build has filled in the one ticked under the
    // first traveler.
    EXPECT_EQ(profile.Email, QStringLiteral("ana@x.example"));

    TProfileInfo none;
    EXPECT_TRUE(post.Build({}, none).isEmpty());
}

TEST(TidewireTravelerPost, TheTenthTravelerIsNumberedWithoutALeadingZero)
{
    TBaseTWObject templates;
    templates.Passenger = QStringLiteral("{TPaxNo2},");
    QList<TidewireSelectionNode> travelers;
    for (int i = 0; i < 10; ++i)
        travelers << passenger("Hale", "Kid", "Child", {});
    TProfileInfo profile;
    // Two digits are a minimum width: 9 becomes 09, while 10 stays as it is.
    EXPECT_EQ(TidewireTravelerPost(templates, 0).Build(travelers, profile),
              QStringLiteral("01,02,03,04,05,06,07,08,09,10,"));
}
