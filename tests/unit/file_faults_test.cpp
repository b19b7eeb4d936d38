// Every path that writes one of the operator's files, failing at each of its file operations
// in turn (the first, the second, … until the path runs through without a failure): afterwards
// every file is whole, either as it was before or as the path makes it without a failure
// (never cut, glued or lost), what the operator is told is true, and the next call, with the
// disk working again, heals. The same table runs natively and under Wine.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "failing_files.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using testing::FailingFiles;
using testing::UsingFiles;
using Qso = ContestFixture::Qso;

constexpr std::string_view kTemporarySuffix = ".qvt-new";

// Every file in the folder by its relative name; a missing file has no entry.
using Files = std::map<std::string, std::string>;

Files Snapshot(const ContestFixture& f) {
  Files files;
  const std::filesystem::path root(f.dir.Path());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    files[name] = f.dir.Read(name);
  }
  return files;
}

bool IsTemporary(const std::string& name) {
  return name.size() > kTemporarySuffix.size() &&
         name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                      kTemporarySuffix) == 0;
}

// Each file as in `a` or as in `b` (absent counts as a state too); temporary files are left
// out when `allowTemporary` (a failed removal of one leaves it, harmless).
void ExpectEachFileAsInOneOf(const Files& now, const Files& a, const Files& b,
                             bool allowTemporary, const std::string& where) {
  std::map<std::string, int> names;
  for (const auto* set : {&now, &a, &b}) {
    for (const auto& [name, bytes] : *set) names[name] = 0;
  }
  for (const auto& [name, unused] : names) {
    if (IsTemporary(name)) {
      if (!allowTemporary) {
        EXPECT_EQ(now.count(name), 0u) << where << ": " << name << " left";
      }
      continue;
    }
    auto state = [&name](const Files& set) {
      const auto it = set.find(name);
      return it == set.end() ? std::string("<missing>") : it->second;
    };
    const std::string is = state(now);
    EXPECT_TRUE(is == state(a) || is == state(b))
        << where << ": " << name << " is neither as before nor as after:\n"
        << is << "\n--- before:\n"
        << state(a) << "\n--- after:\n"
        << state(b);
  }
}

struct FaultPath {
  const char* name;
  std::function<void(ContestFixture&)> setUp;  // with the disk working
  std::function<void(ContestFixture&)> act;    // the path, with one operation failing
  std::function<void(ContestFixture&)> heal;   // the next call, with the disk working again
  // What the operator was told, against what the files show; may be empty.
  std::function<void(ContestFixture&, const Files& now, const Files& after)> checkAnswer;
};

Qso Rejected(const char* call, int minute) {
  return Qso{.call = call, .time = ContestFixture::At(2021, 3, 14, 9, minute), .band = "160m"};
}

