/*
 * Holds the open group's item table and header globals, with the rules that read an item's text
 * fields. ItemTypeOf parses the Type text, and ItemInUse and GroupOfItemType build on it.
 * TypeLastPar reads the catalogue record, or sets up a local record when the catalogue's own has
 * no parameter count yet. GroupsReset empties the table and header, while ClearSimItems refills
 * the table with kGroupItems default slots.
 */
#include "groups/sim_item.h"

#include "drawlib/util/numbers.h"
#include "engine/sim_catalogue.h"
#include "groups/group_file.h"
#include "mainwin/type_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

std::vector<SimItem> gSimItems;
std::string gGroupTitle;
std::string gGroupDateStarted;
int16_t gCurrentSimItem = 0;

// A negative index leaves the table as it is. resize only ever grows it here, so existing items
// are kept and each new slot gets the default Type "-1".
void GrowSimItems(int16_t index) {
  if (index < 0) return;
  const auto wanted = static_cast<size_t>(index) + 1;
  if (gSimItems.size() < wanted) gSimItems.resize(wanted);
}

void ClearSimItems() { gSimItems.assign(kGroupItems, SimItem{}); }

// "-1" is matched before the digit check, which its minus sign would fail. Otherwise only one or
// two digits pass, so " 7 " gives 7, while "123", "+5" or "" give false and leave type untouched.
// Values at or past kSimTypeCount are refused too.
bool ItemTypeOf(const std::string& typeText, int16_t& type) {
  const std::string t = Trim(typeText);
  if (t == "-1") {
    type = -1;
    return true;
  }
  if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(t);
  if (value >= kSimTypeCount) return false;
  type = static_cast<int16_t>(value);
  return true;
}

// A value below -1 is taken as Celsius and shifted by kKelvinOffset, so "-20" becomes -20 +
// kKelvinOffset. Anything still under 10 after that gives 0.
float ItemKelvin(const SimItem& item) {
  float t = ValPoint(item.TempK);
  if (t < -1) t += static_cast<float>(kKelvinOffset);
  return t >= 10 ? t : 0;
}

bool ItemInUse(const SimItem& item) {
  int16_t type = -1;
  return ItemTypeOf(item.Type, type) && type >= 0;
}

// A catalogue record whose LastPar is 0 or less is not used. A local record is set up for the type
// instead, and the shared gSimTypes entry is left unchanged.
int16_t TypeLastPar(int16_t type) {
  if (!IsCatalogueType(type)) return 0;
  SimTypeRec& rec = gSimTypes[static_cast<size_t>(type)];
  if (rec.LastPar > 0) return rec.LastPar;
  SimTypeRec scratch;
  SimTypeSetup(scratch, type);
  return scratch.LastPar;
}

// Each group text is a comma-separated list of type codes, walked piece by piece with each piece
// trimmed. The first group naming the code gives its index as text, so code "3" in group 1's "2,
// 3" gives "1".
std::string GroupOfItemType(const std::string& typeText) {
  int16_t type = -1;
  if (!ItemTypeOf(typeText, type) || type < 0) return "-1";
  const std::string code = Trim(Str(type));
  const SimTypeGroupTexts groups = DefaultSimTypeGroups();
  for (size_t g = 0; g < groups.size(); ++g) {
    std::string rest = groups[g];
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      if (Trim(rest.substr(0, comma)) == code) return Trim(Str(static_cast<int16_t>(g)));
      // With no comma left, the rest was the last code, so rest is emptied to end the loop.
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
  }
  return "-1";
}

void GroupsReset() {
  gSimItems.clear();
  gGroupTitle.clear();
  gGroupDateStarted.clear();
  ForgetGroupHeader();
  gCurrentSimItem = 0;
}

// Compares each field written to the group file; PrivateTag, PageCheck and Page are left out.
bool SameSavedValues(const SimItem& a, const SimItem& b) {
  return a.Name == b.Name && a.ScreenParam == b.ScreenParam && a.FileName == b.FileName &&
         a.Type == b.Type && a.Group == b.Group && a.SpectType == b.SpectType &&
         a.TempK == b.TempK && a.SpecRef == b.SpecRef && a.SpecMHz == b.SpecMHz &&
         a.VertMult == b.VertMult && a.VertLock == b.VertLock && a.VertLockHt == b.VertLockHt &&
         a.SpecOffset == b.SpecOffset && a.SpecVertMult == b.SpecVertMult &&
         a.VertScale == b.VertScale &&
         a.Param == b.Param && a.ParamIncr == b.ParamIncr;
}
