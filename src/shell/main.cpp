#include "data/formattabargs.h"
#include "platform/programinfo.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));

    QTextStream out(stdout);
    out << "Kestrovane "
        << FormatFileVersion(GetModuleFileNameNoPrefix(), QStringLiteral("%1.%2.%3.%4"), 2)
        << " - travel agency client and booking records\n";
    return 0;
}
