/*
 * Builds the engine from a seeded profile, a handful of rules and per-system settings, then
 * follows entries from the trees to the lines that are sent. BuildEntryTrees creates the traveler
 * and profile roots, UserSetChecked changes what is selected, and BuildPreview turns the checked
 * nodes into preview lines or into separate passenger and non-passenger lists. The preview is a
 * snapshot, so tests call BuildPreview again after each change of checks or order. Card numbers
 * stay masked until ApplyFullCardNumbers replaces them in a list given to it.
 */
#include "features/pnrbuilder/client/pnrbuilderengine.h"

#include "pnrbuilderseed.h"

#include <gtest/gtest.h>

using namespace PnrBuilderSeed;

class PnrBuilderEngineTest : public testing::Test
{
protected:
    using Engine = PnrBuilderEngine;

    PnrBuilderEngineTest()
        : m_inputs(Profile())
    {
        // The last text of a rule is the header its lines appear under. The first flag puts the
        // header on the displayed page or, if false, on the additional one, as with "Address". The
        // second decides whether the lines start checked: "Remark" is displayed but starts
        // unchecked.
        m_inputs.rules = {
            Rule("Teskar", "Traveler Miscellaneous Rules", "SSR DOCS «Passport No.»(NAME FIELD POS)", true, true, "Docs"),
            Rule("Teskar", "Traveler Miscellaneous Rules", "RM TRV «First Name»", true, false, "Remark"),
            Rule("Teskar", "Frequent Flyer", "FF«Code»«Number»«NAME FIELD POS»", true, true, "Frequent"),
            Rule("Teskar", "Miscellaneous", "RM*«Group»", true, true, "Marketing"),
            Rule("Teskar", "Credit Card", "FP«Code»«Number»/«Expiration»§", true, true, "Cards"),
            Rule("Teskar", "Primary Address", "5.«Address Line 1»", false, false, "Address"),
            Rule("Amadeus", "Credit Card", "FP CC«Code»«Number»/«Expiration»", true, true, "Cards"),
            Rule("Amadeus", "Traveler Miscellaneous Rules", "SR DOCS «Passport No.»(NAME FIELD POS)", true, true, "Docs"),
            Rule("Amadeus", "Miscellaneous", "RM «Group»", true, true, "Marketing"),
            Rule("Apollo", "Traveler Miscellaneous Rules", "SI.«Passport No.»(NAME FIELD POS)", true, true, "Docs"),
            Rule("Apollo", "Miscellaneous", "NP.«Group»", true, true, "Marketing"),
        };
        m_settings = {{"Teskar", Settings("TESKAR", "-«Last Name»/«First Name»", true)},
                      {"Amadeus", Settings("AMADEUS", "NM«No. Of Passengers»«Last Name»/«First Name»", false)},
                      {"Apollo", Settings("APOLLO", "N:«Last Name»/«First Name»", false)}};
        // A stored entry belongs to one traveler and is ready text without merge fields. It
        // appears directly below the traveler, with no header between.
        m_inputs.profile.travelers[1].entries = {PnrStoredEntry{"Teskar", "OSI MAEVE VIP", "Passenger PNR Entry", true, false, false}};
    }

    // Settings are read from m_settings here, so a test must change m_settings and m_inputs before
    // this call. A second call replaces the engine, which leaves references to the earlier engine
    // and its nodes dangling. The code is not the number that CRSFuncs::GdsNumber gives: these
    // tests pass 0 for Amadeus and 1 for Apollo, where that function gives 1 and 2.
    Engine &build(const char *gds, int code)
    {
        m_inputs.settings = SettingsOf(m_settings);
        m_engine = std::make_unique<Engine>(m_inputs);
        m_engine->BuildEntryTrees(QLatin1String(gds), code);
        return *m_engine;
    }

    // Finds a root by its displayed text and throws if there is none, so a wrong name ends the
    // test instead of passing on a null node.
    static PnrEntryNode &traveler(Engine &engine, const char *display)
    {
        for (const auto &root : engine.Tree(Engine::PNRPassenger).Roots()) {
            if (root->text == QLatin1String(display))
                return *root;
        }
        throw std::runtime_error("no traveler");
    }

    // Returns the first child whose text begins this way. Prefixes must therefore be distinct
    // among the children of one parent.
    static PnrEntryNode &child(PnrEntryNode &parent, const QString &startsWith)
    {
        for (const auto &node : parent.children) {
            if (node->text.startsWith(startsWith))
                return *node;
        }
        throw std::runtime_error("no child");
    }

