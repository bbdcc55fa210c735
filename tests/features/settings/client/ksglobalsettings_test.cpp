/*
 * Checks how TKSGlobalSettings turns numbered rows of setting text into typed properties. Most
 * tests load rows into an in-memory source and read them back through the getters, which reach
 * that source by the address stored in dmVelorSettings. The source keeps one values object across
 * loads, so what an earlier load left can matter to a later one, and some tests are about exactly
 * that. Field formats, the cipher key text and the lists supplied by other sources are checked as
 * well, largely as tables of input and expected result.
 */
#include "features/settings/client/ksglobalsettings.h"

#include "util/lookupstring.h"
#include "features/settings/client/velorsettingssource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Serves rows from memory in place of a database. Each load() works on the same m_values, so a
// test can watch which values a second load resets and which it leaves.
class MemorySettings : public VelorSettingsSource
{
public:
    // Hands out a reference to the one values object, so a later load() shows through the getters
    // without connecting the source again.
    const VelorSettingsValues &velorSettingsValues() const override { return m_values; }
    void load(const QHash<int, QString> &rows) { m_values.LoadVelorSettingRows(rows); }

private:
    VelorSettingsValues m_values;
};

class FixedTravelTypes : public TravelTypeSource
{
public:
    void GetTravelCats(NumberedTextList &list) const override
    {
        // Assigns the whole list, so entries the caller already had are dropped.
        list = {{"Air", 1}, {"Miscellaneous", 12}};
    }
};

class FixedColors : public ProfileColorSource
{
public:
    NumberedTextList profileColors() const override { return {{"Red", 480}, {"Blue", 17}}; }
};

// GoogleTest builds a new fixture for each test, so no loaded value carries over from one test to
// the next.
class GlobalSettings : public ::testing::Test
{
protected:
    GlobalSettings() { settings.dmVelorSettings = &source; }

    // Declared before settings, so it is destroyed after it and the stored address stays valid for
    // as long as settings exists.
    MemorySettings source;
    TKSGlobalSettings settings;
};

// Joins the alarm fields as mechanism/interval/remind, so one comparison also shows that a row for
// one field left the other two alone: "0/60/N" means only the interval moved from the default
// "0/5/N".
QString alarmText(const TAlarmSettings &alarm)
{
    return QStringLiteral("%1/%2/%3")
        .arg(int(alarm.Mechanism))
        .arg(alarm.PollInterval)
        .arg(alarm.RemindAlarmCheck ? 'Y' : 'N');
}

} // namespace

// Loads no rows, so these values come from construction alone.
TEST_F(GlobalSettings, a_new_object_has_an_empty_clipboard_and_no_file_names)
{
    EXPECT_EQ(settings.CopyTable, TCopyTable::ctNone);
    EXPECT_EQ(settings.CopyRecNo, -1);
    EXPECT_FALSE(settings.DBEventsEnabled);
    EXPECT_EQ(settings.GloablInvRepFooter, "");
    EXPECT_EQ(settings.ReportRepHeader, "");
    EXPECT_EQ(settings.CipherKey(), CipherKey{});
}

TEST_F(GlobalSettings, without_rows_every_property_has_its_default)
{
    // An empty load still runs the reading pass, which is what puts the defaults below in place.
    source.load({});
    EXPECT_EQ(settings.GlobalTaxCode1(), "");
    EXPECT_EQ(settings.GlobalTaxRate4(), 0);
    EXPECT_EQ(settings.GlobalCommRate(), -1);
    EXPECT_FALSE(settings.GlobalIncGST2());
    EXPECT_EQ(settings.DBCountryCode(), TCountryCodeType::Ver_unknown);
    EXPECT_EQ(settings.AutoQueryAct(), 1);
    EXPECT_EQ(settings.AutoQueryResCard(), 1);
    EXPECT_EQ(settings.GlobalDefEmailDesc(), "E-mail");
    EXPECT_EQ(settings.GlobalDefFAXDesc(), "FAX");
    EXPECT_EQ(settings.GlobalDefPhoneDesc(), "Phone");
    EXPECT_EQ(settings.GlobalDefWebDesc(), "Web Site");
    EXPECT_EQ(settings.GlobalDefSocialMediaDesc(), "");
    EXPECT_EQ(settings.DefPhoneMarkPerm(), 1);
    EXPECT_EQ(settings.DefSocialMediaMarkPerm(), 1);
    EXPECT_FALSE(settings.EnableCCSecurityCode());
    EXPECT_FALSE(settings.CreditLimitPrompting());
    EXPECT_TRUE(settings.IncSocialMediaMarkPerm());
    EXPECT_EQ(alarmText(settings.AlarmSettings()), "0/5/N");
    EXPECT_EQ(settings.ProfileIDSettings().GetAsString(), ";80;");
    EXPECT_EQ(settings.TravelerIDSettings().GetAsString(), ";80;");
}

