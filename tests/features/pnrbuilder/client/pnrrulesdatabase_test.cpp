/*
 * Stores entry rules and system settings through the client data modules and checks them both by
 * direct SQL and by loading them again. A test connects first, then creates a module, prepares its
 * query and loads it; edits are posted to the module's dataset and reach the tables through
 * ApplyUpdates. CRSFuncs converts between the names and field texts shown in an edition and the
 * one stored form, and the tests follow values in both directions.
 */
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/entrysettings.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"

#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

namespace {

// Zip and Zip Code are the US and UK wording of one field, and Traveler Name is the shown wording
// of Passenger Name. The stored form uses Zip and Passenger Name.
const QString Zip = QStringLiteral("\u00ABZip\u00BB");
const QString ZipCode = QStringLiteral("\u00ABZip Code\u00BB");
const QString TravelerName = QStringLiteral("\u00ABTraveler Name\u00BB");
const QString PassengerName = QStringLiteral("\u00ABPassenger Name\u00BB");

} // namespace

class PNRRulesDatabaseTest : public ClientModuleFixture
{
protected:
    // The modules are locals of the test bodies, so they are already destroyed when the connection
    // is closed here.
    void TearDown() override { disconnectClient(); }

    // Each call makes a new module that the caller owns. Its rows therefore come from the tables
    // and not from edits still held by an earlier module.
    std::unique_ptr<TdmPNRRulesClient> loadRules()
    {
        auto rules = CreateClientDM<TdmPNRRulesClient>(m_manager.get());
        rules->PrepareQuery();
        rules->LoadPNRRules();
        return rules;
    }

    /// Adds a rule as the editor does: the shown text converted for the edition, the group in its stored form.
    static qint64 addRule(TdmPNRRulesClient &rules, const QString &crs, const QString &group, const QString &shownText,
                          TCountryCodeType edition)
    {
        // The field writes below go to the dataset's current row, so they rely on InsertPNRRule
        // leaving the new row current.
        const qint64 key = rules.InsertPNRRule();
        DataSet &rows = rules.GetMainQueryDataset();
        rows.fieldByName(QStringLiteral("CRS")).setAsString(CRSFuncs::CRSToStoredName(crs));
        rows.fieldByName(QStringLiteral("FIELDGROUP")).setAsString(CRSFuncs::FieldGroupToStored(group));
        rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(group + QStringLiteral(" rule"));
        rows.fieldByName(QStringLiteral("ALWAYSMOVE")).setAsString(QStringLiteral("F"));
        rows.fieldByName(QStringLiteral("DISPLAYONSCREEN")).setAsString(QStringLiteral("T"));
        // This flag is written as Y, while the two above it take T and F.
        rows.fieldByName(QStringLiteral("TRANSLATEFORMAT")).setAsString(QStringLiteral("Y"));
        rows.fieldByName(QStringLiteral("RULE")).setAsString(CRSFuncs::RuleTextToStored(shownText, edition));
        // Posting completes the row in the dataset; the caller still has to call ApplyUpdates
        // before SQL or another module can find it.
        rows.post();
        return key;
    }
};

TEST_F(PNRRulesDatabaseTest, RulesTakeGeneratorKeysAndComeBackInTheEditionsShownForm)
{
    connectClient(1);
    // The two texts differ just in the zip field, so both should be stored as "5/«Passenger
    // Name»/«Zip»".
    const QString usText = QStringLiteral("5/") + TravelerName + QStringLiteral("/") + Zip;
    const QString ukText = QStringLiteral("5/") + TravelerName + QStringLiteral("/") + ZipCode;
    {
        auto rules = loadRules();
        // A new rule carries a negative key until ApplyUpdates stores it under a generator number.
        EXPECT_LT(addRule(*rules, "Vivaru", "Traveler Miscellaneous", usText, TCountryCodeType::Ver_US), 0);
        addRule(*rules, "Amadeus", "Primary Address", ukText, TCountryCodeType::Ver_UK);
        rules->ApplyUpdates(QStringLiteral("PNR Rules"));
    }
    // Both are stored in the one fixed form, whatever the edition showed, under RULEID_GEN keys.
    EXPECT_EQ(value("select list(CRS || ':' || FIELDGROUP || ':' || RULE, '|') from "
                    "(select CRS, FIELDGROUP, RULE from PNRRULE order by PNRRULENO)")
                  .toString(),
              QStringLiteral("Vivaru Whiz:Passenger Miscellaneous:5/") + PassengerName + QStringLiteral("/") + Zip
                  + QStringLiteral("|Amadeus:Primary Address:5/") + PassengerName + QStringLiteral("/") + Zip);
    // A step of 0 reads the generator without advancing it. Both keys must lie between 1 and that
    // value, which rules out a negative key left in the table.
    EXPECT_EQ(value("select count(*) from PNRRULE where PNRRULENO > 0 and PNRRULENO <= gen_id(RULEID_GEN, 0)").toInt(),
              2);

    auto rules = loadRules();
    DataSet &rows = rules->GetMainQueryDataset();
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    // The column holds "Passenger Miscellaneous", as the SQL check above shows; displayText turns
    // it back into the shown name.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FIELDGROUP")).displayText(), "Traveler Miscellaneous");
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FIELDGROUP")).displayLabel(), "Field Group");
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("RULE")).isVisible());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("TRANSLATEFORMAT")).isVisible());
    // One stored text is read for both editions. Since the two rules were stored with the same
    // text, the edition passed to StoredToRuleText alone decides between Zip and Zip Code.
    const QString stored = rows.fieldByName(QStringLiteral("RULE")).asString();
    EXPECT_EQ(CRSFuncs::StoredToRuleText(stored, TCountryCodeType::Ver_US), usText);
    EXPECT_EQ(CRSFuncs::StoredToRuleText(stored, TCountryCodeType::Ver_UK), ukText);
}