const FaultPath kPaths[] = {
    {"intake appends a rejected QSO's line",
     [](ContestFixture& f) {
       f.Reset();
       f.Add(Rejected("A1", 1));
     },
     [](ContestFixture& f) { EXPECT_EQ(f.Add(Rejected("A2", 2)), 0); },
     [](ContestFixture& f) { f.Add(Rejected("A3", 3)); },
     {}},
    {"intake appends a duplicate's line",
     [](ContestFixture& f) {
       f.Reset();
       f.Add({.call = "D1"});
     },
     [](ContestFixture& f) { EXPECT_EQ(f.Add({.call = "D1"}), 1); },
     [](ContestFixture& f) { f.Add(Rejected("A3", 3)); },
     {}},
    {"intake brings back a deleted bad-QSO file",
     [](ContestFixture& f) {
       f.Reset();
       std::filesystem::remove(f.dir.File("BadQSO_StatsKMNQ_14_03_2021.txt"));
     },
     [](ContestFixture& f) { EXPECT_EQ(f.Add({.call = "K1"}), 1); },
     [](ContestFixture& f) { f.Add(Rejected("A3", 3)); },
     {}},
    {"removal rewrites the bad-QSO file",
     [](ContestFixture& f) {
       f.Reset();
       f.Add(Rejected("A1", 1));
       f.Add(Rejected("A2", 2));
       f.Add({.call = "D1"});
       f.Add({.call = "D1"});
       f.Add(Rejected("A3", 3));
     },
     [](ContestFixture& f) { EXPECT_EQ(f.Remove(Rejected("A2", 2)), 1); },
     [](ContestFixture& f) { f.Remove(Rejected("A2", 2)); },
     {}},
    {"reset writes the bad-QSO file afresh",
     [](ContestFixture& f) {
       f.Reset();
       f.Add(Rejected("A1", 1));
       f.Add(Rejected("A2", 2));
     },
     [](ContestFixture& f) { EXPECT_EQ(f.Reset(), 1); },
     [](ContestFixture& f) { f.Reset(); },
     {}},
    {"the Cabrillo export writes the log",
     [](ContestFixture& f) {
       f.dir.Write("QQ1A.log", "START-OF-LOG: 2.0\r\nCALLSIGN: QQ1A\r\nEND-OF-LOG:\r\n");
       f.Reset("QQ1A", "DL", 1);
       f.Add({.call = "C1", .own = "QQ1A"});
       f.Add({.call = "C2", .own = "QQ1A"});
       f.Add({.call = "C3", .band = "40m", .own = "QQ1A"});
       f.seams.messages.clear();
     },
     [](ContestFixture& f) { f.Result(); },
     [](ContestFixture& f) { f.Result(); },
     [](ContestFixture& f, const Files& now, const Files& after) {
       ASSERT_EQ(f.seams.messages.size(), 1u);
       const std::string& told = f.seams.messages[0].text;
       if (now.at("QQ1A.log") == after.at("QQ1A.log")) {
         EXPECT_EQ(told, "File produced: QQ1A.log");
       } else {
         EXPECT_EQ(told, "File not produced: QQ1A.log (the disk is full)");
       }
     }},
};

void PrintTo(const FaultPath& path, std::ostream* os) { *os << path.name; }

class FileFaults : public ::testing::TestWithParam<FaultPath> {};

TEST_P(FileFaults, NoFileIsCutGluedOrLostAndTheNextCallHeals) {
  const FaultPath& path = GetParam();
  // What the path makes with the disk working, and the operations it takes.
  Files before;
  Files after;
  Files healedFromBefore;
  Files healedFromAfter;
  int operations = 0;
  {
    ContestFixture f;
    path.setUp(f);
    before = Snapshot(f);
    FailingFiles counting;
    {
      UsingFiles use(counting);
      path.act(f);
    }
    operations = counting.Calls();
    after = Snapshot(f);
    path.heal(f);
    healedFromAfter = Snapshot(f);
  }
  {
    ContestFixture f;
    path.setUp(f);
    path.heal(f);
    healedFromBefore = Snapshot(f);
  }
  ASSERT_GT(operations, 0) << "the path wrote nothing";
  ASSERT_NE(before, after) << "the path changed no file";

  int cases = 0;
  for (int n = 1;; ++n) {
    ContestFixture f;
    path.setUp(f);
    FailingFiles failing(n);
    {
      UsingFiles use(failing);
      path.act(f);
    }
    if (!failing.Failed()) break;  // the path ran through: every operation has failed once
    ++cases;
    const std::string where = std::string(path.name) + ", operation " + std::to_string(n) +
                              " (" + failing.FailedOperation() + ") failing";
    const bool removalFailed = failing.FailedOperation() == "remove";
    const Files now = Snapshot(f);
    ExpectEachFileAsInOneOf(now, before, after, removalFailed, where);
    if (path.checkAnswer) {
      SCOPED_TRACE(where);
      path.checkAnswer(f, now, after);
    }
    path.heal(f);
    ExpectEachFileAsInOneOf(Snapshot(f), healedFromBefore, healedFromAfter, removalFailed,
                            where + ", then healed");
  }
  EXPECT_EQ(cases, operations);
  RecordProperty("fault_cases", cases);
  std::printf("%s: %d operations, each failed once\n", path.name, cases);
}

