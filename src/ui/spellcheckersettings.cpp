/*
 * Loads and saves the spelling settings in the per-user registry and maps shown language names to
 * Hunspell dictionary names. Load and Save must agree on value names and on the newline that
 * separates user dictionaries, because TdmSpellChecker compares loaded settings with its own to
 * detect a change.
 */
#include "ui/spellcheckersettings.h"

#include "platform/registry.h"

namespace {

const QString FolderValue = QStringLiteral("InitialDir");
const QString UserDictionariesValue = QStringLiteral("UserDictionaries");
const QString LanguageValue = QStringLiteral("Language");
const QString OptionsValue = QStringLiteral("Options");

// The shown language and the Hunspell dictionary that checks it; the first is the designed one.
const struct
{
    const char *language;
    const char *dictionary;
} KnownLanguages[] = {{"English-General", "en_US"},    {"English-British", "en_GB"}, {"English-Canadian", "en_CA"},
                      {"English-Australian", "en_AU"}, {"French", "fr_FR"},          {"German", "de_DE"},
                      {"Spanish", "es_ES"},            {"Italian", "it_IT"},         {"Dutch", "nl_NL"}};

} // namespace

const QString SpellCheckerSettings::Key = QStringLiteral("Software\\VELOR\\Dictionary");

void SpellCheckerSettings::SetCheckAsYouType(bool on)
{
    // Only this bit changes: options of 65 become 1 when switched off and 65 again when switched
    // on.
    options = on ? (options | SpellAsYouGo) : (options & ~SpellAsYouGo);
}

SpellCheckerSettings SpellCheckerSettings::Load()
{
    SpellCheckerSettings settings;
    // Each value falls back on its own when it is not stored. The folder and the user dictionaries
    // then stay empty, and the TdmSpellChecker constructor fills them in.
    settings.dictionaryFolder = Registry::readString(HKEY_CURRENT_USER, Key, FolderValue).value_or(QString());
    settings.userDictionaries = Registry::readString(HKEY_CURRENT_USER, Key, UserDictionariesValue)
                                    .value_or(QString())
                                    .split(u'\n', Qt::SkipEmptyParts);
    settings.language = Registry::readString(HKEY_CURRENT_USER, Key, LanguageValue).value_or(settings.language);
    settings.options = Registry::readDWord(HKEY_CURRENT_USER, Key, OptionsValue).value_or(settings.options);
    return settings;
}

void SpellCheckerSettings::Save() const
{
    // An empty list is stored as an empty string, which Load turns back into an empty list because
    // it skips empty parts.
    Registry::writeValues(HKEY_CURRENT_USER, Key,
                          {{FolderValue, RegistryValue::fromString(dictionaryFolder)},
                           {UserDictionariesValue, RegistryValue::fromString(userDictionaries.join(u'\n'))},
                           {LanguageValue, RegistryValue::fromString(language)},
                           {OptionsValue, RegistryValue::fromDWord(options)}});
}

QStringList SpellCheckerSettings::Languages()
{
    QStringList languages;
    for (const auto &known : KnownLanguages)
        languages << QLatin1String(known.language);
    return languages;
}

QString SpellCheckerSettings::DictionaryName(const QString &language)
{
    // Case does not matter, so "french" gives "fr_FR". A name that is not in the table, such as
    // "Swedish", ends at the first entry, "en_US".
    for (const auto &known : KnownLanguages)
        if (language.compare(QLatin1String(known.language), Qt::CaseInsensitive) == 0)
            return QLatin1String(known.dictionary);
    return QLatin1String(KnownLanguages[0].dictionary);
}
