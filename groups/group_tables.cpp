#include "groups/group_tables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "documents/clip_transfer.h"
#include "drawlib/steps/packed_drawing.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/strings.h"
#include "engine/engine_globals.h"
#include "engine/sim_catalogue.h"
#include "engine/sim_type_traits.h"
#include "platform/clipboard.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

constexpr float kMinRate = 1e-7f;
constexpr const char* kDeltaG = "^DG~^#";

std::string Fixed(double v, const char* pattern) { return CommaToPoint(Format(v, pattern)); }

// A rate to three decimals, or with an exponent ("1.50E-04") when those decimals would show a
// rate above 0 as 0.000.
std::string RateText(float rate) {
  const std::string text = Fixed(rate, "0.000");
  return rate != 0 && ValPoint(text) == 0 ? Fixed(rate, "0.00E+00") : text;
}

std::string FreeEnergy(float t, float rate) {
  if (!(t > 0 && rate > kMinRate)) return "";
  const double g = EyringFreeEnergy(t, rate);
  return Fixed(std::isfinite(g) ? g : 0.0, "0.00");
}

struct Row {
  std::string label, cell;
};

// The rate rows of one item.
std::vector<Row> RateRows(const SimItem& item, const SimTypeRec& rec, float& rate) {
  std::vector<Row> rows;
  const float t = ItemKelvin(item);
  const int16_t last = rec.LastPar;
  float k = 0;
  for (int16_t j = 0; j <= last; ++j)
    if (Trim(rec.Par[static_cast<size_t>(j)].Name) == "k")
      k = ValPoint(item.Param[static_cast<size_t>(j)]);
  for (int16_t j = 0; j <= last; ++j) {
    const std::string name = Trim(rec.Par[static_cast<size_t>(j)].Name);
    if (!IsRateName(name)) continue;
    const std::string& v = item.Param[static_cast<size_t>(j)];
    if (name == "kab+kba") {
      const float sum = ValPoint(v);
      const float pa = static_cast<float>(Val(item.Param[4]));
      const bool split = pa > 0 && pa < 100;
      const float kab = split ? sum / (pa / (100 - pa) + 1) : 0;
      const float kba = split ? sum / ((100 - pa) / pa + 1) : 0;
      rows.push_back({name, v});
      rows.push_back({"%a", Fixed(pa, "0.00")});
      rows.push_back({"kab", split ? RateText(kab) : ""});
      rows.push_back({std::string(kDeltaG) + "(ab)", split ? FreeEnergy(t, kab) : ""});
      rows.push_back({"kba", split ? RateText(kba) : ""});
      rows.push_back({std::string(kDeltaG) + "(ba)", split ? FreeEnergy(t, kba) : ""});
      continue;
    }
    rows.push_back({name, v});
    if (name.size() >= 2 && name.substr(name.size() - 2) == "/k") {
      rate = ValPoint(v) * k;
      rows.push_back({name.substr(0, name.size() - 2), RateText(rate)});
    } else {
      rate = ValPoint(v);  // "k" itself, or a rate of its own
    }
    rows.push_back({kDeltaG, FreeEnergy(t, rate)});
  }
  return rows;
}

// An item's data rows (its parameters) or rate rows; an item of a type without exchange has none
// of the latter.
std::vector<Row> ItemRows(const SimItem& item, int16_t type, const SimTypeRec& rec, bool rates,
                          float& rate) {
  if (rates) return IsExchangeType(type) ? RateRows(item, rec, rate) : std::vector<Row>{};
  std::vector<Row> rows;
  for (int16_t j = 0; j <= rec.LastPar; ++j)
    rows.push_back(
        {Trim(rec.Par[static_cast<size_t>(j)].Name), item.Param[static_cast<size_t>(j)]});
  return rows;
}

// The record of a type; one the program has not filled yet is set up in a copy, so the table
// leaves the program's records as they are.
SimTypeRec TypeRecord(int16_t type) {
  const SimTypeRec& rec = gSimTypes[static_cast<size_t>(type)];
  if (rec.LastPar > 0) return rec;
  SimTypeRec scratch;
  SimTypeSetup(scratch, type);
  return scratch;
}

