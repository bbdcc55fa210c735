/*
 * Builds a statement's log lines in the order start, parameters, time, and sends them through the
 * session or straight to the debug log. QueryStart notes the clock and remembers what the text
 * needs, QueryParams adds the masked names, and QueryTime measures the span and forgets the
 * statement. A line is built only if its priority reaches the log's threshold. A slow statement
 * counts as priority 1, so its text and parameters are built again at the end and logged together
 * with the time.
 */
#include "server/modulelog.h"

#include "platform/exception.h"

#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"
#include "server/textappend.h"

#include "data/dataset/fieldtype.h"
#include "data/dataset/params.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"

#include <QLocale>

ModuleLog::ModuleLog(const TdmBaseDataSnap &module)
    : m_module(module)
{
}

void ModuleLog::Debug(const QString &msg, int priority) const
{
    if (msg.isEmpty())
        return;
    if (const TBaseDatabaseDataModule *session = m_module.DatabaseDM())
        session->LogMessage(msg, priority);
    else
        DebugLog().AddPriority(msg, priority);
}

bool ModuleLog::Keeps(int priority)
{
    // The threshold is a minimum: with a log priority of 1, lines of priority 0 are dropped and
    // those of 1 and 2 are kept.
    return priority >= DebugLog().LogPriority();
}

void ModuleLog::QueryStart(ServerQuery &query, const QString &caption)
{
    // Whatever an earlier statement left behind goes first, so a statement with empty text cannot
    // be logged with its predecessor's caption or masked names.
    m_slowQueryText.clear();
    m_deferred.reset();
    if (!query.sql().isEmpty()) {
        // The text is built only when the log keeps information lines; a slow statement builds it again at
        // its end, so the lines need not be kept together meanwhile.
        m_deferred = DeferredQueryLog{&query, caption, {}, false};
        if (DebugLog().LogPriority() <= 0)
            Debug(queryStartText(query, caption), 0);
    }
    // In UTC: a local time would read the zone's rules on every statement; spans come out the same.
    m_startTime = QDateTime::currentDateTimeUtc();
}

QString ModuleLog::queryStartText(ServerQuery &query, const QString &caption) const
{
    const QString &sql = query.sql();
    QString text;
    if (!caption.isEmpty()) {
        // The 24 covers the fixed pieces, 18 characters here and 17 in the other branch, so the
        // text grows without a second allocation.
        text.reserve(2 * caption.size() + sql.size() + 24);
        text += QLatin1StringView("Running ");
        text += caption;
        text += QLatin1StringView("\r\n[SQL, ");
        text += caption;
        text += QLatin1StringView("] ");
    } else {
        const QString module = m_module.Name();
        text.reserve(module.size() + query.name().size() + sql.size() + 24);
        text += QLatin1StringView("Running ");
        text += module;
        text += u' ';
        text += query.name();
        text += QLatin1StringView("\r\n[SQL] ");
    }
    text += sql;
    return text;
}

void ModuleLog::QueryParams(ServerQuery &query, const QString &maskedNames)
{
    // The kept pointer is only compared, never followed: parameters of a different statement must
    // not change what is kept for the one in progress.
    if (m_deferred && m_deferred->query == &query) {
        m_deferred->maskedNames = maskedNames;
        m_deferred->withParams = true;
    }
    if (DebugLog().LogPriority() > 0)
        return;
    const QString line = queryParamsText(query, maskedNames);
    if (!line.isEmpty())
        Debug(line, 0);
}

