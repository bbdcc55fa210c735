/*
 * Checks the agency settings module against a real VELOR_SETTINGS table: what a load reads, how
 * stored texts become typed values, and what the saves write back. The fixture empties the table
 * and connects; a test then stores rows, makes a client, loads it, and compares the client's
 * answers or the table's rows with what it expects. Rows written by SQL reach a client through
 * LoadVelorSettings, so storing comes before loading. A load also adds default rows of its own,
 * which is why a test that counts rows does so after the load.
 */
#include "features/settings/client/tdmvelorsettingsclient.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"

#include "common/failureof.h"
#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The session is connected for this agency and the stored rows carry it in AGENCY_LINKNO. The two
// have to agree, or the rows would belong to another agency than the connected one.
const qint64 Agency = 1;

} // namespace

class TdmVelorSettingsClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Emptied before a client exists, so the first load finds no rows and writes its defaults.
        // Rows left by an earlier test would upset the exact count of 4 in the first test.
        run("delete from VELOR_SETTINGS");
        connectClient(Agency);
        // Agency settings are written by administrators.
        m_session->SetUserAuthorization(0);
    }

    void TearDown() override
    {
        disconnectClient();
    }

    // The module is made but not loaded. The caller owns it and keeps it local to the test body,
    // so it is freed before TearDown disconnects.
    std::unique_ptr<TdmVelorSettingsClient> makeClient()
    {
        return CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
    }

    // Rows the test wants to see must be stored before this call. Afterwards the table may hold
    // more than the test put in, since the load writes default rows.
    std::unique_ptr<TdmVelorSettingsClient> loadedClient()
    {
        auto client = makeClient();
        client->LoadVelorSettings();
        return client;
    }

    // The name is 'X' whatever the number, so a check on FIELDNAME has to look at a row the module
    // wrote itself. An empty text is stored as an empty string, which is a different case from
    // NULL.
    static void store(int fieldNo, const QString &text)
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, 'X', '%2', %3)")
                .arg(fieldNo)
                .arg(text)
                .arg(Agency));
    }

    // Separate from store, which puts its text between quotes and so cannot write NULL. The
    // difference counts: for 2002 a NULL loads as 0, while an empty text keeps the default 5.
    static void storeNull(int fieldNo)
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, 'X', NULL, %2)")
                .arg(fieldNo)
                .arg(Agency));
    }

    /// The stored text of a setting; "<none>" without a row.
    static QString stored(int fieldNo)
    {
        const QVariant text = value(QStringLiteral("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS "
                                                   "where FIELDNO = %1 and AGENCY_LINKNO = %2")
                                        .arg(fieldNo)
                                        .arg(Agency));
        return text.isValid() ? text.toString() : QStringLiteral("<none>");
    }

    static qint64 rowCount() { return value("select count(*) from VELOR_SETTINGS").toLongLong(); }

};

TEST_F(TdmVelorSettingsClientTest, TheFirstLoadWritesTheFourDefaultRowsAndLeavesExistingOnesAlone)
{
    auto client = loadedClient();

    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(stored(2100), "Y");
    EXPECT_EQ(stored(2062), "Y");
    EXPECT_EQ(stored(2063), "N");
    EXPECT_EQ(stored(2064), "N");
    EXPECT_EQ(value("select FIELDNAME from VELOR_SETTINGS where FIELDNO = 2063").toString(), "ALLOWBETAUPDATES");
    EXPECT_TRUE(client->PromptMatchTravelers());
    // Nothing is pending after the load, so the defaults were really written and do not wait for a
    // later save.
    EXPECT_EQ(client->GetMainQueryDataset().changeCount(), 0);

    // Turns a default from Y to N behind the client's back. The second load must find the row, add
    // no fifth one and take over the N instead of restoring Y.
    run("update VELOR_SETTINGS set FIELDSTRVALUE = 'N' where FIELDNO = 2100");
    client->LoadVelorSettings();
    EXPECT_EQ(rowCount(), 4);
    EXPECT_FALSE(client->PromptMatchTravelers());
}

