// A text that keeps up to 15 bytes inside itself and only longer texts on the heap. The QSO
// record's texts (calls, bands, modes, reports, numbers, prefixes) are nearly always that short,
// so a record is one block of memory and storing one allocates nothing else.
#pragma once

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qvt {

class ShortText {
 public:
  ShortText() noexcept { Reset(); }
  explicit ShortText(std::string_view text) { Reset(); Assign(text); }
  ShortText(const ShortText& other) { Reset(); Assign(other.View()); }
  ShortText(ShortText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.Reset();
  }
  ShortText& operator=(const ShortText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  ShortText& operator=(ShortText&& other) noexcept {
    if (this != &other) {
      Release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.Reset();
    }
    return *this;
  }
  ShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ShortText& operator=(const std::string& text) { return *this = std::string_view(text); }
  ShortText& operator=(const char* text) { return *this = std::string_view(text); }
  ~ShortText() { Release(); }

  std::string_view View() const noexcept {
    if (OnHeap()) return {HeapPointer(), HeapSize()};
    return {bytes_, static_cast<std::size_t>(bytes_[kTag])};
  }
  operator std::string_view() const noexcept { return View(); }
  std::string str() const { return std::string(View()); }
  bool empty() const noexcept { return size() == 0; }
  std::size_t size() const noexcept { return OnHeap() ? HeapSize() : static_cast<std::size_t>(bytes_[kTag]); }

  ShortText& operator+=(std::string_view tail) {
    const std::size_t n = size();
    if (!OnHeap() && n + tail.size() <= kInline) {
      if (!tail.empty()) std::memcpy(bytes_ + n, tail.data(), tail.size());
      bytes_[kTag] = static_cast<char>(n + tail.size());
      return *this;
    }
    std::string joined(View());
    joined.append(tail);
    Assign(joined);
    return *this;
  }

  // An inline text's bytes past its length are zeros (every way of storing one keeps them so),
  // so two inline texts are equal when their 16 bytes are.
  friend bool operator==(const ShortText& a, const ShortText& b) {
    if (!a.OnHeap() && !b.OnHeap()) return std::memcmp(a.bytes_, b.bytes_, sizeof a.bytes_) == 0;
    return a.View() == b.View();
  }
  friend bool operator==(const ShortText& a, std::string_view b) { return a.Equals(b); }
  friend bool operator==(const ShortText& a, const std::string& b) { return a.Equals(b); }
  friend bool operator==(const ShortText& a, const char* b) { return a.Equals(b); }

 private:
  static constexpr std::size_t kInline = 15;
  static constexpr std::size_t kTag = 15;        // inline: the length; on the heap: kOnHeap
  static constexpr char kOnHeap = '\x7f';

  bool OnHeap() const noexcept { return bytes_[kTag] == kOnHeap; }
  bool Equals(std::string_view text) const noexcept { return View() == text; }
  char* HeapPointer() const noexcept {
    char* p = nullptr;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::size_t HeapSize() const noexcept {
    std::uint32_t n = 0;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
  }
  void Reset() noexcept {
    std::memset(bytes_, 0, sizeof bytes_);
  }
  void Release() noexcept {
    if (OnHeap()) delete[] HeapPointer();
  }
  void Assign(std::string_view text) {
    if (text.size() <= kInline) {
      char copy[kInline] = {};
      if (!text.empty()) std::memcpy(copy, text.data(), text.size());  // it may live in here
      Release();
      Reset();
      std::memcpy(bytes_, copy, kInline);
      bytes_[kTag] = static_cast<char>(text.size());
      return;
    }
    char* heap = new char[text.size()];
    std::memcpy(heap, text.data(), text.size());
    Release();
    Reset();
    std::memcpy(bytes_, &heap, sizeof heap);
    const auto n = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_ + sizeof(char*), &n, sizeof n);
    bytes_[kTag] = kOnHeap;
  }

  char bytes_[16];
};

// Test failures print the text.
std::ostream& operator<<(std::ostream& out, const ShortText& text);

}  // namespace qvt
