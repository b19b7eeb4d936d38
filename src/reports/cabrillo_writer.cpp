/*
 * Builds the Cabrillo log file for one own call and keeps its header fields in the settings file.
 * LoadHeader fills the header from the settings file before the header dialog. StoreHeader takes
 * the confirmed fields, flattens their line breaks, writes them back and empties the QSO lines.
 * SetQsoLines then turns each record into one line through AddQsoLine, and WriteLog has LogText
 * join the header, those lines and the end line and writes them in one step. The header fields
 * live in the CabrilloHeaderFields base, which Header hands out unchanged.
 */
#include "reports/cabrillo_writer.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "log/settings_keys.h"
#include "platform/file_search.h"
#include "platform/one_line.h"
#include "platform/profile.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "platform/text_format.h"

namespace qvt {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  // The same six characters std::isspace accepts in the C locale, tested without depending on the
  // current locale.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to,
                       int* count) {
  int replaced = 0;
  std::string out;
  // An empty `from` matches at every position without moving `pos`, so the loop below would never
  // end. When `from` equals `to` the text comes back as it is and `count` is 0, even where `from`
  // occurs.
  if (from.empty() || from == to) {
    out = std::string(text);
  } else {
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
      // The search starts past the last inserted `to`, so inserted text is never scanned again:
      // ReplaceAll("aa", "a", "aa") gives "aaaa" with a count of 2.
      const std::size_t hit = text.find(from, pos);
      if (hit == std::string_view::npos) break;
      out.append(text.substr(pos, hit - pos));
      out.append(to);
      pos = hit + from.size();
      ++replaced;
    }
    // The tail after the last hit, or the whole text when there was none.
    out.append(text.substr(pos));
  }
  if (count != nullptr) *count = replaced;
  return out;
}

std::string CabrilloFileStem(std::string_view ownCall) {
  // Both separators go before trimming, so "A/B" becomes "A_B" and " A\B " becomes "A_B".
  std::string stem = ReplaceAll(ReplaceAll(platform::OneLineText(ownCall), "/", "_"), "\\", "_");
  stem = std::string(TrimBlanks(stem));
  // An empty or blank-only call gets a fixed stem, so the file name is never just ".log".
  return stem.empty() ? "VXLT" : stem;
}

std::string_view CabrilloModeCode(std::string_view mode) {
  if (mode == "BPSK63") return "PM";
  if (mode == "RTTY") return "RY";
  return "??";
}

std::string FlattenLineBreaks(std::string_view text) {
  // "\r\n" goes first so that one Windows line break becomes one blank, not two: "a\r\nb" gives "a
  // b".
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", " "), "\r", " "), "\n", " ");
}

void CabrilloWriter::AddQsoLine(std::string_view call, std::uint32_t freqKHz,
                                std::string_view modeCode, const platform::OleDateTime& time,
                                std::string_view /*rstSent*/, std::string_view exchSent,
                                std::string_view /*rstReceived*/, std::string_view exchReceived) {
  // Date and time as "YYYY-MM-DD HHMM". In the line, %5i right-aligns the kHz in five columns and
  // %-13s and %-12s pad the own and the worked call. Both RST columns are always 599; the rst
  // parameters are not read.
  const std::string when = time.Format("%Y-%m-%d %H%M");
  // The frequency is unsigned; the line shows it as the signed number the format reads.
  m_qsoLines.push_back(platform::Printf("QSO: %5i %2s %s %-13s 599 %-5s  %-12s  599 %s\r\n",
                              static_cast<int>(freqKHz), std::string(modeCode).c_str(),
                              when.c_str(), platform::OneLineText(m_callsign).c_str(),
                              platform::OneLineText(exchSent).c_str(),
                              platform::OneLineText(call).c_str(),
                              platform::OneLineText(exchReceived).c_str()));
}

void CabrilloWriter::SetQsoLines(const std::vector<CInfo>& log) {
  m_qsoLines.clear();
  m_qsoLines.reserve(log.size());
  for (const CInfo& qso : log) {
    AddQsoLine(qso.m_call, qso.m_freqKHz, CabrilloModeCode(qso.m_mode), qso.m_time,
               qso.m_rstSent, qso.m_exchSent, qso.m_rstReceived, qso.m_exchReceived);
  }
}

std::string CabrilloWriter::LogText(std::int64_t claimedScore, std::string_view hostVersion) const {
  std::string text;
  // 512 bytes is an estimate for the header lines only; append grows the string if they are
  // longer.
  std::size_t size = 512;
  for (const auto& line : m_qsoLines) size += line.size();
  text.reserve(size);
  // Each header line is its tag, its value and CRLF, even when the value is empty.
  auto line = [&text](std::string_view tag, std::string_view value) {
    text.append(tag);
    text.append(value);
    text.append("\r\n");
  };
  text.append("START-OF-LOG: 2.0\r\n");
  text.append("ARRL-SECTION: DX\r\n");
  line("CALLSIGN: ", m_callsign);
  line("CLUB: ", m_club);
  text.append("CONTEST: QVT\r\n");
  line("CATEGORY: ", m_category);
  // The score comes from the parameter; the stored m_claimed text is not written.
  line("CLAIMED-SCORE: ", std::to_string(claimedScore));
  line("OPERATORS: ", m_operators);
  line("NAME: ", m_name);
  line("ADDRESS: ", m_address);
  line("ADDRESS: ", m_addressCity);
  line("ADDRESS: ", m_addressPostalCode);
  line("ADDRESS: ", m_addressCountry);
  line("EMAIL: ", m_email);
  line("CREATED-BY: Kelvo ", hostVersion);
  for (const auto& qso : m_qsoLines) text.append(qso);
  text.append("END-OF-LOG:\r\n");
  return text;
}