INSTANTIATE_TEST_SUITE_P(EveryWritingPath, FileFaults, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<FaultPath>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

#if !defined(_WIN32)
// The settings file: the system's profile functions write it on Windows; the Linux library's
// twin writes it through the same operations as every other file.
TEST(FileFaults, SettingsWriteKeepsEveryOtherSettingWhateverFails) {
  const std::string original =
      "[Settings]\r\nStart=1\r\nI_Member=1\r\nName=Ann\r\nClaimed=12\r\nEmail=a@b.c\r\n";
  int cases = 0;
  for (int n = 1;; ++n) {
    testing::TempFolder dir;
    dir.Write("Plugins/QVT.ini", original);
    FailingFiles failing(n);
    bool stored = false;
    {
      UsingFiles use(failing);
      stored = platform::WriteProfileText(dir.File("Plugins/QVT.ini"), "Settings", "Claimed",
                                          "123456");
    }
    const std::string now = dir.Read("Plugins/QVT.ini");
    const std::string changed = "[Settings]\r\nStart=1\r\nI_Member=1\r\nName=Ann\r\nClaimed=123456\r\nEmail=a@b.c\r\n";
    if (!failing.Failed()) {
      EXPECT_TRUE(stored);
      EXPECT_EQ(now, changed);
      break;
    }
    ++cases;
    SCOPED_TRACE("operation " + std::to_string(n) + " (" + failing.FailedOperation() + ")");
    EXPECT_EQ(stored, now == changed);  // true only when it was stored
    EXPECT_TRUE(now == original || now == changed) << now;
    EXPECT_EQ(platform::ReadProfileText(dir.File("Plugins/QVT.ini"), "Settings", "I_Member"), "1");
    EXPECT_TRUE(platform::WriteProfileText(dir.File("Plugins/QVT.ini"), "Settings", "Claimed",
                                           "123456"));
    EXPECT_EQ(dir.Read("Plugins/QVT.ini"), changed);
  }
  EXPECT_GT(cases, 3);
  std::printf("settings write: %d operations, each failed once\n", cases);
}

// Anything but a regular file in place of one of the plug-in's files counts as a file that
// cannot be opened: a pipe would hold the host's thread for good, a device read without end.
TEST(HostileFiles, OnlyRegularFilesAreOpened) {
  const struct {
    const char* what;
    const char* name;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"bad-QSO file a pipe", "BadQSO_StatsKMNQ_14_03_2021.txt",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"bad-QSO file a link to /dev/zero", "BadQSO_StatsKMNQ_14_03_2021.txt",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"bad-QSO file a folder", "BadQSO_StatsKMNQ_14_03_2021.txt",
       [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"settings file a pipe", "Plugins/QVT.ini",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"settings file a link to /dev/zero", "Plugins/QVT.ini",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ContestFixture f;
    f.Reset();
    const std::string path = f.dir.File(c.name);
    std::filesystem::remove(path);
    c.make(path);
    // Each of these returns (a hang here ends the test at its time limit).
    EXPECT_EQ(f.Add(Rejected("A1", 1)), 0);
    EXPECT_EQ(f.Add({.call = "K1"}), 1);
    EXPECT_EQ(f.Add({.call = "K1"}), 1);
    EXPECT_EQ(f.Remove(Rejected("A1", 1)), 1);
    const std::string result = f.Result();
    EXPECT_NE(result.find("Dupe\t 1"), std::string::npos) << result;
    EXPECT_EQ(f.state.Unlocked().badQsoCount, 0);
    EXPECT_EQ(platform::ReadProfileText(f.dir.File("Plugins/QVT.ini"), "Settings", "Claimed"),
              std::string(c.name) == "Plugins/QVT.ini" ? "" : "1");
    // Still what it was: nothing wrote through it or replaced it.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
  }
}

// A real full disk: a small memory file system, filled up, where the machine lets a test mount
// one (as root); skipped elsewhere.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string mount = "mount -t tmpfs -o size=64k qvt-full-disk '" + f.dir.Path() +
                              "' 2>/dev/null";
    if (::geteuid() != 0 || std::system(mount.c_str()) != 0) {
      GTEST_SKIP() << "no small file system can be mounted here (needs root and tmpfs)";
    }
    mounted_ = true;
    std::filesystem::create_directories(f.dir.File("Plugins"));
  }
  void TearDown() override {
    if (mounted_) std::system(("umount '" + f.dir.Path() + "'").c_str());
  }
  // Fills the disk up with a file of its own; returns its size.
  std::size_t Fill() {
    const std::string chunk(512, 'x');
    std::size_t size = 0;
    std::FILE* filler = std::fopen(f.dir.File("filler").c_str(), "wb");
    if (filler == nullptr) return 0;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size()) size += chunk.size();
    std::fclose(filler);
    // The last blocks a half-written chunk may have left.
    std::FILE* more = std::fopen(f.dir.File("filler2").c_str(), "wb");
    if (more != nullptr) {
      std::setvbuf(more, nullptr, _IONBF, 0);
      while (std::fwrite("x", 1, 1, more) == 1) ++size;
      std::fclose(more);
    }
    return size;
  }
  void Free() {
    std::filesystem::remove(f.dir.File("filler"));
    std::filesystem::remove(f.dir.File("filler2"));
  }

  ContestFixture f;
  bool mounted_ = false;
};

