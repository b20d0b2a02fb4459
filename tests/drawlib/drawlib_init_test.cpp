/*
 * Checks DrawLibInit's start-up. The preference table must exist before the document services'
 * FileInit runs, and afterwards the picture, output flags, zoom, library mode, scheme flag and bit
 * masks hold their start values. The same tests also check PolarToXY, EmptyTextProc and
 * GetWinVersion.
 */
#include "drawlib/drawlib_init.h"

#include <cmath>
#include <vector>

#include "drawlib/color_scheme.h"
#include "drawlib/device/output_object.h"
#include "drawlib/device/world_window.h"
#include "drawlib/document_services.h"
#include "drawlib/util/win_version.h"
#include "tests/drawlib/drawlib_state.h"
#include "tests/support/msgbox_recorder.h"

namespace {

// Each setter records its argument. The start values 1 and -1 differ from every value init sets,
// so each check also shows that the setter was called.
class FakePicture : public OutputObject {
 public:
  void SetForeColor(uint32_t rgb) override { fore = rgb; }
  void SetBackColor(uint32_t rgb) override { back = rgb; }
  void SetDrawStyle(int16_t s) override { style = s; }
  void SetDrawMode(int16_t m) override { mode = m; }
  uint32_t fore = 1, back = 1;
  int16_t style = -1, mode = -1;
};

// The file start-up as the documents provide it: loads the current colour scheme and sees the
// preference table already built.
class FakeDocuments : public DocumentServices {
 public:
  // Registers itself as the document services on construction and withdraws on destruction, so the
  // registration never outlives the object.
  FakeDocuments() { SetDocumentServices(this); }
  ~FakeDocuments() override { SetDocumentServices(nullptr); }
  void FileInit() override {
    // The name of Pardata[35] is read as the sign that the table was built, which records whether
    // the table came before FileInit.
    tableBuiltFirst = Pardata[35].Name == "Print Scale:";
    ColorSchemeLoadCurrent();
  }
  void SpecRescale(ByteArray&, std::string&, float, float) override {}
  bool tableBuiltFirst = false;
};

using DrawLibInitTest = DrawlibState;

TEST_F(DrawLibInitTest, StartsTableSchemeAndScreenInOrder) {
  DrawLibReset();
  WorldWindow.zoom = 3;
  OutputFlags = 0;
  FakeDocuments documents;
  FakePicture picture;
  DrawLibInit(&picture);
  EXPECT_TRUE(documents.tableBuiltFirst);
  EXPECT_EQ(picture.back, RGBColor(255, 255, 255));
  EXPECT_EQ(picture.fore, 0u);
  EXPECT_EQ(picture.style, 0);
  EXPECT_EQ(picture.mode, 13);
  EXPECT_EQ(OutputFlags, 65);
  EXPECT_EQ(WorldWindow.zoom, 1.0f);
  EXPECT_EQ(LibraryMode, 1);
  EXPECT_TRUE(SchemePaletteFlag);
  // BitMask[i] is 2 to the power i: 2^14 = 16384 and 2^15 = 0x8000.
  EXPECT_EQ(BitMask[0], 1);
  EXPECT_EQ(BitMask[14], 16384);
  EXPECT_EQ(BitMask[15], 0x8000);
}

TEST_F(DrawLibInitTest, PolarToXYTurnsMillimetresIntoWorldUnits) {
  const struct {
    float angle, length, x, y;
  } cases[] = {
      {90, -10, 0, 402}, {0, 1, 40.2f, 0}, {180, 2, -80.4f, 0}, {-90, 5, 0, -201},
  };
  for (const auto& c : cases) {
    // x and y start at 7 so the checks show that both are overwritten.
    float x = 7, y = 7;
    PolarToXY(c.angle, c.length, x, y);
    EXPECT_NEAR(x, c.x, 1e-3) << c.angle;
    EXPECT_NEAR(y, c.y, 1e-3) << c.angle;
  }
  float x = 1, y = 1;
  // An infinite angle still yields finite coordinates.
  PolarToXY(INFINITY, 1, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

// Status texts handed to the empty receiver are dropped: no box shows.
TEST_F(DrawLibInitTest, EmptyTextProcShowsNothing) {
  MsgBoxRecorder boxes;
  EmptyTextProc("Nothing to Print");
  EmptyTextProc("");
  EXPECT_EQ(boxes.count(), 0u);
}

// The drawing code that tells the Windows families apart takes the NT road here.
TEST(WinVersion, ReportsTheNtFamily) { EXPECT_EQ(GetWinVersion(), 2); }

}  // namespace
