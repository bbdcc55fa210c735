/*
 * Builds name entries from the seeded travelers and checks how a passenger is then referred to in
 * each system's own notation. BuildTravelerName turns a traveler and a format into an entry, a
 * display name and a type; PnrNameField collects these and forms the entries. AssignPosition puts
 * the (NAME FIELD POS) marker into a line, and ResolvePositions replaces it with the passenger's
 * position.
 */
#include "features/pnrbuilder/client/pnrtravelernames.h"

#include "pnrbuilderseed.h"

#include <gtest/gtest.h>

using namespace PnrBuilderSeed;

namespace {

// The name field of the seeded travelers in tree order, its entries built.
PnrNameField nameField(const QString &gds, bool combine, const QString &format)
{
    const PnrBuilderEngine::Inputs inputs = Profile();
    PnrNameFormats formats;
    formats.adult = format;
    PnrNameField field(gds, combine);
    // This order puts MAEVE ahead of SEAN, which makes SEAN the second name of the combined entry.
    for (int index : {1, 0, 2}) {
        const PnrTraveler &traveler = inputs.profile.travelers[size_t(index)];
        const PnrTravelerName name = PnrNames::BuildTravelerName(traveler, formats, gds, inputs.environment.today);
        field.AddPassenger({name.displayName, name.entry, 0, traveler.number(), name.type});
    }
    // Entries are built after the last passenger is added, because combining has to know how many
    // share a surname.
    field.BuildNameEntries();
    return field;
}

} // namespace

TEST(PnrTravelerNamesTest, NameEntriesAndReferencesPerSystem)
{
    struct Case
    {
        const char *gds;
        bool combine;
        qint64 traveler;
        const char *reference;
        QStringList entries;
    };
    const QString format = QStringLiteral("-«Last Name»/«First Name»«No. Of Passengers»");
    // Combined, the two OBRIENs share an entry with the count 2. SEAN, traveler 11, is then 1.2 in
    // Teskar, entry 1 and name 2, but 2.1 when the names stand apart. Amadeus numbers passengers
    // across entries, so TOM is P3 either way. Apollo also ends its entries with +, except the
    // last.
    const Case cases[] = {
        {"Teskar", true, 11, "SSR-1.2", {"-OBRIEN/MAEVE2/SEAN", "-SMITH/TOM1"}},
        {"Apollo", true, 11, "SSRN1-2", {"-OBRIEN/MAEVE2/SEAN+", "-SMITH/TOM1"}},
        {"Galileo", true, 11, "SSR2", {"-OBRIEN/MAEVE2/SEAN", "-SMITH/TOM1"}},
        {"Amadeus", true, 11, "SSR/P2", {"-OBRIEN/MAEVE2/SEAN", "-SMITH/TOM1"}},
        {"Amadeus", true, 13, "SSR/P3", {"-OBRIEN/MAEVE2/SEAN", "-SMITH/TOM1"}},
        {"Amadeus", false, 13, "SSR/P3", {"-OBRIEN/MAEVE1", "-OBRIEN/SEAN1", "-SMITH/TOM1"}},
        {"Teskar", false, 13, "SSR-3.1", {"-OBRIEN/MAEVE1", "-OBRIEN/SEAN1", "-SMITH/TOM1"}},
        {"Teskar", false, 11, "SSR-2.1", {"-OBRIEN/MAEVE1", "-OBRIEN/SEAN1", "-SMITH/TOM1"}},
        {"Apollo", false, 13, "SSRN3-1", {"-OBRIEN/MAEVE1+", "-OBRIEN/SEAN1+", "-SMITH/TOM1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.gds) + (c.combine ? " combined " : " apart ") + std::to_string(c.traveler));
        const PnrNameField field = nameField(QLatin1String(c.gds), c.combine, format);
        QStringList texts;
        for (const PnrNameField::Entry &entry : field.Entries())
            texts << entry.text;
        EXPECT_EQ(texts, c.entries);
        // The display name has no apostrophe, although the seeded surname is O'BRIEN; it has to
        // match the one BuildTravelerName produced.
        const QString display = c.traveler == 11 ? QStringLiteral("OBRIEN/SEAN") : QStringLiteral("SMITH/TOM");
        EXPECT_EQ(field.ResolvePositions(QStringLiteral("SSR(NAME FIELD POS)"), display, c.traveler),
                  QLatin1String(c.reference));
    }
}

TEST(PnrTravelerNamesTest, WorldspanPointsChildFormatsAndAssignedPositions)
{
    const PnrBuilderEngine::Inputs inputs = Profile();
    const PnrTraveler &tom = inputs.profile.travelers[2];
    PnrNameFormats formats;
    formats.adult = QStringLiteral("«Last Name» «First Name»");
    formats.child = QStringLiteral("«Last Name» «First Name» CHD «2 Digit Age In Years»");
    formats.detectChildInfant = true;
    // TOM is 8 on this day, so the child format applies. Worldspan gets points in place of the
    // blanks, while the display name keeps its slash whatever the format.
    const PnrTravelerName child = PnrNames::BuildTravelerName(tom, formats, QStringLiteral("Worldspan"), QDate(2026, 12, 20));
    EXPECT_EQ(child.entry, QStringLiteral("SMITH.TOM.CHD.08"));
    EXPECT_EQ(child.type, QStringLiteral("C"));
    EXPECT_EQ(child.displayName, QStringLiteral("SMITH/TOM"));
    // With detection off, the same traveler on the same day takes the adult format and type A.
    formats.detectChildInfant = false;
    const PnrTravelerName adult = PnrNames::BuildTravelerName(tom, formats, QStringLiteral("Teskar"), QDate(2026, 12, 20));
    EXPECT_EQ(adult.entry, QStringLiteral("SMITH TOM"));
    EXPECT_EQ(adult.type, QStringLiteral("A"));

    // Apollo wants the marker before the asterisk, Teskar at the end of the line.
    EXPECT_EQ(PnrNames::AssignPosition(QStringLiteral("MP*UA123"), QStringLiteral("Apollo")),
              QStringLiteral("MP(NAME FIELD POS)*UA123"));
    EXPECT_EQ(PnrNames::AssignPosition(QStringLiteral("MP*UA123"), QStringLiteral("Teskar")),
              QStringLiteral("MP*UA123(NAME FIELD POS)"));
}
