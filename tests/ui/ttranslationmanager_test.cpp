#include "ui/ttranslationmanager.h"

#include "data/dataset/datasetstream.h"
#include "util/lookupstring.h"
#include "util/ttranslationlookuplist.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Message
{
    QString name;
    QString language;
    int countryNo;
    QString countryCode;
    QString value;
};

struct FormText
{
    const char *form;
    const char *object;
    const char *property;
    int columnNo;
    const char *language;
    int countryNo;
    const char *value;
};

class TranslationManagerTest : public ::testing::Test
{
protected:
    // A translation file written by one manager and read by a fresh one, as
    // the program reads the file it ships.
    std::unique_ptr<TTranslationManager> loaded(const std::vector<Message> &messages,
                                                const std::vector<FormText> &forms = {})
    {
        const QString file = writeFile(messages, forms);
        auto manager = std::make_unique<TTranslationManager>();
        manager->LoadTranslations(file);
        EXPECT_TRUE(manager->TranslationsLoaded());
        return manager;
    }

    QString writeFile(const std::vector<Message> &messages, const std::vector<FormText> &forms = {})
    {
        TTranslationManager writer;
        for (const Message &m : messages)
            writer.AddUpdateString("units", m.name, m.language, m.countryCode, m.countryNo, m.value);
        for (const FormText &f : forms) {
            writer.AddUpdateFormObject("units", f.form, f.object, f.property, f.columnNo, f.language,
                                       "", f.countryNo, f.value);
        }
        const QString file = m_dir.filePath(QStringLiteral("data%1.cds").arg(++m_files));
        writer.SaveTranslations(file);
        return file;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

} // namespace

TEST_F(TranslationManagerTest, without_readable_data_every_lookup_gives_its_default_unchanged)
{
    TTranslationManager other;
    other.SetAppName("other");
    other.SaveTranslations(m_dir.filePath("valid.cds"));
    DataSet foreign;
    FieldDefs defs;
    defs.add("AppName", ftString, 64);
    foreign.setFieldDefs(defs);
    foreign.createDataSet();
    DataSetStream::saveToFile(foreign, m_dir.filePath("foreign.cds"));
    QFile damaged(m_dir.filePath("damaged.cds"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("KVDS not really a stream");
    damaged.close();

    const struct
    {
        const char *name;
        QString file;
    } cases[] = {
        {"missing file", m_dir.filePath("missing.cds")},
        {"damaged file", damaged.fileName()},
        {"stream of another structure", m_dir.filePath("foreign.cds")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTranslationManager manager;
        manager.LoadTranslations(c.file);
        EXPECT_FALSE(manager.TranslationsLoaded());
        EXPECT_EQ(manager.LookupString("SAVECHANGESBEFORECLOSINGMSG", "Save changes before closing?"),
                  "Save changes before closing?");
        EXPECT_EQ(manager.LookupString("X", "Line\\nbreak for %CLIENT% %1"), "Line\\nbreak for %CLIENT% %1");
        std::unique_ptr<DataSet> rows;
        EXPECT_FALSE(manager.GetFormTranslations("TFMPROFILE", rows));
        EXPECT_EQ(rows, nullptr);

        // A failed load is final: valid data offered later is not read.
        manager.LoadTranslations(m_dir.filePath("valid.cds"));
        EXPECT_FALSE(manager.TranslationsLoaded());
        EXPECT_EQ(manager.AppName(), "");
    }
}

TEST_F(TranslationManagerTest, without_a_file_name_the_module_file_with_cds_extension_is_read)
{
    const QString written = writeFile({{"GREETING", "EN", 0, "", "Hello"}});
    const QString expected = m_dir.filePath("kestrovane.CDS");
    ASSERT_TRUE(QFile::rename(written, expected));
    for (const QString &module : {m_dir.filePath("kestrovane.exe"), m_dir.filePath("kestrovane")}) {
        SCOPED_TRACE(qPrintable(module));
        TTranslationManager manager;
        manager.LoadTranslations({}, module);
        EXPECT_TRUE(manager.TranslationsLoaded());
        EXPECT_EQ(manager.Filename(), expected);
        EXPECT_EQ(manager.LookupString("GREETING", "Hi"), "Hello");
    }
}

TEST_F(TranslationManagerTest, lookup_falls_back_from_country_to_language_to_english_to_default)
{
    auto manager = loaded({
        {"GREETING", "EN", 0, "", "Hello"},
        {"GREETING", "FR", 0, "", "Bonjour"},
        {"GREETING", "FR", 2, "", "Allo"},
        {"GREETING", "FR", 2, "CA", "Salut"},
        {"ONLYENGLISH", "EN", 0, "", "English only"},
        {"FRENCHFOR3", "FR", 3, "", "Pour 3"},
        {"FRENCHFOR3", "EN", 0, "", "For all"},
    });
    const struct
    {
        const char *name;
        const char *language;
        int countryNo;
        const char *countryCode;
        const char *key;
        const char *expected;
    } cases[] = {
        {"english", "EN", 0, "", "GREETING", "Hello"},
        {"key compared in upper case", "EN", 0, "", "greeting", "Hello"},
        {"language row", "FR", 0, "", "GREETING", "Bonjour"},
        {"country row beats any-country row", "FR", 2, "", "GREETING", "Allo"},
        {"country code row beats country row", "FR", 2, "CA", "GREETING", "Salut"},
        {"other country takes the language's first row", "FR", 5, "", "GREETING", "Bonjour"},
        {"language row of another country beats english", "FR", 2, "", "FRENCHFOR3", "Pour 3"},
        {"english when the language has no row", "FR", 2, "", "ONLYENGLISH", "English only"},
        {"english for a language without data", "SP", 0, "", "GREETING", "Hello"},
        {"default when no row", "FR", 2, "", "NOSUCHKEY", "Default"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetCurrentCountryNo(c.countryNo);
        manager->SetCurrentLanguageCode(c.language);
        manager->SetCurrentCountryCode(c.countryCode);
        EXPECT_EQ(manager->LookupString(c.key, "Default"), c.expected);
    }
}

TEST_F(TranslationManagerTest, references_and_escapes_are_expanded_in_values_and_defaults)
{
    QString longTail(600, u'x');
    QString longHead(5000, u'y');
    auto manager = loaded({
        {"CLIENT", "EN", 0, "", "Client"},
        {"CLIENT", "FR", 0, "", "client"},
        {"NAMEREF", "EN", 0, "", "Name of %CLIENT%"},
        {"ESCAPES", "EN", 0, "", "One\\nTwo\\r\\nThree\\rFour"},
        {"LONGESCAPE", "EN", 0, "", "\\n" + longTail + "\\r\\n"},
        {"LONGREFERENCE", "EN", 0, "", longHead + "%CLIENT%\\n"},
        {"SELF", "EN", 0, "", "x %SELF%"},
        {"LOOPA", "EN", 0, "", "a %LOOPB%"},
        {"LOOPB", "EN", 0, "", "b %LOOPA%"},
    });
    manager->SetCurrentLanguageCode("fr");
    EXPECT_EQ(manager->CurrentLanguageCode(), "FR");

    const struct
    {
        const char *name;
        const char *key;
        QString defaultValue;
        QString expected;
    } cases[] = {
        {"reference in a default, other % signs kept", "NOKEY", "50% off for %CLIENT% %1",
         "50% off for client %1"},
        {"reference without a row gives its name", "NOKEY", "%Unknown_Key% here", "Unknown_Key here"},
        {"unclosed reference loses its sign", "NOKEY", "a %Unclosed text", "a Unclosed text"},
        {"doubled and final signs stay", "NOKEY", "%%CLIENT% 100%", "%client 100%"},
        {"reference inside a referenced value", "NAMEREF", "", "Name of client"},
        {"escapes in a value", "ESCAPES", "", "One\nTwo\r\nThree\rFour"},
        {"escape in a default", "NOKEY", "a\\nb", "a\nb"},
        {"long value with escapes", "LONGESCAPE", "", "\n" + longTail + "\r\n"},
        {"long value with a reference at its end", "LONGREFERENCE", "", longHead + "client\n"},
        {"self reference stops at its name", "SELF", "", "x SELF"},
        {"reference cycle stops at the repeated key", "LOOPA", "", "a b LOOPA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->LookupString(c.key, c.defaultValue), c.expected);
    }

    EXPECT_EQ(manager->TranslateStringList("%CLIENT% one\r%1 two\r"), "client one\r%1 two");
}

TEST_F(TranslationManagerTest, form_rows_hold_english_and_the_current_language_for_the_country)
{
    auto manager = loaded({}, {
        {"TfmProfile", "lbName", "Caption", 0, "EN", 0, "Name"},
        {"TfmProfile", "lbName", "Caption", 0, "EN", 1, "Name (US)"},
        {"TfmProfile", "lbName", "Caption", 0, "FR", 0, "Nom"},
        {"TfmProfile", "lbName", "Caption", 0, "FR", 2, "Nom (CA)"},
        {"TfmProfile", "lbName", "Caption", 0, "FR", 4, "Nom (UK)"},
        {"TfmProfile", "lbName", "Caption", 0, "SP", 0, "Nombre"},
        {"TfmProfile", "lbName", "Hint", 0, "EN", 0, "The %CLIENT% name"},
        {"TfmProfile", "lvList", "Caption", 2, "EN", 0, "Second"},
        {"TfmOther", "lbOther", "Caption", 0, "FR", 0, "Autre"},
    });
    const auto rowsOf = [&](const char *form) {
        std::unique_ptr<DataSet> rows;
        QStringList lines;
        if (!manager->GetFormTranslations(form, rows))
            return lines;
        for (rows->first(); !rows->eof(); rows->next()) {
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(rows->fieldByName("ObjectName").asString(),
                              rows->fieldByName("PropertyType").asString(),
                              rows->fieldByName("ColumnNo").asString(),
                              rows->fieldByName("LanguageCode").asString(),
                              rows->fieldByName("CountryNo").asString(),
                              rows->fieldByName("Value").asString());
        }
        return lines;
    };
    const struct
    {
        const char *name;
        const char *language;
        int countryNo;
        QStringList expected;
    } cases[] = {
        {"english, any country",
         "EN",
         0,
         {"LBNAME CAPTION 0 EN 0 Name", "LBNAME CAPTION 0 EN 1 Name (US)",
          "LBNAME HINT 0 EN 0 The %CLIENT% name", "LVLIST CAPTION 2 EN 0 Second"}},
        {"french in country 2: french after english, other countries left out",
         "FR",
         2,
         {"LBNAME CAPTION 0 EN 0 Name", "LBNAME CAPTION 0 EN 1 Name (US)", "LBNAME CAPTION 0 FR 0 Nom",
          "LBNAME CAPTION 0 FR 2 Nom (CA)", "LBNAME HINT 0 EN 0 The %CLIENT% name",
          "LVLIST CAPTION 2 EN 0 Second"}},
        {"french without a country edition keeps every country",
         "FR",
         0,
         {"LBNAME CAPTION 0 EN 0 Name", "LBNAME CAPTION 0 EN 1 Name (US)", "LBNAME CAPTION 0 FR 0 Nom",
          "LBNAME CAPTION 0 FR 2 Nom (CA)", "LBNAME CAPTION 0 FR 4 Nom (UK)",
          "LBNAME HINT 0 EN 0 The %CLIENT% name", "LVLIST CAPTION 2 EN 0 Second"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetCurrentLanguageCode(c.language);
        manager->SetCurrentCountryNo(c.countryNo);
        EXPECT_EQ(rowsOf("tfmprofile"), c.expected);
    }

    // The rows handed out are the caller's own: asking for another form does not move them.
    std::unique_ptr<DataSet> profileRows;
    ASSERT_TRUE(manager->GetFormTranslations("TFMPROFILE", profileRows));
    EXPECT_EQ(rowsOf("TfmOther"), QStringList{"LBOTHER CAPTION 0 FR 0 Autre"});
    EXPECT_EQ(profileRows->recordCount(), 7);
    EXPECT_EQ(profileRows->fieldByName("ObjectName").asString(), "LBNAME");

    EXPECT_TRUE(manager->FormHasTranslations("TfmOther"));
    EXPECT_FALSE(manager->FormHasTranslations("TfmMissing"));
    std::unique_ptr<DataSet> none;
    EXPECT_FALSE(manager->GetFormTranslations("TfmMissing", none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(TranslationManagerTest, add_update_replaces_the_row_of_the_same_key_and_records_languages)
{
    TTranslationManager manager;
    manager.AddUpdateString("Unit1", "greeting", "FR", "CA", 2, "Salut");
    manager.AddUpdateString("UNIT1", "GREETING", "FR", "CA", 2, "Allo");
    manager.AddUpdateString("Unit1", "GREETING", "FR", "CA", 2, "");
    manager.AddUpdateString("Unit2", "GREETING", "FR", "CA", 2, "Bonjour");
    manager.AddUpdateFormObject("u", "TfmA", "lbA", "caption", 0, "FR", "CA", 2, "Un");
    manager.AddUpdateFormObject("u", "TFMA", "LBA", "CAPTION", 0, "FR", "CA", 2, "Une");
    manager.AddUpdateFormObject("u", "TfmA", "lbA", "CAPTION", 0, "EN", "", 0, "A");
    manager.SetAppName("kestrovane");
    manager.SetVersion("4.1");
    manager.SetDate(QDate(2026, 3, 5));
    const QString file = m_dir.filePath("edited.cds");
    manager.SaveTranslations(file);

    TTranslationManager reader;
    reader.LoadTranslations(file);
    ASSERT_TRUE(reader.TranslationsLoaded());
    EXPECT_EQ(reader.Filename(), file);
    EXPECT_EQ(reader.AppName(), "kestrovane");
    EXPECT_EQ(reader.Version(), "4.1");
    EXPECT_EQ(reader.Date(), QDate(2026, 3, 5));
    EXPECT_EQ(reader.MsgTranslationCDS().recordCount(), 2); // one row per unit name
    EXPECT_EQ(reader.DFMTranslationCDS().recordCount(), 1);

    // The country code with the language finds the country edition recorded for them.
    reader.SetCurrentLanguageCode("fr");
    reader.SetCurrentCountryCode("ca");
    EXPECT_EQ(reader.CurrentCountryCode(), "CA");
    EXPECT_EQ(reader.CurrentCountryNo(), 2);
    EXPECT_EQ(reader.LookupString("GREETING", "Hi"), "Allo");
    std::unique_ptr<DataSet> rows;
    ASSERT_TRUE(reader.GetFormTranslations("TFMA", rows));
    EXPECT_EQ(rows->recordCount(), 1); // the country code leaves the generic english row out
    EXPECT_EQ(rows->fieldByName("Value").asString(), "Une");
}

TEST_F(TranslationManagerTest, lookup_string_and_lookup_lists_consult_the_installed_manager)
{
    {
        auto manager = loaded({
            {"STRSALE", "EN", 0, "", "Sale"},
            {"STRSALE", "FR", 0, "", "Vente"},
        });
        manager->SetCurrentLanguageCode("FR");
        manager->installAsLookup();
        EXPECT_EQ(LookupString("STRSALE", "Sale"), "Vente");
        TTranslationLookupList list;
        list.AddItem("S", "StrSale", "Sale");
        EXPECT_EQ(list.TranslateItem("S"), "Vente");
        EXPECT_EQ(SubstituteKeys("%STRSALE% 100%"), "Vente 100%");
    }
    // A manager that goes away takes itself out of the lookup.
    EXPECT_EQ(LookupString("STRSALE", "Sale"), "Sale");
    EXPECT_EQ(SubstituteKeys("%STRSALE% 100%"), "%STRSALE% 100%");
}

TEST_F(TranslationManagerTest, lookups_from_several_threads_each_get_their_own_text)
{
    std::vector<Message> messages{{"REF", "EN", 0, "", "ref"}};
    for (int key = 0; key < 8; ++key)
        messages.push_back(
            {QStringLiteral("KEY%1").arg(key), "EN", 0, "", QStringLiteral("Text %1 of %REF%").arg(key)});
    auto manager = loaded(messages);

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int key = 0; key < 8; ++key) {
        threads.emplace_back([&, key] {
            const QString name = QStringLiteral("KEY%1").arg(key);
            const QString expected = QStringLiteral("Text %1 of ref").arg(key);
            for (int round = 0; round < 2000; ++round) {
                if (manager->LookupString(name, "") != expected)
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(TranslationManagerLocale, language_follows_the_locale_language)
{
    const struct
    {
        const char *locale;
        const char *expected;
    } cases[] = {
        {"es_MX", "SP"}, {"es_ES", "SP"}, {"fr_CA", "FR"}, {"fr_FR", "FR"}, {"de_DE", "EN"}, {"en_US", "EN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(TTranslationManager::LanguageCodeForLocale(QLocale(c.locale)), c.expected);
    }
}
