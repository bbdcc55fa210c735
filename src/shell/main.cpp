#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "platform/programinfo.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

bool debugRequested(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument.compare(QLatin1String("-DEBUG"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("-SHOWDEBUG"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));

    // Created here, in the main thread; its destruction at exit writes what is still queued.
    TDebugLog &log = DebugLog();
    if (debugRequested(QCoreApplication::arguments()))
        log.SetEnabled(true); // the first enabling logs the start

    QTextStream out(stdout);
    out << "Kestrovane "
        << FormatFileVersion(GetModuleFileNameNoPrefix(), QStringLiteral("%1.%2.%3.%4"), 2)
        << " - travel agency client and booking records\n";
    return 0;
}
