// libFuzzer target: the input is decoded into a contest session of host calls through the
// plug-in's exported functions, with arbitrary texts (null, empty, very long, any bytes),
// date-times (null, NaN, infinities, +-1e300, every status) and integers. Besides crashes,
// leaks and sanitizer reports, it stops on any answer outside what the host is promised.
// Between calls, foreign content lands in the plug-in's own files (the bad-QSO file and
// Plugins/QVT.ini): raw bytes, a cut, other line ends, a line without its end, a deleted file,
// a folder or a pipe in its place. Whatever it finds there, the plug-in never cuts, glues or
// forges what it writes: a bad-QSO line is one whole line after what was there, a rewrite keeps
// only lines that were there, after its header; a Cabrillo log is whole; the settings keep
// their keys.
//
// Input layout: every value takes bytes from the front; past the end every byte reads as 0.
// A session starts with a reset, then one call per operation byte (see RunOne).
#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "platform/text_file.h"
#include "plugin/plugin_instance.h"
#include "plugin/qvt_exports.h"

namespace {

using qvt::abi::HostDateTime;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

constexpr const char* kWords[] = {
    "",      "20m",    "40m",    "80m",    "15m",       "10m",  "160m",   "20M",  "RTTY",
    "rtty",  "BPSK63", "bpsk63", "BPSK31", "QQ1A",      "QQ1B", "QQ1",    "QQ2",  "599",
    "001",   "0599",   "12/M",   "/M",     "DL",        "K",    "VE",     "JA",   "VK",
    "K3",    "VE3",    "2.18",   "2.19",   "2.20",      "UA9",  "Kelvo",  "DUPE", "UBN",
    " 0935 ", "%s%n%s%p", "\xff\xfe", "\xc3\x84", "QSO:  ", "Invalid DateTime", "a\tb\r\nc"};

constexpr double kSpecialDays[] = {0.0,
                                   -0.0,
                                   44269.3993,  // 2021-03-14 09:35
                                   -657434.0,   // year 100
                                   2958465.99999,  // year 9999
                                   2958466.0,
                                   -657435.0,
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min(),
                                   9.2e18,
                                   -9.2e18};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Done() const { return pos_ >= size_; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return v;
  }
  double Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  // A text argument: the storage lives until the session ends. Null stays null.
  const char* Text() {
    std::string* text = nullptr;
    switch (Byte() % 8) {
      case 0:
        return nullptr;
      case 1:
        return "";
      case 2:
      case 3:
        return kWords[Byte() % std::size(kWords)];
      case 4: {  // long: up to 256 KiB of one byte, within a budget per session
        const std::size_t length = (std::size_t{Byte()} + 1) * 1024;
        const char fill = static_cast<char>(Byte() | 1);
        if (longBudget_ < length) return "L";
        longBudget_ -= length;
        text = &Keep(std::string(length, fill));
        break;
      }
      default: {  // raw bytes from the input, NULs and all (a NUL ends the C text)
        const std::size_t length = Byte() % 48;
        std::string raw;
        for (std::size_t i = 0; i < length && !Done(); ++i) raw += static_cast<char>(Byte());
        text = &Keep(std::move(raw));
        break;
      }
    }
    return text->c_str();
  }

  // Up to `maxLength` raw bytes from the input, NULs and line ends included.
  std::string Raw(std::size_t maxLength) {
    const std::size_t length = Byte() % (maxLength + 1);
    std::string raw;
    for (std::size_t i = 0; i < length && !Done(); ++i) raw += static_cast<char>(Byte());
    return raw;
  }

  // A date-time argument, or null.
  HostDateTime* DateTime() {
    const std::uint8_t kind = Byte() % 6;
    if (kind == 0) return nullptr;
    HostDateTime value{};
    if (kind == 1) {
      value.dayCount = kSpecialDays[Byte() % std::size(kSpecialDays)];
    } else if (kind == 2) {
      value.dayCount = Double();
    } else {
      value.dayCount = 44269.0 + Byte() / 100.0 + Byte() / 1440.0;
    }
    const std::uint8_t status = Byte() % 5;
    value.status = status < 3 ? static_cast<std::int32_t>(status) : static_cast<std::int32_t>(U32());
    times_.push_back(value);
    return &times_.back();
  }

