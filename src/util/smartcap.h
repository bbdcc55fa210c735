#pragma once

#include <QString>

namespace SmartCapEdit {

/**
 * The text as the smart-cap controls capitalise it: every word in lower case
 * with its first character in upper case, the length unchanged. Word
 * characters are letters of any script, digits, the apostrophe and the
 * backtick; everything else, hyphens and underscores included, starts a new
 * word: "JOHN o'neil" gives "John O'neil", "jean-luc" "Jean-Luc", "JOSÉ" "José"
 * (LetterCase::Capitalized with the typed-word rule).
 */
QString CapitalizeWords(const QString &text);

} // namespace SmartCapEdit
