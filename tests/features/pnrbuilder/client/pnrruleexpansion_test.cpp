/*
 * Expands «field» placeholders in rule text from one seeded profile and compares the finished
 * entry text. The fixture keeps that profile in m_inputs, and expander() points a PnrExpander at
 * it together with a system name, its code and an edition. The tests then substitute fields of one
 * kind or of mixed kinds, split marketing values into separate lines, or ask for a second passport
 * line. ResolveOptionalSections comes last, because bracketed sections can be kept or dropped only
 * once their fields have been filled.
 */
#include "features/pnrbuilder/client/pnrruleexpansion.h"

#include "pnrbuilderseed.h"

#include <gtest/gtest.h>

using namespace PnrBuilderSeed;

class PnrRuleExpansionTest : public testing::Test
{
protected:
    PnrRuleExpansionTest()
        : m_inputs(Profile())
    {
        // The second passport goes to the first traveler alone, which leaves the second traveler
        // as the case where no extra passport line is made.
        m_inputs.profile.travelers[0].row.set(u"PASSPORTNO2", QStringLiteral("Q77"));
        m_inputs.profile.travelers[0].row.set(u"ISSUEDATE2", QDate(2024, 11, 2));
    }

    // The context takes the addresses of the profile and agent in m_inputs, so an expander belongs
    // inside the test that made it. The environment is copied first and the edition set on that
    // copy, which leaves m_inputs as it was. The name and the code are passed separately and have
    // to belong together: Teskar goes with 3, Amadeus with 0.
    PnrExpander expander(const char *gds, int code, TCountryCodeType edition = TCountryCodeType::Ver_UK) const
    {
        PnrExpansionContext context;
        context.gds = QString::fromLatin1(gds);
        context.gdsCode = code;
        context.environment = m_inputs.environment;
        context.environment.edition = edition;
        context.profile = &m_inputs.profile;
        context.agent = &m_inputs.agent;
        return PnrExpander(context);
    }

    static QString resolved(const QString &line) { return PnrExpansion::ResolveOptionalSections(line); }

    // A new fixture is built for each test, so a test may change the profile, as the marketing
    // test does, without affecting the others.
    PnrBuilderEngine::Inputs m_inputs;
};

