/*
 * Moves a drawing page between its packed PageRec form and the live step list and parameters.
 * PageNew fills a page with a packed drawing of two label steps and with defaults. PageCapture
 * packs the live steps and view into a page. PageRestore unpacks a page back into the step list
 * and sets the counters, Pardata rows 20 and 35 and the live page number. KeepLivePage registers
 * the state that PageRestore changes with a snapshot, and the tag functions turn a page's text
 * fields into tagged text and back.
 */
#include "documents/page_record.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/packed_drawing.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/strings.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"

namespace {

// Gives 0 whenever TryCInt cannot turn the value into a 16-bit integer.
int16_t RoundedFlags(float value) {
  int16_t out = 0;
  return TryCInt(value, out) ? out : int16_t(0);
}

// The override, or unset when the preference is within the tolerance of its reference value.
float OverrideOrUnset(float value, float reference, double tolerance) {
  // E.g. a value of 4.05 against a reference of 4.0 with a tolerance of 0.1 gives -999.
  return std::fabs(double(value) - double(reference)) <= tolerance ? kUnsetOverride : value;
}

int16_t mLivePage = 1;

}  // namespace

int16_t LivePageNumber() { return mLivePage; }

// Zero or a negative number becomes 1, so the live page number is always at least 1.
void LivePageNumberSet(int16_t number) { mLivePage = number > 0 ? number : int16_t(1); }

void PageNew(PageRec& page) {
  ErrorLocation = 5539;
  StepArrays empty(2);
  // Steps 1 and 2 become labels; step 0 stays as constructed.
  for (int i = 1; i <= 2; ++i) empty.StepType[size_t(i)] = kStepLabel;
  int16_t flags = kPackLong;
  page.objects = PackZEFByte(1, 2, empty, flags);
  // Bit 0 is cleared and the rounded row-20 default is ORed in, so the page's other flag bits
  // stay.
  page.flags = static_cast<int16_t>((page.flags & ~1) | RoundedFlags(Pardata[20].Default));
  page.lastFixedStep = 1;
  page.stepCount = 1;
  page.pageCount = 1;
  page.currentPage = 1;
  page.zoom = WorldWindow.zoom;
  page.printScale = Pardata[35].Default;
  page.panX = page.panY = 0;
  page.title.clear();
  page.source.clear();
  page.offset.clear();
  page.numFormat.clear();
  page.reservedText2.clear();
  page.htmlFileName.clear();
  page.html.clear();
  // pgPosit holds the current value of row 109 as text, not its default.
  page.pgPosit = Str(Pardata[109].Value);
  page.drawingMarker = 0;
  page.lineLength = page.lineSpacing = kUnsetOverride;
  page.override42 = page.override46 = kUnsetOverride;
  ErrorLocation = 5540;
}

void PageCapture(PageRec& page) {
  ErrorLocation = 5543;
  const int16_t n = StepCountGet();
  int16_t flags = kPackLong;
  // Packs steps 1..StepCountGet() in the long variant.
  page.objects = PackZEFByte(1, n, StepList, flags);
  page.drawingMarker = 0;
  // Unlike PageNew, this drops every other flag bit and keeps only bit 0 of the rounded landscape
  // default.
  page.flags = static_cast<int16_t>(RoundedFlags(Pardata[20].Default) & 1);
  page.lastFixedStep = LastFixedStep;
  page.stepCount = n;
  page.zoom = WorldWindow.zoom;
  page.printScale = Pardata[35].Default;
  page.panX = WorldWindow.panX;
  page.panY = WorldWindow.panY;
  // The line length counts as unset within 2.0 of its current value, the line spacing within 0.1.
  page.lineLength = OverrideOrUnset(Pardata[5].Default, Pardata[5].Current, 2.0);
  page.lineSpacing = OverrideOrUnset(Pardata[10].Default, Pardata[10].Current, double(0.1f));
  ErrorLocation = 5544;
}

void PageRestore(PageRec& page) {
  ErrorLocation = 5545;
  int16_t last = 0;
  // last receives the number of the last step unpacked; a negative result counts as no steps.
  UnPackZEFVariant(1, last, StepList, StepData(page.objects), kPackLong);
  const int16_t n = std::max<int16_t>(last, 0);
  // Steps after the unpacked ones, up to kStepCreateLimit, are cleared so that no step of the page
  // shown before remains.
  for (int i = n + 1; i <= kStepCreateLimit; ++i) StepList.ClearStep(i);
  StepCountSet(n);
  StepList.Text[0].clear();
  StepList.X[0] = StepList.Y[0] = 0;
  page.drawingMarker = 0;
  Pardata[20].Default = float(page.flags & 1);
  // Clamped, so a damaged page cannot set a last fixed step outside the list.
  LastFixedStep = std::clamp<int16_t>(page.lastFixedStep, 0, kStepCreateLimit);
  Pardata[35].Default = page.printScale;
  // A page number of 0 or less makes this page 1.
  LivePageNumberSet(page.pageNumber);
  ErrorLocation = 5546;
}

void KeepLivePage(StateSnapshot& kept) {
  // The step count and page number are restored through StepCountSet and LivePageNumberSet rather
  // than raw stores, so their setters run when the snapshot puts them back.
  kept.Keep("the step list", StepList)
      .Keep(
          "the step count", [] { return StepCount; }, [](int16_t n) { StepCountSet(n); })
      .Keep("the last fixed step", LastFixedStep)
      .Keep(
          "the page number", [] { return LivePageNumber(); },
          [](int16_t n) { LivePageNumberSet(n); })
      .Keep(
          "the page's landscape setting", [] { return Pardata[20].Default; },
          [](float v) { Pardata[20].Default = v; })
      .Keep(
          "the print scale", [] { return Pardata[35].Default; },
          [](float v) { Pardata[35].Default = v; });
}

// The optional tags are added in this order, each only when it is non-empty; "$HTML" is added
// last.
std::string PageTagsPack(const PageRec& page) {
  std::string tags;
  const std::pair<const char*, const std::string*> optional[] = {
      {"$page-title", &page.title},        {"$page-source", &page.source},
      {"$filename", &page.fileName},       {"$page-offset", &page.offset},
      {"$page-numformat", &page.numFormat}, {"$page-finmhtml", &page.htmlFileName},
      {"$page-pgposit", &page.pgPosit}};
  for (const auto& [tag, value] : optional)
    if (!value->empty()) tags = TagSet(tags, tag, *value);
  return TagSet(tags, "$HTML", page.html);
}

// Each of these eight fields is replaced by TagGet's result, so none keeps its earlier value;
// reservedText1 and reservedText2 are not touched.
void PageTagsUnpack(PageRec& page, const std::string& tags) {
  page.title = TagGet(tags, "$page-title");
  page.source = TagGet(tags, "$page-source");
  page.fileName = TagGet(tags, "$filename");
  page.offset = TagGet(tags, "$page-offset");
  page.numFormat = TagGet(tags, "$page-numformat");
  page.html = TagGet(tags, "$HTML");
  page.htmlFileName = TagGet(tags, "$page-finmhtml");
  page.pgPosit = TagGet(tags, "$page-pgposit");
}
