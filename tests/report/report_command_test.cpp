// qvt-report's command: a log dropped on the program (its only argument) gets its page beside it,
// opened in the browser; what goes wrong is said through the desktop (a message box on Windows).
#include "report_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace qvt::report {
namespace {

namespace fs = std::filesystem;

// Records the errors and the pages it was asked to open. Notes are ignored, and the program folder
// is wherever the fixture points it, which is where cty.dat is placed.
class FakeDesktop : public Desktop {
 public:
  std::vector<std::string> errors;
  std::vector<std::string> opened;
  void Error(const std::string& line) override { errors.push_back(line); }
  void Note(const std::string&) override {}
  void Open(const std::string& page) override { opened.push_back(page); }
  std::string ProgramFolder() override { return folder; }
  std::string folder;
};

class ReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder named after it. Removing it before creating it clears anything
    // left from an earlier run.
    dir_ = fs::temp_directory_path() /
           ("qvt-report-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    desktop_.folder = dir_.string();
    // The country file beside the program, as the release ships it.
    platform::WriteBinaryFile((dir_ / "cty.dat").string(),
                              platform::ReadBinaryFile(QVT_REPORT_TEST_CTY).value_or(""));
    // The log name has a blank in it, so paths with blanks are exercised. Both QSOs fall on 13
    // March, which gives the title's 13.03-13.03.2021 range.
    platform::WriteBinaryFile(
        Path("my log.log"),
        "START-OF-LOG: 3.0\r\nCALLSIGN: S58P\r\n"
        "QSO: 14083 RY 2021-03-13 1210 S58P          599 001   DL1AA         599 15\r\n"
        "QSO:  7040 RY 2021-03-13 1259 S58P          599 002   OK1AA         599 16\r\n"
        "END-OF-LOG:\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  FakeDesktop desktop_;
};

TEST_F(ReportCommand, ADroppedLogGetsItsPageBesideItOpened) {
  EXPECT_EQ(report::Run({Path("my log.log")}, desktop_, /*dropped=*/true), 0);
  EXPECT_TRUE(desktop_.errors.empty());
  // The page takes the log's stem with .html, sits in the same folder, and is the one path opened.
  ASSERT_EQ(desktop_.opened, std::vector<std::string>{Path("my log.html")});
  const std::string page = platform::ReadBinaryFile(Path("my log.html")).value_or("");
  EXPECT_NE(page.find("S58P: QVT Contest 13.03-13.03.2021"), std::string::npos);
  EXPECT_NE(page.find("<h2>Continents</h2>"), std::string::npos);  // cty.dat beside the program
}

TEST_F(ReportCommand, WhatGoesWrongIsSaidAndNothingOpens) {
  // A missing file and a non-log file return 1, while a bad option value returns 2. "x" is no
  // number in the 1 to 1440 range.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{Path("missing.log")}, 1, "cannot read the log"},
      {{Path("cty.dat")}, 1, "is no Cabrillo or ADIF log"},
      {{Path("my log.log"), "--break-minutes", "x"}, 2, "--break-minutes takes 1 to 1440"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // A fresh desktop per case, so each case must produce exactly one error of its own.
    FakeDesktop desktop;
    desktop.folder = desktop_.folder;
    EXPECT_EQ(report::Run(c.args, desktop, true), c.status);
    ASSERT_EQ(desktop.errors.size(), 1u);
    EXPECT_NE(desktop.errors[0].find(c.said), std::string::npos) << desktop.errors[0];
    EXPECT_TRUE(desktop.opened.empty());
  }
  // Even the case that names the real log must stop before writing its page.
  EXPECT_FALSE(fs::exists(Path("my log.html")));
}

}  // namespace
}  // namespace qvt::report
