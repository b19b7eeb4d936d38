/*
 * Replays a log into the plug-in in time order and gathers the report's data from the plug-in's
 * own answers rather than from counting. ReplayForReport starts the replay, sorts the QSOs by
 * time, and for each QSO asks the call check before adding it, recording new-multiplier answers
 * and pauses between taken QSOs. A ReportReplay samples the result text once at the first QSO's
 * hour, again at each later hour boundary reached after new QSOs, and once at the end. Afterwards
 * the bad-QSO file the plug-in wrote is read, and CheckAgainstFinal compares its count and the
 * multiplier firsts with the final figures, adding every mismatch to the problems.
 */
#include "report_replay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "host_calls.h"

namespace qvt::host {
namespace {

constexpr double kUnixEpochDayCount = 25569.0;  // 1970-01-01 as a day count since 1899-12-30
constexpr UnixSeconds kHour = 3600;
constexpr int kNewMultiplier = 2;  // the call check's answer for a new prefix on the band

// Integer division truncates toward zero, so negative times are shifted down first to floor toward
// earlier hours: 7250 gives 7200, but -1 gives (-1 - 3599) / 3600 * 3600 = -3600.
UnixSeconds FloorHour(UnixSeconds t) { return (t >= 0 ? t : t - (kHour - 1)) / kHour * kHour; }

// The plug-in names its bad-QSO file after the contest's last day.
std::string BadQsoFileName(double endDayCount) {
  const CalendarTime end = CalendarTimeOf(endDayCount);
  char name[64];
  std::snprintf(name, sizeof name, "BadQSO_StatsKMNQ_%02d_%02d_%04d.txt", end.day, end.month,
                end.year);
  return name;
}

// Reads the plug-in's result text into samples; an unreadable text is named in the problems only
// the first time, and later unreadable samples are dropped without a second message.
class ReportReplay {
 public:
  ReportReplay(const PluginApi& api, ReportData& data) : api_(api), data_(data) {}

  // Asks for the result text; true when its figures could be read.
  bool Sample(UnixSeconds at) {
    int number = 0;
    const char* text = api_.getResult(&number);
    data_.summary.resultNumber = number;
    // A null text becomes empty, so the summary and ReadResultText always get a string.
    data_.summary.resultText = text != nullptr ? text : "";
    auto figures = ReadResultText(data_.summary.resultText);
    if (!figures) {
      if (!unreadable_) {
        data_.problems.push_back("the result text at " + ReportTimeText(at) +
                                 " is not the plain layout; its figures are left out");
      }
      unreadable_ = true;
      return false;
    }
    data_.samples.push_back({at, std::move(*figures)});
    return true;
  }

 private:
  const PluginApi& api_;
  ReportData& data_;
  bool unreadable_ = false;
};

// Bands come from the final figures; a band with no call-check firsts counts 0 through operator[],
// while firsts on a band the result does not list are never compared.
void CheckAgainstFinal(ReportData& data) {
  if (!data.final) return;
  std::map<std::string, long long> firsts;
  for (const auto& first : data.multipliers) ++firsts[first.band];
  for (const auto& band : data.final->bands) {
    const long long found = firsts[band.band];
    if (found != band.multipliers) {
      data.problems.push_back("the call check named " + std::to_string(found) +
                              " new multipliers on " + band.band + ", the result counts " +
                              std::to_string(band.multipliers));
    }
  }
  // Lines marked as dupes are left out: a file of three lines with one dupe gives 2, compared with
  // the result's bad-QSO count.
  const auto bad = std::count_if(data.badQsos.begin(), data.badQsos.end(),
                                 [](const BadQsoLine& line) { return !line.dupe; });
  if (bad != data.final->badQsos) {
    data.problems.push_back(data.badQsoFile + " lists " + std::to_string(bad) +
                            " bad QSOs, the result counts " +
                            std::to_string(data.final->badQsos));
  }
}

}  // namespace

UnixSeconds UnixSecondsOf(const CalendarTime& t) {
  return std::llround((DayCountOf(t) - kUnixEpochDayCount) * 86400.0);
}

std::string ReportTimeText(UnixSeconds t) {
  const CalendarTime c =
      CalendarTimeOf(static_cast<double>(t) / 86400.0 + kUnixEpochDayCount);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute);
  return text;
}

