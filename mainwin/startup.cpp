// Start-up and shut-down of the main window: the start-up road, the three settings sections
// the window owns, and the window-wide events.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "documents/file_location.h"
#include "documents/file_startup.h"
#include "documents/spec_record.h"
#include "drawlib/device/world_window.h"
#include "drawlib/drawlib_init.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/pending_events.h"
#include "drawlib/util/paths.h"
#include "engine/engine_globals.h"
#include "mainwin/design_layout.h"
#include "mainwin/disable_ref.h"
#include "mainwin/group_startup.h"
#include "mainwin/kavo_form.h"
#include "mainwin/printer_page.h"
#include "mainwin/twips_int.h"
#include "output/layout_model.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/user_command.h"

namespace {

constexpr const char* kConfigSection = "KavoConfiguration";
constexpr const char* kLastFilesSection = "Kavo LastFiles";
constexpr const char* kLastGroupsSection = "Kavo LastGroups";
constexpr const char* kDefaultGroupName = "default.sim";

// "PrintBoxToggles": a 16-bit integer, else the default 111.
int16_t ReadToggles(const std::string& value) {
  int16_t toggles = 0;
  if (!TryCInt(Val(value), toggles)) return 111;
  return toggles;
}

// A saved item's type text names a type above 0.
bool IsSavedType(const std::string& typeText) {
  const std::string t = Trim(typeText);
  if (t.empty() || t.find_first_not_of("0123456789+-. ") != std::string::npos) return false;
  return Val(t) > 0;
}

// A float setting to write: the text it was read from while it holds the value read from that
// text, else Str of the value.
std::string SettingText(float value, const ConfigNumber& read) {
  if (value == read.value) return read.text;
  // A box taken from a group went through millimetres to 7 digits ("189.8507" for 7632): the
  // hundredth of a unit (a 4000th of a millimetre) is written, not that rounding's noise.
  return Str(std::round(static_cast<double>(value) * 100) / 100);
}

// Tells, in the catch block of the failure, that the start goes on without the group `path`.
void TellStartWithoutGroup(const std::string& path) noexcept {
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      MsgBox("There is not enough memory to open the simulation group [" + path +
                 "], so the program starts without it. Close other programs and open the group "
                 "again from the Sim-Group menu.",
             vbExclamation);
    } catch (...) {
      ReportCommandFailure("opening the simulation group [" + path + "]");
    }
  } catch (...) {
    std::fputs("The last simulation group could not be opened at the start.\n", stderr);
  }
}

}  // namespace

KavoForm::KavoForm(KavoHost& host, PictureBox& picture) : host_(host), pic_(picture) {
  LoadDesignControls(ctl_);
  mFrameToPar.fill(-1);
  mParToFrame.fill(-1);
  mSimTypeGroups = DefaultSimTypeGroups();
  mNoise = [this] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(mNoiseEngine); };
  RegisterPlotDocumentSources(&plotSources_);
}

KavoForm::~KavoForm() { RegisterPlotDocumentSources(nullptr); }

void KavoForm::PlaceWindowAndPicture() {
  const float width = std::max(0.9f * host_.ScreenWidthTwips(), 640.0f);
  const float height = std::max(0.9f * host_.ScreenHeightTwips(), 480.0f);
  host_.MoveForm(0, 0, width, height);
  const Control inc = ctl_.Get(Ctl::fraIncrement);
  const float left = inc.Left;
  // The picture is never smaller than 3000 x 2000 twips, however small the screen.
  const float picWidth = std::max(host_.ScaleWidth() - 100 - left, 3000.0f);
  const float byHeight = static_cast<float>(
      RoundHalfEven(host_.ScaleHeight() - inc.Top - inc.Height - 330));
  const float byWidth = static_cast<float>(RoundHalfEven(0.55 * picWidth));
  const float picHeight = std::max(std::min(byHeight, byWidth), 2000.0f);
  const Control pic = Pic();
  ctl_.SetGeometry(Ctl::picKavo, 0, left, pic.Top, picWidth, picHeight);
  mWantedPicHeight = picHeight;
  LastParFrameFromWidth();
}

