#include "appserver/appserver.h"
#include "features/security/server/tvelorappservermethods.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

quint16 portOption(const QCommandLineParser &parser, const QString &name, bool &ok)
{
    bool valid = false;
    const uint port = parser.value(name).toUInt(&valid);
    ok = ok && valid && port <= 65535;
    return quint16(port);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrovane-appserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kestrovane application server"));
    parser.addHelpOption();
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
    });
    parser.process(app);

    AppServerSettings settings;
    bool ok = true;
    settings.port = portOption(parser, QStringLiteral("port"), ok);
    settings.address = QHostAddress(parser.value(QStringLiteral("listen")));
    if (parser.isSet(QStringLiteral("http-port"))) {
        settings.httpEnabled = true;
        settings.httpPort = portOption(parser, QStringLiteral("http-port"), ok);
    }
    settings.httpRunningAfterMs = parser.value(QStringLiteral("http-running-after")).toInt();
    if (!ok || settings.address.isNull()) {
        std::fprintf(stderr, "kestrovane-appserver: invalid port or address\n");
        return 2;
    }

    if (parser.isSet(QStringLiteral("database"))) {
        AppServerDefaultDatabase database;
        database.DatabasePath = parser.value(QStringLiteral("database"));
        database.DBUsername = parser.value(QStringLiteral("db-user"));
        // Passwords come from the environment, never from a command line others can read.
        database.DBPassword = qEnvironmentVariable("KESTROVANE_DB_PASSWORD");
        database.AgencyNo = parser.value(QStringLiteral("agency")).toLongLong();
        TVelorAppServerMethods::SetDefaultDatabase(database);
    }

    AppServer server(settings);
    try {
        server.start();
    } catch (const Exception &error) {
        std::fprintf(stderr, "kestrovane-appserver: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    QTextStream out(stdout);
    out << "kestrovane-appserver listening on port " << server.port();
    if (settings.httpEnabled)
        out << ", http port " << server.httpPort();
    out << Qt::endl;
    return app.exec();
}
