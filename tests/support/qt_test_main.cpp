// Test entry point for tests that need widgets: one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The PDF-file printer takes the system's paper: the tests print on Letter unless they say.
  setenv("PAPERSIZE", "letter", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
