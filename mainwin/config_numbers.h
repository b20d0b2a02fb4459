// Numbers of the settings section "KavoConfiguration" held to what the dialogs allow. A value
// that is not a number, not finite or outside its range is replaced by the default when read,
// and a note says which key held what; the notes are told once when the settings are written
// at close, so that nonsense in the file neither breaks the output nor spreads into groups.
#pragma once

#include <string>
#include <vector>

struct ConfigNumberRule {
  const char* key;
  double low, high;   // the allowed values
  std::string range;  // how the note names them: "804 to 40200 (20 to 1000 mm)"
};

// A number as read: the text it came from (written back while the value stays) and its value.
struct ConfigNumber {
  std::string text;
  float value = 0;
};

// The number in text, or fallback (itself held to the rule's range) with a note in notes when
// text does not give an allowed value.
ConfigNumber ReadConfigNumber(const ConfigNumberRule& rule, const std::string& text,
                              double fallback, std::vector<std::string>& notes);

// The message that tells the notes: the settings file, then one line per replaced value.
std::string ReplacedSettingsText(const std::string& settingsFile,
                                 const std::vector<std::string>& notes, bool saved);
