/*
 * Keeps the process's clipboard state: an installed device or a memory clipboard made on first
 * use, the depth of open batches with the formats they gathered, and the set this program last
 * published. Every write goes through AddFormat, which adds to the open batch or publishes at once
 * on top of the last published set. The outermost ClipboardBatch publishes the gathered set when
 * it ends. Reads check that the device is reachable first. ClipboardReset clears all of this
 * state.
 */
#include "platform/clipboard.h"

#include "platform/line_ends.h"

namespace {

MemoryClipboard& ProcessMemoryClipboard() {
  static MemoryClipboard clipboard;
  return clipboard;
}

ClipboardDevice* mDevice = nullptr;
int mBatchDepth = 0;
ClipboardFormats mBatch;
ClipboardFormats mLastPublished;  // what this program published last

// mLastPublished changes only once the device accepted the set, so a failed publication leaves the
// earlier set for the next write to build on.
bool PublishFormats(ClipboardDevice& device, ClipboardFormats formats) {
  if (!device.Reachable() || !device.Publish(formats)) return false;
  mLastPublished = std::move(formats);
  return true;
}

// Adds one format: to the open batch, or published at once on top of what this program last
// published while the clipboard still holds it.
template <typename Add>
bool AddFormat(Add add) {
  ClipboardDevice& device = Clipboard();
  if (mBatchDepth > 0) {
    add(mBatch);
    // Inside a batch nothing is published yet; reachability is only checked now.
    return device.Reachable();
  }
  if (!device.Reachable()) return false;
  // Example: text is published, then a MIME format is added outside a batch. While the clipboard
  // still holds that text, the new set carries both; after another program's copy it carries only
  // the new format.
  ClipboardFormats next = device.HoldsPublished() ? mLastPublished : ClipboardFormats{};
  add(next);
  return PublishFormats(device, std::move(next));
}

}  // namespace

bool MemoryClipboard::Publish(const ClipboardFormats& formats) {
  if (!reachable) return false;
  held = formats;
  ours_ = true;
  ++publications;
  return true;
}

std::optional<std::string> MemoryClipboard::Data(const std::string& mime) {
  const auto it = held.data.find(mime);
  if (it == held.data.end()) return std::nullopt;
  return it->second;
}

void MemoryClipboard::TakeOver(const ClipboardFormats& formats) {
  held = formats;
  ours_ = false;
}

void SetClipboardDevice(ClipboardDevice* device) { mDevice = device; }

ClipboardDevice& Clipboard() { return mDevice ? *mDevice : ProcessMemoryClipboard(); }

bool ClipboardAddText(std::string_view text) {
  return AddFormat([&](ClipboardFormats& f) { f.text = std::string(text); });
}

bool ClipboardAddData(const std::string& mime, std::string_view bytes) {
  return AddFormat([&](ClipboardFormats& f) { f.data[mime] = std::string(bytes); });
}

bool ClipboardAddImage(std::string_view pngBytes) {
  return AddFormat([&](ClipboardFormats& f) {
    f.image = true;
    f.imagePng = std::string(pngBytes);
  });
}

std::optional<std::string> ClipboardText() {
  ClipboardDevice& device = Clipboard();
  if (!device.Reachable()) return std::nullopt;
  auto text = device.Text();
  if (text) *text = CrLfLineEnds(*text);
  return text;
}

std::optional<std::string> ClipboardData(const std::string& mime) {
  ClipboardDevice& device = Clipboard();
  if (!device.Reachable()) return std::nullopt;
  return device.Data(mime);
}

bool ClipboardHasImage() {
  ClipboardDevice& device = Clipboard();
  return device.Reachable() && device.HasImage();
}

ClipboardBatch::ClipboardBatch() {
  // Only the outermost batch starts an empty set; a nested one adds to its parent's set.
  if (mBatchDepth++ == 0) mBatch = ClipboardFormats{};
}

ClipboardBatch::~ClipboardBatch() { End(); }

bool ClipboardBatch::End() {
  // End then runs again from the destructor; the flag lowers the depth only once.
  if (ended_) return true;
  ended_ = true;
  if (--mBatchDepth > 0) return true;
  ClipboardFormats formats = std::move(mBatch);
  mBatch = ClipboardFormats{};
  // An empty batch publishes nothing, so the clipboard keeps what it held.
  if (formats.Empty()) return true;
  return PublishFormats(Clipboard(), std::move(formats));
}

void ClipboardReset() {
  mBatchDepth = 0;
  mBatch = ClipboardFormats{};
  mLastPublished = ClipboardFormats{};
  ProcessMemoryClipboard() = MemoryClipboard{};
}