    static QStringList rootTexts(const PnrEntryTree &tree)
    {
        QStringList texts;
        for (const auto &root : tree.Roots())
            texts << root->text;
        return texts;
    }

    PnrBuilderEngine::Inputs m_inputs;
    std::map<QString, PNRSettings> m_settings;
    std::unique_ptr<Engine> m_engine;
};

TEST_F(PnrBuilderEngineTest, CheckingATravelerAddsItsEntriesWithTheDefaultChecks)
{
    Engine &engine = build("Teskar", 3);
    PnrEntryTree &travelers = engine.Tree(Engine::PNRPassenger);
    EXPECT_EQ(rootTexts(travelers), QStringList({"OBRIEN/MAEVE", "OBRIEN/SEAN", "SMITH/TOM"}));
    PnrEntryNode &maeve = traveler(engine, "OBRIEN/MAEVE");
    // A traveler's entries are not built with the tree. They appear when the traveler is first
    // checked, so child() would throw before that.
    EXPECT_TRUE(maeve.children.empty());
    travelers.UserSetChecked(maeve, true);
    ASSERT_FALSE(maeve.children.empty());
    PnrEntryNode &stored = child(maeve, QStringLiteral("OSI MAEVE"));
    PnrEntryNode &docs = child(maeve, QStringLiteral("Docs"));
    PnrEntryNode &remark = child(maeve, QStringLiteral("Remark"));
    PnrEntryNode &frequent = child(maeve, QStringLiteral("Frequent"));
    EXPECT_FALSE(stored.checked);
    EXPECT_TRUE(docs.checked);
    EXPECT_TRUE(docs.children.at(0)->checked);
    // The passport field is already filled in, but "(NAME FIELD POS)" is still literal text. The
    // traveler's position is known only when the preview is built, where the same line ends in
    // "-2.1".
    EXPECT_EQ(docs.children.at(0)->text, QStringLiteral("SSR DOCS P12(NAME FIELD POS)"));
    EXPECT_FALSE(remark.checked);
    EXPECT_FALSE(remark.children.at(0)->checked);
    // The code EI is followed by the number EI778899, which explains the doubled "EI". The
    // position field, written as a merge field in this rule, leaves the same placeholder in round
    // brackets.
    EXPECT_EQ(frequent.children.at(0)->text, QStringLiteral("FFEIEI778899(NAME FIELD POS)"));

    // The last checked entry of a header takes the header with it; the traveler stays.
    travelers.UserSetChecked(*docs.children.at(0), false);
    EXPECT_FALSE(docs.checked);
    EXPECT_TRUE(maeve.checked);
    // This entry has no header, so unchecking it acts directly below the traveler. Even then the
    // traveler must stay checked.
    travelers.UserSetChecked(stored, true);
    travelers.UserSetChecked(stored, false);
    EXPECT_TRUE(maeve.checked);

    // Unchecking the traveler unchecks all; checking again applies the defaults, not the last choices.
    travelers.UserSetChecked(*remark.children.at(0), true);
    // Checking works upwards too: an entry checked by hand also checks its header, which had
    // started unchecked.
    EXPECT_TRUE(remark.checked);
    travelers.UserSetChecked(maeve, false);
    EXPECT_FALSE(remark.children.at(0)->checked);
    EXPECT_FALSE(frequent.checked);
    const size_t built = maeve.children.size();
    travelers.UserSetChecked(maeve, true);
    // The entries are built once and reused. If a second check appended them again, the traveler's
    // lines would be doubled.
    EXPECT_EQ(maeve.children.size(), built);
    EXPECT_TRUE(docs.children.at(0)->checked);
    EXPECT_FALSE(remark.children.at(0)->checked);
}

