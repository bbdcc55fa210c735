#include "data/tabledeclaration.h"
#include "server/tdmbasedatasnap.h"

#include "platform/exception.h"

#include "server/loadedrowcheck.h"
#include "server/textappend.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/formattabargs.h"
#include "data/json/deltaroutines.h"
#include "data/parsestr.h"
#include "data/rijndaelcipher.h"
#include "data/tabledeclaration.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <chrono>
#include <cxxabi.h>
#include <exception>
#include <functional>
#include <thread>
#include <typeinfo>

namespace {

/// The class name ClassName() gives for the type named `mangled`.
QString demangledClassName(const char *mangled)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(mangled);
    std::free(demangled);
    // Only the class itself, without namespaces or template arguments.
    if (const qsizetype angle = name.indexOf(u'<'); angle >= 0)
        name.truncate(angle);
    if (const qsizetype colons = name.lastIndexOf(QStringLiteral("::")); colons >= 0)
        name = name.mid(colons + 2);
    return name;
}

const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
const QString QueryCancelledText = QStringLiteral("Query Processing Cancelled");

// Seconds between progress reports while a worker thread runs a statement.
constexpr int ThreadReportSeconds = 1;
// Seconds between progress reports between rows.
constexpr int RowReportSeconds = 6;
constexpr std::chrono::milliseconds CancelWaitStep(100);

// Trims blanks, tabs and line breaks around a name of a list.
QString TrimBlanksCRNames(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// A result that ended with these many whole seconds since `start`.
qint64 wholeSecondsSince(const QDateTime &start)
{
    if (!start.isValid())
        return 0;
    return start.secsTo(QDateTime::currentDateTimeUtc());
}

QString jsonStringOf(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

// ---------------------------------------------------------------------------
// The state a worker thread of RunQueryCancel shares with the module's thread.

struct TdmBaseDataSnap::QueryRun
{
    std::thread thread;
    bool done = false;
    std::exception_ptr error;
};

// ---------------------------------------------------------------------------
// Connection hold

TdmBaseDataSnap::ConnectionHold::ConnectionHold(TdmBaseDataSnap &module, const QString &action)
    : m_module(module)
    , m_action(action)
{
    m_module.GrabDatabaseConnection(action);
    m_held = true;
}

TdmBaseDataSnap::ConnectionHold::~ConnectionHold()
{
    if (!m_held)
        return;
    try {
        m_module.ReleaseDatabaseConnection(m_action);
    } catch (const std::exception &error) {
        // The failure passing now is the one to report; this one is only logged.
        m_module.LogDebug(m_module.ClassName() + QStringLiteral(".ReleaseDatabaseConnection Error: ")
                              + messageOf(error),
                          2);
    }
}

void TdmBaseDataSnap::ConnectionHold::release()
{
    m_held = false;
    m_module.ReleaseDatabaseConnection(m_action);
}

// ---------------------------------------------------------------------------
// Life

TdmBaseDataSnap::TdmBaseDataSnap()
    : fVelorFieldDefs(std::make_unique<TVelorFieldDefs>())
{
    m_mainQuery = &CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly);
    m_updateBlobQuery = &CreateQuery(QStringLiteral("UpdateBlobQuery"), ServerQuery::TransactionKind::ReadWrite);
}

TdmBaseDataSnap::~TdmBaseDataSnap()
{
    if (fDatabaseConnectionCount == 1) {
        try {
            ReleaseDatabaseConnection(Name() + QStringLiteral(":Destroy"));
        } catch (const std::exception &error) {
            LogDebug(ClassName() + QStringLiteral(".Destroy Error: ") + messageOf(error), 2);
        }
    } else if (fDatabaseConnectionCount > 1) {
        LogDebug(QStringLiteral("TdmBaseDataSnap.Destroy: fDatabaseConnectionCount>1"), 2);
    }
}

QString TdmBaseDataSnap::ClassName() const
{
    // Most log lines start with the name: each thread demangles a type's name once. Keyed by the type's
    // own name text, which the type keeps for the life of the program.
    const char *mangled = typeid(*this).name();
    thread_local QHash<const void *, QString> known;
    if (const auto found = known.constFind(mangled); found != known.cend())
        return *found;
    return *known.insert(mangled, demangledClassName(mangled));
}

QString TdmBaseDataSnap::Name() const
{
    if (!m_name.isEmpty())
        return m_name;
    const QString className = ClassName();
    return className.startsWith(u'T') ? className.mid(1) : className;
}

ServerQuery &TdmBaseDataSnap::CreateQuery(const QString &name, ServerQuery::TransactionKind kind)
{
    m_queries.push_back(std::make_unique<ServerQuery>(name, kind));
    return *m_queries.back();
}

// ---------------------------------------------------------------------------
// Session and connection

TBaseDatabaseDataModule &TdmBaseDataSnap::GetDatabaseDM() const
{
    if (!fDataModule)
        throw Exception(QStringLiteral("Database DataModule Not Assigned"));
    return *fDataModule;
}

void TdmBaseDataSnap::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    const QString action = Name() + QStringLiteral(":SetDataModule");
    if (value) {
        fDataModule = value;
        if (fAutoConnectDatabase)
            GrabDatabaseConnection(action);
    } else if (fAutoConnectDatabase && fDatabaseConnectionCount > 0) {
        ReleaseDatabaseConnection(action);
    }
}