  void Reset() {
    texts_.clear();
    times_.clear();
    longBudget_ = kLongBudget;
  }

 private:
  static constexpr std::size_t kLongBudget = 2u << 20;

  std::string& Keep(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back();
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::size_t longBudget_ = kLongBudget;
  std::deque<std::string> texts_;  // deque: pointers stay valid as it grows
  std::deque<HostDateTime> times_;
};

// The arguments AddData0 and RemoveData0 read; the host's other positions get texts too.
struct QsoArgs {
  const char* own;
  const char* call;
  HostDateTime* time;
  unsigned hz;
  const char* mode;
  const char* rstSent;
  const char* rstRcvd;
  const char* sent;
  const char* rcvd;
  const char* prefix;
  const char* country;
  const char* band;
  const char* other;
};

QsoArgs DecodeQso(Input& in) {
  QsoArgs q{};
  q.own = in.Text();
  q.call = in.Text();
  q.time = in.DateTime();
  q.hz = in.U32();
  q.mode = in.Text();
  q.rstSent = in.Text();
  q.rstRcvd = in.Text();
  q.sent = in.Text();
  q.rcvd = in.Text();
  q.prefix = in.Text();
  q.country = in.Text();
  q.band = in.Text();
  q.other = in.Text();
  return q;
}

int Call(qvt::abi::AddDataFn fn, const QsoArgs& q) {
  const char* o = q.other;
  return fn(q.own, q.call, q.time, q.time, nullptr, q.time, 7, q.hz, q.mode, q.rstSent, q.rstRcvd,
            q.sent, q.rcvd, o, o, o, o, o, o, o, o, q.prefix, q.country, -1, 0, 1, 1e300,
            std::nan(""), o, o, o, q.band, o);
}


namespace fs = std::filesystem;

constexpr std::string_view kHeaderLine = "QVT Contest UBN file";
constexpr const char* kSettingsFile = "Plugins/QVT.ini";

bool spoiled = false;  // foreign content was written in this input: the folder is cleared after

// The file's bytes when it is a regular file; nothing otherwise (missing, a folder).
std::optional<std::string> Contents(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Replace(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The bad-QSO file the last reset named (relative to the working folder).
std::string BadQsoFile() {
  return qvt::platform::NativePath(qvt::plugin::State().Unlocked().badQsoFile);
}

bool HasControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

// Foreign content in the bad-QSO file or the settings file, as another program, the operator or
// an earlier full disk leaves it; or something that is no file at all in its place.
void SpoilFile(Input& in) {
  const std::string badQso = BadQsoFile();
  const std::string path = in.Byte() % 2 == 0 && !badQso.empty() ? badQso : kSettingsFile;
  const std::optional<std::string> old = Contents(path);
  std::error_code ec;
  spoiled = true;
  const std::uint8_t kind = in.Byte() % 10;
  // What writes bytes first clears a folder or pipe an earlier spoil left (a pipe would hold
  // this writer, which is no plug-in code).
  if (!old && kind <= 6) fs::remove_all(path, ec);
  switch (kind) {
    case 0:
      Replace(path, in.Raw(96));
      break;
    case 1:  // the header, then anything
      Replace(path, std::string(kHeaderLine) + "\r\n" + in.Raw(96));
      break;
    case 2:
      Replace(path, "");
      break;
    case 3:  // cut anywhere, a line end or a line's middle
      if (old) Replace(path, old->substr(0, old->size() * in.Byte() / 256));
      break;
    case 4:
      if (old) Replace(path, ReplaceAll(*old, "\r\n", "\r"));
      break;
    case 5:
      if (old) Replace(path, ReplaceAll(*old, "\r\n", "\n"));
      break;
    case 6: {  // a line without its line end after what is there
      const std::string tail = in.Raw(32);
      std::ofstream(path, std::ios::binary | std::ios::app) << tail;
      break;
    }
    case 7:
      fs::remove_all(path, ec);
      break;
    case 8:  // a pipe without a writer: opening it must not hold the host's thread
      fs::remove_all(path, ec);
      mkfifo(path.c_str(), 0600);
      break;
    default:
      fs::remove_all(path, ec);
      fs::create_directories(path, ec);
      break;
  }
}

// A line of the bad-QSO file, as the intake writes it: no control character inside.
void CheckBadLine(std::string_view line) {
  if (line.substr(0, 4) != "QSO:" || HasControl(line)) Broken("a bad-QSO line is one plain line");
}

// After an AddData0 that wrote a bad-QSO line: what was in the file stays, and one whole line
// follows it (a missing file comes back with its header first; a last line without its line end
// gets one first).
void CheckAppended(const std::optional<std::string>& before, const std::string& path) {
  const std::optional<std::string> after = Contents(path);
  if (!after) return;  // cannot be opened: the line is lost, as the rules say
  std::string_view added(*after);
  if (!before) {
    const std::string header = std::string(kHeaderLine) + "\r\n";
    if (added.substr(0, header.size()) != header) {
      Broken("a bad-QSO file comes back with its header");
    }
    added.remove_prefix(header.size());
  } else {
    if (added.substr(0, before->size()) != *before) Broken("an append keeps what was in the file");
    added.remove_prefix(before->size());
    if (!before->empty() && before->back() != '\n' && before->back() != '\r') {
      if (added.substr(0, 2) != "\r\n") Broken("a line without its end gets one before the next");
      added.remove_prefix(2);
    }
  }
  if (added.size() < 2 || added.substr(added.size() - 2) != "\r\n") {
    Broken("an appended bad-QSO line ends with its line end");
  }
  CheckBadLine(added.substr(0, added.size() - 2));
}

// After a removal or a reset: the file starts with its header, and every other line was a line
// of the file before (a reset keeps none).
void CheckRewritten(const std::optional<std::string>& before, const std::string& path, bool reset) {
  const std::optional<std::string> after = Contents(path);
  if (!after) return;
  const std::vector<std::string> lines = qvt::platform::SplitLines(*after);
  if (lines.empty() || lines.front() != kHeaderLine) {
    Broken("a rewritten bad-QSO file starts with its header");
  }
  if (after->size() < 2 || after->substr(after->size() - 2) != "\r\n") {
    Broken("a rewritten bad-QSO file ends with a line end");
  }
  if (reset) {
    if (lines.size() != 1) Broken("a reset leaves the header alone");
    return;
  }
  const std::vector<std::string> old =
      before ? qvt::platform::SplitLines(*before) : std::vector<std::string>();
  std::size_t next = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    while (next < old.size() && old[next] != lines[i]) ++next;
    if (next == old.size()) Broken("a removal keeps only lines that were there, in order");
    ++next;
  }
}

// Every Cabrillo log in the folder is whole: its first and last lines, every line a tag line
// ended by CRLF, no line forged by a text with a line break, QSO lines without control
// characters.
void CheckCabrilloLogs() {
  static constexpr std::string_view kTags[] = {
      "START-OF-LOG:", "ARRL-SECTION:", "CALLSIGN:", "CLUB:", "CONTEST:", "CATEGORY",
      "CLAIMED-SCORE:", "OPERATORS:", "NAME:", "ADDRESS:", "EMAIL:", "CREATED-BY:", "SOAPBOX:",
      "QSO:", "END-OF-LOG:"};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    const std::string name = entry.path().filename().string();
    if (HasControl(name)) Broken("no file name holds a control character");
    if (entry.path().extension() != ".log") continue;
    const std::optional<std::string> text = Contents(entry.path().string());
    if (!text) continue;
    if (text->rfind("START-OF-LOG: 2.0\r\n", 0) != 0 || text->size() < 13 ||
        text->substr(text->size() - 13) != "END-OF-LOG:\r\n") {
      Broken("a Cabrillo log is whole");
    }
    std::size_t start = 0;
    while (start < text->size()) {
      const std::size_t end = text->find("\r\n", start);
      if (end == std::string::npos) Broken("every Cabrillo line ends with CRLF");
      const std::string_view line = std::string_view(*text).substr(start, end - start);
      bool tagged = false;
      for (const auto tag : kTags) tagged = tagged || line.substr(0, tag.size()) == tag;
      if (!tagged || line.find_first_of("\r\n") != std::string_view::npos) {
        Broken("every Cabrillo line is one tag line");
      }
      // A QSO line holds no control character at all (a header field may keep one that ends
      // no line).
      if (line.substr(0, 4) == "QSO:" && HasControl(line)) Broken("a Cabrillo QSO line is plain");
      start = end + 2;
    }
  }
}

// The bad-QSO file before a call: checked afterwards when it was a regular file of a size
// worth reading twice, or missing.
struct FileBefore {
  explicit FileBefore(std::string name) : path(std::move(name)) {
    std::error_code ec;
    if (path.empty()) return;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
      checked = true;
      return;
    }
    if (status.type() != fs::file_type::regular || fs::file_size(path, ec) > kMaxChecked) return;
    bytes = Contents(path);
    checked = bytes.has_value();
  }
  static constexpr std::uintmax_t kMaxChecked = 256 * 1024;
  std::string path;
  std::optional<std::string> bytes;  // nothing: missing
  bool checked = false;
};