TEST(VelorSettingsValues, description_defaults_are_translated)
{
    // Must be installed before the load, because the default descriptions are settled by the time
    // it ends. Every key but one gets its own default back, so the FAX text stays as it is.
    SetTranslationLookup([](const QString &key, const QString &def) {
        return key == "TEXT_EMAIL" ? QStringLiteral("Courriel") : def;
    });
    MemorySettings source;
    source.load({});
    // Removed before the checks: the translated text has to be stored in the values by now, and
    // later tests must not see this lookup.
    SetTranslationLookup({});
    EXPECT_EQ(source.velorSettingsValues().globalDefEmailDesc, "Courriel");
    EXPECT_EQ(source.velorSettingsValues().globalDefFAXDesc, "FAX");
}

TEST_F(GlobalSettings, setting_texts_convert_by_their_reading_rules)
{
    using Read = std::function<QString(const TKSGlobalSettings &)>;
    const Read edition = [](const TKSGlobalSettings &s) { return QString::number(int(s.DBCountryCode())); };
    const Read alarm = [](const TKSGlobalSettings &s) { return alarmText(s.AlarmSettings()); };
    // Wraps a pointer to an int getter so that a table row can simply name it. Results become
    // text, which lets numbers, flags and alarms share one expected column.
    auto number = [](int (TKSGlobalSettings::*getter)() const) -> Read {
        return [getter](const TKSGlobalSettings &s) { return QString::number((s.*getter)()); };
    };
    auto flag = [](bool (TKSGlobalSettings::*getter)() const) -> Read {
        return [getter](const TKSGlobalSettings &s) { return QString((s.*getter)() ? "true" : "false"); };
    };
    // A null string stands for a NULL column and is not the same as unreadable text: for the poll
    // interval NULL gives 0, while "x" keeps 5.
    const QString null;
    // Each row is loaded alone. Yes/no settings follow different rules: 2046 takes "1" but not
    // "Y", 2045 also takes "yes" and "t", and the Y-flags take exactly an upper-case "Y".
    // Mechanism texts 0 to 2 are stored one higher, as 1 to 3, which leaves 0 for a missing or
    // unknown one.
    const struct
    {
        const char *name;
        int setting;
        QString text;
        Read read;
        const char *expected;
    } cases[] = {
        {"edition 4 is UK", 39, "4", edition, "4"},
        {"edition 10 is the last", 39, "10", edition, "10"},
        {"edition 11 unknown", 39, "11", edition, "0"},
        {"edition -1 unknown", 39, "-1", edition, "0"},
        {"edition abc unknown", 39, "abc", edition, "0"},
        {"edition empty unknown", 39, "", edition, "0"},
        {"credit limit only 1", 2046, "1", flag(&TKSGlobalSettings::CreditLimitPrompting), "true"},
        {"credit limit Y is no", 2046, "Y", flag(&TKSGlobalSettings::CreditLimitPrompting), "false"},
        {"security code yes", 2045, "yes", flag(&TKSGlobalSettings::EnableCCSecurityCode), "true"},
        {"security code t", 2045, "t", flag(&TKSGlobalSettings::EnableCCSecurityCode), "true"},
        {"security code 1", 2045, "1", flag(&TKSGlobalSettings::EnableCCSecurityCode), "true"},
        {"security code N", 2045, "N", flag(&TKSGlobalSettings::EnableCCSecurityCode), "false"},
        {"Y-flag upper only", 25, "y", flag(&TKSGlobalSettings::GlobalIncGST1), "false"},
        {"Y-flag Y", 28, "Y", flag(&TKSGlobalSettings::GlobalIncGST4), "true"},
        {"Y-flag YES is no", 2058, "YES", flag(&TKSGlobalSettings::DisplayMembershipId), "false"},
        {"mark perm x gives 1", 2041, "x", number(&TKSGlobalSettings::DefPhoneMarkPerm), "1"},
        {"mark perm empty gives 1", 2047, "", number(&TKSGlobalSettings::DefAddrMarkPerm), "1"},
        {"mark perm 3", 2057, "3", number(&TKSGlobalSettings::DefSocialMediaMarkPerm), "3"},
        {"tax rate with blanks", 18, " 750 ", number(&TKSGlobalSettings::GlobalTaxRate1), "750"},
        {"comm rate", 24, "12", number(&TKSGlobalSettings::GlobalCommRate), "12"},
        {"comm rate NULL", 24, null, number(&TKSGlobalSettings::GlobalCommRate), "-1"},
        {"auto query 0", 2003, "0", number(&TKSGlobalSettings::AutoQueryAct), "0"},
        {"auto query empty stays 1", 2009, "", number(&TKSGlobalSettings::AutoQueryResCard), "1"},
        {"poll 90 clamps to 60", 2002, "90", alarm, "0/60/N"},
        {"poll -3 gives 5", 2002, "-3", alarm, "0/5/N"},
        {"poll NULL gives 0", 2002, null, alarm, "0/0/N"},
        {"poll 60", 2002, "60", alarm, "0/60/N"},
        {"poll x keeps 5", 2002, "x", alarm, "0/5/N"},
        {"mechanism 0", 2001, "0", alarm, "1/5/N"},
        {"mechanism 1", 2001, "1", alarm, "2/5/N"},
        {"mechanism 2", 2001, "2", alarm, "3/5/N"},
        {"mechanism 7", 2001, "7", alarm, "0/5/N"},
        {"mechanism NULL", 2001, null, alarm, "0/5/N"},
        {"remind check", 2049, "Y", alarm, "0/5/Y"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        source.load({{c.setting, c.text}});
        EXPECT_EQ(c.read(settings), c.expected);
        // Goes back to no rows between cases. "poll x keeps 5" comes right after "poll 60" and has
        // to find the default 5, not the 60.
        source.load({});
    }
}

TEST_F(GlobalSettings, reload_restores_some_defaults_and_keeps_other_values)
{
    // Values that differ from known defaults, such as 0 against 1 for setting 2003, let a restored
    // property be told from a kept one.
    source.load({{18, "7"}, {2003, "0"}, {2016, "Mail"}, {2017, "Y"}, {14, "GST"}, {2046, "1"},
                 {33, "1"}, {32, "416"}});
    EXPECT_EQ(settings.GlobalTaxRate1(), 7);
    source.load({{18, "x"}});
    EXPECT_EQ(settings.GlobalTaxRate1(), 7) << "a text that is no number keeps the rate";
    // With no rows at all, the tax rate, tax code, area code and multi-currency flag keep their
    // loaded values, while the query, e-mail and credit limit settings return to their defaults.
    source.load({});
    EXPECT_EQ(settings.GlobalTaxRate1(), 7);
    EXPECT_TRUE(settings.ResEnableMultiCurr());
    EXPECT_EQ(settings.GlobalTaxCode1(), "GST");
    EXPECT_EQ(settings.DefAreaCode(), "416");
    EXPECT_EQ(settings.AutoQueryAct(), 1);
    EXPECT_EQ(settings.GlobalDefEmailDesc(), "E-mail");
    EXPECT_FALSE(settings.CreditLimitPrompting());
    EXPECT_EQ(settings.DefCountryCode(), "");
}

TEST(FieldFormatSettings, text_form_round_trips_and_reads_leniently)
{
    // Text is read as type;length;format, and only the first two semicolons separate, so
    // "N;8;##;##" has the format "##;##". An unknown type becomes 0 and an unreadable length 80. A
    // last part with no semicolon after it is the format even where a length would stand: "Z;12"
    // is written back as ";80;12".
    const struct
    {
        const char *text;
        int type;
        int maxLength;
        const char *format;
        const char *written;
    } cases[] = {
        {"AN;10;AA-####", 1, 10, "AA-####", "AN;10;AA-####"},
        {"A;5;", 2, 5, "", "A;5;"},
        {"N;8;##;##", 3, 8, "##;##", "N;8;##;##"},
        {";80;", 0, 80, "", ";80;"},
        {"", 0, 80, "", ";80;"},
        {"Z;12", 0, 80, "12", ";80;12"},
        {"an;x;fmt", 0, 80, "fmt", ";80;fmt"},
        {"N", 0, 80, "N", ";80;N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TFieldFormatSettings format;
        format.SetAsString(c.text);
        EXPECT_EQ(format.FormatType, c.type);
        EXPECT_EQ(format.MaxLength, c.maxLength);
        EXPECT_EQ(format.Format, c.format);
        EXPECT_EQ(format.GetAsString(), c.written);
    }
}

TEST(FieldFormatSettings, an_unknown_type_cannot_be_written)
{
    TFieldFormatSettings format;
    // Set directly, since reading a text turns unknown types into 0.
    format.FormatType = 7;
    try {
        format.GetAsString();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "FormatType (7) is unknown");
    }
}

TEST_F(GlobalSettings, id_formats_are_reparsed_in_the_same_object_after_a_change)
{
    // Both references are held across the loads below, as a caller might hold them, so the getters
    // must refresh these objects in place.
    TFieldFormatSettings &profile = settings.ProfileIDSettings();
    TFieldFormatSettings &traveler = settings.TravelerIDSettings();
    EXPECT_EQ(profile.MaxLength, 80);

    source.load({{2053, "N;8;"}, {2054, "A;20;"}});
    // load() changes only the source, so it is this getter call that parses the new text. The
    // checks on profile have to come after it.
    EXPECT_EQ(&settings.ProfileIDSettings(), &profile);
    EXPECT_EQ(profile.FormatType, 3);
    EXPECT_EQ(profile.MaxLength, 8);
    EXPECT_EQ(&settings.TravelerIDSettings(), &traveler);
    EXPECT_EQ(traveler.GetAsString(), "A;20;");

    // An unchanged text is not parsed again.
    profile.MaxLength = 9;
    source.load({{2053, "N;8;"}});
    // The 9 set by hand survives because the text is still "N;8;"; parsing it again would have put
    // back 8.
    EXPECT_EQ(settings.ProfileIDSettings().MaxLength, 9);

    // A reload without the row goes back to no format.
    source.load({});
    EXPECT_EQ(settings.ProfileIDSettings().GetAsString(), ";80;");
    EXPECT_EQ(settings.TravelerIDSettings().GetAsString(), ";80;");
}

TEST_F(GlobalSettings, cipher_key_text_decodes_its_hex_digits_into_key_bytes)
{
    // Builds an expected key from its leading bytes, with the rest zero. The index is not checked,
    // so pass no more bytes than a key holds.
    auto key = [](std::initializer_list<int> bytes) {
        CipherKey result{};
        std::size_t i = 0;
        for (int b : bytes)
            result[i++] = quint8(b);
        return result;
    };
    // Hex digits of either case are taken in pairs and other characters skipped, so "{G1-2z}"
    // yields the single byte 0x12. A lone last digit makes a byte of its own: "ABC" gives 0xAB,
    // 0x0C. Digits beyond a full key are ignored.
    const struct
    {
        const char *text;
        CipherKey expected;
    } cases[] = {
        {"00112233445566778899AABBCCDDEEFF", HexToKey("00112233445566778899AABBCCDDEEFF")},
        {"0011-2233 4455-6677 8899 aabb-ccdd eeff", HexToKey("00112233445566778899AABBCCDDEEFF")},
        {"ABCDEF", key({0xAB, 0xCD, 0xEF})},
        {"abcdef", key({0xAB, 0xCD, 0xEF})},
        {"ABC", key({0xAB, 0x0C})},
        {"{G1-2z}", key({0x12})},
        {"", key({})},
        {"00112233445566778899AABBCCDDEEFF1234", HexToKey("00112233445566778899AABBCCDDEEFF")},
    };
    // One settings object takes all the texts in turn, so a short key must also clear the bytes of
    // the full key set before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        settings.SetCipherKeyString(c.text);
        EXPECT_EQ(settings.CipherKey(), c.expected);
        // The text comes back as it was entered, separators and letter case included, not rebuilt
        // from the key bytes.
        EXPECT_EQ(settings.CipherKeyString(), c.text);
    }
}

TEST_F(GlobalSettings, lists_come_from_the_travel_type_and_lookup_modules)
{
    FixedTravelTypes travelTypes;
    FixedColors colors;
    settings.dmTravelType = &travelTypes;
    settings.dmKSPLookupItems = &colors;

    // Starts with a stale entry to show that the list is replaced, not added to. The next call
    // reuses the list while it still holds the colors.
    NumberedTextList list{{"stale", 99}};
    settings.GetProfileColorsIDs(list);
    EXPECT_EQ(list, NumberedTextList({{"Red", 480}, {"Blue", 17}}));
    settings.GetTravelCats(list);
    EXPECT_EQ(list, NumberedTextList({{"Air", 1}, {"Miscellaneous", 12}}));
}

// Uses no fixture, because the fixture's constructor would connect a settings source.
TEST(KSGlobalSettings, reading_without_a_settings_module_raises_instead_of_crashing)
{
    TKSGlobalSettings settings;
    EXPECT_THROW(settings.GlobalGstRate(), Exception);
    NumberedTextList list;
    // The travel types come through a separate pointer, so its missing source is checked on its
    // own.
    EXPECT_THROW(settings.GetTravelCats(list), Exception);
}
