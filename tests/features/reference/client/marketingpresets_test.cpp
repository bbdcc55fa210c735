/*
 * Checks the marketing categories and codes preset for a private label edition and country.
 * FillPrivateLabelMarketingPresets fills a nested setup list, which presetCodes flattens into rows
 * of category, code and merge ID; codesOf and sharedMergeIds then narrow those rows or count
 * repeated IDs. The tests pin the sizes of the lists, the numbering schemes of the merge IDs with
 * their exceptions, and the partner lists that reuse IDs. Further tests cover the shortened
 * category names, the row flags, refused editions and the extra more field.
 */
#include "features/reference/client/marketingpresets.h"

#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using P = TPrivateLabelID;
using C = TCountryCodeType;

namespace {

struct PresetCode
{
    QString category;
    QString code;
    QString mergeId;
};

// Keeps the order of the setup list, categories first and codes within them. Tests rely on that
// order for positions, front() and back().
std::vector<PresetCode> presetCodes(P edition, C country)
{
    TPrivateLabelSetupList setup;
    FillPrivateLabelMarketingPresets(edition, country, setup);
    std::vector<PresetCode> codes;
    for (int c = 0; c < setup.Count(); ++c) {
        const TPrivateLabelMCatSetupList &category = setup.GetItem(c);
        for (int i = 0; i < category.Count(); ++i)
            codes.push_back({category.CategoryName, category.GetItem(i).CodeValue, category.GetItem(i).MergeID});
    }
    return codes;
}

// Compares the full category name, not the shortened stored form; an unknown category gives an
// empty result.
std::vector<PresetCode> codesOf(const std::vector<PresetCode> &codes, const QString &category)
{
    std::vector<PresetCode> result;
    for (const PresetCode &code : codes) {
        if (code.category == category)
            result.push_back(code);
    }
    return result;
}

/// The merge IDs given to more than one code, with how many codes carry each.
QMap<QString, int> sharedMergeIds(const std::vector<PresetCode> &codes)
{
    QMap<QString, int> counts;
    for (const PresetCode &code : codes) {
        // Codes without a merge ID are left out, otherwise lists that have several of them would
        // report the empty text as shared.
        if (!code.mergeId.isEmpty())
            ++counts[code.mergeId];
    }
    QMap<QString, int> shared;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 1)
            shared.insert(it.key(), it.value());
    }
    return shared;
}

} // namespace

