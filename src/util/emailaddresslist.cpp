/*
 * Checks a semicolon-separated list of e-mail addresses in one pass over the characters. An
 * address is built up in a buffer while its characters are tested by position; a semicolon or the
 * end of the text closes it through addressComplete and collect. Empty entries are allowed, but at
 * least one address must be present.
 */
#include "util/emailaddresslist.h"

namespace {

bool isEmailSpecial(QChar c)
{
    return QStringLiteral("!#$%&'*+/=?^_`{|}~").contains(c);
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

} // namespace

bool IsValidEmailList(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString address;
    bool atSeen = false;
    bool dotAfterAt = false;
    int state = 0; // 0 nothing yet, 1 inside an address, 2 blank after the address
    bool anyAddress = false;

    const auto addressComplete = [&] {
        if (address.isEmpty())
            return true;
        return atSeen && dotAfterAt && !address.endsWith(u'-') && !address.endsWith(u'.');
    };
    const auto collect = [&] {
        if (!address.isEmpty())
            anyAddress = true;
        address.clear();
        atSeen = false;
        dotAfterAt = false;
        state = 0;
    };

    for (const QChar c : trimmed) {
        const QChar previous = address.isEmpty() ? QChar() : address.back();
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ') {
            if (state == 1)
                state = 2;
            continue;
        }
        if (c == u';') {
            if (!addressComplete())
                return false;
            collect();
            continue;
        }
        // After a blank that follows an address, just more blanks or a semicolon may come, so two
        // addresses parted by a space are refused.
        if (state == 2)
            return false;
        if (c == u'@') {
            if (address.isEmpty() || previous == u'.' || atSeen)
                return false;
            atSeen = true;
        } else if (isAsciiLetterOrDigit(c)) {
        } else if (isEmailSpecial(c)) {
            if (atSeen)
                return false;
        } else if (c == u'-') {
            if (atSeen && (previous == u'-' || previous == u'.' || previous == u'@'))
                return false;
        } else if (c == u'.') {
            if (address.isEmpty() || previous == u'.' || previous == u'@' || (atSeen && previous == u'-'))
                return false;
            if (atSeen)
                dotAfterAt = true;
        } else {
            return false;
        }
        // Appended after the tests, which need previous to be the character before c.
        address += c;
        state = 1;
    }
    if (!addressComplete())
        return false;
    // The last address may have no semicolon after it, so it is counted here; for text made up of
    // semicolons anyAddress stays false.
    collect();
    return anyAddress;
}
