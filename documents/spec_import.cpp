/*
 * Imports a spectrum object either from the clipboard, through a scratch step, or from the first
 * suitable spectrum object among steps 1..5 of the drawing. Each path unpacks the object into the
 * caller's SpecRec, limited to the points it really carries. TakeRawData then copies those points
 * into the shared SpecRawData and moves the record's start to 0 Hz. SpecImportReset empties
 * SpecRawData.
 */
#include "documents/spec_import.h"

#include <algorithm>
#include <utility>

#include "documents/clip_transfer.h"
#include "documents/spec_packet.h"
#include "documents/spectrum_handover.h"
#include "drawlib/steps/segment_parse.h"
#include "platform/msgbox.h"

// Holds the values 1-based, as floats; index 0 stays 0.
std::vector<float> SpecRawData;

namespace {

// Unpacks the object into rec; the points that the object really carries bound its count.
void UnpackObject(const std::string& text, const StepData& data, SpecRec& rec,
                  std::vector<int16_t>& points) {
  std::string caption;
  points.clear();
  SpecUnpack(SpecStepBytes(data), text, caption, rec, points);
  // The points vector holds two entries besides the data: a record announcing 4096 points whose
  // vector has 1002 entries keeps 1000, and a negative count becomes 0.
  const int32_t carried = std::max<int32_t>(0, static_cast<int32_t>(points.size()) - 2);
  rec.NumPts = std::clamp(rec.NumPts, 0, carried);
}

void TakeRawData(SpecRec& rec, const std::vector<int16_t>& points) {
  SpecRawData.assign(size_t(rec.NumPts) + 1, 0.0f);
  for (int32_t i = 1; i <= rec.NumPts; ++i) SpecRawData[size_t(i)] = points[size_t(i)];
  // The display offset keeps its position relative to the data: DispOffHz 500 with StartHz 200
  // becomes 300 once StartHz is 0.
  rec.DispOffHz -= rec.StartHz;
  rec.StartHz = 0;
  rec.ImpWdthHz = rec.WdthHz;
  rec.ImpNumPts = rec.NumPts;
}

}  // namespace

bool ClipSpecGet(uint16_t& type, std::string& text, StepData& data) {
  StepData held;
  const uint16_t clipType = ClipDataGetVariant(held);
  // A clipboard variant without the spectrum bit fails before anything is parsed or written.
  if (!(clipType & kClipSpectrumBit)) return false;
  type = SpecObjectType;
  return NMRGRAPHParseByte(SpecStepBytes(held), SpecObjectType, text, data);
}

bool SpecImport(SpecRec& rec, int16_t flags) {
  std::vector<int16_t> points;
  if (flags & kSpecImportClipboard) {
    const size_t slot = kSpecImportScratchStep;
    // The list is grown first so that the scratch slot can be indexed.
    if (StepList.UBound() < kSpecImportScratchStep) StepList.Resize(kSpecImportScratchStep);
    if (!ClipSpecGet(StepList.StepType[slot], StepList.Text[slot], StepList.Data[slot])) {
      MsgBox("No ZEF-NMR spectrum found in Clipboard", vbOKOnly, "Import NMR Spectrum");
      return false;
    }
    ZEFSpectrumSetGet(StepList.Text[slot], StepList.Data[slot], 0);
    UnpackObject(StepList.Text[slot], StepList.Data[slot], rec, points);
  } else if (flags & kSpecImportDrawing) {
    bool found = false;
    // Only steps 1..5 within the list are searched, and the first object accepted ends the search.
    for (size_t i = 1; i <= 5 && !found && int(i) <= StepList.UBound(); ++i) {
      if (StepList.StepType[i] != SpecObjectType) continue;
      // An object of another kind must not leave its values in the record.
      SpecRec candidate = rec;
      UnpackObject(StepList.Text[i], StepList.Data[i], candidate, points);
      // The kind's low three bits must be 0 or 4; any other kind is skipped and leaves rec as it
      // was.
      if ((candidate.Kind & 7) != 0 && (candidate.Kind & 7) != 4) continue;
      rec = std::move(candidate);
      ZEFSpectrumSetGet(StepList.Text[i], StepList.Data[i], 0);
      found = true;
    }
    // When nothing is found, rec and SpecRawData are left unchanged.
    if (!found) return false;
  } else {
    return false;
  }
  TakeRawData(rec, points);
  return true;
}

void SpecImportReset() { SpecRawData.clear(); }
