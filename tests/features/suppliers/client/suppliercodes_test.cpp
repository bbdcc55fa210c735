#include "features/suppliers/client/suppliercodes.h"

#include <gtest/gtest.h>

#include <functional>

TEST(SupplierCodesTest, StoredValuesBecomeTheCodesSuppliersExpect)
{
    using namespace SupplierCodes;
    struct Case
    {
        const char *what;
        std::function<QString()> code;
        const char *expected;
    };
    const Case cases[] = {
        {"country with a trailing blank", [] { return CountryCode(QStringLiteral("united kingdom ")); }, "GB"},
        {"country not in the table", [] { return CountryCode(QStringLiteral("Great Britain")); }, ""},
        {"USA", [] { return CountryCode(QStringLiteral("USA")); }, "US"},
        {"US", [] { return CountryCode(QStringLiteral("us")); }, "US"},
        {"UNITED STATES", [] { return CountryCode(QStringLiteral("United States")); }, "US"},
        {"the table's last entry", [] { return CountryCode(QStringLiteral("Zimbabwe")); }, "ZW"},
        {"mobile phone", [] { return PhoneServiceCode(QStringLiteral("Mobile Phone")); }, "7"},
        {"cell", [] { return PhoneServiceCode(QStringLiteral("Cell")); }, "7"},
        {"work", [] { return PhoneServiceCode(QStringLiteral("Work")); }, ""},
        {"an untrimmed phone type", [] { return PhoneServiceCode(QStringLiteral("Home ")); }, ""},
        {"MRS", [] { return TitleGender(QStringLiteral("MRS")); }, "F"},
        {"Dr", [] { return TitleGender(QStringLiteral("Dr")); }, "M"},
        {"Mrs. with its full stop", [] { return TitleGender(QStringLiteral("Mrs.")); }, ""},
        {"a stored gender wins", [] { return GenderCode(QStringLiteral("F"), QStringLiteral("MR")); }, "F"},
        {"no stored gender", [] { return GenderCode(QStringLiteral("f"), QStringLiteral("Sir")); }, "M"},
        {"son", [] { return RelationshipCode(QStringLiteral("Son")); }, "CH"},
        {"wife", [] { return RelationshipCode(QStringLiteral("Wife")); }, "SP"},
        {"companion", [] { return RelationshipCode(QStringLiteral("Companion")); }, "FR"},
        {"niece", [] { return RelationshipCode(QStringLiteral("Niece")); }, ""},
        {"no relationship", [] { return RelationshipCode(QString()); }, ""},
        {"QIXO Miss", [] { return QIXOTitleCode(QStringLiteral("Miss")); }, "2"},
        {"QIXO Mrs", [] { return QIXOTitleCode(QStringLiteral("Mrs")); }, "3"},
        {"QIXO Rev", [] { return QIXOTitleCode(QStringLiteral("Rev")); }, "1"},
        {"QIXO no title", [] { return QIXOTitleCode(QString()); }, "1"},
        {"QIXO Delta SkyMiles", [] { return QIXOFlyerProgramCode(QStringLiteral("Delta SkyMiles")); }, "14"},
        {"QIXO delta", [] { return QIXOFlyerProgramCode(QStringLiteral("delta")); }, "14"},
        {"QIXO Air: the first entry holding it", [] { return QIXOFlyerProgramCode(QStringLiteral("Air")); }, "2"},
        {"QIXO no program", [] { return QIXOFlyerProgramCode(QString()); }, "0"},
        {"QIXO PA", [] { return QIXOStateCode(QStringLiteral("PA")); }, "38"},
        {"QIXO DC", [] { return QIXOStateCode(QStringLiteral("DC")); }, "0"},
        {"QIXO ca, case-sensitive", [] { return QIXOStateCode(QStringLiteral("ca")); }, "0"},
        {"QIXO Puerto Rico", [] { return QIXOStateCode(QStringLiteral("Puerto Rico")); }, "51"},
        {"QIXO seat 2", [] { return QIXOSeatCode(2); }, "2"},
        {"QIXO seat 3", [] { return QIXOSeatCode(3); }, "0"},
        {"QIXO smoking X", [] { return QIXOSmokingCode(QStringLiteral("X")); }, "2"},
        {"QIXO smoking x", [] { return QIXOSmokingCode(QStringLiteral("x")); }, "1"},
        {"QIXO MC", [] { return QIXOCardCode(QStringLiteral("MC")); }, "0"},
        {"QIXO VI", [] { return QIXOCardCode(QStringLiteral("VI")); }, "1"},
        {"QIXO AX", [] { return QIXOCardCode(QStringLiteral("AX")); }, "2"},
        {"QIXO DS", [] { return QIXOCardCode(QStringLiteral("DS")); }, "0"},
        {"travel guard AX", [] { return TravelGuardCardCode(QStringLiteral("AX")); }, "AM"},
        {"travel guard VI", [] { return TravelGuardCardCode(QStringLiteral("VI")); }, "VI"},
        {"access VI", [] { return AccessAmCardCode(QStringLiteral("VI")); }, "VS"},
        {"holder LAST/FIRST", [] { return AccessAmHolderName(QStringLiteral("Cruz/Ana Maria")); }, "Ana Maria Cruz"},
        {"holder without slash", [] { return AccessAmHolderName(QStringLiteral("Ana Cruz")); }, "Ana Cruz"},
        {"phone desc", [] { return PhoneDescCode(QStringLiteral("home")); }, "H"},
        {"blank phone desc", [] { return PhoneDescCode(QStringLiteral("  ")); }, ""},
        {"phone clean", [] { return CleanPhoneNumber(QStringLiteral("(212) 555-1212")); }, "2125551212"},
        {"phone prefix lost", [] { return CleanPhoneNumber(QStringLiteral("+1 (212) 555-1212 x.4")); }, "2125551212x.4"},
        {"phone without brackets", [] { return CleanPhoneNumber(QStringLiteral("+44 20 7946-0018")); }, "+442079460018"},
        {"trip cost per traveler", [] { return TripCostPerTraveler(QStringLiteral("1,250.50"), 2); }, "625.25"},
        {"trip cost whole", [] { return TripCostPerTraveler(QStringLiteral("3,000"), 3); }, "1000"},
        {"trip cost no travelers", [] { return TripCostPerTraveler(QStringLiteral("1,250.50"), 0); }, "1250.50"},
        {"trip cost no number", [] { return TripCostPerTraveler(QStringLiteral("about 900"), 2); }, "0"},
        {"trip cost in thirds", [] { return TripCostPerTraveler(QStringLiteral("100.00"), 3); }, "33.33"},
        {"trip cost half cent up", [] { return TripCostPerTraveler(QStringLiteral("0.05"), 2); }, "0.03"},
        {"trip cost two thirds", [] { return TripCostPerTraveler(QStringLiteral("200"), 3); }, "66.67"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code(), QLatin1String(c.expected));
    }
}