bool TdmBaseDataSnap::DatabaseConnected() const
{
    return fDataModule && fDataModule->Connected();
}

QString TdmBaseDataSnap::DatabasePath() const
{
    return GetDatabaseDM().DatabasePath();
}

void TdmBaseDataSnap::GrabDatabaseConnection(const QString &action)
{
    if (LogKeeps(0))
        LogDebug(ClassName() + QStringLiteral(".GrabDatabaseConnection Transaction Action: ") + action, 0);
    if (fDatabaseConnectionCount > 0) {
        ++fDatabaseConnectionCount;
        return;
    }
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    session.GrabDatabaseConnection(action);
    try {
        BindDatasetsToConnection();
    } catch (...) {
        session.ReleaseDatabaseConnection(false);
        throw;
    }
    fDatabaseConnectionCount = 1;
}

void TdmBaseDataSnap::ReleaseDatabaseConnection(const QString &action)
{
    Q_UNUSED(action);
    if (fDatabaseConnectionCount > 1) {
        --fDatabaseConnectionCount;
        return;
    }
    if (fDatabaseConnectionCount < 1)
        throw Exception(ClassName() + QStringLiteral(".ReleaseDatabaseConnection: DatabaseConnectionCount=0"));
    fDatabaseConnectionCount = 0;
    UnbindDatasets();
    GetDatabaseDM().ReleaseDatabaseConnection(false);
}

void TdmBaseDataSnap::BindDatasetsToConnection()
{
    // Statements are prepared on the held connection when they first run.
}

void TdmBaseDataSnap::UnbindDatasets()
{
    for (const std::unique_ptr<ServerQuery> &query : m_queries)
        query->unbind();
    // Statements the definitions hold (nested tables' own) were prepared on the same connection.
    std::function<void(TVelorFieldDefs &)> unbindHeld = [&](TVelorFieldDefs &defs) {
        for (UpdateStatement *statement : {defs.InsertQuery(), defs.UpdateQuery(), defs.DeleteQuery()}) {
            if (auto *query = dynamic_cast<ServerQuery *>(statement))
                query->unbind();
        }
        for (int i = 0; i < defs.count(); ++i) {
            if (TVelorFieldDefs *child = defs.at(i).ChildDefs())
                unbindHeld(*child);
        }
    };
    unbindHeld(*fVelorFieldDefs);
}

void TdmBaseDataSnap::StartTransaction(const QString &action)
{
    GrabDatabaseConnection(action);
    try {
        GetDatabaseDM().StartDBTransaction(true);
    } catch (...) {
        ReleaseDatabaseConnection(action);
        throw;
    }
}

void TdmBaseDataSnap::CommitTransaction(const QString &action)
{
    try {
        GetDatabaseDM().CommitDBTransaction();
    } catch (...) {
        ReleaseDatabaseConnection(action);
        throw;
    }
    ReleaseDatabaseConnection(action);
}

void TdmBaseDataSnap::RollbackTransaction(const QString &action)
{
    try {
        GetDatabaseDM().RollbackDBTransaction();
    } catch (...) {
        ReleaseDatabaseConnection(action);
        throw;
    }
    ReleaseDatabaseConnection(action);
}

void TdmBaseDataSnap::Initialize()
{
    ++fRefCount;
}

void TdmBaseDataSnap::Finalize()
{
    --fRefCount;
}

qint64 TdmBaseDataSnap::GetNewRecNo()
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetNewRecNo"));
    const qint64 key = DoGetNewRecNo();
    hold.release();
    return key;
}

void TdmBaseDataSnap::SetExceptionMsg(const QString &msg, int sqlCode)
{
    fExceptionMsg = msg;
    fExceptionSQLCode = sqlCode;
}

void TdmBaseDataSnap::ClearExceptionMsg()
{
    fExceptionMsg.clear();
    fExceptionSQLCode = 0;
}

