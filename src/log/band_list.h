// A band's list of texts (prefixes, countries, call areas) as the windows get it: an immutable
// snapshot shared by the state and every view that took it, replaced as a whole when the list
// changes. Taking a view copies a pointer, whatever the list's length.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qvt {

using StringArray = std::vector<std::string>;

class BandList {
 public:
  using value_type = std::string;
  using const_iterator = const std::string*;
  using iterator = const_iterator;

  BandList() = default;
  explicit BandList(std::shared_ptr<const StringArray> items) : items_(std::move(items)) {}
  BandList(StringArray items) : items_(std::make_shared<const StringArray>(std::move(items))) {}
  BandList(std::initializer_list<std::string> items) : BandList(StringArray(items)) {}

  const_iterator begin() const { return items_ ? items_->data() : nullptr; }
  const_iterator end() const { return begin() + size(); }
  std::size_t size() const { return items_ ? items_->size() : 0; }
  bool empty() const { return size() == 0; }
  const std::string& operator[](std::size_t i) const { return (*items_)[i]; }

  // Whether both hold the very same snapshot.
  bool SameSnapshot(const std::shared_ptr<const StringArray>& items) const {
    return items_ == items;
  }

  friend bool operator==(const BandList& a, const StringArray& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const BandList& a, const BandList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::shared_ptr<const StringArray> items_;
};

}  // namespace qvt
