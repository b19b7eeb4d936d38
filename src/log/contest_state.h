// The plug-in's module-wide state in one object: the contest log and its tables, the texts and
// flags the reset sets, the last result, with the host's operations on them. The library holds
// one instance; tests build their own.
//
// One mutex guards everything. The host's thread calls the operations below, each in the file
// named for it (intake.cpp, removal.cpp, reset.cpp, call_check.cpp, result_request.cpp); the
// windows' thread takes small views (views.cpp), each in one call under the lock and from
// indexes and shared snapshots whose cost does not grow with the log. The lock is never held
// while a message box or a modal dialog runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "log/bad_qso_file.h"
#include "log/band_list.h"
#include "log/cinfo.h"
#include "log/contest_index.h"
#include "log/contest_reports.h"
#include "log/contest_rules.h"
#include "log/seams.h"
#include "platform/ole_date_time.h"

namespace qvt {


// Everything the entry points share. Field names are the module-wide names the plug-in's
// documentation uses.
struct ContestData {
  std::vector<CInfo> qsoLog;
  StringArray loggedBands;
  std::array<StringArray, kBandSlots> workedBeforeRows;
  // The band lists the windows draw, as the last result request left them (a removal that
  // empties the log empties them too).
  std::array<BandList, kBandSlots> bandPrefixes;
  // The distinct countries (the host's country prefix) of the QSOs counted on each slot, in log
  // order; published and cleared together with bandPrefixes.
  std::array<BandList, kBandSlots> bandCountries;
  std::array<std::array<BandList, kBandSlots>, kAreaGroups> bandAreas;
  // Moves whenever bandPrefixes[b] is replaced or cleared, so that the info panel, which sorts
  // a copy without the lock, writes its order back only over the list it sorted.
  std::array<std::uint32_t, kBandSlots> bandPrefixesGeneration{};

  // The call being typed in the host (empty when none) and the slot of the host's frequency
  // (-1 until it is on one of the six bands): written by the update cycle, read by the panel.
  std::string currentCall;
  std::int32_t currentBand = -1;
  // After a QSO removal the call-area lamps are reset by the update cycles (on the windows'
  // thread) until one of them has marked from area lists rebuilt without the removed QSO:
  // 1 after the removal, 2 once a result request has rebuilt the lists, 0 when done.
  std::int32_t areasResetPending = 0;

  std::string ownCall;
  std::string ownCountry;
  std::string contestStartText;
  std::string contestEndText;
  // The contest period as the reset gave it (the contest page's time axis).
  platform::OleDateTime contestStart;
  platform::OleDateTime contestEnd;
  std::string contestYear;
  std::string hostVersion;
  std::string badQsoFile;
  std::int32_t cabrilloRun = 0;
  std::int32_t clubMember = 0;
  std::int32_t russianUi = 0;
  std::int32_t htmlResults = 0;
  std::int32_t refreshArmed = 1;

  std::string resultText;
  std::int64_t claimedScore = 0;
  std::int32_t badQsoCount = 0;
};

// What AddData0 and RemoveData0 pass that the plug-in reads.
struct QsoReport {
  std::string_view ownCall;
  std::string_view call;
  platform::OleDateTime time;
  std::uint32_t frequencyHz = 0;
  std::string_view mode;
  std::string_view rstSent;
  std::string_view rstReceived;
  std::string_view exchSent;
  std::string_view exchReceived;
  std::string_view prefix;
  std::string_view country;
  std::string_view band;
};

struct ResetRequest {
  std::string_view pathPrefix;
  std::int32_t cabrilloRun = 0;
  std::string_view ownCall;
  platform::OleDateTime start;
  platform::OleDateTime end;
  std::string_view ownCountry;
};

struct CallCheckRequest {
  std::string_view call{};
  std::string_view mode{};
  std::string_view prefix{};
  std::string_view band{};
  std::string_view band2{};  // empty: not given
};

// What one paint of the info panel shows.
struct PanelView {
  std::string currentCall;
  std::int32_t currentBand = -1;
  // Strings 0..3 of each slot's worked-before row (label, mode, time, number); filled when
  // currentCall is not empty.
  std::array<std::array<std::string, 4>, kBandSlots> workedBeforeRows;
  // The prefixes worked on currentBand, sorted ascending byte by byte (as unsigned), when
  // currentCall is empty and currentBand is 0..5.
  StringArray prefixes;
};

// What one run of the update cycle needs after it has read the host.
struct CycleView {
  std::string contestYear;
  std::int32_t russianUi = 0;
  std::int32_t currentBand = -1;  // after this run
  BandList prefixes;              // bandPrefixes of this run's band (empty without a band)
  BandList countries;             // bandCountries of this run's band
  std::array<StringArray, kAreaGroups> areas;  // bandAreas of this run's band: K, VE, JA, VK
  bool resetAreas = false;  // a QSO removal asked for the lamps to be reset (taken once)
};

class ContestState {
 public:
  // `folder` is where relative file names resolve; empty means the current directory.
  // `reports` builds the result text and the Cabrillo export; without them a result request
  // still scores and publishes the band lists, with an empty text.
  explicit ContestState(Seams& seams, std::string folder = {}, ContestReports* reports = nullptr);