TEST_F(PnrBuilderEngineTest, ProfileTreesCascadeAndMarketingLinesFollowTheirRule)
{
    Engine &engine = build("Teskar", 3);
    PnrEntryTree &profile = engine.Tree(Engine::PNRProfile);
    PnrEntryNode *marketing = nullptr;
    for (const auto &root : profile.Roots()) {
        if (root->text == QLatin1String("Marketing"))
            marketing = root.get();
    }
    ASSERT_NE(marketing, nullptr);
    // One rule gives three lines because the seeded profile has three marketing groups, GOLF, SKI
    // and WINE; each becomes a child of the same header.
    ASSERT_EQ(marketing->children.size(), 3u);
    // The state shown for a header is worked out from its children: all three checked gives
    // Checked, two of three gives PartiallyChecked, none gives Unchecked.
    EXPECT_EQ(profile.ShownState(*marketing), Qt::Checked);
    profile.UserSetChecked(*marketing->children[1], false);
    EXPECT_EQ(profile.ShownState(*marketing), Qt::PartiallyChecked);
    profile.UserSetChecked(*marketing, false);
    EXPECT_EQ(profile.ShownState(*marketing), Qt::Unchecked);
    EXPECT_FALSE(marketing->children[0]->checked);
    profile.UserSetChecked(*marketing, true);
    EXPECT_TRUE(marketing->children[2]->checked);
    // The address rule is not displayed: its header sits on the additional page.
    EXPECT_EQ(rootTexts(engine.Tree(Engine::HidProfile)), QStringList({"Address"}));
}

TEST_F(PnrBuilderEngineTest, CreditCardsAreMaskedTaggedAndGetTheirNumbersOnlyWhenSent)
{
    // Two rows for one card number, with the same mask and key but different record numbers. The
    // last argument also differs: 2 makes the first row start unchecked.
    m_inputs.profile.cards.push_back(Card(504, 0, 0, "AX", "37-XXXX-0005", "k4", QDate(2029, 2, 1), 2));
    m_inputs.profile.cards.push_back(Card(505, 0, 0, "AX", "37-XXXX-0005", "k4", QDate(2029, 2, 1), 0));
    struct Case
    {
        const char *gds;
        int code;
        QStringList lines;
    };
    // The expiry follows the system: February 2029 is written 02/29 in the first case and 0229 in
    // the second. "(CARD 2)" marks the second of two different cards that look alike once masked,
    // 54-XXXX-1111. The two AX rows are one number, so they get no mark.
    const Case cases[] = {
        {"Teskar", 3,
         {"FPCA54-XXXX-1111/01/27§", "FPVI54-XXXX-1111/06/28(CARD 2)§", "FPAX37-XXXX-0005/02/29§",
          "FPAX37-XXXX-0005/02/29§"}},
        {"Amadeus", 0,
         {"FP CCCA54-XXXX-1111/0127", "FP CCVI54-XXXX-1111/0628(CARD 2)", "FP CCAX37-XXXX-0005/0229",
          "FP CCAX37-XXXX-0005/0229"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gds);
        Engine &engine = build(c.gds, c.code);
        QStringList lines;
        // The group holds all four lines, also the one that starts unchecked; checks matter only
        // when the preview is built.
        for (const Engine::GroupLine &line : engine.Group(17))
            lines << line.text;
        EXPECT_EQ(lines, c.lines);
        // MERGETOPNR 2 starts unchecked although the rule always moves.
        const PnrEntryNode *cards = nullptr;
        for (const auto &root : engine.Tree(Engine::PNRProfile).Roots()) {
            if (root->text == QLatin1String("Cards"))
                cards = root.get();
        }
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->children.size(), 4u);
        EXPECT_TRUE(cards->children[0]->checked);
        EXPECT_FALSE(cards->children[2]->checked);

        engine.BuildPreview();
        // A copy, so the full numbers go into this list alone and the engine's own preview stays
        // masked.
        QStringList sent = engine.PreviewLines();
        std::map<qint64, int> asked;
        // The callback stands in for the lookup of a full number and counts how often each record
        // is requested. The AX line in the preview comes from record 505, as 504 is unchecked, yet
        // 504 is asked because the card is found through the line's text and 504 is the first with
        // it.
        engine.ApplyFullCardNumbers(sent, [&asked](const CreditCardInfo &card) {
            ++asked[card.cardRecNo];
            return card.cardRecNo == 501 ? QStringLiteral("5412000000001111") : QStringLiteral("5499000000001111");
        });
        EXPECT_TRUE(sent.contains(QString(c.lines[0]).replace(QStringLiteral("54-XXXX-1111"), QStringLiteral("5412000000001111"))));
        // The mark only serves to tell the two masked lines apart, so it must be gone once the
        // full number is in.
        EXPECT_TRUE(sent.contains(QString(c.lines[1]).replace(QStringLiteral("54-XXXX-1111"), QStringLiteral("5499000000001111"))
                                      .remove(QStringLiteral("(CARD 2)"))));
        // The two rows of one number share their text: the first row's card is asked, once.
        EXPECT_EQ(asked, (std::map<qint64, int>{{501, 1}, {502, 1}, {504, 1}}));
    }
}

