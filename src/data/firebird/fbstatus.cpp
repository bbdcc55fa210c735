/*
 * Turns the errors of a Firebird status into this layer's exceptions. Its codes, text and SQL code
 * are collected first, then the first matching test picks the exception class, so the order of the
 * tests decides when several codes are present. FbStatus owns the status object and supplies the
 * context for that choice.
 */
#include "data/firebird/fbstatus.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/debuglog.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fberrortext.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// The error codes of a status vector: isc_arg_gds items; a cstring item takes
// three slots, every other item two.
QList<qint64> errorCodes(const intptr_t *vector)
{
    QList<qint64> codes;
    // A code, a string argument and a second code sit at slots 0, 2 and 4 with the end mark at 6,
    // which gives two codes. A null vector gives an empty list.
    for (int i = 0; vector && vector[i] != isc_arg_end;) {
        if (vector[i] == isc_arg_gds)
            codes << qint64(vector[i + 1]);
        i += vector[i] == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

QString messageText(const Firebird::IStatus *status)
{
    char buffer[4096] = {};
    FbClient::util()->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus *>(status));
    QStringList lines = QString::fromUtf8(buffer).split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines) {
        // The engine marks follow-up lines with a leading minus; only that one character is
        // removed.
        if (line.startsWith(u'-'))
            line.remove(0, 1);
    }
    return lines.join(u'\n');
}

bool hasAny(const QList<qint64> &codes, std::initializer_list<qint64> wanted)
{
    return std::any_of(wanted.begin(), wanted.end(), [&](qint64 code) { return codes.contains(code); });
}

} // namespace

void raiseFbError(const Firebird::IStatus *status, FbErrorContext context)
{
    const intptr_t *vector = const_cast<Firebird::IStatus *>(status)->getErrors();
    const QList<qint64> codes = errorCodes(vector);
    const QString message = messageText(status);
    const int sqlCode = int(isc_sqlcode(vector));

    // Tested before the context, so a refused login keeps its own class while connecting as well
    // as later.
    if (codes.contains(isc_login))
        throw EVelorDatabaseConnectInvalidUserNamePasswordException(message, sqlCode, codes);
    // While connecting there is no connection to lose yet, so the same codes fall through to the
    // connect exception below.
    if (hasAny(codes, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost,
                       isc_lost_db_connection, isc_att_shutdown, isc_shutdown})
        && context == FbErrorContext::Use)
        throw DatabaseConnectionLostError(message, sqlCode, codes);
    if (context == FbErrorContext::Connect)
        throw EVelorDatabaseConnectException(message, sqlCode, codes);
    if (codes.contains(isc_cancelled))
        throw DatabaseCancelledError(message, sqlCode, codes);
    if (hasAny(codes, {isc_unique_key_violation, isc_no_dup}))
        throw DatabaseUniqueKeyError(message, sqlCode, codes);
    if (hasAny(codes, {isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_lock_timeout}))
        throw DatabaseLockConflictError(message, sqlCode, codes);
    // The engine's wording of a refusal a user can meet goes to the log; the user reads it plainly.
    const QString plain = FbErrorText::plainText(codes, message);
    // A changed text means a plainer wording was found; the codes stay the same, so callers can
    // still test them.
    if (plain != message) {
        DebugLog().AddPriority(QStringLiteral("Database refusal: ") + message, 2);
        throw EVelorDatabaseException(plain, sqlCode, codes);
    }
    throw EVelorDatabaseException(message, sqlCode, codes);
}

FbStatus::FbStatus(FbErrorContext context)
    : m_wrapper(FbClient::master()->getStatus())
    , m_context(context)
{
}

FbStatus::~FbStatus()
{
    // The wrapper does not free the status obtained from the master interface when it is
    // destroyed, so it has to be disposed of here.
    m_wrapper.dispose();
}