// After an accepted QSO that is no duplicate: the file is as it was; a missing one comes back
// holding its header.
void CheckUntouched(const FileBefore& before) {
  const std::optional<std::string> after = Contents(before.path);
  if (before.bytes ? after != before.bytes
                   : after && *after != std::string(kHeaderLine) + "\r\n") {
    Broken("an accepted QSO leaves the bad-QSO file as it was (or brings it back with its header)");
  }
}

// The club-member setting as the plug-in reads it; nothing when the settings file is not a
// regular file.
std::optional<std::string> MemberSetting() {
  if (!Contents(kSettingsFile)) return std::nullopt;
  return qvt::platform::ReadProfileText(kSettingsFile, "Settings", "I_Member");
}

// A result request writes the score to the settings and changes no other key.
void CheckSettingsAfterResult(const std::optional<std::string>& memberBefore) {
  if (!memberBefore || !Contents(kSettingsFile)) return;
  const std::string claimed = qvt::platform::ReadProfileText(kSettingsFile, "Settings", "Claimed");
  if (claimed != std::to_string(qvt::plugin::State().Unlocked().claimedScore)) {
    Broken("a result request stores its score in the settings");
  }
  if (MemberSetting() != memberBefore) Broken("a result request keeps the other settings");
}

// Removes whatever this input left in the folder, foreign content included.
void ClearFolder() {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(".", ec)) entries.push_back(entry.path());
  for (const auto& path : entries) fs::remove_all(path, ec);
  fs::create_directories("Plugins", ec);
  spoiled = false;
}

