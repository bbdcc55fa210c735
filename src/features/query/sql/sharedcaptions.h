#pragma once

#include "util/countrycodetype.h"

#include <QString>

/**
 * The language of the program's texts and the captions many screens share
 * (profile type names, manager titles, address captions, the tax caption),
 * each looked up by key in the current language with its English default.
 *
 * The language is chosen once per process (the -LANG switch, see the shell's
 * language selection); the captions are reloaded at every login, two of them
 * by the database's edition: the US edition reads "Tax" and "Zip", every other
 * edition "Other Tax" and "Zip Code". Before the first load they are those of
 * an edition other than the US.
 */
namespace SharedCaptions {

/// "EN", "FR" or "SP"; empty until the first language selection of the process.
QString LanguageCode();
void SetLanguageCode(const QString &code);

/// Looks the captions up again in the current language for a database of `edition`.
void Reload(TCountryCodeType edition);
/// Forgets the language and the captions (the program's end; a test's fresh start).
void Clear();

QString TextIndividual();
QString TextCommercial();
QString TextVendor();
QString TextServiceProvider();
QString TextAgent();
QString TextOther();
QString TextProfiles();
QString TextProfileMan();
QString TextActivities();
QString TextActivityMan();
QString TaxText();
QString TextCity();
QString TextState();
QString TextZipCode();
QString TextZip();

} // namespace SharedCaptions
