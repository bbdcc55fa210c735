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
#ifdef KV_TEST_WIDGETS
    // A widget test may show a web page. The embedded browser's sandbox cannot start as root
    // (as CI runs), and the browser wants shared GL contexts before the application exists.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    // Each test process keeps its settings, the machine's settings and its logs in folders of its own: the
    // suites run side by side. One user's settings file shared by all of them made them wait for each
    // other's locks, and cases of one suite setting the same machine key at once read each other's value.
    const QTemporaryDir userFolders;
    if (userFolders.isValid()) {
        const QDir folders(userFolders.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.filePath(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders.filePath(QStringLiteral("state"))));
        if (qEnvironmentVariableIsEmpty("KESTROVANE_MACHINE_CONFIG")) {
            const QString machine = folders.filePath(QStringLiteral("machine"));
            folders.mkpath(machine);
            qputenv("KESTROVANE_MACHINE_CONFIG", QFile::encodeName(machine));
        }
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