void TdmBaseDataSnap::SetIncludeExcludeCols(const QString &includeCols, const QString &excludeCols)
{
    if (includeCols != m_includeText) {
        m_includeCols = SplitNameList(includeCols);
        m_includeText = includeCols;
    }
    if (excludeCols != m_excludeText) {
        m_excludeCols = SplitNameList(excludeCols);
        m_excludeText = excludeCols;
    }
}

void TdmBaseDataSnap::StartWhere(const Params &request)
{
    m_where.start(&request, fDataModule ? fDataModule->DBType() : TDatabaseInfo::DBTypeInterbase);
}

void TdmBaseDataSnap::BuildVelorFieldDefs(bool recreate)
{
    if (recreate && fVelorFieldDefs->count() > 0)
        fVelorFieldDefs = std::make_unique<TVelorFieldDefs>();
    if (fVelorFieldDefs->count() == 0)
        CreateVelorFieldDefs(*fVelorFieldDefs);
}

// ---------------------------------------------------------------------------
// Overridable operations

void TdmBaseDataSnap::AfterCreateHook()
{
}

void TdmBaseDataSnap::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    Q_UNUSED(fieldDefs);
}

void TdmBaseDataSnap::CreateMainDataset()
{
}

qint64 TdmBaseDataSnap::DoGetNewRecNo()
{
    return GetDatabaseDM().GetGeneratorValue(GetGeneratorName(), 1);
}

QString TdmBaseDataSnap::GetGeneratorName() const
{
    return fVelorFieldDefs->GeneratorName();
}

QString TdmBaseDataSnap::GetTableName() const
{
    return fVelorFieldDefs->TableName();
}

QString TdmBaseDataSnap::GetTableAlias() const
{
    return fVelorFieldDefs->TableAlias();
}

QString TdmBaseDataSnap::GetPrimaryKeyFields() const
{
    return fVelorFieldDefs->GetPrimaryKeyFields();
}

QString TdmBaseDataSnap::GetExcludeCols()
{
    return GetParamAsString(QStringLiteral("excludeCols"));
}

// ---------------------------------------------------------------------------
// Logging

void TdmBaseDataSnap::LogDebug(const QString &msg, int priority) const
{
    if (msg.isEmpty())
        return;
    if (fDataModule)
        fDataModule->LogMessage(msg, priority);
    else
        DebugLog().AddPriority(msg, priority);
}

bool TdmBaseDataSnap::LogKeeps(int priority)
{
    return priority >= DebugLog().LogPriority();
}

void TdmBaseDataSnap::LogQueryStart(ServerQuery &query, const QString &caption)
{
    fLogQueryMsg.clear();
    m_deferredQueryLog.reset();
    if (!query.sql().isEmpty()) {
        // The text is built only when the log keeps information lines; a slow statement builds it again at
        // its end, so the lines need not be kept together meanwhile.
        m_deferredQueryLog = DeferredQueryLog{&query, caption, {}, false};
        if (DebugLog().LogPriority() <= 0)
            LogDebug(queryStartText(query, caption), 0);
    }
    // In UTC: a local time would read the zone's rules on every statement; spans come out the same.
    fStartTime = QDateTime::currentDateTimeUtc();
}

