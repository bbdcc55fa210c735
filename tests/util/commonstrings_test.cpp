/*
 * Checks the loader behind the global texts and lookup lists. LoadGlobalConsts asks the installed
 * translation function for each key, applies the country edition, expands key tokens and builds
 * the lists from the results. All of this is global state, so a test first sets the translation or
 * the edition, then loads, then compares. The startup test stands outside the fixture and calls no
 * loader, as it is about the texts being there already.
 */
#include "util/commonstrings.h"

#include "util/lookupstring.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

namespace {

class CommonStrings : public ::testing::Test
{
protected:
    // The globals outlive a test. Translation and edition are reset before the reload, because the
    // reload is what carries both into the texts.
    void TearDown() override
    {
        SetTranslationLookup({});
        GlobalConstsCountryEdition = TCountryCodeType::Ver_unknown;
        LoadGlobalConsts();
    }

    // Loads with a translation that knows only `texts` (keys upper-cased).
    static void loadWith(const QHash<QString, QString> &texts)
    {
        // Captures the table by value: the function stays installed after this method returns,
        // when the caller's temporary is gone.
        SetTranslationLookup([texts](const QString &key, const QString &def) {
            return texts.value(key.toUpper(), def);
        });
        LoadGlobalConsts();
    }
};

} // namespace

// Run alone, this shows the texts were loaded when the application object
// was created, before anyone called the loader.
TEST(CommonStringsStartup, texts_are_loaded_when_the_application_starts)
{
    EXPECT_EQ(StrCheck, "Check");
    // A carriage return separates the items of this list; others, such as the states, use carriage
    // return and line feed.
    EXPECT_EQ(StrYesNoItemList, "Yes\rNo");
    EXPECT_EQ(ProfileTypeLookupList.TranslateItem("C"), "Corporate");
}

TEST_F(CommonStrings, loader_asks_for_every_key_once_in_order_with_its_default)
{
    QStringList keys;
    QHash<QString, QString> defaults;
    // Records through references to locals. TearDown replaces this function before it loads again,
    // so they are not used once the test body is over.
    SetTranslationLookup([&](const QString &key, const QString &def) {
        keys << key;
        defaults.insert(key, def);
        return def;
    });
    LoadGlobalConsts();

    // An assertion that stops the test, because the fixed positions below need the full list.
    ASSERT_EQ(keys.size(), 345);
    // Returns how many were removed; 0 means no key was asked for twice and the positions below
    // still hold.
    EXPECT_EQ(keys.removeDuplicates(), 0);
    EXPECT_EQ(keys.first(), "StrCopyright");
    EXPECT_EQ(keys.at(5), "StrCheck");
    EXPECT_EQ(keys.at(341), "NotDepositedInPayPeriod");
    EXPECT_EQ(keys.mid(342), QStringList({"StrHigh", "StrMedium", "StrLow"}));

    // These are the defaults as handed over, before expansion, so tokens such as %STRARC% are
    // still in them.
    const struct
    {
        const char *key;
        const char *defaultText;
    } cases[] = {
        {"StrVelorProductFamily", ""},
        {"StrCountryVersion", "US"},
        {"StrCheck", "Check"},
        {"StrGLAcctNo", "GL Acct No"},
        {"StrInterfaceID", "Interface ID"},
        {"StrTotalCommissionByClientType", "Total Commission By Client Type"},
        {"StrIndividual", "Leisure"},
        {"StrDiffBtwnReceiptsDeposits", "Diff Btwn Receipts and Deposits: "},
        {"StrAsOfBranchGroupParen", " (As Of %1, Branch Group %2)"},
        {"StrCommissionPct", "% Commission"},
        {"StrARCBalTitle2", "%STRARC% Balances (As Of %1)"},
        {"StrSubmitToItemList", "%STRARC%\r\n%STRSUPP%\r\n%STRCOMMTRK%"},
        {"NotDepositedInPayPeriod", "Item(s) not deposited in the same period as the receipt"},
        {"StrMedium", "Medium"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults.value(QString::fromLatin1(c.key)), QString::fromLatin1(c.defaultText));
    }
    // 52 items, the first being AK and the last WY, with no separator at either end.
    EXPECT_EQ(defaults.value("StrStateItemList").split("\r\n").size(), 52);
    EXPECT_TRUE(defaults.value("StrStateItemList").startsWith("AK\r\nAL\r\n"));
    EXPECT_TRUE(defaults.value("StrStateItemList").endsWith("WV\r\nWY"));
}

