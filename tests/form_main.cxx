// Entry of the form tests: one QApplication on the offscreen platform, and
// a guard that fails a test whose modal dialog nobody closes.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/GardeModale.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    velk::GardeModale garde;
    garde.Demarre();
    return RUN_ALL_TESTS();
}
