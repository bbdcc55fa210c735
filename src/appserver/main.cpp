/*
 * Starts the application server process: reads the command line into an AppServerSettings, starts
 * an AppServer from it and runs the Qt event loop until a stop signal arrives. The option helpers
 * gather their failures in one shared flag, so main judges those values once, after the last was
 * read and before anything listens. A default database, when given, is handed over before the
 * server exists. A stop signal runs the server's stop and then quits the loop; what stop answered
 * decides whether the process tears down normally or leaves at once with calls still running.
 */
#include "appserver/appserver.h"
#include "data/sessionidentity.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/security/server/tvelorappservermethods.h"
#include "platform/cryptomemory.h"
#include "platform/stopsignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Text that is no unsigned number clears `ok`, and so does an empty value.
quint16 portOption(const QCommandLineParser &parser, const QString &name, bool &ok)
{
    bool valid = false;
    const uint port = parser.value(name).toUInt(&valid);
    // ANDed with the earlier result, so a later good option never hides a bad one. 70000 converts
    // as a uint but fails the bound; the cast below would turn it into 4464, so the answer counts
    // only while `ok` holds.
    ok = ok && valid && port <= 65535;
    return quint16(port);
}

/// A positive whole number option, scaled by `unit` (1000 for seconds given as milliseconds).
template <typename T>
T countOption(const QCommandLineParser &parser, const QString &name, T fallback, bool &ok, qint64 unit = 1)
{
    // The fallback is returned as it stands, not scaled: for an option given in seconds it is
    // already in milliseconds.
    if (!parser.isSet(name))
        return fallback;
    bool valid = false;
    const qint64 value = parser.value(name).toLongLong(&valid);
    // The limit is divided by the unit, so the value is checked before it is multiplied. For an
    // int and a unit of 1000 the limit is 2147483: that many seconds make 2147483000 and pass,
    // while 2147484 is refused.
    ok = ok && valid && value > 0 && value <= std::numeric_limits<T>::max() / unit;
    return valid ? T(value * unit) : fallback;
}

/// Closes the database connections the pool keeps for the next session, before the engine goes down with the process.
void closePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    // The count is taken once, so the loop ends after that many calls, whatever each one releases:
    // a pool of 3 gets three.
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

} // namespace

