// The converter's process-wide state: the raster, the DIB read back from it, the palette image
// and the metafile player's objects, saved states, position, mapping, colours and modes. Every
// export opens an EncoderSession, which resets it all to the defaults on entry and releases it
// on every way out, so no conversion sees what an earlier one left. The session holds one
// process-wide lock for its whole life: calls from several threads wait for each other and run
// one conversion at a time. So that no call waits long, each conversion's playback has a work
// budget, beyond which the picture is refused.
#pragma once

#include <gd.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/gdi/metafile_player.h"

// The work one conversion's playback may do, in WorkBudget units (about a pixel's work each):
// eight fills of the largest raster, a second or two.
inline constexpr uint64_t kConversionWorkLimit = uint64_t(1) << 28;

struct EncoderState {
  gdImagePtr raster = nullptr;        // truecolor
  std::vector<uint8_t> dib;           // the raster as a packed 24-bit DIB
  gdImagePtr paletteImage = nullptr;  // what the GIF is written from
  MetafilePlaybackState player;       // with the work budget
  uint64_t decodedBytes = 0;          // of the picture played

  // Destroys the images and returns everything to its defaults.
  void Release();
};

EncoderState& Encoder();

// What the calling thread's last conversion took: its playback's work and the bytes of its
// decoded picture (0 when it was refused before). For tests and measurements.
struct ConversionCost {
  uint64_t work = 0;
  uint64_t decodedBytes = 0;
};
ConversionCost LastConversionCost();

std::mutex& EncoderLock();

class EncoderSession {
 public:
  EncoderSession();
  ~EncoderSession();
  EncoderSession(const EncoderSession&) = delete;
  EncoderSession& operator=(const EncoderSession&) = delete;

 private:
  std::lock_guard<std::mutex> lock_;  // released after the state (members go last)
};
