// Printing and export for the main window's tests: records every call instead of printing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/output_services.h"

// Stands in as the registered output services: it registers itself on construction and registers
// nullptr when destroyed. Copying is deleted, so no copy can clear the registration early. Each
// override appends its arguments to a public vector or counter for the test to inspect.
class RecordingOutputServices : public OutputServices {
 public:
  struct Render {
    OutputRegion region;
    int16_t firstStep, lastStep, blackOnWhite;
    ExportFlags flags;
  };
  std::vector<std::string> exportSpecs;
  std::vector<Render> renders;
  std::vector<std::string> dialogSettings;
  std::string dialogAnswer;  // "" as when cancelled
  int previews = 0;

  // The registration lasts exactly as long as this object.
  RecordingOutputServices() { RegisterOutputServices(this); }
  ~RecordingOutputServices() override { RegisterOutputServices(nullptr); }
  RecordingOutputServices(const RecordingOutputServices&) = delete;
  RecordingOutputServices& operator=(const RecordingOutputServices&) = delete;

  void ExportBySpec(const std::string& exportSpec) override { exportSpecs.push_back(exportSpec); }
  void RenderOutput(const OutputRegion& region, int16_t firstStep, int16_t lastStep,
                    int16_t blackOnWhite, ExportFlags flags) override {
    renders.push_back({region, firstStep, lastStep, blackOnWhite, flags});
  }
  void PrintWithPreview() override { ++previews; }
  // Records the settings it was given and answers with whatever the test put in dialogAnswer.
  std::string ExportDialog(const std::string& settings) override {
    dialogSettings.push_back(settings);
    return dialogAnswer;
  }
};
