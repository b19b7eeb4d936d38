// An open-addressing hash table with linear probing whose entries live in one array: no node
// per entry, one probe sequence per lookup. An entry type has `std::uint32_t hash` and
// `bool used` (false in a default-constructed entry); the caller's predicate decides whether an
// entry holds the key looked up. Erasing shifts the following entries back, so the table needs
// no tombstones and lookups stay short after many removals.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qvt {

// 32-bit FNV-1a of a text mixed with a small number (a band, a kind of list).
inline std::uint32_t HashText(std::string_view text, std::uint32_t seed) {
  std::uint32_t h = 2166136261u ^ (seed * 0x9E3779B9u);
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h ^ (h >> 15);
}

template <class Entry>
class FlatTable {
 public:
  template <class Match>
  Entry* Find(std::uint32_t hash, Match&& match) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      Entry& e = slots_[i];
      if (!e.used) return nullptr;
      if (e.hash == hash && match(e)) return &e;
    }
  }
  template <class Match>
  const Entry* Find(std::uint32_t hash, Match&& match) const {
    return const_cast<FlatTable*>(this)->Find(hash, std::forward<Match>(match));
  }

  // The entry holding the key, or a new one (`added` true) that the caller fills.
  template <class Match>
  Entry& FindOrAdd(std::uint32_t hash, Match&& match, bool& added) {
    if (Entry* e = Find(hash, match)) {
      added = false;
      return *e;
    }
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = hash & Mask();
    while (slots_[i].used) i = (i + 1) & Mask();
    ++count_;
    added = true;
    slots_[i].used = true;
    slots_[i].hash = hash;
    return slots_[i];
  }

  void Erase(Entry& entry) {
    std::size_t hole = static_cast<std::size_t>(&entry - slots_.data());
    slots_[hole] = Entry{};
    --count_;
    for (std::size_t j = (hole + 1) & Mask(); slots_[j].used; j = (j + 1) & Mask()) {
      const std::size_t home = slots_[j].hash & Mask();
      // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
      const bool homeAfterHole = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (homeAfterHole) continue;
      slots_[hole] = std::move(slots_[j]);
      slots_[j] = Entry{};
      hole = j;
    }
  }

  void Clear() {
    std::vector<Entry>().swap(slots_);
    count_ = 0;
  }
  std::size_t Size() const { return count_; }

 private:
  std::size_t Mask() const { return slots_.size() - 1; }
  void Grow() {
    std::vector<Entry> old = std::move(slots_);
    slots_ = std::vector<Entry>(old.empty() ? 16 : old.size() * 2);
    for (Entry& e : old) {
      if (!e.used) continue;
      std::size_t i = e.hash & Mask();
      while (slots_[i].used) i = (i + 1) & Mask();
      slots_[i] = std::move(e);
    }
  }

  std::vector<Entry> slots_;
  std::size_t count_ = 0;
};

}  // namespace qvt
