// libFuzzer target over qvt-host's readers of the files a user hands it: ADIF and Cabrillo logs
// and the country file. The first byte picks the reader, the rest is the file. Besides crashes,
// hangs and sanitizer reports it stops on an answer a replay could not trust: a QSO without a
// call or a valid date-time, a line number outside the file, a country no entity of the file
// has, or a file that reads differently once its line ends are written another way (CRLF, LF
// and a CR alone are all line ends).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "adif_reader.h"
#include "band_plan.h"
#include "cabrillo_reader.h"
#include "cty_lookup.h"
#include "date_time_text.h"

namespace {

using namespace qvt::host;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// The text with every line end (CRLF, LF or a CR alone) written as `end`.
std::string WithLineEnds(std::string_view text, std::string_view end) {
  std::string out;
  std::size_t pos = 0;
  while (const auto line = NextLine(text, pos)) {
    out.append(*line);
    // The last line keeps its lack of a line end.
    if (pos > 0 && (text[pos - 1] == '\n' || text[pos - 1] == '\r')) out.append(end);
  }
  return out;
}

int LineCount(std::string_view text) {
  int lines = 0;
  std::size_t pos = 0;
  while (NextLine(text, pos)) ++lines;
  return lines;
}

// What a replay takes from a log, with the line of each QSO and of each problem.
std::string Summary(const LogContents& log, bool withTexts) {
  std::string text = std::to_string(log.qsoLines) + "/" + std::to_string(log.ignoredLines);
  for (const LogQso& q : log.qsos) {
    text += " " + std::to_string(q.line);
    if (withTexts) {
      text += ":" + q.ownCall + "," + q.call + "," + FormatDateTimeText(q.time) + "," +
              std::to_string(q.frequencyHz) + "," + q.band + "," + q.mode + "," + q.rstSent +
              "," + q.numberSent + "," + q.rstReceived + "," + q.numberReceived;
    }
  }
  for (const LogProblem& p : log.problems) text += " !" + std::to_string(p.line);
  return text;
}

void CheckLog(const LogContents& log, std::string_view text) {
  const int lines = LineCount(text);
  if (log.qsos.size() > static_cast<std::size_t>(log.qsoLines)) Broken("QSOs within QSO lines");
  for (const LogQso& q : log.qsos) {
    if (q.call.empty()) Broken("every QSO has a worked call");
    const auto again = ParseDateTimeText(FormatDateTimeText(q.time));
    if (!again || FormatDateTimeText(*again) != FormatDateTimeText(q.time)) {
      Broken("every QSO has a valid date-time");
    }
    if (q.line < 1 || q.line > lines) Broken("a QSO's line is a line of the file");
  }
  for (const LogProblem& p : log.problems) {
    if (p.line < 1 || p.line > lines) Broken("a problem's line is a line of the file");
    if (p.message.empty()) Broken("a problem says what it is");
  }
}

template <typename Reader>
auto Read(Reader reader, const std::string& text) {
  std::istringstream in(text);
  return reader(in);
}

void FuzzLog(LogContents (*reader)(std::istream&), const std::string& text, bool adif) {
  const LogContents log = Read(reader, text);
  CheckLog(log, text);
  // The same log with other line ends. An ADIF value counts its bytes, so there only a CR
  // alone stands in for an LF (the same length) and only the lines are compared.
  const std::string lf = WithLineEnds(text, "\n");
  const std::string expected = Summary(Read(reader, lf), !adif);
  for (const std::string_view end : {"\r", "\r\n"}) {
    if (adif && end.size() != 1) continue;
    if (Summary(Read(reader, WithLineEnds(lf, end)), !adif) != expected) {
      Broken("every line end reads as the same log");
    }
  }
}

// Calls to look up: a few of each kind the lookup treats apart, and texts from the file.
constexpr const char* kCalls[] = {"W1AW", "DL1ABC/P", "KH6/W1AW", "UA1ABC/9", "DL1ABC/MM",
                                  "3D2AG/P", "", "/", "//", "A/B/C/D", "0", "9A5Y", "QQ1A"};

void FuzzCountryFile(const std::string& text) {
  const CountryFile file = Read(CountryFile::Parse, text);
  const std::set<std::string> countries(file.Countries().begin(), file.Countries().end());
  std::vector<std::string> calls(std::begin(kCalls), std::end(kCalls));
  calls.emplace_back(text.substr(0, 12));
  calls.emplace_back(text.substr(text.size() > 12 ? text.size() - 12 : 0));
  std::string answers;
  for (const std::string& call : calls) {
    const std::string country = file.PrimaryPrefix(call);
    if (!country.empty() && countries.count(country) == 0) {
      Broken("a call's country is an entity of the file");
    }
    answers += country + "|";
  }
  for (const std::string_view end : {"\n", "\r", "\r\n"}) {
    const CountryFile other = Read(CountryFile::Parse, WithLineEnds(text, end));
    if (other.Countries() != file.Countries()) Broken("every line end reads the same entities");
    std::string otherAnswers;
    for (const std::string& call : calls) otherAnswers += other.PrimaryPrefix(call) + "|";
    if (otherAnswers != answers) Broken("every line end gives the same countries");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      FuzzLog(ReadAdif, text, true);
      break;
    case 1:
      FuzzLog(ReadCabrillo, text, false);
      break;
    default:
      FuzzCountryFile(text);
      break;
  }
  return 0;
}