QString TdmBaseDataSnap::queryStartText(ServerQuery &query, const QString &caption) const
{
    const QString &sql = query.sql();
    QString text;
    if (!caption.isEmpty()) {
        text.reserve(2 * caption.size() + sql.size() + 24);
        text += QLatin1StringView("Running ");
        text += caption;
        text += QLatin1StringView("\r\n[SQL, ");
        text += caption;
        text += QLatin1StringView("] ");
    } else {
        const QString module = Name();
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

void TdmBaseDataSnap::LogQueryParams(ServerQuery &query, const QString &maskedNames)
{
    if (m_deferredQueryLog && m_deferredQueryLog->query == &query) {
        m_deferredQueryLog->maskedNames = maskedNames;
        m_deferredQueryLog->withParams = true;
    }
    if (DebugLog().LogPriority() > 0)
        return;
    const QString line = queryParamsText(query, maskedNames);
    if (!line.isEmpty())
        LogDebug(line, 0);
}

QString TdmBaseDataSnap::queryParamsText(ServerQuery &query, const QString &maskedNames) const
{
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
        const qsizetype entryStart = line.size();
        try {
            const QVariant &value = param.value();
            line += name;
            if (isMasked(name)) {
                line += QLatin1StringView("=<XXXX>");
            } else if (param.isNull()) {
                line += QLatin1StringView("=<NULL>");
            } else if (isBlobType(param.dataType()) || value.typeId() == QMetaType::QByteArray) {
                line += QLatin1StringView(" BlobSize=");
                TextAppend::whole(line, value.typeId() == QMetaType::QByteArray ? value.toByteArray().size()
                                                                                 : value.toString().toUtf8().size());
            } else if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime dateTime = value.toDateTime();
                line += u'=';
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

QString TdmBaseDataSnap::executionTimeLine(ServerQuery &query, double seconds, bool slow)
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

void TdmBaseDataSnap::LogQueryTime(ServerQuery &query)
{
    const double seconds = fStartTime.isValid() ? fStartTime.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0 : 0.0;
    const bool slow = seconds > 5.0;
    if (DebugLog().LogPriority() > (slow ? 1 : 0)) {
        fLogQueryMsg.clear();
        m_deferredQueryLog.reset();
        return;
    }
    if (!slow) {
        LogDebug(executionTimeLine(query, seconds, false), 0);
    } else {
        if (m_deferredQueryLog && m_deferredQueryLog->query == &query) {
            fLogQueryMsg = queryStartText(query, m_deferredQueryLog->caption);
            if (m_deferredQueryLog->withParams) {
                const QString line = queryParamsText(query, m_deferredQueryLog->maskedNames);
                if (!line.isEmpty())
                    fLogQueryMsg += QStringLiteral("\r\n") + line;
            }
        }
        LogDebug(fLogQueryMsg + QStringLiteral("\r\n") + executionTimeLine(query, seconds, true)
                     + QStringLiteral("\r\n"),
                 1);
    }
    fLogQueryMsg.clear();
    m_deferredQueryLog.reset();
}

void TdmBaseDataSnap::LogRecordsProcessed(const QString &owner, QLatin1StringView step, qint64 records) const
{
    if (!LogKeeps(0))
        return;
    QString line;
    line.reserve(owner.size() + step.size() + 64);
    line += owner;
    line += step;
    line += QLatin1StringView(" processing completed, ");
    TextAppend::whole(line, records);
    line += QLatin1StringView(" records processed.");
    LogDebug(line, 0);
}

void TdmBaseDataSnap::LogOverallTime(QLatin1StringView step, double seconds) const
{
    const bool slow = seconds > 15.0;
    const int priority = slow ? 1 : 0;
    if (!LogKeeps(priority))
        return;
    const QString owner = ClassName();
    QString line;
    line.reserve(owner.size() + step.size() + 48);
    line += owner;
    line += step;
    line += slow ? QLatin1StringView(" [Overall Time] [Slow] ") : QLatin1StringView(" [Overall Time] ");
    TextAppend::twoDecimals(line, seconds);
    LogDebug(line, priority);
}

// ---------------------------------------------------------------------------
// Parameters

ParameterBinder TdmBaseDataSnap::Binder() const
{
    return ParameterBinder(GetDatabaseDM().AgencyNo());
}

void TdmBaseDataSnap::SetQueryParams(ServerQuery &query, const Params *params, bool requireAgency)
{
    if (Binder().bindRequest(query.params(), params, m_where.values()) || !requireAgency)
        return;
    const QString text = QStringLiteral("AgencyNo parameter not included in SQL");
    if (GetDatabaseDM().DBType() == TDatabaseInfo::DBTypeOracle)
        throw Exception(text);
    LogDebug(text, 1);
}

// ---------------------------------------------------------------------------
// Progress and cancel

void TdmBaseDataSnap::SetLocalQueryStatusCallback(TLocalQueryStatusCallbackMethod callback)
{
    fLocalQueryStatusCallbackMethod = std::move(callback);
}

bool TdmBaseDataSnap::ReportQueryStatus(const QString &msg, int progress)
{
    bool cancel = false;
    if (fDSServer) {
        LogDebug(QStringLiteral("QueryStatus Callback: ") + msg + u' ' + QString::number(progress), 0);
        cancel = fDSServer->Send(QStringLiteral("QueryStatusCallback"),
                                 jsonStringOf(msg + u'\t' + QString::number(progress)));
    } else if (fLocalQueryStatusCallbackMethod) {
        fLocalQueryStatusCallbackMethod(msg, progress, cancel);
    } else if (progress != 0) {
        LogDebug(QStringLiteral("QueryStatus No Callback: ") + msg + u' ' + QString::number(progress), 0);
    }
    return cancel;
}

void TdmBaseDataSnap::CheckQueryCancel(int progress, bool force, const QString &msg)
{
    if (!force && fLastCancelCheck.isValid()
        && fLastCancelCheck.secsTo(QDateTime::currentDateTimeUtc()) < RowReportSeconds)
        return;
    if (progress == 0)
        progress = -int(wholeSecondsSince(fStartTime));
    if (ReportQueryStatus(msg.isEmpty() ? QStringLiteral("Processing Query") : msg, progress))
        throw ECancelQueryException(QueryCancelledText);
    fLastCancelCheck = QDateTime::currentDateTimeUtc();
}

void TdmBaseDataSnap::CancelRunningQuery()
{
    {
        const std::lock_guard lock(m_runMutex);
        m_cancelRequested = true;
    }
    m_runCondition.notify_all();
}

void TdmBaseDataSnap::RunQueryCancel(ServerQuery &query, bool isExecute, const QString &cancelMsg,
                                     const QString &statusMsg)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    {
        const std::lock_guard lock(m_runMutex);
        m_cancelRequested = false;
    }
    QueryRun run;
    run.thread = std::thread([this, &run, &query, &session, isExecute] {
        std::exception_ptr error;
        try {
            if (isExecute)
                query.execute(session);
            else
                query.open(session);
        } catch (const std::exception &failure) {
            LogDebug(ClassName() + QStringLiteral(".RunQueryCancel Error: ") + messageOf(failure), 2);
            error = std::current_exception();
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_runMutex);
            run.error = error;
            run.done = true;
        }
        m_runCondition.notify_all();
    });
    try {
        waitForQueryThread(run, query, statusMsg, cancelMsg);
    } catch (...) {
        if (run.thread.joinable()) {
            // Whatever failed here, the statement must not outlive the call.
            cancelQueryThread(run, query, {});
        }
        throw;
    }
    run.thread.join();
    if (!run.error)
        return;
    try {
        std::rethrow_exception(run.error);
    } catch (const DatabaseCancelledError &) {
        // Someone stopped the statement through the session.
        throw ECancelThreadException(QueryCancelledText);
    } catch (const EVelorDatabaseException &error) {
        QString message = error.message();
        if (error.gdsCode() != 0)
            message += QStringLiteral(" \r\n$") + QString::number(error.gdsCode(), 16).toUpper().rightJustified(4, u'0')
                + u' ' + query.name();
        throw EQueryExecuteException(message, error.detail());
    } catch (const std::exception &error) {
        throw EQueryExecuteException(messageOf(error));
    }
}

void TdmBaseDataSnap::waitForQueryThread(QueryRun &run, ServerQuery &query, const QString &statusMsg,
                                         const QString &cancelMsg)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastReport = start;
    bool cancel = ReportQueryStatus(statusMsg, -2);
    for (;;) {
        {
            std::unique_lock lock(m_runMutex);
            cancel = cancel || m_cancelRequested;
            if (!cancel && !run.done) {
                m_runCondition.wait_until(lock, lastReport + std::chrono::seconds(ThreadReportSeconds),
                                          [&] { return run.done || m_cancelRequested; });
                cancel = m_cancelRequested;
            }
            if (run.done && !cancel)
                return;
        }
        if (cancel) {
            cancelQueryThread(run, query, cancelMsg);
            throw ECancelThreadException(QueryCancelledText);
        }
        const Clock::time_point now = Clock::now();
        if (now - lastReport >= std::chrono::seconds(ThreadReportSeconds)) {
            lastReport = now;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
            cancel = ReportQueryStatus(statusMsg, -int(seconds));
        }
    }
}

void TdmBaseDataSnap::cancelQueryThread(QueryRun &run, ServerQuery &query, const QString &cancelMsg)
{
    if (!cancelMsg.isEmpty())
        ReportQueryStatus(cancelMsg, -1);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    for (;;) {
        {
            std::unique_lock lock(m_runMutex);
            if (run.done)
                break;
        }
        // The statement may not have reached the server at the first try: ask again until it ends.
        try {
            session.CancelQuery(query.name());
        } catch (const std::exception &error) {
            LogDebug(ClassName() + QStringLiteral(".RunQueryCancel Cancel Error: ") + messageOf(error), 2);
        }
        std::unique_lock lock(m_runMutex);
        if (!m_runCondition.wait_for(lock, CancelWaitStep, [&] { return run.done; }))
            LogDebug(ClassName() + QStringLiteral(".RunQueryCancel: Waiting for query to cancel"), 0);
    }
    run.thread.join();
}

// ---------------------------------------------------------------------------
// Data operations

void TdmBaseDataSnap::DecryptFieldsOfDataset(DataSet &dataset, const QString &encryptedFieldName,
                                             const QString &targetFieldName)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    Field &encrypted = dataset.fieldByName(encryptedFieldName);
    Field &target = dataset.fieldByName(targetFieldName);
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        if (encrypted.isNull())
            continue;
        dataset.edit();
        switch (target.dataType()) {
        case ftString:
        case ftWideString:
        case ftMemo:
        case ftWideMemo:
            target.setAsString(session.DecryptField(encrypted));
            break;
        case ftBlob:
        case ftOraClob: {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            session.DecryptFieldToStream(encrypted, buffer);
            buffer.close();
            target.setValue(bytes);
            break;
        }
        default:
            dataset.cancel();
            throw Exception(QStringLiteral("DecryptFields: Unsupported Field Type"));
        }
        dataset.post();
    }
}

