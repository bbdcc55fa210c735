#include "journey.h"

#include "shell/kestrovaneapplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

// The journey's processes start as the program does: its own application object (which reports an
// exception that leaves an event handler, as the program would), its names, and windows that stay
// until the program ends.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KestrovaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrovane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrovane"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every window and dialog a step meets is checked against the screen it opens on.
    journey::watchScreenFit();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // A step's name that matches no test would otherwise pass without doing anything.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "No journey step matches the filter.\n");
        return 1;
    }
    return failed;
}
