#pragma once

#include <QString>

namespace SmartCapEdit {

/**
 * The text in lower case with the first character of every word in upper
 * case, through the user's locale; the length never changes. Word characters
 * are Latin-1 letters, digits, the apostrophe and the backtick (and eight
 * Windows-1252 letters); everything else, hyphens and underscores included,
 * starts a new word: "JOHN o'neil" gives "John O'neil", "jean-luc" "Jean-Luc".
 */
QString CapitalizeWords(const QString &text);

/// Whether `unit` belongs to a word for CapitalizeWords.
bool IsWordCharacter(QChar unit);

} // namespace SmartCapEdit