void TdmBaseDataSnap::RequireRowAsLoaded(const DataSet &delta, const ServerQuery &update, const QString &tableName,
                                         const QString &keyFields, bool byAgency)
{
    requireTaken(delta, LoadedRowCheck::statement(tableName, keyFields, byAgency, comparedColumns(update), delta),
                 LoadedRowCheck::existsStatement(tableName, keyFields, byAgency));
}

void TdmBaseDataSnap::RequireRowAsLoadedBy(const DataSet &delta, const ServerQuery &update, const QString &keyField)
{
    requireTaken(delta, LoadedRowCheck::statementOver(update.sql(), keyField, comparedColumns(update), delta),
                 LoadedRowCheck::existsStatementOver(update.sql()));
}

QStringList TdmBaseDataSnap::comparedColumns(const ServerQuery &update) const
{
    QStringList written = LoadedRowCheck::assignedColumns(update.sql());
    const QStringList withheld = WithheldColumns();
    const TVelorFieldDefs &declared = VelorFieldDefs();
    const TableDecl *table = update.writes();
    written.removeIf([&](const QString &column) {
        if (withheld.contains(column, Qt::CaseInsensitive))
            return true;
        // The server's own stamps of a row say nothing of what its user loaded: a workstation may still
        // hold the one it sent.
        if (const ColumnDecl *decl = table ? table->find(column) : nullptr; decl && decl->stamp != StampRole::None)
            return true;
        // An enciphered column is loaded deciphered, if at all: its stored form is never what a load answers.
        const TVelorFieldDef *def = declared.FindField(column);
        return def && (def->Flags() & tffEncrypted);
    });
    return written;
}

