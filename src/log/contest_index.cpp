// Keeping the contest index in step with the log: intake adds a record, removal takes one out,
// a reset clears it. What the index answers is contest_index_queries.cpp.
#include "log/contest_index.h"

#include <algorithm>
#include <cmath>

#include "log/contest_rules.h"

namespace qvt {
namespace {

// Linear search; an id is a position in the list. Band and mode ids stay fixed because lists only
// grow until Clear. Absent gives -1, which FindCallBand and FindDistinct turn into null.
int IndexOf(const std::vector<ShortText>& texts, std::string_view text) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// Duplicates (m_excluded) and records without a call take no part in the score, the lists or
// times_.
bool Counted(const CInfo& r) { return r.m_excluded == 0 && !r.m_call.empty(); }

unsigned KindOf(const CInfo& r, std::string_view ownCountry) {
  return KindOfQso(r.m_country, ownCountry, r.m_exchReceived.View());
}

// The call-area list of a record ("K1", "VE3", ...), if it has one.
bool AreaOf(const CInfo& r, ListKind& kind, std::string& text) {
  // Groups are tried as K, VE, JA, VK, and the first area in 0..9 wins. Its kind is kAreaK plus
  // the group's position, so ListKind must keep the area kinds in this order. For example,
  // m_areaVE = 3 with no K area gives kind kAreaK + 1 and the text kAreaCountries[1] followed by
  // '3'.
  const std::array<std::int8_t, kAreaGroups> areas = {r.m_areaK, r.m_areaVE, r.m_areaJA,
                                                      r.m_areaVK};
  for (std::size_t g = 0; g < areas.size(); ++g) {
    if (areas[g] >= 0 && areas[g] <= 9) {
      kind = static_cast<ListKind>(static_cast<std::size_t>(ListKind::kAreaK) + g);
      text.assign(kAreaCountries[g]);
      text += static_cast<char>('0' + areas[g]);
      return true;
    }
  }
  return false;
}

// Seeds stay distinct per kind while band ids stay below 4096. For example, kind 2 and band 5 give
// 8197.
std::uint32_t KindSeed(ListKind kind, std::uint16_t band) {
  return static_cast<std::uint32_t>(kind) * 4096u + band;
}

std::uint32_t DistinctHash(ListKind kind, std::uint16_t band, std::string_view text) {
  return HashText(text, KindSeed(kind, band));
}

// Copy on write. The list may be shared with snapshots that views took, so a list held elsewhere
// is copied before any change and those holders keep what they took.
StringArray& Writable(std::shared_ptr<StringArray>& list) {
  if (!list) {
    list = std::make_shared<StringArray>();
  } else if (list.use_count() > 1) {
    list = std::make_shared<StringArray>(*list);
  }
  return *list;
}

}  // namespace

// Sorts descending by each text left-padded with '0' to 20 characters, so "160m" (16 zeros then
// "160m") comes before "20m" (17 zeros then "20m"). Texts of 20 or more characters compare
// unpadded.
void SortBands(std::vector<std::string>& bands) {
  auto padded = [](const std::string& s) {
    return s.size() >= 20 ? s : std::string(20 - s.size(), '0') + s;
  };
  for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
    for (std::size_t j = i + 1; j < bands.size(); ++j) {
      if (padded(bands[i]) < padded(bands[j])) std::swap(bands[i], bands[j]);
    }
  }
}

// Each kind's count times its points for the given club membership, summed.
std::int32_t BandTally::Points(std::int32_t clubMember) const {
  std::int32_t points = 0;
  for (unsigned k = 0; k < kinds.size(); ++k) points += kinds[k] * PointsOfKind(k, clubMember);
  return points;
}

// The first first.size() entries live inline. The overflow vector is made only when first needed,
// and size counts both parts.
void ContestIndex::CallBand::Push(Worked w) {
  if (size < first.size()) {
    first[size] = w;
  } else {
    if (!more) more = std::make_unique<std::vector<Worked>>();
    more->push_back(w);
  }
  ++size;
}