// Answers 2 for an option value it refuses, 1 when the stop signals or the server's start fail,
// otherwise the event loop's result. Locals are destroyed in reverse order, so the server goes
// before the application object and the signal object.
int main(int argc, char *argv[])
{
    // Before anything uses OpenSSL: each login's password hash (16 MiB) then works in a mapping of its own,
    // which goes back to the system when the hash is done. From the C allocator, the memory would stay with
    // the call thread's heap once the allocator has raised its thresholds to that size.
    UseHugePagesForLargeCryptoBlocks();
    // Before any thread starts.
    StopSignals stopSignals({SIGTERM, SIGINT});
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrovane-appserver"));

    // One source for the numbers in the help text and for the fallbacks below, so the two cannot
    // drift apart.
    const AppServerSettings defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kestrovane application server"));
    parser.addHelpOption();
    // An option with a default here answers it from value() even when not given, while isSet()
    // stays false. The bounds read by countOption therefore have none: their default stands only
    // in the description, and the number comes from `defaults`. Timeouts held in milliseconds are
    // divided by 1000 for the help, so 90000 would show as 90.
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port of the remote-procedure channel (0: a free one)."),
         QStringLiteral("port"), QStringLiteral("211")},
        {QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"),
         QStringLiteral("127.0.0.1")},
        {QStringLiteral("http-port"),
         QStringLiteral("Also serve the JSON-over-HTTP path on this port (0: a free one)."),
         QStringLiteral("port")},
        {QStringLiteral("http-running-after"),
         QStringLiteral("Milliseconds after which a JSON call is answered as still running."), QStringLiteral("ms"),
         QStringLiteral("2000")},
        {QStringLiteral("database"), QStringLiteral("Default database of logins that name no alias."),
         QStringLiteral("path")},
        {QStringLiteral("db-user"), QStringLiteral("Database user of the default database."), QStringLiteral("name"),
         QStringLiteral("SYSDBA")},
        {QStringLiteral("agency"), QStringLiteral("Agency number of the default database."), QStringLiteral("number"),
         QStringLiteral("0")},
        {QStringLiteral("alias"), QStringLiteral("How refusals name the default database (default: its file name)."),
         QStringLiteral("name")},
        {QStringLiteral("app-type"),
         QStringLiteral("The program every client session runs as, whatever its login names: 1 or 2000 "
                        "(default 2000)."),
         QStringLiteral("number"), QStringLiteral("2000")},
        {QStringLiteral("max-message-bytes"),
         QStringLiteral("Largest message a logged-in client may send (default %1).").arg(defaults.maxMessageBytes),
         QStringLiteral("bytes")},
        {QStringLiteral("call-threads"),
         QStringLiteral("Threads that run calls (default %1).").arg(defaults.callThreads), QStringLiteral("count")},
        {QStringLiteral("login-threads"),
         QStringLiteral("Threads that run logins (default: one per core)."), QStringLiteral("count")},
        {QStringLiteral("max-connections-per-address"),
         QStringLiteral("Open connections one client address may hold (default %1).")
             .arg(defaults.maxConnectionsPerAddress),
         QStringLiteral("count")},
        {QStringLiteral("idle-timeout"),
         QStringLiteral("Seconds after which an idle connection is closed (default %1).")
             .arg(defaults.idleTimeoutMs / 1000),
         QStringLiteral("seconds")},
        {QStringLiteral("login-timeout"),
         QStringLiteral("Seconds after which an idle connection that has not logged in is closed (default %1).")
             .arg(defaults.loginTimeoutMs / 1000),
         QStringLiteral("seconds")},
        {QStringLiteral("http-session-idle"),
         QStringLiteral("Seconds after which an unused JSON-path session ends (default %1).")
             .arg(defaults.httpSessionIdleMs / 1000),
         QStringLiteral("seconds")},
        {QStringLiteral("max-http-sessions-per-user"),
         QStringLiteral("JSON-path sessions one user may hold (default %1).").arg(defaults.maxHttpSessionsPerUser),
         QStringLiteral("count")},
        {QStringLiteral("max-http-calls-per-session"),
         QStringLiteral("JSON-path calls one session may keep running or unfetched (default %1).")
             .arg(defaults.maxHttpCallsPerSession),
         QStringLiteral("count")},
        {QStringLiteral("max-http-calls-per-user"),
         QStringLiteral("JSON-path calls one user may keep running or unfetched in all sessions (default %1).")
             .arg(defaults.maxHttpCallsPerUser),
         QStringLiteral("count")},
        {QStringLiteral("login-delay"),
         QStringLiteral("Milliseconds between two refused logins of an address or a login name, doubling with "
                        "each failure (default %1).")
             .arg(defaults.loginDelayMs),
         QStringLiteral("ms")},
        {QStringLiteral("max-login-delay"),
         QStringLiteral("Longest wait between refused logins, in milliseconds (default %1).")
             .arg(defaults.maxLoginDelayMs),
         QStringLiteral("ms")},
        {QStringLiteral("max-teskar-document-bytes"),
         QStringLiteral("Largest Teskar reservation document converted (default %1).")
             .arg(TdmServerTeskarPNR::MaxDocumentBytes()),
         QStringLiteral("bytes")},
        {QStringLiteral("stop-grace"),
         QStringLiteral("Milliseconds running calls may go on when the server stops (default %1).")
             .arg(defaults.stopGraceMs),
         QStringLiteral("ms")},
    });
    // Ends the process itself after --help or on an unknown option, so what follows sees only a
    // command line that parsed.
    parser.process(app);

    AppServerSettings settings;
    bool ok = true;
    settings.port = portOption(parser, QStringLiteral("port"), ok);
    // Only a literal IP address parses; a host name leaves the address null, which the check after
    // the last option refuses.
    settings.address = QHostAddress(parser.value(QStringLiteral("listen")));
    // 0 is a valid port (a free one), so a flag of its own says whether HTTP is served. The test
    // also keeps portOption from reading the empty value of an absent option, which would clear
    // `ok`.
    if (parser.isSet(QStringLiteral("http-port"))) {
        settings.httpEnabled = true;
        settings.httpPort = portOption(parser, QStringLiteral("http-port"), ok);
    }
    settings.httpRunningAfterMs = parser.value(QStringLiteral("http-running-after")).toInt();
    settings.maxMessageBytes =
        countOption<qint64>(parser, QStringLiteral("max-message-bytes"), defaults.maxMessageBytes, ok);
    settings.callThreads = countOption<int>(parser, QStringLiteral("call-threads"), defaults.callThreads, ok);
    settings.loginThreads = countOption<int>(parser, QStringLiteral("login-threads"), defaults.loginThreads, ok);
    settings.maxConnectionsPerAddress = countOption<int>(parser, QStringLiteral("max-connections-per-address"),
                                                         defaults.maxConnectionsPerAddress, ok);
    // Given in seconds, kept in milliseconds: 90 is stored as 90000.
    settings.idleTimeoutMs = countOption<int>(parser, QStringLiteral("idle-timeout"), defaults.idleTimeoutMs, ok, 1000);
    settings.loginTimeoutMs =
        countOption<int>(parser, QStringLiteral("login-timeout"), defaults.loginTimeoutMs, ok, 1000);
    settings.httpSessionIdleMs =
        countOption<int>(parser, QStringLiteral("http-session-idle"), defaults.httpSessionIdleMs, ok, 1000);
    settings.maxHttpSessionsPerUser = countOption<int>(parser, QStringLiteral("max-http-sessions-per-user"),
                                                       defaults.maxHttpSessionsPerUser, ok);
    settings.maxHttpCallsPerSession = countOption<int>(parser, QStringLiteral("max-http-calls-per-session"),
                                                       defaults.maxHttpCallsPerSession, ok);
    settings.maxHttpCallsPerUser =
        countOption<int>(parser, QStringLiteral("max-http-calls-per-user"), defaults.maxHttpCallsPerUser, ok);
    // Must be at least 1, so 0 cannot be used to turn the spacing of refused logins off.
    settings.loginDelayMs = countOption<int>(parser, QStringLiteral("login-delay"), defaults.loginDelayMs, ok);
    settings.maxLoginDelayMs =
        countOption<int>(parser, QStringLiteral("max-login-delay"), defaults.maxLoginDelayMs, ok);
    settings.stopGraceMs = countOption<int>(parser, QStringLiteral("stop-grace"), defaults.stopGraceMs, ok);
    // This bound is kept by the converter class, not in the settings. Without the option, its
    // current value is written back unchanged.
    TdmServerTeskarPNR::SetMaxDocumentBytes(countOption<qint64>(parser, QStringLiteral("max-teskar-document-bytes"),
                                                                TdmServerTeskarPNR::MaxDocumentBytes(), ok));
    if (!ok || settings.address.isNull()) {
        std::fprintf(stderr, "kestrovane-appserver: invalid port, address or bound\n");
        return 2;
    }

    // The user, agency, alias and program type options are read only along with a database path.
    if (parser.isSet(QStringLiteral("database"))) {
        AppServerDefaultDatabase database;
        database.DatabasePath = parser.value(QStringLiteral("database"));
        database.DBUsername = parser.value(QStringLiteral("db-user"));
        // Passwords come from the environment, never from a command line others can read.
        database.DBPassword = qEnvironmentVariable("KESTROVANE_DB_PASSWORD");
        database.AgencyNo = parser.value(QStringLiteral("agency")).toLongLong();
        database.AliasName = parser.value(QStringLiteral("alias"));
        // Text that is no number converts to 0, which the check below refuses like other wrong
        // numbers.
        database.AppType = parser.value(QStringLiteral("app-type")).toInt();
        // The rights checks of the modules are those of the back office (1) or of this program (2000).
        if (database.AppType != LoginProgram::BackOffice && database.AppType != LoginProgram::ThisProgram) {
            std::fprintf(stderr, "kestrovane-appserver: --app-type must be 1 or 2000\n");
            return 2;
        }
        // Set before the server starts, so no login can arrive ahead of it.
        TVelorAppServerMethods::SetDefaultDatabase(database);
    }

    // Without the signals nothing here would call the server's stop, so the process ends before it
    // listens.
    if (!stopSignals.isValid()) {
        std::fprintf(stderr, "kestrovane-appserver: cannot take the stop signals\n");
        return 1;
    }
    AppServer server(settings);
    try {
        server.start();
    } catch (const Exception &error) {
        // The converted bytes live until the end of the statement, long enough for the pointer
        // passed on.
        std::fprintf(stderr, "kestrovane-appserver: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }

    // Stays true unless a stop reports otherwise, so a loop that ends another way takes the normal
    // path.
    bool callsEnded = true;
    // The slot uses locals of main by reference, which holds while main sits in exec(). The answer
    // of stop() is stored before quit(), because main reads it once exec() has returned.
    QObject::connect(&stopSignals, &StopSignals::received, &app, [&] {
        callsEnded = server.stop();
        QCoreApplication::quit();
    });
    // Comes after the connect, so a signal taken from here on finds its handler.
    stopSignals.listen();

    QTextStream out(stdout);
    // Asks the server, not the settings: with port 0 the real number is known only after start().
    // The endl below flushes, so a program reading the output gets the line before the loop
    // blocks.
    out << "kestrovane-appserver listening on port " << server.port();
    if (settings.httpEnabled)
        out << ", http port " << server.httpPort();
    out << Qt::endl;
    const int result = app.exec();
    if (!callsEnded) {
        // A call that neither ended nor heeded its cancel is given up: its statement dies with the process.
        std::fprintf(stderr, "kestrovane-appserver: calls still running were given up at the stop\n");
        // _Exit runs no destructors or exit handlers, so nothing is torn down under the calls
        // still running. It need not write out buffered streams either, hence the flush first.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    // Reached only when no stop reported calls left over; the other path leaves the pool alone.
    closePooledConnections();
    return result;
}
