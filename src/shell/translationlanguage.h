#pragma once

#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

/**
 * The language and country of the translated texts after a login: the
 * language comes from the -LANG switch of the command line ("FR" and "SP"
 * are kept, anything else or none is "EN"), the country from the
 * database's edition.
 */
namespace TranslationLanguage {

/// The language the -LANG switch of `arguments` names: its next argument unless that is another switch.
QString FromArguments(const QStringList &arguments);
/// The country number of the texts: the edition's number; the Latin American edition in Spanish reads as Mexico.
int CountryNo(TCountryCodeType edition, const QString &language);
/**
 * Sets the translation manager's language (the program's -LANG switch, read
 * on the first call of the process) and country after a login to a database
 * of `edition`.
 */
void Apply(TCountryCodeType edition);

} // namespace TranslationLanguage
