/*
 * Holds the single process-wide encoder state and its lock. A session resets the state and gives
 * playback a fresh work budget on entry, then on exit records the cost for this thread and
 * releases the state.
 */
#include "gifconv/encoder_state.h"

void EncoderState::Release() {
  if (raster) gdImageDestroy(raster);
  if (paletteImage) gdImageDestroy(paletteImage);
  raster = paletteImage = nullptr;
  std::vector<uint8_t>().swap(dib);
  player.Reset();
  decodedBytes = 0;
}

namespace {

thread_local ConversionCost lastCost;

}  // namespace

ConversionCost LastConversionCost() { return lastCost; }

EncoderSession::EncoderSession() : lock_(EncoderLock()) {
  Encoder().Release();
  Encoder().player.work = WorkBudget(kConversionWorkLimit);
}

EncoderSession::~EncoderSession() {
  // This is taken before Release, which sets decodedBytes back to 0.
  lastCost = {Encoder().player.work.spent(), Encoder().decodedBytes};
  Encoder().Release();
}

EncoderState& Encoder() {
  static EncoderState state;
  return state;
}

std::mutex& EncoderLock() {
  static std::mutex lock;
  return lock;
}