std::string CabrilloWriter::WriteLog(std::string_view folder, std::int64_t claimedScore) const {
  // m_fileStem is set by LoadHeader; before that call the name would be just ".log".
  const std::string name = m_fileStem + ".log";
  // The file the operator submits: written whole or not at all, and never said to be produced
  // when it was not (an earlier log of the same name then stays as it was).
  const platform::FileError failed = platform::WriteWholeFile(
      platform::JoinPath(folder, name), LogText(claimedScore, HostProgramVersion(folder)));
  // A non-empty FileError means the write failed; its reason is shown in brackets.
  if (failed) return "File not produced: " + name + " (" + failed.reason + ")";
  return "File produced: " + name;
}

std::string HostProgramVersion(std::string_view folder) {
  // Only the first "*.exe" whose name holds the host's program name counts, in the order FindFiles
  // returns them.
  for (const std::string& name : platform::FindFiles(platform::JoinPath(folder, "*.exe"))) {
    if (name.find("Kelvo") == std::string::npos) continue;
    const auto version = platform::ReadFileVersion(platform::JoinPath(folder, name));
    // A matching file without a version ends the search with an empty text; later matches are not
    // tried.
    if (!version) return {};
    const auto [major, minor, build, revision] = *version;
    (void)revision;
    // Major version 2 shows two parts (2.5); any other shows three (3.1.7). The revision is never
    // shown.
    if (major == 2) return platform::Printf("%d.%d", major, minor);
    return platform::Printf("%d.%d.%d", major, minor, build);
  }
  return {};
}

void CabrilloWriter::LoadHeader(std::string_view settingsFile, std::string_view ownCall) {
  // Reads one key of the settings section, returning `def` when the key is missing.
  auto read = [&](std::string_view key, std::string_view def = {}) {
    return platform::ReadProfileText(settingsFile, settings::kSection, key, def);
  };
  m_callsign = std::string(ownCall);
  m_fileStem = CabrilloFileStem(ownCall);
  // With no operators stored, the own call stands in.
  m_operators = read(settings::kOperators, ownCall);
  m_name = read(settings::kName);
  m_address = read(settings::kAddress);
  m_addressCity = read(settings::kAddressCity);
  m_addressPostalCode = read(settings::kAddressPostalCode);
  m_addressCountry = read(settings::kAddressCountry);
  m_claimed = read(settings::kClaimed);
  // Contest and category take these fixed values on every load.
  m_contest = "QVT";
  m_category = "SO-HP";
  m_categoryMode = read(settings::kMode);
  m_email = read(settings::kEmail);
  m_club = read(settings::kClub);
  // A settings line cannot hold a line break, so the soapbox is stored with <CR> and <LF> markers;
  // here they become real breaks again.
  m_soapBox = ReplaceAll(ReplaceAll(read(settings::kSoapBox), "<CR>", "\r"), "<LF>", "\n");
}

void CabrilloWriter::StoreHeader(std::string_view settingsFile,
                                 const CabrilloHeaderFields& confirmed) {
  // Keeps m_claimed through the assignment below, which would otherwise overwrite it.
  const std::string claimed = m_claimed;  // what the operator typed into CLAIMED is dropped
  // Copies only the base's header fields; m_fileStem and m_qsoLines are left as they are.
  static_cast<CabrilloHeaderFields&>(*this) = confirmed;
  m_claimed = claimed;
  // Single-line fields cannot hold a line break: the settings line and the log line would
  // split. The soapbox keeps its own encoding.
  for (std::string* field : {&m_callsign, &m_operators, &m_category, &m_categoryMode,
                             &m_categoryOverlay, &m_categoryBand, &m_categoryTime,
                             &m_categoryTransmitter, &m_name, &m_address, &m_addressCity,
                             &m_addressPostalCode, &m_addressCountry, &m_contest, &m_email,
                             &m_club}) {
    *field = FlattenLineBreaks(*field);
  }
  // The soapbox goes back to its marker form for the settings file: "a\r\nb" becomes "a<CR><LF>b".
  m_soapBox = ReplaceAll(ReplaceAll(m_soapBox, "\r", "<CR>"), "\n", "<LF>");
  // The settings file's keys and their fields, in the order they are written.
  const std::pair<const char*, const std::string*> stored[] = {
      {settings::kOperators, &m_operators}, {settings::kName, &m_name},
      {settings::kAddress, &m_address}, {settings::kAddressCity, &m_addressCity},
      {settings::kAddressPostalCode, &m_addressPostalCode},
      {settings::kAddressCountry, &m_addressCountry}, {settings::kCategory, &m_category},
      {settings::kCategoryOverlay, &m_categoryOverlay}, {settings::kContest, &m_contest},
      {settings::kEmail, &m_email}, {settings::kClub, &m_club}, {settings::kSoapBox, &m_soapBox}};
  // Written key by key in table order; the callsign, claimed text and the mode, band, time and
  // transmitter categories are not stored.
  for (const auto& [key, value] : stored) {
    platform::WriteProfileText(settingsFile, settings::kSection, key, *value);
  }
  // The log form of the soapbox; the log file has no line for it.
  m_soapBox = ReplaceAll(ReplaceAll(m_soapBox, "<CR>", "\r\nSOAPBOX: "), "<LF>", "");
  // Because the lines are emptied here, SetQsoLines has to run after StoreHeader for the log to
  // hold QSOs.
  m_qsoLines.clear();
}

}  // namespace qvt
