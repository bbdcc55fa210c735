#pragma once

#include <QString>

/**
 * Proper casing of names, places and typed words, one rule for the importers
 * and the forms. It works on whole letters of any script through Qt's case
 * tables: "ÑÚÑEZ DE LA PEÑA" gives "Núñez De La Peña", "JOSÉ" gives "José";
 * the marks that follow a letter stay with it, and a text keeps its length
 * in characters.
 */
namespace LetterCase {

/// What carries a word on.
enum class WordRule {
    /// A word is a run of letters; anything else ends it and is kept: "o'neil" gives "O'Neil", "x2y" "X2Y".
    LetterRuns,
    /// Letters, digits, the apostrophe and the backtick carry a word on, as agents type:
    /// "o'neil" gives "O'neil", "3rd avenue" "3rd Avenue".
    TypedWords,
};

/// Every word begins with its first character in title case and goes on in lower case; the rest is kept.
QString Capitalized(const QString &text, WordRule rule = WordRule::LetterRuns);

/// Capitalized letter runs, then " Iii", " Ii" and " Iv" become " III", " II" and " IV" ("SMITH III" gives "Smith III").
QString PersonName(const QString &text);

/// Whether the text, blanks around it aside, is a code: two or three capital letters ("US", "USA", "NY", "JFK").
bool IsCode(const QString &text);

/// A code (IsCode) as it is, anything else Capitalized: a country, state or airport field keeps "USA" and "NY".
QString CodeOrCapitalized(const QString &text, WordRule rule = WordRule::LetterRuns);

} // namespace LetterCase
