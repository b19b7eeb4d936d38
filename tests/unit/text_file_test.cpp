/*
 * Tests the platform text-file helpers: whole-file replacement, line appends that never run into
 * an unfinished last line, line splitting on CRLF, CR or LF, failures that carry a reason, and
 * path joining. A returned FileError tests false on success and true on failure, and its missing
 * flag marks a file or folder that is not there. Each test, and each case of the append test,
 * works in its own TempFolder.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace qvt::platform {
namespace {

using qvt::testing::TempFolder;

TEST(TextFile, ReplacesWholeFilesAndAppendsWholeLines) {
  TempFolder dir;
  const std::string path = dir.File("bad.txt");
  // AppendLine does not create a file: on a file that does not exist yet it fails with missing
  // set, so EnsureFile has to run before the first append.
  EXPECT_TRUE(AppendLine(path, "x").missing);  // appends go to a file that is there
  // EnsureFile writes the header followed by CRLF only when the file is absent, and it leaves a
  // file that exists untouched.
  EXPECT_FALSE(EnsureFile(path, "header"));
  EXPECT_EQ(dir.Read("bad.txt"), "header\r\n");
  EXPECT_FALSE(EnsureFile(path, "other"));  // a file that is there is left alone
  EXPECT_FALSE(AppendLine(path, "a"));
  EXPECT_EQ(dir.Read("bad.txt"), "header\r\na\r\n");
  EXPECT_FALSE(WriteWholeFile(path, "new\r\n"));
  EXPECT_EQ(dir.Read("bad.txt"), "new\r\n");
  EXPECT_FALSE(WriteWholeFile(path, ""));
  EXPECT_EQ(dir.Read("bad.txt"), "");
  // A whole-file write goes through a ".qvt-new" file beside the target, and no such file may be
  // left behind once the write succeeds.
  EXPECT_FALSE(std::filesystem::exists(path + ".qvt-new"));
}

// When the old content does not end in a line break, a CRLF is added before the new line; a lone
// LF or a lone CR already counts as an ending, and an empty file gets no leading break.
TEST(TextFile, AnAppendNeverGluesToALineWithoutItsEnd) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "QSO\r\n"},
      {"head\r\n", "head\r\nQSO\r\n"},
      {"head\n", "head\nQSO\r\n"},
      {"head\r", "head\rQSO\r\n"},
      {"head\r\nhalf a li", "head\r\nhalf a li\r\nQSO\r\n"},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.Write("f.txt", c.before);
    EXPECT_FALSE(AppendLine(dir.File("f.txt"), "QSO"));
    EXPECT_EQ(dir.Read("f.txt"), c.after) << c.before;
  }
}

// A leftover ".qvt-new" file from a write that was cut short is replaced, not treated as an error,
// and it is gone after the write.
TEST(TextFile, AStaleTemporaryFileDoesNotStopAWholeFileWrite) {
  TempFolder dir;
  dir.Write("QQ1A.log.qvt-new", "left by a write that was cut short");
  EXPECT_FALSE(WriteWholeFile(dir.File("QQ1A.log"), "log"));
  EXPECT_EQ(dir.Read("QQ1A.log"), "log");
  EXPECT_FALSE(std::filesystem::exists(dir.File("QQ1A.log.qvt-new")));
}

// CRLF counts as one break, and a lone CR or a lone LF counts as one each; a break at the very end
// adds no empty last line, so "one\rtwo\r" gives two lines.
TEST(TextFile, ReadsLinesWithoutTheirLineEnds) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"\r\n\r\nx\r\n", {"", "", "x"}},
      {"one\rtwo\r", {"one", "two"}},
      {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},
      {"mixed\r\nends\rhere\nlast", {"mixed", "ends", "here", "last"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

// Reading a missing file or a folder gives no value; appending in a missing folder reports missing
// with kReasonMissing. WriteBinaryFile returns a bool, which is false on failure, the opposite
// sense of a FileError.
TEST(TextFile, UnopenableFilesFailWithTheirReason) {
  TempFolder dir;
  EXPECT_FALSE(ReadLines(dir.File("missing.txt")).has_value());
  EXPECT_FALSE(ReadLines(dir.Path()).has_value());  // a folder
  const FileError append = AppendLine(dir.File("no/such/folder.txt"), "lost");
  EXPECT_TRUE(append.missing);
  EXPECT_EQ(append.reason, kReasonMissing);
  const FileError replace = WriteWholeFile(dir.File("no/such/folder.txt"), "x");
  EXPECT_TRUE(replace);
  EXPECT_FALSE(WriteBinaryFile(dir.File("no/such/folder.txt"), "x"));
  EXPECT_TRUE(AppendLine(dir.Path(), "x"));  // a folder is no file to append to
}

// A slash is added only when the folder does not already end in one; absolute names, Windows drive
// paths included, come back unchanged.
TEST(TextFile, JoinsFoldersOnlyForRelativeNames) {
  EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
  EXPECT_EQ(JoinPath("dir", "a.txt"), "dir/a.txt");
  EXPECT_EQ(JoinPath("dir/", "a.txt"), "dir/a.txt");
  EXPECT_EQ(JoinPath("dir", "/abs/a.txt"), "/abs/a.txt");
  EXPECT_EQ(JoinPath("dir", "C:\\x\\a.txt"), "C:\\x\\a.txt");
}

}  // namespace
}  // namespace qvt::platform