TEST_F(PnrBuilderEngineTest, ALoginWithMaskedCardNumbersGetsNoCreditCardEntries)
{
    m_inputs.environment.maskCreditCardNumbers = true;
    Engine &engine = build("Teskar", 3);
    // The flag removes the lines themselves and, as the loop below checks, the header with them,
    // so no empty "Cards" node is left.
    EXPECT_TRUE(engine.Group(17).empty());
    for (const auto &root : engine.Tree(Engine::PNRProfile).Roots())
        EXPECT_NE(root->text, QStringLiteral("Cards"));
}

TEST_F(PnrBuilderEngineTest, PreviewFollowsTheEntryOrderChecksAndTravelerOrder)
{
    // Puts groups 14 and 15 in front; the remaining groups follow in ascending order. It must be
    // set before build(), which passes the settings to the engine.
    m_settings["Teskar"].entrySort = QStringLiteral("14;15;");
    Engine &engine = build("Teskar", 3);
    engine.BuildPreview();
    // No traveler checked: no names and no traveler lines.
    for (const QString &line : engine.PreviewLines())
        EXPECT_FALSE(line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1String("SSR"))) << line.toStdString();

    PnrEntryTree &travelers = engine.Tree(Engine::PNRPassenger);
    for (const char *name : {"OBRIEN/MAEVE", "OBRIEN/SEAN", "SMITH/TOM"})
        travelers.UserSetChecked(traveler(engine, name), true);
    // Dragging the third traveler onto the first puts it first.
    engine.MoveTraveler(traveler(engine, "SMITH/TOM"), &traveler(engine, "OBRIEN/MAEVE"));
    EXPECT_EQ(rootTexts(travelers), QStringList({"SMITH/TOM", "OBRIEN/MAEVE", "OBRIEN/SEAN"}));
    engine.BuildPreview();
    // After the move, SMITH is name 1 and the two OBRIENs share name 2, so MAEVE gets 2.1, SEAN
    // 2.2 and SMITH 1.1. Name lines follow the tree, but the SSR lines keep the order of checking:
    // P12, P11, P13. The "RM TRV" remarks are absent because that rule starts unchecked.
    const QStringList preview = engine.PreviewLines();
    // Names and traveler rules first (the rules in the order the travelers were checked), then the rest by number.
    EXPECT_EQ(preview, QStringList({"-SMITH/TOM", "-OBRIEN/MAEVE/SEAN", "SSR DOCS P12-2.1", "SSR DOCS P11-2.2",
                                    "SSR DOCS P13-1.1", "FPCA54-XXXX-1111/01/27§", "FPVI54-XXXX-1111/06/28(CARD 2)§",
                                    "FFEIEI778899-2.1", "RM*GOLF", "RM*SKI", "RM*WINE"}));
    EXPECT_FALSE(preview.contains(QStringLiteral("5.1 QUAY ST"))) << "an unchecked additional entry";

    // An entry of the additional page counts once checked.
    engine.Tree(Engine::HidProfile).UserSetChecked(*engine.Tree(Engine::HidProfile).Roots()[0], true);
    // PreviewLines returns the result of the last build, so without this call the newly checked
    // address would not show up.
    engine.BuildPreview();
    EXPECT_TRUE(engine.PreviewLines().contains(QStringLiteral("5.1 QUAY ST")));
}

TEST_F(PnrBuilderEngineTest, OneTextInTwoCheckedNodesIsSentTwice)
{
    // The same text under a second header. Equal lines must not be merged, because each node has
    // its own check.
    m_inputs.rules.push_back(Rule("Teskar", "Miscellaneous", "RM*«Group»", true, true, "Marketing again"));
    Engine &engine = build("Teskar", 3);
    engine.BuildPreview();
    EXPECT_EQ(engine.PreviewLines().count(QStringLiteral("RM*SKI")), 2);
    PnrEntryTree &profile = engine.Tree(Engine::PNRProfile);
    for (const auto &root : profile.Roots()) {
        // Child 1 is the SKI line. Unchecking it under the second header brings SKI down to one,
        // while GOLF is still sent twice.
        if (root->text == QLatin1String("Marketing again"))
            profile.UserSetChecked(*root->children[1], false);
    }
    engine.BuildPreview();
    EXPECT_EQ(engine.PreviewLines().count(QStringLiteral("RM*SKI")), 1);
    EXPECT_EQ(engine.PreviewLines().count(QStringLiteral("RM*GOLF")), 2);
}

