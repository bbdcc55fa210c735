#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>

#include <optional>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * A server module's debug-log lines: its own messages and, for each
 * statement it runs, the text, the parameter values and the time taken.
 * Lines go through the module's session (tagged with it) when one is
 * attached, else straight to the debug log. A statement's lines are built
 * only when the log keeps them, and again for a slow statement at its end.
 */
class ModuleLog
{
public:
    explicit ModuleLog(const TdmBaseDataSnap &module);

    void Debug(const QString &msg, int priority) const;
    /// Whether the debug log keeps lines of `priority`: a line it drops need not be built.
    static bool Keeps(int priority);
    void QueryStart(ServerQuery &query, const QString &caption = {});
    /// One line with every parameter value; the names in `maskedNames` (comma list) show as <XXXX>.
    void QueryParams(ServerQuery &query, const QString &maskedNames = {});
    void QueryTime(ServerQuery &query);
    /// Logs "<owner><step> processing completed, <records> records processed." as information.
    void RecordsProcessed(const QString &owner, QLatin1StringView step, qint64 records) const;
    /// Logs "<ClassName()><step> [Overall Time] <seconds>", marked [Slow] and kept as a slow line over 15 s.
    void OverallTime(QLatin1StringView step, double seconds) const;

    /// Start of the statement in progress (QueryStart sets it).
    const QDateTime &StartTime() const { return m_startTime; }
    void SetStartTime(const QDateTime &time) { m_startTime = time; }

private:
    /// What a statement's log lines need when they are built only for a slow statement.
    struct DeferredQueryLog
    {
        ServerQuery *query = nullptr;
        QString caption;
        QString maskedNames;
        bool withParams = false;
    };

    QString queryStartText(ServerQuery &query, const QString &caption) const;
    QString queryParamsText(ServerQuery &query, const QString &maskedNames) const;
    /// "[Execution Time] <seconds>, [EOF] <True|False>, SQL Hash = <hash>", marked [Slow] for a slow statement.
    static QString executionTimeLine(ServerQuery &query, double seconds, bool slow);

    const TdmBaseDataSnap &m_module;
    QString m_slowQueryText;
    std::optional<DeferredQueryLog> m_deferred;
    QDateTime m_startTime;
};
