#include "shell/translationlanguage.h"

#include "ui/ttranslationmanager.h"

#include <QCoreApplication>

namespace TranslationLanguage {

QString FromArguments(const QStringList &arguments)
{
    const QString english = QStringLiteral("EN");
    const qsizetype at = arguments.indexOf(QStringLiteral("-LANG"), 1);
    if (at < 0 || at + 1 >= arguments.size())
        return english;
    const QString value = arguments.at(at + 1);
    return value == u"FR" || value == u"SP" ? value : english;
}

int CountryNo(TCountryCodeType edition, const QString &language)
{
    if (edition == TCountryCodeType::Ver_LAD && language == u"SP")
        return int(TCountryCodeType::Ver_Mexico);
    return int(edition);
}

void Apply(TCountryCodeType edition)
{
    // The switch cannot change while the program runs.
    static const QString language = FromArguments(QCoreApplication::arguments());
    TTranslationManager &manager = TranslationManager();
    manager.SetCurrentLanguageCode(language);
    manager.SetCurrentCountryNo(CountryNo(edition, language));
}

} // namespace TranslationLanguage