void KavoForm::LastParFrameFromWidth() {
  const float frameWidth = ctl_.Get(Ctl::fraPar, 0).Width;
  const double fit = Fix((Pic().Width - ctl_.Get(Ctl::fraIncrement).Width) / frameWidth) - 1;
  mParScrnMax = static_cast<int16_t>(std::clamp(fit, 0.0, 13.0));
}

bool KavoForm::Form_Load(const std::vector<std::string>& commandLine) {
  RedimLineList(kStartLineCapacity);
  int16_t everyPoint = 1;
  SetPointDisplay(everyPoint);
  mSelPar = -1;
  PlaceWindowAndPicture();

  std::string iniName;
  if (FileInitName(iniName, commandLine) == 0) return false;
  DrawLibInit(host_.PictureOutput());
  // The drawing's page table belongs to the drawing documents; page 1 is their start state.

  const Control par0 = ctl_.Get(Ctl::fraPar, 0);
  for (int i = 0; i < kParFrames; ++i) {
    ctl_.SetTop(Ctl::fraPar, i, par0.Top);
    ctl_.SetLeft(Ctl::fraPar, i, par0.Left + static_cast<float>(i) * par0.Width);
  }
  mIncrement = 2.0f;
  mSimTypeGroups = DefaultSimTypeGroups();
  ctl_.SetValue(Ctl::grpInc, 10, true);
  grpInc_Click(10);
  gTraceColors = {PaletteColor(1), PaletteColor(4), PaletteColor(0), PaletteColor(2)};
  mVertMultInc = 1.0f;

  const Control pic = Pic();
  gVertScale = pic.Height;
  ctl_.SetTop(Ctl::Image1, 0, static_cast<float>(RoundHalfEven(0.3 * gVertScale)));
  gBaseLnTwips = TwipsInt16(0.92 * gVertScale - 2 * host_.TwipsPerPixelY());
  gBaseLnSaveTwips = gBaseLnTwips;
  gExpBaseLnTwips = gBaseLnTwips;
  gDiffBaseLnTwips = TwipsInt16(0.3 * gVertScale);
  gSpectHz = 300;
  VertLockHt = 0.72f * gBaseLnTwips;
  PicCalcScaling();
  gRedrawFlags = kRedrawCalc;

  InitKavo();
  OpenStartupGroup();

  PlaceGrip();
  ctl_.SetVisible(Ctl::grp1, 0, true);
  host_.ShowForm();
  HelpSetup(0);
  DoEvents();
  SetTypeButton(gSimType, true);
  ctl_.SetVisible(Ctl::mnuImportPeakPick, 0, FileTestFlag() != 0);
  mLoaded = true;
  return true;
}

