/*
 * Checks number settings against their rules and collects one note per replaced value. The notes
 * are then joined into a single message.
 */
#include "mainwin/config_numbers.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

ConfigNumber ReadConfigNumber(const ConfigNumberRule& rule, const std::string& text,
                              double fallback, std::vector<std::string>& notes) {
  const double v = Val(text);
  // A finite value inside [low, high] keeps its original text. With low 804, high 40200 and
  // "90000", the fallback clamped to that range is used instead, and a note names the key and
  // text.
  if (std::isfinite(v) && v >= rule.low && v <= rule.high)
    return {text, static_cast<float>(v)};
  const float value = static_cast<float>(std::clamp(fallback, rule.low, rule.high));
  notes.push_back(std::string(rule.key) + "=" + Trim(text) + " is not a number from " +
                  rule.range + "; the default " + Trim(Str(value)) + " is used.");
  return {Str(value), value};
}

std::string ReplacedSettingsText(const std::string& settingsFile,
                                 const std::vector<std::string>& notes, bool saved) {
  std::string text = "The settings file " + settingsFile +
                     " held values that the program cannot use; they were replaced by their "
                     "defaults" + (saved ? ", which are saved now:" : ":");
  // Each note goes on its own CRLF line after the opening sentence.
  for (const std::string& note : notes) text += "\r\n" + note;
  return text;
}
