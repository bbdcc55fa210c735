#include "shell/kestrovaneapplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <unistd.h>

// The journey's processes start as the program does: its own application object (which reports an
// exception that leaves an event handler, as the program would), its names, and windows that stay
// until the program ends.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KV_TEST_FIREBIRD_ROOT
    // The embedded engine loads the card functions from the build (tests/CMakeLists.txt).
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", KV_TEST_FIREBIRD_ROOT);
#endif
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KestrovaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
