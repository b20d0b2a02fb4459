// Hostile pictures (the table in hostile_pictures.cpp): a few kilobytes that would keep a
// conversion busy for minutes, a few megabytes that would decode into gigabytes or chain a
// clip step per record. Each gets its answer from a bounded amount of work and memory, checked
// by the conversion's own counters and the allocation counter (not the clock); a conversion in
// another thread meanwhile waits no longer than the budget and gives the GIF it gives alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "platform/gdi/record_decoding.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/gifconv/hostile_pictures.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/scratch_folder.h"

namespace {

const HostileRow& Row(const std::string& name) {
  for (const HostileRow& row : HostileRows())
    if (name == row.name) return row;
  throw std::out_of_range(name);
}

}  // namespace

// Every row of the table gets its answer from a bounded amount of work and memory, on the stack
// it is given, and is charged no less than the work it does. One test for each row, so that
// the rows run side by side.
class HostileRowTest : public testing::TestWithParam<size_t> {};

TEST_P(HostileRowTest, IsAnsweredWithinTheWorkAndDecodedBoundsAndChargedItsCost) {
  const HostileRow& row = HostileRows()[GetParam()];
  ScratchFolder dir;
  const std::string gif = dir.File("out.gif"), path = dir.File("in");
  const std::string picture = row.file();
  WriteAll(path, picture);
  AllocationPeakReset();
  const int64_t before = AllocatedBytes();
  const HostileAnswer answer = ConvertHostile(row, path, gif);
  const int64_t peak = AllocationPeak() - before;
  EXPECT_EQ(answer.result, row.result);
  EXPECT_LE(answer.work, row.workAtMost ? row.workAtMost : kConversionWorkLimit);
  EXPECT_GE(answer.work, row.workAtLeast);
  EXPECT_LE(answer.decodedBytes, kMaxPictureDecodedBytes);
  switch (row.bound) {
    case HostileBound::kNone: break;
    // Played until the budget was spent.
    case HostileBound::kWork: EXPECT_GT(answer.work, kConversionWorkLimit / 2); break;
    // Refused while reading: nothing played.
    case HostileBound::kDecoded: EXPECT_EQ(answer.work, 0u); break;
  }
  if (row.peakBytes) {
    EXPECT_LE(peak, row.peakBytes);
  }
  if (row.peakBeyondPicture) {
    EXPECT_LE(peak, int64_t(answer.decodedBytes) * 3 / 2 + int64_t(picture.size()) +
                        row.peakBeyondPicture);
  }
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileRowTest,
                         testing::Range(size_t(0), HostileRows().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           // The row's name in letters and digits.
                           std::string name;
                           for (const char c : std::string(HostileRows()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(HostileFiles, WidePenPolylineHandleIsRefusedToo) {
  ScratchFolder dir;
  const std::string emf = WidePenPolyline();
  const CorvidHandle picture{CORVID_OBJ_ENHMETAFILE, emf.data(), emf.size()};
  const CorvidRect target{0, 0, 400, 300};
  EXPECT_EQ(CorvidPic(&picture, dir.File("out.gif").c_str(), &target, 0, 0), CORVID_BAD_METAFILE);
  EXPECT_GT(LastConversionCost().work, kConversionWorkLimit / 2);
}

// A placeable header that claims far more than the limit, in a sparse file that holds it: the
// file is refused before its records are read.
TEST(HostileFiles, LyingPlaceableHeaderIsRefusedUnread) {
  ScratchFolder dir;
  WmfBuilder w;
  w.SetBkMode(2).Rectangle(1, 1, 20, 20).LineTo(30, 30);
  const std::string wmf = w.Placeable(0, 0, 40, 30, 96);
  for (const uint32_t words : {uint32_t(1) << 29, uint32_t(0xFFFFFFFF)}) {
    std::string file = wmf;
    for (int i = 0; i < 4; ++i) file[22 + 6 + size_t(i)] = char(words >> (8 * i) & 0xFF);
    const std::string path = dir.File("lying.wmf");
    WriteAll(path, file);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(22) + off_t(words) * 2 + 2), 0);
    ::close(fd);
    EXPECT_EQ(Corvid(path.c_str(), dir.File("out.gif").c_str(), 100, 100), CORVID_BAD_METAFILE)
        << words;
  }
}

// While one thread's conversions are refused at the end of their budget, another thread's good
// conversion comes through each time with the GIF it gives alone.
TEST(HostileFiles, GoodConversionBesideAHostileOneGivesItsOwnGif) {
  ScratchFolder dir;
  const std::string hostile = dir.File("hostile.emf"), good = dir.File("good.emf");
  WriteAll(hostile, WidePenPolyline());
  EmfBuilder e;
  e.CreatePen(1, 0, 3, 0xFF0000).Select(1).Ellipse(5, 5, 60, 40).LineTo(70, 50);
  WriteAll(good, e.Bytes(0, 0, 80, 60));
  const std::string alone = dir.File("alone.gif");
  ASSERT_EQ(Corvid(good.c_str(), alone.c_str(), 100, 100), CORVID_OK);
  const std::string expected = ReadAll(alone);

  constexpr int kRounds = 3;
  int hostileWrong = 0;
  std::thread other([&] {
    for (int i = 0; i < kRounds; ++i)
      if (Corvid(hostile.c_str(), dir.File("hostile.gif").c_str(), 100, 100) != CORVID_BAD_METAFILE)
        ++hostileWrong;
  });
  int goodWrong = 0;
  const std::string gif = dir.File("good.gif");
  for (int i = 0; i < kRounds; ++i)
    if (Corvid(good.c_str(), gif.c_str(), 100, 100) != CORVID_OK || ReadAll(gif) != expected)
      ++goodWrong;
  other.join();
  EXPECT_EQ(hostileWrong, 0);
  EXPECT_EQ(goodWrong, 0);
}

// One conversion runs at a time, so a small conversion started beside a hostile one waits for
// the hostile one's work: at most the budget, when the work that the budget charges is in scale
// with the work done. Allocations are the cost the budget missed before (a clip built again
// step by step at each restore); each must come with its share of units.
TEST(HostileFiles, SmallConversionWaitsForNoMoreThanTheBudget) {
  constexpr int64_t kUnitsPerAllocation = 16;
  ScratchFolder dir;
  const HostileRow& row = Row("clip rebuild cycles");
  const std::string hostile = dir.File("hostile.emf"), small = dir.File("small.emf");
  WriteAll(hostile, row.file());
  WriteAll(small, OneRectangle());
  const std::string alone = dir.File("alone.gif");
  ASSERT_EQ(Corvid(small.c_str(), alone.c_str(), 100, 100), CORVID_OK);

  std::atomic<bool> over{false};
  HostileAnswer answer;
  int64_t allocations = 0;
  std::thread other([&] {
    const int64_t before = AllocationCount();
    answer = ConvertHostile(row, hostile, dir.File("hostile.gif"));
    allocations = AllocationCount() - before;
    over = true;
  });
  // Started once the hostile conversion holds the lock (or is over).
  while (!over && EncoderLock().try_lock()) {
    EncoderLock().unlock();
    std::this_thread::yield();
  }
  const std::string gif = dir.File("small.gif");
  EXPECT_EQ(Corvid(small.c_str(), gif.c_str(), 100, 100), CORVID_OK);
  other.join();
  EXPECT_EQ(ReadAll(gif), ReadAll(alone));
  EXPECT_EQ(answer.result, row.result);
  EXPECT_LE(answer.work, kConversionWorkLimit);
  EXPECT_LE(allocations * kUnitsPerAllocation, int64_t(answer.work));
}
