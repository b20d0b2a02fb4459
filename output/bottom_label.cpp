/*
 * Builds the footer text printed under a page: a fixed prefix, then either the default layout
 * (file name, date, scale) or the listed fields in order, each followed by a space. The list stays
 * in BottomTextFields between calls; BottomLabelReset empties it, so the next call without fields
 * reads the settings again.
 */
#include "output/bottom_label.h"

#include "drawlib/ini/libr_ini.h"
#include "drawlib/pardata.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/paths.h"
#include "drawlib/util/strings.h"
#include "engine/engine_globals.h"
#include "engine/sim_type_traits.h"
#include "platform/clock.h"
#include "platform/runtime_numbers.h"

std::string BottomTextFields;

namespace {

std::string ScaleText() { return CommaToPoint(Format(Pardata[35].Default, "0.00")); }

}  // namespace

void BottomLabelReset() { BottomTextFields.clear(); }

std::string BottomLabelText(const std::string& fields) {
  const std::string prefix = "VIREO ";
  const std::string fullName = ShowsLoadedSpectrum() ? gFinm : std::string();
  if (!fields.empty()) BottomTextFields = fields;
  if (BottomTextFields == "NotSpecified" || BottomTextFields.empty())
    BottomTextFields = IniGetString("ExportButtons", "DrawingName", "NotSpecified");
  const std::tm now = ClockNow();
  const std::string date = FormatDateTime(now, "mm-dd-yyyy");
  if (BottomTextFields == "NotSpecified")
    return prefix + fullName + " " + date + " Scale: " + ScaleText();

  std::string text = prefix;
  std::string name = fullName;
  std::string rest = BottomTextFields;
  // Unknown fields add nothing; the loop ends once fewer than three characters remain of the list,
  // so a leftover such as a lone "|" is never read as a field.
  do {
    const std::string field = GetToken(rest, "|");
    if (field == "Date") {
      text += date + " ";
    } else if (field == "Filename") {
      std::string folder, file;
      // name keeps only the file part, so a later Filename field shows the same file.
      SplitPath(name, folder, file);
      name = file;
      text += file + " ";
    } else if (field == "Filename and Path") {
      // The full path, also after a "Filename" field.
      text += fullName + " ";
    } else if (field == "Time") {
      text += FormatDateTime(now, "hh:mm:ss") + " ";
    } else if (field == "Print Scale") {
      text += "Scale: " + ScaleText() + " ";
    }
  } while (rest.size() >= 3);
  return text;
}
