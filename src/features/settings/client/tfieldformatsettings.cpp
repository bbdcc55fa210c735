/*
 * Turns the format of an ID field into its stored text and back, and checks entered values against
 * it. Reading accepts whatever text it is given and falls back to defaults, while writing raises
 * for a type number it does not know. Validate takes the rule text from GetValidateStr, where an
 * empty answer means the value passes, and is the one place that shows a message.
 */
#include "features/settings/client/tfieldformatsettings.h"

#include "data/formattabargs.h"
#include "features/query/model/morefieldlistfuncs.h"
#include "platform/exception.h"
#include "util/iconfirm.h"
#include "util/lookupstring.h"

#include <algorithm>

namespace {

// Equal to the header's initial MaxLength, so a stored text without a readable length gets the
// same limit as a new object.
constexpr int DefaultMaxLength = 80;

[[noreturn]] void throwUnknownType(int type)
{
    throw Exception(QStringLiteral("FormatType (%1) is unknown").arg(type));
}

// Compares plain code ranges instead of Qt's letter and digit tests, so accented letters and
// non-Latin digits fail the three restrictive types. An unknown type admits everything, as fftNone
// does.
bool isIdCharAdmitted(int type, QChar ch)
{
    const char16_t c = ch.unicode();
    const bool digit = c >= u'0' && c <= u'9';
    const bool upper = c >= u'A' && c <= u'Z';
    switch (type) {
    case fftAlphaNumeric:
        return digit || upper;
    case fftAlphaOnly:
        return upper || (c >= u'a' && c <= u'z');
    case fftNumericOnly:
        return digit;
    default:
        return true;
    }
}

// The names are those of the user-defined field formats, which number the same kinds from 1 in another order.
QString formatTypeName(int type)
{
    switch (type) {
    case fftNone:
        return MoreFieldFormatTypeName(1);
    case fftAlphaNumeric:
        return MoreFieldFormatTypeName(4);
    case fftAlphaOnly:
        return MoreFieldFormatTypeName(2);
    case fftNumericOnly:
        return MoreFieldFormatTypeName(3);
    default:
        throwUnknownType(type);
    }
}

} // namespace

QString TFieldFormatSettings::GetAsString() const
{
    QString code;
    switch (FormatType) {
    case fftNone:
        break;
    case fftAlphaNumeric:
        code = QStringLiteral("AN");
        break;
    case fftAlphaOnly:
        code = QStringLiteral("A");
        break;
    case fftNumericOnly:
        code = QStringLiteral("N");
        break;
    default:
        throwUnknownType(FormatType);
    }
    return code + u';' + QString::number(MaxLength) + u';' + Format;
}

void TFieldFormatSettings::SetAsString(const QString &text)
{
    // "AN;10;XX" splits into the code "AN", the length 10 and the format "XX". "AN;10" has no
    // second mark, so its "10" becomes the format and the length is 80.
    const qsizetype first = text.indexOf(u';');
    const QString code = first < 0 ? QString() : text.left(first);
    if (code == u"A")
        FormatType = fftAlphaOnly;
    else if (code == u"N")
        FormatType = fftNumericOnly;
    else if (code == u"AN")
        FormatType = fftAlphaNumeric;
    else
        FormatType = fftNone;

    const QString rest = first < 0 ? text : text.mid(first + 1);
    const qsizetype second = rest.indexOf(u';');
    bool ok = false;
    const int length = second < 0 ? 0 : rest.left(second).trimmed().toInt(&ok);
    MaxLength = ok ? length : DefaultMaxLength;
    Format = second < 0 ? rest : rest.mid(second + 1);
}

QString TFieldFormatSettings::GetValidateStr(const QString &Value) const
{
    const int type = FormatType;
    const bool admitted =
        std::all_of(Value.cbegin(), Value.cend(), [type](QChar c) { return isIdCharAdmitted(type, c); });
    // The empty value is let through before the length counts, whatever MaxLength holds.
    if (Value.isEmpty() || (admitted && Value.size() <= MaxLength))
        return {};
    const QString pattern =
        LookupString(QStringLiteral("StrFieldFormatRules"), QStringLiteral("Format Type: %1\r\nMax Length: %2"));
    // The type name raises for an unknown type; since such a type admits every character, that
    // happens here only for a value that is too long.
    const QString values = formatTypeName(FormatType) + u'\t' + QString::number(MaxLength);
    return FormatTabArgs(pattern + QStringLiteral("\r\n"), values);
}

bool TFieldFormatSettings::Validate(const QString &Name, const QString &Value, bool ShowMessage,
                                    IConfirm &confirm) const
{
    const QString rules = GetValidateStr(Value);
    if (rules.isEmpty())
        return true;
    if (ShowMessage)
        confirm.showError((Name + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\r\n") + rules);
    // The answer is the same whether or not the message was shown.
    return false;
}
