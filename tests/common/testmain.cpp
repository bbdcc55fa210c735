#ifdef KV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <gtest/gtest.h>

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
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
