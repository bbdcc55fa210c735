#ifdef KV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

// Shared test main: a Qt application object exists for every test; widget
// suites get a full QApplication. Tests never need a display, also when ctest
// lists a binary's cases outside the test environment.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KV_TEST_FIREBIRD_ROOT
    // The embedded engine loads the card functions from the build (tests/CMakeLists.txt).
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", KV_TEST_FIREBIRD_ROOT);
#endif
#ifdef KV_TEST_WIDGETS
    // A widget test may show a web page. The embedded browser's sandbox cannot start as root
    // (as CI runs), and the browser wants shared GL contexts before the application exists.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    // Each test process keeps its settings and logs in a folder of its own: the suites run side by side,
    // and one user's settings file shared by all of them made them wait for each other's locks.
    const QTemporaryDir userFolders;
    if (userFolders.isValid()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(userFolders.path()).filePath(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(QDir(userFolders.path()).filePath(QStringLiteral("state"))));
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
