// What the contest state keeps beside its log so that no host call and no view scans the log:
// the records of each call on each band (duplicates, the call check, the worked-before rows,
// finding a record to remove), and per band the tallies of the result (QSOs, points by kind,
// duplicates, the latest counted QSO), its distinct prefixes, countries and call areas in log
// order, and the times of the counted QSOs in time order (the rate windows). Intake and removal
// keep it in step with the log; a reset or an emptied log clears it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/band_list.h"
#include "log/cinfo.h"
#include "log/contest_rules.h"
#include "log/flat_table.h"

namespace qvt {

// The distinct texts a band's counted QSOs show: multiplier prefixes, countries, and the call
// areas of the area groups (in the order of kAreaCountries).
enum class ListKind : std::uint8_t { kPrefix, kCountry, kAreaK, kAreaVE, kAreaJA, kAreaVK };
inline constexpr std::size_t kListKinds = 6;

// Elapsed whole minutes from a QSO to the reference QSO, rounded to the second first;
// nothing when the difference is not a finite number.
bool ElapsedMinutes(double referenceDays, double qsoDays, std::int64_t& minutes);

// Sorts band names largest first, comparing them zero-padded to 20 characters.
void SortBands(std::vector<std::string>& bands);

// The result's figures of one band name (exact text), kept up to date by intake and removal.
struct BandTally {
  std::int32_t qsos = 0;   // counted: not a duplicate, with a call
  std::int32_t dupes = 0;  // duplicates with a call
  std::array<std::int32_t, kPointKinds> kinds{};  // counted QSOs by kind of points
  bool hasLast = false;  // the band's latest counted QSO in log order, and its kind
  std::uint32_t lastSequence = 0;
  unsigned lastKind = 0;
  // The distinct texts of each ListKind in the order of their first counted QSO. Shared with
  // the snapshots the state has handed out: changed in place only when not shared.
  std::array<std::shared_ptr<StringArray>, kListKinds> lists;

  std::int32_t Points(std::int32_t clubMember) const;
};

struct RateFigures {
  std::int32_t hourQsos = 0;
  std::int32_t hourPoints = 0;
  std::int32_t tenMinQsos = 0;
  std::int32_t tenMinPoints = 0;
};

class ContestIndex {
 public:
  // Indexes a record about to be appended to the log: gives it its sequence number, marks it a
  // duplicate when a record of the same call, band and mode is indexed, and counts it.
  // `ownCountry` decides the kind of its points.
  void Add(CInfo& record, std::string_view ownCountry);
  // Takes log[position] out of the index, before the log erases it.
  void Remove(const std::vector<CInfo>& log, std::size_t position, std::string_view ownCountry);
  void Clear();

  // The log position of the first record with this call, band, mode and date-time; npos when
  // there is none.
  std::size_t Find(const std::vector<CInfo>& log, std::string_view call, std::string_view band,
                   std::string_view mode, const platform::OleDateTime& time) const;
  bool CallOnBand(std::string_view call, std::string_view band) const;
  bool PrefixOnBand(std::string_view band, std::string_view prefix) const;
  // The latest record of the call on the band; null when there is none.
  const CInfo* Latest(const std::vector<CInfo>& log, std::string_view call,
                      std::string_view band) const;

  // The tally of a band name; null when it has none.
  const BandTally* Tally(std::string_view band) const;
  // The counted QSOs (all bands) in the hour and ten-minute windows before `referenceDays`,
  // with their points.
  RateFigures Rates(double referenceDays, std::int32_t clubMember) const;

 private:
  struct Worked {
    std::uint32_t sequence = 0;
    std::uint32_t mode = 0;
  };
  // The records of one call on one band, in log order; the first two without an allocation.
  struct CallBand {
    ShortText call;
    std::uint32_t hash = 0;
    std::uint16_t band = 0;
    std::uint32_t size = 0;
    std::array<Worked, 2> first{};
    std::unique_ptr<std::vector<Worked>> more;  // rare: a call worked three times on a band

    Worked At(std::size_t i) const { return i < first.size() ? first[i] : (*more)[i - first.size()]; }
    void Push(Worked w);
    void EraseAt(std::size_t i);
  };
  // One distinct text of a kind on a band: how many records show it (prefixes: every record,
  // for the call check) and how many counted ones, and the sequence of the first counted one.
  struct Distinct {
    ShortText text;
    std::uint32_t hash = 0;
    ListKind kind = ListKind::kPrefix;
    std::uint16_t band = 0;
    std::int32_t records = 0;
    std::int32_t counted = 0;
    std::uint32_t firstSequence = 0;
  };
  struct Timed {
    double day = 0.0;
    unsigned kind = 0;
  };

  // Interned band and mode texts (exact): a handful each.
  int BandId(std::string_view band) const;
  std::uint16_t AddBand(std::string_view band);
  int ModeId(std::string_view mode) const;
  std::uint32_t AddMode(std::string_view mode);

  CallBand* FindCallBand(std::string_view call, int band) const;
  Distinct* FindDistinct(ListKind kind, int band, std::string_view text) const;
  // The entry of a text of a kind on a band, made when missing.
  Distinct& Counter(ListKind kind, std::uint16_t band, std::string_view text, std::uint32_t hash);
  // Counts a counted record's text in: the first one puts it at the end of the band's list.
  Distinct& CountIn(ListKind kind, std::uint16_t band, std::string_view text, std::uint32_t hash,
                    const CInfo& record);
  void CountOut(ListKind kind, std::uint16_t band, std::string_view text,
                const std::vector<CInfo>& log, std::size_t position);
  void PlaceInList(StringArray& list, std::uint16_t band, ListKind kind, std::string_view text,
                   std::uint32_t firstSequence);
  static std::size_t PositionOf(const std::vector<CInfo>& log, std::uint32_t sequence);

  std::uint32_t nextSequence_ = 0;
  std::vector<ShortText> bands_;
  std::vector<BandTally> tallies_;  // by band id
  std::vector<ShortText> modes_;
  mutable FlatTable<CallBand> callBands_;
  mutable FlatTable<Distinct> distinct_;
  std::vector<Timed> times_;  // counted QSOs with a number for a time, by time
};

}  // namespace qvt