QString ModuleLog::queryParamsText(ServerQuery &query, const QString &maskedNames) const
{
    // The added comma lets the last name match like the others: "Pin,Password" becomes
    // "PIN,PASSWORD,", which contains "PASSWORD," but not "PASS,". Both sides are upper-cased, so
    // case does not matter.
    const QString masked = maskedNames.toUpper() + u',';
    // Without masked names only a nameless parameter matches the lone comma.
    const auto isMasked = [&](const QString &name) {
        return maskedNames.isEmpty() ? name.isEmpty() : masked.contains(name.toUpper() + u',');
    };
    const Params &params = query.params();
    if (params.count() == 0)
        return {};
    // Written piece by piece into the one line; an entry that fails part way is replaced by its error.
    QString line;
    line.reserve(query.name().size() + 10 + 32 * params.count());
    line += query.name();
    line += QLatin1StringView(" [Params] ");
    for (int i = 0; i < params.count(); ++i) {
        const Param &param = params.at(i);
        const QString &name = param.name();
        if (i > 0)
            line += QLatin1StringView(", ");
        // Taken after the separator, so cutting back to it on an error keeps the comma and the
        // entries already written.
        const qsizetype entryStart = line.size();
        try {
            const QVariant &value = param.value();
            line += name;
            // Tested before null, blob and date, so a masked parameter shows neither its size nor
            // whether it is null.
            if (isMasked(name)) {
                line += QLatin1StringView("=<XXXX>");
            } else if (param.isNull()) {
                line += QLatin1StringView("=<NULL>");
            } else if (isBlobType(param.dataType()) || value.typeId() == QMetaType::QByteArray) {
                line += QLatin1StringView(" BlobSize=");
                // The size is in bytes: text in a blob parameter is measured as UTF-8, not by its
                // count of characters.
                TextAppend::whole(line, value.typeId() == QMetaType::QByteArray ? value.toByteArray().size()
                                                                                 : value.toString().toUtf8().size());
            } else if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime dateTime = value.toDateTime();
                line += u'=';
                // A time of exactly midnight is taken as a plain date and left out of the line.
                line += dateTime.time() == QTime(0, 0) ? QLocale().toString(dateTime.date(), QLocale::ShortFormat)
                                                       : QLocale().toString(dateTime, QLocale::ShortFormat);
            } else if (value.typeId() == QMetaType::QDate) {
                line += u'=';
                line += QLocale().toString(value.toDate(), QLocale::ShortFormat);
            } else {
                line += u'=';
                line += param.asString();
            }
        } catch (const std::exception &error) {
            line.truncate(entryStart);
            line += QLatin1StringView("[Param Error] ");
            line += name;
            line += u' ';
            line += messageOf(error);
        }
    }
    return line;
}

QString ModuleLog::executionTimeLine(ServerQuery &query, double seconds, bool slow)
{
    const QString &hash = query.sqlHash();
    QString line;
    line.reserve(72 + hash.size());
    line += slow ? QLatin1StringView("[Execution Time] [Slow] ") : QLatin1StringView("[Execution Time] ");
    TextAppend::twoDecimals(line, seconds);
    line += query.eof() ? QLatin1StringView(", [EOF] True, SQL Hash = ") : QLatin1StringView(", [EOF] False, SQL Hash = ");
    line += hash;
    return line;
}

void ModuleLog::QueryTime(ServerQuery &query)
{
    // Without a valid start time the span is 0, so the statement counts as fast. A span of 5200 ms
    // gives 5.2 and is slow; exactly 5.0 is not.
    const double seconds = m_startTime.isValid() ? m_startTime.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0 : 0.0;
    const bool slow = seconds > 5.0;
    // With a log priority of 1 a fast statement ends here and a slow one goes on; from 2 up both
    // are dropped. The kept state is cleared on this way out as well.
    if (DebugLog().LogPriority() > (slow ? 1 : 0)) {
        m_slowQueryText.clear();
        m_deferred.reset();
        return;
    }
    if (!slow) {
        Debug(executionTimeLine(query, seconds, false), 0);
    } else {
        if (m_deferred && m_deferred->query == &query) {
            // Built from the query as it stands now, so the text and parameter values are those it
            // holds at the end of the run. If no matching start was kept, the entry has only the
            // time line.
            m_slowQueryText = queryStartText(query, m_deferred->caption);
            if (m_deferred->withParams) {
                const QString line = queryParamsText(query, m_deferred->maskedNames);
                if (!line.isEmpty())
                    m_slowQueryText += QStringLiteral("\r\n") + line;
            }
        }
        Debug(m_slowQueryText + QStringLiteral("\r\n") + executionTimeLine(query, seconds, true)
                     + QStringLiteral("\r\n"),
                 1);
    }
    m_slowQueryText.clear();
    m_deferred.reset();
}

void ModuleLog::RecordsProcessed(const QString &owner, QLatin1StringView step, qint64 records) const
{
    if (!Keeps(0))
        return;
    QString line;
    line.reserve(owner.size() + step.size() + 64);
    line += owner;
    line += step;
    line += QLatin1StringView(" processing completed, ");
    TextAppend::whole(line, records);
    line += QLatin1StringView(" records processed.");
    Debug(line, 0);
}

void ModuleLog::OverallTime(QLatin1StringView step, double seconds) const
{
    // The limit here is 15 seconds for a whole step, against 5 for one statement; a slow step
    // rises to priority 1 and so passes a log that drops information lines.
    const bool slow = seconds > 15.0;
    const int priority = slow ? 1 : 0;
    if (!Keeps(priority))
        return;
    const QString owner = m_module.ClassName();
    QString line;
    line.reserve(owner.size() + step.size() + 48);
    line += owner;
    line += step;
    line += slow ? QLatin1StringView(" [Overall Time] [Slow] ") : QLatin1StringView(" [Overall Time] ");
    TextAppend::twoDecimals(line, seconds);
    Debug(line, priority);
}