  int AddData(const QsoReport& qso);
  int RemoveData(std::string_view call, const platform::OleDateTime& time, std::string_view mode,
                 std::string_view band);
  int ResetStats(const ResetRequest& request);
  int CheckCall(const CallCheckRequest& request);
  static int IsValidExchange(std::string_view exchange);
  // The result text (valid until the next call); sets *out to -1 when out is not null.
  const char* GetResult(int* out);
  unsigned long SetVersion();

  // The info panel's view. The band's prefix list is sorted outside the lock and its order
  // written back to the shared list unless that list changed meanwhile; `whileSorting`, when
  // given, runs between the copy and the write-back (tests use it to change the list there).
  PanelView TakePanelView(const std::function<void()>& whileSorting = {});

  // The update cycle: SetCurrentCall alone when the typed call is too short for a full run;
  // otherwise TakeWorkedBefore before the host is asked for its frequency (it stores the call
  // and fills the worked-before rows for it; the view has only the titles' inputs), then
  // TakeCycleView, which stores the call, fills the worked-before rows for it, moves
  // currentBand to `band` (0..5; -1 when the host's frequency is on none of the six bands, which
  // keeps currentBand and gives empty lists) and hands out that band's lists. Only TakeCycleView
  // takes a pending reset of the lamps, so a run that fails between the two leaves it pending.
  // ArmRefresh at the end of every run that did not fail.
  void SetCurrentCall(std::string_view call);
  CycleView TakeWorkedBefore(std::string_view call);
  CycleView TakeCycleView(std::string_view call, int band);
  void ArmRefresh();
  std::int32_t RefreshArmed() const;

  void SetClubMember(std::int32_t member);

  // A scratch state, such as the contest page replays a log through: intake keeps its bad-QSO
  // lines in `lines` (null: in the file again), and no file is touched for them.
  void KeepBadQsoLinesIn(std::vector<std::string>* lines);
  // Appends a record as the plug-in kept it (numbers as stored, no intake checks), deciding its
  // duplicate mark anew. True when it is the first counted QSO of its prefix on its band.
  bool AddRecord(const CInfo& record);
  // The result's figures now, without the rest of a result request (no text, no band lists
  // published, no setting written).
  ResultFigures CurrentFigures();
  // What the setup window's texts depend on.
  std::int32_t RussianUi() const;
  std::string ContestYear() const;

  // The state without the lock, for tests and single-threaded tools.
  ContestData& Unlocked() { return data_; }
  const ContestData& Unlocked() const { return data_; }

  std::string SettingsFile() const;
  std::string FilePath(std::string_view name) const;

 private:
  // Stores the typed call and fills the worked-before rows for it; the lock is held.
  void FillWorkedBeforeLocked(std::string_view call);
  void PostRefreshIfOpen();
  void RunHeaderStep(std::unique_lock<std::mutex>& lock, std::string_view ownCall);
  // The band lists of every listed band handed to the windows (the result request's step).
  void PublishBandLists();
  void ClearBandTables();
  ResultFigures Figures();

  Seams& seams_;
  std::string folder_;
  ContestReports* reports_;
  mutable std::mutex mutex_;
  ContestData data_;
  ContestIndex index_;
  BadQsoFile badQsoFile_;  // the file named by data_.badQsoFile
  std::vector<std::string>* badQsoLines_ = nullptr;  // a scratch state's bad-QSO lines
};

}  // namespace qvt
