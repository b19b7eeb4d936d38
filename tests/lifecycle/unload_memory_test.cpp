// A host that loads the plug-in, reports a contest's worth of QSOs, asks for the result and
// frees the library, round after round: the library's memory goes with it. The heap is as big
// after the eighth round as after the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#endif

#include "plugin/qvt_exports.h"
#include "plugin_library.h"
#include "test_support.h"

namespace qvt {
namespace {

// The bytes the process's heaps hand out at this moment (blocks in use, not the heaps' reserve).
std::int64_t HeapBytesInUse() {
#if defined(_WIN32)
  std::vector<HANDLE> heaps(64);
  DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  if (count > heaps.size()) {
    heaps.resize(count);
    count = GetProcessHeaps(count, heaps.data());
  }
  std::int64_t total = 0;
  for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return total;
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

constexpr int kRounds = 8;
constexpr int kQsosPerRound = 20000;

struct Band {
  const char* name;
  unsigned frequencyHz;
};
constexpr Band kBands[] = {{"80m", 3580000},   {"40m", 7040000}, {"20m", 14080000},
                           {"15m", 21080000}, {"10m", 28080000}};
constexpr const char* kCountries[] = {"DL", "K", "VE", "JA", "VK", "UA", "G", "F", "I", "EA"};

// One round as a host runs it: load, reset, every QSO, the result, free. The QSOs the library
// accepted; -1 when it did not load, lacks an entry point or gave no result.
int RunRound() {
  testing::PluginLibrary lib;
  if (!lib.Loaded()) return -1;
  auto reset = lib.Get<abi::ResetStatsFn>("ResetStats0");
  auto add = lib.Get<abi::AddDataFn>("AddData0");
  auto result = lib.Get<abi::GetResultFn>("GetResult0");
  if (reset == nullptr || add == nullptr || result == nullptr) return -1;

  abi::HostDateTime start{44268.5, 0};
  abi::HostDateTime end{44269.5, 0};
  reset("", 0, "QQ1A", &start, &end, "", "", "", "", "", "", "", "", "", "DL", 0, 0,
        0, 0.0, 0.0, "", "", "");
  int accepted = 0;
  for (int i = 0; i < kQsosPerRound; ++i) {
    // A different call for every QSO, so that every QSO is a new entry in the state's tables.
    std::string call = "Q";
    call += static_cast<char>('A' + i / 10 % 26);
    call += static_cast<char>('0' + i % 10);
    for (int rest = i / 260; rest > 0 || call.size() < 6; rest /= 26) {
      call += static_cast<char>('A' + rest % 26);
    }
    const std::string prefix = call.substr(0, 3);
    const std::string number = std::to_string(i + 1);
    const Band& band = kBands[i % 5];
    abi::HostDateTime time{44268.5 + 0.9 * i / kQsosPerRound, 0};
    accepted += add("QQ1A", call.c_str(), &time, &time, &time, &time, 0, band.frequencyHz,
                    "RTTY", "599", "599", "001", number.c_str(), "", "", "", "", "", "", "", "",
                    prefix.c_str(), kCountries[i % 10], 0, 0, 0, 0.0, 0.0, "", "", "",
                    band.name, "");
  }
  int unused = 0;
  const char* text = result(&unused);
  return text != nullptr && text[0] != '\0' ? accepted : -1;
}

// Works in a folder until the end of the scope.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST(Unload, TheLibrarysMemoryComesBackWhenTheHostFreesIt) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator is not the one the heap figures read; its leak check at exit
  // finds state the library left behind instead.
  GTEST_SKIP() << "heap figures are not those of the sanitizer's allocator";
#endif
  // The plug-in writes its files in the working folder.
  testing::TempFolder dir;
  const WorkingFolder in(dir.Path());
  // A host version that keeps the setup window hidden: no window holds the library.
  dir.Write("Kelvo2.ini", "Kelvo=2.18\r\n");

  std::vector<std::int64_t> after;
  const std::int64_t before = HeapBytesInUse();
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_EQ(RunRound(), kQsosPerRound) << "round " << round + 1;
    ASSERT_FALSE(testing::PluginLibrary::Mapped()) << "the library is still mapped";
    after.push_back(HeapBytesInUse());
    const std::int64_t grew = after.back() - (round == 0 ? before : after[after.size() - 2]);
    std::printf("round %d: heap in use %+lld bytes since the start, %+lld this round\n", round + 1,
                static_cast<long long>(after.back() - before), static_cast<long long>(grew));
  }
  // The first round may keep what the runtime sets up once; from then on nothing stays. One
  // round of the library that kept its state left about 8 MB.
  constexpr std::int64_t kBound = 512 * 1024;
  EXPECT_LT(after.back() - after.front(), kBound)
      << "the heap grew by " << (after.back() - after.front()) / 1024 << " kB over "
      << kRounds - 1 << " rounds after the first";
}

}  // namespace
}  // namespace qvt
