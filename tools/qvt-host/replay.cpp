/*
 * Replays a parsed log through the plug-in's entry points, and explains why a log gave no QSO.
 * PlanReplayStart settles the own call, own country and contest span from the options, the log and
 * its QSOs. StartReplay passes them to the plug-in's reset, and Replay then adds each QSO in log
 * order and collects the result text and number. HostQso holds the strings that each QsoArguments
 * points into, so the arguments are valid only while their HostQso exists.
 */
#include "replay.h"

#include <chrono>

#include "wpx_prefix.h"

namespace qvt::host {
namespace {

constexpr const char* kDefaultReport = "599";

// UTF-16 text: a byte-order mark, or a NUL in every other byte of ASCII text.
bool IsUtf16(std::string_view text) {
  // A byte-order mark decides at once, even in a two-byte file.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  if (text.size() < 2) return false;
  std::size_t evenNuls = 0;
  std::size_t oddNuls = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
  }
  const std::size_t half = text.size() / 2;
  // A text counts as UTF-16 when NULs fill at least nine tenths of its even or of its odd
  // positions: "A\0B\0" has size 4, half 2 and oddNuls 2, and 2*10 >= 2*9 holds.
  return evenNuls * 10 >= half * 9 || oddNuls * 10 >= half * 9;
}

// Data that is no text: a NUL, or more than one byte in ten a control character that text
// does not hold.
bool IsBinary(std::string_view text) {
  std::size_t controls = 0;
  for (const char c : text) {
    // A single NUL makes the data binary; WhyNoQso tests for UTF-16 first, so NUL-filled UTF-16
    // text gets the more precise message.
    if (c == '\0') return true;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') ++controls;
  }
  // For 100 bytes, 11 stray control bytes give 110 > 100, which is binary, while 10 give 100,
  // which is not.
  return controls * 10 > text.size();
}

}  // namespace

// The checks go from the most basic cause to the format-specific ones: empty, UTF-16, binary, then
// no records at all versus records that could not be read.
std::string WhyNoQso(std::string_view text, const LogContents& log, bool adif) {
  if (text.empty()) return "the file is empty";
  if (IsUtf16(text)) return "it is UTF-16 text; save it as ASCII or UTF-8";
  if (IsBinary(text)) return "it is not a text file";
  std::string why;
  if (log.qsoLines == 0) {
    why = adif ? "no ADIF record ended by <EOR>" : "no \"QSO:\" line";
  } else {
    why = "none of its " + std::to_string(log.qsoLines) +
          (adif ? " records" : " QSO lines") + " can be read";
  }
  // Only the first problem is cited; ReadLogFile does not print the rest when no QSO was read.
  if (!log.problems.empty()) {
    why += " (line " + std::to_string(log.problems.front().line) + ": " +
           log.problems.front().message + ")";
  }
  return why;
}

ReplayStart PlanReplayStart(const LogContents& log, const ReplayOptions& options,
                            const CountryFile* countries) {
  ReplayStart plan;
  // The own call comes from the option first, then the log's header, then the first QSO's own
  // call.
  plan.ownCall = options.ownCall;
  if (plan.ownCall.empty()) plan.ownCall = log.ownCall;
  if (plan.ownCall.empty() && !log.qsos.empty()) plan.ownCall = log.qsos.front().ownCall;
  plan.ownCountry = options.ownCountry;
  // Without an own country given, it is looked up from the chosen own call, and stays empty when
  // no country file is passed.
  if (plan.ownCountry.empty() && countries != nullptr)
    plan.ownCountry = countries->PrimaryPrefix(plan.ownCall);

  // The contest runs from the first to the last QSO unless told otherwise.
  for (const auto& qso : log.qsos) {
    // Comparison is by day count, so the span runs from the earliest to the latest QSO whatever
    // the log's order; a tie keeps the QSO met first.
    if (!plan.start || DayCountOf(qso.time) < DayCountOf(*plan.start)) plan.start = qso.time;
    if (!plan.end || DayCountOf(qso.time) > DayCountOf(*plan.end)) plan.end = qso.time;
  }
  // Each option overrides its own bound, so --start alone keeps the last QSO as the end.
  if (options.start) plan.start = options.start;
  if (options.end) plan.end = options.end;
  return plan;
}