// Precondition i < size. Later entries shift down one place across the inline/overflow boundary,
// and the overflow loses its last slot only when it held the last entry.
void ContestIndex::CallBand::EraseAt(std::size_t i) {
  for (std::size_t j = i; j + 1 < size; ++j) {
    const Worked next = At(j + 1);
    if (j < first.size()) {
      first[j] = next;
    } else {
      (*more)[j - first.size()] = next;
    }
  }
  if (size > first.size()) more->pop_back();
  --size;
}

int ContestIndex::BandId(std::string_view band) const { return IndexOf(bands_, band); }

// A tally is added with each new band, so tallies_[id] exists for every band id.
std::uint16_t ContestIndex::AddBand(std::string_view band) {
  const int id = BandId(band);
  if (id >= 0) return static_cast<std::uint16_t>(id);
  bands_.emplace_back(band);
  tallies_.emplace_back();
  return static_cast<std::uint16_t>(bands_.size() - 1);
}

int ContestIndex::ModeId(std::string_view mode) const { return IndexOf(modes_, mode); }

std::uint32_t ContestIndex::AddMode(std::string_view mode) {
  const int id = ModeId(mode);
  if (id >= 0) return static_cast<std::uint32_t>(id);
  modes_.emplace_back(mode);
  return static_cast<std::uint32_t>(modes_.size() - 1);
}

// Keyed by the call hashed with the band as seed. The match compares both band and call because
// hashes may collide.
ContestIndex::CallBand* ContestIndex::FindCallBand(std::string_view call, int band) const {
  if (band < 0) return nullptr;
  const auto b = static_cast<std::uint16_t>(band);
  return callBands_.Find(HashText(call, b),
                         [&](const CallBand& e) { return e.band == b && e.call == call; });
}

ContestIndex::Distinct* ContestIndex::FindDistinct(ListKind kind, int band,
                                                   std::string_view text) const {
  if (band < 0) return nullptr;
  const auto b = static_cast<std::uint16_t>(band);
  return distinct_.Find(DistinctHash(kind, b, text), [&](const Distinct& e) {
    return e.kind == kind && e.band == b && e.text == text;
  });
}

// Binary search that relies on m_sequence rising through the log. It gives the first record whose
// sequence is not below the one asked for, and log.size() when none is.
std::size_t ContestIndex::PositionOf(const std::vector<CInfo>& log, std::uint32_t sequence) {
  const auto it = std::lower_bound(log.begin(), log.end(), sequence,
                                   [](const CInfo& r, std::uint32_t s) { return r.m_sequence < s; });
  return static_cast<std::size_t>(it - log.begin());
}