TEST_F(CommonStrings, without_translations_texts_are_defaults_with_key_tokens_expanded)
{
    LoadGlobalConsts();
    // A key token is replaced, %1 stays for a later argument, and a lone percent sign as in "%
    // Commission" is kept. The invoice type and direction lists deliver their %StrAll% tokens
    // unexpanded.
    const struct
    {
        const char *name;
        // A reference to the global itself, so the comparison reads the loaded text and not a
        // copy.
        const QString &actual;
        const char *expected;
    } cases[] = {
        {"StrTotalGSTVAT", StrTotalGSTVAT, "Total GST"},
        {"StrCommissionPlusGST", StrCommissionPlusGST, "Commission + GST"},
        {"StrAllARCSuppClosedComm", StrAllARCSuppClosedComm, "All ARC/Supplier, Closed VaviRezez"},
        {"StrCheckRegRptTitle", StrCheckRegRptTitle, "Check Register Report (Bank Acct # %1, %2)"},
        {"StrZipPlusName", StrZipPlusName, "Zip Code + Name"},
        {"StrSubmitToItemList", StrSubmitToItemList, "ARC\r\nSupplier\r\nVaviRezez"},
        {"StrCommissionPct", StrCommissionPct, "% Commission"},
        {"StrFromXToXDays", StrFromXToXDays, "%1 - %2 Days"},
        {"StrAsOf", StrAsOf, " As Of %1"},
        {"StrABNVATNo", StrABNVATNo, "VAT/ABN No"},
        {"StrOperatorItemList", StrOperatorItemList,
         "\rIs Equal To\rIs Not Equal To\rIs Blank\rIs Not Blank\rStarting With\rContains\rIn\rNot In"},
        {"StrPayMethodNAItemList", StrPayMethodNAItemList,
         "Cash\rCheck\rC/C\rOther\rCC Merch\rEFT\rACH\rN/A"},
        {"StrCommTrkStatusItemList", StrCommTrkStatusItemList,
         "All\rAll ARC/Supplier, Closed VaviRezez\rOpen\rClosed"},
        {"StrAllClientsProfileTypeItemList", StrAllClientsProfileTypeItemList,
         "All Clients\rAll\rLeisure\rCorporate\rVendor\rAgent\rOther"},
        {"StrAllInvoiceTypeItemList", StrAllInvoiceTypeItemList,
         "%StrAll%\r%StrSale%\r%StrRefund%\r%StrAdjustment%\r%StrVoucher%"},
        {"StrDirectionItemList", StrDirectionItemList, "%StrAll%\rIncoming\rOutgoing"},
        {"StrBankTransItemList", StrBankTransItemList,
         "Deposit\rEFT Dep\rEFT W/D\rWithdrawal\rCheck\rACH Dep\rACH W/D"},
        {"StrAllJournalTypeItemList", StrAllJournalTypeItemList,
         "All\rStandard\rEnd-Of-Period\rYear-End\rRecurring\rBudget"},
        {"StrPriorityItemList", StrPriorityItemList, "High\rMedium\rLow"},
        {"StrCountryVersion", StrCountryVersion, "US"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromLatin1(c.expected));
    }
}

TEST_F(CommonStrings, translated_texts_flow_into_tokens_and_lists)
{
    loadWith({{"STRGSTVAT", "TPS"},
              {"STRALL", "Tous"},
              {"STRHIGH", "Haute"},
              {"STRARC", "BSP"},
              // A translation that spells the token in another case still matches.
              {"STRZIPPLUSNAME", "%StrZip% + Nom"}});
    EXPECT_EQ(StrGSTVAT, "TPS");
    // This text has no translation of its own; its default embeds the translated one through a
    // token.
    EXPECT_EQ(StrTotalGSTVAT, "Total TPS");
    EXPECT_EQ(StrZipPlusName, "Zip Code + Nom");
    EXPECT_EQ(StrSubmitToItemList, "BSP\r\nSupplier\r\nVaviRezez");
    // The lists are put together from the loaded texts, so the translated word for All turns up
    // here as well.
    EXPECT_EQ(StrPreferredItemList, "Tous\rPreferred\rNon-Preferred");
    EXPECT_EQ(StrPriorityItemList, "Haute\rMedium\rLow");
    // Literal tokens of the lists stay for their user to expand.
    EXPECT_EQ(StrDirectionItemList, "%StrAll%\rIncoming\rOutgoing");
}

TEST_F(CommonStrings, version_line_joins_version_texts_trimmed_at_both_ends)
{
    // Begins with a carriage return and a space, which must vanish from the front of the joined
    // line.
    loadWith({{"STRVERSION", "\r Version"}});
    EXPECT_TRUE(StrExeVersionBuild.endsWith(' '));
    EXPECT_TRUE(StrExeVersionBuild.contains(" Build "));
    // Trimming touches the ends only: the build text ends with a space and another follows, so two
    // stay in the middle.
    EXPECT_EQ(StrVersionLine, "Version " + StrExeVersionBuild + " US (ARC)");
    // Three dots, so the version has four parts.
    EXPECT_EQ(StrExeVersion.count('.'), 3);
}

