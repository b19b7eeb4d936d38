// An open-addressing hash table: the entries side by side in one array, and a table of slots,
// probed linearly, that points into it. No node per entry, one probe sequence per lookup, and the
// half-empty slot table costs 8 bytes a slot instead of a whole entry. A slot keeps its entry's
// hash beside the entry's place, so that a probe reads an entry only when the hashes agree: in a
// large table every entry read is a cache miss. An entry type has a `std::uint32_t hash`; the
// caller's predicate decides whether an entry holds the key looked up. Erasing shifts the
// following slots back, so the table needs no tombstones and lookups stay short after many
// removals.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qvt {

// 32-bit FNV-1a of a text mixed with a small number (a band, a kind of list), its bits spread
// by a final mix: the table takes the low bits, and calls differ mostly in their last letters.
inline std::uint32_t HashText(std::string_view text, std::uint32_t seed) {
  std::uint32_t h = 2166136261u ^ (seed * 0x9E3779B9u);
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  return h ^ (h >> 16);
}

template <class Entry>
class FlatTable {
 public:
  template <class Match>
  Entry* Find(std::uint32_t hash, Match&& match) {
    const std::size_t slot = FindSlot(hash, match);
    return slot == kNone ? nullptr : &entries_[slots_[slot].at - 1];
  }
  template <class Match>
  const Entry* Find(std::uint32_t hash, Match&& match) const {
    return const_cast<FlatTable*>(this)->Find(hash, std::forward<Match>(match));
  }

  // The entry holding the key, or a new default one (`added` true) that the caller fills.
  template <class Match>
  Entry& FindOrAdd(std::uint32_t hash, Match&& match, bool& added) {
    if (Entry* e = Find(hash, match)) {
      added = false;
      return *e;
    }
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    entries_.emplace_back();
    entries_.back().hash = hash;
    slots_[FreeSlot(hash)] = {hash, static_cast<std::uint32_t>(entries_.size())};
    added = true;
    return entries_.back();
  }

  // Erases an entry; the last entry takes its place, so pointers to entries go stale.
  void Erase(Entry& entry) {
    const auto index = static_cast<std::uint32_t>(&entry - entries_.data());
    std::size_t hole = SlotOf(index);
    slots_[hole] = {};
    for (std::size_t j = (hole + 1) & Mask(); slots_[j].at != 0; j = (j + 1) & Mask()) {
      const std::size_t home = slots_[j].hash & Mask();
      // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
      const bool homeAfterHole = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (homeAfterHole) continue;
      slots_[hole] = slots_[j];
      slots_[j] = {};
      hole = j;
    }
    const auto last = static_cast<std::uint32_t>(entries_.size() - 1);
    if (index != last) {
      slots_[SlotOf(last)].at = index + 1;
      entries_[index] = std::move(entries_[last]);
    }
    entries_.pop_back();
  }

  // Keeps the memory: a reset is followed by the log fed again, as large as before.
  void Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    entries_.clear();
  }
  std::size_t Size() const { return entries_.size(); }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t at = 0;  // 0: free, else the entry's index + 1
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  template <class Match>
  std::size_t FindSlot(std::uint32_t hash, Match& match) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot s = slots_[i];
      if (s.at == 0) return kNone;
      if (s.hash == hash && match(entries_[s.at - 1])) return i;
    }
  }
  std::size_t FreeSlot(std::uint32_t hash) const {
    std::size_t i = hash & Mask();
    while (slots_[i].at != 0) i = (i + 1) & Mask();
    return i;
  }
  // The slot that points at entries_[index].
  std::size_t SlotOf(std::uint32_t index) const {
    std::size_t i = entries_[index].hash & Mask();
    while (slots_[i].at != index + 1) i = (i + 1) & Mask();
    return i;
  }
  void Grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const std::uint32_t hash = entries_[e].hash;
      slots_[FreeSlot(hash)] = {hash, static_cast<std::uint32_t>(e + 1)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
};

}  // namespace qvt