TEST_F(PnrRuleExpansionTest, FieldsAndOptionalSectionsOfEachKind)
{
    const PnrExpander teskar = expander("Teskar", 3);
    const PnrExpander amadeus = expander("Amadeus", 0);
    const PnrTraveler &sean = m_inputs.profile.travelers[0];
    const PnrRow &cork = m_inputs.profile.addresses[0];
    const PnrRow &dublin = m_inputs.profile.addresses[1];
    const PnrRow &phone = m_inputs.profile.communications[0];
    const PnrRow &fax = m_inputs.profile.communications[1];
    const PnrRow &localPhone = m_inputs.profile.communications[2];
    struct Case
    {
        const char *name;
        QString expanded;
        const char *expected;
    };
    // The expansions run while this table is being built, before the loop sets a trace, so a crash
    // in one of them is reported without its case name. The first two cases share one rule: the
    // blank stands inside the brackets and goes with the section, giving "1 QUAY ST" without a
    // leading blank.
    const Case cases[] = {
        {"apartment section dropped without an apartment",
         resolved(teskar.SubstAddressFields(QStringLiteral("[«Apt/Suite» ]«Address Line 1»"), {}, &cork)), "1 QUAY ST"},
        {"apartment section kept without its brackets",
         resolved(teskar.SubstAddressFields(QStringLiteral("[«Apt/Suite» ]«Address Line 1»"), {}, &dublin)), "4B 9 BILL RD"},
        {"profile names lose the apostrophe",
         resolved(teskar.SubstProfileNameFields(QStringLiteral("«Last Name»/«First Name»"))), "OBRIEN/SEAN"},
        {"traveler names keep it",
         resolved(teskar.SubstTravelerFields(QStringLiteral("«Last Name»/«First Name»"), sean, false)), "O'BRIEN/SEAN"},
        {"traveler address names lose it",
         resolved(teskar.SubstTravelerAddressFields(QStringLiteral("«Last Name»"), sean)), "OBRIEN"},
        {"a field the kind does not fill stays as written",
         resolved(teskar.SubstTravelerFields(QStringLiteral("X «Branch Name»"), sean, false)), "X «Branch Name»"},
        {"international profile phone",
         resolved(teskar.SubstPhoneFields(QStringLiteral("«Country Code»|«Area Code»|«Prefix/Suffix»"), {}, &phone, 2)),
         "353|21|555-0100"},
        {"Amadeus fax loses its first dash",
         resolved(amadeus.SubstPhoneFields(QStringLiteral("«Prefix/Suffix»"), {}, &fax, 1)), "5550199"},
        {"a phone without codes gets the agency's",
         resolved(teskar.SubstPhoneFields(QStringLiteral("«Country Code»|«Area Code»|«Prefix/Suffix»"), {}, &localPhone, 2)),
         "353|1|555-0111"},
        {"a more field past the categories is empty and its section goes",
         resolved(teskar.SubstProfileFields(QStringLiteral("MF«More Fields 2»[ «More Fields 3»]"))), "MFBETA"},
        {"the web password never reaches an entry",
         resolved(teskar.SubstProfileFields(QStringLiteral("WP[ «Web Password»]"))), "WP"},
        {"Teskar profile type of a company",
         resolved(teskar.SubstProfileFields(QStringLiteral("«Teskar\u00A0Profile Type»"))), "CORPID"},
        {"no birth date: plain gender and empty birth date",
         resolved(teskar.SubstTravelerFields(QStringLiteral("«Gender»[/«BirthdateDDMMMYY»]"), sean, false)), "M"},
        {"dates with English month names",
         resolved(teskar.SubstTravelerFields(QStringLiteral("«Issue DateDDMMMYY»"), sean, false)), "04MAR20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expanded, QString::fromUtf8(c.expected));
    }
}

TEST_F(PnrRuleExpansionTest, MarketingValuesAndSecondPassportGiveExtraLines)
{
    const PnrExpander teskar = expander("Teskar", 3);
    // These lines are compared unresolved, so the © and ª that MiscLines puts around a marketing
    // value are still there.
    const QStringList three = teskar.MiscLines(QStringLiteral("RM*«Group»"));
    EXPECT_EQ(three, QStringList({"RM*©GOLFª", "RM*©SKIª", "RM*©WINEª"}));
    m_inputs.profile.marketing.clear();
    // An empty marketing list still has to give one line, not none; its section then resolves to
    // nothing and "RM*X" remains.
    const QStringList none = expander("Teskar", 3).MiscLines(QStringLiteral("RM*[«Group»]X"));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(resolved(none.front()), QStringLiteral("RM*X"));

    // The rule names the ordinary passport fields, and SecondPassportLine fills them from
    // PASSPORTNO2 and ISSUEDATE2: 2 November 2024 becomes 02NOV24.
    const QString rule = QStringLiteral("DOCS/«Passport No.»/«Issue DateDDMMMYY»");
    const auto second = teskar.SecondPassportLine(rule, m_inputs.profile.travelers[0], false);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(resolved(*second), QStringLiteral("DOCS/Q77/02NOV24"));
    EXPECT_FALSE(teskar.SecondPassportLine(rule, m_inputs.profile.travelers[1], false).has_value());
    // This traveler does have a second passport, but a rule without passport fields gives no
    // second line.
    EXPECT_FALSE(teskar.SecondPassportLine(QStringLiteral("«Gender»"), m_inputs.profile.travelers[0], false).has_value());
}

TEST_F(PnrRuleExpansionTest, MixedFieldsKeepTheirValuesOnEveryMarketingLine)
{
    const PnrExpander teskar = expander("Teskar", 3);
    // One line comes back here with the profile, address, phone and agent values filled in.
    // MiscLines then multiplies it by the three marketing values, so the earlier values have to be
    // repeated unchanged on the copies.
    const QString line = teskar.SubstMixedFields(
        QStringLiteral("«Last Name»/«Bill To Address Line 1»/«Primary Phone Area Code»/«Login Name»/«Group»"));
    QStringList lines;
    for (const QString &one : teskar.MiscLines(line))
        lines << resolved(one);
    EXPECT_EQ(lines, QStringList({"OBRIEN/9 BILL RD/21/AGENT1/GOLF", "OBRIEN/9 BILL RD/21/AGENT1/SKI",
                                  "OBRIEN/9 BILL RD/21/AGENT1/WINE"}));
}