void ContestIndex::Add(CInfo& record, std::string_view ownCountry) {
  // Sequences start at 1 after Clear and are set before the record goes into any entry.
  record.m_sequence = ++nextSequence_;
  const std::uint16_t band = AddBand(record.m_band);
  const std::uint32_t mode = AddMode(record.m_mode);
  const std::uint32_t prefixHash = DistinctHash(ListKind::kPrefix, band, record.m_prefix);

  bool added = false;
  CallBand& worked = callBands_.FindOrAdd(
      HashText(record.m_call, band),
      [&](const CallBand& e) { return e.band == band && e.call == record.m_call; }, added);
  if (added) {
    worked.call = record.m_call;
    worked.band = band;
  }
  // A duplicate is the same call on the same band and mode. It is still pushed, so that Remove
  // finds it by its sequence.
  bool duplicate = false;
  for (std::size_t i = 0; i < worked.size && !duplicate; ++i) duplicate = worked.At(i).mode == mode;
  worked.Push({record.m_sequence, mode});
  if (duplicate) {
    record.m_excluded = 1;
    record.m_dupes = 1;
  }

  if (record.m_call.empty()) {
    ++Counter(ListKind::kPrefix, band, record.m_prefix, prefixHash).records;
    return;
  }
  BandTally& tally = tallies_[band];
  // Duplicates add to the band's dupe count even though they are not counted.
  tally.dupes += record.m_dupes;
  if (!Counted(record)) {
    ++Counter(ListKind::kPrefix, band, record.m_prefix, prefixHash).records;
    return;
  }
  const unsigned kind = KindOf(record, ownCountry);
  ++tally.qsos;
  ++tally.kinds[kind];
  tally.hasLast = true;
  tally.lastSequence = record.m_sequence;
  tally.lastKind = kind;
  // Only the prefix keeps records beside counted, so uncounted records still hold the prefix entry
  // alive.
  ++CountIn(ListKind::kPrefix, band, record.m_prefix, prefixHash, record).records;
  CountIn(ListKind::kCountry, band, record.m_country,
          DistinctHash(ListKind::kCountry, band, record.m_country), record);
  ListKind area = ListKind::kAreaK;
  std::string areaText;
  if (AreaOf(record, area, areaText)) {
    CountIn(area, band, areaText, DistinctHash(area, band, areaText), record);
  }

  // times_ stays sorted by day, and an invalid time (NaN) is left out. In-order intake appends;
  // otherwise upper_bound inserts after equal days, so ties keep intake order.
  const double day = record.m_time.DayCount();
  if (!std::isnan(day)) {
    if (times_.empty() || !(day < times_.back().day)) {
      times_.push_back({day, kind});
    } else {
      const auto at = std::upper_bound(times_.begin(), times_.end(), day,
                                       [](double d, const Timed& t) { return d < t.day; });
      times_.insert(at, {day, kind});
    }
  }
}

ContestIndex::Distinct& ContestIndex::Counter(ListKind kind, std::uint16_t band,
                                              std::string_view text, std::uint32_t hash) {
  bool added = false;
  Distinct& entry = distinct_.FindOrAdd(
      hash,
      [&](const Distinct& e) { return e.kind == kind && e.band == band && e.text == text; },
      added);
  if (added) {
    entry.text = text;
    entry.kind = kind;
    entry.band = band;
  }
  return entry;
}

// The first counted QSO of a text sets firstSequence and appends the text to the band's list.
// Lists are thus ordered by firstSequence, which PlaceInList relies on.
ContestIndex::Distinct& ContestIndex::CountIn(ListKind kind, std::uint16_t band,
                                              std::string_view text, std::uint32_t hash,
                                              const CInfo& record) {
  Distinct& entry = Counter(kind, band, text, hash);
  if (entry.counted++ == 0) {
    entry.firstSequence = record.m_sequence;
    Writable(tallies_[band].lists[static_cast<std::size_t>(kind)]).emplace_back(text);
  }
  return entry;
}

// Must run while the record is still at position in the log, since it reads its fields and its
// neighbours. It relies on those fields being unchanged since Add.
void ContestIndex::Remove(const std::vector<CInfo>& log, std::size_t position,
                          std::string_view ownCountry) {
  const CInfo& record = log[position];
  const int bandId = BandId(record.m_band);
  const int modeId = ModeId(record.m_mode);
  // A band or mode never added means Add never saw this record.
  if (bandId < 0 || modeId < 0) return;
  const auto band = static_cast<std::uint16_t>(bandId);

  if (CallBand* worked = FindCallBand(record.m_call, band)) {
    for (std::size_t i = 0; i < worked->size; ++i) {
      if (worked->At(i).sequence == record.m_sequence) {
        worked->EraseAt(i);
        break;
      }
    }
    if (worked->size == 0) callBands_.Erase(*worked);
  }
  if (Distinct* prefix = FindDistinct(ListKind::kPrefix, band, record.m_prefix)) {
    if (--prefix->records <= 0 && prefix->counted <= 0) distinct_.Erase(*prefix);
  }

  if (record.m_call.empty()) return;
  BandTally& tally = tallies_[band];
  tally.dupes -= record.m_dupes;
  if (!Counted(record)) return;
  const unsigned kind = KindOf(record, ownCountry);
  --tally.qsos;
  --tally.kinds[kind];
  // The log is in sequence order, so the first counted same-band record found scanning back from
  // position is the band's new latest.
  if (tally.hasLast && tally.lastSequence == record.m_sequence) {
    // The band's latest counted QSO goes: the one before it takes its place.
    tally.hasLast = false;
    for (std::size_t i = position; i-- > 0;) {
      if (Counted(log[i]) && log[i].m_band == record.m_band) {
        tally.hasLast = true;
        tally.lastSequence = log[i].m_sequence;
        tally.lastKind = KindOf(log[i], ownCountry);
        break;
      }
    }
  }
  CountOut(ListKind::kPrefix, band, record.m_prefix, log, position);
  CountOut(ListKind::kCountry, band, record.m_country, log, position);
  ListKind area = ListKind::kAreaK;
  std::string areaText;
  if (AreaOf(record, area, areaText)) CountOut(area, band, areaText, log, position);

  // One entry with this day and kind goes; equal entries are interchangeable.
  const double day = record.m_time.DayCount();
  if (!std::isnan(day)) {
    auto it = std::lower_bound(times_.begin(), times_.end(), day,
                               [](const Timed& t, double d) { return t.day < d; });
    for (; it != times_.end() && it->day == day; ++it) {
      if (it->kind == kind) {
        times_.erase(it);
        break;
      }
    }
  }
}

