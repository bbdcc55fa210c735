#pragma once

#include <QApplication>

/**
 * The program's application object. An exception that leaves an event handler
 * ends here: it is written to the debug log and its message shown, and the
 * program goes on, instead of unwinding through the event loop.
 */
class KestrovaneApplication final : public QApplication
{
public:
    KestrovaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
