// Painting after the painting threads were started for good makes no new thread: large fills
// and image conversions, which Qt's raster engine hands to its thread pool, find the threads
// started at start-up, so a program whose memory has run out cannot hang waiting for one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>

#include "platform/ui/painting_threads.h"

namespace {

int ThreadsOfThisProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

TEST(PaintingThreads, PaintingAfterTheStartMakesNoThread) {
  const int kept = KeepPaintingThreadsStarted();
  ASSERT_GE(kept, 1);
  ASSERT_LE(kept, kMaxPaintingThreads);
  const int before = ThreadsOfThisProcess();
  for (int round = 0; round < 3; ++round) {
    QImage image(3000, 2000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 3000, 2000, QColor(10, 20, 30, 128));  // a blended fill, in parts
    painter.setBrush(Qt::blue);
    painter.drawEllipse(100, 100, 2800, 1800);
    painter.end();
    const QImage converted = image.convertToFormat(QImage::Format_RGB888);
    const QImage scaled = image.scaled(1500, 1000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_FALSE(converted.isNull());
    ASSERT_FALSE(scaled.isNull());
  }
  EXPECT_EQ(ThreadsOfThisProcess(), before) << "painting started a thread of its own";
}

}  // namespace
