// The plug-in as the host sees it: loaded as a library, every entry point found by name and
// called with the host's argument lists, null pointers included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "plugin/qvt_exports.h"
#include "plugin_library.h"
#include "test_support.h"

namespace qvt {
namespace {

using abi::HostDateTime;
using testing::PluginLibrary;

using NamePair = abi::ExportName;
constexpr const auto& kExports = abi::kExportNames;

#if defined(_WIN32)
// Decorated names are looked up only on Windows; elsewhere each entry point is expected under its
// plain name alone.
constexpr bool kDecorated = true;
#else
constexpr bool kDecorated = false;
#endif

// Runs each test in a fresh working folder: the plug-in writes its files there.
class Exports : public ::testing::Test {
 protected:
  // The old working folder is saved before switching, so TearDown can go back to it; Kelvo2.ini is
  // written after the switch, so it lands in the fresh folder that the plug-in reads.
  void SetUp() override {
    ASSERT_TRUE(lib.Loaded());
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // A host version that keeps the setup window hidden: these tests are about the entry
    // points. A host that exits while the setup window's thread is still starting is the
    // scenario host-exits-while-setup-starts, run by the stand-in host as the host runs.
    std::ofstream("Kelvo2.ini", std::ios::binary) << "Kelvo=2.18\r\n";
  }
  void TearDown() override { std::filesystem::current_path(previous); }

  std::string Name(const NamePair& pair, bool decorated) const {
    return decorated ? pair.decorated : pair.plain;
  }

  // Only the own call, the two contest dates and the country vary; every other text is empty and
  // every number zero, so each test names only what it checks.
  int Reset(abi::ResetStatsFn fn, const char* call, HostDateTime* start, HostDateTime* end,
            const char* country) {
    return fn("", 0, call, start, end, "", "", "", "", "", "", "", "", "", country, 0, 0, 0, 0.0,
              0.0, "", "", "");
  }
  // The same time goes into all four date-time slots. The frequency is given in Hz (14080000), and
  // the exchange sent is "001", which the exchange check below accepts.
  int Add(abi::AddDataFn fn, const char* call, HostDateTime* t, const char* band) {
    return fn("ZZ9ZZ", call, t, t, t, t, 0, 14080000, "RTTY", "599", "599", "001", "002", "", "",
              "", "", "", "", "", "", "QQ1", "DL", 0, 0, 0, 0.0, 0.0, "", "", "", band, "");
  }