void TdmBaseDataSnap::requireTaken(const DataSet &delta, const QString &sql, const QString &existsSql)
{
    if (sql.isEmpty())
        return;
    auto statement = [this, &delta](const QString &text) -> ServerQuery & {
        ServerQuery *&query = m_loadedRowChecks[text];
        if (!query) {
            query = &CreateWriteQuery(QStringLiteral("LoadedRowCheck"));
            query->setSql(text);
        }
        LoadedRowCheck::bind(query->params(), delta);
        return *query;
    };
    const QString changed = QStringLiteral("Record not found or changed by another user");
    qint64 taken = 0;
    try {
        taken = ExecuteWrite(statement(sql));
    } catch (const DatabaseLockConflictError &) {
        // Another transaction holds the row or wrote it after this one began: a save from the same load.
        throw DatabaseLockConflictError(changed);
    }
    if (taken == 1)
        return;
    // A row that is not there at all (deleted, or another agency's) is the update's own failure to report.
    if (FindsRow(statement(existsSql)))
        throw DatabaseLockConflictError(changed);
}

void TdmBaseDataSnap::UpdateBlobField(const DataSet &delta, const Field &field, bool addAgency,
                                      const QString &keyFields, const QString &tableName)
{
    if (!DeltaFieldChanged(delta, field.fieldName()))
        return;
    if (!IsPlainSqlIdentifier(tableName) || !IsPlainSqlIdentifier(field.fieldName()))
        throw Exception(QStringLiteral("UpdateBlobField: Invalid table or field name: ") + tableName + u'.'
                        + field.fieldName());
    const bool isNull = field.isAssigned() ? field.newValue().isNull() || !field.newValue().isValid()
                                           : !field.oldValue().isValid();
    const QString where = WhereBuilder::keyCondition(keyFields, addAgency);
    ServerQuery &query = UpdateBlobQuery();
    if (isNull)
        query.setSql(QStringLiteral("update ") + tableName + QStringLiteral(" set ") + field.fieldName()
                     + QStringLiteral("=NULL where ") + where);
    else
        query.setSql(QStringLiteral("update ") + tableName + QStringLiteral(" set ") + field.fieldName() + QStringLiteral("=:")
                     + field.fieldName() + QStringLiteral(" where ") + where);
    for (const QString &key : SplitNameList(keyFields)) {
        if (!sameName(key, AgencyLinkNo))
            ParameterBinder::bindField(delta.fieldByName(key), query.paramByName(key), fvtDeltaValue);
    }
    if (!isNull)
        ParameterBinder::bindField(field, query.paramByName(field.fieldName()), fvtDeltaValue);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
}

