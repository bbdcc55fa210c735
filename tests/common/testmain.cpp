#include <QCoreApplication>

#include <gtest/gtest.h>

// Shared test main: a Qt application object exists for every test.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