void KavoForm::InitKavo() {
  // The box sizes and the frequency the layout dialog allows; anything else is replaced by the
  // default, and the close says so.
  constexpr double low = kBoxMinMM * kWorldUnitsPerMM, high = kBoxMaxMM * kWorldUnitsPerMM;
  const std::string boxRange = Trim(Str(static_cast<float>(low))) + " to " +
                               Trim(Str(static_cast<float>(high))) + " (" +
                               Trim(Str(kBoxMinMM)) + " to " + Trim(Str(kBoxMaxMM)) + " mm)";
  const ConfigNumberRule widthRule{"PrintBoxWidth", low, high, boxRange};
  const ConfigNumberRule heightRule{"PrintBoxHeight", low, high, boxRange};
  const ConfigNumberRule mhzRule{"Default MHz", kMHzMin, kMHzMax,
                                 Trim(Str(kMHzMin)) + " to " + Trim(Str(kMHzMax)) + " MHz"};
  mSettingsReplaced.clear();
  // Something that is no file where the settings file belongs is said once, here: nothing can
  // be read from it or written to it, and the close says nothing more about it.
  if (const std::string why = profile::NotAFileReason(IniRegFile); !why.empty()) {
    MsgBox("The settings file " + IniRegFile + " " + why +
               ", so the settings cannot be read or kept: the program starts with its default "
               "settings, and the lists of recent spectra and groups, the print box size and the "
               "other options of this session will not be saved when it closes.",
           vbExclamation);
    mSettingsWarned = true;
  }
  const Control pic = Pic();
  const double width = std::clamp(PrinterPaperWidthWorld() - 804, low, high);
  const double height = PrintBoxHeightForPicture(pic.Width, pic.Height);
  mBoxWidthRead = ReadConfigNumber(
      widthRule, IniGetString(kConfigSection, "PrintBoxWidth", Str(static_cast<float>(width))),
      width, mSettingsReplaced);
  gPrintBoxWidth = mBoxWidthRead.value;
  mBoxHeightRead = ReadConfigNumber(
      heightRule, IniGetString(kConfigSection, "PrintBoxHeight", Str(static_cast<float>(height))),
      height, mSettingsReplaced);
  gPrintBoxHeight = mBoxHeightRead.value;
  gPrintBoxToggles = ReadToggles(IniGetString(kConfigSection, "PrintBoxToggles", Str(111)));
  gDisableRef = ReadDisableRef(IniGetString(kConfigSection, "DisableRef", "-1")) ? -1 : 0;
  ctl_.SetValue(Ctl::mnuPref, 5, gDisableRef != 0);
  gSpec.MHz = ReadConfigNumber(mhzRule, IniGetString(kConfigSection, "Default MHz", "200"), 200,
                               mSettingsReplaced)
                  .value;
  GroupsAtStartup().GroupINItoMenu();
  ReadRecentLists();
}

void KavoForm::ReadRecentLists() {
  IniEntryTable files;
  const int fileCount = IniReadSection(kLastFilesSection, files);
  if (fileCount > 0) {
    ctl_.SetVisible(Ctl::mnufListSep, 0, true);
    DoEvents();
    for (int i = 1; i <= 9 && i <= fileCount; ++i) {
      const std::string& path = files[1][static_cast<size_t>(i - 1)];
      ctl_.SetCaption(Ctl::mnufList, i, path);
      ctl_.SetVisible(Ctl::mnufList, i, !path.empty());
    }
  }
  IniEntryTable groups;
  const int groupCount = IniReadSection(kLastGroupsSection, groups);
  if (groupCount == 0) {
    ctl_.SetCaption(Ctl::mnuGroupList, 1, JoinPath(SettingsFolder(), kDefaultGroupName));
    ctl_.SetVisible(Ctl::mnuGroupList, 1, false);
    return;
  }
  for (int i = 1; i <= 9 && i <= groupCount; ++i) {
    const std::string& path = groups[1][static_cast<size_t>(i - 1)];
    ctl_.SetCaption(Ctl::mnuGroupList, i, path);
    ctl_.SetVisible(Ctl::mnuGroupList, i, !path.empty());
  }
}

void KavoForm::OpenStartupGroup() {
  std::string candidate = ctl_.Get(Ctl::mnuGroupList, 1).Caption;
  if (!IsPlainFile(candidate)) {
    candidate = JoinPath(SettingsFolder(), kDefaultGroupName);
    if (!IsPlainFile(candidate)) candidate.clear();
  }
  if (candidate.empty()) {
    StartDefaultGroup(true);
    return;
  }
  GroupStartup& groups = GroupsAtStartup();
  try {
    for (int16_t n = 0; n <= 24; ++n) {
      std::string typeText;
      groups.SimItemRestore(candidate, n, typeText);
      if (IsSavedType(typeText)) {
        bool ok = false;
        groups.GroupSwitch(candidate, n, ok);
        groups.RebuildGroupListMenu(candidate);
        if (ok) mGroupFile = candidate;
        return;
      }
    }
  } catch (...) {
    // Memory ran out while the group was read: since the last group is opened at every start,
    // ending here would end every start while memory stays short. It is said once, and the
    // program starts without the group (it stays first in the recent list for the next start).
    groups.GroupForget();
    mGroupFile.clear();
    TellStartWithoutGroup(candidate);
  }
  // A group without a saved simulation is not opened; the window still needs a type.
  StartDefaultGroup(false);
}