std::string TypeName(const SimTypeRec& rec, int16_t type) {
  const std::string caption = Trim(rec.Caption);
  return caption.empty() ? "Type " + Trim(Str(type)) : caption;
}

}  // namespace

GroupTable BuildGroupTable(const std::vector<SimItem>& items, bool rates) {
  GroupTable table = {{"Title:"}, {"SimNum:"}, {"Filename:"}, {"Temp K:"}, {"Temp C:"}};
  std::vector<std::pair<const SimItem*, int16_t>> used;  // the item and its type, per column
  std::vector<int16_t> types;                            // in order of first use
  for (size_t i = 0; i < items.size() && i < kGroupItems; ++i) {
    const SimItem& item = items[i];
    int16_t type = -1;
    if (!ItemTypeOf(item.Type, type) || type < 0) continue;
    used.emplace_back(&item, type);
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    const float t = ItemKelvin(item);
    table[0].push_back(item.Name);
    table[1].push_back(Trim(Str(static_cast<int16_t>(i + 1))));
    table[2].push_back(item.FileName);
    // Kelvin, whatever unit the item's text is in, written as the Celsius row is.
    table[3].push_back(t > 0 ? Fixed(t, "0.00") : "");
    table[4].push_back(t > 0 ? Fixed(t - static_cast<float>(kKelvinOffset), "0.00") : "");
  }
  // One block of rows per type: an item fills only its own type's rows, so no value stands
  // beside another type's parameter name. Several types: each block opens with the type's name.
  const size_t width = used.size() + 1;
  float rate = 0;
  for (int16_t type : types) {
    const SimTypeRec rec = TypeRecord(type);
    GroupTable block;
    for (size_t c = 0; c < used.size(); ++c) {
      if (used[c].second != type) continue;
      const std::vector<Row> rows = ItemRows(*used[c].first, type, rec, rates, rate);
      if (block.size() < rows.size()) block.resize(rows.size(), std::vector<std::string>(width));
      for (size_t r = 0; r < rows.size(); ++r) {
        block[r][0] = rows[r].label;
        block[r][c + 1] = rows[r].cell;
      }
    }
    if (block.empty()) continue;
    if (types.size() > 1) {
      table.emplace_back(width);
      table.back()[0] = TypeName(rec, type);
    }
    table.insert(table.end(), block.begin(), block.end());
  }
  return table;
}

std::string GroupTableText(const GroupTable& table) {
  std::string text;
  for (size_t r = 1; r < table.size(); ++r) {
    for (const std::string& cell : table[r]) text += cell + "\t";
    text += "\r\n";
  }
  return text;
}

void CopyGroupTable(const GroupTable& table) {
  size_t cells = 0;
  for (const auto& line : table) cells += line.size();
  ClipboardBatch batch;
  ClipboardAddText(GroupTableText(table));
  if (cells > static_cast<size_t>(kStepListUBound)) {
    batch.End();
    MsgBox("The table is too large for a drawing: only its text was copied.");
    return;
  }
  StepCount = 0;
  for (size_t r = 0; r < table.size(); ++r) {
    for (size_t c = 0; c < table[r].size(); ++c) {
      const auto s = static_cast<size_t>(++StepCount);
      StepList.ClearStep(static_cast<int>(s));
      StepList.X[s] = -4000 + 804.0f * static_cast<float>(c + 1);
      StepList.Y[s] = 4000 - 241.2f * static_cast<float>(r);
      StepList.StepType[s] = kStepLabel;
      const std::string& cell = table[r][c];
      // Names and titles (a file's name among them) print as they are, not as markup.
      StepList.Text[s] = cell.empty() ? ""
                                      : (r == 0 ? "F  H = 2 D = 45 > " : "F  H = 2 > ") +
                                            MarkupEscape(cell);
    }
  }
  int16_t flags = kPackLong;
  ClipDataSetVariant(StepData(PackZEFByte(1, StepCount, StepList, flags)), 34);
}
