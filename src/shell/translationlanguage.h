#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

/**
 * The language and country of the translated texts after a login: the
 * language comes from the -LANG switch of the command line ("FR" and "SP"
 * are kept, anything else or none is "EN"), chosen on the first login of the
 * process; the country and the shared captions follow the database's edition
 * at every login.
 */
namespace TranslationLanguage {

/**
 * The value given after -LANG (the switch compared upper-cased, the program's
 * name in `arguments` first): empty without the switch, when it is the last
 * argument or when the next argument is another switch (begins with "-").
 * The value is returned as written.
 */
QString GetLangSwitch(const QStringList &arguments);
/// GetLangSwitch of the program's own command line.
QString GetLangSwitch();
/// The language the switch of `arguments` selects: "FR" and "SP" as written exactly, else "EN".
QString FromArguments(const QStringList &arguments);
/// The country number of the texts: the edition's number; the Latin American edition in Spanish reads as Mexico.
int CountryNo(TCountryCodeType edition, const QString &language);
/**
 * Run after every successful login to a database of `edition`: on the first
 * call of the process the language is taken from `arguments` (FromArguments);
 * then the translation manager takes the language and CountryNo, and the
 * shared captions are looked up again for the edition.
 */
void ApplyLanguage(TCountryCodeType edition, const QStringList &arguments);
/// ApplyLanguage with the program's own command line.
void ApplyLanguage(TCountryCodeType edition);

} // namespace TranslationLanguage