bool cabrilloFiles = false;

int DoReset(Input& in) {
  std::string prefix;
  const char* rawPrefix = in.Text();
  // The host's path prefix stays inside the working folder.
  if (rawPrefix != nullptr) {
    prefix = rawPrefix;
    for (char& c : prefix) {
      if (c == '/' || c == '\\') c = '_';
    }
  }
  const bool cabrillo = in.Byte() % 8 == 0;
  cabrilloFiles = cabrilloFiles || cabrillo;
  const char* own = in.Text();
  HostDateTime* start = in.DateTime();
  HostDateTime* end = in.DateTime();
  const char* country = in.Text();
  const char* o = in.Text();
  return ResetStats0(rawPrefix != nullptr ? prefix.c_str() : nullptr, cabrillo ? 1 : 0, own,
                     start, end, o, o, o, o, o, o, o, o, o, country, 0, -1, 1,
                     std::numeric_limits<double>::infinity(), 0.0, o, o, o);
}

void RunOne(Input& in) {
  if (DoReset(in) != 1) Broken("ResetStats0 returns 1");
  CheckRewritten(std::nullopt, BadQsoFile(), true);
  std::vector<QsoArgs> added;
  for (int ops = 0; !in.Done() && ops < 400; ++ops) {
    switch (in.Byte() % 10) {
      case 0:
      case 1: {
        const QsoArgs q = DecodeQso(in);
        const FileBefore before(BadQsoFile());
        const int stored = Call(AddData0, q);
        if (stored != 0 && stored != 1) Broken("AddData0 answers 0 or 1");
        if (stored == 1) added.push_back(q);
        const auto& log = qvt::plugin::State().Unlocked().qsoLog;
        if (before.checked) {
          if (stored == 0 || log.back().m_dupes != 0) {
            CheckAppended(before.bytes, before.path);
          } else {
            CheckUntouched(before);
          }
        }
        break;
      }
      case 2: {  // removal of a QSO added before (as the host does) or of anything
        const std::uint8_t pick = in.Byte();
        const QsoArgs q = !added.empty() && pick % 2 == 0 ? added[pick % added.size()] : DecodeQso(in);
        const FileBefore before(BadQsoFile());
        if (Call(RemoveData0, q) != 1) Broken("RemoveData0 answers 1");
        if (before.checked) CheckRewritten(before.bytes, before.path, false);
        break;
      }
      case 3: {
        char buffer1[16];
        char buffer2[16];
        std::memset(buffer1, 0x5A, sizeof buffer1);
        std::memset(buffer2, 0x5A, sizeof buffer2);
        const char* call = in.Text();
        const char* mode = in.Text();
        const char* prefix = in.Text();
        const char* country = in.Text();
        const char* band = in.Text();
        const char* band2 = in.Text();
        const char* o = in.Text();
        const int answer = CheckCall0(call, in.U32(), in.U32(), mode, o, o, o, o, o, o, o, o,
                                      prefix, country, 0, 0, 0, 0.0, 0.0, o, o, o, o, o, band,
                                      band2, buffer1, buffer2);
        if (answer != 0 && answer != 1 && answer != 2 && answer != 4) Broken("CheckCall0 answer");
        for (std::size_t i = 0; i < sizeof buffer1; ++i) {
          if (buffer1[i] != 0x5A || buffer2[i] != 0x5A) Broken("CheckCall0 leaves its buffers");
        }
        break;
      }
      case 4: {
        const std::optional<std::string> member = MemberSetting();
        int out = 12345;
        const char* text = GetResult0(&out);
        if (text == nullptr || out != -1) Broken("GetResult0 gives a text and sets -1");
        if (std::strlen(text) == 0) Broken("GetResult0 text has a title");
        CheckSettingsAfterResult(member);
        if (cabrilloFiles) CheckCabrilloLogs();
        break;
      }
      case 5:
        if (DoReset(in) != 1) Broken("ResetStats0 returns 1");
        CheckRewritten(std::nullopt, BadQsoFile(), true);
        added.clear();
        break;
      case 6: {
        const char* exchange = in.Text();
        const int valid = IsValidExchg0(exchange, exchange, nullptr, "", 1, 2, 3);
        if (valid != 0 && valid != 1) Broken("IsValidExchg0 answers 0 or 1");
        break;
      }
      case 7:
        if (setVersion(in.Text()) != 0) Broken("setVersion answers 0");
        break;
      case 9:
        SpoilFile(in);
        break;
      default: {
        const auto index = static_cast<int>(in.U32());
        const char* name = GetSetName(index);
        if (name == nullptr || (index != 0 && name[0] != '\0')) Broken("GetSetName");
        if (GetNumberOfSets() != 1 || GetExchgCount0(nullptr, in.Text(), "") != 1) {
          Broken("one statistics set, one exchange field");
        }
        break;
      }
    }
  }
}

// Cabrillo runs leave "<own call>.log" files; clear them so the folder does not fill up.
void RemoveCabrilloLogs() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    if (entry.path().extension() == ".log") std::filesystem::remove(entry.path(), ec);
  }
  cabrilloFiles = false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The plug-in works in the current directory; the runner starts the fuzzer in a scratch
  // folder. The settings live in "Plugins".
  std::error_code ec;
  std::filesystem::create_directories("Plugins", ec);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  RunOne(in);
  if (spoiled) {
    ClearFolder();
  } else if (cabrilloFiles) {
    RemoveCabrilloLogs();
  }
  return 0;
}
