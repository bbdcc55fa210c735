/*
 * Decides which characters a user-defined field takes, when its control is full, and how a bad
 * value is mended. IsMoreFieldCharValid is the base rule: the key filter applies it to one typed
 * character, and both repair functions apply it to whole values through IsMoreFieldTextValid. The
 * functions keep no state, so the caller passes in the format type, text and length limit.
 */
#include "features/query/model/morefieldlistfuncs.h"

#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"
#include "util/lookupstring.h"
#include "util/valuelisttext.h"

#include <algorithm>

namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t ControlV = 22;

bool isAsciiLetter(char16_t c)
{
    // Plain ASCII ranges, so an accented letter such as "é" is refused by the letter formats.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString MoreFieldFormatTypeName(int Type)
{
    switch (Type) {
    case 1:
        return LookupString(QStringLiteral("StrMoreFieldFormatNone"), QStringLiteral("None"));
    case 2:
        return LookupString(QStringLiteral("StrMoreFieldFormatLetters"), QStringLiteral("Letters Only"));
    case 3:
        return LookupString(QStringLiteral("StrMoreFieldFormatNumbers"), QStringLiteral("Numbers Only"));
    case 4:
        return LookupString(QStringLiteral("StrMoreFieldFormatLettersNumbers"),
                            QStringLiteral("Letters and Numbers Only"));
    default:
        // Stricter than IsMoreFieldCharValid, which treats an unknown type as unrestricted: a
        // number without a name, 0 included, raises here.
        throw Exception(QString::number(Type) + QStringLiteral(" is an invalid More Field Format Type."));
    }
}

bool IsMoreFieldCharValid(int Type, QChar Ch)
{
    const char16_t c = Ch.unicode();
    if (Type < 2 || Type > 4)
        return true;
    if (c == u' ' || c == Backspace || c == ControlV)
        return true;
    switch (Type) {
    case 2:
        return isAsciiLetter(c);
    case 3:
        return isAsciiDigit(c);
    default:
        return isAsciiLetter(c) || isAsciiDigit(c);
    }
}

bool IsMoreFieldTextValid(int Type, const QString &Value)
{
    return std::all_of(Value.cbegin(), Value.cend(), [Type](QChar c) { return IsMoreFieldCharValid(Type, c); });
}

bool IsMoreFieldControlFull(const MoreFieldControlState &state, int categoryMaxLength)
{
    // Typing over a selection replaces it, so a control with selected text still has room.
    if (state.hasSelectedText || state.text.isEmpty())
        return false;
    switch (state.kind) {
    case MoreFieldControlState::Kind::SingleValue:
        return state.maxLength > 0 && state.text.size() == state.maxLength;
    case MoreFieldControlState::Kind::ValueList: {
        const QStringList values = ValueListText::Split(state.text);
        // One value at the limit is enough: with a limit of 3, "12,345" is full because of "345",
        // even though "12" could still grow.
        return std::any_of(values.cbegin(), values.cend(),
                           [categoryMaxLength](const QString &v) { return v.size() == categoryMaxLength; });
    }
    case MoreFieldControlState::Kind::Other:
        break;
    }
    return false;
}

bool IsMoreFieldKeyAccepted(const TMoreFieldsCat &cat, const MoreFieldControlState &state, QChar key)
{
    // Commas separate the values of a list, whatever the format type.
    if (key == u',' && state.kind == MoreFieldControlState::Kind::ValueList)
        return true;
    if (!IsMoreFieldCharValid(cat.FormatType(), key))
        return false;
    // Must come before the full check, or backspace could not shorten a full control. For types 2
    // to 4 just backspace and control-V get this far; the format check above has refused the other
    // control characters.
    if (key.unicode() < 32)
        return true;
    return !IsMoreFieldControlFull(state, cat.MaxLength());
}

MoreFieldRepair RepairMoreFieldText(int formatType, const QString &text, int maxLength)
{
    MoreFieldRepair repair{text, false};
    // The format check sees the whole text before any cut. For type 3 with a limit of 3, "12345"
    // becomes "123", while "1234x" becomes empty although its first three characters are digits.
    if (!IsMoreFieldTextValid(formatType, repair.text)) {
        repair.text.clear();
        repair.refused = true;
    }
    if (maxLength >= 1 && repair.text.size() > maxLength) {
        repair.text.truncate(maxLength);
        repair.refused = true;
    }
    return repair;
}

QString RepairMoreFieldValueList(int formatType, const QString &text, int maxLength)
{
    // Empty values are kept so that the others hold their positions. Unlike RepairMoreFieldText
    // this reports no refusal; a caller has to compare the texts to notice a change.
    QStringList values = ValueListText::Split(text, ValueListText::EmptyValues::Keep);
    for (QString &value : values) {
        if (!IsMoreFieldTextValid(formatType, value))
            value.clear();
        else if (maxLength > 0 && value.size() > maxLength)
            value.truncate(maxLength);
    }
    return ValueListText::Join(values);
}
