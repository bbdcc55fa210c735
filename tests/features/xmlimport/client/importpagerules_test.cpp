/*
 * Checks the rules that steer the import pages: which page follows or precedes another, when a
 * filter or mapping is complete, and when loaded settings apply to a page. Each test runs a table
 * of cases through static ImportPageRules calls, with the case named in the trace. The page walks
 * feed each answer back in as the next question, so a whole route is checked and not just single
 * steps. The two helpers turn pages into names for readable failures.
 */
#include "features/xmlimport/client/importpagerules.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <functional>

namespace {

using P = ImportPage;

const char *pageName(ImportPage page)
{
    // Indexed by the enum's number, so the names must stay in the order of ImportPage and a new
    // page needs its name here.
    constexpr const char *names[] = {"Main", "Rule", "Filter", "Info", "Map", "Category", "Code", "Travel", "Summary"};
    return names[int(page)];
}

// Joins the names with single blanks, for example "Main Rule Filter", so a failed comparison
// prints both routes as text.
std::string walked(const QList<ImportPage> &pages)
{
    std::string text;
    for (const ImportPage page : pages)
        text += std::string(text.empty() ? "" : " ") + pageName(page);
    return text;
}

} // namespace

TEST(ImportPageRulesTest, NextAndBackWalkThePagesTheIncludedInformationCallsFor)
{
    // Marketing adds Category and Code, travel history adds Travel, and all of them come between
    // Map and Summary. With both chosen the marketing pages come first.
    const struct
    {
        const char *name;
        ImportPageChoices choices;
        QList<ImportPage> pages;
    } cases[] = {
        {"neither", {false, false}, {P::Main, P::Rule, P::Filter, P::Info, P::Map, P::Summary}},
        {"marketing", {true, false}, {P::Main, P::Rule, P::Filter, P::Info, P::Map, P::Category, P::Code, P::Summary}},
        {"travel history", {false, true}, {P::Main, P::Rule, P::Filter, P::Info, P::Map, P::Travel, P::Summary}},
        {"both",
         {true, true},
         {P::Main, P::Rule, P::Filter, P::Info, P::Map, P::Category, P::Code, P::Travel, P::Summary}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<ImportPage> forward{P::Main};
        // The longest route has 9 pages. The limit of 20 ends the loop if Next never reaches
        // Summary, and the comparison then fails instead of the test hanging.
        while (forward.size() < 20 && forward.last() != P::Summary)
            forward << ImportPageRules::Next(forward.last(), c.choices);
        EXPECT_EQ(walked(forward), walked(c.pages));
        // The last page has no successor, so Next returns the page itself.
        EXPECT_EQ(ImportPageRules::Next(P::Summary, c.choices), P::Summary);

        QList<ImportPage> backward{P::Summary};
        while (backward.size() < 20 && backward.last() != P::Main)
            backward << ImportPageRules::Back(backward.last(), c.choices, ImportBackRule::Previous);
        // The backward walk is collected from Summary to Main and turned round, so the same
        // expected list serves both directions.
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(walked(backward), walked(c.pages));
        // Main is the first page, and Back stays on it.
        EXPECT_EQ(ImportPageRules::Back(P::Main, c.choices, ImportBackRule::Previous), P::Main);
    }
}

TEST(ImportPageRulesTest, BackInTheTwoImportTypesKeepsTheirOwnRule)
{
    // SummaryStays holds the user on Summary but steps back normally elsewhere, as Map to Info
    // shows. ToMain jumps straight to Main, from Travel as well as from Summary.
    const struct
    {
        ImportPage from;
        ImportBackRule rule;
        ImportPage to;
    } cases[] = {
        {P::Summary, ImportBackRule::SummaryStays, P::Summary},
        {P::Map, ImportBackRule::SummaryStays, P::Info},
        {P::Travel, ImportBackRule::ToMain, P::Main},
        {P::Summary, ImportBackRule::ToMain, P::Main},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(pageName(c.from));
        EXPECT_EQ(pageName(ImportPageRules::Back(c.from, {true, true}, c.rule)), pageName(c.to));
    }
}

TEST(ImportPageRulesTest, AFilterIsCompleteOnlyWithWhatItsChoiceNeeds)
{
    using K = ImportFilterChoice::Kind;
    // The filter holds its kind, the number text and how many types are checked. Two cases fill
    // the field that belongs to the other kind: 3 checked types don't make up for an empty number,
    // and the number 123 doesn't make up for no checked type.
    const struct
    {
        const char *name;
        ImportFilterChoice filter;
        bool complete;
    } cases[] = {
        {"no filter", {K::None, QString(), 0}, true},
        {"number given", {K::ProfileNo, QStringLiteral("123"), 0}, true},
        {"number box empty", {K::ProfileNo, QString(), 3}, false},
        {"a type checked", {K::ProfileType, QString(), 1}, true},
        {"no type checked", {K::ProfileType, QStringLiteral("123"), 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportPageRules::IsFilterComplete(c.filter), c.complete);
    }
}

TEST(ImportPageRulesTest, AMappingIsIncompleteWhileABoxItsChoicesRequireIsEmpty)
{
    // Every box filled and nothing required: complete; each case empties one box or requires one.
    const ImportMappingChoice filled{false,
                                     QStringLiteral("5=Old number"),
                                     QStringLiteral("9=Agent"),
                                     true,
                                     QStringLiteral("1=ARC"),
                                     QStringLiteral("3=Main"),
                                     QStringLiteral("8=Vendor"),
                                     QStringLiteral("1=Bank"),
                                     false,
                                     false};
    // Each choice is paired with the box it needs: saving the profile number needs the more field,
    // res cards need agent and branch, travel history needs vendor and bank. The last case shows
    // that res cards alone don't need the bank.
    const struct
    {
        const char *name;
        std::function<void(ImportMappingChoice &)> change;
        bool complete;
    } cases[] = {
        {"as filled", [](ImportMappingChoice &) {}, true},
        {"nothing required, boxes empty",
         [](ImportMappingChoice &m) { m.moreField = m.agent = m.arc = m.branch = m.vendor = m.bank = QString(); },
         true},
        {"profile number saved without more field",
         [](ImportMappingChoice &m) {
             m.saveProfileNo = true;
             m.moreField.clear();
         },
         false},
        {"res cards without agent",
         [](ImportMappingChoice &m) {
             m.resCards = true;
             m.agent.clear();
         },
         false},
        {"ARC constant without ARC",
         [](ImportMappingChoice &m) {
             m.arcFromXml = false;
             m.arc.clear();
         },
         false},
        {"ARC from the document without ARC", [](ImportMappingChoice &m) { m.arc.clear(); }, true},
        {"res cards without branch",
         [](ImportMappingChoice &m) {
             m.resCards = true;
             m.branch.clear();
         },
         false},
        {"travel history without vendor",
         [](ImportMappingChoice &m) {
             m.travelHistory = true;
             m.vendor.clear();
         },
         false},
        {"travel history without bank",
         [](ImportMappingChoice &m) {
             m.travelHistory = true;
             m.bank.clear();
         },
         false},
        {"res cards without bank",
         [](ImportMappingChoice &m) {
             m.resCards = true;
             m.bank.clear();
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so no change reaches the next case.
        ImportMappingChoice mapping = filled;
        c.change(mapping);
        EXPECT_EQ(ImportPageRules::IsMappingComplete(mapping), c.complete);
    }
}

TEST(ImportPageRulesTest, LoadedSettingsApplyToAPageNotShownWhileDatabaseAndDocumentAreTheFiles)
{
    // The names the settings file is taken to hold; the cases vary the current ones against them.
    const QString database = QStringLiteral("/srv/agency.fdb");
    const QString document = QStringLiteral("/home/ada/export.XML");
    // Settings apply when a file is loaded, the page hasn't been shown since, and both names
    // match. The second case shows that letter case and outer blanks don't count: "
    // /SRV/agency.FDB " still matches "/srv/agency.fdb". One differing name is enough to refuse.
    const struct
    {
        const char *name;
        bool loaded;
        bool shown;
        QString currentDatabase;
        QString currentDocument;
        bool applies;
    } cases[] = {
        {"same names", true, false, database, document, true},
        {"other case and spaces", true, false, QStringLiteral(" /SRV/agency.FDB "), QStringLiteral("/home/ada/export.xml"),
         true},
        {"no file loaded", false, false, database, document, false},
        {"page shown since", true, true, database, document, false},
        {"another database", true, false, QStringLiteral("/srv/other.fdb"), document, false},
        {"another document", true, false, database, QStringLiteral("/home/ada/other.XML"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The current names come before the file's names; all four are strings, so the compiler
        // wouldn't notice a swap.
        EXPECT_EQ(ImportPageRules::LoadedSettingsApply(c.loaded, c.shown, c.currentDatabase, c.currentDocument,
                                                       database, document),
                  c.applies);
    }
}