TEST_F(TdmVelorSettingsClientTest, StoredTextsBecomeTypedValuesWithTheirFallbacks)
{
    enum class Stored { Missing, Null, Text };
    using Reading = std::function<qint64(TdmVelorSettingsClient &)>;
    // The readings turn numbers, flags and the edition alike into qint64, so one table of cases
    // can cover them.
    const Reading pollInterval = [](TdmVelorSettingsClient &c) { return c.Values().alarmPollInterval; };
    // Values() holds the number as loaded and this accessor limits it: a stored 90 is 90 there and
    // 60 here, and -3 reads as 5.
    const Reading clampedPollInterval = [](TdmVelorSettingsClient &c) { return c.AlarmPollInterval(); };
    const Reading edition = [](TdmVelorSettingsClient &c) { return qint64(c.DBCountryCode()); };
    const Reading emailPermission = [](TdmVelorSettingsClient &c) { return qint64(c.IncMPEmail()); };
    const Reading phonePermission = [](TdmVelorSettingsClient &c) { return qint64(c.IncMPPhone()); };
    const Reading insuranceVendor = [](TdmVelorSettingsClient &c) { return c.DefInsVendorLinkNo(); };
    const Reading interfaceCounter = [](TdmVelorSettingsClient &c) { return c.AutoIncIFID(); };
    const Reading commission = [](TdmVelorSettingsClient &c) { return qint64(c.Values().globalCommRate); };
    struct Case
    {
        const char *name;
        int fieldNo;
        Stored kind;
        const char *text;
        Reading read;
        qint64 expected;
    };
    // The fallback depends on the setting and on how the value is absent. Text that is no number
    // gives -1 for the insurance vendor but 0 for the interface counter, and the e-mail permission
    // counts as granted without a row.
    const Case cases[] = {
        {"poll interval above the limit loads as stored", 2002, Stored::Text, "90", pollInterval, 90},
        {"poll interval above the limit reads clamped", 2002, Stored::Text, "90", clampedPollInterval, 60},
        {"negative poll interval reads as 5", 2002, Stored::Text, "-3", clampedPollInterval, 5},
        {"null poll interval loads as 0", 2002, Stored::Null, "", pollInterval, 0},
        {"empty poll interval keeps the default", 2002, Stored::Text, "", pollInterval, 5},
        {"edition 2 is Canada", 39, Stored::Text, "2", edition, qint64(TCountryCodeType::Ver_Canada)},
        {"edition 11 is unknown", 39, Stored::Text, "11", edition, qint64(TCountryCodeType::Ver_unknown)},
        {"edition x is unknown", 39, Stored::Text, "x", edition, qint64(TCountryCodeType::Ver_unknown)},
        {"e-mail permission no", 2040, Stored::Text, "no", emailPermission, 0},
        {"e-mail permission yes", 2040, Stored::Text, "yes", emailPermission, 1},
        {"e-mail permission missing", 2040, Stored::Missing, "", emailPermission, 1},
        {"phone permission TRUE", 2038, Stored::Text, "TRUE", phonePermission, 1},
        {"phone permission empty", 2038, Stored::Text, "", phonePermission, 0},
        {"insurance vendor with blanks", 2013, Stored::Text, " 42 ", insuranceVendor, 42},
        {"insurance vendor not a number", 2013, Stored::Text, "x", insuranceVendor, -1},
        {"interface counter with decimals", 5000, Stored::Text, "12.7", interfaceCounter, 12},
        {"interface counter not a number", 5000, Stored::Text, "abc", interfaceCounter, 0},
        {"commission null", 24, Stored::Null, "", commission, -1},
        {"commission", 24, Stored::Text, " 8 ", commission, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the default rows written by the previous case's load. With a new client
        // below, no value carries over from one case to the next.
        run("delete from VELOR_SETTINGS");
        if (c.kind == Stored::Text)
            store(c.fieldNo, QString::fromLatin1(c.text));
        else if (c.kind == Stored::Null)
            storeNull(c.fieldNo);
        auto client = loadedClient();
        EXPECT_EQ(c.read(*client), c.expected);
    }
}

TEST_F(TdmVelorSettingsClientTest, AReloadForgetsTextsWhoseRowsAreGoneButKeepsPreviousTaxValues)
{
    store(32, "613");
    store(2020, "Waiver");
    store(14, "HST");
    auto client = loadedClient();
    EXPECT_EQ(client->Values().defAreaCode, "613");
    EXPECT_EQ(client->InsuranceWaiverMsg(), "Waiver");

    // The client's typed values still hold the old texts here. The reload empties 32 and 2020, but
    // tax code 14 keeps "HST" although its row is gone.
    run("delete from VELOR_SETTINGS where FIELDNO in (32, 2020, 14)");
    client->LoadVelorSettings();

    EXPECT_EQ(client->Values().defAreaCode, "");
    EXPECT_EQ(client->InsuranceWaiverMsg(), "");
    EXPECT_EQ(client->Values().globalTaxCodes[0], "HST");
}

TEST_F(TdmVelorSettingsClientTest, SettingsReadOnDemandAnswerTheirDefaultsWithoutARow)
{
    // A row with an empty text still counts as a row, so 1038 answers "" and not the caller's
    // default. Number 31 has no row and does answer the default.
    store(1038, "");
    // Entries are separated by semicolons and their parts by commas. Of these, just ABC1 has Y in
    // both places, so it alone is expected after the leading empty entry; XYZ9 and DEF2 each have
    // an N.
    store(2070, "ABC1,Y,Y; ;XYZ9,N,Y;DEF2,Y,N");
    store(2012, "y");
    auto client = loadedClient();

    EXPECT_EQ(client->GetVelorSettingsValue(1038, "default"), "");
    EXPECT_EQ(client->GetVelorSettingsValue(31, "default"), "default");
    EXPECT_FALSE(client->HasVQZ());
    EXPECT_FALSE(client->PrintAllMarketingCode());
    QStringList pccs{"left over"};
    client->GetTeskarProfilePCCs(pccs);
    EXPECT_EQ(pccs, (QStringList{"", "ABC1"}));

    struct Case
    {
        const char *stored;
        const char *rulesStart;
    };
    // The case without a row has to come first, because the later ones save a row for 52 that
    // stays. Text that is no number counts as low strength, whereas the number 7 gives "Unknown".
    for (const Case &c : {Case{nullptr, "+  Low Strength"}, Case{"x", "+  Low Strength"},
                          Case{"1", "+  Medium Strength"}, Case{"2", "+  High Strength Passwords must contain::\r\n"},
                          Case{"7", "Unknown"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored)
            client->ModifyVelorSettings(52, c.stored, true);
        EXPECT_TRUE(client->GetPswdStrRulesAsText().startsWith(QLatin1String(c.rulesStart)))
            << client->GetPswdStrRulesAsText().toStdString();
    }
}

TEST_F(TdmVelorSettingsClientTest, NamedSettingsReadTheirStoredTextWithTheWindowsOwnRules)
{
    auto client = loadedClient();
    // nullptr: no row for the setting.
    struct Case
    {
        const char *uniqueIDs;  // 44
        const char *dateLocked; // 2037
        const char *branch;     // 2044
        bool uniqueRequired;
        bool locked;
        qint64 branchNo;
    };
    // The rules differ by setting. The first flag accepts "true", "1", "t" and "YES", but the date
    // lock accepts y in either case and not "yes". The branch is trimmed and must be a whole
    // number: " 12 " gives 12, "12a" and "" give -1, and "0" stays 0.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, false, -1},
        {" true ", " y ", " 12 ", true, true, 12},
        {"1", "Y", "-1", true, true, -1},
        {"t", "N", "", true, false, -1},
        {"N", "yes", "12a", false, false, -1},
        {"YES", "", "0", false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3")
                         .arg(c.uniqueIDs ? c.uniqueIDs : "missing", c.dateLocked ? c.dateLocked : "missing",
                              c.branch ? c.branch : "missing")
                         .toStdString());
        // One client serves the whole table of cases, so the reload below must also forget the
        // values of the previous case.
        run("delete from VELOR_SETTINGS where FIELDNO in (44, 2037, 2044)");
        if (c.uniqueIDs)
            store(44, c.uniqueIDs);
        if (c.dateLocked)
            store(2037, c.dateLocked);
        if (c.branch)
            store(2044, c.branch);
        client->LoadVelorSettings();
        EXPECT_EQ(client->UniqueInterfaceIDRequired(), c.uniqueRequired);
        EXPECT_EQ(client->InvoiceIssueDateLocked(), c.locked);
        EXPECT_EQ(client->SaveAllInvoicesToBranch(), c.branchNo);
    }

    // These accessors hand out the stored text unchanged; the two sync dates stay text as well.
    for (const auto &[number, text] : {std::pair{35, "BANK1"}, std::pair{37, "MERCH"}, std::pair{53, "EFT9"},
                                       std::pair{2070, "ABC1,Y,Y"}, std::pair{2071, "2026-12-01"},
                                       std::pair{2072, "2026-12-02"}})
        store(number, text);
    client->LoadVelorSettings();
    EXPECT_EQ(client->DefaultBank(), "BANK1");
    EXPECT_EQ(client->CCMerchantBank(), "MERCH");
    EXPECT_EQ(client->EFTBank(), "EFT9");
    EXPECT_EQ(client->TeskarPseudoCityList(), "ABC1,Y,Y");
    EXPECT_EQ(client->TeskarLastSyncOut(), "2026-12-01");
    EXPECT_EQ(client->TeskarLastSyncIn(), "2026-12-02");
    // A change made through the module is read back at once, without a reload.
    client->ModifyVelorSettings(2070, "", true);
    EXPECT_TRUE(client->TeskarPseudoCityList().isEmpty());
}

TEST_F(TdmVelorSettingsClientTest, ThePollIntervalIsSavedClamped)
{
    struct Case
    {
        const char *stored;
        const char *saved;
    };
    // The limits apply on saving too: 90 is written as 60 and -3 as 5. Zero is left as 0 and not
    // raised to 5.
    for (const Case &c : {Case{"90", "60"}, Case{"-3", "5"}, Case{"30", "30"}, Case{"0", "0"}}) {
        SCOPED_TRACE(c.stored);
        run("delete from VELOR_SETTINGS");
        store(2002, c.stored);
        auto client = loadedClient();
        client->AlarmSettings_Save();
        EXPECT_EQ(stored(2002), c.saved);
        // No row was stored for 2001 or 2049 and neither is among the load's defaults, so the save
        // itself wrote them from the values in memory.
        EXPECT_EQ(stored(2001), "-1");
        EXPECT_EQ(stored(2049), "N");
    }
}

TEST_F(TdmVelorSettingsClientTest, TaxDefaultsOfAUSDatabaseLeaveTheGSTSettingsAlone)
{
    struct Case
    {
        const char *edition;
        qint64 written;
        const char *gstRate;
    };
    // With edition 1 the save adds 10 rows and leaves out the GST rate in 22. With edition 2 it
    // adds 17, that rate included.
    for (const Case &c : {Case{"1", 10, "<none>"}, Case{"2", 17, "7"}}) {
        SCOPED_TRACE(c.edition);
        run("delete from VELOR_SETTINGS");
        store(39, c.edition);
        auto client = loadedClient();
        // Taken after the load, so the edition row and the load's default rows are not counted as
        // written by the save.
        const qint64 before = rowCount();
        VelorSettingsValues &values = client->Values();
        // Changes the copy in memory; the table sees nothing until the save. Position in the list
        // decides the field: "HST" at index 0 goes to 14 and the empty code at index 2 goes to 16,
        // written as an empty text and not skipped.
        values.globalTaxCodes = {"HST", "PST", "", "QST"};
        values.globalTaxRates = {13, 7, 0, 5};
        values.globalGstRate = 7;
        values.globalCommRate = 10;
        values.globalIncGSTs = {true, false, false, true};

        client->ResTaxDefaults_Save();

        EXPECT_EQ(rowCount() - before, c.written);
        EXPECT_EQ(stored(22), c.gstRate);
        EXPECT_EQ(stored(14), "HST");
        EXPECT_EQ(stored(16), "");
        EXPECT_EQ(stored(18), "13");
        EXPECT_EQ(stored(24), "10");
        EXPECT_EQ(value("select FIELDNAME from VELOR_SETTINGS where FIELDNO = 18").toString(), "TAX1RATE");
        // The save reloaded the typed copy from what was written.
        EXPECT_EQ(client->Values().globalTaxRates[1], 7);
        EXPECT_EQ(client->GetMainQueryDataset().changeCount(), 0);
    }
}

TEST_F(TdmVelorSettingsClientTest, CaseConversionSwitchesSurviveASaveAndALoad)
{
    auto client = loadedClient();
    TAutoCaseConvert &switches = client->AutoCaseConvert();
    EXPECT_EQ(switches.ProfFirstName(), "T");
    switches.SetProfFirstName("F");
    switches.SetPassRelationship("F");

    client->AutoCaseConvert_Save();

    // The save writes the whole block of 15 switches, 2500 to 2514, and not just the two that were
    // changed.
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO between 2500 and 2514").toLongLong(), 15);
    EXPECT_EQ(stored(2500), "F");
    EXPECT_EQ(stored(2510), "F");
    EXPECT_EQ(stored(2501), "T");
    // A second client can know the switches only from the table, which proves that they were
    // stored and not merely kept in the first object.
    auto reader = loadedClient();
    EXPECT_EQ(reader->AutoCaseConvert().ProfFirstName(), "F");
    EXPECT_EQ(reader->AutoCaseConvert().PassRelationship(), "F");
    EXPECT_EQ(reader->AutoCaseConvert().ProfLastName(), "T");
}

TEST_F(TdmVelorSettingsClientTest, AFailedSaveReportsTheServerReasonAndLeavesNothingPending)
{
    store(2002, "10");
    auto client = loadedClient();
    // With false the change stays pending and is not yet written. The next call saves, so this
    // valid change goes along with the refused one and must be dropped with it.
    client->ModifyVelorSettings(2002, "30", false);

    // A number without a name cannot be written.
    const QString failure = failureOf<Exception>([&] { client->ModifyVelorSettings(9999, "x", true); });

    const QString reason = client->GetExceptionMsg();
    EXPECT_TRUE(reason.contains(QLatin1String("9999"))) << reason.toStdString();
    EXPECT_EQ(failure, "Error Saving changes.  Reason: " + reason);
    EXPECT_EQ(stored(2002), "10");
    EXPECT_EQ(stored(9999), "<none>");
    EXPECT_EQ(client->GetMainQueryDataset().changeCount(), 0);
    // The typed value is back at the stored 10 as well, so the client does not go on showing the
    // 30 that was refused.
    EXPECT_EQ(client->AlarmPollInterval(), 10);
    EXPECT_EQ(client->GetVelorSettingsValue(2002, {}), "10");

    // The next save of another setting carries nothing of the refused one.
    client->ModifyVelorSettings(2049, "Y", true);
    EXPECT_EQ(stored(2049), "Y");
    EXPECT_EQ(stored(2002), "10");
}

TEST_F(TdmVelorSettingsClientTest, InterfaceIDsComeFromTheServerModule)
{
    auto client = loadedClient();
    // The server module does the counting. The client's own counter is checked after a reload and
    // then holds 2, the last number given out.
    EXPECT_EQ(client->GetNextAutoInterfaceID(), "1");
    EXPECT_EQ(client->GetNextAutoInterfaceID(), "2");
    client->LoadVelorSettings();
    EXPECT_EQ(client->AutoIncIFID(), 2);
}
