#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "platform/exception.h"
#include "platform/programinfo.h"
#include "shell/demodatabase.h"
#include "shell/startupswitches.h"
#include "shell/tcmdparamsdashdelim.h"
#include "ui/ttranslationmanager.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));

    // Created here, in the main thread; its destruction at exit writes what is still queued.
    DebugLog();
    // From here on LookupString() answers in the user's language.
    TranslationManager();
    // -DEBUG and -SHOWDEBUG switch the log on; the first enabling logs the start.
    ReadStartupSwitches(ProcessCommandLine());

    QTextStream out(stdout);
    out << "Kestrovane "
        << FormatFileVersion(GetModuleFileNameNoPrefix(), QStringLiteral("%1.%2.%3.%4"), 2)
        << " - travel agency client and booking records\n";

    const QString databasePath = DefaultDatabasePath();
    try {
        const QString version = EnsureDefaultDatabase(databasePath);
        out << "Database: " << databasePath << " (table version " << version << ")\n";
    } catch (const Exception &error) {
        QTextStream(stderr) << "The database " << databasePath << " cannot be used: " << error.message() << '\n';
        return 1;
    }
    return 0;
}
