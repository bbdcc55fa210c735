// The program's application object with an event handler that throws: writes
// the messages shown to the user on standard output, one a line, after the
// event loop went on to its end.

#include "platform/exception.h"
#include "shell/kestrovaneapplication.h"

#include "ui/recordingmessagepresenter.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    KestrovaneApplication app(argc, argv);
    RecordingMessagePresenter messages;
    QTimer::singleShot(0, &app, [] { throw Exception(QStringLiteral("The handler failed.")); });
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int result = app.exec();
    for (const QString &error : messages.errors)
        std::printf("%s\n", qPrintable(error));
    return result;
}
