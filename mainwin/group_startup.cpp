/*
 * Hands out the registered group start-up implementation or, while none is registered, one that
 * reads nothing, finds no saved item, fails every switch and reports a new group as created.
 */
#include "mainwin/group_startup.h"

namespace {

class NoGroups final : public GroupStartup {
 public:
  void GroupINItoMenu() override {}
  void SimItemRestore(const std::string&, int16_t, std::string& typeText) override {
    typeText.clear();
  }
  void GroupSwitch(const std::string&, int16_t, bool& ok) override { ok = false; }
  void RebuildGroupListMenu(const std::string&) override {}
  bool GroupCreateNew(const std::string&) override { return true; }
  void IniSaveCalcD(int16_t, const std::string&) override {}
};

NoGroups gNoGroups;
GroupStartup* gGroups = nullptr;

}  // namespace

void RegisterGroupStartup(GroupStartup* groups) { gGroups = groups; }

// Registering nullptr brings the empty implementation back.
GroupStartup& GroupsAtStartup() { return gGroups ? *gGroups : gNoGroups; }
