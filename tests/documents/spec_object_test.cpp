/*
 * Packs spectrum records into byte objects and reads them back, then checks the code built on that
 * packing: rescaling, point lookup, import from the drawing or the clipboard, and the spectrum
 * handover. SpecPack trims the record's items to the shown range and writes a header label plus
 * packets, and SpecUnpack restores the record, the points and the layout rows it carries. Each
 * test starts from ResetProcessState and the 120 x 60 layout set in SetUp, because packing and
 * unpacking read and write the global Pardata rows. Damaged objects are built by splicing raw
 * bytes in front of the head packet.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "documents/clip_transfer.h"
#include "documents/file_startup.h"
#include "documents/spec_import.h"
#include "documents/spec_packet.h"
#include "documents/spec_scale.h"
#include "documents/spectrum_handover.h"
#include "drawlib/document_services.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "platform/clipboard.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/process_state.h"

namespace {

class SpecObjectTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetProcessState();
    // These layout rows become the object's width and height, shown as "Wd: 0120.0 Ht: 0060.0" in
    // the packed label.
    Pardata[90].Default = 120;
    Pardata[91].Default = 60;
    // Clipboard imports read from this in-memory device, which TearDown detaches again before the
    // state is reset.
    SetClipboardDevice(&clipboard);
  }
  void TearDown() override {
    SetClipboardDevice(nullptr);
    ResetProcessState();
  }

  // A calculated spectrum over 100..1100 Hz with items at and beyond the range ends.
  static SpecRec Sample() {
    // The integrals, insets and annotations placed at and beyond the 100..1100 Hz ends show which
    // items packing keeps.
    SpecRec rec;
    rec.Flags = kSpecFlagCurrentLayout | kSpecFlagPpm | kSpecFlagAxis;
    rec.StartHz = 100;
    rec.WdthHz = 1000;
    rec.NumPts = 8;
    rec.HzPerPt = 125;
    rec.MHz = 300;
    rec.DispOffHz = 100;
    rec.DispWdthHz = 1000;
    rec.Kind = 1;
    rec.Carried93[26] = 0xAB;
    rec.Strings = {"T > caption text", "M > ppm", "F > /data/x.zef", "title"};
    rec.IntegCount = 3;
    rec.Integral[1].StartHz = 100;  // at the range end: not stored
    rec.Integral[2].StartHz = 500;
    rec.Integral[2].Height = 7;
    rec.Integral[3].StartHz = 1100;
    rec.InsetCount = 2;
    rec.Inset[1].StartHz = 1100;
    rec.Inset[2].StartHz = 600;
    rec.Inset[2].X = 10;
    rec.Inset[2].Y = 20;
    rec.MarkerCount = 2;
    rec.Marker[2].CharCode = 'x';
    rec.AnnotCount = 4;
    rec.AnnotCompanion = 5;
    rec.AnnotPos = {50, 150, 1100, 1200};
    rec.AnnotVal = {1, 2, 3, 4};
    rec.AnnotText = "notes";
    return rec;
  }
  static std::vector<int16_t> Points() { return {0, 10, -20, 30, 32000, -32000, 6, 7, 8}; }

  MemoryClipboard clipboard;
  MsgBoxRecorder boxes;
};

// Compares heads byte for byte while zeroing the four bytes at offset 48, so a float ratio
// recomputed on unpack cannot fail the comparison; HzPerCm is checked on its own with a float
// tolerance.
std::string HeadWithoutHzPerCm(const SpecHead& h) {
  std::string b(reinterpret_cast<const char*>(&h), sizeof h);
  return b.replace(48, 4, 4, '\0');
}

TEST_F(SpecObjectTest, PackUnpackKeepsWhatLiesInsideTheRange) {
  SpecRec rec = Sample();
  ByteArray data;
  std::string label;
  SpecPack(data, label, "the caption", rec, Points());
  // Packing trims the record in place: the integrals at 100 and 1100 Hz and the inset at 1100 Hz
  // are dropped, while of the annotations only 50 and 1200 go and the one at 1100 stays.
  EXPECT_EQ(rec.IntegCount, 1);
  EXPECT_EQ(rec.InsetCount, 1);
  EXPECT_EQ(rec.AnnotCount, 2);
  EXPECT_EQ(SpecDefaultFlags(), Sample().Flags);
  EXPECT_EQ(label, "F > \x10{ZEFNMR  caption text Wd: 0120.0 Ht: 0060.0}  ");
  ASSERT_GT(data.size(), label.size());
  // The packets start right after the label, so the byte at label.size() is the first byte of the
  // data.
  EXPECT_EQ(data.bytes[label.size()], 17);

  // Unpacking must write the object's own width back over this value.
  Pardata[90].Default = 7;  // the object carries its own layout
  SpecRec out;
  std::string caption;
  std::vector<int16_t> points;
  SpecUnpack(data, label, caption, out, points);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Pardata[90].Default, 120);
  EXPECT_EQ(HeadWithoutHzPerCm(out), HeadWithoutHzPerCm(rec));
  // 1000 Hz shown over the 120-unit width, 12 cm, gives 83.33 Hz per cm.
  EXPECT_FLOAT_EQ(out.HzPerCm, 1000 / 12.0f);
  EXPECT_EQ(caption, "the caption");
  EXPECT_EQ(out.Strings, rec.Strings);
  EXPECT_EQ(out.Integral[1].StartHz, 500);
  EXPECT_EQ(out.Integral[1].Height, 7);
  EXPECT_EQ(out.Inset[1].X, 10);
  EXPECT_EQ(out.MarkerCount, 2);
  EXPECT_EQ(out.Marker[2].CharCode, 'x');
  EXPECT_EQ(out.AnnotPos, (std::vector<float>{150, 1100}));
  EXPECT_EQ(out.AnnotVal, (std::vector<float>{2, 3}));
  EXPECT_EQ(out.AnnotCompanion, 5);
  EXPECT_EQ(out.AnnotText, "notes");
  std::vector<int16_t> expected = Points();
  expected.push_back(0);  // packet 43 reads into 0..length/2
  EXPECT_EQ(points, expected);
}

TEST_F(SpecObjectTest, PackLimits) {
  SpecRec rec = Sample();
  rec.Strings[0] = "T > " + std::string(700, 'n');
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", rec, Points());
  // A 700-character caption still yields a label of exactly 600 bytes, and the packets follow at
  // offset 600.
  EXPECT_EQ(label.size(), 600u);
  EXPECT_EQ(data.bytes[600], 17);

  // Label-end bytes in the caption never reach the header label.
  rec = Sample();
  // The \x10 and \x11 bytes are dropped from the caption before it goes into the label, leaving
  // "abc".
  rec.Strings[0] = "T > a\x10" "b\x11" "c";
  SpecPack(data, label, "", rec, Points());
  EXPECT_NE(label.find("{ZEFNMR  abc Wd:"), std::string::npos);

  // The largest object that fits, and one point more.
  rec = Sample();
  rec.NumPts = kSpecMaxPoints;
  SpecPack(data, label, "", rec, {});
  SpecRec out;
  std::string caption;
  std::vector<int16_t> points;
  SpecUnpack(data, label, caption, out, points);
  // Packing empty points with NumPts set still gives NumPts + 2 values after unpacking.
  EXPECT_EQ(points.size(), size_t(kSpecMaxPoints) + 2);
  EXPECT_TRUE(boxes.empty());
  // One point past the limit leaves the data empty and shows a single overflow box.
  rec.NumPts = kSpecMaxPoints + 1;
  SpecPack(data, label, "", rec, {});
  EXPECT_TRUE(data.empty());
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text.rfind("SpecPack. Overflow  Error No. 6", 0), 0u);
}

// A packet of the sample with raw bytes inserted before its head packet (41).
ByteArray WithInsert(const std::string& insert) {
  SpecRec rec = SpecObjectTest::Sample();
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", rec, SpecObjectTest::Points());
  // The points packet (4 header bytes plus 2 per point, 22 for nine points) and the 120-byte head
  // packet with its 4-byte header come last, so the insert lands 146 bytes before the end.
  const std::size_t head = data.size() - (4 + 120) - (4 + 2 * 9);
  data.bytes.insert(data.bytes.begin() + long(head), insert.begin(), insert.end());
  return data;
}

TEST_F(SpecObjectTest, DamagedPacketsAskOnceAndNeverRunBack) {
  const std::string unknown = std::string("\x63\x00\x0C\x00", 4) + std::string(12, 'z');
  struct Case {
    const char* what;
    std::string insert;
    int answer;
    std::string box;
    // headRead tells whether the head packet after the damage was still reached, seen through MHz
    // keeping the sample's 300.
    bool headRead;
  } cases[] = {
      {"unknown packet, OK", unknown, vbOK,
       "SpecPak Unknown Data Packet Typ: 99 Length:  12\r\nData has been dicarded, spectrum may "
       "be damaged.",
       true},
      {"unknown packet, Cancel", unknown, vbCancel, "SpecPak Unknown Data Packet Typ: 99", false},
      {"payload past the end", std::string("\x2C\x00\xFF\xFF", 4), vbOK,
       "SpecUnpack. Input Past End of File.", false},
      // An unknown type is asked about even when its length runs past the end; nothing after
      // it can be read, whatever the answer.
      {"unknown packet past the end, OK", std::string("\x63\x00\xFF\xFF", 4), vbOK,
       "SpecPak Unknown Data Packet Typ: 99 Length:  65535", false},
      {"unknown packet past the end, Cancel", std::string("\x63\x00\xFF\xFF", 4), vbCancel,
       "SpecPak Unknown Data Packet Typ: 99 Length:  65535", false},
      {"item index outside 1..30", std::string("\x2D\x00\x1A\x00\x1F\x00", 6) + std::string(24, 0),
       vbOK, "SpecUnpack. Subscript out of range", true},
      {"annotation count past the data", std::string("\x31\x00\x06\x00\xFF\x7F\x00\x00\x00\x00", 10),
       vbOK, "SpecUnpack. Input Past End of File.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.Clear();
    // The recorder replies with this answer to the one box the damage raises.
    boxes.Answer(c.answer);
    SpecRec out;
    std::string caption;
    std::vector<int16_t> points;
    SpecUnpack(WithInsert(c.insert), "", caption, out, points);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text.rfind(c.box, 0), 0u) << boxes.last().text;
    // Only the unknown-packet messages carry the file-load title; the other messages are matched
    // by text alone.
    if (c.box.rfind("SpecPak", 0) == 0) {
      EXPECT_EQ(boxes.last().title, "ZEF File Load");
    }
    EXPECT_EQ(out.MHz == 300, c.headRead);
  }
}

TEST_F(SpecObjectTest, RescaleSizesTheObjectAndItsInsets) {
  SpecRec rec = Sample();
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", rec, Points());
  DocumentServicesRegister();
  // A 240 x 30 size doubles the width and halves the height, so the inset's X goes from 10 to 20,
  // its Y from 20 to 10 and the integral height from 7 to 3.5.
  SpecRescale(data, label, 240, 30);
  // The services are registered only around the rescale and are cleared right after it.
  SetDocumentServices(nullptr);
  EXPECT_NE(label.find(" Wd: 0240.0 Ht: 0030.0"), std::string::npos);
  SpecRec out;
  std::string caption;
  std::vector<int16_t> points;
  SpecUnpack(data, label, caption, out, points);
  EXPECT_EQ(Pardata[90].Default, 240);
  EXPECT_EQ(Pardata[91].Default, 30);
  EXPECT_EQ(out.Inset[1].X, 20);
  EXPECT_EQ(out.Inset[1].Y, 10);
  EXPECT_EQ(out.Integral[1].Height, 3.5f);
  EXPECT_EQ(points.size(), Points().size() + 1);
}

TEST_F(SpecObjectTest, XToPointRoundsHalvesToEven) {
  SpecRec rec = Sample();
  // With HzPerPt 125 from 100 Hz: 162.5 is point 0.5 and rounds to 0, 287.5 is 1.5 and rounds to
  // 2, and 1e30 is clamped to 32767.
  struct { float x; int16_t point; } cases[] = {{100, 0}, {162.5f, 0}, {287.5f, 2}, {1100, 8},
                                                {1e30f, 32767}};
  for (const auto& c : cases) EXPECT_EQ(SpecXToPoint(rec, c.x), c.point) << c.x;
  rec.Flags = 0;
  rec.DispOffHz = 0;
  // With the flags and DispOffHz cleared, 250 / 125 gives point 2; a zero HzPerPt gives point 0
  // instead of dividing.
  EXPECT_EQ(SpecXToPoint(rec, 250), 2);
  rec.HzPerPt = 0;
  EXPECT_EQ(SpecXToPoint(rec, 250), 0);
}

TEST_F(SpecObjectTest, ImportFromTheDrawingTakesTheFirstExperimentalObject) {
  // Kinds 1 and 4 are packed with MHz 100 and 400, so the MHz that comes back shows which object
  // was taken.
  for (int kind : {1, 4}) {
    SpecRec rec = Sample();
    rec.Kind = static_cast<int16_t>(kind);
    rec.MHz = float(100 * kind);
    ByteArray data;
    std::string label;
    SpecPack(data, label, "", rec, Points());
    StepCreate(SpecObjectType, 0, 0, label, data);
  }
  SpecRec got;
  ASSERT_TRUE(SpecImport(got, kSpecImportDrawing));
  EXPECT_EQ(got.MHz, 400);
  // The import zeroes the start and the display offset, whatever the object held.
  EXPECT_EQ(got.StartHz, 0);
  EXPECT_EQ(got.DispOffHz, 0);
  EXPECT_EQ(got.ImpNumPts, 8);
  EXPECT_EQ(SpecRawData, (std::vector<float>{0, 10, -20, 30, 32000, -32000, 6, 7, 8}));
  std::string text;
  StepData held;
  ZEFSpectrumSetGet(text, held, 1);
  // The handover text is the label of the second step created, the kind-4 object.
  EXPECT_EQ(text, StepList.Text[2]);
  EXPECT_TRUE(boxes.empty());
}

// A drawing whose spectrum objects are all of another kind imports nothing and leaves the
// record as it was, never with the values of an object it passed over.
TEST_F(SpecObjectTest, ImportFromADrawingWithoutAnExperimentalObjectLeavesTheRecord) {
  SpecRec other = Sample();
  other.Kind = 2;
  other.MHz = 999;
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", other, Points());
  StepCreate(SpecObjectType, 0, 0, label, data);
  SpecRec got;
  got.MHz = 123;
  got.WdthHz = 456;
  EXPECT_FALSE(SpecImport(got, kSpecImportDrawing));
  EXPECT_EQ(got.MHz, 123);
  EXPECT_EQ(got.WdthHz, 456);
}

TEST_F(SpecObjectTest, ImportFromTheClipboard) {
  SpecRec none;
  // With nothing on the clipboard and no steps in the drawing, the import fails with one box.
  EXPECT_FALSE(SpecImport(none, kSpecImportClipboard | kSpecImportDrawing));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "No ZEF-NMR spectrum found in Clipboard");
  EXPECT_EQ(boxes.last().title, "Import NMR Spectrum");

  SpecRec rec = Sample();
  // Kind 0 is accepted from the clipboard, which the drawing import does not take.
  rec.Kind = 0;
  ByteArray data;
  std::string label;
  SpecPack(data, label, "", rec, Points());
  ClipDataSetVariant(data, 64);
  SpecRec got;
  ASSERT_TRUE(SpecImport(got, kSpecImportClipboard));
  EXPECT_EQ(got.MHz, 300);
  EXPECT_EQ(SpecRawData.size(), 9u);
  // The clipboard object is kept in a scratch step of the step list.
  EXPECT_EQ(StepList.StepType[kSpecImportScratchStep], SpecObjectType);
  EXPECT_EQ(StepList.Text[kSpecImportScratchStep], label);
}

TEST_F(SpecObjectTest, HandoverRefusesOtherFlags) {
  std::string text = "kept";
  StepData data;
  // Flag 0 stores the text, flag 1 reads it back, and any other flag shows an error box and leaves
  // the stored text unchanged.
  ZEFSpectrumSetGet(text, data, 0);
  std::string other = "x";
  ZEFSpectrumSetGet(other, data, 2);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Vireo Internal error:  Improper call to ZEFSpectrumSetGet [flag =2]");
  EXPECT_EQ(boxes.last().title, "VIREO Error");
  EXPECT_EQ(boxes.last().style, vbOKOnly);
  ZEFSpectrumSetGet(other, data, 1);
  EXPECT_EQ(other, "kept");
}

}  // namespace
