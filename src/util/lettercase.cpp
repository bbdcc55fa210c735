/*
 * Changes the case of text word by word, working on whole code points so that letters outside the
 * 16-bit range survive. Capitalized walks the text and asks carriesWord whether each character
 * continues a word; PersonName and CodeOrCapitalized build on it. No state is kept between calls.
 */
#include "lettercase.h"

namespace LetterCase {

namespace {

/// The letters of Windows-1252 that a text read as Latin-1 holds as C1 codes (Š, Œ, Ž, š, œ, ž, Ÿ, ƒ).
bool isWindowsLetterCode(char32_t c)
{
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        return true;
    default:
        return false;
    }
}

// Marks count under both rules, so an accent never ends a word.
bool carriesWord(char32_t c, WordRule rule)
{
    if (QChar::isLetter(c) || QChar::isMark(c))
        return true;
    if (rule == WordRule::LetterRuns)
        return false;
    return QChar::isDigit(c) || c == U'\'' || c == U'`' || isWindowsLetterCode(c);
}

void appendCodePoint(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(char16_t(c));
    }
}

/// The code point at `at` and how many units it takes.
char32_t codePointAt(const QString &text, qsizetype at, qsizetype &units)
{
    const QChar unit = text.at(at);
    // A surrogate without its partner is returned as a single unit and copied through unchanged.
    if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(unit, text.at(at + 1));
    }
    units = 1;
    return unit.unicode();
}

} // namespace

QString Capitalized(const QString &text, WordRule rule)
{
    QString result;
    result.reserve(text.size());
    bool inWord = false;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype units = 1;
        const char32_t c = codePointAt(text, at, units);
        at += units;
        if (!carriesWord(c, rule)) {
            inWord = false;
            appendCodePoint(result, c);
        } else if (QChar::isMark(c)) {
            appendCodePoint(result, c); // an accent typed after its letter stays with it
        } else {
            // A digit also starts a word under TypedWords: in "3RD" the 3 has no case and stays,
            // and "RD" then becomes "rd".
            appendCodePoint(result, inWord ? QChar::toLower(c) : QChar::toTitleCase(c));
            inWord = true;
        }
    }
    return result;
}

QString PersonName(const QString &text)
{
    QString name = Capitalized(text, WordRule::LetterRuns);
    // The longest numeral goes first. If " Ii" were replaced first, " Iii" would become " IIi" and
    // no longer match.
    name.replace(QStringLiteral(" Iii"), QStringLiteral(" III"));
    name.replace(QStringLiteral(" Ii"), QStringLiteral(" II"));
    name.replace(QStringLiteral(" Iv"), QStringLiteral(" IV"));
    return name;
}

bool IsCode(const QString &text)
{
    const QString code = text.trimmed();
    if (code.size() < 2 || code.size() > 3)
        return false;
    for (const QChar c : code) {
        if (!c.isLetter() || !c.isUpper())
            return false;
    }
    return true;
}

QString CodeOrCapitalized(const QString &text, WordRule rule)
{
    // IsCode ignores outer blanks, but the text is returned with them: " US " stays " US ".
    return IsCode(text) ? text : Capitalized(text, rule);
}

} // namespace LetterCase