bool TdmBaseDataSnap::AssignNewKey(DataSet &delta, const QString &keyField, const QString &childKeyField,
                                   qint64 &newKey, const QString &generatorName)
{
    Field &key = delta.fieldByName(keyField);
    const UpdateStatus status = delta.updateStatus();
    const qint64 current = key.isNull() ? 0 : key.asLargeInt();
    if (status == UpdateStatus::Inserted && current <= 0) {
        const qint64 generated = GetDatabaseDM().GetGeneratorValue(generatorName, 1);
        delta.edit();
        key.setAsLargeInt(generated);
        delta.post();
        newKey = generated;
    } else if (status != UpdateStatus::Deleted && current > 0) {
        newKey = current;
    } else {
        return false;
    }
    if (!childKeyField.isEmpty()) {
        for (int i = 0; i < delta.fieldCount(); ++i) {
            Field &nestedField = delta.field(i);
            if (nestedField.dataType() != ftDataSet)
                continue;
            DataSet nested;
            nested.setDataSetField(&nestedField);
            ReplaceInsertedKeys(nested, childKeyField, true, newKey);
        }
    }
    return true;
}

bool TdmBaseDataSnap::AssignNewKey(DataSet &delta, const TableDecl &table, const QString &childKeyField,
                                   qint64 &newKey)
{
    const ColumnDecl &key = table.generatedKey();
    return AssignNewKey(delta, key.columnName(), childKeyField, newKey, QString::fromLatin1(key.generator));
}

TdmBaseDataSnap::RecordKey::RecordKey(const QString &keyFields)
    : m_names(SplitNameList(QString(keyFields).replace(u';', u',')))
    , m_indexFields(m_names.join(u';'))
{
}

bool TdmBaseDataSnap::CheckAddRecord(DataSet &target, const DataSet &source, bool force, const QString &keyFields,
                                     const ParseStr *excludeFields, const QString &prefix, bool nullsAsEmpty,
                                     std::vector<int> *fieldMap, const AddRecordHandler &addRecord)
{
    RecordKey key(keyFields);
    return CheckAddRecord(target, source, force, key, excludeFields, prefix, nullsAsEmpty, fieldMap, addRecord);
}

bool TdmBaseDataSnap::CheckAddRecord(DataSet &target, const DataSet &source, bool force, RecordKey &key,
                                     const ParseStr *excludeFields, const QString &prefix, bool nullsAsEmpty,
                                     std::vector<int> *fieldMap, const AddRecordHandler &addRecord)
{
    if (key.m_source != &source) {
        // A nested level's column NAME comes as PREFIX_NAME, the prefix possibly shortened (as the copy reads it).
        key.m_sourceFields.clear();
        for (const QString &name : key.m_names) {
            const Field *found = nullptr;
            for (QString head = prefix; !head.isEmpty() && !found; head.chop(1))
                found = source.findField(head + u'_' + name);
            key.m_sourceFields.push_back(found ? found : &source.fieldByName(name));
        }
        key.m_source = &source;
    }
    QVariantList &values = key.m_values;
    values.clear();
    bool search = false;
    for (const Field *field : key.m_sourceFields) {
        if (field->isNull()) {
            values << (force && isTextType(field->dataType()) ? QVariant(QString()) : QVariant());
        } else {
            values << field->value();
            search = true;
        }
        if (force)
            search = true;
    }
    if (!search)
        return false;
    bool found = false;
    try {
        found = !target.indexFieldNames().isEmpty() || !target.indexName().isEmpty()
            ? target.findKey(values)
            : target.locate(key.m_indexFields, values);
    } catch (const std::exception &error) {
        QStringList shown;
        for (const QVariant &value : values)
            shown << value.toString();
        LogDebug(ClassName()
                     + FormatTabArgs(QStringLiteral(".CheckAddRecord: Error setting Target Lookup Key, "
                                                    "IndexFieldNames=%1, KeyName=%2, KeyValue=%3"),
                                     target.indexFieldNames() + u'\t' + key.m_names.join(u',') + u'\t'
                                         + shown.join(u',')),
                 2);
        throw;
    }
    if (found)
        return true;
    if (addRecord)
        return addRecord(source, target);
    const int before = target.recordCount();
    CopyDatasetRecord(source, target, excludeFields, {}, false, nullsAsEmpty, prefix, fieldMap);
    return target.recordCount() > before;
}