void KavoForm::StartDefaultGroup(bool writeFile) {
  gSimType = 2;
  LoadTypeDefaultsFor(2);
  ctl_.SetValue(Ctl::optGroup, 0, true);
  optGroup_Click(0);
  if (!writeFile) return;
  // The groups give the new group its title and start date.
  // A group file that could not be written (the user was told) is not taken as open.
  const std::string path = JoinPath(SettingsFolder(), kDefaultGroupName);
  if (!GroupsAtStartup().GroupCreateNew(path)) return;
  mGroupFile = path;
  GroupsAtStartup().IniSaveCalcD(0, " AB");
}

void KavoForm::QuitKavo(int16_t& /*cancel*/) {
  // Before the settings file is registered there is nothing to write.
  if (mLoaded) {
    std::vector<std::string> files, groups(1);
    for (int i = 0; i < kRecentFiles; ++i) files.push_back(ctl_.Get(Ctl::mnufList, i).Caption);
    for (int i = 1; i < kRecentGroups; ++i)
      groups.push_back(ctl_.Get(Ctl::mnuGroupList, i).Caption);
    // The writes stop at the first that fails: the others would fail the same way.
    const std::string width = SettingText(gPrintBoxWidth, mBoxWidthRead);
    const std::string height = SettingText(gPrintBoxHeight, mBoxHeightRead);
    const bool saved =
        IniPutString(kConfigSection, "PrintBoxWidth", width) != 0 &&
        IniPutString(kConfigSection, "PrintBoxHeight", height) != 0 &&
        IniPutString(kConfigSection, "PrintBoxToggles", Str(gPrintBoxToggles)) != 0 &&
        IniPutString(kConfigSection, "Default MHz", Str(gSpec.MHz)) != 0 &&
        IniPutString(kConfigSection, "DisableRef",
                     Str(static_cast<int16_t>(gDisableRef ? -1 : 0))) != 0 &&
        CtrlMenuToINI(files, kLastFilesSection) && CtrlMenuToINI(groups, kLastGroupsSection);
    // Each said once, though the window's closing passes here twice.
    if (!mSettingsReplaced.empty()) {
      MsgBox(ReplacedSettingsText(IniRegFile, mSettingsReplaced, saved), vbExclamation);
      mSettingsReplaced.clear();
    }
    if (!saved && !mSettingsWarned) {
      mSettingsWarned = true;
      MsgBox("The settings (the lists of recent spectra and groups, the print box size and the "
             "other options) could not be saved in the file " + IniRegFile + ": " +
                 IniWriteError + "\r\nThe next start will use the settings saved before.",
             vbExclamation);
    }
  }
  HelpQuit();
}

void KavoForm::Form_KeyUp(int16_t keyCode, int16_t /*shift*/) {
  if (keyCode == 112) host_.PopupMenu(Ctl::mnuHelp);
}

void KavoForm::Form_Paint() { FreqReadoutUpdate(); }

void KavoForm::Form_Resize() {
  FreqReadoutUpdate();
  LastParFrameFromWidth();
  if (mCalcHasRun && !host_.Minimized()) PicCalcScaling();
}

void KavoForm::Form_QueryUnload(int16_t& cancel, int16_t /*unloadMode*/) {
  QuitKavo(cancel);
  host_.UnloadAll();
}

void KavoForm::Form_Unload(int16_t& cancel) {
  QuitKavo(cancel);
  if (cancel) return;
  host_.UnloadAll();
}

void KavoForm::mnuExit_Click() { host_.CloseForm(); }
