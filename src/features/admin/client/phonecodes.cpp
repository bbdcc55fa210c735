/*
 * Rewrites part of a phone number in one pass over its characters, with a small state number
 * telling which part the pass has reached. Once the old code has been passed, the rest of the text
 * is copied as it stands.
 */
#include "features/admin/client/phonecodes.h"

namespace PhoneCodes {

QString ReplaceCountryCode(const QString &phone, const QString &newCode)
{
    QString result;
    int state = 0;
    // State 0 expects the plus, state 1 puts the new code in place of the first character after
    // it, and state 2 drops further digits. "+1 (555)" with "44" becomes "+44 (555)".
    for (qsizetype i = 0; i < phone.size(); ++i) {
        const QChar c = phone.at(i);
        if (state == 0) {
            result += c;
            if (c != u'+')
                return result + phone.mid(i + 1);
            state = 1;
        } else if (state == 1) {
            result += newCode;
            state = 2;
        } else if (c < u'0' || c > u'9') {
            return result + phone.mid(i);
        }
    }
    return result;
}

QString ReplaceAreaCode(const QString &phone, const QString &newCode)
{
    const bool hasCode = !newCode.trimmed().isEmpty();
    const QString newPart = hasCode ? u'(' + newCode + u')' : QString();
    QString result;
    int state = 0;
    for (qsizetype i = 0; i < phone.size(); ++i) {
        const QChar c = phone.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        // State 1 follows the plus, 2 is inside the country digits, 3 follows a space, 4 follows
        // the opening parenthesis and 5 drops the old code. "+1 (555) 123" with "212" becomes "+1
        // (212) 123".
        switch (state) {
        case 0:
            if (c != u'+')
                return newPart + phone;
            result += c;
            state = 1;
            break;
        case 1:
        case 2:
        case 3:
            if (c == u'(' && state >= 2) {
                if (hasCode)
                    result += c;
                state = 4;
            } else if (c == u' ' && state <= 2) {
                result += c;
                state = 3;
            } else if (digit && state <= 2) {
                result += c;
                state = 2;
            } else {
                // No parenthesis came where the area code stands, so "+1 5551234" with "212"
                // becomes "+1 (212)5551234".
                return result + newPart + phone.mid(i);
            }
            break;
        case 4:
            result += newCode;
            if (c == u')') {
                if (hasCode)
                    result += c;
                return result + phone.mid(i + 1);
            }
            state = 5;
            break;
        default:
            if (c == u')') {
                if (hasCode)
                    result += c;
                return result + phone.mid(i + 1);
            }
            break;
        }
    }
    return result;
}

} // namespace PhoneCodes
