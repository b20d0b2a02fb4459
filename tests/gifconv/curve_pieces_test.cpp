// A long curve reaches the device in pieces that join end to start, so that it is never copied
// whole, where the pieces draw what the whole line draws: one-pixel pens and round wide pens.
// Wide pens with flat ends get the line whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_player.h"
#include "platform/gdi/recording_device.h"
#include "tests/support/metafile_builder.h"

namespace {

constexpr uint32_t kPolyBezier = 2, kExtCreatePen = 95;

// The points of each "Polyline n: x y x y ..." call.
std::vector<std::vector<GdiPoint>> Polylines(const RecordingDevice& device) {
  std::vector<std::vector<GdiPoint>> lines;
  for (const std::string& call : device.Calls("Polyline ")) {
    std::istringstream in(call.substr(call.find(':') + 1));
    lines.emplace_back();
    GdiPoint p;
    while (in >> p.x >> p.y) lines.back().push_back(p);
  }
  return lines;
}

}  // namespace

TEST(CurvePieces, LongCurvesReachTheDeviceInJoinedPiecesWherePiecesDrawTheSame) {
  struct Case {
    const char* name;
    int64_t penStyle;  // geometric pen style, or -1: the default pen
    bool pieces;
  };
  const Case cases[] = {
      {"default pen", -1, true},
      {"wide round pen", 0x10000, true},
      {"wide flat-ended pen", 0x10000 | 0x200, false},
  };
  // 40 curves with control legs long enough for the most steps each.
  std::vector<BuilderPoint> points{{0, 0}};
  for (int i = 0; i < 40; ++i) {
    points.push_back({3000, 0});
    points.push_back({-3000, 300});
    points.push_back({i * 10, i % 2 ? 299 : 1});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder e;
    if (c.penStyle >= 0)
      e.Record(kExtCreatePen, {1, 0, 0, 0, 0, c.penStyle, 9, 0, 0x0000FF, 0, 0}).Select(1);
    const std::string bytes = e.Poly(kPolyBezier, points).Bytes(0, 0, 400, 300);
    const auto picture = ReadEnhancedMetafile(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(picture);
    RecordingDevice device;
    MetafilePlaybackState state;
    PlayMetafile(*picture, state, device);
    const std::vector<std::vector<GdiPoint>> lines = Polylines(device);
    ASSERT_FALSE(lines.empty());
    size_t total = lines[0].size();
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].front(), lines[i - 1].back()) << "piece " << i;
      total += lines[i].size() - 1;
    }
    EXPECT_EQ(total, 40u * 256u + 1u);  // every point once, the first one and 256 per curve
    if (c.pieces) {
      EXPECT_GT(lines.size(), 1u);
      for (const std::vector<GdiPoint>& line : lines) EXPECT_LE(line.size(), 4096u);
    } else {
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}