TEST(MarketingPresetsTest, EachEditionAndCountryGetsItsCategoryAndCodeCounts)
{
    // With privVELOR and privCorvane the country picks the list, and some countries have none. The
    // partner editions here give a list even where those two have none, such as privOskelXib for
    // Mexico. privQuillon has one category and 27 codes more than the 9 and 255 of the US list.
    const struct
    {
        P edition;
        C country;
        int categories;
        int codes;
    } cases[] = {
        {P::privVELOR, C::Ver_US, 9, 255},           {P::privVELOR, C::Ver_Canada, 9, 255},
        {P::privCorvane, C::Ver_UK, 7, 72},          {P::privVELOR, C::Ver_AMEA, 7, 72},
        {P::privVELOR, C::Ver_Australia, 8, 80},     {P::privCorvane, C::Ver_VIVARU, 7, 69},
        {P::privVELOR, C::Ver_LAD, 7, 70},           {P::privVELOR, C::Ver_Mexico, 0, 0},
        {P::privVELOR, C::Ver_SAfrica, 0, 0},        {P::privCorvane, C::Ver_MidEast, 0, 0},
        {P::privVELOR, C::Ver_unknown, 0, 0},        {P::privUnknown, C::Ver_US, 0, 0},
        {P::privQuillon, C::Ver_US, 10, 282},        {P::privQuillon, C::Ver_UK, 10, 282},
        {P::privHarloxTavrel, C::Ver_US, 12, 196},   {P::privZYR, C::Ver_Canada, 17, 278},
        {P::privPelk, C::Ver_Australia, 12, 103},    {P::privDovr, C::Ver_US, 14, 245},
        {P::privQorta, C::Ver_LAD, 12, 60},          {P::privLumerra, C::Ver_US, 8, 153},
        {P::privOskelXib, C::Ver_Mexico, 8, 107},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / country %2").arg(PrivateLabelCaptions(c.edition)).arg(int(c.country)).toStdString());
        TPrivateLabelSetupList setup;
        // The fill must replace what the setup held: if it only appended, this category would
        // raise the count by one and fail the check for non-empty categories.
        setup.AddMarketingCat(QStringLiteral("left from before"));
        FillPrivateLabelMarketingPresets(c.edition, c.country, setup);
        EXPECT_EQ(setup.Count(), c.categories);
        int codes = 0;
        for (int i = 0; i < setup.Count(); ++i) {
            // A category without codes is not allowed, even where the total would still be right.
            EXPECT_GT(setup.GetItem(i).Count(), 0);
            codes += setup.GetItem(i).Count();
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(MarketingPresetsTest, TheInterestRowFollowsTheCountryAndKeepsOneMergeId)
{
    const struct
    {
        P edition;
        C country;
        const char *interest;
    } cases[] = {
        {P::privVELOR, C::Ver_US, "Theatre/Entertainment"},
        {P::privVELOR, C::Ver_Canada, "Romantic Getaways"},
        {P::privQuillon, C::Ver_US, "Theatre/Entertainment"},
        {P::privQuillon, C::Ver_Australia, "Romantic Getaways"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interest);
        const std::vector<PresetCode> interests = codesOf(presetCodes(c.edition, c.country), QStringLiteral("What Interests?"));
        // The size is asserted first because the checks below index up to 21.
        ASSERT_EQ(interests.size(), 22u);
        EXPECT_EQ(interests[20].code, QString::fromLatin1(c.interest));
        // Index 20 is the 21st code, hence number 021. The text depends on the country but the ID
        // does not, so a merge field keeps working under either text.
        EXPECT_EQ(interests[20].mergeId, QStringLiteral("ME021"));
        EXPECT_EQ(interests[21].code, QStringLiteral("Disney Traveler"));
    }
}

TEST(MarketingPresetsTest, StandardListMergeIdsFollowTheirSchemeWithThreeExceptions)
{
    const std::vector<PresetCode> codes = presetCodes(P::privVELOR, C::Ver_US);
    // One letter for each of the nine categories in list order, leaving out H and I: the fifth
    // category gets E, the eighth J and the ninth K.
    const QString pairs = QStringLiteral("ABCDEFGJK");
    QString category;
    int categoryIndex = -1;
    int position = 0;
    for (const PresetCode &code : codes) {
        // Codes of a category follow one another, so a change of name marks the next category and
        // restarts the numbering. A category split into two runs would shift the letters and fail.
        if (code.category != category) {
            category = code.category;
            ++categoryIndex;
            position = 0;
        }
        ++position;
        SCOPED_TRACE(code.code.toStdString());
        // "What Type?" jumps to 011 at its eighth code; "Family:Teens" has two digits.
        const int number = category == QStringLiteral("What Type?") && position >= 8 ? position + 3 : position;
        // The width is a minimum filled with zeros, so with 2 a position of 5 would become "05"
        // instead of "005".
        const int digits = code.code == QStringLiteral("Family:Teens") ? 2 : 3;
        // Traced: the 21st code of the fifth category gives "M", "E" and "021", so ME021; the
        // eighth code of "What Type?" gets 8 + 3 and ends in 011.
        EXPECT_EQ(code.mergeId,
                  QStringLiteral("M%1%2").arg(pairs.at(categoryIndex)).arg(number, digits, 10, QLatin1Char('0')));
    }
    // Reported as a whole after the loop, so a repeated ID is caught even if the scheme above is
    // changed.
    EXPECT_TRUE(sharedMergeIds(codes).isEmpty());

    // Every cruise line of the past-travel category once.
    QSet<QString> cruiseLines;
    for (const PresetCode &code : codesOf(codes, QStringLiteral("Past Travel - Cruise")))
        cruiseLines.insert(code.code);
    // The set drops repeated texts, so this counts distinct names rather than rows.
    EXPECT_EQ(cruiseLines.size(), 45);

    // LAD: the pairs of the same place, no 003 in "Tipo de viaje", both client states 001.
    const std::vector<PresetCode> lad = presetCodes(P::privVELOR, C::Ver_LAD);
    QStringList tipo;
    for (const PresetCode &code : codesOf(lad, QStringLiteral("Tipo de viaje")))
        tipo << code.mergeId;
    EXPECT_EQ(tipo, QStringList({"MD001", "MD002", "MD004", "MD005", "MD006", "MD007"}));
    EXPECT_EQ(sharedMergeIds(lad), (QMap<QString, int>{{QStringLiteral("MG001"), 2}}));
    EXPECT_EQ(lad.front().mergeId, QStringLiteral("MA001"));
}

TEST(MarketingPresetsTest, QuillonPartnerCodesBorrowTheStandardMergeIds)
{
    const std::vector<PresetCode> codes = presetCodes(P::privQuillon, C::Ver_Canada);
    // Searches by category and text together, since a code such as "Premium Tour" or "Disney
    // Traveler" stands in both the partner and the standard category. A code that is not found
    // gives "(absent)", which cannot be mistaken for an empty merge ID.
    auto mergeOf = [&](const QString &category, const QString &text) {
        for (const PresetCode &code : codes) {
            if (code.category == category && code.code == text)
                return code.mergeId;
        }
        return QStringLiteral("(absent)");
    };
    const QString network = QStringLiteral("Orbanet Network");
    const struct
    {
        const char *partnerCode;
        const char *category;
        const char *standardCode;
    } borrowed[] = {
        {"Cruise Large Ship", "What Type?", "Large Ship Cruises"},
        {"Cruise River", "What Type?", "River Cruises"},
        {"*Family /Reunions", "What Type?", "Visits Friends/Relat"},
        {"Premium Tour", "What Type?", "Premium Tour"},
        {"*Classic Adventure", "What Interests?", "Active/Adventure"},
        {"Active & Adventure", "What Interests?", "Active/Adventure"},
        {"*Food & Wine", "What Interests?", "Culinary/Wine"},
        {"*Romantic Getaway", "What Interests?", "Romantic Getaways"},
        {"Disney Traveler", "What Interests?", "Disney Traveler"},
    };
    // The partner category comes ahead of the standard ones.
    EXPECT_EQ(codes.front().category, network);
    for (const auto &b : borrowed) {
        SCOPED_TRACE(b.partnerCode);
        EXPECT_EQ(mergeOf(network, QString::fromUtf8(b.partnerCode)),
                  mergeOf(QString::fromUtf8(b.category), QString::fromUtf8(b.standardCode)));
    }
    // "*Classic Adventure" and "Active & Adventure" both borrow from "Active/Adventure", which
    // makes three codes with this ID.
    EXPECT_EQ(sharedMergeIds(codes).value(QStringLiteral("ME001")), 3);
}

TEST(MarketingPresetsTest, PartnerMergeIdsFollowTheirSchemes)
{
    // Unique within the edition, and the pattern of the edition's scheme.
    const struct
    {
        P edition;
        const char *pattern;
    } unique[] = {
        {P::privHarloxTavrel, "^T(02|03|05|07|08|09|10|11|12|13|14)\\d\\d$"},
        {P::privQorta, "^QR(10|11|12|13|20|14|30|33|35|37|15|16)[1-9]$"},
        {P::privOskelXib, "^X0[1-8](0[1-9]|[1-3]\\d)$"},
        {P::privLumerra, "^(12(5[1-9]\\d|6[0-5]\\d)|[A-Z]\\d{4}|501|[A-Z]{5})$"},
    };
    // The country is fixed to the US here, as these checks are about the edition's own IDs.
    for (const auto &u : unique) {
        SCOPED_TRACE(PrivateLabelCaptions(u.edition).toStdString());
        const std::vector<PresetCode> codes = presetCodes(u.edition, C::Ver_US);
        // The patterns are anchored at both ends, so an ID with an extra digit fails. For
        // privLumerra the numeric form runs from 12510 to 12659, next to a letter with four
        // digits, 501 and five capitals.
        const QRegularExpression pattern(QString::fromLatin1(u.pattern));
        for (const PresetCode &code : codes) {
            // The row of hyphens is a visual separator without a merge ID and so is exempt from
            // the pattern.
            if (code.code != QStringLiteral("--------------------")) {
                EXPECT_TRUE(pattern.match(code.mergeId).hasMatch()) << code.mergeId.toStdString();
            }
        }
        EXPECT_TRUE(sharedMergeIds(codes).isEmpty());
    }

    const std::vector<PresetCode> tavrel = presetCodes(P::privHarloxTavrel, C::Ver_US);
    QStringList travelerType;
    // Takes the last two digits only, to show that this category's numbers do not follow the order
    // of its codes.
    for (const PresetCode &code : codesOf(tavrel, QStringLiteral("TRAVELER TYPE")))
        travelerType << code.mergeId.right(2);
    EXPECT_EQ(travelerType, QStringList({"03", "04", "01", "05", "06", "07", "08", "02"}));

    const std::vector<PresetCode> oskel = presetCodes(P::privOskelXib, C::Ver_US);
    // The last code of the category is checked by its full ID, which fixes both the category part
    // and the number.
    EXPECT_EQ(codesOf(oskel, QStringLiteral("Mailing Information")).back().mergeId, QStringLiteral("X0807"));

    // privZYR: the six cruise lines of two categories and three publication pairs share their merge IDs.
    const std::vector<PresetCode> zyr = presetCodes(P::privZYR, C::Ver_US);
    QStringList clientStatus;
    for (const PresetCode &code : codesOf(zyr, QStringLiteral("Client Status")))
        clientStatus << code.mergeId;
    EXPECT_EQ(clientStatus, QStringList({"10056", "10055", "10054", "10053"}));
    const QMap<QString, int> zyrShared = sharedMergeIds(zyr);
    // Six cruise lines and three publication pairs make nine shared IDs.
    EXPECT_EQ(zyrShared.size(), 9);
    const std::vector<PresetCode> cruiseLines = codesOf(zyr, QStringLiteral("Cruise Lines"));
    for (const char *line : {"Hurtigruten", "Quark Expeditions", "Tauck River Cruises", "Viking River Cruises",
                             "Zegrahm Expeditions", "Un-Cruise Adventure"}) {
        SCOPED_TRACE(line);
        auto it = std::find_if(cruiseLines.begin(), cruiseLines.end(),
                               [&](const PresetCode &code) { return code.code == QString::fromLatin1(line); });
        // Asserted because the iterator is dereferenced next; a renamed line would otherwise read
        // past the end of the vector.
        ASSERT_NE(it, cruiseLines.end());
        // A count of 2 means one code here and one in another category; a missing ID would give 0.
        EXPECT_EQ(zyrShared.value(it->mergeId), 2);
    }
}

TEST(MarketingPresetsTest, ListsWithoutMergeIdsGiveEmptyMergeCodes)
{
    // Both partner editions and standard lists can lack merge IDs. The code must then carry an
    // empty text, not one made up from its position.
    for (const auto &[edition, country] : {std::pair{P::privPelk, C::Ver_US}, std::pair{P::privDovr, C::Ver_US},
                                           std::pair{P::privVELOR, C::Ver_UK}, std::pair{P::privVELOR, C::Ver_Australia},
                                           std::pair{P::privVELOR, C::Ver_VIVARU}}) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(PrivateLabelCaptions(edition)).arg(int(country)).toStdString());
        for (const PresetCode &code : presetCodes(edition, country))
            EXPECT_TRUE(code.mergeId.isEmpty()) << code.code.toStdString();
    }

    // The Lumerra separator is a code of its own and the only one without a merge ID.
    const std::vector<PresetCode> marketing = codesOf(presetCodes(P::privLumerra, C::Ver_US), QStringLiteral("Marketing"));
    // The separator and its neighbour are read by index below, so the size has to hold first.
    ASSERT_EQ(marketing.size(), 16u);
    EXPECT_EQ(marketing[5].code, QString(20, QLatin1Char('-')));
    EXPECT_TRUE(marketing[5].mergeId.isEmpty());
    // The code just before the separator still has its ID, which shows that the empty one is not
    // the result of a shift.
    EXPECT_EQ(marketing[4].mergeId, QStringLiteral("501"));
    // Counts over the whole edition, not just the "Marketing" category, to back the claim that
    // there is only one.
    int withoutMerge = 0;
    for (const PresetCode &code : presetCodes(P::privLumerra, C::Ver_US))
        withoutMerge += code.mergeId.isEmpty() ? 1 : 0;
    EXPECT_EQ(withoutMerge, 1);
}

TEST(MarketingPresetsTest, CategoryNamesAreStoredAsTheirFirstTwentyCharacters)
{
    const struct
    {
        P edition;
        const char *name;
        const char *stored;
    } cases[] = {
        {P::privDovr, "FUTURE CRUISE INTEREST", "FUTURE CRUISE INTERE"},
        {P::privDovr, "PREFERRED TOUR OPERATORS", "PREFERRED TOUR OPERA"},
        {P::privZYR, "CDX Print Marketing Codes", "CDX Print Marketing "},
        {P::privDovr, "CLIENT TYPE & STATUS", "CLIENT TYPE & STATUS"},
        {P::privVELOR, "When?", "When?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // Shows that the preset list holds the full name and that shortening is a separate step,
        // done by StoredMarketingCategoryName.
        EXPECT_FALSE(codesOf(presetCodes(c.edition, C::Ver_US), name).empty());
        EXPECT_EQ(StoredMarketingCategoryName(name), QString::fromLatin1(c.stored));
    }
}

TEST(MarketingPresetsTest, StandInsAreMarkedAndOnlyInPartnerLists)
{
    QMap<MarketingPresetList, int> standInTexts;
    // Walks the raw row table instead of a filled setup, because the flags are not carried into
    // the setup's codes here.
    for (const MarketingPresetRow &row : MarketingPresetRows()) {
        if (row.flags & PresetOpenText) {
            ++standInTexts[row.list];
            // An open text implies an open merge ID, so a row flagged for its text alone is an
            // error.
            EXPECT_TRUE(row.flags & PresetOpenMerge) << row.text;
        }
    }
    using L = MarketingPresetList;
    // The whole map is compared, so a flagged text in any other list would add a key and fail, as
    // would a changed count in these four.
    EXPECT_EQ(standInTexts, (QMap<L, int>{{L::QuillonNetwork, 9}, {L::HarloxTavrel, 9}, {L::Zyr, 28}, {L::Lumerra, 3}}));
}

TEST(MarketingPresetsTest, UnknownEditionGetsNothingAndAnInvalidOneIsRefused)
{
    TPrivateLabelSetupList setup;
    setup.AddMarketingCat(QStringLiteral("left from before"));
    // privUnknown is a legal value without presets: the call succeeds and still empties the setup.
    FillPrivateLabelMarketingPresets(P::privUnknown, C::Ver_US, setup);
    EXPECT_EQ(setup.Count(), 0);
    // 42 is cast into the enum to get a value outside the known editions. That raises an
    // exception, unlike privUnknown.
    EXPECT_EQ(failureOf<Exception>([&] { FillPrivateLabelMarketingPresets(TPrivateLabelID(42), C::Ver_US, setup); }),
              QStringLiteral("Private Label Type Not Supported"));
}

TEST(MarketingPresetsTest, OnlyLumerraAddsThePreferredLanguageMoreField)
{
    EXPECT_EQ(PrivateLabelMoreFieldCategories(P::privLumerra), QStringList({"Preferred Language"}));
    EXPECT_TRUE(PrivateLabelMoreFieldCategories(P::privDovr).isEmpty());
    const QStringList languages = {"Brazilian Portuguese", "Canadian French", "Latin American Spanish", "UK English",
                                   "US English"};
    // The category name is matched without regard to case.
    EXPECT_EQ(PrivateLabelMoreFieldItems(P::privLumerra, QStringLiteral("PREFERRED language")), languages);
    // An unknown category and an edition without the more field both give an empty list instead of
    // an error.
    EXPECT_TRUE(PrivateLabelMoreFieldItems(P::privLumerra, QStringLiteral("Spoken Language")).isEmpty());
    EXPECT_TRUE(PrivateLabelMoreFieldItems(P::privQorta, QStringLiteral("Preferred Language")).isEmpty());
}