TEST_F(PnrBuilderEngineTest, OneTransmissionAndTheClipboardRouteLinesToTheSystemLists)
{
    struct Case
    {
        const char *gds;
        int code;
        const char *oneTransmission;
        const char *useClipboard;
        QStringList preview;
        QStringList passenger;
        QStringList nonPassenger;
    };
    // With one transmission set to "T", or with the clipboard in use, the preview stays empty and
    // the lines go to the two lists; with neither, all of them are in the preview. The split
    // depends on the system: the name line counts as passenger data for Apollo but not for
    // Amadeus. The position is also written differently, as N1-1 and /P1.
    const Case cases[] = {
        {"Apollo", 1, "T", "", {}, {"N:OBRIEN/SEAN", "SI.P11N1-1"}, {"NP.GOLF", "NP.SKI", "NP.WINE"}},
        {"Apollo", 1, "F", "", {"N:OBRIEN/SEAN", "SI.P11N1-1", "NP.GOLF", "NP.SKI", "NP.WINE"}, {}, {}},
        {"Amadeus", 0, "F", "T", {}, {"SR DOCS P11/P1"}, {"NM1OBRIEN/SEAN", "FP CCCA54-XXXX-1111/0127", "FP CCVI54-XXXX-1111/0628(CARD 2)", "RM GOLF", "RM SKI", "RM WINE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.gds) + c.oneTransmission + c.useClipboard);
        // The settings live in the fixture and outlast a pass of the loop, so each row sets both
        // columns and inherits nothing from the row before.
        m_settings[QLatin1String(c.gds)].oneTransmission = QLatin1String(c.oneTransmission);
        m_settings[QLatin1String(c.gds)].useClipboard = QLatin1String(c.useClipboard);
        // A fixed answer for the workstation, whatever number is asked for, leaves the two columns
        // of the row as the only thing that varies.
        m_inputs.workstationClipboard = [](int) { return QStringLiteral("0"); };
        Engine &engine = build(c.gds, c.code);
        engine.Tree(Engine::PNRPassenger).UserSetChecked(traveler(engine, "OBRIEN/SEAN"), true);
        engine.BuildPreview();
        EXPECT_EQ(engine.PreviewLines(), c.preview);
        const bool apollo = QLatin1String(c.gds) == QLatin1String("Apollo");
        EXPECT_EQ(apollo ? engine.ApolloPassenger() : engine.AmadeusPassenger(), c.passenger);
        EXPECT_EQ(apollo ? engine.ApolloNonPassenger() : engine.AmadeusNonPassenger(), c.nonPassenger);
    }
}

TEST_F(PnrBuilderEngineTest, SwitchingTheSystemRebuildsTheTreesAndDropsTheChecks)
{
    Engine &engine = build("Teskar", 3);
    engine.Tree(Engine::PNRPassenger).UserSetChecked(traveler(engine, "OBRIEN/SEAN"), true);
    // Called on the same engine and not through build(), so the old trees and checks are really
    // there to be discarded. Node references taken before this call must not be used after it.
    engine.BuildEntryTrees(QStringLiteral("Apollo"), 1);
    EXPECT_EQ(rootTexts(engine.Tree(Engine::PNRPassenger)), QStringList({"OBRIEN/MAEVE", "OBRIEN/SEAN", "SMITH/TOM"}));
    for (const auto &root : engine.Tree(Engine::PNRPassenger).Roots()) {
        EXPECT_FALSE(root->checked);
        // The flag is kept with the passenger behind the node and has to be reset as well, not
        // only the check mark.
        EXPECT_FALSE(root->passenger->detailPrinted);
    }
    // The "Cards" header of the former system is gone, as no card rule exists for Apollo. Its
    // "Docs" rule belongs to travelers and would appear only below a checked one.
    EXPECT_EQ(rootTexts(engine.Tree(Engine::PNRProfile)), QStringList({"Marketing"}));
}
