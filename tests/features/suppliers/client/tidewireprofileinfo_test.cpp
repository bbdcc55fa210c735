#include "features/suppliers/client/tidewireprofileinfo.h"

#include "features/suppliers/client/tidewireprofiletrees.h"

#include <gtest/gtest.h>

using namespace TidewireRequests;

namespace {

TidewireSelectionNode ticked(const char *text, QVariant data = {}, QList<TidewireSelectionNode> children = {})
{
    return {QLatin1String(text), true, std::move(data), {}, std::move(children)};
}

TidewireSelectionNode unticked(const char *text, QList<TidewireSelectionNode> children = {})
{
    return {QLatin1String(text), false, {}, {}, std::move(children)};
}

TidewireSelectionNode card(const char *text, const char *type, const char *number, const char *holder)
{
    TidewireSelectionNode node = ticked(text);
    CCInfo info;
    info.CCType = QLatin1String(type);
    info.CCNum = QLatin1String(number);
    info.CCHolder = QLatin1String(holder);
    node.Card = info;
    return node;
}

TidewireSelectionNode traveler(const char *name, const char *first, const char *relationship, const char *gender,
                               QList<TidewireSelectionNode> children = {})
{
    PassengerInfo info;
    info.Name = QLatin1String(name);
    info.FirstName = QLatin1String(first);
    info.LastName = QStringLiteral("Hale");
    info.Relationship = QLatin1String(relationship);
    info.Gender = QLatin1String(gender);
    return ticked(name, QVariant::fromValue(info), std::move(children));
}

} // namespace

TEST(TidewireProfileInfo, TickedProfileLinesMakeTheProfileDataAndTheBranchFillsWhatIsMissing)
{
    TidewireSelectionTrees trees;
    const AddrInfo billTo{QStringLiteral("12 Harbour St"), {}, {}, QStringLiteral("Palm Bay"), QStringLiteral("FL"),
                          QStringLiteral("32905"), QStringLiteral("USA")};
    trees.Profile = {ticked("Phone", {}, {ticked("Cell (321) 555-0102", QStringLiteral("Cell"))}),
                     ticked("Bill To Address", {}, {ticked("12 Harbour St ...", QVariant::fromValue(billTo))}),
                     ticked("Frequent Flyer", {}, {card("AA 11223", "AA", "11223", "Ada Hale"),
                                                   card("DL 44556", "DL", "44556", "Ada Hale")}),
                     // A line of an unticked group counts under the group ticked before it.
                     unticked("Hotel Program", {card("HH H77", "HH", "H77", "Ada Hale")})};
    trees.Branch = {ticked("Phone 800 555 0199"), ticked("FAX 800-555-0198")};
    TProfileInfo info = TidewireProfileInfo::CollectProfileInfo(trees);
    EXPECT_EQ(info.Phone, QStringLiteral("3215550102"));
    EXPECT_EQ(info.PhoneService, QStringLiteral("7"));
    EXPECT_EQ(info.PhoneDesc, QStringLiteral("C"));
    EXPECT_EQ(info.City, QStringLiteral("Palm Bay"));
    EXPECT_EQ(info.Country, QStringLiteral("USA"));
    EXPECT_EQ(info.FFNum, QStringLiteral("H77")) << "the later line of the same kind wins";
    EXPECT_TRUE(info.HPNum.isEmpty());
    EXPECT_EQ(info.Fax, QStringLiteral("800-555-0198"));

    trees.Profile.removeFirst();
    info = TidewireProfileInfo::CollectProfileInfo(trees);
    EXPECT_EQ(info.Phone, QStringLiteral("800 555 0199"));
    EXPECT_EQ(info.PhoneDesc, QStringLiteral("A"));
}

TEST(TidewireProfileInfo, TravelProtectionListsJoinTheTickedTravelers)
{
    TidewireSelectionTrees trees;
    trees.Passengers = {traveler("Hale/Ada", "Ada", "Primary", "F",
                                 {ticked("Age 36 (05/12/1990)"),
                                  ticked("E-mail", {}, {ticked("ada@example.com", QStringLiteral("Home"))})}),
                        traveler("Hale/Ben", "Ben", "Husband", "M"), unticked("Hale/Gus"),
                        traveler("Hale/Cy", "Cy", "Son", "M", {ticked("Age 9 (01/02/2017)")})};
    TProfileInfo profile;
    profile.Address1 = QStringLiteral("12 Harbour St");
    profile.City = QStringLiteral("Palm Bay");
    profile.Phone = QStringLiteral("3215550102");
    EXPECT_EQ(TidewireProfileInfo::CountTravelers(trees), 3);
    TidewireTravelerLists lists = TidewireProfileInfo::BuildAdditionalTravelerLists(trees, profile);
    EXPECT_EQ(lists.ARFirstName, QStringLiteral("Ada,Ben,Cy"));
    EXPECT_EQ(lists.ARRelation, QStringLiteral("SP,CH"));
    EXPECT_EQ(lists.ARGender, QStringLiteral("1,0,0"));
    EXPECT_EQ(lists.ARDOB, QStringLiteral("05/12/1990,,01/02/2017"));
    EXPECT_EQ(lists.AREmail, QStringLiteral("ada@example.com,,"));
    EXPECT_EQ(lists.ARPhone, QStringLiteral("3215550102,,"));
    EXPECT_EQ(lists.ARAddress, QStringLiteral("12+Harbour+St+,,"));
    EXPECT_EQ(lists.ARCity, QStringLiteral("Palm+Bay,,"));

    trees.Passengers = {trees.Passengers.first()};
    TProfileInfo alone;
    alone.Phone = QStringLiteral("5550101");
    lists = TidewireProfileInfo::BuildAdditionalTravelerLists(trees, alone);
    EXPECT_EQ(lists.ARPhone, QStringLiteral("5550101"));
    EXPECT_EQ(lists.AREmail, QStringLiteral("ada@example.com"));
    EXPECT_TRUE(lists.ARRelation.isEmpty());
}

TEST(TidewireProfileInfo, FinishingATravelerBlockEmptiesItsTokensAndGivesTheFirstTheProfileContacts)
{
    TProfileInfo profile;
    profile.Phone = QStringLiteral("321 555");
    profile.Email = QStringLiteral("a+b@example.com");
    const QString block = QStringLiteral("&n={TPaxNo}&name={TPaxName}&ph={TPaxPhone}&em={TPaxEmail}&raw={TPaxNonURLEmail}"
                                         "&t={TQIXOPaxTitle}&s={TQIXOPaxSmoking}&pp={TPaxPassportNo}&ff={TFFNum}"
                                         "&addr={TAddr1}&cc={TPAXCCNumber}");
    EXPECT_EQ(TidewireProfileInfo::FinishTravelerBlock(block, true, false, profile),
              QStringLiteral("&n=&name=&ph=321+555&em=a%2Bb@example.com&raw=a+b@example.com&t=1&s=0&pp=&ff={TFFNum}"
                             "&addr={TAddr1}&cc="));
    EXPECT_EQ(TidewireProfileInfo::FinishTravelerBlock(block, false, false, profile),
              QStringLiteral("&n=&name=&ph=&em=&raw=&t=1&s=0&pp=&ff={TFFNum}&addr={TAddr1}&cc="));
    EXPECT_EQ(TidewireProfileInfo::FinishTravelerBlock(block, false, true, profile),
              TidewireProfileInfo::FinishTravelerBlock(block, true, false, profile));
}
