#pragma once

/**
 * The column catalogue groups of the profile tables: the profile, its addresses and
 * communications under their roles, travelers, cards, marketing, special dates and
 * the user-defined field categories, by the names column lists add them with.
 */
namespace ProfileColumnGroups {

inline constexpr char Profile[] = "PROFILE";
inline constexpr char ProfileWithoutVendor[] = "PROFILE WITHOUT VENDOR";
inline constexpr char MainAddress[] = "ADDRESS";
inline constexpr char PrimaryAddress[] = "PRIMARYADDRTABLE";
inline constexpr char BillToAddress[] = "BILLTOADDRTABLE";
inline constexpr char ShipAddress[] = "SHIPADDRTABLE";
inline constexpr char SecondaryAddress[] = "SECONDARYADDRTABLE";
inline constexpr char AlternateAddress[] = "ALTERNATEADDRTABLE";
inline constexpr char PrimaryPhone[] = "PRIMARYPHONETABLE";
inline constexpr char PrimaryFax[] = "PRIMARYFAXTABLE";
inline constexpr char PrimaryEmail[] = "PRIMARYEMAILTABLE";
inline constexpr char PrimaryWeb[] = "PRIMARYWEBSITETABLE";
inline constexpr char MoreFields[] = "MOREFIELDSTABLE";
inline constexpr char ProfileMarketing[] = "PROFILEMARKETING";
inline constexpr char MarketingCode[] = "MARKETINGCODE";
inline constexpr char MarketingCategory[] = "MARKETINGCATEGORY";
inline constexpr char CardType[] = "CARDTYPE";
inline constexpr char Card[] = "CC";
inline constexpr char SpecialDate[] = "SPECIALDATE";
inline constexpr char Traveler[] = "PASSENGER";
inline constexpr char PrimaryTraveler[] = "PRIMPASSPASSENGERTABLE";

/// Registers the groups above and the captions of their tables with the column catalogue (ColumnGroups).
void Register();

} // namespace ProfileColumnGroups