// Pairs with CountIn.
void ContestIndex::CountOut(ListKind kind, std::uint16_t band, std::string_view text,
                            const std::vector<CInfo>& log, std::size_t position) {
  Distinct* entry = FindDistinct(kind, band, text);
  if (entry == nullptr) return;
  const CInfo& record = log[position];
  auto& list = tallies_[band].lists[static_cast<std::size_t>(kind)];
  const std::string key(text);  // the entry may go below
  // The text leaves the list. A prefix entry stays while uncounted records still name it, and a
  // later CountIn puts the text back at the list's end.
  if (--entry->counted <= 0) {
    StringArray& items = Writable(list);
    items.erase(std::find(items.begin(), items.end(), key));
    if (entry->records <= 0 || kind != ListKind::kPrefix) distinct_.Erase(*entry);
    return;
  }
  // When other QSOs still hold the text but this was its first, the next counted same-band QSO
  // with the text becomes its first, and the text is moved to match.
  if (entry->firstSequence != record.m_sequence) return;
  // The text's first counted QSO goes: its place in the list moves to the next one.
  for (std::size_t i = position + 1; i < log.size(); ++i) {
    const CInfo& r = log[i];
    if (!Counted(r) || r.m_band != record.m_band) continue;
    bool same = false;
    switch (kind) {
      case ListKind::kPrefix: same = r.m_prefix == key; break;
      case ListKind::kCountry: same = r.m_country == key; break;
      default: {
        ListKind k = ListKind::kAreaK;
        std::string t;
        same = AreaOf(r, k, t) && k == kind && t == key;
      }
    }
    if (same) {
      entry->firstSequence = r.m_sequence;
      break;
    }
  }
  StringArray& items = Writable(list);
  items.erase(std::find(items.begin(), items.end(), key));
  PlaceInList(items, band, kind, key, entry->firstSequence);
}

// Binary search over the list's firstSequence order. For example, from A(3), B(7), C(12), moving A
// to 9 erases it, then B (7 < 9) is passed and C is not, giving B, A, C.
void ContestIndex::PlaceInList(StringArray& list, std::uint16_t band, ListKind kind,
                               std::string_view text, std::uint32_t firstSequence) {
  const auto at = std::partition_point(list.begin(), list.end(), [&](const std::string& item) {
    const Distinct* e = FindDistinct(kind, band, item);
    return e != nullptr && e->firstSequence < firstSequence;
  });
  list.emplace(at, text);
}

// The next Add gets sequence 1, and band and mode ids start again from 0.
void ContestIndex::Clear() {
  nextSequence_ = 0;
  bands_.clear();
  tallies_.clear();
  modes_.clear();
  callBands_.Clear();
  distinct_.Clear();
  times_.clear();
}

}  // namespace qvt