TEST_F(CommonStrings, country_editions_replace_country_texts_before_lists_are_built)
{
    const struct
    {
        const char *name;
        TCountryCodeType edition;
        const char *country;
        const char *abnVat;
        // 0 means that the edition has no state list at all.
        int states;
        const char *firstState;
    } cases[] = {
        {"unknown", TCountryCodeType::Ver_unknown, "US", "VAT/ABN", 52, "AK"},
        {"US (no variant)", TCountryCodeType::Ver_US, "US", "VAT/ABN", 52, "AK"},
        {"Canada", TCountryCodeType::Ver_Canada, "Canada", "VAT", 13, "AB"},
        {"UK", TCountryCodeType::Ver_UK, "UK", "VAT", 39, "Bedfordshire"},
        {"Australia", TCountryCodeType::Ver_Australia, "South Pacific", "ABN", 0, ""},
        {"AMEA", TCountryCodeType::Ver_AMEA, "AMEA 2-digit", "VAT", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to precede the load, which reads it.
        GlobalConstsCountryEdition = c.edition;
        LoadGlobalConsts();
        EXPECT_EQ(StrCountryVersion, c.country);
        EXPECT_EQ(StrABNVAT, c.abnVat);
        // Built from the text above it, so it proves that the country text was replaced before
        // tokens were expanded.
        EXPECT_EQ(StrABNVATNo, QString::fromLatin1(c.abnVat) + " No");
        // Splitting an empty string would otherwise give one empty item, and the count would be 1
        // instead of 0.
        const QStringList states = StrStateItemList.split("\r\n", Qt::SkipEmptyParts);
        EXPECT_EQ(states.size(), c.states);
        // value() gives an empty string when there is no first item, where at() would be out of
        // range.
        EXPECT_EQ(states.value(0), c.firstState);
        EXPECT_TRUE(StrVersionLine.endsWith(QString::fromLatin1(c.country) + " (ARC)"));
    }
}

TEST_F(CommonStrings, lookup_lists_translate_codes_and_give_empty_for_unknown)
{
    LoadGlobalConsts();
    // Codes are matched exactly: S gives Sale, while s and X give an empty string. Numeric codes
    // are passed as text here.
    const struct
    {
        const char *name;
        const TTranslationLookupList &list;
        QString code;
        const char *expected;
    } cases[] = {
        {"invoice S", InvoiceTypeLookupList, "S", "Sale"},
        {"invoice O", InvoiceTypeLookupList, "O", "Spoiled"},
        {"invoice unknown", InvoiceTypeLookupList, "X", ""},
        {"invoice lower case", InvoiceTypeLookupList, "s", ""},
        {"sale type 1", SaleTypeLookupList, "1", "Normal"},
        {"sale type 6", SaleTypeLookupList, "6", "TAAD"},
        {"submit to C", SubmitToLookupList, "C", "VaviRezez"},
        {"pay status N", PayStatusLookupList, "N", "N/A"},
        {"pay method 0", PayMethodLookupList, "0", ""},
        {"pay method 5", PayMethodLookupList, "5", "CC Merch"},
        {"pay method 8", PayMethodLookupList, "8", ""},
        {"profile type I", ProfileTypeLookupList, "I", "Leisure"},
        {"journal 6", JournalEntryTypeLookupList, "6", "Pseudo End-Of-Period"},
        {"comm type 3", CommTypeLookupList, "3", "E-Mail"},
        {"comm type 5", CommTypeLookupList, "5", "Social Media"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.TranslateItem(c.code), c.expected);
    }
    // The same list asked with a number instead of text.
    EXPECT_EQ(PayMethodLookupList.TranslateItem(7), "ACH");

    // Texts follow the translation at the time of asking; a reload refills
    // the same lists without duplicates.
    loadWith({{"STRSALE", "Vente"}});
    EXPECT_EQ(InvoiceTypeLookupList.TranslateItem("S"), "Vente");
    // Five entries, not ten: loading again replaces each code instead of adding it a second time.
    EXPECT_EQ(InvoiceTypeLookupList.count(), 5);
    EXPECT_EQ(PayMethodLookupList.count(), 8);
    EXPECT_EQ(JournalEntryTypeLookupList.count(), 6);
}

TEST(TranslationLookupList, integer_and_text_codes_share_entries_and_add_replaces)
{
    TTranslationLookupList list;
    list.AddItem(12, "StrTwelve", "Twelve");
    EXPECT_EQ(list.TranslateItem("12"), "Twelve");
    // Text "12" and number 12 are the same code, so this replaces the entry above and the count
    // stays 1.
    list.AddItem("12", "StrDozen", "Dozen");
    EXPECT_EQ(list.TranslateItem(12), "Dozen");
    EXPECT_EQ(list.count(), 1);
    // The sign belongs to the code: -12 is a different one, and an unknown code gives an empty
    // string.
    EXPECT_EQ(list.TranslateItem(-12), "");
}