void TdmBaseDataSnap::ProcessMasterDetailQuery(ServerQuery &query, DataSet &target, const MasterDetailRequest &request)
{
    struct Level
    {
        QString nestedField;
        QString keyFields;
        DataSet *cursor = nullptr;
        std::vector<int> fieldMap;
        std::optional<RecordKey> key;
    };
    std::vector<Level> levels;
    levels.push_back({QString(), TrimBlanksCRNames(request.parentKeyFields), &target, {}, {}});
    for (const QString &detail : request.detailLevels) {
        const qsizetype comma = detail.indexOf(u',');
        Level level;
        level.nestedField = TrimBlanksCRNames(comma < 0 ? detail : detail.left(comma));
        level.keyFields = comma < 0 ? QString() : TrimBlanksCRNames(detail.mid(comma + 1));
        levels.push_back(std::move(level));
    }
    // One cursor per nested level, following its parent level's current row.
    std::vector<std::unique_ptr<DataSet>> nestedCursors;
    DataSet *parent = &target;
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].nestedField.isEmpty())
            continue;
        auto cursor = std::make_unique<DataSet>();
        cursor->setDataSetField(&parent->fieldByName(levels[i].nestedField));
        levels[i].cursor = cursor.get();
        parent = cursor.get();
        nestedCursors.push_back(std::move(cursor));
    }
    for (Level &level : levels) {
        if (!level.keyFields.isEmpty())
            level.key.emplace(level.keyFields);
        if (level.cursor && !level.keyFields.isEmpty() && level.cursor->indexFieldNames().isEmpty()
            && level.cursor->indexName().isEmpty())
            level.cursor->setIndexFieldNames(QString(level.keyFields).replace(u',', u';'));
    }
    std::vector<ParseStr> excludes(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        QString names = request.excludeFields;
        if (qsizetype(i) < request.levelExcludeFields.size())
            names += u',' + request.levelExcludeFields.at(qsizetype(i));
        excludes[i].Parse(names, u',');
    }

    if (!request.sql.isEmpty())
        query.setSql(request.sql);
    SetQueryParams(query, request.params, request.requireAgency);
    LogQueryStart(query);
    LogQueryParams(query);
    int rowsRead = 0;
    try {
        OpenRequestQuery(query, request.allowCancel);
        DataSet &rows = query.result();
        if (!rows.isEmpty()) {
            LogDebug(ClassName() + QStringLiteral(".ProcessMasterDetailQuery processing results."), 0);
            const RowWindow window{request.startRow, request.endRow, request.topRows};
            rowsRead = CopyResultRows(rows, target, window, request.allowCancel, [&](int) {
                for (size_t i = 0; i < levels.size(); ++i) {
                    Level &level = levels[i];
                    if (i > 0 && level.nestedField.isEmpty())
                        continue;
                    const bool levelForce =
                        request.force && i + 1 < levels.size() && !levels[i + 1].nestedField.isEmpty();
                    bool kept = false;
                    if (!level.keyFields.isEmpty()) {
                        kept = CheckAddRecord(*level.cursor, rows, levelForce, *level.key, &excludes[i],
                                              level.nestedField, levelForce, &level.fieldMap);
                    } else {
                        const int before = level.cursor->recordCount();
                        CopyDatasetRecord(rows, *level.cursor, &excludes[i], {}, false, levelForce,
                                          level.nestedField, &level.fieldMap);
                        kept = level.cursor->recordCount() > before;
                    }
                    if (!kept)
                        break;
                }
                return 0; // progress from the time elapsed
            });
        }
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    LogRecordsProcessed(ClassName(), QLatin1StringView(".ProcessMasterDetailQuery"), rowsRead);
}

void TdmBaseDataSnap::OpenRequestQuery(ServerQuery &query, bool allowCancel)
{
    if (allowCancel) {
        LogDebug(QStringLiteral("CanCancel=True"), 0);
        RunQueryCancel(query, false);
    } else {
        query.open(GetDatabaseDM());
    }
    LogQueryTime(query);
}

int TdmBaseDataSnap::CopyResultRows(DataSet &rows, DataSet &target, const RowWindow &window, bool allowCancel,
                                    const std::function<int(int rowNo)> &copyRow)
{
    int rowsRead = 0;
    target.disableControls();
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            ++rowsRead;
            if (window.startRow > 0 && rowsRead < window.startRow)
                continue;
            const int progress = copyRow(rowsRead);
            if (allowCancel)
                CheckQueryCancel(progress, false);
            if ((window.endRow > 0 && rowsRead >= window.endRow) || (window.topRows > 0 && rowsRead >= window.topRows))
                break;
        }
    } catch (...) {
        target.enableControls();
        throw;
    }
    target.enableControls();
    return rowsRead;
}

bool TdmBaseDataSnap::FindsRow(ServerQuery &query)
{
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    bool found = false;
    try {
        query.open(GetDatabaseDM());
        found = !query.eof();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    return found;
}