double StartReplay(const PluginApi& api, const LogContents& log, const ReplayOptions& options,
                   const CountryFile* countries, ReplaySummary& summary) {
  const ReplayStart plan = PlanReplayStart(log, options, countries);
  summary.ownCall = plan.ownCall;
  summary.ownCountry = plan.ownCountry;
  // With no QSO and no option, a bound is day count 0.0 and is still marked valid.
  HostDateTime start{plan.start ? DayCountOf(*plan.start) : 0.0, abi::kValid};
  HostDateTime end{plan.end ? DayCountOf(*plan.end) : 0.0, abi::kValid};

  // For HTML, the empty version text is sent before the reset, the same order as the script's
  // "html" line before its "reset".
  if (options.html) api.setVersion("");
  ResetArguments reset;
  reset.cabrilloRun = options.cabrillo ? 1 : 0;
  // These pointers refer to the summary's strings and to the local start and end, all of which
  // outlive the ResetStats call.
  reset.ownCall = summary.ownCall.c_str();
  reset.start = &start;
  reset.end = &end;
  reset.ownCountry = summary.ownCountry.c_str();
  ResetStats(api, reset);
  // Replay ignores the returned end day count.
  return end.dayCount;
}

// The log's own multiplier prefix wins over the computed WPX prefix; the country is empty when no
// country file is given.
HostQso::HostQso(const LogQso& qso, const std::string& ownCall, const CountryFile* countries)
    : qso_(qso),
      ownCall_(ownCall),
      prefix_(qso.multiplierPrefix.empty() ? WpxPrefix(qso.call) : qso.multiplierPrefix),
      country_(countries == nullptr ? std::string() : countries->PrimaryPrefix(qso.call)),
      time_{DayCountOf(qso.time), abi::kValid} {}

QsoArguments HostQso::Arguments() const {
  QsoArguments args;
  // A QSO's own call is used where the log gives one; otherwise it falls back to the call planned
  // for the reset.
  args.ownCall = qso_.ownCall.empty() ? ownCall_.c_str() : qso_.ownCall.c_str();
  args.call = qso_.call.c_str();
  args.time = &time_;
  args.frequencyHz = qso_.frequencyHz;
  args.mode = qso_.mode.c_str();
  // A host fills in the usual report where the log has none.
  args.rstSent = qso_.rstSent.empty() ? kDefaultReport : qso_.rstSent.c_str();
  args.rstReceived = qso_.rstReceived.empty() ? kDefaultReport : qso_.rstReceived.c_str();
  args.numberSent = qso_.numberSent.c_str();
  args.numberReceived = qso_.numberReceived.c_str();
  args.prefix = prefix_.c_str();
  args.country = country_.c_str();
  args.band = qso_.band.c_str();
  return args;
}

ReplaySummary Replay(const PluginApi& api, const LogContents& log, const ReplayOptions& options,
                     const CountryFile* countries, std::ostream* progress) {
  ReplaySummary summary;
  StartReplay(api, log, options, countries, summary);

  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto nextReport = began + std::chrono::seconds(1);
  std::size_t done = 0;
  for (const auto& qso : log.qsos) {
    const HostQso reported(qso, summary.ownCall, countries);
    // Only a return of exactly 1 counts as added; any other value counts as rejected.
    if (AddQso(api, reported.Arguments()) == 1) {
      ++summary.added;
    } else {
      ++summary.rejected;
    }
    ++done;
    // The clock is read only every 64 QSOs (64, 128, ...), and a line is printed at most about
    // once a second, so short replays print nothing.
    if (progress != nullptr && (done & 63) == 0 && Clock::now() >= nextReport) {
      *progress << "replay: " << done << " of " << log.qsos.size() << " QSOs reported\n";
      progress->flush();
      nextReport = Clock::now() + std::chrono::seconds(1);
    }
  }

  int number = 12345;
  // The plug-in may rewrite the number through the pointer; whatever the variable holds afterwards
  // is stored.
  const char* text = api.getResult(&number);
  summary.resultNumber = number;
  // A null result leaves the summary's text empty.
  if (text != nullptr) summary.resultText = text;
  return summary;
}

}  // namespace qvt::host
