// The indexes and tallies that intake and removal keep in step with the log, checked against a
// state fed only the QSOs that remain; the flat table and the records' inline texts they rest on.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "log/flat_table.h"
#include "log/short_text.h"
#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

// What the windows get of every slot, as one comparable text.
std::string BandLists(const ContestData& d) {
  std::string out;
  auto add = [&](const BandList& list) {
    for (const auto& item : list) out += item + ",";
    out += "|";
  };
  for (int s = 0; s < kBandSlots; ++s) {
    const auto slot = static_cast<std::size_t>(s);
    add(d.bandPrefixes[slot]);
    add(d.bandCountries[slot]);
    for (const auto& group : d.bandAreas) add(group[slot]);
    out += "\n";
  }
  return out;
}

// Random QSOs (no two of one call, band and mode, so that none is a duplicate whose twin could
// go), times out of order, some without a call; QSOs removed at random between result
// requests. After every step the state must show what a state fed the remaining QSOs in the
// same order shows (and the same bands listed): the result text (counts, points, multipliers, last QSO, rates) and the band
// lists in their order.
TEST(ContestIndex, TalliesFollowAddsAndRemovalsAsAFreshFeedWould) {
  std::mt19937 random(20210314);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* bands[] = {"80m", "40m", "20m", "20M", "15m", "10m"};
  const char* modes[] = {"RTTY", "BPSK63"};
  const char* countries[] = {"K", "VE", "JA", "VK", "DL", "F"};

  ContestFixture live;
  live.Reset();
  std::vector<Qso> kept;
  std::set<std::string> used;
  for (int step = 0; step < 600; ++step) {
    if (!kept.empty() && pick(3) == 0) {
      const auto at = static_cast<std::size_t>(pick(static_cast<int>(kept.size())));
      live.Remove(kept[at]);
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      Qso q;
      q.call = pick(20) == 0 ? "" : "C" + std::to_string(pick(60));
      q.band = bands[pick(6)];
      q.mode = modes[pick(2)];
      if (!used.insert(q.call + "/" + q.band + "/" + q.mode).second) continue;
      q.country = countries[pick(6)];
      q.prefix = q.country + std::to_string(pick(4));
      q.rcvd = pick(4) == 0 ? "7/M" : "7";
      q.time = ContestFixture::At(2021, 3, 14, 9 + pick(3), pick(60), pick(60));
      live.Add(q);
      kept.push_back(q);
    }
    if (step % 7 == 0) live.state.SetClubMember(pick(2));
    if (step % 5 != 0) continue;

    ContestFixture fresh;
    fresh.Reset();
    fresh.state.SetClubMember(live.state.Unlocked().clubMember);
    for (const auto& q : kept) fresh.Add(q);
    // The band list is not thinned when a band's last QSO goes (while others remain): give the
    // fresh state the same bands by a QSO fed and taken back.
    for (const auto& band : live.state.Unlocked().loggedBands) {
      const Qso ghost{.call = "GHOST", .band = band};
      fresh.Add(ghost);
      fresh.Remove(ghost);
    }
    ASSERT_EQ(live.Result(), fresh.Result()) << "step " << step;
    ASSERT_EQ(BandLists(live.state.Unlocked()), BandLists(fresh.state.Unlocked()))
        << "step " << step;
  }
}

struct Entry {
  std::uint32_t hash = 0;
  int key = 0;
};

// Keys that collide in the low bits, erased in an order that moves entries across the
// probe sequences of others.
TEST(FlatTable, FindsEveryKeyLeftAfterErasing) {
  FlatTable<Entry> table;
  auto hashOf = [](int key) { return static_cast<std::uint32_t>(key % 7) * 64u; };
  auto find = [&](int key) {
    return table.Find(hashOf(key), [&](const Entry& e) { return e.key == key; });
  };
  for (int key = 0; key < 500; ++key) {
    bool added = false;
    table.FindOrAdd(hashOf(key), [&](const Entry& e) { return e.key == key; }, added).key = key;
    ASSERT_TRUE(added);
  }
  std::mt19937 random(7);
  std::vector<int> order(500);
  for (int i = 0; i < 500; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::set<int> gone;
  for (std::size_t i = 0; i < 350; ++i) {
    table.Erase(*find(order[i]));
    gone.insert(order[i]);
    if (i % 50 != 0) continue;
    for (int key = 0; key < 500; ++key) {
      const Entry* e = find(key);
      ASSERT_EQ(e == nullptr, gone.count(key) == 1) << key;
      if (e != nullptr) {
        ASSERT_EQ(e->key, key);
      }
    }
  }
  EXPECT_EQ(table.Size(), 150u);
}

TEST(ShortText, KeepsShortAndLongTextsAndCopiesThemApart) {
  std::vector<std::string> cases = {std::string(300, 'z'), std::string("a\0b", 3),
                                    std::string("\xff\x80\x7f", 3)};
  // Every length up to one past the inline limit, each byte distinct: a short text is put
  // together from overlapping pieces, one way per range of lengths.
  for (std::size_t n = 0; n <= 16; ++n) cases.push_back(std::string("ABCDEFGHIJKLMNOPQ").substr(0, n));
  for (const auto& text : cases) {
    ShortText t(text);
    EXPECT_EQ(t, text);
    EXPECT_EQ(t.size(), text.size());
    EXPECT_TRUE(t == ShortText(text));
    // A text one byte apart is not equal, whichever byte.
    for (std::size_t i = 0; i < text.size(); i += text.size() > 16 ? 7 : 1) {
      std::string other = text;
      other[i] = static_cast<char>(other[i] ^ 1);
      EXPECT_FALSE(t == other) << text;
      EXPECT_FALSE(t == ShortText(other)) << text;
    }
    EXPECT_FALSE(t == text + "x");
    ShortText copy = t;
    copy = "changed";
    EXPECT_EQ(t, text);
    ShortText moved = std::move(copy);
    EXPECT_EQ(moved, "changed");
    t = t;  // self-assignment keeps the text
    EXPECT_EQ(t, text);
    t = t.View().substr(t.size() / 2);  // assigning a part of itself
    EXPECT_EQ(t, text.substr(text.size() / 2));
    t += "/M";
    EXPECT_EQ(t, text.substr(text.size() / 2) + "/M");
  }
}

}  // namespace
}  // namespace qvt
