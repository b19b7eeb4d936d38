// The contest page's countries and continents: the counted QSOs and their points by the
// plug-in's rule; a continent's multipliers are the band's prefixes first worked there.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "log/contest_rules.h"
#include "reports/analysis_steps.h"

namespace qvt::page {
namespace {

// Where each country and continent stands in the analysis' lists, and the band's prefixes seen.
struct Places {
  std::map<std::string, std::size_t> countryAt;
  std::map<std::string, std::size_t> continentAt;
  std::map<std::pair<std::string, std::string>, bool> prefixSeen;
};

// "" without a country file; "?" where it names none.
std::string ContinentOf(const PageLog& log, const std::string& country) {
  if (log.continents.empty()) return {};
  const auto it = log.continents.find(country);
  return it != log.continents.end() ? it->second : "?";
}

// A counted QSO into its continent's band and total: a multiplier where its prefix is the
// band's first.
void AddToContinent(LogAnalysis& a, Places& places, const std::string& continent,
                    const CInfo& r, std::int32_t points) {
  auto [k, newContinent] = places.continentAt.try_emplace(continent, a.continents.size());
  if (newContinent) a.continents.push_back({continent, std::vector<Tally>(a.bands.size()), {}});
  ContinentFigures& figures = a.continents[k->second];
  const auto b = static_cast<std::size_t>(
      std::find(a.bands.begin(), a.bands.end(), r.m_band.View()) - a.bands.begin());
  const bool first =
      places.prefixSeen.try_emplace({std::string(r.m_band), std::string(r.m_prefix)}, true).second;
  for (Tally* t : {&figures.total, b < figures.bands.size() ? &figures.bands[b] : nullptr}) {
    if (t == nullptr) continue;
    ++t->qsos;
    t->points += points;
    t->multipliers += first ? 1 : 0;
  }
}

// Each country's bands in the result's band order; the countries and the continents with the
// most QSOs first.
void SortFigures(LogAnalysis& a) {
  for (auto& worked : a.countries) {
    std::stable_sort(worked.bands.begin(), worked.bands.end(),
                     [&](const std::string& x, const std::string& y) {
                       return std::find(a.bands.begin(), a.bands.end(), x) <
                              std::find(a.bands.begin(), a.bands.end(), y);
                     });
  }
  std::stable_sort(a.countries.begin(), a.countries.end(),
                   [](const CountryWorked& x, const CountryWorked& y) { return x.qsos > y.qsos; });
  std::stable_sort(a.continents.begin(), a.continents.end(),
                   [](const ContinentFigures& x, const ContinentFigures& y) {
                     return x.total.qsos > y.total.qsos;
                   });
}

}  // namespace

void CountryFigures(LogAnalysis& a, const PageLog& log, const ReplayedLog& replayed) {
  Places places;
  for (std::size_t i = 0; i < replayed.records.size(); ++i) {
    const CInfo& r = replayed.records[i];
    if (!Counted(r)) continue;
    const std::string country(r.m_country);
    const std::string continent = ContinentOf(log, country);
    auto [c, added] = places.countryAt.try_emplace(country, a.countries.size());
    if (added) a.countries.push_back({country, continent, 0, 0, {}, replayed.At(i)});
    CountryWorked& worked = a.countries[c->second];
    ++worked.qsos;
    const std::int32_t points =
        PointsOfKind(KindOfQso(country, log.ownCountry, r.m_exchReceived.View()), log.clubMember);
    worked.points += points;
    if (!continent.empty()) AddToContinent(a, places, continent, r, points);
    const std::string band(r.m_band);
    if (std::find(worked.bands.begin(), worked.bands.end(), band) == worked.bands.end())
      worked.bands.push_back(band);
  }
  SortFigures(a);
}

}  // namespace qvt::page