ReportData ReplayForReport(const PluginApi& api, const LogContents& log,
                           const ReplayOptions& options, const CountryFile* countries,
                           std::ostream* progress) {
  ReportData data;
  // StartReplay's returned end day count names the bad-QSO file the plug-in is expected to write.
  const double endDay = StartReplay(api, log, options, countries, data.summary);
  data.badQsoFile = BadQsoFileName(endDay);

  // Time order; QSOs of the same second keep their order in the log.
  struct Timed {
    UnixSeconds at;
    const LogQso* qso;
  };
  std::vector<Timed> order;
  order.reserve(log.qsos.size());
  // The entries point into log.qsos, which stays unchanged for the whole replay.
  for (const auto& qso : log.qsos) order.push_back({UnixSecondsOf(qso.time), &qso});
  // A stable sort keeps QSOs of the same second in log order, so the plug-in sees them as logged.
  std::stable_sort(order.begin(), order.end(),
                   [](const Timed& a, const Timed& b) { return a.at < b.at; });

  if (!order.empty()) {
    data.firstQso = order.front().at;
    data.lastQso = order.back().at;
  }
  ReportReplay replay(api, data);
  using Clock = std::chrono::steady_clock;
  auto nextReport = Clock::now() + std::chrono::seconds(1);
  UnixSeconds hour = order.empty() ? 0 : FloorHour(order.front().at);
  // A baseline sample before any QSO is added, at the first QSO's floored hour: a first QSO at
  // 14:37 samples at 14:00.
  if (!order.empty()) replay.Sample(hour);
  bool changed = false;
  std::optional<UnixSeconds> lastTaken;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Timed& timed = order[i];
    const UnixSeconds qsoHour = FloorHour(timed.at);
    // Entering a later hour samples the end of the previous one, and only if QSOs went in: QSOs at
    // 14:37 and 17:05 give a sample at 15:00, none at 16:00 or 17:00, then hour becomes 17:00.
    if (qsoHour > hour) {
      // The hours between held no QSO: their results would be the same text again.
      if (changed) replay.Sample(hour + kHour);
      changed = false;
      hour = qsoHour;
    }
    const HostQso reported(*timed.qso, data.summary.ownCall, countries);
    CheckArguments check;
    check.call = timed.qso->call.c_str();
    check.mode = timed.qso->mode.c_str();
    // check holds pointers into reported and the log entry, both alive until CheckCall returns.
    check.prefix = reported.Prefix().c_str();
    check.country = reported.Country().c_str();
    check.band = timed.qso->band.c_str();
    check.band2 = check.band;
    // The call check is asked before AddQso, as while the call is typed, so a new multiplier is
    // judged on the log without this QSO; changed is set even if intake then rejects it.
    const int answer = CheckCall(api, check).code;
    changed = true;
    // A rejected QSO counts toward neither the multiplier firsts nor the breaks.
    if (AddQso(api, reported.Arguments()) != 1) {
      ++data.summary.rejected;
      continue;
    }
    ++data.summary.added;
    if (answer == kNewMultiplier) {
      data.multipliers.push_back({timed.at, timed.qso->band, reported.Prefix(), timed.qso->call});
    }
    // Pauses are measured only between taken QSOs; with kBreakSeconds at 1800, QSOs taken at 10:00
    // and 10:30 make a break.
    if (lastTaken && timed.at - *lastTaken >= kBreakSeconds) {
      data.breaks.push_back({*lastTaken, timed.at});
    }
    lastTaken = timed.at;
    // The clock is read only on every 64th QSO (i = 63, 127, ...), and a line is written at most
    // once a second.
    if (progress != nullptr && (i & 63) == 63 && Clock::now() >= nextReport) {
      *progress << "replay: " << i + 1 << " of " << order.size() << " QSOs reported\n";
      progress->flush();
      nextReport = Clock::now() + std::chrono::seconds(1);
    }
  }
  // The closing sample is at the end of the last QSO's hour (17:05 gives 18:00); final is set only
  // when that text could be read.
  if (replay.Sample(order.empty() ? 0 : hour + kHour)) data.final = data.samples.back().figures;

  // The file is opened by its bare name, so it is looked for in the current folder.
  std::ifstream file(data.badQsoFile, std::ios::binary);
  if (file) {
    const std::string text(std::istreambuf_iterator<char>(file), {});
    data.badQsos = ReadBadQsoLines(text);
  } else {
    data.problems.push_back("the bad-QSO file " + data.badQsoFile + " could not be read");
  }
  CheckAgainstFinal(data);
  return data;
}

}  // namespace qvt::host