TEST_F(FullDisk, LeavesEveryFileWholeAndSaysWhatWasNotWritten) {
  f.Reset("QQ1A", "DL", 1);
  f.Add({.call = "C1", .own = "QQ1A"});
  f.seams.messages.clear();
  f.Result();
  ASSERT_EQ(f.seams.messages.at(0).text, "File produced: QQ1A.log");
  const std::string firstLog = f.dir.Read("QQ1A.log");
  const std::string settings = f.dir.Read("Plugins/QVT.ini");

  // A larger log for the next export, then the disk fills up.
  f.Reset("QQ1A", "DL", 1);
  for (int i = 0; i < 60; ++i) {
    f.Add({.call = "C" + std::to_string(i), .own = "QQ1A"});
  }
  const std::string badBefore = f.BadQsoFile();
  ASSERT_GT(Fill(), 0u);
  f.seams.messages.clear();
  f.Result();
  ASSERT_EQ(f.seams.messages.size(), 1u);
  EXPECT_EQ(f.seams.messages[0].text, "File not produced: QQ1A.log (the disk is full)");
  EXPECT_EQ(f.dir.Read("QQ1A.log"), firstLog);
  EXPECT_EQ(f.dir.Read("Plugins/QVT.ini"), settings) << "the claimed score could not be stored";
  for (int i = 0; i < 20; ++i) f.Add(Rejected("R1", 1));
  const std::string bad = f.BadQsoFile();
  EXPECT_EQ(bad.substr(0, badBefore.size()), badBefore);
  EXPECT_EQ(bad.back(), '\n') << "a line was cut";
  f.Remove(Rejected("R1", 1));
  const std::string badAfterRemoval = f.BadQsoFile();
  EXPECT_TRUE(badAfterRemoval == bad || badAfterRemoval == badBefore) << badAfterRemoval;

  // Space again: the next calls heal.
  Free();
  f.Add(Rejected("R2", 2));
  const std::string healed = f.BadQsoFile();
  EXPECT_EQ(healed.substr(healed.size() - 19), "   WRONG BAND !!!\r\n");
  f.seams.messages.clear();
  f.Result();
  EXPECT_EQ(f.seams.messages.at(0).text, "File produced: QQ1A.log");
  const std::string log = f.dir.Read("QQ1A.log");
  EXPECT_EQ(log.substr(log.size() - 13), "END-OF-LOG:\r\n");
}
#endif

}  // namespace
}  // namespace qvt
