// The plug-in's module-wide state in one object: the contest log and its tables, the texts and
// flags the reset sets, the last result and the Cabrillo writer, with the host's operations on
// them. The library holds one instance; tests build their own.
//
// One mutex guards everything. The host's thread calls the operations below; the windows'
// thread takes small views (TakePanelView, TakeCycleView), each copied in one call under the
// lock from indexes whose cost does not grow with the log. The lock is never held while a
// message box or a modal dialog runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "log/cinfo.h"
#include "log/seams.h"
#include "platform/ole_date_time.h"
#include "reports/cabrillo_writer.h"

namespace qvt {

inline constexpr int kBandSlots = 6;  // 160m, 80m, 40m, 20m, 15m, 10m
inline constexpr int kAreaGroups = 4;  // K, VE, JA, VK
// The band of each slot as the host names it; a QSO's band must equal it exactly (letter case
// included) to count on the slot.
inline constexpr std::array<std::string_view, kBandSlots> kBandSlotNames = {
    "160m", "80m", "40m", "20m", "15m", "10m"};
inline constexpr std::string_view kSettingsPath = "Plugins\\QVT.ini";
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kBadQsoHeader = "QVT Contest UBN file";

using StringArray = std::vector<std::string>;

// Everything the entry points share. Field names are the module-wide names the plug-in's
// documentation uses.
struct ContestData {
  std::vector<CInfo> qsoLog;
  StringArray loggedBands;
  std::array<StringArray, kBandSlots> workedBeforeRows;
  std::array<StringArray, kBandSlots> bandPrefixes;
  // The distinct countries (the host's country prefix) of the QSOs counted on each slot, in log
  // order; rebuilt and cleared together with bandPrefixes.
  std::array<StringArray, kBandSlots> bandCountries;
  std::array<std::array<StringArray, kBandSlots>, kAreaGroups> bandAreas;
  // Moves on every assignment or clearing of bandPrefixes[b], so that the info panel, which
  // sorts a copy without the lock, writes its order back only over the list it sorted.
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

  CabrilloWriter cabrillo;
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
  StringArray prefixes;           // bandPrefixes of this run's band (empty without a band)
  StringArray countries;          // bandCountries of this run's band
  std::array<StringArray, kAreaGroups> areas;  // bandAreas of this run's band: K, VE, JA, VK
  bool resetAreas = false;  // a QSO removal asked for the lamps to be reset (taken once)
};

class ContestState {
 public:
  // `folder` is where relative file names resolve; empty means the current directory.
  explicit ContestState(Seams& seams, std::string folder = {});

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
  // keeps currentBand and gives empty lists) and copies that band's lists. Only TakeCycleView
  // takes a pending reset of the lamps, so a run that fails between the two leaves it pending.
  // ArmRefresh at the end of every run that did not fail.
  void SetCurrentCall(std::string_view call);
  CycleView TakeWorkedBefore(std::string_view call);
  CycleView TakeCycleView(std::string_view call, int band);
  void ArmRefresh();
  std::int32_t RefreshArmed() const;

  void SetClubMember(std::int32_t member);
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
  // Returns true when a record with the same call, band and mode was already indexed.
  bool IndexAdd(const CInfo& qso);
  void IndexRemove(const CInfo& qso);
  void IndexClear();
  void ClearBandTables();

  Seams& seams_;
  std::string folder_;
  mutable std::mutex mutex_;
  ContestData data_;

  // Lookups over qsoLog that keep intake, the call check and the update cycle from scanning
  // the log: the records of a call on a band, each kept small (its mode answers the duplicate
  // check, the rest fills the worked-before row), and the records per band and multiplier
  // prefix (a new multiplier). Keys are texts joined by a NUL.
  struct WorkedRecord {
    std::uint64_t sequence = 0;  // order of intake: the highest is the latest in the log
    platform::OleDateTime time;
    std::string mode;
    std::string exchReceived;
  };
  // Every record of a call on a band, duplicates included, in log order. Nearly every call is
  // worked once per band: the first record is kept inline, so most entries never allocate.
  class CallOnBand {
   public:
    // Sequence numbers start at 1: 0 marks an empty inline place (a new entry).
    std::size_t Size() const { return first_.sequence == 0 ? 0 : 1 + more_.size(); }
    const WorkedRecord& operator[](std::size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
    void Add(WorkedRecord record);
    // Returns false, and changes nothing, when record i is the only one: drop the entry.
    bool Erase(std::size_t i);

   private:
    WorkedRecord first_;
    std::vector<WorkedRecord> more_;
  };
  std::uint64_t nextSequence_ = 0;
  std::unordered_map<std::string, CallOnBand> byCallBand_;
  std::unordered_map<std::string, int> byBandPrefix_;
  std::string keyBuffer_;
};

}  // namespace qvt
