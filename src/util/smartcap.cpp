/*
 * Hands the text to LetterCase, holding no word rule itself.
 */
#include "smartcap.h"

#include "lettercase.h"

namespace SmartCapEdit {

QString CapitalizeWords(const QString &text)
{
    return LetterCase::Capitalized(text, LetterCase::WordRule::TypedWords);
}

} // namespace SmartCapEdit
