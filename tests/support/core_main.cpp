#include <QCoreApplication>
#include <gtest/gtest.h>

// Test programs of the window-free folders: a plain QCoreApplication, no display, no WebEngine.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
