/*
 * Checks the length of a channel answer, so that channelCall can read its slots by position, and
 * raises translated errors.
 */
#include "client/remotemethodcall.h"

#include "platform/exception.h"

#include <QCoreApplication>

namespace {

QString callText(const char *text)
{
    return QCoreApplication::translate("RemoteMethodCall", text);
}

} // namespace

namespace RemoteMethodCall {

QJsonArray checkedAnswer(const QString &command, QJsonArray answer, bool hasResult, qsizetype varCount)
{
    // With two var parameters, [null, a, b] becomes [a, b]. An answer of the right length keeps a
    // leading null, which is then the first var value.
    if (!hasResult && answer.size() == varCount + 1 && answer.first().isNull())
        answer.removeFirst();
    const qsizetype expected = varCount + (hasResult ? 1 : 0);
    if (answer.size() != expected) {
        throw Exception(
            callText("The answer of %1 holds %2 values instead of %3.").arg(command).arg(answer.size()).arg(expected));
    }
    return answer;
}

void raiseUnreadable(const QString &command, const QString &what, const char *expected)
{
    throw Exception(callText("The answer of %1 for %2 is not %3.").arg(command, what, callText(expected)));
}

} // namespace RemoteMethodCall