TEST_F(PNRRulesDatabaseTest, ARuleExistsCheckIgnoresTheEditedRulesOwnRow)
{
    connectClient(1);
    auto rules = loadRules();
    EXPECT_FALSE(rules->RuleExists("Apollo", "Phone", true));
    addRule(*rules, "Apollo", "Phone", "9-", TCountryCodeType::Ver_US);
    addRule(*rules, "Apollo", "E-mail", "MT-", TCountryCodeType::Ver_US);
    rules->ApplyUpdates(QStringLiteral("PNR Rules"));
    // The reload replaces the temporary keys with the stored ones. The dataset reference is taken
    // after it, because the assignment destroys the previous module and its dataset.
    rules = loadRules();
    DataSet &rows = rules->GetMainQueryDataset();
    // For an existing rule, RuleExists leaves out the row the dataset stands on, so the Phone row
    // has to be current before the cases run.
    ASSERT_TRUE(rows.locate(QStringLiteral("FIELDGROUP"), {QStringLiteral("Phone")}));
    const qint64 phoneKey = rows.fieldByName(QStringLiteral("PNRRULENO")).asLargeInt();

    struct Case
    {
        const char *group;
        bool isNew;
        bool exists;
    };
    const Case cases[] = {
        {"Phone", false, false}, // the row being edited is its own group's only rule
        {"Phone", true, true},   // a new Phone rule would be a second one
        {"E-mail", false, true}, // changing the Phone rule's group to E-mail meets the other rule
        {"FAX", true, false},
        {"phone", true, false},  // groups are compared exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(rules->RuleExists("Apollo", c.group, c.isNew), c.exists);
        // The check must not move the dataset. If it did, the next case with isNew false would
        // leave out the wrong row, and an editor would go on writing to another rule.
        EXPECT_EQ(rows.fieldByName(QStringLiteral("PNRRULENO")).asLargeInt(), phoneKey);
    }
}

TEST_F(PNRRulesDatabaseTest, EverySystemsSettingsRowIsFoundByItsNumberAndByItsName)
{
    connectClient(1);
    auto settings = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
    settings->PrepareQuery();
    settings->Load();
    const DataSet &rows = settings->GetMainQueryDataset();
    ASSERT_EQ(rows.recordCount(), 6);
    for (const QString &gds : QStringList{"Amadeus", "Apollo", "Teskar", "Worldspan", "Galileo", "Vivaru"}) {
        SCOPED_TRACE(gds.toStdString());
        const int number = CRSFuncs::GdsNumber(gds);
        const std::optional<PNRSettings> byNumber = PNRSettings::ByNumber(rows, number);
        const std::optional<PNRSettings> byName = PNRSettings::ByCRS(rows, gds);
        // Both optionals are dereferenced below, so a missing row has to end the test here.
        ASSERT_TRUE(byNumber && byName);
        EXPECT_EQ(byNumber->number, number);
        EXPECT_EQ(byName->number, number);
        // ByCRS is given the shown name, but the settings carry the stored one, such as "Vivaru
        // Whiz" for Vivaru.
        EXPECT_EQ(byNumber->crs, CRSFuncs::CRSToStoredName(gds));
        // Nothing but the order of the entry groups has a default, and that one is read complete.
        EXPECT_EQ(CRSFuncs::CompleteEntrySort(byNumber->entrySort).count(u';'), 28);
        // An unset timeout is an empty optional and not 0, so a caller can tell it from a stored
        // value like the 20 written below.
        EXPECT_FALSE(byNumber->apolloTimeout.has_value());
    }
    // A row added without a key takes a generator number past the six.
    run("insert into PNRSETTING (PNRSETTINGNO, CRS) values (gen_id(PNRSETTINGNO_GEN, 1), 'Sabre')");
    EXPECT_GT(value("select PNRSETTINGNO from PNRSETTING where CRS = 'Sabre'").toLongLong(), 6);

    // The doubled semicolon leaves an empty item between 14 and 15, which reading drops: '14;;15;'
    // comes back as "14;15;".
    run("update PNRSETTING set APOLLOTIMEOUT = 20, ENTRYSORT = '14;;15;' where PNRSETTINGNO = 5");
    // The update went straight to the table, so the module has to load again before its rows show
    // it.
    settings->Load();
    const std::optional<PNRSettings> galileo = PNRSettings::ByCRS(settings->GetMainQueryDataset(), "Galileo");
    ASSERT_TRUE(galileo);
    EXPECT_EQ(galileo->apolloTimeout, 20);
    EXPECT_EQ(galileo->entrySort, "14;15;");
}
