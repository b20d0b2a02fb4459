// Paths for the converter's fuzz targets, in a folder of the run's own that goes with it: the
// input file and a GIF path in a folder that does not exist, so every picture is rendered and
// encoded but no GIF is written.
#pragma once

#include <string>

#include "fuzz/run_folder.h"

inline const RunFolder& CorvidRunFolder() {
  static const RunFolder folder;
  return folder;
}

inline const std::string& FuzzGifPath() {
  static const std::string path = CorvidRunFolder().File("none/out.gif");
  return path;
}

inline const std::string& FuzzInputPath(const char* name) {
  static const std::string path = CorvidRunFolder().File(name);
  return path;
}