  PluginLibrary lib;
  testing::TempFolder dir;
  std::filesystem::path previous;
};

TEST_F(Exports, EveryEntryPointIsFoundUnderItsNames) {
  for (const auto& pair : kExports) {
    EXPECT_NE(lib.Find(pair.plain), nullptr) << pair.plain;
      if (kDecorated) {
      EXPECT_NE(lib.Find(pair.decorated), nullptr) << pair.decorated;
    }
  }
  if (kDecorated) {
    // One body behind the four names of the set and exchange counts.
    EXPECT_EQ(lib.Find("GetNumberOfSets"), lib.Find("GetExchgCount0"));
    // Comparing the found addresses, not the results of calls, shows that the decorated set-count
    // name and the exchange-count name lead to one function body.
    EXPECT_EQ(lib.Find("?GetNumberOfSets@@YAHXZ"), lib.Find("GetExchgCount0"));
    EXPECT_EQ(lib.Find("?StatsGetExchgCount0@@YAHPBD00@Z"), lib.Find("GetExchgCount0"));
  }
}

TEST_F(Exports, BothNamesReachTheSameBehaviour) {
  for (bool decorated : {false, true}) {
    // The decorated pass is skipped where no decorated names exist, so the plain names are checked
    // on every platform.
    if (decorated && !kDecorated) continue;
    SCOPED_TRACE(decorated ? "decorated" : "plain");
    auto name = [&](int i) { return Name(kExports[i], decorated); };
    // kExports is reached by position (0 add, 1 remove, 2 reset, 3 check, 4 exchange, 5 exchange
    // count, 6 sets, 7 result, 8 set name), so the order of abi::kExportNames must keep these
    // positions.
    auto reset = lib.Get<abi::ResetStatsFn>(name(2));
    auto add = lib.Get<abi::AddDataFn>(name(0));
    auto remove = lib.Get<abi::RemoveDataFn>(name(1));
    auto check = lib.Get<abi::CheckCallFn>(name(3));
    auto exchange = lib.Get<abi::IsValidExchgFn>(name(4));
    auto exchCount = lib.Get<abi::GetExchgCountFn>(name(5));
    auto sets = lib.Get<abi::GetNumberOfSetsFn>(name(6));
    auto result = lib.Get<abi::GetResultFn>(name(7));
    auto setName = lib.Get<abi::GetSetNameFn>(name(8));
    ASSERT_TRUE(reset && add && remove && check && exchange && exchCount && sets && result && setName);

    // The contest end's day names the bad-QSO file read at the end of this loop; each pass's reset
    // writes that file afresh.
    HostDateTime start{44268.0, 0};
    HostDateTime end{44269.0, 0};
    HostDateTime t{44269.4, 0};
    EXPECT_EQ(Reset(reset, "ZZ9ZZ", &start, &end, "DL"), 1);
    EXPECT_EQ(Add(add, "QQ1A", &t, "20m"), 1);
    // The 160m QSO is rejected, so it is not stored, but it leaves a line in the bad-QSO file.
    EXPECT_EQ(Add(add, "QQ1A", &t, "160m"), 0);
    // Both buffers start as "keep", so any write by check into the first one would show.
    char b1[64] = "keep";
    char b2[64] = "keep";
    EXPECT_EQ(check("QQ1A", 0, 0, "RTTY", "", "", "", "", "", "", "", "", "QQ1", "", 0, 0, 0, 0.0,
                    0.0, "", "", "", "", "", "20m", "20m", b1, b2),
              0);
    EXPECT_STREQ(b1, "keep");
    EXPECT_EQ(exchange("001", "", "", "", 0, 0, 0), 1);
    EXPECT_EQ(exchange("599", "", "", "", 0, 0, 0), 0);
    EXPECT_EQ(exchCount("", "", ""), 1);
    EXPECT_EQ(sets(), 1);
    EXPECT_STREQ(setName(0), "QVT (C)");
    // Set indexes past the single set, and negative ones, both give an empty name.
    EXPECT_STREQ(setName(1), "");
    EXPECT_STREQ(setName(-1), "");
    // n starts at 7, so the -1 read afterwards must have been written by result.
    int n = 7;
    const std::string text = result(&n);
    EXPECT_EQ(n, -1);
    EXPECT_NE(text.find("20m\t 1\t 1\t 1\r\n"), std::string::npos) << text;
    EXPECT_EQ(remove("", "QQ1A", &t, nullptr, nullptr, nullptr, 0, 0, "RTTY", "", "", "", "", "",
                     "", "", "", "", "", "", "", "", "", 0, 0, 0, 0.0, 0.0, "", "", "", "20m", ""),
              1);
    // Once the only accepted QSO is removed, the totals fall back to zero.
    EXPECT_NE(std::string(result(&n)).find("Total\t 0\t 0\t 0\r\n"), std::string::npos);
    // Only the header is expected: removing QQ1A at that time takes the 160m rejection's line with
    // it.
    EXPECT_EQ(platform::ReadBinaryFile("BadQSO_StatsKMNQ_14_03_2021.txt").value_or(""),
              "QVT Contest UBN file\r\n");
  }
}

TEST_F(Exports, NullPointersReadAsEmptyTextsAndInvalidDates) {
  auto reset = lib.Get<abi::ResetStatsFn>("ResetStats0");
  auto add = lib.Get<abi::AddDataFn>("AddData0");
  auto remove = lib.Get<abi::RemoveDataFn>("RemoveData0");
  auto check = lib.Get<abi::CheckCallFn>("CheckCall0");
  auto exchange = lib.Get<abi::IsValidExchgFn>("IsValidExchg0");
  auto result = lib.Get<abi::GetResultFn>("GetResult0");
  auto version = lib.Get<abi::SetVersionFn>("setVersion");
  EXPECT_EQ(reset(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0.0, 0.0, nullptr,
                  nullptr, nullptr),
            1);
  // The contest end is invalid: the bad-QSO file is named after the fixed text.
  const std::string bad = "BadQSO_StatsKMNQ_Invalid DateTime.txt";
  EXPECT_EQ(platform::ReadBinaryFile(bad).value_or(""), "QVT Contest UBN file\r\n");
  // The null band reads as empty and is rejected, so add returns 0 and writes a line with
  // frequency 0 and an invalid date-time.
  EXPECT_EQ(add(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0.0, 0.0, nullptr, nullptr, nullptr,
                nullptr, nullptr),
            0);
  EXPECT_EQ(platform::ReadBinaryFile(bad).value_or(""),
            "QVT Contest UBN file\r\nQSO:  0    Invalid DateTime" + std::string(12, ' ') +
                "   WRONG BAND !!!\r\n");
  EXPECT_EQ(remove(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0.0, 0.0, nullptr, nullptr,
                   nullptr, nullptr, nullptr),
            1);
  // A call with every argument null gives 4.
  EXPECT_EQ(check(nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0.0, 0.0, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            4);
  EXPECT_EQ(exchange(nullptr, nullptr, nullptr, nullptr, 0, 0, 0), 0);
  EXPECT_NE(result(nullptr), nullptr);
  EXPECT_EQ(version(nullptr), 0u);
  // With a null count pointer, result still returns text, and that text is expected to open with
  // an HTML head.
  EXPECT_EQ(std::string(result(nullptr)).rfind("<html><head><style>", 0), 0u);
}

}  // namespace
}  // namespace qvt
