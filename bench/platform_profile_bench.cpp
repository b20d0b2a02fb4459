// The INI layer on large files. Reads of a settings file as start-up does (the first read
// parses it, the 43 reads of a start-up and close reuse that); opening or refusing files of
// 16,000,000 bytes as the program meets them: a group of one item with 1.5 million keys, opened
// as the group open reads its 25 items, and a settings file of 1.5 million keys at start-up;
// and the largest settings file that is read, started and saved. Each iteration starts afresh
// (nothing parsed yet); "alloc_MB" is the most memory allocated at once above what was held
// before, "keys" what the read found.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawlib/ini/cls_file_ini.h"
#include "platform/atomic_file.h"
#include "platform/atomic_file_seam.h"
#include "platform/profile.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/ini_text.h"

namespace {

std::string Key(long i) { return IniKeyName(static_cast<std::size_t>(i)); }

// Writes the text as `name` in a folder of its own and lets it settle, as a file is at start-up:
// its times lie seconds in the past.
std::string Settled(const char* name, const std::string& text) {
  std::string folder = (std::filesystem::temp_directory_path() / "kavo-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  const std::string file = folder + "/" + name;
  AtomicWriteSkipSyncForTests(true);
  if (!WriteFileAtomic(file, text)) std::abort();
  ::sleep(2);
  return file;
}

// 16,000,000 bytes: the head, then one section of about 1.5 million keys.
std::string MillionsOfKeys(const char* name, const std::string& head, const std::string& section) {
  std::string text = head + "[" + section + "]\r\n";
  for (long i = 0; text.size() + 20 < 16000000; ++i) text += Key(i) + "=1\r\n";
  text += ";" + std::string(16000000 - text.size() - 3, 'x') + "\r\n";
  return Settled(name, text);
}

// Runs one start of the measured work per iteration and reports the memory it took.
template <typename Work>
void Measure(benchmark::State& state, Work work) {
  long long most = 0;
  double found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    profile::ForgetParsedFiles();
    const long long before = AllocatedBytes();
    AllocationPeakReset();
    state.ResumeTiming();
    found = static_cast<double>(work());
    most = std::max(most, AllocationPeak() - before);
  }
  state.counters["alloc_MB"] = static_cast<double>(most) / 1e6;
  state.counters["keys"] = found;
}

constexpr const char* kItemKeys[] = {
    "Type",    "Name",       "FileName", "SpecVertMult", "SpectType", "VertMult",
    "VertLock", "VertLockHt", "TempK",   "SpecOffset",   "SpecRef",   "SpecMHz",
    "VertScale", "Param",    "ParamIncr", "ScreenParam"};

// The group open: the group's sections are looked at, then each of the 25 items is read.
void BM_OpenA16MBGroupOfOneItem(benchmark::State& state) {
  static const std::string file =
      MillionsOfKeys("big.sim", "[Simulation Group]\r\nTitle=big\r\n", "SaveRestore 0");
  Measure(state, [] {
    clsFileINI group;
    group.IniFilename(file);
    int keys = 0;
    if (profile::Load(file, nullptr, profile::kGroupLimits)) ++keys;
    for (int i = 0; i < 25; ++i) {
      if (!group.BeginBatch()) continue;
      for (const char* key : kItemKeys)
        keys += !group.INIString("SaveRestore " + std::to_string(i), key, "").empty();
      group.AbandonBatch();
    }
    return keys;
  });
}
BENCHMARK(BM_OpenA16MBGroupOfOneItem)->Unit(benchmark::kMillisecond)->Iterations(3);

// Start-up's reads: the refusal is looked at, then the configuration keys and the preferences.
void StartUp(const std::string& file, benchmark::State& state) {
  Measure(state, [&] {
    int keys = profile::TooLarge(file) ? 0 : 1;
    for (int i = 0; i < 43; ++i)
      keys += !profile::GetString(file, "Kavo Config", "Default MHz", "").empty();
    return keys + static_cast<int>(profile::ReadSection(file, "Preferences").size());
  });
}

void BM_StartWithA16MBSettingsFileOfManyKeys(benchmark::State& state) {
  static const std::string file =
      MillionsOfKeys("KAVO71.ini", "[Kavo Config]\r\nDefault MHz=400\r\n", "Preferences");
  StartUp(file, state);
}
BENCHMARK(BM_StartWithA16MBSettingsFileOfManyKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest settings file that is read: 16 MB in as many lines as are read, each section
// as full as is read.
const std::string& LargestSettingsFile() {
  static const std::string file = [] {
    const profile::Limits& limits = profile::kSettingsLimits;
    const std::size_t sections = limits.lines / (limits.keysPerSection + 1);
    const std::size_t lineBytes = limits.bytes / limits.lines;
    std::string text = "[Kavo Config]\r\nDefault MHz=400\r\n";
    for (std::size_t s = 0; s < sections; ++s) {
      text += s == 0 ? "[Preferences]\r\n" : "[S" + std::to_string(s) + "]\r\n";
      for (std::size_t k = 0; k + 1 < limits.keysPerSection; ++k) {
        std::string line = Key(static_cast<long>(k)) + "=";
        text += line + std::string(lineBytes - line.size() - 2, 'v') + "\r\n";
      }
    }
    text.resize(std::min(text.size(), limits.bytes - 2));
    text += "\r\n";
    return Settled("KAVO71.ini", text);
  }();
  return file;
}

void BM_StartWithTheLargestSettingsFileRead(benchmark::State& state) {
  StartUp(LargestSettingsFile(), state);
}
BENCHMARK(BM_StartWithTheLargestSettingsFileRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same start, then one key saved (as each write of the close does).
void BM_StartAndSaveTheLargestSettingsFileRead(benchmark::State& state) {
  const std::string& file = LargestSettingsFile();
  int round = 0;
  Measure(state, [&] {
    benchmark::DoNotOptimize(profile::GetString(file, "Kavo Config", "Default MHz", ""));
    return profile::WriteString(file, "Kavo Config", "Default MHz", std::to_string(++round)) ? 1
                                                                                              : 0;
  });
}
BENCHMARK(BM_StartAndSaveTheLargestSettingsFileRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// A large settings file that is read (50 000 small sections, the most lines read) as
// start-up reads it, once parsed.
void BM_StartUpReadsOfALargeSettingsFile(benchmark::State& state) {
  static const std::string file = [] {
    std::string text;
    for (int i = 0; i + 1 < 50000; ++i) text += "[S" + std::to_string(i) + "]\r\nk=v\r\n";
    text += "[Kavo Config]\r\nDefault MHz=400\r\n";
    return Settled("KAVO71.ini", text);
  }();
  profile::GetString(file, "Kavo Config", "Default MHz", "");
  for (auto _ : state) {
    for (int i = 0; i < 43; ++i)
      benchmark::DoNotOptimize(profile::GetString(file, "Kavo Config", "Default MHz", ""));
  }
}
BENCHMARK(BM_StartUpReadsOfALargeSettingsFile)->Unit(benchmark::kMillisecond);

}  // namespace
