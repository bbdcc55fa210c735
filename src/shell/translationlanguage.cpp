/*
 * Works out the language of the texts from the command line and passes it, with a country number,
 * to the translation manager and the shared captions. The code stored in SharedCaptions is the
 * memory between logins: once it is set, later calls skip the arguments.
 */
#include "shell/translationlanguage.h"

#include "features/query/sql/sharedcaptions.h"
#include "ui/ttranslationmanager.h"

#include <QCoreApplication>

namespace TranslationLanguage {

QString GetLangSwitch(const QStringList &arguments)
{
    // Starts at 1 to pass over the program's name and stops one short of the end, so at(i + 1) is
    // always valid.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i).toUpper() != u"-LANG")
            continue;
        const QString value = arguments.at(i + 1);
        return value.startsWith(u'-') ? QString() : value;
    }
    return {};
}

QString GetLangSwitch()
{
    return GetLangSwitch(QCoreApplication::arguments());
}

QString FromArguments(const QStringList &arguments)
{
    const QString value = GetLangSwitch(arguments);
    // The comparison is case-sensitive: "-lang FR" gives FR, but "-LANG fr" gives EN.
    return value == u"FR" || value == u"SP" ? value : QStringLiteral("EN");
}

int CountryNo(TCountryCodeType edition, const QString &language)
{
    if (edition == TCountryCodeType::Ver_LAD && language == u"SP")
        return int(TCountryCodeType::Ver_Mexico);
    return int(edition);
}

void ApplyLanguage(TCountryCodeType edition, const QStringList &arguments)
{
    // The switch cannot change while the program runs: the first login's choice holds.
    QString language = SharedCaptions::LanguageCode();
    if (language.isEmpty()) {
        language = FromArguments(arguments);
        SharedCaptions::SetLanguageCode(language);
    }
    TTranslationManager &manager = TranslationManager();
    manager.SetCurrentLanguageCode(language);
    manager.SetCurrentCountryNo(CountryNo(edition, language));
    SharedCaptions::Reload(edition);
}

void ApplyLanguage(TCountryCodeType edition)
{
    ApplyLanguage(edition, QCoreApplication::arguments());
}

} // namespace TranslationLanguage
